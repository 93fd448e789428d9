// The purchase editor as a window, offscreen: a purchase from an order issued with F10, the
// title lines, the supplier panel and the reset between documents.

#include "magazyn/purchase/frmDokumentZakup.h"
#include "magazyn/controls/CommandLabel.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/core/RekordyDokumentu.h"
#include "magazyn/jpk/JpkFiles.h"
#include "magazyn/jpk/tests/support/JpkSchemas.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/masterdata/frmtowary.h"
#include "magazyn/purchase/tests/PurchaseFixture.h"
#include "magazyn/warehouse/PwRw.h"
#include "magazyn/warehouse/tests/WarehouseFixture.h"
#include "magazyn/vat_registers/RegisterData.h"
#include "magazyn/warehouse/Wspolne.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/AltLetters.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ModalScript.h"
#include "tests/support/StoredLots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>
#include <QTreeWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

class frmDokumentZakupTest : public EditorTest<frmDokumentZakup> {
protected:
    void typeEnter(const QString &text)
    {
        for (const QChar ch : text) {
            QTest::keyPress(focus(), char(ch.unicode()));
            QTest::keyRelease(focus(), char(ch.unicode()));
        }
        key(Qt::Key_Return);
    }
    void goTo(int line, int column)
    {
        QTableView *v = w->UnbGridtowary->DBGrid1;
        v->setFocus();
        v->setCurrentIndex(v->model()->index(line, column));
    }
    // A line's goods typed by name and index, as a clerk without the list does.
    void typeGoods(int line, const QString &nazwa, const QString &indeks)
    {
        goTo(line, KolumnaZakupu::Nazwa);
        typeEnter(nazwa);
        goTo(line, KolumnaZakupu::Indeks);
        typeEnter(indeks);
    }
    // This month's JPK_V7M, valid by its schema, as lines.
    QStringList v7m()
    {
        const QDate dzis = QDate::currentDate();
        return magazyn_jpk_test::v7mMiesiaca(*db, dzis.year(), dzis.month(), dzis);
    }
    // A sale of `ilosc` of `kod` numbered `numer`, saved by the service.
    void sprzedaj(const QString &kod, const char *ilosc, qint32 numer)
    {
        DokumentSprzedazy sprzedaz;
        sprzedaz.TypDokumentu = 1;
        sprzedaz.NUMER = numer;
        sprzedaz.NR_ROZSZERZENIE = u"%1/S"_s.arg(numer);
        sprzedaz.DATA_DOKUMENTU = sprzedaz.DATA_TRANSAKCJI = QDate(2026, 3, 5);
        sprzedaz.FORMA_PLATNOSCI = u"przelew"_s;
        sprzedaz.KierCenNetto = true;
        sprzedaz.Nabywca = {0,           u"Odbiorca"_s,         u"123"_s, u"Długa 1"_s, u"00-001"_s,
                            u"Kielce"_s, AkcjaKontrahenta::Brak};
        sprzedaz.Platnik = sprzedaz.Nabywca;
        sprzedaz.Pozycje = {pozycja(u"Towar"_s, kod, ilosc, "9")};
        bool nieSciagaj = false;
        ASSERT_EQ(serwer.DokumentSprzedazyZapisz(sprzedaz, 1, nieSciagaj), -1);
    }
    // An internal receipt (PW, dated 01-03-2026) or issue (RW, 03-03-2026) numbered `numer` of `linie`.
    static pwrw::DokumentWewnetrzny wewnetrzny(const QString &rodzaj, int numer, const QList<PozycjaDokumentu> &linie)
    {
        const bool pw = rodzaj == u"PW"_s;
        const QDate data(2026, 3, pw ? 1 : 3);
        pwrw::DokumentWewnetrzny d;
        d.RODZAJ = rodzaj;
        d.NAZWA = pw ? u"Przyjęcie"_s : u"Wydanie"_s;
        d.numer = QString::number(numer);
        d.etykieta = pwrw::EtykietaNumeru(QString(), data);
        d.data = data.toString(u"dd-MM-yyyy"_s);
        d.Pozycje = linie;
        return d;
    }
    // The supplier's number typed, as a purchase with VAT to deduct needs it.
    void supplierNumber() { w->txtDokumentDostawcy->setText(u"FA 1/2026"_s); }
    // A supplier typed with its number and a line of 3 of a new goods item typed by the keys: a
    // purchase F10 stores.
    void supplierAndALine()
    {
        w->txtKontrahent[0]->setText(u"Jan Kowalski"_s);
        supplierNumber();
        db->insert(u"TOWARY"_s, {{u"NAZWA"_s, u"Miod"_s}, {u"INDEKS"_s, u"MI"_s}, {u"VAT_Z"_s, u"23"_s},
                                 {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(kw("20"))},
                                 {u"ILOSC"_s, QVariant::fromValue(Currency())}, {u"NR_MAGAZYNU"_s, 1}});
        typeGoods(0, u"Miod"_s, u"MI"_s);
        goTo(0, KolumnaZakupu::Ilosc);
        typeEnter(u"3"_s);
    }
    // Faktura RR 6 begun by the keys: a farmer's 2 of Jablka (J1, 10,00 net at the card's `stawka`,
    // `brutto` gross).
    void rrJablek(const char *stawka, const char *brutto)
    {
        db->insert(u"TOWARY"_s, {{u"NAZWA"_s, u"Jablka"_s},
                                 {u"INDEKS"_s, u"J1"_s},
                                 {u"VAT_Z"_s, QString::fromLatin1(stawka)},
                                 {u"VAT_S"_s, QString::fromLatin1(stawka)},
                                 {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(kw("10"))},
                                 {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(kw(brutto))},
                                 {u"ILOSC"_s, QVariant::fromValue(Currency())},
                                 {u"NR_MAGAZYNU"_s, 1}});
        ScriptedUi::expectInputText(u"Potwierdź numer dokumentu RR"_s, u"6"_s);
        w->WejdzRR();
        w->txtKontrahent[0]->setText(u"Rolnik Jan"_s);
        typeGoods(0, u"Jablka"_s, u"J1"_s);
        goTo(0, KolumnaZakupu::Ilosc);
        typeEnter(u"2"_s);
    }
    QString dzis() const { return QDate::currentDate().toString(u"dd-MM-yyyy"_s); }
    QString rok() const { return QString::number(QDate::currentDate().year()); }
};

TEST_F(frmDokumentZakupTest, PurchaseFromAnOrderIssuedWithF10)
{
    const qint32 id = zamowienie(u"ZDD"_s, 3, {Wiersz{u"ŚR-'8'"_s, "2", 0, false, u"Śruba 'M8' żółta"_s},
                                               Wiersz{u"N1"_s, "1", 0, false, u"Nakrętka"_s}});
    db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, CENA_B=?, VAT_STAWKA=?, W_CENA_N=ROUND(ILOSC*10), "
                u"W_CENA_B=ROUND(ILOSC*12.3)"_s,
                {QVariant::fromValue(kw("10")), QVariant::fromValue(kw("12.30")), u"23"_s});
    db->execute(u"UPDATE DOKUMENTY_ZAMOWIENIA SET KLIENT_NAZWA=?, KLIENT_MIASTO=? WHERE ID=?"_s,
                {u"Dostawca 'Łoś'"_s, u"Kraków"_s, id});

    w->PokazZamowienie(id);
    EXPECT_EQ(w->txtKontrahent[0]->text(), u"Dostawca 'Łoś'"_s);
    EXPECT_EQ(w->UnbGridtowary->Rows(), 2);
    EXPECT_TRUE(w->cmdWystaw->isEnabled());

    goTo(0, KolumnaZakupu::Ilosc);
    typeEnter(u"3"_s);
    key(Qt::Key_Down);
    goTo(1, KolumnaZakupu::Netto);
    typeEnter(u"5"_s);
    key(Qt::Key_Down);
    EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::WartBrutto, 0), kw("36.90"));
    EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::Brutto, 1), kw("6.15"));

    ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, platform::ui::vbYes);
    supplierNumber();
    key(Qt::Key_F10);

    auto rs = db->query(u"SELECT ID, RODZAJ, KLIENT_NAZWA, WARTOSC_BRUTTO, LISTA_TOWAROWA FROM dokumenty_zakupu"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getString(1), u"FVZ"_s);
    EXPECT_EQ(rs.getString(2), u"Dostawca 'Łoś'"_s);
    EXPECT_EQ(rs.getCurrency(3), kw("43.05"));
    EXPECT_EQ(stock(u"ŚR-'8'"_s), kw("3"));
    EXPECT_EQ(stock(u"N1"_s), kw("1"));
    EXPECT_EQ(db->query(u"SELECT CENA_ZAKUPU_N FROM towary WHERE INDEKS=?"_s, {u"N1"_s}).getCurrency(0), kw("5"));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM DOKUMENTY_ZAMOWIENIA"_s).toInt(), 0);
    // The editor is a new document again.
    EXPECT_EQ(w->UnbGridtowary->Rows(), 0);
    EXPECT_EQ(w->IdZamowienia, 0);
    EXPECT_FALSE(w->cmdWystaw->isEnabled());
    EXPECT_EQ(rec.calls.value(0), u"FVZ 0@0"_s);
}

// An order a purchase already took is named as it is loaded again: No loads nothing and keeps the
// editor as it was, Yes loads it and its issue asks nothing more about it.
TEST_F(frmDokumentZakupTest, AnOrderAlreadyTakenIsNamedBeforeItIsLoadedAgain)
{
    const qint32 id = zamowienie(u"ZDD"_s, 4, {Wiersz{u"N1"_s, "2", 0, false, u"Nakrętka"_s}});
    db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, VAT_STAWKA=?"_s,
                {QVariant::fromValue(kw("10")), u"23"_s});
    db->execute(u"UPDATE DOKUMENTY_ZAMOWIENIA SET KLIENT_NAZWA=? WHERE ID=?"_s, {u"Dostawca"_s, id});
    w->PokazZamowienie(id);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::WartBrutto, 0), kw("24.60"));
    ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, platform::ui::vbNo);
    supplierNumber();
    key(Qt::Key_F10);
    ASSERT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM dokumenty_zakupu"_s).toInt(), 1);

    const QString pytanie = u"Zamówienie 4 zostało już przyjęte do dokumentu FVZ "_s;
    ScriptedUi::expectText(pytanie, platform::ui::vbNo);
    w->PokazZamowienie(id);
    EXPECT_EQ(w->UnbGridtowary->Rows(), 0);
    EXPECT_EQ(w->IdZamowienia, 0);

    ScriptedUi::expectText(pytanie, platform::ui::vbYes);
    w->PokazZamowienie(id);
    EXPECT_EQ(w->UnbGridtowary->Rows(), 1);
    ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, platform::ui::vbNo);
    supplierNumber();
    key(Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM dokumenty_zakupu WHERE ID_ZAMOWIENIA=?"_s, {id})
                  .toInt(),
              2);
}

// The paid amount follows the payment form as in the sales editor: any form but "Przelew" pays the
// whole total, "Przelew" nothing, and a line edited keeps to the form chosen. What is stored is
// what the hand-offs are given.
TEST_F(frmDokumentZakupTest, ThePaidAmountFollowsThePaymentForm)
{
    const struct {
        const char *opis;
        QStringList kroki; // a form chosen, "linie" the lines loaded, "ilosc" a line's quantity edited
        const char *zaplacono;
    } cases[] = {
        {"Gotówka kept", {u"Gotówka"_s, u"linie"_s}, "24.60"},
        {"Przelew, Gotówka", {u"linie"_s, u"Przelew"_s, u"Gotówka"_s}, "24.60"},
        {"Przelew, Karta, Gotówka", {u"linie"_s, u"Przelew"_s, u"Karta"_s, u"Gotówka"_s}, "24.60"},
        {"Przelew, Gotówka, a line edited", {u"linie"_s, u"Przelew"_s, u"Gotówka"_s, u"ilosc"_s}, "36.90"},
        {"Przelew after the lines", {u"linie"_s, u"Przelew"_s}, "0"},
        {"Przelew, a line edited", {u"Przelew"_s, u"linie"_s, u"ilosc"_s}, "0"},
    };
    int numer = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        const qint32 id = zamowienie(u"ZDD"_s, ++numer, {Wiersz{u"N1"_s, "2", 0, false, u"Nakrętka"_s}});
        db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, VAT_STAWKA=?"_s,
                    {QVariant::fromValue(kw("10")), u"23"_s});
        db->execute(u"UPDATE DOKUMENTY_ZAMOWIENIA SET KLIENT_NAZWA=? WHERE ID=?"_s, {u"Dostawca"_s, id});
        for (const QString &krok : c.kroki) {
            if (krok == u"linie"_s) {
                w->PokazZamowienie(id);
            } else if (krok == u"ilosc"_s) {
                goTo(0, KolumnaZakupu::Ilosc);
                typeEnter(u"3"_s);
                key(Qt::Key_Down);
            } else {
                w->lstPlatnosc->setCurrentText(krok);
                emit w->lstPlatnosc->activated(w->lstPlatnosc->currentIndex());
            }
        }
        rec.calls.clear();
        ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, platform::ui::vbYes);
        supplierNumber();
        key(Qt::Key_F10);
        const Currency zaplacono = kw(c.zaplacono);
        EXPECT_EQ(stored(lastId()).getCurrency(u"ILE_ZAPLACONO"), zaplacono);
        QStringList przekazane;
        if (zaplacono > Currency()) {
            const QString forma = c.kroki.contains(u"Gotówka"_s) ? u"Gotówka"_s : QString();
            const QString kwota = platform::text::formatShortest(zaplacono);
            przekazane = {u"KW dokumenty_zakupu %1 %2@0"_s.arg(kwota, forma),
                          u"przelew dokumenty_zakupu %1 %2@0"_s.arg(kwota, forma)};
        }
        rec.calls.removeIf([](const QString &k) { return k.startsWith(u"FVZ"_s); });
        EXPECT_EQ(rec.calls, przekazane);
    }
}

