// The counterparties dictionary, its search and its picks.
#include "przelewy/transfers/Kontrahenci.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/transfers/frmKontrahenci.h"
#include "przelewy/transfers/frmSzukaj.h"
#include "przelewy/transfers/tests/TransfersTestSupport.h"
#include "tests/support/KeyWalk.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::ui::ScriptedUi;
using przelewy_transfers_test::FirmaTest;

namespace {

// Four counterparties chosen for their edge cases: Polish letters in both cases, an apostrophe,
// quotes, a percent sign, a missing NIP and a missing town. The dictionary window is created on
// demand by slownik() and belongs to one test only.
class KontrahenciTest : public FirmaTest {
protected:
    void SetUp() override
    {
        FirmaTest::SetUp();
        // ids keeps the order of insertion: 0 Żabka, 1 Apteka, 2 zakład, 3 Bar. The window sorts
        // by name without regard to case, which gives Apteka, Bar, zakład, Żabka, so a row number
        // never equals the index here by design of the names.
        ids << kontrahent(u"Żabka O'Neill"_s, u"Łódź"_s, u"111-222-33-44"_s)
            << kontrahent(u"Apteka"_s, u"Kraków"_s) // no NIP
            << kontrahent(u"zakład \"Żuraw\" 50%"_s, u"ŁÓDŹ"_s, u"999"_s)
            << kontrahent(u"Bar"_s, QString(), u"1"_s);
        // Gives Bar a second name line, so that the name search has something to find that is not
        // in NAZWA.
        db->execute(u"UPDATE KONTRAHENCI SET NAZWA1 = 'przy ul. Łódzkiej' WHERE NAZWA = 'Bar'"_s);
    }
    // The names come back in the order of the given ids, so comparing them also checks the order
    // of a search result.
    QStringList nazwy(const QList<qint32> &id)
    {
        QStringList out;
        for (qint32 i : id)
            out << db->scalar(u"SELECT NAZWA FROM KONTRAHENCI WHERE ID = ?"_s, {i}).toString();
        return out;
    }
    // The window is made active because hasFocus() answers true only inside the active window.
    frmKontrahenci &slownik()
    {
        frmKontrahenci *w = frmKontrahenci::PokazSlownik();
        QApplication::setActiveWindow(w);
        return *w;
    }
    // Chooses the row by its shown name. With several rows of one name the last one stays chosen,
    // and a name not listed leaves the choice as it was.
    void wybierz(frmKontrahenci &w, const QString &nazwa)
    {
        for (int i = 0; i < w.IdKontrahentow().size(); ++i)
            if (w.lstkontrahent->model()->index(i, 0).data().toString() == nazwa)
                w.lstkontrahent->setCurrentIndex(w.lstkontrahent->model()->index(i, 0));
    }
    // The window goes first, while the company it reads from is still there. Deleting a null
    // pointer is harmless when a test has no window left.
    void TearDown() override
    {
        delete frmKontrahenci::Slownik();
        FirmaTest::TearDown();
    }

