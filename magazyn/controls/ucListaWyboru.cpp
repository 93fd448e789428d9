/*
 * Lets the user pick a row by typing a fragment of its text or by moving through a list that holds
 * just one page of m_rows at a time. m_first is the row on the page's top line and m_chosen the
 * line within the page, so their sum is the chosen row. Searches, page keys and scrolling all end
 * in fill, which redraws the page, raises Click through the list's row change and then moves
 * VScroll. Of the two controls on this base, one searches from the top only, while the other adds
 * a group box and F3 to find the next match.
 */
#include "magazyn/controls/ucListaWyboru.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <cmath>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

using platform::ui::Twip;
// The division drops the remainder, so a length converted to pixels and back can come out slightly
// shorter.
int px(int twips) { return twips / Twip; }

} // namespace

// ---- shared part -------------------------------------------------------------------------

PickListBase::PickListBase(QWidget *parent) : QWidget(parent)
{
    txtWybor = new QLineEdit(this);
    txtWybor->setObjectName(u"txtWybor"_s);
    lstWybor = new QListWidget(this);
    lstWybor->setObjectName(u"lstWybor"_s);
    // The list widget knows only the lines of the current page, so its own bar would be wrong;
    // VScroll stands for all of m_rows.
    lstWybor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstWybor->setUniformItemSizes(true);
    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(u"VScroll"_s);
    VScroll->hide();
    for (QWidget *w : {static_cast<QWidget *>(txtWybor), static_cast<QWidget *>(lstWybor), static_cast<QWidget *>(VScroll)})
        w->installEventFilter(this);

    connect(lstWybor, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        // The line is stored before Click goes out, so a handler can already ask for the chosen
        // row.
        m_chosen = row;
        emit Click();
    });
    connect(lstWybor, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
    connect(VScroll, &QScrollBar::valueChanged, this, [this](int v) { scrolled(v, VScroll->isSliderDown()); });
}

// dane comes by columns: dane[0] holds the ids and dane[1] the texts, so row i is dane[0][i] with
// dane[1][i]. The id column sets the row count; a missing text becomes a null row, which search
// skips.
void PickListBase::setDane(const QList<QVariantList> &dane)
{
    m_rows.clear();
    const int count = dane.isEmpty() ? 0 : int(dane.first().size());
    for (int i = 0; i < count; ++i) {
        const QVariant text = dane.value(1).value(i);
        m_rows.append({dane.first().at(i).toInt(), text.isNull() ? QString() : text.toString(), text.isNull()});
    }
    if (m_rows.isEmpty()) {
        QSignalBlocker block(lstWybor);
        lstWybor->clear();
        m_chosen = -1;
        m_first = 0;
        VScroll->hide();
        return;
    }
    VScroll->setVisible(RowCount() >= m_rowsPerPage);
    {
        // A new range can clamp the bar's value, and the resulting valueChanged would refill the
        // page through scrolled before the fill below.
        QSignalBlocker block(VScroll);
        VScroll->setRange(0, RowCount());
    }
    fill(0, 0, 0);
}

