#include "common/procedures/clsPomoc.h"

#include "platform/shell/OpenAddress.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace common {

void clsPomoc::PokazPomoc(QWidget *, const QString &adres)
{
    if (platform::shell::openAddress(adres))
        return;
    // the clerk is told in his language what failed, the help file missing first
    const QUrl url(adres);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        platform::ui::MsgBox(u"Nie znaleziono pliku pomocy:\r\n"_s + QDir::toNativeSeparators(url.toLocalFile()),
                             platform::ui::vbExclamation, u"Pomoc"_s);
    else
        platform::ui::MsgBox(u"Nie można otworzyć strony pomocy:\r\n"_s + adres, platform::ui::vbExclamation,
                             u"Pomoc"_s);
}

} // namespace common
