#pragma once
// The several-desk tests: desk processes on one company file, each writing <folder>/ready-<name>
// at the moment under test and waiting there until the test lets it go (<folder>/go for all of
// them, <folder>/go-<name> for that desk alone). The desk's side and the test's side.

#include "platform/ui/ScriptedUi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace testing_support::desks {

// --- the desk's side

// One line to the test, on standard output.
inline void say(const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Boxes are scripted; each one shown besides the scripted ones is said as "BOX <text>".
inline void sayUnscriptedBoxes()
{
    using platform::ui::ScriptedUi;
    ScriptedUi::setActive(true);
    ScriptedUi::setFailureHandler([](QString report) {
        say(QStringLiteral("BOX ") +
            report.replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).replace(u'\n', QStringLiteral(" | ")));
    });
}

// Writes the desk's ready file and waits (20 s at most) until it is let go.
inline void waitForTheOthers(const QString &folder, const QString &name)
{
    const QDir d(folder);
    QFile ready(d.filePath(QStringLiteral("ready-") + name));
    ready.open(QIODevice::WriteOnly);
    ready.close();
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(d.filePath(QStringLiteral("go"))) && !QFile::exists(d.filePath(QStringLiteral("go-") + name))
           && t.elapsed() < 20000)
        QThread::msleep(2);
}

// What a desk did, one line per outcome appended to <folder>/record-<name> and handed to the
// system at once: what a desk did before it was killed stays for the test (recorded()).
class Record {
public:
    Record(const QString &folder, const QString &name)
        : m_file(QDir(folder).filePath(QStringLiteral("record-") + name))
    {
        m_file.open(QIODevice::Append | QIODevice::Unbuffered);
    }
    void add(QString line)
    {
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).replace(u'\n', QStringLiteral(" | "));
        m_file.write((line + u'\n').toUtf8());
    }

private:
    QFile m_file;
};

// --- the test's side

// The lines desk `name` recorded in `folder` (Record), a line cut short by its kill left out.
inline QStringList recorded(const QString &folder, const QString &name)
{
    QFile f(QDir(folder).filePath(QStringLiteral("record-") + name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString all = QString::fromUtf8(f.readAll());
    all.truncate(all.lastIndexOf(u'\n') + 1);
    return all.split(u'\n', Qt::SkipEmptyParts);
}

// Reads what desk `p` says, line by line, until a line beginning with `start` (each line awaited
// 10 s at most); the lines read, that line the last when it came.
inline QStringList linesUntil(QProcess &p, const QString &start)
{
    QStringList lines;
    while ((lines.isEmpty() || !lines.last().startsWith(start)) && (p.canReadLine() || p.waitForReadyRead(10000)))
        lines << QString::fromUtf8(p.readLine()).trimmed();
    return lines;
}

// What desks stored and what was refused them, kind by kind, summed over a test's rounds.
class KindTally {
public:
    void stored(const QString &kind, int n = 1) { m_counts[kind].first += n; }
    void refused(const QString &kind, int n = 1) { m_counts[kind].second += n; }
    int storedOf(const QString &kind) const
    {
        const auto i = m_counts.find(kind);
        return i == m_counts.end() ? 0 : i->second.first;
    }
    // The kinds of `drawn` no desk ever stored: what the run never tried in fact.
    QStringList neverStored(const QStringList &drawn) const
    {
        QStringList never;
        for (const QString &k : drawn)
            if (storedOf(k) == 0)
                never << k;
        return never;
    }
    // "new: 40 stored, 0 refused; correction: ..."
    std::string text() const
    {
        std::ostringstream o;
        for (const auto &[kind, n] : m_counts)
            o << (o.tellp() > 0 ? "; " : "") << kind.toStdString() << ": " << n.first << " stored, " << n.second
              << " refused";
        return o.str();
    }

private:
    std::map<QString, std::pair<int, int>> m_counts;
};

// A desk program starting with its arguments, its runtime folder (its single-instance lock) in `folder`.
inline std::unique_ptr<QProcess> startDesk(const QString &program, const QStringList &arguments, const QString &folder)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    p->setProcessEnvironment(env);
    p->start(program, arguments);
    return p;
}

// Waits (20 s at most) until every named desk has written its ready file; whether they all did.
inline bool allReady(const QString &folder, const QStringList &names)
{
    const QDir d(folder);
    const auto ready = [&] {
        return std::all_of(names.begin(), names.end(),
                           [&](const QString &n) { return QFile::exists(d.filePath(QStringLiteral("ready-") + n)); });
    };
    QElapsedTimer t;
    t.start();
    while (!ready() && t.elapsed() < 20000)
        QThread::msleep(2);
    return ready();
}

// Lets every waiting desk go on; whether the go file was written.
inline bool letAllGo(const QString &folder)
{
    QFile go(QDir(folder).filePath(QStringLiteral("go")));
    return go.open(QIODevice::WriteOnly);
}

// One desk "B" around a moment: starts `program` with `before`, an exchange folder of its own,
// "B" and `after` as its arguments, waits until it is ready, runs `meanwhile` (what another desk
// does at that moment), lets it go and waits for its end. What it said, line by line; a last line
// "(not ready)" or "(not finished)" when it did not get that far.
inline QStringList deskAround(const QString &program, const QStringList &before, const QStringList &after,
                              const std::function<void()> &meanwhile)
{
    const QTemporaryDir folder;
    const auto b =
        startDesk(program, before + QStringList{folder.path(), QStringLiteral("B")} + after, folder.path());
    const bool ready = b->waitForStarted(10000) && allReady(folder.path(), {QStringLiteral("B")});
    if (ready && meanwhile)
        meanwhile();
    letAllGo(folder.path());
    const bool finished = b->waitForFinished(30000);
    QStringList lines = QString::fromUtf8(b->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (!ready)
        lines << QStringLiteral("(not ready)");
    else if (!finished)
        lines << QStringLiteral("(not finished)");
    else if (lines.isEmpty())
        lines << QStringLiteral("(nothing said)");
    return lines;
}

} // namespace testing_support::desks
