/*
 * Reads, adds and deletes rows of the uslugi table for the service window and works out net from
 * gross prices and back. Nothing is kept between calls, and refusals come back as text for the
 * caller to display. Dodaj checks the name and index before it inserts. Usun reads the row again
 * through Czytaj and compares it with the copy the caller holds before it deletes.
 */
#include "magazyn/sales/uslugi/SlownikUslug.h"

#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/basMain.h"
#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace magazyn::SlownikUslug {

QList<QVariantList> Lista(platform::db::Database &db, bool wgIndeksu)
{
    // Both columns exist even when the table is empty, and a row's ID and name share one position
    // in them.
    QList<QVariantList> dane(2);
    auto rs = db.query(wgIndeksu ? u"SELECT id, nazwa FROM uslugi ORDER BY indeks"_s
                                 : u"SELECT id, nazwa FROM uslugi ORDER BY nazwa_skrocona"_s);
    for (; !rs.eof(); rs.next()) {
        dane[0].append(rs.getInt(0));
        dane[1].append(rs.value(1));
    }
    return dane;
}

std::optional<Usluga> Czytaj(platform::db::Database &db, qint32 id)
{
    auto rs = db.query(u"SELECT * FROM uslugi WHERE ID=?"_s, {id});
    if (rs.eof())
        return std::nullopt;
    Usluga u;
    u.ID = rs.getInt(u"ID");
    u.Nazwa = rs.getString(u"Nazwa");
    u.Indeks = rs.getString(u"Indeks");
    u.sww = rs.getString(u"sww");
    u.vat_s = rs.getString(u"vat_s");
    u.jm = rs.getString(u"jm");
    u.nazwa_skrocona = rs.getString(u"nazwa_skrocona");
    u.Cena_SN = rs.getCurrency(u"Cena_SN");
    u.cena_Sb = rs.getCurrency(u"cena_Sb");
    for (int i = 0; i < 3; ++i) {
        // Element 0 holds Nazwa_2 and its header Nazwa_2_opis, element 2 holds Nazwa_4; Dodaj
        // writes with the same shift.
        u.Tresc[std::size_t(i)] = rs.getString(u"Nazwa_%1"_s.arg(i + 2));
        u.Naglowek[std::size_t(i)] = rs.getString(u"Nazwa_%1_opis"_s.arg(i + 2));
    }
    u.GTU = rs.isNull(u"GTU") ? 0 : rs.getInt(u"GTU");
    return u;
}

std::array<QString, 3> NaglowkiDomyslne(platform::db::Database &db)
{
    // Without a settings row the three headers stay empty.
    std::array<QString, 3> n;
    auto rs = db.query(u"SELECT opis2, opis3, opis4 FROM tParametry"_s);
    if (!rs.eof())
        for (int i = 0; i < 3; ++i)
            n[std::size_t(i)] = rs.getString(i);
    return n;
}

std::optional<Odmowa> Dodaj(platform::db::Database &db, const Usluga &u, qint32 *noweId)
{
    // With both fields empty the name is the one reported.
    if (u.Nazwa.isEmpty() || u.Indeks.isEmpty())
        return Odmowa{u"Pola nazwa i indeks nie mogą być puste"_s, QString(),
                      u.Nazwa.isEmpty() ? Odmowa::Nazwa : Odmowa::Indeks};
    // The index column compares without regard to letter case, Polish letters included.
    if (!db.query(u"SELECT id FROM uslugi WHERE indeks=?"_s, {u.Indeks}).eof())
        return Odmowa{u"W słowniku już jest usługa z indeksem: "_s + u.Indeks + u". Zmień indeks"_s, u"Indeks"_s,
                      Odmowa::Indeks};
    // The short name comes from Nazwa, so whatever u.nazwa_skrocona holds is not stored; u.ID is
    // not passed on either.
    platform::db::FieldValues v = {
        {u"Nazwa"_s, u.Nazwa},
        {u"Indeks"_s, u.Indeks},
        {u"sww"_s, u.sww},
        {u"jm"_s, u.jm},
        {u"Cena_SN"_s, QVariant::fromValue(u.Cena_SN)},
        {u"cena_Sb"_s, QVariant::fromValue(u.cena_Sb)},
        {u"vat_s"_s, u.vat_s.isEmpty() ? u"0"_s : u.vat_s},
        {u"nazwa_skrocona"_s, u.Nazwa.left(100)},
        {u"GTU"_s, u.GTU},
    };
    for (int i = 0; i < 3; ++i) {
        v.append({u"Nazwa_%1"_s.arg(i + 2), u.Tresc[std::size_t(i)]});
        v.append({u"Nazwa_%1_opis"_s.arg(i + 2), u.Naglowek[std::size_t(i)]});
    }
    const qint64 id = db.insert(u"uslugi"_s, v);
    // Written only after the insert, so a refusal leaves the caller's variable as it was.
    if (noweId)
        *noweId = qint32(id);
    return std::nullopt;
}

QString Usun(platform::db::Database &db, qint32 id, const Usluga *wczytana)
{
    // The comparison and the delete share one transaction, and a refusal returns before both the
    // delete and the commit.
    platform::db::Transaction t(db);
    if (const auto o = common::OdmowaUsuniecia(Czytaj(db, id), wczytana, u"Ta usługa"_s, common::Rodzaj::Zenski))
        return *o;
    db.execute(u"DELETE FROM uslugi WHERE ID=?"_s, {id});
    t.commit();
    return {};
}

// Rounds to 0.01: a net of 100.00 at rate 23 gives VAT 23.00 and gross 123.00, and a gross of
// 123.00 gives back 100.00.
Currency CenaDrugiejStrony(const QString &stawka, Currency cena, bool zBrutto)
{
    const Currency vat = basMain::ObliczVat(stawka, cena, zBrutto ? 1 : 0);
    return basSprawdz::Zaokraglij(zBrutto ? cena - vat : cena + vat, Currency::fromRaw(Currency::Scale / 100));
}

} // namespace magazyn::SlownikUslug
