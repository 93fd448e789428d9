// A new company database against the base structure written out in
// data/base_schema_300.txt, and its seed rows.
#include "magazyn/schema/clsStrukturaBazy.h"

#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include "components/tablebuilder/TableBuilder.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/text/Currency.h"
#include "platform/ui/BusyPointer.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace magazyn;

using platform::db::Database;
using platform::db::DbError;
using platform::db::FieldInfo;
using platform::db::FieldType;
using platform::db::IndexInfo;

namespace {

using magazyn_schema_test::FixtureDefault;
using magazyn_schema_test::FixtureField;
using magazyn_schema_test::FixtureIndex;
using magazyn_schema_test::FixtureTable;
using magazyn_schema_test::ShowValue;

// The fixture is parsed on the first call and then shared by the tests in this process. Its table
// and field order matters: TablesAreBuiltInOrder compares the first, and the column loops match
// fields by position.
const QList<FixtureTable> &baseStructure()
{
    static const QList<FixtureTable> tables =
        magazyn_schema_test::ReadSchemaFixture({"base_schema_300.txt"});
    return tables;
}

// Values are compared by the text ShowValue gives them, not by QVariant's own equality.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return ShowValue(a) == ShowValue(b);
}

// --- helpers ----------------------------------------------------------------------

class CreateTest : public ::testing::Test {
protected:
    // No file stands here until create() makes one. A test that creates twice has to remove the
    // first file, because CreateDatabase refuses a path that is already taken.
    QString path() const { return dir.filePath("firma.mdb"); }

    // Builds a company file at path(). Without a factory an empty std::function is handed on.
    // Errors thrown by CreateDatabase pass straight to the test, and the builder object is gone
    // before the test opens the file.
    void create(const QString &name = "Firma testowa", qint32 mode = 1,
                clsStrukturaBazy::TableBuilderFactory factory = {})
    {
        // CreateDatabase works on these local copies, so the caller's arguments stay as they were
        // whatever the call does with its own.
        QString p = path(), n = name;
        qint32 m = mode;
        clsStrukturaBazy s(&ws, std::move(factory));
        s.CreateDatabase(p, n, m);
    }

    // Declared before ws and so destroyed after it: the folder is removed once the workspace has
    // gone.
    QTemporaryDir dir;
    // Shared by each create() of one test, so engine errors gathered during a failed build can
    // still be read after the exception.
    platform::db::Workspace ws;
};

// A real builder that refuses to begin one named table.
class RefusingBuilder : public components::tablebuilder::TableBuilder {
public:
    // busySeen may be null. Otherwise it must outlive the builder, which writes to it at each
    // table.
    explicit RefusingBuilder(QString refused, int *busySeen = nullptr)
        : m_refused(std::move(refused)), m_busySeen(busySeen) {}
    // The refused table never reaches the real builder, so it is missing from the file while the
    // others are built normally. The name must match exactly, including case.
    bool BeginTable(const QString &name) override
    {
        // The highest count is kept, so a later table begun with a lower count cannot hide that
        // the pointer was busy earlier.
        if (m_busySeen)
            *m_busySeen = std::max(*m_busySeen, platform::ui::BusyCount());
        return name == m_refused ? false : components::tablebuilder::TableBuilder::BeginTable(name);
    }

private:
    QString m_refused;
    int *m_busySeen;
};

// A builder that cannot make the file.
class NoFileBuilder : public components::tablebuilder::TableBuilder {
public:
    // Reports failure without touching the disk, so nothing can be left over from this step.
    bool CreateDatabaseFile(const QString &) override { return false; }
};

// --- structure --------------------------------------------------------------------

