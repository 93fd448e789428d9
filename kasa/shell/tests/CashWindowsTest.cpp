// The cash windows in the real main window: a KP typed as a user types it, the menus that open
// each window, the rights of the browser and of the customer dictionary, and the dictionaries
// acting on the row chosen.
#include "common/print/PrintState.h"
#include "tests/support/CompanyFileCheck.h"
#include "common/print/frmDrukPreview.h"
#include "kasa/cash/Okna.h"
#include "kasa/cash/basKasa.h"
#include "kasa/cash/frmBilansKasy.h"
#include "kasa/cash/frmKontrahenci.h"
#include "kasa/shell/frmfirma.h"
#include "kasa/cash/frmKpKw.h"
#include "kasa/cash/frmRK.h"
#include "kasa/cash/frmSlownik.h"
#include "kasa/cash/frmprzegladanie.h"
#include "kasa/core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/ShellTestSupport.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ModalScript.h"
#include "tests/support/LineBreaks.h"
#include "common/procedures/SentenceAmount.h"

#include "tests/support/QtPrint.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kasa;
using platform::ui::ScriptedUi;

namespace {

class CashWindowsTest : public kasa_shell_test::ShellTest {
protected:
    template <class W>
    W *okno(const char *nazwa)
    {
        return qobject_cast<W *>(ShellTest::okno().Okno(QString::fromLatin1(nazwa)));
    }
    void polecenie(const char *nazwa) { ShellTest::okno().akcja(QString::fromLatin1(nazwa))->trigger(); }
    // A slip of `kwota` for `nazwa` stored (a KW, else the default kind), then the browser opened.
    frmprzegladanie *przegladanie(const QString &nazwa, qint64 kwota, bool kw)
    {
        KpKw d;
        if (kw)
            d.rodzaj = u"KW"_s;
        d.data = QDate::currentDate();
        d.klient.nazwa = nazwa;
        d.pozycje = {{u"x"_s, Currency::fromUnits(kwota), {}}};
        ZapiszKpKw(db(), d);
        polecenie("mnuprzeglad");
        return okno<frmprzegladanie>("frmprzegladanie");
    }
    // Leaves a field as the user does, by moving the focus on.
    static void opusc(QWidget *pole, QWidget *dalej)
    {
        pole->setFocus();
        QApplication::processEvents();
        dalej->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(CashWindowsTest, AReceiptTypedAsAUserTypesIt)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Hurtownia Alfa"_s}, {u"MIASTO"_s, u"Łódź"_s}, {u"NIP"_s, u"111"_s}});
    QStringList drukowane;
    common::registerPrintout(u"kpkw"_s, [&](const common::PrintRequest &r, platform::print::PrintDevice &) {
        drukowane << r.ParametrWydruku;
    });

    ShellTest::okno().show();
    QAction *kp = ShellTest::okno().akcja(u"mnudok(0)"_s);
    EXPECT_EQ(kp->text(), u"&KP - Duve przyjmie"_s);
    kp->trigger();
    auto *e = okno<frmKpKw>("frmKpKw");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->lbldok->text(), u"KP"_s);
    EXPECT_EQ(e->txtnumer->text(), u"1"_s);
    EXPECT_EQ(e->cmdok->text(), u"    &Wystaw          {F10}"_s);

    // the customer through Szukaj and the dictionary's Wybierz
    e->cmdszukaj->click();
    auto *k = okno<frmKontrahenci>("frmKontrahenci");
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->lstkontrahent->count(), 1);
    k->lstkontrahent->setCurrentRow(0);
    EXPECT_EQ(k->cmdwybierz->text(), u"&Wybierz   (F4)"_s);
    k->cmdwybierz->click();
    EXPECT_EQ(e->txtnazwa->text(), u"Hurtownia Alfa"_s);
    EXPECT_EQ(e->txtmiasto->text(), u"Łódź"_s);

    // two lines: leaving Konto adds each; an amount beyond the grosz is refused and kept for mending
    e->lstTresc->setEditText(u"Wpłata"_s);
    e->txtwartosc->setText(u"10"_s);
    opusc(e->txtKonto, e->lstTresc);
    EXPECT_EQ(e->lstLista->item(0)->text(), WierszPozycji(u"Wpłata"_s, u"10,00"_s, {})) << "shown to the grosz";
    e->lstTresc->setEditText(u"Zaliczka"_s);
    e->txtwartosc->setText(u"5,555"_s);
    ScriptedUi::expectText(u"Kwota „5,555” ma więcej niż dwa miejsca po przecinku."_s, platform::ui::vbOK);
    opusc(e->txtKonto, e->lstTresc);
    ASSERT_EQ(e->lstLista->count(), 1);
    EXPECT_EQ(e->txtwartosc->text(), u"5,555"_s);
    e->txtwartosc->setText(u"5,56"_s);
    opusc(e->txtKonto, e->lstTresc);
    ASSERT_EQ(e->lstLista->count(), 2);
    EXPECT_TRUE(e->lstLista->item(1)->text().startsWith(u"Zaliczka"_s.leftJustified(50) + u" 5,56 "_s));
    EXPECT_EQ(e->lblSuma->text(), u"15,56 zł"_s);

