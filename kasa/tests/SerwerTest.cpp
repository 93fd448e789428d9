// The automation server: the payment call in process (its checks, the slip, the balance, the
// counter, the print after the commit), one KW through the proxy and the real program, and a
// window and a server call on one desk never sharing a number.
#include "tests/support/CompanyFileCheck.h"
#include "common/print/PrintState.h"
#include "interfaces/KasaServerProxy.h"
#include "interfaces/PaymentIdentityWire.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/Globals.h"
#include "kasa/server/clsSerwer.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include "kasa/schema/PoprawBaze.h"
#include "tests/support/PlikiFirm.h"
#include "platform/print/tests/PdfText.h"
#include "tests/support/QtPrint.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kasa;
using platform::ui::ScriptedUi;

namespace {

// Each test starts from a valid payment given by platnosc(), changes what its case is about and
// hands it to the server, either in this process through wystaw() or to the started program
// through KasaServerProxy. The server opens the file by its path, while db_ is a connection of the
// test's own, used to prepare the data and to read the result. What a test sees through db_ is
// therefore what the server has committed.
class Serwer : public ::testing::Test {
protected:
    // The globals and the print state belong to the whole process, so they are reset before the
    // file is made and opened; a test must not begin with what an earlier one left.
    void SetUp() override
    {
        resetGlobals();
        common::resetPrintState();
        path_ = dir_.filePath(u"kasa.mdb"_s);
        kasa_test::NowaFirma(path_);
        db_ = platform::db::Database::open(path_);
    }
    // Runs before the members are destroyed, so the globals are reset while db_, which a test may
    // have put into them as a plain pointer, still exists.
    void TearDown() override
    {
        common::resetPrintState();
        resetGlobals();
    }

