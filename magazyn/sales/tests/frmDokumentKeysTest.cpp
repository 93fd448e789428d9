// The key of the sales editor's goods tab as its caption tells it: F3 chooses a goods item or a
// service into the current line.

#include "magazyn/sales/frmDokument.h"
#include "magazyn/sales/tests/SalesWindowFixture.h"
#include "magazyn/sales/uslugi/frmUslugi.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/core/KwotyParagonu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace magazyn::test {
namespace {

using namespace SalesColumn;

class SalesKeysTest : public SalesWindowTest {
protected:
    void TearDown() override
    {
        delete OknoKlasy<frmUslugi>();
        SalesWindowTest::TearDown();
    }
    // The editor with a new invoice and the cursor in the name cell of line `line`.
    void naNazwie(frmDokument &w, int line) { naKomorce(w, line, Nazwa); }
    // F3 and the choice of the popup's item `item` by the keys a user presses.
    QMenu *f3(int item)
    {
        key(Qt::Key_F3);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return nullptr;
        for (int i = 0; i < item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        return menu;
    }
};

TEST_F(SalesKeysTest, F3ChoosesAGoodsItemOrAServiceAsTheCaptionSays)
{
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    frmDokument w;
    nowaFaktura(w);
    EXPECT_EQ(w.SSTabTowary->tabText(0), u"Klawisz {F3} - wybór towaru/usługi"_s);

    // the goods: F3, Enter on the first item, the goods list's choice into the line
    naNazwie(w, 0);
    QMenu *menu = f3(0);
    ASSERT_NE(menu, nullptr) << "F3 shows the choice";
    QStringList pozycje;
    for (QAction *a : menu->actions())
        pozycje << a->text();
    EXPECT_EQ(pozycje, (QStringList{u"&Towar"_s, u"&Usługa"_s}));
    ASSERT_NE(OknoKlasy<frmListaTowarow>(), nullptr);
    EXPECT_TRUE(OknoKlasy<frmListaTowarow>()->isVisible());
    wybierz<frmListaTowarow>(u"Młotek"_s);
    EXPECT_EQ(w.UnbGridtowary->Cell(Nazwa, 0).toString(), u"Młotek"_s);
    EXPECT_EQ(w.UnbGridtowary->Cell(Indeks, 0).toString(), u"M1"_s);

    // the services: F3, the second item, the services window picking for this editor
    naNazwie(w, 1);
    ASSERT_NE(f3(1), nullptr);
    frmUslugi *uslugi = OknoKlasy<frmUslugi>();
    ASSERT_NE(uslugi, nullptr);
    EXPECT_TRUE(uslugi->isVisible());
}

// After a good is taken from the list the cursor is in Ilość of that line: the number typed
// next is the line's quantity, not the unit's nor the rate's.
TEST_F(SalesKeysTest, AfterAPickTheCursorIsInTheQuantity)
{
    towar(u"M1"_s, u"Młotek"_s, "50", "10.00");
    frmDokument w;
    nowaFaktura(w);
    naNazwie(w, 0);
    ASSERT_NE(f3(0), nullptr);
    wybierz<frmListaTowarow>(u"Młotek"_s);
    ASSERT_EQ(w.UnbGridtowary->Cell(Indeks, 0).toString(), u"M1"_s);
    ASSERT_TRUE(focus() && w.UnbGridtowary->isAncestorOf(focus()));
    EXPECT_EQ(w.UnbGridtowary->COl(), Ilosc);
    EXPECT_EQ(w.UnbGridtowary->CurrentLine(), 0);
    const QString jm = w.UnbGridtowary->Cell(Jm, 0).toString();
    type(u"20"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(w.UnbGridtowary->Amount(Ilosc, 0), kw("20"));
    EXPECT_EQ(w.UnbGridtowary->Cell(Jm, 0).toString(), jm);
}

// A margin invoice shows its kinds and an invoice the reverse-charge box; both are reached by keys:
// Alt+M the kind list, Alt+B the box (letters the main window's menus leave free).
TEST_F(SalesKeysTest, MarginKindAndReverseChargeAreShownAndChosenByKeys)
{
    frmDokument w;
    nowaFaktura(w, true);
    ASSERT_TRUE(w.lstMarza->isVisible());
    ASSERT_TRUE(w.ChkOdwrotne->isVisible());
    QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
    ASSERT_EQ(focus(), w.lstMarza);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(w.Dokument().lstMarza, 2);
    EXPECT_EQ(w.lstMarza->currentText(), u"procedura marży - towary używane"_s);
    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier); // the box clicks itself a moment later
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Dokument().ChkOdwrotne; }, 2000));

}

