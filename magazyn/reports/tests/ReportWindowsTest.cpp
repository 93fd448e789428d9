// The criteria dialog and the report window of magazyn driven through their real controls:
// the tabs of each kind, OK as one criteria value, kinds 14, 100 and 101, the search of
// customers, and reports that refresh to the same rows without marking anything.
#include "support/ReportTestSupport.h"

#include "magazyn/core/Globals.h"
#include "magazyn/masterdata/frmtow_hist.h"
#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/print/basDrukInne.h"
#include "magazyn/reports/frmraport.h"
#include "magazyn/reports/frmraport_kryteria.h"

#include "common/print/PrintState.h"
#include "common/reports/PeriodFrame.h"
#include "common/reports/ReportWindows.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QMdiArea>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using magazyn::frmraport;
using magazyn::frmraport_kryteria;
using platform::ui::ScriptedUi;
using namespace magazyn_reports_test;

namespace {

// Adds an MDI area and clean print state to the fixture company. Tests get the criteria dialog
// through dialog(), set its controls, and then look up the report window with theWindow, because
// nothing hands it back to them. Cells are compared as the formatted text the window holds.
class ReportWindows : public FixtureCompany {
protected:
    void SetUp() override
    {
        // The company is set up first and torn down last, so the windows only live while its data
        // exists. The area has to be shown because Qt reports isVisible() as false for any child
        // of a hidden parent, and many checks rely on it.
        FixtureCompany::SetUp();
        common::resetPrintState();
        area.resize(1000, 700);
        area.show();
    }
    void TearDown() override
    {
        area.closeAllSubWindows();
        // deleteLater() only takes effect when an event loop handles the DeferredDelete event, and
        // none runs here. Sending those events by hand destroys the closed windows before the base
        // class takes the company away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        common::resetPrintState();
        FixtureCompany::TearDown();
    }

