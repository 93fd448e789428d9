// The due recurring payments and the import of payment records: the due rule on chosen days,
// an issue that opens a new transfer of the payment's kind and is marked by that transfer's
// save, a payment gone since listing; the import file read, rewritten and deleted, and its
// records taken into the editor.
#include "przelewy/transfers/ImportPlatnosci.h"
#include "tests/support/CompanyFileCheck.h"

#include "common/print/PrintState.h"
#include "platform/print/RecorderDevice.h"
#include "platform/text/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/core/Firma.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/transfers/frmImport.h"
#include "tests/support/Desks.h"
#include "przelewy/transfers/frmprzelew.h"
#include "przelewy/transfers/frmzap_term.h"
#include "przelewy/transfers/tests/TransfersTestSupport.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::ui::ScriptedUi;
using przelewy_transfers_test::FirmaTest;
namespace imp = przelewy::ImportPlatnosci;

namespace {

// Fixture for both halves of these tests: it builds the due-payments window, the import window and
// the record bytes, while the base supplies the database and the folder for files. A test queues
// its dialog answers before the call that raises them, since the calls run through to the end with
// nobody to click.
class OknaTest : public FirmaTest {
protected:
    // The base comes first because it supplies `db`. The bank row is written before `LoadBanki`
    // reads it; „Bank A” with account „11 1111” is also what `zaplata` stores, so an issued
    // payment finds its bank. The printout gets an empty body, as no test here looks at a printed
    // page.
    void SetUp() override
    {
        FirmaTest::SetUp();
        db->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Bank A', BANK_KONTO1 = '11 1111', STAN_KONTA1 = ?"_s,
                    {kwota("1000")});
        basPrzelewy::LoadBanki(*db);
        common::SetProgramPrinter(&drukarka);
        common::registerPrintout(u"dprzelew"_s,
                                 [](const common::PrintRequest &, platform::print::PrintDevice &) {});
    }
    // The windows go before the base tears down the company they work on. The editor is reached
    // through `Edytor()`, which is null when a test never opened one; deleting null does nothing.
    // Later tests expect a null editor at their start, so it must not be left behind.
    void TearDown() override
    {
        zaplaty_.reset();
        import_.reset();
        delete frmprzelew::Edytor();
        FirmaTest::TearDown();
    }
    // Stores a recurring payment directly in the table. `dzien` is the day shown in the list,
    // `alarm` the day of the month from which the payment is due, and `ostatnio` the number of the
    // month last issued, 0 for none. An empty `miesiace` means every month, not no month.
    void zaplata(const QString &nazwa, int dzien, int alarm, QList<int> miesiace, int ostatnio = 0, int rodzaj = 1)
    {
        platform::db::FieldValues v{{u"NAZWA"_s, nazwa},
                                    {u"RODZAJ"_s, rodzaj},
                                    {u"DZIEN_PLATNOSCI"_s, dzien},
                                    {u"DZIEN_ALARMU"_s, alarm},
                                    {u"LASTWYSTAWM"_s, ostatnio},
                                    {u"BANK_FIRMY"_s, u"Bank A"_s},
                                    {u"KONTO_FIRMY"_s, u"11 1111"_s},
                                    {u"KLIENT_NAZWA"_s, u"Spółdzielnia „Dom”"_s},
                                    {u"KLIENT_BANK"_s, u"Bank Odbiorcy"_s},
                                    {u"KLIENT_KONTO"_s, u"12 3456"_s},
                                    {u"ZA_DOKUMENT_NAZWA"_s, u"Czynsz"_s},
                                    {u"WARTOSC"_s, kwota("99.5")}};
        // Columns M1 to M12 are the month switches: {3} sets M3 alone, {} sets all twelve.
        for (int m = 1; m <= 12; ++m)
            v.append({u"M%1"_s.arg(m), miesiace.isEmpty() || miesiace.contains(m)});
        db->insert(u"CYKLICZNE"_s, v);
    }
    // The month of the last issue as stored, read from the table and not from a window, so it
    // shows whether the mark was really written.
    int ostatnio(const QString &nazwa)
    {
        return db->scalar(u"SELECT LASTWYSTAWM FROM CYKLICZNE WHERE NAZWA = ?"_s, {nazwa}).toInt();
    }
    // Built at the first call and kept for the rest of the test, so that a later look at the list
    // sees the same window the issue was started from.
    frmzap_term &zaplaty()
    {
        if (!zaplaty_) {
            zaplaty_ = std::make_unique<frmzap_term>();
            zaplaty_->show();
        }
        return *zaplaty_;
    }
    QStringList lista(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // Qt keeps the current row and the selection apart, so both are set. Row `i` must exist, as
    // `item(i)` is used without a check.
    void wybierz(QListWidget *l, int i)
    {
        l->setCurrentRow(i);
        l->item(i)->setSelected(true);
    }
    // Saves what the editor holds, the print's copies dialog cancelled.
    void wystawWEdytorze()
    {
        // The question about printing the amount is answered by the queued script, the copies
        // dialog by `ModalScript`. Both have to be in place before the click, and `script` has to
        // live until the click returns, because the dialogs open inside it. The editor must
        // already be loaded.
        ScriptedUi::expectText(u"Czy drukować kwotę?"_s, platform::ui::vbYes);
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { testing_support::click(dialog, "cmdanuluj"); });
        frmprzelew::Edytor()->cmdwystaw_Click();
    }

