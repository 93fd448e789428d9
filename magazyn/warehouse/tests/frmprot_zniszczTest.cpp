// The destruction protocol editor as a real window.

#include "WarehouseFixture.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/warehouse/Protokol.h"
#include "magazyn/warehouse/PwRw.h"
#include "magazyn/warehouse/frmprot_zniszcz.h"
#include "tests/support/KeyWalk.h"

#include <QApplication>

#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

class frmprot_zniszczTest : public WarehouseTest {
protected:
    void nagrywaj(frmprot_zniszcz &w)
    {
        w.drukuj = [this](const QString &nazwa, const QVariant &parametr) {
            druki << nazwa + u' ' + parametr.toString();
            return true;
        };
    }

    // Goods row `id` picked into the current line with `ilosc` typed as its quantity.
    static void linia(frmprot_zniszcz &w, qint32 id, const QString &ilosc)
    {
        ASSERT_TRUE(w.WybranoTowar(id));
        w.UnbGridtowary->ColSet(2, ilosc);
        w.UnbGridtowary_AfterColUpdate(2);
    }

    // The window on step 2 with Klej 5 of 40 picked, the cursor on `kolumna` of its line.
    void wKomorce(frmprot_zniszcz &w, int kolumna)
    {
        const qint32 id = dodajPartie(u"K1"_s, u"Klej"_s, "40", "2.00");
        w.show();
        QApplication::setActiveWindow(&w);
        w.Tryb(0);
        w.cmddalej->click();
        linia(w, id, u"5"_s);
        QTableView *v = w.UnbGridtowary->DBGrid1;
        v->setFocus();
        v->setCurrentIndex(v->model()->index(0, kolumna));
    }

    // A protocol of `linia` dated `data` saved as its window saves it; its ID.
    static qint32 zapisany(const QString &data, const PozycjaDokumentu &linia)
    {
        protokol::Protokol p;
        p.data = data;
        p.W_OBECNOSCI = u"Komisja"_s;
        p.PRZYCZYNY = u"Zalanie"_s;
        p.USUNIETO_PRZEZ = u"Kierownik"_s;
        p.Pozycje = {linia};
        return protokol::Zapisz(p, 0);
    }

    // From the goods step: the commission's texts with `przyczyny` typed on the last step, then Wystaw.
    static void wystaw(frmprot_zniszcz &w, const QString &przyczyny)
    {
        w.cmddalej->click();
        w.txtw_obecnosci->setText(u"Komisja"_s);
        w.txtprzyczyny->setPlainText(przyczyny);
        w.txtusunieto_przez->setText(u"Magazynier"_s);
        w.cmdkoniec->click();
    }

    static QString pokazane(const frmprot_zniszcz &w, int linia, int kolumna)
    {
        const QAbstractItemModel *m = w.UnbGridtowary->DBGrid1->model();
        return m->index(linia, kolumna).data().toString();
    }

    QStringList druki;
};

TEST_F(frmprot_zniszczTest, PickedGoodsGiveTheLossOfTheTotalAndTheEvidence)
{
    const qint32 id = dodajPartie(u"K1"_s, u"Klej 'Ł'"_s, "40", "2.00", QDate(2024, 2, 5));
    frmprot_zniszcz w;
    w.show();
    w.Tryb(0);
    EXPECT_EQ(w.windowTitle(), u"Protokół zniszczenia - 1 z 3   [Wprowadzanie]"_s);
    EXPECT_EQ(w.lsttyp->currentText(), u"zepsucia materiałów"_s);
    w.cmddalej->click();
    ASSERT_EQ(w.krok(), 2);
    linia(w, id, u"5"_s);

    const protokol::Protokol p = w.Dane();
    ASSERT_EQ(p.Pozycje.size(), 1);
    const PozycjaDokumentu &l = p.Pozycje[0];
    EXPECT_EQ(l.NAZWA, u"Klej 'Ł'"_s);
    EXPECT_EQ(l.W_CENA_N, kw("10"));
    EXPECT_EQ(l.W_CENA_B, kw("12.30"));
    EXPECT_EQ(l.DATA_OTRZYMANIA, QDate(2024, 2, 5));
    EXPECT_EQ(l.NR_DOWODU, QString()) << "no document brought the lot in, nor an opening balance";
    EXPECT_EQ(p.iloscCalkowita.value(0), kw("40"));
    EXPECT_EQ(l.PROCENT_UBYTKU, kw("12.5"));
    EXPECT_EQ(pokazane(w, 0, 13), u"12,50"_s);
    EXPECT_EQ(w.txtnetto_razem->text(), u"10,00 zł"_s);
}

