// The browser's steps: the redirects past steps that do not apply, the buttons and caption of
// a step, the rights of the groups and the kinds each group offers.

#include "magazyn/register/BrowserQuery.h"
#include "magazyn/register/BrowserWizard.h"

#include "magazyn/core/Globals.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

struct RedirectCase {
    const char *opis;
    // A move from step skad towards step dokad, and the step where it must end. The order of the
    // two gives the direction in which steps are skipped.
    int grupa, rodzaj, skad, dokad, wynik;
};

class Redirect : public ::testing::TestWithParam<RedirectCase> {};

TEST_P(Redirect, ReachesTheStepThatApplies)
{
    const RedirectCase &c = GetParam();
    EXPECT_EQ(browserRedirect(c.grupa, c.rodzaj, c.skad, c.dokad), c.wynik) << c.opis;
}

// RW has only the kind and the result: 2 to 3 ends at 6, and 6 to 5 ends at 2. PW and the notes
// also keep the dates, step 3, so going back from 6 stops there. A step that applies is returned
// unchanged, as 4 is for sales.
INSTANTIATE_TEST_SUITE_P(
    Browser, Redirect,
    ::testing::Values(RedirectCase{"RW: next from the kind goes to the result", GroupWarehouse, KindRW, 2, 3, 6},
                      RedirectCase{"RW: back from the result goes to the kind", GroupWarehouse, KindRW, 6, 5, 2},
                      RedirectCase{"RW: last step", GroupWarehouse, KindRW, 2, 6, 6},
                      RedirectCase{"PW: next from the dates goes to the result", GroupWarehouse, KindPW, 3, 4, 6},
                      RedirectCase{"PW: back from the result goes to the dates", GroupWarehouse, KindPW, 6, 5, 3},
                      RedirectCase{"PW: the dates are shown", GroupWarehouse, KindPW, 2, 3, 3},
                      RedirectCase{"notes: next from the dates goes to the result", GroupNotes, 0, 3, 4, 6},
                      RedirectCase{"notes: back from the result goes to the dates", GroupNotes, 0, 6, 5, 3},
                      RedirectCase{"sales: every step is shown", GroupSales, 0, 3, 4, 4},
                      RedirectCase{"sales: back from the result to the order", GroupSales, 0, 6, 5, 5},
                      RedirectCase{"<< Początek goes to the first question", GroupWarehouse, KindRW, 6, 2, 2},
                      RedirectCase{"orders keep the customer step", GroupOrders, 1, 3, 4, 4}));

TEST(BrowserWizard, ButtonsAndCaptionOfTheSteps)
{
    WizardView v = browserWizardView(1, GroupSales, 0, true);
    EXPECT_EQ(v.caption, u"Kreator wyboru dokumentów - krok 1 z 6"_s);
    // The flags are joined so that one check covers both: a false "or" means neither button is on,
    // a true "and" means both are.
    EXPECT_FALSE(v.poczatek || v.wstecz);
    EXPECT_TRUE(v.dalej && v.koniec);

    // With the last argument false the user can only go back: Next and Finish go off, even on a
    // step in the middle.
    v = browserWizardView(3, GroupSales, 0, false);
    EXPECT_TRUE(v.poczatek && v.wstecz);
    EXPECT_FALSE(v.dalej || v.koniec);

    // On the result Next and Finish are off although the last argument is true, since no step
    // follows.
    v = browserWizardView(6, GroupSales, 2, true);
    EXPECT_EQ(v.caption, u"Kreator wyboru dokumentów - Wynik"_s);
    EXPECT_TRUE(v.poczatek && v.wstecz && v.fakturaZbiorcza);
    EXPECT_FALSE(v.dalej || v.koniec || v.dokumentDoZamowienia);
    EXPECT_TRUE(browserWizardView(6, GroupOrders, 0, true).dokumentDoZamowienia);
    EXPECT_FALSE(browserWizardView(6, GroupSales, 0, true).fakturaZbiorcza);
    // the delivery notes are invoiced as the receipts are; the pro forma invoices are not
    EXPECT_TRUE(browserWizardView(6, GroupSales, KindWZ, true).fakturaZbiorcza);
    EXPECT_FALSE(browserWizardView(6, GroupSales, 4, true).fakturaZbiorcza);
}

TEST(BrowserWizard, EachGroupNeedsItsRight)
{
    // Pointers to members let the loop switch on one right at a time by name.
    const struct {
        bool Globals::*prawo;
        std::vector<int> grupy;
    } prawa[] = {
        {&Globals::PrawoSprzedaz, {GroupSales, GroupSalesCorrections, GroupNotes}},
        {&Globals::PrawoZakup, {GroupPurchase, GroupPurchaseCorrections}},
        {&Globals::PrawoMagazyn, {GroupWarehouse}},
        {&Globals::PrawoZamowienia, {GroupOrders}},
    };
    for (const auto &p : prawa) {
        // The rights are global, so each round starts from none; otherwise the right of the round
        // before would still open its groups.
        resetGlobals();
        g().*p.prawo = true;
        // The groups outside the list are checked too: the right must open its own groups and no
        // others.
        for (int grupa = 0; grupa < BrowserGroupCount; ++grupa) {
            const bool expected = std::find(p.grupy.begin(), p.grupy.end(), grupa) != p.grupy.end();
            EXPECT_EQ(browserGroupAllowed(grupa), expected) << "group " << grupa;
        }
    }
    // Leaves no right switched on for the tests that run after this one in the same process.
    resetGlobals();
}

TEST(BrowserWizard, GroupsKindsAndTheControlsThatFollowThem)
{
    EXPECT_EQ(browserGroupCaptions(),
              (QStringList{u"Sprzedaż"_s, u"Sprzedaż korekta"_s, u"Zakup"_s, u"Zakup korekta"_s,
                           u"Dokumenty magazynowe"_s, u"Noty korygujące"_s, u"Zamówienia"_s}));
    // Indexed by group number, so the order must match the captions above. The position inside a
    // list is the kind's number: WZ, at index 3 of sales, is kind 3.
    const QList<QStringList> kinds = {
        {u"Faktura Vat"_s, u"Faktura Vat fiskalna"_s, u"Paragon"_s, u"WZ"_s, u"Faktura Proforma"_s},
        {u"Faktura Vat Korekta"_s, u"Faktura Vat Korekta fiskalna"_s, u"Paragon Korekta"_s},
        {u"Dokumenty PZ"_s, u"Faktura VAT RR"_s},
        {u"FVZK"_s},
        {u"Protokół zniszczenia"_s, u"PW"_s, u"RW"_s, u"MM"_s},
        {u"Noty korygujące"_s},
        {u"Zamówienie dla odbiorcy"_s, u"Zamówienie do dostawcy"_s},
    };
    for (int grupa = 0; grupa < BrowserGroupCount; ++grupa)
        EXPECT_EQ(browserKinds(grupa), kinds[grupa]) << "group " << grupa;

    for (int grupa = 0; grupa < BrowserGroupCount; ++grupa) {
        // The comparison relies on sales and sales corrections being the first two groups.
        EXPECT_EQ(browserExportVisible(grupa), grupa <= GroupSalesCorrections);
        EXPECT_EQ(browserCorrectionVisible(grupa), grupa == GroupSales || grupa == GroupPurchase);
        // Five is the longest list of kinds. Groups with fewer are also asked about numbers they
        // do not offer.
        for (int rodzaj = 0; rodzaj < 5; ++rodzaj)
            EXPECT_EQ(browserNoteVisible(grupa, rodzaj), rodzaj == 2 && grupa <= GroupSalesCorrections);
    }
}

} // namespace
