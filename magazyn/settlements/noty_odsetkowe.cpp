/*
 * Issues interest notes for paid documents and keeps their register for viewing, printing and
 * deleting. Ticking a document in the upper list enables issuing; the register is then read again
 * and the new note goes to the print window. Ticking a note makes it the current one, which the
 * details list, printing and deleting use. The register also supplies the note numbers shown
 * beside the documents, so these are filled in again after either list is read. Coming back to the
 * window reads the documents anew, with the ticked and current rows kept by id.
 */
#include "magazyn/settlements/noty_odsetkowe.h"

#include "magazyn/settlements/CellTexts.h"
#include "magazyn/settlements/Failures.h"
#include "magazyn/settlements/ListView.h"
#include "magazyn/settlements/z_DrukwanieFRM.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"

#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::twRect;

namespace magazyn {

namespace {

// The first ticked row stays ticked and is returned; every row below it loses its tick.
QTreeWidgetItem *pierwszyZaznaczony(QTreeWidget *lista)
{
    // Unticking a row emits itemChanged, and the handlers connected to it would call this function
    // again.
    const QSignalBlocker bezZmiany(lista); // not a tick of the user
    QTreeWidgetItem *pierwszy = nullptr;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem *w = lista->topLevelItem(i);
        if (w->checkState(0) != Qt::Checked)
            continue;
        // The upper tick wins, not the newest. With row 2 ticked, a tick on row 5 is taken away
        // again, while a tick on row 1 stands and row 2 loses its own. To choose a lower row, the
        // user first unticks the upper one.
        if (pierwszy)
            w->setCheckState(0, Qt::Unchecked);
        else
            pierwszy = w;
    }
    return pierwszy;
}

} // namespace

noty_odsetkowe::noty_odsetkowe(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"noty_odsetkowe"_s);
    setWindowTitle(u"Nota odsetkowa"_s);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(twRect(0, 0, 11370, 5595).size());

    ListView1 = make<QTreeWidget>(this, "ListView1");
    ListView1->setGeometry(twRect(0, 0, 9975, 2775));
    Tab = make<QTabWidget>(this, "Tab");
    Tab->setGeometry(twRect(60, 2820, 9945, 2775));
    // Made without a parent; addTab below puts the page into the tab widget, which then owns it.
    auto *przegladanie = new QWidget;
    ListView2 = make<QTreeWidget>(przegladanie, "ListView2");
    ListView2->setGeometry(twRect(60, 0, 9795, 2355));
    Tab->addTab(przegladanie, u"Przeglądanie"_s);
    auto *szczegoly = new QWidget;
    Label4 = make<QLabel>(szczegoly, "Label4", u"Pozycje noty nr :"_s);
    Label4->setGeometry(twRect(120, 60, 1300, 195));
    nota_szcz = make<QLabel>(szczegoly, "nota_szcz", u"N/A"_s);
    nota_szcz->setGeometry(twRect(1440, 60, 1200, 195));
    nota_szcz->setAlignment(Qt::AlignCenter);
    fillBackground(nota_szcz, QColor(0xE0, 0xE0, 0xE0));
    ListView3 = make<QTreeWidget>(szczegoly, "ListView3");
    ListView3->setGeometry(twRect(60, 360, 9795, 1995));
    Tab->addTab(szczegoly, u"Szczegóły"_s);

    auto *Picture1 = make<QWidget>(this, "Picture1");
    Picture1->setGeometry(twRect(10020, 0, 1335, 2775));
    Command1 = make<QPushButton>(Picture1, "Command1", u"Wystaw &notę"_s);
    Command1->setGeometry(twRect(30, 60, 1275, 435));
    // Waits for a ticked document, as the two buttons in Picture2 wait for a ticked note.
    Command1->setEnabled(false);
    Command5 = make<QPushButton>(Picture1, "Command5", u"Koni&ec"_s);
    Command5->setGeometry(twRect(30, 2280, 1275, 435));
    auto *Picture2 = make<QWidget>(this, "Picture2");
    Picture2->setGeometry(twRect(10020, 3120, 1335, 2475));
    Command2 = make<QPushButton>(Picture2, "Command2", u"Drukuj"_s);
    Command2->setGeometry(twRect(30, 60, 1275, 435));
    Command2->setEnabled(false);
    Command4 = make<QPushButton>(Picture2, "Command4", u"Usuń"_s);
    Command4->setGeometry(twRect(30, 540, 1275, 435));
    Command4->setEnabled(false);
    // Stays hidden; ListView2_Click writes the number of the chosen note into it.
    numer_noty = make<QLabel>(Picture2, "numer_noty");
    numer_noty->hide();

    // a tick changed by Space chooses as a click does
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    // Column 0 holds the tick. Other columns change as well, since numeryNot writes column 8, and
    // must not count as a choice. One mouse tick may arrive through both signals; the handler
    // gives the same result when run twice.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int c) {
        if (c == 0)
            ListView1_Click();
    });
    connect(ListView2, &QTreeWidget::itemClicked, this, [this] { ListView2_Click(); });
    connect(ListView2, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int c) {
        if (c == 0)
            ListView2_Click();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });

    basMain::Centruj(this);
    // The columns come before any rows. The documents read next show Brak at first, and
    // odczytaj_liste_not puts in the note numbers once the register is known.
    lista_fill();
    odczytaj_dokumenty();
    odczytaj_liste_not();
    // a payment completed in another window meanwhile shows as the clerk comes back
    platform::ui::whenActivated(this, [this] { odczytaj_dokumenty(); });
}

