/*
 * Lists unpaid documents and records a payment on the ticked one. TrybIch has to be called after
 * construction, since the constructor builds widgets and columns but reads no documents. The
 * ticked row's number links the steps: it picks the document, fills the payment panel laid over
 * the list, and gives the amount due against which the payment is split. OK checks the fields
 * again and stores that split. The list is then read anew, or, if the figures changed meanwhile,
 * the panel stays open with the new ones.
 */
#include "magazyn/settlements/frmuzupelnianie_zaplat.h"

#include "magazyn/settlements/CellTexts.h"
#include "magazyn/settlements/ListView.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/dbservice/cDatabaseServer.h"

#include "common/print/basPrint.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <utility>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::twRect;

namespace magazyn {

namespace {

// The list and the side panel stand next to each other, so the window is 10020 + 1755 = 11775
// wide. The payment panel reuses the same two rectangles, so these values move both views
// together.
constexpr int ListWidth = 10020;
constexpr int Height = 4635;
constexpr int PanelWidth = 1755;

// A caption and its value, in one row of the payment panel.
QLabel *wiersz(QWidget *panel, const char *nazwa, const QString &napis, int y)
{
    make<QLabel>(panel, "", napis)->setGeometry(twRect(240, y, 1500, 255));
    auto *l = make<QLabel>(panel, nazwa);
    l->setGeometry(twRect(1860, y, 7920, 255));
    return l;
}

} // namespace

frmuzupelnianie_zaplat::frmuzupelnianie_zaplat(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmuzupelnianie_zaplat"_s);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(twRect(0, 0, ListWidth + PanelWidth, Height).size());

    ListView1 = make<QTreeWidget>(this, "ListView1");
    ListView1->setGeometry(twRect(0, 0, ListWidth, Height));
    // A tick changed by the mouse or by Space chooses as a click does; the click that made the
    // tick is answered by it already.
    connect(ListView1, &QTreeWidget::itemPressed, this, [this] { m_odhaczony = nullptr; });
    // The signal comes for the other columns too, for instance when pokazZmiane rewrites the
    // figures; only column 0 carries the tick.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (column != 0)
            return;
        // Remembers the row so that the itemClicked of the same mouse action does not call
        // ListView1_Click a second time. A second call would untick the row just chosen.
        m_odhaczony = item;
        ListView1_Click();
    });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // exchange reads the remembered row and forgets it. A tick made by Space leaves a row
        // remembered with no click to follow, which is why itemPressed resets it: otherwise the
        // next click on that row would be ignored.
        if (std::exchange(m_odhaczony, nullptr) != item)
            ListView1_Click();
    });

    Picture1 = make<QWidget>(this, "Picture1");
    Picture1->setGeometry(twRect(ListWidth, 0, PanelWidth, Height));
    Command3 = make<QPushButton>(Picture1, "Command3", u"&Uzupełnij płatność"_s);
    Command3->setGeometry(twRect(60, 60, 1635, 495));
    Command3->setEnabled(false);
    cmdkoniec = make<QPushButton>(Picture1, "cmdkoniec", u"&Koniec"_s);
    cmdkoniec->setGeometry(twRect(60, Height - 555, 1635, 435));

    pic = make<QWidget>(this, "pic");
    // pic covers the list, and Picture2 below covers Picture1. One pair is shown at a time:
    // Command3_Click swaps to the payment panel and pokazListe swaps back.
    pic->setGeometry(twRect(0, 0, ListWidth, Height));
    lbldok = wiersz(pic, "lbldok", u"Dokument:"_s, 240);
    lbldla = wiersz(pic, "lbldla", u"Dla:"_s, 600);
    lblplatne = wiersz(pic, "lblplatne", u"Płatne:"_s, 960);
    lblwartosc = wiersz(pic, "lblwartosc", u"Wartość:"_s, 1320);
    lblzaplacono = wiersz(pic, "lblzaplacono", u"Zapłacono:"_s, 1680);
    lblpozostalo = wiersz(pic, "lblpozostalo", u"Pozostało:"_s, 2040);
    make<QLabel>(pic, "", u"Wpłata:"_s)->setGeometry(twRect(240, 2520, 1500, 255));
    txtwplata = make<QLineEdit>(pic, "txtwplata");
    txtwplata->setGeometry(twRect(1860, 2460, 1800, 315));
    lstTyp = make<QComboBox>(pic, "lstTyp");
    lstTyp->setGeometry(twRect(3780, 2460, 1800, 315));
    lstTyp->addItems({u"Gotówka"_s, u"Przelew"_s});
    lstTyp->setCurrentIndex(0); // a document of neither form keeps the form chosen last
    make<QLabel>(pic, "", u"Data zapłaty:"_s)->setGeometry(twRect(240, 2940, 1500, 255));
    txtdata = make<QLineEdit>(pic, "txtdata");
    txtdata->setGeometry(twRect(1860, 2880, 1800, 315));
    txtdata->setMaxLength(10);
    lblreszta = wiersz(pic, "lblreszta", u"Reszta:"_s, 3420);
    lblpozostalo_po_wplacie = wiersz(pic, "lblpozostalo_po_wplacie", u"Pozostało:"_s, 3780);
    lblwplata = make<QLabel>(pic, "lblwplata");
    // Stays hidden: txtwplata_LostFocus writes the formatted amount into it, but the panel shows
    // only the change and the rest.
    lblwplata->hide();
    pic->hide();

    Picture2 = make<QWidget>(this, "Picture2");
    Picture2->setGeometry(twRect(ListWidth, 0, PanelWidth, Height));
    cmdok = make<QPushButton>(Picture2, "cmdok", u"&OK"_s);
    cmdok->setGeometry(twRect(60, 60, 1635, 435));
    cmdpomoc = make<QPushButton>(Picture2, "cmdpomoc", u"&Pomoc"_s);
    cmdpomoc->setGeometry(twRect(60, 540, 1635, 435));
    cmdanuluj = make<QPushButton>(Picture2, "cmdanuluj", u"&Anuluj"_s);
    cmdanuluj->setGeometry(twRect(60, 1020, 1635, 435));
    Picture2->hide();

    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, QString()); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), pic);
    // Escape means Anuluj only while the focus is inside pic; over the list it reaches
    // keyPressEvent instead.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { cmdanuluj_Click(); });
    for (QPushButton *b : {Command3, cmdkoniec, cmdok, cmdpomoc, cmdanuluj})
        b->setAutoDefault(true); // Enter on a button presses it
    for (QWidget *w :
         {static_cast<QWidget *>(txtwplata), static_cast<QWidget *>(lstTyp), static_cast<QWidget *>(txtdata)})
        w->installEventFilter(this);

    // The rows have to wait for TrybIch, which knows the mode and asks for the order.
    format_list();
}

