#include "kasa/schema/PoprawBaze.h"

#include "common/schema/UpgradeOps.h"
#include "kasa/core/Globals.h"
#include "kasa/schema/BaseSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::FieldDef;
using platform::db::FieldType;

namespace kasa {

namespace {

const QString Wersja = u"tWersja"_s;

bool brak(Database &db, const QString &kolumna) { return !db.fieldExists(Wersja, kolumna); }

// The version into the tWersja row; the row is made when the table holds none.
void zapiszWersje(Database &db, qint32 wersja)
{
    if (db.execute(u"UPDATE tWersja SET Wersja = ? WHERE rowid = (SELECT MIN(rowid) FROM tWersja)"_s, {wersja})
        == 0)
        db.insert(Wersja, {{u"Wersja"_s, wersja}});
}

FieldDef tekstNumeru(const char *nazwa)
{
    FieldDef f = common::schema::textField(nazwa, 20, QString(u""_s));
    f.allowZeroLength = true;
    f.required = false;
    return f;
}

// Steps 1 to 3: their columns and fills, each writing its version when nothing failed before it.
void krok1(common::schema::UpgradeOps &o, const UpgradeResult &r)
{
    o.addField(Wersja, tekstNumeru("RNr1"));
    o.addField(Wersja, tekstNumeru("RNr2"));
    if (r.failed.isEmpty())
        zapiszWersje(o.db(), 2);
}

void krok2(common::schema::UpgradeOps &o, const UpgradeResult &r)
{
    o.addField(Wersja, common::schema::numField("IleKas", FieldType::Integer));
    if (r.failed.isEmpty())
        zapiszWersje(o.db(), 3);
    o.fillNullRows(Wersja, u"IleKas"_s, 99);
}

void krok3(common::schema::UpgradeOps &o, const UpgradeResult &r)
{
    o.addField(Wersja, common::schema::numField("DwaNaStr", FieldType::Integer, 0));
    if (r.failed.isEmpty())
        zapiszWersje(o.db(), WersjaStruktury);
    o.fillNullRows(Wersja, u"DwaNaStr"_s, 0);
}

// Desks are never deleted and are added in ascending order: the highest is the last.
bool brakKas(Database &db)
{
    const QVariant last = db.scalar(u"SELECT MAX(ID) FROM KASY"_s);
    return last.isNull() || last.toLongLong() < 100;
}

void krok4(Database &db)
{
    for (int n = 100; n <= 399; ++n) {
        try {
            db.insert(u"KASY"_s,
                      {{u"ID"_s, n},
                       {u"NAZWA"_s, QString::number(n)},
                       {u"STAN"_s, QVariant::fromValue(Currency())},
                       {u"NR_KP"_s, 1},
                       {u"NR_KW"_s, 1},
                       {u"NR_RK"_s, 1}});
        } catch (const platform::db::DbError &e) {
            if (!platform::db::isDuplicateKey(e))
                throw;
            // that desk is there already
        }
    }
}

// The payment of another program that a slip was issued for, so that the same payment handed
// over again is recognised; Null for the slips made in kasa.
bool brakPlatnosci(Database &db) { return !db.fieldExists(u"KPKW"_s, KolumnaPlatnosci); }

void krok5(common::schema::UpgradeOps &o)
{
    FieldDef f = common::schema::textField("ID_PLATNOSCI", 255);
    f.required = false;
    o.addField(u"KPKW"_s, f);
    o.db().createIndex(u"KPKW"_s, {KolumnaPlatnosci, {KolumnaPlatnosci}});
}

bool brakLicznikow(Database &db) { return !db.tableExists(TabelaLicznikow); }

void krok6(common::schema::UpgradeOps &o)
{
    const FieldDef pola[] = {common::schema::numField("NR_KASY", FieldType::Long),
                             common::schema::textField("RODZAJ", 2),
                             common::schema::numField("ROK", FieldType::Long),
                             common::schema::numField("NASTEPNY", FieldType::Long)};
    o.createTable(TabelaLicznikow, pola);
    o.db().createIndex(TabelaLicznikow, {u"Seria"_s, {u"NR_KASY"_s, u"RODZAJ"_s, u"ROK"_s}, false, true});
    UzupelnijSerie(o.db());
}

} // namespace

QList<Seria> SerieDokumentow(Database &db, std::optional<qint64> kasa, std::optional<QDate> przed)
{
    QList<Seria> serie;
    for (const QString &rodzaj : {u"KP"_s, u"KW"_s, u"RK"_s}) {
        const bool rk = rodzaj == u"RK"_s;
        const QString rok = rk ? u"YEAR(DO_DNIA)"_s : u"YEAR(DATA_DOKUMENTU)"_s;
        QString sql = rk ? u"SELECT NR_KASY, %1, MAX(NUMER) FROM RK WHERE DO_DNIA IS NOT NULL"_s.arg(rok)
                         : u"SELECT NR_KASY, %1, MAX(NUMER) FROM KPKW WHERE RODZAJ = '%2' AND DATA_DOKUMENTU IS NOT "
                           u"NULL"_s.arg(rok, rodzaj);
        QVariantList p;
        if (kasa) {
            sql += u" AND NR_KASY = ?"_s;
            p << *kasa;
        }
        if (przed) {
            sql += rk ? u" AND OD_DNIA < ?"_s : u" AND DATA_DOKUMENTU < ?"_s;
            p << *przed;
        }
        for (auto rs = db.query(sql + u" GROUP BY NR_KASY, "_s + rok, p); !rs.eof(); rs.next())
            serie << Seria{rs.value(0).toLongLong(), rodzaj, rs.getInt(1), std::max(rs.getInt(2) + 1, 1), false};
    }
    return serie;
}

QList<Seria> SerieZPliku(Database &db)
{
    QList<Seria> serie;
    QSet<std::pair<qint64, QString>> zWierszami;
    if (db.tableExists(TabelaLicznikow))
        for (const Seria &s : Serie::Zapisane(db)) {
            zWierszami.insert({s.kasa, s.rodzaj});
            serie << s;
        }
    // a desk numbered before the years had series of their own: each year's highest number, and
    // its KASY counter, which numbered every year: the latest year's when it follows that year's
    // documents, else set by hand since, for this year
    QHash<std::pair<qint64, QString>, QMap<int, qint32>> zDokumentow;
    for (const Seria &s : SerieDokumentow(db))
        if (!zWierszami.contains({s.kasa, s.rodzaj}))
            zDokumentow[{s.kasa, s.rodzaj}][s.rok] = s.nastepny;
    const int rok = QDate::currentDate().year();
    for (auto rs = db.query(u"SELECT ID, NR_KP, NR_KW, NR_RK FROM KASY ORDER BY ID"_s); !rs.eof(); rs.next()) {
        const qint64 kasa = rs.value(0).toLongLong();
        const QString rodzaje[] = {u"KP"_s, u"KW"_s, u"RK"_s};
        for (int i = 0; i < 3; ++i) {
            if (zWierszami.contains({kasa, rodzaje[i]}))
                continue;
            QMap<int, qint32> lata = zDokumentow.value({kasa, rodzaje[i]});
            const qint32 licznik = rs.isNull(i + 1) ? 1 : rs.getInt(i + 1);
            int ostatni = lata.isEmpty() ? rok : lata.lastKey();
            if (ostatni < rok && licznik > 1 && licznik != lata.value(ostatni))
                ostatni = rok;
            if (licznik > lata.value(ostatni, 1))
                lata[ostatni] = licznik;
            for (auto it = lata.cbegin(); it != lata.cend(); ++it)
                serie << Seria{kasa, rodzaje[i], it.key(), it.value(), false};
        }
    }
    return serie;
}

void UzupelnijSerie(Database &db)
{
    QList<Seria> nowe;
    for (const Seria &s : SerieZPliku(db))
        if (!s.zapisana)
            nowe << s;
    // the latest year first: it alone takes what the KASY counter gives, which the earlier years'
    // series no longer read once the desk has one
    std::stable_sort(nowe.begin(), nowe.end(), [](const Seria &a, const Seria &b) { return a.rok > b.rok; });
    for (const Seria &s : std::as_const(nowe))
        Serie::Podnies(db, s.kasa, s.rodzaj, s.rok, s.nastepny);
}

common::schema::OpisPlikuFirmy OpisPliku()
{
    return {Aplikacja, baseTables(), WersjaStruktury, [](Database &db) -> std::optional<qint64> {
                if (!db.fieldExists(Wersja, u"Wersja"_s))
                    return std::nullopt;
                const QVariant w = db.scalar(u"SELECT Wersja FROM tWersja ORDER BY rowid LIMIT 1"_s);
                return w.isNull() ? std::nullopt : std::optional<qint64>(w.toLongLong());
            }};
}

UpgradeResult PoprawBaze(Database &db)
{
    common::schema::requireTables(db, baseTables());
    common::schema::UpgradeOps ops(db);
    const common::schema::UpgradeStep steps[] = {
        {1, [&] { return brak(db, u"RNr1"_s); }, [&](const UpgradeResult &r) { krok1(ops, r); }},
        {2, [&] { return brak(db, u"IleKas"_s); }, [&](const UpgradeResult &r) { krok2(ops, r); }},
        {3, [&] { return brak(db, u"DwaNaStr"_s); }, [&](const UpgradeResult &r) { krok3(ops, r); }},
        {4, [&] { return brakKas(db); }, [&](const UpgradeResult &) { krok4(db); }},
        {5, [&] { return brakPlatnosci(db); }, [&](const UpgradeResult &) { krok5(ops); }},
        {6, [&] { return brakLicznikow(db); }, [&](const UpgradeResult &) { krok6(ops); }},
    };
    const UpgradeResult r = common::schema::runUpgrade(db, steps);
    if (platform::db::Workspace *ws = db.workspace(); ws && r.ok())
        ws->clearErrors(); // desks that were there already are no error
    return r;
}

} // namespace kasa
