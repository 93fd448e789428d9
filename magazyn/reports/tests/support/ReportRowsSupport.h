#pragma once
// Rows of a company as the editors and dictionaries save them, for the report tests: customers,
// goods lots, services, sales and purchase documents with their item lists, internal receipts
// and issues.

#include "platform/db/Database.h"
#include "tests/support/CurrencyText.h"

#include <QDate>
#include <QList>
#include <QVariant>

namespace magazyn_reports_test {

inline QVariant money(const char *text) { return QVariant::fromValue(cur(text)); }

class CompanyRows {
public:
    explicit CompanyRows(platform::db::Database &db) : m_db(db) { }

    qint32 grupa(const QString &nazwa);
    qint32 dzial(const QString &nazwa);
    qint32 kontrahent(const QString &nazwa, qint32 grupa = 1);
    // A goods lot of warehouse 1 unless `fields` say otherwise.
    qint32 towar(const QString &nazwa, const QString &indeks, const QString &jm, const char *ilosc,
                 const platform::db::FieldValues &fields = {});
    qint32 usluga(const QString &nazwa, const QString &indeks, const QString &jm, const char *netto,
                  const char *brutto, const QString &vat, const platform::db::FieldValues &fields = {});
    // A document of warehouse 1 with its own item list; returns the document's id.
    qint32 sprzedaz(const platform::db::FieldValues &dokument, const QList<platform::db::FieldValues> &linie);
    qint32 zakup(const platform::db::FieldValues &dokument, const QList<platform::db::FieldValues> &linie);
    qint32 wewnetrzny(const platform::db::FieldValues &dokument, const QList<platform::db::FieldValues> &linie);

    platform::db::Database &db() { return m_db; }

private:
    qint32 dokument(const QString &table, const QString &lines, const platform::db::FieldValues &defaults,
                    const platform::db::FieldValues &dokument, const QList<platform::db::FieldValues> &linie);
    platform::db::Database &m_db;
};

} // namespace magazyn_reports_test
