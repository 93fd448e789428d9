// The settlements from the main window: the menu items and the side-panel button open their
// windows, and a payment completed in the real window reaches the document and kasa.

#include "magazyn/core/Globals.h"
#include "tests/support/CompanyFileCheck.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/settlements/PaymentHandOff.h"
#include "magazyn/settlements/frmuzupelnianie_zaplat.h"
#include "magazyn/shell/ServiceWiring.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/ShellTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace platform::ui;
using magazyn_shell_test::ShellTest;

namespace {

// Adds to the shell fixture the program's services, a fixed date and the two rights that the
// settlement menus depend on.
class SettlementsMenuTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The callback asks for okno() at each call, so a window shown by a service lands in the
        // main window that exists at that moment.
        wiring = std::make_unique<ServiceWiring>([this](QWidget *w) { okno().PokazOkno(w); });
        otworzFirme();
        // A fixed today makes the payment date predictable: the test of the payment expects 16
        // June 2025 in the document and in kasa.
        g().Zegar = [] { return QDate(2025, 6, 16); };
        g().PrawoSprzedaz = true; // the customers' payments and the notes sit under the sales right,
        g().PrawoZakup = true;    // the own payments under the purchase right
    }
    void TearDown() override
    {
        // The main window goes before the wiring, so that it does not outlive the services behind
        // its menus; the base class cleans up last.
        okno_.reset();
        wiring.reset();
        ShellTest::TearDown();
    }

    // Hidden windows are counted too, so a second window of the same name is noticed even when it
    // is not in sight.
    int otwarte(const QString &nazwa)
    {
        int n = 0;
        for (QMdiSubWindow *sub : okno().mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == nazwa)
                ++n;
        return n;
    }

    // Reset by hand in TearDown; left to the destructor it would still be alive while the base
    // class cleans up.
    std::unique_ptr<ServiceWiring> wiring;
};

TEST_F(SettlementsMenuTest, EachEntranceOpensItsWindow)
{
    // Three entrances lead to the same window class and differ only in title and in whose payments
    // are shown, hence a title for each case beside the object name.
    const struct {
        const char *name;
        std::function<void(frmMain &)> wejscie;
        const char16_t *okno;
        const char16_t *tytul;
        // Whether the entrance first asks for the order of the list; the answer has to be scripted
        // then.
        bool pytaOPorzadek;
    } cases[] = {
        {"mnukpm", [](frmMain &m) { m.akcja(u"mnukpm"_s)->trigger(); }, u"frmuzupelnianie_zaplat",
         u"Uzupełnianie zapłat kontrahentów", true},
        {"the side-panel button",
         [](frmMain &m) { m.Toolbar->findChild<QToolButton *>(u"Platnosci"_s)->click(); },
         u"frmuzupelnianie_zaplat", u"Uzupełnianie zapłat kontrahentów", true},
        {"mnukwm", [](frmMain &m) { m.akcja(u"mnukwm"_s)->trigger(); }, u"frmuzupelnianie_zaplat",
         u"Uzupełnianie zapłat własnych", true},
        {"mnuNotyodset", [](frmMain &m) { m.akcja(u"mnuNotyodset"_s)->trigger(); },
         u"noty_odsetkowe", u"Nota odsetkowa", false},
        {"mnuUpom", [](frmMain &m) { m.akcja(u"mnuUpom"_s)->trigger(); }, u"upomnienie_o_zaplate",
         u"Wezwanie do zapłaty", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString nazwa = QString::fromUtf16(c.okno);
        for (int raz = 0; raz < 2; ++raz) { // a second time: still one window of its kind
            // The answer is queued before the action, because the question comes up while the
            // action runs. It is queued in both rounds: a window already open asks again.
            if (c.pytaOPorzadek)
                ScriptedUi::expectText(u"Wg numerów - TAK, wg dat płatności - NIE"_s, vbYes);
            c.wejscie(okno());
            QCoreApplication::processEvents();
            EXPECT_EQ(otwarte(nazwa), 1);
        }
        // The count alone cannot tell the customers' payments from the own ones, as both use
        // frmuzupelnianie_zaplat; the title can.
        QWidget *w = okno().Okno(nazwa);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf16(c.tytul));
        // Closed before the next case, which may use the same object name: a window left over
        // would be counted as its own.
        okno().ZamknijOkno(nazwa);
        QCoreApplication::processEvents();
    }
    // Looks back over the dialogs of the five cases: none may have said that a window is not built
    // yet.
    for (const ShownDialog &d : ScriptedUi::log())
        EXPECT_FALSE(d.text.contains(u"nie jest jeszcze zbudowana"_s)) << d.text.toStdString();
}

// The recording kasa of the test.
struct Kasa final : IKasaServer {
    // Keeps only a reference: the object is made on demand by the factory in the test, while the
    // list lives in the test and is read after the object is gone.
    explicit Kasa(QList<ParametryPlatnosci> &l) : log(l) {}
    // Returning true reports the payment as issued.
    bool WystawPlatnosc(const ParametryPlatnosci &p) override
    {
        log.append(p);
        return true;
    }
    QList<ParametryPlatnosci> &log;
};

