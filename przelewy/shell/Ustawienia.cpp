/*
 * Gathers the settings from the shared print state, the user's store and the first rows of two
 * company tables, checks them and writes them back. Sprawdz has to pass before Zapisz, which
 * converts the offsets and the date again without testing the result. Zapisz finishes the database
 * part first; only then does it change the user's store and the state in g() and printState(), so
 * an exception from the rows leaves those as they were.
 */
#include "przelewy/shell/Ustawienia.h"

#include "common/company/DataForm.h"
#include "common/print/PrintState.h"
#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "common/shell/Przelaczniki.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/PolishFormat.h"
#include "przelewy/core/Globals.h"
#include "przelewy/shell/Program.h"
#include "przelewy/transfers/Przelew.h"

#include <tuple>

using namespace Qt::StringLiterals;
using platform::settings::GetSetting;
using platform::settings::SaveSetting;

namespace przelewy::Ustawienia {

namespace {

void store(const QString &key, const QString &value) { SaveSetting(Aplikacja, u"Load"_s, key, value); }

} // namespace

Stan Wczytaj(platform::db::Database &db)
{
    Stan s;
    const common::PrintState &druk = common::printState();
    s.drukujNa = druk.TrybDruku == 1 ? 1 : 0;
    s.czcionki = {druk.CzcionkaPodgladu, druk.CzcionkaDruku, g().CzcionkaListy};
    s.drukZlGr = GetSetting(Aplikacja, u"Load"_s, u"DrukZlGr"_s).toInt();
    s.dataDzis = platform::text::formatDate(QDate::currentDate());
    s.drukarka = common::shell::zapisanaDrukarka(Aplikacja);
    // The column order and the `flags` array below go together: column i fills flag i, so Nowe
    // lands in stareWzory. Without a row the switches stay false.
    auto u = db.query(u"SELECT Data, Wstawiany, Nowe, CzteryOdcinki, CzteryNaStronie, Szary, Eliksir "
                      "FROM Ustawienia ORDER BY rowid LIMIT 1"_s);
    if (!u.eof()) {
        bool *flags[] = {&s.data, &s.wstawiany, &s.stareWzory, &s.czteryOdcinki, &s.czteryNaStronie, &s.szary};
        for (int i = 0; i < 6; ++i)
            *flags[i] = u.getBool(i);
        // Any number but 0 counts as on; Zapisz writes -1.
        s.eliksir = u.getLong(6) != 0;
    }
    // MargPrawy carries the top offset, the second of `marginesy`, not a right margin.
    auto m = db.query(u"SELECT MargLewy, MargPrawy FROM Ustawienia2 ORDER BY rowid LIMIT 1"_s);
    if (!m.eof())
        s.marginesy = {QString::number(m.getInt(0)), QString::number(m.getInt(1))};
    else
        s.marginesy = {u"0"_s, u"0"_s};
    return s;
}

bool WidoczneCzteryOdcinki(const Stan &s) { return !s.stareWzory; }

bool WidoczneCzteryNaStronie(const Stan &s) { return s.czteryOdcinki && !s.stareWzory; }

// Returns the first failure in the order left, top, date. Spaces around an offset are allowed, an
// empty offset is not.
std::optional<Blad> Sprawdz(const Stan &s)
{
    const QString names[] = {u"Lewy"_s, u"Górny"_s};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        // Read as a full int so that 40000 is seen to be out of range; narrowed to 16 bits at once
        // it would turn into -25536.
        const int v = s.marginesy[i].trimmed().toInt(&ok);
        if (!ok || v < -32768 || v > 32767)
            return Blad{u"Pole „%1” – '%2' nie jest liczbą całkowitą od -32768 do 32767."_s.arg(names[i],
                                                                                                 s.marginesy[i]),
                        i};
    }
    if (!platform::text::parseDate(s.dataDzis.trimmed()))
        return Blad{u"Pole „Data \"Dziś\"” – '%1' nie jest datą."_s.arg(s.dataDzis), 2};
    return std::nullopt;
}

