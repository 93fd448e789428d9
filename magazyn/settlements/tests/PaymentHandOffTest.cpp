// The hand-offs of a payment to kasa and przelewy: what they hand over, when they ask and hand
// nothing, and how a program that cannot be reached or refuses is reported.

#include "SettlementsFixture.h"

#include "magazyn/core/basMain.h"
#include "magazyn/schema/IdentyfikatorFirmy.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QFileInfo>
#include <optional>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace {

// The full text has 51 characters, so the cut to 50 drops its last letter and the name breaks off
// in the middle of a word, to be continued by the second name column.
const QString DlugaNazwa = u"Przedsiębiorstwo Handlowo-Usługowe Żółw i Wspólnicy"_s.left(50);

// Stores one sale, one supplier, one purchase and one purchase correction for each test, with both
// programs switched on. Tests call the hand-off directly, script the answers to its questions in
// ScriptedUi beforehand, and then read from the log what the recording servers were given.
class PaymentHandOffTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as everything after it uses the database and the
        // settings it prepares.
        SettlementsTest::SetUp();
        suite_test::WaiveCompanyFileRule(u"payments.handed-over"_s, u"the hand-off tried alone, for documents "
                                         u"stored by hand without the payment their save counts"_s);
        basMain::SetParametr(u"wystaw_kasa"_s, true);
        basMain::SetParametr(u"wystaw_przelewy"_s, true);
        // bare names: the files of that name in the suite's databases folder
        g().KatalogProgramu = u"/pakiet/"_s;
        basMain::SetParametr(u"baza_kasa"_s, u"kasa.mdb"_s);
        basMain::SetParametr(u"baza_przelewy"_s, u"przelewy.mdb"_s);
        // The warehouse row says desk 3 while the loaded value says 2. The slips are expected to
        // carry 3, which proves that the desk is read from the table at the hand-off.
        db->execute(u"UPDATE magazyny SET Nr_kasy=3 WHERE ID=1"_s);
        g().NrKasyMagazynu = 2; // as loaded with the warehouse, before the desk was changed
        // The second part of the name starts with its own blank, so the two parts join without a
        // separator. Its apostrophe must come through unchanged.
        faktura = sprzedaz(u"FVS"_s, u"7/2025"_s,
                           {{u"KLIENT_NAZWA"_s, DlugaNazwa}, {u"KLIENT_NAZWA2"_s, u" O'Brien Sp. z o.o."_s},
                            {u"KLIENT_ULICA"_s, u"Długa 5"_s}, {u"KLIENT_KOD"_s, u"00-950"_s},
                            {u"KLIENT_MIASTO"_s, u"Łódź"_s}, {u"KLIENT_NIP2"_s, u"123-456-32-18"_s}});
        dostawca = qint32(db->insert(u"kontrahenci"_s, {{u"NAZWA"_s, u"Hurtownia"_s},
                                                         {u"BANK_NAZWA"_s, u"Bank Jaworowy"_s},
                                                         {u"bank_konto"_s, u"12 1050 0000"_s}}));
        // The second name part is filled in so that a slip or transfer that wrongly joined it
        // would differ from the expected "Hurtownia".
        fvz = zakup(u"FVZ"_s, u"3/2025"_s, {{u"KLIENT_NAZWA"_s, u"Hurtownia"_s}, {u"KLIENT_NAZWA1"_s, u"Druga"_s},
                                             {u"NR_DOKUMENTU_DOSTAWCY"_s, u"FA/77/2025"_s},
                                             {u"NR_KLIENTA"_s, dostawca}});
        // The correction has a supplier's number of its own, KOR/1. A cash slip is expected to
        // pass it over for 1/2025, while a transfer is expected to use it.
        fvzk = zakup(u"FVZK"_s, u"1/2025"_s, {{u"KLIENT_NAZWA"_s, u"Hurtownia"_s},
                                               {u"NR_DOKUMENTU_DOSTAWCY"_s, u"KOR/1"_s}, {u"NR_KLIENTA"_s, dostawca}});
    }

    // The identity the hand-off gives a payment of that document.
    TozsamoscPlatnosci tozsamosc(const QString &tabela, const QString &rodzaj, qint32 id, Currency zaplacono = {}) const
    {
        // The number is read back from the table, while the date is fixed at 2 May 2025, the date
        // these documents are stored with. A document stored with another date needs its identity
        // built by hand.
        const QString numer = db->scalar(u"SELECT NR_ROZSZERZENIE FROM %1 WHERE ID=?"_s.arg(tabela), {id}).toString();
        // The table and the kind are joined into one text, for example "dokumenty_zakupu/FVZ",
        // which keeps equal ids in the sales and purchase tables apart.
        return {IdentyfikatorFirmy(*db), tabela + u'/' + rodzaj, numer, QDate(2025, 5, 2), id, zaplacono};
    }

    // Must stay above handOff: members are initialised in the order they are declared, and the
    // recording servers are built on this log. The hand-off exists before SetUp stores the
    // settings, so it has to look them up when it is called.
    ServerLog log;
    PaymentHandOff handOff{recordingServers(log)};
    qint32 faktura = 0, dostawca = 0, fvz = 0, fvzk = 0;
};

