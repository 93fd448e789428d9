#pragma once
// What the transfer windows hand to the printouts of the payment forms with each print
// request: whether the amounts print (the editor's answer to "Czy drukować kwotę?", false
// everywhere else), and the batch list's day, account and amounts. The printouts read them
// from the request, never from a program-wide value.

#include "common/print/PrintState.h"
#include "platform/text/Currency.h"
#include "przelewy/transfers/Przelew.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace przelewy {

// With "dprzelew" and "dprzelewZus".
struct OpcjeWydrukuPrzelewu : common::PrintSnapshot {
    bool BezKwoty = false; // the amounts are left blank
};

// With "zbiorowka": one company account's transfers of one day.
struct Zbiorowka : common::PrintSnapshot {
    QString bank;           // the account's bank name
    QString konto;          // its number
    QDate dzien;            // "Data: "
    QList<Currency> kwoty;  // the list's amounts in list order
    Currency razem;         // their sum

    // The texts of the old summary array, bounds -2 to n: index -2 at [0], -1 at [1], the
    // amounts as the list shows them, the total last.
    QStringList PozycjeZbiorowki() const;
};

// Prints a transfer on its form through the print entry, on the printer: the copies dialog
// first unless `bezDialogu` (then the stored copies, no preview). True when the job ran.
bool DrukujPrzelew(qint32 id, const WydrukPrzelewu &wydruk, bool bezKwoty, bool bezDialogu = false);

} // namespace przelewy
