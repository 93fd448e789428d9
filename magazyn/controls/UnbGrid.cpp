#include "magazyn/controls/UnbGrid.h"

#include "magazyn/controls/KeyCodes.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

using platform::ui::Twip;
constexpr int DiscountColumn = 10;
constexpr int QuantityColumn = 2;

QString cellText(const QVariant &v, const QString &format)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        const Currency c = v.value<Currency>();
        // the named formats of amounts: two decimals, thousands apart
        if (format == u"Standard"_s || format == u"Currency"_s)
            return platform::text::formatMoney(c);
        // a unit price as it is kept: two decimals, four where the lot's price has them, so
        // that quantity times price reads as the value
        if (format == PriceFormat)
            return platform::text::formatAmount(c);
        if (!format.isEmpty()) {
            try {
                return platform::text::formatNumber(c, format);
            } catch (const std::invalid_argument &) {
            }
        }
        return platform::text::formatShortest(c);
    }
    if (v.metaType().id() == QMetaType::QDate)
        return platform::text::formatDate(v.toDate());
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
    return v.toString();
}

} // namespace

// ---- model over the row store ---------------------------------------------------------

class UnbGridModel : public QAbstractTableModel {
public:
    UnbGridModel(UnbGrid *grid, const QList<UnbGrid::Column> &columns) : QAbstractTableModel(grid), m_columns(columns) {}

    UnbGridStore store;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : store.rows() + 1; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const auto &col = m_columns.at(index.column());
        if (role == Qt::TextAlignmentRole) {
            const Qt::Alignment h = col.alignment == 1 ? Qt::AlignRight : col.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            return QVariant::fromValue(h | Qt::AlignVCenter);
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        if (index.row() >= store.rows())
            return QString();
        return cellText(store.cell(index.column(), index.row()), role == Qt::DisplayRole ? col.format : QString());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return section < m_columns.size() ? m_columns.at(section).caption : QString();
        return section >= store.rows() ? u"*"_s : QString::number(section + 1);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
    }

    // A typed text of the user; the new line becomes a line first.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        const QString text = value.toString();
        const auto typed = typedCell(m_columns.at(index.column()).type, text);
        setValue(index.column(), index.row(), typed ? *typed : QVariant(text));
        return true;
    }

    // Any value into a cell of a line or of the new line.
    void setValue(int column, int line, const QVariant &value)
    {
        line = lineOf(line);
        store.setCell(column, line, value);
        emit dataChanged(index(line, column), index(line, column));
    }

    // A value into a cell the line keeps beyond the columns, which no view shows.
    void setKeptValue(int column, int line, const QVariant &value) { store.setCell(column, lineOf(line), value); }

    // The line of the store, the new line made one first.
    int lineOf(int line)
    {
        if (line >= store.rows()) {
            QVariantList defaults;
            for (const auto &c : m_columns)
                defaults << c.defaultValue;
            beginInsertRows({}, store.rows() + 1, store.rows() + 1);
            line = store.addLine({}, defaults);
            endInsertRows();
            emit headerDataChanged(Qt::Vertical, line, line + 1);
        }
        return line;
    }

    void reset(const std::function<void()> &change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    void removeLine(int line)
    {
        beginRemoveRows({}, line, line);
        store.removeLine(line);
        endRemoveRows();
    }

private:
    const QList<UnbGrid::Column> &m_columns;
};

// ---- the grid view -------------------------------------------------------------------

class UnbGridView : public QTableView {
public:
    explicit UnbGridView(UnbGrid *grid) : QTableView(grid), m_grid(grid) {}

    // The open editor, null when no cell is in edit; it belongs to its own cell, which need not
    // be the current one while the cursor moves.
    QLineEdit *openEditor() const
    {
        return state() == EditingState && m_editCell.isValid() ? qobject_cast<QLineEdit *>(indexWidget(m_editCell))
                                                               : nullptr;
    }
    QModelIndex editCell() const { return openEditor() ? QModelIndex(m_editCell) : QModelIndex(); }

