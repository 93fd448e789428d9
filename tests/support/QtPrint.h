#pragma once
// Readable GoogleTest output for Qt values: include in a test file that compares them.

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << '"' << b.toPercentEncoding(" =[];'\"@/\\,.-_:").toStdString() << '"';
}
