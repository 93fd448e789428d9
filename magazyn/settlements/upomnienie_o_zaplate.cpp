/*
 * Lists the sales documents a payment demand can be made for and passes the ticked ones on to the
 * print options window. Rows come from readDemandDocuments; each click or tick runs
 * ListView1_Click, which has keepOneCustomer settle whose documents stay ticked and unticks the
 * rest. WybranyKontrahent carries that choice from one click to the next and decides whether the
 * print button is enabled. Printing checks the ticked documents against the database once more,
 * then hands their IDs to z_DrukwanieFRM::dane. Reading the list again clears the rows, the
 * customer and the button together.
 */
#include "magazyn/settlements/upomnienie_o_zaplate.h"

#include "magazyn/settlements/CellTexts.h"
#include "magazyn/settlements/Failures.h"
#include "magazyn/settlements/ListView.h"
#include "magazyn/settlements/PaymentDemands.h"
#include "magazyn/settlements/z_DrukwanieFRM.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"

#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCollator>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::twRect;

namespace magazyn {

upomnienie_o_zaplate::upomnienie_o_zaplate(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"upomnienie_o_zaplate"_s);
    setWindowTitle(u"Wezwanie do zapłaty"_s);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(twRect(0, 0, 11340, 5625).size());

    ListView1 = make<QTreeWidget>(this, "ListView1");
    // The list and the button panel stand side by side: 9765 + 1515 = 11280 twips of the window's
    // 11340.
    ListView1->setGeometry(twRect(0, 0, 9765, 5595));
    auto *Picture1 = make<QWidget>(this, "Picture1");
    Picture1->setGeometry(twRect(9765, 0, 1515, 5595));
    fillBackground(Picture1, QColor(128, 128, 128));
    const auto przycisk = [Picture1](const char *nazwa, const QString &napis, int y) {
        auto *b = make<QPushButton>(Picture1, nazwa, napis);
        b->setGeometry(twRect(60, y, 1395, 435));
        return b;
    };
    Command1 = przycisk("Command1", u"Wystaw/Drukuj"_s, 60);
    // the long captions wrap in their buttons
    Command2 = przycisk("Command2", u"Sortuj wg\nkontrahenta"_s, 1080);
    Command3 = przycisk("Command3", u"Sortuj wg\ndokumentu"_s, 1560);
    Command5 = przycisk("Command5", u"Koni&ec"_s, 5040);

    // a tick changed by Space chooses as a click does
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    // Column 0 holds the check box, so changes in other columns cannot alter the choice.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int c) {
        if (c == 0)
            ListView1_Click();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });

    basMain::Centruj(this);
    // The columns are set up once, before the first read; the clear() in odczytaj_dokumenty
    // removes rows but leaves the header.
    lista_fill();
    odczytaj_dokumenty();
}

void upomnienie_o_zaplate::lista_fill()
{
    setListColumns(ListView1, {{u"Kontrahent"_s, 1600},
                               {u"Dokument"_s, 1300},
                               {u"Data wystawienia"_s, 1000},
                               {u"Termin płatności"_s, 1000},
                               {u"Przeterminowanie"_s, 1000, true},
                               {u"Wartość brutto"_s, 1300, true},
                               {u"Zapłacono"_s, 1100, true},
                               {u"Do zapłaty"_s, 1000, true}});
}

void upomnienie_o_zaplate::odczytaj_dokumenty()
{
    ListView1->clear();
    // The ticks went with the rows, so the customer they stood for and the right to print must go
    // too, even when the read below fails or there is no database.
    WybranyKontrahent.clear();
    Command1->setEnabled(false);
    if (!g().BazaDanych)
        return;
    try {
        CellTexts teksty(dzisiaj());
        for (const DemandRow &r : readDemandDocuments(*g().BazaDanych))
            addListRow(ListView1, demandCells(r, teksty), r.ID, true);
        fitColumnsToRows(ListView1);
        startAtFirstRow(ListView1);
    } catch (const platform::db::DbError &e) {
        reportDbFailure(u"Nie można odczytać dokumentów."_s, e);
    }
}

void upomnienie_o_zaplate::ListView1_Click()
{
    QStringList kontrahenci;
    QList<bool> zaznaczone;
    // Both lists are filled in row order, so index i means row i in them and in the tree.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *w = ListView1->topLevelItem(i);
        kontrahenci << w->text(0);
        zaznaczone << (w->checkState(0) == Qt::Checked);
    }
    // The previous customer goes in as well, since the ticks alone do not tell which one was there
    // first. If the flags come back as {true, false}, row 1 loses its tick below.
    WybranyKontrahent = keepOneCustomer(kontrahenci, zaznaczone, WybranyKontrahent);
    // Without the blocker each setCheckState would emit itemChanged and enter this method again in
    // the middle of the loop. It lasts to the end of the method.
    const QSignalBlocker bezZmiany(ListView1); // not a tick of the user
    for (int i = 0; i < zaznaczone.size(); ++i)
        if (!zaznaczone.at(i))
            ListView1->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    Command1->setEnabled(!WybranyKontrahent.isEmpty());
}

void upomnienie_o_zaplate::Command1_Click()
{
    LayoutRequest zlecenie;
    zlecenie.formularz = FormularzWezwania;
    // The IDs are gathered from top to bottom, so the order on the screen, sorted or not, is the
    // order of documents in the request.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem *w = ListView1->topLevelItem(i); w->checkState(0) == Qt::Checked)
            zlecenie.dokumenty.append(rowId(w));
    QString odmowa;
    try {
        odmowa = g().BazaDanych ? correctedInDemand(*g().BazaDanych, zlecenie.dokumenty) : QString();
    } catch (const platform::db::DbError &e) {
        reportDbFailure(u"Nie można odczytać dokumentów."_s, e);
        return;
    }
    // After a refusal the fresh list has no ticks, so the user chooses again from the current
    // documents and nothing reaches the options window.
    if (!odmowa.isEmpty()) { // corrected on another desk since the list was read
        platform::ui::MsgBox(odmowa, platform::ui::vbExclamation);
        odczytaj_dokumenty();
        return;
    }
    z_DrukwanieFRM::dane(this, zlecenie);
}

void upomnienie_o_zaplate::Command2_Click()
{
    QList<QTreeWidgetItem *> wiersze;
    // takeTopLevelItem hands over the row without deleting it, so until addTopLevelItems the rows
    // belong to this method alone. The items themselves move, so their ticks stay and
    // WybranyKontrahent remains true.
    while (ListView1->topLevelItemCount() > 0)
        wiersze.append(ListView1->takeTopLevelItem(0));
    // Comparing by character code would put "Łąka" after every name that starts with Z; Polish
    // collation puts it between "Las" and "Most".
    QCollator polski(QLocale(QLocale::Polish, QLocale::Poland));
    // The stable sort leaves rows of one customer in the order they had before.
    std::stable_sort(wiersze.begin(), wiersze.end(), [&polski](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return polski.compare(a->text(0), b->text(0)) < 0;
    });
    ListView1->addTopLevelItems(wiersze);
}

// Does not sort rows itself: a new read brings back the order of readDemandDocuments, at the cost
// of the current ticks.
void upomnienie_o_zaplate::Command3_Click() { odczytaj_dokumenty(); }

void upomnienie_o_zaplate::keyPressEvent(QKeyEvent *event)
{
    if (!basForm::EscapeZamyka(this, event))
        QWidget::keyPressEvent(event);
}

} // namespace magazyn
