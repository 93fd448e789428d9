/*
 * Reads a typed amount in two attempts, the second after swapping the decimal separator in the
 * caller's own string.
 */
#include "kasa/core/basForm.h"

#include "common/checks/FieldChecks.h"
#include "common/procedures/basForm.h"

using namespace Qt::StringLiterals;

namespace kasa::basForm {

Currency NaKwote(QString &tekst)
{
    try {
        return common::basForm::NaKwote(tekst);
    } catch (const common::ConversionError &) {
        // the other separator
    }
    // Only one character changes: "1.234.5" becomes "1,234.5", and its second dot stays.
    if (const qsizetype dot = tekst.indexOf(u'.'); dot >= 0)
        tekst[dot] = u',';
    else if (const qsizetype comma = tekst.indexOf(u','); comma >= 0)
        tekst[comma] = u'.';
    return common::readNumber(tekst).value_or(Currency());
}

} // namespace kasa::basForm
