// The company-data window itself, offscreen: its modes, the checks of OK whatever tab is shown,
// the store and what it tells the main window, and the behaviour of its fields.

#include "SettingsFixture.h"

#include "magazyn/settings/frmfirma.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

// Opens the company-data window over the fixture's database and works it through its fields,
// buttons and keys. okno builds the window on first use, with callbacks that note in wywolania
// what the main window is told, so rows of firma that a test prepares for loading must be in place
// before that call. A message box is announced with ScriptedUi::expectText before the action that
// raises it. An OK that succeeds stores the row, ends edit mode and reports through the callbacks;
// one that is refused stores nothing and stays in edit mode.
class frmfirmaTest : public test::SettingsTest {
protected:
    frmfirma &okno()
    {
        // Later calls return the same window, so a test that saves twice goes on with the state
        // the first save left.
        if (!w) {
            OknoGlowne o;
            o.InitFirma = [this] { wywolania << u"InitFirma"_s; };
            o.UstawStatus = [this](const QString &t) { wywolania << u"status "_s + t; };
            o.UstawTytulFaktury = [this](const QString &t) { wywolania << u"menu "_s + t; };
            o.ZmienNazweFirmy = [this](const QString &baza, const QString &nazwa) {
                wywolania << u"ZmienNazweFirmy %1 %2"_s.arg(baza, nazwa);
            };
            w = std::make_unique<frmfirma>(o);
            w->show();
        }
        return *w;
    }
    // Finds a field by its object name and opens the window if need be. findChild returns null for
    // an unknown name, so a renamed field breaks the tests that use it.
    QLineEdit *pole(const char *nazwa) { return okno().findChild<QLineEdit *>(QString::fromLatin1(nazwa)); }
    // Fills in enough for OK to pass its checks, so that a test can then spoil just the field it
    // is about.
    void wypelnij()
    {
        for (const char *p : {"txtulica", "txtnr_domu", "txtbank_nazwa"})
            pole(p)->setText(u"1"_s);
        pole("txtkod")->setText(u"00-950"_s);
        pole("txtbank_konto")->setText(u"61 1090 1014 0000 0712 1981 2874"_s);
        pole("txtnip")->setText(u"123-456-32-18"_s);
        // The blanks are dropped on the way to the database, where the name is Hurtownia, but not
        // in the field itself.
        pole("txtnazwa")->setText(u"  Hurtownia  "_s);
    }
    qint64 wiersze() { return db->scalar(u"SELECT count(*) FROM firma"_s).toLongLong(); }
    QString nazwa() { return db->scalar(u"SELECT nazwa FROM firma"_s).toString(); }

    std::unique_ptr<frmfirma> w;
    // Entries in the order of the calls, each with its arguments.
    QStringList wywolania;
};

TEST_F(frmfirmaTest, AnEmptyTableOpensInEditModeAndOkAddsOneRowThenEditsIt)
{
    db->execute(u"DELETE FROM firma"_s);
    // Shows up in brackets in the status text, as "Hurtownia [Główny]".
    g().NazwaMagazynu = u"Główny"_s;
    frmfirma &o = okno();
    EXPECT_TRUE(o.trybEdycji());
    EXPECT_EQ(o.zakladki->currentIndex(), 0);
    EXPECT_FALSE(o.zakladki->isTabVisible(5));
    EXPECT_FALSE(o.zakladki->isTabVisible(6));
    // With no row to load, the fields start from these defaults.
    EXPECT_TRUE(o.chkplatnik_vat->isChecked());
    EXPECT_EQ(pole("txtKodUS")->text(), u"0000"_s);
    EXPECT_EQ(pole("txtKodKraju")->text(), u"PL"_s);
    EXPECT_EQ(pole("txtus_nazwa")->text(), u"Urząd skarbowy w"_s);
    wypelnij();
    ASSERT_TRUE(o.cmdOk_Click());
    EXPECT_EQ(wiersze(), 1);
    EXPECT_FALSE(o.trybEdycji());
    // Compared as a whole list, which fixes the order of the calls as well as their arguments.
    EXPECT_EQ(wywolania, (QStringList{u"InitFirma"_s, u"menu Faktura VAT"_s,
                                      u"ZmienNazweFirmy %1 Hurtownia"_s.arg(db->path()),
                                      u"status Hurtownia [Główny]"_s}));
    // Now a row exists, so the second OK must update it; the count staying at 1 shows that none
    // was added.
    QTest::mouseClick(o.cmdzmien, Qt::LeftButton);
    pole("txtnazwa")->setText(u"Hurtownia Bis"_s);
    ASSERT_TRUE(o.cmdOk_Click());
    EXPECT_EQ(wiersze(), 1);
    EXPECT_EQ(nazwa(), u"Hurtownia Bis"_s);
}

