#include "magazyn/sales/frmDokument.h"
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/tests/SalesWindowFixture.h"

#include "magazyn/controls/CommandLabel.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"
#include "platform/print/RecorderDevice.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/PolishFormat.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTableWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

using namespace SalesColumn;

TEST_F(SalesWindowTest, InvoiceFromTheMenuToTheSavedDocument)
{
    g().Liczniki.NumerFVS = 41;
    const qint32 mlotek = towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    towar(u"G1"_s, u"Gwóźdź 'X'"_s, "100", "0.99");
    const qint32 alfa = kontrahent(u"Alfa"_s);
    g().NazwaUzytkownika = u"Jan"_s;

    frmDokument w;
    nowaFaktura(w); // as the menu's "Faktura"
    EXPECT_TRUE(w.CommandLabel1->Caption().startsWith(u"Faktura VAT nr 41/2023 z dnia"_s));
    EXPECT_EQ(w.txtAkwizytor->text(), u"Jan"_s) << "the clerk logged in";
    w.txtAkwizytor->setFocus();
    w.txtAkwizytor->selectAll();
    type(u"Piotr"_s);

    w.cmdKontrahent->click();
    wybierz<frmListaKontrahentow>(u"Alfa"_s);
    EXPECT_EQ(w.txtKontrahent[0]->text(), u"Alfa"_s);
    EXPECT_EQ(w.txtKontrahent[5]->text(), u"Alfa"_s);

    linia(w, 0, u"Młotek"_s, u"2"_s);
    linia(w, 1, u"Gwóźdź 'X'"_s, u"7"_s);
    QTableView *view = w.UnbGridtowary->DBGrid1;
    view->setCurrentIndex(view->model()->index(0, Nazwa)); // the line is accepted
    EXPECT_EQ(w.UnbGridtowary->Cell(WartBrutto, 0).value<Currency>(), kw("24.60"));
    EXPECT_EQ(w.UnbGridtowary->Cell(Brutto, 1).value<Currency>(), kw("1.22"));
    EXPECT_EQ(w.UnbGridtowary->Cell(WartBrutto, 1).value<Currency>(), kw("8.52"));
    EXPECT_EQ(w.LVWartosci->topLevelItem(0)->text(1), u"26,93"_s);
    EXPECT_EQ(w.LVWartosci->topLevelItem(1)->text(1), u"6,19"_s);
    EXPECT_EQ(w.LVWartosci->topLevelItem(2)->text(1), u"33,12"_s);
    ASSERT_TRUE(w.cmdWystaw->isEnabled());

    view->setFocus();
    key(Qt::Key_F10);

    const qint32 id = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    auto rs = db->query(u"SELECT NUMER, RODZAJ, NR_KLIENTA, WARTOSC_BRUTTO, AKWIZYTOR FROM dokumenty_sprzedazy WHERE ID=?"_s,
                        {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getInt(0), 41);
    EXPECT_EQ(rs.getString(1), u"FVS"_s);
    EXPECT_EQ(rs.getInt(2), alfa);
    EXPECT_EQ(rs.getCurrency(3), kw("33.12"));
    EXPECT_EQ(rs.getString(4), u"Piotr"_s);
    EXPECT_EQ(ile(u"listy_towarowe_sprzedazy"_s), 2);
    EXPECT_EQ(partie(u"M1"_s).at(0).ilosc, kw("8"));
    EXPECT_EQ(partie(u"G1"_s).at(0).ilosc, kw("93"));
    Q_UNUSED(mlotek);
    // ready for the next invoice
    EXPECT_EQ(w.UnbGridtowary->Rows(), 0);
    EXPECT_TRUE(w.CommandLabel1->Caption().startsWith(u"Faktura VAT nr 42/2023"_s));
    EXPECT_FALSE(w.cmdWystaw->isEnabled());
    EXPECT_EQ(w.txtKontrahent[0]->text(), u"Klient stały"_s); // the standing customer
    EXPECT_EQ(w.txtAkwizytor->text(), u"Jan"_s) << "the next invoice's salesman is the clerk logged in again";
}

// "7" typed in the Rabat cell of a line at 20,00 net is applied however the cell is left: the
// line's price falls to 18,60 / 22,88, the document stores that price with its discount, and
// the printout's "Udzielono rabatu" names the discount the price carries. (Left with Tab or by a
// click, the cell showed 7,00 while the price stayed 20,00 / 24,60.)
TEST_F(SalesWindowTest, ADiscountTypedInItsCellIsAppliedHoweverTheCellIsLeft)
{
    towar(u"D1"_s, u"Deska"_s, "100", "20.00");
    const struct {
        const char *wyjscie;
        std::function<void(QTableView *)> wyjdz;
    } cases[] = {
        {"Tab", [this](QTableView *) { key(Qt::Key_Tab); }},
        {"Enter", [this](QTableView *) { key(Qt::Key_Return); }},
        {"Shift+Tab", [this](QTableView *) { QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on another cell",
         [](QTableView *v) {
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                               v->visualRect(v->model()->index(0, Nazwa)).center());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wyjscie);
        frmDokument w;
        nowaFaktura(w);
        linia(w, 0, u"Deska"_s, u"1"_s);
        QTableView *view = naKomorce(w, 0, Rabat);
        type(u"7"_s);
        c.wyjdz(view);
        EXPECT_EQ(w.UnbGridtowary->Cell(Rabat, 0).value<Currency>(), kw("7"));
        EXPECT_EQ(w.UnbGridtowary->Cell(Netto, 0).value<Currency>(), kw("18.60"));
        EXPECT_EQ(w.UnbGridtowary->Cell(Brutto, 0).value<Currency>(), kw("22.88"));
        EXPECT_EQ(w.UnbGridtowary->Cell(WartBrutto, 0).value<Currency>(), kw("22.88"));

        view->setFocus();
        key(Qt::Key_F10);
        const qint32 id = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
        auto rs =
            db->query(u"SELECT l.CENA_SPRZEDAZY_N, l.RABAT, d.WARTOSC_BRUTTO FROM listy_towarowe_sprzedazy l JOIN "
                      u"dokumenty_sprzedazy d ON d.LISTA_TOWAROWA=l.NR_LISTY WHERE d.ID=?"_s,
                      {id});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.getCurrency(0), kw("18.60"));
        EXPECT_EQ(rs.getCurrency(1), kw("7"));
        EXPECT_EQ(rs.getCurrency(2), kw("22.88"));
        platform::print::RecorderDevice wydruk;
        basDrukSprzedaz::drawDokumentSprzedazy(basDrukSprzedaz::loadDokumentSprzedazy(*db, id), {}, wydruk);
        const QStringList teksty = wydruk.texts(1);
        const qsizetype i = teksty.indexOf(u"Udzielono rabatu: (Lp./rabat)"_s);
        ASSERT_GE(i, 0);
        EXPECT_EQ(teksty.value(i + 1), u"1/7%; "_s);
        EXPECT_TRUE(teksty.contains(u"18,60"_s));
    }
}

// A buyer whose card holds "Jan Nowak" and its continuation "Lipowa 3" is named "Jan Nowak Lipowa
// 3", not "Jan NowakLipowa 3", in the window, the stored invoice and its printout.
TEST_F(SalesWindowTest, TheBuyersNameAndItsContinuationAreNotRunTogether)
{
    kontrahent(u"Jan Nowak"_s, u"Lipowa 3"_s);
    towar(u"D2"_s, u"Deska"_s, "100", "20.00");
    frmDokument w;
    nowaFaktura(w);
    w.cmdKontrahent->click();
    wybierz<frmListaKontrahentow>(u"Jan Nowak"_s);
    EXPECT_EQ(w.txtKontrahent[0]->text(), u"Jan Nowak Lipowa 3"_s);
    EXPECT_EQ(w.txtKontrahent[5]->text(), u"Jan Nowak Lipowa 3"_s);
    linia(w, 0, u"Deska"_s, u"1"_s);
    QTest::keyClick(naKomorce(w, 1, Nazwa), Qt::Key_F10);
    const qint32 id = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    EXPECT_EQ(db->scalar(u"SELECT KLIENT_NAZWA FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}).toString(),
              u"Jan Nowak Lipowa 3"_s);
    platform::print::RecorderDevice wydruk;
    basDrukSprzedaz::drawDokumentSprzedazy(basDrukSprzedaz::loadDokumentSprzedazy(*db, id), {}, wydruk);
    EXPECT_TRUE(wydruk.texts(1).contains(u"Jan Nowak Lipowa 3"_s));
    EXPECT_FALSE(wydruk.texts(1).join(u'|').contains(u"NowakLipowa"_s));
}

// A line deleted from the grid leaves the totals and the quantity of the lines that stay.
// A new invoice opens with the payment form and days the last sale left: the days and the form
// they were given with stay together (the editor's own list filling does not put its first form,
// "Gotówka", in place of the one remembered), also in the next invoice after an issue.
// An export invoice shows under its currency the rate it will be reckoned at, with the rate's
// date, before the save whether the rate is fresh or old (or that the table has none); a line
// typed before "Faktura eksportowa" is ticked shows the invoice's 0 % as the lines picked after.
TEST_F(SalesWindowTest, AnExportInvoiceShowsItsRateAndItsLinesAtZeroPercent)
{
    const QDate dzis = QDate::currentDate();
    db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s,
                {QVariant::fromValue(kw("430")), dzis, u"EUR"_s});
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    frmDokument w;
    nowaFaktura(w, false, true, u"EUR"_s);
    EXPECT_TRUE(w.lblKurs->isVisible());
    EXPECT_EQ(w.lblKurs->text(), u"Kurs EUR: 4,30 zł za 1 EUR z dnia %1"_s.arg(platform::text::formatDate(dzis)));

    // a line typed while the box is not ticked is at the goods' 23 %
    w.chkEksport->click();
    EXPECT_FALSE(w.lblKurs->isVisible()) << "a document in zloty has no rate";
    linia(w, 0, u"Młotek"_s, u"2"_s);
    ASSERT_EQ(w.UnbGridtowary->Cell(Vat, 0).toString(), u"23"_s);
    w.chkEksport->click();
    EXPECT_EQ(w.UnbGridtowary->Cell(Vat, 0).toString(), u"0"_s);
    EXPECT_EQ(readAmount(w.UnbGridtowary->Cell(Brutto, 0).toString()),
              readAmount(w.UnbGridtowary->Cell(Netto, 0).toString()));
    EXPECT_EQ(readAmount(w.UnbGridtowary->Cell(WartVat, 0).toString()), Currency());
    EXPECT_EQ(w.LVWartosci->topLevelItem(1)->text(1), u"0,00"_s) << "no VAT in the totals";

    // an old rate and a currency without one are named as well
    db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s,
                {QVariant::fromValue(kw("384")), QDate(2010, 12, 31), u"EUR"_s});
    db->execute(u"UPDATE Kursy_walut SET kurs1=? WHERE nazwa=?"_s, {QVariant::fromValue(kw("0")), u"USD"_s});
    w.lstEksport->setCurrentText(u"USD"_s);
    EXPECT_EQ(w.lblKurs->text(), u"Brak kursu USD w tabeli kursów walut"_s);
    w.lstEksport->setCurrentText(u"EUR"_s);
    EXPECT_EQ(w.lblKurs->text(), u"Kurs EUR: 3,84 zł za 1 EUR z dnia 31-12-2010"_s);
}

