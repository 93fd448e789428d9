// Documents reached from the main window's menus through the document browser and the editors
// it opens, saved by their real saves and followed into the VAT register and the JPK files.

#include "magazyn/core/Globals.h"
#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/jpk/JpkFiles.h"
#include "magazyn/jpk/tests/support/JpkSchemas.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/register/frmdokumenty_przegladanie.h"
#include "magazyn/reports/ReportCriteria.h"
#include "magazyn/reports/ReportRows.h"
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesEditor.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/frmDokument.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/sales/header/DokProp.h"
#include "magazyn/shell/ServiceWiring.h"
#include "magazyn/vat_registers/RegisterData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/ShellTestSupport.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/ModalScript.h"
#include "platform/text/PolishFormat.h"
#include "tests/support/StoredLots.h"

#include <QAction>
#include <QMap>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace platform::ui;
using magazyn_shell_test::ShellTest;

namespace {

Currency kwota(const char *tekst) { return Currency::fromDecimalText(QString::fromLatin1(tekst)); }

class BrowserDocumentsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        wiring = std::make_unique<ServiceWiring>([this](QWidget *w) { okno().PokazOkno(w); });
        otworzFirme();
        // the documents are followed into the register and the files, not onto paper
        PoZapisie kroki = wiring->serwer().poZapisie();
        kroki.druk = nullptr;
        kroki.paragon = nullptr;
        wiring->serwer().setPoZapisie(kroki);
        okno().show();
        QApplication::setActiveWindow(&okno());
        g().PrawoSprzedaz = g().PrawoZakup = g().PrawoKonfiguracja = true;
        g().PlatnikVat = 1;
        g().CenyOdNetto = true;
        g().KierunekCenDokumentu = true;
        g().NazwaUzytkownika = u"Jan"_s;
        g().DataRobocza = QDate::currentDate();
        db().execute(u"DELETE FROM firma"_s);
        db().insert(u"firma"_s, {{u"nazwa"_s, u"Hurtownia Żółw Sp. z o.o."_s},
                                 {u"nip2"_s, u"123-456-32-18"_s},
                                 {u"kod_us"_s, u"1471"_s},
                                 {u"prawna_fizyczna"_s, false},
                                 {u"wojewodztwo"_s, u"mazowieckie"_s},
                                 {u"powiat"_s, u"Warszawa"_s},
                                 {u"gmina"_s, u"Warszawa"_s},
                                 {u"ulica"_s, u"Polna"_s},
                                 {u"nr_domu"_s, u"5"_s},
                                 {u"miasto"_s, u"Warszawa"_s},
                                 {u"kod"_s, u"00-950"_s},
                                 {u"poczta"_s, u"Warszawa"_s}});
        klient = qint32(db().insert(u"kontrahenci"_s, {{u"NAZWA"_s, u"Sklep Ala"_s},
                                                       {u"NIP2"_s, u"521-000-00-00"_s},
                                                       {u"ULICA"_s, u"Długa 1"_s},
                                                       {u"KOD"_s, u"00-001"_s},
                                                       {u"MIASTO"_s, u"Łódź"_s},
                                                       {u"FORMA_PLATNOSCI"_s, u"Gotówka"_s},
                                                       {u"TERMIN"_s, 7}}));
    }
    void TearDown() override
    {
        okno_.reset();
        wiring.reset();
        ShellTest::TearDown();
    }

    // A lot of `ilosc` sold at `cenaN` net at the rate, bought at `zakupN` net (23 %) on `zakupiono`.
    qint32 towar(const QString &indeks, const QString &nazwa, const char *ilosc, const char *cenaN,
                 const QString &stawka, const char *zakupN = "1.00", QDate zakupiono = QDate(2024, 1, 2))
    {
        const Currency n = kwota(cenaN), z = kwota(zakupN);
        return suite_test::StoreLot(db(), {{u"INDEKS"_s, indeks},
                                           {u"NAZWA"_s, nazwa},
                                           {u"ILOSC"_s, QVariant::fromValue(kwota(ilosc))},
                                           {u"ILOSC_CALKOWITA"_s, QVariant::fromValue(kwota(ilosc))},
                                           {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(z)},
                                           {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(z + basMain::ObliczVat(u"23"_s, z, 0))},
                                           {u"CENA_SN_1"_s, QVariant::fromValue(n)},
                                           {u"CENA_SB_1"_s, QVariant::fromValue(n + basMain::ObliczVat(stawka, n, 0))},
                                           {u"VAT_Z"_s, u"23"_s},
                                           {u"VAT_S"_s, stawka},
                                           {u"JM"_s, u"szt"_s},
                                           {u"DATA_ZAKUPU"_s, zakupiono},
                                           {u"NR_MAGAZYNU"_s, 1}});
    }

    // A sales document of kind `typ` (3 receipt, 4 WZ) for the customer, issued by the editor under
    // the form "Gotówka" (paid), or another form unpaid, dated `dzien` (today when not given):
    // `ilosc` of each goods. Its id.
    qint32 sprzedaz(qint32 typ, const QList<std::pair<qint32, const char *>> &linie,
                    const QString &forma = QStringLiteral("Gotówka"), QDate dzien = QDate())
    {
        SalesEditor e;
        MemorySalesLines l;
        e.PelnyNumer = [](qint32 n, QDate d) { return DokProp::GetPelnyNumer(n, d); };
        e.TypDokumentu = typ;
        e.WyczyscDokument(l);
        if (dzien.isValid())
            e.DataDokumentu = e.DataTransakcji = e.DataTransakcjiDo = dzien;
        EXPECT_TRUE(e.WybranoKontrahenta(klient));
        e.lstPlatnosc = forma;
        int nr = 0;
        for (const auto &[towarId, ilosc] : linie) {
            l.setLine(nr++);
            EXPECT_TRUE(e.WybranoTowar(towarId, l));
            l.ColSet(SalesColumn::Ilosc, QString::fromLatin1(ilosc));
            e.AfterColUpdate(SalesColumn::Ilosc, l);
            e.AfterUpdate(l);
        }
        if (forma != u"Gotówka"_s)
            e.txtZaplacono = u"0,00"_s;
        EXPECT_EQ(WystawDokument(e, l), WynikWystawienia::Zapisany);
        return db().scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }

    // Each lot of `indeks`: quantity and its value at its net purchase price, by ID.
    QList<std::pair<Currency, Currency>> partie(const QString &indeks)
    {
        QList<std::pair<Currency, Currency>> p;
        for (auto rs = db().query(u"SELECT ILOSC, CENA_ZAKUPU_N FROM towary WHERE INDEKS=? ORDER BY ID"_s, {indeks});
             !rs.eof(); rs.next())
            p.append({rs.getCurrency(0), (rs.getCurrency(0) * rs.getCurrency(1)).roundHalfAwayFromZero(2)});
        return p;
    }

    // The lines of sales document `id`: code, quantity, net purchase value and what its records took.
    QStringList linieZakupu(qint32 id)
    {
        QStringList w;
        for (auto rs = db().query(
                 u"SELECT l.INDEKS, l.ILOSC, l.WARTOSC_CENA_ZAKUPU_N, (SELECT COALESCE(SUM(p.ILOSC), 0) FROM "
                 u"POBRANIA_PARTII p WHERE p.LISTA='LISTY_TOWAROWE_SPRZEDAZY' AND p.LINIA=l.ID) AS \"p [CURRENCY]\" "
                 u"FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d ON d.LISTA_TOWAROWA=l.NR_LISTY "
                 u"WHERE d.ID=? ORDER BY l.ID"_s,
                 {id});
             !rs.eof(); rs.next())
            w << u"%1 %2 %3 %4"_s.arg(rs.getString(0), platform::text::formatShortest(rs.getCurrency(1)),
                                      platform::text::formatShortest(rs.getCurrency(2)),
                                      platform::text::formatShortest(rs.getCurrency(3)));
        return w;
    }

    // The summary of report 15 of this month: its label and the texts beside it.
    QMap<QString, QStringList> raport15()
    {
        ReportCriteria k;
        k.rodzaj = 15;
        k.zakladki = {true, true, true, true, true};
        k.okres.rodzaj = common::ReportPeriod::Miesiac;
        k.okres.rok = QDate::currentDate().year();
        k.okres.miesiac = QDate::currentDate().month();
        const KontekstRaportu ctx{db(), 1, 2, {}};
        common::ReportRows out;
        wypelnijRaport(ctx, k, out);
        QMap<QString, QStringList> w;
        for (const QVariantList &r : out.podsumowania)
            if (!r.isEmpty())
                for (const QVariant &v : r.mid(1))
                    w[r.first().toString()] << v.toString();
        return w;
    }

    QVariantList wiersz(const QString &tabela, const QString &kolumny, qint32 id)
    {
        auto rs = db().query(u"SELECT %1 FROM %2 WHERE ID=?"_s.arg(kolumny, tabela), {id});
        QVariantList w;
        if (!rs.eof())
            for (int i = 0; i < rs.columnCount(); ++i)
                w.append(rs.value(i));
        return w;
    }

    static void klawisz(Qt::Key k)
    {
        QWidget *f = QApplication::focusWidget();
        QTest::keyPress(f, k);
        QTest::keyRelease(f, k);
    }
    static void pisz(const QString &tekst)
    {
        for (const QChar ch : tekst) {
            QWidget *f = QApplication::focusWidget();
            QTest::keyPress(f, char(ch.unicode()));
            QTest::keyRelease(f, char(ch.unicode()));
        }
    }
    // The quantity of line `linia` typed in the sales window's grid, the line then left.
    static void ilosc(frmDokument *w, int linia, const QString &ilosc)
    {
        QTableView *view = w->UnbGridtowary->DBGrid1;
        view->setFocus();
        view->setCurrentIndex(view->model()->index(linia, SalesColumn::Ilosc));
        pisz(ilosc);
        klawisz(Qt::Key_Return);
        view->setCurrentIndex(view->model()->index(linia + 1, SalesColumn::Nazwa)); // the line is accepted
    }
    // A line added in the sales window: `indeks` typed in the spare line, then its quantity.
    static void dodajLinie(frmDokument *w, const QString &indeks, const QString &nowa)
    {
        const int spare = w->UnbGridtowary->Rows();
        QTableView *view = w->UnbGridtowary->DBGrid1;
        view->setFocus();
        view->setCurrentIndex(view->model()->index(spare, SalesColumn::Indeks));
        pisz(indeks);
        klawisz(Qt::Key_Return);
        ilosc(w, spare, nowa);
    }
    frmDokument *edytor() { return qobject_cast<frmDokument *>(okno().Okno(u"frmDokument"_s)); }

    frmdokumenty_przegladanie *przegladarka()
    {
        return qobject_cast<frmdokumenty_przegladanie *>(okno().Okno(u"frmdokumenty_przegladanie"_s));
    }

    // The browser's result page: the items' texts.
    static QStringList pozycje(frmdokumenty_przegladanie *b)
    {
        QStringList t;
        for (int i = 0; i < b->ListView1->topLevelItemCount(); ++i)
            t << b->ListView1->topLevelItem(i)->text(0);
        return t;
    }
    static void zaznacz(frmdokumenty_przegladanie *b, const QString &tekst, Qt::CheckState stan = Qt::Checked)
    {
        for (int i = 0; i < b->ListView1->topLevelItemCount(); ++i)
            if (QTreeWidgetItem *item = b->ListView1->topLevelItem(i); item->text(0) == tekst) {
                item->setCheckState(0, stan);
                b->ListView1->setCurrentItem(item);
                item->setSelected(true);
                return;
            }
        ADD_FAILURE() << "no item " << tekst.toStdString();
    }

    // The JPK_V7M of this month, valid by its schema, as lines.
    QStringList v7m()
    {
        using namespace jpk;
        ParametryJPK p;
        p.rok = QDate::currentDate().year();
        p.miesiac = QDate::currentDate().month();
        p.dataRobocza = g().DataRobocza;
        p.email = u"biuro@zolw.pl"_s;
        const QByteArray plik = PlikJPK(RodzajPliku::V7M, db(), czytajFirme(db()), p);
        EXPECT_TRUE(magazyn_jpk_test::ValidByItsSchema(plik, RodzajPliku::V7M));
        QStringList l = QString::fromUtf8(plik).split(u"\r\n"_s);
        l.removeAll(QString());
        return l;
    }

    // The sales register's rows of document `rodzaj` `numer` this month: net and VAT by rate.
    QMap<QString, std::pair<Currency, Currency>> wRejestrze(const QString &rodzaj, const QString &numer)
    {
        QMap<QString, std::pair<Currency, Currency>> w;
        const RegisterData r =
            loadRegister(db(), RegisterTable::Sales, QDate::currentDate().year(), QDate::currentDate().month());
        for (const RegisterDocument &d : r.documents)
            if (d.doc.rodzaj == rodzaj && d.doc.nrRozszerzenie == numer)
                for (const auto &s : d.doc.stawki) {
                    w[s.stawka].first += s.netto;
                    w[s.stawka].second += s.vat;
                }
        return w;
    }

    // The clerk picks `opis` ("FVS 1/2026") in the sales browser, told it was corrected before when
    // `korygowany`, and corrects it in the sales window: the header dated `dzien` (F5) when given,
    // the first line's quantity typed `nowa`, the boxes `komunikaty` said at the issue. The ID of the
    // last sales document stored then.
    qint32 koryguj(const QString &opis, bool korygowany, const QString &nowa, const QStringList &komunikaty = {},
                   QDate dzien = QDate())
    {
        okno().akcja(u"mnuprzegladanieSprz"_s)->trigger();
        frmdokumenty_przegladanie *b = przegladarka();
        EXPECT_NE(b, nullptr);
        if (!b)
            return 0;
        b->cmdkoniec->click();
        zaznacz(b, opis, Qt::Unchecked);
        if (korygowany)
            ScriptedUi::expectText(u"Dokument był już korygowany."_s, vbOK);
        b->cmdkorekta->click();
        frmDokument *w = edytor();
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        if (dzien.isValid()) {
            testing_support::ModalScript naglowek;
            naglowek.on(u"frmDokProp"_s, [&](QWidget *dialog) {
                for (const char *pole : {"txtData(0)", "txtData(1)"})
                    testing_support::type(dialog, pole, platform::text::formatDate(dzien));
                testing_support::click(dialog, "cmdOK(0)");
            });
            QTableView *view = w->UnbGridtowary->DBGrid1;
            view->setFocus();
            view->setCurrentIndex(view->model()->index(0, SalesColumn::Nazwa));
            klawisz(Qt::Key_F5); // the header dialog
            QApplication::setActiveWindow(w);
        }
        ilosc(w, 0, nowa);
        for (const QString &k : komunikaty)
            ScriptedUi::expectText(k, vbOK);
        w->cmdWystaw->click();
        return db().scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }

    std::unique_ptr<ServiceWiring> wiring;
    qint32 klient = 0;
};

