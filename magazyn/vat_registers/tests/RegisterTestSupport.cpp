/*
 * Seeds sales and purchase documents directly into the test database, runs a register printout and
 * looks up what the recorder drew. Both kinds of document start from the same base fields, then
 * take the fields of their kind and last the caller's overrides. The printout goes through the
 * same request call for every register, and the lookups turn origin-relative positions into
 * recorder positions. Documents must be added before the run that should show them.
 */
#include "RegisterTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"

#include "platform/ui/ScriptedUi.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace magazyn_vat_registers_test {

namespace {

// 0,23 x n as a money value.
QVariant vatOf(int n)
{
    return QVariant::fromValue(Currency::fromUnits(n) * Currency::fromDecimalText(u"0.23"_s));
}

QVariant units(int n) { return QVariant::fromValue(Currency::fromUnits(n)); }

// Positions are sums of doubles, so they are compared with a tolerance instead of exactly.
bool near(double a, double b) { return std::abs(a - b) < 0.01; }

} // namespace

void RegisterTest::SetUp()
{
    // The base fixture goes first, so the values set below stand over its own. The working date
    // also settles the year of a printed month: with 10-04-2024, month 3 is March 2024, while a
    // later month such as 12 falls in 2023.
    PrintoutTest::SetUp();
    magazyn::Globals &g = magazyn::g();
    g.DataRobocza = QDate(2024, 4, 10);
    g.StawkiVat = {u"1"_s, u"23"_s, u"0"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s};
    magazyn::basDrukEwid::Zarejestruj();
}

platform::db::FieldValues RegisterTest::documentFields(int n, QDate day)
{
    // For n = 100 this gives VAT 23,00 and gross 123,00. The counter behind lista_towarowa is
    // shared by sales and purchases, so no two documents of one test get the same list unless a
    // caller overrides it.
    const QVariant vat = vatOf(n);
    const QVariant gross = QVariant::fromValue(Currency::fromUnits(n) + vat.value<Currency>());
    return {{u"numer"_s, n},
            {u"data_dokumentu"_s, day},
            {u"data_transakcji"_s, day.addDays(-1)},
            {u"lista_towarowa"_s, ++m_lists},
            {u"vat1"_s, u"23"_s},
            {u"netto1"_s, units(n)},
            {u"vat1_w"_s, vat},
            {u"brutto1"_s, gross},
            {u"wartosc_netto"_s, units(n)},
            {u"wartosc_vat"_s, vat},
            {u"wartosc_brutto"_s, gross}};
}

qint64 RegisterTest::addSale(int n, QDate day, const platform::db::FieldValues &fields)
{
    const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the register reads it"_s);
    // The NIP ends in the last two digits of n, so 1 and 101 share one. The number always ends in
    // 2024, even when the day is in another year.
    const platform::db::FieldValues sale = {
        {u"rodzaj"_s, u"FVS"_s},
        {u"nr_rozszerzenie"_s, u"FV/%1/2024"_s.arg(n)},
        {u"klient_nazwa"_s, u"Odbiorca %1"_s.arg(n)},
        {u"klient_ulica"_s, u"Długa %1"_s.arg(n)},
        {u"klient_miasto"_s, u"Łódź"_s},
        {u"klient_nip2"_s, u"525-000-00-%1"_s.arg(n % 100, 2, 10, QChar(u'0'))}};
    // The caller's fields are merged last and so win over both earlier sets; an overridden net
    // leaves VAT and gross as they were.
    return db().insert(u"dokumenty_sprzedazy"_s, merged(merged(documentFields(n, day), sale), fields));
}

void RegisterTest::addSales(int count, QDate day)
{
    for (int n = 1; n <= count; ++n)
        addSale(n, day);
}

qint64 RegisterTest::addPurchase(int n, QDate day, const platform::db::FieldValues &fields)
{
    const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the register reads it"_s);
    const platform::db::FieldValues purchase = {{u"rodzaj"_s, u"FVZ"_s},
                                                {u"nr_rozszerzenie"_s, u"PZ/%1/2024"_s.arg(n)},
                                                {u"nr_dokumentu_dostawcy"_s, u"FZ/%1"_s.arg(n)},
                                                {u"klient_nazwa"_s, u"Dostawca %1"_s.arg(n)},
                                                {u"klient_ulica"_s, u"Krótka %1"_s.arg(n)},
                                                {u"klient_miasto"_s, u"Kraków"_s},
                                                {u"klient_nip2"_s, u"677-000-00-00"_s}};
    return db().insert(u"dokumenty_zakupu"_s, merged(merged(documentFields(n, day), purchase), fields));
}

void RegisterTest::run(const QString &name, int month, const QString &page)
{
    // The answer has to be queued before the printout starts, as the question comes up while it
    // runs. For other names the page is ignored.
    if (name == u"ewidsprzedaz"_s)
        platform::ui::ScriptedUi::expectInputText(u"Podaj numer strony (0 - wszystkie)"_s, page);
    common::PrintRequest request;
    request.NazwaWydruku = name;
    request.ParametrWydruku = QString::number(month);
    common::WykonajWydruk(request, printer);
}

QString RegisterTest::endingAt(double x, double y, int page) const
{
    for (const Primitive &p : printer.items(page, Kind::Text)) {
        if (near(p.to.x(), OriginX + x) && near(p.from.y(), OriginY + y))
            return p.text;
    }
    // A text drawn empty at this spot gives the same result as no text at all.
    return QString();
}

QString RegisterTest::startingAt(double x, double y, int page) const
{
    for (const Primitive &p : printer.items(page, Kind::Text)) {
        if (near(p.from.x(), OriginX + x) && near(p.from.y(), OriginY + y))
            return p.text;
    }
    return QString();
}

double RegisterTest::yOf(const QString &text, int page) const
{
    const Primitive *p = printer.findText(text, page);
    return p ? p->from.y() - OriginY : -1;
}

QList<Primitive> RegisterTest::linesOf(int page, platform::print::DrawStyle style) const
{
    QList<Primitive> found;
    for (const Primitive &p : printer.items(page, Kind::Line)) {
        if (p.style == style)
            found.append(p);
    }
    return found;
}

} // namespace magazyn_vat_registers_test
