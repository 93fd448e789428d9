// The three dialogs of the shell in real windows: settings, company data and the import.
#include "platform/ui/Dialogs.h"
#include "tests/support/CompanyFileCheck.h"
#include "common/print/PrintState.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/Globals.h"
#include "kasa/schema/frmImportFirm.h"
#include "kasa/shell/frmUstawienia.h"
#include "kasa/shell/frmfirma.h"
#include "kasa/shell/tests/support/ShellTestSupport.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/ShellState.h"
#include "platform/ui/ScriptedUi.h"

#include "common/procedures/SentenceAmount.h"
#include "tests/support/LineBreaks.h"
#include "tests/support/QtPrint.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace kasa;
using kasa_shell_test::ShellTest;
using platform::settings::GetSetting;
using platform::ui::ScriptedUi;

namespace {

// Drives the shell's windows as a clerk would: a menu action opens one, the test types into its
// fields and clicks, and the result is read back from the widgets, the company file, the settings
// store and the cached globals. SetUp opens a company and logs in before each test. An expected
// message is queued with ScriptedUi before the step that raises it, because the message is
// answered while that step is still running. The import tests extend the same fixture with a
// second company file to copy from.
class DialogsTest : public ShellTest {
protected:
    // The system's printer is the second in the list on purpose: a window that falls back to it
    // shows Igłowa, while one that falls back to the first entry shows Laser, so the tests can
    // tell the two apart.
    void SetUp() override
    {
        ShellTest::SetUp();
        platform::shell::SetPrintersForTests({u"Laser"_s, u"Igłowa"_s, u"PDF"_s}, u"Igłowa"_s);
        firma_ = otworzFirme(u"Kantor Żuraw"_s);
        zaloguj(u"Admin"_s, {true});
    }
    template <typename T>
    T &otworz(const char *item, const char *window)
    {
        okno().akcja(QString::fromLatin1(item))->trigger();
        auto *w = qobject_cast<T *>(okno().Okno(QString::fromLatin1(window)));
        EXPECT_NE(w, nullptr);
        // Qt gives the keyboard focus only within the active window, so the tests that move or
        // read the focus depend on this.
        QApplication::setActiveWindow(&okno());
        return *w;
    }
    // Opens the window anew.
    template <typename T>
    T &ponownie(const char *item, const char *window)
    {
        okno().mnucloseall_Click();
        // A window deleted with deleteLater lives on until its DeferredDelete event is delivered,
        // and processEvents does not deliver it. Sending the event here keeps the lookup by name
        // from finding the old window with its old typing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return otworz<T>(item, window);
    }
    frmUstawienia &ustawienia() { return otworz<frmUstawienia>("mnuustaw", "frmUstawienia"); }
    frmfirma &firma() { return otworz<frmfirma>("mnufirmadane", "frmfirma"); }
    // The SQL goes through fromLatin1, so it must hold plain ASCII only; a Polish letter in it
    // would arrive as two wrong characters.
    QVariant kolumna(const char *sql) { return db().scalar(QString::fromLatin1(sql)); }
    // A key that was never saved reads as an empty string, which the tests use as the sign that
    // nothing was stored.
    QString zapisane(const char *key) { return GetSetting(u"Duve"_s, u"Load"_s, QString::fromLatin1(key)); }

