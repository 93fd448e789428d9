#include "kasa/print/basPrint.h"

#include "common/print/basPrint.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
namespace druk = common::basPrint;

namespace kasa::basPrint {

namespace {

// The address and NIP lines under the name line at y.
void adresINip(platform::print::PrintDevice &dev, const Firma::Dane &f, double x, double y)
{
    const QString lokal = f.nrLokalu.isEmpty() ? QString() : u" / "_s + f.nrLokalu;
    // the street and the town each when there is one: no lone comma for a company without them
    const QStringList adres = QStringList{(f.ulica + u' ' + f.nrDomu + lokal).trimmed(),
                                          (f.kod + u' ' + f.miasto).trimmed()}
                                  .filter(QRegularExpression(u"\\S"_s));
    druk::DrukTekst(dev, adres.join(u", "_s), x, y + double(druk::WysokoscWiersza(dev)));
    druk::DrukTekst(dev, f.nip.isEmpty() ? QString() : u"NIP: "_s + f.nip, x,
                    y + 2 * double(druk::WysokoscWiersza(dev)));
}

} // namespace

void NaglowekFirmy(platform::print::PrintDevice &dev, const Firma::Dane &firma, double x, double &y)
{
    druk::UstawCzcionke(dev, 10, false, false, false);
    druk::DrukTekst(dev, firma.nazwa, x, y);
    if (!firma.nazwa1.isEmpty()) {
        y += double(druk::WysokoscWiersza(dev));
        druk::DrukTekst(dev, firma.nazwa1, x, y);
    }
    adresINip(dev, firma, x, y);
}

void NaglowekFirmyArial(platform::print::PrintDevice &dev, const Firma::Dane &firma, double x, double y)
{
    druk::UstawCzcionke(dev, 8, false, false, false, u"Arial CE"_s);
    druk::DrukTekst(dev, firma.nazwa + firma.nazwa1, x, y);
    adresINip(dev, firma, x, y);
}

} // namespace kasa::basPrint
