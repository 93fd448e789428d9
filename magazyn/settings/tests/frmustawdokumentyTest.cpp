// The settings window itself, offscreen: its tabs and modes, the rules of its fields, and what
// its buttons write and tell the main window.

#include "SettingsFixture.h"

#include "magazyn/settings/Ustawienia.h"
#include "magazyn/settings/frmustawdokumenty.h"

#include "platform/settings/SettingsStore.h"
#include "platform/shell/ShellState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/AltLetters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

// Opens the window only when a test first asks for it, so the test can set up the database, the
// printers or an expected message beforehand. The two callbacks to the main window only record
// their arguments as text in wywolania, which lets a test check which calls were made and in what
// order.
class frmustawdokumentyTest : public test::SettingsTest {
protected:
    // Later calls return the same window. After w.reset() the next call builds a new one, which
    // reads the stored settings again, and references taken from the old window must not be used
    // any more.
    frmustawdokumenty &okno()
    {
        if (!w) {
            OknoGlowne o;
            // A bool goes into the text as 1 or 0, so "UstawMagazyn 1 1" means warehouse 1 with
            // zamknij true.
            o.UstawMagazyn = [this](qint32 n, bool zamknij) { wywolania << u"UstawMagazyn %1 %2"_s.arg(n).arg(zamknij); };
            o.PokazPanel = [this](bool on) { wywolania << u"PokazPanel %1"_s.arg(on); };
            w = std::make_unique<frmustawdokumenty>(o);
            w->show();
        }
        return *w;
    }
    // Looks a control up by its object name, opening the window if need be; T must be given for
    // anything but a line edit. A function that returns a value cannot use ASSERT, so a wrong name
    // is reported here and the null pointer still goes back to the caller.
    template <typename T = QLineEdit>
    T *pole(const QString &nazwa)
    {
        T *p = okno().findChild<T *>(nazwa);
        EXPECT_NE(p, nullptr) << nazwa.toStdString();
        return p;
    }
    // The settings row and row 1 of magazyny as text.
    QString wiersze()
    {
        // The bar after every value keeps neighbouring columns apart: 1 and 23 give "1|23|", while
        // 12 and 3 give "12|3|". Tests compare this text from before and after an action to show
        // that nothing was written.
        QString t;
        for (const char *sql : {"SELECT * FROM tparametry", "SELECT * FROM magazyny WHERE id = 1"})
            for (auto rs = db->query(QString::fromLatin1(sql)); !rs.eof(); rs.next())
                for (const QVariant &v : rs.values())
                    t += v.toString() + u'|';
        return t;
    }

    std::unique_ptr<frmustawdokumenty> w;
    QStringList wywolania;
};