    // F10 issues; the copies dialog is cancelled
    testing_support::ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { testing_support::click(dialog, "cmdanuluj"); });
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_TRUE(drukowane.isEmpty()) << "cancelled";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KPKW WHERE RODZAJ = 'KP' AND NUMER = 1 AND NR_KASY = 1"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KPKW_LISTA"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT STAN FROM KASY WHERE ID = 1"_s).value<Currency>(), Currency::fromDouble(15.56));
    EXPECT_EQ(db().scalar(u"SELECT NR_KP FROM KASY WHERE ID = 1"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KONTRAHENCI"_s).toInt(), 1) << "the customer was found";
    EXPECT_EQ(e->txtnumer->text(), u"2"_s) << "ready for the next slip";
    EXPECT_EQ(e->lstLista->count(), 0);
    EXPECT_EQ(ScriptedUi::log().size(), 1) << "the refused amount alone";
}

TEST_F(CashWindowsTest, EachMenuItemOpensItsWindow)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    const struct {
        const char *item, *window, *caption;
    } items[] = {{"mnurapkas", "frmRK", "Raport kasowy"},
                 {"mnuprzeglad", "frmprzegladanie", "Przeglądanie"},
                 {"mnuBilansKasy", "frmBilansKasy", "Bilans Kasy"},
                 {"mnukontrahenci", "frmKontrahenci", "Kontrahenci"},
                 {"mnusl(0)", "frmSlownik", "Słownik - kasy"},
                 {"mnusl(1)", "frmSlownik", "Słownik - operacja"},
                 {"mnusl(2)", "frmSlownik", "Słownik - treść"}};
    for (const auto &i : items) {
        polecenie(i.item);
        QWidget *w = ShellTest::okno().Okno(QString::fromLatin1(i.window));
        ASSERT_NE(w, nullptr) << i.item;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(i.caption));
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// "Usuń" asks about the slip the clerk stands on and, whatever the answer, leaves him there (or
// on the slip that took the deleted one's place): the next "Usuń" names the next slip.
TEST_F(CashWindowsTest, TheBrowserDeletesTheSlipChosenAndStaysOnItsRow)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    for (int i = 1; i <= 3; ++i) {
        KpKw d;
        d.rodzaj = u"KW"_s;
        d.data = QDate::currentDate();
        d.klient.nazwa = u"Odbiorca %1"_s.arg(i);
        d.pozycje = {{u"x"_s, Currency::fromUnits(i), {}}};
        ZapiszKpKw(db(), d);
    }
    polecenie("mnuprzeglad");
    auto *b = okno<frmprzegladanie>("frmprzegladanie");
    ASSERT_NE(b, nullptr);
    b->lstrodzaj->setCurrentIndex(1);
    b->zakladki->setCurrentIndex(1);
    ASSERT_EQ(b->lstwynik->count(), 3);
    b->lstwynik->setCurrentRow(2);
    ScriptedUi::expectText(u"dla: Odbiorca 3"_s, platform::ui::vbNo);
    b->cmdusun->click();
    EXPECT_EQ(b->lstwynik->currentRow(), 2) << "Nie leaves the row chosen";
    QEvent aktywne(QEvent::WindowActivate); // the window active again once the question is gone
    QApplication::sendEvent(b, &aktywne);
    EXPECT_EQ(b->lstwynik->currentRow(), 2) << "the list rebuilt keeps the row";
    ScriptedUi::expectText(u"dla: Odbiorca 3"_s, platform::ui::vbYes);
    b->cmdusun->click();
    EXPECT_EQ(db().scalar(u"SELECT group_concat(KLIENT_NAZWA) FROM KPKW"_s).toString(), u"Odbiorca 1,Odbiorca 2"_s);
    ASSERT_EQ(b->lstwynik->count(), 2);
    EXPECT_EQ(b->lstwynik->currentRow(), 1);
    b->lstwynik->setCurrentRow(0);
    ScriptedUi::expectText(u"dla: Odbiorca 1"_s, platform::ui::vbNo);
    b->cmdusun->click();
    EXPECT_EQ(b->lstwynik->currentRow(), 0);
}

// A slip opened from the browser by its button: the browser keeps the keys in the result, where
// they come back once the editor is closed, not on the button.
TEST_F(CashWindowsTest, TheBrowserKeepsTheKeysInTheResultForWhenTheEditorCloses)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    auto *b = przegladanie(u"Odbiorca"_s, 1, true);
    ASSERT_NE(b, nullptr);
    b->lstrodzaj->setCurrentIndex(1);
    b->zakladki->setCurrentIndex(1);
    ASSERT_EQ(b->lstwynik->count(), 1);
    b->lstwynik->setCurrentRow(0);
    b->cmdpokaz->setFocus();
    b->cmdpokaz->click();
    EXPECT_EQ(b->focusWidget(), b->lstwynik);
}

// A slip inside an issued cash report says so as it opens for a change, and opens to be viewed:
// the clerk types nothing that Wystaw would refuse; a slip outside every report opens to change.
TEST_F(CashWindowsTest, ASlipInsideAnIssuedReportSaysSoAsItOpensForAChange)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    const QDate dzis = QDate::currentDate();
    for (const QString &nazwa : {u"W raporcie"_s, u"Po raporcie"_s}) {
        KpKw d;
        d.rodzaj = u"KP"_s;
        d.data = nazwa == u"W raporcie"_s ? dzis.addDays(-1) : dzis;
        d.klient.nazwa = nazwa;
        d.pozycje = {{u"x"_s, Currency::fromUnits(10), {}}};
        ZapiszKpKw(db(), d);
    }
    suite_test::StoredByHand(u"RK"_s,
                             db().insert(u"RK"_s, {{u"NUMER"_s, 1},
                                                   {u"NR_KASY"_s, 1},
                                                   {u"OD_DNIA"_s, dzis.addDays(-1)},
                                                   {u"DO_DNIA"_s, dzis.addDays(-1)}}),
                             u"a cash report stored by hand over the slip's day"_s);
    polecenie("mnuprzeglad");
    auto *b = okno<frmprzegladanie>("frmprzegladanie");
    ASSERT_NE(b, nullptr);
    b->lstrodzaj->setCurrentIndex(0);
    b->zakladki->setCurrentIndex(1);
    ASSERT_EQ(b->lstwynik->count(), 2);
    for (int wiersz = 0; wiersz < 2; ++wiersz) {
        b->lstwynik->setCurrentRow(wiersz);
        const bool wRaporcie = b->lstwynik->item(wiersz)->text().contains(u"W raporcie"_s);
        if (wRaporcie)
            ScriptedUi::expectText(u"należy do okresu raportu kasowego RK 1"_s, platform::ui::vbOK);
        b->cmdzmien->click();
        auto *e = okno<frmKpKw>("frmKpKw");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->txtnazwa->text(), wRaporcie ? u"W raporcie"_s : u"Po raporcie"_s);
        EXPECT_EQ(e->lstKasy->currentIndex(), 0) << "the slip's desk, the editor first opened by the browser";
        EXPECT_EQ(e->cmdok->isEnabled(), !wRaporcie) << wiersz;
        EXPECT_EQ(g().TrybEdytora, wRaporcie ? 2 : 1) << wiersz;
    }
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

