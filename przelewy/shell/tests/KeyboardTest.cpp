// przelewy by keyboard alone: every menu and item has its Alt letter, F10 puts the keyboard on
// the menu bar, the active window's own letters come before the menu bar's, no window has two
// controls on one letter, the counterparty list opens on a counterparty, and the report criteria
// run on Enter.
#include "common/reports/frmraport.h"
#include "przelewy/shell/tests/support/ShellTestSupport.h"
#include "przelewy/transfers/frmKontrahenci.h"
#include "przelewy/transfers/frmprzegladanie.h"
#include "przelewy/transfers/frmprzelew.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/AltLetters.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrint.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace przelewy;

namespace {

class KeyboardTest : public przelewy_shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        otworzFirme();
        okno().show();
        QApplication::setActiveWindow(&okno());
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { testing_support::pressKey(k, m); }
    // Transfers of 34,00 to `nazwy` stored, then the browser opened.
    frmprzegladanie *przegladanie(const QStringList &nazwy)
    {
        for (const QString &nazwa : nazwy)
            db().insert(u"PRZELEWY"_s, {{u"RODZAJ"_s, 2},
                                        {u"DATA_DOKUMENTU"_s, QDate::currentDate()},
                                        {u"KLIENT_NAZWA"_s, nazwa},
                                        {u"WARTOSC"_s, QVariant::fromValue(Currency::fromUnits(34))}});
        okno().akcja(u"mnuprzeglad"_s)->trigger();
        return qobject_cast<frmprzegladanie *>(aktywne());
    }
    QWidget *aktywne()
    {
        QMdiSubWindow *sub = okno().mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
};

TEST_F(KeyboardTest, EveryMenuAndItemHasAnAltLetterOfItsOwn)
{
    EXPECT_EQ(testing_support::menuLetterFaults(okno()), QStringList());
}

TEST_F(KeyboardTest, F10AndAltLettersReachTheMenusAndTheActiveWindowsOwnLettersComeFirst)
{
    for (const QString &nazwa : {u"Alfa"_s, u"Beta"_s})
        db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, nazwa}, {u"MIASTO"_s, u"Kraków"_s}});
    frmKontrahenci::PrzeladujSlownik();
    key(Qt::Key_F10);
    EXPECT_EQ(okno().menuBar()->activeAction(), okno().akcja(u"mnusystem"_s));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    key(Qt::Key_Escape);
    key(Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), okno().menu(u"mnudokumenty"_s));
    key(Qt::Key_B); // "&Bankowy dowód wpłaty"
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(aktywne(), e);
    EXPECT_EQ(g().BiezacyRodzaj, 2);

    // the editor's Alt+S is its Szukaj, before the menu bar's System: the counterparty list,
    // open on its first counterparty, whose Alt+W takes it at once
    key(Qt::Key_S, Qt::AltModifier);
    auto *k = qobject_cast<frmKontrahenci *>(okno().Okno(u"frmKontrahenci"_s));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(aktywne(), k);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(k->lstkontrahent->selectionModel()->isRowSelected(0)) << "the first counterparty chosen";
    key(Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(e->txtnazwa->text(), u"Alfa"_s);
}

