#include "MasterDataTestSupport.h"

#include "magazyn/core/Firma.h"
#include "magazyn/core/Globals.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/masterdata/frmtowary.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableView>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn_masterdata_test;
using platform::ui::ScriptedUi;

namespace {

class Zakup : public QWidget, public common::WybieraTowar {
public:
    Zakup() { setObjectName(u"frmDokumentZakup"_s); }
    bool WybranoTowar(qint32 id) override
    {
        chosen.append(id);
        return true;
    }
    QList<qint32> chosen;
};

class GoodsWindows : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        resetGlobals();
        g().BazaDanych = db.get();
        g().CenyOdNetto = true;
        cement = towar(u"Cement"_s, u"CEM"_s, "5", 1,
                       {{u"CENA_SN_1"_s, QVariant::fromValue(cur("10"))}, {u"VAT_S"_s, u"23"_s},
                        {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("7"))}});
        towar(u"Wapno"_s, u"WAP"_s, "0");
    }
    void TearDown() override
    {
        delete OknoKlasy<frmtowary>();
        delete OknoKlasy<frmListaTowarow>();
        resetGlobals();
    }
    frmListaTowarow *open(QWidget *caller = nullptr)
    {
        auto *l = OknoKlasy<frmListaTowarow>() ? OknoKlasy<frmListaTowarow>() : new frmListaTowarow;
        if (auto *z = dynamic_cast<Zakup *>(caller))
            l->WywolanieZ.set(z);
        l->Pokaz();
        return l;
    }
    // A new card from the list's "Nowy", active, its rate lists holding the rates the settings list,
    // its name and index typed, open on its purchase tab; null when none opened.
    frmtowary *nowaKarta(const QString &nazwa, const QString &indeks)
    {
        QTest::mouseClick(open()->Command2, Qt::LeftButton);
        frmtowary *k = OknoKlasy<frmtowary>();
        if (!k)
            return nullptr;
        QApplication::setActiveWindow(k);
        stawki(k, false);
        k->txtnazwa->setText(nazwa);
        k->txtindeks->setText(indeks);
        k->zakladki->setCurrentIndex(1);
        return k;
    }
    // The stored card named `nazwa` by the list's "Zmień", active, its rate lists holding the rates
    // the settings list; null when none opened.
    frmtowary *zmienKarte(const QString &nazwa)
    {
        frmListaTowarow *l = open();
        l->odczytaj_towary();
        for (int r = 0; r < l->ListView1->model()->rowCount(); ++r)
            if (l->ListView1->model()->index(r, 0).data().toString() == nazwa)
                l->zaznacz(r);
        QTest::mouseClick(l->Command4, Qt::LeftButton);
        frmtowary *k = OknoKlasy<frmtowary>();
        if (!k)
            return nullptr;
        QApplication::setActiveWindow(k);
        stawki(k, true);
        return k;
    }
    // The rate lists of `k` hold the rates the settings list; a stored card keeps its rates shown.
    static void stawki(frmtowary *k, bool zapisana)
    {
        for (QComboBox *r : k->lstvat) {
            const QString biezaca = r->currentText();
            r->clear();
            r->addItems({u"23"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s});
            if (zapisana)
                r->setCurrentText(biezaca);
        }
    }
    QString header(frmListaTowarow *l, int c) { return l->ListView1->model()->headerData(c, Qt::Horizontal).toString(); }
    qint32 cement = 0;
};

