/*
 * Prints a goods transfer between two warehouses: heading, both addresses, the table of goods, the
 * total in figures and words, and the signature. loadMM gathers all of this into a DokumentMM, so
 * drawMM works without the database. The table may run over several pages, and Y, the height its
 * rows take on the current page, then places everything that follows it on the last page.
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

DokumentMM loadMM(Database &db, qint64 id)
{
    DokumentMM doc;
    qint64 lista = 0;
    qint64 z = 0;
    qint64 dO = 0;
    {
        RecordSet rs = documentRow(db, u"SELECT * FROM mm WHERE id = ?"_s, id, u"dokument MM"_s);
        doc.NR_ROZSZERZENIE = text(rs, u"NR_ROZSZERZENIE");
        doc.DATA_DOKUMENTU = rs.getDate(u"DATA_DOKUMENTU");
        doc.WARTOSC_NETTO = rs.getCurrency(u"WARTOSC_NETTO");
        lista = rs.getLong(u"LISTA_TOWAROWA");
        z = rs.getLong(u"Z_MAGAZYNU");
        dO = rs.getLong(u"DO_MAGAZYNU");
    }
    doc.firma = loadFirma(db);
    doc.ustawienia = loadPrintSettings();
    doc.z = loadMagazyn(db, z);
    doc.dO = loadMagazyn(db, dO);
    // Lines hang on the list number stored in the document, not on the document's id, and rowid
    // keeps the order in which they were stored.
    RecordSet rs = db.query(u"SELECT * FROM lista_mm WHERE nr_listy = ? ORDER BY rowid"_s, {lista});
    for (; !rs.eof(); rs.next()) {
        doc.pozycje.append({text(rs, u"NAZWA"), text(rs, u"INDEKS"), text(rs, u"JM"), rs.getCurrency(u"ILOSC"),
                            rs.getCurrency(u"CENA_ZAKUPU_N")});
    }
    return doc;
}

namespace {

// Positions of the vertical rules. The first and last equal the ends of the horizontal lines in
// frameMM, so the frame closes only if they are changed together.
const double RulesMM[] = {-46.4, 350.5, 3582.4, 4999.9, 5850.4, 6474.1, 8231.8, 10499.8};

void frameMM(PrintDevice &dev)
{
    DrukLinia(dev, -46.4, 3752.5, 10499.8, 3752.5);
    DrukLinia(dev, -46.4, 4319.5, 10499.8, 4319.5);
    UstawCzcionke(dev, 8, true);
    const double y = 3855.6;
    const double lh = double(WysokoscWiersza(dev));
    DrukTekst(dev, u"Lp."_s, 0, y);
    DrukTekst(dev, u"Nazwa towaru"_s, 400, y);
    DrukTekst(dev, u"Indeks"_s, 4180.4, y);
    DrukTekst(dev, u"Ilość"_s, 5300, y);
    DrukTekst(dev, u"Jm"_s, 6000, y);
    DrukTekst(dev, u"Cena Zakupu"_s, 6800, y);
    DrukTekst(dev, u"netto"_s, 7100, y + lh);
    DrukTekst(dev, u"Wart.Zakupu"_s, 8900, y);
    DrukTekst(dev, u"netto"_s, 9200, y + lh);
    UstawCzcionke(dev, 8, false);
}

// Both warehouses are drawn at the same height and differ only in x. The line height is taken
// after the switch to the plain font used for the address.
void warehouse(PrintDevice &dev, const QString &caption, const Magazyn &m, double captionX, double x)
{
    UstawCzcionke(dev, 8, true, false, false);
    DrukTekst(dev, caption, captionX, 1814.4);
    UstawCzcionke(dev, 8, false);
    const double lh = double(WysokoscWiersza(dev));
    DrukTekst(dev, m.NAZWA, x, 1927.8 + lh);
    DrukTekst(dev, m.ULICA, x, 1927.8 + 2 * lh);
    DrukTekst(dev, m.KOD + u' ' + m.MIASTO, x, 1927.8 + 3 * lh);
}

} // namespace

void drawMM(const DokumentMM &doc, PrintDevice &dev)
{
    const auto &st = doc.ustawienia;
    UstawOrientacje(dev, 1);
    UstawMarginesy(500, 500);
    UstawCzcionke(dev, 8, false);
    double top = 0;
    const QString town = basDrukInne::DrukujFirme(dev, doc.firma, false, 100, top);
    const double W = double(SzerokoscStrony(dev));
    DrukTekst(dev, town + u", "_s + platform::text::formatDate(doc.DATA_DOKUMENTU), W - 1000, 0, DoPrawej);
    UstawCzcionke(dev, 14, true, false, false);
    DrukTekst(dev, u"Dokument MM nr: "_s + doc.NR_ROZSZERZENIE, W / 2, 1300, DoSrodka);
    parts::originalMark(dev, st.print_druk_org_kop);
    warehouse(dev, u"Z magazynu:"_s, doc.z, 50, 150);
    warehouse(dev, u"Do magazynu:"_s, doc.dO, 5670, 5820);

    // Space the closing part needs below the table: the signature block starts 6520.5 - 4603 =
    // 1917.5 under the table's end, and six lines of 6 point text are allowed for it.
    const double depth = 6520.5 - 4603 + 6 * parts::lineHeightAt(dev, 6);
    const double height = WysokoscStrony(dev);
    const qsizetype n = doc.pozycje.size();
    qsizetype i = 0;
    double Y = 0;
    // Draws one page of the table per pass and leaves in the middle, so that Y still holds the
    // height of the last page's rows. It relies on pageLines giving at least one line while lines
    // remain; with none, i would not advance.
    while (true) {
        frameMM(dev);
        Y = 0;
        // The limit is 60 lines. The condition tells whether that many lines, at 185 each, fit on
        // the page together with the closing part: with a depth of 2800 and a height of 15800, 45
        // lines need 15728 and fit, 46 need 15913 and don't.
        const int count = parts::pageLines(int(n - i), 60, [&](int lines) { return 4603 + lines * 185 + depth <= height; });
        for (int k = 0; k < count; ++k, ++i) {
            const PozycjaMM &p = doc.pozycje.at(i);
            const double ly = 4536 + Y;
            // The value of the line from its own stored quantity and price.
            parts::itemLine(dev, u" %1."_s.arg(i + 1), ly,
                            {{p.NAZWA, 400},
                             {p.INDEKS, 3631.9},
                             {platform::text::formatGrouped(p.ILOSC, st.MiejscaIlosci), 5736, DoPrawej},
                             {p.JM, 6456.6, DoPrawej},
                             {FormatCeny(p.CENA_ZAKUPU_N), 7920.5, DoPrawej},
                             {FormatKwoty(p.ILOSC * p.CENA_ZAKUPU_N), 10005, DoPrawej}});
            Y += 185;
        }
        // The rules can be drawn only now, as their length depends on the number of rows just
        // printed.
        if (st.print_druk_linii) {
            for (const double x : RulesMM)
                DrukLinia(dev, x, 3752.5, x, 4603 + Y);
        }
        DrukLinia(dev, -46.4, 4603 + Y, 10499.8, 4603 + Y);
        if (i >= n)
            break;
        NowaStrona(dev);
        // Orientation, margins and font are set again for the new page before the seller block.
        // Title, date and warehouse addresses appear on the first page only.
        UstawOrientacje(dev, 1);
        UstawMarginesy(500, 500);
        UstawCzcionke(dev, 8, false);
        double pageTop = 0;
        basDrukInne::DrukujFirme(dev, doc.firma, false, 100, pageTop);
    }

    const double B = 4603 + Y;
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"RAZEM:"_s, 7087.5, 4649.4 + Y);
    UstawCzcionke(dev, 8, false);
    // The total is the net value stored with the document, not a sum of the printed lines, and the
    // amount in words below uses the same value.
    DrukTekst(dev, FormatKwoty(doc.WARTOSC_NETTO), 10005, 4649.4 + Y, DoPrawej);
    // Three lines close a box for the total under the value column, so their x positions repeat
    // the last two entries of RulesMM.
    DrukLinia(dev, 8231.8, B, 8231.8, B + 283.5);
    DrukLinia(dev, 10499.8, B, 10499.8, B + 283.5);
    DrukLinia(dev, 8231.8, B + 283.5, 10499.8, B + 283.5);
    UstawCzcionke(dev, 10, false);
    DrukTekst(dev, u"Słownie: "_s, 150, 5670 + Y);
    UstawCzcionke(dev, 10, true);
    double words = 5670 + Y;
    common::basSlownie::DrukSlownie(dev, doc.WARTOSC_NETTO, 1284, words, 9000);
    UstawCzcionke(dev, 8);
    // The document stores no issuer: the name line stays empty.
    parts::signatureBlock(dev, 8500, 6520.5 + Y, QString(), QString(30, u'.'), u"podpis osoby uprawnionej"_s,
                          u"do wystawienia dokumentu"_s);
    UstawCzcionke(dev, 8);
    KoniecWydruku(dev);
}

void DrukujMM(const common::PrintRequest &request, PrintDevice &dev)
{
    const DokumentMM doc = loadMM(companyDb(), idOf(request.ParametrWydruku));
    // The check comes after loading because the message quotes the document's number.
    if (doc.pozycje.isEmpty())
        nothingToPrint(u"dokument MM nr %1 nie ma pozycji"_s.arg(doc.NR_ROZSZERZENIE));
    drawMM(doc, dev);
}

} // namespace magazyn::basDrukMagaz
