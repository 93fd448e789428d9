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
class QTreeWidget;
class QWidget;

namespace magazyn {

// The display mask of the amount columns of both editors' goods grids.
inline const QString MaskaKwot = QStringLiteral("### ### ##0.00");
// A purchase's unit price: two decimals, up to four when typed so.
inline const QString MaskaCenyZakupu = QStringLiteral("### ### ##0.00##");

class CommandLabel;
class UnbGrid;
struct GridTotals;
struct LineEdit;

// Where the parts stand, in twips.
struct EditorTopPlaces {
    int szerokoscTytulu = 0;   // the title line
    quint32 kolorTytulu = 0;   // its colour (OLE BGR)
    QRect zakladki;            // the party tabs
    std::array<int, 3> wiersze{}; // the tabs' rows of fields: name and NIP, address, representative
    int szerokoscNip = 0, dlugoscNip = 0;
    int wierszPola = 0;        // the add box
    QString pierwszaZakladka;  // caption of the first tab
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

// A column of both editors' goods grids, as UnbGrid::ColumnAdd takes it.
struct KolumnaTowarow {
    const char *nazwa; // UTF-8
    int szer, typ, wyr;
    QString format, domyslna;
    bool przycisk;
    int max;
};
// The width the user left column `kolumna` of the goods grid at (one setting for both editors),
// else `domyslna`.
int szerokoscKolumny(int kolumna, int domyslna);
// Every width the user gives a column of the goods grid kept for the next time.
void zapamietujSzerokosci(UnbGrid *siatka);

// The totals list below the goods grid of both editors: rows of a key and its value.
QTreeWidget *buildTotalsList(QWidget *okno, const QRect &miejsce);
// Back to the rows "Netto", "Vat" and "Brutto" with no values.
void resetTotalsList(QTreeWidget *lista);
// Sets the value of row `key`, adding the row when the list has none.
void setTotalRow(QTreeWidget *lista, const QString &key, const QString &text);
// The net, VAT and gross totals into their rows.
void showTotals(QTreeWidget *lista, const GridTotals &t);
// Writes cell `column` of `line` to the grid's current line: a column's as typed, a cell the line
// keeps beyond the columns as it is.
void setLineCell(UnbGrid &grid, const QVariantList &line, int column);
// Writes back to the grid's current line the cells an edit of `column` changed (`przed` is the
// line before it), and the index list the edit gave.
void showLineEdit(UnbGrid &grid, const QVariantList &przed, const QVariantList &line, int column, const LineEdit &e);

} // namespace magazyn
