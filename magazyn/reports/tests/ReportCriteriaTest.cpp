// The criteria value: its SQL pieces (placeholders and values) and descriptions per state of
// the dialog's controls, and the heading and columns of the report kinds.
#include "magazyn/reports/ReportCriteria.h"
#include "magazyn/reports/ReportLayout.h"
#include "platform/print/RecorderDevice.h"
#include "common/print/PrintState.h"
#include "common/print/DrukRaport.h"

#include "tests/support/QtPrint.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using magazyn::ReportCriteria;
using magazyn::WyborPozycji;

namespace {

// The baseline most cases start from. With every tab enabled no description is blanked, and
// whatever a case leaves alone keeps its default: all goods, all customers, price list 1.
ReportCriteria allTabs()
{
    ReportCriteria k;
    // The flags run in the order goods, customers, period, documents, price list; the heading
    // cases below depend on that order.
    k.zakladki = {true, true, true, true, true};
    // Only the year is set, so the default period kind applies: the description reads "Za rok
    // 2023" and the bounds are 1 January 2023 and 1 January 2024.
    k.okres.rok = 2023;
    return k;
}

// One combination of the five document boxes with the SQL condition, bound values and description
// it must give. Each ticked box adds two document kinds, the second being the first with a K
// appended, so boxes one and three give FVS, FVSK, PAS, PASK and four placeholders.
struct DocumentsCase {
    std::array<bool, 5> boxes;
    const char *sql;
    QStringList params;
    const char *description;
};

class DocumentBoxes : public ::testing::TestWithParam<DocumentsCase> { };

// Checks the condition and its description from the same boxes, then switches the documents tab
// off to show that the two part ways: the description goes empty while the condition stays as it
// was.
TEST_P(DocumentBoxes, ConditionAndDescription)
{
    const DocumentsCase &c = GetParam();
    ReportCriteria k = allTabs();
    k.dokumenty = c.boxes;
    const common::SqlFragment f = k.SqlDokumentySprzedazy(u"+d.RODZAJ"_s);
    EXPECT_EQ(f.sql, QString::fromUtf8(c.sql));
    // The bound values are QVariants; they are turned into strings to compare with the expected
    // list, so this checks their text and order but not their stored type.
    QStringList params;
    for (const QVariant &v : f.params)
        params << v.toString();
    EXPECT_EQ(params, c.params);
    EXPECT_EQ(k.SqlDokumentySprzedazyOpis(), QString::fromUtf8(c.description));
    k.zakladki[magazyn::ZakladkaDokumenty] = false;
    EXPECT_EQ(k.SqlDokumentySprzedazyOpis(), QString()) << "tab disabled";
    EXPECT_EQ(k.SqlDokumentySprzedazy(u"+d.RODZAJ"_s).sql, f.sql) << "never gated";
}

// The two ends of the table matter most. All five boxes ticked gives an empty condition, hence no
// filter, while no box ticked gives "0 = 1", which matches no row; an empty condition there would
// let every document through. Four boxes out of five already need the explicit list of eight
// kinds. The first four names each bring a trailing comma into the description, the last one does
// not.
INSTANTIATE_TEST_SUITE_P(Table, DocumentBoxes,
                         ::testing::Values(DocumentsCase{{true, true, true, true, true}, "", {}, "wszystkie"},
                                           DocumentsCase{{true, true, true, true, false},
                                                         "AND (+d.RODZAJ IN (?, ?, ?, ?, ?, ?, ?, ?))",
                                                         {u"FVS"_s, u"FVSK"_s, u"RUS"_s, u"RUSK"_s, u"PAS"_s,
                                                          u"PASK"_s, u"WZS"_s, u"WZSK"_s},
                                                         "Faktury,Faktury VAT fiskalne,Paragony,Dokumenty WZ,"},
                                           DocumentsCase{{true, false, true, false, false},
                                                         "AND (+d.RODZAJ IN (?, ?, ?, ?))",
                                                         {u"FVS"_s, u"FVSK"_s, u"PAS"_s, u"PASK"_s},
                                                         "Faktury,Paragony,"},
                                           DocumentsCase{{false, false, false, false, true},
                                                         "AND (+d.RODZAJ IN (?, ?))",
                                                         {u"FPS"_s, u"FPSK"_s},
                                                         "Faktury Proforma"},
                                           DocumentsCase{
                                               {false, false, false, false, false}, "AND (0 = 1)", {}, ""}));

// One state of the goods and customer choices. The function changes a fresh baseline value, and
// the four texts are the two descriptions followed by the two conditions.
struct ChoiceCase {
    const char *name;
    std::function<void(ReportCriteria &)> set;
    const char *towary;
    const char *kontrahenci;
    const char *warunekTowarow;
    const char *warunekKontrahentow;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be printed as raw bytes instead of its name.
void PrintTo(const ChoiceCase &c, std::ostream *os) { *os << c.name; }

class Choices : public ::testing::TestWithParam<ChoiceCase> { };

// Compares the text of the conditions only. The values bound to their placeholders are checked
// separately in the ChoiceValues tests.
TEST_P(Choices, DescriptionsAndConditions)
{
    const ChoiceCase &c = GetParam();
    ReportCriteria k = allTabs();
    c.set(k);
    // Despite their names, SQLTowary and SQLKontrahenci return the readable descriptions; the SQL
    // comes from the two warunek methods. The goods condition takes a table alias, the customer
    // condition a whole column expression.
    EXPECT_EQ(k.SQLTowary(), QString::fromUtf8(c.towary));
    EXPECT_EQ(k.SQLKontrahenci(), QString::fromUtf8(c.kontrahenci));
    EXPECT_EQ(k.warunekTowarow(u"t"_s).sql, QString::fromUtf8(c.warunekTowarow));
    EXPECT_EQ(k.warunekKontrahentow(u"d.NR_KLIENTA"_s).sql, QString::fromUtf8(c.warunekKontrahentow));
}

// One listed row may stand for several ids, here 4 and 9, and all of them must reach the query.
// The quotes in the name show that it enters the description unchanged, while the condition
// carries no name at all.
const magazyn::PozycjaListy tickedSruba{u"Śruba 'M8'"_s, u"Ś-1"_s, {4, 9}};
const magazyn::PozycjaListy tickedKowalski{u"Kowalski 'Pan'"_s, QString(), {7}};

INSTANTIATE_TEST_SUITE_P(
    Table, Choices,
    ::testing::Values(
        ChoiceCase{"All", [](ReportCriteria &) {}, "wszystkie", "wszyscy", "", ""},
        ChoiceCase{"DepartmentAndGroup",
                   [](ReportCriteria &k) {
                       // The members are the mode, the id of the group, its name and the ticked
                       // rows. The name feeds the description, the id is what gets bound.
                       k.towary = {WyborPozycji::Grupa, 3, u"Spożywcze"_s, {}};
                       k.kontrahenci = {WyborPozycji::Grupa, 2, u"Hurt"_s, {}};
                   },
                   "dział: Spożywcze", "Grupa: Hurt", "t.DZIAL_TOWAROWY = ?", "d.NR_KLIENTA IN (SELECT k.ID FROM kontrahenci k WHERE k.GRUPA = ?)"},
        ChoiceCase{"OneTickedEach",
                   [](ReportCriteria &k) {
                       // Exactly one ticked row is described by its own name, "wybrany: ..."; any
                       // other number falls back to the general word.
                       k.towary = {WyborPozycji::Wybrane, 0, {}, {tickedSruba}};
                       k.kontrahenci = {WyborPozycji::Wybrane, 0, {}, {tickedKowalski}};
                   },
                   "wybrany: Śruba 'M8'", "wybrany: Kowalski 'Pan'", "t.ID IN (SELECT value FROM json_each(?))",
                   "d.NR_KLIENTA IN (SELECT value FROM json_each(?))"},
        ChoiceCase{"NoneTicked",
                   [](ReportCriteria &k) {
                       // With nothing ticked the condition is still present, so an empty selection
                       // is not mistaken for "all".
                       k.towary.tryb = WyborPozycji::Wybrane;
                       k.kontrahenci.tryb = WyborPozycji::Wybrane;
                   },
                   "wybrane", "wybrani", "t.ID IN (SELECT value FROM json_each(?))",
                   "d.NR_KLIENTA IN (SELECT value FROM json_each(?))"},
        ChoiceCase{"TwoTicked",
                   [](ReportCriteria &k) {
                       // The same row twice counts as two, so it is the length of the list that
                       // decides between the single name and the general word.
                       k.towary = {WyborPozycji::Wybrane, 0, {}, {tickedSruba, tickedSruba}};
                       k.kontrahenci = {WyborPozycji::Wybrane, 0, {}, {tickedKowalski, tickedKowalski}};
                   },
                   "wybrane", "wybrani", "t.ID IN (SELECT value FROM json_each(?))",
                   "d.NR_KLIENTA IN (SELECT value FROM json_each(?))"},
        ChoiceCase{"TabsDisabled",
                   [](ReportCriteria &k) {
                       // A disabled tab empties the description only. The goods condition is empty
                       // here because the mode is still "all", whereas the customer group keeps
                       // its condition although its tab is off.
                       k.zakladki[magazyn::ZakladkaTowary] = false;
                       k.zakladki[magazyn::ZakladkaKontrahenci] = false;
                       k.kontrahenci = {WyborPozycji::Grupa, 2, u"Hurt"_s, {}};
                   },
                   "", "", "", "d.NR_KLIENTA IN (SELECT k.ID FROM kontrahenci k WHERE k.GRUPA = ?)"}),
    [](const ::testing::TestParamInfo<ChoiceCase> &p) { return std::string(p.param.name); });

// The ids of all ticked rows are flattened into one JSON text, {4, 9} and {12} becoming
// "[4,9,12]", which json_each unpacks in the query. The SQL therefore keeps a single placeholder
// however many rows are ticked. A group binds its plain id instead.
TEST(ChoiceValues, TheTickedLotsAndCustomersAreOneBoundList)
{
    ReportCriteria k = allTabs();
    k.towary = {WyborPozycji::Wybrane, 0, {}, {tickedSruba, {u"Mąka"_s, u"MK"_s, {12}}}};
    k.kontrahenci = {WyborPozycji::Grupa, 2, u"Hurt"_s, {}};
    EXPECT_EQ(k.warunekTowarow(u"t"_s).params, QVariantList{u"[4,9,12]"_s});
    EXPECT_EQ(k.warunekKontrahentow(u"d.NR_KLIENTA"_s).params, QVariantList{2});
    k.towary.tryb = WyborPozycji::Grupa; // services have no departments: all of them
    EXPECT_TRUE(k.warunekUslug(u"u"_s).isEmpty());
}

// Shows which getters depend on the tabs: the price list number and the period description do, the
// period bounds do not.
TEST(ChoiceValues, PriceListSortAndPeriod)
{
    ReportCriteria k = allTabs();
    k.cennik = 3;
    EXPECT_EQ(k.NRCennika(), 3);
    // Both sort orders name both fields, so the second one settles ties in the first.
    EXPECT_EQ(k.TowSortPole(), u"nazwa,indeks"_s);
    k.wgIndeksu = true;
    EXPECT_EQ(k.TowSortPole(), u"indeks,nazwa"_s);
    EXPECT_EQ(k.SqlDatyOpis(), u"Za rok 2023"_s);
    // Empty braces set all five flags to false. The price list then reads 0 although the stored
    // value is still 3.
    k.zakladki = {};
    EXPECT_EQ(k.NRCennika(), 0) << "tab disabled";
    EXPECT_EQ(k.SqlDatyOpis(), QString()) << "tab disabled";
    EXPECT_EQ(k.SqlDaty(u"d.DATA_DOKUMENTU"_s).params, (QVariantList{QDate(2023, 1, 1), QDate(2024, 1, 1)}))
        << "the period is never gated";
}

// ---- headings --------------------------------------------------------------------------

struct HeadingCase {
    const char *name;
    // A function rather than a value, since the test calls it once for the heading and again for
    // the report kind.
    std::function<ReportCriteria()> criteria;
    // Written in shorthand that the test expands: "|" is a CR LF line break and "<20>" a run of
    // twenty blanks.
    const char *heading;
    QStringList columns;
};

void PrintTo(const HeadingCase &c, std::ostream *os) { *os << c.name; }

class Headings : public ::testing::TestWithParam<HeadingCase> { };

const QString blanks(20, u' ');

TEST_P(Headings, TextAndColumnsOfTheKind)
{
    const HeadingCase &c = GetParam();
    // The last member is a null QVariant, and the expected address shows only a blank after the
    // 12.
    const magazyn::FirmaRaportu firma{u"Hurtownia 'Żółw'"_s, u"s.c."_s, u"90-001"_s, u"Łódź"_s,
                                      u"Piotrkowska"_s,      u"12"_s,   QVariant()};
    const QString text = magazyn::naglowekRaportu(firma, c.criteria(), u"Główny"_s, QDate(2024, 5, 17));
    EXPECT_EQ(text, QString::fromUtf8(c.heading).replace(u"<20>"_s, blanks).replace(u'|', u"\r\n"_s));
    QStringList columns;
    // Each column becomes "caption width letter". Alignment serves as an index into "LRC", so 0 is
    // left, 1 right and 2 centred, and "JM 550 C" is a centred column 550 wide; a value outside 0
    // to 2 would have no letter.
    for (const common::ListColumn &col : magazyn::kolumnyRaportu(c.criteria().rodzaj))
        columns << u"%1 %2 %3"_s.arg(col.Text).arg(col.Width).arg(u"LRC"_s.at(col.Alignment));
    EXPECT_EQ(columns, c.columns);
}

// Builds the criteria of one report kind for May 2024, with the tab flags in the same order as in
// allTabs.
ReportCriteria headingCriteria(qint16 kind, std::array<bool, 5> tabs)
{
    ReportCriteria k;
    k.rodzaj = kind;
    k.zakladki = tabs;
    k.okres.rodzaj = common::ReportPeriod::Miesiac;
    k.okres.rok = 2024;
    k.okres.miesiac = 5;
    return k;
}

// The five columns that several goods reports begin with; each case appends its own amount
// columns. The double blank in the second caption is part of the expected text.
const QStringList goodsLine = {u"Lp. 500 L"_s, u"Nazwa  towaru 3000 L"_s, u"Indeks 2000 L"_s, u"Ilość 1000 R"_s,
                               u"JM 550 C"_s};

INSTANTIATE_TEST_SUITE_P(
    Table, Headings,
    ::testing::Values(
        HeadingCase{
            "Sales5OfServices",
            [] {
                // With the services flag set the goods line reads "Usługi" instead of "Towary".
                // The customers tab is off, so the heading ends with the documents.
                ReportCriteria k = headingCriteria(5, {true, false, true, true, false});
                k.uslugi = true;
                k.dokumenty = {true, false, true, true, false};
                return k;
            },
            "Hurtownia 'Żółw' s.c.|90-001 Łódź,Piotrkowska 12 ||<20>Raport sprzedaży<20>Na dzień 17-05-2024|"
            "KRYTERIA: (Dezevov: Główny)|  (Usługi - wszystkie)|  (OKRES - Za miesiąc 5/2024)|"
            "  (Dokumenty - Faktury,Paragony,Dokumenty WZ,)",
            goodsLine + QStringList{u"Wartość brutto 1400 R"_s, u"Zysk netto 1400 R"_s}},
        HeadingCase{
            "SalesByValue6OfAGroup",
            [] {
                // The goods tab is off, yet its line stays in the heading as an empty one. The
                // customers come last, after the documents, although their tab is the second.
                ReportCriteria k = headingCriteria(6, {false, true, true, true, false});
                k.kontrahenci = {WyborPozycji::Grupa, 2, u"Hurt"_s, {}};
                return k;
            },
            "Hurtownia 'Żółw' s.c.|90-001 Łódź,Piotrkowska 12 ||<20>Raport wartościowy sprzedaży<20>Na dzień "
            "17-05-2024|KRYTERIA: (Dezevov: Główny)||  (OKRES - Za miesiąc 5/2024)|"
            "  (Dokumenty - Faktury,Faktury VAT fiskalne,Paragony,Dokumenty WZ,)|  (Kontrahenci - Grupa: Hurt)",
            {u"Lp. 500 L"_s, u"Rodzaj 700 L"_s, u"Nr dok. 1200 L"_s, u"Data 1200 L"_s, u"Wartość netto 1400 R"_s,
             u"Wartość VAT 1400 R"_s, u"Wartość brutto 1400 R"_s, u"Kontrahent 4500 L"_s}},
        HeadingCase{
            "GeneralSummary15",
            [] {
                // A kind with a title but no list columns. Only the period is described, below the
                // empty goods line.
                return headingCriteria(15, {false, false, true, false, false});
            },
            "Hurtownia 'Żółw' s.c.|90-001 Łódź,Piotrkowska 12 ||<20>Raport - zestawienie ogólne<20>Na dzień "
            "17-05-2024|KRYTERIA: (Dezevov: Główny)||  (OKRES - Za miesiąc 5/2024)",
            {}},
        HeadingCase{
            "Sales50OfTheTickedGoods",
            [] {
                ReportCriteria k = headingCriteria(50, {true, false, false, false, false});
                k.towary = {WyborPozycji::Wybrane, 0, {}, {tickedSruba}};
                return k;
            },
            "Hurtownia 'Żółw' s.c.|90-001 Łódź,Piotrkowska 12 ||<20>Raport sprzedaży w cenach zakupu<20>Na dzień "
            "17-05-2024|KRYTERIA: (Dezevov: Główny)|  (Towary - wybrany: Śruba 'M8')|  (OKRES - Za miesiąc 5/2024)",
            goodsLine + QStringList{u"Wartość brutto 1400 R"_s, u"Wartość netto 1400 R"_s}},
        HeadingCase{
            "PriceLevelOfStock1",
            [] {
                // The price list shares the line of the goods. The period tab is off, which leaves
                // an empty line at the end of the heading.
                ReportCriteria k = headingCriteria(1, {true, false, false, false, true});
                k.cennik = 3;
                return k;
            },
            "Hurtownia 'Żółw' s.c.|90-001 Łódź,Piotrkowska 12 ||<20>Raport - stan magazynu wg cen sprzedaży<20>"
            "Na dzień 17-05-2024|KRYTERIA: (Dezevov: Główny)|  (Towary - wszystkie)(Cennik nr - 3)|",
            goodsLine
                + QStringList{u"Cena Netto 1400 R"_s, u"Wartość netto 1400 R"_s, u"Wartość brutto 1400 R"_s}},
        HeadingCase{
            "KindWithoutAReport99",
            [] {
                // An unknown kind has no title and no columns, so the two runs of blanks meet, but
                // the criteria lines are still written. With every tab on, this case shows their
                // full order: goods with price list, period, documents, customers.
                return headingCriteria(99, {true, true, true, true, true});
            },
            "Hurtownia 'Żółw' s.c.|90-001 Łódź,Piotrkowska 12 ||<20><20>Na dzień 17-05-2024|"
            "KRYTERIA: (Dezevov: Główny)|  (Towary - wszystkie)(Cennik nr - 1)|  (OKRES - Za miesiąc 5/2024)|"
            "  (Dokumenty - Faktury,Faktury VAT fiskalne,Paragony,Dokumenty WZ,)|  (Kontrahenci - wszyscy)",
            {}}),
    [](const ::testing::TestParamInfo<HeadingCase> &p) { return std::string(p.param.name); });

TEST(ReportKindsTable, BalanceColumnsDifferOnlyInTheNumberAndThePriceListInItsUnit)
{
    const auto texts = [](int kind) {
        QStringList t;
        for (const common::ListColumn &c : magazyn::kolumnyRaportu(kind))
            t << u"%1 %2 %3"_s.arg(c.Text).arg(c.Width).arg(c.Alignment);
        return t;
    };
    // Kinds 12 and 16 must agree in everything except the column at index 2. That column is
    // checked by itself and removed from both lists before they are compared; here the alignment
    // is left as a number, 1 being right and 0 left.
    QStringList customers = texts(12), suppliers = texts(16);
    EXPECT_EQ(customers.at(2), u"Nr dok. 1000 1"_s);
    EXPECT_EQ(suppliers.at(2), u"Nr dok. 2000 0"_s);
    customers.removeAt(2);
    suppliers.removeAt(2);
    EXPECT_EQ(customers, suppliers);
    EXPECT_EQ(texts(2).at(4), u"JM 1100 1"_s);
    // The title may be absent, so it has to be tested before it is dereferenced. It also lacks the
    // word "Raport": kind 5 gives "sprzedaży" and the heading adds the rest.
    EXPECT_FALSE(magazyn::tytulRaportu(99));
    EXPECT_EQ(*magazyn::tytulRaportu(5), u"sprzedaży"_s);
}

// Printed, the quantity (right-aligned) and the unit after it stand apart, in the headers as in
// the rows: never "IlośćJM".
TEST(ReportKindsTable, ThePrintedQuantityAndUnitStandApart)
{
    // The print state is shared by the whole program, so it is reset before the test sets its own
    // mode and again at the end.
    common::resetPrintState();
    common::printState().TrybDruku = 0;
    auto r = std::make_shared<common::RaportSnapshot>();
    r->txtNaglowek = u"Firma"_s;
    r->Lista.columns = magazyn::kolumnyRaportu(0);
    // The cells follow the order of the columns; the fourth is the quantity and the fifth its
    // unit, the pair measured below.
    r->Lista.rows = {{u"1"_s, u"Cement"_s, u"C1"_s, u"12,000"_s, u"szt"_s, u"1,00"_s, u"12,00"_s, u"14,76"_s}};
    common::PrintRequest request;
    request.NazwaWydruku = u"raport"_s;
    request.ParametrWydruku = u"0"_s;
    request.snapshot = r;
    platform::print::RecorderDevice dev;
    common::basPrint::DrukRaport(request, dev);
    // The first pair is the two column headers, the second the cells of the row; both must keep
    // the gap.
    for (const auto &[ilosc, jm] : {std::pair{u"Ilość"_s, u"JM"_s}, std::pair{u"12,000"_s, u"szt"_s}}) {
        // findText gives a pointer that may be null, so the assertion has to come before the
        // positions are read.
        const platform::print::Primitive *a = dev.findText(ilosc), *b = dev.findText(jm);
        ASSERT_TRUE(a && b) << ilosc.toStdString();
        // The gap runs from the right end of the quantity to the left start of the unit. A
        // quantity ending at 5000 needs its unit to begin at 5100 or further right.
        EXPECT_GE(b->from.x() - a->to.x(), 100) << ilosc.toStdString() << " ends " << a->to.x() << ", "
                                                << jm.toStdString() << " begins " << b->from.x();
    }
    common::resetPrintState();
}

} // namespace
