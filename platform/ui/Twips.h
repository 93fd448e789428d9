#pragma once
// Window positions and sizes given in twips, at 15 twips a pixel.

#include <QRect>

namespace platform::ui {

inline constexpr int TwipsPerPixel = 15;
inline constexpr int Twip = TwipsPerPixel; // the short name the window layouts use

// Pixels of a length in twips (the fraction dropped).
constexpr int tw(int twips)
{
    return twips / TwipsPerPixel;
}

// A rectangle given as left, top, width and height in twips.
constexpr QRect twRect(int left, int top, int width, int height)
{
    return QRect(tw(left), tw(top), tw(width), tw(height));
}

} // namespace platform::ui