    // The dialog of the area, loaded on first use, prepared for the kind.
    frmraport_kryteria *dialog(qint16 kind)
    {
        // Null means no dialog is loaded. Otherwise the same instance is reused, so a second call
        // within one test keeps whatever control state InitRaport does not reset.
        auto *d = platform::ui::theWindow<frmraport_kryteria>();
        if (!d) {
            d = new frmraport_kryteria;
            common::showInArea(&area, d);
        } else {
            // A loaded dialog still has to be shown again, since OK hides it without unloading it.
            common::showInArea(&area, d);
        }
        d->InitRaport(kind);
        return d;
    }
    // Finds a top-level row by its exact text and requires exactly one match. The ASSERT leaves
    // only this helper, so after a failed match the calling test carries on without the tick.
    static void tick(QTreeWidget *list, const QString &name)
    {
        const auto found = list->findItems(name, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.first()->setCheckState(0, Qt::Checked);
    }
    // Reads every top-level row in list order, including rows that are merely hidden. A filter
    // therefore has to take rows out of the list to pass a comparison made with this.
    static QStringList listed(QTreeWidget *list)
    {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names << list->topLevelItem(i)->text(0);
        return names;
    }
    // Reads the grid through the window's own row count, columns and komorka, giving the same
    // shape as the expected values built with row().
    static Cells shown(const frmraport *r)
    {
        Cells rows;
        for (int i = 0; i < r->iloscWierszy(); ++i) {
            QStringList row;
            for (int c = 0; c < r->kolumny().size(); ++c)
                row << r->komorka(i, c);
            rows << row;
        }
        return rows;
    }
    // The period starts on the current year, so a test that expects the company's 2024 rows has to
    // call this before the report starts. On a combo box that is not editable, setCurrentText
    // changes nothing if no entry matches.
    static void year2024(frmraport_kryteria *d) { d->okres->lstrok->setCurrentText(u"2024"_s); }

    QMdiArea area;
};

TEST_F(ReportWindows, FirstOpeningOfTheSalesReportStartsOnGoodsAndServicesAreOneClickAway)
{
    frmraport_kryteria *d = dialog(5);
    EXPECT_EQ(d->windowTitle(), u"Raport kryteria"_s);
    // Kind 5 enables tabs 0, 2 and 3; the comparison also requires tabs 1 and 4 to be disabled.
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_EQ(d->kryteria->isTabEnabled(tab), tab == 0 || tab == 2 || tab == 3) << tab;
    EXPECT_EQ(d->kryteria->currentIndex(), 0);
    EXPECT_TRUE(d->opttowary[0]->isChecked());
    EXPECT_TRUE(d->optkontrahenci[0]->isChecked());
    EXPECT_TRUE(d->okres->optdaty[0]->isChecked());
    EXPECT_EQ(d->okres->lstrok->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(d->frmtowaryuslugi->isVisible());
    EXPECT_TRUE(d->OptTowUsl[0]->isChecked()) << "goods first";
    d->OptTowUsl[1]->click();
    EXPECT_FALSE(d->opttowary[1]->isVisible()) << "services have no departments";
    EXPECT_FALSE(d->chkWybDok[3]->isVisible());
    EXPECT_EQ(d->chkWybDok[1]->text(), u"Faktury VAT fiskalne"_s);
    // The third option lists single items, and with services chosen the list must hold services
    // only.
    d->opttowary[2]->click();
    EXPECT_EQ(listed(d->lsttowary),
              (QStringList{u"Montaż"_s, u"Transport 'ekspres' długodystansowy Łódź-Gdańsk"_s}));

    // Back to all items, so the heading below reads "wszystkie" and the report is not limited to
    // ticked rows.
    d->opttowary[0]->click();
    year2024(d);
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible()) << "hidden, still loaded";
    auto *r = platform::ui::theWindow<frmraport>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(shown(r), Cells{row({" 1", "Montaż", "U0", "2,00", "godz", "216,00 zł", "200,00 zł"})});
    // The document list ends in a comma because the fifth box, Faktury Proforma, is off: each of
    // the first four names carries its own comma and the last one has none.
    EXPECT_TRUE(r->naglowek().contains(u"\r\n  (Usługi - wszystkie)\r\n  (OKRES - Za rok 2024)\r\n  (Dokumenty - "
                                       "Faktury,Faktury VAT fiskalne,Paragony,Dokumenty WZ,)"_s))
        << r->naglowek().toStdString();
    EXPECT_EQ(r->lstOrient->currentText(), u"Poziomo"_s);
}

struct TabsCase {
    qint16 kind;
    // Indexes of the enabled tabs; any of the five not listed must be disabled.
    QList<int> tabs;
    // The tab in front after InitRaport, which need not be the lowest enabled one: kind 6 enables
    // 1, 2 and 3 and opens on 3.
    int current;
};

class KindTabs : public ReportWindows, public ::testing::WithParamInterface<TabsCase> { };

TEST_P(KindTabs, EnabledTabsAndTheTabShownFirst)
{
    const TabsCase &c = GetParam();
    // Each case runs in a new fixture, so the tab in front comes from this kind and not from one
    // opened earlier.
    frmraport_kryteria *d = dialog(c.kind);
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_EQ(d->kryteria->isTabEnabled(tab), c.tabs.contains(tab)) << "kind " << c.kind << " tab " << tab;
    EXPECT_EQ(d->kryteria->currentIndex(), c.current);
    // Kind 5 is not in the table because it does show this frame.
    EXPECT_FALSE(d->frmtowaryuslugi->isVisible());
}

// Kind 77 has no report of its own and leaves all five tabs enabled. Kind 14 cannot be listed
// here, since its InitRaport stops to ask for an amount.
INSTANTIATE_TEST_SUITE_P(Table, KindTabs,
                         ::testing::Values(TabsCase{0, {0}, 0}, TabsCase{1, {0, 4}, 0}, TabsCase{2, {0}, 0},
                                           TabsCase{4, {2}, 2}, TabsCase{6, {1, 2, 3}, 3},
                                           TabsCase{7, {0, 1, 2}, 0}, TabsCase{8, {2}, 2}, TabsCase{12, {1, 2}, 1},
                                           TabsCase{13, {0, 2}, 0}, TabsCase{15, {2}, 2}, TabsCase{16, {1, 2}, 1},
                                           TabsCase{50, {0}, 0}, TabsCase{100, {0}, 0}, TabsCase{101, {0, 4}, 0},
                                           TabsCase{77, {0, 1, 2, 3, 4}, 0}));

TEST_F(ReportWindows, KindsOpenedOneAfterAnotherKeepOrSetTheirControls)
{
    // One dialog serves every kind in this test, so the order of the calls matters: kind 11 finds
    // tab 0 in front only because kind 0 left it there.
    frmraport_kryteria *d = dialog(0);
    EXPECT_TRUE(d->opttowary[1]->isVisible()) << "goods: the department option";
    EXPECT_FALSE(d->lsttowary->isEnabled());
    d = dialog(11);
    EXPECT_EQ(d->kryteria->currentIndex(), 0) << "kind 11 leaves the tab shown";
    EXPECT_FALSE(d->kryteria->isTabEnabled(0));

    d = dialog(3);
    // For kind 3 the year option is checked while its year list stays disabled. Choosing the month
    // option enables the month list alone.
    EXPECT_TRUE(d->okres->optdaty[0]->isChecked());
    EXPECT_FALSE(d->okres->lstrok->isEnabled());
    EXPECT_FALSE(d->okres->lstmiesiac->isEnabled());
    d->okres->optdaty[1]->click();
    EXPECT_TRUE(d->okres->lstmiesiac->isEnabled());
    EXPECT_FALSE(d->okres->lstrok->isEnabled());
    EXPECT_FALSE(d->okres->txtdata_od->isEnabled());

    d = dialog(7);
    EXPECT_FALSE(d->chkstany_zerowe->isEnabled());
    d = dialog(13);
    // Kind 13 works on chosen items only: it checks the third option itself and disables the other
    // two.
    EXPECT_TRUE(d->opttowary[2]->isChecked());
    EXPECT_FALSE(d->opttowary[0]->isEnabled());
    EXPECT_FALSE(d->opttowary[1]->isEnabled());
    EXPECT_EQ(listed(d->lsttowary), (QStringList{u"Łopata"_s, u"Mąka"_s, u"Śruba 'M8'"_s})) << "one row per item";
    // The click refills the list at once, adding the item "Zero" to the three already there.
    d->chkstany_zerowe->click();
    EXPECT_EQ(listed(d->lsttowary), (QStringList{u"Łopata"_s, u"Mąka"_s, u"Śruba 'M8'"_s, u"Zero"_s}));
}

TEST_F(ReportWindows, TheDocumentBoxesChangeOnlyTheDocumentConditionAndItsDescription)
{
    frmraport_kryteria *d = dialog(6);
    // kryteriaRaportu() returns the state of the controls as a value, so the clicks that follow do
    // not change this copy and the two can be compared.
    const magazyn::ReportCriteria before = d->kryteriaRaportu();
    d->chkWybDok[1]->click();
    d->chkWybDok[4]->click();
    const magazyn::ReportCriteria after = d->kryteriaRaportu();
    // Box 1 was on and box 4 off, so the two clicks take out "Faktury VAT fiskalne" and append
    // "Faktury Proforma", which ends the text without a comma.
    EXPECT_EQ(after.SqlDokumentySprzedazyOpis(), u"Faktury,Paragony,Dokumenty WZ,Faktury Proforma"_s);
    // The chosen document types reach the SQL as bound parameters, so the difference is looked for
    // in params.
    EXPECT_NE(after.SqlDokumentySprzedazy(u"d.RODZAJ"_s).params,
              before.SqlDokumentySprzedazy(u"d.RODZAJ"_s).params);
    EXPECT_EQ(after.SQLKontrahenci(), before.SQLKontrahenci());
    EXPECT_EQ(after.SqlDatyOpis(), before.SqlDatyOpis());
    EXPECT_EQ(after.NRCennika(), before.NRCennika());
}

struct AmountCase {
    // The text typed into the input box, which may be no number at all.
    const char *answer;
    bool report;
};

class LargeTransactions : public ReportWindows, public ::testing::WithParamInterface<AmountCase> { };

TEST_P(LargeTransactions, TheAmountStartsTheReportOrUnloadsTheDialog)
{
    const AmountCase &c = GetParam();
    // The dialog() helper does not fit here: for kind 14 InitRaport itself asks for the amount and
    // starts the report, with no click on OK. The year and the scripted answer must both be in
    // place before that call.
    auto *d = new frmraport_kryteria;
    common::showInArea(&area, d);
    year2024(d);
    // Becomes null when the dialog is destroyed, which the raw pointer d cannot show.
    const QPointer<frmraport_kryteria> alive(d);
    ScriptedUi::expectInputText(u"Podaj minimalną kwotę transakcji"_s, QString::fromUtf8(c.answer));
    d->InitRaport(14);
    EXPECT_EQ(ScriptedUi::log().first().title, u"Donosiciel"_s);
    EXPECT_EQ(ScriptedUi::log().first().defaultText, u"10000"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *r = platform::ui::theWindow<frmraport>();
    // An answer that is no amount destroys the dialog, so this branch returns before anything
    // below reads d. The single log entry is the input box itself.
    if (!c.report) {
        EXPECT_TRUE(alive.isNull()) << "unloaded";
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(ScriptedUi::log().size(), 1) << "no message";
        return;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(r->kryteria().kwota, cur(c.answer));
    // the export invoice's 90 EUR are 387 zł, above the amount
    EXPECT_EQ(shown(r), (Cells{row({" 1", "Export Ltd 'UK'", "387,00 zł", "387,00 zł"}),
                               row({" 2", "Żółć Sp. z o.o.", "270,00 zł", "302,10 zł"})}));
}

INSTANTIATE_TEST_SUITE_P(Table, LargeTransactions,
                         ::testing::Values(AmountCase{"90", true}, AmountCase{"abc", false},
                                           AmountCase{"", false}));

TEST_F(ReportWindows, GoodsHistoryOfTheUpperTickedItemOrAMessage)
{
    frmraport_kryteria *d = dialog(100);
    // The answer is queued before the click, because the message box opens and closes while the
    // click is being handled.
    ScriptedUi::expectText(u"Nie zaznaczyłeś żadnych towarów."_s, platform::ui::vbOK);
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::log().last().title, u"Brak danych"_s);
    EXPECT_TRUE(d->isVisible());

    // Ticked in the reverse of list order: Łopata stands above Śruba 'M8' and must win although it
    // was ticked second.
    tick(d->lsttowary, u"Śruba 'M8'"_s);
    tick(d->lsttowary, u"Łopata"_s);
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    auto *historia = platform::ui::theWindow<magazyn::frmtow_hist>();
    ASSERT_NE(historia, nullptr);
    EXPECT_EQ(historia->windowTitle(), u"Ruch towaru - Łopata"_s);
    EXPECT_FALSE(d->isVisible());

    // it opens showing every column, each with its caption, and a date whole
    QTableWidget *lista = historia->lista;
    // The header's length is the total width of the visible columns, so this holds only when no
    // sideways scrolling is needed.
    EXPECT_GE(lista->viewport()->width(), lista->horizontalHeader()->length())
        << "the window is " << historia->width() << " px wide";
    for (int c = 0; c < lista->columnCount(); ++c) {
        if (!lista->isColumnHidden(c)) {
            EXPECT_FALSE(lista->horizontalHeaderItem(c)->text().isEmpty()) << "column " << c;
        }
    }
    // Measured in the table's own font, so the check follows the font in use and not a fixed pixel
    // width.
    EXPECT_GT(lista->columnWidth(0), lista->fontMetrics().horizontalAdvance(u"01-10-2026"_s));
}

TEST_F(ReportWindows, LabelsPrintTheTickedItemsLotsWithoutMarkingThem)
{
    platform::print::RecorderDevice printer;
    common::SetProgramPrinter(&printer);
    common::PrintRequest printed;
    // This handler keeps the request instead of drawing it, so the snapshot can be read
    // afterwards. It captures a local by reference and must not be called once the test has ended.
    common::registerPrintout(u"etykiety"_s,
                             [&](const common::PrintRequest &r, platform::print::PrintDevice &) { printed = r; });
    frmraport_kryteria *d = dialog(101);
    tick(d->lsttowary, u"Śruba 'M8'"_s);
    d->optcennik[2]->click();
    {
        // The copies dialog is modal and runs inside the click on OK, so the script that answers
        // it has to exist before the click. The block ends the script before the checks.
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *w) { testing_support::click(w, "cmdok"); });
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    }
    EXPECT_EQ(printed.NazwaWydruku, u"etykiety"_s);
    EXPECT_EQ(printed.ParametrWydruku, u"1"_s);
    const auto *labels = printed.data<magazyn::EtykietySnapshot>();
    ASSERT_NE(labels, nullptr);
    // The option's index counts from 0 and the price list number from 1, so index 2 gives 3.
    EXPECT_EQ(labels->NRCennika, 3);
    // One ticked row stands for two lots of the same item, and both ids must reach the labels.
    EXPECT_EQ(labels->towary, (QList<qint32>{ids.t1, ids.t2}));
    EXPECT_TRUE(d->isVisible()) << "the dialog stays";
    // The choice travels in the snapshot; the wybrany column, which other desks share, stays
    // untouched.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM towary WHERE wybrany <> 0"_s).toInt(), 0);
}

TEST_F(ReportWindows, TheSearchFiltersTheCustomersInAnyCaseAndKeepsTheirTicks)
{
    frmraport_kryteria *d = dialog(6);
    EXPECT_FALSE(d->txtSzukaj->isEnabled());
    d->optkontrahenci[2]->click();
    EXPECT_TRUE(d->txtSzukaj->isEnabled());
    EXPECT_EQ(listed(d->lstKOntrahenci), (QStringList{u"Kowalski 'Pan'"_s, u"Nowak"_s, u"Żółć Sp. z o.o."_s}));
    // Spaces around the text are ignored and case is folded for Polish letters too, so " żÓŁ "
    // finds "Żółć".
    d->txtSzukaj->setText(u" żÓŁ "_s);
    EXPECT_EQ(listed(d->lstKOntrahenci), QStringList{u"Żółć Sp. z o.o."_s});
    tick(d->lstKOntrahenci, u"Żółć Sp. z o.o."_s);
    // The apostrophes must be matched as plain text. This search also drops the customer ticked
    // just before from the list.
    d->txtSzukaj->setText(u"'pan'"_s);
    tick(d->lstKOntrahenci, u"Kowalski 'Pan'"_s);
    d->txtSzukaj->clear();
    const magazyn::ReportCriteria k = d->kryteriaRaportu();
    // Both ticks count, though each was made under a different search and the first customer had
    // left the list in between.
    ASSERT_EQ(k.kontrahenci.wybrane.size(), 2);
    EXPECT_EQ(k.kontrahenci.ids(), (QList<qint32>{ids.K1, ids.K2}));
    // For chosen customers the condition is this fixed word; the customers themselves are in
    // kontrahenci.
    EXPECT_EQ(k.SQLKontrahenci(), u"wybrani"_s);

    d->optkontrahenci[2]->click(); // read again: every customer, no tick
    EXPECT_TRUE(d->kryteriaRaportu().kontrahenci.wybrane.isEmpty());
    EXPECT_EQ(d->lstKOntrahenci->topLevelItemCount(), 3);
}

TEST_F(ReportWindows, OkWithADayFieldThatIsNoDateSaysSoAndStays)
{
    frmraport_kryteria *d = dialog(8);
    d->okres->optdaty[2]->click();
    // The text has the form of a date, but February 2024 ended on the 29th. The message quotes it
    // as typed, and no report window may be created.
    d->okres->txtdata_od->setText(u"31-02-2024"_s);
    ScriptedUi::expectText(u"'31-02-2024' nie jest datą."_s, platform::ui::vbOK);
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(platform::ui::theWindow<frmraport>(), nullptr);
}

TEST_F(ReportWindows, ARefreshShowsTheSameRowsWhateverTheDialogAndAnotherDeskDo)
{
    // another desk's marks in the shared columns
    auto other = platform::db::Database::open(db().path());
    other->execute(u"UPDATE towary SET wybrany = ? WHERE ID = ?"_s, {true, ids.t5});
    other->execute(u"UPDATE kontrahenci SET wybrany = ? WHERE ID = ?"_s, {true, ids.K1});

    frmraport_kryteria *d = dialog(7);
    year2024(d);
    d->kryteria->setCurrentIndex(1);
    d->optkontrahenci[2]->click();
    tick(d->lstKOntrahenci, u"Żółć Sp. z o.o."_s);
    tick(d->lstKOntrahenci, u"Nowak"_s);
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    auto *r = platform::ui::theWindow<frmraport>();
    ASSERT_NE(r, nullptr);
    const Cells first = shown(r);
    ASSERT_EQ(first.size(), 3);
    // The amounts can be checked by hand: 23% of 1 117,00 is 256,91, and together they make 1
    // 373,91.
    EXPECT_EQ(first.at(2),
              row({" 3", "Śruba 'M8'", "Ś-1", "113,00", "szt.", "1 117,00 zł", "256,91 zł", "1 373,91 zł"}));

    // the dialog is opened for another report and left without OK
    d = dialog(12);
    // This changes the customer choice in the very dialog that started the report, so the refresh
    // has to work from the criteria the window kept.
    d->optkontrahenci[1]->click();
    // Odswiez is called by name; invokeMethod returns false if no such invokable method exists, so
    // renaming it fails here and not silently.
    ASSERT_TRUE(QMetaObject::invokeMethod(r, "Odswiez"));
    EXPECT_EQ(shown(r), first);
    EXPECT_EQ(r->BiezacyRaport(), 7);

    // Only the other desk's id may come back. A mark left by the report would add a second id
    // after a comma, and a cleared one would leave the text empty.
    EXPECT_EQ(other->scalar(u"SELECT group_concat(ID) FROM towary WHERE wybrany <> 0"_s).toString(),
              QString::number(ids.t5));
    EXPECT_EQ(other->scalar(u"SELECT group_concat(ID) FROM kontrahenci WHERE wybrany <> 0"_s).toString(),
              QString::number(ids.K1));
}

// The report as the window's Drukuj prints it: its heading prints the period the report covers,
// and each column's heading prints whole above its column, none left without one.
struct PrintedHeadingCase {
    qint16 kind;
    // Expected from left to right, with the exact spacing, such as the two spaces in "Nazwa
    // towaru".
    QStringList headings;
};

class PrintedHeadings : public ReportWindows, public ::testing::WithParamInterface<PrintedHeadingCase> { };

TEST_P(PrintedHeadings, ThePeriodAndEveryColumnsWholeHeading)
{
    const PrintedHeadingCase &c = GetParam();
    frmraport_kryteria *d = dialog(c.kind);
    year2024(d);
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    auto *r = platform::ui::theWindow<frmraport>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->naglowek().contains(u"\r\n  (OKRES - Za rok 2024)"_s)) << r->naglowek().toStdString();