void frmuzupelnianie_zaplat::format_list()
{
    // The order of the columns matters: Command3_Click reads 0 to 7 and 9 by number, and
    // completionCells has to give its cells in the same order.
    setListColumns(ListView1, {{u"Dokument"_s, 1300},
                               {u"Kontrahent"_s, 2100},
                               {u"Data wystawienia"_s, 1100},
                               {u"Termin płatności"_s, 1000},
                               {u"Przeterminowanie"_s, 900},
                               {u"Wartość brutto"_s, 1250},
                               {u"Zapłacono"_s, 980},
                               {u"Do zapłaty"_s, 980},
                               {u"ID"_s, 15},
                               {u"Nr faktury"_s, 1500}});
    ListView1->setColumnHidden(8, true); // the ID: 1 twip wide, not to be seen
}

void frmuzupelnianie_zaplat::TrybIch(qint16 tryb)
{
    // Remembered for zapisz and pokazZmiane, which need the mode after this call has ended.
    m_klienci = tryb == -1;
    setWindowTitle(m_klienci ? u"Uzupełnianie zapłat kontrahentów"_s : u"Uzupełnianie zapłat własnych"_s);
    if (parentWidget())
        parentWidget()->setWindowTitle(windowTitle());
    // odczytaj_dokumenty only appends, so old rows left here would stand above the new ones and
    // the row numbers would no longer fit m_dokumenty.
    ListView1->clear();
    // payments this desk left due when it stopped are handed over first, so the list shows what
    // kasa holds
    if (IPlatnosci *platnosci = g().SerwerBazy ? g().SerwerBazy->poZapisie().platnosci : nullptr)
        platnosci->DokonczNalezne();
    m_wgNumerow = platform::ui::MsgBox(u"Wg numerów - TAK, wg dat płatności - NIE"_s, platform::ui::vbYesNo,
                                       u"Rodzaj sortowania"_s) == platform::ui::vbYes;
    odczytaj_dokumenty(tryb);
}

void frmuzupelnianie_zaplat::odczytaj_dokumenty(qint16 tryb, qint16)
{
    const bool klienci = tryb == -1;
    // Row i of the list is element i of m_dokumenty, and m_wybrany - 1 indexes both. Code that
    // sorts, filters or drops entries on one side has to do the same on the other. Without an open
    // database both are filled with nothing.
    m_dokumenty = g().BazaDanych ? readUnpaidDocuments(*g().BazaDanych, klienci, g().BiezacyMagazyn, m_wgNumerow)
                                 : QList<UnpaidDocument>();
    CellTexts teksty(dzisiaj());
    for (const UnpaidDocument &d : std::as_const(m_dokumenty))
        addListRow(ListView1, completionCells(d, klienci, teksty), d.ID, true);
    fitColumnsToRows(ListView1);
    startAtFirstRow(ListView1);
}

