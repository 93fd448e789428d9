#pragma once
// What every program's state holds the same way: its workspace and open company database, its
// folders and the open company's own section. kasa's and przelewy's Globals derive from it, so
// the shell's shared steps work on either program's state.

#include <QString>

namespace platform::db {
class Database;
class Workspace;
} // namespace platform::db

namespace common::shell {

struct StanProgramu {
    // ---- database ------------------------------------------------------------------------
    platform::db::Workspace *ObszarRoboczy = nullptr; // the program's one workspace
    platform::db::Database *BazaDanych = nullptr;     // the open company database, or null

    // ---- folders -------------------------------------------------------------------------
    QString KatalogAplikacji; // program folder (its help file)
    QString KatalogProgramu;  // suite folder, with its trailing separator
    QString KatalogBaz;       // databases folder, with its trailing separator

    // ---- the open company ----------------------------------------------------------------
    QString SekcjaFirmy; // the company's own section of the company list
};

// The one instance of a program's state for the whole run; tests start from a clean program by
// assigning a fresh one.
template <class S>
S &jedyny()
{
    static S stan;
    return stan;
}

} // namespace common::shell
