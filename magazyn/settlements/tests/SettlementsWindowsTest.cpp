// The settlements' windows as the user drives them, offscreen: a note issued and printed from
// the interest notes window, a demand for one customer previewed and printed, a fill that fails
// said once, and the transfer form opened directly.

#include "SettlementsFixture.h"

#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/settlements/Layouts.h"
#include "magazyn/settlements/frmprzelew.h"
#include "magazyn/settlements/frmuzupelnianie_zaplat.h"
#include "magazyn/settlements/noty_odsetkowe.h"
#include "magazyn/settlements/upomnienie_o_zaplate.h"
#include "magazyn/settlements/z_DrukwanieFRM.h"
#include "magazyn/settlements/z_podglad_wyd.h"

#include "common/print/PrintState.h"
#include "magazyn/masterdata/Okna.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/Twips.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace {

// Drives the settlements windows offscreen with a recording printer in place of the real one.
// Tests create windows with a bare new and leave them open, so TearDown removes them. Boxes are
// answered through ScriptedUi: the expected text and its answer are queued before the step that
// raises the box, and the log then tells how many boxes were shown.
class SettlementsWindowsTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        // The base goes first: it prepares the database and sets the program's clock to dzis, on
        // which the default dates in the windows rest.
        SettlementsTest::SetUp();
        common::resetPrintState();
        common::SetProgramPrinter(&dev);
        // The transfer form's tests print under this name, so the printout has to be registered
        // before a window is used.
        common::registerPrintout(u"przelew"_s, DrukujPrzelew);
    }
    // Closes what a test left open, also after a failed ASSERT that returned early, so that no
    // window reaches the next test, where OknoKlasy could find it.
    void TearDown() override
    {
        // Guarded pointers, because deleting one window may delete another of the list. Its
        // pointer then turns null, and deleting null does nothing.
        QList<QPointer<QWidget>> okna;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<z_DrukwanieFRM *>(w) || qobject_cast<z_podglad_wyd *>(w) ||
                qobject_cast<noty_odsetkowe *>(w) || qobject_cast<upomnienie_o_zaplate *>(w) ||
                qobject_cast<frmprzelew *>(w) || qobject_cast<frmuzupelnianie_zaplat *>(w))
                okna.append(w);
        for (const QPointer<QWidget> &w : okna)
            delete w.data();
        // Runs after the windows are gone and while dev, a member of the fixture, still lives. The
        // base TearDown comes last, so the windows are destroyed before the fixture they read from
        // is taken down.
        common::resetPrintState();
        SettlementsTest::TearDown();
    }

    // The print options once their fill has run.
    z_DrukwanieFRM *opcjeGotowe()
    {
        // The fill runs from the event loop, which qWaitFor keeps turning for up to five seconds,
        // and an enabled Command1 is the sign that it is over. On a timeout the expectation fails
        // but the last window found, or null, is still returned, so callers assert on the pointer
        // before using it.
        z_DrukwanieFRM *o = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            o = OknoKlasy<z_DrukwanieFRM>();
            return o && o->Command1->isEnabled();
        }, 5000));
        return o;
    }

    // Sets the tick in the item without a mouse or key event. In the notes and demands windows the
    // tests follow it with ListView1_Click, the handler that takes up the choice; the payments
    // window reacts to the tick alone.
    static void zaznacz(QTreeWidget *lista, int wiersz)
    {
        lista->topLevelItem(wiersz)->setCheckState(0, Qt::Checked);
    }

    // The interest notes window over one invoice of 1 000,00 due 01-03-2025 and paid on `zaplata`,
    // a rate of 10 % and the counter at 4 / 2025.
    noty_odsetkowe *oknoNot(QDate zaplata)
    {
        // One rate period covers the whole delay, so a note has a single interest row for the
        // payment. Paid on 11-03-2025 the invoice is 10 days late: 1000 * 10 % * 10 / 365 =
        // 2,7397, printed as 2,74.
        stawki({{"01-01-2025", "31-12-2026", "10"}});
        // Nota holds the next number to give: the first note issued takes 4 and leaves 5 behind.
        db->execute(u"UPDATE magazyny SET Nota=4, Nota_roz=? WHERE ID=1"_s, {u" 2025"_s});
        // Stored before the window is created, so that its first list already has the invoice. The
        // paid amount equals the gross value and ZAPLACONY is true, which replaces the fixture's
        // default of false.
        sprzedaz(u"FVS"_s, u"9/2025"_s, {{u"DATA_platnosci"_s, QDate(2025, 3, 1)}, {u"DATA_ZAPLATY"_s, zaplata},
                                         {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("1000"))},
                                         {u"ILE_ZAPLACONO"_s, QVariant::fromValue(cur("1000"))}, {u"ZAPLACONY"_s, true}});
        auto *okno = new noty_odsetkowe;
        okno->show();
        return okno;
    }

    // Keeps the printed documents for findText and documents(). Googletest builds a new fixture
    // object for each test, so the count starts from zero every time.
    platform::print::RecorderDevice dev;
};

// "Przeterminowanie" and the other captions show whole above their columns, their margins kept,
// and the print options' preview box shows its caption whole.
TEST_F(SettlementsWindowsTest, EveryColumnCaptionAndTheBoxOfThePrintOptionsShowWhole)
{
    // Cut captions are gathered and checked once at the end, so one run names all of them and not
    // just the first.
    QStringList wycinki;
    for (QWidget *okno : std::initializer_list<QWidget *>{new frmuzupelnianie_zaplat, new noty_odsetkowe,
                                                          new upomnienie_o_zaplate}) {
        okno->show();
        // Lists without a visible header have no caption to cut and are passed over, as are hidden
        // columns further down.
        for (QTreeWidget *lista : okno->findChildren<QTreeWidget *>()) {
            if (lista->isHeaderHidden())
                continue;
            const QHeaderView *h = lista->header();
            // The style's header margin is taken twice, once for the left side of the caption and
            // once for the right. With a margin of 4 px a caption of 90 px needs a column of at
            // least 98 px.
            const int marginesy = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int c = 0; c < lista->columnCount(); ++c) {
                const QString napis = lista->headerItem()->text(c);
                if (!lista->isColumnHidden(c) && h->fontMetrics().horizontalAdvance(napis) + marginesy > lista->columnWidth(c))
                    wycinki << u"%1.%2: \"%3\" in %4 px"_s.arg(okno->objectName(), lista->objectName(), napis)
                                   .arg(lista->columnWidth(c));
            }
        }
    }
    EXPECT_TRUE(wycinki.isEmpty()) << wycinki.join(u'\n').toStdString();

    auto *opcje = new z_DrukwanieFRM;
    opcje->show();
    // The size hint is the width the box needs for its mark and its whole caption, so a hint wider
    // than the widget means a cut text.
    EXPECT_LE(opcje->Check1->sizeHint().width(), opcje->Check1->width()) << "\"Podgląd przed wydrukiem\" cut";
    // QRect::right() is the last pixel inside the rectangle, so a strict comparison is enough to
    // keep the box from running under the button.
    EXPECT_LT(opcje->Check1->geometry().right(), opcje->Command2->geometry().left());
}

