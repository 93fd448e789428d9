// The stock-taking window as a real window: the list, counted quantities and the sheet it prints.

#include "WarehouseFixture.h"

#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/warehouse/frminwentura.h"

#include "common/print/PrintState.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

class frminwenturaTest : public WarehouseTest {
protected:
    void SetUp() override
    {
        WarehouseTest::SetUp();
        g().NazwaMagazynu = u"Główny"_s;
        dodajPartie(u"A1"_s, u"Alfa 'ą'"_s, "10", "2.50");
        dodajPartie(u"B1"_s, u"Beta"_s, "10", "2.50");
        dodajPartie(u"Z1"_s, u"Zero"_s, "0", "1.00");
        dodajPartie(u"D1"_s, u"Drugi magazyn"_s, "5", "1.00", QDate(2024, 1, 1), magazyn(u"Drugi"_s));
    }
    static QString komorka(const frminwentura &w, int wiersz, int kolumna)
    {
        return w.lista->item(wiersz, kolumna)->text();
    }
    // The printouts the window asks for are kept in `druki` instead.
    static void nagrywaj(frminwentura &w, std::vector<common::PrintRequest> &druki)
    {
        w.drukuj = [&druki](const common::PrintRequest &r) {
            druki.push_back(r);
            return true;
        };
    }
    static QStringList sumy(const frminwentura &w)
    {
        return {w.lblstan_k->text(), w.lblstan_f->text(), w.lblniedobory->text(), w.lblnadwyzki->text()};
    }
};

TEST_F(frminwenturaTest, CountsGiveShortagesAndSurplusesWhoseColumnsMakeTheTotals)
{
    frminwentura w;
    w.show();
    EXPECT_EQ(w.lblmagazyn->text(), u"Główny"_s);
    ASSERT_EQ(w.lista->rowCount(), 3); // the other warehouse's lot is not listed, the zero lot is
    EXPECT_EQ(komorka(w, 0, 2), u"Alfa 'ą'"_s);
    EXPECT_EQ(komorka(w, 2, 2), u"Zero"_s);
    const QStringList ksiegowe = {u"50,00 zł"_s, u"50,00 zł"_s, u"0,00 zł"_s, u"0,00 zł"_s};
    EXPECT_EQ(sumy(w), ksiegowe);

    struct Case {
        int wiersz;
        QString odpowiedz;
        QStringList kolumny9do15;
    } cases[] = {
        {0, u"7"_s, {u"7,00"_s, u"25,00 zł"_s, u"17,50 zł"_s, u"3,00"_s, u"7,50 zł"_s, u"0,00"_s, u"0,00 zł"_s}},
        {1, u"12"_s, {u"12,00"_s, u"25,00 zł"_s, u"30,00 zł"_s, u"0,00"_s, u"0,00 zł"_s, u"2,00"_s, u"5,00 zł"_s}},
    };
    for (const Case &c : cases) {
        ScriptedUi::expectInputText(u"Podaj ilośc:"_s, c.odpowiedz);
        w.lista_Click(c.wiersz);
        EXPECT_EQ(ScriptedUi::log().last().defaultText, u"10,00"_s);
        QStringList kolumny;
        for (int k = 9; k <= 15; ++k)
            kolumny << komorka(w, c.wiersz, k);
        EXPECT_EQ(kolumny, c.kolumny9do15) << c.wiersz;
    }
    // Shortages and surpluses are each summed, not set off against one another.
    const QStringList policzone = {u"50,00 zł"_s, u"47,50 zł"_s, u"7,50 zł"_s, u"5,00 zł"_s};
    EXPECT_EQ(sumy(w), policzone);

    // Not a number asks again; an empty answer leaves everything as it was.
    ScriptedUi::expectInput(u"siedem"_s);
    ScriptedUi::expectText(u"To nie jest liczba"_s, vbOK);
    ScriptedUi::expectInput(QString());
    w.lista_Click(0);
    EXPECT_EQ(komorka(w, 0, 9), u"7,00"_s);
    EXPECT_EQ(sumy(w), policzone);

    // Leaving out zero lots reloads the list, and the counts are dropped.
    QTest::mouseClick(w.chkstanyzerowe, Qt::LeftButton);
    EXPECT_EQ(w.lista->rowCount(), 2);
    EXPECT_EQ(sumy(w), ksiegowe);
}