// The counterparty list asked for from a transfer opens with the keys in its list, on the
// counterparty the transfer names (of two of one name the one of its account), else on the first
// one; never on the button pressed last time (Alt+W leaves the focus on "Wybierz") nor on the
// payee taken last.
TEST_F(KeyboardTest, TheCounterpartyListOpensInItsListOnThePayeeTheTransferNames)
{
    const auto kontrahent = [this](const QString &nazwa, const QString &konto) {
        return qint32(db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, nazwa}, {u"BANK_KONTO"_s, konto}}));
    };
    const qint32 alfa = kontrahent(u"Alfa"_s, u"11"_s);
    const qint32 beta1 = kontrahent(u"Beta"_s, u"21"_s);
    const qint32 beta2 = kontrahent(u"Beta"_s, u"22"_s);
    const qint32 gamma = kontrahent(u"Gamma"_s, u"31"_s);
    const qint32 zeta = kontrahent(u"Zeta"_s, u"41"_s);
    frmKontrahenci::PrzeladujSlownik();
    okno().akcja(u"mnuprzelewy(1)"_s)->trigger();
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    const struct {
        const char *nazwa, *konto; // typed in the transfer; null: left as the last pick filled it
        qint32 otwarty;            // the row the list opens on (0: the first "Beta" of the list)
    } cases[] = {
        {"", "", alfa},            // names nobody: the first row
        {"Gamma", "", gamma},      // typed by hand
        {nullptr, nullptr, zeta},  // the payee taken (Down from Gamma): the last row, Down stays on it
        {"Beta", "22", beta2},     // two of one name: the one of its account
        {"Beta", "99", 0},         // no such account: the first of the name
        {"Nikt", "", alfa},        // a name not in the list: the first row
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa ? c.nazwa : "(picked)");
        if (c.nazwa) {
            for (const auto &[pole, tekst] : {std::pair{e->txtnazwa, c.nazwa}, std::pair{e->txtkonto, c.konto}}) {
                pole->setFocus();
                pole->selectAll();
                key(Qt::Key_Delete);
                QTest::keyClicks(pole, QString::fromUtf8(tekst));
            }
        }
        key(Qt::Key_S, Qt::AltModifier);
        QApplication::processEvents();
        auto *k = frmKontrahenci::Slownik();
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(aktywne(), k);
        EXPECT_EQ(testing_support::focusName(), u"lstkontrahent"_s);
        const QList<qint32> &ids = k->IdKontrahentow();
        const qint32 otwarty = c.otwarty ? c.otwarty : ids.value(std::min(ids.indexOf(beta1), ids.indexOf(beta2)));
        EXPECT_EQ(k->WybranyId(), otwarty);
        key(Qt::Key_Down);
        EXPECT_EQ(testing_support::focusName(), u"lstkontrahent"_s);
        const qint32 poDown = ids.value(std::min(ids.indexOf(otwarty) + 1, ids.size() - 1));
        EXPECT_EQ(k->WybranyId(), poDown);
        key(Qt::Key_W, Qt::AltModifier); // taken by its letter: the focus left on "Wybierz"
        QApplication::processEvents();
        ASSERT_EQ(aktywne(), e);
        EXPECT_EQ(e->txtkonto->text(), db().scalar(u"SELECT BANK_KONTO FROM KONTRAHENCI WHERE ID = ?"_s, {poDown}).toString());
    }
}

TEST_F(KeyboardTest, NoWindowHasTwoControlsOnOneLetter)
{
    QStringList faults;
    for (const char *item : {"mnuprzelewy(0)", "mnuzbior", "mnuzaplatyterm", "mnuimport", "mnuprzeglad", "mnuraporty(0)",
                             "mnukontrahenci", "mnuzaplat", "mnuustawbar", "mnufirmadane", "mnuImportWin"}) {
        okno().akcja(QString::fromLatin1(item))->trigger();
        QWidget *w = aktywne();
        ASSERT_NE(w, nullptr) << item;
        faults << testing_support::windowLetterFaults(w);
    }
    for (const int tryb : {1, 2}) { // the editor correcting and showing a transfer
        g().TrybEdytora = qint16(tryb);
        frmprzelew::Edytor()->Init();
        faults << testing_support::windowLetterFaults(frmprzelew::Edytor());
    }
    EXPECT_EQ(faults, QStringList());
}

TEST_F(KeyboardTest, EnterRunsTheReportCriteria)
{
    okno().akcja(u"mnuraporty(0)"_s)->trigger();
    ASSERT_NE(aktywne(), nullptr);
    ASSERT_EQ(aktywne()->objectName(), u"frmraport_kryteria"_s);
    key(Qt::Key_Return);
    auto *raport = platform::ui::theWindow<common::frmraport>();
    ASSERT_NE(raport, nullptr);
    EXPECT_TRUE(raport->isVisible());
}