    // Commits the open editor into its cell and closes it. False when the cell's check refused
    // the text: the editor stays, with the cursor on its cell.
    bool commitOpenEditor()
    {
        QWidget *editor = openEditor();
        if (!editor)
            return true;
        commitData(editor);
        if (m_refused) {
            m_refused = false;
            return false;
        }
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    // Closes the open editor without writing its text: the cell has been given another value.
    // Nothing while the editor's own text is being written.
    void dropOpenEditor()
    {
        QWidget *editor = openEditor();
        if (!editor || m_committing)
            return;
        m_refused = false;
        m_said.reset();
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        m_editCell = QPersistentModelIndex();
    }
    // True when the open editor holds the text whose refusal was said since the last key or
    // click in the grid: a save that asks for it now says nothing more.
    bool refusalSaid() const
    {
        const QLineEdit *e = openEditor();
        return e && m_said && *m_said == e->text();
    }
    // A key or a click in the grid: a refusal is said again.
    void forgetRefusal() { m_said.reset(); }
    using QTableView::rowHeight;
    // A cell check, with its refusal box, is running.
    bool checking() const { return m_checking; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!m_grid->keyPressed(event))
            QTableView::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        m_grid->keyReleased(event);
        QTableView::keyReleaseEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        m_grid->m_tabLeaves = false; // Tab moves between cells again
        QTableView::focusInEvent(event);
    }
    bool focusNextPrevChild(bool) override { return false; } // Tab is the grid's key
    void mousePressEvent(QMouseEvent *event) override
    {
        // the cell being edited is written before the click moves the cursor; a refused
        // text keeps the cursor and the editor where they are
        const QModelIndex target = indexAt(event->position().toPoint());
        if (openEditor() && target != m_editCell && !commitOpenEditor())
            return;
        QTableView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        forgetRefusal(); // the click's refusal was said; the next click says it again
        QTableView::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QTableView::mouseDoubleClickEvent(event);
        const int c = currentIndex().column();
        if (c >= 0 && m_grid->m_columns.at(c).button)
            m_grid->listCommand();
        emit m_grid->DblClick();
    }
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override
    {
        const bool starting = state() != EditingState;
        if (starting && index.isValid() && (trigger == AllEditTriggers || (trigger & editTriggers()))) {
            int ascii = 0;
            if (event && event->type() == QEvent::KeyPress) {
                const QString t = static_cast<QKeyEvent *>(event)->text();
                ascii = t.isEmpty() ? 0 : t.at(0).unicode();
            }
            if (!m_grid->startEdit(index, ascii))
                return false;
        }
        const bool opened = QTableView::edit(index, trigger, event);
        if (starting && opened && state() == EditingState)
            m_editCell = index;
        return opened;
    }
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        m_backToEditor = false;
        QTableView::currentChanged(current, previous); // commits the editor of the cell left
        if (m_backToEditor)
            return; // refused: the cursor is back on the editor's cell
        m_grid->currentChanged(current, previous);
    }
    void commitData(QWidget *editor) override
    {
        // Nothing while the window is going (no checks, no boxes), nor while a refusal box is
        // up (it takes the focus from the editor, which would check the same text again).
        if (!m_grid->isVisible() || m_checking)
            return;
        const QModelIndex cell = m_editCell.isValid() ? QModelIndex(m_editCell) : currentIndex();
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line && line->text() == model()->data(cell, Qt::EditRole).toString())
            return; // unchanged: nothing to write or report
        if (line && m_refusedText && *m_refusedText == line->text()) {
            m_refused = true; // said once already for this text
            return;
        }
        if (line) {
            m_checking = true;
            const bool fits = m_grid->checkCell(cell.column(), line->text());
            m_checking = false;
            if (!fits) {
                // one message for this user action: the click whose focus change checked the
                // text first checks it again silently, and so does a save the action starts
                // (a button's letter takes the focus first); the next action is told again
                m_refusedText = line->text();
                m_said = line->text();
                QTimer::singleShot(0, this, [this] { m_refusedText.reset(); });
                m_refused = true;
                // the keys go on into the refused text, selected to be typed over, also once the
                // window is active again after the box
                line->setFocus(Qt::OtherFocusReason);
                line->selectAll();
                return;
            }
        }
        m_refusedText.reset();
        m_said.reset();
        m_committing = true;
        QTableView::commitData(editor); // into the editor's own cell
        const int column = cell.column();
        if (column == 4 || column == 6)
            m_grid->m_model->store.setListPrice(cell.row(), std::nullopt); // a new price
        m_grid->m_dirtyLine = cell.row();
        int c = column;
        emit m_grid->AfterColUpdate(c);
        if (column == DiscountColumn && m_grid->m_discount)
            m_grid->repriceDiscount(cell.row());
        m_committing = false;
    }
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (m_checking)
            return; // a refusal box is up: the editor stays
        if (m_refused) {
            // the cell stays in edit with the user's text, and the cursor goes back to it
            m_refused = false;
            if (m_editCell.isValid() && currentIndex() != m_editCell) {
                QSignalBlocker block(selectionModel());
                selectionModel()->setCurrentIndex(m_editCell, QItemSelectionModel::ClearAndSelect);
                viewport()->update();
                m_backToEditor = true;
            }
            editor->setFocus();
            return;
        }
        QTableView::closeEditor(editor, hint);
        m_refusedText.reset();
        m_said.reset();
        if (state() != EditingState)
            m_editCell = QPersistentModelIndex();
    }