// Closed with picked goods not issued the protocol asks first: No keeps the window and its lines,
// Yes lets it go.
TEST_F(frmprot_zniszczTest, ClosedWithLinesNotIssuedItAsks)
{
    const qint32 id = dodajPartie(u"K1"_s, u"Klej"_s, "40", "2.00");
    frmprot_zniszcz w;
    w.show();
    w.Tryb(0);
    EXPECT_TRUE(w.close()) << "nothing picked, nothing asked";
    w.show();
    w.cmddalej->click();
    linia(w, id, u"5"_s);
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbNo);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.UnbGridtowary->Cell(1, 0).toString(), u"K1"_s);
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(ScriptedUi::log().size(), 2);
}

TEST_F(frmprot_zniszczTest, F10OnTheFirstStepChecksTheStockThenTheTextsThenIssues)
{
    const qint32 id = dodajPartie(u"K1"_s, u"Klej"_s, "10", "2.00");
    frmprot_zniszcz w;
    nagrywaj(w);
    w.show();
    w.Tryb(0);
    w.cmddalej->click();
    linia(w, id, u"11"_s);
    w.cmdwstecz->click();
    ASSERT_EQ(w.krok(), 1);
    const QString przed = stan();

    ScriptedUi::expectText(u"Brak wystarczającej ilości w magazynie (jest:10)"_s, vbOK);
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(stan(), przed);

    w.cmddalej->click();
    w.UnbGridtowary->SetRow(0);
    w.UnbGridtowary->ColSet(2, u"4"_s);
    w.UnbGridtowary_AfterColUpdate(2);
    ScriptedUi::expectText(u"Nie podałeś zawartości pola - Sporządzono..."_s, vbOK);
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(stan(), przed);

    w.cmddalej->click();
    ASSERT_EQ(w.krok(), 3);
    EXPECT_TRUE(w.cmdkoniec->isEnabled());
    w.txtw_obecnosci->setText(u"Komisja"_s);
    w.txtprzyczyny->setPlainText(u"Zalanie"_s);
    w.txtusunieto_przez->setText(u"Kierownik"_s);
    w.txtprzyczyny->setPlainText(QString(120, u'x'));
    EXPECT_EQ(w.txtprzyczyny->toPlainText().size(), 100);
    QTest::keyClick(&w, Qt::Key_F10);

    auto h = db->query(u"SELECT ID, NAZWA, W_OBECNOSCI, WARTOSC_RAZEM, NR_MAGAZYNU FROM protokol_zniszczenia"_s);
    ASSERT_FALSE(h.eof());
    EXPECT_EQ(h.getString(1), u"zepsucia materiałów"_s);
    EXPECT_EQ(h.getString(2), u"Komisja"_s);
    EXPECT_EQ(h.getCurrency(3), kw("8"));
    EXPECT_EQ(lot(id).first, kw("6"));
    EXPECT_EQ(druki, QStringList{u"protokol zniszczenia "_s + QString::number(h.getInt(0))});
    EXPECT_FALSE(w.isVisible());
}

