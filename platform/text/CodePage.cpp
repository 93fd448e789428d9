#include "platform/text/CodePage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace platform::text {

namespace {

constexpr char16_t Undefined = 0xFFFF;

// Upper half of CP437, the base of Mazovia.
constexpr std::array<char16_t, 128> Cp437Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The eighteen Polish letters of Mazovia.
constexpr std::pair<unsigned char, char16_t> MazoviaPolish[] = {
    {0x8F, u'Ą'}, {0x95, u'Ć'}, {0x90, u'Ę'}, {0x9C, u'Ł'}, {0xA5, u'Ń'}, {0xA3, u'Ó'},
    {0x98, u'Ś'}, {0xA0, u'Ź'}, {0xA1, u'Ż'}, {0x86, u'ą'}, {0x8D, u'ć'}, {0x91, u'ę'},
    {0x92, u'ł'}, {0xA4, u'ń'}, {0xA2, u'ó'}, {0x9E, u'ś'}, {0xA6, u'ź'}, {0xA7, u'ż'},
};

// Both directions of one page; bytes below 0x80 are ASCII in every page here.
struct Table {
    std::array<char16_t, 128> upper{};
    std::vector<std::pair<char16_t, unsigned char>> reverse;  // sorted by character

    void buildReverse()
    {
        for (int i = 0; i < 128; ++i) {
            if (upper[std::size_t(i)] != Undefined)
                reverse.emplace_back(upper[std::size_t(i)], static_cast<unsigned char>(0x80 + i));
        }
        std::sort(reverse.begin(), reverse.end());
    }
};

// The upper half of a page as glibc's iconv reads it, byte by byte.
Table tableFromIconv(const char *name)
{
    Table t;
    t.upper.fill(Undefined);
    iconv_t cd = iconv_open("UTF-16LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return t;  // no such page here: every upper byte is undefined
    for (int i = 0; i < 128; ++i) {
        char in = static_cast<char>(0x80 + i);
        char out[8];
        char *inp = &in;
        char *outp = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outp - out == 2) {
            t.upper[std::size_t(i)] = static_cast<char16_t>(static_cast<unsigned char>(out[0])
                                                            | static_cast<unsigned char>(out[1]) << 8);
        }
    }
    iconv_close(cd);
    t.buildReverse();
    return t;
}

Table mazoviaTable()
{
    Table t;
    t.upper = Cp437Upper;
    for (const auto &[byte, ch] : MazoviaPolish)
        t.upper[byte - 0x80u] = ch;
    t.buildReverse();
    return t;
}

const Table &tableFor(CodePage page)
{
    static const Table win1250 = tableFromIconv("CP1250");
    static const Table cp852 = tableFromIconv("CP852");
    static const Table mazovia = mazoviaTable();
    switch (page) {
    case CodePage::Windows1250:
        return win1250;
    case CodePage::Cp852:
        return cp852;
    case CodePage::Mazovia:
        break;
    }
    return mazovia;
}

} // namespace

QString codePageName(CodePage page)
{
    switch (page) {
    case CodePage::Windows1250:
        return u"Windows-1250"_s;
    case CodePage::Cp852:
        return u"CP852"_s;
    case CodePage::Mazovia:
        break;
    }
    return u"Mazovia"_s;
}

EncodeResult encode(QStringView text, CodePage page)
{
    const Table &t = tableFor(page);
    EncodeResult r;
    r.bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            r.bytes.append(static_cast<char>(c));
            continue;
        }
        const auto it = std::lower_bound(t.reverse.begin(), t.reverse.end(), std::pair(c, static_cast<unsigned char>(0)));
        if (it != t.reverse.end() && it->first == c) {
            r.bytes.append(static_cast<char>(it->second));
            continue;
        }
        if (r.ok) {
            r.ok = false;
            r.errorPosition = i;
        }
        r.bytes.append('?');
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return r;
}

DecodeResult decode(QByteArrayView bytes, CodePage page)
{
    const Table &t = tableFor(page);
    DecodeResult r;
    r.text.resize(bytes.size());
    QChar *out = r.text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b < 0x80 ? char16_t(b) : t.upper[b - 0x80u];
        if (c == Undefined) {
            c = 0xFFFD;
            if (r.ok) {
                r.ok = false;
                r.errorPosition = i;
            }
        }
        out[i] = QChar(c);
    }
    return r;
}

} // namespace platform::text
