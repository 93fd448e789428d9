#pragma once
// The small windows of przelewy: the splash and the about box on the shared bodies with
// przelewy's texts and places, the support contact and the background picture of the main
// window.

#include "common/shell/MaleOkna.h"

class QPushButton;

namespace przelewy {

// What przelewy's splash and about box show.
common::shell::OpisMalychOkien opisMalychOkien();

class frmstart : public common::shell::frmstart {
    Q_OBJECT
public:
    explicit frmstart(QWidget *parent = nullptr) : common::shell::frmstart(opisMalychOkien(), parent) { }
};

// "Dadudude ": the program's name and version.
class frmo : public common::shell::frmo {
    Q_OBJECT
public:
    explicit frmo(QWidget *parent = nullptr) : common::shell::frmo(opisMalychOkien(), parent) { }
};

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
