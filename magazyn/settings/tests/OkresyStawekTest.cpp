// The interest-rate periods of the settings: listed in stored order, a new or changed period
// checked and stored, refusals writing nothing.

#include "SettingsFixture.h"

#include "magazyn/settings/OkresyStawek.h"

#include "tests/support/CurrencyText.h"

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// Runs the functions of OkresyStawek against the table stawki_do_not of a fresh company database,
// opened by the base fixture. dwaOkresy replaces the rows with two known periods and hands back
// their IDs, so a case can name the row it changes. teksty reads the table back through Wczytaj,
// so what Zapisz did is judged by what a later listing shows. The case table resets the rows
// before each save, which keeps its cases independent of their order.
class OkresyStawekTest : public test::SettingsTest {
protected:
    // 2019 at 13 % and 2020 at 11,25 %; their IDs.
    std::pair<qint64, qint64> dwaOkresy()
    {
        // A new company already has periods of its own; dropping them here also lets the helper
        // run repeatedly within one test.
        db->execute(u"DELETE FROM stawki_do_not"_s);
        const auto okres = [&](const QString &od, const QString &doDnia, const char *stawka) {
            return db->insert(u"stawki_do_not"_s, {{u"data_od"_s, od}, {u"data_do"_s, doDnia},
                                                   {u"stawka"_s, QVariant::fromValue(cur(stawka))}});
        };
        // 2020 goes in before 2019, so the stored order differs from the date order and a listing
        // sorted by date would be noticed. The returned pair is the other way round, 2019 first.
        const qint64 a = okres(u"01-01-2020"_s, u"31-12-2020"_s, "11.25");
        const qint64 b = okres(u"01-01-2019"_s, u"31-12-2019"_s, "13");
        return {b, a};
    }
    // The IDs are left out because the case table cannot know the ID a newly stored period will
    // get.
    QList<QStringList> teksty()
    {
        QList<QStringList> t;
        for (const OkresyStawek::Okres &o : OkresyStawek::Wczytaj(*db))
            t << o.teksty();
        return t;
    }
};

TEST_F(OkresyStawekTest, ThePeriodsInTheirStoredOrderWithTheirIds)
{
    db->execute(u"DELETE FROM stawki_do_not"_s);
    EXPECT_TRUE(OkresyStawek::Wczytaj(*db).isEmpty());
    // With nothing stored there is no end to continue from, so the proposed start is empty.
    EXPECT_TRUE(OkresyStawek::PoczatekNastepnego(*db).isEmpty());
    const auto [rok2019, rok2020] = dwaOkresy();
    EXPECT_EQ(OkresyStawek::Wczytaj(*db), (QList<OkresyStawek::Okres>{{rok2020, u"01-01-2020"_s, u"31-12-2020"_s, u"11,25"_s},
                                          {rok2019, u"01-01-2019"_s, u"31-12-2019"_s, u"13"_s}}));
    // The last row ends on 31-12-2019 and would give 01-01-2020; the latest end, 31-12-2020, gives
    // the day after it.
    EXPECT_EQ(OkresyStawek::PoczatekNastepnego(*db), u"01-01-2021"_s) << "after the latest end, whatever the stored order";
}

TEST_F(OkresyStawekTest, ANewCompanyEndsItsPeriodsIn2020)
{
    const QList<OkresyStawek::Okres> okresy = OkresyStawek::Wczytaj(*db);
    // Asserted, since last() must not be called on an empty list.
    ASSERT_FALSE(okresy.isEmpty());
    EXPECT_EQ(okresy.last().data_do, u"31-12-2020"_s);
    EXPECT_EQ(OkresyStawek::PoczatekNastepnego(*db), u"01-01-2021"_s);
}

