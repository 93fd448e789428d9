/*
 * Lays the strip out in twips and paints the progress box from a list of right edges. The text and
 * the progress box start hidden. A draw only adds edges and asks for a repaint; the painting
 * follows later, in paintEvent. The product label gets its place in resizeEvent, which keeps it at
 * the right end.
 */
#include "common/procedures/StatusStrip.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::tw;
using platform::ui::twRect;

namespace common {

ProgressBox::ProgressBox(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
}

void ProgressBox::draw(const QList<int> &rightEdges)
{
    m_drawn += rightEdges;
    update();
}

void ProgressBox::clear()
{
    m_drawn.clear();
    update();
}

void ProgressBox::paintEvent(QPaintEvent *)
{
    if (m_drawn.isEmpty())
        return;
    QPainter painter(this);
    int widest = 0;
    for (int x : std::as_const(m_drawn))
        widest = std::max(widest, x);
    // The boxes share the left edge, so one rectangle up to the widest covers them all: edges 300,
    // 900 and 600 are painted as 900.
    painter.fillRect(QRect(0, 0, tw(widest), height()), QColor(0, 0, 0x80));
}

StatusStrip::StatusStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"status"_s);
    setFixedHeight(tw(225));
    lblmsg = make<QLabel>(this, "lblmsg");
    lblmsg->setGeometry(twRect(0, 0, 1995, 225));
    lblmsg->hide();
    picmsg = new ProgressBox(this);
    picmsg->setObjectName(u"picmsg"_s);
    picmsg->setGeometry(twRect(2100, 15, 3195, 195));
    picmsg->hide();
    lblmarka = make<QLabel>(this, "lblmarka", u"Orvat Welkarion 1997"_s);
    lblmarka->setAutoFillBackground(true);
    QPalette marka = lblmarka->palette();
    marka.setColor(QPalette::Window, QColor(0, 0, 0x80));
    marka.setColor(QPalette::WindowText, Qt::white);
    lblmarka->setPalette(marka);
    QFont bold = lblmarka->font();
    bold.setBold(true);
    lblmarka->setFont(bold);
}

void StatusStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The label takes its width from the text first, as its left edge is reckoned from that width.
    lblmarka->adjustSize();
    lblmarka->setGeometry(width() - lblmarka->width(), 0, lblmarka->width(), height());
}

} // namespace common
