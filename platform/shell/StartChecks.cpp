/*
 * Tries out the date rules on two short dates and returns a fixed Polish warning if either comes
 * out wrong, else an empty string.
 */
#include "platform/shell/StartChecks.h"

#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;

namespace platform::shell {

QString dateFormatWarningText()
{
    return u"UWAGA: ustawiony nieprawidłowy format daty.\r\n\r\n"
           "Do prawidłowej pracy niezbędne jest ustawienie formatu daty na 'dd-MM-rrrr'.\r\n"
           "Format daty ustawia się za pomocą:\r\n"
           "Start/Ustawienia/Panel sterowania/Ustawienia regionalne/Zakładka Data."_s;
}

QString dateFormatWarning()
{
    using platform::text::formatDate;
    using platform::text::parseDate;
    const auto first = parseDate(u"1-1-99");
    const auto second = parseDate(u"1-2-99");
    // The 2 has to be the month: read month first, 1-2-99 would be 2 January. The order of the
    // tests keeps a date that failed to parse from being dereferenced.
    const bool ok = first && formatDate(*first).contains(u'-') && second && second->month() == 2;
    return ok ? QString() : dateFormatWarningText();
}

} // namespace platform::shell