// The export invoice's rate line follows the rate its save takes: 4,25 of yesterday set in the
// rates window over 3,84 of 31-12-2010 shows as the clerk comes back to the invoice; a rate another
// desk changed meanwhile (4,30) is said before the save, No storing nothing and showing it, Yes
// storing the invoice at it.
TEST_F(SalesWindowTest, AnExportInvoicesRateLineFollowsTheRateItsSaveTakes)
{
    db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s,
                {QVariant::fromValue(kw("384")), QDate(2010, 12, 31), u"EUR"_s});
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    frmDokument w;
    nowaFaktura(w, false, true, u"EUR"_s);
    EXPECT_EQ(w.lblKurs->text(), u"Kurs EUR: 3,84 zł za 1 EUR z dnia 31-12-2010"_s);

    // the clerk sets 4,25 of yesterday in the rates window, a window of its own, and comes back
    QWidget kursy;
    kursy.show();
    QApplication::setActiveWindow(&kursy);
    const QDate dzis = QDate::currentDate(), wczoraj = dzis.addDays(-1);
    db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s,
                {QVariant::fromValue(kw("425")), wczoraj, u"EUR"_s});
    EXPECT_EQ(w.lblKurs->text(), u"Kurs EUR: 3,84 zł za 1 EUR z dnia 31-12-2010"_s) << "not back yet";
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.lblKurs->text(), u"Kurs EUR: 4,25 zł za 1 EUR z dnia %1"_s.arg(platform::text::formatDate(wczoraj)));

    w.txtKontrahent[0]->setText(u"Odbiorca"_s);
    linia(w, 0, u"Młotek"_s, u"2"_s);
    db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s,
                {QVariant::fromValue(kw("430")), dzis, u"EUR"_s});
    ScriptedUi::expectText(u"Kurs w tabeli kursów walut zmienił się, odkąd okno go pokazało.\r\nByło: Kurs EUR: 4,25 "
                           u"zł za 1 EUR z dnia %1\r\nJest: Kurs EUR: 4,30 zł za 1 EUR z dnia %2"_s.arg(
                               platform::text::formatDate(wczoraj), platform::text::formatDate(dzis)),
                           platform::ui::vbNo);
    QTest::keyClick(w.UnbGridtowary->DBGrid1, Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 0);
    EXPECT_EQ(w.lblKurs->text(), u"Kurs EUR: 4,30 zł za 1 EUR z dnia %1"_s.arg(platform::text::formatDate(dzis)))
        << "the rate the save takes";

    QTest::keyClick(w.UnbGridtowary->DBGrid1, Qt::Key_F10);
    EXPECT_EQ(db->scalar(u"SELECT KURS FROM dokumenty_sprzedazy"_s).value<Currency>(), kw("430"));
}