// A row is corrected by keys as by a click: Enter or Space on the current row asks its count.
TEST_F(frminwenturaTest, EnterOrSpaceCorrectsTheCurrentRow)
{
    frminwentura w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.lista->setFocus();
    const struct {
        int wiersz;
        Qt::Key klawisz;
        const char *ilosc, *faktyczny;
    } cases[] = {{1, Qt::Key_Return, "12", "12,00"}, {0, Qt::Key_Space, "7", "7,00"}};
    for (const auto &c : cases) {
        w.lista->setCurrentCell(c.wiersz, 2);
        ScriptedUi::expectInputText(u"Podaj ilośc:"_s, QString::fromLatin1(c.ilosc));
        QTest::keyClick(w.lista, c.klawisz);
        EXPECT_EQ(komorka(w, c.wiersz, 9), QString::fromLatin1(c.faktyczny));
    }
    EXPECT_EQ(ScriptedUi::log().size(), 2);
    // Escape in the list closes the window, as Koniec does
    QTest::keyClick(w.lista, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// A lot's price shows the decimals it holds, so that the book quantity times the price reads as
// the book value beside it, on the screen and on the sheet printed from it: 26 at 1,9964 is 51,91.
TEST_F(frminwenturaTest, APriceShowsTheDecimalsTheLotHolds)
{
    dodajPartie(u"O1"_s, u"Ocet"_s, "26", "1.9964");
    frminwentura w;
    std::vector<common::PrintRequest> druki;
    nagrywaj(w, druki);
    w.show();
    ASSERT_EQ(komorka(w, 2, 2), u"Ocet"_s);
    EXPECT_EQ(komorka(w, 2, 5), u"1,9964 zł"_s);
    EXPECT_EQ(komorka(w, 2, 10), u"51,91 zł"_s);
    EXPECT_EQ(komorka(w, 0, 5), u"2,50 zł"_s) << "a price in whole grosze keeps two decimals";
    QTest::mouseClick(w.cmddruk1, Qt::LeftButton);
    ASSERT_EQ(druki.size(), 1u);
    const auto *s = druki[0].data<InwenturaSnapshot>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lista.cell(2, 5), u"1,9964 zł"_s);
    EXPECT_EQ(s->lista.cell(2, 10), u"51,91 zł"_s);
}

TEST_F(frminwenturaTest, TheSheetIsPrintedFromWhatTheWindowShows)
{
    frminwentura w;
    std::vector<common::PrintRequest> druki;
    nagrywaj(w, druki);
    w.show();
    ScriptedUi::expectInput(u"8"_s);
    w.lista_Click(1);
    QTest::mouseClick(w.cmddruk1, Qt::LeftButton);
    QTest::mouseClick(w.cmddruk2, Qt::LeftButton);

    ASSERT_EQ(druki.size(), 2u);
    EXPECT_EQ(druki[0].NazwaWydruku, u"inwentura"_s);
    EXPECT_EQ(druki[0].ParametrWydruku, u"1"_s);
    EXPECT_EQ(druki[1].ParametrWydruku, u"2"_s);
    const auto *s = druki[1].data<InwenturaSnapshot>();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->lista.cells.size(), 3);
    EXPECT_EQ(s->lista.cell(1, 2), u"Beta"_s);
    EXPECT_EQ(s->lista.cell(1, 9), u"8,00"_s);
    EXPECT_EQ(s->lista.cell(1, 13), u"5,00 zł"_s);
    EXPECT_EQ(s->lblniedobory, u"5,00 zł"_s);
    EXPECT_EQ(s->lblstan_f, u"45,00 zł"_s);

    // A refresh from the main window goes back to the book state.
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "Odswiez"));
    EXPECT_EQ(komorka(w, 1, 9), u"10,00"_s);
    EXPECT_EQ(w.lblniedobory->text(), u"0,00 zł"_s);
}

} // namespace
} // namespace magazyn::test
