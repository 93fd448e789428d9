#pragma once
// The document register's work on saved documents: the counter of a kind after a save, the
// return of a saved document's goods to the stock lots, and the deletions of saved documents.
//
// Each return and deletion runs in one transaction guard, nested in the caller's when one is
// open, reports its own failure and returns false then. A deletion that does not keep its
// number recounts the counter of its kind inside its own transaction. A return or deletion that would leave a lot below zero, or take
// back more than was issued, is refused and changes nothing.

#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace magazyn {

namespace basDokumenty {

// Error number of a failure already reported to the user. Raised (ZglosZgloszony) to roll a
// transaction back; a handler that meets it rolls back without a message of its own.
inline constexpr int BladZgloszony = 2448;
[[noreturn]] void ZglosZgloszony();

// ---- counters of a save -----------------------------------------------------------------------
// Called inside the save's transaction of a new document of `grupa` (0 sales, 50 sales
// corrections, 100 purchase, 150 purchase corrections, 200 internal documents, 250 correction
// notes, 300 and 350 orders). `rodzaj` chooses the kind in groups 0 and 50 (TypDokumentu 1..5,
// 1..4) and 200 (0 PW, 1 RW). The counter of the kind becomes the larger of the saved number + 1
// and the highest number of the kind stored this year + 1 (correction notes: of any year), so
// it never offers a used number. `numer` as text is read as the number at its start ("12/2024"
// is 12; "A12" gives no number, so the next free one is taken). A group without counters shows
// "Błąd"; a kind without a counter changes nothing. Only that counter is written, so what other
// desks did to the other counters stays; false when it could not be written.
bool UstawNastepnyNumer(qint16 grupa, qint32 rodzaj, const QString &numer);
bool UstawNastepnyNumer(qint16 grupa, qint32 rodzaj, qint32 numer);
// The move window's call: only group 200 moves the move counter; any other shows "Błąd".
bool UstawNastepnyNumerMM(qint16 grupa, qint32 numerMM);

// ---- returns --------------------------------------------------------------------------------
// The goods of the sales document `id` go back into the lots of the current warehouse they
// were issued from (each lot at most its PROG_ZWROTU; FIFO and LIFO oldest lot first, other
// modes in stored order). A document saved without taking stock returns nothing.
bool ZwrocDokumentSprzedazy(qint32 id);
// The goods of the purchase document `id` leave the lots that received them, undoing the prices
// its lines moved; refused when a lot holds less, unless `naRoznice`: then the caller weighs the
// difference once the goods that replace them are in (cDatabaseServer::WazRoznice).
bool ZwrocDokumentZakupu(qint32 id, bool naRoznice = false);

// ---- a change over a stored document ---------------------------------------------------------
// The header row of document `id` of `tabela` (every column) as an editor keeps it when it loads
// the document for a change or a correction; nothing when there is none.
std::optional<platform::db::FieldValues> WczytajNaglowek(platform::db::Database &db, const QString &tabela,
                                                         qint32 id);
// Inside the save of that change or correction, before anything is written: throws OdmowaZapisu
// when the header stored is no longer `wczytany` (another desk changed, corrected or deleted the
// document meanwhile; a change stores its new version under a new ID), naming what is stored
// now: the document of the same kind and full number that replaced it (with the paid amount
// when that changed), or that there is none. Compared by common::ZmienioneKolumny over the
// editor's columns: the fiscal and collective marks and the payment's completion and day, which
// other paths write, are left to their own checks inside the save.
void SprawdzWczytany(platform::db::Database &db, const QString &tabela, qint32 id,
                     const platform::db::FieldValues &wczytany);

// ---- deletions ------------------------------------------------------------------------------
// A document gone meanwhile (deleted at another desk, or stored anew by a change there) is
// refused in plain words. Given `wczytany` (the document's row as the browser's list read it:
// the columns the list shows), a deletion deletes nothing when the stored row holds other
// values in those columns (another desk changed it in place meanwhile: paid it, printed its
// fiscal receipt), compared inside the deletion's transaction; the marks of a correction and of
// a collective are left to the deletion's own checks of them.
// A sales (`sprzedaz`) or purchase document with its lines, after its goods are returned; a
// booked document is refused. Unless `zachowajNumer`, the counter of its kind is recounted
// after the commit. A sales document taken into a collective is refused, naming the collective;
// a collective gives back the sources it took (DokumentyZbiorcze), unless it is removed for its
// changed version (`zmiana`), which keeps them, as it keeps the record of the payments handed over
// for it (PrzekazanePlatnosci); a deletion removes that record. `naRoznice`: a purchase's goods
// leave their lots as ZwrocDokumentZakupu says.
bool UsunDokument(qint32 id, bool sprzedaz, bool zachowajNumer, bool zmiana = false, bool naRoznice = false,
                  const platform::db::FieldValues *wczytany = nullptr);
// A purchase correction: its own goods leave their lots, the corrected document's lines come
// back into theirs, and the corrected document is no longer corrected. Weighed by what that
// changes: refused only when a lot holds less than the deletion takes from it.
bool UsunKorekteZakupu(qint32 id, bool zachowajNumer = false, const platform::db::FieldValues *wczytany = nullptr);
bool UsunProtokolZniszczenia(qint32 id, const platform::db::FieldValues *wczytany = nullptr);
// An internal receipt (PW: its goods leave the lot) or issue (RW: its goods come back).
// `naRoznice` (a PW removed for its changed version): its goods leave their lots whatever was
// issued of them, the change weighing the lots once its new version came in.
bool UsunDokMagWew(qint32 id, bool zachowajNumer = false, const platform::db::FieldValues *wczytany = nullptr,
                   bool naRoznice = false);
// An order; no stock changes.
bool UsunZamowienie(qint32 id, bool zachowajNumer = false, const platform::db::FieldValues *wczytany = nullptr);
// A correction note; the note counter is recounted from the notes left.
bool UsunNote(qint32 id, const platform::db::FieldValues *wczytany = nullptr);

} // namespace basDokumenty

namespace basFInanse {

// A sales correction: its own goods come back, the corrected document's goods lines are issued
// again from the lots their records name, in those quantities (where a lot no longer holds them,
// from others in the mode's issue order, the line then worth what left), and the corrected
// document is no longer corrected.
bool UsunKorekteSprzedazy(qint32 id, bool zachowajNumer = false,
                          const platform::db::FieldValues *wczytany = nullptr);
// A move between warehouses: the goods go back into the source lots and leave the target lot.
bool UsunMM(qint32 id, bool zachowajNumer = false, const platform::db::FieldValues *wczytany = nullptr);

} // namespace basFInanse

} // namespace magazyn
