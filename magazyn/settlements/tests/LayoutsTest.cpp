// The layout printouts on the recorder: the interest note and the payment demand with 1, 3, 15
// and 16 rows (where the table ends, what follows it, a table that goes on over a second page),
// their texts, the walk's offsets and faces, the printer failure, a PDF file without a printer,
// and the fillings from the database.

#include "SettlementsFixture.h"

#include "magazyn/settlements/Layouts.h"

#include "common/print/PrintState.h"
#include "common/print/basSlownie.h"
#include "platform/print/RecorderDevice.h"
#include "platform/print/tests/PdfText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::print::Kind;
using platform::print::Primitive;
using platform::print::RecorderDevice;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

const QDate Dzis(2025, 6, 16);

NotePrint nota(int okresy)
{
    NotePrint n;
    n.key = {5, u"/ 2025"_s};
    n.numer_FV = u"FVS 7/2025"_s;
    n.wartosc_FV = cur("1234.5");
    n.KLIENT_NAZWA = u"Żółw O'Brien"_s;
    n.KLIENT_KOD = u"80-001"_s;
    n.KLIENT_MIASTO = u"Gdańsk"_s;
    n.KLIENT_ULICA = u"Długa 1"_s;
    n.PLATNIK_NAZWA = u"Firma"_s;
    n.PLATNIK_MIASTO = u"Kraków"_s;
    n.PLATNIK_BANK = u"Bank"_s;
    for (int k = 0; k < okresy; ++k)
        n.okresy.append({QDate(2024, 1, 1).addMonths(k), QDate(2024, 1, 31).addMonths(k), 30 + k, cur("13"),
                         Currency::fromUnits(k + 1), std::nullopt, QDate()});
    return n;
}

DemandPrint wezwanie(int dokumenty)
{
    DemandPrint d;
    d.NAZWA = u"Firma"_s;
    d.NAZWA1 = u"Spółka"_s;
    d.KOD = u"30-001"_s;
    d.MIASTO = u"Kraków"_s;
    d.ULICA = u"Polna"_s;
    d.NR_DOMU = u"1"_s;
    d.BANK_NAZWA = u"Bank"_s;
    d.bank_konto = u"11 2222"_s;
    for (int k = 0; k < dokumenty; ++k)
        d.dokumenty.append({u"FVS %1/2025"_s.arg(k + 1), QDate(2025, 5, 1), QDate(2025, 6, 15),
                            Currency::fromUnits(1000), Currency::fromUnits(400), u"Kowalski"_s, QString(),
                            u"Zielona 2"_s, u"00-950"_s, u"Warszawa"_s});
    return d;
}

// The recorder a printout is walked onto, and where things landed on it.
struct Recorded {
    RecorderDevice dev;

    // True when `text` was drawn at `pos` on `page`.
    bool drawnAt(const QString &text, QPointF pos, int page = 1)
    {
        for (const Primitive &p : dev.items(page, Kind::Text))
            if (p.text == text && p.from == pos)
                return true;
        return false;
    }
    bool drawn(const QString &text, int page) { return dev.findText(text, page) != nullptr; }
    // The end of the line that starts at (x1, y1) on the page.
    std::optional<QPointF> lineFrom(int page, double x1, double y1)
    {
        for (const Primitive &p : dev.items(page, Kind::Line))
            if (p.from == QPointF(x1, y1))
                return p.to;
        return std::nullopt;
    }
};

class LayoutsTest : public ::testing::Test, protected Recorded {};

