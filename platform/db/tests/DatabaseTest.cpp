/*
 * Runs the database layer against real SQLite files in a temporary directory and checks what comes
 * back through record sets, schema queries and the error list. The fixture opens one database
 * inside a workspace and makes the table towary; the tests write through the row helpers or raw
 * SQL and then read the result by a second route, so that a conversion wrong in both directions
 * has less chance to cancel out. Transactions go through the workspace or the database, and a
 * second connection to the same file plays the part of another program. Expected failures are
 * matched by their error number, and many tests then check that the refused call left no trace.
 */
#include "platform/db/Database.h"
#include "platform/db/PolishCollator.h"
#include "platform/db/Workspace.h"
#include "tests/support/CurrencyText.h"

#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

using namespace Qt::StringLiterals;

using namespace platform::db;

namespace {

// Takes plain UTF-8 literals, so the case tables can hold const char pointers and still carry
// Polish letters into a QString.
QString u(const char *s) { return QString::fromUtf8(s); }

// Size 0 leaves the length to the layer, which makes it 255 for a Text field (see
// SchemaRoundTrip). An invalid def means no default, so a row inserted without the field holds
// Null there.
FieldDef field(const char *name, FieldType type, int size = 0, QVariant def = {})
{
    FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.size = size;
    f.defaultValue = std::move(def);
    return f;
}

// A counter is a Long field with autoIncrement set; the first row of a new table gets 1.
FieldDef counter(const char *name)
{
    FieldDef f = field(name, FieldType::Long);
    f.autoIncrement = true;
    return f;
}

// Fixture of the database tests: gtest builds a new one for each test, so every test starts with
// an empty towary in a directory of its own and with row IDs counting from 1.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp makes gtest skip the test body, so no test goes on without a
        // directory to write in.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"firma.db"_s);
        db = ws.OpenDatabase(path, OpenMode::CreateIfMissing);
        // The tests lean on these definitions: nazwa holds at most 10 letters, ilosc and wybrany
        // have defaults (0 and false), while data and nr have none and stay Null when a row leaves
        // them out.
        db->createTable(u"towary"_s,
                        {counter("ID"), field("nazwa", FieldType::Text, 10), field("ilosc", FieldType::Currency, 0, 0),
                         field("wybrany", FieldType::Boolean, 0, false), field("data", FieldType::Date),
                         field("nr", FieldType::Long)},
                        {IndexDef{u"PrimaryKey"_s, {u"ID"_s}, true, true}});
    }

    qint64 count(const QString &table = u"towary"_s)
    {
        return db->scalar(u"SELECT count(*) FROM "_s + quoteIdentifier(table)).toLongLong();
    }

    // Runs `fn`, expects a DbError with `number`.
    static void expectError(int number, const std::function<void()> &fn)
    {
        // A DbError is compared by number alone, with its text shown on a mismatch. An exception
        // of another type is not caught here and gtest reports it as a failure of the test.
        // ADD_FAILURE does not end the test, so a loop over several cases goes on to the next one.
        try {
            fn();
            ADD_FAILURE() << "no DbError, expected " << number;
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), number) << e.what();
        }
    }

    // The order of these members matters, since they are destroyed from the last to the first: the
    // database goes before the workspace it was opened in, and the directory is removed after
    // both, when the file is no longer in use.
    QTemporaryDir dir;
    QString path;
    Workspace ws;
    std::unique_ptr<Database> db;
};

// ---- types -----------------------------------------------------------------------

TEST_F(DbTest, ValuesKeepTheirTypeAndStorageForm)
{
    db->createTable(u"typy"_s,
                    {counter("ID"), field("b", FieldType::Boolean), field("by", FieldType::Byte),
                     field("i", FieldType::Integer), field("l", FieldType::Long), field("c", FieldType::Currency),
                     field("s", FieldType::Single), field("d", FieldType::Double), field("dt", FieldType::Date),
                     field("t", FieldType::Text, 20), field("m", FieldType::Memo)});
    const QDateTime stamp(QDate(2024, 2, 29), QTime(13, 5, 9));
    // 1.5 and 2.25 have exact binary forms, so the Single and Double columns can be compared
    // without rounding getting in the way. The id is 1 because the table is new.
    const qint64 id = db->insert(u"typy"_s,
                                 {{u"b"_s, true}, {u"by"_s, 200}, {u"i"_s, -300},
                                  {u"l"_s, 70000}, {u"c"_s, QVariant::fromValue(cur("-12.3456"))},
                                  {u"s"_s, 1.5}, {u"d"_s, 2.25},
                                  {u"dt"_s, QDate(2016, 3, 5)}, {u"t"_s, u("Łódź")},
                                  {u"m"_s, QString(1000, u'x')}});
    EXPECT_EQ(id, 1);

    // Looks at the stored form. True is kept as -1, and a currency amount as a whole number of
    // ten-thousandths: -12.3456 is stored as -123456, hence typeof says integer. Code that writes
    // raw SQL to such columns has to use the same forms.
    RecordSet raw = db->query(u"SELECT b, typeof(c), c, dt FROM typy"_s);
    EXPECT_EQ(raw.getLong(0), -1);
    EXPECT_EQ(raw.getString(1), u"integer"_s);
    EXPECT_EQ(raw.value(2).value<Currency>(), cur("-12.3456"));
    EXPECT_EQ(db->scalar(u"SELECT c FROM typy"_s).value<Currency>().raw(), -123456);
    // Joining an empty text makes the column an expression without a declared type, so the date
    // comes back as the text that is stored and not as a QDate.
    EXPECT_EQ(db->scalar(u"SELECT dt || '' FROM typy"_s).toString(), u"2016-03-05"_s);

    RecordSet rs = db->query(u"SELECT * FROM typy WHERE ID=?"_s, {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(u"b"_s), QVariant(true));
    // The type is checked apart from the value because QVariant equality compares across numeric
    // types, so a -1 or 1 handed back as an int could not be told reliably from a bool by value
    // alone. The capital B also shows that column names are found whatever their case.
    EXPECT_EQ(rs.value(u"B"_s).typeId(), QMetaType::Bool);
    EXPECT_EQ(rs.value(u"by"_s), QVariant(200));
    EXPECT_EQ(rs.getInt(u"i"_s), -300);
    EXPECT_EQ(rs.getLong(u"l"_s), 70000);
    EXPECT_EQ(rs.getCurrency(u"c"_s), cur("-12.3456"));
    // getString writes values the Polish way, with a decimal comma for amounts and the day first
    // for dates, although the file holds -123456 and 2016-03-05.
    EXPECT_EQ(rs.getString(u"c"_s), u("-12,3456"));
    EXPECT_DOUBLE_EQ(rs.getDouble(u"s"_s), 1.5);
    EXPECT_DOUBLE_EQ(rs.getDouble(u"d"_s), 2.25);
    EXPECT_EQ(rs.value(u"dt"_s), QVariant(QDate(2016, 3, 5)));
    EXPECT_EQ(rs.getString(u"dt"_s), u"05-03-2016"_s);
    EXPECT_EQ(rs.getString(u"t"_s), u("Łódź"));
    EXPECT_EQ(rs.getString(u"m"_s).size(), 1000);

    // A kept time comes back as a date-time; Null as an invalid QVariant.
    db->update(u"typy"_s, u"ID"_s, id,
               {{u"dt"_s, stamp}, {u"t"_s, QVariant()}, {u"b"_s, false}});
    // The same column now holds a date with a time, so value gives a QDateTime where it gave a
    // QDate before, and getDate drops the time. The Null text reads as an empty QString, which an
    // empty text would equal too; isNull is what tells them apart.
    rs = db->query(u"SELECT dt, t, b FROM typy"_s);
    EXPECT_EQ(rs.value(0), QVariant(stamp));
    EXPECT_EQ(rs.getDate(0), QDate(2024, 2, 29));
    EXPECT_TRUE(rs.isNull(1));
    EXPECT_FALSE(rs.value(1).isValid());
    EXPECT_EQ(rs.getString(1), QString());
    EXPECT_EQ(rs.value(2), QVariant(false));
    // Adding 0 turns the column into an expression, which shows the stored number of false instead
    // of a bool.
    EXPECT_EQ(db->scalar(u"SELECT b + 0 FROM typy"_s).toLongLong(), 0);

    // Whole numbers at the edges of each width: kept inside, refused one past.
    const struct {
        const char *column;
        int in;
        bool fits;
    } edges[] = {
        {"by", 0, true},         {"by", 255, true},      {"by", -1, false},     {"by", 256, false},
        {"i", -32768, true},     {"i", 32767, true},     {"i", -32769, false},  {"i", 32768, false},
        {"l", INT_MIN, true},    {"l", INT_MAX, true},
    };
    // Byte takes 0 to 255, Integer -32768 to 32767. The Long column has no refused case here
    // because the table keeps its inputs in an int, which cannot hold a number past INT_MAX; 3e10
    // covers that in ValuesThatDoNotFitTheColumnAreRefused.
    for (const auto &e : edges) {
        const QString col = QString::fromUtf8(e.column);
        if (e.fits) {
            const qint64 row = db->insert(u"typy"_s, {{col, e.in}});
            EXPECT_EQ(db->query(u"SELECT "_s + col + u" FROM typy WHERE ID=?"_s, {row}).getLong(0), e.in)
                << e.column << " " << e.in;
        } else {
            expectError(ErrorNo::OutOfRange, [&] { db->insert(u"typy"_s, {{col, e.in}}); });
        }
    }
}

TEST_F(DbTest, PositionalParametersBindByTheLayerRule)
{
    db->execute(u"INSERT INTO towary (nazwa, ilosc, wybrany, data) VALUES (?,?,?,?)"_s,
                {u("a"), QVariant::fromValue(cur("0.5")), true, QDate(2020, 1, 31)});
    // The WHERE clause finds the row only if a bound parameter takes the same form as the stored
    // value: true has to bind as -1 and 0.5 as 5000 ten-thousandths. Binding them as 1 and 0.5
    // would match nothing, without an error.
    RecordSet rs = db->query(u"SELECT ilosc, wybrany, data FROM towary WHERE wybrany=? AND ilosc=?"_s,
                             {true, QVariant::fromValue(cur("0.5"))});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), cur("0.5"));
    EXPECT_TRUE(rs.getBool(1));
    EXPECT_EQ(rs.getDate(2), QDate(2020, 1, 31));
    // A QPoint has no SQL form, and the next statement has two placeholders but one value. Both
    // are refused; SQLite itself would read an unbound placeholder as Null and run the statement.
    expectError(ErrorNo::BadValue, [&] { db->execute(u"SELECT ?"_s, {QVariant::fromValue(QPoint(1, 2))}); });
    expectError(ErrorNo::BadValue, [&] { db->execute(u"SELECT ?, ?"_s, {1}); });
}

