#pragma once
// The exchange with a program of the suite started as an automation server. The program runs
// once per call with its server switch, reads one JSON request on its standard input (the
// member and its arguments) and writes one JSON reply on its standard output (the result, or an
// error number and text), each one line. On the wire a date is the text "YYYY-MM-DD" and an
// amount the decimal text with a dot and four decimals ("120.4560", "-5.0000"), never a floating
// number. A program that cannot be started, dies, stays silent past its time or answers
// nonsense is an error for the caller.
//
//   request  {"member": "WystawPrzelew", "arguments": [ ... ]}
//   reply    {"result": <value>}  or  {"result": false, "reason": "<why>"}
//            or  {"error": {"number": <n>, "text": "<text>"}}

#include "platform/text/Currency.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

class QIODevice;

namespace platform::shell {

// Numbers of the failures of the exchange itself.
namespace ServerErrors {
enum : int {
    NotStarted = 3101,    // the program cannot be started
    NoReply = 3102,       // it ended without a reply
    BadReply = 3103,      // its reply is no reply
    TimedOut = 3104,      // it did not answer in time
    BadRequest = 3105,    // the request is no request
    UnknownMember = 3106, // the program has no such member
    Failed = 3107,        // the member failed without a number of its own
};
}

class ServerError : public std::runtime_error {
public:
    ServerError(int number, const QString &text);
    int number() const { return m_number; }
    QString text() const { return m_text; }

private:
    int m_number;
    QString m_text;
};

// ---- values on the wire --------------------------------------------------------------------
QJsonValue wireDate(const QDate &date);  // "YYYY-MM-DD"; null for a null date
QJsonValue wireAmount(Currency amount);  // "120.4560"
// Only "YYYY-MM-DD" of a real day; anything else is none.
std::optional<QDate> dateFromWire(const QJsonValue &value);
// Only an optional "-", digits, "." and four digits; anything else (a JSON number too) is none.
std::optional<Currency> amountFromWire(const QJsonValue &value);

struct ServerRequest {
    QString member;
    QJsonArray arguments;
};

// What a member answers: its result, and for a false result the reason.
struct ServerResult {
    QJsonValue value;
    QString reason;
};

// ---- the caller's side -----------------------------------------------------------------------
struct ServerProgram {
    QString program;       // the executable
    QStringList arguments; // given before the server switch (the suite folder, ...)
    int timeoutMs = 60000; // for the start and for the reply each
};

// One call: starts the program with its arguments and "--server" (reading the caller's per-user
// settings folder), hands it the request, reads its reply and waits for its end. An error reply
// and every failure of the exchange throw ServerError. With `keepsRunning` the program answers
// and goes on running (it shows its window): it is not waited for and outlives the caller.
ServerResult callServer(const ServerProgram &program, const ServerRequest &request, bool keepsRunning = false);

// The executable of a program of the suite: `name` beside the running program, else `fallback`
// (the program as the build made it); "" when neither is there.
QString suiteProgram(const QString &name, const QString &fallback = {});

// ---- the server's side -------------------------------------------------------------------------
// Runs a member. Throws ServerError for an error reply (UnknownMember for a member it lacks);
// any other exception becomes the error reply Failed with its text.
using ServerHandler = std::function<ServerResult(const ServerRequest &)>;

// Reads one request line from `in`, runs the handler and writes the one reply line to `out`.
// 0 when the member ran, 1 after an error reply.
int serveOne(QIODevice &in, QIODevice &out, const ServerHandler &handler);

// A server that goes on running after its reply (with its window) lets go of the caller's
// pipes: its standard input, output and error turn to the null device.
void releaseStandardChannels();

} // namespace platform::shell
