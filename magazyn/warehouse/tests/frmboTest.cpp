// The opening balance wizard as a real window.

#include "WarehouseFixture.h"

#include "magazyn/masterdata/Okna.h"
#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/schema/frmdel.h"
#include "magazyn/warehouse/frmbo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

// Runs the opening balance wizard as a shown window over the fixture's test company, by clicks and
// keys, then checks its widgets, the database and the loaded counters. A test puts lots and
// counters in place first, opens the window through okno(), goes forward two steps with cmddalej
// and starts the balance with cmdkoniec, which can be used on the third step alone. Two callbacks
// lead back from the window to the fixture: a refresh adds to odswiezenia and a printout lands in
// druki. Boxes the program will show have to be announced to ScriptedUi before the click that
// raises them.
class frmboTest : public WarehouseTest {
protected:
    int odswiezenia = 0;
    QList<common::PrintRequest> druki;

    // Both callbacks hold this fixture's address, so the window must not outlive the test. The
    // tests keep it in a local unique_ptr, which goes before the fixture does.
    std::unique_ptr<frmbo> okno()
    {
        OknoGlowne glowne;
        glowne.RefreshAll = [this] { ++odswiezenia; };
        auto w = std::make_unique<frmbo>(glowne);
        // The unique_ptr owns the window. With delete on close left on, closing it would free it a
        // second time, and a test could not ask a closed window whether it is visible.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // Takes the place of printing: the request is kept for the test to inspect, and true tells
        // the wizard that the printout succeeded.
        w->drukuj = [this](const common::PrintRequest &r) {
            druki << r;
            return true;
        };
        w->show();
        return w;
    }
    // Reads the texts as shown, row by row, in the shape of the snapshot's cells so the two can be
    // compared directly. A cell without an item would be a null pointer here.
    QList<QStringList> komorki(const frmbo &w)
    {
        QList<QStringList> out;
        for (int r = 0; r < w.lista->rowCount(); ++r) {
            QStringList wiersz;
            for (int c = 0; c < w.lista->columnCount(); ++c)
                wiersz << w.lista->item(r, c)->text();
            out << wiersz;
        }
        return out;
    }
};

TEST_F(frmboTest, StepsMoveTheButtonsAndTheCaption)
{
    // The cases are one walk and depend on their order: each starts where the last one ended, 1,
    // 2, 3 and back to 2. The first has no button and checks the window as it opens.
    auto w = okno();
    struct Case {
        QPushButton *przycisk;
        int krok;
        bool wstecz, dalej, wykonaj;
    } cases[] = {{nullptr, 1, false, true, false},
                 {w->cmddalej, 2, true, true, false},
                 {w->cmddalej, 3, true, false, true},
                 {w->cmdwstecz, 2, true, true, false}};
    for (const Case &c : cases) {
        if (c.przycisk)
            c.przycisk->click();
        EXPECT_EQ(w->windowTitle(), u"Bilans otwarcia - krok %1 z 3"_s.arg(c.krok));
        // Steps count from 1 and pages from 0, so step 3 is kartka[2].
        EXPECT_TRUE(w->kartka[c.krok - 1]->isVisible());
        EXPECT_EQ(w->cmdwstecz->isEnabled(), c.wstecz) << c.krok;
        EXPECT_EQ(w->cmddalej->isEnabled(), c.dalej) << c.krok;
        EXPECT_EQ(w->cmdkoniec->isEnabled(), c.wykonaj) << c.krok;
    }
}

