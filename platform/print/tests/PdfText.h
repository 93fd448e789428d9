#pragma once
// A PDF file read back as text in the tests, through pdftotext of poppler-utils (scripts/deps.sh
// installs it).

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace platform_print_test {

// The pdftotext program; empty when it is not installed.
inline QString pdftotext() { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); }

// The text of a PDF file as pdftotext lays it out; empty when it cannot be read.
inline QString pdfText(const QString &file)
{
    QProcess process;
    process.start(pdftotext(), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace platform_print_test
