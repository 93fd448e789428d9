#include "magazyn/sales/SalesCollective.h"
#include "magazyn/sales/SalesIssue.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/StoredLots.h"
#include "magazyn/sales/SalesLoad.h"
#include "magazyn/sales/tests/SalesFixture.h"

#include "magazyn/documents/basDokumenty.h"
#include "magazyn/jpk/MonthSelection.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"
#include "magazyn/sales/header/DokProp.h"

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace magazyn::test {
namespace {

using namespace SalesColumn;

class SalesIssueTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        e.txtPlatnosc = u"7"_s;
    }

    // Cell `kolumna` of line `linia` typed as `tekst`, as the grid hands it to the editor.
    void wpisz(int linia, int kolumna, const QString &tekst)
    {
        lines.setLine(linia);
        lines.ColSet(kolumna, tekst);
        e.AfterColUpdate(kolumna, lines);
        e.AfterUpdate(lines);
    }

    // A buyer typed in, to be added to the customers.
    void nowyNabywca(const QString &nazwa)
    {
        e.txtKontrahent[0] = nazwa;
        e.txtKontrahent_Change(0);
        e.txtKontrahent_LostFocus(0);
    }

    QVariantList wiersz(const QString &kolumny, qint32 id)
    {
        auto rs = db->query(u"SELECT %1 FROM dokumenty_sprzedazy WHERE ID=?"_s.arg(kolumny), {id});
        QVariantList w;
        for (int i = 0; i < rs.columnCount(); ++i)
            w.append(rs.value(i));
        return w;
    }
    qint32 ostatni() { return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt(); }

    // The euro at `kurs` złoty for 100 since `data`.
    void euro(const char *kurs, QDate data)
    {
        db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s,
                    {QVariant::fromValue(kw(kurs)), data, u"EUR"_s});
    }
    // The question about a table's rate older than the day before the document's date, answered Yes.
    static void starszyKurs() { ScriptedUi::expectText(u"Kurs jest starszy niż dzień przed datą dokumentu"_s, vbYes); }
    // A new export document of kind `podpis` in euro.
    void eksport(const QString &podpis)
    {
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        e.chkEksport = e.chkEksportVisible = true;
        e.chkEksportCaption = podpis;
        e.chkEksport_Click();
        e.lstEksport = u"EUR"_s;
    }
    // The net amount in złoty the month's register counts for the document `id`.
    Currency wRejestrze(qint32 id)
    {
        const QDate dzis = QDate::currentDate();
        for (const jpk::DokumentMiesiaca &d : jpk::SprzedazMiesiaca(*db, dzis.year(), dzis.month()))
            if (d.id == id)
                return d.wartoscNetto;
        ADD_FAILURE() << "no document " << id << " in the register";
        return {};
    }
};

// ---- the check before the save --------------------------------------------------------------

TEST_F(SalesIssueTest, CheckFindingsDecide)
{
    const qint32 t = towar(u"T1"_s, u"Towar"_s, "10", "2.00");
    struct Case {
        const char *name;
        const char *cena;     // typed net price
        QString finding;      // the check's own box
        int continueAnswer;   // 0: not asked
        bool saved;
    } cases[] = {{"Passes", "2,00", {}, 0, true},
                 {"WarningNo", "0,05", u"Cena sprzedaży poniżej ceny zakupu"_s, vbNo, false},
                 {"WarningYes", "0,05", u"Cena sprzedaży poniżej ceny zakupu"_s, vbYes, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        linia(0, t, u"1"_s);
        lines.ColSet(Netto, QString::fromUtf8(c.cena));
        e.AfterColUpdate(Netto, lines);
        e.AfterUpdate(lines);
        const qint64 przed = ile(u"dokumenty_sprzedazy"_s);
        if (!c.finding.isEmpty())
            ScriptedUi::expectText(c.finding, vbOK);
        if (c.continueAnswer)
            ScriptedUi::expectText(u"Kontynuować"_s, c.continueAnswer);
        const WynikWystawienia w = WystawDokument(e, lines);
        EXPECT_EQ(w, c.saved ? WynikWystawienia::Zapisany : WynikWystawienia::Przerwane);
        EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), przed + (c.saved ? 1 : 0));
        if (c.continueAnswer) {
            EXPECT_TRUE(ScriptedUi::log().constLast().flags & platform::ui::vbDefaultButton2);
        }
        EXPECT_EQ(lines.Rows(), c.saved ? 0 : 1);
        e.WyczyscDokument(lines);
    }
}

TEST_F(SalesIssueTest, BlockingFindingChangesNothing)
{
    lines.ColSet(Nazwa, u"Nieznany"_s);
    lines.ColSet(Indeks, u"N0"_s);
    lines.ColSet(Ilosc, u"1"_s);
    e.AfterUpdate(lines);
    const QString przed = stan();
    ScriptedUi::expectText(u"Nie znaleziono towaru: Nieznany,N0"_s, vbOK);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Przerwane);
    EXPECT_EQ(stan(), przed);
    EXPECT_EQ(lines.Rows(), 1);
}

TEST_F(SalesIssueTest, SeventhRateRefusedWithAMessage)
{
    const char *stawki[] = {"23", "8", "5", "0", "zw", "np", "7"};
    for (int i = 0; i < 7; ++i)
        linia(i, towar(u"S%1"_s.arg(i), u"Stawka %1"_s.arg(i), "5", "1.00", QString::fromUtf8(stawki[i])), u"1"_s);
    EXPECT_EQ(e.Netto, u"7,00"_s); // every line in the totals
    const QString przed = stan();
    ScriptedUi::expectText(u"więcej niż sześć różnych stawek VAT"_s, vbOK);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Przerwane);
    EXPECT_EQ(stan(), przed);
}

TEST_F(SalesIssueTest, OverlongTextRefusedBeforeTheSave)
{
    linia(0, towar(u"L1"_s, u"Towar"_s, "5", "1.00"), u"1"_s);
    e.txtAkwizytor = QString(51, u'ż');
    const QString przed = stan();
    ScriptedUi::expectText(u"pole AKWIZYTOR mieści najwyżej 50 znaków"_s, vbOK);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Przerwane);
    EXPECT_EQ(stan(), przed);
    EXPECT_EQ(lines.Rows(), 1);
}

// ---- the record ---------------------------------------------------------------------------

