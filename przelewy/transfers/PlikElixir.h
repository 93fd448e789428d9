#pragma once
// The home-banking file: each company's own, beside its company file and named after it
// ("<company file>_Przelew.pli", the part after the company's name being the setting
// "PlikElixir" of the editor's section, default "Przelew.pli"). It holds every bank transfer
// saved with the company's option on, as the register holds it now, until the clerk takes the
// file away to send it to the bank; the next transfer then starts a new file, and nothing sent
// comes back into it.
//
// What the file holds is kept in the company file, decided inside each save's own transaction:
// for each transfer one place (PLIK_BANKOWY: waiting to be written, in the file, in it and to be
// shown anew, sent, or outside it) and the file as a whole, its length and a digest of its bytes
// (PLIK_BANKOWY_STAN). What the file is now is read in one place, the company file's record beside
// what the disk shows: the file as written, edited by hand (written anew whole), taken to the bank
// (every transfer it held is sent, none comes back), and what became of a record added to its end
// or of a new file written whole when a desk stopped. A new transfer's save adds its record to the
// end of the file (Dopisanie): it takes the lock every desk shares before its transaction, makes
// a second name of the file and records inside the transaction what the file holds once the
// record is added, and adds the record after its commit through that name, only while the file
// is still in its place; where no second name can be made, or the file is not as recorded, the
// file is written whole. Anything else (a correction, a deletion, a file taken or not as recorded,
// another company name) writes the file whole under the same lock (Zapisz): a new file decided
// inside a transaction, the old one moved aside (gone by then, it was taken: nothing of it is put
// back), the new one put in its place and recorded. The lock, the new file, the file moved aside
// and the second names stand in a hidden folder ".przelewy" beside the file, never where the
// clerk picks the file to send.
//
// The records are the layout Polish banks import for domestic transfer orders (Elixir-0), in
// Windows-1250, one record a line ending with CR LF, fields split by commas and texts in quotes:
//
//   110,YYYYMMDD,<amount in grosze>,<payer's bank>,0,"<payer's account>","<payee's account>",
//   "<payer>","<payee>",0,<payee's bank>,"<title>","","","51","<transfer ID>"
//
// accounts as their 26 digits, a bank as digits 3..10 of its account, the payer (the company's
// NAZWA and NAZWA1, its street with NR_DOMU and NR_LOKALU, KOD and MIASTO), the payee (name,
// continued name, street, postal code and town) and the title in parts of at most 35
// characters joined by "|", four at most; quotes and "|" of a text become blanks. The last field,
// the customer's reference, is the transfer's ID in the register.

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace przelewy {

struct Przelew;

namespace PlikElixir {

// The payer's lines from the company row: name, address, town (empty lines dropped).
struct Zleceniodawca {
    QStringList wiersze;
};
Zleceniodawca CzytajZleceniodawce(platform::db::Database &db);

// The record of one transfer, without its line end; none, with the reason in `blad`, for a
// transfer whose account or the payee's has no 26 digits.
std::optional<QString> Wiersz(const Przelew &p, const Zleceniodawca &z, QString *blad = nullptr);

// The fields of a record, quotes taken off.
QStringList Pola(const QString &wiersz);

// Whether the file takes transfers of that kind (bank transfers alone: the tax and
// social-security orders have a layout of their own that this file does not write).
bool Przyjmuje(int rodzaj);

// The name the setting gives, the part every company's file shares.
QString NazwaWspolna();
// The file of the company database at `sciezkaBazy`.
QString Plik(const QString &sciezkaBazy);

// Inside a save's transaction: a new transfer the file is to hold, written by the next Zapisz.
void Dodaj(platform::db::Database &db, qint32 id);

// A new bank transfer's record added to the end of the file by its own save. Made before the
// save's transaction (it waits for the file's lock, and holds it until it is destroyed), told the
// transfer inside the transaction (dodaj), and written after the commit (dopisz). Where the
// record cannot simply go at the end (the file missing or not as recorded, other changes waiting
// to be written, the company's name changed, no second name of the file, no lock), the transfer
// waits for Zapisz as Dodaj leaves it.
class Dopisanie {
public:
    explicit Dopisanie(platform::db::Database &db);
    ~Dopisanie();
    Dopisanie(const Dopisanie &) = delete;
    Dopisanie &operator=(const Dopisanie &) = delete;
    void dodaj(const Przelew &p);
    void dopisz();

private:
    struct Dane;
    std::unique_ptr<Dane> m;
};
// Inside a save's or a deletion's transaction: a transfer corrected or deleted, which the file
// is to show anew (nothing when the file never held it).
void Zmieniony(platform::db::Database &db, qint32 id);

// Where a transfer stands with the file: outside it (never written to it, or a kind or account
// it cannot take), waiting to be written, in the file, or sent to the bank (in a file the clerk
// took: marked so, or held by a file now gone, which the next write marks; a record added to the
// end of a file taken before it was written goes into the next file and waits).
enum class Miejsce { Poza, Czeka, WPliku, Wyslany };
Miejsce MiejscePrzelewu(platform::db::Database &db, qint32 id);
// Sent to the bank: a correction or a deletion of it no longer reaches the bank by the file.
bool WyslanyDoBanku(platform::db::Database &db, qint32 id);
// What the clerk is told of a correction of such a transfer.
QString PoprawkaPoWyslaniu(qint32 id);
// What the clerk is told of a deletion of such a transfer: the money has left the bank.
QString UsuniecieWyslanego(qint32 id);
// Inside a save's or a deletion's transaction, the clerk told: the transfer was sent with its
// file, and the file has nothing to show anew of it (Zmieniony's place).
void ZmienionyPoWyslaniu(platform::db::Database &db, qint32 id);

// The new file waiting to take the place of `plik`, the file of a company.
QString NowyPlik(const QString &plik);

// The steps a write of the file passes, by name: the hook g().KrokPlikuBankowego is called at
// each with its name (the tests stop or hold a desk there). A step the code reaches is always one
// of these: a name missing here does not build.
inline constexpr std::array<const char *, 14> Kroki = {
    "blokada",   "dokonczenie", "obejrzany",  "dokonczone",   "obciecie",   "dopisanie sprawdzone", "nowy",
    "decyzja",   "odsuniety",   "zamiana",    "dopisanie",    "zatwierdzone", "dowiazanie",         "dopisane",
};

// Out of any transaction: completes what a write left undone, takes a file that is gone as sent
// to the bank, and writes the file anew when a transfer in it changed or the file is not as
// written. What the user must be told (a transfer changed after it was sent, one the file cannot
// take, a file that cannot be written, whose transfers then wait for the next write), or "".
QString Zapisz(platform::db::Database &db);

} // namespace PlikElixir

} // namespace przelewy
