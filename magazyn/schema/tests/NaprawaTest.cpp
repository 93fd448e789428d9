// Repair of the open company database, and the "Admin" right of the three service tools.
#include "common/access/Access.h"
#include "tests/support/CompanyFileCheck.h"
#include "magazyn/schema/Naprawa.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/frmBazaBezp.h"
#include "magazyn/schema/frmdel.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace magazyn;

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::Workspace;
using platform::ui::ScriptedUi;

namespace {

const QString Success = QString::fromUtf8(Naprawa::SuccessText);
const QString Failure = QString::fromUtf8(Naprawa::FailureText);

// The shell's company handling as the repair sees it: the company opens in the program's
// workspace and the open runs the structure upgrade.
class TestCompany : public Naprawa::CompanyHost {
public:
    QString databasePath() const override { return path; }
    // Destroying db closes the connection, which lets the file be worked on. The empty path then
    // means that no company is open.
    void ZamknijFirme() override
    {
        ++closes;
        db.reset();
        path.clear();
    }
    // Failed attempts are counted too. The path is set last, so it names the file only after both
    // the opening and the upgrade have succeeded.
    bool openCompany(const QString &file) override
    {
        ++opens;
        try {
            db = ws.OpenDatabase(file);
        } catch (const platform::db::DbError &) {
            return false;
        }
        if (!magazyn::PoprawBaze(*db).ok)
            return false;
        path = file;
        return true;
    }

    // Declared before db, so the database is destroyed while its workspace still exists.
    Workspace ws;
    std::unique_ptr<Database> db;
    QString path;
    int opens = 0;
    int closes = 0;
};

class RepairTest : public ::testing::Test {
protected:
    // Opens a fresh company and gives it 200 customers less the last, then keeps their list in
    // before for comparison after the repair.
    void SetUp() override
    {
        path = magazyn_schema_test::CopyOfNewCompanyDb(dir.path());
        ASSERT_TRUE(company.openCompany(path));
        // Forgets the opening done here, so the tests count only those made by the repair.
        company.opens = 0;
        // customers with Polish names, enough for several pages of rows
        platform::db::Transaction t(*company.db);
        // Numbers are padded to three digits, so the seventh customer is "Żółć 007".
        for (int i = 1; i <= 200; ++i)
            company.db->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Żółć %1"_s.arg(i, 3, 10, QLatin1Char('0'))},
                                                  {u"MIASTO"_s, u"Łódź"_s}});
        // the last one goes: its number must never be given again
        lastId = company.db->scalar(u"SELECT MAX(ID) FROM KONTRAHENCI"_s).toLongLong();
        company.db->remove(u"KONTRAHENCI"_s, u"ID"_s, lastId);
        t.commit();
        before = customers(*company.db);
    }

    // Gives one "ID|NAZWA|MIASTO" string per customer in ID order, so two databases compare equal
    // whatever order their rows are stored in.
    static QStringList customers(Database &db)
    {
        QStringList out;
        auto rs = db.query(u"SELECT ID, NAZWA, MIASTO FROM KONTRAHENCI ORDER BY ID"_s);
        for (; !rs.eof(); rs.next())
            out << u"%1|%2|%3"_s.arg(rs.getLong(0)).arg(rs.getString(1), rs.getString(2));
        return out;
    }

    // Gives an empty array when the file cannot be opened.
    QByteArray fileBytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Names come without their folder, so a caller that opens one has to go through
    // dir.filePath().
    QStringList beside(const QString &pattern) const
    {
        return QDir(dir.path()).entryList({pattern}, QDir::Files);
    }

    // Must stay above dir, whose initializer reads its path.
    QTemporaryDir tempDir;
    QDir dir{tempDir.path()};
    QString path;
    TestCompany company;
    QStringList before;
    qint64 lastId = 0;
};

TEST_F(RepairTest, UndamagedOpenCompanyIsCompactedAndOpenedAgainWithItsData)
{
    // The answer is scripted beforehand because the message appears while the repair is running.
    ScriptedUi::expectText(Success, platform::ui::vbOK);
    EXPECT_TRUE(Naprawa::repairCompany(company, true));

    ASSERT_EQ(ScriptedUi::log().size(), 1);
    const auto &komunikat = ScriptedUi::log().first();
    EXPECT_EQ(komunikat.text, Success);
    EXPECT_EQ(komunikat.flags, platform::ui::vbInformation);
    EXPECT_EQ(komunikat.title, platform::ui::AppTitle());
    // One close and one opening: the company is let go for the work and is open again on the same
    // path at the end.
    EXPECT_EQ(company.closes, 1);
    EXPECT_EQ(company.opens, 1);
    ASSERT_TRUE(company.db);
    EXPECT_EQ(company.databasePath(), path);
    EXPECT_EQ(customers(*company.db), before);
    // An undamaged file leaves no backup copy behind.
    EXPECT_TRUE(beside(u"*.kopia-*"_s).isEmpty());
    EXPECT_EQ(platform::ui::BusyCount(), 0);
}

