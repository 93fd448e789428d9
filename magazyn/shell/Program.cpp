#include "magazyn/shell/Program.h"

#include "magazyn/core/Globals.h"
#include "common/print/PrintState.h"
#include "platform/print/PrintTypes.h"
#include "platform/print/PrinterDevice.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/SystemPrinters.h"

using namespace Qt::StringLiterals;

namespace magazyn::Program {

QString NazwaProduktu() { return Aplikacja; }
QString NazwaProgramu() { return u"Rurirididevi"_s; }
QString NazwaAplikacji() { return u"magazyn"_s; }
QString Wersja() { return u"1.23.1"_s; }

bool Przelacznik(const QString &klucz)
{
    return platform::settings::GetSetting(NazwaAplikacji(), u"Load"_s, klucz, u"True"_s)
               .compare(u"False"_s, Qt::CaseInsensitive) != 0;
}

void UstawPrzelacznik(const QString &klucz, bool wartosc)
{
    platform::settings::SaveSetting(NazwaAplikacji(), u"Load"_s, klucz, wartosc ? u"True"_s : u"False"_s);
}

bool UstawDrukarkeSystemowa(qint32 pozycja)
{
    const QStringList names = platform::shell::printerNames();
    if (pozycja < 0 || pozycja >= names.size())
        return false;
    try {
        common::SetProgramPrinter(platform::print::PrinterDevice::named(names.at(pozycja)));
    } catch (const platform::print::PrintError &) {
        return false;
    }
    return true;
}

} // namespace magazyn::Program
