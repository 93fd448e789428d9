/*
 * Supplies the texts and places for the shared small windows and builds the contact window from
 * nested frames and labels. Places are written in twips and turned into pixels when a widget is
 * placed, 15 twips to a pixel at 96 dpi.
 */
#include "przelewy/shell/MaleOkna.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "przelewy/shell/Program.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using common::napis;
using common::przyciskOK;
using platform::ui::make;
using platform::ui::twRect;

namespace przelewy {

common::shell::OpisMalychOkien opisMalychOkien()
{
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new one goes in at its declared place.
    return {.produkt = Program::NazwaProduktu(),
            .wersja = Program::Wersja(),
            .rok = u"2023"_s,
            .system = u"Dla Windows 7 / 8 / 10 / 11"_s,
            .lewaRamki = 240,
            .systemNaEkranie = QRect(1350, 660, 3015, 435),
            .tytulInfo = Program::NazwaProduktu() + u' ',
            .tloInfo = QColor(128, 128, 128),
            .opis = u"Program do wystawiania przelewów i wpłat"_s,
            .lewyOk = 4680,
            .lewaNazwy = 240,
            .systemWInfo = QRect(2250, 1800, 3255, 435),
            .lewaRoku = 1410,
            .gornaMarki = 1980};
}

frmhotline::frmhotline(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmhotline"_s);
    setWindowTitle(u"Gorąca linia - Orvat Welkarion Sp. z o.o."_s);
    bezMaksymalizacji();
    cmdok = przyciskOK(this, QRect(5700, 2700, 1275, 435));
    // The QRect only carries four numbers in twips; twRect converts them for setGeometry.
    const auto ramka = [this](const char *name, QRect place) {
        auto *f = make<QGroupBox>(this, name);
        f->setGeometry(twRect(place.x(), place.y(), place.width(), place.height()));
        return f;
    };
    QGroupBox *nazwa = ramka("fraNazwa", QRect(60, 0, 4515, 1035));
    QLabel *firma = napis(nazwa, "lblfirma",
                          {QRect(120, 300, 4335, 555), u"Orvat Welkarion"_s, QColor(0, 0, 128),
                           QColor(192, 192, 192), 24, true, Qt::AlignHCenter});
    // Starts from a copy of the label's font, so that only the family changes and the size and
    // weight set by napis remain.
    QFont times = firma->font();
    times.setFamily(u"Times New Roman"_s);
    firma->setFont(times);
    napis(ramka("fraAdres", QRect(60, 990, 4515, 735)), "lbladres",
          {.place = QRect(120, 180, 4275, 495),
           .text = u"Orvat Welkarion Sp. z o.o., ul. Przykładowa 1, 00-950 Warszawa"_s});
    napis(ramka("fraTelefon", QRect(60, 1770, 4515, 675)), "lbltelefon",
          {.place = QRect(120, 180, 4275, 435),
           .text = u"Tel. (22) 000 00 00 - dla użytkowników z ważną licencją"_s});
    napis(ramka("fraEmail", QRect(60, 2490, 4515, 735)), "lblemail",
          {.place = QRect(120, 180, 4275, 495), .text = u"E-mail: pomoc@welkarion.pl"_s});
    QGroupBox *rada = ramka("fraUwaga", QRect(4620, -30, 3435, 2535));
    napis(rada, "lblUwaga", {QRect(1380, 300, 1500, 330), u"Uwaga:"_s, QColor(255, 0, 0), QColor(), 12});
    auto *wewn = make<QGroupBox>(rada, "fraRada");
    // The place counts from the corner of the surrounding frame, its parent, not from the window.
    wewn->setGeometry(twRect(120, 720, 3195, 1695));
    napis(wewn, "lblRada",
          {QRect(60, 120, 3075, 1515),
           u"Pamiętaj w razie problemów zawsze najpierw kliknij przycisk 'Pomoc' - dostępny w każdym okienku. "
           "Powinieneś znaleźć tam wszystkie informacje na temat aktualnie wykonywanej operacji."_s,
           Qt::black, QColor(), 0, false, Qt::AlignHCenter});
}

void frmhotline::Form_Load()
{
    // The size must take in the outermost frames: the right one ends at 4620 + 3435 = 8055 of
    // 8205, the lowest on the left at 2490 + 735 = 3225 of 3720.
    common::basForm::UstawForme(this, 8205, 3720);
    common::basForm::Klepsydra(-1);
}

} // namespace przelewy
