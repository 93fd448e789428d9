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
    int bezStawki = 0, bezIndeksu = 0, dlugiIndeks = 0;
    QStringList dlugieIndeksy;   // the first codes over 30 characters, whole
    int nieznanaStawka = 0;      // a rate that is none of the company's rates
    QStringList nieznaneStawki;  // those rates, each once, in file order
    int nieczytelne = 0;         // a number or date that cannot be read
    QStringList nieczytelnePola; // "A5 (ilosc)": the first records' codes and fields
    // stored cut to their columns
    int cieteNazwy = 0, cieteJm = 0;
};

// "tow07.dbf" for warehouse 7, "tow10.dbf" for 10.
QString PlikTowarow(qint16 numerPunktu);

// Adds every record of `towary` whose index no row of TOWARY of warehouse `magazyn` holds (compared
// as the database compares codes: Polish letters in any case) as one lot of that warehouse,
// department 1, in one transaction; a code held only by another warehouse is added. A table
// without `indeks` or `vat` is reported before anything is written. A record without a rate or
// with a rate that is none of the company's six (compared without letter case, numbers by their
// value; the company's text is stored), with an empty index or one over 30 characters, with a
// number or date that cannot be read (a quantity, minimum, price or purchase date: never taken
// as 0 or today), or with a code held or met earlier in the file is skipped; the name and the
// unit are cut to 30 and 10; one message says what was skipped, why, naming the rates and the
// first codes too long, held, repeated or with a value that cannot be read (with its field), or
// cut. A database failure
// rolls everything back and lists the engine's errors. Purchase dates the file lacks are `dzis`.
// After the commit the goods count as changed (Zmiany::Towary).
WynikImportuTowarow ImportujTowary(const platform::dbase::Table &towary, qint32 magazyn,
                                   platform::db::Database &db, QDate dzis);
// The same from the goods file of DOS warehouse `numerPunktu` of the folder; a missing file
// is reported.
WynikImportuTowarow ImportujTowary(const platform::dbase::Folder &dos, qint16 numerPunktu, qint32 magazyn,
                                   platform::db::Database &db, QDate dzis);

} // namespace magazyn