// The line's Konto the editor offered from the payer's NIP follows the payer: another customer
// chosen, or the NIP typed anew, changes it; a Konto the clerk typed stays.
TEST_F(CashWindowsTest, AChangedPayerChangesTheLinesKonto)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    g().PodpowiadajKonto = true;
    const qint64 a = db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Hurtownia Alfa"_s}, {u"NIP"_s, u"111-222-33-44"_s}});
    const qint64 b = db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Sklep Beta"_s}, {u"NIP"_s, u"555-666-77-88"_s}});
    common::registerPrintout(u"kpkw"_s, [](const common::PrintRequest &, platform::print::PrintDevice &) {});
    ShellTest::okno().show();
    polecenie("mnudok(0)");
    auto *e = okno<frmKpKw>("frmKpKw");
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->WybranoKontrahenta(qint32(a)));
    e->lstTresc->setEditText(u"Wpłata"_s);
    e->txtwartosc->setText(u"10"_s);
    opusc(e->txtKonto, e->lstTresc); // Konto offered from the NIP
    e->lstTresc->setEditText(u"Zaliczka"_s);
    e->txtwartosc->setText(u"5"_s);
    e->txtKonto->setFocus();
    QApplication::processEvents();
    e->txtKonto->setText(u"130"_s);
    e->lstTresc->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(e->lstLista->count(), 2);
    ASSERT_EQ(e->Pozycje().at(0).konto, u"111-222-33-44"_s);

    ASSERT_TRUE(e->WybranoKontrahenta(qint32(b)));
    EXPECT_EQ(e->Pozycje().at(0).konto, u"555-666-77-88"_s) << "another customer chosen";
    EXPECT_EQ(e->lstLista->item(0)->text(), WierszPozycji(u"Wpłata"_s, u"10,00"_s, u"555-666-77-88"_s));
    e->txtnip->selectAll();
    QTest::keyClicks(e->txtnip, u"999-000-11-22"_s);
    EXPECT_EQ(e->Pozycje().at(0).konto, u"999-000-11-22"_s) << "the NIP typed anew";
    EXPECT_EQ(e->Pozycje().at(1).konto, u"130"_s);

    testing_support::ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { testing_support::click(dialog, "cmdanuluj"); });
    e->cmdok->click();
    EXPECT_EQ(db().scalar(u"SELECT group_concat(KONTO, ' ') FROM (SELECT KONTO FROM KPKW_LISTA ORDER BY ID)"_s)
                  .toString(),
              u"999-000-11-22 130"_s);
}

// Escape in a slip cancels it, asking first when something is typed (No keeps the typing); in the
// cash report, the balance close and the settings it closes the window, settings being changed
// only with the user's word.
TEST_F(CashWindowsTest, EscapeCancelsAsksBeforeLosingTypingAndCloses)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    ShellTest::okno().show();
    polecenie("mnudok(0)");
    auto *e = okno<frmKpKw>("frmKpKw");
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e->txtnazwa, Qt::Key_Escape);
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << "nothing typed: nothing asked";
    QTest::keyClicks(e->txtnazwa, u"Hurtownia"_s);
    ScriptedUi::expectText(u"Wyczyścić okno bez zapisania wpisanych danych?"_s, platform::ui::vbNo);
    QTest::keyClick(e->txtnazwa, Qt::Key_Escape);
    EXPECT_EQ(e->txtnazwa->text(), u"Hurtownia"_s) << "No keeps the typing";
    ScriptedUi::expectText(u"Wyczyścić okno bez zapisania wpisanych danych?"_s, platform::ui::vbYes);
    QTest::keyClick(e->txtnazwa, Qt::Key_Escape);
    EXPECT_EQ(e->txtnazwa->text(), QString());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 0);

    const auto zamkniete = [this](const char *nazwa) {
        QApplication::processEvents();
        const QWidget *w = ShellTest::okno().Okno(QString::fromLatin1(nazwa));
        return !w || !w->isVisible();
    };
    const struct {
        const char *polecenie, *okno;
    } okna[] = {{"mnurapkas", "frmRK"}, {"mnuBilansKasy", "frmBilansKasy"}, {"mnuustaw", "frmUstawienia"}};
    for (const auto &o : okna) {
        SCOPED_TRACE(o.okno);
        polecenie(o.polecenie);
        QWidget *w = ShellTest::okno().Okno(QString::fromLatin1(o.okno));
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(zamkniete(o.okno));
        QWidget *cel = QApplication::focusWidget(); // the key goes where the focus is in the window
        QTest::keyClick(cel && w->isAncestorOf(cel) ? cel : w, Qt::Key_Escape);
        EXPECT_TRUE(zamkniete(o.okno));
    }

    polecenie("mnuustaw");
    QWidget *u = ShellTest::okno().Okno(u"frmUstawienia"_s);
    ASSERT_NE(u, nullptr);
    testing_support::click(u, "cmdzmien");
    auto *nr1 = u->findChild<QLineEdit *>(u"txtNrR1"_s);
    ASSERT_NE(nr1, nullptr);
    nr1->setText(u"ABC"_s);
    nr1->setFocus();
    ScriptedUi::expectText(u"Zamknąć okno bez zapisania zmian?"_s, platform::ui::vbNo);
    QTest::keyClick(nr1, Qt::Key_Escape);
    EXPECT_FALSE(zamkniete("frmUstawienia"));
    EXPECT_EQ(nr1->text(), u"ABC"_s);
    ScriptedUi::expectText(u"Zamknąć okno bez zapisania zmian?"_s, platform::ui::vbYes);
    QTest::keyClick(nr1, Qt::Key_Escape);
    EXPECT_TRUE(zamkniete("frmUstawienia"));
    EXPECT_NE(db().scalar(u"SELECT RNr1 FROM tWersja"_s).toString(), u"ABC"_s);
}

