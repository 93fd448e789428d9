// Interest notes without their window: the walk over the rate periods, the interest of a period,
// the issue with its counter and refusals, the documents listed and the register of notes.

#include "SettlementsFixture.h"

#include "common/procedures/StreetAddress.h"
#include "magazyn/settlements/InterestNotes.h"
#include "magazyn/settlements/PaymentCompletion.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/settings/OkresyStawek.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

// 2024 at 13 %, 2025 at 10 %, and the table's last period, 2026, at 13 %.
const QList<RatePeriod> Okresy = {{QDate(2024, 1, 1), QDate(2024, 12, 31), cur("13")},
                                  {QDate(2025, 1, 1), QDate(2025, 12, 31), cur("10")},
                                  {QDate(2026, 1, 1), QDate(2026, 12, 31), cur("13")}};

// Builds one expected row of the walk. The two empty values at the end are the payment's amount
// and day, which interestWalk itself leaves unset, so a row compares equal only if the walk has
// not filled them.
InterestPeriod okres(QDate od, QDate doDnia, qint32 dni, const char *stawka, const char *odsetki)
{
    return {od, doDnia, dni, cur(stawka), cur(odsetki), std::nullopt, QDate()};
}

// Each case puts the due date or the payment on or beside the edge of a period. The due date
// itself is never charged and the payment day is, so the days of a case's rows add up to the days
// from termin to zaplata.
TEST(InterestWalk, SplitsTheDelayOverThePeriods)
{
    // All cases charge 1000, so a wrong day count shows in the interest. The year counts 365 days
    // even in the leap year 2024: 1000 x 13 % x 11 / 365 = 3.9178, stored as 3.92, where 366 would
    // give 3.91.
    const struct {
        const char *name;
        QDate termin, zaplata;
        QList<InterestPeriod> wiersze;
    } cases[] = {
        {"ten days inside a period", QDate(2025, 3, 1), QDate(2025, 3, 11),
         {okres(QDate(2025, 3, 2), QDate(2025, 3, 11), 10, "10", "2.74")}},
        {"ten days inside the table's last period count Z - T too", QDate(2026, 3, 1), QDate(2026, 3, 11),
         {okres(QDate(2026, 3, 2), QDate(2026, 3, 11), 10, "13", "3.56")}},
        {"a span across a rate change", QDate(2024, 12, 20), QDate(2025, 1, 10),
         {okres(QDate(2024, 12, 21), QDate(2024, 12, 31), 11, "13", "3.92"),
          okres(QDate(2025, 1, 1), QDate(2025, 1, 10), 10, "10", "2.74")}},
        {"a due date on a period's first day: nothing of the period before", QDate(2025, 1, 1), QDate(2025, 1, 6),
         {okres(QDate(2025, 1, 2), QDate(2025, 1, 6), 5, "10", "1.37")}},
        {"a due date on a period's last day: nothing of that period", QDate(2024, 12, 31), QDate(2025, 1, 5),
         {okres(QDate(2025, 1, 1), QDate(2025, 1, 5), 5, "10", "1.37")}},
        {"paid on the last day of a period: nothing of the next", QDate(2025, 12, 21), QDate(2025, 12, 31),
         {okres(QDate(2025, 12, 22), QDate(2025, 12, 31), 10, "10", "2.74")}},
        {"paid on a period's first day: that day at its rate", QDate(2025, 12, 21), QDate(2026, 1, 1),
         {okres(QDate(2025, 12, 22), QDate(2025, 12, 31), 10, "10", "2.74"),
          okres(QDate(2026, 1, 1), QDate(2026, 1, 1), 1, "13", "0.36")}},
        {"paid the day after the due date: one day", QDate(2025, 5, 5), QDate(2025, 5, 6),
         {okres(QDate(2025, 5, 6), QDate(2025, 5, 6), 1, "10", "0.27")}},
        {"paid on the due date: no row", QDate(2025, 5, 5), QDate(2025, 5, 5), {}},
        {"paid two days early: no row", QDate(2025, 5, 5), QDate(2025, 5, 3), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing whole lists also checks the number of rows: a period touched for zero days
        // must give no row at all, not a row with 0 days and 0.00.
        EXPECT_EQ(interestWalk(cur("1000"), c.termin, c.zaplata, Okresy), c.wiersze);
    }
}

// An invoice due 15-10-2026 and paid 15-12-2026 across a rate change on 01-11-2026: 16 days of
// October at the old rate, 45 of November and December (the payment day included) at the new.
TEST(InterestWalk, TheDelayRunsFromTheDayAfterTheDueDateThroughThePayment)
{
    // The last period lies wholly after the payment and has the same rate as the one before it. It
    // must add no row.
    const QList<RatePeriod> okresy = {{QDate(2026, 1, 1), QDate(2026, 10, 31), cur("11.25")},
                                      {QDate(2026, 11, 1), QDate(2026, 12, 31), cur("11.5")},
                                      {QDate(2027, 1, 1), QDate(2027, 12, 31), cur("11.5")}};
    const QList<InterestPeriod> wiersze =
        interestWalk(cur("738"), QDate(2026, 10, 15), QDate(2026, 12, 15), okresy);
    // The rows are rounded one by one: 738 x 11.25 % x 16 / 365 = 3.6395 gives 3.64, and 738 x
    // 11.5 % x 45 / 365 = 10.4634 gives 10.46. The 16 and 45 days make up the 61 from due date to
    // payment.
    EXPECT_EQ(wiersze,
              (QList<InterestPeriod>{okres(QDate(2026, 10, 16), QDate(2026, 10, 31), 16, "11.25", "3.64"),
                                     okres(QDate(2026, 11, 1), QDate(2026, 12, 15), 45, "11.5", "10.46")}));
}

TEST(InterestWalk, InterestKeepsFourDecimalsAndSendsHalvesToEven)
{
    // The first two values are chosen to land exactly on half a grosz: 45059.25 x 10 % / 365 =
    // 12.3450 goes down to the even 12.34, and 45095.75 gives 12.3550, which goes up to the even
    // 12.36. Rounding halves up would fail the first, rounding them down the second.
    const struct {
        const char *wartosc;
        qint32 dni;
        const char *stawka, *odsetki;
    } cases[] = {
        {"45059.25", 1, "10", "12.34"}, // 12,3450
        {"45095.75", 1, "10", "12.36"}, // 12,3550
        {"1000", 11, "13", "3.92"},     // 3,9178
        {"1000", 10, "13", "3.56"},     // 3,5616
        {"1000", 0, "13", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(interestFor(cur(c.wartosc), c.dni, cur(c.stawka)), cur(c.odsetki)) << c.wartosc;
}

// The sender's street prints its flat number only when there is one: never "Długa 5/".
TEST(InterestWalk, TheStreetPrintsTheFlatOnlyWhenThereIsOne)
{
    // The third case shows that each part is trimmed before it is judged: a flat number of one
    // blank counts as none. With every part empty the result is empty too, without a stray blank.
    const struct {
        const char *ulica, *dom, *lokal, *tekst;
    } przypadki[] = {{"Długa", "5", "", "Długa 5"}, {"Długa", "5", "2", "Długa 5/2"},
                     {"Długa ", " 5 ", " ", "Długa 5"}, {"", "", "", ""}};
    for (const auto &p : przypadki)
        EXPECT_EQ(common::basCommon::UlicaZNumerem(QString::fromUtf8(p.ulica), QString::fromUtf8(p.dom), QString::fromUtf8(p.lokal)),
                  QString::fromUtf8(p.tekst))
            << p.tekst;
}

// Only a number at the very start counts, after any blanks; text that starts with a word gives 0.
// The place after the slash belongs to the sign, so a positive number has a blank there and a
// negative one its minus. That blank is part of the stored key, and a NoteKey written without it
// would not match.
TEST(InterestWalk, TheSuffixIsTheNumberTheCounterTextBeginsWith)
{
    EXPECT_EQ(noteSuffix(u"2023"_s), u"/ 2023"_s);
    EXPECT_EQ(noteSuffix(u" 2023"_s), u"/ 2023"_s);
    EXPECT_EQ(noteSuffix(u"rok 2023"_s), u"/ 0"_s);
    EXPECT_EQ(noteSuffix(u"-7"_s), u"/-7"_s);
}

// Every test on this fixture starts with the three yearly rate periods, the note counter at 5 with
// the year 2025, and a complete issuer in firma. Tests that change the counter or the periods do
// so on top of this.
class InterestNotesTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already work on db.
        SettlementsTest::SetUp();
        stawki({{"01-01-2024", "31-12-2024", "13"}, {"01-01-2025", "31-12-2025", "10"},
                {"01-01-2026", "31-12-2026", "13"}});
        // Nota holds the next number to give, not the last one given: the first note issued is 5
        // and leaves 6 behind. The leading blank in Nota_roz does no harm, as noteSuffix reads
        // past it.
        db->execute(u"UPDATE magazyny SET Nota=5, Nota_roz=? WHERE ID=1"_s, {u" 2025"_s});
        // These values come back in the PLATNIK columns of each note row, with street, house and
        // flat joined as "Polna 1/2".
        db->execute(u"UPDATE firma SET Nazwa=?, nazwa1=?, Ulica=?, nr_domu=?, nr_lokalu=?, Kod=?, Miasto=?, "
                    "bank_nazwa=?, bank_konto=?"_s,
                    {u"Żuraw"_s, u"Spółka"_s, u"Polna"_s, u"1"_s, u"2"_s, u"30-001"_s, u"Kraków"_s,
                     u"Bank Łódzki"_s, u"11 2222"_s});
    }

    // A sales document paid in full on `zaplata`, due on `termin`.
    qint32 zaplacona(const QString &numer, QDate termin, QDate zaplata, const char *brutto = "1000",
                     const char *zaplacono = nullptr)
    {
        // Without zaplacono the amount paid equals the gross value, so nothing is left to pay; a
        // smaller one leaves a rest even though ZAPLACONY is true. The document is written as paid
        // directly, not through completePayment. The apostrophe in the client's name makes the
        // tests fail if the name is ever pasted into SQL text instead of bound.
        return sprzedaz(u"FVS"_s, numer,
                        {{u"DATA_platnosci"_s, termin}, {u"DATA_ZAPLATY"_s, zaplata},
                         {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur(brutto))},
                         {u"ILE_ZAPLACONO"_s, QVariant::fromValue(cur(zaplacono ? zaplacono : brutto))},
                         {u"ZAPLACONY"_s, true}, {u"KLIENT_NAZWA1"_s, u"O'Neil"_s},
                         {u"KLIENT_MIASTO"_s, u"Gdańsk"_s}});
    }

    // Counts stored rows, of which a note has one for each period charged, so a note over two
    // periods counts as 2.
    qint64 wierszeNot() { return db->scalar(u"SELECT COUNT(*) FROM noty_odsetkowe"_s).toLongLong(); }
    qint32 licznik() { return db->scalar(u"SELECT Nota FROM magazyny WHERE ID=1"_s).toInt(); }
    void ustawLicznik(qint32 nota, const QString &rok)
    {
        db->execute(u"UPDATE magazyny SET Nota=?, Nota_roz=? WHERE ID=1"_s, {nota, rok});
    }
};

