// The browser's actions: the guards, the editors opened and their modes, the collective
// document, corrections of corrected documents, the duplicate and the deletions.

#include "BrowserFixture.h"
#include "Recorder.h"

#include "magazyn/register/BrowserActions.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

// Runs BrowserActions against RecordingOpeners, so a test reads the opened editors from
// openers.calls as text. The right is granted in SetUp, and a test of a refusal takes it away
// itself. `openers` has to be declared before `actions`, which is built from it.
class ActionsTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        g().PrawoKonfiguracja = true;
    }

    BrowserSelection wybor(int grupa, int rodzaj, std::optional<qint32> id, QList<qint32> ticked = {})
    {
        return {grupa, rodzaj, id, ticked, std::nullopt};
    }

    RecordingOpeners openers;
    BrowserActions actions{openers};
};

struct GuardCase {
    const char *opis;
    int grupa, rodzaj;
    bool rozliczony, korygowany;
    QString komunikat; // empty: allowed
};

class Guard : public ActionsTest, public ::testing::WithParamInterface<GuardCase> {};

// Stores one row in the state of the case and asks MoznaZmienic about it; true is expected exactly
// when komunikat is empty. The row both booked and corrected must bring the booked message, which
// fixes the order of the two checks.
TEST_P(Guard, BookedWinsOverCorrected)
{
    const GuardCase &c = GetParam();
    const QString table = browserTable(c.grupa, c.rodzaj);
    platform::db::FieldValues v = {{u"ROZLICZONY"_s, c.rozliczony}, {u"DATA_DOKUMENTU"_s, QDate(2025, 1, 2)}};
    if (c.grupa <= GroupPurchaseCorrections)
        v.append({u"KORYGOWANY"_s, c.korygowany});
    const qint32 id = wiersz(table, v);
    // The answer is queued first because the message box opens inside MoznaZmienic and takes it
    // there.
    if (!c.komunikat.isEmpty())
        ScriptedUi::expectText(c.komunikat, vbOK);

    EXPECT_EQ(MoznaZmienic(c.grupa, c.rodzaj, id), c.komunikat.isEmpty());
    if (!c.komunikat.isEmpty()) {
        EXPECT_EQ(ScriptedUi::log().constLast().title, u"Zabronione"_s);
    }
}

const QString kZaksiegowany = u"Nie możesz zmienić tego dokumentu ponieważ jest on zaksięgowany."_s;
const QString kKorygowany = u"Nie możesz zmienić tego dokumentu ponieważ jest on dokumentem korygowanym."_s;

INSTANTIATE_TEST_SUITE_P(
    Browser, Guard,
    ::testing::Values(GuardCase{"sales, free", GroupSales, 0, false, false, {}},
                      GuardCase{"sales, booked and corrected", GroupSales, 0, true, true, kZaksiegowany},
                      GuardCase{"purchase, corrected", GroupPurchase, 0, false, true, kKorygowany},
                      GuardCase{"purchase correction, booked", GroupPurchaseCorrections, 0, true, false, kZaksiegowany},
                      GuardCase{"protocol, booked", GroupWarehouse, KindProtocol, true, false, kZaksiegowany},
                      GuardCase{"RW, booked", GroupWarehouse, KindRW, true, false, kZaksiegowany},
                      GuardCase{"MM, free", GroupWarehouse, KindMM, false, false, {}}));

// The test stores no row for id 4, as the openers only record it. Sales and their corrections go
// to the same opener, likewise purchases, and are told apart by BiezacaGrupaDokumentu: 0 and 50,
// 100 and 150. For orders the kind decides, 300 for 0 and 350 for 1. A note's call shows no mode
// because its opener takes the id alone.
TEST_F(ActionsTest, ShowOpensTheEditorOfTheGroupInBrowseMode)
{
    const struct {
        int grupa, rodzaj;
        QString call;
        qint16 grupaDokumentu;
    } cases[] = {
        {GroupSales, 0, u"sprzedaz 4 tryb 1"_s, 0},
        {GroupSalesCorrections, 1, u"sprzedaz 4 tryb 1"_s, 50},
        {GroupPurchase, 1, u"zakup 4 tryb 1"_s, 100},
        {GroupPurchaseCorrections, 0, u"zakup 4 tryb 1"_s, 150},
        {GroupWarehouse, KindRW, u"magazynowy 2 4 tryb 1"_s, 200},
        {GroupNotes, 0, u"nota 4"_s, 250},
        {GroupOrders, 0, u"zamowienie 4 tryb 1"_s, 300},
        {GroupOrders, 1, u"zamowienie 4 tryb 1"_s, 350},
    };
    for (const auto &c : cases) {
        openers.calls.clear();
        actions.Pokaz(wybor(c.grupa, c.rodzaj, 4));
        EXPECT_EQ(openers.calls, QStringList{c.call});
        EXPECT_EQ(g().BiezacaGrupaDokumentu, c.grupaDokumentu);
    }
    EXPECT_FALSE(g().ZmianaDokumentu);
}

