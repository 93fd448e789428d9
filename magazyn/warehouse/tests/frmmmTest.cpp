// The move between warehouses editor as a real window.

#include "WarehouseFixture.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/warehouse/Przesuniecie.h"
#include "magazyn/warehouse/frmmm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

class frmmmTest : public WarehouseTest {
protected:
    void SetUp() override
    {
        WarehouseTest::SetUp();
        g().MiejscaIlosci = 2;
        sklep = magazyn(u"Sklep"_s);
        g().Liczniki.NumerMM = 5;
    }

    void nagrywaj(frmmm &w)
    {
        w.drukuj = [this](const QString &nazwa, const QVariant &parametr) {
            druki << nazwa + u' ' + parametr.toString();
            return true;
        };
    }

    // The window at its second step of a move to Sklep, with the quantity given of each lot row.
    void wybierz(frmmm &w, const QList<std::pair<int, QString>> &wiersze)
    {
        nagrywaj(w);
        w.show();
        w.lstmag_do->setCurrentText(u"Sklep"_s);
        w.cmddalej->click();
        ASSERT_EQ(w.krok(), 2);
        for (const auto &[wiersz, ilosc] : wiersze) {
            w.lsttowary[0]->setCurrentCell(wiersz, 2);
            ScriptedUi::expectInput(ilosc);
            w.cmdDodaj->click();
        }
        ASSERT_EQ(w.lsttowary[1]->rowCount(), wiersze.size());
    }

    static QString komorka(const QTableWidget *t, int wiersz, int kolumna)
    {
        const QTableWidgetItem *k = t->item(wiersz, kolumna);
        return k ? k->text() : QString();
    }

    static QString rok() { return QString::number(QDate::currentDate().year()); }

    qint32 sklep = 0;
    QStringList druki;
};

// Two lots of one code and one price bought at two rates are two rows the clerk tells apart in
// the list the goods to move are picked from: each shows its rate.
TEST_F(frmmmTest, TwoLotsOfOnePriceBoughtAtTwoRatesShowTheirRates)
{
    for (const char *vat : {"23", "8"}) {
        const qint32 partia = dodajPartie(u"KL"_s, u"Klej"_s, "4", "5");
        db->execute(u"UPDATE towary SET VAT_Z = ? WHERE ID = ?"_s, {QString::fromLatin1(vat), partia});
    }
    frmmm w;
    w.show();
    w.lstmag_do->setCurrentText(u"Sklep"_s);
    w.cmddalej->click();
    ASSERT_EQ(w.krok(), 2);
    const QTableWidget *t = w.lsttowary[0];
    ASSERT_EQ(t->rowCount(), 2);
    QList<QStringList> widziane;
    QStringList stawki;
    for (int r = 0; r < 2; ++r) {
        QStringList wiersz;
        for (int k = 1; k < t->columnCount(); ++k) // all but the row's number
            if (!t->isColumnHidden(k))
                wiersz << komorka(t, r, k);
        widziane << wiersz;
        stawki << komorka(t, r, 8);
    }
    EXPECT_NE(widziane.at(0), widziane.at(1));
    stawki.sort();
    EXPECT_EQ(stawki, (QStringList{u"23"_s, u"8"_s}));
    EXPECT_EQ(t->horizontalHeaderItem(8)->text(), u"VAT"_s);
    EXPECT_FALSE(t->isColumnHidden(8));
}

