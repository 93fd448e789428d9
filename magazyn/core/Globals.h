#pragma once
// Program-wide state of magazyn: what every window and service of the program reads,
// alive for the whole run. One instance, reached through magazyn::g(); tests call
// magazyn::resetGlobals() to start from a clean program.

#include "platform/text/Currency.h"

#include <QString>
#include <QVariant>
#include <array>
#include <memory>

namespace platform::db {
class Database;
class Workspace;
}

namespace magazyn {

struct Globals {
    // ---- database ---------------------------------------------------------------
    platform::db::Workspace *ObszarRoboczy = nullptr; // the program's one workspace
    platform::db::Database *BazaDanych = nullptr;     // the open company database, or null

    // ---- editors and saves --------------------------------------------------------
    bool ZmianaDokumentu = false;         // the browser's change command re-saves a saved document
    qint16 BiezacaGrupaDokumentu = 0;     // document group of the editor opened last (100 purchase)
    Currency PoprzedniRabat;              // discount of the current grid line when the cursor came to it

    // VAT RR state
    bool WywolanieRR = false;
    bool DokumentRR = false;
    QString NumerRR;
    std::array<QString, 4> DaneDowoduRR;

    // ---- barcode reader -----------------------------------------------------------
    qint16 IloscSterujacych = 0;                  // number of control codes, 0..20
    std::array<qint16, 21> KodySterujace{};       // entries 1..IloscSterujacych

    // ---- busy pointer -------------------------------------------------------------
    qint16 LicznikKlepsydry = 0;
};

// The program's state.
Globals &g();
// Back to the state of a program that has just started (tests).
void resetGlobals();

} // namespace magazyn
