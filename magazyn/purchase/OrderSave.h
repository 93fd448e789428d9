#pragma once
// The issue of the order editor without its window: the order the panel and the grid stand
// for and its save; a change deletes the saved order and stores the edited one in one
// transaction, which also takes the number and moves the counter; the printout follows the
// commit.

#include "magazyn/controls/UnbGridStore.h"
#include "magazyn/dbservice/Dokumenty.h"
#include "magazyn/purchase/PurchaseSave.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <array>

namespace magazyn {

class cDatabaseServer;

struct OrderForm {
    qint32 TypDokumentu = 1; // 1 to a supplier, 2 from a customer
    qint32 Numer = 0;
    QString NumerPelny;
    bool NumerWpisany = false; // typed in the header dialog
    QDate DataDokumentu;
    QString klientTag;                  // customer ID held by the name field
    std::array<QString, 11> kontrahent; // txtKontrahent(0..10)
    SupplierBox box;                    // chkDodacKontrahenta(0)
    UnbGridStore::Table linie;
    int wierszy = 0;
    qint32 TrybZamowienia = 0;
    qint32 IdWczytanego = 0;
    // The stored header as loaded (basDokumenty::WczytajNaglowek): a change is saved only over
    // that very order, compared inside the save's transaction.
    std::optional<platform::db::FieldValues> naglowek;
};

DokumentZamowienia orderDocument(const OrderForm &form);
// True when stored.
bool saveOrder(cDatabaseServer &serwer, const OrderForm &form);

} // namespace magazyn
