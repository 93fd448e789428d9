/*
 * Builds the parts of small windows in code: labels, a coloured background, the product line and
 * an OK button. Positions are given in twips and converted on the way to Qt, and colours are set
 * through each widget's own palette.
 */
#include "common/procedures/MaleOkna.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::tw;
using platform::ui::twRect;

namespace common {

QLabel *napis(QWidget *parent, const char *name, const Napis &n)
{
    auto *l = make<QLabel>(parent, name, n.text);
    l->setGeometry(twRect(n.place.x(), n.place.y(), n.place.width(), n.place.height()));
    l->setAlignment(n.align | Qt::AlignVCenter);
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, n.fore);
    // An invalid colour leaves the label transparent; a valid one needs the automatic fill
    // switched on, or the palette colour would not be painted.
    if (n.back.isValid()) {
        l->setAutoFillBackground(true);
        p.setColor(QPalette::Window, n.back);
    }
    l->setPalette(p);
    QFont f = l->font();
    // A size of 0 keeps the font size the label already has, since only its copy of the font is
    // changed.
    if (n.points > 0)
        f.setPointSizeF(n.points);
    f.setBold(n.bold);
    l->setFont(f);
    if (n.border)
        l->setFrameShape(QFrame::Box);
    return l;
}

void tlo(QWidget *w, const QColor &colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

void marka(QWidget *parent, int leftName, int leftYear, int top, const QString &year)
{
    napis(parent, "lblwelkarion", {QRect(leftName, top, 1215, 195), u"WELKARION"_s, Qt::white, QColor(0, 0, 255), 8.25,
                                   true, Qt::AlignHCenter});
    napis(parent, "lblrok", {QRect(leftYear, top, 525, 195), year, Qt::white, QColor(255, 0, 0), 8.25, true,
                             Qt::AlignHCenter});
}

QPushButton *przyciskOK(QWidget *okno, const QRect &place)
{
    auto *ok = make<QPushButton>(okno, "cmdok", u"&OK"_s);
    ok->setGeometry(twRect(place.x(), place.y(), place.width(), place.height()));
    ok->setDefault(true);
    // With `okno` as the context object the connection ends when the window is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(ok, &QPushButton::clicked, okno, [okno] { platform::ui::closeWindow(okno); });
    return ok;
}

frmglowna_img::frmglowna_img(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmglowna_img"_s);
    setFixedSize(tw(5790), tw(4005));
    tlo(this, QColor(128, 128, 128));
    obrazek_nowy = make<QLabel>(this, "obrazek_nowy");
    obrazek_nowy->setGeometry(twRect(360, 180, 4515, 2895));
    obrazek_nowy->hide();
    // Disabling the area also disables the label inside it, so neither reacts to mouse or
    // keyboard.
    setEnabled(false);
}

} // namespace common