TEST_F(frmustawdokumentyTest, OpensOnTheNumberingInBrowseModeWithThePeriodsOpen)
{
    frmustawdokumenty &o = okno();
    EXPECT_EQ(o.windowTitle(), u"Ustawienia"_s);
    EXPECT_EQ(o.zakladki->currentIndex(), 0);
    const QStringList tabs = {u"Numeracja"_s, u"&VAT"_s, u"&Drukowanie"_s, u"&Fiskalne"_s, u"&Inne"_s,
                              u"&Nota odsetkowa/Wezwanie"_s};
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(o.zakladki->tabText(i), tabs[i]);
    EXPECT_TRUE(o.frmNumeracja->isVisible());
    EXPECT_EQ(pole(u"txtfaktura"_s)->text(), u"1"_s);
    EXPECT_EQ(o.lstnr_portu->count(), 66);
    EXPECT_EQ(o.lstnr_portu->currentText(), u" COM 1 "_s);
    // Index 65 is the last of the 66 entries, so the list runs from COM 1 to LPT 2.
    EXPECT_EQ(o.lstnr_portu->itemText(65), u" LPT 2 "_s);
    EXPECT_EQ(pole<QCheckBox>(u"chkDruk_POSNET"_s)->text(), u"Mam drukarkę typo POSNET DF 300, 301, THERMAL"_s);
    EXPECT_EQ(pole<QCheckBox>(u"chkdruk_org_kop"_s)->text(), u"tekst \"Oryginal/Kopia\""_s);
    EXPECT_TRUE(pole<QRadioButton>(u"optnetto"_s)->isChecked());

    // Checks the whole lock state for one mode: the frames, OK and "Anuluj" are open only while
    // editing, "Zmień" only while not. The list of periods stays open in both modes, and the
    // warehouse mode and chkrozszerzenia stay closed in both.
    const auto stan = [&](bool edycja) {
        for (const QString &r : Ustawienia::BlokowaneRamki())
            EXPECT_EQ(pole<QWidget>(r)->isEnabled(), edycja) << r.toStdString();
        EXPECT_EQ(o.frmNumeracja->isEnabled(), edycja);
        EXPECT_TRUE(o.ListView1->isEnabled());
        EXPECT_FALSE(pole<QComboBox>(u"lstTrybPracyMagazynu"_s)->isEnabled());
        EXPECT_FALSE(pole<QCheckBox>(u"chkrozszerzenia"_s)->isEnabled());
        EXPECT_EQ(o.Command1->isEnabled(), !edycja);
        EXPECT_EQ(o.cmdok->isEnabled(), edycja);
        EXPECT_EQ(o.cmdanuluj->isEnabled(), edycja);
    };
    // The number is fixed here because the loop in stan would also pass if a frame dropped out of
    // the list.
    EXPECT_EQ(Ustawienia::BlokowaneRamki().size(), 23);
    stan(false);
    QTest::mouseClick(o.Command1, Qt::LeftButton);
    stan(true);
    QTest::mouseClick(o.cmdanuluj, Qt::LeftButton);
    stan(false);
}

TEST_F(frmustawdokumentyTest, TheRatesOf2011AndTheLogoRuleFillTheirFields)
{
    frmustawdokumenty &o = okno();
    QTest::mouseClick(o.Command1, Qt::LeftButton);
    // Typed before the 2011 rates are chosen, to show that they leave the fifth slot alone: the 7
    // is still there among 23, empty, 8, 5 and "zw".
    o.txtVat[4]->setText(u"7"_s);
    o.optStawkiVAT[1]->click(); // also when it is chosen already
    const QStringList stawki = {u"23"_s, QString(), u"8"_s, u"5"_s, u"7"_s, u"zw"_s};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(o.txtVat[i]->text(), stawki[i]) << i;
    o.chkLogo->setChecked(true);
    // Ticking the logo sets the top margin to 30. Unticking sets it to 1 and does not bring back
    // the 12 typed in between.
    EXPECT_EQ(o.txtMarginesG->text(), u"30"_s);
    o.txtMarginesG->setText(u"12"_s);
    o.chkLogo->setChecked(false);
    EXPECT_EQ(o.txtMarginesG->text(), u"1"_s);
    ASSERT_TRUE(o.cmdok_Click());
    // The fields count from 0 and the columns from 1, so txtVat[1] is stored in VAT_stawka2 and
    // txtVat[4] in VAT_stawka5. An empty slot is stored as empty text.
    EXPECT_EQ(parametr("VAT_stawka2").toString(), QString());
    EXPECT_EQ(parametr("VAT_stawka5").toString(), u"7"_s);
    // The order matters in this comparison: the panel is shown first, then the warehouse is set.
    EXPECT_EQ(wywolania, (QStringList{u"PokazPanel 1"_s, u"UstawMagazyn 1 1"_s}));

    w.reset(); // the next opening shows what was stored
    EXPECT_EQ(okno().txtVat[1]->text(), QString());
    EXPECT_EQ(okno().txtVat[0]->text(), u"23"_s);
}

