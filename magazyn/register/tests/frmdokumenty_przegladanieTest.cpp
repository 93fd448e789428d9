// The browser as the user drives it: the purchase group, straight to the result, a purchase
// chosen and deleted.

#include "BrowserFixture.h"
#include "Recorder.h"

#include "magazyn/register/frmdokumenty_przegladanie.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

class BrowserWindowTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        g().PrawoZakup = true;
        g().PrawoKonfiguracja = true;
        auto rec = std::make_unique<RecordingOpeners>();
        openers = rec.get();
        okno = new frmdokumenty_przegladanie(std::move(rec));
        okno->show();
    }
    void TearDown() override
    {
        delete okno;
        BrowserTest::TearDown();
    }

    QStringList texts() const
    {
        QStringList t;
        for (int i = 0; i < okno->ListView1->topLevelItemCount(); ++i)
            t << okno->ListView1->topLevelItem(i)->text(0);
        return t;
    }

    qint32 pz(qint32 numer, const QList<Wiersz> &wiersze)
    {
        const qint32 id = zakup(u"FVZ"_s, numer, wiersze);
        db->execute(u"UPDATE dokumenty_zakupu SET NR_MAGAZYNU = 1, NR_ROZSZERZENIE = ?, NR_DOKUMENTU_DOSTAWCY = ? "
                    "WHERE ID = ?"_s,
                    {u"%1/%2"_s.arg(numer).arg(QDate::currentDate().year()), u"D%1"_s.arg(numer), id});
        return id;
    }

    frmdokumenty_przegladanie *okno = nullptr;
    RecordingOpeners *openers = nullptr;
};

TEST_F(BrowserWindowTest, DeletesAChosenPurchaseAndListsAgain)
{
    g().TrybMagazynu = 2;
    liczniki(9);
    const qint32 a = partia(u"A1"_s, "5");
    const qint32 b = partia(u"B1"_s, "7");
    const qint32 first = pz(1, {{u"A1"_s, "2", a}});
    const qint32 last = pz(3, {{u"A1"_s, "3", a}, {u"B1"_s, "4", b}});
    const qint64 lines = ile(u"listy_towarowe_zakupu"_s);

    okno->WejdzDalej(GroupPurchase);
    EXPECT_EQ(okno->Krok, 2);
    EXPECT_EQ(okno->lstgrupa_dokumentow->currentText(), u"Zakup"_s);
    QTest::mouseClick(okno->cmdkoniec, Qt::LeftButton);
    ASSERT_EQ(okno->Krok, 6);
    EXPECT_EQ(okno->windowTitle(), u"Kreator wyboru dokumentów - Wynik"_s);
    const QString year = QString::number(QDate::currentDate().year());
    ASSERT_EQ(texts(), (QStringList{u"FVZ 1/%1 * D1"_s.arg(year), u"FVZ 3/%1 * D3"_s.arg(year)}));

    okno->ListView1->setCurrentItem(okno->ListView1->topLevelItem(1));
    ScriptedUi::expectText(u"Czy usunąć dokument FVZ 3/%1 z bazy ?"_s.arg(year), platform::ui::vbYes);
    QTest::mouseClick(okno->cmdusun, Qt::LeftButton);

    EXPECT_EQ(lot(a).first, kw("2"));
    EXPECT_EQ(lot(b).first, kw("3"));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dokumenty_zakupu WHERE ID = ?"_s, {last}).toInt(), 0);
    EXPECT_EQ(ile(u"listy_towarowe_zakupu"_s), lines - 2);
    EXPECT_EQ(g().Liczniki.NumerFVZ, 2);
    EXPECT_EQ(texts(), QStringList{u"FVZ 1/%1 * D1"_s.arg(year)});
    EXPECT_TRUE(openers->calls.isEmpty());
    Q_UNUSED(first);
}