// A document's number shows whole in every list of the settlements windows ("FVS 12/2025/MAGAZYN1",
// never "FVS 12/2…"): its column widens to the widest cell; the others keep their width.
TEST_F(SettlementsWindowsTest, DocumentNumbersShowWholeInTheLists)
{
    // Long enough not to fit a column sized for "FVS 12/2025". The fixture stores it whole in
    // NR_ROZSZERZENIE and takes the 12 before the first slash as NUMER.
    const QString numer = u"12/2025/MAGAZYN1"_s;
    sprzedaz(u"FVS"_s, numer, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("100"))}});
    // Used here for the rows it stores. Its invoice gets the long number afterwards, and the
    // window is replaced by a new one that reads the changed number as it opens.
    noty_odsetkowe *noty = oknoNot(QDate(2025, 3, 11));
    db->execute(u"UPDATE dokumenty_sprzedazy SET NR_ROZSZERZENIE=? WHERE NR_ROZSZERZENIE='9/2025'"_s,
                {u"13/2025/MAGAZYN1"_s});
    noty->close();
    delete noty;
    noty = new noty_odsetkowe;
    noty->show();
    auto *zaplaty = new frmuzupelnianie_zaplat;
    zaplaty->show();
    // TrybIch asks this question, so the answer is queued first. Yes orders the payments by
    // number.
    ScriptedUi::expectText(u"Wg numerów - TAK, wg dat płatności - NIE"_s, vbYes);
    zaplaty->TrybIch(-1);
    auto *upomnienia = new upomnienie_o_zaplate;
    upomnienia->show();
    // The number stands in column 0 of the payments and the notes but in column 1 of the demands,
    // where column 0 holds the customer.
    const struct {
        QTreeWidget *lista;
        int kolumna;
        QString tekst;
    } listy[] = {{zaplaty->ListView1, 0, u"FVS "_s + numer},
                 {upomnienia->ListView1, 1, u"FVS "_s + numer},
                 {noty->ListView1, 0, u"FVS 13/2025/MAGAZYN1"_s}};
    for (const auto &l : listy) {
        SCOPED_TRACE(l.lista->window()->objectName().toStdString());
        QTreeWidgetItem *wiersz = nullptr;
        for (int i = 0; i < l.lista->topLevelItemCount(); ++i)
            if (l.lista->topLevelItem(i)->text(l.kolumna) == l.tekst)
                wiersz = l.lista->topLevelItem(i);
        // Without this row the width check could pass on a list that lacks the long number.
        ASSERT_NE(wiersz, nullptr);
        // Read through the base class because sizeHintForColumn is public in QAbstractItemView but
        // protected in QTreeView. The call is virtual, so the tree's own measure is still used.
        const QAbstractItemView *widok = l.lista;
        EXPECT_GE(l.lista->columnWidth(l.kolumna), widok->sizeHintForColumn(l.kolumna)) << "the number cut";
        // An item that is not laid out has an empty rectangle; a positive width shows that the row
        // is really displayed.
        const QRect komorka = l.lista->visualItemRect(wiersz);
        EXPECT_GT(komorka.width(), 0);
    }
}

// Follows one note through its life: ticked, issued under number 4, printed, opened from the
// register, then kept on No and deleted on Yes. The invoice of 1 000,00 is paid 10 days late at 10
// %, which gives the 2,74 looked for on the printout.
TEST_F(SettlementsWindowsTest, ANoteIssuedFromTheWindowIsPrintedAndDeleted)
{
    noty_odsetkowe *okno = oknoNot(QDate(2025, 3, 11));
    ASSERT_EQ(okno->ListView1->topLevelItemCount(), 1);
    EXPECT_FALSE(okno->Command1->isEnabled());
    // The tick alone is not a click, so the handler is called next; that is what enables the issue
    // button.
    zaznacz(okno->ListView1, 0);
    okno->ListView1_Click();
    ASSERT_TRUE(okno->Command1->isEnabled());
    QTest::mouseClick(okno->Command1, Qt::LeftButton);

    // The issue uses up the choice: the button is off again until another document is chosen, so a
    // second press cannot issue a second note for the same tick.
    EXPECT_FALSE(okno->Command1->isEnabled());
    ASSERT_EQ(okno->ListView2->topLevelItemCount(), 1);
    EXPECT_EQ(okno->ListView2->topLevelItem(0)->text(0), u" 4/2025"_s);
    // Column 8 of the documents' list carries the number of the note, so the list has to be
    // refreshed after the issue.
    EXPECT_EQ(okno->ListView1->topLevelItem(0)->text(8), u"4"_s) << "the document shows its note";
    z_DrukwanieFRM *opcje = opcjeGotowe();
    ASSERT_NE(opcje, nullptr);
    // The options window deletes itself after printing. The guarded pointer turns null then, while
    // the plain one must not be touched any more.
    QPointer<z_DrukwanieFRM> ref(opcje);
    // the keys are on "Drukuj" once the note is ready, and Enter presses it
    EXPECT_EQ(opcje->focusWidget(), opcje->Command1);
    QTest::keyClick(opcje->Command1, Qt::Key_Return);
    EXPECT_TRUE(dev.findText(u"NOTA ODSETKOWA NR  4 / 2025"_s, 1));
    EXPECT_TRUE(dev.findText(u"Razem : 2,74 zł"_s, 1));
    // The window goes away from the event loop and not inside the key press, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ref.isNull(); }, 2000)) << "printed: the options close";

    // Choosing a note in the register fills nota_szcz and the rows of ListView3, and it is the
    // note that Command4 deletes.
    zaznacz(okno->ListView2, 0);
    okno->ListView2_Click();
    EXPECT_EQ(okno->nota_szcz->text(), u"4/2025"_s);
    ASSERT_EQ(okno->ListView3->topLevelItemCount(), 1);
    EXPECT_EQ(okno->ListView3->topLevelItem(0)->text(3), u"10"_s);
    // No must leave the register as it was. The same button is then pressed again with Yes, so
    // both answers are tried on one note.
    ScriptedUi::expectText(u"Czy usunąć note z bazy ?"_s, vbNo);
    QTest::mouseClick(okno->Command4, Qt::LeftButton);
    EXPECT_EQ(okno->ListView2->topLevelItemCount(), 1);
    ScriptedUi::expectText(u"Czy usunąć note z bazy ?"_s, vbYes);
    QTest::mouseClick(okno->Command4, Qt::LeftButton);
    EXPECT_EQ(okno->ListView2->topLevelItemCount(), 0);
    // Number 4 went to the deleted note and the counter stays at 5, so the next note cannot carry
    // a number that may already be on paper.
    EXPECT_EQ(db->scalar(u"SELECT Nota FROM magazyny WHERE ID=1"_s).toInt(), 5) << "the number is not given again";
}