// Builds the slip expected for the fixture's sale. The payment's identity is left out, because it
// needs the database, and the caller has to add it before comparing.
ParametryPlatnosci kp(const QString &nazwa, const QString &dokument, Currency kwota)
{
    ParametryPlatnosci p;
    // The setting holds the bare name kasa.mdb and the program folder is /pakiet/, so the path
    // handed over gains the folder "bazy" between the two.
    p.baza = u"/pakiet/bazy/kasa.mdb"_s;
    p.drukuj = true;
    p.rodzaj = u"KP"_s;
    p.nrKasyMagazynu = 3; // the desk checked, not the one loaded with the warehouse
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
    // The expected purchase slip. It leaves drukuj at its default, and the cases that use it
    // answer No to the print question.
    ParametryPlatnosci kw;
    kw.baza = u"/pakiet/bazy/kasa.mdb"_s;
    kw.rodzaj = u"KW"_s;
    kw.nrKasyMagazynu = 3;
    kw.nazwa = u"Hurtownia"_s; // a KW passes the first part of the name alone
    kw.rodzajDokumentu = u"FVZ"_s;
    kw.dokument = u"FA/77/2025 z dnia: 02-05-2025"_s;
    kw.kwota = cur("50");
    kw.data = QDate(2025, 6, 10);
    kw.kasa = 3;
    kw.platnosc = tozsamosc(u"dokumenty_zakupu"_s, u"FVZ"_s, fvz);
    ParametryPlatnosci korekta = kw;
    // A correction keeps the supplier, amount and desk of the purchase slip, so just the kind, the
    // document text and the identity are replaced.
    korekta.rodzajDokumentu = u"FVZK"_s;
    korekta.dokument = u"1/2025 z dnia: 02-05-2025"_s; // only an "FVZ" gives the supplier's number
    korekta.platnosc = tozsamosc(u"dokumenty_zakupu"_s, u"FVZK"_s, fvzk);
    ParametryPlatnosci sprzedazKp = kp(DlugaNazwa + u" O'Brien Sp. z o.o."_s, u"7/2025 z dnia: 02-05-2025"_s, cur("123.45"));
    sprzedazKp.platnosc = tozsamosc(u"dokumenty_sprzedazy"_s, u"FVS"_s, faktura);

    const struct {
        const char *name;
        bool kp;
        const qint32 &id;
        const char *kwota;
        const char *forma;
        // The answers also state how many questions may appear: none when the amount, the form or
        // the setting rules a slip out, one when the first is answered No, and two when a slip is
        // issued.
        QList<int> answers; // the two questions: issue, then print
        std::optional<ParametryPlatnosci> handed;
    } cases[] = {
        {"a KP joins both parts of the name", true, faktura, "123,45", "Gotówka", {vbYes, vbYes}, sprzedazKp},
        {"the form in capitals without its accent", false, fvz, "50", "GOTOWKA", {vbYes, vbNo}, kw},
        {"the form in small letters", false, fvz, "50", "gotówka", {vbYes, vbNo}, kw},
        {"a purchase correction", false, fvzk, "50", "Gotówka", {vbYes, vbNo}, korekta},
        {"an amount of nothing asks nothing", true, faktura, "0", "Gotówka", {}, std::nullopt},
        {"an amount below nothing asks nothing", true, faktura, "-0,01", "Gotówka", {}, std::nullopt},
        {"a transfer is not cash", true, faktura, "10", "Przelew", {}, std::nullopt},
        {"no payment form", true, faktura, "10", "", {}, std::nullopt},
        {"No to the first question", true, faktura, "10", "Gotówka", {vbNo}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all the cases, so it is emptied to let the count below speak for
        // this case alone.
        log.kasa.clear();
        if (!c.answers.isEmpty())
            ScriptedUi::expectText(u"Wystawić dokument płatności?"_s, c.answers.at(0));
        if (c.answers.size() > 1)
            ScriptedUi::expectText(u"Czy wydrukować płatność?"_s, c.answers.at(1));
        // The empty argument is the sum counted as paid, zero here, which matches the default that
        // tozsamosc uses for the expected slips.
        handOff.WystawDokumentPlatnosci(c.kp, c.id, c.kp ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s,
                                        Currency::fromDecimalText(QString::fromUtf8(c.kwota)), {}, QDate(2025, 6, 10),
                                        QString::fromUtf8(c.forma));
        // An answer left over would mean that a question was not asked, and it would then be taken
        // by the first question of the next case.
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ASSERT_EQ(log.kasa.size(), c.handed ? 1 : 0);
        if (c.handed) {
            // The whole parameter set is compared at once, so a field that is wrongly filled fails
            // the case just as a missing one does.
            EXPECT_EQ(log.kasa.first(), *c.handed);
        }
    }
    EXPECT_TRUE(log.przelewy.isEmpty());
}

TEST_F(PaymentHandOffTest, CashSlipsNeedTheSetting)
{
    // The amount and the form would do for a slip, so the setting alone stops the hand-off, both
    // when it is off and when its column does not exist.
    basMain::SetParametr(u"wystaw_kasa"_s, false);
    handOff.WystawDokumentPlatnosci(true, faktura, u"dokumenty_sprzedazy"_s, cur("10"), {}, dzis, u"Gotówka"_s);
    db->dropField(u"tParametry"_s, u"wystaw_kasa"_s); // a company without the setting: as off
    handOff.WystawDokumentPlatnosci(true, faktura, u"dokumenty_sprzedazy"_s, cur("10"), {}, dzis, u"Gotówka"_s);
    // Not even the first question may be shown: the setting is checked before the user is asked.
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    EXPECT_TRUE(log.kasa.isEmpty());
}

TEST_F(PaymentHandOffTest, EmptyColumnsPassAsEmptyTexts)
{
    // The name and the date are stored as NULL, and the street is not given at all. The hand-off
    // still goes ahead, with empty texts in their place.
    const qint32 pusty = sprzedaz(u"PAS"_s, u"9/2025"_s, {{u"KLIENT_NAZWA"_s, QVariant()}, {u"DATA_DOKUMENTU"_s, QVariant()}});
    ScriptedUi::expect(vbYes);
    ScriptedUi::expect(vbYes);
    handOff.WystawDokumentPlatnosci(true, pusty, u"dokumenty_sprzedazy"_s, cur("1"), {}, dzis, u"Gotówka"_s);
    ASSERT_EQ(log.kasa.size(), 1);
    EXPECT_EQ(log.kasa.first().nazwa, QString());
    EXPECT_EQ(log.kasa.first().ulica, QString());
    // The words before the date stay even when there is no date, so the text ends in a blank after
    // the colon.
    EXPECT_EQ(log.kasa.first().dokument, u"9/2025 z dnia: "_s);
}

TEST_F(PaymentHandOffTest, TransfersCarryThePayeeAndItsBank)
{
    // The bank and the account come from the supplier's row in kontrahenci, found through the
    // document's NR_KLIENTA, not from the document itself.
    ParametryPrzelewu zakupu;
    zakupu.baza = u"/pakiet/bazy/przelewy.mdb"_s;
    zakupu.nazwa = u"Hurtownia"_s;
    zakupu.rodzajDokumentu = u"FVZ"_s;
    zakupu.dokument = u"FA/77/2025 z dnia: 02-05-2025"_s;
    zakupu.kwota = cur("99.99");
    zakupu.data = QDate(2025, 6, 12);
    zakupu.bank = u"Bank Jaworowy"_s;
    zakupu.konto = u"12 1050 0000"_s;
    zakupu.platnosc = tozsamosc(u"dokumenty_zakupu"_s, u"FVZ"_s, fvz);
    ParametryPrzelewu korekta = zakupu; // by the table: the supplier's number for a correction too
    korekta.rodzajDokumentu = u"FVZK"_s;
    korekta.dokument = u"KOR/1 z dnia: 02-05-2025"_s;
    korekta.platnosc = tozsamosc(u"dokumenty_zakupu"_s, u"FVZK"_s, fvzk);
    // The other expected transfers leave drukuj at its default and belong to cases answered Yes,
    // so the case answered No needs a copy with printing switched off.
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
        // Answers are queued for just those questions the case should reach; the check on
        // pending() below then shows that all of them were used.
        if (!c.answers.isEmpty())
            ScriptedUi::expectText(u"Wystawić dokument przelewu?"_s, c.answers.at(0));
        if (c.answers.size() > 1)
            ScriptedUi::expectText(u"Czy wydrukować przelew?"_s, c.answers.at(1));
        // There is no flag for sale or purchase here, unlike the call for a cash slip: the table
        // name tells the two apart.
        handOff.WystawDokumentPrzelewu(c.id, u"dokumenty_zakupu"_s,
                                       Currency::fromDecimalText(QString::fromUtf8(c.kwota)), {}, QDate(2025, 6, 12),
                                       QString::fromUtf8(c.forma));
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ASSERT_EQ(log.przelewy.size(), c.handed ? 1 : 0);
        if (c.handed) {
            EXPECT_EQ(log.przelewy.first(), *c.handed);
        }
    }
    EXPECT_TRUE(log.kasa.isEmpty());
}

