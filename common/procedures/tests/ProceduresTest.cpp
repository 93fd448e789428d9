#include "common/procedures/ProcedureState.h"
#include "common/procedures/SentenceAmount.h"
#include "common/procedures/StatusStrip.h"
#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "common/procedures/basCommon.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/ShellState.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include "tests/support/LineBreaks.h"

using namespace Qt::StringLiterals;
using namespace common;
using platform::ui::ScriptedUi;

namespace {

class Procedures : public ::testing::Test {
protected:
    void SetUp() override { resetProcedures(); }
    // Test bodies store addresses of their own local widgets and lambdas in the shared state, and
    // these are gone once the body returns, so the state is reset afterwards as well as before.
    void TearDown() override
    {
        resetProcedures();
        // The help test installs an opener that captures its locals by reference; it must not
        // outlive that test.
        platform::shell::ResetForTests();
    }
};

TEST_F(Procedures, QuotesComeOffOnlyWhenTheyStandAtBothEnds)
{
    // Blanks come off first, then one pair of quotes. The last two cases mark the limit: two
    // quotes leave an empty text, while a single quote is first and last character at once and is
    // no pair, so it stays.
    const struct {
        const char *in, *out;
    } cases[] = {{"  \"C:\\dane\\plik.txt\"  ", "C:\\dane\\plik.txt"}, {"\"pół", "\"pół"}, {"plik\"", "plik\""},
                 {" bez ", "bez"}, {"\"\"", ""}, {"\"", "\""}};
    for (const auto &c : cases)
        EXPECT_EQ(basCommon::UsunCudzyslowy(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(Procedures, AFileExistsWhenItOpensForReading)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"dane żółte.txt"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(basCommon::PlikIstnieje(file));
    // The argument reads blank, quote, path, backslash, quote, blank, and the file is found only
    // if all of these come off the path.
    EXPECT_TRUE(basCommon::PlikIstnieje(u" \""_s + file + u"\\\" "_s)) << "quoted, with a separator after it";
    EXPECT_FALSE(basCommon::PlikIstnieje(dir.path())) << "a folder";
    EXPECT_FALSE(basCommon::PlikIstnieje(dir.filePath(u"brak.txt"_s)));
    EXPECT_FALSE(basCommon::PlikIstnieje(QString()));
}

TEST_F(Procedures, BooleansAsTheDatabaseNumbers)
{
    EXPECT_EQ(basCommon::BoolNaInt(true), 1);
    EXPECT_EQ(basCommon::BoolNaInt(false), 0);
    EXPECT_TRUE(basCommon::IntNaBool(1));
    // -1 is what the field checks return for a valid value, yet as a database number it does not
    // count as true.
    EXPECT_FALSE(basCommon::IntNaBool(-1));
    EXPECT_FALSE(basCommon::IntNaBool(0));
    EXPECT_EQ(basCommon::BezNull(QVariant()), QString());
    EXPECT_EQ(basCommon::BezNull(u"O'Brien"_s), u"O'Brien"_s);
    // Twelve units divided by ten give 1.2, written with the decimal comma and without a trailing
    // zero.
    EXPECT_EQ(basCommon::BezNull(QVariant::fromValue(Currency::fromUnits(12) / 10)), u"1,2"_s);
}

TEST_F(Procedures, RecordsCountedWhateverTheQuery)
{
    // Declared before the database, the folder is destroyed after it, so the file is closed by the
    // time the folder is removed.
    QTemporaryDir dir;
    auto db = platform::db::Database::open(dir.filePath(u"t.db"_s), platform::db::OpenMode::CreateIfMissing);
    db->executeScript(u"CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);"
                      "INSERT INTO t VALUES (3);"_s);
    EXPECT_EQ(basCommon::IloscRekordow(*db, u"SELECT * FROM t"_s), 3);
    EXPECT_EQ(basCommon::IloscRekordow(*db, u"SELECT * FROM t WHERE n > ?"_s, {5}), 0);
    // Of the rows 1, 2 and 3 only 3 is above 2, so the result starts on its single row and one
    // next() runs past the end. RcPusty thus answers for the current position, not for the number
    // of rows found.
    auto rs = db->query(u"SELECT * FROM t WHERE n > ?"_s, {2});
    EXPECT_FALSE(basCommon::RcPusty(rs));
    rs.next();
    EXPECT_TRUE(basCommon::RcPusty(rs));
}

// An amount inside a message's sentence never breaks across lines: its blanks do not break.
TEST_F(Procedures, AnAmountInASentenceHoldsTogether)
{
    const struct {
        const char *kwota, *tekst;
    } przypadki[] = {{"-4197.35", "-4 197,35 zł"}, {"1234567.8", "1 234 567,80 zł"}, {"5", "5,00 zł"}};
    for (const auto &p : przypadki) {
        const QString w = basForm::KwotaWZdaniu(Currency::fromDecimalText(QString::fromLatin1(p.kwota)));
        // Covers both the blanks between groups of thousands and the one before the currency sign:
        // "-4 197,35 zł" has one of each.
        EXPECT_FALSE(w.contains(u' ')) << p.kwota;
        // Turning U+00A0 back into a plain blank must give the usual text exactly, so another kind
        // of space in its place would fail here.
        EXPECT_EQ(QString(w).replace(QChar(0x00A0), u' '), QString::fromUtf8(p.tekst));
    }
}

// A document's number inside a message's sentence is never broken over two lines, whatever the
// width of the box; the same sentence with the number written plainly breaks inside it somewhere.
TEST_F(Procedures, ANumberInASentenceHoldsTogether)
{
    const QString zdanie = u"Bilans wykonany: kasę WIS1 zamknięto na dzień 17-12-2026 dokumentem %1 na kwotę "
                           u"246,00 zł.\r\nKasa nie przyjmie dokumentów z datą do tego dnia włącznie."_s;
    for (const QString &numer : {u"KP 2/WIS1/2026"_s, u"FVS 12/A/2026"_s, u"KW 7/01/2024"_s}) {
        SCOPED_TRACE(numer.toStdString());
        // This is the control: it proves that the sentence can break inside the number at some
        // width. Without it the 0 expected below could hold merely because the sentence never
        // wraps there.
        EXPECT_GT(testing_support::widthSplitting(zdanie.arg(numer), numer), 0) << "written plainly it breaks";
        const QString w = basForm::NumerWZdaniu(numer);
        EXPECT_EQ(testing_support::widthSplitting(zdanie.arg(w), w), 0);
        // The joined form may differ from the number only by word joiners (U+2060), which have no
        // width, and by no-break spaces in place of blanks.
        EXPECT_EQ(QString(w).remove(QChar(0x2060)).replace(QChar(0x00A0), u' '), numer) << "shown as it is";
    }
}

TEST_F(Procedures, AmountsFromTypedTextRaiseWhenNoAmount)
{
    // The column `after` is the text NaKwote leaves behind: " 1 234,50 " comes back as "1234,50",
    // and three blanks come back empty with the amount 0. "12.50" is refused because the decimal
    // sign is the comma.
    const struct {
        const char *typed;
        const char *value; // null: no amount
        const char *after;
    } cases[] = {{"   ", "0", ""}, {" 1 234,50 ", "1234,5", "1234,50"}, {"-0,5", "-0,5", "-0,5"},
                 {"12.50", nullptr, "12.50"}, {"dwa", nullptr, "dwa"}};
    for (const auto &c : cases) {
        QString t = QString::fromUtf8(c.typed);
        if (c.value) {
            EXPECT_EQ(basForm::NaKwote(t), *platform::text::parseAmount(QString::fromUtf8(c.value))) << c.typed;
        } else {
            EXPECT_THROW(basForm::NaKwote(t), ConversionError) << c.typed;
        }
        // Checked on both paths, since the text is written back through the reference and a
        // refused one must still hold what was typed.
        EXPECT_EQ(t, QString::fromUtf8(c.after)) << c.typed;
    }
}

TEST_F(Procedures, TheBusyPointerNests)
{
    // The platform's count is shared by the whole process, so the test compares with its value at
    // the start rather than with 0.
    const int before = platform::ui::BusyCount();
    basForm::Klepsydra(0);
    basForm::Klepsydra(0);
    basForm::Klepsydra(-1);
    // Two requests opened and one closed leave one open.
    EXPECT_EQ(procedures().LicznikKlepsydry, 1);
    EXPECT_EQ(platform::ui::BusyCount(), before + 1) << "still the hourglass";
    basForm::Klepsydra(-1);
    EXPECT_EQ(platform::ui::BusyCount(), before);
    // With the count already at 0, a further close must not take it to -1, or the next opened
    // request would only bring it back to 0 and show no hourglass.
    basForm::Klepsydra(-1);
    basForm::Klepsydra(1);
    EXPECT_EQ(procedures().LicznikKlepsydry, 0) << "never below none; other modes change nothing";
    EXPECT_EQ(platform::ui::BusyCount(), before);
}

TEST_F(Procedures, MonthAndYearListsAddToWhatTheListHolds)
{
    QComboBox months;
    months.addItem(u"już była"_s);
    basForm::WypelnijMiesiace(&months, true);
    // One item held, twelve months and the entry for all make 14. The held item takes index 0, so
    // each month's index equals its number: January is 1 and October 10.
    ASSERT_EQ(months.count(), 14);
    EXPECT_EQ(months.itemText(1), u"Styczeń"_s);
    EXPECT_EQ(months.itemText(10), u"Październik"_s);
    EXPECT_EQ(months.itemText(13), u"-Wszystkie-"_s);
    EXPECT_EQ(months.currentIndex(), QDate::currentDate().month()) << "the current month, after the item held";
    QComboBox twelve;
    basForm::WypelnijMiesiace(&twelve, false);
    EXPECT_EQ(twelve.count(), 12);

    QComboBox years;
    basForm::WypelnijLata(&years);
    basForm::WypelnijLata(&years);
    const int year = QDate::currentDate().year();
    // The years 1995 to year + 1 are year + 2 - 1995 items: for 2026 that is 33, and 66 after two
    // fills.
    EXPECT_EQ(years.count(), 2 * (year + 2 - 1995)) << "every year twice, up to the next one";
    EXPECT_EQ(years.itemText(0), u"1995"_s);
    // The last item of the first fill; the second fill starts right after it with 1995 again.
    EXPECT_EQ(years.itemText(year + 1 - 1995), QString::number(year + 1));
    EXPECT_EQ(years.currentText(), QString::number(year));
}

TEST_F(Procedures, StatusBoxesFollowTheProgress)
{
    // 40 percent reaches 1278 twips, and steps of 8 from 0 end at 1272, which is 159 steps and 160
    // boxes.
    EXPECT_EQ(basMsg::PaskiPostepu(0, 40).size(), 160);
    EXPECT_EQ(basMsg::PaskiPostepu(0, 40).last(), 1272);
    EXPECT_EQ(basMsg::PaskiPostepu(10, 80).first(), 10);
    // 80 percent reaches 2556; from 10 the steps of 8 end at 10 + 318 * 8 = 2554.
    EXPECT_EQ(basMsg::PaskiPostepu(10, 80).last(), 2554);
    // The full 3195 twips are no multiple of 8, so the last edge is 399 * 8 = 3192.
    EXPECT_EQ(basMsg::PaskiPostepu(0, 100).last(), 3192);
    EXPECT_TRUE(basMsg::PaskiPostepu(40, 0).isEmpty());

    StatusStrip strip;
    procedures().PasekStatusu = &strip;
    // The strip exists but has not been shown, so Status returns before it draws or stores the
    // progress.
    basMsg::Status(u"Ładuję firmę"_s, 40);
    EXPECT_TRUE(strip.picmsg->drawn().isEmpty()) << "nothing while the strip is hidden";
    EXPECT_EQ(procedures().PostepStatusu, 0);
    strip.show();
    basMsg::Status(u"Archiwizacja"_s);
    basMsg::Status(QString(), 40);
    EXPECT_EQ(strip.lblmsg->text(), u"Archiwizacja..."_s) << "an empty text keeps the last";
    EXPECT_EQ(strip.picmsg->drawn(), basMsg::PaskiPostepu(0, 40));
    basMsg::Status(u"Dalej"_s, 10);
    basMsg::Status(u"Dalej"_s, 80);
    // Each call draws from the progress kept by the one before: 0 to 40, then 40 to 10, then 10 to
    // 80. The step back to 10 adds boxes too and removes none.
    EXPECT_EQ(strip.picmsg->drawn(), basMsg::PaskiPostepu(0, 40) + basMsg::PaskiPostepu(40, 10)
                                         + basMsg::PaskiPostepu(10, 80));
    EXPECT_EQ(procedures().PostepStatusu, 80);
    basMsg::UkryjStatus();
    EXPECT_TRUE(strip.picmsg->drawn().isEmpty());
    EXPECT_FALSE(strip.lblmsg->isVisibleTo(&strip));
    EXPECT_FALSE(strip.picmsg->isVisibleTo(&strip));
}

TEST_F(Procedures, HelpOpensItsAddressAndSaysInPolishWhenItCannot)
{
    procedures().KatalogAplikacji = u"/suite/Dadudude"_s;
    procedures().PlikPomocy = u"przelewy.htm"_s;
    EXPECT_EQ(basMsg::AdresPomocy(u"danefirmy"_s), u"file:///suite/Dadudude/przelewy.htm#danefirmy"_s);
    EXPECT_EQ(basMsg::AdresPomocy(QString()), u"file:///suite/Dadudude/przelewy.htm#"_s);
    QStringList opened;
    bool opens = true;
    platform::shell::SetOpenAddressForTests([&](const QString &a) {
        opened << a;
        return opens;
    });
    basMsg::Pomoc(nullptr, u"Ustawienia"_s);
    EXPECT_EQ(opened, QStringList{u"file:///suite/Dadudude/przelewy.htm#Ustawienia"_s});
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    // the help file is not in the program folder: the clerk is told so, in Polish
    opens = false;
    // The opener now refuses and the folder does not exist, so the message names the file in the
    // platform's own path form instead of showing the address.
    ScriptedUi::expectText(u"Nie znaleziono pliku pomocy:\r\n"_s + QDir::toNativeSeparators(u"/suite/Dadudude/przelewy.htm"_s),
                           platform::ui::vbOK);
    basMsg::Pomoc(nullptr, u"Spis"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Pomoc"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbExclamation);
    // the file is there, but nothing opens it
    QTemporaryDir folder;
    // An empty file is enough, because the choice of message depends only on whether the file
    // exists; the temporary QFile closes it at the end of the statement.
    QFile(folder.filePath(u"przelewy.htm"_s)).open(QIODevice::WriteOnly);
    procedures().KatalogAplikacji = folder.path();
    ScriptedUi::expectText(u"Nie można otworzyć strony pomocy:\r\nfile://"_s, platform::ui::vbOK);
    basMsg::Pomoc(nullptr, u"Spis"_s);
    EXPECT_EQ(ScriptedUi::log().at(1).title, u"Pomoc"_s);
}

TEST_F(Procedures, ATrappedErrorIsShownWithItsNumber)
{
    ScriptedUi::expect(platform::ui::vbOK);
    // Passed as an exception, the DbError must be recognised by its dynamic type for the number
    // 3022 to appear; any other exception would show 0.
    basMsg::PokazBlad(platform::db::DbError(3022, u"Zduplikowana wartość"_s));
    EXPECT_EQ(ScriptedUi::log().at(0).text, u"Przechwycony błąd:\r\n\r\nZduplikowana wartość\r\nNumer: 3022"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Błąd"_s);
}

TEST_F(Procedures, ButtonCaptionsFromTheStringTableWhateverTheNamesCase)
{
    QWidget window;
    // The mixed spellings test the search without regard to case, and the caption "?" marks a
    // button that has not been touched.
    for (const char *n : {"cmdNowy", "CMDUSUN", "cmdzmien", "cmdOK", "cmdanuluj", "cmdPomoc", "cmdkoniec"}) {
        auto *b = new QPushButton(u"?"_s, &window);
        b->setObjectName(QString::fromLatin1(n));
    }
    // This lookup is case-sensitive, so the names must be spelt below just as the buttons were
    // created.
    const auto caption = [&](const char *n) { return window.findChild<QPushButton *>(QString::fromLatin1(n))->text(); };
    basResource::UstawNapisyPrzyciskow(&window, false);
    EXPECT_EQ(caption("cmdNowy"), u"?"_s);
    EXPECT_EQ(caption("CMDUSUN"), u"?"_s);
    EXPECT_EQ(caption("cmdzmien"), u"&Zmień"_s);
    EXPECT_EQ(caption("cmdOK"), u"&OK"_s);
    EXPECT_EQ(caption("cmdPomoc"), u"&Pomoc"_s);
    EXPECT_EQ(caption("cmdkoniec"), u"&Koniec"_s);
    basResource::UstawNapisyPrzyciskow(&window, true);
    EXPECT_EQ(caption("cmdNowy"), u"&Nowy"_s);
    EXPECT_EQ(caption("CMDUSUN"), u"&Usuń"_s);
    EXPECT_EQ(basResource::LoadResString(99), QString());
}

// Every entry a window or check of the three programs asks for by its number is in the table.
TEST(basResourceTest, TheStringTableHoldsEveryEntryTheProgramsAskFor)
{
    // The texts are written out again here instead of being read from the table, so a changed or
    // dropped entry fails.
    const std::pair<int, const char16_t *> entries[] = {
        {1, u"&OK"},
        {2, u"&Anuluj"},
        {3, u"&Pomoc"},
        {4, u"&Koniec"},
        {5, u"&Nowa"},
        {6, u"&Nowy"},
        {7, u"&Zmień"},
        {8, u"&Usuń"},
        {51, u"Błąd"},
        {53, u"Uwaga"},
        {55, u"Nie możesz"},
        {56, u"Jesteś pewien że chcesz usunąć - "},
        {80, u"Nie ma zainstalowanej drukarki, lub jest uszkodzona."},
        {101, u"' nie jest kwotą."},
        {102, u"' nie jest datą."},
        {103, u"' nie jest liczbą."},
        {106, u"' nie jest liczbą całkowitą."},
        {107, u"' nie jest kodem pocztowym."},
        {108, u"' nie jest numerem NIP-u."},
        {109, u"' nie jest numerem PESEL."},
    };
    for (const auto &[number, text] : entries)
        EXPECT_EQ(basResource::LoadResString(number), QString::fromUtf16(text)) << number;
}

// A main window with its client area, as the procedures see it.
struct Glowne {
    QMainWindow main;
    // A child of the main window, which deletes it; `main` is declared first so that it exists
    // when the area is made.
    QMdiArea *area = new QMdiArea(&main);
    Glowne()
    {
        main.setObjectName(u"frmglowna"_s);
        main.setCentralWidget(area);
        main.resize(900, 700);
        // Shown before any child is added: a child can become visible only inside a visible main
        // window.
        main.show();
        // From here on the procedures find the main window as the top-level window of this area.
        procedures().ObszarOkien = area;
    }
    QWidget *child(const QString &name)
    {
        auto *w = new QWidget;
        w->setObjectName(name);
        // addSubWindow wraps the widget in a frame, which becomes its parent. The attribute is set
        // on that frame, so closing it deletes both, and the tests reach it as parentWidget().
        area->addSubWindow(w)->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    }
};

TEST_F(Procedures, AWindowIsShownBroughtForwardOrRestored)
{
    Glowne g;
    QWidget *a = g.child(u"a"_s);
    QWidget *b = g.child(u"b"_s);
    basForm::PokazForme(a);
    basForm::PokazForme(b);
    EXPECT_TRUE(basForm::FormaWidoczna(a));
    EXPECT_EQ(g.area->activeSubWindow()->widget(), b);
    basForm::PokazForme(a);
    EXPECT_EQ(g.area->activeSubWindow()->widget(), a) << "a visible window comes to the front";
    // Being minimised is a state of the frame, not of the widget inside it.
    a->parentWidget()->showMinimized();
    basForm::PokazForme(a);
    EXPECT_FALSE(a->parentWidget()->isMinimized()) << "a minimised one is restored";

    int closed = 0;
    procedures().JednoOkno = true;
    procedures().ZamknijWszystkie = [&] { ++closed; };
    basForm::PokazForme(b);
    EXPECT_EQ(closed, 1) << "with one window at a time the others close first";
}

TEST_F(Procedures, AWindowSizedAndCentredInTheClientArea)
{
    Glowne g;
    QWidget *w = g.child(u"frmo"_s);
    basForm::UstawForme(w, 5865, 3990);
    // UstawForme opens a busy request and leaves it to the window's load to close; the test closes
    // it in the load's place.
    basForm::Klepsydra(-1);
    const QWidget *frame = w->parentWidget();
    // At 15 twips to the pixel the frame measures 391 by 266, so the size asked for is that of the
    // frame, not of the widget inside it.
    EXPECT_EQ(frame->size(), QSize(5865 / 15, 3990 / 15));
    const QSize client = g.area->viewport()->size();
    EXPECT_EQ(frame->pos(), QPoint((client.width() - frame->width()) / 2, (client.height() - frame->height()) / 2));
    // 30000 twips are 2000 pixels, more than the 900 by 700 main window, so nothing is left over
    // to halve for centring.
    basForm::UstawForme(w, 30000, 30000);
    basForm::Klepsydra(-1);
    EXPECT_EQ(frame->pos(), QPoint(0, 0)) << "a window larger than the area starts at its top left corner";
}

TEST_F(Procedures, ThePlacementOfAWindowIsStoredByItsState)
{
    // The program's name selects the settings that are written and then read back below.
    procedures().Aplikacja = u"Dadudude"_s;
    QWidget w;
    w.setGeometry(30, 40, 300, 200);
    w.show();
    basForm::ZapiszPolozenie(&w);
    const auto stored = [](const char *key) {
        return platform::settings::GetSetting(u"Dadudude"_s, u"Load"_s, QString::fromLatin1(key));
    };
    EXPECT_EQ(stored("WinState"), u"0"_s);
    // The stored width is that of the frame with its borders, turned into twips at 15 to the
    // pixel.
    EXPECT_EQ(stored("Width"), QString::number(w.frameGeometry().width() * 15));
    const QString width = stored("Width");
    w.showMaximized();
    basForm::ZapiszPolozenie(&w);
    EXPECT_EQ(stored("WinState"), u"2"_s);
    EXPECT_EQ(stored("Width"), width) << "a maximised window leaves the normal placement";
}

// A main window with the hint timer and hint box, and a child with its own hint box.
struct Podpowiedzi : Glowne {
    QTimer *zegar = new QTimer(&main);
    QLabel *txtpomoc = new QLabel(&main);
    QWidget *okno = child(u"frmkontrahenci"_s);
    QLabel *jego = new QLabel(okno);
    QPushButton *przycisk = new QPushButton(okno);
    Podpowiedzi()
    {
        zegar->setObjectName(u"zegar"_s);
        // Different from the 1500 that the showing tick sets, so the test can see the interval
        // change.
        zegar->setInterval(500);
        txtpomoc->setObjectName(u"txtpomoc"_s);
        txtpomoc->hide();
        // Both labels carry the same name because a hint box is looked up by name within the
        // window that owns the hint.
        jego->setObjectName(u"txtpomoc"_s);
        jego->hide();
        // The lower edge lies at 30 + 24 = 54 pixels, the number used in the expected hint
        // position.
        przycisk->setGeometry(20, 30, 80, 24);
        okno->parentWidget()->show();
    }
};

TEST_F(Procedures, HintsStayOffUntilSwitchedOn)
{
    Podpowiedzi p;
    // With the hints not switched on, the call must return before it touches the timer or its Tag.
    basMsg::PokazPodpowiedz(p.okno, p.przycisk, u"Nowy kontrahent"_s);
    EXPECT_FALSE(p.zegar->isActive());
    EXPECT_TRUE(p.zegar->property("Tag").toString().isEmpty());
}

TEST_F(Procedures, AHintShowsAtTheTickBesideItsControlAndGoesAtTheNext)
{
    Podpowiedzi p;
    procedures().PodpowiedziWlaczone = true;
    basMsg::PokazPodpowiedz(p.okno, p.przycisk, u"Nowy kontrahent"_s);
    EXPECT_TRUE(p.zegar->isActive());
    EXPECT_FALSE(p.jego->isVisibleTo(p.okno));
    basMsg::ZegarPodpowiedzi();
    EXPECT_TRUE(p.jego->isVisibleTo(p.okno));
    EXPECT_EQ(p.jego->text(), u"Nowy kontrahent"_s);
    // Left: 20 * 15 + 200 = 500 twips, or 33 pixels. Top: 54 * 15 + 50 = 860 twips, or 57 pixels.
    EXPECT_EQ(p.jego->pos(), QPoint((20 * 15 + 200) / 15, (54 * 15 + 50) / 15));
    EXPECT_EQ(p.zegar->interval(), 1500);
    // The first tick emptied the Tag, so this one takes the hiding branch and stops the timer.
    basMsg::ZegarPodpowiedzi();
    EXPECT_FALSE(p.jego->isVisibleTo(p.okno));
    EXPECT_FALSE(p.zegar->isActive());
}

TEST_F(Procedures, AHintOfAnInactiveWindowWaitsTillItIsActive)
{
    Podpowiedzi p;
    procedures().PodpowiedziWlaczone = true;
    QWidget *inny = p.child(u"inny"_s);
    inny->parentWidget()->show();
    // With another child active the owner's box is not offered to the tick, so the text stays in
    // the Tag and the timer keeps running.
    p.area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(inny->parentWidget()));
    basMsg::PokazPodpowiedz(p.okno, p.przycisk, u"Usuń"_s);
    basMsg::ZegarPodpowiedzi();
    EXPECT_FALSE(p.jego->isVisibleTo(p.okno));
    EXPECT_TRUE(p.zegar->isActive());
    p.area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(p.okno->parentWidget()));
    basMsg::ZegarPodpowiedzi();
    EXPECT_TRUE(p.jego->isVisibleTo(p.okno));
    // Hiding works here because the owner is the active child again; the box is looked up in the
    // same way as for showing.
    basMsg::UkryjPodpowiedz();
    EXPECT_FALSE(p.jego->isVisibleTo(p.okno));
    EXPECT_FALSE(p.zegar->isActive());
}

} // namespace

TEST_F(Procedures, AStoredPlacementIsFittedToTheScreen)
{
    // 1024 by 768 pixels at 15 twips each. The fourth case reaches 9000 + 9600 = 18600, past
    // 15360, and the fifth 6000 + 7200 = 13200, past 11520. Each direction is fitted by itself: a
    // change of the left edge leaves the top as stored.
    const QSize screen(15360, 11520);
    const struct {
        QRect stored, expected;
    } cases[] = {
        {{600, 400, 9600, 7200}, {600, 400, 9600, 7200}},    // it fits
        {{600, 400, 20000, 7200}, {0, 400, 15360, 7200}},    // too wide: the screen's width at 0
        {{600, 400, 9600, 13000}, {600, 0, 9600, 11520}},    // too high: the screen's height at 0
        {{9000, 400, 9600, 7200}, {0, 400, 9600, 7200}},     // past the right edge: to 0, its width kept
        {{600, 6000, 9600, 7200}, {600, 0, 9600, 7200}},     // past the lower edge: to 0
    };
    for (const auto &c : cases)
        EXPECT_EQ(basForm::DopasujDoEkranu(c.stored, screen), c.expected);
}

TEST_F(Procedures, APlacementStoredWhileMaximisedComesBackMaximisedAndAMissingOneLeavesTheWindow)
{
    procedures().Aplikacja = u"Duve"_s;
    QMainWindow w;
    w.setGeometry(40, 30, 500, 400);
    w.show();
    basForm::ZapiszPolozenie(&w);
    const QString width = platform::settings::GetSetting(u"Duve"_s, u"Load"_s, u"Width"_s);
    EXPECT_EQ(platform::settings::GetSetting(u"Duve"_s, u"Load"_s, u"WinState"_s), u"0"_s);
    // Storing the maximised state replaces only WinState, so the normal size from the first call
    // is still there to return to.
    w.showMaximized();
    basForm::ZapiszPolozenie(&w);
    EXPECT_EQ(platform::settings::GetSetting(u"Duve"_s, u"Load"_s, u"WinState"_s), u"2"_s);
    EXPECT_EQ(platform::settings::GetSetting(u"Duve"_s, u"Load"_s, u"Width"_s), width)
        << "the normal size stays as stored";

    QMainWindow again;
    again.resize(300, 200);
    basForm::OdtworzPolozenie(&again);
    EXPECT_TRUE(again.isMaximized());

    // One missing value makes the whole placement unusable: WinState still says 2, yet the window
    // must be neither maximised nor resized.
    platform::settings::DeleteSetting(u"Duve"_s, u"Load"_s, u"Top"_s);
    QMainWindow untouched;
    untouched.resize(300, 200);
    basForm::OdtworzPolozenie(&untouched);
    EXPECT_FALSE(untouched.isMaximized());
    EXPECT_EQ(untouched.size(), QSize(300, 200));
}

// A normal placement stored at the end comes back at the next start as the same frame, title bar
// and borders included: the window neither grows by its frame at each start nor reaches past the
// screen by it.
TEST_F(Procedures, ANormalPlacementComesBackAsTheFrameItWas)
{
    procedures().Aplikacja = u"Duve"_s;
    QMainWindow w;
    w.setGeometry(40, 30, 500, 400);
    w.show();
    basForm::ZapiszPolozenie(&w);
    QMainWindow again;
    basForm::OdtworzPolozenie(&again);
    EXPECT_FALSE(again.isMaximized());
    EXPECT_EQ(again.frameGeometry(), w.frameGeometry());
}

// The refusal of a change over another desk's: its verbs agree with what was changed, the stored
// row is described by its parts that are not empty, and equal rows are no refusal.
TEST(ZmianaNaInnymStanowisku, TheRefusalSpeaksOfWhatWasChangedAndWhatIsStored)
{
    const struct {
        const char *ten;
        Rodzaj rodzaj;
        const char *poczatek;
    } cases[] = {{"Ten kontrahent", Rodzaj::Meski, "Ten kontrahent został w międzyczasie zmieniony"},
                 {"Ta zapłata", Rodzaj::Zenski, "Ta zapłata została w międzyczasie zmieniona"},
                 {"Dane", Rodzaj::Mnogi, "Dane zostały w międzyczasie zmienione"}};
    // The blank part and the NIP without a value drop out together with their commas; the rest is
    // joined by ", " and closed with a full stop.
    const QString opis =
        OpisZapisanego(u"Zapisany kontrahent"_s,
                       {u"Alfa"_s, u" "_s, CzescOpisu(u"NIP"_s, {}), CzescOpisu(u"konto"_s, u"12 3456"_s)});
    EXPECT_EQ(opis, u"Zapisany kontrahent: Alfa, konto 12 3456."_s);
    for (const auto &c : cases)
        EXPECT_EQ(TekstZmianyNaInnymStanowisku(QString::fromUtf8(c.ten), c.rodzaj, opis),
                  QString::fromUtf8(c.poczatek)
                      + u" na innym stanowisku. Zmiany nie zostały zapisane.\r\nZapisany kontrahent: Alfa, konto "
                        u"12 3456."_s);
    // Describes a row by its own text, so the "B" at the end of the refusal shows that the first
    // argument is the one described as stored.
    const auto opisz = [](const QString &z) { return z; };
    EXPECT_EQ(OdmowaZmiany(u"A"_s, u"A"_s, u"Ten element"_s, Rodzaj::Meski, opisz), std::nullopt);
    EXPECT_EQ(
        OdmowaZmiany(u"B"_s, u"A"_s, u"Ten element"_s, Rodzaj::Meski, opisz),
        u"Ten element został w międzyczasie zmieniony na innym stanowisku. Zmiany nie zostały zapisane.\r\nB"_s);
}