// The pointer leads into m_rows and is good only until setDane rebuilds the list. It is null when
// no line is chosen.
const PickListBase::Row *PickListBase::chosenRow() const
{
    const int row = m_first + m_chosen;
    return m_chosen >= 0 && row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

// Mode 0 redraws the page from row first and selects line chosen. Modes 1 and -1 shift the page by
// one row and ignore both arguments; the caller must make sure that a row exists beyond that edge,
// as listKey does.
void PickListBase::fill(int first, int chosen, int mode)
{
    const int c = RowCount(), p = m_rowsPerPage;
    if (first < 0)
        first = 0;
    if (chosen >= c)
        chosen = c - 1;
    int select = -1;
    {
        QSignalBlocker block(lstWybor);
        if (mode == 1) {
            delete lstWybor->takeItem(0);
            lstWybor->addItem(m_rows.value(m_first + p).text);
            select = p - 1;
            ++m_first;
        } else if (mode == -1) {
            delete lstWybor->takeItem(p - 1);
            lstWybor->insertItem(0, m_rows.value(m_first - 1).text);
            select = 0;
            --m_first;
        } else {
            lstWybor->clear();
            for (int i = first; i < first + p && i < c; ++i)
                lstWybor->addItem(m_rows.at(i).text);
            m_first = first;
            if (chosen >= 0)
                select = chosen < p ? chosen : chosen - 1;
            else if (lstWybor->count() > 0)
                select = 0;
        }
        // Dropping the current row silently makes the next setCurrentRow a real change, so Click
        // is raised even when the same line is chosen again.
        lstWybor->setCurrentRow(-1);
        m_chosen = -1;
    }
    if (select >= 0 && select < lstWybor->count())
        lstWybor->setCurrentRow(select); // raises Click
    // setValue raises valueChanged; the flag stops scrolled from calling fill again.
    m_busy = true;
    if (m_chosen >= 0)
        VScroll->setValue(m_first + m_chosen);
    m_busy = false;
}

void PickListBase::place(int target)
{
    const int c = RowCount(), p = m_rowsPerPage;
    if (c < p)
        fill(0, target, 0);
    else if (target <= c - p)
        fill(target, 0, 0);
    else
        fill(c - p, target - (c - p), 0);
}

// Looks for the trimmed text anywhere in a row, ignoring case, from start to the end without
// wrapping. Empty text is treated like no match: back to the first page, no choice, a beep.
void PickListBase::search(int start)
{
    const QString s = txtWybor->text().trimmed().toUpper();
    if (!s.isEmpty()) {
        for (int i = std::max(0, start); i < RowCount(); ++i) {
            if (!m_rows.at(i).null && m_rows.at(i).text.toUpper().contains(s)) {
                place(i);
                found();
                return;
            }
        }
    }
    fill(0, 0, 0);
    {
        QSignalBlocker block(lstWybor);
        lstWybor->setCurrentRow(-1);
    }
    // The row handler ignores -1, and the signal is blocked anyway, so the choice has to be
    // cleared by hand.
    m_chosen = -1;
    platform::ui::Beep();
    notFound();
}

void PickListBase::layoutList(int listTop, int listHeightTwips)
{
    const int w = width() * Twip - 60;
    lstWybor->setGeometry(px(30), px(listTop), px(w), px(listHeightTwips));
    VScroll->setGeometry(px(w - 290), px(listTop + 35), px(285), px(listHeightTwips - 60));
    // Must follow setGeometry, as it reads the real height. A list of 3690 twips gives (3690 - 60)
    // / 195 = 18.6, so 19 lines; the minimum of 1 keeps the paging sums usable.
    m_rowsPerPage = std::max(1, int(std::lround((lstWybor->height() * Twip - 60) / 195.0)));
    VScroll->setPageStep(m_rowsPerPage);
}

void PickListBase::scrolled(int v, bool dragging)
{
    if (m_busy)
        return;
    const int c = RowCount(), p = m_rowsPerPage;
    if (v <= c - p)
        fill(v, 0, 0);
    else
        fill(c - p, p + v - c - (dragging ? 1 : 0), 0);
}

bool PickListBase::chooseOrCancel(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_chosen >= 0)
            emit DblClick();
        return true;
    }
    if (key == Qt::Key_Escape) {
        emit Cancel();
        return true;
    }
    return false;
}