TEST_F(CreateTest, StructureIsTheBaseStructure)
{
    // The file is then opened through Database::open, apart from ws, so the checks read what was
    // really stored.
    create();
    auto db = Database::open(path());

    QStringList expectedNames;
    for (const FixtureTable &t : baseStructure())
        expectedNames << t.name;
    // Both lists are sorted because the order in which the engine lists tables is not under test
    // here. The names themselves must still agree in case.
    QStringList names = db->tableNames();
    names.sort(Qt::CaseInsensitive);
    expectedNames.sort(Qt::CaseInsensitive);
    ASSERT_EQ(names, expectedNames);

    for (const FixtureTable &t : baseStructure()) {
        SCOPED_TRACE(t.name.toStdString());
        const QList<FieldInfo> fields = db->fields(t.name);
        // Stops the test on a mismatch, since the loop below uses one index for both lists. Column
        // order is checked along with the names.
        ASSERT_EQ(fields.size(), t.fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            const FixtureField &want = t.fields[i];
            const FieldInfo &got = fields[i];
            SCOPED_TRACE(want.name.toStdString());
            EXPECT_EQ(got.name.toStdString(), want.name.toStdString());
            // Compared as int so that a failure prints plain numbers.
            EXPECT_EQ(int(got.type), int(want.type));
            EXPECT_EQ(got.size, want.size);
            EXPECT_EQ(got.autoIncrement, want.autoIncrement);
            EXPECT_EQ(ShowValue(got.defaultValue).toStdString(), ShowValue(FixtureDefault(want)).toStdString());
            EXPECT_EQ(got.required, want.autoIncrement); // a row key is never Null
            EXPECT_EQ(got.allowZeroLength, want.allowZeroLength);
        }

        // Indexes are looked up by name, so the order in which the engine lists them does not
        // matter.
        QMap<QString, IndexInfo> got;
        for (const IndexInfo &i : db->indexes(t.name))
            got.insert(i.name, i);
        QSet<QString> wantNames;
        for (const FixtureIndex &want : t.indexes) {
            SCOPED_TRACE(want.name.toStdString());
            wantNames.insert(want.name);
            ASSERT_TRUE(got.contains(want.name));
            const IndexInfo &g = got[want.name];
            // The fields of an index are joined in order into one string: an index on A and B
            // compares as "A,B". Case is ignored for these names only.
            EXPECT_EQ(g.fields.join(',').toUpper().toStdString(), want.field.toUpper().toStdString());
            EXPECT_EQ(g.primary, want.primary);
            EXPECT_EQ(g.unique, want.unique);
        }
        // The loop above finds indexes that are missing or different; this one finds those that
        // should not be there.
        for (const QString &extra : got.keys()) {
            // An auto-increment column is SQLite's row key, listed as the primary key
            // even on a table that declares no index (NOTKI).
            if (!wantNames.contains(extra)) {
                EXPECT_TRUE(extra == "PrimaryKey" && got[extra].primary
                            && t.fields.size() && t.fields.first().autoIncrement
                            && t.indexes.isEmpty())
                    << "index not in the structure: " << extra.toStdString();
            }
        }
    }
}

// Every table takes a row with no values given: each column gets its default,
// or stays Null where there is none.
TEST_F(CreateTest, NewRowsTakeTheDefaults)
{
    create();
    auto db = Database::open(path());
    for (const FixtureTable &t : baseStructure()) {
        SCOPED_TRACE(t.name.toStdString());
        // Seed rows are deleted first, so the one row read below is the row made from defaults
        // alone.
        db->execute("DELETE FROM " + platform::db::quoteIdentifier(t.name));
        db->execute("INSERT INTO " + platform::db::quoteIdentifier(t.name) + " DEFAULT VALUES");
        auto rs = db->query("SELECT * FROM " + platform::db::quoteIdentifier(t.name));
        ASSERT_FALSE(rs.eof());
        for (int i = 0; i < t.fields.size(); ++i) {
            const FixtureField &f = t.fields[i];
            SCOPED_TRACE(f.name.toStdString());
            if (f.autoIncrement) {
                // The engine numbers this column itself, so there is no fixed value to expect,
                // only that it is not Null.
                EXPECT_FALSE(rs.isNull(i));
            } else {
                EXPECT_TRUE(sameValue(rs.value(i), FixtureDefault(f)))
                    << ShowValue(rs.value(i)).toStdString();
            }
        }
    }
}

// Tries both sides of the limit: 28 characters are stored and 29 refused in one table, 2 and 3 in
// the other. RODZAJ has a different width in each, so the limit has to come from the column of
// that table.
TEST_F(CreateTest, TextLongerThanItsColumnIsRefused)
{
    create();
    auto db = Database::open(path());
    const struct {
        const char *table;
        int size;
    } cases[] = {{"DOKUMENTY_SPRZEDAZY", 28}, {"DOK_MAG_WEW", 2}};
    for (const auto &c : cases) {
        const QString sql = QString("INSERT INTO %1 (RODZAJ) VALUES (?)").arg(c.table);
        EXPECT_NO_THROW(db->execute(sql, {QString(c.size, 'x')})) << c.table;
        EXPECT_THROW(db->execute(sql, {QString(c.size + 1, 'x')}), DbError) << c.table;
    }
}

