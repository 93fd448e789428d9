/*
 * Draws print runs into an on-screen window where the user can page through them, print the
 * request again or save. loadForRun finds or makes the one window, beginRun hands the caller a
 * fresh device to draw on, and endRun puts that device on view, while abandonRun drops the window
 * instead. Two devices are kept so that the old pages stay readable while new ones are drawn. The
 * page on view lives in the shared print state: NrKartki counts from 0, the devices count pages
 * from 1, and IloscKartek holds the total.
 */
#include "common/print/frmDrukPreview.h"

#include "common/print/CopiesBox.h"
#include "common/print/Drukuj.h"

#include "platform/print/PreviewDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace common {

using detail::Twip;
using detail::tw;

namespace {

// The page on view: a white sheet painted from the preview pages, one pixel for 15 twips.
class PageView final : public QWidget {
public:
    // The sheet asks the window for its device at each fit and paint and keeps no pointer to it,
    // since endRun replaces the device.
    PageView(QWidget *parent, const frmDrukPreview *window) : QWidget(parent), m_window(window)
    {
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
    }

    void fit()
    {
        const auto *dev = m_window->device();
        // Without a device, or with a number past its last page, the sheet takes the A4 size:
        // 11906 by 16838 twips give 793 by 1122 pixels.
        const int page = printState().NrKartki + 1;
        const QSizeF sheet = dev && page <= dev->pageCount() ? dev->sheetSize(page)
                                                             : QSizeF(11906, 16838); // A4
        setFixedSize(int(sheet.width() / Twip), int(sheet.height() / Twip));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto *dev = m_window->device();
        const int page = printState().NrKartki + 1;
        // Before the first endRun there is no device, and the widget then stays a plain white
        // sheet.
        if (!dev || page > dev->pageCount())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The scale of 1/15 matches the pixel size that fit gave the widget, so the page fills it
        // exactly.
        dev->render(painter, page, 1.0 / Twip);
    }

private:
    const frmDrukPreview *m_window;
};

} // namespace

frmDrukPreview *frmDrukPreview::instance()
{
    // The cast relies on previewWindow holding nothing but a frmDrukPreview, as loadForRun sets
    // it.
    return static_cast<frmDrukPreview *>(printState().previewWindow);
}

frmDrukPreview *frmDrukPreview::load()
{
    frmDrukPreview *window = loadForRun();
    window->present();
    return window;
}

frmDrukPreview *frmDrukPreview::loadForRun()
{
    if (frmDrukPreview *open = instance())
        return open;
    auto *window = new frmDrukPreview();
    // Registered at once, so that calls made during the run find this window. It has no parent
    // yet, which is why abandonRun must delete it by hand if it is not presented.
    printState().previewWindow = window;
    return window;
}

void frmDrukPreview::present()
{
    if (m_presented)
        return;
    // Set before the host and show are called, so that a call coming back here meanwhile does
    // nothing.
    m_presented = true;
    // The host may put the window in a frame of its own, so it runs before the size of that frame
    // is used for centring.
    if (printState().previewHost)
        printState().previewHost(this);
    show();
    platform::ui::frameOf(this)->show();
    // the whole window, its buttons too, within reach: centred in its area and kept inside it
    platform::ui::keepInWorkArea(this, platform::ui::centredIn(platform::ui::workArea(this),
                                                               platform::ui::frameOf(this)->size()));
}

