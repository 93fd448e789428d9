/*
 * Reads and writes the per-user settings under the application name Aplikacja and copies the
 * stored ones into the shared print, hint and global state. On a first run DomyslneUstawienia has
 * to write before WczytajUstawienia reads, or the fallbacks given here apply instead.
 */
#include "kasa/shell/Program.h"

#include "common/print/PrintState.h"
#include "common/procedures/ProcedureState.h"
#include "common/shell/Przelaczniki.h"
#include "kasa/core/Firma.h"
#include "kasa/core/Globals.h"
#include "platform/settings/SettingsStore.h"

using namespace Qt::StringLiterals;
using platform::settings::SaveSetting;

namespace kasa::Program {

QString NazwaProduktu() { return Aplikacja; }
QString NazwaAplikacji() { return u"kasa"_s; }
QString Wersja() { return u"1.22.0"_s; }
QString PlikPomocy() { return u"kasa.htm"_s; }

QString Ustawienie(const QString &klucz, const QString &domyslna)
{
    return common::shell::ustawienie(Aplikacja, klucz, domyslna);
}

bool Przelacznik(const QString &klucz, bool brak) { return common::shell::przelacznik(Aplikacja, klucz, brak); }

bool UstawPrzelacznik(const QString &klucz, bool wartosc)
{
    return common::shell::ustawPrzelacznik(Aplikacja, klucz, wartosc);
}

// A missing value counts as true, which marks a new user; DomyslneUstawienia stores "False" and so
// ends that state.
bool PierwszeUruchomienie() { return Przelacznik(u"FirstLoad"_s); }

void DomyslneUstawienia()
{
    const std::pair<const char *, const char *> defaults[] = {
        {"FirstLoad", "False"},
        {"Left", "0"},
        {"Top", "0"},
        {"Width", "9600"},
        {"Height", "7200"},
        {"WinState", "2"},
        {"JednoOkno", "False"},
        {"Toolbar", "False"},
        {"Status", "True"},
        {"ShowHelpBar", "True"},
        {"KomRoz", "True"},
        {"DrukujNa", "2"},
        {"FontPodglad", "Arial CE"},
        {"FontDruk", "Arial CE"},
        {"FontLista", "Courier New CE"},
        {"PodpKonto", "True"},
        {"SecEnabled", "False"},
    };
    // Overwrites whatever is stored under these keys. The texts pass through fromLatin1, so the
    // table can hold Latin-1 characters only.
    for (const auto &[key, value] : defaults)
        SaveSetting(Aplikacja, u"Load"_s, QString::fromLatin1(key), QString::fromLatin1(value));
}

void WczytajUstawienia()
{
    common::PrintState &druk = common::printState();
    druk.TrybDruku = Firma::TrybDrukuUzytkownika(Ustawienie(u"DrukujNa"_s));
    druk.CzcionkaPodgladu = Ustawienie(u"FontPodglad"_s, u"Arial CE"_s);
    druk.CzcionkaDruku = Ustawienie(u"FontDruk"_s, u"Arial CE"_s);
    g().CzcionkaListy = Ustawienie(u"FontLista"_s, u"Courier New CE"_s);
    // A margin that is missing or not a number becomes 0, as toInt gives 0 on failure.
    druk.MarginesLewy = Ustawienie(u"DodLewyMarginesDruku"_s).toInt();
    druk.MarginesGorny = Ustawienie(u"DodGornyMarginesDruku"_s).toInt();
    // Missing counts as off here, although the first run's defaults store "True".
    g().PodpowiadajKonto = Przelacznik(u"PodpKonto"_s, false);
    common::procedures().PodpowiedziWlaczone = Przelacznik(u"ShowHelpBar"_s, false);
    bool ok = false;
    // A missing or unreadable index clears `ok`, and then the printer is left as it is; 0 is a
    // valid index.
    if (const int drukarka = Ustawienie(u"Drukarka"_s).toInt(&ok); ok && drukarka >= 0)
        common::SetProgramPrinterAt(drukarka);
}

} // namespace kasa::Program