TEST_F(SalesIssueTest, RecordItems)
{
    db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s,
                {QVariant::fromValue(kw("384.5678")), QDate(2024, 5, 6), u"EUR"_s});
    e.lstSrodekTransportu = u"Przewoźnik z bardzo długą nazwą firmy spedycyjnej"_s;
    e.ChkVATmarza = true;
    e.lstMarza = 2;
    e.lstPROCEDURY = 11;
    e.txtZaplacono = u"1 234,5"_s;
    e.txtKontrahent[10] = u"Przedstawiciel"_s;
    e.txtKontrahent[11] = u"KR 12345"_s;
    g().DodatkowyOpis = {u"o1"_s, {}, {}, {}, u"o5"_s};
    DokumentSprzedazy d = RekordDokumentu(e, lines.MyData(), lines.Rows());
    EXPECT_EQ(d.SRODEK_TRANSPORTU, u"Przewoźnik z bardzo długą nazw"_s);
    EXPECT_EQ(d.SYMBOL, QString());
    EXPECT_EQ(d.DATA_KURSU, QDate(2010, 12, 31)); // "PLN"
    EXPECT_EQ(d.KURS, kw("100"));
    EXPECT_EQ(d.VAT_MARZA, 1);
    EXPECT_EQ(d.TYPMARZY, 2);
    EXPECT_EQ(d.PROCEDURY, 11);
    EXPECT_EQ(d.ILE_ZAPLACONO, kw("1234.5"));
    EXPECT_EQ(d.PRZEDSTAWICIEL, u"Przedstawiciel"_s);
    EXPECT_EQ(d.NR_REJ, u"KR 12345"_s);
    EXPECT_EQ(d.DODOPIS[4], u"o5"_s);
    EXPECT_EQ(d.W_CIAGU_DNI, 7);

    e.lstEksport = u"EUR"_s; // a currency chosen, the box unticked
    d = RekordDokumentu(e, lines.MyData(), lines.Rows());
    EXPECT_EQ(d.SYMBOL, u"EUR"_s);
    EXPECT_EQ(d.KURS, kw("384.57"));
    EXPECT_EQ(d.DATA_KURSU, QDate(2024, 5, 6));
    EXPECT_EQ(d.EKSPORT, 0);

    struct Case {
        bool ticked;
        QString caption;
        qint16 rodzaj;
    } cases[] = {{true, u"Dostawa wewnątrzwspólnotowa"_s, 1},
                 {true, u"Transakcja trójstronna"_s, 2},
                 {true, u"Faktura eksportowa"_s, 0},
                 {false, u"Dostawa wewnątrzwspólnotowa"_s, 0}};
    for (const Case &c : cases) {
        e.chkEksport = c.ticked;
        e.chkEksportCaption = c.caption;
        d = RekordDokumentu(e, lines.MyData(), lines.Rows());
        EXPECT_EQ(d.RODZAJ_EKSPORTU, c.rodzaj) << c.caption.toStdString();
        EXPECT_EQ(d.EKSPORT, c.ticked ? 1 : 0);
    }
}

// ---- saves ---------------------------------------------------------------------------------

TEST_F(SalesIssueTest, InvoiceSavedWithANewBuyerAndStockIssued)
{
    g().Liczniki.NumerFVS = 15;
    e.UpdateCommandLabel();
    const qint32 t = towar(u"Ś'1"_s, u"Łożysko 'Żółte'"_s, "10", "0.99");
    nowyNabywca(u"Zakład \"Ćma\" O'Brien"_s);
    linia(0, t, u"7"_s);
    EXPECT_EQ(e.Brutto, u"8,52"_s);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);

    const qint32 id = ostatni();
    const QVariantList row = wiersz(u"RODZAJ, NUMER, NR_ROZSZERZENIE, KLIENT_NAZWA, PLATNIK_NAZWA, SCIAGA_Z_MAG, "
                                    "WARTOSC_BRUTTO, MIASTO, KIERCENNETTO"_s,
                                    id);
    EXPECT_EQ(row.value(0).toString(), u"FVS"_s);
    EXPECT_EQ(row.value(1).toInt(), 15);
    EXPECT_EQ(row.value(2).toString(), u"15/2023"_s);
    EXPECT_EQ(row.value(3).toString(), u"Zakład \"Ćma\" O'Brien"_s);
    EXPECT_EQ(row.value(4).toString(), u"Zakład \"Ćma\" O'Brien"_s); // the payer follows the buyer
    EXPECT_TRUE(row.value(5).toBool());
    EXPECT_EQ(row.value(6).value<Currency>(), kw("8.52"));
    EXPECT_EQ(row.value(7).toString(), u"Kraków"_s);
    EXPECT_TRUE(row.value(8).toBool());
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM kontrahenci WHERE nazwa=?"_s, {u"Zakład \"Ćma\" O'Brien"_s})
                  .toInt(),
              1);
    EXPECT_EQ(partie(u"Ś'1"_s).at(0).ilosc, kw("3"));
    // the next document
    EXPECT_EQ(g().Liczniki.NumerFVS, 16);
    EXPECT_EQ(e.Numer, 16);
    EXPECT_EQ(lines.Rows(), 0);
    EXPECT_FALSE(e.cmdWystaw);
}

// Every invoice kind names its buyer on the printout: without a name it is refused and kept in
// the editor. A receipt or a WZ note is issued without one, and stores no caption as its buyer.
TEST_F(SalesIssueTest, AnInvoiceKindIsNotIssuedWithoutABuyersName)
{
    const qint32 t = towar(u"B1"_s, u"Towar"_s, "50", "2.00");
    const struct {
        const char *name;
        int typ;
        bool refused;
    } cases[] = {{"Invoice", 1, true}, {"FiscalInvoice", 2, true}, {"ProForma", 5, true},
                 {"Receipt", 3, false}, {"Wz", 4, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        e.WyczyscDokument(lines);
        e.TypDokumentu = c.typ;
        for (int i = 0; i < 5; ++i) // the buyer panel left empty (blanks are no name)
            e.txtKontrahent[size_t(i)] = i == 0 && c.refused ? u"  "_s : QString();
        linia(0, t, u"1"_s);
        const qint64 przed = ile(u"dokumenty_sprzedazy"_s);
        if (c.refused)
            ScriptedUi::expectText(u"Podaj nazwę nabywcy"_s, vbOK);
        EXPECT_EQ(WystawDokument(e, lines), c.refused ? WynikWystawienia::BrakNabywcy : WynikWystawienia::Zapisany);
        EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), przed + (c.refused ? 0 : 1));
        if (c.refused) {
            EXPECT_EQ(ScriptedUi::log().constLast().title, u"Brak danych"_s);
            EXPECT_EQ(lines.Rows(), 1); // the document stays in the editor
        } else {
            for (const QVariant &v : wiersz(u"KLIENT_NAZWA, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO"_s, ostatni()))
                EXPECT_EQ(v.toString(), QString()); // no caption stored as the buyer
        }
    }

    // the correction of an invoice as well
    e.WyczyscDokument(lines);
    e.TypDokumentu = 1;
    linia(0, t, u"2"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    ASSERT_TRUE(loadSalesDocument(e, lines, ostatni(), 3));
    e.txtKontrahent[0].clear();
    ScriptedUi::expectText(u"Podaj nazwę nabywcy"_s, vbOK);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::BrakNabywcy);
    e.txtKontrahent[0] = u"Klient stały"_s;
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
}

// An invoice prints the company as its seller: one without its NIP or address is said at the
// issue, pointing to the company's data, and the user may go on or go back to the editor. A
// receipt or a WZ note prints no seller's NIP and is not asked about.
TEST_F(SalesIssueTest, AnInvoiceOfACompanyWithoutItsNipOrAddressIsAskedAbout)
{
    const qint32 t = towar(u"D1"_s, u"Towar"_s, "50", "2.00");
    const struct {
        const char *name;
        int typ;
        const char *zmiana; // what the company's data lose
        QString braki;      // what the box names; empty: no box
        int odpowiedz;
    } cases[] = {{"NoNipGoesOn", 1, "NIP2=''", u"brak NIP:"_s, vbYes},
                 {"NoAddressBack", 1, "ULICA=NULL, NR_DOMU='', KOD=''", u"brak adresu:"_s, vbNo},
                 {"NeitherProForma", 5, "NIP2='', MIASTO=''", u"brak NIP i adresu:"_s, vbYes},
                 {"NoTownFiscal", 2, "MIASTO='  '", u"brak adresu:"_s, vbNo},
                 {"FullData", 2, "NIP2=NIP2", {}, 0},
                 {"Receipt", 3, "NIP2=''", {}, 0},
                 {"Wz", 4, "NIP2='', ULICA='', NR_DOMU=''", {}, 0}};
    QVariantList firma;
    {
        auto rs = db->query(u"SELECT NIP2, ULICA, NR_DOMU, KOD, MIASTO FROM firma"_s);
        for (int i = 0; i < rs.columnCount(); ++i)
            firma.append(rs.value(i));
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db->execute(u"UPDATE firma SET NIP2=?, ULICA=?, NR_DOMU=?, KOD=?, MIASTO=?"_s, firma);
        db->execute(u"UPDATE firma SET %1"_s.arg(QString::fromUtf8(c.zmiana)));
        e.WyczyscDokument(lines);
        e.TypDokumentu = c.typ;
        linia(0, t, u"1"_s);
        const qint64 przed = ile(u"dokumenty_sprzedazy"_s);
        if (!c.braki.isEmpty())
            ScriptedUi::expectText(u"W danych firmy "_s + c.braki, c.odpowiedz);
        const bool wystawiony = c.braki.isEmpty() || c.odpowiedz == vbYes;
        EXPECT_EQ(WystawDokument(e, lines), wystawiony ? WynikWystawienia::Zapisany : WynikWystawienia::Przerwane);
        EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), przed + (wystawiony ? 1 : 0));
        if (!c.braki.isEmpty()) {
            ASSERT_FALSE(ScriptedUi::log().isEmpty());
            EXPECT_TRUE(ScriptedUi::log().constLast().text.contains(u"Uzupełnij dane firmy (System - Dane firmy)"_s));
            EXPECT_EQ(lines.Rows(), wystawiony ? 0 : 1); // declined: the document stays in the editor
        }
    }
}