TEST_F(SalesKeysTest, AnOrdinaryInvoiceHasNoMarginKindsAndAReceiptNoReverseCharge)
{
    for (const qint32 typ : {1, KwotyParagonu::TypParagonu}) {
        frmDokument w;
        w.Dokument().PelnyNumer = e.PelnyNumer;
        w.show();
        w.NowyDokument(typ, false, false, u"Faktura eksportowa"_s, u"PLN"_s);
        EXPECT_FALSE(w.lstMarza->isVisible()) << typ;
        EXPECT_EQ(w.ChkOdwrotne->isVisible(), typ == 1) << typ;
    }
}

// The index cell takes only the index of goods in the warehouse or of a service: a stray digit or a
// path pasted in is refused with the cell keeping the typing; another index takes its goods into
// the line with the quantity the line had, not 0.
TEST_F(SalesKeysTest, TheIndexCellTakesOnlyAnIndexThereIsAndKeepsTheLinesQuantity)
{
    towar(u"M1"_s, u"Młotek"_s, "50", "10.00");
    towar(u"O2"_s, u"Obcęgi"_s, "50", "20.00");
    db->insert(u"uslugi"_s, {{u"NAZWA"_s, u"Montaż"_s},
                             {u"INDEKS"_s, u"U1"_s},
                             {u"CENA_SN"_s, QVariant::fromValue(kw("100"))},
                             {u"CENA_SB"_s, QVariant::fromValue(kw("123"))},
                             {u"VAT_S"_s, u"23"_s},
                             {u"JM"_s, u"godz."_s}});
    frmDokument w;
    nowaFaktura(w);
    linia(w, 0, u"Młotek"_s, u"3"_s);
    naKomorce(w, 0, Indeks);

    for (const QString &wpisany : {u"5"_s, u"C:/Dokumenty/faktura_12.pdf"_s}) {
        ScriptedUi::expectText(u"Nie ma towaru ani usługi o indeksie \"%1\""_s.arg(wpisany), platform::ui::vbOK);
        type(wpisany);
        key(Qt::Key_Return);
        EXPECT_EQ(ScriptedUi::pending(), 0) << wpisany.toStdString() << ": refused with its message";
        EXPECT_EQ(w.UnbGridtowary->Cell(Indeks, 0).toString(), u"M1"_s) << wpisany.toStdString();
        EXPECT_EQ(w.UnbGridtowary->Cell(Nazwa, 0).toString(), u"Młotek"_s) << wpisany.toStdString();
    }

    struct Przypadek {
        QString indeks, nazwa;
        const char *wartNetto;
    };
    for (const Przypadek &p : {Przypadek{u"O2"_s, u"Obcęgi"_s, "60"}, Przypadek{u"U1"_s, u"Montaż"_s, "300"}}) {
        type(p.indeks); // replaces the text still selected in the cell
        key(Qt::Key_Return);
        EXPECT_EQ(w.UnbGridtowary->Cell(Nazwa, 0).toString(), p.nazwa);
        EXPECT_EQ(w.UnbGridtowary->Amount(Ilosc, 0), kw("3")) << p.indeks.toStdString();
        EXPECT_EQ(w.UnbGridtowary->Amount(WartNetto, 0), kw(p.wartNetto)) << p.indeks.toStdString();
        naKomorce(w, 0, Indeks);
    }
}

