#include "common/company/RecordInput.h"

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
    if (id) {
        if (db.update(table, u"ID"_s, *id, values) == 0)
            return std::nullopt;
    } else {
        id = qint32(db.insert(table, values));
    }
    t.commit();
    return id;
}

void StoreFirstRow(platform::db::Database &db, const QString &table, const platform::db::FieldValues &values)
{
    platform::db::Transaction t(db);
    const QVariant first = db.scalar(u"SELECT MIN(rowid) FROM "_s + platform::db::quoteIdentifier(table));
    if (first.isValid())
        db.update(table, u"rowid"_s, first, values);
    else
        db.insert(table, values);
    t.commit();
}

InputResult ReadFields(platform::db::Database &db, const QString &table, const QList<InputField> &fields)
{
    InputResult r;
    const QList<platform::db::FieldInfo> columns = db.fields(table);
    auto sizeOf = [&](const QString &column) {
        for (const auto &f : columns)
            if (f.name.compare(column, Qt::CaseInsensitive) == 0)
                return f.size;
        return 0;
    };
    auto fail = [&](int i, const QString &message) {
        QString label = fields[i].label.trimmed();
        if (label.endsWith(u':'))
            label.chop(1);
        r.error = u"Pole „%1” – %2"_s.arg(label, message);
        r.failed = i;
        r.values.clear();
        return r;
    };
    for (int i = 0; i < fields.size(); ++i) {
        const InputField &f = fields[i];
        const QString t = f.text.trimmed();
        QVariant v;
        switch (f.kind) {
        case InputField::Text: {
            const int size = sizeOf(f.column);
            if (size > 0 && f.text.size() > size)
                return fail(i, u"tekst za długi (najwyżej %1 znaków)."_s.arg(size));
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
            bool ok = t.isEmpty();
            const qint32 n = ok ? 0 : t.toInt(&ok);
            if (!ok)
                return fail(i, u"'%1' nie jest liczbą całkowitą."_s.arg(f.text));
            v = n;
            break;
        }
        case InputField::Date:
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
