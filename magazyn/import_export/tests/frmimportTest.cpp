// The wizard as a real window: its pages, captions and lists.

#include "ImportFixture.h"

#include "magazyn/import_export/frmimport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

const QString LokaleDos = folderDos("dos") + u"/LOKALE.DBF"_s;

class frmimportTest : public ImportTest {
protected:
    static void dalej(frmimport &w) { QTest::mouseClick(w.cmddalej, Qt::LeftButton); }
    static void wstecz(frmimport &w) { QTest::mouseClick(w.cmdwstecz, Qt::LeftButton); }
    // Pages count from 1 as in the captions, so kartka[0] gives 1; 0 means that none of the six is
    // on show. A child widget is visible only when its window is, so show() must come first.
    static int widocznaKartka(const frmimport &w)
    {
        for (int i = 0; i < 6; ++i)
            if (w.kartka[i]->isVisible())
                return i + 1;
        return 0;
    }
};

TEST_F(frmimportTest, PagesCaptionsAndButtonsUpToTheCustomersAndBack)
{
    frmimport w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Kreator importu - krok 1 z 6"_s);
    EXPECT_EQ(widocznaKartka(w), 1);
    EXPECT_FALSE(w.cmdwstecz->isEnabled());
    EXPECT_TRUE(w.cmddalej->isDefault());
    dalej(w);
    // The answer has to be scripted before the press, since the message opens and closes within
    // the click. The refused press leaves the wizard on page 2.
    ScriptedUi::expectText(u"Nie podałeś skąd mam czerpać dane"_s, vbOK);
    dalej(w);
    EXPECT_EQ(widocznaKartka(w), 2);
    w.txtpath->setText(LokaleDos);
    dalej(w);
    EXPECT_EQ(widocznaKartka(w), 3);
    // All three boxes start ticked. Clearing them all makes step 3 refuse to go on.
    for (QCheckBox *c : {w.chkTowary, w.Chkdostawcy, w.chkodbiorcy}) {
        EXPECT_TRUE(c->isChecked());
        c->setChecked(false);
    }
    ScriptedUi::expectText(u"Nie zaznaczyłeś żadnych danych do importu"_s, vbOK);
    dalej(w);
    EXPECT_EQ(ScriptedUi::log().last().title, u"Co importować"_s);
    // With suppliers alone there are no goods to place, so the next press skips step 4 and lands
    // on 5.
    w.Chkdostawcy->setChecked(true);
    dalej(w);
    EXPECT_EQ(w.windowTitle(), u"Kreator importu - krok 5 z 6"_s);
    EXPECT_EQ(widocznaKartka(w), 5);
    EXPECT_EQ(w.lstgrupy_kontrahentow->currentText(), w.lstgrupy_kontrahentow->itemText(0));
    dalej(w);
    EXPECT_EQ(w.windowTitle(), u"Kreator importu - Koniec"_s);
    EXPECT_EQ(widocznaKartka(w), 6);
    EXPECT_FALSE(w.cmddalej->isEnabled());
    EXPECT_EQ(w.cmdanuluj->text(), u"Koniec"_s);
    EXPECT_EQ(w.lblkto->text(), u"Dostawcy"_s);
    EXPECT_EQ(w.lblfirma->text(), u"Hurt-Pol Sp. z o.o."_s);
    EXPECT_EQ(w.txtadres->text(), u"ul. Długa 5, 31-000 Kraków"_s);

    // the order of parts with the list buttons
    EXPECT_TRUE(w.AddItem->isEnabled());
    EXPECT_FALSE(w.Clear->isEnabled());
    EXPECT_FALSE(w.cmdsprawdz->isEnabled());
    QTest::mouseClick(w.AddItem, Qt::LeftButton); // nothing chosen
    EXPECT_EQ(w.ListaWyb->count(), 0);
    // The order in which the parts are added is the order used for the split: Ulica, Kod, Miasto
    // fits "ul. Długa 5, 31-000 Kraków". Once the third part is moved nothing is left to add, so
    // AddItem goes off and cmdsprawdz on.
    for (const QString &c : {u"Ulica"_s, u"Kod"_s, u"Miasto"_s}) {
        w.ListaProp->findItems(c, Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(w.AddItem, Qt::LeftButton);
    }
    EXPECT_FALSE(w.AddItem->isEnabled());
    EXPECT_TRUE(w.Clear->isEnabled());
    EXPECT_TRUE(w.cmdsprawdz->isEnabled());
    QTest::mouseClick(w.cmdsprawdz, Qt::LeftButton);
    EXPECT_EQ(w.txtulica->text(), u"ul. Długa 5"_s);
    EXPECT_EQ(w.txtkod->text(), u"31-000"_s);
    EXPECT_EQ(w.txtmiasto->text(), u"Kraków"_s);
    EXPECT_EQ(w.txtulica->maxLength(), 40);

    wstecz(w);
    EXPECT_EQ(w.windowTitle(), u"Kreator importu - krok 5 z 6"_s);
    EXPECT_EQ(widocznaKartka(w), 5);
    EXPECT_EQ(w.cmdanuluj->text(), u"Koniec"_s);
    EXPECT_TRUE(w.cmddalej->isEnabled());
    // forward again: the rest of the suppliers is left and, buyers not ticked, the end follows
    dalej(w);
    EXPECT_TRUE(w.pickoniec->isVisible());
    // The supplier was shown and its address split, but it was not accepted, so passing on to the
    // end page must not have written it.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM kontrahenci WHERE nazwa='Hurt-Pol Sp. z o.o.'"_s).toInt(), 0);
}

TEST_F(frmimportTest, OnlyGoodsEndOnTheEndPageWithTheStepFourCaption)
{
    const qint32 drugi = magazyn(u"Drugi"_s);
    frmimport w;
    w.show();
    w.txtpath->setText(LokaleDos);
    // The path is typed while page 1 is still on show; two presses then lead to step 3, and the
    // one after the ticks are cleared leads to step 4.
    dalej(w);
    dalej(w);
    w.Chkdostawcy->setChecked(false);
    w.chkodbiorcy->setChecked(false);
    dalej(w);
    EXPECT_EQ(widocznaKartka(w), 4);
    EXPECT_EQ(w.lstmagazynyorvat->count(), 4);
    EXPECT_EQ(w.lstmagazynyorvat->currentText(), u"Sklep Łódź"_s);
    EXPECT_FALSE(w.lblimport_towarow->isVisible());
    w.lstmagazynyorvat->setCurrentIndex(1); // warehouse 10
    // findData looks the warehouse up by the number stored with the entry, so the choice does not
    // depend on the order of the list.
    w.lstmagazyny->setCurrentIndex(w.lstmagazyny->findData(drugi));
    dalej(w);
    EXPECT_TRUE(w.pickoniec->isVisible());
    EXPECT_EQ(w.windowTitle(), u"Kreator importu - krok 4 z 6"_s);
    EXPECT_FALSE(w.cmddalej->isEnabled());
    EXPECT_FALSE(w.cmdwstecz->isEnabled());
    EXPECT_EQ(w.cmdanuluj->text(), u"Koniec"_s);
    EXPECT_FALSE(w.lblimport_towarow->isVisible());
    // The count of busy pointers must be back at 0 once the import is over, or the pointer would
    // stay an hourglass. The failing import below checks the same.
    EXPECT_EQ(g().LicznikKlepsydry, 0);
    // The goods must stand under the warehouse picked in the list; finding them under the default
    // one would mean that the choice was not handed over.
    EXPECT_EQ(db->scalar(u"SELECT NR_MAGAZYNU FROM towary WHERE indeks='B1'"_s).toInt(), drugi);
}

TEST_F(frmimportTest, AFailedGoodsImportStaysOnItsPage)
{
    frmimport w;
    w.show();
    w.txtpath->setText(LokaleDos);
    dalej(w);
    dalej(w);
    dalej(w);
    w.lstmagazynyorvat->setCurrentIndex(2); // warehouse 3 has no goods file
    // The expected text is just the name of the missing file, which the message has to contain.
    ScriptedUi::expectText(u"tow03.dbf"_s, vbOK);
    dalej(w);
    EXPECT_EQ(widocznaKartka(w), 4);
    EXPECT_FALSE(w.pickoniec->isVisible());
    EXPECT_FALSE(w.lblimport_towarow->isVisible());
    EXPECT_EQ(g().LicznikKlepsydry, 0);
}

TEST_F(frmimportTest, ARefreshPutsBothListsBackOnTheirDefaults)
{
    magazyn(u"Drugi"_s);
    grupa(u"Druga"_s);
    frmimport w;
    w.show();
    const QString mag = w.lstmagazyny->currentText();
    const QString grp = w.lstgrupy_kontrahentow->currentText();
    // 1 - index swaps entries 0 and 1, which works because each list holds exactly two: the
    // fixture's own and the one added above. The two ASSERT_NE lines make sure that the refresh
    // has something to undo.
    w.lstmagazyny->setCurrentIndex(1 - w.lstmagazyny->currentIndex());
    w.lstgrupy_kontrahentow->setCurrentIndex(1 - w.lstgrupy_kontrahentow->currentIndex());
    ASSERT_NE(w.lstmagazyny->currentText(), mag);
    ASSERT_NE(w.lstgrupy_kontrahentow->currentText(), grp);
    // The slot is called by name through the meta-object. Window and test share a thread, so it
    // has run by the time the next line checks the lists.
    QMetaObject::invokeMethod(&w, "Odswiez");
    EXPECT_EQ(w.lstmagazyny->currentText(), mag);
    EXPECT_EQ(w.lstgrupy_kontrahentow->currentText(), grp);
}

TEST_F(frmimportTest, SzukajTakesOnlyLokaleDbf)
{
    frmimport w;
    w.show();
    dalej(w);
    w.txtpath->setText(u"C:\\stary"_s);
    // An empty name stands for a cancelled file dialog, which must leave the typed path alone. The
    // wrong file after it must do the same, though with a message.
    ScriptedUi::expectFile(QString());
    QTest::mouseClick(w.CmdSzukaj, Qt::LeftButton);
    EXPECT_EQ(w.txtpath->text(), u"C:\\stary"_s);
    ScriptedUi::expectFile(folderDos("dos") + u"/tow10.dbf"_s);
    ScriptedUi::expectText(u"Wskazany plik to nie lokale.dbf"_s, vbOK);
    QTest::mouseClick(w.CmdSzukaj, Qt::LeftButton);
    EXPECT_EQ(w.txtpath->text(), u"C:\\stary"_s);
    ScriptedUi::expectFile(LokaleDos);
    QTest::mouseClick(w.CmdSzukaj, Qt::LeftButton);
    EXPECT_EQ(w.txtpath->text(), LokaleDos);
    EXPECT_EQ(ScriptedUi::log().first().title, u"Wskaż plik lokale.dbf"_s);
}

// Step 3 lists the first names of the DOS files in the page they are read in, and a page chosen
// in its list reads them again.
TEST_F(frmimportTest, StepThreeShowsTheFirstNamesInTheChosenCodePage)
{
    frmimport w;
    w.show();
    dalej(w);
    w.txtpath->setText(folderDos("dos2") + u"/lokale.dbf"_s);
    dalej(w);
    ASSERT_EQ(widocznaKartka(w), 3);
    // The list is read anew at each call, so the same lambda serves before and after the change of
    // page.
    const auto wiersze = [&w] {
        QStringList t;
        for (int i = 0; i < w.lstpodglad->count(); ++i)
            t.append(w.lstpodglad->item(i)->text());
        return t.join(u'\n').toStdString();
    };
    // each file in its header's page: the buyers' file is marked Mazovia
    EXPECT_EQ(w.lststronakodowa->currentText(), u"CP852"_s);
    EXPECT_EQ(wiersze(), u"lokale.dbf (CP852): Jedyny\nKUPCY.DBF (Mazovia): Łódź Handel"_s.toStdString());
    w.lststronakodowa->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which QComboBox keeps for a choice made by the
    // user, so the test sends the signal itself.
    emit w.lststronakodowa->activated(2);
    EXPECT_EQ(w.lststronakodowa->currentText(), u"Windows-1250"_s);
    // The first 33 bytes are exactly "lokale.dbf (Windows-1250): Jedyny", all plain ASCII. The
    // rest is left out, as the Mazovia names of the buyers' file come out garbled in this page.
    EXPECT_EQ(wiersze().substr(0, 33), "lokale.dbf (Windows-1250): Jedyny");
    EXPECT_EQ(w.kreator().StronaKodowa, platform::text::CodePage::Windows1250);
}

} // namespace
} // namespace magazyn::test
