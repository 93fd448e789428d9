/*
 * Prints an internal warehouse document as a table of items over one or more pages, followed by a
 * total, the amount in words and two signature places. loadPWRW turns the row id into a struct,
 * DrukujPWRW checks that it has items, and drawPWRW lays it out without further queries. While the
 * table is drawn, Y is the offset of the current row on its page; after the loop the same variable
 * places the closing block. closingDepth tells the page-filling test how much room that block
 * needs.
 */
#include "magazyn/print/basDrukMagaz.h"
#include "common/print/UnitPrice.h"

#include "magazyn/print/PrintParts.h"
#include "magazyn/print/basDrukInne.h"
#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukMagaz {

DokumentPWRW loadPWRW(Database &db, qint64 id)
{
    DokumentPWRW doc;
    // Both keys come from the header row and serve only the queries that follow it.
    qint64 lista = 0;
    qint64 magazyn = 0;
    {
        RecordSet rs = documentRow(db, u"SELECT * FROM dok_mag_wew WHERE id = ?"_s, id, u"dokument PW/RW"_s);
        doc.RODZAJ = text(rs, u"RODZAJ");
        doc.NR_ROZSZERZENIE = text(rs, u"NR_ROZSZERZENIE");
        doc.OPIS_DOK = text(rs, u"OPIS_DOK");
        doc.DATA_DOKUMENTU = rs.getDate(u"DATA_DOKUMENTU");
        doc.WARTOSC_NETTO = rs.getCurrency(u"WARTOSC_NETTO");
        lista = rs.getLong(u"LISTA_TOWAROWA");
        magazyn = rs.getLong(u"NR_MAGAZYNU");
    }
    // The rowid order settles the printed item numbers, which drawPWRW takes from the position in
    // the list.
    RecordSet rs = db.query(u"SELECT * FROM lista_towarowa_mag_wew WHERE nr_listy = ? ORDER BY rowid"_s, {lista});
    for (; !rs.eof(); rs.next()) {
        // The braces fill the item by position, so the order here must match the order of its
        // fields.
        doc.pozycje.append({text(rs, u"NAZWA"), text(rs, u"INDEKS"), text(rs, u"JM"), rs.getCurrency(u"ILOSC"),
                            rs.getCurrency(u"CENA_ZAKUPU_N"), rs.getCurrency(u"W_CENA_ZAKUPU_N")});
    }
    // The header fields are already set, and DrukujPWRW needs two of them for its message.
    if (doc.pozycje.isEmpty())
        return doc; // nothing is printed
    doc.firma = loadFirma(db);
    doc.ustawienia = loadPrintSettings();
    doc.magazyn = loadMagazyn(db, magazyn).NAZWA;
    return doc;
}

namespace {

// The first and last values match the ends of the horizontal lines in frame. The last two also
// carry the sides of the total box, so a change here must be repeated in the closing block.
const double Rules[] = {-46.4, 350.5, 3582.4, 4999.9, 5850.4, 6700.9, 8231.8, 10499.8};

// Leaves the font at 8 regular for the item rows that follow.
void frame(PrintDevice &dev)
{
    DrukLinia(dev, -46.4, 1768, 10499.8, 1768);
    DrukLinia(dev, -46.4, 2335, 10499.8, 2335);
    UstawCzcionke(dev, 8, true);
    const double y = 1871.1;
    DrukTekst(dev, u"Lp."_s, 0, y);
    DrukTekst(dev, u"Nazwa towaru"_s, 400, y);
    DrukTekst(dev, u"Indeks"_s, 4010.3, y);
    DrukTekst(dev, u"Ilość"_s, 5140.2, y);
    DrukTekst(dev, u"Jm"_s, 6167, y);
    DrukTekst(dev, u"Cena Netto"_s, 7067, y);
    DrukTekst(dev, u"Wartość Netto"_s, 8516.5, y);
    UstawCzcionke(dev, 8, false);
}

// Height the closing block takes below the last line: to the last caption's bottom.
double closingDepth(PrintDevice &dev)
{
    // 1300 is the sum of 500, 500 and 300 that drawPWRW adds to Y on its way down, and 3685.5 is
    // the offset of the signatures. These numbers must change together with the closing block.
    return 1300 + 3685.5 + 6 * parts::lineHeightAt(dev, 6);
}

} // namespace