// "Faktura VAT do ..." > "WZ": the browser opens on the delivery notes; the clerk ticks the two
// (16,00 / 1,28 at 8 %, 30,00 / 1,50 at 5 %), goes back to tick a receipt in the receipts' list
// (8,00 / 0,64 at 8 %) and "Faktura" makes the invoice of the three, with a line added in the
// editor (10,00 / 2,30 at 23 %): 64,00 / 5,72 / 69,72. The invoice takes them in; the register and
// JPK_V7M tax the notes and the line in its month, the receipt's part as FP, 5,72 of VAT in all.
TEST_F(BrowserDocumentsTest, TheWzItemInvoicesDeliveryNotesIntoTheRegisterAndTheJpk)
{
    const qint32 maka = towar(u"MK"_s, u"Mąka"_s, "100", "8.00", u"8"_s);
    const qint32 cukier = towar(u"CK"_s, u"Cukier"_s, "100", "15.00", u"5"_s);
    towar(u"SL"_s, u"Sól"_s, "100", "5.00", u"23"_s);
    const qint32 wz1 = sprzedaz(TypWZ, {{maka, "2"}});
    const qint32 wz2 = sprzedaz(TypWZ, {{cukier, "2"}});
    const qint32 pas = sprzedaz(KwotyParagonu::TypParagonu, {{maka, "1"}});
    const auto numer = [&](qint32 id) {
        return wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, id).value(0).toString();
    };
    const QString nr1 = numer(wz1), nr2 = numer(wz2), nrPas = numer(pas);

    ScriptedUi::expectText(u"Aby wystawić  Fakturę/Rachunek do Paragonów/WZ należy:"_s, vbOK);
    okno().akcja(u"mnufakturado(1)"_s)->trigger();
    frmdokumenty_przegladanie *b = przegladarka();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->lstgrupa_dokumentow->currentText(), u"Sprzedaż"_s);
    EXPECT_EQ(b->lsttyp_dokumentu->currentText(), u"WZ"_s);
    b->cmdkoniec->click();
    ASSERT_EQ(pozycje(b), (QStringList{u"WZS "_s + nr1, u"WZS "_s + nr2}));
    EXPECT_TRUE(b->cmdDoDok[0]->isVisible()) << "Faktura";
    zaznacz(b, u"WZS "_s + nr1);
    zaznacz(b, u"WZS "_s + nr2);
    // the receipt ticked in its own list; the notes stay ticked
    b->cmdpoczatek->click();
    b->lsttyp_dokumentu->setCurrentIndex(2);
    emit b->lsttyp_dokumentu->activated(2);
    b->cmdkoniec->click();
    ASSERT_EQ(pozycje(b), QStringList{u"PAS "_s + nrPas});
    zaznacz(b, u"PAS "_s + nrPas);
    b->cmdpoczatek->click();
    b->lsttyp_dokumentu->setCurrentIndex(3);
    emit b->lsttyp_dokumentu->activated(3);
    b->cmdkoniec->click();
    for (int i = 0; i < b->ListView1->topLevelItemCount(); ++i)
        EXPECT_EQ(b->ListView1->topLevelItem(i)->checkState(0), Qt::Checked) << i;
    b->cmdDoDok[0]->click();

    auto *w = edytor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtListaDoDok->text(), u"WZS %1;WZS %2;PAS %3;"_s.arg(nr1, nr2, nrPas));
    EXPECT_EQ(w->txtKontrahent[0]->text(), u"Sklep Ala"_s);
    // a line added in the editor: the salt's index typed in the spare line
    dodajLinie(w, u"SL"_s, u"2"_s);
    w->cmdWystaw->click();

    const qint32 faktura = db().scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    const QVariantList f = wiersz(u"dokumenty_sprzedazy"_s,
                                  u"RODZAJ, DO_DOK, WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, NR_ROZSZERZENIE"_s, faktura);
    ASSERT_EQ(f.value(0).toString(), u"FVS"_s);
    EXPECT_EQ(f.value(1).toString(), u"WZS %1;WZS %2;PAS %3;"_s.arg(nr1, nr2, nrPas));
    EXPECT_EQ(f.value(2).value<Currency>(), kwota("64.00"));
    EXPECT_EQ(f.value(3).value<Currency>(), kwota("5.72"));
    EXPECT_EQ(f.value(4).value<Currency>(), kwota("69.72"));
    for (qint32 id : {wz1, wz2, pas})
        EXPECT_TRUE(wiersz(u"dokumenty_sprzedazy"_s, u"ID"_s, id).isEmpty()) << "the invoice took " << id << " in";

    // the register holds the notes and the line added in the invoice's row; the receipt stays its own
    const QMap<QString, std::pair<Currency, Currency>> taxed = {
        {u"8"_s, {kwota("16"), kwota("1.28")}}, {u"5"_s, {kwota("30"), kwota("1.50")}}, {u"23"_s, {kwota("10"), kwota("2.30")}}};
    EXPECT_EQ(wRejestrze(u"FVS"_s, f.value(5).toString()), taxed);
    EXPECT_EQ(wRejestrze(u"PAS"_s, nrPas), (QMap<QString, std::pair<Currency, Currency>>{{u"8"_s, {kwota("8"), kwota("0.64")}}}));
    // JPK_V7M: the receipt (RO), the invoice's part that repeats it (FP), the rest taxed: 5,72 in all
    const QStringList jpk = v7m();
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"DowodSprzedazy"_s), (QStringList{nrPas, f.value(5).toString(), f.value(5).toString()}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"TypDokumentu"_s), (QStringList{u"RO"_s, u"FP"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_15"_s), (QStringList{u"0"_s, u"0"_s, u"30"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_16"_s), (QStringList{u"0"_s, u"0"_s, u"1.5"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_17"_s), (QStringList{u"8"_s, u"8"_s, u"16"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_18"_s), (QStringList{u"0.64"_s, u"0.64"_s, u"1.28"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_19"_s), (QStringList{u"0"_s, u"0"_s, u"10"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_20"_s), (QStringList{u"0"_s, u"0"_s, u"2.3"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"PodatekNalezny"_s), QStringList{u"5.72"_s});
}

// FVS A23 × 3 corrected 3 -> 2 from the browser; the clerk picks the invoice again, is told it
// was corrected, and corrects 2 -> 1: the second correction corrects the first (the state the
// window showed), -10,00 / -2,30 / -12,30 in the register and JPK_V7M, and the stock is 99.
TEST_F(BrowserDocumentsTest, ASecondCorrectionOfAnInvoiceCorrectsItsLatestState)
{
    const qint32 a23 = towar(u"A23"_s, u"Młotek"_s, "100", "10.00", u"23"_s);
    const qint32 fvs = sprzedaz(1, {{a23, "3"}});
    const QString nr = wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, fvs).value(0).toString();
    QList<qint32> korekty;
    for (const char *nowa : {"2", "1"}) {
        SCOPED_TRACE(nowa);
        // the invoice was paid in full: what the correction takes off stays paid, and is said
        const qint32 ostatni = koryguj(u"FVS "_s + nr, !korekty.isEmpty(), QString::fromLatin1(nowa),
                                       {u"Dokument jest zapłacony o 12,30 zł więcej"_s});
        ASSERT_NE(ostatni, korekty.isEmpty() ? fvs : korekty.last()) << "the correction was saved";
        korekty.append(ostatni);
    }
    const QVariantList druga = wiersz(u"dokumenty_sprzedazy"_s, u"RODZAJ, KOREKTA_DO_DOKUMENTU, NR_ROZSZERZENIE"_s,
                                      korekty[1]);
    EXPECT_EQ(druga.value(0).toString(), u"FVSK"_s);
    EXPECT_EQ(druga.value(1).toInt(), korekty[0]) << "a correction of a correction points at it";
    EXPECT_EQ(db().scalar(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary WHERE INDEKS='A23'"_s).value<Currency>(), kwota("99"));
    EXPECT_EQ(wRejestrze(u"FVSK"_s, druga.value(2).toString()),
              (QMap<QString, std::pair<Currency, Currency>>{{u"23"_s, {kwota("-10"), kwota("-2.30")}}}));
    const QStringList jpk = v7m();
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_19"_s), (QStringList{u"30"_s, u"-10"_s, u"-10"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_20"_s), (QStringList{u"6.9"_s, u"-2.3"_s, u"-2.3"_s}));
}

// FIFO: Kawa 2 at 10,00 and 8 at 12,00, Herbata 10 at 5,00, Cukier 5 at 3,00. "Faktura VAT do ..." >
// "WZ" invoices WZ (Kawa 2) and PAS (Herbata 1); in the editor Kawa is raised to 3 and Cukier 1
// added. The sources took their goods; the invoice takes what they did not: 1 Kawa at 12,00 (its
// line worth 2 at 10,00 + 12,00 = 32,00) and 1 Cukier at 3,00, recorded on their lines, so report 15
// counts a cost of 40,00 beside 74,00 of sales. Deleted, the invoice gives back what it took and
// the sources come back.
TEST_F(BrowserDocumentsTest, AnInvoiceOfDeliveryNotesTakesTheGoodsItsOwnLinesAdd)
{
    g().TrybMagazynu = 2;
    const qint32 kawa = towar(u"KA"_s, u"Kawa"_s, "2", "20.00", u"23"_s, "10.00", QDate(2024, 1, 2));
    towar(u"KA"_s, u"Kawa"_s, "8", "20.00", u"23"_s, "12.00", QDate(2024, 2, 2));
    const qint32 herbata = towar(u"HE"_s, u"Herbata"_s, "10", "8.00", u"23"_s, "5.00");
    towar(u"CU"_s, u"Cukier"_s, "5", "6.00", u"23"_s, "3.00");
    const qint32 wz = sprzedaz(TypWZ, {{kawa, "2"}});
    const qint32 pas = sprzedaz(KwotyParagonu::TypParagonu, {{herbata, "1"}});
    const auto numer = [&](qint32 id) {
        return wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, id).value(0).toString();
    };
    const QString nrWz = numer(wz), nrPas = numer(pas);
    ASSERT_EQ(partie(u"KA"_s), (QList<std::pair<Currency, Currency>>{{kwota("0"), kwota("0")}, {kwota("8"), kwota("96")}}));

    ScriptedUi::expectText(u"Aby wystawić  Fakturę/Rachunek do Paragonów/WZ należy:"_s, vbOK);
    okno().akcja(u"mnufakturado(1)"_s)->trigger();
    frmdokumenty_przegladanie *b = przegladarka();
    ASSERT_NE(b, nullptr);
    b->cmdkoniec->click();
    zaznacz(b, u"WZS "_s + nrWz);
    b->cmdpoczatek->click();
    b->lsttyp_dokumentu->setCurrentIndex(2);
    emit b->lsttyp_dokumentu->activated(2);
    b->cmdkoniec->click();
    zaznacz(b, u"PAS "_s + nrPas);
    b->cmdDoDok[0]->click();

    auto *w = edytor();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->UnbGridtowary->Rows(), 2);
    const int linijkaKawy = w->UnbGridtowary->Cell(SalesColumn::Indeks, 0).toString() == u"KA"_s ? 0 : 1;
    ilosc(w, linijkaKawy, u"3"_s);
    dodajLinie(w, u"CU"_s, u"1"_s);
    w->cmdWystaw->click();

    const qint32 faktura = db().scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    ASSERT_EQ(wiersz(u"dokumenty_sprzedazy"_s, u"RODZAJ"_s, faktura).value(0).toString(), u"FVS"_s);
    EXPECT_EQ(partie(u"KA"_s), (QList<std::pair<Currency, Currency>>{{kwota("0"), kwota("0")}, {kwota("7"), kwota("84")}}));
    EXPECT_EQ(partie(u"CU"_s), (QList<std::pair<Currency, Currency>>{{kwota("4"), kwota("12")}}));
    QStringList linie = linieZakupu(faktura);
    linie.sort();
    EXPECT_EQ(linie, (QStringList{u"CU 1 3 1"_s, u"HE 1 5 0"_s, u"KA 3 32 1"_s}));
    const QMap<QString, QStringList> r15 = raport15();
    EXPECT_EQ(r15.value(u"Wartość sprzedaży "_s).value(0), u"74,00 zł"_s);
    EXPECT_EQ(r15.value(u"Wartość sprzedaży (ceny zakupu)"_s).value(0), u"40,00 zł"_s);
    EXPECT_EQ(r15.value(u"Marża"_s).value(0), u"34,00 zł"_s);

    ASSERT_TRUE(basDokumenty::UsunDokument(faktura, true, false));
    EXPECT_EQ(partie(u"KA"_s), (QList<std::pair<Currency, Currency>>{{kwota("0"), kwota("0")}, {kwota("8"), kwota("96")}}));
    EXPECT_EQ(partie(u"CU"_s), (QList<std::pair<Currency, Currency>>{{kwota("5"), kwota("15")}}));
    EXPECT_EQ(wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, wz).value(0).toString(), nrWz);
    EXPECT_EQ(wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, pas).value(0).toString(), nrPas);
}

