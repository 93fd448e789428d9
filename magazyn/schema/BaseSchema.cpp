// Tables, fields and indexes of the base structure "3.00".
#include "magazyn/schema/BaseSchema.h"

#include "platform/db/Schema.h"

namespace magazyn {
namespace {

using platform::db::FieldType;

// Each short name holds a FieldType value as a plain number, so that an entry in the lists below
// fits on one line. The numbers themselves come from platform::db, so renumbering FieldType there
// changes what every list here declares.
constexpr qint32 Bool = qint32(FieldType::Boolean);
constexpr qint32 Byte = qint32(FieldType::Byte);
constexpr qint32 Int = qint32(FieldType::Integer);
constexpr qint32 Long = qint32(FieldType::Long);
constexpr qint32 Cur = qint32(FieldType::Currency);
constexpr qint32 Date = qint32(FieldType::Date);
constexpr qint32 Text = qint32(FieldType::Text);
constexpr qint32 Memo = qint32(FieldType::Memo);

// Fills the fourth place of a field entry, which marks the counter column. Places count by
// position: {"NUMER", Int, 0, _, num(0)} reads as name, type, text length, no counter, default 0.
// Types other than Text give 0 as the length.
constexpr bool Auto = true;
// Needed as a filler only when a default follows. An entry may also stop early: {"DATA_DOKUMENTU",
// Date} leaves the length, the counter mark, the default and the note at whatever BaseField gives
// them.
constexpr bool _ = false;

constexpr BaseDefault none{};
// A default is its kind, then a text pointer, then a number. For Bool fields the kind alone
// carries the value, so code that applies a default has to branch on the kind and not read the
// number.
constexpr BaseDefault yes{BaseDefault::True};
constexpr BaseDefault no{BaseDefault::False};
// Takes whole numbers only, as v is a qint32, and leaves the text pointer null. The kind is Number
// whatever the column's type: VAT1 is a Text field and still carries num(0).
constexpr BaseDefault num(qint32 v) { return {BaseDefault::Number, nullptr, v}; }
// Stores the pointer and makes no copy, so s must live as long as the lists do. The string
// literals passed here last for the whole run of the program.
constexpr BaseDefault txt(const char *s) { return {BaseDefault::Text, s, 0}; }

// clang-format off
constexpr BaseField fDOK_MAG_WEW[] = {
    {"ID", Long, 0, Auto},
    {"RODZAJ", Text, 2},
    {"NAZWA", Text, 30},
    {"NUMER", Int, 0, _, num(0)},
    {"NR_ROZSZERZENIE", Text, 30},
    {"NR_MAGAZYNU", Long, 0, _, num(0)},
    {"DATA_DOKUMENTU", Date},
    {"LISTA_TOWAROWA", Long, 0, _, num(0)},
    {"WARTOSC_NETTO", Cur, 0, _, num(0)},
    {"ROZLICZONY", Bool, 0, _, no},
};
// An index entry is its name, the field it covers, then the primary and the unique flag. RODZAJ,
// with both false, only speeds up lookups. LISTA_TOWAROWA is unique, so two rows cannot carry the
// same list number, and the field's default 0 counts as such a number too.
constexpr BaseIndex iDOK_MAG_WEW[] = {
    {"DATA_DOKUMENTU", "DATA_DOKUMENTU", false, false},
    {"LISTA_TOWAROWA", "LISTA_TOWAROWA", false, true},
    {"PrimaryKey", "ID", true, true},
    {"RODZAJ", "RODZAJ", false, false},
    {"ROZLICZONY", "ROZLICZONY", false, false},
};

// The sums stand in six numbered slots: NETTO1, VAT1, VAT1_W and BRUTTO1 share a number, and there
// are as many slots as VAT_stawka fields in fTPARAMETRY. VAT1 is Text of length 2 and can hold a
// code such as zw, while VAT1_W is an amount. A seventh slot would take four new fields here and
// four in fDOKUMENTY_ZAKUPU.
constexpr BaseField fDOKUMENTY_SPRZEDAZY[] = {
    {"ID", Long, 0, Auto},
    {"RODZAJ", Text, 28},
    {"DO_DOK", Memo, 0, _, txt("")},
    {"Do_DOK_WYK", Bool, 0, _, no},
    {"WYBRANY", Bool, 0, _, no},
    {"SCIAGA_Z_MAG", Bool, 0, _, yes},
    {"NUMER", Long, 0, _, num(0)},
    {"NR_ROZSZERZENIE", Text, 30},
    {"NR_KLIENTA", Long, 0, _, num(0)},
    {"KLIENT_NAZWA", Text, 50},
    {"KLIENT_NAZWA1", Text, 50},
    {"KLIENT_ULICA", Text, 40},
    {"KLIENT_KOD", Text, 6},
    {"KLIENT_MIASTO", Text, 30},
    {"KLIENT_NIP", Text, 14},
    {"KLIENT_REGON", Text, 50},
    {"PRZEDSTAWICIEL", Text, 50},
    {"WYSTAWIAJACY", Text, 50},
    {"Akwizytor", Text, 50},
    {"NR_PLATNIKA", Long, 0, _, num(0)},
    {"PLATNIK_NAZWA", Text, 50},
    {"PLATNIK_NAZWA1", Text, 50},
    {"PLATNIK_ULICA", Text, 40},
    {"PLATNIK_KOD", Text, 6},
    {"PLATNIK_MIASTO", Text, 30},
    {"PLATNIK_NIP", Text, 14},
    {"PLATNIK_REGON", Text, 50},
    {"NR_MAGAZYNU", Long, 0, _, num(0)},
    {"LISTA_TOWAROWA", Long, 0, _, num(0)},
    {"DATA_DOKUMENTU", Date},
    {"DATA_TRANSAKCJI", Date},
    {"FORMA_PLATNOSCi", Text, 20},
    {"DATA_platnosci", Date},
    {"W_CIAGU_DNI", Int, 0, _, num(0)},
    {"SRODEK_TRANSPORTU", Text, 30, _, num(0)},
    {"WARTOSC_NETTO", Cur, 0, _, num(0)},
    {"WARTOSC_VAT", Cur, 0, _, num(0)},
    {"WARTOSC_BRUTTO", Cur, 0, _, num(0)},
    {"ILE_ZAPLACONO", Cur, 0, _, num(0)},
    {"RABAT", Cur, 0, _, num(0)},
    {"ZAPLACONY", Bool},
    {"ROZLICZONY", Bool, 0, _, no},
    {"KORYGOWANY", Bool, 0, _, no},
    {"KierCenNetto", Bool, 0, _, no},
    {"NETTO1", Cur, 0, _, num(0)},
    {"NETTO2", Cur, 0, _, num(0)},
    {"NETTO3", Cur, 0, _, num(0)},
    {"NETTO4", Cur, 0, _, num(0)},
    {"NETTO5", Cur, 0, _, num(0)},
    {"NETTO6", Cur, 0, _, num(0)},
    {"VAT1", Text, 2, _, num(0)},
    {"VAT2", Text, 2, _, num(0)},
    {"VAT3", Text, 2, _, num(0)},
    {"VAT4", Text, 2, _, num(0)},
    {"VAT5", Text, 2, _, num(0)},
    {"VAT6", Text, 2, _, num(0)},
    {"VAT1_W", Cur, 0, _, num(0)},
    {"VAT2_W", Cur, 0, _, num(0)},
    {"VAT3_W", Cur, 0, _, num(0)},
    {"VAT4_W", Cur, 0, _, num(0)},
    {"VAT5_W", Cur, 0, _, num(0)},
    {"VAT6_W", Cur, 0, _, num(0)},
    {"BRUTTO1", Cur, 0, _, num(0)},
    {"BRUTTO2", Cur, 0, _, num(0)},
    {"BRUTTO3", Cur, 0, _, num(0)},
    {"BRUTTO4", Cur, 0, _, num(0)},
    {"BRUTTO5", Cur, 0, _, num(0)},
    {"BRUTTO6", Cur, 0, _, num(0)},
    {"KOREKTA_DO_DOKUMENTU", Long, 0, _, num(0)},
    {"KOREKTA_NAZWA", Text, 30},
};
// LISTA_TOWAROWA is unique while its field defaults to 0, so at most one sale can be left at the
// default; a document needs a list number of its own when it is stored. NUMER is indexed without
// being unique, so a number alone does not identify a sale.
constexpr BaseIndex iDOKUMENTY_SPRZEDAZY[] = {
    {"DATA_DOKUMENTU", "DATA_DOKUMENTU", false, false},
    {"KORYGOWANY", "KORYGOWANY", false, false},
    {"LISTA_TOWAROWA", "LISTA_TOWAROWA", false, true},
    {"NR_KLIENTA", "NR_KLIENTA", false, false},
    {"NR_MAGAZYNU", "NR_MAGAZYNU", false, false},
    {"NUMER", "NUMER", false, false},
    {"PrimaryKey", "ID", true, true},
    {"RODZAJ", "RODZAJ", false, false},
    {"ZAPLACONY", "ZAPLACONY", false, false},
};

// Close to fDOKUMENTY_SPRZEDAZY but not equal to it. Purchases add NR_DOKUMENTU_DOSTAWCY and
// KLIENT_NIP_TMP and have no payer fields, RABAT or KierCenNetto; RODZAJ is 20 long against 28 and
// WYSTAWIAJACY 40 against 50. Code that serves both kinds must address fields by name and keep to
// the shorter lengths.
constexpr BaseField fDOKUMENTY_ZAKUPU[] = {
    {"ID", Long, 0, Auto},
    {"RODZAJ", Text, 20},
    {"NUMER", Long, 0, _, num(0)},
    {"NR_ROZSZERZENIE", Text, 30},
    {"NR_DOKUMENTU_DOSTAWCY", Text, 30},
    {"WYBRANY", Bool, 0, _, no},
    {"SCIAGA_Z_MAG", Bool, 0, _, yes},
    {"NR_KLIENTA", Long, 0, _, num(0)},
    {"KLIENT_NAZWA", Text, 50},
    {"KLIENT_ULICA", Text, 40},
    {"KLIENT_KOD", Text, 6},
    {"KLIENT_MIASTO", Text, 30},
    {"KLIENT_NIP", Text, 14},
    {"KLIENT_REGON", Text, 50},
    {"KLIENT_NIP_TMP", Bool, 0, _, no},
    {"WYSTAWIAJACY", Text, 40},
    {"NR_MAGAZYNU", Long, 0, _, num(0)},
    {"LISTA_TOWAROWA", Long, 0, _, num(0)},
    {"DATA_DOKUMENTU", Date},
    {"DATA_TRANSAKCJI", Date},
    {"WARTOSC_NETTO", Cur, 0, _, num(0)},
    {"WARTOSC_VAT", Cur, 0, _, num(0)},
    {"WARTOSC_BRUTTO", Cur, 0, _, num(0)},
    {"ILE_ZAPLACONO", Cur, 0, _, num(0)},
    {"ZAPLACONY", Bool},
    {"ROZLICZONY", Bool, 0, _, no},
    {"KORYGOWANY", Bool, 0, _, no},
    {"DATA_platnosci", Date},
    {"FORMA_PLATNOSCi", Text, 20},
    {"W_CIAGU_DNI", Int, 0, _, num(0)},
    {"NETTO1", Cur, 0, _, num(0)},
    {"NETTO2", Cur, 0, _, num(0)},
    {"NETTO3", Cur, 0, _, num(0)},
    {"NETTO4", Cur, 0, _, num(0)},
    {"NETTO5", Cur, 0, _, num(0)},
    {"NETTO6", Cur, 0, _, num(0)},
    {"VAT1", Text, 2, _, num(0)},
    {"VAT2", Text, 2, _, num(0)},
    {"VAT3", Text, 2, _, num(0)},
    {"VAT4", Text, 2, _, num(0)},
    {"VAT5", Text, 2, _, num(0)},
    {"VAT6", Text, 2, _, num(0)},
    {"VAT1_W", Cur, 0, _, num(0)},
    {"VAT2_W", Cur, 0, _, num(0)},
    {"VAT3_W", Cur, 0, _, num(0)},
    {"VAT4_W", Cur, 0, _, num(0)},
    {"VAT5_W", Cur, 0, _, num(0)},
    {"VAT6_W", Cur, 0, _, num(0)},
    {"BRUTTO1", Cur, 0, _, num(0)},
    {"BRUTTO2", Cur, 0, _, num(0)},
    {"BRUTTO3", Cur, 0, _, num(0)},
    {"BRUTTO4", Cur, 0, _, num(0)},
    {"BRUTTO5", Cur, 0, _, num(0)},
    {"BRUTTO6", Cur, 0, _, num(0)},
    {"KOREKTA_DO_DOKUMENTU", Long, 0, _, num(0)},
    {"KOREKTA_NAZWA", Text, 30},
};
// ID is covered twice, by a unique index of its own name and by the primary key. ROZLICZONY is
// indexed here but not for sales, so the same filter costs a full scan there.
constexpr BaseIndex iDOKUMENTY_ZAKUPU[] = {
    {"DATA_DOKUMENTU", "DATA_DOKUMENTU", false, false},
    {"ID", "ID", false, true},
    {"KORYGOWANY", "KORYGOWANY", false, false},
    {"LISTA_TOWAROWA", "LISTA_TOWAROWA", false, true},
    {"NR_KLIENTA", "NR_KLIENTA", false, false},
    {"NR_MAGAZYNU", "NR_MAGAZYNU", false, false},
    {"NUMER", "NUMER", false, false},
    {"PrimaryKey", "ID", true, true},
    {"RODZAJ", "RODZAJ", false, false},
    {"ROZLICZONY", "ROZLICZONY", false, false},
    {"ZAPLACONY", "ZAPLACONY", false, false},
};

// An order row holds no sums, payment fields or correction marks, unlike sales and purchases.
// Amounts exist only per line, in the W_ fields of fLISTY_TOWAROWE_ZAMOWIENIA, and a total has to
// be added up from those.
constexpr BaseField fDOKUMENTY_ZAMOWIENIA[] = {
    {"ID", Long, 0, Auto},
    {"RODZAJ", Text, 20},
    {"NUMER", Long, 0, _, num(0)},
    {"NR_ROZSZERZENIE", Text, 30},
    {"NR_KLIENTA", Long, 0, _, num(0)},
    {"KLIENT_NAZWA", Text, 50},
    {"KLIENT_ULICA", Text, 40},
    {"KLIENT_KOD", Text, 6},
    {"KLIENT_MIASTO", Text, 30},
    {"KLIENT_NIP", Text, 14},
    {"KLIENT_REGON", Text, 50},
    {"WYSTAWIAJACY", Text, 40},
    {"NR_MAGAZYNU", Long, 0, _, num(0)},
    {"LISTA_TOWAROWA", Long, 0, _, num(0)},
    {"DATA_DOKUMENTU", Date},
};
// LISTA_TOWAROWA is not unique for orders, so this structure does not stop two orders from
// carrying the same list number. The name PrimaryKey recurs in many lists: an index is identified
// only by table and index name together.
constexpr BaseIndex iDOKUMENTY_ZAMOWIENIA[] = {
    {"PrimaryKey", "ID", true, true},
};

// These lists describe fields and indexes but no relations. DZIAL_TOWAROWY in fTOWARY is a Long
// like ID here, yet nothing in the lists ties the two, so the code that writes or deletes rows has
// to keep them matching.
constexpr BaseField fDZIALY_TOWAROWE[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 30},
    {"OPIS", Text, 50},
    {"WYBRANY", Bool, 0, _, no},
};
constexpr BaseIndex iDZIALY_TOWAROWE[] = {
    {"PrimaryKey", "ID", true, true},
    {"WYBRANY", "WYBRANY", false, false},
};

// Has no counter, and kTables gives it no indexes, so the structure does not keep a second row
// out. PRAWNA_FIZYCZNA, PLATNIK_VAT and NIP_TMP are Bool here but Int in fKONTRAHENCI, where they
// can hold more than two states; code that handles both tables must convert between them.
constexpr BaseField fFIRMA[] = {
    {"NAZWA", Text, 50},
    {"NAZWA1", Text, 50},
    {"NAZWA_SKROCONA", Text, 50},
    {"PRAWNA_FIZYCZNA", Bool},
    {"FORMA_PRAWNA", Text, 20},
    {"ULICA", Text, 40},
    {"NR_DOMU", Text, 10},
    {"NR_LOKALU", Text, 10},
    {"KOD", Text, 6},
    {"POCZTA", Text, 20},
    {"SKRYTKA_POCZTOWA", Text, 15},
    {"GMINA", Text, 50},
    {"MIASTO", Text, 30},
    {"WOJEWODZTWO", Text, 50},
    {"KRAJ", Text, 50},
    {"TELEFON", Text, 20},
    {"FAX", Text, 20},
    {"TELEX", Text, 20},
    {"PRZEDSTAWICIEL", Text, 40},
    {"PLATNIK_VAT", Bool, 0, _, yes},
    {"NIP", Text, 14},
    {"NIP_TMP", Bool, 0, _, no},
    {"REGON", Text, 50},
    {"NR_ZEZWOLENIA", Text, 15},
    {"DATA_ROZPOCZECIA", Date},
    {"ORG_REJ_NAZWA", Text, 50},
    {"ORG_REJ_NAZWA_REJESTRU", Text, 50},
    {"ORG_REJ_DATA_REJESTRACJI", Date},
    {"ORG_REJ_NUMER", Text, 11},
    {"ZAKLAD_CHRONIONY", Bool},
    {"BANK_NAZWA", Text, 40, _, txt("")},
    {"BANK_KONTAKT", Text, 40, _, txt("")},
    {"US_NAZWA", Text, 50},
    {"US_ULICA", Text, 40},
    {"US_KOD", Text, 6},
    {"US_MIASTO", Text, 30},
    {"US_BANK_NAZWA", Text, 40},
    {"ZUS_NAZWA", Text, 50},
    {"ZUS_ULICA", Text, 40},
    {"ZUS_KOD", Text, 6},
    {"ZUS_MIASTO", Text, 30},
    {"ZUS_NKP", Text, 20},
    {"ZUS_EKD", Text, 20},
    {"ZUS_BANK_NAZWA", Text, 40},
    {"bank_konto", Text, 50},
    {"us_bank_konto", Text, 50},
    {"zus_bank_konto", Text, 50},
};

// WYBRANY is an Int here, while the same name is Bool in fDZIALY_TOWAROWE, fKONTRAHENCI, fMAGAZYNY
// and fTOWARY. A routine shared between these tables has to allow for both types.
constexpr BaseField fGRUPY_KONTRAHENTOW[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 20},
    {"WYBRANY", Int, 0, _, num(0)},
};
constexpr BaseIndex iGRUPY_KONTRAHENTOW[] = {
    {"PrimaryKey", "ID", true, true},
    {"WYBRANY", "WYBRANY", false, false},
};

