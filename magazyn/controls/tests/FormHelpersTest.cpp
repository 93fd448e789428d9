// The busy pointer, showing working windows, year and month lists, number texts, button captions.
#include "magazyn/controls/basForm.h"

#include "magazyn/core/Globals.h"
#include "platform/ui/BusyPointer.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// overrideCursor() is null while no pointer is set over the application's own, so the null test
// has to come before the shape is read.
bool hourglass()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

TEST(Klepsydra, NestsAndNeverGoesBelowNone)
{
    // The counter lives in the globals that all tests share, so each test that reads it starts by
    // resetting them.
    resetGlobals();
    basForm::Klepsydra(-1);
    EXPECT_EQ(g().LicznikKlepsydry, 0);
    EXPECT_FALSE(hourglass());

    // Each 0 adds one level and -1 takes one away: two up and one down leave 1, and the hourglass
    // stays until the last level goes.
    basForm::Klepsydra(0);
    basForm::Klepsydra(0);
    basForm::Klepsydra(-1);
    EXPECT_EQ(g().LicznikKlepsydry, 1);
    EXPECT_TRUE(hourglass());
    basForm::Klepsydra(5); // only sets the pointer again
    EXPECT_EQ(g().LicznikKlepsydry, 1);
    EXPECT_TRUE(hourglass());
    basForm::Klepsydra(-1);
    EXPECT_EQ(g().LicznikKlepsydry, 0);
    EXPECT_FALSE(hourglass());
    basForm::Klepsydra(-1);
    EXPECT_EQ(g().LicznikKlepsydry, 0);
}

TEST(PokazOkno, CentresShowsRestoresAndLeavesThePointerAsItWas)
{
    resetGlobals();
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // Created without a parent: addSubWindow puts it inside a subwindow owned by the area, and the
    // area deletes both when the test ends.
    auto *form = new QWidget;
    form->setObjectName(u"frmTest"_s);
    QMdiSubWindow *sub = area.addSubWindow(form);
    sub->resize(200, 100);
    // Hidden on purpose, so that PokazOkno has to make the window visible and not just move it.
    sub->hide();
    EXPECT_FALSE(basForm::FormaWidoczna(form));

    basForm::PokazOkno(form);
    EXPECT_TRUE(basForm::FormaWidoczna(form));
    // The centre is worked out from the viewport, which can be smaller than the 800 by 600 area
    // because of the area's frame. It is read after the call, with the area already laid out.
    const QSize viewport = area.viewport()->size();
    EXPECT_EQ(sub->pos(), QPoint((viewport.width() - 200) / 2, (viewport.height() - 100) / 2));
    EXPECT_EQ(g().LicznikKlepsydry, 0);
    EXPECT_FALSE(hourglass());

    sub->showMinimized();
    basForm::PokazOkno(form);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_TRUE(sub->isVisible());

    sub->showMaximized();
    // A maximized window must be neither restored nor centred, so its position is compared with
    // the one before the call.
    const QPoint at = sub->pos();
    basForm::PokazOkno(form);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->pos(), at);
    EXPECT_FALSE(basForm::FormaWidoczna(nullptr));
}

TEST(Lists, YearsReachTheNextYearAndMonthsArePolish)
{
    QComboBox years;
    basForm::WypelnijLata(&years);
    const int now = QDate::currentDate().year();
    EXPECT_EQ(years.itemText(0), u"1995"_s);
    EXPECT_EQ(years.itemText(years.count() - 1), QString::number(now + 1));
    EXPECT_EQ(years.currentText(), QString::number(now));
    // Filling the same box again replaces its entries: the count below is that of one list. With
    // false no year is selected, although the first call had selected the current one.
    basForm::WypelnijLata(&years, false);
    // Both ends count: if the current year were 2020, the list would run from 1995 to 2021, which
    // is 2021 - 1995 + 1 = 27 entries.
    EXPECT_EQ(years.count(), now + 1 - 1995 + 1);
    EXPECT_EQ(years.currentIndex(), -1);

    QComboBox months;
    basForm::WypelnijMiesiace(&months);
    ASSERT_EQ(months.count(), 12);
    EXPECT_EQ(months.itemText(11), u"Grudzień"_s);
    // Entries count from 0 and QDate months from 1, so January is index 0.
    EXPECT_EQ(months.currentIndex(), QDate::currentDate().month() - 1);
}

