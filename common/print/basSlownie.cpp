#include "common/print/basSlownie.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/print/PrintDevice.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace common::basSlownie {

namespace {

constexpr qint64 Largest = 999'999'999'999;

QString unitWord(int v)
{
    static const char16_t *const units[] = {u"", u"jeden", u"dwa", u"trzy", u"cztery", u"pięć", u"sześć",
                                            u"siedem", u"osiem", u"dziewięć", u"dziesięć"};
    static const char16_t *const teenStems[] = {u"jede", u"dwa", u"trzy", u"czter", u"pięt",
                                                u"szes", u"siedem", u"osiem", u"dziewięt"};
    if (v >= 0 && v <= 10)
        return QString::fromUtf16(units[v]);
    if (v >= 11 && v <= 19)
        return QString::fromUtf16(teenStems[v - 11]) + u"naście"_s;
    return QString();
}

QString formWord(int klasa, int index)
{
    // index: 0..1 and 5..19 genitive plural, 2..4 plural, 20 zero group, 21 group of one
    static const char16_t *const forms[5][4] = {
        // genitive, plural, zero group, one
        {u"groszy", u"grosze", u"groszy", u"grosz"},
        {u"złotych", u"złote", u"złotych", u"złoty"},
        {u"tysięcy", u"tysiące", u"", u"tysiąc"},
        {u"milionów", u"miliony", u"", u"milion"},
        {u"miliardów", u"miliardy", u"", u"miliard"},
    };
    if (index < 0 || index > 21)
        return QString();
    const int column = index == 21 ? 3 : index == 20 ? 2 : (index >= 2 && index <= 4) ? 1 : 0;
    return QString::fromUtf16(forms[klasa - FormaGroszy][column]);
}

QString inWords(Currency kwota, const QString *waluta)
{
    int g = 0;
    const QString zlote = SlownieZlotych(kwota, g, waluta);
    if (g < 0)
        return zlote;
    return zlote + u' ' + QString::number(g) + u"/100"_s;
}

void printWrapped(platform::print::PrintDevice &dev, const QString &words, double x, double &y, double width)
{
    QString s = words;
    if (s.isEmpty() || !basPrint::drawing())
        return;
    const PrintState &st = printState();
    const double q = dev.textWidth(s) / width;
    // Characters a line takes; at least one, so a narrow width still moves on.
    qsizetype n = q > 0 ? qsizetype(std::floor(double(s.size()) / q)) : s.size();
    if (n < 1)
        n = 1;
    for (int line = 0; line < 5; ++line) {
        QString part;
        if (s.size() > n) {
            qsizetype p = n; // 1-based: the last blank at or before character n
            while (p > 0 && s.at(p - 1) != u' ')
                --p;
            if (p == 0) { // one word longer than the line: cut it
                part = s.left(n);
                s = s.mid(n);
            } else {
                part = s.left(p - 1);
                s = s.mid(p);
            }
        } else {
            part = s;
            s.clear();
        }
        dev.setCurrentX(x + st.PoczatekX);
        dev.setCurrentY(y + st.PoczatekY);
        dev.print(part);
        y += double(basPrint::wholeTwips(dev.textHeight(u"Wy"_s)));
        if (s.isEmpty())
            return;
    }
    platform::ui::MsgBox(u"Druk słownie - Za mało wierszy!"_s, platform::ui::vbOKOnly);
}

} // namespace

QString SlowaLiczby(int v)
{
    QStringList words;
    words << Slowo(Setki, v / 100);
    const int r = v % 100;
    if (r < 20) {
        words << Slowo(Jednosci, r);
    } else {
        words << Slowo(Dziesiatki, r / 10) << Slowo(Jednosci, r % 10);
    }
    words.removeAll(QString());
    return words.join(u' ');
}

int FormaLiczby(int v)
{
    if (v == 0 || v == 1)
        return v + 20;
    if (v < 20)
        return v;
    const int lastTwo = v % 100;
    if (lastTwo >= 12 && lastTwo <= 14)
        return 5;
    return v % 10;
}

