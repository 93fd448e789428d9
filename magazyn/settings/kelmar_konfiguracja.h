#pragma once
// Company-wide switches kept in the one-row table USTAWIENIA.

namespace platform::db {
class Database;
}

namespace magazyn::kelmar_konfiguracja {

// 1 when goods with zero stock are listed (POK_STAN_ZER of the first row), else 0.
// A table without a row gets one with the switch off. Never throws.
int PokStanZer(platform::db::Database &db);
// Stores the switch in the first row: on for 1, off for anything else. Throws DbError
// when it cannot be stored.
void UstawPokStanZer(platform::db::Database &db, int wartosc);

} // namespace magazyn::kelmar_konfiguracja