// A margin invoice's lines show what its save stores: a clock bought for 500,00 gross and sold
// for 800,00 is taxed on its margin of 300,00, so its row reads 743,90 net and 56,10 VAT, as its
// totals and its stored line do (not 650,41 / 149,59 of 23 % on the whole price). Unticked, the
// row is taxed at its rate again; ticked, on its margin.
TEST_F(SalesWindowTest, AMarginInvoicesLinesShowTheirMarginTax)
{
    const qint32 zegar = dodajPartie(u"ZG"_s, u"Zegar"_s, "1", "406.50");
    db->update(u"towary"_s, u"ID"_s, zegar,
               {{u"VAT_S"_s, u"23"_s},
                {u"CENA_SN_1"_s, QVariant::fromValue(kw("650.41"))},
                {u"CENA_SB_1"_s, QVariant::fromValue(kw("800"))}});
    frmDokument w;
    nowaFaktura(w, true);
    w.txtKontrahent[0]->setText(u"Odbiorca"_s);
    linia(w, 0, u"Zegar"_s, u"1"_s);
    const auto wiersz = [&] {
        return QStringList{w.UnbGridtowary->DBGrid1->model()->index(0, WartNetto).data().toString(),
                           w.UnbGridtowary->DBGrid1->model()->index(0, WartVat).data().toString(),
                           w.UnbGridtowary->DBGrid1->model()->index(0, WartBrutto).data().toString()};
    };
    const auto sumy = [&] {
        return QStringList{w.LVWartosci->topLevelItem(0)->text(1), w.LVWartosci->topLevelItem(1)->text(1),
                           w.LVWartosci->topLevelItem(2)->text(1)};
    };
    const QStringList marza{u"743,90"_s, u"56,10"_s, u"800,00"_s};
    EXPECT_EQ(wiersz(), marza);
    EXPECT_EQ(sumy(), marza);

    w.ChkVATmarza->click();
    EXPECT_EQ(wiersz(), (QStringList{u"650,41"_s, u"149,59"_s, u"800,00"_s})) << "at 23 % on the price";
    EXPECT_EQ(sumy(), (QStringList{u"650,41"_s, u"149,59"_s, u"800,00"_s}));
    w.ChkVATmarza->click();
    EXPECT_EQ(wiersz(), marza);

    QTest::keyClick(w.UnbGridtowary->DBGrid1, Qt::Key_F10);
    auto rs = db->query(u"SELECT W_CENA_SPRZEDAZY_N, W_VAT_WARTOSC, W_CENA_SPRZEDAZY_B FROM listy_towarowe_sprzedazy"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), kw("743.90"));
    EXPECT_EQ(rs.getCurrency(1), kw("56.10"));
    EXPECT_EQ(rs.getCurrency(2), kw("800"));
}

// Two clocks of one code on two lines of a margin invoice: the first takes the lot bought for
// 500,00 gross, the second the one bought for 400,00, as the save takes them, so the rows read
// 743,90 / 56,10 and 725,20 / 74,80 and add up to the totals (each row costed on its own took the
// first lot twice: 743,90 / 56,10 on both rows under totals of 1 469,10 / 130,90).
TEST_F(SalesWindowTest, AMarginInvoicesRowsOfOneCodeTakeTheLotsInTurnAsItsTotalsDo)
{
    const qint32 zegar = dodajPartie(u"ZG"_s, u"Zegar"_s, "1", "406.50");
    dodajPartie(u"ZG"_s, u"Zegar"_s, "1", "325.20", QDate(2024, 2, 1));
    db->execute(u"UPDATE towary SET CENA_SN_1=?, CENA_SB_1=? WHERE INDEKS='ZG'"_s,
                {QVariant::fromValue(kw("650.41")), QVariant::fromValue(kw("800"))});
    ASSERT_NE(zegar, 0);
    frmDokument w;
    nowaFaktura(w, true);
    w.txtKontrahent[0]->setText(u"Odbiorca"_s);
    linia(w, 0, u"Zegar"_s, u"1"_s);
    linia(w, 1, u"Zegar"_s, u"1"_s);
    const auto wiersz = [&](int r) {
        return QStringList{w.UnbGridtowary->DBGrid1->model()->index(r, WartNetto).data().toString(),
                           w.UnbGridtowary->DBGrid1->model()->index(r, WartVat).data().toString()};
    };
    EXPECT_EQ(wiersz(0), (QStringList{u"743,90"_s, u"56,10"_s}));
    EXPECT_EQ(wiersz(1), (QStringList{u"725,20"_s, u"74,80"_s}));
    EXPECT_EQ((QStringList{w.LVWartosci->topLevelItem(0)->text(1), w.LVWartosci->topLevelItem(1)->text(1),
                           w.LVWartosci->topLevelItem(2)->text(1)}),
              (QStringList{u"1 469,10"_s, u"130,90"_s, u"1 600,00"_s}));
}