TEST_F(SettlementsMenuTest, APaymentCompletedInTheWindowReachesTheDocumentAndKasa)
{
    QList<ParametryPlatnosci> kasa;
    PaymentHandOff platnosci({[&kasa] { return std::make_unique<Kasa>(kasa); }, {}});
    // The steps after a save are read, changed in one member and set again, so the others stay as
    // the wiring made them.
    PoZapisie kroki = wiring->serwer().poZapisie();
    kroki.platnosci = &platnosci;
    wiring->serwer().setPoZapisie(kroki);
    // The switch turns on the handing over to kasa, and the name set next has to come back in the
    // payment's baza field.
    basMain::SetParametr(u"wystaw_kasa"_s, true);
    basMain::SetParametr(u"baza_kasa"_s, u"kasa.mdb"_s);
    // Stores a sales document directly in the table and returns its ID. The amounts are given as
    // text and parsed as decimals, so no binary fraction slips in.
    const auto dokument = [&](int numer, const char *brutto, const char *zaplacono) {
        const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand with its paid amount alone"_s);
        return qint32(db().insert(
            u"dokumenty_sprzedazy"_s,
            {{u"RODZAJ"_s, u"FVS"_s}, {u"NUMER"_s, numer}, {u"NR_ROZSZERZENIE"_s, u"%1/2025"_s.arg(numer)},
             {u"DATA_DOKUMENTU"_s, QDate(2025, 5, 2)}, {u"DATA_platnosci"_s, QDate(2025, 6, 1)},
             {u"KLIENT_NAZWA"_s, u"Żak O'Hara"_s}, {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(brutto)))},
             {u"ILE_ZAPLACONO"_s, QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(zaplacono)))},
             {u"ZAPLACONY"_s, false}, {u"Do_DOK_WYK"_s, false}, {u"NR_MAGAZYNU"_s, 1}, {u"LISTA_TOWAROWA"_s, numer}}));
    };
    // This document stays unpaid, so that the list goes from two rows to one and not to none.
    dokument(1, "50", "0");
    // 1234.50 with 234.50 already paid leaves 1000.00 to pay.
    const qint32 id = dokument(2, "1234.5", "234.5");

    // Yes orders the list by number, which puts document 2 in the second row.
    ScriptedUi::expectText(u"Wg numerów - TAK, wg dat płatności - NIE"_s, vbYes);
    okno().akcja(u"mnukpm"_s)->trigger();
    auto *w = qobject_cast<frmuzupelnianie_zaplat *>(okno().Okno(u"frmuzupelnianie_zaplat"_s));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 2);

    // tick the second document with the mouse on its check box
    QTreeWidgetItem *wiersz = w->ListView1->topLevelItem(1);
    // The place of the check box depends on the style, so the style is asked for it. Without
    // HasCheckIndicator it would lay out no box and the click would miss.
    QStyleOptionViewItem opcje;
    opcje.initFrom(w->ListView1);
    opcje.rect = w->ListView1->visualItemRect(wiersz);
    opcje.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect pole = w->ListView1->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcje,
                                                              w->ListView1);
    // The row's rectangle is in viewport coordinates, and the viewport is what receives the mouse.
    QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {}, pole.center());
    ASSERT_EQ(wiersz->checkState(0), Qt::Checked);
    ASSERT_TRUE(w->Command3->isEnabled());

    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_EQ(w->txtwplata->text(), u"0"_s);
    EXPECT_EQ(w->lblpozostalo->text(), u"1 000,00"_s);
    // The field holds "0"; selecting it lets the typed amount replace the zero.
    w->txtwplata->selectAll();
    // 200 more than the 1000 owed: the document may take only 1000, giving 234.50 + 1000 =
    // 1234.50, and the same 1000 goes to kasa.
    QTest::keyClicks(w->txtwplata, u"1200"_s);
    // Enter walks the payment, its form and the date to OK, where it stores
    QTest::keyClick(w->txtwplata, Qt::Key_Return);
    ASSERT_EQ(w->focusWidget(), w->lstTyp);
    QTest::keyClick(w->lstTyp, Qt::Key_Return);
    QTest::keyClick(w->txtdata, Qt::Key_Return);
    ASSERT_EQ(w->focusWidget(), w->cmdok);
    // Both answers are queued before Enter on OK, since the questions come up inside that key
    // press. The No has to arrive in kasa as drukuj being false.
    ScriptedUi::expectText(u"Wystawić dokument płatności?"_s, vbYes);
    ScriptedUi::expectText(u"Czy wydrukować płatność?"_s, vbNo);
    QTest::keyClick(w->cmdok, Qt::Key_Return); // the list read again keeps its order unasked

    auto rs = db().query(u"SELECT ZAPLACONY, ILE_ZAPLACONO, DATA_ZAPLATY FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_TRUE(rs.getBool(0));
    EXPECT_EQ(rs.getCurrency(1), Currency::fromDecimalText(u"1234.5"_s));
    // The date of the scripted clock, not of the day the test runs.
    EXPECT_EQ(rs.getDate(2), QDate(2025, 6, 16));
    ASSERT_EQ(kasa.size(), 1);
    EXPECT_EQ(kasa.first().rodzaj, u"KP"_s);
    EXPECT_EQ(kasa.first().kwota, Currency::fromUnits(1000)) << "the change is not handed over";
    // The apostrophe must come through whole; it would break a statement with the name pasted into
    // its text.
    EXPECT_EQ(kasa.first().nazwa, u"Żak O'Hara"_s);
    // The date in this text is that of the document, 2 May, not that of the payment.
    EXPECT_EQ(kasa.first().dokument, u"2/2025 z dnia: 02-05-2025"_s);
    EXPECT_EQ(kasa.first().data, QDate(2025, 6, 16));
    EXPECT_EQ(kasa.first().baza, u"kasa.mdb"_s);
    EXPECT_FALSE(kasa.first().drukuj);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 1) << "the paid document leaves the list";
    EXPECT_TRUE(w->ListView1->isVisible());
    // The ticked row has left the list, so there is nothing to pay and the button is off again.
    EXPECT_FALSE(w->Command3->isEnabled());
}

} // namespace