// ID comes second here and in fTOWARY, after WYBRANY, so the counter is to be found by its Auto
// mark and not by place. The lengths of NAZWA 50, ULICA 40, KOD 6, MIASTO 30 and NIP 14 recur in
// the KLIENT_ fields of the documents; widening one here without those leaves values that do not
// fit there.
constexpr BaseField fKONTRAHENCI[] = {
    {"WYBRANY", Bool, 0, _, no},
    {"ID", Long, 0, Auto},
    {"ODBIORCA", Int, 0, _, num(0)},
    {"PRAWNA_FIZYCZNA", Int, 0, _, num(0)},
    {"FORMA_PRAWNA", Text, 20},
    {"GRUPA", Long, 0, _, num(0)},
    {"NAZWA", Text, 50},
    {"NAZWA1", Text, 50},
    {"ULICA", Text, 40},
    {"KOD", Text, 6},
    {"MIASTO", Text, 30},
    {"TELEFON", Text, 40},
    {"FAX", Text, 20},
    {"TELEX", Text, 20},
    {"PRZEDSTAWICIEL", Text, 50},
    {"KONTAKT", Text, 40},
    {"PLATNIK_VAT", Int, 0, _, num(0)},
    {"NIP", Text, 14},
    {"NIP_TMP", Int, 0, _, num(0)},
    {"REGON", Text, 50},
    {"NR_ZEZWOLENIA", Text, 15},
    {"BANK_NAZWA", Text, 40, _, txt("")},
    {"MAX_KREDYT", Cur, 0, _, num(0)},
    {"RABAT", Cur, 0, _, num(0)},
    {"SALDO_ROZLICZEN", Cur, 0, _, num(0)},
    {"OPIS", Text, 100},
    {"DOSTAWA_NAZWA", Text, 50},
    {"DOSTAWA_ULICA", Text, 40},
    {"DOSTAWA_KOD", Text, 6},
    {"DOSTAWA_MIASTO", Text, 30},
    {"bank_konto", Text, 50},
    {"Kredyt_jest", Bool, 0, _, no},
    {"Kredyt_udzielono", Cur, 0, _, num(0)},
    {"Kredyt_wykorzystano", Cur, 0, _, num(0)},
    {"Kredyt_Bilans", Cur, 0, _, num(0)},
};
// ODB_DOST covers the field ODBIORCA, so an index name cannot be taken for a field name. NAZWA is
// not unique: two rows may bear the same name, and only ID tells them apart.
constexpr BaseIndex iKONTRAHENCI[] = {
    {"GRUPA", "GRUPA", false, false},
    {"NAZWA", "NAZWA", false, false},
    {"ODB_DOST", "ODBIORCA", false, false},
    {"PrimaryKey", "ID", true, true},
    {"PRZEDSTAWICIEL", "PRZEDSTAWICIEL", false, false},
    {"WYBRANY", "WYBRANY", false, false},
};