TEST_F(ActionsTest, NothingChosenSaysSoAndOpensNothing)
{
    ScriptedUi::expectText(u"Nie wskazałeś elementu"_s, vbOK);
    actions.Pokaz(wybor(GroupSales, 0, std::nullopt));
    EXPECT_TRUE(openers.calls.isEmpty());
}

TEST_F(ActionsTest, ChangeNeedsTheRightAndRaisesTheChangeMarkForTheEditors)
{
    const qint32 id = faktura(u"FVS"_s, 1, QDate(2025, 1, 2));
    g().PrawoKonfiguracja = false;
    ScriptedUi::expectText(u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s, vbOK);
    actions.Zmien(wybor(GroupSales, 0, id));
    EXPECT_TRUE(openers.calls.isEmpty());
    EXPECT_FALSE(g().ZmianaDokumentu);

    g().PrawoKonfiguracja = true;
    // The warehouse change runs before the sales one, because the other way round the mark would
    // already be up and this check would prove nothing.
    actions.Zmien(wybor(GroupWarehouse, KindPW, 8));
    EXPECT_FALSE(g().ZmianaDokumentu) << "the warehouse windows do not read it";
    actions.Zmien(wybor(GroupSales, 0, id));
    EXPECT_TRUE(g().ZmianaDokumentu);
    EXPECT_EQ(openers.calls, (QStringList{u"magazynowy 1 8 tryb 2"_s, u"sprzedaz %1 tryb 2"_s.arg(id)}));

    // A note and an MM document cannot be changed even with the right held: each brings a message,
    // and the two calls recorded above stay the only ones.
    for (int grupa : {int(GroupNotes), int(GroupWarehouse)}) {
        ScriptedUi::expectText(u"Nie można zmienić tego dokumentu"_s, vbOK);
        actions.Zmien(wybor(grupa, KindMM, 99));
        EXPECT_EQ(ScriptedUi::log().constLast().title, u"Niemożliwe"_s);
    }
    EXPECT_EQ(openers.calls.size(), 2);
}

// The selection is the original invoice each time, yet the editor gets the newest link of the
// chain. KOREKTA_DO_DOKUMENTU ties first to fvs and second to first, so the calls receive fvs,
// first, second. The message is a notice, not a refusal: the editor opens after it.
TEST_F(ActionsTest, ASecondCorrectionStartsFromTheFirstCorrection)
{
    const qint32 fvs = faktura(u"FVS"_s, 1, QDate(2025, 1, 2));
    EXPECT_EQ(BrowserActions::correctionBase(GroupSales, fvs), fvs);
    actions.Korekta(wybor(GroupSales, 0, fvs));

    // The recording openers store nothing, so the test writes by hand the mark and the correction
    // row that the next call relies on.
    db->execute(u"UPDATE dokumenty_sprzedazy SET KORYGOWANY = ? WHERE ID = ?"_s, {true, fvs});
    const qint32 first = faktura(u"FVSK"_s, 1, QDate(2025, 1, 3), 0, u"K"_s, {{u"KOREKTA_DO_DOKUMENTU"_s, fvs}});
    ScriptedUi::expectText(u"Dokument był już korygowany."_s, vbOK);
    actions.Korekta(wybor(GroupSales, 0, fvs));
    EXPECT_EQ(ScriptedUi::log().constLast().title, u"UWAGA"_s);

    // and a third one from the second
    db->execute(u"UPDATE dokumenty_sprzedazy SET KORYGOWANY = ? WHERE ID = ?"_s, {true, first});
    const qint32 second = faktura(u"FVSK"_s, 2, QDate(2025, 1, 4), 0, u"K"_s, {{u"KOREKTA_DO_DOKUMENTU"_s, first}});
    ScriptedUi::expectText(u"Dokument był już korygowany."_s, vbOK);
    actions.Korekta(wybor(GroupSales, 0, fvs));

    EXPECT_EQ(openers.calls, (QStringList{u"sprzedaz %1 tryb 3"_s.arg(fvs), u"sprzedaz %1 tryb 3"_s.arg(first),
                                          u"sprzedaz %1 tryb 3"_s.arg(second)}));
    EXPECT_EQ(g().BiezacaGrupaDokumentu, 50);
}

