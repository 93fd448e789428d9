#pragma once
// The cash windows as the main window reaches them: the commands of its menus "Dokumenty",
// "Operacje" and "Słowniki", what a company open reloads, and the one slip editor and customer
// dictionary that stay loaded while hidden.

#include "platform/db/Database.h"

class QWidget;

namespace kasa {

class frmKpKw;
class frmKontrahenci;
class frmRK;
class frmprzegladanie;

namespace Okna {

// Enters the commands of the cash windows in g().Polecenia and their reload in
// g().PoOtwarciuFirmy; once a run.
void Podlacz();

// The open company database; throws DbError when none is open.
platform::db::Database &Baza();

// The slip editor and the customer dictionary: made at their first use, then kept.
frmKpKw *EdytorKpKw();
frmKontrahenci *Kontrahenci();
// The open window of that class, made when there is none.
frmRK *RaportKasowy();
frmprzegladanie *Przegladanie();

// Shows a cash window among the main window's child windows (brought forward when it is there).
void Pokaz(QWidget *okno);

// A desk renamed: every desk list shows the names of the cache, and the slip and report editors
// the new name in their numbers.
void KasyPrzemianowane();

// Slips or reports were deleted: an open result window of the reports ("Raport") lists them
// anew.
void DokumentyUsuniete();

// A save that failed: "Błąd podczas transakcji. Anuluję zapis" and the trapped error.
void BladTransakcji(const std::exception &e);

} // namespace Okna

} // namespace kasa
