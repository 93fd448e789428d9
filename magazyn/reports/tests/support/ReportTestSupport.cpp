/*
 * Builds the company database the report tests read, runs one report on it and turns the result
 * into comparable text. ReportTest opens a new database and points the program's globals at it;
 * FixtureCompany then fills it with one year of documents plus a few rows just outside that year,
 * that warehouse or the usual document kinds. A test takes criteriaOf, changes what it needs, and
 * passes the criteria to wypelnij, which fills the report rows. Amounts are written by hand as
 * decimal text and nothing here adds them up, so lines, rate slots and document totals must be
 * kept in agreement by whoever edits them.
 */
#include "ReportTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/reports/ReportRows.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include "platform/db/Transaction.h"
#include "platform/grid/RecordSetModel.h"

using namespace Qt::StringLiterals;
using magazyn::ReportCriteria;

namespace magazyn_reports_test {

// Each value goes through the grid's own displayText, so a test compares the formatted text and
// not the type or the hidden decimals of a value. Row order and cell count are kept, and an empty
// report gives an empty list.
Cells texts(const QList<QVariantList> &rows)
{
    Cells cells;
    for (const QVariantList &r : rows) {
        QStringList row;
        for (const QVariant &v : r)
            row << platform::grid::displayText(v);
        cells << row;
    }
    return cells;
}

// Order matters: the globals are reset before they are assigned, and the database is open before
// the pointer to it and the CompanyRows made from it are set. A derived fixture has to call this
// before it touches db() or rows, which are null until then.
void ReportTest::SetUp()
{
    // FixtureCompany shows the case: lots t1 and t2 share the index Ś-1 with quantities 2.5 and 3,
    // and neither is the 5.5 the two make together.
    suite_test::WaiveCompanyFileRule(u"stock.total"_s, u"lots stored by hand, each with its own quantity as the "
                                                        u"code's total, as the reports read them"_s);
    magazyn::resetGlobals();
    // The copy lives in the fixture's temporary directory. GoogleTest makes a new fixture object
    // for each test, so rows written by one test are not seen by the next.
    m_db = platform::db::Database::open(magazyn_schema_test::CopyOfNewCompanyDb(dir.path()));
    // A plain pointer that owns nothing; m_db keeps the database alive, and TearDown resets the
    // globals before it lets go of it.
    magazyn::g().BazaDanych = m_db.get();
    magazyn::g().BiezacyMagazyn = 1;
    // The position in this list is the slot number: 1 is 23, 2 is 0, 3 is 8. The documents below
    // pass the same pairs to totals, so a change of order here has to be repeated there.
    magazyn::g().StawkiVat = {u"0"_s, u"23"_s, u"0"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s}; // the settings' defaults
    rows = std::make_unique<CompanyRows>(*m_db);
}

// Undoes SetUp in reverse dependency: first the row writer made from the database, then the
// globals that point at it, and the database last. Resetting m_db earlier would leave
// g().BazaDanych pointing at a destroyed object. The temporary directory goes later, with the
// fixture object, when the database has already been released.
void ReportTest::TearDown()
{
    rows.reset();
    magazyn::resetGlobals();
    m_db.reset();
}

// Only the fields set here differ from a default ReportCriteria; a test changes the returned copy
// for its own case.
ReportCriteria criteriaOf(qint16 rodzaj)
{
    ReportCriteria k;
    k.rodzaj = rodzaj;
    k.zakladki = {true, true, true, true, true};
    k.okres.rodzaj = common::ReportPeriod::Rok;
    k.okres.rok = 2024;
    // Both ends are 5 March 2024, the date of S1, of the warehouse 2 sale and of purchase 4. A
    // test that switches the period to dates therefore starts with a single day that has documents
    // on it.
    k.okres.dataOd = k.okres.dataDo = u"05-03-2024"_s;
    return k;
}

// Runs the report the way a caller outside the window would: it builds the context, fills in the
// VAT rates and returns the rows. The warehouse goes into the context alone; the global
// BiezacyMagazyn stays 1 even when a test asks for warehouse 2.
common::ReportRows ReportTest::wypelnij(const ReportCriteria &k, int miejsca, qint32 magazyn)
{
    // The parameter magazyn hides the namespace as a plain name, but a name in front of :: is
    // looked up among namespaces and types only, so magazyn:: still compiles here and below.
    magazyn::KontekstRaportu ctx{db(), magazyn, miejsca, {}};
    // Rate slots count from 1 to 6; element 0 stays as the empty braces above left it.
    for (int j = 1; j <= 6; ++j)
        ctx.stawki[j] = magazyn::Module1::GetStawkaVat(j);
    common::ReportRows out;
    magazyn::wypelnijRaport(ctx, k, out);
    return out;
}

namespace {

// QDate does not complain about an impossible day such as 31 June, it just becomes invalid, so a
// mistyped date shows up only as a missing or odd row.
QVariant date(int y, int m, int d) { return QDate(y, m, d); }

} // namespace

// The cena argument is the gross price of one unit, while netto, vat, brutto and both zakup values
// are for the whole line. In S1, 2 pieces at 12.3 give 24.6 gross, which is 20 net and 4.6 VAT,
// with a cost of 16 net. The cost is whatever the caller states: S1's second line stores 0
// although its lot t2 has a purchase price of 9.
platform::db::FieldValues sold(const QString &nazwa, const QString &indeks, qint32 lot, const char *ilosc,
                               const QString &jm, const char *cena, const char *netto, const char *vat,
                               const char *brutto, const char *zakupN, const char *zakupB)
{
    return {{u"NAZWA"_s, nazwa},
            {u"INDEKS"_s, indeks},
            {u"NR_TOWARU"_s, lot},
            {u"ILOSC"_s, money(ilosc)},
            {u"JM"_s, jm},
            {u"CENA_SPRZEDAZY_B"_s, money(cena)},
            {u"W_CENA_SPRZEDAZY_N"_s, money(netto)},
            {u"W_VAT_WARTOSC"_s, money(vat)},
            {u"W_CENA_SPRZEDAZY_B"_s, money(brutto)},
            {u"WARTOSC_CENA_ZAKUPU_N"_s, money(zakupN)},
            {u"WARTOSC_CENA_ZAKUPU_B"_s, money(zakupB)}};
}

// A service line of a sales document (no goods name).
platform::db::FieldValues service(const QString &nazwa, const QString &indeks, const char *ilosc,
                                  const QString &jm, const char *netto, const char *vat, const char *brutto)
{
    // A service has no lot, so NR_TOWARU is left out, as is the unit price. The purchase cost is
    // written as 0 and not omitted, so net less cost leaves the full 200 of the Montaż line in S3.
    return {{u"USLUGA_NAZWA"_s, nazwa},
            {u"INDEKS"_s, indeks},
            {u"USLUGA_JEST"_s, true},
            {u"ILOSC"_s, money(ilosc)},
            {u"JM"_s, jm},
            {u"W_CENA_SPRZEDAZY_N"_s, money(netto)},
            {u"W_VAT_WARTOSC"_s, money(vat)},
            {u"W_CENA_SPRZEDAZY_B"_s, money(brutto)},
            {u"WARTOSC_CENA_ZAKUPU_N"_s, money("0")},
            {u"WARTOSC_CENA_ZAKUPU_B"_s, money("0")}};
}

// A line of a purchase document.
platform::db::FieldValues bought(const QString &nazwa, const QString &indeks, qint32 lot, const char *ilosc,
                                 const QString &jm, const char *cena, const char *netto, const char *vat,
                                 const char *brutto)
{
    // As in sold, cena is the gross unit price and the W_ fields are line values: 10 pieces at
    // 11.07 make 110.7, that is 90 net and 20.7 VAT.
    return {{u"NAZWA"_s, nazwa},
            {u"INDEKS"_s, indeks},
            {u"NR_TOWARU"_s, lot},
            {u"ILOSC"_s, money(ilosc)},
            {u"JM"_s, jm},
            {u"CENA_ZAKUPU_B"_s, money(cena)},
            {u"W_CENA_ZAKUPU_N"_s, money(netto)},
            {u"W_VAT_WARTOSC"_s, money(vat)},
            {u"W_CENA_ZAKUPU_B"_s, money(brutto)}};
}

platform::db::FieldValues totals(const char *netto, const char *vat, const char *brutto, const QList<Slot> &parts)
{
    platform::db::FieldValues f{
        {u"WARTOSC_NETTO"_s, money(netto)}, {u"WARTOSC_VAT"_s, money(vat)}, {u"WARTOSC_BRUTTO"_s, money(brutto)}};
    // Slot 3 writes the fields VAT3, NETTO3, VAT3_W and BRUTTO3. VAT3 holds the rate as text, such
    // as 8, and VAT3_W the amount. Slots that are not listed add no fields.
    for (const Slot &s : parts)
        f += platform::db::FieldValues{{u"VAT%1"_s.arg(s.slot), QString::fromUtf16(s.rate)},
                                       {u"NETTO%1"_s.arg(s.slot), money(s.netto)},
                                       {u"VAT%1_W"_s.arg(s.slot), money(s.vat)},
                                       {u"BRUTTO%1"_s.arg(s.slot), money(s.brutto)}};
    return f;
}

// Rows are written in the order their ids are needed: groups and the department, then customers
// and goods, then documents, with a corrected document ahead of its correction. Tests on this
// fixture share these rows, so a new or changed one can move the expected figures of any report
// that covers its date, warehouse and kind.
void FixtureCompany::SetUp()
{
    ReportTest::SetUp();
    platform::db::Transaction t(db()); // one write of the whole company
    CompanyRows &r = *rows;
    FixtureIds &i = ids;
    i.G1 = r.grupa(u"Hurt"_s);
    i.G2 = r.grupa(u"Detal"_s);
    i.D2 = r.dzial(u"Spożywcze"_s);
    // The apostrophes here, in Śruba 'M8' and in the index Ł'1 would end a quoted literal early in
    // a query that pasted the text in instead of binding it.
    i.K1 = r.kontrahent(u"Kowalski 'Pan'"_s, i.G1);
    i.K2 = r.kontrahent(u"Żółć Sp. z o.o."_s, i.G2);
    i.K3 = r.kontrahent(u"Nowak"_s, i.G1);

    // Purchase price net and gross, then sale price 3 net and gross, each for one unit.
    const auto prices = [](const char *zn, const char *zb, const char *sn3, const char *sb3) {
        return platform::db::FieldValues{{u"CENA_ZAKUPU_N"_s, money(zn)},
                                         {u"CENA_ZAKUPU_B"_s, money(zb)},
                                         {u"CENA_SN_3"_s, money(sn3)},
                                         {u"CENA_SB_3"_s, money(sb3)}};
    };
    // The purchase price has more than two decimals, so the moment of rounding shows: 2.5 × 10.004
    // is 25.01, while a price rounded first to 10.00 would give 25.00. The gross 12.3049 is 10.004
    // × 1.23 cut to four decimals.
    i.t1 = r.towar(u"Śruba 'M8'"_s, u"Ś-1"_s, u"szt."_s, "2.5", prices("10.004", "12.3049", "15", "18.45"));
    // The same name, index and unit as t1 but another lot and purchase price. Grouped by index the
    // two are 5.5 pieces worth 25.01 + 27 = 52.01 net; by lot they stay two rows.
    i.t2 = r.towar(u"Śruba 'M8'"_s, u"Ś-1"_s, u"szt."_s, "3", prices("9", "11.07", "15", "18.45"));
    // A quantity of 2.26 tells the decimals passed to wypelnij apart: with two it stays 2.26, with
    // one it rounds to 2.3.
    i.t3 = r.towar(u"Mąka"_s, u"MK"_s, u"kg"_s, "2.26",
                   prices("3", "3.24", "5", "5.4") + platform::db::FieldValues{{u"DZIAL_TOWAROWY"_s, i.D2}});
    // The unit is Szt. with a capital letter, where the other piece goods have szt., so an exact
    // text comparison takes them for two units.
    i.t4 = r.towar(u"Łopata"_s, u"Ł'1"_s, u"Szt."_s, "1",
                   prices("40", "49.2", "60", "73.8") + platform::db::FieldValues{{u"DZIAL_TOWAROWY"_s, i.D2}});
    // Nothing in stock, and no document below mentions it.
    i.t5 = r.towar(u"Zero"_s, u"Z0"_s, u"szt."_s, "0", prices("1", "1.23", "2", "2.46"));
    // The one lot stored in warehouse 2. The sale and the internal receipt of that warehouse use
    // the same goods.
    i.t6 = r.towar(u"Inny"_s, u"I1"_s, u"szt."_s, "7",
                   prices("1", "1.23", "2", "2.46") + platform::db::FieldValues{{u"NR_MAGAZYNU"_s, 2}});
    // Sold only in the 2022 document S10, so a report on 2024 finds this service in the dictionary
    // but no sale of it.
    i.u1 = r.usluga(u"Transport 'ekspres' długodystansowy Łódź-Gdańsk"_s, u"U1"_s, u"km"_s, "2", "2.46", u"23"_s);
    // Stored after Transport, yet its index U0 sorts before U1, so order by id and order by index
    // differ.
    i.u2 = r.usluga(u"Montaż"_s, u"U0"_s, u"godz"_s, "100", "108", u"8"_s, {{u"SWW"_s, u"43.21"_s}});

    // Documents carry their own copy of the customer's name and address beside the id, so these
    // fields are repeated on each document made from this set.
    const platform::db::FieldValues kowalski{{u"NR_KLIENTA"_s, i.K1},
                                             {u"KLIENT_NAZWA"_s, u"Kowalski 'Pan'"_s},
                                             {u"KLIENT_NIP2"_s, u"111-222-33-44"_s},
                                             {u"KLIENT_KOD"_s, u"90-001"_s},
                                             {u"KLIENT_MIASTO"_s, u"Łódź"_s},
                                             {u"KLIENT_ULICA"_s, u"Piotrkowska 1"_s}};
    // K2 is also the id on the export sale S4, which stores the name Export Ltd 'UK'. Grouping by
    // id puts S3 and S4 under one customer, grouping by the stored name makes two.
    const platform::db::FieldValues zolc{{u"NR_KLIENTA"_s, i.K2}, {u"KLIENT_NAZWA"_s, u"Żółć Sp. z o.o."_s}};
    const platform::db::FieldValues nowak{{u"NR_KLIENTA"_s, i.K3}, {u"KLIENT_NAZWA"_s, u"Nowak"_s}};

    // S1: an invoice with one item on two lines, corrected by S2 (so marked corrected)
    i.S1 = r.sprzedaz(
        kowalski
            + platform::db::FieldValues{{u"NUMER"_s, 1},
                                        {u"NR_ROZSZERZENIE"_s, u"FV 1/2024"_s},
                                        {u"DATA_DOKUMENTU"_s, date(2024, 3, 5)},
                                        {u"DATA_PLATNOSCI"_s, date(2024, 3, 19)},
                                        {u"KORYGOWANY"_s, true}}
            + totals("36", "7.38", "43.38", {{1, u"23", "30", "6.9", "36.9"}, {3, u"8", "6", "0.48", "6.48"}}),
        {sold(u"Śruba 'M8'"_s, u"Ś-1"_s, i.t1, "2", u"szt."_s, "12.3", "20", "4.6", "24.6", "16", "19.68"),
         sold(u"Śruba 'M8'"_s, u"Ś-1"_s, i.t2, "1", u"szt."_s, "12.3", "10", "2.3", "12.3", "0", "0"),
         sold(u"Mąka"_s, u"MK"_s, i.t3, "1.5", u"kg"_s, "4.32", "6", "0.48", "6.48", "4.5", "4.86")});
    // A correction stores the full state after it and not the difference. The first line goes from
    // 2 pieces to 1 and the other two are repeated unchanged, so the effect is S2 less S1: 26 - 36
    // = -10 net, 5.08 - 7.38 = -2.30 VAT, 31.08 - 43.38 = -12.30 gross. It is dated in April, so a
    // period of March alone holds S1 without it.
    i.S2 = r.sprzedaz(
        kowalski
            + platform::db::FieldValues{{u"RODZAJ"_s, u"FVSK"_s},
                                        {u"NUMER"_s, 1},
                                        {u"NR_ROZSZERZENIE"_s, u"FVK 1/2024"_s},
                                        {u"DATA_DOKUMENTU"_s, date(2024, 4, 2)},
                                        {u"DATA_PLATNOSCI"_s, date(2024, 4, 16)},
                                        {u"KOREKTA_DO_DOKUMENTU"_s, i.S1}}
            + totals("26", "5.08", "31.08", {{1, u"23", "20", "4.6", "24.6"}, {3, u"8", "6", "0.48", "6.48"}}),
        {sold(u"Śruba 'M8'"_s, u"Ś-1"_s, i.t1, "1", u"szt."_s, "12.3", "10", "2.3", "12.3", "8", "9.84"),
         sold(u"Śruba 'M8'"_s, u"Ś-1"_s, i.t2, "1", u"szt."_s, "12.3", "10", "2.3", "12.3", "0", "0"),
         sold(u"Mąka"_s, u"MK"_s, i.t3, "1.5", u"kg"_s, "4.32", "6", "0.48", "6.48", "4.5", "4.86")});
    // S3: a receipt paid exactly, with a service of the dictionary and one that is not in it
    r.sprzedaz(
        zolc
            + platform::db::FieldValues{{u"RODZAJ"_s, u"PAS"_s},
                                        {u"NUMER"_s, 7},
                                        {u"NR_ROZSZERZENIE"_s, u"PA 7/2024"_s},
                                        {u"DATA_DOKUMENTU"_s, date(2024, 5, 10)},
                                        {u"DATA_PLATNOSCI"_s, date(2024, 5, 10)},
                                        {u"ILE_ZAPLACONO"_s, money("302.1")}}
            + totals("270", "32.1", "302.1", {{1, u"23", "70", "16.1", "86.1"}, {3, u"8", "200", "16", "216"}}),
        {sold(u"Łopata"_s, u"Ł'1"_s, i.t4, "1", u"Szt."_s, "73.8", "60", "13.8", "73.8", "40", "49.2"),
         service(u"Montaż"_s, u"U0"_s, "2", u"godz"_s, "200", "16", "216"),
         service(u"Dojazd"_s, u"U9"_s, "1", u"km"_s, "10", "2.3", "12.3")});
    // S4: an export invoice in euro at 4,30 zł (430 zł for 100 units), paid in part, stored due on
    // 15-06 without its days
    r.sprzedaz(platform::db::FieldValues{{u"NR_KLIENTA"_s, i.K2},
                                         {u"KLIENT_NAZWA"_s, u"Export Ltd 'UK'"_s},
                                         {u"NUMER"_s, 3},
                                         {u"NR_ROZSZERZENIE"_s, u"FV 3/2024"_s},
                                         {u"DATA_DOKUMENTU"_s, date(2024, 6, 1)},
                                         {u"DATA_PLATNOSCI"_s, date(2024, 6, 15)},
                                         {u"EKSPORT"_s, 1},
                                         {u"SYMBOL"_s, u"EUR"_s},
                                         {u"KURS"_s, money("430")},
                                         {u"W_CIAGU_DNI"_s, QVariant()},
                                         {u"ILE_ZAPLACONO"_s, money("20")}}
                   + totals("90", "0", "90", {{2, u"0", "90", "0", "90"}}),
               {sold(u"Mąka"_s, u"MK"_s, i.t3, "10", u"kg"_s, "5", "50", "0", "50", "30", "32.4"),
                sold(u"Śruba 'M8'"_s, u"Ś-1"_s, i.t1, "4", u"szt."_s, "10", "40", "0", "40", "40", "49.2")});
    // S5: a delivery note taken into a later document; S6: a pro forma; S7: the year before; S8:
    // another warehouse
    r.sprzedaz(kowalski
                   + platform::db::FieldValues{{u"RODZAJ"_s, u"WZS"_s},
                                               {u"NUMER"_s, 4},
                                               {u"DATA_DOKUMENTU"_s, date(2024, 6, 2)},
                                               {u"DO_DOK_WYK"_s, true}}
                   + totals("300", "69", "369", {{1, u"23", "300", "69", "369"}}),
               {sold(u"Łopata"_s, u"Ł'1"_s, i.t4, "5", u"Szt."_s, "73.8", "300", "69", "369", "200", "246")});
    // Its 400 net is far above the 6, 50 and 4 of Mąka in S1, S4 and S9, so a total that takes in
    // the pro forma is easy to recognise.
    r.sprzedaz(kowalski
                   + platform::db::FieldValues{{u"RODZAJ"_s, u"FPS"_s},
                                               {u"NUMER"_s, 1},
                                               {u"NR_ROZSZERZENIE"_s, u"FP 1/2024"_s},
                                               {u"DATA_DOKUMENTU"_s, date(2024, 6, 3)},
                                               {u"DATA_PLATNOSCI"_s, date(2024, 6, 17)}}
                   + totals("400", "32", "432", {{3, u"8", "400", "32", "432"}}),
               {sold(u"Mąka"_s, u"MK"_s, i.t3, "100", u"kg"_s, "4.32", "400", "32", "432", "300", "324")});
    // Dated on the last day before 2024, which makes it the row that a period starting one day
    // early would pick up.
    r.sprzedaz(
        kowalski + platform::db::FieldValues{{u"NUMER"_s, 9}, {u"DATA_DOKUMENTU"_s, date(2023, 12, 31)}}
            + totals("540", "124.2", "664.2", {{1, u"23", "540", "124.2", "664.2"}}),
        {sold(u"Łopata"_s, u"Ł'1"_s, i.t4, "9", u"Szt."_s, "73.8", "540", "124.2", "664.2", "360", "442.8")});
    // Shares customer, date and payment date with S1, so among these fields the warehouse is what
    // keeps the two apart.
    r.sprzedaz(kowalski
                   + platform::db::FieldValues{{u"NUMER"_s, 10},
                                               {u"NR_ROZSZERZENIE"_s, u"FV 10/2024"_s},
                                               {u"DATA_DOKUMENTU"_s, date(2024, 3, 5)},
                                               {u"DATA_PLATNOSCI"_s, date(2024, 3, 19)},
                                               {u"NR_MAGAZYNU"_s, 2}}
                   + totals("2", "0.46", "2.46", {{1, u"23", "2", "0.46", "2.46"}}),
               {sold(u"Inny"_s, u"I1"_s, i.t6, "1", u"szt."_s, "2.46", "2", "0.46", "2.46", "1", "1.23")});
    // S9: a correction of a document deleted since
    r.sprzedaz(nowak
                   + platform::db::FieldValues{{u"RODZAJ"_s, u"FVSK"_s},
                                               {u"NUMER"_s, 2},
                                               {u"NR_ROZSZERZENIE"_s, u"FVK 2/2024"_s},
                                               {u"DATA_DOKUMENTU"_s, date(2024, 7, 1)},
                                               {u"DATA_PLATNOSCI"_s, date(2024, 7, 15)},
                                               {u"KOREKTA_DO_DOKUMENTU"_s, 99999}}
                   + totals("4", "0.32", "4.32", {{3, u"8", "4", "0.32", "4.32"}}),
               {sold(u"Mąka"_s, u"MK"_s, i.t3, "1", u"kg"_s, "4.32", "4", "0.32", "4.32", "3", "3.24")});
    // S10: services only, in 2022
    r.sprzedaz(nowak
                   + platform::db::FieldValues{{u"NUMER"_s, 12},
                                               {u"DATA_DOKUMENTU"_s, date(2022, 9, 9)},
                                               {u"ILE_ZAPLACONO"_s, money("24.6")}}
                   + totals("20", "4.6", "24.6", {{1, u"23", "20", "4.6", "24.6"}}),
               {service(u"Transport 'ekspres' długodystansowy Łódź-Gdańsk"_s, u"U1"_s, "10", u"km"_s, "20", "4.6",
                        "24.6")});

    // purchases
    const platform::db::FieldValues warszawa{
        {u"KLIENT_KOD"_s, u"00-950"_s}, {u"KLIENT_MIASTO"_s, u"Warszawa"_s}, {u"KLIENT_ULICA"_s, u"Długa 2"_s}};
    // Paid in full: 110.7 + 16.2 = 126.9, the same as ILE_ZAPLACONO, so nothing is left to pay.
    r.zakup(
        zolc + warszawa
            + platform::db::FieldValues{{u"NUMER"_s, 1},
                                        {u"NR_ROZSZERZENIE"_s, u"FZ 1/2024"_s},
                                        {u"DATA_DOKUMENTU"_s, date(2024, 2, 1)},
                                        {u"DATA_PLATNOSCI"_s, date(2024, 2, 15)},
                                        {u"NR_DOKUMENTU_DOSTAWCY"_s, u"F/1"_s},
                                        {u"ILE_ZAPLACONO"_s, money("126.9")}}
            + totals("105", "21.9", "126.9", {{1, u"23", "90", "20.7", "110.7"}, {3, u"8", "15", "1.2", "16.2"}}),
        {bought(u"Śruba 'M8'"_s, u"Ś-1"_s, i.t1, "10", u"szt."_s, "11.07", "90", "20.7", "110.7"),
         bought(u"Mąka"_s, u"MK"_s, i.t3, "5", u"kg"_s, "3.24", "15", "1.2", "16.2")});
    // Part paid: 82.41 - 50 leaves 32.41. The id is kept because P5 refers to it and restates both
    // lines: Śruba drops from 3 pieces to 2, 27 to 18 net, and Łopata rises from 49.2 to 50 gross,
    // 40 to 40.65 net.
    i.P2 = r.zakup(nowak
                       + platform::db::FieldValues{{u"NUMER"_s, 2},
                                                   {u"NR_ROZSZERZENIE"_s, u"FZ 2/2024"_s},
                                                   {u"DATA_DOKUMENTU"_s, date(2024, 2, 10)},
                                                   {u"DATA_PLATNOSCI"_s, date(2024, 2, 24)},
                                                   {u"NR_DOKUMENTU_DOSTAWCY"_s, u"NZ/77"_s},
                                                   {u"ILE_ZAPLACONO"_s, money("50")}}
                       + totals("67", "15.41", "82.41", {{1, u"23", "67", "15.41", "82.41"}}),
                   {bought(u"Śruba 'M8'"_s, u"Ś-1"_s, i.t2, "3", u"szt."_s, "11.07", "27", "6.21", "33.21"),
                    bought(u"Łopata"_s, u"Ł'1"_s, i.t4, "1", u"Szt."_s, "49.2", "40", "9.2", "49.2")});
    // Has neither a supplier's document number nor a paid amount, unlike the two purchases before
    // it.
    r.zakup(kowalski
                + platform::db::FieldValues{{u"NUMER"_s, 3},
                                            {u"NR_ROZSZERZENIE"_s, u"FZ 3/2024"_s},
                                            {u"DATA_DOKUMENTU"_s, date(2024, 3, 1)},
                                            {u"DATA_PLATNOSCI"_s, date(2024, 3, 15)}}
                + totals("6", "0.48", "6.48", {{3, u"8", "6", "0.48", "6.48"}}),
            {bought(u"Mąka"_s, u"MK"_s, i.t3, "2", u"kg"_s, "3.24", "6", "0.48", "6.48")});
    // Carries the corrected mark although no correction here refers to it. Its 1000 net is many
    // times the 105, 67 and 6 of the other 2024 purchases, so its presence in a sum is plain.
    r.zakup(zolc
                + platform::db::FieldValues{{u"NUMER"_s, 4},
                                            {u"NR_ROZSZERZENIE"_s, u"FZ 4/2024"_s},
                                            {u"DATA_DOKUMENTU"_s, date(2024, 3, 5)},
                                            {u"DATA_PLATNOSCI"_s, date(2024, 3, 19)},
                                            {u"NR_DOKUMENTU_DOSTAWCY"_s, u"F/9"_s},
                                            {u"KORYGOWANY"_s, true}}
                + totals("1000", "230", "1230", {{1, u"23", "1000", "230", "1230"}}),
            {bought(u"Śruba 'M8'"_s, u"Ś-1"_s, i.t1, "100", u"szt."_s, "12.3", "1000", "230", "1230")});
    // P5 (2025): corrects P2, one quantity lowered and one price changed
    r.zakup(nowak
                + platform::db::FieldValues{{u"RODZAJ"_s, u"FVZK"_s},
                                            {u"NUMER"_s, 1},
                                            {u"DATA_DOKUMENTU"_s, date(2025, 3, 20)},
                                            {u"KOREKTA_DO_DOKUMENTU"_s, i.P2}},
            {bought(u"Śruba 'M8'"_s, u"Ś-1"_s, i.t2, "2", u"szt."_s, "11.07", "18", "4.14", "22.14"),
             bought(u"Łopata"_s, u"Ł'1"_s, i.t4, "1", u"Szt."_s, "50", "40.65", "9.35", "50")});

    // internal receipts and issues
    const auto internal = [](const QString &nazwa, const QString &indeks, const char *ilosc, const QString &jm,
                             const char *cena) {
        // An internal line names its goods by name and index, without a lot, and has a net unit
        // price but no line value, so a value has to come from quantity times price.
        return platform::db::FieldValues{{u"NAZWA"_s, nazwa},
                                         {u"INDEKS"_s, indeks},
                                         {u"ILOSC"_s, money(ilosc)},
                                         {u"JM"_s, jm},
                                         {u"CENA_ZAKUPU_N"_s, money(cena)}};
    };
    // The values are 4 × 9.5 = 38, then 0 × 3 = 0, then 1.5 × 40.001 = 60.0015, which is 60.00 to
    // the grosz. The middle line covers a quantity of zero.
    r.wewnetrzny({{u"DATA_DOKUMENTU"_s, date(2024, 1, 10)}},
                 {internal(u"Śruba 'M8'"_s, u"Ś-1"_s, "4", u"szt."_s, "9.5"),
                  internal(u"Mąka"_s, u"MK"_s, "0", u"kg"_s, "3"),
                  internal(u"Łopata"_s, u"Ł'1"_s, "1.5", u"Szt."_s, "40.001")});
    // The one internal document that states its kind; the others take the default of wewnetrzny.
    // Its value is 2 × 3 = 6.
    r.wewnetrzny({{u"RODZAJ"_s, u"RW"_s}, {u"DATA_DOKUMENTU"_s, date(2024, 2, 10)}},
                 {internal(u"Mąka"_s, u"MK"_s, "2", u"kg"_s, "3")});
    // The same day as the first internal document but in warehouse 2.
    r.wewnetrzny({{u"DATA_DOKUMENTU"_s, date(2024, 1, 10)}, {u"NR_MAGAZYNU"_s, 2}},
                 {internal(u"Inny"_s, u"I1"_s, "1", u"szt."_s, "1")});
    // Falls outside 2024, as S7 does among the sales.
    r.wewnetrzny({{u"DATA_DOKUMENTU"_s, date(2023, 5, 5)}},
                 {internal(u"Łopata"_s, u"Ł'1"_s, "1", u"Szt."_s, "40")});
    // Comes after the last row, so the whole company is stored before a test body runs its first
    // report.
    t.commit();
}

} // namespace magazyn_reports_test