// "Wystaw notę" for an invoice without a day of delay: the box, and nothing after it.
TEST_F(SettlementsWindowsTest, ANoteWithoutADayOfDelayIsToldAndNothingFollows)
{
    // Paid on the due date itself, so the delay is 0 days. The window still lists the invoice and
    // lets it be ticked; the refusal comes at the issue.
    noty_odsetkowe *okno = oknoNot(QDate(2025, 3, 1));
    ASSERT_EQ(okno->ListView1->topLevelItemCount(), 1);
    zaznacz(okno->ListView1, 0);
    okno->ListView1_Click();
    ASSERT_TRUE(okno->Command1->isEnabled());
    ScriptedUi::expectText(u"Faktura ma czas do zapłacenia !"_s, vbOK);
    QTest::mouseClick(okno->Command1, Qt::LeftButton);

    EXPECT_EQ(OknoKlasy<z_DrukwanieFRM>(), nullptr) << "no print options";
    EXPECT_EQ(okno->ListView2->topLevelItemCount(), 0) << "no note in the register";
    // The refusal has to come before anything is written: no row in noty_odsetkowe and the counter
    // still at 4, or the numbering would have a gap.
    EXPECT_EQ(ile(u"noty_odsetkowe"_s), 0);
    EXPECT_EQ(db->scalar(u"SELECT Nota FROM magazyny WHERE ID=1"_s).toInt(), 4) << "no number used";
    // One box in the whole test, so the refusal is not followed by a further message.
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

// Takes a demand from the ticks through the options and the preview to paper. The list holds
// Żabka's 1/2025, Adam's 2/2025 and Żabka's 3/2025 in table order. Żabka's two make 100 + 50 =
// 150,00, and Adam's must stay out.
TEST_F(SettlementsWindowsTest, ADemandForOneCustomerIsPreviewedAndPrinted)
{
    const qint32 a1 = sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"KLIENT_NAZWA"_s, u"Żabka"_s},
                                                       {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("100"))}});
    sprzedaz(u"FVS"_s, u"2/2025"_s, {{u"KLIENT_NAZWA"_s, u"Adam"_s}});
    sprzedaz(u"FVS"_s, u"3/2025"_s, {{u"KLIENT_NAZWA"_s, u"Żabka"_s}, {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("50"))}});
    // Marked as paid, so it should not reach the list; the count of 3 asserted below depends on
    // that.
    sprzedaz(u"FVS"_s, u"4/2025"_s, {{u"ZAPLACONY"_s, true}});
    auto *okno = new upomnienie_o_zaplate;
    okno->show();
    ASSERT_EQ(okno->ListView1->topLevelItemCount(), 3) << "a paid document is not listed";
    EXPECT_FALSE(okno->Command1->isEnabled());

    zaznacz(okno->ListView1, 0);
    // A demand goes to one customer. With rows 0 and 1 ticked the handler settles on Żabka from
    // the first and takes the tick off Adam's row.
    zaznacz(okno->ListView1, 1); // another customer
    okno->ListView1_Click();
    EXPECT_EQ(okno->WybranyKontrahent, u"Żabka"_s);
    EXPECT_EQ(okno->ListView1->topLevelItem(1)->checkState(0), Qt::Unchecked);
    zaznacz(okno->ListView1, 2);
    okno->ListView1_Click();
    ASSERT_TRUE(okno->Command1->isEnabled());

    QTest::mouseClick(okno->Command1, Qt::LeftButton);
    z_DrukwanieFRM *opcje = opcjeGotowe();
    ASSERT_NE(opcje, nullptr);
    // With this box ticked Command1 opens the preview instead of printing, so the recorder must
    // still be empty until the preview's own button is pressed.
    opcje->Check1->setChecked(true);
    QTest::mouseClick(opcje->Command1, Qt::LeftButton);
    z_podglad_wyd *podglad = nullptr;
    // The assignment inside the condition keeps the window that was found. ASSERT stops the test
    // on a timeout, so podglad is not null below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (podglad = OknoKlasy<z_podglad_wyd>()) != nullptr; }, 2000));
    EXPECT_EQ(podglad->objectName(), u"z_podglad_wyd_02"_s);
    EXPECT_EQ(podglad->windowTitle(), u"Wezwanie do zapłaty"_s);
    EXPECT_EQ(podglad->VScroll1->maximum(), 8242);
    // Scrolled to its end, the page stands at 400 - 8242 = -7842 twips, which tw turns into
    // pixels: a larger scroll value moves the picture further up.
    podglad->VScroll1->setValue(8242);
    EXPECT_EQ(podglad->Picture1->y(), platform::ui::tw(400 - 8242));
    EXPECT_EQ(dev.documents().size(), 0) << "a preview prints nothing";

    QTest::mouseClick(podglad->command1, Qt::LeftButton); // the preview's own print button
    ASSERT_EQ(dev.documents().size(), 1);
    EXPECT_TRUE(dev.findText(u"Razem : 150,00"_s, 1));
    EXPECT_TRUE(dev.findText(u"FVS 3/2025"_s, 1));
    // Checks the choice made above: the row whose tick was removed must not be printed even though
    // it was ticked for a moment.
    EXPECT_FALSE(dev.findText(u"FVS 2/2025"_s, 1));
    EXPECT_NE(OknoKlasy<z_podglad_wyd>(), nullptr) << "the preview stays open";
    // The pointers are compared first, so the ticks are read only if the window is still the one
    // opened above.
    EXPECT_TRUE(OknoKlasy<upomnienie_o_zaplate>() == okno && okno->ListView1->topLevelItem(0)->checkState(0) == Qt::Checked)
        << "the window keeps its ticks";
    Q_UNUSED(a1);

    // Orders the list by customer, which puts Adam before Żabka although his document was stored
    // second.
    okno->Command2_Click(); // by customer: Adam first
    EXPECT_EQ(okno->ListView1->topLevelItem(0)->text(0), u"Adam"_s);
    // Going back to the document order drops the choice as a whole: ticks, WybranyKontrahent and
    // the enabled button go together, so a demand cannot be issued for rows no longer ticked.
    okno->Command3_Click(); // by document again: table order, no ticks
    EXPECT_EQ(okno->ListView1->topLevelItem(0)->text(1), u"FVS 1/2025"_s);
    EXPECT_EQ(okno->ListView1->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(okno->WybranyKontrahent.isEmpty());
    EXPECT_FALSE(okno->Command1->isEnabled());
}

