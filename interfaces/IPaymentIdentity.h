#pragma once
// Who a payment handed to kasa or przelewy is, so that the same payment handed again is
// recognised and not stored twice: the paying company by the identifier only it has (made at
// random and kept in its file, never its file's name, which another company may share), the paid
// document by what a deletion cannot hand to another document (its table and kind, its full
// number and date beside its id), and what the document counts as paid once this payment is in (a
// later part payment of the same document is another payment). A caller that does not name it
// hands an empty one, and the program then stores every call as before.

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>

struct TozsamoscPlatnosci {
    QString firma;      // the paying company's own identifier
    QString dokument;   // the paid document's table and kind, "dokumenty_sprzedazy/FVS"
    QString numer;      // its full number, "7/01/2026"
    QDate data;         // its date (none when it has none)
    qint32 id = 0;      // its id
    Currency zaplacono; // what the document counts as paid with this payment

    bool pusta() const { return firma.isEmpty() && dokument.isEmpty() && id == 0; }
    bool operator==(const TozsamoscPlatnosci &) const = default;
};
