// The criteria dialog and report window of przelewy and kasa over a program's lists that the
// test gives: the dialog's load step and tabs, the period it hands over, the date checks, OK
// into the one report window, and the window's print.
#include "common/reports/PeriodFrame.h"
#include "common/reports/frmraport.h"
#include "common/reports/frmraport_kryteria.h"

#include "common/procedures/ProcedureState.h"
#include "common/procedures/basForm.h"
#include "platform/shell/ShellState.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using common::KryteriaRaportu;
using common::ReportRows;
using platform::ui::ScriptedUi;

namespace {

// A program with lists of kinds 0..3 whose rows come from the test; it records what it is asked.
class ProgramLists : public common::RaportyProgramu {
public:
    // Plays the part of today, so the expected defaults do not depend on the system clock; tests
    // change it to show when the dialog reads it.
    QDate dzis{2031, 7, 15};
    QList<KryteriaRaportu> inits;
    int fills = 0;
    // -1 means that nothing has been printed yet.
    int orientation = -1;
    std::shared_ptr<const common::RaportSnapshot> printed;
    QList<QSize> placed;

    // The flags follow the order of the tabs and the number after them is the tab to open on. A
    // kind outside 0..3 has no tabs and gives `nullopt`.
    std::optional<common::ZakladkiRaportu> zakladki(qint16 ktory) const override
    {
        if (ktory < 0 || ktory > 3)
            return std::nullopt;
        return common::ZakladkiRaportu{{true, true, true, false, false}, 0};
    }
    // Puts the kind and the words of the period into the heading, so that a test can read from the
    // window which criteria reached it: kind 1 with the year 2023 gives "Lista 1" over "Za rok
    // 2023".
    common::UkladRaportu InitRaport(qint16 ktory, const KryteriaRaportu &k) override
    {
        inits << k;
        return {u"Lista %1\r\n%2"_s.arg(ktory).arg(k.SqlDatyOpis), {{u"LP"_s, 800, 0}, {u"Wartość"_s, 1200, 1}}};
    }
    // The kind is written into the values, kind 3 giving "3,00", which shows whose rows the window
    // holds.
    void FillRaport(qint16 ktory, const KryteriaRaportu &, ReportRows &w) override
    {
        ++fills;
        w.DodajWiersz(u"1"_s, {u"%1,00"_s.arg(ktory)});
        w.DodajPodsumowanie(u"Ogółem"_s, {u"%1,00 zł"_s.arg(ktory)});
    }
    void Drukuj(int orientacja, std::shared_ptr<const common::RaportSnapshot> dane) override
    {
        orientation = orientacja;
        printed = std::move(dane);
    }
    // The sizes arrive in twips and are recorded as such; the frame around the window is then
    // resized in pixels. As the dialog asks for this in its load step, the length of `placed`
    // counts the loadings.
    void UstawOkno(QWidget *okno, int szerokosc, int wysokosc) override
    {
        placed << QSize(szerokosc, wysokosc);
        platform::ui::frameOf(okno)->resize(platform::ui::tw(szerokosc), platform::ui::tw(wysokosc));
    }
    QDate dzisiaj() const override { return dzis; }
};

// Sets up an MDI area as the program's window area and opens the dialog in it as a menu would. The
// path under test runs from the dialog's controls through `KryteriaRaportu` to the report window,
// which asks `lists` for its heading, rows and printing. The dialog and the report window exist at
// most once and are found by type with `theWindow`, so both have to be gone before the next test.
class frmraportKryteriaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program-wide state is reset first; the area is entered into it afterwards, at the
        // end of the set-up.
        common::resetProcedures();
        area.resize(1000, 700);
        area.show();
        area.activateWindow();
        // Several tests check `hasFocus()`, which holds only within the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        common::procedures().ObszarOkien = &area;
    }
    void TearDown() override
    {
        area.closeAllSubWindows();
        // Closing merely queues the deletion of windows; it is carried out here, while the area
        // and the program state they use still exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        common::resetProcedures();
    }

    // A list chosen from the menu: the one dialog shown (loaded the first time), then prepared.
    common::frmraport_kryteria *otworz(qint16 ktory)
    {
        auto *d = platform::ui::theWindow<common::frmraport_kryteria>();
        if (!d) {
            d = new common::frmraport_kryteria(lists);
            common::basForm::WstawOkno(d);
        }
        // The first showing runs the load step, which fills the lists and dates. `InitRaport`
        // comes after it and sets just the tabs and options, so a dialog already loaded keeps its
        // year, month and days.
        common::basForm::PokazForme(d);
        d->InitRaport(ktory);
        return d;
    }
    // Chooses the range of days, the third option, and types both ends. The texts are set
    // directly, without focus moving, so the check on leaving a field plays no part.
    static void dni(common::frmraport_kryteria *d, const QString &od, const QString &do_)
    {
        d->okres->optdaty[2]->click();
        d->okres->txtdata_od->setText(od);
        d->okres->txtdata_do->setText(do_);
    }

    QMdiArea area;
    std::shared_ptr<ProgramLists> lists = std::make_shared<ProgramLists>();
};