    QList<qint64> ids;
};

TEST_F(KontrahenciTest, TheSearchFindsTheFragmentAnywhereInAnyCaseInNameOrder)
{
    // A name search looks into NAZWA and its continuation NAZWA1 but not into the town: "ŁÓDZ"
    // finds Bar by "Łódzkiej". The signs % and _ stand for themselves, so "_" finds nothing
    // instead of everything. A field number outside the known ones, such as 7, gives an empty
    // result.
    const struct {
        int kryterium;
        const char *fragment;
        QStringList wynik;
    } przypadki[] = {
        {Kontrahenci::Nazwa, "ŁÓDZ", {u"Bar"_s}}, // in the continuation
        {Kontrahenci::Nazwa, "żab", {u"Żabka O'Neill"_s}},
        {Kontrahenci::Nazwa, "o'n", {u"Żabka O'Neill"_s}},        // an apostrophe is a letter
        {Kontrahenci::Nazwa, "50%", {u"zakład \"Żuraw\" 50%"_s}}, // so is a pattern sign
        {Kontrahenci::Nazwa, "_", {}},
        {Kontrahenci::Miasto, "łódź", {u"zakład \"Żuraw\" 50%"_s, u"Żabka O'Neill"_s}},    // z before ż
        {Kontrahenci::Nip, "", {u"Bar"_s, u"zakład \"Żuraw\" 50%"_s, u"Żabka O'Neill"_s}}, // Null never matches
        {Kontrahenci::Ulica, "x", {}},
        {7, "a", {}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.fragment);
        EXPECT_EQ(nazwy(Kontrahenci::Szukaj(*db, p.kryterium, QString::fromUtf8(p.fragment))), p.wynik);
    }
}

TEST_F(KontrahenciTest, TheListInNameOrderEachRowItsOwnId)
{
    frmKontrahenci &w = slownik();
    EXPECT_EQ(w.windowTitle(), u"Kontrahenci"_s);
    EXPECT_EQ(w.cmdnowy->text(), u"&Nowy"_s);
    ASSERT_EQ(w.IdKontrahentow().size(), 4);
    EXPECT_EQ(w.lstkontrahent->model()->index(0, 0).data().toString(), u"Apteka"_s);
    wybierz(w, u"Żabka O'Neill"_s);
    // Żabka was inserted first but stands in the last row, so this holds only if the row is turned
    // into its own id.
    EXPECT_EQ(w.WybranyId(), ids[0]);
    EXPECT_EQ(w.txtNIP->text(), u"111-222-33-44"_s);
    wybierz(w, u"Apteka"_s);
    EXPECT_EQ(w.txtNIP->text(), QString()) << "a Null NIP shows empty";
    EXPECT_EQ(w.txtmiasto->text(), u"Kraków"_s);
    // The boxes can be typed in only during a new entry or a change.
    EXPECT_FALSE(w.fraDane->isEnabled());
}

TEST_F(KontrahenciTest, AnEmptyTableBeepsForChangeDeleteAndPick)
{
    // The table is emptied behind the window's back, so FillLista has to read it again explicitly.
    db->execute(u"DELETE FROM KONTRAHENCI"_s);
    frmKontrahenci &w = slownik();
    w.FillLista();
    // A target must be set, because with target 0 a pick does nothing and gives no beep.
    g().CelWyboruKontrahenta = 3;
    const int przed = platform::ui::BeepCount();
    for (QPushButton *b : {w.cmdzmien, w.cmdusun, w.cmdwybierz})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(platform::ui::BeepCount() - przed, 3);
    EXPECT_TRUE(w.cmdnowy->isEnabled()) << "still browsing";
}

// Walks through one long session in a single window, since the point is that the ids still fit the
// rows after each insertion and deletion.
TEST_F(KontrahenciTest, NewChangeAndDeleteKeepTheIdsInStepWithTheRows)
{
    frmKontrahenci &w = slownik();
    QTest::mouseClick(w.cmdnowy, Qt::LeftButton);
    EXPECT_TRUE(w.txtnazwa->hasFocus());
    w.txtnazwa->setText(u"Bar"_s); // two of one name are allowed
    w.txtbank->setText(u"Lipowy"_s);
    // The expected message and its answer are queued before the click, because the message appears
    // while the click is still being handled. The empty account is refused and the focus moves to
    // it.
    ScriptedUi::expectText(u"To pole nie może być puste"_s, platform::ui::vbOK);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_TRUE(w.txtkonto->hasFocus());
    EXPECT_TRUE(w.cmdok->isEnabled()) << "refused: still editing";
    // an account against its rule is refused with the field named, the typing kept
    w.txtkonto->setText(u"99 1020"_s);
    // Only digits are counted, not the blank: "99 1020" makes 6. F10 pressed in a box saves just
    // as the OK button does.
    ScriptedUi::expectText(u"Pole „Konto” – numer rachunku ma 26 cyfr, wpisano 6."_s, platform::ui::vbOK);
    QTest::keyClick(w.txtkonto, Qt::Key_F10);
    EXPECT_TRUE(w.txtkonto->hasFocus());
    EXPECT_EQ(w.txtkonto->text(), u"99 1020"_s);
    // None of the refusals may have written anything: the only Bar is still the one from SetUp.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM KONTRAHENCI WHERE NAZWA = 'Bar'"_s).toInt(), 1);
    w.txtkonto->setText(u"99 1020 1026 0000 0422 7020 1111"_s);
    ScriptedUi::expectText(u"Pole „Konto” – nieprawidłowy numer rachunku: błędne cyfry kontrolne."_s,
                           platform::ui::vbOK);
    QTest::keyClick(w.txtkonto, Qt::Key_F10);
    // The same number with 60 instead of 99 in front. Both have 26 digits, so only the check
    // digits decide between refusal and saving.
    w.txtkonto->setText(u"60 1020 1026 0000 0422 7020 1111"_s);
    QTest::keyClick(w.txtkonto, Qt::Key_F10);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM KONTRAHENCI WHERE NAZWA = 'Bar'"_s).toInt(), 2);
    EXPECT_EQ(w.IdKontrahentow().size(), 5);
    EXPECT_NE(w.WybranyId(), 0) << "the list keeps a chosen counterparty after a save";
    EXPECT_FALSE(w.txtnazwa->text().isEmpty()) << "and shows it";

    // delete a row in the middle, then every other row still shows its own data
    wybierz(w, u"Apteka"_s);
    ScriptedUi::expectText(u"Jesteś pewien że chcesz usunąć - Apteka"_s, platform::ui::vbYes);
    QTest::mouseClick(w.cmdusun, Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::log().last().title, u"Uwaga"_s);
    EXPECT_EQ(w.IdKontrahentow().size(), 4);
    // Each row is compared three ways: the name in the list, the name in the box and the name
    // stored under the row's id. An id list shifted by one against the rows would show up here.
    for (int i = 0; i < 4; ++i) {
        w.lstkontrahent->setCurrentIndex(w.lstkontrahent->model()->index(i, 0));
        EXPECT_EQ(w.txtnazwa->text(), w.lstkontrahent->model()->index(i, 0).data().toString());
        EXPECT_EQ(db->scalar(u"SELECT NAZWA FROM KONTRAHENCI WHERE ID = ?"_s, {w.WybranyId()}).toString(),
                  w.txtnazwa->text());
    }

    wybierz(w, u"Żabka O'Neill"_s);
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtulica->setText(u"Długa 1"_s);
    QTest::mouseClick(w.cmdanuluj, Qt::LeftButton);
    EXPECT_EQ(w.txtulica->text(), QString()) << "Anuluj shows the row again";
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtulica->setText(u"Długa 1"_s);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    // Read by id, which proves that the change went to the chosen counterparty and not to its
    // neighbour.
    EXPECT_EQ(db->scalar(u"SELECT ULICA FROM KONTRAHENCI WHERE ID = ?"_s, {ids[0]}).toString(), u"Długa 1"_s);
}

// A change is saved over the counterparty as the window showed it: another desk's change or
// deletion in between is not saved over; the user is told and the typing stays.
TEST_F(KontrahenciTest, ACounterpartyChangedOrDeletedMeanwhileIsNotSavedOver)
{
    // The first case changes the account, a column the user does not touch, so the comparison
    // covers more than the edited box. The refusal then describes the row as it is stored now,
    // with the new account.
    const struct {
        const char *name;
        const char16_t *innaZmiana;
        const char16_t *odmowa;
    } cases[] = {
        {"changed", u"UPDATE KONTRAHENCI SET BANK_KONTO = '55 5555' WHERE ID = ?",
         u"Ten kontrahent został w międzyczasie zmieniony na innym stanowisku. Zmiany nie zostały "
         u"zapisane.\r\nZapisany kontrahent: Żabka O'Neill, Łódź, NIP 111-222-33-44, konto Bank 55 5555."},
        {"deleted", u"DELETE FROM KONTRAHENCI WHERE ID = ?",
         u"Tego kontrahenta nie ma już w bazie: został usunięty."}};
    // Both cases share one window and one counterparty, so the deletion has to come last.
    frmKontrahenci &w = slownik();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        wybierz(w, u"Żabka O'Neill"_s);
        QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
        w.txtulica->setText(u"Długa 1"_s);
        // Runs between the start of the change and its saving, the way another desk would do it.
        db->execute(QString::fromUtf16(c.innaZmiana), {ids[0]});
        ScriptedUi::expectText(QString::fromUtf16(c.odmowa), platform::ui::vbOK);
        QTest::mouseClick(w.cmdok, Qt::LeftButton);
        // Counted over the whole table, so the typed street may not have landed in another or a
        // new row either.
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM KONTRAHENCI WHERE ULICA = 'Długa 1'"_s).toInt(), 0);
        EXPECT_TRUE(w.cmdok->isEnabled()) << "still editing";
        EXPECT_EQ(w.txtulica->text(), u"Długa 1"_s);
        // Ends the editing, so that the next case can choose a row and start again.
        QTest::mouseClick(w.cmdanuluj, Qt::LeftButton);
    }
}

