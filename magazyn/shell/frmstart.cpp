/*
 * Builds two fixed-size widgets entirely in their constructors: a splash window with the program's
 * name and version, and a green panel showing the name. Their texts come from Program when the
 * widget is constructed and are not refreshed here. Every child has a Qt parent that deletes it,
 * so the public pointers are valid only while their widget lives.
 */
#include "magazyn/shell/frmstart.h"

#include "magazyn/shell/Program.h"
#include "platform/ui/Twips.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

using platform::ui::TwipsPerPixel;

QLabel *label(QWidget *parent, const QString &name, const QString &text, QColor fore, QColor back = QColor())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, fore);
    // The default QColor is invalid, so a label given no back colour stays unfilled and its
    // parent's grey shows through.
    if (back.isValid()) {
        l->setAutoFillBackground(true);
        p.setColor(QPalette::Window, back);
    }
    l->setPalette(p);
    return l;
}

} // namespace

frmstart::frmstart(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"frmstart"_s);
    setFixedSize(4815 / TwipsPerPixel, 2430 / TwipsPerPixel);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centred, then raised by 1000 twips; with no primary screen the position is left to the
        // window system.
        move((s.width() - width()) / 2, (s.height() - height()) / 2 - 1000 / TwipsPerPixel);
    }
    // Created before the frame because later siblings stack on top: the frame covers its middle
    // and leaves a green rim 12 pixels wide.
    cmd = new QPushButton(this);
    cmd->setObjectName(u"cmd"_s);
    cmd->setEnabled(false);
    cmd->setGeometry(0, 0, width(), height());
    cmd->setStyleSheet(u"background-color: #00C000; border: none;"_s);

    auto *frame = new QWidget(this);
    frame->setObjectName(u"Frame1"_s);
    frame->setGeometry(12, 12, width() - 24, height() - 24);
    // The #Frame1 selector keeps the grey off the child labels, which would otherwise inherit it
    // over their own colours.
    frame->setStyleSheet(u"QWidget#Frame1 { background-color: #808080; }"_s);
    auto *layout = new QVBoxLayout(frame);
    lblNazwa = label(frame, u"lblNazwa"_s, Program::NazwaProgramu(), QColor(0, 0, 0x80));
    QFont big = lblNazwa->font();
    big.setPointSize(24);
    big.setBold(true);
    lblNazwa->setFont(big);
    lblwersja = label(frame, u"lblwersja"_s, u"Wersja "_s + Program::Wersja(), Qt::black);
    QFont bold = lblwersja->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    lblwersja->setFont(bold);
    lblwersja->setAlignment(Qt::AlignRight);
    lblbit = label(frame, u"lblbit"_s, u"dla Windows 7 / 8 / 10 / 11"_s, Qt::black);
    layout->addWidget(lblNazwa);
    layout->addWidget(lblwersja);
    layout->addWidget(lblbit);
    auto *row = new QHBoxLayout;
    row->addWidget(label(frame, u"Label7"_s, u"WELKARION"_s, Qt::white, QColor(0, 0, 0xFF)));
    row->addStretch();
    row->addWidget(label(frame, u"Label8"_s, u"2023"_s, Qt::white, QColor(0xFF, 0, 0)));
    layout->addLayout(row);
}

frmglowna_img::frmglowna_img(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmglowna_img"_s);
    setFixedSize(5895 / TwipsPerPixel, 8325 / TwipsPerPixel);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x55, 0xB4, 0x62));
    setPalette(p);
    obrazek_rurirididevi = new QLabel(this);
    obrazek_rurirididevi->setObjectName(u"obrazek_rurirididevi"_s);
    // The label is 60 twips smaller each way: at 15 twips per pixel, a 2-pixel green margin on
    // every side.
    obrazek_rurirididevi->setGeometry(2, 2, 5835 / TwipsPerPixel, 8265 / TwipsPerPixel);
    obrazek_rurirididevi->setAlignment(Qt::AlignCenter);
    obrazek_rurirididevi->setText(Program::NazwaProgramu());
    // Disabling the panel disables its label too, so neither takes mouse or keyboard input.
    setEnabled(false);
}

} // namespace magazyn
