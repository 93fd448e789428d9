/*
 * Asks for a month and a print date, and reports the month through a signal as well as a getter.
 * Pokaz announces the current month, clears the outcome of the previous showing and runs the modal
 * loop; both button handlers set chkok and m_przycisk before ending it. m_przycisk tells a button
 * or Escape from the title bar, whose close also deletes the object. A caller must therefore not
 * assume that its pointer is still valid after Pokaz.
 */
#include "common/reports/frmRaportMiesiac.h"

#include "common/checks/FieldChecks.h"
#include "common/reports/DateField.h"

#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::tw;
using platform::ui::twRect;

namespace common {

frmRaportMiesiac::frmRaportMiesiac(QDate dataRobocza, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmRaportMiesiac"_s);
    setWindowTitle(u"Raport - wybrany miesiąc"_s);
    setFixedSize(tw(5940), tw(1335));

    kartka = make<QGroupBox>(this, "kartka", u"Za miesiąc"_s);
    kartka->setGeometry(twRect(60, 120, 4575, 1095));
    kartka->setAutoFillBackground(true);
    QPalette szary = kartka->palette();
    szary.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    kartka->setPalette(szary);
    lstmies = make<QComboBox>(kartka, "lstmies");
    lstmies->setGeometry(twRect(1320, 240, 1695, 315));
    Label1 = make<QLabel>(kartka, "Label1", u"Data wydruku:"_s);
    Label1->move(tw(60), tw(780));
    txtDataWydr = make<QLineEdit>(kartka, "txtDataWydr");
    txtDataWydr->setGeometry(twRect(1320, 720, 1455, 285));
    cmdok = make<QPushButton>(this, "cmdok", u"&OK"_s);
    cmdok->setGeometry(twRect(4800, 210, 1035, 525));
    cmdok->setDefault(true);
    cmdanuluj = make<QPushButton>(this, "cmdanuluj", u"&Anuluj"_s);
    cmdanuluj->setGeometry(twRect(4800, 780, 1035, 405));
    chkok = make<QCheckBox>(this, "chkok");
    chkok->move(tw(4980), tw(1260));
    chkok->hide();

    // loading: centred on the screen, the months with the current one, the working date
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
    for (int m = 1; m <= 12; ++m)
        lstmies->addItem(basSprawdz::NazwaMiesiaca(m));
    // List positions start at 0 and months at 1: in March the index is 2 and m_miesiac becomes 3.
    // The value is set by hand because activated fires only for a user's choice.
    lstmies->setCurrentIndex(QDate::currentDate().month() - 1);
    m_miesiac = lstmies->currentIndex() + 1;
    txtDataWydr->setText(platform::text::formatDate(dataRobocza));

    connect(lstmies, &QComboBox::activated, this, [this] { lstmies_Click(); });
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    txtDataWydr->installEventFilter(this);
}

bool frmRaportMiesiac::Pokaz()
{
    // Sent at every showing, since the window keeps its month and listeners would otherwise hear
    // nothing until the user picks from the list.
    emit miesiacWybrany(m_miesiac);
    m_przycisk = false;
    chkok->setChecked(false);
    exec();
    return m_przycisk && chkok->isChecked();
}

void frmRaportMiesiac::lstmies_Click()
{
    m_miesiac = lstmies->currentIndex() + 1;
    emit miesiacWybrany(m_miesiac);
}

void frmRaportMiesiac::cmdok_Click()
{
    chkok->setChecked(true);
    m_przycisk = true;
    done(Accepted);
}

void frmRaportMiesiac::cmdanuluj_Click()
{
    chkok->setChecked(false);
    m_przycisk = true;
    done(Rejected);
}

// Escape also ends here and counts as Anuluj, so the window stays loaded.
void frmRaportMiesiac::reject() { cmdanuluj_Click(); }

void frmRaportMiesiac::closeEvent(QCloseEvent *event)
{
    // This test must come before the base call: for a visible dialog QDialog::closeEvent calls
    // reject, which runs cmdanuluj_Click and sets m_przycisk, and the window would then not be
    // deleted. deleteLater waits for the event loop, whereas a direct delete would destroy the
    // object before the base call uses it.
    if (!m_przycisk)
        deleteLater(); // the title bar unloads the window; the next showing loads it afresh
    QDialog::closeEvent(event);
}

bool frmRaportMiesiac::txtDataWydr_LostFocus() { return checkDateField(txtDataWydr); }

bool frmRaportMiesiac::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDataWydr) {
        if (event->type() == QEvent::KeyPress) {
            // typed characters only: Enter, Escape and Tab still reach the buttons and the window
            const QString tekst = static_cast<QKeyEvent *>(event)->text();
            // A refused character is swallowed with a beep; returning true keeps it from the
            // field.
            if (!tekst.isEmpty() && tekst.at(0).unicode() >= 0x20 &&
                !basSprawdz::ZnakPrzechodzi(tekst.at(0).unicode(), 2)) {
                platform::ui::Beep();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && isVisible()) {
            txtDataWydr_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace common
