#pragma once
// Faces named by the printouts and the installed faces that stand in for them.

#include "platform/print/PrintTypes.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QString>

namespace platform::print {

// Name as a printout gives it -> installed family with the same metrics.
const QList<QPair<QString, QString>> &faceTable();

// The family to use for a face name: blanks trimmed, case ignored, the " CE"
// (Central European) suffix dropped; a name outside the table is used as it is.
QString resolveFace(const QString &name);

// The Qt font of a font state, with its size multiplied by sizeScale. Kerning and
// hinting are off so widths are the plain sum of the glyph advances at any resolution.
QFont qtFont(const FontState &state, double sizeScale = 1.0);

} // namespace platform::print
