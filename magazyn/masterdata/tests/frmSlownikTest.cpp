/*
 * Drives the dictionary window and the goods history window as a user would, by clicks and keys,
 * then compares what the widgets show with what the database holds. The fixture points the globals
 * at a test database for each test and afterwards destroys the windows left open. Message boxes
 * are answered from a script, so an expected text has to be queued before the click or key that
 * raises it. The dictionary tests run through adding, changing and deleting entries, with refusals
 * and keyboard focus; the history tests check the grid and the copy of it handed to printing.
 */
#include "MasterDataTestSupport.h"

#include "magazyn/core/Globals.h"
#include "magazyn/masterdata/HistoriaTowaru.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/frmSlownik.h"
#include "magazyn/masterdata/frmtow_hist.h"
#include "common/print/PrintState.h"
#include "common/print/frmDrukPreview.h"
#include "common/print/ReportSnapshots.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ModalScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn_masterdata_test;
using platform::ui::ScriptedUi;

namespace {

class DictionaryWindows : public MasterDataTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because db is used two lines below. The pointer is stored
        // after the globals are reset, so the reset cannot wipe it.
        MasterDataTest::SetUp();
        resetGlobals();
        g().BazaDanych = db.get();
    }
    // Windows are only marked for deletion inside the loop, since deleting one at once would also
    // destroy its children, which may still be in the list being walked. No event loop runs here,
    // so the deferred deletions are carried out by hand, before the globals are reset, and the
    // window destructors still find them set.
    void TearDown() override
    {
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<frmSlownik *>(w) || qobject_cast<frmtow_hist *>(w))
                w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetGlobals();
    }
    // Finds the first row whose column 1 holds exactly this name. A cell without an item is
    // skipped, and -1 means the name is not in the list, which the tests also use as proof of a
    // deletion.
    int rowOf(QTableWidget *t, const QString &name)
    {
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 1) && t->item(r, 1)->text() == name)
                return r;
        return -1;
    }
};

// The buttons in cmdco go by index: 0 adds, 1 changes, 2 deletes. GBP passes through adding and
// deleting, while PLN may be opened but keeps its name read-only and refuses deletion.
TEST_F(DictionaryWindows, ExchangeRatesNewRateAndTheProtectedPln)
{
    frmSlownik *w = PokazSlownik(nullptr, RodzajSlownika::KursyWalut);
    EXPECT_EQ(w->objectName(), u"frmKursyWalut"_s);
    EXPECT_EQ(w->windowTitle(), u"Kursy walut"_s);
    QTest::mouseClick(w->cmdco[0], Qt::LeftButton);
    EXPECT_EQ(w->pola[2]->text(), u"0,00"_s);
    w->pola[0]->setText(u"GBP"_s);
    // The amount is typed in the local form, a space between thousands and a decimal comma, and
    // must reach the database as 1234.56.
    w->pola[2]->setText(u"1 234,56"_s);
    QTest::mouseClick(w->cmdok, Qt::LeftButton);
    EXPECT_EQ(db->scalar(u"SELECT KURS1 FROM Kursy_walut WHERE NAZWA='GBP'"_s).value<Currency>(), cur("1234.56"));

    w->zaznacz(rowOf(w->lista, u"PLN"_s));
    QTest::mouseClick(w->cmdco[1], Qt::LeftButton);
    EXPECT_TRUE(w->pola[0]->isReadOnly());
    // The panel is cancelled before the deletion is tried, and the row is chosen anew so that the
    // delete button has an entry to act on.
    QTest::mouseClick(w->cmdanuluj, Qt::LeftButton);
    w->zaznacz(rowOf(w->lista, u"PLN"_s));
    ScriptedUi::expectText(u"Nie możesz usunąć tej waluty"_s, platform::ui::vbOK);
    QTest::mouseClick(w->cmdco[2], Qt::LeftButton);
    w->zaznacz(rowOf(w->lista, u"GBP"_s));
    ScriptedUi::expectText(u"Czy na pewno chcesz skasować ten element"_s, platform::ui::vbYes);
    QTest::mouseClick(w->cmdco[2], Qt::LeftButton);
    EXPECT_EQ(rowOf(w->lista, u"GBP"_s), -1);
}

