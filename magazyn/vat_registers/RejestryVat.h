#pragma once
// The VAT registers: the monthly sales register "ewidsprzedaz" (two sections of 15 documents a page,
// one page or all), the older purchase registers "ewidzak"/"ewidzakkor" and sales registers
// "ewidsprz"/"ewidsprzkor" of the current month (two sections of 16 a page), the seller block at the
// top of their pages and their ruled column headings. Each reads its month whole first
// (`loadRegister`) and then draws on landscape pages with no SQL (`draw…`).
//
// A month without documents and a page that does not exist are told ("Brak dokumentów za wybrany
// miesiąc.", "Nie ma strony o takim numerze.") and the print job is abandoned, as it is on Cancel
// at the page question; a database or printer failure goes to the print entry ("Błąd wydruku").

#include "magazyn/vat_registers/RegisterData.h"

namespace platform::print {
class PrintDevice;
}
namespace common {
struct PrintRequest;
}

namespace magazyn::BasWydruki {

using platform::print::PrintDevice;

// The seller block in the top left corner: name, second name line, address, "NIP: ".
void NaglowekSprzedawcy(PrintDevice &dev, const DaneFirmy &firma);
// The ruled column headings of the monthly register's two sections.
void NaglowekRejestruCz1(PrintDevice &dev);
void NaglowekRejestruCz2(PrintDevice &dev, const RegisterData &data);

// "ewidsprzedaz": the month in the request's parameter, in the year `registerYear` gives. For a
// request made by DrukujRejestrMiesiaca, the month read and the page chosen at its first run serve
// its further copies and its reprint from the preview.
void DrukujRejestrSprzedazy(const common::PrintRequest &request, PrintDevice &dev);
// Both sections, the pages chosen (0: every page); no SQL.
void drawRejestrSprzedazy(const RegisterData &data, int WybranaStrona, PrintDevice &dev);
// The register of the month chosen through the print entry: the current output, the copies
// dialog. True when it was printed.
bool DrukujRejestrMiesiaca(int miesiac);

} // namespace magazyn::BasWydruki

namespace magazyn::basDrukEwid {

using platform::print::PrintDevice;

// The column headings of the older registers' two sections.
void NaglowekSprzedazyCz1(PrintDevice &dev);
void NaglowekSprzedazyCz2(PrintDevice &dev, const RegisterData &data);
void NaglowekZakupowCz1(PrintDevice &dev);
void NaglowekZakupowCz2(PrintDevice &dev, const RegisterData &data);

// "ewidzak" (korekty 0: every purchase of the current month) and "ewidzakkor" (1: its corrections).
void DrukujEwidencjeZakupow(int korekty, const common::PrintRequest &request, PrintDevice &dev);
void drawEwidencjaZakupow(const RegisterData &data, int korekty, PrintDevice &dev);
// "ewidsprz" (korekty 0: every sales document of the current month) and "ewidsprzkor" (1: its
// corrections).
void DrukujEwidencjeSprzedazy(int korekty, const common::PrintRequest &request, PrintDevice &dev);
void drawEwidencjaSprzedazy(const RegisterData &data, int korekty, PrintDevice &dev);

// Enters the five registers in the print entry's table; the shell calls it after the sales
// printouts.
void Zarejestruj();

} // namespace magazyn::basDrukEwid