TEST_F(OkresyStawekTest, APeriodIsCheckedAndStoredOrRefusedWithNothingWritten)
{
    const QStringList rok2020 = {u"01-01-2020"_s, u"31-12-2020"_s, u"11,25"_s};
    const QStringList rok2019 = {u"01-01-2019"_s, u"31-12-2019"_s, u"13"_s};
    // The row a case saves to: a new one, one of the two stored ones, or an ID that has no row.
    enum Ktory { Nowy, Zmiana2019, Zmiana2020, Usuniety };
    // Both ends belong to a period: a start on 31-12-2020 collides with the period ending that
    // day, while 01-01-2021 is accepted. potem is the whole table afterwards in stored order, so
    // for a refusal it is the two starting rows.
    const struct {
        const char *name;
        Ktory ktory;
        OkresyStawek::Pola pola;
        const char16_t *odmowa; // part of the refusal; null: stored
        QList<QStringList> potem;
    } cases[] = {
        {"a new period after the others", Nowy, {u"01-01-2021"_s, u"31-12-2021"_s, u"11,25"_s}, nullptr,
         {rok2020, rok2019, {u"01-01-2021"_s, u"31-12-2021"_s, u"11,25"_s}}},
        {"dates typed as any date field takes them are stored dd-mm-yyyy", Nowy,
         {u" 1.1.2021"_s, u"31/12/2022 "_s, u" 7 "_s}, nullptr,
         {rok2020, rok2019, {u"01-01-2021"_s, u"31-12-2022"_s, u"7"_s}}},
        {"a one-day period before the others", Nowy, {u"31-12-2018"_s, u"31-12-2018"_s, u"0"_s}, nullptr,
         {rok2020, rok2019, {u"31-12-2018"_s, u"31-12-2018"_s, u"0"_s}}},
        {"a period changed within itself", Zmiana2020, {u"01-01-2020"_s, u"30-06-2021"_s, u"12,5"_s}, nullptr,
         {{u"01-01-2020"_s, u"30-06-2021"_s, u"12,5"_s}, rok2019}},
        {"no start", Nowy, {u""_s, u"31-12-2021"_s, u"11"_s}, u"Podaj datę „od” okresu", {rok2020, rok2019}},
        {"no end", Nowy, {u"01-01-2021"_s, u" "_s, u"11"_s}, u"Podaj datę „do” okresu", {rok2020, rok2019}},
        {"an impossible date", Nowy, {u"31-02-2021"_s, u"31-12-2021"_s, u"11"_s},
         u"Data „od” okresu: '31-02-2021' nie jest datą.", {rok2020, rok2019}},
        {"no date at all", Nowy, {u"01-01-2021"_s, u"koniec"_s, u"11"_s}, u"Data „do” okresu: 'koniec' nie jest datą.",
         {rok2020, rok2019}},
        {"running backwards", Nowy, {u"31-12-2021"_s, u"01-01-2021"_s, u"11"_s},
         u"Okres kończy się (01-01-2021) przed swoim początkiem (31-12-2021).", {rok2020, rok2019}},
        {"no rate", Nowy, {u"01-01-2021"_s, u"31-12-2021"_s, u""_s}, u"Podaj stawkę okresu", {rok2020, rok2019}},
        {"a rate that is no number", Nowy, {u"01-01-2021"_s, u"31-12-2021"_s, u"11%"_s},
         u"'11%' nie jest procentem", {rok2020, rok2019}},
        {"a rate with a point", Nowy, {u"01-01-2021"_s, u"31-12-2021"_s, u"11.25"_s}, u"'11.25' nie jest procentem",
         {rok2020, rok2019}},
        {"a negative rate", Nowy, {u"01-01-2021"_s, u"31-12-2021"_s, u"-1"_s}, u"nie jest procentem",
         {rok2020, rok2019}},
        {"a rate above 100", Nowy, {u"01-01-2021"_s, u"31-12-2021"_s, u"100,01"_s}, u"nie jest procentem",
         {rok2020, rok2019}},
        {"overlapping the last day of a period", Nowy, {u"31-12-2020"_s, u"31-12-2021"_s, u"11"_s},
         u"Okres 31-12-2020 - 31-12-2021 nakłada się na zapisany okres 01-01-2020 - 31-12-2020.",
         {rok2020, rok2019}},
        {"covering a whole period", Nowy, {u"01-01-2018"_s, u"31-12-2021"_s, u"11"_s}, u"nakłada się",
         {rok2020, rok2019}},
        {"a change into the period next to it", Zmiana2019, {u"01-01-2019"_s, u"01-01-2020"_s, u"13"_s},
         u"nakłada się na zapisany okres 01-01-2020 - 31-12-2020", {rok2020, rok2019}},
        {"a change of a period no longer stored", Usuniety, {u"01-01-2030"_s, u"31-12-2030"_s, u"9"_s},
         u"Zmieniany okres nie jest już zapisany", {rok2020, rok2019}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [id2019, id2020] = dwaOkresy();
        // An empty optional asks for a new row. With an ID, the row's own old dates do not count
        // as an overlap: 2020 stretched to 30-06-2021 covers its former self and is still stored.
        // The two rows are inserted one after the other, so neither is expected to have the ID 100
        // higher.
        const std::optional<qint64> id = c.ktory == Nowy ? std::nullopt
            : c.ktory == Zmiana2019                      ? std::optional(id2019)
            : c.ktory == Zmiana2020                      ? std::optional(id2020)
                                                         : std::optional(id2020 + 100);
        const std::optional<QString> odmowa = OkresyStawek::Zapisz(*db, id, c.pola);
        if (c.odmowa) {
            ASSERT_TRUE(odmowa.has_value());
            EXPECT_TRUE(odmowa->contains(QString::fromUtf16(c.odmowa))) << odmowa->toStdString();
        } else {
            // The streamed message is evaluated only when the expectation fails, and then the
            // optional holds a value.
            EXPECT_FALSE(odmowa.has_value()) << odmowa->toStdString();
        }
        // Compared after a refusal as well as after a store. A changed period keeps its place: the
        // new 2020 still comes before 2019.
        EXPECT_EQ(teksty(), c.potem);
    }
}

} // namespace