// In a change, an edited line keeps what was paid: a purchase of 24,60 by transfer, 10,00 paid,
// its 2 pieces changed to 3.
TEST_F(frmDokumentZakupTest, AnEditedLineInAChangeKeepsWhatWasPaid)
{
    const qint32 id = zamowienie(u"ZDD"_s, 30, {Wiersz{u"N1"_s, "2", 0, false, u"Nakrętka"_s}});
    db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, VAT_STAWKA=?"_s, {QVariant::fromValue(kw("10")), u"23"_s});
    db->execute(u"UPDATE DOKUMENTY_ZAMOWIENIA SET KLIENT_NAZWA=? WHERE ID=?"_s, {u"Dostawca"_s, id});
    w->PokazZamowienie(id);
    w->lstPlatnosc->setCurrentText(u"Przelew"_s);
    emit w->lstPlatnosc->activated(w->lstPlatnosc->currentIndex());
    ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, platform::ui::vbYes);
    supplierNumber();
    key(Qt::Key_F10);
    db->execute(u"UPDATE dokumenty_zakupu SET ILE_ZAPLACONO=? WHERE ID=?"_s, {QVariant::fromValue(kw("10")), lastId()});
    zapiszWplate(*db, u"dokumenty_zakupu"_s, lastId(), kw("10"), QDate::currentDate());

    w->PokazDokument(lastId(), 2);
    ASSERT_EQ(w->txtZaplacono->text(), u"10,00 zł"_s);
    goTo(0, KolumnaZakupu::Ilosc);
    typeEnter(u"3"_s);
    key(Qt::Key_Down);
    EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::WartBrutto, 0), kw("36.90"));
    EXPECT_EQ(w->txtZaplacono->text(), u"10,00 zł"_s);
}

// X: a lot of 10 at 3,00, then PZ 10 at 5,00, and 18 sold (FIFO: 10 at 3,00 and 8 at 5,00; the
// average mode: 20 at 4,00). The PZ changed in its editor moves only each line's difference: 10 ->
// 12 receives 2 more (4 left); 12 -> 9 takes back 3 (1 left); 9 -> 7 would take back 2 where 1 is
// left and is refused naming the goods and what is left; the supplier's number typed alone moves
// nothing. The lot is worth what came in less what went out: FIFO 20,00, then 5,00; the average
// mode 18,00 (4 at 4,50), then 3,00.
TEST_F(frmDokumentZakupTest, AChangeOfAPartlySoldPurchaseMovesOnlyWhatItChanges)
{
    struct Krok {
        const char *ilosc, *zostaje, *wartosc;
    };
    const struct {
        int tryb;
        Krok podniesiona, obnizona;
    } cases[] = {{2, {"12", "4", "20"}, {"9", "1", "5"}}, {4, {"12", "4", "18"}, {"9", "1", "3"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tryb);
        g().TrybMagazynu = c.tryb;
        const QString kod = u"X%1"_s.arg(c.tryb);
        dodajPartie(kod, u"Towar"_s, "10", "3.00");
        ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, kod, "10", "5")})));
        sprzedaj(kod, "18", c.tryb);
        ASSERT_FALSE(HasFatalFailure());
        const auto stanTowaru = [&] {
            Currency ilosc, wartosc;
            for (const Partia &p : partie(kod)) {
                ilosc += p.ilosc;
                wartosc += p.ilosc * p.cenaN;
            }
            return std::pair{ilosc, wartosc};
        };
        const auto zmien = [&](const char *ilosc) {
            g().ZmianaDokumentu = true;
            w->PokazDokument(lastId(), 2);
            goTo(0, KolumnaZakupu::Ilosc);
            typeEnter(QString::fromUtf8(ilosc));
            key(Qt::Key_F10);
        };

        zmien(c.podniesiona.ilosc);
        EXPECT_EQ(stanTowaru(), std::pair(kw(c.podniesiona.zostaje), kw(c.podniesiona.wartosc)));
        zmien(c.obnizona.ilosc);
        EXPECT_EQ(stanTowaru(), std::pair(kw(c.obnizona.zostaje), kw(c.obnizona.wartosc)));
        const QString numer =
            db->scalar(u"SELECT NR_ROZSZERZENIE FROM dokumenty_zakupu WHERE ID=?"_s, {lastId()}).toString();
        ScriptedUi::expectText(
            u"Towar: Towar,%1\r\nZmiana dokumentu FVZ %2 zmniejsza jego ilość o 2, a z tej dostawy "
            u"zostało w magazynie 1. Zmiana nie została zapisana."_s.arg(kod, numer),
            platform::ui::vbOK);
        zmien("7");
        EXPECT_EQ(stanTowaru(), std::pair(kw(c.obnizona.zostaje), kw(c.obnizona.wartosc)));
        // the refused change keeps its lines, and the total under them is theirs
        EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::Ilosc, 0), kw("7"));
        EXPECT_EQ(w->txtIloscRazem->text(), u"Ilość razem: 7"_s);
        EXPECT_EQ(db->scalar(u"SELECT l.ILOSC FROM listy_towarowe_zakupu l JOIN dokumenty_zakupu d ON "
                             u"d.LISTA_TOWAROWA = l.NR_LISTY WHERE d.ID = ?"_s,
                             {lastId()})
                      .value<Currency>(),
                  kw(c.obnizona.ilosc));

        g().ZmianaDokumentu = true;
        w->PokazDokument(lastId(), 2);
        w->txtDokumentDostawcy->setText(u"FV 7/03"_s);
        key(Qt::Key_F10);
        EXPECT_EQ(db->scalar(u"SELECT NR_DOKUMENTU_DOSTAWCY FROM dokumenty_zakupu WHERE ID=?"_s, {lastId()}).toString(),
                  u"FV 7/03"_s);
        EXPECT_EQ(stanTowaru(), std::pair(kw(c.obnizona.zostaje), kw(c.obnizona.wartosc)));
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

// The standard mode: PZ 1 of 10 at 10,00 and PZ 2 of 10 at 12,00 answered Tak make a lot of 20 at
// 12,00 (240,00). PZ 1 changed in its supplier's number alone asks nothing, stores the number and
// leaves the lot 20 at 12,00; changed to 11,00 it asks, and Tak makes the lot 20 at 11,00 (220,00).
TEST_F(frmDokumentZakupTest, AChangeOfAPurchasesHeaderAloneMovesNoPurchasePrice)
{
    g().TrybMagazynu = 1;
    const auto pytanie = [] {
        ScriptedUi::expectText(u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s,
                               platform::ui::vbOK);
        ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, platform::ui::vbYes);
    };
    const auto partia = [&] {
        Currency ilosc, wartosc;
        for (const Partia &p : partie(u"T"_s)) {
            ilosc += p.ilosc;
            wartosc += p.ilosc * p.cenaN;
        }
        return u"%1 = %2"_s.arg(platform::text::formatShortest(ilosc), platform::text::formatMoney(wartosc));
    };
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T"_s, "10", "10")})));
    const qint32 pz1 = lastId();
    pytanie();
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T"_s, "10", "12")})));
    ASSERT_EQ(partia(), u"20 = 240,00"_s);

    g().ZmianaDokumentu = true;
    w->PokazDokument(pz1, 2);
    w->txtDokumentDostawcy->setText(u"FV 9/03"_s);
    key(Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(ScriptedUi::log().size(), 2) << "only PZ 2's question";
    EXPECT_EQ(db->scalar(u"SELECT NR_DOKUMENTU_DOSTAWCY FROM dokumenty_zakupu WHERE ID=?"_s, {lastId()}).toString(),
              u"FV 9/03"_s);
    EXPECT_EQ(partia(), u"20 = 240,00"_s);
    EXPECT_EQ(suite_test::CheckCompanyDatabase(*db), QStringList());

    g().ZmianaDokumentu = true;
    w->PokazDokument(lastId(), 2);
    goTo(0, KolumnaZakupu::Netto);
    pytanie();
    typeEnter(u"11"_s);
    key(Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(partia(), u"20 = 220,00"_s);
    EXPECT_EQ(suite_test::CheckCompanyDatabase(*db), QStringList());
}

// A company typing gross: a PZ changed in its supplier's number alone leaves its lot's selling
// prices 7,15 net / 8,79 gross in every mode; the change shows 8,79 as the line's "Cena S.1".
TEST_F(frmDokumentZakupTest, AChangeOfAPurchasesHeaderAloneMovesNoSellingPrice)
{
    g().CenyOdNetto = false;
    for (const int tryb : {1, 2, 4}) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        const QString kod = u"K%1"_s.arg(tryb);
        ASSERT_TRUE(savePurchase(serwer, form({typed(u"Kawa"_s, kod, "10", "5")})));
        db->execute(u"UPDATE towary SET CENA_SN_1=?, CENA_SB_1=? WHERE INDEKS=?"_s,
                    {QVariant::fromValue(kw("7.15")), QVariant::fromValue(kw("8.79")), kod});
        g().ZmianaDokumentu = true;
        w->PokazDokument(lastId(), 2);
        EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::cenaS(1), 0), kw("8.79"));
        w->txtDokumentDostawcy->setText(u"FV 2/03"_s);
        key(Qt::Key_F10);
        EXPECT_EQ(db->scalar(u"SELECT NR_DOKUMENTU_DOSTAWCY FROM dokumenty_zakupu WHERE ID=?"_s, {lastId()}).toString(),
                  u"FV 2/03"_s);
        auto rs = db->query(u"SELECT CENA_SN_1, CENA_SB_1, ILOSC, CENA_ZAKUPU_N FROM towary WHERE INDEKS=?"_s, {kod});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.getCurrency(0), kw("7.15"));
        EXPECT_EQ(rs.getCurrency(1), kw("8.79"));
        EXPECT_EQ(rs.getCurrency(2), kw("10"));
        EXPECT_EQ(rs.getCurrency(3), kw("5"));
    }
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

// In the modes that keep a lot per purchase price, a partly sold PZ (20 at 10,00, 17 sold) changed
// to another price moves the 3 it still holds to a lot at 11,00, and the 17 sold carry the
// difference: the sale costs 187,00, and 187,00 + 33,00 is the 220,00 bought; a raise to 22 adds 2
// there; a lowering beyond what the delivery holds is refused naming what is left of it.
TEST_F(frmDokumentZakupTest, ARepricedPartlySoldPurchaseMovesOnlyWhatItStillHolds)
{
    using Lots = QList<std::pair<Currency, Currency>>;
    for (int tryb : {2, 3, 5, 6}) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        const QString kod = u"X%1"_s.arg(tryb);
        ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, kod, "20", "10")})));
        sprzedaj(kod, "17", tryb);
        ASSERT_FALSE(HasFatalFailure());
        const auto lots = [&] {
            Lots l;
            for (const Partia &p : partie(kod))
                l.append({p.ilosc, p.cenaN});
            return l;
        };
        const auto zmien = [&](const char *ilosc, const char *cena) {
            g().ZmianaDokumentu = true;
            w->PokazDokument(lastId(), 2);
            goTo(0, KolumnaZakupu::Ilosc);
            typeEnter(QString::fromUtf8(ilosc));
            goTo(0, KolumnaZakupu::Netto);
            typeEnter(QString::fromUtf8(cena));
            key(Qt::Key_F10);
        };
        const QString numer =
            db->scalar(u"SELECT NR_ROZSZERZENIE FROM dokumenty_zakupu WHERE ID=?"_s, {lastId()}).toString();
        ScriptedUi::expectText(u"Towar: Towar,%1\r\nZmiana dokumentu FVZ %2 zmniejsza jego ilość o 5, a z tej dostawy "
                               u"zostało w magazynie 3. Zmiana nie została zapisana."_s.arg(kod, numer),
                               platform::ui::vbOK);
        zmien("15", "11");
        EXPECT_EQ(lots(), (Lots{{kw("3"), kw("10")}}));
        zmien("20", "11");
        EXPECT_EQ(lots(), (Lots{{kw("0"), kw("10")}, {kw("3"), kw("11")}}));
        EXPECT_EQ(db->scalar(u"SELECT WARTOSC_CENA_ZAKUPU_N FROM listy_towarowe_sprzedazy WHERE INDEKS=?"_s, {kod})
                      .value<Currency>(),
                  kw("187"));
        // a lowering to 14 takes 6 where 3 is left of it
        ScriptedUi::expectText(u"Towar: Towar,%1\r\nZmiana dokumentu FVZ %2 zmniejsza jego ilość o 6, a z tej dostawy "
                               u"zostało w magazynie 3. Zmiana nie została zapisana."_s.arg(kod, numer),
                               platform::ui::vbOK);
        zmien("14", "11");
        EXPECT_EQ(lots(), (Lots{{kw("0"), kw("10")}, {kw("3"), kw("11")}}));
        zmien("22", "11");
        EXPECT_EQ(lots(), (Lots{{kw("0"), kw("10")}, {kw("5"), kw("11")}}));
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(suite_test::CheckCompanyDatabase(*db), QStringList());
    }
}

