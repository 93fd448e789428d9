// The transfer row without windows: its save with the counterparty and the account balances in
// one transaction, its reading back, and the home-banking file.
#include "przelewy/transfers/Przelew.h"
#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "common/procedures/basForm.h"
#include "common/schema/UpgradeOps.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/CodePage.h"
#include "przelewy/core/Firma.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/transfers/tests/TransfersTestSupport.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/Desks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <iostream>

using namespace Qt::StringLiterals;
using namespace przelewy;
using przelewy_transfers_test::FirmaTest;

namespace {

Currency c(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)); }

class ZapisPrzelewuTest : public FirmaTest {
public:
    void SetUp() override
    {
        FirmaTest::SetUp();
        db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?, STAN_KONTA2 = ?"_s, {kwota("1000"), kwota("500")});
    }
    Currency stan(int n) { return db->scalar(u"SELECT STAN_KONTA%1 FROM FIRMA"_s.arg(n)).value<Currency>(); }
    int ile(const QString &tabela) { return db->scalar(u"SELECT COUNT(*) FROM "_s + tabela).toInt(); }
    static Przelew przelew(const char *kwota, qint16 bank = 1, const QString &odbiorca = u"Hurtownia Żółw"_s)
    {
        Przelew p;
        p.RODZAJ = 1;
        p.BANKNR = bank;
        p.BANK_FIRMY = u"Bank %1"_s.arg(bank);
        p.KONTO_FIRMY = u"11-2222"_s;
        p.KLIENT_NAZWA = odbiorca;
        p.KLIENT_KONTO = u"33 4444"_s;
        p.ZA_DOKUMENT_NAZWA = u"FV 1/2025"_s;
        p.WARTOSC = c(kwota);
        p.DATA_DOKUMENTU = QDate(2025, 3, 4);
        p.DATA_SESJI = QDate(2025, 3, 5);
        return p;
    }
    // Saves a new transfer and returns its ID.
    qint32 nowy(const char *kwota, qint16 bank = 1)
    {
        Przelew p = przelew(kwota, bank);
        return ZapiszPrzelew(*db, p).id;
    }
    void popraw(qint32 id, const char *kwota, qint16 bank = 1)
    {
        Przelew p = przelew(kwota, bank);
        ZapiszPrzelew(*db, p, {id, {}, 0});
    }
    // A transfer issued from the recurring payment "Czynsz" for the month of the year.
    qint32 wystawiony(int miesiac, int rok = 2024, const char *kwota = "10")
    {
        Przelew p = przelew(kwota);
        return ZapiszPrzelew(*db, p, {std::nullopt, u"Czynsz"_s, miesiac, rok}).id;
    }
    // Desk B (a process of its own) reads in its `edytor` the row `id` and waits; `zmianaA` runs
    // then (desk A), and B saves its copy with `tekst` in one field. What B said, line by line.
    QStringList desk(const QString &edytor, const QString &id, const QString &tekst,
                     const std::function<void()> &zmianaA)
    {
        return testing_support::desks::deskAround(QStringLiteral(PRZELEWY_TRANSFER_DESK), {db->path()},
                                                  {edytor, id, tekst}, zmianaA);
    }
    // The only recurring payment: "Czynsz", 100,00 zł every month; its name.
    QString czynsz()
    {
        db->execute(u"DELETE FROM CYKLICZNE"_s);
        platform::db::FieldValues v{{u"NAZWA"_s, u"Czynsz"_s},
                                    {u"RODZAJ"_s, 1},
                                    {u"DZIEN_PLATNOSCI"_s, 10},
                                    {u"DZIEN_ALARMU"_s, 5},
                                    {u"KLIENT_NAZWA"_s, u"Spółdzielnia"_s},
                                    {u"ZA_DOKUMENT_NAZWA"_s, u"FV 1"_s},
                                    {u"WARTOSC"_s, kwota("100")}};
        for (int m = 1; m <= 12; ++m)
            v.append({u"M%1"_s.arg(m), true});
        db->insert(u"CYKLICZNE"_s, v);
        return u"Czynsz"_s;
    }
    using FirmaTest::db;
};

TEST_F(ZapisPrzelewuTest, EverySaveMovesTheBalanceOfItsAccount)
{
    const struct {
        const char *name;
        std::function<void(ZapisPrzelewuTest &)> kroki;
        const char *stan1, *stan2;
        int przelewy;
    } cases[] = {
        {"a new transfer", [](ZapisPrzelewuTest &t) { t.nowy("150"); }, "850", "500", 1},
        {"a correction up", [](ZapisPrzelewuTest &t) { t.popraw(t.nowy("100"), "130"); }, "870", "500", 1},
        {"a correction down", [](ZapisPrzelewuTest &t) { t.popraw(t.nowy("100"), "80"); }, "920", "500", 1},
        {"a correction of the same amount", [](ZapisPrzelewuTest &t) { t.popraw(t.nowy("100"), "100"); }, "900",
         "500", 1},
        {"a correction moved to another account", [](ZapisPrzelewuTest &t) { t.popraw(t.nowy("100"), "120", 2); },
         "1000", "380", 1},
        {"a delete", [](ZapisPrzelewuTest &t) { basPrzelewy::UsunPrzelew(*t.db, t.nowy("100")); }, "1000", "500",
         0},
        {"a postal order, paid in cash, charges no account",
         [](ZapisPrzelewuTest &t) {
             Przelew p = przelew("321.09");
             p.RODZAJ = 4;
             ZapiszPrzelew(*t.db, p);
             EXPECT_EQ(t.db->scalar(u"SELECT BANKNR FROM PRZELEWY"_s).toInt(), 0);
         },
         "1000", "500", 1},
        {"a bank transfer corrected into a bank pay-in gives its amount back",
         [](ZapisPrzelewuTest &t) {
             Przelew p = przelew("100");
             p.RODZAJ = 2;
             ZapiszPrzelew(*t.db, p, {t.nowy("100"), {}, 0});
         },
         "1000", "500", 1},
        {"a postal order to an account deleted",
         [](ZapisPrzelewuTest &t) {
             Przelew p = przelew("40");
             p.RODZAJ = 3;
             basPrzelewy::UsunPrzelew(*t.db, ZapiszPrzelew(*t.db, p).id);
         },
         "1000", "500", 0},
        {"two transfers from two accounts",
         [](ZapisPrzelewuTest &t) {
             t.nowy("0.01");
             t.nowy("499.99", 2);
         },
         "999.99", "0.01", 2},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(u"DELETE FROM PRZELEWY"_s);
        db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?, STAN_KONTA2 = ?"_s, {kwota("1000"), kwota("500")});
        k.kroki(*this);
        EXPECT_EQ(stan(1), c(k.stan1));
        EXPECT_EQ(stan(2), c(k.stan2));
        EXPECT_EQ(ile(u"PRZELEWY"_s), k.przelewy);
    }
    EXPECT_EQ(ile(u"KONTRAHENCI"_s), 1) << "one payee, added by the first save";
}

TEST_F(ZapisPrzelewuTest, AFailureMidwayLeavesNothingWritten)
{
    const qint32 id = nowy("100");
    const struct {
        const char *name;
        std::function<void()> zapis;
    } cases[] = {
        // the row and the payee are written, then the account does not exist
        {"a new transfer from no account",
         [this, id] {
             Przelew p = przelew("50", 41, u"Nowy odbiorca"_s);
             ZapiszPrzelew(*db, p);
         }},
        {"a correction to no account",
         [this, id] {
             Przelew p = przelew("50", 41, u"Nowy odbiorca"_s);
             ZapiszPrzelew(*db, p, {id, {}, 0});
         }},
        {"a correction of a transfer deleted meanwhile",
         [this, id] {
             Przelew p = przelew("50", 1, u"Nowy odbiorca"_s);
             ZapiszPrzelew(*db, p, {id + 1, {}, 0});
         }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_ANY_THROW(k.zapis());
        EXPECT_EQ(stan(1), c("900"));
        EXPECT_EQ(ile(u"KONTRAHENCI"_s), 1) << "no payee added";
        EXPECT_EQ(ile(u"PRZELEWY"_s), 1);
        EXPECT_EQ(CzytajPrzelew(*db, id)->WARTOSC, c("100")) << "the stored transfer unchanged";
    }
    Przelew p = przelew("1");
    EXPECT_THROW(ZapiszPrzelew(*db, p, {id + 1, {}, 0}), OdmowaZapisu);
}

TEST_F(ZapisPrzelewuTest, NamesAreBoundAndComeBackAsTyped)
{
    const QString nazwa = u"Zakład „Łódź” O'Brien; DROP TABLE PRZELEWY"_s;
    kontrahent(u"Inna firma"_s);
    Przelew p = przelew("12.5", 2, nazwa);
    p.KLIENT_NAZWA1 = u"Spółka z o.o."_s;
    p.ZA_DOKUMENT_NAZWA = u"Zapłata za: FV 'A' 7/2025"_s;
    p.DATA_DOKUMENTU = QDate(2025, 12, 31);
    const WynikZapisu pierwszy = ZapiszPrzelew(*db, p);
    EXPECT_TRUE(pierwszy.kontrahentDodany);

    const std::optional<Przelew> z = CzytajPrzelew(*db, pierwszy.id);
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->KLIENT_NAZWA, nazwa);
    EXPECT_EQ(z->KLIENT_NAZWA1, p.KLIENT_NAZWA1);
    EXPECT_EQ(z->ZA_DOKUMENT_NAZWA, p.ZA_DOKUMENT_NAZWA);
    EXPECT_EQ(z->DATA_DOKUMENTU, QDate(2025, 12, 31));
    EXPECT_EQ(z->WARTOSC, c("12.5"));
    EXPECT_EQ(z->BANKNR, 2);
    EXPECT_EQ(db->scalar(u"SELECT NAZWA FROM KONTRAHENCI WHERE ID = ?"_s, {z->KLIENT_ID}).toString(), nazwa);

    // the same name again takes that counterparty, whatever else was typed
    Przelew drugi = przelew("1", 1, nazwa);
    drugi.KLIENT_MIASTO = u"Gdańsk"_s;
    const WynikZapisu w = ZapiszPrzelew(*db, drugi);
    EXPECT_FALSE(w.kontrahentDodany);
    EXPECT_EQ(drugi.KLIENT_ID, z->KLIENT_ID);
    EXPECT_EQ(db->scalar(u"SELECT MIASTO FROM KONTRAHENCI WHERE ID = ?"_s, {z->KLIENT_ID}).toString(), QString());
    EXPECT_EQ(CzytajPrzelew(*db, w.id)->KLIENT_MIASTO, u"Gdańsk"_s);
}

// A transfer points at the card of its own payee and account. An import brought "O'Brien" at
// account ...0099; a desk's five transfers to "O'Brien" at ...0001 make one card of their own and
// all point at it, the imported card untouched. The account is compared without its blanks and
// dashes and the name in any letters; a card of that name without an account is none of them.
TEST_F(ZapisPrzelewuTest, ATransferPointsAtTheCardOfItsOwnPayeeAndAccount)
{
    const qint64 zImportu = db->insert(u"KONTRAHENCI"_s,
                                       {{u"NAZWA"_s, u"O'Brien"_s},
                                        {u"MIASTO"_s, u"Cork"_s},
                                        {u"BANK_KONTO"_s, u"10 2030 0000 0000 0000 0000 0099"_s}});
    const qint64 bezKonta = db->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"O'Brien"_s}});
    QSet<qint32> karty;
    for (int i = 1; i <= 5; ++i) {
        Przelew p = przelew("10", 1, u"O'Brien"_s);
        p.KLIENT_KONTO =
            i % 2 == 0 ? u"10-2030-0000-0000-0000-0000-0001"_s : u"10 2030 0000 0000 0000 0000 0001"_s;
        const WynikZapisu w = ZapiszPrzelew(*db, p);
        EXPECT_EQ(w.kontrahentDodany, i == 1) << i;
        karty.insert(p.KLIENT_ID);
    }
    ASSERT_EQ(karty.size(), 1) << "the five transfers at one card";
    const qint32 wlasna = *karty.cbegin();
    EXPECT_NE(wlasna, zImportu);
    EXPECT_NE(wlasna, bezKonta);
    EXPECT_EQ(
        db->scalar(u"SELECT NAZWA || ' ' || BANK_KONTO FROM KONTRAHENCI WHERE ID = ?"_s, {wlasna}).toString(),
        u"O'Brien 10 2030 0000 0000 0000 0000 0001"_s);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PRZELEWY WHERE KLIENT_ID = ?"_s, {zImportu}).toInt(), 0);
    EXPECT_EQ(db->scalar(u"SELECT MIASTO FROM KONTRAHENCI WHERE ID = ?"_s, {zImportu}).toString(), u"Cork"_s);
    EXPECT_EQ(ile(u"KONTRAHENCI"_s), 3);

    // the imported card's own payee and account still find it, in other letters and blanks
    struct Przypadek {
        QString nazwa, konto;
        qint64 karta;
    };
    for (const Przypadek &k : {Przypadek{u"o'brien"_s, u"10203000000000000000000099"_s, zImportu},
                               Przypadek{u"O'BRIEN"_s, u""_s, bezKonta},
                               Przypadek{u"O'Brien"_s, u" 10 2030-0000 0000 0000 0000 0001 "_s, wlasna}}) {
        Przelew p = przelew("1", 1, k.nazwa);
        p.KLIENT_KONTO = k.konto;
        EXPECT_FALSE(ZapiszPrzelew(*db, p).kontrahentDodany)
            << k.nazwa.toStdString() << " " << k.konto.toStdString();
        EXPECT_EQ(p.KLIENT_ID, k.karta) << k.nazwa.toStdString() << " " << k.konto.toStdString();
    }
    EXPECT_EQ(ile(u"KONTRAHENCI"_s), 3);
}

TEST_F(ZapisPrzelewuTest, AnIssuedRecurringPaymentIsMarkedBySaveOnly)
{
    db->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, u"Czynsz"_s}, {u"LASTWYSTAWM"_s, 0}});
    Przelew p = przelew("10");
    ZapiszPrzelew(*db, p, {std::nullopt, u"Czynsz"_s, 4});
    EXPECT_EQ(db->scalar(u"SELECT LASTWYSTAWM FROM CYKLICZNE"_s).toInt(), 4);
}

