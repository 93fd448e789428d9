/*
 * Prints a destruction protocol: front pages with the heading and the table of items, then a
 * reverse page with causes, conclusions, opinions and places for signatures. loadProtokol fills
 * one struct from the header row, the warehouse and the item list, and drawProtokol draws from it.
 * Most positions are millimetres multiplied by Mm, but item rows advance by 185 units. Font calls
 * come before row heights are read, since the spacing depends on the current font.
 */
#include "magazyn/print/basDrukMagaz.h"
#include "common/print/UnitPrice.h"

#include "magazyn/print/PrintParts.h"
#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using magazyn::parts::Mm;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukMagaz {

Protokol loadProtokol(Database &db, qint64 id)
{
    Protokol doc;
    qint64 lista = 0;
    qint64 magazyn = 0;
    {
        // The two keys read here outlive the record set, which is gone before the next queries
        // start.
        RecordSet rs = documentRow(db, u"SELECT * FROM protokol_zniszczenia WHERE id = ?"_s, id, u"protokół"_s);
        doc.nazwa = text(rs, u"nazwa");
        doc.data_dokumentu = rs.getDate(u"data_dokumentu");
        magazyn = rs.getLong(u"nr_magazynu");
        doc.w_obecnosci = text(rs, u"w_obecnosci");
        lista = rs.getLong(u"lista_towarowa");
        doc.wartosc_razem = rs.getCurrency(u"wartosc_razem");
        doc.przyczyny = text(rs, u"przyczyny");
        doc.usunieto_przez = text(rs, u"usunieto_przez");
        doc.wnioski_komisji = text(rs, u"wnioski_komisji");
        doc.uzasadnienie = text(rs, u"uzasadnienie");
        doc.opinia_ksiegowego = text(rs, u"opinia_ksiegowego");
        doc.decyzja_wlasciciela = text(rs, u"decyzja_wlasciciela");
    }
    // Read before the items, so a protocol without any still comes back with these filled;
    // DrukujProtokolZniszczenia looks at pozycje afterwards.
    doc.ustawienia = loadPrintSettings();
    doc.magazyn = loadMagazyn(db, magazyn);
    // The rowid order fixes both the printed numbers and the spread of items over pages.
    RecordSet rs = db.query(u"SELECT * FROM lista_protokol WHERE nr_listy = ? ORDER BY rowid"_s, {lista});
    for (; !rs.eof(); rs.next()) {
        PozycjaProtokolu p;
        p.nazwa = text(rs, u"nazwa");
        p.data_otrzymania = rs.getDate(u"data_otrzymania");
        p.nr_dowodu = text(rs, u"nr_dowodu");
        p.jm = text(rs, u"jm");
        p.ilosc = rs.getCurrency(u"ilosc");
        p.procent_ubytku = rs.getCurrency(u"procent_ubytku");
        p.cena_zakupu_n = rs.getCurrency(u"cena_zakupu_n");
        p.W_CENA_ZAKUPU_N = rs.getCurrency(u"W_CENA_ZAKUPU_N");
        doc.pozycje.append(p);
    }
    return doc;
}

