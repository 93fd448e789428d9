#pragma once
// A fresh company database opened in a workspace, the program's state pointing at it, and
// one cDatabaseServer over it; helpers that make lots and lines and read them back.

#include "magazyn/core/Globals.h"
#include "magazyn/core/LotRecords.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/ScriptedUi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace magazyn::test {

inline Currency kw(const char *text) { return Currency::fromDecimalText(QString::fromUtf8(text)); }

struct Partia {
    qint32 id = 0;
    QString nazwa;
    Currency ilosc, calkowita, prog, cenaN, cenaB;
    QDate data;
};

// A goods line: quantity and net unit price, gross at the rate, values from them.
inline PozycjaDokumentu pozycja(const QString &nazwa, const QString &indeks, const char *ilosc, const char *cenaN,
                                const QString &stawka = QStringLiteral("23"))
{
    PozycjaDokumentu p;
    p.NAZWA = nazwa;
    p.INDEKS = indeks;
    p.ILOSC = kw(ilosc);
    p.JM = QStringLiteral("szt");
    p.CENA_N = kw(cenaN);
    p.VAT_STAWKA = stawka;
    const bool zVatem = stawka == QStringLiteral("23");
    p.CENA_B = zVatem ? (p.CENA_N * kw("1.23")).roundVat() : p.CENA_N;
    p.W_CENA_N = (p.CENA_N * p.ILOSC).roundVat();
    p.W_CENA_B = zVatem ? (p.W_CENA_N * kw("1.23")).roundVat() : p.W_CENA_N;
    p.W_VAT_WARTOSC = p.W_CENA_B - p.W_CENA_N;
    return p;
}

// A stock member tried alone writes its item list without the document a save stores with it.
inline void listaBezDokumentu()
{
    suite_test::WaiveCompanyFileRule(QStringLiteral("links.line-document"),
                                     QStringLiteral("a stock member tried alone: its item list stands without the "
                                                    "document a save stores with it"));
}

// The user agreed to issue more than the lots hold.
inline void zgodaNaStanPonizejZera()
{
    suite_test::WaiveCompanyFileRule(QStringLiteral("stock.below-zero"),
                                     QStringLiteral("the user agreed to issue more than the lots hold"));
}

class DbServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        ws = std::make_unique<platform::db::Workspace>();
        db = ws->OpenDatabase(magazyn_schema_test::CopyOfNewCompanyDb(dir.path()));
        g().ObszarRoboczy = ws.get();
        g().BazaDanych = db.get();
        g().CenyOdNetto = true;
        serwer.BazaOpen(*db);
    }

    void TearDown() override
    {
        serwer.BazaClose();
        g().BazaDanych = nullptr;
        g().ObszarRoboczy = nullptr;
        db.reset();
        ws.reset();
        resetGlobals();
    }

    // A lot of `ilosc` at the net price (gross at 23 %), all lots of the code share the total; the
    // lot records what it started with, as a goods card does.
    qint32 dodajPartie(const QString &indeks, const QString &nazwa, const char *ilosc, const char *cenaN,
                       QDate data = QDate(2024, 1, 1), qint32 magazyn = 1,
                       const QString &jm = QStringLiteral("szt"))
    {
        const Currency n = kw(cenaN);
        const qint64 id =
            db->insert(QStringLiteral("towary"),
                       {{QStringLiteral("INDEKS"), indeks},
                        {QStringLiteral("NAZWA"), nazwa},
                        {QStringLiteral("ILOSC"), QVariant::fromValue(kw(ilosc))},
                        {QStringLiteral("CENA_ZAKUPU_N"), QVariant::fromValue(n)},
                        {QStringLiteral("CENA_ZAKUPU_B"), QVariant::fromValue((n * kw("1.23")).roundVat())},
                        {QStringLiteral("VAT_Z"), QStringLiteral("23")},
                        {QStringLiteral("VAT_S"), QStringLiteral("23")},
                        {QStringLiteral("JM"), jm},
                        {QStringLiteral("DATA_ZAKUPU"), data},
                        {QStringLiteral("NR_MAGAZYNU"), magazyn}});
        db->execute(
            QStringLiteral("UPDATE towary SET ilosc_calkowita=(SELECT SUM(ilosc) FROM towary WHERE indeks=? "
                           "AND nr_magazynu=?) WHERE indeks=? AND nr_magazynu=?"),
            {indeks, magazyn, indeks, magazyn});
        LotRecords::recordOwnMove(*db, qint32(id), true, kw(ilosc));
        return qint32(id);
    }

    // Lot `id`, stored by hand, at the purchase prices given: what it started with is recorded at
    // them too, as its card records it.
    void cenyZakupu(qint32 id, Currency netto, Currency brutto)
    {
        db->execute(QStringLiteral("UPDATE towary SET CENA_ZAKUPU_N=?, CENA_ZAKUPU_B=? WHERE ID=?"),
                    {QVariant::fromValue(netto), QVariant::fromValue(brutto), id});
        db->execute(QStringLiteral("UPDATE POBRANIA_PARTII SET CENA_N=?, CENA_B=? WHERE LISTA=? AND NR_TOWARU=?"),
                    {QVariant::fromValue(netto), QVariant::fromValue(brutto), LotRecords::OwnMoves, id});
    }

    // Lot `id` gave out `ilosc` by itself before (it came with that much more): it may take that back.
    void wydanoWczesniej(qint32 id, const char *ilosc)
    {
        db->execute(QStringLiteral("UPDATE towary SET PROG_ZWROTU=? WHERE ID=?"), {QVariant::fromValue(kw(ilosc)), id});
        LotRecords::recordOwnMove(*db, id, true, kw(ilosc));
        LotRecords::recordOwnMove(*db, id, false, kw(ilosc));
    }

    // The lots of a code, by ID.
    QList<Partia> partie(const QString &indeks, qint32 magazyn = 1)
    {
        QList<Partia> wynik;
        for (auto rs = db->query(QStringLiteral("SELECT ID,NAZWA,ILOSC,ILOSC_CALKOWITA,PROG_ZWROTU,CENA_ZAKUPU_N,"
                                                "CENA_ZAKUPU_B,DATA_ZAKUPU FROM towary WHERE indeks=? AND "
                                                "nr_magazynu=? ORDER BY ID"),
                                 {indeks, magazyn});
             !rs.eof(); rs.next())
            wynik.append({rs.getInt(0), rs.getString(1), rs.getCurrency(2), rs.getCurrency(3), rs.getCurrency(4),
                          rs.getCurrency(5), rs.getCurrency(6), rs.getDate(7)});
        return wynik;
    }

    // Lot `id` holds `ilosc` at the net and gross purchase prices.
    void expectLot(qint32 id, const char *ilosc, const char *netto, const char *brutto)
    {
        auto rs = db->query(QStringLiteral("SELECT ILOSC, CENA_ZAKUPU_N, CENA_ZAKUPU_B FROM towary WHERE ID=?"), {id});
        EXPECT_EQ(rs.getCurrency(0), kw(ilosc));
        EXPECT_EQ(rs.getCurrency(1), kw(netto));
        EXPECT_EQ(rs.getCurrency(2), kw(brutto));
    }

    qint64 ile(const QString &tabela)
    {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong();
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::db::Workspace> ws;
    std::unique_ptr<platform::db::Database> db;
    cDatabaseServer serwer;
};

} // namespace magazyn::test
