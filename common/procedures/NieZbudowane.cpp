/*
 * Tells the user in a message box that a command is not available yet; the wording can also be
 * fetched without opening the box.
 */
#include "common/procedures/NieZbudowane.h"

#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace common {

QString NieZbudowaneTekst(const QString &funkcja)
{
    return u"Funkcja „%1” nie jest jeszcze zbudowana w tej wersji programu."_s.arg(funkcja);
}

void NieZbudowane(const QString &funkcja)
{
    platform::ui::MsgBox(NieZbudowaneTekst(funkcja), platform::ui::vbInformation, u"Funkcja niedostępna"_s);
}

} // namespace common
