#pragma once
// Look-ups in the dictionaries of the company database that have an ID and a NAZWA: the desks,
// the operations and the line texts. The table comes from the code; names and ids are bound.

#include <QString>

class QWidget;

namespace platform::db {
class Database;
}

namespace kasa::basDatabase {

enum class Slownik { Kasy, Operacja, Tresc };

// "KASY", "OPERACJA", "TRESC".
QString NazwaTabeli(Slownik slownik);
// The name of the row with that id; "" for the id 0, an id without a row or a row without a name.
QString NazwaWgId(platform::db::Database &db, qint32 id, Slownik slownik);
// The id of the first row of that name, as typed (a leading blank is searched for); 0 for a
// name of blanks only or one without a row. Letter case does not count, as in every look-up
// of the database.
qint32 IdWgNazwy(platform::db::Database &db, const QString &nazwa, Slownik slownik);
// Fills a combo box or list box with the names, by name unless `bezSortowania` (then in the
// order the table holds them); selects the first unless `bezWyboru` or there is none.
void FillNazwy(platform::db::Database &db, Slownik slownik, QWidget *lista, bool bezWyboru = false,
               bool bezSortowania = false);

// An SQL expression of a slip's whole text: the TRESC of every line of the slip whose KPKW row
// is `alias`, in the order they were stored, joined by "; " (Null for a slip with no text).
QString TrescSlipuSql(const QString &alias);

// Helpers of the list controls the look-ups and the desk list fill: a combo box or a list box.
namespace Listy {
void Wyczysc(QWidget *lista);
void Dodaj(QWidget *lista, const QString &tekst);
int Ilosc(const QWidget *lista);
void Wybierz(QWidget *lista, int pozycja);
int Wybrana(const QWidget *lista);
// The text of the entry at that position replaced; the choice stays.
void Zmien(QWidget *lista, int pozycja, const QString &tekst);
} // namespace Listy

} // namespace kasa::basDatabase
