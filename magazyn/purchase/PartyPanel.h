#pragma once
// The party panel the purchase and order editors share: eleven fields (0..4 the party,
// 5..9 the hidden second party, 10 the representative) with the customer ID in the Tag of
// fields 0 and 5, and the two dictionary boxes with their add and update states.

#include "magazyn/purchase/PurchaseSave.h"

#include <QString>
#include <array>

class QCheckBox;
class QLineEdit;

namespace magazyn {

struct PartyPanel {
    std::array<QLineEdit *, 11> pola{};
    std::array<QCheckBox *, 2> boxy{};
    bool przedstawicielNaDrugiej = false; // the representative's edits go to the second box

    // A field edited by the user: a name shows its box as it is; another field shows it in the
    // update state when the panel holds a customer, else in the add state.
    void changed(int index) const;
    // Both boxes hidden and back in the add state; with `ids`, the held customers forgotten.
    void reset(bool ids) const;
    // The customer row `id` into fields 0..4 (when `pierwsza`) and 5..9, and the
    // representative; a Null column empties its field. False when there is no such row.
    bool choose(qint32 id, bool pierwsza) const;
    // The standing party of the settings section (keys "kontrah1" ..), fields 0..4 copied to 5..9.
    void loadStanding(const QString &sekcja, bool przedstawiciel) const;
    void saveStanding(const QString &sekcja, bool przedstawiciel) const;
    SupplierBox box() const;
    QString tag() const;
    std::array<QString, 11> texts() const;
};

} // namespace magazyn
