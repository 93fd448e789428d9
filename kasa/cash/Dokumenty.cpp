/*
 * Keeps a cash desk's records in the database: customers, dictionaries, KP and KW slips, cash
 * reports and the balance close. A save or deletion works in one transaction: it reads the stored
 * row again, compares it with the copy the caller read, and throws OdmowaZapisu before the commit
 * when it must refuse. Slips move the desk's balance and the number counters; reports are summed
 * from the slips and chained, each opening at the close of the one before. The close replaces a
 * desk's old slips and reports with one opening slip. Desks are refreshed after the commit.
 */
#include "kasa/cash/Dokumenty.h"
#include "common/procedures/SentenceAmount.h"

#include "common/checks/FieldChecks.h"
#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "common/procedures/basForm.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/basDatabase.h"
#include "kasa/core/Globals.h"
#include "kasa/schema/PoprawBaze.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <tuple>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::Transaction;

namespace kasa {

namespace {

QVariant naKolumne(Currency c) { return QVariant::fromValue(c); }

// The row `id` of the table rewritten with the columns' values (names from the code, values bound).
void zmienWiersz(Database &db, const QString &tabela, const platform::db::FieldValues &pola, qint32 id)
{
    // Column names and values are collected in the same loop so that each ? meets its own value,
    // and the id goes last for the WHERE. NAZWA and KOD give "SET NAZWA = ?, KOD = ? WHERE ID = ?"
    // with three values. An empty `pola` would leave SET with nothing after it, so callers pass at
    // least one column.
    QStringList set;
    QVariantList wartosci;
    for (const auto &[kolumna, wartosc] : pola) {
        set << kolumna + u" = ?"_s;
        wartosci << wartosc;
    }
    wartosci << id;
    db.execute(u"UPDATE "_s + tabela + u" SET "_s + set.join(u", "_s) + u" WHERE ID = ?"_s, wartosci);
}

// Throws where ZaDlugiePole returns a text. The length is QString's, in UTF-16 units, so a
// character outside the basic plane counts as two.
void dlugosc(const QString &tekst, int ile, const QString &pole)
{
    if (tekst.size() > ile)
        throw OdmowaZapisu(u"Pole „%1” może mieć najwyżej %2 znaków."_s.arg(pole).arg(ile));
}

// Whether another slip than `bez` of the kind and desk stands on the number with the suffix.
bool numerZajety(Database &db, const QString &rodzaj, int kasa, qint32 numer, const QString &sufiks, qint32 bez)
{
    // The suffix is part of the match, so the same number under another suffix does not clash.
    // `bez` keeps a slip being changed from clashing with itself; callers pass 0 when there is
    // none to leave out. They also pass the kind in upper case, as ZapiszKpKw stores it.
    return db.scalar(u"SELECT COUNT(*) FROM KPKW WHERE RODZAJ = ? AND NR_KASY = ? AND NUMER = ? AND NUMER_R = ? AND "
                     u"ID <> ?"_s,
                     {rodzaj, kasa, numer, sufiks, bez})
               .toInt()
        > 0;
}

// Throws the refusal of a change over `zapisany` when it is not the row the desk read.
template <class Wiersz, class Opis>
void odmowZmiany(const Wiersz &zapisany, const Wiersz &wczytany, const QString &ten, const Opis &opis)
{
    // `opis` turns the stored row into the sentence shown with the refusal. The grammatical gender
    // is fixed as masculine, so `ten` has to be a masculine phrase such as "Ten dokument", or the
    // Polish sentence will not agree.
    if (const std::optional<QString> o =
            common::OdmowaZmiany(zapisany, wczytany, ten, common::Rodzaj::Meski, opis))
        throw OdmowaZapisu(*o);
}

} // namespace

// ---- customers ---------------------------------------------------------------------------------

std::optional<Kontrahent> WczytajKontrahenta(Database &db, qint32 id)
{
    // The columns are read by position into the fields of Kontrahent, so the SELECT list and the
    // initializer below must change together.
    auto rs = db.query(u"SELECT ID, NAZWA, NAZWA1, ULICA, KOD, MIASTO, NIP FROM KONTRAHENCI WHERE ID = ?"_s, {id});
    if (rs.eof())
        return std::nullopt;
    return Kontrahent{rs.getInt(0),    rs.getString(1), rs.getString(2), rs.getString(3),
                      rs.getString(4), rs.getString(5), rs.getString(6)};
}

QString ZaDlugiePole(const Kontrahent &k)
{
    // The table refers to the texts of `k` without copying them and lives no longer than this
    // call. Its order decides which field is named when several are too long: with both Nazwa and
    // NIP over the limit, Nazwa is reported. An empty answer means that all of them fit.
    const struct {
        const QString &tekst;
        int ile;
        const char *pole;
    } pola[] = {{k.nazwa, 50, "Nazwa"}, {k.nazwa1, 50, "Nazwa cd."}, {k.ulica, 40, "Ulica"},
                {k.kod, 6, "Kod"},      {k.miasto, 30, "Miasto"},     {k.nip, 14, "NIP"}};
    for (const auto &p : pola)
        if (p.tekst.size() > p.ile)
            return u"Pole „%1” może mieć najwyżej %2 znaków."_s.arg(QString::fromUtf8(p.pole)).arg(p.ile);
    return {};
}

// Finds the customer by name and adds a card only when there is none. A card that is found is left
// as it stands: the address and NIP in `k` are not written to it.
qint32 IdKontrahenta(Database &db, const Kontrahent &k, bool zNazwa1, bool *dodany)
{
    // Cleared first, so the caller's flag is right on the path that returns a found card early.
    if (dodany)
        *dodany = false;
    // Several cards may bear the same name; the lowest ID is taken, so repeated calls choose the
    // same one. COALESCE lets a card whose NAZWA1 is NULL match an empty nazwa1, which a plain
    // comparison would never do.
    const QVariant id = zNazwa1 ? db.scalar(u"SELECT ID FROM KONTRAHENCI WHERE NAZWA = ? AND COALESCE(NAZWA1, '') = ? "
                                            u"ORDER BY ID LIMIT 1"_s,
                                            {k.nazwa, k.nazwa1})
                                : db.scalar(u"SELECT ID FROM KONTRAHENCI WHERE NAZWA = ? ORDER BY ID LIMIT 1"_s, {k.nazwa});
    if (!id.isNull())
        return id.toInt();
    if (dodany)
        *dodany = true;
    return qint32(db.insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, k.nazwa},
                                                {u"NAZWA1"_s, k.nazwa1},
                                                {u"ULICA"_s, k.ulica},
                                                {u"KOD"_s, k.kod},
                                                {u"MIASTO"_s, k.miasto},
                                                {u"NIP"_s, k.nip}}));
}

std::optional<ZlyNumer> ZlyNumerKontrahenta(const Kontrahent &k, const Kontrahent *wczytany)
{
    // The postal code is tried before the NIP, so when both are refused just the code's refusal
    // comes back. The flag in ZlyNumer tells the two apart: false for the code, true for the NIP.
    // Without a copy read earlier, an empty text stands for the previous number.
    if (QString t = common::numberRefusal(common::NumberKind::PostalCode, u"Kod"_s, k.kod,
                                          wczytany ? wczytany->kod : QString());
        !t.isEmpty())
        return ZlyNumer{t, false};
    if (QString t =
            common::numberRefusal(common::NumberKind::Nip, u"NIP"_s, k.nip, wczytany ? wczytany->nip : QString());
        !t.isEmpty())
        return ZlyNumer{t, true};
    return std::nullopt;
}

