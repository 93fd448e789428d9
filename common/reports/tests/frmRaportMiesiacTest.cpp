// The month dialog driven through its real controls, modally, as its callers show it.

#include "common/reports/frmRaportMiesiac.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using common::frmRaportMiesiac;
using platform::ui::ScriptedUi;
using testing_support::ModalScript;

namespace {

// Drives the month dialog through its real controls: picking a month, confirming, cancelling,
// closing by the title bar and typing a date. `Pokaz()` blocks until the dialog is answered, so a
// `ModalScript` with the answer is set up before it is called. The outcome is then read from its
// return value, from `chkok` and from `WybranyMiesiac()`, which keeps the month even when the
// dialog was not confirmed. This fixed date is the working date handed to the dialogs, distinct
// from the system's date that decides the month offered.
const QDate Robocza(2023, 5, 17);

// Picks the list position as a user does, then presses the button.
void wybierz(QWidget *okno, int pozycja, const char *przycisk)
{
    auto *lista = testing_support::child<QComboBox>(okno, "lstmies");
    lista->setCurrentIndex(pozycja);
    // `setCurrentIndex` does not emit `activated`, which Qt reserves for a user's choice, so the
    // signal is sent by hand.
    emit lista->activated(pozycja);
    testing_support::click(okno, przycisk);
}

TEST(frmRaportMiesiacTest, LoadsWithTheCurrentMonthAndTheWorkingDate)
{
    frmRaportMiesiac okno(Robocza);
    EXPECT_EQ(okno.windowTitle(), u"Raport - wybrany miesiąc"_s);
    EXPECT_EQ(okno.lstmies->count(), 12);
    EXPECT_EQ(okno.lstmies->itemText(0), u"Styczeń"_s);
    EXPECT_EQ(okno.lstmies->itemText(11), u"Grudzień"_s);
    // Compared with the system clock, not with `Robocza`, which only fills the date field.
    EXPECT_EQ(okno.lstmies->currentIndex() + 1, QDate::currentDate().month());
    EXPECT_EQ(okno.WybranyMiesiac(), QDate::currentDate().month());
    EXPECT_EQ(okno.txtDataWydr->text(), u"17-05-2023"_s);
    EXPECT_FALSE(okno.chkok->isVisible());
}

TEST(frmRaportMiesiacTest, OkAndCancelTellTheChoiceAndBothKeepTheMonth)
{
    // A position of -1 presses the button without touching the list. The cases share one window
    // and their order matters: the cancel follows an OK and must clear `chkok` again, and the last
    // OK must set it once more.
    const struct {
        int pozycja;
        const char *przycisk;
        bool potwierdzone;
    } cases[] = {{-1, "cmdok", true}, {11, "cmdanuluj", false}, {1, "cmdok", true}};
    frmRaportMiesiac okno(Robocza);
    QList<int> zgloszone;
    QObject::connect(&okno, &frmRaportMiesiac::miesiacWybrany, [&](int m) { zgloszone.append(m); });
    for (const auto &c : cases) {
        // Worked out before the showing, since the dialog may change the month: position 11 means
        // month 12, and an untouched list means the month held so far.
        const int oczekiwany = c.pozycja < 0 ? okno.WybranyMiesiac() : c.pozycja + 1;
        ModalScript script;
        script.on(u"frmRaportMiesiac"_s, [&](QWidget *w) {
            if (c.pozycja < 0)
                testing_support::click(w, c.przycisk);
            else
                wybierz(w, c.pozycja, c.przycisk);
        });
        EXPECT_EQ(okno.Pokaz(), c.potwierdzone) << c.przycisk;
        EXPECT_EQ(okno.WybranyMiesiac(), oczekiwany);
        EXPECT_EQ(okno.chkok->isChecked(), c.potwierdzone);
        // In the first case nothing was picked, so an entry here shows that the month is announced
        // even without a pick.
        EXPECT_EQ(zgloszone.last(), oczekiwany);
        EXPECT_FALSE(okno.isVisible());
    }
}

TEST(frmRaportMiesiacTest, ASecondShowingOffersTheMonthChosenBefore)
{
    frmRaportMiesiac okno(Robocza);
    {
        // The block ends this script before the second one registers for the same window name.
        ModalScript script;
        script.on(u"frmRaportMiesiac"_s, [](QWidget *w) { wybierz(w, 2, "cmdok"); });
        okno.Pokaz();
    }
    ModalScript script;
    int pokazany = 0;
    script.on(u"frmRaportMiesiac"_s, [&](QWidget *w) {
        pokazany = testing_support::child<QComboBox>(w, "lstmies")->currentIndex() + 1;
        testing_support::click(w, "cmdok");
    });
    EXPECT_TRUE(okno.Pokaz());
    EXPECT_EQ(pokazany, 3);
    EXPECT_EQ(okno.WybranyMiesiac(), 3);
}

TEST(frmRaportMiesiacTest, TheTitleBarUnloadsTheWindowAndConfirmsNothing)
{
    // Closing schedules the window's deletion, so it must live on the heap; the `QPointer` turns
    // null once it is gone.
    QPointer<frmRaportMiesiac> okno = new frmRaportMiesiac(Robocza);
    ModalScript script;
    script.on(u"frmRaportMiesiac"_s, [](QWidget *w) {
        auto *lista = testing_support::child<QComboBox>(w, "lstmies");
        lista->setCurrentIndex(7);
        emit lista->activated(7);
        w->close();
    });
    EXPECT_FALSE(okno->Pokaz());
    // Still readable, because the deletion is merely queued at this point.
    EXPECT_EQ(okno->WybranyMiesiac(), 8);
    // Outside an event loop deferred deletions have to be asked for explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(okno.isNull());
}

TEST(frmRaportMiesiacTest, TheDateFieldTakesDateKeysOnlyAndWarnsOfANonDate)
{
    frmRaportMiesiac okno(Robocza);
    okno.show();
    okno.txtDataWydr->clear();
    okno.txtDataWydr->setFocus();
    // Digits, "-" and "/" get through and the letters are dropped: "31a-02/x2023" becomes
    // "31-02/2023". The filter looks at characters, not at whether they make a date.
    QTest::keyClicks(okno.txtDataWydr, u"31a-02/x2023"_s);
    EXPECT_EQ(okno.txtDataWydr->text(), u"31-02/2023"_s);
    // Enter in the field is the window's OK
    okno.txtDataWydr->setText(u"01-03-2023"_s);
    QTest::keyClick(okno.txtDataWydr, Qt::Key_Return);
    EXPECT_TRUE(okno.chkok->isChecked());
    EXPECT_FALSE(okno.isVisible());
    okno.show();

    // Made up of permitted characters, yet no such day exists, so the check on leaving the field
    // has to catch it.
    okno.txtDataWydr->setText(u"31-02-2023"_s);
    ScriptedUi::expectText(u"'31-02-2023' nie jest datą."_s, platform::ui::vbOK);
    QFocusEvent wyjscie(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(okno.txtDataWydr, &wyjscie);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Błąd"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).flags & 0x70, platform::ui::vbExclamation);
    QCoreApplication::processEvents();
    // The whole text is selected, ready to be typed over.
    EXPECT_EQ(okno.txtDataWydr->selectedText(), u"31-02-2023"_s);

    // an empty field and a real date pass without a word
    for (const QString &t : {QString(), u"28-02-2023"_s}) {
        okno.txtDataWydr->setText(t);
        QCoreApplication::sendEvent(okno.txtDataWydr, &wyjscie);
    }
    // The one entry is the earlier warning.
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

} // namespace