// NAZWA and INDEKS are as long as in fTOWARY, so a line can hold the texts beside NR_TOWARU and
// keep them when the goods row changes. JM is shorter, 6 against 10. ILOSC has the same type as
// the prices, so parts of a unit can be stored, which Int would not allow.
constexpr BaseField fLISTA_MM[] = {
    {"ID", Long, 0, Auto},
    {"NR_LISTY", Long, 0, _, num(0)},
    {"NR_TOWARU", Long, 0, _, num(0)},
    {"NAZWA", Text, 30},
    {"INDEKS", Text, 30},
    {"ILOSC", Cur, 0, _, num(0)},
    {"JM", Text, 6},
    {"CENA_ZAKUPU_N", Cur, 0, _, num(0)},
    {"VAT_STAWKA", Text, 2},
    {"VAT_WARTOSC", Cur, 0, _, num(0)},
    {"CENA_ZAKUPU_B", Cur, 0, _, num(0)},
};
// NR_LISTY must stay non-unique, since all the lines of one list carry the same number; making it
// unique would limit a list to a single line. On the document side, LISTA_TOWAROWA in iMM is
// unique.
constexpr BaseIndex iLISTA_MM[] = {
    {"ID", "ID", false, true},
    {"NR_LISTY", "NR_LISTY", false, false},
    {"NR_TOWARU", "NR_TOWARU", false, false},
    {"PrimaryKey", "ID", true, true},
};

