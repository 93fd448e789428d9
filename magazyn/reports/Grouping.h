#pragma once
// Rows summed in memory by a key of text columns, then ordered by the key as ORDER BY on
// text columns orders it (the PL collation, Null first), groups equal under it merged: what
// GROUP BY and ORDER BY would give, without sorting every row in the database.

#include "platform/text/Currency.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform::db {
class RecordSet;
}

namespace magazyn {

class SumyGrup {
public:
    // Columns [0, klucze) of each row are the key, the next `sumy` columns the amounts.
    SumyGrup(int klucze, int sumy) : m_klucze(klucze), m_sumy(sumy) { }

    // Adds the row's amounts; with `znak` -1 takes them away.
    void dodaj(const platform::db::RecordSet &rs, int znak = 1);

    // How the amount of column `kolumna` of a row is read; by default as stored, Null as 0.
    using Kwota = std::function<Currency(const platform::db::RecordSet &rs, int kolumna)>;
    void czytajKwoty(Kwota kwota) { m_kwota = std::move(kwota); }

    struct Grupa {
        QVariantList klucz;   // the texts as first met, Null as an invalid value
        QList<Currency> sumy; // Null amounts count 0
    };
    // The groups in key order.
    QList<Grupa> grupy() const;

private:
    int m_klucze;
    int m_sumy;
    QHash<QByteArray, qsizetype> m_indeks; // the key's exact bytes -> group
    QList<Grupa> m_grupy;
    QByteArray m_klucz; // reused for each row
    Kwota m_kwota;
};

} // namespace magazyn
