#pragma once
// A sales document written into a fresh company database and printed on the recorder.

#include "magazyn/print/tests/PrintTestSupport.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"

namespace magazyn_print_sales_test {

using magazyn_print_test::cur;
using magazyn_print_test::merged;
using magazyn_print_test::money;
namespace sales = magazyn::basDrukSprzedaz;
using platform::print::Kind;
using platform::print::Primitive;

class SalesPrintTest : public magazyn_print_test::PrintoutTest {
protected:
    void SetUp() override;

    // A document (an "FVS" of 15-03-2021 unless the fields say otherwise); returns its id.
    qint64 addDocument(const platform::db::FieldValues &fields = {});
    // Goods lines of the document's list: "Towar 1" .. with quantity 1 at 10,00 net / 12,30 gross.
    void addGoods(qint64 doc, int count, const platform::db::FieldValues &fields = {});
    void addLine(qint64 doc, const platform::db::FieldValues &fields);
    qint64 listOf(qint64 doc);

    // Loads and draws with the given options on the recorder.
    void draw(qint64 doc, const sales::OpcjeWydruku &options = {});
    // Runs the printout "FVS" as the dispatcher does.
    void run(qint64 doc, const QString &name = QStringLiteral("FVS"));

    // Texts on page n in drawing order.
    QStringList textsOn(int page) const { return printer.texts(page); }
    const Primitive *text(const QString &t, int page = 0) const { return printer.findText(t, page); }
    int pages() const { return printer.pageCount(); }
};

} // namespace magazyn_print_sales_test
