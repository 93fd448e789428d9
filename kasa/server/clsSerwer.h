#pragma once
// The automation server of kasa, as one run of the program with its server switch serves a call
// (platform/shell's ServerExchange): WystawPlatnosc stores a KP or KW slip for the cash payment
// of a magazyn document on its own connection to the named company database, in one
// transaction, and prints it after the commit; ZwiekszStanKasyS moves a desk's balance;
// DrukujKpKw prints a stored slip; LoadRozNumeru does nothing; UruchomZBaza shows the main window
// on a company database through the shell and keeps running. Every item of a call is checked
// before anything is opened; each call opens the company file itself and brings it to the
// structure kasa works with.

#include "common/print/PrintState.h"
#include "interfaces/IKasaServer.h"
#include "kasa/core/Firma.h"
#include "platform/shell/ServerExchange.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

namespace kasa {

// What the server's slip print draws: the slip as the call stored it (number 0 when it was not
// stored).
struct DokumentSerwera : common::PrintSnapshot {
    qint32 id = 0;
    QString rodzaj;
    qint32 numer = 0;
    QString sufiks;
    qint32 kasa = 0;
    QString nazwa, nazwa1, ulica, kod, miasto, nip;
    QString tresc;
    Currency kwota;
    QDate data;
    std::optional<Firma::Dane> firma; // the company block, read before the file closes
};

// The printout name of the server's slip print.
inline const QString WydrukSerwera = QStringLiteral("kpkw_serwer");

class clsSerwer {
public:
    struct Wynik {
        bool wynik = false;
        DokumentSerwera dokument;
        bool wydrukowany = false;
        bool juzWystawiony = false; // the payment had its slip already: nothing stored
        QString powod;              // why not, or after a true what else happened
    };
    // The 15 items of the call: 1 the company database (a file that is there), 2 store and 3
    // print (each true or false), 4 "KP" or "KW" (any letter case), 5 magazyn's desk (kept), 6 the
    // customer's name (at most 100 characters, split at 50 over the two name lines), 7-10
    // street, postal code, town, NIP, 11 the paid document's kind, 12 its number and date (with
    // the prefix of 11, at most 50 characters: the slip's line), 13 the amount (above zero),
    // 14 the date (also the year of the suffix), 15 the desk (1 to 399). `tozsamosc`, when the
    // caller gives it, is the payment's identity: stored with the slip, and a payment whose
    // slip is there already is answered with that slip, nothing stored. Never throws.
    static Wynik WystawPlatnosc(const QJsonArray &parametry, const QJsonValue &tozsamosc = QJsonValue::Undefined);
    // The arguments: the company database, the desk (1 to 399), a day. The desk's name (KASY), and
    // no refusal when a new slip of that day can go on the desk; else why not (its balance close, a
    // cash report) with the first day from it on the desk takes. Throws ServerError with the reason
    // when it cannot tell.
    static DzienKasy SprawdzDzien(const QJsonArray &argumenty);
    // The arguments: the company database, the desk (1 to 399), the amount the balance grows
    // by (below zero: falls). Throws ServerError with the reason when it did not.
    static void ZwiekszStanKasyS(const QJsonArray &argumenty);
    // The arguments: the company database, "KP" or "KW", the desk, the number and its suffix
    // of a stored slip, printed as the payment call prints one. Throws ServerError with the
    // reason when nothing was printed.
    static void DrukujKpKw(const QJsonArray &argumenty);

    // The main window on a company database; set by the shell for a run with its window.
    using Okno = std::function<bool(const QString &nazwaBazy)>;
    // One member of a request; `okno` serves UruchomZBaza.
    static platform::shell::ServerResult Obsluz(const platform::shell::ServerRequest &zadanie, const Okno &okno);
};

} // namespace kasa
