#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace platform::db;

namespace {

Currency cur(const char *text) { return Currency::fromDecimalText(QString::fromUtf8(text)); }
QString u(const char *s) { return QString::fromUtf8(s); }

FieldDef field(const char *name, FieldType type, int size = 0, QVariant def = {})
{
    FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.size = size;
    f.defaultValue = std::move(def);
    return f;
}

FieldDef counter(const char *name)
{
    FieldDef f = field(name, FieldType::Long);
    f.autoIncrement = true;
    return f;
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("firma.db"));
        db = ws.OpenDatabase(path, OpenMode::CreateIfMissing);
        db->createTable(QStringLiteral("towary"),
                        {counter("ID"), field("nazwa", FieldType::Text, 10), field("ilosc", FieldType::Currency, 0, 0),
                         field("wybrany", FieldType::Boolean, 0, false), field("data", FieldType::Date),
                         field("nr", FieldType::Long)},
                        {IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true}});
    }

    qint64 count(const QString &table = QStringLiteral("towary"))
    {
        return db->scalar(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(table)).toLongLong();
    }

    // Runs `fn`, expects a DbError with `number`.
    static void expectError(int number, const std::function<void()> &fn)
    {
        try {
            fn();
            ADD_FAILURE() << "no DbError, expected " << number;
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), number) << e.what();
        }
    }

    QTemporaryDir dir;
    QString path;
    Workspace ws;
    std::unique_ptr<Database> db;
};

// ---- types -----------------------------------------------------------------------

TEST_F(DbTest, ValuesKeepTheirTypeAndStorageForm)
{
    db->createTable(QStringLiteral("typy"),
                    {counter("ID"), field("b", FieldType::Boolean), field("by", FieldType::Byte),
                     field("i", FieldType::Integer), field("l", FieldType::Long), field("c", FieldType::Currency),
                     field("s", FieldType::Single), field("d", FieldType::Double), field("dt", FieldType::Date),
                     field("t", FieldType::Text, 20), field("m", FieldType::Memo)});
    const QDateTime stamp(QDate(2024, 2, 29), QTime(13, 5, 9));
    const qint64 id = db->insert(QStringLiteral("typy"),
                                 {{QStringLiteral("b"), true}, {QStringLiteral("by"), 200}, {QStringLiteral("i"), -300},
                                  {QStringLiteral("l"), 70000}, {QStringLiteral("c"), QVariant::fromValue(cur("-12.3456"))},
                                  {QStringLiteral("s"), 1.5}, {QStringLiteral("d"), 2.25},
                                  {QStringLiteral("dt"), QDate(2016, 3, 5)}, {QStringLiteral("t"), u("Łódź")},
                                  {QStringLiteral("m"), QString(1000, QLatin1Char('x'))}});
    EXPECT_EQ(id, 1);

    RecordSet raw = db->query(QStringLiteral("SELECT b, typeof(c), c, dt FROM typy"));
    EXPECT_EQ(raw.getLong(0), -1);
    EXPECT_EQ(raw.getString(1), QStringLiteral("integer"));
    EXPECT_EQ(raw.value(2).value<Currency>(), cur("-12.3456"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT c FROM typy")).value<Currency>().raw(), -123456);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT dt || '' FROM typy")).toString(), QStringLiteral("2016-03-05"));

    RecordSet rs = db->query(QStringLiteral("SELECT * FROM typy WHERE ID=?"), {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(QStringLiteral("b")), QVariant(true));
    EXPECT_EQ(rs.value(QStringLiteral("B")).typeId(), QMetaType::Bool);
    EXPECT_EQ(rs.value(QStringLiteral("by")), QVariant(200));
    EXPECT_EQ(rs.getInt(QStringLiteral("i")), -300);
    EXPECT_EQ(rs.getLong(QStringLiteral("l")), 70000);
    EXPECT_EQ(rs.getCurrency(QStringLiteral("c")), cur("-12.3456"));
    EXPECT_EQ(rs.getString(QStringLiteral("c")), u("-12,3456"));
    EXPECT_DOUBLE_EQ(rs.getDouble(QStringLiteral("s")), 1.5);
    EXPECT_DOUBLE_EQ(rs.getDouble(QStringLiteral("d")), 2.25);
    EXPECT_EQ(rs.value(QStringLiteral("dt")), QVariant(QDate(2016, 3, 5)));
    EXPECT_EQ(rs.getString(QStringLiteral("dt")), QStringLiteral("05-03-2016"));
    EXPECT_EQ(rs.getString(QStringLiteral("t")), u("Łódź"));
    EXPECT_EQ(rs.getString(QStringLiteral("m")).size(), 1000);

    // A kept time comes back as a date-time; Null as an invalid QVariant.
    db->update(QStringLiteral("typy"), QStringLiteral("ID"), id,
               {{QStringLiteral("dt"), stamp}, {QStringLiteral("t"), QVariant()}, {QStringLiteral("b"), false}});
    rs = db->query(QStringLiteral("SELECT dt, t, b FROM typy"));
    EXPECT_EQ(rs.value(0), QVariant(stamp));
    EXPECT_EQ(rs.getDate(0), QDate(2024, 2, 29));
    EXPECT_TRUE(rs.isNull(1));
    EXPECT_FALSE(rs.value(1).isValid());
    EXPECT_EQ(rs.getString(1), QString());
    EXPECT_EQ(rs.value(2), QVariant(false));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT b + 0 FROM typy")).toLongLong(), 0);
}