// The browser's result by its letter: the keys go into the list on its first row, Down moves the
// row and Zmień opens the transfer Down went to; "Drukuj grupę" has a letter of its own.
TEST_F(KeyboardTest, TheBrowsersResultTakesTheKeysAtItsLetter)
{
    auto *b = przegladanie({u"Alfa"_s, u"Beta"_s});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(testing_support::ownLetterFaults(b, okno().menuBar(), {u"Drukuj grupę"_s}), QStringList());
    key(Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(b->zakladki->currentIndex(), 1);
    ASSERT_EQ(b->Wynik()->rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), b->lstwynik) << testing_support::focusName().toStdString();
    key(Qt::Key_Down);
    EXPECT_EQ(b->lstwynik->currentIndex().row(), 1);
    const QString drugi = b->Wynik()->Tekst(1);
    b->cmdzmien->click();
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(drugi.contains(e->txtnazwa->text())) << drugi.toStdString() << " / " << e->txtnazwa->text().toStdString();
}

// A transfer corrected from the browser's result: once the editor is closed the keys are back in
// the result, on the corrected transfer's row, as after any other transfer stored.
TEST_F(KeyboardTest, AfterACorrectionTheBrowsersKeysAreInTheResultOnTheCorrectedTransfer)
{
    for (const QString &nazwa : {u"Alfa"_s, u"Beta"_s, u"Gamma"_s})
        db().insert(u"PRZELEWY"_s, {{u"RODZAJ"_s, 2},
                                    {u"DATA_DOKUMENTU"_s, QDate::currentDate()},
                                    {u"KLIENT_NAZWA"_s, nazwa},
                                    {u"KLIENT_BANK"_s, u"Bank"_s},
                                    {u"KLIENT_KONTO"_s, u"27 1140 2004 0000 3002 0135 5387"_s},
                                    {u"ZA_DOKUMENT_NAZWA"_s, u"FV 1"_s},
                                    {u"WARTOSC"_s, QVariant::fromValue(Currency::fromUnits(34))}});
    okno().akcja(u"mnuprzeglad"_s)->trigger();
    auto *b = qobject_cast<frmprzegladanie *>(aktywne());
    ASSERT_NE(b, nullptr);
    key(Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(b->Wynik()->rowCount(), 3);
    key(Qt::Key_Down);
    const QString beta = b->Wynik()->Tekst(1);
    key(Qt::Key_Z, Qt::AltModifier);
    QApplication::processEvents();
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(aktywne(), e);
    e->txtwartosc->setFocus();
    e->txtwartosc->selectAll();
    QTest::keyClicks(e->txtwartosc, u"40"_s);
    platform::ui::ScriptedUi::expectText(u"Czy drukować kwotę?"_s, platform::ui::vbNo);
    testing_support::ModalScript kopie;
    kopie.on(u"frmPrintkopie"_s, [](QWidget *k) { testing_support::click(k, "cmdanuluj"); });
    key(Qt::Key_O, Qt::AltModifier); // "P&opraw"
    QApplication::processEvents();
    QApplication::setActiveWindow(&okno()); // the offscreen screen gives it back after the dialogs
    ASSERT_EQ(aktywne(), e) << "the editor stays for the next transfer";
    key(Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(aktywne(), b);
    EXPECT_EQ(testing_support::focusName(), u"lstwynik"_s);
    ASSERT_EQ(b->lstwynik->currentIndex().row(), 1);
    EXPECT_TRUE(b->Wynik()->Tekst(1).contains(u"Beta"_s));
    EXPECT_TRUE(b->Wynik()->Tekst(1).endsWith(u"- 40,00 zł"_s)) << b->Wynik()->Tekst(1).toStdString() << " was " << beta.toStdString();
    key(Qt::Key_Down);
    EXPECT_EQ(b->lstwynik->currentIndex().row(), 2);
}

// A transfer opened from the browser's result by Zmień and closed unchanged by Escape: the keys are
// back in the result, where they were, not on the button that opened it.
TEST_F(KeyboardTest, AnEditorClosedUnchangedGivesTheKeysBackToTheBrowsersResult)
{
    auto *b = przegladanie({u"Alfa"_s, u"Beta"_s});
    ASSERT_NE(b, nullptr);
    key(Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(b->Wynik()->rowCount(), 2);
    key(Qt::Key_Down);
    key(Qt::Key_Z, Qt::AltModifier);
    QApplication::processEvents();
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(aktywne(), e);
    key(Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(aktywne(), b);
    EXPECT_EQ(testing_support::focusName(), u"lstwynik"_s);
    EXPECT_EQ(b->lstwynik->currentIndex().row(), 1);
}

} // namespace