// An editor with no line issues nothing, whatever the kind: not an empty new document, not a
// collective whose sources were refused; the user is told, and no number is spent.
TEST_F(SalesIssueTest, ADocumentWithoutALineIsNotIssued)
{
    const qint32 t = towar(u"P1"_s, u"Towar"_s, "10", "2.00");
    e.TypDokumentu = 3;
    linia(0, t, u"1"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 paragon = ostatni();
    e.TypDokumentu = 2;
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 1, {paragon}));
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const QString przed = stan();
    for (int typ = 1; typ <= 6; ++typ) {
        SCOPED_TRACE(typ);
        if (typ == 6) { // the same receipt again: refused, and the editor left empty
            ScriptedUi::expectText(u"jest już ujęty w dokumencie zbiorczym"_s, vbOK);
            EXPECT_FALSE(PokazDokumentZbiorczy(e, lines, 1, {paragon}));
        } else {
            e.WyczyscDokument(lines);
            e.TypDokumentu = typ;
            e.txtKontrahent[0] = u"Odbiorca"_s;
        }
        ScriptedUi::expectText(u"Nie podałeś towarów."_s, vbOK);
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Przerwane);
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
    EXPECT_EQ(stan(), przed);
}

TEST_F(SalesIssueTest, ProFormaTakesNothingFromStock)
{
    e.TypDokumentu = 5;
    e.UpdateCommandLabel();
    linia(0, towar(u"P1"_s, u"Towar"_s, "10", "2.00"), u"4"_s);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wiersz(u"RODZAJ, SCIAGA_Z_MAG"_s, ostatni()), (QVariantList{u"FPS"_s, false}));
    EXPECT_EQ(partie(u"P1"_s).at(0).ilosc, kw("10"));
}

TEST_F(SalesIssueTest, FailedSaveKeepsEverythingAndARetryDoesWhatTheBoxesChose)
{
    const qint32 t = towar(u"F1"_s, u"Towar"_s, "5", "2.00");
    nowyNabywca(u"Nowy Klient"_s);
    e.ChkMechanizm = true;
    linia(0, t, u"2"_s);
    // the document table refuses the row
    db->execute(u"CREATE TRIGGER blokada BEFORE INSERT ON dokumenty_sprzedazy "
                "BEGIN SELECT RAISE(ABORT, 'zapis zablokowany'); END"_s);
    const QString przed = stan();
    ScriptedUi::expectText(u"zapis zablokowany"_s, vbOK);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::NieZapisany);
    EXPECT_EQ(stan(), przed);
    EXPECT_EQ(lines.Rows(), 1);
    EXPECT_EQ(e.AkcjaKontrahenta(0), u"ADD"_s);
    EXPECT_TRUE(e.ChkMechanizm);
    EXPECT_EQ(e.txtKontrahent[0], u"Nowy Klient"_s);

    db->execute(u"DROP TRIGGER blokada"_s);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM kontrahenci WHERE nazwa=?"_s, {u"Nowy Klient"_s}).toInt(), 1);
    EXPECT_EQ(wiersz(u"MECHANIZM, NR_KLIENTA"_s, ostatni()),
              (QVariantList{1, db->scalar(u"SELECT ID FROM kontrahenci WHERE nazwa=?"_s, {u"Nowy Klient"_s})}));
    EXPECT_EQ(partie(u"F1"_s).at(0).ilosc, kw("3"));
    EXPECT_FALSE(e.ChkMechanizm);
}

// ---- several desks on one company ---------------------------------------------------------------

// Another desk's invoice, stored meanwhile under `numer`.
qint32 obcaFaktura(platform::db::Database &db, qint32 numer)
{
    return qint32(db.insert(u"dokumenty_sprzedazy"_s, {{u"RODZAJ"_s, u"FVS"_s},
                                                       {u"NUMER"_s, numer},
                                                       {u"NR_ROZSZERZENIE"_s, u"%1/2023"_s.arg(numer)},
                                                       {u"DATA_DOKUMENTU"_s, QDate::currentDate()},
                                                       {u"LISTA_TOWAROWA"_s, 9000 + numer}}));
}

// The window showed 15; another desk stored 15 meanwhile: the invoice takes 16 and says so.
TEST_F(SalesIssueTest, ANumberAnotherDeskTookGivesWayToTheNextFree)
{
    g().Liczniki.NumerFVS = 15;
    Liczniki::ZapiszMagNr();
    e.UpdateCommandLabel();
    ASSERT_EQ(e.Numer, 15);
    linia(0, towar(u"D1"_s, u"Towar"_s, "10", "2.00"), u"1"_s);
    obcaFaktura(*db, 15);
    ScriptedUi::expectText(u"Numer 15/2023 nadano w międzyczasie innemu dokumentowi. Dokument zapisano pod numerem "
                           "16/2023."_s,
                           vbOK);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wiersz(u"NUMER, NR_ROZSZERZENIE"_s, ostatni()), (QVariantList{16, u"16/2023"_s}));
    EXPECT_EQ(db->scalar(u"SELECT Faktura FROM magazyny WHERE ID=1"_s).toInt(), 17);
    EXPECT_EQ(e.Numer, 17); // the next document
}

