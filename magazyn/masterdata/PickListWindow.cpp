/*
 * Builds the common frame of a pick list: a search strip, a table over an in-memory copy and a
 * column of command buttons. Reading the rows, naming the searched columns and opening a row are
 * left to the subclass. Typed text goes through szukaj to the model's filter, and a model reset
 * gives the table a selected row again and updates the buttons. The menu button, the menu items
 * and the typing share m_kolumna: the button clears it, an item sets it, and typing filters only
 * while it is set. Keys of the search box and the table pass through eventFilter first.
 */
#include "magazyn/masterdata/PickListWindow.h"

#include "common/lists/MemoryListModel.h"
#include "magazyn/masterdata/Okna.h"

#include <QActionGroup>
#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace magazyn {
namespace {

// Place and size come in twips: 1095 by 375 gives a button of 73 by 25 pixels. The parent widget
// owns the button.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top, int w, int h)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(tw(left), tw(top), tw(w), tw(h));
    return b;
}

} // namespace

PickListWindow::PickListWindow(QWidget *parent, int widthTw, int heightTw, int listWidthTw) : QWidget(parent)
{
    setFixedSize(tw(widthTw), tw(heightTw));
    auto *top = new QWidget(this);
    top->setObjectName(u"Picture1"_s);
    top->setGeometry(0, 0, tw(listWidthTw), tw(615));
    Command1 = button(top, "Command1", u"Szukaj wg"_s, 60, 60, 1095, 435);
    szukajTXT = new QLineEdit(top);
    szukajTXT->setObjectName(u"szukajTXT"_s);
    szukajTXT->setGeometry(tw(1260), tw(180), tw(3315), tw(285));
    Label1 = new QLabel(top);
    Label1->setObjectName(u"Label1"_s);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(tw(4650), tw(240), tw(645), tw(255));
    filtr = new QComboBox(top);
    filtr->setGeometry(tw(5280), tw(180), tw(3315), tw(315));

    model = new common::MemoryListModel(this);
    ListView1 = new QTableView(this);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setGeometry(0, tw(600), tw(listWidthTw), tw(6015));
    ListView1->setModel(model);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->verticalHeader()->hide();
    ListView1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    ListView1->setShowGrid(false);
    // One eventFilter serves both the table and the search box, telling them apart by the object
    // it is given.
    ListView1->installEventFilter(this);
    szukajTXT->installEventFilter(this);
    QWidget::setTabOrder(szukajTXT, Command1); // the first control of the window is the search box

    auto *right = new QWidget(this);
    right->setObjectName(u"Picture2"_s);
    // Begins one pixel inside the right edge of the list: with a listWidthTw of 9000 the list is
    // 600 pixels wide and this column starts at 599.
    right->setGeometry(tw(listWidthTw - 15), tw(600), tw(1275), tw(6015));
    Command7 = button(right, "Command7", u"&Wybierz"_s, 60, 60, 1095, 375);
    Command7->hide();
    Command7->setEnabled(false);
    Command2 = button(right, "Command2", u"&Nowy"_s, 60, 540, 1095, 375);
    Command4 = button(right, "Command4", u"&Zmień"_s, 60, 1020, 1095, 375);
    Command5 = button(right, "Command5", u"&Usuń"_s, 60, 1500, 1095, 375);
    Command6 = button(right, "Command6", u"Pokaż"_s, 60, 3480, 1095, 375);
    Command3 = button(right, "Command3", u"&Koniec"_s, 60, 5520, 1095, 375);
    for (QPushButton *b : {Command4, Command5, Command6})
        b->setEnabled(false);

    menuSzukaj = new QMenu(this);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // szukaj(code) takes a column only while none is set, so the old one must be cleared
        // before an item can be chosen.
        m_kolumna = 0;
        menuSzukaj->popup(Command1->mapToGlobal(QPoint(0, Command1->height())));
    });
    // The menu hides after a choice and after being dismissed, so either way the keyboard goes
    // back to the search text.
    connect(menuSzukaj, &QMenu::aboutToHide, szukajTXT, qOverload<>(&QWidget::setFocus));
    connect(szukajTXT, &QLineEdit::textChanged, this, [this] {
        szukaj(0);
        look_lista();
    });
    // a list read or searched has a current row at once: the keys and "Wybierz" act on it
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // This slot is connected after setModel, so the selection model has already dropped the
        // old selection when the check runs.
        if (model->rowCount() > 0 && ListView1->selectionModel()->selectedRows().isEmpty())
            naWiersz(0);
        look_lista();
    });
    connect(ListView1, &QTableView::clicked, this, &PickListWindow::look_lista);
    connect(ListView1, &QTableView::doubleClicked, this, [this] {
        if (hasRow())
            open_kontrah();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { ZamknijOkno(this); });
    // "Koniec" is the window's cancel button: Escape anywhere in it presses it
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Escape to this window and its children, so the key pressed in a neighbouring window
    // of the MDI area does not close this list.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, Command3, &QPushButton::click);
}

void PickListWindow::pokazDoSzukania(QWidget *wlasciciel)
{
    PokazObok(wlasciciel, this);
    szukajTXT->setFocus(Qt::OtherFocusReason);
    // With the old text selected, the first key typed replaces it; selecting alone sends no
    // textChanged, so the shown rows stay as they are.
    szukajTXT->selectAll();
}

void PickListWindow::setColumns(const QStringList &headers, const QList<int> &widthsTw)
{
    model->setHeaders(headers);
    for (int i = 0; i < widthsTw.size(); ++i) {
        // the header draws no column narrower than its minimum, so a column of a twip or so (the
        // id every command reads) is hidden rather than shown with a cut caption and its text
        const int w = tw(widthsTw[i]);
        ListView1->setColumnHidden(i, w < ListView1->horizontalHeader()->minimumSectionSize());
        // A width below one pixel is raised to one: 1 twip gives tw(1) = 0 and is stored as 1,
        // while 1500 twips give 100.
        ListView1->setColumnWidth(i, qMax(1, w));
    }
}

