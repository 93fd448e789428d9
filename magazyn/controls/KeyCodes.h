#pragma once
// Keys as the old windows saw them: Windows virtual-key codes and the shift bits
// 1 Shift, 2 Ctrl, 4 Alt. BARCODE.ini and the goods-line grid keep keys in this form.

#include <Qt>

class QKeyEvent;

namespace magazyn {

inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyF2 = 113;
inline constexpr int vbKeyF3 = 114;

inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// The virtual-key code of a Qt key (letters as capitals, digits as digits); 0 when it has none.
int virtualKey(int qtKey);
int virtualKey(const QKeyEvent *event);
// The Qt key of a virtual-key code (the inverse of virtualKey); 0 when none.
int qtKey(int virtualKeyCode);
// The shift bits of keyboard modifiers.
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace magazyn
