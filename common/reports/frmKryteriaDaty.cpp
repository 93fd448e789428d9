/*
 * Asks for a period as a year, a month or a pair of days, and leaves the answer in the controls.
 * The radio button clicked decides which fields are enabled, and the OK and cancel handlers record
 * the outcome in the hidden check box chkok before hiding the dialog. Hiding ends the modal loop,
 * after which Pokaz turns that check box into its result. An event filter on the two date fields
 * drops unwanted characters and checks the text when the focus leaves.
 */
#include "common/reports/frmKryteriaDaty.h"

#include "common/procedures/basSprawdz.h"
#include "common/reports/DateField.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::tw;
using platform::ui::twRect;

namespace common {

frmKryteriaDaty::frmKryteriaDaty(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmKryteriaDaty"_s);
    setWindowTitle(u"Zakres dat"_s);
    setFixedSize(tw(5280), tw(1770));

    kartka = make<QGroupBox>(this, "kartka", 1, u"W okresie:"_s);
    kartka->setGeometry(twRect(60, 60, 3975, 1575));
    const QString opcje[] = {u"Rok:"_s, u"Miesiąc:"_s, u"Dzień od - do:"_s};
    for (int i = 0; i < 3; ++i) {
        auto *o = make<QRadioButton>(kartka, "optdata", i, opcje[i]);
        o->setGeometry(twRect(120, 300 + i * 420, 1455, 255));
        connect(o, &QRadioButton::clicked, this, [this, i] { optdata_Click(i); });
        optdata << o;
    }
    lstrok = make<QComboBox>(kartka, "lstrok");
    lstrok->setGeometry(twRect(1680, 240, 1095, 315));
    lstmies = make<QComboBox>(kartka, "lstmies");
    lstmies->setGeometry(twRect(1680, 660, 1695, 315));
    for (int i = 0; i < 2; ++i) {
        auto *pole = make<QLineEdit>(kartka, "txtdata", i);
        pole->setMaxLength(10);
        pole->setGeometry(twRect(1680 + i * 1140, 1080, 1095, 285));
        pole->installEventFilter(this);
        txtdata << pole;
    }
    cmdok = make<QPushButton>(this, "cmdok", u"OK"_s);
    cmdok->setGeometry(twRect(4140, 120, 1035, 405));
    cmdok->setDefault(true);
    cmdanuluj = make<QPushButton>(this, "cmdanuluj", u"Anuluj"_s);
    cmdanuluj->setGeometry(twRect(4140, 600, 1035, 405));
    chkok = make<QCheckBox>(this, "chkok");
    chkok->move(tw(4260), tw(1260));
    chkok->hide();

    // setChecked does not emit clicked, so the handler is called by hand; without it the month
    // list and the date fields would start enabled beside the year.
    optdata[0]->setChecked(true);
    optdata_Click(0);
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
}

void frmKryteriaDaty::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_zaladowany) {
        // Set before the load step runs, so that a show event raised during Form_Load cannot start
        // it a second time.
        m_zaladowany = true;
        Form_Load();
    }
}

bool frmKryteriaDaty::Pokaz()
{
    exec();
    return chkok->isChecked();
}

void frmKryteriaDaty::optdata_Click(int index)
{
    lstrok->setEnabled(index == 0);
    lstmies->setEnabled(index == 1);
    for (QLineEdit *pole : std::as_const(txtdata))
        pole->setEnabled(index == 2);
}

void frmKryteriaDaty::cmdok_Click()
{
    chkok->setChecked(true);
    hide();
}

void frmKryteriaDaty::cmdanuluj_Click()
{
    chkok->setChecked(false);
    hide();
}

// Escape and the title bar close reach a QDialog as reject, so both clear chkok; otherwise an
// earlier OK would still count on the next showing.
void frmKryteriaDaty::reject() { cmdanuluj_Click(); }

void frmKryteriaDaty::txtdata_LostFocus(QLineEdit *pole) { checkDateField(pole); }

bool frmKryteriaDaty::eventFilter(QObject *watched, QEvent *event)
{
    for (QLineEdit *pole : std::as_const(txtdata)) {
        if (watched != pole)
            continue;
        if (event->type() == QEvent::KeyPress) {
            // typed characters only: Enter, Escape and Tab still reach the buttons and the window
            const QString tekst = static_cast<QKeyEvent *>(event)->text();
            if (!tekst.isEmpty() && tekst.at(0).unicode() >= 0x20
                && basSprawdz::FiltrKlawisza(tekst.at(0).unicode(), 2) == 0)
                return true;
        } else if (event->type() == QEvent::FocusOut && isVisible()) {
            // Reached only while the dialog is visible, so a focus loss with it hidden brings up
            // no warning. The event still goes on to the field afterwards.
            txtdata_LostFocus(pole);
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace common
