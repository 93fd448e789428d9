/*
 * Reads, checks and stores kasa's settings with no window involved. One Stan carries them, the
 * numbers mostly as typed text: Wczytaj fills it from the print state, the globals and the tWersja
 * row, Sprawdz must accept it, and Zapisz then writes it. Zapisz commits the company's part in a
 * transaction before it puts anything into force, so a save that throws leaves the running
 * program's settings as they were. The copy of what was shown, passed back to Zapisz, lets it
 * notice changes made at another desk.
 */
#include "kasa/shell/Ustawienia.h"

#include "common/checks/FieldChecks.h"
#include "common/company/DataForm.h"
#include "common/print/PrintState.h"
#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "common/shell/Przelaczniki.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/Globals.h"
#include "kasa/shell/Program.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/settings/SettingsStore.h"

#include <limits>
#include <tuple>

using namespace Qt::StringLiterals;

namespace kasa::Ustawienia {

namespace {

bool store(const QString &key, const QString &value)
{
    return platform::settings::SaveSetting(Aplikacja, u"Load"_s, key, value);
}

std::optional<Blad> calkowita(const QString &tekst, qint64 od, qint64 dor, const QString &etykieta, Pole pole)
{
    if (common::wholeNumber(tekst, od, dor))
        return std::nullopt;
    return Blad{u"Pole „%1” – '%2' nie jest liczbą całkowitą od %3 do %4."_s.arg(etykieta, tekst.trimmed())
                    .arg(od)
                    .arg(dor),
                pole};
}

// The company's row as the settings show it (the rest of `s` stays); whether it holds a value
// of DwaNaStr.
bool wierszFirmy(platform::db::Database &db, Stan &s)
{
    auto row = db.query(u"SELECT IleKas, RNr1, RNr2, DwaNaStr FROM tWersja ORDER BY rowid LIMIT 1"_s);
    // 99 stands when the table has no row or IleKas is NULL. Without a row the number texts keep
    // what the caller had in s.
    s.ileKas = u"99"_s;
    if (row.eof())
        return false;
    if (!row.isNull(0))
        s.ileKas = QString::number(row.getInt(0));
    s.nrR1 = row.getString(1);
    s.nrR2 = row.getString(2);
    // A NULL reads as one slip a page, but the false returned for it makes Wczytaj leave
    // g().DwaNaStr alone.
    s.dwaNaStr = !row.isNull(3) && row.getInt(3) != 0;
    return !row.isNull(3);
}

// What other desks may change of the settings, by the columns that keep it: the company's row
// and those of the desk's next numbers that `liczniki` names (KP, KW, RK).
platform::db::FieldValues wspolne(const Stan &s, const std::array<bool, 3> &liczniki)
{
    platform::db::FieldValues k{
        {u"IleKas"_s, s.ileKas}, {u"RNr1"_s, s.nrR1}, {u"RNr2"_s, s.nrR2}, {u"DwaNaStr"_s, s.dwaNaStr}};
    const QString kolumny[] = {u"NR_KP"_s, u"NR_KW"_s, u"NR_RK"_s};
    for (std::size_t i = 0; i < 3; ++i)
        if (s.kasa > 0 && liczniki[i])
            k.append({kolumny[i], s.numery[i].trimmed()});
    return k;
}

} // namespace

// Gives three empty strings when KASY has no row for the desk; otherwise asks basKasa for the next
// number of each series in the current year, by this computer's date.
std::array<QString, 3> NumeryKasy(platform::db::Database &db, int kasa)
{
    std::array<QString, 3> n;
    if (db.scalar(u"SELECT COUNT(*) FROM KASY WHERE ID = ?"_s, {kasa}).toInt() == 0)
        return n;
    const int rok = QDate::currentDate().year();
    const QString rodzaje[] = {u"KP"_s, u"KW"_s, u"RK"_s};
    for (std::size_t i = 0; i < 3; ++i)
        n[i] = QString::number(basKasa::NastepnyNumer(db, rodzaje[i], kasa, rok));
    return n;
}

Stan Wczytaj(platform::db::Database &db)
{
    Stan s;
    const common::PrintState &druk = common::printState();
    s.marginesy = {QString::number(qRound(druk.MarginesLewy)), QString::number(qRound(druk.MarginesGorny))};
    s.drukarka = common::shell::zapisanaDrukarka(Aplikacja);
    s.drukujNa = druk.TrybDruku == 1 ? 1 : 0;
    s.czcionki = {druk.CzcionkaPodgladu, druk.CzcionkaDruku, g().CzcionkaListy};
    if (wierszFirmy(db, s))
        g().DwaNaStr = s.dwaNaStr ? 1 : 0;
    s.podpowiadajKonto = g().PodpowiadajKonto;
    return s;
}

// Only an empty text means 99. "0" parses to 0 and is raised to 1, "12" stays 12, and a text
// outside the range, such as "400", falls back to 1; Sprawdz turns such a text away before a save.
int IleKasDoZapisu(const QString &tekst)
{
    if (tekst.trimmed().isEmpty())
        return 99;
    return std::max<int>(1, int(common::wholeNumber(tekst, 0, 399).value_or(1)));
}

std::optional<Blad> Sprawdz(const Stan &s)
{
    if (!s.ileKas.trimmed().isEmpty()) {
        // Parsed without the 399 limit first, to tell a number that is too big from a text that is
        // no number: 500 gets the short "Za dużo", "abc" the full message with the range.
        const auto ile = common::wholeNumber(s.ileKas, 0, std::numeric_limits<qint64>::max());
        if (ile && *ile > 399)
            return Blad{u"Za dużo"_s, Pole::IleKas};
        if (!ile)
            return calkowita(s.ileKas, 0, 399, u"Ilość kas:"_s, Pole::IleKas);
    }
    const QString boki[] = {u"Lewy:"_s, u"Górny:"_s};
    for (int i = 0; i < 2; ++i)
        if (auto b = calkowita(s.marginesy[i], -32768, 32767, boki[i],
                               i == 0 ? Pole::MarginesLewy : Pole::MarginesGorny))
            return b;
    // With no desk chosen (0) the number boxes are not checked, as Zapisz writes none of them
    // then.
    if (s.kasa > 0) {
        const QString numery[] = {u"Nr KP:"_s, u"Nr KW:"_s, u"Nr RK:"_s};
        const Pole pola[] = {Pole::NrKP, Pole::NrKW, Pole::NrRK};
        for (int i = 0; i < 3; ++i)
            if (auto b = calkowita(s.numery[i], 1, std::numeric_limits<qint32>::max(), numery[i], pola[i]))
                return b;
    }
    return std::nullopt;
}

// s must have passed Sprawdz: the desk numbers are dereferenced and the margins converted below
// without another check. A false result comes after the commit, so the company's part is stored
// and in force even then.
bool Zapisz(platform::db::Database &db, const Stan &s, Stan *wczytane)
{
    try {
        // The desk's next numbers the user changed; the others are not written, so that a slip
        // another desk issues meanwhile keeps its number.
        std::array<bool, 3> liczniki{true, true, true};
        // Compared as numbers, not as text. Shown 12, 5, 3 and typed 20, 5, 3 gives true, false,
        // false, so only KP is written. Without wczytane, or for another desk than the one shown,
        // all three are.
        if (wczytane && wczytane->kasa == s.kasa)
            for (std::size_t i = 0; i < 3; ++i)
                liczniki[i] = common::wholeNumber(s.numery[i], 1, std::numeric_limits<qint32>::max())
                    != common::wholeNumber(wczytane->numery[i], 1, std::numeric_limits<qint32>::max());
        platform::db::Transaction t(db);
        if (wczytane) {
            Stan teraz = *wczytane;
            wierszFirmy(db, teraz);
            if (teraz.kasa > 0)
                teraz.numery = NumeryKasy(db, teraz.kasa);
            const auto opis = [](const Stan &z) {
                return common::OpisZapisanego(
                    u"Zapisane ustawienia"_s,
                    {u"ilość kas %1"_s.arg(z.ileKas), u"teksty numeru „%1” i „%2”"_s.arg(z.nrR1, z.nrR2),
                     z.dwaNaStr ? u"dwa dokumenty na stronie"_s : QString(),
                     z.kasa > 0 ? u"następne numery kasy %1: KP %2, KW %3, RK %4"_s.arg(z.kasa).arg(
                         z.numery[0], z.numery[1], z.numery[2])
                                : QString()});
            };
            const platform::db::FieldValues pokazane = wspolne(*wczytane, liczniki);
            // If KP was shown as 12 and is now 13, typing a new KP is refused, while changing only
            // KW goes through, as KP is then in neither list. The throw leaves before the commit.
            if (const auto o = common::OdmowaZmiany(wspolne(teraz, liczniki), pokazane, common::KolumnyWartosci(pokazane),
                                                    u"Ustawienia"_s, common::Rodzaj::Mnogi,
                                                    [&](const auto &, const auto &) { return opis(teraz); }))
                throw OdmowaZapisu(*o);
        }
        const platform::db::FieldValues row{{u"IleKas"_s, IleKasDoZapisu(s.ileKas)},
                                            {u"RNr1"_s, s.nrR1},
                                            {u"RNr2"_s, s.nrR2},
                                            {u"DwaNaStr"_s, s.dwaNaStr ? 1 : 0}};
        // MIN(rowid) is NULL only for an empty table, which gets its first row; otherwise the row
        // updated is the one wierszFirmy reads.
        const QVariant first = db.scalar(u"SELECT MIN(rowid) FROM tWersja"_s);
        if (first.isNull())
            db.insert(u"tWersja"_s, row);
        else
            db.update(u"tWersja"_s, u"rowid"_s, first, row);
        if (s.kasa > 0) {
            // The box shows the next number while the series keeps the one before it, hence the
            // minus one below: 20 typed is stored as 19.
            const QString rodzaje[] = {u"KP"_s, u"KW"_s, u"RK"_s};
            for (int i = 0; i < 3; ++i)
                if (liczniki[std::size_t(i)])
                    basKasa::ZapiszNumer(
                        db, rodzaje[i], s.kasa,
                        qint32(*common::wholeNumber(s.numery[i], 1, std::numeric_limits<qint32>::max()) - 1));
        }
        // the next change is saved over this one, once it is stored: a commit that fails leaves the
        // window's copy as it was, so OK again compares and writes the same as this time
        Stan zapisany = s;
        wierszFirmy(db, zapisany);
        if (s.kasa > 0)
            zapisany.numery = NumeryKasy(db, s.kasa);
        t.commit();
        if (wczytane)
            *wczytane = zapisany;
    } catch (...) {
        basKasa::LoadKasy(db); // the cache as the table still has it
        throw;
    }
    g().DwaNaStr = s.dwaNaStr ? 1 : 0;

    common::PrintState &druk = common::printState();
    druk.TrybDruku = s.drukujNa;
    druk.CzcionkaPodgladu = s.czcionki[0];
    druk.CzcionkaDruku = s.czcionki[1];
    g().CzcionkaListy = s.czcionki[2];
    druk.MarginesLewy = s.marginesy[0].trimmed().toInt();
    druk.MarginesGorny = s.marginesy[1].trimmed().toInt();
    g().PodpowiadajKonto = s.podpowiadajKonto;
    if (s.drukarka >= 0)
        common::SetProgramPrinterAt(s.drukarka);
    // Each store stands before "&& ok", so one failed write does not skip those after it, yet the
    // result stays false.
    bool ok = store(u"DrukujNa"_s, QString::number(s.drukujNa));
    ok = store(u"Drukarka"_s, QString::number(s.drukarka)) && ok;
    ok = store(u"FontPodglad"_s, s.czcionki[0]) && ok;
    ok = store(u"FontDruk"_s, s.czcionki[1]) && ok;
    ok = store(u"FontLista"_s, s.czcionki[2]) && ok;
    ok = store(u"DodLewyMarginesDruku"_s, s.marginesy[0].trimmed()) && ok;
    ok = store(u"DodGornyMarginesDruku"_s, s.marginesy[1].trimmed()) && ok;
    ok = store(u"NrR1"_s, s.nrR1) && ok;
    ok = store(u"NrR2"_s, s.nrR2) && ok;
    ok = store(u"PodpKonto"_s, s.podpowiadajKonto ? u"True"_s : u"False"_s) && ok;
    return ok;
}

} // namespace kasa::Ustawienia
