#pragma once
// The small windows of przelewy: the splash and the about box on the shared bodies with
// przelewy's texts and places, the support contact and the background picture of the main
// window.

#include "common/shell/MaleOkna.h"

class QPushButton;

namespace przelewy {

// What przelewy's splash and about box show.
common::shell::OpisMalychOkien opisMalychOkien();

// The splash and the about box, each made with opisMalychOkien().
using common::shell::frmo;
using common::shell::frmstart;

// "Gorąca linia - Orvat Welkarion Sp. z o.o.": how to reach the maker.
class frmhotline : public common::Forma {
    Q_OBJECT
public:
    explicit frmhotline(QWidget *parent = nullptr);
    QPushButton *cmdok;

protected:
    void Form_Load() override;
};

using common::frmglowna_img;

} // namespace przelewy
