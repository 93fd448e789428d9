/*
 * Builds the database state that the JPK tests read, then runs the export against it. Each test
 * works on a copy of a new company database, emptied of documents, goods and services and given
 * one company row. The insert helpers store documents, lines and catalogue rows with consistent
 * default values that a test overrides field by field. From there a test either takes the finished
 * file and splits it into lines, or collects the text of the refusal. The database must be open
 * and the globals set before any helper runs.
 */
#include "JpkFixture.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/jpk/JpkText.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include "tests/support/FieldDefaults.h"

#include <QDir>

using namespace Qt::StringLiterals;
using platform::db::FieldValues;

namespace magazyn_jpk_test {

QVariant money(const char *text) { return QVariant::fromValue(cur(text)); }

void JpkTest::SetUp()
{
    magazyn::resetGlobals();
    m_db = platform::db::Database::open(magazyn_schema_test::CopyOfNewCompanyDb(m_dir.path()));
    QDir().mkpath(folderProgramu());
    magazyn::Globals &g = magazyn::g();
    // The globals borrow this pointer while m_db keeps ownership, so it is valid only until the
    // fixture drops the database.
    g.BazaDanych = m_db.get();
    g.KatalogAplikacji = folderProgramu();
    g.DataRobocza = QDate(2023, 4, 5);
    odNowa();
}

// Leaves exactly one firma row, which setFirma relies on. It can be called again in the middle of
// a test to start over; m_listy is not reset here, so list numbers go on rising.
void JpkTest::odNowa()
{
    for (const QString &tabela : {u"dokumenty_sprzedazy"_s, u"dokumenty_zakupu"_s, u"listy_towarowe_sprzedazy"_s,
                                  u"towary"_s, u"uslugi"_s, u"firma"_s})
        db().execute(u"DELETE FROM "_s + tabela);
    // The tax number is stored with dashes and surrounding spaces, so the export is exercised on a
    // value that is not bare digits.
    db().insert(u"firma"_s,
                {{u"nazwa"_s, u"Hurtownia Żółw Sp. z o.o."_s},
                 {u"nip2"_s, u" 123-456-32-18 "_s},
                 {u"kod_us"_s, u"1471"_s},
                 {u"prawna_fizyczna"_s, false},
                 {u"telefon"_s, u"22 123 45 67"_s},
                 {u"wojewodztwo"_s, u"mazowieckie"_s},
                 {u"powiat"_s, u"Warszawa"_s},
                 {u"gmina"_s, u"Warszawa"_s},
                 {u"ulica"_s, u"Polna"_s},
                 {u"nr_domu"_s, u"5"_s},
                 {u"nr_lokalu"_s, u"2"_s},
                 {u"miasto"_s, u"Warszawa"_s},
                 {u"kod"_s, u"00-950"_s},
                 {u"poczta"_s, u"Warszawa"_s}});
}

void JpkTest::TearDown()
{
    // The globals still point at the database, so they are cleared before it is destroyed.
    magazyn::resetGlobals();
    m_db.reset();
}

void JpkTest::setFirma(const FieldValues &values)
{
    // Runs one UPDATE per column with no WHERE, which is enough because the table holds a single
    // row. Values are bound, but a column name becomes part of the SQL text and must be a real
    // column of firma.
    for (const auto &[kolumna, wartosc] : values)
        db().execute(u"UPDATE firma SET "_s + kolumna + u" = ?"_s, {wartosc});
}

qint64 JpkTest::sprzedaz(const FieldValues &fields)
{
    // The scope object has to live until the insert below has run, so it is a named local and not
    // a temporary.
    const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the tax files read it"_s);
    // the sale's date is the date of issue unless the fields give another
    QVariant dzien = QDate(2023, 3, 5);
    // The date is picked out beforehand because it also feeds data_transakcji. Giving only
    // data_dokumentu as 10 February 2023 puts that day in both columns. The name is matched
    // without regard to case.
    for (const auto &[pole, wartosc] : fields)
        if (pole.compare(u"data_dokumentu"_s, Qt::CaseInsensitive) == 0)
            dzien = wartosc;
    // The defaults agree with each other: 100 net at 23% gives 23 VAT and 123 gross, both in the
    // totals and in the first rate group. A test that changes one amount has to change the related
    // ones itself. The list number comes from a counter shared with purchases.
    return db().insert(u"dokumenty_sprzedazy"_s,
                       withFields({{u"rodzaj"_s, u"FVS"_s},
                                   {u"nr_rozszerzenie"_s, u"FV/1/2023"_s},
                                   {u"data_dokumentu"_s, dzien},
                                   {u"data_transakcji"_s, dzien},
                                   {u"lista_towarowa"_s, ++m_listy},
                                   {u"klient_nazwa"_s, u"Odbiorca Sp. z o.o."_s},
                                   {u"klient_ulica"_s, u"Długa 1"_s},
                                   {u"klient_kod"_s, u"00-001"_s},
                                   {u"klient_miasto"_s, u"Warszawa"_s},
                                   {u"klient_nip2"_s, u"525-000-00-00"_s},
                                   {u"KierCenNetto"_s, true},
                                   {u"wartosc_netto"_s, money("100")},
                                   {u"wartosc_vat"_s, money("23")},
                                   {u"wartosc_brutto"_s, money("123")},
                                   {u"vat1"_s, u"23"_s},
                                   {u"netto1"_s, money("100")},
                                   {u"vat1_w"_s, money("23")},
                                   {u"brutto1"_s, money("123")}},
                                  fields));
}

// The two dates differ on purpose of the defaults, 6 March for the document and 2 March for the
// transaction. Unlike in sprzedaz, overriding data_dokumentu does not move data_transakcji.
qint64 JpkTest::zakup(const FieldValues &fields)
{
    const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the tax files read it"_s);
    const QDate dzien(2023, 3, 6);
    return db().insert(u"dokumenty_zakupu"_s,
                       withFields({{u"rodzaj"_s, u"FVZ"_s},
                                   {u"nr_rozszerzenie"_s, u"PZ/1/2023"_s},
                                   {u"nr_dokumentu_dostawcy"_s, u"FA 77/2023"_s},
                                   {u"data_dokumentu"_s, dzien},
                                   {u"data_transakcji"_s, QDate(2023, 3, 2)},
                                   {u"lista_towarowa"_s, ++m_listy},
                                   {u"klient_nazwa"_s, u"Dostawca S.A."_s},
                                   {u"klient_ulica"_s, u"Krótka 2"_s},
                                   {u"klient_kod"_s, u"30-001"_s},
                                   {u"klient_miasto"_s, u"Kraków"_s},
                                   {u"klient_nip2"_s, u"677-000-00-00"_s},
                                   {u"wartosc_netto"_s, money("200")},
                                   {u"wartosc_vat"_s, money("46")},
                                   {u"wartosc_brutto"_s, money("246")},
                                   {u"vat1"_s, u"23"_s},
                                   {u"netto1"_s, money("200")},
                                   {u"vat1_w"_s, money("46")},
                                   {u"brutto1"_s, money("246")}},
                                  fields));
}

// Hands the source documents over to the collective one through the program's own code instead of
// writing the links by hand. Ids are narrowed to 32 bits, so they must fit that range.
void JpkTest::zbiorczy(qint64 zbiorczy, const QList<qint64> &zrodla, bool faktura)
{
    QList<qint32> ids;
    for (qint64 id : zrodla)
        ids.append(qint32(id));
    magazyn::DokumentyZbiorcze::przejmijZrodla(db(), ids, qint32(zbiorczy), faktura);
}

void JpkTest::linia(qint64 dokument, const FieldValues &fields)
{
    const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the tax files read it"_s);
    // Lines hang on the list number and not on the document id, so the number is looked up first.
    // Only sales are searched, so the id must come from sprzedaz.
    const QVariant lista =
        db().scalar(u"SELECT lista_towarowa FROM dokumenty_sprzedazy WHERE id = ?"_s, {dokument});
    // The W_ amounts are fixed defaults for a quantity of 1 and are not computed: passing ilosc 2
    // alone still leaves 100, 23 and 123. The document's own totals are not touched either.
    db().insert(u"listy_towarowe_sprzedazy"_s,
                withFields({{u"nr_listy"_s, lista},
                            {u"nazwa"_s, u"Towar"_s},
                            {u"indeks"_s, u"T1"_s},
                            {u"jm"_s, u"szt"_s},
                            {u"ilosc"_s, money("1")},
                            {u"vat_stawka"_s, u"23"_s},
                            {u"cena_sprzedazy_n"_s, money("100")},
                            {u"cena_sprzedazy_b"_s, money("123")},
                            {u"W_CENA_SPRZEDAZY_N"_s, money("100")},
                            {u"W_VAT_WARTOSC"_s, money("23")},
                            {u"W_CENA_SPRZEDAZY_B"_s, money("123")}},
                           fields));
}

// The index and name are derived from the code, so 7 gives "G7" and "Towar GTU 7". Repeating a
// code repeats the index.
qint64 JpkTest::towar(int gtu)
{
    return db().insert(
        u"towary"_s,
        {{u"indeks"_s, u"G%1"_s.arg(gtu)}, {u"nazwa"_s, u"Towar GTU %1"_s.arg(gtu)}, {u"gtu"_s, gtu}});
}

// The "U" prefix keeps a service's index apart from that of goods with the same code.
qint64 JpkTest::usluga(int gtu)
{
    return db().insert(
        u"uslugi"_s,
        {{u"indeks"_s, u"U%1"_s.arg(gtu)}, {u"nazwa"_s, u"Usługa GTU %1"_s.arg(gtu)}, {u"gtu"_s, gtu}});
}

// Uses the same working date as SetUp puts in the globals, so both sources agree on the current
// day.
magazyn::jpk::ParametryJPK JpkTest::parametry(int rok, int miesiac) const
{
    magazyn::jpk::ParametryJPK p;
    p.rok = rok;
    p.miesiac = miesiac;
    p.dataRobocza = QDate(2023, 4, 5);
    p.email = u"biuro@zolw.pl"_s;
    return p;
}

// Checks the company and the period before building, and lets a refusal escape as an exception. A
// schema mismatch fails the test but the bytes are still returned, so later checks also report.
QByteArray JpkTest::plik(RodzajPliku rodzaj, const magazyn::jpk::ParametryJPK &p)
{
    const magazyn::jpk::FirmaJPK firma = magazyn::jpk::czytajFirme(db());
    magazyn::jpk::sprawdzFirme(rodzaj, firma);
    magazyn::jpk::sprawdzOkres(rodzaj, p.rok, p.miesiac);
    const QByteArray dane = magazyn::jpk::PlikJPK(rodzaj, db(), firma, p);
    EXPECT_TRUE(ValidByItsSchema(dane, rodzaj));
    return dane;
}

QStringList JpkTest::linie(const QByteArray &dane)
{
    EXPECT_TRUE(dane.endsWith("\r\n"));
    QStringList wynik = QString::fromUtf8(dane).split(u"\r\n"_s);
    // Splitting text that ends in a line break leaves an empty last element: "a\r\nb\r\n" gives
    // "a", "b" and "". Dropping it leaves the real lines.
    wynik.removeLast();
    // Complete CRLF pairs are gone after the split, so a remaining CR or LF is a stray one inside
    // a line.
    for (const QString &l : wynik)
        EXPECT_FALSE(l.contains(u'\n') || l.contains(u'\r')) << l.toStdString();
    return wynik;
}

// Goes through the same steps as plik but without the schema check. An empty result means nothing
// was refused; exceptions other than BladJPK pass through to the test.
QString JpkTest::odmowa(RodzajPliku rodzaj, const magazyn::jpk::ParametryJPK &p)
{
    try {
        const magazyn::jpk::FirmaJPK firma = magazyn::jpk::czytajFirme(db());
        magazyn::jpk::sprawdzFirme(rodzaj, firma);
        magazyn::jpk::sprawdzOkres(rodzaj, p.rok, p.miesiac);
        magazyn::jpk::PlikJPK(rodzaj, db(), firma, p);
    } catch (const magazyn::jpk::BladJPK &e) {
        return e.text();
    }
    return {};
}


} // namespace magazyn_jpk_test