TEST_F(ActionsTest, CollectiveDocumentTakesTheTickedIdsAndWritesNoMark)
{
    // WYBRANY is set in the row while the first selection ticks nothing, and the call must still
    // say that nothing is marked: the ticked list counts, not the column.
    const qint32 a = faktura(u"PAS"_s, 1, QDate(2025, 1, 2), 0, u"A"_s, {{u"WYBRANY"_s, true}});
    const qint32 b = faktura(u"PAS"_s, 2, QDate(2025, 1, 2));
    const QString before = stan();

    ScriptedUi::expectText(u"Nie zaznaczyłeś żadnego dokumentu"_s, vbOK);
    actions.DoDok(0, wybor(GroupSales, 2, a));
    EXPECT_TRUE(openers.calls.isEmpty());

    actions.DoDok(1, wybor(GroupSales, 2, a, {a, b}));
    EXPECT_EQ(openers.calls, QStringList{u"zbiorczy 1: %1,%2"_s.arg(a).arg(b)});
    EXPECT_EQ(stan(), before);

    openers.calls.clear();
    // With orders the kind picks the side: 0 leads to a sales document, 1 to a purchase.
    actions.DoDok(2, wybor(GroupOrders, 0, 5));
    actions.DoDok(2, wybor(GroupOrders, 1, 6));
    EXPECT_EQ(openers.calls, (QStringList{u"sprzedaz z zamowienia 5"_s, u"zakup z zamowienia 6"_s}));
}

TEST_F(ActionsTest, DeletionOfEachGroupNeedsTheRightAndTheGuard)
{
    const qint32 nota = wiersz(u"noty_korygujace"_s, {{u"NUMER"_s, 3}, {u"DATA_DOKUMENTU"_s, QDate(2025, 1, 2)}});
    g().PrawoKonfiguracja = false;
    ScriptedUi::expectText(u"Nie posiadasz uprawnień"_s, vbOK);
    // The right is tested on a row that can be deleted, so the refusal comes from the missing
    // right alone; the same call succeeds once it is granted.
    EXPECT_FALSE(actions.Usun(wybor(GroupNotes, 0, nota)));
    EXPECT_EQ(ile(u"noty_korygujace"_s), 1);

    g().PrawoKonfiguracja = true;
    EXPECT_TRUE(actions.Usun(wybor(GroupNotes, 0, nota)));
    EXPECT_EQ(ile(u"noty_korygujace"_s), 0);

    // a deletion refused says it is the deletion that is refused
    const qint32 booked = faktura(u"FVS"_s, 1, QDate(2025, 1, 2), 0, u"A"_s, {{u"ROZLICZONY"_s, true}});
    ScriptedUi::expectText(u"Nie możesz usunąć tego dokumentu ponieważ jest on zaksięgowany."_s, vbOK);
    EXPECT_FALSE(actions.Usun(wybor(GroupSales, 0, booked)));
    const qint32 corrected = faktura(u"FVS"_s, 2, QDate(2025, 1, 2), 0, u"A"_s, {{u"KORYGOWANY"_s, true}});
    ScriptedUi::expectText(u"Nie możesz usunąć tego dokumentu ponieważ jest on dokumentem korygowanym."_s, vbOK);
    EXPECT_FALSE(actions.Usun(wybor(GroupSales, 0, corrected)));
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 2);
}

// As with every numbered kind, a deletion recounts the note counter from the notes left: the
// last note's number is offered again, a middle one's is not.
TEST_F(ActionsTest, DeletingTheLastNoteTakesTheCounterBack)
{
    qint32 noty[4] = {};
    for (int numer = 1; numer <= 3; ++numer)
        noty[numer] = wiersz(u"noty_korygujace"_s, {{u"NUMER"_s, numer}, {u"DATA_DOKUMENTU"_s, QDate(2024, 5, 6)}});
    db->execute(u"UPDATE magazyny SET Nota_kor = 4"_s);
    // The counter is kept both in magazyny and in g(). Both start at 4, the number after 3, and
    // both have to follow a deletion.
    g().Liczniki.NumerNoty = 4;
    const auto licznik = [&] { return db->scalar(u"SELECT Nota_kor FROM magazyny WHERE ID = 1"_s).toInt(); };

    // Notes 1 and 2 are left, so the next number is 2 + 1 = 3. Deleting note 1 afterwards leaves 2
    // as the highest, so the counter stays at 3 and the gap at 1 is not offered.
    EXPECT_TRUE(actions.Usun(wybor(GroupNotes, 0, noty[3])));
    EXPECT_EQ(licznik(), 3);
    EXPECT_EQ(g().Liczniki.NumerNoty, 3);

    EXPECT_TRUE(actions.Usun(wybor(GroupNotes, 0, noty[1])));
    EXPECT_EQ(licznik(), 3);
    EXPECT_EQ(ile(u"noty_korygujace"_s), 1);
}

