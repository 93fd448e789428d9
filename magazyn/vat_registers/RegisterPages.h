#pragma once
// The page frame the VAT registers share: a section's pages of a fixed number of rows, every page
// summed and the chosen ones drawn, the folio sums carried from page to page, and the ruled sums
// block under the rows. Nothing here reads the database.

#include "magazyn/vat_registers/RegisterData.h"

#include <QList>
#include <functional>
#include <initializer_list>

namespace platform::print {
class PrintDevice;
}

namespace magazyn::registers {

using platform::print::PrintDevice;

// The line step of a row (4 mm) and its half (2 mm).
inline constexpr double KrokWiersza = 227;
inline constexpr double PolKroku = 113;
// A row's height (8 mm).
inline constexpr double Wiersz = 453.6;

// Page sums ("Suma folio"), the sums of the pages before ("Przeniesienie z folio") and the
// running totals ("Razem") of one section, each position an amount column of its rows.
struct FolioSums {
    explicit FolioSums(int positions)
        : SumaFolio(positions), SumaPrzeniesienia(positions), SumaRazem(positions) { }
    QList<Currency> SumaFolio, SumaPrzeniesienia, SumaRazem;
    // At the foot of a page: the carried sums take the totals, the totals add the page.
    void przenies();
};

// One section of a register.
struct RegisterSection {
    int perPage = 16;
    double firstRow = 2268; // y of a page's first row
    double dottedTo = 0;    // the dotted line under a row runs from x 0 to here
    int positions = 0;      // sum positions
    bool last = false;      // the last section ends the printout
    std::function<void(int page)> head;
    std::function<void(const RegisterDocument &doc, QList<Currency> &folio)> add;
    std::function<void(const RegisterDocument &doc, int lp, double y)> row;
    // Y after the last row; the sums carried already.
    std::function<void(double y, const FolioSums &sums)> foot;
};

// The pages of the section (chosen 0: every page, else that page alone). Every page is summed, the
// chosen ones drawn: head, rows with their dotted lines, foot; then a new page, or the end of
// the printout after the section's last drawn page when the section is the last.
void printSection(PrintDevice &dev, const QList<RegisterDocument> &docs, const RegisterSection &section, int chosen);

// Pages of a section.
int pageCount(qsizetype documents, int perPage);

// The top of a register page: the seller block, the title centred at x, y in its size and bold,
// the section label and "Strona " with the page number right-aligned at rightX, in their size.
struct PageHead {
    QString title;
    double titleX = 0, titleY = 0;
    int titleSize = 0;
    QString section;
    double rightX = 0;
    int size = 0;
};
void pageHead(PrintDevice &dev, const DaneFirmy &firma, const PageHead &head, int page);

// Tells the user why nothing is printed (title "Wydruk ewidencji VAT") and abandons the job.
[[noreturn]] void abandon(const QString &message);
// The month without documents.
[[noreturn]] void abandonEmptyMonth();

// An amount right-aligned at x.
void amount(PrintDevice &dev, Currency value, double x, double y);
// Two amounts right-aligned at x, on a row's first and second line.
void amountPair(PrintDevice &dev, Currency first, Currency second, double x, double y);
// A date dd-mm-yyyy right-aligned at x; a document without the date leaves the cell empty.
void dateAt(PrintDevice &dev, QDate date, double x, double y);
// A document's name ("FVSK 12/2026") from x in a cell `width` twips wide, never cut: on the row's
// first line when it fits, else its kind there and its number on the second line.
void documentName(PrintDevice &dev, const QString &name, double x, double width, double y);

// A sum position printed in the three bands of the sums block: at x, dy below each band's top.
struct SumAt {
    int position;
    double x;
    double dy = 0;
};
// The three bands (page, carried, totals) from y0, 453,6 twips apart.
void sumBands(PrintDevice &dev, const FolioSums &sums, double y0, std::initializer_list<SumAt> at);
// The labels "Suma folio", "Przeniesienie z folio", "Razem" at x, dy below each band's top.
void sumLabels(PrintDevice &dev, double x, double y0, double dy);
// The ruling of the sums block: four horizontal lines from the first x to the last at y0 and
// 8, 16 and 24 mm lower, and vertical lines between the first and last at every x.
void sumRuling(PrintDevice &dev, double y0, std::initializer_list<double> xs);
// Solid vertical lines from y1 to y2 at every x.
void verticals(PrintDevice &dev, double y1, double y2, std::initializer_list<double> xs);

// A centred or left-aligned text at x, y (heading tables).
struct Label {
    const char *text;
    double x, y;
    int alignment;
};
void labels(PrintDevice &dev, std::initializer_list<Label> items);
// Lines from (x1, y1) to (x2, y2).
struct Rule {
    double x1, y1, x2, y2;
};
void rules(PrintDevice &dev, std::initializer_list<Rule> items);

// The amounts of the three rate columns and of the other rates added to sum positions 0 to 7: net
// and VAT of each column in turn.
void addRates(const RateColumns &c, QList<Currency> &folio);

// The month's documents that are corrections.
QList<RegisterDocument> corrections(const QList<RegisterDocument> &docs);

} // namespace magazyn::registers