// Where the table ends and the closing block stands, on the page of the last row; a 16th row
// goes on over a second page under the repeated header, and the total counts every row.
TEST_F(LayoutsTest, TheInterestNoteEndsItsTableUnderTheLastRow)
{
    const struct {
        int okresy, strony;
        int T; // top of the last row, on the last page
        const char *razem;
    } cases[] = {{1, 1, 6660, "1,00"}, {3, 1, 7260, "6,00"}, {15, 1, 10860, "120,00"}, {16, 2, 1620, "136,00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.okresy);
        walkLayout(interestNoteForm(nota(c.okresy), Dzis), dev);
        ASSERT_EQ(dev.documents().last().size(), c.strony);
        const int T = c.T;
        const int strona = c.strony;
        const QString razem = QString::fromLatin1(c.razem) + u" zł"_s;
        EXPECT_EQ(lineFrom(strona, 1500, T + 300), QPointF(9840, T + 300)) << "bottom line";
        EXPECT_EQ(lineFrom(strona, 9840, strona == 1 ? 5580 : 540), QPointF(9840, T + 300)) << "last column line";
        EXPECT_TRUE(drawnAt(u"%1,00 zł"_s.arg(c.okresy), QPointF(8280, T + 10), strona)) << "last row's interest";
        EXPECT_TRUE(drawnAt(u"Razem : "_s + razem, QPointF(7500, T + 360), strona));
        EXPECT_TRUE(drawnAt(u"Główny Księgowy"_s, QPointF(8640, T + 2120), strona));
        EXPECT_TRUE(drawnAt(QString::fromLatin1(c.razem), QPointF(4080, 4570)))
            << "the total above the table, on the first page, after the words that name its unit";
    }
    // the 16-row note: its first page holds 15 rows and no closing block; the second repeats the header
    EXPECT_EQ(lineFrom(1, 1500, 11160), QPointF(9840, 11160));
    EXPECT_FALSE(drawn(u"Główny Księgowy"_s, 1));
    EXPECT_TRUE(drawnAt(u"15,00 zł"_s, QPointF(8280, 10870), 1));
    EXPECT_TRUE(drawnAt(u"Numer"_s, QPointF(1640, 610), 2));
    EXPECT_TRUE(drawnAt(u"/odsetki DO"_s, QPointF(4400, 1210), 2));
    EXPECT_FALSE(drawn(u"Na podstawie par.1 i par.2 ust.1 rozporządzenia Rady Ministrów z dnia 10 marca 1989 r. w "
                       "sprawie określenia"_s, 2));
}

TEST_F(LayoutsTest, TheInterestNoteTexts)
{
    NotePrint n = nota(1);
    n.okresy.first().naliczane_odsetki = cur("1234.5");
    walkLayout(interestNoteForm(n, Dzis), dev);
    const struct {
        const char16_t *text;
        int x, y;
    } texts[] = {
        {u"NOTA ODSETKOWA NR  5 / 2025", 4020, 3550},
        {u"Kraków dnia 16-06-2025", 7800, 190},
        {u"Firma  ", 900, 550}, // the second name counts as one blank
        {u"  Kraków  ", 900, 790},
        {u"Bank", 900, 1030},
        {u"Żółw O'Brien", 5760, 2170},
        {u"80-001 Gdańsk Długa 1", 5760, 2440}, // no second name: the address in the second line
        {u"FVS 7/2025", 1560, 6670},
        {u"1 234,50 zł", 5520, 6670},   // the document's value, right-aligned, printed from Left
        {u"01-01-2024", 3120, 6670},
        {u"31-01-2024", 4320, 6670},
        {u"30", 6660, 6670},
        {u"13,00", 7440, 6670},
        {u"Razem : 1 234,50 zł", 7500, 7020},
        {u"Numer", 1640, 5650}, // a centred header cell prints 80 twips right of its Left
    };
    for (const auto &t : texts)
        EXPECT_TRUE(drawnAt(QString::fromUtf16(t.text), QPointF(t.x, t.y))) << QString::fromUtf16(t.text).toStdString();
    // "... sumy zł :" names the unit before the sum: the sum after it does not name it again
    const Primitive *slowa = dev.findText(u"tytułem odsetek za zwłokę sumy zł :"_s, 1);
    const Primitive *suma = dev.findText(u"1 234,50"_s, 1);
    ASSERT_NE(slowa, nullptr);
    ASSERT_NE(suma, nullptr);
    EXPECT_EQ(suma->from.x(), 4080);
    EXPECT_LE(std::abs(suma->from.y() - slowa->from.y()), 20) << "on the line of the words";
    EXPECT_TRUE(drawnAt(u"Słownie : "_s + common::basSlownie::Slownie(cur("1234.5")), QPointF(900, 4810)));
    EXPECT_TRUE(interestNoteForm(n, Dzis).pages.first().field(u"plnazwa4TXT"_s)->text.isEmpty())
        << "no account given: its field stays empty";

    n.KLIENT_NAZWA1 = u"Oddział"_s;
    n.PLATNIK_MIASTO.clear();
    walkLayout(interestNoteForm(n, Dzis), dev);
    EXPECT_TRUE(drawnAt(u"Oddział"_s, QPointF(5760, 2440)));
    EXPECT_TRUE(drawnAt(u"80-001 Gdańsk Długa 1"_s, QPointF(5760, 2710)));
    EXPECT_TRUE(drawnAt(u"dnia 16-06-2025"_s, QPointF(7800, 190)));
}

// A note of an invoice paid in parts: the document's row with its value, then each payment's rows
// with the amount they charge, its day on its first row; the day stays inside its column.
TEST_F(LayoutsTest, TheInterestNoteNamesThePaymentEachRowCharges)
{
    NotePrint n = nota(0);
    n.wartosc_FV = cur("1518.44");
    const QDate pierwsza(2025, 3, 10), druga(2025, 4, 20);
    n.okresy = {{QDate(2025, 2, 11), pierwsza, 28, cur("11.25"), cur("4.32"), cur("500"), pierwsza},
                {QDate(2025, 2, 11), QDate(2025, 3, 31), 49, cur("11.25"), cur("22.93"), cur("1018.44"), druga},
                {QDate(2025, 4, 1), druga, 20, cur("10.75"), cur("6.00"), cur("1018.44"), druga}};
    walkLayout(interestNoteForm(n, Dzis), dev);
    const struct {
        const char16_t *text;
        int x, y;
    } texts[] = {
        {u"FVS 7/2025", 1560, 6670},      {u"1 518,44 zł", 5520, 6670},   // the document
        {u"wpł. 10-03-2025", 1560, 6970}, {u"500,00 zł", 5520, 6970},     {u"4,32 zł", 8280, 6970},
        {u"wpł. 20-04-2025", 1560, 7270}, {u"1 018,44 zł", 5520, 7270},   {u"22,93 zł", 8280, 7270},
        {u"1 018,44 zł", 5520, 7570},     {u"6,00 zł", 8280, 7570},       {u"Razem : 33,25 zł", 7500, 7920},
        {u"/wpłata", 5600, 6250},
    };
    for (const auto &t : texts)
        EXPECT_TRUE(drawnAt(QString::fromUtf16(t.text), QPointF(t.x, t.y))) << QString::fromUtf16(t.text).toStdString();
    EXPECT_FALSE(drawn(u"wpł. 20-04-2025"_s, 2));
    int dni = 0;
    for (const Primitive &p : dev.items(1, Kind::Text))
        if (p.text.startsWith(u"wpł. "_s)) {
            ++dni;
            EXPECT_LE(p.to.x(), 3060) << p.text.toStdString() << " runs past its column";
        }
    EXPECT_EQ(dni, 2) << "a payment's day on its first row only";
}

TEST_F(LayoutsTest, ThePaymentDemandEndsItsTableUnderTheLastDocument)
{
    const struct {
        int dokumenty, strony;
        int T;
        const char *razem;
    } cases[] = {{1, 1, 4800, "600,00"}, {3, 1, 5400, "1 800,00"}, {15, 1, 9000, "9 000,00"}, {16, 2, 1320, "9 600,00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dokumenty);
        walkLayout(paymentDemandForm(wezwanie(c.dokumenty), Dzis), dev);
        ASSERT_EQ(dev.documents().last().size(), c.strony);
        const int T = c.T;
        const int strona = c.strony;
        EXPECT_EQ(lineFrom(strona, 1740, T + 300), QPointF(8760, T + 300));
        EXPECT_EQ(lineFrom(strona, 8760, strona == 1 ? 4020 : 540), QPointF(8760, T + 300));
        EXPECT_TRUE(drawnAt(u"FVS %1/2025"_s.arg(c.dokumenty), QPointF(1800, T + 10), strona));
        EXPECT_TRUE(drawnAt(u"Razem : "_s + QString::fromUtf8(c.razem), QPointF(6120, T + 360), strona));
        EXPECT_TRUE(drawnAt(u"Wymienioną sumę prosimy przekazać na nasz rachunek bankowy w ciągu 5 dni od daty "
                            "otrzymania niniejszego"_s,
                            QPointF(900, T + 1040), strona));
    }
    EXPECT_TRUE(drawnAt(u"Nr dokumentu"_s, QPointF(1880, 610), 2));
    EXPECT_FALSE(drawn(u"Główny Księgowy"_s, 1));
}

TEST_F(LayoutsTest, ThePaymentDemandTexts)
{
    DemandPrint d = wezwanie(2);
    d.dokumenty[1].KLIENT_NAZWA1 = u"Oddział"_s;
    d.dokumenty[1].KLIENT_MIASTO.clear(); // the town of the first document stays
    walkLayout(paymentDemandForm(d, Dzis), dev);
    const struct {
        const char16_t *text;
        int x, y;
    } texts[] = {
        {u"Kraków dnia 16-06-2025", 7800, 130},
        {u"Firma Spółka", 180, 370},
        {u"30-001 Kraków Polna 1", 180, 610}, // no flat number: no slash
        {u"Bank", 180, 850},
        {u"11 2222", 180, 1090},
        {u"Kowalski Oddział", 5640, 1630},
        {u"00-950 Warszawa Zielona 2", 5640, 1900},
        {u"WEZWANIE DO ZAPŁATY", 3900, 2890},
        {u"01-05-2025", 3360, 4810},
        {u"15-06-2025", 4560, 4810},
        {u"1 000,00", 5760, 4810},
        {u"600,00", 6900, 4810},
        {u"1", 8040, 4810}, // due yesterday
        {u"Razem : 1 200,00", 6120, 5460},
    };
    for (const auto &t : texts)
        EXPECT_TRUE(drawnAt(QString::fromUtf16(t.text), QPointF(t.x, t.y))) << QString::fromUtf16(t.text).toStdString();
}

// Labels at +5/+10 whether shown or not, text fields at Left (+80 centred) and +10 only when
// shown, "Times New Roman" as its CE face, lines in 3 pixels, one page.
TEST_F(LayoutsTest, TheWalkPlacesEachKindOfField)
{
    LayoutForm f;
    LayoutPage p;
    LayoutField etykieta{u"lbl"_s, 100, 200, 1000, 255, u"Etykieta"_s};
    etykieta.label = true;
    etykieta.visible = false;
    etykieta.face = u"Times New Roman"_s;
    etykieta.strikethrough = true;
    LayoutField srodek{u"c"_s, 1000, 300, 500, 255, u"Środek"_s, Align::Centre, true};
    LayoutField prawo{u"r"_s, 2000, 400, 500, 255, u"Prawo"_s, Align::Right};
    LayoutField ukryte{u"h"_s, 3000, 500, 500, 255, u"Ukryte"_s};
    ukryte.visible = false;
    p.fields = {etykieta, srodek, prawo, ukryte};
    p.lines = {{u"l"_s, 10, 20, 30, 40}};
    f.pages = {p};
    walkLayout(f, dev);

    const Primitive *l = dev.findText(u"Etykieta"_s);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->from, QPointF(105, 210));
    EXPECT_EQ(l->font.name, u"Times New Roman CE"_s);
    EXPECT_TRUE(l->font.strikethrough);
    const Primitive *c = dev.findText(u"Środek"_s);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->from, QPointF(1080, 310));
    EXPECT_TRUE(c->font.bold);
    EXPECT_FALSE(c->font.strikethrough) << "strikethrough ends with the label";
    EXPECT_DOUBLE_EQ(c->font.size, 9.75);
    EXPECT_EQ(c->font.name, u"MS Sans Serif"_s);
    EXPECT_TRUE(drawnAt(u"Prawo"_s, QPointF(2000, 410)));
    EXPECT_FALSE(drawn(u"Ukryte"_s, 1));
    const QList<Primitive> linie = dev.items(1, Kind::Line);
    ASSERT_EQ(linie.size(), 1);
    EXPECT_EQ(linie.first().drawWidth, 3);
    EXPECT_EQ(dev.documents().size(), 1);
}

