// kasa's two lists on a company database: the headings and columns, which slips and cash
// reports each lists and in what order, their cells and totals, the counterparty marks; the
// lists in the report window (a second list, a query that fails), the criteria dialog's tabs and
// defaults for the two kinds, the one-window option, and the printout of the window.
#include "kasa/core/Globals.h"
#include "tests/support/CompanyFileCheck.h"
#include "kasa/print/BasWydruki.h"
#include "kasa/reports/ListyKasy.h"
#include "kasa/reports/RaportyKasy.h"
#include "kasa/tests/support/FirmaTestowa.h"

#include "common/print/DrukRaport.h"
#include "common/print/frmDrukPreview.h"
#include "common/print/PrintState.h"
#include "common/print/tests/ReportFit.h"
#include "common/procedures/ProcedureState.h"
#include "common/reports/PeriodFrame.h"
#include "common/reports/frmraport.h"
#include "common/reports/frmraport_kryteria.h"
#include "platform/db/Database.h"
#include "platform/grid/GridView.h"
#include "platform/print/PrinterDevice.h"
#include "platform/print/RecorderDevice.h"
#include "platform/print/tests/PdfText.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ReportColumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using common::KryteriaRaportu;
using common::ReportPeriod;
using common::ReportRows;
using platform::ui::ScriptedUi;

namespace {

// Checks kasa's two lists, kind 0 for slips and kind 10 for cash reports, against a new company
// database made for each test. Three fixtures build on each other: the first stores rows by hand
// and fills lists directly, the second drives the criteria dialog and the report window in an MDI
// area, the third prints that window to a recording printer. Data goes from stored rows through
// the criteria into list rows and totals, and from there to the window and to paper. The code
// under test uses global state, so each SetUp calls its base first and the windows are closed
// before that state is reset.
QVariant kwota(const char *tekst)
{
    return QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(tekst)));
}

KryteriaRaportu okres(const ReportPeriod &p) { return KryteriaRaportu::zOkresu(p); }

KryteriaRaportu rok(int r) { return KryteriaRaportu::zRoku(r); }

class ListyKasyTest : public ::testing::Test {
protected:
    // The database file must exist before it is opened, and the global then receives a plain
    // pointer to it. The fixture keeps ownership, so code that goes through the global works only
    // between SetUp and TearDown.
    void SetUp() override
    {
        kasa::resetGlobals();
        ASSERT_TRUE(dir.isValid());
        kasa_test::NowaFirma(dir.filePath(u"firma.mdb"_s));
        db = platform::db::Database::open(dir.filePath(u"firma.mdb"_s));
        kasa::g().BazaDanych = db.get();
    }
    // The globals are reset while db still exists, so the global pointer does not outlive the
    // database it refers to.
    void TearDown() override { kasa::resetGlobals(); }

    // A slip with its lines, stored by hand in the order given (apart from its desk's balance).
    qint32 slip(const QString &rodzaj, int numer, QDate data, const QVariant &wartosc = kwota("10"),
                const QStringList &tresci = {u"Wpłata"_s}, const QVariant &sufiks = u"KASA/2023"_s,
                const QVariant &klient = u"Klient"_s, int kasa = 1)
    {
        // The slip's own amount is stored apart from its lines, which are worth 1 each whatever
        // the slip says. A list that added up the lines would therefore show another figure: a
        // slip of 300 with three lines would come out as 3.
        const qint32 id = db->insert(u"KPKW"_s,
                                     {{u"RODZAJ"_s, rodzaj},
                                      {u"NUMER"_s, numer},
                                      {u"NUMER_R"_s, sufiks},
                                      {u"KLIENT_NAZWA"_s, klient},
                                      {u"WARTOSC"_s, wartosc},
                                      {u"DATA_DOKUMENTU"_s, data},
                                      {u"NR_KASY"_s, kasa}});
        suite_test::StoredByHand(u"KPKW"_s, id, u"a slip stored by hand as the lists read it"_s);
        for (const QString &t : tresci)
            db->insert(u"KPKW_LISTA"_s, {{u"KPKW_ID"_s, id}, {u"TRESC"_s, t}, {u"WARTOSC"_s, kwota("1")}});
        return id;
    }
    qint32 rk(int numer, const QString &sufiks, QDate od, QDate do_, const QVariant &p, const QVariant &r,
              int kasa = 1)
    {
        // The turnovers are stored as passed, so a null QVariant leaves the column empty in the
        // database, and no slips need to exist for the report.
        const qint32 id = qint32(db->insert(u"RK"_s,
                                            {{u"NUMER"_s, numer},
                                             {u"NUMER_R"_s, sufiks},
                                             {u"OD_DNIA"_s, od},
                                             {u"DO_DNIA"_s, do_},
                                             {u"OBROTY_P"_s, p},
                                             {u"OBROTY_R"_s, r},
                                             {u"NR_KASY"_s, kasa}}));
        suite_test::StoredByHand(u"RK"_s, id, u"a cash report stored by hand with its turnover alone"_s);
        return id;
    }
    ReportRows lista(qint16 ktory, const KryteriaRaportu &k = rok(2023))
    {
        // The rows are collected in a fresh object on each call, so two lists in one test cannot
        // mix. Without criteria the year 2023 applies, the year in which most tests date their
        // slips.
        ReportRows w;
        kasa::WypelnijListeKasy(*db, ktory, k, w);
        return w;
    }
    static QStringList sumy(const ReportRows &w)
    {
        // A total becomes "label: amount", with the amount taken from the last cell because empty
        // cells may stand between the two. The no-break space that groups thousands is turned into
        // a plain one, so expected texts can be typed as "1 234,50 zł".
        QStringList out;
        for (const QVariantList &row : w.podsumowania)
            out << row.at(0).toString() + u": "_s + row.constLast().toString().replace(QChar(0xA0), u' ');
        return out;
    }

