/*
 * Creates the buttons and the tab widget of a criteria dialog, routes its keys and sets its first
 * focus. Clicks and keys end in the same handlers: OK and Pomoc go to the methods a derived dialog
 * implements, while Anuluj, Koniec and Escape close the window, which also deletes it. The focus
 * is chosen at the first show and not in the constructor, because the derived dialog adds its tabs
 * only after this constructor has run.
 */
#include "common/reports/ReportCriteriaWindow.h"

#include "common/reports/PeriodFrame.h"

#include "platform/ui/Controls.h"
#include "common/procedures/KeyPreview.h"
#include "platform/ui/Mdi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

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
    // Created without a parent: the derived dialog has to place it on a tab, whose page then owns
    // it.
    okres = new PeriodFrame;

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdAnuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdPOmoc, &QPushButton::clicked, this, [this] { cmdpomoc_Click(); });
    connect(cmdKoniec, &QPushButton::clicked, this, [this] { cmdkoniec_Click(); });
    podgladKlawiszy(this, [this](QKeyEvent *e) {
        // The keypad flag is masked out so that Enter on the number pad counts; with Shift, Ctrl
        // or Alt held the key is not handled here.
        if (e->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (e->key() == Qt::Key_Escape) {
            cmdanuluj_Click();
            return true;
        }
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        if (auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget()); b && b != cmdOk)
            return false;
        cmdok_Click();
        return true;
    });
}

void ReportCriteriaWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events can come again, for example after hiding, and must not pull the focus from where
    // the user left it.
    if (m_pokazany)
        return;
    m_pokazany = true;
    // the first criterion of the tab shown takes the keys, not a button of the strip
    QWidget *strona = kryteria->currentWidget();
    QWidget *pierwsze = kryteria->tabBar();
    // Walks the focus chain from the page until it leaves the page's descendants and takes the
    // first enabled, unhidden widget that accepts Tab; with no page or no such widget the tab bar
    // stays the target.
    for (QWidget *w = strona ? strona->nextInFocusChain() : nullptr; w && strona && strona->isAncestorOf(w);
         w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(strona)) {
            pierwsze = w;
            break;
        }
    pierwsze->setFocus(Qt::TabFocusReason);
}

void ReportCriteriaWindow::cmdanuluj_Click() { platform::ui::closeWindow(this); }

void ReportCriteriaWindow::cmdkoniec_Click() { platform::ui::closeWindow(this); }

} // namespace common
