/*
 * Records how much each sale or purchase document took of an order's lines and works out from
 * those rows what is left. Recording only adds rows, and linie sums those already stored, so the
 * old rows of a document must be gone before it is recorded again. Documents are recorded one
 * after another for the same reason: each one sees what the earlier ones took.
 */
#include "magazyn/core/PrzyjeciaZamowien.h"

#include "platform/db/Database.h"

#include <QHash>
#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::PrzyjeciaZamowien {

namespace {

// Anything but the purchase table's name, in any letter case, becomes the sales table. The result
// goes into SQL text and into the TABELA column, so saving and deleting must both use this one
// spelling.
QString nazwaTabeli(const QString &tabela)
{
    return tabela.toLower() == u"dokumenty_zakupu"_s ? u"dokumenty_zakupu"_s : u"dokumenty_sprzedazy"_s;
}

QString tekst(const RecordSet &rs, int i) { return rs.isNull(i) ? QString() : rs.getString(i).trimmed(); }

// The goods a line names: its code, or its name when it has none.
QString towar(const QString &nazwa, const QString &indeks)
{
    // The prefix keeps a code and a name with the same text apart: code "a1" gives "IA1", name
    // "a1" gives "NA1". Upper case makes the match ignore letter case.
    return indeks.isEmpty() ? u"N"_s + nazwa.toUpper() : u"I"_s + indeks.toUpper();
}

} // namespace

QList<Linia> linie(Database &db, qint32 zamowienie)
{
    QList<Linia> wynik;
    for (RecordSet rs =
             db.query(u"SELECT l.ID, l.NAZWA, l.INDEKS, l.ILOSC, (SELECT COALESCE(SUM(p.ILOSC), 0) FROM "
                      "PRZYJECIA_ZAMOWIEN p WHERE p.LINIA = l.ID) FROM LISTY_TOWAROWE_ZAMOWIENIA l "
                      "INNER JOIN DOKUMENTY_ZAMOWIENIA d ON d.LISTA_TOWAROWA = l.NR_LISTY "
                      "WHERE d.ID = ? ORDER BY l.ID"_s,
                      {zamowienie});
         !rs.eof(); rs.next())
        wynik.append({rs.getInt(0), tekst(rs, 1), tekst(rs, 2), rs.isNull(3) ? Currency() : rs.getCurrency(3),
                      rs.getCurrency(4)});
    return wynik;
}

Stan stan(Database &db, qint32 zamowienie)
{
    Stan s;
    for (const char *tabela : {"dokumenty_sprzedazy", "dokumenty_zakupu"})
        s.dokumentow += db.scalar(u"SELECT COUNT(*) FROM %1 WHERE ID_ZAMOWIENIA = ?"_s.arg(QLatin1String(tabela)),
                                  {zamowienie})
                            .toInt();
    // A sum without grouping gives one row even when nothing matches, and COALESCE makes it 0, so
    // the column is read without an eof test.
    RecordSet rs =
        db.query(u"SELECT COALESCE(SUM(ILOSC), 0) FROM PRZYJECIA_ZAMOWIEN WHERE ZAMOWIENIE = ?"_s, {zamowienie});
    s.przyjeto = rs.getCurrency(0);
    return s;
}

bool wCzesci(const QList<Linia> &linie)
{
    bool przyjete = false, zostalo = false;
    for (const Linia &l : linie) {
        przyjete = przyjete || l.przyjeto > Currency();
        zostalo = zostalo || l.zostalo() > Currency();
    }
    return przyjete && zostalo;
}

// Compacts the grid in place: w reads, k writes, and k never passes w, so no unread line is
// overwritten. With three lines and the second taken whole, line index 2 moves to index 1 and
// wierszy becomes 2.
void zostaloWSiatce(QList<QVariantList> &t, int &wierszy, int ilosc, const QList<Linia> &linie)
{
    int k = 0;
    for (int w = 0; w < wierszy; ++w) {
        if (w < linie.size()) {
            const Linia &l = linie[w];
            // Testing przyjeto as well keeps a line ordered with quantity zero, which has nothing
            // left but was never taken.
            if (l.przyjeto > Currency() && l.zostalo().isZero())
                continue;
            // Set before the columns are copied, so that the reduced quantity moves along with its
            // line.
            t[ilosc][w] = QVariant::fromValue(l.zostalo());
        }
        for (QVariantList &kolumna : t)
            kolumna[k] = kolumna[w];
        ++k;
    }
    for (QVariantList &kolumna : t) {
        // Cuts off the leftovers of moved lines and keeps one blank spare line after the last kept
        // one.
        kolumna.resize(k + 1);
        kolumna[k] = QString();
    }
    wierszy = k;
}

