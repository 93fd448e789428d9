// kasa's printouts in the preview window (offscreen) and a KP to a PDF file read back.
#include "WydrukiKasy.h"

#include "common/print/ReportSnapshots.h"
#include "common/print/frmDrukPreview.h"
#include "platform/print/PrinterDevice.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace kasa_print_test;
using namespace testing_support;
using platform::ui::ScriptedUi;

namespace {

class PodgladKasy : public FirmaKasy {
protected:
    void TearDown() override
    {
        delete common::frmDrukPreview::instance();
        FirmaKasy::TearDown();
    }
};

TEST_F(PodgladKasy, ASlipInThePreviewThenTwoCopiesFromItsPrintButton)
{
    const qint32 id = dokument(u"KP"_s, 3);
    {
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            EXPECT_TRUE(child<QCheckBox>(dialog, "chkpodglad")->isChecked()) << "the preview is proposed";
            click(dialog, "cmdok");
        });
        ASSERT_TRUE(common::forms::basPrint::Drukuj(u"kpkw"_s, id));
    }
    auto *okno = common::frmDrukPreview::instance();
    ASSERT_NE(okno, nullptr);
    EXPECT_TRUE(drukarka.documents().isEmpty());
    EXPECT_EQ(okno->txtnumerstrony->text(), u"1/1"_s);
    EXPECT_EQ(okno->cmddrukuj->text(), u"&Drukuj"_s);

    drukarka.setRefuseCopies(true); // each copy then comes as a run of its own
    okno->txtkopie->setText(u"2"_s);
    QTest::mouseClick(okno->cmddrukuj, Qt::LeftButton); // a dialog here would fail the script
    ASSERT_EQ(drukarka.documents().size(), 2);
    for (const auto &d : drukarka.documents()) {
        ASSERT_EQ(d.size(), 1);
        bool tytul = false;
        for (const Primitive &p : d.first().items)
            tytul = tytul || p.text == u"Dowód wpłaty"_s;
        EXPECT_TRUE(tytul);
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

TEST_F(PodgladKasy, TheReportWindowsPagesAreNotPrintedFromThePreview)
{
    auto r = std::make_shared<common::RaportSnapshot>();
    r->txtNaglowek = u"Kantor Żuraw"_s;
    r->Lista.columns = {{u"LP"_s, 800, 0}};
    r->Lista.rows = {{u"1"_s}};
    ASSERT_TRUE(forms::Drukuj(u"raport"_s, 0, forms::Pionowo, forms::NaPodglad, true, r));
    auto *okno = common::frmDrukPreview::instance();
    ASSERT_NE(okno, nullptr);
    ScriptedUi::expectText(u"Wydrukuj raport z okienka 'Raporty'"_s, platform::ui::vbOK);
    QTest::mouseClick(okno->cmddrukuj, Qt::LeftButton);
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbInformation);
    EXPECT_TRUE(drukarka.documents().isEmpty());
}

TEST_F(PodgladKasy, AReceiptWithPolishLettersReadsBackFromPdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    QTemporaryDir folder;
    const QString plik = folder.filePath(u"kp.pdf"_s);
    common::SetProgramPrinter(platform::print::PrinterDevice::pdf(plik));
    common::printState().CzcionkaDruku = u"Arial CE"_s;
    const qint32 id = dokument(u"KP"_s, 0);
    linia(id, u"Zapłata za łóżka"_s, kwota("123.45"), u"100-źćń"_s);
    ASSERT_TRUE(drukuj(u"kpkw"_s, id));
    QProcess proces;
    proces.start(pdftotext, {u"-layout"_s, plik, u"-"_s});
    ASSERT_TRUE(proces.waitForFinished(30000));
    const QString tekst = QString::fromUtf8(proces.readAllStandardOutput());
    for (const QString &t :
         {u"Dowód wpłaty"_s, u"Łucja Źdźbło"_s, u"Kraków"_s, u"Zapłata za łóżka"_s, u"100-źćń"_s,
          u"sto dwadzieścia trzy złote 45/100"_s, u"Kwotę powyższą otrzymałem"_s, u"Kantor Żuraw"_s})
        EXPECT_TRUE(tekst.contains(t)) << t.toStdString() << "\n" << tekst.toStdString();
}

} // namespace
