// The recurring payments dictionary: its save with the reasons of a refusal, the change that
// never writes another payment's data, the delete by name, and the payee from the dictionary.
#include "przelewy/transfers/ZaplatyTerminowe.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/transfers/frmKontrahenci.h"
#include "przelewy/transfers/frmslzapl_term.h"
#include "przelewy/transfers/tests/TransfersTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::ui::ScriptedUi;
using przelewy_transfers_test::FirmaTest;

namespace {

// Each test starts with two company accounts and two stored payments: one with an apostrophe in
// its name, and one paid from an account the company no longer lists. Those two oddities are what
// the selection, change and delete tests lean on.
class ZaplatyTest : public FirmaTest {
protected:
    void SetUp() override
    {
        FirmaTest::SetUp();
        db->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Bank Główny', BANK_KONTO1 = '11 1111', "
                    "BANK_NAZWA2 = 'Bank Drugi', BANK_KONTO2 = '22 2222'"_s);
        // LoadBanki copies the accounts into the program-wide table, so it has to run after the
        // UPDATE and before the window is made.
        basPrzelewy::LoadBanki(*db);
        zapisz(u"Czynsz O'Neill"_s, 10, 5,
               {{"KLIENT_NAZWA", u"Spółdzielnia"_s}, {"Klient_NIP", u"123-45-67-890"_s}});
        zapisz(
            u"Woda"_s, 20, 15,
            {{"KLIENT_NAZWA", u"Wodociągi"_s}, {"BANK_FIRMY", u"Bank usunięty"_s}, {"KONTO_FIRMY", u"99 9999"_s}});
    }
    void TearDown() override
    {
        // The windows go first, while their database is still open; the base TearDown closes it.
        // Deleting a null pointer does nothing, so a test without a dictionary window can pass
        // here too.
        okno_.reset();
        delete frmKontrahenci::Slownik();
        FirmaTest::TearDown();
    }
    // Inserts straight into the table, past the checks of the window's save, so a test can start
    // from data the window itself might refuse. The pairs in inne add the fields that differ
    // between payments.
    void zapisz(const QString &nazwa, int dzien, int alarm, const QList<std::pair<const char *, QString>> &inne)
    {
        platform::db::FieldValues v{{u"NAZWA"_s, nazwa},
                                    {u"RODZAJ"_s, 2},
                                    {u"DZIEN_PLATNOSCI"_s, dzien},
                                    {u"DZIEN_ALARMU"_s, alarm},
                                    {u"WARTOSC"_s, kwota("99.5")},
                                    {u"KLIENT_BANK"_s, u"Bank Odbiorcy"_s}};
        // Every third month is due: M3, M6, M9 and M12 are true, the rest false.
        for (int m = 1; m <= 12; ++m)
            v.append({u"M%1"_s.arg(m), m % 3 == 0});
        for (const auto &[k, t] : inne)
            v.append({QString::fromLatin1(k), t});
        db->insert(u"CYKLICZNE"_s, v);
    }
    frmslzapl_term &okno()
    {
        // The window is made on first use, so a test can add its own rows before the window reads
        // them. It is made the active window because hasFocus and focusWidget mean nothing in an
        // inactive one.
        if (!okno_) {
            okno_ = std::make_unique<frmslzapl_term>();
            okno_->show();
            QApplication::setActiveWindow(okno_.get());
        }
        return *okno_;
    }
    void wybierz(const QString &nazwa)
    {
        const auto found = okno().lstzaplaty->findItems(nazwa, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper, not the test that called it. It also keeps
        // first() from being called on an empty list.
        ASSERT_EQ(found.size(), 1);
        okno().lstzaplaty->setCurrentItem(found.first());
    }
    QString kolumna(const QString &nazwa, const char *k)
    {
        // The name is bound as a parameter, so an apostrophe in it does no harm. A column name
        // cannot be bound and is put into the text, so k must be a literal from the test. The
        // result is compared as text: a flag reads "true" or "false", an amount "0,00".
        return db->scalar(u"SELECT %1 FROM CYKLICZNE WHERE NAZWA = ?"_s.arg(QString::fromLatin1(k)), {nazwa})
            .toString();
    }
    int ile() { return db->scalar(u"SELECT COUNT(*) FROM CYKLICZNE"_s).toInt(); }

    std::unique_ptr<frmslzapl_term> okno_;
};

TEST_F(ZaplatyTest, TheWindowOpensBrowsingOnTheFillingTab)
{
    frmslzapl_term &w = okno();
    EXPECT_EQ(w.windowTitle(), u"Rodzaje zaplat terminowych"_s);
    // Tab 0 holds the name, days and months; tab 1 holds the payee and the amount.
    EXPECT_EQ(w.zakladki->currentIndex(), 1);
    EXPECT_EQ(w.lstzaplaty->count(), 2);
    EXPECT_EQ(w.lstzaplaty->item(0)->text(), u"Czynsz O'Neill"_s);
    EXPECT_TRUE(w.lstzaplaty->selectedItems().isEmpty());
    EXPECT_FALSE(w.cmdok->isEnabled());
    EXPECT_FALSE(w.fraKto->isEnabled());
    EXPECT_EQ(w.lstbank->count(), 2) << "the two accounts named";
    // With no payment selected the first company account is shown.
    EXPECT_EQ(w.lblbankkonto->text(), u"11 1111"_s);
    EXPECT_EQ(w.lstrodzaj->count(), 4);
}

TEST_F(ZaplatyTest, SelectingAPaymentFillsBothTabsAndAStoredAccountNameIsKept)
{
    // Woda carries a bank name that is not among the company's accounts, so the list has to grow
    // by one entry to show it.
    frmslzapl_term &w = okno();
    wybierz(u"Woda"_s);
    EXPECT_EQ(w.txtnazwazaplaty->text(), u"Woda"_s);
    EXPECT_EQ(w.txtdzien->text(), u"20"_s);
    // The list counts from 0 and RODZAJ from 1, so the stored kind 2 is entry 1.
    EXPECT_EQ(w.lstrodzaj->currentIndex(), 1);
    // The boxes count from 0 too: chkmiesiac[2] is M3, which zapisz set, and chkmiesiac[0] is M1,
    // which it did not.
    EXPECT_TRUE(w.chkmiesiac[2]->isChecked());
    EXPECT_FALSE(w.chkmiesiac[0]->isChecked());
    EXPECT_EQ(w.txtnazwa->text(), u"Wodociągi"_s);
    EXPECT_EQ(w.txtwartosc->text(), u"99,50"_s);
    EXPECT_EQ(w.txtNIP->text(), QString()) << "no NIP shows empty";
    EXPECT_EQ(w.lstbank->count(), 3) << "the stored name as an extra last entry";
    EXPECT_EQ(w.lstbank->currentText(), u"Bank usunięty"_s);
    EXPECT_EQ(w.lblbankkonto->text(), u"99 9999"_s);
    // another account and the extra one again: its stored number, no crash
    w.lstbank->setCurrentIndex(1);
    // setCurrentIndex from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the test emits it itself.
    emit w.lstbank->activated(1);
    EXPECT_EQ(w.lblbankkonto->text(), u"22 2222"_s);
    w.lstbank->setCurrentIndex(2);
    emit w.lstbank->activated(2);
    // Entry 2 has no number in the company's account table; the label must come from the payment's
    // own KONTO_FIRMY.
    EXPECT_EQ(w.lblbankkonto->text(), u"99 9999"_s);
}

TEST_F(ZaplatyTest, AChangeWritesTheSelectedPaymentOnly)
{
    frmslzapl_term &w = okno();
    // Czynsz is selected first so that any field left over from it would show up in Woda's row
    // after the save.
    wybierz(u"Czynsz O'Neill"_s);
    wybierz(u"Woda"_s); // the tab not shown holds Woda's data too
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    EXPECT_EQ(w.zakladki->currentIndex(), 0);
    w.txtalarm->setText(u"3"_s);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    // The edited field is on one tab and KLIENT_NAZWA on the other. The save writes both, so the
    // payee must be Woda's own, and the row of Czynsz must keep its payee and its alarm day 5.
    EXPECT_EQ(kolumna(u"Woda"_s, "DZIEN_ALARMU"), u"3"_s);
    EXPECT_EQ(kolumna(u"Woda"_s, "KLIENT_NAZWA"), u"Wodociągi"_s);
    EXPECT_EQ(kolumna(u"Czynsz O'Neill"_s, "KLIENT_NAZWA"), u"Spółdzielnia"_s);
    EXPECT_EQ(kolumna(u"Czynsz O'Neill"_s, "DZIEN_ALARMU"), u"5"_s);
    EXPECT_EQ(w.lstzaplaty->selectedItems().value(0), w.lstzaplaty->item(0))
        << "after a save the first entry is chosen";
    EXPECT_EQ(w.zakladki->currentIndex(), 0);
    EXPECT_FALSE(w.cmdok->isEnabled());
}

// The window changes the payment as it showed it: another desk's change stored in between is not
// saved over; the user is told what is stored and the typing stays.
TEST_F(ZaplatyTest, APaymentChangedMeanwhileIsNotSavedOver)
{
    frmslzapl_term &w = okno();
    wybierz(u"Woda"_s);
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtalarm->setText(u"3"_s);
    // Plays the other desk: it changes the row after the window has read it and before the save,
    // in a field this user did not touch.
    db->execute(u"UPDATE CYKLICZNE SET KLIENT_NAZWA = 'MPWiK' WHERE NAZWA = 'Woda'"_s);
    // The answer has to be queued before the click, because the box opens and is answered inside
    // it.
    ScriptedUi::expectText(u"Ta zapłata została w międzyczasie zmieniona na innym stanowisku. Zmiany nie zostały "
                           u"zapisane.\r\nZapisana zapłata: Woda, dla MPWiK"_s,
                           platform::ui::vbOK);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    // Neither side is merged: the alarm day stays 15 although 3 was typed, and the other desk's
    // payee stays.
    EXPECT_EQ(kolumna(u"Woda"_s, "DZIEN_ALARMU"), u"15"_s);
    EXPECT_EQ(kolumna(u"Woda"_s, "KLIENT_NAZWA"), u"MPWiK"_s);
    EXPECT_TRUE(w.cmdok->isEnabled()) << "still editing";
    EXPECT_EQ(w.txtalarm->text(), u"3"_s);
}

TEST_F(ZaplatyTest, ASaveThatIsRefusedNamesItsCauseAndStaysInEditing)
{
    frmslzapl_term &w = okno();
    // Each row breaks one rule. "woda" differs from the stored "Woda" only in case and still
    // counts as a duplicate. 99999 does not fit a 16-bit number and must get the same message as
    // 32. "123-456-78-901" has 14 characters, one over the limit. "123-456-78-90" has the right
    // length, but its weighted sum is 230, which leaves 10 when divided by 11, and no single check
    // digit can match that.
    const struct {
        const char *nazwa;
        const char *dzien;
        const char *nip;
        const char *komunikat;
        const char *pole;
    } przypadki[] = {
        {"woda", "1", "", "Taka zapłata już istnieje", "txtnazwazaplaty"},
        {"Prąd", "32", "", "Miesiąc ma tylko 31 dni", "txtdzien"},
        {"Prąd", "99999", "", "Miesiąc ma tylko 31 dni", "txtdzien"},
        {"Prąd", "1", "123-456-78-901", "Pole „NIP” – tekst za długi (najwyżej 13 znaków).", "txtNIP"},
        {"Prąd", "1", "123-456-78-90", "Pole „NIP” – '123-456-78-90' nie jest numerem NIP-u: błędna cyfra kontrolna.",
         "txtNIP"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.komunikat);
        QTest::mouseClick(w.cmdnowy, Qt::LeftButton);
    w.txtbank->setText(u"Bank Odbiorcy"_s);
        w.txtbank->setText(u"Bank Odbiorcy"_s);
        w.txtnazwazaplaty->setText(QString::fromUtf8(p.nazwa));
        w.txtdzien->setText(QString::fromLatin1(p.dzien));
        w.txtalarm->setText(u"1"_s);
        w.txtNIP->setText(QString::fromLatin1(p.nip));
        ScriptedUi::expectText(QString::fromUtf8(p.komunikat), platform::ui::vbOK);
        // The handler is called directly, so no mouse press moves the focus beforehand and the
        // focus checked below is the one the refusal set.
        w.cmdok_Click();
        EXPECT_EQ(ScriptedUi::log().last().flags, platform::ui::vbExclamation);
        EXPECT_TRUE(w.cmdok->isEnabled());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(p.pole));
        EXPECT_EQ(ile(), 2);
        // A refusal leaves the window in editing, so it has to be cancelled before the next case
        // can begin a new payment.
        w.cmdanuluj_Click();
    }
    QTest::mouseClick(w.cmdnowy, Qt::LeftButton);
    w.txtbank->setText(u"Bank Odbiorcy"_s);
    w.txtnazwazaplaty->setText(u"Gaz"_s);
    // With both days empty two boxes come in this order, first the one for the empty field, then
    // the one naming the required fields. The focus ends on the payment day.
    ScriptedUi::expectText(u"To pole nie może być puste"_s, platform::ui::vbOK);
    ScriptedUi::expectText(u"Wypełnij pola nazwa, dzień alarmu i płatności"_s, platform::ui::vbOK);
    w.cmdok_Click();
    EXPECT_TRUE(w.txtdzien->hasFocus());
    EXPECT_EQ(ile(), 2);
}