// Two lots of one code and one price bought at two rates read as two different rows, in the
// register and in the purchase editor's pick list alike: the list shows each lot's rate.
TEST_F(GoodsWindows, TwoLotsOfOnePriceBoughtAtTwoRatesShowTheirRates)
{
    g().TrybMagazynu = 2;
    for (const char *vat : {"23", "8"})
        towar(u"Klej"_s, u"KL"_s, "4", 1,
              {{u"CENA_SN_1"_s, QVariant::fromValue(cur("10"))}, {u"CENA_SB_1"_s, QVariant::fromValue(cur("12.3"))},
               {u"VAT_S"_s, u"23"_s}, {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("5"))},
               {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(cur("6.15"))}, {u"VAT_Z"_s, QString::fromLatin1(vat)}});
    const struct {
        const char *name;
        bool dlaZakupu;
    } cases[] = {{"the register", false}, {"the purchase's pick list", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Zakup zakupOkno;
        frmListaTowarow *l = open(c.dlaZakupu ? &zakupOkno : nullptr);
        QList<QStringList> klej; // the rows of the two lots as the clerk sees them
        QStringList stawki;
        for (int r = 0; r < l->ListView1->model()->rowCount(); ++r) {
            if (l->ListView1->model()->index(r, TowNazwa).data().toString() != u"Klej"_s)
                continue;
            QStringList widziane;
            for (int k = 0; k < l->ListView1->model()->columnCount(); ++k)
                if (!l->ListView1->isColumnHidden(k) && l->ListView1->columnWidth(k) > 1)
                    widziane << l->ListView1->model()->index(r, k).data().toString();
            klej << widziane;
            stawki << l->ListView1->model()->index(r, TowVat).data().toString();
        }
        ASSERT_EQ(klej.size(), 2);
        EXPECT_NE(klej.at(0), klej.at(1));
        stawki.sort();
        EXPECT_EQ(stawki, (QStringList{u"23"_s, u"8"_s}));
        EXPECT_EQ(header(l, TowVat), u"VAT Z."_s);
        EXPECT_GE(l->ListView1->columnWidth(TowVat),
                  l->ListView1->horizontalHeader()->sectionSizeHint(TowVat))
            << "the heading whole";
        delete l;
    }
}

TEST_F(GoodsWindows, ZeroStockSwitchIsStoredAndPurchaseLayoutForThePurchaseEditor)
{
    Zakup zakup;
    frmListaTowarow *l = open(&zakup);
    EXPECT_EQ(header(l, 5), u"Cena netto Z."_s);
    EXPECT_EQ(l->ListView1->model()->columnCount(), 9);
    EXPECT_EQ(l->ListView1->model()->rowCount(), 2) << "a purchase lists every good, whatever its stock";
    l->Check1->setChecked(true);
    EXPECT_EQ(l->ListView1->model()->rowCount(), 2);
    EXPECT_EQ(db->scalar(u"SELECT POK_STAN_ZER FROM USTAWIENIA"_s).toBool(), true);
    l->zaznacz(0);
    QTest::mouseClick(l->Command7, Qt::LeftButton);
    EXPECT_EQ(zakup.chosen, QList<qint32>{cement});
    EXPECT_FALSE(l->isVisible());

    frmListaTowarow *again = open();
    EXPECT_EQ(header(again, 5), u"Cena netto S."_s);
    EXPECT_TRUE(again->Check1->isChecked());
    EXPECT_FALSE(again->Command7->isVisibleTo(again));
    EXPECT_EQ(again->ListView1->model()->rowCount(), 2);
    again->Check1->setChecked(false);
    EXPECT_EQ(again->ListView1->model()->rowCount(), 1) << "the register hides zero stock unless asked";
}

// A list opened anew starts without the search typed at its last opening, over every row.
TEST_F(GoodsWindows, AListOpenedAnewForgetsTheOldSearch)
{
    frmListaTowarow *l = open();
    l->Check1->setChecked(true);
    QTest::keyClicks(l->szukajTXT, u"wap"_s);
    EXPECT_EQ(l->ListView1->model()->rowCount(), 1);
    l->close();
    l = open();
    EXPECT_EQ(l->szukajTXT->text(), QString());
    EXPECT_EQ(l->ListView1->model()->rowCount(), 2);
}

