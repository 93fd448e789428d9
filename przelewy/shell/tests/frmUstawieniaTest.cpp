/*
 * Drives the settings window through its own buttons and fields, then looks for the result in the
 * three places a value can land: memory (printState() and g()), the settings store and the
 * company's database. A test sets up stored values first, opens the window, presses cmdzmien to
 * start editing and finishes with cmdok or cmdanuluj. Some switches act at the click and others
 * wait for OK, so several checks stand between the two. Messages and font choices are queued in
 * ScriptedUi before the step that raises them.
 */
#include "common/print/PrintState.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/ShellState.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/core/Globals.h"
#include "przelewy/shell/frmUstawienia.h"
#include "przelewy/shell/tests/support/ShellTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::settings::GetSetting;
using platform::ui::ScriptedUi;
using przelewy_shell_test::ShellTest;

namespace {

class frmUstawieniaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The default is the middle entry, so the printer test can tell the default from the first
        // of the list.
        platform::shell::SetPrintersForTests({u"Laser"_s, u"Igłowa"_s, u"PDF"_s}, u"Igłowa"_s);
        firma_ = otworzFirme();
    }
    // Opens the window by its menu action and finds it by name among the main window's children.
    // The main window is made active because a widget reports hasFocus() only inside the active
    // window, which the date field test needs.
    frmUstawienia &ustawienia()
    {
        okno().akcja(u"mnuustawbar"_s)->trigger();
        auto *w = qobject_cast<frmUstawienia *>(okno().Okno(u"frmUstawienia"_s));
        EXPECT_NE(w, nullptr);
        QApplication::setActiveWindow(&okno());
        return *w;
    }
    // Opens the window anew.
    frmUstawienia &ponownie()
    {
        okno().mnucloseall_Click();
        // No event loop runs between closing and opening, so deferred deletions are delivered by
        // hand; a window waiting for its deletion is then gone before the next is looked up by
        // name. References got from ustawienia() earlier must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ustawienia();
    }
    // A key with nothing stored reads as an empty string, which is how the refusal test sees that
    // nothing was saved.
    QString zapisane(const char *key) { return GetSetting(u"Dadudude"_s, u"Load"_s, QString::fromLatin1(key)); }
    QString firma_;
    QVariant kolumna(const char *table, const char *column)
    {
        // Identifiers cannot be bound as parameters, so they go into the SQL text. There is no
        // WHERE, so this suits tables of one row.
        return db().scalar(u"SELECT %1 FROM %2"_s.arg(QString::fromLatin1(column), QString::fromLatin1(table)));
    }
};

TEST_F(frmUstawieniaTest, TheSettingsInForceAndOkPutsTheChangedOnesIntoForce)
{
    common::printState().TrybDruku = 2;
    common::printState().CzcionkaDruku = u"Arial CE"_s;
    frmUstawienia &w = ustawienia();
    EXPECT_EQ(w.lstdrukna->currentText(), u"Drukarce"_s);
    EXPECT_EQ(w.txtFont[1]->text(), u"Arial CE"_s);
    EXPECT_EQ(w.txtDataDzis->text(), platform::text::formatDate(QDate::currentDate()));
    EXPECT_EQ(w.lblPath->text(), bazy_ + u'/');
    EXPECT_EQ(w.txtPlik->text(), QFileInfo(firma_).completeBaseName() + u"_Przelew.pli"_s) << "the company's own";
    EXPECT_FALSE(w.cmdok->isEnabled());

    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.lstdrukna->setCurrentIndex(1);
    w.txtMargin[0]->setText(u"3"_s);
    w.txtMargin[1]->setText(u"-2"_s);
    w.txtDataDzis->setText(u"02-01-2025"_s);
    w.chkElixir->setChecked(true);
    QTest::mouseClick(w.optdrukzlgr[2], Qt::LeftButton);
    // This switch reaches g() without OK; its setting is checked only after OK, below.
    EXPECT_EQ(g().DrukZlGr, 2) << "at the click";
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(common::printState().TrybDruku, 1);
    EXPECT_EQ(zapisane("DrukujNa"), u"1"_s);
    EXPECT_EQ(common::printState().MarginesLewy, 3);
    EXPECT_EQ(common::printState().MarginesGorny, -2);
    EXPECT_EQ(kolumna("Ustawienia2", "MargLewy").toInt(), 3);
    // The top offset is kept in the column named MargPrawy: the -2 typed into txtMargin[1] comes
    // out both here and in MarginesGorny.
    EXPECT_EQ(kolumna("Ustawienia2", "MargPrawy").toInt(), -2);
    EXPECT_EQ(g().DataRobocza, QDate(2025, 1, 2));
    EXPECT_EQ(g().UstawieniaDruku.Eliksir, 1);
    // One tick, two encodings: the database column holds -1, while memory and the settings store
    // hold 1.
    EXPECT_EQ(kolumna("Ustawienia", "Eliksir").toInt(), -1);
    EXPECT_EQ(zapisane("Eliksir"), u"1"_s);
    EXPECT_EQ(zapisane("DrukZlGr"), u"2"_s);
    EXPECT_EQ(zapisane("Drukarka"), u"1"_s);
    EXPECT_FALSE(w.cmdok->isEnabled()) << "back in browse state";

    okno().CloseDB();
    // Memory is put to 0 so that the 1 expected after OpenDb can only come from what was stored.
    common::printState().TrybDruku = 0;
    ASSERT_TRUE(okno().OpenDb(QString(), firma_));
    EXPECT_EQ(common::printState().TrybDruku, 1) << "the company prints where it was told, also when opened again";
}