// In the modes that keep a lot per price, a receipt re-priced after its goods left passes the
// difference on to the issues that took them, by a change of the PZ and by its correction alike:
//  - PZ 17 at 3,1595, an RW of 8 (25,28), the price changed alone to 12,0409: the RW is worth
//    8 x 12,0409 = 96,33 and the lot holds 9 at 12,0409 (108,37), the 204,70 bought;
//  - PZ 4 at 14,5244 sold whole, re-priced 17,1208: the sale costs 4 x 17,1208 = 68,4832;
//  - PZ 10 at 5,00 and 23 % with 4 sold, its rate changed alone to 8 %: the sale's gross cost is
//    21,60 where it was 24,60, its net cost 20,00 as before.
// A sale's correction then gives its pieces back at the price they left at.
TEST_F(frmDokumentZakupTest, ARepricedReceiptPassesTheDifferenceOnToItsIssues)
{
    const struct {
        const char *opis;
        const char *ilosc, *cena, *stawka, *wydano;
        bool rw;
        const char *nowaCena, *nowaStawka;
        const char *kosztN, *kosztB; // of the issue, after
        const char *zostaje, *wartosc; // the lots, after
    } cases[] = {
        {"partly issued by an RW", "17", "3.1595", "23", "8", true, "12.0409", "23", "96.33", "118.48", "9", "108.3681"},
        {"sold whole", "4", "14.5244", "23", "4", false, "17.1208", "23", "68.4832", "84.2344", "0", "0"},
        {"a rate changed alone", "10", "5", "23", "4", false, "5", "8", "20", "21.60", "6", "30"},
    };
    int numer = 0;
    for (int tryb : {2, 3, 5, 6})
        for (const int sciezka : {2, 3}) // a change, a correction
            for (const auto &c : cases) {
                SCOPED_TRACE(c.opis);
                SCOPED_TRACE(sciezka);
                SCOPED_TRACE(tryb);
                g().TrybMagazynu = tryb;
                const QString kod = u"R%1"_s.arg(++numer);
                const auto linia = [&](const char *cena, const char *stawka) {
                    // typed as the clerk types it, with a decimal comma
                    GridLine l = typed(u"Towar"_s, kod, c.ilosc, QByteArray(cena).replace('.', ',').constData());
                    l[K::Vat] = QString::fromLatin1(stawka);
                    lines.afterColUpdate(l, K::Netto, false);
                    return l;
                };
                ASSERT_TRUE(savePurchase(serwer, form({linia(c.cena, c.stawka)})));
                const qint32 zakup = lastId();
                if (c.rw) {
                    ASSERT_GT(pwrw::Zapisz(wewnetrzny(u"RW"_s, numer, {liniaWewnetrzna(u"Towar"_s, kod, c.wydano, c.cena)}),
                                           0),
                              0);
                } else {
                    sprzedaj(kod, c.wydano, numer);
                }
                ASSERT_FALSE(HasFatalFailure());
                const auto koszt = [&] {
                    return c.rw ? db->query(u"SELECT W_CENA_ZAKUPU_N, W_CENA_ZAKUPU_B FROM lista_towarowa_mag_wew "
                                            u"WHERE INDEKS=?"_s,
                                            {kod})
                                : db->query(u"SELECT WARTOSC_CENA_ZAKUPU_N, ZAKUP_BRUTTO FROM listy_towarowe_sprzedazy "
                                            u"WHERE INDEKS=?"_s,
                                            {kod});
                };
                PurchaseForm f = form({linia(c.nowaCena, c.nowaStawka)});
                f.TrybEdycji = sciezka;
                f.IdDokumentu = zakup;
                g().ZmianaDokumentu = sciezka == 2;
                ASSERT_TRUE(savePurchase(serwer, f));
                {
                    auto rs = koszt();
                    EXPECT_EQ(rs.getCurrency(0), kw(c.kosztN));
                    EXPECT_EQ(rs.getCurrency(1), kw(c.kosztB));
                }
                Currency ilosc, wartosc;
                for (const Partia &p : partie(kod)) {
                    ilosc += p.ilosc;
                    wartosc += p.ilosc * p.cenaN;
                }
                EXPECT_EQ(ilosc, kw(c.zostaje));
                EXPECT_EQ(wartosc, kw(c.wartosc));
                EXPECT_EQ(suite_test::CheckCompanyDatabase(*db), QStringList());
            }
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

// A lowering is never made up from another line's delivery: PZ of X 10 at 2,00 (lot A) and X 10
// at 3,00 (lot B), 5 issued from A, its first line lowered 10 -> 2 by a change, a correction or
// (of a PW alike) is refused naming the 8 it takes and the 5 left of that line: A keeps 5, B 10.
TEST_F(frmDokumentZakupTest, ALoweringIsNeverMadeUpFromAnotherLinesDelivery)
{
    g().TrybMagazynu = 2;
    int numer = 0;
    for (const QString &sciezka : {u"PZ"_s, u"FVZK"_s, u"PW"_s}) {
        SCOPED_TRACE(sciezka.toStdString());
        const QString kod = u"D%1"_s.arg(++numer);
        const auto lotsOf = [&] {
            QList<Currency> l;
            for (const Partia &p : partie(kod))
                l.append(p.ilosc);
            return l;
        };
        const auto rw = [&] {
            ASSERT_GT(pwrw::Zapisz(wewnetrzny(u"RW"_s, numer, {liniaWewnetrzna(u"Towar"_s, kod, "5", "2")}), 0), 0);
        };
        if (sciezka == u"PW"_s) {
            const pwrw::DokumentWewnetrzny pw = wewnetrzny(
                u"PW"_s, numer, {liniaWewnetrzna(u"Towar"_s, kod, "10", "2"), liniaWewnetrzna(u"Towar"_s, kod, "10", "3")});
            const QString dwieLinie = u"już znajduje się na liście. Czy może tak pozostać?"_s;
            ScriptedUi::expectText(dwieLinie, platform::ui::vbYes);
            const qint32 id = pwrw::Zapisz(pw, 0);
            ASSERT_GT(id, 0);
            rw();
            ASSERT_EQ(lotsOf(), (QList<Currency>{kw("5"), kw("10")}));
            std::optional<pwrw::DokumentWewnetrzny> d = pwrw::Wczytaj(id);
            d->Pozycje = {liniaWewnetrzna(u"Towar"_s, kod, "2", "2"), liniaWewnetrzna(u"Towar"_s, kod, "10", "3")};
            ScriptedUi::expectText(u"Towar: Towar,%1\r\nZmiana dokumentu PW %2 zmniejsza jego ilość o 8, a z tej "
                                   u"dostawy zostało w magazynie 5. Zmiana nie została zapisana."_s.arg(
                                       kod, serwer.OpisZakupu(id, u"DOK_MAG_WEW"_s).mid(3)),
                                   platform::ui::vbOK);
            EXPECT_EQ(pwrw::Zapisz(*d, 2, id), 0);
        } else {
            ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, kod, "10", "2"), typed(u"Towar"_s, kod, "10", "3")})));
            const qint32 zakup = lastId();
            rw();
            ASSERT_EQ(lotsOf(), (QList<Currency>{kw("5"), kw("10")}));
            PurchaseForm f = form({typed(u"Towar"_s, kod, "2", "2"), typed(u"Towar"_s, kod, "10", "3")});
            const bool korekta = sciezka == u"FVZK"_s;
            f.TrybEdycji = korekta ? 3 : 2;
            f.IdDokumentu = zakup;
            g().ZmianaDokumentu = !korekta;
            ScriptedUi::expectText(u"Towar: Towar,%1\r\n%2 dokumentu %3 zmniejsza jego ilość o 8, a z tej dostawy "
                                   u"zostało w magazynie 5. %2 nie została zapisana."_s.arg(
                                       kod, korekta ? u"Korekta"_s : u"Zmiana"_s, serwer.OpisZakupu(zakup)),
                                   platform::ui::vbOK);
            EXPECT_FALSE(savePurchase(serwer, f));
        }
        EXPECT_EQ(lotsOf(), (QList<Currency>{kw("5"), kw("10")}));
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

// FIFO: PZ 12 at 10,00 with 10 sold leaves its lot 2 while a later PZ at 11,00 makes the warehouse
// hold 22; the first PZ lowered to 5 is refused naming the 7 it takes and the 2 left of it.
TEST_F(frmDokumentZakupTest, ALoweringIsRefusedNamingWhatIsLeftOfTheDelivery)
{
    g().TrybMagazynu = 2;
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"K"_s, "12", "10")})));
    const qint32 id = lastId();
    sprzedaj(u"K"_s, "10", 1);
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"K"_s, "20", "11")})));
    ASSERT_EQ(stock(u"K"_s), kw("22"));
    const QString numer = db->scalar(u"SELECT NR_ROZSZERZENIE FROM dokumenty_zakupu WHERE ID=?"_s, {id}).toString();
    ScriptedUi::expectText(u"Towar: Towar,K\r\nZmiana dokumentu FVZ %1 zmniejsza jego ilość o 7, a z tej dostawy "
                           u"zostało w magazynie 2. Zmiana nie została zapisana."_s.arg(numer),
                           platform::ui::vbOK);
    g().ZmianaDokumentu = true;
    w->PokazDokument(id, 2);
    goTo(0, KolumnaZakupu::Ilosc);
    typeEnter(u"5"_s);
    key(Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(stock(u"K"_s), kw("22"));
    // the keys go back to the quantity refused
    EXPECT_TRUE(focus() && w->UnbGridtowary->isAncestorOf(focus()));
    EXPECT_EQ(w->UnbGridtowary->DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(w->UnbGridtowary->COl(), KolumnaZakupu::Ilosc);
}

// The average mode: PZ 6 at 10,00 and PZ 100 at 1,00 make a lot of 106 at 1,5094; 96 sold leave 10
// (15,094). The first PZ raised to 14,5 gives back its 6 at 10,00 before the 14,5 come in: weighed as
// one move the lot holds 18,5 worth 100,094, at 5,4105, and the raise is stored; with its price
// changed to 12,00 as well, 18,5 worth 129,094, at 6,9781; in a gross-first company the lot's gross
// price is weighed alike (18,5 worth 123,116 gross, at 6,6549).
TEST_F(frmDokumentZakupTest, ARaiseOfAnAveragedPurchaseIsWeighedAsOneMove)
{
    g().TrybMagazynu = 4;
    const struct {
        const char *cena;
        bool odNetto;
        const char *srednia; // in the company's price direction
    } cases[] = {{"10", true, "5.4105"}, {"12", true, "6.9781"}, {"10", false, "6.6549"}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        g().CenyOdNetto = c.odNetto;
        const QString kod = u"A%1"_s.arg(++n);
        ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, kod, "6", "10")})));
        const qint32 id = lastId();
        ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, kod, "100", "1")})));
        sprzedaj(kod, "96", n);
        ASSERT_FALSE(HasFatalFailure());
        g().ZmianaDokumentu = true;
        w->PokazDokument(id, 2);
        goTo(0, KolumnaZakupu::Ilosc);
        typeEnter(u"14,5"_s);
        goTo(0, KolumnaZakupu::Netto);
        typeEnter(QString::fromUtf8(c.cena));
        key(Qt::Key_F10);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        const QList<Partia> p = partie(kod);
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(std::pair(p[0].ilosc, c.odNetto ? p[0].cenaN : p[0].cenaB), std::pair(kw("18.5"), kw(c.srednia)));
        EXPECT_EQ(db->scalar(u"SELECT l.ILOSC FROM listy_towarowe_zakupu l JOIN dokumenty_zakupu d ON "
                             u"d.LISTA_TOWAROWA = l.NR_LISTY WHERE d.ID = ?"_s,
                             {lastId()})
                      .value<Currency>(),
                  kw("14.5"));
        EXPECT_EQ(suite_test::CheckCompanyDatabase(*db), QStringList());
    }
}

// One price at one rate is one pair of purchase prices, whichever document brought it: PW X 5 at
// 5,7640 and 23 % (as its window reckons the line), then PZ X 10 at 5,7640 typed in this editor,
// make one lot of 15 at 5,7640 and 7,0897 gross (106,3455), in the standard mode as in each mode
// that keeps a lot per price; the PZ changed in its header alone leaves the lot as it was.
TEST_F(frmDokumentZakupTest, OnePriceAtOneRateIsOneLotWhicheverDocumentReceivedIt)
{
    using Lots = QList<std::tuple<Currency, Currency, Currency>>;
    for (int tryb : {1, 2, 3, 5, 6}) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        const QString kod = u"X%1"_s.arg(tryb);
        pwrw::DokumentWewnetrzny pw;
        pw.RODZAJ = u"PW"_s;
        pw.NAZWA = u"Przyjęcie"_s;
        pw.numer = QString::number(tryb);
        pw.etykieta = pwrw::EtykietaNumeru(QString(), QDate(2026, 3, 1));
        pw.data = u"01-03-2026"_s;
        PozycjaDokumentu p;
        p.NAZWA = u"Towar"_s;
        p.INDEKS = kod;
        p.ILOSC = kw("5");
        p.JM = u"szt"_s;
        p.CENA_N = kw("5.764");
        p.VAT_STAWKA = u"23"_s;
        magazynowe::PrzeliczLinie(p, magazynowe::OdNetto);
        pw.Pozycje = {p};
        ASSERT_GT(pwrw::Zapisz(pw, 0), 0);
        ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, kod, "10", "5,7640")})));
        const auto lots = [&] {
            Lots l;
            for (const Partia &x : partie(kod))
                l << std::tuple{x.ilosc, x.cenaN, x.cenaB};
            return l;
        };
        const Lots one{{kw("15"), kw("5.764"), kw("7.0897")}};
        EXPECT_EQ(lots(), one);

        g().ZmianaDokumentu = true;
        w->PokazDokument(lastId(), 2);
        w->txtDokumentDostawcy->setText(u"FV 7/03"_s);
        key(Qt::Key_F10);
        EXPECT_EQ(lots(), one);
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

// A goods card typed by keys at 5,764 net and 23 % holds 4 at 5,764 / 7,0897, the pair a receipt
// makes; a PZ of 10 whose line the card fills and a PZ of 6 typed at 5,7640 go into that lot in each
// mode that keeps a lot per price, in a company priced from net and one priced from gross: one lot
// of 20, not two (the card's 7,09 beside the receipts' 7,0897, or a net 5,7642 made from 7,09).
TEST_F(frmDokumentZakupTest, ALineTheCardFillsGoesIntoTheLotOfItsPrice)
{
    using Lots = QList<std::tuple<Currency, Currency, Currency>>;
    for (const bool odNetto : {true, false})
        for (const int tryb : {2, 5}) {
            SCOPED_TRACE(testing::Message() << (odNetto ? "net" : "gross") << " first, mode " << tryb);
            g().CenyOdNetto = odNetto;
            g().TrybMagazynu = tryb;
            const QString kod = u"K%1%2"_s.arg(tryb).arg(odNetto ? u"N"_s : u"B"_s);

            auto *lista = new frmListaTowarow;
            lista->Pokaz();
            QTest::mouseClick(lista->Command2, Qt::LeftButton); // "Nowy"
            frmtowary *karta = OknoKlasy<frmtowary>();
            ASSERT_TRUE(karta);
            QApplication::setActiveWindow(karta);
            karta->txtnazwa->setText(u"Towar"_s);
            karta->txtindeks->setText(kod);
            for (QComboBox *r : karta->lstvat)
                r->setCurrentText(u"23"_s);
            karta->zakladki->setCurrentIndex(1);
            karta->txtilosc->setText(u"4"_s);
            karta->txtcena_zakupu_n->setFocus();
            QTest::keyClicks(karta->txtcena_zakupu_n, u"5,764"_s);
            QTest::keyClick(karta->txtcena_zakupu_n, Qt::Key_Tab);
            EXPECT_EQ(karta->txtcena_zakupu_b->text(), u"7,0897 zł"_s);
            QTest::mouseClick(karta->cmdOk, Qt::LeftButton);
            delete karta;
            delete lista;

            QApplication::setActiveWindow(w.get());
            w->WyczyscDokument();
            typeGoods(0, u"Towar"_s, kod);
            goTo(0, KolumnaZakupu::Ilosc);
            typeEnter(u"10"_s);
            supplierNumber();
            key(Qt::Key_F10);
            ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, kod, "6", "5,7640")})));

            Lots l;
            for (const Partia &x : partie(kod))
                l << std::tuple{x.ilosc, x.cenaN, x.cenaB};
            EXPECT_EQ(l, (Lots{{kw("20"), kw("5.764"), kw("7.0897")}}));
        }
}

