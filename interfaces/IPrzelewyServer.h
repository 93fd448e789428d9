#pragma once
// The automation server of przelewy as magazyn calls it: a transfer order for the payment of
// a saved document, the company database opened and closed for the server, and przelewy's main
// window opened on a company. A client proxy starts przelewy for each call.

#include "interfaces/IPaymentIdentity.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QString>

// What magazyn hands to przelewy with one transfer, in the order of the old call's items.
struct ParametryPrzelewu {
    QString baza;            // 1: przelewy's company database (setting baza_przelewy)
    bool zapisz = true;      // 2: store the transfer
    bool drukuj = true;      // 3: print it on the payment form
    QString nazwa;           // 4: the payee
    QString ulica;           // 5
    QString kod;             // 6
    QString miasto;          // 7
    QString nip;             // 8
    QString rodzajDokumentu; // 9: kind code of the paid document
    QString dokument;        // 10: "<number> z dnia: dd-mm-yyyy", the transfer's title after "Zapłata za: "
    Currency kwota;          // 11: above zero
    QDate data;              // 12: the transfer's date
    QString bank;            // 13: the payee's bank
    QString konto;           // 14: the payee's account
    TozsamoscPlatnosci platnosc; // who the payment is; travels beside the 14 items
    // 15, sent only when true: the other party pays the company (a sale's payment, a purchase's
    // refund). przelewy stores a pay-in form with the company as its payee, which charges none of
    // the company's accounts, and prints it with items 4 to 8 as the one who pays.
    bool wplata = false;

    bool operator==(const ParametryPrzelewu &) const = default;
};

class IPrzelewyServer {
public:
    virtual ~IPrzelewyServer() = default;
    // Opens the company database file for the server; throws when it does not open.
    virtual void OtworzBaze(const QString &nazwa) = 0;
    // Closes the server's company database; throws when none is open.
    virtual void ZamknijBaze() = 0;
    // Shows przelewy's main window with the company database open (a bare name lies in the
    // databases folder); the window keeps przelewy running. Throws when przelewy cannot be started.
    virtual void UruchomZBaza(const QString &nazwaBazy) = 0;
    // Stores the transfer (and prints it when asked); true when przelewy did, or when it had
    // stored this payment already.
    virtual bool WystawPrzelew(const ParametryPrzelewu &parametry) = 0;
    // Why the last WystawPrzelew gave false; after a true, what else happened (the payment was
    // stored already, the form was not printed); "" when it did not say.
    virtual QString Powod() const { return {}; }
    // True when the last WystawPrzelew lost its answer (przelewy ended or went silent once
    // asked): the transfer may be stored or not.
    virtual bool WynikNieznany() const { return false; }
};