// A payment of a kind whose transfer names the payee's bank, saved without it, would be refused
// at every issue by the transfer editor: it is refused at its save, the field named and nothing
// stored; a postal order, which names no bank, is stored without one.
TEST_F(ZaplatyTest, APaymentWithoutThePayeesBankIsRefusedAtItsSave)
{
    frmslzapl_term &w = okno();
    // The kinds are those stored in RODZAJ, counted from 1; only kind 4 may go without a bank.
    const struct {
        int rodzaj;
        bool zapisana;
    } cases[] = {{1, false}, {2, false}, {3, false}, {4, true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.rodzaj);
        QTest::mouseClick(w.cmdnowy, Qt::LeftButton);
        w.txtnazwazaplaty->setText(u"Prąd %1"_s.arg(k.rodzaj));
        w.lstrodzaj->setCurrentIndex(k.rodzaj - 1);
        w.txtdzien->setText(u"10"_s);
        w.txtalarm->setText(u"5"_s);
        // Payee, account and document title are filled in, so the bank is the one thing missing
        // that the message can be about.
        w.txtnazwa->setText(u"Elektrownia"_s);
        w.txtkonto->setText(u"27 1140 2004 0000 3002 0135 5387"_s);
        w.txtzadokument->setText(u"Prąd"_s);
        if (!k.zapisana)
            ScriptedUi::expectText(u"To pole nie może być puste: „Bank”."_s, platform::ui::vbOK);
        w.cmdok_Click();
        // An expected box that never opened would still be waiting here, so this proves the
        // refusal was really shown.
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM CYKLICZNE WHERE NAZWA = ?"_s, {w.txtnazwazaplaty->text()}).toInt(),
                  k.zapisana ? 1 : 0);
        if (!k.zapisana) {
            EXPECT_TRUE(w.txtbank->hasFocus());
            // Only the refused kinds are still in editing and need cancelling.
            w.cmdanuluj_Click();
        }
    }
}