// The rate slots of the VAT tab have letters: Alt+5 goes to "Stawka 5", where 7 typed over its
// rate is stored, and Alt+S to the standard rate's number; no letter of the tab is shared.
TEST_F(frmustawdokumentyTest, TheRateSlotsHaveLetters)
{
    frmustawdokumenty &o = okno();
    QApplication::setActiveWindow(&o);
    // Alt letters and focus work only in the active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
    QTest::mouseClick(o.Command1, Qt::LeftButton); // "Zmień"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(o.zakladki->tabText(o.zakladki->currentIndex()), u"&VAT"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), o.txtVat[4]);
    // Without the selection the 7 would be added to the rate already in the field.
    o.txtVat[4]->selectAll();
    QTest::keyClicks(o.txtVat[4], u"7"_s);
    // This also takes the focus out of the rate field, which checks its text; 7 is a number, so no
    // message is expected.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), o.lstvat);
    const QMap<QString, QStringList> litery = testing_support::windowLetters(&o);
    // The map gives the controls for each letter, so a list longer than one means a shared letter.
    // The entry with the empty key stands for no letter and is passed over.
    for (auto it = litery.cbegin(); it != litery.cend(); ++it)
        if (!it.key().isEmpty()) {
            EXPECT_EQ(it.value().size(), 1) << it.value().join(u", "_s).toStdString();
        }
    // The slots count from 0 and their letters from 1: txtVat[0] answers to Alt+1 and txtVat[5] to
    // Alt+6.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(litery.contains(u"Alt+%1"_s.arg(i + 1))) << i + 1;
    ASSERT_TRUE(o.cmdok_Click());
    EXPECT_EQ(parametr("VAT_stawka5").toString(), u"7"_s);
}

TEST_F(frmustawdokumentyTest, ABadMarginIsRefusedOnItsTabAndNothingIsWritten)
{
    frmustawdokumenty &o = okno();
    // Taken before any change, for comparison after the refusal.
    const QString przed = wiersze();
    QTest::mouseClick(o.Command1, Qt::LeftButton);
    // This rate and the invoice number below are good values. They are changed together with the
    // bad margin to show that one bad field keeps all of them from being stored.
    o.txtVat[0]->setText(u"22"_s);
    pole(u"txtfaktura"_s)->setText(u"125"_s);
    // Another tab is put in front on purpose, so that index 0 after the refusal can only come from
    // the window turning back to the margin's tab.
    o.zakladki->setCurrentIndex(3);
    o.txtmarza[1]->setText(u"xx"_s);
    // The answer has to be queued before the click, because the message comes up while cmdok_Click
    // is still running.
    ScriptedUi::expectText(u"'xx' nie jest liczbą."_s, platform::ui::vbOK);
    EXPECT_FALSE(o.cmdok_Click());
    EXPECT_EQ(ScriptedUi::log().last().title, u"Błąd"_s);
    EXPECT_EQ(o.zakladki->currentIndex(), 0);
    EXPECT_EQ(wiersze(), przed);
    EXPECT_TRUE(o.cmdok->isEnabled()) << "still in edit mode";
    EXPECT_EQ(pole(u"txtfaktura"_s)->text(), u"125"_s);
    EXPECT_TRUE(wywolania.isEmpty());
}

TEST_F(frmustawdokumentyTest, ARateLeftWithoutANumberIsOnlyWarnedAbout)
{
    frmustawdokumenty &o = okno();
    // The rate is checked when its field loses the focus, and focus moves between fields only in
    // the active window.
    QApplication::setActiveWindow(&o);
    QTest::mouseClick(o.Command1, Qt::LeftButton);
    o.zakladki->setCurrentIndex(1);
    // An empty rate, a number and "zw" pass without a word; only "2x" brings the message. That
    // case has to stay last, because the checks after the loop look at the text and focus it
    // leaves behind.
    const struct {
        int pole;
        QString tekst;
        bool ostrzezenie;
    } cases[] = {{1, QString(), false}, {2, u"8"_s, false}, {5, u"zw"_s, false}, {0, u"2x"_s, true}};
    for (const auto &c : cases) {
        // Empties the log, so that its size below counts the messages of this case alone.
        ScriptedUi::clear();
        o.txtVat[c.pole]->setFocus();
        o.txtVat[c.pole]->setText(c.tekst);
        if (c.ostrzezenie)
            ScriptedUi::expectText(u"'%1' nie jest liczbą."_s.arg(c.tekst), platform::ui::vbOK);
        // The focus must go to a different field or nothing is checked: slot 2 hands it to slot 3,
        // every other slot to slot 2.
        o.txtVat[c.pole == 2 ? 3 : 2]->setFocus(); // another field takes the focus
        EXPECT_EQ(ScriptedUi::log().size(), c.ostrzezenie ? 1 : 0) << c.pole;
        if (c.ostrzezenie) {
            EXPECT_EQ(ScriptedUi::log().last().title, u"Błąd"_s);
        }
    }
    // The warning does not correct the field; the text stays as typed.
    EXPECT_EQ(o.txtVat[0]->text(), u"2x"_s);
    EXPECT_EQ(QApplication::focusWidget(), o.txtVat[0]) << "the field is selected again";
}

