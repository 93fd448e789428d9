// The seller block on the recorder: 8 points, 184 twips a line.
#include "magazyn/print/basDrukInne.h"

#include "common/print/PrintState.h"

#include "platform/print/RecorderDevice.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using magazyn::DaneFirmy;
using magazyn::basDrukInne::DrukujFirme;
using platform::print::Kind;
using platform::print::RecorderDevice;

namespace {

constexpr double L = 184;

// The comparison takes y exactly, without a tolerance. That works because the tests that use it
// start at y 0 and expect whole multiples of 184.
struct Placed {
    QString text;
    double y;
    bool operator==(const Placed &) const = default;
};

// GoogleTest finds this function by its name and the argument's namespace, and uses it to show a
// failed comparison as text and position instead of raw bytes.
void PrintTo(const Placed &p, std::ostream *os)
{
    *os << p.text.toStdString() << " @" << p.y;
}

class SellerBlock : public ::testing::Test {
protected:
    // The seller has a name, an address and a tax number but no second name, REGON, bank, phone,
    // fax or BDO. Each test adds or clears just the fields it is about.
    void SetUp() override
    {
        common::resetPrintState();
        common::printState().TrybDruku = 0;
        firma.nazwa = u"Hurtownia O'Brien"_s;
        firma.ulica = u"Polna"_s;
        firma.nr_domu = u"5"_s;
        firma.nr_lokalu = u"3"_s;
        firma.kod = u"61-001"_s;
        firma.poczta = u"Poznań"_s;
        firma.miasto = u"Łódź"_s;
        firma.nip2 = u"123-456-32-18"_s;
    }
    void TearDown() override { common::resetPrintState(); }

    // Texts from the first line below the tax line on, with their y.
    QList<Placed> below(double y) const
    {
        QList<Placed> out;
        for (const auto &p : dev.items(1, Kind::Text)) {
            // The comparison is strict: with 2 * L the tax line itself is left out and the first
            // text kept is the one at 3 * L.
            if (p.from.y() > y)
                out.append({p.text, p.from.y()});
        }
        return out;
    }

