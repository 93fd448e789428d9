/*
 * Translates keys between Qt codes and virtual-key codes in both directions, and modifiers into
 * shift bits. Letters and digits pass through unchanged; other keys go through one table, which
 * both directions search from the start.
 */
#include "magazyn/controls/KeyCodes.h"

#include <QKeyEvent>
#include <array>
#include <utility>

namespace magazyn {

namespace {

// Keys whose code is not their character.
constexpr std::array<std::pair<int, int>, 34> Named{{
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, 27},    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},       {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},      {Qt::Key_Up, 38},        {Qt::Key_Right, 39},     {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},    {Qt::Key_F1, 112},       {Qt::Key_F2, 113},
    {Qt::Key_F3, 114},       {Qt::Key_F4, 115},       {Qt::Key_F5, 116},       {Qt::Key_F6, 117},
    {Qt::Key_F7, 118},       {Qt::Key_F8, 119},       {Qt::Key_F9, 120},       {Qt::Key_F10, 121},
    {Qt::Key_F11, 122},      {Qt::Key_F12, 123},
}};

} // namespace

int virtualKey(int key)
{
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // Qt uses the same codes for these
    for (const auto &[q, vk] : Named)
        if (q == key)
            return vk;
    // Punctuation ends here: Qt::Key_Minus is neither a letter or digit nor in the table, so it
    // gives 0.
    return 0;
}

int virtualKey(const QKeyEvent *event) { return virtualKey(event->key()); }

int qtKey(int code)
{
    // Capitals only: 'a', 97, falls through to the table and gives 0.
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return code;
    // The first match wins, so table order matters: 9 gives Key_Tab, not Key_Backtab, and 13 gives
    // Key_Return, not Key_Enter.
    for (const auto &[q, vk] : Named)
        if (vk == code)
            return q;
    return 0;
}

int shiftState(Qt::KeyboardModifiers m)
{
    // Shift with Alt gives 1 | 4 = 5.
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0)
           | (m & Qt::AltModifier ? vbAltMask : 0);
}

} // namespace magazyn