// One assignment to a column of towary: the value given to insert and the value the column then
// returns.
struct Conversion {
    const char *column;
    QVariant in;
    QVariant expected; // read back
};

TEST_F(DbTest, InsertConvertsValuesToTheColumnType)
{
    // Text for an amount may group its digits with a blank and uses the decimal comma; text for a
    // date is taken day first or year first. Going the other way, an amount put into a Text column
    // is written without trailing zeros, so 1.5 becomes 1,5 and not 1,5000.
    const Conversion cases[] = {
        {"ilosc", QVariant::fromValue(cur("2.5")), QVariant::fromValue(cur("2.5"))},
        {"ilosc", u("1 234,5678"), QVariant::fromValue(cur("1234.5678"))},
        {"wybrany", u("True"), true},
        {"wybrany", 1, true},
        {"data", u("05-03-2016"), QDate(2016, 3, 5)},
        {"data", u("2016-03-05"), QDate(2016, 3, 5)},
        {"nr", u("42"), 42},
        {"nr", 2.5, 2}, // half to even
        {"nazwa", 12, u("12")},
        {"nazwa", QVariant::fromValue(cur("1.5")), u("1,5")},
    };
    for (const Conversion &c : cases) {
        const QString col = QString::fromUtf8(c.column);
        const qint64 id = db->insert(u"towary"_s, {{col, c.in}});
        EXPECT_EQ(db->query(u"SELECT "_s + col + u" FROM towary WHERE ID=?"_s, {id}).value(0),
                  c.expected)
            << c.column << " <- " << c.in.toString().toStdString();
    }
}

TEST_F(DbTest, ValuesThatDoNotFitTheColumnAreRefused)
{
    // Each input fails for its own reason: text after the amount, a day February does not have,
    // letters for a number, a number past the 32-bit range of a Long, a word that is neither true
    // nor false, and a column that does not exist. BadValue stands for what cannot be read,
    // OutOfRange for what was read but does not fit.
    const struct {
        const char *column;
        QVariant in;
        int error;
    } cases[] = {
        {"ilosc", u("12 zł 50"), ErrorNo::BadValue},
        {"data", u("31-02-2024"), ErrorNo::BadValue},
        {"nr", u("abc"), ErrorNo::BadValue},
        {"nr", 3e10, ErrorNo::OutOfRange},
        {"wybrany", u("może"), ErrorNo::BadValue},
        {"brak", 1, ErrorNo::NoSuchColumn},
    };
    for (const auto &c : cases)
        expectError(c.error, [&] { db->insert(u"towary"_s, {{QString::fromUtf8(c.column), c.in}}); });
    // Raw SQL cannot leave a fraction of a ten-thousandth in a CURRENCY column.
    db->insert(u"towary"_s, {{u"nazwa"_s, u("x")}});
    // In raw SQL the column counts ten-thousandths, so 1.5 here would mean one and a half of them,
    // which no amount can express. The table refuses it, although the statement did not go through
    // the row helpers.
    expectError(ErrorNo::NotCurrency, [&] { db->execute(u"UPDATE towary SET ilosc = 1.5"_s); });
    // The parameter binds as 10000, times 1.5 gives 15000, and ROUND makes sure a whole number
    // reaches the column. It reads back as 1.5. Without ROUND a product with a fraction would be
    // refused like the statement above.
    db->execute(u"UPDATE towary SET ilosc = ROUND(?*1.5)"_s, {QVariant::fromValue(cur("1"))});
    EXPECT_EQ(db->scalar(u"SELECT ilosc FROM towary"_s).value<Currency>(), cur("1.5"));
    // The one row is the one inserted just above, so none of the refused inserts left a row
    // behind.
    EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, CurrencySumsAreExactOverManyRows)
{
    // One transaction around the 20000 inserts, since SQLite would otherwise commit each of them
    // to the file by itself.
    db->beginTrans();
    for (int i = 0; i < 10000; ++i) {
        db->execute(u"INSERT INTO towary (nr, ilosc) VALUES (1, ?)"_s, {QVariant::fromValue(cur("0.0001"))});
        db->execute(u"INSERT INTO towary (nr, ilosc) VALUES (2, ?)"_s, {QVariant::fromValue(cur("0.1"))});
    }
    db->commitTrans();
    RecordSet rs = db->query(u"SELECT nr, SUM(ilosc) AS suma FROM towary GROUP BY nr ORDER BY nr"_s);
    // Neither 0.0001 nor 0.1 has an exact binary form, so adding them 10000 times as doubles could
    // drift. As whole numbers the sums are 10000 times 1 = 10000, read as 1, and 10000 times 1000
    // = 10000000, read as 1000. SUM has no declared type, so getCurrency is what reads it as an
    // amount.
    EXPECT_EQ(rs.getCurrency(u"suma"_s), cur("1"));
    rs.next();
    EXPECT_EQ(rs.getCurrency(u"suma"_s), cur("1000"));
    rs.next();
    EXPECT_TRUE(rs.eof());
}

// ---- Polish text --------------------------------------------------------------------