TEST_F(frmmmTest, IssueStoresTheFullNumberOfTheWarehouseExtension)
{
    suite_test::WaiveCompanyFileRule(u"links.pickup-lot"_s, u"each case clears the lots and moves by hand for the next"_s);
    suite_test::WaiveCompanyFileRule(u"links.line-document"_s, u"each case clears the lots and moves by hand for the next"_s);
    struct Case {
        const char *sufiks, *pelny;
    } cases[] = {{"M2", "5/M2/"}, {"", "5/"}};
    for (const Case &c : cases) {
        g().Liczniki.NumerMM = 5;
        g().RozszerzenieNumeru = QString::fromLatin1(c.sufiks);
        const qint32 partia = dodajPartie(u"K'1"_s, u"Klej 'Ż'"_s, "10", "1.2345");
        frmmm w;
        nagrywaj(w);
        w.show();
        EXPECT_EQ(w.windowTitle(), u"MM - 1 z 2   [Wprowadzanie]"_s);
        EXPECT_EQ(w.txtnumer->text(), u"5"_s);
        EXPECT_EQ(w.txtnumer_rozszerzenie->text(), QString::fromLatin1(c.sufiks) + u'/' + rok());
        EXPECT_EQ(w.txtdata_dokumentu->text(), QDate::currentDate().toString(u"dd-MM-yyyy"_s));

        w.lstmag_do->setCurrentText(u"Sklep"_s);
        w.cmddalej->click();
        ASSERT_EQ(w.krok(), 2);
        EXPECT_EQ(w.windowTitle(), u"MM - 2 z 2   [Wprowadzanie]"_s);
        ASSERT_EQ(w.lista().partie.size(), 1);
        const int wiersz = 0;
        w.lsttowary[0]->setCurrentCell(wiersz, 2);
        ScriptedUi::expectInput(u"3"_s);
        w.cmdDodaj->click();
        EXPECT_EQ(komorka(w.lsttowary[0], wiersz, 5), u"7,00"_s);
        ASSERT_EQ(w.lsttowary[1]->rowCount(), 1);
        EXPECT_EQ(komorka(w.lsttowary[1], 0, 2), u"Klej 'Ż'"_s);
        // worth what it takes from the lot: 3 x 1,2345, to the grosz
        EXPECT_EQ(komorka(w.lsttowary[1], 0, 6), u"1,2345"_s);
        EXPECT_EQ(komorka(w.lsttowary[1], 0, 7), u"3,70 zł"_s);
        EXPECT_EQ(w.lblrazem->text(), u"3,70 zł"_s);

        w.cmdkoniec->click();
        const qint32 id = w.idDokumentu();
        ASSERT_GT(id, 0) << c.sufiks;
        auto h = db->query(u"SELECT NR_ROZSZERZENIE, DO_MAGAZYNU, WARTOSC_NETTO FROM mm WHERE ID=?"_s, {id});
        EXPECT_EQ(h.getString(0), QString::fromLatin1(c.pelny) + rok());
        EXPECT_EQ(h.getInt(1), sklep);
        EXPECT_EQ(h.getCurrency(2), kw("3.70"));
        EXPECT_EQ(lot(partia).first, kw("7"));
        EXPECT_EQ(druki.takeLast(), u"mm "_s + QString::number(id));

        // The window is ready for the next move.
        EXPECT_EQ(w.krok(), 1);
        EXPECT_EQ(w.txtnumer->text(), u"6"_s);
        EXPECT_EQ(w.lsttowary[1]->rowCount(), 0);
        EXPECT_EQ(w.lblrazem->text(), QString());
        db->execute(u"DELETE FROM towary"_s);
        db->execute(u"DELETE FROM mm"_s); // the next case numbers its move 5 again
    }
}

TEST_F(frmmmTest, TheSameWarehouseAnEmptyListAndAnAbandonedLineAreRefused)
{
    dodajPartie(u"K1"_s, u"Klej"_s, "10", "2.00");
    frmmm w;
    nagrywaj(w);
    w.show();
    w.lstmag_do->setCurrentText(g().NazwaMagazynu);
    ScriptedUi::expectText(u"Nie możesz przesuwać do tego samego magazynu"_s, vbOK);
    w.cmddalej->click();
    EXPECT_EQ(w.krok(), 1);

    w.lstmag_do->setCurrentText(u"Sklep"_s);
    w.cmddalej->click();
    ASSERT_EQ(w.krok(), 2);
    ScriptedUi::expectText(u"Nie wybrałeś towarów"_s, vbOK);
    w.cmdkoniec->click();

    w.lsttowary[0]->setCurrentCell(0, 2);
    ScriptedUi::expectInput(u"4"_s);
    w.cmdDodaj->click();
    EXPECT_EQ(komorka(w.lsttowary[0], 0, 5), u"6,00"_s);
    w.lsttowary[1]->setCurrentCell(0, 2);
    w.cmdkasuj->click();
    EXPECT_EQ(komorka(w.lsttowary[0], 0, 5), u"10,00"_s);
    EXPECT_EQ(w.lsttowary[1]->rowCount(), 0);

    // The main window's refresh empties the moved list and rereads the lots.
    ScriptedUi::expectInput(u"2"_s);
    w.cmdDodaj->click();
    ASSERT_EQ(w.lsttowary[1]->rowCount(), 1);
    w.Odswiez();
    EXPECT_EQ(w.lsttowary[1]->rowCount(), 0);
    EXPECT_EQ(komorka(w.lsttowary[0], 0, 5), u"10,00"_s);
    EXPECT_EQ(ile(u"mm"_s), 0);
    EXPECT_TRUE(druki.isEmpty());
}

