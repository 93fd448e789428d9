#pragma once
// Small pieces every benchmark of the suite shares.

#include "platform/ui/ScriptedUi.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace bench {

// No dialog may stop a measurement: every message is answered and printed.
inline void answerDialogsQuietly()
{
    platform::ui::ScriptedUi::setActive(true);
    platform::ui::ScriptedUi::setFailureHandler(
        [](const QString &report) { std::fprintf(stderr, "%s\n", qPrintable(report)); });
}

// Runs a prepared raw statement once and resets it; a failure is printed.
inline void stepRaw(sqlite3 *db, sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        std::fprintf(stderr, "raw statement failed: %s\n", sqlite3_errmsg(db));
    sqlite3_reset(st);
}

// A fresh copy of `source` named `fileName` in `dir`.
inline QString freshCopy(const QTemporaryDir &dir, const char *fileName, const QString &source)
{
    const QString p = dir.filePath(QString::fromLatin1(fileName));
    QFile::remove(p);
    QFile::copy(source, p);
    return p;
}

} // namespace bench