    // ---- import file ----
    static QByteArray bajty(const QString &tekst)
    {
        return platform::text::encode(tekst, platform::text::CodePage::Windows1250).bytes;
    }
    // A record: its marker and `wierszy` lines (15 or more are whole).
    static QByteArray rekord(const QString &nazwa, const QString &tytul, const QString &kwota, int wierszy = 16,
                             const QString &znacznik = u"***"_s)
    {
        const QString wartosci[] = {nazwa,         nazwa + u" cd."_s, u"Długa 1"_s, u"00-950"_s, u"Łódź"_s,
                                    u"Bank Lipowy"_s, u"12 3456"_s,      tytul,        kwota,       u"05-03-2024"_s};
        QString t = znacznik + u"\r\n"_s;
        for (int i = 1; i <= wierszy; ++i)
            t += (i >= 6 && i <= 15 ? u"POLE%1=%2"_s.arg(i).arg(wartosci[i - 6]) : u"X%1=nieczytane"_s.arg(i))
                + u"\r\n"_s;
        return bajty(t);
    }
    // Opening for writing empties a file of the same name, so a second call with the default name
    // replaces what the window has already listed. Tests use this to play another desk. The data
    // is on disk on return, since `f` closes as it goes out of scope.
    QString plik(const QByteArray &dane, const QString &nazwa = u"PL.EXP"_s)
    {
        const QString p = dir.filePath(nazwa);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dane);
        return p;
    }
    // A missing file also gives an empty array, so tests of a deleted file ask `QFile::exists`
    // instead.
    static QByteArray zawartosc(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The window on the file, with the message reading it shows (none: "").
    frmImport &importOkno(const QString &sciezka, const QString &komunikat = QString())
    {
        // The answers are queued before the window exists because opening it already asks for the
        // file and reads it. An empty path stands for a cancelled file dialog. The short wait lets
        // the event loop run what the opening has put off.
        ScriptedUi::expectFile(sciezka);
        if (!komunikat.isEmpty())
            ScriptedUi::expectText(komunikat, platform::ui::vbOK);
        import_ = std::make_unique<frmImport>();
        import_->show();
        QTest::qWait(5);
        return *import_;
    }

    // Handed to the program by address in `SetUp`, so it is a member and stays alive for the whole
    // test.
    platform::print::RecorderDevice drukarka;
    std::unique_ptr<frmzap_term> zaplaty_;
    std::unique_ptr<frmImport> import_;
};

// ---- due payments ------------------------------------------------------------------------

TEST_F(OknaTest, TheDueRuleOnChosenDays)
{
    suite_test::WaiveCompanyFileRule(u"recurring.mark"_s, u"recurring payments stored by hand, marked issued without their transfers"_s);
    // The rows differ in one condition each: an alarm day that short months lack, an alarm of 0
    // that is always reached, a last issue in the payment's own month, and a last issue in another
    // month.
    zaplata(u"Koniec miesiąca"_s, 31, 31, {});
    zaplata(u"Od pierwszego"_s, 15, 0, {});
    zaplata(u"Grudniowa"_s, 1, 1, {12}, 12);
    zaplata(u"Styczniowa"_s, 10, 1, {1}, 12);
    zaplata(u"Wystawiona w marcu"_s, 5, 1, {3}, 3);
    // Worked cases: on 1 January „Styczniowa” is listed, as January is switched on, alarm day 1 is
    // reached and the last issue was in month 12, though its payment day is the 10th. On 2 March
    // „Wystawiona w marcu” stays out because its last issue is month 3. „Od pierwszego” is still
    // due on the 30th, long after its day 15. The entries run by payment day, not in the order
    // stored above.
    const struct {
        QDate dzien;
        QStringList wpisy;
    } przypadki[] = {
        {QDate(2024, 4, 30), {u"15 - Od pierwszego"_s}}, // day 31 never comes in April
        {QDate(2024, 3, 31), {u"15 - Od pierwszego"_s, u"31 - Koniec miesiąca"_s}},
        {QDate(2025, 12, 5), {u"15 - Od pierwszego"_s}}, // issued in a December: no year is kept
        {QDate(2026, 1, 1), {u"10 - Styczniowa"_s, u"15 - Od pierwszego"_s}},
        {QDate(2025, 3, 2), {u"15 - Od pierwszego"_s}},
    };
    frmzap_term &w = zaplaty();
    EXPECT_EQ(w.windowTitle(), u"Zaplaty terminowe"_s);
    for (const auto &p : przypadki) {
        w.PokazZaplaty(p.dzien);
        EXPECT_EQ(lista(w.lstzaplaty), p.wpisy) << p.dzien.toString().toStdString();
        // The window and the check made on opening the company are two separate callers of the
        // rule, so both are held to the same list.
        EXPECT_EQ(basPrint::SprawdzTerminowe(*db, p.dzien), p.wpisy) << "the company open's check agrees";
    }
}

