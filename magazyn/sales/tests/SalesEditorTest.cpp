/*
 * Drives a SalesEditor without a window: a test assigns the editor's fields, calls the handler
 * that a control's event would reach, then reads back fields, grid cells or stored settings.
 * Handlers are called explicitly after an assignment, so the order of the two matters. The fixture
 * supplies the editor, the in-memory grid and helpers that create goods and customers. Counters,
 * company texts and settings live outside the editor, so a second SalesEditor in one test meets
 * the same values. Boxes are scripted: the answer is queued before the call that opens the box. No
 * document is issued here.
 */
#include "magazyn/sales/tests/SalesFixture.h"

#include "platform/settings/SettingsStore.h"

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

using namespace SalesColumn;

// Must be the application name the editor itself stores settings under; otherwise the standing
// customer written here would not be found by LadujStalegoKontrahenta.
const QString App = u"Dezevov"_s;

// ---- title line ---------------------------------------------------------------------------

struct TitleCase {
    // Becomes the last part of the generated test name, so it has to be unique in the suite and
    // made of letters and digits.
    const char *name;
    // With kind 1 this chooses the heading: 1 gives "Faktura VAT", 0 gives "Rachunek". It also
    // decides whether a transaction period is printed.
    qint16 platnikVat;
    qint32 typ;
    bool korekta;
    // Equal dates print once. Different dates print as "from - to" for a VAT payer, while the
    // "Rachunek" case prints the first date alone.
    QDate transakcja, transakcjaDo;
    const char *title;
};

class TitleTest : public SalesTest, public ::testing::WithParamInterface<TitleCase> {};

// The number text comes from the fixture's PelnyNumer, which appends "/2023" whatever the date, so
// the expected titles do not depend on the clock.
TEST_P(TitleTest, KindNumberAndDates)
{
    const TitleCase &c = GetParam();
    g().PlatnikVat = c.platnikVat;
    e.TrybDokumentu = 1; // the number stays as given
    e.Numer = 15;
    e.TypDokumentu = c.typ;
    e.Korekta = c.korekta;
    e.DataDokumentu = QDate(2023, 3, 5);
    e.DataTransakcji = c.transakcja;
    e.DataTransakcjiDo = c.transakcjaDo;
    e.UpdateCommandLabel();
    EXPECT_EQ(e.CommandLabel1, QString::fromUtf8(c.title));
    EXPECT_EQ(e.NumerPelny, u"15/2023"_s);
}

// d5 is also the document's date set in the test body; d1 differs from it so that a period can be
// told from a single day.
const QDate d1(2023, 3, 1), d5(2023, 3, 5);
// UnknownKind pins what a kind without a heading does: the title starts with the blank before
// "nr", and nothing fails.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleTest,
    ::testing::Values(
        TitleCase{"Invoice", 1, 1, false, d5, d5, "Faktura VAT nr 15/2023 z dnia 05-03-2023 (trans: 05-03-2023)"},
        TitleCase{"Period", 1, 1, false, d1, d5,
                  "Faktura VAT nr 15/2023 z dnia 05-03-2023 (trans: 01-03-2023 - 05-03-2023)"},
        TitleCase{"BillNoPeriod", 0, 1, false, d1, d5, "Rachunek nr 15/2023 z dnia 05-03-2023 (trans: 01-03-2023)"},
        TitleCase{"ReceiptCorrection", 1, 3, true, d5, d5,
                  "Paragon korekta nr 15/2023 z dnia 05-03-2023 (trans: 05-03-2023)"},
        TitleCase{"ProForma", 0, 5, false, d5, d5, "Faktura Proforma nr 15/2023 z dnia 05-03-2023 (trans: 05-03-2023)"},
        TitleCase{"UnknownKind", 1, 9, false, d5, d5, " nr 15/2023 z dnia 05-03-2023 (trans: 05-03-2023)"}),
    [](const auto &tc) { return std::string(tc.param.name); });

// The full number of the title line: prefix, number, year, warehouse suffix, suffix.
// ---- split payment ----------------------------------------------------------------------

// Split payment is due for an invoice above 15 000,00 gross that sells goods of annex 15 (GTU
// groups 5, 6 and 8): the box is ticked when it becomes due, and the user may untick it.
struct SplitCase {
    int gtu;          // the GTU group of the goods card
    const char *ilosc; // pieces at 123,00 gross
    // The state expected straight after the quantity is entered, before the user touches the box.
    bool ticked;
};

