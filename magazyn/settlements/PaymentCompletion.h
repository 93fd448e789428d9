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
    QString FORMA_PLATNOSCI; // the document's own payment form

    // What is left to pay as the list shows it: rounded to two decimals.
    Currency doZaplaty() const;
};

} // namespace magazyn

// Long lists of them grow by moving the block, not row by row.
Q_DECLARE_TYPEINFO(magazyn::UnpaidDocument, Q_RELOCATABLE_TYPE);

namespace magazyn {

// The documents not paid of the warehouse: sales ones not taken into a collective invoice
// (customers' mode), or purchases (own mode), by number or by due date. A corrected document is
// not listed: its last correction stands for it, with what was paid on it. A delivery note not
// yet invoiced owes nothing yet (bezNaleznosci), nor does a document paid above its total.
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
    Currency doZaplaty; // what remained to pay when the payment was reckoned (the list's figure)
};
PaymentSplit splitPayment(Currency wplata, Currency pozostalo);

// One payment stored on a document, with its day. `przed`: what the document had been paid before
// payments were recorded one by one, on its last payment's day (perhaps paid in parts).
struct PaymentPart {
    QDate data;
    Currency kwota;
    bool przed = false;
};
// The payments recorded on the document `id` (sales when `klienci`, else purchases), by day.
QList<PaymentPart> readPaymentParts(platform::db::Database &db, bool klienci, qint32 id);

// What storePayment found and did.
struct StoredPayment {
    enum Stan {
        Zapisana,  // stored
        Brak,      // the document is gone (deleted, or changed and stored again under another id)
        Zmieniona, // what remains to pay is a grosz or more off the split's: nothing stored
    } stan = Brak;
    Currency brutto, zaplacono; // the document's gross value and what it counts as paid: with this
                                // payment in (Zapisana), as another desk left them (Zmieniona)
    Currency przed;             // Zapisana: what it counted as paid before this payment
    bool zaplacony = false;     // Zmieniona: marked paid in full meanwhile
    Currency doZaplaty() const; // rounded as the list shows it
};

// Writes the payment into the document in one transaction: paid in full (nothing remains)
// stores the gross value as paid, else the payment is added to what is stored as paid; the
// payment date in both cases, and what the paid amount grew by as one recorded payment of that day. What remains to pay is read inside that transaction first: when
// another desk changed it since the split was reckoned (`s.doZaplaty`), nothing is written. A
// database failure throws, and a document corrected meanwhile throws OdmowaZapisu naming its
// correction. A payment of `formaPrzekazania` that goes to kasa or przelewy is noted as due in that
// transaction (zapiszNalezne), before it is handed over.
StoredPayment storePayment(platform::db::Database &db, bool klienci, qint32 id, const PaymentSplit &s, QDate data,
                           const QString &formaPrzekazania = {});

enum class PaymentOutcome {
    Stored,  // stored and handed on
    Failed,  // the save failed and was said; the window keeps what was typed
    Refused, // the document cannot take the payment (said); the list is to be read again
    Changed, // another desk paid on it meanwhile (said with what remains now); nothing stored,
             // the user decides again on the figures as they stand
};

// The save of the window: the payment stored, then handed to kasa (cash) or przelewy
// (transfer) with `formaPlatnosci`, named by what this payment's own commit left as paid. A
// failed or refused store is said and nothing is handed on; on Changed `teraz` (when given)
// takes the document's gross value and paid amount as they stand now.
PaymentOutcome completePayment(platform::db::Database &db, IPlatnosci *platnosci, bool klienci, qint32 id,
                               const PaymentSplit &s, QDate data, const QString &formaPlatnosci,
                               UnpaidDocument *teraz = nullptr);

} // namespace magazyn
