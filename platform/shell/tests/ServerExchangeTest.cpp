#include "platform/shell/ServerExchange.h"
#include "platform/shell/ShellState.h"

#include "platform/settings/SettingsStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace platform::shell;

namespace {

TEST(ServerWire, DatesAndAmountsTravelAsExactText)
{
    EXPECT_EQ(wireDate(QDate(2025, 2, 5)), QJsonValue(u"2025-02-05"_s));
    EXPECT_TRUE(wireDate(QDate()).isNull());
    const struct {
        const char *amount;
        const char *wire;
    } amounts[] = {{"120.456", "120.4560"}, {"-5", "-5.0000"}, {"0.0001", "0.0001"},
                   {"-0.5", "-0.5000"},     {"0", "0.0000"},   {"922337203685477.5807", "922337203685477.5807"}};
    for (const auto &a : amounts) {
        const Currency c = Currency::fromDecimalText(QString::fromLatin1(a.amount));
        EXPECT_EQ(wireAmount(c), QJsonValue(QString::fromLatin1(a.wire))) << a.amount;
        EXPECT_EQ(amountFromWire(wireAmount(c)), c) << a.amount;
    }
    EXPECT_EQ(wireAmount(Currency::fromRaw(std::numeric_limits<qint64>::min())),
              QJsonValue(u"-922337203685477.5808"_s));
}

TEST(ServerWire, AnythingButTheExactFormsIsRefused)
{
    const QJsonValue notAmounts[] = {QJsonValue(120.456), QJsonValue(u"120.456"_s),  QJsonValue(u"120,4560"_s),
                                     QJsonValue(u"1e3"_s), QJsonValue(u" 1.0000"_s), QJsonValue(u"+1.0000"_s),
                                     QJsonValue()};
    for (const QJsonValue &v : notAmounts)
        EXPECT_FALSE(amountFromWire(v).has_value()) << QJsonDocument(QJsonArray{v}).toJson().toStdString();
    const QJsonValue notDates[] = {QJsonValue(u"2025-2-5"_s),   QJsonValue(u"2025-02-30"_s), QJsonValue(u"05-02-2025"_s),
                                   QJsonValue(u"2025-02-05T00:00"_s), QJsonValue(20250205), QJsonValue()};
    for (const QJsonValue &v : notDates)
        EXPECT_FALSE(dateFromWire(v).has_value()) << QJsonDocument(QJsonArray{v}).toJson().toStdString();
    EXPECT_EQ(dateFromWire(QJsonValue(u"2024-02-29"_s)), QDate(2024, 2, 29));
}

// One request through serveOne; the reply line as an object, and the exit code.
std::pair<QJsonObject, int> serve(const QByteArray &request, const ServerHandler &handler)
{
    QBuffer in, out;
    in.setData(request);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    const int code = serveOne(in, out, handler);
    EXPECT_TRUE(out.data().endsWith('\n'));
    EXPECT_EQ(out.data().count('\n'), 1) << "one reply line";
    return {QJsonDocument::fromJson(out.data()).object(), code};
}

TEST(ServerSide, OneRequestGivesOneReplyOfItsShape)
{
    const ServerHandler handler = [](const ServerRequest &r) -> ServerResult {
        if (r.member == u"Echo"_s)
            return {r.arguments, {}};
        if (r.member == u"Nie"_s)
            return {false, u"bo tak"_s};
        if (r.member == u"Baza"_s)
            throw ServerError(3024, u"Nie można otworzyć pliku"_s);
        if (r.member == u"Pada"_s)
            throw std::runtime_error("Brak pamięci");
        throw ServerError(ServerErrors::UnknownMember, u"Nieznana metoda"_s);
    };
    const struct {
        const char *request;
        const char *reply;
        int code;
    } cases[] = {
        {R"({"member":"Echo","arguments":["a",1,null]})" "\n", R"({"result":["a",1,null]})", 0},
        {R"({"member":"Echo"})", R"({"result":[]})", 0},
        {R"({"member":"Nie","arguments":[]})", R"({"reason":"bo tak","result":false})", 0},
        {R"({"member":"Baza","arguments":[]})", R"({"error":{"number":3024,"text":"Nie można otworzyć pliku"}})", 1},
        {R"({"member":"Pada"})", R"({"error":{"number":3107,"text":"Brak pamięci"}})", 1},
        {R"({"member":"Inna"})", R"({"error":{"number":3106,"text":"Nieznana metoda"}})", 1},
        {R"({"member":"Echo","arguments":{}})", R"({"error":{"number":3105,"text":"Niezrozumiałe wywołanie serwera."}})", 1},
        {R"(["Echo"])", R"({"error":{"number":3105,"text":"Niezrozumiałe wywołanie serwera."}})", 1},
        {"{\"member\":", R"({"error":{"number":3105,"text":"Niezrozumiałe wywołanie serwera."}})", 1},
        {"", R"({"error":{"number":3105,"text":"Niezrozumiałe wywołanie serwera."}})", 1},
    };
    for (const auto &c : cases) {
        const auto [reply, code] = serve(QByteArray(c.request), handler);
        EXPECT_EQ(reply, QJsonDocument::fromJson(c.reply).object()) << c.request;
        EXPECT_EQ(code, c.code) << c.request;
    }
}

// Programs of the shell stand in for servers: each reads the request line and does what it is told.
class CallerSide : public ::testing::Test {
protected:
    void TearDown() override { platform::shell::ResetForTests(); }
    static ServerProgram sh(const QString &script, int timeoutMs = 10000)
    {
        return {u"/bin/sh"_s, {u"-c"_s, script}, timeoutMs};
    }
};

TEST_F(CallerSide, TheRequestArrivesAndTheResultComesBack)
{
    // the request line is echoed back as the result
    const ServerResult r = callServer(sh(uR"(read l; printf '{"result": %s, "reason": "x"}\n' "$l")"_s),
                                      {u"WystawPrzelew"_s, QJsonArray{u"Ż'ółw"_s, true, wireAmount(Currency())}});
    EXPECT_EQ(r.value.toObject(),
              (QJsonObject{{u"member"_s, u"WystawPrzelew"_s},
                           {u"arguments"_s, QJsonArray{u"Ż'ółw"_s, true, u"0.0000"_s}}}));
    EXPECT_EQ(r.reason, u"x"_s);
}

TEST_F(CallerSide, TheServerReadsTheCallersSettingsFolder)
{
    QTemporaryDir settings;
    platform::settings::SetConfigDir(settings.path());
    const ServerResult r = callServer(sh(uR"(read l; printf '{"result": "%s"}\n' "$SUITE_CONFIG_DIR")"_s), {u"X"_s, {}});
    platform::settings::ResetForTests();
    EXPECT_EQ(r.value.toString(), settings.path());
}

TEST_F(CallerSide, EveryFailureOfTheExchangeIsAnErrorWithItsNumber)
{
    const struct {
        ServerProgram program;
        int number;
        const char *text;
    } cases[] = {
        {{u"/nie/ma/takiego/programu"_s, {}, 2000}, ServerErrors::NotStarted, "Nie można uruchomić programu"},
        {sh(u"read l; exit 3"_s), ServerErrors::NoReply, "zakończył pracę bez odpowiedzi"},
        {sh(u"read l; kill -9 $$"_s), ServerErrors::NoReply, "zakończył pracę bez odpowiedzi"},
        {sh(u"read l; echo 'Segmentation fault'"_s), ServerErrors::BadReply, "niezrozumiałą odpowiedź"},
        {sh(uR"(read l; echo '{"wynik": true}')"_s), ServerErrors::BadReply, "niezrozumiałą odpowiedź"},
        {sh(uR"(read l; echo '{"error": {"number": 3024, "text": "Nie ma pliku"}}')"_s), 3024, "Nie ma pliku"},
        {sh(u"read l; exec sleep 20"_s, 300), ServerErrors::TimedOut, "nie odpowiedział w czasie"},
    };
    for (const auto &c : cases) {
        QElapsedTimer clock;
        clock.start();
        try {
            callServer(c.program, {u"WystawPrzelew"_s, {}});
            ADD_FAILURE() << c.text;
        } catch (const ServerError &e) {
            EXPECT_EQ(e.number(), c.number) << c.text;
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.text))) << e.text().toStdString();
        }
        EXPECT_LT(clock.elapsed(), 5000) << c.text;
    }
}

