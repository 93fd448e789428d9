// The order editor as a window, offscreen: kinds and titles, the line direction that lives
// with the window, the header dialog's OK, the counterparty panel, issue and reload.

#include "magazyn/controls/CommandLabel.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/purchase/frmZamowienie.h"
#include "magazyn/purchase/tests/PurchaseFixture.h"
#include "platform/settings/SettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

class frmZamowienieTest : public EditorTest<frmZamowienie> {
protected:
    void przygotuj(frmZamowienie &okno) override { okno.Init(1); }
    // Types into a cell of the grid and accepts it with Enter.
    void cell(int line, int column, const QString &text)
    {
        QTableView *v = w->UnbGridtowary->DBGrid1;
        v->setFocus();
        v->setCurrentIndex(v->model()->index(line, column));
        for (const QChar ch : text) {
            QTest::keyPress(focus(), char(ch.unicode()));
            QTest::keyRelease(focus(), char(ch.unicode()));
        }
        key(Qt::Key_Return);
    }
    QString dzis() const { return QDate::currentDate().toString(u"dd-MM-yyyy"_s); }
};

TEST_F(frmZamowienieTest, TitlesOfBothKinds)
{
    const QString rok = QString::number(QDate::currentDate().year());
    EXPECT_EQ(w->CommandLabel1->Caption(), u"Zamówienie do dostawcy nr 5/%1 z dnia %2"_s.arg(rok, dzis()));
    w->Init(2);
    EXPECT_EQ(w->CommandLabel1->Caption(), u"Zamówienie dla odbiorcy nr 5/%1 z dnia %2"_s.arg(rok, dzis()));
}

TEST_F(frmZamowienieTest, HeaderOkKeepsTheOrderAndOnlyANewKindTakesANumber)
{
    cell(0, KolumnaZakupu::Nazwa, u"Sruba 'M8'"_s);
    cell(0, KolumnaZakupu::Ilosc, u"1"_s);
    key(Qt::Key_Down);
    w->txtKontrahent[0]->setText(u"Ala"_s);
    // What the dialog's OK writes, then its kind and title steps.
    w->setDocumentDate(QDate(2026, 2, 3));
    w->setRunningNumber(17);
    w->setFullNumber(u"17/X"_s);
    w->initKind(1);
    w->updateTitleLine();
    EXPECT_EQ(w->CommandLabel1->Caption(), u"Zamówienie do dostawcy nr 17/X z dnia 03-02-2026"_s);
    EXPECT_EQ(w->UnbGridtowary->Rows(), 1);
    EXPECT_EQ(w->txtKontrahent[0]->text(), u"Ala"_s);
    g().Liczniki.NumerZDO = 40;
    w->initKind(2);
    w->updateTitleLine();
    EXPECT_EQ(w->Numer, 40);
    EXPECT_TRUE(w->CommandLabel1->Caption().startsWith(u"Zamówienie dla odbiorcy nr 40/"_s));
    EXPECT_EQ(w->UnbGridtowary->Rows(), 1);
}

TEST_F(frmZamowienieTest, LineDirectionLivesWithTheWindowAndTheIssueStoresTheOrder)
{
    g().CenyOdNetto = true;
    cell(0, KolumnaZakupu::Nazwa, u"Sruba 'M8'"_s);
    EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Vat, 0).toString(), u"23"_s);
    cell(0, KolumnaZakupu::Brutto, u"12,30"_s);
    cell(0, KolumnaZakupu::Ilosc, u"2"_s);
    key(Qt::Key_Down);
    w->UsePopupMenu(u"cmdkontrahent"_s, 10); // a new order keeps the direction
    EXPECT_EQ(w->KierunekLinii(), 2);
    cell(0, KolumnaZakupu::Nazwa, u"Nakretka"_s);
    cell(0, KolumnaZakupu::Brutto, u"24,60"_s);
    cell(0, KolumnaZakupu::Ilosc, u"3"_s);
    key(Qt::Key_Down);
    EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::Netto, 0), kw("20"));
    EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::WartVat, 0), kw("13.80"));
    EXPECT_TRUE(w->cmdWystaw->isEnabled());

    w->txtKontrahent[0]->setText(u"Hurtownia 'Łąka'"_s);
    key(Qt::Key_F10);
    auto rs = db->query(u"SELECT ID, RODZAJ, KLIENT_NAZWA, NR_KLIENTA FROM DOKUMENTY_ZAMOWIENIA"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getString(1), u"ZDD"_s);
    EXPECT_EQ(rs.getString(2), u"Hurtownia 'Łąka'"_s);
    EXPECT_NE(rs.getInt(3), 0); // added to the dictionary
    const qint32 id = rs.getInt(0);
    EXPECT_EQ(rec.calls, QStringList{u"zamowienie 0@0"_s});
    EXPECT_EQ(w->UnbGridtowary->Rows(), 0);

    w->PokazDokument(id, 1);
    EXPECT_EQ(w->UnbGridtowary->Rows(), 1);
    EXPECT_FALSE(w->cmdWystaw->isEnabled());
    EXPECT_TRUE(w->CommandLabel1->Caption().startsWith(u"Zamówienie do dostawcy nr 5/"_s));
    w->PokazDokument(id, 2);
    EXPECT_TRUE(w->cmdWystaw->isEnabled());
}

