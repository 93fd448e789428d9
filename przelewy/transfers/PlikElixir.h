#pragma once
// The home-banking file: each company's own, beside its company file and named after it
// ("<company file>_Przelew.pli", the part after the company's name being the setting
// "PlikElixir" of the editor's section, default "Przelew.pli"). It holds every bank transfer
// saved with the company's option on, as the register holds it now, until the clerk takes the
// file away to send it to the bank; the next transfer then starts a new file, and nothing sent
// comes back into it.
//
// Which transfers the file holds is kept in the company file (PLIK_BANKOWY, and the file as a
// whole in PLIK_BANKOWY_STAN), decided inside each save's own transaction. A new transfer's save
// adds its record to the end of the file (Dopisanie): it takes the lock every desk shares before
// its transaction, records inside it what the file holds once the record is added (the length
// before and after), and adds the record after its commit, so that a save costs what it
// changes, not what the file holds. Anything else (a correction, a deletion, a file that is not
// as the company file records it, another company name) writes the file whole, from what the
// company file records, under the same lock, to a new file renamed over the old (Zapisz): after
// a save's commit, after a deletion's and at the company's open. Either way the next write or
// the next open completes what a desk killed at any moment left undone, from the company file,
// the file's length (or, the file taken away, the length of a second name of it made before a
// record is added) and the new file left waiting. The lock, the new file waiting and that second
// name stand in a hidden folder ".przelewy" beside the file, never where the clerk picks the file
// to send.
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
// record cannot simply go at the end (the file is not as the company file records it, other
// changes wait to be written, the company's name changed, no lock), the transfer waits for
// Zapisz as Dodaj leaves it.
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

// Whether the transfer was in a file the clerk took to the bank: marked so, or held by the file
// while the file is gone (the next write marks it); a correction or a deletion of it no longer
// reaches the bank by the file.
bool WyslanyDoBanku(platform::db::Database &db, qint32 id);
// What the clerk is told of a correction of such a transfer.
QString PoprawkaPoWyslaniu(qint32 id);
// Inside a save's or a deletion's transaction, the clerk told: the transfer was sent with its
// file, and the file has nothing to show anew of it (Zmieniony's place).
void ZmienionyPoWyslaniu(platform::db::Database &db, qint32 id);

// The new file waiting to take the place of `plik`, the file of a company.
QString NowyPlik(const QString &plik);

// Out of any transaction: completes what a write left undone, takes a file that is gone as sent
// to the bank, and writes the file anew when a transfer in it changed. What the user must be
// told (a transfer changed after it was sent, one the file cannot take, a file that cannot be
// written, whose transfers then wait for the next write), or "".
QString Zapisz(platform::db::Database &db);

} // namespace PlikElixir

} // namespace przelewy