// Across a year's turn a number is its document's year's: a back-dated or forward-dated invoice
// goes on from that year's highest, prints that year and moves no counter of this year; this
// year's invoices go on from the counter, a deleted last one gives its number back, and no two
// invoices print one number.
TEST_F(SalesIssueTest, NumbersAcrossAYearsTurnArePrintedOnce)
{
    e.PelnyNumer = [](qint32 n, QDate d) { return DokProp::GetPelnyNumer(n, d); };
    g().RozszerzenieNumeru = u"A"_s;
    const QDate dzis = QDate::currentDate();
    const int rok = dzis.year();
    const qint32 t = towar(u"R1"_s, u"Towar"_s, "100", "2.00");
    const auto wystaw = [&](QDate data) {
        e.DataDokumentu = e.DataTransakcji = e.DataTransakcjiDo = data;
        e.UpdateCommandLabel();
        const QString pokazany = e.NumerPelny;
        linia(0, t, u"1"_s);
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        const QString zapisany = wiersz(u"NR_ROZSZERZENIE"_s, ostatni()).value(0).toString();
        EXPECT_EQ(zapisany, pokazany) << "stored as the window showed it";
        return zapisany;
    };
    const auto nr = [](int n, int r) { return u"%1/%2/A"_s.arg(n).arg(r); };
    EXPECT_EQ(wystaw(QDate(rok - 1, 6, 1)), nr(1, rok - 1));
    EXPECT_EQ(wystaw(dzis), nr(1, rok));
    EXPECT_EQ(wystaw(QDate(rok - 1, 12, 31)), nr(2, rok - 1));
    EXPECT_EQ(wystaw(dzis), nr(2, rok));
    EXPECT_EQ(wystaw(dzis), nr(3, rok));
    ASSERT_TRUE(basDokumenty::UsunDokument(ostatni(), true, false));
    EXPECT_EQ(wystaw(dzis), nr(3, rok));
    EXPECT_EQ(wystaw(QDate(rok + 1, 1, 2)), nr(1, rok + 1));
    EXPECT_EQ(wystaw(dzis), nr(4, rok));
    EXPECT_EQ(db->scalar(u"SELECT Faktura FROM magazyny WHERE ID=1"_s).toInt(), 5);
    EXPECT_FALSE(db->scalar(u"SELECT 1 FROM dokumenty_sprzedazy GROUP BY RODZAJ, NR_ROZSZERZENIE "
                            "HAVING COUNT(*) > 1"_s)
                     .isValid());
}

// A number typed in the header is the user's: when another document holds it, nothing is saved
// and the window keeps the document and the number for the user to change.
TEST_F(SalesIssueTest, ATypedNumberAnotherDocumentHoldsIsRefusedAndNothingIsLost)
{
    g().Liczniki.NumerFVS = 20;
    Liczniki::ZapiszMagNr();
    e.Numer = 15;
    e.NumerWpisany = true;
    e.UpdateCommandLabel();
    ASSERT_EQ(e.Numer, 15) << "the counter does not replace a typed number";
    linia(0, towar(u"D2"_s, u"Towar"_s, "10", "2.00"), u"3"_s);
    obcaFaktura(*db, 15);
    const QString przed = stan();
    ScriptedUi::expectText(u"Numer 15/2023 ma już inny dokument FVS z %1 roku. Dokument nie został zapisany: wpisz "
                           "inny numer."_s.arg(QDate::currentDate().year()),
                           vbOK);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::NieZapisany);
    EXPECT_EQ(stan(), przed);
    EXPECT_EQ(db->scalar(u"SELECT Faktura FROM magazyny WHERE ID=1"_s).toInt(), 20);
    EXPECT_EQ(e.Numer, 15);
    EXPECT_TRUE(e.NumerWpisany);
    EXPECT_EQ(lines.Rows(), 1);

    e.Numer = 21; // typed anew in the header: free
    e.NumerPelny = e.PelnyNumer(21, e.DataDokumentu);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wiersz(u"NUMER"_s, ostatni()), QVariantList{21});
    EXPECT_EQ(partie(u"D2"_s).at(0).ilosc, kw("7"));
}

// The user's check saw the lot; while the user read its warning another desk issued it all. The
// save weighs the line again in its transaction, stops and keeps the document in the editor.
TEST_F(SalesIssueTest, StockAnotherDeskIssuedMeanwhileIsNotIssuedTwice)
{
    suite_test::WaiveCompanyFileRule(u"stock.below-zero"_s, u"the user agreed to issue more than the lots hold"_s);
    const qint32 t = towar(u"L1"_s, u"Towar"_s, "10", "2.00");
    linia(0, t, u"10"_s);
    lines.ColSet(Netto, u"0,05"_s); // below the purchase price: a warning to accept
    e.AfterColUpdate(Netto, lines);
    e.AfterUpdate(lines);
    ScriptedUi::expectText(u"Cena sprzedaży poniżej ceny zakupu"_s, vbOK);
    ScriptedUi::expectText(u"Kontynuować"_s, vbYes, [&] {
        suite_test::SetLotQuantity(*db, t, Currency()); // the other desk
        db->execute(u"UPDATE towary SET ILOSC_CALKOWITA=0 WHERE ID=?"_s, {t});
    });
    ScriptedUi::expectText(u"Stan magazynu zmienił się od sprawdzenia listy towarów. Dokument nie został zapisany."
                           "\r\n\r\nTowar: Towar,L1\r\nBrak wystarczającej ilości w magazynie (jest:0)"_s,
                           vbOK);
    const qint64 dokumenty = ile(u"dokumenty_sprzedazy"_s);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::NieZapisany);
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), dokumenty);
    EXPECT_EQ(partie(u"L1"_s).at(0).ilosc, Currency()) << "never below zero without the user's consent";
    EXPECT_EQ(lines.Rows(), 1);

    // Issued again, the user sees the shortage and may accept it.
    ScriptedUi::expectText(u"Brak wystarczającej ilości w magazynie (jest:0)"_s, vbOK);
    ScriptedUi::expectText(u"Kontynuować"_s, vbYes);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(partie(u"L1"_s).at(0).ilosc, kw("-10"));
}

