/*
 * Tests the header dialog without a window: a TestEditor plays the calling editor, the form's
 * fields are set directly, and ScriptedUi answers the messages and number prompts. A typical test
 * opens the form over the editor, edits its fields or selects a kind, confirms through
 * DokProp::potwierdz, and then compares what reached the editor, the settings and the program-wide
 * state. Counters, stored documents and settings come from the shared fixture. The order matters:
 * a reply must be scripted before the call that asks, and a successful confirmation unloads the
 * form.
 */
#include "HeaderFixture.h"

#include "magazyn/sales/header/DokPropForm.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using magazyn::test::TestEditor;
using platform::ui::ScriptedUi;
using Editor = DokPropCaller::Editor;
using Pole = DokPropForm::Pole;

namespace {

// Shared base of the dialog tests; the parameterised ones add their case type to it by a second
// base class.
class DokPropFormTest : public magazyn::test::HeaderTest {
protected:
    // Opens the dialog over the editor as the title line does; the loaded dialog.
    DokPropForm &otworz(TestEditor &e)
    {
        EXPECT_TRUE(DokProp::otworz(e, false));
        // The reference lives only as long as the dialog stays loaded: after a confirmation that
        // went through, or after wyladuj, it must not be used.
        return *DokProp::zaladowany();
    }
};

// ---- the full number -----------------------------------------------------------------

struct Zlozenie {
    std::array<QString, 5> czesci;
    QString pelny;
};

// Needs no editor, database or dialog, hence the plain gtest base.
class ZlozenieTest : public ::testing::TestWithParam<Zlozenie> {};

TEST_P(ZlozenieTest, NonEmptyPartsJoinedBySlash)
{
    EXPECT_EQ(ZlozPelnyNumer(GetParam().czesci), GetParam().pelny);
}

// An empty part takes its slash with it, so a lone suffix gives "S" and not "////S", and five
// empty parts give an empty text. A single blank is a part like another and keeps its slash.
INSTANTIATE_TEST_SUITE_P(
    Czesci, ZlozenieTest,
    ::testing::Values(Zlozenie{{u"FV"_s, u"15"_s, u"2024"_s, QString(), QString()}, u"FV/15/2024"_s},
                      Zlozenie{{QString(), u"15"_s, u"2024"_s, QString(), QString()}, u"15/2024"_s},
                      Zlozenie{{u"A"_s, u"7"_s, u"2024"_s, u"M1"_s, u"B"_s}, u"A/7/2024/M1/B"_s},
                      Zlozenie{{u" "_s, u"7"_s, u"2024"_s, QString(), u" "_s}, u" /7/2024/ "_s}, // blanks count
                      Zlozenie{{QString(), QString(), QString(), QString(), u"S"_s}, u"S"_s},
                      Zlozenie{{}, QString()}));

TEST_F(DokPropFormTest, FullNumberTakesSettingsWarehouseSuffixAndTheDocumentsYear)
{
    ustawienia(u"FV"_s, QString());
    // The year comes from the date passed in, not from today; the empty warehouse part and suffix
    // leave no trailing slashes.
    EXPECT_EQ(DokProp::GetPelnyNumer(15, QDate(2025, 12, 31)), u"FV/15/2025"_s);
    EXPECT_EQ(DokProp::GetPelnyNumer(15, QDate()), u"FV/15/"_s + rok()) << "no date: the current year";
    ustawienia(QString(), u"X"_s);
    // The warehouse suffix stands between the year and the suffix setting: with no prefix, 3,
    // 2027, M2 and X give "3/2027/M2/X".
    g().RozszerzenieNumeru = u"M2"_s;
    EXPECT_EQ(DokProp::GetPelnyNumer(3, QDate(2027, 1, 1)), u"3/2027/M2/X"_s);
    EXPECT_FALSE(DokProp::zaladowany()) << "the number alone loads no dialog";
}

TEST_F(DokPropFormTest, OpeningFillsBoxesFromTheEditorWithTheDocumentsYear)
{
    ustawienia(u"FV"_s, u"K"_s);
    g().RozszerzenieNumeru = u"M1"_s;
    TestEditor e(Editor::Sales, 2); // change mode keeps the editor's number
    // A year far from the current one shows that box 2 takes the document's year; the two
    // transaction dates stay as the test editor has them.
    e.data = QDate(2019, 12, 31);
    DokPropForm &f = otworz(e);
    EXPECT_EQ(f.txtData, (std::array<QString, 3>{u"31-12-2019"_s, u"04-03-2024"_s, u"06-03-2024"_s}));
    EXPECT_EQ(f.txtNumer, (std::array<QString, 5>{u"FV"_s, u"99"_s, u"2019"_s, u"M1"_s, u"K"_s}));
    EXPECT_TRUE(f.txtZamowienie.isEmpty());
}

// ---- kinds and counters by mode --------------------------------------------------------

struct RodzajWTrybie {
    // Mode 0 is a new document, 2 a change, 3 a correction; the kinds count from 1, the list
    // entries from 0.
    qint32 tryb, rodzaj;
    qint32 numer; // the editor's number after the opening (99: left alone)
    bool numerDostepny;
};

// Takes the dialog helpers from one base and the case from the other; gtest builds a fresh fixture
// for each case, so no counter carries over.
class SalesKindTest : public DokPropFormTest, public ::testing::WithParamInterface<RodzajWTrybie> {};

TEST_P(SalesKindTest, OpeningTakesTheCounterOfTheKindByMode)
{
    const RodzajWTrybie c = GetParam();
    TestEditor e(Editor::Sales, c.tryb);
    e.rodzaj = c.rodzaj;
    DokPropForm &f = otworz(e);
    // Kind 5 stands at entry 4: the opening turns the editor's kind into a list index and must
    // leave the kind itself as it was.
    EXPECT_EQ(f.ListIndex, c.rodzaj - 1);
    EXPECT_EQ(e.rodzaj, c.rodzaj);
    EXPECT_EQ(e.numer, c.numer);
    EXPECT_EQ(f.txtNumer[1], QString::number(c.numer));
    EXPECT_EQ(f.numerDostepny, c.numerDostepny);
}

// New documents draw 11 to 15 by kind, corrections a separate set from 21 on, so a wrong counter
// shows in the number. A pro forma correction has no counter: 99 stays, yet the box remains open
// for typing. A change also keeps 99, but its box is locked.
INSTANTIATE_TEST_SUITE_P(Tryby, SalesKindTest,
                         ::testing::Values(RodzajWTrybie{0, 1, 11, true}, RodzajWTrybie{0, 5, 15, true},
                                           RodzajWTrybie{1, 3, 13, true}, RodzajWTrybie{3, 2, 22, true},
                                           RodzajWTrybie{3, 4, 24, true},
                                           RodzajWTrybie{3, 5, 99, true}, // no pro forma correction counter
                                           RodzajWTrybie{2, 4, 99, false}));

TEST_F(DokPropFormTest, SalesKindListFollowsTheVatPayerAndASelectionChangesKindAndNumber)
{
    TestEditor e(Editor::Sales);
    // Only the first entry depends on this flag: "Rachunek - Faktura" for 0, "Faktura Vat" for 1.
    g().PlatnikVat = 0;
    DokPropForm &f = otworz(e);
    EXPECT_EQ(f.lstTypDokumentu, (QStringList{u"Rachunek - Faktura"_s, u"Faktura Vat fiskalna"_s, u"Paragon"_s,
                                              u"WZ"_s, u"Faktura Proforma"_s}));
    // Entry 3 is kind 4, whose counter gives 14; both the editor and the number box must take it
    // at once, before any confirmation.
    f.wybierz(3);
    EXPECT_EQ(e.rodzaj, 4);
    EXPECT_EQ(e.numer, 14);
    EXPECT_EQ(f.txtNumer[1], u"14"_s);

    g().PlatnikVat = 1;
    e.rodzaj = 0; // a kind outside the list takes the first entry
    // Opens again while the dialog is still loaded, so the list must be filled afresh for the
    // changed payer flag. Kind 0 has no entry; the first is selected, and the kind step writes 1
    // and its counter's 11 back into the editor.
    EXPECT_EQ(otworz(e).lstTypDokumentu.first(), u"Faktura Vat"_s);
    EXPECT_EQ(DokProp::lstTypDokumentuText(), u"Faktura Vat"_s);
    EXPECT_EQ(e.rodzaj, 1);
    EXPECT_EQ(e.numer, 11);
}

// A correction's dialog names the correction of its kind, as the editor's title line does, from
// the moment it opens; a new document and a change name the kind alone.
TEST_F(DokPropFormTest, ACorrectionShowsItsOwnKindBeforeOK)
{
    const struct {
        qint32 tryb, rodzaj;
        const char16_t *pokazany;
    } cases[] = {{3, 1, u"Faktura Vat - korekta"}, {3, 3, u"Paragon - korekta"},
                 {0, 1, u"Faktura Vat"},           {2, 4, u"WZ"}};
    for (const auto &c : cases) {
        // Names the case in a failure: mode 3 with kind 1 shows as 31.
        SCOPED_TRACE(c.tryb * 10 + c.rodzaj);
        TestEditor e(Editor::Sales, c.tryb);
        e.rodzaj = c.rodzaj;
        DokPropForm &f = otworz(e);
        EXPECT_EQ(DokProp::lstTypDokumentuText(), QString::fromUtf16(c.pokazany));
        EXPECT_EQ(f.txtNumer[2], QString::number(e.data.year()));
        // Unloaded before the editor goes out of scope, since the form keeps a pointer to its
        // caller.
        DokProp::wyladuj();
    }
}

TEST_F(DokPropFormTest, TheNumberBoxFollowsTheCallersOwnMode)
{
    for (Editor ed : {Editor::Sales, Editor::Purchase, Editor::Order}) {
        // Every editor is tried in each of these modes, so the lock must come from the caller
        // passed in and not from the kind of editor; mode 2 alone closes the box.
        for (qint32 tryb : {0, 1, 2}) {
            TestEditor e(ed, tryb);
            EXPECT_EQ(otworz(e).numerDostepny, tryb != 2) << int(ed) << " mode " << tryb;
            DokProp::wyladuj();
        }
    }
}

TEST_F(DokPropFormTest, OrderEditorListsItsKindsAndConfirmsWithEmptyTransactionDates)
{
    TestEditor e(Editor::Order);
    // The second order kind, so that entry 1 shows the kind was read from the editor and not just
    // defaulted to the first.
    e.rodzaj = 2;
    DokPropForm &f = otworz(e);
    EXPECT_EQ(f.lstTypDokumentu, (QStringList{u"do dostawcy"_s, u"dla odbiorcy"_s}));
    EXPECT_EQ(f.ListIndex, 1);
    EXPECT_TRUE(f.txtData[1].isEmpty());
    EXPECT_TRUE(f.txtData[2].isEmpty());
    EXPECT_TRUE(f.dataDoWidoczna);
    EXPECT_EQ(e.numer, 99) << "the order editor takes its counter itself";

    const int rok = QDate::currentDate().year();
    // The transaction boxes stay empty here, which a sale would refuse; for an order they are not
    // read.
    f.txtData[0] = u"01-02-%1"_s.arg(rok);
    f.wybierz(0);
    EXPECT_EQ(DokProp::potwierdz(), Pole::Brak);
    EXPECT_EQ(e.data, QDate(rok, 2, 1));
    EXPECT_EQ(e.transakcja, QDate(2024, 3, 4)) << "no transaction date is written";
    EXPECT_EQ(e.rodzaj, 2) << "the order editor's kind changes through Init only";
    // The selection reaches the editor first, as Init with kind 1; the title follows at the
    // confirmation with the newly selected entry and the unchanged 99.
    EXPECT_EQ(e.zdarzenia, (QStringList{u"Init 1"_s, u"tytuł do dostawcy 99"_s}));
    EXPECT_FALSE(DokProp::zaladowany());
}

// ---- the purchase editor and the RR number ----------------------------------------------

TEST_F(DokPropFormTest, PurchaseEntriesSwitchBetweenPurchaseAndRRMode)
{
    TestEditor e(Editor::Purchase);
    DokPropForm &f = otworz(e);
    EXPECT_EQ(f.lstTypDokumentu, (QStringList{u"Faktura Vat Zakupu"_s, u"Faktura Vat RR"_s}));
    EXPECT_EQ(DokProp::lstTypDokumentuText(), u"Faktura Vat Zakupu"_s);
    EXPECT_FALSE(f.dataDoWidoczna);
    EXPECT_TRUE(f.txtData[2].isEmpty());
    // Opening as a purchase leaves the program-wide RR mark off and asks for no number; only
    // selecting the second entry does that.
    EXPECT_FALSE(g().DokumentRR);
    EXPECT_EQ(f.Label3, u"Data transakcji:"_s);

    // Makes 42 the next RR number to be proposed, one more than 41.
    zakupRR(41);
    for (int i = 0; i < 2; ++i) { // asked anew at every selection
        // Scripted before the selection, because the prompt comes up inside wybierz. The empty
        // answer keeps the proposal, so NumerRR becomes 42 in both rounds.
        ScriptedUi::expectInputText(u"Potwierdź numer dokumentu RR"_s, QString());
        f.wybierz(1);
        EXPECT_EQ(ScriptedUi::log().last().title, u"Numeracja RR"_s);
        EXPECT_EQ(ScriptedUi::log().last().defaultText, u"42"_s);
        EXPECT_TRUE(g().DokumentRR);
        EXPECT_EQ(g().NumerRR, 42);
        EXPECT_EQ(e.zakladka, u"Sprzedaw&ca"_s);
        EXPECT_TRUE(e.ramkaRR);
        EXPECT_TRUE(f.lblNrRRWidoczny);
        EXPECT_EQ(f.Label3, u"Data sprzedaży:"_s);
        // Going back to a purchase asks nothing, so no reply is scripted; the mark and the notice
        // must go, or the next round would prove nothing.
        f.wybierz(0);
        EXPECT_FALSE(g().DokumentRR);
        EXPECT_FALSE(f.lblNrRRWidoczny);
    }
}

// The header opened over a VAT RR invoice shows its kind and changes nothing of it: a new one's
// kind chosen as a purchase comes back by Anuluj with its RR number, unasked; a stored one's (a
// change, a correction) takes no other kind.
TEST_F(DokPropFormTest, AnRRInvoiceKeepsItsKindInTheHeader)
{
    for (const qint32 tryb : {0, 2, 3}) {
        SCOPED_TRACE(tryb);
        TestEditor e(Editor::Purchase, tryb);
        // The purchase editor's kind is read from this program-wide mark, so it has to stand
        // before the opening.
        g().DokumentRR = true;
        // Seven differs from 1, the proposal when no RR invoice is stored, so a number taken anew
        // would show below.
        g().NumerRR = 7;
        e.ramkaRR = true;
        DokPropForm &f = otworz(e);
        EXPECT_EQ(DokProp::lstTypDokumentuText(), u"Faktura Vat RR"_s);
        EXPECT_EQ(f.Label3, u"Data sprzedaży:"_s);
        EXPECT_TRUE(g().DokumentRR);
        EXPECT_TRUE(e.ramkaRR);
        EXPECT_EQ(f.rodzajDostepny, tryb == 0);
        if (tryb == 0) {
            // Tried only on a new document, whose kind list is open; for the others the
            // confirmation alone must keep the invoice as it was.
            f.wybierz(0);
            EXPECT_FALSE(g().DokumentRR);
        }
        // Confirms as by Anuluj: in mode 0 it has to bring back the kind just given up, the frame
        // and number 7, without a prompt.
        EXPECT_EQ(DokProp::potwierdz(true), Pole::Brak);
        EXPECT_TRUE(g().DokumentRR);
        EXPECT_TRUE(e.ramkaRR);
        EXPECT_EQ(g().NumerRR, 7);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_FALSE(DokProp::zaladowany());
    }
}

// One reply to the RR number prompt and the number that must result; no RR invoice is stored, so 1
// stands for the kept proposal.
struct OdpowiedzRR {
    QString odpowiedz;
    qint32 numerRR;
};

class RRNumberTest : public DokPropFormTest, public ::testing::WithParamInterface<OdpowiedzRR> {};

// A wrong reply is not asked again: one scripted input has to be enough for each case.
TEST_P(RRNumberTest, TheAnswerBecomesTheRRNumberOrTheProposalStays)
{
    TestEditor e(Editor::Purchase);
    DokPropForm &f = otworz(e);
    ScriptedUi::expectInput(GetParam().odpowiedz);
    f.wybierz(1);
    EXPECT_EQ(ScriptedUi::log().last().defaultText, u"1"_s) << "no RR invoice stored: 1";
    EXPECT_EQ(g().NumerRR, GetParam().numerRR);
}

// A reply counts when, trimmed, it is a whole number from 1 to 2147483647. One more, 2147483648,
// no longer fits 32 signed bits and falls back to 1, as do zero, a negative, a fraction and plain
// text.
INSTANTIATE_TEST_SUITE_P(Odpowiedzi, RRNumberTest,
                         ::testing::Values(OdpowiedzRR{QString(), 1}, OdpowiedzRR{u"abc"_s, 1},
                                           OdpowiedzRR{u"2,5"_s, 1}, OdpowiedzRR{u"0"_s, 1},
                                           OdpowiedzRR{u"-3"_s, 1}, OdpowiedzRR{u" 17 "_s, 17},
                                           OdpowiedzRR{u"40000"_s, 40000}, // beyond 16 bits
                                           OdpowiedzRR{u"2147483647"_s, 2147483647},
                                           OdpowiedzRR{u"2147483648"_s, 1}));

TEST_F(DokPropFormTest, RRStartConfirmsUnseenThenSwitchesTheEditorAndAsksTheNumber)
{
    TestEditor e(Editor::Purchase);
    zakupRR(32000);
    // The single reply is for the prompt after the confirmation; being empty, it accepts 32000 + 1
    // = 32001.
    ScriptedUi::expectInput(QString());
    DokProp::FakturaRR(e);
    EXPECT_TRUE(g().WywolanieRR);
    EXPECT_EQ(e.zdarzenia, (QStringList{u"tytuł Faktura Vat RR 99"_s}))
        << "the title is rebuilt while the list still holds the RR entry first";
    EXPECT_TRUE(g().DokumentRR);
    EXPECT_EQ(g().NumerRR, 32001);
    EXPECT_EQ(e.zakladka, u"Sprzedaw&ca"_s);
    EXPECT_TRUE(e.ramkaRR);

    // the next opening on another editor starts from the designed captions
    TestEditor s(Editor::Sales);
    DokPropForm &f = otworz(s);
    EXPECT_EQ(f.Label3, u"Data transakcji:"_s);
    EXPECT_FALSE(f.lblNrRRWidoczny);
    EXPECT_FALSE(g().WywolanieRR);
}

// ---- confirmation -----------------------------------------------------------------------

// A number is typed when the box no longer holds what it was filled with (the counter's for a
// sales kind, else the editor's own), or when the editor's number was typed before; the save
// refuses a typed number another document holds instead of replacing it.
TEST_F(DokPropFormTest, TheNumberCountsAsTypedOnlyWhenTheUserChangedIt)
{
    // Each case opens, edits and confirms once; the last two fields are the number and the typed
    // mark the editor must end with.
    const struct {
        const char *opis;
        Editor editor;
        bool wpisanyWczesniej;
        std::function<void(DokPropForm &)> edycja;
        qint32 numer;
        bool wpisany;
    } cases[] = {
        {"sales, untouched", Editor::Sales, false, [](DokPropForm &) {}, 11, false},
        {"sales, typed", Editor::Sales, false, [](DokPropForm &f) { f.txtNumer[1] = u"57"_s; }, 57, true},
        {"sales, typed then another kind", Editor::Sales, false,
         [](DokPropForm &f) {
             // The later selection replaces the typed 57 with the counter of kind 2, so 12 is a
             // proposal again and the typed mark must be off.
             f.txtNumer[1] = u"57"_s;
             f.wybierz(1);
         },
         12, false},
        // opening runs the kind step, which proposes the sales counter again
        {"sales, typed before", Editor::Sales, true, [](DokPropForm &) {}, 11, false},
        {"purchase, typed before and left", Editor::Purchase, true, [](DokPropForm &) {}, 57, true},
        {"purchase, untouched", Editor::Purchase, false, [](DokPropForm &) {}, 99, false},
        {"purchase, typed", Editor::Purchase, false, [](DokPropForm &f) { f.txtNumer[1] = u"5"_s; }, 5, true},
        {"order, typed", Editor::Order, false, [](DokPropForm &f) { f.txtNumer[1] = u"8"_s; }, 8, true},
    };
    for (const auto &c : cases) {
        TestEditor e(c.editor);
        e.wpisany = c.wpisanyWczesniej;
        // A number typed earlier is 57, otherwise the editor starts with 99. That tells a kept
        // number from a proposed one: a purchase keeps 57, a sale goes to its counter's 11.
        e.numer = c.wpisanyWczesniej ? 57 : 99;
        c.edycja(otworz(e));
        EXPECT_EQ(DokProp::potwierdz(), Pole::Brak) << c.opis;
        EXPECT_EQ(e.numer, c.numer) << c.opis;
        EXPECT_EQ(e.wpisany, c.wpisany) << c.opis;
    }
}

TEST_F(DokPropFormTest, ConfirmationWritesTheHeaderBackThenRebuildsTheTitle)
{
    ustawienia(u"FV"_s, QString());
    TestEditor e(Editor::Sales);
    e.rodzaj = 3;
    DokPropForm &f = otworz(e);
    // Moves from kind 3 to kind 2 before the boxes are edited, as a selection afterwards would
    // replace the typed number.
    f.wybierz(1);
    // The third date uses dots and single digits: 8.1.2025 must be read as 8 January 2025 like the
    // dashed form.
    f.txtData = {u"10-01-2025"_s, u"09-01-2025"_s, u"8.1.2025"_s};
    f.txtNumer[0] = u"PA"_s;
    f.txtNumer[1] = u"7"_s;
    f.txtNumer[4] = u"Z"_s;
    f.txtZamowienie = u"zam. 5/2025"_s;
    EXPECT_EQ(DokProp::potwierdz(), Pole::Brak);
    EXPECT_EQ(e.data, QDate(2025, 1, 10));
    EXPECT_EQ(e.transakcja, QDate(2025, 1, 9));
    EXPECT_EQ(e.transakcjaDo, QDate(2025, 1, 8));
    EXPECT_EQ(e.rodzaj, 2);
    // Built from the boxes at the confirmation: the empty warehouse part drops out, and the typed
    // 7 survives the move into 2025.
    EXPECT_EQ(e.pelny, u"PA/7/2025/Z"_s) << "the year box follows the date";
    // One entry only, and with kind 2 and number 7 in it: the title is rebuilt once, after the
    // header values are in the editor.
    EXPECT_EQ(e.zdarzenia, (QStringList{u"tytuł Faktura Vat fiskalna 7"_s}));
    EXPECT_EQ(ustawienie("rozszerz1"), u"PA"_s);
    EXPECT_EQ(ustawienie("rozszerz2"), u"Z"_s);
    EXPECT_EQ(g().TekstZamowienia, u"zam. 5/2025"_s);
    EXPECT_FALSE(DokProp::zaladowany());
    // The kind text belongs to the loaded dialog, so it is empty once that is unloaded.
    EXPECT_EQ(DokProp::lstTypDokumentuText(), QString());

    otworz(e); // opening clears the order reference, also when the close box follows
    DokProp::wyladuj();
    EXPECT_TRUE(g().TekstZamowienia.isEmpty());
}

// A date moved into another year numbers the document in that year: the year box follows the
// date, the counter's proposal becomes the number after that year's highest of the kind (the
// counter serves the current year); a typed number stays the user's.
TEST_F(DokPropFormTest, ADateMovedIntoAnotherYearTakesThatYearsNumber)
{
    // The dates are built from today's year, so "last year" and "next year" hold whenever the test
    // runs.
    const int rok = QDate::currentDate().year();
    // Three sales of last year numbered 1 to 3 make 4 the next number there; next year has none,
    // so a forward-dated sale starts at 1.
    for (qint32 n : {1, 2, 3})
        db->insert(u"dokumenty_sprzedazy"_s, {{u"RODZAJ"_s, u"FVS"_s},
                                              {u"NUMER"_s, n},
                                              {u"DATA_DOKUMENTU"_s, QDate(rok - 1, 6, 1)},
                                              {u"LISTA_TOWAROWA"_s, n}});
    // One order of next year with number 8 makes 9 the next; it is of the kind the order case
    // selects below.
    db->insert(u"dokumenty_zamowienia"_s, {{u"RODZAJ"_s, u"ZDO"_s}, {u"NUMER"_s, 8},
                                           {u"DATA_DOKUMENTU"_s, QDate(rok + 1, 1, 2)}});
    // The last day of the old year and the second of the new one: a few days' shift is enough to
    // change the numbering year.
    const QString wstecz = u"31-12-%1"_s.arg(rok - 1), naprzod = u"02-01-%1"_s.arg(rok + 1);
    const struct {
        const char *opis;
        Editor editor;
        QString data;
        QString wpisany; // typed into the number box ("" none)
        qint32 numer;
        int rokNumeru;
        bool czyWpisany;
    } cases[] = {
        {"sale back-dated", Editor::Sales, wstecz, {}, 4, rok - 1, false},
        {"sale forward-dated", Editor::Sales, naprzod, {}, 1, rok + 1, false},
        {"sale back-dated, typed", Editor::Sales, wstecz, u"57"_s, 57, rok - 1, true},
        {"sale this year", Editor::Sales, u"02-01-%1"_s.arg(rok), {}, 11, rok, false},
        {"purchase back-dated", Editor::Purchase, wstecz, {}, 1, rok - 1, false},
        {"order forward-dated", Editor::Order, naprzod, {}, 9, rok + 1, false},
    };
    for (const auto &c : cases) {
        TestEditor e(c.editor);
        // Orders use kind 2 to meet the stored one above; sales and purchases use kind 1.
        e.rodzaj = c.editor == Editor::Order ? 2 : 1;
        DokPropForm &f = otworz(e);
        f.txtData[0] = c.data;
        // Typed before the confirmation, 57 stays although the year box moves to last year;
        // without it the proposal is replaced by that year's next number.
        if (!c.wpisany.isEmpty())
            f.txtNumer[1] = c.wpisany;
        ASSERT_EQ(DokProp::potwierdz(), Pole::Brak) << c.opis;
        EXPECT_EQ(e.numer, c.numer) << c.opis;
        // No prefix, suffix or warehouse part is set here, so the full number is just number and
        // year, such as 4 and last year.
        EXPECT_EQ(e.pelny, u"%1/%2"_s.arg(c.numer).arg(c.rokNumeru)) << c.opis;
        EXPECT_EQ(e.wpisany, c.czyWpisany) << c.opis;
    }
}

// One faulty or ignored box: where it is, what stands in it, the message expected and the field
// the confirmation returns.
struct ZlePole {
    Editor editor;
    int pole; // 0..2 date boxes, 3 the running number
    QString tekst;
    QString komunikat; // "" none
    Pole wynik;
};

class InvalidFieldTest : public DokPropFormTest, public ::testing::WithParamInterface<ZlePole> {};

TEST_P(InvalidFieldTest, ConfirmationStopsAtTheFieldAndWritesNothingBack)
{
    const ZlePole c = GetParam();
    // Change mode, so the opening draws no counter. The running number box is locked for the user
    // then, but the form's text can still be set here.
    TestEditor e(c.editor, 2);
    DokPropForm &f = otworz(e);
    // A new prefix that has to be found in the settings even when the confirmation stops; the full
    // number must not take it in that case.
    f.txtNumer[0] = u"P"_s;
    if (c.pole < 3)
        f.txtData[c.pole] = c.tekst;
    else
        f.txtNumer[1] = c.tekst;
    // A blank date stops the confirmation without a message, so nothing is scripted for it; the
    // other refusals expect their text and a single OK button.
    if (!c.komunikat.isEmpty())
        ScriptedUi::expectText(c.komunikat, platform::ui::vbOK);
    EXPECT_EQ(DokProp::potwierdz(), c.wynik);
    EXPECT_EQ(ustawienie("rozszerz1"), u"P"_s) << "the settings are stored first";
    // A box the editor does not use is not read, so its bad text lets the confirmation through and
    // unloads the dialog; the checks below are for the refusals.
    if (c.wynik == Pole::Brak) {
        EXPECT_FALSE(DokProp::zaladowany());
        return;
    }
    EXPECT_TRUE(DokProp::zaladowany()) << "the dialog stays";
    EXPECT_EQ(e.data, TestEditor::dataPoczatkowa());
    EXPECT_EQ(e.pelny, u"nie ustawiony"_s);
    // No title rebuild either: the checks come before the first write to the editor.
    EXPECT_TRUE(e.zdarzenia.isEmpty());
}

// The calendar is checked, not just the pattern: 31-02-2024 fails though 2024 is a leap year. A
// sale needs all three dates, and an empty end date stops it silently, while an empty number
// brings a message. The number must be whole and above zero, so "1,5", "12a" and "0" each fail
// with their own text.
INSTANTIATE_TEST_SUITE_P(
    Pola, InvalidFieldTest,
    ::testing::Values(ZlePole{Editor::Sales, 0, u"  "_s, {}, Pole::Data0},
                      ZlePole{Editor::Sales, 0, u"32-01-2024"_s, u"'32-01-2024' nie jest datą."_s, Pole::Data0},
                      ZlePole{Editor::Purchase, 1, u"jutro"_s, u"'jutro' nie jest datą."_s, Pole::Data1},
                      ZlePole{Editor::Sales, 2, u"31-02-2024"_s, u"'31-02-2024' nie jest datą."_s, Pole::Data2},
                      ZlePole{Editor::Sales, 2, QString(), {}, Pole::Data2},
                      ZlePole{Editor::Purchase, 2, u"jutro"_s, {}, Pole::Brak}, // hidden, not read
                      ZlePole{Editor::Order, 1, u"jutro"_s, {}, Pole::Brak},    // not used
                      ZlePole{Editor::Sales, 3, QString(), u"Pole nie może być puste"_s, Pole::Numer},
                      ZlePole{Editor::Order, 3, u"1,5"_s, u"'1,5' nie jest liczbą całkowitą."_s, Pole::Numer},
                      ZlePole{Editor::Purchase, 3, u"12a"_s, u"'12a' nie jest liczbą całkowitą."_s, Pole::Numer},
                      ZlePole{Editor::Sales, 3, u"0"_s, u"'0' nie jest dodatnia."_s, Pole::Numer}));

} // namespace
