// The keys of a clerk in the working windows, walked as the menus open them: every menu of the
// bar has a letter of its own, F4 in a new purchase or sales document opens the customer list at
// once, a customer added there is its current row, Escape closes the pick lists, a cell of the
// sales grid refused with "Niezgodność typu danych" keeps the keys, lists and report criteria
// open with the keys in them, and a window clicked after a maximised preview has closed takes
// the click at its own size.

#include "common/print/frmDrukPreview.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/core/Globals.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/masterdata/frmkontrahenci.h"
#include "magazyn/masterdata/frmtowary.h"
#include "magazyn/purchase/frmDokumentZakup.h"
#include "magazyn/purchase/frmZamowienie.h"
#include "magazyn/register/frmdokumenty_przegladanie.h"
#include "magazyn/reports/frmraport.h"
#include "magazyn/reports/frmraport_kryteria.h"
#include "common/reports/PeriodFrame.h"
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/frmDokument.h"
#include "magazyn/settings/frmfirma.h"
#include "magazyn/settings/frmustawdokumenty.h"
#include "magazyn/warehouse/frmprzecena.h"
#include "magazyn/warehouse/frmpwrw.h"
#include "magazyn/settlements/noty_odsetkowe.h"
#include "magazyn/shell/ServiceWiring.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/ScriptedUi.h"
#include "support/ShellTestSupport.h"
#include "tests/support/AltLetters.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/StoredLots.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QComboBox>

#include <functional>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;
using testing_support::focusName;

namespace {

class KeysTest : public magazyn_shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        wiring = std::make_unique<ServiceWiring>([this](QWidget *w) { okno().PokazOkno(w); });
        otworzFirme();
        okno().SprLogowanie(u"Jan"_s);
        okno().show();
        QApplication::setActiveWindow(&okno());
    }
    void TearDown() override
    {
        okno_.reset();
        wiring.reset();
        ShellTest::TearDown();
    }

    // A key as the keyboard sends it: to the control with the focus, else to the active window.
    // Alt with a letter, to whatever has the focus.
    static void klawiszZAlt(Qt::Key key)
    {
        QWidget *cel = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(cel, nullptr);
        QTest::keyClick(cel, key, Qt::AltModifier);
        QApplication::processEvents();
    }
    // A new goods card from the goods list's "Nowy" (Alt+N), its name and index typed; none when it
    // did not open.
    frmtowary *nowaKarta(const QString &nazwa, const QString &indeks)
    {
        okno().akcja(u"mnulistatowarow"_s)->trigger();
        if (!otwarte<frmListaTowarow>())
            return nullptr;
        klawiszZAlt(Qt::Key_N);
        auto *t = otwarte<frmtowary>();
        if (t) {
            t->txtnazwa->setText(nazwa);
            t->txtindeks->setText(indeks);
        }
        return t;
    }
    static void klawisz(Qt::Key key)
    {
        QWidget *cel = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(cel, nullptr);
        QTest::keyClick(cel, key);
    }
    template <class W>
    W *otwarte()
    {
        W *w = okno().mdiArea()->findChild<W *>();
        return w && platform::ui::frameOf(w)->isVisible() ? w : nullptr;
    }

    // The editor `polecenie` opens, "Kawa" typed in its first line (accepted with Enter unless
    // `wTrakcie`: the cell still in edit) and not stored; null when it has no goods grid.
    QMdiSubWindow *edytorZKawa(const QString &polecenie, UnbGrid *&siatka, bool wTrakcie = false)
    {
        okno().akcja(polecenie)->trigger();
        QMdiSubWindow *ramka = okno().mdiArea()->activeSubWindow();
        siatka = ramka ? ramka->widget()->findChild<UnbGrid *>(u"UnbGridtowary"_s) : nullptr;
        if (!siatka)
            return nullptr;
        siatka->DBGrid1->setFocus();
        siatka->DBGrid1->setCurrentIndex(siatka->DBGrid1->model()->index(0, 0));
        testing_support::typeKeys(u"Kawa"_s);
        if (!wTrakcie)
            klawisz(Qt::Key_Return);
        return ramka;
    }

    // A lot of 5 of each goods item named, its index the name's first three letters.
    void partie(std::initializer_list<QString> nazwy)
    {
        const QVariant piec = QVariant::fromValue(Currency::fromDecimalText(u"5"_s));
        for (const QString &nazwa : nazwy)
            suite_test::StoreLot(db(), {{u"NAZWA"_s, nazwa},
                                        {u"INDEKS"_s, nazwa.left(3)},
                                        {u"ILOSC"_s, piec},
                                        {u"ILOSC_CALKOWITA"_s, piec},
                                        {u"NR_MAGAZYNU"_s, 1}});
    }
    // PW/RW from its menu, the keys in the first cell of its goods grid.
    frmpwrw *pwrwWSiatce()
    {
        okno().akcja(u"mnurw_s"_s)->trigger();
        auto *pwrw = otwarte<frmpwrw>();
        if (!pwrw)
            return nullptr;
        QTableView *siatka = pwrw->UnbGridtowary->DBGrid1;
        siatka->setFocus();
        siatka->setCurrentIndex(siatka->model()->index(0, 0));
        return pwrw;
    }

    std::unique_ptr<ServiceWiring> wiring;
};

