/*
 * Builds the top of the purchase editor window and serves its line grid and totals list. buildTop
 * creates the title, the party tabs and the buttons at places given in twips, and reports edits of
 * party fields to the caller by field number. Column widths are read and saved under the same
 * settings keys. The totals list is found by its row labels, and showLineEdit passes the changes
 * in an edited line on to the grid.
 */
#include "magazyn/purchase/EditorTop.h"

#include "magazyn/controls/CommandLabel.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/PartyFields.h"
#include "magazyn/core/frmMenu.h"
#include "magazyn/purchase/PurchaseLines.h"

#include "platform/settings/SettingsStore.h"
#include "platform/ui/Controls.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::twRect;

namespace magazyn {

// okno becomes the parent of the widgets and the context of the connections, so Qt drops the
// connections when the window goes. The menu handler also captures this, so the EditorTop object
// must outlive any use of that menu.
void EditorTop::buildTop(QWidget *okno, const EditorTopPlaces &m, std::function<void(int)> zmienione)
{
    CommandLabel1 = make<CommandLabel>(okno, "CommandLabel1");
    CommandLabel1->setGeometry(twRect(60, 30, m.szerokoscTytulu, 315));
    CommandLabel1->SetBackColor(oleColor(m.kolorTytulu));
    CommandLabel1->SetKlawiszFunkcyjny(u"F5"_s);

    sstabkontrahenci = make<QTabWidget>(okno, "sstabkontrahenci");
    sstabkontrahenci->setGeometry(twRect(m.zakladki.x(), m.zakladki.y(), m.zakladki.width(), m.zakladki.height()));
    const int limity[] = {100, m.dlugoscNip, 40, 6, 30};
    const int w1 = m.wiersze[0], w2 = m.wiersze[1];
    const QRect miejsca[] = {twRect(120, w1, 4755, 285), twRect(4950, w1, m.szerokoscNip, 285), twRect(120, w2, 2760, 285),
                             twRect(2970, w2, 780, 285), twRect(3840, w2, 2310, 285)};
    QWidget *strony[2] = {new QWidget, new QWidget};
    // Fields 0-4 go on the first tab and 5-9 on the second, sharing limits and places through i %
    // 5: field 7 uses entry 2, limit 40. Field 10 returns to the first tab in a third row; as 10 %
    // 5 is 0, it needs its own limit, caption and place or it would land on field 0.
    for (int i = 0; i < 11; ++i) {
        auto *t = make<QLineEdit>(strony[i >= 5 && i <= 9 ? 1 : 0], qPrintable(u"txtKontrahent%1"_s.arg(i)));
        t->setMaxLength(i == 10 ? 30 : limity[i % 5]);
        t->setFrame(false);
        t->setPlaceholderText(partyCaption(i == 10 ? 5 : i % 5)); // shown while empty, never read
        t->setGeometry(i == 10 ? twRect(3840, m.wiersze[2], 2310, 285) : miejsca[i % 5]);
        // i is captured by value, so each field reports its own number. textChanged also fires
        // when code sets the text, so filling a field from the program calls zmienione as well.
        QObject::connect(t, &QLineEdit::textChanged, okno, [zmienione, i] { zmienione(i); });
        txtKontrahent[std::size_t(i)] = t;
    }
    for (int i = 0; i < 2; ++i) {
        auto *c = make<QCheckBox>(strony[i], i == 0 ? "chkDodacKontrahenta0" : "chkDodacKontrahenta1",
                                  u"Dodać kontrahenta do słownika"_s);
        c->setGeometry(twRect(120, m.wierszPola, 3600, 255));
        // Ticked although hidden, so isChecked() gives true even before the box is shown.
        c->setChecked(true);
        c->hide();
        chkDodacKontrahenta[std::size_t(i)] = c;
    }
    // Tab order must follow strony, since fields and check boxes were placed by that index. Adding
    // a page also gives it its parent, which it lacked until now.
    sstabkontrahenci->addTab(strony[0], m.pierwszaZakladka);
    sstabkontrahenci->addTab(strony[1], u"Odb&iorca"_s);

    cmdKontrahent = make<QPushButton>(okno, "cmdKontrahent", u"Wybierz kontrahenta  {F4}"_s);
    cmdKontrahent->setGeometry(twRect(m.kontrahent.x(), m.kontrahent.y(), 3315, 315));
    cmdKontrahent->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(cmdKontrahent, &QPushButton::customContextMenuRequested, okno, [okno, this] {
        // The menu opens 4 pixels inside the button's corner, in the coordinates of okno, because
        // geometry() is relative to the parent.
        frmMenu::instance().CreateMenu(u"cmdkontrahent"_s, okno, cmdKontrahent->geometry().topLeft() + QPoint(4, 4),
                                       {u"Lista kontrahentów"_s, u"Nowy"_s, u"-"_s, u"Stały kontrahent - ładuj"_s,
                                        u"Stały kontrahent - zapisz"_s});
    });
    frmMenu::ZmienKursor({cmdKontrahent});

    cmdWystaw = make<QPushButton>(okno, "cmdWystaw", u"Wystaw {F10}"_s);
    QFont gruby = cmdWystaw->font();
    gruby.setBold(true);
    cmdWystaw->setFont(gruby);
    cmdWystaw->setGeometry(twRect(m.wystaw.x(), m.wystaw.y(), 1725, 495));
    // Starts disabled; nothing in this function enables it.
    cmdWystaw->setEnabled(false);
    cmdOperacje = make<QPushButton>(okno, "cmdOperacje", u"Operacje  {F12}  >>"_s);
    cmdOperacje->setGeometry(twRect(m.wystaw.x(), m.operacje, 1725, 345));
}

// Keys count from 1, so column 0 is read from "C1". A stored text that is not a whole number, an
// empty one included, gives domyslna.
int szerokoscKolumny(int kolumna, int domyslna)
{
    bool ok = false;
    const int w = platform::settings::GetSetting(Aplikacja, u"frmZakup_Grid"_s, u"C%1"_s.arg(kolumna + 1),
                                                 QString::number(domyslna))
                      .toInt(&ok);
    return ok ? w : domyslna;
}

// Writes the section and "C" + (c + 1) key that szerokoscKolumny reads; change both together or
// saved widths will not be found.
void zapamietujSzerokosci(UnbGrid *siatka)
{
    QObject::connect(siatka, &UnbGrid::ColResize, siatka, [siatka](int c, bool &) {
        platform::settings::SaveSetting(Aplikacja, u"frmZakup_Grid"_s, u"C%1"_s.arg(c + 1),
                                        QString::number(siatka->ColumnWidth(c)));
    });
}

// The list has no rows until resetTotalsList or setTotalRow adds them. miejsce is used as given,
// without the twips conversion that buildTop applies.
QTreeWidget *buildTotalsList(QWidget *okno, const QRect &miejsce)
{
    auto *lista = platform::ui::make<QTreeWidget>(okno, "LVWartosci");
    lista->setColumnCount(2);
    lista->setHeaderHidden(true);
    lista->setRootIsDecorated(false);
    lista->setGeometry(miejsce);
    return lista;
}

void resetTotalsList(QTreeWidget *lista)
{
    lista->clear();
    // These labels double as the keys by which showTotals finds its rows, so the spelling has to
    // match there.
    for (const QString &k : {u"Netto"_s, u"Vat"_s, u"Brutto"_s})
        lista->addTopLevelItem(new QTreeWidgetItem(QStringList{k, QString()}));
}

// The key must equal the label exactly, case included. An unknown key is appended as a new row, so
// showTotals also works on an empty list.
void setTotalRow(QTreeWidget *lista, const QString &key, const QString &text)
{
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->text(0) == key) {
            lista->topLevelItem(i)->setText(1, text);
            return;
        }
    lista->addTopLevelItem(new QTreeWidgetItem(QStringList{key, text}));
}