// A receipt begun after a transfer invoice (the buyer's card: "Przelew", 14 days) was issued
// starts as the window started: cash, no days, paid its whole total; nothing of the invoice's
// payment is left in it.
TEST_F(SalesKeysTest, ANewReceiptAfterATransferInvoiceStartsAsCashPaidInFull)
{
    towar(u"M1"_s, u"Młotek"_s, "50", "10.00");
    kontrahent(u"Hurt Kawowy"_s, QString(), u"Przelew"_s, 14);
    frmDokument w;
    nowaFaktura(w);
    ASSERT_EQ(w.lstPlatnosc->currentText(), u"Gotówka"_s);
    ASSERT_EQ(w.txtPlatnosc->text(), u"0"_s);
    key(Qt::Key_F4);
    wybierz<frmListaKontrahentow>(u"Hurt Kawowy"_s);
    ASSERT_EQ(w.lstPlatnosc->currentText(), u"Przelew"_s);
    ASSERT_EQ(w.txtPlatnosc->text(), u"14"_s);
    linia(w, 0, u"Młotek"_s, u"2"_s);
    naKomorce(w, 1, Nazwa); // the line is accepted
    key(Qt::Key_F10);
    ASSERT_EQ(db->scalar(u"SELECT FORMA_PLATNOSCI FROM dokumenty_sprzedazy"_s).toString(), u"Przelew"_s);

    w.NowyDokument(KwotyParagonu::TypParagonu, false, false, u"Faktura eksportowa"_s, u"PLN"_s); // the menu's "Paragon"
    EXPECT_EQ(w.lstPlatnosc->currentText(), u"Gotówka"_s);
    EXPECT_EQ(w.txtPlatnosc->text(), u"0"_s);
    linia(w, 0, u"Młotek"_s, u"3"_s);
    EXPECT_EQ(w.LVWartosci->topLevelItem(2)->text(1), u"36,90"_s);
    EXPECT_EQ(w.txtZaplacono->text(), u"36,90"_s) << "paid in full";
}

// The payment form and its days are reached by their letters, one after the other by Tab as they
// stand: "14" typed in the form picks no form (the list holds forms only), and typed in the days
// is the days, never the paid amount.
TEST_F(SalesKeysTest, ThePaymentFormAndItsDaysTakeTheirOwnKeys)
{
    towar(u"M1"_s, u"Młotek"_s, "50", "10.00");
    frmDokument w;
    nowaFaktura(w);
    linia(w, 0, u"Młotek"_s, u"1"_s);
    naKomorce(w, 1, Nazwa);
    ASSERT_EQ(w.txtZaplacono->text(), u"12,30"_s);

    QTest::keyClick(focus(), Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(focus(), w.lstPlatnosc) << "Alt+T";
    type(u"14"_s);
    EXPECT_EQ(w.lstPlatnosc->currentText(), u"Gotówka"_s);
    EXPECT_EQ(w.Dokument().lstPlatnosc, u"Gotówka"_s);
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), w.txtPlatnosc) << "Tab from the form goes to its days";
    w.txtPlatnosc->selectAll();
    type(u"14"_s);
    EXPECT_EQ(w.txtPlatnosc->text(), u"14"_s);
    EXPECT_EQ(w.Dokument().txtPlatnosc, u"14"_s);
    EXPECT_EQ(w.txtZaplacono->text(), u"12,30"_s);
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), w.txtZaplacono);

    naKomorce(w, 1, Nazwa);
    QTest::keyClick(focus(), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(focus(), w.txtPlatnosc) << "Alt+I";
    // the form chosen by its letter is the clerk's choice: a transfer is paid nothing at once
    QTest::keyClick(focus(), Qt::Key_T, Qt::AltModifier);
    QTest::qWait(QApplication::keyboardInputInterval() + 100); // a letter of its own, not after the "14"
    type(u"P"_s);
    EXPECT_EQ(w.lstPlatnosc->currentText(), u"Przelew"_s);
    EXPECT_EQ(w.txtZaplacono->text(), u"0,00"_s);
}

} // namespace
} // namespace magazyn::test