// A refusal leaves the keys in the field at fault: Klej 11 of 10 refused at "Dalej >" puts them
// in the line's quantity, an empty "Przyczyny..." refused at "Wystaw" into that field.
TEST_F(frmprot_zniszczTest, ARefusalLeavesTheKeysInTheFieldAtFault)
{
    const qint32 id = dodajPartie(u"K1"_s, u"Klej"_s, "10", "2.00");
    frmprot_zniszcz w;
    nagrywaj(w);
    w.show();
    QApplication::setActiveWindow(&w);
    w.Tryb(0);
    w.cmddalej->click();
    linia(w, id, u"11"_s);
    w.cmddalej->setFocus();
    ScriptedUi::expectText(u"Brak wystarczającej ilości w magazynie (jest:10)"_s, vbOK);
    QTest::keyClick(w.cmddalej, Qt::Key_Space);
    ASSERT_EQ(w.krok(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.UnbGridtowary->DBGrid1);
    EXPECT_EQ(w.UnbGridtowary->COl(), 2);

    w.UnbGridtowary->ColSet(2, u"4"_s);
    w.UnbGridtowary_AfterColUpdate(2);
    w.cmddalej->click();
    ASSERT_EQ(w.krok(), 3);
    w.txtw_obecnosci->setText(u"Komisja"_s);
    w.txtusunieto_przez->setText(u"Kierownik"_s);
    w.cmdkoniec->setFocus();
    ScriptedUi::expectText(u"Nie podałeś zawartości pola - Przyczyny..."_s, vbOK);
    QTest::keyClick(w.cmdkoniec, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), w.txtprzyczyny);
    EXPECT_EQ(lot(id).first, kw("10"));
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

TEST_F(frmprot_zniszczTest, AChangeMayTakeWhatTheOldProtocolTookAndBrowsingOnlyPrints)
{
    const qint32 id = dodajPartie(u"K1"_s, u"Klej"_s, "10", "2.00");
    const qint32 stary = zapisany(u"03-04-2024"_s, liniaWewnetrzna(u"Klej"_s, u"K1"_s, "10", "2.00"));
    ASSERT_GT(stary, 0);
    ASSERT_EQ(lot(id).first, kw("0"));

    {
        frmprot_zniszcz w;
        nagrywaj(w);
        w.show();
        w.Tryb(1);
        w.PokazDokument(stary);
        EXPECT_EQ(w.cmdkoniec->text(), u"&drukt"_s);
        EXPECT_TRUE(w.txtprzyczyny->isReadOnly());
        EXPECT_FALSE(w.txtw_obecnosci->isReadOnly());
        EXPECT_EQ(w.Dane().Pozycje.value(0).ILOSC, kw("10"));
        EXPECT_EQ(w.txtw_obecnosci->text(), u"Komisja"_s);
        QTest::keyClick(&w, Qt::Key_F10);
        EXPECT_EQ(druki, QStringList{u"protokol zniszczenia "_s + QString::number(stary)});
        EXPECT_TRUE(w.isVisible());
    }

    frmprot_zniszcz w;
    nagrywaj(w);
    w.show();
    w.Tryb(2);
    w.PokazDokument(stary);
    // a change says so from its first step, and its loaded total is in złoty as a typed one is
    EXPECT_EQ(w.windowTitle(), u"Protokół zniszczenia - 1 z 3   [Zmiana]"_s);
    EXPECT_EQ(w.txtnetto_razem->text(), u"20,00 zł"_s);
    w.cmddalej->click();
    EXPECT_EQ(w.windowTitle(), u"Protokół zniszczenia - 2 z 3   [Zmiana]"_s);
    w.UnbGridtowary->SetRow(0);
    w.UnbGridtowary->ColSet(2, u"8"_s);
    w.UnbGridtowary_AfterColUpdate(2);
    w.cmddalej->click();
    ASSERT_EQ(w.krok(), 3); // the stock is 0 now, but the change returns the old 10 first
    w.cmdkoniec->click();
    ASSERT_GT(w.idDokumentu(), stary);
    EXPECT_EQ(lot(id).first, kw("2"));
    EXPECT_EQ(ile(u"protokol_zniszczenia"_s), 1);
}

// FIFO, Ocet in two lots (1,99 and 2,05): the cheaper lot picked, the wizard shows one step at
// a time, asks nothing of selling prices (a protocol sells nothing) and the loss is written.
TEST_F(frmprot_zniszczTest, OneStepAtATimeAndALossOfTheCheaperLotIsWritten)
{
    g().TrybMagazynu = 2;
    const qint32 tanszy = dodajPartie(u"OC"_s, u"Ocet"_s, "5", "1.99", QDate(2026, 1, 2));
    dodajPartie(u"OC"_s, u"Ocet"_s, "5", "2.05", QDate(2026, 1, 3));
    frmprot_zniszcz w;
    nagrywaj(w);
    w.show();
    w.Tryb(0);
    const auto widoczne = [&w] {
        QList<int> k;
        for (int i = 0; i < 3; ++i)
            if (w.kartka[i]->isVisible())
                k << i + 1;
        return k;
    };
    EXPECT_EQ(widoczne(), QList<int>{1});
    w.cmddalej->click();
    EXPECT_EQ(widoczne(), QList<int>{2});
    linia(w, tanszy, u"2"_s);
    EXPECT_EQ(w.Dane().Pozycje.value(0).W_CENA_N, kw("3.98"));
    w.cmddalej->click();
    ASSERT_EQ(w.krok(), 3);
    EXPECT_EQ(widoczne(), QList<int>{3});
    w.cmdwstecz->click();
    w.cmdwstecz->click();
    EXPECT_EQ(widoczne(), QList<int>{1});
    w.cmddalej->click();
    w.cmddalej->click();
    w.txtw_obecnosci->setText(u"Komisja"_s);
    w.txtprzyczyny->setPlainText(u"Zbita butelka"_s);
    w.txtusunieto_przez->setText(u"Magazynier"_s);
    w.cmdkoniec->click();

    auto h = db->query(u"SELECT ID, WARTOSC_RAZEM FROM protokol_zniszczenia"_s);
    ASSERT_FALSE(h.eof());
    EXPECT_EQ(h.getCurrency(1), kw("3.98"));
    EXPECT_EQ(db->query(u"SELECT SUM(ILOSC) FROM towary WHERE INDEKS='OC'"_s).getCurrency(0), kw("8"));
    EXPECT_EQ(druki, QStringList{u"protokol zniszczenia "_s + QString::number(h.getInt(0))});
}

// The purchase value the lots of `indeks` hold (quantity times price, unrounded).
Currency wartoscPartii(platform::db::Database &db, const QString &indeks)
{
    Currency w;
    for (auto rs = db.query(u"SELECT ILOSC, CENA_ZAKUPU_N FROM towary WHERE INDEKS=?"_s, {indeks}); !rs.eof(); rs.next())
        w += rs.getCurrency(0) * rs.getCurrency(1);
    return w;
}

// FIFO, Olej in three lots: 6,15 emptied, 5 at 6,40, 10 at 6,10. The 6,10 row picked, 2 pieces
// lost: the issue takes them from the 6,40 lot, so the window, the stored line and the protocol's
// total say 2 x 6,40 = 12,80, the line names that lot with its delivery, and the stock falls by
// exactly what the protocol says it lost.
TEST_F(frmprot_zniszczTest, ALossIsWorthWhatItTookFromTheLotsAndNamesTheLotItTook)
{
    g().TrybMagazynu = 2;
    const qint32 oprozniona = dodajPartie(u"OL"_s, u"Olej"_s, "0", "6.15", QDate(2026, 1, 2));
    const qint32 droga = dodajPartie(u"OL"_s, u"Olej"_s, "5", "6.40", QDate(2026, 1, 5));
    const qint32 tania = dodajPartie(u"OL"_s, u"Olej"_s, "10", "6.10", QDate(2026, 1, 9));
    const Currency przed = wartoscPartii(*db, u"OL"_s);
    frmprot_zniszcz w;
    nagrywaj(w);
    w.show();
    w.Tryb(0);
    w.cmddalej->click();
    linia(w, tania, u"2"_s);
    const PozycjaDokumentu l = w.Dane().Pozycje.value(0);
    EXPECT_EQ(l.CENA_N, kw("6.40"));
    EXPECT_EQ(l.W_CENA_N, kw("12.80"));
    EXPECT_EQ(l.DATA_OTRZYMANIA, QDate(2026, 1, 5));
    EXPECT_EQ(pokazane(w, 0, 4), u"6,40"_s);
    EXPECT_EQ(w.txtnetto_razem->text(), u"12,80 zł"_s);
    wystaw(w, u"Wyciek"_s);

    auto rs = db->query(u"SELECT h.WARTOSC_RAZEM, l.NR_TOWARU, l.CENA_ZAKUPU_N, l.W_CENA_ZAKUPU_N, l.DATA_OTRZYMANIA, "
                        u"l.ID FROM protokol_zniszczenia h JOIN lista_protokol l ON l.NR_LISTY=h.LISTA_TOWAROWA"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), kw("12.80"));
    EXPECT_EQ(rs.getInt(1), droga);
    EXPECT_EQ(rs.getCurrency(2), kw("6.40"));
    EXPECT_EQ(rs.getCurrency(3), kw("12.80"));
    EXPECT_EQ(rs.getDate(4), QDate(2026, 1, 5));
    EXPECT_EQ(przed - wartoscPartii(*db, u"OL"_s), rs.getCurrency(0)) << "the stock lost what the protocol says";
    EXPECT_EQ(lot(oprozniona).first, kw("0"));
    EXPECT_EQ(lot(droga).first, kw("3"));
    EXPECT_EQ(lot(tania).first, kw("10"));
    auto p = db->query(u"SELECT NR_TOWARU, ILOSC, CENA_N FROM POBRANIA_PARTII WHERE LISTA='LISTA_PROTOKOL' AND LINIA=?"_s,
                       {rs.getInt(5)});
    ASSERT_FALSE(p.eof());
    EXPECT_EQ(p.getInt(0), droga);
    EXPECT_EQ(p.getCurrency(1), kw("2"));
    EXPECT_EQ(p.getCurrency(2), kw("6.40"));
}