// Herbata 8 at 5,00: PAS 3 (5 left) made into FVS through "Faktura VAT do ..." > "Paragonu", which
// is corrected in the browser 3 -> 2 and then 2 -> 1: each correction gives its goods back to the
// lot the receipt took them from (Herbata 6, then 7, worth 35,00), its line worth what it keeps
// (10,00, then 5,00). Deleting the corrections takes them out again: 6, then 5 (25,00).
TEST_F(BrowserDocumentsTest, ACorrectionOfAnInvoiceOfAReceiptGivesItsGoodsBack)
{
    const qint32 herbata = towar(u"HE"_s, u"Herbata"_s, "8", "10.00", u"23"_s, "5.00");
    const qint32 pas = sprzedaz(KwotyParagonu::TypParagonu, {{herbata, "3"}});
    const QString nrPas = wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, pas).value(0).toString();
    ScriptedUi::expectText(u"Aby wystawić  Fakturę/Rachunek do Paragonów/WZ należy:"_s, vbOK);
    okno().akcja(u"mnufakturado(0)"_s)->trigger();
    frmdokumenty_przegladanie *b = przegladarka();
    ASSERT_NE(b, nullptr);
    b->cmdkoniec->click();
    zaznacz(b, u"PAS "_s + nrPas);
    b->cmdDoDok[0]->click();
    ASSERT_NE(edytor(), nullptr);
    edytor()->cmdWystaw->click();
    const qint32 fvs = db().scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    const QString nr = wiersz(u"dokumenty_sprzedazy"_s, u"RODZAJ, NR_ROZSZERZENIE"_s, fvs).value(1).toString();
    ASSERT_EQ(partie(u"HE"_s).value(0), std::pair(kwota("5"), kwota("25")));

    struct Krok {
        const char *ilosc, *stan, *wartosc, *zakup;
    };
    QList<qint32> korekty;
    for (const Krok k : {Krok{"2", "6", "30", "10"}, Krok{"1", "7", "35", "5"}}) {
        SCOPED_TRACE(k.ilosc);
        const qint32 ostatni = koryguj(u"FVS "_s + nr, !korekty.isEmpty(), QString::fromLatin1(k.ilosc),
                                       {u"Dokument jest zapłacony o 12,30 zł więcej"_s});
        ASSERT_NE(ostatni, korekty.isEmpty() ? fvs : korekty.last()) << "the correction was saved";
        korekty.append(ostatni);
        EXPECT_EQ(partie(u"HE"_s).value(0), std::pair(kwota(k.stan), kwota(k.wartosc)));
        EXPECT_EQ(linieZakupu(ostatni), QStringList{u"HE %1 %2 %1"_s.arg(QString::fromLatin1(k.ilosc),
                                                                        QString::fromLatin1(k.zakup))});
    }
    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(korekty[1]));
    EXPECT_EQ(partie(u"HE"_s).value(0), std::pair(kwota("6"), kwota("30")));
    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(korekty[0]));
    EXPECT_EQ(partie(u"HE"_s).value(0), std::pair(kwota("5"), kwota("25")));
}