// A code on two lines of one document is weighed as their sum against the code's stock in the
// warehouse: a new sale, one from FIFO lots, a change over its stored version (which gives its
// goods back first) and a correction (the corrected document's lines give theirs back). The
// shortage is told once, as for one line; "Kontynuować" answered No leaves everything as it was,
// Yes saves as the user agreed.
TEST_F(SalesIssueTest, ACodeOnTwoLinesIsWeighedAsTheirSum)
{
    suite_test::WaiveCompanyFileRule(u"stock.below-zero"_s, u"the user agreed to issue more than the lots hold"_s);
    const struct {
        const char *opis;
        int tryb;                           // the warehouse mode
        std::vector<const char *> partie;   // lots of the code in this warehouse, oldest first
        std::vector<const char *> zapisane; // lines of a stored sale of the code, issued first
        qint32 trybDokumentu;               // 0 a new sale, 2 that sale changed, 3 corrected
        std::vector<const char *> ilosci;   // the lines' quantities as issued
        const char *jest;                   // the stock the shortage names; "" none
        int kontynuowac;                    // the answer to "Kontynuować"; 0 not asked
        const char *stanPo;                 // the code's stock here afterwards
    } cases[] = {
        {"6 + 6 of 10", 1, {"10"}, {}, 0, {"6", "6"}, "10", vbNo, "10"},
        {"6 + 6 of 10, accepted", 1, {"10"}, {}, 0, {"6", "6"}, "10", vbYes, "-2"},
        {"5 + 5 of 10", 1, {"10"}, {}, 0, {"5", "5"}, "", 0, "0"},
        {"FIFO lots of 4 and 6: 6 + 6", 2, {"4", "6"}, {}, 0, {"6", "6"}, "10", vbNo, "10"},
        {"FIFO lots of 4 and 6: 5 + 5", 2, {"4", "6"}, {}, 0, {"5", "5"}, "", 0, "0"},
        {"a sale of 2 changed to 6 + 6", 2, {"10"}, {"2"}, 2, {"6", "6"}, "10", vbNo, "8"},
        {"a sale of 2 changed to 5 + 5", 2, {"10"}, {"2"}, 2, {"5", "5"}, "", 0, "0"},
        {"a sale of 4 + 4 corrected to 6 + 6", 2, {"10"}, {"4", "4"}, 3, {"6", "6"}, "10", vbNo, "2"},
        {"a sale of 4 + 4 corrected to 5 + 5", 2, {"10"}, {"4", "4"}, 3, {"5", "5"}, "", 0, "0"},
        {"a sale of 4 + 4 corrected to 10 + 0", 2, {"10"}, {"4", "4"}, 3, {"10", "0"}, "", 0, "0"},
    };
    const qint32 drugi = qint32(db->insert(u"magazyny"_s, {{u"NAZWA"_s, u"Sklep"_s}}));
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        g().TrybMagazynu = c.tryb;
        const QString kod = u"W%1"_s.arg(++n);
        const qint32 t = towar(kod, u"Towar"_s, c.partie[0], "2.00");
        for (size_t i = 1; i < c.partie.size(); ++i)
            dodajPartie(kod, u"Towar"_s, c.partie[i], "0.10", QDate(2024, 1, 1).addMonths(int(i)));
        dodajPartie(kod, u"Towar"_s, "50", "0.10", QDate(2024, 1, 1), drugi); // another warehouse's stock
        // Each line of a code on two lines asks whether it may stay; the shortage is told at the first.
        const auto pytania = [&](const std::vector<const char *> &ilosci, const char *jest) {
            for (size_t r = 0; r < ilosci.size(); ++r) {
                if (ilosci.size() > 1 && r == 0) // asked once of the code
                    ScriptedUi::expectText(u"Towar o indeksie: '%1'"_s.arg(kod), vbYes);
                if (r == 0 && *jest)
                    ScriptedUi::expectText(
                        u"Towar: Towar,%1\r\nBrak wystarczającej ilości w magazynie (jest:%2)"_s.arg(
                            kod, QString::fromLatin1(jest)),
                        vbOK);
            }
        };
        e.WyczyscDokument(lines);
        if (!c.zapisane.empty()) {
            for (size_t r = 0; r < c.zapisane.size(); ++r)
                linia(int(r), t, QString::fromLatin1(c.zapisane[r]));
            pytania(c.zapisane, "");
            ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
            g().ZmianaDokumentu = c.trybDokumentu == 2; // the browser's change command
            ASSERT_TRUE(loadSalesDocument(e, lines, ostatni(), c.trybDokumentu));
        }
        for (size_t r = 0; r < c.ilosci.size(); ++r) {
            if (int(r) < lines.Rows()) {
                lines.setLine(int(r));
                lines.ColSet(Ilosc, QString::fromLatin1(c.ilosci[r]));
                e.AfterColUpdate(Ilosc, lines);
                e.AfterUpdate(lines);
            } else {
                linia(int(r), t, QString::fromLatin1(c.ilosci[r]));
            }
        }
        pytania(c.ilosci, c.jest);
        if (c.kontynuowac)
            ScriptedUi::expectText(u"Kontynuować"_s, c.kontynuowac);
        const bool zapisany = c.kontynuowac != vbNo;
        const QString przed = stan();
        EXPECT_EQ(WystawDokument(e, lines), zapisany ? WynikWystawienia::Zapisany : WynikWystawienia::Przerwane);
        if (!zapisany) {
            EXPECT_EQ(stan(), przed);
        }
        Currency stanPo;
        for (const Partia &p : partie(kod))
            stanPo += p.ilosc;
        EXPECT_EQ(stanPo, kw(c.stanPo));
        EXPECT_EQ(partie(kod, drugi).at(0).ilosc, kw("50"));
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ScriptedUi::clear();
    }
}

// Codes that differ only in letter case are one item, as the database compares them: "K1" 6 and
// "k1" 6 against lots "K1" 4 and "k1" 6 ask whether the code may stand on two lines and tell the
// shortage of the item once; answered No, nothing is stored.
TEST_F(SalesIssueTest, CodesDifferingInLetterCaseAreWeighedAsOneItem)
{
    g().TrybMagazynu = 1;
    const qint32 a = towar(u"K1"_s, u"Kawa"_s, "4", "2.00");
    const qint32 b = towar(u"k1"_s, u"Kawa"_s, "6", "2.00");
    linia(0, a, u"6"_s);
    linia(1, b, u"6"_s);
    ScriptedUi::expectText(u"Towar o indeksie: 'K1'"_s, vbYes);
    ScriptedUi::expectText(u"Towar: Kawa,K1\r\nBrak wystarczającej ilości w magazynie (jest:10)"_s, vbOK);
    ScriptedUi::expectText(u"Kontynuować"_s, vbNo);
    const QString przed = stan();
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Przerwane);
    EXPECT_EQ(stan(), przed);
}

// ---- export documents ------------------------------------------------------------------------

