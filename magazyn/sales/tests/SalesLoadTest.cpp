/*
 * Checks how stored sales documents and customer orders are read into the sales editor, and what a
 * later save does to the register, the lots and the counters. Helpers either write rows straight
 * into the tables or issue a real document through WystawDokument; a load then fills the editor
 * and the line grid, a test edits quantities, and the save is compared with the database. The load
 * mode picks the path: 1 shows a document, 2 changes it, 3 starts a new correction of it. Editor,
 * grid, database and global settings are shared within a test, so later loads run on used state.
 * Replies to message boxes are scripted before the call that shows them.
 */
#include "magazyn/sales/SalesIssue.h"
#include "tests/support/CompanyFileCheck.h"
#include "magazyn/sales/SalesLoad.h"
#include "magazyn/sales/tests/SalesFixture.h"

#include "magazyn/dbservice/cDatabaseServer.h"

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace magazyn::test {
namespace {

using namespace SalesColumn;

// Expected both when a sales document has gone before its load and when an order has.
const QString Skasowany = u"Ten dokument został już skasowany"_s;

// Uses the day-month-year form of the editor's caption, so it can be compared as text with the
// dates of a new correction.
QString dzis() { return QDate::currentDate().toString(u"dd-MM-yyyy"_s); }

// Counts the printouts the save asks for and whether the document was stored by then.
struct CountingPrint : IDrukowanie {
    platform::db::Database *db = nullptr;
    QList<qint32> printed;
    // Starts true and is only ever ANDed, so one printout requested too early leaves it false for
    // good. It also stays true when nothing is printed, which is why `printed` has to be checked
    // beside it.
    bool stored = true;
    void Drukuj(const QString &, qint32 id, qint32) override
    {
        printed.append(id);
        // The row is looked up at the moment of the print call; a check after the save could not
        // tell a printout before the insert from one after it.
        stored = stored && db->scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}).toInt() == 1;
    }
};

class SalesLoadTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        e.txtPlatnosc = u"7"_s;
    }

    // A stored header written straight into the table, with one goods line.
    qint32 naglowek(const QString &rodzaj, qint32 numer, platform::db::FieldValues extra = {})
    {
        // The totals deliberately do not add up: 100 net and 23 VAT beside 1123 gross. A test that
        // expects "1 123,00" therefore fails if the load recomputes the totals instead of showing
        // the stored ones. The default goods list is written even when `extra` names another one;
        // the header then simply points to the other.
        const suite_test::StoredByHandScope byHand(*db, u"a document stored by hand for the editor to load"_s);
        platform::db::FieldValues v = {
            {u"RODZAJ"_s, rodzaj},
            {u"NUMER"_s, numer},
            {u"NR_ROZSZERZENIE"_s, u"%1/%2/2024"_s.arg(rodzaj).arg(numer)},
            {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 10)},
            {u"DATA_TRANSAKCJI"_s, QDate(2024, 3, 9)},
            {u"DATA_TRANSAKCJI_DO"_s, QDate(2024, 3, 31)},
            {u"WARTOSC_NETTO"_s, QVariant::fromValue(kw("100"))},
            {u"WARTOSC_VAT"_s, QVariant::fromValue(kw("23"))},
            {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(kw("1123"))},
            {u"ILE_ZAPLACONO"_s, QVariant::fromValue(kw("50.5"))},
            {u"KLIENT_NAZWA"_s, u"Alfa "_s},
            {u"KLIENT_NAZWA2"_s, u"i Syn"_s},
            {u"PLATNIK_NAZWA"_s, u"Beta"_s},
            {u"NR_KLIENTA"_s, 4},
            {u"NR_PLATNIKA"_s, 6},
            {u"MIASTO"_s, u"Radom"_s},
            {u"LISTA_TOWAROWA"_s, lista(u"listy_towarowe_sprzedazy"_s, {{u"T1"_s, "3"}})},
        };
        // A column given in `extra` replaces the default of the same name. The default is erased
        // first because an INSERT must not name a column twice; if `extra` repeats a column, its
        // last value wins.
        for (const auto &kolumna : extra) {
            const auto same = [&](const auto &w) { return w.first == kolumna.first; };
            v.erase(std::remove_if(v.begin(), v.end(), same), v.end());
            v.append(kolumna);
        }
        return qint32(db->insert(u"dokumenty_sprzedazy"_s, v));
    }

    // A saved document made by a real issue of `ilosc` of goods `t`.
    qint32 wystawiony(qint32 typ, qint32 t, const QString &ilosc)
    {
        // The type is set before the reset and survives it, so the reset editor issues a document
        // of the requested kind.
        e.TypDokumentu = typ;
        e.WyczyscDokument(lines);
        linia(0, t, ilosc);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed save the function still returns the highest ID present,
        // which then belongs to an older document, or 0 for an empty table.
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }

    // Plays a user's edit of the quantity cell. ColSet takes no row, so the line has to be
    // selected first; the two update handlers then run in the order column, row, and the totals
    // and the issue button are current when it returns.
    void ilosc(int wiersz, const QString &tekst)
    {
        lines.setLine(wiersz);
        lines.ColSet(Ilosc, tekst);
        e.AfterColUpdate(Ilosc, lines);
        e.AfterUpdate(lines);
    }

    // Stores an order with two lines: 2 x 10 = 20 and 1 x 5 = 5 net, with VAT of 4.60 and 1.15.
    // The header carries no totals, so the 25,00 net and 30,75 gross expected after loading it can
    // only come from the lines.
    qint32 zamowienieKlienta(qint32 klient)
    {
        // Takes the next list number from the fixture's running counter, so these lines do not mix
        // with a list stored earlier in the same test.
        const qint32 nr = ++ostatniaLista;
        const suite_test::StoredByHandScope byHand(*db, u"a document stored by hand for the editor to load"_s);
        const auto linia = [&](const QString &indeks, const char *ilosc, const char *cena, const char *wartosc) {
            // VAT is worked out on the line value, not on the unit price times quantity: 23% of 20
            // gives 4.60. The unit gross price below gets its own VAT, 10 + 2.30.
            const Currency vat = basMain::ObliczVat(u"23"_s, kw(wartosc), 0);
            db->insert(u"LISTY_TOWAROWE_ZAMOWIENIA"_s,
                       {{u"NR_LISTY"_s, nr},
                        {u"NAZWA"_s, u"Towar "_s + indeks},
                        {u"INDEKS"_s, indeks},
                        {u"ILOSC"_s, QVariant::fromValue(kw(ilosc))},
                        {u"JM"_s, u"szt"_s},
                        {u"CENA_N"_s, QVariant::fromValue(kw(cena))},
                        {u"VAT_STAWKA"_s, u"23"_s},
                        {u"CENA_B"_s, QVariant::fromValue(kw(cena) + basMain::ObliczVat(u"23"_s, kw(cena), 0))},
                        {u"W_CENA_N"_s, QVariant::fromValue(kw(wartosc))},
                        {u"W_VAT_WARTOSC"_s, QVariant::fromValue(vat)},
                        {u"W_CENA_B"_s, QVariant::fromValue(kw(wartosc) + vat)}});
        };
        linia(u"Z1"_s, "2", "10", "20");
        linia(u"Z2"_s, "1", "5", "5");
        return qint32(db->insert(u"DOKUMENTY_ZAMOWIENIA"_s, {{u"RODZAJ"_s, u"ZDO"_s},
                                                              {u"NUMER"_s, 3},
                                                              {u"NR_KLIENTA"_s, klient},
                                                              {u"KLIENT_NAZWA"_s, u"Gamma"_s},
                                                              {u"KLIENT_NIP2"_s, u"111"_s},
                                                              {u"KLIENT_MIASTO"_s, u"Opole"_s},
                                                              {u"PRZEDSTAWICIEL"_s, u"Ewa"_s},
                                                              {u"LISTA_TOWAROWA"_s, nr}}));
    }
    qint64 zamowien() { return ile(u"DOKUMENTY_ZAMOWIENIA"_s); }
};

