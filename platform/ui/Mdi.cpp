/*
 * Places, closes, lists and watches windows that may be either MDI children or windows of their
 * own. Most of it rests on one distinction: a child's parent is a QMdiSubWindow, and then that
 * frame is what gets moved, minimised or closed. Placement runs from frameOf through workArea to
 * keepInWorkArea, which is also called back later by an event filter and by a signal connection.
 * Those watchers are owned by the window or sub-window they serve and end with it.
 */
#include "platform/ui/Mdi.h"

#include "platform/ui/Twips.h"

#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace platform::ui {

// A sub-window asked to close asks its inner widget first, so a child that refuses in its close
// event keeps its frame as well.
void closeWindow(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

bool isMinimised(const QWidget *window)
{
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(window->parentWidget()))
        return sub->isMinimized();
    return window->isMinimized();
}

QMdiSubWindow *addChild(QMdiArea *area, QWidget *window)
{
    // Size and resize mark are read before addSubWindow, because the insertion reparents the
    // window and may lay it out anew. WA_Resized is set once a size was given explicitly.
    const QSize own = window->size();
    const bool sized = window->testAttribute(Qt::WA_Resized);
    QMdiSubWindow *sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(window->windowTitle());
    // The frame is added around the child's own size: 400 x 300 with margins of 4 at the sides and
    // bottom and 24 on top makes a sub-window of 408 x 328.
    if (sized)
        sub->resize(own.grownBy(sub->contentsMargins()));
    else
        sub->adjustSize();
    return sub;
}

QWidget *childNamed(QMdiArea *area, const QString &name)
{
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name)
            return sub->widget();
    return nullptr;
}

void closeChildren(QMdiArea *area, const QStringList &keep)
{
    // The list is a copy and deletion on close is deferred to the event loop, so closing while
    // iterating leaves the remaining pointers valid. A child that refuses to close does not stop
    // the loop.
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->widget() && keep.contains(sub->widget()->objectName()))
            continue;
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->close();
    }
}

void cascadeWindows(QMdiArea *area, const QString &keep)
{
    int n = 0;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible() || (sub->widget() && sub->widget()->objectName() == keep))
            continue;
        if (sub->isMaximized())
            sub->showNormal();
        if (sub->isMinimized())
            continue;
        // `n` grows only for windows really moved: of three with the second minimised, the first
        // goes to 0, 0 and the third to 150, 300 twips. Raising each in turn leaves the last one
        // on top.
        sub->move(tw(150 * n), tw(300 * n));
        sub->raise();
        ++n;
    }
}

void minimiseWindows(QMdiArea *area, const QString &keep)
{
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->isVisible() && !(sub->widget() && sub->widget()->objectName() == keep))
            sub->showMinimized();
}

void arrangeIcons(QMdiArea *area)
{
    int left = 0;
    const int bottom = area->viewport()->height();
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized() || !sub->isVisible())
            continue;
        // Each one starts where the previous one ended: widths of 200 give left edges 0, 200, 400.
        sub->move(left, bottom - sub->height());
        left += sub->width();
    }
}

QWidget *addBackgroundWindow(QMdiArea *area, QWidget *picture)
{
    QMdiSubWindow *sub = area->addSubWindow(picture, Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Disabled, it takes no input, and code choosing the next active child can recognise it and
    // pass it over.
    sub->setEnabled(false);
    sub->resize(picture->size());
    sub->show();
    const QSize client = area->viewport()->size();
    // The corner is worked out from the viewport's size at this moment: a 300 x 200 picture in a
    // 1000 x 700 area goes to 700, 500.
    sub->move(client.width() - sub->width(), client.height() - sub->height());
    sub->lower();
    return sub;
}

void listWindowsIn(QMenu *menu, QMdiArea *area, const QString &keep)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, area, keep] {
        // The "okno" property tells entries added here from the menu's own commands. Removing them
        // before the deferred deletion takes them out of the menu at once, so captions do not pile
        // up with each opening.
        for (QAction *a : menu->actions())
            if (a->property("okno").isValid())
                menu->removeAction(a), a->deleteLater();
        bool first = true;
        for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
            if (!sub->isVisible() || (sub->widget() && sub->widget()->objectName() == keep))
                continue;
            if (first) {
                // The separator is marked too, so it goes with the entries, and it appears only
                // when at least one window is listed.
                menu->addSeparator()->setProperty("okno", true);
                first = false;
            }
            QAction *a = menu->addAction(sub->windowTitle());
            a->setProperty("okno", true);
            a->setCheckable(true);
            a->setChecked(sub == area->activeSubWindow());
            QObject::connect(a, &QAction::triggered, area, [area, sub] { area->setActiveSubWindow(sub); });
        }
    });
}

// Given a sub-window itself, this returns it unchanged, since its parent is the area's viewport.
// keepInWorkArea can therefore be called with either the child or its frame.
QWidget *frameOf(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub;
    return window;
}

QRect workArea(QWidget *window)
{
    QWidget *frame = frameOf(window);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea())
        return sub->mdiArea()->viewport()->rect();
    if (!frame->isWindow() && frame->parentWidget())
        return frame->parentWidget()->rect();
    if (const QScreen *screen = frame->screen())
        return screen->availableGeometry();
    return frame->geometry();
}

QRect restoredGeometry(const QRect &area, const QMargins &frame, const QRect &own)
{
    const QRect inside = area.marginsRemoved(frame);
    if (own.isEmpty())
        return inside;
    // Shrinking first guarantees that the upper limit of each clamp below is not under the lower
    // one, which std::clamp requires as long as `inside` is not empty.
    QRect r(own.topLeft(), own.size().boundedTo(inside.size()));
    // QRect::right() is left + width - 1, hence the + 1. With `inside` starting at 8 and 1904
    // wide, a window 400 wide may start between 8 and 1512, so a stored left of 1800 becomes 1512.
    r.moveLeft(std::clamp(r.left(), inside.left(), inside.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), inside.top(), inside.bottom() + 1 - r.height()));
    return r;
}

