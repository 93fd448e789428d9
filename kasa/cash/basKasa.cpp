#include "kasa/cash/basKasa.h"

#include "kasa/core/Globals.h"
#include "kasa/core/basDatabase.h"
#include "platform/db/Database.h"

#include <QWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kasa::basKasa {

namespace {

qint32 nextNumber(const platform::db::RecordSet &rs, int column)
{
    const qint64 n = rs.isNull(column) ? 1 : rs.getLong(column);
    return n > 0 ? qint32(n) : 1;
}

QList<Pozycja> slownik(platform::db::Database &db, const QString &tabela)
{
    QList<Pozycja> lista;
    auto rs = db.query(u"SELECT ID, NAZWA FROM %1 ORDER BY NAZWA"_s.arg(tabela));
    for (; !rs.eof(); rs.next())
        lista.append({qint32(rs.getLong(0)), rs.getString(1)});
    return lista;
}

// The column of a kind's counter, from the code only; "" for another kind.
QString kolumnaNumeru(const QString &rodzaj)
{
    for (const QString &k : {u"KP"_s, u"KW"_s, u"RK"_s})
        if (rodzaj.compare(k, Qt::CaseInsensitive) == 0)
            return u"NR_"_s + k;
    return {};
}

} // namespace

void LoadKasy(platform::db::Database &db)
{
    std::array<Kasa, 401> &kasy = g().Kasy;
    kasy.fill(Kasa{});
    auto rs = db.query(u"SELECT NAZWA, STAN, NR_KP, NR_KW, NR_RK FROM KASY ORDER BY rowid"_s);
    for (std::size_t n = 1; !rs.eof() && n < kasy.size(); rs.next(), ++n) {
        Kasa &k = kasy[n];
        k.Nazwa = rs.getString(0);
        k.Stan = rs.isNull(1) ? Currency() : rs.getCurrency(1);
        k.Nr_KP = nextNumber(rs, 2);
        k.Nr_KW = nextNumber(rs, 3);
        k.Nr_RK = nextNumber(rs, 4);
    }
}

void LoadTresci(platform::db::Database &db) { g().Tresci = slownik(db, u"TRESC"_s); }

void LoadOperacje(platform::db::Database &db) { g().Operacje = slownik(db, u"OPERACJA"_s); }

int IleKas(platform::db::Database &db)
{
    auto rs = db.query(u"SELECT IleKas FROM tWersja ORDER BY rowid LIMIT 1"_s);
    return rs.eof() || rs.isNull(0) ? 399 : rs.getInt(0);
}

void FillKasy(platform::db::Database &db, QWidget *lista)
{
    const int ile = std::clamp(IleKas(db), 0, int(g().Kasy.size()) - 1);
    namespace L = basDatabase::Listy;
    lista->setUpdatesEnabled(false);
    L::Wyczysc(lista);
    for (int n = 1; n <= ile; ++n)
        L::Dodaj(lista, g().Kasy[std::size_t(n)].Nazwa);
    lista->setUpdatesEnabled(true);
    if (ile > 0)
        L::Wybierz(lista, 0);
}

void ZapiszNumer(platform::db::Database &db, const QString &rodzaj, int kasa, qint32 numer)
{
    const QString kolumna = kolumnaNumeru(rodzaj);
    if (kolumna.isEmpty())
        return;
    const qint32 next = numer + 1;
    db.execute(u"UPDATE KASY SET %1 = ? WHERE ID = ?"_s.arg(kolumna), {next, kasa});
    if (kasa < 1 || kasa >= int(g().Kasy.size()))
        return;
    Kasa &k = g().Kasy[std::size_t(kasa)];
    (kolumna == u"NR_KP"_s ? k.Nr_KP : kolumna == u"NR_KW"_s ? k.Nr_KW : k.Nr_RK) = next;
}

} // namespace kasa::basKasa
