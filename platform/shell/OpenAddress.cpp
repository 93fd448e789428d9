/*
 * Hands an address to the function set for tests, or else to the desktop if it forms a valid QUrl.
 */
#include "platform/shell/OpenAddress.h"

#include "platform/shell/ShellState.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform::shell {

bool openAddress(const QString &address)
{
    if (detail::state().openAddress)
        return detail::state().openAddress(address);
    const QUrl url(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace platform::shell