TEST_F(KeysTest, F4InANewDocumentOpensTheCustomerListAndEscapeClosesIt)
{
    const struct {
        const char *polecenie;
        std::function<QWidget *(QMdiArea *)> edytor;
    } cases[] = {
        {"mnuzakup", [](QMdiArea *a) -> QWidget * { return a->findChild<frmDokumentZakup *>(); }},
        {"mnufaktura(0)", [](QMdiArea *a) -> QWidget * { return a->findChild<frmDokument *>(); }},
        {"mnuZamowieniaDoDostawcy", [](QMdiArea *a) -> QWidget * { return a->findChild<frmZamowienie *>(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.polecenie);
        okno().akcja(QString::fromLatin1(c.polecenie))->trigger();
        QWidget *edytor = c.edytor(okno().mdiArea());
        ASSERT_NE(edytor, nullptr);
        EXPECT_TRUE(edytor->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == edytor)
            << "the focus is on " << focusName().toStdString();
        klawisz(Qt::Key_F4);
        auto *lista = otwarte<frmListaKontrahentow>();
        ASSERT_NE(lista, nullptr) << "F4 opened no list";
        klawisz(Qt::Key_Escape);
        EXPECT_EQ(otwarte<frmListaKontrahentow>(), nullptr) << "Escape is Koniec";
        platform::ui::closeWindow(edytor);
    }
    okno().akcja(u"mnulistatowarow"_s)->trigger();
    ASSERT_NE(otwarte<frmListaTowarow>(), nullptr);
    klawisz(Qt::Key_Escape);
    EXPECT_EQ(otwarte<frmListaTowarow>(), nullptr) << "Escape is Koniec";
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// An Alt letter is first the active window's, only then the menu bar's: in the Magazyny window
// entering a warehouse, Alt+A is its "Anuluj" (not the menu "Dodatki") and Alt+O its "OK" (not
// the menu "Okna"); F10 no window takes puts the keyboard on the menu bar.
TEST_F(KeysTest, TheActiveWindowsAltLettersComeBeforeTheMenuBars)
{
    okno().akcja(u"mnumagazyny"_s)->trigger();
    QWidget *m = okno().mdiArea()->activeSubWindow()->widget();
    ASSERT_NE(m, nullptr);
    auto *dodaj = m->findChild<QPushButton *>(u"cmdco(0)"_s), *ok = m->findChild<QPushButton *>(u"cmdok"_s),
         *anuluj = m->findChild<QPushButton *>(u"cmdanuluj"_s);
    auto *nazwa = m->findChild<QLineEdit *>(u"txtnazwa"_s);
    ASSERT_TRUE(dodaj && ok && anuluj && nazwa);
    const auto alt = [](Qt::Key key) {
        QWidget *cel = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(cel, nullptr);
        QTest::keyClick(cel, key, Qt::AltModifier);
        QApplication::processEvents();
    };
    dodaj->click();
    nazwa->setFocus();
    ASSERT_TRUE(anuluj->isVisible());
    alt(Qt::Key_A);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    EXPECT_FALSE(anuluj->isVisible()) << "Anuluj was not pressed";

    dodaj->click();
    nazwa->setFocus();
    nazwa->setText(u"Sklep"_s);
    alt(Qt::Key_O);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    EXPECT_FALSE(ok->isVisible()) << "OK was not pressed";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM magazyny WHERE NAZWA = 'Sklep'"_s).toInt(), 1);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    platform::ui::closeWindow(m);

    QTest::keyClick(&okno(), Qt::Key_F10);
    EXPECT_TRUE(okno().menuBar()->activeAction() != nullptr) << "F10 left the menu bar alone";
}

// F12 in a document editor is its "Operacje {F12}": the editor's menu opens, and the main
// window's F12 (the calculator) does not run while the editor has the focus.
TEST_F(KeysTest, F12InADocumentOpensItsOperationsNotTheCalculator)
{
    for (const char *polecenie : {"mnuzakup", "mnufaktura(0)"}) {
        SCOPED_TRACE(polecenie);
        okno().akcja(QString::fromLatin1(polecenie))->trigger();
        QWidget *edytor = okno().mdiArea()->activeSubWindow()->widget();
        QApplication::setActiveWindow(&okno());
        edytor->findChild<UnbGrid *>(u"UnbGridtowary"_s)->DBGrid1->setFocus(); // the clerk in the lines
        ASSERT_TRUE(edytor->isAncestorOf(QApplication::focusWidget()));
        // the menu runs its own loop: it is looked at and closed from there
        bool menu = false;
        QTimer::singleShot(0, [&menu] {
            if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                menu = !m->actions().isEmpty();
                m->close();
            }
        });
        klawisz(Qt::Key_F12);
        QApplication::processEvents();
        EXPECT_TRUE(menu) << "F12 opened no menu";
        EXPECT_TRUE(ScriptedUi::log().isEmpty());
        platform::ui::closeWindow(edytor);
    }
}

// An editor closed by its frame's X with lines typed and not stored asks first: No keeps the
// window and the lines, Yes closes it. Closed with nothing typed it asks nothing.
TEST_F(KeysTest, AnEditorClosedWithLinesNotStoredAsks)
{
    // purchase, invoice, order to a supplier, PW/RW; the line accepted, or its cell still typed
    const char *const edytory[] = {"mnuzakup", "mnufaktura(0)", "mnuZamowieniaDoDostawcy", "mnurw_s"};
    for (const bool wTrakcie : {false, true}) {
        for (const char *polecenie : edytory) {
            SCOPED_TRACE(polecenie);
            SCOPED_TRACE(wTrakcie ? "in edit" : "accepted");
            UnbGrid *siatka = nullptr;
            QPointer<QMdiSubWindow> ramka = edytorZKawa(QString::fromLatin1(polecenie), siatka, wTrakcie);
            ASSERT_NE(ramka, nullptr);
            ASSERT_EQ(siatka->ColGet(0), u"Kawa"_s);

            ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbNo);
            ramka->close();
            EXPECT_TRUE(ramka->isVisible()) << "No keeps the window";
            EXPECT_EQ(siatka->ColGet(0), u"Kawa"_s);
            ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
            ramka->close();
            EXPECT_TRUE(!ramka || !ramka->isVisible()) << "Yes closes it";
        }
    }
    // the lines let go are gone: opened again the editor holds nothing to ask about
    for (const char *polecenie : edytory) {
        okno().akcja(QString::fromLatin1(polecenie))->trigger();
        QMdiSubWindow *ramka = okno().mdiArea()->activeSubWindow();
        ASSERT_NE(ramka, nullptr);
        EXPECT_EQ(ramka->widget()->findChild<UnbGrid *>(u"UnbGridtowary"_s)->Rows(), 0) << polecenie;
        ramka->close();
    }
    EXPECT_EQ(ScriptedUi::log().size(), 4 * std::size(edytory));
}

// Escape in the order editor, PW/RW, the invoice and the purchase closes the window, and Ctrl+F4 closes the order,
// PW/RW, the invoice and the purchase as it closes an MDI window, on a desktop that binds no
// shortcut to it too: with nothing typed they close at once, with a line not stored they ask
// first (No keeps the window and the line, Yes closes it). Ctrl+F4 opens no customer list. A cell
// being typed takes its own Escape, which drops only the typing.
TEST_F(KeysTest, EscapeAndCtrlF4CloseTheEditorsAskingFirstForLinesNotStored)
{
    const auto escape = [] { klawisz(Qt::Key_Escape); };
    // Ctrl+F4 as a desktop whose key scheme binds no shortcut to it (X11's closes a frame by
    // Ctrl+W) delivers it: to the focus
    const auto ctrlF4 = [this] {
        if (QMdiSubWindow *ramka = okno().mdiArea()->activeSubWindow(); ramka && ramka->systemMenu())
            for (QAction *a : ramka->systemMenu()->actions()) {
                QList<QKeySequence> skroty = a->shortcuts();
                skroty.removeAll(QKeySequence(Qt::ControlModifier | Qt::Key_F4));
                a->setShortcuts(skroty);
            }
        for (const QEvent::Type typ : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent k(typ, Qt::Key_F4, Qt::ControlModifier);
            QWidget *cel = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            QApplication::sendEvent(cel, &k);
        }
    };
    const struct {
        const char *polecenie, *klawisz;
        std::function<void()> nacisnij;
    } cases[] = {
        {"mnuZamowieniaDoDostawcy", "Escape", escape},
        {"mnuZamowieniaDoDostawcy", "Ctrl+F4", ctrlF4},
        {"mnurw_s", "Escape", escape},
        {"mnurw_s", "Ctrl+F4", ctrlF4},
        {"mnufaktura(0)", "Ctrl+F4", ctrlF4},
        {"mnufaktura(0)", "Escape", escape},
        {"mnuzakup", "Ctrl+F4", ctrlF4},
        {"mnuzakup", "Escape", escape},
    };
    const auto zamkniete = [](const QPointer<QMdiSubWindow> &ramka) { return !ramka || !ramka->isVisible(); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.polecenie);
        SCOPED_TRACE(c.klawisz);
        okno().akcja(QString::fromLatin1(c.polecenie))->trigger();
        QPointer<QMdiSubWindow> ramka = okno().mdiArea()->activeSubWindow();
        ASSERT_NE(ramka, nullptr);
        ASSERT_TRUE(ramka->isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();
        const QString fokus = focusName();
        c.nacisnij();
        EXPECT_TRUE(zamkniete(ramka)) << "nothing typed: it closes (the focus on " << fokus.toStdString() << ")";

        UnbGrid *siatka = nullptr;
        ramka = edytorZKawa(QString::fromLatin1(c.polecenie), siatka);
        ASSERT_NE(ramka, nullptr);
        ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbNo);
        c.nacisnij();
        EXPECT_FALSE(zamkniete(ramka)) << "No keeps the window";
        EXPECT_EQ(siatka->Cell(0, 0).toString(), u"Kawa"_s);
        EXPECT_EQ(otwarte<frmListaKontrahentow>(), nullptr);
        ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
        c.nacisnij();
        EXPECT_TRUE(zamkniete(ramka)) << "Yes closes it";
    }
    EXPECT_EQ(ScriptedUi::log().size(), 2 * std::size(cases));
    for (const char *polecenie : {"mnuZamowieniaDoDostawcy", "mnurw_s", "mnuzakup", "mnufaktura(0)"}) {
        SCOPED_TRACE(polecenie);
        UnbGrid *siatka = nullptr;
        QPointer<QMdiSubWindow> ramka = edytorZKawa(QString::fromLatin1(polecenie), siatka, true);
        ASSERT_NE(ramka, nullptr);
        escape();
        EXPECT_FALSE(zamkniete(ramka)) << "the cell's Escape drops the typing, the window stays";
        EXPECT_EQ(siatka->Cell(0, 0).toString(), QString());
        escape();
        EXPECT_TRUE(zamkniete(ramka)) << "the typing gone: nothing to ask about";
    }
    EXPECT_EQ(ScriptedUi::log().size(), 2 * std::size(cases));
}