TEST_F(DbTest, TextIsReadAsItsBytesWithoutACopy)
{
    // Three rows for the three cases to keep apart: a text, an empty text and Null. getUtf8 gives
    // an empty view for the last two, so a caller who needs the difference has to ask isNull.
    db->insert(u"towary"_s, {{u"nazwa"_s, u("Łódź")}});
    db->insert(u"towary"_s, {{u"nazwa"_s, u""_s}});
    db->insert(u"towary"_s, {{u"nazwa"_s, QVariant()}});
    RecordSet rs = db->query(u"SELECT nazwa FROM towary ORDER BY ID"_s);
    // The letter d stands in a literal of its own because a hex escape takes in every hex digit
    // that follows; written together, B3 and d would be read as one number too large for a char.
    EXPECT_EQ(rs.getUtf8(0), QByteArrayView("\xC5\x81\xC3\xB3" "d" "\xC5\xBA"));
    rs.next();
    EXPECT_TRUE(rs.getUtf8(0).isEmpty());
    EXPECT_FALSE(rs.isNull(0));
    rs.next();
    EXPECT_TRUE(rs.getUtf8(0).isEmpty());
    EXPECT_TRUE(rs.isNull(0));
}

TEST_F(DbTest, TextSortsInPolishOrderIgnoringCase)
{
    // The words are put in out of order and mix cases, so neither insertion order nor byte order
    // gives the expected list: by bytes Zebra would come before b, and words beginning with a
    // Polish letter after the rest.
    const QStringList words = {u("żaba"), u("Zebra"), u("łata"), u("lato"), u("Ćma"), u("cma"), u("ąb"),
                               u("Ab"),   u("b"),     u("źle"),  u("ósmy"), u("oko"), u("Łódź"), u("mak")};
    for (const QString &w : words)
        db->insert(u"towary"_s, {{u"nazwa"_s, w}});
    QStringList sorted;
    for (RecordSet rs = db->query(u"SELECT nazwa FROM towary ORDER BY nazwa, ID"_s); !rs.eof(); rs.next())
        sorted << rs.getString(0);
    // A Polish letter is a letter of its own, placed after its base letter: ąb comes between Ab
    // and b, every word with ł after lato, and z, ź, ż follow in that order. Case does not count,
    // so łata precedes Łódź by its second letter.
    const QStringList expected = {u("Ab"),   u("ąb"),   u("b"),   u("cma"), u("Ćma"),  u("lato"), u("łata"),
                                  u("Łódź"), u("mak"),  u("oko"), u("ósmy"), u("Zebra"), u("źle"), u("żaba")};
    EXPECT_EQ(sorted, expected);
}

TEST_F(DbTest, AListOfIdsBindsAsOneParameter)
{
    QList<qint32> ids;
    for (int i = 1; i <= 40000; ++i) // more than SQLite takes as separate parameters
        ids << i;
    for (int i = 0; i < 5; ++i)
        db->insert(u"towary"_s, {{u"nazwa"_s, u"t%1"_s.arg(i)}});
    const QString sql = u"SELECT count(*) FROM towary WHERE ID IN (SELECT value FROM json_each(?))"_s;
    // The list travels as one JSON text which json_each turns back into rows. Of the 40000 ids
    // just 1 to 5 exist, so 5 rows match; of 2, 4 and 99 two do. The empty list has to give 0 rows
    // and not a malformed statement, so callers need no special case for it.
    EXPECT_EQ(db->scalar(sql, {platform::db::idList(ids)}).toInt(), 5);
    EXPECT_EQ(db->scalar(sql, {platform::db::idList({2, 4, 99})}).toInt(), 2);
    EXPECT_EQ(db->scalar(sql, {platform::db::idList({})}).toInt(), 0);
}

TEST_F(DbTest, CollatorOutsideSqlOrdersAndGroupsAsThePlCollation)
{
    // Fourteen words, of which ÓSMY and ósmy, and Łódź and łódź, differ in case alone. Both sides
    // should therefore come down to twelve groups, with Ćma and cma still apart.
    const QStringList words = {u("żaba"), u("Zebra"), u("łata"), u("lato"), u("Ćma"), u("cma"), u("ąb"), u("Ab"),
                               u("ÓSMY"), u("ósmy"), u("oko"), u("Łódź"), u("łódź"), u("'x")};
    for (const QString &w : words)
        db->insert(u"towary"_s, {{u"nazwa"_s, w}});
    QStringList byEngine;
    for (RecordSet rs = db->query(u"SELECT nazwa FROM towary GROUP BY nazwa ORDER BY nazwa"_s); !rs.eof(); rs.next())
        byEngine << rs.getString(0);

    platform::db::PolishCollator pl;
    QStringList inMemory = words;
    // Sorting comes first because std::unique drops equal neighbours only. Together the two steps
    // do in memory what GROUP BY and ORDER BY do in the engine.
    std::stable_sort(inMemory.begin(), inMemory.end(), [&](const QString &a, const QString &b) { return pl.compare(a, b) < 0; });
    inMemory.erase(std::unique(inMemory.begin(), inMemory.end(),
                               [&](const QString &a, const QString &b) { return pl.compare(a, b) == 0; }),
                   inMemory.end());
    // A fatal check, since the loop below indexes byEngine by the size of inMemory.
    ASSERT_EQ(inMemory.size(), byEngine.size());
    // The words are compared by the collator and not as strings: for a group such as ÓSMY and ósmy
    // the engine may return either spelling.
    for (qsizetype i = 0; i < inMemory.size(); ++i)
        EXPECT_EQ(pl.compare(inMemory.at(i), byEngine.at(i)), 0) << inMemory.at(i).toStdString();
}

TEST_F(DbTest, EqualsAndLikeIgnoreCaseOfPolishLetters)
{
    db->insert(u"towary"_s, {{u"nazwa"_s, u("łódź")}});
    // The built-in LIKE of SQLite folds the case of ASCII letters only, so these cases depend on
    // the layer's own matching. An underscore stands for one letter, not one byte (ł takes two in
    // UTF-8), and a percent sign may stand for nothing. Without a wildcard the pattern has to
    // cover the whole text, so łó does not match. Ignoring case does not drop the marks: z is not
    // ź.
    const struct {
        const char *where;
        const char *param;
        bool found;
    } cases[] = {
        {"nazwa = ?", "ŁÓDŹ", true},  {"nazwa = ?", "Łódź", true},   {"nazwa = ?", "lodz", false},
        {"nazwa LIKE ?", "ŁÓ%", true}, {"nazwa LIKE ?", "%DŹ", true}, {"nazwa LIKE ?", "_ÓDŹ", true},
        {"nazwa LIKE ?", "%DZ", false}, {"nazwa LIKE ?", "ł_dź%", true}, {"nazwa LIKE ?", "łó", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM towary WHERE "_s + QString::fromUtf8(c.where),
                             {u(c.param)})
                      .toLongLong(),
                  c.found ? 1 : 0)
            << c.where << " " << c.param;
}

TEST_F(DbTest, LikeContainsTakesTheUsersTextLiterally)
{
    db->insert(u"towary"_s, {{u"nazwa"_s, u("rabat 5%")}});
    db->insert(u"towary"_s, {{u"nazwa"_s, u("rabat 50")}});
    // The doubled backslash is C++ spelling; SQL sees a single one, and likeContains relies on the
    // statement naming it as the escape character.
    const QString sql = u"SELECT count(*) FROM towary WHERE nazwa LIKE ? ESCAPE '\\'"_s;
    // Unescaped, the percent sign in 5% would be a wildcard and rabat 50 would match as well. In
    // the same way the underscore in t_5 would match the blank in both rows, giving 2 in place of
    // 0.
    EXPECT_EQ(db->scalar(sql, {likeContains(u("5%"))}).toLongLong(), 1);
    EXPECT_EQ(db->scalar(sql, {likeContains(u("RABAT"))}).toLongLong(), 2);
    EXPECT_EQ(db->scalar(sql, {likeContains(u("t_5"))}).toLongLong(), 0);
}

// ---- text length ----------------------------------------------------------------

