#pragma once
// The cash documents without windows: the KP/KW slip with its lines and its customer, the cash
// report with its figures and the chain of the desk's later reports, the balance close, and the
// browser's search. Every save runs in one transaction of the company database: the rules that
// must hold across desks (numbers, balances, counters) are decided inside it, and the desk
// cache is put in step after the commit.

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {
class Database;
}

namespace kasa {

// A text longer than its column, or another refusal of a save: nothing was written.
class OdmowaZapisu : public std::runtime_error {
public:
    explicit OdmowaZapisu(const QString &tekst) : std::runtime_error(tekst.toStdString()), m_tekst(tekst) {}
    QString tekst() const { return m_tekst; }

private:
    QString m_tekst;
};

// ---- customers ---------------------------------------------------------------------------------
struct Kontrahent {
    qint32 id = 0;
    QString nazwa, nazwa1, ulica, kod, miasto, nip;
    bool operator==(const Kontrahent &) const = default;
};

// The customer row of that id; nothing when there is none.
std::optional<Kontrahent> WczytajKontrahenta(platform::db::Database &db, qint32 id);
// The id of the first customer of that name (letter case does not count; with `zNazwa1` the
// second name line must agree too), or a new customer of these data; `dodany` tells which.
qint32 IdKontrahenta(platform::db::Database &db, const Kontrahent &k, bool zNazwa1, bool *dodany = nullptr);
// The lengths of the customer's texts against KONTRAHENCI: the first too long, with its field's
// caption; "" when all fit.
QString ZaDlugiePole(const Kontrahent &k);
// The customer's postal code and NIP by their rules, each unless it is the one `wczytany` holds
// (a number stored before is kept as it is): the refusal naming the field, and whether it is the
// NIP (else the postal code); none when both are right.
struct ZlyNumer {
    QString tekst;
    bool nip = false;
};
std::optional<ZlyNumer> ZlyNumerKontrahenta(const Kontrahent &k, const Kontrahent *wczytany);
// Stores the customer card: a new customer (`id` empty) or customer `id` rewritten, over the
// customer as the card read it (`wczytany`, as WczytajKontrahenta read it). Throws OdmowaZapisu
// for a text too long for its column, a postal code or NIP its rule refuses (ZlyNumerKontrahenta), a
// customer deleted meanwhile, or one another desk changed
// meanwhile (the text gives the stored data); nothing is written then. The id stored.
qint32 ZapiszKontrahenta(platform::db::Database &db, const Kontrahent &k, std::optional<qint32> id = std::nullopt,
                         const Kontrahent *wczytany = nullptr);

// Deletes customer `id`, over the customer as the list showed it (`wczytany`, as
// WczytajKontrahenta read it; none: only a customer gone is refused), in one transaction. Throws
// OdmowaZapisu for a customer another desk changed or deleted meanwhile; nothing is deleted then.
void UsunKontrahenta(platform::db::Database &db, qint32 id, const Kontrahent *wczytany = nullptr);

// ---- dictionaries ----------------------------------------------------------------------------
// The table of the dictionary "tresc" (TRESC), "operacja" (OPERACJA) or "kasy" (KASY).
QString TabelaSlownika(const QString &slownik);
// Stores an entry of a dictionary: a new one (`id` empty; the desks get none) or entry `id`
// renamed, over the name as the desk read it (`wczytana`). A desk renamed renames itself in the
// numbers of its slips and reports in the same transaction, and in the desk cache after it. Throws OdmowaZapisu for an entry
// deleted meanwhile or renamed by another desk meanwhile (the text gives the stored name), and
// DbError for a name the dictionary holds already (platform::db::isDuplicateKey).
void ZapiszPozycjeSlownika(platform::db::Database &db, const QString &slownik, const QString &nazwa,
                           std::optional<qint32> id = std::nullopt, const QString *wczytana = nullptr);
// How many slips (first) and cash reports (second) of desk `kasa` carry its name `nazwa` in their
// numbers: a rename of the desk renames them with it.
std::pair<int, int> DokumentyZNazwaKasy(platform::db::Database &db, int kasa, const QString &nazwa);
// The name of entry `id` of the dictionary as stored; none when there is no such entry.
std::optional<QString> NazwaPozycjiSlownika(platform::db::Database &db, const QString &slownik, qint32 id);
// Deletes entry `id` of a dictionary over its name as the list showed it (`wczytana`), in one
// transaction. Throws OdmowaZapisu for an entry another desk renamed or deleted meanwhile (nothing
// deleted then), DbError when the database refuses.
void UsunPozycjeSlownika(platform::db::Database &db, const QString &slownik, qint32 id, const QString &wczytana);

// ---- KP and KW slips -------------------------------------------------------------------------
struct PozycjaKpKw {
    QString tresc;
    Currency wartosc; // rounded to the grosz when the line is made
    QString konto;
    bool operator==(const PozycjaKpKw &) const = default;
};

struct KpKw {
    QString rodzaj = QStringLiteral("KP");
    qint32 numer = 0;
    QString sufiks;
    QDate data;
    qint16 kasa = 1;
    Kontrahent klient;
    QString operacja;
    QList<PozycjaKpKw> pozycje;