// A recurring payment is paid once for a month of a year: a second issue for it is refused inside
// the save, naming the payment and the transfer that paid it, and nothing is charged again.
TEST_F(ZapisPrzelewuTest, ARecurringPaymentIsIssuedOnceForItsMonth)
{
    suite_test::WaiveCompanyFileRule(u"recurring.mark"_s,
                                     u"a recurring payment marked issued by hand, as before transfers kept the mark"_s);
    const struct {
        const char *name;
        int ostatnio; // LASTWYSTAWM before, with no transfer recording it
        QList<std::pair<int, int>> wczesniej;
        std::pair<int, int> teraz;
        bool zapisany;
        const char *tekst; // a piece of the refusal
    } cases[] = {
        {"issued for March, again for March", 0, {{3, 2026}}, {3, 2026}, false,
         "Zapłata terminowa „Czynsz” jest już wystawiona za marzec 2026."},
        {"the refusal names the transfer", 0, {{3, 2026}}, {3, 2026}, false, "na kwotę 1 500,00"},
        {"issued for March, then for April", 0, {{3, 2026}}, {4, 2026}, true, ""},
        {"issued for March, next year's March", 0, {{3, 2025}}, {3, 2026}, true, ""},
        {"marked for March before transfers kept the mark", 3, {}, {3, 2026}, false, "za marzec 2026"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(u"DELETE FROM PRZELEWY"_s);
        db->execute(u"DELETE FROM CYKLICZNE"_s);
        db->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, u"Czynsz"_s}, {u"LASTWYSTAWM"_s, k.ostatnio}});
        for (const auto &[m, r] : k.wczesniej)
            wystawiony(m, r, "1500");
        db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?"_s, {kwota("8500")});
        QString odmowa;
        try {
            wystawiony(k.teraz.first, k.teraz.second, "1500");
        } catch (const OdmowaZapisu &e) {
            odmowa = e.tekst();
        }
        EXPECT_EQ(odmowa.isEmpty(), k.zapisany) << odmowa.toStdString();
        EXPECT_TRUE(odmowa.contains(QString::fromUtf8(k.tekst))) << odmowa.toStdString();
        EXPECT_EQ(stan(1), c(k.zapisany ? "7000" : "8500"));
        EXPECT_EQ(ile(u"PRZELEWY"_s), int(k.wczesniej.size()) + (k.zapisany ? 1 : 0));
    }
}

// Desk B (a process of its own) has "Czynsz" due for March and issues it; desk A issued it for
// March meanwhile: B's save is refused and the account is charged once.
TEST_F(ZapisPrzelewuTest, TwoDesksIssuingOneRecurringPaymentForAMonthStoreOneTransfer)
{
    platform::db::FieldValues v{{u"NAZWA"_s, u"Czynsz"_s},   {u"RODZAJ"_s, 1},
                                {u"LASTWYSTAWM"_s, 0},       {u"KLIENT_NAZWA"_s, u"Wynajmujący"_s},
                                {u"ZA_DOKUMENT_NAZWA"_s, u"Czynsz"_s}, {u"WARTOSC"_s, kwota("1500")}};
    db->insert(u"CYKLICZNE"_s, v);
    db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?"_s, {kwota("8500")});
    const QStringList b = desk(u"issue"_s, u"Czynsz"_s, u"3/2026"_s, [this] { wystawiony(3, 2026, "1500"); });
    ASSERT_EQ(b.size(), 2) << b.join(u'\n').toStdString();
    EXPECT_TRUE(b[0].startsWith(u"BOX Zapłata terminowa „Czynsz” jest już wystawiona za marzec 2026."_s))
        << b[0].toStdString();
    EXPECT_EQ(b[1], u"NOT SAVED"_s);
    EXPECT_EQ(stan(1), c("7000"));
    EXPECT_EQ(ile(u"PRZELEWY"_s), 1);
}

// Account 1 holds 1000,00; desk B (a process of its own) is about to send 600,00, which the
// account holds, so its clerk is not asked. When desk A sent 500,00 in between, B's save finds the
// account would go below zero and stores nothing; when nobody did, it is stored.
TEST_F(ZapisPrzelewuTest, ATransferAcrossDesksBeyondTheBalanceIsRefusedUnlessTheClerkWasAsked)
{
    for (const bool aWysyla : {true, false}) {
        SCOPED_TRACE(aWysyla ? "desk A sent one meanwhile" : "nobody did");
        db->execute(u"DELETE FROM PRZELEWY"_s);
        db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?"_s, {kwota("1000")});
        const QStringList b = desk(u"new"_s, u"1"_s, u"600"_s, [&] {
            if (!aWysyla)
                return;
            Przelew p = przelew("500");
            ZapisPrzelewu bezPytania;
            bezPytania.ponizejZera = false;
            ZapiszPrzelew(*db, p, bezPytania);
        });
        EXPECT_EQ(b.last(), aWysyla ? u"NOT SAVED"_s : u"SAVED"_s);
        if (aWysyla) {
            EXPECT_TRUE(b.first().contains(u"wyniósłby -100,00"_s)) << b.first().toStdString();
        }
        EXPECT_EQ(stan(1), aWysyla ? c("500") : c("400"));
    }
}

// A deleted transfer takes with it the mark it set on its recurring payment, whatever the payment
// is called by then, and only that mark.
TEST_F(ZapisPrzelewuTest, DeletingAnIssuedTransferMakesItsMonthDueAgain)
{
    const struct {
        const char *name;
        std::function<void(ZapisPrzelewuTest &)> kroki;
        int ostatnio; // LASTWYSTAWM after them
    } cases[] = {
        {"the issued transfer deleted",
         [](ZapisPrzelewuTest &t) { basPrzelewy::UsunPrzelew(*t.db, t.wystawiony(4)); }, 0},
        {"the payment renamed meanwhile",
         [](ZapisPrzelewuTest &t) {
             const qint32 id = t.wystawiony(4);
             t.db->execute(u"UPDATE CYKLICZNE SET NAZWA = 'Czynsz biuro'"_s);
             basPrzelewy::UsunPrzelew(*t.db, id);
         },
         0},
        {"issued for the month of two years, the earlier deleted",
         [](ZapisPrzelewuTest &t) {
             const qint32 id = t.wystawiony(4, 2024);
             t.wystawiony(4, 2025);
             basPrzelewy::UsunPrzelew(*t.db, id);
         },
         4},
        {"issued again for a later month",
         [](ZapisPrzelewuTest &t) {
             const qint32 id = t.wystawiony(4);
             t.wystawiony(5);
             basPrzelewy::UsunPrzelew(*t.db, id);
         },
         5},
        {"a transfer of its own deleted",
         [](ZapisPrzelewuTest &t) {
             t.wystawiony(4);
             basPrzelewy::UsunPrzelew(*t.db, t.nowy("10"));
         },
         4},
        {"a corrected issued transfer deleted",
         [](ZapisPrzelewuTest &t) {
             const qint32 id = t.wystawiony(4);
             t.popraw(id, "15");
             basPrzelewy::UsunPrzelew(*t.db, id);
         },
         0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(u"DELETE FROM PRZELEWY"_s);
        db->execute(u"DELETE FROM CYKLICZNE"_s);
        db->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, u"Czynsz"_s}, {u"LASTWYSTAWM"_s, 3}});
        k.kroki(*this);
        EXPECT_EQ(db->scalar(u"SELECT LASTWYSTAWM FROM CYKLICZNE"_s).toInt(), k.ostatnio);
    }
}