// The danger here is the editor's mode: it stands at correction when the issue begins, and if the
// issue left it there, the save would overwrite the corrected row instead of adding one.
TEST_F(OknaTest, AnIssueOpensANewTransferOfItsKindMarkedByItsSave)
{
    // The apostrophe tests that the name survives the way from the list text to the lookup and to
    // the mark; pasted unquoted into SQL it would end the string early.
    zaplata(u"Czynsz O'Neill"_s, 10, 1, {}, 0, 1);
    // the editor holds a transfer under correction
    const qint32 id = qint32(db->insert(u"PRZELEWY"_s,
                                        {{u"RODZAJ"_s, 3},
                                         {u"BANKNR"_s, 1},
                                         {u"DATA_DOKUMENTU"_s, QDate(2024, 1, 2)},
                                         {u"KLIENT_NAZWA"_s, u"Poprawiany"_s},
                                         {u"WARTOSC"_s, kwota("7")}}));
    frmprzelew *e = frmprzelew::ZaladujEdytor();
    // Mode 1 is correction of a stored transfer, 0 a new one. It is set before `PokazDok` loads
    // the row.
    g().TrybEdytora = 1;
    ASSERT_TRUE(e->PokazDok(id));

    frmzap_term &w = zaplaty();
    // A fixed day keeps the test apart from the clock. The mark expected after the save is 3, the
    // month of this day, so the editor has to carry the issue's date along with the payment's
    // name.
    const QDate dzis(2024, 3, 15);
    w.PokazZaplaty(dzis);
    ASSERT_EQ(lista(w.lstzaplaty), QStringList{u"10 - Czynsz O'Neill"_s});
    wybierz(w.lstzaplaty, 0);
    w.WystawZaplate(dzis);
    EXPECT_EQ(g().TrybEdytora, 0);
    EXPECT_EQ(g().BiezacyRodzaj, 1);
    EXPECT_EQ(e->lblrodzaj->text(), u"Przelew bankowy"_s);
    EXPECT_EQ(e->txtnazwa->text(), u"Spółdzielnia „Dom”"_s);
    EXPECT_EQ(e->txtzadokument->text(), u"Czynsz"_s);
    EXPECT_EQ(e->txtwartosc->text(), u"99,50"_s) << "the amount as the editor shows every amount";
    EXPECT_EQ(e->lblbankkonto->text(), u"11 1111"_s);
    EXPECT_EQ(ostatnio(u"Czynsz O'Neill"_s), 0) << "not marked before the save";
    EXPECT_EQ(lista(w.lstzaplaty).size(), 1) << "the entry stays in the open window";

    wystawWEdytorze();
    EXPECT_EQ(ostatnio(u"Czynsz O'Neill"_s), 3);
    EXPECT_EQ(db->scalar(u"SELECT KLIENT_NAZWA FROM PRZELEWY WHERE ID = ?"_s, {id}).toString(), u"Poprawiany"_s)
        << "the corrected transfer was not written over";
    // The corrected transfer and the issued one: the save added a row.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PRZELEWY"_s).toInt(), 2);
    w.PokazZaplaty(dzis);
    EXPECT_EQ(w.lstzaplaty->count(), 0);
}

// An issued payment leaves the list as its transfer is stored; a yearly one is due again in its
// month of the next year.
TEST_F(OknaTest, AnIssuedPaymentLeavesTheListAndComesBackInItsMonthNextYear)
{
    // Switched on in March alone and last issued never, so the only thing that can take it off the
    // list below is the mark written by the save.
    zaplata(u"Polisa"_s, 15, 1, {3});
    frmzap_term &w = zaplaty();
    const QDate dzis(2024, 3, 15);
    w.PokazZaplaty(dzis);
    ASSERT_EQ(lista(w.lstzaplaty), QStringList{u"15 - Polisa"_s});
    wybierz(w.lstzaplaty, 0);
    w.WystawZaplate(dzis);
    wystawWEdytorze();
    // No `PokazZaplaty` is called between the save and this check, so the refill has to come from
    // the save itself.
    EXPECT_TRUE(lista(w.lstzaplaty).isEmpty()) << "the list is filled anew after the issue";
    // Five days later it is still March 2024 and the issue still counts. In March 2025 it no
    // longer does, unlike the hand-stored rows of the first test, which carry a month number alone
    // and stay out in the same month of a later year.
    EXPECT_TRUE(basPrint::SprawdzTerminowe(*db, QDate(2024, 3, 20)).isEmpty());
    EXPECT_EQ(basPrint::SprawdzTerminowe(*db, QDate(2025, 3, 15)), QStringList{u"15 - Polisa"_s});
    w.PokazZaplaty(QDate(2025, 3, 15));
    EXPECT_EQ(lista(w.lstzaplaty), QStringList{u"15 - Polisa"_s});
}

