// The whole road of a printout: the print entry, the copies dialog, the preview window,
// the printer, and a PDF read back.
#include "PrintTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/print/basDrukMagaz.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "common/print/frmDrukPreview.h"

#include "platform/db/Transaction.h"
#include "platform/print/PreviewDevice.h"
#include "platform/print/PrinterDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrint.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace testing_support;
using magazyn_print_test::PrintoutTest;

namespace {

class PrintFlow : public PrintoutTest {
protected:
    // The header's value is 46 whatever the number of lines, so a printout of three lines still
    // has to show the words for 46. The list number 3 is fixed too, so a second call in one test
    // would give both documents the same goods list. The return value is the ID of the header row,
    // which Drukuj takes.
    qint64 addPw(int lines)
    {
        const qint64 wh = addWarehouse(u"Magazyn główny"_s);
        const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the printout reads it"_s);
        // Header and lines are written in one transaction, committed after the last line.
        platform::db::Transaction t(db());
        const qint64 id = db().insert(u"dok_mag_wew"_s, {{u"RODZAJ"_s, u"PW"_s}, {u"NR_ROZSZERZENIE"_s, u"PW 8/2024"_s},
                                                          {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 5)},
                                                          {u"WARTOSC_NETTO"_s, QVariant::fromValue(Currency::fromUnits(46))},
                                                          {u"LISTA_TOWAROWA"_s, 3}, {u"NR_MAGAZYNU"_s, wh},
                                                          {u"OPIS_DOK"_s, u"Przyjęcie"_s}});
        for (int i = 1; i <= lines; ++i)
            db().insert(u"lista_towarowa_mag_wew"_s,
                        {{u"NR_LISTY"_s, 3}, {u"NAZWA"_s, u"Źdźbło żółte %1"_s.arg(i)}, {u"INDEKS"_s, u"ZZ%1"_s.arg(i)},
                         {u"ILOSC"_s, QVariant::fromValue(Currency::fromUnits(1))}, {u"JM"_s, u"szt"_s},
                         {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(Currency::fromUnits(1))},
                         {u"W_CENA_ZAKUPU_N"_s, QVariant::fromValue(Currency::fromUnits(1))}});
        t.commit();
        return id;
    }
};

// The 46 lines are one more than a PW page holds, so the same document gives two pages both in the
// preview and on the printer. The copy count is changed on the way, from 3 in the dialog to 2 in
// the window, which shows which of the two reaches the printer.
TEST_F(PrintFlow, PreviewThenPrinterWithTheWindowsCopies)
{
    const qint64 id = addPw(46);
    QList<int> copiesSeen;
    // This puts a wrapper in place of the printout SetUp registered under the same name: it notes
    // the copy count of the device it is given and then draws as usual. It refers to a local list,
    // so it must not be run after this test; SetUp registers the printouts again before the next
    // one.
    common::registerPrintout(u"pwrw"_s, [&](const common::PrintRequest &r, platform::print::PrintDevice &dev) {
        copiesSeen.append(dev.copies());
        magazyn::basDrukMagaz::DrukujPWRW(r, dev);
    });
    {
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            // SetUp leaves TrybDruku at 0, so the box is expected to start unticked here. Ticking
            // it is what sends the run to the preview.
            EXPECT_EQ(child<QCheckBox>(dialog, "chkpodglad")->isChecked(), common::printState().TrybDruku == 1)
                << "the box starts as the program prints";
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(true);
            type(dialog, "txtkopie", u"3"_s);
            click(dialog, "cmdok");
        });
        EXPECT_TRUE(common::basPrint::Drukuj(u"pwrw"_s, id));
    }
    auto *window = common::frmDrukPreview::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->txtnumerstrony->text(), u"1/2"_s);
    EXPECT_EQ(window->txtkopie->text(), u"3"_s);
    EXPECT_EQ(window->device()->pageCount(), 2);
    // The preview draws on a device of its own, so the recorder that stands for the printer must
    // still be empty.
    EXPECT_EQ(printer.pageCount(), 0);
    QTest::mouseClick(window->cmdmove[1], Qt::LeftButton);
    EXPECT_EQ(window->txtnumerstrony->text(), u"2/2"_s);
    // NrKartki counts from 0 while the window's text counts from 1: page 2/2 is 1.
    EXPECT_EQ(common::printState().NrKartki, 1);

    // The count is changed after the preview was drawn, so the second run must take it from the
    // window and not from the dialog's 3.
    window->txtkopie->setText(u"2"_s);
    QTest::mouseClick(window->cmddrukuj, Qt::LeftButton);
    // One run drew the preview and one the printer. Two copies do not mean two printer runs.
    ASSERT_EQ(copiesSeen.size(), 2);
    EXPECT_EQ(copiesSeen[1], 2) << "one run with the printer's copy count";
    ASSERT_EQ(printer.documents().size(), 1);
    EXPECT_EQ(printer.documents()[0].size(), 2);
    EXPECT_NE(printer.findText(u" 46."_s, 2), nullptr);
    // The count of 2 holds for that run only; afterwards the printer is back at 1.
    EXPECT_EQ(printer.copies(), 1);
}