// Without "Operacje" the browser refuses a change and a deletion, each with its own text; the
// dictionary opened by Szukaj without "Slowniki" only chooses.
TEST_F(CashWindowsTest, RightsOfTheBrowserAndTheDictionary)
{
    otworzFirme();
    zaloguj(u"Ewa"_s, {true, false, true, false, false, false});
    auto *b = przegladanie(u"Beta"_s, 5, false);
    ASSERT_NE(b, nullptr);
    b->zakladki->setCurrentIndex(1);
    ASSERT_EQ(b->lstwynik->count(), 1);
    b->lstwynik->setCurrentRow(0);
    ScriptedUi::expectText(u"zmiana wystawionych dokumentów)"_s, platform::ui::vbOK);
    b->cmdzmien->click();
    ScriptedUi::expectText(u"zmiana wystawionych okumentów)"_s, platform::ui::vbOK);
    b->cmdusun->click();
    for (const auto &shown : ScriptedUi::log())
        EXPECT_EQ(shown.title, u"Ochrona"_s);
    EXPECT_EQ(ShellTest::okno().Okno(u"frmKpKw"_s), nullptr) << "no editor opened";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 1);

    b->cmdszukaj->click();
    auto *k = okno<frmKontrahenci>("frmKontrahenci");
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->cmdnowy->isEnabled());
    EXPECT_FALSE(k->cmdusun->isEnabled());
    k->lstkontrahent->setCurrentRow(0);
    k->cmdwybierz->click();
    EXPECT_EQ(b->txtkontrahent->text(), u"Beta"_s);
    EXPECT_FALSE(b->findChild<QLabel *>(u"lblkontrahentid"_s)->text().isEmpty());
}

// A customer's NIP or postal code typed against its rule is refused at OK with the field named,
// the cursor in it and the typing kept; a number stored before is kept as it is when the card is
// changed, and the company data's NIP is checked alike.
TEST_F(CashWindowsTest, ACustomersNipOrPostalCodeAgainstItsRuleIsRefusedNamingItsField)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    const qint64 stary = db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Alfa"_s}, {u"NIP"_s, u"111"_s}});
    polecenie("mnukontrahenci");
    auto *k = okno<frmKontrahenci>("frmKontrahenci");
    ASSERT_NE(k, nullptr);
    k->FillLista();
    k->cmdnowy->click();
    k->txtnazwa->setText(u"Beta"_s);
    k->txtNip->setText(u"123-456-32-19"_s);
    ScriptedUi::expectText(u"Pole „NIP” – '123-456-32-19' nie jest numerem NIP-u: błędna cyfra kontrolna."_s,
                           platform::ui::vbOK);
    k->cmdok->click();
    EXPECT_EQ(k->focusWidget(), k->txtNip);
    EXPECT_EQ(k->txtNip->text(), u"123-456-32-19"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KONTRAHENCI"_s).toInt(), 1) << "nothing stored";
    k->txtNip->setText(u"1234563218"_s);
    k->txtkod->setText(u"0-0950"_s);
    ScriptedUi::expectText(u"Pole „Kod” – '0-0950' nie jest kodem pocztowym (wzór: NN-NNN)."_s, platform::ui::vbOK);
    k->cmdok->click();
    EXPECT_EQ(k->focusWidget(), k->txtkod);
    k->txtkod->setText(u"00-950"_s);
    k->cmdok->click();
    EXPECT_EQ(db().scalar(u"SELECT NIP || ' ' || KOD FROM KONTRAHENCI WHERE NAZWA = 'Beta'"_s).toString(),
              u"1234563218 00-950"_s);

    k->FillLista();
    for (int r = 0; r < k->lstkontrahent->count(); ++r)
        if (k->lstkontrahent->item(r)->text() == u"Alfa"_s)
            k->lstkontrahent->setCurrentRow(r);
    k->cmdzmien->click();
    k->txtulica->setText(u"Polna 1"_s);
    k->cmdok->click();
    EXPECT_EQ(db().scalar(u"SELECT ULICA || ' ' || NIP FROM KONTRAHENCI WHERE ID = ?"_s, {stary}).toString(),
              u"Polna 1 111"_s)
        << "the NIP stored before is kept";
    EXPECT_EQ(ZlyNumerKontrahenta({0, u"X"_s, {}, {}, {}, {}, u"111"_s}, nullptr)->tekst,
              u"Pole „NIP” – '111' nie jest numerem NIP-u: NIP ma 10 cyfr, wpisano 3."_s)
        << "typed anew it is refused";

    polecenie("mnufirmadane");
    auto *f = okno<frmfirma>("frmfirma");
    ASSERT_NE(f, nullptr);
    f->cmdzmien->click();
    f->txtNip->setText(u"123-456-32-10"_s);
    ScriptedUi::expectText(u"Pole „NIP” – '123-456-32-10' nie jest numerem NIP-u: błędna cyfra kontrolna."_s,
                           platform::ui::vbOK);
    f->cmdok_Click();
    EXPECT_EQ(f->focusWidget(), f->txtNip);
    EXPECT_TRUE(f->cmdok->isEnabled()) << "still editing";
    f->txtNip->setText(u"DE123456789"_s); // another country's number
    f->cmdok_Click();
    EXPECT_EQ(db().scalar(u"SELECT NIP FROM FIRMA"_s).toString(), u"DE123456789"_s);
}