// A23 100 bought three months back at 2,00 and sold at 10,00: FVS x 3 by Przelew dated two months
// back, its correction 3 -> 2 a month back, then corrected again today 2 -> 1, the invoice picked in
// the browser ("Dokument był już korygowany.") or the sales window opened on the invoice itself:
// the window shows its latest state, 2, and the second correction corrects the first, -10,00 /
// -2,30 / -12,30, the stock 99 worth 198,00 (the window opened on the invoice showed its 3 and the
// save refused: "Nie ma na magazynie wystarczającej ilości towaru do skasowania.").
TEST_F(BrowserDocumentsTest, ASecondCorrectionMonthsAfterTheInvoiceCorrectsItsLatestState)
{
    const QDate dzis = QDate::currentDate();
    for (const bool zPrzegladarki : {true, false}) {
        SCOPED_TRACE(zPrzegladarki);
        const QString kod = zPrzegladarki ? u"A23"_s : u"A24"_s;
        DokumentZakupu pz;
        pz.NUMER = zPrzegladarki ? 1 : 2;
        pz.NR_ROZSZERZENIE = u"%1/Z"_s.arg(pz.NUMER);
        pz.DATA_DOKUMENTU = pz.DATA_TRANSAKCJI = dzis.addMonths(-3);
        pz.FORMA_PLATNOSCI = u"Przelew"_s;
        pz.Dostawca = {0, u"Dostawca"_s, u"555"_s, u"Polna 2"_s, u"26-600"_s, u"Radom"_s, AkcjaKontrahenta::Brak};
        PozycjaDokumentu l;
        l.NAZWA = u"Młotek"_s;
        l.INDEKS = kod;
        l.ILOSC = kwota("100");
        l.JM = u"szt"_s;
        l.VAT_STAWKA = u"23"_s;
        l.CENA_N = kwota("2.00");
        l.CENA_B = kwota("2.46");
        l.W_CENA_N = kwota("200");
        l.W_VAT_WARTOSC = kwota("46");
        l.W_CENA_B = kwota("246");
        l.CENA_S[0] = kwota("10.00");
        pz.Pozycje = {l};
        ASSERT_EQ(wiring->serwer().DokumentZakupuZapisz(pz, 1), -1);
        const qint32 towarId = db().scalar(u"SELECT ID FROM towary WHERE INDEKS=?"_s, {kod}).toInt();
        const qint32 fvs = sprzedaz(1, {{towarId, "3"}}, u"Przelew"_s, dzis.addMonths(-2));
        const QString nr = wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, fvs).value(0).toString();
        const qint32 k1 = koryguj(u"FVS "_s + nr, false, u"2"_s, {}, dzis.addMonths(-1));
        ASSERT_NE(k1, fvs) << "the first correction was saved";
        qint32 k2 = 0;
        if (zPrzegladarki) {
            k2 = koryguj(u"FVS "_s + nr, true, u"1"_s);
        } else {
            okno().akcja(u"mnufaktura(0)"_s)->trigger();
            frmDokument *w = edytor();
            ASSERT_NE(w, nullptr);
            w->PokazDokument(fvs, 3);
            EXPECT_EQ(w->UnbGridtowary->Amount(SalesColumn::Ilosc, 0), kwota("2")) << "its latest state";
            ilosc(w, 0, u"1"_s);
            w->cmdWystaw->click();
            k2 = db().scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
        }
        ASSERT_NE(k2, k1) << "the second correction was saved";
        const QVariantList druga = wiersz(u"dokumenty_sprzedazy"_s, u"RODZAJ, KOREKTA_DO_DOKUMENTU"_s, k2);
        EXPECT_EQ(druga.value(0).toString(), u"FVSK"_s);
        EXPECT_EQ(druga.value(1).toInt(), k1);
        EXPECT_EQ(partie(kod).value(0), std::pair(kwota("99"), kwota("198")));
        auto roznica = db().query(u"SELECT k.WARTOSC_NETTO - p.WARTOSC_NETTO AS \"n [CURRENCY]\", k.WARTOSC_VAT - "
                                  u"p.WARTOSC_VAT AS \"v [CURRENCY]\", k.WARTOSC_BRUTTO - p.WARTOSC_BRUTTO AS "
                                  u"\"b [CURRENCY]\" FROM dokumenty_sprzedazy k JOIN dokumenty_sprzedazy p ON p.ID = "
                                  u"k.KOREKTA_DO_DOKUMENTU WHERE k.ID=?"_s,
                                  {k2});
        EXPECT_EQ((QList<Currency>{roznica.getCurrency(0), roznica.getCurrency(1), roznica.getCurrency(2)}),
                  (QList<Currency>{kwota("-10"), kwota("-2.30"), kwota("-12.30")}));
    }
}

} // namespace