TEST_F(SalesWindowTest, ANewInvoiceKeepsThePaymentFormItsDaysCameWith)
{
    const QString app = Aplikacja;
    platform::settings::SaveSetting(app, u"Zakup"_s, u"Platnosc"_s, u"Przelew"_s);
    platform::settings::SaveSetting(app, u"Sprzedaz"_s, u"PlatnoscDni"_s, u"7"_s);
    for (int okno = 0; okno < 2; ++okno) {
        SCOPED_TRACE(okno);
        frmDokument w;
        nowaFaktura(w);
        EXPECT_EQ(w.lstPlatnosc->currentText(), u"Przelew"_s);
        EXPECT_EQ(w.txtPlatnosc->text(), u"7"_s);
        EXPECT_EQ(platform::settings::GetSetting(app, u"Zakup"_s, u"Platnosc"_s), u"Przelew"_s);
    }
}

// The clerk's last form and days are "Gotówka", 0 days. An invoice by transfer in 14 days shown,
// and corrected in a window of its own, leaves them so: after the correction's save, in that
// window and in a new one, the next invoice is a cash sale again.
TEST_F(SalesWindowTest, ADocumentShownIsNoDefaultForTheNextOne)
{
    const QString app = Aplikacja;
    platform::settings::SaveSetting(app, u"Zakup"_s, u"Platnosc"_s, u"Gotówka"_s);
    platform::settings::SaveSetting(app, u"Sprzedaz"_s, u"PlatnoscDni"_s, u"0"_s);
    const qint32 faktura = fakturaNa14Dni(u"K5"_s);
    ASSERT_NE(faktura, 0);
    db->execute(u"UPDATE dokumenty_sprzedazy SET FORMA_PLATNOSCI=? WHERE ID=?"_s, {u"Przelew"_s, faktura});
    for (const int tryb : {1, 3}) {
        SCOPED_TRACE(tryb);
        {
            frmDokument w;
            w.Dokument().PelnyNumer = e.PelnyNumer;
            w.show();
            QApplication::setActiveWindow(&w);
            w.PokazDokument(faktura, tryb);
            ASSERT_EQ(w.lstPlatnosc->currentText(), u"Przelew"_s);
            ASSERT_EQ(w.txtPlatnosc->text(), u"14"_s);
            if (tryb == 3) {
                naKomorce(w, 0, Ilosc);
                type(u"5"_s);
                key(Qt::Key_Return);
                naKomorce(w, 1, Nazwa); // the line is accepted
                key(Qt::Key_F10);
                ASSERT_NE(db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt(), faktura) << "saved";
                EXPECT_EQ(w.lstPlatnosc->currentText(), u"Gotówka"_s);
                EXPECT_EQ(w.txtPlatnosc->text(), u"0"_s);
            }
        }
        EXPECT_EQ(platform::settings::GetSetting(app, u"Zakup"_s, u"Platnosc"_s), u"Gotówka"_s);
        EXPECT_EQ(platform::settings::GetSetting(app, u"Sprzedaz"_s, u"PlatnoscDni"_s), u"0"_s);
        frmDokument nowy;
        nowaFaktura(nowy);
        EXPECT_EQ(nowy.lstPlatnosc->currentText(), u"Gotówka"_s);
        EXPECT_EQ(nowy.txtPlatnosc->text(), u"0"_s);
    }
}

TEST_F(SalesWindowTest, DeletingALineRecomputesTheTotals)
{
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    towar(u"G1"_s, u"Gwóźdź 'X'"_s, "100", "0.99");
    frmDokument w;
    nowaFaktura(w);
    linia(w, 0, u"Młotek"_s, u"2"_s);
    linia(w, 1, u"Gwóźdź 'X'"_s, u"7"_s);
    QTableView *view = w.UnbGridtowary->DBGrid1;
    view->setCurrentIndex(view->model()->index(0, Nazwa));
    EXPECT_EQ(w.txtIloscRazem->text(), u"Ilość razem: 9"_s);

    view->setFocus();
    emit view->verticalHeader()->sectionClicked(1); // the second line's selector
    key(Qt::Key_Delete);
    ASSERT_EQ(w.UnbGridtowary->Rows(), 1);
    EXPECT_EQ(w.txtIloscRazem->text(), u"Ilość razem: 2"_s);
    EXPECT_EQ(w.LVWartosci->topLevelItem(2)->text(1), u"24,60"_s);
}

// The totals, the quantity total and "Wystaw" follow a line as soon as a cell of it is written,
// before the line is left; F10 with a cell still being typed stores that cell.
TEST_F(SalesWindowTest, TheTotalsFollowEveryCellTyped)
{
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    kontrahent(u"Alfa"_s);
    frmDokument w;
    nowaFaktura(w);
    w.cmdKontrahent->click();
    wybierz<frmListaKontrahentow>(u"Alfa"_s);
    linia(w, 0, u"Młotek"_s, u"2"_s); // the quantity written by Enter, the cursor still on the line
    ASSERT_EQ(w.UnbGridtowary->CurrentLine(), 0);
    EXPECT_EQ(w.LVWartosci->topLevelItem(0)->text(1), u"20,00"_s);
    EXPECT_EQ(w.LVWartosci->topLevelItem(2)->text(1), u"24,60"_s);
    EXPECT_EQ(w.txtIloscRazem->text(), u"Ilość razem: 2"_s);
    EXPECT_TRUE(w.cmdWystaw->isEnabled());

    naKomorce(w, 0, Ilosc);
    type(u"3"_s); // typed, not yet written
    ASSERT_NE(qobject_cast<QLineEdit *>(focus()), nullptr) << "the cell is in edit";
    key(Qt::Key_F10);
    auto rs = db->query(u"SELECT WARTOSC_BRUTTO FROM dokumenty_sprzedazy"_s);
    ASSERT_FALSE(rs.eof()) << "F10 issued the invoice";
    EXPECT_EQ(rs.getCurrency(0), kw("36.90"));
    EXPECT_EQ(partie(u"M1"_s).at(0).ilosc, kw("7"));
}

