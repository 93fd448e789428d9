// The list of KP and KW slips as a user with the right "Raporty" opens it from the main window:
// the menu item, the criteria dialog, OK, the rows and totals in the report window, "&Drukuj".
#include "kasa/shell/tests/support/ShellTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "common/print/DrukRaport.h"
#include "common/print/PrintState.h"
#include "common/reports/PeriodFrame.h"
#include "common/reports/frmraport.h"
#include "common/reports/frmraport_kryteria.h"
#include "platform/print/RecorderDevice.h"
#include "platform/text/Currency.h"
#include "platform/ui/Mdi.h"
#include "tests/support/ModalScript.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using kasa_shell_test::ShellTest;

namespace {

class RaportyTest : public ShellTest { };

TEST_F(RaportyTest, ListaKpIKwOfAYearShowsItsRowsAndTotalsAndPrintsThem)
{
    suite_test::WaiveDocumentRules(u"slips stored by hand, with their values alone, as the list reads them"_s);
    otworzFirme();
    zaloguj(u"Ewa"_s, {false, false, false, false, true});
    ASSERT_TRUE(dostepne(u"mnuraport"_s));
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
        const qint32 id = db().insert(
            u"KPKW"_s,
            {{u"RODZAJ"_s, QString::fromLatin1(s.rodzaj)},
             {u"NUMER"_s, s.numer},
             {u"NUMER_R"_s, u"KASA/2023"_s},
             {u"DATA_DOKUMENTU"_s, s.data},
             {u"KLIENT_NAZWA"_s, QString::fromUtf8(s.klient)},
             {u"WARTOSC"_s, QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(s.kwota)))}});
        db().insert(u"KPKW_LISTA"_s, {{u"KPKW_ID"_s, id}, {u"TRESC"_s, QString::fromUtf8(s.tresc)}});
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
    ASSERT_EQ(w->iloscPodsumowan(), 2);
    EXPECT_EQ(w->podsumowanie(0, 0) + u' ' + w->podsumowanie(0, 1), u"Ogółem KP 100,00 zł"_s);
    // each total in its column's place among the amounts
    EXPECT_EQ(w->podsumowanie(1, 0) + u' ' + w->podsumowanie(1, 2), u"Ogółem KW 50,01 zł"_s);

    // "&Drukuj" in landscape, the copies dialog answered: one copy, no preview
    platform::print::RecorderDevice printer;
    common::SetProgramPrinter(&printer);
    common::PrintRequest zlecenie;
    common::registerPrintout(u"raport"_s, [&](const common::PrintRequest &r, platform::print::PrintDevice &dev) {
        zlecenie = r;
        common::basPrint::DrukRaport(r, dev);
    });
    w->lstOrient->setCurrentIndex(1);
    {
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

} // namespace
