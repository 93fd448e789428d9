#pragma once
// Card fields as typed, turned into the values of one table row. Every field is checked
// before anything is written: a text longer than its column, an amount, number or date
// that does not read, is refused with a message that names the field.

#include "platform/db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace common {

struct InputField {
    enum Kind {
        Text,      // as typed; at most the column's length
        Amount,    // money or quantity; empty is 0
        Whole,     // whole number; empty is 0
        Date,      // dd-mm-yyyy; empty is Null
        Value,     // `value` as it is (computed by the card)
        Account,   // text, a bank account number by its rule (common::numberFault)
        Nip,       // text, a NIP by its rule
        PostalCode, // text, a postal code NN-NNN
    };
    QString column;
    QString label; // the field's caption on the card
    Kind kind = Text;
    QString text;
    QVariant value;
};

struct InputResult {
    platform::db::FieldValues values;
    QString error; // empty when every field was read
    int failed = -1; // index of the refused field
};

// Reads the fields for `table`; column lengths come from the table itself. An account, NIP or
// postal code is checked by its rule unless `stored` (the row as the window read it) holds the
// same text in its column: a number stored before, right or not, is kept as it is.
InputResult ReadFields(platform::db::Database &db, const QString &table, const QList<InputField> &fields,
                       const platform::db::FieldValues *stored = nullptr);

// Appends a row (id empty) or rewrites row `id` of `table` in one transaction; the ID
// written, or nullopt when row `id` is gone.
std::optional<qint32> StoreRow(platform::db::Database &db, const QString &table,
                               const platform::db::FieldValues &values, std::optional<qint32> id);
// The row a record set stands on, every column with its value; empty at its end. What a window
// keeps of the row it shows, to store its change over it (StoreFirstRow).
platform::db::FieldValues RowValues(const platform::db::RecordSet &row);

// The values of `columns` of row `id` of `table`, in that order ({"*"}: every column); nullopt
// when there is no such row. What an editor keeps of the row it shows, to compare inside its
// save with what is stored then (another desk may have changed it meanwhile).
std::optional<platform::db::FieldValues> ReadRow(platform::db::Database &db, const QString &table,
                                                 const QStringList &columns, qint32 id);
// Rewrites the first row of a table that has no key (a company's one row), or adds it when
// the table holds none, in one transaction. With `loaded` (RowValues of the row as the desk read
// it before its change) the columns of `values` are first compared, inside the transaction, with
// the stored row: when some hold other values now (another desk changed them meanwhile), nothing
// is written and those columns come back with their stored values (compared by
// ZmienioneKolumny). Empty when stored; `loaded` is then the row as stored, read inside the
// transaction, for the window's next change.
platform::db::FieldValues StoreFirstRow(platform::db::Database &db, const QString &table,
                                        const platform::db::FieldValues &values,
                                        platform::db::FieldValues *loaded = nullptr);
// ReadFields, then StoreFirstRow over `loaded`. Columns another desk changed meanwhile give the
// `error` "Dane zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie zostały
// zapisane." with the fields' captions and their stored values (`failed` stays -1); nothing is
// stored then; when stored, `loaded` is the row as stored. DbError when the database refuses.
InputResult StoreFieldsInFirstRow(platform::db::Database &db, const QString &table,
                                  const QList<InputField> &fields, platform::db::FieldValues *loaded);

// An amount as the cards show it and read it back ("1 234,56", "12,30 zł", "12.3").
std::optional<Currency> ReadAmount(const QString &text);

} // namespace common