    platform::print::RecorderDevice printer;
    common::PrintRequest request;
    request.NazwaWydruku = u"raport"_s;
    request.ParametrWydruku = u"1"_s;
    // The snapshot comes from the open window and goes straight to the drawing function, so no
    // copies dialog appears.
    request.snapshot = r->migawka();
    magazyn::basDrukInne::DrukujRaport(request, printer);
    ASSERT_FALSE(printer.documents().isEmpty());
    const auto &strona = printer.documents().last().first();
    QStringList teksty;
    // Stays at -1 if no "Lp." is found; no heading is then collected and the comparison fails.
    double yNaglowkow = -1;
    for (const auto &item : strona.items)
        if (item.kind == platform::print::Kind::Text) {
            teksty << item.text;
            if (item.text == u"Lp."_s)
                yNaglowkow = item.from.y();
        }
    // The heading is one text with line breaks in the window but prints line by line, so the
    // period is looked for without its \r\n.
    EXPECT_TRUE(teksty.contains(u"  (OKRES - Za rok 2024)"_s)) << teksty.join(u'|').toStdString();
    QStringList naglowki;
    for (const auto &item : strona.items)
        if (item.kind == platform::print::Kind::Text && item.from.y() == yNaglowkow)
            naglowki << item.text;
    EXPECT_EQ(naglowki, c.headings);
}