    // A payment that passes each check, stored but not printed. The warehouse's desk 3 differs
    // from the desk 2 that pays, so a mix-up of the two would show in the balances, and the name
    // carries an apostrophe and Polish letters to go through SQL and JSON.
    ParametryPlatnosci platnosc(const QString &rodzaj = u"KW"_s) const
    {
        ParametryPlatnosci p;
        p.baza = path_;
        p.zapisz = true;
        p.drukuj = false;
        p.rodzaj = rodzaj;
        p.nrKasyMagazynu = 3;
        p.nazwa = u"Hurtownia O'Neil Żółć"_s;
        p.ulica = u"Długa 1"_s;
        p.kod = u"00-950"_s;
        p.miasto = u"Łódź"_s;
        p.nip = u"123-45-67-890"_s;
        p.rodzajDokumentu = u"FVS"_s;
        p.dokument = u"FV/1/2024 z dnia: 30-12-2024"_s; // with its prefix the 50 characters of a line
        p.kwota = Currency::fromDouble(10.12);
        p.data = QDate(2024, 12, 30);
        p.kasa = 2;
        return p;
    }
    // Turns the parameters into the same list of 15 items that the proxy builds, so the server's
    // checks of that list are exercised without starting a program.
    clsSerwer::Wynik wystaw(const ParametryPlatnosci &p) { return clsSerwer::WystawPlatnosc(KasaServerProxy::Pozycje(p)); }
    QVariant kol(const QString &sql, const QVariantList &p = {}) { return db_->scalar(sql, p); }

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<platform::db::Database> db_;
};

TEST_F(Serwer, AKwPaymentTakesTheCounterAndLowersTheCash)
{
    // A counter of 0 must not produce a slip numbered 0: the first number given is 1 and the next
    // one 2.
    db_->execute(u"UPDATE KASY SET NR_KW = 0 WHERE ID = 2"_s);
    const clsSerwer::Wynik w = wystaw(platnosc());
    ASSERT_TRUE(w.wynik) << w.powod.toStdString();
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << "no box for a KW";
    EXPECT_EQ(w.dokument.numer, 1);
    EXPECT_EQ(w.dokument.sufiks, u"02/2024"_s) << "the year of the slip's date";
    EXPECT_EQ(basKasa::NastepnyNumer(*db_, u"KW"_s, 2, 2024), 2);
    EXPECT_EQ(kol(u"SELECT STAN FROM KASY WHERE ID = 2"_s).value<Currency>(), -Currency::fromDouble(10.12));
    auto rs = db_->query(u"SELECT RODZAJ, WARTOSC, KLIENT_NAZWA, NR_KASY, DATA_DOKUMENTU FROM KPKW WHERE ID = ?"_s,
                         {w.dokument.id});
    EXPECT_EQ(rs.getString(0), u"KW"_s);
    EXPECT_EQ(rs.getCurrency(1), Currency::fromDouble(10.12));
    EXPECT_EQ(rs.getString(2), u"Hurtownia O'Neil Żółć"_s);
    EXPECT_EQ(rs.getInt(3), 2);
    EXPECT_EQ(rs.getDate(4), QDate(2024, 12, 30));
    // Lets go of the finished query. In SQLite an open read on one connection can hold off a
    // commit on another, and the server writes through its own.
    rs = {};
    rs = db_->query(u"SELECT TRESC, WARTOSC FROM KPKW_LISTA WHERE KPKW_ID = ?"_s, {w.dokument.id});
    EXPECT_EQ(rs.getString(0), u"Zapł. za f-rę VAT nr: FV/1/2024 z dnia: 30-12-2024"_s);
    EXPECT_EQ(rs.getCurrency(1), Currency::fromDouble(10.12));
    rs = {};

    // the same customer again is found, not added; the box, once the slip is stored, names it
    // and the desk as kasa shows them
    const QString kasa = kol(u"SELECT NAZWA FROM KASY WHERE ID = 2"_s).toString();
    // The answer has to be queued before the call, because the box opens inside it. The check
    // passed along runs while the box is up, which is how the test knows that the slip was stored
    // by then. The KP has number 1 although KW 1 exists, since each kind has its own series.
    ScriptedUi::expectText(u"Zapis dokumentu KP do kasy\r\n\r\nZapisano dokument KP 1/02/2024 na 10,12 zł w kasie %1."_s
                               .arg(kasa),
                           platform::ui::vbOK, [this] {
                               EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE RODZAJ = 'KP'"_s).toInt(), 1)
                                   << "the box follows the save";
                           });
    // The kind is accepted in lower case and comes back as KP.
    const clsSerwer::Wynik kp = wystaw(platnosc(u"kp"_s));
    ASSERT_TRUE(kp.wynik);
    EXPECT_EQ(kp.dokument.rodzaj, u"KP"_s);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KONTRAHENCI"_s).toInt(), 1);
    // The KP brings in the 10.12 that the KW paid out, so the desk is back at zero.
    EXPECT_EQ(kol(u"SELECT STAN FROM KASY WHERE ID = 2"_s).value<Currency>(), Currency());
}

// A company file the server cannot work on is answered with its reason, naming the file, and
// left as it was; the good one takes the payment.
class SerwerPliki : public Serwer, public ::testing::WithParamInterface<tests::PrzypadekPliku> { };

TEST_P(SerwerPliki, ARefusedFileIsAnsweredWithItsCauseAndNotWrittenTo)
{
    const tests::PrzypadekPliku p = GetParam();
    // The test's connection is closed before the file of the case is made from path_. From here on
    // db_ is empty, so kol() must not be used in this test.
    db_.reset();
    const QString sciezka = dir_.filePath(QString::fromLatin1(p.nazwa) + u".mdb"_s);
    // The change gives the file a structure version one above the program's own, which makes it a
    // file from a newer program.
    tests::zrobPlik(path_, sciezka, p.rodzaj, [](platform::db::Database &db) {
        db.execute(u"UPDATE tWersja SET Wersja = ?"_s, {WersjaStruktury + 1});
    });
    // The local variable hides the method of the same name, hence the call through this.
    ParametryPlatnosci platnosc = this->platnosc();
    platnosc.baza = sciezka;
    tests::sprawdzSerwer(sciezka, p, Aplikacja, WersjaStruktury, [&] {
        const clsSerwer::Wynik w = wystaw(platnosc);
        return std::pair{w.wynik, w.powod};
    });
}

INSTANTIATE_TEST_SUITE_P(Pliki, SerwerPliki, ::testing::ValuesIn(tests::PrzypadkiPlikow),
                         tests::nazwaPrzypadku);

TEST_F(Serwer, EveryItemIsCheckedBeforeAnythingIsWritten)
{
    // Makes 7 a number that is within 1 to 399 but has no desk behind it, so the range check
    // passes and the lookup has to refuse it.
    db_->execute(u"DELETE FROM KASY WHERE ID = 7"_s);
    // The balances joined into one text, compared again at the end, show that no refused call
    // moved the cash of a desk.
    const QString stany = db_->query(u"SELECT group_concat(STAN) FROM KASY"_s).getString(0);
    // Indexes count from 0 and messages from 1, so a[14] is item 15. Desk 65537 would turn into
    // desk 1 if it were cut to 16 bits. The long document number has 30 characters, which with the
    // 22 of its prefix makes 52, too many even after the date is dropped. The text with a NUL is
    // built with its length of 4, as it would otherwise end at the NUL.
    const struct {
        const char *name;
        std::function<void(QJsonArray &)> zmiana;
        QString powod;
        // The identity is passed beside the list, not in it. Undefined stands for a caller that
        // sends none, which is allowed, so those cases fail on their list alone.
        QJsonValue platnosc = QJsonValue::Undefined;
    } cases[] = {
        {"14 items", [](QJsonArray &a) { a.removeLast(); }, u"Przekazano 14 pozycji zamiast 15."_s},
        {"another kind", [](QJsonArray &a) { a[3] = u"RK"_s; }, u"tylko KP albo KW"_s},
        {"store as a text", [](QJsonArray &a) { a[1] = u"tak"_s; }, u"Pozycja 2 nie jest wartością logiczną"_s},
        {"store as a number", [](QJsonArray &a) { a[1] = 1; }, u"Pozycja 2 nie jest wartością logiczną"_s},
        {"print as null", [](QJsonArray &a) { a[2] = QJsonValue(); }, u"Pozycja 3 nie jest wartością logiczną"_s},
        {"desk 0", [](QJsonArray &a) { a[14] = 0; }, u"Numer kasy musi być liczbą całkowitą od 1 do 399 (podano 0)."_s},
        {"desk 400", [](QJsonArray &a) { a[14] = 400; }, u"od 1 do 399 (podano 400)"_s},
        {"desk 65537", [](QJsonArray &a) { a[14] = 65537; }, u"od 1 do 399 (podano 65537)"_s},
        {"desk without a row", [](QJsonArray &a) { a[14] = 7; }, u"Nie ma kasy numer 7."_s},
        {"a warehouse desk of -1", [](QJsonArray &a) { a[4] = -1; },
         u"Numer kasy magazynu (pozycja 5) musi być liczbą całkowitą od 1 do 399 (podano -1)."_s},
        {"a warehouse desk of 1.5", [](QJsonArray &a) { a[4] = 1.5; }, u"od 1 do 399 (podano 1.5)."_s},
        {"a warehouse desk of 1e300", [](QJsonArray &a) { a[4] = 1e300; }, u"Numer kasy magazynu (pozycja 5)"_s},
        {"a warehouse desk as a text", [](QJsonArray &a) { a[4] = u"3"_s; }, u"Numer kasy magazynu (pozycja 5)"_s},
        {"a kind of 10 000 characters", [](QJsonArray &a) { a[10] = QString(10000, u'F'); },
         u"Rodzaj zapłaconego dokumentu (pozycja 11) ma 10000 znaków, a może mieć najwyżej 28."_s},
        {"an empty kind", [](QJsonArray &a) { a[10] = u""_s; }, u"Nie podano rodzaju zapłaconego dokumentu"_s},
        {"a kind of blanks", [](QJsonArray &a) { a[10] = u"   "_s; }, u"Nie podano rodzaju zapłaconego dokumentu"_s},
        {"a kind with a NUL", [](QJsonArray &a) { a[10] = QString::fromUtf16(u"FV\0S", 4); },
         u"Rodzaj zapłaconego dokumentu (pozycja 11) zawiera znak sterujący."_s},
        {"a name over 100", [](QJsonArray &a) { a[5] = QString(101, u'n'); }, u"więcej niż 100 znaków"_s},
        {"a street over 40", [](QJsonArray &a) { a[6] = QString(41, u'u'); }, u"„Ulica” może mieć najwyżej 40"_s},
        {"a document number that does not fit the line",
         [](QJsonArray &a) { a[11] = u"FV/12/2024/SKLEP-POLNOC/ODDZ-3 z dnia: 02-01-2025"_s; },
         u"Treść płatności „Zapł. za f-rę VAT nr: FV/12/2024/SKLEP-POLNOC/ODDZ-3” ma 52 znaków, a może mieć najwyżej 50."_s},
        {"an amount as a number", [](QJsonArray &a) { a[12] = 10.5; }, u"Pozycja 13 nie jest kwotą."_s},
        {"a KW of minus 500", [](QJsonArray &a) { a[12] = u"-500.0000"_s; }, u"musi być większa od zera"_s},
        {"an amount of nothing", [](QJsonArray &a) { a[12] = u"0.0000"_s; }, u"musi być większa od zera"_s},
        {"less than a grosz", [](QJsonArray &a) { a[12] = u"0.0040"_s; }, u"musi być większa od zera"_s},
        {"an amount beyond the grosz", [](QJsonArray &a) { a[12] = u"30.0050"_s; },
         u"Kwota płatności 30.0050 ma więcej niż dwa miejsca po przecinku."_s},
        {"no date", [](QJsonArray &a) { a[13] = u"30-12-2024"_s; }, u"Pozycja 14 nie jest datą."_s},
        {"no path", [](QJsonArray &a) { a[0] = u""_s; }, u"Nie podano ścieżki bazy danych."_s},
        {"no database", [this](QJsonArray &a) { a[0] = dir_.filePath(u"brak.mdb"_s); },
         u"Nie ma pliku bazy danych „%1”."_s.arg(dir_.filePath(u"brak.mdb"_s))},
        {"a folder", [this](QJsonArray &a) { a[0] = dir_.path(); },
         u"„%1” to folder, a nie plik bazy danych firmy."_s.arg(dir_.path())},
        {"an identity without its id", [](QJsonArray &) {}, u"Tożsamość płatności"_s,
         QJsonObject{{u"firma"_s, u"f"_s}, {u"dokument"_s, u"d"_s}, {u"numer"_s, u"1/2024"_s},
                     {u"data"_s, u"2024-12-02"_s}, {u"zaplacono"_s, u"1.0000"_s}}},
        {"an identity of the company's file alone", [](QJsonArray &) {}, u"Tożsamość płatności nie jest obiektem"_s,
         QJsonObject{{u"firma"_s, u"firma.mdb"_s}, {u"dokument"_s, u"dokumenty_sprzedazy/FVS"_s}, {u"id"_s, 7},
                     {u"zaplacono"_s, u"1.0000"_s}}},
        {"an identity with a date that is none", [](QJsonArray &) {}, u"Tożsamość płatności nie jest obiektem"_s,
         QJsonObject{{u"firma"_s, u"f"_s}, {u"dokument"_s, u"d"_s}, {u"numer"_s, u"1/2024"_s},
                     {u"data"_s, u"02-12-2024"_s}, {u"id"_s, 7}, {u"zaplacono"_s, u"1.0000"_s}}},
        {"an identity without a company", [](QJsonArray &) {}, u"Tożsamość płatności nie podaje firmy"_s,
         tozsamoscNaDrucie({u" "_s, u"dokumenty_sprzedazy/FVS"_s, u"1/2024"_s, QDate(2024, 12, 2), 7, Currency()})},
        {"an identity too long", [](QJsonArray &) {}, u"dłuższa niż 255 znaków"_s,
         tozsamoscNaDrucie({QString(200, u'f'), u"dokumenty_sprzedazy/FVS"_s, u"1/2024"_s, QDate(2024, 12, 2), 7, Currency()})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a fresh valid list, so the reason returned can come only from that one
        // change.
        QJsonArray a = KasaServerProxy::Pozycje(platnosc());
        c.zmiana(a);
        const clsSerwer::Wynik w = clsSerwer::WystawPlatnosc(a, c.platnosc);
        EXPECT_FALSE(w.wynik);
        EXPECT_TRUE(w.powod.contains(c.powod)) << w.powod.toStdString();
    }
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 0);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW_LISTA"_s).toInt(), 0);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KONTRAHENCI"_s).toInt(), 0);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    // Opening a missing path with SQLite can create an empty file, so the server has to check that
    // the file exists before it opens it.
    EXPECT_FALSE(QFile::exists(dir_.filePath(u"brak.mdb"_s)));
    EXPECT_EQ(db_->query(u"SELECT group_concat(STAN) FROM KASY"_s).getString(0), stany);
}

