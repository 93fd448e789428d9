#pragma once
// The goods of one warehouse of the DOS program (towNN.dbf) into the goods of one warehouse
// of the open company: one row per new index, in one transaction.

#include <QDate>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}
namespace platform::dbase {
class Folder;
class Table;
} // namespace platform::dbase

namespace magazyn {

struct WynikImportuTowarow {
    static constexpr int NazwanychIndeksow = 5; // codes the summary names of each kind
    bool ok = false; // committed
    int dodane = 0;
    int istniejace = 0; // index already held in the warehouse imported into
    int powtorzone = 0; // index of a record before it in the file (as the database compares codes)
    QStringList istniejaceIndeksy, powtorzoneIndeksy; // the first codes of each, in file order
    // skipped
    int bezStawki = 0, bezIndeksu = 0, dlugiIndeks = 0, dlugaStawka = 0;
    // stored cut to their columns
    int cieteNazwy = 0, cieteJm = 0;
};

// "tow07.dbf" for warehouse 7, "tow10.dbf" for 10.
QString PlikTowarow(qint16 numerPunktu);

// Adds every record of `towary` whose index no row of TOWARY of warehouse `magazyn` holds (compared
// as the database compares codes: Polish letters in any case) as one lot of that warehouse,
// department 1, in one transaction; a code held only by another warehouse is added. A table
// without `indeks` or `vat` is reported before anything is written. A record without a rate,
// with an empty index, an index over 30 or a rate over 2 characters, or a code held or met
// earlier in the file is skipped; the name and the unit are cut to 30 and 10; one message says
// what was skipped, why, naming the first codes held or repeated, or cut. A database failure
// rolls everything back and lists the engine's errors. Purchase dates the file lacks are `dzis`.
// After the commit the goods count as changed (Zmiany::Towary).
WynikImportuTowarow ImportujTowary(const platform::dbase::Table &towary, qint32 magazyn,
                                   platform::db::Database &db, QDate dzis);
// The same from the goods file of DOS warehouse `numerPunktu` of the folder; a missing file
// is reported.
WynikImportuTowarow ImportujTowary(const platform::dbase::Folder &dos, qint16 numerPunktu, qint32 magazyn,
                                   platform::db::Database &db, QDate dzis);

} // namespace magazyn
