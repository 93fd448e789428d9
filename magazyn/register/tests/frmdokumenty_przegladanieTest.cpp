// The browser as the user drives it: the purchase group, straight to the result, a purchase
// chosen and deleted.

#include "BrowserFixture.h"
#include "Recorder.h"

#include "magazyn/register/frmdokumenty_przegladanie.h"

#include "platform/ui/Dialogs.h"
#include "tests/support/AltLetters.h"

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

    // Documents saved through the service's saves, dated this year: a purchase of `ilosc` of `kod`
    // at the net price received on `dzien`, a sale of it (of a correction of sale `korygowany`).
    QDate dzien(int miesiac, int d) const { return QDate(QDate::currentDate().year(), miesiac, d); }
    void zakupTowaru(const QString &kod, const char *ilosc, const char *cena, QDate dzien)
    {
        DokumentZakupu d;
        d.NUMER = ++numer;
        d.NR_ROZSZERZENIE = u"%1/Z"_s.arg(numer);
        d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = dzien;
        d.FORMA_PLATNOSCI = u"gotówka"_s;
        d.Dostawca = {0, u"Dostawca"_s, u"555"_s, u"Polna 2"_s, u"26-600"_s, u"Radom"_s, AkcjaKontrahenta::Brak};
        d.Pozycje = {pozycja(kod, kod, ilosc, cena)};
        ASSERT_EQ(serwer.DokumentZakupuZapisz(d, 1), -1);
    }
    qint32 sprzedajTowar(const QString &kod, const char *ilosc, QDate dzien, qint32 korygowany = 0)
    {
        DokumentSprzedazy d;
        d.TypDokumentu = 1;
        d.NUMER = ++numer;
        d.NR_ROZSZERZENIE = u"%1/S"_s.arg(numer);
        d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = dzien;
        d.FORMA_PLATNOSCI = u"przelew"_s;
        d.KierCenNetto = true;
        d.Nabywca = {0, u"Odbiorca"_s, u"123"_s, u"Długa 1"_s, u"00-001"_s, u"Kielce"_s, AkcjaKontrahenta::Brak};
        d.Platnik = d.Nabywca;
        d.Pozycje = {pozycja(kod, kod, ilosc, "20")};
        d.dokumentWEdytorze = korygowany;
        bool nieSciagaj = false;
        EXPECT_EQ(serwer.DokumentSprzedazyZapisz(d, korygowany != 0 ? 3 : 1, nieSciagaj), -1);
        return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }

    // The only document the result of group `grupa` lists chosen and deleted, its question
    // (`pytanie`) answered Yes; `odmowa`, when given, the refusal said then.
    void usunJedyny(int grupa, const QString &pytanie, const QString &odmowa = {})
    {
        okno->WejdzDalej(grupa);
        QTest::mouseClick(okno->cmdkoniec, Qt::LeftButton);
        ASSERT_EQ(okno->Krok, 6);
        ASSERT_EQ(okno->ListView1->topLevelItemCount(), 1);
        okno->ListView1->setCurrentItem(okno->ListView1->topLevelItem(0));
        ScriptedUi::expectText(pytanie, platform::ui::vbYes);
        if (!odmowa.isEmpty())
            ScriptedUi::expectText(odmowa, vbOK);
        QTest::mouseClick(okno->cmdusun, Qt::LeftButton);
    }

    frmdokumenty_przegladanie *okno = nullptr;
    RecordingOpeners *openers = nullptr;
    qint32 numer = 0;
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