TEST_F(frmboTest, TheListFollowsTheWarehouseAndTheZeroSwitchAndIsWhatThePrintoutGets)
{
    const qint32 drugi = magazyn(u"Drugi"_s);
    dodajPartie(u"K'1"_s, u"Klej 'Żubr'"_s, "2", "10.00", QDate(2024, 1, 1), drugi);
    dodajPartie(u"K2"_s, u"Ćwiek"_s, "0", "1.00", QDate(2024, 1, 1), drugi);
    dodajPartie(u"K3"_s, u"Śruba"_s, "3", "1.00");
    auto w = okno();
    ASSERT_EQ(w->lstmagazyn->currentText(), u"Drugi"_s) << "the default: the first by name";
    ASSERT_EQ(w->lista->rowCount(), 1);
    EXPECT_EQ(w->lista->item(0, 2)->text(), u"Klej 'Żubr'"_s);
    EXPECT_EQ(w->lista->item(0, 3)->text(), u"K'1"_s);
    // The click refills the list at once: the lot with quantity 0 joins as row 0, since Ć sorts
    // before K, and Klej with its 2 moves down to row 1.
    w->chkstany_zerowe->click();
    ASSERT_EQ(w->lista->rowCount(), 2);
    EXPECT_EQ(w->lista->item(0, 2)->text(), u"Ćwiek"_s) << "in Polish order";
    EXPECT_EQ(w->lista->item(1, 0)->text(), u"2"_s);

    w->lstmagazyn->setCurrentIndex(w->lstmagazyn->findText(u"Główny"_s));
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it to have the list refilled.
    emit w->lstmagazyn->activated(w->lstmagazyn->currentIndex());
    ASSERT_EQ(w->lista->rowCount(), 1);
    EXPECT_EQ(w->lista->item(0, 2)->text(), u"Śruba"_s);

    w->cmddalej->click();
    w->cmddalej->click();
    w->cmddruk->click();
    ASSERT_EQ(druki.size(), 1);
    EXPECT_EQ(druki[0].NazwaWydruku, u"bo"_s);
    EXPECT_EQ(druki[0].ParametrWydruku, u"1"_s);
    const auto *bo = druki[0].data<BilansOtwarciaSnapshot>();
    ASSERT_NE(bo, nullptr);
    // every warehouse the balance records, the one shown as the list shows it
    ASSERT_EQ(bo->magazyny.size(), 2);
    EXPECT_EQ(bo->magazyny[0].nazwa, u"Drugi"_s);
    // Drugi is no longer the warehouse on screen, yet it prints two rows: the zero switch is still
    // on and counts for it too.
    ASSERT_EQ(bo->magazyny[0].lista.cells.size(), 2);
    EXPECT_EQ(bo->magazyny[0].lista.cells[1].value(2), u"Klej 'Żubr'"_s);
    EXPECT_EQ(bo->magazyny[1].nazwa, u"Główny"_s);
    EXPECT_EQ(bo->magazyny[1].lista.cells, komorki(*w));
}

