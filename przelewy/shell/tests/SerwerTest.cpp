// przelewy's automation server through the real program, as magazyn calls it: one run of the
// program per call through the client proxy.
#include "interfaces/PrzelewyServerProxy.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/ShellState.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "tests/support/PlikiFirm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Amounts are built from decimal text, so an expected value such as 120.46 never passes through a
// floating-point number on its way to Currency.
Currency c(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)); }

// Each test works in a temporary folder of its own that holds the settings, the company file and
// the printer's PDF. The fixture keeps its own connection to the company file while the server
// works on the same file, so the assertions read what the server has committed and not what it
// claims in its answer.
class SerwerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(dir_.isValid());
        platform::settings::SetConfigDir(dir_.filePath(u"ustawienia"_s));
        baza_ = dir_.filePath(u"firma.mdb"_s);
        przelewy_test::NowaFirma(baza_, {u"Hurtownia Żółw"_s});
        db_ = platform::db::Database::open(baza_);
        // The balance of 1000 on account 1 is the base of the later sums: one stored transfer of
        // 120.46 leaves 879.54. The bank and account set here also come back in the company's
        // columns of a stored transfer.
        db_->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = ?, BANK_KONTO1 = ?, STAN_KONTA1 = ?, MIASTO = ?"_s,
                     {u"Bank Jaworowy"_s, u"11-2222"_s, QVariant::fromValue(c("1000")), u"Łódź"_s});
        pdf_ = dir_.filePath(u"drukarka.pdf"_s);
        qputenv("SUITE_PDF_PRINTER", pdf_.toUtf8()); // the server prints on it
        serwer_ = std::make_unique<PrzelewyServerProxy>(QStringLiteral(SUITE_PRZELEWY_PROGRAM), dir_.path());
    }
    void TearDown() override
    {
        // The environment belongs to the whole test process, so a printer left set here would
        // reach the tests that follow.
        qunsetenv("SUITE_PDF_PRINTER");
        platform::settings::ResetForTests();
        platform::shell::ResetForTests();
    }
    // A request that the server accepts as it stands, with save and print both on. Tests change
    // one or two fields of it, so that a different outcome comes from that change. The default
    // name has an apostrophe, which would break an SQL text put together without bound values.
    ParametryPrzelewu parametry(const QString &nazwa = u"Odbiorca O'Brien"_s) const
    {
        ParametryPrzelewu p;
        p.baza = baza_;
        p.zapisz = true;
        p.drukuj = true;
        p.nazwa = nazwa;
        p.ulica = u"Długa 5"_s;
        p.kod = u"00-950"_s;
        p.miasto = u"Warszawa"_s;
        p.nip = u"123-456-32-18"_s;
        p.rodzajDokumentu = u"FVZ"_s;
        p.dokument = u"FZ 7/2025 z dnia: 04-03-2025"_s;
        p.kwota = c("120.46");
        p.data = QDate(2025, 3, 4);
        p.bank = u"Bank Odbiorcy"_s;
        p.konto = u"33 4444"_s;
        return p;
    }
    // A table's name cannot be bound as a parameter, so it is joined into the SQL; pass only fixed
    // names, as the tests here do.
    int ile(const QString &tabela) { return db_->scalar(u"SELECT COUNT(*) FROM "_s + tabela).toInt(); }
    // Reads account 1 alone, the one account that SetUp gives a balance.
    Currency stan() { return db_->scalar(u"SELECT STAN_KONTA1 FROM FIRMA"_s).value<Currency>(); }

    QTemporaryDir dir_;
    QString baza_, pdf_;
    std::unique_ptr<platform::db::Database> db_;
    std::unique_ptr<PrzelewyServerProxy> serwer_;
};

