// The reports from the main window's menu: every item opens the criteria dialog for its kind,
// and a purchases report of two suppliers is shown, refreshed and printed.
#include "support/ShellTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "common/print/PrintState.h"
#include "common/reports/PeriodFrame.h"
#include "magazyn/core/Globals.h"
#include "magazyn/print/BasWydruki.h"
#include "magazyn/reports/frmraport.h"
#include "magazyn/reports/frmraport_kryteria.h"
#include "magazyn/reports/tests/support/ReportRowsSupport.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace magazyn;
using magazyn_reports_test::money;
using magazyn_shell_test::ShellTest;
using platform::ui::ScriptedUi;

namespace {

// Gives each test an open company and finds the criteria dialog and the report by their names in
// the main window, as both are opened by menu actions and not by the tests.
class Raporty : public ShellTest {
protected:
    // The company is opened before SprLogowanie is called for the user, and the base set-up
    // precedes both.
    void SetUp() override
    {
        ShellTest::SetUp();
        otworzFirme();
        okno().SprLogowanie(u"Jan"_s);
    }
    // Looked up anew at each call and not kept, so a dialog that has been deleted gives nullptr
    // instead of a stale pointer. The end of the menu test relies on this.
    frmraport_kryteria *kryteria() const
    {
        return qobject_cast<frmraport_kryteria *>(okno_->Okno(u"frmraport_kryteria"_s));
    }
    // Flattens the open report to one string a row with the cells joined by |, so a whole grid is
    // compared in one check. Without a report window r is null, the loop ends at once and the list
    // is empty.
    QStringList wiersze() const
    {
        auto *r = qobject_cast<frmraport *>(okno_->Okno(u"frmraport"_s));
        QStringList rows;
        for (int i = 0; r && i < r->iloscWierszy(); ++i) {
            QStringList cells;
            for (int c = 0; c < r->kolumny().size(); ++c)
                cells << r->komorka(i, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
};

TEST_F(Raporty, EveryReportItemAndTheLabelsOpenTheCriteriaForTheirKind)
{
    // Each menu action is paired with the kind the dialog must take. The kinds are no running
    // number: 14 is left out and 50, 100 and 101 stand apart, so a kind can't be worked out from
    // the position.
    const QList<std::pair<const char16_t *, int>> items = {{u"mnustanwcenachzakupu", 0},
                                                           {u"mnustanwcenachsprzedazy", 1},
                                                           {u"mnucennikofertahandlowa", 2},
                                                           {u"mnuprzychodywewnetrzne", 3},
                                                           {u"mnurozchodywewnetrzne", 4},
                                                           {u"mnuzestsprzedazywcenachsprzedazy", 5},
                                                           {u"mnusprzedazwartosciowo", 6},
                                                           {u"mnuzestzakupowwcenachsprzedazy", 7},
                                                           {u"mnuzakupywartosciowo", 8},
                                                           {u"mnukorygujacesp", 9},
                                                           {u"mnukorygujacesk", 10},
                                                           {u"mnuzyskzkontrahenta", 11},
                                                           {u"mnubilanszaplat", 12},
                                                           {u"mnurap_kuptow", 13},
                                                           {u"mnurap_zestogol", 15},
                                                           {u"mnubilanszaplatdostawcow", 16},
                                                           {u"mnusprzedazwartosciowozakup", 50},
                                                           {u"mnuruchtow", 100},
                                                           {u"mnuetykiety", 101}};
    for (const auto &[name, kind] : items) {
        okno().akcja(QString::fromUtf16(name))->trigger();
        // The assertion stops the test here because the next lines dereference the dialog. The
        // same dialog serves all items and no kind repeats, so a kind left over from the previous
        // item would fail the comparison.
        ASSERT_NE(kryteria(), nullptr) << kind;
        EXPECT_EQ(kryteria()->WybranyRaport, kind);
        EXPECT_TRUE(kryteria()->isVisible());
    }
    EXPECT_EQ(okno().mdiArea()->subWindowList().size(), 1) << "one dialog, reused";
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << "nothing says it is not built";

    // The answer is queued before the trigger because the question is asked while the action runs.
    // The null string stands for a cancelled input box.
    ScriptedUi::expectInputText(u"Podaj minimalną kwotę transakcji"_s, QString()); // Donosiciel, cancelled
    okno().akcja(u"mnurap_donosiciel"_s)->trigger();
    // Deferred deletion waits for an event loop, which doesn't run here, so the pending deletions
    // are carried out by hand before looking for the dialog again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kryteria(), nullptr);
}

TEST_F(Raporty, PurchasesOfTwoSuppliersShownRefreshedAndPrinted)
{
    magazyn_reports_test::CompanyRows rows(db());
    // The apostrophes in this name and in the index Ł'1, together with the Polish letters, have to
    // pass unharmed through the queries and the list of contractors.
    const qint32 zolc = rows.kontrahent(u"Żółć 'Hurt'"_s);
    const qint32 nowak = rows.kontrahent(u"Nowak"_s);
    rows.kontrahent(u"Kowalski"_s);
    const qint32 lopata = rows.towar(u"Łopata"_s, u"Ł'1"_s, u"szt."_s, "3");
    const qint32 maka = rows.towar(u"Mąka"_s, u"MK"_s, u"kg"_s, "5");
    // Builds one purchase line. The W_ amounts are totals of the line, not unit prices: two
    // shovels are entered as 80 net, 18.4 VAT and 98.4 gross. The unit follows from the name, kg
    // for Mąka and szt. for the rest.
    const auto line = [](const QString &nazwa, const QString &indeks, qint32 lot, const char *ilosc,
                         const char *netto, const char *vat, const char *brutto) {
        return platform::db::FieldValues{{u"NAZWA"_s, nazwa},
                                         {u"INDEKS"_s, indeks},
                                         {u"NR_TOWARU"_s, lot},
                                         {u"ILOSC"_s, money(ilosc)},
                                         {u"JM"_s, nazwa == u"Mąka"_s ? u"kg"_s : u"szt."_s},
                                         {u"W_CENA_ZAKUPU_N"_s, money(netto)},
                                         {u"W_VAT_WARTOSC"_s, money(vat)},
                                         {u"W_CENA_ZAKUPU_B"_s, money(brutto)}};
    };
    rows.zakup({{u"NR_KLIENTA"_s, zolc}, {u"DATA_DOKUMENTU"_s, QDate(2024, 2, 1)}},
               {line(u"Łopata"_s, u"Ł'1"_s, lopata, "2", "80", "18.4", "98.4")});
    rows.zakup({{u"NR_KLIENTA"_s, nowak}, {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 1)}},
               {line(u"Łopata"_s, u"Ł'1"_s, lopata, "1", "40", "9.2", "49.2"),
                line(u"Mąka"_s, u"MK"_s, maka, "5", "15", "1.2", "16.2")});
    // A purchase of the year before, by a supplier who is chosen too, so only the period keeps it
    // out. If it got in, Mąka would show 14,00 kg instead of 5,00.
    rows.zakup({{u"NR_KLIENTA"_s, zolc}, {u"DATA_DOKUMENTU"_s, QDate(2023, 3, 1)}},
               {line(u"Mąka"_s, u"MK"_s, maka, "9", "27", "2.16", "29.16")});

    okno().akcja(u"mnuzestzakupowwcenachsprzedazy"_s)->trigger();
    frmraport_kryteria *d = kryteria();
    ASSERT_NE(d, nullptr);
    d->okres->lstrok->setCurrentText(u"2024"_s);
    d->kryteria->setCurrentIndex(1);
    // The option for chosen contractors is clicked before the two names are ticked; Kowalski stays
    // unticked. Calling first() needs a match, so both names must already be in the list.
    d->optkontrahenci[2]->click();
    for (const QString &name : {u"Żółć 'Hurt'"_s, u"Nowak"_s})
        d->lstKOntrahenci->findItems(name, Qt::MatchExactly).first()->setCheckState(0, Qt::Checked);
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);

    // Rows are summed per article across both suppliers: Łopata is 2 + 1 = 3,00 pieces, 80 + 40 =
    // 120,00 net, 18,40 + 9,20 = 27,60 VAT and 98,40 + 49,20 = 147,60 gross. Mąka comes from
    // Nowak's purchase alone.
    const QStringList expected = {u" 1|Łopata|Ł'1|3,00|szt.|120,00 zł|27,60 zł|147,60 zł"_s,
                                  u" 2|Mąka|MK|5,00|kg|15,00 zł|1,20 zł|16,20 zł"_s};
    EXPECT_EQ(wiersze(), expected);
    EXPECT_FALSE(d->isVisible());
    // The refresh runs with the criteria dialog hidden, so the report has to keep to the criteria
    // it was opened with.
    okno().RefreshAll();
    EXPECT_EQ(wiersze(), expected) << "the same rows after a refresh";

    // No ServiceWiring is made in this test, so the printouts are registered by hand. The recorder
    // then takes the place of the printer and keeps the printed text for searching.
    BasWydruki::ZarejestrujWydruki();
    platform::print::RecorderDevice printer;
    common::SetProgramPrinter(&printer);
    auto *report = qobject_cast<frmraport *>(okno().Okno(u"frmraport"_s));
    {
        // The copies dialog is modal and the click below returns only after it is closed, so its
        // answers must be in place first. Switching the preview off sends the report straight to
        // the recorder.
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
            testing_support::type(dialog, "txtkopie", u"1"_s);
            testing_support::click(dialog, "cmdok");
        });
        QTest::mouseClick(report->cmddrukuj, Qt::LeftButton);
    }
    EXPECT_NE(printer.findText(u"Mąka"_s), nullptr);
    EXPECT_NE(printer.findText(u"147,60 zł"_s), nullptr);
    EXPECT_NE(printer.findText(u"  (Kontrahenci - wybrani)"_s), nullptr);
    // Two contractors were ticked for the report, yet none may stay marked in the company database
    // afterwards.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM kontrahenci WHERE wybrany <> 0"_s).toInt(), 0);
}

} // namespace
