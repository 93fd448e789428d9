/*
 * Runs whole print jobs, from the request to the preview window, the recording printer or a PDF
 * file, and plays the user's part with scripted answers. A script or an expected answer has to be
 * set before the job starts, because the questions come up while the job runs. The PDF tests read
 * the file back as text where pdftotext is installed, and otherwise skip or check only that the
 * files exist.
 */
#include "WydrukiTestSupport.h"

#include "common/print/frmDrukPreview.h"
#include "platform/print/PreviewDevice.h"
#include "platform/print/PrinterDevice.h"
#include "platform/print/tests/PdfText.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace przelewy_print_test;
using namespace testing_support;

namespace {

class Podglad : public FirmaWydrukow {
protected:
    void TearDown() override
    {
        // The preview outlives the job that opened it, so it is removed here, before the base
        // fixture cleans up, and cannot be found by the next test. If no window is open, deleting
        // a null pointer does nothing.
        delete common::frmDrukPreview::instance();
        FirmaWydrukow::TearDown();
    }
};

TEST_F(Podglad, TheCopiesDialogThePagesAndPrintingAgainWithTheJobsAnswer)
{
    const qint32 id = przelew(1);
    {
        // The script lives only in this block, so it answers the dialog of the first printing and
        // is gone when the preview prints again.
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            EXPECT_FALSE(child<QCheckBox>(dialog, "chkpodglad")->isChecked()) << "the editor asks for the printer";
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(true);
            click(dialog, "cmdok");
        });
        auto opcje = std::make_shared<przelewy::OpcjeWydrukuPrzelewu>();
        // This answer belongs to the job: it is given once here and has to hold for the later
        // printing from the preview too.
        opcje->BezKwoty = true;
        ASSERT_TRUE(common::forms::basPrint::Drukuj(u"dprzelew"_s, id, common::forms::basPrint::Poziomo,
                                                    common::forms::basPrint::NaDrukarke, false, opcje));
    }
    auto *okno = common::frmDrukPreview::instance();
    ASSERT_NE(okno, nullptr);
    // Ticking the preview box turned the job away from the printer, although it was requested with
    // NaDrukarke.
    EXPECT_TRUE(drukarka.documents().isEmpty());
    EXPECT_EQ(okno->cmddrukuj->text(), u"&Drukuj"_s);
    EXPECT_EQ(okno->txtnumerstrony->text(), u"1/2"_s);
    QTest::mouseClick(okno->cmdmove[1], Qt::LeftButton);
    EXPECT_EQ(okno->txtnumerstrony->text(), u"2/2"_s);
    // A second click on the last page must leave the number at 2/2.
    QTest::mouseClick(okno->cmdmove[1], Qt::LeftButton);
    EXPECT_EQ(okno->txtnumerstrony->text(), u"2/2"_s);

    // two copies from the preview: no dialog, the job's own answer on the amount
    drukarka.setRefuseCopies(true); // each copy then comes as a run of its own
    okno->txtkopie->setText(u"2"_s);
    QTest::mouseClick(okno->cmddrukuj, Qt::LeftButton);
    ASSERT_EQ(drukarka.documents().size(), 2);
    const Strona pierwsza = strona(0, 1);
    EXPECT_EQ(drukarka.documents().at(0).size(), 2);
    // Row 1780 of the whole form, moved down by 300 in all. With the amount printed, its figures
    // would follow the currency letters.
    EXPECT_EQ(pierwsza.komorkiTekstem(200 + 100 + 1780), u"WPPLN"_s) << "the amount stays out";
}

TEST_F(Podglad, TheSocialSecurityFormReadsBackFromPdf)
{
    if (platform_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    QTemporaryDir folder;
    const QString plik = folder.filePath(u"zus.pdf"_s);
    common::SetProgramPrinter(platform::print::PrinterDevice::pdf(plik));
    const qint32 id = przelew(5, {{u"ZUS_NrRachunku"_s, 2}});
    ASSERT_TRUE(drukuj(u"dprzelewZus"_s, id));
    const QString tekst = platform_print_test::pdfText(plik);
    EXPECT_TRUE(tekst.contains(u"Zakład Ubezpieczeń Społecznych"_s)) << tekst.toStdString();
    // Each digit is printed in a cell of its own, so the extracted text may have blanks between
    // them. They are removed before the search for the account.
    EXPECT_TRUE(QString(tekst).remove(QRegularExpression(u"\\s"_s)).contains(u"73101010230000261395300000"_s))
        << tekst.toStdString();
}

// Without a printer the transfer goes to a PDF file the user names, proposed after the printout.
TEST_F(Podglad, WithoutAPrinterTheTransferGoesToAPdfFileTheUserNames)
{
    if (platform_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    const qint32 id = przelew(1);
    // An empty name stands for a user who cancels the file question. The job then returns false
    // and must not show any further message.
    platform::ui::ScriptedUi::expectFile(QString());
    EXPECT_FALSE(drukuj(u"dprzelew"_s, id));
    ASSERT_EQ(platform::ui::ScriptedUi::log().size(), 1) << "the file question alone";
    // the file is proposed after the transfer as its form names it, not after the printout
    EXPECT_EQ(QFileInfo(platform::ui::ScriptedUi::log().at(0).defaultText).fileName(),
              u"Przelew bankowy Jan O_Brien 07-03-2025.pdf"_s);

    QTemporaryDir folder;
    const QString plik = folder.filePath(u"przelew.pdf"_s);
    platform::ui::ScriptedUi::expectFile(plik);
    ASSERT_TRUE(drukuj(u"dprzelew"_s, id));
    const QString tekst = platform_print_test::pdfText(plik);
    for (const QString &t : {u"Nazwa odbiorcy"_s, u"nr rachunku odbiorcy"_s, u"nazwa zleceniodawcy"_s, u"tytułem"_s,
                             u"pieczęć, data i podpis(y) zleceniodawcy"_s})
        EXPECT_TRUE(tekst.contains(t)) << t.toStdString() << "\n" << tekst.toStdString();
    EXPECT_TRUE(QString(tekst).remove(QRegularExpression(u"\\s"_s)).contains(u"99888877776666555544443333"_s))
        << tekst.toStdString();
}

// Without a printer the back of a postal order goes to a second file, and the user is told which.
TEST_F(Podglad, ThePostalOrdersBackGoesToASecondFileTheUserIsToldOf)
{
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    QTemporaryDir folder;
    const QString plik = folder.filePath(u"przekaz.pdf"_s);
    const QString tyl = folder.filePath(u"przekaz-2.pdf"_s);
    // The expected answers follow the order of the job: the front's file, the request to turn the
    // sheet, then the message naming the second file, which takes the first one's name with "-2"
    // added.
    platform::ui::ScriptedUi::expectFile(plik);
    platform::ui::ScriptedUi::expectText(u"Po wydrukowaniu przełóż kartkę na drugą stronę."_s, platform::ui::vbOK);
    platform::ui::ScriptedUi::expectText(QDir::toNativeSeparators(tyl), platform::ui::vbOK);
    ASSERT_TRUE(drukuj(u"dprzelew"_s, przelew(4)));
    // No answer may be left over, which proves that each expected question was really asked.
    EXPECT_EQ(platform::ui::ScriptedUi::pending(), 0);
    EXPECT_TRUE(QFileInfo::exists(plik));
    EXPECT_TRUE(QFileInfo::exists(tyl));
    EXPECT_TRUE(platform::ui::ScriptedUi::log().last().text.contains(QDir::toNativeSeparators(plik)));
}

} // namespace