// "Wyczyść listę towarową" takes the totals and the quantity total with the lines.
TEST_F(SalesWindowTest, AnEmptiedListShowsNoTotals)
{
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    frmDokument w;
    nowaFaktura(w);
    linia(w, 0, u"Młotek"_s, u"2"_s);
    QTableView *view = w.UnbGridtowary->DBGrid1;
    view->setCurrentIndex(view->model()->index(1, Nazwa)); // the line is accepted
    ASSERT_EQ(w.txtIloscRazem->text(), u"Ilość razem: 2"_s);
    ASSERT_EQ(w.LVWartosci->topLevelItem(2)->text(1), u"24,60"_s);

    w.UsePopupMenu(u"Sprzedaz"_s, 11);
    EXPECT_EQ(w.txtIloscRazem->text(), u"Ilość razem: 0"_s);
    for (int wiersz = 0; wiersz < 3; ++wiersz)
        EXPECT_EQ(w.LVWartosci->topLevelItem(wiersz)->text(1), u"0,00"_s) << wiersz;
}

// A paid amount that is no amount stops the issue with the box every amount field gives; the
// document stays, the field selected for the correction.
TEST_F(SalesWindowTest, APaidAmountThatIsNoAmountIsRefused)
{
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    frmDokument w;
    nowaFaktura(w);
    linia(w, 0, u"Młotek"_s, u"2"_s);
    QTableView *view = w.UnbGridtowary->DBGrid1;
    view->setCurrentIndex(view->model()->index(1, Nazwa)); // the line is accepted
    ASSERT_TRUE(w.cmdWystaw->isEnabled());
    for (const QString &tekst : {u"abc"_s, u"2oo"_s}) {
        SCOPED_TRACE(tekst.toStdString());
        w.txtZaplacono->setFocus();
        w.txtZaplacono->selectAll();
        type(tekst);
        ScriptedUi::expectText(u"'"_s + tekst + u"' nie jest kwotą."_s, platform::ui::vbOK);
        key(Qt::Key_F10);
        EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 0);
        EXPECT_EQ(w.UnbGridtowary->Rows(), 1);
        EXPECT_EQ(focus(), w.txtZaplacono);
        EXPECT_EQ(w.txtZaplacono->selectedText(), tekst);
    }
    // typed after the amount the field held: past the grosz, refused in one box and never
    // stored rounded into another amount
    w.txtZaplacono->setText(u"24,60"_s);
    w.txtZaplacono->end(false);
    type(u"246"_s);
    const qsizetype pokazane = ScriptedUi::log().size();
    ScriptedUi::expectText(u"Kwota „24,60246” ma więcej niż dwa miejsca po przecinku. Wpisz ją z dokładnością do "
                           "grosza."_s,
                           platform::ui::vbOK);
    key(Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::log().size(), pokazane + 1);
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 0);
    EXPECT_EQ(focus(), w.txtZaplacono);
    EXPECT_EQ(w.txtZaplacono->selectedText(), u"24,60246"_s);
    type(u"20,5"_s);
    key(Qt::Key_F10);
    ASSERT_EQ(ile(u"dokumenty_sprzedazy"_s), 1);
    EXPECT_EQ(db->scalar(u"SELECT ILE_ZAPLACONO FROM dokumenty_sprzedazy"_s).value<Currency>(), kw("20.5"));
}