class SplitPaymentTest : public SalesTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitPaymentTest, TickedOnlyForGoodsOfAnnex15AboveTheThresholdAndUntickable)
{
    const SplitCase &c = GetParam();
    // Net 100 at the default 23 % makes the 123,00 gross the cases count in.
    const qint32 id = towar(u"T1"_s, u"Towar"_s, "1000", "100");
    // towar() does not set the group, so it is written separately, and before linia() picks the
    // goods into the line.
    db->execute(u"UPDATE towary SET GTU=? WHERE ID=?"_s, {c.gtu, id});
    e.WyczyscDokument(lines);
    linia(0, id, QString::fromLatin1(c.ilosc));
    EXPECT_EQ(e.ChkMechanizm, c.ticked) << e.Brutto.toStdString();
    // The second half is about declining a tick, so cases where none appeared end here.
    if (!c.ticked)
        return;
    // unticked by the user, it stays so while the document is edited
    e.ChkMechanizm = false;
    // Appends a digit instead of adding one: "123" becomes "1231", that is 151 413,00 gross. The
    // document stays far above the threshold, so a box that reacted to the amount alone would be
    // ticked again.
    linia(0, id, QString::fromLatin1(c.ilosc) + u"1"_s);
    EXPECT_FALSE(e.ChkMechanizm);
}

// Group 6 is tried on both sides of the threshold, with 121 pieces (14 883,00) and 123 pieces (15
// 129,00). Groups 0, 7 and 12 are above or far above it and still give no tick, so the amount
// alone does not decide.
INSTANTIATE_TEST_SUITE_P(Cases, SplitPaymentTest,
                         ::testing::Values(SplitCase{0, "122", false},  // 15 006,00 of goods of no annex group
                                           SplitCase{12, "200", false}, // 24 600,00
                                           SplitCase{7, "200", false},
                                           SplitCase{6, "121", false},    // 14 883,00
                                           SplitCase{6, "123", true},     // 15 129,00
                                           SplitCase{5, "200", true}, SplitCase{8, "200", true}));

TEST_F(SalesTest, FullNumberInTheTitle)
{
    // The editors below are given no document date and the expected number carries the current
    // year, so the year is taken from the clock.
    const QString rok = QString::number(QDate::currentDate().year());
    // Empty parts leave no stray slash: "15/" and the year stand alone. A suffix of one blank is
    // not an empty one and still adds "/ ", as the third case shows.
    struct Case {
        QString prefiks, magazyn, sufiks, numer;
    } cases[] = {{{}, {}, {}, u"15/"_s + rok},
                 {u"FV"_s, u"M1"_s, u"A"_s, u"FV/15/"_s + rok + u"/M1/A"_s},
                 {{}, {}, u" "_s, u"15/"_s + rok + u"/ "_s}};
    for (const Case &c : cases) {
        // A new editor is used because the fixture replaced PelnyNumer in its own one with a
        // formatter that knows no prefix or suffix.
        SalesEditor ed;
        // Prefix and suffix are parameters, the warehouse part is a global; the three are set
        // before UpdateCommandLabel, which builds the number from them.
        basMain::SetParametr(u"rozszerz1"_s, c.prefiks);
        basMain::SetParametr(u"rozszerz2"_s, c.sufiks);
        g().RozszerzenieNumeru = c.magazyn;
        ed.TrybDokumentu = 1;
        ed.Numer = 15;
        ed.UpdateCommandLabel();
        EXPECT_EQ(ed.NumerPelny, c.numer);
        EXPECT_TRUE(ed.CommandLabel1.startsWith(u"Faktura VAT nr "_s + c.numer + u" z dnia"_s)) << ed.CommandLabel1.toStdString();
    }
}

// Mode and kind together choose the counter: a new invoice takes NumerFVS, its correction
// NumerFVSK, a new pro forma NumerFPS. Modes 1 and 2, a pro forma in mode 3 and a set NiePatrz
// leave the number alone.
TEST_F(SalesTest, NumberTakenFromTheCounterOnlyWhenEntering)
{
    // The three counters differ from each other and from 99, so the number that appears tells
    // which source was used.
    g().Liczniki.NumerFVS = 7;
    g().Liczniki.NumerFVSK = 3;
    g().Liczniki.NumerFPS = 4;
    struct Case {
        qint32 tryb, typ;
        bool niePatrz;
        qint32 numer;
    } cases[] = {{0, 1, false, 7}, {3, 1, false, 3}, {3, 5, false, 99}, {0, 5, false, 4},
                 {0, 1, true, 99}, {1, 1, false, 99}, {2, 1, false, 99}};
    for (const Case &c : cases) {
        // Put back before each case because the same editor runs through the loop; 99 at the end
        // means that no counter was read.
        e.Numer = 99;
        e.TrybDokumentu = c.tryb;
        e.TypDokumentu = c.typ;
        e.NiePatrz = c.niePatrz;
        e.UpdateCommandLabel();
        EXPECT_EQ(e.Numer, c.numer) << c.tryb << "/" << c.typ << "/" << c.niePatrz;
    }
}

