#pragma once
// What the purchase, RR and order printouts read: stored columns that may print empty and
// columns whose Null stops the printout, the lines of a purchase document, and how the
// lines of a printout fall on its pages.

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace platform::db {
class Database;
class RecordSet;
} // namespace platform::db

namespace magazyn::basDrukZakup {

// One line of a purchase document (listy_towarowe_zakupu).
struct PozycjaZakupu {
    QString nazwa, indeks, sww, jm, vat_stawka;
    Currency ilosc, cena_zakupu_n, cena_zakupu_b, vat_wartosc;
    Currency W_CENA_ZAKUPU_N, W_VAT_WARTOSC, W_CENA_ZAKUPU_B;
};

// The supplier as stored with the document.
struct DostawcaDokumentu {
    QString klient_nazwa, klient_ulica, klient_kod, klient_miasto, klient_nip2;
};

// Net, VAT and gross totals as stored with a document.
struct Sumy {
    Currency netto, vat, brutto;
};

// Lines of the list in the order they were saved. A Null in one of the `wymagane` columns
// stops the printout (DbError); any other Null reads as empty or 0.
QList<PozycjaZakupu> loadPozycjeZakupu(platform::db::Database &db, qint64 lista, const QStringList &wymagane);

// Lines on each page of a printout of `n` lines, `naStronie` a page: the last page keeps
// room for its closing block (`zmiesciSie(lines)` says whether it fits below that many
// lines, else a line moves to one more page). Without lines there is one empty page.
QList<int> UlozStrony(int n, int naStronie, const std::function<bool(int lines)> &zmiesciSie);

namespace detail {

// Reading a stored row: the *Lub readers take Null (and a missing column) as empty or 0;
// the others throw DbError naming the column, as the printout stops on such a Null.
QString tekst(const platform::db::RecordSet &rs, QStringView column);
QString wymaganyTekst(const platform::db::RecordSet &rs, QStringView column);
QDate data(const platform::db::RecordSet &rs, QStringView column);
QDate wymaganaData(const platform::db::RecordSet &rs, QStringView column);
Currency kwota(const platform::db::RecordSet &rs, QStringView column);
Currency wymaganaKwota(const platform::db::RecordSet &rs, QStringView column);
qint64 liczba(const platform::db::RecordSet &rs, QStringView column);
qint64 wymaganaLiczba(const platform::db::RecordSet &rs, QStringView column);
Sumy wymaganeSumy(const platform::db::RecordSet &rs);
// The supplier's columns; the name must be there.
DostawcaDokumentu dostawca(const platform::db::RecordSet &rs);
// A Yes/No (or 0/-1 number) column; Null is No.
bool tak(const platform::db::RecordSet &rs, QStringView column);
// [[noreturn]] the failure of a printout that meets Null in `column`.
[[noreturn]] void brakWartosci(QStringView column);

} // namespace detail

} // namespace magazyn::basDrukZakup