    // The sum of the (rounded) lines.
    Currency Suma() const;
    bool operator==(const KpKw &) const = default;
};

// A line amount as the slip keeps it: rounded to the grosz, halves upward.
Currency KwotaPozycji(Currency kwota);

// What a save wrote.
struct ZapisanyKpKw {
    qint32 id = 0;
    qint32 numer = 0; // the number stored (the counter's when the typed one was below it)
    QString sufiks;   // and its suffix
    bool przenumerowany = false; // a change dated into another year: numbered in that year's series
    bool nowyKontrahent = false;
};

// Stores a new slip (`id` empty) or rewrites the slip `id`, in one transaction: the customer
// found or added, the header, the lines, the desk balances (a KP adds, a KW takes off; a change
// takes the old signed total off the old desk and puts the new one on the desk of the slip now)
// and the counter; a new slip, or one moved to another desk or kind, is numbered in its desk's
// series of its date's year (the suffix built now, basKasa::Sufiks, whatever `slip.sufiks` holds);
// a change dated into another year takes the next free number of that year's series. Throws OdmowaZapisu for a slip without a date, name or lines, a text too
// long for its column, a slip to change that is gone, a stored slip or a date inside a cash
// report's period (basKasa::SprawdzOkres), or a change over a slip that is no longer what the
// desk loaded (`wczytany`, as WczytajKpKw read it: another desk changed it meanwhile; the text
// gives the stored slip); DbError when the database refuses.
//
// A KW that leaves its desk below zero is stored only with `ponizejZera` (the clerk's word, asked
// before the save from StanPoZapisie); without it the save finds that inside its transaction
// (another desk's KW meanwhile) and is refused, naming the desk's cash.
ZapisanyKpKw ZapiszKpKw(platform::db::Database &db, const KpKw &slip, std::optional<qint32> id = std::nullopt,
                        const KpKw *wczytany = nullptr, bool ponizejZera = true);
// Asked before a slip is stored with a number above the next one of its desk and kind (the
// numbers between left unused); none for a number up to the next, or a change (`wczytany`, the
// slip as stored) keeping its number, desk and kind.
std::optional<QString> PytanieONumer(platform::db::Database &db, const KpKw &slip, const KpKw *wczytany);
// Asked before a slip dated after `dzis` is stored; none for a change keeping its stored date.
std::optional<QString> PytanieODate(const KpKw &slip, const KpKw *wczytany, const QDate &dzis);
// Said after a save that gave the slip another number than the one shown (`pokazany`, as the
// window sent it to ZapiszKpKw): another desk took the shown one meanwhile, or the slip went into
// another year's series; none when it took the number shown.
std::optional<QString> InnyNumerNizPokazany(const KpKw &pokazany, const ZapisanyKpKw &w);
// What the slip's desk would hold after its save: its balance now, a change's stored amount taken
// back when it stands on that desk, the slip's signed total added.
Currency StanPoZapisie(platform::db::Database &db, const KpKw &slip, std::optional<qint32> id = std::nullopt);
// What desk `kasa` holds now.
Currency StanKasy(platform::db::Database &db, int kasa);
// The stored slip; nothing when there is none.
std::optional<KpKw> WczytajKpKw(platform::db::Database &db, qint32 id);

// ---- cash reports ----------------------------------------------------------------------------
struct WierszRaportu {
    qint32 id = 0;
    QDate data;
    QString rodzaj;
    qint32 numer = 0;
    QString sufiks;
    Currency wartosc;
    QString tresc; // the texts of the slip's lines
};

// The slips of a desk's period and their totals.
struct ObrotyRaportu {
    QList<WierszRaportu> wiersze; // by date, then id
    Currency przychod, rozchod;   // KP and KW totals
    int ileKP = 0, ileKW = 0;
};
ObrotyRaportu PoliczRaport(platform::db::Database &db, int kasa, const QDate &od, const QDate &do_);

// A new report's defaults: the desk's report ending last gives the last number, the first day
// (the day after its end) and the opening balance; without one, 0, the earliest slip of any
// desk (today when there is none) and what the desk's slips before that day hold. The last day
// is today, or the last day of the first day's year when today is in a later year: a report
// stays within one year, whose series numbers it.
struct DomyslneRaportu {
    qint32 ostatniNumer = 0;
    QDate od, do_;
    Currency stanPoprzedni;
};
DomyslneRaportu UstawDomyslne(platform::db::Database &db, int kasa, const QDate &dzis);

struct RaportKasowy {
    qint32 numer = 0;
    QString sufiks;
    QDate od, do_;
    qint16 kasa = 1;
    Currency stanPoprzedni;

