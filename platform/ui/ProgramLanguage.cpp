#include "platform/ui/ProgramLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace platform::ui {

QTranslator *SetProgramLanguage(QCoreApplication &app)
{
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QDir(QCoreApplication::applicationDirPath()).filePath(u"translations"_s)};
    for (const QString &folder : folders) {
        auto *translator = new QTranslator(&app);
        if (translator->load(u"qtbase_pl"_s, folder)) {
            QCoreApplication::installTranslator(translator);
            return translator;
        }
        delete translator;
    }
    return nullptr;
}

} // namespace platform::ui
