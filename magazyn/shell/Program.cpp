#include "magazyn/shell/Program.h"

#include "magazyn/core/Globals.h"
#include "common/print/PrintState.h"
#include "platform/print/PrintTypes.h"
#include "platform/print/PrinterDevice.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/PolishFormat.h"

#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace magazyn::Program {

QString NazwaProduktu() { return Aplikacja; }
QString NazwaProgramu() { return u"Rurirididevi"_s; }
QString NazwaAplikacji() { return u"magazyn"_s; }
QString Wersja() { return u"1.23.1"_s; }

QString FolderPakietu(const QStringList &argumenty)
{
    for (qsizetype i = 1; i < argumenty.size(); ++i) {
        const QString &a = argumenty[i];
        if (a == u"--suite"_s && i + 1 < argumenty.size())
            return QDir::cleanPath(argumenty[i + 1]);
        if (a.startsWith(u"--suite="_s))
            return QDir::cleanPath(a.mid(8));
    }
    const QString fromEnvironment = qEnvironmentVariable("SUITE_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(u"Welkarion"_s);
}

QString FolderProgramu(const QString &folderPakietu) { return QDir(folderPakietu).filePath(NazwaProduktu()); }

QString KatalogProgramu(const QString &folderProgramu) { return folderProgramu.chopped(7); }

bool Przelacznik(const QString &klucz)
{
    return platform::settings::GetSetting(NazwaAplikacji(), u"Load"_s, klucz, u"True"_s)
               .compare(u"False"_s, Qt::CaseInsensitive) != 0;
}

void UstawPrzelacznik(const QString &klucz, bool wartosc)
{
    platform::settings::SaveSetting(NazwaAplikacji(), u"Load"_s, klucz, wartosc ? u"True"_s : u"False"_s);
}

QString TekstBlednegoFormatuDaty()
{
    return u"UWAGA: ustawiony nieprawidłowy format daty.\r\n\r\n"
           "Do prawidłowej pracy niezbędne jest ustawienie formatu daty na 'dd-MM-rrrr'.\r\n"
           "Format daty ustawia się za pomocą:\r\n"
           "Start/Ustawienia/Panel sterowania/Ustawienia regionalne/Zakładka Data."_s;
}

QString SprawdzFormatDaty()
{
    using platform::text::formatDate;
    using platform::text::parseDate;
    const auto first = parseDate(u"1-1-99");
    const auto second = parseDate(u"1-2-99");
    const bool ok = first && formatDate(*first).contains(u'-') && second && second->month() == 2;
    return ok ? QString() : TekstBlednegoFormatuDaty();
}

bool UstawDrukarkeSystemowa(qint32 pozycja)
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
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