// ---- loads ---------------------------------------------------------------------------------

TEST_F(SalesLoadTest, EveryKindInEveryMode)
{
    // Each counter gets its own value, so a correction numbered from the wrong one shows up as a
    // wrong number.
    LicznikiDokumentow &l = g().Liczniki;
    l.NumerFVSK = 21;
    l.NumerRUSK = 22;
    l.NumerPASK = 23;
    l.NumerWZSK = 24;
    // pro forma corrections have no counter: the next free number of this year
    naglowek(u"FPSK"_s, 6, {{u"DATA_DOKUMENTU"_s, QDate::currentDate()}});
    // Last year's 40 must be ignored: the highest number of this year is 6, so a new pro forma
    // correction gets 7.
    naglowek(u"FPSK"_s, 40, {{u"DATA_DOKUMENTU"_s, QDate(QDate::currentDate().year() - 1, 6, 1)}});
    // Pairs each stored code with the type it loads as. A correction shares the type of its base
    // kind (FVS and FVSK are both 1), so only the Korekta flag tells them apart in the editor.
    const struct Kind {
        const char *kod;
        qint32 typ;
        QString nazwa;
        qint32 numerKorekty;
    } kinds[] = {{"FVS", 1, u"Faktura VAT"_s, 21},         {"RUS", 2, u"Faktura VAT fiskalna"_s, 22},
                 {"PAS", 3, u"Paragon"_s, 23},             {"WZS", 4, u"WZ"_s, 24},
                 {"FPS", 5, u"Faktura Proforma"_s, 7},     {"FVSK", 1, u"Faktura VAT"_s, 21},
                 {"RUSK", 2, u"Faktura VAT fiskalna"_s, 22}, {"PASK", 3, u"Paragon"_s, 23},
                 {"WZSK", 4, u"WZ"_s, 24},                 {"FPSK", 5, u"Faktura Proforma"_s, 7}};
    for (const Kind &k : kinds) {
        const QString kod = QString::fromUtf8(k.kod);
        // The five correction codes end in K and the five plain ones do not, so the last letter is
        // enough here.
        const bool zapisanaKorekta = kod.endsWith(u'K');
        const qint32 id = naglowek(kod, 9, {{u"KOREKTA_DO_DOKUMENTU"_s, zapisanaKorekta ? 77 : 0}});
        // The same row is loaded three times with no reset in between, and mode 3 comes last. The
        // next kind's mode 1 then proves that the correction tab, the earlier totals and the
        // correction lines are cleared by the load itself.
        for (qint32 tryb : {1, 2, 3}) {
            SCOPED_TRACE((kod + u" mode %1"_s.arg(tryb)).toStdString());
            ASSERT_TRUE(loadSalesDocument(e, lines, id, tryb));
            // Mode 3 starts a new correction whatever the stored row is. For FVSK, modes 1 and 2
            // show number 9 as "FVSK/9/2024" and keep the link to 77, while mode 3 shows 21 as
            // "21/2023" with no link carried over.
            const bool nowaKorekta = tryb == 3;
            EXPECT_EQ(e.TypDokumentu, k.typ);
            EXPECT_EQ(e.TrybDokumentu, tryb);
            EXPECT_EQ(e.IdDokumentu, id);
            EXPECT_EQ(e.Korekta, nowaKorekta || zapisanaKorekta);
            const QString numer = nowaKorekta ? u"%1/2023"_s.arg(k.numerKorekty) : u"%1/9/2024"_s.arg(kod);
            EXPECT_EQ(e.Numer, nowaKorekta ? k.numerKorekty : 9);
            EXPECT_EQ(e.NumerPelny, numer);
            // A new correction is dated today and its transaction period is that single day, so
            // one date is expected; a stored document shows its own period with both ends. The
            // closing bracket is added in the comparison below.
            const QString daty = nowaKorekta ? u"%1 (trans: %1"_s.arg(dzis()) : u"10-03-2024 (trans: 09-03-2024 - 31-03-2024"_s;
            EXPECT_EQ(e.CommandLabel1.toStdString(), (k.nazwa + (e.Korekta ? u" korekta"_s : QString()) + u" nr "_s + numer +
                                           u" z dnia "_s + daty + u")"_s).toStdString());
            EXPECT_EQ(e.ZakladkaKorekty, nowaKorekta);
            // Issuing is blocked only in mode 1, where the document is just shown.
            EXPECT_EQ(e.cmdWystaw, tryb != 1);
            EXPECT_EQ(e.WierszeBylo, nowaKorekta);
            EXPECT_EQ((QStringList{e.Netto, e.Vat, e.Brutto}), (QStringList{u"100,00"_s, u"23,00"_s, u"1 123,00"_s}));
            // The "before" totals are a copy of the corrected document's, so they equal the
            // current ones until a line is edited. In the other modes they must be empty, not
            // zero.
            EXPECT_EQ((QStringList{e.NettoBylo, e.VatBylo, e.BruttoBylo}),
                      nowaKorekta ? (QStringList{u"100,00"_s, u"23,00"_s, u"1 123,00"_s}) : (QStringList{{}, {}, {}}));
            EXPECT_EQ(e.LiczbaLiniiKorekty, nowaKorekta ? 1 : 0);
            EXPECT_EQ(e.lstEksportVisible, !nowaKorekta);
            // a changed correction keeps what it corrects; a new one corrects this document
            EXPECT_EQ(e.txtkorektaTag.toInt(), !nowaKorekta && zapisanaKorekta ? 77 : 0);
            EXPECT_EQ(lines.Rows(), 1);
        }
    }
}