TEST_F(DbTest, TextLongerThanItsColumnIsRefusedOnEveryPath)
{
    db->insert(u"towary"_s, {{u"nazwa"_s, u("ąąąąąąąąąą")}}); // 10 letters fit
    // The column gets a default that fits, so the existing row can take it and later rows that
    // leave kod out pass its length check.
    db->addField(u"towary"_s, field("kod", FieldType::Text, 3, u("")));
    // The limit has to hold for the row helpers and for raw SQL alike. The third path is too long
    // only once the engine has computed it: ten letters and one more make eleven.
    const std::function<void()> paths[] = {
        [&] { db->insert(u"towary"_s, {{u"nazwa"_s, u("ąąąąąąąąąąą")}}); },
        [&] { db->update(u"towary"_s, u"ID"_s, 1, {{u"nazwa"_s, u("12345678901")}}); },
        [&] { db->execute(u"UPDATE towary SET nazwa = nazwa || 'x'"_s); },
        [&] { db->execute(u"INSERT INTO towary (kod) VALUES ('abcd')"_s); },
        [&] { db->update(u"towary"_s, u"ID"_s, 1, {{u"kod"_s, u("abcd")}}); },
    };
    for (const auto &p : paths)
        expectError(ErrorNo::TextTooLong, p);
    // The row still has its first values, so a refused update changes nothing. The last path
    // failed on kod, and the message listed last has to name that column so that the user can tell
    // which field was too long.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(db->scalar(u"SELECT nazwa FROM towary"_s).toString(), u("ąąąąąąąąąą"));
    EXPECT_EQ(db->scalar(u"SELECT kod FROM towary"_s).toString(), QString());
    EXPECT_TRUE(ws.errors().last().text.contains(u"kod"_s)) << ws.errors().last().text.toStdString();
}

TEST_F(DbTest, EmptyTextIsRefusedWhereTheFieldSaysSo)
{
    FieldDef f = field("symbol", FieldType::Text, 5);
    // Null and the empty text are separate questions: allowZeroLength refuses the second and says
    // nothing of the first, which is what required is for.
    f.allowZeroLength = false;
    db->createTable(u"waluty"_s, {counter("ID"), f});
    expectError(ErrorNo::ZeroLength, [&] { db->insert(u"waluty"_s, {{u"symbol"_s, u("")}}); });
    db->insert(u"waluty"_s, {{u"symbol"_s, u("EUR")}});
    EXPECT_EQ(count(u"waluty"_s), 1);
    // The flag is read back from the table itself. Position 1 is symbol, as the counter comes
    // first.
    EXPECT_FALSE(db->fields(u"waluty"_s)[1].allowZeroLength);
}

// ---- transactions ------------------------------------------------------------------

struct TransCase {
    const char *name;
    const char *steps; // B begin, C commit, R rollback, digit: insert a row with that nr
    QList<int> left;   // nr of the rows that stay
};

TEST_F(DbTest, NestedTransactions)
{
    // The three-level case shows the rule best. Row 3 is committed at level 3, which only hands it
    // to level 2; the rollback of level 2 then removes rows 2 and 3; the last commit keeps row 1.
    // An inner commit is thus final only once the outermost one has succeeded.
    const TransCase cases[] = {
        {"inner rollback, outer commit", "B1B2RC", {1}},
        {"outer rollback undoes inner commit", "B1B2CR", {}},
        {"commit, commit", "B1B2CC", {1, 2}},
        {"three levels, middle rollback", "B1B2B3CRC", {1}},
        {"work after an inner rollback stays", "B1B2R3C", {1, 3}},
        {"outside any transaction", "4", {4}},
    };
    for (const TransCase &c : cases) {
        // Runs outside any transaction, which holds as long as the steps of each case are
        // balanced. A case with a B too many would leave its level open for the next one; the
        // check of transactionLevel after the steps would show it.
        db->execute(u"DELETE FROM towary"_s);
        for (const char *s = c.steps; *s; ++s) {
            switch (*s) {
            case 'B': ws.BeginTrans(); break;
            case 'C': ws.CommitTrans(); break;
            case 'R': ws.Rollback(); break;
            default: db->insert(u"towary"_s, {{u"nr"_s, *s - '0'}});
            }
        }
        EXPECT_EQ(ws.transactionLevel(), 0) << c.name;
        QList<int> left;
        for (RecordSet rs = db->query(u"SELECT nr FROM towary ORDER BY nr"_s); !rs.eof(); rs.next())
            left << rs.getInt(0);
        EXPECT_EQ(left, c.left) << c.name;
    }
}

TEST_F(DbTest, TransactionsSpanTheWorkspaceAndSurviveReopen)
{
    ws.BeginTrans();
    db->insert(u"towary"_s, {{u"nr"_s, 1}});
    // A second database opened inside the transaction joins it.
    auto other = ws.OpenDatabase(dir.filePath(u"kasa.db"_s), OpenMode::CreateIfMissing);
    // The new connection starts at the level of the workspace. Were it at 0, the rollback below
    // would pass it over, since only connections at the workspace's level or deeper take part.
    EXPECT_EQ(other->transactionLevel(), 1);
    other->createTable(u"kp"_s, {counter("ID"), field("kwota", FieldType::Currency)});
    other->insert(u"kp"_s, {{u"kwota"_s, QVariant::fromValue(cur("5"))}});
    // One rollback undoes the work in both files, and it covers the schema as well as rows: the
    // table kp is gone from the second database.
    ws.Rollback();
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(other->tableExists(u"kp"_s));

    ws.BeginTrans();
    db->insert(u"towary"_s, {{u"nr"_s, 2}});
    ws.CommitTrans();
    // The file is closed and opened again, so the row counted afterwards comes from what the
    // commit wrote and not from the state of the old connection.
    db->close();
    db = ws.OpenDatabase(path);
    EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, ErrorsAreListedInTheWorkspaceUntilCleared)
{
    EXPECT_TRUE(ws.errors().isEmpty());
    // With no transaction open the workspace lists the error itself and then throws; its level
    // stays 0.
    expectError(ErrorNo::NoTransaction, [&] { ws.CommitTrans(); });
    EXPECT_THROW(db->execute(u"SELECT * FROM nie_ma"_s), DbError);
    // WHERE 0 gives no rows, yet the answer is NoSuchColumn: an unknown name is reported as such
    // even where there is no current row to read.
    expectError(ErrorNo::NoSuchColumn, [&] { db->query(u"SELECT nazwa FROM towary WHERE 0"_s).getString(u"x"_s); });
    ASSERT_EQ(ws.errors().size(), 3);
    EXPECT_EQ(ws.errors()[0].number, ErrorNo::NoTransaction);
    // An error raised by the engine keeps the SQLite number, while the layer's own checks use the
    // ErrorNo values. Both kinds go into the same list in the order they happened.
    EXPECT_EQ(ws.errors()[1].number, 1); // SQLITE_ERROR
    EXPECT_TRUE(ws.errors()[1].text.contains(u"nie_ma"_s));
    EXPECT_EQ(ws.errors()[2].number, ErrorNo::NoSuchColumn);
    ws.clearErrors();
    EXPECT_TRUE(ws.errors().isEmpty());
}

// ---- record sets and functions -------------------------------------------------------

TEST_F(DbTest, RecordSetReadsForwardAndReportsMissingColumns)
{
    for (int i = 1; i <= 3; ++i)
        db->insert(u"towary"_s, {{u"nr"_s, i}});
    RecordSet rs = db->query(u"SELECT nr AS Numer FROM towary ORDER BY nr"_s);
    EXPECT_EQ(rs.columnNames(), QStringList{u"Numer"_s});
    QList<int> seen;
    for (; !rs.eof(); rs.next()) {
        // Running the same SQL inside the loop must not disturb the outer record set. If both
        // shared one running statement, the inner query would start it again and seen would not
        // come out as 1, 2, 3.
        seen << rs.getInt(u"NUMER"_s);
        // The same text again while this record set is open.
        EXPECT_EQ(db->query(u"SELECT nr AS Numer FROM towary ORDER BY nr"_s).getInt(0), 1);
    }
    // The parentheses keep the macro from splitting the list at its commas, since the preprocessor
    // does not treat braces as grouping.
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    // Past the last row a read throws instead of giving an empty value, so loops have to test eof
    // first.
    expectError(ErrorNo::NoCurrentRow, [&] { rs.getInt(0); });
    RecordSet one = db->query(u"SELECT nr FROM towary"_s);
    expectError(ErrorNo::NoSuchColumn, [&] { one.value(u"ilosc"_s); });
    // findColumn is the way to ask whether a column is there: it returns -1 where value throws. In
    // the next check scalar gives an invalid QVariant for a query without rows, the same as for a
    // Null.
    EXPECT_EQ(one.findColumn(u"ilosc"_s), -1);
    EXPECT_FALSE(db->scalar(u"SELECT nr FROM towary WHERE nr > 5"_s).isValid());
}

