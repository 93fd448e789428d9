#pragma once
// The automation server of kasa as magazyn calls it: a cash document (KP received, KW paid
// out) for the payment of a saved document. A client proxy starts kasa for each call.

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <stdexcept>

// What magazyn hands to kasa with one payment, in the order of the old call's items.
struct ParametryPlatnosci {
    QString baza;              // 1: kasa's company database (setting baza_kasa)
    bool zapisz = true;        // 2: store the cash document
    bool drukuj = false;       // 3: print it
    QString rodzaj;            // 4: "KP" or "KW"
    qint32 nrKasyMagazynu = 0; // 5: the current warehouse's desk as loaded with the warehouse
    QString nazwa;             // 6: the customer's whole name
    QString ulica;             // 7
    QString kod;               // 8
    QString miasto;            // 9
    QString nip;               // 10
    QString rodzajDokumentu;   // 11: kind code of the paid document ("FVS", "FVZ", ...)
    QString dokument;          // 12: "<number> z dnia: dd-mm-yyyy"
    Currency kwota;            // 13
    QDate data;                // 14
    qint16 kasa = 1;           // 15: the desk, read from the warehouse at the hand-off

    bool operator==(const ParametryPlatnosci &) const = default;
};

class IKasaServer {
public:
    virtual ~IKasaServer() = default;
    // Stores the cash document on the desk (and prints it when asked); true when kasa did.
    virtual bool WystawPlatnosc(const ParametryPlatnosci &parametry) = 0;
    // Why the last WystawPlatnosc gave false, or why its slip was not printed; "" when it did
    // not say.
    virtual QString Powod() const { return {}; }
    // Shows kasa's main window with the company database open (a bare name lies in the
    // databases folder); the window keeps kasa running. Throws when kasa cannot be started.
    virtual void UruchomZBaza(const QString &nazwaBazy);
};

inline void IKasaServer::UruchomZBaza(const QString &) { throw std::runtime_error("kasa cannot show its window"); }
