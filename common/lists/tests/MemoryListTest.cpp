/*
 * Checks the in-memory list from both sides: the bare search, which returns row indices, and the
 * model, whose visible rows a filter narrows after a load. A separate test covers the caller
 * holder that pick lists use, whose window may be destroyed while still held.
 */
#include "common/lists/MemoryListModel.h"
#include "common/lists/PickCallback.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace common;
using namespace Qt::StringLiterals;

namespace {

QList<ListRow> rows(const QList<QStringList> &cells)
{
    QList<ListRow> out;
    qint32 id = 1;
    for (const QStringList &c : cells)
        out.append({c, id++});
    return out;
}

// `found` holds indices into list.rows(), so the texts compared are those the list stored, not
// those passed in: "Żarówka " is expected back without its trailing space.
QStringList names(const MemoryList &list, const QList<int> &found)
{
    QStringList out;
    for (int i : found)
        out.append(list.rows()[i].cells[0]);
    return out;
}

struct SearchCase {
    const char *text;
    QList<int> columns;
    QStringList expected;
};

class MemoryListSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(MemoryListSearch, FindsByPrefixOfTheSearchedColumns)
{
    MemoryList list;
    list.setRows(rows({{u"Łopata"_s, u"LOP-1"_s, u"Kraków"_s},
                       {u"łyżka"_s, u"ŁY2"_s, u"Łódź"_s},
                       {u"Lampa"_s, u"abc"_s, u"Warszawa"_s},
                       {u"abc"_s, u"X1"_s, u"Bytom"_s},
                       {u"Żarówka "_s, u"żar"_s, u"Łódź"_s}}));
    const SearchCase &c = GetParam();
    EXPECT_EQ(names(list, list.search(c.columns, QString::fromUtf8(c.text))), c.expected);
}

// Case is ignored, Polish letters included, and so are spaces before the text. "b" finds nothing
// because "abc" only contains it, while "ab" over columns 0 and 1 finds Lampa by its second cell.
// Hits come in row order, and an empty text finds every row.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryListSearch,
    ::testing::Values(SearchCase{"ł", {0}, {u"Łopata"_s, u"łyżka"_s}},
                      SearchCase{"Ł", {0}, {u"Łopata"_s, u"łyżka"_s}},
                      SearchCase{"b", {0}, {}},
                      SearchCase{"AB", {0}, {u"abc"_s}},
                      SearchCase{"  ab", {0}, {u"abc"_s}},
                      SearchCase{"ab", {0, 1}, {u"Lampa"_s, u"abc"_s}},
                      SearchCase{"żarówka", {0}, {u"Żarówka"_s}},
                      SearchCase{"łódź", {2}, {u"łyżka"_s, u"Żarówka"_s}},
                      SearchCase{"", {0}, {u"Łopata"_s, u"łyżka"_s, u"Lampa"_s, u"abc"_s, u"Żarówka"_s}}));

TEST(MemoryList, AnEmptyNameEndsTheSearchButNotTheLoad)
{
    MemoryListModel model;
    model.setHeaders({u"Nazwa"_s});
    model.load(rows({{u"Alfa"_s}, {u"  "_s}, {u"Beta"_s}}));
    EXPECT_EQ(model.rowCount(), 3);
    // Even an empty text stops at the blank second row, leaving only Alfa; "b" then never reaches
    // Beta.
    model.filter({0}, u"");
    EXPECT_EQ(model.rowCount(), 1);
    model.filter({0}, u"b");
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(MemoryList, KeepsIdsAboveSixteenBitsAndMoreThanTwentyThousandRows)
{
    QList<ListRow> many;
    // Padding to five digits makes "towar 2499" match just 24990 to 24999, ten rows, since row
    // 2499 reads "Towar 02499". The last ID is 40000 + 24999 = 64999, beyond a signed 16-bit
    // number.
    for (int i = 0; i < 25000; ++i)
        many.append({{u"Towar %1"_s.arg(i, 5, 10, QLatin1Char('0'))}, 40000 + i});
    MemoryListModel model;
    model.setHeaders({u"Nazwa"_s});
    model.load(std::move(many));
    model.filter({0}, u"towar 2499");
    ASSERT_EQ(model.rowCount(), 10);
    EXPECT_EQ(model.cellAt(9, 0), u"Towar 24999"_s);
    EXPECT_EQ(model.idAt(9), 64999);
}

class Caller : public QWidget, public WybieraTowar {
public:
    bool WybranoTowar(qint32 id) override
    {
        chosen = id;
        return true;
    }
    qint32 chosen = 0;
};

TEST(PickCaller, ForgetsACallerThatClosed)
{
    TowarCaller caller;
    EXPECT_FALSE(caller.isSet());
    auto *w = new Caller;
    w->setObjectName(u"frmDokumentZakup"_s);
    caller.set(w);
    EXPECT_EQ(caller.formName(), u"frmDokumentZakup"_s);
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_TRUE(caller.get());
    caller.get()->WybranoTowar(70000);
    EXPECT_EQ(w->chosen, 70000);
    delete w;
    EXPECT_EQ(caller.get(), nullptr);
    EXPECT_EQ(caller.formName(), QString());
}

} // namespace