    // Number, suffix, period and desk agree: the opening, which the save of an earlier report
    // carries on, is not compared.
    bool TenSamNaglowek(const RaportKasowy &r) const;
};

struct ZapisanyRaport {
    qint32 id = 0;
    qint32 numer = 0;
    QString sufiks;
    Currency stanPoprzedni; // the opening stored
    int poprawione = 0;     // later reports whose balances were computed again
};

// The opening balance of a desk's report beginning on `od`: the closing balance of the desk's
// report (other than `bez`) ending the day before; for the desk's first report, what its slips
// dated before `od` hold (KP less KW); 0 when neither.
Currency StanPoczatkowy(platform::db::Database &db, int kasa, const QDate &od, std::optional<qint32> bez = {});

// Stores a new report (`id` empty) or rewrites report `id`, with its opening taken as
// StanPoczatkowy finds it (RaportKasowy::stanPoprzedni is not read) and its figures summed from
// the slips, rounded to the grosz; the save then carries the closing balance through the desk's
// reports ending after it, in the order of their periods. One transaction. A new report's number
// below the highest of its desk and year is moved above it, and its suffix is its desk's of the
// year of its last day. Throws OdmowaZapisu for missing or
// crossed dates, a period without slips ("Nie ma co zapisywać"), a report that is gone, a report
// whose header another desk changed since this desk read it (`wczytany`, as WczytajRaport read
// it; the text gives the stored report), a period that does not begin the day after the last
// report begun by then ends (the day named) or that reaches into the next report.
ZapisanyRaport ZapiszRaport(platform::db::Database &db, const RaportKasowy &rk,
                            std::optional<qint32> id = std::nullopt, const RaportKasowy *wczytany = nullptr);
// The stored report's number, suffix, period, desk and opening balance.
std::optional<RaportKasowy> WczytajRaport(platform::db::Database &db, qint32 id);

// ---- balance close ------------------------------------------------------------------------
struct WynikBilansu {
    Currency kp, kw;
    qint32 idDokumentu = 0; // the opening slip
    QString rodzaj;         // its kind
    qint32 numer = 0;       // and its number
    QString sufiks;
    Currency wartosc;       // and its amount
};
// Closes desk `kasa` at `dzien` in one transaction: sums and deletes the desk's slips dated up
// to that day with their lines and its reports beginning by it, records the balance date, and
// enters the opening slip "Bilans kasy" of the difference (no customer card: KLIENT_ID 0) with the
// desk's suffix of that year (basKasa::Sufiks) and the next number of its kind's counter (past any
// number of its kind left with that suffix). No counter goes down: a number a deleted slip or
// report printed is never given again. STAN stays. From then on no slip is dated on or before the
// day (basKasa::SprawdzOkres).
//
// Refused (OdmowaBilansu) for a day inside a report's period that ends after it, and for a day
// before the desk's last close. With `widziany` (what the clerk was asked about, ZakresBilansu)
// the close is refused when another desk changed what it deletes meanwhile.
struct ZakresBilansu {
    int ileKP = 0, ileKW = 0;
    QStringList raporty; // "RK 1/01/2024", by period
    bool operator==(const ZakresBilansu &) const = default;
};
ZakresBilansu ZakresZamkniecia(platform::db::Database &db, int kasa, const QDate &dzien);
// Throws OdmowaZapisu when a close of the desk at `dzien` would cut a report in two or reach back
// before the desk's last close, or when it would close nothing (no slip or report of the desk up
// to that day but the last close's own slip); the window asks it before the clerk is asked to
// confirm, and the close asks it again inside its transaction.
void OdmowaBilansu(platform::db::Database &db, int kasa, const QDate &dzien);
// The day the close window proposes for the desk: the last day it has slips of, after its last
// close; today when it has none.
QDate DzienBilansu(platform::db::Database &db, int kasa, const QDate &dzis);
WynikBilansu WykonajBilans(platform::db::Database &db, int kasa, const QDate &dzien,
                           const ZakresBilansu *widziany = nullptr);

// ---- the browser ---------------------------------------------------------------------------
struct KryteriaPrzegladania {
    int rodzaj = 0; // 0 KP, 1 KW, 2 RK
    int okres = 0;  // 0 a year, 1 a month of every year, 2 from - to
    int rok = 0;
    int miesiac = 1;
    QDate od, do_;
    int kasa = 1;
    std::optional<qint32> klient; // KP and KW only
};

struct WierszPrzegladania {
    qint32 id = 0;
    QString rodzaj; // "KP", "KW" or "RK"
    QString tekst;
};
QList<WierszPrzegladania> Szukaj(platform::db::Database &db, const KryteriaPrzegladania &k);
// The text the browser shows of the cash report (`raport`) or the KP or KW slip `id`, read now;
// none when it is gone.
std::optional<QString> TekstPrzegladania(platform::db::Database &db, bool raport, qint32 id);

} // namespace kasa