// The order editor holding lines not stored, opened again from its menu, asks before it starts
// the order anew: No keeps the lines, Yes lets them go.
TEST_F(KeysTest, TheOrderEditorOpenedAgainWithLinesNotStoredAsks)
{
    const QString polecenie = u"mnuZamowieniaDoDostawcy"_s;
    UnbGrid *siatka = nullptr;
    QMdiSubWindow *ramka = edytorZKawa(polecenie, siatka);
    ASSERT_NE(ramka, nullptr);
    ASSERT_EQ(siatka->Cell(0, 0).toString(), u"Kawa"_s);

    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbNo);
    okno().akcja(polecenie)->trigger();
    EXPECT_EQ(siatka->Cell(0, 0).toString(), u"Kawa"_s) << "No keeps the lines";
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
    okno().akcja(polecenie)->trigger();
    EXPECT_EQ(siatka->Rows(), 0) << "Yes starts the order anew";
    EXPECT_EQ(ScriptedUi::log().size(), 2);
    platform::ui::closeWindow(ramka->widget());
}

// Alt with the letter of a greyed button types nothing into the field with the focus: "Nowy"
// is greyed while a warehouse is entered, and Alt+N leaves its suffix as typed.
TEST_F(KeysTest, AnAltLetterOfAGreyedButtonTypesNothing)
{
    okno().akcja(u"mnumagazyny"_s)->trigger();
    QWidget *m = okno().mdiArea()->activeSubWindow()->widget();
    auto *dodaj = m->findChild<QPushButton *>(u"cmdco(0)"_s);
    auto *rozszerzenie = m->findChild<QLineEdit *>(u"txtrozszerzenie"_s);
    ASSERT_TRUE(dodaj && rozszerzenie);
    dodaj->click();
    ASSERT_FALSE(dodaj->isEnabled());
    m->findChild<QTabWidget *>(u"zakladki"_s)->setCurrentIndex(1);
    rozszerzenie->setFocus();
    rozszerzenie->setText(u"S"_s);
    QTest::keyClick(rozszerzenie, Qt::Key_N, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(rozszerzenie->text(), u"S"_s);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    ScriptedUi::expectText(u"Magazyn nie został zapisany."_s, platform::ui::vbYes); // the "S" typed goes
    m->findChild<QPushButton *>(u"cmdanuluj"_s)->click();
    platform::ui::closeWindow(m);
}

// The pick lists by keyboard alone: they open with the focus in the search box, the letters
// typed filter the rows, Down goes into them and Enter takes the current row.
TEST_F(KeysTest, ThePickListsSearchAsTypedAndEnterTakesTheRow)
{
    db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Kowalski"_s}});
    db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Nowak"_s}});
    db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Nowicki"_s}});
    const QVariant piec = QVariant::fromValue(Currency::fromDecimalText(u"5"_s));
    for (const QString &nazwa : {u"Kawa"_s, u"Herbata"_s})
        suite_test::StoreLot(db(),
                             {{u"NAZWA"_s, nazwa},
                              {u"INDEKS"_s, nazwa.left(3)},
                              {u"ILOSC"_s, piec},
                              {u"ILOSC_CALKOWITA"_s, piec},
                              {u"NR_MAGAZYNU"_s, 1}});
    // the customer's name in one of the editor's fields
    const auto maNazwe = [](QWidget *edytor, const QString &nazwa) {
        const QList<QLineEdit *> pola = edytor->findChildren<QLineEdit *>();
        return std::any_of(pola.begin(), pola.end(), [&](QLineEdit *p) { return p->text() == nazwa; });
    };
    const struct {
        const char *polecenie;
        const char *wpisane;
        bool wDol; // Down into the rows before Enter
        const char *wybrany;
    } cases[] = {
        {"mnufaktura(0)", "now", false, "Nowak"},
        {"mnufaktura(0)", "nowi", true, "Nowicki"},
        {"mnuzakup", "kow", false, "Kowalski"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.polecenie + std::string(" ") + c.wpisane);
        okno().akcja(QString::fromLatin1(c.polecenie))->trigger();
        QWidget *edytor = okno().mdiArea()->activeSubWindow()->widget();
        klawisz(Qt::Key_F4);
        auto *lista = otwarte<frmListaKontrahentow>();
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), lista->szukajTXT) << "the focus is on " << focusName().toStdString();
        testing_support::typeKeys(QString::fromLatin1(c.wpisane));
        if (c.wDol) {
            klawisz(Qt::Key_Down);
            EXPECT_EQ(QApplication::focusWidget(), lista->ListView1) << "the focus is on " << focusName().toStdString();
        }
        klawisz(Qt::Key_Return);
        EXPECT_EQ(otwarte<frmListaKontrahentow>(), nullptr) << "the row was taken";
        EXPECT_TRUE(maNazwe(edytor, QString::fromLatin1(c.wybrany)));
        platform::ui::closeWindow(edytor);
    }

    okno().akcja(u"mnulistatowarow"_s)->trigger();
    auto *towary = otwarte<frmListaTowarow>();
    ASSERT_NE(towary, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), towary->szukajTXT) << "the focus is on " << focusName().toStdString();
    testing_support::typeKeys(u"her"_s);
    klawisz(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), towary->ListView1) << "the focus is on " << focusName().toStdString();
    klawisz(Qt::Key_Return);
    auto *karta = otwarte<frmtowary>();
    ASSERT_NE(karta, nullptr) << "Enter opened the card of the row";
    EXPECT_TRUE(maNazwe(karta, u"Herbata"_s));
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// A text typed into a number cell is said once, with what the cell takes, and stays in the cell
// with the focus, selected. The Enter that closes the box is let go over the grid; after it the
// clerk types the mended number over the typing. The cell lies below the third line shown, where
// a released Enter writes the line.
TEST_F(KeysTest, ACellOfTheSalesGridRefusedKeepsTheKeys)
{
    okno().akcja(u"mnufaktura(0)"_s)->trigger();
    auto *edytor = okno().mdiArea()->findChild<frmDokument *>();
    ASSERT_NE(edytor, nullptr);
    UnbGrid *siatka = edytor->UnbGridtowary;
    UnbGridStore::Table linie(SalesColumn::Liczba);
    for (const QString &nazwa : {u"Kawa"_s, u"Herbata"_s, u"Cukier"_s})
        for (int c = 0; c < SalesColumn::Liczba; ++c)
            linie[c].append(c == SalesColumn::Nazwa ? QVariant(nazwa) : QVariant());
    siatka->DataAllSet(linie, 3);
    siatka->DBGrid1->setFocus();
    siatka->SetRow(3);
    siatka->SetCOl(SalesColumn::Ilosc);
    ASSERT_GT(siatka->Row(), 2);
    testing_support::typeKeys(u"1,2,3"_s);
    QWidget *komorka = QApplication::focusWidget();
    // the box is a window of its own: it takes the activation and the focus while it is up
    QWidget pudelko;
    ScriptedUi::expectText(u"Niezgodność typu danych"_s, platform::ui::vbOK, [&pudelko] {
        pudelko.show();
        QApplication::setActiveWindow(&pudelko);
        pudelko.setFocus(Qt::ActiveWindowFocusReason);
    });
    QTest::keyPress(komorka, Qt::Key_Return);
    pudelko.hide();
    QApplication::setActiveWindow(&okno());                         // the window is active again
    QApplication::processEvents();                                  // the clerk reads the box
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return); // the Enter that closed the box
    QWidget *pole = QApplication::focusWidget();
    ASSERT_TRUE(pole && (pole == siatka->DBGrid1 || siatka->isAncestorOf(pole)))
        << "the focus is on " << focusName().toStdString();
    EXPECT_TRUE(ScriptedUi::log().value(0).text.contains(u"Kolumna „Ilość” przyjmuje liczbę"_s))
        << ScriptedUi::log().value(0).text.toStdString();
    EXPECT_EQ(siatka->DBGrid1->currentIndex().column(), SalesColumn::Ilosc) << "the cursor stays on the cell";
    auto *wpis = qobject_cast<QLineEdit *>(pole);
    ASSERT_NE(wpis, nullptr) << "the cell stays in edit with the focus";
    EXPECT_EQ(wpis->text(), u"1,2,3"_s) << "the typing stays";
    EXPECT_EQ(wpis->selectedText(), u"1,2,3"_s);
    EXPECT_EQ(siatka->Cell(SalesColumn::Ilosc, 3).toString(), QString()) << "nothing is written into the line";
    testing_support::typeKeys(u"1,25"_s);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(siatka->Amount(SalesColumn::Ilosc, 3), Currency::fromDecimalText(u"1.25"_s));
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

