// The settings and the company data from the main window: the real windows opened from the
// menu, typed into and confirmed, and what the program and the company file hold afterwards.

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/settings/frmfirma.h"
#include "magazyn/settings/frmustawdokumenty.h"
#include "platform/ui/ScriptedUi.h"
#include "support/ShellTestSupport.h"
#include "tests/support/CurrencyText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace magazyn;
using magazyn_shell_test::ShellTest;

namespace {

// Each test begins with a company open and the user Jan logged in. The windows under test are
// opened by triggering menu actions, so the wiring from menu to window is tested along with the
// window.
class SettingsMenuTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        otworzFirme();
        okno().SprLogowanie(u"Jan"_s);
    }
    // The shown child windows.
    QStringList otwarte()
    {
        // Queued events are delivered first, so that a show or a close still waiting in the queue
        // counts in the list.
        QApplication::processEvents();
        QStringList n;
        // A hidden window still sits in subWindowList, hence the test of visibility; a sub-window
        // without a widget has no name to give.
        for (QMdiSubWindow *sub : okno().mdiArea()->subWindowList())
            if (sub->isVisible() && sub->widget())
                n << sub->widget()->objectName();
        return n;
    }
    // The window is looked up by its class name without the namespace: "magazyn::frmfirma" cut at
    // "::" leaves "frmfirma", which has to be its object name too. A missing window, or one of
    // another class, fails the test here and comes back as null, so callers assert before they use
    // it.
    template <typename W>
    W *otworz(const QString &polecenie)
    {
        okno().akcja(polecenie)->trigger();
        auto *w = qobject_cast<W *>(okno().Okno(QString::fromLatin1(W::staticMetaObject.className()).section(u"::"_s, -1)));
        EXPECT_NE(w, nullptr) << polecenie.toStdString();
        return w;
    }
    // The search goes down through nested children, so a field may sit inside a frame or a tab.
    QLineEdit *pole(QWidget *w, const char *nazwa) { return w->findChild<QLineEdit *>(QString::fromLatin1(nazwa)); }
};

TEST_F(SettingsMenuTest, SettingsConfirmedWithAnotherWarehouseCurrent)
{
    // The two warehouses get different invoice numbers, 50 and 7, so that a read or a write going
    // to the wrong one shows in the result.
    db().execute(u"INSERT INTO magazyny (id, nazwa, Faktura) VALUES (2, 'Filia', 50)"_s);
    db().execute(u"UPDATE magazyny SET Faktura = 7 WHERE id = 1"_s);
    okno().InitMagazyny();
    // The menu entries count from 0 and the warehouse ids from 1: entry 1 is warehouse 2.
    okno().akcja(u"mnumagazynylst(1)"_s)->trigger();
    ASSERT_EQ(g().BiezacyMagazyn, 2);
    ASSERT_EQ(g().Liczniki.NumerFVS, 50);
    // A second child window is left open on purpose: the last check wants it gone after the
    // settings are confirmed.
    okno().akcja(u"mnuinfo"_s)->trigger();
    ASSERT_TRUE(otwarte().contains(u"frmo"_s));

    auto *w = otworz<frmustawdokumenty>(u"mnuustawieniabar"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(pole(w, "txtfaktura")->text(), u"50"_s) << "the numbering of the current warehouse";
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    // Position 2 of the list is stored as 3, in VAT_standard and in what GetStawkaVat(0) returns.
    w->lstvat->setCurrentIndex(2);
    // The fields count from 0, the column and the global array from 1: txtmarza[0] ends in
    // Sprzedaz_marza_1 and MarzeZakupu[1].
    w->txtmarza[0]->setText(u"15"_s);
    pole(w, "txtfaktura")->setText(u"125"_s);
    w->findChild<QCheckBox *>(u"chkLewe_Menu"_s)->setChecked(false);
    QTest::mouseClick(w->cmdok, Qt::LeftButton);

    EXPECT_EQ(db().scalar(u"SELECT VAT_standard FROM tparametry"_s).toInt(), 3);
    EXPECT_EQ(db().scalar(u"SELECT Sprzedaz_marza_1 FROM tparametry"_s).value<Currency>(), cur("15"));
    EXPECT_EQ(db().scalar(u"SELECT lewe_menu FROM tparametry"_s).toInt(), 0);
    EXPECT_EQ(Module1::GetStawkaVat(0), u"3"_s);
    EXPECT_EQ(g().MarzeZakupu[1], cur("15"));
    // The new number belongs to warehouse 2 alone; the 7 of warehouse 1 would be lost if the save
    // went to the first one.
    EXPECT_EQ(db().scalar(u"SELECT Faktura FROM magazyny WHERE id = 2"_s).toInt(), 125);
    EXPECT_EQ(db().scalar(u"SELECT Faktura FROM magazyny WHERE id = 1"_s).toInt(), 7);
    // Confirming must not throw the clerk back to the first warehouse: the globals, the status bar
    // and the check mark in the menu have to agree on warehouse 2.
    EXPECT_EQ(g().BiezacyMagazyn, 2);
    EXPECT_EQ(g().Liczniki.NumerFVS, 125);
    EXPECT_EQ(okno().panel(2)->text(), u"Filia"_s);
    EXPECT_FALSE(okno().akcja(u"mnumagazynylst(0)"_s)->isChecked());
    EXPECT_TRUE(okno().akcja(u"mnumagazynylst(1)"_s)->isChecked());
    EXPECT_FALSE(okno().Toolbar->isVisible());
    EXPECT_TRUE(otwarte().isEmpty()) << otwarte().join(u", "_s).toStdString();
}

TEST_F(SettingsMenuTest, CompanyDataTypedIntoAnEmptyTable)
{
    // With no row in firma the window opens in edit mode by itself, without a click on cmdzmien.
    db().execute(u"DELETE FROM firma"_s);
    auto *w = otworz<frmfirma>(u"mnudanefirmy"_s);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->trybEdycji());
    // The name carries a space at each end, which the save has to trim, and Polish letters and
    // quotation marks, which it has to keep.
    const std::pair<const char *, QString> wpisy[] = {
        {"txtnazwa", u" Hurtownia „Żółw” "_s}, {"txtulica", u"Polna"_s},       {"txtnr_domu", u"1"_s},
        {"txtkod", u"00-950"_s},                {"txtbank_nazwa", u"Bank"_s},    {"txtbank_konto", u"61 1090 1014 0000 0712 1981 2874"_s},
        {"txtnip", u"123-456-32-18"_s}};
    for (const auto &[nazwa, tekst] : wpisy)
        pole(w, nazwa)->setText(tekst);
    // Not being a VAT payer shows in two places after the save: PlatnikVat is 0 and the invoice
    // entry in the menu gets its other text.
    w->chkplatnik_vat->setChecked(false);
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);

    // The save has to add the missing row; an update alone would leave the table empty.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM firma"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT nazwa FROM firma"_s).toString(), u"Hurtownia „Żółw”"_s);
    EXPECT_TRUE(komponenty_->wywolania.contains(u"ZmienNazweFirmy %1 Hurtownia „Żółw”"_s.arg(db().path())));
    EXPECT_EQ(okno().panel(1)->text(), u"Hurtownia „Żółw” [%1]"_s.arg(g().NazwaMagazynu));
    EXPECT_EQ(okno().akcja(u"mnufaktura(0)"_s)->text(), u"&Rachunek - Faktura"_s);
    EXPECT_EQ(g().PlatnikVat, 0);
    EXPECT_FALSE(w->trybEdycji());
}