// Returns true when the key is used up; false leaves it to the list widget, whose own row change
// then updates m_chosen.
bool PickListBase::listKey(QKeyEvent *e)
{
    if (chooseOrCancel(e->key()))
        return true;
    const int c = RowCount(), p = m_rowsPerPage;
    const int line = lstWybor->currentRow();
    switch (e->key()) {
    case Qt::Key_Backspace:
        txtWybor->setFocus();
        txtWybor->setCursorPosition(int(std::min<qsizetype>(255, txtWybor->text().size())));
        txtWybor->backspace();
        return true;
    case Qt::Key_PageUp:
        if (m_first < p)
            fill(0, 0, 0);
        else
            fill(m_first - p, m_chosen, 0);
        return true;
    case Qt::Key_PageDown:
        // With 20 rows and a page of 5, a page starting at 12 goes to 15, not 17, so the last page
        // stays full. From 15 on, the list itself handles the key.
        if (m_first < c - 2 * p)
            fill(m_first + p, m_chosen, 0);
        else if (m_first < c - p)
            fill(c - p, m_chosen, 0);
        else
            return false;
        return true;
    case Qt::Key_End:
        fill(c - p, p - 1, 0);
        return true;
    case Qt::Key_Home:
        fill(0, 0, 0);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        txtWybor->setFocus();
        txtWybor->setCursorPosition(txtWybor->cursorPosition() + (e->key() == Qt::Key_Left ? -1 : 1));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // with no line chosen (a search that found nothing, an empty search text) an arrow
        // chooses the page's first line, as the list box of a line-less list does
        if (m_chosen < 0 && lstWybor->count() > 0) {
            lstWybor->setCurrentRow(0); // raises Click
            return true;
        }
        if (e->key() == Qt::Key_Down) {
            if (line != p - 1)
                return false;
            if (m_first < c - p)
                fill(0, 0, 1);
            return true;
        }
        if (line != 0)
            return false;
        if (m_first > 0)
            fill(0, 0, -1);
        return true;
    case Qt::Key_F3:
        return findNext();
    default:
        break;
    }
    const QString t = e->text();
    // Codes below 32 are control characters and are not typed into the text. The changed text
    // starts a new search through textChanged.
    if (!t.isEmpty() && t.at(0).unicode() >= 32) {
        txtWybor->setFocus();
        txtWybor->setText(txtWybor->text() + t);
        txtWybor->setCursorPosition(int(txtWybor->text().size()));
        return true;
    }
    return false;
}

bool PickListBase::textKey(QKeyEvent *e)
{
    if (chooseOrCancel(e->key()))
        return true;
    switch (e->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && m_chosen < 0 && lstWybor->count() > 0) {
            // the list taking the focus makes its first line current: that line is the one
            // the arrow chooses, not the one after it
            lstWybor->setFocus();
            lstWybor->setCurrentRow(0);
            return true;
        }
        lstWybor->setFocus();
        // The sent event passes eventFilter again, where listKey declines it a second time without
        // side effects, and so reaches the list's own handling.
        if (!listKey(e))
            QCoreApplication::sendEvent(lstWybor, e);
        return true;
    case Qt::Key_F3:
        return findNext();
    default:
        return false;
    }
}

bool PickListBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        if (watched == lstWybor)
            return listKey(e);
        if (watched == txtWybor)
            return textKey(e);
        if (watched == VScroll) {
            lstWybor->setFocus();
            if (e->key() == Qt::Key_Escape)
                emit Cancel();
            else if (!listKey(e))
                QCoreApplication::sendEvent(lstWybor, e);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- ucListaWyboru -----------------------------------------------------------------------

ucListaWyboru::ucListaWyboru(QWidget *parent) : PickListBase(parent)
{
    setObjectName(u"ucListaWyboru"_s);
    connect(txtWybor, &QLineEdit::textChanged, this, [this] { search(0); });
    resize(3330 / Twip, 4110 / Twip);
}

QSize ucListaWyboru::sizeHint() const { return {3330 / Twip, 4110 / Twip}; }

qint32 ucListaWyboru::WybranyElementID() const
{
    const Row *r = chosenRow();
    return r ? r->id : 0;
}

qint32 ucListaWyboru::WybranyElement() const { return WybranyElementID(); }

// clear() raises textChanged only if there was text to remove, so with an empty field the search
// that drops the choice is called directly.
void ucListaWyboru::ZerujWybor()
{
    if (txtWybor->text().isEmpty())
        search(0);
    else
        txtWybor->clear();
}

void ucListaWyboru::SetEnabled(bool on)
{
    txtWybor->setEnabled(on);
    lstWybor->setEnabled(on);
}

void ucListaWyboru::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width() * Twip - 60, h = height() * Twip - 60;
    txtWybor->setGeometry(px(30), px(30), px(w), px(345));
    layoutList(420, h - 350);
}

