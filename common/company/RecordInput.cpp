/*
 * Turns typed fields into column values and stores them as one row, either by ID or as the first
 * row of a table. ReadFields checks and converts, StoreFirstRow compares and writes, and
 * StoreFieldsInFirstRow joins the two and words a conflict for the user. The row read earlier goes
 * through both steps: it excuses numbers that were not retyped, then serves as the base for
 * noticing another desk's change. Errors in the input come back as text in the result, not as
 * exceptions.
 */
#include "common/company/RecordInput.h"

#include "common/checks/FieldChecks.h"
#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;

namespace common {

std::optional<Currency> ReadAmount(const QString &text)
{
    return platform::text::parseAmount(text);
}

std::optional<qint32> StoreRow(platform::db::Database &db, const QString &table,
                               const platform::db::FieldValues &values, std::optional<qint32> id)
{
    platform::db::Transaction t(db);
    // An update that touches no row means the ID is gone; the method then returns before the
    // commit.
    if (id) {
        if (db.update(table, u"ID"_s, *id, values) == 0)
            return std::nullopt;
    } else {
        id = qint32(db.insert(table, values));
    }
    t.commit();
    return id;
}

platform::db::FieldValues RowValues(const platform::db::RecordSet &row)
{
    platform::db::FieldValues values;
    if (row.eof())
        return values;
    for (int c = 0; c < row.columnCount(); ++c)
        values.append({row.columnName(c), row.value(c)});
    return values;
}

std::optional<platform::db::FieldValues> ReadRow(platform::db::Database &db, const QString &table,
                                                 const QStringList &columns, qint32 id)
{
    QStringList quoted;
    // The star has to stay bare: quoted, it would name a column called "*".
    for (const QString &c : columns)
        quoted << (c == u"*" ? c : platform::db::quoteIdentifier(c));
    const platform::db::RecordSet rs = db.query(
        u"SELECT %1 FROM %2 WHERE ID=?"_s.arg(quoted.join(u','), platform::db::quoteIdentifier(table)), {id});
    if (rs.eof())
        return std::nullopt;
    return RowValues(rs);
}


platform::db::FieldValues StoreFirstRow(platform::db::Database &db, const QString &table,
                                        const platform::db::FieldValues &values,
                                        platform::db::FieldValues *loaded)
{
    platform::db::Transaction t(db);
    const QString name = platform::db::quoteIdentifier(table);
    const QString firstRow = u"SELECT * FROM "_s + name + u" ORDER BY rowid LIMIT 1"_s;
    // MIN over an empty table still gives one row, holding NULL. The choice below between update
    // and insert relies on that coming back as an invalid value.
    const QVariant first = db.scalar(u"SELECT MIN(rowid) FROM "_s + name);
    // The comparison is between the row as loaded and the row as stored, not with the new input.
    // If NAZWA was loaded as "Alfa" and is now stored as "Beta", the result is NAZWA with "Beta",
    // whatever was typed, and the return comes before any write. Columns outside `values` are not
    // compared, so another desk's change to those does not stop the save.
    if (loaded) {
        const platform::db::FieldValues stored = RowValues(db.query(firstRow));
        platform::db::FieldValues changed;
        for (const QString &column : ZmienioneKolumny(stored, *loaded, KolumnyWartosci(values)))
            changed.append({column, WartoscKolumny(stored, column)});
        if (!changed.isEmpty())
            return changed;
    }
    if (first.isValid())
        db.update(table, u"rowid"_s, first, values);
    else
        db.insert(table, values);
    // the next change is saved over this one, once it is stored
    platform::db::FieldValues stored = RowValues(db.query(firstRow));
    t.commit();
    // The caller's copy is replaced only after the commit, so when the commit throws it still
    // describes the row as it was loaded.
    if (loaded)
        *loaded = std::move(stored);
    return {};
}

InputResult StoreFieldsInFirstRow(platform::db::Database &db, const QString &table,
                                  const QList<InputField> &fields, platform::db::FieldValues *loaded)
{
    // `loaded` has two uses here: ReadFields takes it as the row whose old numbers may stay,
    // StoreFirstRow as the base of the comparison, which it also renews.
    InputResult r = ReadFields(db, table, fields, loaded);
    if (!r.error.isEmpty())
        return r;
    const platform::db::FieldValues changed = StoreFirstRow(db, table, r.values, loaded);
    if (changed.isEmpty())
        return r;
    QStringList stored;
    for (const auto &[column, value] : changed) {
        // The column's own name stands in when no field is bound to it. A caption's closing colon
        // is cut, so "Kod:" is listed as "Kod".
        QString label = column;
        for (const InputField &f : fields)
            if (f.column.compare(column, Qt::CaseInsensitive) == 0)
                label = f.label.trimmed();
        if (label.endsWith(u':'))
            label.chop(1);
        const QString text = value.isNull() ? QString()
            : value.metaType() == QMetaType::fromType<Currency>()
            ? platform::text::formatShortest(value.value<Currency>())
            : value.toString();
        stored << u"%1 „%2”"_s.arg(label, text);
    }
    r.error = TekstZmianyNaInnymStanowisku(u"Dane"_s, Rodzaj::Mnogi, OpisZapisanego(u"Zapisane dane"_s, stored));
    // Emptied so that a refused save hands back no values, as with a field that failed its check.
    r.values.clear();
    return r;
}

// Stops at the first field refused, so the result holds either one value for each field, in the
// order of `fields`, or an error and no values.
InputResult ReadFields(platform::db::Database &db, const QString &table, const QList<InputField> &fields,
                       const platform::db::FieldValues *stored)
{
    InputResult r;
    const QList<platform::db::FieldInfo> columns = db.fields(table);
    // Gives 0 for a column the table does not list, which the length check below takes as no
    // limit.
    auto sizeOf = [&](const QString &column) {
        for (const auto &f : columns)
            if (f.name.compare(column, Qt::CaseInsensitive) == 0)
                return f.size;
        return 0;
    };
    auto fail = [&](int i, const QString &message) {
        r.error = fieldRefusal(fields[i].label, message);
        r.failed = i;
        r.values.clear();
        return r;
    };
    for (int i = 0; i < fields.size(); ++i) {
        const InputField &f = fields[i];
        const QString t = f.text.trimmed();
        QVariant v;
        switch (f.kind) {
        case InputField::Text:
        case InputField::Account:
        case InputField::Nip:
        case InputField::PostalCode: {
            const int size = sizeOf(f.column);
            // The untrimmed text is measured because it is stored untrimmed: with a size of 10,
            // nine letters and two spaces make 11 and are refused.
            if (size > 0 && f.text.size() > size)
                return fail(i, u"tekst za długi (najwyżej %1 znaków)."_s.arg(size));
            if (f.kind != InputField::Text) {
                const NumberKind number = f.kind == InputField::Account ? NumberKind::Account
                    : f.kind == InputField::Nip                         ? NumberKind::Nip
                                                                        : NumberKind::PostalCode;
                const QVariant was = stored ? WartoscKolumny(*stored, f.column) : QVariant();
                if (const QString refusal =
                        numberRefusal(number, f.label, f.text, was.isValid() ? was.toString() : QString());
                    !refusal.isEmpty()) {
                    // Called for the index and the clearing only; its message is then replaced,
                    // because numberRefusal was given the label and returns the whole text.
                    fail(i, {});
                    r.error = refusal;
                    return r;
                }
            }
            v = f.text;
            break;
        }
        case InputField::Amount:
            if (t.isEmpty()) {
                v = QVariant::fromValue(Currency());
            } else if (auto a = ReadAmount(t)) {
                v = QVariant::fromValue(*a);
            } else {
                return fail(i, u"'%1' nie jest kwotą."_s.arg(f.text));
            }
            break;
        case InputField::Whole: {
            // Empty text starts as valid and gives 0 without parsing. Otherwise toInt sets `ok`,
            // so "12a" is refused, and so is "3000000000", which is beyond 32 bits.
            bool ok = t.isEmpty();
            const qint32 n = ok ? 0 : t.toInt(&ok);
            if (!ok)
                return fail(i, u"'%1' nie jest liczbą całkowitą."_s.arg(f.text));
            v = n;
            break;
        }
        case InputField::Date:
            // With an empty field `v` stays an invalid QVariant, which is how Null reaches the
            // row.
            if (!t.isEmpty()) {
                auto d = platform::text::parseDate(t);
                if (!d)
                    return fail(i, u"'%1' nie jest datą."_s.arg(f.text));
                v = *d;
            }
            break;
        case InputField::Value:
            v = f.value;
            break;
        }
        r.values.append({f.column, v});
    }
    return r;
}

} // namespace common
