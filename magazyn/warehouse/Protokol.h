#pragma once
// Destruction protocols: the protocol as the editor holds it, the loss percentage of a line,
// the delivery evidence of a lot, and the save that issues the lost goods in one transaction.

#include "magazyn/dbservice/Dokumenty.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace magazyn::protokol {

inline constexpr int DlugoscDowodu = 15; // NR_DOWODU

struct Protokol {
    QString NAZWA = QStringLiteral("zepsucia materiałów");
    QString data; // dd-mm-yyyy
    QString W_OBECNOSCI, PRZYCZYNY, USUNIETO_PRZEZ, WNIOSKI_KOMISJI, UZASADNIENIE, OPINIA_KSIEGOWEGO,
        DECYZJA_WLASCICIELA;
    QList<PozycjaDokumentu> Pozycje;
    QList<Currency> iloscCalkowita; // per line: the item's total stock (not stored)
    // A saved protocol's header as read (basDokumenty::WczytajNaglowek): its change is saved only
    // over that very protocol, compared inside the save's transaction.
    std::optional<platform::db::FieldValues> naglowek;
};

// Quantity as a percentage of the total, to 0,01; nullopt for a total of 0.
std::optional<Currency> ProcentUbytku(Currency ilosc, Currency calkowita);

// The receipt that brought the goods into lot `id`, as its records name it ("FVZ 3/2026",
// "PW 1/26", "MM 2/2026", "BO" for an opening balance): the one of the lot's purchase date
// `dataZakupu`, else the latest; "" when none is known. At most DlugoscDowodu characters.
QString Dowod(qint32 id, QDate dataZakupu);

// The three required texts of the last step (W_OBECNOSCI, PRZYCZYNY, USUNIETO_PRZEZ), in order;
// the first empty one is reported ("Nie podałeś zawartości pola - ...") and its place (0 to 2)
// returned, for the window to put the keys there; -1 when all are given.
int SprawdzTeksty(const Protokol &p);
// The check of the lines before the last step (and before a save); `ilosc` checks the stock
// too (a change leaves it to the save, which returns the old protocol's goods first), in
// warehouse `magazyn` (0: the current one; a change: its protocol's own).
bool SprawdzListe(const QList<PozycjaDokumentu> &linie, bool ilosc = true, qint32 magazyn = 0);

// Saves the protocol: tryb 2 replaces the saved protocol `zmieniany` in the same transaction.
// Returns the new ID, or 0 when nothing was saved (the reason has been shown).
qint32 Zapisz(const Protokol &p, int tryb, qint32 zmieniany = 0);

std::optional<Protokol> Wczytaj(qint32 id);

} // namespace magazyn::protokol