qint32 ZapiszKontrahenta(Database &db, const Kontrahent &k, std::optional<qint32> id, const Kontrahent *wczytany)
{
    if (const QString zaDlugie = ZaDlugiePole(k); !zaDlugie.isEmpty())
        throw OdmowaZapisu(zaDlugie);
    // The earlier copy counts only for a change; without an id it is set aside, so a new card's
    // numbers are checked as having no previous value.
    if (const std::optional<ZlyNumer> zly = ZlyNumerKontrahenta(k, id ? wczytany : nullptr))
        throw OdmowaZapisu(zly->tekst);
    const platform::db::FieldValues pola{{u"NAZWA"_s, k.nazwa}, {u"NAZWA1"_s, k.nazwa1}, {u"ULICA"_s, k.ulica},
                                         {u"KOD"_s, k.kod},     {u"MIASTO"_s, k.miasto}, {u"NIP"_s, k.nip}};
    Transaction t(db);
    if (!id) {
        id = qint32(db.insert(u"KONTRAHENCI"_s, pola));
    } else {
        // Read inside the transaction, so that the comparison and the UPDATE concern the same
        // stored row. An UPDATE of a missing row would change nothing and raise no refusal, hence
        // the test for a deleted card.
        const std::optional<Kontrahent> teraz = WczytajKontrahenta(db, *id);
        if (!teraz)
            throw OdmowaZapisu(u"Tego kontrahenta nie ma już w bazie: został usunięty."_s);
        // A caller that passes no copy gives up the comparison, and its values replace whatever is
        // stored.
        if (wczytany)
            odmowZmiany(*teraz, *wczytany, u"Ten kontrahent"_s, [](const Kontrahent &z) {
                return common::OpisZapisanego(
                    u"Zapisany kontrahent"_s,
                    {z.nazwa, z.nazwa1, z.ulica, z.kod + u' ' + z.miasto, common::CzescOpisu(u"NIP"_s, z.nip)});
            });
        zmienWiersz(db, u"KONTRAHENCI"_s, pola, *id);
    }
    t.commit();
    return *id;
}

void UsunKontrahenta(Database &db, qint32 id, const Kontrahent *wczytany)
{
    Transaction t(db);
    // The card is compared with the caller's copy before it goes. Slips carry their own name,
    // address and NIP of the customer, so the deletion leaves their printed data as it was.
    if (const auto o = common::OdmowaUsuniecia(WczytajKontrahenta(db, id), wczytany, u"Ten kontrahent"_s,
                                               common::Rodzaj::Meski))
        throw OdmowaZapisu(*o);
    db.execute(u"DELETE FROM KONTRAHENCI WHERE ID = ?"_s, {id});
    t.commit();
}

// ---- dictionaries ----------------------------------------------------------------------------

QString TabelaSlownika(const QString &slownik)
{
    // The argument itself never enters the SQL, it just picks one of three fixed table names.
    // Whatever is neither "kasy" nor "operacja" gives TRESC, so a misspelt name ends up in that
    // table instead of failing.
    return slownik == u"kasy"_s ? u"KASY"_s : slownik == u"operacja"_s ? u"OPERACJA"_s : u"TRESC"_s;
}

void ZapiszPozycjeSlownika(Database &db, const QString &slownik, const QString &nazwa, std::optional<qint32> id,
                           const QString *wczytana)
{
    const QString tabela = TabelaSlownika(slownik);
    Transaction t(db);
    if (!id) {
        // Desks are not added here: the call returns with nothing written and no refusal.
        if (tabela == u"KASY"_s)
            return;
        db.insert(tabela, {{u"NAZWA"_s, nazwa}});
    } else {
        // The stored name serves twice: it shows whether the element is still there and unchanged,
        // and for a desk it is the old name to look for in the document suffixes.
        const std::optional<QString> teraz = NazwaPozycjiSlownika(db, slownik, *id);
        if (!teraz)
            throw OdmowaZapisu(u"Tego elementu nie ma już w bazie: został usunięty."_s);
        if (wczytana)
            odmowZmiany(*teraz, *wczytana, u"Ten element"_s,
                        [](const QString &z) { return common::OpisZapisanego(u"Zapisany element"_s, {z}); });
        db.execute(u"UPDATE %1 SET NAZWA = ? WHERE ID = ?"_s.arg(tabela), {nazwa, *id});
        if (tabela == u"KASY"_s && *teraz != nazwa)
            // the desk's documents are known by its new name at once: their numbers carry it
            for (const QString &dokumenty : {u"KPKW"_s, u"RK"_s}) {
                // The new suffixes are gathered first and written in a second loop, so no row is
                // updated while the query over the same table is still being read. Documents whose
                // suffix the rename leaves alone are not touched.
                QList<std::pair<qint32, QString>> nowe;
                for (auto rs = db.query(u"SELECT ID, NUMER_R FROM %1 WHERE NR_KASY = ?"_s.arg(dokumenty), {*id});
                     !rs.eof(); rs.next())
                    if (const QString s = basKasa::SufiksPoZmianieNazwy(rs.getString(1), *teraz, nazwa);
                        s != rs.getString(1))
                        nowe.append({rs.getInt(0), s});
                for (const auto &[idDokumentu, sufiks] : std::as_const(nowe))
                    db.execute(u"UPDATE %1 SET NUMER_R = ? WHERE ID = ?"_s.arg(dokumenty), {sufiks, idDokumentu});
            }
    }
    t.commit();
    // Done after the commit, so that the refresh reads the desk under its committed name.
    if (tabela == u"KASY"_s && id)
        basKasa::OdswiezKase(db, *id);
}

std::pair<int, int> DokumentyZNazwaKasy(Database &db, int kasa, const QString &nazwa)
{
    // Counts by a trial rename, with nothing written: the name gets a control character appended,
    // and a document counts when its suffix would change with it. The first number is for slips,
    // the second for reports. The rule for which suffixes carry the name therefore stays in
    // SufiksPoZmianieNazwy, which the real rename uses too.
    std::pair<int, int> ile;
    for (const QString &dokumenty : {u"KPKW"_s, u"RK"_s})
        for (auto rs = db.query(u"SELECT NUMER_R FROM %1 WHERE NR_KASY = ?"_s.arg(dokumenty), {kasa}); !rs.eof(); rs.next())
            if (basKasa::SufiksPoZmianieNazwy(rs.getString(0), nazwa, nazwa + u'\u0001') != rs.getString(0))
                ++(dokumenty == u"RK"_s ? ile.second : ile.first);
    return ile;
}

std::optional<QString> NazwaPozycjiSlownika(Database &db, const QString &slownik, qint32 id)
{
    auto rs = db.query(u"SELECT NAZWA FROM %1 WHERE ID = ?"_s.arg(TabelaSlownika(slownik)), {id});
    // No row and an empty name are different answers: nullopt says that the element is gone, ""
    // that it is there without a name.
    if (rs.eof())
        return std::nullopt;
    return rs.getString(0);
}

void UsunPozycjeSlownika(Database &db, const QString &slownik, qint32 id, const QString &wczytana)
{
    Transaction t(db);
    // The caller's copy is a reference here, so unlike the deletion of a customer this one cannot
    // leave the comparison out.
    if (const auto o = common::OdmowaUsuniecia(NazwaPozycjiSlownika(db, slownik, id), &wczytana, u"Ten element"_s,
                                               common::Rodzaj::Meski))
        throw OdmowaZapisu(*o);
    db.execute(u"DELETE FROM %1 WHERE ID = ?"_s.arg(TabelaSlownika(slownik)), {id});
    t.commit();
}

// ---- KP and KW slips -------------------------------------------------------------------------

Currency KwotaPozycji(Currency k) { return k.roundHalfUp(2); }