// Desks A and B read one transfer of 100,00; B (a process of its own) saves its copy with only
// the title changed. When A corrected it to 150,00 in between, B's save finds the transfer is not
// what it read, writes nothing and says what is stored, and A's charge stays; when nobody did, it
// is saved.
TEST_F(ZapisPrzelewuTest, ACorrectionOverAnotherDesksCorrectionIsRefusedWithTheStoredTransfer)
{
    const struct {
        const char *name;
        bool aPoprawia;
        const char16_t *wynik, *tytul;
        const char *kwota, *stan1;
    } cases[] = {{"desk A corrected it meanwhile", true, u"NOT SAVED", u"FV 1/2025", "150", "850"},
                 {"nobody corrected it", false, u"SAVED", u"FV 2/2025", "100", "900"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(u"DELETE FROM PRZELEWY"_s);
        db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?, STAN_KONTA2 = ?"_s, {kwota("1000"), kwota("500")});
        const qint32 id = nowy("100");
        const QStringList wiersze = desk(u"transfer"_s, QString::number(id), u"FV 2/2025"_s, [&] {
            if (!k.aPoprawia)
                return;
            const std::optional<Przelew> a = CzytajPrzelew(*db, id);
            Przelew p = *a;
            p.WARTOSC = c("150");
            ZapisPrzelewu zapis;
            zapis.poprawiany = id;
            ZapiszPrzelew(*db, p, zapis, &*a);
        });
        EXPECT_EQ(wiersze.last(), QString::fromUtf16(k.wynik));
        if (k.aPoprawia) {
            EXPECT_TRUE(wiersze.first().contains(u"zmieniony na innym stanowisku"_s)
                        && wiersze.first().contains(u"na kwotę 150,00 zł"_s))
                << wiersze.first().toStdString();
        }
        const std::optional<Przelew> teraz = CzytajPrzelew(*db, id);
        EXPECT_EQ(teraz->ZA_DOKUMENT_NAZWA, QString::fromUtf16(k.tytul));
        EXPECT_EQ(teraz->WARTOSC, c(k.kwota));
        EXPECT_EQ(stan(1), c(k.stan1));
    }
}

// Desks A and B show one counterparty card, recurring payment or the company's bank account; B
// (a process of its own) saves its copy with one field changed. When A stored a change in
// between, B's save finds the row is not what it read, writes nothing and says what is stored;
// when A deleted it, B is told so and nothing comes back; when nobody touched it, B's is stored.
// A transfer A issues meanwhile changes no field of these windows: B's save goes through and
// keeps its effect.
TEST_F(ZapisPrzelewuTest, AChangeOfACardPaymentOrBankAccountOverAnotherDesksIsRefused)
{
    const auto sql = [this](const QString &zapytanie) { return [this, zapytanie] { db->execute(zapytanie); }; };
    const auto platnosc = [this] { return czynsz(); };
    const auto bank = [this] {
        db->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Bank A', BANK_KONTO1 = '11 1111'"_s);
        return u"0"_s;
    };
    const struct {
        const char *name;
        const char16_t *edytor;
        std::function<QString()> wiersz;      // the row both desks read
        std::function<void()> zmianaA, usunA; // what desk A stores meanwhile; its deletion (none: not a case)
        const char16_t *tekstB;               // what B types into its field
        const char16_t *sql;                  // what is stored, of row ?
        const char16_t *poA, *poB;            // stored after A's change; after B's save alone
        const char16_t *odmowa;               // what B's refusal gives of the stored row; none: B saves
        const char *stan1;                    // the balance of account 1 after A's change
    } cases[] = {
        {"counterparty card", u"counterparty",
         [this] { return QString::number(kontrahent(u"Alfa"_s, u"Opole"_s)); },
         sql(u"UPDATE KONTRAHENCI SET BANK_KONTO = '99 8888'"_s), sql(u"DELETE FROM KONTRAHENCI"_s), u"Krótka 2",
         u"SELECT BANK_KONTO || ' | ' || COALESCE(ULICA, '') FROM KONTRAHENCI WHERE ID = ?", u"99 8888 | ",
         u"12 3456 | Krótka 2",
         u"Ten kontrahent został w międzyczasie zmieniony na innym stanowisku. Zmiany nie zostały zapisane. | "
         u"Zapisany kontrahent: Alfa, Opole, konto Bank 99 8888.",
         "1000"},
        {"recurring payment", u"payment", platnosc,
         [this] { db->execute(u"UPDATE CYKLICZNE SET WARTOSC = ?"_s, {kwota("150")}); },
         sql(u"DELETE FROM CYKLICZNE"_s), u"FV 2", u"SELECT ZA_DOKUMENT_NAZWA FROM CYKLICZNE WHERE NAZWA = ?",
         u"FV 1", u"FV 2",
         u"Ta zapłata została w międzyczasie zmieniona na innym stanowisku. Zmiany nie zostały zapisane. | "
         u"Zapisana zapłata: Czynsz, dla Spółdzielnia, tytułem FV 1, na kwotę 150,00 zł, płatna 10. dnia "
         u"miesiąca.",
         "1000"},
        {"recurring payment while A issues its transfer",
         u"payment",
         platnosc,
         [this] {
             Przelew p = przelew("150");
             ZapiszPrzelew(*db, p, {std::nullopt, u"Czynsz"_s, 3});
         },
         {},
         u"FV 2",
         u"SELECT ZA_DOKUMENT_NAZWA FROM CYKLICZNE WHERE NAZWA = ?",
         u"FV 2",
         u"FV 2",
         nullptr,
         "850"},
        {"bank account",
         u"company",
         bank,
         sql(u"UPDATE FIRMA SET BANK_KONTO1 = '99 9999'"_s),
         {},
         u"Bank B",
         u"SELECT BANK_NAZWA1 || ' | ' || BANK_KONTO1 FROM FIRMA WHERE ? IS NOT NULL",
         u"Bank A | 99 9999",
         u"Bank B | 11 1111",
         u"Dane zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie zostały zapisane. | "
         u"Zapisane dane: Konto 1 „99 9999”.",
         "1000"},
        {"settings",
         u"settings",
         [this] {
             db->execute(u"UPDATE Ustawienia2 SET MargLewy = 0, MargPrawy = 0"_s);
             return u"0"_s;
         },
         sql(u"UPDATE Ustawienia2 SET MargPrawy = 7"_s),
         {},
         u"5",
         u"SELECT MargLewy || ' | ' || MargPrawy FROM Ustawienia2 WHERE ? IS NOT NULL",
         u"0 | 7",
         u"5 | 0",
         u"Ustawienia zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie zostały zapisane. | "
         u"Zapisane ustawienia: marginesy: lewy 0, górny 7",
         "1000"},
        {"bank account while A issues a transfer from it",
         u"company",
         bank,
         [this] { nowy("150"); },
         {},
         u"Bank B",
         u"SELECT BANK_NAZWA1 || ' | ' || BANK_KONTO1 FROM FIRMA WHERE ? IS NOT NULL",
         u"Bank B | 11 1111",
         u"Bank B | 11 1111",
         nullptr,
         "850"},
    };
    enum Desk { Zmienia, Usuwa, Nic };
    for (const auto &k : cases) {
        for (const Desk a : {Zmienia, Usuwa, Nic}) {
            if (a == Usuwa && !k.usunA)
                continue;
            SCOPED_TRACE(std::string(k.name) + (a == Zmienia ? ", A stored" : a == Usuwa ? ", A deleted it" : ""));
            db->execute(u"DELETE FROM PRZELEWY"_s);
            db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?"_s, {kwota("1000")});
            const QString id = k.wiersz();
            const QStringList wiersze = desk(QString::fromUtf16(k.edytor), id, QString::fromUtf16(k.tekstB), [&] {
                if (a == Zmienia)
                    k.zmianaA();
                else if (a == Usuwa)
                    k.usunA();
            });
            const bool odmowa = a == Usuwa || (a == Zmienia && k.odmowa);
            EXPECT_EQ(wiersze.last(), odmowa ? u"NOT SAVED"_s : u"SAVED"_s);
            const QVariant zapisany = db->scalar(QString::fromUtf16(k.sql), {id});
            if (a == Zmienia) {
                if (k.odmowa) {
                    EXPECT_TRUE(wiersze.first().contains(QString::fromUtf16(k.odmowa)))
                        << wiersze.first().toStdString();
                }
                EXPECT_EQ(zapisany.toString(), QString::fromUtf16(k.poA));
                EXPECT_EQ(stan(1), c(k.stan1));
            } else if (a == Usuwa) {
                EXPECT_TRUE(wiersze.first().contains(u"nie ma już w bazie"_s)) << wiersze.first().toStdString();
                EXPECT_FALSE(zapisany.isValid() && !zapisany.isNull()) << "nothing comes back";
            } else {
                EXPECT_EQ(zapisany.toString(), QString::fromUtf16(k.poB));
                EXPECT_EQ(stan(1), c("1000"));
            }
        }
    }
}

// Desk B shows a counterparty card or a recurring payment in its window, or a transfer in the
// browser's list, and deletes it; meanwhile desk A changes what B's window shows of it, deletes
// it, writes a column the window does not show (the card's mark of a chosen counterparty, the
// month a payment was last issued in, a transfer's title the list does not show) or does nothing.
// Over A's change or deletion nothing is deleted and B is told so plainly; otherwise B's deletion
// goes through.
TEST_F(ZapisPrzelewuTest, ADeletionOfACardPaymentOrTransferOverAnotherDesksChangeIsRefused)
{
    const auto sql = [this](const char16_t *zapytanie) {
        return [this, zapytanie](const QString &) { db->execute(QString::fromUtf16(zapytanie)); };
    };
    const auto popraw = [this](const char *kwota, const QString &tytul) {
        return [this, kwota, tytul](const QString &id) {
            Przelew p = przelew(kwota);
            p.ZA_DOKUMENT_NAZWA = tytul;
            ZapiszPrzelew(*db, p, {id.toInt(), {}, 0});
        };
    };
    const struct {
        const char *name;
        const char16_t *edytor;
        std::function<void(const QString &)> zmianaA; // what desk A does meanwhile to row `id`
        bool odmowa;                                  // B is refused
        const char16_t *sql;                          // what is stored of row ?
        const char16_t *po;                           // ... afterwards (none: the row is gone)
    } cases[] = {
        {"a card's account changed", u"counterparty", sql(u"UPDATE KONTRAHENCI SET BANK_KONTO = '99 8888'"), true,
         u"SELECT BANK_KONTO FROM KONTRAHENCI WHERE ID = ?", u"99 8888"},
        {"a card deleted", u"counterparty", sql(u"DELETE FROM KONTRAHENCI"), true,
         u"SELECT BANK_KONTO FROM KONTRAHENCI WHERE ID = ?", nullptr},
        {"a card marked chosen", u"counterparty", sql(u"UPDATE KONTRAHENCI SET WYBRANY = 1"), false,
         u"SELECT BANK_KONTO FROM KONTRAHENCI WHERE ID = ?", nullptr},
        {"a card alone", u"counterparty", {}, false, u"SELECT BANK_KONTO FROM KONTRAHENCI WHERE ID = ?", nullptr},
        {"a payment's title changed", u"payment", sql(u"UPDATE CYKLICZNE SET ZA_DOKUMENT_NAZWA = 'FV 9'"), true,
         u"SELECT ZA_DOKUMENT_NAZWA FROM CYKLICZNE WHERE NAZWA = ?", u"FV 9"},
        {"a payment deleted", u"payment", sql(u"DELETE FROM CYKLICZNE"), true,
         u"SELECT ZA_DOKUMENT_NAZWA FROM CYKLICZNE WHERE NAZWA = ?", nullptr},
        {"a payment issued as a transfer",
         u"payment",
         [this](const QString &) {
             Przelew p = przelew("100");
             ZapiszPrzelew(*db, p, {std::nullopt, u"Czynsz"_s, 3});
         },
         false, u"SELECT ZA_DOKUMENT_NAZWA FROM CYKLICZNE WHERE NAZWA = ?", nullptr},
        {"a payment alone", u"payment", {}, false, u"SELECT ZA_DOKUMENT_NAZWA FROM CYKLICZNE WHERE NAZWA = ?", nullptr},
        {"a transfer's amount corrected", u"transfer", popraw("150", u"FV 1/2025"_s), true,
         u"SELECT ZA_DOKUMENT_NAZWA FROM PRZELEWY WHERE ID = ?", u"FV 1/2025"},
        {"a transfer deleted", u"transfer", [this](const QString &id) { basPrzelewy::UsunPrzelew(*db, id.toInt()); },
         true, u"SELECT ZA_DOKUMENT_NAZWA FROM PRZELEWY WHERE ID = ?", nullptr},
        {"a transfer's title corrected", u"transfer", popraw("100", u"FV 2/2025"_s), false,
         u"SELECT ZA_DOKUMENT_NAZWA FROM PRZELEWY WHERE ID = ?", nullptr},
        {"a transfer alone", u"transfer", {}, false, u"SELECT ZA_DOKUMENT_NAZWA FROM PRZELEWY WHERE ID = ?", nullptr},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(u"DELETE FROM PRZELEWY"_s);
        db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?"_s, {kwota("1000")});
        const QStringView edytor(k.edytor);
        const QString id = edytor == u"counterparty" ? QString::number(kontrahent(u"Alfa"_s, u"Opole"_s))
            : edytor == u"payment"                   ? czynsz()
                                                     : QString::number(nowy("100"));
        const QStringList wiersze = desk(edytor.toString(), id, u"DELETE"_s, [&] {
            if (k.zmianaA)
                k.zmianaA(id);
        });
        if (k.odmowa) {
            const QString odmowa = edytor == u"counterparty"
                ? common::TekstUsunieciaNaInnymStanowisku(u"Ten kontrahent"_s, common::Rodzaj::Meski)
                : edytor == u"payment" ? common::TekstUsunieciaNaInnymStanowisku(u"Ta zapłata"_s, common::Rodzaj::Zenski)
                                       : common::TekstUsunieciaNaInnymStanowisku(u"Ten przelew"_s, common::Rodzaj::Meski);
            EXPECT_EQ(wiersze, QStringList({u"BOX "_s + odmowa, u"NOT SAVED"_s}));
        } else {
            EXPECT_EQ(wiersze, QStringList{u"SAVED"_s});
        }
        const QVariant zapisany = db->scalar(QString::fromUtf16(k.sql), {id});
        if (k.po)
            EXPECT_EQ(zapisany.toString(), QString::fromUtf16(k.po)) << "A's change stays";
        else
            EXPECT_FALSE(zapisany.isValid() && !zapisany.isNull()) << "the row is gone";
    }
}

// ---- the home-banking file ------------------------------------------------------------------

class PlikElixirTest : public FirmaTest { };

// A record read back field by field as a bank's import reads it.
TEST_F(PlikElixirTest, ARecordIsADomesticTransferOrderABankImports)
{
    const struct {
        const char *name;
        const char16_t *nazwa, *nazwa1, *ulica, *dom, *lokal, *kod, *miasto;
        const char16_t *zleceniodawca;
    } cases[] = {
        {"all parts", u"Hurtownia", u"Żółw", u"Długa", u"5", u"7", u"00-950", u"Warszawa",
         u"Hurtownia Żółw|Długa 5 7|00-950 Warszawa"},
        {"no house number nor postal code", u"Hurtownia", u"", u"Długa", u"", u"7", u"", u"Łódź",
         u"Hurtownia|Długa 7|Łódź"},
        {"a long name in parts of 35", u"Przedsiębiorstwo Handlowo-Usługowe \"Nowak\" i", u"Wspólnicy Spółka Jawna",
         u"Aleja Niepodległości", u"100", u"", u"00-001", u"Warszawa",
         u"Przedsiębiorstwo Handlowo-Usługowe|Nowak i Wspólnicy Spółka Jawna|Aleja Niepodległości 100|00-001 Warszawa"},
    };
    Przelew p;
    p.ID = 42;
    p.KONTO_FIRMY = u"61 1090 1014 0000 0712 1981 2874"_s;
    p.KLIENT_NAZWA = u"Spółdzielnia \"Dom\" | Biuro"_s;
    p.KLIENT_ULICA = u"Krótka 2"_s;
    p.KLIENT_KOD = u"30-001"_s;
    p.KLIENT_MIASTO = u"Kraków"_s;
    p.KLIENT_KONTO = u"57-1140-2004-0000-3002-0123-4567"_s;
    p.ZA_DOKUMENT_NAZWA = u"Faktura FV 123/2025 z dnia 04-03-2025 za czynsz i media, lokal 7, marzec"_s;
    p.DATA_DOKUMENTU = QDate(2025, 3, 5);
    p.WARTOSC = c("1234.565");
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(u"UPDATE FIRMA SET NAZWA = ?, NAZWA1 = ?, ULICA = ?, NR_DOMU = ?, NR_LOKALU = ?, KOD = ?, "
                    u"MIASTO = ?"_s,
                    {QString::fromUtf16(k.nazwa), QString::fromUtf16(k.nazwa1), QString::fromUtf16(k.ulica),
                     QString::fromUtf16(k.dom), QString::fromUtf16(k.lokal), QString::fromUtf16(k.kod),
                     QString::fromUtf16(k.miasto)});
        const std::optional<QString> w = PlikElixir::Wiersz(p, PlikElixir::CzytajZleceniodawce(*db));
        ASSERT_TRUE(w);
        const QStringList pola = PlikElixir::Pola(*w);
        const QStringList oczekiwane = {
            u"110"_s, u"20250305"_s, u"123457"_s, u"10901014"_s, u"0"_s, u"61109010140000071219812874"_s,
            u"57114020040000300201234567"_s, QString::fromUtf16(k.zleceniodawca),
            u"Spółdzielnia Dom Biuro|Krótka 2|30-001 Kraków"_s, u"0"_s, u"11402004"_s,
            u"Faktura FV 123/2025 z dnia|04-03-2025 za czynsz i media, lokal|7, marzec"_s, u""_s, u""_s, u"51"_s,
            u"42"_s};
        EXPECT_EQ(pola, oczekiwane) << w->toStdString();
        for (const QString &czesc : pola.join(u'|').split(u'|'))
            EXPECT_LE(czesc.size(), 35) << czesc.toStdString();
        EXPECT_EQ(w->count(u'"'), 2 * 9) << "every text quoted, no quote of its own";
    }

    p.KLIENT_KONTO = u"33 4444"_s;
    QString blad;
    EXPECT_FALSE(PlikElixir::Wiersz(p, {}, &blad));
    EXPECT_EQ(blad, u"Numer konta odbiorcy „33 4444” nie ma 26 cyfr."_s);
}