void noty_odsetkowe::lista_fill()
{
    // numeryNot fills column 8 and finds the document by the text in column 0, so neither column
    // may move without changing it.
    setListColumns(ListView1, {{u"Dokument"_s, 1300},
                               {u"Kontrahent"_s, 1390},
                               {u"Data wystawienia"_s, 1000},
                               {u"Termin płatności"_s, 1000},
                               {u"Przeterminowanie"_s, 1000},
                               {u"Wartość brutto"_s, 1250},
                               {u"Zapłacono"_s, 980},
                               {u"Do zapłaty"_s, 980},
                               {u"Nr noty"_s, 700}});
    setListColumns(ListView2, {{u"Nr noty"_s, 1400},
                               {u"Dla dokumentu"_s, 1300},
                               {u"Wartosc dok."_s, 1300},
                               {u"Dni zwłoki"_s, 1300},
                               {u"Ile stawek"_s, 1300},
                               {u"Wartość noty"_s, 1300}});
    setListColumns(ListView3, {{u"Okres od"_s},
                               {u"Okres do"_s},
                               {u"Wartość dok."_s},
                               {u"Dni zwłoki"_s},
                               {u"Stawka"_s},
                               {u"Naliczone odsetki"_s}});
}

void noty_odsetkowe::odczytaj_dokumenty()
{
    // read again (a payment made meanwhile): the row ticked and the current row stay
    const qint32 biezacy = ListView1->currentItem() ? rowId(ListView1->currentItem()) : 0;
    const QTreeWidgetItem *zaznaczony = pierwszyZaznaczony(ListView1);
    // clear() below deletes the items, so pointers to them cannot be used afterwards; only the ids
    // are carried over.
    const qint32 wybrany = zaznaczony ? rowId(zaznaczony) : 0;
    ListView1->clear();
    if (!g().BazaDanych)
        return;
    try {
        // Restoring the tick would otherwise run ListView1_Click in the middle of the filling, and
        // that moves the current row.
        const QSignalBlocker bezZmiany(ListView1); // not a tick of the user
        CellTexts teksty(dzisiaj());
        for (const PaidDocument &d : readPaidDocuments(*g().BazaDanych)) {
            QTreeWidgetItem *w = addListRow(ListView1, paidDocumentCells(d, teksty), d.ID, true);
            // A document that is no longer in the result is not found here, so its tick goes and
            // Command1 is disabled below.
            if (d.ID == wybrany)
                w->setCheckState(0, Qt::Checked);
            if (d.ID == biezacy)
                ListView1->setCurrentItem(w);
        }
        fitColumnsToRows(ListView1);
        // The first row becomes current only when the earlier one is gone or there was none.
        if (!ListView1->currentItem())
            startAtFirstRow(ListView1);
    } catch (const platform::db::DbError &e) {
        reportDbFailure(u"Nie można odczytać dokumentów."_s, e);
    }
    Command1->setEnabled(pierwszyZaznaczony(ListView1) != nullptr);
    // The new rows need their note numbers again; they come from m_linie as last read, with no new
    // query of the register.
    numeryNot();
}

void noty_odsetkowe::numeryNot()
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *w = ListView1->topLevelItem(i);
        // Brak is written first and stays if no note matches. The search runs to the end of the
        // register, so with notes 3 and 7 listed in this order for one document, the cell ends up
        // showing 7.
        w->setText(8, u"Brak"_s);
        for (const NoteLine &l : std::as_const(m_linie))
            if (w->text(0) == l.numer_FV)
                w->setText(8, QString::number(l.key.numer));
    }
}

