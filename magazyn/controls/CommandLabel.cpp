/*
 * Builds a bar from child labels and four thin frames, positions them by hand in resizeEvent and
 * turns mouse events on the caption and the picture into signals. Those events arrive through
 * eventFilter, which also shows the frame; hiding it is left to Nieaktywny. Both colour setters
 * store their value and go through applyColors.
 */
#include "magazyn/controls/CommandLabel.h"

#include "platform/ui/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

using platform::ui::Twip;

// The key picture: a small key cap.
QPixmap keyPicture()
{
    // The transparent fill lets the bar's colour show round the key cap.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
    painter.drawRoundedRect(QRectF(3, 5, 26, 22), 4, 4);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(7, 8, 18, 13), 3, 3);
    return p;
}

} // namespace

// Red sits in the lowest byte and blue in the third, the reverse of #RRGGBB: 0xC0FFFF gives red
// 255, green 255, blue 192. The top byte is ignored.
QColor oleColor(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

CommandLabel::CommandLabel(QWidget *parent) : QWidget(parent), m_back(palette().color(QPalette::Button))
{
    setObjectName(u"CommandLabel"_s);
    // Without this the Window colour set in applyColors would not be painted.
    setAutoFillBackground(true);
    resize(4425 / Twip, 3420 / Twip);

    Label = new QLabel(this);
    Label->setObjectName(u"Label"_s);
    Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Without tracking, Qt delivers mouse moves only while a button is held, and the frame would
    // not appear on a plain hover.
    Label->setMouseTracking(true);
    Label->installEventFilter(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->resize(480 / Twip, 480 / Twip);
    Image1->setPixmap(keyPicture());
    Image1->setScaledContents(true);
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);

    lblKey = new QLabel(this);
    lblKey->setObjectName(u"lblKey"_s);
    lblKey->setStyleSheet(u"color: #FFFFC0;"_s);
    lblKey->setAttribute(Qt::WA_TransparentForMouseEvents, false);

    // Dark right and bottom edges against white left and top ones make the bar look raised.
    const QColor edge[4] = {QColor(0x40, 0x40, 0x40), QColor(0x40, 0x40, 0x40), Qt::white, Qt::white};
    for (int i = 0; i < 4; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(u"Line1_%1"_s.arg(i));
        Line1[i]->setStyleSheet(u"background-color: %1;"_s.arg(edge[i].name()));
        Line1[i]->hide();
    }
    // Comes after the children are built because it dereferences Label.
    applyColors();
}

QString CommandLabel::Caption() const { return Label->text(); }

void CommandLabel::SetCaption(const QString &caption) { Label->setText(caption); }

void CommandLabel::SetForeColor(const QColor &color)
{
    m_fore = color;
    applyColors();
}

void CommandLabel::SetBackColor(const QColor &color)
{
    m_back = color;
    applyColors();
}

void CommandLabel::applyColors()
{
    // Starting from the current palette keeps its other roles; only Window changes. The caption is
    // transparent so that this colour shows behind its text.
    QPalette p = palette();
    p.setColor(QPalette::Window, m_back);
    setPalette(p);
    Label->setStyleSheet(u"color: %1; background: transparent;"_s.arg(m_fore.name()));
}

QString CommandLabel::KlawiszFunkcyjny() const { return lblKey->text(); }

void CommandLabel::SetKlawiszFunkcyjny(const QString &key)
{
    lblKey->setText(key);
    // No layout manages the label and resizeEvent only moves it, so its size has to follow the
    // text here.
    lblKey->adjustSize();
}

void CommandLabel::Nieaktywny()
{
    // The four edges are shown and hidden together, so the first one speaks for all.
    if (!Line1[0]->isVisible())
        return;
    for (QFrame *line : Line1)
        line->hide();
}

bool CommandLabel::FrameShown() const { return Line1[0]->isVisible(); }

void CommandLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Positions are worked out in twips and cut to whole pixels by px; the 20 twips taken off
    // bring the right and bottom edges inside the bar.
    const int w = width() * Twip - 20, h = height() * Twip - 20;
    const auto px = [](int twips) { return twips / Twip; };
    // 2 * Twip converts to 2 pixels and is halved, so the edges are 1 pixel thick.
    const int thick = std::max(1, px(2 * Twip) / 2);
    Line1[2]->setGeometry(0, 0, thick, px(h) + 1);         // left
    Line1[0]->setGeometry(px(w), 0, thick, px(h) + 1);     // right
    Line1[3]->setGeometry(0, 0, px(w) + 1, thick);         // top
    Line1[1]->setGeometry(0, px(h), px(w) + 1, thick);     // bottom
    Label->setGeometry(0, px(60), px(w), px(h));
    Image1->move(px(w - 400), px(h / 6));
    lblKey->move(px(w - 250), px(20));
    // The name starts 150 twips to the right of the picture's left edge and overlaps its width, so
    // it is kept in front.
    lblKey->raise();
}

bool CommandLabel::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Label || watched == Image1) && isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            if (!Line1[0]->isVisible())
                for (QFrame *line : Line1)
                    line->show();
            break;
        // Qt ends a double click with a second release, so the host receives Click, DblClick,
        // Click.
        case QEvent::MouseButtonRelease:
            emit Click();
            break;
        case QEvent::MouseButtonDblClick:
            emit DblClick();
            break;
        default:
            break;
        }
    }
    // The base filter returns false, so the labels still get their events.
    return QWidget::eventFilter(watched, event);
}

} // namespace magazyn
