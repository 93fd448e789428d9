#pragma once
// The register's test company with documents of the browser's groups written straight into
// their tables, and the browser's query run on it.

#include "magazyn/documents/tests/RegisterFixture.h"
#include "magazyn/register/BrowserResult.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/QtPrint.h"

namespace magazyn::test {

class BrowserTest : public RegisterTest {
protected:
    // A stored document row of `tabela` with the given columns (and NR_MAGAZYNU 1 where it has one),
    // written straight into its table with no lines or totals but the columns listed.
    qint32 wiersz(const QString &tabela, platform::db::FieldValues v)
    {
        const qint32 id = qint32(db->insert(tabela, v));
        suite_test::StoredByHand(tabela, id, QStringLiteral("a row of the browser's stored by hand"));
        return id;
    }

    qint32 kontrahent(const QString &nazwa, qint32 grupa = 0)
    {
        return wiersz(QStringLiteral("kontrahenci"), {{QStringLiteral("NAZWA"), nazwa}, {QStringLiteral("GRUPA"), grupa}});
    }

    qint32 grupaKontrahentow(const QString &nazwa)
    {
        return wiersz(QStringLiteral("grupy_kontrahentow"), {{QStringLiteral("NAZWA"), nazwa}});
    }

    // A sales document of `rodzaj`, number `numer`, dated `data`, for customer `klient`.
    qint32 faktura(const QString &rodzaj, qint32 numer, QDate data, qint32 klient = 0,
                   const QString &nazwa = QStringLiteral("Klient"), platform::db::FieldValues inne = {})
    {
        platform::db::FieldValues v = {{QStringLiteral("RODZAJ"), rodzaj},
                                       {QStringLiteral("NUMER"), numer},
                                       {QStringLiteral("NR_ROZSZERZENIE"), QStringLiteral("%1/%2").arg(numer).arg(data.year())},
                                       {QStringLiteral("DATA_DOKUMENTU"), data},
                                       {QStringLiteral("NR_KLIENTA"), klient},
                                       {QStringLiteral("KLIENT_NAZWA"), nazwa},
                                       {QStringLiteral("NR_MAGAZYNU"), 1},
                                       {QStringLiteral("LISTA_TOWAROWA"), ++ostatniaLista}};
        for (const auto &[kolumna, wartosc] : inne) {
            v.removeIf([&](const auto &p) { return p.first.compare(kolumna, Qt::CaseInsensitive) == 0; });
            v.append({kolumna, wartosc});
        }
        return wiersz(QStringLiteral("dokumenty_sprzedazy"), v);
    }

    // The texts of the items the criteria list.
    QStringList pozycje(const BrowserCriteria &k)
    {
        BrowserResult r;
        r.run(k, *db);
        QStringList texts;
        for (const BrowserItem &i : r.items())
            texts << i.text;
        return texts;
    }

    static BrowserCriteria kryteria(int grupa, int rodzaj = 0, int rok = 2025)
    {
        BrowserCriteria k;
        k.grupa = grupa;
        k.rodzaj = rodzaj;
        k.rodzajNazwa = browserKinds(grupa).value(rodzaj);
        k.rok = rok;
        return k;
    }
};

} // namespace magazyn::test