// Payment days that are no whole number, left with Tab: the check's own box once, then "Proszę
// wprowadzić ilość dni" once (each box a window of its own that takes the keys while it is
// up, so the days lose the focus to it), and the keys come back to the days with the text
// selected for typing over. (The focus lost to each box ran the check again: the boxes came
// stacked, two and more of each.)
TEST_F(SalesWindowTest, PaymentDaysThatAreNoNumberSayItOnceEach)
{
    frmDokument w;
    nowaFaktura(w);
    QWidget pudelko;
    const auto okienko = [&pudelko, &w] {
        pudelko.show();
        QApplication::setActiveWindow(&pudelko);
        pudelko.setFocus(Qt::ActiveWindowFocusReason);
        QApplication::processEvents(); // the clerk reads it, then OK
        pudelko.hide();
        QApplication::setActiveWindow(&w);
    };
    for (const QString &tekst : {u"usl"_s, u""_s}) {
        SCOPED_TRACE(tekst.toStdString());
        ScriptedUi::clear();
        w.txtPlatnosc->setFocus();
        w.txtPlatnosc->selectAll();
        if (tekst.isEmpty())
            key(Qt::Key_Backspace);
        else
            type(tekst);
        if (!tekst.isEmpty())
            ScriptedUi::expectText(u"'usl' nie jest liczbą."_s, platform::ui::vbOK, okienko);
        ScriptedUi::expectText(u"Proszę wprowadzić ilość dni"_s, platform::ui::vbOK, okienko);
        QTest::keyClick(w.txtPlatnosc, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(ScriptedUi::log().size(), tekst.isEmpty() ? 1 : 2)
            << ScriptedUi::shownTexts().join(u" | "_s).toStdString();
        EXPECT_EQ(focus(), w.txtPlatnosc);
        EXPECT_EQ(w.txtPlatnosc->selectedText(), tekst);
    }
    type(u"14"_s);
    QTest::keyClick(w.txtPlatnosc, Qt::Key_Tab);
    EXPECT_NE(focus(), w.txtPlatnosc) << "whole days are taken";
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

// F10 pressed in payment days that are no number of days ("K1", "1,5") issues nothing: the check's
// own box and "Proszę wprowadzić ilość dni", the text kept and selected (the save took it as 0
// days). Whole days typed then are the document's.
TEST_F(SalesWindowTest, F10InPaymentDaysThatAreNoNumberIssuesNothing)
{
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    frmDokument w;
    nowaFaktura(w);
    linia(w, 0, u"Młotek"_s, u"1"_s);
    naKomorce(w, 1, Nazwa);
    const auto wystawione = [this] {
        return db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM dokumenty_sprzedazy"_s).toInt();
    };
    for (const auto &[tekst, blad] : {std::pair{u"K1"_s, u"'K1' nie jest liczbą."_s},
                                      std::pair{u"1,5"_s, u"'1,5' nie jest liczbą całkowitą."_s}}) {
        SCOPED_TRACE(tekst.toStdString());
        ScriptedUi::clear();
        w.txtPlatnosc->setFocus();
        w.txtPlatnosc->selectAll();
        type(tekst);
        ScriptedUi::expectText(blad, platform::ui::vbOK);
        ScriptedUi::expectText(u"Proszę wprowadzić ilość dni"_s, platform::ui::vbOK);
        key(Qt::Key_F10);
        EXPECT_EQ(ScriptedUi::shownTexts(), (QStringList{blad, u"Proszę wprowadzić ilość dni"_s}));
        EXPECT_EQ(wystawione(), 0);
        EXPECT_EQ(focus(), w.txtPlatnosc);
        EXPECT_EQ(w.txtPlatnosc->selectedText(), tekst);
    }
    ScriptedUi::clear();
    type(u"14"_s);
    key(Qt::Key_F10);
    ASSERT_EQ(wystawione(), 1) << ScriptedUi::shownTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(db->scalar(u"SELECT W_CIAGU_DNI FROM dokumenty_sprzedazy"_s).toInt(), 14);
}

// The paid amount follows the payment form chosen: nothing by transfer, the whole total
// otherwise, whether the lines came before or after the choice.
TEST_F(SalesWindowTest, AReceiptSwitchedToCashIsPaidInFull)
{
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    frmDokument w;
    nowaFaktura(w);
    w.NowyDokument(3, false, false, u"Faktura eksportowa"_s, u"PLN"_s); // a receipt
    const auto wybierzForme = [&](const QString &forma) {
        const int i = w.lstPlatnosc->findText(forma);
        ASSERT_GE(i, 0);
        w.lstPlatnosc->setCurrentIndex(i);
        emit w.lstPlatnosc->activated(i);
    };
    wybierzForme(u"Przelew"_s);
    linia(w, 0, u"Młotek"_s, u"2"_s);
    QTableView *view = w.UnbGridtowary->DBGrid1;
    view->setCurrentIndex(view->model()->index(1, Nazwa)); // the line is accepted
    EXPECT_EQ(w.txtZaplacono->text(), u"0,00"_s);

    wybierzForme(u"Gotówka"_s);
    EXPECT_EQ(w.txtZaplacono->text(), w.LVWartosci->topLevelItem(2)->text(1));
    EXPECT_EQ(w.txtZaplacono->text(), u"24,60"_s);
    wybierzForme(u"Przelew"_s);
    EXPECT_EQ(w.txtZaplacono->text(), u"0,00"_s);
    wybierzForme(u"Karta"_s);
    EXPECT_EQ(w.txtZaplacono->text(), u"24,60"_s);

    view->setFocus();
    key(Qt::Key_F10);
    auto rs = db->query(u"SELECT RODZAJ, ILE_ZAPLACONO, ZAPLACONY FROM dokumenty_sprzedazy"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getString(0), u"PAS"_s);
    EXPECT_EQ(rs.getCurrency(1), kw("24.60"));
    EXPECT_TRUE(rs.getBool(2));
}

TEST_F(SalesWindowTest, AnEmptyBuyerPanelShowsItsCaptionsAndAnInvoiceAsksForTheName)
{
    platform::settings::DeleteSetting(Aplikacja, u"Zakup"_s); // no standing customer
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    frmDokument w;
    nowaFaktura(w);
    const QStringList captions = {u"Nazwa"_s, u"NIP"_s, u"Ulica"_s, u"Kod"_s, u"Miasto"_s};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(w.txtKontrahent[size_t(i)]->text(), QString()) << i;
        EXPECT_EQ(w.txtKontrahent[size_t(i)]->placeholderText(), captions[i % 5]) << i;
    }
    EXPECT_EQ(w.txtKontrahent[10]->placeholderText(), u"Przedstawiciel"_s);

    linia(w, 0, u"Młotek"_s, u"2"_s);
    QTableView *view = w.UnbGridtowary->DBGrid1;
    view->setCurrentIndex(view->model()->index(1, Nazwa)); // the line is accepted
    ASSERT_TRUE(w.cmdWystaw->isEnabled());
    view->setFocus();
    ScriptedUi::expectText(u"Podaj nazwę nabywcy. Faktura bez nabywcy nie może być wystawiona."_s, platform::ui::vbOK);
    key(Qt::Key_F10);
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 0);
    EXPECT_EQ(w.UnbGridtowary->Rows(), 1); // the document stays in the window
    EXPECT_EQ(focus(), w.txtKontrahent[0]);

    type(u"Jan Nowak"_s);
    view->setFocus();
    key(Qt::Key_F10);
    auto rs = db->query(u"SELECT KLIENT_NAZWA, KLIENT_NIP2, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO "
                        "FROM dokumenty_sprzedazy"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getString(0), u"Jan Nowak"_s);
    for (int c = 1; c < 5; ++c)
        EXPECT_TRUE(rs.isNull(c) || rs.getString(c).isEmpty()) << rs.getString(c).toStdString();
}