private:
    UnbGrid *m_grid;
    QPersistentModelIndex m_editCell; // the cell of the open editor
    bool m_refused = false;           // the last commit was refused
    bool m_checking = false;          // a cell check (and its box) is running
    bool m_committing = false;        // the editor's text is being written
    bool m_backToEditor = false;      // a refusal put the cursor back
    std::optional<QString> m_refusedText;
    std::optional<QString> m_said; // the text whose refusal was said for the current action
};

// Keys typed into a cell reach the grid's key handling before the editor.
class UnbGridDelegate : public QStyledItemDelegate {
public:
    UnbGridDelegate(UnbGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_grid->keyPressed(static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() == QEvent::KeyRelease)
            m_grid->keyReleased(static_cast<QKeyEvent *>(event));
        // the focus going nowhere (the window closing) stores and checks nothing; nor does it
        // going to the refusal box of this cell, which would leave the grid's focus off the cell
        if (event->type() == QEvent::FocusOut && (!QApplication::focusWidget() || m_grid->m_view->checking()))
            return true;
        if (event->type() == QEvent::KeyPress) {
            // navigation keys the grid did not take stay in the cell
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter)
                return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    UnbGrid *m_grid;
};

// ---- UnbGrid ---------------------------------------------------------------------------

UnbGrid::UnbGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"UnbGrid"_s);
    m_model = new UnbGridModel(this, m_columns);
    m_view = new UnbGridView(this);
    DBGrid1 = m_view;
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_model);
    DBGrid1->setItemDelegate(new UnbGridDelegate(this));
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(false);
    setFocusProxy(DBGrid1);

    m_caption = new QLabel(this);
    m_caption->setObjectName(u"Caption"_s);
    m_caption->hide();

    List1 = new QListWidget(this);
    List1->setObjectName(u"List1"_s);
    List1->setStyleSheet(u"background-color: #FFFFC0;"_s);
    List1->resize(1875 / Twip, 645 / Twip);
    List1->hide();
    List1->installEventFilter(this);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { chooseFromList(); });

    connect(DBGrid1, &QTableView::clicked, this, [this] { emit Click(); });
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, List1, &QWidget::hide);
    connect(DBGrid1->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int line) {
        moveTo(line, std::max(0, COl()));
        m_selectedLine = line; // Delete now removes the line
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int i) {
        int c = i;
        emit HeadClick(c);
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int old, int) {
        bool cancel = false;
        emit ColResize(i, cancel);
        if (cancel) {
            QSignalBlocker block(DBGrid1->horizontalHeader());
            DBGrid1->horizontalHeader()->resizeSection(i, old);
        }
    });
    ClearFields();
}

UnbGrid::~UnbGrid() = default;

void UnbGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int top = m_caption->text().isEmpty() ? 0 : m_caption->sizeHint().height();
    m_caption->setGeometry(0, 0, width(), top);
    DBGrid1->setGeometry(0, top, width(), height() - top);
}

// ---- columns ---------------------------------------------------------------------------

void UnbGrid::ColumnAdd(const QString &Nazwa, int szerokosc, int TypDanych, int Alignment, const QString &Format,
                        const QString &Default, bool Button, int MaxLength, bool IsLock)
{
    Column c;
    c.caption = Nazwa;
    c.alignment = Alignment;
    c.type = TypDanych;
    c.maxLength = MaxLength;
    c.locked = IsLock;
    c.button = Button;
    c.format = Format;
    const auto typed = typedCell(TypDanych, Default);
    c.defaultValue = typed ? *typed : QVariant(Default);
    const int n = int(m_columns.size());
    m_model->reset([&] {
        m_columns.append(c);
        // the store's empty line follows the columns while there are no lines
        if (m_model->store.rows() == 0)
            m_model->store.clear(int(m_columns.size()));
    });
    DBGrid1->setColumnWidth(n, szerokosc / Twip);
    m_lists = QList<QStringList>(n + 2); // every list loaded before is dropped
}

void UnbGrid::ColumnChangeLock(int ktora, bool lock)
{
    if (ktora >= 0 && ktora < m_columns.size())
        m_columns[ktora].locked = lock;
}

void UnbGrid::ColumnsClear()
{
    m_model->reset([&] { m_columns.clear(); });
    m_lists = QList<QStringList>(1);
}

int UnbGrid::ColumnCount() const { return int(m_columns.size()); }

void UnbGrid::LoadSlownik(int kolumna, const QStringList &Kolekcja)
{
    if (kolumna < 0 || kolumna >= m_lists.size())
        return;
    m_lists[kolumna] = Kolekcja;
    m_reloadList = true;
}