// The average mode: PZ Y 2 at 3,4025 typed here, the 2 sold, PZ Y 3 at 3,4025 again: the emptied
// lot takes both prices of the receipt that fills it, its gross one as the line stores it, never one
// made again from the net price.
TEST_F(frmDokumentZakupTest, AnEmptiedLotInTheAverageModeTakesTheReceiptsGrossPrice)
{
    g().TrybMagazynu = 4;
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"Y"_s, "2", "3,4025")})));
    sprzedaj(u"Y"_s, "2", 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"Y"_s, "3", "3,4025")})));

    const Currency lineGross =
        db->scalar(u"SELECT CENA_ZAKUPU_B FROM listy_towarowe_zakupu ORDER BY ID DESC LIMIT 1"_s)
            .value<Currency>();
    const QList<Partia> p = partie(u"Y"_s);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(std::tuple(p[0].ilosc, p[0].cenaN, p[0].cenaB), std::tuple(kw("3"), kw("3.4025"), lineGross));
}

// The average mode averages the price the company reckons from and makes the other from it by the
// lot's rate, as every receipt does: PZ 1 at 8,1301 and PZ 1 at 8,1304 net at 23 % make 2 at 8,1302
// net and 10,0001 gross (each weighed from its own values: 10,0002); in a gross-first company PZ 1
// at 10,00 and PZ 1 at 10,01 gross make 10,0050 gross and 8,1341 net (weighed alone: 8,1342). A lot
// that took goods at two rates has no one rate: 10,00 net at 23 % and 10,00 net at 8 % keep their
// gross 12,30 and 10,80 averaged, 11,5500, never 12,3000 of value no document brought.
TEST_F(frmDokumentZakupTest, TheOtherPriceOfAnAveragedLotIsMadeFromItsAverageByTheRate)
{
    g().TrybMagazynu = 4;
    const struct {
        bool odNetto;
        int kolumna;
        const char *pierwsza, *druga, *drugaStawka;
        const char *cenaN, *cenaB;
    } cases[] = {
        {true, K::Netto, "8,1301", "8,1304", "23", "8.1302", "10.0001"},
        {false, K::Brutto, "10", "10,01", "23", "8.1341", "10.005"},
        {true, K::Netto, "10", "10", "8", "10", "11.55"},
        // a line typed in the other column makes its pair at the rate alike
        {true, K::Brutto, "10", "10,01", "23", "8.1342", "10.0051"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        g().CenyOdNetto = c.odNetto;
        const QString kod = u"S%1"_s.arg(++n);
        const auto linia = [&](const char *cena, const char *stawka) {
            GridLine l(K::LiczbaZakupu, QString());
            l[K::Nazwa] = u"Towar"_s;
            l[K::Indeks] = kod;
            l[K::Ilosc] = u"1"_s;
            l[K::Vat] = QString::fromUtf8(stawka);
            l[c.kolumna] = QString::fromUtf8(cena);
            lines.afterColUpdate(l, c.kolumna, false);
            return l;
        };
        ASSERT_TRUE(savePurchase(serwer, form({linia(c.pierwsza, "23")})));
        ASSERT_TRUE(savePurchase(serwer, form({linia(c.druga, c.drugaStawka)})));
        const QList<Partia> p = partie(kod);
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(std::tuple(p[0].ilosc, p[0].cenaN, p[0].cenaB), std::tuple(kw("2"), kw(c.cenaN), kw(c.cenaB)));
        EXPECT_EQ(suite_test::CheckCompanyDatabase(*db), QStringList());
    }
}

// A paid amount that is no amount stops the issue with the box every amount field gives; the
// document stays, the field selected for the correction.
TEST_F(frmDokumentZakupTest, APaidAmountThatIsNoAmountIsRefused)
{
    const qint32 id = zamowienie(u"ZDD"_s, 3, {Wiersz{u"N1"_s, "2", 0, false, u"Nakrętka"_s}});
    db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, CENA_B=?, VAT_STAWKA=?, W_CENA_N=?, W_CENA_B=?"_s,
                {QVariant::fromValue(kw("10")), QVariant::fromValue(kw("12.30")), u"23"_s,
                 QVariant::fromValue(kw("20")), QVariant::fromValue(kw("24.60"))});
    w->PokazZamowienie(id);
    ASSERT_TRUE(w->cmdWystaw->isEnabled());
    for (const QString &tekst : {u"abc"_s, u"2oo"_s}) {
        SCOPED_TRACE(tekst.toStdString());
        w->txtZaplacono->setFocus();
        w->txtZaplacono->selectAll();
        for (const QChar ch : tekst)
            QTest::keyClick(focus(), char(ch.unicode()));
        ScriptedUi::expectText(u"'"_s + tekst + u"' nie jest kwotą."_s, platform::ui::vbOK);
        key(Qt::Key_F10);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM dokumenty_zakupu"_s).toInt(), 0);
        EXPECT_EQ(w->UnbGridtowary->Rows(), 1);
        EXPECT_EQ(focus(), w->txtZaplacono);
        EXPECT_EQ(w->txtZaplacono->selectedText(), tekst);
    }
    for (const QChar ch : u"12,3"_s)
        QTest::keyClick(focus(), char(ch.unicode()));
    ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, platform::ui::vbNo);
    supplierNumber();
    key(Qt::Key_F10);
    EXPECT_EQ(db->scalar(u"SELECT ILE_ZAPLACONO FROM dokumenty_zakupu"_s).value<Currency>(), kw("12.3"));
}

// A purchase paid "Gotówka" has no term, whatever days a transfer purchase was given before (14):
// chosen by the keys, "Gotówka" puts 0 days, "Przelew" takes the 14 back, and a new purchase paid
// "Gotówka" starts with 0; the cash purchase is stored due on its day.
TEST_F(frmDokumentZakupTest, ACashPurchaseStartsWithoutATerm)
{
    w->lstPlatnosc->setFocus();
    w->lstPlatnosc->setCurrentIndex(0);
    ASSERT_EQ(w->lstPlatnosc->currentText(), u"Gotówka"_s);
    QTest::keyClick(w->lstPlatnosc, Qt::Key_Down);
    ASSERT_EQ(w->lstPlatnosc->currentText(), u"Przelew"_s);
    w->txtPlatnosc->setFocus();
    w->txtPlatnosc->selectAll();
    QTest::keyClicks(w->txtPlatnosc, u"14"_s); // a supplier's transfer due in 14 days
    w->lstPlatnosc->setFocus();
    QTest::keyClick(w->lstPlatnosc, Qt::Key_Up);
    ASSERT_EQ(w->lstPlatnosc->currentText(), u"Gotówka"_s);
    EXPECT_EQ(w->txtPlatnosc->text(), u"0"_s) << "cash has no term";
    QTest::keyClick(w->lstPlatnosc, Qt::Key_Down);
    EXPECT_EQ(w->txtPlatnosc->text(), u"14"_s) << "the transfer's days come back";
    QTest::keyClick(w->lstPlatnosc, Qt::Key_Up);
    w->UsePopupMenu(u"zakup"_s, 10); // a new document, paid as the last one was
    ASSERT_EQ(w->lstPlatnosc->currentText(), u"Gotówka"_s);
    EXPECT_EQ(w->txtPlatnosc->text(), u"0"_s);

    supplierAndALine();
    key(Qt::Key_F10);
    auto rs = db->query(u"SELECT FORMA_PLATNOSCI, W_CIAGU_DNI, DATA_PLATNOSCI, DATA_TRANSAKCJI FROM dokumenty_zakupu"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getString(0), u"Gotówka"_s);
    EXPECT_EQ(rs.getInt(1), 0);
    EXPECT_EQ(rs.getDate(2), rs.getDate(3));
}

TEST_F(frmDokumentZakupTest, TitleLines)
{
    EXPECT_EQ(w->CommandLabel1->Caption(),
              u"Dokument PZ nr 5/%1 z dnia %2 (trans: %2)"_s.arg(rok(), dzis()));
    // an RR invoice opened: while its number is asked the editor names its kind, not the PZ's number
    QString pytany;
    ScriptedUi::expectInputText(u"Potwierdź numer dokumentu RR"_s, u"4"_s,
                                [&] { pytany = w->CommandLabel1->Caption(); });
    w->WejdzRR();
    EXPECT_EQ(pytany.toStdString(), u"Faktura Vat RR z dnia %1 (trans: %1)"_s.arg(dzis()).toStdString());
    EXPECT_EQ(w->CommandLabel1->Caption(), u"Faktura Vat RR nr 4/%1 z dnia %2 (trans: %2)"_s.arg(rok(), dzis()));
    EXPECT_EQ(w->sstabkontrahenci->tabText(0), u"Sprzedaw&ca"_s);
    EXPECT_FALSE(w->frmRR->isHidden());
    EXPECT_TRUE(g().WywolanieRR);

    // A new document after an RR invoice is a purchase invoice again.
    w->UsePopupMenu(u"zakup"_s, 10);
    EXPECT_EQ(w->sstabkontrahenci->tabText(0), u"Dostaw&ca"_s);
    EXPECT_TRUE(w->frmRR->isHidden());
    EXPECT_FALSE(g().DokumentRR);
    EXPECT_FALSE(g().WywolanieRR);
}

TEST_F(frmDokumentZakupTest, SupplierPanel)
{
    // Typing into a field other than the name, with no customer held, offers the add.
    w->txtKontrahent[1]->setText(u"999"_s);
    EXPECT_FALSE(w->chkDodacKontrahenta[0]->isHidden());
    EXPECT_EQ(w->chkDodacKontrahenta[0]->text(), u"Dodać kontrahenta do słownika"_s);

    // A chosen supplier whose NIP is Null leaves no NIP of the previous panel.
    const qint32 id = qint32(db->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Ąbc"_s}, {u"MIASTO"_s, u"Gdańsk"_s}}));
    w->WybranoKontrahenta(id);
    EXPECT_EQ(w->txtKontrahent[0]->text(), u"Ąbc"_s);
    EXPECT_EQ(w->txtKontrahent[1]->text(), QString());
    EXPECT_TRUE(w->chkDodacKontrahenta[0]->isHidden());

    w->txtKontrahent[2]->setText(u"Nowa 5"_s);
    EXPECT_EQ(w->chkDodacKontrahenta[0]->text(), u"Uaktualnić dane o kontrahencie"_s);
    PurchaseForm f = w->formularz();
    EXPECT_EQ(supplierAction(f.box, f.dostawcaTag.toInt()), AkcjaKontrahenta::Zmien);

    // The reset forgets the customer and the update state.
    w->UsePopupMenu(u"zakup"_s, 10);
    EXPECT_EQ(w->formularz().dostawcaTag, QString());
    EXPECT_EQ(w->chkDodacKontrahenta[0]->text(), u"Dodać kontrahenta do słownika"_s);
    EXPECT_EQ(w->txtKontrahent[0]->text(), QString()); // the caption shows, the field is empty
    EXPECT_EQ(w->txtKontrahent[0]->placeholderText(), u"Nazwa"_s);
}

// A payment term that is no number of days, typed into a cash purchase as a clerk types it ("K1",
// "1,5"), is refused with the check's own box and "Proszę wprowadzić ilość dni" at every Enter
// (a second one included: it took the text) and at F10, each box a window of its own taking the
// keys while it is up; the text stays, selected, and nothing is stored. Whole days are stored.
TEST_F(frmDokumentZakupTest, APaymentTermThatIsNoNumberOfDaysIsNeverStored)
{
    ASSERT_EQ(w->lstPlatnosc->currentText(), u"Gotówka"_s);
    supplierAndALine();
    QWidget pudelko;
    const auto okienko = [&pudelko, this] {
        pudelko.show();
        QApplication::setActiveWindow(&pudelko);
        pudelko.setFocus(Qt::ActiveWindowFocusReason);
        QApplication::processEvents(); // the clerk reads it, then OK
        pudelko.hide();
        QApplication::setActiveWindow(w.get());
    };
    const auto zapisane = [this] {
        return db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM dokumenty_zakupu"_s).toInt();
    };
    struct Przypadek {
        QString tekst, blad;
    };
    for (const Przypadek &p : {Przypadek{u"K1"_s, u"'K1' nie jest liczbą."_s},
                               Przypadek{u"1,5"_s, u"'1,5' nie jest liczbą całkowitą."_s}}) {
        SCOPED_TRACE(p.tekst.toStdString());
        key(Qt::Key_T, Qt::AltModifier);
        ASSERT_EQ(focus(), w->txtPlatnosc);
        w->txtPlatnosc->selectAll();
        testing_support::typeKeys(p.tekst);
        for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Return, Qt::Key_F10}) {
            ScriptedUi::clear();
            ScriptedUi::expectText(p.blad, platform::ui::vbOK, okienko);
            ScriptedUi::expectText(u"Proszę wprowadzić ilość dni"_s, platform::ui::vbOK, okienko);
            key(k);
            QApplication::processEvents();
            EXPECT_EQ(ScriptedUi::shownTexts(), (QStringList{p.blad, u"Proszę wprowadzić ilość dni"_s}));
            EXPECT_EQ(ScriptedUi::log().value(1).title, u"Termin płatności"_s);
            EXPECT_EQ(focus(), w->txtPlatnosc);
            EXPECT_EQ(w->txtPlatnosc->selectedText(), p.tekst);
            EXPECT_EQ(zapisane(), 0);
        }
    }
    ScriptedUi::clear();
    testing_support::typeKeys(u"14"_s);
    key(Qt::Key_F10);
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << ScriptedUi::shownTexts().join(u" | "_s).toStdString();
    ASSERT_EQ(zapisane(), 1);
    auto rs = db->query(u"SELECT W_CIAGU_DNI, DATA_PLATNOSCI, DATA_TRANSAKCJI FROM dokumenty_zakupu"_s);
    EXPECT_EQ(rs.getInt(0), 14);
    EXPECT_EQ(rs.getDate(1), rs.getDate(2).addDays(14));
}

