#pragma once
// An amount written into a sentence of a message.

#include "platform/text/Currency.h"

#include <QString>

namespace common::basForm {

// The amount as KwotaTekst writes it, for a sentence of a message: its blanks do not break, so
// a message box never wraps a line inside the figure.
QString KwotaWZdaniu(Currency kwota);

} // namespace common::basForm
