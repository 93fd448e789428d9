#pragma once
// The current warehouse and its 17 document counters: load, save, recount from the stored
// documents, and the counter an editor of a document group and kind receives.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace magazyn::Liczniki {

// The number suffix the documents of warehouse `magazyn` print: its own, or row 1's when the
// warehouses number in one series (roz_z_mag false); empty for none. Database errors reach the caller.
QString RozszerzenieMagazynu(qint32 magazyn);

// Makes warehouse `numer` current: BiezacyMagazyn, NazwaMagazynu, NrKasyMagazynu and, from
// the warehouse's own row or (setting roz_z_mag false) row 1, RozszerzenieNumeru and the
// counters. Database errors reach the caller.
// With roz_z_mag every warehouse numbers each kind in its own series and keeps its counter in
// its own row; correction notes, whose numbers are unique in the company, are one series with
// one counter in row 1 whatever the setting.
void UstawMagazyn(qint32 numer);

// The row of MAGAZYNY holding the current warehouse's counters of the sales, purchase,
// internal, move and order kinds: its own, or row 1 when roz_z_mag is false.
qint32 WierszLicznikow();

// Writes the counters back into their rows (the current warehouse's, row 1 when roz_z_mag is
// false, row 1 for the notes' counter). False when a row could not be written (nothing is
// changed then).
bool ZapiszMagNr();

// Recounts one counter (a kind code or "Nota korygująca") as the highest number of the kind
// dated in the current year + 1 (notes: of any year, their numbers are unique over the years)
// and stores that counter alone. With roz_z_mag every warehouse numbers on its own: only the
// current warehouse's documents count (moves: those it issued; notes: every note). An unknown
// kind shows "Błąd" and changes nothing. False when nothing was changed or saved.
bool PrzeliczNumer(const QString &rodzaj);

// Counter of an editor: sales group 0 and correction group 50 by the editor's kind (1..5,
// 1..4), purchases 100 and 150, internal documents 200 by the kind list position (0 PW,
// 1 RW), correction notes 250, orders 300 and 350. nullopt for anything else.
std::optional<qint32> NumerDla(qint16 grupa, qint32 rodzaj = 0);
// The number NumerDla proposes for a document dated `data`: the counter in the current year;
// in another year one above the highest number of the kind (with roz_z_mag, of the current
// warehouse) stored in that year, as the save will number it. Correction notes: the counter.
std::optional<qint32> NumerDla(qint16 grupa, qint32 rodzaj, QDate data);
// The counter of the moves between warehouses; with a date, as NumerDla proposes.
qint32 NumerMM();
qint32 NumerMM(QDate data);

// Sets the counter NumerDla points at to `numer`; false when there is none.
bool UstawLicznik(qint16 grupa, qint32 rodzaj, qint32 numer);

// Reads the counters of the current warehouse (row 1 when roz_z_mag is false) back into
// memory as the database holds them: after a save, the next proposal follows what this desk
// and every other desk saved. Nothing changes when the row is missing.
void WczytajLiczniki();

// ---- the number of a document, decided inside its save ---------------------------------------
// Several desks save into one company: the number a new document is stored under and the
// counter of its kind are decided in the save's own write transaction, never from what one
// desk holds in memory.

// Where the running number of a document being saved came from.
enum class ZrodloNumeru {
    Licznik,   // proposed by the counter of its kind: a number taken meanwhile gives way to a free one
    Wpisany,   // typed by the user: a number taken by another document refuses the save
    Zachowany, // a saved document saved again keeps its number; nothing is numbered or counted
};

// How a save numbers its document: the source, and the full number of another running number
// (the window's own layout; empty: the running number alone).
struct Numeracja {
    ZrodloNumeru zrodlo = ZrodloNumeru::Licznik;
    std::function<QString(qint32)> pelny;
};