// The id column, and the total quantity in the standard warehouse mode, are carried unseen.
TEST_F(GoodsWindows, TheColumnsMeantHiddenShowNothing)
{
    const QStringList sprzedaz = {u"Nazwa"_s, u"Indeks"_s,        u"Ilość"_s,          u"Ilość całkowita"_s,
                                  u"J.M."_s,  u"Cena netto S."_s, u"Cena brutto S."_s, u"VAT Z."_s,
                                  u"Cena zak. netto"_s};
    const QStringList zakup = {u"Nazwa"_s, u"Indeks"_s,        u"Ilość"_s,         u"Ilość całkowita"_s,
                               u"J.M."_s,  u"Cena netto Z."_s, u"Cena brutto Z."_s, u"VAT Z."_s};
    const auto bez = [](QStringList l, const QString &c) {
        l.removeAll(c);
        return l;
    };
    const struct {
        const char *name;
        qint32 tryb;
        bool dlaZakupu;
        QStringList widoczne;
    } cases[] = {
        {"sales, standard mode", 1, false, bez(sprzedaz, u"Ilość całkowita"_s)},
        {"purchase, standard mode", 1, true, bez(zakup, u"Ilość całkowita"_s)},
        {"sales, lots by date", 2, false, sprzedaz},
        {"purchase, lots by date", 2, true, zakup},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g().TrybMagazynu = c.tryb;
        Zakup zakupOkno;
        frmListaTowarow *l = open(c.dlaZakupu ? &zakupOkno : nullptr);
        EXPECT_EQ(columnsSeen(l->ListView1), c.widoczne);
        EXPECT_EQ(header(l, TowNumer), u"Numer"_s);
        EXPECT_EQ(l->ListView1->model()->index(0, TowNumer).data().toString(), QString::number(cement));
        delete l;
    }
}

TEST_F(GoodsWindows, CardPricesAndOkInBrowseUpdatesTheShownRow)
{
    frmListaTowarow *l = open();
    l->zaznacz(0);
    QTest::mouseClick(l->Command6, Qt::LeftButton);
    frmtowary *k = OknoKlasy<frmtowary>();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->txtnazwa->text(), u"Cement"_s);
    k->txtcena_sprzedazy_n[1]->setText(u"10"_s);
    k->txtcena_sprzedazy_LostFocus(1, false);
    EXPECT_EQ(k->txtcena_sprzedazy_b[1]->text(), u"12,30 zł"_s);
    k->lstvat[1]->setCurrentText(u"8"_s);
    k->lstvat1_Change();
    EXPECT_EQ(k->txtcena_sprzedazy_b[0]->text(), u"10,80 zł"_s);
    EXPECT_EQ(k->txtcena_sprzedazy_b[2]->text(), u"0,00 zł"_s);
    k->txtcena_zakupu_b->setText(u"12,30"_s);
    k->lstvat[0]->setCurrentText(u"23"_s);
    k->txtcena_zakupu_LostFocus(true);
    EXPECT_EQ(k->txtcena_zakupu_n->text(), u"10,00 zł"_s);
    ASSERT_TRUE(k->cmdOk->isEnabled());
    QTest::mouseClick(k->cmdOk, Qt::LeftButton);
    EXPECT_EQ(count(u"SELECT count(*) FROM TOWARY"_s), 2);
    EXPECT_EQ(db->scalar(u"SELECT CENA_SB_2 FROM TOWARY WHERE ID=?"_s, {cement}).value<Currency>(), cur("10.80"));
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC_VAT FROM TOWARY WHERE ID=?"_s, {cement}).value<Currency>(), cur("2.30"));
}

// A rate box takes a rate of its list: a price typed there ("6,15") is said on leaving and the box
// keeps the focus; a rate of the list passes unsaid.
TEST_F(GoodsWindows, ARateBoxRefusesATextNotOnItsList)
{
    frmListaTowarow *l = open();
    QTest::mouseClick(l->Command2, Qt::LeftButton);
    frmtowary *k = OknoKlasy<frmtowary>();
    ASSERT_TRUE(k);
    QApplication::setActiveWindow(k);
    k->lstvat[0]->clear();
    k->lstvat[0]->addItems({u"23"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s}); // the rates the settings list
    k->zakladki->setCurrentIndex(1);
    k->lstvat[0]->setFocus();
    k->lstvat[0]->setCurrentText(u"6,15"_s);
    ScriptedUi::expectText(u"'6,15' nie jest stawką VAT"_s, platform::ui::vbOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), k->lstvat[0]);
    k->lstvat[0]->setCurrentText(u"8"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_NE(QApplication::focusWidget(), k->lstvat[0]);
}

