/*
 * Stores sales documents and their goods lines straight into the test company database and prints
 * them on the recorder. addDocument gives the row a fresh number in lista_towarowa, and addLine
 * finds it again through listOf and writes it to nr_listy, so a document has to exist before its
 * lines. Printing has two ways in: draw loads and draws with options chosen by the test, while run
 * asks the print dispatcher for a printout by name.
 */
#include "SalesTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"

#include "platform/db/Transaction.h"
#include "tests/support/FieldDefaults.h"

using namespace Qt::StringLiterals;

namespace magazyn_print_sales_test {

void SalesPrintTest::SetUp()
{
    PrintoutTest::SetUp();
    // g() is shared state outside the fixture, so the flag is set anew before each test, and after
    // the base SetUp so that nothing done there can replace it.
    magazyn::g().PlatnikVat = 1;
    sales::Zarejestruj();
}

qint64 SalesPrintTest::addDocument(const platform::db::FieldValues &fields)
{
    const suite_test::StoredByHandScope byHand(db(), u"a sales document stored by hand as the printout reads it"_s);
    // Static, so the count runs on across tests in one process: two documents in one test get
    // different lists and do not pick up each other's lines.
    static qint64 lists = 0;
    const QDate day(2021, 3, 15);
    // The defaults agree with each other: 10 net at 23% gives 2.3 VAT and 12.3 gross, in the
    // totals and in the first rate group alike. Nothing recalculates them, neither an overriding
    // field nor goods lines added later.
    return db().insert(u"dokumenty_sprzedazy"_s,
                       withFields({{u"rodzaj"_s, u"FVS"_s},
                               {u"nr_rozszerzenie"_s, u"FV/12/2021"_s},
                               {u"data_dokumentu"_s, day},
                               {u"data_transakcji"_s, day},
                               {u"data_transakcji_do"_s, day},
                               {u"lista_towarowa"_s, ++lists},
                               {u"Forma_platnosci"_s, u"Gotówka"_s},
                               {u"w_ciagu_dni"_s, 14},
                               {u"Miasto"_s, u"Łódź"_s},
                               {u"WYSTAWIAJACY"_s, u"Anna Wystawna"_s},
                               {u"klient_nazwa"_s, u"Odbiorca Sp. z o.o."_s},
                               {u"klient_ulica"_s, u"Długa 1"_s},
                               {u"klient_kod"_s, u"00-950"_s},
                               {u"klient_miasto"_s, u"Warszawa"_s},
                               {u"klient_nip2"_s, u"525-000-00-00"_s},
                               {u"KierCenNetto"_s, true},
                               {u"SYMBOL"_s, u""_s},
                               {u"wartosc_netto"_s, money("10")},
                               {u"wartosc_vat"_s, money("2.3")},
                               {u"wartosc_brutto"_s, money("12.3")},
                               {u"netto1"_s, money("10")},
                               {u"vat1"_s, u"23"_s},
                               {u"vat1_w"_s, money("2.3")},
                               {u"brutto1"_s, money("12.3")}},
                              fields));
}

qint64 SalesPrintTest::listOf(qint64 doc)
{
    return magazyn_print_test::listOf(db(), u"dokumenty_sprzedazy"_s, doc);
}

void SalesPrintTest::addLine(qint64 doc, const platform::db::FieldValues &fields)
{
    const suite_test::StoredByHandScope byHand(db(), u"a sales document stored by hand as the printout reads it"_s);
    // Unit prices and the W_ values are separate columns. A caller who passes only ilosc 1.5 still
    // stores the W_ values of one piece.
    db().insert(u"listy_towarowe_sprzedazy"_s,
                withFields({{u"nr_listy"_s, listOf(doc)},
                        {u"nazwa"_s, u"Towar"_s},
                        {u"indeks"_s, u"T1"_s},
                        {u"jm"_s, u"szt"_s},
                        {u"ilosc"_s, money("1")},
                        {u"vat_stawka"_s, u"23"_s},
                        {u"cena_sprzedazy_n"_s, money("10")},
                        {u"cena_sprzedazy_b"_s, money("12.3")},
                        {u"W_CENA_SPRZEDAZY_N"_s, money("10")},
                        {u"W_VAT_WARTOSC"_s, money("2.3")},
                        {u"W_CENA_SPRZEDAZY_B"_s, money("12.3")}},
                       fields));
}

void SalesPrintTest::addGoods(qint64 doc, int count, const platform::db::FieldValues &fields)
{
    // One transaction spans the batch and is committed after the last insert, so an exception
    // halfway skips the commit.
    platform::db::Transaction t(db());
    for (int i = 1; i <= count; ++i)
        addLine(doc, withFields({{u"nazwa"_s, u"Towar %1"_s.arg(i)}, {u"indeks"_s, u"T%1"_s.arg(i)}}, fields));
    t.commit();
}

void SalesPrintTest::draw(qint64 doc, const sales::OpcjeWydruku &options)
{
    // The document is read back from the database at each call, so lines added since the last
    // drawing are included.
    sales::drawDokumentSprzedazy(sales::loadDokumentSprzedazy(db(), doc), options, printer);
}

void SalesPrintTest::run(qint64 doc, const QString &name)
{
    common::PrintRequest request;
    request.NazwaWydruku = name;
    // The request carries the document id as text.
    request.ParametrWydruku = QString::number(doc);
    common::WykonajWydruk(request, printer);
}

} // namespace magazyn_print_sales_test