// Two entries of one name: each row acts on its own id.
TEST_F(CashWindowsTest, DictionariesActOnTheRowChosen)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    const qint64 pierwszy = db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Alfa"_s}, {u"MIASTO"_s, u"Kraków"_s}});
    const qint64 drugi = db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Alfa"_s}, {u"MIASTO"_s, u"Gdańsk"_s}});
    polecenie("mnukontrahenci");
    auto *k = okno<frmKontrahenci>("frmKontrahenci");
    ASSERT_NE(k, nullptr);
    k->FillLista();
    k->lstkontrahent->setCurrentRow(1);
    EXPECT_EQ(k->txtmiasto->text(), u"Gdańsk"_s);
    ScriptedUi::expectText(u"Jesteś pewien że chcesz usunąć - Alfa"_s, platform::ui::vbYes);
    k->cmdusun->click();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KONTRAHENCI WHERE ID = ?"_s, {drugi}).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KONTRAHENCI WHERE ID = ?"_s, {pierwszy}).toInt(), 1);

    db().insert(u"TRESC"_s, {{u"NAZWA"_s, u"Wpłata"_s}});
    const qint64 t2 = db().insert(u"TRESC"_s, {{u"NAZWA"_s, u"Wpłata"_s}});
    polecenie("mnusl(2)");
    auto *s = okno<frmSlownik>("frmSlownik");
    ASSERT_NE(s, nullptr);
    const int wiersz = s->lista->count() - 1;
    s->lista->setCurrentRow(wiersz);
    ASSERT_EQ(s->IdBiezacego(), t2);
    s->cmdzmien->click();
    s->txtnazwa->setText(u"Wpłata gotówką"_s);
    s->cmdok->click();
    EXPECT_EQ(db().scalar(u"SELECT NAZWA FROM TRESC WHERE ID = ?"_s, {t2}).toString(), u"Wpłata gotówką"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM TRESC WHERE NAZWA = 'Wpłata'"_s).toInt(), 1);
    EXPECT_TRUE(std::any_of(g().Tresci.begin(), g().Tresci.end(), [](const Pozycja &p) { return p.nazwa == u"Wpłata gotówką"_s; }));

    polecenie("mnusl(0)");
    EXPECT_FALSE(s->cmdnowy->isEnabled()) << "desks are only renamed";
    EXPECT_FALSE(s->cmdusun->isEnabled());

    // a desk's name is typed whole; one longer than the 5 characters a number holds is refused
    // with a word and kept for mending
    ShellTest::okno().show();
    QApplication::setActiveWindow(&ShellTest::okno());
    s->lista->setCurrentRow(0);
    s->cmdzmien->click();
    s->txtnazwa->setFocus();
    s->txtnazwa->selectAll();
    testing_support::typeKeys(u"Kasa główna"_s);
    EXPECT_EQ(s->txtnazwa->text(), u"Kasa główna"_s);
    ScriptedUi::expectText(u"Nazwa kasy może mieć najwyżej 5 znaków, a „Kasa główna” ma ich 11."_s, platform::ui::vbOK);
    QTest::keyClick(s->txtnazwa, Qt::Key_F10);
    EXPECT_EQ(db().scalar(u"SELECT NAZWA FROM KASY WHERE ID = 1"_s).toString(), u"01"_s);
    EXPECT_EQ(s->txtnazwa->text(), u"Kasa główna"_s);
    EXPECT_TRUE(s->cmdok->isEnabled()) << "still editing";
    s->txtnazwa->setText(u"KAS1"_s);
    QTest::keyClick(s->txtnazwa, Qt::Key_F10);
    EXPECT_EQ(db().scalar(u"SELECT NAZWA FROM KASY WHERE ID = 1"_s).toString(), u"KAS1"_s);

    // a desk with documents says how many will read the new name in their numbers, and asks
    const QDate dzis = QDate::currentDate();
    for (int i = 0; i < 2; ++i) {
        KpKw d;
        d.data = dzis;
        d.klient.nazwa = u"Wpłacający"_s;
        d.pozycje = {{u"x"_s, Currency::fromUnits(5), {}}};
        ZapiszKpKw(db(), d);
    }
    ZapiszRaport(db(), RaportKasowy{0, {}, dzis, dzis, 1, {}});
    for (const int odpowiedz : {platform::ui::vbNo, platform::ui::vbYes}) {
        s->lista->setCurrentRow(0);
        s->cmdzmien->click();
        s->txtnazwa->setText(u"KASA1"_s);
        ScriptedUi::expectText(u"Po zmianie nazwy kasy „KAS1” na „KASA1” 2 wystawionych dokumentów KP i KW oraz 1 "
                               u"raportów kasowych tej kasy będzie mieć w numerze nową nazwę"_s,
                               odpowiedz);
        QTest::keyClick(s->txtnazwa, Qt::Key_F10);
        const QString nazwa = odpowiedz == platform::ui::vbYes ? u"KASA1"_s : u"KAS1"_s;
        EXPECT_EQ(db().scalar(u"SELECT NAZWA FROM KASY WHERE ID = 1"_s).toString(), nazwa);
        EXPECT_EQ(db().scalar(u"SELECT group_concat(DISTINCT NUMER_R) FROM KPKW"_s).toString(),
                  u"%1/%2"_s.arg(nazwa).arg(dzis.year()));
        if (odpowiedz == platform::ui::vbNo)
            s->cmdanuluj->click();
    }
}

// The customer card and the dictionary change the row as they showed it: when another desk
// stored a change in between, OK is refused with what is stored, nothing is written and the
// typing stays; cancel then shows the stored row.
TEST_F(CashWindowsTest, ACardOrDictionaryChangedMeanwhileIsNotSavedOver)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    const qint64 klient = db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Alfa"_s}, {u"ULICA"_s, u"Długa 1"_s}});
    const qint64 tresc = db().insert(u"TRESC"_s, {{u"NAZWA"_s, u"Wpłata"_s}});
    const struct {
        const char *polecenie, *okno, *lista,
            *pole;              // the menu command, the window, its list and the field typed into
        const char16_t *wiersz; // the row changed, as the list shows it
        qint64 id;
        const char16_t *innaZmiana; // another desk's change of row ?, meanwhile
        const char16_t *odmowa;
        const char16_t *sql; // what is stored afterwards, of row ?
        const char16_t *zapisany;
    } cases[] = {
        {"mnukontrahenci", "frmKontrahenci", "lstkontrahent", "txtulica", u"Alfa", klient,
         u"UPDATE KONTRAHENCI SET NAZWA = 'Beta' WHERE ID = ?",
         u"Ten kontrahent został w międzyczasie zmieniony na innym stanowisku. Zmiany nie zostały zapisane.\r\n"
         u"Zapisany kontrahent: Beta, Długa 1.",
         u"SELECT NAZWA || ' | ' || ULICA FROM KONTRAHENCI WHERE ID = ?", u"Beta | Długa 1"},
        {"mnusl(2)", "frmSlownik", "lista", "txtnazwa", u"Wpłata", tresc,
         u"UPDATE TRESC SET NAZWA = 'Zaliczka' WHERE ID = ?",
         u"Ten element został w międzyczasie zmieniony na innym stanowisku. Zmiany nie zostały zapisane.\r\n"
         u"Zapisany element: Zaliczka.",
         u"SELECT NAZWA FROM TRESC WHERE ID = ?", u"Zaliczka"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.okno);
        polecenie(c.polecenie);
        QWidget *w = ShellTest::okno().Okno(QString::fromLatin1(c.okno));
        ASSERT_NE(w, nullptr);
        const auto przycisk = [w](const char *nazwa) {
            w->findChild<QPushButton *>(QString::fromLatin1(nazwa))->click();
        };
        auto *lista = w->findChild<QListWidget *>(QString::fromLatin1(c.lista));
        auto *pole = w->findChild<QLineEdit *>(QString::fromLatin1(c.pole));
        lista->setCurrentItem(lista->findItems(QString::fromUtf16(c.wiersz), Qt::MatchExactly).value(0));
        przycisk("cmdzmien");
        pole->setText(u"Krótka 2"_s);
        db().execute(QString::fromUtf16(c.innaZmiana), {c.id});
        ScriptedUi::expectText(QString::fromUtf16(c.odmowa), platform::ui::vbOK);
        przycisk("cmdok");
        EXPECT_EQ(db().scalar(QString::fromUtf16(c.sql), {c.id}).toString(), QString::fromUtf16(c.zapisany));
        EXPECT_EQ(pole->text(), u"Krótka 2"_s) << "the typing stays";
        przycisk("cmdanuluj");
        EXPECT_NE(pole->text(), u"Krótka 2"_s);
        EXPECT_TRUE(QString::fromUtf16(c.zapisany).contains(pole->text())) << "the stored row is shown";
    }
}