// The editor remembers which payment it is issuing until the save. Cancelling has to clear that
// name, or the next unrelated transfer would mark the payment as issued and it would drop off the
// list unpaid.
TEST_F(OknaTest, AnAbandonedIssueLeavesThePaymentDue)
{
    zaplata(u"Woda"_s, 20, 1, {});
    frmzap_term &w = zaplaty();
    const QDate dzis(2024, 5, 20);
    w.PokazZaplaty(dzis);
    wybierz(w.lstzaplaty, 0);
    w.WystawZaplate(dzis);
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ZaplataTerminowa(), u"Woda"_s);
    e->cmdanuluj_Click();
    EXPECT_EQ(e->ZaplataTerminowa(), QString()) << "the reset forgets the issue";
    // what is entered next is a transfer of its own
    e->txtnazwa->setText(u"Ktoś"_s);
    e->txtbank->setText(u"Bank"_s);
    e->txtkonto->setText(u"60 1020 1026 0000 0422 7020 1111"_s);
    e->txtzadokument->setText(u"Inne"_s);
    e->txtwartosc->setText(u"5"_s);
    wystawWEdytorze();
    // One row, the transfer typed by hand: the abandoned issue stored nothing, and the month of
    // „Woda” is still 0.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PRZELEWY"_s).toInt(), 1);
    EXPECT_EQ(ostatnio(u"Woda"_s), 0);
    w.PokazZaplaty(dzis);
    EXPECT_EQ(lista(w.lstzaplaty), QStringList{u"20 - Woda"_s});
}