TEST_F(DbTest, PositionalParametersBindByTheLayerRule)
{
    db->execute(QStringLiteral("INSERT INTO towary (nazwa, ilosc, wybrany, data) VALUES (?,?,?,?)"),
                {u("a"), QVariant::fromValue(cur("0.5")), true, QDate(2020, 1, 31)});
    RecordSet rs = db->query(QStringLiteral("SELECT ilosc, wybrany, data FROM towary WHERE wybrany=? AND ilosc=?"),
                             {true, QVariant::fromValue(cur("0.5"))});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), cur("0.5"));
    EXPECT_TRUE(rs.getBool(1));
    EXPECT_EQ(rs.getDate(2), QDate(2020, 1, 31));
    expectError(ErrorNo::BadValue, [&] { db->execute(QStringLiteral("SELECT ?"), {QVariant::fromValue(QPoint(1, 2))}); });
    expectError(ErrorNo::BadValue, [&] { db->execute(QStringLiteral("SELECT ?, ?"), {1}); });
}

struct Conversion {
    const char *column;
    QVariant in;
    QVariant expected; // read back
};

TEST_F(DbTest, InsertConvertsValuesToTheColumnType)
{
    const Conversion cases[] = {
        {"ilosc", 2.5, QVariant::fromValue(cur("2.5"))},
        {"ilosc", 3, QVariant::fromValue(cur("3"))},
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
        const qint64 id = db->insert(QStringLiteral("towary"), {{col, c.in}});
        EXPECT_EQ(db->query(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM towary WHERE ID=?"), {id}).value(0),
                  c.expected)
            << c.column << " <- " << c.in.toString().toStdString();
    }
}

TEST_F(DbTest, ValuesThatDoNotFitTheColumnAreRefused)
{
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
        expectError(c.error, [&] { db->insert(QStringLiteral("towary"), {{QString::fromUtf8(c.column), c.in}}); });
    // Raw SQL cannot leave a fraction of a ten-thousandth in a CURRENCY column.
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("x")}});
    expectError(ErrorNo::NotCurrency, [&] { db->execute(QStringLiteral("UPDATE towary SET ilosc = 1.5")); });
    db->execute(QStringLiteral("UPDATE towary SET ilosc = ROUND(?*1.5)"), {QVariant::fromValue(cur("1"))});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ilosc FROM towary")).value<Currency>(), cur("1.5"));
    EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, CurrencySumsAreExactOverManyRows)
{
    db->beginTrans();
    for (int i = 0; i < 10000; ++i) {
        db->execute(QStringLiteral("INSERT INTO towary (nr, ilosc) VALUES (1, ?)"), {QVariant::fromValue(cur("0.0001"))});
        db->execute(QStringLiteral("INSERT INTO towary (nr, ilosc) VALUES (2, ?)"), {QVariant::fromValue(cur("0.1"))});
    }
    db->commitTrans();
    RecordSet rs = db->query(QStringLiteral("SELECT nr, SUM(ilosc) AS suma FROM towary GROUP BY nr ORDER BY nr"));
    EXPECT_EQ(rs.getCurrency(QStringLiteral("suma")), cur("1"));
    rs.next();
    EXPECT_EQ(rs.getCurrency(QStringLiteral("suma")), cur("1000"));
    rs.next();
    EXPECT_TRUE(rs.eof());
}