TEST_F(CallerSide, AServerThatGoesOnRunningIsLeftRunningAndEndedOnlyByItsOwner)
{
    const ServerResult r =
        callServer(sh(uR"(read l; echo '{"result": true}'; exec sleep 30)"_s), {u"UruchomZBaza"_s, {}}, true);
    EXPECT_EQ(r.value, QJsonValue(true));
    ASSERT_EQ(RunningServers().size(), 1);
    QProcess *server = RunningServers().first();
    EXPECT_EQ(server->state(), QProcess::Running);

    // one that ends by itself is forgotten
    callServer(sh(uR"(read l; echo '{"result": true}'; exec sleep 0.2)"_s), {u"UruchomZBaza"_s, {}}, true);
    EXPECT_EQ(RunningServers().size(), 2);
    QElapsedTimer clock;
    clock.start();
    while (RunningServers().size() > 1 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(RunningServers(), QList<QProcess *>{server});

    platform::shell::ResetForTests();
    EXPECT_TRUE(RunningServers().isEmpty());
}

TEST(SuitePrograms, BesideTheRunningProgramElseAsBuiltElseNone)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(suiteProgram(self, u"/bin/sh"_s), QCoreApplication::applicationFilePath());
    EXPECT_EQ(suiteProgram(u"nie-ma-takiego"_s, u"/bin/sh"_s), u"/bin/sh"_s);
    EXPECT_EQ(suiteProgram(u"nie-ma-takiego"_s, u"/nie/ma/takiego"_s), QString());
    EXPECT_EQ(suiteProgram(u"nie-ma-takiego"_s), QString());
}

} // namespace