// The rates panel by the keys: Alt+Z changes the chosen rate, Enter in a field stores it as OK
// does, Escape gives up a rate being typed and, with none, closes the panel. Every field shows
// its text whole: the date and a rate of four decimals.
// In the program's work area the panel of a change opens below the list, the window growing to
// hold it: the list keeps its rows, each field and button its whole height; the window takes its
// size back when the panel closes.
TEST_F(DictionaryWindows, TheRatesPanelOpensWholeInTheWorkArea)
{
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    frmSlownik *w = PokazSlownik(&area, RodzajSlownika::KursyWalut);
    // A window placed in the work area is wrapped in a subwindow, and that frame is what grows and
    // shrinks. Its size is therefore the one measured here and compared again at the end.
    QWidget *ramka = w->parentWidget();
    ASSERT_TRUE(qobject_cast<QMdiSubWindow *>(ramka));
    QApplication::setActiveWindow(&area);
    QApplication::processEvents();
    const QSize przed = ramka->size();
    const int lista = w->lista->height();
    w->zaznacz(rowOf(w->lista, u"EUR"_s));
    w->lista->setFocus();
    QTest::keyClick(w->lista, Qt::Key_Z, Qt::AltModifier);
    // The panel need not be open when the key press returns, so the test polls for up to a second,
    // then lets pending layout events run before measuring anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->sszmiany->isVisible(); }, 1000));
    QApplication::processEvents();
    EXPECT_EQ(w->lista->height(), lista) << "the list keeps its rows";
    QList<QWidget *> czesci;
    for (QLineEdit *e : std::as_const(w->pola))
        czesci << e;
    czesci << w->cmdok << w->cmdanuluj;
    for (QWidget *c : std::as_const(czesci)) {
        EXPECT_GE(c->height(), c->sizeHint().height()) << c->objectName().toStdString() << " cut";
        // The fields may sit inside nested containers, so each position is mapped to the window's
        // own coordinates before checking that the whole rectangle lies inside it.
        EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w, QPoint()), c->size()))) << c->objectName().toStdString();
    }
    EXPECT_TRUE(area.viewport()->rect().contains(ramka->geometry())) << "inside the work area";

    QTest::keyClick(w->pola[0], Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w->sszmiany->isVisible());
    EXPECT_EQ(ramka->size(), przed);
}