// Before "Zmień" the numbering and "Nr kasy" take no typing, as no other setting does, so
// "Koniec" drops nothing unsaid; after it "Anuluj" puts back what is stored in them too, and
// "Koniec" writes nothing.
TEST_F(frmustawdokumentyTest, TheNumberingTakesTypingAfterZmienAndAnulujPutsItBack)
{
    frmustawdokumenty &o = okno();
    const QString przed = wiersze();
    // What the fields show at opening is the measure twice: after typing in browse mode and after
    // "Anuluj".
    const QString kasa = pole(u"txtKasa"_s)->text(), faktura = pole(u"txtfaktura"_s)->text();
    for (const char *nazwa : {"txtKasa", "txtfaktura"}) {
        QLineEdit *p = pole(QString::fromLatin1(nazwa));
        QTest::keyClicks(p, u"9"_s);
        EXPECT_FALSE(p->isEnabled()) << nazwa;
    }
    EXPECT_EQ(pole(u"txtKasa"_s)->text(), kasa);
    EXPECT_EQ(pole(u"txtfaktura"_s)->text(), faktura);
    QTest::mouseClick(o.Command1, Qt::LeftButton);
    EXPECT_TRUE(pole(u"txtKasa"_s)->isEnabled());
    o.txtVat[0]->setText(u"22"_s);
    pole(u"txtfaktura"_s)->setText(u"125"_s);
    pole(u"txtKasa"_s)->setText(u"7"_s);
    QTest::mouseClick(o.cmdanuluj, Qt::LeftButton);
    EXPECT_EQ(o.txtVat[0]->text(), u"23"_s);
    EXPECT_EQ(pole(u"txtfaktura"_s)->text(), faktura);
    EXPECT_EQ(pole(u"txtKasa"_s)->text(), kasa);
    // A second round of editing, this time left by "Koniec" with a changed rate: the window closes
    // and the stored rows stay the same.
    QTest::mouseClick(o.Command1, Qt::LeftButton);
    o.txtVat[0]->setText(u"22"_s);
    QTest::mouseClick(o.Command5, Qt::LeftButton);
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(wiersze(), przed);
}

// "Nr kasy" takes, key by key, every desk kasa has (1 to 399) and OK stores it in warehouse 1; a
// number past the last desk is refused with the range named and nothing is stored.
TEST_F(frmustawdokumentyTest, TheDeskNumberIsStoredAsTypedWithinTheDesksOfKasa)
{
    // The three-digit numbers show that the field takes all three keys, and 399 and 400 lie on
    // either side of the upper limit.
    const struct {
        const char *wpisany;
        int zapisany; // 0: refused, the stored desk stays
    } cases[] = {{"150", 150}, {"399", 399}, {"7", 7}, {"400", 0}, {"4000", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wpisany);
        // Read anew in each round, since the accepted numbers change it: 150, 399 and 7 are stored
        // in turn, and after the refused 400 and 4000 the desk is still 7.
        const int przed = db->scalar(u"SELECT nr_kasy FROM magazyny WHERE id = 1"_s).toInt();
        frmustawdokumenty &o = okno();
        QTest::mouseClick(o.Command1, Qt::LeftButton);
        QLineEdit *kasa = pole(u"txtKasa"_s);
        // The keys below are added to what the field holds, so it must be empty first.
        kasa->clear();
        QTest::keyClicks(kasa, QString::fromLatin1(c.wpisany));
        if (!c.zapisany)
            ScriptedUi::expectText(u"nie jest poprawnym numerem kasy programu Duve (liczba całkowita od 1 do 399)"_s,
                                   platform::ui::vbOK);
        QTest::mouseClick(o.cmdok, Qt::LeftButton);
        // Zero shows that the expected refusal really came up and did not stay in the queue.
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(db->scalar(u"SELECT nr_kasy FROM magazyny WHERE id = 1"_s).toInt(),
                  c.zapisany ? c.zapisany : przed);
        w.reset(); // OK closes the window; a refusal leaves it open
    }
}

