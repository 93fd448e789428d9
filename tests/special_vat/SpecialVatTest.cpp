// Special VAT sales saved through the real save: what the header stores, the printout says, the
// VAT register shows and the JPK files report, the files valid by their schemas.

#include "SpecialVatFixture.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "magazyn/jpk/JpkText.h"

#include "common/print/PrintState.h"
#include "tests/support/StoredLots.h"

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace special_vat_test {

// Stands in for the subsystem that undoes a corrected sale. It finds the document's goods list by
// id, walks its lines and has the server book each quantity back to the lot named in NR_TOWARU.
// Lines with USLUGA_JEST set are skipped, since a service is drawn from no lot. The result is true
// even when the list has no goods lines. The margin and reverse-charge corrections below reach
// their lots through this step.
bool Kroki::ZwrocDokumentSprzedazy(qint32 id)
{
    const qint32 lista =
        db->scalar(u"SELECT LISTA_TOWAROWA FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}).toInt();
    for (auto rs = db->query(u"SELECT NR_TOWARU,ILOSC FROM listy_towarowe_sprzedazy WHERE NR_LISTY=? AND "
                             u"USLUGA_JEST=0"_s,
                             {lista});
         !rs.eof(); rs.next())
        serwer->TowarZwrotRozchodu(rs.getInt(0), rs.getCurrency(1));
    return true;
}

void SpecialVatTest::SetUp()
{
    // The base fixture goes first, because the lines below use the database and server it
    // prepares.
    DbServiceTest::SetUp();
    kroki.serwer = &serwer;
    kroki.db = db.get();
    // One object fills all four roles, so the pointers above have to be set by the time a save
    // calls back: ZwrocDokumentSprzedazy dereferences both. The other callbacks do nothing or just
    // answer true, so no payment or receipt comes out of these tests.
    serwer.setPoZapisie({&kroki, &kroki, &kroki, &kroki});
    common::resetPrintState();
    // Prices run from gross here, which has to agree with KierCenNetto in faktura and with the way
    // linia works out net as the remainder.
    g().CenyOdNetto = false;
    g().PlatnikVat = 1;
    g().TrybMagazynu = 2;
    g().MiastoFirmy = u"Radom"_s;
    g().NazwaUzytkownika = u"Jan"_s;
    // With the working date on the last day of the year, the documents dated March to May lie
    // before it on whatever day the tests run. miesiac hands the same date to the JPK writer.
    g().DataRobocza = QDate(rok(), 12, 31);
    g().StawkiVat = {u"1"_s, u"23"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s, u"--"_s};
    // Any row already in firma goes first, so the table holds just this company when miesiac reads
    // it with czytajFirme.
    db->execute(u"DELETE FROM firma"_s);
    db->insert(u"firma"_s, {{u"nazwa"_s, u"Hurtownia Żółw Sp. z o.o."_s},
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
}

void SpecialVatTest::TearDown()
{
    common::resetPrintState();
    DbServiceTest::TearDown();
}

int SpecialVatTest::rok() { return QDate::currentDate().year(); }

// Writes the lot straight into stock, with no purchase document behind it; the ZakupVAT_Marza test
// depends on that difference. Both quantities are equal, as nothing has been taken yet, and the
// date of 2 January puts the lot ahead of the sales. The sale rate is 23 although the purchase
// rate is "zw".
void SpecialVatTest::partia(const QString &indeks, const char *ilosc, const char *cenaB)
{
    suite_test::StoreLot(*db,
                         {{u"INDEKS"_s, indeks},
                          {u"NAZWA"_s, u"Towar "_s + indeks},
                          {u"ILOSC"_s, QVariant::fromValue(kw(ilosc))},
                          {u"ILOSC_CALKOWITA"_s, QVariant::fromValue(kw(ilosc))},
                          {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(kw(cenaB))},
                          {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(kw(cenaB))},
                          {u"VAT_Z"_s, u"zw"_s},
                          {u"VAT_S"_s, u"23"_s},
                          {u"JM"_s, u"szt"_s},
                          {u"DATA_ZAKUPU"_s, QDate(rok(), 1, 2)},
                          {u"NR_MAGAZYNU"_s, 1}});
}

void SpecialVatTest::usluga(const QString &indeks, const QString &nazwa)
{
    db->insert(u"uslugi"_s, {{u"INDEKS"_s, indeks}, {u"NAZWA"_s, nazwa}, {u"VAT_S"_s, u"23"_s}, {u"JM"_s, u"szt"_s}});
}

// Builds a line the way a gross-price document does: the value is price times quantity rounded to
// the grosz, VAT is taken out of that value, and net is what remains, so net and VAT add up to the
// gross exactly. One piece at 123,00 and 23 % gives 23,00 VAT and 100,00 net. For "--" or "zw" the
// VAT is zero and net equals gross. The unit net is worked out separately from the unit price.
PozycjaDokumentu SpecialVatTest::linia(const QString &indeks, const char *ilosc, const char *cenaB,
                                       const QString &stawka, bool usluga)
{
    PozycjaDokumentu p;
    p.NAZWA = (usluga ? u"Usługa "_s : u"Towar "_s) + indeks;
    p.INDEKS = indeks;
    p.USLUGA_JEST = usluga;
    p.JM = u"szt"_s;
    p.ILOSC = kw(ilosc);
    p.VAT_STAWKA = stawka;
    p.CENA_B = kw(cenaB);
    p.W_CENA_B = (p.CENA_B * p.ILOSC).roundHalfAwayFromZero(2);
    p.W_VAT_WARTOSC = basMain::ObliczVat(stawka, p.W_CENA_B, 1);
    p.W_CENA_N = p.W_CENA_B - p.W_VAT_WARTOSC;
    p.CENA_N = p.CENA_B - basMain::ObliczVat(stawka, p.CENA_B, 1);
    return p;
}

// Fills an unsaved document, so a test can still set the margin, reverse-charge or procedure
// fields before it calls zapisz. Document and transaction date are both the 10th, which keeps the
// sale in one month by either date. The payer is the buyer.
DokumentSprzedazy SpecialVatTest::faktura(int miesiac, const QList<PozycjaDokumentu> &linie, const QString &nip)
{
    DokumentSprzedazy d;
    d.TypDokumentu = 1;
    d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = QDate(rok(), miesiac, 10);
    d.FORMA_PLATNOSCI = u"przelew"_s;
    d.W_CIAGU_DNI = 14;
    d.KierCenNetto = false;
    d.Nabywca = {0, u"Odbiorca Sp. z o.o."_s, nip, u"Długa 1"_s, u"00-001"_s, u"Kielce"_s, AkcjaKontrahenta::Brak};
    d.Platnik = d.Nabywca;
    d.Pozycje = linie;
    return d;
}

// Works on its own copy, so the caller's document keeps its blank number. The counter is shared by
// invoices and corrections: after five invoices, a correction becomes FK/6 of the year. Mode 3 has
// to come with the id of the corrected document, mode 1 with 0; the two are not checked against
// each other here.
qint32 SpecialVatTest::zapisz(DokumentSprzedazy d, qint32 tryb, qint32 korygowany)
{
    ++m_numer;
    d.NUMER = m_numer;
    d.NR_ROZSZERZENIE = u"%1/%2/%3"_s.arg(korygowany != 0 ? u"FK"_s : u"FV"_s).arg(m_numer).arg(rok());
    d.dokumentWEdytorze = korygowany;
    d.KOREKTA_NAZWA = korygowany != 0 ? u"Zmiana ceny"_s : QString();
    bool nieSciagaj = false;
    // The save answers -1 for success. EXPECT is used because GoogleTest's fatal ASSERT macros
    // cannot stand in a function that returns a value.
    EXPECT_EQ(serwer.DokumentSprzedazyZapisz(d, tryb, nieSciagaj), -1);
    // The highest id is the document just stored, as a test saves one document at a time.
    return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
}

// The column name is put into the SQL text because a name cannot be bound as a parameter; the id
// is bound. Money columns are read from the result with value<Currency>().
QVariant SpecialVatTest::naglowek(qint32 id, const QString &kolumna)
{
    return db->scalar(u"SELECT %1 FROM dokumenty_sprzedazy WHERE ID=?"_s.arg(kolumna), {id});
}

// Runs the month through all three JPK writers and the register, from what the database holds at
// the moment of the call. A test that saves another document has to call it again. The Vat file is
// only checked against its schema; the lines of the other two are kept for the tests.
Miesiac SpecialVatTest::miesiac(int m)
{
    using namespace magazyn::jpk;
    Miesiac w;
    ParametryJPK p;
    p.rok = rok();
    p.miesiac = m;
    p.dataRobocza = g().DataRobocza;
    p.email = u"biuro@zolw.pl"_s;
    const FirmaJPK firma = czytajFirme(*db);
    // One element per line of the file, without blank ones, so tests can compare a whole line such
    // as <ZakupWiersz>.
    const auto linie = [](const QByteArray &dane) {
        QStringList l = QString::fromUtf8(dane).split(u"\r\n"_s);
        l.removeAll(QString());
        return l;
    };
    const QByteArray v7m = PlikJPK(RodzajPliku::V7M, *db, firma, p);
    EXPECT_TRUE(magazyn_jpk_test::ValidByItsSchema(v7m, RodzajPliku::V7M));
    w.v7m = linie(v7m);
    // A month without an invoice makes the writer throw BladJPK, and fa then stays empty. Other
    // reasons for that exception end the same way, so a test that cares about the FA file has to
    // check its values. The V7M and Vat files have no such guard: an exception there fails the
    // test.
    try {
        const QByteArray fa = PlikJPK(RodzajPliku::Fa, *db, firma, p);
        EXPECT_TRUE(magazyn_jpk_test::ValidByItsSchema(fa, RodzajPliku::Fa));
        w.fa = linie(fa);
    } catch (const BladJPK &) {
    }
    const QByteArray vat = PlikJPK(RodzajPliku::Vat, *db, firma, p);
    EXPECT_TRUE(magazyn_jpk_test::ValidByItsSchema(vat, RodzajPliku::Vat));
    const RegisterData r = loadRegister(*db, RegisterTable::Sales, rok(), m);
    // The labelled rate columns are settled once for the whole month and then applied to each
    // document, so labelled[0] means the same rate in all rows of one result.
    const std::array<QString, 3> stawki = labelRates(r, {1, 2, 3}, true);
    for (const RegisterDocument &d : r.documents)
        w.rejestr.append(placeRates(d.doc, stawki));
    return w;
}

// Loads the document back by id, so the texts show what was stored, not what the test built. The
// recorder counts pages from 1; texts of all pages of the last recorded document are joined in
// order, and nothing printed gives an empty list.
QStringList SpecialVatTest::wydruk(qint32 id)
{
    platform::print::RecorderDevice printer;
    basDrukSprzedaz::drawDokumentSprzedazy(basDrukSprzedaz::loadDokumentSprzedazy(*db, id), {}, printer);
    QStringList t;
    if (!printer.documents().isEmpty())
        for (int page = 1; page <= printer.documents().last().size(); ++page)
            t += printer.texts(page);
    return t;
}


// The label has to match a drawn text whole, including a trailing space as in "Kwota płatności: ".
// The first match counts. A label drawn last has nothing after it and also gives an empty string.
QString po(const QStringList &teksty, const QString &etykieta)
{
    const qsizetype i = teksty.indexOf(etykieta);
    return i >= 0 ? teksty.value(i + 1) : QString();
}

namespace {

// Adds in Currency rather than floating point, so totals can be compared for equality; an empty
// list gives zero.
Currency suma(const QStringList &kwoty)
{
    Currency s;
    for (const QString &k : kwoty)
        s += Currency::fromDecimalText(k);
    return s;
}

// ---- every line in the totals ---------------------------------------------------------------

// An invoice of a reverse-charge line and an exempt line stores, prints and reports both: the
// totals are the sum of the lines, the register and the file keep exempt apart from outside VAT.
TEST_F(SpecialVatTest, EveryRateWithoutVatIsInTheTotalsAndKeptApartInTheRegisterAndTheFile)
{
    partia(u"A"_s, "10", "500");
    partia(u"B"_s, "10", "20");
    // Two pieces at 500,00 outside VAT and one at 50,00 exempt: 1000 + 50 = 1050, with net equal
    // to gross.
    const qint32 id = zapisz(faktura(3, {linia(u"A"_s, "2", "500", u"--"_s), linia(u"B"_s, "1", "50", u"zw"_s)}));
    EXPECT_EQ(naglowek(id, u"WARTOSC_BRUTTO"_s).value<Currency>(), kw("1050"));
    EXPECT_EQ(naglowek(id, u"WARTOSC_NETTO"_s).value<Currency>(), kw("1050"));
    EXPECT_EQ(naglowek(id, u"WARTOSC_VAT"_s).value<Currency>(), Currency());
    // The header check takes the two net columns together; the register and file checks below are
    // the ones that tell 50 from 1000.
    EXPECT_EQ(naglowek(id, u"NETTO6"_s).value<Currency>() + naglowek(id, u"NETTO4"_s).value<Currency>(), kw("1050"));

    const QStringList druk = wydruk(id);
    EXPECT_EQ(po(druk, u"Pozostało do zapłaty: "_s), u"1 050,00"_s);
    EXPECT_EQ(po(druk, u"Kwota płatności: "_s), u"1 050,00"_s);

    const Miesiac m = miesiac(3);
    ASSERT_EQ(m.rejestr.size(), 1);
    EXPECT_EQ(m.rejestr[0].exempt, kw("50"));
    EXPECT_EQ(m.rejestr[0].outsideVat, kw("1000"));
    EXPECT_EQ(wartosci(m.v7m, u"K_10"_s), QStringList{u"50"_s});
    EXPECT_EQ(wartosci(m.v7m, u"K_11"_s), QStringList{u"1000"_s});
    EXPECT_EQ(wartosci(m.fa, u"P_13_7"_s), QStringList{u"50"_s});
    EXPECT_EQ(wartosci(m.fa, u"P_15"_s), QStringList{u"1050"_s});
}

// ---- margin invoices ------------------------------------------------------------------------

struct MarzaCase {
    // Goes into TYPMARZY: 1 sells the service card, the other kinds sell one piece of lot U.
    int typ;
    const char *cena;          // the gross price of one piece bought for 100,00 without VAT
    // For a price of 150,00 the margin is 150 - 100 = 50,00; its VAT is 50 × 23/123 = 9,35, which
    // leaves 40,65. At 80,00 or 100,00 there is no positive margin, so both are 0.
    const char *podstawa, *vat; // the taxable margin and its VAT
    const char *znak;          // the JPK_V7M mark
};

class MarginInvoices : public SpecialVatTest, public ::testing::WithParamInterface<MarzaCase> { };

TEST_P(MarginInvoices, AreTaxedOnTheMarginOverThePurchasePriceOfTheirLots)
{
    const MarzaCase c = GetParam();
    partia(u"U"_s, "5", "100");
    usluga(u"WYC"_s, u"Wycieczka"_s);
    DokumentSprzedazy d = faktura(3, {linia(u"U"_s, "1", c.cena, u"23"_s)});
    if (c.typ == 1) // travel services: no lot holds their cost
        d.Pozycje = {linia(u"WYC"_s, "1", c.cena, u"23"_s, true)};
    d.VAT_MARZA = 1;
    d.TYPMARZY = qint16(c.typ);
    const qint32 id = zapisz(d);
    const Currency brutto = kw(c.cena);
    EXPECT_EQ(naglowek(id, u"WARTOSC_BRUTTO"_s).value<Currency>(), brutto);
    EXPECT_EQ(naglowek(id, u"WARTOSC_VAT"_s).value<Currency>(), kw(c.vat));
    EXPECT_EQ(naglowek(id, u"VAT1_W"_s).value<Currency>(), kw(c.vat));
    // The header's net is the full price less the VAT on the margin, 150,00 - 9,35 = 140,65. It
    // differs from the register's net, which is the taxable margin alone, 40,65.
    EXPECT_EQ(naglowek(id, u"WARTOSC_NETTO"_s).value<Currency>(), brutto - kw(c.vat));
    // The sum needs no document filter, because this sale is the only one stored in the test.
    EXPECT_EQ(db->query(u"SELECT SUM(W_VAT_WARTOSC) AS \"s [CURRENCY]\" FROM listy_towarowe_sprzedazy"_s).getCurrency(0),
              kw(c.vat));

    const Miesiac m = miesiac(3);
    ASSERT_EQ(m.rejestr.size(), 1);
    // Fatal, since the next two lines dereference the column; it must be present even when margin
    // and VAT are zero.
    ASSERT_TRUE(m.rejestr[0].labelled[0]);
    EXPECT_EQ(m.rejestr[0].labelled[0]->net, kw(c.podstawa));
    EXPECT_EQ(m.rejestr[0].labelled[0]->vat, kw(c.vat));
    // Formats the expected amounts with the writer's own function, as the file drops trailing
    // zeros: 56,10 appears as 56.1.
    const QString podstawa = jpk::kwota(kw(c.podstawa)), vat = jpk::kwota(kw(c.vat));
    EXPECT_EQ(wartosci(m.v7m, u"K_19"_s), QStringList{podstawa});
    EXPECT_EQ(wartosci(m.v7m, u"K_20"_s), QStringList{vat});
    EXPECT_EQ(wartosci(m.v7m, u"PodatekNalezny"_s), QStringList{vat});
    EXPECT_EQ(wartosci(m.v7m, u"SprzedazVAT_Marza"_s), QStringList{jpk::kwota(brutto)});
    EXPECT_EQ(wartosci(m.v7m, QString::fromLatin1(c.znak)), QStringList{u"1"_s});
    EXPECT_EQ(wartosci(m.fa, u"P_13_1"_s), QStringList{podstawa});
    EXPECT_EQ(wartosci(m.fa, u"P_14_1"_s), QStringList{vat});
    EXPECT_EQ(wartosci(m.fa, u"P_15"_s), QStringList{jpk::kwota(brutto)});
    // The travel kind sets P_106E_2 and leaves out the two elements after it; the goods kinds
    // write P_106E_2 as false, then P_106E_3 with the text of their kind in P_106E_3A.
    EXPECT_EQ(wartosci(m.fa, u"P_106E_2"_s), QStringList{c.typ == 1 ? u"true"_s : u"false"_s});
    EXPECT_EQ(wartosci(m.fa, u"P_106E_3"_s), c.typ == 1 ? QStringList() : QStringList{u"true"_s});
    EXPECT_EQ(wartosci(m.fa, u"P_106E_3A"_s), c.typ == 1 ? QStringList() : QStringList{basMain::TekstMarzy(c.typ)});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MarginInvoices,
    ::testing::Values(MarzaCase{2, "150", "40.65", "9.35", "MR_UZ"}, MarzaCase{3, "150", "40.65", "9.35", "MR_UZ"},
                      MarzaCase{4, "150", "40.65", "9.35", "MR_UZ"}, MarzaCase{2, "80", "0", "0", "MR_UZ"},
                      MarzaCase{4, "100", "0", "0", "MR_UZ"},
                      // travel services: the whole price is the margin, no bought-in cost being recorded
                      MarzaCase{1, "150", "121.95", "28.05", "MR_T"}));

// A used bicycle bought from a private person without VAT ("zw", 500,00) into a goods card sold at
// 23 % for 800,00: the receipt's lot keeps the card's sale rate and gross price, so the margin
// invoice the editor fills from the lot taxes the margin of 300,00 at 23 %, not as exempt.
TEST_F(SpecialVatTest, AMarginSaleOfGoodsBoughtWithoutVatIsTaxedAtTheCardsSaleRate)
{
    // The card has no stock and a purchase rate of 23, so the "zw" found on the lot later can come
    // only from the purchase. It has to exist before the purchase is saved, as the lot takes its
    // sale rate and prices. 800,00 gross at 23 % is 650,41 net.
    db->insert(u"towary"_s, {{u"INDEKS"_s, u"R"_s},
                             {u"NAZWA"_s, u"Towar R"_s},
                             {u"ILOSC"_s, QVariant::fromValue(Currency())},
                             {u"ILOSC_CALKOWITA"_s, QVariant::fromValue(Currency())},
                             {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(Currency())},
                             {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(Currency())},
                             {u"VAT_Z"_s, u"23"_s},
                             {u"VAT_S"_s, u"23"_s},
                             {u"CENA_SN_1"_s, QVariant::fromValue(kw("650.41"))},
                             {u"CENA_SB_1"_s, QVariant::fromValue(kw("800"))},
                             {u"JM"_s, u"szt"_s},
                             {u"NR_MAGAZYNU"_s, 1}});
    DokumentZakupu z;
    z.NUMER = 1;
    z.NR_ROZSZERZENIE = u"1/Z"_s;
    z.NR_DOKUMENTU_DOSTAWCY = u"UM/8"_s;
    z.DATA_DOKUMENTU = z.DATA_TRANSAKCJI = QDate(rok(), 3, 5);
    z.FORMA_PLATNOSCI = u"gotówka"_s;
    z.Dostawca = {0, u"Jan Kowalski"_s, QString(), u"Polna 2"_s, u"26-600"_s, u"Radom"_s, AkcjaKontrahenta::Brak};
    z.Pozycje = {linia(u"R"_s, "1", "500", u"zw"_s)};
    ASSERT_EQ(serwer.DokumentZakupuZapisz(z, 1), -1);
    // Card and lot share the table and the INDEKS; ILOSC > 0 leaves out the card, whose quantity
    // is zero.
    auto lot = db->query(u"SELECT VAT_Z, VAT_S, CENA_SN_1, CENA_SB_1 FROM towary WHERE INDEKS='R' AND ILOSC > 0"_s);
    ASSERT_FALSE(lot.eof());
    EXPECT_EQ(lot.getString(0), u"zw"_s);
    EXPECT_EQ(lot.getString(1), u"23"_s);
    EXPECT_EQ(lot.getCurrency(2), kw("650.41"));
    EXPECT_EQ(lot.getCurrency(3), kw("800"));

    // the line at the lot's sale rate, as the editor fills it
    DokumentSprzedazy d = faktura(3, {linia(u"R"_s, "1", "800", lot.getString(1))});
    d.VAT_MARZA = 1;
    d.TYPMARZY = 2;
    const qint32 id = zapisz(d);
    // Margin 800 - 500 = 300,00, VAT 300 × 23/123 = 56,10, which leaves 243,90 for K_19.
    EXPECT_EQ(naglowek(id, u"WARTOSC_VAT"_s).value<Currency>(), kw("56.10"));
    const Miesiac m = miesiac(3);
    EXPECT_EQ(wartosci(m.v7m, u"K_19"_s), QStringList{u"243.9"_s});
    EXPECT_EQ(wartosci(m.v7m, u"K_20"_s), QStringList{u"56.1"_s});
    EXPECT_EQ(wartosci(m.v7m, u"K_10"_s), QStringList{u"0"_s}) << "nothing exempt";
}

// A month of five margin invoices, one sold below cost, and a correction of one in the next
// month: the register and the file agree on every figure.
TEST_F(SpecialVatTest, AMonthOfMarginInvoicesAndACorrectionAgreeInTheRegisterAndTheFile)
{
    partia(u"U"_s, "10", "100");
    QList<qint32> ids;
    // Each sale takes one piece that cost 100,00. Four bring 40,65 net and 9,35 VAT, and the one
    // at 80,00 brings nothing: its loss of 20,00 does not lower the tax of the others. The month
    // comes to 4 × 40,65 = 162,60 net, 37,40 VAT and 4 × 150 + 80 = 680,00 gross.
    for (const char *cena : {"150", "150", "150", "150", "80"}) {
        DokumentSprzedazy d = faktura(3, {linia(u"U"_s, "1", cena, u"23"_s)});
        d.VAT_MARZA = 1;
        d.TYPMARZY = 2;
        ids.append(zapisz(d));
    }
    Miesiac m = miesiac(3);
    EXPECT_EQ(wartosci(m.v7m, u"PodatekNalezny"_s), QStringList{u"37.4"_s});
    EXPECT_EQ(suma(wartosci(m.v7m, u"K_19"_s)), kw("162.60"));
    EXPECT_EQ(suma(wartosci(m.v7m, u"SprzedazVAT_Marza"_s)), kw("680"));
    Currency netto, vat;
    for (const RateColumns &r : m.rejestr) {
        netto += r.labelled[0]->net;
        vat += r.labelled[0]->vat;
    }
    EXPECT_EQ(netto, kw("162.60"));
    EXPECT_EQ(vat, kw("37.40"));

    // the first invoice's price lowered to 120,00 in April: margin 20,00, VAT 3,74 (5,61 less)
    DokumentSprzedazy k = faktura(4, {linia(u"U"_s, "1", "120", u"23"_s)});
    k.VAT_MARZA = 1;
    k.TYPMARZY = 2;
    zapisz(k, 3, ids[0]);
    m = miesiac(4);
    EXPECT_EQ(wartosci(m.v7m, u"K_19"_s), QStringList{u"-24.39"_s});
    EXPECT_EQ(wartosci(m.v7m, u"K_20"_s), QStringList{u"-5.61"_s});
    EXPECT_EQ(wartosci(m.v7m, u"SprzedazVAT_Marza"_s), QStringList{u"-30"_s});
    EXPECT_EQ(wartosci(m.v7m, u"MR_UZ"_s), QStringList{u"1"_s});
    ASSERT_EQ(m.rejestr.size(), 1);
    EXPECT_EQ(m.rejestr[0].labelled[0]->net, kw("-24.39"));
    EXPECT_EQ(m.rejestr[0].labelled[0]->vat, kw("-5.61"));
}

// What the margin sales of a month took from lots a purchase received is reported as that
// purchase's ZakupVAT_Marza in the month of the sale: on the purchase's own row when it is of the
// same month, else on a row of its own; a correction by its difference. Goods of a lot no
// purchase received are left out.
TEST_F(SpecialVatTest, TheGoodsAMarginSaleSoldAreReportedAsTheirPurchaseInTheMonthOfTheSale)
{
    DokumentZakupu z;
    z.NUMER = 1;
    z.NR_ROZSZERZENIE = u"1/Z"_s;
    z.NR_DOKUMENTU_DOSTAWCY = u"UM/7"_s;
    z.DATA_DOKUMENTU = z.DATA_TRANSAKCJI = QDate(rok(), 3, 5);
    z.FORMA_PLATNOSCI = u"gotówka"_s;
    z.Dostawca = {0, u"Jan Kowalski"_s, QString(), u"Polna 2"_s, u"26-600"_s, u"Radom"_s, AkcjaKontrahenta::Brak};
    z.Pozycje = {linia(u"U"_s, "5", "100", u"zw"_s)};
    // Saved through the server rather than with partia, so that lot U is tied to a purchase
    // document that can be reported.
    ASSERT_EQ(serwer.DokumentZakupuZapisz(z, 1), -1);
    partia(u"B"_s, "5", "40"); // an opening balance: no purchase document
    // Saves a goods margin sale; passing the id of an earlier sale turns it into a correction of
    // that sale.
    const auto marzowa = [&](int miesiac, const QList<PozycjaDokumentu> &linie, qint32 korygowany = 0) {
        DokumentSprzedazy d = faktura(miesiac, linie);
        d.VAT_MARZA = 1;
        d.TYPMARZY = 2;
        return zapisz(d, korygowany != 0 ? 3 : 1, korygowany);
    };
    // Cuts one purchase row out of the file: it finds the line with the supplier's document
    // number, steps back to the row's opening tag and copies up to the closing tag. When the
    // number is not in the file, i is -1, both loops are skipped and the result is empty, so a
    // comparison with an expected value fails.
    const auto wiersz = [](const QStringList &v7m, const QString &dowod) {
        qsizetype i = v7m.indexOf(u"<DowodZakupu>"_s + dowod + u"</DowodZakupu>"_s);
        while (i > 0 && v7m[i] != u"<ZakupWiersz>"_s)
            --i;
        QStringList w;
        for (qsizetype j = i; i >= 0 && j < v7m.size() && v7m[j] != u"</ZakupWiersz>"_s; ++j)
            w.append(v7m[j]);
        return w;
    };

    marzowa(3, {linia(u"U"_s, "1", "150", u"23"_s), linia(u"B"_s, "1", "60", u"23"_s)});
    Miesiac m = miesiac(3); // the purchase's own row carries it
    EXPECT_EQ(wartosci(m.v7m, u"LiczbaWierszyZakupow"_s), QStringList{u"1"_s});
    // One piece of U at its cost of 100,00; the 40,00 that B cost is left out.
    EXPECT_EQ(wartosci(wiersz(m.v7m, u"UM/7"_s), u"ZakupVAT_Marza"_s), QStringList{u"100"_s});

    const qint32 kwietniowa = marzowa(4, {linia(u"U"_s, "2", "150", u"23"_s)});
    m = miesiac(4); // a row of its own, dated as the purchase
    EXPECT_EQ(wartosci(m.v7m, u"LiczbaWierszyZakupow"_s), QStringList{u"1"_s});
    EXPECT_EQ(wartosci(m.v7m, u"PodatekNaliczony"_s), QStringList{u"0"_s});
    const QStringList w = wiersz(m.v7m, u"UM/7"_s);
    // The supplier was saved without a tax number, and the file writes "brak" in its place.
    EXPECT_EQ(wartosci(w, u"NrDostawcy"_s), QStringList{u"brak"_s});
    EXPECT_EQ(wartosci(w, u"NazwaDostawcy"_s), QStringList{u"Jan Kowalski"_s});
    EXPECT_EQ(wartosci(w, u"DataZakupu"_s), QStringList{QDate(rok(), 3, 5).toString(Qt::ISODate)});
    EXPECT_EQ(wartosci(w, u"ZakupVAT_Marza"_s), QStringList{u"200"_s});
    // The row only reports the margin goods: it has no K_42, and the month's input VAT above is 0.
    EXPECT_TRUE(wartosci(w, u"K_42"_s).isEmpty());

    marzowa(5, {linia(u"U"_s, "1", "150", u"23"_s)}, kwietniowa); // one piece of two given back
    m = miesiac(5);
    // Cost of one piece left on the sale less the two sold before: 100 - 200 = -100.
    EXPECT_EQ(wartosci(wiersz(m.v7m, u"UM/7"_s), u"ZakupVAT_Marza"_s), QStringList{u"-100"_s});
}

// ---- reverse charge -------------------------------------------------------------------------

// A reverse-charge sale is reported where the register prints it: K_11, the services to a
// business of another EU state also in K_12; its correction next month by its difference.
TEST_F(SpecialVatTest, AReverseChargeSaleIsInTheFileWhereTheRegisterPrintsIt)
{
    partia(u"A"_s, "10", "300");
    usluga(u"S"_s, u"Montaż"_s);
    DokumentSprzedazy towar = faktura(3, {linia(u"A"_s, "2", "500", u"--"_s)});
    towar.ODWROTNE = 1;
    const qint32 pierwsza = zapisz(towar);
    // A service sold to a buyer whose number starts with DE; this is the sale expected in K_12 as
    // well as K_11.
    DokumentSprzedazy usl = faktura(3, {linia(u"S"_s, "1", "1000", u"--"_s, true)}, u"DE 123456789"_s);
    usl.ODWROTNE = 1;
    zapisz(usl);
    EXPECT_TRUE(wydruk(pierwsza).contains(u"odwrotne obciążenie"_s));

    Miesiac m = miesiac(3);
    ASSERT_EQ(m.rejestr.size(), 2);
    EXPECT_EQ(m.rejestr[0].outsideVat + m.rejestr[1].outsideVat, kw("2000"));
    EXPECT_EQ(wartosci(m.v7m, u"K_11"_s), (QStringList{u"1000"_s, u"1000"_s}));
    EXPECT_EQ(wartosci(m.v7m, u"K_12"_s), QStringList{u"1000"_s});
    EXPECT_EQ(wartosci(m.fa, u"P_18"_s), (QStringList{u"true"_s, u"true"_s}));

    // One of the two pieces remains, so the month shows 500 - 1000 = -500. The goods went to a
    // domestic buyer, so K_12 stays absent.
    DokumentSprzedazy k = faktura(4, {linia(u"A"_s, "1", "500", u"--"_s)});
    k.ODWROTNE = 1;
    zapisz(k, 3, pierwsza);
    m = miesiac(4);
    ASSERT_EQ(m.rejestr.size(), 1);
    EXPECT_EQ(m.rejestr[0].outsideVat, kw("-500"));
    EXPECT_EQ(wartosci(m.v7m, u"K_11"_s), QStringList{u"-500"_s});
    EXPECT_EQ(wartosci(m.v7m, u"K_12"_s), QStringList());
}

// ---- procedure marks ------------------------------------------------------------------------

struct ZnakCase {
    // Stored in PROCEDURY; tp is a separate switch, so a row can carry the procedure's mark, TP,
    // both or neither.
    qint16 procedura;
    bool tp;
    QStringList znaki; // the marks of the JPK_V7M row, in the schema's order
};

class ProcedureMarks : public SpecialVatTest, public ::testing::WithParamInterface<ZnakCase> { };

TEST_P(ProcedureMarks, ReachTheFileByTheSchemasNames)
{
    const ZnakCase c = GetParam();
    partia(u"A"_s, "10", "10");
    DokumentSprzedazy d = faktura(3, {linia(u"A"_s, "1", "123", u"23"_s)});
    d.PROCEDURY = c.procedura;
    d.TP = c.tp ? 1 : 0;
    zapisz(d);
    const Miesiac m = miesiac(3);
    QStringList znaki;
    // The marks looked for. SW and EE belong to no expected result below, so finding either fails
    // the case. A mark that is not listed here would not be noticed.
    static const QStringList wszystkie = {u"WSTO_EE"_s, u"IED"_s,  u"TP"_s,    u"TT_WNT"_s,        u"TT_D"_s,
                                          u"MR_T"_s,    u"MR_UZ"_s, u"I_42"_s, u"I_63"_s,          u"B_SPV"_s,
                                          u"B_SPV_DOSTAWA"_s, u"B_MPV_PROWIZJA"_s, u"SW"_s, u"EE"_s};
    // The file's lines are the outer loop, so znaki follows the order of the file and the
    // comparison checks order too. Whole lines are compared, which keeps B_SPV apart from
    // B_SPV_DOSTAWA.
    for (const QString &l : m.v7m)
        for (const QString &z : wszystkie)
            if (l == u"<%1>1</%1>"_s.arg(z))
                znaki.append(z);
    EXPECT_EQ(znaki, c.znaki);
}

// Codes 1 and 2 share the mark WSTO_EE, and code 12 writes none. Where tp is set, TP takes its
// place in the file's order: after WSTO_EE but before TT_WNT and B_MPV_PROWIZJA. Codes 5 and 6
// yield the margin marks from PROCEDURY alone, as VAT_MARZA is not set in this test.
INSTANTIATE_TEST_SUITE_P(
    Marks, ProcedureMarks,
    ::testing::Values(ZnakCase{0, true, {u"TP"_s}}, ZnakCase{1, false, {u"WSTO_EE"_s}},
                      ZnakCase{2, true, {u"WSTO_EE"_s, u"TP"_s}}, ZnakCase{3, true, {u"TP"_s, u"TT_WNT"_s}},
                      ZnakCase{4, false, {u"TT_D"_s}}, ZnakCase{5, false, {u"MR_T"_s}},
                      ZnakCase{6, false, {u"MR_UZ"_s}}, ZnakCase{7, false, {u"I_42"_s}},
                      ZnakCase{8, false, {u"I_63"_s}}, ZnakCase{9, false, {u"B_SPV"_s}},
                      ZnakCase{10, false, {u"B_SPV_DOSTAWA"_s}}, ZnakCase{11, true, {u"TP"_s, u"B_MPV_PROWIZJA"_s}},
                      ZnakCase{12, false, {}}));

} // namespace

} // namespace special_vat_test
