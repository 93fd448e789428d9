// The correction note: the data taken from our sales document, the nine texts of what is
// corrected, and the checked save with its counter in one transaction.

#include "BrowserFixture.h"

#include "magazyn/register/CorrectionNote.h"

#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

// Stores our company's data, a list of three goods and one sales invoice using it; the tests build
// their notes from that invoice.
class NoteTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        const suite_test::StoredByHandScope byHand(*db, u"the sales document and its lines stored by hand as the note "
                                                        u"reads them"_s);
        db->execute(u"UPDATE firma SET NAZWA = ?, NIP2 = ?, REGON = ?"_s,
                    {u"Hurtownia „Zbyszko” S.A."_s, u"111-222-33-44"_s, u"999"_s});
        const qint32 lista = this->lista(u"listy_towarowe_sprzedazy"_s,
                                         {{u"T1"_s, "1", 0, false, u"Śruba M'6"_s}, {u"T2"_s, "2", 0, false, u"Łożysko"_s},
                                          {u"T3"_s, "3", 0, false, u"Nit"_s}});
        // Only the third item gets a code. The template for the codes must then show two blanks
        // for the first two items before 25.94.
        db->execute(u"UPDATE listy_towarowe_sprzedazy SET SWW = ? WHERE NAZWA = ?"_s, {u"25.94"_s, u"Nit"_s});
        // The full number differs from the plain 1212 and the transaction date is a day before the
        // document's, so a note that took the wrong column would show it.
        sales = faktura(u"FVS"_s, 1212, QDate(2025, 3, 4), 7, u"Żółć O'Brien"_s,
                        {{u"NR_ROZSZERZENIE"_s, u"1212/2025/A"_s},
                         {u"DATA_TRANSAKCJI"_s, QDate(2025, 3, 3)},
                         {u"KLIENT_ULICA"_s, u"Długa 1"_s},
                         {u"KLIENT_KOD"_s, u"00-950"_s},
                         {u"KLIENT_MIASTO"_s, u"Łódź"_s},
                         {u"KLIENT_NIP2"_s, u"123-456-78-90"_s},
                         {u"KLIENT_REGON"_s, u"012345678"_s},
                         {u"WYSTAWIAJACY"_s, u"Jan Kowalski"_s},
                         {u"LISTA_TOWAROWA"_s, lista}});
        g().Liczniki.NumerNoty = 3;
    }

    // A note that can be saved: the party and document data come from the stored invoice, the rest
    // is what a user would type. Tests change one field at a time, so a refusal can only come from
    // that change. The invoice must be in the database, as the result is dereferenced unchecked.
    CorrectionNote valid()
    {
        CorrectionNote n = *noteForSalesDocument(*db, sales);
        n.numer = u"5"_s;
        n.data = u"10-03-2025"_s;
        n.rodzaj = 0;
        n.trescDoSkorygowania = u"stara"_s;
        n.trescPrawidlowa = u"nowa"_s;
        return n;
    }

    qint32 sales = 0;
};

TEST_F(NoteTest, TakesThePartyAndTheFullNumberOfOurDocument)
{
    const CorrectionNote n = *noteForSalesDocument(*db, sales);
    EXPECT_EQ(n.dokKorNazwa, u"FVS 1212/2025/A"_s);
    EXPECT_EQ(n.dokKorData, u"04-03-2025"_s);
    EXPECT_EQ(n.dokKorDataTransakcji, u"03-03-2025"_s);
    EXPECT_EQ(n.nrKlienta, 7);
    EXPECT_EQ(n.klientNazwa, u"Żółć O'Brien"_s);
    EXPECT_EQ(n.klientNip, u"123-456-78-90"_s);
    EXPECT_FALSE(noteForSalesDocument(*db, sales + 100));
}

