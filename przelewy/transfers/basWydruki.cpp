/*
 * Draws the small parts of the printed forms: characters spread over cells, boxes with a label,
 * triple lines and amounts padded with dashes. The four cell printers share one helper and differ
 * only in the step between characters.
 */
#include "przelewy/transfers/basWydruki.h"

#include "platform/print/PrintDevice.h"

#include "common/print/basPrint.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;

namespace przelewy::basWydruki {

namespace {

// Character i is printed 40 in from the left of its cell: with a step of 283.5 the third one
// stands at x + 607. A blank uses up a cell too.
void komorki(PrintDevice &dev, const QString &tekst, double x, double y, double krok)
{
    for (qsizetype i = 0; i < tekst.size(); ++i)
        common::basPrint::DrukTekst(dev, tekst.mid(i, 1), x + 40 + double(i) * krok, y);
}

} // namespace

void DrukKratkiSzerokie(PrintDevice &dev, const QString &tekst, double x, double y)
{
    komorki(dev, tekst, x, y, 283.5);
}

void DrukKratkiSiatki(PrintDevice &dev, const QString &tekst, double x, double y) { komorki(dev, tekst, x, y, 284); }

void DrukKratki(PrintDevice &dev, const QString &tekst, double x, double y) { komorki(dev, tekst, x, y, 255.15); }

void DrukKratkiWaskie(PrintDevice &dev, const QString &tekst, double x, double y)
{
    komorki(dev, tekst, x, y, 158.76);
}

void DrukPionowo(PrintDevice &dev, const QString &tekst, double x, double y)
{
    for (qsizetype i = 0; i < tekst.size(); ++i)
        common::basPrint::DrukTekst(dev, tekst.mid(i, 1), x, y + 140.0 * double(i));
}

void DrukKratke(PrintDevice &dev, const QString &tekst, double x, double y)
{
    common::basPrint::RysujLinie(dev, x + 50, y + 40, x + 100, y + 140, true);
    common::basPrint::DrukTekst(dev, tekst, x + OdstepEtykiety, y + 40);
}

void DrukKratkeDo(PrintDevice &dev, const QString &tekst, double x, double y, double xNastepnej)
{
    const platform::print::FontState czcionka = dev.font();
    // The room ends 40 before the left edge of the next box, which DrukKratke draws 50 to the
    // right of its x.
    const double miejsce = xNastepnej + 50 - (x + OdstepEtykiety) - 40; // clear of its frame
    // The font shrinks by half a point until the label fits, but not below 4. When the next box is
    // not further right, the size is left alone.
    for (double rozmiar = czcionka.size - 0.5; xNastepnej > x && rozmiar >= 4 && dev.textWidth(tekst) > miejsce;
         rozmiar -= 0.5)
        dev.setFontSize(rozmiar);
    DrukKratke(dev, tekst, x, y);
    // The caller's font is put back, so the smaller size holds for this label only.
    dev.setFont(czcionka);
}

void PotrojnaLiniaPozioma(PrintDevice &dev, double x1, double y1, double x2, double y2, const QColor &kolor)
{
    // Three lines, shifted by 0, 10 and 20, make one thick line.
    for (int k = 0; k <= 20; k += 10)
        common::basPrint::RysujLinie(dev, x1, y1 + k, x2, y2 + k, std::nullopt, 0, kolor);
}

void PotrojnaLiniaPionowa(PrintDevice &dev, double x1, double y1, double x2, double y2, const QColor &kolor)
{
    for (int k = 0; k <= 20; k += 10)
        common::basPrint::RysujLinie(dev, x1 + k, y1, x2 + k, y2, std::nullopt, 0, kolor);
}

// S, Px and Py are computed from T and L. Members are initialised in the order the class declares
// them, so T and L must be declared before those three.
OdcinekMaly::OdcinekMaly(double x0, double y0)
    : x(x0), y(y0), L(x0 + mm(6)), T(y0 + 50), R(x0 + mm(133.5)), B(y0 + mm(97)), S(T + mm(76.2)), Px(L + 30),
      Py(T + mm(2.4) + 30)
{
}

QString PoleKwoty(Currency kwota)
{
    // The dashes fill the amount on the right up to 12 characters: a zero amount takes four and
    // gets eight dashes. A longer amount is returned whole.
    QString tekst = platform::text::formatNumber(kwota, u"########0.00");
    if (tekst.size() < 12)
        tekst += QString(12 - tekst.size(), u'-');
    return tekst;
}

} // namespace przelewy::basWydruki