// The company's bank transfers with the option on, each saved as the editor saves it and followed
// by the file's write; the file read back record by record.
class PlikFirmyTest : public PlikElixirTest {
public:
    void SetUp() override
    {
        PlikElixirTest::SetUp();
        platform::settings::SetConfigDir(dir.filePath(u"ustawienia"_s));
        firma(*db, u"Firma Żółw"_s);
    }
    void TearDown() override
    {
        platform::settings::ResetForTests();
        PlikElixirTest::TearDown();
    }
    static void firma(platform::db::Database &baza, const QString &nazwa)
    {
        baza.execute(u"UPDATE FIRMA SET NAZWA = ?, BANK_KONTO1 = '61 1090 1014 0000 0712 1981 2874'"_s, {nazwa});
    }
    static Przelew przelew(const char *kwota, qint16 rodzaj = 1)
    {
        Przelew p;
        p.RODZAJ = rodzaj;
        p.BANKNR = 1;
        p.KONTO_FIRMY = u"61 1090 1014 0000 0712 1981 2874"_s;
        p.KLIENT_NAZWA = u"Odbiorca"_s;
        p.KLIENT_KONTO = u"57 1140 2004 0000 3002 0123 4567"_s;
        p.ZA_DOKUMENT_NAZWA = u"FV 1"_s;
        p.DATA_DOKUMENTU = QDate(2025, 3, 5);
        p.WARTOSC = c(kwota);
        return p;
    }
    // A new transfer saved with the option on, then the file written; its ID.
    static qint32 nowy(platform::db::Database &baza, const char *kwota, qint16 rodzaj = 1)
    {
        Przelew p = przelew(kwota, rodzaj);
        ZapisPrzelewu z;
        z.doPliku = true;
        ZapiszPrzelew(baza, p, z);
        EXPECT_EQ(PlikElixir::Zapisz(baza), QString());
        return p.ID;
    }
    // The transfer corrected to the amount, then the file written; what the user was told. A
    // transfer sent to the bank is corrected with the clerk's word, as the editor asks for it.
    static QString popraw(platform::db::Database &baza, qint32 id, const char *kwota)
    {
        Przelew p = *CzytajPrzelew(baza, id);
        p.WARTOSC = c(kwota);
        ZapisPrzelewu z;
        z.poprawiany = id;
        z.poWyslaniu = PlikElixir::WyslanyDoBanku(baza, id);
        ZapiszPrzelew(baza, p, z);
        return PlikElixir::Zapisz(baza);
    }
    // The transfer deleted, then the file written; what the user was told. A transfer sent to
    // the bank is deleted with the clerk's word, as the browser asks for it.
    static QString usun(platform::db::Database &baza, qint32 id)
    {
        basPrzelewy::UsunPrzelew(baza, id, PlikElixir::WyslanyDoBanku(baza, id));
        return PlikElixir::Zapisz(baza);
    }
    // Each record of the file as "<amount in grosze>/<ID>"; "(no file)" without one.
    static QStringList rekordy(const QString &plik)
    {
        QFile f(plik);
        if (!f.open(QIODevice::ReadOnly))
            return {u"(no file)"_s};
        QStringList r;
        for (const QString &w : QString::fromLatin1(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts))
            r << PlikElixir::Pola(w).value(2) + u"/"_s + PlikElixir::Pola(w).value(15);
        return r;
    }
    static QString r(qint32 grosze, qint32 id) { return u"%1/%2"_s.arg(grosze).arg(id); }
    // Each record of the file read back field by field, in Windows-1250; none without a file.
    static QList<QStringList> pola(const QString &plik)
    {
        QFile f(plik);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QStringList> r;
        for (const QString &w : platform::text::decode(f.readAll(), platform::text::CodePage::Windows1250)
                                    .text.split(u"\r\n"_s, Qt::SkipEmptyParts))
            r << PlikElixir::Pola(w);
        return r;
    }
    // The records of the transfers as the register holds them now, field by field.
    QList<QStringList> zRejestru(const QList<qint32> &ids)
    {
        const PlikElixir::Zleceniodawca z = PlikElixir::CzytajZleceniodawce(*db);
        QList<QStringList> r;
        for (const qint32 id : ids)
            r << PlikElixir::Pola(*PlikElixir::Wiersz(*CzytajPrzelew(*db, id), z));
        return r;
    }
    // No transfer and no file, taken or not; the next transfer is number 1 again.
    void odNowa(const QString &doBanku)
    {
        db->execute(u"DELETE FROM PLIK_BANKOWY"_s);
        db->execute(u"DELETE FROM PRZELEWY"_s);
        db->execute(u"DELETE FROM sqlite_sequence WHERE name = 'PRZELEWY'"_s);
        QFile::remove(PlikElixir::Plik(db->path()));
        QFile::remove(doBanku);
    }
    // The file taken to the bank holds, field by field, what it held when taken (`przed`), and
    // each transfer it held (`wyslane`) counts as sent.
    void wyslanyJakByl(const QString &doBanku, const QList<QStringList> &przed, const QList<qint32> &wyslane)
    {
        EXPECT_EQ(pola(doBanku), przed) << "the file the bank has, as it was taken";
        for (const qint32 id : wyslane)
            EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, id)) << id;
    }
    // A desk (a process of its own) doing `praca` (as the desk's "bankpause" takes it), held at the
    // step `krok` of its write while `wtedy` runs (the clerk taking the file); what it said, line by
    // line, once it went on.
    QStringList wstrzymanyW(const QString &krok, const QString &praca, const std::function<void()> &wtedy)
    {
        using namespace testing_support::desks;
        const QTemporaryDir folder;
        const QDir d(folder.path());
        auto b = startDesk(QStringLiteral(PRZELEWY_TRANSFER_DESK),
                           {db->path(), folder.path(), u"A"_s, u"bankpause"_s, krok, praca}, folder.path());
        EXPECT_TRUE(allReady(folder.path(), {u"A"_s}));
        EXPECT_TRUE(letAllGo(folder.path()));
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(d.filePath(u"at-step"_s)) && t.elapsed() < 20000)
            QThread::msleep(2);
        EXPECT_TRUE(QFile::exists(d.filePath(u"at-step"_s))) << "the desk reached its step " << krok.toStdString();
        wtedy();
        QFile dalej(d.filePath(u"on-step"_s));
        EXPECT_TRUE(dalej.open(QIODevice::WriteOnly));
        dalej.close();
        EXPECT_TRUE(b->waitForFinished(30000));
        return QString::fromUtf8(b->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The file's step `krok` runs `co` (the clerk taking the file, say) while the work runs.
    static void wKroku(const char *krok, const std::function<void()> &co, const std::function<void()> &praca)
    {
        g().KrokPlikuBankowego = [&](const char *k) {
            if (qstrcmp(k, krok) == 0)
                co();
        };
        praca();
        g().KrokPlikuBankowego = {};
    }
    // Another company's file `plik` of the company `nazwa`, paying from the same account number
    // as this company, its counterparty 1 `kontrahent` at the account `konto`; opened.
    std::unique_ptr<platform::db::Database> obcaFirma(const QString &plik, const QString &nazwa,
                                                      const QString &kontrahent, const QString &konto)
    {
        const QString sciezka = dir.filePath(plik);
        przelewy_test::NowaFirma(sciezka, {nazwa});
        auto o = platform::db::Database::open(sciezka);
        firma(*o, nazwa);
        o->insert(u"KONTRAHENCI"_s, {{u"ID"_s, 1}, {u"NAZWA"_s, kontrahent}, {u"BANK_KONTO"_s, konto}});
        return o;
    }
    // Omega's file: its transfers (ID and amount) to "Sklep Omega", each at its counterparty card.
    QString omega(const QList<std::pair<qint32, const char *>> &przelewy)
    {
        const QString sciezka = dir.filePath(u"omega.mdb"_s);
        auto o = obcaFirma(u"omega.mdb"_s, u"Omega"_s, u"Sklep Omega"_s, u"57 1140 2004 0000 3002 0123 4567"_s);
        for (const auto &[id, kwota] : przelewy) {
            Przelew p = przelew(kwota);
            o->insert(u"PRZELEWY"_s,
                      {{u"ID"_s, id},
                       {u"RODZAJ"_s, p.RODZAJ},
                       {u"BANKNR"_s, p.BANKNR},
                       {u"KONTO_FIRMY"_s, p.KONTO_FIRMY},
                       {u"KLIENT_ID"_s, 1},
                       {u"KLIENT_NAZWA"_s, u"Sklep Omega"_s},
                       {u"KLIENT_KONTO"_s, p.KLIENT_KONTO},
                       {u"ZA_DOKUMENT_NAZWA"_s, u"FV Omega"_s},
                       {u"DATA_DOKUMENTU"_s, p.DATA_DOKUMENTU},
                       {u"WARTOSC"_s, QVariant::fromValue(p.WARTOSC)}});
        }
        return sciezka;
    }
    // What the import tells of Omega's counterparty, its ID taken by this company's "Odbiorca".
    const QString kontrahentOmegi =
        u"Kontrahentów, których numery były już zajęte w tej firmie, zapisano pod nowymi "
        "numerami: nr 1 jako nr 2."_s;
    // The import of Omega's file into this company; what it told.
    QStringList importuj(const QString &sciezka)
    {
        auto o = platform::db::Database::open(sciezka);
        return przelewy_test::Importuj(*db, *o);
    }
};

// Two companies in one folder: each writes its own file, named after it, and a correction or a
// deletion in one never touches the other's records, though their transfers share IDs.
TEST_F(PlikFirmyTest, EachCompanyOfAFolderWritesItsOwnFile)
{
    auto b = otworz(u"drugafirma.mdb"_s, u"Firma B"_s);
    firma(*b, u"Firma B"_s);
    const QString plikA = PlikElixir::Plik(db->path()), plikB = PlikElixir::Plik(b->path());
    EXPECT_EQ(plikA, QDir(dir.path()).filePath(u"firma_Przelew.pli"_s));
    EXPECT_EQ(plikB, QDir(dir.path()).filePath(u"drugafirma_Przelew.pli"_s));

    const qint32 a1 = nowy(*db, "100");
    const qint32 b1 = nowy(*b, "7.77");
    ASSERT_EQ(a1, b1) << "the fault shows when both hold a transfer of one ID";
    EXPECT_EQ(popraw(*b, b1, "8.88"), QString());
    EXPECT_EQ(rekordy(plikA), QStringList{r(10000, a1)});
    EXPECT_EQ(rekordy(plikB), QStringList{r(888, b1)});
    // A's record read back whole, in Windows-1250: it is A's payer, not B's
    QFile f(plikA);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bajty = f.readAll();
    ASSERT_TRUE(bajty.endsWith("\r\n"));
    const QString tekst = platform::text::decode(bajty, platform::text::CodePage::Windows1250).text;
    EXPECT_EQ(PlikElixir::Pola(tekst.trimmed()),
              (QStringList{u"110"_s, u"20250305"_s, u"10000"_s, u"10901014"_s, u"0"_s,
                           u"61109010140000071219812874"_s, u"57114020040000300201234567"_s, u"Firma Żółw"_s,
                           u"Odbiorca"_s, u"0"_s, u"11402004"_s, u"FV 1"_s, u""_s, u""_s, u"51"_s,
                           QString::number(a1)}));
    EXPECT_TRUE(bajty.contains(platform::text::encode(u"Żółw"_s, platform::text::CodePage::Windows1250).bytes));

    EXPECT_EQ(usun(*b, b1), QString());
    EXPECT_EQ(rekordy(plikB), QStringList{});
    EXPECT_EQ(rekordy(plikA), QStringList{r(10000, a1)});
    b.reset();
    EXPECT_TRUE(suite_test::ConsistentCompanyFile(dir.filePath(u"drugafirma.mdb"_s)));
}

// The file holds the register's bank transfers as they stand: a correction rewrites the record,
// a deletion takes it out, a transfer saved without the option or of another kind never enters.
TEST_F(PlikFirmyTest, TheFileFollowsACorrectionAndADeletion)
{
    const QString plik = PlikElixir::Plik(db->path());
    const qint32 a = nowy(*db, "50"), b = nowy(*db, "7.77"), d = nowy(*db, "1");
    Przelew bezOpcji = przelew("3");
    ZapiszPrzelew(*db, bezOpcji);
    nowy(*db, "4", 2);
    EXPECT_EQ(PlikElixir::Zapisz(*db), QString());
    EXPECT_EQ(popraw(*db, a, "55.55"), QString());
    EXPECT_EQ(usun(*db, b), QString());
    EXPECT_EQ(popraw(*db, bezOpcji.ID, "33"), QString());
    EXPECT_EQ(rekordy(plik), (QStringList{r(5555, a), r(100, d)}));
    EXPECT_FALSE(QFile::exists(PlikElixir::NowyPlik(plik)));
    // where the clerk picks the file to send, the file stands alone beside the company's: the
    // lock and what a write leaves are in a hidden folder
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{u"firma.mdb"_s, u"firma_Przelew.pli"_s}));
}

// A record added to the end of the file keeps the file's second name it made and removes those
// earlier additions left (a desk stopped before it removed its own), and nothing of another
// company's file or a folder of that name.
TEST_F(PlikFirmyTest, ARecordAddedRemovesTheSecondNamesEarlierAdditionsLeft)
{
    const QString plik = PlikElixir::Plik(db->path());
    nowy(*db, "1");
    nowy(*db, "2");
    const QDir pomocniczy(dir.filePath(u".przelewy"_s));
    for (const QString &n : {u"firma_Przelew.pli.dopisywany-0"_s, u"firma_Przelew.pli.dopisywany-7"_s,
                             u"inna_Przelew.pli.dopisywany-1"_s}) {
        QFile f(pomocniczy.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n.toStdString();
    }
    ASSERT_TRUE(pomocniczy.mkpath(u"firma_Przelew.pli.dopisywany-99/x"_s));
    const qint32 b = nowy(*db, "3");
    EXPECT_EQ(rekordy(plik).size(), 3);
    const qint64 generacja = db->scalar(u"SELECT GENERACJA FROM PLIK_BANKOWY_STAN"_s).toLongLong();
    ASSERT_GT(generacja, 1) << "the last record was added to the end";
    EXPECT_EQ(pomocniczy.entryList({u"*.dopisywany-*"_s}, QDir::Files | QDir::Dirs | QDir::Hidden, QDir::Name),
              (QStringList{u"firma_Przelew.pli.dopisywany-%1"_s.arg(generacja), u"firma_Przelew.pli.dopisywany-99"_s,
                           u"inna_Przelew.pli.dopisywany-1"_s}));
    EXPECT_TRUE(PlikElixir::MiejscePrzelewu(*db, b) == PlikElixir::Miejsce::WPliku);
}

// A new file that cannot be written leaves the file as it was and says why; the change waits in
// the company file and the next write brings the file up to date.
TEST_F(PlikFirmyTest, AFileThatCannotBeWrittenIsCompletedByTheNextWrite)
{
    const QString plik = PlikElixir::Plik(db->path());
    const qint32 a = nowy(*db, "50");
    ASSERT_TRUE(QDir().mkpath(PlikElixir::NowyPlik(plik) + u"/x"_s)); // a folder where the new file goes
    const QString uwaga = popraw(*db, a, "60");
    EXPECT_TRUE(uwaga.startsWith(u"Nie można zapisać pliku „%1”: "_s.arg(plik))) << uwaga.toStdString();
    EXPECT_TRUE(uwaga.contains(u"Zmienione przelewy trafią do niego przy następnym zapisie."_s)) << uwaga.toStdString();
    EXPECT_EQ(rekordy(plik), QStringList{r(5000, a)});
    ASSERT_TRUE(QDir(PlikElixir::NowyPlik(plik)).removeRecursively());
    EXPECT_EQ(PlikElixir::Zapisz(*db), QString());
    EXPECT_EQ(rekordy(plik), QStringList{r(6000, a)});
}

// The clerk takes the file away to send it to the bank: the next transfer starts a new file, and
// nothing the sent file held comes back into it, neither by a correction nor by a deletion; the
// clerk is asked before those changes, which do not reach the bank.
TEST_F(PlikFirmyTest, AFileTakenAwayIsSentAndNothingSentComesBack)
{
    const QString plik = PlikElixir::Plik(db->path());
    const QString wyslany = dir.filePath(u"do_banku.pli"_s);
    const qint32 a = nowy(*db, "10"), b = nowy(*db, "20");
    ASSERT_TRUE(QFile::rename(plik, wyslany));
    const qint32 c3 = nowy(*db, "30");
    EXPECT_EQ(rekordy(plik), QStringList{r(3000, c3)});
    EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, a)) << "the clerk is asked before the correction";
    EXPECT_FALSE(PlikElixir::WyslanyDoBanku(*db, c3));
    EXPECT_EQ(popraw(*db, a, "11"), QString()) << "and told nothing after it";
    EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, b)) << "the clerk is asked before the deletion";
    EXPECT_EQ(usun(*db, b), QString()) << "and told nothing after it";
    EXPECT_EQ(popraw(*db, c3, "33"), QString());
    EXPECT_EQ(rekordy(plik), QStringList{r(3300, c3)});
    EXPECT_EQ(rekordy(wyslany), (QStringList{r(1000, a), r(2000, b)})) << "the sent file is left alone";
    // a second correction of the sent one is asked about again and still brings nothing back
    EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, a));
    EXPECT_EQ(popraw(*db, a, "12"), QString());
    EXPECT_EQ(rekordy(plik), QStringList{r(3300, c3)});
}

// The clerk takes the file (transfers 1-3, 14 942,52 in all) while transfer 4 (700,23) is being
// saved: taken before its record is written, the file is not made again with 4 alone and then
// filled with 1-4 (which would pay 1-3 twice): 1-3 went to the bank, 4 starts the next file;
// taken while its record is written, 4 went with it. Each file read back field by field.
TEST_F(PlikFirmyTest, AFileTakenWhileATransferIsAddedIsNotMadeAgain)
{
    const QString plik = PlikElixir::Plik(db->path());
    const QString doBanku = dir.filePath(u"do_banku.pli"_s);
    const struct {
        const char *name;
        const char *krok;
        bool zCzwartym; // the file taken holds transfer 4
    } cases[] = {
        {"taken before the save's commit", "dopisanie", false},
        {"taken after the commit, before the record is written", "zatwierdzone", false},
        {"taken while the record is written", "dowiazanie", true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(u"DELETE FROM PLIK_BANKOWY"_s);
        QFile::remove(plik);
        QFile::remove(doBanku);
        const QList<qint32> wPliku = {nowy(*db, "5000.00"), nowy(*db, "4986.27"), nowy(*db, "4956.25")};
        const QList<QStringList> trzy = pola(plik);
        ASSERT_EQ(trzy, zRejestru(wPliku));
        qint32 czwarty = 0;
        wKroku(k.krok, [&] { ASSERT_TRUE(QFile::rename(plik, doBanku)); },
               [&] { czwarty = nowy(*db, "700.23"); });
        EXPECT_EQ(pola(doBanku), k.zCzwartym ? trzy + zRejestru({czwarty}) : trzy) << "the file the bank has";
        EXPECT_EQ(pola(plik), k.zCzwartym ? QList<QStringList>{} : zRejestru({czwarty})) << "the next file";
        for (const qint32 id : wPliku)
            EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, id)) << id;
        EXPECT_EQ(PlikElixir::WyslanyDoBanku(*db, czwarty), k.zCzwartym);
        // the next transfer joins 4 or starts a file of its own; nothing sent comes back
        const qint32 piaty = nowy(*db, "1.00");
        EXPECT_EQ(pola(plik), k.zCzwartym ? zRejestru({piaty}) : zRejestru({czwarty, piaty}));
        EXPECT_EQ(pola(doBanku), k.zCzwartym ? trzy + zRejestru({czwarty}) : trzy);
    }
}

