/*
 * Carries a call from one program of the suite to another and its answer back. callServer() starts
 * the program, writes one request line and reads one reply line, which resultOf() turns into a
 * ServerResult or a thrown ServerError. In the started program serveOne() reads that line, runs
 * the handler and writes the outcome. A ServerError thrown by the handler therefore comes out of
 * callServer() with the same number and text.
 */
#include "platform/shell/ServerExchange.h"

#include "platform/settings/SettingsStore.h"
#include "platform/shell/ShellState.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace platform::shell {

ServerError::ServerError(int number, const QString &text)
    : std::runtime_error(text.toStdString()), m_number(number), m_text(text)
{
}

// ---- values --------------------------------------------------------------------------------------

QJsonValue wireDate(const QDate &date)
{
    return date.isValid() ? QJsonValue(date.toString(u"yyyy-MM-dd"_s)) : QJsonValue(QJsonValue::Null);
}

QJsonValue wireAmount(Currency amount)
{
    const qint64 raw = amount.raw();
    // Negating in unsigned arithmetic also works for the smallest qint64, whose magnitude does not
    // fit a qint64. With a Scale of 10000, raw -50000 gives the sign, 5, and 0 padded to 0000:
    // "-5.0000".
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    return u"%1%2.%3"_s.arg(raw < 0 ? u"-"_s : QString())
        .arg(magnitude / quint64(Currency::Scale))
        .arg(magnitude % quint64(Currency::Scale), 4, 10, QChar(u'0'));
}

std::optional<QDate> dateFromWire(const QJsonValue &value)
{
    static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    if (!value.isString() || !form.match(value.toString()).hasMatch())
        return std::nullopt;
    // The pattern fixes only the shape: 2023-02-30 passes it and is turned away here as no real
    // day.
    const QDate date = QDate::fromString(value.toString(), u"yyyy-MM-dd"_s);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<Currency> amountFromWire(const QJsonValue &value)
{
    static const QRegularExpression form(u"^-?\\d+\\.\\d{4}$"_s);
    if (!value.isString() || !form.match(value.toString()).hasMatch())
        return std::nullopt;
    return Currency::parseDecimal(value.toString());
}

// ---- the caller -------------------------------------------------------------------------------------

namespace {

// Compact JSON has no line break of its own, as one inside a string is escaped, so the added one
// marks the end of the message.
QByteArray line(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n'; }

ServerResult resultOf(const QByteArray &reply, const QString &program)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(reply.trimmed(), &error);
    const QJsonObject o = doc.object();
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        // A result counts even beside an error. A reason that is not text spoils it, and such a
        // reply ends as BadReply unless it also carries a proper error.
        if (o.contains(u"result"_s) && (!o.contains(u"reason"_s) || o.value(u"reason"_s).isString()))
            return {o.value(u"result"_s), o.value(u"reason"_s).toString()};
        const QJsonObject e = o.value(u"error"_s).toObject();
        if (e.value(u"number"_s).isDouble() && e.value(u"text"_s).isString())
            throw ServerError(e.value(u"number"_s).toInt(), e.value(u"text"_s).toString());
    }
    throw ServerError(ServerErrors::BadReply, u"Program %1 dał niezrozumiałą odpowiedź."_s.arg(program));
}

// Keeps a server that goes on running with its window: never destroyed by the caller (that would
// end it), deleted once it has ended.
void keepRunning(std::unique_ptr<QProcess> process)
{
    // From here the list and the handler below look after the process. The handler runs inside a
    // signal of the very object it removes, hence deleteLater() and not delete.
    QProcess *p = process.release();
    detail::state().runningServers.append(p);
    QObject::connect(p, &QProcess::finished, p, [p] {
        detail::state().runningServers.removeAll(p);
        p->deleteLater();
    });
}

} // namespace