// A corrected invoice is demanded through its correction: the list leaves the invoice out, a demand
// over the customer's rows totals what is really owed, and an invoice corrected after the list was
// read is refused naming its correction.
TEST_F(SettlementsWindowsTest, ADemandLeavesACorrectedInvoiceToItsCorrection)
{
    // Stores a document of one customer, so that its rows can share a demand. A koryguje of 0
    // means it corrects nothing; otherwise it is the ID of the corrected invoice.
    const auto zabka = [&](const char *rodzaj, const char *numer, const char *brutto, const char *zaplacono,
                           qint32 koryguje = 0) {
        return sprzedaz(QString::fromLatin1(rodzaj), QString::fromLatin1(numer),
                        {{u"KLIENT_NAZWA"_s, u"Żabka"_s}, {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur(brutto))},
                         {u"ILE_ZAPLACONO"_s, QVariant::fromValue(cur(zaplacono))},
                         {u"KOREKTA_DO_DOKUMENTU"_s, koryguje}, {u"DATA_platnosci"_s, QDate(2025, 6, 1)}});
    };
    // Owes 12,30 - 8,00 = 4,30 taken by itself, but it is marked as corrected, so the list must
    // leave it out. Its correction is 6,15 with 8,00 paid, a balance of -1,85, and that is no debt
    // either.
    const qint32 faktura = zabka("FVS", "1/2025", "12.3", "8");
    db->execute(u"UPDATE dokumenty_sprzedazy SET KORYGOWANY=? WHERE ID=?"_s, {true, faktura});
    zabka("FVSK", "1/2025", "6.15", "8", faktura);
    zabka("FVS", "2/2025", "16.07", "0");
    // Its ID is kept because this invoice is corrected later, after the window has read it.
    const qint32 trzecia = zabka("FVS", "3/2025", "10", "0");

    auto *okno = new upomnienie_o_zaplate;
    okno->show();
    // Reads the document labels from column 1 in list order, so the comparisons below check the
    // contents and the order at once.
    const auto dokumenty = [&] {
        QStringList t;
        for (int i = 0; i < okno->ListView1->topLevelItemCount(); ++i)
            t << okno->ListView1->topLevelItem(i)->text(1);
        return t;
    };
    // the correction paid above its total owes nothing: it is no document to demand
    ASSERT_EQ(dokumenty(), (QStringList{u"FVS 2/2025"_s, u"FVS 3/2025"_s}));

    // meanwhile another desk corrects FVS 3/2025
    db->execute(u"UPDATE dokumenty_sprzedazy SET KORYGOWANY=? WHERE ID=?"_s, {true, trzecia});
    // Written straight to the database with the window open, so its list still shows FVS 3/2025 as
    // a document to demand. The correction leaves 5,00 unpaid and therefore takes the invoice's
    // place when the list is read again.
    zabka("FVSK", "2/2025", "5", "0", trzecia);
    // Both rows are ticked to show that one corrected invoice stops the whole demand: FVS 2/2025
    // is in order, yet no print options open for it.
    for (int i = 0; i < 2; ++i)
        zaznacz(okno->ListView1, i);
    okno->ListView1_Click();
    ScriptedUi::expectText(u"Dokument FVS 3/2025 został skorygowany dokumentem FVSK 2/2025."_s, vbOK);
    QTest::mouseClick(okno->Command1, Qt::LeftButton);
    EXPECT_EQ(OknoKlasy<z_DrukwanieFRM>(), nullptr) << "no demand";
    EXPECT_EQ(dokumenty(), (QStringList{u"FVS 2/2025"_s, u"FVSK 2/2025"_s})) << "the list read again";
    // The check is made in the printout's read as well as in the window, so a demand asked for by
    // ID is refused by an exception even when no list was involved.
    EXPECT_THROW(loadDemandPrint(*db, {trzecia}), OdmowaZapisu) << "the printout's own read refuses it too";

    // Only FVS 2/2025 is demanded this time, so the total is its 16,07. A balance of -1,85 from
    // the overpaid correction would have made it 14,22.
    zaznacz(okno->ListView1, 0);
    okno->ListView1_Click();
    QTest::mouseClick(okno->Command1, Qt::LeftButton);
    z_DrukwanieFRM *opcje = opcjeGotowe();
    ASSERT_NE(opcje, nullptr);
    QTest::mouseClick(opcje->Command1, Qt::LeftButton);
    EXPECT_TRUE(dev.findText(u"Razem : 16,07"_s, 1)) << "what is owed; the overpaid correction is no amount due";
}

// The interest notes and the payment demands open on their first document, so the keyboard alone
// chooses one: Down moves, Space ticks and enables the issue.
TEST_F(SettlementsWindowsTest, TheKeyboardTicksADocumentInTheNotesAndTheDemands)
{
    // ZAPLACONY keeps the fixture's false while the payment date and amount are given, and with
    // these values both windows list the same two documents.
    for (const char *numer : {"1/2025", "2/2025"})
        sprzedaz(u"FVS"_s, QString::fromLatin1(numer),
                 {{u"DATA_platnosci"_s, QDate(2025, 3, 1)}, {u"DATA_ZAPLATY"_s, QDate(2025, 3, 11)},
                  {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("100"))},
                  {u"ILE_ZAPLACONO"_s, QVariant::fromValue(cur("100"))}});
    // The same steps for both windows. An ASSERT inside a lambda leaves just the lambda, so a
    // failure in the notes does not keep the demands from being checked.
    const auto sprawdz = [](QWidget *okno, QTreeWidget *lista, QPushButton *wystaw) {
        SCOPED_TRACE(okno->objectName().toStdString());
        okno->show();
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // offscreen run has no user to activate one.
        QApplication::setActiveWindow(okno);
        ASSERT_EQ(lista->topLevelItemCount(), 2);
        EXPECT_EQ(lista->currentItem(), lista->topLevelItem(0));
        EXPECT_EQ(QApplication::focusWidget(), lista);
        QTest::keyClick(lista, Qt::Key_Down);
        // No click handler is called here: the window itself must notice a tick made by the
        // keyboard and enable the button.
        QTest::keyClick(lista, Qt::Key_Space);
        EXPECT_EQ(lista->topLevelItem(1)->checkState(0), Qt::Checked);
        EXPECT_TRUE(wystaw->isEnabled());
    };
    auto *noty = new noty_odsetkowe;
    sprawdz(noty, noty->ListView1, noty->Command1);
    auto *wezwania = new upomnienie_o_zaplate;
    sprawdz(wezwania, wezwania->ListView1, wezwania->Command1);
}

// The fill fails because its table is gone. The test checks that one message is shown, that the
// fill is not tried again, and that the print button stays off afterwards.
TEST_F(SettlementsWindowsTest, AFillThatFailsIsSaidOnceAndPrintingStaysOff)
{
    db->dropTable(u"noty_odsetkowe"_s);
    // Queued before the window exists, since the fill starts by itself once the event loop runs.
    ScriptedUi::expectText(u"Nie można przygotować wydruku."_s, vbOK);
    z_DrukwanieFRM *opcje = z_DrukwanieFRM::dane(nullptr, {FormularzNoty, {1, u"/ 2025"_s}, {}});
    // Nothing has turned the event loop yet, so this is the state before the fill: printing has to
    // wait for it.
    EXPECT_FALSE(opcje->Command1->isEnabled()) << "not before the fill";
    // The queue is empty once the box has been shown, so this waits for the failure itself and not
    // for a fixed time.
    ASSERT_TRUE(QTest::qWaitFor([] { return ScriptedUi::pending() == 0; }, 3000));
    // Keeps the event loop turning, so that a repeated fill would have time to raise a second box
    // and show up in the log.
    QTest::qWait(1500); // no second try, no second message
    EXPECT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_FALSE(opcje->Command1->isEnabled());
}

// Adds the payment panel, which opens inside the payments window. Each use of panel() also raises
// the question about the order once, so the tests that count boxes start from one entry in the log
// or clear it first.
class PaymentPanelTest : public SettlementsWindowsTest {
protected:
    // The payment panel of the first listed document, as "Uzupełnij płatność" opens it.
    frmuzupelnianie_zaplat *panel()
    {
        // Needs at least one listed document and leaves the window with the panel of row 0 open.
        // The window is made active before the panel opens, because the focus checks depend on it.
        auto *w = new frmuzupelnianie_zaplat;
        w->show();
        QApplication::setActiveWindow(w);
        ScriptedUi::expectText(u"Wg numerów - TAK, wg dat płatności - NIE"_s, vbYes);
        w->TrybIch(-1);
        zaznacz(w->ListView1, 0); // the tick chooses the document as a click does
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        return w;
    }
    // The document of `row` ticked by Space and its payment opened by Tab and Enter on the button.
    static void zaplac(frmuzupelnianie_zaplat *w, int row)
    {
        // Space turns the tick over, so the row must be unticked beforehand; a ticked row would be
        // left without a choice. Tab passes over disabled widgets, so the button has to be enabled
        // by the tick first.
        w->ListView1->setFocus();
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(row));
        QTest::keyClick(w->ListView1, Qt::Key_Space);
        QTest::keyClick(w->ListView1, Qt::Key_Tab);
        QTest::keyClick(w->Command3, Qt::Key_Return);
    }
};