frmDrukPreview::frmDrukPreview()
{
    setObjectName(u"frmDrukPreview"_s);
    setWindowTitle(u"Podgląd wydruku"_s);
    // Closing frees the object: a pointer from instance must not be kept across a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // Measures here are twips divided by 15, which makes the window 458 by 412 pixels.
    resize(6870 / Twip, 6180 / Twip);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    Picture1->setPalette(grey);
    Picture1->setFixedHeight(675 / Twip);

    cmddrukuj = new QPushButton(u"&Drukuj"_s, Picture1);
    cmddrukuj->setObjectName(u"cmddrukuj"_s);
    cmddrukuj->setGeometry(tw(60, 120, 795, 375));
    cmdzapisz = new QPushButton(u"Zapisz"_s, Picture1);
    cmdzapisz->setObjectName(u"cmdzapisz"_s);
    cmdzapisz->setGeometry(tw(960, 120, 915, 375));
    cmdzapisz->hide();
    auto *label1 = new QLabel(u"Strona:"_s, Picture1);
    label1->setObjectName(u"Label1"_s);
    label1->move(2820 / Twip, 120 / Twip);
    QFont bold = font();
    bold.setBold(true);
    const int places[2] = {3420, 4380};
    const char16_t *captions[2] = {u"<", u">"};
    // Index 0 steps back and 1 forward, as cmdmove_Click expects. The lambda copies i, because the
    // loop variable is gone when a click arrives.
    for (int i = 0; i < 2; ++i) {
        cmdmove[i] = new QPushButton(QString::fromUtf16(captions[i]), Picture1);
        cmdmove[i]->setObjectName(u"cmdmove_%1"_s.arg(i));
        cmdmove[i]->setGeometry(tw(places[i], 120, 315, 285));
        cmdmove[i]->setFont(bold);
        connect(cmdmove[i], &QPushButton::clicked, this, [this, i] { cmdmove_Click(i); });
    }
    txtnumerstrony = new QLabel(Picture1);
    txtnumerstrony->setObjectName(u"txtnumerstrony"_s);
    txtnumerstrony->setGeometry(tw(3780, 120, 555, 285));
    txtnumerstrony->setAlignment(Qt::AlignCenter);
    txtnumerstrony->setFrameShape(QFrame::Box);
    txtnumerstrony->setAutoFillBackground(true);
    QPalette light = txtnumerstrony->palette();
    light.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    txtnumerstrony->setPalette(light);
    auto *label2 = new QLabel(u"Kopie:"_s, Picture1);
    label2->setObjectName(u"Label2"_s);
    label2->move(4980 / Twip, 150 / Twip);
    txtkopie = new QLineEdit(Picture1);
    txtkopie->setObjectName(u"txtkopie"_s);
    txtkopie->setGeometry(tw(5460, 120, 1155, 285));
    detail::makeCopiesBox(txtkopie);

    obszar = new QScrollArea(this);
    obszar->setObjectName(u"obszar"_s);
    obszar->horizontalScrollBar()->setSingleStep(500 / Twip);
    obszar->verticalScrollBar()->setSingleStep(500 / Twip);
    // kartka is declared as a plain QWidget but must stay a PageView: showPage casts it back
    // without a check.
    auto *page = new PageView(obszar, this);
    kartka = page;
    kartka->setObjectName(u"kartka_0"_s);
    obszar->setWidget(kartka);
    PoleText = new QLineEdit(kartka);
    PoleText->setObjectName(u"PoleText_0"_s);
    PoleText->setGeometry(tw(60, 60, 795, 195));
    PoleText->setFrame(false);
    QPalette yellow = PoleText->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    PoleText->setPalette(yellow);
    PoleText->hide();
    cmdmax = new QPushButton(u"+"_s, this);
    cmdmax->setObjectName(u"cmdmax"_s);
    cmdmax->setFont(bold);
    obszar->setCornerWidget(cmdmax);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Picture1);
    column->addWidget(obszar, 1);

    connect(cmddrukuj, &QPushButton::clicked, this, &frmDrukPreview::cmddrukuj_Click);
    connect(cmdzapisz, &QPushButton::clicked, this, &frmDrukPreview::cmdzapisz_Click);
    connect(cmdmax, &QPushButton::clicked, this, &frmDrukPreview::cmdmax_Click);
    // textEdited reports what the user types and not a setText from code, so filling the field by
    // program does not bring up "Zapisz".
    connect(PoleText, &QLineEdit::textEdited, cmdzapisz, &QWidget::show);
    showPage();
}

frmDrukPreview::~frmDrukPreview()
{
    PrintState &st = printState();
    // previewEnded holds this window's address, so it has to go together with the window;
    // otherwise a later call would reach a destroyed object.
    if (st.previewWindow == this) {
        st.previewWindow = nullptr;
        st.previewEnded = nullptr;
    }
}