// An invoice of 30 days ago due in 14 days (16 days ago): its correction made today, and the
// correction of that correction, show its term, 14 days, never the -16 days from today, with its due
// date beside them, and the correction is stored with that term and due then, not 14 days from
// today.
TEST_F(SalesWindowTest, ACorrectionIsDueWhenTheDocumentItCorrectsIs)
{
    qint32 korygowany = fakturaNa14Dni(u"K2"_s);
    ASSERT_NE(korygowany, 0);
    const QDate dzis = QDate::currentDate(), termin = dzis.addDays(-16);
    db->execute(
        u"UPDATE dokumenty_sprzedazy SET DATA_DOKUMENTU=?, DATA_TRANSAKCJI=?, DATA_PLATNOSCI=? WHERE ID=?"_s,
        {dzis.addDays(-30), dzis.addDays(-30), termin, korygowany});
    for (const char *ilosc : {"4", "3"}) {
        SCOPED_TRACE(ilosc);
        frmDokument w;
        w.Dokument().PelnyNumer = e.PelnyNumer;
        w.show();
        QApplication::setActiveWindow(&w);
        w.PokazDokument(korygowany, 3);
        EXPECT_EQ(w.txtPlatnosc->text(), u"14"_s);
        EXPECT_EQ(w.lblTerminPlatnosci->text(), u"do dnia: "_s + termin.toString(u"dd-MM-yyyy"_s));
        QTableView *view = w.UnbGridtowary->DBGrid1;
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, Ilosc));
        type(QString::fromLatin1(ilosc));
        key(Qt::Key_Return);
        view->setCurrentIndex(view->model()->index(1, Nazwa)); // the line is accepted
        view->setFocus();
        key(Qt::Key_F10);
        const qint32 korekta = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
        ASSERT_NE(korekta, korygowany);
        auto rs =
            db->query(u"SELECT DATA_PLATNOSCI, DATA_TRANSAKCJI, KOREKTA_DO_DOKUMENTU, W_CIAGU_DNI FROM "
                      u"dokumenty_sprzedazy WHERE ID=?"_s,
                      {korekta});
        EXPECT_EQ(rs.getDate(0), termin);
        EXPECT_EQ(rs.getDate(1), dzis);
        EXPECT_EQ(rs.getInt(2), korygowany);
        EXPECT_EQ(rs.getInt(3), 14);
        korygowany = korekta;
    }
}

// An invoice of today due in 14 days, corrected by a correction the clerk dates 29 days on in the
// header dialog (F5): the correction keeps the invoice's due date and its term of 14 days (never
// the -15 days from the new date), the window shows that date before the save and the correction is
// stored due then.
TEST_F(SalesWindowTest, ACorrectionDatedLaterInTheHeaderKeepsTheDueDateItProposed)
{
    const qint32 faktura = fakturaNa14Dni(u"K3"_s);
    ASSERT_NE(faktura, 0);
    const QDate dzis = QDate::currentDate(), termin = dzis.addDays(14), dataKorekty = dzis.addDays(29);

    frmDokument w;
    w.Dokument().PelnyNumer = e.PelnyNumer;
    w.show();
    QApplication::setActiveWindow(&w);
    w.PokazDokument(faktura, 3);
    ASSERT_EQ(w.txtPlatnosc->text(), u"14"_s);
    testing_support::ModalScript naglowek;
    naglowek.on(u"frmDokProp"_s, [&](QWidget *okno) {
        for (const char *pole : {"txtData(0)", "txtData(1)"})
            testing_support::type(okno, pole, platform::text::formatDate(dataKorekty));
        testing_support::click(okno, "cmdOK(0)");
    });
    QTest::keyClick(naKomorce(w, 0, Nazwa), Qt::Key_F5); // the header dialog
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.txtPlatnosc->text(), u"14"_s);
    EXPECT_EQ(w.lblTerminPlatnosci->text(), u"do dnia: "_s + platform::text::formatDate(termin));

    QTableView *view = naKomorce(w, 0, Ilosc);
    type(u"4"_s);
    key(Qt::Key_Return);
    view->setCurrentIndex(view->model()->index(1, Nazwa)); // the line is accepted
    view->setFocus();
    key(Qt::Key_F10);
    const qint32 korekta = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    ASSERT_NE(korekta, faktura);
    auto rs = db->query(u"SELECT DATA_PLATNOSCI, DATA_TRANSAKCJI, W_CIAGU_DNI FROM dokumenty_sprzedazy WHERE ID=?"_s,
                        {korekta});
    EXPECT_EQ(rs.getDate(0), termin);
    EXPECT_EQ(rs.getDate(1), dataKorekty);
    EXPECT_EQ(rs.getInt(2), 14);
}

