/*
 * Gives each test its own copy of a new company's database in a temporary directory and fills it
 * with rows. The builders write through db and not through the windows under test, so a test
 * starts from rows it chose. IDs returned by towar go into the Line items handed to dokument.
 */
#include "MasterDataTestSupport.h"

#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "tests/support/StoredLots.h"

#include <QTableView>

using namespace Qt::StringLiterals;

namespace magazyn_masterdata_test {

Currency cur(const char *text) { return Currency::fromDecimalText(QString::fromUtf8(text)); }

QStringList columnsSeen(const QTableView *list)
{
    QStringList captions;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        if (!list->isColumnHidden(c) && list->columnWidth(c) > 1) // a pixel shows no text
            captions << list->model()->headerData(c, Qt::Horizontal).toString();
    return captions;
}

void MasterDataTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // dir is declared before db, so the database is destroyed first and the directory holding its
    // file after it.
    db = platform::db::Database::open(magazyn_schema_test::CopyOfNewCompanyDb(dir.path()));
}

qint32 MasterDataTest::towar(const QString &nazwa, const QString &indeks, const char *ilosc, qint32 magazyn,
                             const platform::db::FieldValues &extra)
{
    platform::db::FieldValues v{{u"NAZWA"_s, nazwa},
                                {u"INDEKS"_s, indeks},
                                {u"ILOSC"_s, QVariant::fromValue(cur(ilosc))},
                                {u"ILOSC_CALKOWITA"_s, QVariant::fromValue(cur(ilosc))},
                                {u"NR_MAGAZYNU"_s, magazyn}};
    v.append(extra);
    // A new lot changes the total of the older ones too: a second lot of 4 under the same INDEKS
    // and NR_MAGAZYNU sets ILOSC_CALKOWITA to 8 on both, over a value given in extra.
    const qint32 id = suite_test::StoreLot(*db, v);
    // every lot of the code in the warehouse carries the code's total, as the stock members leave it
    db->execute(u"UPDATE TOWARY SET ILOSC_CALKOWITA=(SELECT SUM(ILOSC) FROM TOWARY WHERE INDEKS=? AND NR_MAGAZYNU=?) "
                "WHERE INDEKS=? AND NR_MAGAZYNU=?"_s,
                {indeks, magazyn, indeks, magazyn});
    return id;
}

qint32 MasterDataTest::kontrahent(const QString &nazwa, const platform::db::FieldValues &extra)
{
    platform::db::FieldValues v{{u"NAZWA"_s, nazwa}};
    v.append(extra);
    return qint32(db->insert(u"KONTRAHENCI"_s, v));
}

qint32 MasterDataTest::dokument(const QString &table, const QString &linesTable,
                                const platform::db::FieldValues &header, const QList<Line> &lines)
{
    // LISTA_TOWAROWA and NR_LISTY share this number, which ties the lines to their header; the
    // first document of a test gets 1001.
    const qint32 list = ++nextList;
    platform::db::FieldValues h = header;
    h.append({u"LISTA_TOWAROWA"_s, list});
    const qint32 id = qint32(db->insert(table, h));
    for (const Line &l : lines)
        db->insert(linesTable, {{u"NR_LISTY"_s, list},
                                {u"NR_TOWARU"_s, l.towar},
                                {u"INDEKS"_s, l.indeks},
                                {u"ILOSC"_s, QVariant::fromValue(cur(l.ilosc))}});
    return id;
}

qint64 MasterDataTest::count(const QString &sql, const QVariantList &params)
{
    // A null result counts as 0.
    return db->scalar(sql, params).toLongLong();
}

} // namespace magazyn_masterdata_test
