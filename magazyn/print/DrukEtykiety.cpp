/*
 * Prints price labels for chosen goods, 14 to a portrait page in two columns of seven.
 * DrukujEtykiety takes the price list number and the goods from the request's snapshot,
 * loadEtykiety reads the goods with that price, and drawEtykiety hands each one to DrukujEtykiete
 * with its slot on the page.
 */
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/print/basDrukInne.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/print/PrintTypes.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukInne {

Etykiety loadEtykiety(Database &db, qint64 magazyn, int cennik, const QList<qint32> &towary)
{
    // The number becomes part of a column name below, which can't be bound as a query value, so it
    // is limited to 1 to 5 before the text is built.
    if (cennik < 1 || cennik > 5)
        throw platform::print::PrintError(u"Nieprawidłowy numer cennika: %1."_s.arg(cennik));
    Etykiety data;
    data.print_druk_linii = isOn(u"print_druk_linii"_s);
    const QString price = u"cena_sn_%1"_s.arg(cennik);
    // Ids from another warehouse drop out, an id given twice yields one label, and the labels come
    // in table order, not in the order of selection.
    RecordSet rs = db.query(
        u"SELECT * FROM towary WHERE nr_magazynu = ? AND ID IN (SELECT value FROM json_each(?)) ORDER BY rowid"_s,
        {magazyn, platform::db::idList(towary)});
    for (; !rs.eof(); rs.next())
        data.towary.append({text(rs, u"Nazwa"), text(rs, u"Indeks"), text(rs, u"vat_s"), rs.getCurrency(price)});
    return data;
}

namespace {

void DrukujEtykiete(PrintDevice &dev, const Etykieta &e, int slot, bool lines)
{
    using platform::text::formatMoneyZl;
    const Currency vat = basMain::ObliczVat(e.vat_s, e.cena, 0);
    // Gross is net plus the VAT printed on the label, so the three amounts add up.
    const Currency gross = e.cena + vat;
    const double x0 = slot % 2 == 1 ? 0 : 5670;
    // Odd slots stand on the left and even ones on the right, and both of a pair share the same
    // height: slots 3 and 4 give 2 * 1134 = 2268. Pairs are 2268 apart and a label is 1701 high,
    // which leaves a gap of 567.
    const double y0 = (slot % 2 == 1 ? slot - 1 : slot - 2) * 1134.0;
    UstawMarginesy(400, 400);
    UstawCzcionke(dev, 8, false);
    DrukLinia(dev, x0, y0, x0 + 5103, y0);
    DrukLinia(dev, x0, y0 + 1701, x0 + 5103, y0 + 1701);
    if (lines) {
        DrukLinia(dev, x0, y0, x0, y0 + 1701);
        DrukLinia(dev, x0 + 5103, y0, x0 + 5103, y0 + 1701);
    }
    // Taken while the 8 point font is set; the price lines below are spaced by it even though
    // other sizes are used in between.
    const double L8 = double(WysokoscWiersza(dev));
    const double x = x0 + 170;
    UstawCzcionke(dev, 10, true);
    DrukTekst(dev, u"Nazwa:  "_s + e.Nazwa, x, y0 + 170);
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, u"Indeks: "_s + e.Indeks, x, y0 + L8 + 185);
    UstawCzcionke(dev, 6, false);
    DrukTekst(dev, u"Cena w zł:"_s, x, y0 + 700);
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, u"Netto:  "_s + formatMoneyZl(e.cena), x, y0 + 567 + 2 * L8);
    DrukTekst(dev, u"VAT:    "_s + formatMoneyZl(vat), x, y0 + 567 + 3 * L8);
    DrukTekst(dev, u"Brutto: "_s + formatMoneyZl(gross), x, y0 + 567 + 4 * L8);
    UstawCzcionke(dev, 6, false);
}

} // namespace

void drawEtykiety(const Etykiety &data, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    for (qsizetype i = 0; i < data.towary.size(); ++i) {
        // Slots run from 1 to 14 and start again: the label at index 14 takes slot 1 of the next
        // page.
        const int slot = int(i % 14) + 1;
        DrukujEtykiete(dev, data.towary.at(i), slot, data.print_druk_linii);
        if (slot == 14 && i + 1 < data.towary.size()) // no empty page after the last label
            NowaStrona(dev);
    }
    KoniecWydruku(dev);
}

void DrukujEtykiety(const common::PrintRequest &request, PrintDevice &dev)
{
    const auto *criteria = request.data<EtykietySnapshot>();
    if (!criteria)
        throw platform::print::PrintError(u"Brak wybranego cennika do wydruku etykiet."_s);
    const Etykiety data = loadEtykiety(companyDb(), g().BiezacyMagazyn, criteria->NRCennika, criteria->towary);
    if (data.towary.isEmpty())
        nothingToPrint(u"nie zaznaczono żadnego towaru do etykiet"_s);
    drawEtykiety(data, dev);
}

} // namespace magazyn::basDrukInne