    // The path of the open company's file, used to reopen it after a restart, to read it through a
    // second connection and to offer it as its own import source.
    QString firma_;
};

// ---- settings ---------------------------------------------------------------------------------------

TEST_F(DialogsTest, SettingsTheDeskCountAsStored)
{
    // An empty count is stored as 99 but stays empty on the screen, while 0 is raised to 1 and
    // shown as 1. 399 is the highest count accepted, as the next test has 400 refused.
    const struct {
        const char *typed;
        int stored;
        const char *shown;
    } cases[] = {{"", 99, ""}, {"0", 1, "1"}, {"399", 399, "399"}, {"7", 7, "7"}};
    for (const auto &c : cases) {
        frmUstawienia &w = ponownie<frmUstawienia>("mnuustaw", "frmUstawienia");
        QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
        w.txtIleKas->setText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(w.cmdok_Click()) << c.typed;
        EXPECT_EQ(kolumna("SELECT IleKas FROM tWersja").toInt(), c.stored) << c.typed;
        EXPECT_EQ(w.txtIleKas->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_FALSE(w.cmdok->isEnabled()) << "back to browsing";
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

TEST_F(DialogsTest, SettingsRefuseTooManyDesksAndNoNumberMarginsKeepingTheInput)
{
    // Each case has one bad field. In the second the count of 5 is valid and only the margin is
    // wrong, yet the stored count must still be 99: all the fields are checked before the first is
    // written.
    const struct {
        const char *count;
        const char *left;
        const char *message;
    } cases[] = {{"400", "0", "Za dużo"}, {"5", "2,5", "'2,5' nie jest liczbą całkowitą"}};
    for (const auto &c : cases) {
        frmUstawienia &w = ponownie<frmUstawienia>("mnuustaw", "frmUstawienia");
        QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
        w.txtIleKas->setText(QString::fromLatin1(c.count));
        w.txtMargin[0]->setText(QString::fromLatin1(c.left));
        // The message holds Polish letters and so needs fromUtf8, unlike the typed digits. The
        // queued text may be just a part of the message shown.
        ScriptedUi::expectText(QString::fromUtf8(c.message), platform::ui::vbOK);
        EXPECT_FALSE(w.cmdok_Click()) << c.count;
        EXPECT_TRUE(w.cmdok->isEnabled()) << "still editing";
        EXPECT_EQ(w.txtIleKas->text(), QString::fromLatin1(c.count));
        EXPECT_EQ(kolumna("SELECT IleKas FROM tWersja").toInt(), 99) << "nothing stored";
        EXPECT_EQ(zapisane("DodLewyMarginesDruku"), QString());
        w.txtIleKas->setText(u"5"_s); // corrected before the focus leaves it
    }
}

// Here the count is checked when its field loses the focus, without OK. Moving to chkKonto raises
// the message, after which the focus must be back in the field with all of 400 selected, so that
// the next key typed replaces it.
TEST_F(DialogsTest, SettingsTooManyDesksLeftGetsTheFocusBackWithTheCountSelected)
{
    frmUstawienia &w = ustawienia();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtIleKas->setFocus(Qt::TabFocusReason);
    w.txtIleKas->setText(u"400"_s);
    ScriptedUi::expectText(u"Za dużo"_s, platform::ui::vbOK);
    w.chkKonto->setFocus(Qt::TabFocusReason); // the desk count is left
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.txtIleKas);
    EXPECT_EQ(w.txtIleKas->selectedText(), u"400"_s);
}

// Checks geometry, not values. Each page must lie inside the window, and each visible widget on
// it, at whatever depth, must lie inside both the page and the window and be no smaller than its
// own minimum hint.
TEST_F(DialogsTest, SettingsEveryTabShowsItsControlsWholeInsideTheWindow)
{
    frmUstawienia &w = ustawienia();
    for (int i = 0; i < w.zakladki->count(); ++i) {
        // A tab page gets its final size only once it is current and its events have run, so each
        // page is selected and laid out before it is measured.
        w.zakladki->setCurrentIndex(i);
        QCoreApplication::processEvents(); // the page laid out
        QWidget *strona = w.zakladki->widget(i);
        const QString tab = w.zakladki->tabText(i);
        const QRect okno = w.rect();
        EXPECT_TRUE(okno.contains(QRect(strona->mapTo(&w, QPoint()), strona->size()))) << tab.toStdString();
        for (QWidget *c : strona->findChildren<QWidget *>()) {
            // isVisibleTo asks whether the widget would show when its page does, so widgets hidden
            // on purpose are not measured.
            if (!c->isVisibleTo(strona))
                continue;
            // The class name is part of the label because a widget without an object name could
            // not be told from its neighbours in a failure.
            const std::string kto =
                (tab + u": "_s + c->objectName() + u' ' + QString::fromLatin1(c->metaObject()->className()))
                    .toStdString();
            EXPECT_TRUE(strona->rect().contains(QRect(c->mapTo(strona, QPoint()), c->size()))) << kto;
            EXPECT_TRUE(okno.contains(QRect(c->mapTo(&w, QPoint()), c->size()))) << kto;
            // A widget without a hint of its own returns -1 by -1, so the two size checks pass for
            // it.
            const QSize najmniej = c->minimumSizeHint();
            EXPECT_GE(c->width(), najmniej.width()) << kto << ": cut";
            EXPECT_GE(c->height(), najmniej.height()) << kto << ": cut";
        }
    }
}

// Follows one save into its three places: the company file (desk numbers, number text), the
// settings store (printer, output) and the running globals. A simulated restart then shows that
// the values come back from storage and not from memory.
TEST_F(DialogsTest, SettingsTheNextKpNumberOfDesk3AndTheValuesAfterARestart)
{
    frmUstawienia &w = ustawienia();
    EXPECT_EQ(w.lstdrukna->currentText(), u"Drukarce"_s) << "the first run's 2 shows the printer";
    EXPECT_EQ(w.lstDrukarki->currentText(), u"Igłowa"_s) << "nothing chosen: the system's printer";
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    // The list counts from 0 and the desks from 1, so index 2 is desk 3, the same desk as ID 3 in
    // KASY and Kasy[3] in the cache.
    w.lstkasy->setCurrentIndex(2);
    w.txtnr[0]->setText(u"15"_s);
    w.txtNrR1->setText(u"KR"_s);
    w.chkDwaKp->setChecked(true);
    w.chkKonto->setChecked(true);
    w.lstdrukna->setCurrentIndex(1);
    w.lstDrukarki->setCurrentIndex(2);
    w.txtFont[2]->setText(u"Mono"_s);
    w.txtMargin[0]->setText(u"3"_s);
    // A margin may be negative; only text that is not a whole number is refused.
    w.txtMargin[1]->setText(u"-1"_s);
    ASSERT_TRUE(w.cmdok_Click());
    EXPECT_EQ(kolumna("SELECT NR_KP FROM KASY WHERE ID = 3").toInt(), 15);
    // The next number is kept both in the file and in the desk cache, and a save has to change
    // both or the program would go on with the old number.
    EXPECT_EQ(g().Kasy[3].Nr_KP, 15);
    EXPECT_EQ(kolumna("SELECT RNr1 FROM tWersja").toString(), u"KR"_s);
    EXPECT_EQ(g().DwaNaStr, 1);
    EXPECT_TRUE(g().PodpowiadajKonto);
    EXPECT_EQ(common::printState().TrybDruku, 1);
    EXPECT_EQ(common::printState().MarginesLewy, 3);
    EXPECT_EQ(common::printState().MarginesGorny, -1);
    EXPECT_EQ(g().CzcionkaListy, u"Mono"_s);
    // The printer is stored as its place in the list and not by name: 2 is the third entry, PDF.
    EXPECT_EQ(zapisane("Drukarka"), u"2"_s);
    EXPECT_EQ(zapisane("DrukujNa"), u"1"_s);

    // a restart: the program's values from the settings, the window's from them and the file
    kasa_shell_test::CzystyProgram();
    // The main window goes before the workspace is replaced, so it never outlives the one it
    // worked with. ws_ owns the workspace and the global is a bare pointer, which has to be set
    // again or it would point at the destroyed one.
    okno_.reset();
    ws_ = std::make_unique<platform::db::Workspace>();
    g().ObszarRoboczy = ws_.get();
    g().KatalogBaz = bazy_ + u'/';
    // The list is the same as before, so the stored 2 still means PDF. The system's printer is
    // Igłowa, so PDF can come only from the stored choice.
    platform::shell::SetPrintersForTests({u"Laser"_s, u"Igłowa"_s, u"PDF"_s}, u"Igłowa"_s);
    okno().Form_Load();
    ASSERT_TRUE(okno().OpenDb(QString(), firma_));
    zaloguj(u"Admin"_s, {true});
    frmUstawienia &again = ustawienia();
    EXPECT_EQ(again.lstdrukna->currentText(), u"Ekranie"_s);
    EXPECT_EQ(again.lstDrukarki->currentText(), u"PDF"_s);
    EXPECT_EQ(again.txtFont[2]->text(), u"Mono"_s);
    EXPECT_EQ(again.txtMargin[0]->text(), u"3"_s);
    EXPECT_EQ(again.txtNrR1->text(), u"KR"_s);
    EXPECT_TRUE(again.chkDwaKp->isChecked());
    EXPECT_TRUE(again.chkKonto->isChecked());
    // The number fields show the selected desk, so desk 3 has to be chosen before its 15 can be
    // read.
    again.lstkasy->setCurrentIndex(2);
    EXPECT_EQ(again.txtnr[0]->text(), u"15"_s);
}

// A slip another desk issues while the settings are open moves the desk's counter: OK never puts
// the counter back. With the number text alone changed the settings are stored; with the next KP
// number typed too, OK says what is stored and keeps the typing, and cancel shows the stored numbers.
TEST_F(DialogsTest, SettingsChangedMeanwhileAreNotSavedOver)
{
    // Both rounds work on one file, so the counter goes on. The first starts at 1 and the other
    // desk makes it 2. The second opens showing 2, the other desk makes it 3, the typed 40 is
    // refused and cancel shows 3.
    for (const bool numerKP : {false, true}) {
        SCOPED_TRACE(numerKP ? "the next KP number typed" : "a number text typed");
        frmUstawienia &w = ponownie<frmUstawienia>("mnuustaw", "frmUstawienia");
        QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
        w.lstkasy->setCurrentIndex(0);
        const QString kp = w.txtnr[0]->text();
        // The two rounds type different texts. After the refused second round the file still holds
        // KT from the first, so finding KR there would mean that a part of the refused save was
        // written.
        const QString tekst = numerKP ? u"KR"_s : u"KT"_s;
        w.txtNrR1->setText(tekst);
        if (numerKP)
            w.txtnr[0]->setText(u"40"_s);
        // Stands in for the other desk: the row changes in the file without the window being told.
        db().execute(u"UPDATE KASY SET NR_KP = NR_KP + 1 WHERE ID = 1"_s);
        if (numerKP)
            ScriptedUi::expectText(u"Ustawienia zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie "
                                   u"zostały zapisane.\r\nZapisane ustawienia: "_s,
                                   platform::ui::vbOK);
        EXPECT_EQ(w.cmdok_Click(), !numerKP);
        EXPECT_EQ(kolumna("SELECT NR_KP FROM KASY WHERE ID = 1").toInt(), kp.toInt() + 1);
        EXPECT_EQ(kolumna("SELECT RNr1 FROM tWersja").toString() == tekst, !numerKP);
        if (!numerKP)
            continue;
        EXPECT_EQ(w.txtNrR1->text(), tekst) << "the typing stays";
        w.cmdanuluj_Click();
        EXPECT_EQ(w.txtnr[0]->text(), QString::number(kp.toInt() + 1));
    }
}

// One desk alone changes the settings and the company's data three times in a row: after its own
// save, and after another desk changed a value while the window only showed it (Zmień shows the
// stored values and begins from them). Every save is stored with no refusal, and what the other
// desk stored stays.
TEST_F(DialogsTest, AWindowSavesAgainOverItsOwnSaveAndOverWhatZmienShowed)
{
    // The same steps run on two kinds of window through their common base. Each row's functions
    // cast back to the type that its own otworz opens, so the functions of one row must not be
    // mixed with those of another.
    const struct {
        const char *name;
        std::function<common::OknoDanych &()> otworz;
        std::function<void(common::OknoDanych &, int)> wpisz; // the typing of the n-th change
        std::function<bool(common::OknoDanych &)> ok;
        // The other desk changes a column that the third change does not type. In the settings it
        // sets NR_KP to 5 while the window types 7 for NR_KW in the same row of KASY, and the end
        // result must hold both, 5 and 7.
        const char *inna;      // what another desk stores before the third change
        const char *sql;       // what is stored at the end
        QVariantList zapisane; // its values
    } cases[] = {
        {"company data",
         [this]() -> common::OknoDanych & { return firma(); },
         [](common::OknoDanych &o, int n) {
             auto &w = static_cast<frmfirma &>(o);
             (n == 0 ? w.txtnazwa : n == 1 ? w.txtnrdomu : w.txtulica)
                 ->setText(n == 0 ? u"Kantor Żak"_s : n == 1 ? u"1234567890"_s : u"Polna"_s);
         },
         [](common::OknoDanych &o) {
             auto &w = static_cast<frmfirma &>(o);
             // Success is read from the window's state: a stored save goes back to browsing, which
             // disables OK, while a refusal leaves it enabled.
             w.cmdok_Click();
             return !w.cmdok->isEnabled();
         },
         "UPDATE FIRMA SET MIASTO = 'Opole'", "SELECT NAZWA, NR_DOMU, ULICA, MIASTO FROM FIRMA",
         QVariantList{u"Kantor Żak"_s, u"1234567890"_s, u"Polna"_s, u"Opole"_s}},
        {"settings",
         [this]() -> common::OknoDanych & { return ustawienia(); },
         [](common::OknoDanych &o, int n) {
             auto &w = static_cast<frmUstawienia &>(o);
             // The desk is chosen before typing because the number fields belong to the selected
             // desk, and the final query reads desk 1.
             w.lstkasy->setCurrentIndex(0);
             (n == 0 ? w.txtNrR1 : n == 1 ? w.txtNrR2 : w.txtnr[1])->setText(n == 0 ? u"A"_s : n == 1 ? u"B"_s : u"7"_s);
         },
         [](common::OknoDanych &o) { return static_cast<frmUstawienia &>(o).cmdok_Click(); },
         "UPDATE KASY SET NR_KP = 5 WHERE ID = 1", "SELECT RNr1, RNr2, NR_KP, NR_KW FROM tWersja, KASY WHERE ID = 1",
         QVariantList{u"A"_s, u"B"_s, 5, 7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        common::OknoDanych &w = c.otworz();
        for (int n = 0; n < 3; ++n) {
            // The other desk's change falls between the second save and the next click on Zmień,
            // so that click has to read the file again; starting from the values kept since the
            // last save would make OK see a conflict.
            if (n == 2)
                db().execute(QString::fromLatin1(c.inna));
            QTest::mouseClick(w.przyciski[0], Qt::LeftButton);
            c.wpisz(w, n);
            EXPECT_TRUE(c.ok(w)) << "change " << n + 1;
        }
        EXPECT_EQ(db().query(QString::fromLatin1(c.sql)).values(), c.zapisane);
    }
}

// A commit that fails (another program reads the file past the wait) stores nothing and says so;
// the window keeps the typing and its copy of the stored values, so OK again stores it all, with no
// word of another desk. Settings (a number text, the next KP number) and the company's data alike.
TEST_F(DialogsTest, AnOkAfterAFailedCommitStoresWhatWasTyped)
{
    const struct {
        const char *name;
        std::function<common::OknoDanych &()> otworz;
        std::function<void(common::OknoDanych &)> wpisz;
        std::function<bool(common::OknoDanych &)> ok;
        const char *nieZapisane; // the failure's message
        const char *sql;         // what is stored
        // The value that sql gives before and after the save. The number text is read through
        // COALESCE so that a NULL in RNr1 compares as an empty string.
        QVariant przed, po;
    } cases[] = {
        {"the next KP number",
         [this]() -> common::OknoDanych & { return ustawienia(); },
         [](common::OknoDanych &o) {
             auto &w = static_cast<frmUstawienia &>(o);
             w.lstkasy->setCurrentIndex(0);
             w.txtnr[0]->setText(u"40"_s);
         },
         [](common::OknoDanych &o) { return static_cast<frmUstawienia &>(o).cmdok_Click(); },
         "Nie udało się zapisać ustawień.", "SELECT NR_KP FROM KASY WHERE ID = 1", 1, 40},
        {"a number text",
         [this]() -> common::OknoDanych & { return ustawienia(); },
         [](common::OknoDanych &o) { static_cast<frmUstawienia &>(o).txtNrR1->setText(u"KR"_s); },
         [](common::OknoDanych &o) { return static_cast<frmUstawienia &>(o).cmdok_Click(); },
         "Nie udało się zapisać ustawień.", "SELECT COALESCE(RNr1, '') FROM tWersja", u""_s, u"KR"_s},
        {"the company's name",
         [this]() -> common::OknoDanych & { return firma(); },
         [](common::OknoDanych &o) { static_cast<frmfirma &>(o).txtnazwa->setText(u"Kantor Żak"_s); },
         [](common::OknoDanych &o) {
             auto &w = static_cast<frmfirma &>(o);
             w.cmdok_Click();
             return !w.cmdok->isEnabled();
         },
         "Nie udało się zapisać danych.", "SELECT NAZWA FROM FIRMA", u"Kantor Żuraw"_s, u"Kantor Żak"_s},
    };
    // Cuts the wait for a lock on this connection to 50 milliseconds, so each commit that is meant
    // to fail does so quickly.
    sqlite3_busy_timeout(db().handle(), 50);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new window, but it is opened through the case's own function, so the
        // closing half of ponownie is repeated here.
        okno().mnucloseall_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        common::OknoDanych &w = c.otworz();
        QTest::mouseClick(w.przyciski[0], Qt::LeftButton);
        c.wpisz(w);
        {
            // another program reads the file: its lock keeps the commit out
            auto czytelnik = platform::db::Database::open(firma_);
            // A query not yet read to its end keeps SQLite's shared lock, and a commit cannot
            // write the file while another connection holds one. The record set must therefore
            // live until OK has been tried; the end of the block releases it, and the second OK
            // can go through.
            platform::db::RecordSet rs = czytelnik->query(u"SELECT ID FROM KASY"_s);
            ScriptedUi::expectText(QString::fromUtf8(c.nieZapisane), platform::ui::vbOK);
            EXPECT_FALSE(c.ok(w)) << "a failure is not a save";
        }
        EXPECT_EQ(db().scalar(QString::fromLatin1(c.sql)), c.przed) << "nothing stored";
        EXPECT_TRUE(w.przyciski[1]->isEnabled()) << "still editing, the typing kept";
        EXPECT_TRUE(c.ok(w)) << "stored at the second OK";
        EXPECT_EQ(db().scalar(QString::fromLatin1(c.sql)), c.po);
    }
    // The first case stored 40. The two later cases, each with a failed commit of its own, must
    // not have put the cache back.
    EXPECT_EQ(g().Kasy[1].Nr_KP, 40) << "the desk cache as stored";
}

// The printers take places 0 to 2, so a stored 9 fits none of them. The choice then falls to the
// first, Laser, and not to the system's Igłowa, which is shown only when nothing is stored.
TEST_F(DialogsTest, SettingsAStoredPrinterBeyondTheListSelectsTheFirst)
{
    platform::settings::SaveSetting(u"Duve"_s, u"Load"_s, u"Drukarka"_s, u"9"_s);
    EXPECT_EQ(ustawienia().lstDrukarki->currentText(), u"Laser"_s);
}

// ---- company data -----------------------------------------------------------------------------------

TEST_F(DialogsTest, CompanyDataSavedRenamesTheCompanyAndTheCaption)
{
    frmfirma &w = firma();
    EXPECT_EQ(w.windowTitle(), u"Dane firmy"_s);
    EXPECT_EQ(w.txtnazwa->text(), u"Kantor Żuraw"_s);
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    // The apostrophe would end an SQL text literal early, so the name comes through whole only if
    // it is bound or escaped on its way to the file.
    w.txtnazwa->setText(u"Kantor O'Brien"_s);
    w.txtmiasto->setText(u"Łódź"_s);
    // Twelve digits are typed and the field keeps the first ten.
    QTest::keyClicks(w.txtnrdomu, u"123456789012"_s);
    EXPECT_EQ(w.txtnrdomu->text(), u"1234567890"_s) << "as long as the column takes";
    EXPECT_EQ(w.txtulica->maxLength(), 40);
    EXPECT_EQ(w.txtnrlokalu->maxLength(), 10);
    w.cmdok_Click();
    EXPECT_FALSE(w.cmdok->isEnabled());
    EXPECT_EQ(db().query(u"SELECT NAZWA, MIASTO, NR_DOMU FROM FIRMA"_s).values(),
              (QVariantList{u"Kantor O'Brien"_s, u"Łódź"_s, u"1234567890"_s}));
    EXPECT_EQ(okno().windowTitle(), u"Duve - [Kantor O'Brien]"_s);
    // The company list is told of the new name as well, with the file's path saying which company
    // is meant.
    EXPECT_TRUE(uslugi_->wywolania.contains(u"ZmienNazweFirmy %1|Kantor O'Brien"_s.arg(db().path())));
}

// Covers two refusals, one by the window and one by the company list. A name of spaces counts as
// empty, and the spaces stay as typed.
TEST_F(DialogsTest, CompanyDataAnEmptyNameOrARefusedRenameKeepsTheInput)
{
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtnazwa->setText(u"   "_s);
    ScriptedUi::expectText(u"To pole nie może być puste"_s, platform::ui::vbOK);
    w.cmdok_Click();
    EXPECT_TRUE(w.cmdok->isEnabled());
    EXPECT_EQ(w.txtnazwa->text(), u"   "_s);
    EXPECT_EQ(kolumna("SELECT NAZWA FROM FIRMA").toString(), u"Kantor Żuraw"_s);

    uslugi_->zmianaNazwy = false; // the list has said why
    w.txtnazwa->setText(u"Zajęta"_s);
    w.cmdok_Click();
    EXPECT_TRUE(w.cmdok->isEnabled()) << "still editing";
    EXPECT_EQ(w.txtnazwa->text(), u"Zajęta"_s);
}

// Another desk's change of the company's data, made while the window is open for a change, is
// not saved over: the user is told what is stored, nothing is written and the typing stays.
TEST_F(DialogsTest, CompanyDataChangedMeanwhileIsNotSavedOver)
{
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtmiasto->setText(u"Łódź"_s);
    // The other desk changes the name while this window has typed only the city. That is still a
    // conflict: the window's data are refused as a whole, not merged field by field.
    db().execute(u"UPDATE FIRMA SET NAZWA = 'Kantor Bocian'"_s);
    ScriptedUi::expectText(u"Dane zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie zostały "
                           u"zapisane.\r\nZapisane dane: Nazwa „Kantor Bocian”."_s,
                           platform::ui::vbOK);
    w.cmdok_Click();
    EXPECT_EQ(kolumna("SELECT NAZWA FROM FIRMA").toString(), u"Kantor Bocian"_s);
    EXPECT_NE(kolumna("SELECT MIASTO FROM FIRMA").toString(), u"Łódź"_s);
    EXPECT_TRUE(w.cmdok->isEnabled()) << "still editing";
    EXPECT_EQ(w.txtmiasto->text(), u"Łódź"_s);
}

// With no row in FIRMA an UPDATE would change nothing and raise no error, so the save has to
// insert the row. The count of 1 shows that it was added, and added once.
TEST_F(DialogsTest, CompanyDataAnEmptyTableGetsItsRow)
{
    db().execute(u"DELETE FROM FIRMA"_s);
    frmfirma &w = firma();
    EXPECT_EQ(w.txtnazwa->text(), QString());
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtnazwa->setText(u"Nowy Kantor"_s);
    w.cmdok_Click();
    EXPECT_EQ(kolumna("SELECT COUNT(*) FROM FIRMA").toInt(), 1);
    EXPECT_EQ(okno().windowTitle(), u"Duve - [Nowy Kantor]"_s);
}

// ---- import ------------------------------------------------------------------------------------------

class ImportWindow : public DialogsTest {
protected:
    // A source company with a slip, a customer and its own name.
    QString zrodlo(const QString &plik)
    {
        const QString path = QDir(dir_.path()).filePath(plik);
        kasa_test::NowaFirma(path, u"Stary Kantor"_s);
        // Adds one slip at desk 2, the desk that the later checks of KASY and KPKW look at.
        kasa_test::DodajDokumenty(path, 1, 2);
        // The connection is a temporary that ends with the statement, so no handle of the test's
        // own is open on the source when the import reads it.
        platform::db::Database::open(path)->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Jan Kos"_s}});
        return path;
    }
    frmImportFirm &import() { return otworz<frmImportFirm>("mnuImportWin", "frmImportFirm"); }
    // Sets each box and not just the listed ones: boxes 1 to 4 start ticked, so those left out
    // have to be cleared. An empty list clears them all.
    void tick(frmImportFirm &w, const QList<int> &ticked)
    {
        for (int i = 0; i < w.chkImport.size(); ++i)
            w.chkImport[i]->setChecked(ticked.contains(i));
    }
    // Queues the question first and the closing messages after it, in the order they will appear,
    // and only then clicks, since the whole import runs inside the click. It suits imports that
    // get as far as the question.
    void run(frmImportFirm &w, const QString &path, const QStringList &messages)
    {
        w.txtPlik->setText(path);
        ScriptedUi::expectText(u"Chcesz kontynuować?"_s, platform::ui::vbYes);
        for (const QString &m : messages)
            ScriptedUi::expectText(m, platform::ui::vbOK);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    }
};

TEST_F(ImportWindow, EachCategoryOrNoneAndTheCachesAreReloaded)
{
    // The apostrophe in the file name checks that the path survives wherever the import puts it
    // into SQL.
    const QString source = zrodlo(u"stary O'Neill.mdb"_s);
    // The cases build on each other in one company. Box 4 brings the customer. The last case ticks
    // just the company's data and the documents, so its one customer is the one left from the case
    // before.
    const struct {
        QList<int> ticked;
        const char *caption;
        int slips, customers;
    } cases[] = {{{}, "Duve - [Kantor Żuraw]", 0, 0},
                 {{4}, "Duve - [Kantor Żuraw]", 0, 1},
                 {{0, 1}, "Duve - [Stary Kantor]", 1, 1}};
    for (const auto &c : cases) {
        int reloaded = 0;
        // Replaces the reload hooks with a counter. The hooks must run once per import, even when
        // nothing was ticked.
        g().PoOtwarciuFirmy = {[&] { ++reloaded; }};
        frmImportFirm &w = import();
        tick(w, c.ticked);
        run(w, source, {u"Import zakończono pomyślnie"_s});
        EXPECT_EQ(kolumna("SELECT COUNT(*) FROM KPKW").toInt(), c.slips);
        EXPECT_EQ(kolumna("SELECT COUNT(*) FROM KONTRAHENCI").toInt(), c.customers);
        EXPECT_EQ(okno().windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(reloaded, 1);
        // The window closes itself after the import, but it can be found by name until its
        // deferred deletion is carried out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(okno().Okno(u"frmImportFirm"_s), nullptr) << "closed";
    }
}

// A slip this company holds already (the same slip under its number) is left out and named in
// the closing message, which calls it no error; the rest is copied.
TEST_F(ImportWindow, SlipsNumberedAlreadyAreNamedAndNoneIsCalledAnError)
{
    // The same helper call as for the source company, so both files hold the same slip at desk 2
    // under the same number.
    kasa_test::DodajDokumenty(firma_, 1, 2);
    frmImportFirm &w = import();
    tick(w, {0, 1});
    run(w, zrodlo(u"stary.mdb"_s),
        {u"Import zakończono.\r\nNie zaimportowano:\r\nDokumenty KP i KW, które już są w tej firmie: "_s
         + common::basForm::NumerWZdaniu(u"KP 1"_s) + u" (kasa 02)."_s});
    EXPECT_FALSE(ScriptedUi::log().last().text.contains(u"błędami"_s));
    EXPECT_EQ(kolumna("SELECT NAZWA FROM FIRMA").toString(), u"Stary Kantor"_s) << "the rest is copied";
    // The slip left out must not count towards the desk a second time: the balance stays 12.50,
    // where counting it twice would give 25.
    EXPECT_EQ(kolumna("SELECT STAN FROM KASY WHERE ID = 2").value<Currency>(), Currency::fromDouble(12.5));
}

// The other company's desk 2, BUG1, comes into this company's desk 2 "02", not used yet: the
// question names that change before anything is written, and the closing message says it was made.
TEST_F(ImportWindow, TheQuestionAndTheResultNameEachDeskTheImportChanges)
{
    const QString source = zrodlo(u"bug.mdb"_s);
    platform::db::Database::open(source)->execute(u"UPDATE KASY SET NAZWA = 'BUG1' WHERE ID = 2"_s);
    frmImportFirm &w = import();
    tick(w, {1});
    w.txtPlik->setText(source);
    // The whole question is queued here, as run() would match only its last sentence. The function
    // passed with it runs while the question is open and finds the desk still named 02.
    ScriptedUi::expectText(
        u"Nic z danych tej firmy nie zostanie usunięte.\r\nImport zmieni w tej firmie: kasa 2 „02” "
        "jako „BUG1”.\r\nChcesz kontynuować?"_s,
        platform::ui::vbYes,
        [&] { EXPECT_EQ(kolumna("SELECT NAZWA FROM KASY WHERE ID = 2").toString(), u"02"_s); });
    ScriptedUi::expectText(
        u"Import zakończono pomyślnie\r\nKasy tej firmy, które nie były używane, przejęły kasy z "
        "pliku: kasa 2 „02” jako „BUG1”."_s,
        platform::ui::vbOK);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    // Both queued messages were shown; one that never appeared would still be waiting.
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(kolumna("SELECT NAZWA FROM KASY WHERE ID = 2").toString(), u"BUG1"_s);
    EXPECT_EQ(kolumna("SELECT COUNT(*) FROM KPKW WHERE NR_KASY = 2").toInt(), 1);
}

// The company row can be copied but the customers cannot, as their table is gone from the source.
// The import has to be one transaction, so the name goes back too and the caption keeps it.
TEST_F(ImportWindow, AFailedImportUndoesAllTheCompanyRowToo)
{
    const QString source = zrodlo(u"stary.mdb"_s);
    platform::db::Database::open(source)->executeScript(u"DROP TABLE KONTRAHENCI;"_s);
    frmImportFirm &w = import();
    tick(w, {0, 4});
    // The first message is matched by the missing table's name alone, so the rest of the error
    // text is free to differ.
    run(w, source, {u"KONTRAHENCI"_s, u"Import zakończono z błędami"_s});
    EXPECT_EQ(kolumna("SELECT NAZWA FROM FIRMA").toString(), u"Kantor Żuraw"_s);
    EXPECT_EQ(okno().windowTitle(), u"Duve - [Kantor Żuraw]"_s);
}

// Both paths are turned down before the question whether to continue, so a single message is
// queued for each and run() is not used. The same window takes both tries.
TEST_F(ImportWindow, TheSameFileOrAMissingOneIsRefused)
{
    frmImportFirm &w = import();
    const struct {
        QString path;
        const char *message;
    } cases[] = {{firma_, "Nie można importować z tej samej firmy"},
                 {QDir(dir_.path()).filePath(u"brak.mdb"_s), "nie istnieje"}};
    for (const auto &c : cases) {
        w.txtPlik->setText(c.path);
        ScriptedUi::expectText(QString::fromUtf8(c.message), platform::ui::vbOK);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    }
    EXPECT_NE(okno().Okno(u"frmImportFirm"_s), nullptr) << "the window stays";
}

// The other company's data replace this company's only when the clerk ticks "Dane firmy": it
// starts unticked, ticks and unticks freely beside the documents, and the documents come alone.
TEST_F(ImportWindow, TheCompanysOwnDataStayUnlessAskedFor)
{
    const QString source = zrodlo(u"stary.mdb"_s);
    frmImportFirm &w = import();
    ASSERT_EQ(w.chkImport.size(), 5);
    EXPECT_FALSE(w.chkImport[0]->isChecked()) << "Dane firmy asked for only by the clerk";
    for (int i = 1; i < w.chkImport.size(); ++i)
        EXPECT_TRUE(w.chkImport[i]->isChecked());
    // Box 0 is listed twice, so it is clicked on and then off again. The click lands 4 pixels from
    // the left edge, on the tick mark, because the middle of a wide box may lie beyond its text,
    // where a click does nothing.
    for (int i : {0, 0})
        QTest::mouseClick(w.chkImport[i], Qt::LeftButton, {}, QPoint(4, w.chkImport[i]->height() / 2));
    EXPECT_FALSE(w.chkImport[0]->isChecked()) << "unticked again beside the documents, nothing said";
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    // tick() is not called, so the import runs with the boxes as the window sets them: all but the
    // first.
    run(w, source, {u"Import zakończono pomyślnie"_s});
    EXPECT_EQ(kolumna("SELECT COUNT(*) FROM KPKW").toInt(), 1);
    EXPECT_EQ(kolumna("SELECT NAZWA FROM FIRMA").toString(), u"Kantor Żuraw"_s);
    EXPECT_EQ(okno().windowTitle(), u"Duve - [Kantor Żuraw]"_s);
}

// Every category's box stands whole inside its frame, the frame and the note under it inside the
// window, whatever the count of the categories.
TEST_F(ImportWindow, EveryBoxStandsWholeInsideTheWindow)
{
    frmImportFirm &w = import();
    ASSERT_EQ(w.chkImport.size(), 5);
    QCoreApplication::processEvents();
    const QRect ramka(w.fraElementy->mapTo(&w, QPoint()), w.fraElementy->size());
    EXPECT_TRUE(w.rect().contains(ramka));
    for (QCheckBox *pole : w.chkImport) {
        // Measured from the frame's own corner, to compare with the frame's inner area, which
        // leaves out its title and border.
        const QRect r(pole->mapTo(w.fraElementy, QPoint()), pole->size());
        EXPECT_TRUE(w.fraElementy->contentsRect().contains(r)) << pole->text().toStdString();
        EXPECT_GE(pole->height(), pole->minimumSizeHint().height()) << pole->text().toStdString();
    }
    const QRect uwaga(w.Label2->mapTo(&w, QPoint()), w.Label2->size());
    EXPECT_TRUE(w.rect().contains(uwaga));
    EXPECT_FALSE(uwaga.intersects(ramka)) << "the note stands under the frame";
}

// This company printed KP 1/K1/2026 on 11,00 and a balance close removed it; another company's
// KP 1/K1/2026 of 999,99 comes in as the next number of the desk's series, KP 3 (the close's own
// slip is KP 2), and the clerk is told so: no number is on two papers.
TEST_F(ImportWindow, AnIncomingSlipBelowTheDesksSeriesTakesItsNextNumberAndIsNamed)
{
    // Issues a slip in the given company. The desk is renamed before LoadKasy because the desk's
    // name is part of the slip's number, as in KP 1/K1/2026, and the saving works from the cached
    // desks.
    const auto kp = [](platform::db::Database &baza, const char *kwota, QDate dzien) {
        baza.execute(u"UPDATE KASY SET NAZWA = 'K1' WHERE ID = 1"_s);
        basKasa::LoadKasy(baza);
        KpKw d;
        d.data = dzien;
        d.klient.nazwa = u"Klient"_s;
        d.pozycje = {{u"Wpłata"_s, Currency::fromDecimalText(QString::fromLatin1(kwota)), {}}};
        return ZapiszKpKw(baza, d);
    };
    ASSERT_EQ(kp(db(), "11", {2026, 1, 5}).numer, 1);
    // The close removes KP 1 and carries its 11,00 over in a slip of its own, KP 2. The next free
    // number is then 3, although no KP 1 is left in the table.
    WykonajBilans(db(), 1, {2026, 1, 5});
    const QString beta = QDir(dir_.path()).filePath(u"beta.mdb"_s);
    kasa_test::NowaFirma(beta, u"Beta"_s);
    {
        auto b = platform::db::Database::open(beta);
        ASSERT_EQ(kp(*b, "999.99", {2026, 1, 10}).numer, 1);
    }
    // The helper last loaded the desks of the other company into the shared cache, so this
    // company's must be loaded again before the import.
    basKasa::LoadKasy(db());
    frmImportFirm &w = import();
    // Only the start of the message is matched here; the full text is taken from the log and
    // compared below.
    run(w, beta, {u"Import zakończono pomyślnie\r\n"_s});
    // each number stays whole on its line, however narrow the box lays the sentence out
    const QString pokazany = ScriptedUi::log().last().text;
    // The numbers are shown with no-break spaces and word joiners, so these are turned into plain
    // text before comparing.
    EXPECT_EQ(QString(pokazany).replace(QChar(0x00A0), u' ').remove(QChar(0x2060)),
              u"Import zakończono pomyślnie\r\nDokumenty, których numery ta firma już wydała, zapisano pod nowymi "
              "numerami: KP 1/K1/2026 jako KP 3/K1/2026 (kasa K1)."_s);
    // The result of 0 means that no width of the box breaks the number across two lines.
    for (const QString &numer : {u"KP 1/K1/2026"_s, u"KP 3/K1/2026"_s})
        EXPECT_EQ(testing_support::widthSplitting(pokazany, common::basForm::NumerWZdaniu(numer)), 0)
            << numer.toStdString();
    QStringList slipy;
    for (auto rs = db().query(u"SELECT RODZAJ, NUMER, NUMER_R, WARTOSC FROM KPKW ORDER BY ID"_s); !rs.eof(); rs.next())
        slipy << u"%1 %2/%3 %4"_s.arg(rs.getString(0)).arg(rs.getInt(1)).arg(rs.getString(2),
                                                                            rs.getCurrency(3).toPlainString());
    // The imported slip has become KP 3 with its amount unchanged, and the close's KP 2 is
    // untouched. Amounts print with four decimals.
    EXPECT_EQ(slipy, (QStringList{u"KP 2/K1/2026 11.0000"_s, u"KP 3/K1/2026 999.9900"_s}));
    // The counter has moved past the imported slip as well; left at 3, it would issue KP 3 a
    // second time.
    EXPECT_EQ(basKasa::NastepnyNumer(db(), u"KP"_s, 1, 2026), 4);
}

} // namespace