// ---- Polish text --------------------------------------------------------------------

TEST_F(DbTest, TextSortsInPolishOrderIgnoringCase)
{
    const QStringList words = {u("żaba"), u("Zebra"), u("łata"), u("lato"), u("Ćma"), u("cma"), u("ąb"),
                               u("Ab"),   u("b"),     u("źle"),  u("ósmy"), u("oko"), u("Łódź"), u("mak")};
    for (const QString &w : words)
        db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), w}});
    QStringList sorted;
    for (RecordSet rs = db->query(QStringLiteral("SELECT nazwa FROM towary ORDER BY nazwa, ID")); !rs.eof(); rs.next())
        sorted << rs.getString(0);
    const QStringList expected = {u("Ab"),   u("ąb"),   u("b"),   u("cma"), u("Ćma"),  u("lato"), u("łata"),
                                  u("Łódź"), u("mak"),  u("oko"), u("ósmy"), u("Zebra"), u("źle"), u("żaba")};
    EXPECT_EQ(sorted, expected);
}

TEST_F(DbTest, EqualsAndLikeIgnoreCaseOfPolishLetters)
{
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("łódź")}});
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
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM towary WHERE ") + QString::fromUtf8(c.where),
                             {u(c.param)})
                      .toLongLong(),
                  c.found ? 1 : 0)
            << c.where << " " << c.param;
}

TEST_F(DbTest, LikeContainsTakesTheUsersTextLiterally)
{
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("rabat 5%")}});
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("rabat 50")}});
    const QString sql = QStringLiteral("SELECT count(*) FROM towary WHERE nazwa LIKE ? ESCAPE '\\'");
    EXPECT_EQ(db->scalar(sql, {likeContains(u("5%"))}).toLongLong(), 1);
    EXPECT_EQ(db->scalar(sql, {likeContains(u("RABAT"))}).toLongLong(), 2);
    EXPECT_EQ(db->scalar(sql, {likeContains(u("t_5"))}).toLongLong(), 0);
}

// ---- text length ----------------------------------------------------------------

TEST_F(DbTest, TextLongerThanItsColumnIsRefusedOnEveryPath)
{
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("ąąąąąąąąąą")}}); // 10 letters fit
    db->addField(QStringLiteral("towary"), field("kod", FieldType::Text, 3, u("")));
    const std::function<void()> paths[] = {
        [&] { db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("ąąąąąąąąąąą")}}); },
        [&] { db->update(QStringLiteral("towary"), QStringLiteral("ID"), 1, {{QStringLiteral("nazwa"), u("12345678901")}}); },
        [&] { db->execute(QStringLiteral("UPDATE towary SET nazwa = nazwa || 'x'")); },
        [&] { db->execute(QStringLiteral("INSERT INTO towary (kod) VALUES ('abcd')")); },
        [&] { db->update(QStringLiteral("towary"), QStringLiteral("ID"), 1, {{QStringLiteral("kod"), u("abcd")}}); },
    };
    for (const auto &p : paths)
        expectError(ErrorNo::TextTooLong, p);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT nazwa FROM towary")).toString(), u("ąąąąąąąąąą"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT kod FROM towary")).toString(), QString());
    EXPECT_TRUE(ws.errors().last().text.contains(QStringLiteral("kod"))) << ws.errors().last().text.toStdString();
}

TEST_F(DbTest, EmptyTextIsRefusedWhereTheFieldSaysSo)
{
    FieldDef f = field("symbol", FieldType::Text, 5);
    f.allowZeroLength = false;
    db->createTable(QStringLiteral("waluty"), {counter("ID"), f});
    expectError(ErrorNo::ZeroLength, [&] { db->insert(QStringLiteral("waluty"), {{QStringLiteral("symbol"), u("")}}); });
    db->insert(QStringLiteral("waluty"), {{QStringLiteral("symbol"), u("EUR")}});
    EXPECT_EQ(count(QStringLiteral("waluty")), 1);
    EXPECT_FALSE(db->fields(QStringLiteral("waluty"))[1].allowZeroLength);
}

// ---- transactions ------------------------------------------------------------------

struct TransCase {
    const char *name;
    const char *steps; // B begin, C commit, R rollback, digit: insert a row with that nr
    QList<int> left;   // nr of the rows that stay
};

