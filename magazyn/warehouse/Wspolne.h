#pragma once
// Helpers shared by the warehouse documents and operations: the failure report after a
// rollback, the next list number of a lines table, and the stock check of an issue.

#include "magazyn/dbservice/cDatabaseServer.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace platform::db {
class Database;
class DbError;
class RecordSet;
}

namespace magazyn {

struct PozycjaDokumentu;

namespace magazynowe {

// After a rollback: `tekst` (information icon, title "Błąd"), then the engine's errors.
void BladTransakcji(const QString &tekst);
inline const QString AnulujeZapis = QStringLiteral("Błąd podczas transakcji, anuluję zapis");
// A database error that ended a save: kept in the workspace's list, then reported as above;
// an error already reported (BladZgloszony) only rolls back. An empty text shows the list only.
void BladBazy(const platform::db::DbError &e, const QString &tekst = AnulujeZapis);

// Runs a save in one write transaction of the company database. `zapis` gives the new ID, or 0
// for a refusal it has reported (rolled back silently); a database error, a stock error, a list
// the list writer refused or an OdmowaZapisu rolls back and is reported. The desk's counters
// are read again after it. Returns the ID, 0 when nothing stays.
qint32 ZapiszWTransakcji(platform::db::Database &db, const std::function<qint32()> &zapis);
// The list writer inside ZapiszWTransakcji: its refusal ends the save. `pierwsze`: what the
// stored version a change replaces took from the lots, which its lines take first.
void ZapiszListe(const QString &tabela, const QList<PozycjaDokumentu> &linie, QDate data, int typ,
                 QHash<QString, std::vector<cDatabaseServer::Pobranie>> *pierwsze = nullptr);
// An issue is worth what its lines took from the lots: column `kolumna` of document `id` of
// `dokumenty` takes the sum of the net values list `lista` of `linie` stored (names from the code).
void ZapiszWartoscWydania(platform::db::Database &db, const QString &dokumenty, const QString &kolumna,
                          const QString &linie, qint32 lista, qint32 id);
// A line of a purchase-priced lines table: NAZWA, INDEKS, ILOSC, JM, CENA_ZAKUPU_N, VAT_STAWKA,
// CENA_ZAKUPU_B, W_CENA_ZAKUPU_N, W_VAT_WARTOSC, W_CENA_ZAKUPU_B from column `od` on.
PozycjaDokumentu PozycjaZakupu(const platform::db::RecordSet &rs, int od = 0);
inline const QString KolumnyPozycjiZakupu = QStringLiteral(
    "NAZWA, INDEKS, ILOSC, JM, CENA_ZAKUPU_N, VAT_STAWKA, CENA_ZAKUPU_B, W_CENA_ZAKUPU_N, W_VAT_WARTOSC, "
    "W_CENA_ZAKUPU_B");

// The largest NR_LISTY of `tabela` plus 1 (1 for an empty table).
qint32 NastepnaLista(platform::db::Database &db, const QString &tabela);

// Stock of a code in a warehouse: the sum of its lots.
Currency StanTowaru(platform::db::Database &db, const QString &indeks, qint32 magazyn);

// Inside a save's transaction: every code of the lines, summed over its lines, must be held by
// the warehouse's lots; the first shortage ("Brak wystarczającej ilości w magazynie") is thrown
// as OdmowaZapisu, shown once the save has rolled back.
void WymagajStanu(platform::db::Database &db, const QList<PozycjaDokumentu> &linie, qint32 magazyn);

// Lines that take goods must take more than zero: the first other one is shown and false
// returned.
bool IlosciDodatnie(const QList<PozycjaDokumentu> &linie);

// "Towar: name,code" and a line break, the head of the messages about one line.
QString OpisTowaru(const QString &nazwa, const QString &indeks);

// ---- goods lines priced by purchase price (PW, RW, protocols) ----------------------------
// Price direction of a window's line computation: chosen by the first value edit and kept.
enum Kierunek : int { Niewybrany = 0, OdNetto = 1, OdBrutto = 2 };
// The direction after an edit of grid column `kolumna` (2 quantity, 4 net, 5 rate, 6 gross).
int KierunekPoEdycji(int kierunek, int kolumna, bool cenyOdNetto);
// The other unit price from the price of the direction (otherPurchasePrice), and the net and gross
// values, each the quantity at its unit price; the line VAT is their difference. Direction 0
// changes nothing.
void PrzeliczLinie(PozycjaDokumentu &p, int kierunek);
// Net total of the lines.
Currency SumaNetto(const QList<PozycjaDokumentu> &linie);

// A date typed as dd-mm-yyyy; shows "'text' nie jest datą." (title "Błąd") when it is none.
std::optional<QDate> DataZTekstu(const QString &tekst);
// A document number typed as a whole number from 1 up to what the number column holds; shows
// "'text' nie jest poprawnym numerem dokumentu (…)." (title "Błąd") when it is none.
std::optional<qint32> NumerZTekstu(const QString &tekst);

} // namespace magazynowe
} // namespace magazyn
