/*
 * Gives the shared date-range dialog its grey background and its starting values: the constructor
 * paints, Form_Load fills the lists and dates.
 */
#include "przelewy/transfers/frmKryteriaDaty.h"

#include "common/procedures/basForm.h"
#include "common/procedures/basResource.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace przelewy {

frmKryteriaDaty::frmKryteriaDaty(QWidget *parent) : common::frmKryteriaDaty(parent)
{
    setAutoFillBackground(true);
    QPalette szary = palette();
    szary.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(szary);
}

void frmKryteriaDaty::Form_Load()
{
    common::basForm::WysrodkujNaEkranie(this);
    common::basResource::UstawNapisyPrzyciskow(this, false);
    common::basForm::WypelnijLata(lstrok);
    common::basForm::WypelnijMiesiace(lstmies, false);
    // Both fields get the same day, so the range starts as a single day, today to today.
    for (QLineEdit *pole : std::as_const(txtdata))
        pole->setText(common::basForm::DataTekst(QDate::currentDate()));
    common::basForm::Klepsydra(-1);
}

} // namespace przelewy