TEST_F(frmraportKryteriaTest, TheFirstListOpensOnItsTabsWithTheCurrentYearMonthAndToday)
{
    auto *d = otworz(0);
    EXPECT_EQ(d->windowTitle(), u"Raport kryteria"_s);
    // One entry: the load step has run once, with the size in twips.
    EXPECT_EQ(lists->placed, QList<QSize>{QSize(7230, 5265)});
    EXPECT_FALSE(d->parentWidget()->windowFlags() & Qt::WindowMaximizeButtonHint);
    const bool shown[] = {true, true, true, false, false};
    const QString captions[] = {u"&Dokumenty"_s, u"&Kontrahenci"_s, u"&Okres"_s, u"&Obroty"_s, u"&Inne"_s};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d->kryteria->tabText(i), captions[i]);
        EXPECT_EQ(d->kryteria->isTabVisible(i), shown[i]) << i;
        EXPECT_EQ(d->kryteria->isTabEnabled(i), shown[i]) << i;
    }
    EXPECT_EQ(d->kryteria->currentIndex(), 0);
    EXPECT_TRUE(d->opttowary[0]->isChecked());
    EXPECT_EQ(d->opttowary[0]->text(), u"Wszystkie"_s);
    EXPECT_TRUE(d->optkontrahenci[0]->isChecked());
    EXPECT_TRUE(d->okres->optdaty[0]->isChecked());
    EXPECT_EQ(d->okres->lstrok->currentText(), u"2031"_s);
    EXPECT_EQ(d->okres->lstrok->itemText(0), u"1995"_s);
    EXPECT_EQ(d->okres->lstrok->itemText(d->okres->lstrok->count() - 1), u"2032"_s) << "to the next year";
    EXPECT_EQ(d->okres->lstmiesiac->currentText(), u"Lipiec"_s);
    EXPECT_EQ(d->okres->value().miesiac, 7);
    EXPECT_EQ(d->okres->txtdata_od->text(), u"15-07-2031"_s);
    EXPECT_EQ(d->okres->txtdata_do->text(), u"15-07-2031"_s);
    // All four are open although "Rok" is chosen: `InitRaport` leaves them so, whereas clicking an
    // option would disable the others.
    for (QWidget *w : {static_cast<QWidget *>(d->okres->lstrok), static_cast<QWidget *>(d->okres->lstmiesiac),
                       static_cast<QWidget *>(d->okres->txtdata_od), static_cast<QWidget *>(d->okres->txtdata_do)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d->cmdOk->isDefault()) << "Enter runs the report";
    // An auto-default button in a dialog takes over Enter when it has the focus, so the others
    // must have it switched off for Enter to remain with OK.
    for (QPushButton *b : {d->cmdAnuluj, d->cmdPOmoc, d->cmdKoniec})
        EXPECT_FALSE(b->isDefault() || b->autoDefault());
    EXPECT_EQ(d->cmdOk->toolTip(), u"Zatwierdź"_s);
}

TEST_F(frmraportKryteriaTest, TheMonthTagFollowsTheMonthOfTheDayTheDialogLoads)
{
    // The two ends of the month list: position 0 must give 1 and position 11 must give 12.
    const struct {
        QDate dzis;
        const char *name;
        int tag;
    } cases[] = {{QDate(2031, 1, 31), "Styczeń", 1}, {QDate(2031, 12, 1), "Grudzień", 12}};
    for (const auto &c : cases) {
        lists->dzis = c.dzis;
        auto *d = otworz(1);
        EXPECT_EQ(d->okres->lstmiesiac->currentText(), QString::fromUtf8(c.name));
        EXPECT_EQ(d->okres->value().miesiac, c.tag);
        // Unloads the dialog, so that the next round loads a new one and reads the changed `dzis`;
        // a dialog still loaded would keep its old month.
        d->cmdkoniec_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(platform::ui::theWindow<common::frmraport_kryteria>(), nullptr) << "Koniec unloads it";
    }
}