void noty_odsetkowe::odczytaj_liste_not()
{
    ListView2->clear();
    // The details belong to a note whose row has just been removed, so they go with it.
    ListView3->clear();
    m_rejestr.clear();
    if (!g().BazaDanych)
        return;
    QList<NoteLine> linie;
    try {
        // If the read throws, linie stays empty and the rest runs with no notes, which leaves Brak
        // on the documents.
        linie = readNoteRegister(*g().BazaDanych);
    } catch (const platform::db::DbError &e) {
        reportDbFailure(u"Nie można odczytać not."_s, e);
    }
    for (const NoteLine &l : std::as_const(linie)) {
        // One key is appended for each row, so row i and m_rejestr[i] belong together;
        // ListView2_Click relies on it.
        addListRow(ListView2, l.cells(), l.key.numer, true);
        m_rejestr.append(l.key);
    }
    // Has to be stored before numeryNot, which reads m_linie.
    m_linie = linie;
    numeryNot();
    fitColumnsToRows(ListView2);
}

void noty_odsetkowe::ListView1_Click()
{
    QTreeWidgetItem *w = pierwszyZaznaczony(ListView1);
    // Moves the current row to the document a note would be issued for, which may be another than
    // the one clicked.
    if (w)
        ListView1->setCurrentItem(w);
    Command1->setEnabled(w != nullptr);
}

void noty_odsetkowe::Command1_Click()
{
    // The tick decides, not the current row, and it is looked up afresh at each press.
    QTreeWidgetItem *w = pierwszyZaznaczony(ListView1);
    if (!w || !g().BazaDanych)
        return;
    // No value means there is no note to print; the print window is then skipped, but the register
    // is read again all the same.
    const std::optional<NoteKey> nota = wystaw_note(*g().BazaDanych, rowId(w), dzisiaj());
    Command1->setEnabled(false);
    // Without its tick the document has to be chosen again before another note can be issued for
    // it. The change also runs ListView1_Click, which finds no tick and leaves the button
    // disabled.
    w->setCheckState(0, Qt::Unchecked);
    odczytaj_liste_not();
    if (nota)
        z_DrukwanieFRM::dane(this, {FormularzNoty, *nota, {}});
}

void noty_odsetkowe::ListView2_Click()
{
    QTreeWidgetItem *w = pierwszyZaznaczony(ListView2);
    // Taking the tick away changes nothing here: m_nota and the details stay with the note chosen
    // before.
    if (!w)
        return;
    ListView2->setCurrentItem(w);
    // The full key comes from m_rejestr by the row's position, because the row itself was given
    // only the number as its id.
    m_nota = m_rejestr.value(ListView2->indexOfTopLevelItem(w));
    numer_noty->setText(QString::number(m_nota->numer));
    nota_szcz->setText(w->text(0).trimmed());
    Command2->setEnabled(true);
    Command4->setEnabled(true);
    odczytaj_szczeg_not();
}

void noty_odsetkowe::odczytaj_szczeg_not()
{
    // Cleared first, so that without a database or after a failed read no lines of another note
    // remain.
    ListView3->clear();
    if (!m_nota || !g().BazaDanych)
        return;
    try {
        // Nothing is chosen in this list, so its rows get id 0 and no tick box.
        for (const QStringList &wiersz : readNoteDetails(*g().BazaDanych, *m_nota))
            addListRow(ListView3, wiersz, 0, false);
    } catch (const platform::db::DbError &e) {
        reportDbFailure(u"Nie można odczytać pozycji noty."_s, e);
    }
}

void noty_odsetkowe::Command2_Click()
{
    // The same call as after issuing in Command1_Click, so a reprint takes the same way as the
    // first print.
    if (m_nota)
        z_DrukwanieFRM::dane(this, {FormularzNoty, *m_nota, {}});
}

void noty_odsetkowe::Command4_Click()
{
    if (!m_nota || !g().BazaDanych)
        return;
    // Any answer other than Yes leaves the note in place.
    if (platform::ui::MsgBox(u"Czy usunąć note z bazy ?"_s, platform::ui::vbYesNo) != platform::ui::vbYes)
        return;
    try {
        deleteNote(*g().BazaDanych, *m_nota);
    } catch (const platform::db::DbError &e) {
        reportDbFailure(u"Nota nie została usunięta."_s, e);
    }
    // Read again after a failure too, so the list follows the database whatever came of the
    // deletion.
    odczytaj_liste_not();
}

void noty_odsetkowe::keyPressEvent(QKeyEvent *event)
{
    // EscapeZamyka answers true when it has dealt with the key; otherwise the key goes on to
    // QWidget.
    if (!basForm::EscapeZamyka(this, event))
        QWidget::keyPressEvent(event);
}

} // namespace magazyn
