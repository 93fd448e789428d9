#pragma once
// Moves between warehouses (MM): the lots of the current warehouse with what is left of
// them, the moved lines, and the save that issues from the source lots and receives the
// same quantity into the destination lot, in one transaction.

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace magazyn::mm {

// A lot of the lot list, or a moved line (its lot's ID in `id`).
struct PozycjaMM {
    qint32 id = 0;
    QString NAZWA, INDEKS, JM;
    Currency ILOSC;        // lot list: quantity left; moved list: quantity moved
    Currency CENA_ZAKUPU_N;
    Currency wartosc() const; // shown quantity x shown unit price, to 0,01
};

struct Przesuniecie {
    QString numer;        // as the window holds it
    bool numerWpisany = false; // typed by the user, not the counter's proposal
    QString rozszerzenie; // the number extension, e.g. "M2/2024" or "/2024"
    QString data;         // dd-mm-yyyy
    QString doMagazynu;   // destination warehouse name
    QList<PozycjaMM> linie;
    Currency razem() const;
};

// The extension a new move starts with: the suffix, "/" and the four-digit year.
QString RozszerzenieNumeru(const QString &sufiks, QDate data);
// The extension after the date field was left with `data`: its year (the last "/" and four
// digits) becomes the year of `data`, the warehouse part before it stays; an extension with
// no year takes one.
QString RozszerzeniePoDacie(const QString &rozszerzenie, QDate data);
// The extension with a leading "/".
QString ZUkosnikiem(const QString &rozszerzenie);
// NR_ROZSZERZENIE: the number and the extension with its leading "/".
QString PelnyNumer(const QString &numer, const QString &rozszerzenie);

// The lot list and the moved list of the editor.
class ListaMM {
public:
    // Lots of the current warehouse above zero, by name, code and delivery date; the moved
    // list is emptied.
    void WypelnijTowary(platform::db::Database &db);
    // Puts `ilosc` of lot row `wiersz` on the moved list. Zero or less, or more than is left,
    // is refused with a message; a lot already listed asks "Już jest". True when added.
    bool Dodaj(int wiersz, Currency ilosc);
    // Takes the moved line back to its lot.
    void Usun(int linia);

    QList<PozycjaMM> partie;
    QStringList stawkiPartii; // each lot's purchase rate, beside `partie`: two lots of one price told apart
    QList<PozycjaMM> linie;
};

// Saves the move of the current warehouse; `p.rozszerzenie` gets its leading "/". Returns
// the move's ID, or 0 when nothing was saved (the reason has been shown). The move counter
// follows the saved number after the commit.
qint32 Zapisz(Przesuniecie &p);

// The destination lot of a code: the lowest ID of that name and code in the warehouse; 0
// when there is none.
qint32 PartiaDocelowa(platform::db::Database &db, qint32 magazyn, const QString &nazwa, const QString &indeks);

// A saved move: its header into `p` (the extension holds the full stored number), its lines
// with their line IDs; the source warehouse's ID in `zMagazynu`. False when there is none.
bool Wczytaj(qint32 id, Przesuniecie &p, qint32 &zMagazynu);

} // namespace magazyn::mm
