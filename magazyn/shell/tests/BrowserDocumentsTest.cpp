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
#include "magazyn/register/BrowserQuery.h"
#include "magazyn/warehouse/Protokol.h"
#include "magazyn/warehouse/PwRw.h"
#include "magazyn/warehouse/Wspolne.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/sales/header/DokProp.h"
#include "magazyn/shell/ServiceWiring.h"
#include "magazyn/print_corrections/KorektaSprzedazy.h"
#include "magazyn/vat_registers/RegisterData.h"
#include "magazyn/vat_registers/RejestryVat.h"
#include "common/print/PrintState.h"
#include "platform/print/RecorderDevice.h"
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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QPointer>
#include "platform/text/PolishFormat.h"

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

    // A sales document of kind `typ` (3 receipt, 4 WZ) for the customer (else for nobody named),
    // issued by the editor under the form "Gotówka" (paid), or another form unpaid, dated `dzien`
    // (today when not given): `ilosc` of each goods. Its id.
    qint32 sprzedaz(qint32 typ, const QList<std::pair<qint32, const char *>> &linie,
                    const QString &forma = QStringLiteral("Gotówka"), QDate dzien = QDate(), bool zNabywca = true)
    {
        SalesEditor e;
        MemorySalesLines l;
        e.PelnyNumer = [](qint32 n, QDate d) { return DokProp::GetPelnyNumer(n, d); };
        e.TypDokumentu = typ;
        e.WyczyscDokument(l);
        if (dzien.isValid())
            e.DataDokumentu = e.DataTransakcji = e.DataTransakcjiDo = dzien;
        if (zNabywca) {
            EXPECT_TRUE(e.WybranoKontrahenta(klient));
        }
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
                 u"POBRANIA_PARTII p WHERE p.LISTA='LISTY_TOWAROWE_SPRZEDAZY' AND p.LINIA=l.ID) AS \"p [CURRENCY]\", "
                 u"l.ZAKUP_BRUTTO FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d ON "
                 u"d.LISTA_TOWAROWA=l.NR_LISTY WHERE d.ID=? ORDER BY l.ID"_s,
                 {id});
             !rs.eof(); rs.next())
            w << u"%1 %2 %3 %4 %5"_s.arg(rs.getString(0), platform::text::formatShortest(rs.getCurrency(1)),
                                         platform::text::formatShortest(rs.getCurrency(2)),
                                         platform::text::formatShortest(rs.getCurrency(3)),
                                         platform::text::formatShortest(rs.getCurrency(4)));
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
        QApplication::setActiveWindow(view->window()); // the offscreen screen gives it back after a question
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

    // The browser as the menu's "Faktura VAT do ..." item `pozycja` (0 receipts, 1 delivery notes)
    // opens it, after the directions it shows first.
    frmdokumenty_przegladanie *fakturaDo(int pozycja)
    {
        ScriptedUi::expectText(u"Aby wystawić Fakturę/Rachunek do Paragonów/WZ należy:"_s, vbOK);
        okno().akcja(u"mnufakturado(%1)"_s.arg(pozycja))->trigger();
        return przegladarka();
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
        return magazyn_jpk_test::v7mMiesiaca(db(), QDate::currentDate().year(), QDate::currentDate().month(),
                                             g().DataRobocza);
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

    QString numer(qint32 id) { return wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, id).value(0).toString(); }

    // The invoice `nr` picked in the browser and corrected in the editor to `nowa` pieces (its
    // latest state, when it was corrected before); `nadplata` the box that says what stays paid
    // above the new total, when one is due. The correction's id.
    qint32 korekta(const QString &nr, const char *nowa, bool korygowana, const QString &nadplata = {})
    {
        koryguj(u"FVS "_s + nr, korygowana, QString::fromLatin1(nowa),
                nadplata.isEmpty() ? QStringList() : QStringList{nadplata});
        return db().scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy WHERE RODZAJ='FVSK'"_s).toInt();
    }

    // The texts of every page of the last document the recorder drew, in drawing order.
    static QStringList teksty(const platform::print::RecorderDevice &dev)
    {
        QStringList t;
        if (!dev.documents().isEmpty())
            for (const platform::print::Page &page : dev.documents().last())
                for (const platform::print::Primitive &p : page.items)
                    if (p.kind == platform::print::Kind::Text)
                        t << p.text;
        return t;
    }

    // FIFO: Kawa lot A 2 at 10,00 and lot B 8 at 12,00, Herbata 10 at 5,00, Cukier 5 at 3,00. "Faktura
    // VAT do ..." > "WZ" invoices WZ Kawa 2 and PAS Herbata 1, and Kawa 1 and Cukier 1 are added in
    // the editor. The lot A, the WZ, the PAS and the invoice.
    struct FakturaZrodel {
        qint32 kawa = 0, wz = 0, pas = 0, faktura = 0;
        QString nrWz, nrPas; // as numbered before the invoice took them
    };
    FakturaZrodel fakturaKawy()
    {
        g().TrybMagazynu = 2;
        FakturaZrodel f;
        f.kawa = towar(u"KA"_s, u"Kawa"_s, "2", "20.00", u"23"_s, "10.00", QDate(2024, 1, 2));
        towar(u"KA"_s, u"Kawa"_s, "8", "20.00", u"23"_s, "12.00", QDate(2024, 2, 2));
        const qint32 herbata = towar(u"HE"_s, u"Herbata"_s, "10", "8.00", u"23"_s, "5.00");
        towar(u"CU"_s, u"Cukier"_s, "5", "6.00", u"23"_s, "3.00");
        f.wz = sprzedaz(TypWZ, {{f.kawa, "2"}});
        f.pas = sprzedaz(KwotyParagonu::TypParagonu, {{herbata, "1"}});
        f.nrWz = numer(f.wz);
        f.nrPas = numer(f.pas);
        EXPECT_EQ(partie(u"KA"_s),
                  (QList<std::pair<Currency, Currency>>{{kwota("0"), kwota("0")}, {kwota("8"), kwota("96")}}));

        frmdokumenty_przegladanie *b = fakturaDo(1);
        if (!b) {
            ADD_FAILURE() << "no browser";
            return f;
        }
        b->cmdkoniec->click();
        zaznacz(b, u"WZS "_s + f.nrWz);
        b->cmdpoczatek->click();
        b->lsttyp_dokumentu->setCurrentIndex(2);
        emit b->lsttyp_dokumentu->activated(2);
        b->cmdkoniec->click();
        zaznacz(b, u"PAS "_s + f.nrPas);
        b->cmdDoDok[0]->click();
        frmDokument *w = edytor();
        if (!w) {
            ADD_FAILURE() << "no editor";
            return f;
        }
        EXPECT_EQ(w->UnbGridtowary->Rows(), 2);
        EXPECT_EQ(w->UnbGridtowary->Cell(SalesColumn::Indeks, 0).toString(), u"KA"_s);
        // asked once of the code on two lines
        ScriptedUi::expectText(u"Towar o indeksie: 'KA'\r\n już znajduje się na liście. Czy może tak pozostać?"_s,
                               vbYes);
        dodajLinie(w, u"KA"_s, u"1"_s);
        dodajLinie(w, u"CU"_s, u"1"_s);
        w->cmdWystaw->click();
        f.faktura = db().scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
        EXPECT_EQ(wiersz(u"dokumenty_sprzedazy"_s, u"RODZAJ"_s, f.faktura).value(0).toString(), u"FVS"_s);
        return f;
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
    const QString nr1 = numer(wz1), nr2 = numer(wz2), nrPas = numer(pas);

    frmdokumenty_przegladanie *b = fakturaDo(1);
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
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"DowodSprzedazy"_s),
              (QStringList{nrPas, f.value(5).toString(), f.value(5).toString()}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"TypDokumentu"_s), (QStringList{u"RO"_s, u"FP"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_15"_s), (QStringList{u"0"_s, u"0"_s, u"30"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_16"_s), (QStringList{u"0"_s, u"0"_s, u"1.5"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_17"_s), (QStringList{u"8"_s, u"8"_s, u"16"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_18"_s), (QStringList{u"0.64"_s, u"0.64"_s, u"1.28"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_19"_s), (QStringList{u"0"_s, u"0"_s, u"10"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"K_20"_s), (QStringList{u"0"_s, u"0"_s, u"2.3"_s}));
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"PodatekNalezny"_s), QStringList{u"5.72"_s});
}

// The invoice of a WZ (Herbata 2, Sklep Ala) and of a receipt naming no buyer (Cukier 4), made by
// keys with the receipts' list shown last: it takes the WZ's buyer; F3 > Towar with the cursor on a
// source's line adds Kawa as a line of its own, the sources' lines take no typing, and "Wyczyść
// listę towarową" leaves them. Closed unsaved, the editor leaves both ticks in the browser, whose
// "Faktura" then makes the same invoice: 40,00 / 6,20 / 46,20 of exactly the sources' goods, and
// once it is saved the ticks are gone.
TEST_F(BrowserDocumentsTest, TheInvoiceOfSourcesKeepsTheirLinesAndBuyerWhicheverListShowsLast)
{
    const qint32 cukier = towar(u"CK"_s, u"Cukier"_s, "100", "5.00", u"8"_s);
    const qint32 herbata = towar(u"HB"_s, u"Herbata"_s, "100", "10.00", u"23"_s);
    towar(u"KW"_s, u"Kawa"_s, "100", "20.00", u"23"_s);
    const qint32 wz = sprzedaz(TypWZ, {{herbata, "2"}});
    const qint32 pas = sprzedaz(KwotyParagonu::TypParagonu, {{cukier, "4"}}, u"Gotówka"_s, QDate(), false);
    const QString zrodla = u"WZS %1;PAS %2;"_s.arg(numer(wz), numer(pas));
    const auto alt = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k, Qt::AltModifier);
        QApplication::processEvents();
    };

    frmdokumenty_przegladanie *b = fakturaDo(1);
    ASSERT_NE(b, nullptr);
    alt(Qt::Key_N); // Koniec >>: the delivery notes
    ASSERT_EQ(pozycje(b), QStringList{u"WZS "_s + numer(wz)});
    klawisz(Qt::Key_Space);
    alt(Qt::Key_C); // << Początek
    alt(Qt::Key_J); // the kind: up from WZ to the receipts
    ASSERT_EQ(QApplication::focusWidget(), b->lsttyp_dokumentu);
    klawisz(Qt::Key_Up);
    ASSERT_EQ(b->lsttyp_dokumentu->currentText(), u"Paragon"_s);
    alt(Qt::Key_N);
    ASSERT_EQ(pozycje(b), QStringList{u"PAS "_s + numer(pas)});
    klawisz(Qt::Key_Space);
    alt(Qt::Key_K); // Faktura, the receipts' list shown

    QPointer<frmDokument> w = edytor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtListaDoDok->text(), zrodla);
    EXPECT_EQ(w->txtKontrahent[0]->text(), u"Sklep Ala"_s) << "the buyer of the source that names one";
    UnbGrid *siatka = w->UnbGridtowary;
    const auto nazwy = [&siatka] {
        QStringList n;
        for (int i = 0; i < siatka->Rows(); ++i)
            n << siatka->Cell(SalesColumn::Nazwa, i).toString();
        return n;
    };
    ASSERT_EQ(nazwy(), (QStringList{u"Herbata"_s, u"Cukier"_s}));
    const auto kawaF3 = [&] {
        QApplication::setActiveWindow(&okno()); // the offscreen screen gives it back after a menu
        QTableView *view = siatka->DBGrid1;
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, SalesColumn::Nazwa));
        klawisz(Qt::Key_F3);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return); // Towar
        pisz(u"Kawa"_s);
        klawisz(Qt::Key_Return);
        pisz(u"1"_s);
        klawisz(Qt::Key_Return);
    };
    kawaF3();
    EXPECT_EQ(nazwy(), (QStringList{u"Herbata"_s, u"Cukier"_s, u"Kawa"_s})) << "F3 adds a line";
    EXPECT_EQ(siatka->Amount(SalesColumn::Ilosc, 2), kwota("1"));
    // a source's line takes no typing
    siatka->DBGrid1->setCurrentIndex(siatka->DBGrid1->model()->index(1, SalesColumn::Ilosc));
    pisz(u"9"_s);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(siatka->Amount(SalesColumn::Ilosc, 1), kwota("4"));
    // F12 > "Wyczyść listę towarową": the sources' lines stay
    QTimer::singleShot(0, [] {
        QWidget *menu = QApplication::activePopupWidget();
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
            QTest::keyClick(menu, k);
    });
    klawisz(Qt::Key_F12);
    EXPECT_EQ(nazwy(), (QStringList{u"Herbata"_s, u"Cukier"_s}));
    kawaF3();
    ScriptedUi::expectText(u"Dokument nie został zapisany."_s, vbYes);
    klawisz(Qt::Key_Escape);
    ASSERT_TRUE(!w || !w->isVisible());

    // the browser again: its ticks stand, and make the invoice again
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the editor closed is gone
    QApplication::setActiveWindow(&okno()); // the offscreen screen gives it back after the question
    okno().mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(b->parentWidget()));
    EXPECT_EQ(b->wybor().ticked, (QList<qint32>{wz, pas}));
    b->ListView1->setFocus();
    alt(Qt::Key_K);
    w = edytor();
    ASSERT_TRUE(w && w->isVisible());
    siatka = w->UnbGridtowary;
    EXPECT_EQ(w->txtListaDoDok->text(), zrodla);
    ASSERT_EQ(nazwy(), (QStringList{u"Herbata"_s, u"Cukier"_s}));
    siatka->DBGrid1->setFocus();
    klawisz(Qt::Key_F10);

    const qint32 faktura = db().scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    const QVariantList f = wiersz(u"dokumenty_sprzedazy"_s,
                                  u"RODZAJ, DO_DOK, NR_KLIENTA, WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, LISTA_TOWAROWA"_s,
                                  faktura);
    ASSERT_EQ(f.value(0).toString(), u"FVS"_s);
    EXPECT_EQ(f.value(1).toString(), zrodla);
    EXPECT_EQ(f.value(2).toInt(), klient);
    EXPECT_EQ(f.value(3).value<Currency>(), kwota("40.00"));
    EXPECT_EQ(f.value(4).value<Currency>(), kwota("6.20"));
    EXPECT_EQ(f.value(5).value<Currency>(), kwota("46.20"));
    QStringList linie;
    for (auto rs = db().query(u"SELECT INDEKS, ILOSC FROM listy_towarowe_sprzedazy WHERE NR_LISTY=? ORDER BY ID"_s,
                              {f.value(6)});
         !rs.eof(); rs.next())
        linie << rs.getString(0) + u' ' + platform::text::formatShortest(rs.getCurrency(1));
    EXPECT_EQ(linie, (QStringList{u"HB 2"_s, u"CK 4"_s}));
    okno().mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(b->parentWidget()));
    EXPECT_TRUE(b->wybor().ticked.isEmpty()) << "the ticks went with the sources";
}

