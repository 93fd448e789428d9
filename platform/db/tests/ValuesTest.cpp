/*
 * Checks how values pass between Qt types and SQLite columns through the database layer: money in
 * and out of CURRENCY columns, dates the local clock skips or repeats, and table definitions
 * altered by a second connection. Each test gets a fresh file in a temporary folder, opened
 * through a workspace and seeded with three amounts that add up to 1244.5005. Refusals are tested
 * by error number, with 0 standing for success. Because the expected sums, counts and IDs depend
 * on the seed rows, changing those rows means working the expected values out again.
 */
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "tests/support/CurrencyText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

using namespace Qt::StringLiterals;
using namespace platform::db;

namespace {

// The variant holds a Currency rather than a double, which is what lets it pass where a plain
// number is refused.
QVariant money(const char *text) { return QVariant::fromValue(cur(text)); }

FieldDef field(const QString &name, FieldType type, int size = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    return f;
}

// Returns the number of the DbError thrown by fn, or 0 when it finishes normally, so comparing
// with 0 asserts success. Other exception types are not caught and fail the test.
int errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const DbError &e) {
        return e.number();
    }
    return 0;
}

class ValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"firma.db"_s);
        db = ws.OpenDatabase(path, OpenMode::CreateIfMissing);
        // The column kwota exists in both tables but is CURRENCY only in dok. Tests use the
        // INTEGER one in kurs to show that the rules follow the column's type and not its name.
        db->executeScript(u"CREATE TABLE dok (ID INTEGER PRIMARY KEY AUTOINCREMENT, nr INTEGER, kwota CURRENCY, "
                          "nazwa TEXT(20), data DATETIME);"
                          "CREATE TABLE kurs (nr INTEGER, kwota INTEGER)"_s);
        // These rows get IDs 1 to 3, all with nr 1 and no date: 1234.5 + 0.0005 + 10 = 1244.5005.
        for (const char *k : {"1234.5", "0.0005", "10"})
            db->execute(u"INSERT INTO dok (nr, kwota) VALUES (1, ?)"_s, {money(k)});
    }

    // Members are destroyed in reverse order, so db and ws go before dir removes the folder that
    // holds their files.
    QTemporaryDir dir;
    QString path;
    Workspace ws;
    std::unique_ptr<Database> db;
};

// ---- money read from expressions -------------------------------------------------------

TEST_F(ValuesTest, ACurrencyInAVariantReadsInPolish)
{
    EXPECT_EQ(money("1234.5").toString(), u"1 234,50"_s);
    EXPECT_EQ(money("-0.05").toString(), u"-0,05"_s);
    // Two decimals are the minimum shown; further ones appear only when the amount has them.
    EXPECT_EQ(money("1.2345").toString(), u"1,2345"_s);
    EXPECT_EQ(money("1234567").toString(), u"1 234 567,00"_s);
    EXPECT_DOUBLE_EQ(money("1234.5").toDouble(), 1234.5);
}