// Goes through the four combinations of save and print against one company file. The rows add up
// over the rounds, so the expected count runs 1, 2, 2, 2, and the two saves take 240.92 off the
// balance, leaving 759.08.
TEST_F(SerwerTest, SaveAndPrintAsTheItemsAsk)
{
    const struct {
        bool zapisz, drukuj;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    int zapisane = 0;
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << "save " << k.zapisz << ", print " << k.drukuj);
        // A PDF left by the round before would pass for this round's print.
        QFile::remove(pdf_);
        ParametryPrzelewu p = parametry();
        p.zapisz = k.zapisz;
        p.drukuj = k.drukuj;
        EXPECT_TRUE(serwer_->WystawPrzelew(p)) << serwer_->Powod().toStdString();
        zapisane += k.zapisz ? 1 : 0;
        EXPECT_EQ(ile(u"PRZELEWY"_s), zapisane);
        EXPECT_EQ(QFile::exists(pdf_), k.drukuj);
    }
    EXPECT_EQ(stan(), c("1000") - c("120.46") - c("120.46"));
    EXPECT_EQ(ile(u"KONTRAHENCI"_s), 1) << "the payee once, its apostrophe bound";
    // The checks below read the first row only, which is the transfer of the round that both saves
    // and prints.
    const platform::db::RecordSet rs = db_->query(u"SELECT * FROM PRZELEWY ORDER BY ID"_s);
    EXPECT_EQ(rs.getInt(u"RODZAJ"), 1);
    EXPECT_EQ(rs.getInt(u"BANKNR"), 1);
    EXPECT_EQ(rs.getString(u"BANK_FIRMY"), u"Bank Jaworowy"_s);
    EXPECT_EQ(rs.getString(u"KONTO_FIRMY"), u"11-2222"_s);
    EXPECT_EQ(rs.getString(u"KLIENT_NAZWA"), u"Odbiorca O'Brien"_s);
    // The server puts "Zapłata za: " before the document it was given. Those 12 characters count
    // towards the title's length, which is why a document of 139 characters is refused below as a
    // title of 151.
    EXPECT_EQ(rs.getString(u"ZA_DOKUMENT_NAZWA"), u"Zapłata za: FZ 7/2025 z dnia: 04-03-2025"_s);
    EXPECT_EQ(rs.value(rs.findColumn(u"WARTOSC")).value<Currency>(), c("120.46"));
    EXPECT_EQ(rs.getDate(u"DATA_DOKUMENTU"), QDate(2025, 3, 4));
    // The session's date is the day of the run, while the document's date is the one handed over
    // in the call.
    EXPECT_EQ(rs.getDate(u"DATA_SESJI"), QDate::currentDate());
}

