/*
 * Gives out and moves on the next numbers of the desks' series. Reading goes through Zapisane;
 * Nastepne adds the KASY counters for series that have no row in the year asked. Podnies and Ustaw
 * look up the stored row first, and that decides whether zapisz updates or inserts. Kinds are
 * brought to the upper case of Rodzaje, so the pairs of desk and kind match as hash keys.
 */
#include "kasa/core/Serie.h"

#include "kasa/core/Globals.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace kasa::Serie {

namespace {

const QString Rodzaje[] = {u"KP"_s, u"KW"_s, u"RK"_s};

// The kind as its column names it ("KP", "KW", "RK"); "" for another.
QString rodzajSerii(const QString &rodzaj)
{
    for (const QString &r : Rodzaje)
        if (rodzaj.compare(r, Qt::CaseInsensitive) == 0)
            return r;
    return {};
}

// The row of the series set to `nastepny`, made when there is none; KASY's counter with it for
// this year's.
void zapisz(Database &db, qint64 kasa, const QString &rodzaj, int rok, qint32 nastepny, bool jest)
{
    // `jest` must tell truly whether the row exists: an UPDATE without a row would change nothing.
    // `rodzaj` must be one of Rodzaje, as it becomes part of a column name below.
    if (jest)
        db.execute(u"UPDATE %1 SET NASTEPNY = ? WHERE NR_KASY = ? AND RODZAJ = ? AND ROK = ?"_s.arg(TabelaLicznikow),
                   {nastepny, kasa, rodzaj, rok});
    else
        db.insert(TabelaLicznikow, {{u"NR_KASY"_s, kasa}, {u"RODZAJ"_s, rodzaj}, {u"ROK"_s, rok}, {u"NASTEPNY"_s, nastepny}});
    // KASY has one counter per kind and no year, so writing another year's number would overwrite
    // the current one. The COALESCE lets an empty counter be compared; a counter already at the
    // number is not written again.
    if (rok == QDate::currentDate().year())
        db.execute(u"UPDATE KASY SET NR_%1 = ? WHERE ID = ? AND COALESCE(NR_%1, 0) <> ?"_s.arg(rodzaj),
                   {nastepny, kasa, nastepny});
}

} // namespace

QList<Seria> Zapisane(Database &db, std::optional<qint64> kasa, std::optional<int> rok)
{
    QString sql = u"SELECT NR_KASY, RODZAJ, ROK, NASTEPNY FROM %1"_s.arg(TabelaLicznikow);
    QStringList warunki;
    QVariantList p;
    if (kasa) {
        warunki << u"NR_KASY = ?"_s;
        p << *kasa;
    }
    if (rok) {
        warunki << u"ROK = ?"_s;
        p << *rok;
    }
    if (!warunki.isEmpty())
        sql += u" WHERE "_s + warunki.join(u" AND "_s);
    QList<Seria> serie;
    for (auto rs = db.query(sql + u" ORDER BY NR_KASY, RODZAJ, ROK"_s, p); !rs.eof(); rs.next())
        serie << Seria{rs.value(0).toLongLong(), rs.getString(1).toUpper(), rs.getInt(2),
                       rs.isNull(3) ? 1 : std::max(rs.getInt(3), 1), true};
    return serie;
}

QHash<Klucz, qint32> Nastepne(Database &db, int rok, std::optional<qint64> kasa)
{
    QHash<Klucz, qint32> nastepne;
    // Pairs of desk and kind with a row in any year, which is why Zapisane is asked without the
    // year.
    QSet<Klucz> zSeriami;
    for (const Seria &s : Zapisane(db, kasa)) {
        zSeriami.insert({s.kasa, s.rodzaj});
        if (s.rok == rok)
            nastepne.insert({s.kasa, s.rodzaj}, s.nastepny);
    }
    for (auto rs = kasa ? db.query(u"SELECT ID, NR_KP, NR_KW, NR_RK FROM KASY WHERE ID = ?"_s, {*kasa})
                        : db.query(u"SELECT ID, NR_KP, NR_KW, NR_RK FROM KASY ORDER BY ID"_s);
         !rs.eof(); rs.next())
        for (int i = 0; i < 3; ++i) {
            const Klucz klucz{rs.value(0).toLongLong(), Rodzaje[i]};
            // A stored series of this year wins over the counter in KASY.
            if (nastepne.contains(klucz))
                continue;
            // With NR_KP at 58 and no KP series stored, the desk goes on at 58; with one stored
            // for another year only, it starts at 1. An empty counter or one below 1 also gives 1.
            const qint64 wKasie = rs.isNull(i + 1) ? 1 : rs.getLong(i + 1);
            nastepne.insert(klucz, zSeriami.contains(klucz) || wKasie < 1 ? 1 : qint32(wKasie));
        }
    return nastepne;
}

qint32 Nastepny(Database &db, qint64 kasa, const QString &rodzaj, int rok)
{
    const QHash<Klucz, qint32> n = Nastepne(db, rok, kasa);
    const auto it = n.constFind({kasa, rodzajSerii(rodzaj)});
    if (it == n.cend())
        throw std::runtime_error(QStringLiteral("Nie ma kasy numer %1.").arg(kasa).toStdString());
    return *it;
}

namespace {

// The stored next number of the desk's series of the kind `r` and year; none without a row.
std::optional<qint32> zapisana(Database &db, qint64 kasa, const QString &r, int rok)
{
    for (const Seria &s : Zapisane(db, kasa, rok))
        if (s.rodzaj == r)
            return s.nastepny;
    return std::nullopt;
}

} // namespace

// With 12 stored, asking for 10 changes nothing and asking for 13 stores 13. Without a row, a
// counter giving 58 and a request for 5 store 58: once the row exists it hides the counter, so
// storing 5 would repeat numbers. A kind outside Rodzaje is ignored.
void Podnies(Database &db, qint64 kasa, const QString &rodzaj, int rok, qint32 nastepny)
{
    const QString r = rodzajSerii(rodzaj);
    if (r.isEmpty())
        return;
    if (const std::optional<qint32> jest = zapisana(db, kasa, r, rok)) {
        if (*jest < nastepny)
            zapisz(db, kasa, r, rok, nastepny, true);
        return;
    }
    // a desk going on from its KASY counter keeps what it gives
    zapisz(db, kasa, r, rok, std::max(nastepny, Nastepne(db, rok, kasa).value({kasa, r}, 1)), false);
}

void Ustaw(Database &db, qint64 kasa, const QString &rodzaj, int rok, qint32 nastepny)
{
    const QString r = rodzajSerii(rodzaj);
    if (r.isEmpty())
        return;
    const std::optional<qint32> jest = zapisana(db, kasa, r, rok);
    // An empty optional differs from every number, so a missing row is always inserted, while an
    // equal stored number causes no write.
    if (jest != nastepny)
        zapisz(db, kasa, r, rok, nastepny, jest.has_value());
}

} // namespace kasa::Serie
