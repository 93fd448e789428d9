/*
 * Shows a filled layout form on the screen as it is laid out for paper and prints it on request.
 * The window owns the form; LayoutPanel only refers to it and paints its pages one below the
 * other, in twips turned into pixels. The scroll bar does not repaint the form by parts but moves
 * the whole panel up behind the toolbar. The toolbar button prints the same form the panel paints.
 */
#include "magazyn/settlements/z_podglad_wyd.h"

#include "magazyn/settlements/ListView.h"

#include "magazyn/core/basMagazyn.h"

#include "platform/print/FontFaces.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"

#include <QIcon>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::tw;
using platform::ui::twRect;

namespace magazyn {

namespace {

constexpr int ToolbarHeight = 420;
constexpr int PanelTop = 400; // the panel's top at scroll value 0

} // namespace

// Keeps a reference to the form, not a copy, so the form must stay in place as long as the panel
// can be painted.
LayoutPanel::LayoutPanel(const LayoutForm &form, QWidget *parent) : QWidget(parent), m_form(form)
{
    setObjectName(u"Picture1"_s);
    setEnabled(false); // no field of a printed page can be edited
    // A form without pages still gets the height of one; three pages give three times pageHeight.
    setFixedSize(tw(form.pageWidth), tw(form.pageHeight * int(std::max<qsizetype>(1, form.pages.size()))));
}

void LayoutPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    for (int n = 0; n < m_form.pages.size(); ++n) {
        // Coordinates in the form are counted from the top of their own page, so everything on
        // page n is shifted by n page heights: 0 for the first, pageHeight for the second.
        const int y0 = m_form.pageHeight * n;
        // The grey line marks the joint between two pages, so the first page has none.
        if (n > 0) {
            p.setPen(QPen(Qt::darkGray, 2));
            p.drawLine(0, tw(y0), width(), tw(y0));
        }
        const LayoutPage &page = m_form.pages.at(n);
        p.setPen(QPen(Qt::black, 1));
        for (const LayoutLine &l : page.lines)
            p.drawLine(tw(l.x1), tw(y0 + l.y1), tw(l.x2), tw(y0 + l.y2));
        for (const LayoutField &f : page.fields) {
            if (!f.visible || f.text.isEmpty())
                continue;
            platform::print::FontState s;
            s.name = f.face;
            s.size = f.size;
            s.bold = f.bold;
            QFont font = platform::print::qtFont(s);
            // A point is 20 twips, so the text is scaled by the same factor as the fields and
            // keeps fitting them whatever the screen's DPI. At 15 twips per pixel, 10 points give
            // 13.33, rounded to 13 pixels.
            font.setPixelSize(qRound(f.size * 20.0 / platform::ui::TwipsPerPixel));
            p.setFont(font);
            const Qt::Alignment a = f.align == Align::Right    ? Qt::AlignRight
                                    : f.align == Align::Centre ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
            p.drawText(twRect(f.left, y0 + f.top, f.width, f.height), int(a | Qt::AlignVCenter), f.text);
        }
    }
}

z_podglad_wyd::z_podglad_wyd(LayoutForm form, QWidget *parent) : QWidget(parent), m_form(std::move(form))
{
    // z_DrukwanieFRM looks for an open preview by this name, so it has to stay equal to the form's
    // name.
    setObjectName(m_form.name);
    setWindowTitle(m_form.caption);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    fillBackground(this, Qt::white);
    setFixedSize(tw(m_form.windowSize.width()), tw(m_form.windowSize.height()));

    // The member must be passed here, not the parameter, which has already been moved from and
    // would not outlive the constructor.
    Picture1 = new LayoutPanel(m_form, this);
    Picture1->move(0, tw(ToolbarHeight));

    Toolbar1 = make<QWidget>(this, "Toolbar1");
    Toolbar1->setGeometry(0, 0, width(), tw(ToolbarHeight));
    Toolbar1->setAutoFillBackground(true);
    command1 = make<QToolButton>(Toolbar1, "command1");
    command1->setGeometry(twRect(60, 60, 435, 315));
    command1->setAutoRaise(true);
    command1->setToolTip(u"Drukuj dokument"_s);
    const QIcon ikona = QIcon::fromTheme(u"document-print"_s);
    // Themes need not have a print icon; the button then shows its caption and grows to fit it.
    if (ikona.isNull()) {
        command1->setText(u"Drukuj"_s);
        command1->adjustSize();
    } else {
        command1->setIcon(ikona);
    }
    connect(command1, &QToolButton::clicked, this, [this] { drukuj_formularz(m_form); });

    VScroll1 = make<QScrollBar>(this, "VScroll1");
    VScroll1->setOrientation(Qt::Vertical);
    VScroll1->setGeometry(twRect(11220, ToolbarHeight, 255, 6915));
    // Scroll values are twips, like the form's own measures, so a step of 500 moves the page by
    // 500 twips.
    VScroll1->setRange(0, scrollMaximum(m_form));
    VScroll1->setPageStep(2500);
    VScroll1->setSingleStep(500);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { VScroll1_Change(v); });
    // The panel slides up into the toolbar's area as it scrolls, so the toolbar and the scroll bar
    // must lie above it.
    Toolbar1->raise();
    VScroll1->raise();
    basMain::Centruj(this);
}

// A larger value moves the panel higher: at 500 its top is at 400 - 500 = -100 twips, partly above
// the window's edge.
void z_podglad_wyd::VScroll1_Change(int wartosc) { Picture1->move(0, tw(PanelTop - wartosc)); }

} // namespace magazyn