// An invoice dated 01-12 in the header dialog after invoice 5 of 17-12 would take number 6: the
// clerk is told before the save, No storing nothing and Yes storing it as told.
TEST_F(SalesWindowTest, AnInvoiceDatedBeforeTheNumberBeforeItSaysSo)
{
    const int rok = QDate::currentDate().year();
    g().Liczniki.NumerFVS = 5;
    Liczniki::ZapiszMagNr();
    const qint32 kabel = towar(u"K4"_s, u"Kabel"_s, "10", "4.00");
    e.WyczyscDokument(lines);
    e.DataDokumentu = e.DataTransakcji = QDate(rok, 12, 17);
    SalesTest::linia(0, kabel, u"1"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    ASSERT_EQ(db->scalar(u"SELECT NUMER FROM dokumenty_sprzedazy"_s).toInt(), 5);

    frmDokument w;
    nowaFaktura(w);
    testing_support::ModalScript naglowek;
    naglowek.on(u"frmDokProp"_s, [&](QWidget *okno) {
        for (const char *pole : {"txtData(0)", "txtData(1)"})
            testing_support::type(okno, pole, u"01-12-%1"_s.arg(rok));
        testing_support::click(okno, "cmdOK(0)");
    });
    QTest::keyClick(naKomorce(w, 0, Nazwa), Qt::Key_F5); // the header dialog
    QApplication::setActiveWindow(&w);
    linia(w, 0, u"Kabel"_s, u"2"_s);
    const QString pytanie = u"Dokument z datą 01-12-%1 dostanie numer 6/2023, a poprzedni numer 5/2023 ma późniejszą "
                            u"datę: 17-12-%1."_s.arg(rok);
    ScriptedUi::expectText(pytanie, platform::ui::vbNo);
    QTest::keyClick(naKomorce(w, 1, Nazwa), Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 1);
    EXPECT_EQ(w.UnbGridtowary->Rows(), 1) << "the lines stay";

    ScriptedUi::expectText(pytanie, platform::ui::vbYes);
    QTest::keyClick(naKomorce(w, 1, Nazwa), Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    auto rs = db->query(u"SELECT NUMER, DATA_DOKUMENTU FROM dokumenty_sprzedazy ORDER BY ID DESC"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getInt(0), 6);
    EXPECT_EQ(rs.getDate(1), QDate(rok, 12, 1));
}

// A correction opens with its cursor on the first line's quantity, the focus in the lines. Its
// lines move by column: Down lands on the second line's quantity, where the clerk types it; the
// goods of a corrected line take no typing ("2" typed into Wtyk's Indeks leaves W5), so F10
// stores the correction of Kabel 2 and Wtyk 3.
TEST_F(SalesWindowTest, ACorrectionOpensWithACurrentCell)
{
    const qint32 kabel = towar(u"K5"_s, u"Kabel"_s, "10", "4.00");
    const qint32 wtyk = towar(u"W5"_s, u"Wtyk"_s, "10", "2.00");
    e.WyczyscDokument(lines);
    SalesTest::linia(0, kabel, u"2"_s);
    SalesTest::linia(1, wtyk, u"5"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 faktura = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();

    frmDokument w;
    w.Dokument().PelnyNumer = e.PelnyNumer;
    w.show();
    QApplication::setActiveWindow(&w);
    w.PokazDokument(faktura, 3);
    QTableView *view = w.UnbGridtowary->DBGrid1;
    ASSERT_TRUE(focus() == view || view->isAncestorOf(focus())) << testing_support::focusName().toStdString();
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_EQ(view->currentIndex().column(), Ilosc);
    key(Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 1) << "the arrows work";
    EXPECT_EQ(view->currentIndex().column(), Ilosc) << "Down keeps the column";
    type(u"3"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(w.UnbGridtowary->Amount(Ilosc, 1), kw("3"));

    view->setCurrentIndex(view->model()->index(1, Indeks));
    type(u"2"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(w.UnbGridtowary->Cell(Indeks, 1).toString(), u"W5"_s);
    EXPECT_EQ(w.UnbGridtowary->Cell(Nazwa, 1).toString(), u"Wtyk"_s);
    key(Qt::Key_F10);

    const qint32 korekta = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    ASSERT_NE(korekta, faktura) << "the correction is stored";
    QStringList zapisane;
    for (auto rs = db->query(u"SELECT l.INDEKS, l.ILOSC FROM dokumenty_sprzedazy d JOIN listy_towarowe_sprzedazy l "
                             u"ON l.NR_LISTY=d.LISTA_TOWAROWA WHERE d.ID=? ORDER BY l.ID"_s,
                             {korekta});
         !rs.eof(); rs.next())
        zapisane << rs.getString(0) + u' ' + platform::text::formatShortest(rs.getCurrency(1));
    EXPECT_EQ(zapisane, (QStringList{u"K5 2"_s, u"W5 3"_s}));
}

TEST_F(SalesWindowTest, SavedInvoiceCorrectedInTheWindow)
{
    g().Liczniki.NumerFVSK = 5;
    Liczniki::ZapiszMagNr(); // counters live in the company; a save reads them back
    const qint32 kabel = towar(u"K1"_s, u"Kabel"_s, "10", "4.00");
    e.WyczyscDokument(lines);
    lines.setLine(0);
    ASSERT_TRUE(e.WybranoTowar(kabel, lines));
    lines.ColSet(Ilosc, u"6"_s);
    e.AfterColUpdate(Ilosc, lines);
    e.AfterUpdate(lines);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 faktura = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    ASSERT_EQ(partie(u"K1"_s).at(0).ilosc, kw("4"));

    frmDokument w;
    w.Dokument().PelnyNumer = e.PelnyNumer;
    w.show();
    QApplication::setActiveWindow(&w);
    w.PokazDokument(faktura, 3);
    EXPECT_TRUE(w.CommandLabel1->Caption().startsWith(u"Faktura VAT korekta nr 5/2023 z dnia"_s));
    EXPECT_TRUE(w.SSTabTowary->isTabEnabled(1));
    EXPECT_EQ(w.UnbGridKorekta->Rows(), 1);
    ASSERT_EQ(w.LVWartosci->topLevelItemCount(), 6);
    EXPECT_EQ(w.LVWartosci->topLevelItem(5)->text(0), u"Było Brutto"_s);
    EXPECT_EQ(w.LVWartosci->topLevelItem(5)->text(1), u"29,52"_s);
    EXPECT_TRUE(w.cmdWystaw->isEnabled());

    QTableView *view = w.UnbGridtowary->DBGrid1;
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, Ilosc));
    type(u"2"_s);
    key(Qt::Key_Return);
    view->setCurrentIndex(view->model()->index(1, Nazwa)); // the line is accepted
    EXPECT_EQ(w.UnbGridtowary->Cell(Ilosc, 0).value<Currency>(), kw("2"));
    EXPECT_EQ(w.LVWartosci->topLevelItem(2)->text(1).toStdString(), "9,84");
    EXPECT_EQ(w.LVWartosci->topLevelItem(5)->text(1), u"29,52"_s);
    EXPECT_EQ(w.UnbGridKorekta->Cell(Ilosc, 0).value<Currency>(), kw("6"));
    view->setFocus();
    key(Qt::Key_F10);

    const qint32 korekta = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    ASSERT_NE(korekta, faktura);
    auto rs = db->query(u"SELECT RODZAJ, NUMER, KOREKTA_DO_DOKUMENTU, WARTOSC_BRUTTO FROM dokumenty_sprzedazy "
                        "WHERE ID=?"_s,
                        {korekta});
    EXPECT_EQ(rs.getString(0), u"FVSK"_s);
    EXPECT_EQ(rs.getInt(1), 5);
    EXPECT_EQ(rs.getInt(2), faktura);
    EXPECT_EQ(rs.getCurrency(3), kw("9.84"));
    EXPECT_TRUE(korygowany(u"dokumenty_sprzedazy"_s, faktura));
    EXPECT_EQ(partie(u"K1"_s).at(0).ilosc, kw("8"));
    // the window waits for the next document
    EXPECT_FALSE(w.SSTabTowary->isTabEnabled(1));
    EXPECT_EQ(w.LVWartosci->topLevelItemCount(), 3);
}

} // namespace
} // namespace magazyn::test
