// The hand-offs of a payment to kasa and przelewy: what they hand over, when they ask and hand
// nothing, and how a program that cannot be reached or refuses is reported.

#include "SettlementsFixture.h"

#include "magazyn/core/basMain.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <optional>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace {

const QString DlugaNazwa = u"Przedsiębiorstwo Handlowo-Usługowe Żółw i Wspólnicy"_s.left(50);

class PaymentHandOffTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        basMain::SetParametr(u"wystaw_kasa"_s, true);
        basMain::SetParametr(u"wystaw_przelewy"_s, true);
        basMain::SetParametr(u"baza_kasa"_s, u"kasa.mdb"_s);
        basMain::SetParametr(u"baza_przelewy"_s, u"przelewy.mdb"_s);
        db->execute(u"UPDATE magazyny SET Nr_kasy=3 WHERE ID=1"_s);
        g().NrKasyMagazynu = 2; // as loaded with the warehouse, before the desk was changed
        faktura = sprzedaz(u"FVS"_s, u"7/2025"_s,
                           {{u"KLIENT_NAZWA"_s, DlugaNazwa}, {u"KLIENT_NAZWA2"_s, u" O'Brien Sp. z o.o."_s},
                            {u"KLIENT_ULICA"_s, u"Długa 5"_s}, {u"KLIENT_KOD"_s, u"00-950"_s},
                            {u"KLIENT_MIASTO"_s, u"Łódź"_s}, {u"KLIENT_NIP2"_s, u"123-456-32-18"_s}});
        dostawca = qint32(db->insert(u"kontrahenci"_s, {{u"NAZWA"_s, u"Hurtownia"_s},
                                                         {u"BANK_NAZWA"_s, u"Bank Śląski"_s},
                                                         {u"bank_konto"_s, u"12 1050 0000"_s}}));
        fvz = zakup(u"FVZ"_s, u"3/2025"_s, {{u"KLIENT_NAZWA"_s, u"Hurtownia"_s}, {u"KLIENT_NAZWA1"_s, u"Druga"_s},
                                             {u"NR_DOKUMENTU_DOSTAWCY"_s, u"FA/77/2025"_s},
                                             {u"NR_KLIENTA"_s, dostawca}});
        fvzk = zakup(u"FVZK"_s, u"1/2025"_s, {{u"KLIENT_NAZWA"_s, u"Hurtownia"_s},
                                               {u"NR_DOKUMENTU_DOSTAWCY"_s, u"KOR/1"_s}, {u"NR_KLIENTA"_s, dostawca}});
    }

    ServerLog log;
    PaymentHandOff handOff{recordingServers(log)};
    qint32 faktura = 0, dostawca = 0, fvz = 0, fvzk = 0;
};

ParametryPlatnosci kp(const QString &nazwa, const QString &dokument, Currency kwota)
{
    ParametryPlatnosci p;
    p.baza = u"kasa.mdb"_s;
    p.drukuj = true;
    p.rodzaj = u"KP"_s;
    p.nrKasyMagazynu = 2;
    p.nazwa = nazwa;
    p.ulica = u"Długa 5"_s;
    p.kod = u"00-950"_s;
    p.miasto = u"Łódź"_s;
    p.nip = u"123-456-32-18"_s;
    p.rodzajDokumentu = u"FVS"_s;
    p.dokument = dokument;
    p.kwota = kwota;
    p.data = QDate(2025, 6, 10);
    p.kasa = 3;
    return p;
}

