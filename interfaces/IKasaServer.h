#pragma once
// The automation server of kasa as magazyn calls it: a cash document (KP received, KW paid
// out) for the payment of a saved document, a desk's balance moved, a stored slip printed.
// A client proxy starts kasa for each call.

#include "interfaces/IPaymentIdentity.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

// The desks kasa has; a desk number outside them is refused wherever one is entered or handed on.
inline constexpr qint32 PierwszaKasa = 1;
inline constexpr qint32 OstatniaKasa = 399;

// What magazyn hands to kasa with one payment, in the order of the old call's items.
struct ParametryPlatnosci {
    QString baza;              // 1: kasa's company database (setting baza_kasa)
    bool zapisz = true;        // 2: store the cash document
    bool drukuj = false;       // 3: print it
    QString rodzaj;            // 4: "KP" or "KW"
    qint32 nrKasyMagazynu = 1; // 5: the current warehouse's desk (1 to 399) as loaded with the warehouse
    QString nazwa;             // 6: the customer's whole name
    QString ulica;             // 7
    QString kod;               // 8
    QString miasto;            // 9
    QString nip;               // 10
    QString rodzajDokumentu;   // 11: kind code of the paid document ("FVS", "FVZ", ...)
    QString dokument;          // 12: "<number> z dnia: dd-mm-yyyy"
    Currency kwota;            // 13: above zero
    QDate data;                // 14
    qint32 kasa = 1;           // 15: the desk (1 to 399), read from the warehouse at the hand-off
    TozsamoscPlatnosci platnosc; // who the payment is; travels beside the 15 items

    bool operator==(const ParametryPlatnosci &) const = default;
};

// A stored slip as the user sees it: kind, desk, number and number suffix.
struct DowodKasowy {
    QString baza; // kasa's company database
    QString rodzaj;
    qint32 kasa = 0;
    qint32 numer = 0;
    QString sufiks;
};

// kasa's refusal of a day for a new slip on a desk (closed by its balance, or in a cash report):
// why, and the first day from it on that the desk takes.
struct OdmowaDnia {
    QString powod;
    QDate pierwszyDzien;
};

// kasa's answer on a desk and a day: its refusal of the day, and the desk's name as kasa shows it.
struct DzienKasy {
    std::optional<OdmowaDnia> odmowa; // none when the desk takes the day, or kasa cannot tell now
    QString nazwaKasy;                // "" when kasa was not reached (or names the desk by nothing)
};

class IKasaServer {
public:
    virtual ~IKasaServer() = default;
    // Stores the cash document on the desk (and prints it when asked); true when kasa did, or
    // when it had stored this payment already.
    virtual bool WystawPlatnosc(const ParametryPlatnosci &parametry) = 0;
    // Why the last WystawPlatnosc gave false; after a true, what else happened (the payment was
    // stored already, the slip was not printed); "" when it did not say.
    virtual QString Powod() const { return {}; }
    // True when the last WystawPlatnosc lost its answer (kasa ended or went silent once asked):
    // the slip may be stored or not.
    virtual bool WynikNieznany() const { return false; }
    // Asked before the clerk is asked anything about a payment: no refusal when a new slip of
    // `data` can go on the desk (or kasa cannot tell now: the payment call says then what it
    // finds); else kasa's refusal with the first day it takes there. With the desk's name when
    // kasa answered.
    virtual DzienKasy SprawdzDzien(const QString &baza, qint32 kasa, const QDate &data);
    // Shows kasa's main window with the company database open (a bare name lies in the
    // databases folder); the window keeps kasa running. Throws when kasa cannot be started.
    virtual void UruchomZBaza(const QString &nazwaBazy);
    // The desk's balance in the company database grows by the amount (below zero: falls).
    // Throws with kasa's reason when it did not.
    virtual void ZwiekszStanKasyS(const QString &baza, qint32 kasa, Currency kwota);
    // Kept for the callers of the old interface; does nothing.
    virtual void LoadRozNumeru();
    // Prints the stored slip on kasa's printer. Throws with kasa's reason when it did not.
    virtual void DrukujKpKw(const DowodKasowy &dowod);
};

inline DzienKasy IKasaServer::SprawdzDzien(const QString &, qint32, const QDate &) { return {}; }
inline void IKasaServer::UruchomZBaza(const QString &) { throw std::runtime_error("kasa cannot show its window"); }
inline void IKasaServer::ZwiekszStanKasyS(const QString &, qint32, Currency)
{
    throw std::runtime_error("kasa cannot change a desk's balance");
}
inline void IKasaServer::LoadRozNumeru() { }
inline void IKasaServer::DrukujKpKw(const DowodKasowy &) { throw std::runtime_error("kasa cannot print a slip"); }