void UnbGrid::ColumnListOnly(int kolumna, const QString &komunikat)
{
    if (kolumna >= 0 && kolumna < m_columns.size())
        m_columns[kolumna].listOnly = komunikat;
}

void UnbGrid::ColumnCheck(int kolumna, std::function<QString(const QString &)> check)
{
    if (kolumna >= 0 && kolumna < m_columns.size())
        m_columns[kolumna].check = std::move(check);
}

int UnbGrid::ColumnWidth(int kolumna) const { return DBGrid1->columnWidth(kolumna) * Twip; }

void UnbGrid::SetColumnWidth(int kolumna, int twips) { DBGrid1->setColumnWidth(kolumna, twips / Twip); }

// ---- lines -----------------------------------------------------------------------------

void UnbGrid::DataAllSet(const UnbGridStore::Table &Tablica, int count)
{
    m_view->dropOpenEditor();
    m_model->reset([&] { m_model->store.setData(Tablica, count); });
    m_dirtyLine = -1;
}

void UnbGrid::ClearFields()
{
    m_view->dropOpenEditor();
    m_model->reset([&] { m_model->store.clear(int(m_columns.size())); });
    m_dirtyLine = -1;
}

int UnbGrid::Rows() const { return m_model->store.rows(); }

UnbGridStore::Table UnbGrid::MyData() const { return m_model->store.data(); }

QVariant UnbGrid::Cell(int kolumna, int linia) const { return m_model->store.cell(kolumna, linia); }

std::optional<Currency> UnbGrid::Amount(int kolumna, int linia) const { return cellAmount(Cell(kolumna, linia)); }

Currency UnbGrid::ColSum(int kolumna) const { return m_model->store.sum(kolumna); }

QString UnbGrid::editorText() const
{
    const QLineEdit *e = m_view->openEditor();
    return e ? e->text() : QString();
}

bool UnbGrid::editing(int kolumna) const
{
    const QModelIndex cell = m_view->editCell();
    return cell.isValid() && cell.column() == kolumna && cell.row() == CurrentLine();
}

QString UnbGrid::ColGet(int kolumna) const
{
    if (editing(kolumna))
        return editorText();
    return m_model->data(m_model->index(CurrentLine(), kolumna), Qt::DisplayRole).toString();
}

void UnbGrid::KeptCellSet(int kolumna, const QVariant &wartosc)
{
    if (kolumna >= ColumnCount())
        m_model->setKeptValue(kolumna, CurrentLine(), wartosc);
}

void UnbGrid::ColSet(int kolumna, const QString &dana)
{
    if (editing(kolumna))
        m_view->dropOpenEditor(); // the value written replaces the typing
    m_model->setData(m_model->index(CurrentLine(), kolumna), dana, Qt::EditRole);
}

bool UnbGrid::PozycjeNiezapisane(const UnbGridStore::Table &zapisane) const
{
    // a cell being typed is typing too, unless it still holds what the cell did
    if (const QModelIndex cell = m_view->editCell(); cell.isValid()
        && editorText().trimmed() != m_model->data(cell, Qt::EditRole).toString().trimmed())
        return true;
    bool nazwana = false;
    for (int i = 0; i < Rows() && !nazwana; ++i)
        nazwana = !Cell(0, i).toString().trimmed().isEmpty();
    return nazwana && MyData() != zapisane;
}

bool UnbGrid::sprwadz() const
{
    for (int line = std::max(0, DBGrid1->rowAt(0)); line < Rows(); ++line) {
        const QVariant q = Cell(QuantityColumn, line);
        if (q.toString().isEmpty() && q.metaType() != QMetaType::fromType<Currency>() && q.metaType().id() != QMetaType::Int)
            return true;
        const auto a = cellAmount(q);
        if (a && a->isZero())
            return false;
    }
    return true;
}

bool UnbGrid::lineLocked() const
{
    if (CurrentLine() >= m_lockedLines)
        return false;
    platform::ui::Beep();
    return true;
}

bool UnbGrid::cellKept(int line, int column) const
{
    if (line < m_lockedLines)
        return true;
    return line < m_keptLines && (column < 0 ? !m_keptColumns.isEmpty() : m_keptColumns.contains(column));
}

void UnbGrid::deleteCurrentLine()
{
    const int line = CurrentLine();
    if (line < 0 || line >= Rows() || lineLocked())
        return;
    m_model->removeLine(line);
    m_dirtyLine = -1;
    emit AfterDelete();
}

// ---- cursor ----------------------------------------------------------------------------