    // Members are destroyed in reverse order, so db is closed before dir removes the folder that
    // holds its file. Swapping the two would delete the folder under an open database.
    QTemporaryDir dir;
    std::unique_ptr<platform::db::Database> db;
};

// ---- heading and columns -------------------------------------------------------------------------

TEST_F(ListyKasyTest, HeadingsOfBothKindsKeepTheBlanksOfEmptyFieldsAndTellTheDay)
{
    // With the second name set to NULL the first line still ends in a blank, "Firma testowa ", and
    // with no flat the address ends in "5" without a slash. The expected texts below keep both
    // details.
    db->execute(u"UPDATE FIRMA SET NAZWA1 = NULL, KOD = ?, MIASTO = ?, ULICA = ?, NR_DOMU = ?, NR_LOKALU = NULL"_s,
                {u"31-000"_s, u"Kraków"_s, u"Długa"_s, u"5"_s});
    kasa::RaportyKasy raporty;
    // The clock is replaced by a fixed day, so the heading's "Na dzień 03-01-2031" does not depend
    // on when the test runs.
    raporty.zegar = [] { return QDate(2031, 1, 3); };
    const QString odstep(20, u' ');
    // the town, a comma and a blank, the street with its number (no flat, no "/")
    const QString firma = u"Firma testowa \r\n31-000 Kraków, Długa 5\r\n\r\n"_s + odstep;
    // The slip list describes its period and its counterparties under KRYTERIA. The cash report
    // list ends right after that caption, since it takes no criteria.
    const struct {
        qint16 ktory;
        KryteriaRaportu k;
        QString naglowek;
    } cases[] = {
        {0, rok(2023),
         firma + u"Raport Lista KP i KW"_s + odstep
             + u"Na dzień 03-01-2031\r\nKRYTERIA: \r\n  (OKRES - Za rok 2023)\r\n  (Kontrahenci - wszyscy)"_s},
        {10, KryteriaRaportu{},
         firma + u"Raporty kasowe"_s + odstep + u"Na dzień 03-01-2031\r\nKRYTERIA: \r\n"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(raporty.InitRaport(c.ktory, c.k).naglowek, c.naglowek) << c.ktory;
}

// A company without its town or its street prints the other alone under its name, without a
// lone comma, on every list.
TEST_F(ListyKasyTest, AnAddressWithoutTheTownOrTheStreetLeavesNoLoneComma)
{
    kasa::RaportyKasy raporty;
    raporty.zegar = [] { return QDate(2031, 1, 3); };
    // An unset QVariant is bound as NULL, so these cases have missing fields and not merely blank
    // ones.
    const struct {
        const char *nazwa;
        QVariant kod, miasto, ulica, nrDomu;
        QString adres;
    } cases[] = {
        {"no address", {}, {}, {}, {}, QString()},
        {"no street", u"31-000"_s, u"Kraków"_s, {}, {}, u"31-000 Kraków"_s},
        {"no town", {}, {}, u"Długa"_s, u"5"_s, u"Długa 5"_s},
    };
    // a flat number follows its house number after "/"
    db->execute(u"UPDATE FIRMA SET KOD = '02-495', MIASTO = 'Warszawa', ULICA = 'Kwiatowa', NR_DOMU = '7', NR_LOKALU = '2'"_s);
    // The address is the heading's second line, hence index 1 after the split. This check has to
    // come before the loop, whose updates set the flat number to NULL.
    EXPECT_EQ(raporty.InitRaport(0, KryteriaRaportu{}).naglowek.split(u"\r\n"_s).value(1), u"02-495 Warszawa, Kwiatowa 7/2"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        db->execute(u"UPDATE FIRMA SET KOD = ?, MIASTO = ?, ULICA = ?, NR_DOMU = ?, NR_LOKALU = NULL"_s,
                    {c.kod, c.miasto, c.ulica, c.nrDomu});
        for (const qint16 ktory : {qint16(0), qint16(10)})
            EXPECT_EQ(raporty.InitRaport(ktory, KryteriaRaportu{}).naglowek.split(u"\r\n"_s).value(1), c.adres)
                << ktory;
    }
}

TEST_F(ListyKasyTest, EachKindHasItsColumns)
{
    // A column is written as its title and width, with " >" added when it is aligned right, so one
    // string compares all three at once.
    const auto opis = [](qint16 ktory) {
        QStringList out;
        for (const common::ListColumn &c : kasa::KolumnyListyKasy(ktory))
            out << u"%1 %2%3"_s.arg(c.Text).arg(c.Width).arg(c.Alignment == 1 ? u" >"_s : QString());
        return out;
    };
    EXPECT_EQ(opis(0),
              (QStringList{u"LP 800"_s, u"Dokument 2000"_s, u"Data 1100"_s, u"Kontrahent 2500"_s, u"Treść 2500"_s,
                           u"Wartość KP 1200 >"_s, u"Wartość KW 1200 >"_s}));
    EXPECT_EQ(opis(10),
              (QStringList{u"LP 800"_s, u"Numer raportu 2000"_s, u"Od dnia 1100"_s, u"Do dnia 1100"_s,
                           u"Obroty P 1200 >"_s, u"Obroty R 1200 >"_s}));
    // A kind that is neither 0 nor 10 yields no columns at all, not those of some default list.
    EXPECT_TRUE(opis(1).isEmpty());
}

// Each list prints whole from the window's own choice "Pionowo": columns that do not fit the
// portrait page go on a landscape one, nothing runs off the page or into the next column.
TEST_F(ListyKasyTest, EachListFitsThePageItPrintsOn)
{
    const struct {
        qint16 ktory;
        QStringList wiersz;
    } cases[] = {
        {0,
         {u"12"_s, u"KW 123/K1/2026"_s, u"31-12-2026"_s, u"Łucja Źdźbło-Kowalska"_s, u"Zapłata za fakturę 12"_s,
          QString(), u"123,45"_s}},
        {10, {u"3"_s, u"RK 3/R/2026"_s, u"01-03-2026"_s, u"31-03-2026"_s, u"123 456,78"_s, u"123 456,78"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ktory);
        common::RaportSnapshot r;
        r.txtNaglowek = u"Kantor Żuraw"_s;
        r.Lista.columns = kasa::KolumnyListyKasy(c.ktory);
        // Two rows are tried, one with realistic texts and one generated from the columns
        // themselves, so the fit does not rest on the chosen words alone.
        r.Lista.rows = {c.wiersz, common_print_test::sampleRow(r.Lista.columns)};
        r.lvPodsumowania.columns = r.Lista.columns;
        r.lvPodsumowania.rows = {
            {u"Ogółem KW"_s, QString(), QString(), QString(), QString(), QString(), u"123,45"_s}};
        // The helper returns its findings as texts, and comparing them with an empty list makes a
        // failure show what did not fit. The last argument "0" is the "Pionowo" choice.
        EXPECT_EQ(common_print_test::reportFitProblems(kasa::BasWydruki::DrukRaport, r, u"0"_s), QStringList());
    }
}

// A list printed to a PDF file and read back by its words: a text cut for its column ends at a
// space, never inside a number, and each total stands under the amounts of its own column.
TEST_F(ListyKasyTest, AListCutsAtASpaceAndPrintsEachTotalUnderItsAmounts)
{
    if (platform_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    common::RaportSnapshot r;
    r.txtNaglowek = u"Kantor Żuraw"_s;
    r.Lista.columns = kasa::KolumnyListyKasy(0);
    // The invoice number is the last word and has no blank inside, so a text cut at a space must
    // lose it whole and not print a part such as "98765/20".
    const QString dlugi = u"Zapłata za fakturę FVSK 98765/2026/MAG"_s;
    r.Lista.rows = {{u"1"_s, u"KP 1/KASA/2026"_s, u"02-03-2026"_s, u"Jan Nowak"_s, dlugi, u"701,00"_s, QString()},
                    {u"2"_s, u"KW 2/KASA/2026"_s, u"03-03-2026"_s, u"Jan Nowak"_s, u"Wypłata"_s, QString(), u"802,00"_s}};
    // the report window's totals list: a label and three amount columns
    r.lvPodsumowania.columns = {{QString(), 4000, 0}, {QString(), 1440, 1}, {QString(), 1440, 1}, {QString(), 1440, 1}};
    // The KW total has an empty cell before its amount, which puts it in the second amount column.
    // The widths of the totals list differ from those of the main list, so the amounts line up
    // only if the printout places totals by the list's columns.
    r.lvPodsumowania.rows = {{u"Ogółem KP"_s, u"701,00"_s}, {u"Ogółem KW"_s, QString(), u"802,00"_s}};
    QTemporaryDir pdfDir;
    const QString file = pdfDir.filePath(u"lista.pdf"_s);
    {
        // The device lives in a block of its own and is released before the file is read back.
        auto dev = platform::print::PrinterDevice::pdf(file);
        common::PrintRequest request;
        request.NazwaWydruku = u"raport"_s;
        request.ParametrWydruku = u"0"_s;
        request.snapshot = std::make_shared<common::RaportSnapshot>(r);
        common::printState().TrybDruku = 0;
        kasa::BasWydruki::DrukRaport(request, *dev);
    }
    const QList<platform_print_test::PdfWord> words = platform_print_test::pdfWords(file);
    ASSERT_FALSE(words.isEmpty());
    QStringList printed;
    for (const auto &w : words)
        printed << w.text;
    // "Pionowo" is a portrait sheet
    EXPECT_LT(words.first().sheet.width(), words.first().sheet.height());
    // the content is cut, only where a word of it ends, and the cut is marked
    EXPECT_FALSE(printed.contains(u"98765/2026/MAG"_s)) << printed.join(u' ').toStdString();
    EXPECT_TRUE(printed.join(u' ').contains(u"…"_s)) << printed.join(u' ').toStdString();
    // A printed word must not be a shortened form of a word from the long text: "faktu" would
    // fail, while "fakturę" passes because it equals the word. Single characters are skipped,
    // since they may belong to other cells.
    for (const QString &slowo : dlugi.split(u' '))
        for (const QString &w : std::as_const(printed))
            EXPECT_FALSE(w != slowo && slowo.startsWith(w) && w.size() > 1) << w.toStdString() << " of " << slowo.toStdString();
    // the amount of the list and its total: the total lower, its right edge at the amount's
    for (const QString &kwota : {u"701,00"_s, u"802,00"_s}) {
        // Each amount must be found exactly twice, once in its row and once in the totals. The
        // first box found has to be the higher one, and the right edges may differ by 2 units.
        // Here kwota is the loop's text and hides the function of that name.
        QList<QRectF> boxes;
        for (const auto &w : words)
            if (w.text == kwota)
                boxes << w.box;
        ASSERT_EQ(boxes.size(), 2) << kwota.toStdString();
        EXPECT_LT(boxes.at(0).top(), boxes.at(1).top());
        EXPECT_NEAR(boxes.at(0).right(), boxes.at(1).right(), 2.0) << kwota.toStdString();
    }
}

// ---- the list of slips ---------------------------------------------------------------------------

TEST_F(ListyKasyTest, SlipsRunByDateKindAndNumberAndOnlyKpAndKwAreListed)
{
    // The slips are stored out of order on purpose. KW 1 leads because it is a day older, on the
    // shared day KP comes before KW and numbers rise within a kind, and KP 12 is last by its date.
    // The lowercase "kp" sorts between KP 3 and KP 7, so case does not count.
    const QDate d(2023, 5, 10);
    slip(u"KP"_s, 7, d);
    slip(u"KW"_s, 2, d);
    slip(u"XX"_s, 1, d);
    slip(u"KP"_s, 3, d);
    slip(u"kp"_s, 5, d, kwota("1"));
    slip(u"KW"_s, 1, d.addDays(-1));
    // A null suffix leaves the slash in place with nothing after it, so the number prints as "KP
    // 12/".
    slip(u"KP"_s, 12, d.addDays(1), kwota("10"), {u"Wpłata"_s}, QVariant());
    const ReportRows w = lista(0);
    EXPECT_EQ(tests::kolumna(w, 0), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}))
        << "the slip of another kind takes no number";
    EXPECT_EQ(tests::kolumna(w, 1),
              (QStringList{u"KW 1/KASA/2023"_s, u"KP 3/KASA/2023"_s, u"kp 5/KASA/2023"_s, u"KP 7/KASA/2023"_s,
                           u"KW 2/KASA/2023"_s, u"KP 12/"_s}));
    EXPECT_EQ(tests::kolumna(w, 2).first(), u"09-05-2023"_s);
    EXPECT_EQ(w.wiersze.at(2).at(5), u"1,00"_s) << "\"kp\" counts as KP";
    // KP adds up to 10 + 1 + 10 + 10 = 31 and KW to 10 + 10 = 20. The 10 of the "XX" slip is in
    // neither sum.
    EXPECT_EQ(sumy(w), (QStringList{u"Ogółem KP: 31,00 zł"_s, u"Ogółem KW: 20,00 zł"_s}));
}

TEST_F(ListyKasyTest, ASlipShowsTheTextOfEveryLineItsWholeAmountAndZeroForNoAmount)
{
    // The row must show 300, the slip's own amount, although its three lines are worth 3 together.
    // Their texts are joined with "; " in the order they were stored.
    slip(u"KP"_s, 1, QDate(2023, 1, 2), kwota("300"), {u"Pierwsza"_s, u"Druga"_s, u"Trzecia"_s});
    slip(u"KW"_s, 2, QDate(2023, 1, 3), kwota("1234,5"), {}, u"A"_s, QVariant());
    // A missing amount appears as "0,00" in the column of the slip's kind, the other column stays
    // empty, and the KW total does not change.
    slip(u"KW"_s, 3, QDate(2023, 1, 4), QVariant(), {u"Bez kwoty"_s}, u"A"_s, u"Żółć O'Brien"_s);
    const ReportRows w = lista(0);
    ASSERT_EQ(w.wiersze.size(), 3);
    EXPECT_EQ(w.wiersze.at(0),
              (QVariantList{u"1"_s, u"KP 1/KASA/2023"_s, u"02-01-2023"_s, u"Klient"_s, u"Pierwsza; Druga; Trzecia"_s, u"300,00"_s,
                            QString()}));
    EXPECT_EQ(w.wiersze.at(1).at(3), QString()) << "no customer";
    EXPECT_EQ(w.wiersze.at(1).at(4), QString()) << "a slip without lines";
    EXPECT_EQ(w.wiersze.at(1).at(5), QString());
    EXPECT_EQ(w.wiersze.at(1).at(6).toString().replace(QChar(0xA0), u' '), u"1 234,50"_s);
    EXPECT_EQ(w.wiersze.at(2),
              (QVariantList{u"3"_s, u"KW 3/A"_s, u"04-01-2023"_s, u"Żółć O'Brien"_s, u"Bez kwoty"_s, QString(),
                            u"0,00"_s}));
    EXPECT_EQ(sumy(w), (QStringList{u"Ogółem KP: 300,00 zł"_s, u"Ogółem KW: 1 234,50 zł"_s}));
}

TEST_F(ListyKasyTest, TotalsAddTheAmountsAsShownAndAnEmptyPeriodStillHasBoth)
{
    // Halves round up to the next grosz: 0,125 shows as 0,13 and 50,005 as 50,01, where rounding
    // to the even digit would give 0,12 and 50,00. The totals match the shown amounts, 100,00 +
    // 0,13 = 100,13. The year 2022 has no slips and still yields both totals, at zero.
    slip(u"KP"_s, 1, QDate(2023, 3, 1), kwota("100"));
    slip(u"KP"_s, 2, QDate(2023, 3, 1), kwota("0,125")); // parts of a grosz, as an older file may hold
    slip(u"KW"_s, 1, QDate(2023, 3, 1), kwota("50,005"));
    const struct {
        int rok;
        QStringList kwoty;
        QStringList sumy;
    } cases[] = {
        {2023, {u"100,00"_s, u"0,13"_s, u""_s}, {u"Ogółem KP: 100,13 zł"_s, u"Ogółem KW: 50,01 zł"_s}},
        {2022, {}, {u"Ogółem KP: 0,00 zł"_s, u"Ogółem KW: 0,00 zł"_s}},
    };
    for (const auto &c : cases) {
        const ReportRows w = lista(0, rok(c.rok));
        EXPECT_EQ(tests::kolumna(w, 5), c.kwoty) << c.rok;
        EXPECT_EQ(sumy(w), c.sumy) << c.rok;
    }
}

TEST_F(ListyKasyTest, EveryPeriodTakesTheSlipsOfEveryDesk)
{
    // Each slip carries its desk in the customer name, so the fourth column tells which slips a
    // period picked. The slip of 2021 belongs to none of the cases below, though it too is dated
    // in March.
    slip(u"KP"_s, 1, QDate(2021, 3, 31), kwota("1"), {u"a"_s}, u"X"_s, u"Kasa 1"_s, 1);
    slip(u"KP"_s, 2, QDate(2023, 3, 1), kwota("1"), {u"a"_s}, u"X"_s, u"Kasa 300"_s, 300);
    slip(u"KW"_s, 3, QDate(2023, 4, 1), kwota("1"), {u"a"_s}, u"X"_s, u"Kasa 2"_s, 2);
    slip(u"KW"_s, 4, QDate(2024, 3, 15), kwota("1"), {u"a"_s}, u"X"_s, u"Kasa 1"_s, 1);
    // The fields are kind, year, month, first day and last day, and a kind uses its own ones.
    // "Dzień" finds slips of 2023 although its year is 0, and it includes both end days: 1 March
    // and 1 April are each on the edge.
    const struct {
        const char *name;
        ReportPeriod okres;
        QStringList klienci;
    } cases[] = {
        {"Rok", {ReportPeriod::Rok, 2023, 1, {}, {}}, {u"Kasa 300"_s, u"Kasa 2"_s}},
        {"Miesiąc: March of the year shown", {ReportPeriod::Miesiac, 2023, 3, {}, {}}, {u"Kasa 300"_s}},
        {"Miesiąc: March of another year", {ReportPeriod::Miesiac, 2024, 3, {}, {}}, {u"Kasa 1"_s}},
        {"Dzień", {ReportPeriod::Dzien, 0, 1, u"01-03-2023"_s, u"01-04-2023"_s}, {u"Kasa 300"_s, u"Kasa 2"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tests::kolumna(lista(0, okres(c.okres)), 3), c.klienci) << c.name;
}

// ---- the list of cash reports ------------------------------------------------------------------------

TEST_F(ListyKasyTest, CashReportsOfEveryDeskAndYearByNumberWithoutTotals)
{
    // Two reports share the number 3, and the one stored first belongs to the later year. It must
    // also be listed first, so neither the suffix nor the date may break the tie.
    rk(3, u"KASA/2023"_s, QDate(2023, 1, 1), QDate(2023, 1, 31), kwota("1234,5"), kwota("0,125"), 1);
    rk(1, u"B/2019"_s, QDate(2019, 6, 1), QDate(2019, 6, 30), kwota("1"), QVariant(), 300);
    rk(3, u"B/2020"_s, QDate(2020, 2, 1), QDate(2020, 2, 29), kwota("2"), kwota("3"), 2);
    slip(u"KP"_s, 1, QDate(2023, 1, 5));
    // The year 1999 matches no stored report, yet all three are listed. The slip stored above must
    // not show up, as this list reads cash reports alone.
    const ReportRows w = lista(10, rok(1999)); // the period chosen does not apply
    ASSERT_EQ(w.wiersze.size(), 3);
    // The expense turnover of this report was stored as null and shows as "0,00", unlike an empty
    // cell in the slip list.
    EXPECT_EQ(w.wiersze.at(0),
              (QVariantList{u"1"_s, u"RK 1/B/2019"_s, u"01-06-2019"_s, u"30-06-2019"_s, u"1,00"_s, u"0,00"_s}));
    EXPECT_EQ(tests::kolumna(w, 1), (QStringList{u"RK 1/B/2019"_s, u"RK 3/KASA/2023"_s, u"RK 3/B/2020"_s}))
        << "equal numbers as stored";
    EXPECT_EQ(w.wiersze.at(1).at(4).toString().replace(QChar(0xA0), u' '), u"1 234,50"_s);
    EXPECT_EQ(w.wiersze.at(1).at(5), u"0,13"_s);
    EXPECT_TRUE(w.podsumowania.isEmpty());
}

TEST_F(ListyKasyTest, NoCounterpartyStaysMarkedAfterEitherList)
{
    // Two marked counterparties are added before each list, and filling the list must clear the
    // marks. The count of 4 at the end shows that the rows were unmarked and not deleted.
    for (const qint16 ktory : {qint16(0), qint16(10)}) {
        for (const char *n : {"A", "B"})
            db->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, QString::fromLatin1(n)}, {u"WYBRANY"_s, true}});
        lista(ktory);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM KONTRAHENCI WHERE WYBRANY <> 0"_s).toInt(), 0) << ktory;
    }
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM KONTRAHENCI"_s).toInt(), 4);
}

// ---- the dialog and the window ---------------------------------------------------------------------

class RaportyWOknachTest : public ListyKasyTest {
protected:
    // The base opens the database first, as the windows need it. The area is shown because a Qt
    // widget counts as visible only when its parents are, and later tests check isVisible on
    // windows inside it.
    void SetUp() override
    {
        ListyKasyTest::SetUp();
        common::resetProcedures();
        common::resetPrintState();
        area.resize(1000, 700);
        area.show();
        common::procedures().ObszarOkien = &area;
        // The lambda reads dzis at each call, so a test can move the day forward simply by
        // assigning the field.
        raporty->zegar = [this] { return dzis; };
    }
    // Deferred deletions wait for an event loop that does not run here, so they are delivered by
    // hand. The windows are then gone before the state they work with is reset, and the base comes
    // last because it clears the database pointer.
    void TearDown() override
    {
        area.closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        common::resetProcedures();
        common::resetPrintState();
        ListyKasyTest::TearDown();
    }
    common::frmraport_kryteria *otworz(qint16 ktory) { return kasa::OtworzRaport(ktory, raporty); }
    common::frmraport *ok(common::frmraport_kryteria *d)
    {
        // OK is pressed with a real click, so the dialog's own handler runs. The result is the
        // open report window, or null when there is none.
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        return platform::ui::theWindow<common::frmraport>();
    }
    static QList<bool> zakladki(const common::frmraport_kryteria *d)
    {
        // A tab counts as offered only when it is both visible and enabled, so one that is shown
        // but greyed out gives false.
        QList<bool> out;
        for (int i = 0; i < d->kryteria->count(); ++i)
            out << (d->kryteria->isTabVisible(i) && d->kryteria->isTabEnabled(i));
        return out;
    }

    QMdiArea area;
    QDate dzis{2031, 7, 15};
    std::shared_ptr<kasa::RaportyKasy> raporty = std::make_shared<kasa::RaportyKasy>();
};

TEST_F(RaportyWOknachTest, EachKindOffersItsTabsAndKindZeroAfterTenOffersItsThreeAgain)
{
    // The order 0, 10, 0 matters: the same dialog serves all three openings, and the last one
    // proves that the tabs hidden for kind 10 come back.
    const struct {
        qint16 ktory;
        QList<bool> zakladki;
        bool opisy;
    } kolejno[] = {{0, {true, true, true, false, false}, true},
                   {10, {true, false, false, false, false}, false},
                   {0, {true, true, true, false, false}, true}};
    for (const auto &c : kolejno) {
        auto *d = otworz(c.ktory);
        EXPECT_EQ(zakladki(d), c.zakladki) << c.ktory;
        EXPECT_EQ(d->kryteria->currentIndex(), 0);
        // The descriptions follow the tabs. Without the period and counterparty tabs, kind 10 must
        // describe neither, or its heading would name criteria that do not apply.
        EXPECT_EQ(d->SqlDatyOpis().isEmpty(), !c.opisy) << c.ktory;
        EXPECT_EQ(d->SQLKontrahenci(), c.opisy ? u"wszyscy"_s : QString()) << c.ktory;
    }
    EXPECT_EQ(area.subWindowList().size(), 1) << "one dialog";
}

TEST_F(RaportyWOknachTest, ASecondOpeningKeepsTheChoicesAndPutsRokBack)
{
    auto *d = otworz(0);
    EXPECT_EQ(d->okres->lstrok->currentText(), u"2031"_s);
    // The year list reaches one year past today: with the clock in 2031 its last entry is 2032.
    EXPECT_EQ(d->okres->lstrok->itemText(d->okres->lstrok->count() - 1), u"2032"_s);
    d->okres->lstrok->setCurrentText(u"2024"_s);
    d->okres->lstmiesiac->setCurrentIndex(1);
    d->okres->optdaty[2]->click();
    d->okres->txtdata_od->setText(u"01-02-2024"_s);
    ok(d);
    // The clock moves to another year and a cash report opening comes in between. Neither may
    // reset the year, the month or the start date; the period option alone returns to "Rok".
    dzis = QDate(2032, 12, 31);
    d = otworz(10);
    d = otworz(0);
    EXPECT_TRUE(d->okres->optdaty[0]->isChecked());
    EXPECT_EQ(d->okres->lstrok->currentText(), u"2024"_s);
    EXPECT_EQ(d->okres->lstmiesiac->currentText(), u"Luty"_s);
    EXPECT_EQ(d->okres->txtdata_od->text(), u"01-02-2024"_s);
}

TEST_F(RaportyWOknachTest, TheMonthOfTheLoadIsSelectedAndTaggedInJanuaryAndDecember)
{
    // The first and last month are where a mix-up between the list's index from 0 and the month's
    // number from 1 would show: "Styczeń" must give 1 and "Grudzień" 12.
    const struct {
        QDate dzis;
        const char *nazwa;
        int miesiac;
    } cases[] = {{QDate(2031, 1, 1), "Styczeń", 1}, {QDate(2031, 12, 31), "Grudzień", 12}};
    for (const auto &c : cases) {
        dzis = c.dzis;
        auto *d = otworz(0);
        EXPECT_EQ(d->okres->lstmiesiac->currentText(), QString::fromUtf8(c.nazwa));
        EXPECT_EQ(d->okres->value().miesiac, c.miesiac);
        EXPECT_EQ(d->okres->txtdata_od->text(), platform::text::formatDate(c.dzis));
        // The dialog has to be destroyed between the cases, since one that stays loaded keeps its
        // choices and would show January again in the December case.
        platform::ui::closeWindow(d);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RaportyWOknachTest, OkShowsTheListAndASecondListReplacesEverything)
{
    slip(u"KP"_s, 1, QDate(2031, 7, 1), kwota("5"));
    rk(1, u"A"_s, QDate(2031, 7, 1), QDate(2031, 7, 31), kwota("5"), kwota("0"));
    auto *d = otworz(0);
    common::frmraport *w = ok(d);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(d->isVisible()) << "hidden, still loaded";
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(w->iloscWierszy(), 1);
    ASSERT_EQ(w->iloscPodsumowan(), 2);
    // The heading can be edited in the window. This edit must vanish when the second list is
    // shown, which proves that the heading is written anew together with the columns, rows and
    // totals.
    w->txtNaglowek->setPlainText(u"poprawiony"_s);

    EXPECT_EQ(ok(otworz(10)), w) << "the one report window";
    // The comparison covers the end of the heading, from the list's title on, because the
    // company's name and address come before it.
    EXPECT_TRUE(w->naglowek().endsWith(u"\r\n"_s + QString(20, u' ') + u"Raporty kasowe"_s + QString(20, u' ')
                                       + u"Na dzień 15-07-2031\r\nKRYTERIA: \r\n"_s));
    ASSERT_EQ(w->kolumny().size(), 6);
    EXPECT_EQ(w->kolumny().at(1).Text, u"Numer raportu"_s);
    ASSERT_EQ(w->iloscWierszy(), 1);
    EXPECT_EQ(w->komorka(0, 1), u"RK 1/A"_s);
    EXPECT_EQ(w->iloscPodsumowan(), 0);
}

TEST_F(RaportyWOknachTest, AQueryThatFailsIsShownInTheErrorBoxAndTheListComesBack)
{
    slip(u"KP"_s, 1, QDate(2031, 7, 1));
    auto *d = otworz(0);
    // The table is dropped after the dialog has opened, so the query fails when OK fills the list
    // and not earlier.
    db->dropTable(u"KPKW_LISTA"_s);
    ScriptedUi::expectText(u"Przechwycony błąd:"_s, platform::ui::vbOK);
    common::frmraport *w = ok(d);
    // No scripted message left over means the error box did appear. After it the window must be
    // usable again: the list is visible, the busy pointer count is back at 0, and no rows remain.
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_TRUE(w->Lista->isVisible());
    EXPECT_EQ(platform::ui::BusyCount(), 0);
    EXPECT_EQ(w->iloscWierszy(), 0);
}

TEST_F(RaportyWOknachTest, WithOneWindowOkClosesTheOthersFirstAndKeepsTheReport)
{
    slip(u"KW"_s, 1, QDate(2031, 7, 1), kwota("7"));
    common::procedures().JednoOkno = true;
    // The test supplies the closing itself: every subwindow of the area is asked to close. What is
    // still there afterwards shows how OK orders its steps.
    common::procedures().ZamknijWszystkie = [this] {
        for (QMdiSubWindow *sub : area.subWindowList())
            sub->close();
    };
    auto *d = otworz(0);
    QMdiSubWindow *inne = area.addSubWindow(new QWidget);
    // The extra window deletes itself on close, and the deletion is delivered below before the
    // count. A count of 2 therefore means that it is gone, while the dialog survived and the
    // report was opened after the closing.
    inne->setAttribute(Qt::WA_DeleteOnClose);
    inne->show();
    common::frmraport *w = ok(d);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area.subWindowList().size(), 2) << "the dialog, hidden, and the report";
    EXPECT_EQ(platform::ui::theWindow<common::frmraport_kryteria>(), d);
    ASSERT_EQ(platform::ui::theWindow<common::frmraport>(), w);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(w->iloscWierszy(), 1);
    EXPECT_EQ(w->komorka(0, 6), u"7,00"_s);

    // Opening a list in this mode closes the report as well, so w is stale from here on. It must
    // be fetched again after the next OK.
    d = otworz(0); // every window closes: the dialog loads anew
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::ui::theWindow<common::frmraport>(), nullptr);
    ok(d);
    w = platform::ui::theWindow<common::frmraport>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->iloscWierszy(), 1);
}

