// The older registers of the current month: purchases "ewidzak"/"ewidzakkor" and sales
// "ewidsprz"/"ewidsprzkor", two sections of 16 documents a page, every page printed.
#include "magazyn/vat_registers/RegisterPages.h"
#include "magazyn/vat_registers/RejestryVat.h"

#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include <QCollator>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using namespace magazyn::registers;

namespace magazyn::basDrukEwid {

namespace {

// Both sections of a register take this figure and the same document list, so a document stands at
// the same place in part 1 and in part 2; 40 documents fill pages of 16, 16 and 8 in each.
constexpr int NaStronie = 16;

// The current month of the open company; its corrections alone for `korekty` 1. A month
// without them is told and the job abandoned.
RegisterData czytajMiesiac(RegisterTable table, int korekty)
{
    // Read once, so that the year and the month cannot come from different days around midnight.
    const QDate today = registerToday();
    RegisterData data = loadRegister(companyDb(), table, today.year(), today.month());
    if (korekty == 1)
        data.documents = corrections(data.documents);
    // Tested after the narrowing: a month of 20 documents with no correction among them ends here
    // for `korekty` 1, yet prints for 0.
    if (data.documents.isEmpty())
        abandonEmptyMonth();
    return data;
}

// Both draw functions call this before they read SzerokoscStrony, so the title is centred for the
// orientation set here.
void setUp(PrintDevice &dev)
{
    UstawMarginesy(400, 200);
    UstawOrientacje(dev, 2);
    UstawCzcionke(dev, 10, false);
}

QString tytul(const QString &poczatek, const RegisterData &data)
{
    // The month is not padded and the prefix must bring its own trailing space: March 2024 gives
    // "... za miesiąc: 3 / 2024".
    return poczatek + QString::number(data.month) + u" / "_s + QString::number(data.year);
}

// The "Stawka" cell of the other rates: the rate when they hold just one with net and VAT.
void otherRateCell(PrintDevice &dev, const RateColumns &c, double x, double y)
{
    // With two or more other rates the amounts are a mixture that no single rate describes, so the
    // cell stays blank while the amounts beside it still print. A zero net or a zero VAT blanks it
    // too.
    if (c.otherRates == 1 && !c.other.net.isZero() && !c.other.vat.isZero())
        DrukTekst(dev, rateText(c.otherRate), x, y, DoPrawej);
}

// A sum position on a row's first or second line, at x.
SumAt line1(int position, double x) { return {position, x, 0}; }
// The third value is the shift down from the foot's y, so line2(1, 13381.2) is position 1, one
// KrokWiersza lower. A sum that stands alone in its column uses PolKroku instead, halfway between
// the two lines.
SumAt line2(int position, double x) { return {position, x, KrokWiersza}; }

} // namespace

// Here `korekty` only chooses the title. The documents must already be narrowed to corrections by
// the caller, as czytajMiesiac does. The section callbacks hold references to this function's
// locals, so they are good only for the printSection calls made inside it.
void drawEwidencjaZakupow(const RegisterData &data, int korekty, PrintDevice &dev)
{
    setUp(dev);
    const QString t = tytul(korekty == 1 ? u"Ewidencja Korekt Zakupów VAT za miesiąc: "_s
                                         : u"Ewidencja Zakupów VAT za miesiąc: "_s,
                            data);
    const double srodek = double(SzerokoscStrony(dev)) / 2;
    // Must be the same call as in NaglowekZakupowCz2, which works out the rates again for its
    // labels; with other arguments the amounts would stand under the wrong rate.
    const auto stawki = labelRates(data, {1, 2, 3}, false);

    RegisterSection cz1;
    cz1.perPage = NaStronie;
    cz1.dottedTo = 13381;
    // The count of running sums. It has to cover the highest folio index that `add` writes and the
    // highest position that `foot` prints, here 1.
    cz1.positions = 2;
    cz1.head = [&](int page) {
        pageHead(dev, data.firma, {t, srodek, 500, 12, u"część 1"_s, 13381.2, 10}, page);
        NaglowekZakupowCz1(dev);
    };
    cz1.add = [](const RegisterDocument &r, QList<Currency> &folio) {
        folio[0] += r.doc.wartoscBrutto;
        folio[1] += r.doc.wartoscVat;
    };
    cz1.row = [&](const RegisterDocument &r, int, double y) {
        const jpk::DokumentMiesiaca &d = r.doc;
        // Purchases show the number stored with the document; the running number passed as the
        // second argument is left unnamed and unused.
        DrukTekst(dev, QString::number(d.numer), 567, y, DoPrawej);
        DrukTekst(dev, jpk::dowodZakupu(d), 652.05, y);
        dateAt(dev, d.dataDokumentu, 3402, y);
        dateAt(dev, d.dataTransakcji, 3402, y + KrokWiersza);
        DrukTekst(dev, u"zakup towaru"_s, 3487.05, y);
        DrukTekst(dev, d.klientNip2, 6237, y);
        DrukTekst(dev, d.klientNazwa, 7682.85, y);
        DrukTekst(dev, d.klientUlica + u' ' + d.klientMiasto, 7682.85, y + KrokWiersza);
        amountPair(dev, d.wartoscBrutto, d.wartoscVat, 13381.2, y);
    };
    cz1.foot = [&](double y, const FolioSums &sums) {
        sumLabels(dev, 7682.85, y, PolKroku);
        sumBands(dev, sums, y, {line1(0, 13381.2), line2(1, 13381.2)});
        // The same x values as the column lines in NaglowekZakupowCz1, so that the ruling of the
        // sums continues the columns; move them together.
        sumRuling(dev, y, {7598, 12134, 13381});
    };
    printSection(dev, data.documents, cz1, 0);

    // The rates section: the rate columns by their labels, the other rates, the second group (always zero),
    // purchases at 0 % and those not taxed.
    RegisterSection cz2;
    cz2.perPage = NaStronie;
    cz2.dottedTo = 14629;
    // Even positions are the upper amounts and odd ones the lower: 0 to 5 for the three labelled
    // rates, 6 and 7 for the other rates, 8 to 13 for the second group, 14 and 15 for the
    // zero-rate and untaxed purchases.
    cz2.positions = 16;
    cz2.last = true;
    cz2.head = [&](int page) {
        pageHead(dev, data.firma, {t, srodek, 500, 12, u"część 2"_s, 14628.6, 10}, page);
        NaglowekZakupowCz2(dev, data);
    };
    cz2.add = [&](const RegisterDocument &r, QList<Currency> &folio) {
        const RateColumns c = placeRates(r.doc, stawki);
        addRates(c, folio);
        // The row below prints the same two totals as one pair. Zero-rate amounts of 10, 5 and 0
        // add 15 to position 14, and 20 exempt with 3 outside VAT adds 23 to position 15. Change
        // both places together, or the sums will not match their column.
        folio[14] += c.zeroDomestic + c.zeroExport + c.zeroIntraCommunity;
        folio[15] += c.exempt + c.outsideVat;
    };
    cz2.row = [&](const RegisterDocument &r, int, double y) {
        const RateColumns c = placeRates(r.doc, stawki);
        DrukTekst(dev, QString::number(r.doc.numer), 567, y, DoPrawej);
        const double kolumny[] = {1814.4, 3061.8, 4309.2};
        for (size_t k = 0; k < 3; ++k) {
            // A labelled rate that the document does not use has no value; it goes on as a zero
            // pair, so the columns after it keep their places.
            const NetVat cell = c.labelled[k].value_or(NetVat());
            amountPair(dev, cell.net, cell.vat, kolumny[k], y);
        }
        otherRateCell(dev, c, 5159.7, y);
        amountPair(dev, c.other.net, c.other.vat, 6407.1, y);
        // The amount columns of the second group. The x values jump from 8901.9 to 10999.8 because
        // the "Stawka" column between them, from 8902 to 9752, is left empty.
        for (const double x : {7654.5, 8901.9, 10999.8})
            amountPair(dev, Currency(), Currency(), x, y);
        amountPair(dev, c.zeroDomestic + c.zeroExport + c.zeroIntraCommunity, c.exempt + c.outsideVat, 12247.2, y);
        if (r.uwagi)
            DrukTekst(dev, *r.uwagi, 12332.25, y);
    };
    cz2.foot = [&](double y, const FolioSums &sums) {
        sumBands(dev, sums, y,
                 {line1(0, 1814.4), line2(1, 1814.4), line1(2, 3061.8), line2(3, 3061.8), line1(4, 4309.2),
                  line2(5, 4309.2), line1(6, 6407.1), line2(7, 6407.1), line1(8, 7654.5), line2(9, 7654.5),
                  line1(10, 8901.9), line2(11, 8901.9), line1(12, 10999.8), line2(13, 10999.8), line1(14, 12247.2),
                  line2(15, 12247.2)});
        // All the column lines of NaglowekZakupowCz2 merged into one ascending list, including
        // those that start lower down in the heading.
        sumRuling(dev, y, {0, 567, 1814, 3062, 4309, 5160, 6407, 7654, 8902, 9752, 11000, 12247, 14629});
    };
    printSection(dev, data.documents, cz2, 0);
}

void DrukujEwidencjeZakupow(int korekty, const common::PrintRequest &, PrintDevice &dev)
{
    // Leaves before the database is read, so in this state an empty month is not reported either.
    if (common::printState().ZapisPol == -1)
        return;
    drawEwidencjaZakupow(czytajMiesiac(RegisterTable::Purchases, korekty), korekty, dev);
}

void drawEwidencjaSprzedazy(const RegisterData &data, int korekty, PrintDevice &dev)
{
    setUp(dev);
    const QString t = tytul(korekty == 1 ? u"Ewidencja Korekt Sprzedaży VAT za miesiąc: "_s
                                         : u"Ewidencja Sprzedaży VAT za miesiąc: "_s,
                            data);
    const double srodek = double(SzerokoscStrony(dev)) / 2;
    // The last argument is true here and false for purchases; it has to agree with
    // NaglowekSprzedazyCz2.
    const auto stawki = labelRates(data, {1, 2, 3}, true);

    RegisterSection cz1;
    cz1.perPage = NaStronie;
    cz1.dottedTo = 14629;
    cz1.positions = 3; // gross sales without an invoice (always 0), gross, VAT
    cz1.head = [&](int page) {
        pageHead(dev, data.firma, {t, srodek, 500, 12, u"część 1"_s, 14628.6, 10}, page);
        NaglowekSprzedazyCz1(dev);
    };
    cz1.add = [](const RegisterDocument &r, QList<Currency> &folio) {
        folio[1] += r.doc.wartoscBrutto;
        folio[2] += r.doc.wartoscVat;
    };
    cz1.row = [&](const RegisterDocument &r, int lp, double y) {
        const jpk::DokumentMiesiaca &d = r.doc;
        // Sales are numbered by their place in the printed list, so the order of data.documents
        // decides the number a document gets.
        DrukTekst(dev, QString::number(lp), 567, y, DoPrawej);
        // The width left for the name: from its start at 652.05 to the column line at 2835, less a
        // gap of 40, which makes 2142.95.
        documentName(dev, jpk::nazwaDokumentu(d, data.NumerTekstowy, false), 652.05, 2835 - 652.05 - 40, y);
        dateAt(dev, d.dataDokumentu, 3969, y);
        dateAt(dev, d.dataTransakcji, 5103, y);
        DrukTekst(dev, u"sprzedaż towaru"_s, 5103, y);
        DrukTekst(dev, d.klientNip2, 6804, y);
        DrukTekst(dev, d.klientNazwa, 8249.85, y);
        DrukTekst(dev, d.klientUlica + u' ' + d.klientMiasto, 8164.8, y + KrokWiersza);
        amountPair(dev, d.wartoscBrutto, d.wartoscVat, 14628.6, y);
    };
    cz1.foot = [&](double y, const FolioSums &sums) {
        sumLabels(dev, 8249.85, y, PolKroku);
        // Position 0 has a column to itself and sits at half height; gross and VAT share the next
        // column, one above the other.
        sumBands(dev, sums, y, {{0, 13381.2, PolKroku}, line1(1, 14628.6), line2(2, 14628.6)});
        sumRuling(dev, y, {8165, 12134, 13381, 14629});
    };
    printSection(dev, data.documents, cz1, 0);

    // The rates section: the rate columns by their labels, the other rates, 0 % at home and abroad, exempt
    // and not taxed sales.
    RegisterSection cz2;
    cz2.perPage = NaStronie;
    cz2.dottedTo = 13778;
    // Positions 0 to 7 are net and VAT pairs as for purchases; 8 to 11 are single amounts, each
    // with its own column.
    cz2.positions = 12;
    cz2.last = true;
    cz2.head = [&](int page) {
        pageHead(dev, data.firma, {t, srodek, 500, 12, u"część 2"_s, 13778.1, 10}, page);
        NaglowekSprzedazyCz2(dev, data);
    };
    cz2.add = [&](const RegisterDocument &r, QList<Currency> &folio) {
        const RateColumns c = placeRates(r.doc, stawki);
        addRates(c, folio);
        folio[8] += c.zeroDomestic;
        // Export and intra-Community sales share a column, as in the row: 5 and 2 add 7 here,
        // while a domestic 10 goes to position 8 alone.
        folio[9] += c.zeroExport + c.zeroIntraCommunity;
        folio[10] += c.exempt;
        folio[11] += c.outsideVat;
    };
    cz2.row = [&](const RegisterDocument &r, int lp, double y) {
        const RateColumns c = placeRates(r.doc, stawki);
        DrukTekst(dev, QString::number(lp), 567, y, DoPrawej);
        const double kolumny[] = {1757.7, 2948.4, 4139.1};
        for (size_t k = 0; k < 3; ++k) {
            const NetVat cell = c.labelled[k].value_or(NetVat());
            amountPair(dev, cell.net, cell.vat, kolumny[k], y);
        }
        otherRateCell(dev, c, 4989.6, y);
        amountPair(dev, c.other.net, c.other.vat, 6180.3, y);
        amount(dev, c.zeroDomestic, 7371, y);
        amount(dev, c.zeroExport + c.zeroIntraCommunity, 8561.7, y);
        amount(dev, c.exempt, 9752.4, y);
        amount(dev, c.outsideVat, 10943.1, y);
        if (r.uwagi)
            DrukTekst(dev, *r.uwagi, 11028.15, y);
    };
    cz2.foot = [&](double y, const FolioSums &sums) {
        sumBands(dev, sums, y,
                 {line1(0, 1757.7),
                  line2(1, 1757.7),
                  line1(2, 2948.4),
                  line2(3, 2948.4),
                  line1(4, 4139.1),
                  line2(5, 4139.1),
                  line1(6, 6180.3),
                  line2(7, 6180.3),
                  {8, 7371, PolKroku},
                  {9, 8561.7, PolKroku},
                  {10, 9752.4, PolKroku},
                  {11, 10943.1, PolKroku}});
        // Repeats the column lines of NaglowekSprzedazyCz2, merged and ascending.
        sumRuling(dev, y, {0, 567, 1758, 2948, 4139, 4990, 6180, 7371, 8562, 9752, 10943, 13778});
    };
    printSection(dev, data.documents, cz2, 0);
}

void DrukujEwidencjeSprzedazy(int korekty, const common::PrintRequest &, PrintDevice &dev)
{
    if (common::printState().ZapisPol == -1)
        return;
    RegisterData data = czytajMiesiac(RegisterTable::Sales, korekty);
    // Corrections keep the order in which they were loaded. The sort has to come before drawing,
    // because the running numbers follow the list.
    if (korekty == 0) {
        // in the order of the number text, as the database orders text
        QCollator polski{QLocale(QLocale::Polish, QLocale::Poland)};
        polski.setCaseSensitivity(Qt::CaseInsensitive);
        // Stable, so documents whose texts differ only in case, which compare as equal here, keep
        // their loaded order. Digits are compared as text, so "10" comes before "9".
        std::stable_sort(data.documents.begin(), data.documents.end(),
                         [&](const RegisterDocument &a, const RegisterDocument &b) {
                             return polski.compare(a.doc.nrRozszerzenie, b.doc.nrRozszerzenie) < 0;
                         });
    }
    drawEwidencjaSprzedazy(data, korekty, dev);
}

// Ties the printout names to their functions, so it must run before any of them is requested by
// name. Each entry of the table yields two names: "ewidzak" passes `korekty` 0, and "ewidzakkor"
// passes 1 to the same function.
void Zarejestruj()
{
    common::registerPrintout(u"ewidsprzedaz"_s, BasWydruki::DrukujRejestrSprzedazy);
    const std::pair<const char *, void (*)(int, const common::PrintRequest &, PrintDevice &)> starsze[] = {
        {"ewidzak", DrukujEwidencjeZakupow},
        {"ewidsprz", DrukujEwidencjeSprzedazy},
    };
    for (const auto &[nazwa, druk] : starsze) {
        const QString name = QString::fromLatin1(nazwa);
        // The function pointer is captured by value, since the printout runs long after this loop
        // and its table are gone.
        common::registerPrintout(name, [druk](const common::PrintRequest &r, PrintDevice &d) { druk(0, r, d); });
        common::registerPrintout(name + u"kor"_s,
                                 [druk](const common::PrintRequest &r, PrintDevice &d) { druk(1, r, d); });
    }
}

} // namespace magazyn::basDrukEwid