TEST_F(DbTest, NestedTransactions)
{
    const TransCase cases[] = {
        {"inner rollback, outer commit", "B1B2RC", {1}},
        {"outer rollback undoes inner commit", "B1B2CR", {}},
        {"commit, commit", "B1B2CC", {1, 2}},
        {"three levels, middle rollback", "B1B2B3CRC", {1}},
        {"work after an inner rollback stays", "B1B2R3C", {1, 3}},
        {"outside any transaction", "4", {4}},
    };
    for (const TransCase &c : cases) {
        db->execute(QStringLiteral("DELETE FROM towary"));
        for (const char *s = c.steps; *s; ++s) {
            switch (*s) {
            case 'B': ws.BeginTrans(); break;
            case 'C': ws.CommitTrans(); break;
            case 'R': ws.Rollback(); break;
            default: db->insert(QStringLiteral("towary"), {{QStringLiteral("nr"), *s - '0'}});
            }
        }
        EXPECT_EQ(ws.transactionLevel(), 0) << c.name;
        QList<int> left;
        for (RecordSet rs = db->query(QStringLiteral("SELECT nr FROM towary ORDER BY nr")); !rs.eof(); rs.next())
            left << rs.getInt(0);
        EXPECT_EQ(left, c.left) << c.name;
    }
}

TEST_F(DbTest, TransactionsSpanTheWorkspaceAndSurviveReopen)
{
    ws.BeginTrans();
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nr"), 1}});
    // A second database opened inside the transaction joins it.
    auto other = ws.OpenDatabase(dir.filePath(QStringLiteral("kasa.db")), OpenMode::CreateIfMissing);
    EXPECT_EQ(other->transactionLevel(), 1);
    other->createTable(QStringLiteral("kp"), {counter("ID"), field("kwota", FieldType::Currency)});
    other->insert(QStringLiteral("kp"), {{QStringLiteral("kwota"), 5}});
    ws.Rollback();
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(other->tableExists(QStringLiteral("kp")));

    ws.BeginTrans();
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nr"), 2}});
    ws.CommitTrans();
    db->close();
    db = ws.OpenDatabase(path);
    EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, ErrorsAreListedInTheWorkspaceUntilCleared)
{
    EXPECT_TRUE(ws.errors().isEmpty());
    expectError(ErrorNo::NoTransaction, [&] { ws.CommitTrans(); });
    EXPECT_THROW(db->execute(QStringLiteral("SELECT * FROM nie_ma")), DbError);
    expectError(ErrorNo::NoSuchColumn, [&] { db->query(QStringLiteral("SELECT nazwa FROM towary WHERE 0")).getString(QStringLiteral("x")); });
    ASSERT_EQ(ws.errors().size(), 3);
    EXPECT_EQ(ws.errors()[0].number, ErrorNo::NoTransaction);
    EXPECT_EQ(ws.errors()[1].number, 1); // SQLITE_ERROR
    EXPECT_TRUE(ws.errors()[1].text.contains(QStringLiteral("nie_ma")));
    EXPECT_EQ(ws.errors()[2].number, ErrorNo::NoSuchColumn);
    ws.clearErrors();
    EXPECT_TRUE(ws.errors().isEmpty());
}

// ---- record sets and functions -------------------------------------------------------

