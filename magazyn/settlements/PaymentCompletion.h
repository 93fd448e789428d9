#pragma once
// The completion of payments without its window: the unpaid documents of the current
// warehouse, their list cells, the split of a payment into what is paid, the change and what
// remains, and the save of one payment followed by its hand-off to kasa or przelewy.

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
class IPlatnosci;

// One unpaid document of the list.
struct UnpaidDocument {
    qint32 ID = 0;
    QString tekst; // kind, blank, number
    QString KLIENT_NAZWA;
    QString NR_DOKUMENTU_DOSTAWCY; // purchases only
    QDate DATA_DOKUMENTU, DATA_platnosci;
    Currency WARTOSC_BRUTTO, ILE_ZAPLACONO;

    // What is left to pay as the list shows it: rounded to two decimals.
    Currency doZaplaty() const;
};

} // namespace magazyn

// Long lists of them grow by moving the block, not row by row.
Q_DECLARE_TYPEINFO(magazyn::UnpaidDocument, Q_RELOCATABLE_TYPE);

namespace magazyn {

// The documents not paid of the warehouse: sales ones not taken into a collective invoice
// (customers' mode), or purchases (own mode), by number or by due date. A corrected document is
// not listed: its last correction stands for it, with what was paid on it.
QList<UnpaidDocument> readUnpaidDocuments(platform::db::Database &db, bool klienci, qint32 magazyn,
                                          bool wgNumerow);

// The ten cells of a list row: document, party, issue date, due date, days overdue, gross value,
// paid, to pay, ID, the supplier's invoice number (own mode; empty for customers).
QStringList completionCells(const UnpaidDocument &d, bool klienci, CellTexts &teksty);

// A payment `wplata` against `pozostalo`: what is really paid, the change and what remains.
struct PaymentSplit {
    Currency wplata;    // the effective payment, handed on
    Currency reszta;    // "Reszta:"
    Currency pozostalo; // "Pozostało:" after the payment
};
PaymentSplit splitPayment(Currency wplata, Currency pozostalo);

// Writes the payment into the document in one transaction: paid in full (nothing remains)
// stores the gross value as paid, else the payment is added to what is stored as paid; the
// payment date in both cases. False when the document is gone; a database failure throws, and a
// document corrected meanwhile throws OdmowaZapisu naming its correction.
bool storePayment(platform::db::Database &db, bool klienci, qint32 id, const PaymentSplit &s, QDate data);

enum class PaymentOutcome {
    Stored,  // stored and handed on
    Failed,  // the save failed and was said; the window keeps what was typed
    Refused, // the document cannot take the payment (said); the list is to be read again
};

// The save of the window: the payment stored, then handed to kasa (cash) or przelewy
// (transfer) with `formaPlatnosci`. A failed or refused store is said and nothing is handed on.
PaymentOutcome completePayment(platform::db::Database &db, IPlatnosci *platnosci, bool klienci, qint32 id,
                               const PaymentSplit &s, QDate data, const QString &formaPlatnosci);

} // namespace magazyn