// A stored destruction protocol, PW or RW is deleted from "Przeglądanie" of the warehouse menu
// only with the clerk's word: Alt+U asks, No keeps the document and the lots as it left them, Yes
// deletes it and the lots are as before it (quantity and price).
TEST_F(BrowserDocumentsTest, AWarehouseDocumentIsDeletedFromTheBrowserOnlyWhenTheClerkSaysSo)
{
    g().PrawoMagazyn = true;
    towar(u"OL"_s, u"Olej"_s, "10", "2.00", u"23"_s);
    const auto linia = [] {
        PozycjaDokumentu p;
        p.NAZWA = u"Olej"_s;
        p.INDEKS = u"OL"_s;
        p.ILOSC = kwota("3");
        p.JM = u"szt"_s;
        p.CENA_N = kwota("1.00"); // the lot's own purchase price
        p.VAT_STAWKA = u"23"_s;
        magazynowe::PrzeliczLinie(p, magazynowe::OdNetto);
        return p;
    };
    const QString dzis = QDate::currentDate().toString(u"dd-MM-yyyy"_s);
    const auto wewnetrzny = [&](const QString &rodzaj) {
        pwrw::DokumentWewnetrzny d;
        d.RODZAJ = rodzaj;
        d.numer = u"1"_s;
        d.etykieta = pwrw::EtykietaNumeru(g().RozszerzenieNumeru, QDate::currentDate());
        d.data = dzis;
        d.Pozycje = {linia()};
        return pwrw::Zapisz(d, 0);
    };
    const struct {
        const char *rodzaj;
        int indeks; // in the browser's kind list
        std::function<qint32()> zapisz;
        QString tabela;
    } cases[] = {
        {"protocol", KindProtocol,
         [&] {
             protokol::Protokol p;
             p.data = dzis;
             p.W_OBECNOSCI = u"Komisja"_s;
             p.PRZYCZYNY = u"Zalanie"_s;
             p.USUNIETO_PRZEZ = u"Kierownik"_s;
             p.Pozycje = {linia()};
             return protokol::Zapisz(p, 0);
         },
         u"protokol_zniszczenia"_s},
        {"PW", KindPW, [&] { return wewnetrzny(u"PW"_s); }, u"DOK_MAG_WEW"_s},
        {"RW", KindRW, [&] { return wewnetrzny(u"RW"_s); }, u"DOK_MAG_WEW"_s},
    };
    const auto partie = [this] {
        QStringList l;
        for (auto rs = db().query(u"SELECT ILOSC, CENA_ZAKUPU_N FROM towary WHERE INDEKS='OL' ORDER BY ID"_s); !rs.eof();
             rs.next())
            l << platform::text::formatShortest(rs.getCurrency(0)) + u" x "_s + platform::text::formatShortest(rs.getCurrency(1));
        return l;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rodzaj);
        const QStringList przed = partie();
        const qint32 id = c.zapisz();
        ASSERT_GT(id, 0);
        const QStringList po = partie();
        ASSERT_NE(po, przed);

        okno().akcja(u"mnuPrzegladanieDokMag"_s)->trigger();
        frmdokumenty_przegladanie *b = przegladarka();
        ASSERT_NE(b, nullptr);
        b->lsttyp_dokumentu->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), b->lsttyp_dokumentu);
        klawisz(Qt::Key_Home);
        for (int i = 0; i < c.indeks; ++i)
            klawisz(Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(b->Krok, 6);
        ASSERT_EQ(b->ListView1->topLevelItemCount(), 1);
        for (const int odpowiedz : {vbNo, vbYes}) {
            ScriptedUi::expectText(u"Czy usunąć dokument "_s + b->ListView1->topLevelItem(0)->text(0), odpowiedz);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
            EXPECT_EQ(ScriptedUi::pending(), 0) << "Usuń asks";
            const bool usuniety = wiersz(c.tabela, u"ID"_s, id).isEmpty();
            EXPECT_EQ(usuniety, odpowiedz == vbYes);
            EXPECT_EQ(partie(), usuniety ? przed : po);
        }
        klawisz(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the browser closed is gone
    }
}

