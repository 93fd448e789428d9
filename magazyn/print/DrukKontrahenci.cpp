/*
 * Prints the list of contractors in name order, 30 to a portrait page. DrukujKontrahentow loads
 * the whole list and the seller's data, then drawKontrahenci draws each page from the top: seller
 * header, title, page number, table heading and rows. The row positions are fixed and must match
 * the ruled columns of the table heading.
 */
#include "magazyn/print/basDrukInne.h"
#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukInne {

ListaKontrahentow loadKontrahenci(Database &db)
{
    ListaKontrahentow data;
    RecordSet rs = db.query(u"SELECT * FROM kontrahenci ORDER BY nazwa"_s);
    for (; !rs.eof(); rs.next()) {
        data.kontrahenci.append({text(rs, u"Nazwa"), text(rs, u"Ulica"), text(rs, u"Kod"), text(rs, u"Miasto"),
                                 text(rs, u"NIP2"), text(rs, u"Telefon")});
    }
    // The seller's data are read only when there is a list to head; an empty list leaves firma at
    // its defaults.
    if (!data.kontrahenci.isEmpty())
        data.firma = loadFirma(db);
    return data;
}

namespace {

// The small seller header of the list: name, address with the town, NIP.
void NaglowekFirmy(PrintDevice &dev, const DaneFirmy &f)
{
    UstawCzcionke(dev, 8, false, false, false);
    DrukTekst(dev, f.nazwa, 0, 0);
    double h = 0;
    // A second line of the name pushes the address down by 227, from 226.8 to 453.8.
    if (!f.nazwa1.isEmpty()) {
        DrukTekst(dev, f.nazwa1, 0, 227);
        h = 227;
    }
    // The flat number brings its own separator, so an address without one reads "Polna 5, " and
    // one with it "Polna 5 / 3, ".
    const QString lokal = f.nr_lokalu.isEmpty() ? QString() : u" / "_s + f.nr_lokalu;
    DrukTekst(dev, f.ulica + u' ' + f.nr_domu + lokal + u", "_s + f.kod + u' ' + f.miasto, 0, h + 226.8);
    if (!f.nip2.isEmpty())
        DrukTekst(dev, u"NIP: "_s + f.nip2, 0);
}

void NaglowekListyKontrahentow(PrintDevice &dev)
{
    struct Caption { const char16_t *text; double x, y; };
    const Caption captions[] = {
        {u"Lp.", 283.5, 1360.8},    {u"Nazwa", 3402, 1176.525}, {u"Adres", 3402, 1516.725},
        {u"Kod", 6577.2, 1360.8},   {u"Miasto", 8051.4, 1360.8}, {u"NIP", 9894.4, 1176.525},
        {u"Telefon", 9894.4, 1516.725},
    };
    for (const Caption &c : captions)
        DrukTekst(dev, QString::fromUtf16(c.text), c.x, c.y, DoSrodka);
    DrukLinia(dev, 0, 1134, 10603, 1134);
    DrukLinia(dev, 0, 1814, 10603, 1814);
    // The two short lines split only the Nazwa/Adres and NIP/Telefon cells in half; the other
    // headings use the full height.
    DrukLinia(dev, 567, 1474, 6237, 1474);
    DrukLinia(dev, 9185, 1474, 10603, 1474);
    for (const double x : {0, 567, 6237, 6917, 9185, 10603})
        DrukLinia(dev, x, 1134, x, 1814);
}

} // namespace

void drawKontrahenci(const ListaKontrahentow &data, PrintDevice &dev)
{
    UstawMarginesy(300, 100);
    UstawOrientacje(dev, 1);
    UstawCzcionke(dev, 10, false);
    const qsizetype n = data.kontrahenci.size();
    // Returns before any text is drawn and without KoniecWydruku, so the caller has to deal with
    // an empty list first.
    if (n == 0)
        return;
    int pages = 0;
    int remainder = 0;
    // The loop below trusts this page count: it has to include a partly filled last page, as 61
    // entries need 3 pages, or the remaining entries would not be printed.
    common::basDrukEwid::LiczbaStron(n, 30, pages, remainder);
    // Runs on across pages, so it serves both as index and, plus one, as the printed ordinal
    // number.
    qsizetype k = 0;
    for (int p = 1; p <= pages; ++p) {
        NaglowekFirmy(dev, data.firma);
        UstawCzcionke(dev, 12, true);
        DrukTekst(dev, u"Lista kontrahentów"_s, double(SzerokoscStrony(dev)) / 2, 500, DoSrodka);
        UstawCzcionke(dev, 10, false);
        DrukTekst(dev, u"Strona %1"_s.arg(p), 10602.9, 812.05, DoPrawej);
        NaglowekListyKontrahentow(dev);
        double top = 2041;
        for (int row = 0; row < 30 && k < n; ++row, ++k) {
            const Kontrahent &c = data.kontrahenci.at(k);
            DrukTekst(dev, QString::number(k + 1), 481.95, top, DoPrawej);
            // An entry takes two lines, 113 above and below its middle: name over street here, NIP
            // over telephone further on. The next entry is 454 lower, so the thirtieth stands at
            // 2041 + 29 * 454 = 15207.
            DrukTekst(dev, c.Nazwa, 652.05, top - 113);
            DrukTekst(dev, c.Ulica, 652.05, top + 113);
            DrukTekst(dev, c.Kod, 6322.05, top);
            DrukTekst(dev, c.Miasto, 7002.45, top);
            DrukTekst(dev, c.NIP2, 9270.45, top - 113);
            DrukTekst(dev, c.Telefon, 9270.45, top + 113);
            DrukLinia(dev, 0, top + 340, 10603, top + 340, std::nullopt, 2);
            top += 454;
        }
        // Exactly one of the two runs per page: a break between pages, the end of the print after
        // the last.
        if (p < pages)
            NowaStrona(dev);
        else
            KoniecWydruku(dev);
    }
}

void DrukujKontrahentow(const common::PrintRequest &, PrintDevice &dev)
{
    // Leaves before anything is loaded or drawn, so in this state the request produces no output
    // and no message here.
    if (common::printState().ZapisPol == -1)
        return;
    const ListaKontrahentow data = loadKontrahenci(companyDb());
    if (data.kontrahenci.isEmpty())
        nothingToPrint(u"lista kontrahentów jest pusta"_s);
    drawKontrahenci(data, dev);
}

} // namespace magazyn::basDrukInne