// Each item is rounded before it is added, just as ZapiszKpKw rounds the rows of KPKW_LISTA, so
// the slip's amount equals the sum of its stored rows. Two items of 0.005 make 0.01 + 0.01 = 0.02,
// where rounding the total would give 0.01.
Currency KpKw::Suma() const
{
    Currency s;
    for (const PozycjaKpKw &p : pozycje)
        s += KwotaPozycji(p.wartosc);
    return s;
}

Currency StanKasy(Database &db, int kasa)
{
    // A desk that does not exist and one with no balance entered both read as zero, so this cannot
    // be used to tell whether the desk is there.
    const QVariant stan = db.scalar(u"SELECT STAN FROM KASY WHERE ID = ?"_s, {kasa});
    return stan.isValid() && !stan.isNull() ? stan.value<Currency>() : Currency();
}

Currency StanPoZapisie(Database &db, const KpKw &d, std::optional<qint32> id)
{
    // Forecasts the balance without writing. For a change, the stored slip's effect is taken out
    // before the new one is added: with 100 in the desk, a KW of 30 changed to 50 gives 100 + 30 -
    // 50 = 80.
    Currency s = StanKasy(db, d.kasa);
    if (id) {
        auto rs = db.query(u"SELECT RODZAJ, NR_KASY, WARTOSC FROM KPKW WHERE ID = ?"_s, {*id});
        // A slip stored on another desk never moved this one's balance, so there is nothing to
        // take out.
        if (!rs.eof() && rs.getInt(1) == d.kasa && !rs.isNull(2))
            s -= rs.getCurrency(2) * basKasa::ZnakRodzaju(rs.getString(0));
    }
    return s + d.Suma() * basKasa::ZnakRodzaju(d.rodzaj);
}