// The W_ fields store net, VAT and gross a second time beside the CENA_ fields. Nothing in the
// structure keeps the two groups in step, so code that changes ILOSC or a price has to write both.
constexpr BaseField fLISTA_PROTOKOL[] = {
    {"ID", Long, 0, Auto},
    {"NR_LISTY", Long, 0, _, num(0)},
    {"NR_TOWARU", Long, 0, _, num(0)},
    {"NAZWA", Text, 30},
    {"INDEKS", Text, 30},
    {"ILOSC", Cur, 0, _, num(0)},
    {"JM", Text, 6},
    {"CENA_ZAKUPU_N", Cur, 0, _, num(0)},
    {"VAT_STAWKA", Text, 2},
    {"VAT_WARTOSC", Cur, 0, _, num(0)},
    {"CENA_ZAKUPU_B", Cur, 0, _, num(0)},
    {"W_CENA_ZAKUPU_N", Cur, 0, _, num(0)},
    {"W_VAT_WARTOSC", Cur, 0, _, num(0)},
    {"W_CENA_ZAKUPU_B", Cur, 0, _, num(0)},
    {"SWW", Text, 15},
    {"DATA_OTRZYMANIA", Date},
    {"NR_DOWODU", Text, 15},
    {"PROCENT_UBYTKU", Cur, 0, _, num(0)},
};
constexpr BaseIndex iLISTA_PROTOKOL[] = {
    {"NR_LISTY", "NR_LISTY", false, false},
    {"NR_TOWARU", "NR_TOWARU", false, false},
    {"PrimaryKey", "ID", true, true},
};

// These fifteen fields also open fLISTA_PROTOKOL, with the same order, types and lengths. A length
// changed in one list alone would break copying lines between the two tables.
constexpr BaseField fLISTA_TOWAROWA_MAG_WEW[] = {
    {"ID", Long, 0, Auto},
    {"NR_LISTY", Long, 0, _, num(0)},
    {"NR_TOWARU", Long, 0, _, num(0)},
    {"NAZWA", Text, 30},
    {"INDEKS", Text, 30},
    {"ILOSC", Cur, 0, _, num(0)},
    {"JM", Text, 6},
    {"CENA_ZAKUPU_N", Cur, 0, _, num(0)},
    {"VAT_STAWKA", Text, 2},
    {"VAT_WARTOSC", Cur, 0, _, num(0)},
    {"CENA_ZAKUPU_B", Cur, 0, _, num(0)},
    {"W_CENA_ZAKUPU_N", Cur, 0, _, num(0)},
    {"W_VAT_WARTOSC", Cur, 0, _, num(0)},
    {"W_CENA_ZAKUPU_B", Cur, 0, _, num(0)},
    {"SWW", Text, 15},
};
constexpr BaseIndex iLISTA_TOWAROWA_MAG_WEW[] = {
    {"ID", "ID", false, true},
    {"NR_LISTY", "NR_LISTY", false, false},
    {"NR_TOWARU", "NR_TOWARU", false, false},
    {"PrimaryKey", "ID", true, true},
};