TEST_F(frmUstawieniaTest, WrongOffsetsOrDateAreRefusedAndNothingIsStored)
{
    // Each row has one wrong field. 70000 is a whole number but above 32767, 1,5 has a fraction,
    // and 31-02-2025 has the right form but names a day the calendar lacks.
    const struct {
        const char *left, *top, *date;
        const char *message;
    } cases[] = {{"x", "0", "01-01-2025", "Pole „Lewy” – 'x' nie jest liczbą całkowitą od -32768 do 32767."},
                 {"0", "70000", "01-01-2025", "Pole „Górny” – '70000' nie jest liczbą całkowitą od -32768 do 32767."},
                 {"", "0", "01-01-2025", "Pole „Lewy” – '' nie jest liczbą całkowitą"},
                 {"1,5", "0", "01-01-2025", "'1,5' nie jest liczbą całkowitą"},
                 {"5", "5", "31-02-2025", "Pole „Data \"Dziś\"” – '31-02-2025' nie jest datą."},
                 {"5", "5", "", "'' nie jest datą."}};
    frmUstawienia &w = ustawienia();
    for (const auto &c : cases) {
        QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
        // A valid change made beside the wrong one: DrukujNa still unset and TrybDruku still 0
        // show that one refused field holds back the good ones too.
        w.lstdrukna->setCurrentIndex(1);
        w.txtMargin[0]->setText(QString::fromUtf8(c.left));
        w.txtMargin[1]->setText(QString::fromUtf8(c.top));
        w.txtDataDzis->setText(QString::fromUtf8(c.date));
        ScriptedUi::expectText(QString::fromUtf8(c.message), platform::ui::vbOK);
        // Called directly instead of clicked, for its result: false means the save was refused.
        EXPECT_FALSE(w.cmdok_Click()) << c.message;
        EXPECT_TRUE(w.cmdok->isEnabled()) << "still editing";
        EXPECT_EQ(kolumna("Ustawienia2", "MargLewy").toInt(), 0);
        EXPECT_EQ(zapisane("DrukujNa"), QString());
        EXPECT_EQ(common::printState().TrybDruku, 0);
        // Leaves the edit state, so that the next round can begin with cmdzmien again.
        w.cmdanuluj_Click();
    }
}

// The same choice, Arial, is stored as "Arial CE" from field 1 (the printer's font) and unchanged
// from field 2 (the list's). Field 0, typed by hand, keeps even its lower case.
TEST_F(frmUstawieniaTest, FontsFromTheDialogThePrinterAndPreviewOnesCentralEuropean)
{
    frmUstawienia &w = ustawienia();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    ScriptedUi::expectFont(u"Arial"_s);
    QTest::mouseClick(w.cmdZmienFont[1], Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Wybierz font"_s);
    ScriptedUi::expectFont(u"Arial"_s);
    QTest::mouseClick(w.cmdZmienFont[2], Qt::LeftButton);
    ScriptedUi::expectFont(QString());
    QTest::mouseClick(w.cmdZmienFont[0], Qt::LeftButton);
    w.txtFont[0]->setText(u"arial"_s);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(zapisane("NazwaFontuPrinter"), u"Arial CE"_s);
    EXPECT_EQ(zapisane("NazwaFontuLista"), u"Arial"_s);
    EXPECT_EQ(zapisane("NazwaFontuScreen"), u"arial"_s);
    EXPECT_EQ(common::printState().CzcionkaDruku, u"Arial CE"_s);
    EXPECT_EQ(w.txtFont[1]->text(), u"Arial CE"_s);
}

TEST_F(frmUstawieniaTest, ThePrinterOfTheList)
{
    frmUstawienia &w = ustawienia();
    EXPECT_EQ(w.lstDrukarki->currentText(), u"Igłowa"_s);
    // Repeated rounds show a reload that adds to the list instead of refilling it: three printers
    // added again in each of three rounds would make 12.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
        QTest::mouseClick(w.cmdanuluj, Qt::LeftButton);
    }
    EXPECT_EQ(w.lstDrukarki->count(), 3) << "every printer once";
}