void frmuzupelnianie_zaplat::ListView1_Click()
{
    // The old choice is unticked before the search, so the new tick is the one found. With row 2
    // chosen and row 5 ticked now, row 2 loses its tick, the search stops at index 4 and m_wybrany
    // becomes 5. If the user unticks row 2 itself, nothing is found and it stays 0.
    if (m_wybrany > 0)
        if (QTreeWidgetItem *poprzedni = ListView1->topLevelItem(m_wybrany - 1)) {
            // setCheckState emits itemChanged, which would call this method again from within
            // itself.
            const QSignalBlocker bezZmiany(ListView1); // not a tick of the user
            poprzedni->setCheckState(0, Qt::Unchecked);
        }
    m_wybrany = 0;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) {
            m_wybrany = i + 1;
            break;
        }
    Command3->setEnabled(m_wybrany > 0);
}

void frmuzupelnianie_zaplat::Command3_Click()
{
    QTreeWidgetItem *w = m_wybrany > 0 ? ListView1->topLevelItem(m_wybrany - 1) : nullptr;
    if (!w)
        return;
    ListView1->hide();
    Picture1->hide();
    // The panel shows the texts of the row, formatted as in the list; the calculation takes its
    // amount from m_dokumenty instead.
    lbldok->setText(w->text(0) + u" z dnia "_s + w->text(2));
    lbldla->setText(w->text(1));
    // a sale has no supplier's invoice number to name
    const QString nrFaktury = w->text(9).trimmed();
    lblplatne->setText(u"Płatne do "_s + w->text(3) + u". Po terminie: "_s + w->text(4) +
                       (nrFaktury.isEmpty() ? QString() : u". Nr faktury zakupu: "_s + nrFaktury));
    lblwartosc->setText(w->text(5));
    lblzaplacono->setText(w->text(6));
    lblpozostalo->setText(w->text(7));
    txtwplata->setText(u"0"_s);
    // setText causes no focus event, so the calculation has to be started by hand.
    txtwplata_LostFocus(); // the change and the rest of this document, none of the previous one
    txtdata->setText(platform::text::formatDate(dzisiaj()));
    // the payment is proposed in the document's own form: a transfer invoice by transfer
    const QString forma = m_dokumenty.value(m_wybrany - 1).FORMA_PLATNOSCI.trimmed();
    // The start of the document's form is compared, ignoring case: "przelew 14 dni" selects
    // Przelew at index 1, "GOTÓWKA" selects index 0, and "Karta" matches neither.
    for (int i = 0; i < lstTyp->count(); ++i)
        if (forma.startsWith(lstTyp->itemText(i), Qt::CaseInsensitive))
            lstTyp->setCurrentIndex(i);
    pic->show();
    Picture2->show();
    txtwplata->setFocus();
    // The proposed 0 is selected, so typing an amount replaces it.
    txtwplata->selectAll();
}

bool frmuzupelnianie_zaplat::txtwplata_LostFocus()
{
    // Valid row numbers run from 1 to the size of the list: with 3 documents, 0 and 4 are refused.
    if (m_wybrany < 1 || m_wybrany > m_dokumenty.size())
        return false;
    // The checks do not answer alike: true from SprawdzDodatnia refuses the amount, while true
    // from the other two accepts it. On a refusal m_wyliczenie and the labels keep their earlier
    // values, so a caller that stores must heed the result.
    if (!basSprawdz::SprawdzKwote(txtwplata) || basSprawdz::SprawdzDodatnia(txtwplata)
        || !basSprawdz::KwotaDokumentu(txtwplata))
        return false;
    QString tekst = txtwplata->text();
    // The amount is split against what is still due on the chosen document. The result is kept for
    // zapisz, which stores it without reading the field again.
    m_wyliczenie = splitPayment(basForm::NaKwote(tekst), m_dokumenty.at(m_wybrany - 1).doZaplaty());
    lblwplata->setText(common::basPrint::FormatKwoty(m_wyliczenie.wplata));
    lblreszta->setText(basForm::KwotaTekst(QVariant::fromValue(m_wyliczenie.reszta)));
    lblpozostalo_po_wplacie->setText(basForm::KwotaTekst(QVariant::fromValue(m_wyliczenie.pozostalo)));
    return true;
}

