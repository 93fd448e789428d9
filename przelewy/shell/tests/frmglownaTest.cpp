/*
 * Drives the program's main window through its menu actions and a few direct calls, then checks
 * what a user would see against the state kept behind it. Most tests open a company file with the
 * fixture or OpenDb, trigger an action, and compare captions, menus, child windows, database rows
 * and shared state such as g() and printState(). The company list is replaced by lista_, which
 * records its calls and returns prepared paths. Message boxes are answered by ScriptedUi, so each
 * expected text has to be queued before the step that shows it. Database content written behind
 * the window's back has to be in place before the open that loads it.
 */
#include "common/print/PrintState.h"
#include "common/procedures/StatusStrip.h"
#include "common/procedures/basForm.h"
#include "components/companies/CompanyStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/ShellState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/core/Globals.h"
#include "przelewy/shell/MaleOkna.h"
#include "przelewy/shell/frmfirma.h"
#include "przelewy/shell/Program.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/shell/tests/support/ShellTestSupport.h"
#include "tests/support/PlikiFirm.h"
#include "common/shell/tests/support/Odcisk.h"

#include "common/company/frmImportFirm.h"
#include "przelewy/transfers/frmKontrahenci.h"
#include "przelewy/transfers/frmprzegladanie.h"
#include "przelewy/transfers/frmprzelew.h"
#include "tests/support/ModalScript.h"
#include "przelewy/transfers/Wydruki.h"
#include "platform/print/RecorderDevice.h"
#include "przelewy/transfers/frmslzapl_term.h"
#include "przelewy/transfers/frmzap_term.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::ui::ScriptedUi;
using przelewy_shell_test::ShellTest;

