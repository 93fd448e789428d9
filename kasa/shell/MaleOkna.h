#pragma once
// The small windows of kasa: the splash and the about box on the shared bodies, with kasa's
// texts and places.

#include "common/shell/MaleOkna.h"

namespace kasa {

// What kasa's splash and about box show.
common::shell::OpisMalychOkien opisMalychOkien();

// The splash and the about box, each made with opisMalychOkien().
using common::shell::frmo;
using common::shell::frmstart;

using common::frmglowna_img;

} // namespace kasa