// The clerk takes the file after a correction (4 409,81 -> 2 263,40) or a deletion decided the
// file anew and before the new file took its place: the new file is not put where the bank's
// was, with every transfer of it to be paid again. The file taken is sent with all it held, and
// the clerk is told the change never reached it; the next transfer starts a file of its own.
TEST_F(PlikFirmyTest, AFileTakenBeforeItsNewFileTakesItsPlaceIsNotPutBack)
{
    const QString plik = PlikElixir::Plik(db->path());
    const QString doBanku = dir.filePath(u"do_banku.pli"_s);
    enum Zmiana { Poprawka, Usuniecie };
    for (const Zmiana zmiana : {Poprawka, Usuniecie}) {
        SCOPED_TRACE(zmiana == Poprawka ? "a correction" : "a deletion");
        db->execute(u"DELETE FROM PLIK_BANKOWY"_s);
        QFile::remove(plik);
        QFile::remove(doBanku);
        const qint32 a = nowy(*db, "100.00"), b = nowy(*db, "4409.81"), c3 = nowy(*db, "300.00");
        const QList<QStringList> wyslane = pola(plik);
        QString uwaga;
        wKroku("decyzja", [&] { ASSERT_TRUE(QFile::rename(plik, doBanku)); },
               [&] { uwaga = zmiana == Poprawka ? popraw(*db, b, "2263.40") : usun(*db, b); });
        EXPECT_EQ(uwaga, zmiana == Poprawka
                             ? u"Przelew nr %1 z dnia 05-03-2025 dla Odbiorca na kwotę 2 263,40 zł był już w pliku "
                               "wysłanym do banku: jego poprawka nie trafi do pliku."_s.arg(b)
                             : u"Usunięty przelew nr %1 był już w pliku wysłanym do banku."_s.arg(b));
        EXPECT_FALSE(QFile::exists(plik)) << "nothing the bank has is put back";
        EXPECT_EQ(pola(doBanku), wyslane);
        EXPECT_EQ(pola(doBanku).value(1).value(2), u"440981"_s) << "the bank pays the amount it was sent";
        for (const qint32 id : {a, c3})
            EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, id));
        const qint32 d = nowy(*db, "50.00");
        EXPECT_EQ(pola(plik), zRejestru({d}));
        EXPECT_FALSE(QFile::exists(PlikElixir::NowyPlik(plik)));
    }
}

// On a disk where a file gets no second name (FAT, exFAT, some shares) a save cannot know later
// that its record reached the end of a file the clerk took: there the file is written whole.
// Transfers 1 (100,00) and 2 (200,00) in the file, the file taken, 3 (400,00) saved: the next
// file holds 400,00 alone, not 200,00 again.
TEST_F(PlikFirmyTest, WhereTheFileGetsNoSecondNameItIsWrittenWhole)
{
    const QString plik = PlikElixir::Plik(db->path());
    const QString doBanku = dir.filePath(u"do_banku.pli"_s);
    // every second name a save would give the file is refused, as such a disk refuses them
    for (int n = 1; n <= 6; ++n)
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u".przelewy/firma_Przelew.pli.dopisywany-%1/x"_s.arg(n))));
    const qint32 a = nowy(*db, "100.00"), b = nowy(*db, "200.00");
    ASSERT_EQ(pola(plik), zRejestru({a, b}));
    ASSERT_TRUE(QFile::rename(plik, doBanku));
    const qint32 c3 = nowy(*db, "400.00");
    EXPECT_EQ(pola(doBanku), zRejestru({a, b}));
    EXPECT_EQ(pola(plik), zRejestru({c3})) << "400,00 alone is due";
    EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, b));
    const qint32 d = nowy(*db, "0.50");
    EXPECT_EQ(pola(plik), zRejestru({c3, d}));
}

// The file is checked by its bytes, not by its length alone: an amount changed by hand at the
// same length (5 956,25 -> 9 956,25) is found by the next open and by the next save, and the
// file is written anew as the register holds it.
TEST_F(PlikFirmyTest, AFileEditedByHandIsWrittenAnewAsTheRegisterHoldsIt)
{
    const QString plik = PlikElixir::Plik(db->path());
    enum Nastepny { Otwarcie, Zapis };
    for (const Nastepny nastepny : {Otwarcie, Zapis}) {
        SCOPED_TRACE(nastepny == Otwarcie ? "the next open" : "the next save");
        db->execute(u"DELETE FROM PLIK_BANKOWY"_s);
        db->execute(u"DELETE FROM PRZELEWY"_s);
        QFile::remove(plik);
        const qint32 a = nowy(*db, "5956.25"), b = nowy(*db, "12.00");
        {
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bajty = f.readAll();
            ASSERT_EQ(bajty.count(",595625,"), 1);
            bajty.replace(",595625,", ",995625,");
            ASSERT_TRUE(f.seek(0));
            ASSERT_EQ(f.write(bajty), bajty.size());
        }
        QList<qint32> ids = {a, b};
        if (nastepny == Otwarcie)
            EXPECT_EQ(PlikElixir::Zapisz(*db), QString());
        else
            ids << nowy(*db, "7.00");
        EXPECT_EQ(pola(plik), zRejestru(ids));
        EXPECT_EQ(pola(plik).value(0).value(2), u"595625"_s);
    }
}

// Whatever moment a desk was stopped at, the next write finds from the company file and the new
// file left beside the old one what the file holds: a save committed but never written, a new
// file decided but not renamed into place, one renamed but not recorded; with the old file still
// there or already taken away to the bank. No transfer is lost, none goes to the bank twice.
TEST_F(PlikFirmyTest, TheNextWriteCompletesWhatAStoppedDeskLeft)
{
    const QString plik = PlikElixir::Plik(db->path());
    const QString nowyPlik = PlikElixir::NowyPlik(plik);
    enum Chwila { PoZapisie, PrzedZamiana, PoZamianie };
    for (const Chwila chwila : {PoZapisie, PrzedZamiana, PoZamianie})
        for (const bool doBanku : {false, true}) {
            SCOPED_TRACE(u"moment %1, file taken away: %2"_s.arg(int(chwila)).arg(doBanku).toStdString());
            db->execute(u"DELETE FROM PLIK_BANKOWY"_s);
            QFile::remove(plik);
            const qint32 a = nowy(*db, "10"); // in the file
            // b saved for the file; its desk stopped after the commit, or in its write
            Przelew pb = przelew("20");
            ZapiszPrzelew(*db, pb);
            PlikElixir::Dodaj(*db, pb.ID);
            const qint32 b = pb.ID;
            if (chwila != PoZapisie) {
                // what the write decided inside its transaction: both in the new file beside the old
                ASSERT_TRUE(QFile::copy(plik, nowyPlik));
                QFile n(nowyPlik);
                ASSERT_TRUE(n.open(QIODevice::Append));
                n.write(PlikElixir::Wiersz(pb, PlikElixir::CzytajZleceniodawce(*db))->toLatin1() + "\r\n");
                n.close();
                db->execute(u"UPDATE PLIK_BANKOWY SET NOWY = 2"_s); // both in the new file
                if (chwila == PoZamianie) {
                    ASSERT_TRUE(QFile::remove(plik));
                    ASSERT_TRUE(QFile::rename(nowyPlik, plik));
                }
            }
            QStringList wyslane;
            if (doBanku) {
                wyslane = rekordy(plik);
                ASSERT_TRUE(QFile::remove(plik));
            }
            EXPECT_EQ(PlikElixir::Zapisz(*db), QString());
            EXPECT_FALSE(QFile::exists(nowyPlik));
            // every transfer is in the bank's hands or in the file, once
            QStringList wszystkie = wyslane + (QFile::exists(plik) ? rekordy(plik) : QStringList{});
            wszystkie.sort();
            EXPECT_EQ(wszystkie, (QStringList{r(1000, a), r(2000, b)}));
            // and the next transfer's write brings nothing the bank has back
            const qint32 d = nowy(*db, "40");
            QStringList poNastepnym = wyslane + rekordy(plik);
            poNastepnym.sort();
            EXPECT_EQ(poNastepnym, (QStringList{r(1000, a), r(2000, b), r(4000, d)}));
            basPrzelewy::UsunPrzelew(*db, d);
            PlikElixir::Zapisz(*db);
        }
}

// A desk stopped at a step of the home-banking file's write: nothing after the step runs, what
// it committed stays, its lock goes with it, as when the desk is killed there.
struct Zatrzymany : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Stops the work at the `k`-th step (from 0) of the file's writes it reaches, as a killed desk
// stops; the steps it reached are added to `kroki`. True when the work ran to its end.
bool zatrzymanyNa(int k, const std::function<void()> &praca, QStringList *kroki = nullptr)
{
    int n = 0;
    g().KrokPlikuBankowego = [&](const char *krok) {
        if (kroki)
            *kroki << QString::fromLatin1(krok);
        if (n++ == k)
            throw Zatrzymany(krok);
    };
    bool koniec = true;
    try {
        praca();
    } catch (const Zatrzymany &) {
        koniec = false;
    }
    g().KrokPlikuBankowego = {};
    return koniec;
}

// Two faults in a row: a desk stopped at any step of its write of the file (a new transfer's, or
// a correction's), then the next desk stopped at any step of its own save and write, which first
// completes what the first left; the clerk takes the file to the bank between the two or not.
// The next open then leaves every transfer of the register in exactly one file, the current one
// holding each as the register holds it, in the order of their IDs.
TEST_F(PlikFirmyTest, TwoDesksStoppedOneAfterTheOtherAtAnyStepLeaveNothingTheNextOpenDoesNotComplete)
{
    const QString plik = PlikElixir::Plik(db->path());
    const QString wyslany = dir.filePath(u"do_banku.pli"_s);
    db->execute(u"PRAGMA synchronous = OFF"_s); // a desk stopped, not the machine: the disk keeps all
    enum Praca { Nowy, Poprawka };
    int przypadki = 0;
    for (const Praca pierwsza : {Nowy, Poprawka})
        for (const bool doBanku : {false, true})
            for (int x = 0, y = 0;;) {
                SCOPED_TRACE(u"first desk: %1, stopped at its step %2; file taken: %3; second desk stopped at "
                             "its step %4"_s.arg(pierwsza == Nowy ? u"new"_s : u"correction"_s)
                                 .arg(x)
                                 .arg(doBanku)
                                 .arg(y)
                                 .toStdString());
                // the register and the file as the first desk found them: two transfers in the file
                db->execute(u"DELETE FROM PLIK_BANKOWY"_s);
                db->execute(u"DELETE FROM PRZELEWY"_s);
                QFile::remove(plik);
                QFile::remove(wyslany);
                const qint32 a = nowy(*db, "10");
                nowy(*db, "494.51");
                if (zatrzymanyNa(x, [&] {
                        if (pierwsza == Nowy)
                            nowy(*db, "20");
                        else
                            popraw(*db, a, "11");
                    }))
                    break; // past the first desk's last step
                QStringList wyslane;
                if (doBanku && QFile::exists(plik)) {
                    wyslane = rekordy(plik);
                    ASSERT_TRUE(QFile::rename(plik, wyslany));
                }
                const bool drugaCala = zatrzymanyNa(y, [&] {
                    Przelew p = przelew("40");
                    ZapisPrzelewu z;
                    z.doPliku = true;
                    ZapiszPrzelew(*db, p, z);
                    PlikElixir::Zapisz(*db);
                });
                // the next open
                EXPECT_TRUE(zatrzymanyNa(-1, [&] { PlikElixir::Zapisz(*db); }));
                ++przypadki;

                QStringList rejestr;
                for (platform::db::RecordSet rs = db->query(u"SELECT ID, WARTOSC FROM PRZELEWY ORDER BY ID"_s);
                     !rs.eof(); rs.next())
                    rejestr << r(qint32(rs.value(1).value<Currency>().raw() / 100), rs.getInt(0));
                const QStringList teraz = QFile::exists(plik) ? rekordy(plik) : QStringList{};
                QMap<QString, int> razy;
                for (const QString &rekord : wyslane + teraz)
                    ++razy[rekord.section(u'/', 1)];
                for (const QString &rekord : rejestr)
                    EXPECT_EQ(razy.value(rekord.section(u'/', 1)), 1)
                        << rekord.toStdString() << " (sent: " << wyslane.join(u' ').toStdString()
                        << "; file: " << teraz.join(u' ').toStdString() << ")";
                EXPECT_EQ(razy.size(), rejestr.size()) << "no record of a transfer the register lacks";
                if (wyslane.isEmpty()) {
                    EXPECT_EQ(teraz, rejestr) << "the file holds the register, in order";
                }
                for (const QString &rekord : teraz)
                    EXPECT_TRUE(rejestr.contains(rekord)) << "stale: " << rekord.toStdString();
                EXPECT_FALSE(QFile::exists(PlikElixir::NowyPlik(plik)));
                if (drugaCala) {
                    ++x;
                    y = 0;
                } else {
                    ++y;
                }
            }
    std::cout << "pairs of stopped desks: " << przypadki << "\n";
    EXPECT_GT(przypadki, 8);
}