// An export document is reckoned at 0 % whatever the rates of its goods: the totals its editor
// shows are what is stored, its lines at 0 % with no VAT, paid in full when paid in cash; in both
// price directions and for every export kind.
TEST_F(SalesIssueTest, AnExportDocumentStoresWhatItsEditorShowed)
{
    euro("430", QDate(2024, 3, 1));
    const qint32 t = towar(u"E1"_s, u"Towar E"_s, "50", "10.02"); // 2,33 EUR
    const struct {
        const char *name;
        bool odNetto;
        const char *podpis;
        qint16 rodzaj;
    } cases[] = {{"export, net prices", true, "Faktura eksportowa", 0},
                 {"intra-Community, net prices", true, "Dostawa wewnątrzwspólnotowa", 1},
                 {"export, gross prices", false, "Faktura eksportowa", 0},
                 {"triangular, gross prices", false, "Transakcja trójstronna", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g().CenyOdNetto = g().KierunekCenDokumentu = c.odNetto;
        eksport(QString::fromUtf8(c.podpis));
        linia(0, t, u"3"_s);
        // the line shows the invoice's 0 %, its gross its net, not the goods' 23 %
        EXPECT_EQ(lines.ColGet(Vat), u"0"_s);
        EXPECT_EQ(lines.ColGet(WartBrutto), lines.ColGet(WartNetto));
        if (!c.odNetto) { // a gross price typed: no VAT of the line either
            lines.ColSet(Brutto, u"2,33"_s);
            e.AfterColUpdate(Brutto, lines);
            e.AfterUpdate(lines);
            EXPECT_EQ(lines.ColGet(WartVat), u"0"_s);
            EXPECT_EQ(lines.ColGet(WartBrutto), u"6,99"_s);
        }
        EXPECT_EQ(e.Netto, u"6,99"_s);
        EXPECT_EQ(e.Vat, u"0,00"_s);
        EXPECT_EQ(e.Brutto, u"6,99"_s);
        starszyKurs();
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        const qint32 id = ostatni();
        const auto kwota = [](const char *k) { return QVariant::fromValue(kw(k)); };
        EXPECT_EQ(wiersz(u"WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, ILE_ZAPLACONO, ZAPLACONY, RODZAJ_EKSPORTU, "
                         "NETTO1, VAT1_W, VAT5, NETTO5, VAT5_W, BRUTTO5"_s,
                         id),
                  (QVariantList{kwota("6.99"), kwota("0"), kwota("6.99"), kwota("6.99"), true, c.rodzaj, kwota("0"),
                                kwota("0"), u"0"_s, kwota("6.99"), kwota("0"), kwota("6.99")}));
        auto l = db->query(u"SELECT l.VAT_STAWKA, l.W_VAT_WARTOSC, l.W_CENA_SPRZEDAZY_N, l.W_CENA_SPRZEDAZY_B, "
                           "l.VAT_WARTOSC FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d "
                           "ON d.LISTA_TOWAROWA = l.NR_LISTY WHERE d.ID=?"_s,
                           {id});
        ASSERT_FALSE(l.eof());
        EXPECT_EQ(l.getString(0), u"0"_s);
        EXPECT_EQ(l.getCurrency(1), Currency());
        EXPECT_EQ(l.getCurrency(2), kw("6.99"));
        EXPECT_EQ(l.getCurrency(3), kw("6.99"));
        EXPECT_EQ(l.getCurrency(4), Currency());
        EXPECT_EQ(wRejestrze(id), kw("30.06"));
    }
}

// A new export document in a foreign currency names the table's rate and its date before the save
// and asks when the rate is older than the day before the document's date: No stores nothing.
TEST_F(SalesIssueTest, AnExportDocumentAsksBeforeItTakesARateOlderThanTheDayBefore)
{
    const qint32 t = towar(u"E3"_s, u"Towar E"_s, "50", "20.01");
    const struct {
        const char *name;
        int daysBefore; // the rate's date before the document's
        bool asked;
        int answer;
    } cases[] = {
        {"the rate of the day before", 1, false, vbYes},
        {"a rate of the document's day", 0, false, vbYes},
        {"an older rate refused", 2, true, vbNo},
        {"an older rate accepted", 10, true, vbYes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        eksport(u"Faktura eksportowa"_s);
        const QDate dzien = e.DataDokumentu;
        const QDate kurs = dzien.addDays(-c.daysBefore);
        euro("384", kurs);
        linia(0, t, u"1"_s);
        const qint32 przed = ostatni();
        if (c.asked)
            ScriptedUi::expectText(u"Kurs EUR w tabeli kursów walut: 3,84 zł za 1 EUR z dnia %1.\r\n"
                                   "Kurs jest starszy niż dzień przed datą dokumentu (%2)."_s.arg(
                                       kurs.toString(u"dd-MM-yyyy"_s), dzien.toString(u"dd-MM-yyyy"_s)),
                                   c.answer);
        const WynikWystawienia w = WystawDokument(e, lines);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        if (c.answer == vbNo) {
            EXPECT_EQ(w, WynikWystawienia::Przerwane);
            EXPECT_EQ(ostatni(), przed);
            continue;
        }
        ASSERT_EQ(w, WynikWystawienia::Zapisany);
        EXPECT_EQ(wiersz(u"KURS, DATA_KURSU"_s, ostatni()), (QVariantList{QVariant::fromValue(kw("384")), kurs}));
    }
}

// An export price in euro is weighed against the purchase price in zloty at the invoice's rate:
// 5,21 EUR at 3,84 is 20,01 zł, above a cost of 12,35 zł; 3,00 EUR (11,52 zł) is below it.
TEST_F(SalesIssueTest, AnExportPriceIsWeighedAgainstTheCostInZloty)
{
    const qint32 t = towar(u"E4"_s, u"Towar E"_s, "50", "20.01");
    cenyZakupu(t, kw("12.35"), kw("15.19"));
    for (const bool ponizej : {false, true}) {
        SCOPED_TRACE(ponizej);
        eksport(u"Faktura eksportowa"_s);
        euro("384", e.DataDokumentu.addDays(-1));
        linia(0, t, u"1"_s);
        EXPECT_EQ(lines.ColGet(Netto), u"5,21"_s);
        if (ponizej) {
            lines.ColSet(Netto, u"3,00"_s);
            e.AfterColUpdate(Netto, lines);
            e.AfterUpdate(lines);
            ScriptedUi::expectText(u"Cena sprzedaży poniżej ceny zakupu"_s, vbOK);
            ScriptedUi::expectText(u"Kontynuować"_s, vbNo);
        }
        EXPECT_EQ(WystawDokument(e, lines), ponizej ? WynikWystawienia::Przerwane : WynikWystawienia::Zapisany);
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

// A change keeps the rate its document was stored with, whatever the rate table says now, until
// the user chooses another currency; a correction reckons at the rate of the document it corrects.
TEST_F(SalesIssueTest, AnExportDocumentKeepsItsRateThroughChangesAndCorrections)
{
    euro("430", QDate(2024, 3, 1));
    const qint32 t = towar(u"E2"_s, u"Towar E"_s, "50", "10.02");
    eksport(u"Faktura eksportowa"_s);
    linia(0, t, u"3"_s);
    starszyKurs();
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    euro("450", QDate(2024, 3, 8));

    // a change with nothing edited
    ASSERT_TRUE(loadSalesDocument(e, lines, ostatni(), TrybSprzedazy::Zmiana));
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 zmieniony = ostatni();
    EXPECT_EQ(wiersz(u"KURS, DATA_KURSU"_s, zmieniony), (QVariantList{QVariant::fromValue(kw("430")), QDate(2024, 3, 1)}));
    EXPECT_EQ(wRejestrze(zmieniony), kw("30.06"));

    // a correction of the price by -0,33 EUR a piece: -0,99 EUR at the corrected invoice's 4,30
    ASSERT_TRUE(loadSalesDocument(e, lines, zmieniony, TrybSprzedazy::Korekta));
    wpisz(0, Netto, u"2,00"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 korekta = ostatni();
    EXPECT_EQ(wiersz(u"RODZAJ, KURS, DATA_KURSU"_s, korekta),
              (QVariantList{u"FVSK"_s, QVariant::fromValue(kw("430")), QDate(2024, 3, 1)}));
    EXPECT_EQ(wRejestrze(korekta), kw("-4.26"));

    // another currency chosen in a change takes that currency's rate of the table
    eksport(u"Faktura eksportowa"_s);
    linia(0, t, u"1"_s);
    starszyKurs();
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wiersz(u"KURS"_s, ostatni()), QVariantList{QVariant::fromValue(kw("450"))});
    db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s,
                {QVariant::fromValue(kw("400")), QDate(2024, 3, 8), u"USD"_s});
    ASSERT_TRUE(loadSalesDocument(e, lines, ostatni(), TrybSprzedazy::Zmiana));
    e.lstEksport = u"USD"_s;
    starszyKurs();
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wiersz(u"SYMBOL, KURS, DATA_KURSU"_s, ostatni()),
              (QVariantList{u"USD"_s, QVariant::fromValue(kw("400")), QDate(2024, 3, 8)}));
}

// ---- sales from orders -----------------------------------------------------------------------

// A sale notes the customer's order it was taken from; taking that order again names the sale and
// goes on only when the user says so. The order's lines are reckoned as the editor reckons a line:
// 12 x 0,37 at 23 % carries VAT 1,02, not the 12 x 0,09 the order stored.
TEST_F(SalesIssueTest, AnOrderTakenIntoASaleIsNamedWhenItIsTakenAgain)
{
    towar(u"Z1"_s, u"Towar Z"_s, "50", "0.37");
    const qint32 z = zamowienie(u"ZDO"_s, 4, {Wiersz{u"Z1"_s, "12", 0, false, u"Towar Z"_s}});
    db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, CENA_B=?, VAT_STAWKA=?, W_CENA_N=?, "
                "W_VAT_WARTOSC=?, W_CENA_B=?"_s,
                {QVariant::fromValue(kw("0.37")), QVariant::fromValue(kw("0.46")), u"23"_s,
                 QVariant::fromValue(kw("4.44")), QVariant::fromValue(kw("1.08")), QVariant::fromValue(kw("5.52"))});
    db->execute(u"UPDATE DOKUMENTY_ZAMOWIENIA SET KLIENT_NAZWA=? WHERE ID=?"_s, {u"Odbiorca"_s, z});
    ASSERT_TRUE(loadSalesOrder(e, lines, z));
    EXPECT_EQ(cellAmount(lines.MyData()[WartVat][0]), kw("1.02"));
    EXPECT_EQ(e.Brutto, u"5,46"_s);
    ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, vbNo);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wiersz(u"ID_ZAMOWIENIA, WARTOSC_BRUTTO"_s, ostatni()),
              (QVariantList{z, QVariant::fromValue(kw("5.46"))}));

    const QString pytanie = u"Zamówienie 4 zostało już przyjęte do dokumentu FVS "_s;
    ScriptedUi::expectText(pytanie, vbNo);
    EXPECT_FALSE(loadSalesOrder(e, lines, z));
    EXPECT_EQ(e.IdZamowienia, 0);
    ScriptedUi::expectText(pytanie, vbYes);
    ASSERT_TRUE(loadSalesOrder(e, lines, z));
    ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, vbNo);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(wiersz(u"ID_ZAMOWIENIA"_s, ostatni()), QVariantList{z});
}

