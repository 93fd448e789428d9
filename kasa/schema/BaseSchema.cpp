// Tables, fields and indexes of a new company database.
#include "kasa/schema/BaseSchema.h"

#include "platform/db/Schema.h"

namespace kasa {

namespace {

using common::schema::BaseDefault;
using common::schema::BaseField;
using common::schema::BaseIndex;
using common::schema::BaseTable;
using namespace common::schema::zapis;

constexpr BaseDefault zero = num(0);
constexpr BaseDefault one = num(1);
constexpr BaseDefault empty = txt("");

// Shared by KASY, OPERACJA and TRESC, so each of them must keep a field named ID.
constexpr BaseIndex key[] = {{"PrimaryKey", "ID", true, true}};

// clang-format off
constexpr BaseField ftWersja[] = {
    {"Wersja", Long, 0, _, one},
};

// NaglowekListyKasy asks for the name and address fields by these names, so renaming one here
// means changing the report heading too.
constexpr BaseField fFIRMA[] = {
    {"NAZWA", Text, 50},
    {"NAZWA1", Text, 50},
    {"ULICA", Text, 40},
    {"NR_DOMU", Text, 10},
    {"NR_LOKALU", Text, 10},
    {"KOD", Text, 6},
    {"MIASTO", Text, 30},
    {"NIP", Text, 20},
    {"REGON", Text, 50},
    {"PESEL", Text, 20},
};

// A new desk starts with a balance of 0, its counters at 1 and no DATA_BILANSU. The import's
// planKas counts a zero balance and a Null close among its signs of a desk not used yet, so
// another default for either would keep new desks from taking in a source's desk.
constexpr BaseField fKASY[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 20},
    {"STAN", Cur, 0, _, zero},
    {"NR_KP", Long, 0, _, one},
    {"NR_KW", Long, 0, _, one},
    {"NR_RK", Long, 0, _, one},
    {"DATA_BILANSU", Date},
};

constexpr BaseField fKONTRAHENCI[] = {
    {"WYBRANY", Bool, 0, _, no},
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 50},
    {"NAZWA1", Text, 50},
    {"ULICA", Text, 40},
    {"KOD", Text, 6},
    {"MIASTO", Text, 30},
    {"NIP", Text, 15, _, empty},
};
constexpr BaseIndex iKONTRAHENCI[] = {
    {"NAZWA", "NAZWA", false, false},
    {"PrimaryKey", "ID", true, true},
    {"WYBRANY", "WYBRANY", false, false},
};

// NR_KASY holds every desk number, 1 to 399.
constexpr BaseField fKPKW[] = {
    {"ID", Long, 0, Auto},
    {"RODZAJ", Text, 2},
    {"NUMER", Long, 0, _, zero},
    {"NUMER_R", Text, 30},
    {"KLIENT_ID", Long, 0, _, zero},
    {"KLIENT_NAZWA", Text, 50},
    {"KLIENT_NAZWA1", Text, 50},
    {"KLIENT_ULICA", Text, 40},
    {"KLIENT_KOD", Text, 6},
    {"KLIENT_MIASTO", Text, 30},
    {"KLIENT_NIP", Text, 14},
    {"WARTOSC", Cur, 0, _, zero},
    {"DATA_DOKUMENTU", Date},
    {"OPERACJA", Text, 50},
    {"NR_KASY", Int, 0, _, zero},
};
constexpr BaseIndex iKPKW[] = {
    {"PrimaryKey", "ID", true, true},
    {"RODZAJ", "RODZAJ", false, false},
};

// KPKW_ID holds the ID of the slip a line belongs to. The import gives slips new IDs and rewrites
// this field to match, so the two must change together.
constexpr BaseField fKPKW_LISTA[] = {
    {"ID", Long, 0, Auto},
    {"KPKW_ID", Long, 0, _, zero},
    {"TRESC", Text, 50},
    {"WARTOSC", Cur, 0, _, zero},
    {"KONTO", Text, 50},
};
constexpr BaseIndex iKPKW_LISTA[] = {
    {"KPKW_ID", "KPKW_ID", false, false},
    {"PrimaryKey", "ID", true, true},
};

// One definition serves both OPERACJA and TRESC; a field added for one appears in the other as
// well.
constexpr BaseField fSlownik[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 50},
};

// The import accepts a report only when STAN_KASY_O equals STAN_KASY_P plus OBROTY_P less
// OBROTY_R: an opening of 100 with 50 in and 30 out needs a closing of 120. ILOSC_KP and ILOSC_KW
// must likewise match the number of slips in the period.
constexpr BaseField fRK[] = {
    {"ID", Long, 0, Auto},
    {"NUMER", Long, 0, _, zero},
    {"NUMER_R", Text, 30},
    {"OD_DNIA", Date},
    {"DO_DNIA", Date},
    {"NR_KASY", Int, 0, _, zero},
    {"STAN_KASY_P", Cur, 0, _, zero},
    {"STAN_KASY_O", Cur, 0, _, zero},
    {"ILOSC_KP", Int, 0, _, zero},
    {"ILOSC_KW", Int, 0, _, zero},
    {"OBROTY_P", Cur, 0, _, zero},
    {"OBROTY_R", Cur, 0, _, zero},
};
// The import looks up RK by NR_KASY for each slip whose desk has a place here, to see whether a
// report already covers its day.
constexpr BaseIndex iRK[] = {
    {"NR_KASY", "NR_KASY", false, false},
    {"PrimaryKey", "ID", true, true},
};

constexpr BaseTable kTables[] = {
    {"tWersja", ftWersja, {}},
    {"FIRMA", fFIRMA, {}},
    {"KASY", fKASY, key},
    {"KONTRAHENCI", fKONTRAHENCI, iKONTRAHENCI},
    {"KPKW", fKPKW, iKPKW},
    {"KPKW_LISTA", fKPKW_LISTA, iKPKW_LISTA},
    {"OPERACJA", fSlownik, key},
    {"RK", fRK, iRK},
    {"TRESC", fSlownik, key},
};
// clang-format on

} // namespace

// The span views a constant array that lasts as long as the program, so a caller may keep it
// without copying the tables.
std::span<const common::schema::BaseTable> baseTables() { return kTables; }

} // namespace kasa
