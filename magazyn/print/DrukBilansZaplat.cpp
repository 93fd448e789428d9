/*
 * Prints the list of sales documents still to be paid in the current warehouse, with the arrears
 * of each and their sum. DrukujBilansZaplat loads everything into a BilansZaplat first and only
 * then draws, so drawing needs no database. The drawing keeps one running position y, which moves
 * down a fixed step per row and starts again near the top of each new page.
 */
#include "magazyn/core/Globals.h"
#include "magazyn/print/basDrukInne.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukInne {

BilansZaplat loadBilansZaplat(Database &db, qint64 magazyn, QDate dzis)
{
    BilansZaplat data;
    data.firma = loadFirma(db);
    data.dzis = dzis;
    // The three flags are all bound as false and the warehouse as the fourth value, so the order
    // of the list must follow the order of the question marks.
    RecordSet rs = db.query(u"SELECT * FROM dokumenty_sprzedazy WHERE zaplacony = ? AND Do_DOK_WYK = ? "
                            "AND korygowany = ? AND nr_magazynu = ? ORDER BY numer"_s,
                            {false, false, false, magazyn});
    for (; !rs.eof(); rs.next()) {
        NiezaplaconyDokument d;
        d.Rodzaj = text(rs, u"Rodzaj");
        d.NR_ROZSZERZENIE = text(rs, u"NR_ROZSZERZENIE");
        d.DATA_DOKUMENTU = rs.getDate(u"DATA_DOKUMENTU");
        d.w_ciagu_dni = rs.getInt(u"w_ciagu_dni");
        // A correction with a stored payment date falls due on that date. Any other document, and
        // a correction without one, falls due the given number of days after its own date: 10
        // March with 14 days gives 24 March.
        d.termin = rs.getInt(u"korekta_do_dokumentu") != 0 && !rs.isNull(u"data_platnosci")
            ? rs.getDate(u"data_platnosci")
            : d.DATA_DOKUMENTU.addDays(d.w_ciagu_dni);
        d.klient_nazwa = text(rs, u"klient_nazwa");
        d.Wartosc_Brutto = rs.getCurrency(u"Wartosc_Brutto");
        d.ile_zaplacono = rs.getCurrency(u"ile_zaplacono");
        data.dokumenty.append(d);
    }
    return data;
}

namespace {

constexpr double Step = 340;
// The first four are left edges of text; the last three are right edges, as the amounts are drawn
// with DoPrawej.
const double Columns[] = {170.1, 1304.1, 2438.1, 5556.6, 8391.6, 9525.6, 10659.6};

void titleAndCaptions(PrintDevice &dev, double titleY, double captionsY)
{
    UstawCzcionke(dev, 14, true);
    DrukTekst(dev, u"Bilans zapłat"_s, double(SzerokoscStrony(dev)) / 2, titleY, DoSrodka);
    UstawCzcionke(dev, 8, true);
    const char16_t *left[] = {u"Dokument", u"Data dok.", u"Nazwa", u"Data płat."};
    for (int c = 0; c < 4; ++c)
        DrukTekst(dev, QString::fromUtf16(left[c]), Columns[c], captionsY);
    DrukTekst(dev, u"Brutto"_s, Columns[4], captionsY, DoPrawej);
    DrukTekst(dev, u"Zapłacono"_s, Columns[5], captionsY, DoPrawej);
    DrukTekst(dev, u"Zaległość"_s, Columns[6], captionsY, DoPrawej);
    // The rows count on this: after a page break nothing else sets their font back from the bold
    // captions.
    UstawCzcionke(dev, 10, false);
}

} // namespace

void drawBilansZaplat(const BilansZaplat &data, PrintDevice &dev)
{
    using platform::text::formatDate;
    using platform::text::formatMoneyZl;
    UstawMarginesy(100, 0);
    UstawOrientacje(dev, 1);
    double top = double(WysokoscWiersza(dev));
    const QString town = DrukujFirme(dev, data.firma, true, 100, top);
    UstawCzcionke(dev, 10, false);
    DrukTekst(dev, town + u", "_s + formatDate(data.dzis), double(SzerokoscStrony(dev)), 20, DoPrawej);
    // Captions stand at 1500 + 5 * 340 = 3200 on the first page, and the first row one step lower
    // at 3540.
    double y = 1500 + 5 * Step;
    titleAndCaptions(dev, 1500, y);
    y += Step;

    // Rows go on over new pages; the title and the captions start each one.
    const double height = WysokoscStrony(dev);
    // Called before each row and before the total. A row fits if its whole step ends within the
    // page height; otherwise a new page opens with the title at 200, captions at 880 and the next
    // row at 1220.
    const auto roomFor = [&] {
        if (y + Step <= height)
            return;
        NowaStrona(dev);
        titleAndCaptions(dev, 200, 200 + 2 * Step);
        y = 200 + 3 * Step;
    };
    Currency total;
    for (const NiezaplaconyDokument &d : data.dokumenty) {
        roomFor();
        const Currency zaleglosc = d.Wartosc_Brutto - d.ile_zaplacono;
        DrukTekst(dev, d.Rodzaj + u' ' + d.NR_ROZSZERZENIE, Columns[0], y);
        DrukTekst(dev, formatDate(d.DATA_DOKUMENTU), Columns[1], y);
        DrukTekst(dev, d.klient_nazwa, Columns[2], y);
        DrukTekst(dev, formatDate(d.termin), Columns[3], y);
        DrukTekst(dev, formatMoneyZl(d.Wartosc_Brutto), Columns[4], y, DoPrawej);
        DrukTekst(dev, formatMoneyZl(d.ile_zaplacono), Columns[5], y, DoPrawej);
        DrukTekst(dev, formatMoneyZl(zaleglosc), Columns[6], y, DoPrawej);
        // Rounding each arrear before adding keeps the sum equal to the printed column: two
        // arrears of 10.005 give 20.02, not 20.01.
        total += zaleglosc.roundHalfAwayFromZero(2); // as printed
        y += Step;
    }
    // The total needs a row of its own and may land alone under the captions of a new page.
    roomFor();
    UstawCzcionke(dev, 10, true);
    DrukTekst(dev, u"RAZEM:"_s, Columns[4], y, DoPrawej);
    DrukTekst(dev, formatMoneyZl(total), Columns[6], y, DoPrawej);
    KoniecWydruku(dev);
}

void DrukujBilansZaplat(const common::PrintRequest &, PrintDevice &dev)
{
    const BilansZaplat data = loadBilansZaplat(companyDb(), g().BiezacyMagazyn, QDate::currentDate());
    if (data.dokumenty.isEmpty())
        nothingToPrint(u"nie ma niezapłaconych dokumentów"_s);
    drawBilansZaplat(data, dev);
}

} // namespace magazyn::basDrukInne