// ---- ucListaWyboruGrp --------------------------------------------------------------------

ucListaWyboruGrp::ucListaWyboruGrp(QWidget *parent) : PickListBase(parent)
{
    setObjectName(u"ucListaWyboruGrp"_s);
    Label0 = new QLabel(u"Wpisz fragment szukanego elementu  {F3} - dalej"_s, this);
    Label0->setObjectName(u"Label_0"_s);
    Label1 = new QLabel(u"&Grupa"_s, this);
    Label1->setObjectName(u"Label_1"_s);
    lstGrupa = new QComboBox(this);
    lstGrupa->setObjectName(u"lstGrupa"_s);
    Label1->setBuddy(lstGrupa);
    lstGrupa->installEventFilter(this);
    connect(txtWybor, &QLineEdit::textChanged, this, [this] {
        m_searchStart = 0;
        search(0);
    });
    connect(lstGrupa, &QComboBox::activated, this, &ucListaWyboruGrp::groupChosen);
    resize(3705 / Twip, 5100 / Twip);
}

// grupy comes by columns like the data of setDane. Id 0 stands for all groups and is announced at
// the end, since blocked signals and setCurrentIndex do not raise activated.
void ucListaWyboruGrp::setGrupy(const QList<QVariantList> &grupy)
{
    {
        QSignalBlocker block(lstGrupa);
        lstGrupa->addItem(u"Wszystkie"_s, 0);
        const int count = grupy.isEmpty() ? 0 : int(grupy.first().size());
        for (int i = 0; i < count; ++i)
            lstGrupa->addItem(grupy.value(1).value(i).toString(), grupy.first().at(i).toInt());
        lstGrupa->setCurrentIndex(0);
    }
    groupChosen(0);
}

// The rows are not filtered here; the listener of ChangeGrp gets the group's id. An index of -1
// has no item data and gives 0.
void ucListaWyboruGrp::groupChosen(int index)
{
    qint32 group = lstGrupa->itemData(index).toInt();
    emit ChangeGrp(group);
}

void ucListaWyboruGrp::Odswiez() { groupChosen(lstGrupa->currentIndex()); }

// No choice gives -1 here, but 0 in ucListaWyboru.
qint32 ucListaWyboruGrp::WybranyElementID() const
{
    const Row *r = chosenRow();
    return r ? r->id : -1;
}

QString ucListaWyboruGrp::WybranyElement() const
{
    const Row *r = chosenRow();
    return r ? r->text : QString();
}

bool ucListaWyboruGrp::findNext()
{
    const Row *r = chosenRow();
    const int next = m_first + m_chosen + 1;
    m_searchStart = r && next < RowCount() ? next : 0;
    search(m_searchStart);
    return true;
}

bool ucListaWyboruGrp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstGrupa && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtWybor->setFocus();
            return true;
        }
    }
    return PickListBase::eventFilter(watched, event);
}

void ucListaWyboruGrp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width() * Twip - 60, h = height() * Twip - 60;
    Label0->setGeometry(px(30), 0, px(w), px(210));
    txtWybor->setGeometry(px(30), px(210), px(w), px(345));
    layoutList(600, h - 945);
    // Taken from the list's real pixel geometry, so the group label and box follow its rounded
    // bottom edge.
    const int bottom = (lstWybor->y() + lstWybor->height()) * Twip;
    Label1->setGeometry(px(30), px(bottom + 10), px(w), px(225));
    lstGrupa->setGeometry(px(30), px(bottom + 235), px(w), px(315));
    if (lstGrupa->y() * Twip + 350 > height() * Twip)
        resize(width(), px(lstGrupa->y() * Twip + 350) + 1);
}

} // namespace magazyn
