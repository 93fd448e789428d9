#pragma once
// The automation server of kasa, as one run of the program with its server switch serves a call
// (platform/shell's ServerExchange): WystawPlatnosc stores a KP or KW slip for the cash payment
// of a magazyn document on its own connection to the named company database, in one
// transaction, and prints it after the commit; UruchomZBaza shows the main window on a company
// database through the shell and keeps running. Every item of a call is checked before anything
// is written.

#include "common/print/PrintState.h"
#include "platform/shell/ServerExchange.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QJsonArray>
#include <QString>
#include <functional>

namespace kasa {

// What the server's slip print draws: the slip as the call stored it (number 0 when it was not
// stored).
struct DokumentSerwera : common::PrintSnapshot {
    qint32 id = 0;
    QString rodzaj;
    qint32 numer = 0;
    QString sufiks;
    qint16 kasa = 0;
    QString nazwa, nazwa1, ulica, kod, miasto, nip;
    QString tresc;
    Currency kwota;
    QDate data;
};

// The printout name of the server's slip print.
inline const QString WydrukSerwera = QStringLiteral("kpkw_serwer");

class clsSerwer {
public:
    struct Wynik {
        bool wynik = false;
        DokumentSerwera dokument;
        bool wydrukowany = false;
        QString powod; // why not (or why it was not printed)
    };
    // The 15 items of the call: 1 the company database, 2 store (only true), 3 print (only true),
    // 4 "KP" or "KW" (any letter case), 5 magazyn's desk (kept), 6 the customer's name (at most
    // 100 characters, split at 50 over the two name lines), 7-10 street, postal code, town, NIP,
    // 11 the paid document's kind, 12 its number and date, 13 the amount, 14 the date (also the
    // year of the suffix), 15 the desk. Never throws.
    static Wynik WystawPlatnosc(const QJsonArray &parametry);

    // The main window on a company database; set by the shell for a run with its window.
    using Okno = std::function<bool(const QString &nazwaBazy)>;
    // One member of a request; `okno` serves UruchomZBaza.
    static platform::shell::ServerResult Obsluz(const platform::shell::ServerRequest &zadanie, const Okno &okno);
};

} // namespace kasa
