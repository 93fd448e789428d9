#pragma once
// Pick lists: one row of a list of (identifier, text) rows is picked by typing a fragment of
// its text. The whole list stays in memory; the list box holds only the rows of one page and
// the control drives its own scroll bar, so thousands of rows fill at once.
// ucListaWyboru is the plain control; ucListaWyboruGrp adds a group filter and F3 (find next).

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

namespace magazyn {

// What both pick lists share: the rows, the page of the list box, the search, the keys.
class PickListBase : public QWidget {
    Q_OBJECT
public:
    QLineEdit *txtWybor = nullptr;
    QListWidget *lstWybor = nullptr;
    QScrollBar *VScroll = nullptr;

    // The list in record-set column layout: [0] identifiers, [1] texts (Null shows as empty);
    // other columns are ignored. An empty table empties the list.
    void setDane(const QList<QVariantList> &dane);

    int RowCount() const { return int(m_rows.size()); }
    int RowsPerPage() const { return m_rowsPerPage; }
    int FirstShownRow() const { return m_first; }
    int ChosenLine() const { return m_chosen; }

signals:
    void Click();
    void DblClick();
    void Cancel();

protected:
    explicit PickListBase(QWidget *parent);

    struct Row {
        qint32 id = 0;
        QString text;
        bool null = false;
    };

    // A row of the list, or nullptr.
    const Row *chosenRow() const;
    // Fills the page: mode 0 all, 1 one row down, -1 one row up.
    void fill(int first, int chosen, int mode);
    // Shows the target row of a search.
    void place(int target);
    // Searches from `start`; raises the found and not-found events of the plain list.
    void search(int start);
    virtual void found() {}
    virtual void notFound() {}
    // F3 of the grouped list; false when the control has no such key.
    virtual bool findNext() { return false; }
    void layoutList(int listTop, int listHeightTwips);

    bool eventFilter(QObject *watched, QEvent *event) override;

    QList<Row> m_rows;
    int m_rowsPerPage = 1;
    int m_first = 0;
    int m_chosen = -1;
    bool m_busy = false;

private:
    // Enter chooses (when a line is chosen), Esc cancels; false for any other key.
    bool chooseOrCancel(int key);
    bool listKey(QKeyEvent *event);
    bool textKey(QKeyEvent *event);
    void scrolled(int value, bool dragging);
};

class ucListaWyboru : public PickListBase {
    Q_OBJECT
public:
    explicit ucListaWyboru(QWidget *parent = nullptr);

    // Identifier of the chosen row; 0 when no line is chosen.
    qint32 WybranyElementID() const;
    // Identifier of the chosen row; 0 when there is none.
    qint32 WybranyElement() const;
    // Empties the search text, which runs the search.
    void ZerujWybor();
    void SetEnabled(bool on);
    // The list's own size, which a window's layout starts it with.
    QSize sizeHint() const override;

signals:
    void ZnalezionoElem();
    void NieZnalezionoElem();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void found() override { emit ZnalezionoElem(); }
    void notFound() override { emit NieZnalezionoElem(); }
};

class ucListaWyboruGrp : public PickListBase {
    Q_OBJECT
public:
    explicit ucListaWyboruGrp(QWidget *parent = nullptr);

    QLabel *Label0 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *lstGrupa = nullptr;

    // Appends "Wszystkie" (0) and the groups ([0] identifiers, [1] names), then chooses the first.
    void setGrupy(const QList<QVariantList> &grupy);
    // Identifier of the chosen row; -1 when there is none.
    qint32 WybranyElementID() const;
    // Text of the chosen row; "" when there is none.
    QString WybranyElement() const;
    // Raises ChangeGrp for the group shown.
    void Odswiez();

signals:
    void ChangeGrp(qint32 &grupa);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool findNext() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void groupChosen(int index);
    int m_searchStart = 0;
};

} // namespace magazyn
