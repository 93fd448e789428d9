/*
 * Shows one loaded form in a fixed-size window and carries its contents both ways: showState
 * writes the form's fields into the controls, takeTyping reads the texts back. A kind selection or
 * a button press takes the typing first, then hands over to the form or the confirmation. Pokaz
 * opens the form before it builds the window, and builds none when the opening has already
 * confirmed. The window shares ownership of the form, so the form outlives its unloading until the
 * window is gone.
 */
#include "magazyn/sales/header/frmDokProp.h"

#include "magazyn/controls/KeyCodes.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/sales/header/DokProp.h"
#include "magazyn/sales/header/DokPropForm.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::twRect;

namespace magazyn {

namespace {

constexpr int vbKeyF10 = 121;

const QColor JasnyZolty(0xFF, 0xFF, 0x80);
const QColor Zielony(0x00, 0xFF, 0x00);
const QColor JasnyBlekitny(0x80, 0xFF, 0xFF);
const QColor Szary(0xC0, 0xC0, 0xC0);

// Base colours the field of an edit box, Button the face of a combo box; setting both lets one
// helper serve either.
void tlo(QWidget *w, const QColor &kolor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kolor);
    p.setColor(QPalette::Button, kolor);
    w->setPalette(p);
}

} // namespace

// Needs a form already opened over its editor: the editor decides the number's caption here, and
// the last step fills the controls from the form.
frmDokProp::frmDokProp(std::shared_ptr<DokPropForm> form, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_form(std::move(form))
{
    setObjectName(u"frmDokProp"_s);
    setWindowTitle(u"Dane dokumentu"_s);
    setFixedSize(platform::ui::tw(6150), platform::ui::tw(4020));
    setAutoFillBackground(true);
    QPalette szary = palette();
    szary.setColor(QPalette::Window, Szary);
    setPalette(szary);

    const char *daty[] = {"txtData(0)", "txtData(1)", "txtData(2)"};
    make<QLabel>(this, "Label1", u"Data wystawienia:"_s)->setGeometry(twRect(120, 150, 1875, 255));
    Label3 = make<QLabel>(this, "Label3", u"Data transakcji:"_s);
    Label3->setGeometry(twRect(120, 510, 1875, 255));
    Label5 = make<QLabel>(this, "Label5", u"Data transakcji do:"_s);
    Label5->setGeometry(twRect(120, 870, 1875, 255));
    for (int i = 0; i < 3; ++i) {
        txtData[i] = make<QLineEdit>(this, daty[i]);
        // Rows lie 360 twips apart, at 105, 465 and 825, each 45 above the top of its label so
        // that box and caption line up.
        txtData[i]->setGeometry(twRect(2040, 105 + 360 * i, 1335, 315));
        tlo(txtData[i], JasnyZolty);
        txtData[i]->installEventFilter(this);
    }

    lstTypDokumentu = make<QComboBox>(this, "lstTypDokumentu");
    lstTypDokumentu->setGeometry(twRect(120, 1260, 5895, 420));
    QFont duza = lstTypDokumentu->font();
    duza.setPointSize(12);
    lstTypDokumentu->setFont(duza);
    tlo(lstTypDokumentu, JasnyBlekitny);
    lstTypDokumentu->installEventFilter(this);

    make<QLabel>(this, "Label2", u"Tekst       /  Nr kolejny  /  Rok / Dezevov /  Tekst"_s)
        ->setGeometry(twRect(1200, 1815, 4815, 255));
    // the number is a PZ's only in the purchase editor; a sale, a correction or an order is named
    // by its kind in the list above
    const DokPropCaller *wywolujacy = m_form ? m_form->wywolujacy() : nullptr;
    const bool zakup = wywolujacy && wywolujacy->headerEditor() == DokPropCaller::Editor::Purchase;
    make<QLabel>(this, "Label4", zakup ? u"Numer PZ:"_s : u"Numer:"_s)->setGeometry(twRect(120, 2130, 1035, 255));
    const char *numery[] = {"txtNumer(0)", "txtNumer(1)", "txtNumer(2)", "txtNumer(3)", "txtNumer(4)"};
    const int dlugosci[] = {5, 6, 4, 5, 5};
    const QColor kolory[] = {JasnyZolty, Zielony, Zielony, JasnyBlekitny, JasnyZolty};
    for (int i = 0; i < 5; ++i) {
        txtNumer[i] = make<QLineEdit>(this, numery[i]);
        txtNumer[i]->setGeometry(twRect(1200 + 975 * i, 2085, 870, 315));
        // Six characters for the running number allow 999999 at most; four hold the year.
        txtNumer[i]->setMaxLength(dlugosci[i]);
        tlo(txtNumer[i], kolory[i]);
        txtNumer[i]->installEventFilter(this);
        // textEdited comes from typing, not from setText, so showState can fill the boxes without
        // starting the overwrite selection.
        connect(txtNumer[i], &QLineEdit::textEdited, this, [this, i] { txtNumer_Change(i); });
    }

    lblNrRR = make<QLabel>(this, "lblNrRR", u"Numer Faktury VAT RR zostanie nadany automatycznie"_s);
    lblNrRR->setGeometry(twRect(120, 2520, 5895, 255));
    lblNrRR->hide();

    make<QLabel>(this, "Label6", u"Zamówienie:"_s)->setGeometry(twRect(120, 2925, 1035, 255));
    txtZamowienie = make<QLineEdit>(this, "txtZamowienie");
    txtZamowienie->setGeometry(twRect(1200, 2880, 4815, 315));
    txtZamowienie->setMaxLength(50);
    txtZamowienie->installEventFilter(this);

    cmdOK[0] = make<QPushButton>(this, "cmdOK(0)", u"&OK"_s);
    cmdOK[0]->setGeometry(twRect(1680, 3405, 1215, 405));
    cmdOK[0]->setDefault(true);
    cmdOK[0]->setToolTip(u"{F10}"_s);
    cmdOK[1] = make<QPushButton>(this, "cmdOK(1)", u"Anuluj"_s);
    cmdOK[1]->setGeometry(twRect(3135, 3405, 1215, 405));
    for (int i = 0; i < 2; ++i) {
        cmdOK[i]->installEventFilter(this);
        connect(cmdOK[i], &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
    }
    // Connected before the first showState, which moves the index as well; m_filling keeps that
    // from counting as a selection.
    connect(lstTypDokumentu, &QComboBox::currentIndexChanged, this, &frmDokProp::lstTypDokumentu_Click);

    showState();
}

frmDokProp::~frmDokProp() = default;

// Refilling the combo box moves its index and emits currentIndexChanged; while m_filling is set,
// lstTypDokumentu_Click ignores it. Without the flag a mere refresh would run the kind step, which
// can ask for an RR number.
void frmDokProp::showState()
{
    m_filling = true;
    const DokPropForm &f = *m_form;
    for (int i = 0; i < 3; ++i)
        txtData[i]->setText(f.txtData[i]);
    for (int i = 0; i < 5; ++i)
        txtNumer[i]->setText(f.txtNumer[i]);
    txtNumer[1]->setEnabled(f.numerDostepny);
    lstTypDokumentu->setEnabled(f.rodzajDostepny);
    txtZamowienie->setText(f.txtZamowienie);
    Label3->setText(f.Label3);
    Label5->setVisible(f.dataDoWidoczna);
    txtData[2]->setVisible(f.dataDoWidoczna);
    lblNrRR->setVisible(f.lblNrRRWidoczny);
    QStringList wpisy;
    for (int i = 0; i < lstTypDokumentu->count(); ++i)
        wpisy << lstTypDokumentu->itemText(i);
    if (wpisy != f.lstTypDokumentu) {
        lstTypDokumentu->clear();
        lstTypDokumentu->addItems(f.lstTypDokumentu);
    }
    // addItems on an emptied box selects its first entry, so the index is set after it; -1 leaves
    // nothing selected.
    if (lstTypDokumentu->currentIndex() != f.ListIndex)
        lstTypDokumentu->setCurrentIndex(f.ListIndex);
    m_filling = false;
}

// The kind is not read here, because lstTypDokumentu_Click passes it to the form at the moment of
// selection.
void frmDokProp::takeTyping()
{
    DokPropForm &f = *m_form;
    for (int i = 0; i < 3; ++i)
        f.txtData[i] = txtData[i]->text();
    for (int i = 0; i < 5; ++i)
        f.txtNumer[i] = txtNumer[i]->text();
    f.txtZamowienie = txtZamowienie->text();
}

// The typing goes into the form first: showState then overwrites the boxes from it, and a date
// typed before the selection would be lost. The signal comes only when the index changes, so
// picking the entry already shown does nothing.
void frmDokProp::lstTypDokumentu_Click(int index)
{
    if (m_filling || index < 0)
        return;
    takeTyping();
    m_form->wybierz(index);
    showState();
}

void frmDokProp::txtNumer_Change(int index)
{
    // typing overwrites what follows the caret
    QLineEdit *t = txtNumer[index];
    // With the caret before "15", typing 7 gives "715" and caret 1; the selection takes min(20, 2)
    // = 2 characters, so a following 8 replaces "15" and leaves "78".
    const int poz = t->cursorPosition();
    t->setSelection(poz, qMin(20, int(t->text().size()) - poz));
}

// Index 0 is OK, 1 is Anuluj. Both go through potwierdz, so either can stop at a faulty field and
// leave the window open.
void frmDokProp::cmdOK_Click(int index)
{
    takeTyping();
    const auto wynik = DokProp::potwierdz(index == 1);
    using Pole = DokPropForm::Pole;
    switch (wynik) {
    case Pole::Brak:
        done(Accepted);
        return;
    case Pole::Data0:
    case Pole::Data1:
    case Pole::Data2:
        // Relies on Data0, Data1 and Data2 standing in a row in Pole: Data2 minus Data0 gives box
        // 2.
        basForm::Zaznacz(txtData[int(wynik) - int(Pole::Data0)]);
        return;
    case Pole::Numer:
        basForm::Zaznacz(txtNumer[1]);
        return;
    }
}

// QDialog's own reject would close the window without the confirmation, and the purchase editor
// would not get its opening kind back.
void frmDokProp::reject()
{
    cmdOK_Click(1);
}

bool frmDokProp::eventFilter(QObject *watched, QEvent *event)
{
    // the window sees the keys before its controls
    if (event->type() == QEvent::KeyPress) {
        // A handled key ends here with true, so neither the control nor keyPressEvent gets it and
        // the confirmation runs once.
        const int klawisz = virtualKey(static_cast<QKeyEvent *>(event));
        if (klawisz == vbKeyF10) {
            cmdOK_Click(0);
            return true;
        }
        if (klawisz == vbKeyEscape) {
            cmdOK_Click(1);
            return true;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != txtData[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            QLineEdit *t = txtData[i];
            const int poz = t->cursorPosition();
            // At most ten characters, a whole dd-mm-yyyy: with the caret at 3 in 31-12-2019 the
            // length is min(10, 7) = 7, which takes "12-2019".
            t->setSelection(poz, qMin(10, int(t->text().size()) - poz));
        } else if (event->type() == QEvent::FocusOut && isVisible()) {
            basSprawdz::SprawdzDate(txtData[i]);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Serves keys that reach the dialog itself and not a filtered control. Others go on to QDialog,
// where Enter presses the default button, OK.
void frmDokProp::keyPressEvent(QKeyEvent *event)
{
    const int klawisz = virtualKey(event);
    if (klawisz == vbKeyF10)
        cmdOK_Click(0);
    else if (klawisz == vbKeyEscape)
        cmdOK_Click(1);
    else
        QDialog::keyPressEvent(event);
}

void frmDokProp::closeEvent(QCloseEvent *event)
{
    // the close box leaves without writing anything back
    if (DokProp::zaladowany() == m_form)
        DokProp::wyladuj();
    event->accept();
    // QDialog's own close handling would go through reject, which confirms here; calling done
    // directly ends exec without that.
    QDialog::done(Rejected);
}

namespace DokProp {

void Pokaz(DokPropCaller &wywolujacy, bool wywolanieRR)
{
    // False means the RR call was confirmed unseen: the form is already unloaded and there is
    // nothing to show.
    if (!otworz(wywolujacy, wywolanieRR))
        return;
    frmDokProp okno(zaladowany(), QApplication::activeWindow());
    okno.exec();
}

void FakturaRR(DokPropCaller &zakup)
{
    Pokaz(zakup, true);
    // Runs after the header is through, so the title is rebuilt before the RR number is asked for.
    ustawienia_RR_inne(true, &zakup);
}

} // namespace DokProp
} // namespace magazyn