TEST_F(RepairTest, WithNoCompanyOpenShowsTheFailureAndChangesNothing)
{
    company.ZamknijFirme();
    // Sets the count back after the test's own close, so the zero expected below speaks of the
    // repair alone.
    company.closes = 0;
    const QByteArray file = fileBytes();

    ScriptedUi::expectText(Failure, platform::ui::vbOK);
    EXPECT_FALSE(Naprawa::repairCompany(company, true));

    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().first().text, Failure);
    EXPECT_EQ(ScriptedUi::log().first().flags, platform::ui::vbCritical);
    EXPECT_EQ(company.closes, 0);
    EXPECT_EQ(company.opens, 0);
    EXPECT_EQ(fileBytes(), file);
}

// Damage written over a closed file; the company counts as open on it.
enum class Outcome { Rebuilt, Recovered, Nothing };
struct Damage {
    const char *name;
    // Root page hit: of an index of KONTRAHENCI or of the table itself; "" truncates the
    // file to half its size.
    const char *what;
    bool wholePage; // the whole page scribbled over; else only its count of fragmented bytes
    Outcome outcome;
};

class DamagedFileTest : public RepairTest, public ::testing::WithParamInterface<Damage> {};

// Damages the closed file in one chosen place, runs the repair and checks one of two endings: the
// company open again with all its customers, or a failure message with the file unchanged byte for
// byte.
TEST_P(DamagedFileTest, IsRebuiltWithoutLossOrReportedAndLeftAsItWas)
{
    suite_test::SkipCompanyFileCheck(u"a company file damaged on purpose for its repair"_s);
    const Damage d = GetParam();
    qint64 page = 0, pageSize = 0;
    // The page has to be looked up while the company is still open. Sorting by name makes the
    // choice the same on each run when there are several indexes.
    if (*d.what) {
        const QString sql = u"SELECT rootpage FROM sqlite_master WHERE type = ? AND tbl_name = 'KONTRAHENCI' "
                            "ORDER BY name LIMIT 1"_s;
        page = company.db->scalar(sql, {QString::fromLatin1(d.what)}).toLongLong();
        pageSize = company.db->scalar(u"PRAGMA page_size"_s).toLongLong();
        // Page 1 holds the SQLite file header and the schema, so the damage must land on a later
        // page.
        ASSERT_GT(page, 1);
    }
    company.ZamknijFirme();
    company.closes = 0;
    // Pages waiting in a write-ahead log would be read in place of those in the main file and
    // could hide the damage.
    ASSERT_FALSE(QFile::exists(path + u"-wal"_s));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (page > 0 && d.wholePage) {
            // SQLite numbers pages from 1, so page p begins at (p - 1) * pageSize: with pages of
            // 4096 bytes, page 5 begins at 16384.
            f.seek((page - 1) * pageSize);
            f.write(QByteArray(int(pageSize), '\x5a'));
        } else if (page > 0) {
            // Byte 7 of the b-tree page header is the count of fragmented bytes. Only that count
            // changes, so the rows on the page stay as written.
            f.seek((page - 1) * pageSize + 7);
            f.write(QByteArray(1, '\x21'));
        } else {
            ASSERT_TRUE(f.resize(f.size() / 2));
        }
    }
    // Makes sure the damage is one the integrity check notices; otherwise the test would repair a
    // sound file.
    ASSERT_FALSE(Database::integrityCheck(path).ok);
    const QByteArray damaged = fileBytes();
    // Set by hand rather than through openCompany, which would open the damaged file and run the
    // upgrade on it.
    company.path = path; // the company was open on the damaged file

    if (d.outcome == Outcome::Rebuilt) {
        ScriptedUi::expectText(Success, platform::ui::vbOK);
        EXPECT_TRUE(Naprawa::repairCompany(company, true));
        ASSERT_TRUE(company.db);
        EXPECT_EQ(customers(*company.db), before);
        EXPECT_TRUE(company.db->integrityCheck().ok);
        // lastId belonged to the customer removed in SetUp. Numbering from the highest remaining
        // row would give lastId again, so lastId + 1 shows that the rebuilt file kept the counter.
        EXPECT_EQ(company.db->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Nowy"_s}}), lastId + 1);
        // the damaged original is kept beside the database
        const QStringList backups = beside(u"firma.mdb.kopia-*"_s);
        ASSERT_EQ(backups.size(), 1);
        QFile backup(dir.filePath(backups.first()));
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        EXPECT_EQ(backup.readAll(), damaged);
    } else {
        ScriptedUi::expectText(Failure, platform::ui::vbOK);
        EXPECT_FALSE(Naprawa::repairCompany(company, true));
        ASSERT_EQ(ScriptedUi::log().size(), 1);
        // The failure text comes first and the reason is added after it, hence the comparison of
        // the beginning only.
        EXPECT_TRUE(ScriptedUi::log().first().text.startsWith(Failure));
        EXPECT_TRUE(ScriptedUi::log().first().text.contains(u"uszkodzony"_s));
        EXPECT_EQ(company.opens, 0);
        EXPECT_FALSE(company.db);
        EXPECT_EQ(fileBytes(), damaged);
        // rows that could be read are offered in a file of their own, never put in place
        const QStringList recoveredFiles = beside(u"firma.mdb.odzyskana-*"_s);
        // Exactly one file when the rows could be read, and none when they could not.
        ASSERT_EQ(recoveredFiles.size(), d.outcome == Outcome::Recovered ? 1 : 0);
        if (d.outcome == Outcome::Recovered) {
            EXPECT_TRUE(ScriptedUi::log().first().text.contains(recoveredFiles.first()));
            auto recovered = Database::open(dir.filePath(recoveredFiles.first()));
            EXPECT_EQ(customers(*recovered), before);
        }
    }
    // Working files must be gone after either ending.
    EXPECT_TRUE(beside(u"*.naprawa-*"_s).isEmpty());
    EXPECT_EQ(platform::ui::BusyCount(), 0);
}