TEST(NumberTexts, FormatAndReadAmounts)
{
    const auto c = [](const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)); };
    EXPECT_EQ(basForm::FormatLiczby(c("1234567.891")), u"1 234 567,89"_s);
    // With no decimals 999.5 rounds up to 1000, which then also needs the space between thousands.
    EXPECT_EQ(basForm::FormatLiczby(c("999.5"), 0), u"1 000"_s);
    EXPECT_EQ(basForm::FormatLiczby(12.5, 3), u"12,500"_s);
    EXPECT_EQ(basForm::KwotaTekst(QVariant::fromValue(c("1234.5"))), u"1 234,50 zł"_s);
    // A Null value and a text that is no number both give an empty text, not a zero amount.
    EXPECT_EQ(basForm::KwotaTekst(QVariant()), u""_s);
    EXPECT_EQ(basForm::KwotaTekst(u"abc"_s), u""_s);

    struct {
        const char *typed;
        const char *value;
        const char *after;
    } cases[] = {{"   ", "0", ""}, {" 1 234,50 ", "1234.5", "1234,50"}, {"12.50", "12.5", "12,50"},
                 {"12,50", "12.5", "12,50"}, {"abc", "0", "abc"}};
    for (const auto &k : cases) {
        // NaKwote also rewrites the text it is given: spaces go and a point becomes a comma, so "
        // 1 234,50 " comes back as "1234,50". A text that is no number counts as 0 and is left as
        // typed.
        QString t = QString::fromUtf8(k.typed);
        EXPECT_EQ(basForm::NaKwote(t), c(k.value)) << k.typed;
        EXPECT_EQ(t, QString::fromUtf8(k.after)) << k.typed;
    }
}

TEST(ButtonCaptions, StandardButtonsAndTheButtonArray)
{
    QWidget window;
    // Upper and lower case are mixed on purpose, and findChild in the lambda below matches names
    // exactly, so the lookups must repeat these spellings.
    const char *names[] = {"cmdNowy", "CmdUsun", "cmdzmien", "cmdok", "cmdanuluj", "cmdpomoc", "cmdco_0", "cmdco_1"};
    for (const char *n : names) {
        auto *b = new QPushButton(u"?"_s, &window);
        b->setObjectName(QString::fromLatin1(n));
    }
    const auto caption = [&](const char *n) { return window.findChild<QPushButton *>(QString::fromLatin1(n))->text(); };

    // With false cmdNowy keeps its old caption while the others are set; the call with true sets
    // it too.
    basResource::UstawNapisyPrzyciskow(&window, false);
    EXPECT_EQ(caption("cmdNowy"), u"?"_s);
    EXPECT_EQ(caption("cmdzmien"), u"&Zmień"_s);
    EXPECT_EQ(caption("cmdanuluj"), u"&Anuluj"_s);
    basResource::UstawNapisyPrzyciskow(&window, true);
    EXPECT_EQ(caption("cmdNowy"), u"&Nowy"_s);
    EXPECT_EQ(caption("CmdUsun"), u"&Usuń"_s);

    // Here the flag chooses the word form of the first button: "Nowa" for false, "Nowy" for true.
    basResource::UstawNapisyTablicyPrzyciskow(&window, false);
    EXPECT_EQ(caption("cmdco_0"), u"&Nowa"_s);
    EXPECT_EQ(caption("cmdco_1"), u"&Zmień"_s);
    basResource::UstawNapisyTablicyPrzyciskow(&window, true);
    EXPECT_EQ(caption("cmdco_0"), u"&Nowy"_s);
    EXPECT_EQ(caption("cmdok"), u"&OK"_s);
}

} // namespace