TEST_F(KeysTest, AReportClickedAfterAMaximisedPreviewClosedKeepsItsSizeAndTheClick)
{
    okno().akcja(u"mnustanwcenachzakupu"_s)->trigger();
    auto *kryteria = qobject_cast<frmraport_kryteria *>(okno().Okno(u"frmraport_kryteria"_s));
    ASSERT_NE(kryteria, nullptr);
    QTest::mouseClick(kryteria->cmdOk, Qt::LeftButton);
    auto *raport = qobject_cast<frmraport *>(okno().Okno(u"frmraport"_s));
    ASSERT_NE(raport, nullptr);
    common::frmDrukPreview *podglad = common::frmDrukPreview::load();
    platform::ui::frameOf(podglad)->showMaximized();
    QApplication::processEvents();
    platform::ui::closeWindow(podglad);
    QApplication::processEvents();

    // a click on another tab of the report, which shows under it
    QTabBar *zakladki = raport->Zakladki->tabBar();
    const int inna = raport->Zakladki->currentIndex() == 0 ? 1 : 0;
    QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(inna).center());
    EXPECT_FALSE(platform::ui::frameOf(raport)->isMaximized());
    EXPECT_EQ(raport->Zakladki->currentIndex(), inna) << "the click reached the tab";
}

// Each menu of the bar has a letter, none shared: Alt+K opens "Dodatki", Alt+A "Zamówienia".
TEST_F(KeysTest, EveryMenuOfTheBarHasALetterOfItsOwn)
{
    QMap<QString, QStringList> menus;
    for (const QAction *a : okno().menuBar()->actions())
        if (a->isVisible())
            menus[QKeySequence::mnemonic(a->text()).toString()] << a->text();
    for (auto it = menus.cbegin(); it != menus.cend(); ++it) {
        EXPECT_FALSE(it.key().isEmpty()) << it.value().join(u", "_s).toStdString() << ": no letter";
        EXPECT_EQ(it.value().size(), 1) << it.value().join(u", "_s).toStdString() << ": one letter";
    }
    QTest::keyClick(&okno(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), okno().menu(u"mnudodatki"_s));
    klawisz(Qt::Key_Escape);
    klawisz(Qt::Key_Escape);
}