// Follows single columns from the stored header and lines to where the editor keeps them,
// including those that are joined, inverted or rounded on the way.
TEST_F(SalesLoadTest, HeaderFieldsAndLines)
{
    // Quantities are rounded to this many places on load, which turns the stored 2.346 into 2.35
    // below.
    g().MiejscaIlosci = 2;
    const qint32 lista = ++ostatniaLista;
    // Takes the values by copy, since the list number is appended to them before the insert.
    const auto wiersz = [&](platform::db::FieldValues v) {
        v.append({u"NR_LISTY"_s, lista});
        const suite_test::StoredByHandScope byHand(*db, u"a document stored by hand for the editor to load"_s);
        db->insert(u"listy_towarowe_sprzedazy"_s, v);
    };
    wiersz({{u"NAZWA"_s, u"Śruba"_s}, {u"INDEKS"_s, u"S1"_s}, {u"ILOSC"_s, QVariant::fromValue(kw("2.346"))},
            {u"JM"_s, u"szt"_s}, {u"CENA_SPRZEDAZY_N"_s, QVariant::fromValue(kw("1.5"))}, {u"VAT_STAWKA"_s, u"23"_s},
            {u"W_CENA_SPRZEDAZY_B"_s, QVariant::fromValue(kw("4.33"))}, {u"RABAT"_s, QVariant::fromValue(kw("10"))},
            {u"SWW"_s, u"25.11"_s}});
    // A service line has its name in USLUGA_NAZWA and no NAZWA or unit at all, so the load must
    // pick the name by the service flag.
    wiersz({{u"USLUGA_JEST"_s, true}, {u"USLUGA_NAZWA"_s, u"Montaż"_s}, {u"INDEKS"_s, u"U1"_s},
            {u"ILOSC"_s, QVariant::fromValue(kw("1"))}});
    // LISTA_TOWAROWA here replaces the helper's default list, which is why exactly two lines are
    // expected later.
    const qint32 id = naglowek(u"FVS"_s, 3, {{u"LISTA_TOWAROWA"_s, lista},
                                             {u"AKWIZYTOR"_s, u"Piotr"_s},
                                             {u"WYSTAWIAJACY"_s, u"Anna"_s},
                                             {u"FORMA_PLATNOSCI"_s, u"Przelew"_s},
                                             {u"W_CIAGU_DNI"_s, 21},
                                             {u"SRODEK_TRANSPORTU"_s, u"PKP"_s},
                                             {u"KLIENT_NIP2"_s, u"521"_s},
                                             {u"PLATNIK_MIASTO"_s, u"Gdynia"_s},
                                             {u"PRZEDSTAWICIEL"_s, u"Jan"_s},
                                             {u"SCIAGA_Z_MAG"_s, false},
                                             {u"KOREKTA_NAZWA"_s, u"zwrot"_s},
                                             {u"DODOPIS3"_s, u"opis 3"_s}});
    ASSERT_TRUE(loadSalesDocument(e, lines, id, 2));
    // The name is joined from two columns, "Alfa " and "i Syn"; the space comes from the first
    // one. Fields 0 to 4 belong to the customer, 5 to 9 to the payer in the same order, and 10
    // holds the representative.
    EXPECT_EQ(e.txtKontrahent[0], u"Alfa i Syn"_s);
    EXPECT_EQ(e.txtKontrahent[1], u"521"_s);
    EXPECT_EQ(e.txtKontrahent[5], u"Beta"_s);
    EXPECT_EQ(e.txtKontrahent[9], u"Gdynia"_s);
    EXPECT_EQ(e.txtKontrahent[10], u"Jan"_s);
    EXPECT_EQ(e.IdKontrahenta(0), 4);
    EXPECT_EQ(e.IdKontrahenta(1), 6);
    EXPECT_EQ(e.AkcjaKontrahenta(0), u"NONE"_s); // filled, not typed
    // The document's city goes to a global setting, not to an editor field, so loading a document
    // changes what the rest of the program sees there.
    EXPECT_EQ(g().MiastoFirmy, u"Radom"_s);
    EXPECT_EQ((QStringList{e.txtAkwizytor, e.txtWystawiajacy, e.lstPlatnosc, e.txtPlatnosc, e.lstSrodekTransportu}),
              (QStringList{u"Piotr"_s, u"Anna"_s, u"Przelew"_s, u"21"_s, u"PKP"_s}));
    EXPECT_EQ(e.txtZaplacono, u"50,50"_s);
    // The stored column says whether goods are taken from stock and the editor's flag says the
    // opposite, so a stored false becomes true.
    EXPECT_TRUE(e.NieSciagajZMagazynu);
    EXPECT_EQ(e.txtkorekta, u"zwrot"_s);
    // The extra descriptions are counted from 1 in the column names and from 0 in the list.
    EXPECT_EQ(g().DodatkowyOpis[2], u"opis 3"_s);
    EXPECT_EQ(e.lstEksport, u"PLN"_s);

    ASSERT_EQ(lines.Rows(), 2);
    // The table is indexed by column first, then by row.
    const UnbGridStore::Table t = lines.MyData();
    EXPECT_EQ(t[Nazwa][0].toString(), u"Śruba"_s);
    EXPECT_EQ(t[Ilosc][0].value<Currency>(), kw("2.35"));
    EXPECT_EQ(t[Netto][0].value<Currency>(), kw("1.5"));
    EXPECT_EQ(t[WartBrutto][0].value<Currency>(), kw("4.33"));
    EXPECT_EQ(t[Rabat][0].value<Currency>(), kw("10"));
    EXPECT_EQ(t[PKWiU][0].toString(), u"25.11"_s);
    EXPECT_TRUE(t[Usluga][0].toString().isEmpty());
    EXPECT_EQ(t[Nazwa][1].toString(), u"Montaż"_s);
    EXPECT_EQ(t[Usluga][1].toString(), u"T"_s);
    EXPECT_TRUE(t[Jm][1].toString().isEmpty()); // Null reads empty
    // the totals are the stored ones, not recomputed
    EXPECT_EQ(e.Brutto, u"1 123,00"_s);
    // the preview grid has no "Usluga" column
    const UnbGridStore::Table podglad = correctionPreview(t);
    // Dropping one column moves those behind it down by one, so the bar code column now sits at
    // the index of Usluga. The column constants from there on do not fit the preview table.
    EXPECT_EQ(podglad.size(), Liczba - 1);
    EXPECT_EQ(podglad[Usluga], t[KodKreskowy]);
}