namespace {

// Names of the actions that need an open company. The first two are entries inside the System menu
// and the rest stand in the menu bar itself, so a check of the bar's captions alone would miss
// those two.
const QStringList Robocze = {u"mnufirmadane"_s, u"mnuImportWin"_s, u"mnudokumenty"_s, u"mnuraport"_s,
                             u"mnuslownik"_s,   u"mnuustawbar"_s,  u"mnuokna"_s};

// Adds nothing to ShellTest; it gives these tests their own suite name while okno(), db(), lista_,
// bazy_ and the opening helpers come from the base.
class frmglownaTest : public ShellTest { };

TEST_F(frmglownaTest, WithoutACompanySystemAndHelpOnlyAndBackAfterClose)
{
    // The state without a company is set directly here, so the first half does not depend on
    // Form_Load having run.
    okno().UkryjMenu(true);
    EXPECT_EQ(widoczneMenu(), (QStringList{u"System"_s, u"Pomoc"_s}));
    // The comparison is with the whole list of visible entries, so an entry wrongly left visible
    // fails just as a missing one does. The company data and import entries must be absent here.
    EXPECT_EQ(pozycje(u"mnusystem"_s),
              (QStringList{u"Nowa firma"_s, u"Otwórz firmę..."_s, u"Zamknij firmę"_s, u"Koniec"_s}));
    EXPECT_EQ(okno().panel(1)->text(), u"Nie została otworzona żadna firma"_s);
    EXPECT_FALSE(okno().FirmaOtwarta());

    otworzFirme();
    EXPECT_EQ(widoczneMenu(), (QStringList{u"System"_s, u"Dokumenty"_s, u"Raporty"_s, u"Słowniki"_s,
                                           u"Ustawienia"_s, u"Okna"_s, u"Pomoc"_s}));
    for (const QString &name : Robocze)
        EXPECT_TRUE(widoczne(name)) << name.toStdString();
    EXPECT_EQ(okno().windowTitle(), u"Dadudude - [Firma testowa]"_s);
    EXPECT_EQ(okno().panel(1)->text(), QString());
    EXPECT_EQ(g().DataRobocza, QDate::currentDate());

    // Closing goes through the menu action, so the link from the action to the closing code is
    // tested along with the closing itself.
    okno().akcja(u"mnuclosedb"_s)->trigger();
    EXPECT_EQ(okno().windowTitle(), u"Dadudude"_s);
    EXPECT_EQ(g().BazaDanych, nullptr);
    EXPECT_EQ(widoczneMenu(), (QStringList{u"System"_s, u"Pomoc"_s}));
}

TEST_F(frmglownaTest, TheLoadStepWithoutAStartupCompanyLeavesOnlyTheMenusThatNeedNone)
{
    okno().Form_Load();
    // The whole call list is compared, order included: the folder has to be set before the startup
    // company is asked for, and nothing else may be asked of the list during loading.
    EXPECT_EQ(lista_->wywolania, (QStringList{u"UstawKatalog "_s + g().KatalogAplikacji, u"FirmaStartowa"_s}));
    for (const QString &name : Robocze)
        EXPECT_FALSE(widoczne(name)) << name.toStdString();
    EXPECT_EQ(okno().panel(1)->text(), u"Nie została otworzona żadna firma"_s);
}

// OpenDb is called twice with no close between, so the second call also shows that opening
// replaces the company already open. The bare name "krótka.mdb" resolves to bazy_ + "/krótka.mdb",
// while a full path outside bazy_ is kept unchanged.
TEST_F(frmglownaTest, ABareNameOpensInTheDatabasesFolderAPathAsGiven)
{
    nowaFirma(u"krótka.mdb"_s, {u"Krótka"_s});
    EXPECT_TRUE(okno().OpenDb(QString(), u"krótka.mdb"_s));
    EXPECT_EQ(db().path(), bazy_ + u"/krótka.mdb"_s);
    const QString inna = dir_.filePath(u"gdzie indziej.mdb"_s);
    przelewy_test::NowaFirma(inna, {u"Gdzie indziej"_s});
    EXPECT_TRUE(okno().OpenDb(QString(), inna));
    EXPECT_EQ(db().path(), inna);
    EXPECT_EQ(okno().windowTitle(), u"Dadudude - [Gdzie indziej]"_s);
}

TEST_F(frmglownaTest, AFileThatDoesNotOpenLeavesNoCompanyAndSaysWhichAndWhy)
{
    // A company is open before the first bad path, so that round proves a failed open still closes
    // the previous one. The second round starts with no company and must end in the same state.
    otworzFirme();
    // The value 7 is a marker set after the successful open. If a failed open loaded or reset the
    // print settings, the marker would be gone at the final check.
    common::printState().MarginesLewy = 7;
    // a missing file is named as one; a folder as what it is
    const std::pair<QString, QString> przypadki[] = {
        {dir_.filePath(u"brak.mdb"_s), u"Nie znaleziono pliku bazy danych „%1”"_s},
        {dir_.path(), u"„%1” to folder, a nie plik bazy danych firmy."_s}};
    for (const auto &[path, tekst] : przypadki) {
        // The path is put into the expected text, so a message that names another file, or gives
        // the other case's cause, does not match.
        ScriptedUi::expectText(tekst.arg(path), platform::ui::vbOK);
        EXPECT_FALSE(okno().OpenDb(QString(), path)) << path.toStdString();
        EXPECT_FALSE(okno().FirmaOtwarta());
        EXPECT_EQ(okno().windowTitle(), u"Dadudude"_s);
        EXPECT_EQ(okno().panel(1)->text(), u"Nie została otworzona żadna firma"_s);
        EXPECT_EQ(g().BazaDanych, nullptr);
    }
    EXPECT_EQ(common::printState().MarginesLewy, 7) << "the print settings keep their values";
}

// A company file przelewy cannot work on is refused with a message naming the file and the
// cause, before anything of it is written; the good one opens.
class PlikFirmyTest : public ShellTest, public ::testing::WithParamInterface<tests::PrzypadekPliku> { };

TEST_P(PlikFirmyTest, ARefusedFileIsNamedWithItsCauseAndNotWrittenTo)
{
    const tests::PrzypadekPliku p = GetParam();
    const QString sciezka = QDir(bazy_).filePath(QString::fromLatin1(p.nazwa) + u".mdb"_s);
    // The shared helper gets a good file to work from, the target path and the case to run. The
    // callback raises SQLite's user_version to WersjaStruktury + 1, which marks a file as having a
    // newer structure than this program knows.
    tests::sprawdzOknoGlowne(okno(), nowaFirma(u"wzor.mdb"_s, {u"Wzór"_s}), sciezka, p, Aplikacja, WersjaStruktury,
                             [](platform::db::Database &db) {
                                 db.execute(u"PRAGMA user_version = %1"_s.arg(WersjaStruktury + 1));
                             });
}

// Makes one test for each entry of PrzypadkiPlikow, with nazwaPrzypadku supplying the readable
// part of the test name. A new entry in that table is therefore run here with no change to this
// file.
INSTANTIATE_TEST_SUITE_P(Pliki, PlikFirmyTest, ::testing::ValuesIn(tests::PrzypadkiPlikow),
                         tests::nazwaPrzypadku);

TEST_F(frmglownaTest, AFileWithoutABaseTableIsRefusedWithAMessageAndLeftAsItWas)
{
    const QString path = nowaFirma(u"bez_tabeli.mdb"_s, {u"Stara"_s});
    platform::db::Database::open(path)->dropTable(u"CYKLICZNE"_s);
    // The snapshot is taken after the table has been dropped, so the later comparison covers just
    // what OpenDb does to the file and not the preparation.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The queued text holds just the opening words of the message. The missing table's name is
    // looked for afterwards in the logged text, which leaves the wording between them free.
    ScriptedUi::expectText(u"Nie można otworzyć firmy:"_s, platform::ui::vbOK);
    EXPECT_FALSE(okno().OpenDb(QString(), path));
    EXPECT_FALSE(okno().FirmaOtwarta());
    EXPECT_EQ(g().BazaDanych, nullptr);
    EXPECT_EQ(okno().windowTitle(), u"Dadudude"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Otwórz firmę"_s);
    EXPECT_TRUE(ScriptedUi::log().at(0).text.contains(u"CYKLICZNE"_s));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A byte-for-byte comparison also catches changes that a look at the tables would not show,
    // such as a new version stamp in the file header.
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(frmglownaTest, TheUpgradeAndTheAccountsOfTheDatabasePartsRunAtOpen)
{
    QStringList calls;
    // Both hooks are replaced by recorders. The check inside the first one shows that
    // g().BazaDanych already points to the database being opened when the upgrade runs, so upgrade
    // code may use either the argument or the global.
    g().PoprawBaze = [&](platform::db::Database &db) {
        calls << u"PoprawBaze"_s;
        EXPECT_EQ(&db, g().BazaDanych);
    };
    g().LoadBanki = [&] { calls << u"LoadBanki"_s; };
    otworzFirme();
    // The order matters as well as the calls: the structure is upgraded first and the bank
    // accounts are loaded after it, each exactly once for one open.
    EXPECT_EQ(calls, (QStringList{u"PoprawBaze"_s, u"LoadBanki"_s}));
}

TEST_F(frmglownaTest, EachCompanyPrintsWhereItsOwnSectionSays)
{
    components::companies::CompanyStore list(components::companies::Program::Przelewy);
    const QString a = nowaFirma(u"a.mdb"_s, {u"A"_s}), b = nowaFirma(u"b.mdb"_s, {u"B"_s});
    ASSERT_TRUE(list.add(u"A"_s, a));
    ASSERT_TRUE(list.add(u"B"_s, b));
    // The settings section is built from the suffix the list gave the company, for instance "Spl"
    // followed by the suffix of a. The companies must therefore be added before their sections can
    // be written, and the sections written before the open that reads them.
    platform::settings::SaveSetting(u"WelkarM"_s, u"Spl"_s + list.byPath(a)->suffix, u"drukowac"_s, u"-1"_s);
    platform::settings::SaveSetting(u"WelkarM"_s, u"Spl"_s + list.byPath(b)->suffix, u"drukowac"_s, u"0"_s);
    ASSERT_TRUE(okno().OpenDb(QString(), a));
    // The stored text "-1" becomes mode 1 and "0" becomes mode 0, so the stored value is turned
    // into a switch and not copied as a number.
    EXPECT_EQ(common::printState().TrybDruku, 1);
    ASSERT_TRUE(okno().OpenDb(QString(), b));
    EXPECT_EQ(common::printState().TrybDruku, 0);
    // This file is created but not added to the list, so it has no suffix and no section of its
    // own to read from.
    ASSERT_TRUE(okno().OpenDb(QString(), nowaFirma(u"c.mdb"_s)));
    EXPECT_EQ(common::printState().TrybDruku, 0) << "a company outside the list prints on the printer";
    EXPECT_EQ(okno().windowTitle(), u"Dadudude - []"_s) << "a new company has no name yet";
}

TEST_F(frmglownaTest, ThePrintSwitchesOfTheCompanyAtOpen)
{
    const QString path = nowaFirma(u"e.mdb"_s, {u"E"_s});
    {
        auto db = platform::db::Database::open(path);
        // The values are chosen to differ from what is expected back: Eliksir stored as 2 has to
        // arrive as 1, and the boolean Szary as 1, so non-zero values are reduced to a plain
        // switch.
        db->execute(u"UPDATE Ustawienia SET Eliksir = 2, Szary = ?"_s, {true});
        // The margins are not switches and keep their value and sign: the -2 written to MargPrawy
        // is what MarginesGorny holds after the open.
        db->execute(u"UPDATE Ustawienia2 SET MargLewy = 3, MargPrawy = -2"_s);
    }
    // The direct handle above went out of scope with its block, so the window opens the file after
    // those updates are finished.
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    EXPECT_EQ(g().UstawieniaDruku.Eliksir, 1);
    EXPECT_EQ(g().UstawieniaDruku.Szary, 1);
    EXPECT_EQ(g().UstawieniaDruku.DrukDaty, 1);
    EXPECT_EQ(common::printState().MarginesGorny, -2);
}

TEST_F(frmglownaTest, ChoosingACompanyClosesTheOpenOneAndGivingUpKeepsIt)
{
    otworzFirme();
    const QString tytul = okno().windowTitle();
    // An empty path from the list stands for a user who gives up the choice. The open company must
    // then survive, which means it may be closed only once a path has come back.
    lista_->wybranaFirma.clear();
    okno().akcja(u"mnuopen(1)"_s)->trigger();
    EXPECT_TRUE(okno().FirmaOtwarta()) << "giving up the choice keeps the company that was open";
    EXPECT_EQ(okno().windowTitle(), tytul);
    EXPECT_EQ(lista_->wywolania.last(), u"WybierzFirme"_s);
    // Checked from the end of the list because earlier steps may have recorded calls too. The
    // folder is set immediately before the choice is offered.
    EXPECT_EQ(lista_->wywolania.at(lista_->wywolania.size() - 2), u"UstawKatalog "_s + g().KatalogAplikacji);

    lista_->wybranaFirma = nowaFirma(u"wybrana.mdb"_s, {u"Wybrana"_s});
    okno().akcja(u"mnuopen(1)"_s)->trigger();
    EXPECT_EQ(okno().windowTitle(), u"Dadudude - [Wybrana]"_s);
}

TEST_F(frmglownaTest, TheKindItemsOpenTheEditorLoadedByTheCompanyOpen)
{
    const QString baza = otworzFirme();
    // The editor already exists after the open although no menu item has been used. Keeping the
    // pointer lets the later checks prove that the same window is shown, hidden and kept across a
    // second open.
    frmprzelew *edytor = frmprzelew::Edytor();
    ASSERT_NE(edytor, nullptr) << "loaded, hidden, by the company open";
    EXPECT_FALSE(common::basForm::FormaWidoczna(edytor));
    // A value other than 0 is planted so that the check for 0 below proves the menu item resets
    // the mode, and does not merely find it untouched.
    g().TrybEdytora = 2;
    okno().akcja(u"mnuprzelewy(4)"_s)->trigger();
    EXPECT_EQ(frmprzelew::Edytor(), edytor);
    EXPECT_TRUE(common::basForm::FormaWidoczna(edytor));
    // The menu index counts from 0 and the kind from 1, so mnuprzelewy(4) selects kind 5. Moving
    // an item in that menu would shift the kind it opens.
    EXPECT_EQ(g().BiezacyRodzaj, 5);
    EXPECT_EQ(g().TrybEdytora, 0);
    EXPECT_EQ(edytor->lblrodzaj->text(), u"Przelew na konto ZUS"_s);
    EXPECT_EQ(edytor->windowTitle(), u"Dokument - [Wprowadzanie]"_s);
    // closing only hides it; a second company open keeps the one window
    okno().mnucloseall_Click();
    EXPECT_FALSE(common::basForm::FormaWidoczna(edytor));
    ASSERT_TRUE(okno().OpenDb(QString(), baza));
    EXPECT_EQ(frmprzelew::Edytor(), edytor);
}

// "Ustawienia" stands in the menu bar without a menu of its own: a click on it, or Enter while
// it is highlighted, opens its window at once.
TEST_F(frmglownaTest, TheSettingsItemOfTheMenuBarOpensItsWindowAtTheFirstActivation)
{
    otworzFirme();
    okno().show();
    QMenuBar *bar = okno().menuBar();
    QAction *ustawienia = okno().akcja(u"mnuustawbar"_s);
    // Pending events are processed first, so a window whose opening was queued by the click still
    // counts. A window that was never created and one that exists but is hidden both give false.
    const auto otwarte = [this] {
        QApplication::processEvents();
        QWidget *w = okno().Okno(u"frmUstawienia"_s);
        return w && common::basForm::FormaWidoczna(w);
    };
    // The click goes to the place where the bar has drawn the item, not to the action, so it tests
    // the bar's own mouse handling. That is why the main window has to be shown first.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(ustawienia).center());
    EXPECT_TRUE(otwarte()) << "by the mouse";
    okno().mnucloseall_Click();
    // The window has to be hidden again before the keyboard part, or the second check would pass
    // on the result of the mouse click.
    ASSERT_FALSE(otwarte());
    // Highlights the item without activating it, so the Return key that follows is what opens the
    // window.
    bar->setActiveAction(ustawienia);
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_TRUE(otwarte()) << "by the keyboard";
}

TEST_F(frmglownaTest, ANewCompanyIsMadeAndOpensWithItsWholeStructureAndTheNameTyped)
{
    otworzFirme();
    // Sets the path the replaced list returns for a new company. The test then expects the
    // database to be opened from exactly this path.
    lista_->nowaFirma = QDir(bazy_).filePath(u"nowa firma.mdb"_s);
    okno().akcja(u"mnufirmabiz(0)"_s)->trigger();
    EXPECT_TRUE(lista_->wywolania.contains(u"NowaFirma Firma standardowa"_s));
    ASSERT_TRUE(okno().FirmaOtwarta());
    EXPECT_EQ(db().path(), lista_->nowaFirma);
    EXPECT_EQ(okno().windowTitle(), u"Dadudude - [Nowa]"_s) << "the name the company list was given";
    okno().akcja(u"mnufirmadane"_s)->trigger();
    auto *dane = qobject_cast<frmfirma *>(okno().Okno(u"frmfirma"_s));
    ASSERT_NE(dane, nullptr);
    EXPECT_EQ(dane->txtnazwa->text(), u"Nowa"_s);
    // An exact count, so adding a table to the structure or removing one means changing this
    // number too.
    EXPECT_EQ(db().tableNames().size(), 8);
    // A new company must already hold its single settings row, not just an empty table.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Ustawienia"_s).toInt(), 1);
    EXPECT_TRUE(db().fieldExists(u"FIRMA"_s, u"STAN_KONTA40"_s));
    EXPECT_EQ(g().UstawieniaDruku.CzteryOdcinki, 1);
}

TEST_F(frmglownaTest, ImportDanychCopiesAnotherCompanyAndNamesItInTheCaption)
{
    const QString inna = nowaFirma(u"inna.mdb"_s, {u"Inna „Żółw”"_s});
    otworzFirme();
    okno().akcja(u"mnuImportWin"_s)->trigger();
    auto *w = qobject_cast<common::frmImportFirm *>(okno().Okno(u"frmImportFirm"_s));
    ASSERT_NE(w, nullptr);
    w->chkImport[0]->setChecked(true); // the company's own data are replaced only when asked
    w->txtPlik->setText(inna);
    // The two answers are queued in the order the import asks for them: the confirmation first,
    // then the report of success. Both must be in place before cmdOK_Click, which shows the boxes.
    ScriptedUi::expectText(u"Chcesz kontynuować?"_s, platform::ui::vbYes);
    ScriptedUi::expectText(u"Import zakończono pomyślnie"_s, platform::ui::vbOK);
    w->cmdOK_Click();
    EXPECT_EQ(okno().windowTitle(), u"Dadudude - [Inna „Żółw”]"_s);
    // Still one row after the import, so the other company's data replaced the row and were not
    // added beside it.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM FIRMA"_s).toInt(), 1);
}

TEST_F(frmglownaTest, TheDictionariesOpenFromTheirMenusAndTheCounterpartiesFollowTheCompany)
{
    const QString a = nowaFirma(u"a.mdb"_s, {u"A"_s}), b = nowaFirma(u"b.mdb"_s, {u"B"_s});
    // Each file gets one counterparty with a different name, so row 0 of the list is enough to
    // tell whose data are loaded. The rows are written before OpenDb, which has to load them.
    platform::db::Database::open(a)->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Alfa"_s}});
    platform::db::Database::open(b)->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Beta"_s}});
    ASSERT_TRUE(okno().OpenDb(QString(), a));
    okno().akcja(u"mnukontrahenci"_s)->trigger();
    auto *slownik = qobject_cast<frmKontrahenci *>(okno().Okno(u"frmKontrahenci"_s));
    ASSERT_NE(slownik, nullptr);
    EXPECT_TRUE(slownik->isVisible());
    EXPECT_EQ(slownik->lstkontrahent->model()->index(0, 0).data().toString(), u"Alfa"_s);
    okno().mnucloseall_Click();
    EXPECT_EQ(okno().Okno(u"frmKontrahenci"_s), slownik) << "closing all only hides it";

    ASSERT_TRUE(okno().OpenDb(QString(), b));
    // Fetched without using the menu: after the switch the dictionary must be hidden yet already
    // filled from the new company. Stale rows would show "Alfa" here.
    slownik = frmKontrahenci::Slownik();
    ASSERT_NE(slownik, nullptr);
    EXPECT_FALSE(slownik->isVisible());
    EXPECT_EQ(slownik->lstkontrahent->model()->index(0, 0).data().toString(), u"Beta"_s);

    okno().akcja(u"mnuzaplat"_s)->trigger();
    auto *zaplaty = qobject_cast<frmslzapl_term *>(okno().Okno(u"frmslzapl_term"_s));
    ASSERT_NE(zaplaty, nullptr);
    EXPECT_TRUE(zaplaty->isVisible());
    EXPECT_EQ(zaplaty->windowTitle(), u"Rodzaje zaplat terminowych"_s);
}

TEST_F(frmglownaTest, DuePaymentsAtOpenShowTheirWindowAndNoneOpenNoWindow)
{
    const QString path = nowaFirma(u"d.mdb"_s, {u"D"_s});
    {
        auto db = platform::db::Database::open(path);
        platform::db::FieldValues v{{u"NAZWA"_s, u"Czynsz"_s}, {u"DZIEN_PLATNOSCI"_s, 28}, {u"DZIEN_ALARMU"_s, 1}};
        // All twelve month flags, M1 to M12, are set, so the payment applies whatever month the
        // test runs in.
        for (int m = 1; m <= 12; ++m)
            v.append({u"M%1"_s.arg(m), true});
        db->insert(u"CYKLICZNE"_s, v);
    }
    otworzFirme();
    // The fixture's company comes first as the opposite case: with no due payments the window must
    // not even be created. This also proves that the window found below came from the second open.
    EXPECT_EQ(okno().Okno(u"frmzap_term"_s), nullptr);
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    auto *w = qobject_cast<frmzap_term *>(okno().Okno(u"frmzap_term"_s));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lstzaplaty->count(), 1);
    EXPECT_EQ(w->lstzaplaty->item(0)->text(), u"28 - Czynsz"_s);
}

TEST_F(frmglownaTest, TheDocumentsMenuOpensTheRegisterBatchDueAndImportWindows)
{
    otworzFirme();
    // Queued before the loop because the import item comes last and asks for a file as it opens.
    // The final check of pending() shows that the question was really asked.
    ScriptedUi::expectFile(QString()); // the import's file dialog, cancelled
    const struct {
        const char *item;
        const char *window;
    } items[] = {{"mnuprzeglad", "frmprzegladanie"},
                 {"mnuzbior", "frmZbiorowka"},
                 {"mnuzaplatyterm", "frmzap_term"},
                 {"mnuimport", "frmImport"}};
    for (const auto &i : items) {
        // The windows are looked up by object name, so each pair also fixes the name under which
        // the main window can find the form. A failure prints the menu item it belongs to.
        okno().akcja(QString::fromLatin1(i.item))->trigger();
        QTest::qWait(10);
        EXPECT_NE(okno().Okno(QString::fromLatin1(i.window)), nullptr) << i.item;
    }
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

TEST_F(frmglownaTest, CascadePlacesTheShownWindowsInTheirOrderAndPassesOverMinimisedOnes)
{
    otworzFirme();
    QMdiArea *area = okno().mdiArea();
    QList<QMdiSubWindow *> subs;
    for (int i = 0; i < 5; ++i) {
        auto *w = new QWidget;
        w->setObjectName(u"okno%1"_s.arg(i));
        subs << area->addSubWindow(w);
        subs.last()->resize(200, 150);
        // All five start from the same place, away from the cascade's positions, so a window the
        // cascade forgot to move is noticed.
        subs.last()->move(400, 300);
        subs.last()->show();
    }
    subs[3]->showMinimized();
    subs[1]->showMaximized();
    // Read after the other windows have been arranged, so the comparison at the end sees just what
    // the cascade does.
    const QPoint minimised = subs[3]->pos();
    okno().akcja(u"mnuokno(0)"_s)->trigger();
    // Each placed window goes 10 right and 20 down from the one before. The step is counted over
    // placed windows, not over indexes: window 4 is the fourth one placed and gets 3 × (10, 20) =
    // (30, 60). The empty entry belongs to the minimised window 3 and is not compared. The hidden
    // editor takes no step either, since window 0 gets (0, 0).
    const QPoint expected[] = {{0, 0}, {10, 20}, {20, 40}, {}, {30, 60}};
    for (int i : {0, 1, 2, 4}) {
        // Window 1 was maximised, so the cascade must restore it to normal before placing it.
        EXPECT_FALSE(subs[i]->isMaximized());
        EXPECT_EQ(subs[i]->pos(), expected[i]) << i;
    }
    EXPECT_TRUE(subs[3]->isMinimized());
    EXPECT_EQ(subs[3]->pos(), minimised);
}

TEST_F(frmglownaTest, TheStatusItemTurnsTheStripAndItsMarkEachItsOwnWay)
{
    otworzFirme();
    // The menu mark and the strip are separate states that start opposite to each other: mark on,
    // strip hidden. One trigger flips both, leaving the mark off and the strip shown, so neither
    // can be worked out from the other.
    QAction *status = okno().akcja(u"mnustatus"_s);
    EXPECT_TRUE(status->isChecked()) << "the stored switch is on by default";
    EXPECT_FALSE(okno().status->isVisible());
    status->trigger();
    EXPECT_FALSE(status->isChecked());
    EXPECT_TRUE(okno().status->isVisible());
    EXPECT_EQ(platform::settings::GetSetting(u"Dadudude"_s, u"Load"_s, u"Status"_s), u"False"_s);
    // Closing the company applies the stored "False" to StatusBar, while the separate strip,
    // status, is left alone. The two similarly named members must not be mixed up.
    okno().CloseDB();
    EXPECT_FALSE(okno().StatusBar->isVisible()) << "the stored switch hides the status bar";
    EXPECT_TRUE(okno().status->isVisible()) << "the strip keeps its state";
    QStringList stored;
    // Collecting the entire section shows that the switch was written under one key, with no
    // second entry in another spelling and no other setting stored on the way.
    for (const auto &[key, value] : platform::settings::GetAllSettings(u"Dadudude"_s, u"Load"_s))
        stored << key + u'=' + value;
    EXPECT_EQ(stored, (QStringList{u"Status=False"_s})) << "written as spelled, read as \"status\"";
}

// Every item of the menu bar as it stands, without and with a company: names, texts, check
// boxes and the hidden ones in their places (each row: name|text|flags without|flags with).
TEST_F(frmglownaTest, TheMenuBarItemByItem)
{
    // Two leading spaces mark an entry inside a menu and "-" a separator. Entries of a hidden menu
    // carry no flags of their own, because the hiding is set on the menu itself. Only the entries
    // hidden inside the visible System menu are flagged one by one. mnujednookno has the same
    // flags in both columns, so opening a company does not reveal it. The callback opens the
    // company between the two readings.
    sprawdzMenu(
        {
            u"mnusystem|&System||"_s,
            u"  mnufirmabiz(0)|&Nowa firma||"_s,
            u"  mnuopen(1)|&Otwórz firmę...||"_s,
            u"  mnufirmadane|&Dane firmy|hd|"_s,
            u"  mnuImportWin|&Import danych|hd|"_s,
            u"  mnuclosedb|&Zamknij firmę||"_s,
            u"  -"_s,
            u"  mnukoniec|&Koniec||"_s,
            u"mnudokumenty|&Dokumenty|hd|"_s,
            u"  mnuprzelewy(0)|&Dadudude Bankowe||"_s,
            u"  mnuprzelewy(1)|&Bankowy dowód wpłaty||"_s,
            u"  mnuprzelewy(2)|Przekaz pocztowy na &konto||"_s,
            u"  mnuprzelewy(3)|Przekaz &imienny||"_s,
            u"  mnuprzelewy(4)|Przelew na konto &ZUS||"_s,
            u"  mnuprzelewy(5)|Przelew za &podatki||"_s,
            u"  -"_s,
            u"  mnuzbior|Zbi&orówka do przelewów||"_s,
            u"  -"_s,
            u"  mnuzaplatyterm|Zapłaty &terminowe||"_s,
            u"  -"_s,
            u"  mnuimport|I&mport z pliku||"_s,
            u"  -"_s,
            u"  mnuprzeglad|P&rzeglądanie/Korekta||"_s,
            u"mnuraport|&Raporty|hd|"_s,
            u"  mnuraporty(0)|Lista Przelewów &bankowych||"_s,
            u"  mnuraporty(1)|Lista Bankowych &dowodów wpłat||"_s,
            u"  mnuraporty(2)|Lista Przekazów na &konto||"_s,
            u"  mnuraporty(3)|Lista Przekazów &imiennych||"_s,
            u"mnuslownik|Sło&wniki|hd|"_s,
            u"  mnukontrahenci|&Kontrahenci||"_s,
            u"  mnuzaplat|&Zapłaty terminowe||"_s,
            u"mnuustawbar|&Ustawienia|hd|"_s,
            u"mnuokna|&Okna|hd|"_s,
            u"  mnustatus|&Status|c|c"_s,
            u"  -"_s,
            u"  mnuokno(0)|&Kaskada||"_s,
            u"  mnuokno(1)|&Uporządkuj ikony||"_s,
            u"  -"_s,
            u"  mnucloseall|&Zamknij wszystkie||"_s,
            u"  mnuminall|Z&minimalizuj wszystkie||"_s,
            u"  mnujednookno|Tylko &jedno na raz|chd|chd"_s,
            u"mnupomoc|&Pomoc||"_s,
            u"  mnuspis|&Spis treści||"_s,
            u"  mnuinternet|I&nternet||"_s,
            u"  mnuhotline|&Gorąca linia||"_s,
            u"  -"_s,
            u"  mnuo|&Info||"_s
        },
        [this] { otworzFirme(); });
}

// The splash and the about box label by label.
TEST_F(frmglownaTest, TheSmallWindowsLabelByLabel)
{
    // Each row reads name|x,y,width,height|text, in character order of the names, which puts
    // "Frame1" before "cmd". The form is built on the stack and never shown, so these values come
    // from its construction alone.
    frmstart splash(opisMalychOkien());
    EXPECT_EQ(common_shell_test::odciskNapisow(splash), (QStringList{
        u"Frame1|16,12,297,137|Program chroniony prawem autorskim"_s,
        u"cmd|0,0,321,162|"_s,
        u"lblnazwa|28,92,165,40|Dadudude"_s,
        u"lblrok|272,132,35,13|2023"_s,
        u"lblsystem|106,56,201,29|Dla Windows 7 / 8 / 10 / 11"_s,
        u"lblwelkarion|192,132,81,13|WELKARION"_s,
        u"lblwersja|184,28,121,17|Wersja 1.23.1"_s
    }));
    // The same description of the program feeds both windows, but the version label is spelled
    // with a small letter here and a capital one in the splash.
    frmo about(opisMalychOkien());
    EXPECT_EQ(common_shell_test::odciskNapisow(about), (QStringList{
        u"cmdok|312,6,57,47|&OK"_s,
        u"lblinfo|12,8,300,13|Program do wystawiania przelewów i wpłat"_s,
        u"lblnazwa|16,44,299,37|Dadudude"_s,
        u"lblrok|94,132,35,13|2023"_s,
        u"lblsystem|150,120,217,29|Dla Windows 7 / 8 / 10 / 11"_s,
        u"lbluwaga|12,164,353,61|Ostrzeżenie: program jest chroniony prawem autorskim. Nieuprawnione kopiowanie lub rozpowszechnianie programu albo jego części jest zabronione."_s,
        u"lblwelkarion|12,132,81,13|WELKARION"_s,
        u"lblwersja|8,88,311,24|wersja 1.23.1"_s
    }));
}

TEST_F(frmglownaTest, ClosingAsksAndNoKeepsEverythingOpen)
{
    otworzFirme();
    okno().PokazForme(new frmo(opisMalychOkien()));
    ScriptedUi::expectText(u"Zakończyć pracę?"_s, platform::ui::vbNo);
    // close() returning false means the close event was refused. The company and the child window
    // must both be untouched, so the question has to come before any closing work.
    EXPECT_FALSE(okno().close());
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Koniec - Dadudude"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbYesNo | platform::ui::vbQuestion);
    EXPECT_TRUE(okno().FirmaOtwarta());
    EXPECT_NE(okno().Okno(u"frmo"_s), nullptr);

    ScriptedUi::expectText(u"Zakończyć pracę?"_s, platform::ui::vbYes);
    // The second attempt leaves through the menu item, which must ask the same question as closing
    // the window does.
    okno().akcja(u"mnukoniec"_s)->trigger();
    EXPECT_FALSE(okno().isVisible());
    EXPECT_EQ(g().BazaDanych, nullptr);
    // The window state is saved on the way out; just its presence is checked, as the value depends
    // on how the window stood.
    EXPECT_FALSE(platform::settings::GetSetting(u"Dadudude"_s, u"Load"_s, u"WinState"_s).isEmpty());
}

TEST_F(frmglownaTest, ABankTransferPickedWithF2TypedAndIssued)
{
    const QString baza = otworzFirme();
    // The starting balance is 10000 whole units, from which the amount issued below is subtracted.
    db().execute(u"UPDATE FIRMA SET BANK_NAZWA1 = ?, BANK_KONTO1 = ?, STAN_KONTA1 = ?"_s,
                 {u"Lipowy"_s, u"11 1111"_s, QVariant::fromValue(Currency::fromUnits(10000))});
    const qint64 apteka = db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Apteka „Pod Żółwiem”"_s},
                                                          {u"MIASTO"_s, u"Łódź"_s},
                                                          {u"BANK_NAZWA"_s, u"Bank Apteki"_s},
                                                          {u"BANK_KONTO"_s, u"33 4444"_s}});
    // The account, balance and counterparty were written straight to the tables, so the company is
    // opened again to let the opening code load them.
    ASSERT_TRUE(okno().OpenDb(QString(), baza));
    platform::print::RecorderDevice drukarka;
    common::SetProgramPrinter(&drukarka);
    QStringList wydruki;
    // Takes the place of the real transfer printout and notes the name, the parameter, the
    // orientation and whether amounts are printed. The cast gives null when the snapshot is
    // missing or of another type, and the text then falls to "z kwotami".
    common::registerPrintout(u"dprzelew"_s, [&](const common::PrintRequest &r, platform::print::PrintDevice &) {
        const auto *o = dynamic_cast<const OpcjeWydrukuPrzelewu *>(r.snapshot.get());
        wydruki << u"%1 %2 %3 %4"_s.arg(r.NazwaWydruku, r.ParametrWydruku)
                       .arg(common::printState().OrientacjaWydruku)
                       .arg(o && o->BezKwoty ? u"bez kwot"_s : u"z kwotami"_s);
    });

    QApplication::setActiveWindow(&okno()); // focus moves as the user sees it
    okno().akcja(u"mnuprzelewy(0)"_s)->trigger();
    frmprzelew *edytor = frmprzelew::Edytor();
    ASSERT_NE(edytor, nullptr);
    EXPECT_EQ(edytor->lblrodzaj->text(), u"Przelew bankowy"_s);
    edytor->txtnazwa->setFocus();
    QTest::keyClick(edytor->txtnazwa, Qt::Key_F2);
    frmKontrahenci *slownik = frmKontrahenci::Slownik();
    ASSERT_NE(slownik, nullptr);
    ASSERT_TRUE(common::basForm::FormaWidoczna(slownik));
    // The ids run parallel to the rows of the list, so the position of the inserted id is the row
    // to select. This keeps the test independent of how the list is sorted.
    const int wiersz = int(slownik->IdKontrahentow().indexOf(qint32(apteka)));
    ASSERT_GE(wiersz, 0);
    slownik->lstkontrahent->setCurrentIndex(slownik->lstkontrahent->model()->index(wiersz, 0));
    QTest::mouseClick(slownik->cmdwybierz, Qt::LeftButton);
    EXPECT_EQ(edytor->txtnazwa->text(), u"Apteka „Pod Żółwiem”"_s);
    EXPECT_EQ(edytor->txtkonto->text(), u"33 4444"_s);
    EXPECT_TRUE(edytor->txtzadokument->hasFocus()) << "the title is next";
    QTest::keyClicks(edytor->txtzadokument, u"FV 12/2025"_s);
    QTest::keyClick(edytor->txtzadokument, Qt::Key_Return);
    EXPECT_TRUE(edytor->txtwartosc->hasFocus()) << "Enter moves to the next field";
    QTest::keyClicks(edytor->txtwartosc, u"1234,5x"_s); // the key filter drops the letter
    edytor->txtdata->setFocus(); // leaving the amount formats it
    EXPECT_EQ(edytor->txtwartosc->text(), u"1 234,50"_s);

    // Answering yes here is what the recorded printout later shows as "z kwotami".
    ScriptedUi::expectText(u"Czy drukować kwotę?"_s, platform::ui::vbYes);
    testing_support::ModalScript kopie;
    // The handler has to be registered before the click, because the copies window is modal and
    // the click does not return until something closes it.
    kopie.on(u"frmPrintkopie"_s, [](QWidget *w) { testing_support::click(w, "cmdok"); });
    QTest::mouseClick(edytor->cmdwystaw, Qt::LeftButton);

    ASSERT_EQ(db().scalar(u"SELECT COUNT(*) FROM PRZELEWY"_s).toInt(), 1);
    const platform::db::RecordSet rs = db().query(u"SELECT * FROM PRZELEWY"_s);
    EXPECT_EQ(rs.getInt(u"KLIENT_ID"), apteka);
    EXPECT_EQ(rs.getString(u"ZA_DOKUMENT_NAZWA"), u"FV 12/2025"_s);
    EXPECT_EQ(rs.getString(u"KONTO_FIRMY"), u"11 1111"_s);
    EXPECT_EQ(rs.value(rs.findColumn(u"WARTOSC")).value<Currency>(), Currency::fromDecimalText(u"1234.5"_s));
    // The transfer used a counterparty picked from the dictionary, so issuing it must not add a
    // second copy of it.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KONTRAHENCI"_s).toInt(), 1);
    // 10000 less 1234.50 leaves 8765.50, so issuing a transfer also updates the balance of the
    // account it was drawn on.
    EXPECT_EQ(db().scalar(u"SELECT STAN_KONTA1 FROM FIRMA"_s).value<Currency>(), Currency::fromDecimalText(u"8765.5"_s));
    // The whole list is compared, so the transfer is printed exactly once. The parameter is the id
    // of the stored row, which means the record is saved before it is printed.
    EXPECT_EQ(wydruki, QStringList{u"dprzelew %1 2 z kwotami"_s.arg(rs.getInt(u"ID"))});
    EXPECT_EQ(edytor->txtnazwa->text(), QString()) << "ready for the next";
    // The recorder is a local object, so the program must let go of it before the test returns and
    // destroys it.
    common::SetProgramPrinter(nullptr);
}

TEST_F(frmglownaTest, CloseAllLeavesTheBackgroundPictureAndTheHiddenDictionary)
{
    otworzFirme();
    // Run for the background picture, which has to be present for the check that closing all
    // windows leaves it alone.
    okno().Form_Load();
    okno().PokazForme(new frmo(opisMalychOkien()));
    okno().PokazForme(new frmhotline);
    okno().akcja(u"mnukontrahenci"_s)->trigger();
    okno().mnucloseall_Click();
    // Qt deletes windows marked for later deletion when the event loop runs, and no loop runs
    // here. Without this call the closed windows could still be found in the list below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList left, shown;
    // Two lists are needed because hidden windows stay in the area: left holds what still exists
    // and shown holds the part of it that is visible.
    for (QMdiSubWindow *sub : okno().mdiArea()->subWindowList()) {
        left << sub->widget()->objectName();
        if (sub->isVisible())
            shown << sub->widget()->objectName();
    }
    left.sort();
    EXPECT_EQ(left, (QStringList{u"frmKontrahenci"_s, u"frmglowna_img"_s, u"frmprzelew"_s}))
        << "the dictionary and the editor only hide";
    EXPECT_EQ(shown, QStringList{u"frmglowna_img"_s});
}

// A correction stored in the editor shows at once in the register open behind it, its row kept
// on the transfer, though the editor stays the active window.
TEST_F(frmglownaTest, ACorrectionShowsAtOnceInTheRegisterBehindTheEditor)
{
    otworzFirme();
    db().insert(u"PRZELEWY"_s, {{u"RODZAJ"_s, 2},
                                {u"DATA_DOKUMENTU"_s, QDate::currentDate()},
                                {u"KLIENT_NAZWA"_s, u"Odbiorca"_s},
                                {u"WARTOSC"_s, QVariant::fromValue(Currency::fromUnits(34))}});
    okno().akcja(u"mnuprzeglad"_s)->trigger();
    auto *b = qobject_cast<frmprzegladanie *>(okno().Okno(u"frmprzegladanie"_s));
    ASSERT_NE(b, nullptr);
    // Tabs count from 0 and kinds from 1, so the transfer of kind 2 is found on tab 1.
    b->zakladki->setCurrentIndex(1);
    ASSERT_EQ(b->Wynik()->rowCount(), 1);
    b->lstwynik->setCurrentIndex(b->Wynik()->index(0));
    // The row must be current before this call, since the correction works on the selected
    // transfer and loads it into the editor.
    b->cmdzmien_Click();
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    // The amount goes from 34 to 40, so the register's text can show 40,00 only if it has been
    // read again after the correction.
    e->txtwartosc->setText(u"40"_s);
    e->txtbank->setText(u"Bank Odbiorcy"_s);
    e->txtkonto->setText(u"27 1140 2004 0000 3002 0135 5387"_s);
    e->txtzadokument->setText(u"FV 1"_s);
    ScriptedUi::expectText(u"Czy drukować kwotę?"_s, platform::ui::vbNo);
    testing_support::ModalScript kopie;
    // The copies window is cancelled, yet the register is still expected to show the new amount:
    // the correction is stored whether or not it is printed.
    kopie.on(u"frmPrintkopie"_s, [](QWidget *k) { testing_support::click(k, "cmdanuluj"); });
    e->cmdwystaw->click();
    ASSERT_EQ(okno().mdiArea()->activeSubWindow()->widget(), e) << "the editor stays in front";
    EXPECT_TRUE(b->Wynik()->Tekst(0).endsWith(u"- 40,00 zł"_s)) << b->Wynik()->Tekst(0).toStdString();
    // Refreshing the list must put the selection back, or the user would lose the place in the
    // register.
    EXPECT_EQ(b->lstwynik->currentIndex().row(), 0);
}

TEST_F(frmglownaTest, TheSmallWindowsTheirSizesAndCaptions)
{
    okno().showNormal();
    // A fixed size gives the centring below a known area to work in.
    okno().resize(1000, 740);
    QWidget *about = okno().PokazForme(new frmo(opisMalychOkien()));
    QWidget *frame = about->parentWidget();
    // The division gives the expected size in pixels: 5865 / 15 = 391 by 3990 / 15 = 266. It is
    // the frame around the form that is measured, not the form itself.
    EXPECT_EQ(frame->size(), QSize(5865 / 15, 3990 / 15));
    const QSize client = okno().mdiArea()->viewport()->size();
    // The window is centred in the visible part of the area, with integer division on both axes as
    // in the expected value.
    EXPECT_EQ(frame->pos(), QPoint((client.width() - frame->width()) / 2, (client.height() - frame->height()) / 2));
    EXPECT_EQ(about->windowTitle(), u"Dadudude "_s);
    EXPECT_EQ(static_cast<frmo *>(about)->lblwersja->text(), u"wersja 1.23.1"_s);
    // The returned pointer is the first window, not the new object, so callers must go on with
    // what PokazForme returns and not with what they passed in.
    EXPECT_EQ(okno().PokazForme(new frmo(opisMalychOkien())), about) << "a second choice brings the open one forward";
    QWidget *hotline = okno().PokazForme(new frmhotline);
    EXPECT_EQ(hotline->parentWidget()->size(), QSize(8205 / 15, 3720 / 15));
    EXPECT_EQ(hotline->windowTitle(), u"Gorąca linia - Orvat Welkarion Sp. z o.o."_s);
    frmstart splash(opisMalychOkien());
    EXPECT_EQ(splash.lblwersja->text(), u"Wersja 1.23.1"_s);
    EXPECT_EQ(splash.size(), QSize(4815 / 15, 2430 / 15));
}

TEST_F(frmglownaTest, TheLoadStepOpensTheStartupCompanyAndAppendsTheYear)
{
    // The startup path must be set before Form_Load, which asks the list for it.
    lista_->firmaStartowa = nowaFirma(u"start.mdb"_s, {u"Startowa"_s});
    okno().Form_Load();
    EXPECT_EQ(okno().windowTitle(), u"Dadudude - [Startowa]"_s);
    // The year is taken from the clock, so the expected text is built at run time and does not go
    // stale.
    EXPECT_EQ(okno().status->lblmarka->text(), u"Orvat Welkarion 1997"_s + QString::number(QDate::currentDate().year()));
    EXPECT_NE(okno().Okno(u"frmglowna_img"_s), nullptr);
    EXPECT_EQ(lista_->wywolania.first(), u"UstawKatalog "_s + g().KatalogAplikacji);
}

TEST_F(frmglownaTest, HelpAndTheMakersPage)
{
    QStringList opened;
    // Catches the address before anything is opened outside the program; returning true reports
    // success to the caller.
    platform::shell::SetOpenAddressForTests([&](const QString &a) {
        opened << a;
        return true;
    });
    okno().akcja(u"mnuspis"_s)->trigger();
    ASSERT_EQ(opened.size(), 1);
    // Just the end of the address is compared, because the folder in front of it depends on where
    // the program runs.
    EXPECT_TRUE(opened[0].endsWith(u"/Dadudude/przelewy.htm#Spis"_s)) << opened[0].toStdString();
}

TEST(Czcionki, TheFirstRunWritesTheDefaultsLaterRunsMakeTheFacesCentralEuropean)
{
    // This test does not use the fixture, so it clears the settings and shared state itself. The
    // first call below has to find nothing stored for the defaults to be written.
    przelewy_shell_test::CzystyProgram();
    using platform::settings::GetSetting;
    const auto stored = [](const char *key) { return GetSetting(u"Dadudude"_s, u"Load"_s, QString::fromLatin1(key)); };
    Program::WczytajCzcionki();
    EXPECT_EQ(stored("NazwaFontuScreen"), u"Arial CE"_s);
    EXPECT_EQ(stored("NazwaFontuPrinter"), u"Arial CE"_s);
    EXPECT_EQ(stored("NazwaFontuLista"), u"Courier New CE"_s);
    EXPECT_EQ(stored("DrukZlGr"), u"0"_s);
    EXPECT_EQ(stored("DrukDaty"), u"1"_s);
    EXPECT_EQ(common::printState().CzcionkaDruku, u"Arial CE"_s);
    EXPECT_EQ(g().CzcionkaListy, u"Courier New CE"_s);

    platform::settings::SaveSetting(u"Dadudude"_s, u"Load"_s, u"NazwaFontuScreen"_s, u"Times New Roman"_s);
    // Lower case on purpose: "Times New Roman" and "Courier New" gain the " CE" ending, while
    // "arial" is left alone because the names are matched with their case.
    platform::settings::SaveSetting(u"Dadudude"_s, u"Load"_s, u"NazwaFontuPrinter"_s, u"arial"_s);
    platform::settings::SaveSetting(u"Dadudude"_s, u"Load"_s, u"NazwaFontuLista"_s, u"Courier New"_s);
    platform::settings::SaveSetting(u"Dadudude"_s, u"Load"_s, u"DrukDaty"_s, u"0"_s);
    // Memory is set to the opposite of the stored "0", so the check for 0 proves the value was
    // read from the settings.
    g().UstawieniaDruku.DrukDaty = 1;
    Program::WczytajCzcionki();
    EXPECT_EQ(stored("NazwaFontuScreen"), u"Times New Roman CE"_s);
    EXPECT_EQ(stored("NazwaFontuPrinter"), u"arial"_s) << "another case stays";
    EXPECT_EQ(stored("NazwaFontuLista"), u"Courier New CE"_s);
    // The preview font follows the screen setting. The first run could not show this, since the
    // screen and printer faces were both "Arial CE" then.
    EXPECT_EQ(common::printState().CzcionkaPodgladu, u"Times New Roman CE"_s);
    EXPECT_EQ(g().UstawieniaDruku.DrukDaty, 0);
    // Clears the stored fonts and switches again so that tests run later do not start with them.
    przelewy_shell_test::CzystyProgram();
}

} // namespace