TEST_F(ZaplatyTest, AnAmountIsStoredToTheGroszAndADayOf32WarnsOnLeaving)
{
    frmslzapl_term &w = okno();
    QTest::mouseClick(w.cmdnowy, Qt::LeftButton);
    w.txtbank->setText(u"Bank Odbiorcy"_s);
    w.txtnazwazaplaty->setText(u"Abonament"_s);
    w.txtalarm->setText(u"0"_s);
    // The letter between the digits is dropped as it is typed, which leaves 32, one more than a
    // month can have.
    QTest::keyClicks(w.txtdzien, u"3x2"_s);
    EXPECT_EQ(w.txtdzien->text(), u"32"_s) << "digits only";
    ScriptedUi::expectText(u"Miesiąc ma tylko 31 dni"_s, platform::ui::vbOK);
    // keyClicks sends keys without giving the field the focus. It must have the focus first, or
    // moving to the alarm day would not count as leaving it.
    w.txtdzien->setFocus();
    w.txtalarm->setFocus();
    // Lets queued events run, so that a return of the focus put off until after the focus change
    // has happened before it is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.txtdzien->hasFocus()) << "back to the day";
    EXPECT_EQ(w.txtdzien->selectedText(), u"32"_s);
    w.txtdzien->setText(u"15"_s);
    w.chkmiesiac[0]->setTristate(true);
    // A third state is neither on nor off; the save must turn it into a plain false instead of
    // storing the state's number.
    w.chkmiesiac[0]->setCheckState(Qt::PartiallyChecked);
    w.chkmiesiac[11]->setChecked(true);
    w.zakladki->setCurrentIndex(1);
    w.txtwartosc->setFocus();
    // Leaving the field rounds to two decimals with the half going up: 1234,505 becomes 1 234,51,
    // where rounding to the even digit would give 1 234,50. The stored amount must equal the shown
    // one, not the typed one.
    QTest::keyClicks(w.txtwartosc, u"1234,505"_s);
    w.txtzadokument->setFocus();
    EXPECT_EQ(w.txtwartosc->text(), u"1 234,51"_s);
    w.cmdok_Click();
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC FROM CYKLICZNE WHERE NAZWA = 'Abonament'"_s).value<Currency>(),
              Currency::fromDecimalText(u"1234.51"_s));
    EXPECT_EQ(kolumna(u"Abonament"_s, "M1"), u"false"_s) << "a grey box is false";
    EXPECT_EQ(kolumna(u"Abonament"_s, "M12"), u"true"_s);
    EXPECT_EQ(kolumna(u"Abonament"_s, "DZIEN_ALARMU"), u"0"_s);
    EXPECT_EQ(kolumna(u"Abonament"_s, "LASTWYSTAWM"), u"0"_s) << "never issued";
    // No account was chosen in this test, so the first of the company's accounts is stored, its
    // name together with its number.
    EXPECT_EQ(kolumna(u"Abonament"_s, "BANK_FIRMY"), u"Bank Główny"_s);
    EXPECT_EQ(kolumna(u"Abonament"_s, "KONTO_FIRMY"), u"11 1111"_s);
}

