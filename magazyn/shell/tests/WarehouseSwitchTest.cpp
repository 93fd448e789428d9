// A stored document changed or corrected in its editor after the clerk switched to another
// warehouse through the main window's menu (answering No to the closing of the editor): it is
// weighed, numbered and stored in its own warehouse, whatever warehouse is current.

#include "support/ShellTestSupport.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/register/BrowserQuery.h"
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/frmDokument.h"
#include "magazyn/shell/OtwieraczeRejestru.h"
#include "magazyn/shell/ServiceWiring.h"
#include "magazyn/shell/frmMain.h"
#include "magazyn/warehouse/PwRw.h"
#include "magazyn/warehouse/frmpwrw.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/StoredLots.h"
#include "tests/support/KeyWalk.h"

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;
using magazyn_shell_test::ShellTest;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;

namespace {

Currency kw(const char *text) { return Currency::fromDecimalText(QString::fromUtf8(text)); }

// The printouts a save starts, recorded instead of printed.
class Druki : public IDrukowanie {
public:
    void Drukuj(const QString &wydruk, qint32 parametr, qint32) override
    {
        wydruki << u"%1 %2"_s.arg(wydruk).arg(parametr);
    }
    QStringList wydruki;
};

class WarehouseSwitchTest : public ShellTest {
protected:
    // A company whose main warehouse "A" and shop "B" number on their own, the shop second in the
    // menu; the user logged in; the saves print into `druki`.
    void SetUp() override
    {
        ShellTest::SetUp();
        const QString path = nowaFirma();
        {
            const auto plik = platform::db::Database::open(path);
            plik->execute(u"UPDATE magazyny SET DOKUMENT_ROZSZERZENIE='A' WHERE ID=1"_s);
            plik->execute(u"UPDATE firma SET NIP2='526-000-00-00', ULICA='Polna', NR_DOMU='1', KOD='00-001', "
                          u"MIASTO='Radom'"_s);
            plik->insert(u"magazyny"_s, {{u"ID"_s, 2}, {u"NAZWA"_s, u"Sklep"_s}, {u"DOKUMENT_ROZSZERZENIE"_s, u"B"_s}});
        }
        polaczenie = std::make_unique<ServiceWiring>([this](QWidget *w) { okno().PokazOkno(w); });
        ASSERT_TRUE(okno().OpenDb(QString(), path));
        okno().SprLogowanie(u"Jan"_s);
        ASSERT_EQ(g().BiezacyMagazyn, 1);
        PoZapisie kroki = g().SerwerBazy->poZapisie();
        kroki.druk = &druki;
        kroki.paragon = nullptr;
        kroki.platnosci = nullptr;
        g().SerwerBazy->setPoZapisie(kroki);
    }
    void TearDown() override
    {
        otwieracze.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &okno())
                w->hide();
        polaczenie.reset();
        ShellTest::TearDown();
    }

    // A lot of `ilosc` of Olej at 1,00 net in warehouse `magazyn`, recorded as a goods card records it.
    qint32 partia(qint32 magazyn, const char *ilosc, const char *cena = "1")
    {
        const Currency n = kw(cena);
        const qint32 id = suite_test::StoreLot(db(), {{u"NAZWA"_s, u"Olej"_s},
                                                      {u"INDEKS"_s, u"OL"_s},
                                                      {u"NR_MAGAZYNU"_s, magazyn},
                                                      {u"ILOSC"_s, QVariant::fromValue(kw(ilosc))},
                                                      {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(n)},
                                                      {u"CENA_ZAKUPU_B"_s, QVariant::fromValue((n * kw("1.23")).roundVat())},
                                                      {u"CENA_SN_1"_s, QVariant::fromValue(kw("2"))},
                                                      {u"CENA_SB_1"_s, QVariant::fromValue(kw("2.46"))},
                                                      {u"VAT_Z"_s, u"23"_s},
                                                      {u"VAT_S"_s, u"23"_s},
                                                      {u"JM"_s, u"szt"_s},
                                                      {u"DATA_ZAKUPU"_s, QDate(2026, 1, 2)}});
        db().execute(u"UPDATE towary SET ILOSC_CALKOWITA=(SELECT SUM(ILOSC) FROM towary WHERE INDEKS='OL' AND "
                     u"NR_MAGAZYNU=?) WHERE INDEKS='OL' AND NR_MAGAZYNU=?"_s,
                     {magazyn, magazyn});
        return id;
    }
    Currency ilosc(qint32 lot) { return db().scalar(u"SELECT ILOSC FROM towary WHERE ID=?"_s, {lot}).value<Currency>(); }
    // A lot's value at its purchase price.
    Currency wartosc(qint32 lot)
    {
        auto rs = db().query(u"SELECT ILOSC, CENA_ZAKUPU_N FROM towary WHERE ID=?"_s, {lot});
        return (rs.getCurrency(0) * rs.getCurrency(1)).roundHalfAwayFromZero(2);
    }

