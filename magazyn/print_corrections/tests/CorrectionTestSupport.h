#pragma once
// A sales document and its correction written into a fresh company database and printed on
// the recorder.

#include "magazyn/print_corrections/KorektaSprzedazy.h"
#include "magazyn/print_sales/tests/SalesTestSupport.h"

namespace magazyn_print_corrections_test {

using magazyn_print_sales_test::cur;
using magazyn_print_sales_test::money;
using platform::print::Kind;
using platform::print::Primitive;
namespace sales = magazyn::basDrukSprzedaz;

inline constexpr double Origin = 500; // the headers put the print origin 500 twips in

class CorrectionPrintTest : public magazyn_print_sales_test::SalesPrintTest {
protected:
    void SetUp() override;

    // An invoice "FV/12/2021" and its correction "FVSK" "FK/3/2021" of 20-03-2021 titled "Zwrot
    // towaru", each with the same one-slot totals unless the fields say otherwise; the
    // correction's id.
    qint64 addCorrection(const platform::db::FieldValues &correction = {},
                         const platform::db::FieldValues &corrected = {});
    qint64 correctedOf(qint64 correction);

    // Loads and draws on the recorder.
    void draw(qint64 correction, const sales::OpcjeWydruku &options = {});
    // Runs the printout as the print entry does for "FVSK".
    void runCorrection(qint64 correction) { run(correction, QStringLiteral("FVSK")); }

    // The page on which each state starts its lines: numbers of the first line of each page.
    QStringList firstNumbers() const;
    // Texts of page n whose cell starts at y (from the origin), left to right.
    QStringList rowAt(double y, int page) const;
    // The text drawn right after `label` on page n.
    QString after(const QString &label, int page) const;
    // Lines of page n from (x1, y1) to (x2, y2), positions from the origin.
    int linesBetween(int page, QPointF from, QPointF to) const;
    // Every primitive stays within the printable height.
    void expectWithinPages() const;
};

} // namespace magazyn_print_corrections_test
