/*
 * Copies tables from another database file into the open one, and answers questions about the two.
 * The caller checks a path with SprawdzZrodlo and opens it with OtworzZrodlo; KopiujTabele then
 * takes the column pairs from KolumnyTabeli and inserts the rows under one transaction per call.
 * Where two databases are passed, `cel` receives the rows and `zrodlo` is only read. TakiSam and
 * OpisFirmy stand beside that path as plain queries, one finding an equal row, the other
 * describing a company in one line.
 */
#include "common/company/ImportFirmy.h"

#include "common/procedures/basCommon.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::db::DbError;
using platform::db::quoteIdentifier;

namespace common {

// Canonical paths resolve links and relative parts, so two spellings of one file compare equal. Qt
// returns an empty path for a file that does not exist, and two missing files must not count as
// the same.
bool TenSamPlik(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    if (ca.isEmpty() || cb.isEmpty())
        return false;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return ca.compare(cb, Qt::CaseInsensitive) == 0;
#else
    return ca == cb;
#endif
}

ZrodloImportu SprawdzZrodlo(const QString &zrodlo, const QString &otwarta)
{
    // Existence is tested first because TenSamPlik answers false for a missing file, which would
    // otherwise come out as Dobre.
    if (!basCommon::PlikIstnieje(zrodlo))
        return ZrodloImportu::Brak;
    if (TenSamPlik(zrodlo, otwarta))
        return ZrodloImportu::TaSamaFirma;
    return ZrodloImportu::Dobre;
}

std::unique_ptr<platform::db::Database> OtworzZrodlo(const QString &zrodlo)
{
    return platform::db::Database::open(zrodlo, platform::db::OpenMode::ReadOnly);
}

namespace {

// The primary key's columns of a table of the open database.
QStringList kluczGlowny(platform::db::Database &db, const QString &tabela)
{
    for (const platform::db::IndexInfo &i : db.indexes(tabela))
        if (i.primary)
            return i.fields;
    return {};
}

} // namespace

// Builds two parallel lists: position i in `cel` and in `zrodlo` is the same column, each in its
// own table's spelling. Source columns drive the search, so a column found only in the open table
// raises no error and is simply not copied.
KolumnyKopii KolumnyTabeli(platform::db::Database &cel, platform::db::Database &zrodlo, const QString &tabela,
                           Kolumny wybor)
{
    if (!zrodlo.tableExists(tabela))
        throw DbError(platform::db::ErrorNo::NoSuchTable,
                      u"W pliku %1 nie ma tabeli %2."_s.arg(zrodlo.path(), tabela));
    if (!cel.tableExists(tabela))
        throw DbError(platform::db::ErrorNo::NoSuchTable, u"W otwartej bazie nie ma tabeli %1."_s.arg(tabela));
    KolumnyKopii k;
    const QList<platform::db::FieldInfo> pola = cel.fields(tabela);
    for (const platform::db::FieldInfo &f : zrodlo.fields(tabela)) {
        QString nazwa;
        for (const platform::db::FieldInfo &c : pola)
            if (c.name.compare(f.name, Qt::CaseInsensitive) == 0)
                nazwa = c.name;
        // A source column unknown to the open table is skipped for Wspolne and otherwise stops the
        // copy before a row is touched.
        if (nazwa.isEmpty() && wybor == Kolumny::Wspolne)
            continue;
        if (nazwa.isEmpty())
            throw DbError(platform::db::ErrorNo::NoSuchColumn,
                          u"Tabela %1 otwartej bazy nie ma pola %2."_s.arg(tabela, f.name));
        k.cel << nazwa;
        k.zrodlo << f.name;
    }
    if (k.cel.isEmpty())
        throw DbError(platform::db::ErrorNo::NoSuchColumn,
                      u"Tabela %1 pliku %2 nie ma żadnego pola otwartej bazy."_s.arg(tabela, zrodlo.path()));
    return k;
}

KopiaTabeli KopiujTabele(platform::db::Database &cel, platform::db::Database &zrodlo, const QString &tabela,
                         Wiersze wiersze, Kolumny wybor,
                         const std::function<bool(const platform::db::FieldValues &)> &pomin)
{
    // the source's columns under the open table's names
    const KolumnyKopii wspolne = KolumnyTabeli(cel, zrodlo, tabela, wybor);
    const QStringList &kolumny = wspolne.cel;
    QStringList doOdczytu;
    for (const QString &k : wspolne.zrodlo)
        doOdczytu << quoteIdentifier(k);
    // the key's place among the copied columns
    QList<int> klucz;
    // Holds indexes into `kolumny`, in the key's own order, so they serve for the condition text
    // and for its values alike.
    for (const QString &k : kluczGlowny(cel, tabela))
        for (int i = 0; i < kolumny.size(); ++i)
            if (kolumny[i].compare(k, Qt::CaseInsensitive) == 0)
                klucz << i;
    KopiaTabeli wynik;
    const auto pominiety = [&](const platform::db::FieldValues &wiersz) {
        ++wynik.pominiete;
        // Only the first key column is recorded, and an empty QVariant stands in when there is no
        // key, so the list keeps one entry per row left out.
        wynik.kluczePominietych << (klucz.isEmpty() ? QVariant() : wiersz[klucz.first()].second);
    };
    // For a key of columns A and B this gives " WHERE A = ? AND B = ?", with the names quoted.
    QString usun;
    for (int i : std::as_const(klucz))
        usun += (usun.isEmpty() ? u" WHERE "_s : u" AND "_s) + quoteIdentifier(kolumny[i]) + u" = ?"_s;

    platform::db::Transaction t(cel);
    if (wiersze == Wiersze::ZastapTabele)
        cel.execute(u"DELETE FROM "_s + quoteIdentifier(tabela));
    platform::db::RecordSet rs =
        zrodlo.query(u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(doOdczytu.join(u", "_s), quoteIdentifier(tabela)));
    for (; !rs.eof(); rs.next()) {
        platform::db::FieldValues wiersz;
        wiersz.reserve(kolumny.size());
        for (int i = 0; i < kolumny.size(); ++i)
            wiersz.append({kolumny[i], rs.value(i)});
        // `pomin` sees the row under the open table's column names and is asked before the insert,
        // so a row it rejects never reaches `cel`.
        if (pomin && pomin(wiersz)) {
            pominiety(wiersz);
            continue;
        }
        try {
            cel.insert(tabela, wiersz);
            ++wynik.skopiowane;
        } catch (const DbError &e) {
            // Only a duplicate key is handled row by row; another database error leaves the
            // function before the commit.
            if (!platform::db::isDuplicateKey(e))
                throw;
            // Without key columns `usun` is empty and the DELETE below would clear the whole
            // table, so the row is counted as left out instead.
            if (wiersze != Wiersze::ZastapKlucze || klucz.isEmpty()) {
                pominiety(wiersz);
                continue;
            }
            QVariantList wartosci;
            for (int i : std::as_const(klucz))
                wartosci << wiersz[i].second;
            cel.execute(u"DELETE FROM "_s + quoteIdentifier(tabela) + usun, wartosci);
            // When two source rows share a key, the later one replaces the earlier and both count
            // as copied. An error from this second insert is not caught here.
            cel.insert(tabela, wiersz);
            ++wynik.skopiowane;
        }
    }
    t.commit();
    // ZastapKlucze is tested as well because replaced rows also began with a failed insert, though
    // they do not raise `pominiete`.
    if (platform::db::Workspace *ws = cel.workspace(); ws && (wynik.pominiete || wiersze == Wiersze::ZastapKlucze))
        ws->clearErrors(); // the rows left out are counted, not errors
    return wynik;
}

// Returns the lowest ID among the equal rows. Columns named in `bez` are not compared, and with
// doId = 40 a match at ID 41 is passed over.
std::optional<qint64> TakiSam(platform::db::Database &cel, const QString &tabela,
                              const platform::db::FieldValues &wiersz, const QStringList &bez,
                              std::optional<qint64> doId)
{
    QStringList warunki;
    QVariantList wartosci;
    for (const auto &[k, v] : wiersz) {
        if (bez.contains(k, Qt::CaseInsensitive))
            continue;
        // IS also matches Null with Null, where = would never find a row holding an empty column.
        warunki << platform::db::quoteIdentifier(k) + u" IS ?"_s;
        wartosci << v;
    }
    if (doId) {
        warunki << u"ID <= ?"_s;
        wartosci << *doId;
    }
    if (warunki.isEmpty())
        return std::nullopt;
    const QVariant id = cel.scalar(u"SELECT ID FROM %1 WHERE %2 ORDER BY ID LIMIT 1"_s.arg(
                                       platform::db::quoteIdentifier(tabela), warunki.join(u" AND "_s)),
                                   wartosci);
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

QString OpisFirmy(platform::db::Database &db, const QString &kolumnaNip)
{
    auto rs = db.query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return u"brak danych firmy"_s;
    // A missing column and a Null both read as empty text, so tables with differing columns can be
    // described.
    const auto tekst = [&](QStringView kolumna) {
        const int i = rs.findColumn(kolumna);
        return i < 0 || rs.isNull(i) ? QString() : rs.getString(i).trimmed();
    };
    // Empty parts are dropped before joining, so no stray separators appear.
    const auto razem = [](const QStringList &czesci, const QString &miedzy) {
        QStringList l;
        for (const QString &c : czesci)
            if (!c.isEmpty())
                l << c;
        return l.join(miedzy);
    };
    const QString lokal = tekst(u"NR_LOKALU");
    // House 5 and flat 3 give "5/3"; without a flat it is just "5".
    const QString dom = tekst(u"NR_DOMU") + (lokal.isEmpty() ? QString() : u'/' + lokal);
    const QString nip = tekst(kolumnaNip);
    const QString nazwa = razem({tekst(u"NAZWA"), tekst(u"NAZWA1")}, u" "_s);
    return razem({nazwa.isEmpty() ? u"(bez nazwy)"_s : nazwa, razem({tekst(u"ULICA"), dom}, u" "_s),
                  razem({tekst(u"KOD"), tekst(u"MIASTO")}, u" "_s), nip.isEmpty() ? QString() : u"NIP "_s + nip},
                 u", "_s);
}

} // namespace common