// The purchase brought 5 of A1 and 3 of B1. A1 can be taken back in full, but B1 has 1 left
// against 3, so the deletion fails and any change made for A1 must be undone. Only stan() shows
// that: the return value is true here although the rows remain.
TEST_F(ActionsTest, AFailureInTheMiddleOfADeletionLeavesStockAndRows)
{
    g().TrybMagazynu = 2;
    const qint32 a = partia(u"A1"_s, "5");
    const qint32 b = partia(u"B1"_s, "1"); // two of its three were sold since
    const qint32 pz = zakup(u"FVZ"_s, 1, {{u"A1"_s, "5", a}, {u"B1"_s, "3", b}});
    const QString before = stan();

    ScriptedUi::expectText(kNiedobor, vbOK);
    ScriptedUi::expectText(kBladZwrotu, vbOK);
    EXPECT_TRUE(actions.Usun(wybor(GroupPurchase, 0, pz)));
    EXPECT_EQ(stan(), before);
}

// Replaces the FVS printout with one that writes its request into `printed`: parameter, duplicate
// flag and ISO date. The print state is global and holds a pointer to `printer` and a lambda with
// `this`, so TearDown must reset it before the fixture is gone.
class DuplicateTest : public ActionsTest {
protected:
    void SetUp() override
    {
        ActionsTest::SetUp();
        common::resetPrintState();
        common::SetProgramPrinter(&printer);
        common::registerPrintout(u"FVS"_s, [this](const common::PrintRequest &r, platform::print::PrintDevice &) {
            printed << u"%1 %2 %3"_s.arg(r.ParametrWydruku).arg(r.DrukDuplikatu).arg(r.DataDuplikatu.toString(Qt::ISODate));
        });
    }
    void TearDown() override
    {
        common::resetPrintState();
        ActionsTest::TearDown();
    }

    platform::print::RecorderDevice printer;
    QStringList printed;
};

TEST_F(DuplicateTest, CancelPrintsNothingAndADateMarksThePrintout)
{
    ScriptedUi::expectInput(QString());
    actions.Duplikat(wybor(GroupSales, 0, 12));
    EXPECT_EQ(ScriptedUi::log().constLast().text, u"Podaj datę duplikatu:"_s);
    EXPECT_EQ(ScriptedUi::log().constLast().title, u"Duplikat"_s);

    ScriptedUi::expectInput(u"32-01-2025"_s);
    ScriptedUi::expectText(u"'32-01-2025' nie jest datą."_s, vbOK);
    actions.Duplikat(wybor(GroupSales, 0, 12));
    EXPECT_TRUE(printed.isEmpty());

    // Set up before Duplikat runs, as the copies dialog is modal and has to be answered from
    // inside the call. One copy is asked for and the preview is switched off.
    testing_support::ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
        testing_support::type(dialog, "txtkopie", u"1"_s);
        testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
        testing_support::click(dialog, "cmdok");
    });
    ScriptedUi::expectInput(u"05-02-2025"_s);
    actions.Duplikat(wybor(GroupSales, 0, 12));
    // The typed date is read day first, so 05-02-2025 reaches the printout as 2025-02-05; 12 is
    // the document's id and 1 the duplicate flag.
    EXPECT_EQ(printed, QStringList{u"12 1 2025-02-05"_s});

    actions.Duplikat(wybor(GroupSalesCorrections, 0, 12)); // other groups: nothing at all
}

// A receipt taken into a collective fiscal invoice: its change, deletion and correction are told
// which collective holds it, and nothing is opened or deleted.
TEST_F(ActionsTest, AReceiptTakenIntoACollectiveIsNotChangedDeletedOrCorrected)
{
    // faktura() builds the shown number from number and year, so 4 and 2025 give the 4/2025 that
    // the message must name.
    const qint32 paragon = faktura(u"PAS"_s, 4, QDate(2025, 1, 2), 0, u"A"_s, {{u"DO_DOK_WYK"_s, true}});
    const qint32 rus = faktura(u"RUS"_s, 2, QDate(2025, 1, 3), 0, u"A"_s, {{u"DO_DOK"_s, u"PAS 4/2025;"_s}});
    wiersz(u"ZRODLA_ZBIORCZE"_s, {{u"ZBIORCZY"_s, rus}, {u"ZRODLO"_s, paragon}});
    const BrowserSelection s = wybor(GroupSales, 2, paragon);
    const std::function<void()> akcje[] = {[&] { actions.Zmien(s); }, [&] { EXPECT_FALSE(actions.Usun(s)); },
                                           [&] { actions.Korekta(s); }};
    // One message is queued per action: all three must give the same text, and the opener list and
    // row count below show that nothing went through.
    for (const auto &akcja : akcje) {
        ScriptedUi::expectText(u"Dokument PAS 4/2025 jest ujęty w dokumencie zbiorczym RUS 2/2025. Dopóki dokument "
                               "zbiorczy istnieje, tego dokumentu nie można zmienić, skorygować ani usunąć."_s,
                               vbOK);
        akcja();
    }
    EXPECT_TRUE(openers.calls.isEmpty());
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 2);
}

} // namespace