// The builder is driven table by table in the build order, with the descriptions
// of the two settings that carry one.
TEST_F(CreateTest, TablesAreBuiltInOrder)
{
    // The builder is released before the seed rows: it writes what it sees here.
    QStringList tables;
    QMap<QString, QString> descriptions;
    // Passes each call on to the real builder, so the file is built as usual while the calls are
    // noted. The two pointers have no value until the factory sets them, which must happen before
    // the first table.
    struct Recorder : components::tablebuilder::TableBuilder {
        QStringList *tables;
        QMap<QString, QString> *descriptions;
        bool BeginTable(const QString &name) override
        {
            *tables << name;
            return components::tablebuilder::TableBuilder::BeginTable(name);
        }
        // Only filled descriptions are kept, under the field name without its table. Two described
        // fields of the same name would therefore share one entry.
        bool AddField(const QString &name, qint32 type, qint32 size, bool autoIncrement,
                      const QVariant &dflt, const QString &description) override
        {
            if (!description.isEmpty())
                descriptions->insert(name, description);
            return components::tablebuilder::TableBuilder::AddField(name, type, size, autoIncrement, dflt,
                                                      description);
        }
    };
    // The lambda refers to the local lists, which outlive the builder because create() returns
    // before they go out of scope.
    create("Firma", 1, [&] {
        auto r = std::make_unique<Recorder>();
        r->tables = &tables;
        r->descriptions = &descriptions;
        return r;
    });

    QStringList expected;
    for (const FixtureTable &t : baseStructure())
        expected << t.name;
    // Unlike in the structure test nothing is sorted, so a table built too early or too late fails
    // here. The lists are joined so that a failure shows both orders as text.
    EXPECT_EQ(tables.join(' ').toStdString(), expected.join(' ').toStdString());
    const QMap<QString, QString> wanted{
        {"Sprzedaz_marza_1", "przy przyjmowaniu towaru na magazyn"},
        {"Obsługa_wg_indeksu", "Wybór towaru wg nazwy czy indeksu"}};
    // The whole map is compared, so a description on any further field fails as well.
    EXPECT_EQ(descriptions, wanted);
}

// --- seed rows --------------------------------------------------------------------