namespace {

// Shared by the first front page and its continuations, which print it at the same height.
const QString Statement = u"Po dokonaniu oględzin - przeważeniu - stwierdzono:"_s;

// One column caption: the left edge of its text and its rows from top to bottom.
struct Head {
    double x;
    QStringList lines;
};

// Draws the head between 50 and 65 mm; the item rows start right at the lower line. Called again
// on each front page.
void tableHead(PrintDevice &dev)
{
    DrukLinia(dev, 0, 50 * Mm, 190 * Mm, 50 * Mm);
    DrukLinia(dev, 0, 65 * Mm, 190 * Mm, 65 * Mm);
    UstawCzcionke(dev, 6, true);
    // Read after the change to size 6, because the caption rows are stacked by this height. A
    // four-row caption has its last row three heights below 53 mm.
    const double lh = double(WysokoscWiersza(dev));
    // These are text positions, not column borders. The borders are listed in drawProtokol and the
    // cell positions in its itemLine call, so moving a column means changing all three.
    const Head heads[] = {
        {100, {u"Lp."_s}},
        {25 * Mm, {u"Nazwa towaru"_s}},
        {70 * Mm, {u"Data"_s, u"otrzymania"_s, u"materiału"_s}},
        {93 * Mm, {u"Nr"_s, u"dowodu"_s, u"przyjęcia"_s}},
        {107 * Mm, {u"Jm"_s}},
        {113 * Mm, {u"Ilość"_s, u"zepsuta"_s, u"uszkodzona"_s, u"zniszczona"_s}},
        {126 * Mm, {u"  %"_s, u"ubyt-"_s, u"ku"_s}},
        {136 * Mm, {u"Cena"_s, u"jedn."_s}},
        {160 * Mm, {u"Wartość"_s}},
    };
    for (const Head &h : heads) {
        for (qsizetype k = 0; k < h.lines.size(); ++k)
            DrukTekst(dev, h.lines.at(k), h.x, 53 * Mm + double(k) * lh);
    }
    // Puts back the size used for the items.
    UstawCzcionke(dev, 8, false);
}

// Characters 1-50 and the rest, or 1-25, 26-50, 51-75 and the rest, one line apart.
void cutText(PrintDevice &dev, const QString &text, double x, double y, int lines)
{
    // Two rows suit the full-width fields and four rows the half-width ones, hence 50 or 25
    // characters.
    const int width = lines == 2 ? 50 : 25;
    const double lh = double(WysokoscWiersza(dev));
    for (int k = 0; k < lines; ++k) {
        // The last piece has no length limit, so no text is dropped: 120 characters in two rows
        // give 50 and 70. A short text leaves blank rows, so 60 characters in four rows give 25,
        // 25, 10 and nothing.
        const QString piece = k == lines - 1 ? text.mid(k * width) : text.mid(k * width, width);
        DrukTekst(dev, piece, x, y + k * lh);
    }
}

void reversePage(const Protokol &doc, PrintDevice &dev)
{
    // The second margin grows from the 567 of the front pages to 1417.5 for this page.
    UstawMarginesy(567, 1417.5);
    UstawCzcionke(dev, 8, false, false, false);
    // The lines bound six bands, and the first label of each band stands 5 mm below its upper
    // line.
    for (const double y : {0, 40, 70, 110, 140, 180, 220})
        DrukLinia(dev, 0, y * Mm, 180 * Mm, y * Mm);
    // The line at 90 mm splits just the bands from 70 to 110 and from 140 to 220 mm; the other
    // bands use the full width.
    if (doc.ustawienia.print_druk_linii) {
        DrukLinia(dev, 0, 0, 0, 220 * Mm);
        DrukLinia(dev, 180 * Mm, 0, 180 * Mm, 220 * Mm);
        DrukLinia(dev, 90 * Mm, 70 * Mm, 90 * Mm, 110 * Mm);
        DrukLinia(dev, 90 * Mm, 140 * Mm, 90 * Mm, 220 * Mm);
    }
    // The helpers take millimetres and set their own font, so they can be called in any order.
    const auto label = [&](double x, double y, const QString &text) {
        UstawCzcionke(dev, 8, true);
        DrukTekst(dev, text, x * Mm, y * Mm);
    };
    // The font must be set before cutText, which spaces its rows by the current height.
    const auto content = [&](double x, double y, const QString &text, int lines) {
        UstawCzcionke(dev, 10, false);
        cutText(dev, text, x * Mm, y * Mm, lines);
    };
    // Three numbered dotted rows: a start of 82 and a step of 6 put them at 82, 88 and 94 mm.
    const auto signatures = [&](double x, double y1, double step) {
        UstawCzcionke(dev, 8, false);
        for (int k = 0; k < 3; ++k)
            DrukTekst(dev, u"%1. "_s.arg(k + 1) + QString(25, u'.'), x * Mm, (y1 + k * step) * Mm);
    };

    label(5, 5, u"Przyczyny powstania straty:"_s);
    content(10, 10, doc.przyczyny, 2);
    label(5, 45, u"Materiały wyszczególnione na odwrocie zniszczono i usunięto przez:"_s);
    UstawCzcionke(dev, 10, false);
    // Stands one row of size 10 below the label, so the font has to be changed first.
    DrukTekst(dev, doc.usunieto_przez, 10 * Mm, 45 * Mm + double(WysokoscWiersza(dev)));
    label(5, 75, u"Podpisy komisji właściciela"_s);
    signatures(10, 82, 6);
    label(95, 75, u"Braki podane na odwrocie zostały spisane"_s);
    label(95, 80, u"ze stanu dowodem magazynowym"_s);
    label(95, 85, u"nr .............  z dnia ..............."_s);
    label(5, 115, u"Wnioski komisji dyrekcyjnej:"_s);
    content(10, 120, doc.wnioski_komisji, 2);
    label(5, 145, u"Uzasadnienie:"_s);
    // Four short rows, because the right half of this band holds the signatures.
    content(10, 150, doc.uzasadnienie, 4);
    label(95, 145, u"Podpisy komisji właściciela:"_s);
    signatures(100, 152, 6);
    label(5, 185, u"Opinia głównego księgowego:"_s);
    content(10, 190, doc.opinia_ksiegowego, 4);
    label(95, 185, u"Decyzja właściciela firmy:"_s);
    content(100, 190, doc.decyzja_wlasciciela, 4);
}

} // namespace