TEST_F(frmraportKryteriaTest, PomocOpensTheTopicRaportyAndAnulujUnloadsTheDialog)
{
    common::procedures().KatalogAplikacji = u"/suite/Dadudude"_s;
    common::procedures().PlikPomocy = u"przelewy.htm"_s;
    QStringList opened;
    // Catches the address instead of opening it and reports success. The lambda refers to the
    // local `opened`, which is why the hook is removed again at the end of the test.
    platform::shell::SetOpenAddressForTests([&](const QString &a) {
        opened << a;
        return true;
    });
    auto *d = otworz(0);
    d->cmdPOmoc->click();
    // Made of the program's folder, the help file's name and the topic as the fragment.
    EXPECT_EQ(opened, QStringList{u"file:///suite/Dadudude/przelewy.htm#raporty"_s});
    d->cmdAnuluj->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::ui::theWindow<common::frmraport_kryteria>(), nullptr);
    EXPECT_EQ(otworz(0)->okres->txtdata_od->text(), u"15-07-2031"_s) << "loaded afresh";
    // Two loadings, one for each dialog.
    EXPECT_EQ(lists->placed.size(), 2);
    platform::shell::ResetForTests();
}

TEST_F(frmraportKryteriaTest, ThePeriodTravelsAsAConditionWithValuesAndAsTheWordsTyped)
{
    auto *d = otworz(0);
    const struct {
        int option;
        const char *od, *do_;
        QString sql;
        QVariantList values;
        const char *words;
    } cases[] = {
        {0,
         "",
         "",
         u"(data_dokumentu >= ? AND data_dokumentu < ?)"_s,
         {QDate(2023, 1, 1), QDate(2024, 1, 1)},
         "Za rok 2023"},
        {1,
         "",
         "",
         u"(data_dokumentu >= ? AND data_dokumentu < ?)"_s,
         {QDate(2023, 3, 1), QDate(2023, 4, 1)},
         "Za miesiąc 3/2023"},
        {2,
         " 01-05-2023 ",
         "31-05-2023",
         u"(data_dokumentu >= ? AND data_dokumentu < ?)"_s,
         {QDate(2023, 5, 1), QDate(2023, 6, 1)},
         "Za okres od  01-05-2023  do 31-05-2023"},
    };
    // Set once for all the cases: the year option uses the year, the month option uses both.
    // Position 2 is March, so the month runs from 2023-03-01 to 2023-04-01.
    d->okres->lstrok->setCurrentText(u"2023"_s);
    d->okres->lstmiesiac->setCurrentIndex(2);
    for (const auto &c : cases) {
        d->okres->optdaty[c.option]->click();
        // The other options leave the day fields as loaded, which must not affect their result.
        if (c.option == 2) {
            d->okres->txtdata_od->setText(QString::fromUtf8(c.od));
            d->okres->txtdata_do->setText(QString::fromUtf8(c.do_));
        }
        const common::SqlFragment sql = d->SqlDaty(u"data_dokumentu"_s);
        EXPECT_EQ(sql.sql, c.sql) << c.option;
        // For the days, 31-05-2023 is included, so the upper value is 1 June. Spaces around the
        // typed day do not disturb its reading, though the words below repeat them.
        EXPECT_EQ(sql.params, c.values) << c.option;
        EXPECT_EQ(d->SqlDatyOpis(), QString::fromUtf8(c.words));
        EXPECT_EQ(d->SQLKontrahenci(), u"wszyscy"_s);
        EXPECT_EQ(d->SqlDokumentySprzedazyOpis(), QString());
        const KryteriaRaportu k = d->kryteriaRaportu();
        // The criteria object is given the column name at this point, so a list can put the period
        // on whichever date column its query uses.
        EXPECT_EQ(k.SqlDaty(u"data_dokumentu"_s).params, c.values) << "handed over as it stands";
        EXPECT_EQ(k.SqlDatyOpis, QString::fromUtf8(c.words));
    }
    // each option enables its own fields only, and a disabled field keeps its contents
    d->okres->optdaty[1]->click();
    EXPECT_TRUE(d->okres->lstmiesiac->isEnabled());
    EXPECT_FALSE(d->okres->lstrok->isEnabled());
    EXPECT_FALSE(d->okres->txtdata_od->isEnabled());
    EXPECT_EQ(d->okres->txtdata_od->text(), u" 01-05-2023 "_s);
}