// ---- the printout ----------------------------------------------------------------------------------------

class WydrukRaportuTest : public RaportyWOknachTest {
protected:
    // The recorder has to be in place before anything prints, or the output would not reach it.
    // The handler is registered under "raport" because that is the name by which the window's
    // printout is looked up.
    void SetUp() override
    {
        RaportyWOknachTest::SetUp();
        common::SetProgramPrinter(&printer);
        // the printout of kasa's report window, as the program's printing enters it
        common::registerPrintout(u"raport"_s, common::basPrint::DrukRaport);
    }
    // "&Drukuj" with the copies dialog answered: the copies and the preview box (which starts as
    // the last answer left it, at first as the program prints).
    void drukuj(common::frmraport *w, const QString &kopie, bool podglad)
    {
        testing_support::ModalScript script;
        // The copies dialog is modal and holds the click until it is closed, so its answer must be
        // set up beforehand. ostatni_ is empty before the first answer, when the box follows
        // TrybDruku, and afterwards holds the last choice, which the next dialog must start with.
        script.on(u"frmPrintkopie"_s, [&](QWidget *dialog) {
            EXPECT_EQ(testing_support::child<QCheckBox>(dialog, "chkpodglad")->isChecked(),
                      ostatni_.value_or(common::printState().TrybDruku == 1));
            ostatni_ = podglad;
            testing_support::type(dialog, "txtkopie", kopie);
            testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(podglad);
            testing_support::click(dialog, "cmdok");
        });
        QTest::mouseClick(w->cmddrukuj, Qt::LeftButton);
    }