// Weighted average: Ocet 20 at 2,00, a loss of 5 (at 2,00), then a receipt of 10 at 2,30 (the lot
// 25 at 2,12). The protocol changed to 6 keeps its 5 at 2,00 and takes the one more at 2,12: it
// shows and is worth 12,12 (not the 6 at 2,12 of today's lot, 12,72), and the lot keeps its price.
TEST_F(frmprot_zniszczTest, AChangedLossKeepsWhatItTookAndTakesTheDifferenceAtTodaysPrice)
{
    g().TrybMagazynu = 4;
    const qint32 ocet = dodajPartie(u"OC"_s, u"Ocet"_s, "20", "2.00");
    const qint32 stary = zapisany(u"03-04-2026"_s, liniaWewnetrzna(u"Ocet"_s, u"OC"_s, "5", "2.00"));
    ASSERT_GT(stary, 0);
    pwrw::DokumentWewnetrzny pw;
    pw.RODZAJ = u"PW"_s;
    pw.NAZWA = u"Przyjęcie"_s;
    pw.numer = u"1"_s;
    pw.etykieta = u"/26"_s;
    pw.data = u"04-04-2026"_s;
    pw.Pozycje = {liniaWewnetrzna(u"Ocet"_s, u"OC"_s, "10", "2.30")};
    ASSERT_GT(pwrw::Zapisz(pw, 0), 0);
    const auto partia = [&] {
        auto rs = db->query(u"SELECT ILOSC, CENA_ZAKUPU_N FROM towary WHERE ID=?"_s, {ocet});
        return std::pair{rs.getCurrency(0), rs.getCurrency(1)};
    };
    ASSERT_EQ(partia(), std::pair(kw("25"), kw("2.12")));

    frmprot_zniszcz w;
    nagrywaj(w);
    w.show();
    w.Tryb(2);
    w.PokazDokument(stary);
    w.cmddalej->click();
    w.UnbGridtowary->SetRow(0);
    w.UnbGridtowary->ColSet(2, u"6"_s);
    w.UnbGridtowary_AfterColUpdate(2);
    EXPECT_EQ(pokazane(w, 0, 7), u"12,12"_s);
    EXPECT_EQ(w.txtnetto_razem->text(), u"12,12 zł"_s);
    w.cmddalej->click();
    w.cmdkoniec->click();
    ASSERT_GT(w.idDokumentu(), stary);

    EXPECT_EQ(db->scalar(u"SELECT WARTOSC_RAZEM FROM protokol_zniszczenia WHERE ID=?"_s, {w.idDokumentu()}).value<Currency>(),
              kw("12.12"));
    EXPECT_EQ(partia(), std::pair(kw("24"), kw("2.12")));
}

