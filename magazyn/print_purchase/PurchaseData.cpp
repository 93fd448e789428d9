/*
 * Turns stored rows into the values the purchase printouts use and splits their lines into pages.
 * Each column is read either leniently, where Null becomes an empty or zero value, or strictly,
 * where Null throws an error naming the column. The line loader picks between the two per column
 * from a list given by its caller, so each printout decides which gaps it tolerates. The page plan
 * is independent of the database and learns through a callback whether the closing block fits.
 */
#include "magazyn/print_purchase/PurchaseData.h"

#include "magazyn/print/PrintParts.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukZakup {

namespace detail {

void brakWartosci(QStringView column)
{
    throw platform::db::DbError(platform::db::ErrorNo::BadValue,
                                u"Pole %1 nie ma wartości (Null)."_s.arg(column.toString()));
}

namespace {

// Index of a column that holds a value; -1 for Null or a column the row lacks.
int present(const RecordSet &rs, QStringView column)
{
    const int i = rs.findColumn(column);
    // The test for a missing column must come first, so that isNull is not asked about index -1.
    return i < 0 || rs.isNull(i) ? -1 : i;
}

// Index of a column that must hold a value.
int required(const RecordSet &rs, QStringView column)
{
    const int i = rs.columnIndex(column);
    // Checking here, before the getter runs, keeps a Null from being printed as if it were a real
    // zero or blank.
    if (rs.isNull(i))
        brakWartosci(column);
    return i;
}

} // namespace

QString tekst(const RecordSet &rs, QStringView column)
{
    const int i = present(rs, column);
    return i < 0 ? QString() : rs.getString(i);
}

QString wymaganyTekst(const RecordSet &rs, QStringView column) { return rs.getString(required(rs, column)); }

QDate data(const RecordSet &rs, QStringView column)
{
    const int i = present(rs, column);
    return i < 0 ? QDate() : rs.getDate(i);
}

QDate wymaganaData(const RecordSet &rs, QStringView column) { return rs.getDate(required(rs, column)); }

Currency kwota(const RecordSet &rs, QStringView column)
{
    const int i = present(rs, column);
    return i < 0 ? Currency() : rs.getCurrency(i);
}

Currency wymaganaKwota(const RecordSet &rs, QStringView column) { return rs.getCurrency(required(rs, column)); }

qint64 liczba(const RecordSet &rs, QStringView column)
{
    const int i = present(rs, column);
    return i < 0 ? 0 : rs.getLong(i);
}

qint64 wymaganaLiczba(const RecordSet &rs, QStringView column) { return rs.getLong(required(rs, column)); }

Sumy wymaganeSumy(const RecordSet &rs)
{
    // Braced initialisers run left to right, so when several totals are Null the error names the
    // first in the order net, VAT, gross.
    return {wymaganaKwota(rs, u"wartosc_netto"), wymaganaKwota(rs, u"wartosc_vat"),
            wymaganaKwota(rs, u"wartosc_brutto")};
}

DostawcaDokumentu dostawca(const RecordSet &rs)
{
    return {wymaganyTekst(rs, u"klient_nazwa"), tekst(rs, u"klient_ulica"), tekst(rs, u"klient_kod"),
            tekst(rs, u"klient_miasto"), tekst(rs, u"klient_nip2")};
}

bool tak(const RecordSet &rs, QStringView column)
{
    // Any nonzero number counts as Yes, so a stored -1 works like a true Boolean.
    const int i = present(rs, column);
    return i >= 0 && rs.value(i).toBool();
}

} // namespace detail

QList<PozycjaZakupu> loadPozycjeZakupu(Database &db, qint64 lista, const QStringList &wymagane)
{
    using namespace detail;
    // Names are compared without regard to case, so a caller's spelling of a column need not match
    // the one used below.
    auto text = [&](const RecordSet &rs, QStringView c) {
        return wymagane.contains(c, Qt::CaseInsensitive) ? wymaganyTekst(rs, c) : tekst(rs, c);
    };
    auto amount = [&](const RecordSet &rs, QStringView c) {
        return wymagane.contains(c, Qt::CaseInsensitive) ? wymaganaKwota(rs, c) : kwota(rs, c);
    };
    QList<PozycjaZakupu> lines;
    // The order by id fixes the printed numbering. A list without rows returns empty and raises no
    // error, since the required columns are checked per row.
    for (RecordSet rs = db.query(u"SELECT * FROM listy_towarowe_zakupu WHERE nr_listy = ? ORDER BY id"_s, {lista});
         !rs.eof(); rs.next()) {
        PozycjaZakupu p;
        p.nazwa = text(rs, u"nazwa");
        p.indeks = text(rs, u"indeks");
        p.sww = text(rs, u"sww");
        p.jm = text(rs, u"jm");
        p.vat_stawka = text(rs, u"vat_stawka");
        p.ilosc = amount(rs, u"ilosc");
        p.cena_zakupu_n = amount(rs, u"cena_zakupu_n");
        p.cena_zakupu_b = amount(rs, u"cena_zakupu_b");
        p.vat_wartosc = amount(rs, u"vat_wartosc");
        p.W_CENA_ZAKUPU_N = amount(rs, u"W_CENA_ZAKUPU_N");
        p.W_VAT_WARTOSC = amount(rs, u"W_VAT_WARTOSC");
        p.W_CENA_ZAKUPU_B = amount(rs, u"W_CENA_ZAKUPU_B");
        lines.append(p);
    }
    return lines;
}

// The entries are consecutive line counts; callers add them up to find where each page starts in
// the list.
QList<int> UlozStrony(int n, int naStronie, const std::function<bool(int lines)> &zmiesciSie)
{
    QList<int> pages;
    int left = n;
    // The body runs once even for n = 0, giving a single entry of 0 so that the heading and
    // closing block still have a page. With lines left, the loop relies on pageLines returning a
    // positive count to finish.
    do {
        const int lines = left == 0 ? 0 : parts::pageLines(left, naStronie, zmiesciSie);
        pages.append(lines);
        left -= lines;
    } while (left > 0);
    return pages;
}

} // namespace magazyn::basDrukZakup
