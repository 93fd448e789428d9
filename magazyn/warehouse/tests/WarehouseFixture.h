#pragma once
// The register's test company with helpers for the warehouse tests: a second warehouse, a
// failure injected into one table, and the goods lines of a document.

#include "magazyn/documents/tests/RegisterFixture.h"

#include "magazyn/warehouse/Wspolne.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

namespace magazyn::test {

class WarehouseTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        Liczniki::UstawMagazyn(1);
        liczniki(1);
    }

    qint32 magazyn(const QString &nazwa)
    {
        return qint32(db->insert(QStringLiteral("magazyny"), {{QStringLiteral("NAZWA"), nazwa}}));
    }

    // Every insert into `tabela` fails from now on, as a failing disk or a broken row would.
    void awaria(const QString &tabela)
    {
        db->execute(QStringLiteral("CREATE TRIGGER awaria BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                                   "'awaria'); END")
                        .arg(tabela));
    }
};

// Lots with selling prices set for the revaluation tests: level 1 at 1, level 2 as given.
class PrzecenaFixture : public WarehouseTest {
protected:
    qint32 partiaZCenami(const char *sn2, qint32 mag = 1)
    {
        const qint32 id = dodajPartie(QStringLiteral("K%1").arg(++n), QStringLiteral("Towar 'ó'"), "1", "5.00",
                                      QDate(2024, 1, 1), mag);
        db->execute(QStringLiteral("UPDATE towary SET CENA_SN_1=?, CENA_SN_2=?, CENA_SB_2=? WHERE ID=?"),
                    {QVariant::fromValue(kw("1")), QVariant::fromValue(kw(sn2)), QVariant::fromValue(kw("0")), id});
        return id;
    }
    Currency cena(qint32 id, const char *kolumna)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM towary WHERE ID=?").arg(QLatin1StringView(kolumna)), {id})
            .value<Currency>();
    }
    int n = 0;
};

// A goods line of an internal document: quantity and net price, the rest computed net.
inline PozycjaDokumentu liniaWewnetrzna(const QString &nazwa, const QString &indeks, const char *ilosc,
                                        const char *cena)
{
    PozycjaDokumentu p;
    p.NAZWA = nazwa;
    p.INDEKS = indeks;
    p.ILOSC = kw(ilosc);
    p.JM = QStringLiteral("szt");
    p.CENA_N = kw(cena);
    p.VAT_STAWKA = QStringLiteral("23");
    magazynowe::PrzeliczLinie(p, magazynowe::OdNetto);
    return p;
}

} // namespace magazyn::test