platform::print::PreviewDevice &frmDrukPreview::beginRun(const PrintRequest &request, int copies)
{
    PrintState &st = printState();
    platform::print::PrintDevice *printer = ProgramPrinter();
    m_running = std::make_unique<platform::print::PreviewDevice>(
        printer ? printer->geometry() : platform::print::PageGeometry::officeA4());
    m_request = request;
    // Paging restarts at the first page, as a number left from a longer run could point past the
    // end of the new one.
    st.NrKartki = 0;
    st.IloscKartek = 1;
    // For a run of two pages this writes "1/2". IloscKartek is not set here, though cmdmove_Click
    // takes its limit from it.
    st.previewEnded = [this](int pages) {
        txtnumerstrony->setText(u"1/%1"_s.arg(pages));
        showPage();
    };
    txtkopie->setText(QString::number(copies));
    cmddrukuj->setEnabled(false);
    if (m_presented) {
        // Inside an MDI area the subwindow carries the minimized or maximized state, so that frame
        // is restored; a free window restores itself.
        auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
        QWidget *frame = sub ? static_cast<QWidget *>(sub) : this;
        frame->setWindowState(frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        frame->show();
        showPage();
    }
    // The reference outlives endRun, because moving the unique_ptr keeps the same object. It ends
    // when a later run is put on view or the window is destroyed.
    return *m_running;
}

void frmDrukPreview::endRun()
{
    // The move frees the device viewed before. With no run begun, the pages on view stay.
    if (m_running)
        m_device = std::move(m_running);
    cmdzapisz->hide();
    cmddrukuj->setEnabled(true);
    // Comes after the new device is in place, so that a window shown for the first time has pages
    // to paint.
    present();
    showPage();
}

void frmDrukPreview::abandonRun()
{
    frmDrukPreview *window = instance();
    if (!window)
        return;
    // Either way the half-drawn device goes with the window, which owns it through m_running.
    if (window->m_presented)
        platform::ui::closeWindow(window);
    else
        delete window;
}

void frmDrukPreview::showPage()
{
    static_cast<PageView *>(kartka)->fit();
    UpdateSuwaki();
}

void frmDrukPreview::UpdateSuwaki()
{
    // The scroll area keeps its ranges to the page and the window by itself.
    obszar->updateGeometry();
}

void frmDrukPreview::cmdmove_Click(int index)
{
    PrintState &st = printState();
    // With IloscKartek at 2, NrKartki moves between 0 and 1: a second press on ">" leaves it at 1
    // and the label at "2/2".
    if (index == 0 && st.NrKartki > 0)
        --st.NrKartki;
    else if (index == 1 && st.NrKartki < st.IloscKartek - 1)
        ++st.NrKartki;
    txtnumerstrony->setText(u"%1/%2"_s.arg(st.NrKartki + 1).arg(st.IloscKartek));
    showPage();
}

void frmDrukPreview::cmdmax_Click()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // Fills the MDI area but for a small border: the corner goes to 6, 6 and the size is 13
        // pixels less than the area's.
        if (QWidget *area = sub->parentWidget())
            sub->setGeometry(100 / Twip, 100 / Twip, area->width() - 200 / Twip, area->height() - 200 / Twip);
        return;
    }
    resize(width() + 200, height() + 200);
}

void frmDrukPreview::cmddrukuj_Click()
{
    // a report drawn from the window's list as it stands now is printed from that window; one that
    // carries the list it showed prints it again here
    if (m_request.NazwaWydruku == u"raport"_s && !m_request.snapshot) {
        platform::ui::MsgBox(u"Wydrukuj raport z okienka 'Raporty'"_s, platform::ui::vbInformation);
        return;
    }
    const PrintRequest request = m_request; // the run may replace the window's request
    // A request that brings its own reprint function is printed through it. The others go to
    // Drukuj with mode 0 and a copy count, which prints without asking for the copies again.
    if (request.reprint)
        request.reprint(request, detail::copiesOf(txtkopie->text()));
    else
        basPrint::Drukuj(request, 0, detail::copiesOf(txtkopie->text()));
}

void frmDrukPreview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The window deletes itself on close, so nothing of it may be touched after this call.
        platform::ui::closeWindow(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmDrukPreview::cmdzapisz_Click()
{
    PrintState &st = printState();
    // ZapisPol is -1 while the printout runs again. A std::exception is caught below, so the
    // return to 0 is reached after such a failure too.
    st.ZapisPol = -1;
    try {
        // The repeated run needs a device to draw on. Its pages are dropped at the end of the
        // block, and those on view stay.
        platform::print::PreviewDevice scratch(m_device ? m_device->geometry() : platform::print::PageGeometry::officeA4());
        WykonajWydruk(m_request, scratch);
    } catch (const std::exception &) {
        platform::ui::MsgBox(u"Błąd wydruku"_s, platform::ui::vbExclamation, u"Błąd"_s);
    }
    st.ZapisPol = 0;
}

} // namespace common
