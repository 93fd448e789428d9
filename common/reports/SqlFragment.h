#pragma once
// A piece of SQL built from report criteria: the text with "?" placeholders and the values
// bound to them, in order. The text carries only names and operators written in the code.

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace common {

struct SqlFragment {
    QString sql;
    QVariantList params;

    SqlFragment() = default;
    SqlFragment(QString text, QVariantList values = {}) : sql(std::move(text)), params(std::move(values)) { }

    bool isEmpty() const { return sql.isEmpty(); }
    SqlFragment &operator+=(const SqlFragment &other)
    {
        sql += other.sql;
        params += other.params;
        return *this;
    }
    SqlFragment &operator+=(const QString &text)
    {
        sql += text;
        return *this;
    }
};

inline SqlFragment operator+(SqlFragment a, const SqlFragment &b) { return a += b; }
// " AND <condition>", or nothing for an empty condition.
inline SqlFragment andClause(const SqlFragment &condition)
{
    return condition.isEmpty() ? SqlFragment{} : SqlFragment{QStringLiteral(" AND ")} + condition;
}
inline SqlFragment operator+(SqlFragment a, const QString &b) { return a += b; }

} // namespace common