TEST_F(frmfirmaTest, RequiredFieldsAreAskedForOnTheirTabsWithNipLast)
{
    db->execute(u"DELETE FROM firma"_s);
    frmfirma &o = okno();
    pole("txtnazwa")->setText(u"Firma"_s);
    pole("txtulica")->setText(u"Polna"_s);
    pole("txtnr_domu")->setText(u"1"_s);
    // Blanks alone count as not filled in.
    pole("txtkod")->setText(u"   "_s);
    ScriptedUi::expectText(u"Nie wypełniłeś pola - Kod pocztowy"_s, vbOK);
    EXPECT_FALSE(o.cmdOk_Click());
    EXPECT_EQ(ScriptedUi::log().last().title, u"Kod pocztowy"_s);
    EXPECT_EQ(ScriptedUi::log().last().flags, platform::ui::vbInformation);
    EXPECT_EQ(o.zakladki->currentIndex(), 1);
    pole("txtkod")->setText(u"00-950"_s);
    // The NIP has not been filled in either, yet the bank on tab 4 is asked for before it. Each OK
    // names one missing field.
    ScriptedUi::expectText(u"Nie wypełniłeś pola - Nazwa banku"_s, vbOK);
    EXPECT_FALSE(o.cmdOk_Click());
    EXPECT_EQ(o.zakladki->currentIndex(), 4);
    EXPECT_EQ(wiersze(), 0);
    EXPECT_TRUE(o.trybEdycji());
}

TEST_F(frmfirmaTest, OkChecksTheRegonAndBothDatesWhateverTabIsShown)
{
    frmfirma &o = okno();
    // A company with a row opens locked, so a change has to be started first.
    QTest::mouseClick(o.cmdzmien, Qt::LeftButton);
    wypelnij();
    const QString przed = nazwa();
    o.txtregon->setText(u"12A"_s);
    o.zakladki->setCurrentIndex(0);
    ScriptedUi::expectText(u"'12A' nie jest numerem REGON-u."_s, vbOK);
    EXPECT_FALSE(o.cmdOk_Click());
    EXPECT_EQ(o.zakladki->currentIndex(), 2);
    EXPECT_EQ(o.txtregon->text(), u"12A"_s) << "a wrong REGON stays for the user to mend";

    // Digits with a dash pass as a REGON, so the next refusal is about the date.
    o.txtregon->setText(u"123456789-01"_s);
    pole("txtdata_rozpoczecia")->setText(u"31-02-2020"_s);
    o.zakladki->setCurrentIndex(4);
    ScriptedUi::expectText(u"'31-02-2020' nie jest datą."_s, vbOK);
    EXPECT_FALSE(o.cmdOk_Click());
    EXPECT_EQ(o.zakladki->currentIndex(), 3);
    EXPECT_EQ(pole("txtdata_rozpoczecia")->text(), QString()) << "emptied";
    EXPECT_EQ(nazwa(), przed);
    // A wrong date is emptied, unlike a wrong REGON, so a second OK meets no bad date and stores
    // NULL.
    ASSERT_TRUE(o.cmdOk_Click()) << "the emptied date passes";
    EXPECT_EQ(nazwa(), u"Hurtownia"_s);
    EXPECT_TRUE(db->scalar(u"SELECT data_rozpoczecia FROM firma"_s).isNull());
}

TEST_F(frmfirmaTest, AFieldRefusedAsOkIsPressedIsSaidOnceAndNothingIsStored)
{
    frmfirma &o = okno();
    // Qt gives keyboard focus only within the active window, and offscreen nothing activates it by
    // itself.
    QApplication::setActiveWindow(&o);
    QTest::mouseClick(o.cmdzmien, Qt::LeftButton);
    wypelnij();
    const QString przed = nazwa();
    o.zakladki->setCurrentIndex(3);
    QLineEdit *data = pole("txtorg_rej_data_rejestracji");
    data->setFocus();
    QTest::keyClicks(data, u"1-13-2020"_s);
    ScriptedUi::expectText(u"'1-13-2020' nie jest datą."_s, vbOK);
    // The click takes the focus from the date field, which refuses the text and empties it. The
    // same click must then not go on to store, although the field is by now empty and would pass.
    QTest::mouseClick(o.cmdOk, Qt::LeftButton); // the field is left first
    EXPECT_EQ(data->text(), QString());
    EXPECT_EQ(nazwa(), przed);
    EXPECT_TRUE(o.trybEdycji());
    QTest::mouseClick(o.cmdOk, Qt::LeftButton);
    EXPECT_EQ(nazwa(), u"Hurtownia"_s) << "the emptied date passes";
}

