/*
 * Gives the program's name, version and switches, and loads the stored font and print settings
 * into the shared state. Stored values are first corrected or seeded and only then read, so the
 * state gets the final ones.
 */
#include "przelewy/shell/Program.h"

#include "common/print/PrintState.h"
#include "common/shell/Przelaczniki.h"
#include "platform/settings/SettingsStore.h"
#include "przelewy/core/Globals.h"

using namespace Qt::StringLiterals;
using platform::settings::GetSetting;
using platform::settings::SaveSetting;

namespace przelewy::Program {

QString NazwaProduktu() { return Aplikacja; }
QString NazwaAplikacji() { return u"przelewy"_s; }
QString Wersja() { return u"1.23.1"_s; }
QString PlikPomocy() { return u"przelewy.htm"_s; }

bool Przelacznik(const QString &klucz) { return common::shell::przelacznik(Aplikacja, klucz); }

void UstawPrzelacznik(const QString &klucz, bool wartosc) { common::shell::ustawPrzelacznik(Aplikacja, klucz, wartosc); }

// The match is exact, so "Arial CE" comes back unchanged and repeated starts do not add a second
// suffix.
QString CzcionkaCE(const QString &nazwa, bool courier)
{
    if (nazwa == u"Arial"_s || nazwa == u"Times New Roman"_s || (courier && nazwa == u"Courier New"_s))
        return nazwa + u" CE"_s;
    return nazwa;
}

void WczytajCzcionki()
{
    const QString load = u"Load"_s;
    const auto font = [&](const QString &key) { return GetSetting(Aplikacja, load, key); };
    // Saves only a name that the conversion changes; an empty one passes through and is left for
    // the first-run test below.
    for (const QString &key : {u"NazwaFontuScreen"_s, u"NazwaFontuPrinter"_s})
        if (const QString name = font(key); CzcionkaCE(name, false) != name)
            SaveSetting(Aplikacja, load, key, CzcionkaCE(name, false));
    if (font(u"NazwaFontuLista"_s) == u"Courier New"_s)
        SaveSetting(Aplikacja, load, u"NazwaFontuLista"_s, u"Courier New CE"_s);
    if (font(u"NazwaFontuScreen"_s).isEmpty()) {
        // the first run
        SaveSetting(Aplikacja, load, u"NazwaFontuScreen"_s, u"Arial CE"_s);
        SaveSetting(Aplikacja, load, u"NazwaFontuPrinter"_s, u"Arial CE"_s);
        SaveSetting(Aplikacja, load, u"NazwaFontuLista"_s, u"Courier New CE"_s);
        // Stores the value g() holds now, since it is read back below and a missing entry would
        // turn into 0.
        SaveSetting(Aplikacja, load, u"DrukZlGr"_s, QString::number(g().DrukZlGr));
    }
    common::PrintState &druk = common::printState();
    druk.CzcionkaPodgladu = font(u"NazwaFontuScreen"_s);
    druk.CzcionkaDruku = font(u"NazwaFontuPrinter"_s);
    g().CzcionkaListy = font(u"NazwaFontuLista"_s);
    g().DrukZlGr = qint16(font(u"DrukZlGr"_s).toInt());
    bool number = false;
    const int drukDaty = font(u"DrukDaty"_s).toInt(&number);
    // A missing or non-numeric entry leaves the value in g() alone and stores "1" for the next
    // start.
    if (number)
        g().UstawieniaDruku.DrukDaty = qint16(drukDaty);
    else
        SaveSetting(Aplikacja, load, u"DrukDaty"_s, u"1"_s);
}

} // namespace przelewy::Program