// FIFO and LIFO: PZ 1 at 10,00 (lot 1) and PZ 5 at 4,00 (lot 2), dated so that the mode's issue
// takes lot 1 first; FVS 3 takes 1 at 10,00 and 2 at 4,00 (18,00), its correction 3 -> 2 keeps 1
// and 1 of them, and PZ 5 at 10,00 goes into lot 1. The correction deleted in the browser gives the
// sale's goods out again from the lots its records name, in those quantities: lot 1 holds 5
// (50,00) and lot 2 3 (12,00), 62,00 as the documents give, and the sale's line stays at 18,00.
TEST_F(BrowserWindowTest, ADeletedSalesCorrectionGivesTheGoodsOutAgainAsTheSaleTookThem)
{
    g().PrawoSprzedaz = true;
    for (int tryb : {2, 3, 5, 6}) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        const bool fifo = tryb == 2 || tryb == 5;
        const QString kod = u"X%1"_s.arg(tryb);
        zakupTowaru(kod, "1", "10.00", fifo ? dzien(1, 10) : dzien(1, 20));
        zakupTowaru(kod, "5", "4.00", fifo ? dzien(1, 20) : dzien(1, 10));
        const qint32 sprzedaz = sprzedajTowar(kod, "3", dzien(2, 1));
        const qint64 linia = db->scalar(u"SELECT l.ID FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d "
                                        u"ON d.LISTA_TOWAROWA = l.NR_LISTY WHERE d.ID = ?"_s,
                                        {sprzedaz})
                                 .toLongLong();
        const auto pobrania = [&] {
            QList<std::pair<qint32, Currency>> p;
            for (auto rs = db->query(u"SELECT NR_TOWARU, ILOSC FROM POBRANIA_PARTII WHERE LISTA = "
                                     u"'LISTY_TOWAROWE_SPRZEDAZY' AND LINIA = ? ORDER BY ID"_s,
                                     {linia});
                 !rs.eof(); rs.next())
                p << std::pair{rs.getInt(0), rs.getCurrency(1)};
            return p;
        };
        const QList<Partia> przed = partie(kod);
        ASSERT_EQ(przed.size(), 2);
        const qint32 partia1 = przed[0].id, partia2 = przed[1].id;
        ASSERT_EQ(pobrania(), (QList<std::pair<qint32, Currency>>{{partia1, kw("1")}, {partia2, kw("2")}}));
        sprzedajTowar(kod, "2", dzien(2, 5), sprzedaz);
        zakupTowaru(kod, "5", "10.00", dzien(2, 10));
        ASSERT_EQ(partie(kod).size(), 2);

        usunJedyny(GroupSalesCorrections, u"Czy usunąć dokument FVSK"_s);
        ASSERT_FALSE(HasFatalFailure());

        const QList<Partia> po = partie(kod);
        EXPECT_EQ(po[0].ilosc, kw("5"));
        EXPECT_EQ(po[1].ilosc, kw("3"));
        EXPECT_EQ(po[0].ilosc * po[0].cenaN + po[1].ilosc * po[1].cenaN, kw("62"));
        EXPECT_EQ(pobrania(), (QList<std::pair<qint32, Currency>>{{partia1, kw("1")}, {partia2, kw("2")}}));
        EXPECT_EQ(db->scalar(u"SELECT WARTOSC_CENA_ZAKUPU_N FROM listy_towarowe_sprzedazy WHERE ID = ?"_s, {linia})
                      .value<Currency>(),
                  kw("18"));
    }
}

// The average mode: a sale's correction deleted in the browser gives the sale's goods out again at
// the lot's average of that moment, never at the price they left at, which would leave the lot
// with no goods and a value: the lot is left empty and worth nothing, and the correction is gone.
struct AverageCorrectionCase {
    const char *name;
    const char *stock, *stockPrice; // the first purchase
    const char *sold, *corrected;   // the sale and its correction
    const char *bought, *boughtPrice, *soldAfter;
    const char *left, *leftValue; // the lot before the deletion
};

class AverageCorrectionDeletion : public BrowserWindowTest,
                                  public ::testing::WithParamInterface<AverageCorrectionCase> { };

