#pragma once
// The small windows of kasa: the splash and the about box on the shared bodies, with kasa's
// texts and places.

#include "common/shell/MaleOkna.h"

namespace kasa {

// What kasa's splash and about box show.
common::shell::OpisMalychOkien opisMalychOkien();

class frmstart : public common::shell::frmstart {
    Q_OBJECT
public:
    explicit frmstart(QWidget *parent = nullptr) : common::shell::frmstart(opisMalychOkien(), parent) { }
};

// "Duve": the program's name and version.
class frmo : public common::shell::frmo {
    Q_OBJECT
public:
    explicit frmo(QWidget *parent = nullptr) : common::shell::frmo(opisMalychOkien(), parent) { }
};

using common::frmglowna_img;

} // namespace kasa