// The same with real desks killed (kill -9) at a step of their write: the first in its write,
// then the next, which completes it, at a step of its own; then the next open. The file read
// back field by field holds the register, 494,51 included. Where the clerk takes the file to
// the bank once the first desk is killed (its record committed but not written, or its
// correction's new file decided but not in place), the file taken keeps 10,00 and 20,00 as they
// were sent and the next file holds only what came after: nothing is paid twice.
TEST_F(PlikFirmyTest, TwoDesksKilledOneAfterTheOtherLeaveTheFileAsTheRegister)
{
    using namespace testing_support::desks;
    const QString plik = PlikElixir::Plik(db->path());
    const QString doBanku = dir.filePath(u"do_banku.pli"_s);
    const struct {
        const char *name;
        const char16_t *krokA, *pracaA, *krokB;
        bool wziety = false;        // the file taken to the bank between the two desks
        const char16_t *uwaga = u""; // what the next open tells the clerk
    } cases[] = {
        {"a correction killed before its rename, the next desk before its commit", u"decyzja", u"correct:1:11",
         u"dokonczenie"},
        {"a correction killed before its rename, the next desk after its commit", u"decyzja", u"correct:1:11",
         u"dokonczone"},
        {"a record killed after the commit, the next desk before its commit", u"zatwierdzone", u"new:494.51",
         u"dopisanie sprawdzone"},
        {"a record killed after its second name, the next desk before its commit", u"dowiazanie", u"new:494.51",
         u"dopisanie sprawdzone"},
        {"a correction killed with the file moved aside, the next desk before its commit", u"odsuniety",
         u"correct:1:11", u"dokonczenie"},
        {"a record killed after the commit, the file taken, the next desk before its rename", u"zatwierdzone",
         u"new:494.51", u"decyzja", true},
        {"a correction killed before its rename, the file taken, the next desk before its commit", u"decyzja",
         u"correct:1:11", u"dokonczenie", true,
         u"Przelew nr 1 z dnia 05-03-2025 dla Odbiorca na kwotę 11,00 zł był już w pliku wysłanym do banku: jego "
         u"poprawka nie trafi do pliku."},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        odNowa(doBanku);
        const QList<qint32> wyslane = {nowy(*db, "10"), nowy(*db, "20")};
        const QList<QStringList> przed = pola(plik);
        ASSERT_EQ(przed, zRejestru(wyslane));
        const auto biurko = [&](const char16_t *krok, const QString &praca, const QString &nazwa) {
            const QTemporaryDir folder;
            auto b = startDesk(QStringLiteral(PRZELEWY_TRANSFER_DESK),
                               {db->path(), folder.path(), nazwa, u"bankstop"_s, QString::fromUtf16(krok), praca},
                               folder.path());
            ASSERT_TRUE(allReady(folder.path(), {nazwa}));
            ASSERT_TRUE(letAllGo(folder.path()));
            ASSERT_TRUE(b->waitForFinished(30000));
            EXPECT_EQ(b->exitStatus(), QProcess::CrashExit) << "killed at its step";
        };
        biurko(k.krokA, QString::fromUtf16(k.pracaA), u"A"_s);
        if (k.wziety) {
            ASSERT_TRUE(QFile::rename(plik, doBanku));
        }
        biurko(k.krokB, u"new:40"_s, u"B"_s);
        EXPECT_EQ(PlikElixir::Zapisz(*db), QString::fromUtf16(k.uwaga)); // the next open
        if (k.wziety) {
            wyslanyJakByl(doBanku, przed, wyslane);
            EXPECT_EQ(przed.value(0).value(2), u"1000"_s);
            QList<qint32> poWyslaniu;
            for (platform::db::RecordSet rs = db->query(u"SELECT ID FROM PRZELEWY WHERE ID > ? ORDER BY ID"_s,
                                                        {wyslane.last()});
                 !rs.eof(); rs.next())
                poWyslaniu << rs.getInt(0);
            EXPECT_EQ(pola(plik), zRejestru(poWyslaniu)) << "the next file: what came after, once";
            EXPECT_FALSE(QFile::exists(PlikElixir::NowyPlik(plik)));
            continue;
        }

        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList wiersze = platform::text::decode(f.readAll(), platform::text::CodePage::Windows1250)
                                        .text.split(u"\r\n"_s, Qt::SkipEmptyParts);
        const PlikElixir::Zleceniodawca z = PlikElixir::CzytajZleceniodawce(*db);
        QStringList oczekiwane;
        for (platform::db::RecordSet rs = db->query(u"SELECT ID FROM PRZELEWY ORDER BY ID"_s); !rs.eof(); rs.next())
            oczekiwane << *PlikElixir::Wiersz(*CzytajPrzelew(*db, rs.getInt(0)), z);
        ASSERT_EQ(wiersze.size(), oczekiwane.size());
        for (qsizetype i = 0; i < wiersze.size(); ++i)
            EXPECT_EQ(PlikElixir::Pola(wiersze[i]), PlikElixir::Pola(oczekiwane[i])) << "record " << i + 1;
    }
}

// The clerk takes the file to the bank while a desk (a process of its own) is inside its save:
// after a new transfer's commit (700,23) and before its record is written, or after a
// correction's new file was decided (4 409,81 -> 2 263,40) and before it took the file's place.
// The file taken keeps what it held when taken, read back field by field; the new transfer
// starts the next file, the correction reaches no file and the desk says so; nothing the bank
// has is written again.
TEST_F(PlikFirmyTest, AFileTakenWhileAnotherDeskIsInsideItsSaveIsSentAsItWas)
{
    const QString plik = PlikElixir::Plik(db->path());
    const QString doBanku = dir.filePath(u"do_banku.pli"_s);
    const struct {
        const char *name;
        const char16_t *krok, *praca;
        bool nowyWNastepnym; // the desk's new transfer starts the next file
        const char16_t *powiedzial;
    } cases[] = {
        {"a new transfer, taken after its commit", u"zatwierdzone", u"new:700.23", true, u"SAVED"},
        {"a correction, taken after its new file was decided", u"decyzja", u"correct:2:2263.40", false,
         u"BOX Przelew nr 2 z dnia 05-03-2025 dla Odbiorca na kwotę 2 263,40 zł był już w pliku wysłanym do banku: "
         u"jego poprawka nie trafi do pliku."},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        odNowa(doBanku);
        const QList<qint32> wyslane = {nowy(*db, "100.00"), nowy(*db, "4409.81"), nowy(*db, "300.00")};
        const QList<QStringList> przed = pola(plik);
        ASSERT_EQ(przed, zRejestru(wyslane));

        const QStringList powiedzial =
            wstrzymanyW(QString::fromUtf16(k.krok), QString::fromUtf16(k.praca),
                        [&] { EXPECT_TRUE(QFile::rename(plik, doBanku)); }); // taken to the bank
        EXPECT_EQ(powiedzial.value(0), QString::fromUtf16(k.powiedzial));

        wyslanyJakByl(doBanku, przed, wyslane);
        EXPECT_EQ(przed.value(1).value(2), u"440981"_s);
        EXPECT_EQ(PlikElixir::Zapisz(*db), QString()) << "the next open";
        if (k.nowyWNastepnym) {
            const qint32 czwarty = db->scalar(u"SELECT MAX(ID) FROM PRZELEWY"_s).toInt();
            EXPECT_EQ(pola(plik), zRejestru({czwarty}));
            EXPECT_EQ(pola(plik).value(0).value(2), u"70023"_s);
        } else {
            EXPECT_FALSE(QFile::exists(plik)) << "nothing the bank has is put back";
        }
        EXPECT_FALSE(QFile::exists(PlikElixir::NowyPlik(plik)));
    }
}

// Two desks (processes of their own) correct and delete transfers of one file at once, each
// followed by its write of the file: every correction and deletion is stored, and the file holds
// every transfer as the register holds it, with no stale amount and no deleted one.
TEST_F(PlikFirmyTest, TwoDesksCorrectingAndDeletingAtOnceLeaveTheFileAsTheRegister)
{
    using namespace testing_support::desks;
    const QString plik = PlikElixir::Plik(db->path());
    QStringList zmiany[2];
    QStringList poZmianach; // each transfer as its last correction leaves it, the deleted ones gone
    for (int i = 1; i <= 24; ++i) {
        const qint32 id = nowy(*db, "100");
        for (int runda = 1; runda <= 3; ++runda)
            zmiany[id % 2] << u"%1:%2.%3"_s.arg(id).arg(id).arg(runda);
        if (id % 6 == 0)
            zmiany[id % 2] << u"%1:DELETE"_s.arg(id);
        else
            poZmianach << r(id * 100 + 30, id);
    }
    const QTemporaryDir folder;
    std::unique_ptr<QProcess> biurka[2];
    for (int k = 0; k < 2; ++k)
        biurka[k] = startDesk(QStringLiteral(PRZELEWY_TRANSFER_DESK),
                              {db->path(), folder.path(), u"D%1"_s.arg(k), u"bankfile"_s, zmiany[k].join(u','), u"-"_s},
                              folder.path());
    ASSERT_TRUE(allReady(folder.path(), {u"D0"_s, u"D1"_s}));
    ASSERT_TRUE(letAllGo(folder.path()));
    for (auto &b : biurka) {
        ASSERT_TRUE(b->waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(b->readAllStandardOutput()).trimmed(), u"SAVED"_s);
    }
    QStringList rejestr;
    for (platform::db::RecordSet rs = db->query(u"SELECT ID, WARTOSC FROM PRZELEWY ORDER BY ID"_s); !rs.eof();
         rs.next())
        rejestr << r(qint32(rs.value(1).value<Currency>().raw() / 100), rs.getInt(0));
    EXPECT_EQ(rejestr.size(), 20);
    EXPECT_EQ(rejestr, poZmianach) << "every correction and deletion stored";
    EXPECT_EQ(rekordy(plik), rejestr);
}

// Three desks (processes of their own) save new bank transfers for the file at once, the file
// holding 2 000 transfers: no save is refused, and the file then holds every transfer of the
// register, each record read back field by field as the register gives it, in the order of
// their IDs.
TEST_F(PlikFirmyTest, ThreeDesksSavingAtOnceAreNeverRefusedAndTheFileHoldsTheRegister)
{
    using namespace testing_support::desks;
    constexpr int WPliku = 2000, Zapisow = 12;
    const QString plik = PlikElixir::Plik(db->path());
    nowy(*db, "1");
    {
        platform::db::Transaction t(*db);
        Przelew p = *CzytajPrzelew(*db, 1);
        for (int i = 2; i <= WPliku; ++i) {
            p.WARTOSC = Currency::fromUnits(i);
            ZapiszPrzelew(*db, p);
            PlikElixir::Dodaj(*db, p.ID);
        }
        t.commit();
    }
    ASSERT_EQ(PlikElixir::Zapisz(*db), QString());
    ASSERT_EQ(rekordy(plik).size(), WPliku);

    const QTemporaryDir folder;
    const QStringList nazwy = {u"D0"_s, u"D1"_s, u"D2"_s};
    std::vector<std::unique_ptr<QProcess>> biurka;
    for (const QString &n : nazwy)
        biurka.push_back(startDesk(QStringLiteral(PRZELEWY_TRANSFER_DESK),
                                   {db->path(), folder.path(), n, u"banknew"_s, QString::number(Zapisow), u"-"_s},
                                   folder.path()));
    ASSERT_TRUE(allReady(folder.path(), nazwy));
    ASSERT_TRUE(letAllGo(folder.path()));
    for (auto &b : biurka) {
        ASSERT_TRUE(b->waitForFinished(120000));
        EXPECT_EQ(QString::fromUtf8(b->readAllStandardOutput()).trimmed(), u"SAVED"_s);
    }
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PRZELEWY"_s).toInt(), WPliku + 3 * Zapisow);
    EXPECT_GT(db->scalar(u"SELECT GENERACJA FROM PLIK_BANKOWY_STAN"_s).toInt(), 0)
        << "the saves added their records to the end of the file";

    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList wiersze = platform::text::decode(f.readAll(), platform::text::CodePage::Windows1250)
                                    .text.split(u"\r\n"_s, Qt::SkipEmptyParts);
    const PlikElixir::Zleceniodawca z = PlikElixir::CzytajZleceniodawce(*db);
    QStringList oczekiwane;
    for (platform::db::RecordSet rs = db->query(u"SELECT ID FROM PRZELEWY ORDER BY ID"_s); !rs.eof(); rs.next())
        oczekiwane << *PlikElixir::Wiersz(*CzytajPrzelew(*db, rs.getInt(0)), z);
    ASSERT_EQ(wiersze.size(), oczekiwane.size());
    for (qsizetype i = 0; i < wiersze.size(); ++i)
        ASSERT_EQ(PlikElixir::Pola(wiersze[i]), PlikElixir::Pola(oczekiwane[i])) << "record " << i + 1;
}