TEST_F(CreateTest, SeedRowsAndTheirDefaults)
{
    // Name and mode differ from the defaults of create(), which shows that the given values reach
    // FIRMA and tParametry.
    create("Hurtownia", 2);
    auto db = Database::open(path());

    // Values written by the seed; every other column holds its default (or Null).
    const QMap<QString, QVariantMap> seeded{
        {"DZIALY_TOWAROWE", {{"ID", 1}, {"NAZWA", "Podstawowa"}, {"OPIS", ""}, {"WYBRANY", false}}},
        {"GRUPY_KONTRAHENTOW", {{"ID", 1}, {"NAZWA", "Podstawowa"}, {"WYBRANY", 0}}},
        {"MAGAZYNY",
         {{"ID", 1}, {"NAZWA", "Główny"}, {"ULICA", ""}, {"KOD", ""}, {"MIASTO", ""},
          {"TELEFON", ""}, {"FAX", ""}, {"DOKUMENT_ROZSZERZENIE", ""}, {"WYBRANY", false}}},
        {"PW", {{"ID", 1}, {"NAZWA", "Przyjęcie"}}},
        {"RW", {{"ID", 1}, {"NAZWA", "Wydanie"}}},
        {"WERSJA", {{"WERSJA", "3.00"}}},
        {"NOTKI", {{"ID", 1}, {"TEKST", "Treść notatki ..."}}},
        {"FIRMA", {{"NAZWA", "Hurtownia"}}},
        {"tParametry", {{"Tryb_magazynu", 2}}},
    };

    for (const FixtureTable &t : baseStructure()) {
        SCOPED_TRACE(t.name.toStdString());
        const QString from = " FROM " + platform::db::quoteIdentifier(t.name);
        const int rows = db->scalar("SELECT COUNT(*)" + from).toInt();
        // A table not listed above must be empty, so an unexpected seed row is caught too.
        if (!seeded.contains(t.name)) {
            EXPECT_EQ(rows, 0);
            continue;
        }
        ASSERT_EQ(rows, 1);
        const QVariantMap &values = seeded[t.name];
        auto rs = db->query("SELECT *" + from);
        for (int i = 0; i < t.fields.size(); ++i) {
            const FixtureField &f = t.fields[i];
            SCOPED_TRACE(f.name.toStdString());
            // A column the seed does not name is expected to hold its default, so the list above
            // needs only the values that are written.
            QVariant want = values.contains(f.name) ? values[f.name] : FixtureDefault(f);
            // A number given for a Boolean column is turned into a bool, 0 into false, so that
            // both sides show alike. An invalid variant stays as it is, because it stands for
            // Null.
            if (f.type == FieldType::Boolean && want.metaType() != QMetaType::fromType<bool>()
                && want.isValid())
                want = want.toBool();
            // The expected value of a text column is compared as text. An invalid one is not
            // converted, as that would turn an expected Null into an empty string.
            if (f.type == FieldType::Text)
                want = want.isValid() ? QVariant(want.toString()) : want;
            EXPECT_TRUE(sameValue(rs.value(i), want))
                << ShowValue(rs.value(i)).toStdString() << " want " << ShowValue(want).toStdString();
        }
    }

    // Named ones from the settings row, as the settings dialog reads them.
    auto p = db->query("SELECT VAT_stawka1, VAT_stawka6, Sprzedaz_marza_1, df_port, "
                       "Kierunek_cen_od_netto, print_druk_font FROM tParametry");
    EXPECT_EQ(p.getString(0), "23");
    EXPECT_EQ(p.getString(1), "zw");
    EXPECT_EQ(p.getCurrency(2), Currency::fromUnits(10));
    EXPECT_EQ(p.getInt(3), 1);
    EXPECT_TRUE(p.getBool(4));
    EXPECT_EQ(p.getString(5), "Times New Roman CE");

    // Every next-number counter of the main warehouse starts at 1.
    auto m = db->query("SELECT * FROM MAGAZYNY");
    // Relies on the counters standing side by side in MAGAZYNY. Every column between these two is
    // read as a counter, so one of another kind placed there would fail the test.
    for (int i = m.columnIndex(u"Nr_kasy"); i <= m.columnIndex(u"ZamowienieDoDostawcy"); ++i)
        EXPECT_EQ(m.getInt(i), 1) << m.columnName(i).toStdString();

    // A new note gets a number above the seeded one.
    EXPECT_EQ(db->insert("NOTKI", {{"TEKST", QString("druga")}}), 2);
}

// Negative, zero and larger modes all come back unchanged: the value is neither checked against a
// range nor adjusted on the way.
TEST_F(CreateTest, WarehouseModeIsStoredAsGiven)
{
    for (qint32 mode : {-1, 0, 1, 6}) {
        SCOPED_TRACE(mode);
        // The file of the previous round has to go, or create() would stop with the error for an
        // existing file.
        QFile::remove(path());
        create("Firma", mode);
        auto db = Database::open(path());
        EXPECT_EQ(db->scalar("SELECT Tryb_magazynu FROM tParametry"), QVariant(mode));
    }
}

// The names hold quotes, a semicolon and comment dashes, which would change an SQL statement if
// they were pasted into its text. They must come back as plain data.
TEST_F(CreateTest, CompanyNameIsStoredUnchanged)
{
    for (const QString &name : {QString("Kowalski's Sp. z o.o."), QString("Zakład \"Łódź\"; --"),
                               QString("')); DROP TABLE firma; --")}) {
        SCOPED_TRACE(name.toStdString());
        QFile::remove(path());
        create(name);
        auto db = Database::open(path());
        EXPECT_EQ(db->scalar("SELECT nazwa FROM firma").toString(), name);
        // The full number of tables shows that the DROP TABLE inside the last name was not carried
        // out.
        EXPECT_EQ(db->tableNames().size(), 27);
    }
}

// --- failures ---------------------------------------------------------------------

