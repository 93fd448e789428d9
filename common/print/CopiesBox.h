#pragma once
// Parts of the copies dialog and the preview window: twips as pixels, and the copies box
// (digits only as typed; on leaving it, a text that is no whole number is reported).

#include <QRect>
#include <QString>
#include <functional>

class QLineEdit;

namespace common::detail {

inline constexpr int Twip = 15; // twips a pixel of the window layouts

// A design rectangle in twips as pixels.
inline QRect tw(int left, int top, int width, int height)
{
    return QRect(left / Twip, top / Twip, width / Twip, height / Twip);
}

// Installs the key filter and the check on the box; `left` runs after the check.
void makeCopiesBox(QLineEdit *box, std::function<void()> left = {});
// The copies a text stands for: its number rounded, never below 1.
int copiesOf(const QString &text);

} // namespace common::detail