// A pick target that records what it was given; `widoczny` says whether its window is open.
class Cel : public QObject, public common::WybieraKontrahenta {
public:
    // The answer tells the dictionary whether the pick arrived: on true it closes, on false it
    // beeps and stays open. The id is recorded in both cases.
    bool WybranoKontrahenta(qint32 id) override
    {
        dostal << id;
        return widoczny;
    }
    bool widoczny = true;
    QList<qint32> dostal;
};

TEST_F(KontrahenciTest, APickGoesToTheWindowThatAskedAndAHiddenOneBeeps)
{
    Cel edytor, przegladanie, ukryty;
    ukryty.widoczny = false;
    // The index under which a target is registered is the number that CelWyboruKontrahenta names
    // when a pick is made.
    g().CeleKontrahenta[1].set(&edytor);
    g().CeleKontrahenta[2].set(&przegladanie);
    g().CeleKontrahenta[3].set(&ukryty);
    frmKontrahenci &w = slownik();
    wybierz(w, u"Żabka O'Neill"_s);
    const int przed = platform::ui::BeepCount();

    g().CelWyboruKontrahenta = 0; // from the main menu only: nothing, no beep
    QTest::mouseClick(w.cmdwybierz, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible()) << "nothing was chosen";
    g().CelWyboruKontrahenta = 1;
    QTest::mouseClick(w.cmdwybierz, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible()) << "a payee chosen closes the dictionary";
    // Picking only hid the window, so slownik() shows the same one again and w stays valid.
    slownik();
    g().CelWyboruKontrahenta = 2;
    emit w.lstkontrahent->doubleClicked(w.lstkontrahent->currentIndex()); // a double click picks too
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(edytor.dostal, QList<qint32>{qint32(ids[0])});
    EXPECT_EQ(przegladanie.dostal, QList<qint32>{qint32(ids[0])});
    // Neither the click without a target nor the two successful picks may beep; the beeps below
    // are counted from here.
    EXPECT_EQ(platform::ui::BeepCount(), przed);

    slownik();
    g().CelWyboruKontrahenta = 3;
    QTest::mouseClick(w.cmdwybierz, Qt::LeftButton);
    EXPECT_EQ(platform::ui::BeepCount(), przed + 1) << "the asking window is not open";
    EXPECT_TRUE(w.isVisible()) << "the dictionary stays while nothing was handed over";
    // Now the target number is still 3 but nothing is registered under it, which has to end in a
    // beep as well.
    g().CeleKontrahenta[3].clear();
    QTest::mouseClick(w.cmdwybierz, Qt::LeftButton);
    EXPECT_EQ(platform::ui::BeepCount(), przed + 2) << "nobody asked";

    g().CelWyboruKontrahenta = 1;
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    // Called directly, so that the refusal is checked in the method itself whatever the state of
    // the button. The editor's list must still hold the single id from the first pick.
    w.cmdwybierz_Click();
    EXPECT_EQ(platform::ui::BeepCount(), przed + 3) << "no pick while editing";
    EXPECT_EQ(edytor.dostal.size(), 1);
}