// The transfer form has a cell for each of an account's 26 digits: a full number typed on the
// customer card with blanks or dashes goes over as its digits, anything else as it was typed.
TEST_F(PaymentHandOffTest, AFullAccountNumberGoesOverAsItsDigits)
{
    // The first three rows all hold 26 digits and end up the same. Ten digits are too few and keep
    // their blanks, and the letters of a "PL" prefix also leave the text as it was typed, although
    // 26 digits follow them.
    const struct {
        const char *typed;
        const char *handed;
    } cases[] = {
        {"12 1050 0000 1234 5678 9012 3456", "12105000001234567890123456"},
        {"12-1050-0000-1234-5678-9012-3456", "12105000001234567890123456"},
        {"12105000001234567890123456", "12105000001234567890123456"},
        {"12 1050 0000", "12 1050 0000"},
        {"PL12 1050 0000 1234 5678 9012 3456", "PL12 1050 0000 1234 5678 9012 3456"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        log.przelewy.clear();
        // The account is changed on the supplier's row and the same purchase is handed over again,
        // so the account has to be read afresh at each call.
        db->execute(u"UPDATE kontrahenci SET bank_konto=? WHERE id=?"_s, {QString::fromUtf8(c.typed), dostawca});
        // the question names the amount handed over
        ScriptedUi::expectText(u"Wystawić dokument przelewu?\r\nPrzelew na 10,00 zł"_s, vbYes);
        ScriptedUi::expectText(u"Czy wydrukować przelew?"_s, vbNo);
        handOff.WystawDokumentPrzelewu(fvz, u"dokumenty_zakupu"_s, cur("10"), {}, QDate(2025, 6, 12), u"Przelew"_s);
        ASSERT_EQ(log.przelewy.size(), 1);
        EXPECT_EQ(log.przelewy.first().konto, QString::fromUtf8(c.handed));
    }
}

TEST_F(PaymentHandOffTest, ASalesTransferNamesTheDocumentAndASupplierWithoutBankGivesEmptyTexts)
{
    const qint32 klient = qint32(db->insert(u"kontrahenci"_s, {{u"NAZWA"_s, u"Bez banku"_s}}));
    // Sets the bank name to NULL explicitly, so that the test covers a missing value whatever the
    // column's default is.
    db->execute(u"UPDATE kontrahenci SET BANK_NAZWA=NULL WHERE ID=?"_s, {klient});
    // Ties the sale to this customer, because the bank and account are looked up by NR_KLIENTA.
    // The row exists and is merely empty, which is why the transfer goes out; a missing row is
    // refused, as the next test shows.
    db->execute(u"UPDATE dokumenty_sprzedazy SET NR_KLIENTA=? WHERE ID=?"_s, {klient, faktura});
    ScriptedUi::expect(vbYes);
    ScriptedUi::expect(vbYes);
    handOff.WystawDokumentPrzelewu(faktura, u"dokumenty_sprzedazy"_s, cur("5"), {}, dzis, u"Przelew"_s);
    ASSERT_EQ(log.przelewy.size(), 1);
    EXPECT_EQ(log.przelewy.first().dokument, u"7/2025 z dnia: 02-05-2025"_s);
    EXPECT_EQ(log.przelewy.first().nazwa, DlugaNazwa); // one name column for a transfer
    EXPECT_EQ(log.przelewy.first().bank, QString());
    EXPECT_EQ(log.przelewy.first().konto, QString());
}

TEST_F(PaymentHandOffTest, ASupplierGoneFromTheCustomersHandsNothing)
{
    // The purchase keeps the id of the deleted supplier, so the lookup finds no row at all.
    db->remove(u"kontrahenci"_s, u"ID"_s, dostawca);
    ScriptedUi::expectText(u"Wystawić dokument przelewu?"_s, vbYes);
    ScriptedUi::expectText(u"Czy wydrukować przelew?"_s, vbYes);
    // This message is scripted after both questions: the missing supplier is reported once the
    // user has agreed to the transfer, and nothing is handed over.
    ScriptedUi::expectText(u"Brak informacji o banku i koncie klienta"_s, vbOK);
    handOff.WystawDokumentPrzelewu(fvz, u"dokumenty_zakupu"_s, cur("5"), {}, dzis, u"Przelew"_s);
    EXPECT_TRUE(log.przelewy.isEmpty());
}

// A program that cannot be started, a call that fails and a refusal are each said once, naming
// the program; the payment stays saved and nothing is tried again.
TEST_F(PaymentHandOffTest, AHandOffThatDoesNotGoThroughIsReported)
{
    // One type implements both interfaces, so it can stand in for either program. Opening, closing
    // and starting do nothing, which leaves the issuing call as the one place where the failure
    // arises.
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
        // Rows that leave this out get an empty reason, so their messages are built without a text
        // from the program.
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
        // Resets the log in place: the recording servers in the table were built on this same
        // object and go on writing to it.
        log = {};
        log.answer = c.answer;
        log.powod = QString::fromUtf16(c.powod);
        PaymentHandOff h(c.servers);
        // Without a factory for the program, the failure is reported right after the first
        // question, and the question about printing is not asked. The script must then hold one
        // answer fewer.
        const bool wywolany = c.servers.kasa != nullptr;
        ScriptedUi::expect(vbYes);
        if (wywolany)
            ScriptedUi::expect(vbYes);
        ScriptedUi::expectText(QString::fromUtf16(c.kasa), vbOK);
        h.WystawDokumentPlatnosci(true, faktura, u"dokumenty_sprzedazy"_s, cur("10"), {}, dzis, u"Gotówka"_s);
        ScriptedUi::expect(vbYes);
        if (wywolany)
            ScriptedUi::expect(vbYes);
        ScriptedUi::expectText(QString::fromUtf16(c.przelewy), vbOK);
        h.WystawDokumentPrzelewu(fvz, u"dokumenty_zakupu"_s, cur("10"), {}, dzis, u"Przelew"_s);
        EXPECT_TRUE(ScriptedUi::log().last().text.endsWith(u"Płatność pozostaje zapisana."_s));
        // The recording servers note a call even when they refuse it, so a refusal gives one slip
        // and one transfer, 2 in all. A missing or throwing program records nothing. A second
        // attempt would raise the count.
        EXPECT_EQ(log.kasa.size() + log.przelewy.size(), c.answer == false ? 2 : 0) << "each called once";
    }
}

