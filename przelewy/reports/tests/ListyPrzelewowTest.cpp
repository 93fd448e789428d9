// The four transfer lists on a company database: which transfers each period and kind takes,
// the heading, the rows and the total, the counterparty marks, and the lists in the report
// window (a second report, a query that fails).
#include "przelewy/reports/ListyPrzelewow.h"
#include "przelewy/reports/RaportyPrzelewow.h"
#include "przelewy/transfers/tests/TransfersTestSupport.h"

#include "common/print/DrukRaport.h"
#include "common/print/tests/ReportFit.h"
#include "common/reports/frmraport.h"
#include "platform/grid/GridView.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/ReportColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QVariant>

using namespace Qt::StringLiterals;
using common::KryteriaRaportu;
using common::ReportPeriod;
using common::ReportRows;
using platform::ui::ScriptedUi;

namespace {

// The tests store their own transfers in the database of the base fixture and read a list back
// through lista(), which runs the same function as the report window.
class ListyPrzelewowTest : public przelewy_transfers_test::FirmaTest {
protected:
    // A transfer stored by hand, its amount as given (parts of a grosz too, as an older file may hold).
    void przelew(int rodzaj, QDate data, const QString &klient, const QVariant &wartosc = kwota("10"),
                 const QString &tresc = u"Faktura"_s)
    {
        // Written straight to the table, so an amount such as 1,005 arrives with its third
        // decimal. The fields given are those the list selects by or shows; ID, which settles the
        // order within a day, comes from the table.
        const qint64 id = db->insert(u"PRZELEWY"_s,
                                     {{u"RODZAJ"_s, rodzaj},
                                      {u"DATA_DOKUMENTU"_s, data},
                                      {u"KLIENT_NAZWA"_s, klient},
                                      {u"ZA_DOKUMENT_NAZWA"_s, tresc},
                                      {u"WARTOSC"_s, wartosc}});
        suite_test::StoredByHand(u"PRZELEWY"_s, id, u"a transfer stored by hand as the list reads it"_s);
    }
    static KryteriaRaportu rok(int r) { return KryteriaRaportu::zRoku(r); }
    ReportRows lista(qint16 ktory, const KryteriaRaportu &k)
    {
        // A fresh object for each call, so rows and totals of an earlier fill cannot be counted
        // again.
        ReportRows w;
        przelewy::WypelnijListePrzelewow(*db, ktory, k, w);
        return w;
    }
};

TEST_F(ListyPrzelewowTest, EachPeriodTakesItsTransfersByDate)
{
    // The dates lie on both sides of each limit: 30 April and 1 May, 31 May and 1 June, and one
    // date each in the years before and after 2023.
    for (QDate d : {QDate(2022, 3, 10), QDate(2023, 3, 15), QDate(2023, 4, 30), QDate(2023, 5, 1),
                    QDate(2023, 5, 31), QDate(2023, 6, 1), QDate(2024, 1, 1)})
        przelew(1, d, u"Klient"_s);
    // Both ends of a day range belong to it: from 1 to 31 May the list takes those two days and
    // leaves out 30 April and 1 June. A range whose start is later than its end gives an empty
    // list; the ends are not swapped.
    const struct {
        const char *name;
        ReportPeriod okres;
        QStringList dates;
    } cases[] = {
        {"Rok 2023",
         {ReportPeriod::Rok, 2023, 1, {}, {}},
         {u"15-03-2023"_s, u"30-04-2023"_s, u"01-05-2023"_s, u"31-05-2023"_s, u"01-06-2023"_s}},
        {"Miesiąc: March of the year shown", {ReportPeriod::Miesiac, 2023, 3, {}, {}}, {u"15-03-2023"_s}},
        {"Miesiąc: a year without that March", {ReportPeriod::Miesiac, 2031, 3, {}, {}}, {}},
        {"Dzień: both days in",
         {ReportPeriod::Dzien, 0, 1, u"01-05-2023"_s, u"31-05-2023"_s},
         {u"01-05-2023"_s, u"31-05-2023"_s}},
        {"Dzień: from after to", {ReportPeriod::Dzien, 0, 1, u"31-05-2023"_s, u"01-05-2023"_s}, {}},
    };
    for (const auto &c : cases) {
        KryteriaRaportu k;
        k.okres = c.okres;
        EXPECT_EQ(tests::kolumna(lista(0, k), 1), c.dates) << c.name;
    }
}

TEST_F(ListyPrzelewowTest, ListKHoldsTheTransfersOfKindKPlusOneOnly)
{
    // Kinds 5 and 6 are stored as well, to show that no list picks them up: list 3 is the last one
    // and takes kind 4.
    for (int rodzaj = 1; rodzaj <= 6; ++rodzaj)
        przelew(rodzaj, QDate(2023, 2, 1), u"Rodzaj %1"_s.arg(rodzaj));
    for (qint16 k = 0; k < przelewy::IloscListPrzelewow; ++k)
        EXPECT_EQ(tests::kolumna(lista(k, rok(2023)), 2), QStringList{u"Rodzaj %1"_s.arg(k + 1)}) << k;
    // 4 is the first number past the last list. Even the total row is missing here, unlike a valid
    // list that has no transfers.
    const ReportRows none = lista(4, rok(2023));
    EXPECT_TRUE(none.wiersze.isEmpty());
    EXPECT_TRUE(none.podsumowania.isEmpty()) << "a kind without a list fills nothing";
}

TEST_F(ListyPrzelewowTest, TheHeadingNamesTheCompanyTheTitleTheDayAndTheCriteria)
{
    // With ULICA Null the address must close up to "31-000 Kraków, 5/2", without a gap or a second
    // comma where the street would stand.
    db->execute(u"UPDATE FIRMA SET KOD = ?, MIASTO = ?, ULICA = NULL, NR_DOMU = ?, NR_LOKALU = ?"_s,
                {u"31-000"_s, u"Kraków"_s, u"5"_s, u"2"_s});
    const QString odstep(20, u' ');
    // The day comes from the argument and not from the clock, so the expected text holds whenever
    // the test runs.
    const QString wspolne = u"Firma testowa\r\n31-000 Kraków, 5/2\r\n\r\n"_s + odstep
        + u"Raport Dadudude bankowe"_s + odstep + u"Na dzień 03-01-2031\r\nKRYTERIA: \r\n"_s;
    for (qint16 k = 0; k < przelewy::IloscListPrzelewow; ++k)
        EXPECT_EQ(przelewy::NaglowekListyPrzelewow(*db, k, rok(2023), QDate(2031, 1, 3)),
                  wspolne + u"  (OKRES - Za rok 2023)\r\n  (Kontrahenci - wszyscy)"_s)
            << "one title for all four";
    // Without words for the criteria the heading ends right after the "KRYTERIA: " line and its CR
    // LF.
    EXPECT_EQ(przelewy::NaglowekListyPrzelewow(*db, 0, KryteriaRaportu{}, QDate(2031, 1, 3)), wspolne)
        << "criteria without words add nothing";
    EXPECT_EQ(przelewy::KolumnyListyPrzelewow().size(), 5);
}

TEST_F(ListyPrzelewowTest, RowsAreNumberedFromOneWithAmountsAsShownAndTheirTotal)
{
    // The storing order differs from the date order. "B" is stored second but has the earliest
    // date and becomes row 1; the first transfer and "C" share 2 January and keep their storing
    // order as rows 2 and 3. The amounts try each way of rounding: 1,005 and 3,125 lie halfway and
    // go up to 1,01 and 3,13, while 2,0049 goes down to 2,00.
    przelew(1, QDate(2023, 1, 2), u"Żółć O'Brien"_s, kwota("1,005"), u"Zakład „Łąka” – opłata"_s);
    przelew(1, QDate(2023, 1, 1), u"B"_s, kwota("2,0049"));
    przelew(1, QDate(2023, 1, 2), u"C"_s, kwota("3,125"), QString());
    przelew(1, QDate(2023, 1, 3), u"D"_s, kwota("1234,5"));
    przelew(1, QDate(2023, 1, 4), u"E"_s, QVariant());
    // The second pass fills from the same data and must give the same result, which shows that
    // numbering and total start again.
    for (int fill = 0; fill < 2; ++fill) {
        const ReportRows w = lista(0, rok(2023));
        ASSERT_EQ(w.wiersze.size(), 5);
        EXPECT_EQ(tests::kolumna(w, 0), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}))
            << "from 1 at each fill";
        EXPECT_EQ(w.wiersze.at(0), (QVariantList{u"1"_s, u"01-01-2023"_s, u"B"_s, u"Faktura"_s, u"2,00"_s}));
        EXPECT_EQ(w.wiersze.at(1).at(2), u"Żółć O'Brien"_s) << "one date: in the order entered";
        EXPECT_EQ(w.wiersze.at(1).at(3), u"Zakład „Łąka” – opłata"_s);
        EXPECT_EQ(w.wiersze.at(1).at(4), u"1,01"_s);
        EXPECT_EQ(w.wiersze.at(2).at(4), u"3,13"_s);
        // A plain or a no-break space is accepted between the thousands, so both are taken out
        // before comparing.
        EXPECT_EQ(w.wiersze.at(3).at(4).toString().remove(QChar(0xA0)).remove(u' '), u"1234,50"_s);
        // Eight characters leave room for exactly one separator in 1 234,50.
        EXPECT_EQ(w.wiersze.at(3).at(4).toString().size(), 8) << "grouped: 1 234,50";
        EXPECT_EQ(w.wiersze.at(4).at(4), u"0,00"_s) << "no amount counts 0";
        ASSERT_EQ(w.podsumowania.size(), 1);
        EXPECT_EQ(w.podsumowania.at(0).at(0), u"Ogółem"_s);
        // The raw amounts add up to 1240,6349 and would show 1240,63, so this value tells the two
        // ways of adding apart. The space before "zł" is removed along with the separators.
        EXPECT_EQ(w.podsumowania.at(0).at(1).toString().remove(QChar(0xA0)).remove(u' '), u"1240,64zł"_s)
            << "1,01 + 2,00 + 3,13 + 1 234,50";
    }
}