TEST_F(SerwerTest, AKnownPayeeKeepsItsCardAndTheTransferCarriesTheItems)
{
    // the payee's card is that of its name and account (typed with other blanks)
    const qint64 id = db_->insert(
        u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Apteka"_s}, {u"MIASTO"_s, u"Kraków"_s}, {u"BANK_KONTO"_s, u"334444"_s}});
    ParametryPrzelewu p = parametry(u"Apteka"_s);
    p.drukuj = false;
    ASSERT_TRUE(serwer_->WystawPrzelew(p)) << serwer_->Powod().toStdString();
    EXPECT_EQ(ile(u"KONTRAHENCI"_s), 1);
    // The card keeps Kraków although the call says Warszawa. The transfer points to the card by
    // KLIENT_ID but has its own copy of the address, taken from the call, so the two may differ.
    EXPECT_EQ(db_->scalar(u"SELECT MIASTO FROM KONTRAHENCI"_s).toString(), u"Kraków"_s);
    EXPECT_EQ(db_->scalar(u"SELECT KLIENT_ID FROM PRZELEWY"_s).toLongLong(), id);
    EXPECT_EQ(db_->scalar(u"SELECT KLIENT_MIASTO FROM PRZELEWY"_s).toString(), u"Warszawa"_s);
}

// Money coming in (a 15th item true): a pay-in form with the company and its account as the
// payee, printed with the one who pays as its orderer, charging none of the company's accounts.
TEST_F(SerwerTest, AFormForTheOtherPartyToPayChargesNoAccount)
{
    ParametryPrzelewu p = parametry(u"Klient Kowalski"_s);
    p.wplata = true;
    ASSERT_TRUE(serwer_->WystawPrzelew(p)) << serwer_->Powod().toStdString();
    EXPECT_EQ(stan(), c("1000"));
    auto rs = db_->query(u"SELECT RODZAJ, BANKNR, KLIENT_NAZWA, KLIENT_KONTO, KONTO_FIRMY, WARTOSC FROM PRZELEWY"_s);
    ASSERT_FALSE(rs.eof());
    // An outgoing transfer has RODZAJ 1 and BANKNR 1; this form has 2 and 0. The company's name
    // and account 11-2222 stand in the payee's columns, where an outgoing transfer has the other
    // party.
    EXPECT_EQ(rs.getInt(0), 2);
    EXPECT_EQ(rs.getInt(1), 0);
    EXPECT_EQ(rs.getString(2), u"Hurtownia Żółw"_s);
    EXPECT_EQ(rs.getString(3), u"11-2222"_s);
    // Null and empty text both count as no account here.
    EXPECT_TRUE(rs.isNull(4) || rs.getString(4).isEmpty());
    EXPECT_EQ(rs.getCurrency(5), c("120.46"));
    EXPECT_TRUE(QFile::exists(pdf_)) << "printed";
}

// Each case spoils one thing in an otherwise good request. The raw JSON goes to callServer and not
// through the proxy's WystawPrzelew, because the typed fields of ParametryPrzelewu could not carry
// a text in place of a Boolean or a number in place of an amount. The tables and the PDF are
// checked after every case, so a partial write shows up at the case that caused it.
TEST_F(SerwerTest, BadItemsAreRefusedWithTheirReasonBeforeAnythingIsWritten)
{
    // Negative marks cannot be mistaken for a position, since positions start at 0.
    constexpr int Bez = -1, Ostatnia = -2; // the items as they are; the last one dropped
    const struct {
        const char *name;
        // The server's messages count from 1: index 10 here is "Pozycja 11" in the reason.
        int pozycja; // the item replaced, from 0
        QJsonValue wartosc;
        // Compared as the beginning of the reason, so a case may give just the part of the message
        // that matters to it.
        const char16_t *powod;
        // Undefined means that no second argument is sent at all, which differs from sending a
        // JSON null.
        QJsonValue platnosc = QJsonValue::Undefined;
    } cases[] = {
        {"13 items", Ostatnia, {}, u"Przekazano 13 pozycji zamiast 14."},
        {"a 15th item that is no Boolean", 14, u"tak"_s, u"Pozycja 15 nie jest wartością logiczną"},
        {"a missing path", 0, u"/nie/ma/firma.mdb"_s, u"Nie ma pliku bazy danych „/nie/ma/firma.mdb”."},
        {"store that is no Boolean", 1, u"true"_s, u"Pozycja 2 nie jest wartością logiczną"},
        {"print that is no Boolean", 2, 1, u"Pozycja 3 nie jest wartością logiczną"},
        {"a transfer of minus 500", 10, u"-500.0000"_s, u"Kwota płatności musi być większa od zera"},
        {"a transfer of nothing", 10, u"0.0000"_s, u"Kwota płatności musi być większa od zera"},
        {"a transfer beyond the grosz", 10, u"120.4560"_s,
         u"Kwota płatności 120.4560 ma więcej niż dwa miejsca po przecinku."},
        {"a payee's name over its column", 3, QString(51, u'n'),
         u"Nazwa odbiorcy ma 51 znaków, a może mieć najwyżej 50."},
        {"a title over its column", 9, QString(139, u't'), u"Tytuł przelewu ma 151 znaków"},
        {"an identity that is none", Bez, {}, u"Tożsamość płatności", QJsonValue(u"firma"_s)},
        {"a date that is none", 11, u"2025-02-30"_s, u"Pozycja 12 nie jest datą."},
        {"an amount as a number", 10, 120.456, u"Pozycja 11 nie jest kwotą."},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        QFile::remove(pdf_);
        QJsonArray pozycje = PrzelewyServerProxy::Pozycje(parametry());
        // The list has 14 items, so index 14 equals its size and is appended as a 15th; a lower
        // index replaces an item in place. Writing to index 14 directly would be out of the
        // array's range.
        if (k.pozycja == Ostatnia)
            pozycje.removeLast();
        else if (k.pozycja == pozycje.size())
            pozycje.append(k.wartosc);
        else if (k.pozycja != Bez)
            pozycje[k.pozycja] = k.wartosc;
        // The 14 items travel as one argument, an array inside the array of arguments. The
        // payment's identity, where a case has one, is the second argument beside it.
        QJsonArray argumenty;
        argumenty.append(pozycje);
        if (!k.platnosc.isUndefined())
            argumenty.append(k.platnosc);
        const platform::shell::ServerResult r = platform::shell::callServer(
            {QStringLiteral(SUITE_PRZELEWY_PROGRAM), {u"--suite"_s, dir_.path()}, 60000},
            {u"WystawPrzelew"_s, argumenty});
        // A refusal has to be a Boolean false; a null or absent value does not pass.
        EXPECT_EQ(r.value, QJsonValue(false));
        EXPECT_TRUE(r.reason.startsWith(QString::fromUtf16(k.powod))) << r.reason.toStdString();
        EXPECT_EQ(ile(u"PRZELEWY"_s), 0);
        EXPECT_EQ(ile(u"KONTRAHENCI"_s), 0);
        EXPECT_FALSE(QFile::exists(pdf_)) << "nothing printed";
    }
    // Opening a missing file with SQLite can create it, so the absence of the file is checked as
    // well as the refusal.
    EXPECT_FALSE(QFile::exists(u"/nie/ma/firma.mdb"_s)) << "never created";
    EXPECT_EQ(stan(), c("1000"));
}

TEST_F(SerwerTest, OpeningAndClosingTheDatabaseOnTheirOwnAndAnUnknownMember)
{
    EXPECT_NO_THROW(serwer_->OtworzBaze(baza_));
    // Unlike WystawPrzelew, which answers false and leaves its reason in Powod, these calls throw.
    // The exception is caught by hand because its text is checked too.
    try {
        serwer_->OtworzBaze(dir_.filePath(u"brak.mdb"_s));
        ADD_FAILURE() << "a missing file opened";
    } catch (const platform::shell::ServerError &e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dir_.filePath(u"brak.mdb"_s)));
    // each call is a run of its own: nothing is open for ZamknijBaze
    EXPECT_THROW(serwer_->ZamknijBaze(), platform::shell::ServerError);
}