// Leaving the dialog makes Drukuj return false, and neither a preview window nor a printer page
// may come of it.
TEST_F(PrintFlow, EscapeInTheDialogPrintsNothing)
{
    const qint64 id = addPw(1);
    ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_FALSE(common::basPrint::Drukuj(u"pwrw"_s, id));
    EXPECT_EQ(common::frmDrukPreview::instance(), nullptr);
    EXPECT_EQ(printer.pageCount(), 0);
}

// With the preview box cleared the run goes straight to the printer. The missing row must end in
// the message, and the print job is killed, which is why the recorder counts one kill and keeps no
// document.
TEST_F(PrintFlow, AMissingDocumentHasNothingToPrint)
{
    ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
        child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
        click(dialog, "cmdok");
    });
    platform::ui::ScriptedUi::expectText(
        u"Nie ma czego drukować: nie znaleziono w bazie danych (dokument PW/RW, nr 4242)"_s, platform::ui::vbOK);
    EXPECT_FALSE(common::basPrint::Drukuj(u"pwrw"_s, 4242));
    EXPECT_TRUE(printer.documents().isEmpty());
    EXPECT_EQ(printer.killedCount(), 1);
}

// No dialog script is set up here, so the refusal has to come before the copies dialog is shown.
TEST_F(PrintFlow, LaterNamesSayTheyAreNotBuiltYet)
{
    for (const QString &name : {u"FVS"_s, u"FVSK"_s, u"FVZ"_s, u"ewidsprzedaz"_s, u"zamowienie"_s}) {
        platform::ui::ScriptedUi::expectText(u"nie jest jeszcze zbudowana"_s, platform::ui::vbOK);
        EXPECT_FALSE(common::basPrint::Drukuj(name, 1)) << name.toStdString();
    }
}

TEST_F(PrintFlow, PwToPdfReadsBack)
{
    if (magazyn_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    QTemporaryDir dir;
    const QString file = dir.filePath(u"pw.pdf"_s);
    // This replaces the recorder that SetUp installed, so it must stand before Drukuj; the result
    // is then checked in the file and not in the recorder's pages.
    common::SetProgramPrinter(platform::print::PrinterDevice::pdf(file));
    const qint64 id = addPw(3);
    ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
        type(dialog, "txtkopie", u"1"_s);
        child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
        click(dialog, "cmdok");
    });
    ASSERT_TRUE(common::basPrint::Drukuj(u"pwrw"_s, id));
    const QString text = magazyn_print_test::pdfText(file);
    EXPECT_TRUE(text.contains(u"Dokument PW nr: PW 8/2024"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Źdźbło żółte 2"_s));
    EXPECT_TRUE(text.contains(u"Hurtownia Żółw"_s));
    // These are the words for the header's 46, not for the sum of the three lines of 1 each.
    EXPECT_TRUE(text.contains(u"czterdzieści sześć złotych 0/100"_s));
}

} // namespace