// The quantity total under the lines is the loaded lines' own in every mode, the stored
// totals staying as stored.
TEST_F(SalesLoadTest, TheQuantityTotalIsTheLoadedLines)
{
    // 3 + 2.5 = 5.5, a sum neither line has alone, while the helper's 1123 gross has nothing to do
    // with these lines.
    const qint32 id = naglowek(
        u"FVS"_s, 4,
        {{u"LISTA_TOWAROWA"_s, lista(u"listy_towarowe_sprzedazy"_s, {{u"T1"_s, "3"}, {u"T2"_s, "2.5"}})}});
    for (const qint32 tryb : {1, 2, 3}) {
        SCOPED_TRACE(tryb);
        // Clears the total of the previous mode, so each load has to produce 5.5 by itself.
        e.WyczyscDokument(lines);
        ASSERT_TRUE(loadSalesDocument(e, lines, id, tryb));
        EXPECT_EQ(e.txtIloscRazem, u"Ilość razem: 5,5"_s);
        EXPECT_EQ(e.SumaIlosci, kw("5.5"));
        EXPECT_EQ(e.Brutto, u"1 123,00"_s);
    }
}

// Loads documents with different export marks and checks the tick, caption, currency and global
// kind, then builds the record a save would use.
TEST_F(SalesLoadTest, ExportMarksOfEveryStoredKind)
{
    db->execute(u"INSERT INTO Kursy_walut (nazwa, kurs1) VALUES (?, ?)"_s, {u"USD"_s, QVariant::fromValue(kw("400"))});
    // The last case has a currency symbol but no export mark: the symbol must be ignored and PLN
    // shown, with the caption falling back to that of kind 0.
    const struct Case {
        int eksport, rodzaj;
        const char *symbol;
        bool ticked;
        QString caption;
        QString waluta;
    } cases[] = {{1, 0, "USD", true, u"Faktura eksportowa"_s, u"USD"_s},
                 {1, 1, "EUR", true, u"Dostawa wewnątrzwspólnotowa"_s, u"EUR"_s},
                 {1, 2, "EUR", true, u"Transakcja trójstronna"_s, u"EUR"_s},
                 {0, 0, "XYZ", false, u"Faktura eksportowa"_s, u"PLN"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const qint32 id = naglowek(u"FVS"_s, 1, {{u"EKSPORT"_s, c.eksport},
                                                 {u"RODZAJ_EKSPORTU"_s, c.rodzaj},
                                                 {u"SYMBOL"_s, QString::fromUtf8(c.symbol)}});
        ASSERT_TRUE(loadSalesDocument(e, lines, id, 1));
        EXPECT_EQ(e.chkEksport, c.ticked);
        EXPECT_EQ(e.chkEksportVisible, c.ticked);
        EXPECT_EQ(e.chkEksportCaption, c.caption);
        EXPECT_EQ(e.lstEksport, c.waluta);
        EXPECT_EQ(g().RodzajEksportu, c.ticked ? c.rodzaj : 0);
        // the record a change saves tells the same kind again
        const DokumentSprzedazy d = RekordDokumentu(e, lines.MyData(), lines.Rows());
        EXPECT_EQ(d.EKSPORT, c.eksport);
        EXPECT_EQ(d.RODZAJ_EKSPORTU, c.ticked ? c.rodzaj : 0);
    }
}

// Whatever the load does not find in the stored row comes from a clean editor, not from the
// document shown before.
TEST_F(SalesLoadTest, ADocumentLoadedAfterAnotherShowsNoneOfItsMarks)
{
    // The program-wide price direction is net while the first document is stored with gross
    // prices. The load must put the document's direction into the editor only; the last check of
    // the test makes sure the setting was not overwritten.
    g().CenyOdNetto = g().KierunekCenDokumentu = true;
    const qint32 pierwszy = naglowek(u"FVS"_s, 1, {{u"ODWROTNE"_s, 1},
                                                   {u"TYPMARZY"_s, 2},
                                                   {u"MECHANIZM"_s, 1},
                                                   {u"TP"_s, 1},
                                                   {u"PROCEDURY"_s, 3},
                                                   {u"NR_REJ"_s, u"KR 1"_s},
                                                   {u"EKSPORT"_s, 1},
                                                   {u"RODZAJ_EKSPORTU"_s, 1},
                                                   {u"SYMBOL"_s, u"EUR"_s},
                                                   {u"VAT_MARZA"_s, 1},
                                                   {u"KIERCENNETTO"_s, false},
                                                   {u"DO_DOK"_s, u"WZS 1/2024;"_s},
                                                   {u"KOREKTA_DO_DOKUMENTU"_s, 5}});
    // Written without the naglowek helper, because that one would fill in names and totals, and
    // what matters here are columns the row does not have. The lambda is called at once so that
    // the by-hand scope ends with the insert.
    const auto drugi = [&] {
        const suite_test::StoredByHandScope byHand(*db, u"a document stored by hand for the editor to load"_s);
        return qint32(db->insert(u"dokumenty_sprzedazy"_s,
                                 {{u"RODZAJ"_s, u"PAS"_s},
                                  {u"NUMER"_s, 2},
                                  {u"KIERCENNETTO"_s, true},
                                  {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 10)},
                                  {u"LISTA_TOWAROWA"_s, lista(u"listy_towarowe_sprzedazy"_s, {})}}));
    }();

    ASSERT_TRUE(loadSalesDocument(e, lines, pierwszy, 2));
    EXPECT_TRUE(e.ChkOdwrotne && e.ChkMechanizm && e.chkTP && e.chkEksport && e.ChkVATmarza && e.ChkVATmarzaVisible);
    EXPECT_EQ(e.lstMarza, 2);
    EXPECT_EQ(e.lstPROCEDURY, 3);
    EXPECT_FALSE(e.CenyNettoDokumentu);
    EXPECT_TRUE(e.txtListaDoDokEnabled);
    // The saved record takes the direction of the loaded document, not the global setting, which
    // is still true here.
    EXPECT_EQ(RekordDokumentu(e, lines.MyData(), lines.Rows()).KierCenNetto, false);
    // The tie to an order and the "add customer" box are not taken from the first row, so they are
    // set by hand to show that the next load clears them too.
    e.IdZamowienia = 12;
    e.chkDodacKontrahenta[0].Visible = true;

    ASSERT_TRUE(loadSalesDocument(e, lines, drugi, 1));
    for (const bool znak : {e.ChkOdwrotne, e.ChkMechanizm, e.chkTP, e.chkEksport, e.chkEksportVisible, e.ChkVATmarza,
                            e.ChkVATmarzaVisible, e.txtListaDoDokEnabled, e.Korekta})
        EXPECT_FALSE(znak);
    EXPECT_EQ(e.lstMarza + e.lstPROCEDURY, 0);
    EXPECT_TRUE(e.CenyNettoDokumentu);
    EXPECT_EQ(e.IdZamowienia, 0);
    EXPECT_FALSE(e.chkDodacKontrahenta[0].Visible);
    EXPECT_TRUE(e.txtKontrahent[0].isEmpty() && e.txtKontrahent[11].isEmpty());
    EXPECT_EQ(e.IdKontrahenta(0), 0);
    EXPECT_TRUE(e.txtListaDoDok.isEmpty());
    EXPECT_EQ(e.txtkorektaTag.toInt(), 0);
    EXPECT_EQ(e.TypDokumentu, 3);
    EXPECT_EQ(lines.Rows(), 0);
    // the program-wide direction is the setting's all along
    EXPECT_TRUE(g().CenyOdNetto);
}