// An invoice of 1 000,00 by transfer, due 07-06-2025, paid while the interest notes are open: the
// payment proposes the invoice's own form, "Przelew", and two payments of 500,00 on 16-06-2025 are
// typed. Back in the notes the invoice is listed, "Przeterminowanie" 9 (days it was paid late), and
// its note's line in the register has 9 "Dni zwłoki", though each payment has its row of 9 days.
TEST_F(PaymentPanelTest, AnInvoicePaidLateWhileTheNotesAreOpenShowsThereWithItsDaysLate)
{
    // The rate covers the days from 07-06-2025 to 16-06-2025, 9 days, for both halves of the
    // payment.
    stawki({{"01-01-2025", "31-12-2025", "10"}});
    const qint32 id = sprzedaz(u"FVS"_s, u"9/2025"_s,
                               {{u"DATA_platnosci"_s, QDate(2025, 6, 7)}, {u"FORMA_PLATNOSCI"_s, u"Przelew"_s},
                                {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("1000"))}});
    // Opened before any payment, so its first list is empty. It can show the invoice later only by
    // reading the database again.
    auto *noty = new noty_odsetkowe;
    noty->show();
    QApplication::setActiveWindow(noty);
    EXPECT_EQ(noty->ListView1->topLevelItemCount(), 0) << "not paid yet";

    frmuzupelnianie_zaplat *w = panel();
    for (int raz = 0; raz < 2; ++raz) {
        SCOPED_TRACE(raz);
        // The first round finds the panel already opened by panel(). After that payment is saved
        // the list is back, and the second round has to choose the document again.
        if (raz == 1)
            zaplac(w, 0);
        ASSERT_TRUE(w->pic->isVisible());
        EXPECT_EQ(w->lstTyp->currentText(), u"Przelew"_s) << "the invoice's own form";
        // Types the amount and leaves each field by Enter. The empty texts keep the proposed form
        // and date, which are the transfer and today.
        ASSERT_TRUE(testing_support::walkKeys({{"txtwplata", "500"}, {"lstTyp", ""}, {"txtdata", ""}}, Qt::Key_Return));
        QTest::keyClick(w->cmdok, Qt::Key_Return);
    }
    ASSERT_EQ(kolumna(u"dokumenty_sprzedazy"_s, id, u"ILE_ZAPLACONO"_s).value<Currency>(), cur("1000"));

    // Coming back to the window is what makes it read the list again; nothing else in the test
    // tells it about the payments.
    QApplication::setActiveWindow(noty);
    ASSERT_EQ(noty->ListView1->topLevelItemCount(), 1) << "the payment made meanwhile shows";
    QTreeWidgetItem *faktura = noty->ListView1->topLevelItem(0);
    EXPECT_EQ(faktura->text(0), u"FVS 9/2025"_s);
    EXPECT_EQ(faktura->text(4), u"9"_s) << "Przeterminowanie: paid nine days late";
    EXPECT_EQ(faktura->text(6), u"1 000,00"_s);
    zaznacz(noty->ListView1, 0);
    noty->ListView1_Click();
    QTest::mouseClick(noty->Command1, Qt::LeftButton);
    ASSERT_EQ(noty->ListView2->topLevelItemCount(), 1);
    EXPECT_EQ(noty->ListView2->topLevelItem(0)->text(3), u"9"_s) << "Dni zwłoki";
    EXPECT_EQ(noty->ListView2->topLevelItem(0)->text(4), u"2"_s) << "a row for each payment";
    // Each of the two payments has its own row of 9 days, so the table sums to 18 while the
    // register shows the invoice's delay, 9, not the sum.
    EXPECT_EQ(db->scalar(u"SELECT SUM(dni_zwloki) FROM noty_odsetkowe"_s).toInt(), 18);
    EXPECT_EQ(ScriptedUi::log().size(), 1) << "the order of the payments' list, asked once";
}

// The payment of a cash invoice is proposed in cash, of a transfer invoice by transfer, whatever
// form the payment before took.
TEST_F(PaymentPanelTest, ThePaymentIsProposedInTheDocumentsOwnForm)
{
    // The document's text carries a term as well, so the proposed form cannot come from a plain
    // comparison with the entries of lstTyp.
    sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"FORMA_PLATNOSCI"_s, u"Przelew 14 dni"_s},
                                     {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("100"))}});
    sprzedaz(u"FVS"_s, u"2/2025"_s, {{u"FORMA_PLATNOSCI"_s, u"Gotówka"_s},
                                     {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("100"))}});
    frmuzupelnianie_zaplat *w = panel();
    EXPECT_EQ(w->lstTyp->currentText(), u"Przelew"_s);
    // Leaves the first payment without saving, so the cash invoice is opened in a panel that has
    // just shown "Przelew".
    QTest::keyClick(w->txtwplata, Qt::Key_Escape);
    zaplac(w, 1);
    ASSERT_TRUE(w->pic->isVisible());
    EXPECT_EQ(w->lstTyp->currentText(), u"Gotówka"_s);
}

// A clerk at the keyboard ticks a document with Space: it is chosen as by a click, the one ticked
// before loses its tick, and "Uzupełnij płatność" opens the panel for it.
TEST_F(PaymentPanelTest, SpaceTicksAndChoosesADocument)
{
    sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("100"))}});
    sprzedaz(u"FVS"_s, u"2/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("250"))}});
    auto *w = new frmuzupelnianie_zaplat;
    w->show();
    QApplication::setActiveWindow(w);
    ScriptedUi::expectText(u"Wg numerów - TAK, wg dat płatności - NIE"_s, vbYes);
    w->TrybIch(-1);
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 2);
    // Puts the focus and the current item on the row before the key, because Space acts on the
    // current item.
    const auto tick = [&](int row) {
        w->ListView1->setFocus();
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(row));
        QTest::keyClick(w->ListView1, Qt::Key_Space);
    };
    // The states of all rows together, so a tick left behind on another row is noticed too.
    const auto ticks = [&] {
        QList<Qt::CheckState> stan;
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            stan << w->ListView1->topLevelItem(i)->checkState(0);
        return stan;
    };

    tick(0);
    EXPECT_EQ(ticks(), QList<Qt::CheckState>({Qt::Checked, Qt::Unchecked}));
    EXPECT_TRUE(w->Command3->isEnabled());
    // Space on a ticked row takes the tick off, and the button has to follow, or it could open a
    // payment for no document.
    tick(0);
    EXPECT_EQ(ticks(), QList<Qt::CheckState>({Qt::Unchecked, Qt::Unchecked}));
    EXPECT_FALSE(w->Command3->isEnabled()) << "untick: nothing chosen";
    // Row 0 is ticked again, then row 1: the tick must move and not be added, since the panel
    // takes the payment of one document.
    tick(0);
    tick(1);
    EXPECT_EQ(ticks(), QList<Qt::CheckState>({Qt::Unchecked, Qt::Checked})) << "one tick at a time";
    ASSERT_TRUE(w->Command3->isEnabled());

    // Space on the button presses it, as it ticks a row in the list. The focus decides which of
    // the two happens.
    w->Command3->setFocus();
    QTest::keyClick(w->Command3, Qt::Key_Space);
    ASSERT_TRUE(w->pic->isVisible());
    EXPECT_TRUE(w->lbldok->text().startsWith(w->ListView1->topLevelItem(1)->text(0))) << w->lbldok->text().toStdString();
    // The panel's value is compared with the list's own text in column 5, so both must show the
    // chosen document in the same format. Nothing has been paid, so the whole 250,00 remains.
    EXPECT_EQ(w->lblwartosc->text(), w->ListView1->topLevelItem(1)->text(5));
    EXPECT_EQ(w->lblpozostalo->text(), u"250,00"_s);
}

