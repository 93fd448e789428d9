/*
 * Keeps the widths of header sections as text settings, turning pixels into twips on save and back
 * into whole pixels on load; both directions build the key from the section's logical index.
 */
#include "platform/grid/ColumnWidths.h"

#include "platform/settings/SettingsStore.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <cmath>

using namespace Qt::StringLiterals;

namespace platform::grid {

using platform::ui::TwipsPerPixel;

namespace {
QString key(int column) { return u"COL%1"_s.arg(column + 1); }
} // namespace

bool saveColumnWidths(const QString &app, const QString &section, const QHeaderView *header)
{
    bool ok = true;
    // SaveSetting stands left of &&, so the remaining columns are still written after one has
    // failed.
    for (int i = 0; i < header->count(); ++i)
        ok = platform::settings::SaveSetting(app, section, key(i), QString::number(header->sectionSize(i) * TwipsPerPixel))
             && ok;
    return ok;
}

void loadColumnWidths(const QString &app, const QString &section, QHeaderView *header)
{
    if (platform::settings::GetSetting(app, section, key(0)).isEmpty())
        return;
    for (int i = 0; i < header->count(); ++i) {
        QString text = platform::settings::GetSetting(app, section, key(i)).trimmed();
        text.replace(u',', u'.'); // written in the Polish form by older versions
        bool ok = false;
        const double twips = text.toDouble(&ok);
        // At 15 twips to a pixel, 600 gives 40 pixels; NaN and infinity must not reach lround.
        if (ok && twips >= 0 && std::isfinite(twips))
            header->resizeSection(i, int(std::lround(twips / TwipsPerPixel)));
    }
}

} // namespace platform::grid