TEST_F(frmraportKryteriaTest, ASecondListPutsRokBackAndKeepsYearMonthAndDatesWithoutLoadingAgain)
{
    auto *d = otworz(0);
    d->okres->lstrok->setCurrentText(u"2020"_s);
    d->okres->lstmiesiac->setCurrentIndex(10);
    dni(d, u"01-02-2020"_s, u"29-02-2020"_s);
    d->kryteria->setCurrentIndex(2);
    // Moves today on, so that a second loading would betray itself: the year would become 2032 and
    // both days 01-01-2032.
    lists->dzis = QDate(2032, 1, 1);
    ASSERT_EQ(otworz(3), d) << "the same instance";
    EXPECT_EQ(lists->placed.size(), 1) << "no second load step";
    EXPECT_TRUE(d->okres->optdaty[0]->isChecked());
    // The days were chosen before, and `InitRaport` opens all the fields again on going back to
    // "Rok".
    EXPECT_TRUE(d->okres->txtdata_od->isEnabled());
    EXPECT_EQ(d->okres->lstrok->currentText(), u"2020"_s);
    EXPECT_EQ(d->okres->value().miesiac, 11);
    EXPECT_EQ(d->okres->txtdata_od->text(), u"01-02-2020"_s);
    EXPECT_EQ(d->okres->txtdata_do->text(), u"29-02-2020"_s);
    // The dialog was left on tab 2 and returns to the starting tab of the kind.
    EXPECT_EQ(d->kryteria->currentIndex(), 0);
    EXPECT_EQ(d->WybranyRaport, 3);
}

TEST_F(frmraportKryteriaTest, OkWithADayFieldThatHoldsNoDateNamesItAndRunsNoReport)
{
    auto *d = otworz(2);
    // An empty field is refused here, although it may be left without a warning. In the second
    // case the message trims the leading space but the field keeps it. In the third both fields
    // are bad and the first is named.
    const struct {
        const char *od, *do_;
        const char *message;
        bool inFrom;
    } cases[] = {{"", "31-05-2023", "'' nie jest datą.", true},
                 {"01-05-2023", " 31-02-2023", "'31-02-2023' nie jest datą.", false},
                 {"1 maja", "", "'1 maja' nie jest datą.", true}};
    for (const auto &c : cases) {
        dni(d, QString::fromUtf8(c.od), QString::fromUtf8(c.do_));
        ScriptedUi::expectText(QString::fromUtf8(c.message), platform::ui::vbOK);
        d->cmdOk->click();
        EXPECT_EQ(ScriptedUi::log().last().title, u"Błąd"_s);
        EXPECT_TRUE(d->isVisible()) << "the dialog stays";
        // The first round starts on tab 0, so OK has to switch to the period tab itself; a field
        // on a hidden tab could not take the focus.
        EXPECT_EQ(d->kryteria->currentIndex(), 2);
        QLineEdit *field = c.inFrom ? d->okres->txtdata_od : d->okres->txtdata_do;
        EXPECT_TRUE(field->hasFocus()) << c.message;
        EXPECT_EQ(field->text(), QString::fromUtf8(c.inFrom ? c.od : c.do_)) << "nothing typed is lost";
    }
    // The check comes before any work: the program was not asked for a layout and no report window
    // was made.
    EXPECT_TRUE(lists->inits.isEmpty());
    EXPECT_EQ(platform::ui::theWindow<common::frmraport>(), nullptr);
}