TEST_F(SalesTest, GivenNumberTextLeavesTheFullNumber)
{
    // A marker: if UpdateCommandLabel wrote the full number although a text was passed in, this
    // value would be gone.
    e.NumerPelny = u"stary"_s;
    e.UpdateCommandLabel(u"FV/9"_s);
    EXPECT_EQ(e.NumerPelny, u"stary"_s);
    EXPECT_TRUE(e.CommandLabel1.startsWith(u"Faktura VAT nr FV/9 z dnia"_s));
}

// ---- reset ---------------------------------------------------------------------------

TEST_F(SalesTest, ResetStartsACleanDocumentAndKeepsTheUsersChoices)
{
    // The kind is kept and the mode returns to 0, so the reset document takes its number from the
    // receipt counter: 12, not a number of the correction being edited.
    g().Liczniki.NumerPAS = 12;
    e.TypDokumentu = 3;
    e.TrybDokumentu = 3;
    e.Korekta = true;
    e.IdDokumentu = 5;
    e.IdZamowienia = 8;
    e.NieSciagajZMagazynu = true;
    e.KierCenNetto = false;
    e.KierunekEdycji = 2;
    e.KontrahentTag[0] = u"4"_s;
    e.KontrahentTag[5] = u"6"_s;
    e.chkDodacKontrahenta[1] = {true, true, u"Uaktualnić dane"_s, u"Dodać kontrahenta do słownika"_s};
    e.ChkVATmarza = e.ChkVATmarzaVisible = true;
    e.chkEksport = e.chkEksportVisible = e.lstEksportVisible = true;
    e.chkEksportCaption = u"Transakcja trójstronna"_s;
    e.lstEksport = u"EUR"_s;
    // Kept outside the editor, as are TekstZamowienia and MiastoFirmy, so the reset has to reach
    // beyond the editor's own fields.
    g().RodzajEksportu = 2;
    e.lstPROCEDURY = 3;
    e.lstMarza = 2;
    e.chkTP = e.ChkOdwrotne = e.ChkMechanizm = true;
    e.txtkorekta = u"zwrot"_s;
    e.txtkorektaTag = u"5"_s;
    g().TekstZamowienia = u"ZAM/1"_s;
    // Differs from the town in the company's data, Kraków, which the reset is expected to put
    // back.
    g().MiastoFirmy = u"Gdzieś"_s;
    g().DodatkowyOpis[0] = u"opis"_s;
    e.lstPlatnosc = u"Przelew"_s;
    e.txtPlatnosc = u"21"_s;
    e.lstSrodekTransportu = u"PKP"_s;
    e.txtWystawiajacy = u"Anna"_s;
    e.txtAkwizytor = u"Piotr"_s;
    g().NazwaUzytkownika = u"Jan"_s;
    e.txtZaplacono = u"3,00"_s;
    e.txtListaDoDok = u"FVS 1"_s;
    e.txtListaDoDokEnabled = e.cmdWystaw = e.WierszeBylo = true;
    // Entered last, so that the reset has a row and non-zero totals to clear.
    linia(0, towar(u"T1"_s, u"Towar"_s, "10", "2.00"), u"1"_s);

    e.WyczyscDokument(lines);

    EXPECT_EQ(lines.Rows(), 0);
    EXPECT_EQ(e.TypDokumentu, 3);
    EXPECT_EQ(e.TrybDokumentu, 0);
    EXPECT_EQ(e.Numer, 12);
    // Mixes two sources: "/2023" is the fixture's formatter, the dates are today's. One arg() call
    // fills both %1 places, since it replaces each occurrence of the lowest marker.
    EXPECT_EQ(e.CommandLabel1, u"Paragon nr 12/2023 z dnia %1 (trans: %1)"_s.arg(
                                   QDate::currentDate().toString(u"dd-MM-yyyy"_s)));
    EXPECT_FALSE(e.Korekta || e.NieSciagajZMagazynu || e.WierszeBylo || e.cmdWystaw || e.txtListaDoDokEnabled);
    EXPECT_EQ(e.IdDokumentu, 0);
    EXPECT_EQ(e.IdZamowienia, 0);
    EXPECT_TRUE(e.KierCenNetto);
    // Totals are compared as the texts the window shows, so zero must be "0,00" and not an empty
    // string.
    EXPECT_EQ((QStringList{e.Netto, e.Vat, e.Brutto}), (QStringList{u"0,00"_s, u"0,00"_s, u"0,00"_s}));
    EXPECT_TRUE(e.KontrahentTag[0].isEmpty() && e.KontrahentTag[5].isEmpty());
    // The box was set up for the payer above; "NONE" means that issuing the next document would
    // neither add nor update a customer.
    EXPECT_EQ(e.AkcjaKontrahenta(1), u"NONE"_s);
    EXPECT_EQ(e.chkDodacKontrahenta[1].Caption, u"Dodać kontrahenta do słownika"_s);
    EXPECT_FALSE(e.ChkVATmarza || e.ChkVATmarzaVisible || e.chkEksport || e.chkEksportVisible || e.lstEksportVisible);
    EXPECT_TRUE(e.lstEksport.isEmpty());
    EXPECT_EQ(g().RodzajEksportu, 0);
    EXPECT_EQ(e.lstPROCEDURY + e.lstMarza, 0);
    EXPECT_FALSE(e.chkTP || e.ChkOdwrotne || e.ChkMechanizm);
    EXPECT_TRUE(e.txtkorekta.isEmpty() && e.txtkorektaTag.isEmpty());
    EXPECT_TRUE(g().TekstZamowienia.isEmpty());
    EXPECT_EQ(g().MiastoFirmy, u"Kraków"_s);
    EXPECT_TRUE(e.txtZaplacono.isEmpty() && e.txtListaDoDok.isEmpty());
    EXPECT_EQ(e.txtAkwizytor, u"Jan"_s) << "the salesman is the clerk logged in, not the one typed before";
    // kept
    EXPECT_EQ(e.KierunekEdycji, 2);
    // From here on come things the user chose for a run of documents. Clearing them in
    // WyczyscDokument would make the user enter them again for each document.
    EXPECT_EQ(g().DodatkowyOpis[0], u"opis"_s);
    EXPECT_EQ(e.lstPlatnosc, u"Przelew"_s);
    EXPECT_EQ(e.txtPlatnosc, u"21"_s);
    EXPECT_EQ(e.lstSrodekTransportu, u"PKP"_s);
    EXPECT_EQ(e.txtWystawiajacy, u"Anna"_s);
}