// Opening the window selects the stored printer in its list; left by "Koniec", the program
// keeps printing where it did.
TEST_F(frmustawdokumentyTest, KoniecLeavesTheProgramsPrinterAsItWas)
{
    platform::shell::SetPrintersForTests({u"A"_s, u"B"_s, u"C"_s}, u"B"_s);
    // The stored printer is an index counted from 0, so 2 selects "C" although the default is "B".
    platform::settings::SaveSetting(Aplikacja, u"Load"_s, u"Drukarka"_s, u"2"_s);
    // Emptied before the window opens, so that a printer change caused by the opening itself would
    // be caught too.
    drukarki.clear();
    frmustawdokumenty &o = okno();
    EXPECT_EQ(o.lstDrukarki->currentText(), u"C"_s);
    QTest::mouseClick(o.Command5, Qt::LeftButton);
    EXPECT_TRUE(drukarki.isEmpty());
}

TEST_F(frmustawdokumentyTest, FontsFromTheDialogAndTyped)
{
    frmustawdokumenty &o = okno();
    QTest::mouseClick(o.Command1, Qt::LeftButton);
    // The dialog returns the plain name and the field shows it with " CE" added.
    ScriptedUi::expectFont(u"Times New Roman"_s);
    QTest::mouseClick(o.cmdfontdruk, Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::log().last().title, u"Wybierz font dla podglądu wydruku"_s);
    EXPECT_EQ(o.lbldruk_font->text(), u"Times New Roman CE"_s);
    ScriptedUi::expectFont(QString()); // cancelled: nothing changes
    QTest::mouseClick(o.cmdfontekran, Qt::LeftButton);
    EXPECT_EQ(o.lblpodglad_font->text(), u"Times New Roman CE"_s);
    o.lblpodglad_font->clear();
    // Typed key by key, the name gets its " CE" as well; the lower-case name set from code further
    // down stays as it is.
    QTest::keyClicks(o.lblpodglad_font, u"Courier New"_s);
    EXPECT_EQ(o.lblpodglad_font->text(), u"Courier New CE"_s);
    o.lblpodglad_font->setText(u"courier new"_s);
    EXPECT_EQ(o.lblpodglad_font->text(), u"courier new"_s);
}

TEST_F(frmustawdokumentyTest, AMissingFontIsSaidWhenTheWindowOpens)
{
    // The unknown font must be stored, and its message queued, before okno(), because the window
    // checks its fonts while opening.
    db->execute(u"UPDATE tparametry SET print_podglad_font = 'Nie Ma'"_s);
    ScriptedUi::expectText(u"Nie znalazłem na twoim komputerze fontu ekranowego - Nie Ma."_s, platform::ui::vbOK);
    okno();
    EXPECT_EQ(ScriptedUi::log().last().title, u"Brak fontu"_s);
    EXPECT_EQ(ScriptedUi::log().last().flags, platform::ui::vbInformation);
    EXPECT_FALSE(okno().lblpodglad_font->text().isEmpty());
}

TEST_F(frmustawdokumentyTest, TheTickedPeriodGoesIntoTheFieldsAndEveryTickIsCleared)
{
    // The seeded periods go, so that the list holds exactly the three added here.
    db->execute(u"DELETE FROM stawki_do_not"_s);
    for (const char16_t *od : {u"01-01-2022", u"01-01-2023", u"01-01-2024"})
        db->insert(u"stawki_do_not"_s, {{u"data_od"_s, QString::fromUtf16(od)}, {u"data_do"_s, u"31-12"_s},
                                        {u"stawka"_s, QVariant::fromValue(Currency::fromUnits(11))}});
    frmustawdokumenty &o = okno();
    ASSERT_EQ(o.ListView1->topLevelItemCount(), 3);
    o.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // Two periods are ticked and the later row wins: the fields get the start of row 2,
    // 01-01-2024.
    o.ListView1->topLevelItem(2)->setCheckState(0, Qt::Checked);
    o.ListView1_Click();
    EXPECT_EQ(o.nt_dataod->text(), u"01-01-2024"_s);
    EXPECT_EQ(o.nt_stawka->text(), u"11"_s);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(o.ListView1->topLevelItem(i)->checkState(0), Qt::Unchecked);
    // Moving a period into the fields takes nothing out of the table.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM stawki_do_not"_s).toInt(), 3);
}

