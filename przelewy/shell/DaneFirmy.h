#pragma once
// The 40 accounts of the company data window while it edits them: what each slot held when the
// window read the row, and the slots the user has typed into. Slots 11..40 share one editor; each
// keeps its edits until the window stores or drops them. A balance is stored only when its text
// changed since the row was read, so a transfer saved meanwhile keeps its effect on the others.

#include "common/company/RecordInput.h"

#include <QMap>
#include <QString>
#include <array>

namespace platform::db {
class Database;
}

namespace przelewy {

struct KontoTekst {
    QString bank;
    QString konto;
    QString stan;
    bool operator==(const KontoTekst &) const = default;
};

class KontaFirmy {
public:
    static constexpr int Ilosc = 40;
    static constexpr int PierwszyWspolny = 11; // slots from here share one editor

    // The stored texts of every slot (a value not stored shows empty); the edits are dropped.
    void Wczytaj(platform::db::Database &db);
    // What a slot shows: the user's edit, else what was read.
    KontoTekst Pokaz(int n) const;
    // The user's texts of slot n.
    void Zmien(int n, const KontoTekst &teksty);

    // The fields to store besides the window's own: each slot's balance whose text changed
    // (an empty one is 0 in slots 1..10 and keeps the stored balance in the others), and the
    // bank and account of each shared slot the user has had in the editor.
    QList<common::InputField> DoZapisu() const;
    // The slot a stored field belongs to ("STAN_KONTA25" gives 25); 0 for another column.
    static int KontoKolumny(const QString &kolumna);

private:
    std::array<KontoTekst, Ilosc + 1> m_zapisane;
    QMap<int, KontoTekst> m_zmiany;
};

} // namespace przelewy
