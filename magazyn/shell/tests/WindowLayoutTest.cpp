// Every window the menus open, as a new user meets it on a maximised main window: inside the
// visible work area, never maximised when its size is fixed, and every text field wide enough
// to show what it holds.

#include "magazyn/core/Globals.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/ScriptedUi.h"
#include "support/ShellTestSupport.h"
#include "tests/support/WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace magazyn;
using magazyn_shell_test::ShellTest;
using platform::ui::ScriptedUi;

namespace {

// Commands that end, switch or rebuild the program rather than open a working window.
const QSet<QString> CommandsWithoutWindow = {
    u"mnukoniec"_s,  u"mnufirmabiz(0)"_s, u"mnufirmabiz(1)"_s, u"mnudbclose"_s,    u"mnuNaprawB"_s,
    u"mnuuser"_s,    u"mnuochrona"_s,     u"mnuKalkulator"_s,  u"mnuzamknijall"_s, u"mnuminall"_s,
    u"mnuokno(0)"_s, u"mnuokno(1)"_s,     u"mnustatus"_s,      u"mnutlo"_s,        u"mnumagazynylst(0)"_s};

// Windows opened from a window the menus open: the list's "Nowy" opens its card.
const QList<std::pair<QString, QString>> FollowUps = {{u"mnulistatowarow"_s, u"Command2"_s},
                                                      {u"mnuodbiorcy"_s, u"Command2"_s}};

void collectActions(const QMenu *menu, QList<QAction *> &actions)
{
    for (QAction *a : menu->actions()) {
        if (a->menu())
            collectActions(a->menu(), actions);
        else if (!a->isSeparator() && !a->objectName().isEmpty() && !a->property("okno").isValid())
            actions.append(a);
    }
}

// At least eight characters (or the field's whole length when it is shorter) of the field's
// font fit into it.
int leastWidth(const QLineEdit *field)
{
    const int digits = std::min(field->maxLength(), 8);
    return field->fontMetrics().horizontalAdvance(QString(digits, u'0')) + 4;
}

class WindowLayoutTest : public ShellTest {
protected:
    // What is wrong with a window as it stands, one line each.
    QStringList faults(QWidget *window)
    {
        QStringList f;
        const QString name = window->objectName().isEmpty()
            ? QString::fromLatin1(window->metaObject()->className())
            : window->objectName();
        QWidget *frame = platform::ui::frameOf(window);
        const QRect area = platform::ui::workArea(window);
        const QRect r = frame->isWindow() ? frame->frameGeometry() : frame->geometry();
        if (r.left() < area.left() || r.top() < area.top())
            f << u"%1: %2,%3 left of or above the work area"_s.arg(name).arg(r.left()).arg(r.top());
        if (r.width() <= area.width() && r.right() > area.right())
            f << u"%1: past the right edge"_s.arg(name);
        if (r.height() <= area.height() && r.bottom() > area.bottom())
            f << u"%1: past the bottom edge"_s.arg(name);
        // larger than the area only when it cannot be smaller, and never larger than a screen of 1024 x 768
        const QSize least = frame->minimumSizeHint().expandedTo(frame->minimumSize());
        if ((r.width() > area.width() && least.width() < r.width())
            || (r.height() > area.height() && least.height() < r.height()))
            f << u"%1: %2 x %3, larger than the work area though it could be smaller"_s.arg(name)
                     .arg(r.width())
                     .arg(r.height());
        if (least.width() > 1024 || least.height() > 768)
            f << u"%1: needs %2 x %3"_s.arg(name).arg(least.width()).arg(least.height());
        if (platform::ui::hasFixedSize(window) && frame->isMaximized())
            f << u"%1: a fixed-size window shown maximised"_s.arg(name);

        const auto fields = [&] {
            // a list shows at least two rows
            for (QAbstractItemView *list : window->findChildren<QAbstractItemView *>())
                if (list->isVisible() && !qobject_cast<QHeaderView *>(list)
                    && list->height() < 2 * list->fontMetrics().height())
                    f << u"%1.%2: a list %3 px high"_s.arg(name, list->objectName()).arg(list->height());
            for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
                const QRect place(field->mapTo(window, QPoint()), field->size());
                // an edit frame below the window's edge until the window grows is hidden by design
                if (!field->isVisible() || !window->rect().intersects(place))
                    continue;
                const QString who = name + u"."_s
                    + (field->objectName().isEmpty() ? field->parentWidget()->objectName() : field->objectName());
                if (field->width() < leastWidth(field))
                    f << u"%1: %2 px for %3 characters"_s.arg(who).arg(field->width()).arg(field->maxLength());
                if (!window->rect().contains(place))
                    f << u"%1: cut by its window's edge"_s.arg(who);
            }
        };
        fields();
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            const int current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabEnabled(i) && tabs->isTabVisible(i) && i != current) {
                    tabs->setCurrentIndex(i);
                    fields();
                }
            tabs->setCurrentIndex(current);
        }
        return f;
    }

    // The working windows shown now: MDI children and windows of their own.
    QList<QWidget *> shownWindows()
    {
        QList<QWidget *> w;
        for (QMdiSubWindow *sub : okno().mdiArea()->subWindowList())
            if (sub->isVisible() && sub->widget() && sub->widget()->objectName() != u"frmglowna_img"_s)
                w << sub->widget();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != &okno() && !qobject_cast<QMenu *>(top))
                w << top;
        return w;
    }

    void closeShownWindows()
    {
        for (QWidget *w : shownWindows())
            platform::ui::closeWindow(w);
        QApplication::processEvents();
    }
};