TEST_F(DictionaryWindows, TheRatesPanelTakesEnterAndEscape)
{
    frmSlownik *w = PokazSlownik(nullptr, RodzajSlownika::KursyWalut);
    // The cast picks the plain QWidget show, whatever frmSlownik itself may declare under that
    // name. The window must then be active, because Alt shortcuts and the focus widget depend on
    // it.
    static_cast<QWidget *>(w)->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const int eur = rowOf(w->lista, u"EUR"_s);
    ASSERT_GE(eur, 0);
    w->zaznacz(eur);
    w->lista->setFocus();
    QTest::keyClick(w->lista, Qt::Key_Z, Qt::AltModifier); // "Zmień", pressed as a letter presses it
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->sszmiany->isVisible(); }, 1000));
    for (QLineEdit *e : std::as_const(w->pola)) {
        // An empty field is filled with a full date so there is text to fit. The first field is
        // then measured against a three-letter code, the others against the ten characters of a
        // date.
        e->setText(e->text().isEmpty() ? u"17-12-2026"_s : e->text());
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e == w->pola[0] ? u"EUR"_s : u"17-12-2026"_s),
                  e->contentsRect().width())
            << e->objectName().toStdString() << " cut";
    }
    w->pola[1]->setFocus();
    // With the old text selected, the typed characters replace it instead of being added to it.
    // The date is read as day, month, year: 16-12-2026 is stored as 16 December 2026.
    w->pola[1]->selectAll();
    QTest::keyClicks(w->pola[1], u"16-12-2026"_s);
    w->pola[2]->setFocus();
    w->pola[2]->selectAll();
    QTest::keyClicks(w->pola[2], u"425"_s);
    QTest::keyClick(w->pola[2], Qt::Key_Return);
    EXPECT_FALSE(w->sszmiany->isVisible()) << "stored as OK stores it";
    EXPECT_EQ(db->scalar(u"SELECT KURS1 FROM Kursy_walut WHERE NAZWA='EUR'"_s).value<Currency>(), cur("425"));
    EXPECT_EQ(db->scalar(u"SELECT DATA FROM Kursy_walut WHERE NAZWA='EUR'"_s).toDate(), QDate(2026, 12, 16));

    w->zaznacz(rowOf(w->lista, u"EUR"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->sszmiany->isVisible(); }, 1000));
    // One typed letter makes this an unfinished change. The first Escape drops it and closes only
    // the panel, leaving EUR in the list; the second, with nothing being typed, closes the window.
    QTest::keyClicks(w->pola[0], u"X"_s);
    QTest::keyClick(w->pola[0], Qt::Key_Escape);
    EXPECT_FALSE(w->sszmiany->isVisible()) << "the typing given up";
    EXPECT_EQ(rowOf(w->lista, u"EUR"_s) >= 0, true);
    // The window may be deleted or merely hidden when it closes. The guarded pointer turns null on
    // deletion, so both outcomes can be checked without touching a dead object.
    QPointer<frmSlownik> okno(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(okno.isNull() || !okno->isVisible()) << "Escape with nothing typed closes the panel";
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// A new rate refused at OK (pressed by its letter) leaves the keys in the field at fault, its
// typing kept and selected: the name (empty, or one the list has) or a date that does not read.
// Nothing is stored.
TEST_F(DictionaryWindows, ARefusedRateLeavesTheKeysInTheFieldAtFault)
{
    frmSlownik *w = PokazSlownik(nullptr, RodzajSlownika::KursyWalut);
    static_cast<QWidget *>(w)->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const int przed = db->scalar(u"SELECT COUNT(*) FROM Kursy_walut"_s).toInt();
    // Each case fills the four fields and names the one that must get the focus. In the last, GBP
    // is not in the list yet, so the name passes and "jutro", not being a date, sends the focus to
    // field 1.
    const struct {
        const char *nazwa, *data, *kurs1, *kurs2;
        int pole; // the field at fault
    } cases[] = {{"", "", "1", "1", 0},
                 {"EUR", "", "1", "1", 0},
                 {"GBP", "jutro", "1", "1", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pole);
        // The script is cleared for each case, so that a log of one entry means one message in
        // this round and not a running total.
        ScriptedUi::clear();
        w->lista->setFocus();
        QTest::keyClick(w->lista, Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->sszmiany->isVisible(); }, 1000));
        const char *teksty[] = {c.nazwa, c.data, c.kurs1, c.kurs2};
        for (int i = 0; i < 4; ++i) {
            w->pola[i]->setFocus();
            w->pola[i]->selectAll();
            // The field is emptied explicitly because typing an empty text sends no keys and would
            // leave the earlier content in place.
            QTest::keyClick(w->pola[i], Qt::Key_Delete);
            QTest::keyClicks(w->pola[i], QString::fromUtf8(teksty[i]));
        }
        // Focus starts in the name field, so in the date case it has to be moved by the refusal
        // itself.
        w->pola[0]->setFocus();
        ScriptedUi::expectText(QString(), platform::ui::vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QTest::qWait(200); // the letter's button lets go after its short press
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(ScriptedUi::log().size(), 1);
        EXPECT_TRUE(w->sszmiany->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w->pola[c.pole]) << testing_support::focusName().toStdString();
        EXPECT_EQ(w->pola[c.pole]->selectedText(), QString::fromUtf8(teksty[c.pole]));
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Kursy_walut"_s).toInt(), przed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

TEST_F(DictionaryWindows, GroupsRefuseADuplicateAndKeepTheDefault)
{
    // With the table emptied no row can be chosen, which is what makes the change button below
    // answer that nothing was indicated.
    db->execute(u"DELETE FROM grupy_kontrahentow"_s);
    frmSlownik *w = PokazSlownik(nullptr, RodzajSlownika::GrupyKontrahentow);
    EXPECT_EQ(w->cmdco[0]->text(), u"&Nowa"_s);
    ScriptedUi::expectText(u"Nie wskazałeś czego dotyczyć ma ta operacja"_s, platform::ui::vbOK);
    QTest::mouseClick(w->cmdco[1], Qt::LeftButton);
    for (const QString &n : {u"Hurt"_s, u"Detal"_s}) {
        QTest::mouseClick(w->cmdco[0], Qt::LeftButton);
        w->pola[0]->setText(n);
        QTest::mouseClick(w->cmdok, Qt::LeftButton);
    }
    w->lstdef->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt sends only for a user's
    // choice, so the signal is raised by hand to make the window take the new default.
    emit w->lstdef->activated(1);
    QTest::mouseClick(w->cmdco[0], Qt::LeftButton);
    w->pola[0]->setText(u"Hurt"_s);
    ScriptedUi::expectText(u"Taki element już istnieje"_s, platform::ui::vbOK);
    QTest::mouseClick(w->cmdok, Qt::LeftButton);
    // Asks whether the panel would show if its window did, so the check does not depend on the
    // window being on screen. The panel stays open after the refusal, and the next name is typed
    // into it directly.
    EXPECT_TRUE(w->sszmiany->isVisibleTo(w));
    // Audyt comes before both other names in the alphabet, so a sorted list would shift their
    // positions. The default is compared by its text, which must still be Hurt whatever its index
    // has become.
    w->pola[0]->setText(u"Audyt"_s);
    QTest::mouseClick(w->cmdok, Qt::LeftButton);
    EXPECT_EQ(w->lstdef->currentText(), u"Hurt"_s);
}

TEST_F(DictionaryWindows, HistoryWindowShowsTheOpeningStockRow)
{
    // The item is created with a stock of 8 and no other movements, so the history holds just the
    // opening row, with the quantity shown as 8,00.
    const qint32 id = towar(u"Cement"_s, u"CEM"_s, "8");
    auto *h = new frmtow_hist;
    h->show();
    h->PokazTowar(id);
    EXPECT_EQ(h->windowTitle(), u"Ruch towaru - Cement"_s);
    ASSERT_EQ(h->lista->rowCount(), 1);
    EXPECT_EQ(h->lista->item(0, 2)->text(), u"Stan początkowy"_s);
    EXPECT_EQ(h->lista->item(0, 6)->text(), u"8,00"_s);
}

TEST_F(DictionaryWindows, HistoryDrukujPrintsACopyOfItsGridAsTheHistoryLayout)
{
    common::resetPrintState();
    common::PrintRequest printed;
    // The handler stands in for the real printout and copies the request into a local variable. It
    // holds that variable by reference, so nothing may print through it after the test returns.
    common::registerPrintout(u"raport"_s, [&](const common::PrintRequest &r, platform::print::PrintDevice &) { printed = r; });
    auto *h = new frmtow_hist;
    // Closing must not delete the window, because the test deletes it itself at the end and a
    // second deletion would follow.
    h->setAttribute(Qt::WA_DeleteOnClose, false);
    h->PokazTowar(towar(u"Cement"_s, u"CEM"_s, "8"));
    {
        // The script has to be in place before the click, as the copies dialog is modal and the
        // click does not return until it is confirmed. The block ends the script's life right
        // after.
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { testing_support::click(dialog, "cmdok"); });
        QTest::mouseClick(h->cmddrukuj, Qt::LeftButton);
    }
    EXPECT_EQ(printed.ParametrWydruku, u"2"_s);
    const auto *copy = printed.data<common::HistoriaSnapshot>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Caption, u"Ruch towaru - Cement"_s);
    ASSERT_EQ(copy->ColWidth.size(), 7);
    EXPECT_EQ(copy->ColWidth.at(0), 900.0);
    // Two rows are expected, the column titles and the single opening movement. Cells are
    // addressed by row and then column, so index 2 is the same description column as in the
    // window's grid.
    ASSERT_EQ(copy->cells.size(), 2);
    EXPECT_EQ(copy->cells.at(0).at(2), u"Dokument we"_s) << "the titles first";
    EXPECT_EQ(copy->cells.at(1).at(2), u"Stan początkowy"_s);
    // The preview is deleted here by hand, since the fixture's clean-up looks only for the
    // dictionary and history windows.
    delete common::frmDrukPreview::instance();
    delete h;
    common::resetPrintState();
}

} // namespace