TEST_F(frmraportKryteriaTest, LeavingADayFieldChecksItAndKeepsTheTextAsTyped)
{
    auto *d = otworz(0);
    // A widget on a hidden tab cannot take the focus, so the period tab is opened first.
    d->kryteria->setCurrentIndex(2);
    dni(d, u"31-02-2023"_s, u" 1-5-2023 "_s);
    // Starts from the second field, so that "od" first gains the focus and then loses it under the
    // test's control.
    d->okres->txtdata_do->setFocus();
    QApplication::processEvents();
    // Queued before the focus moves, since the warning appears while "od" is being left.
    ScriptedUi::expectText(u"'31-02-2023' nie jest datą."_s, platform::ui::vbOK);
    d->okres->txtdata_od->setFocus();
    d->okres->txtdata_do->setFocus(); // leaves "od"
    // The focus returns to "od" once the pending events have run, not inside the focus change
    // itself.
    QApplication::processEvents();
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_TRUE(d->okres->txtdata_od->hasFocus()) << "the focus goes back";
    // `PeriodFrame` on its own rewrites a valid day as dd-MM-yyyy; within this dialog the text
    // stays as typed.
    EXPECT_EQ(d->okres->txtdata_do->text(), u" 1-5-2023 "_s) << "a date is not written over";
    d->okres->txtdata_od->clear();
    d->okres->txtdata_do->setFocus(); // an empty field passes silently
    QApplication::processEvents();
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

TEST_F(frmraportKryteriaTest, OkHidesTheDialogAndFillsTheOneReportWindowFromTheCriteriaOfThatMoment)
{
    auto *d = otworz(1);
    d->okres->lstrok->setCurrentText(u"2023"_s);
    d->cmdOk->click();
    EXPECT_FALSE(d->isVisible());
    ASSERT_NE(platform::ui::theWindow<common::frmraport_kryteria>(), nullptr) << "hidden, still loaded";
    auto *w = platform::ui::theWindow<common::frmraport>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->BiezacyRodzajRaportu(), 1);
    EXPECT_EQ(w->naglowek(), u"Lista 1\r\nZa rok 2023"_s);
    EXPECT_EQ(w->komorka(0, 1), u"1,00"_s);
    EXPECT_EQ(w->podsumowanie(0, 1), u"1,00 zł"_s);
    EXPECT_EQ(area.activeSubWindow()->widget(), w);

    // what the dialog shows later does not change the report it started
    d->okres->lstrok->setCurrentText(u"2019"_s);
    // The refresh works from the criteria taken at OK: the dialog now shows 2019, yet the period
    // must still begin on 2023-01-01.
    w->Odswiez();
    EXPECT_EQ(lists->inits.last().SqlDaty(u"D"_s).params.first(), QVariant(QDate(2023, 1, 1)));

    // a second list reuses the window, which keeps its orientation
    w->lstOrient->setCurrentIndex(1);
    // The hidden dialog is shown again rather than created, and `InitRaport` sets it to kind 3.
    otworz(3);
    EXPECT_TRUE(d->isVisible());
    dni(d, u"01-05-2023"_s, u"31-05-2023"_s);
    d->cmdOk->click();
    EXPECT_EQ(platform::ui::theWindow<common::frmraport>(), w);
    // The dialog and the report: the second OK added no further window.
    EXPECT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(w->BiezacyRodzajRaportu(), 3);
    EXPECT_EQ(w->naglowek(), u"Lista 3\r\nZa okres od 01-05-2023 do 31-05-2023"_s);
    // The row of the first report was replaced, otherwise there would be two.
    EXPECT_EQ(w->iloscWierszy(), 1);
    EXPECT_EQ(w->komorka(0, 1), u"3,00"_s);
    EXPECT_EQ(w->lstOrient->currentIndex(), 1);
}

TEST_F(frmraportKryteriaTest, TheReportWindowLoadsGreenAndPortraitAndPrintsWhatItShows)
{
    auto *d = otworz(0);
    d->cmdOk->click();
    auto *w = platform::ui::theWindow<common::frmraport>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"Raport"_s);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0x80));
    EXPECT_EQ(w->lstOrient->currentText(), u"Pionowo"_s);
    EXPECT_EQ(w->Zakladki->tabText(w->Zakladki->currentIndex()), u"Dane"_s);
    EXPECT_FALSE(w->parentWidget()->windowFlags() & Qt::WindowMaximizeButtonHint);

    // `setPlainText` takes LF between the lines; the printed copy must carry CR LF and the user's
    // wording, not the heading the list supplied.
    w->txtNaglowek->setPlainText(u"Firma „Żółw”\nLista poprawiona"_s); // edited by the user
    w->lstOrient->setCurrentIndex(1);
    // Printing goes through `Drukuj` of the program's lists, which receives the orientation as the
    // list position and a snapshot of the window.
    QTest::mouseClick(w->cmddrukuj, Qt::LeftButton);
    EXPECT_EQ(lists->orientation, 1);
    ASSERT_NE(lists->printed, nullptr);
    EXPECT_EQ(lists->printed->txtNaglowek, u"Firma „Żółw”\r\nLista poprawiona"_s);
    ASSERT_EQ(lists->printed->Lista.columns.size(), 2);
    EXPECT_EQ(lists->printed->Lista.columns.at(1).Alignment, 1);
    // Kind 0 writes its number into the values, hence "0,00".
    EXPECT_EQ(lists->printed->Lista.rows, (QList<QStringList>{{u"1"_s, u"0,00"_s}}));
    EXPECT_EQ(lists->printed->lvPodsumowania.rows.at(0).at(1), u"0,00 zł"_s);
    EXPECT_EQ(w->naglowek(), u"Firma „Żółw”\r\nLista poprawiona"_s) << "printing changes nothing";

    // the next report writes its heading over the edited one
    otworz(0);
    // The report window is still open, so this fills it again, and its edited heading gives way to
    // the list's own.
    d->cmdOk->click();
    EXPECT_TRUE(w->naglowek().startsWith(u"Lista 0"_s));
}

} // namespace