TEST_F(ListyPrzelewowTest, TheTotalAddsTheAmountsAsShownAndAnEmptyListStillHasIt)
{
    // Kind 2 belongs to list 1. List 0 has no transfers in this test and serves as the empty case
    // below.
    przelew(2, QDate(2023, 7, 1), u"A"_s, kwota("1,005"));
    przelew(2, QDate(2023, 7, 2), u"B"_s, kwota("2,0049"));
    przelew(2, QDate(2023, 7, 3), u"C"_s, kwota("3,125"));
    const struct {
        qint16 ktory;
        int rows;
        const char *total;
    } cases[] = {{1, 3, "6,14 zł"}, {0, 0, "0,00 zł"}};
    for (const auto &c : cases) {
        const ReportRows w = lista(c.ktory, rok(2023));
        EXPECT_EQ(w.wiersze.size(), c.rows);
        // An ASSERT, because the next line reads element 0 and must not run on an empty list.
        ASSERT_EQ(w.podsumowania.size(), 1);
        EXPECT_EQ(w.podsumowania.at(0), (QVariantList{u"Ogółem"_s, QString::fromUtf8(c.total)}));
    }
}

TEST_F(ListyPrzelewowTest, AfterEveryFillNoCounterpartyIsMarked)
{
    for (const QString &n : {u"A"_s, u"B"_s, u"C"_s})
        kontrahent(n);
    // Marks "A" and "B" and leaves "C" unmarked, so the fill meets both states.
    db->execute(u"UPDATE KONTRAHENCI SET WYBRANY = ? WHERE NAZWA <> ?"_s, {true, u"C"_s});
    lista(3, rok(2023)); // an empty list too
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM KONTRAHENCI WHERE WYBRANY <> 0"_s).toInt(), 0);
    // The count of three shows that the fill only takes the marks away and deletes no
    // counterparty.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM KONTRAHENCI"_s).toInt(), 3);
}