// The number a save stored its document under.
struct NadanyNumer {
    qint32 numer = 0;
    QString pelny;
    QString pokazany;       // the full number the window showed
    bool zmieniony = false; // stored under another number than the window showed
    // moved because another document prints the number shown (one of another warehouse with the
    // same suffix or of the common series, one of another year), not because another desk took it
    bool drukowany = false;
};

// Inside the save's write transaction, before the document's row is written: the number a
// document of kind `kod` (its RODZAJ code, "MM" for a move, "Nota korygująca") dated `data` is
// stored under, shown as `numer` and `pelny`. A number is taken when another document of the
// kind's series (the kind's documents of the year of `data`; with roz_z_mag those that print the
// warehouse's number suffix and the warehouse's own that print no warehouse's suffix) holds it,
// or when another document of the kind, of any year or warehouse, prints `pelny`. A taken number
// from the counter gives way to the first free one from the highest number of the year + 1 (in
// the current year: from the counter, when larger). A typed or kept (a changed document's, its
// stored row already removed) number that is taken throws OdmowaZapisu naming it. Then, for a new
// document dated in the current year, the kind's counter becomes, in the database and in memory,
// the larger of the number + 1 and the highest number of the series stored this year + 1; a
// document of another year moves no counter. `magazyn` names the warehouse whose series it is
// (0: the current one; a changed order keeps the warehouse that issued it). A document of another
// warehouse than the current one, with numbering per warehouse, prints that warehouse's suffix in
// place of the current one's, and one numbered by a counter takes that warehouse's counter.
NadanyNumer NumerWZapisie(const QString &kod, qint32 numer, const QString &pelny, const Numeracja &numeracja,
                          QDate data, qint32 magazyn = 0);

// Once the save has committed: tells the user when the document was stored under another
// number than the window showed: another desk took that one meanwhile, or another document
// prints it.
void PokazNadanyNumer(const NadanyNumer &numer);

// The lowest number the counter of each kind of `kody` may hold, in their order: the highest
// number of the kind stored this year + 1 (correction notes: of any year); a counter at or below
// a saved number would offer that number again. nullopt for a kind without a counter.
QList<std::optional<qint32>> NajmniejszeWolne(const QStringList &kody);

// The counter of kind `kod` of warehouse `magazyn` (0: the current one; a deletion passes the
// warehouse that numbered the document), in the database and (when it is the current
// warehouse's) in memory, becomes the larger of `conajmniej` and the highest number of its
// series stored this year + 1 (correction notes: of any year); only that counter is written.
// False for a kind without a counter.
bool PrzesunLicznik(const QString &kod, std::optional<qint32> conajmniej, qint32 magazyn = 0);

// Every counter of every warehouse, in the database and in memory, becomes what the documents
// stored allow: the highest number of its series stored this year + 1 (correction notes: of any
// year), as a deletion recounts one. False without a company.
bool PrzeliczWszystkie();

// The document numbered last before `numer` in the series of kind `kod` (warehouse `magazyn`,
// 0: the current one) in the year of `data`, when it is dated after `data`: the numbers of a
// series follow its documents' dates, so a document dated before it is said before its save.
struct PoprzedniNumer {
    qint32 numer = 0;
    QString pelny;
    QDate data;
};
std::optional<PoprzedniNumer> PoprzedniPozniejszy(const QString &kod, qint32 numer, QDate data, qint32 magazyn = 0);
// Before a save: a document of kind `kod` to be numbered `numer` (`pelny` as printed, empty: the
// number alone) and dated `data` before the document numbered last before it is said, and the
// user decides ("Data dokumentu", No by default). True to go on: Yes, or nothing to say (nor a
// series that could not be read: the save numbers as it always does).
bool KolejnoscDat(const QString &kod, qint32 numer, const QString &pelny, QDate data, qint32 magazyn = 0);

// Inside a save's transaction: warehouse `magazyn` (0: the current one) is still in the company;
// OdmowaZapisu when another desk deleted it, whose documents and stock would belong nowhere.
void WymagajMagazynu(qint32 magazyn = 0);

} // namespace magazyn::Liczniki
