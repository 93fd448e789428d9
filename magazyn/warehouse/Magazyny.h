#pragma once
// The warehouses dictionary without its window: the rows of MAGAZYNY, their checks, and the
// add, change and delete with the rules that keep lots, documents and the current warehouse
// consistent.

#include "magazyn/masterdata/Slowniki.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn::magazyny {

inline constexpr int NajwiecejMagazynow = 20;

// The 17 counter columns, in the order the edit boxes write them.
extern const std::array<QString, 17> KolumnyLicznikow;

struct DaneMagazynu {
    qint32 id = 0;
    QString nazwa, ulica, kod, miasto, telefon, fax, rozszerzenie;
    QString kasa = QStringLiteral("1");
    std::array<QString, 17> liczniki; // texts of the counter boxes, in KolumnyLicznikow order
    DaneMagazynu() { liczniki.fill(QStringLiteral("1")); }
    bool operator==(const DaneMagazynu &) const = default;
};

// Rows ordered by name.
QList<DaneMagazynu> Lista(platform::db::Database &db);

// A counter box left: the whole number (a half to the even neighbour); nullopt when the
// text is not a number.
std::optional<qint32> Licznik(const QString &tekst);

// "Nowy" is refused at 20 warehouses: the refusal text, empty when a new one may be added.
QString PrzedDodaniem(platform::db::Database &db);
// Saves a new warehouse (id 0) or a change. Names are compared without regard to case: a
// name another warehouse has gets code 5, an empty one code 6; a counter that is no number
// or a text too long for its column is named in a box of its own. A change given `wczytany`
// (the row as the window read it) writes the data and only the counters whose boxes were changed
// (a number another desk issued meanwhile stays), and writes nothing when the stored row holds
// other values in those columns (another desk changed them meanwhile; compared inside the save's
// transaction): the refusal says what is stored and asks for the list to be read again.
// A suffix set or changed to one another warehouse has is asked about first (InnyZRozszerzeniem)
// and saved only with `wspolneRozszerzenie`; found inside the save without it (another desk gave
// it to another warehouse meanwhile) it writes nothing and says so.
DictResult Zapisz(platform::db::Database &db, const DaneMagazynu &d, const DaneMagazynu *wczytany = nullptr,
                  bool wspolneRozszerzenie = false);
// The name of another warehouse whose number suffix `d` sets or changes its own to (both
// warehouses' documents would print numbers of one series); empty when none has it, the suffix is
// empty or stays as stored.
QString InnyZRozszerzeniem(platform::db::Database &db, const DaneMagazynu &d);
// The question asked before such a save, naming the suffix and the other warehouse.
QString PytanieORozszerzenie(const QString &rozszerzenie, const QString &magazyn);
// Deletes a warehouse: the main one ("Systemowy"), the current one, and one that lots or
// documents carry are refused with code 2. Given `wczytany` (the row as the window's list showed
// it) nothing is deleted when the stored warehouse is gone or its data the list shows are no
// longer those (another desk changed or deleted it meanwhile; compared inside the deletion's
// transaction): the refusal says so plainly and asks for the list to be read again.
DictResult Usun(platform::db::Database &db, qint32 id, const DaneMagazynu *wczytany = nullptr);
// The refusal of a warehouse never deleted (the main one, the current one), told before the
// question whether to delete; none for any other.
std::optional<DictResult> NieDoUsuniecia(qint32 id);

} // namespace magazyn::magazyny
