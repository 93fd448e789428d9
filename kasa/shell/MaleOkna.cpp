#include "kasa/shell/MaleOkna.h"

#include "kasa/shell/Program.h"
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

namespace kasa {

namespace {

const QString Rok = u"2022"_s;
const QString System = u"Dla Windows 7 / 8 / 10"_s;
const QColor Granat(0, 0, 128);
const QColor Niebieski(0, 0, 192);

} // namespace

frmstart::frmstart(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(u"frmstart"_s);
    setFixedSize(tw(4815), tw(2430));
    tlo(this, QColor(192, 192, 192));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move((s.width() - width()) / 2, (s.height() - height()) / 2 - tw(1000));
    }
    cmd = make<QPushButton>(this, "cmd");
    cmd->setEnabled(false);
    cmd->setGeometry(0, 0, width(), height());
    tlo(cmd, QColor(0, 128, 0));
    auto *frame = make<QGroupBox>(this, "Frame1", u"Program chroniony prawem autorskim"_s);
    frame->setGeometry(twRect(180, 180, 4455, 2055));
    tlo(frame, QColor(128, 128, 128));
    napis(frame, "lblsystem",
          {QRect(1230, 690, 3105, 435), System, Niebieski, QColor(), 0, false, Qt::AlignRight});
    napis(frame, "lblnazwa", {QRect(180, 1200, 2475, 600), Program::NazwaProduktu(), Granat, QColor(), 24, true});
    marka(frame, 2640, 3840, 1800, Rok);
    lblwersja = napis(frame, "lblwersja",
                      {QRect(2520, 240, 1815, 255), u"Wersja "_s + Program::Wersja(), Qt::black, QColor(), 9.75,
                       true, Qt::AlignRight});
}

frmo::frmo(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmo"_s);
    setWindowTitle(Program::NazwaProduktu());
    bezMaksymalizacji();
    cmdok = common::przyciskOK(this, QRect(4800, 90, 855, 705));
    napis(this, "lblnazwa",
          {QRect(120, 660, 4485, 555), Program::NazwaProduktu(), Granat, QColor(), 24, true, Qt::AlignHCenter});
    lblwersja = napis(this, "lblwersja",
                      {QRect(120, 1320, 4665, 360), u"wersja "_s + Program::Wersja(), Granat, QColor(), 13.5, true,
                       Qt::AlignHCenter});
    napis(this, "lblsystem", {QRect(960, 1800, 4440, 195), System, Niebieski, QColor(), 0, false, Qt::AlignRight});
    marka(this, 180, 1380, 2130, Rok);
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

} // namespace kasa
