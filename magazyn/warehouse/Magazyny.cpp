/*
 * Reads, saves and deletes the rows of the magazyny table while other desks may be working on the
 * same rows. Texts and numbers are checked before a transaction is opened; whatever depends on
 * stored rows is checked inside it, next to the write it protects. A change or deletion can be
 * given the row as the window read it, and is refused when the stored one differs. Refusals come
 * back as a DictResult with a message code or a text of its own, and the returns that carry them
 * leave before the commit.
 */
#include "magazyn/warehouse/Magazyny.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/NumerKasy.h"

#include "common/checks/FieldChecks.h"
#include "common/procedures/ZmianaNaInnymStanowisku.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"

#include <cmath>

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace magazyn::magazyny {

// The index in this array is also the index in DaneMagazynu::liczniki, so the two must keep one
// order. A new counter also means changing the 17 in the array types and in the loops below.
const std::array<QString, 17> KolumnyLicznikow = {
    u"Paragon"_s,     u"Rachunek"_s, u"Faktura"_s, u"Paragon_kor"_s, u"Rachunek_kor"_s,    u"Faktura_kor"_s,
    u"Zakup"_s,       u"Zakup_kor"_s, u"PW"_s,     u"RW"_s,          u"MM"_s,              u"WZ"_s,
    u"WZ_kor"_s,      u"FakturaProforma"_s, u"Nota_kor"_s, u"ZamowienieDlaOdbiorcy"_s, u"ZamowienieDoDostawcy"_s};

namespace {

// A bare code stands for a standard message; box carries its own text with code 0.
DictResult kod(int k) { return {k, {}, {}}; }
DictResult box(const QString &tekst, const QString &tytul) { return {0, tekst, tytul}; }

} // namespace

namespace {

// The rows of MAGAZYNY that `reszta` (the query after its FROM) picks.
QList<DaneMagazynu> wiersze(Database &db, const QString &reszta, const QVariantList &params = {})
{
    // `reszta` is pasted into the SQL as it is, so callers pass fixed text there and hand values
    // over in `params`.
    QList<DaneMagazynu> wynik;
    QString sql = u"SELECT ID, NAZWA, ULICA, KOD, MIASTO, TELEFON, FAX, DOKUMENT_ROZSZERZENIE, NR_KASY"_s;
    for (const QString &k : KolumnyLicznikow)
        sql += u", "_s + k;
    for (auto rs = db.query(sql + u" FROM magazyny "_s + reszta, params); !rs.eof(); rs.next()) {
        DaneMagazynu d;
        d.id = rs.getInt(0);
        // The pointers follow the order of columns 1 to 7 in the SELECT; moving a name in one list
        // means moving it in the other.
        QString *pola[] = {&d.nazwa, &d.ulica, &d.kod, &d.miasto, &d.telefon, &d.fax, &d.rozszerzenie};
        for (int i = 0; i < 7; ++i)
            *pola[i] = rs.getString(1 + i);
        d.kasa = QString::number(rs.getInt(8));
        // Nine fixed columns come first, so counter i is result column 9 + i: Paragon is 9,
        // ZamowienieDoDostawcy 25.
        for (int i = 0; i < 17; ++i)
            d.liczniki[i] = QString::number(rs.getInt(9 + i));
        wynik.append(d);
    }
    return wynik;
}

// The counters a change writes: those whose box no longer says what the window loaded (every
// one without `wczytany`). A counter left alone is not written, so a number another desk has
// issued meanwhile stays.
std::array<bool, 17> zmienioneLiczniki(const DaneMagazynu &d, const DaneMagazynu *wczytany)
{
    std::array<bool, 17> wynik;
    for (int i = 0; i < 17; ++i)
        wynik[i] = !wczytany || Licznik(d.liczniki[i]) != Licznik(wczytany->liczniki[i]);
    return wynik;
}

// The data of a warehouse its window's list shows (not the counters).
QStringList daneWLiscie(const DaneMagazynu &m)
{
    return {m.nazwa, m.ulica, m.kod, m.miasto, m.telefon, m.fax, m.rozszerzenie, m.kasa};
}

// Inside a change's transaction: the refusal when the stored warehouse is gone or holds other
// values than `wczytany` in the columns the change writes (the data, and the `liczniki` written).
std::optional<DictResult> zmienionyWMiedzyczasie(Database &db, const DaneMagazynu &wczytany,
                                                 const std::array<bool, 17> &liczniki)
{
    // Read anew within the caller's transaction, so the comparison is with what the update is
    // about to replace.
    const QList<DaneMagazynu> zapisane = wiersze(db, u"WHERE ID=?"_s, {wczytany.id});
    if (zapisane.isEmpty())
        return DictResult{0, u"Błąd nie znalazł"_s, QString(), true};
    const DaneMagazynu &z = zapisane.first();
    // The listed data are compared whole, because a change writes them whole, even those the user
    // left alone.
    bool rozne = daneWLiscie(z) != daneWLiscie(wczytany);
    // These parts describe the stored row, not the edited one, so the refusal can show what is
    // there now. Trimming leaves the town alone when there is no postal code.
    QStringList czesci{z.nazwa, z.ulica, (z.kod + u' ' + z.miasto).trimmed(), common::CzescOpisu(u"tel."_s, z.telefon),
                       common::CzescOpisu(u"fax"_s, z.fax), common::CzescOpisu(u"rozszerzenie"_s, z.rozszerzenie),
                       common::CzescOpisu(u"nr kasy"_s, z.kasa)};
    for (int i = 0; i < 17; ++i)
        if (liczniki[i] && z.liczniki[i] != wczytany.liczniki[i]) {
            rozne = true;
            czesci << common::CzescOpisu(u"licznik "_s + KolumnyLicznikow[i], z.liczniki[i]);
        }
    if (!rozne)
        return std::nullopt;
    return DictResult{0,
                      common::TekstZmianyNaInnymStanowisku(u"Ten magazyn"_s, common::Rodzaj::Meski,
                                                           common::OpisZapisanego(u"Zapisany magazyn"_s, czesci)),
                      u"Uwaga !"_s, true};
}

} // namespace

QList<DaneMagazynu> Lista(Database &db) { return wiersze(db, u"ORDER BY NAZWA, ID"_s); }

QString InnyZRozszerzeniem(Database &db, const DaneMagazynu &d)
{
    // An existing warehouse that already has this suffix stored gets an empty answer, so a suffix
    // shared earlier is not asked about again at later saves. A new one has id 0 and no stored
    // row, so that query is skipped. Spaces around the stored suffix are ignored and NULL counts
    // as empty.
    const QString rozszerzenie = d.rozszerzenie.trimmed();
    if (rozszerzenie.isEmpty()
        || (d.id != 0
            && db.scalar(u"SELECT 1 FROM magazyny WHERE ID=? AND trim(coalesce(DOKUMENT_ROZSZERZENIE, ''))=?"_s,
                         {d.id, rozszerzenie})
                   .isValid()))
        return QString();
    // With several other holders the one with the lowest ID is named.
    return db
        .scalar(u"SELECT NAZWA FROM magazyny WHERE ID<>? AND trim(coalesce(DOKUMENT_ROZSZERZENIE, ''))=? "
                "ORDER BY ID LIMIT 1"_s,
                {d.id, rozszerzenie})
        .toString()
        .trimmed();
}

QString PytanieORozszerzenie(const QString &rozszerzenie, const QString &magazyn)
{
    return u"Rozszerzenie numeru \"%1\" ma już magazyn %2. Dokumenty obu magazynów będą miały numery z tym samym "
           "rozszerzeniem i będą numerowane w jednej serii.\r\nZapisać magazyn z tym rozszerzeniem?"_s.arg(
               rozszerzenie.trimmed(), magazyn);
}

std::optional<qint32> Licznik(const QString &tekst)
{
    const std::optional<double> v = platform::text::parseNumber(tekst.trimmed());
    // The range is tested before the cast, because converting a double outside qint32 is undefined
    // behaviour. 2147483647 still passes.
    if (!v || std::fabs(*v) > 2147483647.0)
        return std::nullopt;
    // 2.5 gives 2 and 3.5 gives 4.
    return qint32(std::nearbyint(*v)); // the default rounding mode: halves to even
}

QString PrzedDodaniem(Database &db)
{
    // 19 stored warehouses still allow a new one, 20 do not.
    return db.scalar(u"SELECT COUNT(*) FROM magazyny"_s).toInt() >= NajwiecejMagazynow
               ? u"Nie możesz wprowadzić więcej niż 20 magazynów"_s
               : QString();
}

// Works in two stages: the first builds the column values in `v` and returns at the first bad
// field, the second opens the transaction, checks against the other warehouses and writes `v`. A
// default DictResult at the end means success.
DictResult Zapisz(Database &db, const DaneMagazynu &d, const DaneMagazynu *wczytany, bool wspolneRozszerzenie)
{
    const QString nazwa = d.nazwa.trimmed();
    if (nazwa.isEmpty())
        return kod(6);
    const std::pair<QString, QString> teksty[] = {{u"NAZWA"_s, nazwa},
                                                   {u"ULICA"_s, d.ulica.trimmed()},
                                                   {u"KOD"_s, d.kod.trimmed()},
                                                   {u"MIASTO"_s, d.miasto.trimmed()},
                                                   {u"TELEFON"_s, d.telefon.trimmed()},
                                                   {u"FAX"_s, d.fax.trimmed()},
                                                   {u"DOKUMENT_ROZSZERZENIE"_s, d.rozszerzenie.trimmed()}};
    platform::db::FieldValues v;
    // The length limits come from the table itself, so widening a column needs no change here. A
    // column reported with size 0 is not limited.
    const QList<platform::db::FieldInfo> pola = db.fields(u"magazyny"_s);
    for (const auto &[kolumna, tekst] : teksty) {
        for (const platform::db::FieldInfo &f : pola)
            if (f.name.compare(kolumna, Qt::CaseInsensitive) == 0 && f.size > 0 && tekst.size() > f.size)
                return box(u"Tekst pola %1 może mieć najwyżej %2 znaków."_s.arg(kolumna.toLower()).arg(f.size),
                           u"Błąd"_s);
        v.append({kolumna, tekst});
    }
    // The desk of kasa that takes the warehouse's cash payments: one kasa has.
    const std::optional<qint32> kasa = NumerKasy(d.kasa);
    if (!kasa)
        return box(ZlyNumerKasy(d.kasa), u"Błąd"_s);
    v.append({u"NR_KASY"_s, *kasa});
    // For a new warehouse `wczytany` is ignored, so its counters are all written.
    const std::array<bool, 17> liczniki = zmienioneLiczniki(d, d.id == 0 ? nullptr : wczytany);
    for (int i = 0; i < 17; ++i) {
        // Unchanged counters are checked too, but only changed ones go into the update.
        const std::optional<qint32> n = Licznik(d.liczniki[i]);
        if (!n)
            return box(u"'"_s + d.liczniki[i].trimmed() + u"' nie jest liczbą."_s, u"Błąd"_s);
        if (liczniki[i])
            v.append({KolumnyLicznikow[i], *n});
    }
    try {
        // The name and the number of warehouses as another desk may have left them.
        platform::db::Transaction t(db);
        // the default warehouse stays the one it was, wherever the name puts it in the list
        ZachowanyDomyslny domyslny(db, {u"magazyny"_s, QString()});
        // A new warehouse has id 0, so the ID condition leaves out only the row being changed.
        if (db.scalar(u"SELECT 1 FROM magazyny WHERE NAZWA=? AND ID<>? LIMIT 1"_s, {nazwa, d.id}).isValid())
            return kod(5);
        if (d.id == 0 && !PrzedDodaniem(db).isEmpty())
            return box(PrzedDodaniem(db), QString());
        // With `wspolneRozszerzenie` the user has already agreed to share, so the name found is
        // ignored.
        if (const QString inny = InnyZRozszerzeniem(db, d); !inny.isEmpty() && !wspolneRozszerzenie)
            return box(u"Rozszerzenie numeru \"%1\" ma już magazyn %2. Magazyn nie został zapisany: wpisz inne "
                       "rozszerzenie albo zapisz go jeszcze raz i potwierdź wspólne."_s.arg(
                           d.rozszerzenie.trimmed(), inny),
                       u"Rozszerzenie numeru"_s);
        if (d.id == 0) {
            db.insert(u"magazyny"_s, v);
        } else {
            // Without `wczytany` nothing is compared and the counters are all overwritten.
            if (wczytany)
                if (auto odmowa = zmienionyWMiedzyczasie(db, *wczytany, liczniki))
                    return *odmowa;
            // No row updated means that the warehouse is gone.
            if (db.update(u"magazyny"_s, u"ID"_s, d.id, v) == 0)
                return box(u"Błąd nie znalazł"_s, QString());
        }
        // Comes after the write, which may have moved the default's place in the list, and before
        // the commit, so that both are stored together.
        domyslny.Przywroc();
        t.commit();
    } catch (const platform::db::DbError &) {
        // Code 3 stands for a failed add, 4 for a failed change.
        return kod(d.id == 0 ? 3 : 4);
    }
    return {};
}

// The order matters when the main warehouse is also the current one: the text about the main one
// wins over code 2.
std::optional<DictResult> NieDoUsuniecia(qint32 id)
{
    if (id == 1)
        return box(u"Nie można usunąć głównego magazynu"_s, u"Systemowy"_s);
    if (id == g().BiezacyMagazyn)
        return kod(2);
    return std::nullopt;
}

DictResult Usun(Database &db, qint32 id, const DaneMagazynu *wczytany)
{
    // Asked again here, so the rule holds also for a caller that did not ask first.
    if (const auto odmowa = NieDoUsuniecia(id))
        return *odmowa;
    try {
        // Decided inside the deletion's transaction: no desk stores goods or a document in the
        // warehouse between the check and the deletion.
        platform::db::Transaction t(db);
        ZachowanyDomyslny domyslny(db, {u"magazyny"_s, QString()});
        const QList<DaneMagazynu> zapisany = wiersze(db, u"WHERE ID=?"_s, {id});
        // nullopt tells OdmowaUsuniecia that the row is gone. Counters are left out of the
        // comparison, so a number issued meanwhile does not stop the deletion.
        const std::optional<QStringList> dane =
            zapisany.isEmpty() ? std::nullopt : std::optional(daneWLiscie(zapisany.first()));
        const QStringList widziane = wczytany ? daneWLiscie(*wczytany) : QStringList();
        if (const auto odmowa = common::OdmowaUsuniecia(dane, wczytany ? &widziane : nullptr, u"Ten magazyn"_s,
                                                        common::Rodzaj::Meski))
            return DictResult{0, *odmowa, u"Uwaga !"_s, true};
        const QString nazwa = db.scalar(u"SELECT NAZWA FROM magazyny WHERE ID=?"_s, {id}).toString().trimmed();
        // The names under which tables refer to a warehouse. The loop asks the database for its
        // tables, so a new table is covered as long as it uses one of these names.
        static const QString kolumny[] = {u"NR_MAGAZYNU"_s, u"Z_MAGAZYNU"_s, u"DO_MAGAZYNU"_s, u"NA_MAGAZYN"_s};
        for (const QString &tabela : db.tableNames()) {
            // The warehouse's own row is no use of it.
            if (tabela.compare(u"magazyny"_s, Qt::CaseInsensitive) == 0)
                continue;
            // One matching row is enough to refuse. The table name is quoted because it becomes
            // part of the SQL text; only the id can be bound.
            for (const QString &k : kolumny)
                if (db.fieldExists(tabela, k)
                    && db.scalar(u"SELECT 1 FROM %1 WHERE %2=? LIMIT 1"_s.arg(platform::db::quoteIdentifier(tabela), k),
                                 {id})
                           .isValid())
                    return box(u"Magazynu %1 nie można usunąć: są w nim towary albo dokumenty."_s.arg(nazwa),
                               u"Usunięcie magazynu"_s);
        }
        db.remove(u"magazyny"_s, u"ID"_s, id);
        domyslny.Przywroc();
        t.commit();
    } catch (const platform::db::DbError &) {
        return kod(2);
    }
    return {};
}

} // namespace magazyn::magazyny
