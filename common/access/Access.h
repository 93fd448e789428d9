#pragma once
// The refusal that every command gated by a right shows when the user lacks it.

namespace common {

inline constexpr const char *NoRightText = "Nie posiadasz uprawnień do uruchomienia tej funkcji programu.";
inline constexpr const char *NoRightTitle = "Brak dostępu";

// A beep, then the refusal with the exclamation icon.
void showNoRight();

// True when the right is granted; otherwise shows the refusal and returns false.
bool checkRight(bool granted);

} // namespace common
