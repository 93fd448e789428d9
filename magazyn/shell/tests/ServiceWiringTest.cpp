// What the shell fills below it: printouts, the preview host, the database service with its
// after-save steps, and the change hooks of the cards.
#include "common/print/PrintState.h"
#include "common/print/frmDrukPreview.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Zmiany.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/shell/ServiceWiring.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/ShellTestSupport.h"

#include <QAction>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace platform::ui;
using magazyn_shell_test::ShellTest;

namespace {

class ServiceWiringTest : public ShellTest {
protected:
    std::unique_ptr<ServiceWiring> polacz()
    {
        return std::make_unique<ServiceWiring>([this](QWidget *w) { okno().PokazOkno(w); });
    }
};

TEST_F(ServiceWiringTest, FillsTheRegistriesForTheRunAndEmptiesThemAfter)
{
    {
        const auto w = polacz();
        EXPECT_EQ(g().SerwerBazy, &w->serwer());
        const PoZapisie &kroki = w->serwer().poZapisie();
        EXPECT_NE(kroki.rejestr, nullptr);
        EXPECT_NE(kroki.druk, nullptr);
        EXPECT_NE(kroki.paragon, nullptr);
        EXPECT_NE(kroki.platnosci, nullptr);
        EXPECT_EQ(common::printoutStatus(u"kontrahenci"_s), common::PrintoutStatus::Ready);
        EXPECT_EQ(common::printoutStatus(u"FVS"_s), common::PrintoutStatus::Ready);
        EXPECT_EQ(common::printoutStatus(u"przelew"_s), common::PrintoutStatus::Ready);
        EXPECT_EQ(common::printoutStatus(u"zamowienie"_s), common::PrintoutStatus::Pending);

        common::frmDrukPreview::load(); // the preview opens among the working windows
        EXPECT_NE(okno().Okno(u"frmDrukPreview"_s), nullptr);
    }
    EXPECT_EQ(g().SerwerBazy, nullptr);
    EXPECT_FALSE(common::printState().previewHost);
    EXPECT_FALSE(g().ZmianyTowarow);
    Zmiany::Towary(); // nothing is connected any more
}

TEST_F(ServiceWiringTest, TheCompanyOpenAndCloseReachTheDatabaseService)
{
    const auto w = polacz();
    otworzFirme();
    EXPECT_EQ(w->serwer().baza(), g().BazaDanych);
    okno().akcja(u"mnudbclose"_s)->trigger();
    EXPECT_EQ(w->serwer().baza(), nullptr);

    ScriptedUi::expectText(u"Nie można otworzyć firmy"_s, vbOK);
    EXPECT_FALSE(okno().OpenDb(QString(), dir_.filePath(u"brak.mdb"_s)));
    EXPECT_EQ(w->serwer().baza(), nullptr);
}

TEST_F(ServiceWiringTest, GoodsAndCustomerChangesRaiseTheServiceFlags)
{
    const auto w = polacz();
    Zmiany::Kontrahenci(); // no company: nothing to follow
    const QString path = nowaFirma();
    platform::db::Database::open(path)->insert(u"magazyny"_s, {{u"id"_s, 2}, {u"nazwa"_s, u"Sklep"_s}});
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    cDatabaseServer &serwer = w->serwer();
    EXPECT_FALSE(serwer.KontrahenciZmiany());
    EXPECT_FALSE(serwer.TowaryZmiany());

    Zmiany::Kontrahenci();
    EXPECT_TRUE(serwer.KontrahenciZmiany());
    Zmiany::Towary();
    EXPECT_TRUE(serwer.TowaryZmiany());

    okno().akcja(u"mnumagazynylst(1)"_s)->trigger(); // another warehouse: the goods list follows it
    EXPECT_EQ(g().BiezacyMagazyn, 2);
    EXPECT_TRUE(serwer.TowaryZmiany());
}

TEST_F(ServiceWiringTest, PrintAfterASaveGoesThroughThePrintEntry)
{
    const auto w = polacz();
    ScriptedUi::expectText(u"Funkcja „Wydruk zamowienie” nie jest jeszcze zbudowana"_s, vbOK);
    w->serwer().poZapisie().druk->Drukuj(u"zamowienie"_s, 5, 0);
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

TEST_F(ServiceWiringTest, TheFiscalReceiptSaysItIsNotBuiltAndCountsAsDone)
{
    const auto w = polacz();
    ScriptedUi::expectText(u"Funkcja „Paragon fiskalny” nie jest jeszcze zbudowana"_s, vbOK);
    EXPECT_TRUE(w->serwer().poZapisie().paragon->DrukujParagon(5));
}

// The hand-offs are wired without the programs' servers: a payment that would be handed over
// asks, then says that the program cannot be started; any other payment passes without a word.
TEST_F(ServiceWiringTest, PaymentHandOffsSpeakOnlyWhenTheyWouldHandOver)
{
    const struct {
        const char *name;
        bool przelew;       // transfer to przelewy, else cash slip to kasa
        qint64 kwota;       // in units
        const char *forma;
        bool ustawienie;    // wystaw_przelewy / wystaw_kasa
        bool komunikat;
    } cases[] = {
        {"cash", false, 100, "Gotówka", true, true},
        {"cash in capitals without the accent", false, 100, "GOTOWKA", true, true},
        {"cash of nothing", false, 0, "Gotówka", true, true},
        {"cash returned", false, -5, "Gotówka", true, false},
        {"cash paid by transfer", false, 100, "Przelew", true, false},
        {"cash not wanted", false, 100, "Gotówka", false, false},
        {"transfer", true, 100, "Przelew", true, true},
        {"transfer without a form", true, 100, "", true, false},
        {"transfer of nothing", true, 0, "Przelew", true, false},
        {"transfer paid in cash", true, 100, "Gotówka", true, false},
        {"transfer not wanted", true, 100, "Przelew", false, false},
    };
    const auto w = polacz();
    otworzFirme();
    IPlatnosci &platnosci = *w->serwer().poZapisie().platnosci;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype shown = ScriptedUi::log().size();
        basMain::SetParametr(c.przelew ? u"wystaw_przelewy"_s : u"wystaw_kasa"_s, c.ustawienie);
        if (c.komunikat) {
            ScriptedUi::expectText(c.przelew ? u"Wystawić dokument przelewu?"_s : u"Wystawić dokument płatności?"_s,
                                   vbYes);
            ScriptedUi::expectText(c.przelew ? u"Nie można uruchomić programu Dadudude"_s
                                             : u"Nie można uruchomić programu Duve"_s,
                                   vbOK);
        }
        const Currency kwota = Currency::fromUnits(c.kwota);
        if (c.przelew)
            platnosci.WystawDokumentPrzelewu(1, u"dokumenty_zakupu"_s, kwota, QDate(2024, 5, 6),
                                             QString::fromUtf8(c.forma));
        else
            platnosci.WystawDokumentPlatnosci(true, 1, u"dokumenty_sprzedazy"_s, kwota, QDate(2024, 5, 6),
                                              QString::fromUtf8(c.forma));
        EXPECT_EQ(ScriptedUi::log().size() - shown, c.komunikat ? 2 : 0);
    }
}

} // namespace