TEST_F(ZaplatyTest, DeleteFindsThePaymentByItsNameApostropheIncluded)
{
    frmslzapl_term &w = okno();
    // The beep counter runs on through the whole process, so only the difference is compared.
    // Delete and change without a selection each add one beep and open no box.
    const int przed = platform::ui::BeepCount();
    QTest::mouseClick(w.cmdusun, Qt::LeftButton);
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    EXPECT_EQ(platform::ui::BeepCount() - przed, 2) << "nothing selected";
    wybierz(u"Czynsz O'Neill"_s);
    // Answering No must leave both rows; the same question answered Yes removes exactly one.
    ScriptedUi::expectText(u"Jesteś pewien że chcesz usunąć - Czynsz O'Neill"_s, platform::ui::vbNo);
    QTest::mouseClick(w.cmdusun, Qt::LeftButton);
    EXPECT_EQ(ile(), 2);
    ScriptedUi::expectText(u"Jesteś pewien że chcesz usunąć - Czynsz O'Neill"_s, platform::ui::vbYes);
    QTest::mouseClick(w.cmdusun, Qt::LeftButton);
    EXPECT_EQ(ile(), 1);
    EXPECT_EQ(kolumna(u"Woda"_s, "NAZWA"), u"Woda"_s);
    EXPECT_EQ(w.lstzaplaty->count(), 1);
    EXPECT_TRUE(w.lstzaplaty->selectedItems().isEmpty());
}

