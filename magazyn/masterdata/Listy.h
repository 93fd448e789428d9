#pragma once
// The work of the goods and customer lists, without widgets: loading the rows of a
// list, the filters' dictionaries and the deletions.

#include "common/lists/MemoryList.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace magazyn {

// Text of the department filter that lists every department.
inline constexpr char16_t WszystkieDzialy[] = u"-Wszystkie-";
// Text of the group filter that lists every customer.
inline constexpr char16_t WszyscyKontrahenci[] = u"-Wszyscy-";

// Columns of a goods list row. TowVat is the lot's purchase rate: two lots of one price bought at
// two rates are two rows that differ.
enum KolumnaTowaru { TowNazwa, TowIndeks, TowIlosc, TowIloscCalkowita, TowJm, TowNetto, TowBrutto, TowVat,
                     TowNumer, TowZakupNetto };

struct FiltrTowarow {
    qint32 magazyn = 1;       // NR_MAGAZYNU of the rows listed
    QString dzial;            // department name, or WszystkieDzialy
    bool stanyZerowe = false; // list rows whose quantity is zero
    bool dlaZakupu = false;   // for a purchase: every row whatever its quantity, purchase prices in the
                              // price columns, no purchase column
};

// Goods rows of one warehouse in name and index order, as list rows.
QList<common::ListRow> WczytajTowary(platform::db::Database &db, const FiltrTowarow &filtr);

// Names of the goods departments in stored order.
QStringList NazwyDzialow(platform::db::Database &db);
// ID of the row of `tabela` whose name is `nazwa` trimmed; 0 when empty or not found.
qint32 IdPoNazwie(platform::db::Database &db, const QString &tabela, const QString &nazwa);

enum class WynikUsuniecia {
    Usuniety,  // deleted
    Brak,      // no such row (deleted meanwhile)
    Powiazany, // a document line points to it: kept
    Odmowa,    // kept for the reason given
};

struct Usuniecie {
    WynikUsuniecia wynik = WynikUsuniecia::Brak;
    QString komunikat; // why the row was kept (Odmowa)
};

// Deletes one goods row unless a document line points to it (Powiazany) or it holds stock
// (Odmowa, naming its quantity and purchase value); the item's other lots in the warehouse
// then carry the total that remains. One transaction. Given `wczytany` (the row as the list
// showed it; `dlaZakupu` the list's purchase columns) nothing is deleted when the row stored is
// gone or shows otherwise in the list (another desk changed or deleted it meanwhile; the total of
// the item's lots is another lot's too and is not compared): Odmowa, saying so plainly.
Usuniecie UsunTowar(platform::db::Database &db, qint32 id, const common::ListRow *wczytany = nullptr,
                    bool dlaZakupu = false);

// Columns of a customer list row.
enum KolumnaKontrahenta { KonNazwa, KonUlica, KonKod, KonMiasto, KonNip, KonTelefon, KonNumer };

// Customers in ID order; `grupa` a group name or WszyscyKontrahenci.
QList<common::ListRow> WczytajKontrahentow(platform::db::Database &db, const QString &grupa);
// Names of the customer groups in stored order.
QStringList NazwyGrup(platform::db::Database &db);
// Why a customer (or supplier) may not be deleted: the number of the documents stored for it
// as buyer, supplier or payer; "" when none is.
QString PowodZachowaniaKontrahenta(platform::db::Database &db, qint32 id);
// Deletes one customer unless documents of it are stored (Odmowa with that reason), decided in
// the deletion's transaction. Given `wczytany` (the row as the list showed it) nothing is deleted
// when the customer stored is gone or shows otherwise in the list (another desk changed or
// deleted it meanwhile): Odmowa, saying so plainly.
Usuniecie UsunKontrahenta(platform::db::Database &db, qint32 id, const common::ListRow *wczytany = nullptr);

} // namespace magazyn