// The totals follow the line as it is typed, before it is left; F10 with a cell still in edit
// stores that cell, and the totals shown are the stored ones.
TEST_F(frmZamowienieTest, TheTotalsFollowEveryCellTyped)
{
    g().CenyOdNetto = true;
    const auto suma = [this](const QString &klucz) {
        for (int i = 0; i < w->LVWartosci->topLevelItemCount(); ++i)
            if (w->LVWartosci->topLevelItem(i)->text(0) == klucz)
                return w->LVWartosci->topLevelItem(i)->text(1);
        return QString();
    };
    cell(0, KolumnaZakupu::Nazwa, u"Sruba"_s);
    cell(0, KolumnaZakupu::Netto, u"10"_s);
    cell(0, KolumnaZakupu::Ilosc, u"1"_s);
    EXPECT_EQ(suma(u"Brutto"_s), u"12,30"_s) << "the line not left yet counts";
    EXPECT_TRUE(w->cmdWystaw->isEnabled());
    QTableView *v = w->UnbGridtowary->DBGrid1;
    v->setCurrentIndex(v->model()->index(0, KolumnaZakupu::Ilosc));
    QTest::keyClick(focus(), Qt::Key_2); // typed, not yet accepted
    w->txtKontrahent[0]->setText(u"Hurtownia"_s);
    QString przedZapisem;
    rec.onCall = [&] { przedZapisem = suma(u"Brutto"_s); };
    QTest::keyClick(focus(), Qt::Key_F10);
    auto rs = db->query(u"SELECT W_CENA_B FROM LISTY_TOWAROWE_ZAMOWIENIA"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), kw("24.60"));
    EXPECT_EQ(przedZapisem, u"24,60"_s);
}

// An order to a supplier prices its line as a receipt will: 5,764 net at 23 % is 7,0897 gross,
// and 7,0897 gross is 5,764 net, shown so and stored so (not 5,76 / 7,09 of the grosz).
TEST_F(frmZamowienieTest, AnOrderToASupplierKeepsThePurchasePairAReceiptMakes)
{
    const struct {
        const char *name;
        int typed;
        const char16_t *price;
    } cases[] = {{"net", KolumnaZakupu::Netto, u"5,764"}, {"gross", KolumnaZakupu::Brutto, u"7,0897"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cell(0, KolumnaZakupu::Nazwa, u"Klej"_s);
        cell(0, c.typed, QString::fromUtf16(c.price));
        cell(0, KolumnaZakupu::Ilosc, u"10"_s);
        QAbstractItemModel *m = w->UnbGridtowary->DBGrid1->model();
        EXPECT_EQ(m->index(0, KolumnaZakupu::Netto).data().toString(), u"5,764"_s);
        EXPECT_EQ(m->index(0, KolumnaZakupu::Brutto).data().toString(), u"7,0897"_s);
        key(Qt::Key_Down);
        w->txtKontrahent[0]->setText(u"Hurtownia"_s);
        key(Qt::Key_F10);
        auto rs = db->query(u"SELECT CENA_N, CENA_B, W_CENA_N FROM LISTY_TOWAROWE_ZAMOWIENIA ORDER BY ID DESC"_s);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.getCurrency(0), kw("5.764"));
        EXPECT_EQ(rs.getCurrency(1), kw("7.0897"));
        EXPECT_EQ(rs.getCurrency(2), kw("57.64"));
    }
}