TEST_F(SalesLoadTest, ADeletedDocumentResetsToANewOne)
{
    // The deleted document had number 1, so 31 after the failed load proves that the reset took a
    // fresh number from the counter.
    g().Liczniki.NumerFVS = 31;
    const qint32 id = naglowek(u"FVS"_s, 1);
    ASSERT_TRUE(loadSalesDocument(e, lines, id, 2));
    db->execute(u"DELETE FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    // The row is gone although the editor still shows it. The load tells the user, returns false
    // and leaves an empty new document, not the old contents under a dead ID.
    ScriptedUi::expectText(Skasowany, vbOK);
    EXPECT_FALSE(loadSalesDocument(e, lines, id, 2));
    EXPECT_EQ(e.TrybDokumentu, 0);
    EXPECT_EQ(e.IdDokumentu, 0);
    EXPECT_EQ(e.Numer, 31);
    EXPECT_EQ(lines.Rows(), 0);
    EXPECT_FALSE(e.cmdWystaw);
}

// ---- change --------------------------------------------------------------------------------

TEST_F(SalesLoadTest, AChangeIsSavedWholeOrNotAtAll)
{
    // The lot goes from 10 to 6 with the first sale of 4. Changing it to 7 gives the 4 back and
    // takes 7, leaving 3, while a failed change must leave 6. The number 15 is kept and the
    // counter stays at 16, since a change uses up no new number.
    g().Liczniki.NumerFVS = 15;
    const qint32 t = towar(u"C1"_s, u"Towar"_s, "10", "2.00");
    const qint32 id = wystawiony(1, t, u"4"_s);
    ASSERT_EQ(partie(u"C1"_s).at(0).ilosc, kw("6"));
    ASSERT_EQ(g().Liczniki.NumerFVS, 16);
    // Moves the document away from today, so that a change which stamped it with the current date
    // would be noticed.
    db->execute(u"UPDATE dokumenty_sprzedazy SET DATA_DOKUMENTU=?, DATA_TRANSAKCJI=? WHERE ID=?"_s,
                {QDate(2024, 2, 1), QDate(2024, 1, 31), id});
    suite_test::StoredByHand(u"dokumenty_sprzedazy"_s, id, u"a document moved into another month by hand"_s);
    CountingPrint druk;
    druk.db = db.get();
    // Only the print step is replaced; the other steps after a save stay as the server had them.
    PoZapisie kroki = serwer.poZapisie();
    kroki.druk = &druk;
    serwer.setPoZapisie(kroki);

    g().ZmianaDokumentu = true; // the browser's change command
    ASSERT_TRUE(loadSalesDocument(e, lines, id, 2));
    ilosc(0, u"7"_s);
    // 7 x 2.00 = 14.00 net plus 3.22 VAT.
    EXPECT_EQ(e.Brutto, u"17,22"_s);

    // the save fails after the saved version was removed
    db->execute(u"CREATE TRIGGER blokada BEFORE INSERT ON dokumenty_sprzedazy "
                "BEGIN SELECT RAISE(ABORT, 'zapis zablokowany'); END"_s);
    // Taken with the trigger already in place, so the comparison after the failed save sees only
    // what the save did. RAISE(ABORT) undoes just the failing insert; the removal of the saved
    // version before it has to be undone by the save's own transaction.
    const QString przed = stan();
    ScriptedUi::expectText(u"zapis zablokowany"_s, vbOK);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::NieZapisany);
    EXPECT_EQ(stan(), przed);
    EXPECT_EQ(partie(u"C1"_s).at(0).ilosc, kw("6"));
    EXPECT_TRUE(druk.printed.isEmpty());
    // The editor keeps its mode, ID and edited quantity, and the change flag stays up, so the user
    // can try again without loading the document anew. The second save below depends on exactly
    // that.
    EXPECT_EQ(e.TrybDokumentu, 2);
    EXPECT_EQ(e.IdDokumentu, id);
    EXPECT_EQ(lines.MyData()[Ilosc][0].value<Currency>(), kw("7"));
    EXPECT_TRUE(g().ZmianaDokumentu);

    db->execute(u"DROP TRIGGER blokada"_s);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 1);
    // A change removes the old row and inserts a new one, so the ID has to be looked up again.
    const qint32 nowy = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    auto rs = db->query(u"SELECT NUMER, NR_ROZSZERZENIE, DATA_DOKUMENTU, DATA_TRANSAKCJI, RODZAJ, WARTOSC_BRUTTO "
                        "FROM dokumenty_sprzedazy WHERE ID=?"_s,
                        {nowy});
    EXPECT_EQ(rs.getInt(0), 15);
    EXPECT_EQ(rs.getString(1), u"15/2023"_s);
    EXPECT_EQ(rs.getDate(2), QDate(2024, 2, 1));
    EXPECT_EQ(rs.getDate(3), QDate(2024, 1, 31));
    EXPECT_EQ(rs.getString(4), u"FVS"_s);
    EXPECT_EQ(rs.getCurrency(5), kw("17.22"));
    EXPECT_EQ(ile(u"listy_towarowe_sprzedazy"_s), 1);
    EXPECT_EQ(partie(u"C1"_s).at(0).ilosc, kw("3"));
    EXPECT_EQ(g().Liczniki.NumerFVS, 16); // the counter stays
    EXPECT_FALSE(g().ZmianaDokumentu);
    // the printout runs once, after the commit
    EXPECT_EQ(druk.printed, QList<qint32>{nowy});
    EXPECT_TRUE(druk.stored);
}