// The payment days are reached by their letter, and "14" typed there is the days; typed into the
// payment form it picks no form, the list holding forms only. A supplier picked by F4 leaves the
// keys in the new line's name: a name typed next is the name, not a code.
TEST_F(frmDokumentZakupTest, TheDaysTakeTheirLetterAndTypingNeverBecomesAFormOrACode)
{
    ASSERT_EQ(w->lstPlatnosc->currentText(), u"Gotówka"_s);
    goTo(0, KolumnaZakupu::Nazwa);
    key(Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(focus(), w->txtPlatnosc) << "Alt+T";
    w->txtPlatnosc->selectAll();
    testing_support::typeKeys(u"14"_s);
    EXPECT_EQ(w->txtPlatnosc->text(), u"14"_s);
    w->lstPlatnosc->setFocus();
    testing_support::typeKeys(u"14"_s);
    EXPECT_EQ(w->lstPlatnosc->currentText(), u"Gotówka"_s);
    QTest::qWait(QApplication::keyboardInputInterval() + 100); // a letter of its own, not after the "14"
    testing_support::typeKeys(u"P"_s);
    EXPECT_EQ(w->lstPlatnosc->currentText(), u"Przelew"_s) << "a form by its letter";

    const qint32 dostawca = customer(u"Hurtownia Zboża"_s);
    key(Qt::Key_F4);
    auto *lista = OknoKlasy<frmListaKontrahentow>();
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->zaznaczId(dostawca));
    lista->Command7->click(); // "Wybierz"
    ASSERT_EQ(w->txtKontrahent[0]->text(), u"Hurtownia Zboża"_s);
    ASSERT_TRUE(w->UnbGridtowary->isAncestorOf(focus())) << testing_support::focusName().toStdString();
    EXPECT_EQ(w->UnbGridtowary->COl(), KolumnaZakupu::Nazwa);
    testing_support::typeKeys(u"Nakrętka"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Nazwa, 0).toString(), u"Nakrętka"_s);
    EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Indeks, 0).toString(), QString());
    delete lista;
}

// A new purchase opens in the supplier's own number, the first thing typed from the paper, and
// Alt+U, a letter no other control of the window nor a menu of the main window takes, comes back
// to it from the lines.
TEST_F(frmDokumentZakupTest, ANewPurchaseOpensInTheSuppliersNumberReachedByItsLetter)
{
    EXPECT_EQ(focus(), w->txtDokumentDostawcy) << testing_support::focusName().toStdString();
    testing_support::typeKeys(u"FA 12/2026"_s);
    EXPECT_EQ(w->txtDokumentDostawcy->text(), u"FA 12/2026"_s);
    goTo(0, KolumnaZakupu::Nazwa);
    key(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(focus(), w->txtDokumentDostawcy) << "Alt+U";
    EXPECT_EQ(testing_support::ownLetterFaults(w.get(), nullptr, {u"Dokument dostawcy"_s}), QStringList());
}

TEST_F(frmDokumentZakupTest, EveryPartyFieldLiesWholeOnItsTabAndShowsItsCaptionUncut)
{
    w->show();
    for (int i = 0; i < 11; ++i) {
        QLineEdit *t = w->txtKontrahent[std::size_t(i)];
        w->sstabkontrahenci->setCurrentIndex(i >= 5 && i <= 9 ? 1 : 0);
        QApplication::processEvents();
        const QWidget *strona = t->parentWidget();
        EXPECT_TRUE(strona->rect().contains(t->geometry()))
            << t->placeholderText().toStdString() << ": " << t->geometry().bottom() << " below "
            << strona->rect().bottom();
        EXPECT_LE(t->fontMetrics().horizontalAdvance(t->placeholderText()), t->width())
            << t->placeholderText().toStdString();
    }
}

// A PZ of Miod 5 and Cukier bialy (53) 3 changed by the keys: Down from line 1's quantity keeps the
// column, so 6 typed there makes line 2 six pieces; line 2's index takes no typing ("60" leaves 53),
// and F10 stores 6 of 53 into its lot with no goods "60" made. On a new line an index no goods have
// is refused for goods that have an index ("Cukier bialy" is 53) and taken for a name no goods have.
TEST_F(frmDokumentZakupTest, AChangesDeliveredLinesKeepTheirGoodsAndDownKeepsTheColumn)
{
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Miod"_s, u"MI"_s, "5", "10"),
                                           typed(u"Cukier bialy"_s, u"53"_s, "3", "4")})));
    const qint32 id = lastId();
    g().ZmianaDokumentu = true;
    w->PokazDokument(id, 2);
    QTableView *v = w->UnbGridtowary->DBGrid1;
    v->setFocus();
    ASSERT_EQ(v->currentIndex().column(), KolumnaZakupu::Ilosc);
    key(Qt::Key_Down);
    EXPECT_EQ(v->currentIndex().row(), 1);
    EXPECT_EQ(v->currentIndex().column(), KolumnaZakupu::Ilosc);
    typeEnter(u"6"_s);
    goTo(1, KolumnaZakupu::Indeks);
    typeEnter(u"60"_s);
    EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Indeks, 1).toString(), u"53"_s);
    key(Qt::Key_F10);
    EXPECT_EQ(stock(u"53"_s), kw("6"));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM towary WHERE INDEKS = '60'"_s).toInt(), 0);
    auto rs = db->query(u"SELECT l.INDEKS, l.NAZWA, l.ILOSC FROM listy_towarowe_zakupu l JOIN dokumenty_zakupu d ON "
                        u"d.LISTA_TOWAROWA = l.NR_LISTY WHERE d.ID = ? ORDER BY l.ID"_s,
                        {lastId()});
    QStringList linie;
    for (; !rs.eof(); rs.next())
        linie << u"%1 %2 %3"_s.arg(rs.getString(0), rs.getString(1),
                                   platform::text::formatShortest(rs.getCurrency(2)));
    EXPECT_EQ(linie, (QStringList{u"MI Miod 5"_s, u"53 Cukier bialy 6"_s}));

    // a new purchase: an index typed wrong for known goods is refused in its cell
    ScriptedUi::expectText(u"Nie ma towaru \"Cukier bialy\" o indeksie \"60\".\r\nTen towar ma indeks: 53."_s,
                           platform::ui::vbOK);
    typeGoods(0, u"Cukier bialy"_s, u"60"_s);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    key(Qt::Key_Escape);
    typeGoods(1, u"Cukier trzcinowy"_s, u"61"_s);
    EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Indeks, 1).toString(), u"61"_s);
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

// The keys are where the window shows them: a correction opened over the supplier's number shows
// that number unselected and takes the keys in its first line's quantity (5 -> 4); after its save
// the next purchase starts in "Dokument dostawcy", its text selected.
TEST_F(frmDokumentZakupTest, TheKeysAreWhereTheWindowShowsThem)
{
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Miod"_s, u"MI"_s, "5", "10")})));
    w->txtDokumentDostawcy->setFocus();
    g().BiezacaGrupaDokumentu = 150;
    w->PokazDokument(lastId(), 3);
    QApplication::processEvents();
    EXPECT_FALSE(w->txtDokumentDostawcy->hasSelectedText());
    ASSERT_TRUE(focus() && w->UnbGridtowary->isAncestorOf(focus())) << testing_support::focusName().toStdString();
    typeEnter(u"4"_s);
    key(Qt::Key_F10);
    EXPECT_EQ(stock(u"MI"_s), kw("4"));
    QApplication::processEvents();
    EXPECT_EQ(focus(), w->txtDokumentDostawcy) << testing_support::focusName().toStdString();
}

TEST_F(frmDokumentZakupTest, LoadsStartClean)
{
    g().DokumentRR = true;
    g().NumerRR = 9;
    PurchaseForm rr = form({typed(u"Towar"_s, u"T1"_s, "2", "10")});
    rr.dowod = {u"DO"_s, u"X1"_s, u"Wójt"_s, u"01-01-2020"_s};
    ASSERT_TRUE(savePurchase(serwer, rr));
    const qint32 rrId = lastId();
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T1"_s, "1", "10")})));
    const qint32 fvz = lastId();

    w->PokazDokument(rrId, 1);
    EXPECT_FALSE(w->frmRR->isHidden());
    EXPECT_EQ(w->txtNumerDowodu->text(), u"X1"_s);
    EXPECT_FALSE(w->cmdWystaw->isEnabled());
    EXPECT_TRUE(w->CommandLabel1->Caption().startsWith(u"Faktura Vat RR nr 9/"_s)) << "its own RR number";

    w->PokazDokument(fvz, 1);
    EXPECT_TRUE(w->frmRR->isHidden());
    EXPECT_FALSE(g().DokumentRR);
    EXPECT_EQ(w->txtNumerDowodu->text(), QString());

    w->PokazDokument(rrId, 3); // a correction of the RR invoice is an RR correction, numbered as one
    EXPECT_TRUE(g().DokumentRR);
    EXPECT_FALSE(w->frmRR->isHidden());
    EXPECT_EQ(w->txtNumerDowodu->text(), u"X1"_s);
    EXPECT_TRUE(w->cmdWystaw->isEnabled());
    EXPECT_EQ(w->UnbGridKorekta->Rows(), 1);
    EXPECT_TRUE(w->CommandLabel1->Caption().startsWith(u"Zakup korekta nr "_s));
}

// The clerk's last form is "Gotówka". A purchase by transfer in 21 days shown, or begun as its
// correction, leaves it so: the settings keep it and the next new purchase starts with it, no term.
TEST_F(frmDokumentZakupTest, ADocumentShownIsNoDefaultForTheNextOne)
{
    PurchaseForm f = form({typed(u"Towar"_s, u"T1"_s, "2", "10")});
    f.platnosc = u"Przelew"_s;
    f.terminDni = u"21"_s;
    ASSERT_TRUE(savePurchase(serwer, f));
    const qint32 id = lastId();
    for (const int tryb : {1, 3}) {
        SCOPED_TRACE(tryb);
        platform::settings::SaveSetting(Aplikacja, u"Zakup"_s, u"Platnosc"_s, u"Gotówka"_s);
        platform::settings::SaveSetting(Aplikacja, u"Zakup"_s, u"PlatnoscDni"_s, u"7"_s);
        w->PokazDokument(id, tryb);
        ASSERT_EQ(w->lstPlatnosc->currentText(), u"Przelew"_s);
        EXPECT_EQ(platform::settings::GetSetting(Aplikacja, u"Zakup"_s, u"Platnosc"_s), u"Gotówka"_s);
        EXPECT_EQ(platform::settings::GetSetting(Aplikacja, u"Zakup"_s, u"PlatnoscDni"_s), u"7"_s);
        w->WyczyscDokument();
        EXPECT_EQ(w->lstPlatnosc->currentText(), u"Gotówka"_s);
        EXPECT_EQ(w->txtPlatnosc->text(), u"0"_s);
    }
}

// A VAT RR invoice's line takes the flat-rate 7 % itself, though no settings slot holds 7 and the
// goods are bought at 23 % otherwise: 2 × 10,00 net give 10,70 gross, 1,40 VAT. A rate not in use
// is refused naming the rates in use, each once; 7 typed back is taken, and stored.
TEST_F(frmDokumentZakupTest, AVatRrLineTakesTheFlatRateItself)
{
    db->execute(u"UPDATE firma SET NAZWA=?, NIP2=?, ULICA=?, NR_DOMU=?, MIASTO=?, KOD=?"_s,
                {u"Hurtownia Żółw"_s, u"123-456-32-18"_s, u"Polna"_s, u"5"_s, u"Warszawa"_s, u"00-950"_s});
    g().StawkiVat = {u"1"_s, u"23"_s, u"0"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s};
    rrJablek("23", "12.30");
    EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Vat, 0).toString(), u"7"_s);
    EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::Brutto, 0), kw("10.70"));
    EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::WartVat, 0), kw("1.40"));

    goTo(0, KolumnaZakupu::Vat);
    ScriptedUi::expectText(u"Stawka VAT może być jedną ze stawek w użyciu: 7, 23, 0, 8, 5, zw"_s, platform::ui::vbOK);
    typeEnter(u"6"_s);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    key(Qt::Key_Escape);
    goTo(0, KolumnaZakupu::Vat);
    typeEnter(u"7"_s);
    EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Vat, 0).toString(), u"7"_s);
    EXPECT_EQ(ScriptedUi::log().size(), 2) << "the RR number and the one refusal";

    key(Qt::Key_F10);
    auto rs = db->query(u"SELECT VAT_STAWKA, W_VAT_WARTOSC FROM listy_towarowe_zakupu"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getString(0), u"7"_s);
    EXPECT_EQ(rs.getCurrency(1), kw("1.40"));
    EXPECT_EQ(db->scalar(u"SELECT NR_RR FROM dokumenty_zakupu"_s).toInt(), 6);
}