// The gross prices the card works out are not typed: they stay greyed, yet their text shows dark.
TEST_F(GoodsWindows, TheWorkedOutGrossPricesAreReadableOnTheirGreyBackground)
{
    frmListaTowarow *l = open();
    l->zaznacz(0);
    QTest::mouseClick(l->Command6, Qt::LeftButton);
    frmtowary *k = OknoKlasy<frmtowary>();
    ASSERT_TRUE(k);
    QLineEdit *brutto = k->txtcena_sprzedazy_b[0];
    brutto->setText(u"12,30 zł"_s);
    ASSERT_FALSE(brutto->isEnabled());
    // inside the field's frame: only the background and the text
    const QImage obraz = brutto->grab().toImage().copy(brutto->rect().adjusted(3, 3, -3, -3));
    int najciemniejszy = 255;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            najciemniejszy = std::min(najciemniejszy, qGray(obraz.pixel(x, y)));
    EXPECT_LE(najciemniejszy, 96) << "the text is drawn no darker than gray " << najciemniejszy;
}

TEST_F(GoodsWindows, NewItemFromTheListWithDerivedNamesAndTheLimitWarning)
{
    frmListaTowarow *l = open();
    QTest::mouseClick(l->Command2, Qt::LeftButton);
    frmtowary *k = OknoKlasy<frmtowary>();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->txtnazwa->text(), QString());
    k->txtnazwa->setText(u"Mleko 3,2% 1l"_s);
    k->txtnazwa_LostFocus();
    EXPECT_EQ(k->txtnazwa_s->text(), u"Mleko 3,2% 1"_s);
    EXPECT_EQ(k->txtindeks->text(), u"Mleko3,2%1l"_s);
    k->txtstan_minimalny->setText(u"10"_s);
    k->txtstan_maksymalny->setText(u"5"_s);
    ScriptedUi::expectText(u"Stan maksymalny nie może być mniejszy od stanu mimalnego"_s, platform::ui::vbOK);
    k->txtstan_LostFocus(true);
    k->txtilosc->setText(u"5"_s);
    k->txtilosc_LostFocus();
    EXPECT_EQ(k->lblilosc_calkowita->text(), u"5,00"_s);
    QTest::keyClicks(k->txtindeks, u"'x"_s);
    EXPECT_EQ(k->txtindeks->text(), u"Mleko3,2%1lx"_s);
    k->txtkodkreskowy->setText(u"0012345"_s);
    QTest::mouseClick(k->cmdOk, Qt::LeftButton);
    EXPECT_EQ(db->scalar(u"SELECT PLU FROM TOWARY WHERE INDEKS='Mleko3,2%1lx'"_s).value<Currency>(), cur("12345"));
    EXPECT_EQ(l->ListView1->model()->rowCount(), 2);
}

// A new card is bought at the rate it is sold at: tea sold at 8 % is proposed bought at 8 %, its
// purchase gross worked out again at that rate (10,00 net: 10,80, not 12,30); a purchase rate the
// clerk chose (5 %) stays.
TEST_F(GoodsWindows, ANewCardProposesItsSaleRateAsItsPurchaseRate)
{
    const struct {
        const char *name;
        const char16_t *wybranaZakupu; // chosen by the clerk first, or none
        const char16_t *bruttoPrzed, *vatZ, *bruttoZ;
    } cases[] = {{"proposed", nullptr, u"12,30 zł", u"8", u"10.80"}, {"chosen", u"5", u"10,50 zł", u"5", u"10.50"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString indeks = u"HER-"_s + QString::fromLatin1(c.name);
        frmtowary *k = nowaKarta(u"Herbata"_s, indeks);
        ASSERT_TRUE(k);
        if (c.wybranaZakupu) {
            k->lstvat[0]->setFocus();
            k->lstvat[0]->setCurrentText(QString::fromUtf16(c.wybranaZakupu));
        }
        k->txtcena_zakupu_n->setText(u"10"_s);
        k->txtcena_zakupu_LostFocus(false);
        EXPECT_EQ(k->txtcena_zakupu_b->text(), QString::fromUtf16(c.bruttoPrzed));
        k->zakladki->setCurrentIndex(2);
        k->lstvat[1]->setFocus();
        k->lstvat[1]->setCurrentText(u"8"_s);
        EXPECT_EQ(k->lstvat[0]->currentText(), QString::fromUtf16(c.vatZ));
        QTest::mouseClick(k->cmdOk, Qt::LeftButton);
        auto rs = db->query(u"SELECT VAT_Z, VAT_S, CENA_ZAKUPU_N, CENA_ZAKUPU_B FROM TOWARY WHERE INDEKS=?"_s, {indeks});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.getString(0), QString::fromUtf16(c.vatZ));
        EXPECT_EQ(rs.getString(1), u"8"_s);
        EXPECT_EQ(rs.getCurrency(2), cur("10"));
        EXPECT_EQ(rs.getCurrency(3), cur(QString::fromUtf16(c.bruttoZ).toLatin1().constData()));
        delete k;
    }
}

