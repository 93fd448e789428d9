#include "przelewy/shell/MaleOkna.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"
#include "przelewy/shell/Program.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::tw;
using platform::ui::twRect;

namespace przelewy {

namespace {

const QColor Szary(128, 128, 128);

struct Napis {
    QRect place; // twips
    QString text;
    QColor fore = Qt::black;
    QColor back{};        // none: transparent
    double points = 0;    // 0: the window's size
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    bool border = false;
};

QLabel *napis(QWidget *parent, const char *name, const Napis &n)
{
    auto *l = make<QLabel>(parent, name, n.text);
    l->setGeometry(twRect(n.place.x(), n.place.y(), n.place.width(), n.place.height()));
    l->setAlignment(n.align | Qt::AlignVCenter);
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, n.fore);
    if (n.back.isValid()) {
        l->setAutoFillBackground(true);
        p.setColor(QPalette::Window, n.back);
    }
    l->setPalette(p);
    QFont f = l->font();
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

// The product line shared by the splash and the about box.
void marka(QWidget *parent, int leftName, int leftYear, int top)
{
    napis(parent, "lblwelkarion", {QRect(leftName, top, 1215, 195), u"WELKARION"_s, Qt::white, QColor(0, 0, 255), 8.25,
                                   true, Qt::AlignHCenter});
    napis(parent, "lblrok", {QRect(leftYear, top, 525, 195), u"2023"_s, Qt::white, QColor(255, 0, 0), 8.25, true,
                             Qt::AlignHCenter});
}

QPushButton *przyciskOK(QWidget *okno, QRect place)
{
    auto *ok = make<QPushButton>(okno, "cmdok", u"&OK"_s);
    ok->setGeometry(twRect(place.x(), place.y(), place.width(), place.height()));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, okno, [okno] { platform::ui::closeWindow(okno); });
    return ok;
}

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
    auto *frame = make<QGroupBox>(this, "Frame1", u"Program chroniony prawem autorskim"_s);
    frame->setGeometry(twRect(240, 180, 4455, 2055));
    tlo(frame, Szary);
    lblwersja = napis(frame, "lblwersja", {QRect(2520, 240, 1815, 255), u"Wersja "_s + Program::Wersja(), Qt::black,
                                            QColor(), 9.75, true, Qt::AlignRight});
    napis(frame, "lblsystem", {QRect(1350, 660, 3015, 435), u"Dla Windows 7 / 8 / 10 / 11"_s, QColor(0, 0, 192),
                               QColor(), 0, false, Qt::AlignRight});
    napis(frame, "lblnazwa", {QRect(180, 1200, 2475, 600), Program::NazwaProduktu(), QColor(0, 0, 128), QColor(), 24, true});
    marka(frame, 2640, 3840, 1800);
}

frmo::frmo(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmo"_s);
    setWindowTitle(Program::NazwaProduktu() + u' ');
    bezMaksymalizacji();
    tlo(this, Szary);
    cmdok = przyciskOK(this, QRect(4680, 90, 855, 705));
    napis(this, "lblinfo", {QRect(180, 120, 4500, 195), u"Program do wystawiania przelewów i wpłat"_s, Qt::black,
                            QColor(), 0, false, Qt::AlignHCenter});
    napis(this, "lblnazwa", {QRect(240, 660, 4485, 555), Program::NazwaProduktu(), QColor(0, 0, 128), QColor(), 24, true,
                             Qt::AlignHCenter});
    lblwersja = napis(this, "lblwersja", {QRect(120, 1320, 4665, 360), u"wersja "_s + Program::Wersja(),
                                          QColor(0, 0, 128), QColor(), 13.5, true, Qt::AlignHCenter});
    napis(this, "lblsystem", {QRect(2250, 1800, 3255, 435), u"Dla Windows 7 / 8 / 10 / 11"_s, QColor(0, 0, 192),
                              QColor(), 0, false, Qt::AlignRight});
    marka(this, 180, 1410, 1980);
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

frmhotline::frmhotline(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmhotline"_s);
    setWindowTitle(u"Gorąca linia - Orvat Welkarion Sp. z o.o."_s);
    bezMaksymalizacji();
    cmdok = przyciskOK(this, QRect(5700, 2700, 1275, 435));
    const auto ramka = [this](const char *name, QRect place) {
        auto *f = make<QGroupBox>(this, name);
        f->setGeometry(twRect(place.x(), place.y(), place.width(), place.height()));
        return f;
    };
    QGroupBox *nazwa = ramka("fraNazwa", QRect(60, 0, 4515, 1035));
    QLabel *firma = napis(nazwa, "lblfirma", {QRect(120, 300, 4335, 555), u"Orvat Welkarion"_s, QColor(0, 0, 128),
                                              QColor(192, 192, 192), 24, true, Qt::AlignHCenter});
    QFont times = firma->font();
    times.setFamily(u"Times New Roman"_s);
    firma->setFont(times);
    napis(ramka("fraAdres", QRect(60, 990, 4515, 735)), "lbladres",
          {.place = QRect(120, 180, 4275, 495),
           .text = u"Orvat Welkarion Sp. z o.o., ul. Przykładowa 1, 00-950 Warszawa"_s});
    napis(ramka("fraTelefon", QRect(60, 1770, 4515, 675)), "lbltelefon",
          {.place = QRect(120, 180, 4275, 435), .text = u"Tel. (22) 000 00 00 - dla użytkowników z ważną licencją"_s});
    napis(ramka("fraEmail", QRect(60, 2490, 4515, 735)), "lblemail",
          {.place = QRect(120, 180, 4275, 495), .text = u"E-mail: pomoc@welkarion.pl"_s});
    QGroupBox *rada = ramka("fraUwaga", QRect(4620, -30, 3435, 2535));
    napis(rada, "lblUwaga", {QRect(1380, 300, 1500, 330), u"Uwaga:"_s, QColor(255, 0, 0), QColor(), 12});
    auto *wewn = make<QGroupBox>(rada, "fraRada");
    wewn->setGeometry(twRect(120, 720, 3195, 1695));
    napis(wewn, "lblRada",
          {QRect(60, 120, 3075, 1515),
           u"Pamiętaj w razie problemów zawsze najpierw kliknij przycisk 'Pomoc' - dostępny w każdym okienku. "
           "Powinieneś znaleźć tam wszystkie informacje na temat aktualnie wykonywanej operacji."_s,
           Qt::black, QColor(), 0, false, Qt::AlignHCenter});
}

void frmhotline::Form_Load()
{
    common::basForm::UstawForme(this, 8205, 3720);
    common::basForm::Klepsydra(-1);
}

frmglowna_img::frmglowna_img(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmglowna_img"_s);
    setFixedSize(tw(5790), tw(4005));
    tlo(this, Szary);
    obrazek_nowy = make<QLabel>(this, "obrazek_nowy");
    obrazek_nowy->setGeometry(twRect(360, 180, 4515, 2895));
    obrazek_nowy->hide();
    setEnabled(false);
}

} // namespace przelewy
