#pragma once
// kasa's own amount reading: what a cash window makes of an amount typed either way.

#include "platform/text/Currency.h"

#include <QString>

namespace kasa::basForm {

// The text trimmed and its blanks removed (written back; "" gives 0), read as an amount by the
// Polish format; when it does not read, its first "." becomes "," (or, without a ".", its
// first "," becomes "."; written back too) and it is read again. 0 when neither reads. No
// message.
Currency NaKwote(QString &tekst);

} // namespace kasa::basForm
