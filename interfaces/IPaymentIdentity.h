#pragma once
// Who a payment handed to kasa or przelewy is, so that the same payment handed again is
// recognised and not stored twice: the paying program's company, the paid document (its table
// and kind, and its id) and what the document counts as paid once this payment is in (a later
// part payment of the same document is another payment). A caller that does not name it hands
// an empty one, and the program then stores every call as before.

#include "platform/text/Currency.h"

#include <QString>

struct TozsamoscPlatnosci {
    QString firma;      // the paying company (its database file's name)
    QString dokument;   // the paid document's table and kind, "dokumenty_sprzedazy/FVS"
    qint32 id = 0;      // the paid document's id
    Currency zaplacono; // what the document counts as paid with this payment

    bool pusta() const { return firma.isEmpty() && dokument.isEmpty() && id == 0; }
    bool operator==(const TozsamoscPlatnosci &) const = default;
};