// A lot of 10 with sales A and B of 5 each: A changed to 10 takes 5 more than it gave back, so
// the change is weighed and asked about as a new sale of that much would be.
TEST_F(SalesLoadTest, AChangeIsWeighedByWhatItTakesOverItsStoredVersion)
{
    // The accepted shortage really leaves the lot at -5, which the company file rule would
    // otherwise report.
    suite_test::WaiveCompanyFileRule(u"stock.below-zero"_s, u"the user agreed to issue more than the lots hold"_s);
    const qint32 t = towar(u"C1"_s, u"Towar"_s, "10", "2.00");
    const qint32 a = wystawiony(1, t, u"5"_s);
    wystawiony(1, t, u"5"_s);
    // Both sales together empty the lot. A change gives its own 5 back first, so 5 are available:
    // asking for 5 raises no question, asking for 10 is 5 short. Declined, the lot stays at 0;
    // accepted, it ends at 5 - 10 = -5.
    struct Case {
        const char *nazwa;
        const char *ilosc;
        int odpowiedz; // 0: nothing asked
        WynikWystawienia wynik;
        const char *stan; // of the lot after
    } cases[] = {{"WithinWhatItGivesBack", "5", 0, WynikWystawienia::Zapisany, "0"},
                 {"ShortDeclined", "10", vbNo, WynikWystawienia::Przerwane, "0"},
                 {"ShortAccepted", "10", vbYes, WynikWystawienia::Zapisany, "-5"}};
    // Starts from A by its own ID, because B is the newest row at this point. After the first
    // saved change A has the highest ID, and a declined change adds no row, so MAX(ID) finds it
    // from then on.
    qint32 id = a;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        ASSERT_TRUE(loadSalesDocument(e, lines, id, 2));
        ilosc(0, QString::fromLatin1(c.ilosc));
        if (c.odpowiedz != 0) {
            ScriptedUi::expectText(u"Towar: Towar,C1\r\nBrak wystarczającej ilości w magazynie (jest:5)"_s, vbOK);
            ScriptedUi::expectText(u"Kontynuować"_s, c.odpowiedz);
        }
        EXPECT_EQ(WystawDokument(e, lines), c.wynik);
        EXPECT_EQ(partie(u"C1"_s).at(0).ilosc, kw(c.stan));
        id = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }
}

