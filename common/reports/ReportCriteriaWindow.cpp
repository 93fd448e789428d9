#include "common/reports/ReportCriteriaWindow.h"

#include "common/reports/PeriodFrame.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"

#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using platform::ui::make;

namespace common {

ReportCriteriaWindow::ReportCriteriaWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmraport_kryteria"_s);
    setWindowTitle(u"Raport kryteria"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    cmdOk = make<QPushButton>(this, "cmdOk", u"OK"_s);
    cmdAnuluj = make<QPushButton>(this, "cmdAnuluj", u"Anuluj"_s);
    cmdPOmoc = make<QPushButton>(this, "cmdPOmoc", u"Pomoc"_s);
    cmdKoniec = make<QPushButton>(this, "cmdKoniec", u"Koniec"_s);
    const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,
                                            QStyle::SP_DialogHelpButton, QStyle::SP_DialogCloseButton};
    const QString tips[] = {u"Zatwierdź"_s, u"Anuluj"_s, u"Pomoc"_s, u"Koniec"_s};
    QPushButton *buttons[] = {cmdOk, cmdAnuluj, cmdPOmoc, cmdKoniec};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setIcon(style()->standardIcon(icons[i]));
        buttons[i]->setToolTip(tips[i]);
        buttons[i]->setAutoDefault(false);
    }
    kryteria = make<QTabWidget>(this, "kryteria");
    okres = new PeriodFrame;

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdAnuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdPOmoc, &QPushButton::clicked, this, [this] { cmdpomoc_Click(); });
    connect(cmdKoniec, &QPushButton::clicked, this, [this] { cmdkoniec_Click(); });
}

void ReportCriteriaWindow::cmdanuluj_Click() { platform::ui::closeWindow(this); }

void ReportCriteriaWindow::cmdkoniec_Click() { platform::ui::closeWindow(this); }

} // namespace common
