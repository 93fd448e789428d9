/*
 * Stores purchase documents, orders and their lines straight into the test database, prints them
 * on the recorder and finds texts on the recorded pages by order or position. A document row must
 * be added before its lines, because a line is tied to it through the list number read back from
 * that row. The defaults of a row can be replaced field by field by the caller. Totals are stored
 * as given and do not follow the lines added later, so a test that compares sums has to pass
 * matching values. After run, the lookup methods read from the same recorder that received the
 * printout.
 */
#include "PurchaseTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/core/Globals.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using magazyn_print_test::listOf;

namespace magazyn_print_purchase_test {

namespace {

// Purchase documents and orders draw from this one counter, which starts at 1 and is not reset
// between tests. A new document therefore never picks up lines left behind by another one in the
// same run.
qint64 nextList()
{
    static qint64 lists = 0;
    return ++lists;
}

} // namespace

// The base fixture is set up first, and the program globals that printouts use are then given
// known values. Registering the purchase printouts comes last; run and Drukuj find them by name.
void PurchasePrintTest::SetUp()
{
    PrintoutTest::SetUp();
    magazyn::Globals &g = magazyn::g();
    g.PlatnikVat = 1;
    g.CenyOdNetto = true;
    g.NazwaUzytkownika = u"Ktoś Drukujący"_s;
    // The position in this list is the VAT slot. Slot 1 holds 23, which agrees with the vat1 field
    // of the default purchase row and with the rate of the default lines.
    g.StawkiVat = {u"1"_s, u"23"_s, u"0"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s};
    zakup::Zarejestruj();
}

// The default totals match exactly one default line: 2 at 10,00 net make 20,00, and with 4,60 VAT
// the gross is 24,60. With more lines the stored totals stay at these amounts unless the caller
// overrides them.
qint64 PurchasePrintTest::addPurchase(const platform::db::FieldValues &fields)
{
    // The scope covers the insert below and ends with the method; the methods here that insert a
    // row open one of their own.
    const suite_test::StoredByHandScope byHand(db(), u"a purchase document or order stored by hand as the printout reads it"_s);
    const QDate day(2024, 3, 15);
    return db().insert(u"dokumenty_zakupu"_s,
                       merged({{u"rodzaj"_s, u"FVZ"_s},
                               {u"czy_rr"_s, 0},
                               {u"nr_rozszerzenie"_s, u"PZ/7/2024"_s},
                               {u"nr_dokumentu_dostawcy"_s, u"FV 123/2024"_s},
                               {u"data_dokumentu"_s, day},
                               {u"data_transakcji"_s, QDate(2024, 3, 14)},
                               {u"lista_towarowa"_s, nextList()},
                               {u"Forma_platnosci"_s, u"Gotówka"_s},
                               {u"w_ciagu_dni"_s, 7},
                               {u"WYSTAWIAJACY"_s, u"Anna Wystawna"_s},
                               {u"klient_nazwa"_s, u"Dostawca o'Brien"_s},
                               {u"klient_ulica"_s, u"Długa 1"_s},
                               {u"klient_kod"_s, u"00-950"_s},
                               {u"klient_miasto"_s, u"Warszawa"_s},
                               {u"klient_nip2"_s, u"525-000-00-00"_s},
                               {u"wartosc_netto"_s, money("20")},
                               {u"wartosc_vat"_s, money("4.6")},
                               {u"wartosc_brutto"_s, money("24.6")},
                               {u"ile_zaplacono"_s, money("0")},
                               {u"netto1"_s, money("20")},
                               {u"vat1"_s, u"23"_s},
                               {u"vat1_w"_s, money("4.6")},
                               {u"brutto1"_s, money("24.6")}},
                              fields));
}

// Defaults are layered: the caller's fields go over the RR values, and the result goes over those
// of addPurchase. For example, czy_rr is 0 there, becomes -1 here, and ends as 1 if the caller
// passes 1. Totals, dates and the VAT slot are not repeated here and come from addPurchase.
qint64 PurchasePrintTest::addRR(const platform::db::FieldValues &fields)
{
    const suite_test::StoredByHandScope byHand(db(), u"a purchase document or order stored by hand as the printout reads it"_s);
    return addPurchase(merged({{u"rodzaj"_s, u"FVRR"_s},
                               {u"czy_rr"_s, -1},
                               {u"nr_rr"_s, 7},
                               {u"nr_rozszerzenie"_s, u"RR/7/2024"_s},
                               {u"klient_nazwa"_s, u"Jan Rolnik"_s},
                               {u"klient_ulica"_s, u"Wiejska 3"_s},
                               {u"klient_kod"_s, u"05-100"_s},
                               {u"klient_miasto"_s, u"Nowy Dwór"_s},
                               {u"klient_nip2"_s, u""_s},
                               {u"RODZ_DOW"_s, u"dowód osobisty"_s},
                               {u"NR_DOW"_s, u"ABC123456"_s},
                               {u"WYST_PRZEZ"_s, u"Wójt Gminy"_s},
                               {u"WYDANO_DNIA"_s, u"01-02-2020"_s},
                               {u"PRZEDSTAWICIEL"_s, u"Jan Rolnik"_s}},
                              fields));
}

void PurchasePrintTest::addLine(qint64 doc, const platform::db::FieldValues &fields)
{
    const suite_test::StoredByHandScope byHand(db(), u"a purchase document or order stored by hand as the printout reads it"_s);
    // Lines refer to the list number of the document and not to its id, so it has to be looked up
    // first.
    const qint64 list = listOf(db(), u"dokumenty_zakupu"_s, doc);
    // Unit amounts and line amounts are stored separately and nothing recalculates them. A caller
    // who changes ilosc alone leaves W_CENA_ZAKUPU_N at 20,00, which lets a test tell whether a
    // printout multiplies or reads the stored value.
    db().insert(u"listy_towarowe_zakupu"_s,
                merged({{u"nr_listy"_s, list},
                        {u"nazwa"_s, u"Towar"_s},
                        {u"indeks"_s, u"T1"_s},
                        {u"jm"_s, u"kg"_s},
                        {u"ilosc"_s, money("2")},
                        {u"vat_stawka"_s, u"23"_s},
                        {u"cena_zakupu_n"_s, money("10")},
                        {u"cena_zakupu_b"_s, money("12.3")},
                        {u"vat_wartosc"_s, money("2.3")},
                        {u"W_CENA_ZAKUPU_N"_s, money("20")},
                        {u"W_VAT_WARTOSC"_s, money("4.6")},
                        {u"W_CENA_ZAKUPU_B"_s, money("24.6")}},
                       fields));
}

// Names and indexes are numbered from 1, so "Towar 3" goes with "T3". The caller's fields are
// merged last: passing nazwa gives the lines one shared name while their indexes stay numbered. A
// count of 0 adds nothing.
void PurchasePrintTest::addLines(qint64 doc, int count, const platform::db::FieldValues &fields)
{
    // One transaction around the loop stores the lines together; they are kept by the commit after
    // the last one.
    platform::db::Transaction t(db());
    for (int i = 1; i <= count; ++i)
        addLine(doc, merged({{u"nazwa"_s, u"Towar %1"_s.arg(i)}, {u"indeks"_s, u"T%1"_s.arg(i)}}, fields));
    t.commit();
}

// Orders live in their own table but take list numbers from the same counter as purchases. The row
// has no totals, so amounts on a printed order have to come from its lines.
qint64 PurchasePrintTest::addOrder(const platform::db::FieldValues &fields)
{
    const suite_test::StoredByHandScope byHand(db(), u"a purchase document or order stored by hand as the printout reads it"_s);
    return db().insert(u"dokumenty_zamowienia"_s,
                       merged({{u"rodzaj"_s, u"ZDD"_s},
                               {u"nr_rozszerzenie"_s, u"ZDD/3/2024"_s},
                               {u"data_dokumentu"_s, QDate(2024, 3, 15)},
                               {u"lista_towarowa"_s, nextList()},
                               {u"WYSTAWIAJACY"_s, u"Anna Wystawna"_s},
                               {u"PRZEDSTAWICIEL"_s, u"Piotr Odbierający"_s},
                               {u"klient_nazwa"_s, u"Dostawca o'Brien"_s},
                               {u"klient_ulica"_s, u"Długa 1"_s},
                               {u"klient_kod"_s, u"00-950"_s},
                               {u"klient_miasto"_s, u"Warszawa"_s},
                               {u"klient_nip2"_s, u"525-000-00-00"_s}},
                              fields));
}

void PurchasePrintTest::addOrderLine(qint64 order, const platform::db::FieldValues &fields)
{
    const suite_test::StoredByHandScope byHand(db(), u"a purchase document or order stored by hand as the printout reads it"_s);
    // The list number is read from the order table here; an id of a purchase document would point
    // at an unrelated row.
    const qint64 list = listOf(db(), u"dokumenty_zamowienia"_s, order);
    db().insert(u"listy_towarowe_zamowienia"_s,
                merged({{u"nr_listy"_s, list},
                        {u"nazwa"_s, u"Towar"_s},
                        {u"indeks"_s, u"T1"_s},
                        {u"jm"_s, u"szt"_s},
                        {u"ilosc"_s, money("2")},
                        {u"cena_n"_s, money("10")},
                        {u"vat_stawka"_s, u"23"_s},
                        {u"W_CENA_N"_s, money("20")}},
                       fields));
}

// Works like addLines, with the same numbering and the same precedence of the caller's fields, but
// on the order's list.
void PurchasePrintTest::addOrderLines(qint64 order, int count, const platform::db::FieldValues &fields)
{
    platform::db::Transaction t(db());
    for (int i = 1; i <= count; ++i)
        addOrderLine(order, merged({{u"nazwa"_s, u"Towar %1"_s.arg(i)}, {u"indeks"_s, u"T%1"_s.arg(i)}}, fields));
    t.commit();
}

// Bypasses the copies dialog and the error message of the print entry, so a failure arrives in the
// test as the exception itself.
void PurchasePrintTest::run(const QString &name, qint64 id)
{
    common::PrintRequest request;
    request.NazwaWydruku = name;
    request.ParametrWydruku = QString::number(id);
    common::WykonajWydruk(request, printer);
}

void PurchasePrintTest::expectStopsOrPrints(const QString &name, qint64 id, bool stops)
{
    // Earlier printouts of the same test may still be recorded, so the check is on the change in
    // the count: 0 when the printout stops, 1 when it completes.
    const auto before = printer.documents().size();
    if (stops)
        EXPECT_THROW(run(name, id), platform::db::DbError);
    else
        run(name, id);
    EXPECT_EQ(printer.documents().size(), before + (stops ? 0 : 1));
}

// Relies on the order of drawing, not on the position on the page. The label must match a whole
// text, and its first occurrence counts. The result is empty if the label is missing or was the
// last text drawn.
QString PurchasePrintTest::after(const QString &label, int page) const
{
    const QStringList t = textsOn(page);
    const qsizetype i = t.indexOf(label);
    return i >= 0 && i + 1 < t.size() ? t[i + 1] : QString();
}

// A page without a line number adds nothing, so entry n of the result belongs to page n + 1 only
// if the pages before it have lines too.
QStringList PurchasePrintTest::firstNumbers() const
{
    QStringList firsts;
    for (int page = 1; page <= pages(); ++page) {
        for (const Primitive &p : printer.items(page, Kind::Text)) {
            // With the origin added, the right edge has to lie within 1 twip of 750. The full stop
            // tells a line number from other texts that end there, and the break keeps the first
            // one found on the page.
            if (qAbs(p.to.x() - Origin - 250) < 1 && p.text.trimmed().endsWith(u'.')) {
                firsts.append(p.text.trimmed());
                break;
            }
        }
    }
    return firsts;
}

// Matches the top of the text and its right edge, because amounts are right-aligned and their left
// edge moves with their length. For example, cell(9721, 4536) looks for a right edge at 10221 and
// a top at 5036. The first match wins, and an empty text comes back if there is none, so a
// misplaced amount fails the comparison.
QString PurchasePrintTest::cell(double x, double y, int page) const
{
    for (const Primitive &p : printer.items(page, Kind::Text)) {
        if (qAbs(p.from.y() - Origin - y) < 1 && qAbs(p.to.x() - Origin - x) < 1)
            return p.text;
    }
    return {};
}

} // namespace magazyn_print_purchase_test