// NAZWA takes 30 characters, as for goods, while the name of a service is a Memo in fUSLUGI.
// USLUGA_nazwa is a Memo as well and so has room for the full name, with USLUGA_JEST, by default
// no, marking such a line.
constexpr BaseField fLISTY_TOWAROWE_SPRZEDAZY[] = {
    {"ID", Long, 0, Auto},
    {"NR_LISTY", Long, 0, _, num(0)},
    {"NR_TOWARU", Long, 0, _, num(0)},
    {"NAZWA", Text, 30},
    {"INDEKS", Text, 30},
    {"USLUGA_JEST", Bool, 0, _, no},
    {"USLUGA_nazwa", Memo},
    {"SWW", Text, 15},
    {"ILOSC", Cur, 0, _, num(0)},
    {"JM", Text, 6},
    {"CENA_SPRZEDAZY_N", Cur, 0, _, num(0)},
    {"VAT_STAWKA", Text, 2},
    {"VAT_WARTOSC", Cur, 0, _, num(0)},
    {"CENA_SPRZEDAZY_B", Cur, 0, _, num(0)},
    {"W_CENA_SPRZEDAZY_N", Cur, 0, _, num(0)},
    {"W_VAT_WARTOSC", Cur, 0, _, num(0)},
    {"W_CENA_SPRZEDAZY_B", Cur, 0, _, num(0)},
    {"WARTOSC_CENA_ZAKUPU_N", Cur, 0, _, num(0)},
    {"WARTOSC_CENA_ZAKUPU_B", Cur, 0, _, num(0)},
    {"RABAT", Cur, 0, _, num(0)},
};
// The primary key names its field id while the list above spells it ID. Code that looks the field
// up by name must ignore case, or it finds no field for this index.
constexpr BaseIndex iLISTY_TOWAROWE_SPRZEDAZY[] = {
    {"NR_LISTY", "NR_LISTY", false, false},
    {"NR_TOWARU", "NR_TOWARU", false, false},
    {"PrimaryKey", "id", true, true},
};

// Prices are named CENA_N and CENA_B here, where sales lines say CENA_SPRZEDAZY_N and
// CENA_SPRZEDAZY_B. SQL that copies order lines into a sale therefore has to name the columns on
// both sides. The WARTOSC_CENA_ZAKUPU_ fields of a sale have no counterpart here.
constexpr BaseField fLISTY_TOWAROWE_ZAMOWIENIA[] = {
    {"ID", Long, 0, Auto},
    {"NR_LISTY", Long, 0, _, num(0)},
    {"NR_TOWARU", Long, 0, _, num(0)},
    {"NAZWA", Text, 30},
    {"INDEKS", Text, 30},
    {"USLUGA_JEST", Bool, 0, _, no},
    {"USLUGA_nazwa", Memo},
    {"SWW", Text, 15},
    {"ILOSC", Cur, 0, _, num(0)},
    {"JM", Text, 6},
    {"CENA_N", Cur, 0, _, num(0)},
    {"VAT_STAWKA", Text, 2},
    {"VAT_WARTOSC", Cur, 0, _, num(0)},
    {"CENA_B", Cur, 0, _, num(0)},
    {"W_CENA_N", Cur, 0, _, num(0)},
    {"W_VAT_WARTOSC", Cur, 0, _, num(0)},
    {"W_CENA_B", Cur, 0, _, num(0)},
    {"RABAT", Cur, 0, _, num(0)},
};
constexpr BaseIndex iLISTY_TOWAROWE_ZAMOWIENIA[] = {
    {"NR_LISTY", "NR_LISTY", false, false},
    {"NR_TOWARU", "NR_TOWARU", false, false},
    {"PrimaryKey", "id", true, true},
};

// JM is 10 long as in fTOWARY, against 6 in the other line lists: opakowanie, with ten letters,
// fits here and not there. VAT_STAWKA also stands before CENA_ZAKUPU_N instead of after it, so
// copying by position would mix up rate and price. There are no service fields.
constexpr BaseField fLISTY_TOWAROWE_ZAKUPU[] = {
    {"ID", Long, 0, Auto},
    {"NR_LISTY", Long, 0, _, num(0)},
    {"NR_TOWARU", Long, 0, _, num(0)},
    {"NAZWA", Text, 30},
    {"INDEKS", Text, 30},
    {"SWW", Text, 15},
    {"ILOSC", Cur, 0, _, num(0)},
    {"JM", Text, 10},
    {"VAT_STAWKA", Text, 2},
    {"CENA_ZAKUPU_N", Cur, 0, _, num(0)},
    {"VAT_WARTOSC", Cur, 0, _, num(0)},
    {"CENA_ZAKUPU_B", Cur, 0, _, num(0)},
    {"W_CENA_ZAKUPU_N", Cur, 0, _, num(0)},
    {"W_VAT_WARTOSC", Cur, 0, _, num(0)},
    {"W_CENA_ZAKUPU_B", Cur, 0, _, num(0)},
};
constexpr BaseIndex iLISTY_TOWAROWE_ZAKUPU[] = {
    {"NR_LISTY", "NR_LISTY", false, false},
    {"NR_TOWARU", "NR_TOWARU", false, false},
    {"PrimaryKey", "ID", true, true},
};

// The fields from Nr_kasy to ZamowienieDoDostawcy default to 1, not to 0 like most numbers in
// these lists. Every row has its own set, so two rows can stand at the same number for the same
// kind of document, which fits NUMER not being unique in iDOKUMENTY_SPRZEDAZY.
constexpr BaseField fMAGAZYNY[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 20},
    {"ULICA", Text, 40},
    {"KOD", Text, 6},
    {"MIASTO", Text, 30},
    {"TELEFON", Text, 20},
    {"FAX", Text, 20},
    {"DOKUMENT_ROZSZERZENIE", Text, 5},
    {"Nr_kasy", Long, 0, _, num(1)},
    {"Paragon", Long, 0, _, num(1)},
    {"Rachunek", Long, 0, _, num(1)},
    {"Faktura", Long, 0, _, num(1)},
    {"Paragon_kor", Long, 0, _, num(1)},
    {"Rachunek_kor", Long, 0, _, num(1)},
    {"Faktura_kor", Long, 0, _, num(1)},
    {"Zakup", Long, 0, _, num(1)},
    {"Zakup_kor", Long, 0, _, num(1)},
    {"RW", Long, 0, _, num(1)},
    {"PW", Long, 0, _, num(1)},
    {"MM", Long, 0, _, num(1)},
    {"Nota_kor", Long, 0, _, num(1)},
    {"FakturaProforma", Long, 0, _, num(1)},
    {"WZ", Long, 0, _, num(1)},
    {"WZ_kor", Long, 0, _, num(1)},
    {"ZamowienieDlaOdbiorcy", Long, 0, _, num(1)},
    {"ZamowienieDoDostawcy", Long, 0, _, num(1)},
    {"WYBRANY", Bool, 0, _, no},
};
// NAZWA is unique here, unlike in iKONTRAHENCI, so adding or renaming a row to a name already in
// the table fails in the database.
constexpr BaseIndex iMAGAZYNY[] = {
    {"NAZWA", "NAZWA", false, true},
    {"PrimaryKey", "ID", true, true},
    {"WYBRANY", "WYBRANY", false, false},
};

