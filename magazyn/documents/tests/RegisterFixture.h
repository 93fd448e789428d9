/*
 * Builds the stored state that the register's returns, deletions and counters are tested on. A
 * test first makes its lots, then stores documents whose lines name them: the lines go in under a
 * new list number, the header follows with that number, and the counter of the kind is moved last.
 * Storing a document this way writes no lot, so the test itself must give a lot the quantity and
 * the issued amount that fit the lines. The readers at the end give back lots, marks and a
 * snapshot of the whole state for comparison.
 */
#pragma once
// The database service's test company with the register connected to the service's saves,
// and saved documents written straight into their tables.

#include "magazyn/dbservice/tests/DbServiceFixture.h"
#include "tests/support/CompanyFileCheck.h"
#include "magazyn/documents/RejestrDokumentow.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/core/Liczniki.h"

#include <QStringList>

namespace magazyn::test {

// Inline, so that all test sources including this header share one string.
inline const QString kNiedobor =
    QStringLiteral("Nie ma na magazynie wystarczającej ilości towaru do skasowania. Za dużo go sprzedano.");
inline const QString kBladZwrotu = QStringLiteral("Błąd podczas próby zwrotu dokumentu.");

// A line of a stored document: the lot it names (purchase, internal, protocol, move lines),
// its code and quantity; a service line of a sale.
struct Wiersz {
    // The order of the fields is the order of the values in a brace list: {u"X"_s, "2", id} is two
    // of X from lot id.
    QString indeks;
    // Kept as text and turned into an exact amount by kw() in lista(). The pointer owns nothing,
    // so the text must outlive the line, as a string literal does.
    const char *ilosc = "0";
    qint32 partia = 0;
    bool usluga = false;
    QString nazwa = QStringLiteral("Towar");
};

class RegisterTest : public DbServiceTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first. The global pointer is set again for each test because
        // googletest builds a new fixture object, with its own members, for every one.
        DbServiceTest::SetUp();
        g().SerwerBazy = &serwer;
        PodlaczRejestr(serwer, rejestr);
    }

    // A lot of `ilosc` of which `prog` was issued and may come back.
    qint32 partia(const QString &indeks, const char *ilosc, const char *prog = "0", QDate data = QDate(2024, 1, 1),
                  qint32 magazyn = 1, const QString &nazwa = QStringLiteral("Towar"))
    {
        // The lot must exist before its issued amount can be recorded, since that goes by the ID
        // returned here. With the default prog of "0" nothing counts as issued.
        const qint32 id = dodajPartie(indeks, nazwa, ilosc, "1.00", data, magazyn);
        wydanoWczesniej(id, prog);
        return id;
    }

    // Lines of a new list of `tabela`; returns its number.
    qint32 lista(const QString &tabela, const QList<Wiersz> &wiersze)
    {
        // One sequence serves the line tables of all kinds, so no two lists of a test share a
        // number. An empty `wiersze` still uses up a number and gives a document without lines.
        const qint32 nr = ++ostatniaLista;
        for (const Wiersz &w : wiersze) {
            platform::db::FieldValues v = {{QStringLiteral("NR_LISTY"), nr},
                                           {QStringLiteral("NR_TOWARU"), w.partia},
                                           {QStringLiteral("ILOSC"), QVariant::fromValue(kw(w.ilosc))},
                                           {QStringLiteral("INDEKS"), w.indeks},
                                           {QStringLiteral("NAZWA"), w.nazwa}};
            // Named only for a service line, so goods lines can go into tables of any kind without
            // mentioning this column.
            if (w.usluga)
                v.append({QStringLiteral("USLUGA_JEST"), true});
            db->insert(tabela, v);
        }
        return nr;
    }

    // A saved sales document of kind `rodzaj` dated today.
    qint32 sprzedaz(const QString &rodzaj, qint32 numer, const QList<Wiersz> &wiersze, bool sciaga = true,
                    bool rozliczony = false, qint32 korektaDo = 0)
    {
        // The nesting fixes the order: lines, header, counter. `korektaDo` only links this
        // document to the one it corrects; the other's own mark is set by oznaczKorygowany().
        return policzony(rodzaj, numer, qint32(db->insert(QStringLiteral("dokumenty_sprzedazy"),
                                 {{QStringLiteral("RODZAJ"), rodzaj},
                                  {QStringLiteral("NUMER"), numer},
                                  {QStringLiteral("DATA_DOKUMENTU"), QDate::currentDate()},
                                  {QStringLiteral("LISTA_TOWAROWA"), lista(QStringLiteral("listy_towarowe_sprzedazy"), wiersze)},
                                  {QStringLiteral("SCIAGA_Z_MAG"), sciaga},
                                  {QStringLiteral("ROZLICZONY"), rozliczony},
                                  {QStringLiteral("KOREKTA_DO_DOKUMENTU"), korektaDo},
                                  {QStringLiteral("KORYGOWANY"), false}})));
    }

    qint32 zakup(const QString &rodzaj, qint32 numer, const QList<Wiersz> &wiersze, qint32 korektaDo = 0)
    {
        return policzony(rodzaj, numer, qint32(db->insert(QStringLiteral("dokumenty_zakupu"),
                                 {{QStringLiteral("RODZAJ"), rodzaj},
                                  {QStringLiteral("NUMER"), numer},
                                  {QStringLiteral("DATA_DOKUMENTU"), QDate::currentDate()},
                                  {QStringLiteral("LISTA_TOWAROWA"), lista(QStringLiteral("listy_towarowe_zakupu"), wiersze)},
                                  {QStringLiteral("KOREKTA_DO_DOKUMENTU"), korektaDo},
                                  {QStringLiteral("KORYGOWANY"), false}})));
    }

    // A document stored by hand moves its kind's counter past its number, as its save does.
    qint32 policzony(const QString &rodzaj, qint32 numer, qint32 id)
    {
        // A kind with no counter column gives an empty name, and the document is then stored
        // without moving any counter.
        const QString kolumna = suite_test::MagazynCounterColumn(rodzaj);
        // The counter only ever rises: number 7 turns 5 into 8 but leaves 12 alone. COALESCE is
        // needed because MAX of two values is NULL when either is. There is no WHERE, so every row
        // of magazyny is raised, while the counters in memory keep their values.
        if (!kolumna.isEmpty())
            db->execute(QStringLiteral("UPDATE magazyny SET %1 = MAX(COALESCE(%1, 0), ?)").arg(kolumna), {numer + 1});
        return id;
    }

    void oznaczKorygowany(const QString &tabela, qint32 id)
    {
        // A table name cannot be a bound parameter, so it is put into the text; the values are
        // bound.
        db->execute(QStringLiteral("UPDATE %1 SET KORYGOWANY=? WHERE ID=?").arg(tabela), {true, id});
    }

    qint32 dokMagWew(const QString &rodzaj, qint32 numer, const QList<Wiersz> &wiersze)
    {
        // The warehouse is fixed at 1, which is also where partia() puts a lot by default.
        return policzony(rodzaj, numer, qint32(db->insert(QStringLiteral("DOK_MAG_WEW"),
                                 {{QStringLiteral("RODZAJ"), rodzaj},
                                  {QStringLiteral("NUMER"), numer},
                                  {QStringLiteral("DATA_DOKUMENTU"), QDate::currentDate()},
                                  {QStringLiteral("NR_MAGAZYNU"), 1},
                                  {QStringLiteral("LISTA_TOWAROWA"), lista(QStringLiteral("LISTA_TOWAROWA_MAG_WEW"), wiersze)}})));
    }

    qint32 protokol(const QList<Wiersz> &wiersze)
    {
        // The header holds no number, so there is no counter to move and policzony() is left out.
        return qint32(db->insert(QStringLiteral("PROTOKOL_ZNISZCZENIA"),
                                 {{QStringLiteral("DATA_DOKUMENTU"), QDate::currentDate()},
                                  {QStringLiteral("LISTA_TOWAROWA"), lista(QStringLiteral("LISTA_PROTOKOL"), wiersze)}}));
    }

    qint32 mm(qint32 numer, qint32 doMagazynu, const QList<Wiersz> &wiersze)
    {
        // The goods leave warehouse 1. Only the header and lines are written: a test that needs
        // the lot received in `doMagazynu` makes it itself.
        return policzony(QStringLiteral("MM"), numer, qint32(db->insert(QStringLiteral("MM"), {{QStringLiteral("NUMER"), numer},
                                                        {QStringLiteral("DATA_DOKUMENTU"), QDate::currentDate()},
                                                        {QStringLiteral("Z_MAGAZYNU"), 1},
                                                        {QStringLiteral("DO_MAGAZYNU"), doMagazynu},
                                                        {QStringLiteral("LISTA_TOWAROWA"),
                                                         lista(QStringLiteral("LISTA_MM"), wiersze)}})));
    }

    qint32 zamowienie(const QString &rodzaj, qint32 numer, const QList<Wiersz> &wiersze)
    {
        return policzony(rodzaj, numer, qint32(db->insert(QStringLiteral("DOKUMENTY_ZAMOWIENIA"),
                                 {{QStringLiteral("RODZAJ"), rodzaj},
                                  {QStringLiteral("NUMER"), numer},
                                  {QStringLiteral("DATA_DOKUMENTU"), QDate::currentDate()},
                                  {QStringLiteral("LISTA_TOWAROWA"),
                                   lista(QStringLiteral("LISTY_TOWAROWE_ZAMOWIENIA"), wiersze)}})));
    }

    // Every counter set to `n`, in memory and stored.
    void liczniki(qint32 n)
    {
        // Pointers into the live counters let one loop set them all. A document stored by hand
        // afterwards raises only the stored counter: after liczniki(5), a sale numbered 7 leaves 8
        // stored and 5 in memory.
        LicznikiDokumentow &l = g().Liczniki;
        for (qint32 *p : {&l.NumerFVS, &l.NumerRUS, &l.NumerPAS, &l.NumerWZS, &l.NumerFPS, &l.NumerFVSK, &l.NumerRUSK,
                          &l.NumerPASK, &l.NumerWZSK, &l.NumerFVZ, &l.NumerFVZK, &l.NumerPW, &l.NumerRW, &l.NumerMM,
                          &l.NumerNoty, &l.NumerZDD, &l.NumerZDO})
            *p = n;
        Liczniki::ZapiszMagNr();
    }

    // The whole company database and the counters in memory, to show that nothing changed.
    QString stan()
    {
        const LicznikiDokumentow &l = g().Liczniki;
        QStringList c;
        for (qint32 n : {l.NumerFVS, l.NumerRUS, l.NumerPAS, l.NumerWZS, l.NumerFPS, l.NumerFVSK, l.NumerRUSK,
                         l.NumerPASK, l.NumerWZSK, l.NumerFVZ, l.NumerFVZK, l.NumerPW, l.NumerRW, l.NumerMM,
                         l.NumerNoty, l.NumerZDD, l.NumerZDO})
            c.append(QString::number(n));
        // The counters are joined in a fixed order, so two snapshots differ even when a single
        // counter changed in memory alone.
        return magazyn_schema_test::DumpDatabase(*db) + c.join(QLatin1Char(','));
    }

    // ILOSC and PROG_ZWROTU of a lot.
    std::pair<Currency, Currency> lot(qint32 id)
    {
        // The column positions 0 and 1 follow the SELECT, and so does the order of the pair.
        auto rs = db->query(QStringLiteral("SELECT ILOSC, PROG_ZWROTU FROM towary WHERE ID=?"), {id});
        return {rs.getCurrency(0), rs.getCurrency(1)};
    }
    Currency calkowita(qint32 id)
    {
        return db->query(QStringLiteral("SELECT ILOSC_CALKOWITA FROM towary WHERE ID=?"), {id}).getCurrency(0);
    }
    bool korygowany(const QString &tabela, qint32 id)
    {
        // A NULL mark reads as false too.
        return db->scalar(QStringLiteral("SELECT KORYGOWANY FROM %1 WHERE ID=?").arg(tabela), {id}).toBool();
    }

    RejestrDokumentow rejestr;
    // Raised before use, so the first list is 101 and lista() never hands out a number up to 100.
    qint32 ostatniaLista = 100;
};

} // namespace magazyn::test
