// Sales on several desks: processes of the sales editor's issue (magazyn_sales_desk) on one
// company file, each checking its document before any of them saves.

#include "magazyn/sales/tests/SalesFixture.h"

#include "tests/support/Desks.h"

#include <iostream>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace magazyn::test {
namespace {

class SalesDesksTest : public SalesTest {
protected:
    std::unique_ptr<QProcess> desk(const QString &name, const QStringList &sale)
    {
        auto p = testing_support::desks::startDesk(QStringLiteral(MAGAZYN_SALES_DESK),
                                                   QStringList{db->path(), dir.path(), name} + sale, dir.path());
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // Once every desk has checked (its ready file is there), all of them go on to their saves.
    void allAtOnce(const QStringList &names)
    {
        EXPECT_TRUE(testing_support::desks::allReady(dir.path(), names));
        ASSERT_TRUE(testing_support::desks::letAllGo(dir.path()));
    }
};

// The last 10 of a code; two desks each sell it on two lines, 3 + 3. Each check finds 6 of 10; the
// save weighs the code again, as the sum of its lines, inside its write transaction: one sale is
// stored, the other stopped with the stock there is now, and the stock never goes below zero.
TEST_F(SalesDesksTest, TwoDesksSellingThreePlusThreeOfTheLastTen)
{
    towar(u"L1"_s, u"Towar L"_s, "10", "2.00");
    std::vector<std::unique_ptr<QProcess>> desks;
    for (const QString &name : {u"A"_s, u"B"_s})
        desks.push_back(desk(name, {u"L1"_s, u"3"_s, u"3"_s}));
    allAtOnce({u"A"_s, u"B"_s});
    int saved = 0, stopped = 0;
    for (auto &d : desks) {
        ASSERT_TRUE(d->waitForFinished(30000));
        for (const QString &l : QString::fromUtf8(d->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            if (l == u"SAVED"_s)
                ++saved;
            else if (l.contains(
                         u"Stan magazynu zmienił się od sprawdzenia listy towarów. Dokument nie został "
                         "zapisany. |  | Towar: Towar L,L1 | Brak wystarczającej ilości w magazynie (jest:4)"_s))
                ++stopped;
            else if (l != u"NOT SAVED"_s)
                ADD_FAILURE() << l.toStdString();
        }
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(stopped, 1);
    const Currency stock = partie(u"L1"_s).at(0).ilosc;
    EXPECT_EQ(stock, kw("4"));
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 1);
    std::cout << "two desks selling 3 + 3 of the last 10: saved " << saved << ", stopped " << stopped << ", stock "
              << stock.toPlainString().toStdString() << "\n";
}

} // namespace
} // namespace magazyn::test