    platform::print::RecorderDevice printer;
    std::optional<bool> ostatni_;
};

TEST_F(WydrukRaportuTest, TheOrientationChoiceTurnsThePaperAndTwoCopiesPrintTwice)
{
    // The date lies in 2031 because the dialog preselects the year of dzis. The suffix is still
    // the helper's default, so the slip prints as KP 1/KASA/2023.
    slip(u"KP"_s, 1, QDate(2031, 7, 1), kwota("5"));
    printer.setRefuseCopies(true); // a printer that takes no copy count: one run per copy
    common::frmraport *w = ok(otworz(0));
    EXPECT_EQ(w->lstOrient->currentText(), u"Pionowo"_s);
    const struct {
        int orient;
        const char *kopie;
        qsizetype dokumenty;
        platform::print::Orientation papier;
    } cases[] = {// "Pionowo" prints portrait, the list narrowed to the page
                 {0, "1", 1, platform::print::Orientation::Portrait},
                 {1, "2", 2, platform::print::Orientation::Landscape}};
    for (const auto &c : cases) {
        // The recorder keeps the documents of earlier cases, so the difference is counted. One
        // copy adds one document, and two copies add two, since the printer refuses a copy count.
        const qsizetype przed = printer.documents().size();
        w->lstOrient->setCurrentIndex(c.orient);
        drukuj(w, QString::fromLatin1(c.kopie), false);
        ASSERT_EQ(printer.documents().size() - przed, c.dokumenty) << c.orient;
        EXPECT_EQ(printer.documents().last().first().geometry.orientation, c.papier) << c.orient;
        EXPECT_NE(printer.findText(u"KP 1/KASA/2023"_s), nullptr);
    }
}

