#pragma once
// Program-wide state of kasa: what every window and part of the program reads, alive for the
// whole run. One instance, reached through kasa::g(); tests call kasa::resetGlobals() to start
// from a clean program. The print output, the preview and print fonts and the print margins
// live in common::printState(), the hints in common::procedures().

#include "common/shell/StanProgramu.h"
#include "platform/text/Currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <functional>

class QIODevice;

namespace kasa {

// The program's name: the title of its message boxes and the application of all its settings.
inline const QString Aplikacja = QStringLiteral("Duve");

// The next number of each desk's series of a kind ("KP", "KW", "RK") and year: NR_KASY, RODZAJ,
// ROK, NASTEPNY; read and moved on through kasa/core/Serie.h alone.
inline const QString TabelaLicznikow = QStringLiteral("LICZNIKI_KAS");

// A desk as the desk cache holds it.
struct Kasa {
    QString Nazwa;
    Currency Stan;
    qint32 Nr_KP = 0; // the next KP number of this year's series
    qint32 Nr_KW = 0; // the next KW number of this year's series
    qint32 Nr_RK = 0; // the next RK number of this year's series
};

// An entry of a dictionary loaded for the run (texts, operations).
struct Pozycja {
    qint32 id = 0;
    QString nazwa;
};

// The rights of the logged-in user, in the order the login component keeps them.
enum class Prawo { Admin = 1, DaneFirmy, Dokumenty, Operacje, Raporty, Slowniki };

// The workspace, the open company database, the folders (KatalogAplikacji holds kasa.htm) and the
// company's own section come from the shared part.
struct Globals : common::shell::StanProgramu {
    // ---- user ----------------------------------------------------------------------------------
    QString Uzytkownik;          // the logged-in user; "" without a login
    std::array<bool, 7> Prawa{}; // by Prawo 1..6; none without a login

    // ---- settings in force -------------------------------------------------------------------
    QString CzcionkaListy;         // font of the lists
    qint16 DwaNaStr = 0;           // 1: two KP/KW slips on one page
    bool PodpowiadajKonto = false; // the slip editor offers the account of a NIP

    // ---- cash documents ----------------------------------------------------------------------
    qint16 BiezacyRodzaj = 0;           // kind of a new slip: 0 KP, 1 KW
    qint16 TrybEdytora = 0;             // slip editor: 0 new, 1 change, 2 browse
    qint16 ZrodloWyboruKontrahenta = 0; // who asked the customer dictionary for a customer
    bool OdswiezKontrahentow = false;   // the customer dictionary fills its list again
    std::array<Kasa, 401> Kasy;         // the desk cache: position = desk number 1..400
    QList<Pozycja> Tresci;              // the line texts, by name
    QList<Pozycja> Operacje;            // the operations, by name

    // ---- what the cash-document, printing and report parts give the shell --------------------
    // Run after every company open and every import, in order: the parts reload what they keep
    // of the company (the hidden slip editor, the customer dictionary, the copies dialog).
    QList<std::function<void()>> PoOtwarciuFirmy;
    // The main window's commands of those parts, by the menu item's name ("mnudok(0)",
    // "mnurapkas", "mnuraporty(10)", ...); an item without one says it is not built yet.
    QHash<QString, std::function<void()>> Polecenia;
    // The automation server: reads the requests from `wejscie`, answers on `wyjscie`; its exit
    // code.
    std::function<int(QIODevice &wejscie, QIODevice &wyjscie)> Serwer;
};

Globals &g();
void resetGlobals();

} // namespace kasa