void showTotals(QTreeWidget *lista, const GridTotals &t)
{
    setTotalRow(lista, u"Netto"_s, platform::text::formatMoney(t.netto));
    setTotalRow(lista, u"Vat"_s, platform::text::formatMoney(t.vat));
    setTotalRow(lista, u"Brutto"_s, platform::text::formatMoney(t.brutto));
}

void setLineCell(UnbGrid &grid, const QVariantList &line, int column)
{
    // Columns the grid has get formatted text; those past its last column are kept as raw values.
    // A line shorter than column yields an invalid QVariant there.
    if (column < grid.ColumnCount())
        grid.ColSet(column, lineText(line, column));
    else
        grid.KeptCellSet(column, line.value(column));
}

void showLineEdit(UnbGrid &grid, const QVariantList &przed, const QVariantList &line, int column, const LineEdit &e)
{
    // The edited column is left out even if its value differs from przed. If przed is shorter than
    // the line, value(c) gives an invalid QVariant, so a filled cell past its end counts as
    // changed.
    for (int c = 0; c < line.size(); ++c)
        if (c != column && line[c] != przed.value(c))
            setLineCell(grid, line, c);
    // The choice list of the Indeks column is reloaded only when the edit brought a new one;
    // otherwise the current list stays.
    if (e.indeksy)
        grid.LoadSlownik(KolumnaZakupu::Indeks, *e.indeksy);
}

} // namespace magazyn