TEST_F(DbTest, RecordSetReadsForwardAndReportsMissingColumns)
{
    for (int i = 1; i <= 3; ++i)
        db->insert(QStringLiteral("towary"), {{QStringLiteral("nr"), i}});
    RecordSet rs = db->query(QStringLiteral("SELECT nr AS Numer FROM towary ORDER BY nr"));
    EXPECT_EQ(rs.columnNames(), QStringList{QStringLiteral("Numer")});
    QList<int> seen;
    for (; !rs.eof(); rs.next()) {
        seen << rs.getInt(QStringLiteral("NUMER"));
        // The same text again while this record set is open.
        EXPECT_EQ(db->query(QStringLiteral("SELECT nr AS Numer FROM towary ORDER BY nr")).getInt(0), 1);
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    expectError(ErrorNo::NoCurrentRow, [&] { rs.getInt(0); });
    RecordSet one = db->query(QStringLiteral("SELECT nr FROM towary"));
    expectError(ErrorNo::NoSuchColumn, [&] { one.value(QStringLiteral("ilosc")); });
    EXPECT_EQ(one.findColumn(QStringLiteral("ilosc")), -1);
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT nr FROM towary WHERE nr > 5")).isValid());
}

TEST_F(DbTest, FirstYearAndMonthServeTheOldQueries)
{
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("Mąka")}, {QStringLiteral("ilosc"), 2}, {QStringLiteral("data"), QDate(2023, 12, 1)}});
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("MĄKA")}, {QStringLiteral("ilosc"), 5}, {QStringLiteral("data"), QDate(2024, 1, 2)}});
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("cukier")}, {QStringLiteral("ilosc"), 7}});
    RecordSet rs = db->query(QStringLiteral("SELECT FIRST(ID) AS fid, FIRST(ilosc) AS fi, LAST(ilosc) AS li, count(*) AS n, nazwa "
                                            "FROM towary GROUP BY nazwa ORDER BY nazwa"));
    EXPECT_EQ(rs.getString(QStringLiteral("nazwa")), u("cukier"));
    EXPECT_EQ(rs.getLong(QStringLiteral("fid")), 3);
    rs.next();
    EXPECT_EQ(rs.getLong(QStringLiteral("n")), 2); // one group whatever the case
    EXPECT_EQ(rs.getLong(QStringLiteral("fid")), 1);
    EXPECT_EQ(rs.getCurrency(QStringLiteral("fi")), cur("2"));
    EXPECT_EQ(rs.getCurrency(QStringLiteral("li")), cur("5"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM towary WHERE YEAR(data)=? AND MONTH(data)=?"), {2024, 1}).toLongLong(), 1);
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT YEAR(data) FROM towary WHERE nazwa='cukier'")).isValid());
}

// ---- schema ----------------------------------------------------------------------------

TEST_F(DbTest, SchemaRoundTrip)
{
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
    db->createTable(QStringLiteral("wszystko"), defs,
                    {IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true},
                     IndexDef{QStringLiteral("kod"), {QStringLiteral("kod")}, false, true},
                     IndexDef{QStringLiteral("data_kwota"), {QStringLiteral("data"), QStringLiteral("kwota")}, false, false}});
    const QList<FieldInfo> info = db->fields(QStringLiteral("WSZYSTKO"));
    ASSERT_EQ(info.size(), defs.size());
    const QVariant expectedDefaults[] = {QVariant(), true, 7, QVariant(), -1, QVariant::fromValue(cur("10")),
                                         QVariant(), 0.5, QVariant(), u("x'y"), u("23"), QVariant()};
    for (int i = 0; i < info.size(); ++i) {
        SCOPED_TRACE(info[i].name.toStdString());
        EXPECT_EQ(info[i].name, defs[i].name);
        EXPECT_EQ(info[i].type, defs[i].type);
        EXPECT_EQ(info[i].size, defs[i].type == FieldType::Text ? (defs[i].size ? defs[i].size : 255) : 0);
        EXPECT_EQ(info[i].autoIncrement, i == 0);
        EXPECT_EQ(info[i].defaultValue, expectedDefaults[i]);
    }
    EXPECT_TRUE(info[9].required);
    EXPECT_EQ(info[1].declaredType, QStringLiteral("YESNO"));

    const QList<IndexInfo> ix = db->indexes(QStringLiteral("wszystko"));
    ASSERT_EQ(ix.size(), 3);
    EXPECT_EQ(ix[0].name, QStringLiteral("PrimaryKey"));
    EXPECT_TRUE(ix[0].primary);
    EXPECT_EQ(ix[0].fields, QStringList{QStringLiteral("ID")});
    EXPECT_EQ(ix[1].name, QStringLiteral("kod"));
    EXPECT_TRUE(ix[1].unique);
    EXPECT_EQ(ix[2].fields, (QStringList{QStringLiteral("data"), QStringLiteral("kwota")}));
    EXPECT_FALSE(ix[2].unique);

    // Defaults fill a new row; the unique index refuses a repeat.
    db->insert(QStringLiteral("wszystko"), {});
    {
        RecordSet rs = db->query(QStringLiteral("SELECT * FROM wszystko"));
        EXPECT_EQ(rs.value(QStringLiteral("tak")), QVariant(true));
        EXPECT_EQ(rs.getCurrency(QStringLiteral("kwota")), cur("10"));
        EXPECT_EQ(rs.getString(QStringLiteral("tekst")), u("23"));
    }
    EXPECT_THROW(db->insert(QStringLiteral("wszystko"), {}), DbError);

    // The same index name in another table does not collide.
    db->createIndex(QStringLiteral("towary"), IndexDef{QStringLiteral("kod"), {QStringLiteral("nazwa")}, false, false});
    db->dropIndex(QStringLiteral("wszystko"), QStringLiteral("data_kwota"));
    EXPECT_EQ(db->indexes(QStringLiteral("wszystko")).size(), 2);
    EXPECT_EQ(db->tableNames(), (QStringList{QStringLiteral("towary"), QStringLiteral("wszystko")}));
}

