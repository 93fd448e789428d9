/*
 * Puts messages before the user: boxes for errors and deletions, a help page, a progress strip and
 * a delayed hint. The strip, the window area and the hint's owner and position live in the shared
 * state of procedures(). A hint passes through three steps: PokazPodpowiedz records its place and
 * owner and starts the timer, one tick of ZegarPodpowiedzi shows the label, and a later tick hides
 * it. The text waits in the timer's Tag, and an empty Tag tells the tick that showing is done.
 * Without ObszarOkien or the timer no new hint appears.
 */
#include "common/procedures/basMsg.h"

#include "common/procedures/ProcedureState.h"
#include "common/procedures/StatusStrip.h"
#include "common/procedures/basResource.h"
#include "common/procedures/clsPomoc.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QUrl>
#include <cmath>

using namespace Qt::StringLiterals;
using platform::ui::TwipsPerPixel;

namespace common::basMsg {

void PokazBlad(qint32 numer, const QString &opis)
{
    platform::ui::Beep();
    platform::ui::MsgBox(u"Przechwycony błąd:\r\n\r\n%1\r\nNumer: %2"_s.arg(opis).arg(numer),
                         platform::ui::vbExclamation, u"Błąd"_s);
}

void PokazBlad(const std::exception &blad)
{
    // An exception that is no DbError has no number of its own, so it is shown with 0 and its
    // what() read as UTF-8.
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&blad))
        PokazBlad(db->number(), db->text());
    else
        PokazBlad(0, QString::fromUtf8(blad.what()));
}

bool PotwierdzUsuniecie(const QString &co)
{
    return platform::ui::MsgBox(basResource::LoadResString(56) + co, platform::ui::vbYesNo | platform::ui::vbQuestion,
                                basResource::LoadResString(53))
           == platform::ui::vbYes;
}

QString AdresPomocy(const QString &temat)
{
    const ProcedureState &s = procedures();
    // The "#" is joined on after the path has become a URL; inside fromLocalFile it would be
    // encoded as part of the file name and the topic would be lost.
    return QUrl::fromLocalFile(QDir(s.KatalogAplikacji).absoluteFilePath(s.PlikPomocy)).toString() + u'#' + temat;
}

void Pomoc(QWidget *okno, const QString &temat) { clsPomoc().PokazPomoc(okno, AdresPomocy(temat)); }

QList<int> PaskiPostepu(int od, int postep)
{
    QList<int> edges;
    if (postep == 0)
        return edges;
    // One percent is 31.95 twips: for 40 the limit is 1278, so from 0 the edges run 0, 8, ...
    // 1272, which makes 160 boxes.
    const long last = std::lround(postep * 31.95);
    for (long x = od; x <= last; x += 8)
        edges.append(int(x));
    return edges;
}

void Status(const QString &tekst, std::optional<int> postep)
{
    ProcedureState &s = procedures();
    StatusStrip *strip = s.PasekStatusu;
    // Leaving here also keeps PostepStatusu as it was, so progress reported to a hidden strip does
    // not move the next starting edge.
    if (!strip || !strip->isVisible())
        return;
    if (!tekst.isEmpty()) {
        strip->lblmsg->setText(tekst + u"..."_s);
        strip->lblmsg->show();
        // repaint() draws at once, so the text is seen even when the caller goes on working
        // without returning to the event loop.
        strip->lblmsg->repaint();
    }
    // A call with text alone begins a new run: the next progress starts again from the left edge.
    if (!postep) {
        s.PostepStatusu = 0;
        return;
    }
    strip->picmsg->show();
    strip->picmsg->draw(PaskiPostepu(s.PostepStatusu, *postep));
    s.PostepStatusu = qint16(*postep);
}

void UkryjStatus()
{
    StatusStrip *strip = procedures().PasekStatusu;
    if (!strip)
        return;
    strip->lblmsg->hide();
    strip->picmsg->clear();
    strip->picmsg->hide();
}

// ---- hints --------------------------------------------------------------------------------

