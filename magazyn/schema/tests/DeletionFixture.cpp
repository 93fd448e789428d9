/*
 * Fills a copy of a new company database with known rows and counter values, so that a test can
 * measure what a deletion changed. SetUp stores everything in one transaction and then keeps a
 * snapshot in before; a test calls state() again afterwards and compares the two maps. The same
 * name lists drive both the filling and the counting, so a table or counter added to a list is
 * covered by both.
 */
#include "magazyn/schema/tests/DeletionFixture.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace magazyn_schema_test {

const QStringList DeletionFixture::Documents = {
    u"listy_towarowe_sprzedazy"_s,  u"dokumenty_sprzedazy"_s,       u"listy_towarowe_zakupu"_s, u"dokumenty_zakupu"_s,
    u"lista_mm"_s,                  u"mm"_s,                        u"lista_protokol"_s,        u"protokol_zniszczenia"_s,
    u"lista_towarowa_mag_wew"_s,    u"dok_mag_wew"_s,               u"noty_korygujace"_s,       u"zrodla_zbiorcze"_s,
    u"WPLATY_DOKUMENTOW"_s,         u"dokumenty_ZAMOWIENIA"_s,      u"LISTY_TOWAROWE_ZAMOWIENIA"_s,
    u"noty_odsetkowe"_s,            u"BILANSE_OTWARCIA"_s,          u"PLATNOSCI_PRZEKAZANE"_s,
    u"PRZYJECIA_ZAMOWIEN"_s,
};
const QStringList DeletionFixture::ResetCounters = {
    u"Paragon"_s,     u"Rachunek"_s,        u"Faktura"_s, u"Paragon_kor"_s, u"Rachunek_kor"_s, u"Faktura_kor"_s,
    u"Zakup"_s,       u"Zakup_kor"_s,       u"WZ"_s,      u"WZ_kor"_s,      u"FakturaProforma"_s, u"PW"_s,
    u"RW"_s,          u"MM"_s,              u"Nota_kor"_s, u"ZamowienieDlaOdbiorcy"_s, u"ZamowienieDoDostawcy"_s,
    u"Nota"_s};
const QStringList DeletionFixture::KeptCounters = {u"Nota_roz"_s}; // the interest notes' year

void DeletionFixture::SetUp()
{
    db = ws.OpenDatabase(CopyOfNewCompanyDb(dir.path()));

    const suite_test::StoredByHandScope byHand(*db, u"rows stored by hand for the data deletion to empty"_s);
    platform::db::Transaction t(ws);
    // Three rows per table, with i as the value of each unique field so the rows do not collide;
    // the other columns take their defaults.
    for (const QString &table : Documents)
        for (int i = 1; i <= 3; ++i) {
            platform::db::FieldValues row; // a value of its own in every unique field
            for (const auto &index : db->indexes(table))
                if (index.unique && !index.primary)
                    for (const QString &field : index.fields)
                        row.append({field, i});
            db->insert(table, row);
        }
    for (int i = 0; i < 4; ++i)
        db->insert(u"TOWARY"_s, {{u"NAZWA"_s, u"Towar %1"_s.arg(i)}, {u"NR_MAGAZYNU"_s, 1}});
    // The tests expect customer 1 to survive the deletion, so the row is added if the new database
    // lacks it.
    if (!db->scalar(u"SELECT ID FROM KONTRAHENCI WHERE ID = 1"_s).isValid())
        db->insert(u"KONTRAHENCI"_s, {{u"ID"_s, 1}, {u"NAZWA"_s, u"Sprzedaż detaliczna"_s}});
    for (int i = 0; i < 3; ++i)
        db->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Klient %1"_s.arg(i)}});
    db->insert(u"MAGAZYNY"_s, {{u"NAZWA"_s, u"Drugi"_s}});
    QStringList all;
    for (const QString &counter : ResetCounters + KeptCounters)
        all << counter + u" = 7"_s;
    // Without a WHERE this sets both warehouses. The 7 differs from the reset value 1, so an
    // untouched counter can be told from a reset one.
    db->execute(u"UPDATE MAGAZYNY SET "_s + all.join(u", "_s));
    t.commit();

    before = state();
}

qint64 DeletionFixture::count(const QString &table) const
{
    return db->scalar(u"SELECT COUNT(*) FROM "_s + table).toLongLong();
}

// Counters are keyed by name and warehouse, so Faktura of warehouse 2 is "Faktura@2".
QMap<QString, qint64> DeletionFixture::state() const
{
    QMap<QString, qint64> s;
    // A dropped table gets no key instead of an error. A test that drops one must take before
    // again.
    for (const QString &table : Documents + QStringList{u"TOWARY"_s, u"KONTRAHENCI"_s})
        if (db->tableExists(table))
            s[table] = count(table);
    for (const QString &counter : ResetCounters + KeptCounters)
        for (qint64 warehouse : {1, 2})
            s[u"%1@%2"_s.arg(counter).arg(warehouse)] =
                db->scalar(u"SELECT %1 FROM MAGAZYNY WHERE ID = ?"_s.arg(counter), {warehouse}).toLongLong();
    return s;
}

} // namespace magazyn_schema_test