// A lot priced to four decimals: the line shows the price as the lot holds it, so quantity times
// price reads as the value, and the protocol stores that value in whole grosze, as it prints it.
TEST_F(frmprot_zniszczTest, ThePriceShowsTheDecimalsTheLotHoldsAndTheValueIsStoredInGrosze)
{
    const qint32 id = dodajPartie(u"OC"_s, u"Ocet"_s, "10", "2.4976");
    frmprot_zniszcz w;
    nagrywaj(w);
    w.show();
    w.Tryb(0);
    w.cmddalej->click();
    linia(w, id, u"3"_s);
    EXPECT_EQ(pokazane(w, 0, 4), u"2,4976"_s);
    EXPECT_EQ(pokazane(w, 0, 7), u"7,49"_s);
    wystaw(w, u"Zbite butelki"_s);

    auto rs = db->query(u"SELECT h.ID, h.WARTOSC_RAZEM, l.W_CENA_ZAKUPU_N, l.CENA_ZAKUPU_N FROM protokol_zniszczenia h "
                        u"JOIN lista_protokol l ON l.NR_LISTY=h.LISTA_TOWAROWA"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(1), kw("7.49"));
    EXPECT_EQ(rs.getCurrency(2), kw("7.49"));
    EXPECT_EQ(rs.getCurrency(3), kw("2.4976"));

    // browsed, the stored line shows its price to its four decimals beside its value
    frmprot_zniszcz b;
    b.show();
    b.Tryb(1);
    b.PokazDokument(rs.getInt(0));
    EXPECT_EQ(pokazane(b, 0, 4), u"2,4976"_s);
    EXPECT_EQ(pokazane(b, 0, 7), u"7,49"_s);
}