TEST_F(CreateTest, ExistingFileIsLeftUntouched)
{
    {
        // The inner block closes the file, so its bytes are on disk before create() looks at the
        // path.
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("inna baza");
    }
    try {
        create();
        FAIL() << "no error";
    } catch (const StrukturaBazyError &e) {
        // Only the beginning is compared, which leaves the rest of the message free to vary.
        EXPECT_TRUE(e.message().startsWith("Plik bazy danych już istnieje")) << e.what();
    }
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("inna baza"));
    // The busy pointer must be released on the error path too, or the program would go on showing
    // it.
    EXPECT_EQ(platform::ui::BusyCount(), 0);
}

// A builder that refuses one field: the structure would be short of it.
class FieldRefusingBuilder : public components::tablebuilder::TableBuilder {
public:
    // The name test comes first, so the real builder is never asked for this field; every other
    // field is added normally.
    bool AddField(const QString &name, qint32 type, qint32 size, bool autoIncrement,
                  const QVariant &dflt, const QString &description) override
    {
        return name != "KOD_KRESKOWY"
            && components::tablebuilder::TableBuilder::AddField(name, type, size, autoIncrement, dflt, description);
    }
};

TEST_F(CreateTest, BuildFailureIsAnErrorAndLeavesNoFile)
{
    // One case fails before there is a file, the other while a table is being built. Each must
    // give its own message, the second naming both field and table.
    const struct {
        const char *what;
        clsStrukturaBazy::TableBuilderFactory factory;
        const char *message;
    } cases[] = {
        {"no file made", [] { return std::make_unique<NoFileBuilder>(); },
         "Nie można utworzyć pliku bazy danych"},
        {"field refused", [] { return std::make_unique<FieldRefusingBuilder>(); },
         "Nie udało się utworzyć pola KOD_KRESKOWY w tabeli TOWARY"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            create("Firma", 1, c.factory);
            // Records the failure without leaving the test, so the remaining case still runs.
            // FAIL() would return here.
            ADD_FAILURE() << "no error";
        } catch (const StrukturaBazyError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << e.what();
        }
        // A refused field must not leave a half-built database behind. The next case also depends
        // on the path being free.
        EXPECT_FALSE(QFile::exists(path()));
        EXPECT_EQ(platform::ui::BusyCount(), 0);
    }
}

// The letter takes two bytes in UTF-8, so 50 of them make 100 bytes. That they are accepted shows
// the limit counts characters, not bytes.
TEST_F(CreateTest, CompanyNameLongerThanItsColumnIsRefusedBeforeAnythingIsMade)
{
    EXPECT_NO_THROW(create(QString(50, u'ą')));
    // Clears the file of the accepted name, so that the last check speaks only of the refused one.
    QFile::remove(path());
    try {
        create(QString(51, u'ą'));
        ADD_FAILURE() << "no error";
    } catch (const StrukturaBazyError &e) {
        EXPECT_EQ(e.message(), "Nazwa firmy jest za długa (najwyżej 50 znaków).");
    }
    EXPECT_FALSE(QFile::exists(path()));
}

// A refused table, unlike a refused field, does not stop the build. The error comes only when the
// seed row for NOTKI is inserted, and by then the file and the earlier rows exist and stay.
TEST_F(CreateTest, TableLeftOutMakesItsSeedRowFail)
{
    int busySeen = 0;
    EXPECT_THROW(create("Firma", 1,
                        [&] { return std::make_unique<RefusingBuilder>("NOTKI", &busySeen); }),
                 DbError);
    EXPECT_GT(busySeen, 0) << "busy while building";
    EXPECT_EQ(platform::ui::BusyCount(), 0) << "pointer restored after the error";
    EXPECT_FALSE(ws.errors().isEmpty()) << "the engine's error is in the workspace's list";

    // The file can be opened after the failure and holds all tables but the refused one: 27 less 1
    // makes 26.
    auto db = Database::open(path());
    EXPECT_EQ(db->tableNames().size(), 26);
    EXPECT_FALSE(db->tableExists("NOTKI"));
    // Rows 1 to 6 were written, 8 and 9 never ran.
    for (const char *table : {"DZIALY_TOWAROWE", "GRUPY_KONTRAHENTOW", "MAGAZYNY", "PW", "RW", "WERSJA"})
        EXPECT_EQ(db->scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1) << table;
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM FIRMA").toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM tParametry").toInt(), 0);
}

} // namespace