TEST_F(ValuesTest, AnUntypedSumIsNeverReadAsTenThousandths)
{
    RecordSet rs = db->query(u"SELECT SUM(kwota) AS suma, COUNT(*) AS n, 1, MAX(nr) + 1 AS m, "
                             "(SELECT MAX(x) FROM (SELECT kwota AS x FROM dok)) AS w FROM dok"_s);
    // Asking for a Currency names the type, so the untyped sum can be read this way. The generic
    // and numeric reads below are refused.
    EXPECT_EQ(rs.getCurrency(u"suma"_s), cur("1244.5005"));
    // Column w reaches the amount only through the alias x of a nested query, and it is refused as
    // well.
    for (const auto &read : std::initializer_list<std::function<void()>>{
             [&] { rs.value(u"suma"_s); }, [&] { rs.getString(u"suma"_s); }, [&] { rs.getDouble(u"suma"_s); },
             [&] { rs.getLong(u"suma"_s); }, [&] { rs.getInt(u"w"_s); },
             [&] { db->scalar(u"SELECT SUM(kwota) FROM dok"_s); }})
        EXPECT_EQ(errorOf(read), ErrorNo::UntypedAmount);
    // Expressions that mention no amount read as numbers.
    EXPECT_EQ(rs.getInt(u"n"_s), 3);
    EXPECT_EQ(rs.value(2), QVariant(qlonglong(1)));
    EXPECT_EQ(rs.getString(u"m"_s), u"2"_s);
    // The amount stands only in the WHERE clause here, so the selected 1 is still readable.
    EXPECT_TRUE(db->scalar(u"SELECT 1 FROM dok WHERE kwota = ?"_s, {money("10")}).isValid());

    // Typed by the query, an expression reads like a column of that type.
    rs = db->query(u"SELECT SUM(kwota) AS \"suma [CURRENCY]\", COUNT(*) AS \"n [INTEGER]\", MAX(data) AS \"d [DATETIME]\" "
                   "FROM dok"_s);
    // The type in brackets is removed from the alias, so callers look the column up as suma.
    EXPECT_EQ(rs.columnNames(), (QStringList{u"suma"_s, u"n"_s, u"d"_s}));
    EXPECT_EQ(rs.value(u"suma"_s), money("1244.5005"));
    // The two text forms differ: the variant groups thousands with a space, while getString()
    // gives the digits without grouping.
    EXPECT_EQ(rs.value(u"suma"_s).toString(), u"1 244,5005"_s);
    EXPECT_EQ(rs.getString(u"suma"_s), u"1244,5005"_s);
    EXPECT_EQ(rs.getInt(u"n"_s), 3);
    EXPECT_EQ(db->scalar(u"SELECT SUM(kwota) AS \"s [CURRENCY]\" FROM dok WHERE nr = 1"_s), money("1244.5005"));

    // Where no amount is read, a number stays a number.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dok WHERE nr = 1"_s).toInt(), 3);
    // SUM over no rows is Null in SQL, and kurs is still empty at this point.
    EXPECT_EQ(db->query(u"SELECT SUM(kwota) FROM kurs"_s).isNull(0), true);
}

// ---- money bound to CURRENCY columns ---------------------------------------------------

TEST_F(ValuesTest, OnlyACurrencyOrATextGoesIntoACurrencyColumn)
{
    // Six ways for a parameter to meet the amount column: by the helper calls, by position with
    // and without a column list, by a quoted name, and by a name qualified with its table. The
    // last one only compares and stores nothing.
    const struct {
        const char *name;
        std::function<void(const QVariant &)> store;
    } paths[] = {
        {"insert()", [&](const QVariant &v) { db->insert(u"dok"_s, {{u"kwota"_s, v}}); }},
        {"update()", [&](const QVariant &v) { db->update(u"dok"_s, u"ID"_s, 1, {{u"kwota"_s, v}}); }},
        {"INSERT column list", [&](const QVariant &v) { db->execute(u"INSERT INTO dok (nr, kwota) VALUES (2, ?)"_s, {v}); }},
        {"INSERT without columns",
         [&](const QVariant &v) { db->execute(u"INSERT INTO dok VALUES (NULL, 2, ?, 'x', NULL)"_s, {v}); }},
        {"UPDATE SET", [&](const QVariant &v) { db->execute(u"UPDATE dok SET \"kwota\" = ? WHERE ID = ?"_s, {v, 1}); }},
        {"WHERE", [&](const QVariant &v) { db->query(u"SELECT ID FROM dok WHERE nr = 1 AND dok.kwota >= ?"_s, {v}); }},
    };
    for (const auto &p : paths) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(errorOf([&] { p.store(5); }), ErrorNo::PlainNumber);
        EXPECT_EQ(errorOf([&] { p.store(0.5); }), ErrorNo::PlainNumber);
        // 12345000 is 1234.5 times 10000; even an integer already scaled that way is refused.
        EXPECT_EQ(errorOf([&] { p.store(qlonglong(12345000)); }), ErrorNo::PlainNumber);
        EXPECT_EQ(errorOf([&] { p.store(true); }), ErrorNo::PlainNumber);
        // A text that cannot be read as an amount gives BadValue, which keeps it apart from the
        // refusal of a plain number.
        EXPECT_EQ(errorOf([&] { p.store(u"12 zł 50"_s); }), ErrorNo::BadValue);
        EXPECT_EQ(errorOf([&] { p.store(money("12.5")); }), 0);
        EXPECT_EQ(errorOf([&] { p.store(u"1 234,56 zł"_s); }), 0); // read as the old engine read it
        EXPECT_EQ(errorOf([&] { p.store(QVariant()); }), 0);
    }
    // Each of the three INSERT paths leaves one row with 1234.56. The two update paths add none,
    // because their last call sets the amount of row 1 to Null.
    EXPECT_EQ(db->scalar(u"SELECT count(*) AS \"n [INTEGER]\" FROM dok WHERE kwota = ?"_s, {u"1234,56"_s}).toInt(), 3);
    // The newest row holds Null, which "kwota > ?" leaves out, so MAX(ID) lands on the 1234.56 row
    // stored just before it.
    EXPECT_EQ(db->scalar(u"SELECT kwota FROM dok WHERE ID = (SELECT MAX(ID) FROM dok WHERE kwota > ?)"_s, {money("0")}),
              money("1234.56"));
}