// Faktura RR of Jablka (the card's 5 %), F5: the header shows "Faktura Vat RR", and Anuluj as OK
// leave it the RR invoice 6 with the farmer's 7 %: F10 stores 2 x 10,00 with 1,40 VAT as RR 6. The
// stored RR changed, F5: its kind shown and not to be chosen, OK and F10 keep it RR 6.
TEST_F(frmDokumentZakupTest, F5InAVatRrInvoiceLeavesItAVatRrInvoice)
{
    rrJablek("5", "10.50");
    const auto naglowek = [&](const char *przycisk, bool wybor) {
        testing_support::ModalScript script;
        script.on(u"frmDokProp"_s, [&](QWidget *okno) {
            auto *lista = testing_support::child<QComboBox>(okno, "lstTypDokumentu");
            EXPECT_EQ(lista->currentText(), u"Faktura Vat RR"_s);
            EXPECT_EQ(lista->isEnabled(), wybor);
            testing_support::click(okno, przycisk);
        });
        QTest::keyClick(w->UnbGridtowary->DBGrid1, Qt::Key_F5);
        QApplication::setActiveWindow(w.get()); // back from the box
        w->UnbGridtowary->DBGrid1->setFocus();
        EXPECT_TRUE(g().DokumentRR) << przycisk;
        EXPECT_TRUE(w->CommandLabel1->Caption().startsWith(u"Faktura Vat RR nr 6/"_s))
            << w->CommandLabel1->Caption().toStdString();
        EXPECT_FALSE(w->frmRR->isHidden());
        EXPECT_EQ(w->frmRR->title(), u"Dowód tożsamości sprzedawcy"_s);
        EXPECT_EQ(w->sstabkontrahenci->tabText(0), u"Sprzedaw&ca"_s);
    };
    naglowek("cmdOK(1)", true);
    naglowek("cmdOK(0)", true);
    key(Qt::Key_F10);
    const auto zapisany = [&] {
        auto rs = db->query(u"SELECT d.CZY_RR, d.NR_RR, l.VAT_STAWKA, l.W_VAT_WARTOSC FROM dokumenty_zakupu d JOIN "
                            u"listy_towarowe_zakupu l ON l.NR_LISTY = d.LISTA_TOWAROWA WHERE d.ID = ?"_s,
                            {lastId()});
        return u"%1 %2 %3 %4"_s.arg(rs.getInt(0) != 0 ? u"RR"_s : u"PZ"_s).arg(rs.getInt(1)).arg(rs.getString(2),
                                                                       platform::text::formatShortest(rs.getCurrency(3)));
    };
    EXPECT_EQ(zapisany(), u"RR 6 7 1,4"_s);

    g().ZmianaDokumentu = true;
    w->PokazDokument(lastId(), 2);
    naglowek("cmdOK(0)", false);
    key(Qt::Key_F10);
    EXPECT_EQ(zapisany(), u"RR 6 7 1,4"_s);
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

// A VAT RR invoice (10 × 2,15 at 7 %) corrected to 8 in the window, opened as the browser's
// "&Faktura korygująca" opens it: the correction is a VAT RR correction, with the invoice's RR
// number and the farmer's identity document, numbered as a correction, -4,30 / -0,31, and JPK_V7M
// files it, valid by its schema, with DokumentZakupu VAT_RR as it files the invoice.
TEST_F(frmDokumentZakupTest, AVatRrInvoicesCorrectionIsAVatRrCorrection)
{
    g().StawkiVat[4] = u"7"_s;
    db->execute(u"UPDATE firma SET NAZWA=?, NIP2=?, KOD_US=?, ULICA=?, NR_DOMU=?, MIASTO=?, KOD=?, POCZTA=?"_s,
                {u"Hurtownia Żółw"_s, u"123-456-32-18"_s, u"1471"_s, u"Polna"_s, u"5"_s, u"Warszawa"_s,
                 u"00-950"_s, u"Warszawa"_s});
    g().DokumentRR = g().WywolanieRR = true;
    g().NumerRR = 17;
    GridLine l = typed(u"Jabłka"_s, u"J1"_s, "10", "2,15");
    l[K::Vat] = u"7"_s;
    lines.afterColUpdate(l, K::Netto, false);
    PurchaseForm rr = form({l});
    rr.DataDokumentu = QDate::currentDate();
    rr.DataTransakcji = QDate::currentDate().addDays(-5); // due in 14 days: 9 days from today
    rr.dokumentDostawcy = u"RR 5"_s;
    rr.dowod = {u"DO"_s, u"ABC123"_s, u"Wójt"_s, u"01-01-2020"_s};
    ASSERT_TRUE(savePurchase(serwer, rr));
    const qint32 rrId = lastId();
    ASSERT_NE(stored(rrId).getInt(u"CZY_RR"), 0);


    g().BiezacaGrupaDokumentu = 150;
    w->PokazDokument(rrId, 3);
    EXPECT_FALSE(w->frmRR->isHidden()) << "the farmer's identity document shows";
    EXPECT_EQ(w->txtNumerDowodu->text(), u"ABC123"_s);
    EXPECT_EQ(w->txtPlatnosc->text(), u"14"_s) << "the correction shows the term of the document it corrects";
    // it opens with the cursor on the first line's quantity: the keys start there
    ASSERT_TRUE(focus() && w->UnbGridtowary->isAncestorOf(focus())) << testing_support::focusName().toStdString();
    EXPECT_EQ(w->UnbGridtowary->DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(w->UnbGridtowary->COl(), KolumnaZakupu::Ilosc);
    typeEnter(u"8"_s);
    key(Qt::Key_F10);
    const qint32 korekta = lastId();
    ASSERT_NE(korekta, rrId);
    {
        auto rs = stored(korekta);
        EXPECT_EQ(rs.getString(u"RODZAJ"), u"FVZK"_s);
        EXPECT_NE(rs.getInt(u"CZY_RR"), 0);
        EXPECT_EQ(rs.getInt(u"NR_RR"), 17);
        EXPECT_EQ(rs.getString(u"NR_DOW"), u"ABC123"_s);
        EXPECT_EQ(rs.getInt(u"KOREKTA_DO_DOKUMENTU"), rrId);
        EXPECT_NE(rs.getInt(u"NUMER"), 17) << "numbered as a correction";
        EXPECT_EQ(rs.getDate(u"DATA_PLATNOSCI"), QDate::currentDate().addDays(9));
    }

    const QStringList linie = v7m();
    EXPECT_EQ(magazyn_jpk_test::wartosci(linie, u"DokumentZakupu"_s), (QStringList{u"VAT_RR"_s, u"VAT_RR"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(linie, u"K_42"_s), (QStringList{u"21.5"_s, u"-4.3"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(linie, u"K_43"_s), (QStringList{u"1.51"_s, u"-0.31"_s}));
}

// A purchase of 01-03 due in 14 days, on 15-03, corrected months later: the correction shows the
// term of 14 days, never the days from its own date back to 15-03 (below zero), and is stored due
// on 15-03 with that term; changed, the correction keeps its due date.
TEST_F(frmDokumentZakupTest, APurchaseCorrectionKeepsTheTermOfTheDocumentItCorrects)
{
    PurchaseForm f = form({typed(u"Cukier"_s, u"CUK"_s, "10", "4,65")});
    f.platnosc = u"Przelew"_s;
    ASSERT_TRUE(savePurchase(serwer, f));
    const qint32 zakup = lastId();
    const QDate termin(2026, 3, 15);
    ASSERT_EQ(stored(zakup).getDate(u"DATA_PLATNOSCI"), termin);
    const auto zapisanyTermin = [&](qint32 id) {
        auto rs = stored(id);
        return std::pair(rs.getDate(u"DATA_PLATNOSCI"), rs.getInt(u"W_CIAGU_DNI"));
    };

    w->PokazDokument(zakup, 3);
    EXPECT_EQ(w->txtPlatnosc->text(), u"14"_s);
    typeEnter(u"8"_s); // the cursor stands on the first line's quantity
    key(Qt::Key_F10);
    const qint32 korekta = lastId();
    ASSERT_NE(korekta, zakup);
    EXPECT_EQ(zapisanyTermin(korekta), std::pair(termin, 14));

    g().ZmianaDokumentu = true;
    w->PokazDokument(korekta, 2);
    EXPECT_EQ(w->txtPlatnosc->text(), u"14"_s);
    goTo(0, KolumnaZakupu::Ilosc);
    typeEnter(u"7"_s);
    key(Qt::Key_F10);
    ASSERT_NE(lastId(), korekta) << "stored anew";
    EXPECT_EQ(zapisanyTermin(lastId()), std::pair(termin, 14));
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

// The supplier's number is asked where the JPK needs it as the proof of a purchase: a purchase of
// coffee at 23 % is not stored without it (the field takes the cursor), a bicycle bought used from
// a private person (no VAT to deduct) and a VAT RR invoice (proved by its own RR number) are
// stored as they are, and the month's JPK_V7M is made, valid by its schema, with the proof of each
// purchase that deducts VAT: the bicycle, with none to deduct, has no row.
TEST_F(frmDokumentZakupTest, TheSupplierNumberIsAskedWhereTheJpkNeedsIt)
{
    db->execute(u"UPDATE firma SET NAZWA=?, NIP2=?, KOD_US=?, ULICA=?, NR_DOMU=?, MIASTO=?, KOD=?, POCZTA=?"_s,
                {u"Hurtownia Żółw"_s, u"123-456-32-18"_s, u"1471"_s, u"Polna"_s, u"5"_s, u"Warszawa"_s,
                 u"00-950"_s, u"Warszawa"_s});
    const auto line = [&](const QString &nazwa, const QString &indeks, const QString &ilosc, const QString &vat,
                          const QString &netto) {
        typeGoods(0, nazwa, indeks);
        goTo(0, KolumnaZakupu::Ilosc);
        typeEnter(ilosc);
        goTo(0, KolumnaZakupu::Vat);
        typeEnter(vat);
        goTo(0, KolumnaZakupu::Netto);
        typeEnter(netto);
        key(Qt::Key_Down);
    };
    const auto count = [&] { return db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM dokumenty_zakupu"_s).toInt(); };

    line(u"Kawa"_s, u"KAW"_s, u"2"_s, u"23"_s, u"10"_s);
    ScriptedUi::expectText(u"Nie podałeś numeru dokumentu dostawcy."_s, platform::ui::vbOK);
    key(Qt::Key_F10);
    EXPECT_EQ(count(), 0) << "not stored without the supplier's number";
    EXPECT_EQ(w->UnbGridtowary->Rows(), 1) << "the document stays as typed";
    ASSERT_EQ(focus(), w->txtDokumentDostawcy);
    testing_support::typeKeys(u"FV 7/2026"_s);
    key(Qt::Key_F10);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(stored(lastId()).getString(u"NR_DOKUMENTU_DOSTAWCY"), u"FV 7/2026"_s);
    const QString kawa = stored(lastId()).getString(u"NR_ROZSZERZENIE");

    line(u"Rower"_s, u"ROW"_s, u"1"_s, u"zw"_s, u"300"_s);
    key(Qt::Key_F10);
    ASSERT_EQ(count(), 2) << "used goods from a private person: no VAT to deduct, nothing asked";
    const QString rower = stored(lastId()).getString(u"NR_ROZSZERZENIE");

    ScriptedUi::expectInputText(u"Potwierdź numer dokumentu RR"_s, u"4"_s);
    w->WejdzRR();
    ASSERT_TRUE(g().DokumentRR);
    w->txtRodzajDowodu->setText(u"DO"_s);
    w->txtNumerDowodu->setText(u"ABC123"_s);
    line(u"Jabłka"_s, u"JAB"_s, u"10"_s, u"8"_s, u"2,15"_s);
    key(Qt::Key_F10);
    ASSERT_EQ(count(), 3) << "a VAT RR invoice is proved by its own number";
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(ScriptedUi::log().size(), 2) << "the supplier's number asked once, the RR number confirmed";

    const QStringList linie = v7m();
    EXPECT_EQ(magazyn_jpk_test::wartosci(linie, u"DowodZakupu"_s),
              (QStringList{u"FV 7/2026"_s, u"4/"_s + rok()}))
        << "the coffee's PZ is " << kawa.toStdString() << ", the bicycle's " << rower.toStdString();
    EXPECT_EQ(magazyn_jpk_test::wartosci(linie, u"K_43"_s), (QStringList{u"4.6"_s, u"1.72"_s}));
}

// Cukier typed by its gross unit price in a company of net prices, 10 x 4,19 at 23 %: the line is
// 34,06 / 7,84 / 41,90 and the document states what its line does, on the screen, as stored, in
// the month's purchase register and in JPK_V7M. Herbata typed by its net price beside it, 3 x 1,11
// (3,33 / 0,77 / 4,10), is summed by its net: the rate is 37,39 / 8,61 / 46,00, where summing both
// by their nets gives 8,60 of VAT. Kasza 1 x 1,00 and Kakao 1 x 4,00 typed by their gross
// prices come to lines their net prices would give alike (0,81 / 0,19 and 3,25 / 0,75): each line
// keeps the price it was typed by, so the rate is their gross, 4,06 / 0,94 / 5,00, never their
// nets' 4,06 / 0,93 / 4,99, and so it stays when the purchase is changed and saved again.
TEST_F(frmDokumentZakupTest, APurchaseStatesItsLinesSummedAsTheyWerePriced)
{
    g().CenyOdNetto = true;
    db->execute(u"UPDATE firma SET NAZWA=?, NIP2=?, KOD_US=?, ULICA=?, NR_DOMU=?, MIASTO=?, KOD=?, POCZTA=?"_s,
                {u"Hurtownia Żółw"_s, u"123-456-32-18"_s, u"1471"_s, u"Polna"_s, u"5"_s, u"Warszawa"_s,
                 u"00-950"_s, u"Warszawa"_s});
    struct Linia {
        const char *nazwa, *indeks, *ilosc;
        int kolumna;
        const char *cena;
    };
    const struct {
        const char *name;
        QList<Linia> linie;
        const char *netto, *vat, *brutto;
    } cases[] = {{"gross typed", {{"Cukier", "CUK", "10", KolumnaZakupu::Brutto, "4,19"}}, "34.06", "7.84", "41.90"},
                 {"gross and net typed",
                  {{"Cukier", "CUK", "10", KolumnaZakupu::Brutto, "4,19"},
                   {"Herbata", "HER", "3", KolumnaZakupu::Netto, "1,11"}},
                  "37.39",
                  "8.61",
                  "46.00"},
                 {"gross typed, alike by net",
                  {{"Kasza", "KAS", "1", KolumnaZakupu::Brutto, "1,00"},
                   {"Kakao", "KAK", "1", KolumnaZakupu::Brutto, "4,00"}},
                  "4.06",
                  "0.94",
                  "5.00"}};
    QStringList k42, k43;
    Currency naliczony;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 0; n < c.linie.size(); ++n) {
            const Linia &l = c.linie[n];
            typeGoods(n, QString::fromUtf8(l.nazwa), QString::fromUtf8(l.indeks));
            goTo(n, KolumnaZakupu::Ilosc);
            typeEnter(QString::fromUtf8(l.ilosc));
            goTo(n, KolumnaZakupu::Vat);
            typeEnter(u"23"_s);
            goTo(n, l.kolumna);
            typeEnter(QString::fromUtf8(l.cena));
            key(Qt::Key_Down);
        }
        if (c.linie.size() == 1) {
            EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::WartNetto, 0), kw("34.06"));
            EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::WartVat, 0), kw("7.84"));
            EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::WartBrutto, 0), kw("41.90"));
        }
        const QList<Currency> kwoty{kw(c.netto), kw(c.vat), kw(c.brutto)};
        QStringList teksty;
        for (const Currency &k : kwoty)
            teksty << platform::text::formatMoney(k);
        const auto pokazane = [&] {
            return QStringList{w->LVWartosci->topLevelItem(0)->text(1), w->LVWartosci->topLevelItem(1)->text(1),
                               w->LVWartosci->topLevelItem(2)->text(1)};
        };
        EXPECT_EQ(pokazane(), teksty);
        supplierNumber();
        key(Qt::Key_F10);
        auto rs = stored(lastId());
        EXPECT_EQ((QList<Currency>{rs.getCurrency(u"WARTOSC_NETTO"), rs.getCurrency(u"WARTOSC_VAT"),
                                   rs.getCurrency(u"WARTOSC_BRUTTO")}),
                  kwoty);
        EXPECT_EQ(
            (QList<Currency>{rs.getCurrency(u"NETTO1"), rs.getCurrency(u"VAT1_W"), rs.getCurrency(u"BRUTTO1")}),
            kwoty);
        // changed: a line's quantity typed again keeps the price the line was typed by
        const qint32 zapisany = lastId();
        g().ZmianaDokumentu = true;
        w->PokazDokument(zapisany, 2);
        goTo(0, KolumnaZakupu::Ilosc);
        typeEnter(QString::fromUtf8(c.linie[0].ilosc));
        EXPECT_EQ(pokazane(), teksty);
        key(Qt::Key_F10);
        ASSERT_NE(lastId(), zapisany) << "stored anew";
        rs = stored(lastId());
        EXPECT_EQ((QList<Currency>{rs.getCurrency(u"WARTOSC_NETTO"), rs.getCurrency(u"WARTOSC_VAT"),
                                   rs.getCurrency(u"WARTOSC_BRUTTO")}),
                  kwoty);
        k42.append(QString::fromLatin1(c.netto));
        k43.append(QString::fromLatin1(c.vat));
        naliczony += kw(c.vat);
    }
    // the month's purchase register and its JPK read the document as stored
    const RegisterData rejestr =
        loadRegister(*db, RegisterTable::Purchases, QDate::currentDate().year(), QDate::currentDate().month());
    ASSERT_EQ(rejestr.documents.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < rejestr.documents.size(); ++i) {
        EXPECT_EQ(rejestr.documents[i].doc.wartoscVat, kw(cases[i].vat));
        EXPECT_EQ(rejestr.documents[i].doc.wartoscBrutto, kw(cases[i].brutto));
    }
    const QStringList linie = v7m();
    EXPECT_EQ(magazyn_jpk_test::wartosci(linie, u"K_42"_s), k42);
    EXPECT_EQ(magazyn_jpk_test::wartosci(linie, u"K_43"_s), k43);
    EXPECT_EQ(magazyn_jpk_test::wartosci(linie, u"PodatekNaliczony"_s),
              QStringList{platform::text::formatShortest(naliczony).replace(u',', u'.')});
}

