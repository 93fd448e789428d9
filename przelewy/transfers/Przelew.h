#pragma once
// One transfer order of the register (table PRZELEWY) without windows: the row as the editor
// and the automation server write it, read back by its ID, its save, and what its kind decides
// (the frames the editor shows, the printout and the paper). The save finds the payee among the
// counterparties or adds it, writes the row, moves the company account's balance and marks the
// recurring payment it issues, all or nothing in one transaction.

#include "platform/text/Currency.h"
#include "przelewy/transfers/Kontrahenci.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

namespace platform::db {
class Database;
}

namespace przelewy {

// The frames of the transfer editor a kind shows.
struct UkladRodzaju {
    bool platnik = false;      // "Z banku/ konta": the company account
    bool odbiorca = false;     // "Dla kogo:"
    bool bankOdbiorcy = false; // the payee's bank and account
    bool tytul = false;        // "Za co:"
    bool zus = false;
    bool podatki = false;
};
// The layout of kinds 1..6; none for another kind (the editor keeps the layout it has).
std::optional<UkladRodzaju> Uklad(int rodzaj);

// The printout of a transfer and the paper's orientation (1 portrait, 2 landscape).
struct WydrukPrzelewu {
    QString nazwa;
    int orientacja = 1;
};
// Kind 5 prints "dprzelewZus" in portrait, every other "dprzelew": kinds 1 and 3 in landscape,
// 6 in landscape when `podatekPoziomo` (after a save, the register's "&Drukuj") else in
// portrait (browsing in the editor, "Drukuj grupę"), the others in portrait.
WydrukPrzelewu WydrukRodzaju(int rodzaj, bool podatekPoziomo);

// The social-security and tax columns, which the editor writes for every kind (an older file
// the automation server works on may lack them).
struct ZusPodatki {
    qint16 ZUS_NrRachunku = 0, ZUS_TypWplaty = 0, ZUS_Rok = 0, ZUS_Miesiac = 0;
    QString ZUS_NrDeklaracji;
    qint16 ZUS_CzyZus = 0;
    qint16 POD_Rok = 0, POD_TypOkresu = 0;
    QString POD_NrOkresu, POD_Symbol, POD_Identyfikacja;
    qint16 POD_CzyPodatki = 0;
    bool operator==(const ZusPodatki &) const = default;
};

struct Przelew {
    qint32 ID = 0;
    qint16 RODZAJ = 1;
    qint16 BANKNR = 1; // the company account 1..40
    QString BANK_FIRMY, KONTO_FIRMY;
    QDate DATA_DOKUMENTU;
    qint32 KLIENT_ID = 0;
    QString KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO, Klient_NIP, KLIENT_BANK,
        KLIENT_KONTO, ZA_DOKUMENT_NAZWA;
    Currency WARTOSC;
    QDate DATA_SESJI;
    std::optional<ZusPodatki> zus; // read from and written to the columns when present

    // The payee as a counterparty (no ID).
    Kontrahenci::Kontrahent odbiorca() const;
    bool operator==(const Przelew &) const = default;
};

// The transfer of that ID; none when it is gone. Texts without a value read as "".
std::optional<Przelew> CzytajPrzelew(platform::db::Database &db, qint32 id);

// The ID of the counterparty of the payee (the lowest ID of several), found by the bound name in
// any letters and the account (compared without blanks and dashes; none matches none): a payee of
// that name at another account is another counterparty. A payee not there yet is added from
// `odbiorca`, and `dodany` says so.
// The stored counterparty is never changed.
qint32 IdKontrahenta(platform::db::Database &db, const Kontrahenci::Kontrahent &odbiorca, bool *dodany = nullptr);

// A save refused for a reason found inside its transaction; nothing was written.
class OdmowaZapisu : public std::runtime_error {
public:
    explicit OdmowaZapisu(const QString &tekst) : std::runtime_error(tekst.toStdString()), m_tekst(tekst) { }
    QString tekst() const { return m_tekst; }

private:
    QString m_tekst;
};

struct ZapisPrzelewu {
    std::optional<qint32> poprawiany; // the transfer corrected; none for a new one
    QString zaplataTerminowa;         // the recurring payment this transfer issues, or ""
    int miesiac = 0;                  // the month it is issued for
    int rok = 0;                      // and that month's year
    bool ponizejZera = true;          // the clerk's word for an account left below zero
    bool doPliku = false;             // a new bank transfer goes to the home-banking file (the company's option)
    bool poWyslaniu = false;          // the clerk's word for correcting a transfer sent to the bank in its file
};
struct WynikZapisu {
    qint32 id = 0;
    bool kontrahentDodany = false;
};

// Saves the transfer in one transaction: KLIENT_ID from IdKontrahenta, the row (a new one, or
// the corrected one rewritten), the balance of its account (a new transfer lowers it by its
// amount; a correction by the difference, or, moved to another account, gives the old amount
// back to the old account and charges the new one; a kind without the payer's account, paid in
// cash at a bank or post office, is stored with BANKNR 0 and charges none), and LASTWYSTAWM of the recurring payment it
// issues, the transfer keeping which payment, month and year it marked (basPrzelewy::UsunPrzelew
// clears the mark), and what the home-banking file is to hold of it (PlikElixir: a new transfer
// with `doPliku`, a correction of one it holds). Fills ID and KLIENT_ID. Throws OdmowaZapisu for a recurring payment already
// issued for that month of that year (basPrint::WystawionaZa, read here: another desk or an
// earlier issue; the text names the payment and the transfer), for a corrected transfer gone
// meanwhile or no longer as the desk read it (`wczytany`, as CzytajPrzelew read it: another desk
// corrected it; the text gives the stored transfer), and the layer's DbError for a failure;
// nothing is changed then.
//
// A correction of a transfer the home-banking file took to the bank (PlikElixir::WyslanyDoBanku:
// its correction no longer reaches the bank) is refused without `poWyslaniu` (asked before the
// save; a file taken away meanwhile is found here).
//
// Without `ponizejZera` a save that leaves its account below zero is refused too (asked before the
// save from StanKontaPoZapisie; another desk's transfer meanwhile is found here).
WynikZapisu ZapiszPrzelew(platform::db::Database &db, Przelew &p, const ZapisPrzelewu &zapis = {},
                          const Przelew *wczytany = nullptr);

// Why a correction of transfer `id` cannot be saved: the transfer is gone, or it is no longer as
// the desk read it (`wczytany`; none: only a transfer gone is refused); none when it can. The
// save asks it inside its transaction; the editor asks it before its questions, so that a
// correction another desk made pointless asks nothing first.
std::optional<QString> OdmowaPoprawki(platform::db::Database &db, qint32 id, const Przelew *wczytany);

// The company account a transfer is paid from as the clerk tells it from the others: its bank's
// name and its number ("Lipowy nr 11 1111"), the name alone when it has no number.
QString OpisKonta(const Przelew &p);

// The balance of the account the transfer is paid from after its save (a correction's stored
// amount given back when it was charged to that account); none for a kind that charges no account.
std::optional<Currency> StanKontaPoZapisie(platform::db::Database &db, const Przelew &p,
                                           std::optional<qint32> poprawiany = std::nullopt);

} // namespace przelewy