// The clerk takes the file while a desk (a process of its own) is held at a step of its write,
// at every step the program lists for it (PlikElixir::Kroki), each reached by the first of the
// works below that passes it: a new transfer (700,23), a correction of 4 409,81 to 2 263,40, its
// deletion, or the next open completing a correction stopped once its new file was decided or a
// record cut halfway. Transfers 1-3 are in the file, the last two added to its end. Once the desk
// goes on and the next open writes, each transfer of the register is in exactly one file, the one
// taken or the current one; the current one holds each as the register holds it, field by field;
// each taken counts as sent and no other does; a correction or a deletion that missed the file
// taken is told to the clerk by the desk or the next open; nothing the bank has comes back.
TEST_F(PlikFirmyTest, AFileTakenAtAnyStepOfAnyWriteIsSentOnceAndNeverMadeAgain)
{
    const QString plik = PlikElixir::Plik(db->path());
    const QString doBanku = dir.filePath(u"do_banku.pli"_s);
    db->execute(u"PRAGMA synchronous = OFF"_s); // a desk stopped, not the machine: the disk keeps all
    enum Przygotowanie { Nic, PoprawkaPoDecyzji, RekordPrzerwany };
    const struct Praca {
        const char *name;
        Przygotowanie przygotowanie;
        const char16_t *praca;    // the desk's work
        std::function<void()> tu; // the same work in this process
    } prace[] = {
        {"a new transfer", Nic, u"new:700.23", [&] { nowy(*db, "700.23"); }},
        {"a correction", Nic, u"correct:2:2263.40", [&] { popraw(*db, 2, "2263.40"); }},
        {"a deletion", Nic, u"delete:2", [&] { usun(*db, 2); }},
        {"the next open after a correction stopped once decided", PoprawkaPoDecyzji, u"open",
         [&] { PlikElixir::Zapisz(*db); }},
        {"the next open after a record cut halfway", RekordPrzerwany, u"open", [&] { PlikElixir::Zapisz(*db); }},
    };
    // this process stopped at the step, as a killed desk stops
    const auto zatrzymanyW = [](const char *krok, const std::function<void()> &praca) {
        g().KrokPlikuBankowego = [krok](const char *k) {
            if (qstrcmp(k, krok) == 0)
                throw Zatrzymany(k);
        };
        try {
            praca();
        } catch (const Zatrzymany &) {
        }
        g().KrokPlikuBankowego = {};
    };
    const auto przygotuj = [&](Przygotowanie p) {
        odNowa(doBanku);
        const QList<qint32> trzy = {nowy(*db, "100.00"), nowy(*db, "4409.81"), nowy(*db, "300.00")};
        ASSERT_EQ(trzy, (QList<qint32>{1, 2, 3}));
        ASSERT_EQ(pola(plik), zRejestru(trzy));
        if (p == PoprawkaPoDecyzji)
            zatrzymanyW("decyzja", [&] { popraw(*db, 1, "11.00"); });
        if (p == RekordPrzerwany) {
            zatrzymanyW("dowiazanie", [&] { nowy(*db, "55.00"); });
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("110,20250305,55");
        }
    };
    // the steps each work passes
    QList<QStringList> kroki;
    for (const Praca &p : prace) {
        przygotuj(p.przygotowanie);
        QStringList k;
        g().KrokPlikuBankowego = [&](const char *krok) { k << QString::fromLatin1(krok); };
        p.tu();
        g().KrokPlikuBankowego = {};
        kroki << k;
    }
    for (const char *krok : PlikElixir::Kroki) {
        const qsizetype n = std::find_if(kroki.cbegin(), kroki.cend(),
                                         [&](const QStringList &k) { return k.contains(QString::fromLatin1(krok)); })
            - kroki.cbegin();
        ASSERT_LT(n, kroki.size()) << "no work passes the step " << krok;
        const Praca &p = prace[n];
        SCOPED_TRACE(u"%1, held at \"%2\""_s.arg(QString::fromLatin1(p.name), QString::fromLatin1(krok)).toStdString());
        przygotuj(p.przygotowanie);

        // taken to the bank, where a file stands (a file moved aside stays)
        QString powiedziane =
            wstrzymanyW(QString::fromLatin1(krok), QString::fromUtf16(p.praca), [&] {
                if (QFile::exists(plik)) {
                    EXPECT_TRUE(QFile::rename(plik, doBanku));
                }
            }).join(u'\n');
        powiedziane += u'\n' + PlikElixir::Zapisz(*db); // the next open

        const QList<QStringList> wyslane = pola(doBanku), teraz = pola(plik);
        QList<qint32> rejestr;
        for (platform::db::RecordSet rs = db->query(u"SELECT ID FROM PRZELEWY ORDER BY ID"_s); !rs.eof(); rs.next())
            rejestr << rs.getInt(0);
        QMap<qint32, int> razy;
        QSet<qint32> wyslaneId;
        for (const QStringList &r : wyslane + teraz)
            ++razy[r.value(15).toInt()];
        for (const QStringList &r : wyslane)
            wyslaneId.insert(r.value(15).toInt());
        for (const qint32 id : rejestr) {
            EXPECT_EQ(razy.value(id), 1) << "transfer " << id << " in files: " << razy.value(id);
            EXPECT_EQ(PlikElixir::WyslanyDoBanku(*db, id), wyslaneId.contains(id)) << "transfer " << id;
        }
        for (const QStringList &r : teraz)
            EXPECT_EQ(r, zRejestru({r.value(15).toInt()}).value(0)) << "the current file as the register holds it";
        for (auto i = razy.cbegin(); i != razy.cend(); ++i)
            EXPECT_LE(i.value(), 1) << "transfer " << i.key() << " twice";
        for (const QStringList &r : wyslane) {
            const qint32 id = r.value(15).toInt();
            if (rejestr.contains(id) && r == zRejestru({id}).value(0))
                continue;
            // corrected or deleted after the file the bank has took it: the clerk was told
            const QStringList linie = powiedziane.split(u'\n');
            const bool powiedziano = std::any_of(linie.cbegin(), linie.cend(), [&](const QString &l) {
                return l.contains(u"nr %1 "_s.arg(id)) && l.contains(u"był już w pliku wysłanym do banku"_s);
            });
            EXPECT_TRUE(powiedziano) << "transfer " << id << " changed after it was sent; told: "
                                     << powiedziane.toStdString();
        }
        // the next transfer starts or joins the current file; nothing the bank has comes back
        const QList<QStringList> bank = wyslane;
        const qint32 nastepny = nowy(*db, "1.00");
        EXPECT_EQ(pola(doBanku), bank);
        EXPECT_TRUE(pola(plik).contains(zRejestru({nastepny}).value(0)));
        for (const QStringList &r : pola(plik))
            EXPECT_FALSE(wyslaneId.contains(r.value(15).toInt())) << "sent and back: " << r.value(15).toStdString();
        EXPECT_FALSE(QFile::exists(PlikElixir::NowyPlik(plik)));
    }
}

// Three desks (processes of their own) save new transfers for the file, correct and delete
// transfers at random, each followed by the file's write; meanwhile the clerk takes the file to
// the bank at random moments, and each desk is killed at a random moment. Half the
// rounds run where the file gets no second name (every save then writes it whole). Another
// company's file is imported at a random moment of each round, its numbers overlapping this
// company's latest and deleted ones: none of its transfers is ever in a file, and every transfer
// points at the card of its own payee and account (the desks pay one payee at two accounts, and
// one imported transfer comes at the card of the other). After each
// round and the next open, every transfer of the register is in exactly one file, taken or
// current, the current one as the register holds it; none is anywhere twice; the balance of the
// account is its opening less the transfers of the register. A new transfer is never refused, a
// correction or a deletion only of a transfer sent to the bank or gone; the run stores each kind
// (a slower machine runs a few more rounds for it).
// Sized for a short run here; scripts/przelewy_race.sh runs as many rounds as asked
// (PRZELEWY_RACE_ROUNDS; PRZELEWY_RACE_TAKES the times the file is taken a round;
// PRZELEWY_RACE_LINKS "yes", "no" or "both": whether the file gets second names).
TEST_F(PlikFirmyTest, DesksSavingCorrectingAndDeletingWhileTheFileIsTakenAtRandomSendEachTransferOnce)
{
    using namespace testing_support::desks;
    const QString plik = PlikElixir::Plik(db->path());
    const auto liczba = [](const char *zmienna, int bez) {
        return qEnvironmentVariableIsSet(zmienna) ? qEnvironmentVariableIntValue(zmienna) : bez;
    };
    const int rundy = liczba("PRZELEWY_RACE_ROUNDS", 4), wziecia = liczba("PRZELEWY_RACE_TAKES", 8);
    const QString dowiazania = qEnvironmentVariable("PRZELEWY_RACE_LINKS", u"both"_s);
    constexpr int Biurek = 3, RundaMs = 600;
    const Currency otwarcie = c("100000000");
    db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?"_s, {QVariant::fromValue(otwarcie)});
    nowy(*db, "1"); // the pattern of the desks' transfers
    QRandomGenerator los(114);
    QList<QList<QStringList>> doBanku; // every file taken, record by record
    QStringList wzieteRundy;           // the files taken in this round, read at its end
    int dwa = 0, brak = 0, nieaktualne = 0, zapisow = 0;
    int importow = 0, zaimportowanych = 0, wPlikachZImportu = 0, obcychKart = 0;
    KindTally rodzaje;   // what the desks stored and were refused of each kind, over the rounds
    int powiedziane = 0; // what the file's writes told the clerk
    // Each kind stored at least once: a slow machine (a sanitizer's build) does fewer in a round
    // and has a few more, up to three times the rounds asked.
    const QStringList rodzajeDesek = {u"new"_s, u"correction"_s, u"deletion"_s};
    int runda = 0;
    for (; runda < rundy || (runda < 3 * rundy && !rodzaje.neverStored(rodzajeDesek).isEmpty()); ++runda) {
        SCOPED_TRACE(runda);
        // where the file gets no second name: every name the next saves would give it is taken
        const bool bezDowiazan = dowiazania == u"no"_s || (dowiazania == u"both"_s && runda % 2 == 1);
        const qint64 generacja = db->scalar(u"SELECT COALESCE(MAX(GENERACJA), 0) FROM PLIK_BANKOWY_STAN"_s).toLongLong();
        for (qint64 g = generacja + 1; g <= generacja + 3; ++g) {
            const QString nazwa = dir.filePath(u".przelewy/firma_Przelew.pli.dopisywany-%1"_s.arg(g));
            QFile::remove(nazwa); // a second name a killed desk made before its commit
            if (bezDowiazan)
                ASSERT_TRUE(QDir().mkpath(nazwa + u"/x"_s));
            else
                QDir(nazwa).removeRecursively();
        }
        // another company's file, given its transfers by the importing desk: its card of the
        // desks' payee at another account
        const QString obca = dir.filePath(u"obca_%1.mdb"_s.arg(runda));
        obcaFirma(QFileInfo(obca).fileName(), u"Obca"_s, u"Odbiorca"_s, u"10 2030 0000 0000 0000 0000 0099"_s);
        const QTemporaryDir folder;
        std::vector<std::unique_ptr<QProcess>> biurka;
        QStringList nazwy;
        for (int k = 0; k < Biurek; ++k) {
            nazwy << u"D%1"_s.arg(k);
            biurka.push_back(startDesk(QStringLiteral(PRZELEWY_TRANSFER_DESK),
                                       {db->path(), folder.path(), nazwy.last(), u"bankrace"_s,
                                        QString::number(los.generate()), u"-"_s},
                                       folder.path()));
        }
        // the import, at a random moment of the round
        auto importujacy = startDesk(
            QStringLiteral(PRZELEWY_TRANSFER_DESK),
            {db->path(), folder.path(), u"I"_s, u"bankimport"_s, obca, QString::number(los.bounded(RundaMs))},
            folder.path());
        ASSERT_TRUE(allReady(folder.path(), nazwy + QStringList{u"I"_s}));
        // the moments of the round: the file taken, each desk killed once
        QList<std::pair<int, int>> chwile; // ms, what (-1: the file taken; else the desk killed)
        for (int i = 0; i < wziecia; ++i)
            chwile.append({los.bounded(RundaMs), -1});
        for (int k = 0; k < Biurek; ++k)
            chwile.append({los.bounded(RundaMs / 3, RundaMs), k});
        std::sort(chwile.begin(), chwile.end());
        ASSERT_TRUE(letAllGo(folder.path()));
        QElapsedTimer t;
        t.start();
        for (const auto &[ms, co] : std::as_const(chwile)) {
            while (t.elapsed() < ms)
                QThread::msleep(1);
            if (co >= 0) {
                biurka[std::size_t(co)]->kill();
                continue;
            }
            const QString wziety = dir.filePath(u"do_banku_%1.pli"_s.arg(doBanku.size() + wzieteRundy.size()));
            if (QFile::rename(plik, wziety))
                wzieteRundy << wziety;
        }
        for (auto &b : biurka)
            ASSERT_TRUE(b->waitForFinished(10000));
        importujacy->kill(); // it imports until the round ends
        ASSERT_TRUE(importujacy->waitForFinished(10000));
        for (const QString &l : recorded(folder.path(), u"I"_s)) {
            if (l.startsWith(u"import stored"_s)) {
                ++importow;
                zaimportowanych += l.section(u' ', 2, 2).toInt();
            } else
                ADD_FAILURE() << "the import: " << l.toStdString();
        }
        // a refusal the desk did not find harmless (a transfer sent to the bank, or gone), or
        // anything but a late change its file's write told, is a fault
        for (const QString &n : std::as_const(nazwy))
            for (const QString &l : recorded(folder.path(), n)) {
                const QString wynik = l.section(u' ', 1, 1);
                if (wynik == u"stored"_s)
                    rodzaje.stored(l.section(u' ', 0, 0));
                else if (wynik == u"refused"_s)
                    rodzaje.refused(l.section(u' ', 0, 0));
                else if (wynik == u"told"_s)
                    ++powiedziane;
                else
                    ADD_FAILURE() << "desk " << n.toStdString() << ": " << l.toStdString();
            }
        // what the bank gets of each file taken is read once the desks are done: a record a desk
        // had begun to add before the take lands in the file taken a moment after it
        for (const QString &wziety : std::as_const(wzieteRundy))
            doBanku << pola(wziety);
        wzieteRundy.clear();
        PlikElixir::Zapisz(*db); // the next open
        EXPECT_FALSE(QFile::exists(PlikElixir::NowyPlik(plik)));

        const QList<QStringList> teraz = pola(plik);
        QMap<qint32, int> razy;
        QSet<qint32> wyslane;
        int zImportuRundy = 0; // records of imported transfers in any file
        for (const QList<QStringList> &wziety : std::as_const(doBanku))
            for (const QStringList &r : wziety) {
                ++razy[r.value(15).toInt()];
                wyslane.insert(r.value(15).toInt());
                zImportuRundy += r.value(11) == u"FV Import"_s;
            }
        for (const QStringList &r : teraz) {
            ++razy[r.value(15).toInt()];
            zImportuRundy += r.value(11) == u"FV Import"_s;
        }
        Currency wRejestrze;
        int brakRundy = 0, dwaRundy = 0, nieaktualneRundy = 0, rejestr = 0;
        for (platform::db::RecordSet rs =
                 db->query(u"SELECT ID, WARTOSC, ZA_DOKUMENT_NAZWA FROM PRZELEWY ORDER BY ID"_s);
             !rs.eof(); rs.next()) {
            const qint32 id = rs.getInt(0);
            ++rejestr;
            if (rs.getString(2) == u"FV Import"_s) {
                // imported: outside every file, and charged to no account of this company
                if (PlikElixir::MiejscePrzelewu(*db, id) != PlikElixir::Miejsce::Poza)
                    ADD_FAILURE() << "imported transfer " << id << " in the home-banking file's record";
                continue;
            }
            wRejestrze += rs.value(1).value<Currency>();
            brakRundy += razy.value(id) == 0;
            if (PlikElixir::WyslanyDoBanku(*db, id) != wyslane.contains(id))
                ADD_FAILURE() << "transfer " << id << " sent in the register: " << PlikElixir::WyslanyDoBanku(*db, id);
        }
        for (auto i = razy.cbegin(); i != razy.cend(); ++i)
            dwaRundy += i.value() > 1;
        for (const QStringList &r : teraz)
            nieaktualneRundy += r != zRejestru({r.value(15).toInt()}).value(0);
        // each transfer at the card of its own payee and account
        const int obceRundy =
            db->scalar(u"SELECT COUNT(*) FROM PRZELEWY p LEFT JOIN KONTRAHENCI k ON k.ID = "
                       "p.KLIENT_ID WHERE k.ID IS NULL OR k.NAZWA IS NOT p.KLIENT_NAZWA OR %1 <> %2"_s.arg(
                           Firma::KluczKontaSql(u"k.BANK_KONTO"_s), Firma::KluczKontaSql(u"p.KLIENT_KONTO"_s)))
                .toInt();
        EXPECT_EQ(zImportuRundy, 0) << "imported transfers in a file";
        EXPECT_EQ(obceRundy, 0) << "transfers at another payee's card";
        wPlikachZImportu += zImportuRundy;
        obcychKart = obceRundy;
        EXPECT_EQ(brakRundy, 0) << "transfers in no file";
        EXPECT_EQ(dwaRundy, 0) << "transfers sent or held twice";
        EXPECT_EQ(nieaktualneRundy, 0) << "records of the current file not as the register holds them";
        EXPECT_EQ(basPrzelewy::KwotaZPola(db->scalar(u"SELECT STAN_KONTA1 FROM FIRMA"_s)), otwarcie - wRejestrze)
            << "the account's balance";
        brak = brakRundy;
        dwa = dwaRundy;
        nieaktualne = nieaktualneRundy;
        zapisow = rejestr;
    }
    qsizetype wyslanych = 0;
    for (const auto &wziety : std::as_const(doBanku))
        wyslanych += wziety.size();
    std::cout << "rounds: " << runda << " (second names: " << dowiazania.toStdString() << ", the file taken "
              << wziecia << " times a round), files taken: " << doBanku.size() << ", records sent: " << wyslanych
              << ", transfers in the register: " << zapisow << ", sent or held twice: " << dwa
              << ", in no file: " << brak << ", stale in the current file: " << nieaktualne << "\n"
              << "imports: " << importow << " (" << zaimportowanych << " transfers of another company)"
              << ", imported transfers in a file: " << wPlikachZImportu
              << ", transfers at another payee's card: " << obcychKart << "\n"
              << "what the desks did: " << rodzaje.text()
              << "; changes told as too late for the bank: " << powiedziane << "\n";
    const QStringList nigdy = rodzaje.neverStored(rodzajeDesek);
    EXPECT_TRUE(nigdy.isEmpty()) << "never stored: " << nigdy.join(u", "_s).toStdString();
}

