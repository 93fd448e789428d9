/*
 * Guards the fiscal mark of a sales document while its receipt is printed and when the document is
 * changed later. zajmij moves the mark from NULL or Nalezny to WDruku, and zakoncz then sets
 * Wydrukowany or returns it to Nalezny, so each successful zajmij needs its zakoncz. sprawdzZmiane
 * reads the same mark during a save: it refuses while printing is under way, and for a printed
 * document compares the stored lines with the new ones as the receipt would show them.
 */
#include "magazyn/dbservice/StanFiskalny.h"

#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/OdmowaZapisu.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::StanFiskalny {

namespace {

// A line as the fiscal printer is given it.
struct LiniaParagonu {
    QString nazwa, stawka;
    Currency ilosc, cena, wartosc;
    bool operator==(const LiniaParagonu &) const = default;
};

// Stored and changed lines are both built here, so the same KwotyParagonu calculation applies to
// each side and a difference in the comparison comes from the data.
LiniaParagonu linia(const QString &nazwa, const QString &stawka, Currency ilosc, Currency cenaBrutto)
{
    return {nazwa, stawka, ilosc, KwotyParagonu::cena(cenaBrutto), KwotyParagonu::wartosc(cenaBrutto, ilosc)};
}

QString tekst(const RecordSet &rs, int kolumna) { return rs.isNull(kolumna) ? QString() : rs.getString(kolumna); }

} // namespace

std::optional<qint32> odczytaj(Database &db, qint32 id)
{
    const QVariant v = db.scalar(u"SELECT FISKALNY FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

QString tekstZmiany()
{
    return u"Ten dokument wydrukowano na drukarce fiskalnej: jego pozycje i kwoty można zmienić tylko korektą."_s;
}

std::optional<qint32> sprawdzZmiane(Database &db, qint32 id, const QList<PozycjaDokumentu> &pozycje)
{
    QString rodzaj, numer;
    qint32 lista = 0;
    std::optional<qint32> stan;
    {
        RecordSet rs = db.query(u"SELECT RODZAJ, NR_ROZSZERZENIE, LISTA_TOWAROWA, FISKALNY FROM dokumenty_sprzedazy "
                                "WHERE ID=?"_s,
                                {id});
        if (rs.eof())
            return std::nullopt; // its removal says that it is gone
        rodzaj = tekst(rs, 0);
        numer = tekst(rs, 1);
        lista = rs.getInt(2);
        if (!rs.isNull(3))
            stan = rs.getInt(3);
    }
    const QString dokument = (rodzaj + u' ' + numer).trimmed();
    // An empty optional is equal to neither constant, so a NULL mark passes this test and leaves
    // at the next one, as a due document does, without its lines being compared.
    if (stan == WDruku)
        throw OdmowaZapisu(u"Paragon fiskalny dokumentu %1 drukuje właśnie inne stanowisko. Zmiana nie została "
                           "zapisana; spróbuj ponownie, gdy wydruk się skończy."_s
                               .arg(dokument),
                           u"Paragon fiskalny"_s);
    if (stan != Wydrukowany)
        return stan;
    QList<LiniaParagonu> byly, beda;
    for (RecordSet rs = db.query(u"SELECT NAZWA, USLUGA_JEST, USLUGA_NAZWA, ILOSC, CENA_SPRZEDAZY_B, VAT_STAWKA "
                                 "FROM listy_towarowe_sprzedazy WHERE NR_LISTY=? ORDER BY ID"_s,
                                 {lista});
         !rs.eof(); rs.next()) {
        const bool usluga = !rs.isNull(1) && rs.getBool(1);
        // A service is compared under its own name when it has one, otherwise under NAZWA.
        const QString nazwaUslugi = usluga ? tekst(rs, 2) : QString();
        byly.append(linia(nazwaUslugi.isEmpty() ? tekst(rs, 0) : nazwaUslugi, tekst(rs, 5),
                          rs.isNull(3) ? Currency() : rs.getCurrency(3),
                          rs.isNull(4) ? Currency() : rs.getCurrency(4)));
    }
    for (const PozycjaDokumentu &p : pozycjeSprzedazy(pozycje, rodzaj))
        if (!p.pusta())
            beda.append(linia(p.NAZWA, p.VAT_STAWKA, p.ILOSC, p.CENA_B));
    // QList compares length, order and each field, so adding, removing or reordering lines is
    // refused as well as changing an amount. Fields outside LiniaParagonu can change freely.
    if (byly != beda)
        throw OdmowaZapisu(u"Dokument %1 wydrukowano na drukarce fiskalnej: jego pozycje i kwoty można zmienić "
                           "tylko korektą. Zmiana nie została zapisana."_s
                               .arg(dokument),
                           u"Paragon fiskalny"_s);
    return stan;
}

Zajecie zajmij(Database &db, qint32 id)
{
    platform::db::Transaction t(db);
    // The condition and the new mark are in one UPDATE, so when two desks try at once only one of
    // them changes the row. Reading first and writing afterwards would let both go on to print.
    const int zmienione = db.execute(u"UPDATE dokumenty_sprzedazy SET FISKALNY=? WHERE ID=? "
                                     "AND (FISKALNY IS NULL OR FISKALNY=?)"_s,
                                     {WDruku, id, Nalezny});
    Zajecie wynik = Zajecie::Zajety;
    // No changed row means the document was not free, and the mark is read only to tell why. Any
    // value other than Wydrukowany is reported as WDruku.
    if (zmienione == 0) {
        const QVariant v = db.scalar(u"SELECT FISKALNY FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
        // a document whose mark was Null or due would have been taken: none read is none there
        wynik = !v.isValid() || v.isNull() ? Zajecie::Brak
            : v.toInt() == Wydrukowany     ? Zajecie::Wydrukowany
                                           : Zajecie::WDruku;
    }
    t.commit();
    return wynik;
}

// The mark is overwritten without checking its earlier value, so call this only after zajmij
// returned Zajety. Called with false for a printed document, it would make the receipt due again.
void zakoncz(Database &db, qint32 id, bool wydrukowany)
{
    platform::db::Transaction t(db);
    db.execute(u"UPDATE dokumenty_sprzedazy SET FISKALNY=? WHERE ID=?"_s, {wydrukowany ? Wydrukowany : Nalezny, id});
    t.commit();
}

} // namespace magazyn::StanFiskalny