// The due payments open on the first one, chosen: in the list Down moves to the next and Enter
// issues the one the cursor is on.
TEST_F(OknaTest, TheDueListStartsOnItsFirstPaymentAndEnterIssuesTheCurrentOne)
{
    // Both have alarm day 1, so both are due on the 15th and there is a second row for Down to
    // reach.
    zaplata(u"Czynsz"_s, 10, 1, {});
    zaplata(u"Woda"_s, 12, 1, {});
    frmzap_term &w = zaplaty();
    w.PokazZaplaty(QDate(2024, 3, 15));
    ASSERT_EQ(w.lstzaplaty->count(), 2);
    ASSERT_NE(w.lstzaplaty->currentItem(), nullptr);
    EXPECT_EQ(w.lstzaplaty->currentRow(), 0);
    EXPECT_TRUE(w.lstzaplaty->currentItem()->isSelected());
    QTest::keyClick(w.lstzaplaty, Qt::Key_Down);
    ASSERT_EQ(w.lstzaplaty->currentRow(), 1);
    // The name is taken from the row before Enter is pressed, and comes out without the leading
    // day, which is the form the editor keeps.
    const QString druga = NazwaZaplaty(w.lstzaplaty->item(1)->text());
    QTest::keyClick(w.lstzaplaty, Qt::Key_Return);
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr) << "Enter issued nothing";
    EXPECT_EQ(e->ZaplataTerminowa(), druga);
    // The editor held no unsaved work, so the issue went through without a question or a message.
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// Two ways an issue can have nothing to work on: no selected row, or a row whose payment was
// deleted after the list was filled. Either gives one beep and must not load the editor.
TEST_F(OknaTest, APaymentGoneSinceListingOrNoSelectionOnlyBeeps)
{
    // The name itself contains the „ - ” that parts the day from the name in an entry, so only the
    // first one may be taken as the separator.
    zaplata(u"Prąd - licznik 2"_s, 5, 1, {});
    frmzap_term &w = zaplaty();
    w.PokazZaplaty(QDate(2024, 6, 6));
    ASSERT_EQ(w.lstzaplaty->count(), 1);
    EXPECT_EQ(NazwaZaplaty(w.lstzaplaty->item(0)->text()), u"Prąd - licznik 2"_s);
    // The counter runs on across calls, so the test compares against its value at this point and
    // not against 0.
    const int beeps = platform::ui::BeepCount();
    w.lstzaplaty->clearSelection();
    w.WystawZaplate();
    EXPECT_EQ(platform::ui::BeepCount(), beeps + 1) << "nothing selected";
    // The rows go while the window still shows the entry; the issue has to look the payment up
    // again and not rely on the list.
    db->execute(u"DELETE FROM CYKLICZNE"_s);
    wybierz(w.lstzaplaty, 0);
    w.WystawZaplate();
    EXPECT_EQ(platform::ui::BeepCount(), beeps + 2);
    EXPECT_EQ(frmprzelew::Edytor(), nullptr) << "the editor was not touched";
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// ---- import file -------------------------------------------------------------------------

TEST_F(OknaTest, RemovingARecordRewritesTheFileKeepingEveryOtherByte)
{
    // Text ahead of the first marker belongs to no record and has to survive every removal.
    const QByteArray wstep = bajty(u"Nagłówek programu\r\nwersja=2\r\n"_s);
    const QByteArray a = rekord(u"Żółw A"_s, u"Faktura 1"_s, u"1234,56"_s);
    // 20 lines, five more than are read, so a removal has to run to the next marker; taking a
    // fixed count would leave a tail behind.
    const QByteArray b = rekord(u"B"_s, u"Faktura 2"_s, u"10"_s, 20);
    // The marker line has text after the asterisks and still opens a record: a marker is known by
    // how the line begins.
    QByteArray c = rekord(u"C"_s, u"Faktura 3"_s, u"-0,5"_s, 15, u"***koniec"_s);
    c.chop(2); // the last line without its line break
    const QString p = plik(wstep + a + b + c);
    QList<imp::Rekord> r;
    ASSERT_EQ(imp::Czytaj(p, r), imp::Stan::Dobrze);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(imp::Wpis(r[0]), u"Żółw A; Faktura 1; 1 234,56 zł"_s);
    EXPECT_EQ(imp::Wpis(r[2]), u"C; Faktura 3; -0,50 zł"_s);

    // `Wez` with true takes the record out of the file, with false it only reads. Entries in `r`
    // stay usable after the file shrinks: `r[2]` is found below although it now starts earlier
    // than when it was listed.
    ASSERT_EQ(imp::Wez(p, r[1], true), imp::Stan::Dobrze);
    EXPECT_EQ(zawartosc(p), wstep + a + c);
    std::array<QString, 10> w;
    ASSERT_EQ(imp::Wez(p, r[2], false, &w), imp::Stan::Dobrze);
    EXPECT_EQ(w[0], u"C"_s);
    EXPECT_EQ(w[9], u"05-03-2024"_s);
    // The file is there but the record is not, which is told apart from a missing file,
    // `BrakPliku`, at the end of this test.
    EXPECT_EQ(imp::Wez(p, r[1], false, &w), imp::Stan::Zabrany);

    ASSERT_EQ(imp::Wez(p, r[0], true), imp::Stan::Dobrze);
    EXPECT_EQ(zawartosc(p), wstep + c);
    // The last record takes the file with it, even though the opening text was still in it:
    // without a marker nothing is left to import.
    ASSERT_EQ(imp::Wez(p, r[2], true), imp::Stan::Dobrze);
    EXPECT_FALSE(QFile::exists(p)) << "no marker line is left";
    EXPECT_EQ(imp::Wez(p, r[2], true), imp::Stan::BrakPliku);
}

TEST_F(OknaTest, AValueIsWhatFollowsTheFirstEqualsSign)
{
    QByteArray r = rekord(u"x"_s, u"t"_s, u"1"_s);
    // A line without an equals sign is taken whole. The other change renames the key and puts a
    // second sign in the value: the title is still found, so the position of the line decides and
    // not its key, and „TYTUL=a=b” gives „a=b”.
    r.replace("POLE6=x", "bez znaku rownosci");
    r.replace("POLE13=t", "TYTUL=a=b");
    const QString p = plik(r);
    QList<imp::Rekord> rekordy;
    ASSERT_EQ(imp::Czytaj(p, rekordy), imp::Stan::Dobrze);
    ASSERT_EQ(rekordy.size(), 1);
    std::array<QString, 10> w;
    ASSERT_EQ(imp::Wez(p, rekordy[0], false, &w), imp::Stan::Dobrze);
    EXPECT_EQ(w[0], u"bez znaku rownosci"_s);
    EXPECT_EQ(w[4], u"Łódź"_s);
    EXPECT_EQ(w[7], u"a=b"_s);
}

// A record that ends before its 14th line or whose amount is no number is left out and named;
// the records after it are listed.
TEST_F(OknaTest, AShortRecordOrAnAmountThatIsNoNumberIsNamedAndTheRestListed)
{
    const struct {
        const char *opis;
        QByteArray dane;
        QStringList wpisy, pominiete;
    } przypadki[] = {
        {"a record ending before its 14th line",
         rekord(u"A"_s, u"1"_s, u"1"_s) + rekord(u"B"_s, u"2"_s, u"2"_s, 13) + rekord(u"C"_s, u"3"_s, u"3"_s),
         {u"A; 1; 1,00 zł"_s, u"C; 3; 3,00 zł"_s}, {u"2 (B; 2): brakuje jego wierszy danych"_s}},
        {"an amount that is no number",
         rekord(u"A"_s, u"1"_s, u"1"_s) + rekord(u"B"_s, u"Faktura 2"_s, u"sto"_s) + rekord(u"C"_s, u"3"_s, u"3"_s),
         {u"A; 1; 1,00 zł"_s, u"C; 3; 3,00 zł"_s}, {u"2 (B; Faktura 2): kwota „sto”"_s}},
        {"the first and the last", rekord(u"A"_s, u"1"_s, u"dużo"_s) + rekord(u"B"_s, u"2"_s, u"2"_s, 3),
         {}, {u"1 (A; 1): kwota „dużo”"_s, u"2: brakuje jego wierszy danych"_s}},
        {"14 lines are listed", rekord(u"A"_s, u"1"_s, u"1"_s, 14), {u"A; 1; 1,00 zł"_s}, {}},
        {"no marker line", bajty(u"tylko tekst\r\n"_s), {}, {}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        QList<imp::Rekord> r;
        QStringList pominiete;
        EXPECT_EQ(imp::Czytaj(plik(p.dane), r, &pominiete), imp::Stan::Dobrze);
        QStringList wpisy;
        for (const imp::Rekord &x : r)
            wpisy << imp::Wpis(x);
        EXPECT_EQ(wpisy, p.wpisy);
        EXPECT_EQ(pominiete, p.pominiete);
    }
    const QString krotki = plik(rekord(u"A"_s, u"1"_s, u"1"_s, 14));
    QList<imp::Rekord> r;
    ASSERT_EQ(imp::Czytaj(krotki, r), imp::Stan::Dobrze);
    std::array<QString, 10> w;
    EXPECT_EQ(imp::Wez(krotki, r[0], true, &w), imp::Stan::KrotkiRekord);
    EXPECT_TRUE(QFile::exists(krotki)) << "a record that cannot be shown stays";
}

// The window lists the records after one it cannot read and names that one.
TEST_F(OknaTest, TheWindowNamesTheRecordItCannotReadAndListsTheRest)
{
    const QString p = plik(rekord(u"A"_s, u"Faktura 1"_s, u"100"_s) + rekord(u"B"_s, u"Faktura 2"_s, u"sto"_s) +
                           rekord(u"C"_s, u"Faktura 3"_s, u"300"_s));
    frmImport &w = importOkno(p, u"Pominięto przelewy pliku, których nie można odczytać (numer przelewu w pliku):\r\n"
                                 u"2 (B; Faktura 2): kwota „sto”"_s);
    EXPECT_EQ(lista(w.lstdok), (QStringList{u"A; Faktura 1; 100,00 zł"_s, u"C; Faktura 3; 300,00 zł"_s}));
    // Row 1 is C, the third record of the file. Rows and record numbers part once a record is
    // skipped, so the window has to take the record behind the row and not the one at that
    // position in the file.
    wybierz(w.lstdok, 1);
    w.cmdpokaz_Click();
    EXPECT_EQ(frmprzelew::Edytor()->txtnazwa->text(), u"C"_s);
    EXPECT_EQ(lista(w.lstdok), QStringList{u"A; Faktura 1; 100,00 zł"_s});
}

// Two desks pick from one file: each takes the record it picked, found by its content in one
// step; one that another desk took meanwhile is refused and the list read again.
TEST_F(OknaTest, TwoDesksEachTakeTheRecordTheyPicked)
{
    const QByteArray a = rekord(u"A"_s, u"1"_s, u"1"_s), b = rekord(u"B"_s, u"2"_s, u"2"_s),
                     c = rekord(u"C"_s, u"3"_s, u"3"_s);
    // If this desk takes A, B moves from second to first place and the other desk must still get
    // B; going by position it would get C. If this desk takes B, the other gets nothing and C must
    // not be taken in its stead, so A and C remain.
    const struct {
        const char *opis;
        int biorePierwszy; // the entry this desk takes while the other waits
        QStringList mowi;
        QByteArray zostaje;
    } przypadki[] = {
        {"this desk takes A", 0, {u"TAKEN B"_s, u"SAVED"_s}, c},
        {"this desk takes B itself", 1,
         {u"BOX Tego przelewu nie ma już w pliku"_s, u"NOT SAVED"_s}, a + c},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QString sciezka = plik(a + b + c);
        QList<imp::Rekord> r;
        ASSERT_EQ(imp::Czytaj(sciezka, r), imp::Stan::Dobrze);
        // the other desk listed the file and picked B; this one takes its own pick meanwhile
        const QStringList powiedzial = testing_support::desks::deskAround(
            QStringLiteral(PRZELEWY_TRANSFER_DESK), {db->path()}, {u"payfile"_s, sciezka, u"1"_s},
            [&] { EXPECT_EQ(imp::Wez(sciezka, r[p.biorePierwszy], true), imp::Stan::Dobrze); });
        // The count is asserted first because the loop indexes `p.mowi` by what the other desk
        // said.
        ASSERT_EQ(powiedzial.size(), p.mowi.size()) << powiedzial.join(u'\n').toStdString();
        for (int i = 0; i < powiedzial.size(); ++i)
            EXPECT_TRUE(powiedzial[i].startsWith(p.mowi[i])) << powiedzial[i].toStdString();
        EXPECT_EQ(zawartosc(sciezka), p.zostaje);
    }
}

// The window: a record another desk took is refused with a message and the list read again.
TEST_F(OknaTest, ARecordTakenAtAnotherDeskIsRefusedAndTheListReadAgain)
{
    const QByteArray a = rekord(u"A"_s, u"1"_s, u"1"_s), b = rekord(u"B"_s, u"2"_s, u"2"_s),
                     c = rekord(u"C"_s, u"3"_s, u"3"_s);
    const QString p = plik(a + b + c);
    frmImport &w = importOkno(p);
    // The window still lists A, B and C. In the file the second place now belongs to C, which must
    // not be shown or removed for the click on B.
    plik(a + c); // another desk took B
    wybierz(w.lstdok, 1);
    ScriptedUi::expectText(u"pobrano go na innym stanowisku"_s, platform::ui::vbOK);
    w.cmdpokaz_Click();
    EXPECT_EQ(frmprzelew::Edytor(), nullptr) << "nothing shown";
    EXPECT_EQ(lista(w.lstdok), (QStringList{u"A; 1; 1,00 zł"_s, u"C; 3; 3,00 zł"_s}));
    EXPECT_EQ(zawartosc(p), a + c);
    // The delete button gets the same test: the list shows A first, the file begins with C, and C
    // has to stay.
    plik(c); // and A
    wybierz(w.lstdok, 0);
    ScriptedUi::expectText(u"pobrano go na innym stanowisku"_s, platform::ui::vbOK);
    w.cmdusun_Click();
    EXPECT_EQ(lista(w.lstdok), QStringList{u"C; 3; 3,00 zł"_s});
    EXPECT_EQ(zawartosc(p), c);
}

// Follows one window through three states of the editor: not loaded, holding a new entry, holding
// a correction. The first and the last give a bank transfer, kind 1; the new entry keeps its own
// kind. The steps build on each other through the shared file and editor.
TEST_F(OknaTest, TheImportWindowTakesARecordIntoANewBankTransferAndOutOfTheFile)
{
    const QByteArray a = rekord(u"A"_s, u"Faktura 1"_s, u"100"_s);
    const QByteArray b = rekord(u"B"_s, u"Faktura 2"_s, u"200"_s);
    const QString p = plik(a + b);
    frmImport &w = importOkno(p);
    EXPECT_EQ(w.windowTitle(), u"Import danych z pliku"_s);
    EXPECT_EQ(ScriptedUi::log().value(0).title, u"Otwórz plik"_s);
    EXPECT_EQ(ScriptedUi::log().value(0).defaultText, u"PL.EXP"_s);
    ASSERT_EQ(lista(w.lstdok), (QStringList{u"A; Faktura 1; 100,00 zł"_s, u"B; Faktura 2; 200,00 zł"_s}));
    EXPECT_TRUE(w.chkusun->isChecked());

    // unticked: the editor is filled and the file stays as it was
    w.chkusun->setChecked(false);
    wybierz(w.lstdok, 1);
    w.cmdpokaz_Click();
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(g().TrybEdytora, 0);
    EXPECT_EQ(g().BiezacyRodzaj, 1);
    const QStringList oczekiwane = {u"B"_s,        u"B cd."_s,   u"Długa 1"_s,   u"00-950"_s, u"Łódź"_s,
                                    u"Bank Lipowy"_s, u"12 3456"_s, u"Faktura 2"_s, u"200"_s,    u"05-03-2024"_s};
    const QLineEdit *pola[] = {e->txtnazwa, e->txtnazwa1, e->txtulica,      e->txtkod,     e->txtmiasto,
                               e->txtbank,  e->txtkonto,  e->txtzadokument, e->txtwartosc, e->txtdata};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pola[i]->text(), oczekiwane[i]) << i;
    EXPECT_EQ(zawartosc(p), a + b);

    // an editor shown with a new entry of another kind keeps its kind and other fields; one holding
    // a transfer not saved asks first, and "No" takes nothing
    frmprzelew::NowyPrzelew(3);
    // A record has no value for this field, so it shows whether taking one clears the rest of the
    // entry.
    e->txtNIP->setText(u"123"_s);
    e->txtnazwa->setText(u"Wpisany"_s);
    w.chkusun->setChecked(true);
    wybierz(w.lstdok, 0);
    const QString pytanie = u"Edytor zawiera przelew, który nie został zapisany. Zastąpić go przelewem z pliku?"_s;
    // The question has to come before the record leaves the file: after „No” the tick is still on,
    // yet both list and file are unchanged.
    ScriptedUi::expectText(pytanie, platform::ui::vbNo);
    w.cmdpokaz_Click();
    EXPECT_EQ(e->txtnazwa->text(), u"Wpisany"_s);
    EXPECT_EQ(w.lstdok->count(), 2);
    EXPECT_EQ(zawartosc(p), a + b);
    // The row chosen before the refusal is still selected, so the second click needs no new
    // choice.
    ScriptedUi::expectText(pytanie, platform::ui::vbYes);
    w.cmdpokaz_Click();
    EXPECT_EQ(g().BiezacyRodzaj, 3);
    EXPECT_EQ(e->txtNIP->text(), u"123"_s);
    EXPECT_EQ(e->txtnazwa->text(), u"A"_s);
    EXPECT_EQ(lista(w.lstdok), QStringList{u"B; Faktura 2; 200,00 zł"_s});
    EXPECT_EQ(zawartosc(p), b);

    // a correction is never written over: a new bank transfer takes the record
    const qint32 id = qint32(db->insert(u"PRZELEWY"_s,
                                        {{u"RODZAJ"_s, 2},
                                         {u"BANKNR"_s, 1},
                                         {u"DATA_DOKUMENTU"_s, QDate(2024, 1, 2)},
                                         {u"KLIENT_NAZWA"_s, u"Poprawiany"_s},
                                         {u"WARTOSC"_s, kwota("7")}}));
    // Kind 2 under correction: the record must end in mode 0 and kind 1, otherwise a save would
    // put B's data over the stored row.
    g().TrybEdytora = 1;
    ASSERT_TRUE(e->PokazDok(id));
    wybierz(w.lstdok, 0);
    ScriptedUi::expectText(pytanie, platform::ui::vbYes);
    w.cmdpokaz_Click();
    EXPECT_EQ(g().TrybEdytora, 0);
    EXPECT_EQ(g().BiezacyRodzaj, 1);
    EXPECT_EQ(e->txtnazwa->text(), u"B"_s);
    EXPECT_EQ(w.lstdok->count(), 0);
    EXPECT_FALSE(QFile::exists(p)) << "its last record left the file";
}

// Failures after the list was filled: a record without its date line and a file that has
// disappeared. Each ends in a message, and the list keeps both entries so the user can try again.
TEST_F(OknaTest, AVanishedFileOrAShortRecordGivesAMessageAndKeepsTheRecord)
{
    const QByteArray dane = rekord(u"A"_s, u"1"_s, u"1"_s, 14) + rekord(u"B"_s, u"2"_s, u"2"_s);
    const QString p = plik(dane);
    frmImport &w = importOkno(p);
    ASSERT_EQ(w.lstdok->count(), 2);
    wybierz(w.lstdok, 0);
    ScriptedUi::expectText(u"jest niepełny"_s, platform::ui::vbOK);
    w.cmdpokaz_Click();
    EXPECT_EQ(zawartosc(p), dane);
    EXPECT_EQ(w.lstdok->count(), 2);

    // Both buttons go back to the file, so each has to report its absence, and neither may empty
    // the list over it.
    QFile::remove(p);
    wybierz(w.lstdok, 1);
    ScriptedUi::expectText(u"Nie ma takiego pliku"_s, platform::ui::vbOK);
    w.cmdpokaz_Click();
    ScriptedUi::expectText(u"Nie ma takiego pliku"_s, platform::ui::vbOK);
    w.cmdusun_Click();
    EXPECT_EQ(w.lstdok->count(), 2);
    // Every queued answer was used, so each expected message did appear.
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

TEST_F(OknaTest, TheFileDialogCancelledOrANameThatIsNoFile)
{
    // The empty path is the cancelled dialog: the window opens with an empty list and no message,
    // while a name without a file, tried next, gives one.
    frmImport &w = importOkno(QString());
    EXPECT_EQ(w.lstdok->count(), 0);
    ScriptedUi::expectFile(dir.filePath(u"brak.exp"_s));
    ScriptedUi::expectText(u"Nie ma takiego pliku"_s, platform::ui::vbOK);
    w.cmdImport_Click();
    const QString p = plik(rekord(u"A"_s, u"1"_s, u"1"_s), u"inny.exp"_s);
    ScriptedUi::expectFile(p);
    w.cmdImport_Click();
    EXPECT_EQ(w.PlikImportu(), p);
    EXPECT_EQ(w.lstdok->count(), 1);
    const int beeps = platform::ui::BeepCount();
    // With no current row each button beeps once and does nothing else, hence two beeps and the
    // record still in place.
    w.lstdok->setCurrentRow(-1);
    w.cmdusun_Click();
    w.cmdpokaz_Click();
    EXPECT_EQ(platform::ui::BeepCount(), beeps + 2);
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

} // namespace
