/*
 * Runs a register section page by page and offers the small drawing helpers its callbacks use.
 * printSection walks the documents once, lets the section's add callback fill the page sums,
 * carries them with FolioSums::przenies and calls head, row and foot only for pages that are
 * drawn. Sums therefore come out the same whether one page or all are printed. The sums block is
 * made of three bands, and sumBands, sumLabels and sumRuling must get the same y0 to line up.
 */
#include "magazyn/vat_registers/RegisterPages.h"

#include "magazyn/vat_registers/RejestryVat.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::registers {

// The old total has to be saved before it is overwritten. With page sums of 100 and 50, page 1
// ends with 0 carried and 100 in total, page 2 with 100 carried and 150 in total.
void FolioSums::przenies()
{
    for (qsizetype k = 0; k < SumaFolio.size(); ++k) {
        SumaPrzeniesienia[k] = SumaRazem[k];
        SumaRazem[k] = SumaFolio[k] + SumaPrzeniesienia[k];
    }
}

int pageCount(qsizetype documents, int perPage)
{
    int pages = 0, remainder = 0;
    common::basDrukEwid::LiczbaStron(documents, perPage, pages, remainder);
    return pages;
}

void printSection(PrintDevice &dev, const QList<RegisterDocument> &docs, const RegisterSection &section, int chosen)
{
    const int pages = pageCount(docs.size(), section.perPage);
    FolioSums sums(section.positions);
    // Runs on across pages, while lp starts again at 1 on each. With 20 documents, 15 a page and
    // page 2 chosen, the first 15 are only summed and the last 5 are drawn as rows 1 to 5.
    qsizetype next = 0;
    for (int page = 1; page <= pages; ++page) {
        std::fill(sums.SumaFolio.begin(), sums.SumaFolio.end(), Currency());
        const bool drawn = chosen == 0 || chosen == page;
        if (drawn)
            section.head(page);
        double y = section.firstRow;
        for (int lp = 1; lp <= section.perPage && next < docs.size(); ++lp, ++next) {
            const RegisterDocument &doc = docs.at(next);
            // Must come before the test for drawing, or the carried sums of a later page would
            // lack this document.
            section.add(doc, sums.SumaFolio);
            if (!drawn)
                continue;
            section.row(doc, lp, y);
            DrukLinia(dev, 0, y + 2 * KrokWiersza, section.dottedTo, y + 2 * KrokWiersza, std::nullopt, 2);
            y = double(wholeTwips(y + Wiersz));
        }
        // Done on undrawn pages too, and before foot, which prints the carried and total sums.
        sums.przenies();
        if (!drawn)
            continue;
        section.foot(y, sums);
        // A single chosen page is the only one drawn, so it ends the printout itself. A section
        // that is not the last leaves a new page ready for the next one. A chosen number past the
        // last page would draw nothing and never reach KoniecWydruku, so callers check it first.
        if (section.last && (chosen != 0 || page == pages))
            KoniecWydruku(dev);
        else
            NowaStrona(dev);
    }
}

void pageHead(PrintDevice &dev, const DaneFirmy &firma, const PageHead &head, int page)
{
    BasWydruki::NaglowekSprzedawcy(dev, firma);
    UstawCzcionke(dev, head.titleSize, true);
    DrukTekst(dev, head.title, head.titleX, head.titleY, DoSrodka);
    UstawCzcionke(dev, head.size, true);
    DrukTekst(dev, head.section, head.rightX, 500, DoPrawej);
    UstawCzcionke(dev, head.size, false);
    DrukTekst(dev, u"Strona "_s + QString::number(page), head.rightX, KrokWiersza + 500 + 85.05, DoPrawej);
}

void abandon(const QString &message)
{
    platform::ui::MsgBox(message, platform::ui::vbExclamation, u"Wydruk ewidencji VAT"_s);
    // The exception unwinds the whole job, so no caller goes on to draw after the message.
    throw common::WydrukPrzerwany();
}

