// The correction-note window as the user drives it: a note to our invoice issued and printed,
// a note to a document not in the database held on step 1, a used number refused with the
// window kept open.

#include "BrowserFixture.h"

#include "magazyn/register/frmnota.h"

#include "common/print/PrintState.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

// Fixture that opens a fresh note window for each test, with the note counter at 4 and printing
// replaced by a recorder. What reaches the printout is kept in printed, so tests compare the
// stored row, the counter and the printed parameter after driving the widgets.
class NoteWindowTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        g().Liczniki.NumerNoty = 4;
        common::resetPrintState();
        common::SetProgramPrinter(&printer);
        // The handler keeps only the print parameter, and it captures the fixture, so it must not
        // run once the fixture is gone.
        common::registerPrintout(u"nota_kor"_s, [this](const common::PrintRequest &r, platform::print::PrintDevice &) {
            printed << r.ParametrWydruku;
        });
        okno = new frmnota;
        okno->show();
    }
    void TearDown() override
    {
        // The QPointer turns null if the window has already been deleted, and deleting null does
        // nothing, so this works whether or not the test closed it. It runs before the base
        // teardown.
        delete okno.data();
        common::resetPrintState();
        BrowserTest::TearDown();
    }

    // Scripts the answer to the copies dialog: one copy, no preview, OK. Call it before the click
    // that leads to printing, and keep the script alive through that click.
    void printOnce(testing_support::ModalScript &script)
    {
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            testing_support::type(dialog, "txtkopie", u"1"_s);
            testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
            testing_support::click(dialog, "cmdok");
        });
    }

    // Our invoice 12/2025 stored and the window opened on a new note to it.
    qint32 notaDoFaktury()
    {
        const qint32 fvs = faktura(u"FVS"_s, 12, QDate(2025, 3, 4), 7, u"Żółć O'Brien"_s,
                                   {{u"NR_ROZSZERZENIE"_s, u"12/2025"_s}, {u"DATA_TRANSAKCJI"_s, QDate(2025, 3, 4)}});
        okno->Tryb(0);
        okno->PokazDokumentKor(fvs);
        return fvs;
    }

    platform::print::RecorderDevice printer;
    QStringList printed;
    QPointer<frmnota> okno;
};

TEST_F(NoteWindowTest, IssuesANoteToOurInvoiceAndPrintsIt)
{
    // Follows one number through the issue: the counter proposes 4, the note is stored as 4, and
    // the counter ends at 5.
    const qint32 fvs = notaDoFaktury();
    EXPECT_EQ(okno->lblrodzaj->text(), u"Za nasz dokument"_s);
    EXPECT_TRUE(okno->txtklient_nazwa->isReadOnly());
    EXPECT_EQ(okno->txtdok_kor_nazwa->text(), u"FVS 12/2025"_s);
    EXPECT_EQ(okno->txtNumer->text(), u"4"_s);
    EXPECT_EQ(okno->windowTitle(), u"Nota korygująca - "_s);

    QTest::mouseClick(okno->cmddalej, Qt::LeftButton);
    EXPECT_EQ(okno->windowTitle(), u"Nota korygująca - 2 z 2   [Wprowadzanie]"_s);
    // The chosen index is also the RODZAJ expected in the row, 2 here. The text to correct must
    // come from the invoice: both dates are 4 March 2025, hence 04-03-2025 twice, then 12/2025.
    okno->lstrodzaj->setCurrentIndex(2);
    EXPECT_EQ(okno->txttresc_do_skorygowania->toPlainText(),
              u"Data dokumentu, sprzedaży, numer:\n04-03-2025, 04-03-2025, 12/2025"_s);
    okno->txttresc_prawidlowa->setPlainText(u"Data dokumentu, sprzedaży, numer: 05-03-2025"_s);

    testing_support::ModalScript script;
    printOnce(script);
    QTest::mouseClick(okno->cmdkoniec, Qt::LeftButton);

    // A missing row reads as 0, so the assertion below stops the test before that id is used in
    // further queries.
    const qint32 id = db->scalar(u"SELECT ID FROM noty_korygujace WHERE NUMER = 4"_s).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(printed, QStringList{QString::number(id)});
    EXPECT_EQ(g().Liczniki.NumerNoty, 5);
    EXPECT_EQ(db->scalar(u"SELECT RODZAJ FROM noty_korygujace WHERE ID = ?"_s, {id}).toInt(), 2);
    EXPECT_EQ(db->scalar(u"SELECT DOK_KOR_ID FROM noty_korygujace WHERE ID = ?"_s, {id}).toInt(), fvs);
    // The null check comes first because the window may already be deleted, and isVisible would
    // then be called on null.
    EXPECT_TRUE(okno.isNull() || !okno->isVisible()) << "the window closes after the issue";
}