int UnbGrid::Row() const { return CurrentLine() - std::max(0, DBGrid1->rowAt(0)); }

void UnbGrid::SetRow(int New_Row)
{
    DBGrid1->scrollTo(m_model->index(New_Row, 0), QAbstractItemView::PositionAtTop);
    moveTo(New_Row, std::max(0, COl()));
}

void UnbGrid::ToLineForGoods()
{
    if (CurrentLine() < std::max(m_lockedLines, m_keptLines))
        DBGrid1->setCurrentIndex(m_model->index(Rows(), 0));
}

int UnbGrid::COl() const { return DBGrid1->currentIndex().column(); }

void UnbGrid::SetCOl(int New_Col) { moveTo(std::max(0, CurrentLine()), New_Col); }

int UnbGrid::CurrentLine() const
{
    const int r = DBGrid1->currentIndex().row();
    return r < 0 ? 0 : r;
}

void UnbGrid::StartAt(int linia, int kolumna)
{
    DBGrid1->setFocus();
    moveTo(linia, kolumna);
}

void UnbGrid::moveTo(int line, int column)
{
    line = std::clamp(line, 0, Rows());
    column = std::clamp(column, 0, std::max(0, ColumnCount() - 1));
    DBGrid1->setCurrentIndex(m_model->index(line, column));
}

QString UnbGrid::Caption() const { return m_caption->text(); }

void UnbGrid::SetCaption(const QString &caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
    resizeEvent(nullptr);
}

void UnbGrid::Refresh() { DBGrid1->viewport()->update(); }

void UnbGrid::SetDiscountRecomputation(bool on, VatFunction vat)
{
    m_discount = on;
    m_vat = vat ? std::move(vat) : [](const QString &rate, Currency amount, int direction) {
        return basMain::ObliczVat(rate, amount, direction);
    };
}

void UnbGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (!List1)
        return; // the grid is still being built
    List1->hide();
    if (current.row() != m_selectedLine)
        m_selectedLine = -1;
    if (previous.isValid() && previous.row() != current.row() && m_dirtyLine == previous.row()) {
        m_dirtyLine = -1;
        emit AfterUpdate(); // the line is accepted
    }
    if (m_discount && current.column() == DiscountColumn)
        g().PoprzedniRabat = Amount(DiscountColumn, current.row()).value_or(Currency());
}

// ---- editing ---------------------------------------------------------------------------

bool UnbGrid::startEdit(const QModelIndex &index, int keyAscii)
{
    bool cancel = m_columns.at(index.column()).locked || cellKept(index.row(), index.column());
    if (cancel) {
        platform::ui::Beep();
        keyAscii = 0;
    }
    emit BeforeColEdit(index.column(), keyAscii, cancel);
    return !cancel;
}

namespace {

// What a column of the type takes, said when a typed text is not of it.
QString whatTheColumnTakes(int type)
{
    switch (type) {
    case TypInteger:
    case TypLong: return u"liczbę całkowitą, np. 12"_s;
    case TypCurrency: return u"liczbę, np. 12,5"_s;
    case TypDate: return u"datę w postaci dd-mm-rrrr, np. 17-12-2026"_s;
    case TypYesNo: return u"TAK albo NIE"_s;
    default: return u"tekst"_s;
    }
}

} // namespace

bool UnbGrid::checkCell(int column, const QString &text)
{
    if (text.isEmpty())
        return true;
    const Column &c = m_columns.at(column);
    if (!fitsType(c.type, text)) {
        platform::ui::MsgBox(u"Niezgodność typu danych\r\n\r\nKolumna „%1” przyjmuje %2, a wpisano „%3”.\r\n"
                             u"Wpis zostaje w komórce do poprawienia; Esc go cofa."_s
                                 .arg(c.caption, whatTheColumnTakes(c.type), text),
                             platform::ui::vbExclamation, u"Błąd"_s);
        return false;
    }
    bool ok = true;
    if (ok && !c.listOnly.isEmpty()) {
        QStringList lista = m_lists.value(column);
        lista.removeAll(QString());
        lista.removeDuplicates();
        if (!lista.contains(text.trimmed(), Qt::CaseInsensitive)) {
            platform::ui::MsgBox(c.listOnly + lista.join(u", "_s), platform::ui::vbExclamation, u"Błąd"_s);
            ok = false;
        }
    }
    if (ok && c.check) {
        const QString odmowa = c.check(text.trimmed());
        if (!odmowa.isEmpty()) {
            platform::ui::MsgBox(odmowa, platform::ui::vbExclamation, u"Błąd"_s);
            ok = false;
        }
    }
    if (c.maxLength != 0 && text.size() > c.maxLength) {
        platform::ui::MsgBox(u"Przekroczenie maksymalnej długości ("_s + QString::number(c.maxLength) + u')',
                             platform::ui::vbExclamation, u"Błąd"_s);
        ok = false;
    }
    return ok;
}

