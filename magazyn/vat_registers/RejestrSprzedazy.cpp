// "ewidsprzedaz": the monthly sales VAT register. The documents section lists each document with its buyer and
// its gross and VAT amounts, the rates section the same documents page for page with their amounts by rate;
// 15 documents a page, every page summed also when only one page is chosen.
#include "magazyn/vat_registers/RegisterPages.h"
#include "magazyn/vat_registers/RejestryVat.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"

#include "common/checks/FieldChecks.h"
#include "common/print/Drukuj.h"
#include "common/print/basPrint.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using namespace magazyn::registers;

namespace magazyn::BasWydruki {

namespace {

// What a request of the register settles at its first run: the month read and the page chosen.
// Its copies and its reprint from the preview share the request, and with it this choice.
struct WyborRejestru final : common::PrintSnapshot {
    // Mutable because the request holds its snapshot as const. Once filled it is not read again,
    // so a reprint shows the same documents.
    mutable std::optional<RegisterData> dane;
    // Empty until the user has answered; 0 then stands for all pages.
    mutable std::optional<int> WybranaStrona;
};

// Both sections and the check of the page number use this one value, so a given page of either
// section holds the same documents.
constexpr int WierszyNaStronie = 15;

// The month's documents in the order of their number, kinds interleaved.
RegisterData loadRejestrSprzedazy(int year, int month)
{
    RegisterData data = loadRegister(companyDb(), RegisterTable::Sales, year, month);
    // Sorting before paging gives both sections one order. Being stable, it keeps documents of
    // different kinds with an equal number in the order of the selection.
    std::stable_sort(
        data.documents.begin(), data.documents.end(),
        [](const RegisterDocument &a, const RegisterDocument &b) { return a.doc.numer < b.doc.numer; });
    return data;
}

void wierszCz1(PrintDevice &dev, const RegisterData &data, const RegisterDocument &r, int lp, double y)
{
    const jpk::DokumentMiesiaca &d = r.doc;
    DrukTekst(dev, QString::number(lp), 567, y, DoPrawej);
    // The width runs from the text's start to the vertical line at 1758, less 40 twips of
    // clearance.
    documentName(dev, jpk::nazwaDokumentu(d, data.NumerTekstowy, false), 652.05, 1758 - 652.05 - 40, y);
    dateAt(dev, d.dataDokumentu, 2948.4, y);
    dateAt(dev, d.dataTransakcji, 2948.4, y + KrokWiersza);
    DrukTekst(dev, u"sprzedaż"_s, 3033.45, y);
    DrukTekst(dev, d.klientNip2, 4507.65, y);
    DrukTekst(dev, d.klientNazwa, 5981.85, y);
    DrukTekst(dev, d.klientUlica + u' ' + d.klientMiasto, 5981.85, y + KrokWiersza);
    amountPair(dev, d.wartoscBrutto, d.wartoscVat, 14401.8, y);
}

// Sum positions of the rates section: the three rate columns and the other rates first, as addRates fills them.
enum Cz2 : int {
    // The rate names in these positions fit registers from 2011 on; for older years the same
    // positions hold whatever rates the settings' slots give. The first eight must keep this
    // order, because addRates writes them by number.
    Netto23,
    Vat23,
    Netto8,
    Vat8,
    Netto5,
    Vat5,
    NettoInna,
    VatInna,
    ZeroKraj,
    ZeroEksport,
    Zwolniona,
    Niepodlegajaca,
    ZeroWewn,
    VatRazem,
    // Equals the number of positions above, 14, and sizes the sums, so a new position belongs
    // before it.
    PozycjiCz2
};
// Right edges of the three rate columns.
constexpr double KolumnyStawek[] = {1587.6, 2608.2, 3628.8};

void dodajCz2(const RateColumns &c, const RegisterDocument &r, QList<Currency> &folio)
{
    addRates(c, folio); // Netto23 to VatInna
    folio[ZeroKraj] += c.zeroDomestic;
    folio[ZeroEksport] += c.zeroExport;
    folio[Zwolniona] += c.exempt;
    folio[Niepodlegajaca] += c.outsideVat;
    folio[ZeroWewn] += c.zeroIntraCommunity;
    // Taken from the document's own VAT total, not added up from the rate columns.
    folio[VatRazem] += r.doc.wartoscVat;
}

void wierszCz2(PrintDevice &dev, const RateColumns &c, const RegisterDocument &r, int lp, double y)
{
    DrukTekst(dev, QString::number(lp), 567, y, DoPrawej);
    for (size_t k = 0; k < 3; ++k) {
        // A column the document has no rate for stays blank, while one whose amounts come to zero
        // still reaches amountPair.
        if (c.labelled[k]) {
            amountPair(dev, c.labelled[k]->net, c.labelled[k]->vat, KolumnyStawek[k], y);
        }
    }
    // With several rates summed in the column there is no single one to name, so the rate cell
    // stays blank.
    if (c.otherRates == 1 && !c.other.net.isZero())
        DrukTekst(dev, rateText(c.otherRate), 4422.6, y, DoPrawej);
    amountPair(dev, c.other.net, c.other.vat, 5443.2, y);
    // Two different kinds of zero rate share this column: domestic on the first line,
    // intra-Community on the second. The foot places their sums the same way.
    amountPair(dev, c.zeroDomestic, c.zeroIntraCommunity, 6463.8, y);
    amount(dev, c.zeroExport, 7484.4, y);
    amount(dev, c.exempt, 8505, y);
    amount(dev, r.doc.wartoscVat, 9525.6, y);
    amount(dev, c.outsideVat, 11793.6, y);
    // Drawn on the second line because the amount outside VAT ends in the same cell on the first.
    if (r.uwagi)
        DrukTekst(dev, *r.uwagi, 9610.65, y + KrokWiersza);
}

} // namespace

// Draws from the loaded data alone, first the whole of section one and then section two. The
// callbacks capture local variables by reference, which holds because printSection calls them
// before this function returns.
void drawRejestrSprzedazy(const RegisterData &data, int WybranaStrona, PrintDevice &dev)
{
    UstawMarginesy(400, 200);
    UstawOrientacje(dev, 2);
    UstawCzcionke(dev, 8, false);
    const QString tytul = u"Rejestr Sprzedaży VAT za miesiąc: "_s + common::basSprawdz::NazwaMiesiaca(data.month)
        + u" / "_s + QString::number(data.year);
    // Measured after the orientation is set, since the page's width depends on it.
    const double srodek = double(SzerokoscStrony(dev)) / 2;
    // Years before 2011 use slots 1, 3 and 4 of the settings' list. The same labels serve the rows
    // and the sums of section two, so both place a rate in the same column.
    const auto stawki = labelRates(data, {1, 3, 4}, true);

    RegisterSection cz1;
    cz1.perPage = WierszyNaStronie;
    cz1.firstRow = 2298;
    cz1.dottedTo = 14402;
    cz1.positions = 2;
    cz1.head = [&](int page) {
        pageHead(dev, data.firma, {tytul, srodek, 800, 10, u"część 1"_s, 14401.8, 8}, page);
        NaglowekRejestruCz1(dev);
    };
    cz1.add = [](const RegisterDocument &r, QList<Currency> &folio) {
        // The row is still printed; only its amounts stay out of the sums.
        if (!r.summed)
            return;
        folio[0] += r.doc.wartoscBrutto;
        folio[1] += r.doc.wartoscVat;
    };
    cz1.row = [&](const RegisterDocument &r, int lp, double y) { wierszCz1(dev, data, r, lp, y); };
    // y is where the last row ended, so on a page that is not full the sums block moves up under
    // the rows.
    cz1.foot = [&](double y, const FolioSums &sums) {
        verticals(dev, 2268, y, {0, 567, 1758, 2948, 4423, 5897, 12361, 13381, 14402});
        sumLabels(dev, 5981.85, y, 0);
        sumBands(dev, sums, y, {{0, 14401.8}, {1, 14401.8, KrokWiersza}});
        sumRuling(dev, y, {5897, 12361, 13381, 14402});
    };
    printSection(dev, data.documents, cz1, WybranaStrona);

    RegisterSection cz2;
    cz2.perPage = WierszyNaStronie;
    cz2.firstRow = 2298;
    cz2.dottedTo = 11794;
    cz2.positions = PozycjiCz2;
    // Ends the printout here; section one leaves this false, so its last drawn page is followed by
    // a new one for this section.
    cz2.last = true;
    cz2.head = [&](int page) {
        pageHead(dev, data.firma, {tytul, srodek - 800, 800, 10, u"część 2"_s, 11793.6, 8}, page);
        NaglowekRejestruCz2(dev, data);
    };
    cz2.add = [&](const RegisterDocument &r, QList<Currency> &folio) {
        if (r.summed)
            dodajCz2(placeRates(r.doc, stawki), r, folio);
    };
    cz2.row = [&](const RegisterDocument &r, int lp, double y) {
        wierszCz2(dev, placeRates(r.doc, stawki), r, lp, y);
    };
    cz2.foot = [&](double y, const FolioSums &sums) {
        verticals(dev, 2268, y, {0, 567, 1588, 2608, 3629, 4423, 5443, 6464, 7484, 8505, 9526, 11794});
        const double v = KrokWiersza;
        // Each x and dy repeats the place of the amount in wierszCz2, with v for the second line,
        // so a sum stands under its column.
        sumBands(dev, sums, y,
                 {{Netto23, 1587.6},
                  {Vat23, 1587.6, v},
                  {Netto8, 2608.2},
                  {Vat8, 2608.2, v},
                  {Netto5, 3628.8},
                  {Vat5, 3628.8, v},
                  {NettoInna, 5443.2},
                  {VatInna, 5443.2, v},
                  {ZeroKraj, 6463.8},
                  {ZeroWewn, 6463.8, v},
                  {ZeroEksport, 7484.4},
                  {Zwolniona, 8505},
                  {VatRazem, 9525.6},
                  {Niepodlegajaca, 11793.6}});
        sumRuling(dev, y, {0, 567, 1588, 2608, 3629, 4423, 5443, 6464, 7484, 8505, 9526, 11794});
    };
    printSection(dev, data.documents, cz2, WybranaStrona);
}

void DrukujRejestrSprzedazy(const common::PrintRequest &request, PrintDevice &dev)
{
    if (common::printState().ZapisPol == -1)
        return;
    // Stands in when the request carries no snapshot; the choice then lasts for this run only.
    WyborRejestru jednorazowy;
    const WyborRejestru *wybor = request.data<WyborRejestru>();
    if (!wybor)
        wybor = &jednorazowy;
    // The month is read and tested once. The year is settled at the same moment, so a reprint
    // after the turn of the year keeps it.
    if (!wybor->dane) {
        const int miesiac = int(std::lround(leadingNumber(request.ParametrWydruku)));
        if (miesiac < 1 || miesiac > 12)
            abandonEmptyMonth();
        RegisterData dane = loadRejestrSprzedazy(registerYear(miesiac, registerToday()), miesiac);
        // Tested before the data is stored, so an empty month leaves the request unfilled and a
        // later run reads it again.
        if (dane.documents.isEmpty())
            abandonEmptyMonth();
        wybor->dane = std::move(dane);
    }
    // Asked after loading because the highest page number depends on the document count.
    // Cancelling keeps the data but no page, so the next run asks only for the page.
    if (!wybor->WybranaStrona) {
        Currency odpowiedz;
        if (!basMain::PodajLiczbe(u"Podaj numer strony (0 - wszystkie)"_s, odpowiedz, u"0"_s,
                                  u"Wydruk wybranej strony"_s))
            throw common::WydrukPrzerwany();
        // An exact half goes to the even number: 2.5 gives page 2 and 3.5 gives page 4.
        const qint64 strona = odpowiedz.roundHalfEven(0).raw() / Currency::Scale;
        // With 31 documents there are 3 pages, so 0 to 3 pass. A refused number is not stored.
        if (strona < 0 || strona > pageCount(wybor->dane->documents.size(), WierszyNaStronie))
            abandon(u"Nie ma strony o takim numerze."_s);
        wybor->WybranaStrona = int(strona);
    }
    drawRejestrSprzedazy(*wybor->dane, *wybor->WybranaStrona, dev);
}

bool DrukujRejestrMiesiaca(int miesiac)
{
    common::PrintRequest request;
    request.NazwaWydruku = u"ewidsprzedaz"_s;
    request.ParametrWydruku = QString::number(miesiac);
    // Left empty here and filled at the first run. Without it each run of the request would load
    // the month and ask for the page anew.
    request.snapshot = std::make_shared<const WyborRejestru>();
    return Drukuj(request, BiezacyTryb);
}

} // namespace magazyn::BasWydruki
