#pragma once
// The single-byte code pages of the old files and devices: Windows-1250 (tax-book
// export, home banking), CP852 and Mazovia (DOS data, fiscal printer).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform::text {

enum class CodePage { Windows1250, Cp852, Mazovia };

// The page's name for messages: "Windows-1250", "CP852", "Mazovia".
QString codePageName(CodePage page);

struct EncodeResult {
    // The whole text; each character without a code in the page is written as
    // one "?" (a surrogate pair counts as one character).
    QByteArray bytes;
    // False when at least one character had no code.
    bool ok = true;
    // Index (in UTF-16 units of the input) of the first character without a
    // code, -1 when ok.
    qsizetype errorPosition = -1;
};

struct DecodeResult {
    // The whole text; each byte that the page leaves undefined becomes U+FFFD.
    QString text;
    bool ok = true;
    // Offset of the first undefined byte, -1 when ok.
    qsizetype errorPosition = -1;
};

// Never throw. Strict callers check `ok` and report `errorPosition`; a caller that
// must write anyway (a printout) can take `bytes` as they are.
EncodeResult encode(QStringView text, CodePage page);
DecodeResult decode(QByteArrayView bytes, CodePage page);

} // namespace platform::text
