#pragma once
// What every cash window stands on: the desk cache with each desk's name, balance and next
// numbers, the desk list, the storing of a used number, and the dictionaries of line texts and
// operations loaded for the run. The cache and the dictionaries live in kasa::g().

#include "platform/text/Currency.h"

#include <QDate>
#include <optional>
#include <QString>

class QWidget;

namespace platform::db {
class Database;
}

namespace kasa::basKasa {

// The desks of KASY in stored order into positions 1, 2, ... of the cache (at most 400), after
// every position has been emptied: a value without a value reads as empty, 0 or 1, a next
// number of 0 or below as 1.
void LoadKasy(platform::db::Database &db);
// The line texts and the operations, by name.
void LoadTresci(platform::db::Database &db);
void LoadOperacje(platform::db::Database &db);
// The number of desks in use: IleKas of the tWersja row, 399 when it holds none.
int IleKas(platform::db::Database &db);
// A combo box or list box with the names of desks 1 to IleKas (at most the cache's 400) from
// the cache, the first selected.
void FillKasy(platform::db::Database &db, QWidget *lista);
// A desk list filled by FillKasy shows the names of the cache now, its choice kept.
void NazwyKas(QWidget *lista);
// The desk's counter of the kind ("KP", "KW" or "RK" in any letter case) of this year's series
// becomes `numer` + 1, in the table of series and in the cache; another kind changes nothing.
void ZapiszNumer(platform::db::Database &db, const QString &rodzaj, int kasa, qint32 numer);

// ---- numbering, balances, deletions ----------------------------------------------------------

// The sign of a kind's amount in the desk's balance: +1 for a KP, -1 for a KW (any letter case);
// 0 for another kind.
int ZnakRodzaju(const QString &rodzaj);

// The number suffix of a desk: "RNr1/" when given, the desk's name as KASY holds it now, "/" and
// the year, "/RNr2" when given.
QString Sufiks(platform::db::Database &db, int kasa, int rok);
// The same with the desk's name given.
QString SufiksNazwy(platform::db::Database &db, const QString &nazwaKasy, int rok);
// A stored suffix with the desk's name `stara` put as `nowa` ("A/01/2024/X" to "A/KAS1/2024/X");
// a suffix without that name in a desk's place stays as it is.
QString SufiksPoZmianieNazwy(const QString &sufiks, const QString &stara, const QString &nowa);

// The next number of a kind on a desk in the series of year `rok` as the database holds it: the
// series' (Serie::Nastepny); for RK at least one above the highest report of the desk ending in
// `rok`.
qint32 NastepnyNumer(platform::db::Database &db, const QString &rodzaj, int kasa, int rok);

// A number and its suffix prepared for a window: `kasa` of 0 or below becomes 1.
struct NumerKasowy {
    qint32 numer = 0;
    QString sufiks;
};
NumerKasowy LoadRozNumeru(platform::db::Database &db, qint16 &kasa, const QString &rodzaj, const QDate &data);

// Inside the caller's transaction: the number a document of that kind dated in `rok` saved on
// the desk takes (`wpisany`, or the counter's number of that year's series when `wpisany` lies
// below it), and that counter moved above it; a counter is never moved down, and no other year's
// counter moves. `odczytany`, when given, gets the counter's number as read.
qint32 ZajmijNumer(platform::db::Database &db, const QString &rodzaj, int kasa, int rok, qint32 wpisany,
                   qint32 *odczytany = nullptr);
// The desk's counter of the kind's series of `rok` raised to `numer` + 1 when it is lower.
void PodniesLicznik(platform::db::Database &db, const QString &rodzaj, int kasa, int rok, qint32 numer);

// The desk's balance changes by the amount (either sign), in KASY only; the caller puts the
// cache in step after its commit (OdswiezKase).
void ZwiekszStanKasy(platform::db::Database &db, int kasa, Currency kwota);
// The cache's record of a desk read again from KASY.
void OdswiezKase(platform::db::Database &db, int kasa);

// The desk's cash report whose period holds the day, as "RK 3/01/2024 (01-01-2024 - 31-01-2024)";
// "" when no report covers it. A report's days are closed: no slip dated in them is added,
// changed or deleted.
QString RaportOkresu(platform::db::Database &db, int kasa, const QDate &dzien);
// The day of the desk's last balance close (DATA_BILANSU); none before its first.
std::optional<QDate> DataBilansu(platform::db::Database &db, int kasa);
// The first day from `dzien` on which a new slip of the desk can be dated: after its last balance
// close and after every cash report that holds the days between; `dzien` itself when that one can.
QDate PierwszyDzien(platform::db::Database &db, int kasa, const QDate &dzien);
// Throws OdmowaZapisu naming the report when a cash report of the desk holds the day, or naming
// the close when the day is on or before the desk's last balance close: for a stored slip of that
// day (`zapisany`) that it can be neither changed nor deleted, else that no slip can be dated in it.
void SprawdzOkres(platform::db::Database &db, int kasa, const QDate &dzien, bool zapisany);

// Deletes a KP or KW slip with its lines in one transaction: its signed amount comes off its
// desk's balance; its number stays taken (the slip may have been printed): the series of its
// year stands past it. False
// when there is no such slip; a slip dated in a cash report's period is refused (OdmowaZapisu,
// naming the report) and stays. A KP whose deletion leaves its desk below zero is deleted only
// with `ponizejZera` (the clerk's word, asked before from StanPoUsunieciu); without it the
// deletion finds that inside its transaction (another desk's KW meanwhile) and is refused.
// Given `widziany` (the slip's text as the browser showed it, TekstPrzegladania) a slip gone or
// shown otherwise now (another desk changed or deleted it meanwhile) is refused (OdmowaZapisu)
// and nothing is deleted.
bool UsunKpKw(platform::db::Database &db, qint32 id, bool ponizejZera = true, const QString *widziany = nullptr);
// What the desk of slip `id` would hold after the slip's deletion; nothing when there is no such slip.
std::optional<Currency> StanPoUsunieciu(platform::db::Database &db, qint32 id);
// Deletes a cash report in one transaction; its number stays taken as a slip's does. False when
// there is no such report. Given `widziany`, refused as UsunKpKw is.
bool UsunRK(platform::db::Database &db, qint32 id, const QString *widziany = nullptr);

// Asks for the two user texts of the suffix (5 and 10 characters) and stores them; false when
// either answer is empty, or when another desk stored other texts since they were asked about
// (the user is told them; nothing is written).
bool ZmienRozNumeru(platform::db::Database &db);

} // namespace kasa::basKasa
