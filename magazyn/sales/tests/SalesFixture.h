#pragma once
// A fresh company with the register connected, a sales editor over an in-memory goods grid,
// and goods lots with their selling prices.

#include "magazyn/documents/tests/RegisterFixture.h"
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesEditor.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"

namespace magazyn::test {

// A list of texts written as UTF-8 literals.
inline QStringList texts(std::initializer_list<const char *> t)
{
    QStringList l;
    for (const char *s : t)
        l.append(QString::fromUtf8(s));
    return l;
}

class SalesTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        g().PlatnikVat = 1;
        g().CenyOdNetto = true;
        g().KierunekCenDokumentu = true;
        liczniki(1);
        // the seller an invoice prints: a company without its NIP or address is asked about at the issue
        db->execute(QStringLiteral("UPDATE firma SET Miasto=?, NIP2=?, ULICA=?, NR_DOMU=?, KOD=?"),
                    {QStringLiteral("Kraków"), QStringLiteral("676-000-00-00"), QStringLiteral("Zielna"),
                     QStringLiteral("5"), QStringLiteral("30-001")});
        // every new document starts with this buyer: an invoice is issued only with one
        platform::settings::SaveSetting(Aplikacja, QStringLiteral("Zakup"), QStringLiteral("kontrah1"),
                                        QStringLiteral("Klient stały"));
        e.PelnyNumer = [](qint32 n, QDate) { return QString::number(n) + QStringLiteral("/2023"); };
    }

    // A lot with selling prices of level 1 (net; gross at its rate) and four more levels.
    qint32 towar(const QString &indeks, const QString &nazwa, const char *ilosc, const char *cenaSN,
                 const QString &stawka = QStringLiteral("23"))
    {
        const qint32 id = dodajPartie(indeks, nazwa, ilosc, "0.10");
        const Currency n = kw(cenaSN);
        const Currency b = n + basMain::ObliczVat(stawka, n, 0);
        platform::db::FieldValues v = {{QStringLiteral("VAT_S"), stawka}, {QStringLiteral("SWW"), QStringLiteral("10.11")}};
        for (int i = 1; i <= 5; ++i) {
            v.append({QStringLiteral("CENA_SN_%1").arg(i), QVariant::fromValue(n * Currency::fromUnits(i))});
            v.append({QStringLiteral("CENA_SB_%1").arg(i), QVariant::fromValue(b * Currency::fromUnits(i))});
        }
        db->update(QStringLiteral("towary"), QStringLiteral("ID"), id, v);
        return id;
    }

    qint32 kontrahent(const QString &nazwa, const QString &nazwa2 = QString(),
                      const QString &forma = QStringLiteral("Gotówka"), qint32 termin = 14)
    {
        return qint32(db->insert(QStringLiteral("kontrahenci"),
                                 {{QStringLiteral("NAZWA"), nazwa},
                                  {QStringLiteral("NAZWA2"), nazwa2},
                                  {QStringLiteral("NIP2"), QStringLiteral("521-000-00-00")},
                                  {QStringLiteral("ULICA"), QStringLiteral("Długa 1")},
                                  {QStringLiteral("KOD"), QStringLiteral("00-001")},
                                  {QStringLiteral("MIASTO"), QStringLiteral("Łódź")},
                                  {QStringLiteral("PRZEDSTAWICIEL"), QStringLiteral("Jan")},
                                  {QStringLiteral("FORMA_PLATNOSCI"), forma},
                                  {QStringLiteral("TERMIN"), termin}}));
    }

    // Picks goods into line `linia` and types its quantity.
    void linia(int nr, qint32 towarId, const QString &ilosc)
    {
        lines.setLine(nr);
        ASSERT_TRUE(e.WybranoTowar(towarId, lines));
        lines.ColSet(SalesColumn::Ilosc, ilosc);
        e.AfterColUpdate(SalesColumn::Ilosc, lines);
        e.AfterUpdate(lines);
    }

    SalesEditor e;
    MemorySalesLines lines;
};

} // namespace magazyn::test