// The list opens on its first document, so the keyboard alone chooses one: Down moves, Space
// ticks, Tab and Enter open the panel; after a save the list is back on its first row.
TEST_F(PaymentPanelTest, TheKeyboardChoosesADocumentFromTheFirstRow)
{
    sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("100"))}});
    const qint32 drugi = sprzedaz(u"FVS"_s, u"2/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("250"))}});
    auto *w = new frmuzupelnianie_zaplat;
    w->show();
    QApplication::setActiveWindow(w);
    ScriptedUi::expectText(u"Wg numerów - TAK, wg dat płatności - NIE"_s, vbYes);
    w->TrybIch(-1);
    // The current row and the focus are set by the window itself; the test does not touch them,
    // since a clerk without a mouse could not either.
    ASSERT_EQ(w->ListView1->currentItem(), w->ListView1->topLevelItem(0));
    ASSERT_EQ(testing_support::focusName(), u"ListView1"_s);

    QTest::keyClick(w->ListView1, Qt::Key_Down);
    QTest::keyClick(w->ListView1, Qt::Key_Space);
    EXPECT_EQ(w->ListView1->topLevelItem(1)->checkState(0), Qt::Checked);
    ASSERT_TRUE(w->Command3->isEnabled());
    QTest::keyClick(w->ListView1, Qt::Key_Tab);
    ASSERT_EQ(testing_support::focusName(), u"Command3"_s);
    QTest::keyClick(w->Command3, Qt::Key_Return);
    ASSERT_TRUE(w->pic->isVisible());
    EXPECT_EQ(w->lblpozostalo->text(), u"250,00"_s);

    ASSERT_TRUE(testing_support::walkKeys({{"txtwplata", "50"}, {"lstTyp", ""}, {"txtdata", ""}}, Qt::Key_Return));
    QTest::keyClick(w->cmdok, Qt::Key_Return); // the list read again keeps its order unasked
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(ScriptedUi::log().size(), 1) << "the order is asked once, as the window opens";
    // The part payment of 50 is stored on the second document, the one reached by Down and not the
    // one the list opened on.
    EXPECT_EQ(kolumna(u"dokumenty_sprzedazy"_s, drugi, u"ILE_ZAPLACONO"_s).value<Currency>(), cur("50"));
    EXPECT_EQ(w->ListView1->currentItem(), w->ListView1->topLevelItem(0));
    EXPECT_EQ(testing_support::focusName(), u"ListView1"_s);
}

// Enter in the payment moves on and stores nothing: it walks the payment, its form, the date and
// OK, and only Enter on OK stores the payment typed.
TEST_F(PaymentPanelTest, EnterInThePaymentStoresNothing)
{
    // The whole value is open, so a typed 738 leaves 1000 - 738 = 262,00. The panel shows that as
    // soon as the field is left, while the table stays untouched.
    const qint32 id = sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("1000"))}});
    frmuzupelnianie_zaplat *w = panel();
    ASSERT_TRUE(testing_support::walkKeys({{"txtwplata", "738"}}, Qt::Key_Return));
    EXPECT_EQ(testing_support::focusName(), u"lstTyp"_s);
    EXPECT_TRUE(w->pic->isVisible());
    // A default Currency is zero and is also what an empty column reads as, so this holds until an
    // amount is stored. The date below must not be stored either.
    EXPECT_EQ(kolumna(u"dokumenty_sprzedazy"_s, id, u"ILE_ZAPLACONO"_s).value<Currency>(), Currency());
    EXPECT_FALSE(kolumna(u"dokumenty_sprzedazy"_s, id, u"DATA_ZAPLATY"_s).isValid());
    EXPECT_EQ(w->lblpozostalo_po_wplacie->text(), u"262,00 zł"_s);
    EXPECT_EQ(ScriptedUi::log().size(), 1) << "the order asked, nothing else";

    ASSERT_TRUE(testing_support::walkKeys({{"lstTyp", ""}, {"txtdata", ""}}, Qt::Key_Return));
    ASSERT_EQ(testing_support::focusName(), u"cmdok"_s);
    // The whole walk to OK has been made and the table is still unchanged: arriving on the button
    // must not save, pressing it must.
    EXPECT_EQ(kolumna(u"dokumenty_sprzedazy"_s, id, u"ILE_ZAPLACONO"_s).value<Currency>(), Currency());
    QTest::keyClick(w->cmdok, Qt::Key_Return); // the list read again keeps its order unasked
    EXPECT_EQ(kolumna(u"dokumenty_sprzedazy"_s, id, u"ILE_ZAPLACONO"_s).value<Currency>(), cur("738"));
}

// Escape in the payment is its Anuluj, back to the list; Escape over the list closes the window.
TEST_F(PaymentPanelTest, EscapeLeavesThePaymentThenTheWindow)
{
    sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("1000"))}});
    // A guarded pointer, because closing the window may also delete it.
    QPointer<frmuzupelnianie_zaplat> w = panel();
    ASSERT_TRUE(w->pic->isVisible());
    QTest::keyClick(w->txtwplata, Qt::Key_Escape);
    EXPECT_FALSE(w->pic->isVisible());
    ASSERT_TRUE(w && w->isVisible());
    QTest::keyClick(w->ListView1, Qt::Key_Escape);
    // Either outcome is accepted, a deleted window or a hidden one. The delete below removes a
    // hidden one and does nothing for a null pointer.
    EXPECT_TRUE(!w || !w->isVisible());
    delete w.data();
}

