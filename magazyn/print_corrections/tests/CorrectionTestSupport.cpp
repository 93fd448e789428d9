/*
 * Writes a sales document with its correction into the test database, draws the pair on the
 * recorder and reads the recorded items back by position or by neighbour. A test creates the pair,
 * adds goods to both ids and prints before it calls a reader, since the readers see just what the
 * recorder holds. SetUp registers the correction printout and sets the global VAT rates that
 * decide the rows of the totals. Positions are given from the print origin, so Origin is taken off
 * or added when they are compared.
 */
#include "CorrectionTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/core/Globals.h"

#include <QLineF>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace magazyn_print_corrections_test {

void CorrectionPrintTest::SetUp()
{
    SalesPrintTest::SetUp();
    magazyn::g().StawkiVat = {u"1"_s, u"23"_s, u"0"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s};
    sales::ZarejestrujKorekte();
}

qint64 CorrectionPrintTest::addCorrection(const platform::db::FieldValues &correction,
                                          const platform::db::FieldValues &corrected)
{
    // The invoice goes in first because its id is stored in the correction's link.
    const qint64 before = addDocument(corrected);
    platform::db::FieldValues fields = {{u"rodzaj"_s, u"FVSK"_s},
                                        {u"nr_rozszerzenie"_s, u"FK/3/2021"_s},
                                        {u"data_dokumentu"_s, QDate(2021, 3, 20)},
                                        {u"korekta_do_dokumentu"_s, before},
                                        {u"korekta_nazwa"_s, u"Zwrot towaru"_s}};
    for (const auto &field : correction) {
        // Column names are matched without regard to case, so a caller's field replaces the
        // default instead of naming the column twice. If a caller repeats a field, the last value
        // stays.
        auto same = [&](const auto &f) { return f.first.compare(field.first, Qt::CaseInsensitive) == 0; };
        fields.erase(std::remove_if(fields.begin(), fields.end(), same), fields.end());
        fields.append(field);
    }
    return addDocument(fields);
}

qint64 CorrectionPrintTest::correctedOf(qint64 correction)
{
    return db()
        .query(u"SELECT korekta_do_dokumentu FROM dokumenty_sprzedazy WHERE id = ?"_s, {correction})
        .getLong(0);
}

void CorrectionPrintTest::draw(qint64 correction, const sales::OpcjeWydruku &options)
{
    sales::drawKorektaSprzedazy(sales::loadKorektaSprzedazy(db(), correction), options, printer);
}

QStringList CorrectionPrintTest::firstNumbers() const
{
    QStringList firsts;
    for (int page = 1; page <= pages(); ++page) {
        QString first;
        for (const Primitive &p : printer.items(page, Kind::Text)) {
            // Matches item numbers such as "1." to "999.". The endsWith test comes first, so
            // front() is not reached on an empty text.
            if (p.font.bold && p.text.endsWith(u'.') && p.text.size() <= 4 && p.text.front().isDigit()) {
                first = p.text;
                break;
            }
        }
        // A page without an item number adds an empty string, which keeps index page - 1 valid.
        firsts.append(first);
    }
    return firsts;
}

QStringList CorrectionPrintTest::rowAt(double y, int page) const
{
    QList<Primitive> row; // copies: items() hands out a list of its own
    for (const Primitive &p : printer.items(page, Kind::Text)) {
        if (qAbs(p.from.y() - Origin - y) < 1 && !p.text.isEmpty())
            row.append(p);
    }
    std::stable_sort(row.begin(), row.end(),
                     [](const Primitive &a, const Primitive &b) { return a.from.x() < b.from.x(); });
    QStringList texts;
    for (const Primitive &p : row)
        texts.append(p.text);
    return texts;
}

QString CorrectionPrintTest::after(const QString &label, int page) const
{
    const QStringList t = textsOn(page);
    const qsizetype i = t.indexOf(label);
    return i >= 0 && i + 1 < t.size() ? t[i + 1] : QString();
}

int CorrectionPrintTest::linesBetween(int page, QPointF from, QPointF to) const
{
    int found = 0;
    const QPointF o(Origin, Origin);
    for (const Primitive &p : printer.items(page, Kind::Line)) {
        // Direction counts: a line recorded from `to` to `from` is not found.
        if (QLineF(p.from, from + o).length() < 1 && QLineF(p.to, to + o).length() < 1)
            ++found;
    }
    return found;
}

void CorrectionPrintTest::expectWithinPages() const
{
    for (const auto &page : printer.pages()) {
        for (const Primitive &p : page.items)
            EXPECT_LE(p.rect().bottom(), printer.scaleHeight() + 1)
                << "page " << page.number << ": " << p.text.toStdString();
    }
}

} // namespace magazyn_print_corrections_test