// FVS A23 × 3 corrected 3 -> 2 from the browser; the clerk picks the invoice again, is told it
// was corrected, and corrects 2 -> 1: the second correction corrects the first (the state the
// window showed), -10,00 / -2,30 / -12,30 in the register and JPK_V7M, and the stock is 99. Paid in
// full and given nothing back, the invoice is said paid 12,30 above its total, then 24,60.
TEST_F(BrowserDocumentsTest, ASecondCorrectionOfAnInvoiceCorrectsItsLatestState)
{
    const qint32 a23 = towar(u"A23"_s, u"Młotek"_s, "100", "10.00", u"23"_s);
    const qint32 fvs = sprzedaz(1, {{a23, "3"}});
    const QString nr = wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, fvs).value(0).toString();
    QList<qint32> korekty;
    for (const auto &[nowa, nadplata] : {std::pair{"2", "12,30"}, std::pair{"1", "24,60"}}) {
        SCOPED_TRACE(nowa);
        // the invoice was paid in full: what the corrections take off stays paid, and all of it is said
        const qint32 ostatni = koryguj(u"FVS "_s + nr, !korekty.isEmpty(), QString::fromLatin1(nowa),
                                       {u"Dokument jest zapłacony o %1 zł więcej"_s.arg(QString::fromLatin1(nadplata))});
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
// "WZ" invoices WZ (Kawa 2) and PAS (Herbata 1); in the editor Kawa 1 and Cukier 1 are added. The
// sources took their goods; the invoice's own lines take theirs: 1 Kawa at 12,00 and 1 Cukier at
// 3,00, recorded on their lines, each worth at gross what it took (14,76 and 3,69), so report 15
// counts a cost of 40,00 beside 74,00 of sales. A correction of the invoice deleted leaves its lines
// as they were; the invoice deleted gives back what it took and the sources come back.
TEST_F(BrowserDocumentsTest, AnInvoiceOfDeliveryNotesTakesTheGoodsItsOwnLinesAdd)
{
    [[maybe_unused]] const auto [kawa, wz, pas, faktura, nrWz, nrPas] = fakturaKawy();
    ASSERT_NE(faktura, 0);
    EXPECT_EQ(partie(u"KA"_s), (QList<std::pair<Currency, Currency>>{{kwota("0"), kwota("0")}, {kwota("7"), kwota("84")}}));
    EXPECT_EQ(partie(u"CU"_s), (QList<std::pair<Currency, Currency>>{{kwota("4"), kwota("12")}}));
    QStringList linie = linieZakupu(faktura);
    linie.sort();
    const QStringList zapisane{u"CU 1 3 1 3,69"_s, u"HE 1 5 0 6,15"_s, u"KA 1 12 1 14,76"_s, u"KA 2 20 0 24,6"_s};
    EXPECT_EQ(linie, zapisane);
    const QMap<QString, QStringList> r15 = raport15();
    EXPECT_EQ(r15.value(u"Wartość sprzedaży "_s).value(0), u"74,00 zł"_s);
    EXPECT_EQ(r15.value(u"Wartość sprzedaży (ceny zakupu)"_s).value(0), u"40,00 zł"_s);
    EXPECT_EQ(r15.value(u"Marża"_s).value(0), u"34,00 zł"_s);

    // corrected, the WZ's Kawa 2 -> 1, the goods of the invoice and its sources go back and its
    // lines take theirs again (Kawa 8 in stock); the correction deleted, the lots and the invoice's
    // lines hold again what they did
    ScriptedUi::expectText(u"Towar o indeksie: 'KA'\r\n już znajduje się na liście. Czy może tak pozostać?"_s, vbYes);
    const qint32 korekta = koryguj(u"FVS "_s + numer(faktura), false, u"1"_s, {u"Dokument jest zapłacony o 24,60 zł więcej"_s});
    ASSERT_NE(korekta, faktura) << "the correction was saved";
    EXPECT_EQ(db().scalar(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary WHERE INDEKS='KA'"_s).value<Currency>(),
              kwota("8"));
    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(korekta));
    EXPECT_EQ(partie(u"KA"_s), (QList<std::pair<Currency, Currency>>{{kwota("0"), kwota("0")}, {kwota("7"), kwota("84")}}));
    EXPECT_EQ(partie(u"CU"_s), (QList<std::pair<Currency, Currency>>{{kwota("4"), kwota("12")}}));
    linie = linieZakupu(faktura);
    linie.sort();
    EXPECT_EQ(linie, zapisane);

    ASSERT_TRUE(basDokumenty::UsunDokument(faktura, true, false));
    EXPECT_EQ(partie(u"KA"_s), (QList<std::pair<Currency, Currency>>{{kwota("0"), kwota("0")}, {kwota("8"), kwota("96")}}));
    EXPECT_EQ(partie(u"CU"_s), (QList<std::pair<Currency, Currency>>{{kwota("5"), kwota("15")}}));
    EXPECT_EQ(wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, wz).value(0).toString(), nrWz);
    EXPECT_EQ(wiersz(u"dokumenty_sprzedazy"_s, u"NR_ROZSZERZENIE"_s, pas).value(0).toString(), nrPas);
}