// A move names the warehouse its goods left: 4 picked from the main warehouse's lot (10), then the
// current warehouse switched to a third that holds the code too, and the move saved. It issues
// from the lot picked, so it is the main warehouse's move: Z_MAGAZYNU 1, that lot 10 -> 6, the
// third's lot as it was, Sklep 4.
TEST_F(frmmmTest, AMoveNamesTheWarehouseItsGoodsLeftWhateverWarehouseIsCurrentAtTheSave)
{
    const qint32 glowny = g().BiezacyMagazyn;
    const qint32 trzeci = magazyn(u"Trzeci"_s);
    const qint32 partia = dodajPartie(u"K1"_s, u"Klej"_s, "10", "2.00");
    const qint32 wTrzecim = dodajPartie(u"K1"_s, u"Klej"_s, "10", "2.00", QDate(2024, 1, 1), trzeci);
    frmmm w;
    wybierz(w, {{0, u"4"_s}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(w.lista().partie.size(), 1);

    g().BiezacyMagazyn = trzeci;
    w.cmdkoniec->click();
    const qint32 id = w.idDokumentu();
    ASSERT_GT(id, 0);
    auto h = db->query(u"SELECT Z_MAGAZYNU, DO_MAGAZYNU FROM mm WHERE ID=?"_s, {id});
    EXPECT_EQ(std::pair(h.getInt(0), h.getInt(1)), std::pair(glowny, sklep));
    h = {};
    EXPECT_EQ(lot(partia).first, kw("6"));
    EXPECT_EQ(lot(wTrzecim).first, kw("10"));
    EXPECT_EQ(partie(u"K1"_s, sklep).value(0).ilosc, kw("4"));
    g().BiezacyMagazyn = glowny;
}

// A move issues from one warehouse: 2 of Klej (10) and of Farba (5) picked from the main
// warehouse, then Farba's emptied lot removed at another desk and the current warehouse switched
// to a third. The line whose lot is gone (Farba, the first) lies in the current warehouse, so the
// picked goods lie in two: the save is refused naming both, and nothing is stored.
TEST_F(frmmmTest, GoodsPickedFromTwoWarehousesAreRefusedNamingBoth)
{
    const qint32 glowny = g().BiezacyMagazyn;
    const qint32 trzeci = magazyn(u"Trzeci"_s);
    const qint32 klej = dodajPartie(u"K1"_s, u"Klej"_s, "10", "2.00");
    const qint32 farba = dodajPartie(u"K2"_s, u"Farba"_s, "5", "3.00");
    frmmm w;
    wybierz(w, {{0, u"2"_s}, {1, u"2"_s}});
    ASSERT_FALSE(HasFatalFailure());

    db->execute(u"DELETE FROM POBRANIA_PARTII WHERE NR_TOWARU=?"_s, {farba});
    db->execute(u"DELETE FROM towary WHERE ID=?"_s, {farba});
    g().BiezacyMagazyn = trzeci;
    ScriptedUi::expectText(u"Wybrane towary leżą w dwóch magazynach: Trzeci i Główny. Przesunięcie wydaje towar z "
                           u"jednego magazynu. Dokument nie został zapisany."_s,
                           vbOK);
    w.cmdkoniec->click();
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(w.idDokumentu(), 0);
    EXPECT_EQ(ile(u"mm"_s), 0);
    EXPECT_EQ(lot(klej).first, kw("10"));
    EXPECT_TRUE(partie(u"K1"_s, sklep).isEmpty());
    EXPECT_TRUE(druki.isEmpty());
    g().BiezacyMagazyn = glowny;
}

// Closed with goods on the moved list the window asks first: No keeps it and the list, Yes lets it
// go. An issued move leaves nothing to ask about.
TEST_F(frmmmTest, ClosedWithGoodsNotIssuedItAsks)
{
    dodajPartie(u"K1"_s, u"Klej"_s, "10", "2.00");
    frmmm w;
    nagrywaj(w);
    w.show();
    EXPECT_TRUE(w.close()) << "nothing chosen, nothing asked";
    w.show();
    w.lstmag_do->setCurrentText(u"Sklep"_s);
    w.cmddalej->click();
    w.lsttowary[0]->setCurrentCell(0, 2);
    ScriptedUi::expectInput(u"4"_s);
    w.cmdDodaj->click();
    ASSERT_EQ(w.lsttowary[1]->rowCount(), 1);
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbNo);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.lsttowary[1]->rowCount(), 1);
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(ile(u"mm"_s), 0);

    w.show();
    w.cmdkoniec->click();
    EXPECT_EQ(ile(u"mm"_s), 1);
    EXPECT_TRUE(w.close()) << "the issued move is stored";
    EXPECT_EQ(ScriptedUi::log().size(), 3) << "the quantity and the two questions";
}

