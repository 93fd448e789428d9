#pragma once
// Lots of magazyn that a fixture stores or sets by hand, recorded as the program's own paths record
// what a lot takes in (a goods card, an import): each lot's quantity adds up from its records
// (POBRANIA_PARTII), so the consistency check holds that rule on every later move.

#include "magazyn/core/LotRecords.h"
#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <QString>
#include <QVariant>

namespace suite_test {

// Lot `lot`, just stored by hand, records the quantity (ILOSC) it holds as what it started with.
inline void RecordStartingQuantity(platform::db::Database &db, qint64 lot)
{
    const QVariant held = db.scalar(QStringLiteral("SELECT ILOSC FROM towary WHERE ID=?"), {lot});
    if (!held.isNull())
        magazyn::LotRecords::recordOwnMove(db, qint32(lot), true, held.value<Currency>());
}

// Stores `fields` as a new lot (TOWARY) with the record of its starting quantity; its ID.
inline qint32 StoreLot(platform::db::Database &db, const platform::db::FieldValues &fields)
{
    const qint64 id = db.insert(QStringLiteral("towary"), fields);
    RecordStartingQuantity(db, id);
    return qint32(id);
}

// Lot `lot` holds `quantity` from now on: what it gains or loses is recorded as its own move (the
// code's total, ILOSC_CALKOWITA, is the fixture's to set).
inline void SetLotQuantity(platform::db::Database &db, qint64 lot, Currency quantity)
{
    const QVariant held = db.scalar(QStringLiteral("SELECT ILOSC FROM towary WHERE ID=?"), {lot});
    db.execute(QStringLiteral("UPDATE towary SET ILOSC=? WHERE ID=?"), {QVariant::fromValue(quantity), lot});
    magazyn::LotRecords::recordOwnMove(db, qint32(lot), true,
                                       quantity - (held.isNull() ? Currency() : held.value<Currency>()));
}

} // namespace suite_test
