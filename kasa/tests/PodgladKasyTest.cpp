// kasa's printouts in the preview window (offscreen) and a KP to a PDF file read back.
#include "WydrukiKasy.h"
#include "tests/support/CompanyFileCheck.h"

#include "common/print/ReportSnapshots.h"
#include "common/print/frmDrukPreview.h"
#include "platform/print/PrinterDevice.h"
#include "platform/print/tests/PdfText.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace kasa_print_test;
using namespace testing_support;
using platform::ui::ScriptedUi;

namespace {

// A test can end with the preview window still open, and the window is reached through a shared
// instance(), so the fixture removes it after each test to keep the next one from finding it.
class PodgladKasy : public FirmaKasy {
protected:
    void TearDown() override
    {
        // Deleting null does nothing, so this also suits tests that open no preview or have
        // already closed it. It runs before the base TearDown, while what the base fixture set up
        // is still there.
        delete common::frmDrukPreview::instance();
        FirmaKasy::TearDown();
    }
};

TEST_F(PodgladKasy, ASlipInThePreviewThenTwoCopiesFromItsPrintButton)
{
    const qint32 id = dokument(u"KP"_s, 3);
    {
        // The handler has to be registered before Drukuj, because the copies dialog opens and is
        // answered inside that call.
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            EXPECT_EQ(child<QCheckBox>(dialog, "chkpodglad")->isChecked(), common::printState().TrybDruku == 1)
                << "the box starts as the program prints";
            // Ticking this box sends the slip to the window instead of the printer, which is why
            // no document has been recorded when Drukuj returns.
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(true);
            click(dialog, "cmdok");
        });
        ASSERT_TRUE(common::forms::basPrint::Drukuj(u"kpkw"_s, id));
    }
    auto *okno = common::frmDrukPreview::instance();
    ASSERT_NE(okno, nullptr);
    // With nothing printed up to here, the two documents counted further down can only come from
    // the window's own print button.
    EXPECT_TRUE(drukarka.documents().isEmpty());
    EXPECT_EQ(okno->txtnumerstrony->text(), u"1/1"_s);
    EXPECT_EQ(okno->cmddrukuj->text(), u"&Drukuj"_s);

    drukarka.setRefuseCopies(true); // each copy then comes as a run of its own
    okno->txtkopie->setText(u"2"_s);
    QTest::mouseClick(okno->cmddrukuj, Qt::LeftButton); // a dialog here would fail the script
    ASSERT_EQ(drukarka.documents().size(), 2);
    for (const auto &d : drukarka.documents()) {
        ASSERT_EQ(d.size(), 1);
        // The flag gathers over all items of the page and compares whole texts, so the title has
        // to be drawn as one piece to be found.
        bool tytul = false;
        for (const Primitive &p : d.first().items)
            tytul = tytul || p.text == u"Dowód wpłaty"_s;
        EXPECT_TRUE(tytul);
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

TEST_F(PodgladKasy, EscapeClosesThePreview)
{
    const qint32 id = dokument(u"KP"_s, 3);
    {
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(true);
            click(dialog, "cmdok");
        });
        ASSERT_TRUE(common::forms::basPrint::Drukuj(u"kpkw"_s, id));
    }
    // QPointer turns null by itself when the window is destroyed, so it can be tested afterwards
    // where a plain pointer would dangle.
    QPointer<common::frmDrukPreview> okno = common::frmDrukPreview::instance();
    ASSERT_NE(okno, nullptr);
    // The key is pressed in the copies field, so the test also covers Escape while a child of the
    // window has the focus.
    okno->txtkopie->setFocus();
    QTest::keyClick(okno->txtkopie, Qt::Key_Escape);
    // An object given to deleteLater is destroyed only when its deferred delete event is handled.
    // No event loop runs here, so the event is delivered by hand before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(okno.isNull());
    EXPECT_EQ(common::frmDrukPreview::instance(), nullptr);
    EXPECT_TRUE(drukarka.documents().isEmpty()) << "nothing printed";
}