TEST_F(frmmmTest, BrowsingShowsTheStoredMoveAndNewStartsClean)
{
    g().RozszerzenieNumeru = u"M2"_s;
    const qint32 partia = dodajPartie(u"K1"_s, u"Klej"_s, "10", "2.00");
    mm::Przesuniecie p;
    p.numer = u"5"_s;
    p.rozszerzenie = u"M2/2023"_s;
    p.data = u"02-03-2023"_s;
    p.doMagazynu = u"Sklep"_s;
    p.linie = {{partia, u"Klej"_s, u"K1"_s, u"szt"_s, kw("4"), kw("2")}};
    const qint32 id = mm::Zapisz(p);
    ASSERT_GT(id, 0);

    frmmm w;
    nagrywaj(w);
    w.show();
    w.Tryb(1);
    w.PokazDokument(id);
    EXPECT_EQ(w.txtnumer->text(), u"5"_s);
    EXPECT_EQ(w.txtnumer_rozszerzenie->text(), u"5/M2/2023"_s);
    EXPECT_EQ(w.txtdata_dokumentu->text(), u"02-03-2023"_s);
    EXPECT_EQ(w.lstmag_do->currentText(), u"Sklep"_s);
    EXPECT_TRUE(w.lsttowary[0]->isHidden());
    w.cmddalej->click();
    EXPECT_EQ(w.windowTitle(), u"MM - 2 z 2   [Przeglądanie]"_s);
    ASSERT_EQ(w.lsttowary[1]->rowCount(), 1);
    EXPECT_EQ(komorka(w.lsttowary[1], 0, 5), u"4,00"_s);
    EXPECT_EQ(w.lblrazem->text(), u"8,00 zł"_s);
    EXPECT_EQ(w.cmdkoniec->text(), u"D&rukuj"_s);
    w.cmdkoniec->click();
    EXPECT_EQ(druki, QStringList{u"mm "_s + QString::number(id)});

    w.cmdnowydokument->click();
    EXPECT_EQ(w.tryb(), 0);
    EXPECT_EQ(w.windowTitle(), u"MM - 1 z 2   [Wprowadzanie]"_s);
    EXPECT_EQ(w.txtnumer->text(), u"1"_s) << "the stored counter: a move of another year does not move it";
    EXPECT_EQ(w.txtnumer_rozszerzenie->text(), u"M2/"_s + rok());
    EXPECT_EQ(w.txtdata_dokumentu->text(), QDate::currentDate().toString(u"dd-MM-yyyy"_s));
    EXPECT_EQ(w.lblmagazyn->text(), g().NazwaMagazynu);
    EXPECT_NE(w.lstmag_do->currentText(), u"Sklep"_s);
    EXPECT_EQ(w.lsttowary[1]->rowCount(), 0);
    EXPECT_FALSE(w.lsttowary[0]->isHidden());
}

// The date's year replaces the extension's year; the warehouse part before it stays.
TEST_F(frmmmTest, LeavingTheDateRewritesTheExtensionsYearAndKeepsItsWarehouse)
{
    g().RozszerzenieNumeru = u"M2"_s;
    frmmm w;
    const struct {
        const char *przed, *po;
    } cases[] = {{nullptr, "M2/2025"}, {"A/B/2019", "A/B/2025"}, {"/2019", "/2025"}, {"X", "X/2025"}};
    for (const auto &c : cases) {
        if (c.przed)
            w.txtnumer_rozszerzenie->setText(QString::fromLatin1(c.przed));
        w.txtdata_dokumentu->setText(u"05-01-2025"_s);
        w.txtdata_dokumentu_LostFocus();
        EXPECT_EQ(w.txtnumer_rozszerzenie->text(), QString::fromLatin1(c.po)) << (c.przed ? c.przed : "new");
    }
    w.txtdata_dokumentu->setText(u"31-02-2025"_s);
    ScriptedUi::expectText(u"'31-02-2025' nie jest datą."_s, vbOK);
    w.txtdata_dokumentu_LostFocus();
    EXPECT_EQ(w.txtnumer_rozszerzenie->text(), u"X/2025"_s);
}

} // namespace
} // namespace magazyn::test
