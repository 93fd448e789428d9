/*
 * Checks the receipt from the stored document down to the single driver calls. Most tests store a
 * document, script the messages they expect, print, and then read the journal of the test driver:
 * which calls were made, with what arguments and results. Settings and refusals are set on the
 * fixture before the driver is used, and resetting the driver starts a new journal. The last tests
 * go through ParagonFiskalny instead of the free function, to cover a second request during a
 * running receipt and a driver that loads late.
 */
#include "magazyn/fiscal/DeklaracjeFunkcjiPOSNET.h"
#include "tests/support/CompanyFileCheck.h"
#include "magazyn/fiscal/ParagonFiskalny.h"
#include "magazyn/fiscal/tests/FiscalFixture.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <functional>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn::test {
namespace {

namespace D = DeklaracjeFunkcjiPOSNET;
using components::fiscal::JournalEntry;
constexpr qint32 No = IFiscalPrinter::NoRate;

// drukuj calls the free function directly, so the one-at-a-time flag of ParagonFiskalny plays no
// part in tests that use it. ostatni needs at least one dialog in the log.
class DrukujParagonTest : public FiscalTest {
protected:
    bool drukuj(qint32 id) { return D::DrukujParagon(&drukarka(), id); }
    const ShownDialog &ostatni() const { return ScriptedUi::log().constLast(); }
};

TEST(LiteraPTU, TheFirstOfSixSlotsWhoseRateReadsAsTheTextGivesTheLetter)
{
    // 800 stands in slots 2 and 5 to show that the earlier one wins, so "8" gives B. 900 stands in
    // slot 7, so "9" must find nothing.
    const IFiscalPrinter::PtuRates stawki{2300, 800, 550, 0, 800, 700, 900};
    const struct {
        const char *stawka;
        const char *litera;
    } cases[] = {{"23", "A"}, {"8", "B"}, {"5,5", "C"}, {"0", "D"}, {"7", "F"}, {"zw", "Z"}};
    for (const auto &c : cases)
        EXPECT_EQ(D::LiteraPTU(stawki, QString::fromUtf8(c.stawka)), QString::fromUtf8(c.litera)) << c.stawka;
    // Checked before the failing texts below, whose messages would fill the log.
    EXPECT_TRUE(ScriptedUi::log().isEmpty());

    // slot 7 is never compared; the text must read exactly as the rate does
    for (const QString &stawka : {u"9"_s, u"ZW"_s, u"23,0"_s, u""_s}) {
        ScriptedUi::expectText(u"Nie znaleziono odpowiedniej stawki VAT - "_s + stawka, vbOK);
        EXPECT_EQ(D::LiteraPTU(stawki, stawka), QString()) << stawka.toStdString();
        EXPECT_EQ(ScriptedUi::log().constLast().flags, vbOKOnly);
        // LiteraPTU gives its message no flags and no title, unlike the other printer messages, so
        // the application's title is expected.
        EXPECT_EQ(ScriptedUi::log().constLast().title, AppTitle());
    }
    // a slot that holds no rate matches nothing
    EXPECT_EQ(D::LiteraPTU({No, 800, No, No, No, No, No}, u"8"_s), u"B"_s);
}

TEST_F(DrukujParagonTest, OneDocumentIsOneTransactionWithTheLettersOfItsRates)
{
    ustawienia.ptu = {2300, 800, No, No, No, No, No};
    const qint32 id = dokument({{u"Chleb"_s, {}, "1", "4", u"23"_s},
                                {u"Mleko"_s, {}, "1", "3", u"8"_s},
                                {u"Porada"_s, {}, "1", "5", u"zw"_s}});
    EXPECT_TRUE(drukuj(id));
    // Each entry is a call and its result, 1 for accepted and 0 for refused. Reading the status
    // and converting texts do not appear in the journal, so they are absent from these lists.
    EXPECT_EQ(wywolania(),
              (QStringList{u"DfConnect 1"_s, u"DfTrsHdr 1"_s, u"DfTrsLnSmp 1"_s, u"DfTrsLnSmp 1"_s,
                           u"DfTrsLnSmp 1"_s, u"DfTrsExitOkExt 1"_s, u"DfDisconnect 1"_s}));
    QString litery;
    for (const JournalEntry &e : wpisy(u"DfTrsLnSmp"_s))
        litery += QChar(e.arg(u"ptu"_s).value<char>());
    EXPECT_EQ(litery, u"ABZ"_s);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// The unknown rate is on the first line and a good one follows; no header is sent, and therefore
// no cancel either.
TEST_F(DrukujParagonTest, ARateWithoutALetterStopsTheReceiptBeforeTheHeader)
{
    ustawienia.ptu = {2300, 800, No, No, No, No, No};
    const qint32 id = dokument({{u"Chleb"_s, {}, "1", "4", u"5"_s}, {u"Mleko"_s, {}, "1", "3", u"23"_s}});
    ScriptedUi::expectText(u"Nie znaleziono odpowiedniej stawki VAT - 5"_s, vbOK);
    EXPECT_FALSE(drukuj(id));
    EXPECT_EQ(wywolania(), (QStringList{u"DfConnect 1"_s, u"DfDisconnect 1"_s}));
}

TEST_F(DrukujParagonTest, AmountsAreWholeGroszeRoundedAsTheirRulesSay)
{
    // Case by case: 12.345 goes down to the even 12.34, and 12.355 up to 12.36. 3.99 times 2.5 is
    // 9.975, which gives 998. 0.125 becomes 0.12 before it is multiplied, so three give 36 and not
    // 38. -2.005 goes to the even -2.00.
    const struct {
        const char *cena, *ilosc;
        const char *iloscTekst;
        qint64 cenaGr, wartoscGr;
    } cases[] = {
        // the price halves to even; the value is that price times the quantity, halves away from zero
        {"12.345", "1", "1", 1234, 1234}, {"12.355", "1", "1", 1236, 1236}, {"3.99", "2.5", "2.5", 399, 998},
        {"0.125", "3", "3", 12, 36},      {"-2.005", "1", "1", -200, -200},
    };
    QList<Linia> linie;
    for (const auto &c : cases)
        linie.append({u"Towar"_s, {}, c.ilosc, c.cena, u"23"_s});
    // The stored total 99.995 rounds to 100.00 and the payment 100.005 to 100.01. They differ, so
    // the document does not count as paid in full and the payment goes out as 10001.
    ASSERT_TRUE(drukuj(dokument(linie, "99.995", "100.005")));

    const auto wyslane = wpisy(u"DfTrsLnSmp"_s);
    ASSERT_EQ(wyslane.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < wyslane.size(); ++i) {
        SCOPED_TRACE(cases[i].cena);
        EXPECT_EQ(wyslane[i].arg(u"number"_s).toInt(), i + 1);
        EXPECT_EQ(wyslane[i].arg(u"quantity"_s).toByteArray(), QByteArray(cases[i].iloscTekst));
        EXPECT_EQ(wyslane[i].arg(u"price"_s).toLongLong(), cases[i].cenaGr);
        EXPECT_EQ(wyslane[i].arg(u"value"_s).toLongLong(), cases[i].wartoscGr);
    }
    const JournalEntry zamkniecie = wpisy(u"DfTrsExitOkExt"_s).value(0);
    EXPECT_EQ(zamkniecie.arg(u"paid"_s).toLongLong(), 10001) << "not paid in full: what was paid";
    // 1234 + 1236 + 998 + 36 - 200 = 3304.
    EXPECT_EQ(zamkniecie.arg(u"total"_s).toLongLong(), 3304) << "the lines' values, not the stored 99,995";
    EXPECT_EQ(zamkniecie.arg(u"code"_s).toByteArray(), QByteArray("00A"));
}

// The count is the last line in use; all three lines go to the printer in Mazovia.
TEST_F(DrukujParagonTest, HeaderAndFooterCountTheLastLineInUse)
{
    // A line of spaces counts as empty for the number of lines, yet its text is still sent, as the
    // size check in the loop shows for the case "none".
    const struct {
        const char *name;
        QString naglowki[3], stopki[3];
        qint64 liczbaNaglowkow, liczbaStopek;
    } cases[] = {
        {"only the first", {u"Sklep Żółw"_s, {}, {}}, {}, 1, 0},
        {"only the third", {{}, {}, u"ul. Długa"_s}, {{}, {}, u"Zapraszamy"_s}, 3, 3},
        {"none", {{}, u"   "_s, {}}, {}, 0, 0},
        {"footer as line 2", {}, {{}, u"Dziękujemy"_s, {}}, 0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) {
            ustaw(u"df_naglowek%1"_s.arg(i + 1), c.naglowki[i]);
            ustaw(u"df_stopka%1"_s.arg(i + 1), c.stopki[i]);
        }
        // One driver serves all the cases and its journal keeps growing, so entries are found from
        // its size before the print. A one-line receipt adds the connect at +0, the header at +1,
        // the line at +2 and the closing at +3.
        const qsizetype przed = drukarka().journal().size();
        ASSERT_TRUE(drukuj(dokument({{u"Chleb"_s}})));
        const JournalEntry naglowek = drukarka().journal()[przed + 1];
        const JournalEntry stopka = drukarka().journal()[przed + 3];
        ASSERT_EQ(naglowek.call, u"DfTrsHdr"_s);
        ASSERT_EQ(stopka.call, u"DfTrsExitOkExt"_s);
        EXPECT_EQ(naglowek.arg(u"lines"_s).toLongLong(), c.liczbaNaglowkow);
        EXPECT_EQ(stopka.arg(u"lines"_s).toLongLong(), c.liczbaStopek);
        for (int i = 0; i < 3; ++i) {
            const QString linia = u"line%1"_s.arg(i + 1), stopkaN = u"footer%1"_s.arg(i + 1);
            ASSERT_TRUE(naglowek.arg(linia).isValid());
            ASSERT_TRUE(stopka.arg(stopkaN).isValid());
            // Mazovia takes one byte for each character, so the length in bytes equals the length
            // of the text, Polish letters included.
            EXPECT_EQ(naglowek.arg(linia).toByteArray().size(), c.naglowki[i].size());
        }
    }
    const JournalEntry ostatnia = wpisy(u"DfTrsExitOkExt"_s).constLast();
    EXPECT_EQ(ostatnia.arg(u"footer2"_s).toByteArray().toHex(' ').toUpper(), "44 7A 69 91 6B 75 6A 65 6D 79");
    EXPECT_EQ(wpisy(u"DfTrsHdr"_s).constFirst().arg(u"line1"_s).toByteArray().toHex(' ').toUpper(),
              "53 6B 6C 65 70 20 A1 A2 92 77"); // "Sklep Żółw"
}

TEST_F(DrukujParagonTest, NamesAreCutTo38CharactersAndSentInMazovia)
{
    const QString usluga = u"Naprawa ekspresu do kawy z dojazdem 39z"_s;
    ASSERT_EQ(usluga.size(), 39);
    // The three lines cover the choice of name: a null goods name gives way to the service name, a
    // filled one wins over it, and an empty one wins as well. The first is 39 characters long, so
    // its final "z" is cut off.
    ASSERT_TRUE(drukuj(dokument({{{}, usluga, "1", "10", u"23"_s},
                                 {u"Gwóźdź 'X'"_s, u"usługa"_s, "1", "1", u"23"_s},
                                 {u""_s, u"nie ta"_s, "1", "1", u"23"_s}})));
    const auto wyslane = wpisy(u"DfTrsLnSmp"_s);
    ASSERT_EQ(wyslane.size(), 3);
    EXPECT_EQ(wyslane[0].arg(u"name"_s).toByteArray(), usluga.left(38).toLatin1());
    EXPECT_EQ(wyslane[1].arg(u"name"_s).toByteArray().toHex(' ').toUpper(), "47 77 A2 A6 64 A6 20 27 58 27");
    EXPECT_EQ(wyslane[2].arg(u"name"_s).toByteArray(), QByteArray()); // an empty name is a value
}

TEST_F(DrukujParagonTest, ThePortIsTheSettingAndPortOneWithoutIt)
{
    ustawienia.ports = {1, 3};
    ustaw(u"df_port"_s, 3);
    ASSERT_TRUE(drukuj(dokument({{u"Chleb"_s}})));
    // Without the column the setting cannot be found, and the default of 1 that DrukujParagon
    // passes takes effect.
    db->execute(u"ALTER TABLE tParametry DROP COLUMN df_port"_s);
    ASSERT_TRUE(drukuj(dokument({{u"Chleb"_s}})));
    const auto polaczenia = wpisy(u"DfConnect"_s);
    ASSERT_EQ(polaczenia.size(), 2);
    EXPECT_EQ(polaczenia[0].arg(u"port"_s).toInt(), 3);
    EXPECT_EQ(polaczenia[1].arg(u"port"_s).toInt(), 1);
}

TEST_F(DrukujParagonTest, APortThatDoesNotOpenIsAFailure)
{
    ustawienia.ports = {};
    const qint32 id = dokument({{u"Chleb"_s}});
    ScriptedUi::expectText(u"Błąd podczas otwarcia portu"_s, vbOK);
    EXPECT_FALSE(drukuj(id));
    EXPECT_EQ(ostatni().title, u"Drukarka fiskalna"_s);
    EXPECT_EQ(ostatni().flags, vbExclamation);
    // The disconnect is expected even though the connect was refused.
    EXPECT_EQ(wywolania(), (QStringList{u"DfConnect 0"_s, u"DfDisconnect 1"_s}));

    // a driver that cannot be loaded says the same
    ScriptedUi::expectText(u"Błąd podczas otwarcia portu"_s, vbOK);
    EXPECT_FALSE(D::DrukujParagon(nullptr, id));
    EXPECT_EQ(ostatni().title, u"Drukarka fiskalna"_s);
}

// Every call is checked: a refusal before the transaction ends the receipt, one inside it cancels
// the transaction; once the closing was accepted the receipt is printed.
TEST_F(DrukujParagonTest, ARefusalCancelsTheOpenTransaction)
{
    // Each entry in odmowa names a driver call and, after a colon, which of its calls is refused;
    // a comma separates several. The fourth DfWin2Maz is the first goods name, because the three
    // header lines are converted before it, empty ones included.
    const struct {
        const char *odmowa;
        QStringList wywolania;
        const char *komunikat;
        bool wynik;
    } cases[] = {
        {"DfTrsLnSmp:2",
         {u"DfConnect 1"_s, u"DfTrsHdr 1"_s, u"DfTrsLnSmp 1"_s, u"DfTrsLnSmp 0"_s, u"DfTrsCancel 1"_s,
          u"DfDisconnect 1"_s},
         "Drukarka fiskalna odrzuciła pozycję nr 2 paragonu. Paragon został anulowany.",
         false},
        {"DfTrsExitOkExt",
         {u"DfConnect 1"_s, u"DfTrsHdr 1"_s, u"DfTrsLnSmp 1"_s, u"DfTrsLnSmp 1"_s, u"DfTrsExitOkExt 0"_s,
          u"DfTrsCancel 1"_s, u"DfDisconnect 1"_s},
         "Drukarka fiskalna nie zamknęła paragonu. Paragon został anulowany.",
         false},
        {"DfTrsLnSmp:1,DfTrsCancel",
         {u"DfConnect 1"_s, u"DfTrsHdr 1"_s, u"DfTrsLnSmp 0"_s, u"DfTrsCancel 0"_s, u"DfDisconnect 1"_s},
         "Nie udało się anulować paragonu",
         false},
        {"DfTrsHdr", {u"DfConnect 1"_s, u"DfTrsHdr 0"_s, u"DfDisconnect 1"_s}, "nie rozpoczęła paragonu", false},
        {"DfFStRqDecode", {u"DfConnect 1"_s, u"DfDisconnect 1"_s}, "Nie można odczytać stanu drukarki", false},
        {"DfWin2Maz:4", {u"DfConnect 1"_s, u"DfDisconnect 1"_s}, "nie przyjęła tekstu „Chleb”", false},
        {"DfDisconnect",
         {u"DfConnect 1"_s, u"DfTrsHdr 1"_s, u"DfTrsLnSmp 1"_s, u"DfTrsLnSmp 1"_s, u"DfTrsExitOkExt 1"_s,
          u"DfDisconnect 0"_s},
         "Paragon został wydrukowany, ale nie udało się zamknąć połączenia",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.odmowa);
        components::fiscal::DriverSettings s;
        for (const QString &o : QString::fromUtf8(c.odmowa).split(u','))
            s.refusals.append({o.section(u':', 0, 0), o.section(u':', 1).toInt()});
        ustawienia = s;
        // Dropping the driver makes the new refusals take effect and empties the journal, so the
        // expected lists hold only this case's calls.
        sterownik.reset();
        const qint32 id = dokument({{u"Chleb"_s}, {u"Mleko"_s}});
        // Some of the expected texts are only a part of the message shown.
        ScriptedUi::expectText(QString::fromUtf8(c.komunikat), vbOK);
        EXPECT_EQ(drukuj(id), c.wynik);
        EXPECT_EQ(ostatni().title, u"Drukarka fiskalna"_s);
        EXPECT_EQ(wywolania(), c.wywolania);
        // marked printed only once the printer closed it; otherwise due again
        EXPECT_EQ(db->scalar(u"SELECT FISKALNY FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}), QVariant(c.wynik ? 1 : 0));
    }
}

TEST_F(DrukujParagonTest, ARetryAfterARefusedLinePrintsOneReceipt)
{
    // Only the second DfTrsLnSmp is refused. The driver is not reset between the attempts, so the
    // retry's three lines are calls 3 to 5 and pass.
    ustawienia.refusals = {{u"DfTrsLnSmp"_s, 2}};
    const qint32 id = dokument({{u"Chleb"_s}, {u"Mleko"_s}, {u"Masło"_s}});
    ScriptedUi::expectText(u"odrzuciła pozycję nr 2"_s, vbOK);
    ASSERT_FALSE(drukuj(id));
    // The retry can claim the document again only because the failed attempt ended by recording
    // that nothing was printed.
    ASSERT_TRUE(drukuj(id));
    int paragony = 0;
    // Counts accepted closings, since a closing that the printer refused would be in the journal
    // as well.
    for (const JournalEntry &e : wpisy(u"DfTrsExitOkExt"_s))
        paragony += e.result != 0;
    EXPECT_EQ(paragony, 1);
    EXPECT_EQ(wpisy(u"DfTrsCancel"_s).size(), 1);
}

// What the printer cannot take is found before anything reaches it.
TEST_F(DrukujParagonTest, LinesAreCheckedBeforeTheHeader)
{
    QList<Linia> maks, zaDuzo;
    // The first 255 lines go to maks and the remaining one to zaDuzo, which then gets maks put in
    // front of it and holds 256.
    for (int i = 0; i < 256; ++i)
        (i < 255 ? maks : zaDuzo).append({u"Towar %1"_s.arg(i)});
    zaDuzo = maks + zaDuzo;
    // Each amount breaks one limit alone, the largest 32-bit number being 2147483647. Three at
    // 10000000 have a price of 1000000000 grosze, which fits, and a value of 3000000000, which
    // does not. A tenth at 30000000 is the reverse. Two lines of 2000000000 each fit, but their
    // sum does not.
    const struct {
        const char *name;
        std::function<qint32()> zapisz;
        const char *komunikat;
    } cases[] = {
        {"256 lines", [&] { return dokument(zaDuzo); },
         "Dokument ma 256 pozycji, a paragon fiskalny mieści najwyżej 255."},
        {"a value over 32 bits",
         [&] {
             return dokument({{u"Chleb"_s}, {u"Złoto"_s, {}, "3", "10000000"}});
         },
         "Kwota pozycji nr 2 nie mieści się w zakresie drukarki fiskalnej."},
        {"a price over 32 bits",
         [&] {
             return dokument({{u"Złoto"_s, {}, "0.1", "30000000"}});
         },
         "Kwota pozycji nr 1 nie mieści się w zakresie drukarki fiskalnej."},
        {"a total over 32 bits",
         [&] {
             return dokument({{u"Złoto"_s, {}, "1", "20000000"}, {u"Złoto"_s, {}, "1", "20000000"}});
         },
         "Kwota dokumentu nie mieści się w zakresie drukarki fiskalnej."},
        {"no line", [&] { return dokument({}); },
         "Dokument nie ma pozycji do wydrukowania na paragonie fiskalnym."},
        {"no document", [] { return 999; }, "Nie znaleziono dokumentu do wydrukowania na paragonie fiskalnym."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sterownik.reset();
        const qint32 id = c.zapisz();
        ScriptedUi::expectText(QString::fromUtf8(c.komunikat), vbOK);
        EXPECT_FALSE(drukuj(id));
        EXPECT_EQ(wywolania(), (QStringList{u"DfConnect 1"_s, u"DfDisconnect 1"_s}));
    }
    // The largest allowed receipt goes through, which shows that the limit of 255 is inclusive and
    // that the last line number still fits its byte.
    sterownik.reset();
    ASSERT_TRUE(drukuj(dokument(maks)));
    EXPECT_EQ(wpisy(u"DfTrsLnSmp"_s).constLast().arg(u"number"_s).toInt(), 255);
}

// Passes every call on to the journal driver; `przyPolaczeniu` runs before the connect.
class Posrednik final : public IFiscalPrinter {
public:
    // Keeps only a reference, so the wrapped driver must outlive this object.
    explicit Posrednik(IFiscalPrinter &d) : d(d) { }
    qint32 DfConnect(quint8 port) override
    {
        if (przyPolaczeniu)
            przyPolaczeniu();
        return d.DfConnect(port);
    }
    qint32 DfFStRqDecode(Status &s) override { return d.DfFStRqDecode(s); }
    qint32 DfWin2Maz(const QByteArray &w, QByteArray &m) override { return d.DfWin2Maz(w, m); }
    qint32 DfTrsHdr(quint8 a, quint8 n, const QByteArray &l1, const QByteArray &l2, const QByteArray &l3) override
    {
        return d.DfTrsHdr(a, n, l1, l2, l3);
    }
    qint32 DfTrsLnSmp(quint8 n, const QByteArray &t, const QByteArray &q, quint8 p, qint32 c, qint32 v) override
    {
        return d.DfTrsLnSmp(n, t, q, p, c, v);
    }
    qint32 DfTrsExitOkExt(quint8 a, quint8 n, quint8 o, const QByteArray &k, const QByteArray &s1,
                          const QByteArray &s2, const QByteArray &s3, qint32 w, qint32 s) override
    {
        return d.DfTrsExitOkExt(a, n, o, k, s1, s2, s3, w, s);
    }
    qint32 DfTrsCancel() override { return d.DfTrsCancel(); }
    qint32 DfDisconnect() override { return d.DfDisconnect(); }

    std::function<void()> przyPolaczeniu;

private:
    IFiscalPrinter &d;
};

TEST_F(DrukujParagonTest, AReceiptAskedForWhileOneRunsIsRefused)
{
    Posrednik posrednik(drukarka());
    ParagonFiskalny paragon([&] { return &posrednik; });
    const qint32 id = dokument({{u"Chleb"_s}});
    // The counter lets only the first connect ask for a second receipt. Without it, a nested call
    // that was not refused would connect and ask again without end, and the later receipt in this
    // test would nest one too.
    int proby = 0;
    // Starts as true, so the false expected below can only come from the nested call.
    bool drugi = true;
    posrednik.przyPolaczeniu = [&] {
        // By now the outer call has raised its flag and is inside DfConnect. The nested one is
        // turned away before it asks for the driver, so it adds nothing to the journal.
        if (++proby == 1)
            drugi = paragon.DrukujParagon(id);
    };
    ScriptedUi::expectText(u"Trwa wystawianie innego paragonu fiskalnego."_s, vbOK);
    EXPECT_TRUE(paragon.DrukujParagon(id));
    EXPECT_FALSE(drugi);
    EXPECT_EQ(wpisy(u"DfTrsExitOkExt"_s).size(), 1);
    EXPECT_TRUE(paragon.DrukujParagon(dokument({{u"Mleko"_s}}))); // the first one has ended
}

TEST_F(DrukujParagonTest, ADriverThatCannotBeLoadedIsTriedAgainOnTheNextReceipt)
{
    bool zaladowany = false;
    // The function is asked at each receipt and sees the current value of zaladowany; a driver
    // remembered from the first call would stay null.
    ParagonFiskalny paragon([&]() -> IFiscalPrinter * { return zaladowany ? &drukarka() : nullptr; });
    const qint32 id = dokument({{u"Chleb"_s}});
    ScriptedUi::expectText(u"Błąd podczas otwarcia portu"_s, vbOK);
    // The missing driver is noticed before the document is claimed, so the same document can be
    // printed straight afterwards.
    EXPECT_FALSE(paragon.DrukujParagon(id));
    zaladowany = true;
    EXPECT_TRUE(paragon.DrukujParagon(id));
}

} // namespace
} // namespace magazyn::test
