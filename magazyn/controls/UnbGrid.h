#pragma once
// The goods-line grid of the document windows. The host defines its columns (ColumnAdd),
// attaches drop-down lists (LoadSlownik), fills it (DataAllSet, ClearFields) and reads the
// lines back as typed values (MyData, Rows, Amount). The grid checks typed cells by column
// type and length, moves with Enter, Tab and the arrows, opens a column's list with F2,
// takes a scan of the barcode reader in its last column, and on the sales grid reprices a
// line when its discount (column 10) changes. Hosts listen to its signals, which carry the
// old events' arguments by reference.

#include "magazyn/controls/LineDiscount.h"
#include "magazyn/controls/UnbGridStore.h"

#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>

class QLabel;
class QListWidget;
class QTableView;

namespace magazyn {

class UnbGridModel;
class UnbGridView;

class UnbGrid : public QWidget {
    Q_OBJECT
public:
    explicit UnbGrid(QWidget *parent = nullptr);
    ~UnbGrid() override;

    QTableView *DBGrid1 = nullptr; // the grid
    QListWidget *List1 = nullptr;  // the drop-down list

    // ---- columns -------------------------------------------------------------------
    // Appends a column. Width in twips; type: 2, 3 integer, 6 amount, 7 date, 8 text,
    // 11 "TAK"/"NIE"; alignment 0 left, 1 right, 2 centre; format: a number picture
    // ("0.00"); default: the text a new line's cell gets. Every list loaded before is dropped.
    void ColumnAdd(const QString &Nazwa, int szerokosc, int TypDanych, int Alignment, const QString &Format = {},
                   const QString &Default = {}, bool Button = false, int MaxLength = 0, bool IsLock = false);
    void ColumnChangeLock(int ktora, bool lock);
    void ColumnsClear(); // the lines stay
    int ColumnCount() const;
    // The column's list (units, VAT rates, prices); F2 or the column's button opens it.
    void LoadSlownik(int kolumna, const QStringList &Kolekcja);
    // The column takes only the entries of its list (letter case aside); any other typed text is
    // refused with `komunikat` followed by the entries, and the cell keeps the typing.
    void ColumnListOnly(int kolumna, const QString &komunikat);
    // The column takes only a text `check` finds no fault with: `check` gives the refusal shown
    // for a typed (trimmed, non-empty) text, or an empty text to take it; the cell keeps the typing.
    void ColumnCheck(int kolumna, std::function<QString(const QString &)> check);
    // The first `count` lines are kept as they are: no cell of them takes typing, a list's
    // entry or a scan, and they are not deleted (each refused with a beep). The host's own
    // ColSet still writes them.
    void SetLockedLines(int count) { m_lockedLines = std::max(0, count); }
    int LockedLines() const { return m_lockedLines; }
    // The first `count` lines keep the cells of `columns` (the goods a correction's lines correct):
    // those cells take no typing nor a list's entry, and a scan does not put other goods on such a
    // line (each refused with a beep). Their other cells take typing as any line's do. Down onto
    // a line whose code is kept (these, or SetLockedLines') keeps the column; onto any other line
    // it goes to the code, where a new line begins.
    void SetKeptCells(int count, QList<int> columns)
    {
        m_keptLines = std::max(0, count);
        m_keptColumns = std::move(columns);
    }
    int KeptLines() const { return m_keptLines; }
    // Goods chosen for the current line go to the new line at the end when the current line keeps
    // its goods (SetLockedLines, SetKeptCells): the cursor moves there, into the name.
    void ToLineForGoods();
    // Width of a column in twips (hosts store it on ColResize).
    int ColumnWidth(int kolumna) const;
    void SetColumnWidth(int kolumna, int twips);

    // ---- lines ---------------------------------------------------------------------
    void DataAllSet(const UnbGridStore::Table &Tablica, int count = 0);
    void ClearFields();
    int Rows() const;
    UnbGridStore::Table MyData() const;
    // A cell of the store; an amount as Currency (0 for an empty cell, nullopt for no number).
    QVariant Cell(int kolumna, int linia) const;
    std::optional<Currency> Amount(int kolumna, int linia) const;
    // Sum of a column over the lines; 0 when a cell is no number.
    Currency ColSum(int kolumna) const;
    // The current line's cell as text, as shown (the typing while it is edited).
    QString ColGet(int kolumna) const;
    // Puts a text into the current line's cell, as typed.
    void ColSet(int kolumna, const QString &dana);
    // Puts a value into a cell the current line keeps beyond the grid's columns (kolumna at or
    // after ColumnCount()), which no one sees or types; MyData gives it with the line.
    void KeptCellSet(int kolumna, const QVariant &wartosc);
    // False when a line above the first one without quantity has quantity 0.
    bool sprwadz() const;
    // True when a line has a name (first column) and the lines differ from `zapisane`, the lines
    // as they were last loaded or stored: typing the document would lose on closing.
    bool PozycjeNiezapisane(const UnbGridStore::Table &zapisane) const;
    // Writes the cell being typed into its line, as leaving the cell does (AfterColUpdate
    // included). False when the cell's check refused the text: its box said so (once for the
    // action that met it first: a save started by a button whose letter took the focus off the
    // cell says nothing more) and the typing stays in the cell, the focus in it. A window's save
    // calls it first and stops on false.
    bool commitCellInEdit();

