/*
 * Checks the rules of the customer card: the check of a single field, the search for another
 * customer with the same NIP, and the save. The field check needs no database; the other tests use
 * the fixture's one. A save without an id adds a customer, and with an id it changes that one. A
 * refused save returns id 0 with a message, and for a number against its rule also the column at
 * fault, so the tests check both the result and what the table holds afterwards.
 */
#include "MasterDataTestSupport.h"

#include "magazyn/masterdata/KartaKontrahenta.h"

#include <functional>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn_masterdata_test;

namespace {

// An empty message means the text is accepted. The credit limit may be empty and may carry spaces
// and a currency sign but not a minus, while the balance may be negative. A discount of 100 is
// still a percentage and 150 is not. A term tells a fraction from a text that is no number at all.
TEST(KartaKontrahenta, FieldChecks)
{
    struct Case {
        CustomerField field;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {CustomerField::MaxKredyt, "", ""},
        {CustomerField::MaxKredyt, "1 000,00 zł", ""},
        {CustomerField::MaxKredyt, "abc", "'abc' nie jest liczbą."},
        {CustomerField::MaxKredyt, "-5", "'-5' nie jest dodatnia."},
        {CustomerField::Rabat, "150", "'150' nie jest procentem."},
        {CustomerField::Rabat, "100", ""},
        {CustomerField::Saldo, "-1 200,50", ""},
        {CustomerField::Saldo, "1x", "'1x' nie jest kwotą."},
        {CustomerField::Termin, "14", ""},
        {CustomerField::Termin, "1,5", "'1,5' nie jest liczbą całkowitą."},
        {CustomerField::Termin, "dwa", "'dwa' nie jest liczbą."},
        {CustomerField::Regon, "123456789", ""},
        {CustomerField::Regon, "123-45", "'123-45' nie jest numerem REGON-u."},
        {CustomerField::Regon, "12345678A", "'12345678A' nie jest numerem REGON-u."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SprawdzPoleKontrahenta(c.field, QString::fromUtf8(c.text)).message, QString::fromUtf8(c.message))
            << c.text;
}

class KartaKontrahentaTest : public MasterDataTest {};

// Blank text never leads to the question, and spaces around the number are ignored. The customer
// being changed is left out of the search, so own meets its copy and not itself. When no one is
// left out, two customers hold 111-22-33 and the answer is the copy, although own was stored
// first.
TEST_F(KartaKontrahentaTest, NipDuplicateQuestionCases)
{
    const qint32 own = kontrahent(u"Własny"_s, {{u"NIP2"_s, u"111-22-33"_s}});
    kontrahent(u"Drugi"_s, {{u"NIP2"_s, u"444"_s}});
    kontrahent(u"Kopia własnego"_s, {{u"NIP2"_s, u"111-22-33"_s}});
    struct Case {
        const char *nip;
        std::optional<qint32> changed;
        std::optional<QString> found;
    };
    const Case cases[] = {
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {" 444 ", std::nullopt, u"Drugi"_s},
        {"444", own, u"Drugi"_s},
        {"555", std::nullopt, std::nullopt},
        {"111-22-33", own, u"Kopia własnego"_s},
        {"111-22-33", std::nullopt, u"Kopia własnego"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DuplikatNIP(*db, QString::fromUtf8(c.nip), c.changed), c.found) << c.nip;
    // The question separates its paragraphs with bare carriage returns, and the comparison is
    // exact.
    EXPECT_EQ(PytanieDuplikatNIP(u"Drugi"_s),
              u"Odnalazłem kontrahenta o takim samym polu: NIP.\r\rDrugi\r\rZapisać kontrahenta?"_s);
}

TEST_F(KartaKontrahentaTest, SaveAppendsChangesAndKeepsAnUnlistedGroup)
{
    CustomerCardInput in;
    in.NAZWA = u"Firma O'Brien"_s;
    in.NIP2 = u"123-456-32-18"_s;
    in.RABAT = u"5"_s;
    in.MAX_KREDYT = u"1 000,00 zł"_s;
    in.TERMIN = u"14"_s;
    in.PLATNIK_VAT = true;
    const CustomerSaveResult added = ZapiszKontrahenta(*db, in, std::nullopt);
    ASSERT_GT(added.id, 0) << added.message.toStdString();
    auto rs = db->query(u"SELECT NAZWA, GRUPA, RABAT, MAX_KREDYT, TERMIN, PLATNIK_VAT FROM KONTRAHENCI WHERE ID=?"_s,
                        {added.id});
    EXPECT_EQ(rs.getString(0), u"Firma O'Brien"_s);
    // The input names no group, so a new customer is stored with group 0.
    EXPECT_EQ(rs.getInt(1), 0);
    EXPECT_EQ(rs.getCurrency(2), cur("5"));
    EXPECT_EQ(rs.getCurrency(3), cur("1000"));
    EXPECT_EQ(rs.getInt(4), 14);
    EXPECT_EQ(rs.getInt(5), 1);
    // The open result is let go before the same table is written to below.
    rs = {};

    // Group 77 stands for one the card cannot offer. An input without a group must leave it alone
    // on a change, or saving an unrelated field would move the customer to another group; a group
    // that is set, such as 3, is written.
    db->execute(u"UPDATE KONTRAHENCI SET GRUPA=77 WHERE ID=?"_s, {added.id});
    in.MIASTO = u"Łódź"_s;
    ASSERT_EQ(ZapiszKontrahenta(*db, in, added.id).id, added.id);
    EXPECT_EQ(db->scalar(u"SELECT GRUPA FROM KONTRAHENCI WHERE ID=?"_s, {added.id}).toInt(), 77);
    in.GRUPA = 3;
    ZapiszKontrahenta(*db, in, added.id);
    EXPECT_EQ(db->scalar(u"SELECT GRUPA FROM KONTRAHENCI WHERE ID=?"_s, {added.id}).toInt(), 3);
    EXPECT_EQ(count(u"SELECT count(*) FROM KONTRAHENCI"_s), 1);
}

// The customer's postal codes, NIP and account are checked by their rules and refused naming the
// field; a NIP marked temporary (a PESEL in its place) or another country's is not a Polish NIP,
// and a change keeps the numbers the customer was stored with.
TEST_F(KartaKontrahentaTest, NumbersAgainstTheirRulesAreRefusedNamingTheField)
{
    const struct {
        std::function<void(CustomerCardInput &)> wpisz;
        const char *komunikat; // empty: stored
        const char *kolumna;
    } przypadki[] = {
        {[](CustomerCardInput &in) { in.NIP2 = u"123-456-32-19"_s; },
         "Pole „NIP” – '123-456-32-19' nie jest numerem NIP-u: błędna cyfra kontrolna.", "NIP2"},
        {[](CustomerCardInput &in) { in.KOD = u"00950"_s; },
         "Pole „Kod pocztowy” – '00950' nie jest kodem pocztowym (wzór: NN-NNN).", "KOD"},
        {[](CustomerCardInput &in) { in.DOSTAWA_KOD = u"0-0950"_s; },
         "Pole „Kod pocztowy (adres wysyłki)” – '0-0950' nie jest kodem pocztowym (wzór: NN-NNN).", "DOSTAWA_KOD"},
        {[](CustomerCardInput &in) { in.bank_konto = u"60 1020 1026 0000 0422 7020 1112"_s; },
         "Pole „Konto” – nieprawidłowy numer rachunku: błędne cyfry kontrolne.", "bank_konto"},
        {[](CustomerCardInput &in) {
             in.NIP2 = u"85010112345"_s;
             in.NIP_TMP = true;
         },
         "", ""},
        {[](CustomerCardInput &in) { in.NIP2 = u"DE123456789"_s; }, "", ""},
        // a German customer's code as typed
        {[](CustomerCardInput &in) {
             in.NIP2 = u"DE123456789"_s;
             in.KOD = u"10115"_s;
             in.DOSTAWA_KOD = u"10115"_s;
         },
         "", ""},
        {[](CustomerCardInput &in) {
             in.NIP2 = u"PL 526-000-00-05"_s;
             in.KOD = u"00-950"_s;
             in.bank_konto = u"60 1020 1026 0000 0422 7020 1111"_s;
         },
         "", ""},
    };
    int zapisanych = 0;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.komunikat);
        CustomerCardInput in;
        in.NAZWA = u"Firma %1"_s.arg(zapisanych);
        p.wpisz(in);
        const CustomerSaveResult r = ZapiszKontrahenta(*db, in, std::nullopt);
        EXPECT_EQ(r.message, QString::fromUtf8(p.komunikat));
        EXPECT_EQ(r.column, QString::fromLatin1(p.kolumna));
        // The count of customers is compared after each case, so a refusal that still wrote a row
        // would show at once. Two of the stored cases share one NIP: the save itself does not
        // refuse a duplicate, which is left to the question of DuplikatNIP.
        if (r.id)
            ++zapisanych;
        EXPECT_EQ(count(u"SELECT count(*) FROM KONTRAHENCI"_s), zapisanych);
    }
    EXPECT_EQ(zapisanych, 4);
    EXPECT_EQ(db->scalar(u"SELECT KOD FROM KONTRAHENCI WHERE NIP2 = 'DE123456789' AND KOD <> ''"_s).toString(), u"10115"_s);

    // a customer stored with a number against its rule is changed with that number kept
    const qint32 id = db->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Stary"_s}, {u"NIP2"_s, u"111"_s}});
    const std::optional<platform::db::FieldValues> wczytany = WczytajKontrahenta(*db, id);
    ASSERT_TRUE(wczytany);
    CustomerCardInput in;
    in.NAZWA = u"Stary"_s;
    in.NIP2 = u"111"_s;
    in.MIASTO = u"Łódź"_s;
    // The row as read goes along with the save. The NIP equals the one in it and is not checked
    // again, so the new city is stored.
    EXPECT_EQ(ZapiszKontrahenta(*db, in, id, &*wczytany).id, id);
    in.NIP2 = u"1111"_s;
    const std::optional<platform::db::FieldValues> zmieniony = WczytajKontrahenta(*db, id);
    // 1111 differs from the stored 111, so the rule applies again and the column is named.
    EXPECT_EQ(ZapiszKontrahenta(*db, in, id, &*zmieniony).column, u"NIP2"_s) << "typed anew";
}

// The code has 7 characters and also breaks the NN-NNN pattern, yet the message is about the
// length: the length is checked before the pattern.
TEST_F(KartaKontrahentaTest, AFailedSaveWritesNothing)
{
    CustomerCardInput in;
    in.NAZWA = u"Firma"_s;
    in.KOD = u"00-0001"_s;
    const CustomerSaveResult r = ZapiszKontrahenta(*db, in, std::nullopt);
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.message, u"Pole „Kod pocztowy” – tekst za długi (najwyżej 6 znaków)."_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM KONTRAHENCI"_s), 0);
}

} // namespace
