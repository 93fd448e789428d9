#pragma once
// An amount or a document's number written into a sentence of a message.

#include "platform/text/Currency.h"

#include <QString>

namespace common::basForm {

// The amount as KwotaTekst writes it, for a sentence of a message: its blanks do not break, so
// a message box never wraps a line inside the figure.
QString KwotaWZdaniu(Currency kwota);

// A document's number ("KP 2/WIS1/2026") for a sentence of a message: its blanks do not break and
// no line is broken after its slashes, so a message box shows it whole on one line.
QString NumerWZdaniu(const QString &numer);

} // namespace common::basForm