// A company file the server cannot work on is answered with its reason, naming the file, and
// left as it was; the good one takes the transfer.
class SerwerPliki : public SerwerTest, public ::testing::WithParamInterface<tests::PrzypadekPliku> { };

TEST_P(SerwerPliki, ARefusedFileIsAnsweredWithItsCauseAndNotWrittenTo)
{
    const tests::PrzypadekPliku p = GetParam();
    // The fixture's connection is closed before the company file is used to make the test file.
    // From here on ile() and stan() must not be called, as both go through db_.
    db_.reset();
    const QString sciezka = dir_.filePath(QString::fromLatin1(p.nazwa) + u".mdb"_s);
    // Gives the file a structure number one above WersjaStruktury, that is, a structure newer than
    // this program's own.
    tests::zrobPlik(baza_, sciezka, p.rodzaj, [](platform::db::Database &db) {
        db.execute(u"PRAGMA user_version = %1"_s.arg(przelewy::WersjaStruktury + 1));
    });
    ParametryPrzelewu przelew = parametry();
    przelew.baza = sciezka;
    przelew.drukuj = false;
    tests::sprawdzSerwer(sciezka, p, przelewy::Aplikacja, przelewy::WersjaStruktury, [&] {
        // The call comes first and its result is kept, since Powod speaks of the last call made.
        const bool wynik = serwer_->WystawPrzelew(przelew);
        return std::pair{wynik, serwer_->Powod()};
    });
}

// One test is made for each entry of PrzypadkiPlikow, so a new kind of file added there is tested
// here too.
INSTANTIATE_TEST_SUITE_P(Pliki, SerwerPliki, ::testing::ValuesIn(tests::PrzypadkiPlikow),
                         tests::nazwaPrzypadku);