// An order taken in part is taken again for what is left, without a question: 6 of the 10 of its
// first line and the whole second line sold, taking it again loads the 4 left alone. A change of
// the sale to 8 leaves 2; the sale's deletion gives the order back whole.
TEST_F(SalesIssueTest, AnOrderTakenInPartIsTakenAgainForWhatIsLeft)
{
    towar(u"Z1"_s, u"Towar Z"_s, "50", "2");
    towar(u"Z2"_s, u"Towar Y"_s, "50", "3");
    const qint32 z =
        zamowienie(u"ZDO"_s, 4,
                   {Wiersz{u"Z1"_s, "10", 0, false, u"Towar Z"_s}, Wiersz{u"Z2"_s, "3", 0, false, u"Towar Y"_s}});
    db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, CENA_B=?, VAT_STAWKA=?"_s,
                {QVariant::fromValue(kw("3")), QVariant::fromValue(kw("3.69")), u"23"_s});
    db->execute(u"UPDATE DOKUMENTY_ZAMOWIENIA SET KLIENT_NAZWA=? WHERE ID=?"_s, {u"Odbiorca"_s, z});
    using Linie = QList<std::pair<QString, Currency>>;
    const auto wczytane = [&] {
        Linie w;
        const UnbGridStore::Table t = lines.MyData();
        for (int r = 0; r < lines.Rows(); ++r)
            if (!t[Indeks][r].toString().isEmpty())
                w.append({t[Indeks][r].toString(), cellAmount(t[Ilosc][r]).value_or(Currency())});
        return w;
    };
    const auto ilosc = [&](int r, const QString &ile) {
        lines.setLine(r);
        lines.ColSet(Ilosc, ile);
        e.AfterColUpdate(Ilosc, lines);
        e.AfterUpdate(lines);
    };

    ASSERT_TRUE(loadSalesOrder(e, lines, z));
    ilosc(0, u"6"_s);
    ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, vbNo);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 sprzedaz = ostatni();

    ScriptedUi::clear();
    ASSERT_TRUE(loadSalesOrder(e, lines, z));
    EXPECT_EQ(wczytane(), (Linie{{u"Z1"_s, kw("4")}}));
    EXPECT_EQ(e.IdZamowienia, z);
    EXPECT_FALSE(e.ZamowieniePonownie);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());

    ASSERT_TRUE(loadSalesDocument(e, lines, sprzedaz, TrybSprzedazy::Zmiana));
    ilosc(0, u"8"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    ASSERT_TRUE(loadSalesOrder(e, lines, z));
    EXPECT_EQ(wczytane(), (Linie{{u"Z1"_s, kw("2")}}));

    ASSERT_TRUE(basDokumenty::UsunDokument(ostatni(), true, false));
    ScriptedUi::clear();
    ASSERT_TRUE(loadSalesOrder(e, lines, z));
    EXPECT_EQ(wczytane(), (Linie{{u"Z1"_s, kw("10")}, {u"Z2"_s, kw("3")}}));
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// Marks, an export, a procedure, a picked customer or an edited gross price stay with their document.
TEST_F(SalesIssueTest, TheNextDocumentCarriesNothingOfTheOneBefore)
{
    const qint32 t = towar(u"N1"_s, u"Towar"_s, "50", "4.30");
    const qint32 k = kontrahent(u"Alfa"_s);
    e.ChkVATmarza = e.ChkVATmarzaVisible = true;
    e.chkEksport = e.chkEksportVisible = true;
    e.chkEksportCaption = u"Dostawa wewnątrzwspólnotowa"_s;
    e.chkEksport_Click();
    e.lstEksport = u"EUR"_s;
    g().RodzajEksportu = 1;
    e.lstPROCEDURY = 4;
    e.chkTP = true;
    ASSERT_TRUE(e.WybranoKontrahenta(k));
    linia(0, t, u"1"_s);
    lines.ColSet(Brutto, u"9,99"_s);
    e.AfterColUpdate(Brutto, lines);
    e.AfterUpdate(lines);
    starszyKurs();
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wiersz(u"VAT_MARZA, EKSPORT, RODZAJ_EKSPORTU, PROCEDURY, TP, NR_KLIENTA, SYMBOL"_s, ostatni()),
              (QVariantList{1, 1, 1, 4, 1, k, u"EUR"_s}));

    e.txtKontrahent[0] = u"Gość"_s; // typed, not added
    linia(0, t, u"2"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wiersz(u"VAT_MARZA, EKSPORT, RODZAJ_EKSPORTU, PROCEDURY, TP, NR_KLIENTA, NR_PLATNIKA, SYMBOL, "
                     "KIERCENNETTO, WARTOSC_NETTO"_s,
                     ostatni()),
              (QVariantList{0, 0, 0, 0, 0, 0, 0, QString(), true, QVariant::fromValue(kw("8.60"))}));
}