TEST_P(AverageCorrectionDeletion, GivesTheGoodsOutAgainAtTheLotsAverage)
{
    const AverageCorrectionCase &c = GetParam();
    g().PrawoSprzedaz = true;
    g().TrybMagazynu = 4;
    zakupTowaru(u"X"_s, c.stock, c.stockPrice, dzien(1, 10));
    const qint32 sale = sprzedajTowar(u"X"_s, c.sold, dzien(2, 1));
    const qint32 correction = sprzedajTowar(u"X"_s, c.corrected, dzien(2, 2), sale);
    zakupTowaru(u"X"_s, c.bought, c.boughtPrice, dzien(2, 3));
    sprzedajTowar(u"X"_s, c.soldAfter, dzien(2, 4));
    const auto lotNow = [&] {
        const QList<Partia> p = partie(u"X"_s);
        return p.size() == 1 ? std::pair{p[0].ilosc, (p[0].ilosc * p[0].cenaN).roundHalfAwayFromZero(2)}
                             : std::pair{Currency(), Currency()};
    };
    ASSERT_EQ(lotNow(), std::pair(kw(c.left), kw(c.leftValue)));

    usunJedyny(GroupSalesCorrections, u"Czy usunąć dokument FVSK"_s);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(lotNow(), std::pair(Currency(), Currency()));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy WHERE ID = ?"_s, {correction}).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, AverageCorrectionDeletion,
    ::testing::Values(
        // 10 at 10,00; 6 sold and corrected to 0; 10 at 5,00 (20 at 7,50); 14 sold: the 6 leave at
        // 7,50, not at the 10,00 the sale took them at (which would leave -15,00 on no goods)
        AverageCorrectionCase{"SoldBackWhole", "10", "10.00", "6", "0", "10", "5.00", "14", "6", "45"},
        // 10 at 5,00; 4 sold, corrected to 2; 2 at 15,00 (10 at 7,00); 8 sold: the 2 leave at 7,00,
        // not at the 5,00 the sale took them at (which would leave 4,00 on no goods)
        AverageCorrectionCase{"SoldBackInPart", "10", "5.00", "4", "2", "2", "15.00", "8", "2", "14"}),
    [](const auto &tc) { return std::string(tc.param.name); });

// The average mode: PZ X 16,5 at 7,1971 (gross 8,85, as the purchase stored it) and FVS X 4. The
// sale deleted in the browser puts its 4 back at the prices they left at: the lot holds 16,5 at
// 7,1971 and 8,85 again, 146,025 gross as its records give, never a gross price made again from
// the net one (8,86).
TEST_F(BrowserWindowTest, ADeletedSaleInTheAverageModePutsItsGoodsBackAtTheirOwnGrossPrice)
{
    g().PrawoSprzedaz = true;
    g().TrybMagazynu = 4;
    zakupTowaru(u"X"_s, "16.5", "7.1971", dzien(1, 10));
    ASSERT_EQ(partie(u"X"_s).value(0).cenaB, kw("8.85"));
    sprzedajTowar(u"X"_s, "4", dzien(2, 1));

    usunJedyny(GroupSales, u"Czy usunąć dokument FVS"_s);
    ASSERT_FALSE(HasFatalFailure());

    const QList<Partia> p = partie(u"X"_s);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(std::tuple(p[0].ilosc, p[0].cenaN, p[0].cenaB), std::tuple(kw("16.5"), kw("7.1971"), kw("8.85")));
    EXPECT_EQ(p[0].ilosc * p[0].cenaB, kw("146.025"));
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

// On every step of every group the controls shown take letters of their own: a letter two of
// them share would only move the focus between them (the bottom row stands on every step, the
// result's buttons change with the group and kind).
TEST_F(BrowserWindowTest, EachStepShowsNoLetterTwice)
{
    g().PrawoSprzedaz = true;
    g().PrawoMagazyn = true;
    g().PrawoZamowienia = true;
    const struct {
        int grupa, rodzaj;
    } cases[] = {{GroupSales, 0},          {GroupSales, KindParagon}, {GroupSalesCorrections, 0},
                 {GroupPurchase, 0},       {GroupWarehouse, KindRW},  {GroupNotes, 0},
                 {GroupOrders, 0}};
    for (const auto &c : cases) {
        okno->WejdzDalej(c.grupa, c.rodzaj);
        for (int krok = 1; krok <= 6; ++krok) {
            SCOPED_TRACE(testing::Message() << "group " << c.grupa << " kind " << c.rodzaj << " step " << krok);
            okno->PokazKrok(okno->Krok, krok);
            EXPECT_EQ(testing_support::windowLetterFaults(okno), QStringList());
        }
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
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