// A payment named by its caller is stored once: a server that dies between its commit and its
// answer leaves the caller with an unknown outcome, and the same payment handed over again is
// answered with the transfer stored the first time.
TEST_F(SerwerTest, APaymentHandedOverAgainAfterALostAnswerIsNotStoredTwice)
{
    ParametryPrzelewu p = parametry();
    p.drukuj = false;
    // The identity goes with the transfer and is what the server recognises on the second call;
    // the transfer's own fields stay the same throughout this test.
    p.platnosc = {u"5f0c2a4e-firma"_s, u"dokumenty_zakupu/FVZ"_s, u"3/2024"_s, QDate(2024, 12, 2), 12, c("120.46")};
    // Set for the first call only and removed before the assertions, so that the repeated call
    // ends normally.
    qputenv("SUITE_SERVER_EXIT_AFTER_COMMIT", "1");
    const bool pierwszy = serwer_->WystawPrzelew(p);
    qunsetenv("SUITE_SERVER_EXIT_AFTER_COMMIT");
    // False alone does not prove that nothing was stored: the row is there. A caller has to ask
    // WynikNieznany before it treats the payment as refused.
    EXPECT_FALSE(pierwszy);
    EXPECT_TRUE(serwer_->WynikNieznany()) << serwer_->Powod().toStdString();
    EXPECT_EQ(ile(u"PRZELEWY"_s), 1) << "the commit went through";

    // The repeat counts as a success, and its reason names the ID of the row stored the first
    // time.
    ASSERT_TRUE(serwer_->WystawPrzelew(p)) << serwer_->Powod().toStdString();
    EXPECT_FALSE(serwer_->WynikNieznany());
    const qint32 id = db_->scalar(u"SELECT ID FROM PRZELEWY"_s).toInt();
    EXPECT_TRUE(serwer_->Powod().contains(u"była już wystawiona w programie Dadudude jako przelew nr %1"_s.arg(id)))
        << serwer_->Powod().toStdString();
    EXPECT_EQ(ile(u"PRZELEWY"_s), 1);
    EXPECT_EQ(stan(), c("1000") - c("120.46")) << "charged once";

    // another payment of the same document, and a caller that names none, are stored
    p.platnosc.zaplacono = c("240.912");
    // A change of zaplacono alone makes the identity that of a different payment.
    EXPECT_TRUE(serwer_->WystawPrzelew(p));
    p.platnosc = {};
    EXPECT_TRUE(serwer_->WystawPrzelew(p));
    EXPECT_TRUE(serwer_->WystawPrzelew(p));
    // One row from the first payment, one from the changed identity and two from the calls without
    // one make 4. Calls without an identity are not compared with each other, so the same transfer
    // is stored twice, both times with a null ID_PLATNOSCI.
    EXPECT_EQ(ile(u"PRZELEWY"_s), 4);
    EXPECT_EQ(db_->scalar(u"SELECT COUNT(*) FROM PRZELEWY WHERE ID_PLATNOSCI IS NULL"_s).toInt(), 2);
}

// A transfer stored stays stored when its print fails: the answer is true with the failure beside it.
TEST_F(SerwerTest, APrintThatFailsAfterTheSaveIsSaidBesideTheSuccess)
{
    // The PDF's folder does not exist, so the printer cannot create its file. This replaces the
    // path set in SetUp.
    qputenv("SUITE_PDF_PRINTER", dir_.filePath(u"nie/ma/folderu/drukarka.pdf"_s).toUtf8());
    ParametryPrzelewu p = parametry();
    ASSERT_TRUE(serwer_->WystawPrzelew(p)) << serwer_->Powod().toStdString();
    EXPECT_TRUE(serwer_->Powod().contains(u"został zapisany, ale nie wydrukowany"_s)) << serwer_->Powod().toStdString();
    EXPECT_EQ(ile(u"PRZELEWY"_s), 1);
    p.zapisz = false; // nothing stored: a print that fails is a failure
    EXPECT_FALSE(serwer_->WystawPrzelew(p));
    EXPECT_EQ(ile(u"PRZELEWY"_s), 1);
}

} // namespace
