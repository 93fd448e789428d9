#pragma once
// Where a program of the suite finds its files. The suite folder is `--suite <folder>` (or
// `--suite=<folder>`) of the command line, else the environment variable SUITE_DIR, else the
// per-user data folder of the suite. Each program keeps its side files in its program folder
// inside the suite folder; company databases lie in "bazy" of the suite folder.

#include <QString>
#include <QStringList>

namespace platform::shell {

QString suiteFolder(const QStringList &arguments);
// The program folder: the product's own folder in the suite folder.
QString programFolder(const QString &suiteFolder, const QString &productName);
// The folder that holds a program folder, with its trailing separator.
QString suiteFolderOf(const QString &programFolder);
// The databases folder of a suite folder, with its trailing separator.
QString databasesFolder(const QString &suiteFolder);
// True when the command line carries the switch (an argument after the program's name).
bool hasSwitch(const QStringList &arguments, const QString &name);

} // namespace platform::shell