// The panel shows the figures of the document it was opened for: the change and the rest of an
// earlier payment are not left in it.
TEST_F(PaymentPanelTest, ThePanelShowsTheChosenDocumentsFigures)
{
    sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("100"))}});
    // 40 of 250 is already paid, so its panel must open with 210,00 left, a figure that the first
    // document could not have produced.
    sprzedaz(u"FVS"_s, u"2/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("250"))},
                                     {u"ILE_ZAPLACONO"_s, QVariant::fromValue(cur("40"))}});
    frmuzupelnianie_zaplat *w = panel();
    EXPECT_EQ(w->lblreszta->text(), u"0,00 zł"_s);
    EXPECT_EQ(w->lblpozostalo_po_wplacie->text(), u"100,00 zł"_s);
    // a sale names no supplier's invoice
    EXPECT_TRUE(w->lblplatne->text().startsWith(u"Płatne do "_s));
    EXPECT_FALSE(w->lblplatne->text().contains(u"Nr faktury"_s)) << w->lblplatne->text().toStdString();
    // Leaving the field by Tab computes the figures: 130 for a document of 100 gives 30,00 in
    // change and nothing left to pay.
    ASSERT_TRUE(testing_support::walkKeys({{"txtwplata", "130"}}, Qt::Key_Tab));
    EXPECT_EQ(w->lblreszta->text(), u"30,00 zł"_s);
    EXPECT_EQ(w->lblpozostalo_po_wplacie->text(), u"0,00 zł"_s);
    // Cancelled and not saved, so the first document keeps its figures, while the panel has just
    // held a change of 30,00 that must not show for the next one.
    QTest::mouseClick(w->cmdanuluj, Qt::LeftButton);

    zaznacz(w->ListView1, 1);
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_EQ(w->lblpozostalo->text(), u"210,00"_s);
    EXPECT_EQ(w->lblreszta->text(), u"0,00 zł"_s);
    EXPECT_EQ(w->lblpozostalo_po_wplacie->text(), u"210,00 zł"_s);
}

// Tab goes round the panel, leaving the payment computes it; Enter moves from the payment kind
// to the date and on to OK, where it saves.
TEST_F(PaymentPanelTest, EnterAndTabWalkThePanel)
{
    const qint32 id = sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("100"))}});
    frmuzupelnianie_zaplat *w = panel();
    EXPECT_EQ(testing_support::focusName(), u"txtwplata"_s);
    // Goes once through the panel in its tab order. The last Tab, from cmdanuluj, has to come back
    // to the payment and not escape to the list behind the panel.
    ASSERT_TRUE(testing_support::walkKeys(
        {{"txtwplata", "30"}, {"lstTyp", ""}, {"txtdata", ""}, {"cmdok", ""}, {"cmdpomoc", ""}, {"cmdanuluj", ""}},
        Qt::Key_Tab));
    EXPECT_EQ(testing_support::focusName(), u"txtwplata"_s) << "round to the payment";
    EXPECT_EQ(w->lblpozostalo_po_wplacie->text(), u"70,00 zł"_s);

    w->lstTyp->setFocus();
    // The letter chooses the entry in the combo box by its first character. The 30 typed in the
    // first round is still in the payment field and is what OK stores.
    ASSERT_TRUE(testing_support::walkKeys({{"lstTyp", "P"}, {"txtdata", ""}}, Qt::Key_Return));
    EXPECT_EQ(w->lstTyp->currentText(), u"Przelew"_s);
    ASSERT_EQ(testing_support::focusName(), u"cmdok"_s);
    QTest::keyClick(w->cmdok, Qt::Key_Return);
    EXPECT_EQ(kolumna(u"dokumenty_sprzedazy"_s, id, u"ILE_ZAPLACONO"_s).value<Currency>(), cur("30"));
    // The date field was walked through without typing, so the stored date is the proposed one,
    // the fixture's today.
    EXPECT_EQ(kolumna(u"dokumenty_sprzedazy"_s, id, u"DATA_ZAPLATY"_s).toDate(), dzis);
    EXPECT_TRUE(w->ListView1->isVisible());
    EXPECT_EQ(ScriptedUi::log().size(), 1) << "the order asked once, as the window opened; nothing else";
}

// A refused payment or date is said once however the field is left: by Enter, by Tab, or by a
// click on OK; a box takes the window's focus while it is shown, as a real one does.
TEST_F(PaymentPanelTest, AFieldErrorIsSaidOnce)
{
    const qint32 id = sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("100"))}});
    // The three ways of leaving a field. A click on OK is the hardest one: it takes the focus from
    // the field and also asks for the save, so the same error could be met twice.
    enum Jak { Enter, Tab, KlikOK };
    const struct {
        const char *pole, *tekst;
        Jak jak;
        const char *komunikat;
    } cases[] = {
        {"txtwplata", "-5", Enter, "'-5' nie jest dodatnia."},
        {"txtwplata", "-5", Tab, "'-5' nie jest dodatnia."},
        {"txtwplata", "-5", KlikOK, "'-5' nie jest dodatnia."},
        {"txtwplata", "5x", KlikOK, "'5x' nie jest kwotą."},
        // typed after the amount the field held: no amount in grosze, refused in one box
        {"txtwplata", "246,00246", Enter, "Kwota „246,00246” ma więcej niż dwa miejsca po przecinku."},
        {"txtwplata", "246,00246", Tab, "Kwota „246,00246” ma więcej niż dwa miejsca po przecinku."},
        {"txtwplata", "246,00246", KlikOK, "Kwota „246,00246” ma więcej niż dwa miejsca po przecinku."},
        {"txtdata", "32-12-2026", Enter, "'32-12-2026' nie jest datą."},
        {"txtdata", "32-12-2026", Tab, "'32-12-2026' nie jest datą."},
        {"txtdata", "32-12-2026", KlikOK, "'32-12-2026' nie jest datą."},
    };
    // Stands in for the message box as another window that takes the activation. It is shown
    // beforehand so that it can become active.
    QWidget pudelko;
    pudelko.show();
    // Every case gets its own window, so no text or state of a refused entry passes to the next.
    // Nothing is saved, so the same document is there to be opened each time.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pole) + " " + c.tekst + " " + std::to_string(c.jak));
        frmuzupelnianie_zaplat *w = panel();
        auto *pole = w->findChild<QLineEdit *>(QString::fromLatin1(c.pole));
        ASSERT_NE(pole, nullptr);
        pole->setFocus();
        // The field may hold a proposed value; selecting it makes the typed text replace it and
        // not join it.
        pole->selectAll();
        testing_support::typeKeys(QString::fromUtf8(c.tekst));
        // Drops the question about the order raised by panel(), so that the log counts the error
        // box alone. It has to come before the new expectation is queued.
        ScriptedUi::clear();
        // While the box is up, the activation goes to the other window and back. The field loses
        // and regains the focus on the way, and this must not check it a second time and raise
        // another box.
        ScriptedUi::expectText(QString::fromUtf8(c.komunikat), vbOK, [&] {
            QApplication::setActiveWindow(&pudelko);
            QApplication::setActiveWindow(w);
        });
        if (c.jak == KlikOK)
            QTest::mouseClick(w->cmdok, Qt::LeftButton);
        else
            QTest::keyClick(pole, c.jak == Tab ? Qt::Key_Tab : Qt::Key_Return);
        EXPECT_EQ(ScriptedUi::log().size(), 1);
        for (const platform::ui::ShownDialog &d : ScriptedUi::log())
            EXPECT_EQ(d.title, u"Błąd"_s);
        // After the box the refused field has the focus again, even when Tab or the click had
        // already started to move it elsewhere.
        EXPECT_EQ(QApplication::focusWidget(), pole) << "back in the refused field";
        EXPECT_TRUE(w->pic->isVisible()) << "nothing saved";
        delete w;
    }
    // Checked once after all the cases: none of them, the clicks on OK included, may have stored a
    // payment.
    EXPECT_EQ(kolumna(u"dokumenty_sprzedazy"_s, id, u"ILE_ZAPLACONO"_s).value<Currency>(), Currency());
}