void drawPWRW(const DokumentPWRW &doc, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    UstawMarginesy(500, 500);
    const qsizetype n = doc.pozycje.size();
    if (n == 0)
        return;
    const auto &st = doc.ustawienia;
    const double W = double(SzerokoscStrony(dev));
    const QString title = u"Dokument "_s + doc.RODZAJ + u" nr: "_s + doc.NR_ROZSZERZENIE;
    const double depth = closingDepth(dev);
    const double height = WysokoscStrony(dev);

    // First page header.
    UstawCzcionke(dev, 14, true);
    DrukTekst(dev, title, W / 2, 1300, DoSrodka);
    UstawCzcionke(dev, 8, false, false, false);
    // The first page starts the company block one row down and in the full form; later pages start
    // it at 0 in the short form.
    double y = double(WysokoscWiersza(dev));
    // The call also returns the town, so it has to come before the place and date text is built.
    const QString town = basDrukInne::DrukujFirme(dev, doc.firma, true, 100, y);
    const QString placeDate = town + u",dnia: "_s + platform::text::formatDate(doc.DATA_DOKUMENTU);
    DrukTekst(dev, placeDate, W - 500, 0, DoPrawej);
    parts::originalMark(dev, st.print_druk_org_kop);

    // i runs through the items across all pages, while k counts the rows of one page.
    qsizetype i = 0;
    double Y = 0;
    while (true) {
        frame(dev);
        Y = 0;
        // The test asks whether the rows still leave room for the closing block, on each page, as
        // the last one isn't known beforehand. Ten rows take 1850 plus depth. The loop ends only
        // when i reaches n, so count must be at least 1 while items remain.
        const int count = parts::pageLines(int(n - i), 45, [&](int lines) { return lines * 185 + depth <= height; });
        for (int k = 0; k < count; ++k, ++i) {
            const PozycjaPWRW &p = doc.pozycje.at(i);
            const double ly = Y + 2551.5;
            // With the index switched off the cell is printed empty, which keeps the other columns
            // in place.
            parts::itemLine(dev, u" %1."_s.arg(i + 1), ly,
                            {{p.NAZWA, 400},
                             {st.print_druk_indeks ? p.INDEKS : QString(), 3631.9},
                             {platform::text::formatGrouped(p.ILOSC, st.MiejscaIlosci), 5792.7, DoPrawej},
                             {p.JM, 6656.6, DoPrawej},
                             {FormatCeny(p.CENA_ZAKUPU_N), 7920.5, DoPrawej},
                             {FormatKwoty(p.W_CENA_ZAKUPU_N), 10005, DoPrawej}});
            Y += 185;
        }
        // The table ends at Y + 2618.5. After three rows Y is 555, so the lines end at 3173.5,
        // with the last row at 2921.5.
        if (st.print_druk_linii) {
            for (const double x : Rules)
                DrukLinia(dev, x, 1768, x, Y + 2618.5);
        }
        DrukLinia(dev, -46.4, Y + 2618.5, 10499.8, Y + 2618.5);
        // Tested after the bottom line, so each page's table is closed, and before the page break,
        // so no empty page follows the last item.
        if (i >= n)
            break;
        NowaStrona(dev);
        UstawCzcionke(dev, 8, false, false, false);
        UstawMarginesy(500, 500);
        double top = 0;
        basDrukInne::DrukujFirme(dev, doc.firma, false, 100, top);
        DrukTekst(dev, placeDate, W - 500, 0, DoPrawej);
        UstawCzcionke(dev, 14, true);
        DrukTekst(dev, title + u" -cd."_s, W / 2, 1300, DoSrodka);
    }

    // Closing block.
    const double B = Y + 2618.5;
    // The total box hangs under the last column and is drawn whatever print_druk_linii says.
    DrukLinia(dev, 8231.8, B, 8231.8, B + 283.5);
    DrukLinia(dev, 10499.8, B, 10499.8, B + 283.5);
    DrukLinia(dev, 8231.8, B + 283.5, 10499.8, B + 283.5);
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"RAZEM:"_s, 7541.1, Y + 2731.9);
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, FormatKwoty(doc.WARTOSC_NETTO), 10005, Y + 2731.9, DoPrawej);
    UstawCzcionke(dev, 10, false);
    DrukTekst(dev, u"Rodzaj: "_s + doc.OPIS_DOK, 150, Y + 3061.8);
    // From here Y moves down through the closing block. Counted from the Y of the table's end, the
    // warehouse stands at 3561.8, the words at 4402 and the signatures at 4985.5.
    Y += 500;
    DrukTekst(dev, u"Nazwa magazynu: "_s + doc.magazyn, 150, Y + 3061.8);
    Y += 500;
    DrukTekst(dev, u"Słownie: "_s, 150, Y + 3402);
    UstawCzcionke(dev, 10, true);
    double words = Y + 3402;
    common::basSlownie::DrukSlownie(dev, doc.WARTOSC_NETTO, 1284, words, 9000);
    Y += 300;
    UstawCzcionke(dev, 8);
    // A tenth and 65 hundredths of the page width, each moved by 2500: a width of 10000 gives 3500
    // and 9000.
    const double xL = double(wholeTwips(W * 0.1)) + 2500;
    const double xR = double(wholeTwips(W * 0.65)) + 2500;
    parts::signatureBlock(dev, xL, Y + 3685.5, QString(), QString(32, u'.'), u"imię i nazwisko osoby"_s,
                          u"odbierającej towar"_s);
    // The document stores no issuer: the name line stays empty.
    parts::signatureBlock(dev, xR, Y + 3685.5, QString(), QString(30, u'.'), u"podpis osoby uprawnionej"_s,
                          u"do wystawienia dokumentu"_s);
    UstawCzcionke(dev, 8);
    KoniecWydruku(dev);
}

void DrukujPWRW(const common::PrintRequest &request, PrintDevice &dev)
{
    const DokumentPWRW doc = loadPWRW(companyDb(), idOf(request.ParametrWydruku));
    if (doc.pozycje.isEmpty())
        nothingToPrint(u"dokument %1 nr %2 nie ma pozycji"_s.arg(doc.RODZAJ, doc.NR_ROZSZERZENIE));
    drawPWRW(doc, dev);
}

} // namespace magazyn::basDrukMagaz
