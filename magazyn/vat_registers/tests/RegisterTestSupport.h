#pragma once
// VAT registers printed on the recorder from documents written straight into a fresh company
// database: sales and purchase documents of 2024, the working date 10-04-2024.

#include "magazyn/print/tests/PrintTestSupport.h"
#include "magazyn/vat_registers/RejestryVat.h"

#include <QDate>

namespace magazyn_vat_registers_test {

using magazyn_print_test::cur;
using magazyn_print_test::merged;
using magazyn_print_test::money;
using platform::print::Kind;
using platform::print::Primitive;

// The registers' print origin.
inline constexpr double OriginX = 400;
inline constexpr double OriginY = 200;

class RegisterTest : public magazyn_print_test::PrintoutTest {
protected:
    void SetUp() override;

    // A sales document "FVS" number n ("FV/n/2024") of `day` to "Odbiorca n": one 23 % slot of net
    // n,00 and VAT 0,23 x n, unless the fields say otherwise. Returns its id.
    qint64 addSale(int n, QDate day = QDate(2024, 3, 5), const platform::db::FieldValues &fields = {});
    // `count` of them numbered 1.., all of that day.
    void addSales(int count, QDate day = QDate(2024, 3, 5));
    // A purchase "FVZ" number n (supplier's "FZ/n") received `day` from "Dostawca n": one 23 % slot
    // of net n,00 and VAT 0,23 x n, unless the fields say otherwise.
    qint64 addPurchase(int n, QDate day = QDate(2024, 4, 2), const platform::db::FieldValues &fields = {});

    // Runs the printout as the dispatcher does; "ewidsprzedaz" is asked for the page with `page`.
    void run(const QString &name, int month = 3, const QString &page = QStringLiteral("0"));

    // The text right-aligned (ending) at x, or left-aligned (starting) at x, with its top at y;
    // positions from the registers' origin. Empty when there is none.
    QString endingAt(double x, double y, int page) const;
    QString startingAt(double x, double y, int page) const;
    // Texts of a page in drawing order.
    QStringList textsOn(int page) const { return printer.texts(page); }
    // The y (from the origin) of the first text equal to `text` on page n; -1 when not drawn.
    double yOf(const QString &text, int page) const;
    // Lines of page n in the given style.
    QList<Primitive> linesOf(int page, platform::print::DrawStyle style) const;

private:
    // What a sales and a purchase document share: number n, the dates, an item list of its own,
    // one 23 % slot of net n,00 and VAT 0,23 x n, and the totals.
    platform::db::FieldValues documentFields(int n, QDate day);

    qint64 m_lists = 0; // item lists given so far
};

} // namespace magazyn_vat_registers_test