// A payment is named by the company's file, the document's table, kind and id, and what the
// document counts as paid once its own commit stored it: the same payment handed over again
// carries the same name, a further part payment of the document another one, and what another
// desk paid on the document meanwhile changes neither.
TEST_F(PaymentHandOffTest, EachPaymentCarriesItsIdentity)
{
    const struct {
        const char *name;
        const char *zaplacono; // what this payment's commit left as paid
    } cases[] = {{"a first part payment", "50"}, {"the same payment again", "50"}, {"a second part payment", "80"}};
    // The sale needs a customer with a bank row, since the loop also hands over a transfer for it.
    db->execute(u"UPDATE dokumenty_sprzedazy SET NR_KLIENTA=? WHERE ID=?"_s, {dostawca, faktura}); // its bank
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // another desk has paid 10,00 more since
        db->execute(u"UPDATE dokumenty_sprzedazy SET ILE_ZAPLACONO=? WHERE ID=?"_s,
                    {QVariant::fromValue(cur(c.zaplacono) + cur("10")), faktura});
        ScriptedUi::expect(vbYes);
        ScriptedUi::expect(vbNo);
        // The amount is 10 in all three rounds, so it cannot tell the payments apart; the sum
        // counted as paid after each commit does.
        handOff.WystawDokumentPlatnosci(true, faktura, u"dokumenty_sprzedazy"_s, cur("10"), cur(c.zaplacono), dzis,
                                        u"Gotówka"_s);
        ScriptedUi::expect(vbYes);
        ScriptedUi::expect(vbNo);
        handOff.WystawDokumentPrzelewu(faktura, u"dokumenty_sprzedazy"_s, cur("10"), cur(c.zaplacono), dzis,
                                       u"Przelew"_s);
    }
    ASSERT_EQ(log.kasa.size(), 3);
    ASSERT_EQ(log.przelewy.size(), 3);
    EXPECT_EQ(log.kasa[0].platnosc, tozsamosc(u"dokumenty_sprzedazy"_s, u"FVS"_s, faktura, cur("50")));
    EXPECT_EQ(log.kasa[1].platnosc, log.kasa[0].platnosc);
    EXPECT_EQ(log.kasa[2].platnosc, tozsamosc(u"dokumenty_sprzedazy"_s, u"FVS"_s, faktura, cur("80")));
    // The slip and the transfer of one payment carry the same identity, as it is made from the
    // document and the sum paid and not from the program it goes to.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(log.przelewy[i].platnosc, log.kasa[i].platnosc) << i;
    // Checked separately because the expected identities take the company from the same function:
    // if it returned an empty text, both sides would still be equal.
    EXPECT_FALSE(log.kasa[0].platnosc.firma.isEmpty());
}

