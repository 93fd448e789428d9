/*
 * Converts dates, texts, amounts and tax numbers to the form the JPK files use and collects them
 * in one growing buffer. In LiniePliku, the methods tekst, kwota and data convert their value and
 * hand it to element, which appends one complete line ending in CR LF. Neither element nor linia
 * escapes anything, so free text has to go through tekst. A file starts with poczatek, and the
 * closing JPK tag is the caller's to write.
 */
#include "magazyn/jpk/JpkText.h"

#include "platform/text/PolishFormat.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace magazyn::jpk {

QString DataJPK(QDate data) { return platform::text::formatIsoDate(data); }

QByteArray UTF8(const QString &tekst)
{
    QByteArray wynik;
    // A lower bound only: Polish letters take two bytes, and the array grows as needed.
    wynik.reserve(tekst.size());
    const auto dodaj = [&](char32_t c) {
        if (c < 0x80) {
            wynik.append(char(c));
        } else if (c < 0x800) {
            // For U+0105 the upper bits give 0xC0 | 4 = 0xC4 and the lower six 0x80 | 5 = 0x85.
            wynik.append(char(0xC0 | (c >> 6)));
            wynik.append(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            wynik.append(char(0xE0 | (c >> 12)));
            wynik.append(char(0x80 | ((c >> 6) & 0x3F)));
            wynik.append(char(0x80 | (c & 0x3F)));
        } else {
            wynik.append(char(0xF0 | (c >> 18)));
            wynik.append(char(0x80 | ((c >> 12) & 0x3F)));
            wynik.append(char(0x80 | ((c >> 6) & 0x3F)));
            wynik.append(char(0x80 | (c & 0x3F)));
        }
    };
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // falls through to the replacement below.
        if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate()) {
            dodaj(QChar::surrogateToUcs4(c, tekst.at(i + 1)));
            ++i;
        } else if (c.isSurrogate()) {
            // Half a pair has no valid UTF-8 form, so U+FFFD takes its place.
            dodaj(0xFFFD);
        } else {
            dodaj(c.unicode());
        }
    }
    return wynik;
}

QByteArray tekstXml(const QString &tekst)
{
    // Most texts need no change and skip the second copy. Quotes are not looked for, as the result
    // goes into element content, not attributes.
    const bool zwykly = std::none_of(tekst.begin(), tekst.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == u'&' || c == u'<' || c == u'>';
    });
    if (zwykly)
        return UTF8(tekst);
    QString t;
    t.reserve(tekst.size());
    for (const QChar c : tekst) {
        switch (c.unicode()) {
        case u'&': t += u"&amp;"_s; break;
        case u'<': t += u"&lt;"_s; break;
        case u'>': t += u"&gt;"_s; break;
        // Control characters become spaces, because XML 1.0 forbids most of them even when
        // escaped.
        default: t += c.unicode() < 0x20 ? QChar(u' ') : c; break;
        }
    }
    return UTF8(t);
}

QByteArray kwota(Currency c)
{
    // The whole grosze after rounding, written straight: thousands of amounts go into one file.
    const qint64 grosze = c.roundHalfAwayFromZero(2).raw() / 100;
    // Negating in unsigned arithmetic avoids overflow at the lowest qint64. The sign is taken
    // after rounding, so -0.004 is written as "0", not "-0".
    const quint64 modul = grosze < 0 ? 0ULL - quint64(grosze) : quint64(grosze);
    QByteArray s;
    if (grosze < 0)
        s.append('-');
    s.append(QByteArray::number(modul / 100));
    // Trailing zeros are dropped: 12.00 gives "12", 12.50 gives "12.5", and 0.05 keeps its inner
    // zero.
    if (const int reszta = int(modul % 100); reszta != 0) {
        s.append('.').append(char('0' + reszta / 10));
        if (reszta % 10)
            s.append(char('0' + reszta % 10));
    }
    return s;
}