// PZ of 50 Cukier at 4,65 net, "Gotówka", paid 285,98 in full; changed to 60 (343,17), then to
// 55 (314,57): the clerk is asked whether the rest was paid now. Yes counts it paid in full and hands the
// difference to kasa as a KW, as the first payment went; No keeps what was paid and the rest is
// owed to the supplier, asked again when the total moves again. A paid amount typed anew asks
// nothing; a payment another desk stored while the clerk was asked refuses the save.
TEST_F(frmDokumentZakupTest, AChangedPaidPurchaseAsksWhetherTheDifferenceWasPaid)
{
    const struct {
        const char *name;
        int answer; // 0: no question
        const char *ilosc, *zaplacono;
        QStringList przekazane;
    } cases[] = {
        {"raised, paid now",
         platform::ui::vbYes,
         "60",
         "343.17",
         {u"KW dokumenty_zakupu 57,19 Gotówka@0"_s, u"przelew dokumenty_zakupu 57,19 Gotówka@0"_s}},
        {"raised, owed", platform::ui::vbNo, "60", "285.98", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseForm f = form({typed(u"Cukier"_s, u"CUK"_s, "50", "4,65")});
        f.zaplacono = u"285,98"_s;
        rec.calls.clear();
        ASSERT_TRUE(savePurchase(serwer, f));
        ASSERT_EQ(stored(lastId()).getCurrency(u"WARTOSC_BRUTTO"), kw("285.98"));
        rec.calls.clear();

        w->PokazDokument(lastId(), 2);
        goTo(0, KolumnaZakupu::Ilosc);
        typeEnter(QString::fromLatin1(c.ilosc));
        key(Qt::Key_Down);
        ScriptedUi::expectText(
            u"Wartość dokumentu zmieniła się z 285,98 zł na 343,17 zł, a zapłacono 285,98 zł.\r\n"
            "Czy pozostałe 57,19 zł zapłacono teraz?"_s,
            c.answer);
        key(Qt::Key_F10);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(stored(lastId()).getCurrency(u"WARTOSC_BRUTTO"), kw("343.17"));
        EXPECT_EQ(stored(lastId()).getCurrency(u"ILE_ZAPLACONO"), kw(c.zaplacono));
        rec.calls.removeIf([](const QString &k) { return k.startsWith(u"FVZ"_s); });
        EXPECT_EQ(rec.calls, c.przekazane);
        if (c.answer != platform::ui::vbNo)
            continue;
        // owed 57,19, lowered to 55: asked about the 28,59 left
        rec.calls.clear();
        w->PokazDokument(lastId(), 2);
        goTo(0, KolumnaZakupu::Ilosc);
        typeEnter(u"55"_s);
        key(Qt::Key_Down);
        ScriptedUi::expectText(
            u"Wartość dokumentu zmieniła się z 343,17 zł na 314,57 zł, a zapłacono 285,98 zł.\r\n"
            "Czy pozostałe 28,59 zł zapłacono teraz?"_s,
            platform::ui::vbNo);
        key(Qt::Key_F10);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(stored(lastId()).getCurrency(u"ILE_ZAPLACONO"), kw("285.98"));
        // the paid amount typed anew says itself what was paid
        w->PokazDokument(lastId(), 2);
        goTo(0, KolumnaZakupu::Ilosc);
        typeEnter(u"60"_s);
        key(Qt::Key_Down);
        w->txtZaplacono->setText(u"300,00"_s);
        key(Qt::Key_F10);
        EXPECT_EQ(stored(lastId()).getCurrency(u"ILE_ZAPLACONO"), kw("300"));
    }

    // paid on another desk while the clerk was asked: the save refuses, naming the payment
    PurchaseForm f = form({typed(u"Cukier"_s, u"CUK"_s, "50", "4,65")});
    f.zaplacono = u"285,98"_s;
    ASSERT_TRUE(savePurchase(serwer, f));
    const qint32 id = lastId();
    w->PokazDokument(id, 2);
    goTo(0, KolumnaZakupu::Ilosc);
    typeEnter(u"60"_s);
    key(Qt::Key_Down);
    ScriptedUi::expectText(u"Wartość dokumentu zmieniła się z 285,98 zł na 343,17 zł"_s, platform::ui::vbYes, [&] {
        db->execute(u"UPDATE dokumenty_zakupu SET ILE_ZAPLACONO=? WHERE ID=?"_s,
                    {QVariant::fromValue(kw("300")), id});
        zapiszWplate(*db, u"dokumenty_zakupu"_s, id, kw("14.02"), QDate::currentDate());
    });
    ScriptedUi::expectText(u"Ten dokument"_s, platform::ui::vbOK);
    key(Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(lastId(), id) << "nothing stored";
    EXPECT_EQ(stored(id).getCurrency(u"ILE_ZAPLACONO"), kw("300"));
    EXPECT_EQ(stored(id).getCurrency(u"WARTOSC_BRUTTO"), kw("285.98"));
}


// The same PZ paid 285,98 lowered to 40 (228,78) is not stored without a word: before the file is
// held the clerk is told it is paid 57,20 above its total and that the overpayment stays paid until
// the save offers it back, which it does as a KP of 57,20.
TEST_F(frmDokumentZakupTest, ALoweredPaidPurchaseSaysWhatBecomesOfTheOverpayment)
{
    PurchaseForm f = form({typed(u"Cukier"_s, u"CUK"_s, "50", "4,65")});
    f.zaplacono = u"285,98"_s;
    ASSERT_TRUE(savePurchase(serwer, f));
    rec.calls.clear();
    w->PokazDokument(lastId(), 2);
    goTo(0, KolumnaZakupu::Ilosc);
    typeEnter(u"40"_s);
    key(Qt::Key_Down);
    ScriptedUi::expectText(
        u"Wartość dokumentu zmieniła się z 285,98 zł na 228,78 zł, a zapłacono 285,98 zł.\r\n"
        "Dokument jest zapłacony o 57,20 zł więcej, niż wynosi jego wartość. Nadpłata pozostaje w dokumencie, a po "
        "zapisie jej zwrot od dostawcy zostanie przekazany tak jak zapłata (Gotówka)."_s,
        platform::ui::vbOK, [&] { EXPECT_EQ(ws->transactionLevel(), 0); });
    key(Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(ScriptedUi::log().last().title, u"Nadpłata"_s);
    EXPECT_EQ(stored(lastId()).getCurrency(u"WARTOSC_BRUTTO"), kw("228.78"));
    EXPECT_EQ(stored(lastId()).getCurrency(u"ILE_ZAPLACONO"), kw("285.98"));
    rec.calls.removeIf([](const QString &k) { return k.startsWith(u"FVZ"_s); });
    EXPECT_EQ(rec.calls, QStringList{u"KP dokumenty_zakupu 57,2 Gotówka@0"_s});
}

// Unit prices typed to four decimals stay so on the screen, in the lines, the lots and the goods;
// each line's value is the product rounded once, and the document adds up as the supplier's does.
TEST_F(frmDokumentZakupTest, APurchasePriceKeepsTheDecimalsTyped)
{
    const struct {
        const char *indeks, *ilosc, *cena, *pokazana, *zapisana, *wartosc;
    } linie[] = {{"A1", "10", "12,345", "12,345", "12.345", "123.45"},
                 {"B1", "20", "4,567", "4,567", "4.567", "91.34"},
                 {"C1", "30", "3,333", "3,333", "3.333", "99.99"}};
    int n = 0;
    for (const auto &l : linie) {
        goTo(n, KolumnaZakupu::Nazwa);
        typeEnter(u"Towar "_s + QString::fromUtf8(l.indeks));
        goTo(n, KolumnaZakupu::Indeks);
        typeEnter(QString::fromUtf8(l.indeks));
        goTo(n, KolumnaZakupu::Ilosc);
        typeEnter(QString::fromUtf8(l.ilosc));
        goTo(n, KolumnaZakupu::Netto);
        typeEnter(QString::fromUtf8(l.cena));
        key(Qt::Key_Down);
        QAbstractItemModel *m = w->UnbGridtowary->DBGrid1->model();
        EXPECT_EQ(m->index(n, KolumnaZakupu::Netto).data().toString(), QString::fromUtf8(l.pokazana)) << l.indeks;
        EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::WartNetto, n), kw(l.wartosc)) << l.indeks;
        ++n;
    }
    EXPECT_EQ(gridTotals(w->UnbGridtowary->MyData(), w->UnbGridtowary->Rows(), true).netto, kw("314.78"));
    supplierNumber();
    key(Qt::Key_F10);
    auto rs = db->query(u"SELECT WARTOSC_NETTO, LISTA_TOWAROWA FROM dokumenty_zakupu"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), kw("314.78"));
    for (const auto &l : linie) {
        const QString indeks = QString::fromUtf8(l.indeks);
        const Currency cena = kw(l.zapisana);
        auto p = db->query(u"SELECT CENA_ZAKUPU_N, W_CENA_ZAKUPU_N FROM listy_towarowe_zakupu WHERE NR_LISTY=? "
                           "AND INDEKS=?"_s,
                           {rs.getInt(1), indeks});
        ASSERT_FALSE(p.eof()) << l.indeks;
        EXPECT_EQ(p.getCurrency(0), cena) << l.indeks;
        EXPECT_EQ(p.getCurrency(1), kw(l.wartosc)) << l.indeks;
        EXPECT_EQ(db->query(u"SELECT CENA_ZAKUPU_N FROM towary WHERE INDEKS=?"_s, {indeks}).getCurrency(0), cena)
            << l.indeks;
    }
}

// The first purchase of a fresh company by keys: F2 lists the goods entered on their cards though
// none is in stock, Enter on the one searched for fills the line and leaves the cursor in Ilość,
// the Vat cell refuses a rate not in use, and goods that never had a price are asked nothing.
TEST_F(frmDokumentZakupTest, TheFirstPurchaseListsTheGoodsAndTheCursorGoesToTheQuantity)
{
    g().TrybMagazynu = 1;
    for (const auto &[nazwa, indeks] : {std::pair{u"Kawa"_s, u"KAW"_s}, std::pair{u"Herbata"_s, u"HER"_s}})
        db->insert(u"TOWARY"_s, {{u"NAZWA"_s, nazwa},
                                 {u"INDEKS"_s, indeks},
                                 {u"VAT_Z"_s, u"23"_s},
                                 {u"VAT_S"_s, u"23"_s},
                                 {u"JM"_s, u"szt."_s},
                                 {u"ILOSC"_s, QVariant::fromValue(Currency())},
                                 {u"ILOSC_CALKOWITA"_s, QVariant::fromValue(Currency())},
                                 {u"NR_MAGAZYNU"_s, 1}});
    int n = 0;
    for (const char *szukane : {"her", "kaw"}) {
        SCOPED_TRACE(szukane);
        goTo(n, KolumnaZakupu::Nazwa);
        key(Qt::Key_F2);
        auto *lista = OknoKlasy<frmListaTowarow>();
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(lista->isVisible());
        EXPECT_FALSE(lista->Check1->isChecked());
        EXPECT_EQ(lista->ListView1->model()->rowCount(), 2) << "every good, whatever its stock";
        // the list is a window of its own here: the clerk is in it
        QApplication::setActiveWindow(lista->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista->window()));
        lista->szukajTXT->setFocus();
        ASSERT_EQ(focus(), lista->szukajTXT);
        testing_support::typeKeys(QString::fromLatin1(szukane));
        QTest::keyClick(lista->szukajTXT, Qt::Key_Return);
        EXPECT_FALSE(lista->isVisible());
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_TRUE(focus() && w->UnbGridtowary->isAncestorOf(focus())) << testing_support::focusName().toStdString();
        EXPECT_EQ(w->UnbGridtowary->COl(), KolumnaZakupu::Ilosc);
        testing_support::typeKeys(u"20"_s);
        key(Qt::Key_Return);
        EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::Ilosc, n), kw("20"));
        EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Jm, n).toString(), u"szt."_s);
        // a price typed into the Vat cell is refused with the rates in use, and the cell keeps it
        goTo(n, KolumnaZakupu::Vat);
        ScriptedUi::expectText(u"Stawka VAT może być jedną ze stawek w użyciu: "_s, platform::ui::vbOK);
        typeEnter(u"4,567"_s);
        EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Vat, n).toString(), u"23"_s);
        key(Qt::Key_Escape);
        goTo(n, KolumnaZakupu::Vat);
        typeEnter(u"ZW"_s);
        EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Vat, n).toString().toLower(), u"zw"_s);
        goTo(n, KolumnaZakupu::Netto);
        typeEnter(u"4,567"_s);
        key(Qt::Key_Down);
        ++n;
    }
    // no price to differ from: no question
    key(Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::log().size(), 2) << "only the two refusals of the Vat cell";
    EXPECT_EQ(stock(u"KAW"_s), kw("20"));
    EXPECT_EQ(db->query(u"SELECT CENA_ZAKUPU_N FROM towary WHERE INDEKS='HER'"_s).getCurrency(0), kw("4.567"));
    delete OknoKlasy<frmListaTowarow>(); // a window of its own, hidden: nothing else closes it
}