// The company is named by its own identifier, never by its file's name, and a document by its
// number and date beside its id: a document deleted and issued again under the same id is
// another payment.
TEST_F(PaymentHandOffTest, APaymentNamesTheCompanyByItsIdentifierAndTheDocumentByItsNumberAndDate)
{
    // Issues a slip for whichever document now has the id in fvz and returns the identity recorded
    // last. The log is not emptied between calls, so last() is needed to get the newest.
    const auto wystaw = [&] {
        ScriptedUi::expect(vbYes);
        ScriptedUi::expect(vbNo);
        handOff.WystawDokumentPlatnosci(false, fvz, u"dokumenty_zakupu"_s, cur("24.60"), {}, dzis, u"Gotówka"_s);
        return log.kasa.last().platnosc;
    };
    const TozsamoscPlatnosci pierwsza = wystaw();
    // Read with a plain query, so that the identifier is compared with the stored column itself
    // and not with the helper used elsewhere in this fixture.
    EXPECT_EQ(pierwsza.firma, db->scalar(u"SELECT ID_FIRMY FROM firma"_s).toString());
    EXPECT_NE(pierwsza.firma, QFileInfo(db->path()).fileName());
    EXPECT_EQ(pierwsza.numer, u"3/2025"_s);
    EXPECT_EQ(pierwsza.data, QDate(2025, 5, 2));

    db->execute(u"DELETE FROM dokumenty_zakupu WHERE ID=?"_s, {fvz});
    // The id is given explicitly to make the new document take the place of the deleted one. Its
    // table, kind and supplier stay the same, while the number becomes 1/2026 and the date 5
    // January 2026.
    db->insert(u"dokumenty_zakupu"_s, {{u"ID"_s, fvz}, {u"RODZAJ"_s, u"FVZ"_s}, {u"NR_ROZSZERZENIE"_s, u"1/2026"_s},
                                      {u"DATA_DOKUMENTU"_s, QDate(2026, 1, 5)}, {u"NR_KLIENTA"_s, dostawca}});
    const TozsamoscPlatnosci ponowna = wystaw();
    EXPECT_EQ(ponowna.id, pierwsza.id);
    EXPECT_EQ(ponowna.firma, pierwsza.firma);
    // The table, kind, id, company and sum paid are equal in both, so the number and the date are
    // what make the two identities differ.
    EXPECT_NE(ponowna, pierwsza);
}

