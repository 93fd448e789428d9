#pragma once
// Checks of typed field contents that every program shares: postal code, NIP, PESEL, REGON,
// the digit and dash helpers, and the number readers behind the amount, number and percent
// checks. No widgets and no messages here: a check says what it found, the caller shows it.

#include "platform/text/Currency.h"

#include <QString>
#include <optional>

namespace common {

// What a layout check found in a trimmed, non-empty text.
struct FieldCheck {
    enum Outcome {
        Valid,
        Fault,         // a fault; `title` names it
        UnknownLayout, // NIP only: a layout the check does not know (a warning, not a fault)
    };
    Outcome outcome = Valid;
    QString title; // "Niedopuszczalny znak", "Nieprawidłowa ilość znaków", ...

    bool valid() const { return outcome == Valid; }
};

// NN-NNN.
FieldCheck checkPostalCode(const QString &text);
// NNN-NNN-NN-NN or NNN-NN-NN-NNN, no checksum; without dashes it has the wrong length.
FieldCheck checkNip(const QString &text);
// 11 digits, no checksum and no date test.
FieldCheck checkPesel(const QString &text);
// Only digits and "-", the first nine characters (all when shorter) digits; no length test.
FieldCheck checkRegon(const QString &text);
// A bank account number of 26 digits, however it was grouped with blanks or dashes: its
// digits; the empty text for anything else.
QString accountDigits(const QString &text);

// Whether an amount is whole grosze: money is typed and stored to the grosz.
inline bool wholeGrosze(Currency amount) { return amount.roundHalfAwayFromZero(2) == amount; }
// The refusal of an amount typed with more than two decimals.
QString beyondGrosze(const QString &typed);

// The old Trim: blanks " " off both ends, other white space (tabs) kept.
QString trimBlanks(const QString &text);

// Text readers of the validators, by the Polish number format (decimal comma).
// A number as the user's format reads it: digits with blanks among them, one decimal comma,
// an optional sign; a point is not a decimal separator here. nullopt when it is no number.
std::optional<Currency> readNumber(const QString &text);
// The number at the start of the text, read with a point as the decimal separator and blanks
// ignored; 0 when the text does not begin with a number ("-0,5" gives -0, "12abc" gives 12).
// Never infinite: a number beyond what a double holds ("1e400") gives the largest double of
// its sign.
double leadingValue(const QString &text);
// The value of a whole number or, when the text is not one, its leading value: what the
// sign and range checks compare (so "-0,5" is below 0 and "100,5" above 100).
double signedValue(const QString &text);
// A whole number typed in a field: blanks around it and between its digits, an optional
// sign, nothing else. nullopt for any other text ("-3,7", "12abc", "1e5", "") and for a
// number outside [min, max].
std::optional<qint64> wholeNumber(const QString &text, qint64 min, qint64 max);

namespace basSprawdz {

// True when every character of the trimmed text is a digit or "-" (an empty text too).
bool TylkoCyfryIMyslnik(const QString &tekst);
// Trims the text in place; true when every character is a digit (an empty text too).
bool TylkoCyfry(QString &tekst);
// Number of "-" characters.
int LiczbaMyslnikow(const QString &tekst);
// The text trimmed of blanks at both ends, then without any blank " " left inside it
// (tabs and other blanks stay).
QString UsunSpacje(const QString &tekst);
// Whether a typed character may enter a field of kind `tryb`: 0 and 1 numbers (digits, ",",
// ".", "-"), 2 dates (digits, "-", "/"), 3 digits and "-", 4 digits, 5 anything but the two
// quotes; backspace (8) and 0 always.
bool ZnakPrzechodzi(int klawisz, int tryb);
// "Styczeń" .. "Grudzień"; the empty text for any other number.
QString NazwaMiesiaca(int miesiac);

} // namespace basSprawdz

} // namespace common