TEST_F(WindowLayoutTest, EveryWindowOfTheMenusOpensInsideTheWorkAreaWithItsFieldsWideEnough)
{
    komponenty_->firmaStartowa = nowaFirma();
    okno().Form_Load();
    okno().SprLogowanie(u"Jan"_s);
    ASSERT_TRUE(okno().FirmaOtwarta());
    ASSERT_TRUE(okno().isMaximized());
    // Boxes and questions on the way get the harmless answer; modal dialogs are looked at and closed.
    ScriptedUi::setFailureHandler([](const QString &) {});
    QStringList found;
    QSet<QString> seen;
    QTimer modals;
    QObject::connect(&modals, &QTimer::timeout, [&] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            found << faults(m);
            seen << m->objectName();
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
            else
                m->close();
        }
    });
    modals.start(20);
    const auto look = [&](const QString &command) {
        QApplication::processEvents();
        for (QWidget *w : shownWindows()) {
            for (const QString &fault : faults(w))
                found << command + u": "_s + fault;
            seen << w->objectName();
        }
    };

    QList<QAction *> actions;
    for (QAction *a : okno().menuBar()->actions())
        if (a->menu())
            collectActions(a->menu(), actions);
    for (QAction *a : actions) {
        const QString name = a->objectName();
        if (CommandsWithoutWindow.contains(name) || !a->isVisible())
            continue;
        a->trigger();
        look(name);
        for (const auto &[command, button] : FollowUps)
            if (command == name)
                for (QWidget *w : shownWindows())
                    if (auto *b = w->findChild<QAbstractButton *>(button); b && b->isVisible() && b->isEnabled()) {
                        b->click();
                        look(name + u" > "_s + button);
                    }
        closeShownWindows();
    }
    modals.stop();
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    // the walk reached the windows the new user met
    for (const QString &w : {u"frmListaTowarow"_s, u"frmtowary"_s, u"frmUslugi"_s, u"frmDokument"_s,
                             u"frmDokumentZakup"_s, u"frmkontrahenci"_s})
        EXPECT_TRUE(seen.contains(w)) << w.toStdString();
}

// The main window starts maximised; restored by the user, on a screen of 1024 x 768 as on any
// other, its frame with the title bar lies inside the screen's available area, so it can be dragged.
TEST_F(WindowLayoutTest, TheRestoredMainWindowLiesInsideTheScreenWithItsTitleBar)
{
    okno().Form_Load();
    const QStringList faults = testing_support::restoredMainWindowFaults(&okno());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The green background panel sits in the work area's lower right corner, inside it, as the company
// opens (its toolbar takes room from the area) and as the status bar is hidden and shown again.
TEST_F(WindowLayoutTest, TheBackgroundPanelStaysInsideTheWorkArea)
{
    komponenty_->firmaStartowa = nowaFirma();
    okno().Form_Load();
    okno().SprLogowanie(u"Jan"_s);
    QWidget *tlo = okno().Okno(u"frmglowna_img"_s);
    if (!tlo) {
        okno().akcja(u"mnutlo"_s)->trigger();
        tlo = okno().Okno(u"frmglowna_img"_s);
    }
    ASSERT_NE(tlo, nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i > 0)
            okno().akcja(u"mnustatus"_s)->trigger();
        QApplication::processEvents();
        const QRect area = okno().mdiArea()->viewport()->rect();
        const QRect panel = platform::ui::frameOf(tlo)->geometry();
        EXPECT_TRUE(area.contains(panel)) << panel.x() << "," << panel.y() << " " << panel.width() << " x "
                                          << panel.height() << " past " << area.width() << " x " << area.height();
        EXPECT_EQ(panel.bottomRight(), area.bottomRight()) << "in the lower right corner";
    }
}

TEST_F(WindowLayoutTest, AfterAMaximisedWindowFixedSizeWindowsStillOpenAsDesigned)
{
    komponenty_->firmaStartowa = nowaFirma();
    okno().Form_Load();
    okno().SprLogowanie(u"Jan"_s);
    // a window that may grow, as the print preview, maximised by the user
    auto *preview = new QWidget;
    preview->setObjectName(u"preview"_s);
    okno().PokazOkno(preview);
    platform::ui::frameOf(preview)->showMaximized();
    ASSERT_TRUE(platform::ui::frameOf(preview)->isMaximized());

    for (const QString &command : {u"mnufaktura(0)"_s, u"mnurw_s"_s}) {
        okno().akcja(command)->trigger();
        QWidget *w = okno().mdiArea()->activeSubWindow()->widget();
        ASSERT_TRUE(platform::ui::hasFixedSize(w)) << command.toStdString();
        EXPECT_FALSE(platform::ui::frameOf(w)->isMaximized()) << command.toStdString();
        EXPECT_TRUE(faults(w).isEmpty()) << faults(w).join(u'\n').toStdString();
    }
}

} // namespace