TEST_F(Serwer, LineTextsAndTheNameSplitOverTwoLines)
{
    // Kinds without a text of their own get the plain "Zapł. za:". The comparison is by exact
    // case: fvs is not taken for FVS, although the kind of the slip itself may be written in lower
    // case.
    const struct {
        QString rodzaj;
        QString tresc;
    } cases[] = {{u"PAS"_s, u"Zapł. za paragon nr: P1"_s}, {u"RUS"_s, u"Zapł. za f-rę VAT nr: P1"_s},
                 {u"FVZ"_s, u"Zapł. za: P1"_s},           {u"fvs"_s, u"Zapł. za: P1"_s},
                 {u"FVSK"_s, u"Zapł. za: P1"_s}};
    for (const auto &c : cases) {
        ParametryPlatnosci p = platnosc();
        p.rodzajDokumentu = c.rodzaj;
        p.dokument = u"P1"_s;
        EXPECT_EQ(wystaw(p).dokument.tresc, c.tresc) << c.rodzaj.toStdString();
    }
    // a longer number keeps all of itself: the date is said shorter, or not at all
    const struct {
        // The prefix takes 22 of the 50 characters. FV/12/2024 with its full date would need 22 +
        // 10 + 19 = 51, so "dnia:" is dropped and 45 remain. FV/1234/2024/SKL needs 51 even with
        // the short date and loses it altogether. The last number fits without a date at 49.
        QString dokument, tresc;
    } dlugie[] = {{u"FV/1/2024 z dnia: 30-12-2024"_s, u"Zapł. za f-rę VAT nr: FV/1/2024 z dnia: 30-12-2024"_s},
                  {u"FV/12/2024 z dnia: 02-01-2025"_s, u"Zapł. za f-rę VAT nr: FV/12/2024 z 02-01-2025"_s},
                  {u"FV/1234/2024/SKL z dnia: 02-01-2025"_s, u"Zapł. za f-rę VAT nr: FV/1234/2024/SKL"_s},
                  {u"FV/1234/2024/SKLEP-POLNOC/3 z dnia: 02-01-2025"_s,
                   u"Zapł. za f-rę VAT nr: FV/1234/2024/SKLEP-POLNOC/3"_s}};
    for (const auto &c : dlugie) {
        ParametryPlatnosci p = platnosc();
        p.rodzajDokumentu = u"FVS"_s;
        p.dokument = c.dokument;
        EXPECT_EQ(wystaw(p).dokument.tresc, c.tresc);
    }
    ParametryPlatnosci p = platnosc();
    // The 56 characters are within the 100 allowed for a name but over the 50 of one line, so the
    // break falls exactly after the last "a".
    p.nazwa = QString(50, u'a') + u"Spółka"_s;
    const clsSerwer::Wynik w = wystaw(p);
    ASSERT_TRUE(w.wynik);
    auto rs = db_->query(u"SELECT KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ID FROM KPKW WHERE ID = ?"_s, {w.dokument.id});
    EXPECT_EQ(rs.getString(0), QString(50, u'a'));
    EXPECT_EQ(rs.getString(1), u"Spółka"_s);
    // Kept in a variable because the query is let go before the customer is looked up; the
    // customer must carry the same split as the slip.
    const qint32 klient = rs.getInt(2);
    rs = {};
    EXPECT_EQ(kol(u"SELECT NAZWA1 FROM KONTRAHENCI WHERE ID = ?"_s, {klient}).toString(), u"Spółka"_s);
}

