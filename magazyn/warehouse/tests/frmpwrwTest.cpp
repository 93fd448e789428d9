// The internal receipt and issue editor as a real window.

#include "WarehouseFixture.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/warehouse/frmpwrw.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

class frmpwrwTest : public WarehouseTest {};

TEST_F(frmpwrwTest, IssueThroughF10WithAPriceQuestionStoresItAndOffersTheNextNumber)
{
    g().TrybMagazynu = 1;
    const qint32 id = dodajPartie(u"K1"_s, u"Klej 'B'"_s, "10", "3.00");
    frmpwrw w;
    QStringList druki;
    w.drukuj = [&druki](const QString &nazwa, const QVariant &parametr) {
        druki << nazwa + u' ' + parametr.toString();
        return true;
    };
    w.show();
    w.Tryb(0);
    w.lstdokument->setCurrentIndex(1);
    EXPECT_EQ(w.txtNumer->text(), u"1"_s);
    EXPECT_EQ(w.lstrodzaj->currentText(), u"Wydanie"_s);

    ASSERT_TRUE(w.WybranoTowar(id));
    w.UnbGridtowary->ColSet(2, u"4"_s);
    w.UnbGridtowary_AfterColUpdate(2);
    w.UnbGridtowary->ColSet(4, u"1,00"_s); // below the purchase price: the check asks
    w.UnbGridtowary_AfterColUpdate(4);
    EXPECT_EQ(w.Linie().value(0).W_CENA_B, kw("4.92"));

    ScriptedUi::expectText(u"Cena sprzedaży poniżej ceny zakupu"_s, platform::ui::vbOK);
    ScriptedUi::expectText(u"Kontynuować"_s, platform::ui::vbYes);
    QTest::keyClick(&w, Qt::Key_F10);

    auto h = db->query(u"SELECT ID, RODZAJ, NAZWA, NUMER, LISTA_TOWAROWA, WARTOSC_NETTO FROM dok_mag_wew"_s);
    ASSERT_FALSE(h.eof());
    EXPECT_EQ(h.getString(1), u"RW"_s);
    EXPECT_EQ(h.getString(2), u"Wydanie"_s);
    EXPECT_EQ(h.getInt(3), 1);
    EXPECT_EQ(h.getCurrency(5), kw("12")); // what the issue took: 4 at 3,00, whatever price the line showed
    auto l = db->query(u"SELECT NAZWA, ILOSC, NR_TOWARU, W_CENA_ZAKUPU_B FROM lista_towarowa_mag_wew WHERE nr_listy=?"_s,
                       {h.getInt(4)});
    EXPECT_EQ(l.getString(0), u"Klej 'B'"_s);
    EXPECT_EQ(l.getCurrency(1), kw("4"));
    EXPECT_EQ(l.getInt(2), id);
    EXPECT_EQ(lot(id).first, kw("6"));
    EXPECT_EQ(druki, QStringList{u"pwrw "_s + QString::number(h.getInt(0))});

    EXPECT_EQ(w.txtNumer->text(), u"2"_s);
    EXPECT_EQ(w.UnbGridtowary->Rows(), 0);
    EXPECT_EQ(w.lstdokument->currentText(), u"RW"_s);
}

} // namespace
} // namespace magazyn::test
