#include "magazyn/shell/NieZbudowane.h"

#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace magazyn {

void NieZbudowane(const QString &funkcja)
{
    platform::ui::MsgBox(u"Funkcja „%1” nie jest jeszcze zbudowana w tej wersji programu."_s.arg(funkcja),
                         platform::ui::vbInformation, u"Funkcja niedostępna"_s);
}

} // namespace magazyn
