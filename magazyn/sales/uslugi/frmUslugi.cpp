/*
 * Runs the service window in two modes: browsing, where the list is active and the fields are
 * locked, and editing, the other way round. A choice in the list goes through PokazUsluge, which
 * fills the fields and keeps the service as read for a later deletion. Saving goes through
 * SlownikUslug::Dodaj and so always creates a new service, also when the fields began as a copy.
 * While editing, leaving a price or rate field reworks the opposite price. If a document has
 * registered through WybierzUsluge, a double click hands it the service instead of showing it
 * here.
 */
#include "magazyn/sales/uslugi/frmUslugi.h"

#include "common/print/basPrint.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/controls/ucListaWyboru.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/Gtu.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/sales/uslugi/SlownikUslug.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;

namespace magazyn {
namespace {

// QPlainTextEdit has no length limit of its own, so the textChanged handler in the constructor
// applies this one.
constexpr int MaksNazwa = 500;
// Entries accepted in the rate field in place of a number, compared in upper case. While one
// stands there, the price fields are not checked for being numbers.
const QStringList KodyBezStawki = {u"ZW"_s, u"NP"_s, u"ND"_s, u"--"_s};

// The length limit also cuts text set from code, so a longer stored value is shown shortened.
QLineEdit *pole(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

// Widgets come first, then the connections, then the first fill, because WyczyscPola and
// UstawTrybEdycji touch nearly every field and button made here.
frmUslugi::frmUslugi(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmUslugi"_s);
    setWindowTitle(u"Towary/Usługi"_s);

    ucListaWyboru1 = new ucListaWyboru(this);
    ucListaWyboru1->setObjectName(u"ucListaWyboru1"_s);

    fraDane = new QGroupBox(u"Dane usługi"_s, this);
    fraDane->setObjectName(u"fraDane"_s);
    txtnazwa = new QPlainTextEdit(fraDane);
    txtnazwa->setObjectName(u"txtnazwa"_s);
    txtnazwa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platform::ui::tabLeavesBox(txtnazwa);
    txtIndeks = pole(fraDane, u"txtIndeks"_s, 20);
    txtSww = pole(fraDane, u"txtSww"_s, 15);
    const char *kwoty[] = {"Netto", "Vat", "Brutto"};
    for (int i = 0; i < 3; ++i) {
        // Index 0 is net, 1 the rate and 2 gross throughout the class. The rate takes two
        // characters, enough for 23 or ZW.
        txtKwota[i] = pole(fraDane, u"txtKwota_%1"_s.arg(i), i == 1 ? 2 : 15);
        if (i != 1)
            txtKwota[i]->setAlignment(Qt::AlignRight);
        // Sends focus changes of these three fields to eventFilter, which starts the repricing.
        txtKwota[i]->installEventFilter(this);
    }
    txtJM = pole(fraDane, u"txtJM"_s, 6);
    txtNazwaSkrocona = pole(fraDane, u"txtNazwaSkrocona"_s, 100);
    // Never shown: PokazUsluge fills it, but saving does not read it, since Dodaj takes the short
    // name from the full one.
    txtNazwaSkrocona->hide();
    for (int i = 0; i < 3; ++i) {
        txtNazwa[i] = pole(fraDane, u"txtNazwa_%1"_s.arg(i + 2), 32767);
        txtNazwaOpis[i] = pole(fraDane, u"txtNazwa_%1_Opis"_s.arg(i + 2), 32767);
    }
    lstGTU = new QComboBox(fraDane);
    lstGTU->setObjectName(u"lstGTU"_s);
    // An entry's position in this list is used as the GTU number, both on showing and on saving,
    // so the order of entries matters.
    WypelnijListeGTU(lstGTU);

    auto *dane = new QGridLayout(fraDane);
    dane->addWidget(new QLabel(u"Nazwa"_s, fraDane), 0, 0);
    dane->addWidget(txtnazwa, 0, 1, 1, 5);
    dane->addWidget(new QLabel(u"Indeks"_s, fraDane), 1, 0);
    dane->addWidget(txtIndeks, 1, 1);
    dane->addWidget(new QLabel(u"CN:"_s, fraDane), 1, 2);
    dane->addWidget(txtSww, 1, 3);
    dane->addWidget(new QLabel(u"j.m."_s, fraDane), 1, 4);
    dane->addWidget(txtJM, 1, 5);
    for (int i = 0; i < 3; ++i) {
        // Label and field alternate in the row: gross, with i = 2, has its label in column 4 and
        // its field in column 5.
        dane->addWidget(new QLabel(QString::fromLatin1(kwoty[i]), fraDane), 2, 2 * i);
        dane->addWidget(txtKwota[i], 2, 2 * i + 1);
    }
    dane->addWidget(new QLabel(u"GTU"_s, fraDane), 3, 0);
    dane->addWidget(lstGTU, 3, 1, 1, 5);
    dane->addWidget(new QLabel(u"Dodatkowy opis:"_s, fraDane), 4, 0, 1, 2);
    dane->addWidget(new QLabel(u"Nagłówek:"_s, fraDane), 5, 0, 1, 2);
    dane->addWidget(new QLabel(u"Treść:"_s, fraDane), 5, 2, 1, 4);
    for (int i = 0; i < 3; ++i) {
        dane->addWidget(txtNazwaOpis[i], 6 + i, 0, 1, 2);
        dane->addWidget(txtNazwa[i], 6 + i, 2, 1, 4);
    }

    // Tab walks the fields as they stand, row by row: the unit follows CN on its row
    QWidget *kolejnosc[] = {txtnazwa,        txtIndeks,       txtSww,      txtJM,
                            txtKwota[0],     txtKwota[1],     txtKwota[2], lstGTU,
                            txtNazwaOpis[0], txtNazwa[0],     txtNazwaOpis[1], txtNazwa[1],
                            txtNazwaOpis[2], txtNazwa[2]};
    for (std::size_t i = 1; i < std::size(kolejnosc); ++i)
        setTabOrder(kolejnosc[i - 1], kolejnosc[i]);

    cmdNowy = platform::ui::make<QPushButton>(this, "cmdNowy", u"&Nowa"_s);
    cmdok = platform::ui::make<QPushButton>(this, "cmdok", u"&OK"_s);
    CmdUsun = platform::ui::make<QPushButton>(this, "CmdUsun", u"&Usuń"_s);
    cmdanuluj = platform::ui::make<QPushButton>(this, "cmdanuluj", u"&Anuluj"_s);
    cmdzmien = platform::ui::make<QPushButton>(this, "cmdzmien", u"Edytuj kopię"_s);
    cmdZamknij = platform::ui::make<QPushButton>(this, "cmdZamknij", u"&Zamknij"_s);
    fraSortowanie = new QGroupBox(u"Sortowanie"_s, this);
    auto *sortowanie = new QVBoxLayout(fraSortowanie);
    auto *grupa = new QButtonGroup(this);
    const char *sorty[] = {"wg nazwy", "wg indeksu"};
    for (int i = 0; i < 2; ++i) {
        optSortuj[i] = new QRadioButton(QString::fromUtf8(sorty[i]), fraSortowanie);
        optSortuj[i]->setObjectName(u"optSortuj_%1"_s.arg(i));
        // The button's id is the index optSortuj_Click receives: 0 by name, 1 by index.
        grupa->addButton(optSortuj[i], i);
        platform::ui::tabToChosenOption(optSortuj[i]);
        sortowanie->addWidget(optSortuj[i]);
    }
    // Matches the order WczytajListe loads, which is Lista's default by short name.
    optSortuj[0]->setChecked(true);

    auto *przyciski = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(cmdNowy), static_cast<QWidget *>(cmdok),
                       static_cast<QWidget *>(CmdUsun), static_cast<QWidget *>(cmdanuluj),
                       static_cast<QWidget *>(cmdzmien), static_cast<QWidget *>(fraSortowanie)})
        przyciski->addWidget(w);
    przyciski->addStretch();
    przyciski->addWidget(cmdZamknij);
    auto *dol = new QHBoxLayout;
    dol->addWidget(fraDane, 1);
    dol->addLayout(przyciski);
    auto *calosc = new QVBoxLayout(this);
    calosc->addWidget(ucListaWyboru1, 1);
    calosc->addLayout(dol);