// A rate typed blind into the Vat cell of a picked line is taken as typed: no type mismatch at
// the move after it, nor at Anuluj. The gross value stays what leaves the lot at its gross price
// (5 x 2,46).
TEST_F(frmprot_zniszczTest, ARateTypedIntoTheVatCellIsTaken)
{
    frmprot_zniszcz w;
    wKomorce(w, 5);
    testing_support::typeKeys(u"2"_s);
    testing_support::pressKey(Qt::Key_Tab);
    testing_support::pressKey(Qt::Key_Down);
    EXPECT_EQ(w.Dane().Pozycje.value(0).VAT_STAWKA, u"2"_s);
    EXPECT_EQ(w.Dane().Pozycje.value(0).W_CENA_B, kw("12.30"));
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << ScriptedUi::log().value(0).text.toStdString();
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
    w.cmdanuluj->click();
}

// A date cell refused once ("2" is no date) says so once: Anuluj then closes as it always does,
// asking only about the lines not issued.
TEST_F(frmprot_zniszczTest, ARefusedCellDoesNotHoldTheWindow)
{
    frmprot_zniszcz w;
    wKomorce(w, 10);
    testing_support::typeKeys(u"2"_s);
    ScriptedUi::expectText(u"Niezgodność typu danych"_s, platform::ui::vbOK);
    testing_support::pressKey(Qt::Key_Tab);
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
    w.cmdanuluj->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ScriptedUi::log().size(), 2);
}