TEST_F(PodgladKasy, AReceiptWithPolishLettersReadsBackFromPdf)
{
    if (platform_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    // The folder and its PDF are removed when this object goes out of scope, so the text must be
    // read back within the test.
    QTemporaryDir folder;
    const QString plik = folder.filePath(u"kp.pdf"_s);
    common::SetProgramPrinter(platform::print::PrinterDevice::pdf(plik));
    common::printState().CzcionkaDruku = u"Arial CE"_s;
    // The slip starts with no lines, so the one added next makes up the whole total: 123.45 has to
    // appear in words as "sto dwadzieścia trzy złote 45/100".
    const qint32 id = dokument(u"KP"_s, 0);
    linia(id, u"Zapłata za łóżka"_s, kwota("123.45"), u"100-źćń"_s);
    ASSERT_TRUE(drukuj(u"kpkw"_s, id));
    const QString tekst = platform_print_test::pdfText(plik);
    for (const QString &t :
         {u"Dowód wpłaty"_s, u"Łucja Źdźbło"_s, u"Kraków"_s, u"Zapłata za łóżka"_s, u"100-źćń"_s,
          u"sto dwadzieścia trzy złote 45/100"_s, u"Kwotę powyższą otrzymałem"_s, u"Kantor Żuraw"_s})
        EXPECT_TRUE(tekst.contains(t)) << t.toStdString() << "\n" << tekst.toStdString();
}

// The captions of a KW's signature cells stay inside their cells: "Gł. Księgowy" ends before
// the edge that "Zatwierdził"'s cell begins at (250 twips left of that caption).
TEST_F(PodgladKasy, TheSignatureCaptionsOfAPaymentStayInTheirCells)
{
    if (platform_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    QTemporaryDir folder;
    const QString plik = folder.filePath(u"kw.pdf"_s);
    common::SetProgramPrinter(platform::print::PrinterDevice::pdf(plik));
    ASSERT_TRUE(drukuj(u"kpkw"_s, dokument(u"KW"_s, 1)));
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    const QList<platform_print_test::PdfWord> slowa = platform_print_test::pdfWords(plik);
    // Finds the first word that matches exactly and gives a null rectangle when there is none. The
    // PDF is compared word by word, so "Gł. Księgowy" is looked up by its second word.
    const auto box = [&](const QString &t) {
        for (const auto &w : slowa)
            if (w.text == t)
                return w.box;
        return QRectF();
    };
    const QRectF ksiegowy = box(u"Księgowy"_s), zatwierdzil = box(u"Zatwierdził"_s);
    // A missing word must stop the test here: a null rectangle has its right side at 0 and would
    // pass the comparison below.
    ASSERT_FALSE(ksiegowy.isNull());
    ASSERT_FALSE(zatwierdzil.isNull());
    // A twip is a twentieth of a point, so 250 twips are 12.5 points. With "Zatwierdził" starting
    // at 300, the edge lies at 287.5 and "Księgowy" must end before 286.5, one point clear of it.
    const double krawedz = zatwierdzil.left() - 250.0 / 20; // points
    EXPECT_LT(ksiegowy.right(), krawedz - 1) << ksiegowy.right() << " against the edge at " << krawedz;
}

// Without a printer a slip, a cash report and a page of the report window go to a PDF file the
// user names, proposed after the document as its printout titles it (the report window's pages
// after the printout); Cancel prints nothing and says nothing.
TEST_F(PodgladKasy, WithoutAPrinterEachPrintoutGoesToAPdfFileTheUserNames)
{
    if (platform_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    // The null device stands for having no printer, so Drukuj asks for a file even though the
    // calls below pass NaDrukarke.
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    const qint32 kp = dokument(u"KP"_s, 1);
    const qint32 kw = dokument(u"KW"_s, 1);
    const qint32 rk = qint32(db->insert(u"RK"_s, {{u"NUMER"_s, 3},
                                                  {u"NUMER_R"_s, u"R/2026"_s},
                                                  {u"OD_DNIA"_s, QDate(2026, 3, 1)},
                                                  {u"DO_DNIA"_s, QDate(2026, 3, 31)},
                                                  {u"NR_KASY"_s, 1},
                                                  {u"STAN_KASY_P"_s, QVariant::fromValue(kwota("100"))},
                                                  {u"STAN_KASY_O"_s, QVariant::fromValue(kwota("150.5"))}}));
    suite_test::StoredByHand(u"RK"_s, rk, u"a report stored by hand with its figures alone"_s);
    // The report window's page is printed from this snapshot, handed over with the call, while the
    // slips and the cash report are found by their id.
    auto lista = std::make_shared<common::RaportSnapshot>();
    lista->txtNaglowek = u"Kantor Żuraw"_s;
    lista->Lista.columns = {{u"LP"_s, 800, 0}, {u"Dokument"_s, 2000, 0}};
    lista->Lista.rows = {{u"1"_s, u"KP 7/K1/2026"_s}};
    // Each case holds the printout, its id, its data if handed over, the texts expected in the PDF
    // and the proposed file name. Slashes in a number become underscores, so 7/K1/2026 gives "KP
    // 7_K1_2026.pdf". An id with no slip falls back to the printout's name and the id, "kpkw
    // 4711.pdf".
    const struct {
        QString nazwa;
        qint32 parametr;
        std::shared_ptr<const common::PrintSnapshot> dane;
        QStringList teksty;
        QString proponowany;
    } cases[] = {
        {u"kpkw"_s, kp, {}, {u"Dowód wpłaty"_s, u"Łucja Źdźbło"_s, u"Pozycja 1"_s}, u"KP 7_K1_2026.pdf"_s},
        {u"kpkw"_s, kw, {}, {u"KW nr: 7/K1/2026"_s}, u"KW 7_K1_2026.pdf"_s},
        {u"rk"_s, rk, {}, {u"Raport kasowy nr: 3/R/2026"_s, u"150,50"_s}, u"Raport kasowy 3_R_2026.pdf"_s},
        {u"raport"_s, 0, lista, {u"Kantor Żuraw"_s, u"KP 7/K1/2026"_s}, u"raport 0.pdf"_s},
        {u"kpkw"_s, 4711, {}, {}, u"kpkw 4711.pdf"_s}, // a slip deleted meanwhile
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.proponowany.toStdString());
        // The log is emptied for each case, so the counts below start from zero.
        ScriptedUi::clear();
        // An empty file name plays the user's Cancel, for which Drukuj has to return false.
        ScriptedUi::expectFile(QString());
        EXPECT_FALSE(forms::Drukuj(c.nazwa, c.parametr, forms::Pionowo, forms::NaDrukarke, true, c.dane));
        ASSERT_EQ(ScriptedUi::log().size(), 1) << "the file question alone";
        // Only the last part of the proposal is compared, so a folder in front of it does not
        // matter.
        EXPECT_EQ(QFileInfo(ScriptedUi::log().at(0).defaultText).fileName(), c.proponowany);
        // The missing slip has no texts to look for, so its case ends after the cancelled
        // question.
        if (c.teksty.isEmpty())
            continue;

        // Both slip cases write to kpkw.pdf; each reads the file back in its own round, before a
        // later case can replace it.
        const QString plik = folder.filePath(c.nazwa + u".pdf"_s);
        ScriptedUi::expectFile(plik);
        ASSERT_TRUE(forms::Drukuj(c.nazwa, c.parametr, forms::Pionowo, forms::NaDrukarke, true, c.dane));
        // The log still holds the cancelled question, so one more file question makes two, and a
        // message box would make three.
        EXPECT_EQ(ScriptedUi::log().size(), 2) << "no message";
        const QString tekst = platform_print_test::pdfText(plik);
        for (const QString &t : c.teksty)
            EXPECT_TRUE(tekst.contains(t)) << t.toStdString() << "\n" << tekst.toStdString();
        // the file keeps an office printer's margins: nothing nearer than 5 mm to the sheet's edge
        EXPECT_EQ(platform_print_test::wordsNearTheEdge(platform_print_test::pdfWords(plik), 5 / 25.4 * 72 - 0.5),
                  QStringList());
    }
}

} // namespace
