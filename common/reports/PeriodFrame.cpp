/*
 * Builds the controls that pick a report's period and reads them into a ReportPeriod. fillDefaults
 * loads the lists and day fields, a click on an option enables just the inputs that belong to it,
 * and value() collects the state when asked. The month is kept apart from its list in m_miesiac,
 * which follows the list's index changes. A day field losing the focus goes through eventFilter,
 * which checks the date and rewrites it in the form of formatDate.
 */
#include "common/reports/PeriodFrame.h"

#include "common/procedures/basForm.h"
#include "common/reports/DateField.h"

#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using platform::ui::controlArray;
using platform::ui::make;
using platform::ui::twRect;

namespace common {

PeriodFrame::PeriodFrame(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(u"okres"_s);
    setTitle(u"Okres:"_s);
    const QString captions[] = {u"Rok"_s, u"Miesiąc"_s, u"Dzień"_s};
    controlArray(this, "optdaty", captions, optdaty, 240, 360, 600, 1215, 330);
    for (int i = 0; i < 3; ++i)
        connect(optdaty[i], &QRadioButton::clicked, this, [this, i] { optdaty_Click(i); });
    // setChecked does not emit clicked, so optdaty_Click does not run here; the month and day
    // inputs are disabled by hand below to match this option.
    optdaty[0]->setChecked(true);
    QFont font(u"MS Sans Serif"_s);
    font.setPointSizeF(9.75);
    lstrok = make<QComboBox>(this, "lstrok");
    lstrok->setGeometry(twRect(1560, 330, 1215, 360));
    lstmiesiac = make<QComboBox>(this, "lstmiesiac");
    lstmiesiac->setGeometry(twRect(1560, 930, 1935, 360));
    lblod = make<QLabel>(this, "lblod", u"od:"_s);
    lblod->setGeometry(twRect(1560, 1560, 375, 255));
    txtdata_od = make<QLineEdit>(this, "txtdata_od");
    txtdata_od->setGeometry(twRect(1920, 1530, 1455, 360));
    lbldo = make<QLabel>(this, "lbldo", u"do:"_s);
    lbldo->setGeometry(twRect(3480, 1560, 375, 255));
    txtdata_do = make<QLineEdit>(this, "txtdata_do");
    txtdata_do->setGeometry(twRect(3840, 1530, 1455, 360));
    for (QWidget *w : {static_cast<QWidget *>(lstrok), static_cast<QWidget *>(lstmiesiac),
                       static_cast<QWidget *>(txtdata_od), static_cast<QWidget *>(txtdata_do)})
        w->setFont(font);
    lstmiesiac->setEnabled(false);
    txtdata_od->setEnabled(false);
    txtdata_do->setEnabled(false);
    connect(lstmiesiac, &QComboBox::currentIndexChanged, this, [this] { lstmiesiac_Click(); });
    txtdata_od->installEventFilter(this);
    txtdata_do->installEventFilter(this);
}

void PeriodFrame::fillDefaults(QDate today)
{
    lstrok->clear();
    basForm::WypelnijLata(lstrok);
    lstmiesiac->clear();
    basForm::WypelnijMiesiace(lstmiesiac, false);
    txtdata_od->setText(platform::text::formatDate(today));
    txtdata_do->setText(platform::text::formatDate(today));
}

void PeriodFrame::reset()
{
    // No clicked signal comes from this, so optdaty_Click does not undo the enabling below.
    optdaty[0]->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(lstrok),
                       static_cast<QWidget *>(lstmiesiac), static_cast<QWidget *>(txtdata_od),
                       static_cast<QWidget *>(txtdata_do), static_cast<QWidget *>(optdaty[0]),
                       static_cast<QWidget *>(optdaty[1]), static_cast<QWidget *>(optdaty[2])})
        w->setEnabled(true);
}

void PeriodFrame::optdaty_Click(int index)
{
    lstrok->setEnabled(index == ReportPeriod::Rok);
    lstmiesiac->setEnabled(index == ReportPeriod::Miesiac);
    txtdata_od->setEnabled(index == ReportPeriod::Dzien);
    txtdata_do->setEnabled(index == ReportPeriod::Dzien);
}

void PeriodFrame::lstmiesiac_Click()
{
    // Clearing the list gives index -1, and the last month is then kept; index 4 gives month 5.
    if (lstmiesiac->currentIndex() >= 0)
        m_miesiac = lstmiesiac->currentIndex() + 1;
}

ReportPeriod PeriodFrame::value() const
{
    ReportPeriod p;
    // The index of the checked button equals the ReportPeriod kind; with none checked the default,
    // Rok, stays.
    for (int i = 0; i < 3; ++i)
        if (optdaty[i]->isChecked())
            p.rodzaj = i;
    // toInt gives 0 for an empty or non-numeric text, which the next check turns into the current
    // year.
    p.rok = lstrok->currentText().trimmed().toInt();
    if (p.rok <= 0) // a year the list does not hold: the current one
        p.rok = QDate::currentDate().year();
    p.miesiac = m_miesiac;
    p.dataOd = txtdata_od->text();
    p.dataDo = txtdata_do->text();
    return p;
}

bool PeriodFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A frame that is not visible, for instance on a tab in the background, raises no message.
    if (event->type() == QEvent::FocusOut && isVisible() && (watched == txtdata_od || watched == txtdata_do)) {
        auto *field = static_cast<QLineEdit *>(watched);
        // An empty field passes the check too, so the text is parsed again and rewritten only when
        // it yields a date.
        if (checkDateField(field))
            if (const auto date = platform::text::parseDate(field->text().trimmed()))
                field->setText(platform::text::formatDate(*date));
    }
    // The event is passed on, so the field still finishes losing the focus.
    return QGroupBox::eventFilter(watched, event);
}

} // namespace common
