#pragma once
// Document-kind lists: kind names of a document group, and the group of a kind name.

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;

namespace magazyn::Module4 {

// Document groups.
inline constexpr qint16 GrupaSprzedaz = 0;
inline constexpr qint16 GrupaKorektySprzedazy = 50;
inline constexpr qint16 GrupaZakup = 100;
inline constexpr qint16 GrupaKorektyZakupu = 150;
inline constexpr qint16 GrupaMagazynowe = 200;
inline constexpr qint16 GrupaNoty = 250;
inline constexpr qint16 GrupaZamowieniaOdbiorcow = 300;
inline constexpr qint16 GrupaZamowieniaDoDostawcow = 350;

// The kind names of a group, in the order of its kind list; none for a group without a list.
QStringList RodzajeDokumentow(qint16 grupa);
// Fills the combo with the kind names of the group and selects the first; a group without
// a list shows "Błąd" and leaves the combo empty.
void FillRodzajeDokumentow(qint16 grupa, QComboBox *combo);
// Document group of a kind name (exact comparison); 0 for an unknown name.
qint16 GetGrupaDokumentu(const QString &nazwa);

} // namespace magazyn::Module4