    connect(ucListaWyboru1, &ucListaWyboru::Click, this, [this] { PokazUsluge(ucListaWyboru1->WybranyElementID()); });
    connect(ucListaWyboru1, &ucListaWyboru::ZnalezionoElem, this,
            [this] { PokazUsluge(ucListaWyboru1->WybranyElementID()); });
    // A search without a match empties the fields, so no earlier service stays on display, open to
    // deletion.
    connect(ucListaWyboru1, &ucListaWyboru::NieZnalezionoElem, this, [this] { WyczyscPola(); });
    connect(ucListaWyboru1, &ucListaWyboru::DblClick, this, [this] { ucListaWyboru1_DblClick(); });
    connect(ucListaWyboru1, &ucListaWyboru::Cancel, this, [this] { hideWindow(); });
    connect(grupa, &QButtonGroup::idClicked, this, [this](int i) { optSortuj_Click(i); });
    connect(cmdNowy, &QPushButton::clicked, this, [this] { cmdNowy_Click(); });
    connect(cmdzmien, &QPushButton::clicked, this, [this] { cmdzmien_Click(); });
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(CmdUsun, &QPushButton::clicked, this, [this] { CmdUsun_Click(); });
    connect(cmdZamknij, &QPushButton::clicked, this, [this] { close(); });
    // Setting the shortened text fires textChanged again, but the nested call finds exactly 500
    // characters and does nothing. A paste that makes 510 characters loses the last 10, and the
    // cursor ends up behind the 500th.
    connect(txtnazwa, &QPlainTextEdit::textChanged, this, [this] {
        if (txtnazwa->toPlainText().size() > MaksNazwa) {
            QTextCursor c = txtnazwa->textCursor();
            txtnazwa->setPlainText(txtnazwa->toPlainText().left(MaksNazwa));
            c.setPosition(MaksNazwa);
            txtnazwa->setTextCursor(c);
        }
    });

