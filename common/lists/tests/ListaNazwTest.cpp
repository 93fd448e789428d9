/*
 * Checks that names handed over as UTF-8 come back unchanged from the model's rows, an empty one
 * included, and that each name keeps its ID when rows above it are deleted.
 */
#include "common/lists/ListaNazw.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

using namespace common;
using namespace Qt::StringLiterals;

namespace {

QStringList nazwy(const ListaNazwModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.index(i, 0).data().toString();
    return out;
}

TEST(ListaNazw, NamesKeepTheirIdsThroughADelete)
{
    ListaNazw lista;
    const QString nazwyPl[] = {u"Żółw „Ząb” O'Neill"_s, QString(), u"Łódź"_s, u"ostatni"_s};
    for (int i = 0; i < 4; ++i)
        lista.dodaj(10 + i, nazwyPl[i].toUtf8());
    ListaNazwModel model;
    model.ustaw(lista);
    EXPECT_EQ(nazwy(model), (QStringList{nazwyPl[0], QString(), nazwyPl[2], nazwyPl[3]}));
    EXPECT_EQ(model.lista().indexOf(12), 2);
    // The second deletion counts rows as the first left them: IDs 10, 11, 12, 13 become 10, 12,
    // 13, then 12, 13.
    model.usun(1);
    model.usun(0);
    EXPECT_EQ(nazwy(model), (QStringList{u"Łódź"_s, u"ostatni"_s}));
    EXPECT_EQ(model.lista().ids(), (QList<qint32>{12, 13}));
    EXPECT_EQ(model.lista().indexOf(10), -1);
    EXPECT_EQ(model.lista().id(-1), 0) << "no row, no ID";
    EXPECT_EQ(model.lista().nazwa(5), QString());
}

} // namespace