// Escape is Anuluj on every step: an empty protocol closes unasked; with goods picked and not
// issued it asks first, No keeping the window and its lines. A cell being typed takes its
// Escape itself (the typing goes, the window stays).
TEST_F(frmprot_zniszczTest, EscapeClosesItAsAnulujDoes)
{
    const struct {
        const char *opis;
        int krok;          // the step the key comes on
        bool linia;        // goods picked
        int odpowiedz;     // the answer to the question, 0 when none is asked
        bool zamkniete;
    } cases[] = {
        {"empty, step 1", 1, false, 0, true},
        {"empty, step 2", 2, false, 0, true},
        {"a line, answered No", 2, true, platform::ui::vbNo, false},
        {"a line, step 3, answered Yes", 3, true, platform::ui::vbYes, true},
        {"a line, step 1, answered Yes", 1, true, platform::ui::vbYes, true},
    };
    const qint32 id = dodajPartie(u"K1"_s, u"Klej"_s, "40", "2.00");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        ScriptedUi::clear();
        frmprot_zniszcz w;
        w.show();
        QApplication::setActiveWindow(&w);
        w.Tryb(0);
        w.cmddalej->click();
        if (c.linia)
            linia(w, id, u"5"_s);
        while (w.krok() < c.krok)
            w.cmddalej->click();
        while (w.krok() > c.krok)
            w.cmdwstecz->click();
        QWidget *pole = c.krok == 1 ? static_cast<QWidget *>(w.txtdata_dokumentu)
                        : c.krok == 2 ? static_cast<QWidget *>(w.UnbGridtowary->DBGrid1)
                                      : static_cast<QWidget *>(w.txtprzyczyny);
        pole->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), pole);
        if (c.odpowiedz)
            ScriptedUi::expectText(u"Dokument nie został zapisany."_s, c.odpowiedz);
        testing_support::pressKey(Qt::Key_Escape);
        EXPECT_EQ(w.isVisible(), !c.zamkniete);
        EXPECT_EQ(ScriptedUi::log().size(), c.odpowiedz ? 1 : 0);
        if (!c.zamkniete) {
            EXPECT_EQ(w.UnbGridtowary->Cell(1, 0).toString(), u"K1"_s);
            ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
            w.close();
        }
    }

    ScriptedUi::clear();
    frmprot_zniszcz w;
    wKomorce(w, 2);
    testing_support::typeKeys(u"7"_s);
    testing_support::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible()) << "the cell's Escape closed the window";
    EXPECT_EQ(w.UnbGridtowary->Amount(2, 0), kw("5")) << "the typing in the cell goes";
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
    testing_support::pressKey(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// Each step takes the keys in its first field (not on "Pomoc" after "Dalej >" greys), and Enter
// walks the commission's fields top to bottom as they stand: each text lands in its own field.
TEST_F(frmprot_zniszczTest, EachStepStartsInItsFirstFieldAndEnterWalksTheFieldsInTheirOrder)
{
    frmprot_zniszcz w;
    wKomorce(w, 2);
    w.cmdwstecz->click();
    EXPECT_EQ(QApplication::focusWidget(), w.txtdata_dokumentu);
    w.cmddalej->setFocus();
    w.cmddalej->click();
    EXPECT_EQ(QApplication::focusWidget(), w.UnbGridtowary->DBGrid1);
    w.cmddalej->setFocus();
    w.cmddalej->click();
    ASSERT_EQ(w.krok(), 3);
    EXPECT_TRUE(testing_support::walkKeys({{"txtw_obecnosci", "Komisja"},
                                           {"txtprzyczyny", "Zbita butelka"},
                                           {"txtusunieto_przez", "Magazynier"},
                                           {"txtwnioski_komisji", "Brak"},
                                           {"txtuzasadnienie", "Upadek"},
                                           {"txtopinia_ksiegowego", "Tak"},
                                           {"txtdecyzja_wlasciciela", "Spisać"}},
                                          Qt::Key_Return));
    const protokol::Protokol p = w.Dane();
    EXPECT_EQ((QStringList{p.W_OBECNOSCI, p.PRZYCZYNY, p.USUNIETO_PRZEZ, p.WNIOSKI_KOMISJI, p.UZASADNIENIE,
                           p.OPINIA_KSIEGOWEGO, p.DECYZJA_WLASCICIELA}),
              (QStringList{u"Komisja"_s, u"Zbita butelka"_s, u"Magazynier"_s, u"Brak"_s, u"Upadek"_s, u"Tak"_s,
                           u"Spisać"_s}));
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
    w.close();
}

// Tab leaves each box of several lines for the next field, and so does Ctrl+Tab: no tab character
// lands in a text.
TEST_F(frmprot_zniszczTest, TabAndCtrlTabLeaveTheBoxesOfSeveralLines)
{
    frmprot_zniszcz w;
    wKomorce(w, 2);
    w.cmddalej->setFocus();
    w.cmddalej->click();
    ASSERT_EQ(w.krok(), 3);
    EXPECT_TRUE(testing_support::walkKeys({{"txtw_obecnosci", "Komisja"},
                                           {"txtprzyczyny", "Zbita butelka"},
                                           {"txtusunieto_przez", "Magazynier"},
                                           {"txtwnioski_komisji", "Brak"},
                                           {"txtuzasadnienie", "Upadek"},
                                           {"txtopinia_ksiegowego", "Tak"}},
                                          Qt::Key_Tab));
    EXPECT_EQ(testing_support::focusName(), u"txtdecyzja_wlasciciela"_s);
    for (const char *pole : {"txtdecyzja_wlasciciela", "txtopinia_ksiegowego"}) {
        EXPECT_EQ(testing_support::focusName(), QString::fromLatin1(pole));
        testing_support::pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(testing_support::focusName(), u"txtuzasadnienie"_s);
    testing_support::pressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(testing_support::focusName(), u"txtopinia_ksiegowego"_s);
    const protokol::Protokol p = w.Dane();
    EXPECT_EQ((QStringList{p.W_OBECNOSCI, p.PRZYCZYNY, p.USUNIETO_PRZEZ, p.WNIOSKI_KOMISJI, p.UZASADNIENIE,
                           p.OPINIA_KSIEGOWEGO, p.DECYZJA_WLASCICIELA}),
              (QStringList{u"Komisja"_s, u"Zbita butelka"_s, u"Magazynier"_s, u"Brak"_s, u"Upadek"_s, u"Tak"_s,
                           QString()}));
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, platform::ui::vbYes);
    w.close();
}

// In each mode no two buttons share a letter, so Alt+A is "Anuluj" and closes an empty protocol.
TEST_F(frmprot_zniszczTest, EachButtonHasALetterOfItsOwnAndAltAClosesAnEmptyProtocol)
{
    for (const int tryb : {0, 1, 2}) {
        frmprot_zniszcz w;
        w.Tryb(tryb);
        QMap<QString, QStringList> litery;
        for (const QPushButton *b : w.findChildren<QPushButton *>())
            if (const QKeySequence litera = QKeySequence::mnemonic(b->text()); !litera.isEmpty())
                litery[litera.toString()] << b->text();
        for (auto it = litery.cbegin(); it != litery.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << "mode " << tryb << ": " << it.value().join(u", "_s).toStdString();
    }
    frmprot_zniszcz w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.Tryb(0);
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }, 2000)) << "Alt+A pressed Anuluj";
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

} // namespace
} // namespace magazyn::test
