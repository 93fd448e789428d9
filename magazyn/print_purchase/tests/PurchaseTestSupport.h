#pragma once
// Purchase documents, RR invoices and orders written into a fresh company database and
// printed on the recorder.

#include "magazyn/print/tests/PrintTestSupport.h"
#include "magazyn/print_purchase/FakturaRRZamowienie.h"
#include "magazyn/print_purchase/basDrukZakup.h"

namespace magazyn_print_purchase_test {

using magazyn_print_test::cur;
using magazyn_print_test::merged;
using magazyn_print_test::money;
namespace zakup = magazyn::basDrukZakup;
namespace sprzedaz = magazyn::basDrukSprzedaz;
using platform::print::Kind;
using platform::print::Primitive;

// The origin the printouts set: every position of a page is 500 twips further.
inline constexpr double Origin = 500;

class PurchasePrintTest : public magazyn_print_test::PrintoutTest {
protected:
    void SetUp() override;

    // A goods-received note of 15-03-2024 ("FVZ", PZ/7/2024 from "Dostawca o'Brien"); returns its id.
    qint64 addPurchase(const platform::db::FieldValues &fields = {});
    // An RR invoice no. 7 of 15-03-2024 from the farmer "Jan Rolnik", 23 % slot 1.
    qint64 addRR(const platform::db::FieldValues &fields = {});
    // Lines "Towar 1".. of the document's list: 2 at 10,00 net, 12,30 gross, 23 %.
    void addLines(qint64 doc, int count, const platform::db::FieldValues &fields = {});
    void addLine(qint64 doc, const platform::db::FieldValues &fields);
    // An order to a supplier ("ZDD", ZDD/3/2024 of 15-03-2024) and its lines.
    qint64 addOrder(const platform::db::FieldValues &fields = {});
    void addOrderLines(qint64 order, int count, const platform::db::FieldValues &fields = {});
    void addOrderLine(qint64 order, const platform::db::FieldValues &fields);

    // Runs the printout of that name as the dispatcher does.
    void run(const QString &name, qint64 id);

    QStringList textsOn(int page) const { return printer.texts(page); }
    const Primitive *text(const QString &t, int page = 0) const { return printer.findText(t, page); }
    int pages() const { return printer.pageCount(); }
    // Runs the printout once: with `stops` it must fail on a Null (DbError) and end no
    // document, else it ends one.
    void expectStopsOrPrints(const QString &name, qint64 id, bool stops);
    // The text drawn right after `label` on page n.
    QString after(const QString &label, int page) const;
    // First item line number on each page ("1.", "16.", ...), found as right-aligned at 250.
    QStringList firstNumbers() const;
    // The text whose right edge (from the origin 500) is at x on the row at y of page n.
    QString cell(double x, double y, int page = 1) const;
};

} // namespace magazyn_print_purchase_test
