#include "common/print/basPrint.h"
#include "common/print/UnitPrice.h"

#include "common/print/PrintState.h"

#include "platform/print/PrintDevice.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::print::DrawStyle;
using platform::print::Orientation;

namespace common::basPrint {

namespace {

constexpr double PreviewCorrection = 35; // the old preview pages measured this much more

int mode()
{
    return printState().TrybDruku;
}

} // namespace

qint64 wholeTwips(double twips)
{
    return qint64(std::nearbyint(twips)); // the default rounding mode sends halves to even
}

double leadingNumber(const QString &text)
{
    static const QRegularExpression number(u"^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"_s);
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

bool drawing()
{
    return mode() == 0 || mode() == 1;
}

void UstawMarginesy(double x, double y)
{
    PrintState &st = printState();
    st.PoczatekX = double(wholeTwips(st.MarginesLewy * 56.7 + x));
    st.PoczatekY = double(wholeTwips(st.MarginesGorny * 56.7 + y));
}

void DrukTekst(PrintDevice &dev, const QString &text, std::optional<double> x, std::optional<double> y,
               int alignment)
{
    const PrintState &st = printState();
    double left = x ? double(wholeTwips(*x)) + st.PoczatekX : st.PoczatekX;
    if (!drawing())
        return;
    if (alignment == DoPrawej)
        left -= dev.textWidth(text);
    else if (alignment == DoSrodka)
        left -= double(wholeTwips(dev.textWidth(text)) / 2);
    dev.setCurrentX(left);
    if (y)
        dev.setCurrentY(double(wholeTwips(*y)) + st.PoczatekY);
    dev.print(text);
}

void DrukTekst(PrintDevice &dev, QString &text, std::optional<double> x, std::optional<double> y,
               int alignment, int formatKind)
{
    text = FormatujWartosc(text, formatKind);
    DrukTekst(dev, std::as_const(text), x, y, alignment);
}

void DrukLinia(PrintDevice &dev, double x1, double y1, double x2, double y2, std::optional<bool> box,
               std::optional<int> style)
{
    RysujLinie(dev, x1, y1, x2, y2, box, style);
}

namespace {

enum class Shape { Line, Outline, Filled };

void shape(PrintDevice &dev, Shape kind, double x1, double y1, double x2, double y2, std::optional<int> style,
           const QColor &colour)
{
    const PrintState &st = printState();
    const QPointF from(double(wholeTwips(x1)) + st.PoczatekX, double(wholeTwips(y1)) + st.PoczatekY);
    const QPointF to(double(wholeTwips(x2)) + st.PoczatekX, double(wholeTwips(y2)) + st.PoczatekY);
    if (!drawing())
        return;
    const int s = style.value_or(0);
    dev.setDrawStyle(s >= 0 && s <= 6 ? DrawStyle(s) : DrawStyle::Solid);
    switch (kind) {
    case Shape::Line:
        dev.line(from, to, colour);
        break;
    case Shape::Outline:
        dev.box(from, to, colour);
        break;
    case Shape::Filled:
        dev.filledBox(from, to, colour);
        break;
    }
}

} // namespace

void RysujLinie(PrintDevice &dev, double x1, double y1, double x2, double y2, std::optional<bool> box,
                std::optional<int> style, const QColor &colour)
{
    shape(dev, box ? Shape::Outline : Shape::Line, x1, y1, x2, y2, style, colour);
}

void WypelnijProstokat(PrintDevice &dev, double x1, double y1, double x2, double y2, std::optional<int> style,
                       const QColor &colour)
{
    shape(dev, Shape::Filled, x1, y1, x2, y2, style, colour);
}

void DrukujObrazek(PrintDevice &dev, const QString &file, double x, double y, double width, double height)
{
    if (drawing())
        dev.drawPicture(file, QRectF(x, y, width, height));
}

void UstawCzcionke(PrintDevice &dev, int size, std::optional<bool> bold, std::optional<bool> underline,
                   std::optional<bool> italic, std::optional<QString> name)
{
    if (!drawing())
        return;
    const PrintState &st = printState();
    QString face = name ? *name : (mode() == 0 ? st.CzcionkaDruku : st.CzcionkaPodgladu);
    if (mode() == 1)
        face = face.trimmed();
    dev.setFontName(face);
    dev.setFontSize(size);
    if (bold)
        dev.setFontBold(*bold);
    if (underline)
        dev.setFontUnderline(*underline);
    if (italic)
        dev.setFontItalic(*italic);
}

qint64 WysokoscWiersza(PrintDevice &dev)
{
    if (!drawing())
        return 0;
    const double h = dev.textHeight(u"Wy"_s);
    return wholeTwips(mode() == 1 ? h - PreviewCorrection : h);
}

qint64 SzerokoscTekstu(PrintDevice &dev, const QString &text)
{
    if (!drawing())
        return 0;
    const double w = dev.textWidth(text);
    return wholeTwips(mode() == 1 ? w - PreviewCorrection : w);
}

QString TekstDoSzerokosci(PrintDevice &dev, const QString &text, double width)
{
    if (!drawing() || dev.textWidth(text) <= width)
        return text;
    const qsizetype fitting = dev.fittingLength(text, std::max(width, 0.0));
    QStringView cut = QStringView(text).left(fitting);
    // at the last blank, when the cut falls inside a word
    if (const qsizetype blank = cut.lastIndexOf(u' '); blank > 0 && fitting < text.size() && text.at(fitting) != u' ')
        cut = cut.left(blank);
    while (cut.endsWith(u' '))
        cut.chop(1);
    return cut.toString();
}

qint64 BiezacyY(PrintDevice &dev)
{
    if (!drawing())
        return 0;
    return wholeTwips(dev.currentY() - printState().PoczatekY);
}

double WysokoscStrony(PrintDevice &dev)
{
    return dev.scaleHeight() - printState().PoczatekY - 100;
}

qint64 SzerokoscStrony(PrintDevice &dev)
{
    return wholeTwips(dev.scaleWidth() - printState().PoczatekX - 100);
}

qint64 SzerokoscDruku(PrintDevice &dev)
{
    return wholeTwips(dev.scaleWidth() - 2 * printState().PoczatekX);
}

qint64 XDoPrawej(PrintDevice &dev, const QString &text, double right)
{
    if (!drawing())
        return wholeTwips(right);
    return wholeTwips(right - double(wholeTwips(dev.textWidth(text))));
}

qint64 XDoSrodka(PrintDevice &dev, const QString &text, double width)
{
    const double w = drawing() ? double(wholeTwips(dev.textWidth(text))) : 0;
    return wholeTwips((width - w) / 2);
}

void NowaStrona(PrintDevice &dev, bool duplex)
{
    PrintState &st = printState();
    if (mode() == 0) {
        if (!duplex) {
            dev.newPage();
            return;
        }
        dev.endDoc();
        platform::ui::MsgBox(u"Po wydrukowaniu przełóż kartkę na drugą stronę."_s, platform::ui::vbInformation,
                             u"Druk dwustronny"_s);
    } else if (mode() == 1) {
        ++st.NrKartki;
        st.IloscKartek = st.NrKartki + 1;
        dev.newPage();
    }
}

void KoniecWydruku(PrintDevice &dev)
{
    PrintState &st = printState();
    if (mode() == 0) {
        dev.endDoc();
    } else if (mode() == 1) {
        dev.endDoc();
        st.NrKartki = 0;
        if (st.previewEnded)
            st.previewEnded(st.IloscKartek);
    }
}

void UstawOrientacje(PrintDevice &dev, int orientation)
{
    const Orientation wanted = orientation == 2 ? Orientation::Landscape : Orientation::Portrait;
    if (dev.orientation() != wanted && !dev.setOrientation(wanted))
        platform::ui::MsgBox(u"Nie mogę zmienić orientacji"_s, platform::ui::vbExclamation);
}

QString FormatKwoty(Currency amount)
{
    return platform::text::formatMoney(amount).trimmed();
}

QString FormatCeny(Currency price)
{
    return price.raw() % 100 == 0 ? FormatKwoty(price) : FormatKwoty4(price);
}

QString FormatKwoty4(Currency amount)
{
    return platform::text::formatGrouped(amount, 4).trimmed();
}

QString KwotaZKropka(Currency &amount)
{
    amount = amount.roundHalfAwayFromZero(2);
    return platform::text::formatShortest(amount, u'.').remove(u' ');
}

QString FormatujWartosc(const QString &text, int kind)
{
    using namespace platform::text;
    switch (kind) {
    case 0: {
        const auto v = parseAmount(text);
        return v ? formatMoneyZl(*v) : QString();
    }
    case 1: {
        const auto d = parseDate(text);
        return d ? formatDate(*d) : QString();
    }
    case 2: {
        const auto v = parseAmount(text);
        return v ? formatMoney(*v) : QString();
    }
    case 3: {
        const auto v = parseAmount(text);
        return v ? formatNumber(*v, u"### ### ### ###") : QString();
    }
    case 10:
        return text;
    default:
        return QString();
    }
}

} // namespace common::basPrint

namespace common::basDrukEwid {

QString FormatKwotyCur(Currency amount)
{
    return basPrint::FormatKwoty(amount);
}

void LiczbaStron(qint64 count, int perPage, int &pages, int &remainder)
{
    if (perPage == 0)
        throw std::domain_error("LiczbaStron: 0 wierszy na stronie");
    pages = int(count / perPage);
    remainder = int(count - qint64(pages) * perPage);
    if (remainder != 0)
        ++pages;
}

Currency KwotaLubZero(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return Currency();
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Currency::fromUnits(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromDouble(value.toDouble());
    case QMetaType::Bool:
        return Currency::fromUnits(value.toBool() ? -1 : 0);
    default:
        break;
    }
    if (const auto v = platform::text::parseAmount(value.toString()))
        return *v;
    throw std::invalid_argument("KwotaLubZero: wartość nie jest liczbą");
}

} // namespace common::basDrukEwid