TEST_F(LayoutsTest, APrinterFailureIsSaidAndReportedAsFalse)
{
    common::resetPrintState();
    common::SetProgramPrinter(&dev);
    LayoutForm f = paymentDemandForm(wezwanie(1), Dzis);
    EXPECT_TRUE(drukuj_formularz(f));
    f.pages.first().fields.first().size = 0; // a font the printer refuses
    ScriptedUi::expectText(u"Bład drukarki !"_s, vbOK);
    EXPECT_FALSE(drukuj_formularz(f));
    EXPECT_EQ(dev.killedCount(), 1);
    common::resetPrintState();
}

// Without a printer the note and the demand go to a PDF file the user names, proposed after the
// form's heading; Cancel prints nothing and says nothing.
TEST_F(LayoutsTest, WithoutAPrinterTheNoteAndTheDemandGoToAPdfFile)
{
    if (platform_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    common::resetPrintState();
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    const struct {
        LayoutForm form;
        QString proponowany;
        QStringList teksty;
    } cases[] = {
        {interestNoteForm(nota(3), Dzis), u"NOTA ODSETKOWA NR 5 _ 2025.pdf"_s,
         {u"NOTA ODSETKOWA NR"_s, u"Żółw O'Brien"_s, u"FVS 7/2025"_s, u"Główny Księgowy"_s}},
        {paymentDemandForm(wezwanie(2), Dzis), u"WEZWANIE DO ZAPŁATY.pdf"_s,
         {u"WEZWANIE DO ZAPŁATY"_s, u"FVS 2/2025"_s, u"Kowalski"_s}},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.proponowany.toStdString());
        ScriptedUi::clear();
        ScriptedUi::expectFile(QString());
        EXPECT_FALSE(drukuj_formularz(c.form));
        ASSERT_EQ(ScriptedUi::log().size(), 1) << "the file question alone";
        EXPECT_EQ(QFileInfo(ScriptedUi::log().at(0).defaultText).fileName(), c.proponowany);

        const QString plik = folder.filePath(c.proponowany);
        ScriptedUi::expectFile(plik);
        ASSERT_TRUE(drukuj_formularz(c.form));
        EXPECT_EQ(ScriptedUi::log().size(), 2) << "no message";
        const QString tekst = platform_print_test::pdfText(plik);
        for (const QString &t : c.teksty)
            EXPECT_TRUE(tekst.contains(t)) << t.toStdString() << "\n" << tekst.toStdString();
    }
    common::resetPrintState();
}