// A ruined index page costs no rows, since the table is intact. A ruined table page cuts off the
// rows under it. For the truncated file wholePage has no effect, because no page is looked up.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest,
                         ::testing::Values(Damage{"IndexPage", "index", true, Outcome::Rebuilt},
                                           Damage{"TablePage", "table", true, Outcome::Nothing},
                                           Damage{"TablePageHeader", "table", false, Outcome::Recovered},
                                           Damage{"Truncated", "", true, Outcome::Nothing}),
                         [](const auto &p) { return std::string(p.param.name); });

// The three service tools refuse without the "Admin" right and do nothing.
struct Tool {
    const char *name;
    std::function<bool(TestCompany &, bool)> run; // true when the tool ran or opened
};

class AccessTest : public RepairTest, public ::testing::WithParamInterface<Tool> {};

TEST_P(AccessTest, RefusesWithoutTheAdminRight)
{
    ScriptedUi::expectText(QString::fromUtf8(common::NoRightText), platform::ui::vbOK);
    EXPECT_FALSE(GetParam().run(company, false));

    ASSERT_EQ(ScriptedUi::log().size(), 1);
    // The text is written out here, while the script above uses the constant, so a changed wording
    // shows up.
    EXPECT_EQ(ScriptedUi::log().first().text, u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s);
    EXPECT_EQ(ScriptedUi::log().first().title, u"Brak dostępu"_s);
    EXPECT_EQ(ScriptedUi::log().first().flags, platform::ui::vbExclamation);
    EXPECT_EQ(company.closes, 0);
    ASSERT_TRUE(company.db);
    EXPECT_EQ(customers(*company.db), before);
}

// Each tool is reduced to a yes or no, so one test serves all three. A window that did open is
// deleted when its lambda returns.
INSTANTIATE_TEST_SUITE_P(
    Tools, AccessTest,
    ::testing::Values(
        Tool{"Repair", [](TestCompany &f, bool right) { return Naprawa::repairCompany(f, right); }},
        Tool{"DeleteData",
                  [](TestCompany &f, bool right) {
                      // The callbacks and the program folder stay empty, as this test only asks
                      // whether the window is created.
                      frmdel::Context k;
                      k.workspace = &f.ws;
                      k.database = f.db.get();
                      std::unique_ptr<frmdel> window(frmdel::create(right, k));
                      return window != nullptr;
                  }},
        Tool{"TableEditor",
                  [](TestCompany &f, bool right) {
                      std::unique_ptr<frmBazaBezp> window(frmBazaBezp::Utworz(right, f.db.get()));
                      return window != nullptr;
                  }}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
