#include "magazyn/shell/Program.h"

#include "magazyn/core/Globals.h"
#include "common/print/PrintState.h"
#include "common/shell/Przelaczniki.h"
#include "platform/settings/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace magazyn::Program {

QString NazwaProduktu() { return Aplikacja; }
QString NazwaProgramu() { return u"Rurirididevi"_s; }
QString NazwaAplikacji() { return u"magazyn"_s; }
QString Wersja() { return u"1.23.1"_s; }

bool Przelacznik(const QString &klucz) { return common::shell::przelacznik(NazwaAplikacji(), klucz); }

void UstawPrzelacznik(const QString &klucz, bool wartosc)
{
    common::shell::ustawPrzelacznik(NazwaAplikacji(), klucz, wartosc);
}

bool UstawDrukarkeSystemowa(qint32 pozycja) { return common::SetProgramPrinterAt(pozycja); }

} // namespace magazyn::Program