// How a call ends is said as it is: a refusal as not issued, a lost answer as unknown with where
// to look (never as not issued), a payment stored with something more to say as issued.
TEST_F(PaymentHandOffTest, AnAnswerLostIsUnknownAndAPaymentStoredIsNeverSaidNotIssued)
{
    const struct {
        const char *name;
        // A lost answer is marked by nieznany together with a false answer. The flag has to win
        // over the answer, or the case would be reported as a plain refusal.
        bool answer, nieznany;
        const char16_t *powod;
        QStringList kasa, przelewy; // parts of the one message of each; none: no message
    } cases[] = {
        {"the answer lost", false, true, u"Program kasa zakończył pracę bez odpowiedzi.",
         {u"Nie wiadomo, czy program Duve wystawił dokument płatności"_s, u"zakończył pracę bez odpowiedzi"_s,
          u"Sprawdź w programie Duve, w dokumentach KP i KW kasy nr 3, czy jest dokument KP z dnia 16-06-2025 na "
          "kwotę 10,00 dotyczący „7/2025 z dnia: 02-05-2025”"_s,
          u"Płatność pozostaje zapisana."_s},
         {u"Nie wiadomo, czy program Dadudude wystawił przelew"_s,
          u"Sprawdź w programie Dadudude, w przeglądaniu przelewów, czy jest przelew z dnia 16-06-2025 na kwotę 10,00 "
          "z tytułem „Zapłata za: FA/77/2025 z dnia: 02-05-2025”"_s}},
        {"stored before", true, false, u"Ta płatność była już wystawiona",
         {u"Program Duve wystawił dokument płatności.\r\nTa płatność była już wystawiona"_s},
         {u"Program Dadudude wystawił przelew.\r\nTa płatność była już wystawiona"_s}},
        {"stored and not printed", true, false, u"Przelew nr 4 został zapisany, ale nie wydrukowany",
         {u"Program Duve wystawił dokument płatności."_s}, {u"Program Dadudude wystawił przelew."_s}},
        {"stored and nothing to say", true, false, u"", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        log.answer = c.answer;
        log.nieznany = c.nieznany;
        log.powod = QString::fromUtf16(c.powod);
        // The messages are picked by position below, so the record has to start empty for each
        // case: positions 0 and 1 are the questions about the slip, and its message, if there is
        // one, comes at 2.
        ScriptedUi::clear();
        ScriptedUi::expect(vbYes);
        ScriptedUi::expect(vbNo);
        // A case without expected texts must show no message, so no further answer is queued for
        // it.
        if (!c.kasa.isEmpty())
            ScriptedUi::expect(vbOK);
        handOff.WystawDokumentPlatnosci(true, faktura, u"dokumenty_sprzedazy"_s, cur("10"), {}, dzis, u"Gotówka"_s);
        ScriptedUi::expect(vbYes);
        ScriptedUi::expect(vbNo);
        if (!c.przelewy.isEmpty())
            ScriptedUi::expect(vbOK);
        handOff.WystawDokumentPrzelewu(fvz, u"dokumenty_zakupu"_s, cur("10"), {}, dzis, u"Przelew"_s);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        const auto &shown = ScriptedUi::log();
        // Four questions are shown in each case, two for each program, plus one message for each
        // list that is not empty: 6 for a lost answer, 4 when there is nothing to say.
        ASSERT_EQ(shown.size(), 4 + (c.kasa.isEmpty() ? 0 : 1) + (c.przelewy.isEmpty() ? 0 : 1));
        // When a list is empty, the text picked for it is not a message at all but one of the
        // questions, so that pair is skipped before its text is looked at.
        for (const auto &[czesci, tekst] : {std::pair{c.kasa, shown.value(2).text}, std::pair{c.przelewy, shown.last().text}}) {
            if (czesci.isEmpty())
                continue;
            for (const QString &czesc : czesci)
                EXPECT_TRUE(tekst.contains(czesc)) << tekst.toStdString() << "\n lacks " << czesc.toStdString();
            // None of these cases may claim that the document was not issued: the payment was
            // stored, or nobody knows. A user told otherwise could issue it a second time.
            EXPECT_FALSE(tekst.contains(u"nie wystawił"_s)) << tekst.toStdString();
        }
        // A lost answer must not lead to another call either, since the first one may have been
        // carried out.
        EXPECT_EQ(log.kasa.size() + log.przelewy.size(), 2u) << "each called once";
    }
}

// A desk kasa does not have is never handed over, nor cut to one it has.
TEST_F(PaymentHandOffTest, ADeskOutsideKasasRangeIsRefusedAtTheHandOff)
{
    // 1 and 399 are the ends of the allowed range, 0 and 400 the first values outside it. 65537 is
    // 65536 + 1, so cutting it to 16 bits would give desk 1, which exists; it has to be refused
    // and not shortened.
    const struct {
        qint64 kasa;
        bool handed;
    } cases[] = {{0, false}, {1, true}, {399, true}, {400, false}, {65537, false}, {2147483647, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kasa);
        log = {};
        // The number is written to the warehouse row, where the hand-off reads the desk, so each
        // case takes effect at the next call without loading the warehouse again.
        db->execute(u"UPDATE magazyny SET Nr_kasy=? WHERE ID=1"_s, {c.kasa});
        ScriptedUi::expect(vbYes);
        ScriptedUi::expect(vbNo);
        // The refusal comes after both questions and names the number as it is stored, so the user
        // sees 65537 and not a shortened value.
        if (!c.handed)
            ScriptedUi::expectText(u"Numer kasy bieżącego magazynu (%1) jest spoza zakresu od 1 do 399"_s.arg(c.kasa),
                                   vbOK);
        handOff.WystawDokumentPlatnosci(true, faktura, u"dokumenty_sprzedazy"_s, cur("10"), {}, dzis, u"Gotówka"_s);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ASSERT_EQ(log.kasa.size(), c.handed ? 1 : 0);
        if (c.handed) {
            // The desk handed over must equal the stored one exactly, at both ends of the range.
            EXPECT_EQ(log.kasa.first().kasa, c.kasa);
        }
    }
}

} // namespace