// After a pick the quantity is typed next, on every line: "10" lands in Ilość, never in jm.
TEST_F(frmZamowienieTest, APickPutsTheCursorInTheQuantity)
{
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "5", "2.00");
    const qint32 b = dodajPartie(u"K2"_s, u"Kit"_s, "5", "3.00");
    QTableView *v = w->UnbGridtowary->DBGrid1;
    for (const auto &[linia, id] : {std::pair{0, a}, std::pair{1, b}}) {
        v->setFocus();
        v->setCurrentIndex(v->model()->index(linia, KolumnaZakupu::Nazwa));
        ASSERT_TRUE(w->WybranoTowar(id));
        EXPECT_EQ(w->UnbGridtowary->COl(), KolumnaZakupu::Ilosc) << linia;
        QTest::keyClick(focus(), Qt::Key_1);
        QTest::keyClick(focus(), Qt::Key_0);
        key(Qt::Key_Return);
        key(Qt::Key_Down);
    }
    EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::Ilosc, 1), kw("10"));
    EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Jm, 1).toString(), u"szt"_s);
}

TEST_F(frmZamowienieTest, CounterpartyPanel)
{
    w->txtKontrahent[1]->setText(u"1"_s);
    EXPECT_EQ(w->chkDodacKontrahenta[0]->text(), u"Dodać kontrahenta do słownika"_s);
    const qint32 id = customer(u"Stały"_s);
    w->WybranoKontrahenta(id);
    EXPECT_TRUE(w->chkDodacKontrahenta[0]->isHidden());
    w->txtKontrahent[4]->setText(u"Opole"_s);
    EXPECT_EQ(w->chkDodacKontrahenta[0]->text(), u"Uaktualnić dane o kontrahencie"_s);
    // Only the representative: the hidden tab's box, nothing on the visible one.
    w->UsePopupMenu(u"zakup"_s, 10);
    w->txtKontrahent[10]->setText(u"Ola"_s);
    EXPECT_TRUE(w->chkDodacKontrahenta[0]->isHidden());
    EXPECT_FALSE(w->chkDodacKontrahenta[1]->isHidden());
}

TEST_F(frmZamowienieTest, ThePanelShowsItsCaptionsWithoutHoldingThem)
{
    const QStringList captions = {u"Nazwa"_s, u"NIP"_s, u"Ulica"_s, u"Kod"_s, u"Miasto"_s};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w->txtKontrahent[size_t(i)]->text(), QString()) << i;
        EXPECT_EQ(w->txtKontrahent[size_t(i)]->placeholderText(), captions[i]) << i;
    }
    // an older standing counterparty stored with the captions of its empty fields
    for (int i = 0; i < 5; ++i)
        platform::settings::SaveSetting(Aplikacja, u"Zamowienie"_s, u"kontrah%1"_s.arg(i + 1),
                                        i == 4 ? u"Opole"_s : captions[i]);
    w->UsePopupMenu(u"cmdkontrahent"_s, 3);
    EXPECT_EQ(w->txtKontrahent[0]->text(), QString());
    EXPECT_EQ(w->txtKontrahent[3]->text(), QString());
    EXPECT_EQ(w->txtKontrahent[4]->text(), u"Opole"_s);
}

// A customer's name typed into an order without lines is not let go unasked: Escape asks, No
// keeps the window with the name, Yes closes it and the next order starts empty; an order loaded
// and not touched closes without a question.
TEST_F(frmZamowienieTest, TypedHeaderTextIsAskedAboutBeforeItGoes)
{
    const QString pytanie = u"Dokument nie został zapisany.\r\nZamknąć okno bez zapisania wpisanych danych kontrahenta?"_s;
    w->txtKontrahent[0]->setFocus();
    QTest::keyClicks(w->txtKontrahent[0], u"Ala"_s);
    ScriptedUi::expectText(pytanie, platform::ui::vbNo);
    key(Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtKontrahent[0]->text(), u"Ala"_s);
    EXPECT_EQ(ScriptedUi::log().last().title, u"Niezapisany dokument"_s);

    ScriptedUi::expectText(pytanie, platform::ui::vbYes);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w->txtKontrahent[0]->text(), QString());

    // what the window filled in itself is no typing
    w->show();
    w->txtKontrahent[4]->setText(u"Opole"_s);
    w->WyczyscDokument();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

} // namespace
} // namespace magazyn::test