// The two kinds differ only in the last column: net value for 50, net profit for 5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrintedHeadings,
    ::testing::Values(PrintedHeadingCase{50,
                                         {u"Lp."_s, u"Nazwa  towaru"_s, u"Indeks"_s, u"Ilość"_s, u"JM"_s,
                                          u"Wartość brutto"_s, u"Wartość netto"_s}},
                      PrintedHeadingCase{5,
                                         {u"Lp."_s, u"Nazwa  towaru"_s, u"Indeks"_s, u"Ilość"_s, u"JM"_s,
                                          u"Wartość brutto"_s, u"Zysk netto"_s}}));

TEST_F(ReportWindows, AKindWithoutAReportSaysBladAndShowsNoColumns)
{
    frmraport_kryteria *d = dialog(77);
    ScriptedUi::expectText(u"Błąd"_s, platform::ui::vbOK);
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    // The report window opens even though the kind is unknown, with its heading filled in but no
    // columns or rows.
    auto *r = platform::ui::theWindow<frmraport>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->kolumny().isEmpty());
    EXPECT_EQ(r->iloscWierszy(), 0);
    EXPECT_TRUE(r->naglowek().contains(QString(40, u' ') + u"Na dzień "_s));
}

TEST_F(ReportWindows, AnulujAndKoniecUnloadTheDialog)
{
    // Pointers to members let one body cover both buttons. The second pass needs the first dialog
    // gone, so that dialog(0) loads a new one.
    for (QPushButton *frmraport_kryteria::*button :
         {&frmraport_kryteria::cmdAnuluj, &frmraport_kryteria::cmdKoniec}) {
        const QPointer<frmraport_kryteria> d = dialog(0);
        QTest::mouseClick(d->*button, Qt::LeftButton);
        // The dialog is destroyed only when its deferred delete is handled, so without this line
        // the pointer would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(d.isNull());
        EXPECT_EQ(platform::ui::theWindow<frmraport>(), nullptr) << "no report started";
    }
}

} // namespace