ServerResult callServer(const ServerProgram &program, const ServerRequest &request, bool keepsRunning)
{
    const QString name = QFileInfo(program.program).completeBaseName();
    auto p = std::make_unique<QProcess>();
    // The server's error output goes to the caller's own, so only the reply arrives on the pipe
    // read below.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"SUITE_CONFIG_DIR"_s, platform::settings::ConfigDir()); // the caller's per-user settings
    p->setProcessEnvironment(environment);
    p->start(program.program, program.arguments + QStringList{u"--server"_s});
    if (!p->waitForStarted(program.timeoutMs))
        throw ServerError(ServerErrors::NotStarted,
                          u"Nie można uruchomić programu %1: %2"_s.arg(program.program, p->errorString()));
    p->write(line({{u"member"_s, request.member}, {u"arguments"_s, request.arguments}}));
    p->closeWriteChannel();

    // The reply gets a time of its own after the start, so with 60000 ms a silent program can hold
    // the caller for up to about two minutes.
    const QDeadlineTimer deadline(program.timeoutMs);
    // Bytes that have arrived may be only part of a line, so the wait is repeated until a whole
    // line is there, the server has ended or the time is up.
    while (!p->canReadLine() && p->state() != QProcess::NotRunning && !deadline.hasExpired())
        p->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    if (!p->canReadLine() && p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(1000);
        throw ServerError(ServerErrors::TimedOut, u"Program %1 nie odpowiedział w czasie."_s.arg(name));
    }
    // A server that has ended may have left out the closing line break; what it wrote still counts
    // as its reply.
    const QByteArray reply = p->canReadLine() ? p->readLine() : p->readAll();
    if (reply.trimmed().isEmpty())
        throw ServerError(ServerErrors::NoReply, u"Program %1 zakończył pracę bez odpowiedzi."_s.arg(name));
    if (keepsRunning) {
        // The reply is read before the process is handed over: an error reply throws, p is
        // destroyed, and QProcess then ends a program that still runs.
        ServerResult result = resultOf(reply, name);
        if (p->state() != QProcess::NotRunning)
            keepRunning(std::move(p));
        return result;
    }
    // The server has only what is left of the reply's time to end by itself.
    if (!p->waitForFinished(int(std::max<qint64>(1, deadline.remainingTime())))) {
        p->kill(); // it answered; a program that does not end is not waited for longer
        p->waitForFinished(1000);
    }
    return resultOf(reply, name);
}

QString suiteProgram(const QString &name, const QString &fallback)
{
#ifdef Q_OS_WIN
    const QString file = name + u".exe"_s;
#else
    const QString file = name;
#endif
    // The ending for Windows is added to the name only; the fallback is taken as it stands.
    const QFileInfo beside(QCoreApplication::applicationDirPath() + u'/' + file);
    if (beside.isFile() && beside.isExecutable())
        return beside.filePath();
    const QFileInfo built(fallback);
    return !fallback.isEmpty() && built.isFile() && built.isExecutable() ? built.filePath() : QString();
}

// ---- the server ------------------------------------------------------------------------------------

namespace {

QJsonObject errorReply(int number, const QString &text)
{
    return {{u"error"_s, QJsonObject{{u"number"_s, number}, {u"text"_s, text}}}};
}

} // namespace

int serveOne(QIODevice &in, QIODevice &out, const ServerHandler &handler)
{
    QJsonObject reply;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(in.readLine().trimmed(), &error);
    const QJsonObject o = doc.object();
    // The arguments may be left out and then reach the handler as an empty array, but anything
    // other than an array is refused.
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !o.value(u"member"_s).isString()
        || (o.contains(u"arguments"_s) && !o.value(u"arguments"_s).isArray())) {
        reply = errorReply(ServerErrors::BadRequest, u"Niezrozumiałe wywołanie serwera."_s);
    } else {
        try {
            const ServerResult r = handler({o.value(u"member"_s).toString(), o.value(u"arguments"_s).toArray()});
            reply = {{u"result"_s, r.value}};
            if (!r.reason.isEmpty())
                reply.insert(u"reason"_s, r.reason);
        } catch (const ServerError &e) {
            // ServerError is itself a std::exception, so it has to be caught first or its number
            // would be replaced by Failed.
            reply = errorReply(e.number(), e.text());
        } catch (const std::exception &e) {
            reply = errorReply(ServerErrors::Failed, QString::fromUtf8(e.what()));
        }
    }
    out.write(line(reply));
    // File devices buffer what is written. Without the flush a server that goes on running could
    // keep the line back while its caller waits for it.
    if (auto *file = qobject_cast<QFileDevice *>(&out))
        file->flush();
    return reply.contains(u"error"_s) ? 1 : 0;
}

void releaseStandardChannels()
{
#ifdef Q_OS_WIN
    const char *null = "NUL";
#else
    const char *null = "/dev/null";
#endif
    // Call this only after serveOne() has written the reply, since later output goes to the null
    // device. The old channels are closed as freopen() replaces each stream.
    std::fflush(stdout);
    std::fflush(stderr);
    [[maybe_unused]] FILE *in = std::freopen(null, "r", stdin);
    [[maybe_unused]] FILE *out = std::freopen(null, "w", stdout);
    [[maybe_unused]] FILE *err = std::freopen(null, "w", stderr);
}

} // namespace platform::shell