// ---- standing customer ---------------------------------------------------------------------

// The empty buyer panel shows its captions; they are never its texts, not even when an older
// program stored them as the standing customer.
TEST_F(SalesTest, StandingCustomerWithoutOneLeavesTheCaptionsShowing)
{
    // Each case pairs what the settings hold with what the buyer fields must show. In
    // CustomerStored the town is the word "Miasto", the same as that field's caption, so this one
    // field loads empty while the others keep their texts.
    const struct {
        const char *name;
        int typ;
        QStringList stored; // kontrah1 .. kontrah6; a Null entry: nothing stored
        QStringList texts;  // fields 0..4 and 10
    } cases[] = {
        {"NothingStored", 1, {{}, {}, {}, {}, {}, {}}, {{}, {}, {}, {}, {}, {}}},
        {"NothingStoredFiscal", 2, {{}, {}, {}, {}, {}, {}}, {{}, {}, {}, {}, {}, {}}},
        {"CaptionsStored",
         2,
         {u"Nazwa"_s, u"NIP/Pesel"_s, u"Ulica"_s, u"Kod"_s, u"Miasto"_s, u"Przedstawiciel"_s},
         {{}, {}, {}, {}, {}, {}}},
        {"CustomerStored",
         1,
         {u"Zakład"_s, u"521-000-00-00"_s, u"Kodowa 1"_s, u"00-950"_s, u"Miasto"_s, {}},
         {u"Zakład"_s, u"521-000-00-00"_s, u"Kodowa 1"_s, u"00-950"_s, {}, {}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 6; ++k) {
            const QString key = u"kontrah%1"_s.arg(k + 1);
            // A null entry deletes the key instead of storing an empty text. That is needed
            // because settings last from case to case and the fixture has already stored a
            // kontrah1.
            if (c.stored[k].isNull())
                platform::settings::DeleteSetting(App, u"Zakup"_s, key);
            else
                platform::settings::SaveSetting(App, u"Zakup"_s, key, c.stored[k]);
        }
        SalesEditor ed;
        ed.TypDokumentu = c.typ;
        // Loads without the change handling, which is why no box offering to add the customer
        // appears afterwards. The next test loads with it running.
        ed.NiePatrz = true;
        ed.LadujStalegoKontrahenta();
        const QStringList buyer = {ed.txtKontrahent[0], ed.txtKontrahent[1], ed.txtKontrahent[2],
                                   ed.txtKontrahent[3], ed.txtKontrahent[4], ed.txtKontrahent[10]};
        // Qt compares a null and an empty QString as equal, so the {} entries accept either.
        EXPECT_EQ(buyer, c.texts);
        EXPECT_EQ(ed.txtKontrahent[5], c.texts[0]); // the payer follows
        EXPECT_FALSE(ed.chkDodacKontrahenta[0].Visible);
        // The caption of the tax number depends on the kind of document: kind 2 also allows a
        // Pesel. The payer's field 6 uses the same caption as the buyer's field 1.
        const QString nip = c.typ == 2 ? u"NIP/Pesel"_s : u"NIP"_s;
        const QStringList captions = {ed.PodpisPola(0), ed.PodpisPola(1), ed.PodpisPola(2), ed.PodpisPola(3),
                                      ed.PodpisPola(4), ed.PodpisPola(10), ed.PodpisPola(6), ed.PodpisPola(11)};
        EXPECT_EQ(captions, (QStringList{u"Nazwa"_s, nip, u"Ulica"_s, u"Kod"_s, u"Miasto"_s, u"Przedstawiciel"_s,
                                         nip, QString()}));
    }
}

TEST_F(SalesTest, StandingCustomerSavedAndLoadedFromThePopup)
{
    // Fields 5 to 9 are the payer's. They hold "p" so that it would show if they were stored or
    // loaded in place of the buyer's.
    e.txtKontrahent = {u"Zakład 'Ćma'"_s, u"1"_s, u"Ul"_s, u"00-950"_s, u"Łomża"_s, u"p"_s, u"p"_s, u"p"_s,
                       u"p"_s, u"p"_s, u"Józef"_s, u"KR 1"_s};
    e.ZapiszStalegoKontrahenta();
    // The six keys do not follow the field numbers: kontrah6 holds field 10, the representative.
    EXPECT_EQ(platform::settings::GetSetting(App, u"Zakup"_s, u"kontrah6"_s), u"Józef"_s);

    // A second editor starts without the typed texts, so what it shows comes from the settings.
    SalesEditor ed;
    // Stands for a customer picked before. Loading leaves this number in place, but because the
    // name changes the action becomes "ADD", and the later changes of street or town do not turn
    // it into "UPDATE".
    ed.KontrahentTag[0] = u"3"_s;
    ed.LadujStalegoKontrahenta(); // from the popup: the change handling runs
    EXPECT_EQ(ed.txtKontrahent[0], u"Zakład 'Ćma'"_s);
    EXPECT_EQ(ed.txtKontrahent[9], u"Łomża"_s);
    EXPECT_EQ(ed.txtKontrahent[10], u"Józef"_s);
    EXPECT_EQ(ed.KontrahentTag[0], u"3"_s);
    EXPECT_EQ(ed.AkcjaKontrahenta(0), u"ADD"_s); // the name changed first
    EXPECT_EQ(ed.AkcjaKontrahenta(1), u"ADD"_s);
}

// ---- buyer and payer panel -------------------------------------------------------------------

TEST_F(SalesTest, PickOnEachTab)
{
    // NAZWA and NAZWA2 are joined as they stand; the blank before "Sp." is part of the second
    // name.
    const qint32 a = kontrahent(u"Alfa"_s, u" Sp. z o.o."_s, u"Przelew"_s, 30);
    const qint32 b = kontrahent(u"Beta"_s);
    e.txtZaplacono = u"9,00"_s;
    // A pick on the buyer tab fills buyer and payer, takes over the payment form and term, and
    // sets the paid amount to 0,00.
    ASSERT_TRUE(e.WybranoKontrahenta(a));
    EXPECT_EQ(e.txtKontrahent[0], u"Alfa Sp. z o.o."_s);
    EXPECT_EQ(e.txtKontrahent[5], u"Alfa Sp. z o.o."_s);
    EXPECT_EQ(e.txtKontrahent[9], u"Łódź"_s);
    EXPECT_EQ(e.txtKontrahent[10], u"Jan"_s);
    EXPECT_EQ(e.IdKontrahenta(0), a);
    EXPECT_EQ(e.IdKontrahenta(1), a);
    EXPECT_EQ(e.txtPlatnosc, u"30"_s);
    EXPECT_EQ(e.lstPlatnosc, u"Przelew"_s);
    EXPECT_EQ(e.txtZaplacono, u"0,00"_s);
    // The term and the form are remembered under two different sections, "Sprzedaz" and "Zakup"; a
    // reader of these settings has to use the matching one.
    EXPECT_EQ(platform::settings::GetSetting(App, u"Sprzedaz"_s, u"PlatnoscDni"_s), u"30"_s);
    EXPECT_EQ(platform::settings::GetSetting(App, u"Zakup"_s, u"Platnosc"_s), u"Przelew"_s);

    e.sstabkontrahenci_Click(1);
    // Typed again because the first pick reset it. A pick on the payer tab must leave it, along
    // with the buyer.
    e.txtZaplacono = u"9,00"_s;
    ASSERT_TRUE(e.WybranoKontrahenta(b));
    EXPECT_EQ(e.txtKontrahent[0], u"Alfa Sp. z o.o."_s);
    EXPECT_EQ(e.txtKontrahent[5], u"Beta"_s);
    EXPECT_EQ(e.IdKontrahenta(0), a);
    EXPECT_EQ(e.IdKontrahenta(1), b);
    EXPECT_EQ(e.txtZaplacono, u"9,00"_s);

    // An unknown customer returns false and leaves the panel as it was.
    EXPECT_FALSE(e.WybranoKontrahenta(9999));
    EXPECT_EQ(e.txtKontrahent[5], u"Beta"_s);
}

// One edit of the panel and the action that issuing would pass for each party. A field of -1 means
// no edit, and picked tells whether a stored customer was chosen first.
struct BoxCase {
    const char *name;
    bool picked;
    int field;
    bool untick;
    const char *buyer, *payer;
};

class BoxTest : public SalesTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxTest, ActionPassedByIssuing)
{
    const BoxCase &c = GetParam();
    if (c.picked) {
        ASSERT_TRUE(e.WybranoKontrahenta(kontrahent(u"Alfa"_s)));
    }
    if (c.field >= 0) {
        e.txtKontrahent[size_t(c.field)] += u"x"_s;
        // The change handler is what sets up the boxes, so it is called after the text has been
        // altered.
        e.txtKontrahent_Change(c.field);
    }
    if (c.untick)
        e.chkDodacKontrahenta[0].Value = e.chkDodacKontrahenta[1].Value = false;
    EXPECT_EQ(e.AkcjaKontrahenta(0), QString::fromUtf8(c.buyer));
    EXPECT_EQ(e.AkcjaKontrahenta(1), QString::fromUtf8(c.payer));
}

