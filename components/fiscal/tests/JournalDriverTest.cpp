#include "components/fiscal/JournalDriver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace components::fiscal;

namespace {

constexpr qint32 No = IFiscalPrinter::NoRate;

class JournalDriverTest : public ::testing::Test {
protected:
    QString file(const char *name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    void writeIni(const char *text) const
    {
        QFile f(settingsFile(dir.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    JournalDriver driver(DriverSettings s = {}) const
    {
        return JournalDriver(std::move(s), journalFile(dir.path()));
    }
    QStringList journalLines() const
    {
        QFile f(journalFile(dir.path()));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
};

TEST_F(JournalDriverTest, SettingsComeFromTheIniFileOfTheSuiteFolder)
{
    const struct {
        const char *name;
        const char *ini; // nullptr: no file
        bool missing;
        QList<int> ports;
        IFiscalPrinter::PtuRates ptu;
        QStringList refusals; // "call:n"
    } cases[] = {
        {"no file", nullptr, false, {1}, {2300, 800, 500, 0, No, No, No}, {}},
        {"missing", "[Driver]\nMissing=1\n", true, {1}, {2300, 800, 500, 0, No, No, No}, {}},
        {"ports", "[Driver]\nPorts=2, 3,x\n", false, {2, 3}, {2300, 800, 500, 0, No, No, No}, {}},
        {"no port opens", "[Driver]\nPorts=\n", false, {}, {2300, 800, 500, 0, No, No, No}, {}},
        {"rates with a gap",
         "[driver]\nPTU=2300,,800,x,0,550,700,900\n",
         false,
         {1},
         {2300, No, 800, No, 0, 550, 700},
         {}},
        {"refusals",
         "[Driver]\nRefuse=DfConnect:1, DfTrsLnSmp ,DfTrsHdr:x,DfTrsCancel:0\n",
         false,
         {1},
         {2300, 800, 500, 0, No, No, No},
         {u"DfConnect:1"_s, u"DfTrsLnSmp:0"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(settingsFile(dir.path()));
        if (c.ini)
            writeIni(c.ini);
        const DriverSettings s = DriverSettings::read(settingsFile(dir.path()));
        EXPECT_EQ(s.missing, c.missing);
        EXPECT_EQ(s.ports, c.ports);
        EXPECT_EQ(s.ptu, c.ptu);
        QStringList refusals;
        for (const auto &r : s.refusals)
            refusals << r.call + u':' + QString::number(r.occurrence);
        EXPECT_EQ(refusals, c.refusals);
    }
}

TEST_F(JournalDriverTest, AMissingDriverCannotBeLoaded)
{
    writeIni("[Driver]\nMissing=1\n");
    EXPECT_EQ(loadDriver(dir.path()), nullptr);
    writeIni("[Driver]\nMissing=0\nPorts=4\n");
    const auto d = loadDriver(dir.path());
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->DfConnect(4), 0);
    EXPECT_TRUE(QFile::exists(journalFile(dir.path())));
}

TEST_F(JournalDriverTest, AReceiptIsJournalledWithItsBytesInHexAndDecoded)
{
    JournalDriver d = driver();
    QByteArray name, footer;
    ASSERT_NE(d.DfWin2Maz(QByteArray("Mas\xB3o"), name), 0); // "Masło" in Windows-1250
    ASSERT_NE(d.DfWin2Maz(QByteArray("Dzi\xEAkujemy"), footer), 0);
    EXPECT_EQ(footer.toHex(' ').toUpper(), "44 7A 69 91 6B 75 6A 65 6D 79");
    IFiscalPrinter::Status status;
    ASSERT_NE(d.DfConnect(1), 0);
    ASSERT_NE(d.DfFStRqDecode(status), 0);
    EXPECT_EQ(status.ptu, (IFiscalPrinter::PtuRates{2300, 800, 500, 0, No, No, No}));
    ASSERT_NE(d.DfTrsHdr(0, 1, "Sklep", "", ""), 0);
    ASSERT_NE(d.DfTrsLnSmp(1, name, "2.5", 'A', 399, 998), 0);
    ASSERT_NE(d.DfTrsExitOkExt(0, 1, 0, "00A", footer, "", "", 1000, 998), 0);
    ASSERT_NE(d.DfDisconnect(), 0);

    const QStringList lines = journalLines();
    ASSERT_EQ(lines.size(), 5);
    const QString expected[] = {
        u"DfConnect port=1 -> 1"_s,
        u"DfTrsHdr mode=0 lines=1 line1=<53 6B 6C 65 70> \"Sklep\" line2=<> \"\" line3=<> \"\" -> 1"_s,
        u"DfTrsLnSmp number=1 name=<4D 61 73 92 6F> \"Masło\" quantity=<32 2E 35> \"2.5\" ptu=65 'A' price=399 "
        "value=998 -> 1"_s,
        u"DfTrsExitOkExt mode=0 lines=1 option=0 code=<30 30 41> \"00A\" footer1=<44 7A 69 91 6B 75 6A 65 6D 79> "
        "\"Dziękujemy\" footer2=<> \"\" footer3=<> \"\" paid=1000 total=998 -> 1"_s,
        u"DfDisconnect -> 1"_s,
    };
    for (int i = 0; i < 5; ++i) {
        // each line starts with the time of the call
        EXPECT_TRUE(QDateTime::fromString(lines[i].left(23), u"yyyy-MM-dd hh:mm:ss.zzz"_s).isValid()) << i;
        EXPECT_EQ(lines[i].mid(24), expected[i]);
    }
    EXPECT_EQ(d.journal().size(), 5);
    EXPECT_EQ(d.journal()[2].arg(u"name"_s).toByteArray(), name);
}

TEST_F(JournalDriverTest, TextsWithoutAMazoviaCodeBecomeQuestionMarks)
{
    JournalDriver d = driver();
    QByteArray out;
    ASSERT_NE(d.DfWin2Maz(QByteArray("\x80 5 \x9E"), out), 0); // euro sign, z with caron
    EXPECT_EQ(out, "? 5 ?");
}

// The driver answers as a printer would: calls out of their order are refused and journalled.
TEST_F(JournalDriverTest, CallsOutOfOrderAreRefused)
{
    DriverSettings s;
    s.ports = {1, 2};
    JournalDriver d = driver(s);
    IFiscalPrinter::Status status;
    EXPECT_EQ(d.DfFStRqDecode(status), 0);      // not connected
    EXPECT_EQ(d.DfTrsHdr(0, 0, "", "", ""), 0); // not connected
    EXPECT_EQ(d.DfConnect(3), 0);               // a port that is not there
    ASSERT_NE(d.DfConnect(2), 0);
    EXPECT_EQ(d.DfTrsLnSmp(1, "a", "1", 'A', 1, 1), 0); // no transaction
    EXPECT_EQ(d.DfTrsCancel(), 0);                      // nothing to cancel
    EXPECT_EQ(d.DfTrsHdr(0, 4, "", "", ""), 0);         // four header lines
    ASSERT_NE(d.DfTrsHdr(0, 0, "", "", ""), 0);
    EXPECT_EQ(d.DfTrsExitOkExt(0, 0, 0, "00A", "", "", "", 0, 0), 0); // a receipt of no line
    EXPECT_EQ(d.DfTrsLnSmp(2, "a", "1", 'A', 1, 1), 0);               // lines are numbered from 1
    ASSERT_NE(d.DfTrsLnSmp(1, "a", "1", 'A', 1, 1), 0);
    ASSERT_NE(d.DfDisconnect(), 0);
    // the printer keeps the open transaction over a new connection until it is cancelled
    ASSERT_NE(d.DfConnect(1), 0);
    EXPECT_EQ(d.DfTrsHdr(0, 0, "", "", ""), 0);
    ASSERT_NE(d.DfTrsCancel(), 0);
    EXPECT_NE(d.DfTrsHdr(0, 0, "", "", ""), 0);

    QStringList results;
    for (const JournalEntry &e : d.journal())
        results << e.call + u' ' + QString::number(e.result);
    EXPECT_EQ(results,
              (QStringList{u"DfTrsHdr 0"_s, u"DfConnect 0"_s, u"DfConnect 1"_s, u"DfTrsLnSmp 0"_s,
                           u"DfTrsCancel 0"_s, u"DfTrsHdr 0"_s, u"DfTrsHdr 1"_s, u"DfTrsExitOkExt 0"_s,
                           u"DfTrsLnSmp 0"_s, u"DfTrsLnSmp 1"_s, u"DfDisconnect 1"_s, u"DfConnect 1"_s,
                           u"DfTrsHdr 0"_s, u"DfTrsCancel 1"_s, u"DfTrsHdr 1"_s}));
}

// Like a printer, the driver works the receipt out from its lines: 2 x 36,90 and 3 x 3,68 are
// 84,84, and a closing with any other total is refused.
TEST_F(JournalDriverTest, TheReceiptIsWorkedOutFromItsLines)
{
    JournalDriver d = driver();
    ASSERT_NE(d.DfConnect(1), 0);
    ASSERT_NE(d.DfTrsHdr(0, 0, "", "", ""), 0);
    EXPECT_EQ(d.DfTrsLnSmp(1, "Kawa", "2", 'A', 3690, 7381), 0);   // not its price times its quantity
    EXPECT_EQ(d.DfTrsLnSmp(1, "Kawa", "dwa", 'A', 3690, 7380), 0); // no quantity
    ASSERT_NE(d.DfTrsLnSmp(1, "Kawa", "2", 'A', 3690, 7380), 0);
    ASSERT_NE(d.DfTrsLnSmp(2, "Cukier", "3", 'C', 368, 1104), 0);
    ASSERT_NE(d.DfTrsLnSmp(3, "Herbata", "0.333", 'A', 999, 333), 0); // 3,32667 to the grosz
    EXPECT_EQ(d.DfTrsExitOkExt(0, 0, 0, "00A", "", "", "", 8817, 8816), 0);
    ASSERT_NE(d.DfTrsExitOkExt(0, 0, 0, "00A", "", "", "", 9000, 8817), 0);
    // a new receipt counts from nothing
    ASSERT_NE(d.DfTrsHdr(0, 0, "", "", ""), 0);
    ASSERT_NE(d.DfTrsLnSmp(1, "Kawa", "1", 'A', 3690, 3690), 0);
    EXPECT_EQ(d.DfTrsExitOkExt(0, 0, 0, "00A", "", "", "", 3690, 12507), 0);
    ASSERT_NE(d.DfTrsExitOkExt(0, 0, 0, "00A", "", "", "", 3690, 3690), 0);
}

TEST_F(JournalDriverTest, RefusalsCountTheCallsSinceTheDriverWasLoaded)
{
    DriverSettings s;
    s.refusals = {{u"DfConnect"_s, 2}, {u"DfWin2Maz"_s, 0}};
    JournalDriver d = driver(s);
    QByteArray out;
    EXPECT_NE(d.DfConnect(1), 0);
    EXPECT_EQ(d.DfConnect(1), 0);
    EXPECT_NE(d.DfConnect(1), 0);
    EXPECT_EQ(d.DfWin2Maz("a", out), 0);
    EXPECT_EQ(d.DfWin2Maz("b", out), 0);
    EXPECT_EQ(d.journal().size(), 3); // conversions are not journalled
    EXPECT_EQ(d.journal()[1].result, 0);
}

TEST_F(JournalDriverTest, AJournalThatCannotBeWrittenFailsTheCall)
{
    JournalDriver d({}, file("no-such-folder/drukarka_fiskalna.log"));
    EXPECT_EQ(d.DfConnect(1), 0);
    EXPECT_EQ(d.DfTrsHdr(0, 0, "", "", ""), 0);
}

} // namespace