// Each name reads its own column however it is given: a literal, a text made at run time (the
// next one most likely where the last one was, with other letters), a view, another case.
TEST_F(DbTest, NamesReadTheirOwnColumnsHoweverTheyAreGiven)
{
    for (int i = 1; i <= 3; ++i)
        db->insert(u"towary"_s, {{u"nr"_s, i}, {u"nazwa"_s, u"n%1"_s.arg(i)}});
    // The three names have the same length and differ in letters only, so a lookup that took a
    // name by its length or its address would read the wrong column.
    RecordSet rs = db->query(u"SELECT ID AS ab, nr AS cd, nazwa AS ef FROM towary ORDER BY nr"_s);
    for (int row = 1; !rs.eof(); rs.next(), ++row) {
        SCOPED_TRACE(row);
        // The second round starts where the first one ended, so each name is looked up again after
        // other names on the same row, and a column remembered from an earlier lookup has to be
        // checked against the name.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(rs.getInt(u"cd"_s), row);
            EXPECT_EQ(rs.getString(u"ef"_s), u"n%1"_s.arg(row));
            for (const char *name : {"cd", "ef", "ab", "CD"}) {
                const QString made = QString::fromLatin1(name); // freed before the next is made
                // The expected value is read by position, which involves no name: cd in either
                // case is column 1, ef is 2 and ab is 0.
                EXPECT_EQ(rs.getString(made), rs.getString(QStringView(made).toString().toLower() == u"cd"_s ? 1
                                                           : made == u"ef"_s                              ? 2
                                                                                                          : 0))
                    << name;
            }
            EXPECT_EQ(rs.getInt(QStringView(u"CD")), row);
        }
    }
}

TEST_F(DbTest, FirstYearAndMonthServeTheOldQueries)
{
    db->insert(u"towary"_s, {{u"nazwa"_s, u("Mąka")}, {u"ilosc"_s, u"2"_s}, {u"data"_s, QDate(2023, 12, 1)}});
    db->insert(u"towary"_s, {{u"nazwa"_s, u("MĄKA")}, {u"ilosc"_s, u"5"_s}, {u"data"_s, QDate(2024, 1, 2)}});
    db->insert(u"towary"_s, {{u"nazwa"_s, u("cukier")}, {u"ilosc"_s, u"7"_s}});
    // The bracketed type in an alias is not part of the name: the column is read as fid. Mąka and
    // MĄKA fall into one group, whose FIRST is row 1 with 2 and whose LAST is row 2 with 5; cukier
    // sorts before them and is a group of its own.
    RecordSet rs = db->query(u"SELECT FIRST(ID) AS \"fid [INTEGER]\", FIRST(ilosc) AS fi, LAST(ilosc) AS li, "
                             "count(*) AS \"n [INTEGER]\", nazwa FROM towary GROUP BY nazwa ORDER BY nazwa"_s);
    EXPECT_EQ(rs.getString(u"nazwa"_s), u("cukier"));
    EXPECT_EQ(rs.getLong(u"fid"_s), 3);
    rs.next();
    EXPECT_EQ(rs.getLong(u"n"_s), 2); // one group whatever the case
    EXPECT_EQ(rs.getLong(u"fid"_s), 1);
    EXPECT_EQ(rs.getCurrency(u"fi"_s), cur("2"));
    EXPECT_EQ(rs.getCurrency(u"li"_s), cur("5"));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM towary WHERE YEAR(data)=? AND MONTH(data)=?"_s, {2024, 1}).toLongLong(), 1);
    // The row of cukier has no date, and YEAR of Null is Null, not 0, so it reads as an invalid
    // QVariant.
    EXPECT_FALSE(db->scalar(u"SELECT YEAR(data) FROM towary WHERE nazwa='cukier'"_s).isValid());
}

// ---- schema ----------------------------------------------------------------------------

TEST_F(DbTest, SchemaRoundTrip)
{
    // The apostrophe in the default has to survive being written into the table's SQL as a quoted
    // literal and being read back from it.
    FieldDef req = field("kod", FieldType::Text, 20, u("x'y"));
    req.required = true;
    const QList<FieldDef> defs = {
        counter("ID"),
        field("tak", FieldType::Boolean, 0, u("True")),
        field("bajt", FieldType::Byte, 0, 7),
        field("krotka", FieldType::Integer),
        field("dluga", FieldType::Long, 0, -1),
        field("kwota", FieldType::Currency, 0, 10),
        field("poj", FieldType::Single),
        field("podw", FieldType::Double, 0, 0.5),
        field("data", FieldType::Date),
        req,
        field("tekst", FieldType::Text, 0, u("23")),
        field("opis", FieldType::Memo),
    };
    db->createTable(u"wszystko"_s, defs,
                    {IndexDef{u"PrimaryKey"_s, {u"ID"_s}, true, true},
                     IndexDef{u"kod"_s, {u"kod"_s}, false, true},
                     IndexDef{u"data_kwota"_s, {u"data"_s, u"kwota"_s}, false, false}});
    const QList<FieldInfo> info = db->fields(u"WSZYSTKO"_s);
    ASSERT_EQ(info.size(), defs.size());
    // One entry per field, in the order of defs. Defaults come back in the type of their column:
    // the text True as a bool, and the whole number 10 of kwota as ten units, not as ten
    // ten-thousandths. The text 23 must stay text although it looks like a number.
    const QVariant expectedDefaults[] = {QVariant(), true, 7, QVariant(), -1, QVariant::fromValue(cur("10")),
                                         QVariant(), 0.5, QVariant(), u("x'y"), u("23"), QVariant()};
    for (int i = 0; i < info.size(); ++i) {
        SCOPED_TRACE(info[i].name.toStdString());
        EXPECT_EQ(info[i].name, defs[i].name);
        EXPECT_EQ(info[i].type, defs[i].type);
        // A Text field made without a size reports 255, and a field of another type reports 0.
        EXPECT_EQ(info[i].size, defs[i].type == FieldType::Text ? (defs[i].size ? defs[i].size : 255) : 0);
        EXPECT_EQ(info[i].autoIncrement, i == 0);
        EXPECT_EQ(info[i].defaultValue, expectedDefaults[i]);
    }
    EXPECT_TRUE(info[9].required);
    EXPECT_EQ(info[1].declaredType, u"YESNO"_s);

    const QList<IndexInfo> ix = db->indexes(u"wszystko"_s);
    ASSERT_EQ(ix.size(), 3);
    EXPECT_EQ(ix[0].name, u"PrimaryKey"_s);
    EXPECT_TRUE(ix[0].primary);
    EXPECT_EQ(ix[0].fields, QStringList{u"ID"_s});
    EXPECT_EQ(ix[1].name, u"kod"_s);
    EXPECT_TRUE(ix[1].unique);
    EXPECT_EQ(ix[2].fields, (QStringList{u"data"_s, u"kwota"_s}));
    EXPECT_FALSE(ix[2].unique);

    // Defaults fill a new row; the unique index refuses a repeat.
    db->insert(u"wszystko"_s, {});
    {
        // The block ends the record set before the index is dropped below. It stands on its first
        // row, and SQLite refuses to drop an index or a table while a read on the connection is
        // unfinished.
        RecordSet rs = db->query(u"SELECT * FROM wszystko"_s);
        EXPECT_EQ(rs.value(u"tak"_s), QVariant(true));
        EXPECT_EQ(rs.getCurrency(u"kwota"_s), cur("10"));
        EXPECT_EQ(rs.getString(u"tekst"_s), u("23"));
    }
    // A second row of defaults repeats the default of kod, which its unique index does not allow.
    EXPECT_THROW(db->insert(u"wszystko"_s, {}), DbError);

    // The same index name in another table does not collide.
    db->createIndex(u"towary"_s, IndexDef{u"kod"_s, {u"nazwa"_s}, false, false});
    // An index is named together with its table, because two tables may each have one called kod.
    db->dropIndex(u"wszystko"_s, u"data_kwota"_s);
    EXPECT_EQ(db->indexes(u"wszystko"_s).size(), 2);
    EXPECT_EQ(db->tableNames(), (QStringList{u"towary"_s, u"wszystko"_s}));
}