// A change that moves no goods moves no stock: 5 of a lot of 10 at 6,00 sold, then 5 received
// at 7,00. Changed in its payment days only, the sale keeps the lot it took and its cost 30,00,
// and the lots keep what they hold at their prices; changed from 5 to 4, the one piece given back
// is all that moves, at the 6,00 it left at. (Re-issued anew, the average mode's lot fell to
// 6,3333 and the sale cost 31,67; the LIFO mode took the newer lot at 7,00.)
TEST_F(SalesLoadTest, AChangeMovesOnlyTheGoodsItChanges)
{
    struct Lot {
        const char *ilosc, *cenaN;
    };
    // Average mode: 5 left at 6 and 5 bought at 7 make 65 / 10 = 6.5; one piece returned at 6
    // makes 71 / 11 = 6.4545. LIFO mode: the returned piece goes to the lot it came from, 5 + 1 =
    // 6 at price 6, and the newer lot is untouched. The cost is the quantity still sold times 6,
    // so 30 or 24.
    const struct Case {
        const char *nazwa;
        int tryb;
        const char *ilosc; // after the change
        QList<Lot> partie; // by ID, after the change
        const char *koszt; // the changed sale's purchase value
    } cases[] = {
        {"average, payment days only", 4, "5", {{"10", "6.5"}}, "30"},
        {"average, 5 changed to 4", 4, "4", {{"11", "6.4545"}}, "24"},
        {"LIFO, payment days only", 3, "5", {{"5", "6"}, {"5", "7"}}, "30"},
        {"LIFO, 5 changed to 4", 3, "4", {{"6", "6"}, {"5", "7"}}, "24"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        // Set before the goods are issued, so that the first sale, the delivery and the change all
        // run in the same stock mode.
        g().TrybMagazynu = c.tryb;
        // The database is kept between the cases, so a separate code lets the lots be read for one
        // case alone.
        const QString kod = u"A%1"_s.arg(++n); // each case its own goods
        const qint32 t = towar(kod, u"Towar "_s + kod, "10", "20.00");
        cenyZakupu(t, kw("6"), kw("7.38"));
        // The sale is stored with 0 days, so the 7 entered after the load is a real change.
        e.txtPlatnosc = u"0"_s;
        const qint32 id = wystawiony(1, t, u"5"_s);
        // In average mode the delivery goes through a real purchase save, because the server has
        // to blend its price into the lot. In LIFO mode the lots stay apart and a second one can
        // be added directly.
        if (c.tryb == 4) { // a purchase moves the average
            DokumentZakupu d;
            d.NUMER = Liczniki::NumerDla(100).value_or(1);
            d.NR_ROZSZERZENIE = u"%1/Z"_s.arg(d.NUMER);
            d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = QDate::currentDate();
            d.Dostawca = {0, u"Hurtownia"_s, {}, {}, {}, {}, AkcjaKontrahenta::Brak};
            d.Pozycje = {pozycja(u"Towar "_s + kod, kod, "5", "7")};
            ASSERT_EQ(serwer.DokumentZakupuZapisz(d, 1), -1);
        } else { // a newer lot comes in
            dodajPartie(kod, u"Towar "_s + kod, "5", "7", QDate::currentDate());
        }

        ASSERT_TRUE(loadSalesDocument(e, lines, id, TrybSprzedazy::Zmiana));
        e.txtPlatnosc = u"7"_s;
        // In the cases that change payment days only, the quantity is not touched at all, not even
        // rewritten with the same value.
        if (QString::fromLatin1(c.ilosc) != u"5"_s)
            ilosc(0, QString::fromLatin1(c.ilosc));
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);

        // Both sides are turned into text by the same route, so one comparison covers the number
        // of lots, their order, quantities and prices.
        QStringList partieTeraz, oczekiwane;
        for (const Partia &p : partie(kod))
            partieTeraz.append(p.ilosc.toPlainString() + u" @ "_s + p.cenaN.toPlainString());
        for (const Lot &l : c.partie)
            oczekiwane.append(kw(l.ilosc).toPlainString() + u" @ "_s + kw(l.cenaN).toPlainString());
        EXPECT_EQ(partieTeraz, oczekiwane);
        const qint32 zmieniony = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
        // Proves the change was really stored; without it, untouched lots could also mean that the
        // save did nothing.
        EXPECT_EQ(db->scalar(u"SELECT W_CIAGU_DNI FROM dokumenty_sprzedazy WHERE ID=?"_s, {zmieniony}).toInt(), 7);
        EXPECT_EQ(
            db->scalar(u"SELECT l.WARTOSC_CENA_ZAKUPU_N FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy "
                       u"d ON d.LISTA_TOWAROWA=l.NR_LISTY WHERE d.ID=?"_s,
                       {zmieniony})
                .value<Currency>(),
            kw(c.koszt));
    }
}

// A removal the register refuses (a booked document) ends the issue with nothing saved.
TEST_F(SalesLoadTest, ABookedDocumentIsNotChanged)
{
    const qint32 t = towar(u"B1"_s, u"Towar"_s, "10", "2.00");
    const qint32 id = wystawiony(1, t, u"2"_s);
    // Booked after the issue and before the load. Loading for a change still succeeds; the refusal
    // comes only when the save tries to remove the stored version.
    db->execute(u"UPDATE dokumenty_sprzedazy SET ROZLICZONY=? WHERE ID=?"_s, {true, id});
    ASSERT_TRUE(loadSalesDocument(e, lines, id, 2));
    ilosc(0, u"5"_s);
    const QString przed = stan();
    ScriptedUi::expectText(u"Nie możesz dokonywać zmian w już zaksięgowanym dokumencie"_s, vbOK);
    // A refusal by the register counts as not saved, whereas a question answered No gives
    // Przerwane. The editor stays in change mode with the user's edit.
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::NieZapisany);
    EXPECT_EQ(stan(), przed);
    EXPECT_EQ(e.TrybDokumentu, 2);
}

// ---- correction ----------------------------------------------------------------------------

TEST_F(SalesLoadTest, CorrectionOfAWzNote)
{
    // The lot goes from 10 to 5 with the note. Correcting 5 to 2 returns the difference of 3,
    // giving 8, and the correction uses number 8, so its counter moves on to 9.
    g().Liczniki.NumerWZSK = 8;
    Liczniki::ZapiszMagNr(); // counters live in the company; a save reads them back
    const qint32 t = towar(u"W1"_s, u"Towar"_s, "10", "3.00");
    const qint32 wz = wystawiony(4, t, u"5"_s);
    ASSERT_EQ(partie(u"W1"_s).at(0).ilosc, kw("5"));

    ASSERT_TRUE(loadSalesDocument(e, lines, wz, 3));
    EXPECT_EQ(e.TypDokumentu, 4);
    EXPECT_EQ(e.Numer, 8);
    EXPECT_EQ(e.DataDokumentu, QDate::currentDate());
    EXPECT_EQ(e.DataTransakcjiDo, QDate::currentDate());
    ASSERT_EQ(e.LiczbaLiniiKorekty, 1);
    // The lines as they were before the correction are kept beside the editable ones; they match
    // now and part as soon as the quantity is edited.
    EXPECT_EQ(e.LinieKorekty[Ilosc][0], lines.MyData()[Ilosc][0]);
    EXPECT_FALSE(e.lstEksportVisible);

    // a negative total is issued only as a correction
    ilosc(0, u"-1"_s);
    EXPECT_TRUE(e.cmdWystaw);
    ilosc(0, u"2"_s);
    // 2 x 3.00 = 6.00 plus 1.38 VAT, while the "before" total stays at 15.00 plus 3.45.
    EXPECT_EQ(e.Brutto, u"7,38"_s);
    EXPECT_EQ(e.BruttoBylo, u"18,45"_s);
    e.txtkorekta = u"zwrot 3 szt."_s;
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);

    const qint32 korekta = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    auto rs = db->query(u"SELECT RODZAJ, NUMER, KOREKTA_DO_DOKUMENTU, KOREKTA_NAZWA FROM dokumenty_sprzedazy "
                        "WHERE ID=?"_s,
                        {korekta});
    EXPECT_EQ(rs.getString(0), u"WZSK"_s);
    EXPECT_EQ(rs.getInt(1), 8);
    // The link to the corrected document is written by the save, and the corrected row is marked
    // in turn.
    EXPECT_EQ(rs.getInt(2), wz);
    EXPECT_EQ(rs.getString(3), u"zwrot 3 szt."_s);
    EXPECT_TRUE(korygowany(u"dokumenty_sprzedazy"_s, wz));
    EXPECT_EQ(partie(u"W1"_s).at(0).ilosc, kw("8"));
    EXPECT_EQ(g().Liczniki.NumerWZSK, 9);
    // the window stays for a new document
    EXPECT_EQ(e.TrybDokumentu, 0);
    EXPECT_EQ(e.LiczbaLiniiKorekty, 0);
    EXPECT_FALSE(e.WierszeBylo);
}

