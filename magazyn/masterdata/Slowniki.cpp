/*
 * Reads and changes the small master tables: name dictionaries, discount thresholds and currency
 * rates. A change first checks the typed text, then opens a transaction, compares the stored row
 * with the one the window read, writes and commits; a refusal comes back as a DictResult instead
 * of an exception when the database fails inside that transaction. Dictionaries also keep a
 * default in tparametry as a position in the list sorted by name, so their changes run through
 * keepingDefault, which finds the default row again afterwards. Thresholds and rates have no such
 * default and are written through zapiszWiersz.
 */
#include "magazyn/masterdata/Slowniki.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "magazyn/masterdata/Listy.h"
#include "magazyn/masterdata/RecordInput.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"

#include <functional>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;
using platform::db::quoteIdentifier;

namespace magazyn {
namespace {

// Numbers of the standard messages a refusal carries; adding and changing fail with different
// ones, so the write helpers pick theirs by whether an ID was given.
constexpr int KodUsun = 2, KodDodaj = 3, KodZmien = 4, KodIstnieje = 5, KodPuste = 6;

// A refusal is either a message number without text, made here, or a text with its title and
// number 0, made by box.
DictResult kod(int k) { return {k, {}, {}}; }
DictResult box(const QString &text, const QString &title) { return {0, text, title}; }
// The refusal `r` of the text given in the place `pole`.
DictResult wPolu(DictResult r, int pole)
{
    r.pole = pole;
    return r;
}
const QString Zabronione = u"Zabronione"_s;

QString table(const Slownik &s) { return quoteIdentifier(s.tabela); }
// Column of tparametry holding the default of this dictionary, for example def_srodki_transportu.
// It stores a position in the sorted list, not an ID.
QString defColumn(const Slownik &s) { return u"def_"_s + s.tabela; }
// This one dictionary has its default stored a second time, as a row ID, which UstawDomyslna keeps
// in step with the position.
bool hasIdDefault(const Slownik &s) { return s.tabela == u"dzialy_towarowe"; }

bool nameExists(Database &db, const Slownik &s, const QString &name)
{
    return db.scalar(u"SELECT 1 FROM %1 WHERE NAZWA=? LIMIT 1"_s.arg(table(s)), {name}).isValid();
}

// Code 5 for a name already stored, 6 for an empty one.
int refusedName(Database &db, const Slownik &s, const QString &name)
{
    // The lookup comes first, so if a row with an empty name is stored, an empty text gives code 5
    // and not 6. A result of 0 lets the name through.
    if (nameExists(db, s, name))
        return KodIstnieje;
    return name.isEmpty() ? KodPuste : 0;
}

bool rowExists(Database &db, const QString &tabela, qint32 id)
{
    return db.scalar(u"SELECT 1 FROM %1 WHERE ID=?"_s.arg(quoteIdentifier(tabela)), {id}).isValid();
}

qint64 rowCount(Database &db, const QString &tabela)
{
    return db.scalar(u"SELECT count(*) FROM %1"_s.arg(quoteIdentifier(tabela))).toLongLong();
}

// Runs `change` in one transaction; on success the stored default moves with the row it
// named before, so adding or deleting another row never shifts it.
template <class F>
DictResult keepingDefault(Database &db, const Slownik &s, int failCode, F change)
{
    try {
        platform::db::Transaction t(db);
        // Must be made before change() runs: it notes the ID behind the default position while the
        // old order of names still holds.
        ZachowanyDomyslny domyslny(db, s);
        DictResult r = change();
        // A refusal leaves before Przywroc and commit, so the default is not rewritten.
        if (!r.ok())
            return r;
        // With rows A and C and the default at position 1, the default is C. Adding B moves C to
        // position 2, and this call stores 2 in place of 1.
        domyslny.Przywroc();
        t.commit();
        return r;
    } catch (const DbError &) {
        return kod(failCode);
    }
}

// Inside a change's transaction: the refusal when the stored row (`zapisany`) is gone (`brak`)
// or is not the one the window read (`wczytany`, null when not known). `ten` names the row and
// `opis` says what is stored.
template <class T, class Opis>
std::optional<DictResult> zmienionyWMiedzyczasie(const T *wczytany, const T *zapisany, const DictResult &brak,
                                                 const QString &ten, Opis opis)
{
    // Starts from the answer for a row that is gone and replaces it when the row is still there
    // but differs. Without a row read by the window there is nothing to compare, so an existing
    // row passes.
    DictResult r = brak;
    if (zapisany) {
        const std::optional<QString> odmowa =
            wczytany ? common::OdmowaZmiany(*zapisany, *wczytany, ten, common::Rodzaj::Meski, opis) : std::nullopt;
        if (!odmowa)
            return std::nullopt;
        r = box(*odmowa, u"Uwaga !"_s);
    }
    // Set for both refusals, since in either case the rows the window holds no longer match the
    // table.
    r.odswiez = true;
    return r;
}

// Inside a deletion's transaction: the refusal when the stored row (`zapisany`, null when it is
// gone) is not the one the window's list read (`wczytany`, null when not known). `ten` names it.
template <class T>
std::optional<DictResult> usunietyWMiedzyczasie(const T *wczytany, const T *zapisany, const QString &ten)
{
    // A row that is gone is passed as an empty optional, so the common function words both cases,
    // gone and changed.
    const std::optional<QString> odmowa = common::OdmowaUsuniecia(
        zapisany ? std::optional<T>(*zapisany) : std::nullopt, wczytany, ten, common::Rodzaj::Meski);
    if (!odmowa)
        return std::nullopt;
    DictResult r = box(*odmowa, u"Uwaga !"_s);
    r.odswiez = true;
    return r;
}

// What the names of a dictionary are called in its refusals.
QString tenWpis(const Slownik &s) { return hasIdDefault(s) ? u"Ten dział"_s : u"Ten wpis"_s; }

// Writes `values` as a new row of `tabela` (`id` empty) or over row `id`, in one transaction; a
// change is first refused by `nieaktualny` when the stored row is not the one the window read.
// `fail` when the database refuses.
DictResult zapiszWiersz(Database &db, const QString &tabela, std::optional<qint32> id,
                        const platform::db::FieldValues &values, int fail,
                        const std::function<std::optional<DictResult>()> &nieaktualny)
{
    try {
        platform::db::Transaction t(db);
        // nieaktualny runs just for a change, which is why the callers' lambdas may use *id
        // without a check. It runs inside the transaction, next to the update it guards.
        if (id) {
            if (auto refused = nieaktualny())
                return *refused;
            db.update(tabela, u"ID"_s, *id, values);
        } else {
            db.insert(tabela, values);
        }
        t.commit();
        return {};
    } catch (const DbError &) {
        return kod(fail);
    }
}

std::optional<Currency> amountOrZero(const QString &text)
{
    // An empty field counts as zero, while a text that cannot be read gives an empty optional;
    // callers rely on the difference to refuse the second.
    const QString t = text.trimmed();
    return t.isEmpty() ? std::optional<Currency>(Currency()) : ReadAmount(t);
}

} // namespace

// Each dictionary is its table name and the text shown when its last row is about to be deleted.
Slownik GrupyKontrahentow() { return {u"grupy_kontrahentow"_s, u"Nie możesz skasować ostatniej grupy"_s}; }
Slownik SrodkiTransportu() { return {u"srodki_transportu"_s, u"Nie możesz usunąć ostatniego środka"_s}; }
Slownik DzialyTowarowe() { return {u"dzialy_towarowe"_s, u"Nie możesz usunąć ostatniej grupy"_s}; }

QList<DictRow> WierszeSlownika(Database &db, const Slownik &s)
{
    // OPIS is not in each dictionary table, so it is asked for only where the column exists;
    // elsewhere the description stays empty.
    const bool opis = db.fieldExists(s.tabela, u"OPIS"_s);
    QList<DictRow> out;
    // Sorting by ID after NAZWA keeps rows with equal names in a fixed order, which the default
    // needs because it is stored as a position in this list.
    for (auto rs = db.query(u"SELECT ID, NAZWA%1 FROM %2 ORDER BY NAZWA, ID"_s.arg(opis ? u", OPIS"_s : QString(), table(s)));
         !rs.eof(); rs.next())
        out.append({rs.getInt(0), rs.getString(1), opis ? rs.getString(2) : QString()});
    return out;
}

int PozycjaDomyslna(Database &db, const Slownik &s)
{
    // A missing column, a missing row and a negative number all give position 0. The upper end is
    // not checked here, because the number of rows is not known.
    if (!db.fieldExists(u"tparametry"_s, defColumn(s)))
        return 0;
    const QVariant v = db.scalar(u"SELECT %1 FROM tparametry LIMIT 1"_s.arg(quoteIdentifier(defColumn(s))));
    return v.isValid() ? qMax(0, v.toInt()) : 0;
}

// The field check reads m_s because s has been moved from by then, so m_s must stay declared
// before m_sledzony in the class.
ZachowanyDomyslny::ZachowanyDomyslny(Database &db, Slownik s)
    : m_db(db), m_s(std::move(s)), m_sledzony(db.fieldExists(u"tparametry"_s, defColumn(m_s)))
{
    if (!m_sledzony)
        return;
    const QList<DictRow> przed = WierszeSlownika(m_db, m_s);
    const int pos = PozycjaDomyslna(m_db, m_s);
    // A stored position past the end means the first row: position 5 in a list of 3 gives row 0.
    // An empty list has no row to remember.
    if (!przed.isEmpty())
        m_id = przed[pos < przed.size() ? pos : 0].id;
}

void ZachowanyDomyslny::Przywroc()
{
    if (!m_sledzony)
        return;
    const QList<DictRow> po = WierszeSlownika(m_db, m_s);
    // If the remembered row was the one deleted, no ID matches and the default becomes the first
    // row.
    int pos = 0;
    for (int i = 0; i < po.size(); ++i)
        if (po[i].id == m_id)
            pos = i;
    UstawDomyslna(m_db, m_s, pos);
}

void UstawDomyslna(Database &db, const Slownik &s, int pozycja)
{
    if (!db.fieldExists(u"tparametry"_s, defColumn(s)))
        return;
    // There is no WHERE, so the position goes into the whole of tparametry; PozycjaDomyslna reads
    // it back from one row.
    db.execute(u"UPDATE tparametry SET %1=?"_s.arg(quoteIdentifier(defColumn(s))), {pozycja});
    if (hasIdDefault(s)) {
        const QList<DictRow> rows = WierszeSlownika(db, s);
        // The position is turned into an ID through the list as it stands now, so call this after
        // the rows have changed. A position past the end stores ID 0; pozycja is expected to be 0
        // or more.
        const qint32 id = pozycja < rows.size() ? rows[pozycja].id : 0;
        db.execute(u"UPDATE tparametry SET def_dzialy_towarowe_ID=?"_s, {id});
    }
}

DictResult DodajNazwe(Database &db, const Slownik &s, const QString &nazwa)
{
    const QString n = nazwa.trimmed();
    // The check uses the trimmed name, the same text that is stored, so spaces around a name do
    // not make it a different one. Place 0 marks the name field.
    if (const int refused = refusedName(db, s, n))
        return wPolu(kod(refused), 0);
    return keepingDefault(db, s, KodDodaj, [&] {
        db.insert(s.tabela, {{u"NAZWA"_s, n}});
        return DictResult{};
    });
}

DictResult ZmienNazwe(Database &db, const Slownik &s, const QString &stara, const QString &nowa,
                      const DictRow *wczytany)
{
    const QString n = nowa.trimmed();
    if (const int refused = refusedName(db, s, n))
        return wPolu(kod(refused), 0);
    return keepingDefault(db, s, KodZmien, [&] {
        // The list read here is a temporary that lives until the comparison returns; the refusal
        // holds texts and no pointer into it.
        if (wczytany)
            if (auto refused = zmienionyWMiedzyczasie(
                    wczytany, WierszONumerze(WierszeSlownika(db, s), wczytany->id), kod(KodZmien), u"Ten wpis"_s,
                    [](const DictRow &r) { return u"Zapisana nazwa: %1."_s.arg(r.nazwa); }))
                return *refused;
        // The ID the window read is preferred, and the old name is used only when no such row was
        // given. An ID of 0 means the name was not found.
        const qint32 id = wczytany ? wczytany->id : IdPoNazwie(db, s.tabela, stara);
        if (id == 0)
            return kod(KodZmien);
        db.update(s.tabela, u"ID"_s, id, {{u"NAZWA"_s, n}});
        return DictResult{};
    });
}

DictResult PrzedUsunieciem(Database &db, const Slownik &s)
{
    // A separate question for the caller to ask before UsunWiersz or UsunNazwe, which do not count
    // the rows themselves.
    if (rowCount(db, s.tabela) <= 1)
        return box(s.ostatniWiersz, Zabronione);
    return {};
}

DictResult UsunNazwe(Database &db, const Slownik &s, const QString &nazwa)
{
    // Goes by name alone, so no row read earlier is passed on for comparison.
    const qint32 id = IdPoNazwie(db, s.tabela, nazwa);
    return id == 0 ? kod(KodUsun) : UsunWiersz(db, s, id);
}

DictResult UsunWiersz(Database &db, const Slownik &s, qint32 id, const DictRow *wczytany)
{
    return keepingDefault(db, s, KodUsun, [&] {
        if (auto refused = usunietyWMiedzyczasie(wczytany, WierszONumerze(WierszeSlownika(db, s), id), tenWpis(s)))
            return *refused;
        // Zero rows removed is reported as a failed deletion, and keepingDefault then leaves
        // without committing.
        return db.remove(s.tabela, u"ID"_s, id) > 0 ? DictResult{} : kod(KodUsun);
    });
}

DictResult DodajDzial(Database &db, const QString &nazwa, const QString &opis)
{
    const Slownik s = DzialyTowarowe();
    const QString n = nazwa.trimmed();
    if (const int refused = refusedName(db, s, n))
        return wPolu(kod(refused), 0);
    return keepingDefault(db, s, KodDodaj, [&] {
        db.insert(s.tabela, {{u"NAZWA"_s, n}, {u"OPIS"_s, opis.trimmed()}});
        return DictResult{};
    });
}

DictResult ZmienDzial(Database &db, qint32 id, const QString &nazwa, const QString &opis, const DictRow *wczytany)
{
    const QString n = nazwa.trimmed();
    // Only an empty name is refused here; the name is not looked up in the table, so the
    // description can be changed while the name stays.
    if (n.isEmpty())
        return wPolu(kod(KodPuste), 0);
    // Answers early for a row already gone. The comparison below repeats the question inside the
    // transaction, as the row may disappear in between.
    if (!rowExists(db, u"dzialy_towarowe"_s, id))
        return box(u"Błąd nie znalazł"_s, QString());
    return keepingDefault(db, DzialyTowarowe(), KodZmien, [&] {
        if (auto refused = zmienionyWMiedzyczasie(
                wczytany, WierszONumerze(WierszeSlownika(db, DzialyTowarowe()), id),
                box(u"Błąd nie znalazł"_s, QString()), u"Ten dział"_s,
                [](const DictRow &r) { return u"Zapisany dział: %1, opis: %2."_s.arg(r.nazwa, r.opis); }))
            return *refused;
        db.update(u"dzialy_towarowe"_s, u"ID"_s, id, {{u"NAZWA"_s, n}, {u"OPIS"_s, opis.trimmed()}});
        return DictResult{};
    });
}

QList<Prog> Progi(Database &db)
{
    QList<Prog> out;
    for (auto rs = db.query(u"SELECT ID, PROG, RABAT FROM rabat_progowy ORDER BY PROG"_s); !rs.eof(); rs.next())
        out.append({rs.getInt(0), rs.getCurrency(1), rs.getCurrency(2)});
    return out;
}

namespace {

bool thresholdExists(Database &db, const QString &prog)
{
    const auto p = ReadAmount(prog.trimmed());
    // A text that cannot be read as an amount counts as not stored, which leaves its refusal to
    // the later checks in writeThreshold.
    return p && db.scalar(u"SELECT 1 FROM rabat_progowy WHERE PROG=?"_s, {QVariant::fromValue(*p)}).isValid();
}

DictResult writeThreshold(Database &db, std::optional<qint32> id, const QString &prog, const QString &rabat,
                          const Prog *wczytany = nullptr)
{
    const int fail = id ? KodZmien : KodDodaj;
    if (thresholdExists(db, prog))
        return wPolu(kod(KodIstnieje), 0);
    if (prog.trimmed().isEmpty())
        return wPolu(kod(KodPuste), 0);
    const auto p = ReadAmount(prog.trimmed());
    const auto r = amountOrZero(rabat);
    // Names the place of the first unreadable amount: a good prog with a bad rabat gives 1, a bad
    // prog gives 0. An empty rabat has already become zero and passes.
    if (!p || !r)
        return wPolu(kod(fail), p ? 1 : 0);
    const platform::db::FieldValues values{{u"PROG"_s, QVariant::fromValue(*p)}, {u"RABAT"_s, QVariant::fromValue(*r)}};
    return zapiszWiersz(db, u"rabat_progowy"_s, id, values, fail, [&] {
        return zmienionyWMiedzyczasie(
            wczytany, WierszONumerze(Progi(db), *id), kod(fail), u"Ten próg"_s, [](const Prog &z) {
                return u"Zapisany próg: %1, rabat: %2%."_s.arg(platform::text::formatMoney(z.prog),
                                                               platform::text::formatMoney(z.rabat));
            });
    });
}

} // namespace

DictResult DodajProg(Database &db, const QString &prog, const QString &rabat)
{
    return writeThreshold(db, std::nullopt, prog, rabat);
}

DictResult ZmienProg(Database &db, qint32 id, const QString &prog, const QString &rabat, const Prog *wczytany)
{
    return writeThreshold(db, id, prog, rabat, wczytany);
}

DictResult UsunProg(Database &db, qint32 id, const Prog *wczytany)
{
    try {
        platform::db::Transaction t(db);
        // The comparison comes before the delete in the same transaction, so a threshold changed
        // elsewhere is refused and not removed.
        if (auto refused = usunietyWMiedzyczasie(wczytany, WierszONumerze(Progi(db), id), u"Ten próg"_s))
            return *refused;
        if (db.remove(u"rabat_progowy"_s, u"ID"_s, id) == 0)
            return kod(KodUsun);
        t.commit();
        return {};
    } catch (const DbError &) {
        return kod(KodUsun);
    }
}

QList<Kurs> Kursy(Database &db)
{
    QList<Kurs> out;
    for (auto rs = db.query(u"SELECT ID, NAZWA, KURS1, KURS2, DATA FROM Kursy_walut ORDER BY NAZWA"_s); !rs.eof();
         rs.next())
        out.append({rs.getInt(0), rs.getString(1), rs.getCurrency(2), rs.getCurrency(3), rs.getDate(4)});
    return out;
}

namespace {

// The rate with exactly this name can be neither renamed nor deleted; the comparison is
// case-sensitive, so changing it to "pln" is refused as well.
const QString Pln = u"PLN"_s;

QString rateName(Database &db, qint32 id)
{
    return db.scalar(u"SELECT NAZWA FROM Kursy_walut WHERE ID=?"_s, {id}).toString();
}

DictResult writeRate(Database &db, std::optional<qint32> id, const QString &nazwa, const QString &kurs1,
                     const QString &kurs2, const QString &data, const Kurs *wczytany = nullptr)
{
    const int fail = id ? KodZmien : KodDodaj;
    const QString n = nazwa.trimmed();
    // Looked up for a new rate only, so a change can keep its own name while the rates or the date
    // are edited.
    if (!id && db.scalar(u"SELECT 1 FROM Kursy_walut WHERE NAZWA=?"_s, {n}).isValid())
        return wPolu(kod(KodIstnieje), 0);
    if (n.isEmpty())
        return wPolu(kod(KodPuste), 0);
    // Stands before the PLN rule because rateName gives an empty text for a missing row, which
    // would pass that rule unnoticed.
    if (id && !rowExists(db, u"Kursy_walut"_s, *id))
        return box(u"Błąd nie znalazł"_s, QString());
    if (id && rateName(db, *id) == Pln && n != Pln)
        return wPolu(box(u"Nie możesz zmienić nazwy tej waluty"_s, Zabronione), 0);
    const auto k1 = amountOrZero(kurs1), k2 = amountOrZero(kurs2);
    // Two kinds of nothing are kept apart: an invalid QDate inside the optional means no date was
    // typed, an empty optional means the typed one could not be read.
    std::optional<QDate> d = QDate();
    if (!data.trimmed().isEmpty())
        d = platform::text::parseDate(data.trimmed());
    // The place is that of the first bad field in card order: with kurs1 readable and kurs2 not,
    // it is 2 whatever the date holds.
    if (!k1 || !k2 || !d)
        return wPolu(kod(fail), !k1 ? 1 : !k2 ? 2 : 3);
    // A date left empty is written as a null value, not as an invalid date.
    const platform::db::FieldValues values{{u"NAZWA"_s, n},
                                           {u"KURS1"_s, QVariant::fromValue(*k1)},
                                           {u"KURS2"_s, QVariant::fromValue(*k2)},
                                           {u"DATA"_s, d->isValid() ? QVariant(*d) : QVariant()}};
    return zapiszWiersz(db, u"Kursy_walut"_s, id, values, fail, [&] {
        return zmienionyWMiedzyczasie(wczytany, WierszONumerze(Kursy(db), *id),
                                      box(u"Błąd nie znalazł"_s, QString()), u"Ten kurs"_s, [](const Kurs &z) {
                                          return u"Zapisany kurs: %1, kurs 1: %2, kurs 2: %3, z dnia %4."_s.arg(
                                              z.nazwa, platform::text::formatMoney(z.kurs1),
                                              platform::text::formatMoney(z.kurs2),
                                              platform::text::formatDate(z.data));
                                      });
    });
}

} // namespace

DictResult DodajKurs(Database &db, const QString &nazwa, const QString &kurs1, const QString &kurs2,
                     const QString &data)
{
    return writeRate(db, std::nullopt, nazwa, kurs1, kurs2, data);
}

DictResult ZmienKurs(Database &db, qint32 id, const QString &nazwa, const QString &kurs1, const QString &kurs2,
                     const QString &data, const Kurs *wczytany)
{
    return writeRate(db, id, nazwa, kurs1, kurs2, data, wczytany);
}

DictResult PrzedUsunieciemKursu(Database &db, qint32 id)
{
    // Counts before looking at the name, so a PLN row that is the last one gets the message about
    // the last row.
    if (rowCount(db, u"Kursy_walut"_s) <= 1)
        return box(u"Nie możesz usunąć ostatniej grupy"_s, Zabronione);
    if (rateName(db, id) == Pln)
        return box(u"Nie możesz usunąć tej waluty"_s, Zabronione);
    return {};
}

DictResult UsunKurs(Database &db, qint32 id, const Kurs *wczytany)
{
    try {
        platform::db::Transaction t(db);
        if (auto refused = usunietyWMiedzyczasie(wczytany, WierszONumerze(Kursy(db), id), u"Ten kurs"_s))
            return *refused;
        // Asked again inside the transaction, so the count and the name belong to the same
        // transaction as the delete. It follows the comparison, so a row gone or changed is
        // reported first.
        const DictResult before = PrzedUsunieciemKursu(db, id);
        if (!before.ok())
            return before;
        if (db.remove(u"Kursy_walut"_s, u"ID"_s, id) == 0)
            return kod(KodUsun);
        t.commit();
        return {};
    } catch (const DbError &) {
        return kod(KodUsun);
    }
}

} // namespace magazyn