// A declared text size is read from the declaration as SQLite keeps it, blanks and case aside;
// any other declaration has no size.
TEST(FieldTypeOf, TextSizeFromTheDeclaration)
{
    // The size counts only if the whole declaration is a known text type and a number in closed
    // parentheses. Blanks inside and around it are allowed, but a missing bracket, anything after
    // it or an unknown type name such as CHARACTER gives 0.
    const struct {
        const char16_t *declared;
        int size; // 0: not a sized text
    } cases[] = {{u"TEXT(50)", 50},    {u" varchar ( 12 ) ", 12}, {u"CHAR(1)", 1},     {u"Text(255)", 255},
                 {u"TEXT", 0},        {u"TEXT()", 0},            {u"TEXT(5", 0},      {u"TEXT(5) x", 0},
                 {u"CHARACTER(5)", 0}, {u"TEXT(x)", 0},          {u"LONGTEXT", 0},    {u"INTEGER", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.declared).toStdString());
        // Starts at a value no case expects, so a call that leaves the size unset fails instead of
        // passing as 0.
        int size = -1;
        const FieldType type = fieldTypeOf(QString::fromUtf16(c.declared), &size);
        EXPECT_EQ(size, c.size);
        if (c.size > 0) {
            EXPECT_EQ(type, FieldType::Text);
        }
    }
}

TEST_F(DbTest, AddedFieldFillsExistingRowsWithItsDefault)
{
    db->insert(u"towary"_s, {{u"nr"_s, 1}});
    db->insert(u"towary"_s, {{u"nr"_s, 2}});
    const QString all = u"SELECT * FROM towary"_s;
    // Besides showing the column is not there yet, this runs the text once before the table
    // changes, so the same text afterwards meets a statement prepared for fewer columns.
    EXPECT_EQ(db->query(all).findColumn(u"marza"_s), -1);
    db->addField(u"towary"_s, field("marza", FieldType::Currency, 0, 10));
    EXPECT_EQ(db->query(all).getCurrency(u"marza"_s), cur("10")); // a kept statement sees the new column
    db->addField(u"towary"_s, field("vat", FieldType::Text, 2, u("zw")));
    db->addField(u"towary"_s, field("pusty", FieldType::Long));
    EXPECT_TRUE(db->fieldExists(u"TOWARY"_s, u"Marza"_s));
    RecordSet rs = db->query(u"SELECT marza, vat, pusty FROM towary"_s);
    for (; !rs.eof(); rs.next()) {
        EXPECT_EQ(rs.getCurrency(0), cur("10"));
        EXPECT_EQ(rs.getString(1), u("zw"));
        EXPECT_TRUE(rs.isNull(2));
    }
    // Lets go of the statement on towary before the table is altered and finally dropped.
    rs = RecordSet();
    // The two refusals have different sources: a repeated column name is turned down by SQLite
    // with its general error 1, while a default of three letters for a field of two is found by
    // the layer as a bad definition.
    expectError(1, [&] { db->addField(u"towary"_s, field("marza", FieldType::Currency)); });
    expectError(ErrorNo::BadDefinition, [&] { db->addField(u"towary"_s, field("kr", FieldType::Text, 2, u("abc"))); });
    db->dropField(u"towary"_s, u"vat"_s);
    EXPECT_FALSE(db->fieldExists(u"towary"_s, u"vat"_s));
    db->dropTable(u"towary"_s);
    EXPECT_FALSE(db->tableExists(u"towary"_s));
}

// A table's fields are read again once its schema changed: by another program on the file, or
// by this connection in a transaction it then rolled back.
TEST_F(DbTest, FieldsFollowEveryChangeOfTheTable)
{
    const auto names = [&] {
        QStringList n;
        for (const FieldInfo &f : db->fields(u"towary"_s))
            n << f.name;
        return n;
    };
    const QStringList before = names();
    // Opened without a workspace, this is a separate connection to the same file and takes no part
    // in the transactions of ws.
    auto other = Database::open(path);
    other->addField(u"towary"_s, field("cena", FieldType::Currency));
    EXPECT_EQ(names(), before + QStringList{u"cena"_s});
    db->beginTrans();
    db->addField(u"towary"_s, field("vat", FieldType::Text, 3));
    EXPECT_EQ(names(), before + QStringList({u"cena"_s, u"vat"_s}));
    db->rollback();
    EXPECT_EQ(names(), before + QStringList{u"cena"_s});
}

// A text made from the schema is made once, and again once the schema changed: by another program
// on the file, by this connection inside a transaction, and back when that transaction rolled back.
TEST_F(DbTest, ATextMadeFromTheSchemaFollowsEveryChangeOfIt)
{
    // Counts how often the maker runs, which is what tells a kept text from one made again with
    // the same result. The first text is empty, so an empty result has to be kept as well.
    int made = 0;
    const auto text = [&] {
        return db->schemaText(u"columns of towary"_s, [&] {
            ++made;
            QStringList n;
            for (const char *c : {"cena", "vat"})
                if (db->column(u"towary"_s, QString::fromLatin1(c)))
                    n << QString::fromLatin1(c);
            return n.join(u' ');
        });
    };
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(made, 1) << "made again with the schema unchanged";
    auto other = Database::open(path);
    other->addField(u"towary"_s, field("cena", FieldType::Currency));
    EXPECT_EQ(text(), u"cena"_s);
    db->beginTrans();
    EXPECT_EQ(text(), u"cena"_s);
    db->addField(u"towary"_s, field("vat", FieldType::Text, 3));
    EXPECT_EQ(text(), u"cena vat"_s);
    db->rollback();
    EXPECT_EQ(text(), u"cena"_s);
}

// Whether a table is there is answered from the tables the connection knows only while the file's
// schema is the one they were read at: a table another program dropped or made, or one made in a
// transaction rolled back (the schema version goes back, and a later change may bring it to the
// value read inside), is answered as the file now has it.
TEST_F(DbTest, ATableIsThereAsTheFileNowHasIt)
{
    ASSERT_FALSE(db->fields(u"towary"_s).isEmpty()); // the connection now knows the table
    auto other = Database::open(path);
    other->dropTable(u"towary"_s);
    EXPECT_FALSE(db->tableExists(u"towary"_s));
    other->createTable(u"kp"_s, {counter("ID")});
    EXPECT_TRUE(db->tableExists(u"KP"_s));

    db->beginTrans();
    // The rolled-back table and rk below have the same definition, so each moves the schema
    // version by the same amount. If it stood at 5 and one table adds 1, kw is read at 6, the
    // rollback returns to 5, and rk brings it to 6 again. A check of the number alone would take
    // kw as still there.
    db->createTable(u"kw"_s, {counter("ID")});
    ASSERT_FALSE(db->fields(u"kw"_s).isEmpty()); // read inside the transaction
    db->rollback();
    other->createTable(u"rk"_s, {counter("ID")}); // the version the rolled-back table was read at
    EXPECT_FALSE(db->tableExists(u"kw"_s));
    EXPECT_TRUE(db->tableExists(u"rk"_s));
}