TEST_F(frmboTest, TheRunResetsTheCountersAndOffersTheOtherDeletions)
{
    const qint32 drugi = magazyn(u"Drugi"_s);
    liczniki(9);
    // In the second warehouse PW has to fall from 9 to 1, while the other three columns set here
    // have to keep their 9.
    db->execute(u"UPDATE magazyny SET PW=9, Nota_kor=9, ZamowienieDlaOdbiorcy=9, ZamowienieDoDostawcy=9 WHERE ID=?"_s,
                {drugi});
    const qint32 zero = dodajPartie(u"K2"_s, u"Ćwiek"_s, "0", "1.00", QDate(2024, 1, 1), drugi);
    auto w = okno();
    w->cmddalej->click();
    w->cmddalej->click();
    w->cmdkoniec->click();

    for (qint32 id : {qint32(1), drugi}) {
        auto rs = db->query(u"SELECT PW, MM, Faktura, Nota_kor, ZamowienieDlaOdbiorcy, ZamowienieDoDostawcy "
                            u"FROM magazyny WHERE ID=?"_s,
                            {id});
        // In the order of the SELECT: the first three are reset, the last three are left alone.
        const QList<int> oczekiwane = {1, 1, 1, 9, 9, 9};
        for (int i = 0; i < oczekiwane.size(); ++i)
            EXPECT_EQ(rs.getInt(i), oczekiwane[i]) << id << " column " << i;
    }
    // The counters in memory must match the table after the run, or the next document would take a
    // number from the old count.
    EXPECT_EQ(g().Liczniki.NumerPW, 1);
    EXPECT_EQ(g().Liczniki.NumerNoty, 9);
    EXPECT_FALSE(db->scalar(u"SELECT 1 FROM towary WHERE ID=?"_s, {zero}).isValid());

    EXPECT_EQ(w->windowTitle(), u"Bilans otwarcia -  wykonany"_s);
    EXPECT_FALSE(w->kartka[2]->isVisible());
    EXPECT_TRUE(w->lblkoniec->isVisible());
    EXPECT_TRUE(w->lbluwaga->isVisible());
    EXPECT_TRUE(w->cmddel->isVisible());
    // the button stands clear of the warning, every word of it readable
    EXPECT_FALSE(w->cmddel->geometry().intersects(w->lbluwaga->geometry()));
    EXPECT_EQ(w->cmdanuluj->text(), u"Ko&niec"_s);
    EXPECT_FALSE(w->cmdkoniec->isEnabled());
    EXPECT_FALSE(w->cmdwstecz->isEnabled());
    EXPECT_EQ(odswiezenia, 1);
}

// FIFO: a sale of 6 emptied the lot of 4 (1,00) and took 2 of the lot of 5 (2,00). The balance
// that deletes the empty lot deletes what its records said of it, and the sale's line, entered
// before the balance and moving no stock any more, keeps no half of its record: the lot left holds
// 3 at 2,00, its value 6,00 = 5 x 2,00 received less 2 x 2,00 issued, recorded by the balance alone.
TEST_F(frmboTest, DeletingEmptyLotsDeletesTheRecordsThatNameThem)
{
    g().TrybMagazynu = 2;
    const qint32 pusta = dodajPartie(u"K1"_s, u"Klej"_s, "4", "1.00", QDate(2024, 1, 1));
    const qint32 pelna = dodajPartie(u"K1"_s, u"Klej"_s, "5", "2.00", QDate(2024, 2, 1));
    DokumentSprzedazy d;
    d.TypDokumentu = 1;
    d.NUMER = 1;
    d.NR_ROZSZERZENIE = u"1/2024"_s;
    d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = QDate(2024, 3, 10);
    d.FORMA_PLATNOSCI = u"przelew"_s;
    d.KierCenNetto = true;
    d.Nabywca = {0, u"Odbiorca"_s, u"123"_s, u"Długa 1"_s, u"00-001"_s, u"Kielce"_s, AkcjaKontrahenta::Brak};
    d.Platnik = d.Nabywca;
    d.Pozycje = {pozycja(u"Klej"_s, u"K1"_s, "6", "5")};
    bool nieSciagaj = false;
    ASSERT_EQ(serwer.DokumentSprzedazyZapisz(d, 1, nieSciagaj), -1);
    // Proves the sale did leave one record on the emptied lot; without it the zero counts after
    // the balance would show nothing.
    ASSERT_EQ(db->scalar(u"SELECT COUNT(*) FROM POBRANIA_PARTII WHERE NR_TOWARU=? AND LISTA<>'TOWARY'"_s, {pusta})
                  .toInt(),
              1);

    auto w = okno();
    ASSERT_TRUE(w->chkdel_0->isChecked());
    w->cmddalej->click();
    w->cmddalej->click();
    w->cmdkoniec->click();

    EXPECT_FALSE(db->scalar(u"SELECT 1 FROM towary WHERE ID=?"_s, {pusta}).isValid());
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM POBRANIA_PARTII WHERE NR_TOWARU=?"_s, {pusta}).toInt(), 0);
    // Not limited to the empty lot: the record of the 2 taken from the lot that stays must be gone
    // as well.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM POBRANIA_PARTII WHERE LISTA='listy_towarowe_sprzedazy'"_s).toInt(), 0);
    expectLot(pelna, "3", "2", "2.46");
    Currency wartosc;
    // Rounds per lot before adding. Only 3 at 2,00 is left, so the sum is 6,00, equal to 10,00
    // less 4,00.
    for (const Partia &p : partie(u"K1"_s))
        wartosc += (p.ilosc * p.cenaN).roundHalfAwayFromZero(2);
    EXPECT_EQ(wartosc, kw("5") * kw("2") - kw("2") * kw("2"));
}