void zapiszDokument(Database &db, const QString &tabela, qint32 dokument)
{
    const QString dokumenty = nazwaTabeli(tabela);
    const bool sprzedaz = dokumenty == u"dokumenty_sprzedazy"_s;
    qint32 zamowienie = 0, lista = 0;
    {
        RecordSet rs =
            db.query(u"SELECT ID_ZAMOWIENIA, LISTA_TOWAROWA FROM %1 WHERE ID = ?"_s.arg(dokumenty), {dokument});
        if (rs.eof() || rs.isNull(0) || rs.getInt(0) == 0)
            return;
        zamowienie = rs.getInt(0);
        lista = rs.isNull(1) ? 0 : rs.getInt(1);
    }
    // These lines already carry what other documents took, so this document can claim only the
    // remainder.
    QList<Linia> zamowione = linie(db, zamowienie);
    QHash<QString, QList<qsizetype>> wgTowaru;
    for (qsizetype i = 0; i < zamowione.size(); ++i)
        wgTowaru[towar(zamowione[i].nazwa, zamowione[i].indeks)].append(i);
    // Gathers the takings by order line, so several document lines drawing on one order line give
    // a single row.
    std::map<qsizetype, Currency> wziete;
    const QString linieDokumentu = sprzedaz ? u"listy_towarowe_sprzedazy"_s : u"listy_towarowe_zakupu"_s;
    // Service lines are left out for sales; the purchase query has no such condition.
    for (RecordSet rs = db.query(u"SELECT NAZWA, INDEKS, ILOSC FROM %1 WHERE NR_LISTY = ? %2 ORDER BY ID"_s.arg(
                                     linieDokumentu, sprzedaz ? u"AND COALESCE(USLUGA_JEST, 0) = 0"_s : QString()),
                                 {lista});
         !rs.eof(); rs.next()) {
        Currency ilosc = rs.isNull(2) ? Currency() : rs.getCurrency(2);
        // With 5 and 3 left on two order lines of the same goods, a document line of 6 takes 5 and
        // 1. A second document line of 4 then finds 0 and 2 left, takes 2, and its other 2 are not
        // recorded.
        for (const qsizetype i : wgTowaru.value(towar(tekst(rs, 0), tekst(rs, 1)))) {
            if (ilosc <= Currency())
                break;
            Linia &l = zamowione[i];
            const Currency bierze = std::min(ilosc, l.zostalo());
            if (bierze <= Currency())
                continue;
            // Raising przyjeto in memory lowers zostalo() for the document's later lines; without
            // it they could take the same goods twice.
            l.przyjeto += bierze;
            wziete[i] += bierze;
            ilosc -= bierze;
        }
    }
    for (const auto &[i, ilosc] : wziete)
        db.insert(u"PRZYJECIA_ZAMOWIEN"_s,
                  {{u"ZAMOWIENIE"_s, zamowienie},
                   {u"LINIA"_s, zamowione[i].id},
                   {u"TABELA"_s, dokumenty},
                   {u"DOKUMENT"_s, dokument},
                   {u"ILOSC"_s, QVariant::fromValue(ilosc)}});
}

void usunDokumentu(Database &db, const QString &tabela, qint32 dokument)
{
    // The table name is part of the key because sales and purchases are separate tables, and a
    // document id alone does not tell which one is meant.
    db.execute(u"DELETE FROM PRZYJECIA_ZAMOWIEN WHERE TABELA = ? AND DOKUMENT = ?"_s,
               {nazwaTabeli(tabela), dokument});
}

void usunZamowienia(Database &db, qint32 zamowienie)
{
    db.execute(u"DELETE FROM PRZYJECIA_ZAMOWIEN WHERE ZAMOWIENIE = ?"_s, {zamowienie});
}

void zapiszDokumenty(Database &db, qint32 zamowienie)
{
    for (const char *tabela : {"dokumenty_sprzedazy", "dokumenty_zakupu"}) {
        const QString dokumenty = QString::fromLatin1(tabela);
        // The ids are read to the end before any document is recorded, so the inserts do not run
        // in the middle of this query.
        QList<qint32> ids;
        for (RecordSet rs = db.query(
                 u"SELECT ID FROM %1 WHERE %2 ORDER BY ID"_s.arg(
                     dokumenty, zamowienie == 0 ? u"COALESCE(ID_ZAMOWIENIA, 0) <> 0"_s : u"ID_ZAMOWIENIA = ?"_s),
                 zamowienie == 0 ? QVariantList() : QVariantList{zamowienie});
             !rs.eof(); rs.next())
            ids.append(rs.getInt(0));
        for (const qint32 id : std::as_const(ids))
            zapiszDokument(db, dokumenty, id);
    }
}

void przeniesZamowienie(Database &db, qint32 z, qint32 na)
{
    // The order of steps matters: the old order's takings go first because recording only adds
    // rows, and the documents must name the new order before zapiszDokumenty looks them up by it.
    usunZamowienia(db, z);
    for (const char *tabela : {"dokumenty_sprzedazy", "dokumenty_zakupu"})
        db.execute(u"UPDATE %1 SET ID_ZAMOWIENIA = ? WHERE ID_ZAMOWIENIA = ?"_s.arg(QLatin1String(tabela)),
                   {na, z});
    zapiszDokumenty(db, na);
}

} // namespace magazyn::PrzyjeciaZamowien
