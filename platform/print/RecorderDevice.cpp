#include "platform/print/RecorderDevice.h"

#include <QStringList>

namespace platform::print {

QList<Primitive> RecorderDevice::items(int page, Kind kind) const
{
    QList<Primitive> found;
    if (page >= 1 && page <= pageCount())
        for (const Primitive &p : pages().at(page - 1).items)
            if (p.kind == kind)
                found.append(p);
    return found;
}

QStringList RecorderDevice::texts(int page) const
{
    QStringList found;
    for (const Primitive &p : items(page, Kind::Text))
        found.append(p.text);
    return found;
}

const Primitive *RecorderDevice::findText(const QString &text, int page) const
{
    for (const Page &pg : pages()) {
        if (page != 0 && pg.number != page)
            continue;
        for (const Primitive &p : pg.items)
            if (p.kind == Kind::Text && p.text == text)
                return &p;
    }
    return nullptr;
}

} // namespace platform::print
