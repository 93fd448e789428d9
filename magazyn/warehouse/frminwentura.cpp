/*
 * Shows a warehouse's stock list with book and counted quantities, lets the user correct the
 * counts one row at a time, and prints the sheet from what the grid shows. The rows live in m_inw;
 * the grid and the four totals are texts written from it. Loading fills m_inw from the database
 * and rebuilds the grid. A click, Enter or Space on a row asks for a number, hands it to m_inw,
 * and then rewrites that row and the totals. Printing copies the shown texts into a snapshot and
 * passes it to the replaceable drukuj entry.
 */
#include "magazyn/warehouse/frminwentura.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/warehouse/Wspolne.h"

#include "common/print/Drukuj.h"
#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace platform::ui;
using platform::text::formatMoneyZl;

namespace magazyn {

namespace {
// Has to equal both the number of entries in UstawListe and the number of texts komorki() returns,
// because wypelnijWiersz indexes that list up to Kolumny - 1 without testing its length.
constexpr int Kolumny = 16;
// Counted from 0: "Stan faktyczny" is the tenth title in UstawListe, so its index is 9. Moving a
// column there means changing this too.
constexpr int KolumnaFaktyczna = 9;

// Makes one total box. Just x varies, so the four boxes form a row, each under the caption the
// constructor places at the same x.
QLabel *etykietaSumy(QWidget *okno, const char *nazwa, int x)
{
    auto *l = make<QLabel>(okno, nazwa);
    l->setGeometry(twRect(x, 3780, 1875, 255));
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setStyleSheet(u"background-color: white"_s);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}
} // namespace

frminwentura::frminwentura(QWidget *parent) : QWidget(parent)
{
    BusyPointer busy;
    setObjectName(u"frminwentura"_s);
    setWindowTitle(u"Inwentaryzacja"_s);
    setFixedSize(tw(9060), tw(5700) - tw(400));
    // The default print entry, which a caller may replace after construction. It must stay
    // callable: drukujArkusz does not test it, and calling an empty std::function throws
    // std::bad_function_call.
    drukuj = [](const common::PrintRequest &r) { return common::basPrint::Drukuj(r); };

    make<QLabel>(this, "lblMagazynCapt", u"Dezevov:"_s)->setGeometry(twRect(60, 60, 915, 255));
    lblmagazyn = make<QLabel>(this, "lblmagazyn");
    lblmagazyn->setGeometry(twRect(840, 60, 4035, 255));
    lblmagazyn->setFrameShape(QFrame::Box);
    lblmagazyn->setStyleSheet(u"background-color: white"_s);
    lista = make<QTableWidget>(this, "lista");
    lista->setGeometry(twRect(30, 360, 8835, 3255));
    const std::pair<int, const char *> podpisy[] = {
        {840, "Stan księgowy:"}, {2820, "Stan faktyczny:"}, {4980, "Niedobory:"}, {6960, "Nadwyżki:"}};
    for (const auto &[x, tekst] : podpisy)
        make<QLabel>(this, "lblSumaCapt", QString::fromUtf8(tekst))->setGeometry(twRect(x, 3600, 1875, 195));
    lblstan_k = etykietaSumy(this, "lblstan_k", 840);
    lblstan_f = etykietaSumy(this, "lblstan_f", 2820);
    lblniedobory = etykietaSumy(this, "lblniedobory", 4980);
    lblnadwyzki = etykietaSumy(this, "lblnadwyzki", 6960);
    auto *netto = make<QLabel>(this, "lblNetto", u"Netto:"_s);
    netto->setGeometry(twRect(120, 3780, 735, 255));
    QFont gruba = netto->font();
    gruba.setBold(true);
    netto->setFont(gruba);
    auto *kreska = make<QFrame>(this, "linia");
    kreska->setGeometry(twRect(120, 4140, 8775, 30));
    kreska->setStyleSheet(u"background-color: grey"_s);
    auto *rada = make<QLabel>(this, "lblRada", u"Kliknij na liście towar którego stan faktyczny chcesz skorygować."_s);
    rada->setGeometry(twRect(840, 4320, 3855, 495));
    rada->setWordWrap(true);
    rada->setFont(gruba);
    rada->setStyleSheet(u"color: darkblue"_s);
    chkstanyzerowe = make<QCheckBox>(this, "chkstanyzerowe", u"Bez stanów zerowych"_s);
    chkstanyzerowe->setGeometry(twRect(840, 4800, 2775, 195));
    cmddruk1 = make<QPushButton>(this, "cmddruk1", u"Drukuj &bez stanu faktycznego"_s);
    cmddruk1->setGeometry(twRect(4860, 4260, 2355, 375));
    cmddruk2 = make<QPushButton>(this, "cmddruk2", u"Drukuj ze stanem &faktycznym"_s);
    cmddruk2->setGeometry(twRect(4860, 4680, 2355, 375));
    cmdkkoniec = make<QPushButton>(this, "cmdkkoniec", u"Ko&niec"_s);
    cmdkkoniec->setGeometry(twRect(7560, 4260, 1275, 375));
    cmdpomoc = make<QPushButton>(this, "cmdpomoc", u"Pomo&c"_s);
    cmdpomoc->setGeometry(twRect(7560, 4680, 1275, 375));

    // The column is dropped, so a click anywhere in a row corrects that row's count.
    connect(lista, &QTableWidget::cellClicked, this, [this](int wiersz, int) { lista_Click(wiersz); });
    // The table has the focus while the user walks the rows, so its keys are caught by a filter on
    // it rather than in keyPressEvent of the window.
    lista->installEventFilter(this);
    connect(chkstanyzerowe, &QCheckBox::clicked, this, [this] { chkstanyzerowe_Click(); });
    connect(cmddruk1, &QPushButton::clicked, this, [this] { cmddruk1_Click(); });
    connect(cmddruk2, &QPushButton::clicked, this, [this] { cmddruk2_Click(); });
    connect(cmdkkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, QString()); });

    // The columns must exist before the load: QTableWidget stores an item just for a cell within
    // its current row and column counts.
    UstawListe();
    lblmagazyn->setText(g().NazwaMagazynu);
    WypelnijListe();
}

