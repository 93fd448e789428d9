/*
 * Places, activates and highlights windows and fields, opens help, and formats quantities and
 * document numbers. Window functions act on the frame that platform::ui::frameOf finds, not on the
 * widget passed in; centring is reckoned in twips and turned back into pixels only for the move.
 * The remembered colour, the help factory, the program folder and the number of quantity places
 * all live in g().
 */
#include "magazyn/core/basMagazyn.h"

#include "interfaces/IHelpViewer.h"
#include "magazyn/core/Globals.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace magazyn::basMagazyn {

namespace {

using platform::ui::TwipsPerPixel;

QSize clientOf(QWidget *frame)
{
    // The parent's size comes first, then the free area of the primary screen; with neither the
    // size is invalid and keepInWorkArea has the last word on the position.
    if (QWidget *parent = frame->parentWidget())
        return parent->size();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().size();
    return {};
}

QSize toTwips(QSize px) { return px * TwipsPerPixel; }

} // namespace

QPoint PolozenieWSrodku(QSize klient, QSize rozmiar)
{
    // A window wider than the client gets a negative corner: 1000 and 1201 give -201 / 2 = -100,
    // while 1000 and 401 give 299.
    return {(klient.width() - rozmiar.width()) / 2, (klient.height() - rozmiar.height()) / 2};
}

void CentrujForme(QWidget *okno, std::optional<QSize> rozmiarTwipy)
{
    if (!okno)
        return;
    QWidget *frame = platform::ui::frameOf(okno);
    if (frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const QSize size = rozmiarTwipy.value_or(toTwips(frame->size()));
    // Uses the requested size, not the present one, so the window is centred once the resize below
    // is done.
    const QPoint at = PolozenieWSrodku(toTwips(clientOf(frame)), size);
    frame->move(at / TwipsPerPixel);
    if (rozmiarTwipy)
        frame->resize(size / TwipsPerPixel);
    platform::ui::keepInWorkArea(okno); // a window larger than the client area starts at its corner
}

void AktywujForme(QWidget *okno)
{
    if (!okno)
        return;
    QWidget *frame = platform::ui::frameOf(okno);
    // Clears only the minimised bit, so a window that was also maximised comes back maximised.
    if (frame->windowState() & Qt::WindowMinimized)
        frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    if (!frame->isVisible())
        frame->show();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    frame->raise();
    // the keys go where the window put them (a list made current), else to the window
    if (QWidget *pole = okno->focusWidget(); pole && okno->isAncestorOf(pole) && pole->isVisible())
        pole->setFocus(Qt::OtherFocusReason);
    else
        okno->setFocus();
}

void Podswietl(QWidget *pole, bool wlacz)
{
    if (!pole)
        return;
    // Calls go in pairs: a field must get its colour back before another is highlighted, because a
    // second highlight overwrites the one remembered colour.
    QPalette palette = pole->palette();
    const QPalette::ColorRole role = pole->backgroundRole();
    if (wlacz) {
        // The mask drops the alpha byte and keeps red, green and blue; fromRgb makes the colour
        // opaque again.
        g().ZapamietanyKolor = palette.color(role).rgb() & 0xFFFFFFu;
        palette.setColor(role, QColor(255, 255, 0));
    } else {
        palette.setColor(role, QColor::fromRgb(g().ZapamietanyKolor));
    }
    pole->setPalette(palette);
    // Without this a plain widget would not paint its palette's background; it stays on after the
    // colour is restored.
    pole->setAutoFillBackground(true);
}

QString AdresPomocy(const QString &temat)
{
    QString address = QDir(g().KatalogAplikacji).filePath(u"magazyn.htm"_s);
    if (!temat.isEmpty())
        address += u'#' + temat;
    return address;
}

void PokazPomoc(QWidget *okno, const QString &temat)
{
    if (!g().NowaPomoc)
        return;
    try {
        // The viewer is owned here and destroyed when the block ends, right after Pokaz returns.
        std::unique_ptr<IHelpViewer> viewer = g().NowaPomoc();
        if (!viewer)
            return;
        viewer->UstawDokument(AdresPomocy(temat));
        viewer->UstawWlasciciela(okno ? okno->window() : nullptr);
        viewer->Pokaz();
    } catch (...) {
        // help never stops the work
    }
}

QString FormatIlosci()
{
    // Three places give "### ### ##0.000"; a negative setting counts as zero and leaves the
    // pattern ending in the point.
    return u"### ### ##0."_s + QString(qMax(0, g().MiejscaIlosci), u'0');
}

QString BezKresek(const QString &tekst) { return tekst.trimmed().remove(u'-'); }

QString printedNumber(const QString &nrRozszerzenie, qint16 numerTekstowy, bool zakladChroniony)
{
    if (zakladChroniony || numerTekstowy != 1)
        return nrRozszerzenie;
    QStringList parts = nrRozszerzenie.trimmed().split(u'/');
    // Padding to four parts lets the indexes below be read without checking how many the number
    // had.
    while (parts.size() < 4)
        parts.append(QString());
    QString text = parts[1] + u'/' + parts[0] + u'/' + parts[2];
    if (!parts[3].isEmpty())
        text += u'/' + parts[3];
    return text;
}

Currency ZaokraglijDoCalych(Currency kwota) { return kwota.roundToStep(Currency::fromUnits(1)); }

} // namespace magazyn::basMagazyn

namespace magazyn::basMain {
void Centruj(QWidget *okno) { basMagazyn::CentrujForme(okno); }
}