TEST_F(NoteTest, TheNineTextsOfWhatIsCorrected)
{
    // The order is that of correctionNoteSubjects(), whose index picks the template. Every item's
    // name is followed by a comma and a space, the last one too, and the rounding text is a
    // heading with no data under it.
    const QString texts[] = {
        u"Nazwa firmy:\r\nŻółć O'Brien\r\nlub Hurtownia „Zbyszko” S.A."_s,
        u"NIP, REGON:\r\n123-456-78-90, 012345678\r\nlub 111-222-33-44, 999"_s,
        u"Data dokumentu, sprzedaży, numer:\r\n04-03-2025, 03-03-2025, 1212/2025/A"_s,
        u"Nazwa dokumentu:\r\nFVS"_s,
        u"Nazwa towaru:\r\nŚruba M'6, Łożysko, Nit, "_s,
        u"Podpis osoby uprawnionej\r\nJan Kowalski"_s,
        u"Zaokrąglenia do pełnych groszy\r\n"_s,
        u"Uzupełnienie numeru o dopisek:\r\n123-456-78-90PESEL/REGON\r\nlub 111-222-33-44PESEL/REGON"_s,
        u"PKWiU towaru:\r\n  25.94 "_s,
    };
    ASSERT_EQ(correctionNoteSubjects().size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(correctionNoteTemplate(*db, sales, i), texts[i]) << correctionNoteSubjects()[i].toStdString();
    EXPECT_EQ(correctionNoteTemplate(*db, 0, 0), QString()); // a document not in the database
}

TEST_F(NoteTest, ALongTemplateIsCutTo255)
{
    // An empty list is made first for its number, then filled with 30 names of 13 or 14
    // characters. With their separators they come to 470 characters, well over the limit, so the
    // text must be cut to exactly 255.
    const qint32 lista = this->lista(u"listy_towarowe_sprzedazy"_s, {});
    for (int i = 0; i < 30; ++i)
        wiersz(u"listy_towarowe_sprzedazy"_s, {{u"NR_LISTY"_s, lista}, {u"NAZWA"_s, u"Towar numer %1"_s.arg(i)}});
    // The template finds the goods through the document's LISTA_TOWAROWA, so the invoice has to
    // point at the new list.
    db->execute(u"UPDATE dokumenty_sprzedazy SET LISTA_TOWAROWA = ? WHERE ID = ?"_s, {lista, sales});
    EXPECT_EQ(correctionNoteTemplate(*db, sales, 4).size(), 255);
}

TEST_F(NoteTest, StoresTheNoteAndMovesTheCounter)
{
    const qint32 id = saveCorrectionNote(*db, valid());
    ASSERT_GT(id, 0);
    const CorrectionNote stored = *loadCorrectionNote(*db, id);
    EXPECT_EQ(stored.numer, u"5"_s);
    EXPECT_EQ(stored.data, u"10-03-2025"_s);
    EXPECT_EQ(stored.dokKorId, sales);
    EXPECT_EQ(stored.dokKorNazwa, u"FVS 1212/2025/A"_s);
    EXPECT_EQ(stored.klientNazwa, u"Żółć O'Brien"_s);
    EXPECT_EQ(stored.trescPrawidlowa, u"nowa"_s);
    // The note is saved as 5 while the counter stood at 3; the counter goes to the number after
    // the one used, 6, both in memory and in the warehouse's row.
    EXPECT_EQ(g().Liczniki.NumerNoty, 6);
    EXPECT_EQ(db->scalar(u"SELECT Nota_kor FROM magazyny WHERE ID = 1"_s).toInt(), 6);
}

struct RefusalCase {
    const char *opis;
    std::function<void(CorrectionNote &)> zmien;
    QString komunikat;
};

class NoteRefusal : public NoteTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(NoteRefusal, RefusesAndChangesNothing)
{
    // Stored before the snapshot, so it belongs to the state that must stay as it was. It serves
    // the case with number 9, which must be refused although this note is from 2019: numbers do
    // not start again each year.
    wiersz(u"noty_korygujace"_s, {{u"NUMER"_s, 9}, {u"DATA_DOKUMENTU"_s, QDate(2019, 1, 1)}});
    const QString before = stan();
    CorrectionNote n = valid();
    GetParam().zmien(n);
    ScriptedUi::expectText(GetParam().komunikat, vbOK);
    // The last case passes the field checks and fails only while writing, which brings a second
    // message. Both answers must be queued before the save asks for them.
    if (GetParam().komunikat.startsWith(u"Błąd podczas"_s))
        ScriptedUi::expect(vbOK); // the engine's errors

    EXPECT_EQ(saveCorrectionNote(*db, n), 0);
    // Comparing the whole state also catches a row or a counter left behind by a save that failed
    // halfway.
    EXPECT_EQ(stan(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Note, NoteRefusal,
    ::testing::Values(
        RefusalCase{"number with letters", [](CorrectionNote &n) { n.numer = u"5a"_s; }, u"nie jest liczbą całkowitą"_s},
        RefusalCase{"number not whole", [](CorrectionNote &n) { n.numer = u"5,5"_s; }, u"nie jest liczbą całkowitą"_s},
        RefusalCase{"number of an earlier year", [](CorrectionNote &n) { n.numer = u"9"_s; },
                    u"Taki numer noty już istnieje"_s},
        RefusalCase{"no date", [](CorrectionNote &n) { n.data = u" "_s; }, u"Nie wypełniłeś pola 'Data'."_s},
        RefusalCase{"not a date", [](CorrectionNote &n) { n.data = u"31-02-2025"_s; }, u"'31-02-2025' nie jest datą."_s},
        RefusalCase{"document date", [](CorrectionNote &n) { n.dokKorData = u"jutro"_s; }, u"'jutro' nie jest datą."_s},
        RefusalCase{"a column refuses the text", [](CorrectionNote &n) { n.klientKod = u"00-950-1"_s; },
                    u"Błąd podczas transakcji. Anuluję zapis"_s}));

// The number a note is stored under is decided inside its save: the counter's proposal taken
// meanwhile by another desk's note gives way to the next free number, told after the save; a
// typed number in use is refused and nothing is stored.
struct NumberCase {
    const char *opis;
    std::vector<int> stored; // notes of an earlier year
    QString numer;
    // True when the user typed the number, false when it is the counter's proposal. Only a
    // proposal may be replaced by another number.
    bool wpisany;
    int zapisany; // 0: refused
    QString komunikat;
    int licznik; // the counter after the save
};

class NoteNumber : public NoteTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NoteNumber, IsDecidedInsideTheSave)
{
    const NumberCase &c = GetParam();
    for (int numer : c.stored)
        wiersz(u"noty_korygujace"_s, {{u"NUMER"_s, numer}, {u"DATA_DOKUMENTU"_s, QDate(2019, 1, 1)}});
    // The stored counter is set to 3, the value SetUp gives the one in memory, so both start level
    // and can be held against the same expected value.
    db->execute(u"UPDATE magazyny SET Nota_kor = 3 WHERE ID = 1"_s);
    const QString before = stan();
    CorrectionNote n = valid();
    n.numer = c.numer;
    n.numerWpisany = c.wpisany;
    if (!c.komunikat.isEmpty())
        ScriptedUi::expectText(c.komunikat, vbOK);

    const qint32 id = saveCorrectionNote(*db, n);
    if (c.zapisany == 0) {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(stan(), before);
    } else {
        ASSERT_GT(id, 0);
        EXPECT_EQ(loadCorrectionNote(*db, id)->numer, QString::number(c.zapisany));
    }
    // One message at most: a save that goes as asked must say nothing, and a changed or refused
    // number is told once.
    EXPECT_EQ(ScriptedUi::log().size(), c.komunikat.isEmpty() ? 0 : 1);
    EXPECT_EQ(db->scalar(u"SELECT Nota_kor FROM magazyny WHERE ID = 1"_s).toInt(), c.licznik);
    EXPECT_EQ(g().Liczniki.NumerNoty, c.licznik);
}

// With 3 and 4 taken, proposal 3 moves past both to 5 and the counter to 6. A typed 2 between 1
// and 3 is kept, yet the counter goes to 4, after the highest number in use, not to 3. A refused
// number leaves the counter at 3.
INSTANTIATE_TEST_SUITE_P(
    Note, NoteNumber,
    ::testing::Values(
        NumberCase{"the counter's free number", {1, 2}, u"3"_s, false, 3, QString(), 4},
        NumberCase{"the counter's number taken meanwhile", {1, 2, 3}, u"3"_s, false, 4,
                   u"Numer 3 nadano w międzyczasie innemu dokumentowi. Dokument zapisano pod numerem 4."_s, 5},
        NumberCase{"the counter's number and the next taken", {3, 4}, u"3"_s, false, 5,
                   u"Numer 3 nadano w międzyczasie innemu dokumentowi. Dokument zapisano pod numerem 5."_s, 6},
        NumberCase{"a typed free number below the highest", {1, 3}, u"2"_s, true, 2, QString(), 4},
        NumberCase{"a typed free number above the counter", {1, 2}, u"7"_s, true, 7, QString(), 8},
        NumberCase{"a typed number in use", {1, 2, 3}, u"2"_s, true, 0, u"Taki numer noty już istnieje"_s, 3}));

TEST_F(NoteTest, StepAndIssueChecksNameTheFirstEmptyField)
{
    CorrectionNote n;
    EXPECT_EQ(missingStepOneField(n), u"Nazwa kontrahenta"_s);
    n = valid();
    EXPECT_EQ(missingStepOneField(n), QString());
    // A field holding only spaces counts as empty.
    n.klientMiasto = u"  "_s;
    EXPECT_EQ(missingStepOneField(n), u"Miasto"_s);
    // The two checks are separate: the blank town does not show up here, where only the texts are
    // looked at.
    EXPECT_EQ(missingText(n), QString());
    n.trescDoSkorygowania.clear();
    EXPECT_EQ(missingText(n), u"Treść do skorygowania"_s);
}

} // namespace