// The delay runs from 21-12-2024 to 10-01-2025 and crosses the change of rate, so one issue must
// write two rows under one number and still move the counter by one.
TEST_F(InterestNotesTest, AnIssueStoresThePeriodsAndAdvancesTheCounter)
{
    const qint32 id = zaplacona(u"7/2025"_s, QDate(2024, 12, 20), QDate(2025, 1, 10));
    const std::optional<NoteKey> nota = wystaw_note(*db, id, dzis);
    ASSERT_TRUE(nota);
    EXPECT_EQ(*nota, (NoteKey{5, u"/ 2025"_s}));
    EXPECT_EQ(licznik(), 6);
    auto rs = db->query(u"SELECT numer_Noty, numer_Noty_roz, numer_FV, okres_od, okres_do, wartosc_FV, dni_zwloki, "
                        "stawka, naliczane_odsetki, KLIENT_NAZWA1, KLIENT_MIASTO, KLIENT_ULICA, PLATNIK_NAZWA, "
                        "PLATNIK_ULICA, PLATNIK_BANK, PLATNIK_KONTO FROM noty_odsetkowe ORDER BY ID"_s);
    // Both rows repeat the full document value, the client and the issuer; only dates, days, rate
    // and interest differ. The client's street was never set on the document and comes back as
    // null, not as an empty text.
    const QList<QVariantList> expected = {
        {5, u"/ 2025"_s, u"FVS 7/2025"_s, QDate(2024, 12, 21), QDate(2024, 12, 31), QVariant::fromValue(cur("1000")),
         11, QVariant::fromValue(cur("13")), QVariant::fromValue(cur("3.92")), u"O'Neil"_s, u"Gdańsk"_s, QVariant(),
         u"Żuraw"_s, u"Polna 1/2"_s, u"Bank Łódzki"_s, u"11 2222"_s},
        {5, u"/ 2025"_s, u"FVS 7/2025"_s, QDate(2025, 1, 1), QDate(2025, 1, 10), QVariant::fromValue(cur("1000")), 10,
         QVariant::fromValue(cur("10")), QVariant::fromValue(cur("2.74")), u"O'Neil"_s, u"Gdańsk"_s, QVariant(),
         u"Żuraw"_s, u"Polna 1/2"_s, u"Bank Łódzki"_s, u"11 2222"_s},
    };
    for (const QVariantList &row : expected) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.values(), row);
        rs.next();
    }
    // Together with the eof check inside the loop this proves exactly two rows. The empty log
    // after it means that a successful issue shows no message.
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// Each payment is reckoned on its own days: 1 230,00 due on 10-02-2025, paid 615,00 ten days late
// and 615,00 forty days late at 11,25 %, is charged 1,90 + 7,58. A document paid before payments
// were recorded one by one is said as such at the note, and the user decides.
TEST_F(InterestNotesTest, EachPaymentIsReckonedOnItsOwnDays)
{
    // The expected single rows need this period to stand in place of the three from SetUp; with
    // the 10 % period of 2025 still there the interest would differ.
    stawki({{"01-01-2025", "31-12-2025", "11.25"}});
    const QDate termin(2025, 2, 10);
    const struct {
        const char *name;
        bool przedZapisem;           // paid in full on the fortieth day, before payments were recorded
        int odpowiedz;               // to the question about what has no day of its own; 0: none asked
        QList<const char *> odsetki; // the note's rows; none: no note
    } cases[] = {
        {"two parts through the completion of payments", false, 0, {"1.90", "7.58"}},
        {"paid before the record, issued all the same", true, platform::ui::vbYes, {"15.16"}},
        {"paid before the record, not issued", true, platform::ui::vbNo, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reuses the number 1/2025 and reads the whole notes table afterwards, so both
        // tables are emptied first.
        db->execute(u"DELETE FROM noty_odsetkowe"_s);
        db->execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        qint32 id = 0;
        if (c.przedZapisem) {
            id = zaplacona(u"1/2025"_s, termin, termin.addDays(40), "1230");
            // the file from before the record, brought to the current structure
            db->dropTable(u"WPLATY_DOKUMENTOW"_s);
            // The payments table is dropped and the stored version lowered together, so that
            // PoprawBaze meets a file older than the payment record. The question expected below
            // depends on this upgrade: the same kind of document is issued without any question in
            // the first issue test.
            db->execute(u"UPDATE wersja SET Wersja=?"_s, {u"116"_s});
            ASSERT_TRUE(PoprawBaze(*db).ok);
        } else {
            // This document starts unpaid; the two completions in the loop below pay it and record
            // a day for each part.
            id = sprzedaz(u"FVS"_s, u"1/2025"_s,
                          {{u"DATA_platnosci"_s, termin}, {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("1230"))}});
            // What is still to be paid before each part: 1230, then 615. splitPayment needs the
            // current rest, so it is lowered only after the part is stored.
            Currency doZaplaty = cur("1230");
            for (const int dni : {10, 40}) {
                ASSERT_EQ(completePayment(*db, nullptr, true, id, splitPayment(cur("615"), doZaplaty),
                                          termin.addDays(dni), u"Gotówka"_s),
                          PaymentOutcome::Stored);
                doZaplaty -= cur("615");
            }
        }
        // With 0 nothing is scripted, because payments with their own days must raise no question.
        if (c.odpowiedz)
            ScriptedUi::expectText(u"nie ma zapisanego dnia każdej wpłaty"_s, c.odpowiedz);
        const std::optional<NoteKey> nota = wystaw_note(*db, id, dzis);
        // Answering No gives an empty result and no rows. Yes charges the whole 1230 for forty
        // days: 1230 x 11.25 % x 40 / 365 = 15.16, against 1.90 + 7.58 = 9.48 when the parts are
        // known.
        EXPECT_EQ(nota.has_value(), !c.odsetki.isEmpty());
        QList<Currency> wiersze, oczekiwane;
        QList<std::pair<Currency, QDate>> wplaty;
        for (auto rs = db->query(u"SELECT naliczane_odsetki, kwota_wplaty, data_wplaty FROM noty_odsetkowe ORDER BY ID"_s);
             !rs.eof(); rs.next()) {
            wiersze << rs.getCurrency(0);
            wplaty.append({rs.getCurrency(1), rs.getDate(2)});
        }
        for (const char *o : c.odsetki)
            oczekiwane << cur(o);
        EXPECT_EQ(wiersze, oczekiwane);
        // each row names the payment it charges: its amount and its day
        using Wplaty = QList<std::pair<Currency, QDate>>;
        const Wplaty oczekiwaneWplaty = c.przedZapisem
            ? Wplaty{{cur("1230"), termin.addDays(40)}}
            : Wplaty{{cur("615"), termin.addDays(10)}, {cur("615"), termin.addDays(40)}};
        // After a refusal there are no rows to compare, while the expected payments above are
        // built for every case.
        if (!c.odsetki.isEmpty()) {
            EXPECT_EQ(wplaty, oczekiwaneWplaty);
        }
        // A scripted answer still pending would mean that the question was never asked.
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

TEST_F(InterestNotesTest, RefusedIssuesWriteNothing)
{
    // The rest of 0.0040 would print as 0,00, yet the issue compares the full four decimals and
    // refuses. The document list is more lenient and shows such a document, as its own test below
    // checks.
    const qint32 reszta = zaplacona(u"1/2025"_s, QDate(2025, 1, 1), QDate(2025, 2, 1), "100.004", "100");
    const qint32 bezDaty = zaplacona(u"2/2025"_s, QDate(2025, 1, 1), QDate());
    const qint32 skasowany = zaplacona(u"3/2025"_s, QDate(2025, 1, 1), QDate(2025, 2, 1));
    db->remove(u"dokumenty_sprzedazy"_s, u"ID"_s, skasowany);
    // Nothing is wrong with this document, so in its case only the issue date can cause the
    // refusal.
    const qint32 dobry = zaplacona(u"4/2025"_s, QDate(2025, 1, 1), QDate(2025, 2, 1));
    const struct {
        const char *name;
        qint32 id;
        QDate dzien;
        const char16_t *komunikat;
    } cases[] = {
        {"the issue date after the last period", dobry, QDate(2027, 1, 1),
         u"Data wystawienia noty nie zawiera się w okresach."},
        {"a rest of 0,0040 unpaid", reszta, QDate(2025, 6, 16),
         u"Brak pełnej zapłaty za fakture. Nota nie zostanie wystawiona !"},
        {"no completed payment", bezDaty, QDate(2025, 6, 16),
         u"Brak pełnej zapłaty za fakture. Nota nie zostanie wystawiona !"},
        {"a document deleted meanwhile", skasowany, QDate(2025, 6, 16), u"Ten dokument został już skasowany"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi::expectText(QString::fromUtf16(c.komunikat), vbOK);
        EXPECT_FALSE(wystaw_note(*db, c.id, c.dzien));
        // A refusal must come before anything is written: no row, and the counter still at 5, so
        // the numbering gets no gap.
        EXPECT_EQ(wierszeNot(), 0);
        EXPECT_EQ(licznik(), 5);
    }
}

TEST_F(InterestNotesTest, APeriodAddedBeforeTheOthersIsWalkedInItsPlaceInTime)
{
    // The 2023 period is stored last but is the earliest in time, so reading the periods in the
    // order they were saved would put it at the end. An empty result from Zapisz means it was
    // saved.
    ASSERT_FALSE(OkresyStawek::Zapisz(*db, std::nullopt, {u"01-01-2023"_s, u"31-12-2023"_s, u"20"_s}));
    const QList<RatePeriod> okresy = readRatePeriods(*db);
    ASSERT_EQ(okresy.size(), 4);
    EXPECT_EQ(okresy.first().od, QDate(2023, 1, 1));
    EXPECT_EQ(okresy.last().doDnia, QDate(2026, 12, 31));
    // The delay has one day in 2023, 31-12-2023, and two in 2024. The first stored row must
    // therefore carry the 20 % of the new period; a walk in the order of saving would start with
    // 13 %.
    const qint32 id = zaplacona(u"1/2024"_s, QDate(2023, 12, 30), QDate(2024, 1, 2));
    ASSERT_TRUE(wystaw_note(*db, id, dzis));
    EXPECT_EQ(db->scalar(u"SELECT stawka FROM noty_odsetkowe ORDER BY ID LIMIT 1"_s).value<Currency>(), cur("20"));
}

// Runs on the base fixture, without the rate periods and the counter that InterestNotesTest sets,
// to follow a new company from the refusal to its first note.
TEST_F(SettlementsTest, ACompanyMadeTodayIssuesANoteOnceThePeriodOfTodayIsAdded)
{
    dzis = QDate(2026, 3, 2);
    const qint32 id = sprzedaz(u"FVS"_s, u"1/2026"_s,
                               {{u"DATA_platnosci"_s, QDate(2026, 1, 10)}, {u"DATA_ZAPLATY"_s, QDate(2026, 1, 20)},
                                {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("1000"))},
                                {u"ILE_ZAPLACONO"_s, QVariant::fromValue(cur("1000"))}, {u"ZAPLACONY"_s, true}});
    ScriptedUi::expect(vbOK);
    EXPECT_FALSE(wystaw_note(*db, id, dzis));
    // The refusal must also tell the user where to add the missing period, so its text is kept and
    // checked in parts.
    const QString odmowa = ScriptedUi::log().last().text;
    EXPECT_TRUE(odmowa.startsWith(u"Data wystawienia noty nie zawiera się w okresach.\n"_s)) << odmowa.toStdString();
    EXPECT_TRUE(odmowa.contains(u"Dodatki > Ustawienia, zakładka „Nota odsetkowa/Wezwanie”"_s));
    EXPECT_TRUE(odmowa.contains(u"„Nowy okres”"_s));

    // the rate is the user's: this one is the test's own
    ASSERT_FALSE(OkresyStawek::Zapisz(*db, std::nullopt,
                                      {OkresyStawek::PoczatekNastepnego(*db), u"31-12-2026"_s, u"10"_s}));
    // The same call that was refused above now succeeds, and the period added is its only new
    // condition. It charges 10 days at 10 %: 1000 x 10 % x 10 / 365 = 2.74.
    const std::optional<NoteKey> nota = wystaw_note(*db, id, dzis);
    ASSERT_TRUE(nota);
    auto rs = db->query(u"SELECT okres_od, okres_do, dni_zwloki, stawka, naliczane_odsetki FROM noty_odsetkowe"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.values(), (QVariantList{QDate(2026, 1, 11), QDate(2026, 1, 20), 10, QVariant::fromValue(cur("10")),
                                         QVariant::fromValue(cur("2.74"))}));
}

// A note without a day of delay is no note: told, and no number used, no row written.
TEST_F(InterestNotesTest, AnInvoiceWithoutADayOfDelayGetsNoNote)
{
    // The third invoice is late, but all its days fall before the first period, which starts in
    // 2024. It gets a message of its own with the uncovered days, as saying that it still has time
    // to be paid would be false.
    const struct {
        const char *name;
        QDate termin, zaplata;
        const char16_t *komunikat;
    } cases[] = {
        {"paid on its due date", QDate(2025, 5, 5), QDate(2025, 5, 5), u"Faktura ma czas do zapłacenia !"},
        {"paid two days early", QDate(2025, 5, 5), QDate(2025, 5, 3), u"Faktura ma czas do zapłacenia !"},
        {"paid late, before every rate period", QDate(2023, 3, 1), QDate(2023, 3, 11),
         u"Żaden okres stawek odsetek nie obejmuje dni zwłoki tej faktury (od 02-03-2023 do 11-03-2023). Nota nie "
         u"zostanie wystawiona !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 id = zaplacona(u"1/2025"_s, c.termin, c.zaplata);
        // Clearing the log lets the size check below count the messages of this case alone.
        ScriptedUi::clear();
        ScriptedUi::expect(vbOK);
        EXPECT_FALSE(wystaw_note(*db, id, dzis));
        ASSERT_EQ(ScriptedUi::log().size(), 1);
        EXPECT_TRUE(ScriptedUi::log().first().text.startsWith(QString::fromUtf16(c.komunikat)))
            << ScriptedUi::log().first().text.toStdString();
        EXPECT_EQ(wierszeNot(), 0);
        EXPECT_EQ(licznik(), 5) << "no number used";
    }
}

TEST_F(InterestNotesTest, AFailedIssueLeavesNothingAndIsReported)
{
    // Two periods are needed here: the trigger in the first case lets the first row in and refuses
    // the second, so the failure comes when part of the note is already written.
    const qint32 id = zaplacona(u"1/2025"_s, QDate(2024, 12, 20), QDate(2025, 1, 10));
    const struct {
        const char *name;
        const char *sql;
    } cases[] = {
        {"the second period's row refused", "CREATE TRIGGER drugi BEFORE INSERT ON noty_odsetkowe WHEN (SELECT "
                                            "COUNT(*) FROM noty_odsetkowe) > 0 BEGIN SELECT RAISE(ABORT, 'pełny'); END"},
        {"a column missing", "ALTER TABLE noty_odsetkowe DROP COLUMN PLATNIK_KONTO"},
    };
    // The changes to the database stay from case to case. The trigger does not disturb the second
    // case, since it acts only when the table already holds a row.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db->execute(QString::fromUtf8(c.sql));
        ScriptedUi::expectText(u"Nota nie została wystawiona."_s, vbOK);
        EXPECT_FALSE(wystaw_note(*db, id, dzis));
        // The first row had been accepted before the trigger struck, so an empty table shows that
        // the rows and the counter are undone together.
        EXPECT_EQ(wierszeNot(), 0);
        EXPECT_EQ(licznik(), 5);
    }
    EXPECT_FALSE(db->fieldExists(u"noty_odsetkowe"_s, u"PLATNIK_KONTO"_s)) << "no upgrade runs again";
}

// Numbers run per suffix: the same number in another year is another note, and a number stored
// with the suffix is never given again, whatever the counter says.
TEST_F(InterestNotesTest, OneNoteNumberInTwoYears)
{
    const qint32 a = zaplacona(u"1/2024"_s, QDate(2024, 3, 1), QDate(2024, 3, 11));
    const qint32 b = zaplacona(u"2/2025"_s, QDate(2025, 3, 1), QDate(2025, 3, 21));
    ustawLicznik(1, u" 2024"_s);
    ASSERT_EQ(wystaw_note(*db, a, dzis), (NoteKey{1, u"/ 2024"_s}));
    ustawLicznik(1, u" 2025"_s);
    ASSERT_EQ(wystaw_note(*db, b, dzis), (NoteKey{1, u"/ 2025"_s}));
    // Number 1 is already stored with the suffix of 2025, so the issue passes over it, gives 2 and
    // leaves the counter at 3, not at 2.
    ustawLicznik(1, u" 2025"_s); // set back by hand
    ASSERT_EQ(wystaw_note(*db, a, dzis), (NoteKey{2, u"/ 2025"_s}));
    EXPECT_EQ(licznik(), 3);

    QStringList linie;
    for (const NoteLine &l : readNoteRegister(*db))
        linie << l.cells().join(u'|');
    // The cells are number, document, value, days, count of rates and interest. Document 1/2024
    // stands here twice, as an earlier note does not stop another for the same document. Twenty
    // days at 10 % make 5.48.
    EXPECT_EQ(linie, (QStringList{u" 1/2024|FVS 1/2024|1 000,00|10|1|3,56"_s, u" 1/2025|FVS 2/2025|1 000,00|20|1|5,48"_s,
                                  u" 2/2025|FVS 1/2024|1 000,00|10|1|3,56"_s}));
    EXPECT_EQ(readNoteDetails(*db, {1, u"/ 2024"_s}),
              (QList<QStringList>{{u"02-03-2024"_s, u"11-03-2024"_s, u"1 000,00"_s, u"10"_s, u"13"_s, u"3,56"_s}}));

    // The deletion goes by number and suffix together; by number alone it would also take note 1
    // of 2024.
    deleteNote(*db, {1, u"/ 2025"_s});
    linie.clear();
    for (const NoteLine &l : readNoteRegister(*db))
        linie << l.key.text();
    EXPECT_EQ(linie, (QStringList{u" 1/2024"_s, u" 2/2025"_s})) << "the other year's note 1 stays";
}

TEST_F(InterestNotesTest, ANoteOfSeveralPeriodsIsOneLineOfTheRegister)
{
    // The delay covers 30 days of 2024, all 365 of 2025 and 5 of 2026: 400 days over three
    // periods.
    const qint32 id = zaplacona(u"5/2025"_s, QDate(2024, 12, 1), QDate(2026, 1, 5));
    ASSERT_TRUE(wystaw_note(*db, id, dzis));
    const QList<NoteLine> linie = readNoteRegister(*db);
    ASSERT_EQ(linie.size(), 1);
    EXPECT_EQ(linie.first().stawek, 3);
    EXPECT_EQ(linie.first().dni, QDate(2024, 12, 1).daysTo(QDate(2026, 1, 5)));
    Currency suma;
    // The register must show the sum of the rounded rows: 10.68 + 100.00 + 1.78 = 112.46. Rounding
    // the total only once would give 112.47 and disagree with the rows of the note. The blank that
    // separates thousands is removed before the text is read as a number.
    for (const QStringList &w : readNoteDetails(*db, linie.first().key))
        suma += Currency::fromDecimalText(QString(w.last()).remove(u' '));
    EXPECT_EQ(linie.first().odsetki, suma);
}

// Only a document whose payment was completed, after 1999, with nothing left to pay (as shown)
// is listed; a document saved paid keeps no payment date until a completion writes one.
TEST_F(InterestNotesTest, TheDocumentListNeedsACompletedPayment)
{
    // Both this document and the next fell due in 1999, so it is the payment date that keeps this
    // one out and lets the other in.
    zaplacona(u"1/1999"_s, QDate(1999, 12, 1), QDate(1999, 12, 31));
    zaplacona(u"2/2000"_s, QDate(1999, 12, 1), QDate(2000, 1, 1));
    // The rest is judged as it is shown: 0.004 shows as 0,00 and the document is listed, while the
    // 0.005 of the next one counts as something left to pay.
    zaplacona(u"3/2025"_s, QDate(2025, 1, 1), QDate(2025, 2, 1), "100.004", "100");
    zaplacona(u"4/2025"_s, QDate(2025, 1, 1), QDate(2025, 2, 1), "100.005", "100");
    const qint32 gotowka = sprzedaz(u"PAS"_s, u"5/2025"_s, {{u"DATA_platnosci"_s, QDate(2025, 6, 1)},
                                                           {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("50"))}});
    // Reads the list anew at each call, so that it can be compared before and after the
    // completion.
    const auto lista = [&] {
        QStringList t;
        for (const PaidDocument &d : readPaidDocuments(*db))
            t << d.tekst;
        return t;
    };
    EXPECT_EQ(lista(), (QStringList{u"FVS 2/2000"_s, u"FVS 3/2025"_s}));

    // The completion writes the payment date, and with it the cash document joins the list.
    ASSERT_EQ(completePayment(*db, nullptr, true, gotowka, splitPayment(cur("50"), cur("50")), QDate(2025, 6, 10),
                              u"Gotówka"_s),
              PaymentOutcome::Stored);
    EXPECT_EQ(lista(), (QStringList{u"FVS 2/2000"_s, u"FVS 3/2025"_s, u"PAS 5/2025"_s}));
    const PaidDocument d = readPaidDocuments(*db).last();
    CellTexts teksty(dzis);
    // "Przeterminowanie": paid on 10-06, 9 days after its due date of 01-06
    EXPECT_EQ(paidDocumentCells(d, teksty), (QStringList{u"PAS 5/2025"_s, u"Kowalski"_s, u"02-05-2025"_s,
                                                        u"01-06-2025"_s, u"9"_s, u"50,00"_s, u"50,00"_s, u"0,00"_s,
                                                        u"Brak"_s}));
}

} // namespace