TEST_F(frmustawdokumentyTest, PeriodsAreAddedAndChangedThroughTheirButtons)
{
    frmustawdokumenty &o = okno();
    o.zakladki->setCurrentIndex(5);
    // The number of seeded periods is not fixed here; everything below counts from it, and the new
    // period lands at index seeded.
    const int seeded = o.ListView1->topLevelItemCount();
    ASSERT_GT(seeded, 0);
    EXPECT_FALSE(o.cmdnowyokres->isEnabled()) << "only in edit mode";
    QTest::mouseClick(o.Command1, Qt::LeftButton);

    // a new period starts on the day after the last one; the rate is the user's
    QTest::mouseClick(o.cmdnowyokres, Qt::LeftButton);
    // The last seeded period therefore ends on 31-12-2020.
    EXPECT_EQ(o.nt_dataod->text(), u"01-01-2021"_s);
    EXPECT_TRUE(o.nt_datado->text().isEmpty());
    EXPECT_TRUE(o.nt_stawka->text().isEmpty());
    o.nt_datado->setText(u"31-12-2030"_s);
    o.nt_stawka->setText(u"11,25"_s);
    QTest::mouseClick(o.cmdzapiszokresy, Qt::LeftButton);
    ASSERT_EQ(o.ListView1->topLevelItemCount(), seeded + 1);
    QTreeWidgetItem *nowy = o.ListView1->topLevelItem(seeded);
    EXPECT_EQ((QStringList{nowy->text(0), nowy->text(1), nowy->text(2)}),
              (QStringList{u"01-01-2021"_s, u"31-12-2030"_s, u"11,25"_s}));
    EXPECT_TRUE(o.nt_dataod->text().isEmpty());

    // an overlapping change is refused and the fields stay as typed
    nowy->setCheckState(0, Qt::Checked);
    // Moves the ticked period into the fields and clears its tick; the next save changes that
    // period instead of adding one.
    QTest::mouseClick(o.cmdzmienokres, Qt::LeftButton);
    EXPECT_EQ(o.nt_datado->text(), u"31-12-2030"_s);
    EXPECT_EQ(nowy->checkState(0), Qt::Unchecked);
    // One day earlier is enough to be refused, as 31-12-2020 is the last day of the period before.
    o.nt_dataod->setText(u"31-12-2020"_s);
    ScriptedUi::expectText(u"nakłada się na zapisany okres"_s, platform::ui::vbOK);
    QTest::mouseClick(o.cmdzapiszokresy, Qt::LeftButton);
    EXPECT_EQ(o.nt_dataod->text(), u"31-12-2020"_s);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM stawki_do_not WHERE data_od = '31-12-2020'"_s).toInt(), 0);

    // the change of the ticked period itself is stored in its row
    o.nt_dataod->setText(u"01-01-2021"_s);
    o.nt_stawka->setText(u"12"_s);
    QTest::mouseClick(o.cmdzapiszokresy, Qt::LeftButton);
    // The count has not grown, so the refusal did not end the change begun above. The period is
    // also not held against its own stored row, whose dates are the same.
    ASSERT_EQ(o.ListView1->topLevelItemCount(), seeded + 1);
    EXPECT_EQ(o.ListView1->topLevelItem(seeded)->text(2), u"12"_s);
    EXPECT_EQ(db->scalar(u"SELECT stawka FROM stawki_do_not WHERE data_od = '01-01-2021'"_s).value<Currency>(),
              Currency::fromUnits(12));

    // "Zmień okres" with no period chosen says so
    ScriptedUi::expectText(u"Zaznacz na liście okres do zmiany."_s, platform::ui::vbOK);
    // The save above finished the change and no row is ticked, so the button has no period to work
    // on.
    QTest::mouseClick(o.cmdzmienokres, Qt::LeftButton);
}