QMargins windowFrameMargins(QWidget *window)
{
    // Asking for the id creates the native window; before that windowHandle() may be null and no
    // frame could be read.
    if (window->isWindow())
        window->winId(); // the window system's frame, where it knows it already
    if (const QWindow *handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const QStyle *style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return {border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border, border, border};
}

namespace {

// Keeps a main window inside its work area each time it comes back from maximised or minimised,
// once the window system has placed it.
class KeepRestoredInArea final : public QObject {
public:
    explicit KeepRestoredInArea(QWidget *window) : QObject(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto *window = static_cast<QWidget *>(watched);
            const auto was = static_cast<QWindowStateChangeEvent *>(event)->oldState();
            // Acts only on a change from one of these states to none of them. Going from maximised
            // to minimised, or from normal to maximised, passes by.
            if ((was & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
                && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
                QTimer::singleShot(0, window, [window] { keepInWorkArea(window); });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void showMaximisedOnScreen(QWidget *window)
{
    // Set before maximising, so this becomes the geometry to return to. A window never given a
    // size passes an empty rectangle, which restoredGeometry turns into the whole area.
    if (const QScreen *screen = window->screen())
        window->setGeometry(restoredGeometry(screen->availableGeometry(), windowFrameMargins(window),
                                             window->testAttribute(Qt::WA_Resized) ? window->geometry() : QRect()));
    // The property makes repeated calls install a single filter instead of one more each time.
    if (!window->property("keepRestoredInArea").toBool()) {
        window->setProperty("keepRestoredInArea", true);
        window->installEventFilter(new KeepRestoredInArea(window));
    }
    window->showMaximized();
}

QPoint centredIn(const QRect &area, const QSize &size)
{
    // A window larger than the area would give a negative offset; it starts at the area's edge
    // instead. A width of 300 in 800 gives an offset of 250.
    return {area.left() + std::max(0, (area.width() - size.width()) / 2),
            area.top() + std::max(0, (area.height() - size.height()) / 2)};
}

void keepInWorkArea(QWidget *window, std::optional<QPoint> topLeft)
{
    QWidget *frame = frameOf(window);
    if (frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const QRect area = workArea(window);
    if (area.isEmpty())
        return;
    // move() and pos() place a window of its own by its outer frame, a child by its geometry
    QRect r(topLeft.value_or(frame->pos()), frame->frameGeometry().size());
    if (r.width() > area.width() || r.height() > area.height()) {
        const QSize least = frame->minimumSize().expandedTo(frame->minimumSizeHint());
        // resize() sets the size without the frame while `r` includes it. With an outer size of
        // 1016 x 739 around 1000 x 700, the difference is 16 x 39, so an area of 1000 x 700 leaves
        // 984 x 661 to ask for. A sub-window has no difference.
        const QSize outside = r.size() - frame->size(); // a top window's title and borders
        const QSize fits = r.size().boundedTo(area.size()) - outside;
        frame->resize(fits.expandedTo(least).boundedTo(frame->maximumSize()));
        // The size is read back, since the minimum may have kept the window larger than asked, and
        // the position below depends on the real size.
        r.setSize(frame->size() + outside);
    }
    // The near edge is applied last and so wins when the window is still too large. std::clamp
    // would not do here, as its limits would be reversed in that case.
    const int left = std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width()));
    const int top = std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height()));
    frame->move(left, top);
}

bool hasFixedSize(const QWidget *window) { return window && window->minimumSize() == window->maximumSize(); }

void keepFixedSizeNormal(QMdiSubWindow *sub)
{
    if (!sub || !hasFixedSize(sub->widget()))
        return;
    // Changing window flags hides the widget, so a visible one has to be shown again.
    const bool shown = sub->isVisible();
    sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    if (shown)
        sub->show();
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub, [sub](Qt::WindowStates, Qt::WindowStates now) {
        // showNormal() below raises this signal again, now without the maximised bit, and this
        // test ends it there.
        if (!(now & Qt::WindowMaximized))
            return;
        sub->showNormal();
        keepInWorkArea(sub);
    });
}

namespace {

// Watches a window for its activations (whenActivated).
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget *window, std::function<void()> activated)
        : QObject(window), m_window(window), m_activated(std::move(activated))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        // The area is looked up on the first show inside one, not in the constructor, so a watch
        // can be set before the window is added to its area. `m_hooked` stops later shows from
        // connecting again.
        if (event->type() == QEvent::Show && !m_hooked) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(m_window->parentWidget()); sub && sub->mdiArea()) {
                m_hooked = true;
                connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *active) {
                    if (active == sub)
                        m_activated();
                });
                // The sub-window may already be active by the time of this connection, and that
                // activation would otherwise go unreported.
                if (sub->mdiArea()->activeSubWindow() == sub)
                    m_activated();
            }
        } else if (event->type() == QEvent::WindowActivate && m_window->isWindow()) {
            m_activated();
        }
        // Returning false passes the event on; the watch only observes.
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_activated;
    bool m_hooked = false;
};

} // namespace

// The window owns the watch, so nothing is returned to keep. Each call adds an independent one,
// and whatever `activated` refers to must live as long as the window.
void whenActivated(QWidget *window, std::function<void()> activated)
{
    new ActivationWatch(window, std::move(activated));
}

} // namespace platform::ui