    // An invoice of `ilosc` Olej at 2,00 saved in the current warehouse through the service.
    qint32 faktura(const char *ilosc)
    {
        DokumentSprzedazy d;
        d.TypDokumentu = 1;
        d.NUMER = 1;
        d.NR_ROZSZERZENIE = u"1/%1/A"_s.arg(QDate::currentDate().year());
        d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = QDate::currentDate();
        d.FORMA_PLATNOSCI = u"przelew"_s;
        d.KierCenNetto = true;
        d.Nabywca = {0, u"Odbiorca"_s, u"123"_s, u"Długa 1"_s, u"00-001"_s, u"Kielce"_s, AkcjaKontrahenta::Brak};
        d.Platnik = d.Nabywca;
        PozycjaDokumentu p;
        p.NAZWA = u"Olej"_s;
        p.INDEKS = u"OL"_s;
        p.ILOSC = kw(ilosc);
        p.JM = u"szt"_s;
        p.CENA_N = kw("2");
        p.VAT_STAWKA = u"23"_s;
        p.CENA_B = kw("2.46");
        p.W_CENA_N = (p.CENA_N * p.ILOSC).roundVat();
        p.W_CENA_B = (p.CENA_B * p.ILOSC).roundVat();
        p.W_VAT_WARTOSC = p.W_CENA_B - p.W_CENA_N;
        d.Pozycje = {p};
        bool nieSciagaj = false;
        EXPECT_EQ(g().SerwerBazy->DokumentSprzedazyZapisz(d, 1, nieSciagaj), -1);
        druki.wydruki.clear(); // the invoice's own printout
        return db().scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }

    // The document browser's openers over the main window.
    OtwieraczeRejestru &przegladarka()
    {
        if (!otwieracze)
            otwieracze = std::make_unique<OtwieraczeRejestru>(
                okno().mdiArea(), [this](QWidget *w) { return okno().PokazOkno(w); }, [](const QString &) {});
        return *otwieracze;
    }

    // The sales editor holding document `id` in mode `tryb` (2 change, 3 correction), its line's
    // quantity typed as `ilosc`.
    frmDokument *wSprzedazy(qint32 id, int tryb, const QString &ilosc)
    {
        przegladarka().SprzedazPokazDokument(id, tryb);
        frmDokument *w = OknoKlasy<frmDokument>();
        if (!w)
            return nullptr;
        QApplication::setActiveWindow(&okno());
        QTableView *v = w->UnbGridtowary->DBGrid1;
        v->setFocus();
        v->setCurrentIndex(v->model()->index(0, SalesColumn::Ilosc));
        for (const QChar c : ilosc)
            QTest::keyClick(v, c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return w;
    }

    // The shop made current from the menu; the editor with typing in it stays open (No).
    void doSklepu()
    {
        ScriptedUi::expectText(u"Zamknąć okno bez zapisania"_s, vbNo);
        okno().akcja(u"mnumagazynylst(1)"_s)->trigger();
        ASSERT_EQ(ScriptedUi::pending(), 0);
        ASSERT_EQ(g().BiezacyMagazyn, 2);
    }

    // The case of the two tests below.
    void zmiana(int tryb)
    {
        const int rok = QDate::currentDate().year();
        const qint32 a = partia(1, "5");
        const qint32 fvs = faktura("3");
        frmDokument *w = wSprzedazy(fvs, tryb, u"4"_s);
        ASSERT_NE(w, nullptr);
        doSklepu();

        QTest::keyClick(w, Qt::Key_F10);
        EXPECT_EQ(ilosc(a), kw("1"));
        EXPECT_EQ(wartosc(a), kw("5") * kw("1") - kw("4") * kw("1"));
        EXPECT_FALSE(db().scalar(u"SELECT 1 FROM towary WHERE NR_MAGAZYNU=2"_s).isValid());
        auto rs = db().query(u"SELECT RODZAJ, NR_MAGAZYNU, NR_ROZSZERZENIE FROM dokumenty_sprzedazy "
                             u"WHERE ID=(SELECT MAX(ID) FROM dokumenty_sprzedazy)"_s);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.getString(0), tryb == 2 ? u"FVS"_s : u"FVSK"_s);
        EXPECT_EQ(rs.getInt(1), 1);
        EXPECT_EQ(rs.getString(2), u"1/%1/A"_s.arg(rok));
        EXPECT_EQ(db().scalar(u"SELECT Faktura_kor FROM magazyny WHERE ID=2"_s).toInt(), 1);
        EXPECT_EQ(druki.wydruki.size(), 1);
    }