// Nothing stored and a print asked: the slip prints with number 0, after no commit at all; a
// stored slip prints after its commit, through the printout of the server's slip.
TEST_F(Serwer, PrintsAfterTheCommitThroughItsPrintout)
{
    platform::print::RecorderDevice drukarka;
    common::SetProgramPrinter(&drukarka);
    QList<DokumentSerwera> wydrukowane;
    // The printout runs inside the server call. It counts the slips through the test's connection,
    // which cannot see an uncommitted row, so a print before the commit would find 0 where a
    // stored slip must give 1.
    common::registerPrintout(WydrukSerwera, [&](const common::PrintRequest &r, platform::print::PrintDevice &) {
        const auto *d = r.data<DokumentSerwera>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(db_->scalar(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), d->id ? 1 : 0) << "committed before";
        wydrukowane << *d;
    });
    ParametryPlatnosci p = platnosc();
    p.zapisz = false;
    p.drukuj = true;
    clsSerwer::Wynik w = wystaw(p);
    EXPECT_TRUE(w.wynik);
    EXPECT_TRUE(w.wydrukowany);
    p.zapisz = true;
    w = wystaw(p);
    EXPECT_TRUE(w.wydrukowany);
    ASSERT_EQ(wydrukowane.size(), 2);
    // Without storing, no number is taken from the series, yet the suffix is still made from the
    // desk and the date. The stored slip that follows gets 1, so the first print used up nothing.
    EXPECT_EQ(wydrukowane[0].numer, 0);
    EXPECT_EQ(wydrukowane[0].sufiks, u"02/2024"_s);
    EXPECT_EQ(wydrukowane[1].numer, 1);
    for (const DokumentSerwera &d : wydrukowane) {
        // By the time of the print the server's file is closed, so the company's data has to
        // travel with the slip; a printout cannot fetch it later.
        ASSERT_TRUE(d.firma.has_value()) << "the company block is read before the file closes";
        EXPECT_EQ(d.firma->nazwa, kol(u"SELECT NAZWA FROM FIRMA"_s).toString());
    }
    // The device is a local of this test, so the global pointer to it is cleared before it goes
    // out of scope.
    common::SetProgramPrinter(nullptr);
}