TEST_F(frmUstawieniaTest, TheFourPartOptionsShowByTheOldFormsAndTheFourParts)
{
    // Written before the window opens, since it decides by Nowe at opening whether the two boxes
    // show.
    db().execute(u"UPDATE Ustawienia SET Nowe = ?, CzteryOdcinki = ?, CzteryNaStronie = ?"_s, {true, true, true});
    frmUstawienia &w = ustawienia();
    EXPECT_TRUE(w.chkDrukCzteryOdcinki->isHidden());
    EXPECT_TRUE(w.chkDrukCzteryNaStronie->isHidden());
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_TRUE(kolumna("Ustawienia", "CzteryNaStronie").toBool()) << "a hidden box is stored like the others";
    EXPECT_TRUE(kolumna("Ustawienia", "Nowe").toBool());

    db().execute(u"UPDATE Ustawienia SET Nowe = ?"_s, {false});
    frmUstawienia &again = ponownie();
    EXPECT_FALSE(again.chkDrukCzteryOdcinki->isHidden());
    EXPECT_FALSE(again.chkDrukCzteryNaStronie->isHidden());
    QTest::mouseClick(again.cmdzmien, Qt::LeftButton);
    again.zakladki->setCurrentIndex(1);
    // CzteryOdcinki is still stored as true, so this click turns it off, and the box that depends
    // on it goes away at once.
    again.chkDrukCzteryOdcinki->click();
    EXPECT_TRUE(again.chkDrukCzteryNaStronie->isHidden());
}

TEST_F(frmUstawieniaTest, TheDateSwitchFollowsTheClickTillAnulujReadsItAgain)
{
    frmUstawienia &w = ustawienia();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    QTest::mouseClick(w.chkDrukDaty, Qt::LeftButton);
    // The click changes g() before OK, so Anuluj has to bring back the stored value as well as the
    // tick: 1, then 0, then 1 again.
    EXPECT_EQ(g().UstawieniaDruku.DrukDaty, 0);
    QTest::mouseClick(w.cmdanuluj, Qt::LeftButton);
    EXPECT_EQ(g().UstawieniaDruku.DrukDaty, 1);
    EXPECT_TRUE(w.chkDrukDaty->isChecked());
}

// The window names the open company's own home-banking file: the company file's name before the
// name the setting gives every company's file; an edited name is not stored.
TEST_F(frmUstawieniaTest, TheFileNameAndTheDateAreShownAnewAtEachOpening)
{
    platform::settings::SaveSetting(u"Dadudude"_s, u"frmprzelew"_s, u"PlikElixir"_s, u"bank_łódź.pli"_s);
    frmUstawienia &w = ustawienia();
    const QString plik = QFileInfo(firma_).completeBaseName() + u"_bank_łódź.pli"_s;
    EXPECT_EQ(w.txtPlik->text(), plik);
    EXPECT_EQ(QDir(w.lblPath->text()).filePath(plik), QFileInfo(firma_).dir().filePath(plik));
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtPlik->setText(u"inny.pli"_s);
    w.txtDataDzis->setText(u"01-01-2020"_s);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(g().DataRobocza, QDate(2020, 1, 1));
    frmUstawienia &again = ponownie();
    EXPECT_EQ(again.txtPlik->text(), plik);
    // DataRobocza was just set to 01-01-2020, yet the new window starts from today's date: the
    // working date typed is not carried into the field.
    EXPECT_EQ(again.txtDataDzis->text(), platform::text::formatDate(QDate::currentDate()));
}

TEST_F(frmUstawieniaTest, TheDateFieldTakesDigitsDashesAndSlashesAndIsCheckedWhenLeft)
{
    frmUstawienia &w = ustawienia();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.zakladki->setCurrentIndex(1);
    w.txtDataDzis->clear();
    w.txtDataDzis->setFocus();
    // Typed key by key, because setText would go round the filter on keys. The letters and the dot
    // are dropped, so "1a2-0.3/x" leaves "12-03/", which is allowed character by character but is
    // no date.
    QTest::keyClicks(w.txtDataDzis, u"1a2-0.3/x"_s);
    EXPECT_EQ(w.txtDataDzis->text(), u"12-03/"_s);
    ScriptedUi::expectText(u"'12-03/' nie jest datą."_s, platform::ui::vbOK);
    w.txtPlik->setFocus();
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Błąd"_s);
    EXPECT_TRUE(w.txtDataDzis->hasFocus()) << "the field is selected again";
    // The field still has the focus, and losing it runs the check; a valid date keeps the closing
    // of the test from raising a message nobody queued.
    w.txtDataDzis->setText(u"12-03-2024"_s);
}

} // namespace