TEST_F(NoteWindowTest, ANoteToAForeignDocumentNeedsItsPartyBeforeStepTwo)
{
    // No invoice is loaded here, so the customer name is empty. The expected message is queued
    // before the click that raises it.
    ScriptedUi::expectText(u"Nie wypełniłeś pola - Nazwa kontrahenta"_s, vbOK);
    QTest::mouseClick(okno->cmddalej, Qt::LeftButton);
    EXPECT_EQ(okno->Krok, 1);
    EXPECT_EQ(ScriptedUi::log().constLast().title, u"Brak danych"_s);
}

TEST_F(NoteWindowTest, AUsedNumberIsRefusedAndTheWindowKeepsTheTyping)
{
    // The stored note is dated 2020, and its number is still expected to count as taken.
    wiersz(u"noty_korygujace"_s, {{u"NUMER"_s, 9}, {u"DATA_DOKUMENTU"_s, QDate(2020, 1, 1)}});
    okno->txtNumer->setText(u"9"_s); // typed over the counter's proposal
    // Step 1 is filled in by hand, since a foreign document has no stored invoice to take the
    // party and dates from.
    const std::pair<QLineEdit *, QString> fields[] = {
        {okno->txtklient_nazwa, u"Kowalski"_s}, {okno->txtklient_ulica, u"Polna 2"_s},
        {okno->txtklient_kod, u"00-001"_s},      {okno->txtklient_miasto, u"Radom"_s},
        {okno->txtklient_nip, u"123"_s},         {okno->txtdok_kor_nazwa, u"FV 7/2025"_s},
        {okno->txtdok_kor_data, u"01-02-2025"_s}, {okno->txtdok_kor_data_transakcji, u"01-02-2025"_s}};
    for (const auto &[field, text] : fields)
        field->setText(text);
    QTest::mouseClick(okno->cmddalej, Qt::LeftButton);
    ASSERT_EQ(okno->Krok, 2);
    okno->lstrodzaj->setCurrentIndex(0);
    EXPECT_TRUE(okno->txttresc_prawidlowa->toPlainText().isEmpty()) << "a foreign document fills no text";
    okno->txttresc_do_skorygowania->setPlainText(u"Kowalsky"_s);
    okno->txttresc_prawidlowa->setPlainText(u"Kowalski"_s);

    ScriptedUi::expectText(u"Taki numer noty już istnieje"_s, vbOK);
    QTest::mouseClick(okno->cmdkoniec, Qt::LeftButton);
    ASSERT_FALSE(okno.isNull());
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->txttresc_prawidlowa->toPlainText(), u"Kowalski"_s);
    // The one row is the note inserted at the start, so the refused note left nothing behind.
    EXPECT_EQ(ile(u"noty_korygujace"_s), 1);
    EXPECT_TRUE(printed.isEmpty());
}

// Another desk stored a note under the number the window proposes: the note is stored under the
// next free number, the user is told it once the save is over, and that note is printed.
TEST_F(NoteWindowTest, AProposedNumberTakenMeanwhileGivesWayToTheNextFree)
{
    const qint32 fvs = notaDoFaktury();
    ASSERT_EQ(okno->txtNumer->text(), u"4"_s);
    // Inserted only after the window has proposed 4, which makes the clash arise between opening
    // and saving. Unlike the typed 9 in the previous test, a proposed number is replaced, not
    // refused.
    wiersz(u"noty_korygujace"_s, {{u"NUMER"_s, 4}, {u"DATA_DOKUMENTU"_s, QDate::currentDate()}});
    QTest::mouseClick(okno->cmddalej, Qt::LeftButton);
    okno->lstrodzaj->setCurrentIndex(0);

    ScriptedUi::expectText(u"Numer 4 nadano w międzyczasie innemu dokumentowi. Dokument zapisano pod numerem 5."_s,
                           vbOK);
    testing_support::ModalScript script;
    printOnce(script);
    QTest::mouseClick(okno->cmdkoniec, Qt::LeftButton);

    const qint32 id = db->scalar(u"SELECT ID FROM noty_korygujace WHERE NUMER = 5"_s).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(db->scalar(u"SELECT DOK_KOR_ID FROM noty_korygujace WHERE ID = ?"_s, {id}).toInt(), fvs);
    // The id is that of note 5, so printing the other desk's note 4 would fail here.
    EXPECT_EQ(printed, QStringList{QString::number(id)});
    // The counter moves past the number really used, 5, and not just past the proposed 4.
    EXPECT_EQ(g().Liczniki.NumerNoty, 6);
}

} // namespace