    // ---- cursor --------------------------------------------------------------------
    int Row() const; // counted from the top visible row
    void SetRow(int New_Row);
    int COl() const;
    void SetCOl(int New_Col);
    int CurrentLine() const; // line number of the store (Rows() on the new line)
    // A document just loaded: cell (`linia`, `kolumna`) current and the focus in the grid, so the
    // arrows and the typing start there.
    void StartAt(int linia, int kolumna);

    QString Caption() const;
    void SetCaption(const QString &caption);
    void Refresh();

    // The sales grid reprices a line when its discount (column 10) changes; the other
    // document windows keep other data there. The VAT is basMain::ObliczVat unless given.
    void SetDiscountRecomputation(bool on, VatFunction vat = {});
    // Tab leaves the grid (after Enter or Tab on an empty line's last column).
    bool TabLeavesGrid() const { return m_tabLeaves; }

signals:
    void AfterDelete();
    void BeforeColEdit(int ColIndex, int &KeyAscii, bool &Cancel);
    void Click();
    void DblClick();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void ButtonClick(int &ColIndex);
    void HeadClick(int &ColIndex);
    void AfterColUpdate(int &ColIndex);
    void AfterUpdate();
    void ColResize(int ColIndex, bool &Cancel);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class UnbGridModel;
    friend class UnbGridView;
    friend class UnbGridDelegate;

    struct Column {
        QString caption;
        int alignment = 0;
        int type = TypText;
        int maxLength = 0;
        bool locked = false;
        bool button = false;
        QString format;
        QVariant defaultValue;
        QString listOnly; // the refusal of a text not on the column's list; empty: any text
        std::function<QString(const QString &)> check; // the refusal of a typed text, empty to take it
    };

    // key handling; true when the key was taken
    bool keyPressed(QKeyEvent *event);
    void keyReleased(QKeyEvent *event);
    // the grid's own move for a key after the control's handling
    void gridKey(int code, int shift);
    bool startEdit(const QModelIndex &index, int keyAscii);
    // commits the open editor; false when the cell check refused the text
    bool commitEditor();
    // The check of a typed cell before it is written: true when it fits; otherwise its box says
    // why (for a text not of the column's type, what the column takes) and the cell stays in
    // edit with the typing, to be mended or dropped by Esc.
    bool checkCell(int column, const QString &text);
    void lookUpBarcode();
    void listCommand();
    void chooseFromList();
    void hideList();
    // The line `line` repriced by the discount its "Rabat" cell now holds, from the one it held
    // when the cursor came into the cell: run by the cell's commit, however the cursor leaves it
    // (Enter, Tab, an arrow, a click).
    void repriceDiscount(int line);
    // the cursor moved (after the cell left was written)
    void currentChanged(const QModelIndex &current, const QModelIndex &previous);
    // The focus to the next control of the window in Tab order (with `back` the previous one).
    void leaveGrid(bool back = false);
    void moveTo(int line, int column);
    void forceLineWrite();
    QString editorText() const;
    // True when the current line's cell of that column is in edit.
    bool editing(int column) const;
    bool lineEmpty() const;
    void deleteCurrentLine();
    // a value as the column keeps it (an amount in a text column as its text)
    QVariant asColumnType(int column, const QVariant &value) const;
    void setCurrentCell(int column, const QVariant &value);

    UnbGridModel *m_model = nullptr;
    UnbGridView *m_view = nullptr;
    QList<Column> m_columns;
    QList<QStringList> m_lists; // per column; one slot more than there are columns
    bool m_reloadList = false;
    int m_listColumn = -1;      // the list's Tag
    bool m_tabLeaves = false;
    bool m_discount = false;
    VatFunction m_vat;
    int m_dirtyLine = -1;       // line changed since the cursor came to it
    bool m_skipKeyUp = false;
    int m_lockedLines = 0;      // SetLockedLines
    // true (with a beep) when the current line is one of the locked lines
    bool lineLocked() const;
    int m_keptLines = 0; // SetKeptCells
    QList<int> m_keptColumns;
    // true when the cell of the line and column is kept as it is (SetLockedLines, SetKeptCells);
    // column -1: any kept cell of the line (its goods)
    bool cellKept(int line, int column) const;
    int m_selectedLine = -1;    // line chosen by its selector (Delete removes it)   // the key-down stopped the key (the quantity message)
    QLabel *m_caption = nullptr;
};

} // namespace magazyn
