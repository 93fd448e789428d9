#pragma once
// The issue of the purchase editor without its window: the document the panel and the grid
// stand for, its save (a change deletes the saved version and stores the edited one in one
// transaction), the steps after the commit, and the order a purchase was made from.

#include "magazyn/controls/UnbGridStore.h"
#include "magazyn/dbservice/Dokumenty.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <array>

namespace magazyn {

class cDatabaseServer;

// The dictionary box of a party panel: hidden, or shown ticked or not; in the update state
// its Tag keeps the add caption.
struct SupplierBox {
    bool widoczny = false;
    bool zaznaczony = true;
    QString tag;
};

// "ADD", "UPDATE" or nothing for a box; an update needs the customer the panel holds, so
// without one the box adds.
AkcjaKontrahenta supplierAction(const SupplierBox &box, qint32 idKontrahenta);

// The party a panel shows: the customer it holds (Tag of the name field), fields 0..4 and
// the dictionary action of its box.
Kontrahent panelParty(const QString &tag, const std::array<QString, 11> &pola, const SupplierBox &box);

// What the purchase editor holds when its issue runs.
struct PurchaseForm {
    qint32 Numer = 0;
    QString NumerPelny;
    bool NumerWpisany = false; // typed in the header dialog
    QDate DataDokumentu, DataTransakcji;
    QString dostawcaTag;                // customer ID held by the name field
    std::array<QString, 11> kontrahent; // txtKontrahent(0..10)
    SupplierBox box;                    // chkDodacKontrahenta(0)
    QString dokumentDostawcy, platnosc, terminDni, zaplacono;
    // The due date a correction keeps (terminZachowany): that of the document it corrects.
    std::optional<QDate> terminZachowany;
    QString korektaNazwa, korektaTag;   // txtkorekta and its Tag
    std::array<QString, 4> dowod;       // the farmer's identity document
    UnbGridStore::Table linie;
    int wierszy = 0;
    qint32 TrybEdycji = 0;
    qint32 IdDokumentu = 0;
    QString rodzaj; // kind code of the loaded document
    // The stored header as loaded (LoadedPurchase::naglowek): a change or correction is saved
    // only over that very document, compared inside the save's transaction.
    std::optional<platform::db::FieldValues> naglowek;
    // The order the document is taken from (a changed one's own), and whether the user agreed
    // to take it though another document took it before.
    qint32 zamowienie = 0;
    bool zamowieniePonownie = false;
    PrzyjeciaZamowien::Stan zamowienieWczytane; // how far the order was taken at its load
};

// The typed document of the form; RR numbers and state from the program's RR values.
DokumentZakupu purchaseDocument(const PurchaseForm &form);

// Whether the form's document needs the supplier's number, which the VAT register and the JPK
// files give as the proof of the purchase: a purchase with VAT to deduct does; a VAT RR invoice
// (and its correction), whose proof is its own number, and a purchase with no VAT to deduct (used
// goods bought from a private person) do not.
bool needsSupplierNumber(const PurchaseForm &form);
// True when the form holds the supplier's number or needs none; otherwise the user is told to
// type it, and false.
bool supplierNumberGiven(const PurchaseForm &form);

// Before a change of a paid purchase is stored: when its total moved above what was paid (the paid
// amount left as stored), the clerk is asked whether the rest was paid now. Yes counts the document
// paid in full, and its save hands the difference over as the first payment went (in cash a KW to
// kasa, by transfer to przelewy); No keeps what was paid, the rest owed to the supplier.
// One lowered below what was paid tells the clerk by how much it is overpaid and that the save
// offers the overpayment back as the first payment went. The save compares the stored header, its
// paid amount with it, to the one loaded (a payment another desk stored meanwhile is refused), so
// it is held to the payment asked about.
void zaplataZmiany(const PurchaseForm &form, DokumentZakupu &dok);

// Stores the form's document. A change (mode 2) first deletes the saved version with its
// stock receipt; the deletion, the number with its counter and the save are one transaction,
// so a failure of any leaves the old document, its lots and the counters as they were. The
// printout and hand-offs run after that commit. A new document taken from an order that another
// document took since it was loaded asks first whether to take it again, and one that needs the
// supplier's number is not stored without it. True when stored.
bool savePurchase(cDatabaseServer &serwer, const PurchaseForm &form);

// After a stored purchase made from an order: asks "Usunąć zamówienie ?" and deletes the
// order on Yes; the link is cleared whatever the answer.
void offerOrderDeletion(qint32 &idZamowienia);

} // namespace magazyn