// On a picked customer a new name asks for "ADD" and a lesser field for "UPDATE". The tax number
// differs by side: "ADD" for the buyer, "UPDATE" for the payer. Field 10 belongs to the buyer and
// 11 to the payer. Without a pick there is no record to update, so even a street gives "ADD".
INSTANTIATE_TEST_SUITE_P(Boxes, BoxTest,
                         ::testing::Values(BoxCase{"Untouched", true, -1, false, "NONE", "NONE"},
                                           BoxCase{"BuyerName", true, 0, false, "ADD", "NONE"},
                                           BoxCase{"BuyerNip", true, 1, false, "ADD", "NONE"},
                                           BoxCase{"BuyerStreet", true, 2, false, "UPDATE", "NONE"},
                                           BoxCase{"Representative", true, 10, false, "UPDATE", "NONE"},
                                           BoxCase{"PayerName", true, 5, false, "NONE", "ADD"},
                                           BoxCase{"PayerNip", true, 6, false, "NONE", "UPDATE"},
                                           BoxCase{"RegistrationNumber", true, 11, false, "NONE", "UPDATE"},
                                           BoxCase{"Declined", true, 2, true, "NONE", "NONE"},
                                           BoxCase{"StreetOfATypedBuyerIsAdded", false, 2, false, "ADD", "NONE"}),
                         [](const auto &tc) { return std::string(tc.param.name); });

