/*
 * Drives the header dialog as a user would and checks what reaches the editor and the globals.
 * Each test prepares a TestEditor, registers a function for the window named frmDokProp, and then
 * calls DokProp::Pokaz or, for the RR start, DokProp::FakturaRR. The function works on the open
 * dialog and ends by closing it, so the checks after the call see the final state. Answers to
 * message and input boxes are queued in ScriptedUi before the action that opens the box.
 */
#include "HeaderFixture.h"

#include "magazyn/sales/header/DokPropForm.h"
#include "magazyn/sales/header/frmDokProp.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace magazyn;
using magazyn::test::TestEditor;
using platform::ui::ScriptedUi;
using testing_support::child;
using testing_support::ModalScript;
using Editor = DokPropCaller::Editor;

namespace {

class frmDokPropTest : public magazyn::test::HeaderTest {};

// Gives an empty text when the label is not found, so the comparison with the caption fails
// instead of a null pointer being read.
QString tekst(QWidget *okno, const char *nazwa)
{
    auto *l = child<QLabel>(okno, nazwa);
    return l ? l->text() : QString();
}

// Kind 4 opens the list on WZ and offers 14 from its counter, although the editor held 99.
// Choosing the first kind moves the number to 11, typing makes it 57, and cmdOK(1) then writes
// everything back just as cmdOK(0) does.
TEST_F(frmDokPropTest, ShowsTheHeaderAndAnulujConfirmsLikeOK)
{
    ustawienia(u"FV"_s, QString());
    TestEditor e(Editor::Sales);
    e.rodzaj = 4;
    ModalScript script;
    script.on(u"frmDokProp"_s, [&](QWidget *okno) {
        EXPECT_EQ(okno->windowTitle(), u"Dane dokumentu"_s);
        EXPECT_EQ(tekst(okno, "Label1"), u"Data wystawienia:"_s);
        EXPECT_EQ(tekst(okno, "Label3"), u"Data transakcji:"_s);
        EXPECT_EQ(tekst(okno, "Label5"), u"Data transakcji do:"_s);
        EXPECT_EQ(tekst(okno, "Label2"), u"Tekst       /  Nr kolejny  /  Rok / Dezevov /  Tekst"_s);
        EXPECT_EQ(tekst(okno, "Label4"), u"Numer:"_s) << "a sale's number is no PZ's";
        EXPECT_FALSE(child<QLabel>(okno, "lblNrRR")->isVisible());
        auto *lista = child<QComboBox>(okno, "lstTypDokumentu");
        EXPECT_EQ(lista->count(), 5);
        EXPECT_EQ(lista->currentText(), u"WZ"_s);
        EXPECT_EQ(lista->font().pointSize(), 12);
        EXPECT_EQ(child<QLineEdit>(okno, "txtNumer(0)")->text(), u"FV"_s);
        EXPECT_EQ(child<QLineEdit>(okno, "txtNumer(1)")->text(), u"14"_s);
        EXPECT_EQ(child<QLineEdit>(okno, "txtNumer(1)")->maxLength(), 6);
        EXPECT_EQ(child<QLineEdit>(okno, "txtZamowienie")->maxLength(), 50);
        EXPECT_EQ(child<QPushButton>(okno, "cmdOK(0)")->toolTip(), u"{F10}"_s);
        EXPECT_TRUE(child<QPushButton>(okno, "cmdOK(0)")->isDefault());

        lista->setCurrentIndex(0); // the user's choice runs the kind step at once
        // Read while the dialog is still open: the kind step writes to the editor itself and does
        // not wait for a button.
        EXPECT_EQ(e.numer, 11);
        EXPECT_EQ(child<QLineEdit>(okno, "txtNumer(1)")->text(), u"11"_s);
        auto *numer = child<QLineEdit>(okno, "txtNumer(1)");
        numer->setFocus();
        // Puts the caret before "11" without selecting it, so the two keys replace the two digits;
        // plain insertion would give "5711".
        numer->home(false);
        QTest::keyClicks(numer, u"57"_s); // typing overwrites what follows the caret
        EXPECT_EQ(numer->text(), u"57"_s);
        testing_support::type(okno, "txtData(0)", u"02-01-2025"_s);
        testing_support::type(okno, "txtZamowienie", u"Z/1"_s);
        testing_support::click(okno, "cmdOK(1)");
    });
    DokProp::Pokaz(e, false);
    EXPECT_EQ(e.data, QDate(2025, 1, 2));
    EXPECT_EQ(e.rodzaj, 1);
    EXPECT_EQ(e.numer, 57);
    // The first part is the rozszerz1 setting, the second the typed number, and the year is that
    // of the date typed above.
    EXPECT_EQ(e.pelny, u"FV/57/2025"_s);
    EXPECT_EQ(e.zdarzenia, (QStringList{u"tytuł Faktura Vat 57"_s}));
    EXPECT_EQ(g().TekstZamowienia, u"Z/1"_s);
    EXPECT_FALSE(DokProp::zaladowany());
}

// The 35th of January is found only when F10 confirms: the message appears, the window stays and
// no title is rebuilt. Once the date is right, Escape pressed in the kind list confirms too, and
// the new transaction date reaches the editor.
TEST_F(frmDokPropTest, AFaultyDateKeepsTheWindowOpenUntilF10OrEscapeFindsItRight)
{
    TestEditor e(Editor::Purchase);
    ModalScript script;
    script.on(u"frmDokProp"_s, [&](QWidget *okno) {
        EXPECT_FALSE(child<QLineEdit>(okno, "txtData(2)")->isVisible());
        EXPECT_FALSE(child<QLabel>(okno, "Label5")->isVisible());
        EXPECT_EQ(tekst(okno, "Label4"), u"Numer PZ:"_s);
        auto *data = child<QLineEdit>(okno, "txtData(1)");
        data->setText(u"35-01-2024"_s);
        ScriptedUi::expectText(u"'35-01-2024' nie jest datą."_s, platform::ui::vbOK);
        QTest::keyClick(data, Qt::Key_F10);
        EXPECT_TRUE(okno->isVisible());
        EXPECT_TRUE(e.zdarzenia.isEmpty());
        data->setText(u"15-01-2024"_s);
        QTest::keyClick(child<QComboBox>(okno, "lstTypDokumentu"), Qt::Key_Escape);
    });
    DokProp::Pokaz(e, false);
    EXPECT_EQ(e.transakcja, QDate(2024, 1, 15));
    EXPECT_EQ(e.zdarzenia, (QStringList{u"tytuł Faktura Vat Zakupu 99"_s}));
}

// OK has its letter: Alt+O typed in a date takes the header as OK does.
TEST_F(frmDokPropTest, AltOIsOK)
{
    TestEditor e(Editor::Sales);
    e.rodzaj = 1;
    ModalScript script;
    script.on(u"frmDokProp"_s, [&](QWidget *okno) {
        // Qt matches a button's shortcut only in the active window, so without this Alt+O might
        // never reach the button.
        QApplication::setActiveWindow(okno); // the clerk is in the dialog
        auto *data = child<QLineEdit>(okno, "txtData(0)");
        data->setFocus();
        data->selectAll();
        QTest::keyClicks(data, u"03-02-2025"_s);
        // Becomes null if the dialog is deleted, so the wait below can tell a destroyed window
        // from an open one without touching a dangling pointer.
        QPointer<QWidget> naglowek(okno);
        QTest::keyClick(data, Qt::Key_O, Qt::AltModifier); // pressed as a letter presses a button
        // A shortcut can press the button with a short delay, so the closing is awaited for up to
        // 1000 ms. If it does not come, the dialog is closed here, because otherwise Pokaz would
        // not return and the test would hang.
        if (!QTest::qWaitFor([&naglowek] { return !naglowek || !naglowek->isVisible(); }, 1000)) {
            ADD_FAILURE() << "Alt+O left the header open";
            naglowek->close();
        }
    });
    DokProp::Pokaz(e, false);
    EXPECT_EQ(e.data, QDate(2025, 2, 3));
    EXPECT_FALSE(e.zdarzenia.isEmpty()) << "the title rebuilt as after OK";
    EXPECT_FALSE(DokProp::zaladowany());
}

// In mode 2 the number box is disabled. Index 2 of the list sets kind 3 in the editor at once, and
// that survives the close box, while the typed date, which waits for a confirmation, is dropped.
TEST_F(frmDokPropTest, TheCloseBoxWritesNothingBackButTheKindStepStays)
{
    TestEditor e(Editor::Sales, 2);
    e.rodzaj = 1;
    ModalScript script;
    script.on(u"frmDokProp"_s, [&](QWidget *okno) {
        EXPECT_FALSE(child<QLineEdit>(okno, "txtNumer(1)")->isEnabled());
        child<QComboBox>(okno, "lstTypDokumentu")->setCurrentIndex(2);
        testing_support::type(okno, "txtData(0)", u"01-01-2020"_s);
        okno->close();
    });
    DokProp::Pokaz(e, false);
    EXPECT_EQ(e.rodzaj, 3);
    EXPECT_EQ(e.numer, 99) << "change mode keeps the number";
    EXPECT_EQ(e.data, TestEditor::dataPoczatkowa());
    EXPECT_TRUE(e.zdarzenia.isEmpty());
    EXPECT_FALSE(DokProp::zaladowany());
}

TEST_F(frmDokPropTest, ChoosingTheRRKindShowsTheNoticeAndTheSaleDateCaption)
{
    TestEditor e(Editor::Purchase);
    ModalScript script;
    script.on(u"frmDokProp"_s, [&](QWidget *okno) {
        // Choosing the kind asks for the RR number inside setCurrentIndex, so the answer has to be
        // queued before that line.
        ScriptedUi::expectInput(u"5"_s);
        child<QComboBox>(okno, "lstTypDokumentu")->setCurrentIndex(1);
        EXPECT_TRUE(child<QLabel>(okno, "lblNrRR")->isVisible());
        EXPECT_EQ(child<QLabel>(okno, "lblNrRR")->text(), u"Numer Faktury VAT RR zostanie nadany automatycznie"_s);
        EXPECT_EQ(tekst(okno, "Label3"), u"Data sprzedaży:"_s);
        testing_support::click(okno, "cmdOK(0)");
    });
    DokProp::Pokaz(e, false);
    // The RR mark and number are kept in the globals; the editor's own running number stays 99, as
    // the title entry shows.
    EXPECT_TRUE(g().DokumentRR);
    EXPECT_EQ(g().NumerRR, 5);
    EXPECT_EQ(e.zdarzenia, (QStringList{u"tytuł Faktura Vat RR 99"_s}));
}

// FakturaRR first tries to confirm the header unseen. The empty date makes that fail, so the
// dialog appears, and the date typed there completes the same RR document.
TEST_F(frmDokPropTest, AnRRStartWhoseDateDoesNotPassShowsTheDialog)
{
    TestEditor e(Editor::Purchase);
    e.data = QDate(); // an empty date box stops the unseen confirmation
    ModalScript script;
    script.on(u"frmDokProp"_s, [&](QWidget *okno) {
        // After an RR start this kind is the first entry; in the purchase dialog opened by Pokaz
        // it is chosen at index 1.
        EXPECT_EQ(child<QComboBox>(okno, "lstTypDokumentu")->itemText(0), u"Faktura Vat RR"_s);
        testing_support::type(okno, "txtData(0)", u"03-02-2024"_s);
        testing_support::click(okno, "cmdOK(0)");
    });
    // Queued outside the script because the number is asked for by the FakturaRR call itself; the
    // 8 must still be in g().NumerRR after the dialog was shown and confirmed.
    ScriptedUi::expectInput(u"8"_s);
    DokProp::FakturaRR(e);
    EXPECT_EQ(e.data, QDate(2024, 2, 3));
    EXPECT_EQ(e.zdarzenia, (QStringList{u"tytuł Faktura Vat RR 99"_s}));
    EXPECT_TRUE(g().DokumentRR);
    EXPECT_EQ(g().NumerRR, 8);
}

} // namespace