// "Nowy okres" pressed over a period typed into the fields adds that period, whether the
// fields were empty or "Nowy okres" had proposed its start; a refused one keeps the fields.
TEST_F(frmustawdokumentyTest, NowyOkresAddsThePeriodTyped)
{
    frmustawdokumenty &o = okno();
    o.zakladki->setCurrentIndex(5);
    const int seeded = o.ListView1->topLevelItemCount();
    QTest::mouseClick(o.Command1, Qt::LeftButton);

    // typed into the empty fields
    o.nt_dataod->setText(u"01-01-2031"_s);
    o.nt_datado->setText(u"31-12-2031"_s);
    o.nt_stawka->setText(u"9,5"_s);
    QTest::mouseClick(o.cmdnowyokres, Qt::LeftButton);
    ASSERT_EQ(o.ListView1->topLevelItemCount(), seeded + 1);
    EXPECT_EQ(db->scalar(u"SELECT stawka FROM stawki_do_not WHERE data_od = '01-01-2031'"_s).value<Currency>(),
              Currency::fromDecimalText(u"9.5"_s));

    // "Nowy okres" proposes the start; the end and rate typed are added by "Nowy okres" again
    QTest::mouseClick(o.cmdnowyokres, Qt::LeftButton);
    EXPECT_EQ(o.nt_dataod->text(), u"01-01-2032"_s);
    o.nt_datado->setText(u"31-12-2032"_s);
    o.nt_stawka->setText(u"10"_s);
    QTest::mouseClick(o.cmdnowyokres, Qt::LeftButton);
    ASSERT_EQ(o.ListView1->topLevelItemCount(), seeded + 2);
    EXPECT_EQ(db->scalar(u"SELECT data_do FROM stawki_do_not WHERE data_od = '01-01-2032'"_s).toString(),
              u"31-12-2032"_s);
    EXPECT_TRUE(o.nt_datado->text().isEmpty());

    // an overlapping period typed is refused and stays in the fields
    o.nt_dataod->setText(u"01-06-2032"_s);
    o.nt_datado->setText(u"31-12-2033"_s);
    o.nt_stawka->setText(u"8"_s);
    ScriptedUi::expectText(u"nakłada się na zapisany okres"_s, platform::ui::vbOK);
    QTest::mouseClick(o.cmdnowyokres, Qt::LeftButton);
    EXPECT_EQ(o.ListView1->topLevelItemCount(), seeded + 2);
    EXPECT_EQ((QStringList{o.nt_dataod->text(), o.nt_datado->text(), o.nt_stawka->text()}),
              (QStringList{u"01-06-2032"_s, u"31-12-2033"_s, u"8"_s}));
}

TEST_F(frmustawdokumentyTest, ThePrinterOfTheListIsStored)
{
    platform::shell::SetPrintersForTests({u"A"_s, u"B"_s, u"C"_s}, u"B"_s);
    frmustawdokumenty &o = okno();
    EXPECT_EQ(o.lstDrukarki->count(), 3);
    EXPECT_EQ(o.lstDrukarki->currentText(), u"B"_s);
    // "Anuluj" fills the controls again; if the list were not emptied first, two rounds would
    // leave nine entries instead of three.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(o.Command1, Qt::LeftButton);
        QTest::mouseClick(o.cmdanuluj, Qt::LeftButton);
    }
    EXPECT_EQ(o.lstDrukarki->count(), 3) << "every printer once";
    QTest::mouseClick(o.Command1, Qt::LeftButton);
    o.lstDrukarki->setCurrentIndex(2);
    ASSERT_TRUE(o.cmdok_Click());
    // "C" is stored as its index in the list, 2, and the running program is told the same index.
    EXPECT_EQ(parametr("drukarka").toInt(), 2);
    EXPECT_EQ(drukarki.last(), 2);
}

} // namespace
