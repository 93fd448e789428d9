#pragma once
// Payment demands without their window: the sales documents not marked paid and the rule that
// keeps the ticked documents of a demand to one customer.

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace magazyn {

class CellTexts;

struct DemandRow {
    qint32 ID = 0;
    QString KLIENT_NAZWA;
    QString tekst; // kind, blank, number
    QDate DATA_DOKUMENTU, DATA_platnosci;
    Currency WARTOSC_BRUTTO, ILE_ZAPLACONO;
};

} // namespace magazyn

// Long lists of them grow by moving the block, not row by row.
Q_DECLARE_TYPEINFO(magazyn::DemandRow, Q_RELOCATABLE_TYPE);

namespace magazyn {

// Every sales document not marked paid, in the table's order; a corrected one is not listed, its
// last correction stands for it, nor is a delivery note not yet invoiced (bezNaleznosci).
QList<DemandRow> readDemandDocuments(platform::db::Database &db);
// The refusal of a demand over documents (ids) of which some were corrected meanwhile, naming
// their corrections; empty when none was.
QString correctedInDemand(platform::db::Database &db, const QList<qint32> &ids);
// Customer, document, issue date, due date, days overdue, gross value, paid, to pay.
QStringList demandCells(const DemandRow &r, CellTexts &teksty);

// Keeps the ticks to one customer: walking the rows in order, the first ticked row's customer
// is chosen when none is; a ticked row of another customer (names compared exactly) loses its
// tick. Returns the chosen customer, empty when no row stays ticked.
QString keepOneCustomer(const QStringList &kontrahenci, QList<bool> &zaznaczone, QString wybrany);

} // namespace magazyn