TEST_F(SalesTest, BuyerCopiedToThePayerOnlyWhileThePayerIsTheBuyer)
{
    // Buyer field n is copied to payer field n + 5, here 2 to 7, when the focus leaves it. The
    // copy must not raise the payer's own box.
    e.txtKontrahent[2] = u"Nowa 5"_s;
    e.txtKontrahent_LostFocus(2);
    EXPECT_EQ(e.txtKontrahent[7], u"Nowa 5"_s);
    EXPECT_FALSE(e.chkDodacKontrahenta[1].Visible);

    ASSERT_TRUE(e.WybranoKontrahenta(kontrahent(u"Alfa"_s)));
    e.txtKontrahent[2] = u"Krótka 2"_s;
    e.txtKontrahent_LostFocus(2);
    EXPECT_EQ(e.txtKontrahent[7], u"Krótka 2"_s);

    // From here the payer is a customer of its own, so the buyer's new street must not reach it;
    // "Długa 1" is the street kontrahent() stores.
    e.sstabkontrahenci_Click(1);
    ASSERT_TRUE(e.WybranoKontrahenta(kontrahent(u"Beta"_s)));
    e.txtKontrahent[2] = u"Inna 3"_s;
    e.txtKontrahent_LostFocus(2);
    EXPECT_EQ(e.txtKontrahent[7], u"Długa 1"_s);
}