// The company data saved, the status bar names the company and its warehouse; a switch to another
// warehouse then names the new one there too, never the one left.
TEST_F(SettingsMenuTest, AfterTheCompanyDataAWarehouseSwitchLeavesNoOldNameInTheStatusBar)
{
    db().execute(u"INSERT INTO magazyny (id, nazwa) VALUES (2, 'Filia')"_s);
    okno().InitMagazyny();
    auto *w = otworz<frmfirma>(u"mnudanefirmy"_s);
    ASSERT_TRUE(w);
    // The firma table is not emptied here, so edit mode is entered through the button before the
    // fields are filled.
    QTest::mouseClick(w->cmdzmien, Qt::LeftButton);
    const std::pair<const char *, QString> wpisy[] = {
        {"txtnazwa", u"Hurtownia"_s}, {"txtulica", u"Polna"_s},       {"txtnr_domu", u"1"_s},
        {"txtkod", u"00-950"_s},      {"txtbank_nazwa", u"Bank"_s},    {"txtbank_konto", u"61 1090 1014 0000 0712 1981 2874"_s},
        {"txtnip", u"123-456-32-18"_s}};
    for (const auto &[nazwa, tekst] : wpisy)
        pole(w, nazwa)->setText(tekst);
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    // Kept before the switch, because NazwaMagazynu follows the current warehouse and the last
    // check needs the first name.
    const QString glowny = g().NazwaMagazynu;
    ASSERT_EQ(okno().panel(1)->text(), u"Hurtownia [%1]"_s.arg(glowny));

    okno().akcja(u"mnumagazynylst(1)"_s)->trigger();
    ASSERT_EQ(g().BiezacyMagazyn, 2);
    EXPECT_EQ(okno().panel(1)->text(), u"Hurtownia [Filia]"_s);
    EXPECT_EQ(okno().panel(2)->text(), u"Filia"_s);
    okno().akcja(u"mnumagazynylst(0)"_s)->trigger();
    EXPECT_EQ(okno().panel(1)->text(), u"Hurtownia [%1]"_s.arg(glowny));
}

} // namespace