// Carries two numbers, Z_MAGAZYNU and DO_MAGAZYNU, where other documents have a single
// NR_MAGAZYNU. A search for everything that touches one of them must test both fields, and neither
// is indexed.
constexpr BaseField fMM[] = {
    {"ID", Long, 0, Auto},
    {"NUMER", Long, 0, _, num(0)},
    {"NR_ROZSZERZENIE", Text, 30},
    {"DATA_DOKUMENTU", Date},
    {"Z_MAGAZYNU", Long, 0, _, num(0)},
    {"DO_MAGAZYNU", Long, 0, _, num(0)},
    {"ROZLICZONY", Bool, 0, _, no},
    {"LISTA_TOWAROWA", Long, 0, _, num(0)},
    {"WARTOSC_NETTO", Cur, 0, _, num(0)},
};
constexpr BaseIndex iMM[] = {
    {"DATA_DOKUMENTU", "DATA_DOKUMENTU", false, false},
    {"LISTA_TOWAROWA", "LISTA_TOWAROWA", false, true},
    {"NUMER", "NUMER", false, false},
    {"PrimaryKey", "ID", true, true},
    {"ROZLICZONY", "ROZLICZONY", false, false},
};

// RODZAJ is an Int here, while sales, purchases and orders keep it as Text, so the values cannot
// be compared across these tables. The two TRESC_ texts are 255 long, the greatest Text length in
// these lists; longer texts use Memo, as DO_DOK does for sales.
constexpr BaseField fNOTY_KORYGUJACE[] = {
    {"ID", Long, 0, Auto},
    {"NUMER", Long, 0, _, num(0)},
    {"DATA_DOKUMENTU", Date},
    {"RODZAJ", Int, 0, _, num(0)},
    {"DOK_KOR_ID", Long, 0, _, num(0)},
    {"DOK_KOR_NAZWA", Text, 50},
    {"DOK_KOR_DATA", Date},
    {"DOK_KOR_DATA_TRANSAKCJI", Date},
    {"NR_KLIENTA", Long, 0, _, num(0)},
    {"KLIENT_NAZWA", Text, 50},
    {"KLIENT_ULICA", Text, 40},
    {"KLIENT_KOD", Text, 6},
    {"KLIENT_MIASTO", Text, 30},
    {"KLIENT_NIP", Text, 14},
    {"KLIENT_REGON", Text, 50},
    {"KLIENT_NIP_TMP", Bool, 0, _, no},
    {"TRESC_DO_SKORYGOWANIA", Text, 255},
    {"TRESC_PRAWIDLOWA", Text, 255},
};
// NUMER is unique, unlike for sales, purchases and MM, and the table has no NR_ROZSZERZENIE or
// NR_MAGAZYNU to tell equal numbers apart. A row stored with the default 0 keeps the next such row
// out.
constexpr BaseIndex iNOTY_KORYGUJACE[] = {
    {"DATA_DOKUMENTU", "DATA_DOKUMENTU", false, false},
    {"NR_KLIENTA", "NR_KLIENTA", false, false},
    {"NUMER", "NUMER", false, true},
    {"PrimaryKey", "ID", true, true},
};

// Has no NUMER field: beside the ID, a row is told apart by NAZWA, only 23 long, and by its date.
// A single sum, WARTOSC_RAZEM, stands in place of the net, VAT and gross of other documents.
constexpr BaseField fPROTOKOL_ZNISZCZENIA[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 23},
    {"DATA_DOKUMENTU", Date},
    {"LISTA_TOWAROWA", Long, 0, _, num(0)},
    {"NR_MAGAZYNU", Long, 0, _, num(0)},
    {"W_OBECNOSCI", Text, 40},
    {"WARTOSC_RAZEM", Cur, 0, _, num(0)},
    {"PRZYCZYNY", Text, 100},
    {"USUNIETO_PRZEZ", Text, 50},
    {"WNIOSKI_KOMISJI", Text, 100},
    {"UZASADNIENIE", Text, 100},
    {"OPINIA_KSIEGOWEGO", Text, 100},
    {"DECYZJA_WLASCICIELA", Text, 100},
    {"ROZLICZONY", Bool, 0, _, no},
};
constexpr BaseIndex iPROTOKOL_ZNISZCZENIA[] = {
    {"LISTA_TOWAROWA", "LISTA_TOWAROWA", false, true},
    {"PrimaryKey", "ID", true, true},
    {"ROZLICZONY", "ROZLICZONY", false, false},
};

// Same fields and indexes as fRW, but a table of its own with its own counter. ID 1 can exist in
// both, so an ID means something only together with its table.
constexpr BaseField fPW[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 30},
};
constexpr BaseIndex iPW[] = {
    {"ID", "ID", false, true},
    {"PrimaryKey", "ID", true, true},
};

constexpr BaseField fRABAT_PROGOWY[] = {
    {"ID", Long, 0, Auto},
    {"PROG", Cur, 0, _, num(0)},
    {"RABAT", Cur, 0, _, num(0)},
};
// PROG is unique, so one threshold can have only one RABAT. To change the discount of an existing
// threshold, its row has to be updated, as inserting another one fails.
constexpr BaseIndex iRABAT_PROGOWY[] = {
    {"PrimaryKey", "ID", true, true},
    {"PROG", "PROG", false, true},
};

constexpr BaseField fRW[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 30},
};
constexpr BaseIndex iRW[] = {
    {"ID", "ID", false, true},
    {"PrimaryKey", "ID", true, true},
};

