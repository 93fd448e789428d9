#pragma once
// Amounts in tests: from a decimal text ("12,30" or "12.30") or from raw ten-thousandths.

#include "platform/text/Currency.h"

#include <QString>
#include <cstdint>

inline Currency cur(const char *text) { return Currency::fromDecimalText(QString::fromUtf8(text)); }
inline Currency raw(std::int64_t r) { return Currency::fromRaw(r); }