    WyczyscPola();
    WczytajListe();
    UstawTrybEdycji(false);
}

// Holds for one choice only: the next double click clears it. The pointer is a QPointer, so it
// turns null if the document is destroyed first.
void frmUslugi::WybierzUsluge(QObject *forma) { m_opener = forma; }

// Does nothing while no company is open or the same one still is, so a half-typed service survives
// reopening the window. A different company drops the fields and edit mode along with the old
// list, because IDs from one file mean nothing in another.
void frmUslugi::SprawdzBaze()
{
    if (g().BazaDanych && g().BazaDanych->path() != m_baza) {
        WyczyscPola();
        WczytajListe();
        UstawTrybEdycji(false);
    }
}

// The path is stored with each load for SprawdzBaze to compare. Without a company both list and
// path are empty, so the first company opened later counts as a change.
void frmUslugi::WczytajListe()
{
    ucListaWyboru1->setDane(g().BazaDanych ? SlownikUslug::Lista(companyDb()) : QList<QVariantList>());
    m_baza = g().BazaDanych ? g().BazaDanych->path() : QString();
}

// Also the starting state of a new service: prices 0, no rate, headers from the settings. Setting
// m_id to 0 makes CmdUsun_Click do nothing until a service is shown again. ZapomnijWyliczenie
// comes after the rate field is cleared because it copies that field's text.
void frmUslugi::WyczyscPola()
{
    txtnazwa->clear();
    for (QLineEdit *e : {txtIndeks, txtSww, txtKwota[1], txtJM, txtNazwaSkrocona})
        e->clear();
    txtKwota[0]->setText(u"0"_s);
    txtKwota[2]->setText(u"0"_s);
    const auto naglowki = g().BazaDanych ? SlownikUslug::NaglowkiDomyslne(companyDb()) : std::array<QString, 3>{};
    for (int i = 0; i < 3; ++i) {
        txtNazwa[i]->clear();
        txtNazwaOpis[i]->setText(naglowki[std::size_t(i)]);
    }
    lstGTU->setCurrentIndex(0);
    m_id = 0;
    ZapomnijWyliczenie();
}

// Makes net the source price again and takes the rate now shown as already applied, so leaving the
// rate field unchanged does not reprice. With the worked-out texts cleared, a filled price counts
// as typed when it is next left. Call it after the fields are set, not before.
void frmUslugi::ZapomnijWyliczenie()
{
    m_zrodlo = 0;
    m_stawka = txtKwota[1]->text();
    m_wyliczona[0].clear();
    m_wyliczona[2].clear();
}

// The one place where the mode changes. List and fields are never enabled together, so the
// selection cannot replace what is being typed, and Usuń is hidden while editing.
void frmUslugi::UstawTrybEdycji(bool edycja)
{
    m_edycja = edycja;
    cmdok->setVisible(edycja);
    cmdanuluj->setVisible(edycja);
    cmdNowy->setVisible(!edycja);
    cmdzmien->setVisible(!edycja);
    CmdUsun->setVisible(!edycja);
    fraDane->setEnabled(edycja);
    ucListaWyboru1->SetEnabled(!edycja);
}

// An ID of 0 or a service deleted meanwhile clears the fields instead of leaving the previous one
// visible.
void frmUslugi::PokazUsluge(qint32 id)
{
    const auto u = id != 0 ? SlownikUslug::Czytaj(companyDb(), id) : std::nullopt;
    if (!u) {
        WyczyscPola();
        return;
    }
    // Prices in the form the price fields read back, so a copy keeps them.
    txtnazwa->setPlainText(u->Nazwa);
    txtIndeks->setText(u->Indeks);
    txtSww->setText(u->sww);
    txtKwota[0]->setText(common::basPrint::FormatKwoty(u->Cena_SN));
    txtKwota[1]->setText(u->vat_s);
    txtKwota[2]->setText(common::basPrint::FormatKwoty(u->cena_Sb));
    txtJM->setText(u->jm);
    txtNazwaSkrocona->setText(u->nazwa_skrocona);
    for (int i = 0; i < 3; ++i) {
        txtNazwa[i]->setText(u->Tresc[std::size_t(i)]);
        txtNazwaOpis[i]->setText(u->Naglowek[std::size_t(i)]);
    }
    // A GTU outside the list, negative or past its last entry, shows as entry 0.
    lstGTU->setCurrentIndex(u->GTU >= 0 && u->GTU < lstGTU->count() ? u->GTU : 0);
    m_id = u->ID;
    // Set together with m_id; CmdUsun_Click passes this copy on so that a change made elsewhere
    // since this read is noticed.
    m_wczytana = u;
    ZapomnijWyliczenie();
}

// Hands the service to the waiting document, or shows it here if none waits, if it is no
// OdbiorcaUslugi, or if it throws.
void frmUslugi::ucListaWyboru1_DblClick()
{
    const qint32 id = ucListaWyboru1->WybranyElementID();
    // A QPointer, because WybranoUsluge runs the document's own code and the window may be gone
    // when it returns.
    QPointer<QWidget> dokument = qobject_cast<QWidget *>(m_opener.data());
    auto *odbiorca = dynamic_cast<OdbiorcaUslugi *>(m_opener.data());
    // Cleared before the hand-over, so the request is used up even when the receiver throws, and
    // the next double click just shows the service.
    m_opener = nullptr;
    bool przekazana = false;
    if (odbiorca) {
        try {
            odbiorca->WybranoUsluge(id);
            przekazana = true;
        } catch (const std::exception &) {
        }
    }
    if (!przekazana) {
        PokazUsluge(id);
        return;
    }
    // The document that asked goes on where it put its cursor for the service.
    QPointer<QWidget> kursor = dokument ? dokument->focusWidget() : nullptr;
    // The document's focus widget is noted before this step, because hiding this window and
    // activating the other can move the focus.
    hideWindow();
    if (dokument) {
        basMagazyn::AktywujForme(dokument);
        dokument->window()->activateWindow();
        if (kursor && dokument->isAncestorOf(kursor))
            kursor->setFocus();
    }
}

// Checking the button here keeps it in step when the method is called from code. It does not loop,
// since setChecked does not emit idClicked.
void frmUslugi::optSortuj_Click(int index)
{
    optSortuj[index]->setChecked(true);
    ucListaWyboru1->setDane(SlownikUslug::Lista(companyDb(), index == 1));
}

// Fields are unlocked before the focus is set, because a disabled field cannot take it.
void frmUslugi::cmdNowy_Click()
{
    WyczyscPola();
    UstawTrybEdycji(true);
    txtnazwa->setFocus();
}

// Begins a new service with the selected one's data. PokazUsluge must come last, as WyczyscPola
// would wipe what it filled in. The copied index is still in use by the original, so Dodaj refuses
// the copy until the clerk changes it.
void frmUslugi::cmdzmien_Click()
{
    const qint32 id = ucListaWyboru1->WybranyElementID();
    WyczyscPola();
    UstawTrybEdycji(true);
    txtnazwa->setFocus();
    PokazUsluge(id);
}

void frmUslugi::cmdanuluj_Click() { UstawTrybEdycji(false); }

// Each refusal returns early, still in edit mode with the typing intact. Only after a successful
// insert does the window go back to browsing, reload the list and empty the fields. A failed
// number check stops the save only while BladWalidacji is -1.
void frmUslugi::cmdok_Click()
{
    // a price that is no number is refused here as on leaving its field, the cursor left in it
    if (!KodyBezStawki.contains(txtKwota[1]->text().toUpper()))
        for (QLineEdit *cena : {txtKwota[0], txtKwota[2]})
            if (!basSprawdz::SprawdzLiczbe(cena) && g().BladWalidacji == -1)
                return;
    SlownikUslug::Usluga u;
    u.Nazwa = txtnazwa->toPlainText();
    u.Indeks = txtIndeks->text();
    u.sww = txtSww->text();
    u.jm = txtJM->text();
    u.vat_s = txtKwota[1]->text();
    // NaKwote gets local copies, so nothing it may do to its argument reaches the fields.
    QString netto = txtKwota[0]->text(), brutto = txtKwota[2]->text();
    u.Cena_SN = basForm::NaKwote(netto);
    u.cena_Sb = basForm::NaKwote(brutto);
    for (int i = 0; i < 3; ++i) {
        u.Tresc[std::size_t(i)] = txtNazwa[i]->text();
        u.Naglowek[std::size_t(i)] = txtNazwaOpis[i]->text();
    }
    // The reverse of PokazUsluge: the entry's position is the number stored.
    u.GTU = lstGTU->currentIndex();
    if (const auto odmowa = SlownikUslug::Dodaj(companyDb(), u)) {
        // the cursor waits in the field refused
        common::basForm::OdmowaPola(odmowa->pole == SlownikUslug::Odmowa::Nazwa ? static_cast<QWidget *>(txtnazwa)
                                                                                : txtIndeks,
                                    odmowa->tekst, platform::ui::vbOKOnly, odmowa->tytul);
        return;
    }
    UstawTrybEdycji(false);
    WczytajListe();
    WyczyscPola();
}

// Deletes the service shown in the fields, not whatever the list has selected, and only after two
// confirmations.
void frmUslugi::CmdUsun_Click()
{
    if (m_id == 0)
        return;
    if (MsgBox(u"Usunąć "_s + txtnazwa->toPlainText(), platform::ui::vbYesNo) != platform::ui::vbYes)
        return;
    if (MsgBox(u"Uwaga! Tej pozycji nie wolno kasować, ponieważ znajduje się na dokumentach sprzedaży. Czy na pewno chcesz ją skasować"_s,
               platform::ui::vbYesNo, u"Kasowanie"_s)
        != platform::ui::vbYes)
        return;
    try {
        // WyczyscPola resets m_id but not m_wczytana, so the copy is passed only when it belongs
        // to the service now shown. Without it Usun could only notice that the service is gone.
        const QString odmowa =
            SlownikUslug::Usun(companyDb(), m_id, m_wczytana && m_wczytana->ID == m_id ? &*m_wczytana : nullptr);
        if (!odmowa.isEmpty()) {
            MsgBox(odmowa, platform::ui::vbExclamation);
            WyczyscPola();
            WczytajListe(); // the list shows what is stored now
            return;
        }
    } catch (const platform::db::DbError &e) {
        // After a database error the fields and m_id stay, so the clerk can try again.
        MsgBox(u"Nie udało się usunąć usługi.\n"_s + e.text(), platform::ui::vbCritical,
               u"Błąd"_s);
        return;
    }
    WyczyscPola();
    WczytajListe();
}

// Runs when net, rate or gross is left. A number check that fails while BladWalidacji is -1 ends
// it before any repricing. Say the clerk types net 100 at rate 23 and gross becomes 123: changing
// the rate to 8 reworks gross to 108, because net is still the source. Had gross been typed, net
// would change instead.
void frmUslugi::txtKwota_LostFocus(int index)
{
    const QString stawka = txtKwota[1]->text();
    if (!KodyBezStawki.contains(stawka.toUpper()) && !basSprawdz::SprawdzLiczbe(txtKwota[index])
        && g().BladWalidacji == -1)
        return;
    if (index == 1) {
        // A new rate reprices from the price the clerk typed, never from the one worked out.
        if (stawka != m_stawka)
            PrzeliczZ(m_zrodlo);
        return;
    }
    // Passing through a price this window worked out leaves the typed one as it stands.
    if (txtKwota[index]->text() == m_wyliczona[index])
        return;
    PrzeliczZ(index);
}

// The index must be 0 or 2, as 2 - index then names the opposite price; 1 would point back at the
// rate. The field worked from loses its worked-out mark because it now counts as typed, while the
// other keeps the exact text written, for txtKwota_LostFocus to recognise.
void frmUslugi::PrzeliczZ(int index)
{
    // A price that is no amount reads as 0, as on saving.
    QString tekst = txtKwota[index]->text();
    const Currency cena = basForm::NaKwote(tekst);
    m_zrodlo = index;
    m_stawka = txtKwota[1]->text();
    m_wyliczona[index].clear();
    m_wyliczona[2 - index] =
        common::basPrint::FormatKwoty(SlownikUslug::CenaDrugiejStrony(m_stawka, cena, index == 2));
    txtKwota[2 - index]->setText(m_wyliczona[2 - index]);
}

// Inside an MDI area the surrounding subwindow has to be hidden as well, or its empty frame would
// remain.
void frmUslugi::hideWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->hide();
    hide();
}