TEST_F(DbTest, ChangedFieldTypeKeepsRowsDefaultsIndexesAndTheCounter)
{
    db->addField(u"towary"_s, field("numer", FieldType::Integer, 0, 7));
    db->createIndex(u"towary"_s, IndexDef{u"numer"_s, {u"numer"_s}, false, true});
    db->createIndex(u"towary"_s, IndexDef{u"nazwa"_s, {u"nazwa"_s}, false, false});
    // count() is taken before each insert, so numer gets 32765, 32766 and 32767, the last being
    // the largest an Integer field holds.
    for (const char *name : {"Żółw", "o'Brien", "ostatni"})
        db->insert(u"towary"_s, {{u"nazwa"_s, u(name)}, {u"ilosc"_s, QVariant::fromValue(cur("1.5"))},
                                 {u"numer"_s, int(count()) + 32765}});
    // Removes row 3, the highest ID. The counter must still remember it, so the next row gets 4; a
    // rebuilt table that took its counter from the rows left would give 3 again.
    db->execute(u"DELETE FROM towary WHERE nazwa = ?"_s, {u("ostatni")});
    expectError(ErrorNo::OutOfRange, [&] { db->insert(u"towary"_s, {{u"numer"_s, 40000}}); });
    const QList<FieldInfo> fieldsBefore = db->fields(u"towary"_s);
    const QList<IndexInfo> indexesBefore = db->indexes(u"towary"_s);
    const QString rows = u"SELECT ID, nazwa, ilosc, numer FROM towary ORDER BY ID"_s;
    const QList<QVariantList> before = [&] {
        QList<QVariantList> r;
        for (RecordSet rs = db->query(rows); !rs.eof(); rs.next())
            r << rs.values();
        return r;
    }();

    // Table and field are named in capitals on purpose: both are found whatever their case, and
    // the checks below expect the spelling of the definition to be kept.
    db->changeFieldType(u"TOWARY"_s, u"NUMER"_s, FieldType::Long);

    const QList<FieldInfo> fieldsAfter = db->fields(u"towary"_s);
    ASSERT_EQ(fieldsAfter.size(), fieldsBefore.size());
    for (qsizetype i = 0; i < fieldsAfter.size(); ++i) {
        const bool changed = fieldsBefore[i].name == u"numer"_s;
        EXPECT_EQ(fieldsAfter[i].name, fieldsBefore[i].name);
        EXPECT_EQ(fieldsAfter[i].type, changed ? FieldType::Long : fieldsBefore[i].type);
        EXPECT_EQ(fieldsAfter[i].defaultValue, fieldsBefore[i].defaultValue);
        EXPECT_EQ(fieldsAfter[i].autoIncrement, fieldsBefore[i].autoIncrement);
        EXPECT_EQ(fieldsAfter[i].size, fieldsBefore[i].size);
    }
    ASSERT_EQ(db->indexes(u"towary"_s).size(), indexesBefore.size());
    for (const IndexInfo &ix : db->indexes(u"towary"_s)) {
        // Indexes are matched by name, since a rebuilt table may list them in another order.
        const auto same = std::find_if(indexesBefore.begin(), indexesBefore.end(),
                                       [&](const IndexInfo &b) { return b.name == ix.name; });
        ASSERT_NE(same, indexesBefore.end()) << ix.name.toStdString();
        EXPECT_EQ(ix.fields, same->fields);
        EXPECT_EQ(ix.unique, same->unique);
    }
    QList<QVariantList> after;
    for (RecordSet rs = db->query(rows); !rs.eof(); rs.next())
        after << rs.values();
    EXPECT_EQ(after, before);

    // The wider column takes the number, the unique index still refuses a repeat, the counter
    // goes on after the deleted row, a new row gets the default, and text keeps its limit.
    EXPECT_EQ(db->insert(u"towary"_s, {{u"numer"_s, 40000}}), 4);
    EXPECT_EQ(db->scalar(u"SELECT numer FROM towary WHERE ID = 4"_s), QVariant(40000));
    EXPECT_THROW(db->insert(u"towary"_s, {{u"numer"_s, 40000}}), DbError);
    db->insert(u"towary"_s, {{u"nazwa"_s, u("domyślny")}});
    EXPECT_EQ(db->scalar(u"SELECT numer FROM towary WHERE nazwa = ?"_s, {u("domyślny")}), QVariant(7));
    // numer is given because the row before took the default 7, and the unique index would refuse
    // a second one. The length of the text is thus the one thing wrong with this row.
    expectError(ErrorNo::TextTooLong,
                [&] { db->insert(u"towary"_s, {{u"nazwa"_s, u("za długa nazwa")}, {u"numer"_s, 1}}); });
    // The rebuild leaves no helper table behind.
    EXPECT_EQ(db->tableNames(), QStringList{u"towary"_s});
}

// Fields added in one rebuild come out as the same fields added one by one: columns, defaults,
// checks, indexes, rows, the counter; a field that cannot be added leaves the table as it was.
TEST_F(DbTest, FieldsAddedTogetherComeOutAsAddedOneByOne)
{
    // The fields cover what a rebuild could lose: a default with a length limit, an amount, a
    // field without a default, a required field with its default, and one that refuses empty text.
    FieldDef wymagane = field("znak", FieldType::Text, 1, u"T"_s);
    wymagane.required = true;
    FieldDef pusty = field("opis", FieldType::Text, 20);
    pusty.allowZeroLength = false;
    const QList<FieldDef> nowe{field("bank", FieldType::Text, 50, u("nazwa banku")), field("stan", FieldType::Currency, 0, 0),
                               field("dzien", FieldType::Integer), wymagane, pusty, field("data", FieldType::Date)};
    for (const QString &t : {u"jeden"_s, u"razem"_s}) {
        db->createTable(t, {counter("ID"), field("nazwa", FieldType::Text, 10)},
                        {IndexDef{u"nazwa"_s, {u"nazwa"_s}, false, true}});
        for (const char *name : {"Żółw", "o'Brien", "ostatni"})
            db->insert(t, {{u"nazwa"_s, u(name)}});
        // Deleting the last of three rows leaves the counter at 3 with 2 as the highest ID, so a
        // rebuild that loses the counter shows in the next ID.
        db->execute(u"DELETE FROM %1 WHERE nazwa = ?"_s.arg(t), {u("ostatni")});
    }
    for (const FieldDef &f : nowe)
        db->addField(u"jeden"_s, f);
    db->addFields(u"RAZEM"_s, nowe);

    // Puts all that the layer reports of a table into lines of text that can be compared at once.
    // The lines are sorted, so the order of the columns is not checked here; SELECT * in the next
    // helper does that.
    const auto opis = [&](const QString &t) {
        QStringList out;
        for (const FieldInfo &f : db->fields(t))
            out << u"%1 %2 %3 ai%4 req%5 zero%6 def=%7"_s.arg(f.name, f.declaredType)
                       .arg(int(f.type))
                       .arg(f.autoIncrement)
                       .arg(f.required)
                       .arg(f.allowZeroLength)
                       .arg(f.defaultValue.toString());
        for (const IndexInfo &ix : db->indexes(t))
            out << u"index %1(%2)%3%4"_s.arg(ix.name, ix.fields.join(u','))
                       .arg(ix.primary ? u" primary"_s : QString(), ix.unique ? u" unique"_s : QString());
        out.sort();
        return out;
    };
    EXPECT_EQ(opis(u"razem"_s), opis(u"jeden"_s));
    // Inserts a row before it reads, so it changes the table and is called once for each. The
    // result holds the two old rows, filled when the fields were added, and a new one filled by
    // the defaults.
    const auto wiersze = [&](const QString &t) {
        db->insert(t, {{u"nazwa"_s, u("nowy")}});
        QList<QVariantList> out;
        for (RecordSet rs = db->query(u"SELECT * FROM %1 ORDER BY ID"_s.arg(t)); !rs.eof(); rs.next())
            out << rs.values();
        return out;
    };
    const QList<QVariantList> jeden = wiersze(u"jeden"_s);
    EXPECT_EQ(wiersze(u"razem"_s), jeden);
    EXPECT_EQ(jeden.last().at(0), QVariant(4)) << "the counter goes on after the deleted row";
    EXPECT_EQ(jeden.last().at(2), QVariant(u("nazwa banku"))) << "a new row gets the default";
    EXPECT_EQ(jeden.first().at(2), QVariant(u("nazwa banku"))) << "a row there gets it too";
    EXPECT_THROW(db->insert(u"razem"_s, {{u"nazwa"_s, u("Żółw")}}), DbError);
    expectError(ErrorNo::TextTooLong, [&] { db->insert(u"razem"_s, {{u"bank"_s, QString(51, u'x')}}); });

    const QStringList przed = opis(u"razem"_s);
    FieldDef bezDomyslnej = field("kod", FieldType::Text, 5);
    bezDomyslnej.required = true;
    // A required field without a default has no value to give the rows already there. The field
    // before it in the list is sound, yet it must not be added either; the same goes for a list
    // that contains a counter.
    expectError(ErrorNo::BadDefinition,
                [&] { db->addFields(u"razem"_s, {field("inny", FieldType::Integer), bezDomyslnej}); });
    expectError(ErrorNo::BadDefinition, [&] { db->addFields(u"razem"_s, {counter("NR"), field("b", FieldType::Long)}); });
    EXPECT_EQ(opis(u"razem"_s), przed);
    EXPECT_EQ(db->transactionLevel(), 0);
}