TEST_F(SalesTest, PayerTabCopiesTheBuyerIntoAnEmptyPayer)
{
    e.txtKontrahent = {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, {}, {}, {}, {}, {}, {}, {}};
    // The buyer's number is deliberately not carried over with the texts: the payer's tag stays
    // empty and its box offers to add a customer.
    e.KontrahentTag[0] = u"4"_s;
    e.sstabkontrahenci_Click(1);
    EXPECT_EQ(e.txtKontrahent[8], u"D"_s);
    EXPECT_TRUE(e.KontrahentTag[5].isEmpty());
    EXPECT_TRUE(e.chkDodacKontrahenta[1].Visible);
    EXPECT_EQ(e.chkDodacKontrahenta[1].Caption, u"Dodać kontrahenta do słownika"_s);
}

// ---- picks ---------------------------------------------------------------------------

TEST_F(SalesTest, GoodsPickFillsTheLineAndPriceLists)
{
    // Apostrophes in the code and the name would break a statement that pasted them into its text.
    const qint32 id = towar(u"T'1"_s, u"Śruba 'M6'"_s, "10", "2.00");
    // Leftovers of an earlier entry. The pick must clear the service mark and bring quantity and
    // value to 0, while the bar code typed by the user stays.
    lines.ColSet(Usluga, u"T"_s);
    lines.ColSet(Ilosc, u"5"_s);
    lines.ColSet(WartNetto, u"9"_s);
    lines.ColSet(KodKreskowy, u"590"_s);
    ASSERT_TRUE(e.WybranoTowar(id, lines));
    const QStringList cells = {lines.ColGet(Nazwa),   lines.ColGet(Indeks),  lines.ColGet(Ilosc),
                               lines.ColGet(Jm),      lines.ColGet(Netto),   lines.ColGet(Vat),
                               lines.ColGet(Brutto),  lines.ColGet(WartNetto), lines.ColGet(Usluga),
                               lines.ColGet(PKWiU),   lines.ColGet(KodKreskowy)};
    EXPECT_EQ(cells, (QStringList{u"Śruba 'M6'"_s, u"T'1"_s, u"0"_s, u"szt"_s, u"2"_s, u"23"_s, u"2,46"_s, u"0"_s,
                                  u""_s, u"10.11"_s, u"590"_s}));
    // towar() stores level i as i times the first price, which gives 2,00 to 10,00 net and 4,92
    // gross at level 2. The lists show two decimals, whereas the cell shows "2".
    EXPECT_EQ(lines.lista(Netto), (QStringList{u"2,00"_s, u"4,00"_s, u"6,00"_s, u"8,00"_s, u"10,00"_s}));
    EXPECT_EQ(lines.lista(Brutto).value(1), u"4,92"_s);
}

TEST_F(SalesTest, ServicePickKeepsTheLineValues)
{
    const qint32 u = qint32(db->insert(u"uslugi"_s, {{u"NAZWA"_s, u"Montaż 'szafy'"_s},
                                                     {u"INDEKS"_s, u"U1"_s},
                                                     {u"CENA_SN"_s, QVariant::fromValue(kw("100.5"))},
                                                     {u"CENA_SB"_s, QVariant::fromValue(kw("123.62"))},
                                                     {u"VAT_S"_s, u"23"_s},
                                                     {u"JM"_s, u"godz."_s}}));
    // Gives the line a value first, 3 x 2,00 = 6. Picking a service over it sets the quantity to 0
    // but leaves that 6 in WartNetto.
    ASSERT_TRUE(e.WybranoTowar(towar(u"T1"_s, u"Towar"_s, "10", "2.00"), lines));
    lines.ColSet(Ilosc, u"3"_s);
    e.AfterColUpdate(Ilosc, lines);
    ASSERT_TRUE(e.WybranoUsluge(u, lines));
    const QStringList cells = {lines.ColGet(Nazwa),   lines.ColGet(Ilosc),     lines.ColGet(Jm),
                               lines.ColGet(Netto),   lines.ColGet(Brutto),    lines.ColGet(Usluga),
                               lines.ColGet(WartNetto)};
    EXPECT_EQ(cells, (QStringList{u"Montaż 'szafy'"_s, u"0"_s, u"godz."_s, u"100,5"_s, u"123,62"_s, u"T"_s,
                                  u"6"_s}));
    EXPECT_FALSE(e.WybranoUsluge(999, lines));
}

TEST_F(SalesTest, ExportPickConvertsEveryPriceAtOneRate)
{
    // The rate is quoted for 100 units, so 430 means 4,30 for one euro and a price of 430,00
    // becomes 100. The second level, 860,00, becomes 200,00 at the same rate.
    db->execute(u"UPDATE Kursy_walut SET kurs1=? WHERE nazwa=?"_s, {QVariant::fromValue(kw("430")), u"EUR"_s});
    const qint32 id = towar(u"E1"_s, u"Eksport"_s, "10", "430.00");
    e.chkEksport = true;
    e.chkEksport_Click();
    e.lstEksport = u"EUR"_s;
    ASSERT_TRUE(e.WybranoTowar(id, lines));
    EXPECT_EQ(lines.ColGet(Netto), u"100"_s);
    // the invoice's 0 %: the goods' 23 % is not shown, the gross price is the net
    EXPECT_EQ(lines.ColGet(Vat), u"0"_s);
    EXPECT_EQ(lines.ColGet(Brutto), u"100"_s);
    EXPECT_EQ(lines.lista(Netto).value(1), u"200,00"_s);
    EXPECT_EQ(lines.lista(Brutto).value(0), u"100,00"_s);
}

