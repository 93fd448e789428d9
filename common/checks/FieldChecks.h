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
// NNN-NNN-NN-NN or NNN-NN-NN-NNN whose last digit is its check digit; without dashes it has the
// wrong length. A wrong check digit is a fault titled "Błędna cyfra kontrolna".
FieldCheck checkNip(const QString &text);
// 11 digits, no checksum and no date test.
FieldCheck checkPesel(const QString &text);
// Only digits and "-", the first nine characters (all when shorter) digits; no length test.
FieldCheck checkRegon(const QString &text);
// A bank account number of 26 digits, however it was grouped with blanks or dashes: its
// digits; the empty text for anything else.
QString accountDigits(const QString &text);

// The numbers a field may hold that carry their own check digits or layout.
enum class NumberKind {
    Account,    // a bank account: the 26 digits of a Polish account (blanks and dashes as typed, "PL"
                // before them or not) or another country's IBAN; its check digits by ISO 13616
    Nip,        // a Polish NIP: ten digits (dashes and blanks as typed, "PL" before them or not), the last
                // its check digit; a number after another country's letters is that country's, not checked
    PostalCode, // NN-NNN
};
// What is wrong with a number typed in a field, in words that follow the field's name ("nieprawidłowy
// numer rachunku: błędne cyfry kontrolne."); empty when it is right. An empty text is right: the
// field is optional unless its window says otherwise.
QString numberFault(NumberKind kind, const QString &text);
// A refusal that names the field by its caption (a colon after it left out): "Pole „Konto” – " and
// the fault.
QString fieldRefusal(const QString &caption, const QString &fault);
// numberFault of the typed text as a refusal naming the field; empty when the number is right or
// is the one `stored` (a number stored before is kept as it is).
QString numberRefusal(NumberKind kind, const QString &caption, const QString &typed, const QString &stored);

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