namespace {

QWidget *mainWindow()
{
    QMdiArea *area = procedures().ObszarOkien;
    return area ? area->window() : nullptr;
}

QTimer *hintTimer()
{
    // The timer is found by its object name, so renaming "zegar" in the main window would silently
    // switch the hints off.
    QWidget *main = mainWindow();
    return main ? main->findChild<QTimer *>(u"zegar"_s) : nullptr;
}

// The text waiting in the timer (the old timer's Tag).
QString pendingHint()
{
    QTimer *timer = hintTimer();
    return timer ? timer->property("Tag").toString() : QString();
}

void setPendingHint(const QString &text)
{
    if (QTimer *timer = hintTimer())
        timer->setProperty("Tag", text);
}

QWidget *activeChild()
{
    QMdiArea *area = procedures().ObszarOkien;
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

// The owner is kept as an object name, not a pointer, so a window closed in the meantime leaves
// nothing dangling.
bool ownedByMain() { return mainWindow() && procedures().FormaPodpowiedzi == mainWindow()->objectName(); }

QLabel *hintBox(QWidget *okno) { return okno ? okno->findChild<QLabel *>(u"txtpomoc"_s) : nullptr; }

// The hint box of the window owning the hint, when that window is the main one or the
// active child; null otherwise.
QLabel *ownersBox()
{
    if (ownedByMain())
        return hintBox(mainWindow());
    QWidget *child = activeChild();
    return child && child->objectName() == procedures().FormaPodpowiedzi ? hintBox(child) : nullptr;
}

void place(QLabel *box, const QString &text)
{
    const ProcedureState &s = procedures();
    box->setText(text);
    box->setGeometry(int(s.PodpowiedzX / TwipsPerPixel), int(s.PodpowiedzY / TwipsPerPixel),
                     box->fontMetrics().horizontalAdvance(text) + 100 / TwipsPerPixel, box->sizeHint().height());
}

} // namespace

void PokazPodpowiedz(QWidget *okno, QWidget *kontrolka, const QString &tekst, std::optional<double> lewa)
{
    ProcedureState &s = procedures();
    if (!s.PodpowiedziWlaczone || !okno || !kontrolka)
        return;
    // QRect::bottom() is top + height - 1, hence the + 1 below: top 30 and height 24 give the
    // lower edge 54, or 810 twips.
    const QRect c = kontrolka->geometry();
    QLabel *box = hintBox(okno);
    const bool shown = box && box->isVisible();
    if (tekst == pendingHint() && shown)
        return;
    if (pendingHint().isEmpty() && shown)
        setPendingHint(tekst);
    if (lewa) {
        s.PodpowiedzX = *lewa;
        s.PodpowiedzY = (c.bottom() + 1) * TwipsPerPixel - 150;
    } else {
        s.PodpowiedzX = c.left() * TwipsPerPixel + 200;
        s.PodpowiedzY = (c.bottom() + 1) * TwipsPerPixel + 50;
    }
    // In the main window the height is fixed, whichever branch above has set it.
    if (okno == mainWindow())
        s.PodpowiedzY = 380;
    s.FormaPodpowiedzi = okno->objectName();
    if (!shown) {
        setPendingHint(tekst);
        // start() restarts a running timer, so the delay counts from the latest call.
        if (QTimer *timer = hintTimer())
            timer->start();
        return;
    }
    // A box already on screen moves at once; the Tag filled again makes the next tick show it anew
    // instead of hiding it.
    place(box, tekst);
    setPendingHint(tekst);
}

void ZegarPodpowiedzi()
{
    QTimer *timer = hintTimer();
    if (!timer)
        return;
    const QString text = pendingHint();
    // When another child is active, the owner's box cannot be reached, so the timer runs on and
    // hiding is tried again at the next tick.
    if (text.isEmpty()) {
        // the shown hint's time is up
        if (!ownedByMain() && activeChild() && activeChild()->objectName() != procedures().FormaPodpowiedzi)
            return;
        if (QLabel *box = ownersBox())
            box->hide();
        timer->stop();
        return;
    }
    QLabel *box = ownersBox();
    if (!box)
        return; // the owning child is not the active one: the hint waits
    place(box, text);
    box->show();
    // Clearing the Tag makes the next tick the hiding one; the new interval restarts the timer, so
    // the hint stays up for 1.5 seconds.
    setPendingHint(QString());
    timer->setInterval(1500);
}

void UkryjPodpowiedz()
{
    if (QLabel *box = ownersBox())
        box->hide();
    if (QTimer *timer = hintTimer())
        timer->stop();
}

} // namespace common::basMsg
