// The main window's status bar at its longest texts: run also on a 1024 x 768 screen (see
// CMakeLists), the least the program is laid out for.

#include "magazyn/core/Globals.h"
#include "magazyn/settings/frmfirma.h"
#include "support/ShellTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

class StatusPanelsTest : public magazyn_shell_test::ShellTest {};

// A company of a 50-letter name and a 20-letter warehouse, its data saved (the company's panel
// then names the warehouse too), and a user of a 50-letter name: in the window as it first opens
// and maximised, the company's panel shows the whole name; a panel cut short holds its whole text
// in its tooltip.
TEST_F(StatusPanelsTest, TheCompanysNameShowsWholeAndACutPanelHoldsItsTextInItsTooltip)
{
    const QSize screen = QApplication::primaryScreen()->size();
    if (screen.width() < 1024 || screen.height() < 768)
        GTEST_SKIP() << "the window is laid out for a screen of 1024 x 768 and more";
    otworzFirme();
    const QString firma = u"PRZEDSIĘBIORSTWO HANDLOWO-USŁUGOWE WIELKOPOLSKA ŻÓ"_s;
    const QString magazyn = u"MAGAZYN CENTRALNY ŁÓ"_s;
    const QString uzytkownik = u"Małgorzata Brzęczyszczykiewicz-Wróblewska Księgowa"_s;
    db().execute(u"UPDATE magazyny SET nazwa=? WHERE id=1"_s, {magazyn});
    okno().InitMagazyny();
    okno().UstawMagazyn(1);
    g().NazwaUzytkownika = uzytkownik;
    okno().SprLogowanie(uzytkownik);
    okno().akcja(u"mnudanefirmy"_s)->trigger();
    auto *dane = qobject_cast<frmfirma *>(okno().Okno(u"frmfirma"_s));
    ASSERT_NE(dane, nullptr);
    QTest::mouseClick(dane->cmdzmien, Qt::LeftButton);
    const std::pair<const char *, QString> wpisy[] = {
        {"txtnazwa", firma},   {"txtulica", u"Polna"_s},      {"txtnr_domu", u"1"_s},
        {"txtkod", u"00-950"_s}, {"txtbank_nazwa", u"Bank"_s}, {"txtbank_konto", u"61 1090 1014 0000 0712 1981 2874"_s},
        {"txtnip", u"123-456-32-18"_s}};
    for (const auto &[nazwa, tekst] : wpisy)
        dane->findChild<QLineEdit *>(QString::fromLatin1(nazwa))->setText(tekst);
    QTest::mouseClick(dane->cmdOk, Qt::LeftButton);
    dane->parentWidget()->close();
    ASSERT_EQ(okno().panel(1)->text(), firma + u" ["_s + magazyn + u']');
    ASSERT_EQ(okno().panel(2)->text(), magazyn);
    ASSERT_EQ(okno().panel(3)->text(), uzytkownik);

    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "as it opens");
        if (maximised)
            okno().showMaximized();
        else
            okno().show();
        QApplication::processEvents();
        okno().repaint();
        for (int p = 1; p <= 3; ++p) {
            const QLabel *panel = okno().panel(p);
            const int shown = std::min(panel->width(), okno().width() - panel->mapTo(&okno(), QPoint()).x());
            const bool whole = shown >= panel->fontMetrics().horizontalAdvance(panel->text());
            if (p == 1)
                EXPECT_TRUE(whole) << shown << " of a window " << okno().width();
            else
                EXPECT_TRUE(whole || panel->toolTip() == panel->text()) << "panel " << p << ": " << shown;
        }
    }
}

} // namespace
