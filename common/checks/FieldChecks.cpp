/*
 * Judges typed text and hands back the finding without showing it. The layout checks count dashes
 * as part of the pattern and return a FieldCheck, while numberFault picks a rule by kind, ignores
 * grouping in accounts and NIPs, and returns a sentence that numberRefusal joins to the caption.
 * Both NIP routes end in the same weighted check digit, and Polish and foreign accounts in the
 * same modulo 97 test. The number readers stand apart: signedValue tries readNumber first and
 * falls back on leadingValue.
 */
#include "common/checks/FieldChecks.h"

#include "platform/text/PolishFormat.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace common {

namespace {

const QString NiedopuszczalnyZnak = u"Niedopuszczalny znak"_s;
const QString ZlaIlosc = u"Nieprawidłowa ilość znaków"_s;

// Only 0 to 9 count, unlike QChar::isDigit, which also accepts the digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Characters from..to (counted from 1, both included) are all digits.
bool digitsAt(const QString &t, int from, int to)
{
    // A range past the end fails instead of reading outside the text. An empty range (to = 0)
    // passes, so callers that refuse empty text need a length test of their own.
    if (to > t.size())
        return false;
    for (int i = from; i <= to; ++i)
        if (!isDigit(t.at(i - 1)))
            return false;
    return true;
}

FieldCheck fault(const QString &title) { return {FieldCheck::Fault, title}; }

// Plain Latin letters only, because ibanCheckDigits turns a letter into a number by its distance
// from A.
bool isLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// The text without the blanks and dashes it was grouped with, in capitals.
QString ungrouped(const QString &text)
{
    // Capitals let "pl" match the PL prefix and give ibanCheckDigits the letters it can convert.
    QString t = text.toUpper();
    t.removeIf([](QChar c) { return c.isSpace() || c == u'-'; });
    return t;
}

// Ten digits whose weighted sum modulo 11 is the last one.
bool nipCheckDigit(QStringView digits)
{
    static constexpr int weights[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    if (digits.size() != 10 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return false;
    // For 1234563218 the sum is 6+10+21+8+15+24+15+12+7 = 118, and 118 % 11 = 8, the last digit. A
    // remainder of 10 equals no digit, so such a number always fails.
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += weights[i] * digits[i].digitValue();
    return sum % 11 == digits[9].digitValue();
}

// An IBAN (country letters, two check digits, the account) whose check digits agree: moved to the
// end with its letters as numbers (A = 10 .. Z = 35), the whole is 1 modulo 97.
bool ibanCheckDigits(const QString &iban)
{
    // Expects capitals and digits only, which accountFault has tested before the call. "PL60" and
    // the account become the account and "PL60".
    const QString moved = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (const QChar c : moved) {
        const int v = isDigit(c) ? c.digitValue() : c.unicode() - u'A' + 10;
        // Taking the remainder at each character keeps the value small, at most 96 * 100 + 35,
        // where the whole number would overflow. A letter fills two decimal places: rest 5
        // followed by P (25) gives 525 % 97 = 40.
        rest = (rest * (v >= 10 ? 100 : 10) + v) % 97;
    }
    return rest == 1;
}

QString accountFault(const QString &text)
{
    QString t = ungrouped(text);
    // another country's IBAN: its letters, then the two check digits
    const bool foreign = t.size() >= 4 && isLetter(t[0]) && isLetter(t[1]) && isDigit(t[2]) && isDigit(t[3])
        && !t.startsWith(u"PL");
    // Dropped so that the length below counts digits alone; the prefix returns for the check
    // digits, which are computed over it too.
    if (t.startsWith(u"PL"))
        t.remove(0, 2);
    const auto allowed = [foreign](QChar c) { return isDigit(c) || (foreign && isLetter(c)); };
    // Runs before the length tests, so a mistyped letter is reported as a wrong character and not
    // as a wrong count.
    if (!std::all_of(t.cbegin(), t.cend(), allowed))
        return QStringLiteral("numer rachunku może zawierać tylko cyfry, spacje i myślniki.");
    if (foreign) {
        if (t.size() < 15 || t.size() > 34)
            return QStringLiteral("nieprawidłowy numer rachunku zagranicznego (IBAN).");
        return ibanCheckDigits(t) ? QString()
                                  : QStringLiteral("nieprawidłowy numer rachunku: błędne cyfry kontrolne.");
    }
    if (t.size() != 26)
        return QStringLiteral("numer rachunku ma 26 cyfr, wpisano %1.").arg(t.size());
    return ibanCheckDigits(u"PL"_s + t) ? QString()
                                         : QStringLiteral("nieprawidłowy numer rachunku: błędne cyfry kontrolne.");
}

QString nipFault(const QString &text)
{
    QString t = ungrouped(text);
    if (t.size() >= 2 && isLetter(t[0]) && isLetter(t[1])) {
        if (!t.startsWith(u"PL"))
            return {}; // another country's number
        t.remove(0, 2);
    }
    // Quotes the text as the user typed it, with its dashes, and not the stripped copy.
    const QString quoted = u"'"_s + text.trimmed() + u"' nie jest numerem NIP-u: "_s;
    // A lone dash leaves nothing to test and passes here; the length test then refuses it with a
    // count of 0.
    if (!std::all_of(t.cbegin(), t.cend(), isDigit))
        return quoted + u"dozwolone są cyfry i myślniki."_s;
    if (t.size() != 10)
        return quoted + u"NIP ma 10 cyfr, wpisano %1."_s.arg(t.size());
    return nipCheckDigit(t) ? QString() : quoted + u"błędna cyfra kontrolna."_s;
}


} // namespace

QString trimBlanks(const QString &t)
{
    qsizetype b = 0, e = t.size();
    while (b < e && t.at(b) == u' ')
        ++b;
    while (e > b && t.at(e - 1) == u' ')
        --e;
    return t.mid(b, e - b);
}

FieldCheck checkPostalCode(const QString &text)
{
    if (!basSprawdz::TylkoCyfryIMyslnik(text))
        return fault(NiedopuszczalnyZnak);
    if (text.size() != 6)
        return fault(ZlaIlosc);
    // With only digits and dashes allowed, one dash and digits at 1-2 and 4-6 leave position 3 as
    // the only place for the dash. "00--50" has the right length but two dashes.
    if (basSprawdz::LiczbaMyslnikow(text) == 1 && digitsAt(text, 1, 2) && digitsAt(text, 4, 6))
        return {};
    return fault(u"Nieprawidłowy format"_s);
}

FieldCheck checkNip(const QString &text)
{
    if (!basSprawdz::TylkoCyfryIMyslnik(text))
        return fault(NiedopuszczalnyZnak);
    // Ten digits and three dashes.
    if (text.size() != 13)
        return fault(ZlaIlosc);
    if (basSprawdz::LiczbaMyslnikow(text) == 3 && digitsAt(text, 1, 3)) {
        // Characters 5 to 7 choose the layout: in "123-45-63-218" the seventh is a dash, so the
        // second pattern is tried. With ten digits in place, the three dashes can only stand in
        // the gaps.
        const bool valid = digitsAt(text, 5, 7)
                               ? digitsAt(text, 9, 10) && digitsAt(text, 12, 13)                       // NNN-NNN-NN-NN
                               : digitsAt(text, 5, 6) && digitsAt(text, 8, 9) && digitsAt(text, 11, 13); // NNN-NN-NN-NNN
        if (valid)
            return nipCheckDigit(ungrouped(text)) ? FieldCheck{} : fault(u"Błędna cyfra kontrolna"_s);
    }
    // Reached when the characters and length are right but the groups are not, as in
    // "12-3456-78-90"; the check digit is then not examined.
    return {FieldCheck::UnknownLayout, u"Nieznany format"_s};
}

FieldCheck checkPesel(const QString &text)
{
    // a PESEL is digits only: a sign or a decimal comma makes no PESEL
    if (!digitsAt(text, 1, int(text.size())))
        return fault(NiedopuszczalnyZnak);
    if (text.size() != 11)
        return fault(ZlaIlosc);
    return {};
}

FieldCheck checkRegon(const QString &text)
{
    // The cap at the text's own length is needed because digitsAt fails past the end: "12345" is
    // tested over 1 to 5. A dash after the ninth character passes.
    if (basSprawdz::TylkoCyfryIMyslnik(text) && digitsAt(text, 1, int(std::min<qsizetype>(9, text.size()))))
        return {};
    return fault(NiedopuszczalnyZnak);
}

QString accountDigits(const QString &text)
{
    QString digits = text;
    digits.removeIf([](QChar c) { return c.isSpace() || c == u'-'; });
    // Tests length and digits only, not the check digits; a text with "PL" in front gives the
    // empty result.
    const bool whole = digits.size() == 26 && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    return whole ? digits : QString();
}

QString numberFault(NumberKind kind, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    switch (kind) {
    case NumberKind::Account:
        return accountFault(t);
    case NumberKind::Nip:
        return nipFault(t);
    case NumberKind::PostalCode:
        // Any outcome other than Valid becomes this one sentence; the title found by the check is
        // dropped.
        return checkPostalCode(t).valid() ? QString() : u"'"_s + t + u"' nie jest kodem pocztowym (wzór: NN-NNN)."_s;
    }
    return {};
}

QString fieldRefusal(const QString &caption, const QString &fault)
{
    QString label = caption.trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    // Both values go in with one call, so a "%2" inside the caption is not taken for a
    // placeholder.
    return u"Pole „%1” – %2"_s.arg(label, fault);
}

QString numberRefusal(NumberKind kind, const QString &caption, const QString &typed, const QString &stored)
{
    // An exact comparison: adding even one blank to a stored number makes it subject to the check.
    if (typed == stored)
        return {};
    const QString fault = numberFault(kind, typed);
    return fault.isEmpty() ? QString() : fieldRefusal(caption, fault);
}

std::optional<Currency> readNumber(const QString &text)
{
    // Stops "12.50" here, before the parser sees it.
    if (text.contains(u'.'))
        return std::nullopt;
    return platform::text::parseAmount(text);
}

double leadingValue(const QString &text)
{
    QString t = text;
    // Blanks go first, so " 1 2abc" is matched as "12abc" and gives 12.
    t.remove(QRegularExpression(u"[ \\t\\r\\n]"_s));
    // An exponent counts only with digits after it: "5e" gives 5, "1e5" gives 100000.
    static const QRegularExpression number(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"_s);
    const auto m = number.match(t);
    if (!m.hasMatch())
        return 0.0;
    const double v = m.captured(0).toDouble(); // infinite when it overflows
    return std::isinf(v) ? std::copysign(std::numeric_limits<double>::max(), v) : v;
}

double signedValue(const QString &text)
{
    if (const auto n = readNumber(text))
        return n->toDouble();
    return leadingValue(text);
}

std::optional<qint64> wholeNumber(const QString &text, qint64 min, qint64 max)
{
    const QString t = trimBlanks(text);
    qsizetype i = 0;
    const bool minus = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    // Built as a negative number, which also holds the lowest 64-bit value.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    bool digits = false;
    for (; i < t.size(); ++i) {
        // Blanks are skipped only after a digit, so "1 000" is read and "- 5" is refused.
        if (t[i] == u' ' && digits)
            continue;
        if (!isDigit(t[i]))
            return std::nullopt;
        const int d = t[i].digitValue();
        // Tests for overflow before it happens. At value -922337203685477580 the digit 8 still
        // fits and reaches the lowest value exactly; for 9 the limit is -922337203685477579, so
        // the number is refused.
        if (value < (lowest + d) / 10)
            return std::nullopt; // beyond any range a column has
        value = value * 10 - d;
        digits = true;
    }
    // Refuses a text without digits, such as "-", and 9223372036854775808 without a minus, whose
    // negation below would overflow.
    if (!digits || (!minus && value == lowest))
        return std::nullopt;
    const qint64 n = minus ? value : -value;
    if (n < min || n > max)
        return std::nullopt;
    return n;
}

QString beyondGrosze(const QString &typed)
{
    return QStringLiteral("Kwota „%1” ma więcej niż dwa miejsca po przecinku. Wpisz ją z dokładnością do grosza.")
        .arg(typed.trimmed());
}

namespace basSprawdz {

bool TylkoCyfryIMyslnik(const QString &tekst)
{
    for (const QChar c : trimBlanks(tekst))
        if (!isDigit(c) && c != u'-')
            return false;
    return true;
}

bool TylkoCyfry(QString &tekst)
{
    // The caller's text is changed even when the result is false.
    tekst = trimBlanks(tekst);
    return digitsAt(tekst, 1, int(tekst.size()));
}

int LiczbaMyslnikow(const QString &tekst) { return int(tekst.count(u'-')); }

QString UsunSpacje(const QString &tekst)
{
    QString t = trimBlanks(tekst);
    t.remove(u' ');
    return t;
}

bool ZnakPrzechodzi(int klawisz, int tryb)
{
    // Comes before the kind is looked at, so these two pass for an unknown kind as well.
    if (klawisz == 0 || klawisz == 8)
        return true;
    const bool cyfra = klawisz >= '0' && klawisz <= '9';
    switch (tryb) {
    case 0:
    // Each key is judged alone, so "--,," can be typed; the number readers judge the whole text.
    case 1: return cyfra || klawisz == ',' || klawisz == '.' || klawisz == '-';
    case 2: return cyfra || klawisz == '-' || klawisz == '/';
    case 3: return cyfra || klawisz == '-';
    case 4: return cyfra;
    case 5: return klawisz != '\'' && klawisz != '"';
    default: return false;
    }
}

QString NazwaMiesiaca(int miesiac)
{
    static const char *const nazwy[] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                                        "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
    return miesiac >= 1 && miesiac <= 12 ? QString::fromUtf8(nazwy[miesiac - 1]) : QString();
}

} // namespace basSprawdz

} // namespace common
