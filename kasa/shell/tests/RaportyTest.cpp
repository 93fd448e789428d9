// The list of KP and KW slips as a user with the right "Raporty" opens it from the main window:
// the menu item, the criteria dialog, OK, the rows and totals in the report window, "&Drukuj".
#include "kasa/shell/tests/support/ShellTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "common/print/DrukRaport.h"
#include "common/print/PrintState.h"
#include "common/reports/PeriodFrame.h"
#include "common/reports/frmraport.h"
#include "common/reports/frmraport_kryteria.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/frmBilansKasy.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/grid/GridView.h"
#include "platform/print/RecorderDevice.h"
#include "platform/text/Currency.h"
#include "platform/ui/Mdi.h"
#include "tests/support/ModalScript.h"
#include "common/procedures/SentenceAmount.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kasa_shell_test::ShellTest;

namespace {

// Drives the report of KP and KW slips through the main window's own menu and dialogs, from stored
// rows to the result window and the printed page. Both tests first fill the company database, then
// trigger the menu item, pick a year in the criteria dialog and press OK, and read the result
// window cell by cell. The first goes on to print through a recording device and compares the
// request, the page and the window. The second keeps one result window open while a cash close
// replaces its slips, then checks the keys that close it. Rows must be stored before OK is pressed
// in the criteria.
class RaportyTest : public ShellTest { };

TEST_F(RaportyTest, ListaKpIKwOfAYearShowsItsRowsAndTotalsAndPrintsThem)
{
    otworzFirme();
    // Only the fifth flag is set, so the assertion below shows that this one right is enough to
    // reach the reports menu.
    zaloguj(u"Ewa"_s, {false, false, false, false, true});
    ASSERT_TRUE(dostepne(u"mnuraport"_s));
    // Each slip has its purpose: the KW comes first here but must be listed after the KP of the
    // same day, its 50,005 must show as 50,01, and the slip of 31 December 2022 must stay out of
    // the 2023 list.
    const struct {
        const char *rodzaj;
        int numer;
        QDate data;
        const char *klient;
        const char *kwota;
        const char *tresc;
    } slips[] = {{"KW", 2, QDate(2023, 5, 31), "Łucja Żak", "50,005", "Zaliczka"},
                 {"KP", 7, QDate(2023, 5, 31), "Jan O'Neil", "100", "Wpłata"},
                 {"KP", 1, QDate(2022, 12, 31), "Za wcześnie", "99", "Wpłata"}};
    for (const auto &s : slips) {
        // Inserted straight into the table, not through ZapiszKpKw, so the number, the suffix and
        // the fraction of a grosz are exactly those given here. The list joins them: KP, 7 and
        // KASA/2023 read "KP 7/KASA/2023".
        const qint32 id = db().insert(
            u"KPKW"_s,
            {{u"RODZAJ"_s, QString::fromLatin1(s.rodzaj)},
             {u"NUMER"_s, s.numer},
             {u"NUMER_R"_s, u"KASA/2023"_s},
             {u"DATA_DOKUMENTU"_s, s.data},
             {u"KLIENT_NAZWA"_s, QString::fromUtf8(s.klient)},
             {u"WARTOSC"_s, QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(s.kwota)))}});
        db().insert(u"KPKW_LISTA"_s, {{u"KPKW_ID"_s, id}, {u"TRESC"_s, QString::fromUtf8(s.tresc)}});
        suite_test::StoredByHand(u"KPKW"_s, id, u"a slip stored by hand with its value alone (parts of a grosz "
                                                  "too), as the list reads it"_s);
    }

    QAction *item = okno().akcja(u"mnuraporty(0)"_s);
    ASSERT_EQ(item->text(), u"&Lista KP i KW"_s);
    item->trigger();
    auto *d = platform::ui::theWindow<common::frmraport_kryteria>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(okno().Okno(u"frmraport_kryteria"_s), d) << "a child of the main window";
    ASSERT_TRUE(d->okres->optdaty[0]->isChecked());
    d->okres->lstrok->setCurrentText(u"2023"_s);
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);

    auto *w = platform::ui::theWindow<common::frmraport>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->naglowek().contains(u"Raport Lista KP i KW"_s));
    EXPECT_TRUE(w->naglowek().endsWith(u"  (OKRES - Za rok 2023)\r\n  (Kontrahenci - wszyscy)"_s));
    ASSERT_EQ(w->iloscWierszy(), 2);
    EXPECT_EQ(w->komorka(0, 1), u"KP 7/KASA/2023"_s);
    EXPECT_EQ(w->komorka(0, 4), u"Wpłata"_s);
    EXPECT_EQ(w->komorka(0, 5), u"100,00"_s);
    EXPECT_EQ(w->komorka(1, 3), u"Łucja Żak"_s);
    EXPECT_EQ(w->komorka(1, 6), u"50,01"_s);
    // One summary line for each kind of slip. Had the 2022 slip been counted, the KP total would
    // be 199,00 instead of 100,00.
    ASSERT_EQ(w->iloscPodsumowan(), 2);
    EXPECT_EQ(w->podsumowanie(0, 0) + u' ' + w->podsumowanie(0, 1), u"Ogółem KP 100,00 zł"_s);
    // each total in its column's place among the amounts
    EXPECT_EQ(w->podsumowanie(1, 0) + u' ' + w->podsumowanie(1, 2), u"Ogółem KW 50,01 zł"_s);

    // "&Drukuj" in landscape, the copies dialog answered: one copy, no preview
    platform::print::RecorderDevice printer;
    common::SetProgramPrinter(&printer);
    common::PrintRequest zlecenie;
    // The handler copies the request before drawing it, so the test can check both what the window
    // asked for and what reached the device.
    common::registerPrintout(u"raport"_s, [&](const common::PrintRequest &r, platform::print::PrintDevice &dev) {
        zlecenie = r;
        common::basPrint::DrukRaport(r, dev);
    });
    w->lstOrient->setCurrentIndex(1);
    {
        // The script must exist before the click, because the copies dialog is modal and is
        // answered while the click is still being handled.
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
            testing_support::click(dialog, "cmdok");
        });
        QTest::mouseClick(w->cmddrukuj, Qt::LeftButton);
    }
    EXPECT_EQ(zlecenie.NazwaWydruku, u"raport"_s);
    EXPECT_EQ(zlecenie.ParametrWydruku, u"1"_s) << "Poziomo";
    ASSERT_NE(zlecenie.data<common::RaportSnapshot>(), nullptr);
    ASSERT_EQ(printer.documents().size(), 1);
    EXPECT_EQ(printer.documents().first().first().geometry.orientation, platform::print::Orientation::Landscape);
    for (const QString &t : {u"KP 7/KASA/2023"_s, u"Łucja Żak"_s, u"Ogółem KW"_s, u"50,01 zł"_s})
        EXPECT_NE(printer.findText(t), nullptr) << t.toStdString();
    EXPECT_EQ(w->iloscWierszy(), 2) << "the window does not change";
}