TEST_F(ValuesTest, ParametersTheLayerCannotPinToAColumnBindAsGiven)
{
    // Inside an expression, and a name that is money in one table and not in another.
    db->execute(u"UPDATE dok SET kwota = ROUND(kwota * ?) WHERE ID = 1"_s, {2});
    // The factor 2 is accepted as a plain number because it is multiplied with the column, not
    // stored in it: 1234.5 * 2 = 2469.
    EXPECT_EQ(db->scalar(u"SELECT kwota FROM dok WHERE ID = 1"_s), money("2469"));
    db->execute(u"INSERT INTO kurs (nr, kwota) VALUES (?, ?)"_s, {1, 7});
    // The one kurs row has nr 1 and joins the three seed rows of dok, hence 3. The plain 7 is
    // accepted since kurs.kwota is an INTEGER.
    EXPECT_EQ(db->scalar(u"SELECT count(*) AS \"n [INTEGER]\" FROM kurs JOIN dok ON dok.nr = kurs.nr "
                         "WHERE kurs.kwota = ? AND dok.kwota IS NOT NULL"_s,
                         {7})
                  .toInt(),
              3);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM kurs WHERE kwota = ?"_s, {7}).toInt(), 1);
}

// ---- dates ---------------------------------------------------------------------------------

// Runs with the clock of Poland: 31-03-2024 02:00-03:00 does not exist there.
class PolishClock {
public:
    PolishClock()
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", "Europe/Warsaw");
        // The C library takes up a changed TZ for certain only after tzset(), so both the
        // constructor and the destructor call it.
        tzset();
    }
    ~PolishClock()
    {
        // An unset TZ and an empty one look the same here, and both are put back as unset.
        if (m_old.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

TEST_F(ValuesTest, ADateTimeTheClockSkipsIsStoredAsTyped)
{
    // Must come before the QDateTime values below, since their validity depends on the time zone
    // in force.
    PolishClock clock;
    const QDateTime gap(QDate(2024, 3, 31), QTime(2, 30, 15)); // invalid as a local time
    ASSERT_FALSE(gap.isValid());
    const QDateTime autumn(QDate(2024, 10, 27), QTime(2, 30)); // the hour that repeats
    const qint64 a = db->insert(u"dok"_s, {{u"data"_s, gap}});
    const qint64 b = db->insert(u"dok"_s, {{u"data"_s, u"2024-03-31 02:45:00"_s}});
    db->execute(u"INSERT INTO dok (data) VALUES (?)"_s, {gap});
    db->execute(u"INSERT INTO dok (data) VALUES (?)"_s, {autumn});
    QStringList stored;
    // Joining with '' makes the column a plain text expression, so the test sees the stored digits
    // and not a converted date.
    for (RecordSet rs = db->query(u"SELECT data || '' FROM dok WHERE data IS NOT NULL ORDER BY ID"_s); !rs.eof(); rs.next())
        stored << rs.getString(0);
    EXPECT_EQ(stored, (QStringList{u"2024-03-31 02:30:15"_s, u"2024-03-31 02:45:00"_s, u"2024-03-31 02:30:15"_s,
                                    u"2024-10-27 02:30:00"_s}));

    RecordSet rs = db->query(u"SELECT data FROM dok WHERE ID = ?"_s, {a});
    const QDateTime back = rs.getDateTime(0);
    // A local time with these digits would be invalid, as gap showed, yet the value read back is
    // valid and keeps them.
    EXPECT_TRUE(back.isValid());
    EXPECT_EQ(back.date(), QDate(2024, 3, 31));
    EXPECT_EQ(back.time(), QTime(2, 30, 15));
    EXPECT_EQ(rs.value(0).toDateTime().time(), QTime(2, 30, 15));
    EXPECT_EQ(rs.getString(0), u"31-03-2024 02:30:15"_s);
    // Stored again as read: the same digits.
    db->update(u"dok"_s, u"ID"_s, b, {{u"data"_s, back}});
    // Row b held 02:45:00 until the update, so 02:30:15 proves that the value read from row a was
    // written unchanged.
    EXPECT_EQ(db->scalar(u"SELECT data || '' FROM dok WHERE ID = ?"_s, {b}).toString(), u"2024-03-31 02:30:15"_s);
    // The bound is 26-10-2024 02:30. The other dated rows are from March, so only the autumn row
    // matches.
    const QDateTime repeated = db->query(u"SELECT data FROM dok WHERE data > ?"_s, {autumn.addDays(-1)}).getDateTime(0);
    EXPECT_EQ(repeated.date(), autumn.date());
    EXPECT_EQ(repeated.time(), autumn.time());
}

// ---- another program changes the tables ----------------------------------------------------------

TEST_F(ValuesTest, AConnectionReadsTableDefinitionsChangedElsewhere)
{
    // Using dok before the change matters: whatever this connection has learned about the table by
    // now lacks the column uwagi.
    db->insert(u"dok"_s, {{u"nr"_s, 7}});
    EXPECT_FALSE(db->fieldExists(u"dok"_s, u"uwagi"_s));
    {
        auto other = Database::open(path);
        other->addField(u"dok"_s, field(u"uwagi"_s, FieldType::Text, 50));
        other->createTable(u"nowa"_s, {field(u"x"_s, FieldType::Currency)});
    }
    const qint64 id = db->insert(u"dok"_s, {{u"nr"_s, 8}, {u"uwagi"_s, u"po zmianie"_s}});
    EXPECT_TRUE(db->fieldExists(u"dok"_s, u"uwagi"_s));
    db->update(u"dok"_s, u"ID"_s, id, {{u"uwagi"_s, u"znowu"_s}, {u"nr"_s, 9}});
    EXPECT_EQ(db->query(u"SELECT uwagi FROM dok WHERE ID = ?"_s, {id}).getString(u"uwagi"_s), u"znowu"_s);
    db->insert(u"nowa"_s, {{u"x"_s, money("1.5")}});
    // The table created by the other connection is known with its column types too, so a plain
    // number is refused in its CURRENCY column.
    EXPECT_EQ(errorOf([&] { db->insert(u"nowa"_s, {{u"x"_s, 1}}); }), ErrorNo::PlainNumber);
    EXPECT_EQ(errorOf([&] { db->insert(u"dok"_s, {{u"brak"_s, 1}}); }), ErrorNo::NoSuchColumn);
}

} // namespace