// Tests the transfer form, which is filled by hand and prints through the copies dialog.
class TransferWindowTest : public SettlementsWindowsTest {
protected:
    // Fills the fields an issue is made from. The apostrophes in the name and title must survive
    // the store and the read back, and 250,5 shows that the amount is completed to 250,50 on
    // paper.
    void wypelnij(frmprzelew *w)
    {
        w->txtnazwa->setText(u"Łąkowa O'Neil"_s);
        w->txtbank->setText(u"Bank Jaworowy"_s);
        w->txtkonto->setText(u"12 3456"_s);
        w->txtzadokument->setText(u"Zapłata 'pilna'"_s);
        w->txtwartosc->setText(u"250,5"_s);
    }
    // Answers the copies dialog with one copy and no preview, so the printout goes straight to
    // dev. It must be called before the click on the button, because the modal dialog holds that
    // click until it is closed.
    void drukujRaz(testing_support::ModalScript &script)
    {
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            testing_support::type(dialog, "txtkopie", u"1"_s);
            testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
            testing_support::click(dialog, "cmdok");
        });
    }
};

// Mode 1 is for browsing: the sheet is disabled and the button prints. The other values tried, 0,
// 2 and also 7, all give the entry mode. Mode 1 comes up twice, so the change is checked in both
// directions.
TEST_F(TransferWindowTest, ModesChangeTheCaptionAndTheIssueButton)
{
    auto *w = new frmprzelew;
    w->show();
    EXPECT_EQ(w->windowTitle(), u"Dadudude"_s);
    EXPECT_EQ(w->lstrodzaj->currentText(), u"Przelew Bankowy"_s);
    EXPECT_EQ(w->txtdata->text(), u"16-06-2025"_s);
    const struct {
        qint16 tryb;
        const char16_t *tytul, *przycisk;
        bool edycja;
    } cases[] = {{1, u"Dadudude [Przeglądanie]", u"&drukt", false},
                 {0, u"Dadudude [Wprowadzanie]", u"&Wystaw", true},
                 {1, u"Dadudude [Przeglądanie]", u"&drukt", false},
                 {2, u"Dadudude [Wprowadzanie]", u"&Wystaw", true},
                 {7, u"Dadudude [Wprowadzanie]", u"&Wystaw", true}};
    for (const auto &c : cases) {
        w->Tryb(c.tryb);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf16(c.tytul)) << c.tryb;
        EXPECT_EQ(w->cmdWystaw->text(), QString::fromUtf16(c.przycisk)) << c.tryb;
        EXPECT_EQ(w->kartka->isEnabled(), c.edycja) << c.tryb;
    }
}

// Goes through a refused issue, a complete one and a reprint. The table has one row after the
// issue and still one after the reprint, while the recorder has two documents.
TEST_F(TransferWindowTest, AnIssueStoresPrintsAndClearsTheForm)
{
    auto *w = new frmprzelew;
    w->show();
    w->Tryb(0);
    w->txtnazwa->setText(u"Łąkowa"_s);
    // Just the name is filled in, so the issue stops at the missing bank, before anything is
    // stored, and leaves the typing in place.
    ScriptedUi::expectText(u"Nie podałeś - Banku"_s, vbOK);
    QTest::mouseClick(w->cmdWystaw, Qt::LeftButton);
    EXPECT_EQ(ile(u"przelewy"_s), 0);
    EXPECT_EQ(w->txtnazwa->text(), u"Łąkowa"_s) << "the typing stays";

    w->txtnazwa->clear();
    wypelnij(w);
    {
        // The script lives in its own block, so its answer to the dialog is there for this print
        // and ends with it; the reprint below sets up another.
        testing_support::ModalScript script;
        drukujRaz(script);
        QTest::mouseClick(w->cmdWystaw, Qt::LeftButton);
    }
    ASSERT_EQ(ile(u"przelewy"_s), 1);
    EXPECT_TRUE(dev.findText(u"Łąkowa O'Neil"_s, 1));
    EXPECT_TRUE(dev.findText(u"250,50 zł"_s, 1));
    EXPECT_TRUE(w->txtnazwa->text().isEmpty()) << "the form is cleared after the issue";
    EXPECT_EQ(w->txtdata->text(), u"16-06-2025"_s);

    w->Tryb(1);
    // The form was cleared after the issue but IdPrzelewu still gives the stored transfer, so it
    // can be read back. The amount now comes formatted, 250,50 zł, and not as typed.
    w->PokazDok(w->IdPrzelewu());
    EXPECT_EQ(w->txtnazwa->text(), u"Łąkowa O'Neil"_s);
    EXPECT_EQ(w->txtwartosc->text(), u"250,50 zł"_s);
    {
        testing_support::ModalScript script;
        drukujRaz(script);
        QTest::mouseClick(w->cmdWystaw, Qt::LeftButton); // "&drukt" prints the shown one again
    }
    EXPECT_EQ(dev.documents().size(), 2);
    EXPECT_EQ(ile(u"przelewy"_s), 1);
}

// A failed store must not cost the user the typing: the form is cleared after a successful issue
// alone, so here every field has to stay.
TEST_F(TransferWindowTest, AFailedStoreKeepsTheInput)
{
    auto *w = new frmprzelew;
    w->show();
    wypelnij(w);
    // Dropped after the form is filled, so the failure is met at the store itself and not earlier.
    db->dropTable(u"przelewy"_s);
    ScriptedUi::expectText(u"Przelew nie został zapisany."_s, vbOK);
    QTest::mouseClick(w->cmdWystaw, Qt::LeftButton);
    EXPECT_EQ(w->txtnazwa->text(), u"Łąkowa O'Neil"_s);
    // The amount stays exactly as typed, not rewritten as 250,50 zł, so the user can simply try
    // again.
    EXPECT_EQ(w->txtwartosc->text(), u"250,5"_s);
}

// Choosing a customer copies the name, town and account into the form. The quotation marks and
// Polish letters of the name must come through unchanged.
TEST_F(TransferWindowTest, AChosenCustomerFillsThePayee)
{
    const qint32 id = qint32(db->insert(u"kontrahenci"_s, {{u"NAZWA"_s, u"Ośrodek \"Źródło\""_s},
                                                           {u"ULICA"_s, u"Leśna 1"_s},
                                                           {u"KOD"_s, u"43-300"_s},
                                                           {u"MIASTO"_s, u"Bielsko"_s},
                                                           {u"BANK_NAZWA"_s, u"Lipowy"_s},
                                                           {u"bank_konto"_s, u"99 1020"_s}}));
    auto *w = new frmprzelew;
    w->show();
    // Typed before the customer is chosen, to show that the choice fills the payee's fields and
    // leaves the title alone.
    w->txtzadokument->setText(u"FVS 1"_s);
    EXPECT_TRUE(w->WybranoKontrahenta(id));
    // The customer's ID is kept as text in the name field's Tag property, which ties the form to
    // the row and not just to the copied name.
    EXPECT_EQ(w->txtnazwa->property("Tag").toString(), QString::number(id));
    EXPECT_EQ(w->txtnazwa->text(), u"Ośrodek \"Źródło\""_s);
    EXPECT_EQ(w->txtmiasto->text(), u"Bielsko"_s);
    EXPECT_EQ(w->txtkonto->text(), u"99 1020"_s);
    EXPECT_EQ(w->txtzadokument->text(), u"FVS 1"_s) << "the title is the user's";
}

} // namespace
