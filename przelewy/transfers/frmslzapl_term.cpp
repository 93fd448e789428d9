/*
 * Edits the dictionary of recurring payments: a list of names on top, two tabs of boxes for the
 * chosen one, and buttons that switch between viewing and editing. While viewing, choosing an
 * entry runs PokazZaplate, which reads the payment from the database into both tabs. "Nowy" and
 * "zmień" unlock the boxes through BlokujPola, and OK saves them through ZapiszZaplate, then
 * refills the list. The enabled state of cmdok doubles as the editing flag: the field checks run
 * while it is on and PokazZaplate refuses to overwrite the boxes. m_wczytana and m_numeryOdbiorcy
 * hold what the boxes were filled from and go along with the save.
 */
#include "przelewy/transfers/frmslzapl_term.h"

#include "common/print/basPrint.h"
#include "common/procedures/KeyPreview.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/basCommon.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Kontrahenci.h"
#include "przelewy/transfers/ZaplatyTerminowe.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/transfers/frmKontrahenci.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using common::InputField;
using platform::ui::make;
using platform::ui::MsgBox;

namespace przelewy {

namespace {

// A limit of 0 leaves the Qt default length in place. A limit set here also cuts text put in by
// setText, not just typing.
QLineEdit *wpis(QWidget *parent, const char *name, int limit = 0)
{
    auto *e = make<QLineEdit>(parent, name);
    if (limit)
        e->setMaxLength(limit);
    return e;
}

// A grid of caption and field rows, tight enough for the window's fixed size.
QGridLayout *siatka(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(1);
    return grid;
}

// The caption takes `column` and the field starts at `column + 1`, so two pairs in one row need
// columns 0 and 2, as the postal code and town do. The caption shares the field's parent, which
// greys it together with the group box it lies in.
void wiersz(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span = 1)
{
    grid->addWidget(new QLabel(caption, field->parentWidget()), row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

} // namespace

// Builds the controls and connects them; the data comes later, in Form_Load. The array index of a
// month box and the order of the lstrodzaj entries are tied to what is stored, so both must stay
// in step with PokazZaplate and ZapiszZaplate.
frmslzapl_term::frmslzapl_term(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmslzapl_term"_s);
    setWindowTitle(u"Rodzaje zaplat terminowych"_s);

    auto *wiersze = new QHBoxLayout(this);
    wiersze->setContentsMargins(8, 0, 6, 6);
    auto *lewa = new QVBoxLayout;
    lstzaplaty = make<QListWidget>(this, "lstzaplaty");
    // Whole-number division: 1035 / 15 gives at most 69 pixels, which leaves the rest of the
    // height to the tabs.
    lstzaplaty->setMaximumHeight(1035 / 15);
    lewa->addWidget(lstzaplaty);
    zakladki = make<QTabWidget>(this, "zakladki");
    lewa->addWidget(zakladki, 1);
    wiersze->addLayout(lewa, 1);

    // ---- Dane ------------------------------------------------------------------------------
    auto *dane = new QWidget;
    auto *gDane = siatka(dane);
    txtnazwazaplaty = wpis(dane, "txtnazwazaplaty", 25);
    wiersz(gDane, 0, 0, u"Nazwa zapłaty:"_s, txtnazwazaplaty, 2);
    lstrodzaj = make<QComboBox>(dane, "lstrodzaj");
    // The position in this list plus one is the stored RODZAJ: the second entry has index 1 and is
    // saved as 2. Reordering the entries would change the meaning of payments already saved.
    lstrodzaj->addItems({u"Dadudude Bankowe"_s, u"Bankowe Dowody Wpłaty"_s, u"Przekazy Pocztowe na konto"_s,
                         u"Przekazy Imienne"_s});
    wiersz(gDane, 1, 0, u"Rodzaj przekazu/przelewu:"_s, lstrodzaj, 2);
    fraTerminy = make<QGroupBox>(dane, "fraTerminy", u"Terminy płatności:"_s);
    auto *gTerminy = siatka(fraTerminy);
    for (int i = 0; i < 12; ++i) {
        chkmiesiac[std::size_t(i)] =
            make<QCheckBox>(fraTerminy, "chkmiesiac", i, common::basSprawdz::NazwaMiesiaca(i + 1));
        // Fills four rows column by column, so the months read downwards: index 5, June, goes to
        // row 1, column 1.
        gTerminy->addWidget(chkmiesiac[std::size_t(i)], i % 4, i / 4);
    }
    gDane->addWidget(fraTerminy, 2, 0, 1, 3);
    txtalarm = wpis(dane, "txtalarm", 5);
    wiersz(gDane, 3, 0, u"Dzień alarmu:"_s, txtalarm);
    txtdzien = wpis(dane, "txtdzien", 5);
    wiersz(gDane, 4, 0, u"Dzień płatności:"_s, txtdzien);
    gDane->setRowStretch(5, 1);
    zakladki->addTab(dane, u"&Dane"_s);

    // ---- Wypełnienie --------------------------------------------------------------------------
    auto *wyp = new QWidget;
    auto *kWyp = new QVBoxLayout(wyp);
    kWyp->setContentsMargins(4, 2, 4, 2);
    kWyp->setSpacing(0);
    fraBank = make<QGroupBox>(wyp, "fraBank", u"Z banku/ konta"_s);
    auto *kBank = new QVBoxLayout(fraBank);
    kBank->setContentsMargins(6, 2, 6, 4);
    kBank->setSpacing(1);
    lstbank = make<QComboBox>(fraBank, "lstbank");
    lblbankkonto = make<QLabel>(fraBank, "lblbankkonto");
    lblbankkonto->setFrameShape(QFrame::Panel);
    lblbankkonto->setFrameShadow(QFrame::Sunken);
    // Keeps the sunken frame at nearly the height of the combo box even while no account number is
    // shown in it.
    lblbankkonto->setMinimumHeight(lstbank->sizeHint().height() - 4);
    kBank->addWidget(lstbank);
    kBank->addWidget(lblbankkonto);
    kWyp->addWidget(fraBank);
    fraKto = make<QGroupBox>(wyp, "fraKto", u"Dla kogo:"_s);
    auto *gKto = siatka(fraKto);
    txtnazwa = wpis(fraKto, "txtnazwa", 50);
    wiersz(gKto, 0, 0, u"Nazwa:"_s, txtnazwa, 2);
    cmdszukaj = make<QPushButton>(fraKto, "cmdszukaj", u"&Szukaj {F2}"_s);
    gKto->addWidget(cmdszukaj, 0, 3);
    txtnazwa1 = wpis(fraKto, "txtnazwa1");
    wiersz(gKto, 1, 0, u"Nazwa cd."_s, txtnazwa1, 3);
    txtulica = wpis(fraKto, "txtulica", 40);
    wiersz(gKto, 2, 0, u"Ulica:"_s, txtulica, 3);
    txtkod = wpis(fraKto, "txtkod", 6);
    wiersz(gKto, 3, 0, u"Kod:"_s, txtkod);
    txtmiasto = wpis(fraKto, "txtmiasto", 30);
    wiersz(gKto, 3, 2, u"Miasto:"_s, txtmiasto);
    txtNIP = wpis(fraKto, "txtNIP", 15);
    wiersz(gKto, 4, 0, u"NIP:"_s, txtNIP);
    txtbank = wpis(fraKto, "txtbank", 40);
    wiersz(gKto, 5, 0, u"Bank:"_s, txtbank, 3);
    // an account as people type it, "11 1140 2004 0000 3002 1234 5678", as long as its column takes
    txtkonto = wpis(fraKto, "txtkonto", 40);
    platform::ui::fitToLength(txtkonto, basPrzelewy::DlugoscKontaZeSpacjami);
    wiersz(gKto, 6, 0, u"Konto:"_s, txtkonto, 3);
    kWyp->addWidget(fraKto);
    fraZaCo = make<QGroupBox>(wyp, "fraZaCo", u"Za co:"_s);
    auto *gZaCo = siatka(fraZaCo);
    txtzadokument = wpis(fraZaCo, "txtzadokument", 60);
    wiersz(gZaCo, 0, 0, u"Tytułem:"_s, txtzadokument);
    txtwartosc = wpis(fraZaCo, "txtwartosc");
    wiersz(gZaCo, 1, 0, u"Wartość:"_s, txtwartosc);
    kWyp->addWidget(fraZaCo);
    kWyp->addStretch(1);
    zakladki->addTab(wyp, u"&Wypełnienie"_s);

    // ---- buttons ---------------------------------------------------------------------------------
    auto *kolumna = new QVBoxLayout;
    // Each call appends its button to the column, so the order of the calls below is the order on
    // screen. No caption is given here; Form_Load has them set for the whole window.
    const auto przycisk = [&](const char *name) {
        auto *b = make<QPushButton>(this, name);
        b->setAutoDefault(true);
        kolumna->addWidget(b);
        return b;
    };
    kolumna->addSpacing(1410 / 15);
    cmdnowy = przycisk("cmdnowy");
    cmdzmien = przycisk("cmdzmien");
    cmdusun = przycisk("cmdusun");
    kolumna->addSpacing(8);
    cmdok = przycisk("cmdok");
    cmdanuluj = przycisk("cmdanuluj");
    kolumna->addSpacing(8);
    cmdpomoc = przycisk("cmdpomoc");
    kolumna->addStretch(1);
    cmdkoniec = przycisk("cmdkoniec");
    wiersze->addLayout(kolumna);

    // the entry chosen is the selected one (the focus alone marks an entry current without choosing it)
    connect(lstzaplaty, &QListWidget::itemSelectionChanged, this, [this] { PokazZaplate(); });
    // A click on a tab reads the chosen payment again. During editing PokazZaplate returns at
    // once, so switching tabs keeps what was typed.
    connect(zakladki, &QTabWidget::tabBarClicked, this, [this] { PokazZaplate(); });
    // `activated` comes from the user's choice and not from a change made in code, which is why
    // SprBank is given the account label to fill as well.
    connect(lstbank, &QComboBox::activated, this, [this] { lstbank_Click(); });
    connect(cmdszukaj, &QPushButton::clicked, this, [this] { cmdszukaj_Click(); });
    connect(cmdnowy, &QPushButton::clicked, this, [this] { cmdnowy_Click(); });
    connect(cmdzmien, &QPushButton::clicked, this, [this] { cmdzmien_Click(); });
    connect(cmdusun, &QPushButton::clicked, this, [this] { cmdusun_Click(); });
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this,
            [this] { common::basMsg::Pomoc(this, u"slownikzaplatterminowych"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });

    common::filtrKlawiszy(txtdzien, 4);
    common::filtrKlawiszy(txtalarm, 4);
    common::filtrKlawiszy(txtkod, 3);
    common::filtrKlawiszy(txtwartosc, 0);
    // The result is dropped here: a refused day is reported through BladWalidacji and by selecting
    // the field again.
    common::przyWyjsciu(txtdzien, [this] { SprawdzDzien(txtdzien); });
    common::przyWyjsciu(txtalarm, [this] { SprawdzDzien(txtalarm); });
    common::przyWyjsciu(txtwartosc, [this] { txtwartosc_LostFocus(); });
    // Checked during editing alone, so leaving a box that is being locked raises no message.
    common::przyWyjsciu(txtkod, [this] {
        if (cmdok->isEnabled())
            common::basSprawdz::SprawdzKodPocztowy(txtkod);
    });
    common::podgladKlawiszy(this, [this](QKeyEvent *e) { return klawisz(e); });
}

// The accounts must be in lstbank before its number can be asked for and shown. FillLista leaves
// the list without a chosen entry and the boxes empty, and BlokujPola then puts the window in its
// viewing state.
void frmslzapl_term::Form_Load()
{
    common::basForm::UstawForme(this, 8910, 6345);
    common::basResource::UstawNapisyPrzyciskow(this, true);
    basPrzelewy::FillBanki(lstbank);
    basPrzelewy::PokazKontoBanku(lblbankkonto, basPrzelewy::NumerBanku(lstbank));
    FillLista();
    BlokujPola(true);
    zakladki->setCurrentIndex(1);
    common::basForm::Klepsydra(-1);
}

// F2 does the same as cmdszukaj; the other keys are left to the handling shared by the windows.
bool frmslzapl_term::klawisz(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        cmdszukaj_Click();
        return true;
    }
    return common::klawiszeOkna(this, event, 3);
}

// Reads the names anew and empties the boxes, so afterwards no payment is chosen. A failed read is
// reported and the list is still shown again, without entries.
void frmslzapl_term::FillLista()
{
    lstzaplaty->hide();
    {
        // Without the blocker, clearing the list could report a changed selection and start
        // PokazZaplate in the middle of the refill.
        const QSignalBlocker cisza(lstzaplaty);
        lstzaplaty->clear();
        try {
            if (g().BazaDanych)
                lstzaplaty->addItems(ZaplatyTerminowe::Nazwy(*g().BazaDanych));
        } catch (const std::exception &e) {
            common::basMsg::PokazBlad(e);
        }
    }
    lstzaplaty->show();
    CzyscPola();
}

// Leaves lstbank alone, so a new payment starts with the company account last shown. The
// remembered payee numbers go too, since they belonged to the payment whose boxes are emptied.
void frmslzapl_term::CzyscPola()
{
    for (QLineEdit *e : {txtnazwazaplaty, txtdzien, txtalarm, txtnazwa, txtnazwa1, txtulica, txtkod, txtmiasto,
                         txtNIP, txtbank, txtkonto, txtzadokument, txtwartosc})
        e->clear();
    lstrodzaj->setCurrentIndex(0);
    for (QCheckBox *c : chkmiesiac)
        c->setChecked(false);
    m_numeryOdbiorcy.clear();
}

// True is viewing, false is editing; the two groups of controls are enabled in turn, so the list
// cannot move to another payment while one is edited. Disabling a group box disables the boxes
// inside it, which is why the payee's fields are not named one by one.
void frmslzapl_term::BlokujPola(bool zablokuj)
{
    // OK first: a box that loses the focus as it is locked is not checked any more
    for (QWidget *w : std::initializer_list<QWidget *>{cmdok, cmdanuluj, txtnazwazaplaty, lstrodzaj, fraTerminy,
                                                       txtdzien, txtalarm, fraBank, fraKto, fraZaCo})
        w->setEnabled(!zablokuj);
    for (QWidget *w : std::initializer_list<QWidget *>{lstzaplaty, cmdnowy, cmdusun, cmdzmien})
        w->setEnabled(zablokuj);
    if (zablokuj) {
        lstzaplaty->setFocus();
    } else {
        // The name lies on the first tab, which has to be in front before its box can take the
        // focus.
        zakladki->setCurrentIndex(0);
        txtnazwazaplaty->setFocus();
    }
}

// Both tabs are filled, so a change never saves another payment's data from the tab not shown.
void frmslzapl_term::PokazZaplate()
{
    // An enabled OK button means editing is under way, and the boxes then belong to the user.
    // Callers that want the stored payment back must lock the window first.
    if (cmdok->isEnabled() || !wybrana() || !g().BazaDanych)
        return;
    std::optional<ZaplatyTerminowe::Zaplata> z;
    try {
        z = ZaplatyTerminowe::Czytaj(*g().BazaDanych, wybrana()->text());
    } catch (const std::exception &) {
        return; // a payment that cannot be read leaves the boxes as they are
    }
    // Nothing has been touched up to here, so a payment no longer found leaves both the boxes and
    // m_wczytana as they were.
    if (!z)
        return;
    // Kept as read, for Usun and Zapisz. It can outlast the selection, so both callers compare its
    // NAZWA with the payment they work on before passing it.
    m_wczytana = z;
    txtnazwazaplaty->setText(z->NAZWA);
    // RODZAJ counts from 1 and the combo box from 0: a stored 3 selects index 2.
    lstrodzaj->setCurrentIndex(z->RODZAJ - 1);
    for (std::size_t m = 0; m < 12; ++m)
        chkmiesiac[m]->setChecked(z->M[m]);
    txtdzien->setText(QString::number(z->DZIEN_PLATNOSCI));
    txtalarm->setText(QString::number(z->DZIEN_ALARMU));
    SprBank(z->BANK_FIRMY, z->KONTO_FIRMY);
    txtnazwa->setText(z->KLIENT_NAZWA);
    txtnazwa1->setText(z->KLIENT_NAZWA1);
    txtulica->setText(z->KLIENT_ULICA);
    txtkod->setText(z->KLIENT_KOD);
    txtmiasto->setText(z->KLIENT_MIASTO);
    txtNIP->setText(z->Klient_NIP);
    txtbank->setText(z->KLIENT_BANK);
    txtkonto->setText(z->KLIENT_KONTO);
    txtzadokument->setText(z->ZA_DOKUMENT_NAZWA);
    txtwartosc->setText(basPrzelewy::TekstKwoty(z->WARTOSC));
    // Has to follow the setText calls, because it reads the numbers back from the boxes.
    zapamietajNumery();
}

// Takes the texts from the boxes and not from the record, so a value shortened by a box's length
// limit is remembered as shortened. The keys are the column names used for the same fields in
// ZapiszZaplate.
void frmslzapl_term::zapamietajNumery()
{
    m_numeryOdbiorcy = {{u"KLIENT_KOD"_s, txtkod->text()},
                        {u"Klient_NIP"_s, txtNIP->text()},
                        {u"KLIENT_KONTO"_s, txtkonto->text()}};
}

// Null when nothing is selected. The selection is asked, not the current item, because the list
// can have a current entry that nobody chose.
QListWidgetItem *frmslzapl_term::wybrana() const { return lstzaplaty->selectedItems().value(0); }

void frmslzapl_term::SprBank(const QString &nazwa, const QString &konto)
{
    basPrzelewy::SprBank(lstbank, lblbankkonto, nazwa, konto, m_kontoDodatkowe);
}

// Uses the same m_kontoDodatkowe that SprBank was given, so the number of an extra entry is still
// at hand when the user returns to it.
void frmslzapl_term::lstbank_Click() { basPrzelewy::PokazWybranyBank(lstbank, lblbankkonto, m_kontoDodatkowe); }

// True when the day can stay or the window is not being edited. The whole-number check comes
// first, so the conversion below works on text that has passed it; the limit tested here is the
// upper one.
bool frmslzapl_term::SprawdzDzien(QLineEdit *pole)
{
    if (!cmdok->isEnabled())
        return true;
    // Here -1 lets the check go on, unlike SprawdzPola and SprawdzPuste in ZapiszZaplate, where -1
    // stops the save. With another result the answer rests on the state in BladWalidacji.
    if (common::basSprawdz::SprawdzCalkowita(pole) != -1)
        return common::procedures().BladWalidacji == 0;
    if (pole->text().trimmed().toLongLong() > ZaplatyTerminowe::OstatniDzien) {
        platform::ui::Beep();
        MsgBox(u"Miesiąc ma tylko 31 dni"_s, platform::ui::vbExclamation);
        common::basForm::Zaznacz(pole); // may run the check of the field it leaves
        // Set after Zaznacz on purpose: moving the focus may run the check of the other day field,
        // and if that one is right it resets BladWalidacji to 0, which would hide this refusal.
        common::procedures().BladWalidacji = -1;
        // again once the field has finished losing the focus, which clears its selection
        QMetaObject::invokeMethod(
            pole, [pole] { common::basForm::Zaznacz(pole); }, Qt::QueuedConnection);
        return false;
    }
    common::procedures().BladWalidacji = 0;
    return true;
}

// Rewrites an amount that passed the check in the form PokazZaplate uses, so typed and loaded
// amounts look alike. A refused text stays as typed.
void frmslzapl_term::txtwartosc_LostFocus()
{
    if (!cmdok->isEnabled() || common::basSprawdz::SprawdzKwote(txtwartosc) != -1)
        return;
    QString tekst = txtwartosc->text();
    txtwartosc->setText(basPrzelewy::TekstKwoty(common::basForm::NaKwote(tekst)));
}

// Unlocks before clearing; mode 1 makes ZapiszZaplate pass no old name, which is how Zapisz learns
// that the payment is new.
void frmslzapl_term::cmdnowy_Click()
{
    BlokujPola(false);
    CzyscPola();
    m_trybZapisu = 1;
}

void frmslzapl_term::cmdzmien_Click()
{
    if (!wybrana()) {
        platform::ui::Beep();
        return;
    }
    // The name under which the payment is stored, kept apart from the box. If "Czynsz" is renamed
    // to "Czynsz biuro", the save still looks for "Czynsz" and writes the new name as a field.
    m_nazwa = wybrana()->text();
    BlokujPola(false);
    m_trybZapisu = 2;
}

// Works on the selected entry after a confirmation. A non-empty text from Usun is a refusal: it is
// shown and the list is read again, whereas an exception leaves the list and boxes as they are.
void frmslzapl_term::cmdusun_Click()
{
    QListWidgetItem *item = wybrana();
    if (!item || !g().BazaDanych) {
        platform::ui::Beep();
        return;
    }
    const QString nazwa = item->text();
    if (!common::basMsg::PotwierdzUsuniecie(nazwa))
        return;
    try {
        // The record as shown goes along if it is the one being deleted; otherwise Usun gets null.
        const QString odmowa = ZaplatyTerminowe::Usun(*g().BazaDanych, nazwa,
                                                      m_wczytana && m_wczytana->NAZWA == nazwa ? &*m_wczytana : nullptr);
        if (!odmowa.isEmpty()) {
            MsgBox(odmowa, platform::ui::vbExclamation);
            FillLista();
            return;
        }
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return;
    }
    {
        // Removing the chosen row can move the selection to a neighbour, which would load that
        // payment. With signals held back and the selection cleared, the window ends with nothing
        // chosen and empty boxes.
        const QSignalBlocker cisza(lstzaplaty);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete lstzaplaty->takeItem(lstzaplaty->row(item));
        lstzaplaty->clearSelection();
    }
    CzyscPola();
    BlokujPola(true);
}

// Gathers every box into a list of fields and gives it to ZaplatyTerminowe::Zapisz. False means
// nothing was accepted: the reason has been reported and the window stays in editing with the
// typed text. A refusal that concerns a field also brings that field into view.
bool frmslzapl_term::ZapiszZaplate()
{
    if (common::basSprawdz::SprawdzPola(this) == -1)
        return false;
    if (common::basSprawdz::SprawdzPuste({txtnazwazaplaty, txtdzien, txtalarm}) == -1) {
        MsgBox(u"Wypełnij pola nazwa, dzień alarmu i płatności"_s, platform::ui::vbOKOnly);
        return false;
    }
    // the amount as the window shows it, two decimals
    QString kwota = txtwartosc->text();
    // Repeats the conversion made on leaving the box, so the save does not depend on the amount
    // having lost the focus first.
    try {
        kwota = basPrzelewy::TekstKwoty(common::basForm::NaKwote(kwota));
    } catch (const common::ConversionError &) {
        // refused below with the field named
    }
    const auto tekst = [](const char *kolumna, const QString &etykieta, QLineEdit *pole,
                          InputField::Kind rodzaj = InputField::Text) {
        return InputField{QString::fromLatin1(kolumna), etykieta, rodzaj, pole->text(), {}};
    };
    QList<InputField> pola = {
        tekst("NAZWA", u"Nazwa zapłaty:"_s, txtnazwazaplaty),
        {u"RODZAJ"_s, u"Rodzaj przekazu/przelewu:"_s, InputField::Value, {}, lstrodzaj->currentIndex() + 1}};
    QList<QWidget *> kontrolki = {txtnazwazaplaty, lstrodzaj};
    // The boxes count from 0 and the columns from 1: index 0 is saved as M1, index 11 as M12.
    for (int m = 0; m < 12; ++m) {
        // only a ticked box is true; the grey state is not
        pola << InputField{
            u"M%1"_s.arg(m + 1),
            chkmiesiac[std::size_t(m)]->text(),
            InputField::Value,
            {},
            common::basCommon::IntNaBool(qint16(chkmiesiac[std::size_t(m)]->checkState() == Qt::Checked))};
        kontrolki << chkmiesiac[std::size_t(m)];
    }
    pola << InputField{u"DZIEN_PLATNOSCI"_s, u"Dzień płatności:"_s, InputField::Whole, txtdzien->text(), {}}
         << InputField{u"DZIEN_ALARMU"_s, u"Dzień alarmu:"_s, InputField::Whole, txtalarm->text(), {}}
         << InputField{u"BANK_FIRMY"_s, u"Z banku/ konta"_s, InputField::Text, basPrzelewy::NazwaBanku(lstbank), {}}
         << InputField{u"KONTO_FIRMY"_s, u"Konto firmy"_s, InputField::Text, lblbankkonto->text(), {}}
         << tekst("KLIENT_NAZWA", u"Nazwa:"_s, txtnazwa) << tekst("KLIENT_NAZWA1", u"Nazwa cd."_s, txtnazwa1)
         << tekst("KLIENT_ULICA", u"Ulica:"_s, txtulica)
         << tekst("KLIENT_KOD", u"Kod:"_s, txtkod, InputField::PostalCode)
         << tekst("KLIENT_MIASTO", u"Miasto:"_s, txtmiasto) << tekst("Klient_NIP", u"NIP:"_s, txtNIP, InputField::Nip)
         << tekst("KLIENT_BANK", u"Bank:"_s, txtbank)
         << tekst("KLIENT_KONTO", u"Konto:"_s, txtkonto, InputField::Account)
         << tekst("ZA_DOKUMENT_NAZWA", u"Tytułem:"_s, txtzadokument)
         << InputField{u"WARTOSC"_s, u"Wartość:"_s, InputField::Amount, kwota, {}};
    // This list must match `pola` entry for entry, since Zapisz names a wrong field by its index.
    // KLIENT_KOD, for example, is index 21 and so is txtkod. lstbank stands twice because the
    // account number is only a label, and the bank list is where it can be changed.
    kontrolki << txtdzien << txtalarm << lstbank << lstbank << txtnazwa << txtnazwa1 << txtulica << txtkod
              << txtmiasto << txtNIP << txtbank << txtkonto << txtzadokument << txtwartosc;

    ZaplatyTerminowe::Zapis z;
    try {
        const bool zmiana = m_trybZapisu == 2;
        // Null for a new payment, and also when the record last read has another name than the one
        // being changed, so a stale record is not passed as the original.
        const ZaplatyTerminowe::Zaplata *wczytana =
            zmiana && m_wczytana && m_wczytana->NAZWA == m_nazwa ? &*m_wczytana : nullptr;
        z = ZaplatyTerminowe::Zapisz(*g().BazaDanych, zmiana ? std::optional(m_nazwa) : std::nullopt, pola,
                                     wczytana, m_numeryOdbiorcy);
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return false;
    }
    if (z.zapisana)
        return true;
    MsgBox(z.nazwaZajeta ? u"Taka zapłata już istnieje"_s : z.blad, platform::ui::vbExclamation);
    // A negative index means no particular field, and the name box is selected then. The list
    // lookup gives null for an index outside it, which skips the selection.
    if (QWidget *pole = z.pole >= 0 ? kontrolki.value(z.pole) : txtnazwazaplaty) {
        // The tab that holds the field is raised first, because a box on a hidden tab cannot take
        // the focus.
        zakladki->setCurrentIndex(zakladki->widget(0)->isAncestorOf(pole) ? 0 : 1);
        common::basForm::Zaznacz(pole);
    }
    return false;
}

// A failed save leaves the window in editing. After a good one the order matters: the list is
// refilled, the window is locked, and only then is a row chosen, as PokazZaplate does nothing
// while OK is enabled. The first payment is shown, which need not be the one just saved.
void frmslzapl_term::cmdok_Click()
{
    if (!cmdok->isEnabled() || !g().BazaDanych || !ZapiszZaplate())
        return;
    FillLista();
    BlokujPola(true);
    if (lstzaplaty->count())
        lstzaplaty->setCurrentRow(0); // which shows it
    zakladki->setCurrentIndex(0);
}

// Locks first, because PokazZaplate returns at once during editing; it then reads the chosen
// payment again and so replaces what was typed.
void frmslzapl_term::cmdanuluj_Click()
{
    BlokujPola(true);
    PokazZaplate();
}

// Registers this window as pick target 3 and opens the counterparties dictionary, giving it the
// payee's name and account now in the boxes. The number chosen as the target and the slot set must
// be the same for the pick to come back to WybranoKontrahenta.
void frmslzapl_term::cmdszukaj_Click()
{
    g().CelWyboruKontrahenta = 3;
    g().CeleKontrahenta[3].set(this);
    frmKontrahenci::PokazSlownik(frmKontrahenci::Wskazany{txtnazwa->text(), txtkonto->text()});
}

// Receives the counterparty picked in the dictionary. False means the pick was not taken, because
// this window is not shown, no database is open or the record is gone; the boxes are unchanged
// then.
bool frmslzapl_term::WybranoKontrahenta(qint32 id)
{
    if (!common::basForm::FormaWidoczna(this) || !g().BazaDanych)
        return false;
    const std::optional<Kontrahenci::Kontrahent> k = Kontrahenci::Czytaj(*g().BazaDanych, id);
    if (!k)
        return false;
    txtnazwa->setText(k->NAZWA);
    txtnazwa1->setText(k->NAZWA1);
    txtulica->setText(k->ULICA);
    txtkod->setText(k->KOD);
    txtmiasto->setText(k->MIASTO);
    txtbank->setText(k->BANK_NAZWA);
    txtkonto->setText(k->BANK_KONTO);
    // The numbers just filled in become the remembered ones, in place of those of the payment
    // shown before.
    zapamietajNumery();
    common::basForm::PokazForme(this);
    // The box is enabled only while its group is unlocked, so the move to the title, the next
    // thing to type, happens during editing alone.
    if (txtzadokument->isEnabled()) {
        zakladki->setCurrentIndex(1);
        txtzadokument->setFocus();
    }
    return true;
}

} // namespace przelewy