// A day the desk closed takes no payment: the KP is refused before its box is shown, with the
// reason, and nothing is stored.
TEST_F(Serwer, AClosedDayRefusesThePaymentBeforeItAsks)
{
    KpKw d;
    d.kasa = 2;
    d.data = QDate(2024, 12, 30);
    d.klient.nazwa = u"Utarg"_s;
    d.pozycje = {{u"Utarg"_s, Currency::fromUnits(50), {}}};
    ZapiszKpKw(*db_, d);
    // The day closed is the very date of the payment that platnosc() makes, so a payment dated on
    // the day of the balance is already refused.
    WykonajBilans(*db_, 2, QDate(2024, 12, 30));
    // A KP is used because a KW shows no box, and the empty log below would then prove nothing.
    const clsSerwer::Wynik w = wystaw(platnosc(u"KP"_s));
    EXPECT_FALSE(w.wynik);
    EXPECT_TRUE(w.powod.startsWith(u"Dokument nie został zapisany: Kasę zamknięto bilansem z dnia 30-12-2024."_s))
        << w.powod.toStdString();
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << "nothing asked";
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 1) << "the balance slip alone";
}

// Without a printer the slip prints into the PDF file the user names, as the program's own print
// does; a file not named prints nothing and says so.
TEST_F(Serwer, WithoutAPrinterTheSlipGoesToThePdfTheUserNames)
{
    common::SetProgramPrinter(nullptr);
    common::registerPrintout(WydrukSerwera, [](const common::PrintRequest &r, platform::print::PrintDevice &dev) {
        const auto *d = r.data<DokumentSerwera>();
        ASSERT_NE(d, nullptr);
        dev.setFontName(u"Arial"_s);
        dev.setFontSize(10);
        dev.setCurrentX(1000);
        dev.setCurrentY(1000);
        dev.print(u"KW nr %1/%2"_s.arg(d->numer).arg(d->sufiks));
        dev.endDoc();
    });
    ParametryPlatnosci p = platnosc();
    p.drukuj = true;
    // An empty name is the answer of a user who picks no file. The slip is stored all the same, so
    // the result is true while wydrukowany is false, and the reason speaks only of the print.
    ScriptedUi::expectFile(QString());
    clsSerwer::Wynik w = wystaw(p);
    EXPECT_TRUE(w.wynik);
    EXPECT_FALSE(w.wydrukowany);
    EXPECT_TRUE(w.powod.contains(u"Nie wybrano pliku PDF"_s)) << w.powod.toStdString();
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    // The suggested name comes from the slip's number, with the slashes of 1/02/2024 turned into
    // underscores because a file name cannot hold them.
    EXPECT_EQ(QFileInfo(ScriptedUi::log().at(0).defaultText).fileName(), u"KW 1_02_2024.pdf"_s);

    const QString plik = dir_.filePath(u"kw.pdf"_s);
    ScriptedUi::expectFile(plik);
    // The second call only prints, so the PDF must show number 0 and not the next number of the
    // series.
    p.zapisz = false;
    w = wystaw(p);
    EXPECT_TRUE(w.wydrukowany) << w.powod.toStdString();
    EXPECT_TRUE(platform_print_test::pdfText(plik).contains(u"KW nr 0/02/2024"_s)) << platform_print_test::pdfText(plik).toStdString();
}

