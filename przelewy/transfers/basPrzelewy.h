#pragma once
// What the transfer windows and the automation server share: the names of the six transfer
// kinds, the company's 40 accounts (the program-wide Banki, filled from FIRMA) offered as a
// list and an account-number label, each account's balance kept as transfers are issued,
// corrected and deleted, and small helpers: a child window centred in the main window, an
// amount column that may be Null, a text printed wrapped to a width.

#include "platform/text/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QWidget;

namespace platform::db {
class Database;
}
namespace platform::print {
class PrintDevice;
}

namespace przelewy::basPrzelewy {

// The characters of an account as people type it, "11 1140 2004 0000 3002 1234 5678": the
// account fields show that much whole.
inline constexpr int DlugoscKontaZeSpacjami = 32;

// Number of the company's accounts, 1..40.
inline constexpr int IloscKont = 40;

// "Przelew bankowy" .. "Przelew na podatki" for kinds 1..6; "" for any other value.
QString NazwaRodzaju(qint16 rodzaj);

// Fills Banki from the company row (the lowest row id of FIRMA): every entry is emptied
// first, so a company shows none of another's accounts; a column the file lacks or that holds
// no value leaves its entry empty. A FIRMA table that cannot be read throws.
void LoadBanki(platform::db::Database &db);

// The company's accounts 1..40 that have a name (neither empty nor the "nazwa banku" of a new
// company file), each with its number as the item's data (NumerBanku), after "-Wszystkie-"
// (data 0) when `wszystkie`; the first entry selected.
void FillBanki(QComboBox *lista, bool wszystkie = false);
// Fills again every list FillBanki filled in `okno` from Banki (after the company's data changed),
// keeping the account chosen where it is still listed, and lets each window show its choice.
void OdswiezListyKont(const QWidget *okno);
// The account chosen in such a list: 1..40; 0 for "-Wszystkie-", an extra entry or none.
int NumerBanku(const QComboBox *lstbank);
// How such a list shows account n: its bank's name, followed by its number when another account
// has that name too (two accounts at one bank).
QString TekstKonta(int n);
// The bank's name of the account chosen (the text of an extra entry), as a transfer stores it.
QString NazwaBanku(const QComboBox *lstbank);

// The number of account n of Banki into the label; false (the label as it was) for a number
// outside 1..40.
bool PokazKontoBanku(QLabel *lblbankkonto, int n);

// The company account 1..40 of Banki that a stored bank name and account number stand for, 0 for
// none; numbers compare without the blanks around them. With `pozycja` (the account a transfer is
// stored with) only that account, while it still has that name and that number (any number when
// none was stored); without it the first account of that name and number, else the first of that
// number (a blank number: the first of that name).
int ZnajdzKonto(const QString &nazwa, const QString &konto, int pozycja = 0);
// A company account's list as the transfer windows keep it: selects the account ZnajdzKonto finds,
// or adds the name as an extra entry behind the 40 accounts, which keeps `konto` in
// `kontoDodatkowe`; either way the label shows `konto` (the number stored with a transfer).
void SprBank(QComboBox *lstbank, QLabel *lblbankkonto, const QString &nazwa, const QString &konto,
             QString &kontoDodatkowe, int pozycja = 0);
// The account chosen in such a list into the label: an account's number from Banki, for the
// extra entry the number kept with it.
void PokazWybranyBank(QComboBox *lstbank, QLabel *lblbankkonto, const QString &kontoDodatkowe);
// True when the list shows an extra entry (no account 1..40, nor "-Wszystkie-").
bool BankDodatkowy(const QComboBox *lstbank);

// Lowers the balance of account n of the company row by `kwota` (a negative amount raises it);
// a balance without a value counts as 0. Throws for an account outside 1..40 or a company
// without its row.
void ZmniejszStanKonta(platform::db::Database &db, int n, Currency kwota);

// Gives the transfer's amount back to its account and deletes the transfer, both or neither;
// a transfer issued from a recurring payment takes the payment's mark for that month with it
// (LASTWYSTAWM 0), unless another transfer issued it for that month as well; the home-banking
// file is to leave it out (PlikElixir::Zmieniony). A transfer sent to the bank in the file
// (PlikElixir::WyslanyDoBanku, read here) is deleted only with the clerk's word `poWyslaniu`
// (asked before; else OdmowaZapisu), and its amount stays out of the account: the bank paid it.
// Throws for a transfer that is not there or names an account outside 0..40 (0: none was charged).
void UsunPrzelew(platform::db::Database &db, qint32 id, bool poWyslaniu = false);

// Where a window of `okno` twips goes in an area of `obszar` twips: (obszar - okno) \ 2.
int PolozenieOkna(int obszar, int okno);
// Centres a child window in the main window's client area (never left of or above it), with
// a size (twips) also gives it that size; a minimised or maximised window is left alone.
void UstawOkno(QWidget *okno, std::optional<int> szerokosc = std::nullopt,
               std::optional<int> wysokosc = std::nullopt);

// 0 for Null, else the value as an amount; a value that is no number throws.
Currency KwotaZPola(const QVariant &wartosc);

// An amount as every editor of przelewy and its company data show it: the program's money
// format, "2 000,00", "-5,25".
QString TekstKwoty(Currency kwota);
// Every amount field of `okno` (Tag "cur") that holds an amount in whole grosze shown as
// TekstKwoty: the field checks leave it as the bare figure they read ("2000,00"). A field
// holding no such amount is left as typed.
void PokazKwoty(QWidget *okno);

// Width of the text in twips on the print output (on the preview 35 less); 0 when nothing is
// drawn.
qint32 SzerokoscTekstu(platform::print::PrintDevice &dev, const QString &tekst);

// Prints the text at x in lines narrower than `szerokosc`, broken after ";" and "," (which
// stay on their line) and at blanks; a word wider than the width alone is cut. Without y the
// lines go one under another from the current line, with y each at that y.
void DrukTekstZawijany(platform::print::PrintDevice &dev, const QString &tekst, qint32 szerokosc, double x,
                       std::optional<double> y = std::nullopt);
// The lines DrukTekstZawijany prints, measured by `szerokoscTekstu`.
QStringList PodzialWierszy(const QString &tekst, qint32 szerokosc,
                           const std::function<qint32(const QString &)> &szerokoscTekstu);

} // namespace przelewy::basPrzelewy
