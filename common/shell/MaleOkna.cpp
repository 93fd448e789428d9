/*
 * Builds the splash and the about box from one OpisMalychOkien, so two programs can differ in
 * texts, colours and some positions while sharing the layout. Each constructor makes its controls
 * at fixed twip positions and fills the rest from the description; neither class keeps that
 * description, so a later change to it does not reach a window through the class. The version
 * labels and the buttons stay reachable through public members.
 */
#include "common/shell/MaleOkna.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;
using common::marka;
using common::napis;
using common::tlo;
using platform::ui::make;
using platform::ui::tw;
using platform::ui::twRect;

namespace common::shell {

namespace {

const QColor Granat(0, 0, 128);
const QColor Niebieski(0, 0, 192);
const QColor Szary(128, 128, 128);

} // namespace

// The object name set below is also an entry of Zostaja in frmglowna.cpp, so the two must change
// together.
frmstart::frmstart(const OpisMalychOkien &opis, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(u"frmstart"_s);
    setFixedSize(tw(4815), tw(2430));
    tlo(this, QColor(192, 192, 192));
    // Without a screen the window keeps its default position. At 15 twips a pixel it is 321 pixels
    // wide, so on a screen 1920 wide x becomes (1920 - 321) / 2 = 799.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move((s.width() - width()) / 2, (s.height() - height()) / 2 - tw(1000));
    }
    // Made before the frame, so the frame stacks above it although the button covers the whole
    // window. Being disabled, it takes neither clicks nor focus.
    cmd = make<QPushButton>(this, "cmd");
    cmd->setEnabled(false);
    cmd->setGeometry(0, 0, width(), height());
    if (opis.tloPrzycisku)
        tlo(cmd, *opis.tloPrzycisku);
    auto *frame = make<QGroupBox>(this, "Frame1", u"Program chroniony prawem autorskim"_s);
    frame->setGeometry(twRect(opis.lewaRamki, 180, 4455, 2055));
    tlo(frame, Szary);
    napis(frame, "lblsystem", {opis.systemNaEkranie, opis.system, Niebieski, QColor(), 0, false, Qt::AlignRight});
    napis(frame, "lblnazwa", {QRect(180, 1200, 2475, 600), opis.produkt, Granat, QColor(), 24, true});
    marka(frame, 2640, 3840, 1800, opis.rok);
    lblwersja = napis(frame, "lblwersja",
                      {QRect(2520, 240, 1815, 255), u"Wersja "_s + opis.wersja, Qt::black, QColor(), 9.75, true,
                       Qt::AlignRight});
}

frmo::frmo(const OpisMalychOkien &opis, QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmo"_s);
    setWindowTitle(opis.tytulInfo);
    bezMaksymalizacji();
    // An unset colour leaves the form's own background.
    if (opis.tloInfo)
        tlo(this, *opis.tloInfo);
    cmdok = common::przyciskOK(this, QRect(opis.lewyOk, 90, 855, 705));
    // With an empty text no label is made at all, so a lookup of "lblinfo" by name can find
    // nothing.
    if (!opis.opis.isEmpty())
        napis(this, "lblinfo",
              {QRect(180, 120, 4500, 195), opis.opis, Qt::black, QColor(), 0, false, Qt::AlignHCenter});
    napis(this, "lblnazwa",
          {QRect(opis.lewaNazwy, 660, 4485, 555), opis.produkt, Granat, QColor(), 24, true, Qt::AlignHCenter});
    lblwersja = napis(
        this, "lblwersja",
        {QRect(120, 1320, 4665, 360), u"wersja "_s + opis.wersja, Granat, QColor(), 13.5, true, Qt::AlignHCenter});
    napis(this, "lblsystem", {opis.systemWInfo, opis.system, Niebieski, QColor(), 0, false, Qt::AlignRight});
    marka(this, 180, opis.lewaRoku, opis.gornaMarki, opis.rok);
    napis(this, "lbluwaga",
          {QRect(180, 2460, 5295, 915),
           u"Ostrzeżenie: program jest chroniony prawem autorskim. Nieuprawnione kopiowanie lub "
           "rozpowszechnianie programu albo jego części jest zabronione."_s,
           QColor(255, 0, 0), QColor(), 0, false, Qt::AlignHCenter, true});
}

void frmo::Form_Load()
{
    common::basForm::UstawForme(this, 5865, 3990);
    common::basForm::Klepsydra(-1);
}

} // namespace common::shell
