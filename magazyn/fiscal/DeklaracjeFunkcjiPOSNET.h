#pragma once
// The fiscal receipt of a saved sales document: one document sent to the fiscal printer as one
// fiscal transaction, and the PTU letter of a VAT rate.

#include "interfaces/IFiscalPrinter.h"

#include <QString>

namespace magazyn::DeklaracjeFunkcjiPOSNET {

// The PTU letter of `stawka`: the first of slots 1..6 whose rate, written in the shortest form
// with a decimal comma ("23", "5,5", "0"), equals the text gives "A".."F"; slot 7 is never
// compared; otherwise "Z" for "zw", or "" after the message
// "Nie znaleziono odpowiedniej stawki VAT - " + stawka.
QString LiteraPTU(const IFiscalPrinter::PtuRates &stawki, const QString &stawka);

// Sends the sales document `id` of the open company to `drukarka` (null: the driver could not be
// loaded) with the header and footer lines of the settings. Every line is checked before the
// transaction opens; a refusal once it is open cancels it. True only when the closing was
// accepted: the receipt is printed once. False after a message when nothing was printed.
bool DrukujParagon(IFiscalPrinter *drukarka, qint32 id);

} // namespace magazyn::DeklaracjeFunkcjiPOSNET