void PickListWindow::addSearchItems(const QStringList &captions)
{
    // The group is exclusive, so ticking one item unticks the one before. Call this once, on an
    // empty menu: codes start at 1 in each call, while checkSearchItem counts over the whole menu.
    auto *group = new QActionGroup(menuSzukaj);
    for (int i = 0; i < captions.size(); ++i) {
        QAction *a = menuSzukaj->addAction(captions[i]);
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, code = i + 1] {
            checkSearchItem(code);
            reload();
            // Clearing comes before szukaj(code): the click on Command1 left m_kolumna at 0, so
            // the textChanged sent here filters nothing. In the other order it would run the
            // filter once more with an empty text.
            szukajTXT->clear();
            szukaj(code);
        });
    }
}

void PickListWindow::checkSearchItem(int code)
{
    // Code 1 is the first item; a code outside the menu leaves the tick where it was. setChecked
    // does not send triggered, so nothing is reloaded from here.
    const QList<QAction *> items = menuSzukaj->actions();
    if (code >= 1 && code <= items.size())
        items[code - 1]->setChecked(true);
}

void PickListWindow::szukaj(int wg)
{
    if (wg != 0) {
        // A column already set wins: with m_kolumna at 1, szukaj(2) leaves it at 1.
        if (m_kolumna == 0)
            m_kolumna = wg;
        return;
    }
    if (m_kolumna == 0)
        return;
    model->filter(searchColumns(m_kolumna), szukajTXT->text());
}

void PickListWindow::zaznacz(int row)
{
    ListView1->selectRow(row);
    look_lista();
}

void PickListWindow::naWiersz(int row)
{
    // Without a current cell the column is -1 and becomes 0. The loop then steps right past hidden
    // columns, so with column 0 hidden the current cell lands in column 1; it stops at the last
    // column even if that is hidden too.
    int kolumna = std::max(0, ListView1->currentIndex().column());
    while (kolumna < model->columnCount() - 1 && ListView1->isColumnHidden(kolumna))
        ++kolumna;
    ListView1->setCurrentIndex(model->index(row, kolumna));
    ListView1->selectRow(row);
    ListView1->scrollTo(model->index(row, kolumna));
    look_lista();
}

bool PickListWindow::zaznaczId(qint32 id)
{
    // An id of 0 stands for no row, so the loop ends before its first step and the selection is
    // left alone.
    for (int row = 0; id && row < model->rowCount(); ++row)
        if (model->idAt(row) == id) {
            ListView1->setCurrentIndex(model->index(row, 0));
            ListView1->selectRow(row);
            look_lista();
            return true;
        }
    return false;
}

void PickListWindow::wczytaj(QList<common::ListRow> rows, qint32 biezacy)
{
    // The selected ID has to be read before load replaces the rows it is looked up in. If that row
    // is not among the new ones, zaznaczId changes nothing.
    const qint32 id = biezacy ? biezacy : wybranyId();
    model->load(std::move(rows));
    zaznaczId(id);
    look_lista();
}

qint32 PickListWindow::wybranyId() const
{
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : model->idAt(rows.first().row());
}

std::optional<common::ListRow> PickListWindow::wybranyWiersz() const
{
    // Matches by ID rather than by position in the list, and hands the caller a copy of the row.
    const qint32 id = wybranyId();
    for (const common::ListRow &r : model->copy().rows())
        if (id && r.id == id)
            return r;
    return std::nullopt;
}

bool PickListWindow::hasRow() const
{
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    return !rows.isEmpty() && !model->cellAt(rows.first().row(), 0).isEmpty();
}

void PickListWindow::look_lista()
{
    const bool on = hasRow();
    for (QPushButton *b : {Command4, Command5, Command6, Command7})
        b->setEnabled(on);
}

bool PickListWindow::eventFilter(QObject *o, QEvent *e)
{
    if (o == szukajTXT && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if ((enter || key == Qt::Key_Down) && model->rowCount() > 0) {
            // Enter or Down straight after typing works on the first row found when none is
            // selected.
            if (ListView1->selectionModel()->selectedRows().isEmpty())
                zaznacz(0);
            if (key == Qt::Key_Down) {
                ListView1->setCurrentIndex(ListView1->selectionModel()->selectedRows().first());
                ListView1->setFocus(Qt::TabFocusReason);
            } else if (hasRow()) {
                open_kontrah();
            }
            // The key counts as handled even when Enter finds cell 0 empty and opens nothing; with
            // no rows at all it goes on to the search box.
            return true;
        }
    }
    if (o == ListView1) {
        if (e->type() == QEvent::FocusIn)
            look_lista();
        if (e->type() == QEvent::KeyPress) {
            // The filter sees the key before the table moves, so the buttons are set here for the
            // old row and again on release for the new one.
            look_lista();
            const auto *k = static_cast<QKeyEvent *>(e);
            const int key = k->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && hasRow()) {
                open_kontrah();
                return true;
            }
            // Home and End go to the first and the last row, never along the columns
            if ((key == Qt::Key_Home || key == Qt::Key_End) && model->rowCount() > 0
                && !(k->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))) {
                // With 25 rows End goes to row 24. Ctrl with Home or End comes here too, since
                // just Shift and Alt are let through to the table.
                naWiersz(key == Qt::Key_Home ? 0 : model->rowCount() - 1);
                return true;
            }
        }
        if (e->type() == QEvent::KeyRelease)
            look_lista();
    }
    return QWidget::eventFilter(o, e);
}

} // namespace magazyn
