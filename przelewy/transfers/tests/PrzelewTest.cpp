// The transfer row without windows: its save with the counterparty and the account balances in
// one transaction, its reading back, and the home-banking file.
#include "przelewy/transfers/Przelew.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/CodePage.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/transfers/tests/TransfersTestSupport.h"
#include "tests/support/Desks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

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
    // A transfer issued from the recurring payment "Czynsz" for the month.
    qint32 wystawiony(int miesiac)
    {
        Przelew p = przelew("10");
        return ZapiszPrzelew(*db, p, {std::nullopt, u"Czynsz"_s, miesiac}).id;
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

TEST_F(ZapisPrzelewuTest, AnIssuedRecurringPaymentIsMarkedBySaveOnly)
{
    db->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, u"Czynsz"_s}, {u"LASTWYSTAWM"_s, 0}});
    Przelew p = przelew("10");
    ZapiszPrzelew(*db, p, {std::nullopt, u"Czynsz"_s, 4});
    EXPECT_EQ(db->scalar(u"SELECT LASTWYSTAWM FROM CYKLICZNE"_s).toInt(), 4);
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
        {"issued twice for the month, one deleted",
         [](ZapisPrzelewuTest &t) {
             t.wystawiony(4);
             basPrzelewy::UsunPrzelew(*t.db, t.wystawiony(4));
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
    namespace desks = testing_support::desks;
    const struct {
        const char *name;
        bool aPoprawia;
        const char16_t *wynik, *tytul;
        const char *kwota, *stan1;
    } cases[] = {{"desk A corrected it meanwhile", true, u"NOT SAVED", u"FV 1/2025", "150", "850"},
                 {"nobody corrected it", false, u"SAVED", u"FV 2/2025", "100", "900"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const QTemporaryDir wymiana;
        db->execute(u"DELETE FROM PRZELEWY"_s);
        db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?, STAN_KONTA2 = ?"_s, {kwota("1000"), kwota("500")});
        const qint32 id = nowy("100");
        const auto b = desks::startDesk(QStringLiteral(PRZELEWY_TRANSFER_DESK),
                                        {db->path(), wymiana.path(), u"B"_s, QString::number(id), u"FV 2/2025"_s},
                                        wymiana.path());
        ASSERT_TRUE(b->waitForStarted(10000));
        ASSERT_TRUE(desks::allReady(wymiana.path(), {u"B"_s}));
        if (k.aPoprawia) {
            const std::optional<Przelew> a = CzytajPrzelew(*db, id);
            Przelew p = *a;
            p.WARTOSC = c("150");
            ZapisPrzelewu zapis;
            zapis.poprawiany = id;
            ZapiszPrzelew(*db, p, zapis, &*a);
        }
        ASSERT_TRUE(desks::letAllGo(wymiana.path()));
        ASSERT_TRUE(b->waitForFinished(30000));
        const QStringList wiersze = QString::fromUtf8(b->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(wiersze.isEmpty());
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

// ---- the home-banking file ------------------------------------------------------------------

class PlikElixirTest : public FirmaTest { };

TEST_F(PlikElixirTest, TheRecordOfATransferInTheLineWritersLayout)
{
    const struct {
        const char *name;
        const char16_t *nazwa, *nazwa1, *nip, *ulica, *dom, *lokal, *kod, *miasto;
        const char16_t *zleceniodawca, *adres, *miejscowosc;
    } cases[] = {
        {"all parts", u"Hurtownia", u"Żółw", u"123-456-32-18", u"Długa", u"5", u"7", u"00-950", u"Warszawa",
         u"Hurtownia Żółw 123-456-32-18", u"Długa 5 7", u"00-950 Warszawa"},
        {"no house number", u"Hurtownia", u"", u"", u"Długa", u"", u"7", u"", u"Łódź", u"Hurtownia  ", u"Długa 7",
         u" Łódź"},
        {"cut to 34", u"Przedsiębiorstwo Handlowo-Usługowe", u"Nowak", u"1",
         u"Aleja Niepodległości Rzeczypospolitej", u"100", u"", u"00-001", u"Warszawa",
         u"Przedsiębiorstwo Handlowo-Usługowe 1", u"Aleja Niepodległości Rzeczypospoli", u"00-001 Warszawa"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(
            u"UPDATE FIRMA SET NAZWA = ?, NAZWA1 = ?, firma_NIP = ?, ULICA = ?, NR_DOMU = ?, NR_LOKALU = ?, "
            u"KOD = ?, MIASTO = ?"_s,
            {QString::fromUtf16(k.nazwa), QString::fromUtf16(k.nazwa1), QString::fromUtf16(k.nip),
             QString::fromUtf16(k.ulica), QString::fromUtf16(k.dom), QString::fromUtf16(k.lokal),
             QString::fromUtf16(k.kod), QString::fromUtf16(k.miasto)});
        const PlikElixir::Zleceniodawca z = PlikElixir::CzytajZleceniodawce(*db);
        EXPECT_EQ(z.nazwa, QString::fromUtf16(k.zleceniodawca));
        EXPECT_EQ(z.adres, QString::fromUtf16(k.adres));
        EXPECT_EQ(z.miasto, QString::fromUtf16(k.miejscowosc));
    }

    Przelew p;
    p.KONTO_FIRMY = u"11 2222"_s;
    p.KLIENT_NAZWA = u"Odbiorca"_s;
    p.KLIENT_KONTO = u"33 4444"_s;
    p.ZA_DOKUMENT_NAZWA = u"FV 1"_s;
    p.DATA_DOKUMENTU = QDate(2025, 3, 4);
    p.WARTOSC = c("1234.565");
    EXPECT_EQ(PlikElixir::Wiersz(p, {u"Firma 1"_s, u"Długa 5"_s, u"00-950 Warszawa"_s}),
              u"20250304,11 2222 123457  Firma 1 Długa 5 00-950 Warszawa 33 4444 PLN  Odbiorca Przelew  FV 1 "_s);
}

TEST_F(PlikElixirTest, RecordsAreAppendedInWindows1250AndAFileThatCannotBeWrittenSaysWhy)
{
    platform::settings::SetConfigDir(dir.filePath(u"ustawienia"_s));
    const QString plik = PlikElixir::Plik(db->path());
    EXPECT_EQ(plik, QDir(dir.path()).filePath(u"Przelew.pli"_s)) << "beside the company database";
    QString blad;
    ASSERT_TRUE(PlikElixir::Dopisz(plik, u"20250304,Żółw "_s, blad));
    ASSERT_TRUE(PlikElixir::Dopisz(plik, u"20250305,Łódź "_s, blad));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        f.readAll(),
        platform::text::encode(u"20250304,Żółw \r\n20250305,Łódź \r\n"_s, platform::text::CodePage::Windows1250)
            .bytes);

    EXPECT_FALSE(PlikElixir::Dopisz(dir.filePath(u"brak/Przelew.pli"_s), u"x"_s, blad));
    EXPECT_FALSE(blad.isEmpty());
    platform::settings::ResetForTests();
}

} // namespace