    RecorderDevice dev;
    DaneFirmy firma;
};

// With the full-block switch off, the second name, bank and phone are filled in but must not
// appear. The three lines lie at 100, 284 and 468. The REGON loses its outer blanks and is cut to
// nine digits, so 12345678901234 prints as 123456789. The town is handed back to the caller.
TEST_F(SellerBlock, ShortBlockIsThreeLinesAndKeepsY)
{
    firma.nazwa1 = u"Oddział Północ"_s;
    firma.regon = u"  12345678901234 "_s;
    firma.bank_nazwa = u"Lipowy"_s;
    firma.telefon = u"22 111"_s;
    double y = 100;
    EXPECT_EQ(DrukujFirme(dev, firma, false, 100, y), u"Łódź"_s);
    EXPECT_DOUBLE_EQ(y, 100);
    EXPECT_EQ(dev.texts(1), (QStringList{u"Hurtownia O'Brien"_s, u"Polna 5 / 3, 61-001 Poznań"_s,
                                         u"NIP: 123-456-32-18 REGON: 123456789"_s}));
    const auto texts = dev.items(1, Kind::Text);
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_DOUBLE_EQ(texts[0].from.x(), 100);
    EXPECT_DOUBLE_EQ(texts[1].from.y(), 100 + L);
    EXPECT_FALSE(texts[1].font.bold);
    EXPECT_DOUBLE_EQ(texts[2].from.y(), 100 + 2 * L);
    // The bold of the name must not leak out: the device is left with the regular 8 point font for
    // whatever is drawn next.
    EXPECT_FALSE(dev.font().bold);
    EXPECT_DOUBLE_EQ(dev.font().size, 8);
}

// The second name takes the line at L, pushes the address to 2 * L, and y comes back raised by one
// line so that the caller can move its own drawing down as well. Without a flat number the " / "
// is dropped too, and nip_tmp changes the label of the tax number to PESEL.
TEST_F(SellerBlock, FullBlockSecondNameMovesEverythingDown)
{
    firma.nazwa1 = u"Oddział Północ"_s;
    firma.nr_lokalu.clear();
    firma.nip_tmp = true;
    double y = 0;
    DrukujFirme(dev, firma, true, 100, y);
    EXPECT_DOUBLE_EQ(y, L);
    ASSERT_NE(dev.findText(u"Oddział Północ"_s), nullptr);
    EXPECT_DOUBLE_EQ(dev.findText(u"Oddział Północ"_s)->from.y(), L);
    EXPECT_TRUE(dev.findText(u"Oddział Północ"_s)->font.bold);
    EXPECT_DOUBLE_EQ(dev.findText(u"Polna 5, 61-001 Poznań"_s)->from.y(), 2 * L);
    EXPECT_NE(dev.findText(u"PESEL: 123-456-32-18"_s), nullptr);
}

// With neither tax number nor REGON the tax line takes no room: BDO stands at 4 * L here and at 5
// * L in the next test, where the tax line is printed.
TEST_F(SellerBlock, WithoutTaxNumbersTheLinesBelowMoveUp)
{
    firma.nip2.clear();
    firma.telefon = u"22 111"_s;
    firma.fax = u"22 112"_s;
    firma.BDO = u"000123"_s;
    double y = 0;
    DrukujFirme(dev, firma, true, 0, y);
    EXPECT_EQ(below(2 * L), (QList<Placed>{{u"Tel.: 22 111   Fax: 22 112"_s, 3 * L}, {u"BDO: 000123"_s, 4 * L}}));
}

// The fax shares the phone's line and depends on the phone. The line stays empty but keeps its
// height, so BDO does not move up to 4 * L.
TEST_F(SellerBlock, FaxWithoutPhoneIsNotPrintedAndBdoKeepsItsPlace)
{
    firma.fax = u"22 112"_s;
    firma.BDO = u"000123"_s;
    double y = 0;
    DrukujFirme(dev, firma, true, 0, y);
    EXPECT_EQ(below(2 * L), (QList<Placed>{{u"BDO: 000123"_s, 5 * L}}));
}

struct AccountCase {
    const char *what;
    int k1, k2;
    const char *bank1, *bank2, *account2;
    QList<Placed> expected; // relative: y + 2L + A is 3L here (y 0, A = L)
};

// SellerBlock already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SellerAccounts : public SellerBlock, public ::testing::WithParamInterface<AccountCase> {};

// The first account number is 11 in each case, so the table varies only the switches, the bank
// names and the second number.
TEST_P(SellerAccounts, AccountsChosenBySwitches)
{
    const AccountCase &c = GetParam();
    firma.druk_konto1 = c.k1;
    firma.druk_konto2 = c.k2;
    firma.bank_nazwa = QString::fromUtf8(c.bank1);
    firma.bank_konto = u"11"_s;
    firma.bank_nazwa2 = QString::fromUtf8(c.bank2);
    firma.bank_konto2 = QString::fromUtf8(c.account2);
    firma.telefon = u"22 111"_s;
    double y = 0;
    DrukujFirme(dev, firma, true, 0, y);
    EXPECT_EQ(below(2 * L), c.expected) << c.what;
}

// A second account number puts bank and number on one line; without it the first account takes two
// lines, even when both switches are on. The numbered labels appear when both switches are on and
// there is a second number. The phone stays at 5 * L whenever an account block is kept, even if
// one or both of its lines are empty: "second only" leaves 3 * L blank. Only with no bank at all
// does the phone move up to 4 * L.
INSTANTIATE_TEST_SUITE_P(
    Table, SellerAccounts,
    ::testing::Values(
        AccountCase{"defaults", 1, 0, "Lipowy", "", "",
                    {{u"Bank: Lipowy"_s, 3 * L}, {u"Nr konta: 11"_s, 4 * L}, {u"Tel.: 22 111"_s, 5 * L}}},
        AccountCase{"first on one line", 1, 0, "Lipowy", "Bukowy", "22",
                    {{u"Bank: Lipowy  Nr konta: 11"_s, 3 * L}, {u"Tel.: 22 111"_s, 5 * L}}},
        AccountCase{"both", 1, 1, "Lipowy", "Bukowy", "22",
                    {{u"Bank 1: Lipowy  Nr konta 1: 11"_s, 3 * L}, {u"Bank 2: Bukowy  Nr konta 2: 22"_s, 4 * L},
                     {u"Tel.: 22 111"_s, 5 * L}}},
        AccountCase{"both without a second number", 1, 1, "Lipowy", "Bukowy", "",
                    {{u"Bank: Lipowy"_s, 3 * L}, {u"Nr konta: 11"_s, 4 * L}, {u"Tel.: 22 111"_s, 5 * L}}},
        AccountCase{"second only", 0, 1, "Lipowy", "Bukowy", "22",
                    {{u"Bank: Bukowy  Nr konta: 22"_s, 4 * L}, {u"Tel.: 22 111"_s, 5 * L}}},
        AccountCase{"none, a line kept", 0, 0, "Lipowy", "Bukowy", "22", {{u"Tel.: 22 111"_s, 5 * L}}},
        AccountCase{"second without a first bank name", 0, 1, "", "Bukowy", "22",
                    {{u"Bank: Bukowy  Nr konta: 22"_s, 4 * L}, {u"Tel.: 22 111"_s, 5 * L}}},
        AccountCase{"both without a first bank name", 1, 1, "", "Bukowy", "22",
                    {{u"Bank 2: Bukowy  Nr konta 2: 22"_s, 4 * L}, {u"Tel.: 22 111"_s, 5 * L}}},
        AccountCase{"no bank at all", 1, 0, "", "", "", {{u"Tel.: 22 111"_s, 4 * L}}}));

} // namespace