// The program that the proxy starts: one KW end to end, and a desk shared with a window.
TEST_F(Serwer, AKwThroughTheProxyAndAWindowNeverShareANumber)
{
    // Here the server is a process of its own, so the file is shared between two programs as it is
    // in daily use.
    KasaServerProxy proxy(QStringLiteral(KASA_PROGRAM), dir_.path());
    // the window has prepared its next KW number of desk 2
    g().BazaDanych = db_.get();
    basKasa::LoadKasy(*db_);
    qint16 kasa = 2;
    // Preparing a number reserves nothing. The window holds 1, and the server is free to take the
    // same 1 before the window saves.
    const basKasa::NumerKasowy wOknie = basKasa::LoadRozNumeru(*db_, kasa, u"KW"_s, QDate(2024, 12, 30));
    EXPECT_EQ(wOknie.numer, 1);

    ASSERT_TRUE(proxy.WystawPlatnosc(platnosc())) << proxy.Powod().toStdString();
    EXPECT_EQ(proxy.OstatniDokument().rodzaj, u"KW"_s);
    EXPECT_EQ(proxy.OstatniDokument().numer, 1);
    EXPECT_EQ(proxy.OstatniDokument().sufiks, u"02/2024"_s);
    EXPECT_FALSE(proxy.OstatniDokument().wydrukowany);

    KpKw d;
    d.rodzaj = u"KW"_s;
    d.kasa = 2;
    // The window offers its outdated 1. ZapiszKpKw gives the slip the next free number, 2, instead
    // of storing a second KW 1, so a caller must use the number returned and not the one it passed
    // in.
    d.numer = wOknie.numer;
    d.data = QDate(2024, 12, 30);
    d.klient.nazwa = u"Kowalski"_s;
    d.pozycje = {{u"Zaliczka"_s, Currency::fromUnits(5), {}}};
    EXPECT_EQ(ZapiszKpKw(*db_, d).numer, 2) << "the server's number is not given again";
    EXPECT_EQ(kol(u"SELECT COUNT(DISTINCT NUMER) FROM KPKW WHERE RODZAJ = 'KW' AND NR_KASY = 2"_s).toInt(), 2);
    EXPECT_EQ(basKasa::NastepnyNumer(*db_, u"KW"_s, 2, 2024), 3);
}

TEST_F(Serwer, AProxyWithoutAProgramOrAReplySaysFalse)
{
    // The first program does not exist. The second starts and ends properly but only prints its
    // arguments, so an answer has to be recognised as a server's reply before it counts as
    // success.
    const struct {
        const char *name;
        QString program;
    } cases[] = {{"no program", dir_.filePath(u"brak/kasa"_s)}, {"no reply of a server", u"/bin/echo"_s}};
    for (const auto &c : cases) {
        KasaServerProxy proxy(c.program, dir_.path(), 5000);
        EXPECT_FALSE(proxy.WystawPlatnosc(platnosc())) << c.name;
        EXPECT_FALSE(proxy.Powod().isEmpty()) << c.name;
    }
    // The factory gives no proxy when the program is missing, so a caller must test the pointer
    // before using it.
    EXPECT_EQ(KasaServerProxy::utworz(dir_.filePath(u"brak/kasa"_s), dir_.path()), nullptr);
}