// A stored card whose sale rate the clerk changes from 23 to 8 is asked about its purchase rate,
// which was 23 too: Yes buys it at 8 (10,00 net: 10,80 gross), No keeps 23 (12,30). Asked once.
TEST_F(GoodsWindows, AStoredCardWhoseSaleRateChangesIsAskedAboutItsPurchaseRate)
{
    const struct {
        const char *name;
        int answer;
        const char *vatZ, *brutto;
    } cases[] = {{"Yes", platform::ui::vbYes, "8", "10.80"}, {"No", platform::ui::vbNo, "23", "12.30"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi::clear();
        const QString indeks = u"HER-"_s + QString::fromLatin1(c.name);
        const qint32 id = towar(u"Herbata "_s + QString::fromLatin1(c.name), indeks, "5", 1,
                                {{u"VAT_Z"_s, u"23"_s},
                                 {u"VAT_S"_s, u"23"_s},
                                 {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("10"))},
                                 {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(cur("12.30"))},
                                 {u"CENA_SN_1"_s, QVariant::fromValue(cur("15"))},
                                 {u"CENA_SB_1"_s, QVariant::fromValue(cur("18.45"))}});
        frmListaTowarow *l = open();
        l->odczytaj_towary();
        for (int r = 0; r < l->ListView1->model()->rowCount(); ++r)
            if (l->ListView1->model()->index(r, 0).data().toString().startsWith(u"Herbata "_s + QString::fromLatin1(c.name)))
                l->zaznacz(r);
        QTest::mouseClick(l->Command4, Qt::LeftButton); // "Zmień"
        frmtowary *k = OknoKlasy<frmtowary>();
        ASSERT_TRUE(k);
        ASSERT_EQ(k->txtindeks->text(), indeks);
        QApplication::setActiveWindow(k);
        for (QComboBox *r : k->lstvat) {
            const QString biezaca = r->currentText();
            r->clear();
            r->addItems({u"23"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s}); // the rates the settings list
            r->setCurrentText(biezaca);
        }
        k->zakladki->setCurrentIndex(2);
        k->lstvat[1]->setFocus();
        QTest::keyClick(k->lstvat[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(k->lstvat[1], u"8"_s);
        ScriptedUi::expectText(u"Stawka VAT sprzedaży zmieniona z 23 na 8, a stawka VAT zakupu jest nadal 23"_s,
                               c.answer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(k->lstvat[0]->currentText(), QString::fromLatin1(c.vatZ));
        QTest::mouseClick(k->cmdOk, Qt::LeftButton);
        EXPECT_EQ(ScriptedUi::log().size(), 1) << "asked once";
        auto rs = db->query(u"SELECT VAT_Z, VAT_S, CENA_ZAKUPU_N, CENA_ZAKUPU_B FROM TOWARY WHERE ID=?"_s, {id});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.getString(0), QString::fromLatin1(c.vatZ));
        EXPECT_EQ(rs.getString(1), u"8"_s);
        EXPECT_EQ(rs.getCurrency(2), cur("10"));
        EXPECT_EQ(rs.getCurrency(3), cur(c.brutto));
        delete k;
    }
}

// The card's purchase pair typed by keys at 23 %: the price typed stays as typed and the other is
// made as a receipt makes it, to the ten-thousandth (5,764 net is 7,0897 gross, not 7,09), shown
// so and stored so, whether the clerk leaves the box by Tab or clicks OK straight from it.
TEST_F(GoodsWindows, TheCardsPurchasePairIsMadeAsAReceiptMakesIt)
{
    const struct {
        const char *name;
        QLineEdit *frmtowary::*typed;
        const char16_t *text;
        bool tab;                   // left by Tab, else OK clicked straight from the box
        const char16_t *partner;    // the other box after Tab
        const char *netto, *brutto; // stored
    } cases[] = {
        {"net", &frmtowary::txtcena_zakupu_n, u"5,764", true, u"7,0897 zł", "5.764", "7.0897"},
        {"gross", &frmtowary::txtcena_zakupu_b, u"7,0897", true, u"5,764 zł", "5.764", "7.0897"},
        {"gross of the grosz", &frmtowary::txtcena_zakupu_b, u"7,09", true, u"5,7642 zł", "5.7642", "7.09"},
        {"net, OK at once", &frmtowary::txtcena_zakupu_n, u"5,764", false, nullptr, "5.764", "7.0897"},
        {"gross, OK at once", &frmtowary::txtcena_zakupu_b, u"12,30", false, nullptr, "10", "12.30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString indeks = u"KL-"_s + QString::fromLatin1(c.name);
        frmtowary *k = nowaKarta(u"Klej"_s, indeks);
        ASSERT_TRUE(k);
        QLineEdit *box = k->*c.typed;
        box->setFocus();
        QTest::keyClicks(box, QString::fromUtf16(c.text));
        if (c.tab) {
            QTest::keyClick(box, Qt::Key_Tab);
            QLineEdit *partner = box == k->txtcena_zakupu_n ? k->txtcena_zakupu_b : k->txtcena_zakupu_n;
            EXPECT_EQ(partner->text(), QString::fromUtf16(c.partner));
        }
        QTest::mouseClick(k->cmdOk, Qt::LeftButton);
        auto rs = db->query(u"SELECT CENA_ZAKUPU_N, CENA_ZAKUPU_B, WARTOSC_VAT FROM TOWARY WHERE INDEKS=?"_s, {indeks});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.getCurrency(0), cur(c.netto));
        EXPECT_EQ(rs.getCurrency(1), cur(c.brutto));
        EXPECT_EQ(rs.getCurrency(2), cur(c.brutto) - cur(c.netto));
        delete k;
    }
}

// A lot received at 5,764 (gross 7,09 as older receipts made it) shows its purchase prices with
// the decimals they carry, and a card saved with them untouched, the clerk passing through both
// boxes by Tab, moves neither of them.
TEST_F(GoodsWindows, ACardSavedWithItsPurchasePricesUntouchedKeepsThem)
{
    const qint32 id = towar(u"Klej"_s, u"KL"_s, "4", 1,
                            {{u"VAT_Z"_s, u"23"_s},
                             {u"VAT_S"_s, u"23"_s},
                             {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("5.764"))},
                             {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(cur("7.09"))}});
    frmtowary *k = zmienKarte(u"Klej"_s);
    ASSERT_TRUE(k);
    ASSERT_EQ(k->txtindeks->text(), u"KL"_s);
    EXPECT_EQ(k->txtcena_zakupu_n->text(), u"5,764 zł"_s);
    EXPECT_EQ(k->txtcena_zakupu_b->text(), u"7,09 zł"_s);
    k->zakladki->setCurrentIndex(1);
    k->txtcena_zakupu_n->setFocus();
    QTest::keyClick(k->txtcena_zakupu_n, Qt::Key_Tab);
    k->txtcena_zakupu_b->setFocus();
    QTest::keyClick(k->txtcena_zakupu_b, Qt::Key_Tab);
    EXPECT_EQ(k->txtcena_zakupu_b->text(), u"7,09 zł"_s);
    const int rekordy = count(u"SELECT count(*) FROM POBRANIA_PARTII"_s);
    QTest::mouseClick(k->cmdOk, Qt::LeftButton);
    auto rs = db->query(u"SELECT CENA_ZAKUPU_N, CENA_ZAKUPU_B FROM TOWARY WHERE ID=?"_s, {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), cur("5.764"));
    EXPECT_EQ(rs.getCurrency(1), cur("7.09"));
    EXPECT_EQ(count(u"SELECT count(*) FROM POBRANIA_PARTII"_s), rekordy) << "no revaluation of the lot";
}

// A stored card at 10 net and 12,30 gross bought at 23 % whose purchase rate the clerk changes to
// 8 % by keys: its pair is made again at 8 % from the price it was made from (10,80 gross; a
// gross of 12,30 typed first gives 11,3889 net), whether the clerk leaves the rate by Tab or clicks
// OK straight from it, never stored at the old rate's gross.
TEST_F(GoodsWindows, APurchaseRateChangedMakesThePairAgainAtTheNewRate)
{
    const struct {
        const char *name;
        const char16_t *gross; // typed first, or none
        bool tab;
        const char16_t *shownNetto, *shownBrutto; // after Tab
        const char *netto, *brutto;               // stored
    } cases[] = {
        {"left by Tab", nullptr, true, u"10,00 zł", u"10,80 zł", "10", "10.80"},
        {"OK from the rate", nullptr, false, nullptr, nullptr, "10", "10.80"},
        {"gross typed first", u"12,30", true, u"11,3889 zł", u"12,30 zł", "11.3889", "12.30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString nazwa = u"Farba "_s + QString::fromLatin1(c.name);
        const qint32 id = towar(nazwa, u"FA-"_s + QString::fromLatin1(c.name), "4", 1,
                                {{u"VAT_Z"_s, u"23"_s},
                                 {u"VAT_S"_s, u"23"_s},
                                 {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("10"))},
                                 {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(cur("12.30"))}});
        frmtowary *k = zmienKarte(nazwa);
        ASSERT_TRUE(k);
        k->zakladki->setCurrentIndex(1);
        if (c.gross) {
            k->txtcena_zakupu_b->setFocus();
            QTest::keyClick(k->txtcena_zakupu_b, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(k->txtcena_zakupu_b, QString::fromUtf16(c.gross));
            QTest::keyClick(k->txtcena_zakupu_b, Qt::Key_Tab);
        }
        k->lstvat[0]->setFocus();
        QTest::keyClick(k->lstvat[0], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(k->lstvat[0], u"8"_s);
        if (c.tab) {
            QTest::keyClick(k->lstvat[0], Qt::Key_Tab);
            EXPECT_EQ(k->txtcena_zakupu_n->text(), QString::fromUtf16(c.shownNetto));
            EXPECT_EQ(k->txtcena_zakupu_b->text(), QString::fromUtf16(c.shownBrutto));
        }
        QTest::mouseClick(k->cmdOk, Qt::LeftButton);
        auto rs = db->query(u"SELECT VAT_Z, CENA_ZAKUPU_N, CENA_ZAKUPU_B FROM TOWARY WHERE ID=?"_s, {id});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.getString(0), u"8"_s);
        EXPECT_EQ(rs.getCurrency(1), cur(c.netto));
        EXPECT_EQ(rs.getCurrency(2), cur(c.brutto));
        delete k;
    }
}

// A new card refused on OK leaves the cursor in the field refused, on that field's tab: an empty
// name or index, a date that is no date, a name longer than its column (refused with a word and
// kept whole, never cut).
TEST_F(GoodsWindows, ARefusedCardPutsTheCursorInTheFieldRefused)
{
    frmListaTowarow *l = open();
    QTest::mouseClick(l->Command2, Qt::LeftButton);
    frmtowary *k = OknoKlasy<frmtowary>();
    ASSERT_TRUE(k);
    const int towarow = count(u"SELECT count(*) FROM TOWARY"_s);
    const struct {
        const char16_t *nazwa, *indeks, *data, *komunikat;
        QLineEdit *frmtowary::*pole;
        int zakladka;
    } cases[] = {
        {u"", u"KL1", u"", u"To pole nie może być puste", &frmtowary::txtnazwa, 0},
        {u"Klej", u"", u"", u"To pole nie może być puste", &frmtowary::txtindeks, 0},
        {u"Klej", u"KL1", u"32-13-2024", u"", &frmtowary::txtdata_dostawy, 1},
        {u"Klej introligatorski w tubce 250 ml", u"KL1", u"",
         u"Pole „Nazwa towaru” – tekst za długi (najwyżej 30 znaków).", &frmtowary::txtnazwa, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.komunikat).toStdString() + " " + QString::fromUtf16(c.data).toStdString());
        k->zakladki->setCurrentIndex(2);
        k->txtnazwa->setText(QString::fromUtf16(c.nazwa));
        k->txtindeks->setText(QString::fromUtf16(c.indeks));
        k->txtdata_dostawy->setText(QString::fromUtf16(c.data));
        k->txtopakowanie->setFocus();
        ScriptedUi::expectText(QString::fromUtf16(c.komunikat), platform::ui::vbOK);
        QTest::mouseClick(k->cmdOk, Qt::LeftButton);
        EXPECT_EQ(k->zakladki->currentIndex(), c.zakladka);
        EXPECT_EQ(k->focusWidget(), k->*c.pole);
        EXPECT_EQ(k->txtnazwa->text(), QString::fromUtf16(c.nazwa)) << "the name as typed";
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM TOWARY"_s), towarow) << "nothing stored";
    EXPECT_EQ(ScriptedUi::log().size(), 4);
}

// A name refused for its length and then shortened leaves no cut short name or index behind:
// both follow the name while the clerk has not typed them; a new card's currency is the złoty.
TEST_F(GoodsWindows, TheShortNameFollowsTheNameShortenedAndANewCardIsInZloty)
{
    frmListaTowarow *l = open();
    QTest::mouseClick(l->Command2, Qt::LeftButton);
    frmtowary *k = OknoKlasy<frmtowary>();
    ASSERT_TRUE(k);
    k->txtnazwa->setText(u"Rower miejski damski czerwony 28"_s);
    k->txtnazwa_LostFocus();
    EXPECT_EQ(k->txtnazwa_s->text(), u"Rower miejsk"_s);
    ScriptedUi::expectText(u"tekst za długi"_s, platform::ui::vbOK);
    QTest::mouseClick(k->cmdOk, Qt::LeftButton);
    k->txtnazwa->setText(u"Rower"_s);
    k->txtnazwa_LostFocus();
    EXPECT_EQ(k->txtnazwa_s->text(), u"Rower"_s);
    EXPECT_EQ(k->txtindeks->text(), u"Rower"_s);
    k->txtnazwa_s->setText(u"ROW"_s); // typed by the clerk: it stays
    k->txtnazwa->setText(u"Rower górski"_s);
    k->txtnazwa_LostFocus();
    EXPECT_EQ(k->txtnazwa_s->text(), u"ROW"_s);
    QTest::mouseClick(k->cmdOk, Qt::LeftButton);
    EXPECT_EQ(db->scalar(u"SELECT NAZWA_S || '|' || WALUTA FROM TOWARY WHERE NAZWA = 'Rower górski'"_s).toString(),
              u"ROW|PLN"_s);
}

// A company made today, with its settings read as a company open reads them.
class NewCompanyGoods : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        resetGlobals();
        g().BazaDanych = db.get();
        g().UstawDrukarke = [](qint32) { return true; };
    }
    void TearDown() override
    {
        delete OknoKlasy<frmtowary>();
        delete OknoKlasy<frmListaTowarow>();
        resetGlobals();
    }
};

TEST_F(NewCompanyGoods, ANewCardStartsWithTheStandardRateTheSettingsName)
{
    const struct {
        qint32 standard; // "Nr standardowej stawki" of the settings
        const char16_t *stawka;
    } cases[] = {{1, u"23"}, {3, u"8"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.standard);
        db->execute(u"UPDATE tparametry SET VAT_standard = ?"_s, {c.standard});
        Firma::WczytajParametry();
        auto *l = OknoKlasy<frmListaTowarow>() ? OknoKlasy<frmListaTowarow>() : new frmListaTowarow;
        l->Pokaz();
        QTest::mouseClick(l->Command2, Qt::LeftButton);
        frmtowary *k = OknoKlasy<frmtowary>();
        ASSERT_TRUE(k);
        EXPECT_EQ(k->lstvat[0]->currentText(), QString::fromUtf16(c.stawka)) << "purchase";
        EXPECT_EQ(k->lstvat[1]->currentText(), QString::fromUtf16(c.stawka)) << "sale";
        delete k;
    }
}

} // namespace