void frmUslugi::keyPressEvent(QKeyEvent *event)
{
    // Escape from any field: the edit is given up, or the window closes.
    if (event->key() == Qt::Key_Escape) {
        // Escape while editing only ends the edit; a second one is needed to hide the window.
        if (m_edycja)
            cmdanuluj_Click();
        else
            hideWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmUslugi::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window; it keeps its list, fields and mode for the next opening.
    event->ignore();
    hideWindow();
}

// Only watches: the event goes on to the base class, so the fields still handle their focus as
// usual.
bool frmUslugi::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != txtKwota[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            QLineEdit *e = txtKwota[i];
            // With the cursor at the start the whole text is selected, otherwise the part from the
            // cursor on. The length of 25 exceeds the 15 characters a field can hold, so it
            // reaches the end.
            const int od = e->cursorPosition();
            if (od == 0)
                e->selectAll();
            else
                e->setSelection(od, 25);
        } else if (event->type() == QEvent::FocusOut && txtKwota[i]->isEnabled()
                   && PoleOpuszczone(static_cast<QFocusEvent *>(event), {cmdok, cmdanuluj, {}})) {
            // checked when left for another field: left for OK its check says it once, a box
            // taking the focus says nothing more, and left for Anuluj (or given up by Escape,
            // which locks the fields) the typing goes
            txtKwota_LostFocus(i);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keeps to one window: an existing one is found and reused, and a new one is made only if there is
// none. Only the reused one needs SprawdzBaze, since the constructor has just loaded the list. The
// mode is read after that call, which may have ended an edit. If an edit is still open, the focus
// is not moved to the search field.
frmUslugi *PokazUslugi(QWidget *wlasciciel)
{
    frmUslugi *okno = OknoKlasy<frmUslugi>();
    if (!okno)
        okno = new frmUslugi;
    else
        okno->SprawdzBaze();
    PokazObok(wlasciciel, okno);
    // the clerk types the service sought; Enter takes it
    if (!okno->TrybEdycji())
        okno->ucListaWyboru1->txtWybor->setFocus();
    return okno;
}

} // namespace magazyn