// The dictionary opened to pick a payee has the keys in its list: Down moves to the next
// counterparty (not to the button under "Wybierz") and Enter hands that one over; opened again
// it has them in the list once more.
TEST_F(KontrahenciTest, OpenedToPickItsListHasTheKeysAndDownMovesInIt)
{
    Cel edytor;
    g().CeleKontrahenta[1].set(&edytor);
    g().CelWyboruKontrahenta = 1;
    // The second round checks the reopened window, which keeps its choice. The starting row is
    // therefore read afresh each time: Down goes from row 0 to 1 and then from 1 to 2.
    for (int raz = 0; raz < 2; ++raz) {
        SCOPED_TRACE(raz);
        frmKontrahenci &w = slownik();
        // Key presses go to the widget with the focus, so the window must be active and its
        // pending events handled before the focus is looked at.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QApplication::processEvents();
        ASSERT_EQ(testing_support::focusName(), u"lstkontrahent"_s);
        const int przed = w.lstkontrahent->currentIndex().row();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(testing_support::focusName(), u"lstkontrahent"_s);
        const int wiersz = w.lstkontrahent->currentIndex().row();
        EXPECT_EQ(wiersz, przed + 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        ASSERT_EQ(edytor.dostal.size(), raz + 1);
        // The id handed over must be that of the row reached with Down, not of the one chosen when
        // the window opened.
        EXPECT_EQ(edytor.dostal.last(), w.IdKontrahentow().value(wiersz));
    }
}

TEST_F(KontrahenciTest, ClosingHidesTheWindowWithItsSelectionUntilTheCompanyIsReloaded)
{
    frmKontrahenci &w = slownik();
    wybierz(w, u"Bar"_s);
    QTest::mouseClick(w.cmdkoniec, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // close() returns false because the window refuses the close event; the next line shows that
    // it is still the same object.
    EXPECT_FALSE(w.close()) << "a close request only hides it";
    EXPECT_EQ(frmKontrahenci::PokazSlownik(), &w);
    EXPECT_EQ(w.txtnazwa->text(), u"Bar"_s);

    // Added directly to the database, so the window learns of it only through the flag set below.
    kontrahent(u"Nowy z edytora"_s);
    g().OdswiezKontrahentow = true;
    // show() on a visible window would do nothing, so it is hidden first to make it really show
    // again. That reads the list and takes the flag back.
    w.hide();
    w.show();
    EXPECT_EQ(w.IdKontrahentow().size(), 5) << "the list is read again when it shows";
    EXPECT_FALSE(g().OdswiezKontrahentow);

    frmKontrahenci::PrzeladujSlownik();
    // From here on the window is asked for through Slownik(), because the reload may have replaced
    // the one w refers to.
    EXPECT_NE(frmKontrahenci::Slownik(), nullptr);
    EXPECT_FALSE(frmKontrahenci::Slownik()->isVisible()) << "loaded again, hidden";
    EXPECT_FALSE(g().ZamykanieKontrahentow);
}

class SzukajTest : public KontrahenciTest {
protected:
    // Opens the search from the dictionary.
    frmSzukaj *szukaj(frmKontrahenci &w)
    {
        // The click gives back no pointer, so the search window is looked for among the top level
        // widgets. Hidden ones are passed over, and null means that it did not open.
        QTest::mouseClick(w.cmdSzukaj, Qt::LeftButton);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<frmSzukaj *>(top); f && f->isVisible())
                return f;
        return nullptr;
    }
};

TEST_F(SzukajTest, NextStepsThroughTheHitsThenSaysSoAndStartsAgain)
{
    frmKontrahenci &w = slownik();
    frmSzukaj *okno = szukaj(w);
    ASSERT_NE(okno, nullptr);
    frmSzukaj &s = *okno;
    // This is Apteka, the first in name order. It contains no "ł", so a search started too early
    // would move the choice away and be noticed.
    const qint32 wybrany = w.WybranyId(); // the list opens on its first counterparty
    QTest::mouseClick(s.cmdnastepny, Qt::LeftButton);
    EXPECT_EQ(w.WybranyId(), wybrany) << "nothing typed yet: no query, no message";
    s.txtSzukaj->setText(u"ł"_s);
    QTest::keyClick(s.txtSzukaj, Qt::Key_Return);
    EXPECT_EQ(w.WybranyId(), wybrany) << "Enter does not search";
    s.optkryterium[3]->click(); // city
    // Only the two spellings of Łódź contain an "ł", and zakład comes before Żabka in name order.
    const QList<qint64> kolejno = {ids[2], ids[0]};
    for (qint64 id : kolejno) {
        QTest::mouseClick(s.cmdnastepny, Qt::LeftButton);
        EXPECT_EQ(w.WybranyId(), id);
    }
    // The third step runs past the last hit. It gives the message and drops the hits, so the step
    // after it asks the database again.
    ScriptedUi::expectText(u"Brak szukanego tekstu"_s, platform::ui::vbOK);
    QTest::mouseClick(s.cmdnastepny, Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::log().last().flags, platform::ui::vbInformation);
    QTest::mouseClick(s.cmdnastepny, Qt::LeftButton);
    EXPECT_EQ(w.WybranyId(), ids[2]) << "a fresh query starts at the first hit";

    // the dictionary hidden meanwhile comes back with the hit
    QTest::mouseClick(w.cmdkoniec, Qt::LeftButton);
    // Hiding the dictionary does not restart the search: this is the second hit of the running
    // query.
    QTest::mouseClick(s.cmdnastepny, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.WybranyId(), ids[0]);
}

TEST_F(SzukajTest, AnotherFieldAppliesOnlyToTheNextQueryAndADeletedHitSelectsNothing)
{
    frmKontrahenci &w = slownik();
    frmSzukaj *okno = szukaj(w);
    ASSERT_NE(okno, nullptr);
    frmSzukaj &s = *okno;
    QTest::keyClicks(s.txtSzukaj, u"o'neill"_s);
    QTest::mouseClick(s.cmdnastepny, Qt::LeftButton);
    EXPECT_EQ(w.WybranyId(), ids[0]);
    s.optkryterium[4]->click();
    // The hits of the name query are used up first, although the NIP field is already chosen. Only
    // then does the new field count.
    ScriptedUi::expectText(u"Brak szukanego tekstu"_s, platform::ui::vbOK);
    QTest::mouseClick(s.cmdnastepny, Qt::LeftButton); // still the names: no further hit
    // An emptied box does search, unlike one in which nothing was typed yet. An empty fragment
    // fits each NIP that is not Null, so the hits are Bar, zakład and Żabka.
    s.txtSzukaj->setText(QString());
    QTest::mouseClick(s.cmdnastepny, Qt::LeftButton); // every NIP that has a value, in name order
    EXPECT_EQ(w.WybranyId(), ids[3]);

    // The second hit of the running query is deleted. The hits were collected when the query
    // started, so its id is still among them.
    wybierz(w, u"zakład \"Żuraw\" 50%"_s);
    ScriptedUi::expectText(u"Jesteś pewien"_s, platform::ui::vbYes);
    QTest::mouseClick(w.cmdusun, Qt::LeftButton);
    const qint32 wKolejnym = w.WybranyId(); // the row that took the deleted one's place
    QTest::mouseClick(s.cmdnastepny, Qt::LeftButton);
    EXPECT_EQ(w.WybranyId(), wKolejnym) << "the deleted hit chooses nothing";
    // The step over the deleted hit was used up by it, so this one goes on to the third.
    QTest::mouseClick(s.cmdnastepny, Qt::LeftButton);
    EXPECT_EQ(w.WybranyId(), ids[0]);
}

} // namespace