void abandonEmptyMonth() { abandon(u"Brak dokumentów za wybrany miesiąc."_s); }

void amount(PrintDevice &dev, Currency value, double x, double y)
{
    DrukTekst(dev, common::basDrukEwid::FormatKwotyCur(value), x, y, DoPrawej);
}

void amountPair(PrintDevice &dev, Currency first, Currency second, double x, double y)
{
    amount(dev, first, x, y);
    amount(dev, second, x, y + KrokWiersza);
}

void dateAt(PrintDevice &dev, QDate date, double x, double y)
{
    if (date.isValid())
        DrukTekst(dev, platform::text::formatDate(date), x, y, DoPrawej);
}

void documentName(PrintDevice &dev, const QString &name, double x, double width, double y)
{
    // The rest is cut by length, which relies on the returned piece being the start of the name:
    // if "FVSK" fits, "12/2026" goes below.
    const QString first = TekstDoSzerokosci(dev, name, width);
    DrukTekst(dev, first, x, y);
    if (first.size() < name.size())
        DrukTekst(dev, name.mid(first.size()).trimmed(), x, y + KrokWiersza);
}

void sumBands(PrintDevice &dev, const FolioSums &sums, double y0, std::initializer_list<SumAt> at)
{
    for (const SumAt &s : at) {
        amount(dev, sums.SumaFolio.at(s.position), s.x, y0 + s.dy);
        amount(dev, sums.SumaPrzeniesienia.at(s.position), s.x, y0 + Wiersz + s.dy);
        amount(dev, sums.SumaRazem.at(s.position), s.x, y0 + 2 * Wiersz + s.dy);
    }
}

void sumLabels(PrintDevice &dev, double x, double y0, double dy)
{
    DrukTekst(dev, u"Suma folio"_s, x, y0 + dy);
    DrukTekst(dev, u"Przeniesienie z folio"_s, x, y0 + Wiersz + dy);
    DrukTekst(dev, u"Razem"_s, x, y0 + 2 * Wiersz + dy);
}

void sumRuling(PrintDevice &dev, double y0, std::initializer_list<double> xs)
{
    // Three bands need four lines; xs must be non-empty and ascending, since its first and last
    // values give their ends.
    for (int band = 0; band < 4; ++band) {
        const double y = y0 + band * Wiersz;
        DrukLinia(dev, *xs.begin(), y, *(xs.end() - 1), y);
    }
    verticals(dev, y0, y0 + 3 * Wiersz, xs);
}

void verticals(PrintDevice &dev, double y1, double y2, std::initializer_list<double> xs)
{
    for (const double x : xs)
        DrukLinia(dev, x, y1, x, y2);
}

void labels(PrintDevice &dev, std::initializer_list<Label> items)
{
    for (const Label &l : items)
        DrukTekst(dev, QString::fromUtf8(l.text), l.x, l.y, l.alignment);
}

void rules(PrintDevice &dev, std::initializer_list<Rule> items)
{
    for (const Rule &r : items)
        DrukLinia(dev, r.x1, r.y1, r.x2, r.y2);
}

void addRates(const RateColumns &c, QList<Currency> &folio)
{
    for (qsizetype k = 0; k < 3; ++k) {
        // Column k fills positions 2k and 2k + 1, so the middle one goes to 2 and 3; folio needs
        // at least 8 positions.
        if (const auto &cell = c.labelled[size_t(k)]) {
            folio[2 * k] += cell->net;
            folio[2 * k + 1] += cell->vat;
        }
    }
    folio[6] += c.other.net;
    folio[7] += c.other.vat;
}

QList<RegisterDocument> corrections(const QList<RegisterDocument> &docs)
{
    QList<RegisterDocument> found;
    for (const RegisterDocument &d : docs) {
        if (d.doc.korekta())
            found.append(d);
    }
    return found;
}

} // namespace magazyn::registers