    Druki druki;
    std::unique_ptr<OtwieraczeRejestru> otwieracze;
    std::unique_ptr<ServiceWiring> polaczenie; // the program's services, as at its start
};

// Warehouse A bought 5 and sold 3 (its lot holds 2); the sale changed to 8 after a switch to the
// shop, which holds 10: the change is weighed in A, where 2 + 3 given back = 5 < 8, and the clerk
// told so before "Kontynuować"; No keeps everything as it was.
TEST_F(WarehouseSwitchTest, AChangedSaleIsWeighedInItsOwnWarehouse)
{
    const qint32 a = partia(1, "5");
    const qint32 b = partia(2, "10");
    const qint32 fvs = faktura("3");
    ASSERT_EQ(ilosc(a), kw("2"));
    frmDokument *w = wSprzedazy(fvs, 2, u"8"_s);
    ASSERT_NE(w, nullptr);
    doSklepu();

    ScriptedUi::expectText(u"Brak wystarczającej ilości w magazynie (jest:5)"_s, vbOK);
    ScriptedUi::expectText(u"Kontynuować"_s, vbNo);
    QTest::keyClick(w, Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(ilosc(a), kw("2"));
    EXPECT_EQ(ilosc(b), kw("10"));
    EXPECT_EQ(db().scalar(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM listy_towarowe_sprzedazy"_s).value<Currency>(), kw("3"));
    EXPECT_TRUE(druki.wydruki.isEmpty());
}

// The goods are absent from the shop: a change 3 -> 4 (tryb 2) or a correction to 4 (tryb 3) after
// the switch is weighed in A (2 + 3 = 5, enough) and stored there, a correction under A's series
// and suffix; the lot holds 1, worth 5 x 1,00 received less 4 x 1,00 sold, and the shop's counters
// stay free.
TEST_F(WarehouseSwitchTest, AChangeAfterASwitchIsStoredInItsOwnWarehouse) { zmiana(2); }

TEST_F(WarehouseSwitchTest, ACorrectionAfterASwitchIsStoredInItsOwnWarehouse) { zmiana(3); }

// An RW of warehouse A changed while the shop is current keeps A's number "1/A/yy", shows and
// stores the cost of A's lot (4 x 1,00, not the shop's 2,00), takes from it and leaves the shop's
// counter at 1.
TEST_F(WarehouseSwitchTest, AChangedIssueKeepsItsWarehousesNumberAndCost)
{
    const qint32 a = partia(1, "5");
    const qint32 b = partia(2, "10", "2");
    const QString rok = QDate::currentDate().toString(u"yy"_s);
    pwrw::DokumentWewnetrzny rw;
    rw.RODZAJ = u"RW"_s;
    rw.NAZWA = u"Wydanie"_s;
    rw.numer = u"1"_s;
    rw.etykieta = pwrw::EtykietaNumeru(g().RozszerzenieNumeru, QDate::currentDate());
    rw.data = QDate::currentDate().toString(u"dd-MM-yyyy"_s);
    PozycjaDokumentu p;
    p.NAZWA = u"Olej"_s;
    p.INDEKS = u"OL"_s;
    p.ILOSC = kw("3");
    p.JM = u"szt"_s;
    p.CENA_N = kw("1");
    p.VAT_STAWKA = u"23"_s;
    rw.Pozycje = {p};
    const qint32 id = pwrw::Zapisz(rw, 0, 0);
    ASSERT_GT(id, 0);
    ASSERT_EQ(db().scalar(u"SELECT NR_ROZSZERZENIE FROM DOK_MAG_WEW WHERE ID=?"_s, {id}).toString(), u"1/A/"_s + rok);

    przegladarka().MagazynowyPokazDokument(KindRW, id, 2);
    frmpwrw *w = OknoKlasy<frmpwrw>();
    ASSERT_NE(w, nullptr);
    w->drukuj = [](const QString &, const QVariant &) { return true; };
    w->UnbGridtowary->ColSet(2, u"2"_s);
    w->UnbGridtowary_AfterColUpdate(2);
    doSklepu();
    w->UnbGridtowary->ColSet(2, u"4"_s);
    w->UnbGridtowary_AfterColUpdate(2);
    EXPECT_EQ(w->Linie().value(0).W_CENA_N, kw("4"));
    EXPECT_EQ(w->txtnumer_rozszerzenie->text(), u"A/"_s + rok);
    QTest::keyClick(w, Qt::Key_F10);

    auto rs = db().query(u"SELECT NR_MAGAZYNU, NR_ROZSZERZENIE, WARTOSC_NETTO FROM DOK_MAG_WEW WHERE RODZAJ='RW'"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getInt(0), 1);
    EXPECT_EQ(rs.getString(1), u"1/A/"_s + rok);
    EXPECT_EQ(rs.getCurrency(2), kw("4"));
    EXPECT_EQ(ilosc(a), kw("1"));
    EXPECT_EQ(wartosc(a), kw("5") * kw("1") - kw("4") * kw("1"));
    EXPECT_EQ(ilosc(b), kw("10"));
    EXPECT_EQ(db().scalar(u"SELECT RW FROM magazyny WHERE ID=2"_s).toInt(), 1);
    EXPECT_EQ(suite_test::CheckCompanyDatabase(db()), QStringList());
}

// A new invoice begun in A (Olej typed into its line there) and issued after the switch to the
// shop: before any other question the clerk learns that the goods are A's and the shop is
// current; nothing is stored or taken. Back in A the same invoice is issued.
TEST_F(WarehouseSwitchTest, ANewSaleBegunInAnotherWarehouseSaysSoFirst)
{
    const qint32 a = partia(1, "5");
    db().execute(u"UPDATE firma SET NIP2=NULL"_s); // a company data question stands behind it
    okno().akcja(u"mnufaktura(0)"_s)->trigger();
    frmDokument *w = OknoKlasy<frmDokument>();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&okno());
    w->txtKontrahent[0]->setFocus();
    QTest::keyClicks(w->txtKontrahent[0], u"Odbiorca"_s);
    QTableView *v = w->UnbGridtowary->DBGrid1;
    v->setFocus();
    v->setCurrentIndex(v->model()->index(0, SalesColumn::Indeks));
    testing_support::typeKeys(u"OL"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    v->setCurrentIndex(v->model()->index(0, SalesColumn::Ilosc));
    testing_support::typeKeys(u"2"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(w->UnbGridtowary->Rows(), 1);
    doSklepu();

    ScriptedUi::expectText(u"Towary tego dokumentu wybrano w magazynie „%1”, a bieżący jest magazyn „Sklep”"_s.arg(
                               db().scalar(u"SELECT NAZWA FROM magazyny WHERE ID=1"_s).toString()),
                           vbOK);
    QTest::keyClick(w, Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(ScriptedUi::log().size(), 2) << "the warehouse first, and nothing after it";
    EXPECT_FALSE(db().scalar(u"SELECT 1 FROM dokumenty_sprzedazy"_s).isValid());
    EXPECT_EQ(ilosc(a), kw("5"));
    EXPECT_EQ(w->UnbGridtowary->Rows(), 1) << "the lines stay";

    ScriptedUi::clear();
    ScriptedUi::expectText(u"Zamknąć okno bez zapisania"_s, vbNo);
    okno().akcja(u"mnumagazynylst(0)"_s)->trigger();
    ASSERT_EQ(g().BiezacyMagazyn, 1);
    ScriptedUi::expectText(u"W danych firmy brak NIP"_s, platform::ui::vbYes);
    QTest::keyClick(w, Qt::Key_F10);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(ilosc(a), kw("3"));
    EXPECT_EQ(db().scalar(u"SELECT NR_MAGAZYNU FROM dokumenty_sprzedazy"_s).toInt(), 1);
}

} // namespace