class ListyWOknieTest : public ListyPrzelewowTest {
protected:
    void SetUp() override
    {
        // The base part comes first: the window's reports read the open company, which has to
        // exist by then.
        ListyPrzelewowTest::SetUp();
        okno = new common::frmraport(std::make_shared<przelewy::RaportyPrzelewow>());
        okno->show();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the window goes while the company it reads is still there.
        delete okno;
        ListyPrzelewowTest::TearDown();
    }
    common::frmraport *okno = nullptr;
};

TEST_F(ListyWOknieTest, ASecondReportReplacesTheHeadingTheColumnsAndBothLists)
{
    // The two reports differ in kind, year and number of rows, so anything left over from the
    // first would show in the second.
    przelew(1, QDate(2023, 3, 1), u"Pierwszy"_s);
    przelew(1, QDate(2023, 3, 2), u"Drugi"_s);
    przelew(4, QDate(2022, 3, 3), u"Imienny"_s, kwota("7"));
    okno->InitRaport(0, rok(2023));
    okno->FillRaport();
    ASSERT_EQ(okno->iloscWierszy(), 2);
    // Heading and columns are changed by hand between the reports; the second InitRaport has to
    // overwrite both.
    okno->txtNaglowek->setPlainText(u"poprawiony"_s);
    okno->ustawKolumny({{u"Inna"_s, 100, 0}});

    KryteriaRaportu marzec;
    marzec.okres = ReportPeriod{ReportPeriod::Miesiac, 2022, 3, {}, {}};
    // The words for the period are set apart from the period itself; the end of the heading
    // checked below comes from them.
    marzec.SqlDatyOpis = marzec.okres->description();
    okno->InitRaport(3, marzec);
    okno->FillRaport();
    EXPECT_TRUE(okno->naglowek().startsWith(u"Firma testowa\r\n"_s));
    EXPECT_TRUE(okno->naglowek().endsWith(u"  (OKRES - Za miesiąc 3/2022)"_s));
    ASSERT_EQ(okno->kolumny().size(), 5);
    EXPECT_EQ(okno->Lista->model()->headerData(4, Qt::Horizontal).toString(), u"Wartość"_s);
    // One row and one total: the two rows and the total of the first report must be gone, not
    // added to.
    ASSERT_EQ(okno->iloscWierszy(), 1);
    EXPECT_EQ(okno->komorka(0, 2), u"Imienny"_s);
    ASSERT_EQ(okno->iloscPodsumowan(), 1);
    EXPECT_EQ(okno->podsumowanie(0, 1), u"7,00 zł"_s);
}