// DOKUMENT holds a text and not the ID of a row, so an entry stays readable after its document is
// deleted, but cannot be joined to it by number. RODZAJ is a Byte and leaves room for small codes
// only.
constexpr BaseField fTOW_HIST[] = {
    {"ID", Long, 0, Auto},
    {"DATA", Date},
    {"RODZAJ", Byte, 0, _, num(0)},
    {"DOKUMENT", Text, 50},
    {"ILOSC", Cur, 0, _, num(0)},
};
constexpr BaseIndex iTOW_HIST[] = {
    {"DATA", "DATA", false, false},
    {"PrimaryKey", "ID", true, true},
    {"RODZAJ", "RODZAJ", false, false},
};

// Sale prices come in five pairs, CENA_SN_1 with CENA_SB_1 and so on. SN is net and SB gross: at
// rate 23 the service tests store 100 and 123. Five is also the number of Sprzedaz_marza_ fields
// and of cena1n to cena5n in fTPARAMETRY, so a sixth price touches all these groups. VAT_S and
// VAT_Z keep two rates per row.
constexpr BaseField fTOWARY[] = {
    {"WYBRANY", Bool, 0, _, no},
    {"ID", Long, 0, Auto},
    {"NAZWA", Text, 30},
    {"NAZWA_S", Text, 12, _, txt("")},
    {"INDEKS", Text, 30},
    {"OPIS", Text, 50},
    {"DZIAL_TOWAROWY", Long, 0, _, num(0)},
    {"CENA_SN_1", Cur, 0, _, num(0)},
    {"CENA_SN_2", Cur, 0, _, num(0)},
    {"CENA_SN_3", Cur, 0, _, num(0)},
    {"CENA_SN_4", Cur, 0, _, num(0)},
    {"CENA_SN_5", Cur, 0, _, num(0)},
    {"CENA_SB_1", Cur, 0, _, num(0)},
    {"CENA_SB_2", Cur, 0, _, num(0)},
    {"CENA_SB_3", Cur, 0, _, num(0)},
    {"CENA_SB_4", Cur, 0, _, num(0)},
    {"CENA_SB_5", Cur, 0, _, num(0)},
    {"VAT_S", Text, 2, _, txt("")},
    {"ILOSC", Cur, 0, _, num(0)},
    {"ILOSC_CALKOWITA", Cur, 0, _, num(0)},
    {"JM", Text, 10, _, txt("")},
    {"ILOSC_OPAKOWANIE", Cur, 0, _, num(0)},
    {"STAN_MINIMALNY", Cur, 0, _, num(0)},
    {"STAN_MAKSYMALNY", Cur, 0, _, num(0)},
    {"NR_MAGAZYNU", Long, 0, _, num(0)},
    {"UMIEJSCOWIENIE_MAGAZYN", Text, 40},
    {"RODZAJ_TOWARU", Text, 1},
    {"SWW", Text, 15},
    {"PLU", Cur, 0, _, num(0)},
    {"KOD_KRESKOWY", Text, 20, _, txt("")},
    {"KIERCENNETTO", Bool, 0, _, yes},
    {"CENA_ZAKUPU_N", Cur, 0, _, num(0)},
    {"VAT_Z", Text, 2, _, txt("")},
    {"WARTOSC_VAT", Cur, 0, _, num(0)},
    {"CENA_ZAKUPU_B", Cur, 0, _, num(0)},
    {"PROG_ZWROTU", Cur, 0, _, num(0)},
    {"DATA_ZAKUPU", Date},
    {"DATA_WAZNOSCI", Date},
};
// Neither INDEKS nor NAZWA is unique, so a lookup by either can return several rows and must not
// assume a single hit.
constexpr BaseIndex iTOWARY[] = {
    {"PrimaryKey", "ID", true, true},
    {"WYBRANY", "WYBRANY", false, false},
    {"NAZWA", "NAZWA", false, false},
    {"INDEKS", "INDEKS", false, false},
    {"DZIAL_TOWAROWY", "DZIAL_TOWAROWY", false, false},
    {"NR_MAGAZYNU", "NR_MAGAZYNU", false, false},
    {"RODZAJ_TOWARU", "RODZAJ_TOWARU", false, false},
    {"PLU", "PLU", false, false},
};

// This is the base form of the table. The service tests also use GTU and Nazwa_2, which are not
// among these fields, so a company database in use has more columns than are listed here. NAZWA is
// a Memo, so a name of 120 letters, as in those tests, is not bound by a Text length.
constexpr BaseField fUSLUGI[] = {
    {"ID", Long, 0, Auto},
    {"NAZWA", Memo, 0, _, txt("")},
    {"INDEKS", Text, 30},
    {"CENA_SN", Cur, 0, _, num(0)},
    {"CENA_SB", Cur, 0, _, num(0)},
    {"VAT_S", Text, 2, _, txt("")},
    {"JM", Text, 10, _, txt("")},
    {"SWW", Text, 15},
};
// INDEKS has no index, so the base structure accepts two services with the same one. The refusal
// of a duplicate that the tests expect is given by SlownikUslug::Dodaj.
constexpr BaseIndex iUSLUGI[] = {
    {"PrimaryKey", "ID", true, true},
};

// Has a counter, but kTables gives the table no indexes, so this list declares no primary key over
// ID.
constexpr BaseField fNOTKI[] = {
    {"ID", Long, 0, Auto},
    {"TEKST", Text, 200},
};

// Text and not a number, so that a version such as 3.00 keeps its zeros. The list declares the
// column only; the row with the value has to be written separately.
constexpr BaseField fWERSJA[] = {
    {"WERSJA", Text, 10},
};

