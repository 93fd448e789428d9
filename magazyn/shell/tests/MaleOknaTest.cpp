/*
 * Drives the tips, notes and about windows of the shell without a user, and checks the parsing of
 * the tips file beneath the first of them. The parsing tests hand line lists straight to static
 * functions, while the window tests run on the ShellTest fixture and, for notes, on an opened
 * company database. A message box is answered by an expectation queued in ScriptedUi before the
 * call that raises it, and the log then gives the titles and the number of boxes shown.
 */
#include "magazyn/core/Globals.h"
#include "magazyn/shell/MaleOkna.h"
#include "magazyn/shell/Porady.h"
#include "magazyn/shell/Program.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/ShellTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace platform::ui;
using magazyn_shell_test::ShellTest;

namespace {

// The first line is the count, a line starting with * is a title, and the lines below it up to the
// next * are the tip. The closing *K ends the second tip but counts neither as a tip nor as a
// title.
const QStringList kPorady = {u"2"_s,      u"*Pierwsza"_s, u"Tekst jeden"_s, u"dalej"_s,
                             u"*Druga"_s, u"Tekst dwa"_s, u"*K"_s};

TEST(Porady, TipsAndTitlesOfTheFile)
{
    EXPECT_EQ(Porady::Ilosc(kPorady), 2);
    EXPECT_EQ(Porady::Porada(kPorady, 1), u"Tekst jeden\r\ndalej\r\n"_s);
    EXPECT_EQ(Porady::Porada(kPorady, 2), u"Tekst dwa\r\n"_s);
    EXPECT_EQ(Porady::Porada(kPorady, 3), u""_s);   // the end line is no tip
    EXPECT_EQ(Porady::Porada(kPorady, 4), QString()); // fewer tips than asked
    EXPECT_EQ(Porady::Tytuly(kPorady), (QStringList{u"Pierwsza"_s, u"Druga"_s}));
    EXPECT_EQ(Porady::Ilosc({}), 0);
    EXPECT_EQ(Porady::Porada({}, 1), QString());
}

// The count at the head of the file: a number no whole count can be gives no tips.
TEST(Porady, ACountOutOfRangeGivesNoTips)
{
    // Leading digits are enough, so "12 porad" gives 12. 2147483647 is the largest 32-bit int and
    // still passes; one more gives 0 instead of wrapping to a negative number. Each list holds a
    // single title, so Ilosc reports the number written, not the titles found.
    const struct {
        const char *pierwsza;
        int ilosc;
    } cases[] = {{"3", 3}, {"12 porad", 12}, {"-3,7", 0}, {"2147483647", 2147483647}, {"2147483648", 0},
                 {"1e400", 0}, {"abc", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(Porady::Ilosc({QString::fromLatin1(c.pierwsza), u"*Pierwsza"_s}), c.ilosc) << c.pierwsza;
}

TEST(Porady, ARandomTipIsOneToN)
{
    // The draw is passed in as a fraction, which lets both ends be tested without chance: of five
    // tips 0.0 picks 1 and 0.999 picks 5. With no tips the result is 0, which is no tip's number.
    EXPECT_EQ(Porady::Losowa(1, 0.0), 1);
    EXPECT_EQ(Porady::Losowa(1, 0.999), 1);
    EXPECT_EQ(Porady::Losowa(5, 0.0), 1);
    EXPECT_EQ(Porady::Losowa(5, 0.999), 5);
    EXPECT_EQ(Porady::Losowa(0, 0.5), 0);
}

class MaleOknaTest : public ShellTest {
protected:
    // Call it before frmporady is built, because the window is expected to show a tip at once. The
    // QFile destructor closes the file, so the text is on disk on return.
    void writeTips()
    {
        QFile f(QDir(folderProgramu_).filePath(u"porady.txt"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(kPorady.join(u'\n').toUtf8());
    }
};

TEST_F(MaleOknaTest, TheTipsWindowListsTitlesAndShowsTheChosenTip)
{
    writeTips();
    frmporady w;
    EXPECT_FALSE(w.txtporada->toPlainText().isEmpty());
    w.cmdwiecej_Click();
    EXPECT_EQ(w.listaporad->count(), 2);
    EXPECT_EQ(w.cmdnext->text(), u"&Pokaz"_s);

    ScriptedUi::expectText(u"Nie wskazałeś porady"_s, vbOK);
    // With the list open and no row current the click only warns, and the button goes back to its
    // label for the next tip.
    w.cmdnext_Click(); // nothing chosen
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Brak danych"_s);
    EXPECT_EQ(w.cmdnext->text(), u"&Następna"_s);

    w.cmdwiecej_Click(); // the list is filled once
    EXPECT_EQ(w.listaporad->count(), 2);
    w.listaporad->setCurrentRow(1);
    w.cmdnext_Click();
    // The text widget keeps line breaks as \n, so the \r\n that Porada returns reads back as \n.
    EXPECT_EQ(w.txtporada->toPlainText(), u"Tekst dwa\n"_s);
}

TEST_F(MaleOknaTest, WithoutTheTipsFileTheWindowStillWorks)
{
    frmporady w;
    EXPECT_TRUE(w.txtporada->toPlainText().isEmpty());
    w.cmdwiecej_Click();
    EXPECT_EQ(w.listaporad->count(), 0);
}

TEST_F(MaleOknaTest, ClosingTheTipsWindowStoresTheSwitch)
{
    {
        frmporady w;
        EXPECT_FALSE(w.chkniepokazuj->isChecked());
        w.chkniepokazuj->setChecked(true);
        w.close();
    }
    // The checkbox is the reverse of the stored switch: ticking it stores show_porady as false,
    // and the second window has to read that back as ticked.
    EXPECT_FALSE(magazyn::Program::Przelacznik(u"show_porady"_s));
    frmporady again;
    EXPECT_TRUE(again.chkniepokazuj->isChecked());
}

TEST_F(MaleOknaTest, ANoteLongerThan200IsCutWithAMessage)
{
    otworzFirme();
    frmnotatki w;
    EXPECT_EQ(w.tekst->toPlainText(), u"Treść notatki ..."_s);
    // 250 characters are 50 too many: the database gets 200, Zapisz still succeeds, and the field
    // keeps the whole text so that nothing typed is lost from view.
    const QString text(250, u'x');
    w.tekst->setPlainText(text);
    ScriptedUi::expectText(u"Tekst notatki może mieć tylko 200 znaków"_s, vbOK);
    EXPECT_TRUE(w.Zapisz());
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Notatka"_s);
    EXPECT_EQ(db().scalar(u"SELECT TEKST FROM notki"_s).toString(), QString(200, u'x'));
    EXPECT_EQ(w.tekst->toPlainText(), text);
}

TEST_F(MaleOknaTest, TheStartSwitchOfNotesIsWrittenAtOnce)
{
    otworzFirme();
    frmnotatki w;
    EXPECT_FALSE(w.chkpokazywac->isChecked());
    // click() sends the clicked signal as a user would, which setChecked() does not; no Zapisz
    // follows, so the click itself must write.
    w.chkpokazywac->click();
    EXPECT_TRUE(db().scalar(u"SELECT notatki FROM tparametry"_s).toBool());
}

TEST_F(MaleOknaTest, NotesShowWhenTheCompanyOpensWithTheSwitchOn)
{
    const QString path = nowaFirma();
    {
        // The switch is set through a separate connection, released at the end of this block
        // before the main window opens the same company.
        auto f = platform::db::Database::open(path);
        f->execute(u"UPDATE tparametry SET notatki = -1"_s);
        f->execute(u"DELETE FROM notki"_s);
    }
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    auto *w = qobject_cast<frmnotatki *>(okno().Okno(u"frmnotatki"_s));
    ASSERT_NE(w, nullptr);
    w->tekst->setPlainText(u"Zadzwonić"_s);
    EXPECT_TRUE(w->Zapisz()); // a missing note row is made
    EXPECT_EQ(db().scalar(u"SELECT TEKST FROM notki"_s).toString(), u"Zadzwonić"_s);
}

TEST_F(MaleOknaTest, AboutShowsNameAndVersion)
{
    frmo w;
    EXPECT_EQ(w.windowTitle(), u"Dezevov "_s);
    EXPECT_EQ(w.lblNazwa->text(), u"Rurirididevi"_s);
    EXPECT_EQ(w.lblwersja->text(), u"wersja "_s + magazyn::Program::Wersja());
}

} // namespace