TEST_F(DbTest, ChangeOfAFieldTypeIsAllOrNothing)
{
    db->insert(u"towary"_s, {{u"nazwa"_s, u("a")}, {u"nr"_s, 1}});
    db->insert(u"towary"_s, {{u"nazwa"_s, u("długa")}, {u"nr"_s, 2}});
    expectError(ErrorNo::NoSuchColumn, [&] { db->changeFieldType(u"towary"_s, u"brak"_s, FieldType::Long); });
    // A counter field cannot change its type, so this is refused as a bad definition.
    expectError(ErrorNo::BadDefinition, [&] { db->changeFieldType(u"towary"_s, u"ID"_s, FieldType::Double); });
    // A text the narrower column cannot hold stops the rebuild: nothing changes.
    expectError(ErrorNo::TextTooLong, [&] { db->changeFieldType(u"towary"_s, u"nazwa"_s, FieldType::Text, 3); });
    EXPECT_EQ(db->fields(u"towary"_s).at(1).size, 10);
    EXPECT_EQ(db->scalar(u"SELECT nazwa FROM towary WHERE nr = 2"_s), QVariant(u("długa")));
    EXPECT_EQ(db->tableNames(), QStringList{u"towary"_s});
    // Level 0 shows that the failed rebuild closed the transaction it worked in; left open, it
    // would take in later work of the caller.
    EXPECT_EQ(db->transactionLevel(), 0);
}

// A table keyed on a name that still numbers its rows with a counter.
TEST_F(DbTest, AKeyBesideTheCounterIsTheTablesPrimaryIndex)
{
    // The counter already numbers the rows, so the key on nazwa has to be kept as a unique index
    // and still be reported as the primary one.
    db->createTable(u"cykliczne"_s, {counter("ID"), field("nazwa", FieldType::Text, 25), field("dzien", FieldType::Integer)},
                    {IndexDef{u"dzien"_s, {u"dzien"_s}, false, false},
                     IndexDef{u"PrimaryKey"_s, {u"nazwa"_s}, true, true}});
    const auto listed = [&] {
        QStringList out;
        for (const IndexInfo &ix : db->indexes(u"cykliczne"_s))
            out << u"%1(%2)%3%4"_s.arg(ix.name, ix.fields.join(u','), ix.primary ? u" primary"_s : QString(),
                                      ix.unique ? u" unique"_s : QString());
        out.sort();
        return out;
    };
    const QStringList indexes{u"PrimaryKey(nazwa) primary unique"_s, u"dzien(dzien)"_s};
    EXPECT_EQ(listed(), indexes);
    EXPECT_EQ(db->insert(u"cykliczne"_s, {{u"nazwa"_s, u("Czynsz")}}), 1);
    EXPECT_EQ(db->insert(u"cykliczne"_s, {{u"nazwa"_s, u("Woda")}}), 2);
    try {
        db->insert(u"cykliczne"_s, {{u"nazwa"_s, u("CZYNSZ")}});
        ADD_FAILURE() << "a name taken in another case was stored";
    } catch (const DbError &e) {
        // The key compares names without regard to case, so CZYNSZ repeats Czynsz. isDuplicateKey
        // lets a caller tell this from other failures without reading the message.
        EXPECT_TRUE(isDuplicateKey(e)) << e.what();
    }
    db->changeFieldType(u"cykliczne"_s, u"dzien"_s, FieldType::Long);
    EXPECT_EQ(listed(), indexes) << "a rebuilt table keeps its key";
    EXPECT_THROW(db->insert(u"cykliczne"_s, {{u"nazwa"_s, u("woda")}}), DbError);
    // Beside a counter, a primary index under a name other than PrimaryKey is refused as a bad
    // definition.
    expectError(ErrorNo::BadDefinition, [&] {
        db->createTable(u"inna"_s, {counter("ID"), field("kod", FieldType::Text, 5)},
                        {IndexDef{u"kod"_s, {u"kod"_s}, true, true}});
    });
}

TEST_F(DbTest, RowHelpersUpdateAndDeleteByKey)
{
    const qint64 a = db->insert(u"towary"_s, {{u"nazwa"_s, u("a")}});
    const qint64 b = db->insert(u"towary"_s, {{u"nazwa"_s, u("b")}});
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(db->lastInsertId(), b);
    // The key column is named in another case and its value is the text 2, yet row 2 is found. The
    // result is the number of rows changed.
    EXPECT_EQ(db->update(u"towary"_s, u"id"_s, u("2"), {{u"ilosc"_s, QVariant::fromValue(cur("4"))}}), 1);
    EXPECT_EQ(db->scalar(u"SELECT ilosc FROM towary WHERE ID=2"_s).value<Currency>(), cur("4"));
    // The counter column is SQLite's rowid under another name, so the ID returned by insert works
    // as a key for rowid too.
    EXPECT_EQ(db->remove(u"towary"_s, u"rowid"_s, a), 1);
    EXPECT_EQ(count(), 1);
}

// ---- files -------------------------------------------------------------------------------

TEST_F(DbTest, OpenRefusesAMissingFileUnlessAskedToCreate)
{
    const QString missing = dir.filePath(u"brak.db"_s);
    expectError(ErrorNo::FileMissing, [&] { Database::open(missing); });
    // The refusal must come before SQLite gets to create anything, or the next open of the wrong
    // path would find an empty database and succeed.
    EXPECT_FALSE(QFile::exists(missing));
    QFile junk(dir.filePath(u"junk.db"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // SQLite looks at the content of a file when it first reads it, not when it opens it, so the
    // layer has to read something during open for the error to come up here.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    expectError(26 /* SQLITE_NOTADB */, [&] { Database::open(junk.fileName()); });
}

TEST_F(DbTest, AReadOnlyOpenNeitherMakesNorWritesTheFile)
{
    db->insert(u"towary"_s, {{u"nazwa"_s, u("o'Brien")}});
    const QString missing = dir.filePath(u"brak ż.db"_s);
    expectError(ErrorNo::FileMissing, [&] { Database::open(missing, OpenMode::ReadOnly); });
    EXPECT_FALSE(QFile::exists(missing));
    // Opened a second time while db still has the file open: reading side by side works, and the
    // delete below has to fail on this connection without touching the row.
    auto source = Database::open(path, OpenMode::ReadOnly);
    RecordSet rs = source->query(u"SELECT nazwa, nr FROM towary"_s);
    EXPECT_EQ(rs.getUtf8(0), QByteArrayView("o'Brien"));
    EXPECT_TRUE(rs.getUtf8(1).isEmpty()) << "Null";
    rs = RecordSet();
    EXPECT_THROW(source->execute(u"DELETE FROM towary"_s), DbError);
    EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, RepairChecksAndCompactsAClosedFile)
{
    db->insert(u"towary"_s, {{u"nazwa"_s, u("a")}});
    EXPECT_TRUE(db->integrityCheck().ok);
    // Repair and compact are given a path and work on the file by themselves, so the test closes
    // its own connection first.
    db->close();
    const RepairResult r = Database::repair(path);
    EXPECT_TRUE(r.ok) << r.messages.join(u'\n').toStdString();
    EXPECT_TRUE(Database::compact(path).ok);

    // For a file that is not there the check returns a result with messages instead of throwing,
    // unlike open.
    const RepairResult missing = Database::integrityCheck(dir.filePath(u"brak.db"_s));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.messages.isEmpty());

    // A damaged page is reported, not passed as sound.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The first page is kept because it holds the file header. The file thus still looks like a
    // database, and the damage has to be found by the check itself.
    f.seek(4096); // every page after the first
    f.write(QByteArray(int(f.size()) - 4096, '\x55'));
    f.close();
    EXPECT_FALSE(Database::integrityCheck(path).ok);
}

} // namespace