bool UnbGrid::commitEditor()
{
    if (m_view->commitOpenEditor())
        return true;
    // refused with its box: the release of the key that closed the box is not this grid's
    m_skipKeyUp = true;
    return false;
}

void UnbGrid::forceLineWrite() { commitEditor(); }

bool UnbGrid::commitCellInEdit() { return !m_view->refusalSaid() && commitEditor(); }

bool UnbGrid::lineEmpty() const
{
    const int line = CurrentLine();
    for (int c = 0; c < ColumnCount(); ++c) {
        const QString t = ColGet(c);
        if (!t.isEmpty())
            return false;
    }
    return line >= 0;
}

QVariant UnbGrid::asColumnType(int column, const QVariant &value) const
{
    const int type = column < ColumnCount() ? m_columns.at(column).type : TypText;
    if (value.metaType() == QMetaType::fromType<Currency>() && type != TypCurrency) {
        const auto typed = typedCell(type, platform::text::formatShortest(value.value<Currency>()));
        return typed ? *typed : QVariant(platform::text::formatShortest(value.value<Currency>()));
    }
    if (value.metaType().id() == QMetaType::QString && type == TypCurrency)
        return typedCell(type, value.toString()).value_or(value);
    return value;
}

void UnbGrid::setCurrentCell(int column, const QVariant &value)
{
    if (editing(column))
        m_view->dropOpenEditor();
    m_model->setValue(column, CurrentLine(), asColumnType(column, value));
}

// ---- keys ------------------------------------------------------------------------------

bool UnbGrid::keyPressed(QKeyEvent *event)
{
    m_view->forgetRefusal(); // a new key: a text refused before is told again
    int code = virtualKey(event);
    int shift = shiftState(event->modifiers());
    const QString text = event->text();
    const bool character = !text.isEmpty() && text.at(0).isPrint();
    const int column = COl();
    const bool lastColumn = column >= 0 && column == ColumnCount() - 1;
    const Globals &s = g();
    const int n = s.IloscSterujacych;
    m_skipKeyUp = false;

    if (code != 0) {
        // the reader's start codes: the scan goes on, nothing else happens; a character of
        // them does not land in the barcode
        if (lastColumn)
            for (int j = 1; j < n; ++j)
                if (code == s.KodySterujace[j])
                    return character;

        bool listShown = false;
        if (lastColumn && n >= 1 && code == s.KodySterujace[n]) {
            // end of a scan
            lookUpBarcode();
            if (COl() == 1)
                shift = 0;
            code = vbKeyReturn;
        } else {
            if ((code == vbKeyReturn || (code == vbKeyTab && shift == 0)) && lastColumn && lineEmpty())
                m_tabLeaves = true;
            if ((code == vbKeyF2 || (code == vbKeyDown && (shift & vbAltMask))) && column >= 0
                && m_columns.at(column).button) {
                listCommand();
                listShown = true;
            }
        }
        if (code == vbKeyDown && !listShown && CurrentLine() < Rows()) {
            if (!commitEditor())
                return true;
            const auto q = Amount(QuantityColumn, CurrentLine());
            if (q && q->isZero()) {
                platform::ui::MsgBox(u"Pole ilość musi być wypełnione !"_s, platform::ui::vbCritical);
                SetCOl(QuantityColumn);
                m_skipKeyUp = true;
                return true; // the cursor stays on the line to be filled
            }
        }
        if (code == vbKeyRight)
            code = vbKeyReturn;

        int keyCode = code;
        emit KeyDown(keyCode, shift);
        if (keyCode == 0 || listShown)
            return true;
        if (keyCode == vbKeyReturn || keyCode == vbKeyTab || keyCode == vbKeyUp || keyCode == vbKeyDown) {
            gridKey(keyCode, shift);
            return true;
        }
        if (keyCode == 46 && !m_view->openEditor() && m_selectedLine >= 0 && m_selectedLine == CurrentLine()) {
            deleteCurrentLine();
            return true;
        }
        if (keyCode != virtualKey(event))
            return true;
    }
    if (character) {
        int ascii = text.at(0).unicode();
        const int typed = ascii;
        emit KeyPress(ascii);
        if (ascii == 0)
            return true;
        if (ascii != typed) {
            if (!m_view->openEditor())
                DBGrid1->edit(DBGrid1->currentIndex());
            if (QLineEdit *e = m_view->openEditor())
                e->insert(QString(QChar(ascii)));
            return true;
        }
    }
    return false;
}