QString nipFirmy(const QString &nip2)
{
    QString cyfry;
    for (const QChar c : nip2)
        if (c >= u'0' && c <= u'9')
            cyfry += c;
    return cyfry;
}

bool jestNip(const QString &nip)
{
    // Ten digits, the first not zero and the second and third not both zero: 1010000000 matches,
    // 1000000000 does not.
    static const QRegularExpression wzor(u"^[1-9]((\\d[1-9])|([1-9]\\d))\\d{7}$"_s);
    return wzor.match(nip).hasMatch();
}

// Letters stay, so a country prefix survives here, while nipFirmy keeps digits alone.
QString numerKontrahenta(const QString &nip2)
{
    QString n;
    for (const QChar c : nip2)
        if (!c.isSpace() && c != u'-')
            n += c;
    return n.isEmpty() ? u"brak"_s : n;
}

QString token(const QString &tekst) { return tekst.simplified(); }

QString nazwaPliku(const QString &prefiks, const QString &nip, int miesiac, QDate dataRobocza)
{
    // The month has no leading zero: March gives "_3_".
    return prefiks + nip + u'_' + QString::number(miesiac) + u'_' + DataJPK(dataRobocza) + u".xml"_s;
}

void LiniePliku::linia(QByteArrayView tekst)
{
    m_dane.append(tekst);
    m_dane.append("\r\n");
}

void LiniePliku::element(const char *nazwa, QByteArrayView wartosc)
{
    // One growth of the file and the bytes copied in: a month's file has hundreds of thousands.
    const qsizetype n = qstrlen(nazwa), stara = m_dane.size();
    // The 7 counts the fixed characters: "<", ">", "</" and ">" with CR LF, that is 1 + 1 + 2 + 3.
    // The pieces copied below must fill exactly this space.
    m_dane.resize(stara + 2 * n + wartosc.size() + 7);
    // Taken after the resize, which may move the buffer.
    char *p = m_dane.data() + stara;
    const auto dopisz = [&](const char *z, qsizetype ile) {
        std::memcpy(p, z, std::size_t(ile));
        p += ile;
    };
    dopisz("<", 1);
    dopisz(nazwa, n);
    dopisz(">", 1);
    dopisz(wartosc.data(), wartosc.size());
    dopisz("</", 2);
    dopisz(nazwa, n);
    dopisz(">\r\n", 3);
}

void LiniePliku::element(const char *nazwa, qint64 liczba) { element(nazwa, QByteArray::number(liczba)); }

void LiniePliku::tekst(const char *nazwa, const QString &wartosc) { element(nazwa, tekstXml(wartosc)); }

// The qualified name is needed because the member kwota hides the free function.
void LiniePliku::kwota(const char *nazwa, Currency wartosc) { element(nazwa, jpk::kwota(wartosc)); }

void LiniePliku::data(const char *nazwa, QDate data) { element(nazwa, DataJPK(data).toLatin1()); }

void LiniePliku::poczatek(const char *przestrzen, const char *przestrzenTypow)
{
    linia(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");
    linia(QByteArray("<JPK xmlns=\"") + przestrzen + "\" xmlns:etd=\"" + przestrzenTypow + "\">");
}

void LiniePliku::dataWytworzenia(const QDateTime &chwila)
{
    // Qt::ISODate writes no offset for a local time; in this form the same moment gets one, such
    // as "+01:00".
    const QDateTime czas = chwila.toOffsetFromUtc(chwila.offsetFromUtc());
    element("DataWytworzeniaJPK", czas.toString(Qt::ISODate).toLatin1());
}

void LiniePliku::okres(int rok, int miesiac)
{
    const QDate pierwszy(rok, miesiac, 1);
    data("DataOd", pierwszy);
    // One day less than the month's length is added to the first: in a 28-day February, 1 + 27
    // gives the 28th.
    data("DataDo", pierwszy.addDays(pierwszy.daysInMonth() - 1));
}

} // namespace magazyn::jpk