TEST_F(SalesTest, ExportPickWithoutARateLeavesTheLine)
{
    db->execute(u"UPDATE Kursy_walut SET kurs1=? WHERE nazwa=?"_s, {QVariant::fromValue(kw("0")), u"USD"_s});
    const qint32 id = towar(u"E1"_s, u"Eksport"_s, "10", "430.00");
    e.chkEksport = true;
    // Two ways of having no rate: USD is set to a rate of zero, XYZ is a currency this test gives
    // none. Both end in the same message and a refused pick.
    for (const QString &waluta : {u"USD"_s, u"XYZ"_s}) {
        // A marker written anew for each currency; it shows that the refusal comes before anything
        // is written to the line.
        lines.ColSet(Nazwa, u"przed"_s);
        e.lstEksport = waluta;
        ScriptedUi::expectText(u"Brak kursu waluty \"%1\""_s.arg(waluta), platform::ui::vbOK);
        EXPECT_FALSE(e.WybranoTowar(id, lines));
        EXPECT_EQ(lines.ColGet(Nazwa), u"przed"_s);
    }
}

TEST_F(SalesTest, TypedNameAndIndexFindGoodsOfTheCurrentWarehouseOnly)
{
    // Two lots share a name in the current warehouse, entered in reverse order of their codes. A
    // third with that name lies in warehouse 2, so the list must read A1, B'2 and leave out C3.
    towar(u"B'2"_s, u"Łata 'X'"_s, "1", "1.00");
    towar(u"A1"_s, u"Łata 'X'"_s, "1", "1.00");
    dodajPartie(u"C3"_s, u"Łata 'X'"_s, "1", "1.00", QDate(2024, 1, 1), 2);
    const qint32 inny = dodajPartie(u"D4"_s, u"Obcy"_s, "1", "1.00", QDate(2024, 1, 1), 2);
    Q_UNUSED(inny);
    lines.ColSet(Nazwa, u"Łata 'X'"_s);
    e.AfterColUpdate(Nazwa, lines);
    EXPECT_EQ(lines.lista(Indeks), (QStringList{u"A1"_s, u"B'2"_s}));

    lines.ColSet(Indeks, u"B'2"_s);
    e.AfterColUpdate(Indeks, lines);
    EXPECT_EQ(lines.ColGet(Brutto), u"1,23"_s);

    // Moves to an untouched line, so that the name left by the previous search cannot hide that
    // D4, held only in the other warehouse, was not found.
    lines.setLine(1);
    lines.ColSet(Indeks, u"D4"_s);
    e.AfterColUpdate(Indeks, lines);
    EXPECT_TRUE(lines.ColGet(Nazwa).isEmpty());
}

// ---- F8 and F9 --------------------------------------------------------------------------

TEST_F(SalesTest, CancelInThePlaceAndDescriptionBoxesKeepsTheValue)
{
    g().MiastoFirmy = u"Kraków"_s;
    // A null string plays Cancel, which keeps the old value; an entered text replaces it.
    ScriptedUi::expectInput(QString());
    SalesEditor::PodajMiasto();
    EXPECT_EQ(g().MiastoFirmy, u"Kraków"_s);
    ScriptedUi::expectInput(u"Tarnów"_s);
    SalesEditor::PodajMiasto();
    EXPECT_EQ(g().MiastoFirmy, u"Tarnów"_s);

    g().DodatkowyOpis = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    // One answer for each of the five boxes. Null keeps the line, whereas a single blank is an
    // answer and empties it, so "c" becomes "" while "a", "d" and "e" remain.
    for (const QString &odp : {QString(), u"B2"_s, u" "_s, QString(), QString()})
        ScriptedUi::expectInput(odp);
    SalesEditor::PodajOpisy();
    EXPECT_EQ(g().DodatkowyOpis, (std::array<QString, 5>{u"a"_s, u"B2"_s, u""_s, u"d"_s, u"e"_s}));
    // The log runs on from the two town boxes at 0 and 1, so the descriptions start at 2 and entry
    // 3 is the second of them, offering "b".
    EXPECT_EQ(ScriptedUi::log().at(3).defaultText, u"b"_s); // line 1 filled: each box shows its line
}

} // namespace
} // namespace magazyn::test