// This company's transfer 20 (276,03 zł) is deleted by a desk whose write of the home-banking
// file, the one to take it out of the file, has not run yet: the desk holds the write, or it was
// killed before it. Omega's file comes in then by the import, its transfers 19 (7,77 zł),
// 20 (200,21 zł to Sklep Omega) and 25 (3,33 zł): 19 and 20 take 21 and 22, above every number
// this company gave, and are named; 25 keeps its own. The write takes 20 out of the file and puts
// none of Omega's in it; the clerk's next transfer is 26 and goes in.
TEST_F(PlikFirmyTest, AnImportTakesNoNumberADeskIsAboutToFreeAndPutsNothingInTheFile)
{
    using namespace testing_support::desks;
    const QString plik = PlikElixir::Plik(db->path());
    const QString zrodlo = omega({{19, "7.77"}, {20, "200.21"}, {25, "3.33"}});
    for (const bool zabity : {false, true}) {
        SCOPED_TRACE(zabity ? "the desk killed before its write" : "the write held by the desk");
        odNowa(dir.filePath(u"nic.pli"_s));
        db->execute(u"DELETE FROM KONTRAHENCI"_s);
        db->execute(u"DELETE FROM sqlite_sequence WHERE name = 'KONTRAHENCI'"_s);
        QStringList wlasne;
        for (int i = 1; i <= 20; ++i) {
            const QByteArray kwota = i == 20 ? QByteArray("276.03") : QByteArray::number(i);
            ASSERT_EQ(nowy(*db, kwota.constData()), i);
            if (i < 20)
                wlasne << r(i * 100, i);
        }
        QStringList powiedziane;
        if (zabity) {
            const QTemporaryDir folder;
            auto b = startDesk(QStringLiteral(PRZELEWY_TRANSFER_DESK),
                               {db->path(), folder.path(), u"A"_s, u"bankstop"_s, u"blokada"_s, u"delete:20"_s},
                               folder.path());
            ASSERT_TRUE(allReady(folder.path(), {u"A"_s}));
            ASSERT_TRUE(letAllGo(folder.path()));
            ASSERT_TRUE(b->waitForFinished(30000));
            powiedziane = importuj(zrodlo);
            EXPECT_EQ(PlikElixir::Zapisz(*db), QString());
        } else {
            const QStringList desk =
                wstrzymanyW(u"blokada"_s, u"delete:20"_s, [&] { powiedziane = importuj(zrodlo); });
            EXPECT_EQ(desk, QStringList{u"SAVED"_s});
        }
        EXPECT_EQ(rekordy(plik), wlasne) << "this company's 1..19, none of Omega's";
        EXPECT_FALSE(CzytajPrzelew(*db, 20).has_value()) << "this company's 20 stays deleted";
        EXPECT_EQ(powiedziane,
                  (QStringList{u"Przelewy, których numery ta firma już nadała (także usuniętym i "
                               "wysłanym do banku), zapisano pod nowymi numerami: nr 19 jako nr 21, "
                               "nr 20 jako nr 22."_s,
                               kontrahentOmegi}));
        const std::optional<Przelew> omegi = CzytajPrzelew(*db, 22);
        EXPECT_EQ(omegi ? omegi->KLIENT_NAZWA + u" "_s
                          + common::basForm::KwotaTekst(QVariant::fromValue(omegi->WARTOSC))
                        : u"(none)"_s,
                  u"Sklep Omega 200,21 zł"_s);
        for (const qint32 id : {21, 22, 25})
            EXPECT_EQ(PlikElixir::MiejscePrzelewu(*db, id), PlikElixir::Miejsce::Poza) << id;
        EXPECT_EQ(nowy(*db, "5"), 26);
        EXPECT_EQ(rekordy(plik), wlasne + QStringList{r(500, 26)});
    }
}

// On a display: transfer 3 (300,00 zł) sent to the bank in its file and deleted since. Omega's
// transfer 3 (3,33 zł) comes in as 4, named; the file taken holds this company's 3 alone.
TEST_F(PlikFirmyTest, AnImportTakesNoNumberSentToTheBank)
{
    const QString plik = PlikElixir::Plik(db->path());
    const QString doBanku = dir.filePath(u"do_banku.pli"_s);
    nowy(*db, "1");
    nowy(*db, "2");
    ASSERT_EQ(nowy(*db, "300"), 3);
    ASSERT_TRUE(QFile::rename(plik, doBanku));
    EXPECT_EQ(usun(*db, 3), QString());
    EXPECT_FALSE(CzytajPrzelew(*db, 3).has_value());
    EXPECT_EQ(importuj(omega({{3, "3.33"}})),
              (QStringList{u"Przelewy, których numery ta firma już nadała (także usuniętym i wysłanym do banku), "
                           "zapisano pod nowymi numerami: nr 3 jako nr 4."_s,
                           kontrahentOmegi}));
    EXPECT_FALSE(CzytajPrzelew(*db, 3).has_value());
    EXPECT_EQ(CzytajPrzelew(*db, 4)->WARTOSC, c("3.33"));
    EXPECT_EQ(PlikElixir::Zapisz(*db), QString());
    EXPECT_EQ(rekordy(doBanku), (QStringList{r(100, 1), r(200, 2), r(30000, 3)}));
    EXPECT_EQ(rekordy(plik), QStringList{u"(no file)"_s});
    EXPECT_EQ(PlikElixir::MiejscePrzelewu(*db, 4), PlikElixir::Miejsce::Poza);
}

// A file of the version that marked each transfer of the file by W_PLIKU and DO_ZAPISU, its file
// taken to the bank with transfers 1 (10,00) and 2 (20,00): 1 corrected to 11,00 since and 2
// deleted since, the clerk not yet told of either (sent and to be written). After the upgrade the
// next write tells both, once, and writes neither into a file.
TEST_F(PlikFirmyTest, AnOlderFilesTransfersChangedAfterTheyWereSentAreToldByTheNextWrite)
{
    const QString plik = PlikElixir::Plik(db->path());
    const qint32 a = nowy(*db, "10"), b = nowy(*db, "20");
    ASSERT_TRUE(QFile::remove(plik)); // taken to the bank
    for (const char *k : {"STAN", "NOWY"})
        db->dropField(u"PLIK_BANKOWY"_s, QString::fromLatin1(k));
    for (const char *k : {"SKROT", "SKROT_PRZED", "NOWY_DLUGOSC", "NOWY_SKROT"})
        db->dropField(u"PLIK_BANKOWY_STAN"_s, QString::fromLatin1(k));
    using common::schema::numField;
    using platform::db::FieldType;
    db->addFields(u"PLIK_BANKOWY"_s,
                  {numField("W_PLIKU", FieldType::Integer, 0), numField("W_NOWYM", FieldType::Integer),
                   numField("DO_ZAPISU", FieldType::Boolean, false),
                   numField("NOWY_ZMIENIONY", FieldType::Boolean, false)});
    db->execute(u"UPDATE PLIK_BANKOWY SET W_PLIKU = 2, DO_ZAPISU = 1"_s);
    db->execute(u"UPDATE PRZELEWY SET WARTOSC = ? WHERE ID = ?"_s, {QVariant::fromValue(c("11")), a});
    db->execute(u"DELETE FROM PRZELEWY WHERE ID = ?"_s, {b});
    db->execute(u"PRAGMA user_version=15"_s);
    ASSERT_TRUE(PoprawBaze(*db).ok());

    EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, a));
    EXPECT_EQ(PlikElixir::Zapisz(*db),
              u"Przelew nr %1 z dnia 05-03-2025 dla Odbiorca na kwotę 11,00 zł był już w pliku wysłanym do banku: jego "
              "poprawka nie trafi do pliku.\r\nUsunięty przelew nr %2 był już w pliku wysłanym do banku."_s.arg(a).arg(b));
    EXPECT_FALSE(QFile::exists(plik)) << "nothing the bank has is written again";
    EXPECT_EQ(PlikElixir::Zapisz(*db), QString()) << "told once";
    EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, a));
    const qint32 d = nowy(*db, "40");
    EXPECT_EQ(pola(plik), zRejestru({d}));
}

// A desk stopped halfway through a record (55,00) it added to the end of the file holding 100,00
// and 200,00; the next write reads the file and, before it cuts the half record off, the clerk
// takes the file. The cut finds the file gone and the write is made again as for a file taken:
// 100,00 and 200,00 went to the bank, the clerk is told to check 55,00 at the bank, no error is
// shown and the next transfer starts a file of its own.
TEST_F(PlikFirmyTest, AFileTakenBeforeAHalfRecordIsCutOffIsSentAsItWas)
{
    const QString plik = PlikElixir::Plik(db->path());
    const QString doBanku = dir.filePath(u"do_banku.pli"_s);
    const qint32 a = nowy(*db, "100.00"), b = nowy(*db, "200.00");
    wKroku("dowiazanie", [] { throw Zatrzymany("dowiazanie"); }, [&] { EXPECT_THROW(nowy(*db, "55.00"), Zatrzymany); });
    const qint32 przerwany = db->scalar(u"SELECT MAX(ID) FROM PRZELEWY"_s).toInt();
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("110,20250305,55");
    }
    QString uwaga;
    bool wziety = false; // taken once: the write made again reads the file too
    wKroku("obejrzany", [&] { wziety = wziety || QFile::rename(plik, doBanku); },
           [&] { EXPECT_NO_THROW(uwaga = PlikElixir::Zapisz(*db)); });
    ASSERT_TRUE(wziety);
    EXPECT_TRUE(uwaga.startsWith(u"Przelew nr %1 z dnia 05-03-2025 dla Odbiorca na kwotę 55,00 zł mógł nie trafić do "
                                 "pliku wysłanego do banku"_s.arg(przerwany)))
        << uwaga.toStdString();
    EXPECT_EQ(pola(doBanku).mid(0, 2), zRejestru({a, b})) << "the file the bank has, as it was taken";
    for (const qint32 id : {a, b, przerwany})
        EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, id)) << id;
    EXPECT_FALSE(QFile::exists(plik)) << "nothing the bank has is written again";
    const qint32 d = nowy(*db, "40.00");
    EXPECT_EQ(pola(plik), zRejestru({d}));
}

// A desk saving and correcting transfers for the file is killed at random moments, and the clerk
// now and then takes the file away to the bank. After each kill the next write (as the next open
// makes it) leaves every transfer the register holds in exactly one file, the current one with
// its amount as stored; none is lost, none goes to the bank twice. Nothing is refused the desk,
// and the kills leave it storing both new transfers and corrections.
TEST_F(PlikFirmyTest, ADeskKilledAtAnyMomentLeavesNothingTheNextWriteDoesNotComplete)
{
    using namespace testing_support::desks;
    const QString plik = PlikElixir::Plik(db->path());
    nowy(*db, "1"); // the pattern of the desk's transfers
    constexpr int kZabicia = 24;
    QRandomGenerator los(90);
    QStringList wyslane; // the records of every file taken to the bank
    int wPliku = 0, doBanku = 0;
    KindTally rodzaje; // what the desk stored of each kind, over the kills
    for (int k = 0; k < kZabicia; ++k) {
        SCOPED_TRACE(k);
        const QTemporaryDir folder;
        auto b = startDesk(QStringLiteral(PRZELEWY_TRANSFER_DESK),
                           {db->path(), folder.path(), u"B"_s, u"bankloop"_s, u"-"_s, u"-"_s}, folder.path());
        ASSERT_TRUE(allReady(folder.path(), {u"B"_s}));
        ASSERT_TRUE(letAllGo(folder.path()));
        // killed once it has stored a new transfer and a correction, somewhere in the next saves
        QStringList powiedzial = linesUntil(*b, u"SAVED correction"_s);
        ASSERT_TRUE(!powiedzial.isEmpty() && powiedzial.last().startsWith(u"SAVED correction"_s))
            << powiedzial.join(u" / "_s).toStdString();
        QThread::msleep(los.bounded(0, 30));
        b->kill();
        ASSERT_TRUE(b->waitForFinished(10000));
        // nothing is refused the desk, and its writes have nothing to tell
        powiedzial += QString::fromUtf8(b->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &l : std::as_const(powiedzial)) {
            if (l.startsWith(u"SAVED "_s))
                rodzaje.stored(l.section(u' ', 1, 1));
            else
                ADD_FAILURE() << "the desk said: " << l.toStdString();
        }
        if (k % 3 == 2 && QFile::exists(plik)) {
            wyslane += rekordy(plik);
            ASSERT_TRUE(QFile::remove(plik));
            ++doBanku;
        }
        PlikElixir::Zapisz(*db);
        EXPECT_FALSE(QFile::exists(PlikElixir::NowyPlik(plik)));

        QMap<QString, QString> teraz; // ID -> amount in grosze, of the current file
        for (const QString &rekord : QFile::exists(plik) ? rekordy(plik) : QStringList{})
            teraz.insert(rekord.section(u'/', 1), rekord.section(u'/', 0, 0));
        QMap<QString, int> razy;
        for (const QString &rekord : wyslane + teraz.keys())
            ++razy[rekord.contains(u'/') ? rekord.section(u'/', 1) : rekord];
        int brak = 0, dwa = 0, nieaktualne = 0;
        for (platform::db::RecordSet rs = db->query(u"SELECT ID, WARTOSC FROM PRZELEWY ORDER BY ID"_s); !rs.eof();
             rs.next()) {
            const QString id = QString::number(rs.getInt(0));
            const int n = razy.value(id);
            brak += n == 0;
            dwa += n > 1;
            if (teraz.contains(id))
                nieaktualne += teraz.value(id) != QString::number(rs.value(1).value<Currency>().raw() / 100);
        }
        EXPECT_EQ(brak, 0) << "transfers in no file";
        EXPECT_EQ(dwa, 0) << "transfers sent or held twice";
        EXPECT_EQ(nieaktualne, 0) << "records of the current file not as the register holds them";
        wPliku = teraz.size();
    }
    std::cout << "kills: " << kZabicia << ", files taken to the bank: " << doBanku
              << ", records sent: " << wyslane.size() << ", in the last file: " << wPliku << "\n"
              << "what the desk did: " << rodzaje.text() << "\n";
    const QStringList nigdy = rodzaje.neverStored({u"new"_s, u"correction"_s});
    EXPECT_TRUE(nigdy.isEmpty()) << "never stored: " << nigdy.join(u", "_s).toStdString();
}

} // namespace