// The selling prices a line will set are shown under the lines before the save, with those that
// replace the prices the goods hold now.
TEST_F(frmDokumentZakupTest, TheSellingPricesALineSetsAreShownBeforeTheSave)
{
    for (int k = 1; k <= 5; ++k)
        g().MarzeZakupu[std::size_t(k)] = Currency::fromUnits(10 * k);
    db->insert(u"TOWARY"_s, {{u"NAZWA"_s, u"Kawa"_s},
                             {u"INDEKS"_s, u"KAW"_s},
                             {u"VAT_Z"_s, u"23"_s},
                             {u"VAT_S"_s, u"23"_s},
                             {u"CENA_SN_1"_s, QVariant::fromValue(kw("19.99"))},
                             {u"CENA_SB_1"_s, QVariant::fromValue(kw("24.59"))},
                             {u"CENA_SN_2"_s, QVariant::fromValue(kw("14.82"))},
                             {u"CENA_SN_3"_s, QVariant::fromValue(kw("21.99"))},
                             {u"CENA_SB_3"_s, QVariant::fromValue(kw("27.05"))},
                             {u"CENA_SN_4"_s, QVariant::fromValue(kw("22.99"))},
                             {u"CENA_SB_4"_s, QVariant::fromValue(kw("28.28"))},
                             {u"CENA_SN_5"_s, QVariant::fromValue(kw("23.99"))},
                             {u"CENA_SB_5"_s, QVariant::fromValue(kw("29.51"))},
                             {u"ILOSC"_s, QVariant::fromValue(Currency())},
                             {u"NR_MAGAZYNU"_s, 1}});
    typeGoods(0, u"Kawa"_s, u"KAW"_s);
    goTo(0, KolumnaZakupu::Netto);
    typeEnter(u"12,35"_s);
    const QString opis = w->lblCenySprzedazy->text();
    EXPECT_TRUE(opis.startsWith(u"Ceny sprzedaży po zapisie: 13,59 · 14,82 · 16,06 · 17,29 · 18,53"_s))
        << opis.toStdString();
    // the gross price of the level moves with it, at the goods' sale rate, and is named too
    EXPECT_TRUE(opis.contains(u"Zmienione ceny sprzedaży: S.1 19,99 → 13,59 (brutto 24,59 → 16,72)"_s))
        << opis.toStdString();
    EXPECT_FALSE(opis.contains(u"S.2"_s)) << "an unchanged price is not named";
    EXPECT_TRUE(w->lblCenySprzedazy->isVisible());
    EXPECT_TRUE(w->rect().contains(w->lblCenySprzedazy->geometry()));
    // the whole note shows: its lines wrapped at the label's width take no more than its height
    EXPECT_LE(w->lblCenySprzedazy->heightForWidth(w->lblCenySprzedazy->width()), w->lblCenySprzedazy->height())
        << "the note is cut at the window's bottom";
    goTo(1, KolumnaZakupu::Nazwa);
    EXPECT_EQ(w->lblCenySprzedazy->text(), QString()) << "the new line sets nothing yet";
}

// A receipt from an order at the price the goods' lot holds (6,50, gross 7,995 at 23 %, as a receipt
// makes it): the standard mode sells the lot at
// the prices the line shows (the default margin of 10 %: S.1 7,15); the average and the LIFO modes
// receive into the lot, which keeps its 8,00, and the window says so instead of 7,15. The lot's
// value is what it held and what the receipt brought.
TEST_F(frmDokumentZakupTest, AReceiptFromAnOrderShowsTheSellingPricesItLeaves)
{
    const struct {
        int tryb;
        const char *opis, *sn1, *sb1;
        bool zachowuje;
    } cases[] = {{1, "7,15", "7.15", "8.79", false}, {3, "8,00", "8.00", "9.84", true}, {4, "8,00", "8.00", "9.84", true}};
    for (const auto &[tryb, widoczna, sn1, sb1, zachowuje] : cases) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        for (int k = 1; k <= 5; ++k)
            g().MarzeZakupu[std::size_t(k)] = Currency::fromUnits(10);
        const QString indeks = u"OL%1"_s.arg(tryb);
        const qint32 lot = qint32(db->insert(u"TOWARY"_s,
                                             {{u"NAZWA"_s, u"Olej"_s},
                                              {u"INDEKS"_s, indeks},
                                              {u"VAT_Z"_s, u"23"_s},
                                              {u"VAT_S"_s, u"23"_s},
                                              {u"JM"_s, u"szt"_s},
                                              {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(kw("6.50"))},
                                              {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(kw("7.995"))},
                                              {u"CENA_SN_1"_s, QVariant::fromValue(kw("8.00"))},
                                              {u"CENA_SB_1"_s, QVariant::fromValue(kw("9.84"))},
                                              {u"ILOSC"_s, QVariant::fromValue(kw("4"))},
                                              {u"ILOSC_CALKOWITA"_s, QVariant::fromValue(kw("4"))},
                                              {u"DATA_ZAKUPU"_s, QDate(2026, 1, 2)},
                                              {u"NR_MAGAZYNU"_s, 1}}));
        suite_test::RecordStartingQuantity(*db, lot);
        const qint32 id = zamowienie(u"ZDD"_s, tryb, {Wiersz{indeks, "10", lot, false, u"Olej"_s}});
        db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, CENA_B=?, VAT_STAWKA='23' WHERE NR_LISTY="
                    u"(SELECT LISTA_TOWAROWA FROM DOKUMENTY_ZAMOWIENIA WHERE ID=?)"_s,
                    {QVariant::fromValue(kw("6.50")), QVariant::fromValue(kw("8.00")), id});
        db->execute(u"UPDATE DOKUMENTY_ZAMOWIENIA SET KLIENT_NAZWA='Dostawca' WHERE ID=?"_s, {id});
        w->PokazZamowienie(id);
        goTo(0, KolumnaZakupu::Ilosc);
        const QString opis = w->lblCenySprzedazy->text();
        EXPECT_TRUE(opis.startsWith(u"Ceny sprzedaży po zapisie: "_s + QString::fromLatin1(widoczna)))
            << opis.toStdString();
        EXPECT_EQ(opis.contains(u"zachowuje swoje ceny sprzedaży"_s), zachowuje) << opis.toStdString();
        EXPECT_EQ(opis.contains(u"Zmienione ceny sprzedaży: S.1 8,00 → 7,15"_s), !zachowuje) << opis.toStdString();
        ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, platform::ui::vbYes);
        supplierNumber();
        key(Qt::Key_F10);
        auto rs = db->query(u"SELECT ILOSC, CENA_ZAKUPU_N, CENA_SN_1, CENA_SB_1 FROM towary WHERE ID=?"_s, {lot});
        EXPECT_EQ(rs.getCurrency(0), kw("14"));
        EXPECT_EQ(rs.getCurrency(1), kw("6.50"));
        EXPECT_EQ(rs.getCurrency(2), kw(sn1)) << "the lot sells at what the window showed";
        EXPECT_EQ(rs.getCurrency(3), kw(sb1));
        EXPECT_EQ((rs.getCurrency(0) * rs.getCurrency(1)).roundHalfAwayFromZero(2),
                  (kw("4") * kw("6.50") + kw("10") * kw("6.50")).roundHalfAwayFromZero(2));
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM towary WHERE INDEKS=?"_s, {indeks}).toInt(), 1);
    }
}

// The totals, the quantity total and "Wystaw" follow a line as soon as a cell of it is written,
// before the line is left; F10 with a cell still being typed stores that cell.
TEST_F(frmDokumentZakupTest, TheTotalsFollowEveryCellTyped)
{
    db->insert(u"TOWARY"_s, {{u"NAZWA"_s, u"Kawa"_s},
                             {u"INDEKS"_s, u"KAW"_s},
                             {u"VAT_Z"_s, u"23"_s},
                             {u"ILOSC"_s, QVariant::fromValue(Currency())},
                             {u"NR_MAGAZYNU"_s, 1}});
    typeGoods(0, u"Kawa"_s, u"KAW"_s);
    goTo(0, KolumnaZakupu::Ilosc);
    typeEnter(u"2"_s);
    goTo(0, KolumnaZakupu::Netto);
    typeEnter(u"10"_s);
    ASSERT_EQ(w->UnbGridtowary->CurrentLine(), 0);
    EXPECT_EQ(w->LVWartosci->topLevelItem(0)->text(1), u"20,00"_s);
    EXPECT_EQ(w->LVWartosci->topLevelItem(2)->text(1), u"24,60"_s);
    EXPECT_EQ(w->txtIloscRazem->text(), u"Ilość razem: 2"_s);
    EXPECT_TRUE(w->cmdWystaw->isEnabled());

    goTo(0, KolumnaZakupu::Ilosc);
    QTest::keyClick(focus(), Qt::Key_3); // typed, not yet written
    ASSERT_NE(qobject_cast<QLineEdit *>(focus()), nullptr) << "the cell is in edit";
    supplierNumber();
    key(Qt::Key_F10);
    EXPECT_EQ(stock(u"KAW"_s), kw("3"));
    EXPECT_EQ(stored(lastId()).getCurrency(u"WARTOSC_BRUTTO"), kw("36.90"));
}

// The quantity total under the lines is the loaded lines' own in every mode.
TEST_F(frmDokumentZakupTest, TheQuantityTotalIsTheLoadedLines)
{
    ASSERT_TRUE(savePurchase(
        serwer, form({typed(u"Towar"_s, u"T1"_s, "2", "10"), typed(u"Kawa"_s, u"K1"_s, "1,5", "4")})));
    const qint32 fvz = lastId();
    for (const qint32 tryb : {1, 2, 3}) {
        SCOPED_TRACE(tryb);
        w->WyczyscDokument();
        w->PokazDokument(fvz, tryb);
        EXPECT_EQ(w->txtIloscRazem->text(), u"Ilość razem: 3,5"_s);
        EXPECT_EQ(w->IloscRazem, kw("3.5"));
    }
}

// Emptying the list ("Wyczyść listę towarową") or the document ("Wyczyść dokument", as an issue
// does) leaves no total and no quantity total of the lines gone.
TEST_F(frmDokumentZakupTest, AnEmptiedListShowsNoTotals)
{
    ASSERT_TRUE(savePurchase(
        serwer, form({typed(u"Towar"_s, u"T1"_s, "2", "10"), typed(u"Kawa"_s, u"K1"_s, "1,5", "4")})));
    const qint32 fvz = lastId();
    for (const qint16 polecenie : {qint16(11), qint16(10)}) {
        SCOPED_TRACE(polecenie);
        w->WyczyscDokument();
        w->PokazDokument(fvz, 2);
        ASSERT_EQ(w->txtIloscRazem->text(), u"Ilość razem: 3,5"_s);
        w->UsePopupMenu(u"zakup"_s, polecenie);
        EXPECT_EQ(w->txtIloscRazem->text(), u"Ilość razem: 0"_s);
        EXPECT_EQ(w->IloscRazem, Currency());
        for (int wiersz = 0; wiersz < 3; ++wiersz)
            EXPECT_EQ(w->LVWartosci->topLevelItem(wiersz)->text(1), u"0,00"_s) << wiersz;
    }
}

TEST_F(frmDokumentZakupTest, AScannedLineKeepsAnEmptyPKWiU)
{
    g().BiezacaGrupaDokumentu = 100; // as the purchase menu sets it
    g().IloscSterujacych = 2;
    g().KodySterujace[1] = 17; // Ctrl
    g().KodySterujace[2] = 74; // J
    db->insert(u"TOWARY"_s, {{u"NAZWA"_s, u"Kawa"_s},
                             {u"INDEKS"_s, u"KAW-1"_s},
                             {u"VAT_Z"_s, u"23"_s},
                             {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(kw("10"))},
                             {u"CENA_SN_1"_s, QVariant::fromValue(kw("12.50"))},
                             {u"KOD_KRESKOWY"_s, u"5901"_s}});
    goTo(0, KolumnaZakupu::KodKreskowy);
    key(Qt::Key_Control, Qt::ControlModifier);
    for (const QChar ch : u"5901"_s) {
        QTest::keyPress(focus(), char(ch.unicode()));
        QTest::keyRelease(focus(), char(ch.unicode()));
    }
    key(Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::Nazwa, 0).toString(), u"Kawa"_s);
    EXPECT_EQ(w->UnbGridtowary->Amount(KolumnaZakupu::marza(1), 0), kw("25"));
    EXPECT_EQ(w->UnbGridtowary->Cell(KolumnaZakupu::PKWiU, 0).toString(), QString());
}

} // namespace
} // namespace magazyn::test
