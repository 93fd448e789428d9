// A transfer list as the user opens it from the main window: the menu item, the period typed in
// the criteria dialog, OK, the rows and the total in the report window, and "&Drukuj".
#include "przelewy/reports/RaportyPrzelewow.h"
#include "przelewy/shell/tests/support/ShellTestSupport.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/reports/PeriodFrame.h"
#include "common/reports/frmraport.h"
#include "common/reports/frmraport_kryteria.h"
#include "platform/print/RecorderDevice.h"
#include "platform/text/Currency.h"
#include "platform/ui/Mdi.h"
#include "tests/support/ModalScript.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using przelewy_shell_test::ShellTest;

namespace {

class RaportyTest : public ShellTest { };

TEST_F(RaportyTest, ListaPrzekazowNaKontoForTypedDaysShowsItsRowsAndPrintsThem)
{
    // The company is opened first: the rows go into its database, and the reports menu is shown
    // only while one is open.
    otworzFirme();
    // Two rows fit, on the first and last day of the period, so both ends must count as inside.
    // They are stored latest first, to tell sorting by date from the order of insertion. The third
    // row fails on the date alone, one day early, and the fourth on the kind alone.
    const struct {
        int rodzaj;
        QDate data;
        const char *klient;
        const char *kwota;
    } przelewy_[] = {{3, QDate(2023, 5, 31), "Łucja Żak", "1234,5"},
                     {3, QDate(2023, 5, 1), "Jan O'Neil", "10"},
                     {3, QDate(2023, 4, 30), "Za wcześnie", "99"},
                     {1, QDate(2023, 5, 10), "Inny rodzaj", "99"}};
    for (const auto &p : przelewy_)
        db().insert(
            u"PRZELEWY"_s,
            {{u"RODZAJ"_s, p.rodzaj},
             {u"DATA_DOKUMENTU"_s, p.data},
             {u"KLIENT_NAZWA"_s, QString::fromUtf8(p.klient)},
             {u"ZA_DOKUMENT_NAZWA"_s, u"Czynsz"_s},
             {u"WARTOSC"_s, QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(p.kwota)))}});

    // Menu index 2 stands for the transfers stored with RODZAJ 3.
    QAction *item = okno().akcja(u"mnuraporty(2)"_s);
    ASSERT_EQ(item->text(), u"Lista Przekazów na &konto"_s);
    item->trigger();
    auto *d = platform::ui::theWindow<common::frmraport_kryteria>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(okno().Okno(u"frmraport_kryteria"_s), d) << "a child of the main window";
    d->kryteria->setCurrentIndex(2);
    QTest::mouseClick(d->okres->optdaty[2], Qt::LeftButton);
    for (auto [pole, tekst] :
         {std::pair{d->okres->txtdata_od, "01-05-2023"}, std::pair{d->okres->txtdata_do, "31-05-2023"}}) {
        pole->setFocus();
        // Selecting the old text makes the typed date replace it instead of being added to it.
        pole->selectAll();
        QTest::keyClicks(pole, QString::fromLatin1(tekst));
    }
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);

    auto *w = platform::ui::theWindow<common::frmraport>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->naglowek().contains(u"  (OKRES - Za okres od 01-05-2023 do 31-05-2023)"_s));
    ASSERT_EQ(w->iloscWierszy(), 2);
    // Column 1 holds the date and column 2 the payee; the row of 1 May comes first although it was
    // stored second.
    EXPECT_EQ(w->komorka(0, 2), u"Jan O'Neil"_s);
    EXPECT_EQ(w->komorka(1, 1), u"31-05-2023"_s);
    EXPECT_EQ(w->komorka(1, 2), u"Łucja Żak"_s);
    ASSERT_EQ(w->iloscPodsumowan(), 1);
    EXPECT_EQ(w->podsumowanie(0, 0), u"Ogółem"_s);
    // 10 + 1234,5 = 1244,50. Plain and non-breaking spaces are removed first, so the check does
    // not depend on how thousands are separated.
    EXPECT_EQ(w->podsumowanie(0, 1).remove(QChar(0xA0)).remove(u' '), u"1244,50zł"_s);

    // "&Drukuj": the print entry asks for the copies; the stand-in printout "raport" records
    // the parameter and prints the copy of the window that went with the request
    platform::print::RecorderDevice printer;
    common::SetProgramPrinter(&printer);
    std::shared_ptr<const common::PrintSnapshot> dane;
    // The cast to a reference throws if the window holds another kind of reports, so the test
    // cannot go on with the wrong object.
    auto &raporty = dynamic_cast<przelewy::RaportyPrzelewow &>(w->raporty());
    // The hook keeps the snapshot in dane and then passes the request on to the usual print entry,
    // so the copies dialog still takes part.
    raporty.drukuj = [&](const QString &nazwa, const QVariant &parametr,
                         std::shared_ptr<const common::PrintSnapshot> kopia) {
        dane = kopia;
        return przelewy::RaportyPrzelewow::DrukujPrzezWejscie(nazwa, parametr, kopia);
    };
    QString parametr;
    // Relies on the hook above having filled dane before the printout runs. An ASSERT failing in
    // here leaves only this lambda, not the test.
    common::registerPrintout(u"raport"_s, [&](const common::PrintRequest &r, platform::print::PrintDevice &dev) {
        parametr = r.ParametrWydruku;
        const auto *kopia = dynamic_cast<const common::RaportSnapshot *>(dane.get());
        ASSERT_NE(kopia, nullptr);
        double y = 0;
        // y grows before each row is drawn, so the rows land at 300, 600 and so on, one text per
        // row for the recorder.
        for (const QStringList &row : kopia->Lista.rows)
            common::basPrint::DrukTekst(dev, row.join(u" | "_s), 0, y += 300);
        common::basPrint::KoniecWydruku(dev);
    });
    {
        // The answers must be in place before the click, since the copies dialog is modal and
        // holds the click until it closes. The preview is switched off so that the job reaches the
        // recorder.
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
            testing_support::click(dialog, "cmdok");
        });
        QTest::mouseClick(w->cmddrukuj, Qt::LeftButton);
    }
    EXPECT_EQ(parametr, u"0"_s) << "Pionowo";
    ASSERT_EQ(printer.documents().size(), 1);
    // Each text is a whole snapshot row joined with " | ": the running number, date, payee,
    // document and amount, in the same order as in the window.
    EXPECT_EQ(printer.texts(1),
              (QStringList{u"1 | 01-05-2023 | Jan O'Neil | Czynsz | 10,00"_s,
                           u"2 | 31-05-2023 | Łucja Żak | Czynsz | 1 234,50"_s}));
    EXPECT_EQ(w->iloscWierszy(), 2) << "the window does not change";
}

} // namespace
