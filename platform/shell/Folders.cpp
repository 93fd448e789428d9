/*
 * Works out the folder paths of the suite as text; nothing here creates a folder or checks that it
 * exists. suiteFolder() picks the root, and the other path functions derive theirs from the folder
 * they are given.
 */
#include "platform/shell/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace platform::shell {

QString suiteFolder(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // A --suite with nothing after it is passed over, and the search goes on.
        if (a == u"--suite"_s && i + 1 < arguments.size())
            return QDir::cleanPath(arguments[i + 1]);
        // The prefix has eight characters, so --suite=D:/x gives D:/x.
        if (a.startsWith(u"--suite="_s))
            return QDir::cleanPath(a.mid(8));
    }
    const QString fromEnvironment = qEnvironmentVariable("SUITE_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(u"Welkarion"_s);
}

QString programFolder(const QString &suiteFolder, const QString &productName)
{
    return QDir(suiteFolder).filePath(productName);
}

QString suiteFolderOf(const QString &programFolder)
{
    QString parent = QFileInfo(QDir::cleanPath(programFolder)).path();
    // A root already ends in a slash: /Kasa gives /, while /data/Kasa gives /data/.
    return parent.endsWith(u'/') ? parent : parent + u'/';
}

QString databasesFolder(const QString &suiteFolder)
{
    return QDir(suiteFolder).filePath(u"bazy"_s) + u'/';
}

bool hasSwitch(const QStringList &arguments, const QString &name)
{
    return arguments.indexOf(name, 1) > 0;
}

} // namespace platform::shell