void UnbGrid::gridKey(int code, int shift)
{
    if ((code == vbKeyReturn || code == vbKeyTab) && m_tabLeaves) {
        if (commitEditor())
            leaveGrid();
        return;
    }
    // Shift+Tab in the first cell goes back to the control before the grid
    if (code == vbKeyTab && (shift & vbShiftMask) && CurrentLine() == 0 && COl() <= 0) {
        if (commitEditor())
            leaveGrid(true);
        return;
    }
    if (!commitEditor())
        return;
    const int line = CurrentLine();
    const int column = std::max(0, COl());
    switch (code) {
    case vbKeyReturn:
    case vbKeyTab:
        if (code == vbKeyTab && (shift & vbShiftMask)) {
            if (column > 0)
                moveTo(line, column - 1);
            else if (line > 0)
                moveTo(line - 1, ColumnCount() - 1);
        } else if (column + 1 < ColumnCount()) {
            moveTo(line, column + 1);
        } else if (line < Rows()) {
            moveTo(line + 1, 0);
        }
        break;
    case vbKeyUp:
        moveTo(line - 1, column);
        break;
    case vbKeyDown:
        moveTo(line + 1, column);
        break;
    default:
        break;
    }
}

void UnbGrid::leaveGrid(bool back)
{
    const auto dalej = [back](QWidget *w) { return back ? w->previousInFocusChain() : w->nextInFocusChain(); };
    for (QWidget *w = dalej(this); w && w != this; w = dalej(w)) {
        if (isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(window()))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void UnbGrid::keyReleased(QKeyEvent *event)
{
    if (m_skipKeyUp) {
        m_skipKeyUp = false;
        return;
    }
    int code = virtualKey(event);
    int shift = shiftState(event->modifiers());
    emit KeyUp(code, shift);
    const int r = Row();
    if (r > 2 && (code == vbKeyUp || code == vbKeyRight || code == vbKeyReturn)) {
        forceLineWrite();
        emit AfterUpdate();
    }
    if (code == vbKeyDown) {
        // a new line is begun at its code; a line that keeps its goods (a correction's, a
        // collective's source's) keeps the column the clerk moves down in
        if (!cellKept(CurrentLine(), 1))
            SetCOl(1);
        if (r > 2) {
            forceLineWrite();
            emit AfterUpdate();
        }
    }
}

// ---- barcode ---------------------------------------------------------------------------

void UnbGrid::lookUpBarcode()
{
    const int last = ColumnCount() - 1;
    const QString code = m_view->openEditor() ? editorText() : ColGet(last);
    if (!commitEditor())
        return;
    if (cellKept(CurrentLine(), -1)) {
        platform::ui::Beep();
        return;
    }
    platform::db::Database *db = g().BazaDanych;
    QVariantList v;
    if (db) {
        try {
            auto rs = db->query(u"SELECT INDEKS, NAZWA, JM, CENA_SN_1, VAT_Z, CENA_ZAKUPU_B, CENA_ZAKUPU_N, "
                                u"CENA_SN_2, CENA_SN_3, CENA_SN_4, CENA_SN_5 FROM TOWARY WHERE KOD_KRESKOWY = ? LIMIT 1"_s,
                                {code});
            if (!rs.eof())
                v = rs.values();
        } catch (const platform::db::DbError &e) {
            platform::ui::MsgBox(e.text(), platform::ui::vbCritical);
            return;
        }
    }
    if (v.isEmpty()) {
        if (ColGet(0).isEmpty())
            platform::ui::MsgBox(u"Brak towaru na magazynie z takim kodem kreskowym."_s);
        return;
    }
    setCurrentCell(1, v.at(0).toString());
    setCurrentCell(0, v.at(1).toString());
    setCurrentCell(2, QVariant::fromValue(Currency()));
    setCurrentCell(3, v.at(2).toString());
    setCurrentCell(4, v.at(3));
    setCurrentCell(5, v.at(4).toString());
    setCurrentCell(6, v.at(5));
    if (m_discount && ColumnCount() > DiscountColumn) // other grids keep other data there
        setCurrentCell(DiscountColumn, QVariant::fromValue(Currency()));
    m_model->store.setListPrice(CurrentLine(), std::nullopt);

    if (g().BiezacaGrupaDokumentu == 100 && ColumnCount() > 15) {
        const Currency purchase = cellAmount(v.at(6)).value_or(Currency());
        setCurrentCell(4, QVariant::fromValue(purchase));
        if (purchase.isZero()) {
            platform::ui::MsgBox(u"Cena zakupu netto tego towaru wynosi 0 - marży nie można obliczyć."_s,
                                 platform::ui::vbExclamation);
        } else {
            const int priceAt[] = {3, 7, 8, 9, 10}; // selling prices 1..5 of the query
            for (int k = 0; k < 5; ++k) {
                const Currency selling = cellAmount(v.at(priceAt[k])).value_or(Currency());
                setCurrentCell(11 + 2 * k, QVariant::fromValue(Currency::fromUnits(100) * selling / purchase
                                                               - Currency::fromUnits(100)));
            }
        }
    }
    SetCOl(1);
}

// ---- drop-down list --------------------------------------------------------------------

void UnbGrid::listCommand()
{
    if (List1->isVisible()) {
        hideList();
        return;
    }
    const int column = COl();
    if (column < 0)
        return;
    int height = List1->height() * Twip;
    if (m_listColumn != column || m_reloadList) {
        List1->clear();
        const QStringList entries = m_lists.value(column);
        List1->addItems(entries);
        height = entries.size() > 7 ? 3500 : 900 * int(entries.size());
        m_reloadList = false;
    }
    int x = 280;
    const int firstVisible = std::max(0, DBGrid1->columnAt(0));
    for (int c = column - 1; c >= firstVisible; --c)
        x += ColumnWidth(c);
    const int rowHeight = DBGrid1->rowHeight(0) * Twip;
    int y = rowHeight * (Row() + 1) + 440;
    const int gridHeight = DBGrid1->height() * Twip;
    while (height > gridHeight / 2 && height > 0)
        height /= 2;
    if (gridHeight - height < y)
        y = y - height - rowHeight;
    const int width = ColumnWidth(column);
    const int left = x <= 500 ? x - 250 : x - 500;
    const int listWidth = x <= 500 ? width + 270 : width + 520;
    List1->setGeometry(left / Twip, y / Twip, listWidth / Twip, height / Twip);
    m_listColumn = column;
    if (List1->count() > 0) {
        List1->show();
        List1->raise();
        List1->setCurrentRow(0);
        List1->setFocus();
    } else {
        // the host's own choice (a window of its own) finds no cell left in edit
        if (!commitEditor())
            return;
        int c = column;
        emit ButtonClick(c);
    }
}

void UnbGrid::chooseFromList()
{
    const QListWidgetItem *item = List1->currentItem();
    if (!item)
        return;
    const int column = COl();
    if (cellKept(CurrentLine(), column)) {
        platform::ui::Beep();
        hideList();
        return;
    }
    m_view->dropOpenEditor(); // the chosen entry replaces the typing
    m_model->setData(m_model->index(CurrentLine(), column), item->text(), Qt::EditRole);
    m_dirtyLine = CurrentLine();
    int c = column;
    emit AfterColUpdate(c);
    hideList();
}

void UnbGrid::hideList()
{
    const bool hadFocus = List1->hasFocus();
    List1->hide();
    if (hadFocus)
        DBGrid1->setFocus(); // the cursor goes back to its cell
}

bool UnbGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseFromList();
            return true;
        }
        if (key == Qt::Key_F2) {
            listCommand();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- discount --------------------------------------------------------------------------

void UnbGrid::repriceDiscount(int line)
{
    if (line >= Rows())
        return;
    const auto current = Amount(DiscountColumn, line);
    if (!current)
        return; // no number in the discount column: nothing to reprice
    const auto amount = [&](int c) { return Amount(c, line).value_or(Currency()); };
    DiscountLine d;
    d.quantity = amount(QuantityColumn);
    d.netPrice = amount(4);
    d.rate = Cell(5, line).toString();
    d.grossPrice = amount(6);
    d.netValue = amount(7);
    d.vatValue = amount(8);
    d.grossValue = amount(9);
    d.listPrice = m_model->store.listPrice(line);
    DiscountOutcome outcome;
    try {
        outcome = magazyn::recomputeDiscount(d, g().PoprzedniRabat, *current, g().CenyOdNetto, m_vat);
    } catch (const CurrencyError &) {
        outcome.message = u"Ceny tej pozycji nie można przeliczyć z tym rabatem."_s;
    }
    if (!outcome.message.isEmpty())
        platform::ui::MsgBox(outcome.message, platform::ui::vbExclamation);
    if (outcome.repriced) {
        const auto put = [&](int c, Currency v) { m_model->setValue(c, line, asColumnType(c, QVariant::fromValue(v))); };
        put(4, d.netPrice);
        put(6, d.grossPrice);
        put(7, d.netValue);
        put(8, d.vatValue);
        put(9, d.grossValue);
        m_model->store.setListPrice(line, d.listPrice);
    }
    g().PoprzedniRabat = *current;
    emit AfterUpdate();
}

} // namespace magazyn
