// Tables, fields and indexes of a new company database.
#include "przelewy/schema/BaseSchema.h"

#include "platform/db/Schema.h"

namespace przelewy {

namespace {

using common::schema::BaseDefault;
using common::schema::BaseField;
using common::schema::BaseIndex;
using common::schema::BaseTable;
using namespace common::schema::zapis;

// Shared default of the number and amount fields: a row stored without them holds 0 and not Null.
constexpr BaseDefault zero = num(0);

// clang-format off
constexpr BaseField fCYKLICZNE[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 25},
    {"RODZAJ", Int, 0, _, zero},
    {"BANK_FIRMY", Text, 50},
    {"KONTO_FIRMY", Text, 40},
    {"KLIENT_NAZWA", Text, 50},
    {"KLIENT_NAZWA1", Text, 50},
    {"KLIENT_ULICA", Text, 40},
    {"KLIENT_KOD", Text, 6},
    {"KLIENT_MIASTO", Text, 30},
    {"KLIENT_BANK", Text, 50},
    {"KLIENT_KONTO", Text, 40},
    {"Klient_NIP", Text, 13},
    {"ZA_DOKUMENT_NAZWA", Text, 150},
    {"WARTOSC", Cur, 0, _, zero},
    {"M1", Bool}, {"M2", Bool}, {"M3", Bool}, {"M4", Bool}, {"M5", Bool}, {"M6", Bool},
    {"M7", Bool}, {"M8", Bool}, {"M9", Bool}, {"M10", Bool}, {"M11", Bool}, {"M12", Bool},
    {"DZIEN_PLATNOSCI", Int, 0, _, zero},
    {"DZIEN_ALARMU", Int, 0, _, zero},
    {"LASTWYSTAWM", Int, 0, _, zero},
};
// The key is NAZWA and not the automatic ID, so two rows cannot have the same name.
constexpr BaseIndex iCYKLICZNE[] = {
    {"DZIEN_ALARMU", "DZIEN_ALARMU", false, false},
    {"DZIEN_PLATNOSCI", "DZIEN_PLATNOSCI", false, false},
    {"LASTWYSTAWM", "LASTWYSTAWM", false, false},
    {"PrimaryKey", "NAZWA", true, true},
};

// Accounts 1 to 3 only: the upgrade steps 4 and 9 add 4 to 40. Step 1 would add the NIP fields of
// all four tables, but it looks for Klient_NIP in CYKLICZNE alone; since that field is in the base
// structure, the step passes over a new file, and the other three NIP fields must be listed here
// too.
constexpr BaseField fFIRMA[] = {
    {"NAZWA", Text, 50},
    {"NAZWA1", Text, 50},
    {"ULICA", Text, 40},
    {"NR_DOMU", Text, 10},
    {"NR_LOKALU", Text, 10},
    {"KOD", Text, 6},
    {"MIASTO", Text, 30},
    {"BANK_NAZWA1", Text, 50},
    {"BANK_KONTO1", Text, 40},
    {"STAN_KONTA1", Cur, 0, _, zero},
    {"BANK_NAZWA2", Text, 50},
    {"BANK_KONTO2", Text, 40},
    {"STAN_KONTA2", Cur, 0, _, zero},
    {"BANK_NAZWA3", Text, 50},
    {"BANK_KONTO3", Text, 40},
    {"STAN_KONTA3", Cur, 0, _, zero},
    {"firma_NIP", Text, 13},
};

// A new counterparty starts unmarked; filling a transfer list clears WYBRANY again.
constexpr BaseField fKONTRAHENCI[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 50},
    {"NAZWA1", Text, 50},
    {"ULICA", Text, 40},
    {"KOD", Text, 6},
    {"MIASTO", Text, 30},
    {"BANK_NAZWA", Text, 50},
    {"BANK_KONTO", Text, 40},
    {"NIP", Text, 13},
    {"WYBRANY", Bool, 0, _, no},
};
// The index on NAZWA is not unique, so counterparties may share a name; ID tells them apart.
constexpr BaseIndex iKONTRAHENCI[] = {
    {"NAZWA", "NAZWA", false, false},
    {"PrimaryKey", "ID", true, true},
    {"WYBRANY", "WYBRANY", false, false},
};

// Besides KLIENT_ID a transfer has its own fields for the counterparty's data, as long as those in
// KONTRAHENCI, so a value from there fits. The transfer lists read the name from here. The default
// RODZAJ of 0 belongs to no list, as they take kinds 1 to 4.
constexpr BaseField fPRZELEWY[] = {
    {"ID", Long, 0, Auto},
    {"RODZAJ", Int, 0, _, zero},
    {"BANKNR", Int, 0, _, zero},
    {"BANK_FIRMY", Text, 50},
    {"KONTO_FIRMY", Text, 40},
    {"DATA_DOKUMENTU", Date},
    {"KLIENT_ID", Long, 0, _, zero},
    {"KLIENT_NAZWA", Text, 50},
    {"KLIENT_NAZWA1", Text, 50},
    {"KLIENT_ULICA", Text, 40},
    {"KLIENT_KOD", Text, 6},
    {"KLIENT_MIASTO", Text, 30},
    {"KLIENT_BANK", Text, 50},
    {"KLIENT_KONTO", Text, 40},
    {"Klient_NIP", Text, 13},
    {"ZA_DOKUMENT_NAZWA", Text, 150},
    {"WARTOSC", Cur, 0, _, zero},
    {"DATA_SESJI", Date},
};
// DATA_DOKUMENTU and RODZAJ are what the transfer lists select by. Indexes on fields that an
// upgrade step adds are created in the steps.
constexpr BaseIndex iPRZELEWY[] = {
    {"BANK_FIRMY", "BANK_FIRMY", false, false},
    {"DATA_DOKUMENTU", "DATA_DOKUMENTU", false, false},
    {"DATA_SESJI", "DATA_SESJI", false, false},
    {"KLIENT_ID", "KLIENT_ID", false, false},
    {"PrimaryKey", "ID", true, true},
    {"RODZAJ", "RODZAJ", false, false},
};

// FIRMA has neither key nor index.
constexpr BaseTable kTables[] = {
    {"CYKLICZNE", fCYKLICZNE, iCYKLICZNE},
    {"FIRMA", fFIRMA, {}},
    {"KONTRAHENCI", fKONTRAHENCI, iKONTRAHENCI},
    {"PRZELEWY", fPRZELEWY, iPRZELEWY},
};
// clang-format on

} // namespace

// The span points to constants that last as long as the program, so callers may keep it.
std::span<const common::schema::BaseTable> baseTables() { return kTables; }

} // namespace przelewy