// A date the close or the report needs that is no date says so and writes nothing.
TEST_F(CashWindowsTest, DatesTheWindowsNeedAreChecked)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    polecenie("mnuBilansKasy");
    auto *bk = okno<frmBilansKasy>("frmBilansKasy");
    ASSERT_NE(bk, nullptr);
    for (QLabel *l : bk->findChildren<QLabel *>())
        for (QPushButton *b : {bk->cmdok, bk->cmdpomoc, bk->cmdkoniec})
            EXPECT_FALSE(l->geometry().intersects(b->geometry())) << l->text().toStdString() << " under a button";
    bk->txtdata->setText(u"31-13-2024"_s);
    ScriptedUi::expectText(u"'31-13-2024' nie jest datą."_s, platform::ui::vbOK);
    EXPECT_FALSE(bk->cmdok_Click());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 0);
    bk->txtdata->setText(u"31-12-2024"_s);
    // a desk with nothing to close is refused, not offered a close of nothing
    ScriptedUi::expectText(u"Do dnia 31-12-2024 kasa nie ma dokumentów KP ani KW: nie ma czego zamykać."_s,
                           platform::ui::vbOK);
    EXPECT_FALSE(bk->cmdok_Click());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 0);
    for (const QDate &d : {QDate(2024, 12, 3), QDate(2024, 12, 17)}) {
        KpKw kp;
        kp.data = d;
        kp.klient.nazwa = u"Odbiorca"_s;
        kp.pozycje = {{u"x"_s, Currency::fromUnits(123), {}}};
        ZapiszKpKw(db(), kp);
    }
    // the close proposes the desk's last day with slips, and says that day takes no more cash
    bk->lstKasy->activated(0);
    EXPECT_EQ(bk->txtdata->text(), u"17-12-2024"_s);
    ScriptedUi::expectText(u"usunie 2 dok. KP i 0 dok. KW, i zastąpi je dokumentem bilansu."_s, platform::ui::vbNo);
    EXPECT_FALSE(bk->cmdok_Click()) << "Nie deletes nothing";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 2);
    ScriptedUi::expectText(u"Po bilansie kasa nie przyjmie dokumentów KP ani KW z datą do dnia 17-12-2024 włącznie"_s,
                           platform::ui::vbYes);
    // the number of the balance slip is shown whole on one line, whatever the box's width
    const QString numer = common::basForm::NumerWZdaniu(u"KP 3/01/2024"_s);
    ScriptedUi::expectText(u"Bilans wykonany: kasę 01 zamknięto na dzień 17-12-2024 dokumentem %1 na kwotę "
                           u"246,00 zł."_s.arg(numer),
                           platform::ui::vbOK);
    EXPECT_TRUE(bk->cmdok_Click());
    EXPECT_EQ(testing_support::widthSplitting(ScriptedUi::log().last().text, numer), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KPKW WHERE KLIENT_NAZWA = 'Bilans kasy'"_s).toInt(), 1);
    for (QLabel *l : bk->findChildren<QLabel *>())
        EXPECT_FALSE(l->text().contains(u"wyzeruje"_s)) << "the numbering runs on";
    // closed, the desk has nothing more to close up to that day
    ScriptedUi::expectText(u"Od bilansu z dnia 17-12-2024 do dnia 17-12-2024 kasa nie ma dokumentów"_s, platform::ui::vbOK);
    EXPECT_FALSE(bk->cmdok_Click());

    polecenie("mnurapkas");
    auto *rk = okno<frmRK>("frmRK");
    ASSERT_NE(rk, nullptr);
    rk->lblod_dnia->setText(u"abc"_s);
    ScriptedUi::expectText(u"'abc' nie jest datą."_s, platform::ui::vbOK);
    EXPECT_FALSE(rk->cmdok_Click());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM RK"_s).toInt(), 0);
}

// The report window offers the report after the last one, opening at its closing; a first day
// typed takes the opening of the report ending the day before it, 0 when there is none.
TEST_F(CashWindowsTest, TheReportsOpeningFollowsTheFirstDayTyped)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    const auto raport = [&](const QDate &od, const QDate &do_, const char *zamkniecie) {
        suite_test::StoredByHand(
            u"RK"_s,
            db().insert(u"RK"_s, {{u"NUMER"_s, 1}, {u"NR_KASY"_s, 1}, {u"OD_DNIA"_s, od}, {u"DO_DNIA"_s, do_},
                                  {u"STAN_KASY_O"_s, QVariant::fromValue(Currency::fromDecimalText(
                                                         QString::fromLatin1(zamkniecie)))}}),
            u"a cash report stored by hand around the day typed"_s);
    };
    raport({2024, 1, 1}, {2024, 1, 31}, "90");
    raport({2024, 3, 1}, {2024, 3, 31}, "117.29");
    polecenie("mnurapkas");
    auto *rk = okno<frmRK>("frmRK");
    ASSERT_NE(rk, nullptr);
    EXPECT_EQ(rk->lblod_dnia->text(), u"01-04-2024"_s);
    EXPECT_EQ(rk->lblstan_p->text(), u"117,29 zł"_s);
    const struct {
        const char16_t *od, *stan;
    } dni[] = {{u"01-02-2024", u"90,00 zł"}, {u"01-01-2024", u"0,00 zł"}, {u"01-04-2024", u"117,29 zł"}};
    for (const auto &d : dni) {
        rk->lblod_dnia->setText(QString::fromUtf16(d.od));
        opusc(rk->lblod_dnia, rk->lbldo_dnia);
        EXPECT_EQ(rk->lblstan_p->text(), QString::fromUtf16(d.stan)) << QString::fromUtf16(d.od).toStdString();
    }
}

