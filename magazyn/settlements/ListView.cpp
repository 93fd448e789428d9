/*
 * Sets up tree widgets as flat lists and fills them with rows that carry a record id.
 * setListColumns has to run first, because it stores each column's alignment in the header item,
 * where addListRow looks it up; fitColumnsToRows belongs after the last row. The id sits under
 * Qt::UserRole in column 0, and rowId reads it back.
 */
#include "magazyn/settlements/ListView.h"

#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace magazyn {

namespace {

// Twips below which a column is a place for data, not to be seen.
constexpr int MinWidthShown = 100;

} // namespace

void setListColumns(QTreeWidget *lista, const QList<ListColumn> &kolumny)
{
    lista->clear();
    lista->setRootIsDecorated(false);
    lista->setUniformRowHeights(true);
    lista->setAllColumnsShowFocus(true);
    lista->setFrameShape(QFrame::Box);
    lista->setColumnCount(int(kolumny.size()));
    QStringList naglowki;
    for (const ListColumn &k : kolumny)
        naglowki << k.caption;
    lista->setHeaderLabels(naglowki);
    // A width from 1 to 99 twips is kept at one pixel or more; 0 leaves the default.
    for (int i = 0; i < kolumny.size(); ++i) {
        // a column meant to be seen is at least as wide as its caption (the 15 twips of an
        // id column are not)
        if (kolumny[i].width >= MinWidthShown)
            lista->setColumnWidth(i, std::max(platform::ui::tw(kolumny[i].width), lista->header()->sectionSizeHint(i)));
        else if (kolumny[i].width > 0)
            lista->setColumnWidth(i, std::max(1, platform::ui::tw(kolumny[i].width)));
        lista->headerItem()->setTextAlignment(i, kolumny[i].right ? Qt::AlignRight : Qt::AlignLeft);
        lista->headerItem()->setData(i, Qt::UserRole, kolumny[i].right);
    }
}

QTreeWidgetItem *addListRow(QTreeWidget *lista, const QStringList &komorki, qint32 id, bool check)
{
    auto *item = new QTreeWidgetItem(komorki);
    item->setData(0, Qt::UserRole, id);
    if (check)
        item->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < komorki.size(); ++i)
        if (lista->headerItem()->data(i, Qt::UserRole).toBool())
            item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    lista->addTopLevelItem(item);
    return item;
}

void fitColumnsToRows(QTreeWidget *lista)
{
    for (int i = 0; i < lista->columnCount(); ++i) {
        const int szerokosc = lista->columnWidth(i);
        if (lista->isColumnHidden(i) || szerokosc < platform::ui::tw(MinWidthShown))
            continue;
        lista->resizeColumnToContents(i);
        // Fitting to contents can also narrow a column, so the earlier width is the lower limit:
        // 120 pixels stay 120 when the cells need 90.
        lista->setColumnWidth(i, std::max(szerokosc, lista->columnWidth(i)));
    }
}

// Without an item the id is 0.
qint32 rowId(const QTreeWidgetItem *item) { return item ? item->data(0, Qt::UserRole).toInt() : 0; }

void fillBackground(QWidget *w, const QColor &kolor)
{
    // Without this a plain child widget shows its parent's background whatever its palette says.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, kolor);
    w->setPalette(pal);
}

} // namespace magazyn