// "Lista KP i KW" in the preview prints from the preview's Drukuj: the rows the window showed, on
// paper turned as the window asked, with the preview's copies.
TEST_F(WydrukRaportuTest, ThePreviewOfTheListPrintsFromItsDrukujOnThePaperAsked)
{
    // The slip has two lines, so finding "Za fakturę 12; Zaliczka" on paper shows that the joined
    // text of the window's row reached the printout.
    slip(u"KP"_s, 1, QDate(2031, 7, 1), kwota("5"), {u"Za fakturę 12"_s, u"Zaliczka"_s});
    printer.setRefuseCopies(true); // a printer that takes no copy count: one run per copy
    common::frmraport *w = ok(otworz(0));
    const struct {
        int orient;
        platform::print::Orientation papier;
    } cases[] = {{0, platform::print::Orientation::Portrait}, {1, platform::print::Orientation::Landscape}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.orient);
        w->lstOrient->setCurrentIndex(c.orient);
        drukuj(w, u"1"_s, true);
        auto *podglad = common::frmDrukPreview::instance();
        ASSERT_NE(podglad, nullptr);
        // Counting starts once the preview is open, so only what its own button prints is
        // measured. The 2 typed there must win over the 1 answered in the copies dialog.
        const qsizetype przed = printer.documents().size();
        podglad->txtkopie->setText(u"2"_s);
        QTest::mouseClick(podglad->cmddrukuj, Qt::LeftButton);
        EXPECT_TRUE(ScriptedUi::log().isEmpty()) << "printed, not refused";
        ASSERT_EQ(printer.documents().size() - przed, 2) << "the preview's two copies";
        EXPECT_EQ(printer.documents().last().first().geometry.orientation, c.papier);
        EXPECT_NE(printer.findText(u"Za fakturę 12; Zaliczka"_s), nullptr);
        // The log is emptied so that a message from one orientation cannot be blamed on the next.
        ScriptedUi::clear();
    }
}

TEST_F(WydrukRaportuTest, AnEmptyListPrintsTheHeadingTheCaptionsAndBothTotals)
{
    common::frmraport *w = ok(otworz(0));
    ASSERT_EQ(w->iloscWierszy(), 0);
    drukuj(w, u"1"_s, false);
    ASSERT_EQ(printer.documents().size(), 1);
    const QStringList teksty = printer.texts(1);
    // These texts must match whole, including the trailing blank of "Firma testowa " and the two
    // leading blanks of the counterparty line.
    for (const QString &t :
         {u"Firma testowa "_s, u"KRYTERIA: "_s, u"  (Kontrahenci - wszyscy)"_s, u"LP"_s, u"Dokument"_s, u"Treść"_s,
          u"Wartość KP"_s, u"Wartość KW"_s, u"Ogółem KP"_s, u"Ogółem KW"_s})
        EXPECT_TRUE(teksty.contains(t)) << t.toStdString();
    // The filter picks texts that contain "0,00". With no rows these are the two totals, so a
    // third hit or a missing one would mean a wrong cell.
    EXPECT_EQ(teksty.filter(u"0,00"_s).size(), 2) << teksty.join(u" | "_s).toStdString();
}

} // namespace