// A payment named by its caller is stored once: a server that dies between its commit and its
// answer leaves the caller with an unknown outcome, and the same payment handed over again is
// answered with the slip stored the first time, nothing stored twice.
TEST_F(Serwer, APaymentHandedOverAgainAfterALostAnswerIsNotStoredTwice)
{
    KasaServerProxy proxy(QStringLiteral(KASA_PROGRAM), dir_.path());
    ParametryPlatnosci p = platnosc();
    // These fields together name the payment, and the server recognises it by them. They have to
    // be the same at the second call, so p is not touched in between.
    p.platnosc = {u"5f0c2a4e-firma"_s, u"dokumenty_zakupu/FVZ"_s, u"3/2024"_s, QDate(2024, 12, 2), 12,
                  Currency::fromDouble(10.12)};
    // The started program inherits the environment and ends itself right after its commit. The
    // variable is removed at once, or the repeated call would lose its answer as well.
    qputenv("SUITE_SERVER_EXIT_AFTER_COMMIT", "1");
    const bool pierwszy = proxy.WystawPlatnosc(p);
    qunsetenv("SUITE_SERVER_EXIT_AFTER_COMMIT");
    EXPECT_FALSE(pierwszy);
    // An unknown outcome is kept apart from a refusal: the caller may not assume that nothing was
    // stored, and here one slip was.
    EXPECT_TRUE(proxy.WynikNieznany()) << proxy.Powod().toStdString();
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 1) << "the commit went through";

    ASSERT_TRUE(proxy.WystawPlatnosc(p)) << proxy.Powod().toStdString();
    EXPECT_FALSE(proxy.WynikNieznany());
    EXPECT_TRUE(proxy.OstatniDokument().juzWystawiony);
    // The answer carries the number of the first slip, which the caller never received, so it can
    // finish its own record as if the first answer had arrived.
    EXPECT_EQ(proxy.OstatniDokument().numer, kol(u"SELECT NUMER FROM KPKW"_s).toInt());
    EXPECT_TRUE(proxy.Powod().contains(u"była już wystawiona w programie Duve jako KW 1/02/2024"_s))
        << proxy.Powod().toStdString();
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 1);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW_LISTA"_s).toInt(), 1);
    EXPECT_EQ(kol(u"SELECT STAN FROM KASY WHERE ID = 2"_s).value<Currency>(), -Currency::fromDouble(10.12))
        << "paid out once";

    // another payment of the same document, and a caller that names none, are stored
    p.platnosc.zaplacono = Currency::fromDouble(20.2468);
    EXPECT_TRUE(proxy.WystawPlatnosc(p));
    EXPECT_FALSE(proxy.OstatniDokument().juzWystawiony);
    p.platnosc = {};
    EXPECT_TRUE(proxy.WystawPlatnosc(p));
    EXPECT_TRUE(proxy.WystawPlatnosc(p));
    // One slip from the repeated payment, one with another zaplacono and two without an identity
    // make 4. The last two calls are alike and both stored, because a payment without an identity
    // cannot be recognised.
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 4);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE ID_PLATNOSCI IS NULL"_s).toInt(), 2);
}

// Two desks handing over the same payment at the same moment: one slip, the other answered with it.
TEST_F(Serwer, TwoProcessesHandingOverOnePaymentStoreOneSlip)
{
    ParametryPlatnosci p = platnosc();
    p.platnosc = {u"5f0c2a4e-firma"_s, u"dokumenty_sprzedazy/FVS"_s, u"7/2024"_s, QDate(2024, 12, 2), 7,
                  Currency::fromDouble(10.12)};
    for (int runda = 0; runda < 5; ++runda) {
        SCOPED_TRACE(runda);
        // Each round needs a payment not seen before, so the id runs from 7 to 11. With the same
        // id, rounds after the first would merely find the stored slip and race over nothing.
        p.platnosc.id = 7 + runda;
        KasaServerProxy a(QStringLiteral(KASA_PROGRAM), dir_.path()), b(QStringLiteral(KASA_PROGRAM), dir_.path());
        bool wa = false, wb = false;
        // Each thread has its own proxy and result and only reads p. The join comes before b and
        // wb are read, since until then the other thread may still be writing them.
        std::thread druga([&] { wb = b.WystawPlatnosc(p); });
        wa = a.WystawPlatnosc(p);
        druga.join();
        EXPECT_TRUE(wa) << a.Powod().toStdString();
        EXPECT_TRUE(wb) << b.Powod().toStdString();
        // Exactly one of the two may report the slip as issued earlier. Equal answers would mean
        // two slips stored, or none by this pair.
        EXPECT_NE(a.OstatniDokument().juzWystawiony, b.OstatniDokument().juzWystawiony);
        EXPECT_EQ(a.OstatniDokument().numer, b.OstatniDokument().numer);
    }
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 5);
    EXPECT_EQ(kol(u"SELECT COUNT(DISTINCT NUMER) FROM KPKW"_s).toInt(), 5);
    // Ten calls leave five slips, and 5 times 10.12 is 50.60, so no payment lowered the cash
    // twice.
    EXPECT_EQ(kol(u"SELECT STAN FROM KASY WHERE ID = 2"_s).value<Currency>(), Currency::fromDouble(-50.60));
}

