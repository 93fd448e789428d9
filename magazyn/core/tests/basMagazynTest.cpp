/*
 * Checks the small helpers of basMagazyn: centring windows, opening help, highlighting a field,
 * and converting flags and texts. Several of them depend on program-wide state, such as the help
 * viewer's factory and the number of quantity decimals, which the tests set through g(). The
 * fixture resets the globals around each test, so every test sets what it needs itself.
 */
#include "interfaces/IHelpViewer.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "support/CoreTestSupport.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

class basMagazynTest : public magazyn_core_test::ProgramTest {};

TEST_F(basMagazynTest, CentringInTwips)
{
    // Half the difference of the two sizes, in whole numbers: (12000 - 5865) / 2 = 3067.5 becomes
    // 3067, and (8000 - 3990) / 2 = 2005. A window larger than its area gets a negative position
    // and is not held at 0.
    EXPECT_EQ(basMagazyn::PolozenieWSrodku({12000, 8000}, {5865, 3990}), QPoint(3067, 2005));
    EXPECT_EQ(basMagazyn::PolozenieWSrodku({3000, 2000}, {4001, 3001}), QPoint(-500, -500)); // -1001 / 2 toward zero
    EXPECT_EQ(basMagazyn::PolozenieWSrodku({3000, 2000}, {5000, 4000}), QPoint(-1000, -1000));
}

TEST_F(basMagazynTest, ChildWindowsAreCentredUnlessMaximised)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto *child = new QWidget;
    QMdiSubWindow *sub = area.addSubWindow(child);
    sub->resize(200, 100);
    sub->show();
    const QSize client = area.viewport()->size();
    basMagazyn::CentrujForme(child);
    EXPECT_EQ(sub->pos(), QPoint((client.width() - 200) / 2, (client.height() - 100) / 2));

    // The size passed here is in twips, 15 to a pixel, so 3000 by 1500 stands for 200 by 100
    // pixels. It serves only to work out the position; the window itself must keep its size.
    basMagazyn::CentrujForme(child, QSize(3000, 1500));
    EXPECT_EQ(sub->size(), QSize(200, 100));
    EXPECT_EQ(sub->pos(), QPoint((client.width() * 15 - 3000) / 2 / 15, (client.height() * 15 - 1500) / 2 / 15));

    // Moving a maximised window would spoil its place in the area, so both centring helpers must
    // leave it alone.
    sub->showMaximized();
    const QPoint before = sub->pos();
    basMagazyn::CentrujForme(child, QSize(1500, 1500));
    basMain::Centruj(child);
    EXPECT_EQ(sub->pos(), before);
}

// Writes into a string owned by the test, which stays readable whatever becomes of the viewer.
// Setting the document overwrites the string and showing appends to it, so the final text also
// proves that the document was set before the viewer was shown.
struct FakeViewer : IHelpViewer {
    QString *seen;
    explicit FakeViewer(QString *s) : seen(s) {}
    void UstawDokument(const QString &adres) override { *seen = adres; }
    void UstawWlasciciela(QWidget *) override {}
    void Pokaz() override { *seen += u" shown"_s; }
};

TEST_F(basMagazynTest, HelpOpensTheProgramPageAtTheTopic)
{
    g().KatalogAplikacji = u"/opt/suite/Dezevov"_s;
    QString seen;
    basMagazyn::PokazPomoc(nullptr, u"Raporty"_s); // no viewer: nothing happens
    g().NowaPomoc = [&seen] { return std::make_unique<FakeViewer>(&seen); };
    basMagazyn::PokazPomoc(nullptr, u"Raporty"_s);
    EXPECT_EQ(seen, u"/opt/suite/Dezevov/magazyn.htm#Raporty shown"_s);
    // An empty topic must give the bare page address, without a trailing "#".
    basMagazyn::PokazPomoc(nullptr, QString());
    EXPECT_EQ(seen, u"/opt/suite/Dezevov/magazyn.htm shown"_s);
}

TEST_F(basMagazynTest, HighlightRemembersOneColour)
{
    QLineEdit a, b;
    // Reads the colour through the widget's own background role, the one the palettes below are
    // changed by.
    const auto colour = [](QWidget &w) { return w.palette().color(w.backgroundRole()); };
    basMagazyn::Podswietl(&a, false); // before any highlight: black
    EXPECT_EQ(colour(a), QColor(0, 0, 0));

    QPalette pa = b.palette();
    pa.setColor(b.backgroundRole(), QColor(10, 20, 30));
    b.setPalette(pa);
    pa.setColor(a.backgroundRole(), QColor(200, 200, 200));
    a.setPalette(pa);
    basMagazyn::Podswietl(&a, true);
    EXPECT_EQ(colour(a), QColor(255, 255, 0));
    // There is one remembered colour for all fields. Highlighting b replaces the 200, 200, 200
    // saved from a with b's 10, 20, 30, so a caller has to take the highlight off one field before
    // putting it on the next.
    basMagazyn::Podswietl(&b, true);
    basMagazyn::Podswietl(&a, false); // restores the second field's colour
    EXPECT_EQ(colour(a), QColor(10, 20, 30));
}

TEST_F(basMagazynTest, QuantityPattern)
{
    g().MiejscaIlosci = 2;
    EXPECT_EQ(basMagazyn::FormatIlosci(), u"### ### ##0.00"_s);
    // With no decimals the point stays at the end of the pattern.
    g().MiejscaIlosci = 0;
    EXPECT_EQ(basMagazyn::FormatIlosci(), u"### ### ##0."_s);
}

TEST_F(basMagazynTest, FlagsAndTexts)
{
    EXPECT_EQ(basMagazyn::BoolNaInt(true), 1);
    EXPECT_EQ(basMagazyn::BoolNaInt(false), 0);
    EXPECT_TRUE(basMagazyn::IntNaBool(1));
    // Of the numbers tried only 1 counts as true; -1, a common value for true elsewhere, does not.
    EXPECT_FALSE(basMagazyn::IntNaBool(-1));
    EXPECT_FALSE(basMagazyn::IntNaBool(0));
    EXPECT_EQ(basMagazyn::BezKresek(u" 123-456-78-90 "_s), u"1234567890"_s);
    EXPECT_EQ(basMagazyn::NazwaTabeli(u"dokumenty_sprzedazy"_s), u"dokumenty_sprzedazy"_s);
}

} // namespace