// A customer added from the pick list that F4 opened (its card's OK pressed by Alt+O) is the list's
// current row with the keys in the list: "Wybierz" is enabled and Enter takes the customer into
// the document.
TEST_F(KeysTest, ACustomerAddedFromThePickListIsItsCurrentRowAndEnterTakesIt)
{
    db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Alfa"_s}});
    okno().akcja(u"mnuzakup"_s)->trigger();
    auto *pz = otwarte<frmDokumentZakup>();
    ASSERT_NE(pz, nullptr);
    klawisz(Qt::Key_F4);
    auto *lista = otwarte<frmListaKontrahentow>();
    ASSERT_NE(lista, nullptr);
    lista->Command2->click();
    auto *karta = platform::ui::theWindow<frmkontrahenci>();
    ASSERT_NE(karta, nullptr);
    karta->pole(u"NAZWA"_s)->setFocus();
    testing_support::typeKeys(u"Zeta Nowa"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); // its OK, not the menu Okna
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    const qint32 id = db().scalar(u"SELECT ID FROM KONTRAHENCI WHERE NAZWA = 'Zeta Nowa'"_s).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(lista->wybranyId(), id);
    EXPECT_TRUE(lista->Command7->isEnabled());
    EXPECT_EQ(focusName(), u"ListView1"_s);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(otwarte<frmListaKontrahentow>(), nullptr) << "the list closed with the customer taken";
    bool wpisany = false;
    for (const QLineEdit *e : pz->findChildren<QLineEdit *>())
        wpisany = wpisany || e->text() == u"Zeta Nowa"_s;
    EXPECT_TRUE(wpisany);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// A customer card opened for a new customer from the pick list: Enter in one of its fields
// presses OK (the customer stored and the list's current row), Alt+A presses Anuluj (the card
// closed, nothing stored); Esc stays Anuluj's. Each from a field of the first tab and of another.
TEST_F(KeysTest, EnterInACustomerCardsFieldPressesOkAndAltAPressesAnuluj)
{
    const struct {
        const char *field;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool stored;
    } cases[] = {
        {"NAZWA", Qt::Key_Return, Qt::NoModifier, true},
        {"REGON", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"NAZWA", Qt::Key_A, Qt::AltModifier, false},
        {"OPIS", Qt::Key_Escape, Qt::NoModifier, false},
    };
    okno().akcja(u"mnuzakup"_s)->trigger();
    ASSERT_NE(otwarte<frmDokumentZakup>(), nullptr);
    int n = 0;
    for (const auto &c : cases) {
        const QString name = u"Klient %1"_s.arg(++n);
        klawisz(Qt::Key_F4);
        auto *lista = otwarte<frmListaKontrahentow>();
        ASSERT_NE(lista, nullptr) << c.field;
        lista->Command2->click();
        auto *karta = otwarte<frmkontrahenci>();
        ASSERT_NE(karta, nullptr) << c.field;
        karta->pole(u"NAZWA"_s)->setFocus();
        testing_support::typeKeys(name);
        QWidget *pole = karta->pole(QString::fromLatin1(c.field));
        if (auto *tabs = karta->findChild<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(pole))
                    tabs->setCurrentIndex(i);
        pole->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(pole->hasFocus()) << c.field;
        QTest::keyClick(pole, c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(otwarte<frmkontrahenci>(), nullptr) << c.field << ": the card still open";
        const qint32 id = db().scalar(u"SELECT ID FROM KONTRAHENCI WHERE NAZWA = ?"_s, {name}).toInt();
        EXPECT_EQ(id > 0, c.stored) << c.field;
        if (c.stored) {
            EXPECT_EQ(lista->wybranyId(), id) << c.field;
        }
        EXPECT_TRUE(ScriptedUi::log().isEmpty()) << c.field;
        if (auto *l = otwarte<frmListaKontrahentow>())
            platform::ui::closeWindow(l);
        QApplication::processEvents();
    }
}

// Letters typed into a number field of a card and its OK pressed at once (Alt+O, or a click,
// from the field) say so once, in OK's own message; the typing stays in the field (on the goods
// card the field takes the keys after Alt+O) and the card stays open.
TEST_F(KeysTest, LettersInACardsNumberFieldAreSaidOnceByItsOk)
{
    const struct {
        bool towar;         // the goods card, else the customer card
        const char *pole;   // the field typed into
        const char *tekst;  // OK's message
        bool klik;          // OK clicked, else Alt+O
    } cases[] = {
        {true, "txtcena_zakupu_n", "Pole „Cena zakupu netto” – 'szt' nie jest kwotą.", false},
        {true, "txtcena_sprzedazy_n0", "Pole „Cena podstawowa netto” – 'szt' nie jest kwotą.", true},
        {false, "RABAT", "'szt' nie jest liczbą.", false},
    };
    okno().akcja(u"mnuzakup"_s)->trigger();
    ASSERT_NE(otwarte<frmDokumentZakup>(), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pole);
        QWidget *karta = nullptr;
        QPushButton *ok = nullptr, *anuluj = nullptr;
        QLineEdit *pole = nullptr;
        if (c.towar) {
            auto *t = nowaKarta(u"Kawa"_s, u"KAW"_s);
            ASSERT_NE(t, nullptr);
            karta = t;
            ok = t->cmdOk;
            anuluj = t->cmdAnuluj;
            pole = karta->findChild<QLineEdit *>(QString::fromLatin1(c.pole));
        } else {
            klawisz(Qt::Key_F4);
            auto *lista = otwarte<frmListaKontrahentow>();
            ASSERT_NE(lista, nullptr);
            lista->Command2->click();
            auto *k = otwarte<frmkontrahenci>();
            ASSERT_NE(k, nullptr);
            k->pole(u"NAZWA"_s)->setText(u"Klient"_s);
            karta = k;
            ok = k->cmdOk;
            anuluj = k->cmdAnuluj;
            pole = k->pole(QString::fromLatin1(c.pole));
        }
        ASSERT_NE(pole, nullptr);
        for (QWidget *w = pole; w && w != karta; w = w->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        pole->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(pole->hasFocus());
        pole->clear();
        testing_support::typeKeys(u"szt"_s);
        ScriptedUi::clear();
        ScriptedUi::expectText(QString::fromUtf8(c.tekst), platform::ui::vbOK);
        if (c.klik)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            klawiszZAlt(Qt::Key_O);
        QApplication::processEvents();
        EXPECT_EQ(ScriptedUi::log().size(), 1) << "one box";
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(pole->text(), u"szt"_s) << "the typing stays";
        if (c.towar && !c.klik) {
            EXPECT_EQ(QApplication::focusWidget(), pole) << "the focus is on " << focusName().toStdString();
        }
        EXPECT_TRUE(platform::ui::frameOf(karta)->isVisible()) << "the card stays open";
        ScriptedUi::clear();
        QTest::mouseClick(anuluj, Qt::LeftButton); // what was typed goes, unchecked
        if (auto *l = otwarte<frmListaTowarow>())
            platform::ui::closeWindow(l);
        if (auto *l = otwarte<frmListaKontrahentow>())
            platform::ui::closeWindow(l);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ScriptedUi::log().isEmpty()) << ScriptedUi::shownTexts().join(u" | "_s).toStdString();
    }
}

// A goods card stored by OK is shown as stored and takes no typing until Zmień: its purchase page
// (VAT 8 %) is locked with the others, so keys meant for the next card change nothing of it.
TEST_F(KeysTest, AGoodsCardStoredTakesNoTypingUntilZmien)
{
    auto *t = nowaKarta(u"Herbata"_s, u"HER"_s);
    ASSERT_NE(t, nullptr);
    t->lstvat[0]->setCurrentText(u"8"_s);
    EXPECT_TRUE(t->lstvat[0]->isEnabled());
    QTest::mouseClick(t->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(db().scalar(u"SELECT VAT_Z FROM towary WHERE INDEKS='HER'"_s).toString(), u"8"_s);
    EXPECT_FALSE(t->lstvat[0]->isEnabled());
    EXPECT_FALSE(t->txtcena_zakupu_n->isEnabled());
}

// The goods card's tabs each have a letter of their own, and while the card is the active
// window its letters are its tabs', not the menus' ("&Zakup", "&Sprzedaż", "&Dezevov" share
// them): from "Dane" Alt+D stays on "Dane", Alt+E is "Dezevov"; no menu opens. Both as a new
// card from "Nowy" and as a card shown from the list with Enter.
TEST_F(KeysTest, TheGoodsCardsTabsTakeTheirLettersBeforeTheMenuBar)
{
    suite_test::StoreLot(db(),
                         {{u"NAZWA"_s, u"Olej"_s},
                          {u"INDEKS"_s, u"OL"_s},
                          {u"ILOSC"_s, QVariant::fromValue(Currency::fromUnits(5))},
                          {u"ILOSC_CALKOWITA"_s, QVariant::fromValue(Currency::fromUnits(5))},
                          {u"NR_MAGAZYNU"_s, 1}});
    for (const bool nowa : {true, false}) {
        SCOPED_TRACE(nowa ? "a new card" : "a card shown from the list");
        okno().akcja(u"mnulistatowarow"_s)->trigger();
        auto *towary = otwarte<frmListaTowarow>();
        ASSERT_NE(towary, nullptr);
        if (nowa) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        } else {
            klawisz(Qt::Key_Down);
            klawisz(Qt::Key_Return);
        }
        auto *karta = otwarte<frmtowary>();
        ASSERT_NE(karta, nullptr);
        ASSERT_EQ(okno().mdiArea()->activeSubWindow(), platform::ui::frameOf(karta));
        QMap<QString, QStringList> litery;
        for (int i = 0; i < karta->zakladki->count(); ++i)
            litery[QKeySequence::mnemonic(karta->zakladki->tabText(i)).toString()] << karta->zakladki->tabText(i);
        for (auto it = litery.cbegin(); it != litery.cend(); ++it) {
            EXPECT_FALSE(it.key().isEmpty()) << it.value().join(u", "_s).toStdString() << ": no letter";
            EXPECT_EQ(it.value().size(), 1) << it.value().join(u", "_s).toStdString() << ": one letter";
        }
        const struct {
            Qt::Key litera;
            int zakladka;
        } klawisze[] = {{Qt::Key_D, 0}, {Qt::Key_Z, 1}, {Qt::Key_E, 3}, {Qt::Key_S, 2}, {Qt::Key_D, 0}, {Qt::Key_D, 0}};
        for (const auto &k : klawisze) {
            QWidget *cel = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            QTest::keyClick(cel, k.litera, Qt::AltModifier);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Alt+" << char(k.litera) << " opened a menu";
            EXPECT_EQ(okno().menuBar()->activeAction(), nullptr) << "Alt+" << char(k.litera);
            EXPECT_EQ(karta->zakladki->currentIndex(), k.zakladka) << "Alt+" << char(k.litera);
        }
        karta->zakladki->setCurrentIndex(0);
        karta->cmdAnuluj->click();
        platform::ui::closeWindow(towary);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the windows closed are gone
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// The items of the Sprzedaż and Zakup menus, and of their submenus, each have a letter of their
// own in their menu, and the letter runs the item: Alt+Z, then P, opens the PZ editor.
TEST_F(KeysTest, TheSalesAndPurchaseMenusItemsHaveLetters)
{
    QStringList braki;
    std::function<void(const QMenu *, const QString &)> menu = [&](const QMenu *m, const QString &gdzie) {
        QMap<QString, QStringList> litery;
        for (const QAction *a : m->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            const QString litera = QKeySequence::mnemonic(a->text()).toString();
            if (litera.isEmpty())
                braki << gdzie + u": "_s + a->text();
            else
                litery[litera] << a->text();
            if (a->menu())
                menu(a->menu(), gdzie + u" > "_s + a->text());
        }
        for (auto it = litery.cbegin(); it != litery.cend(); ++it)
            if (it.value().size() > 1)
                braki << gdzie + u": "_s + it.key() + u": "_s + it.value().join(u", "_s);
    };
    menu(okno().menu(u"mnuSprzedazBar"_s), u"Sprzedaż"_s);
    menu(okno().menu(u"mnuzakupbar"_s), u"Zakup"_s);
    EXPECT_EQ(braki, QStringList());

    klawiszZAlt(Qt::Key_Z);
    QWidget *rozwiniete = QApplication::activePopupWidget();
    ASSERT_NE(rozwiniete, nullptr) << "Alt+Z opens the Zakup menu";
    QTest::keyClick(rozwiniete, Qt::Key_P);
    QApplication::processEvents();
    EXPECT_NE(otwarte<frmDokumentZakup>(), nullptr) << "P runs PZ";
}

// Buttons a clerk presses by keyboard have their letters: the goods list's and "Dane firmy"'s.
TEST_F(KeysTest, TheButtonsOfTheGoodsListAndTheCompanyDataHaveLetters)
{
    okno().akcja(u"mnulistatowarow"_s)->trigger();
    auto *towary = otwarte<frmListaTowarow>();
    ASSERT_NE(towary, nullptr);
    okno().akcja(u"mnudanefirmy"_s)->trigger();
    auto *firma = platform::ui::theWindow<frmfirma>();
    ASSERT_NE(firma, nullptr);
    for (const QPushButton *b : {towary->Command2, towary->Command4, towary->Command5, towary->Command3,
                                 firma->cmdzmien, firma->cmdKoniec})
        EXPECT_FALSE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->objectName().toStdString();
}

// The goods list's check boxes have letters of their own, shared with no other control of the
// list and no menu of the bar, and Alt with the letter ticks or unticks the box.
TEST_F(KeysTest, TheGoodsListsCheckBoxesHaveLettersOfTheirOwn)
{
    okno().akcja(u"mnulistatowarow"_s)->trigger();
    auto *towary = otwarte<frmListaTowarow>();
    ASSERT_NE(towary, nullptr);
    QList<QKeySequence> litery;
    for (const QAbstractButton *b : towary->findChildren<QAbstractButton *>())
        litery << QKeySequence::mnemonic(b->text());
    for (const QAction *a : okno().menuBar()->actions())
        litery << QKeySequence::mnemonic(a->text());
    for (QCheckBox *box : {towary->Check2, towary->Check1}) {
        SCOPED_TRACE(box->text().toStdString());
        const QKeySequence litera = QKeySequence::mnemonic(box->text());
        ASSERT_FALSE(litera.isEmpty()) << "no letter";
        EXPECT_EQ(litery.count(litera), 1) << "the letter is shared";
        const bool przed = box->isChecked();
        QTest::keyClick(QApplication::focusWidget(), litera[0].key(), litera[0].keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked() != przed; }, 1000));
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// The interest notes' list takes the keys as it opens: a current row, Down moves it.
TEST_F(KeysTest, TheInterestNotesListTakesTheKeysAsItOpens)
{
    const QDate dzis = QDate::currentDate();
    for (int n = 1; n <= 2; ++n)
        suite_test::StoredByHand(u"dokumenty_sprzedazy"_s,
            db().insert(u"dokumenty_sprzedazy"_s, {{u"RODZAJ"_s, u"FVS"_s},
                                                {u"LISTA_TOWAROWA"_s, n},
                                                {u"NR_ROZSZERZENIE"_s, u"%1/X"_s.arg(n)},
                                                {u"DATA_DOKUMENTU"_s, dzis.addDays(-60 + n)},
                                                {u"DATA_platnosci"_s, dzis.addDays(-40)},
                                                {u"DATA_ZAPLATY"_s, dzis.addDays(-10)},
                                                {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(Currency::fromUnits(100))},
                                                {u"ILE_ZAPLACONO"_s, QVariant::fromValue(Currency::fromUnits(100))},
                                                {u"ZAPLACONY"_s, true}}),
            u"a paid invoice stored by hand with its gross value alone"_s);
    okno().akcja(u"mnuNotyodset"_s)->trigger();
    auto *noty = otwarte<noty_odsetkowe>();
    ASSERT_NE(noty, nullptr);
    ASSERT_EQ(noty->ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(focusName(), u"ListView1"_s);
    EXPECT_EQ(noty->ListView1->indexOfTopLevelItem(noty->ListView1->currentItem()), 0);
    klawisz(Qt::Key_Down);
    EXPECT_EQ(noty->ListView1->indexOfTopLevelItem(noty->ListView1->currentItem()), 1);
}

// The report criteria open with the keys in the criteria, not on a button, and Enter runs the
// report.
TEST_F(KeysTest, TheReportCriteriaOpenInTheCriteriaAndEnterRunsTheReport)
{
    okno().akcja(u"mnustanwcenachzakupu"_s)->trigger();
    auto *kryteria = qobject_cast<frmraport_kryteria *>(okno().Okno(u"frmraport_kryteria"_s));
    ASSERT_NE(kryteria, nullptr);
    QWidget *pole = QApplication::focusWidget();
    ASSERT_NE(pole, nullptr);
    EXPECT_TRUE(kryteria->kryteria->isAncestorOf(pole)) << "the focus is on " << focusName().toStdString();
    klawisz(Qt::Key_Return);
    EXPECT_NE(okno().Okno(u"frmraport"_s), nullptr);
}

// A period is chosen by the keys a clerk sees work: each time the criteria open again (the month
// or the day chosen last time, the year shown chosen now), Tab from the tab lands on the option
// shown chosen and the arrows from there choose, so "Tab, Down, Enter" runs the month's report;
// Escape closes the report.
TEST_F(KeysTest, TabLandsOnThePeriodShownChosenAndTheArrowsChoose)
{
    const struct {
        int downs;  // arrows pressed after Tab
        int period; // the period the report runs for
    } cases[] = {{1, common::ReportPeriod::Miesiac}, {2, common::ReportPeriod::Dzien}, {1, common::ReportPeriod::Miesiac},
                 {0, common::ReportPeriod::Rok}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.downs);
        okno().akcja(u"mnurap_zestogol"_s)->trigger();
        auto *kryteria = qobject_cast<frmraport_kryteria *>(okno().Okno(u"frmraport_kryteria"_s));
        ASSERT_NE(kryteria, nullptr);
        ASSERT_TRUE(kryteria->okres->optdaty[0]->isChecked()) << "the year is shown chosen";
        klawiszZAlt(Qt::Key_O); // the tab "Okres"
        klawisz(Qt::Key_Tab);
        const auto *opcja = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        EXPECT_EQ(opcja, kryteria->okres->optdaty[0])
            << "the focus is on " << (opcja ? opcja->text() : focusName()).toStdString();
        for (int i = 0; i < c.downs; ++i)
            klawisz(Qt::Key_Down);
        klawisz(Qt::Key_Return);
        auto *raport = otwarte<frmraport>();
        ASSERT_NE(raport, nullptr);
        EXPECT_EQ(raport->kryteria().okres.rodzaj, c.period);
        klawisz(Qt::Key_Escape);
        EXPECT_EQ(otwarte<frmraport>(), nullptr) << "Escape closes the report";
    }
}

// "Dane firmy" by keys: after a tab's letter Tab goes into that tab's first field, never to the
// buttons past the fields; Enter in a field goes on to the next; OK has a letter no other control
// of the window takes.
TEST_F(KeysTest, TheCompanyDataTakeTabFromATabIntoItsFieldsAndEnterWalksThem)
{
    okno().akcja(u"mnudanefirmy"_s)->trigger();
    auto *firma = platform::ui::theWindow<frmfirma>();
    ASSERT_NE(firma, nullptr);
    if (firma->cmdzmien->isEnabled())
        firma->cmdzmien->click();
    ASSERT_TRUE(firma->cmdOk->isEnabled());
    EXPECT_EQ(testing_support::ownLetterFaults(firma, nullptr, {u"OK"_s}), QStringList());
    const struct {
        Qt::Key litera;
        int zakladka;
        const char *pierwsze; // the tab's first field
    } cases[] = {{Qt::Key_A, 1, "txtulica"}, {Qt::Key_V, 2, "chkplatnik_vat"}, {Qt::Key_N, 0, "txtnazwa"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(char(c.litera));
        QTest::keyClick(QApplication::focusWidget(), c.litera, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
        ASSERT_EQ(firma->zakladki->currentIndex(), c.zakladka);
        klawisz(Qt::Key_Tab);
        EXPECT_EQ(focusName(), QString::fromLatin1(c.pierwsze));
    }
    // Enter from field to field, as the fields stand on the page
    firma->findChild<QLineEdit *>(u"txtnazwa"_s)->clear();
    firma->findChild<QLineEdit *>(u"txtnazwa"_s)->setFocus();
    testing_support::walkKeys({{"txtnazwa", "Hurtownia"}, {"txtnazwa1", ""}, {"txtnazwa_skrocona", ""}}, Qt::Key_Return);
    EXPECT_EQ(focusName(), u"txtprzedstawiciel"_s);
    EXPECT_EQ(firma->findChild<QLineEdit *>(u"txtnazwa"_s)->text(), u"Hurtownia"_s);
    firma->cmdAnuluj->click();
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// The document browser: "Koniec >>" answers its Alt+N, and on the result
// "Drukuj", "Duplikat" and the collective invoice's "Faktura" and "Faktura fisk." each take a
// letter of their own; "Drukuj" one that no menu of the bar takes either.
TEST_F(KeysTest, TheBrowsersKoniecTakesItsLetterAndTheResultsButtonsHaveLettersOfTheirOwn)
{
    okno().akcja(u"mnuprzegladanieSprz"_s)->trigger();
    auto *przegl = otwarte<frmdokumenty_przegladanie>();
    ASSERT_NE(przegl, nullptr);
    przegl->WejdzDalej(0, 2); // the receipts, which the collective invoice is made of
    ASSERT_EQ(przegl->Krok, 2);
    przegl->lstgrupa_dokumentow->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    ASSERT_EQ(przegl->Krok, 6) << "Koniec >> was not pressed";
    ASSERT_TRUE(przegl->cmdDoDok[0]->isVisibleTo(przegl));
    EXPECT_EQ(testing_support::ownLetterFaults(przegl, okno().menuBar(), {u"Drukuj"_s}), QStringList());
    EXPECT_EQ(testing_support::ownLetterFaults(przegl, nullptr,
                                               {u"Drukuj"_s, u"Duplikat"_s, u"Faktura"_s, u"Faktura fisk."_s}),
              QStringList());
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// The wizard's own letters stay its own while their button is hidden or greyed: on its first step,
// where the collective invoice's "Faktura" is not shown, Alt+K and Alt+R (its hidden "Paragon
// fiskalny") open neither "Dodatki" nor "Raporty"; the bar's other letters still open their menus.
TEST_F(KeysTest, TheBrowsersHiddenButtonsLettersOpenNoMenu)
{
    okno().akcja(u"mnuprzegladanieSprz"_s)->trigger();
    auto *przegl = otwarte<frmdokumenty_przegladanie>();
    ASSERT_NE(przegl, nullptr);
    ASSERT_FALSE(przegl->cmdDoDok[0]->isVisibleTo(przegl));
    const int krok = przegl->Krok;
    for (const Qt::Key litera : {Qt::Key_K, Qt::Key_R}) {
        SCOPED_TRACE(char(litera));
        przegl->lstgrupa_dokumentow->setFocus();
        QTest::keyClick(QApplication::focusWidget(), litera, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
        EXPECT_EQ(okno().menuBar()->activeAction(), nullptr) << "the menu bar took the letter";
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        okno().menuBar()->setActiveAction(nullptr);
    }
    EXPECT_EQ(przegl->Krok, krok) << "the wizard stays on its step";
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// The sales editor's tabs leave Alt+O to the menu "Okna"; the buttons of the settlement windows
// and of the interest-rate periods have letters of their own too.
TEST_F(KeysTest, TheButtonsAClerkPressesHaveLettersOfTheirOwn)
{
    const struct {
        const char *polecenie;
        int zakladka; // the page of the window's tabs to show, -1 as opened
        QStringList zMenu, bezMenu; // letters free of the menu bar too, of the window alone
        QString pytanie;            // the window's question as it opens
    } cases[] = {
        {"mnufaktura(0)", -1, {u"Nabywca"_s, u"Odbiorca"_s, u"Płatność:"_s, u"dni"_s}, {}, {}},
        {"mnuzakup", -1, {u"Dostawca"_s, u"Termin płatności"_s}, {}, {}},
        {"mnukpm", -1, {u"Uzupełnij płatność"_s}, {}, u"Wg numerów - TAK, wg dat płatności - NIE"_s},
        {"mnuNotyodset", -1, {u"Wystaw notę"_s, u"Koniec"_s}, {}, {}},
        {"mnuUpom", -1, {u"Koniec"_s}, {}, {}},
        {"mnuinwentaryzacja", -1,
         {u"Drukuj bez stanu faktycznego"_s, u"Drukuj ze stanem faktycznym"_s, u"Koniec"_s, u"Pomoc"_s}, {}, {}},
        {"mnuustawieniabar", 5, {u"Zmień okres"_s, u"Nowy okres"_s}, {u"Zapisz zmiany"_s}, {}},
        {"mnuustawieniabar", 1, {u"Od netto"_s, u"Od brutto:"_s}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.polecenie);
        if (!c.pytanie.isEmpty())
            ScriptedUi::expectText(c.pytanie, platform::ui::vbYes);
        okno().akcja(QString::fromLatin1(c.polecenie))->trigger();
        QMdiSubWindow *ramka = okno().mdiArea()->activeSubWindow();
        ASSERT_NE(ramka, nullptr);
        QWidget *w = ramka->widget();
        if (c.zakladka >= 0)
            w->findChild<QTabWidget *>(u"zakladki"_s)->setCurrentIndex(c.zakladka);
        EXPECT_EQ(testing_support::ownLetterFaults(w, okno().menuBar(), c.zMenu), QStringList());
        EXPECT_EQ(testing_support::ownLetterFaults(w, nullptr, c.bezMenu), QStringList());
        platform::ui::closeWindow(w);
    }
    EXPECT_EQ(ScriptedUi::shownTexts(), QStringList{u"Wg numerów - TAK, wg dat płatności - NIE"_s});
    okno().akcja(u"mnufaktura(0)"_s)->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), okno().menu(u"mnuoknabar"_s)) << "Alt+O is the menu Okna";
    klawisz(Qt::Key_Escape);
    klawisz(Qt::Key_Escape);
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

// Escape closes the interest notes' list and the payment demands' list, which hold nothing typed.
TEST_F(KeysTest, EscapeClosesTheInterestNotesAndTheDemands)
{
    for (const char *polecenie : {"mnuNotyodset", "mnuUpom"}) {
        SCOPED_TRACE(polecenie);
        okno().akcja(QString::fromLatin1(polecenie))->trigger();
        QPointer<QMdiSubWindow> ramka = okno().mdiArea()->activeSubWindow();
        ASSERT_NE(ramka, nullptr);
        ASSERT_TRUE(ramka->isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();
        klawisz(Qt::Key_Escape);
        EXPECT_TRUE(!ramka || !ramka->isVisible());
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// PW/RW by keys: Shift+Tab from the goods grid's first cell goes back through the header to the
// PW/RW box; Tab from the new line's last cell goes on to the buttons.
TEST_F(KeysTest, ThePwRwGridLetsTheFocusOutToThePwRwBox)
{
    auto *pwrw = pwrwWSiatce();
    ASSERT_NE(pwrw, nullptr);
    for (int i = 0; i < 6 && QApplication::focusWidget() != pwrw->lstdokument; ++i)
        testing_support::pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), pwrw->lstdokument) << "the focus is on " << focusName().toStdString();
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// The goods list an editor opens by its key (F2; the sales editor's F3 "Towar", its F2 being the
// index column's list): Down from the search box with nothing typed chooses the first row
// ("Wybierz" open) and Enter takes it into the line.
TEST_F(KeysTest, TheGoodsListOpenedByF2ChoosesARowByDownWithoutASearch)
{
    const QVariant piec = QVariant::fromValue(Currency::fromDecimalText(u"5"_s));
    suite_test::StoreLot(db(), {{u"NAZWA"_s, u"Kawa"_s},
                                {u"INDEKS"_s, u"KAW"_s},
                                {u"ILOSC"_s, piec},
                                {u"ILOSC_CALKOWITA"_s, piec},
                                {u"NR_MAGAZYNU"_s, 1}});
    const struct {
        const char *polecenie;
        QList<Qt::Key> klawisze;
    } edytory[] = {{"mnuzakup", {Qt::Key_F2}},
                   {"mnurw_s", {Qt::Key_F2}},
                   {"mnufaktura(0)", {Qt::Key_F3, Qt::Key_Return}},
                   {"mnuZamowieniaDlaOdbiorcy", {Qt::Key_F2}},
                   {"mnuprotokolzniszczenia", {Qt::Key_F2}}};
    for (const auto &e : edytory) {
        SCOPED_TRACE(e.polecenie);
        okno().akcja(QString::fromLatin1(e.polecenie))->trigger();
        QWidget *edytor = okno().mdiArea()->activeSubWindow()->widget();
        UnbGrid *siatka = edytor->findChild<UnbGrid *>(u"UnbGridtowary"_s);
        ASSERT_NE(siatka, nullptr);
        for (const Qt::Key k : e.klawisze) // from the field the editor opens in
            testing_support::pressKey(k);
        auto *towary = otwarte<frmListaTowarow>();
        ASSERT_NE(towary, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), towary->szukajTXT) << "the focus is on " << focusName().toStdString();
        klawisz(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), towary->ListView1) << "the focus is on " << focusName().toStdString();
        EXPECT_TRUE(towary->Command7->isEnabled()) << "Wybierz stays grey";
        klawisz(Qt::Key_Return);
        EXPECT_EQ(otwarte<frmListaTowarow>(), nullptr) << "the row was taken";
        EXPECT_EQ(siatka->Cell(0, 0).toString(), u"Kawa"_s);
        ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
        platform::ui::closeWindow(edytor);
    }
}

// The items of "System", "Raporty", "Słowniki" and "Dodatki" each have a letter of their own in
// their row, so a clerk opens them by keys as the other menus' items.
TEST_F(KeysTest, TheSystemReportsAndDictionariesMenusHaveLetters)
{
    QStringList faults = testing_support::menuLetterFaults(okno());
    faults.removeIf([](const QString &f) {
        return !f.startsWith(u"S&ystem :"_s) && !f.startsWith(u"&Raporty:"_s) && !f.startsWith(u"Sło&wniki:"_s)
            && !f.startsWith(u"Dodat&ki:"_s);
    });
    EXPECT_EQ(faults, QStringList());
    for (const char *podmenu : {"mnuotowarach", "mnuoobrotach", "mnuokontrahentach", "mnuseparator9", "mnutowarowe",
                                "mnumagazynowe", "mnukontrahenci", "mnuimport"}) {
        QMenu *m = okno().menu(QString::fromLatin1(podmenu));
        ASSERT_NE(m, nullptr) << podmenu;
        QStringList litery;
        for (const QAction *a : m->actions()) {
            if (a->isSeparator() || a->objectName().isEmpty())
                continue;
            const QString litera = QKeySequence::mnemonic(a->text()).toString();
            EXPECT_FALSE(litera.isEmpty()) << podmenu << ": " << a->text().toStdString();
            EXPECT_FALSE(litery.contains(litera)) << podmenu << ": " << a->text().toStdString();
            litery << litera;
        }
    }
}

// The warehouse menu's items each have a letter of their own, and in a purchase Alt+D opens that
// menu ("&Dezevov"): no tab of the purchase takes the letter.
TEST_F(KeysTest, TheWarehouseMenuHasLettersAndAltDInAPurchaseOpensIt)
{
    QStringList faults = testing_support::menuLetterFaults(okno());
    faults.removeIf([](const QString &f) { return !f.startsWith(u"&Dezevov:"_s); });
    EXPECT_EQ(faults, QStringList());

    okno().akcja(u"mnuzakup"_s)->trigger();
    auto *pz = otwarte<frmDokumentZakup>();
    ASSERT_NE(pz, nullptr);
    pz->UnbGridtowary->DBGrid1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), okno().menu(u"mnuMagazynBar"_s)) << "Alt+D is the menu Dezevov";
    klawisz(Qt::Key_Escape);
    klawisz(Qt::Key_Escape);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// The browser's lists of step 2 are reached by their letters, and Escape closes the browser on its
// result as "Zamknij" does; Escape closes "Ustawienia" as "Koniec" does.
TEST_F(KeysTest, TheBrowsersListsTakeLettersAndEscapeClosesTheBrowserAndTheSettings)
{
    okno().akcja(u"mnuprzegladanieSprz"_s)->trigger();
    auto *przegl = otwarte<frmdokumenty_przegladanie>();
    ASSERT_NE(przegl, nullptr);
    ASSERT_EQ(przegl->Krok, 2);
    EXPECT_EQ(testing_support::ownLetterFaults(przegl, okno().menuBar(), {u"Grupa dokumentów:"_s, u"Rodzaj dokumentu:"_s}),
              QStringList());
    przegl->cmddalej->setFocus();
    const struct {
        Qt::Key litera;
        QWidget *lista;
    } listy[] = {{Qt::Key_J, przegl->lsttyp_dokumentu}, {Qt::Key_G, przegl->lstgrupa_dokumentow}};
    for (const auto &l : listy) {
        QTest::keyClick(QApplication::focusWidget(), l.litera, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), l.lista) << char(l.litera);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(przegl->Krok, 6);
    QPointer<QWidget> ramka = platform::ui::frameOf(przegl);
    klawisz(Qt::Key_Escape);
    EXPECT_TRUE(!ramka || !ramka->isVisible()) << "Escape on the result";

    okno().akcja(u"mnuustawieniabar"_s)->trigger();
    QMdiSubWindow *ustawienia = okno().mdiArea()->activeSubWindow();
    ASSERT_NE(ustawienia, nullptr);
    ASSERT_NE(qobject_cast<frmustawdokumenty *>(ustawienia->widget()), nullptr);
    ramka = ustawienia;
    ASSERT_TRUE(ramka->isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();
    klawisz(Qt::Key_Escape);
    EXPECT_TRUE(!ramka || !ramka->isVisible()) << "Escape in Ustawienia";
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// The goods list opens with its first row current, End and Home go to the last and the first row
// in the column the cursor is in; the customer list F4 opens has a current row too, so Alt+W is
// its "Wybierz" (not the menu "Słowniki") and takes that customer.
TEST_F(KeysTest, ThePickListsOpenOnACurrentRowAndEndGoesToTheLastRow)
{
    partie({u"Cukier"_s, u"Herbata"_s, u"Kawa"_s});
    db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Hurt Kawowy"_s}});
    okno().akcja(u"mnulistatowarow"_s)->trigger();
    auto *towary = otwarte<frmListaTowarow>();
    ASSERT_NE(towary, nullptr);
    QTableView *widok = towary->ListView1;
    ASSERT_EQ(widok->model()->rowCount(), 3);
    EXPECT_EQ(widok->currentIndex().row(), 0) << "a row current as the list opens";
    EXPECT_NE(towary->wybranyId(), 0);
    klawisz(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), widok);
    const int kolumna = widok->currentIndex().column();
    klawisz(Qt::Key_End);
    EXPECT_EQ(widok->currentIndex().row(), 2);
    EXPECT_EQ(widok->currentIndex().column(), kolumna) << "End is no move along the row";
    EXPECT_EQ(towary->wybranyWiersz().value_or(common::ListRow{}).cells.value(0), u"Kawa"_s);
    klawisz(Qt::Key_Home);
    EXPECT_EQ(widok->currentIndex().row(), 0);
    platform::ui::closeWindow(towary);

    okno().akcja(u"mnufaktura(0)"_s)->trigger();
    QWidget *edytor = okno().mdiArea()->activeSubWindow()->widget();
    klawisz(Qt::Key_F4);
    auto *lista = otwarte<frmListaKontrahentow>();
    ASSERT_NE(lista, nullptr);
    EXPECT_NE(lista->wybranyId(), 0) << "a row current as the list opens";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    EXPECT_EQ(otwarte<frmListaKontrahentow>(), nullptr) << "Wybierz took the row";
    EXPECT_EQ(edytor->findChild<QLineEdit *>(u"txtKontrahent(0)"_s)->text(), u"Hurt Kawowy"_s);
    platform::ui::closeWindow(edytor);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// Przecena by keys: Enter goes on from step to step, and the last step opens in its first amount,
// which takes the "30" typed.
TEST_F(KeysTest, PrzecenaGoesOnByEnterAndItsLastStepTakesTheAmountTyped)
{
    okno().akcja(u"mnudokumentprzeceny"_s)->trigger();
    auto *przecena = otwarte<frmprzecena>();
    ASSERT_NE(przecena, nullptr);
    ASSERT_TRUE(przecena->isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();
    for (int krok = 1; krok < 5; ++krok) {
        ASSERT_EQ(przecena->krok(), krok);
        klawisz(Qt::Key_Return);
    }
    ASSERT_EQ(przecena->krok(), 5);
    EXPECT_EQ(QApplication::focusWidget(), przecena->txtprzecena[0]);
    testing_support::typeKeys(u"30"_s);
    EXPECT_EQ(przecena->txtprzecena[0]->text(), u"30"_s);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), przecena->txtprzecena[1]) << "Enter goes to the next amount";
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    platform::ui::closeWindow(przecena);
}

// In the PW grid F2 on the new line reached by Down (the cursor in the code column, whose list is
// empty) opens the goods list, and the name typed next searches there, not in the code.
TEST_F(KeysTest, F2OnThePwGridsNewLineOpensTheGoodsList)
{
    partie({u"Kawa"_s, u"Herbata"_s});
    auto *pwrw = pwrwWSiatce();
    ASSERT_NE(pwrw, nullptr);
    UnbGrid *siatka = pwrw->UnbGridtowary;
    klawisz(Qt::Key_F2);
    ASSERT_NE(otwarte<frmListaTowarow>(), nullptr);
    testing_support::typeKeys(u"Kawa"_s);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(siatka->Cell(0, 0).toString(), u"Kawa"_s);
    testing_support::typeKeys(u"2"_s); // the quantity
    klawisz(Qt::Key_Return);
    siatka->DBGrid1->setCurrentIndex(siatka->DBGrid1->model()->index(0, 2));
    klawisz(Qt::Key_Down);
    ASSERT_EQ(siatka->CurrentLine(), 1);
    klawisz(Qt::Key_F2);
    auto *towary = otwarte<frmListaTowarow>();
    ASSERT_NE(towary, nullptr) << "F2 opened no list";
    testing_support::typeKeys(u"Her"_s);
    EXPECT_EQ(towary->szukajTXT->text(), u"Her"_s);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(siatka->Cell(0, 1).toString(), u"Herbata"_s);
    EXPECT_EQ(siatka->Cell(1, 1).toString(), u"Her"_s) << "the code of the goods chosen";
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
    platform::ui::closeWindow(pwrw);
}

} // namespace