// The year's first cash report does not reach into the new year: after RK 1/WIS1 ending 16
// December of last year the window proposes 17 - 31 December as RK 2 of last year's series, with
// December's slip alone; once stored, the next one runs from 1 January to today as RK 1 of this
// year.
TEST_F(CashWindowsTest, AReportIsProposedWithinTheYearOfItsFirstDay)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    db().execute(u"UPDATE KASY SET NAZWA = 'WIS1' WHERE ID = 1"_s);
    basKasa::LoadKasy(db());
    const QDate dzis = QDate::currentDate();
    const int ubiegly = dzis.year() - 1;
    const auto kp = [&](const QDate &dzien, int zl) {
        KpKw d;
        d.data = dzien;
        d.klient.nazwa = u"Utarg"_s;
        d.pozycje = {{u"Utarg"_s, Currency::fromUnits(zl), {}}};
        ZapiszKpKw(db(), d);
    };
    kp({ubiegly, 12, 5}, 40);
    kp({ubiegly, 12, 20}, 25);
    kp({dzis.year(), 1, 2}, 10);
    ASSERT_EQ(ZapiszRaport(db(), {0, {}, {ubiegly, 12, 1}, {ubiegly, 12, 16}, 1, {}}).numer, 1);
    polecenie("mnurapkas");
    auto *rk = okno<frmRK>("frmRK");
    ASSERT_NE(rk, nullptr);
    const auto dzien = [](const QDate &d) { return common::basForm::DataTekst(d); };
    EXPECT_EQ(rk->lblod_dnia->text(), dzien({ubiegly, 12, 17}));
    EXPECT_EQ(rk->lbldo_dnia->text(), dzien({ubiegly, 12, 31}));
    EXPECT_EQ(rk->txtNumer->text() + u'/' + rk->lblnumer->text(), u"2/WIS1/%1"_s.arg(ubiegly));
    EXPECT_EQ(rk->Lista->rowCount(), 1);
    EXPECT_EQ(rk->lblobroty_p->text(), u"25,00 zł"_s);
    EXPECT_EQ(rk->lblstan_r->text(), u"65,00 zł"_s);

    ASSERT_EQ(ZapiszRaport(db(), {2, {}, {ubiegly, 12, 17}, {ubiegly, 12, 31}, 1, {}}).numer, 2);
    rk->Odswiez();
    EXPECT_EQ(rk->lblod_dnia->text(), dzien({dzis.year(), 1, 1}));
    EXPECT_EQ(rk->lbldo_dnia->text(), dzien(dzis));
    EXPECT_EQ(rk->txtNumer->text() + u'/' + rk->lblnumer->text(), u"1/WIS1/%1"_s.arg(dzis.year()));
}

// The slip editor opened on a day its desk closed says so at once and proposes the first day the
// desk takes: the day after the close, past a cash report holding it.
TEST_F(CashWindowsTest, TheSlipEditorOnAClosedDaySaysSoAndProposesTheFirstDayTheDeskTakes)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    const QDate dzis = QDate::currentDate();
    KpKw d;
    d.data = dzis;
    d.klient.nazwa = u"Utarg"_s;
    d.pozycje = {{u"Utarg"_s, Currency::fromUnits(100), {}}};
    ZapiszKpKw(db(), d);
    WykonajBilans(db(), 1, dzis);
    const auto dzien = [](const QDate &x) { return common::basForm::DataTekst(x); };
    ScriptedUi::expectText(u"Kasę zamknięto bilansem z dnia %1. Nie można wystawić dokumentu z datą %1"_s.arg(
                               dzien(dzis)),
                           platform::ui::vbOK);
    polecenie("mnudok(0)");
    auto *e = okno<frmKpKw>("frmKpKw");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(ScriptedUi::pending(), 0) << "said as the window opens";
    EXPECT_TRUE(ScriptedUi::log().last().text.endsWith(
        u"Dokument otrzymał datę %1: pierwszy dzień, którego dokumenty ta kasa przyjmuje."_s.arg(dzien(dzis.addDays(1)))));
    EXPECT_EQ(e->txtdata->text(), dzien(dzis.addDays(1)));

    // a date typed into the closed days is said when the field is left, and moved on as well
    e->txtdata->setText(dzien(dzis.addDays(-3)));
    ScriptedUi::expectText(u"Kasę zamknięto bilansem"_s, platform::ui::vbOK);
    opusc(e->txtdata, e->txtnazwa);
    EXPECT_EQ(e->txtdata->text(), dzien(dzis.addDays(1)));
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

// The report window lists each slip with its text: the texts of all its lines, in their order.
TEST_F(CashWindowsTest, TheReportListsEachSlipWithTheTextOfAllItsLines)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    const struct {
        const char16_t *rodzaj;
        QStringList tresci;
        QString pokazana;
    } slipy[] = {{u"KP", {u"Za fakturę 12"_s, u"Zaliczka"_s, u"Odsetki"_s}, u"Za fakturę 12; Zaliczka; Odsetki"_s},
                 {u"KW", {u"Paliwo"_s}, u"Paliwo"_s}};
    for (const auto &s : slipy) {
        KpKw d;
        d.rodzaj = QString::fromUtf16(s.rodzaj);
        d.data = QDate::currentDate();
        d.klient.nazwa = u"Klient"_s;
        for (const QString &t : s.tresci)
            d.pozycje.append({t, Currency::fromUnits(1), {}});
        ZapiszKpKw(db(), d);
    }
    polecenie("mnurapkas");
    auto *rk = okno<frmRK>("frmRK");
    ASSERT_NE(rk, nullptr);
    ASSERT_EQ(rk->Lista->rowCount(), 2);
    EXPECT_EQ(rk->Lista->horizontalHeaderItem(3)->text(), u"Treść"_s);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(rk->Lista->item(r, 3)->text(), slipy[r].pokazana) << r;
    // the amounts are in sight without scrolling sideways
    rk->show();
    QApplication::processEvents();
    const int ostatnia = rk->Lista->columnCount() - 1;
    EXPECT_LE(rk->Lista->columnViewportPosition(ostatnia) + rk->Lista->columnWidth(ostatnia),
              rk->Lista->viewport()->width());
}