// A new correction of a correction corrects that correction: its goods come back, not the
// first document's.
TEST_F(SalesLoadTest, CorrectionOfACorrection)
{
    // The lot goes 10, 5 after the sale, 6 after the first correction to 4, and 9 after the second
    // to 1, because 4 - 1 = 3 come back. Measured against the first sale, 5 - 1 = 4 would come
    // back and the lot would end at 10.
    const qint32 t = towar(u"K1"_s, u"Towar"_s, "10", "3.00");
    const qint32 fv = wystawiony(1, t, u"5"_s);
    ASSERT_TRUE(loadSalesDocument(e, lines, fv, 3));
    ilosc(0, u"4"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 k1 = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    ASSERT_EQ(partie(u"K1"_s).at(0).ilosc, kw("6"));

    ASSERT_TRUE(loadSalesDocument(e, lines, k1, 3));
    EXPECT_EQ(e.TypDokumentu, 1);
    ilosc(0, u"1"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 k2 = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    EXPECT_EQ(db->scalar(u"SELECT KOREKTA_DO_DOKUMENTU FROM dokumenty_sprzedazy WHERE ID=?"_s, {k2}).toInt(), k1);
    // A correction of a correction keeps the code FVSK; no second K is added.
    EXPECT_EQ(db->scalar(u"SELECT RODZAJ FROM dokumenty_sprzedazy WHERE ID=?"_s, {k2}).toString(), u"FVSK"_s);
    EXPECT_TRUE(korygowany(u"dokumenty_sprzedazy"_s, k1));
    EXPECT_EQ(partie(u"K1"_s).at(0).ilosc, kw("9"));
}

// ---- sale from an order ----------------------------------------------------------------------

TEST_F(SalesLoadTest, SaleFromAnOrder)
{
    // The goods have the same codes as the order lines, so a sale from the order has stock to
    // take.
    towar(u"Z1"_s, u"Towar Z1"_s, "10", "10.00");
    towar(u"Z2"_s, u"Towar Z2"_s, "10", "5.00");
    const qint32 klient = kontrahent(u"Gamma"_s);
    const qint32 id = zamowienieKlienta(klient);
    g().Liczniki.NumerPAS = 4;
    // The order does not decide the kind of sale: the type chosen beforehand is kept, and the
    // number comes from that type's counter.
    e.TypDokumentu = 3;
    ASSERT_TRUE(loadSalesOrder(e, lines, id));
    EXPECT_EQ(e.TypDokumentu, 3);
    EXPECT_EQ(e.Numer, 4);
    EXPECT_EQ(e.TrybDokumentu, 0);
    EXPECT_EQ(e.IdZamowienia, id);
    // The order names only a customer, so the payer's five fields and ID are filled with the same
    // data. The field left empty is one the order has no value for.
    for (int strona : {0, 1}) {
        const size_t p = strona == 0 ? 0 : 5;
        EXPECT_EQ(e.txtKontrahent[p], u"Gamma"_s);
        EXPECT_EQ(e.txtKontrahent[p + 1], u"111"_s);
        EXPECT_TRUE(e.txtKontrahent[p + 2].isEmpty());
        EXPECT_EQ(e.txtKontrahent[p + 4], u"Opole"_s);
        EXPECT_EQ(e.IdKontrahenta(strona), klient);
        EXPECT_EQ(e.AkcjaKontrahenta(strona), u"NONE"_s);
    }
    EXPECT_EQ(e.txtKontrahent[10], u"Ewa"_s);
    ASSERT_EQ(lines.Rows(), 2);
    // An order line has no discount, and the grid must hold a zero amount there, not an empty
    // cell.
    EXPECT_EQ(lines.MyData()[Rabat][0].value<Currency>(), Currency());
    EXPECT_EQ(lines.MyData()[Netto][0].value<Currency>(), kw("10"));
    EXPECT_EQ(e.Netto, u"25,00"_s);
    EXPECT_EQ(e.Brutto, u"30,75"_s);
    EXPECT_TRUE(e.cmdWystaw);

    // No keeps the order; the next issue does not ask again
    ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, vbNo);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(zamowien(), 1);
    // The tie is cut after the issue even though the order was kept, which is why the next sale
    // raises no question about it.
    EXPECT_EQ(e.IdZamowienia, 0);
    linia(0, db->scalar(u"SELECT MIN(ID) FROM towary"_s).toInt(), u"1"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);

    // a reset drops the order; Yes deletes it after an issue from it (taken again, as the user agrees)
    ScriptedUi::expectText(u"zostało już przyjęte"_s, vbYes);
    ASSERT_TRUE(loadSalesOrder(e, lines, id));
    // After the reset the sale no longer belongs to the order, so issuing it neither asks about
    // the order nor deletes it.
    e.WyczyscDokument(lines);
    linia(0, db->scalar(u"SELECT MIN(ID) FROM towary"_s).toInt(), u"1"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(zamowien(), 1);
    ScriptedUi::expectText(u"zostało już przyjęte"_s, vbYes);
    ASSERT_TRUE(loadSalesOrder(e, lines, id));
    ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, vbYes);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(zamowien(), 0);
    // Deleting the order takes its lines along; otherwise they would stay behind with no header.
    EXPECT_EQ(ile(u"LISTY_TOWAROWE_ZAMOWIENIA"_s), 0);

    // an order deleted meanwhile
    e.TypDokumentu = 0;
    ScriptedUi::expectText(Skasowany, vbOK);
    EXPECT_FALSE(loadSalesOrder(e, lines, id));
    EXPECT_EQ(e.IdZamowienia, 0);
    // The type was 0 before the failed load, so the reset falls back to type 1 and does not leave
    // the editor without a kind.
    EXPECT_EQ(e.TypDokumentu, 1);
}

} // namespace
} // namespace magazyn::test