QString SlownieZlotych(Currency kwota, int &grosze, const QString *waluta)
{
    // Rounded half up to grosze on the absolute value, in whole numbers only.
    const qint64 raw = kwota.raw() < 0 ? -kwota.raw() : kwota.raw();
    const qint64 wszystkie = (raw + 50) / 100;
    if (wszystkie / 100 > Largest) {
        const Currency a = Currency::fromRaw(raw);
        platform::ui::MsgBox(u"Kwota - "_s + platform::text::formatShortest(a, u',')
                                 + u" - jest za duża. Nie potrafię przedstawić jej słownie"_s,
                             platform::ui::vbInformation | platform::ui::vbOKOnly, u"Przekroczony zakres"_s);
        grosze = -1;
        return u" "_s + platform::text::formatShortest(a, u'.');
    }
    const qint64 z = wszystkie / 100;
    grosze = int(wszystkie % 100);
    const int groups[] = {int(z / 1'000'000'000), int(z / 1'000'000 % 1000), int(z / 1000 % 1000), int(z % 1000)};
    const int formClasses[] = {FormaMiliardow, FormaMilionow, FormaTysiecy};

    QStringList parts;
    for (int i = 0; i < 3; ++i) {
        if (groups[i] == 0)
            continue;
        parts << SlowaLiczby(groups[i]) << formWord(formClasses[i], FormaLiczby(groups[i]));
    }
    parts << SlowaLiczby(groups[3]);
    parts.removeAll(QString());
    QString text = parts.join(u' ');
    // An amount below one zloty says so: "zero złotych 36/100".
    if (text.isEmpty())
        text = u"zero"_s;
    // "złoty" for exactly one zloty only: "jeden tysiąc jeden złotych".
    const int index = z == 0 ? 20 : z == 1 ? 21 : groups[3] == 1 ? 0 : FormaLiczby(groups[3]);
    const QString form = waluta ? SlowoWaluta(FormaZlotych, *waluta, index) : Slowo(FormaZlotych, index);
    if (!form.isEmpty())
        text += u' ' + form;
    return text;
}

QString Slowo(int klasa, int wartosc)
{
    switch (klasa) {
    case Jednosci:
        return wartosc >= 0 && wartosc <= 19 ? unitWord(wartosc) : QString();
    case Dziesiatki:
        if (wartosc == 1)
            return u"dziesięć"_s;
        if (wartosc == 2)
            return u"dwadzieścia"_s;
        if (wartosc == 3)
            return u"trzydzieści"_s;
        if (wartosc == 4)
            return u"czterdzieści"_s;
        if (wartosc >= 5 && wartosc <= 9)
            return unitWord(wartosc) + u"dziesiąt"_s;
        return QString();
    case Setki: {
        static const char16_t *const hundreds[] = {u"", u"sto", u"dwieście", u"trzysta", u"czterysta",
                                                   u"pięćset", u"sześćset", u"siedemset", u"osiemset",
                                                   u"dziewięćset"};
        return wartosc >= 0 && wartosc <= 9 ? QString::fromUtf16(hundreds[wartosc]) : QString();
    }
    case FormaGroszy:
    case FormaZlotych:
    case FormaTysiecy:
    case FormaMilionow:
    case FormaMiliardow:
        return formWord(klasa, wartosc);
    default:
        return QString();
    }
}

QString SlowoWaluta(int klasa, const QString &waluta, int wartosc)
{
    if (klasa == FormaZlotych)
        return wartosc >= 0 && wartosc <= 21 ? waluta : QString();
    return Slowo(klasa, wartosc);
}

QString Slownie(Currency kwota)
{
    return inWords(kwota, nullptr);
}

QString SlownieWaluta(Currency kwota, const QString &waluta)
{
    return inWords(kwota, &waluta);
}

void DrukSlownie(platform::print::PrintDevice &dev, Currency kwota, double x, double &y, double width)
{
    printWrapped(dev, Slownie(kwota), x, y, width);
}

void DrukSlownie(platform::print::PrintDevice &dev, const QString &slowa, double x, double &y, double width)
{
    printWrapped(dev, slowa, x, y, width);
}

void DrukSlownieWaluta(platform::print::PrintDevice &dev, Currency kwota, const QString &waluta, double x,
                       double &y, double width)
{
    printWrapped(dev, SlownieWaluta(kwota, waluta), x, y, width);
}

} // namespace common::basSlownie