TEST_F(ZaplatyTest, NewPayeeFromTheDictionaryWithF2ThenF10Stores)
{
    const qint64 id = kontrahent(u"Elektrownia „Błysk”"_s, u"Opole"_s, u"555"_s);
    frmslzapl_term &w = okno();
    QTest::mouseClick(w.cmdnowy, Qt::LeftButton);
    w.txtbank->setText(u"Bank Odbiorcy"_s);
    w.txtnazwazaplaty->setText(u"Prąd"_s);
    // F2 is pressed in the payment's name, on the tab without the payee's fields, and still opens
    // the dictionary of payees.
    QTest::keyClick(w.txtnazwazaplaty, Qt::Key_F2);
    frmKontrahenci *slownik = frmKontrahenci::Slownik();
    ASSERT_NE(slownik, nullptr);
    EXPECT_TRUE(slownik->isVisible());
    EXPECT_EQ(g().CelWyboruKontrahenta, 3);
    slownik->PokazZnalezionego(qint32(id));
    QTest::mouseClick(slownik->cmdwybierz, Qt::LeftButton);
    EXPECT_EQ(w.txtnazwa->text(), u"Elektrownia „Błysk”"_s);
    EXPECT_EQ(w.txtmiasto->text(), u"Opole"_s);
    EXPECT_EQ(w.txtkonto->text(), u"12 3456"_s);
    EXPECT_EQ(w.txtNIP->text(), QString()) << "the NIP is not taken";
    // After the pick the work goes on at the document title, the first thing the dictionary could
    // not fill in.
    EXPECT_TRUE(w.txtzadokument->hasFocus());
    // The dictionary window may have become the active one; without this the focus checks that
    // follow would fail.
    QApplication::setActiveWindow(&w);
    w.zakladki->setCurrentIndex(0);
    w.txtalarm->setFocus();
    QTest::keyClicks(w.txtalarm, u"5"_s);
    QTest::keyClick(w.txtalarm, Qt::Key_Return); // to the next field
    EXPECT_TRUE(w.txtdzien->hasFocus());
    QTest::keyClicks(w.txtdzien, u"10"_s);
    // F10 saves from within a field, with no click on the button.
    QTest::keyClick(w.txtdzien, Qt::Key_F10);
    EXPECT_EQ(kolumna(u"Prąd"_s, "KLIENT_NAZWA"), u"Elektrownia „Błysk”"_s);
    EXPECT_EQ(kolumna(u"Prąd"_s, "DZIEN_PLATNOSCI"), u"10"_s);
    EXPECT_EQ(kolumna(u"Prąd"_s, "DZIEN_ALARMU"), u"5"_s);
    // The amount was never touched and is stored as zero, not as NULL.
    EXPECT_EQ(kolumna(u"Prąd"_s, "WARTOSC"), u"0,00"_s);
    EXPECT_FALSE(w.cmdok->isEnabled());

    // the window closed: a pick for it only beeps
    w.hide();
    const int przed = platform::ui::BeepCount();
    QTest::mouseClick(slownik->cmdwybierz, Qt::LeftButton);
    EXPECT_EQ(platform::ui::BeepCount(), przed + 1);
}