TEST_F(PaymentHandOffTest, CashSlipsCarryTheDocumentAndTheDesk)
{
    ParametryPlatnosci kw;
    kw.baza = u"kasa.mdb"_s;
    kw.rodzaj = u"KW"_s;
    kw.nrKasyMagazynu = 2;
    kw.nazwa = u"Hurtownia"_s; // a KW passes the first part of the name alone
    kw.rodzajDokumentu = u"FVZ"_s;
    kw.dokument = u"FA/77/2025 z dnia: 02-05-2025"_s;
    kw.kwota = cur("50");
    kw.data = QDate(2025, 6, 10);
    kw.kasa = 3;
    ParametryPlatnosci korekta = kw;
    korekta.rodzajDokumentu = u"FVZK"_s;
    korekta.dokument = u"1/2025 z dnia: 02-05-2025"_s; // only an "FVZ" gives the supplier's number
    ParametryPlatnosci zero = kp(DlugaNazwa + u" O'Brien Sp. z o.o."_s, u"7/2025 z dnia: 02-05-2025"_s, Currency());
    zero.drukuj = false;

    const struct {
        const char *name;
        bool kp;
        const qint32 &id;
        const char *kwota;
        const char *forma;
        QList<int> answers; // the two questions: issue, then print
        std::optional<ParametryPlatnosci> handed;
    } cases[] = {
        {"a KP joins both parts of the name", true, faktura, "123,45", "Gotówka", {vbYes, vbYes},
         kp(DlugaNazwa + u" O'Brien Sp. z o.o."_s, u"7/2025 z dnia: 02-05-2025"_s, cur("123.45"))},
        {"the form in capitals without its accent", false, fvz, "50", "GOTOWKA", {vbYes, vbNo}, kw},
        {"the form in small letters", false, fvz, "50", "gotówka", {vbYes, vbNo}, kw},
        {"a purchase correction", false, fvzk, "50", "Gotówka", {vbYes, vbNo}, korekta},
        {"an amount of nothing is handed over", true, faktura, "0", "Gotówka", {vbYes, vbNo}, zero},
        {"an amount below nothing asks nothing", true, faktura, "-0,01", "Gotówka", {}, std::nullopt},
        {"a transfer is not cash", true, faktura, "10", "Przelew", {}, std::nullopt},
        {"no payment form", true, faktura, "10", "", {}, std::nullopt},
        {"No to the first question", true, faktura, "10", "Gotówka", {vbNo}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        log.kasa.clear();
        if (!c.answers.isEmpty())
            ScriptedUi::expectText(u"Wystawić dokument płatności?"_s, c.answers.at(0));
        if (c.answers.size() > 1)
            ScriptedUi::expectText(u"Czy wydrukować płatność?"_s, c.answers.at(1));
        handOff.WystawDokumentPlatnosci(c.kp, c.id, c.kp ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s,
                                        Currency::fromDecimalText(QString::fromUtf8(c.kwota)), QDate(2025, 6, 10),
                                        QString::fromUtf8(c.forma));
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ASSERT_EQ(log.kasa.size(), c.handed ? 1 : 0);
        if (c.handed) {
            EXPECT_EQ(log.kasa.first(), *c.handed);
        }
    }
    EXPECT_TRUE(log.przelewy.isEmpty());
}

TEST_F(PaymentHandOffTest, CashSlipsNeedTheSetting)
{
    basMain::SetParametr(u"wystaw_kasa"_s, false);
    handOff.WystawDokumentPlatnosci(true, faktura, u"dokumenty_sprzedazy"_s, cur("10"), dzis, u"Gotówka"_s);
    db->dropField(u"tParametry"_s, u"wystaw_kasa"_s); // a company without the setting: as off
    handOff.WystawDokumentPlatnosci(true, faktura, u"dokumenty_sprzedazy"_s, cur("10"), dzis, u"Gotówka"_s);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    EXPECT_TRUE(log.kasa.isEmpty());
}

TEST_F(PaymentHandOffTest, EmptyColumnsPassAsEmptyTexts)
{
    const qint32 pusty = sprzedaz(u"PAS"_s, u"9/2025"_s, {{u"KLIENT_NAZWA"_s, QVariant()}, {u"DATA_DOKUMENTU"_s, QVariant()}});
    ScriptedUi::expect(vbYes);
    ScriptedUi::expect(vbYes);
    handOff.WystawDokumentPlatnosci(true, pusty, u"dokumenty_sprzedazy"_s, cur("1"), dzis, u"Gotówka"_s);
    ASSERT_EQ(log.kasa.size(), 1);
    EXPECT_EQ(log.kasa.first().nazwa, QString());
    EXPECT_EQ(log.kasa.first().ulica, QString());
    EXPECT_EQ(log.kasa.first().dokument, u"9/2025 z dnia: "_s);
}

TEST_F(PaymentHandOffTest, TransfersCarryThePayeeAndItsBank)
{
    ParametryPrzelewu zakupu;
    zakupu.baza = u"przelewy.mdb"_s;
    zakupu.nazwa = u"Hurtownia"_s;
    zakupu.rodzajDokumentu = u"FVZ"_s;
    zakupu.dokument = u"FA/77/2025 z dnia: 02-05-2025"_s;
    zakupu.kwota = cur("99.99");
    zakupu.data = QDate(2025, 6, 12);
    zakupu.bank = u"Bank Śląski"_s;
    zakupu.konto = u"12 1050 0000"_s;
    ParametryPrzelewu korekta = zakupu; // by the table: the supplier's number for a correction too
    korekta.rodzajDokumentu = u"FVZK"_s;
    korekta.dokument = u"KOR/1 z dnia: 02-05-2025"_s;
    ParametryPrzelewu bezWydruku = zakupu;
    bezWydruku.drukuj = false;

    const struct {
        const char *name;
        const qint32 &id;
        const char *kwota;
        const char *forma;
        QList<int> answers;
        std::optional<ParametryPrzelewu> handed;
    } cases[] = {
        {"a purchase", fvz, "99,99", "przelew", {vbYes, vbYes}, zakupu},
        {"a purchase correction", fvzk, "99,99", "PRZELEW", {vbYes, vbYes}, korekta},
        {"No to printing", fvz, "99,99", "Przelew", {vbYes, vbNo}, bezWydruku},
        {"an amount of nothing", fvz, "0", "Przelew", {}, std::nullopt},
        {"cash", fvz, "10", "Gotówka", {}, std::nullopt},
        {"no payment form", fvz, "10", "", {}, std::nullopt},
        {"No to the first question", fvz, "10", "Przelew", {vbNo}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        log.przelewy.clear();
        if (!c.answers.isEmpty())
            ScriptedUi::expectText(u"Wystawić dokument przelewu?"_s, c.answers.at(0));
        if (c.answers.size() > 1)
            ScriptedUi::expectText(u"Czy wydrukować przelew?"_s, c.answers.at(1));
        handOff.WystawDokumentPrzelewu(c.id, u"dokumenty_zakupu"_s,
                                       Currency::fromDecimalText(QString::fromUtf8(c.kwota)), QDate(2025, 6, 12),
                                       QString::fromUtf8(c.forma));
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ASSERT_EQ(log.przelewy.size(), c.handed ? 1 : 0);
        if (c.handed) {
            EXPECT_EQ(log.przelewy.first(), *c.handed);
        }
    }
    EXPECT_TRUE(log.kasa.isEmpty());
}

TEST_F(PaymentHandOffTest, ASalesTransferNamesTheDocumentAndASupplierWithoutBankGivesEmptyTexts)
{
    const qint32 klient = qint32(db->insert(u"kontrahenci"_s, {{u"NAZWA"_s, u"Bez banku"_s}}));
    db->execute(u"UPDATE kontrahenci SET BANK_NAZWA=NULL WHERE ID=?"_s, {klient});
    db->execute(u"UPDATE dokumenty_sprzedazy SET NR_KLIENTA=? WHERE ID=?"_s, {klient, faktura});
    ScriptedUi::expect(vbYes);
    ScriptedUi::expect(vbYes);
    handOff.WystawDokumentPrzelewu(faktura, u"dokumenty_sprzedazy"_s, cur("5"), dzis, u"Przelew"_s);
    ASSERT_EQ(log.przelewy.size(), 1);
    EXPECT_EQ(log.przelewy.first().dokument, u"7/2025 z dnia: 02-05-2025"_s);
    EXPECT_EQ(log.przelewy.first().nazwa, DlugaNazwa); // one name column for a transfer
    EXPECT_EQ(log.przelewy.first().bank, QString());
    EXPECT_EQ(log.przelewy.first().konto, QString());
}

TEST_F(PaymentHandOffTest, ASupplierGoneFromTheCustomersHandsNothing)
{
    db->remove(u"kontrahenci"_s, u"ID"_s, dostawca);
    ScriptedUi::expectText(u"Wystawić dokument przelewu?"_s, vbYes);
    ScriptedUi::expectText(u"Czy wydrukować przelew?"_s, vbYes);
    ScriptedUi::expectText(u"Brak informacji o banku i koncie klienta"_s, vbOK);
    handOff.WystawDokumentPrzelewu(fvz, u"dokumenty_zakupu"_s, cur("5"), dzis, u"Przelew"_s);
    EXPECT_TRUE(log.przelewy.isEmpty());
}

// A program that cannot be started, a call that fails and a refusal are each said once, naming
// the program; the payment stays saved and nothing is tried again.
TEST_F(PaymentHandOffTest, AHandOffThatDoesNotGoThroughIsReported)
{
    struct Throwing final : IKasaServer, IPrzelewyServer {
        bool WystawPlatnosc(const ParametryPlatnosci &) override { throw std::runtime_error("pipe closed"); }
        bool WystawPrzelew(const ParametryPrzelewu &) override { throw std::runtime_error("pipe closed"); }
        void OtworzBaze(const QString &) override {}
        void ZamknijBaze() override {}
        void UruchomZBaza(const QString &) override {}
    };
    const struct {
        const char *name;
        PaymentServers servers;
        bool answer;
        const char16_t *kasa;
        const char16_t *przelewy;
        const char16_t *powod = u"";
    } cases[] = {
        {"no program", {}, true, u"Nie można uruchomić programu Duve.", u"Nie można uruchomić programu Dadudude."},
        {"the program refuses", recordingServers(log), false, u"Program Duve nie wystawił dokumentu płatności.",
         u"Program Dadudude nie wystawił przelewu."},
        {"the call fails",
         {[] { return std::make_unique<Throwing>(); }, [] { return std::make_unique<Throwing>(); }},
         true,
         u"Program Duve nie wystawił dokumentu płatności.",
         u"Program Dadudude nie wystawił przelewu.\r\npipe closed"},
        {"the program says why", recordingServers(log), false, u"Program Duve nie wystawił dokumentu płatności.",
         u"Program Dadudude nie wystawił przelewu.\r\nNie można otworzyć bazy", u"Nie można otworzyć bazy"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        log.answer = c.answer;
        log.powod = QString::fromUtf16(c.powod);
        PaymentHandOff h(c.servers);
        const bool wywolany = c.servers.kasa != nullptr;
        ScriptedUi::expect(vbYes);
        if (wywolany)
            ScriptedUi::expect(vbYes);
        ScriptedUi::expectText(QString::fromUtf16(c.kasa), vbOK);
        h.WystawDokumentPlatnosci(true, faktura, u"dokumenty_sprzedazy"_s, cur("10"), dzis, u"Gotówka"_s);
        ScriptedUi::expect(vbYes);
        if (wywolany)
            ScriptedUi::expect(vbYes);
        ScriptedUi::expectText(QString::fromUtf16(c.przelewy), vbOK);
        h.WystawDokumentPrzelewu(fvz, u"dokumenty_zakupu"_s, cur("10"), dzis, u"Przelew"_s);
        EXPECT_TRUE(ScriptedUi::log().last().text.endsWith(u"Płatność pozostaje zapisana."_s));
        EXPECT_EQ(log.kasa.size() + log.przelewy.size(), c.answer == false ? 2 : 0) << "each called once";
    }
}

} // namespace
