#pragma once
// The top of the purchase and order editors: the title line, the party tabs with their eleven
// fields and two add boxes, the customer button with its popup, "Wystaw {F10}" in bold and
// "Operacje  {F12}  >>". Each editor gives the places and connects the clicks.

#include <QRect>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace magazyn {

// The display mask of the amount columns of both editors' goods grids.
inline const QString MaskaKwot = QStringLiteral("### ### ##0.00");

class CommandLabel;

// Where the parts stand, in twips.
struct EditorTopPlaces {
    int szerokoscTytulu = 0;   // the title line
    quint32 kolorTytulu = 0;   // its colour (OLE BGR)
    QRect zakladki;            // the party tabs
    std::array<int, 3> wiersze{}; // the tabs' rows of fields: name and NIP, address, representative
    int szerokoscNip = 0, dlugoscNip = 0;
    int wierszPola = 0;        // the add box
    QString pierwszaZakladka;  // caption of the first tab
    bool podpowiedzi = false;  // the fields show their names while empty
    QPoint kontrahent;         // the customer button
    QPoint wystaw;             // "Wystaw", with "Operacje" below at `operacje`
    int operacje = 0;
};

struct EditorTop {
    CommandLabel *CommandLabel1 = nullptr;
    QTabWidget *sstabkontrahenci = nullptr;
    std::array<QLineEdit *, 11> txtKontrahent{};
    std::array<QCheckBox *, 2> chkDodacKontrahenta{};
    QPushButton *cmdKontrahent = nullptr;
    QPushButton *cmdWystaw = nullptr;
    QPushButton *cmdOperacje = nullptr;

    // Builds the parts into `okno`; `zmienione(i)` follows the typing in field i.
    void buildTop(QWidget *okno, const EditorTopPlaces &m, std::function<void(int)> zmienione);
};

} // namespace magazyn
