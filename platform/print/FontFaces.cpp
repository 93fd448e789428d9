#include "platform/print/FontFaces.h"

using namespace Qt::StringLiterals;

namespace platform::print {

const QList<QPair<QString, QString>> &faceTable()
{
    static const QList<QPair<QString, QString>> table{
        {u"Arial"_s, u"Liberation Sans"_s},
        {u"Times New Roman"_s, u"Liberation Serif"_s},
        {u"Courier New"_s, u"Liberation Mono"_s},
        {u"MS Sans Serif"_s, u"Liberation Sans"_s},
    };
    return table;
}

QString resolveFace(const QString &name)
{
    QString face = name.trimmed();
    if (face.endsWith(QLatin1String(" CE"), Qt::CaseInsensitive))
        face = face.chopped(3).trimmed();
    for (const auto &[from, to] : faceTable())
        if (face.compare(from, Qt::CaseInsensitive) == 0)
            return to;
    return name.trimmed();
}

QFont qtFont(const FontState &state, double sizeScale)
{
    QFont font(resolveFace(state.name));
    font.setPointSizeF(state.size * sizeScale);
    font.setBold(state.bold);
    font.setItalic(state.italic);
    font.setUnderline(state.underline);
    font.setStrikeOut(state.strikethrough);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace platform::print