void frminwentura::UstawListe()
{
    struct Kolumna {
        const char *tytul;
        int szerokosc;
    };
    // Column order here is the order of the texts from komorki(). Widths go through tw(); the
    // std::max below keeps a tiny one, such as the 1 of the second column, from becoming 0.
    static const Kolumna kolumny[Kolumny] = {
        {"", 350},           {"", 1},
        {"Nazwa", 2000},     {"indeks", 1150},
        {"jm", 400},         {"Cena netto", 900},
        {"VAT", 350},        {"Cena brutto", 1000},
        {"Stan księgowy", 1100}, {"Stan faktyczny", 1100},
        {"Wartość księg.", 1500}, {"Wartość fakt.", 1500},
        {"Niedobór ilość", 1200}, {"Niedobór wartość", 1200},
        {"Nadwyżka ilość", 1270}, {"Nadwyżka wartość", 1270},
    };
    lista->setColumnCount(Kolumny);
    // Cells are not typed into: a count has to pass through lista_Click, or the grid and the
    // printout would show a number that m_inw and the totals do not have.
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->verticalHeader()->hide();
    QStringList tytuly;
    for (int c = 0; c < Kolumny; ++c) {
        tytuly << QString::fromUtf8(kolumny[c].tytul);
        lista->setColumnWidth(c, std::max(1, tw(kolumny[c].szerokosc)));
    }
    lista->setHorizontalHeaderLabels(tytuly);
    lista->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void frminwentura::Odswiez() { WypelnijListe(); }

void frminwentura::chkstanyzerowe_Click() { WypelnijListe(); }

// Reloads m_inw and rebuilds the grid from it. With no open database m_inw stays as it is and is
// simply drawn again.
void frminwentura::WypelnijListe()
{
    BusyPointer busy;
    // Hidden while the rows are rebuilt, so the table is not repainted for each cell; the show()
    // at the end is its counterpart.
    lista->hide();
    try {
        if (g().BazaDanych)
            m_inw.Wypelnij(*g().BazaDanych, chkstanyzerowe->isChecked());
    } catch (const platform::db::DbError &e) {
        // Discards whatever the failed load left behind, so the grid below gets zero rows instead
        // of a partial or stale list.
        m_inw.wiersze.clear();
        magazynowe::BladBazy(e, QString());
    }
    // Going through 0 deletes the old items and the current cell with them. Setting the new size
    // directly would keep both for the rows that remain.
    lista->setRowCount(0);
    lista->setRowCount(int(m_inw.wiersze.size()));
    PrzeliczListe();
    lista->show();
}

void frminwentura::wypelnijWiersz(int wiersz)
{
    // Rows are indexed from 0, but komorki() is given the number from 1: the first row passes 1.
    const QStringList komorki = m_inw.wiersze[wiersz].komorki(wiersz + 1);
    // On a correction the items exist and just get new text; after a load they are missing and are
    // created, and the table then owns them.
    for (int c = 0; c < Kolumny; ++c) {
        if (QTableWidgetItem *it = lista->item(wiersz, c))
            it->setText(komorki[c]);
        else
            lista->setItem(wiersz, c, new QTableWidgetItem(komorki[c]));
    }
}

// Calculates nothing itself: it writes all rows and totals from m_inw. The grid must already have
// as many rows as m_inw.wiersze.
void frminwentura::PrzeliczListe()
{
    for (int w = 0; w < m_inw.wiersze.size(); ++w)
        wypelnijWiersz(w);
    pokazSumy();
}

void frminwentura::pokazSumy()
{
    // The sums come from m_inw, not from the cells, so this has to run after a change to m_inw and
    // does not depend on how cells are formatted.
    const inwentura::Sumy s = m_inw.sumy();
    lblstan_k->setText(formatMoneyZl(s.ksiegowa));
    lblstan_f->setText(formatMoneyZl(s.faktyczna));
    lblniedobory->setText(formatMoneyZl(s.niedobory));
    lblnadwyzki->setText(formatMoneyZl(s.nadwyzki));
}

void frminwentura::keyPressEvent(QKeyEvent *event)
{
    if (!basForm::EscapeZamyka(this, event))
        QWidget::keyPressEvent(event);
}

bool frminwentura::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the table's own handling. Other keys, the arrows among
    // them, go on to the table.
    if (watched == lista && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            lista_Click(lista->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frminwentura::lista_Click(int wiersz)
{
    // Also catches the -1 that currentRow() gives when the table has no current cell, for instance
    // when Enter is pressed on an empty list.
    if (wiersz < 0 || wiersz >= m_inw.wiersze.size())
        return;
    lista->setCurrentCell(wiersz, KolumnaFaktyczna);
    QString proponowana = lista->item(wiersz, KolumnaFaktyczna)->text();
    // The cell text is formatted for reading; white space is removed before it is offered for
    // editing, so "1 250" is proposed as "1250".
    proponowana.remove(QRegularExpression(u"\\s"_s));
    Currency ilosc;
    // When no number is given, neither m_inw nor the grid has been touched.
    if (!basMain::PodajLiczbe(u"Podaj ilośc:"_s, ilosc, proponowana, u"Korekta"_s))
        return;
    // m_inw changes first, because both the row and the totals below are read back from it.
    m_inw.UstawFaktyczny(wiersz, ilosc);
    wypelnijWiersz(wiersz); // the other rows do not depend on it
    pokazSumy();
}

// Copies texts, not pointers to widgets, so a later correction or reload does not alter a snapshot
// already handed to the printout.
std::shared_ptr<InwenturaSnapshot> frminwentura::Migawka() const
{
    auto s = std::make_shared<InwenturaSnapshot>();
    for (int w = 0; w < lista->rowCount(); ++w) {
        QStringList komorki;
        // A cell without an item gives an empty text, so each copied row has Kolumny entries and
        // the column positions hold.
        for (int c = 0; c < Kolumny; ++c)
            komorki << (lista->item(w, c) ? lista->item(w, c)->text() : QString());
        s->lista.cells.append(komorki);
    }
    s->lblstan_f = lblstan_f->text();
    s->lblstan_k = lblstan_k->text();
    s->lblniedobory = lblniedobory->text();
    s->lblnadwyzki = lblnadwyzki->text();
    // The working date is used when it is valid, otherwise the computer's current date.
    s->dzis = g().DataRobocza.isValid() ? g().DataRobocza : QDate::currentDate();
    return s;
}

// Both buttons send the same full snapshot; just the parameter, 1 without or 2 with the counted
// quantities, tells the printout which sheet is wanted.
void frminwentura::drukujArkusz(int parametr)
{
    common::PrintRequest r;
    r.NazwaWydruku = u"inwentura"_s;
    r.ParametrWydruku = QString::number(parametr);
    r.snapshot = Migawka();
    drukuj(r);
}

void frminwentura::cmddruk1_Click() { drukujArkusz(1); }
void frminwentura::cmddruk2_Click() { drukujArkusz(2); }

} // namespace magazyn