void Zapisz(platform::db::Database &db, const Stan &s, Stan *wczytane)
{
    // toInt gives 0 for text that is no number, and the cast wraps beyond 16 bits; only an earlier
    // Sprawdz rules both out.
    const qint16 left = qint16(s.marginesy[0].trimmed().toInt());
    const qint16 top = qint16(s.marginesy[1].trimmed().toInt());
    {
        platform::db::Transaction t(db);
        if (wczytane) {
            // what the company's rows hold; the rest is the user's own
            const auto wspolne = [](const Stan &z) {
                // Fields that do not come from the company's rows, such as the fonts and the date,
                // are left out, so a difference in them causes no refusal. Wczytaj writes the
                // offsets with QString::number, so equal numbers compare as equal text.
                return std::tie(z.data, z.wstawiany, z.stareWzory, z.czteryOdcinki, z.czteryNaStronie, z.szary,
                                z.eliksir, z.marginesy);
            };
            const Stan teraz = Wczytaj(db);
            const auto opis = [&](auto) {
                const auto wl = [](bool b, const QString &co) { return b ? co : QString(); };
                return common::OpisZapisanego(
                    u"Zapisane ustawienia"_s,
                    {u"marginesy: lewy %1, górny %2"_s.arg(teraz.marginesy[0], teraz.marginesy[1]),
                     wl(teraz.data, u"data wystawienia na przelewach"_s),
                     wl(teraz.wstawiany, u"wydruk wstawiany w druki"_s), wl(teraz.stareWzory, u"stare wzory"_s),
                     wl(teraz.czteryOdcinki, u"4 odcinki"_s), wl(teraz.czteryNaStronie, u"4 odcinki na stronie"_s),
                     wl(teraz.szary, u"wydruk w skali szarości"_s), wl(teraz.eliksir, u"eksport do pliku"_s)});
            };
            if (const auto o = common::OdmowaZmiany(wspolne(teraz), wspolne(*wczytane), u"Ustawienia"_s,
                                                    common::Rodzaj::Mnogi, opis))
                throw OdmowaZapisu(*o);
        }
        // MIN(rowid) picks the same row that Wczytaj reads with ORDER BY rowid LIMIT 1.
        const QVariant first = db.scalar(u"SELECT MIN(rowid) FROM Ustawienia"_s);
        db.update(u"Ustawienia"_s, u"rowid"_s, first,
                  {{u"Data"_s, s.data},
                   {u"Wstawiany"_s, s.wstawiany},
                   {u"Nowe"_s, s.stareWzory},
                   {u"CzteryOdcinki"_s, s.czteryOdcinki},
                   {u"CzteryNaStronie"_s, s.czteryNaStronie},
                   {u"Szary"_s, s.szary},
                   {u"Eliksir"_s, s.eliksir ? -1 : 0}});
        const QVariant margins = db.scalar(u"SELECT MIN(rowid) FROM Ustawienia2"_s);
        db.update(u"Ustawienia2"_s, u"rowid"_s, margins, {{u"MargLewy"_s, left}, {u"MargPrawy"_s, top}});
        // the next change is saved over this one, once it is stored
        const Stan zapisany = Wczytaj(db);
        // `zapisany` is read before the commit but handed over after it: if the commit throws, the
        // caller keeps its old basis for comparison.
        t.commit();
        if (wczytane)
            *wczytane = zapisany;
    }
    common::PrintState &druk = common::printState();
    druk.TrybDruku = s.drukujNa;
    store(u"DrukujNa"_s, QString::number(s.drukujNa));
    // the company prints where it was told to, also after it is opened again
    SaveSetting(u"WelkarM"_s, g().SekcjaFirmy, u"drukowac"_s, s.drukujNa == 1 ? u"-1"_s : u"0"_s);
    // The converted name is what gets stored below, "Arial CE" for "Arial"; the list font is kept
    // as given.
    druk.CzcionkaDruku = Program::CzcionkaCE(s.czcionki[1], true);
    druk.CzcionkaPodgladu = Program::CzcionkaCE(s.czcionki[0], true);
    g().CzcionkaListy = s.czcionki[2];
    store(u"NazwaFontuScreen"_s, druk.CzcionkaPodgladu);
    store(u"NazwaFontuPrinter"_s, druk.CzcionkaDruku);
    store(u"NazwaFontuLista"_s, g().CzcionkaListy);
    // The optional is dereferenced untested, so a text that parseDate rejects must already have
    // been stopped by Sprawdz.
    g().DataRobocza = *platform::text::parseDate(s.dataDzis.trimmed());
    druk.MarginesLewy = left;
    druk.MarginesGorny = top;
    store(u"Drukarka"_s, QString::number(s.drukarka));
    UstawieniaDruku &u = g().UstawieniaDruku;
    u.DrukDaty = s.data;
    u.Wstawiany = s.wstawiany;
    u.Nowe = s.stareWzory;
    u.CzteryOdcinki = s.czteryOdcinki;
    u.CzteryNaStronie = s.czteryNaStronie;
    u.Szary = s.szary;
    u.Eliksir = s.eliksir;
    g().DrukZlGr = qint16(s.drukZlGr);
    store(u"DrukZlGr"_s, QString::number(s.drukZlGr));
    // The user's store gets 1 or 0; Wczytaj takes this switch from the company's row instead,
    // where it is -1 or 0.
    store(u"Eliksir"_s, s.eliksir ? u"1"_s : u"0"_s);
}

} // namespace przelewy::Ustawienia
