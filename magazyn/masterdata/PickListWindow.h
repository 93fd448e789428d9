#pragma once
// What the goods list and the customer list share: the search strip, the list view over
// the in-memory copy, the column of buttons and the search-column menu.

#include "common/lists/MemoryList.h"

#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace common {
class MemoryListModel;
}

namespace magazyn {

class PickListWindow : public QWidget {
    Q_OBJECT
public:
    // Search text, filter combo and list view.
    QPushButton *Command1 = nullptr; // "Szukaj wg"
    QLineEdit *szukajTXT = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *filtr = nullptr;
    QTableView *ListView1 = nullptr;
    QPushButton *Command7 = nullptr; // "Wybierz"
    QPushButton *Command2 = nullptr; // "Nowy"
    QPushButton *Command4 = nullptr; // "Zmień"
    QPushButton *Command5 = nullptr; // "Usuń"
    QPushButton *Command6 = nullptr; // "Pokaż"
    QPushButton *Command3 = nullptr; // "Koniec"
    QMenu *menuSzukaj = nullptr;

    // Filters the copy by the search column (0), or sets the column (1.., only while none is set).
    void szukaj(int wg);
    int kolumnaSzukania() const { return m_kolumna; }
    // Selects the shown row (tests and keyboard).
    void zaznacz(int row);
    // Makes the shown row `row` the current and selected one, in the current column (the first
    // shown one), scrolled into sight.
    void naWiersz(int row);
    // Makes the shown row of `id` the current and selected one; false when it is not shown.
    bool zaznaczId(qint32 id);
    // ID of the selected row, 0 without one.
    qint32 wybranyId() const;
    // The selected row as the list shows it; none without one.
    std::optional<common::ListRow> wybranyWiersz() const;

protected:
    PickListWindow(QWidget *parent, int widthTw, int heightTw, int listWidthTw);

    common::MemoryListModel *model = nullptr;
    // Columns of the copy searched for the search column `kolumna` (1..).
    virtual QList<int> searchColumns(int kolumna) const = 0;
    // Enter or double click on a row.
    virtual void open_kontrah() = 0;
    // Reload after a menu choice.
    virtual void reload() = 0;

    // Shows the list beside `wlasciciel` with the focus in the search box: typing searches,
    // Down goes into the rows, Enter takes the current row (the first shown when none is).
    void pokazDoSzukania(QWidget *wlasciciel);
    void setColumns(const QStringList &headers, const QList<int> &widthsTw);
    // Adds the search menu items, `codes` 1.. in order.
    void addSearchItems(const QStringList &captions);
    void checkSearchItem(int code);
    // The row buttons follow the selection.
    void look_lista();
    // Shows `rows` read again: the row of `biezacy` (when not 0), else the one selected before,
    // stays the current row.
    void wczytaj(QList<common::ListRow> rows, qint32 biezacy = 0);
    // The selected row's cell 0 is not empty.
    bool hasRow() const;
    int m_kolumna = 0;

    bool eventFilter(QObject *o, QEvent *e) override;
};

} // namespace magazyn