void drawProtokol(const Protokol &doc, PrintDevice &dev)
{
    const auto &st = doc.ustawienia;
    UstawOrientacje(dev, 1);
    UstawMarginesy(567, 567);
    UstawCzcionke(dev, 8, false, false, false);
    UstawCzcionke(dev, 14, true);
    const double half = double(SzerokoscStrony(dev)) / 2;
    DrukTekst(dev, u"Protokół "_s + doc.nazwa, half, 10 * Mm, DoSrodka);
    UstawCzcionke(dev, 8, false);
    const double lh = double(WysokoscWiersza(dev));
    DrukTekst(dev, u"sporządzony w dniu "_s + platform::text::formatDate(doc.data_dokumentu) + u" w magazynie:"_s,
              10 * Mm, 20 * Mm);
    DrukTekst(dev, doc.magazyn.NAZWA, 15 * Mm, 20 * Mm + lh);
    DrukTekst(dev, doc.magazyn.ULICA + u", "_s + doc.magazyn.KOD + u' ' + doc.magazyn.MIASTO, 15 * Mm, 20 * Mm + 2 * lh);
    DrukTekst(dev, u"w obecności: "_s + doc.w_obecnosci, 10 * Mm, 20 * Mm + 3 * lh);
    DrukTekst(dev, Statement, half, 40 * Mm, DoSrodka);

    const double height = WysokoscStrony(dev);
    // Room for the total box. It is kept free on each front page, since the page that will hold
    // the total isn't known until the items run out.
    const double totalDepth = 5 * Mm;
    const qsizetype n = doc.pozycje.size();
    qsizetype i = 0;
    while (true) {
        tableHead(dev);
        double off = 0;
        // int(n - i) is what remains to be printed. Three rows need 65 mm plus 555 plus the 5 mm
        // of the total box within the page height.
        const int count = parts::pageLines(int(n - i), 55,
                                           [&](int lines) { return 65 * Mm + lines * 185 + totalDepth <= height; });
        for (int k = 0; k < count; ++k, ++i) {
            const PozycjaProtokolu &p = doc.pozycje.at(i);
            const double y = 65 * Mm + off;
            parts::itemLine(dev, u"%1."_s.arg(i + 1), y,
                            {{p.nazwa, 9 * Mm},
                             {platform::text::formatDate(p.data_otrzymania), 65 * Mm},
                             {p.nr_dowodu, 90 * Mm},
                             {p.jm, 110 * Mm, DoPrawej},
                             {platform::text::formatGrouped(p.ilosc, st.MiejscaIlosci), 122 * Mm, DoPrawej},
                             {platform::text::formatShortest(p.procent_ubytku), 126 * Mm},
                             {FormatCeny(p.cena_zakupu_n), 154 * Mm, DoPrawej},
                             {FormatKwoty(p.W_CENA_ZAKUPU_N), 190 * Mm, DoPrawej}});
            off += 185;
        }
        // The lower edge of the table. off already counts the last row, so after three rows the
        // edge is 555 below the head and the last row starts at 370.
        const double Y = 65 * Mm + off;
        if (st.print_druk_linii) {
            for (const double x : {0, 8, 64, 89, 104, 112, 125, 135, 155, 190})
                DrukLinia(dev, x * Mm, 50 * Mm, x * Mm, Y);
        }
        DrukLinia(dev, 0, Y, 190 * Mm, Y);
        // The bottom line is drawn by now, and the total box hangs from it under the value column.
        if (i >= n) {
            // The total once, under the last front page.
            DrukLinia(dev, 155 * Mm, Y, 155 * Mm, Y + 5 * Mm);
            DrukLinia(dev, 190 * Mm, Y, 190 * Mm, Y + 5 * Mm);
            DrukLinia(dev, 155 * Mm, Y + 5 * Mm, 190 * Mm, Y + 5 * Mm);
            UstawCzcionke(dev, 8, true);
            DrukTekst(dev, u"Wartość razem:"_s, 125 * Mm, Y + 2 * Mm);
            UstawCzcionke(dev, 8, false);
            DrukTekst(dev, FormatKwoty(doc.wartosc_razem), 190 * Mm, Y + 2 * Mm, DoPrawej);
            break;
        }
        // A continued page gets the statement and the table head but not the title rows. The table
        // keeps its position, so the same fitting test holds.
        NowaStrona(dev);
        UstawMarginesy(567, 567);
        UstawCzcionke(dev, 8, false, false, false);
        DrukTekst(dev, Statement, half, 40 * Mm, DoSrodka);
    }
    // The loop ends without a page break, so the reverse side gets its own page here.
    NowaStrona(dev);
    reversePage(doc, dev);
    KoniecWydruku(dev);
}

void DrukujProtokolZniszczenia(const common::PrintRequest &request, PrintDevice &dev)
{
    const Protokol doc = loadProtokol(companyDb(), idOf(request.ParametrWydruku));
    // Checked between loading and drawing, while nothing has been sent to the device; nazwa is
    // already loaded for the message.
    if (doc.pozycje.isEmpty())
        nothingToPrint(u"protokół %1 nie ma pozycji"_s.arg(doc.nazwa));
    drawProtokol(doc, dev);
}

} // namespace magazyn::basDrukMagaz