TEST_F(LayoutsTest, ThePreviewScrollsTheWholePage)
{
    EXPECT_EQ(scrollMaximum(interestNoteForm(nota(1), Dzis)), 8008);
    EXPECT_EQ(scrollMaximum(paymentDemandForm(wezwanie(1), Dzis)), 8242);
    EXPECT_EQ(scrollMaximum(interestNoteForm(nota(16), Dzis)), 14415 + 8008);
}

class LayoutFillTest : public SettlementsTest, protected Recorded {};

// The fillings read their rows whole: the note by number and suffix, the demand by the chosen
// documents in their order, one deleted meanwhile left out.
TEST_F(LayoutFillTest, TheFillingsReadWhatTheyPrint)
{
    const auto wiersz = [&](qint32 numer, const QString &roz, const char *odsetki) {
        db->insert(u"noty_odsetkowe"_s, {{u"numer_Noty"_s, numer}, {u"numer_Noty_roz"_s, roz},
                                         {u"numer_FV"_s, u"FVS 1/2025"_s},
                                         {u"naliczane_odsetki"_s, QVariant::fromValue(cur(odsetki))},
                                         {u"KLIENT_NAZWA"_s, u"Nowak"_s}});
    };
    wiersz(3, u"/ 2024"_s, "100");
    wiersz(3, u"/ 2025"_s, "7");
    wiersz(3, u"/ 2025"_s, "8");
    const LayoutForm n = wypelnij_formularz(*db, {FormularzNoty, {3, u"/ 2025"_s}, {}}, dzis);
    walkLayout(n, dev);
    EXPECT_TRUE(drawn(u"Razem : 15,00 zł"_s, 1));
    EXPECT_EQ(n.pages.first().field(u"kl_nazw_01"_s)->text, u"Nowak"_s);

    const qint32 a = sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("10"))}});
    const qint32 b = sprzedaz(u"FVS"_s, u"2/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("20"))}});
    const qint32 c = sprzedaz(u"FVS"_s, u"3/2025"_s);
    db->remove(u"dokumenty_sprzedazy"_s, u"ID"_s, c);
    walkLayout(wypelnij_formularz(*db, {FormularzWezwania, {}, {b, c, a}}, dzis), dev);
    EXPECT_TRUE(drawnAt(u"FVS 2/2025"_s, QPointF(1800, 4810)));
    EXPECT_TRUE(drawnAt(u"FVS 1/2025"_s, QPointF(1800, 5110)));
    EXPECT_TRUE(drawn(u"Razem : 30,00"_s, 1));
}

} // namespace