TEST_F(frmfirmaTest, TheVatPayerBoxNamesTheFirstSalesItemAndTheCompanyIsReadAgainEitherWay)
{
    const struct {
        bool platnik;
        const char16_t *menu;
        qint16 PlatnikVat;
    } cases[] = {{false, u"menu Rachunek - Faktura", 0}, {true, u"menu Faktura VAT", 1}};
    for (const auto &c : cases) {
        // The window and the list of calls serve both rounds, so the entries of the first must not
        // count for the second.
        wywolania.clear();
        frmfirma &o = okno();
        QTest::mouseClick(o.cmdzmien, Qt::LeftButton);
        wypelnij();
        o.chkplatnik_vat->setChecked(c.platnik);
        ASSERT_TRUE(o.cmdOk_Click());
        // InitFirma is merely noted here, so the new value of PlatnikVat does not come from that
        // callback.
        EXPECT_EQ(g().PlatnikVat, c.PlatnikVat);
        EXPECT_TRUE(wywolania.contains(QString::fromUtf16(c.menu)));
        EXPECT_TRUE(wywolania.contains(u"InitFirma"_s));
    }
}

TEST_F(frmfirmaTest, AFailedStoreSaysSoAndKeepsTheInput)
{
    frmfirma &o = okno();
    QTest::mouseClick(o.cmdzmien, Qt::LeftButton);
    wypelnij();
    // Fails the update alone; the window has already loaded its row.
    db->execute(u"CREATE TRIGGER awaria BEFORE UPDATE ON firma BEGIN SELECT RAISE(ABORT, 'awaria'); END"_s);
    // Two boxes are expected, the second carrying the database's own text.
    ScriptedUi::expectText(u"Błąd"_s, vbOK);
    ScriptedUi::expectText(u"awaria"_s, vbOK);
    EXPECT_FALSE(o.cmdOk_Click());
    EXPECT_TRUE(o.trybEdycji());
    EXPECT_EQ(pole("txtnazwa")->text(), u"  Hurtownia  "_s);
    EXPECT_TRUE(wywolania.isEmpty()) << "neither the company list nor the status bar";
}

TEST_F(frmfirmaTest, ANaturalPersonHasNoLegalFormAndTheTabFollowsTheFocus)
{
    // -1 marks a natural person. The legal form is then hidden but its text is kept, so it is
    // there again once the box is cleared.
    db->execute(u"UPDATE firma SET prawna_fizyczna = -1, forma_prawna = 'sp. z o.o.'"_s);
    frmfirma &o = okno();
    // Qt reports a widget on a page that is not shown as invisible, so the check means something
    // only with its tab in front.
    o.zakladki->setCurrentIndex(2);
    EXPECT_FALSE(o.txtforma_prawna->isVisible());
    EXPECT_EQ(o.txtforma_prawna->text(), u"sp. z o.o."_s);
    QTest::mouseClick(o.cmdzmien, Qt::LeftButton);
    o.chkprawna_fizyczna->setChecked(false);
    // Selected again, so the check does not depend on the tab the change button left in front.
    o.zakladki->setCurrentIndex(2);
    EXPECT_TRUE(o.txtforma_prawna->isVisible());

    QApplication::setActiveWindow(&o);
    o.zakladki->setCurrentIndex(0);
    // The last field of the first tab: the Tab key must lead to the first field of the next one
    // and bring its page to the front.
    pole("txtprzedstawiciel")->setFocus();
    QTest::keyClick(pole("txtprzedstawiciel"), Qt::Key_Tab);
    EXPECT_EQ(o.zakladki->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), pole("txtulica"));
}

TEST_F(frmfirmaTest, CancelDropsTheEditsAndLocksThePages)
{
    frmfirma &o = okno();
    const QString przed = pole("txtnazwa")->text();
    QTest::mouseClick(o.cmdzmien, Qt::LeftButton);
    pole("txtnazwa")->setText(u"Inna"_s);
    QTest::mouseClick(o.cmdAnuluj, Qt::LeftButton);
    EXPECT_EQ(pole("txtnazwa")->text(), przed);
    EXPECT_FALSE(o.trybEdycji());
    // Disabling the whole page is what locks its fields outside a change.
    EXPECT_FALSE(o.kartka[0]->isEnabled());
    EXPECT_TRUE(o.cmdzmien->isEnabled());
}

// Escape in a change drops it as Anuluj does; with no change open it closes the window.
TEST_F(frmfirmaTest, EscapeCancelsAChangeThenClosesTheWindow)
{
    frmfirma &o = okno();
    QApplication::setActiveWindow(&o);
    const QString przed = pole("txtnazwa")->text();
    QTest::mouseClick(o.cmdzmien, Qt::LeftButton);
    pole("txtnazwa")->setFocus();
    pole("txtnazwa")->setText(u"Inna"_s);
    QTest::keyClick(pole("txtnazwa"), Qt::Key_Escape);
    EXPECT_EQ(pole("txtnazwa")->text(), przed);
    EXPECT_FALSE(o.trybEdycji());
    EXPECT_TRUE(o.isVisible());
    // Sent to the tab widget, because the fields are locked again once the change is dropped.
    QTest::keyClick(o.zakladki, Qt::Key_Escape);
    EXPECT_FALSE(o.isVisible());
}

} // namespace