TEST_F(DbTest, AddedFieldFillsExistingRowsWithItsDefault)
{
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nr"), 1}});
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nr"), 2}});
    const QString all = QStringLiteral("SELECT * FROM towary");
    EXPECT_EQ(db->query(all).findColumn(QStringLiteral("marza")), -1);
    db->addField(QStringLiteral("towary"), field("marza", FieldType::Currency, 0, 10));
    EXPECT_EQ(db->query(all).getCurrency(QStringLiteral("marza")), cur("10")); // a kept statement sees the new column
    db->addField(QStringLiteral("towary"), field("vat", FieldType::Text, 2, u("zw")));
    db->addField(QStringLiteral("towary"), field("pusty", FieldType::Long));
    EXPECT_TRUE(db->fieldExists(QStringLiteral("TOWARY"), QStringLiteral("Marza")));
    RecordSet rs = db->query(QStringLiteral("SELECT marza, vat, pusty FROM towary"));
    for (; !rs.eof(); rs.next()) {
        EXPECT_EQ(rs.getCurrency(0), cur("10"));
        EXPECT_EQ(rs.getString(1), u("zw"));
        EXPECT_TRUE(rs.isNull(2));
    }
    rs = RecordSet();
    expectError(1, [&] { db->addField(QStringLiteral("towary"), field("marza", FieldType::Currency)); });
    expectError(ErrorNo::BadDefinition, [&] { db->addField(QStringLiteral("towary"), field("kr", FieldType::Text, 2, u("abc"))); });
    db->dropField(QStringLiteral("towary"), QStringLiteral("vat"));
    EXPECT_FALSE(db->fieldExists(QStringLiteral("towary"), QStringLiteral("vat")));
    db->dropTable(QStringLiteral("towary"));
    EXPECT_FALSE(db->tableExists(QStringLiteral("towary")));
}

TEST_F(DbTest, RowHelpersUpdateAndDeleteByKey)
{
    const qint64 a = db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("a")}});
    const qint64 b = db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("b")}});
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(db->lastInsertId(), b);
    EXPECT_EQ(db->update(QStringLiteral("towary"), QStringLiteral("id"), u("2"), {{QStringLiteral("ilosc"), 4}}), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ilosc FROM towary WHERE ID=2")).value<Currency>(), cur("4"));
    EXPECT_EQ(db->remove(QStringLiteral("towary"), QStringLiteral("rowid"), a), 1);
    EXPECT_EQ(count(), 1);
}

// ---- files -------------------------------------------------------------------------------

TEST_F(DbTest, OpenRefusesAMissingFileUnlessAskedToCreate)
{
    const QString missing = dir.filePath(QStringLiteral("brak.db"));
    expectError(ErrorNo::FileMissing, [&] { Database::open(missing); });
    EXPECT_FALSE(QFile::exists(missing));
    QFile junk(dir.filePath(QStringLiteral("junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    expectError(26 /* SQLITE_NOTADB */, [&] { Database::open(junk.fileName()); });
}

TEST_F(DbTest, RepairChecksAndCompactsAClosedFile)
{
    db->insert(QStringLiteral("towary"), {{QStringLiteral("nazwa"), u("a")}});
    EXPECT_TRUE(db->integrityCheck().ok);
    db->close();
    const RepairResult r = Database::repair(path);
    EXPECT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Database::compact(path).ok);

    const RepairResult missing = Database::integrityCheck(dir.filePath(QStringLiteral("brak.db")));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.messages.isEmpty());

    // A damaged page is reported, not passed as sound.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(4096); // every page after the first
    f.write(QByteArray(int(f.size()) - 4096, '\x55'));
    f.close();
    EXPECT_FALSE(Database::integrityCheck(path).ok);
}

} // namespace