// The result opens at its first row with the keyboard in the list: Down moves, Space ticks, and
// "Faktura korygująca" corrects the row the cursor is on without a click.
TEST_F(BrowserWindowTest, TheResultStartsAtItsFirstRowForTheKeys)
{
    g().TrybMagazynu = 2;
    liczniki(9);
    const qint32 a = partia(u"A1"_s, "5");
    pz(1, {{u"A1"_s, "2", a}});
    const qint32 drugi = pz(3, {{u"A1"_s, "3", a}});
    QApplication::setActiveWindow(okno);
    okno->WejdzDalej(GroupPurchase);
    QTest::mouseClick(okno->cmdkoniec, Qt::LeftButton);
    ASSERT_EQ(okno->Krok, 6);
    EXPECT_EQ(QApplication::focusWidget(), okno->ListView1);
    ASSERT_NE(okno->ListView1->currentItem(), nullptr);
    EXPECT_EQ(okno->ListView1->indexOfTopLevelItem(okno->ListView1->currentItem()), 0);
    QTest::keyClick(okno->ListView1, Qt::Key_Down);
    EXPECT_EQ(okno->ListView1->indexOfTopLevelItem(okno->ListView1->currentItem()), 1);
    QTest::keyClick(okno->ListView1, Qt::Key_Space);
    EXPECT_EQ(okno->ListView1->topLevelItem(1)->checkState(0), Qt::Checked);
    QTest::mouseClick(okno->cmdkorekta, Qt::LeftButton);
    EXPECT_EQ(openers->calls, QStringList{u"zakup %1 tryb 3"_s.arg(drugi)});
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// A document's number shows whole in the result, its column as wide as its widest cell.
TEST_F(BrowserWindowTest, TheResultShowsEachNumberWhole)
{
    g().TrybMagazynu = 2;
    liczniki(9);
    const qint32 a = partia(u"A1"_s, "5");
    const qint32 id = pz(1, {{u"A1"_s, "2", a}});
    db->execute(u"UPDATE dokumenty_zakupu SET NR_ROZSZERZENIE = ?, NR_DOKUMENTU_DOSTAWCY = ? WHERE ID = ?"_s,
                {u"1/2026/MAGAZYN-GLOWNY"_s, u"FA/0001/2026/ODDZIAL"_s, id});
    okno->WejdzDalej(GroupPurchase);
    QTest::mouseClick(okno->cmdkoniec, Qt::LeftButton);
    ASSERT_EQ(okno->Krok, 6);
    ASSERT_EQ(texts(), QStringList{u"FVZ 1/2026/MAGAZYN-GLOWNY * FA/0001/2026/ODDZIAL"_s});
    const QAbstractItemView *widok = okno->ListView1;
    EXPECT_GE(okno->ListView1->columnWidth(0), widok->sizeHintForColumn(0)) << "the number cut";
}

TEST_F(BrowserWindowTest, StepsOfTheWarehouseKindRWAndTheRefusedGroup)
{
    g().PrawoMagazyn = true;
    okno->WejdzDalej(GroupWarehouse, KindRW);
    EXPECT_EQ(okno->windowTitle(), u"Kreator wyboru dokumentów - krok 2 z 6"_s);
    QTest::mouseClick(okno->cmddalej, Qt::LeftButton);
    EXPECT_EQ(okno->Krok, 6);
    EXPECT_TRUE(okno->lblbrak->isVisible());
    QTest::mouseClick(okno->cmdwstecz, Qt::LeftButton);
    EXPECT_EQ(okno->Krok, 2);

    ScriptedUi::expectText(u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s, vbOK);
    okno->WejdzDalej(GroupOrders);
    EXPECT_FALSE(okno->cmddalej->isEnabled());
    EXPECT_FALSE(okno->cmdkoniec->isEnabled());
    EXPECT_TRUE(okno->cmdpoczatek->isEnabled());
}

TEST_F(BrowserWindowTest, ACustomerTypedButNotPickedSendsTheUserBackToStepFour)
{
    g().PrawoSprzedaz = true;
    okno->WejdzDalej(GroupSales);
    okno->optkontrahenci[2]->setChecked(true);
    ScriptedUi::expectText(u"Kontrahent nie jest wybrany prawidłowo"_s, vbOK);
    QTest::mouseClick(okno->cmdkoniec, Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::log().constLast().title, u"Nłąd"_s);
    EXPECT_EQ(okno->Krok, 4);
    EXPECT_EQ(okno->ListView1->topLevelItemCount(), 0);
}

// The result read again (after a change, on each activation of the window) stays on the
// document the clerk stood on, so a second Zmień opens the same one; the buttons shown on the
// result each have a letter.
TEST_F(BrowserWindowTest, TheResultReadAgainStaysOnTheDocumentChosen)
{
    g().TrybMagazynu = 2;
    liczniki(9);
    const qint32 a = partia(u"A1"_s, "9");
    pz(1, {{u"A1"_s, "2", a}});
    const qint32 drugi = pz(2, {{u"A1"_s, "3", a}});
    pz(3, {{u"A1"_s, "1", a}});
    QApplication::setActiveWindow(okno);
    okno->WejdzDalej(GroupPurchase);
    QTest::mouseClick(okno->cmdkoniec, Qt::LeftButton);
    ASSERT_EQ(okno->Krok, 6);
    QTest::keyClick(okno->ListView1, Qt::Key_Down);
    QTest::mouseClick(okno->cmdzmien, Qt::LeftButton);
    okno->PokazWyniki(); // the editor closed: the browser is active again and lists anew
    ASSERT_NE(okno->ListView1->currentItem(), nullptr);
    EXPECT_EQ(okno->ListView1->indexOfTopLevelItem(okno->ListView1->currentItem()), 1);
    EXPECT_TRUE(okno->ListView1->currentItem()->isSelected());
    QTest::mouseClick(okno->cmdzmien, Qt::LeftButton);
    EXPECT_EQ(openers->calls, (QStringList{u"zakup %1 tryb 2"_s.arg(drugi), u"zakup %1 tryb 2"_s.arg(drugi)}));

    // a change stored the document anew, under a key of its own: the row showing it stays current
    db->execute(u"UPDATE dokumenty_zakupu SET ID = (SELECT MAX(ID) + 1 FROM dokumenty_zakupu) WHERE ID = ?"_s, {drugi});
    const qint32 nowy = db->scalar(u"SELECT MAX(ID) FROM dokumenty_zakupu"_s).toInt();
    okno->PokazWyniki();
    ASSERT_NE(okno->ListView1->currentItem(), nullptr);
    EXPECT_EQ(okno->ListView1->indexOfTopLevelItem(okno->ListView1->currentItem()), 1);
    QTest::mouseClick(okno->cmdzmien, Qt::LeftButton);
    EXPECT_EQ(openers->calls.value(2), u"zakup %1 tryb 2"_s.arg(nowy));

    for (QPushButton *b : {okno->cmdRozliczenieZal, okno->cmdDoDok[0], okno->cmdDoDok[1], okno->cmdDoDok[2]})
        EXPECT_FALSE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->text().toStdString();
}

} // namespace
