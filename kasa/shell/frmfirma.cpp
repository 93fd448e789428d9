#include "kasa/shell/frmfirma.h"

#include "kasa/core/Globals.h"

#include <QGridLayout>

using namespace Qt::StringLiterals;

namespace kasa {

// A name the company list refuses keeps the window in edit mode; a check tag of no check passes.
frmfirma::frmfirma(Uslugi uslugi, QWidget *parent)
    : common::OknoFirmy({.uslugi = std::move(uslugi),
                         .stan = &g(),
                         .nazwa = common::NazwaNaLiscie::Wymagana,
                         .nieznany = common::basSprawdz::NieznanyZnacznik::Pomin,
                         .wysokosc = 3915},
                        parent)
{
    txtNip = dodajPole("txtNip", 13, u"NIP"_s, 5, 0, u"NIP"_s, common::InputField::Nip);
    txtRegon = dodajPole("txtRegon", 50, u"REGON"_s, 5, 2, u"REGON"_s);
    txtPesel = dodajPole("txtPesel", 11, u"PESEL"_s, 6, 0, u"PESEL"_s);
    siatkaDanych()->setRowStretch(7, 1);
}

} // namespace kasa