TEST_F(ListyWOknieTest, AQueryThatFailsIsShownInTheErrorBoxAndTheListComesBack)
{
    okno->InitRaport(0, rok(2023));
    // Dropped only after InitRaport, whose heading reads FIRMA, so that the failure falls in
    // FillRaport.
    db->dropTable(u"PRZELEWY"_s);
    // Has to be announced before the fill, because the message box opens inside that call. The
    // pending count of 0 below shows that it did appear.
    ScriptedUi::expectText(u"Przechwycony błąd:"_s, platform::ui::vbOK);
    okno->FillRaport();
    EXPECT_EQ(ScriptedUi::log().last().title, u"Błąd"_s);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    // After the error the window must be usable again: list visible, busy pointer released, no
    // half-filled rows.
    EXPECT_TRUE(okno->Lista->isVisible());
    EXPECT_EQ(platform::ui::BusyCount(), 0);
    EXPECT_EQ(okno->iloscWierszy(), 0);
}

// The transfer list prints whole from the window's own choice "Pionowo": nothing runs off the
// page or into the next column.
TEST_F(ListyPrzelewowTest, TheListFitsThePageItPrintsOn)
{
    // The snapshot is filled by hand and needs no transfers. The long name and description put the
    // two text columns under strain, the total of 123 456,78 the amount column.
    common::RaportSnapshot r;
    r.txtNaglowek = u"Firma Żuraw"_s;
    r.Lista.columns = przelewy::KolumnyListyPrzelewow();
    r.Lista.rows = {
        {u"12"_s, u"31-12-2026"_s, u"Łucja Źdźbło-Kowalska"_s, u"Zapłata za fakturę 12"_s, u"123,45"_s},
        {u"13"_s, u"15-12-2026"_s, u"Przedsiębiorstwo Handlowo-Usługowe Żuraw"_s,
         u"Zapłata za: FV/123/2026 z dnia: 15-12-2026"_s, u"2 985,00"_s},
        common_print_test::sampleRow(r.Lista.columns)};
    // The totals share the columns of the list, so three empty cells bring the amount under
    // "Wartość".
    r.lvPodsumowania.columns = r.Lista.columns;
    r.lvPodsumowania.rows = {{u"Ogółem"_s, QString(), QString(), QString(), u"123 456,78"_s}};
    // Both values of the orientation setting are tried, and the trace names the one that fails.
    for (const QString &orientacja : {u"0"_s, u"1"_s}) {
        SCOPED_TRACE(orientacja.toStdString());
        EXPECT_EQ(common_print_test::reportFitProblems(common::basPrint::DrukRaport, r, orientacja),
                  QStringList());
    }
}

} // namespace