// Settings stand as columns, not as name and value rows, so a new setting means a new field. A
// sixth place in an entry is a note on the field. The rate 0 fills both VAT_stawka2 and
// VAT_stawka5, so a slot cannot be found back from the rate alone. Obsługa_wg_indeksu has a letter
// outside ASCII, so its name has to be spelled exactly: SQLite ignores case for ASCII letters
// only.
constexpr BaseField fTPARAMETRY[] = {
    {"Tryb_magazynu", Long, 0, _, num(0)},
    {"Sprzedaz_marza_1", Cur, 0, _, num(10), "przy przyjmowaniu towaru na magazyn"},
    {"Sprzedaz_marza_2", Cur, 0, _, num(20)},
    {"Sprzedaz_marza_3", Cur, 0, _, num(30)},
    {"Sprzedaz_marza_4", Cur, 0, _, num(40)},
    {"Sprzedaz_marza_5", Cur, 0, _, num(50)},
    {"VAT_stawka1", Text, 2, _, txt("23")},
    {"VAT_stawka2", Text, 2, _, txt("0")},
    {"VAT_stawka3", Text, 2, _, txt("8")},
    {"VAT_stawka4", Text, 2, _, txt("5")},
    {"VAT_stawka5", Text, 2, _, txt("0")},
    {"VAT_stawka6", Text, 2, _, txt("zw")},
    {"VAT_standard", Long, 0, _, num(1)},
    {"Kierunek_cen_od_netto", Bool, 0, _, yes},
    {"Obsługa_wg_indeksu", Bool, 0, _, no, "Wybór towaru wg nazwy czy indeksu"},
    {"pf_do1", Bool, 0, _, no},
    {"pf_do2", Bool, 0, _, no},
    {"pf_do3", Bool, 0, _, no},
    {"pf_do4", Bool, 0, _, no},
    {"pf_do5", Bool, 0, _, no},
    {"print_druk_font", Text, 30, _, txt("Times New Roman CE")},
    {"print_podglad_font", Text, 30, _, txt("Times New Roman CE")},
    {"print_tekst0", Text, 100, _, txt("")},
    {"print_tekst1", Text, 100, _, txt("")},
    {"print_tekst2", Text, 100, _, txt("")},
    {"print_druk_linii", Bool, 0, _, yes},
    {"print_druk_platnika", Bool, 0, _, yes},
    {"print_druk_dodatkowe", Bool, 0, _, yes},
    {"print_druk_indeks", Bool, 0, _, yes},
    {"print_paragon_prosty", Bool, 0, _, yes},
    {"print_druk_org_kop", Bool, 0, _, yes},
    {"def_magazyny", Long, 0, _, num(0)},
    {"df_stopka1", Text, 40, _, txt("")},
    {"df_stopka2", Text, 40, _, txt("")},
    {"df_stopka3", Text, 40, _, txt("")},
    {"df_naglowek1", Text, 40, _, txt("")},
    {"df_naglowek2", Text, 40, _, txt("")},
    {"df_naglowek3", Text, 40, _, txt("")},
    {"df_port", Byte, 0, _, num(1)},
    {"rozszerz1", Text, 10, _, txt("")},
    {"rozszerz2", Text, 10, _, txt("")},
    {"cena1n", Text, 20, _, txt("")},
    {"cena2n", Text, 20, _, txt("")},
    {"cena3n", Text, 20, _, txt("")},
    {"cena4n", Text, 20, _, txt("")},
    {"cena5n", Text, 20, _, txt("")},
    {"ilosc_przecinek", Int, 0, _, num(2)},
    {"niepelne_opakowania", Bool, 0, _, yes},
    {"roz_z_mag", Bool, 0, _, yes},
    {"kom_roz", Bool, 0, _, yes},
    {"DRUK_POSNET", Bool, 0, _, no},
    {"formatdatasprz", Bool, 0, _, no},
    {"druksrodektransportu", Bool, 0, _, yes},
    {"KasaServer_zapis", Bool, 0, _, yes},
    {"Baza_Przelewy", Text, 255, _, txt("")},
    {"Baza_Kasa", Text, 255, _, txt("")},
    {"Wystaw_Przelewy", Bool, 0, _, no},
    {"Wystaw_Kasa", Bool, 0, _, no},
};

// Joins each table name to its fields and indexes, and a list left out of here does not reach
// callers. The pairing is by hand: nothing checks that both lists in a line belong to the same
// table, or that an index names an existing field. An empty {} stands for no indexes, as for
// FIRMA, NOTKI, WERSJA and tParametry. The string is the table's name, so tParametry keeps its own
// spelling.
constexpr BaseTable kTables[] = {
    {"DOK_MAG_WEW", fDOK_MAG_WEW, iDOK_MAG_WEW},
    {"DOKUMENTY_SPRZEDAZY", fDOKUMENTY_SPRZEDAZY, iDOKUMENTY_SPRZEDAZY},
    {"DOKUMENTY_ZAKUPU", fDOKUMENTY_ZAKUPU, iDOKUMENTY_ZAKUPU},
    {"DOKUMENTY_ZAMOWIENIA", fDOKUMENTY_ZAMOWIENIA, iDOKUMENTY_ZAMOWIENIA},
    {"DZIALY_TOWAROWE", fDZIALY_TOWAROWE, iDZIALY_TOWAROWE},
    {"FIRMA", fFIRMA, {}},
    {"GRUPY_KONTRAHENTOW", fGRUPY_KONTRAHENTOW, iGRUPY_KONTRAHENTOW},
    {"KONTRAHENCI", fKONTRAHENCI, iKONTRAHENCI},
    {"LISTA_MM", fLISTA_MM, iLISTA_MM},
    {"LISTA_PROTOKOL", fLISTA_PROTOKOL, iLISTA_PROTOKOL},
    {"LISTA_TOWAROWA_MAG_WEW", fLISTA_TOWAROWA_MAG_WEW, iLISTA_TOWAROWA_MAG_WEW},
    {"LISTY_TOWAROWE_SPRZEDAZY", fLISTY_TOWAROWE_SPRZEDAZY, iLISTY_TOWAROWE_SPRZEDAZY},
    {"LISTY_TOWAROWE_ZAMOWIENIA", fLISTY_TOWAROWE_ZAMOWIENIA, iLISTY_TOWAROWE_ZAMOWIENIA},
    {"LISTY_TOWAROWE_ZAKUPU", fLISTY_TOWAROWE_ZAKUPU, iLISTY_TOWAROWE_ZAKUPU},
    {"MAGAZYNY", fMAGAZYNY, iMAGAZYNY},
    {"MM", fMM, iMM},
    {"NOTY_KORYGUJACE", fNOTY_KORYGUJACE, iNOTY_KORYGUJACE},
    {"PROTOKOL_ZNISZCZENIA", fPROTOKOL_ZNISZCZENIA, iPROTOKOL_ZNISZCZENIA},
    {"PW", fPW, iPW},
    {"RABAT_PROGOWY", fRABAT_PROGOWY, iRABAT_PROGOWY},
    {"RW", fRW, iRW},
    {"TOW_HIST", fTOW_HIST, iTOW_HIST},
    {"TOWARY", fTOWARY, iTOWARY},
    {"USLUGI", fUSLUGI, iUSLUGI},
    {"NOTKI", fNOTKI, {}},
    {"WERSJA", fWERSJA, {}},
    {"tParametry", fTPARAMETRY, {}},
};
// clang-format on

} // namespace

// Returns a view, not a copy, in the order of kTables. The lists are constants that last for the
// whole run, so callers may keep the span and any pointer taken from it, but cannot change an
// entry through it.
std::span<const BaseTable> baseTables()
{
    return kTables;
}

} // namespace magazyn