// FIFO: Kawa lot A 2 at 10,00 and lot B 8 at 12,00. WZ Kawa 2 and PAS Herbata 1 invoiced with Kawa 1
// and Cukier 1 added; the invoice corrected (the WZ's Kawa 2 -> 1) gives 1 back to A, and a receipt
// of Kawa 1 empties A. The correction deleted in the browser takes the WZ's goods out again, 1 from
// A and, A being empty, 1 from B (22,00 / 27,06): the invoice's line of them is worth that too, and
// report 15 counts a cost of 52,00 (the invoice's 42,00 and the receipt's 10,00).
TEST_F(BrowserDocumentsTest, ACorrectionOfAnInvoiceOfSourcesDeletedRewritesTheInvoicesLines)
{
    [[maybe_unused]] const auto [kawa, wz, pas, faktura, nrWz, nrPas] = fakturaKawy();
    ASSERT_NE(faktura, 0);

    ScriptedUi::expectText(u"Towar o indeksie: 'KA'\r\n już znajduje się na liście. Czy może tak pozostać?"_s,
                           vbYes);
    const qint32 korekta =
        koryguj(u"FVS "_s + numer(faktura), false, u"1"_s, {u"Dokument jest zapłacony o 24,60 zł więcej"_s});
    ASSERT_NE(korekta, faktura) << "the correction was saved";
    ASSERT_EQ(partie(u"KA"_s),
              (QList<std::pair<Currency, Currency>>{{kwota("1"), kwota("10")}, {kwota("7"), kwota("84")}}));
    sprzedaz(KwotyParagonu::TypParagonu, {{kawa, "1"}});
    ASSERT_EQ(partie(u"KA"_s).value(0), std::pair(kwota("0"), kwota("0")));

    okno().akcja(u"mnuprzegladanieSprz"_s)->trigger();
    frmdokumenty_przegladanie *b = przegladarka();
    ASSERT_NE(b, nullptr);
    b->WejdzDalej(GroupSalesCorrections);
    b->cmdkoniec->click();
    const QStringList lista = pozycje(b);
    const auto fvsk =
        std::find_if(lista.cbegin(), lista.cend(), [](const QString &t) { return t.startsWith(u"FVSK"_s); });
    ASSERT_NE(fvsk, lista.cend()) << lista.join(u" | "_s).toStdString();
    zaznacz(b, *fvsk, Qt::Unchecked);
    ScriptedUi::expectText(u"Czy usunąć dokument FVSK"_s, vbYes);
    b->cmdusun->click();
    ASSERT_TRUE(wiersz(u"dokumenty_sprzedazy"_s, u"ID"_s, korekta).isEmpty()) << "the correction was deleted";

    EXPECT_EQ(partie(u"KA"_s),
              (QList<std::pair<Currency, Currency>>{{kwota("0"), kwota("0")}, {kwota("6"), kwota("72")}}));
    QStringList linie = linieZakupu(faktura);
    linie.sort();
    EXPECT_EQ(linie,
              (QStringList{u"CU 1 3 1 3,69"_s, u"HE 1 5 0 6,15"_s, u"KA 1 12 1 14,76"_s, u"KA 2 22 0 27,06"_s}));
    EXPECT_EQ(raport15().value(u"Wartość sprzedaży (ceny zakupu)"_s).value(0), u"52,00 zł"_s);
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
    frmdokumenty_przegladanie *b = fakturaDo(0);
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
        const char *ilosc, *stan, *wartosc, *zakup, *brutto, *nadplata;
    };
    QList<qint32> korekty;
    for (const Krok k : {Krok{"2", "6", "30", "10", "12,3", "12,30"}, Krok{"1", "7", "35", "5", "6,15", "24,60"}}) {
        SCOPED_TRACE(k.ilosc);
        const qint32 ostatni = koryguj(u"FVS "_s + nr, !korekty.isEmpty(), QString::fromLatin1(k.ilosc),
                                       {u"Dokument jest zapłacony o %1 zł więcej"_s.arg(QString::fromLatin1(k.nadplata))});
        ASSERT_NE(ostatni, korekty.isEmpty() ? fvs : korekty.last()) << "the correction was saved";
        korekty.append(ostatni);
        EXPECT_EQ(partie(u"HE"_s).value(0), std::pair(kwota(k.stan), kwota(k.wartosc)));
        EXPECT_EQ(linieZakupu(ostatni), QStringList{u"HE %1 %2 %1 %3"_s.arg(QString::fromLatin1(k.ilosc),
                                                                           QString::fromLatin1(k.zakup),
                                                                           QString::fromLatin1(k.brutto))});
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
        // the second round's first correction is dated before the first round's second one
        if (!zPrzegladarki)
            ScriptedUi::expectText(u"Numery dokumentów nie pójdą w kolejności dat."_s, vbYes);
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

// An invoice, a receipt and the invoice's correction of one month, each number 1 of its kind, made
// by the editors: the register's "Nr dowodu" names each with its kind as the browser does, so no
// two documents of the month share a name there; DowodSprzedazy of both JPK files gives each the
// number printed on it, which the buyer records, without the kind.
TEST_F(BrowserDocumentsTest, TheRegisterNamesADocumentByItsKindAndTheJpkByItsPrintedNumber)
{
    const qint32 a23 = towar(u"A23"_s, u"Młotek"_s, "100", "10.00", u"23"_s);
    const qint32 fvs = sprzedaz(1, {{a23, "2"}}, u"Przelew"_s);
    const qint32 pas = sprzedaz(KwotyParagonu::TypParagonu, {{a23, "1"}});
    const QString nr = numer(fvs);
    const qint32 fvsk = korekta(nr, "1", false);
    ASSERT_EQ(numer(pas), nr);
    ASSERT_EQ(numer(fvsk), nr) << "one number, three documents";
    const QStringList nazwy = {u"FVS "_s + nr, u"PAS "_s + nr, u"FVSK "_s + nr};

    platform::print::RecorderDevice dev;
    BasWydruki::drawRejestrSprzedazy(
        loadRegister(db(), RegisterTable::Sales, QDate::currentDate().year(), QDate::currentDate().month()), 0, dev);
    const QStringList rejestr = teksty(dev);
    for (const QString &nazwa : nazwy)
        EXPECT_EQ(rejestr.count(nazwa), 1) << nazwa.toStdString() << " in the register's \"Nr dowodu\"";
    EXPECT_FALSE(rejestr.contains(nr)) << "no document is named by its number alone";

    const QStringList numery = {nr, nr, nr};
    EXPECT_EQ(magazyn_jpk_test::wartosci(v7m(), u"DowodSprzedazy"_s), numery);
    jpk::ParametryJPK p;
    p.rok = QDate::currentDate().year();
    p.miesiac = QDate::currentDate().month();
    p.dataRobocza = g().DataRobocza;
    p.celZlozenia = 1;
    const QByteArray vat = jpk::PlikJPK(jpk::RodzajPliku::Vat, db(), jpk::czytajFirme(db()), p);
    EXPECT_TRUE(magazyn_jpk_test::ValidByItsSchema(vat, jpk::RodzajPliku::Vat));
    EXPECT_EQ(magazyn_jpk_test::wartosci(QString::fromUtf8(vat).split(u"\r\n"_s), u"DowodSprzedazy"_s), numery);
}

// FVS of 4 hammers at 10,00 (49,20), paid in cash, corrected from the browser to 3 (36,90) and
// then to 1 (12,30): the second correction's printout names the first as the state before it and
// the invoice the chain corrects, and what is paid above its total, 49,20 - 12,30, is owed back.
TEST_F(BrowserDocumentsTest, ASecondCorrectionPrintsWhatIsOwedBackAndTheDocumentsItFollows)
{
    const qint32 a23 = towar(u"A23"_s, u"Młotek"_s, "100", "10.00", u"23"_s);
    const qint32 fvs = sprzedaz(1, {{a23, "4"}});
    const QString nr = numer(fvs);
    const qint32 pierwsza = korekta(nr, "3", false, u"Dokument jest zapłacony o 12,30 zł więcej"_s);
    // the refund of the first declined, the second says all that is paid above its total
    const qint32 druga = korekta(nr, "1", true, u"Dokument jest zapłacony o 36,90 zł więcej"_s);
    ASSERT_NE(pierwsza, druga);
    ASSERT_EQ(wiersz(u"dokumenty_sprzedazy"_s, u"KOREKTA_DO_DOKUMENTU"_s, druga).value(0).toInt(), pierwsza);

    common::resetPrintState();
    common::printState().TrybDruku = 1;
    common::PrintRequest r;
    r.NazwaWydruku = u"FVSK"_s;
    r.ParametrWydruku = QString::number(druga);
    platform::print::RecorderDevice dev;
    basDrukSprzedaz::DrukujKorekteSprzedazy(r, dev);
    const QStringList t = teksty(dev);
    const QString dzis = QDate::currentDate().toString(u"dd-MM-yyyy"_s);
    EXPECT_TRUE(t.contains(u"Stan poprzedni wg dokumentu: FVSK %1 z dnia: %2"_s.arg(numer(pierwsza), dzis))) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(u"Dokument korygowany: FVS %1 z dnia: %2"_s.arg(nr, dzis))) << t.join(u'|').toStdString();
    const auto kwotaPo = [&](const QString &etykieta) {
        const qsizetype i = t.indexOf(etykieta);
        return i < 0 ? u"(none)"_s : t.value(i + 1);
    };
    EXPECT_EQ(kwotaPo(u"Kwota zmniejszenia: "_s), u"24,60"_s);
    EXPECT_EQ(kwotaPo(u"Zapłacono: "_s), u"49,20"_s);
    EXPECT_EQ(kwotaPo(u"Do zwrotu: "_s), u"36,90"_s);
    EXPECT_FALSE(t.contains(u"Pozostało: "_s));
}

} // namespace
