#pragma once
// What each document taken from an order took of it (PRZYJECIA_ZAMOWIEN): one row for each line
// of the order a sale or a purchase took goods of, with the quantity taken. An order taken in
// part is taken again for what is left of it; the document's deletion or change gives back what
// it took. Every path that stores, deletes or changes a document taken from an order calls one
// step here, inside its own transaction:
//   - a save of a sale or purchase with an order records what its lines took (zapiszDokument);
//   - a deletion, and the removal of the stored version a change makes, forget it
//     (usunDokumentu); the changed version, stored under a new id, records again;
//   - an order's deletion forgets what was taken of it (usunZamowienia); its change, stored
//     under a new id with new lines, is taken by the same documents, each recorded again
//     (przeniesZamowienie);
//   - the data deletion empties the table with the documents.
// Goods are matched by their code (by name for goods without one), whatever line they stand on.
// Tables are named as the saves name them ("dokumenty_sprzedazy", "dokumenty_zakupu").

#include "platform/text/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace platform::db {
class Database;
}

namespace magazyn::PrzyjeciaZamowien {

// One line of an order and what the documents taken from it took of it.
struct Linia {
    qint32 id = 0;
    QString nazwa, indeks;
    Currency zamowiono, przyjeto;
    // what is left to take (never below zero)
    Currency zostalo() const { return przyjeto < zamowiono ? zamowiono - przyjeto : Currency(); }
};

// The order's lines in their order, each with what was taken of it.
QList<Linia> linie(platform::db::Database &db, qint32 zamowienie);

// How far an order was taken: the documents that name it and the sum of what they took. A
// document that took it since `wczytany` was read makes `przyjeteOd` true.
struct Stan {
    qint32 dokumentow = 0;
    Currency przyjeto;
};
Stan stan(platform::db::Database &db, qint32 zamowienie);
inline bool przyjeteOd(const Stan &teraz, const Stan &wczytany)
{
    return teraz.przyjeto > wczytany.przyjeto || teraz.dokumentow > wczytany.dokumentow;
}
// Taken in part: something taken, something left. Such an order is taken again for what is left
// without asking; one taken whole (or by documents that took none of its goods) is asked about.
bool wCzesci(const QList<Linia> &linie);
// An order's lines loaded into a grid array (`t`, [column][line], the order's lines in their
// order and one spare line after them, `wierszy` of them) made what is left to take of them: each
// line's quantity (column `ilosc`) what is left of it, a line taken whole left out; `wierszy`
// becomes the number of lines kept.
void zostaloWSiatce(QList<QVariantList> &t, int &wierszy, int ilosc, const QList<Linia> &linie);

// Records what document `dokument` of `tabela` took of the order it names (nothing when it names
// none, or the order is gone): each of its goods lines takes from the order's lines of the same
// goods, in their order, at most what each has left. What it sells over the order is not taken.
void zapiszDokument(platform::db::Database &db, const QString &tabela, qint32 dokument);
// Forgets what document `dokument` of `tabela` took: the order has it to take again.
void usunDokumentu(platform::db::Database &db, const QString &tabela, qint32 dokument);
// Forgets what was taken of order `zamowienie` (its deletion).
void usunZamowienia(platform::db::Database &db, qint32 zamowienie);
// Records what every document taken from order `zamowienie` (from any order when 0) took, oldest
// document first, as their saves would have (the upgrade that begins the record).
void zapiszDokumenty(platform::db::Database &db, qint32 zamowienie);
// A change of order `z`, stored as `na`: the documents taken from `z` are taken from `na`, what
// each took recorded again against its lines, oldest document first.
void przeniesZamowienie(platform::db::Database &db, qint32 z, qint32 na);

} // namespace magazyn::PrzyjeciaZamowien