TEST_F(frmboTest, AFailedRunStaysOnTheOptions)
{
    // The trigger works per updated row, so without a lot in towary the run would meet no failure.
    partia(u"K3"_s, "4", "3");
    db->execute(u"CREATE TRIGGER awaria BEFORE UPDATE OF prog_zwrotu ON towary BEGIN SELECT RAISE(ABORT, 'awaria'); "
                u"END"_s);
    auto w = okno();
    w->cmddalej->click();
    w->cmddalej->click();
    ScriptedUi::expectText(u"Błąd podczas transakcji - anuluję operacje"_s, vbOK);
    w->cmdkoniec->click();
    EXPECT_EQ(w->windowTitle(), u"Bilans otwarcia - krok 3 z 3"_s);
    EXPECT_TRUE(w->kartka[2]->isVisible());
    EXPECT_TRUE(w->cmdkoniec->isEnabled());
    EXPECT_FALSE(w->cmddel->isVisible());
    // A failed run must not announce new data to the rest of the program.
    EXPECT_EQ(odswiezenia, 0);
}

TEST_F(frmboTest, OtherDataAreDeletedOnlyWithTheAdminRight)
{
    auto w = okno();
    w->cmddalej->click();
    w->cmddalej->click();
    w->cmdkoniec->click();
    for (bool admin : {false, true}) {
        g().PrawoAdmin = admin;
        if (!admin)
            ScriptedUi::expectText(u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s, vbOK);
        w->cmddel->click();
        // Takes over the deletion window if one was opened, so it is destroyed at the end of the
        // pass; null means the click was refused.
        std::unique_ptr<frmdel> usuwanie(OknoKlasy<frmdel>());
        EXPECT_EQ(usuwanie != nullptr, admin);
    }
}

TEST_F(frmboTest, CorrectingGoodsNeedsAChosenRow)
{
    auto w = okno();
    // With no lots entered the list is empty, so no row can be chosen when the button on the
    // second step is clicked.
    ASSERT_EQ(w->lista->rowCount(), 0);
    w->cmddalej->click();
    ScriptedUi::expectText(u"Nie wskazałeś towaru"_s, vbOK);
    w->Command3->click();
}

// By keys alone: Enter is "Dalej >" up to the last step, whose own button then holds the focus
// (not "Pomoc"); Enter there runs nothing; after the run Escape is "Koniec" and closes the wizard.
TEST_F(frmboTest, EnterMovesOnTheLastStepFocusesItsButtonAndEscapeCloses)
{
    auto w = okno();
    // QApplication::focusWidget() gives null while no window of the program is active, and the key
    // clicks below would have no target.
    QApplication::setActiveWindow(w.get());
    w->lista->setFocus();
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys,
    // so each moves one step here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->windowTitle(), u"Bilans otwarcia - krok 2 z 3"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(w->windowTitle(), u"Bilans otwarcia - krok 3 z 3"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdkoniec);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(odswiezenia, 0) << "Enter ran the balance";
    // Space presses the focused button, so the balance can still be run without a mouse.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_EQ(odswiezenia, 1);
    // The run disables cmdkoniec, which therefore cannot keep the focus; it must pass to the
    // button that closes the wizard.
    EXPECT_EQ(QApplication::focusWidget(), w->cmdanuluj);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
} // namespace magazyn::test