// The desk's balance, the print of a stored slip and the member that does nothing, through the
// program; every argument is checked before the file opens.
TEST_F(Serwer, TheBalanceThePrintAndTheNumberMembersThroughTheProgram)
{
    // The cash here is raised with no slip behind it, which breaks the rule that a desk's balance
    // agrees with its documents, so that check is waived for this file.
    suite_test::WaiveCompanyFileRule(u"cash.balance"_s, u"the member that raises a desk balance is called alone, without the slip a payment stores with it"_s);
    KasaServerProxy proxy(QStringLiteral(KASA_PROGRAM), dir_.path());
    // A negative amount lowers the balance, so 12.5 and -2.25 leave 10.25 on the desk. Amounts are
    // made from decimal text to avoid the rounding of a floating-point number.
    proxy.ZwiekszStanKasyS(path_, 3, Currency::fromDecimalText(u"12.5"_s));
    proxy.ZwiekszStanKasyS(path_, 3, Currency::fromDecimalText(u"-2.25"_s));
    EXPECT_EQ(kol(u"SELECT STAN FROM KASY WHERE ID = 3"_s).value<Currency>(), Currency::fromDecimalText(u"10.25"_s));
    db_->execute(u"DELETE FROM KASY WHERE ID = 7"_s);
    const struct {
        const char *name;
        QString baza;
        qint32 kasa;
        const char16_t *powod;
    } zle[] = {{"desk 0", path_, 0, u"Numer kasy musi być liczbą całkowitą od 1 do 399 (podano 0)."},
               {"desk 65537", path_, 65537, u"od 1 do 399 (podano 65537)"},
               {"a desk without its row", path_, 7, u"Nie ma kasy numer 7."},
               {"no file", dir_.filePath(u"brak.mdb"_s), 3, u"Nie ma pliku bazy danych"}};
    for (const auto &z : zle) {
        SCOPED_TRACE(z.name);
        // The member returns no result, so a refusal reaches the caller as a ServerError with the
        // server's text; a call that merely returns counts as a failure here.
        try {
            proxy.ZwiekszStanKasyS(z.baza, z.kasa, Currency::fromUnits(5));
            ADD_FAILURE() << "not refused";
        } catch (const platform::shell::ServerError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf16(z.powod))) << e.text().toStdString();
        }
    }
    EXPECT_EQ(db_->query(u"SELECT SUM(STAN) FROM KASY"_s).getCurrency(0), Currency::fromDecimalText(u"10.25"_s));
    EXPECT_FALSE(QFile::exists(dir_.filePath(u"brak.mdb"_s)));
    // Calls the program without the proxy, whose typed methods could not send a wrong number of
    // arguments or an amount as a JSON number.
    const auto wywolanie = [&](const QString &member, const QJsonArray &argumenty) {
        return platform::shell::callServer({QStringLiteral(KASA_PROGRAM), {u"--suite"_s, dir_.path()}, 60000},
                                           {member, argumenty});
    };
    EXPECT_THROW(wywolanie(u"ZwiekszStanKasyS"_s, {path_, 3, 12.5}), platform::shell::ServerError) << "an amount as a number";
    EXPECT_THROW(wywolanie(u"ZwiekszStanKasyS"_s, {3, u"12.5000"_s}), platform::shell::ServerError) << "two arguments";
    EXPECT_THROW(wywolanie(u"ZwiekszStanKasyS"_s, {path_, 3, u"12.5050"_s}), platform::shell::ServerError)
        << "an amount beyond the grosz";
    EXPECT_NO_THROW(proxy.LoadRozNumeru());
    EXPECT_THROW(wywolanie(u"LoadRozNumeru"_s, {1}), platform::shell::ServerError);

    // a slip stored by a payment call, printed again by its number
    ASSERT_TRUE(proxy.WystawPlatnosc(platnosc())) << proxy.Powod().toStdString();
    const QString pdf = dir_.filePath(u"drukarka.pdf"_s);
    // Names the PDF file that stands in for a printer in the started program. It must be set
    // before the call, because a process receives its environment when it starts.
    qputenv("SUITE_PDF_PRINTER", pdf.toUtf8());
    const DowodKasowy dowod{path_, u"kw"_s, 2, proxy.OstatniDokument().numer, proxy.OstatniDokument().sufiks};
    EXPECT_NO_THROW(proxy.DrukujKpKw(dowod));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    // The good print is deleted so that the check at the end can tell whether one of the refused
    // prints wrote a file.
    QFile::remove(pdf);
    const struct {
        const char *name;
        DowodKasowy dowod;
        const char16_t *powod;
    } brak[] = {{"another number", {path_, u"KW"_s, 2, 99, u"02/2024"_s}, u"Nie ma dokumentu KW 99/02/2024 w kasie numer 2."},
                {"another kind", {path_, u"RK"_s, 2, 1, u"02/2024"_s}, u"KP albo KW"},
                {"desk 400", {path_, u"KW"_s, 400, 1, u"02/2024"_s}, u"od 1 do 399"},
                {"no file", {dir_.filePath(u"brak.mdb"_s), u"KW"_s, 2, 1, u"02/2024"_s}, u"Nie ma pliku bazy danych"}};
    for (const auto &b : brak) {
        SCOPED_TRACE(b.name);
        try {
            proxy.DrukujKpKw(b.dowod);
            ADD_FAILURE() << "printed";
        } catch (const platform::shell::ServerError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf16(b.powod))) << e.text().toStdString();
        }
    }
    qunsetenv("SUITE_PDF_PRINTER");
    EXPECT_FALSE(QFile::exists(pdf));
    // Printing again stores nothing, so the slip of the one payment call is still the only one.
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 1);
}

} // namespace