// A clerk's walk through the slip with Enter, and again with Tab: every field in turn, the line
// entry Treść, Wartość, Konto, leaving Konto adds the line and goes back to Treść; with the line
// entry left empty the walk goes on to Wystaw, where Enter issues the slip.
TEST_F(CashWindowsTest, EnterAndTabWalkEveryFieldOfTheSlip)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    common::registerPrintout(u"kpkw"_s, [](const common::PrintRequest &, platform::print::PrintDevice &) {});
    ShellTest::okno().show();
    for (const Qt::Key klawisz : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(klawisz == Qt::Key_Tab ? "Tab" : "Enter");
        QApplication::setActiveWindow(&ShellTest::okno()); // as the system does after the copies dialog
        polecenie("mnudok(1)");
        auto *e = okno<frmKpKw>("frmKpKw");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), e->txtnazwa) << "a new slip starts at the name";
        e->txtnumer->setFocus();
        ASSERT_TRUE(testing_support::walkKeys({{"txtnumer", ""},
                                               {"txtdata", ""},
                                               {"lstKasy", ""},
                                               {"txtnazwa", "Hurtownia"},
                                               {"txtNazwa1", "Alfa"},
                                               {"txtulica", "Polna 1"},
                                               {"txtkod", "90-001"},
                                               {"txtmiasto", "Łódź"},
                                               {"txtnip", "111-222-33-44"},
                                               {"lstOperacja", "Zakup"},
                                               {"lstTresc", "Zaliczka na dostawę"},
                                               {"txtwartosc", "46,25"},
                                               {"txtKonto", "130"},
                                               {"lstTresc", ""},
                                               {"txtwartosc", ""},
                                               {"txtKonto", ""},
                                               {"lstLista", ""}},
                                              klawisz));
        ASSERT_EQ(QApplication::focusWidget(), e->cmdok);
        ASSERT_EQ(e->lstLista->count(), 1);
        EXPECT_EQ(e->lstLista->item(0)->text(), WierszPozycji(u"Zaliczka na dostawę"_s, u"46,25"_s, u"130"_s));

        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { testing_support::click(dialog, "cmdanuluj"); });
        // the desk holds no cash: the clerk pays out all the same
        ScriptedUi::expectText(u"W kasie nie ma tyle gotówki"_s, platform::ui::vbYes);
        QTest::keyClick(e->cmdok, Qt::Key_Return);
        EXPECT_EQ(e->lstLista->count(), 0) << "issued";
    }
    auto rs = db().query(u"SELECT RODZAJ, KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO, "
                         "KLIENT_NIP, OPERACJA, TRESC, KONTO, KPKW.WARTOSC, KPKW_LISTA.WARTOSC FROM KPKW "
                         "JOIN KPKW_LISTA ON KPKW_ID = KPKW.ID ORDER BY NUMER"_s);
    for (int numer = 1; numer <= 2; ++numer) {
        SCOPED_TRACE(numer);
        ASSERT_FALSE(rs.eof());
        QStringList zapisane;
        for (int i = 0; i < 10; ++i)
            zapisane << rs.getString(i);
        EXPECT_EQ(zapisane,
                  (QStringList{u"KW"_s, u"Hurtownia"_s, u"Alfa"_s, u"Polna 1"_s, u"90-001"_s, u"Łódź"_s,
                               u"111-222-33-44"_s, u"Zakup"_s, u"Zaliczka na dostawę"_s, u"130"_s}));
        EXPECT_EQ(rs.getCurrency(10), Currency::fromDecimalText(u"46.25"_s));
        EXPECT_EQ(rs.getCurrency(11), Currency::fromDecimalText(u"46.25"_s));
        rs.next();
    }
    EXPECT_TRUE(rs.eof());
    ASSERT_EQ(ScriptedUi::log().size(), 2);
    EXPECT_TRUE(QString(ScriptedUi::log().at(1).text).replace(QChar(0xA0), u' ').contains(u"stan kasy wyniesie -92,50 zł"_s))
        << ScriptedUi::log().at(1).text.toStdString();
}

// Each slip previewed from the editor comes up in front of it, the editor ready behind it for the
// next slip; also when the preview of the slip before is still open.
TEST_F(CashWindowsTest, ASlipsPreviewComesUpInFrontOfTheEditor)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    common::registerPrintout(u"kpkw"_s, [](const common::PrintRequest &, platform::print::PrintDevice &) {});
    ShellTest::okno().show();
    QApplication::setActiveWindow(&ShellTest::okno());
    polecenie("mnudok(0)");
    auto *e = okno<frmKpKw>("frmKpKw");
    ASSERT_NE(e, nullptr);
    for (const char *nazwa : {"Alfa", "Beta"}) {
        SCOPED_TRACE(nazwa);
        e->txtnazwa->setText(QString::fromLatin1(nazwa));
        e->txtwartosc->setText(u"10"_s);
        ASSERT_TRUE(e->DodajPozycje());
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(true);
            testing_support::click(dialog, "cmdok");
        });
        e->txtnazwa->setFocus();
        QTest::keyClick(e->txtnazwa, Qt::Key_F10);
        QApplication::setActiveWindow(&ShellTest::okno()); // as the system does after the dialog
        QApplication::processEvents();
        auto *podglad = common::frmDrukPreview::instance();
        ASSERT_NE(podglad, nullptr);
        QMdiArea *obszar = ShellTest::okno().findChild<QMdiArea *>();
        ASSERT_NE(obszar->activeSubWindow(), nullptr);
        EXPECT_EQ(obszar->activeSubWindow()->widget(), podglad);
        EXPECT_EQ(obszar->subWindowList(QMdiArea::StackingOrder).constLast()->widget(), podglad) << "on top";
        EXPECT_EQ(e->lstLista->count(), 0) << "the editor is ready for the next slip";
    }
}

} // namespace
