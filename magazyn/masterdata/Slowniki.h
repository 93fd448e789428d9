#pragma once
// The work of the dictionary windows without widgets: customer groups and means of
// transport (names only), goods departments, discount thresholds and exchange rates.
//
// Every operation answers with a result: 0 for success, a standard message code
// (basFInanse::Komunikat), or a box of its own (text and title). Names are stored
// trimmed. After an add or a delete the dictionary's default stays on the same row.

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace magazyn {

struct DictResult {
    int kod = 0;     // standard message code, 0 none
    QString tekst;   // a box of its own (information icon) when not empty
    QString tytul;
    // The window's list no longer shows what is stored (another desk changed or deleted the
    // row): it is read again.
    bool odswiez = false;
    // The text refused, by its place among the texts the call was given (0 the first); -1 when
    // the refusal is of none.
    int pole = -1;
    bool ok() const { return kod == 0 && tekst.isEmpty(); }
};

// One dictionary table ordered by name, with its "def_" settings column.
struct Slownik {
    QString tabela;        // grupy_kontrahentow, srodki_transportu, dzialy_towarowe
    QString ostatniWiersz; // refusal when the last row would go
};
Slownik GrupyKontrahentow();
Slownik SrodkiTransportu();
Slownik DzialyTowarowe();

struct DictRow {
    qint32 id = 0;
    QString nazwa, opis;
    bool operator==(const DictRow &) const = default;
};
// Rows in name order.
QList<DictRow> WierszeSlownika(platform::db::Database &db, const Slownik &s);

// The row `id` of `wiersze` (DictRow, Prog, Kurs); null when there is none.
template <class T>
const T *WierszONumerze(const QList<T> &wiersze, qint32 id)
{
    for (const T &w : wiersze)
        if (w.id == id)
            return &w;
    return nullptr;
}

// Names only (groups, transport). A change refuses any name already stored, its own too.
DictResult DodajNazwe(platform::db::Database &db, const Slownik &s, const QString &nazwa);
// Given `wczytany` (the row as the window's list read it) the change is of that row, refused
// when its stored name is no longer the one read (another desk changed it meanwhile).
DictResult ZmienNazwe(platform::db::Database &db, const Slownik &s, const QString &stara, const QString &nowa,
                      const DictRow *wczytany = nullptr);
DictResult UsunNazwe(platform::db::Database &db, const Slownik &s, const QString &nazwa);

// A change of a stored row (ZmienDzial, ZmienProg, ZmienKurs) given `wczytany`, the row as the
// window read it, writes nothing when the row stored is no longer that one (another desk changed
// it meanwhile; compared inside the change's transaction) and says what is stored.

// Departments: name and description; a change may keep its name or take another's.
DictResult DodajDzial(platform::db::Database &db, const QString &nazwa, const QString &opis);
DictResult ZmienDzial(platform::db::Database &db, qint32 id, const QString &nazwa, const QString &opis,
                      const DictRow *wczytany = nullptr);
// A deletion given `wczytany` (UsunWiersz, UsunProg, UsunKurs: the row as the window's list read
// it) deletes nothing when the row stored is gone or is no longer that one (another desk changed
// or deleted it meanwhile; compared inside the deletion's transaction) and says so plainly; the
// list is then read again. Without `wczytany` only a row gone is refused so.
DictResult UsunWiersz(platform::db::Database &db, const Slownik &s, qint32 id, const DictRow *wczytany = nullptr);
// The refusal of a delete asked before the confirmation: the last row of a dictionary.
DictResult PrzedUsunieciem(platform::db::Database &db, const Slownik &s);

// Default row: its position in name order ("def_" + table; departments also keep its id).
int PozycjaDomyslna(platform::db::Database &db, const Slownik &s);
void UstawDomyslna(platform::db::Database &db, const Slownik &s, int pozycja);
// The default row kept through a change of the rows (an addition, a rename, a deletion) that
// moves it in name order: made inside the change's transaction before the change, Przywroc()
// after it puts the default's position where that row now stands (the first row when it is gone).
class ZachowanyDomyslny {
public:
    ZachowanyDomyslny(platform::db::Database &db, Slownik s);
    void Przywroc();

private:
    platform::db::Database &m_db;
    Slownik m_s;
    bool m_sledzony = false;
    qint32 m_id = 0;
};

// Discount thresholds (gross amount, percent).
struct Prog {
    qint32 id = 0;
    Currency prog, rabat;
    bool operator==(const Prog &) const = default;
};
QList<Prog> Progi(platform::db::Database &db);
DictResult DodajProg(platform::db::Database &db, const QString &prog, const QString &rabat);
DictResult ZmienProg(platform::db::Database &db, qint32 id, const QString &prog, const QString &rabat,
                     const Prog *wczytany = nullptr);
DictResult UsunProg(platform::db::Database &db, qint32 id, const Prog *wczytany = nullptr);

// Exchange rates: kurs1, kurs2 are the value of 100 units in złoty.
struct Kurs {
    qint32 id = 0;
    QString nazwa;
    Currency kurs1, kurs2;
    QDate data;
    bool operator==(const Kurs &) const = default;
};
QList<Kurs> Kursy(platform::db::Database &db);
DictResult DodajKurs(platform::db::Database &db, const QString &nazwa, const QString &kurs1,
                     const QString &kurs2, const QString &data);
// The row "PLN" keeps its name.
DictResult ZmienKurs(platform::db::Database &db, qint32 id, const QString &nazwa, const QString &kurs1,
                     const QString &kurs2, const QString &data, const Kurs *wczytany = nullptr);
DictResult UsunKurs(platform::db::Database &db, qint32 id, const Kurs *wczytany = nullptr);
// Before the confirmation: the last row, and the row "PLN", stay.
DictResult PrzedUsunieciemKursu(platform::db::Database &db, qint32 id);

} // namespace magazyn