void frmuzupelnianie_zaplat::cmdok_Click()
{
    // the payment as the fields stand now; an empty or wrong field saves nothing
    if (basSprawdz::SprawdzPustePole(txtwplata) || !txtwplata_LostFocus())
        return;
    // SprawdzPustePole is true for an empty field, SprawdzDate for a good one. Both have to let
    // the date through before zapisz parses it.
    if (basSprawdz::SprawdzPustePole(txtdata) || !basSprawdz::SprawdzDate(txtdata))
        return;
    zapisz();
}

void frmuzupelnianie_zaplat::zapisz()
{
    // The index is in range because cmdok_Click comes here only after txtwplata_LostFocus returned
    // true. d refers to an element of m_dokumenty, so it must not be used after odczytaj_dokumenty
    // below, which replaces the whole list.
    UnpaidDocument &d = m_dokumenty[m_wybrany - 1];
    const QDate data = platform::text::parseDate(txtdata->text()).value_or(QDate());
    // With no SerwerBazy the pointer is null and is handed to completePayment like that.
    IPlatnosci *platnosci = g().SerwerBazy ? g().SerwerBazy->poZapisie().platnosci : nullptr;
    if (!g().BazaDanych)
        return;
    const PaymentOutcome wynik =
        completePayment(*g().BazaDanych, platnosci, m_klienci, d.ID, m_wyliczenie, data, lstTyp->currentText(), &d);
    if (wynik == PaymentOutcome::Failed)
        return; // said; the panel keeps what was typed
    // The panel stays open, so the user sees the new figures and has to press OK again.
    if (wynik == PaymentOutcome::Changed) {
        pokazZmiane(d);
        return;
    }
    pokazListe();
    // The choice is dropped because after the new read the same row number may mean another
    // document or none.
    m_wybrany = 0;
    Command3->setEnabled(false);
    ListView1->clear();
    // Turns the flag back into the number the method expects: true gives -1, false gives 0 for own
    // documents.
    odczytaj_dokumenty(m_klienci ? -1 : 0);
}

void frmuzupelnianie_zaplat::pokazZmiane(const UnpaidDocument &d)
{
    // the row and the panel show the figures as they stand now; the payment typed is reckoned again
    if (QTreeWidgetItem *w = ListView1->topLevelItem(m_wybrany - 1)) {
        CellTexts teksty(dzisiaj());
        const QStringList komorki = completionCells(d, m_klienci, teksty);
        // The cells are overwritten in place, so the row number still fits m_wybrany and
        // m_dokumenty.
        for (int k = 0; k < komorki.size(); ++k)
            w->setText(k, komorki.at(k));
        lblwartosc->setText(w->text(5));
        lblzaplacono->setText(w->text(6));
        lblpozostalo->setText(w->text(7));
    }
    // Splits the typed amount against the new amount due; d is the very element of m_dokumenty
    // that this call reads.
    txtwplata_LostFocus();
    txtwplata->setFocus();
    txtwplata->selectAll();
}

// Nothing is stored and the tick stays, so the same document can be opened again; Command3_Click
// then starts from 0 and today's date.
void frmuzupelnianie_zaplat::cmdanuluj_Click() { pokazListe(); }

void frmuzupelnianie_zaplat::pokazListe()
{
    // The reverse of the swap in Command3_Click; a widget added to one has to be added to the
    // other.
    pic->hide();
    Picture2->hide();
    ListView1->show();
    Picture1->show();
    ListView1->setFocus();
}

void frmuzupelnianie_zaplat::keyPressEvent(QKeyEvent *event)
{
    // A key that EscapeZamyka does not take goes on to QWidget.
    if (!basForm::EscapeZamyka(this, event))
        QWidget::keyPressEvent(event);
}

bool frmuzupelnianie_zaplat::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves to the next field and on to OK; only OK stores the payment
            basSprawdz::NastepnePole(this);
            // Stops the key here, so the field or the combo box does not act on Enter as well.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && pic->isVisible()) {
        // Checked when the focus goes to another field; not when a box or a menu takes it for a
        // while, nor when the mouse presses a button of the panel: OK checks all itself.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Qt has already moved the focus when FocusOut arrives, so focusWidget() is the widget
        // gaining it. A click on Anuluj after a wrong amount was typed therefore starts no check.
        const bool przycisk =
            reason == Qt::MouseFocusReason && Picture2->isAncestorOf(QApplication::focusWidget());
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !przycisk) {
            if (obj == txtwplata)
                txtwplata_LostFocus();
            else if (obj == txtdata)
                basSprawdz::SprawdzDate(txtdata);
        }
    }
    // FocusOut is passed on after the check, so the field still does its own work on losing the
    // focus.
    return QWidget::eventFilter(obj, event);
}

} // namespace magazyn