// An account typed as people write it, 26 digits in groups, is taken whole by "Konto:", shown
// whole and stored as typed.
TEST_F(ZaplatyTest, TheAccountTakesASpacedNumberWhole)
{
    // 26 digits and 6 spaces make 32 characters. A limit of 26 characters would cut it to "11 1140
    // 2004 0000 3002 123".
    const QString konto = u"11 1140 2004 0000 3002 1234 5678"_s;
    frmslzapl_term &w = okno();
    QTest::mouseClick(w.cmdnowy, Qt::LeftButton);
    w.txtbank->setText(u"Bank Odbiorcy"_s);
    w.txtnazwazaplaty->setText(u"Gaz"_s);
    // A field on a hidden tab cannot take the focus, so its tab is brought forward before
    // setFocus; the same holds for the day field below.
    w.zakladki->setCurrentIndex(1);
    w.txtnazwa->setText(u"Wodociągi"_s);
    w.txtkonto->setFocus();
    QTest::keyClicks(w.txtkonto, konto);
    EXPECT_EQ(w.txtkonto->text(), konto) << "not cut at 26 characters";
    // Measured in the field's own font, so the check follows whatever font the platform supplies.
    EXPECT_GE(w.txtkonto->width(), w.txtkonto->fontMetrics().horizontalAdvance(konto)) << "shown whole";
    QApplication::setActiveWindow(&w);
    w.zakladki->setCurrentIndex(0);
    w.txtalarm->setText(u"5"_s);
    w.txtdzien->setFocus();
    QTest::keyClicks(w.txtdzien, u"10"_s);
    QTest::keyClick(w.txtdzien, Qt::Key_F10);
    EXPECT_EQ(kolumna(u"Gaz"_s, "KLIENT_KONTO"), konto);
}

} // namespace