// An invoice keeps the GTU group of its line and its buyer's REGON as they were when it was
// issued: the goods card renamed and regrouped and the customer deleted afterwards leave its
// reprint as issued. A document stored before these were kept reads the cards, as it did.
TEST_F(SalesIssueTest, ASaleKeepsTheGtuAndRegonItWasIssuedWith)
{
    const qint32 t = towar(u"G6"_s, u"Towar GTU"_s, "10", "2.00");
    db->execute(u"UPDATE towary SET GTU=6 WHERE ID=?"_s, {t});
    const qint32 k = kontrahent(u"Beta"_s);
    db->execute(u"UPDATE kontrahenci SET NIP2='', REGON='123456785' WHERE ID=?"_s, {k});
    ASSERT_TRUE(e.WybranoKontrahenta(k));
    linia(0, t, u"1"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 id = ostatni();

    db->execute(u"UPDATE towary SET NAZWA='Towar przemianowany', GTU=0 WHERE ID=?"_s, {t});
    db->execute(u"DELETE FROM kontrahenci WHERE ID=?"_s, {k});
    basDrukSprzedaz::DokumentSprzedazyDoWydruku d = basDrukSprzedaz::loadDokumentSprzedazy(*db, id);
    ASSERT_EQ(d.pozycje.size(), 1);
    EXPECT_EQ(d.pozycje.at(0).gtu, 6);
    EXPECT_EQ(d.klient_regon, u"123456785"_s);

    // stored before: the cards as they are now
    db->execute(u"UPDATE listy_towarowe_sprzedazy SET GTU=NULL"_s);
    db->execute(u"UPDATE dokumenty_sprzedazy SET KLIENT_REGON=NULL WHERE ID=?"_s, {id});
    db->execute(u"UPDATE towary SET NAZWA='Towar GTU', GTU=11 WHERE ID=?"_s, {t});
    d = basDrukSprzedaz::loadDokumentSprzedazy(*db, id);
    EXPECT_EQ(d.pozycje.at(0).gtu, 11);
    EXPECT_EQ(d.klient_regon, QString());
}

// Records the payments the saves hand over.
struct Wplaty final : IPlatnosci {
    void WystawDokumentPlatnosci(bool, qint32, const QString &, Currency kwota, Currency, QDate,
                                 const QString &) override
    {
        kwoty.append(kwota);
    }
    void WystawDokumentPrzelewu(qint32, const QString &, Currency kwota, Currency, QDate, const QString &) override
    {
        kwoty.append(kwota);
    }
    QList<Currency> kwoty;
};

// Each sales line stores the gross purchase value of the goods it took (ZAKUP_BRUTTO), what left
// each lot at its gross price, so that no report reads the lots: Kawa 8 x 15,18 is 121,44, what the
// lot lost (not 8 x 12,345 x 1,23 = 121,4748); a used bicycle bought without VAT ("zw") 100,00;
// goods of a lot that names no rate, 2 x 2,50; 4 Mąka of an older lot of 2 at 23 % and a newer at
// 8 %, 2,46 + 2,16. A change keeps it for what its lines take (6 Kawa: 91,08), a correction too (3
// Mąka: 2,46 + 1,08); the deletion of the correction takes the invoice's goods again, worth what
// they were; a collective invoice of a delivery note carries the note's own (2 Kawa: 30,36).
TEST_F(SalesIssueTest, EverySalesLineStoresTheGrossPurchaseValueOfWhatItTook)
{
    const auto partia = [&](const QString &indeks, const QString &nazwa, const char *ilosc, const char *netto,
                            const char *brutto, const QString &stawka) {
        const qint32 id = towar(indeks, nazwa, ilosc, "200.00");
        db->update(u"towary"_s, u"ID"_s, id,
                   {{u"CENA_ZAKUPU_N"_s, QVariant::fromValue(kw(netto))},
                    {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(kw(brutto))},
                    {u"VAT_Z"_s, stawka}});
        // the lot's records carry the prices it holds
        db->execute(u"UPDATE POBRANIA_PARTII SET CENA_N=?, CENA_B=? WHERE NR_TOWARU=?"_s,
                    {QVariant::fromValue(kw(netto)), QVariant::fromValue(kw(brutto)), id});
        return id;
    };
    const qint32 kawa = partia(u"KA"_s, u"Kawa"_s, "20", "12.345", "15.18", u"23"_s);
    const qint32 rower = partia(u"RO"_s, u"Rower"_s, "1", "100", "100", u"zw"_s);
    const qint32 sol = partia(u"SO"_s, u"Sól"_s, "10", "2.00", "2.50", QString());
    const qint32 maka = partia(u"MK"_s, u"Mąka"_s, "2", "1.00", "1.23", u"23"_s);
    partia(u"MK"_s, u"Mąka"_s, "8", "1.00", "1.08", u"8"_s);
    const auto wartosci = [&](qint32 id) {
        QStringList w;
        for (auto rs = db->query(u"SELECT l.INDEKS, l.ZAKUP_BRUTTO FROM dokumenty_sprzedazy d JOIN "
                                 "listy_towarowe_sprzedazy l ON l.NR_LISTY = d.LISTA_TOWAROWA WHERE d.ID = ? "
                                 "ORDER BY l.ID"_s,
                                 {id});
             !rs.eof(); rs.next())
            w << rs.getString(0) + u' ' + (rs.isNull(1) ? u"Null"_s : QString::number(rs.getCurrency(1).toDouble(), 'f', 4));
        return w;
    };
    const QStringList faktura{u"KA 121.4400"_s, u"RO 100.0000"_s, u"SO 5.0000"_s, u"MK 4.6200"_s};

    linia(0, kawa, u"8"_s);
    linia(1, rower, u"1"_s);
    linia(2, sol, u"2"_s);
    linia(3, maka, u"4"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wartosci(ostatni()), faktura);

    ASSERT_TRUE(loadSalesDocument(e, lines, ostatni(), TrybSprzedazy::Zmiana));
    wpisz(0, Ilosc, u"6"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 zmieniona = ostatni();
    const QStringList poZmianie{u"KA 91.0800"_s, u"RO 100.0000"_s, u"SO 5.0000"_s, u"MK 4.6200"_s};
    EXPECT_EQ(wartosci(zmieniona), poZmianie);

    ASSERT_TRUE(loadSalesDocument(e, lines, zmieniona, TrybSprzedazy::Korekta));
    wpisz(3, Ilosc, u"3"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wartosci(ostatni()), (QStringList{u"KA 91.0800"_s, u"RO 100.0000"_s, u"SO 5.0000"_s, u"MK 3.5400"_s}));
    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(ostatni()));
    EXPECT_EQ(wartosci(zmieniona), poZmianie);

    e.WyczyscDokument(lines);
    e.TypDokumentu = TypWZ;
    linia(0, kawa, u"2"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wartosci(ostatni()), QStringList{u"KA 30.3600"_s});
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {ostatni()}));
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wartosci(ostatni()), QStringList{u"KA 30.3600"_s});
}

// A delivery note under the form "Gotówka" is no payment: new (17,28), changed and corrected, it
// shows and stores nothing paid, keeps no payment row and hands nothing to kasa. An invoice under
// the same form is paid.
TEST_F(SalesIssueTest, ADeliveryNoteStoresAndHandsOverNoPayment)
{
    Wplaty wplaty;
    PoZapisie kroki = serwer.poZapisie();
    kroki.platnosci = &wplaty;
    serwer.setPoZapisie(kroki);
    const qint32 maka = towar(u"MK"_s, u"Mąka"_s, "100", "8.00", u"8"_s);
    const auto wplatyDokumentu = [&](qint32 id) {
        return db->scalar(u"SELECT COUNT(*) FROM WPLATY_DOKUMENTOW WHERE TABELA='dokumenty_sprzedazy' AND DOKUMENT=?"_s,
                          {id})
            .toInt();
    };

    e.TypDokumentu = TypWZ;
    e.WyczyscDokument(lines);
    e.lstPlatnosc = u"Gotówka"_s;
    linia(0, maka, u"2"_s);
    EXPECT_EQ(e.Brutto, u"17,28"_s);
    EXPECT_EQ(readAmount(e.txtZaplacono), Currency()) << "the window shows nothing paid";
    e.txtZaplacono = u"17,28"_s; // typed all the same: a delivery note takes no payment
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 wz = ostatni();

    ASSERT_TRUE(loadSalesDocument(e, lines, wz, 2));
    e.lstPlatnosc = u"Gotówka"_s;
    e.lstPlatnosc_Click();
    EXPECT_EQ(readAmount(e.txtZaplacono), Currency());
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 zmieniony = ostatni();

    ASSERT_TRUE(loadSalesDocument(e, lines, zmieniony, 3));
    wpisz(0, Ilosc, u"1"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 korekta = ostatni();

    for (const auto &[id, rodzaj, brutto] : {std::tuple{zmieniony, u"WZS"_s, "17.28"}, {korekta, u"WZSK"_s, "8.64"}}) {
        SCOPED_TRACE(rodzaj.toStdString());
        const QVariantList w = wiersz(u"RODZAJ, WARTOSC_BRUTTO, ILE_ZAPLACONO, FORMA_PLATNOSCI"_s, id);
        EXPECT_EQ(w[0].toString(), rodzaj);
        EXPECT_EQ(w[1].value<Currency>(), kw(brutto));
        EXPECT_EQ(w[2].value<Currency>(), Currency());
        EXPECT_EQ(w[3].toString(), u"Gotówka"_s) << "the form stays for the invoice made of it";
        EXPECT_EQ(wplatyDokumentu(id), 0);
    }
    EXPECT_TRUE(wplaty.kwoty.isEmpty()) << "nothing handed to kasa";

    e.TypDokumentu = 1;
    e.WyczyscDokument(lines);
    e.lstPlatnosc = u"Gotówka"_s;
    linia(0, maka, u"2"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(wiersz(u"ILE_ZAPLACONO"_s, ostatni()).value(0).value<Currency>(), kw("17.28"));
    EXPECT_EQ(wplaty.kwoty, QList<Currency>{kw("17.28")});
}

} // namespace
} // namespace magazyn::test