std::optional<QString> PytanieONumer(Database &db, const KpKw &d, const KpKw *wczytany)
{
    // Number, desk and kind are as they were read, so the user has not chosen a number now and is
    // not asked. The kind is compared without regard to case because saving turns it into upper
    // case.
    if (wczytany && wczytany->numer == d.numer && wczytany->kasa == d.kasa
        && wczytany->rodzaj.compare(d.rodzaj, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // The question is for a number that jumps ahead and leaves a gap. If the next one is 12, then
    // 12 or less passes silently, 13 warns that 12 stays unused, and 15 warns about 12 to 14.
    // Without a positive next number there is nothing to compare with.
    const qint32 nastepny = basKasa::NastepnyNumer(db, d.rodzaj, d.kasa, d.data.year());
    if (nastepny <= 0 || d.numer <= nastepny)
        return std::nullopt;
    const QString pominiete = d.numer - 1 == nastepny
        ? u"numer %1 nie zostanie wykorzystany"_s.arg(nastepny)
        : u"numery od %1 do %2 nie zostaną wykorzystane"_s.arg(nastepny).arg(d.numer - 1);
    return u"Numer %1 jest większy niż następny numer %2 tej kasy: %3.\r\n%4 dokument z numerem %1?"_s.arg(d.numer)
        .arg(nastepny)
        .arg(pominiete, wczytany ? u"Zapisać"_s : u"Wystawić"_s);
}

std::optional<QString> PytanieODate(const KpKw &d, const KpKw *wczytany, const QDate &dzis)
{
    // Asks just about a future date that is new: today's date passes, and a slip already stored
    // with a later date is not questioned again when the rest of it is changed. `dzis` comes from
    // the caller, so the answer does not depend on the clock.
    if (!d.data.isValid() || d.data <= dzis || (wczytany && wczytany->data == d.data))
        return std::nullopt;
    return u"Data dokumentu %1 jest późniejsza niż dzisiejsza (%2).\r\n%3 dokument z tą datą?"_s.arg(
        common::basForm::DataTekst(d.data), common::basForm::DataTekst(dzis),
        wczytany ? u"Zapisać"_s : u"Wystawić"_s);
}

std::optional<QString> InnyNumerNizPokazany(const KpKw &pokazany, const ZapisanyKpKw &w)
{
    const QString rodzaj = pokazany.rodzaj.toUpper();
    // Tested before the numbers are compared: a move to another year's series is reported even if
    // the number and suffix happen to look the same as those in the window.
    if (w.przenumerowany)
        return u"Data dokumentu jest w innym roku: dokument otrzymał numer %1 %2/%3 z serii tego roku."_s.arg(rodzaj)
            .arg(w.numer)
            .arg(w.sufiks);
    if (w.numer == pokazany.numer && w.sufiks == pokazany.sufiks)
        return std::nullopt;
    // The first arg() fills both places marked %1, so the kind is given once and the remaining
    // values follow in order from %2.
    return u"Dokument otrzymał numer %1 %2/%3 zamiast pokazanego w oknie %1 %4/%5."_s.arg(rodzaj)
        .arg(w.numer)
        .arg(w.sufiks)
        .arg(pokazany.numer)
        .arg(pokazany.sufiks);
}

ZapisanyKpKw ZapiszKpKw(Database &db, const KpKw &d, std::optional<qint32> id, const KpKw *wczytany,
                        bool ponizejZera)
{
    // Zero marks an unknown kind and has to be stopped here. The later balance step asks only
    // whether the sign is negative, so such a slip would otherwise be added to the desk like a KP.
    const int znak = basKasa::ZnakRodzaju(d.rodzaj);
    if (znak == 0)
        throw OdmowaZapisu(u"Nieznany rodzaj dokumentu „%1”."_s.arg(d.rodzaj));
    if (!d.data.isValid())
        throw OdmowaZapisu(u"Brak daty dokumentu."_s);
    if (d.klient.nazwa.trimmed().isEmpty())
        throw OdmowaZapisu(u"To pole nie może być puste"_s);
    if (d.pozycje.isEmpty())
        throw OdmowaZapisu(u"Brak kwot"_s);
    if (const QString za = ZaDlugiePole(d.klient); !za.isEmpty())
        throw OdmowaZapisu(za);
    // Item texts that are too long are refused, whereas `operacja` is cut to 50 characters when
    // the row is written.
    for (const PozycjaKpKw &p : d.pozycje) {
        dlugosc(p.tresc, 50, u"Treść"_s);
        dlugosc(p.konto, 50, u"Konto"_s);
    }
    const QString rodzaj = d.rodzaj.toUpper();
    const Currency suma = d.Suma();
    ZapisanyKpKw w;
    // The desks to refresh after the commit. A change may move a slip between two desks; the set
    // keeps a desk from being refreshed twice when both are the same.
    QSet<int> kasy{d.kasa};
    {
        Transaction t(db);
        // Taken before any balance step, for the test at the end that asks whether this save
        // lowered the desk.
        const Currency stanPrzed = StanKasy(db, d.kasa);
        w.numer = d.numer;
        w.sufiks = d.sufiks;
        qint32 licznikPrzed = 0; // the counter's number of a new slip
        if (!id) {
            // The period is checked before a number is taken, so a refused date does not get as
            // far as the counter.
            basKasa::SprawdzOkres(db, d.kasa, d.data, false);
            // numbered from its own date and desk, whatever the window prepared before
            w.sufiks = basKasa::Sufiks(db, d.kasa, d.data.year());
            w.numer = basKasa::ZajmijNumer(db, rodzaj, d.kasa, d.data.year(), d.numer, &licznikPrzed);
        } else {
            // The old kind, desk, amount and date are needed to undo the stored slip's effect and
            // to decide whether the slip changes its number series.
            auto rs = db.query(u"SELECT RODZAJ, NR_KASY, WARTOSC, DATA_DOKUMENTU FROM KPKW WHERE ID = ?"_s, {*id});
            if (rs.eof())
                throw OdmowaZapisu(u"Dokumentu nie ma już w bazie."_s);
            const QString staryRodzaj = rs.getString(0);
            const int staraKasa = rs.getInt(1);
            const Currency staraWartosc = rs.isNull(2) ? Currency() : rs.getCurrency(2);
            const QDate staraData = rs.isNull(3) ? QDate() : rs.getDate(3);
            // Lets go of the record set before the slip is read again and written; the values
            // needed from it are already copied.
            rs = {};
            // WczytajKpKw brings the items too, so a change made elsewhere to any part of the slip
            // it loads takes part in the comparison, not just a change of the header.
            if (wczytany)
                if (const std::optional<KpKw> teraz = WczytajKpKw(db, *id))
                    odmowZmiany(*teraz, *wczytany, u"Ten dokument"_s, [](const KpKw &z) {
                        return u"Zapisany dokument: %1 %2/%3 z dnia %4, %5, na kwotę %6."_s.arg(z.rodzaj)
                            .arg(z.numer)
                            .arg(z.sufiks, common::basForm::DataTekst(z.data), z.klient.nazwa,
                                 common::basForm::KwotaTekst(QVariant::fromValue(z.Suma())));
                    });
            // Both places are checked: the stored date on the old desk and the new date on the new
            // desk. A slip can thus neither be taken out of a refused period nor moved into one.
            basKasa::SprawdzOkres(db, staraKasa, staraData, true);
            basKasa::SprawdzOkres(db, d.kasa, d.data, false);
            // Undoes the old slip: a KW is given back to its desk and a KP taken away. The new
            // amount is booked further down, so a KP changed from 100 to 120 goes through -100 and
            // +120 and leaves the desk 20 higher.
            basKasa::ZwiekszStanKasy(db, staraKasa, basKasa::ZnakRodzaju(staryRodzaj) < 0 ? staraWartosc : -staraWartosc);
            kasy.insert(staraKasa);
            // Zero is passed in place of the slip's number, which belonged to the old year's
            // series. A stored slip with no date does not count as a change of year.
            if (staraData.isValid() && staraData.year() != d.data.year()) {
                // dated into another year: numbered in that year's series
                w.sufiks = basKasa::Sufiks(db, d.kasa, d.data.year());
                w.numer = basKasa::ZajmijNumer(db, rodzaj, d.kasa, d.data.year(), 0, &licznikPrzed);
                w.przenumerowany = true;
            } else if (staraKasa != d.kasa || staryRodzaj.compare(rodzaj, Qt::CaseInsensitive) != 0) {
                // Another desk or kind means another series as well, but here the number in the
                // slip is put forward to the counter and may be refused below if it is taken.
                w.sufiks = basKasa::Sufiks(db, d.kasa, d.data.year());
                w.numer = basKasa::ZajmijNumer(db, rodzaj, d.kasa, d.data.year(), d.numer, &licznikPrzed);
            } else {
                // The slip stays in its series with the number given; raising the counter keeps
                // later slips from being offered a number this one has already used.
                basKasa::PodniesLicznik(db, rodzaj, d.kasa, d.data.year(), d.numer);
            }
        }
        // A number may already stand on another slip of the kind and desk: the counter's own
        // number then moves on to the next free one; a number the user typed is refused.
        const auto zajety = [&](qint32 numer) {
            return numerZajety(db, rodzaj, d.kasa, numer, w.sufiks, id.value_or(0));
        };
        if (zajety(w.numer)) {
            // A change within the year is refused whenever its number is taken; a new or
            // renumbered slip is refused when its number is not the one the counter offered. What
            // remains is the counter's own number, which may move: if it gives 7 while 7 and 8 are
            // taken, the slip gets 9 and the counter is raised to match.
            if ((id && !w.przenumerowany) || w.numer != licznikPrzed)
                throw OdmowaZapisu(
                    u"Dokument %1 %2/%3 już istnieje. Wpisz inny numer."_s.arg(rodzaj).arg(w.numer).arg(w.sufiks));
            while (zajety(w.numer))
                ++w.numer;
            basKasa::PodniesLicznik(db, rodzaj, d.kasa, d.data.year(), w.numer);
        }
        // The customer is looked up by the first name line alone, and a card is added when none
        // matches. Doing it inside the transaction ties a new card to the slip: both are committed
        // or neither. The slip's own customer columns are filled from `d`, not from the card that
        // was found.
        const qint32 klient = IdKontrahenta(db, d.klient, false, &w.nowyKontrahent);
        const platform::db::FieldValues pola{{u"RODZAJ"_s, rodzaj},
                                             {u"NUMER"_s, w.numer},
                                             {u"NUMER_R"_s, w.sufiks},
                                             {u"KLIENT_ID"_s, klient},
                                             {u"KLIENT_NAZWA"_s, d.klient.nazwa},
                                             {u"KLIENT_NAZWA1"_s, d.klient.nazwa1},
                                             {u"KLIENT_ULICA"_s, d.klient.ulica},
                                             {u"KLIENT_KOD"_s, d.klient.kod},
                                             {u"KLIENT_MIASTO"_s, d.klient.miasto},
                                             {u"KLIENT_NIP"_s, d.klient.nip},
                                             {u"OPERACJA"_s, d.operacja.left(50)},
                                             {u"NR_KASY"_s, d.kasa},
                                             {u"WARTOSC"_s, naKolumne(suma)},
                                             {u"DATA_DOKUMENTU"_s, d.data}};
        if (id) {
            zmienWiersz(db, u"KPKW"_s, pola, *id);
            // Items are replaced as a whole instead of being matched one by one. Their IDs
            // therefore change with each save, and nothing may hold on to them.
            db.execute(u"DELETE FROM KPKW_LISTA WHERE KPKW_ID = ?"_s, {*id});
            w.id = *id;
        } else {
            w.id = qint32(db.insert(u"KPKW"_s, pola));
        }
        // Inserted in the slip's order, which WczytajKpKw gets back by sorting on ID.
        for (const PozycjaKpKw &p : d.pozycje)
            db.insert(u"KPKW_LISTA"_s, {{u"KPKW_ID"_s, w.id},
                                        {u"TRESC"_s, p.tresc},
                                        {u"WARTOSC"_s, naKolumne(KwotaPozycji(p.wartosc))},
                                        {u"KONTO"_s, p.konto}});
        // Books the new slip, after the old one has been undone in the case of a change; a KW goes
        // in with a minus sign.
        basKasa::ZwiekszStanKasy(db, d.kasa, znak < 0 ? -suma : suma);
        // a save that takes its desk below zero (a KW, or a KP lowered by a change) needs the clerk's word
        if (!ponizejZera) {
            // Read after both balance steps. A balance below zero is refused only if this save
            // made it worse: from 50, a KW of 80 would leave -30 and is refused, while from -20 a
            // KP of 10 leaves -10 and passes. The throw comes after the rows are written, so the
            // message holds because the transaction is not committed.
            const Currency stan = StanKasy(db, d.kasa);
            if (stan < Currency() && stan < stanPrzed)
                throw OdmowaZapisu(u"W kasie nie ma tyle gotówki: po %1 %2 na %3 stan kasy wyniósłby %4 "
                                   "(w międzyczasie zmienił się na innym stanowisku). Nic nie zapisano."_s.arg(
                                       znak < 0 ? u"wystawieniu"_s : u"zapisaniu"_s, rodzaj,
                                       common::basForm::KwotaWZdaniu(suma), common::basForm::KwotaWZdaniu(stan)));
        }
        t.commit();
    }
    // Outside the block on purpose: the transaction has ended, and the desks are refreshed from
    // committed data.
    for (int k : std::as_const(kasy))
        basKasa::OdswiezKase(db, k);
    return w;
}

std::optional<KpKw> WczytajKpKw(Database &db, qint32 id)
{
    // The customer's name, address and NIP come from the slip's own columns, so a slip reads as it
    // was issued even after the card is changed or deleted.
    auto rs = db.query(u"SELECT RODZAJ, NUMER, NUMER_R, DATA_DOKUMENTU, NR_KASY, KLIENT_ID, KLIENT_NAZWA, "
                       u"KLIENT_NAZWA1, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO, KLIENT_NIP, OPERACJA "
                       u"FROM KPKW WHERE ID = ?"_s,
                       {id});
    if (rs.eof())
        return std::nullopt;
    KpKw d;
    d.rodzaj = rs.getString(0);
    d.numer = rs.getInt(1);
    d.sufiks = rs.getString(2);
    d.data = rs.getDate(3);
    d.kasa = qint16(rs.getInt(4));
    d.klient = {rs.getInt(5),     rs.getString(6),  rs.getString(7), rs.getString(8),
                rs.getString(9), rs.getString(10), rs.getString(11)};
    d.operacja = rs.getString(12);
    // The order by ID is the order in which the items were saved. It matters beyond display,
    // because ZapiszKpKw compares the loaded slip with the caller's copy.
    rs = db.query(u"SELECT TRESC, WARTOSC, KONTO FROM KPKW_LISTA WHERE KPKW_ID = ? ORDER BY ID"_s, {id});
    for (; !rs.eof(); rs.next())
        d.pozycje.append({rs.getString(0), rs.isNull(1) ? Currency() : rs.getCurrency(1), rs.getString(2)});
    return d;
}

// ---- cash reports ----------------------------------------------------------------------------

ObrotyRaportu PoliczRaport(Database &db, int kasa, const QDate &od, const QDate &do_)
{
    // Collects the slips of the period together with their totals and counts. The upper bound is
    // the day after `do_`, exclusive, so a slip on the last day counts even if its stored date has
    // a time: a period of 1 to 31 January takes everything before 1 February.
    ObrotyRaportu o;
    auto rs = db.query(u"SELECT k.ID, k.DATA_DOKUMENTU, k.RODZAJ, k.NUMER, k.NUMER_R, k.WARTOSC, "_s +
                           basDatabase::TrescSlipuSql(u"k"_s) +
                           u" AS \"TRESC [TEXT]\" FROM KPKW k "
                           u"WHERE k.NR_KASY = ? AND k.DATA_DOKUMENTU >= ? AND k.DATA_DOKUMENTU < ? "
                           u"ORDER BY k.DATA_DOKUMENTU, k.ID"_s,
                       {kasa, od, do_.addDays(1)});
    for (; !rs.eof(); rs.next()) {
        WierszRaportu w{rs.getInt(0),    rs.getDate(1), rs.getString(2), rs.getInt(3), rs.getString(4),
                        rs.isNull(5) ? Currency() : rs.getCurrency(5), rs.getString(6)};
        // A kind with sign zero is still listed as a row but adds to neither total nor count.
        const int znak = basKasa::ZnakRodzaju(w.rodzaj);
        if (znak > 0) {
            o.przychod += w.wartosc;
            ++o.ileKP;
        } else if (znak < 0) {
            o.rozchod += w.wartosc;
            ++o.ileKW;
        }
        o.wiersze.append(w);
    }
    return o;
}

namespace {

// The sums of a desk's period alone, for the chain of later reports.
std::pair<Currency, Currency> sumy(Database &db, int kasa, const QDate &od, const QDate &do_)
{
    // `od` is bound twice because each ? takes a value of its own; where it is NULL the lower
    // bound drops out and the sum runs from the first slip. The upper bound includes the whole of
    // `do_`, as in PoliczRaport, so both count the same slips for the same period.
    auto rs = db.query(u"SELECT RODZAJ, SUM(WARTOSC) FROM KPKW WHERE NR_KASY = ? AND (? IS NULL OR DATA_DOKUMENTU >= ?) "
                       u"AND DATA_DOKUMENTU < ? GROUP BY RODZAJ"_s,
                       {kasa, od, od, do_.addDays(1)});
    Currency kp, kw;
    for (; !rs.eof(); rs.next()) {
        const Currency s = rs.isNull(1) ? Currency() : rs.getCurrency(1);
        (basKasa::ZnakRodzaju(rs.getString(0)) > 0 ? kp : kw) += s;
    }
    return {kp, kw};
}

} // namespace

Currency StanPoczatkowy(Database &db, int kasa, const QDate &od, std::optional<qint32> bez)
{
    // Without a start date there is no day before it to look for, and the balance is taken as
    // zero.
    if (!od.isValid())
        return {};
    // Looks for the report that ends exactly on the day before `od`: its closing balance is the
    // new opening one. `bez` leaves out the report being saved, so it cannot be taken for its own
    // predecessor.
    auto rs = db.query(u"SELECT STAN_KASY_O FROM RK WHERE NR_KASY = ? AND ID <> ? AND DO_DNIA >= ? AND DO_DNIA < ? "
                       u"ORDER BY ID DESC LIMIT 1"_s,
                       {kasa, bez.value_or(0), od.addDays(-1), od});
    if (!rs.eof())
        return rs.isNull(0) ? Currency() : rs.getCurrency(0);
    rs = {};
    // the desk's first report opens at what its slips before it hold
    if (db.scalar(u"SELECT COUNT(*) FROM RK WHERE NR_KASY = ? AND ID <> ? AND OD_DNIA < ?"_s, {kasa, bez.value_or(0), od})
            .toInt()
        > 0)
        return {};
    // Reached only when no other report of the desk begins before `od`. With slips of KP 500 and
    // KW 120 before that day, the first report opens at 380.
    const auto [kp, kw] = sumy(db, kasa, QDate(), od.addDays(-1));
    return kp - kw;
}

namespace {

// A report's period against the desk's other reports: it begins the day after the last report
// begun by then ends, and ends before the next one begins.
void sprawdzOkresRaportu(Database &db, int kasa, const QDate &od, const QDate &do_, qint32 bez)
{
    // The bound of the day after `od` takes in a report that begins on `od` itself. If the last
    // one ended on 15 January, this one has to start on the 16th, so neither a gap nor an overlap
    // can arise in front of it. A desk's first report finds no row and may start on any day.
    auto rs = db.query(u"SELECT DO_DNIA FROM RK WHERE NR_KASY = ? AND ID <> ? AND OD_DNIA < ? "
                       u"ORDER BY DO_DNIA DESC LIMIT 1"_s,
                       {kasa, bez, od.addDays(1)});
    if (!rs.eof()) {
        const QDate poczatek = rs.getDate(0).addDays(1);
        if (poczatek != od)
            throw OdmowaZapisu(u"Raport kasowy musi zaczynać się od dnia %1, dnia po końcu poprzedniego raportu."_s
                                   .arg(common::basForm::DataTekst(poczatek)));
    }
    // The other side: a following report that begins on 1 February lets this one end on 31 January
    // at the latest. Ending earlier is accepted here.
    rs = db.query(u"SELECT OD_DNIA FROM RK WHERE NR_KASY = ? AND ID <> ? AND OD_DNIA >= ? ORDER BY OD_DNIA LIMIT 1"_s,
                  {kasa, bez, od.addDays(1)});
    if (!rs.eof() && rs.getDate(0) <= do_)
        throw OdmowaZapisu(u"Raport kasowy może sięgać najdalej do dnia %1: następny raport zaczyna się dnia %2."_s
                               .arg(common::basForm::DataTekst(rs.getDate(0).addDays(-1)),
                                    common::basForm::DataTekst(rs.getDate(0))));
}

} // namespace

DomyslneRaportu UstawDomyslne(Database &db, int kasa, const QDate &dzis)
{
    DomyslneRaportu d;
    auto rs = db.query(u"SELECT NUMER, DO_DNIA, STAN_KASY_O FROM RK WHERE NR_KASY = ? "
                       u"ORDER BY DO_DNIA DESC, ID DESC LIMIT 1"_s,
                       {kasa});
    // Proposes an end that stays within the year of the start, because ZapiszRaport numbers a
    // report by the year in which it ends. A start on 20 December seen on 10 January gives 31
    // December; within the current year it is today.
    const auto doDnia = [&] {
        d.do_ = d.od.year() < dzis.year() ? QDate(d.od.year(), 12, 31) : dzis;
        return d;
    };
    // With an earlier report, the new one continues it: it starts the next day and opens at the
    // stored closing balance, where NULL reads as zero.
    if (!rs.eof()) {
        d.ostatniNumer = rs.getInt(0);
        d.od = rs.getDate(1).addDays(1);
        d.stanPoprzedni = rs.isNull(2) ? Currency() : rs.getCurrency(2);
        return doDnia();
    }
    const QVariant pierwszy = db.scalar(u"SELECT MIN(DATA_DOKUMENTU) FROM KPKW"_s);
    // The first ten characters are the yyyy-MM-dd part, so a time stored after the date does not
    // spoil the parsing. No slips, or a date that cannot be read, makes the start today.
    d.od = pierwszy.isNull() ? dzis : QDate::fromString(pierwszy.toString().left(10), Qt::ISODate);
    if (!d.od.isValid())
        d.od = dzis;
    d.stanPoprzedni = StanPoczatkowy(db, kasa, d.od);
    return doDnia();
}

bool RaportKasowy::TenSamNaglowek(const RaportKasowy &r) const
{
    // The opening balance is left out on purpose: saving an earlier report rewrites the balances
    // of later ones, and that must not look like a change of this report made at another desk.
    return std::tie(numer, sufiks, od, do_, kasa) == std::tie(r.numer, r.sufiks, r.od, r.do_, r.kasa);
}

ZapisanyRaport ZapiszRaport(Database &db, const RaportKasowy &rk, std::optional<qint32> id,
                            const RaportKasowy *wczytany)
{
    if (!rk.od.isValid() || !rk.do_.isValid())
        throw OdmowaZapisu(u"Okres raportu wymaga obu dat."_s);
    if (rk.do_ < rk.od)
        throw OdmowaZapisu(u"Data w polu [Do dnia] nie może być wcześniejsza niż data w polu [Od dnia]."_s);
    ZapisanyRaport w;
    {
        Transaction t(db);
        // Totals are counted anew from the slips inside the transaction, so what is stored does
        // not depend on figures the caller saw earlier. A period without slips makes no report.
        const ObrotyRaportu o = PoliczRaport(db, rk.kasa, rk.od, rk.do_);
        if (o.wiersze.isEmpty())
            throw OdmowaZapisu(u"Nie ma co zapisywać"_s);
        w.numer = rk.numer;
        w.sufiks = rk.sufiks;
        if (!id) {
            // A new report never gets a number below the next one of its series: with 8 next, an
            // entered 5 becomes 8 and an entered 10 stays 10. A report being changed keeps the
            // number and suffix it was given.
            w.numer = std::max(rk.numer, basKasa::NastepnyNumer(db, u"RK"_s, rk.kasa, rk.do_.year()));
            w.sufiks = basKasa::Sufiks(db, rk.kasa, rk.do_.year());
        }
        else if (const std::optional<RaportKasowy> teraz = WczytajRaport(db, *id); !teraz)
            throw OdmowaZapisu(u"Raportu nie ma już w bazie."_s);
        else if (wczytany && !teraz->TenSamNaglowek(*wczytany))
            throw OdmowaZapisu(common::TekstZmianyNaInnymStanowisku(
                u"Ten raport kasowy"_s, common::Rodzaj::Meski,
                u"Zapisany raport: RK %1/%2 za okres od %3 do %4."_s.arg(teraz->numer)
                    .arg(teraz->sufiks, common::basForm::DataTekst(teraz->od),
                         common::basForm::DataTekst(teraz->do_))));
        // Has to come before the balances are worked out, since the opening balance relies on the
        // previous report ending the day before this one begins.
        sprawdzOkresRaportu(db, rk.kasa, rk.od, rk.do_, id.value_or(0));
        // The three parts are rounded before the closing balance is formed, so the stored figures
        // add up exactly: 100 + 50 - 30 = 120.
        const Currency stanP = StanPoczatkowy(db, rk.kasa, rk.od, id).roundHalfUp(2);
        const Currency przychod = o.przychod.roundHalfUp(2);
        const Currency rozchod = o.rozchod.roundHalfUp(2);
        const Currency stanO = stanP + przychod - rozchod;
        const platform::db::FieldValues pola{{u"NUMER"_s, w.numer},
                                             {u"NUMER_R"_s, w.sufiks},
                                             {u"OD_DNIA"_s, rk.od},
                                             {u"DO_DNIA"_s, rk.do_},
                                             {u"NR_KASY"_s, rk.kasa},
                                             {u"STAN_KASY_P"_s, naKolumne(stanP)},
                                             {u"STAN_KASY_O"_s, naKolumne(stanO)},
                                             {u"ILOSC_KP"_s, o.ileKP},
                                             {u"ILOSC_KW"_s, o.ileKW},
                                             {u"OBROTY_P"_s, naKolumne(przychod)},
                                             {u"OBROTY_R"_s, naKolumne(rozchod)}};
        if (id) {
            zmienWiersz(db, u"RK"_s, pola, *id);
            w.id = *id;
        } else {
            w.id = qint32(db.insert(u"RK"_s, pola));
        }
        // Done after a change too, so that a higher number entered by hand moves the counter
        // along.
        basKasa::PodniesLicznik(db, u"RK"_s, rk.kasa, rk.do_.year(), w.numer);
        // the desk's reports ending after this one, in the order of their periods
        Currency stan = stanO;
        auto rs = db.query(u"SELECT ID, OD_DNIA, DO_DNIA FROM RK WHERE NR_KASY = ? AND ID <> ? AND DO_DNIA > ? "
                           u"ORDER BY DO_DNIA, OD_DNIA, ID"_s,
                           {rk.kasa, w.id, rk.do_});
        // The later reports are copied out before the first UPDATE, because that UPDATE changes
        // the table the query reads.
        QList<std::tuple<qint32, QDate, QDate>> pozniejsze;
        for (; !rs.eof(); rs.next())
            pozniejsze.append({rs.getInt(0), rs.getDate(1), rs.getDate(2)});
        rs = {};
        for (const auto &[idp, odp, dop] : pozniejsze) {
            // Carries the new closing balance forward: if this report closes at 120 and the next
            // has KP 40 and KW 10, that one is rewritten to open at 120 and close at 150, and 150
            // goes on to the one after it. The turnovers and counts stored in later reports stay
            // as they were.
            const auto [kp, kw] = sumy(db, rk.kasa, odp, dop);
            const Currency nowy = stan + kp.roundHalfUp(2) - kw.roundHalfUp(2);
            db.execute(u"UPDATE RK SET STAN_KASY_P = ?, STAN_KASY_O = ? WHERE ID = ?"_s,
                       {naKolumne(stan), naKolumne(nowy), idp});
            stan = nowy;
            ++w.poprawione;
        }
        // Handed back because the opening balance is worked out here and may differ from the one
        // in `rk`.
        w.stanPoprzedni = stanP;
        t.commit();
    }
    return w;
}

std::optional<RaportKasowy> WczytajRaport(Database &db, qint32 id)
{
    auto rs = db.query(u"SELECT NUMER, NUMER_R, OD_DNIA, DO_DNIA, NR_KASY, STAN_KASY_P FROM RK WHERE ID = ?"_s, {id});
    if (rs.eof())
        return std::nullopt;
    return RaportKasowy{rs.getInt(0), rs.getString(1), rs.getDate(2), rs.getDate(3), qint16(rs.getInt(4)),
                        rs.isNull(5) ? Currency() : rs.getCurrency(5)};
}

// ---- balance close ------------------------------------------------------------------------

ZakresBilansu ZakresZamkniecia(Database &db, int kasa, const QDate &dzien)
{
    // Describes what a close up to `dzien` would remove, for the user to see and for WykonajBilans
    // to compare with later. Its conditions have to stay the same as those of the DELETE
    // statements there. The fixed order of the reports keeps equal sets equal as lists.
    ZakresBilansu z;
    const QDate dalej = dzien.addDays(1);
    for (auto rs = db.query(u"SELECT RODZAJ, COUNT(*) FROM KPKW WHERE DATA_DOKUMENTU < ? AND NR_KASY = ? "
                            u"GROUP BY RODZAJ"_s,
                            {dalej, kasa});
         !rs.eof(); rs.next())
        (basKasa::ZnakRodzaju(rs.getString(0)) > 0 ? z.ileKP : z.ileKW) += rs.getInt(1);
    for (auto rs = db.query(u"SELECT NUMER, NUMER_R FROM RK WHERE OD_DNIA < ? AND NR_KASY = ? ORDER BY OD_DNIA, ID"_s,
                            {dalej, kasa});
         !rs.eof(); rs.next())
        z.raporty << u"RK %1/%2"_s.arg(rs.getInt(0)).arg(rs.getString(1));
    return z;
}

void OdmowaBilansu(Database &db, int kasa, const QDate &dzien)
{
    const std::optional<QDate> ostatni = basKasa::DataBilansu(db, kasa);
    // A close on the same day as the last one gets past this test; whether there is anything to
    // close is decided next.
    if (ostatni && dzien < *ostatni)
        throw OdmowaZapisu(u"Kasę zamknięto już bilansem z dnia %1: nowy bilans musi sięgać co najmniej do tego dnia."_s
                               .arg(common::basForm::DataTekst(*ostatni)));
    // the last close's own slip alone is nothing to close again
    const QDate dalej = dzien.addDays(1);
    // Counts just the slips dated after the last close, which leaves out the opening slip it wrote
    // on its own day. With no earlier close the NULL removes that bound. Reports alone are also
    // enough to go on.
    const bool slipy = db.scalar(u"SELECT COUNT(*) FROM KPKW WHERE NR_KASY = ? AND DATA_DOKUMENTU < ? AND "
                                 u"(? IS NULL OR DATA_DOKUMENTU > ?)"_s,
                                 {kasa, dalej, ostatni ? QVariant(*ostatni) : QVariant(),
                                  ostatni ? QVariant(*ostatni) : QVariant()})
                           .toInt()
        > 0;
    const bool raporty = db.scalar(u"SELECT COUNT(*) FROM RK WHERE NR_KASY = ? AND OD_DNIA < ?"_s, {kasa, dalej}).toInt() > 0;
    if (!slipy && !raporty)
        throw OdmowaZapisu(
            (ostatni ? u"Od bilansu z dnia %1 do dnia %2 kasa nie ma dokumentów KP ani KW: nie ma czego zamykać."_s.arg(
                           common::basForm::DataTekst(*ostatni), common::basForm::DataTekst(dzien))
                     : u"Do dnia %1 kasa nie ma dokumentów KP ani KW: nie ma czego zamykać."_s.arg(
                           common::basForm::DataTekst(dzien))));
    // a printed report is not cut in two: the close reaches the day before it or its last day
    auto rs = db.query(u"SELECT NUMER, NUMER_R, OD_DNIA, DO_DNIA FROM RK WHERE NR_KASY = ? AND OD_DNIA <= ? AND "
                       u"DO_DNIA > ? ORDER BY OD_DNIA, ID LIMIT 1"_s,
                       {kasa, dzien, dzien});
    // No report begins by `dzien` and ends after it, so the close cuts none in two.
    if (rs.eof())
        return;
    const auto data = [&](int i) { return common::basForm::DataTekst(rs.getDate(i)); };
    // Offers the two nearest days that avoid the cut: for a report of 1 to 15 May and a close on
    // the 10th, these are 30 April and 15 May.
    throw OdmowaZapisu(u"Dzień %1 należy do okresu raportu kasowego RK %2/%3 (%4 - %5). Bilans nie usuwa części "
                       u"wydrukowanego raportu: wykonaj go do dnia %6 albo do dnia %5."_s
                           .arg(common::basForm::DataTekst(dzien))
                           .arg(rs.getInt(0))
                           .arg(rs.getString(1), data(2), data(3),
                                common::basForm::DataTekst(rs.getDate(2).addDays(-1))));
}

QDate DzienBilansu(Database &db, int kasa, const QDate &dzis)
{
    const std::optional<QDate> ostatni = basKasa::DataBilansu(db, kasa);
    // Proposes the day of the latest slip since the last close, so the close's own opening slip
    // does not count; without such a slip it proposes today.
    const QVariant d = db.scalar(u"SELECT MAX(DATA_DOKUMENTU) FROM KPKW WHERE NR_KASY = ? AND (? IS NULL OR "
                                 u"DATA_DOKUMENTU > ?)"_s,
                                 {kasa, ostatni ? QVariant(*ostatni) : QVariant(), ostatni ? QVariant(*ostatni) : QVariant()});
    const QDate dzien = d.isNull() ? QDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
    return dzien.isValid() ? dzien : dzis;
}

WynikBilansu WykonajBilans(Database &db, int kasa, const QDate &dzien, const ZakresBilansu *widziany)
{
    if (!dzien.isValid())
        throw OdmowaZapisu(u"Brak daty bilansu."_s);
    WynikBilansu w;
    {
        Transaction t(db);
        // Asked explicitly because the later sums give zero for a desk that does not exist, just
        // as for an empty one.
        if (db.scalar(u"SELECT COUNT(*) FROM KASY WHERE ID = ?"_s, {kasa}).toInt() == 0)
            throw OdmowaZapisu(u"Nie ma kasy numer %1."_s.arg(kasa));
        // Compared inside the transaction, right before the deletion: if slips or reports were
        // added or removed since the user looked, the counts or the list differ and the close
        // stops. A null `widziany` skips the comparison.
        if (widziany && ZakresZamkniecia(db, kasa, dzien) != *widziany)
            throw OdmowaZapisu(u"Dokumenty kasy zmieniły się w międzyczasie na innym stanowisku. Bilans nie został "
                               u"wykonany: wykonaj go ponownie."_s);
        OdmowaBilansu(db, kasa, dzien);
        const QDate dalej = dzien.addDays(1);
        // the series count the numbers of what the close deletes: none is given again
        for (const Seria &s : SerieDokumentow(db, kasa, dalej))
            basKasa::PodniesLicznik(db, s.rodzaj, kasa, s.rok, s.nastepny - 1);
        // The sums must be taken before the slips are deleted, since the opening slip is made from
        // them.
        const auto [kp, kw] = sumy(db, kasa, QDate(), dzien);
        w.kp = kp;
        w.kw = kw;
        // Items go first, because the subquery finds them through the slips that the next
        // statement deletes.
        db.execute(u"DELETE FROM KPKW_LISTA WHERE KPKW_ID IN (SELECT ID FROM KPKW WHERE DATA_DOKUMENTU < ? AND "
                   u"NR_KASY = ?)"_s,
                   {dalej, kasa});
        db.execute(u"DELETE FROM KPKW WHERE DATA_DOKUMENTU < ? AND NR_KASY = ?"_s, {dalej, kasa});
        // The start date is enough to choose the reports: OdmowaBilansu has already refused a day
        // on which a report begun by then would run on past it.
        db.execute(u"DELETE FROM RK WHERE OD_DNIA < ? AND NR_KASY = ?"_s, {dalej, kasa});
        db.execute(u"UPDATE KASY SET DATA_BILANSU = ? WHERE ID = ?"_s, {dzien, kasa});

        // The opening slip carries the net of the deleted ones: KP 500 and KW 320 give a KP of
        // 180, KP 100 and KW 130 a KW of 30, and equal sums a KP of 0. As the net stays the same,
        // the desk's balance is not moved here.
        w.rodzaj = kp < kw ? u"KW"_s : u"KP"_s;
        const Currency wartosc = (kp < kw ? kw - kp : kp - kw).roundHalfUp(2);
        // the opening slip is nobody's payment: no customer card is made for it
        // and its number is the next of its kind's counter, never one a deleted slip printed
        const QString sufiks = basKasa::Sufiks(db, kasa, dzien.year());
        // Zero again asks for no particular number. Slips dated after the close stay in the table
        // and may hold the number offered, hence the search for a free one and the raised counter.
        qint32 numer = basKasa::ZajmijNumer(db, w.rodzaj, kasa, dzien.year(), 0);
        while (numerZajety(db, w.rodzaj, kasa, numer, sufiks, 0))
            ++numer;
        basKasa::PodniesLicznik(db, w.rodzaj, kasa, dzien.year(), numer);
        w.numer = numer;
        w.sufiks = sufiks;
        w.wartosc = wartosc;
        w.idDokumentu = qint32(db.insert(u"KPKW"_s, {{u"RODZAJ"_s, w.rodzaj},
                                                      {u"NUMER"_s, numer},
                                                      {u"NUMER_R"_s, sufiks},
                                                      {u"KLIENT_ID"_s, 0},
                                                      {u"KLIENT_NAZWA"_s, u"Bilans kasy"_s},
                                                      {u"KLIENT_NAZWA1"_s, QString()},
                                                      {u"KLIENT_ULICA"_s, QString()},
                                                      {u"KLIENT_KOD"_s, QString()},
                                                      {u"KLIENT_MIASTO"_s, QString()},
                                                      {u"KLIENT_NIP"_s, QString()},
                                                      {u"OPERACJA"_s, u"bilans kasy"_s},
                                                      {u"NR_KASY"_s, kasa},
                                                      {u"WARTOSC"_s, naKolumne(wartosc)},
                                                      {u"DATA_DOKUMENTU"_s, dzien}}));
        // One item with the slip's whole amount, so that Suma() of the loaded slip agrees with its
        // WARTOSC.
        db.insert(u"KPKW_LISTA"_s, {{u"KPKW_ID"_s, w.idDokumentu},
                                    {u"TRESC"_s, u"bilans kasy"_s},
                                    {u"WARTOSC"_s, naKolumne(wartosc)},
                                    {u"KONTO"_s, QString()}});
        t.commit();
    }
    basKasa::OdswiezKase(db, kasa);
    return w;
}

// ---- the browser ---------------------------------------------------------------------------

namespace {

// The browser's query of reports or slips, up to its WHERE.
QString zapytaniePrzegladania(bool raporty)
{
    // The two queries have different columns, and wierszPrzegladania reads them by position, so a
    // change here needs the matching change there. The text ends in WHERE: the caller must add at
    // least one condition.
    return raporty ? u"SELECT ID, NUMER, NUMER_R, OD_DNIA, DO_DNIA, OBROTY_P, OBROTY_R FROM RK WHERE "_s
                   : u"SELECT ID, RODZAJ, NUMER, NUMER_R, DATA_DOKUMENTU, WARTOSC, KLIENT_NAZWA FROM KPKW WHERE "_s;
}

// The browser's row of the query's row.
WierszPrzegladania wierszPrzegladania(const platform::db::RecordSet &rs, bool raporty)
{
    // An amount that is NULL is shown as zero.
    const auto zl = [&](int i) {
        return common::basForm::KwotaTekst(QVariant::fromValue(rs.isNull(i) ? Currency() : rs.getCurrency(i)));
    };
    if (raporty)
        return {rs.getInt(0), u"RK"_s,
                u"RK %1/%2 za %3 %4 - obroty P:%5 R:%6"_s.arg(rs.getInt(1))
                    .arg(rs.getString(2), common::basForm::DataTekst(rs.getDate(3)),
                         common::basForm::DataTekst(rs.getDate(4)), zl(5), zl(6))};
    return {rs.getInt(0), rs.getString(1),
            u"%1  %2/%3 z %4 - %5 dla: %6"_s.arg(rs.getString(1))
                .arg(rs.getInt(2))
                .arg(rs.getString(3), common::basForm::DataTekst(rs.getDate(4)), zl(5), rs.getString(6))};
}

} // namespace

std::optional<QString> TekstPrzegladania(Database &db, bool raport, qint32 id)
{
    // Uses the query and the row text of the list, so a single entry reads the same as in the
    // results of Szukaj.
    auto rs = db.query(zapytaniePrzegladania(raport) + u"ID = ?"_s, {id});
    if (rs.eof())
        return std::nullopt;
    return wierszPrzegladania(rs, raport).tekst;
}

QList<WierszPrzegladania> Szukaj(Database &db, const KryteriaPrzegladania &k)
{
    // Kind 2 searches reports, 0 the KP slips and other values the KW slips.
    const bool raporty = k.rodzaj == 2;
    // Reports are placed by their first day: one that begins inside the period is found even if it
    // ends after it.
    const QString data = raporty ? u"OD_DNIA"_s : u"DATA_DOKUMENTU"_s;
    QString sql = zapytaniePrzegladania(raporty);
    QVariantList p;
    switch (k.okres) {
    case 0:
        sql += u"YEAR(%1) = ?"_s.arg(data);
        p << k.rok;
        break;
    case 1:
        sql += u"MONTH(%1) = ?"_s.arg(data);
        p << k.miesiac;
        break;
    default:
        // The column name is filled in twice by the one arg(). The day after `do_` is the
        // exclusive end, so the last day counts in full.
        sql += u"%1 >= ? AND %1 < ?"_s.arg(data);
        p << k.od << k.do_.addDays(1);
        break;
    }
    sql += u" AND NR_KASY = ?"_s;
    // The values are appended in the same order as their ? in the text; a new condition has to
    // extend both together.
    p << k.kasa;
    if (!raporty) {
        sql += u" AND RODZAJ = ?"_s;
        p << (k.rodzaj == 0 ? u"KP"_s : u"KW"_s);
        // A customer narrows the search for slips only, as the query of reports has no such
        // column.
        if (k.klient) {
            sql += u" AND KLIENT_ID = ?"_s;
            p << *k.klient;
        }
    }
    // ID settles the order of documents that share a number, as those of different years may.
    sql += u" ORDER BY NUMER, ID"_s;
    QList<WierszPrzegladania> wynik;
    for (auto rs = db.query(sql, p); !rs.eof(); rs.next())
        wynik.append(wierszPrzegladania(rs, raporty));
    return wynik;
}

} // namespace kasa