// The result window lists again when "Bilans kasy" deletes the slips it lists, and closes by
// Escape and by Ctrl+F4 as the other windows do.
TEST_F(RaportyTest, TheResultWindowListsAgainAfterACloseAndClosesByItsKeys)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    okno().show();
    const struct {
        const char *rodzaj;
        double kwota;
        QDate data;
    } slips[] = {{"KP", 100, {2024, 3, 1}}, {"KP", 20, {2024, 3, 2}}, {"KW", 30, {2024, 3, 5}}};
    // No number is given, so ZapiszKpKw assigns it. KP and KW count separately: the two KP get 1
    // and 2, the KW gets 1.
    for (const auto &s : slips) {
        kasa::KpKw d;
        d.rodzaj = QString::fromLatin1(s.rodzaj);
        d.data = s.data;
        d.klient.nazwa = u"Hurtownia Alfa"_s;
        d.pozycje = {{u"Wpłata"_s, Currency::fromDouble(s.kwota), {}}};
        kasa::ZapiszKpKw(db(), d);
    }
    // Returns a QPointer, which turns null once the window is destroyed; the checks on closing
    // below rely on that.
    const auto otworz = [&] {
        okno().akcja(u"mnuraporty(0)"_s)->trigger();
        auto *d = platform::ui::theWindow<common::frmraport_kryteria>();
        d->okres->optdaty[0]->setChecked(true);
        d->okres->lstrok->setCurrentText(u"2024"_s);
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        return QPointer<common::frmraport>(platform::ui::theWindow<common::frmraport>());
    };
    const auto numery = [](const common::frmraport *w) {
        QStringList n;
        for (int i = 0; i < w->iloscWierszy(); ++i)
            n << w->komorka(i, 1);
        return n;
    };
    QPointer<common::frmraport> w = otworz();
    ASSERT_TRUE(w);
    EXPECT_EQ(numery(w), (QStringList{u"KP 1/01/2024"_s, u"KP 2/01/2024"_s, u"KW 1/01/2024"_s}));

    okno().akcja(u"mnuBilansKasy"_s)->trigger();
    auto *bilans = qobject_cast<kasa::frmBilansKasy *>(okno().Okno(u"frmBilansKasy"_s));
    ASSERT_NE(bilans, nullptr);
    bilans->txtdata->setText(u"31-03-2024"_s);
    // Both answers are queued before the close runs, in the order the messages appear. The amount
    // is 100 + 20 - 30 = 90,00, and the opening slip continues the KP series as number 3.
    platform::ui::ScriptedUi::expectText(u"Wykonać bilans?"_s, platform::ui::vbYes);
    platform::ui::ScriptedUi::expectText(
        u"Bilans wykonany: kasę 01 zamknięto na dzień 31-03-2024 dokumentem %1 na kwotę 90,00 zł."_s.arg(
            common::basForm::NumerWZdaniu(u"KP 3/01/2024"_s)),
        platform::ui::vbOK);
    ASSERT_TRUE(bilans->cmdok_Click());
    // This is still the window opened before the close. Nothing reopens it, so the new row must
    // come from the window listing again by itself.
    ASSERT_TRUE(w);
    EXPECT_EQ(numery(w), QStringList{u"KP 3/01/2024"_s}) << "the opening slip alone";

    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier}, {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier}};
    for (const auto &k : keys) {
        SCOPED_TRACE(k.name);
        // The first pass uses the window left from the close above; Escape destroys it, so the
        // pass for Ctrl+F4 opens a new one.
        if (!w)
            w = otworz();
        ASSERT_TRUE(w);
        QApplication::setActiveWindow(&okno());
        // The key is sent to whichever widget has the focus, so the focus is put inside the result
        // window first.
        w->Lista->setFocus();
        QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        // Carries out pending deferred deletions now; a window merely scheduled for deletion would
        // still leave the pointer set and fail the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w) << "closed";
    }
}

} // namespace
