// The saves of sales, purchase and order documents and the steps after their commit.

#include "DbServiceFixture.h"

#include "magazyn/core/Liczniki.h"
#include "magazyn/dbservice/DeferredSteps.h"

#include "platform/ui/Dialogs.h"
#include "tests/support/StoredLots.h"

#include <functional>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace {

// The counters serve the documents of the current year: the fixtures date theirs in it.
int biezacyRok() { return QDate::currentDate().year(); }

// Records what the saves ask of the subsystems above them.
struct Kroki : IRejestrDokumentow, IDrukowanie, IParagonFiskalny, IPlatnosci {
    // Entries from all four interfaces go into one list in call order, so a test can compare the
    // order of steps across subsystems as well as their arguments.
    QStringList log;
    // Each call of DrukujParagon takes one result from the front. Once the list is empty every
    // further receipt succeeds, so a test lists results only up to its last failure.
    QList<bool> paragony;              // results of the fiscal printer, in order
    // Left unset, both returns succeed without touching stock. A test that needs the goods back in
    // the warehouse must supply the function itself.
    std::function<bool(qint32)> zwrot; // the return of a corrected document
    // Makes Drukuj throw instead of logging, so a failed printout leaves no entry in log.
    bool drukZawodzi = false;

    bool ZwrocDokumentSprzedazy(qint32 id) override
    {
        // Logged before the callback runs. The log lives in memory and no rollback touches it, so
        // it still shows that a return was attempted when the save was undone.
        log << u"zwrot sprzedazy %1"_s.arg(id);
        return zwrot ? zwrot(id) : true;
    }
    bool ZwrocDokumentZakupu(qint32 id, bool) override
    {
        log << u"zwrot zakupu %1"_s.arg(id);
        return zwrot ? zwrot(id) : true;
    }
    void Drukuj(const QString &wydruk, qint32 parametr, qint32 tryb) override
    {
        // The throw comes before the log entry, so a test can tell a failed print from a finished
        // one by the missing "druk" line.
        if (drukZawodzi)
            throw std::runtime_error("Drukarka niedostępna");
        log << u"druk %1 %2 %3"_s.arg(wydruk).arg(parametr).arg(tryb);
    }
    bool DrukujParagon(qint32 id) override
    {
        log << u"paragon %1"_s.arg(id);
        // The empty check must come first: takeFirst() may not be called on an empty list.
        return paragony.isEmpty() || paragony.takeFirst();
    }
    void WystawDokumentPlatnosci(bool kp, qint32 id, const QString &tabela, Currency kwota, Currency, QDate data,
                                 const QString &forma) override
    {
        // Today's date is written as "dzis", so an expectation need not build the date; another
        // date appears in full and fails the comparison. The amount comes out with four decimals,
        // as in "173.0000". The second amount is left out of the entry.
        log << u"platnosc %1 %2 %3 %4 %5 %6"_s.arg(kp ? 1 : 0)
                   .arg(id)
                   .arg(tabela, kwota.toPlainString(), data == QDate::currentDate() ? u"dzis"_s : data.toString(),
                        forma);
    }
    void WystawDokumentPrzelewu(qint32 id, const QString &tabela, Currency kwota, Currency, QDate,
                                const QString &forma) override
    {
        // The second amount and the date are ignored here, so a test on this entry proves nothing
        // about them.
        log << u"przelew %1 %2 %3 %4"_s.arg(id).arg(tabela, kwota.toPlainString(), forma);
    }
};

// Shared ground of the save tests: two lots in stock, a valid invoice to vary, and a recorder in
// place of the subsystems that the save calls. A test usually changes one thing in the invoice,
// saves it and compares stock, stored rows and log.
class ZapisTest : public DbServiceTest {
protected:
    void SetUp() override
    {
        // The base has to be set up first: the lines below already use the server and the
        // database.
        DbServiceTest::SetUp();
        // One recorder fills all four places. The first is the register of documents, which a
        // later test replaces with null.
        serwer.setPoZapisie({&kroki, &kroki, &kroki, &kroki});
        g().MiastoFirmy = u"Radom"_s;
        g().NazwaUzytkownika = u"Jan"_s;
        // Both lots start with 10 pieces, X bought at 4 and Y at 20. The quantities expected in
        // the tests below count from these.
        dodajPartie(u"X"_s, u"Towar X"_s, "10", "4");
        dodajPartie(u"Y"_s, u"Towar Y"_s, "10", "20");
    }

    // Builds a valid invoice that the tests then alter. X gives 2 × 50 = 100 net at 23 %, so 123
    // gross; Y gives 50 at "zw" with no tax. Together that is 150 net and 173 gross.
    DokumentSprzedazy faktura(int typ = 1)
    {
        DokumentSprzedazy d;
        d.TypDokumentu = typ;
        d.NUMER = 7;
        d.NR_ROZSZERZENIE = u"7/2024"_s;
        // Both dates lie in the current year because the counters serve only that year; a fixed
        // year here would break the tests on numbering.
        d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = QDate(biezacyRok(), 3, 10);
        d.FORMA_PLATNOSCI = u"gotówka"_s;
        d.W_CIAGU_DNI = 14;
        d.KierCenNetto = true;
        // ID 0 with the action Brak means no stored customer is used or added. The apostrophe in
        // the name must reach the header unchanged.
        d.Nabywca = {0,           u"Odbiorca 'Sp'"_s,    u"123"_s, u"Długa 1"_s, u"00-001"_s,
                     u"Kielce"_s, AkcjaKontrahenta::Brak};
        d.Platnik = d.Nabywca;
        d.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "2", "50"), pozycja(u"Towar Y"_s, u"Y"_s, "1", "50", u"zw"_s)};
        return d;
    }

    // Returns what the server returns: -1 for a committed save, 0 for one that was refused or
    // rolled back. The new ID is not returned, so tests fetch it with ostatnie(). The tests pass
    // tryb 1 for a new document, 2 for a re-saved one and 3 for a correction.
    qint32 zapisz(const DokumentSprzedazy &d, qint32 tryb = 1)
    {
        // The server takes this flag by reference and may set it. It is dropped here, so a test
        // that needs its value calls the server directly.
        bool nieSciagaj = false;
        return serwer.DokumentSprzedazyZapisz(d, tryb, nieSciagaj);
    }

    // Finds the document just saved as the one with the highest ID, so call it before anything
    // else adds a row to that table. The table name becomes part of the SQL text.
    qint32 ostatnie(const QString &tabela) { return db->scalar(u"SELECT MAX(ID) FROM "_s + tabela).toInt(); }
    // A counter of the current warehouse as stored.
    qint32 licznik(const char *kolumna)
    {
        // The column name is put into the text because SQL cannot bind a name as a parameter. The
        // row is fixed to warehouse 1, so a test that switches warehouses has to query the other
        // row itself.
        return db->scalar(u"SELECT %1 FROM magazyny WHERE ID=1"_s.arg(QString::fromLatin1(kolumna))).toInt();
    }

    // Everything a save may touch, as text.
    QString stan()
    {
        // Documents, goods lists and customers are only counted, while lots are written out with
        // their values. A changed field in an existing header, such as KORYGOWANY, or a moved
        // counter does not show here and needs its own check.
        QString s;
        for (const char *t : {"dokumenty_sprzedazy", "listy_towarowe_sprzedazy", "kontrahenci", "dokumenty_zakupu",
                              "listy_towarowe_zakupu", "DOKUMENTY_ZAMOWIENIA", "LISTY_TOWAROWE_ZAMOWIENIA"})
            s += u"%1:%2 "_s.arg(QString::fromLatin1(t)).arg(ile(QString::fromLatin1(t)));
        // Sorted by ID so that two snapshots of unchanged stock give the same text.
        for (auto rs =
                 db->query(u"SELECT ID,ILOSC,ILOSC_CALKOWITA,PROG_ZWROTU,CENA_ZAKUPU_N FROM towary ORDER BY ID"_s);
             !rs.eof(); rs.next())
            s += u"[%1 %2 %3 %4 %5]"_s.arg(rs.getInt(0))
                     .arg(rs.getCurrency(1).toPlainString(), rs.getCurrency(2).toPlainString(),
                          rs.getCurrency(3).toPlainString(), rs.getCurrency(4).toPlainString());
        return s;
    }

    // GoogleTest builds a new fixture object for every test, so the log and the prepared results
    // start empty each time.
    Kroki kroki;
};

// ---- sales --------------------------------------------------------------------------------

TEST_F(ZapisTest, AnInvoiceIsSavedWithItsSlotsTotalsStockAndTheStepsAfter)
{
    DokumentSprzedazy d = faktura();
    // Exactly the gross total, 123 + 50, which is what makes ZAPLACONY true further down.
    d.ILE_ZAPLACONO = kw("173");
    ASSERT_EQ(zapisz(d), -1);
    const qint32 id = ostatnie(u"dokumenty_sprzedazy"_s);

    auto rs = db->query(u"SELECT * FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    EXPECT_EQ(rs.getString(u"RODZAJ"), u"FVS"_s);
    EXPECT_TRUE(rs.getBool(u"SCIAGA_Z_MAG"));
    // Slot 1 holds the 23 % line: 100 net, 23 tax, 123 gross.
    EXPECT_EQ(rs.getCurrency(u"NETTO1"), kw("100"));
    EXPECT_EQ(rs.getString(u"VAT1"), u"23"_s);
    EXPECT_EQ(rs.getCurrency(u"VAT1_W"), kw("23"));
    EXPECT_EQ(rs.getCurrency(u"BRUTTO1"), kw("123"));
    // The "zw" line lands in slot 6 although it is only the second rate on the invoice. Sales
    // slots belong to fixed rates; even slot 4, which no line uses, carries its label "0".
    EXPECT_EQ(rs.getCurrency(u"NETTO6"), kw("50"));
    EXPECT_EQ(rs.getString(u"VAT6"), u"zw"_s);
    EXPECT_EQ(rs.getCurrency(u"VAT6_W"), Currency());
    EXPECT_EQ(rs.getCurrency(u"BRUTTO6"), kw("50"));
    EXPECT_EQ(rs.getString(u"VAT4"), u"0"_s);
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_NETTO"), kw("150"));
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_BRUTTO"), kw("173"));
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_VAT"), kw("23"));
    EXPECT_TRUE(rs.getBool(u"ZAPLACONY"));
    // 10 March plus the 14 days of W_CIAGU_DNI.
    EXPECT_EQ(rs.getDate(u"DATA_PLATNOSCI"), QDate(biezacyRok(), 3, 24));
    EXPECT_EQ(rs.getString(u"KLIENT_NAZWA"), u"Odbiorca 'Sp'"_s);
    EXPECT_EQ(rs.getString(u"MIASTO"), u"Radom"_s);
    EXPECT_EQ(rs.getInt(u"LISTA_TOWAROWA"), 1);
    EXPECT_EQ(rs.getInt(u"KOREKTA_DO_DOKUMENTU"), 0);
    // Assigning an empty result drops the finished query before the next calls use the database.
    rs = {};
    // 10 − 2 pieces of X and 10 − 1 of Y.
    EXPECT_EQ(partie(u"X"_s).first().ilosc, kw("8"));
    EXPECT_EQ(partie(u"Y"_s).first().ilosc, kw("9"));
    // The counter moved inside the save; the printout and the hand-off follow the commit.
    EXPECT_EQ(licznik("Faktura"), 8);
    // The stored counter and its copy in memory must move together; otherwise the next document
    // would be offered a number already used.
    EXPECT_EQ(g().Liczniki.NumerFVS, 8);
    // Comparing the whole list also proves the order, print before payment, and that no other step
    // was asked for.
    EXPECT_EQ(kroki.log, QStringList({u"druk FVS %1 0"_s.arg(id),
                                      u"platnosc 1 %1 dokumenty_sprzedazy 173.0000 dzis gotówka"_s.arg(id)}));
}

TEST_F(ZapisTest, PaidIsTheGrossTotalToTheGrosz)
{
    DokumentSprzedazy d = faktura();
    // One grosz short of 173, so the invoice must not count as paid.
    d.ILE_ZAPLACONO = kw("172.99");
    ASSERT_EQ(zapisz(d), -1);
    EXPECT_FALSE(db->scalar(u"SELECT ZAPLACONY FROM dokumenty_sprzedazy"_s).toBool());
}

TEST_F(ZapisTest, AProFormaInvoiceTakesNothingFromStock)
{
    // Starts as false and is passed directly, because the test has to see the server turn it to
    // true for document type 5.
    bool nieSciagaj = false;
    ASSERT_EQ(serwer.DokumentSprzedazyZapisz(faktura(5), 1, nieSciagaj), -1);
    EXPECT_TRUE(nieSciagaj);
    EXPECT_EQ(db->scalar(u"SELECT RODZAJ FROM dokumenty_sprzedazy"_s).toString(), u"FPS"_s);
    EXPECT_FALSE(db->scalar(u"SELECT SCIAGA_Z_MAG FROM dokumenty_sprzedazy"_s).toBool());
    EXPECT_EQ(partie(u"X"_s).first().ilosc, kw("10"));
    // No lot was drawn on, so the lot's threshold stays at zero and the lines carry no purchase
    // value.
    EXPECT_EQ(partie(u"X"_s).first().prog, Currency());
    EXPECT_EQ(db->scalar(u"SELECT SUM(WARTOSC_CENA_ZAKUPU_N) AS \"s [CURRENCY]\" FROM listy_towarowe_sprzedazy"_s).value<Currency>(),
              Currency());
}

struct KlienciCase {
    const char *akcjaNabywcy, *akcjaPlatnika;
    // Rows added for buyer and payer together. "UPDATE" with "ADD" gives 1, since only the payer
    // is new.
    int noweWiersze;
};

class KlienciZapisu : public ZapisTest, public ::testing::WithParamInterface<KlienciCase> { };

TEST_P(KlienciZapisu, AddUpdateOrLeaveTheCustomers)
{
    const KlienciCase &c = GetParam();
    // The group differs from the 1 that a new customer gets, and the city is left empty, so the
    // checks below can tell an added, an updated and an untouched row apart.
    const qint32 stary = qint32(db->insert(u"kontrahenci"_s, {{u"NAZWA"_s, u"Stary Klient"_s}, {u"GRUPA"_s, 3}}));
    const qint64 przed = ile(u"kontrahenci"_s);
    DokumentSprzedazy d = faktura();
    // The buyer points at the stored customer even in the "ADD" case, which must still insert a
    // new row rather than reuse this ID.
    d.Nabywca.ID = stary;
    d.Nabywca.Akcja = akcjaKontrahenta(QString::fromLatin1(c.akcjaNabywcy));
    d.Platnik.ID = 0;
    d.Platnik.Akcja = akcjaKontrahenta(QString::fromLatin1(c.akcjaPlatnika));
    d.PRZEDSTAWICIEL = u"Nowak"_s;
    ASSERT_EQ(zapisz(d), -1);
    EXPECT_EQ(ile(u"kontrahenci"_s), przed + c.noweWiersze);

    auto rs = db->query(u"SELECT NR_KLIENTA,NR_PLATNIKA FROM dokumenty_sprzedazy"_s);
    const qint32 nabywca = rs.getInt(0), platnik = rs.getInt(1);
    rs = {};
    const QString a = QString::fromLatin1(c.akcjaNabywcy);
    // The comparison is case-sensitive, as the save is expected to be: "add" falls into the other
    // branch, adds no row and leaves the stored customer as it was.
    if (a == u"ADD"_s) {
        EXPECT_NE(nabywca, stary);
        auto k = serwer.GetKontrahent(nabywca);
        EXPECT_EQ(k.getString(u"NAZWA"), u"Odbiorca 'Sp'"_s);
        EXPECT_EQ(k.getInt(u"GRUPA"), 1);
        EXPECT_EQ(k.getString(u"PRZEDSTAWICIEL"), u"Nowak"_s);
    } else {
        EXPECT_EQ(nabywca, stary);
        auto k = serwer.GetKontrahent(stary);
        EXPECT_EQ(k.getString(u"NAZWA"), u"Stary Klient"_s); // an update never renames
        EXPECT_EQ(k.getInt(u"GRUPA"), 3);
        // An update fills in the city from the document; with the other actions the city stays
        // empty.
        EXPECT_EQ(k.getString(u"MIASTO"), a == u"UPDATE"_s ? u"Kielce"_s : QString());
    }
    // The payer came with ID 0, so the header refers to a payer only when "ADD" created one.
    EXPECT_EQ(platnik == 0, QString::fromLatin1(c.akcjaPlatnika) != u"ADD"_s);
    EXPECT_EQ(serwer.KontrahenciZmiany(), c.noweWiersze > 0);
}

INSTANTIATE_TEST_SUITE_P(Akcje, KlienciZapisu,
                         ::testing::Values(KlienciCase{"ADD", "NONE", 1}, KlienciCase{"UPDATE", "ADD", 1},
                                           KlienciCase{"add", "update", 0}, KlienciCase{"NONE", "", 0}));

TEST_F(ZapisTest, ACorrectionMarksAndReturnsTheCorrectedDocumentAndARollbackUndoesBoth)
{
    g().TrybMagazynu = 2;
    DokumentSprzedazy d = faktura();
    // Takes 4 of the 10 pieces of X and leaves 6, the starting point for the correction.
    d.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "4", "50")};
    ASSERT_EQ(zapisz(d), -1);
    const qint32 pierwszy = ostatnie(u"dokumenty_sprzedazy"_s);
    EXPECT_EQ(partie(u"X"_s).first().ilosc, kw("6"));

    // The register puts the lines of the corrected document back.
    kroki.zwrot = [this](qint32 id) {
        // The document points to its goods list by number, so the list is looked up first and its
        // lines are then returned one by one. This runs inside the save, which is why a later
        // failure can undo it.
        const qint32 lista =
            db->scalar(u"SELECT LISTA_TOWAROWA FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}).toInt();
        for (auto rs =
                 db->query(u"SELECT NR_TOWARU,ILOSC FROM listy_towarowe_sprzedazy WHERE NR_LISTY=?"_s, {lista});
             !rs.eof(); rs.next())
            serwer.TowarZwrotRozchodu(rs.getInt(0), rs.getCurrency(1));
        return true;
    };
    DokumentSprzedazy k = d;
    // Corrections run on their own counter, Faktura_kor, so number 1 is free although invoice 7
    // exists; the counter then stands at 2.
    k.NUMER = 1;
    // Names the document being corrected. The save marks it, returns its goods and stores its ID
    // in KOREKTA_DO_DOKUMENTU.
    k.dokumentWEdytorze = pierwszy;
    k.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "3", "50")};
    kroki.log.clear();
    ASSERT_EQ(zapisz(k, 3), -1);
    const qint32 korekta = ostatnie(u"dokumenty_sprzedazy"_s);
    EXPECT_TRUE(db->scalar(u"SELECT KORYGOWANY FROM dokumenty_sprzedazy WHERE ID=?"_s, {pierwszy}).toBool());
    EXPECT_EQ(db->scalar(u"SELECT RODZAJ FROM dokumenty_sprzedazy WHERE ID=?"_s, {korekta}).toString(), u"FVSK"_s);
    EXPECT_EQ(db->scalar(u"SELECT KOREKTA_DO_DOKUMENTU FROM dokumenty_sprzedazy WHERE ID=?"_s, {korekta}).toInt(),
              pierwszy);
    // 6 left after the sale, plus 4 returned, minus 3 on the correction. Without the return it
    // would be 3.
    EXPECT_EQ(partie(u"X"_s).first().ilosc, kw("7"));
    EXPECT_EQ(kroki.log.first(), u"zwrot sprzedazy %1"_s.arg(pierwszy));
    EXPECT_EQ(licznik("Faktura_kor"), 2);

    // A correction of the correction that fails at its header leaves both documents as they were.
    const QString przed = stan();
    DokumentSprzedazy zla = k;
    zla.NUMER = 2;
    zla.dokumentWEdytorze = korekta;
    // The document in the editor is itself a correction, so the one it corrects is passed along
    // too.
    zla.korektaDokumentuWEdytorze = pierwszy;
    // 31 characters are too long for the header, so the save fails only after the goods have been
    // returned and the mark has been set.
    zla.NR_ROZSZERZENIE = QString(31, u'9');
    ScriptedUi::expectText(u"Błąd numer"_s, vbOK);
    kroki.log.clear();
    EXPECT_EQ(zapisz(zla, 3), 0);
    EXPECT_EQ(stan(), przed);
    // Checked apart from stan(), which counts documents but does not read this mark.
    EXPECT_FALSE(db->scalar(u"SELECT KORYGOWANY FROM dokumenty_sprzedazy WHERE ID=?"_s, {korekta}).toBool());
    // The return did run, so the unchanged stock above is the work of the rollback. No print
    // follows, because nothing was committed.
    EXPECT_EQ(kroki.log, QStringList{u"zwrot sprzedazy %1"_s.arg(korekta)});
    EXPECT_TRUE(ws->errors().isEmpty());
}

// A correction saved as one change (saveAsOne, as the sales window saves) on a server without the
// register of documents cannot return the corrected goods: it rolls back whole and says so after
// the rollback, never while the company file is held for writing.
TEST_F(ZapisTest, ACorrectionWithoutTheRegisterIsRefusedAfterTheRollback)
{
    DokumentSprzedazy d = faktura();
    ASSERT_EQ(zapisz(d), -1);
    const qint32 pierwszy = ostatnie(u"dokumenty_sprzedazy"_s);
    // Only the register is missing; the other steps stay in place, so an empty log later proves
    // that none of them ran.
    serwer.setPoZapisie({nullptr, &kroki, &kroki, &kroki});
    DokumentSprzedazy k = d;
    k.NUMER = 1;
    k.dokumentWEdytorze = pierwszy;
    k.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "1", "50")};
    const QString przed = stan();
    kroki.log.clear();
    ScriptedUi::expectText(u"Zwrot towarów dokumentu korygowanego nie jest dostępny."_s, vbOK);
    // The inner save reports 0 on failure; the comparison turns that into false, which tells
    // saveAsOne that the change did not succeed.
    EXPECT_FALSE(saveAsOne(serwer, {}, [&] { return zapisz(k, 3) != 0; }));
    // Nothing left in the script means that the refusal was really shown.
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(stan(), przed);
    EXPECT_FALSE(db->scalar(u"SELECT KORYGOWANY FROM dokumenty_sprzedazy WHERE ID=?"_s, {pierwszy}).toBool());
    EXPECT_TRUE(kroki.log.isEmpty()) << "no step after a save that did not commit";
}

// Another desk may issue the same goods between the user's check and the save: the issue weighs
// each code (all its lines) again inside its transaction and stops only when the stock fell so
// that the code is short now where it was not, or shorter than the user accepted.
TEST_F(ZapisTest, TheIssueStopsWhenTheStockFellBelowWhatTheUserAccepted)
{
    // Some cases save an accepted shortage and drive the lot below zero, as 5 − 10 = −5, so this
    // has to be allowed first.
    zgodaNaStanPonizejZera();
    // Available means stock plus what a correction gives back. With 5 seen and 10 wanted the user
    // accepted a shortage of 5; at 2 it has grown to 8, so the save stops. With 2 + 8 = 10 seen
    // and 10 wanted nothing was short, but 1 + 8 = 9 is, so that stops too. Two lines of 3 need 6
    // together: 4 in stock refuses them, 6 lets them through.
    const struct {
        const char *opis;
        // In order: the stock the user saw at the check, the amount a correction gives back, the
        // stock at the time of the save, and the quantity of one line.
        const char *widziany, *zKorekty, *teraz, *ilosc;
        bool zapisany;
        // The quantity the refusal names, which includes what the correction gives back: 1 + 8 is
        // reported as 9. Empty where the save goes through.
        const char *jest = "";
        int linii = 1; // lines of the code, each of `ilosc`: the code is weighed as their sum
    } cases[] = {
        {"unchanged", "10", "0", "10", "10", true},
        {"all taken meanwhile", "10", "0", "0", "10", false, "0"},
        {"less, still enough", "10", "0", "4", "3", true},
        {"shortage the user accepted", "5", "0", "5", "10", true},
        {"shortage grew", "5", "0", "2", "10", false, "2"},
        {"more came in", "5", "0", "8", "10", true},
        {"a correction gives back enough", "2", "8", "2", "10", true},
        {"a correction no longer covers it", "2", "8", "1", "10", false, "9"},
        {"two lines of the code, each within what is left", "10", "0", "4", "3", false, "4", 2},
        {"two lines of the code, together within what is left", "10", "0", "6", "3", true, "", 2},
        {"two lines, a correction gives back enough for their sum", "2", "4", "2", "3", true, "", 2},
    };
    // Every case takes a new number, so a number already used cannot bring up the renumbering
    // message in the middle of the table.
    int numer = 100;
    const qint32 lot = partie(u"X"_s).first().id;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        // Earlier cases changed this lot, so both of its quantities are set again each time and
        // kept equal.
        suite_test::SetLotQuantity(*db, lot, kw(c.teraz)); // as the other desks left it
        db->execute(u"UPDATE towary SET ILOSC_CALKOWITA=? WHERE ID=?"_s, {QVariant::fromValue(kw(c.teraz)), lot});
        DokumentSprzedazy d = faktura();
        d.NUMER = ++numer;
        d.NR_ROZSZERZENIE = u"%1/2024"_s.arg(numer);
        d.Pozycje = QList<PozycjaDokumentu>(c.linii, pozycja(u"Towar X"_s, u"X"_s, c.ilosc, "50"));
        // One entry stands for the code, even when two lines carry it.
        d.StanyPrzySprawdzeniu = {{0, kw(c.widziany), kw(c.zKorekty)}};
        const qint64 przed = ile(u"dokumenty_sprzedazy"_s);
        if (!c.zapisany)
            ScriptedUi::expectText(u"Stan magazynu zmienił się od sprawdzenia listy towarów. Dokument nie został "
                                   "zapisany.\r\n\r\nTowar: Towar X,X\r\nBrak wystarczającej ilości w magazynie (jest:%1)"_s
                                       .arg(QString::fromLatin1(c.jest)),
                                   vbOK);
        EXPECT_EQ(zapisz(d), c.zapisany ? -1 : 0);
        EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), przed + (c.zapisany ? 1 : 0));
        // No return takes place in this save: zKorekty counts only in the check. Stock of 2 with
        // 10 issued therefore ends at −8, even where a correction covers the quantity.
        EXPECT_EQ(partie(u"X"_s).first().ilosc,
                  c.zapisany ? kw(c.teraz) - kw(c.ilosc) * Currency::fromUnits(c.linii) : kw(c.teraz));
    }
}

// The browser's change mark left over from a change the user abandoned: a new document is still
// numbered and counted.
TEST_F(ZapisTest, ALeftoverChangeMarkDoesNotKeepANewDocumentsNumber)
{
    // Takes number 7/2024, so the same invoice saved again below collides with it.
    ASSERT_EQ(zapisz(faktura()), -1);
    g().ZmianaDokumentu = true;
    ScriptedUi::expectText(u"Numer 7/2024 nadano w międzyczasie innemu dokumentowi. Dokument zapisano pod numerem "
                           "8/2024."_s,
                           vbOK);
    ASSERT_EQ(zapisz(faktura()), -1);
    EXPECT_EQ(db->scalar(u"SELECT NR_ROZSZERZENIE FROM dokumenty_sprzedazy WHERE ID=?"_s,
                         {ostatnie(u"dokumenty_sprzedazy"_s)})
                  .toString(),
              u"8/2024"_s);
    // The first save moved the counter to 8 and the second, renumbered to 8, moved it to 9.
    EXPECT_EQ(licznik("Faktura"), 9);
}

struct AwariaCase {
    const char *opis;
    // Spoils one thing in an otherwise valid invoice, so the failure comes from a known stage of
    // the save.
    std::function<void(DokumentSprzedazy &)> psuj;
    const char *komunikat;
};

class AwariaZapisu : public ZapisTest, public ::testing::WithParamInterface<AwariaCase> { };

TEST_P(AwariaZapisu, LeavesNoLineHeaderCustomerOrStockChange)
{
    g().TrybMagazynu = 2;
    DokumentSprzedazy d = faktura();
    // Both customers are to be added, so there are new rows that the rollback has to remove.
    d.Nabywca.Akcja = AkcjaKontrahenta::Dodaj;
    d.Platnik.Akcja = AkcjaKontrahenta::Dodaj;
    GetParam().psuj(d);
    const QString przed = stan();
    // The messages contain Polish letters, so they are read as UTF-8; fromLatin1, used elsewhere
    // for plain ASCII text, would garble them.
    ScriptedUi::expectText(QString::fromUtf8(GetParam().komunikat), vbOK);
    EXPECT_EQ(zapisz(d), 0);
    EXPECT_EQ(stan(), przed);
    EXPECT_TRUE(kroki.log.isEmpty());
}

// The cases fail in the goods list, at a customer and at the header. In the first, the unknown
// code is appended after two good lines, whose changes must be undone as well.
INSTANTIATE_TEST_SUITE_P(
    Awarie, AwariaZapisu,
    ::testing::Values(
        AwariaCase{"unknown code on the second line",
                   [](DokumentSprzedazy &d) { d.Pozycje.append(pozycja(u"Brak"_s, u"NIE MA"_s, "1", "1")); },
                   "Błąd podczas zapisu towarów"},
        AwariaCase{"payer's postal code too long", [](DokumentSprzedazy &d) { d.Platnik.KOD = u"00-0001"_s; },
                   "Błąd numer"},
        AwariaCase{"header number text too long",
                   [](DokumentSprzedazy &d) { d.NR_ROZSZERZENIE = QString(31, u'1'); }, "Błąd numer"}));

// ---- after the commit -------------------------------------------------------------------------

struct ParagonCase {
    int typ;
    bool pytanie; // "Drukować paragon fiskalny" is asked
};

class ParagonPoZapisie : public ZapisTest, public ::testing::WithParamInterface<ParagonCase> { };

TEST_P(ParagonPoZapisie, IsOfferedOnlyForTheKindsTheSettingsName)
{
    // All three settings are on, so a type that is not asked about is left out because of its kind
    // and not because of a switch.
    db->execute(u"UPDATE tparametry SET pf_do1=?, pf_do2=?, pf_do3=?"_s, {true, true, true});
    // The answer is No, so the log holds no receipt in any of the cases. What separates them is
    // whether the question is asked.
    if (GetParam().pytanie)
        ScriptedUi::expectText(u"Drukować paragon fiskalny"_s, vbNo);
    ASSERT_EQ(zapisz(faktura(GetParam().typ)), -1);
    EXPECT_FALSE(kroki.log.join(u' ').contains(u"paragon"_s));
}

INSTANTIATE_TEST_SUITE_P(Rodzaje, ParagonPoZapisie,
                         ::testing::Values(ParagonCase{1, true}, ParagonCase{2, true}, ParagonCase{3, true},
                                           ParagonCase{4, false}, ParagonCase{5, false}));

TEST_F(ZapisTest, AFailedReceiptIsOfferedAgainUntilTheUserGivesUp)
{
    db->execute(u"UPDATE tparametry SET pf_do1=?"_s, {true});
    // Two failures for two attempts. A third attempt would find the list empty and succeed.
    kroki.paragony = {false, false};
    // The answers are scripted in the order asked: Yes starts the first attempt, Yes after its
    // failure starts the second, No after that failure ends the loop.
    ScriptedUi::expectText(u"Drukować paragon fiskalny"_s, vbYes);
    ScriptedUi::expectText(u"Próbować wystawić paragon powtórnie"_s, vbYes);
    ScriptedUi::expectText(u"Próbować wystawić paragon powtórnie"_s, vbNo);
    ASSERT_EQ(zapisz(faktura(3)), -1);
    const qint32 id = ostatnie(u"dokumenty_sprzedazy"_s);
    EXPECT_EQ(kroki.log.count(u"paragon %1"_s.arg(id)), 2);
}

TEST_F(ZapisTest, AFailingStepAfterTheCommitIsReportedAndTheDocumentStays)
{
    kroki.drukZawodzi = true;
    g().ZmianaDokumentu = true; // a re-saved document takes no new number
    // The user sees the text of the exception thrown by the print step.
    ScriptedUi::expectText(u"Drukarka niedostępna"_s, vbOK);
    DokumentSprzedazy d = faktura();
    d.ILE_ZAPLACONO = Currency::fromUnits(10); // paid: the hand-off after the failing print has a payment to hand
    // Still -1: the document was committed before the print failed, and a later step cannot take
    // it back.
    ASSERT_EQ(zapisz(d, 2), -1);
    // The change mark has to be cleared even when a step throws, or it would carry over to the
    // next document.
    EXPECT_FALSE(g().ZmianaDokumentu);
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 1);
    // The failed print logged nothing, so the single entry is the payment: one failing step does
    // not stop those after it.
    ASSERT_EQ(kroki.log.size(), 1);
    EXPECT_TRUE(kroki.log.first().startsWith(u"platnosc"_s));
}

// ---- purchase -----------------------------------------------------------------------------

TEST_F(ZapisTest, APurchaseReceivesItsGoodsAndFillsTheRateSlotsInOrder)
{
    g().BiezacaGrupaDokumentu = 100;
    DokumentZakupu d;
    d.NUMER = 3;
    d.NR_ROZSZERZENIE = u"3/2024"_s;
    d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = QDate(biezacyRok(), 6, 1);
    d.FORMA_PLATNOSCI = u"przelew"_s;
    // Less than the gross total of 51.12, so the purchase stays unpaid, yet there is an amount to
    // hand on to the payment steps.
    d.ILE_ZAPLACONO = kw("10");
    // The 60-character name is cut to 50 in the document header but kept whole in the customer
    // record, split between NAZWA and NAZWA1.
    d.Dostawca = {0, QString(60, u'D'), u"555"_s, u"Polna 2"_s, u"26-600"_s, u"Radom"_s, AkcjaKontrahenta::Dodaj};
    // The rates run 23, 8, 23. The third line must join the first in slot 1 rather than open a
    // third slot.
    d.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "1", "4"), pozycja(u"Towar Z"_s, u"Z"_s, "2", "10", u"8"_s),
                 pozycja(u"Towar Y"_s, u"Y"_s, "1", "20")};
    // Gross amounts for the 8 % line are set by hand: 10 × 1.08 = 10.80 a piece, 21.60 for two, of
    // which 1.60 is tax.
    d.Pozycje[1].CENA_B = kw("10.80");
    d.Pozycje[1].W_CENA_B = kw("21.60");
    d.Pozycje[1].W_VAT_WARTOSC = kw("1.60");
    ASSERT_EQ(serwer.DokumentZakupuZapisz(d, 1), -1);
    const qint32 id = ostatnie(u"dokumenty_zakupu"_s);

    auto rs = db->query(u"SELECT * FROM dokumenty_zakupu WHERE ID=?"_s, {id});
    EXPECT_EQ(rs.getString(u"RODZAJ"), u"FVZ"_s);
    EXPECT_EQ(rs.getString(u"VAT1"), u"23"_s);
    // X for 4 and Y for 20 share the slot, and 23 % of 24 is 5.52.
    EXPECT_EQ(rs.getCurrency(u"NETTO1"), kw("24"));
    EXPECT_EQ(rs.getCurrency(u"VAT1_W"), kw("5.52"));
    EXPECT_EQ(rs.getString(u"VAT2"), u"8"_s);
    EXPECT_EQ(rs.getCurrency(u"BRUTTO2"), kw("21.60"));
    // Purchase slots are filled in the order the rates appear, so an unused one stays without a
    // label, unlike in sales.
    EXPECT_EQ(rs.getString(u"VAT3"), QString());
    // 29.52 at 23 % plus 21.60 at 8 %.
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_BRUTTO"), kw("51.12"));
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_NETTO"), kw("44"));
    EXPECT_FALSE(rs.getBool(u"ZAPLACONY"));
    EXPECT_EQ(rs.getString(u"KLIENT_NAZWA"), QString(50, u'D'));
    EXPECT_EQ(rs.getString(u"WYSTAWIAJACY"), u"Jan"_s);
    const qint32 dostawca = rs.getInt(u"NR_KLIENTA");
    rs = {};
    auto k = serwer.GetKontrahent(dostawca);
    EXPECT_EQ(k.getString(u"NAZWA") + k.getString(u"NAZWA1"), QString(60, u'D'));
    k = {};
    EXPECT_EQ(partie(u"X"_s).first().ilosc, kw("11"));
    // Z had no lot before; the purchase creates one with the 2 pieces received.
    EXPECT_EQ(partie(u"Z"_s).first().ilosc, kw("2"));
    EXPECT_EQ(licznik("Zakup"), 4);
    // Print, payment, transfer, in that order. The 0 after "platnosc" is the kp flag, which is 1
    // for a sale, and the transfer carries the same 10 as the payment.
    EXPECT_EQ(kroki.log,
              QStringList({u"druk FVZ %1 0"_s.arg(id),
                           u"platnosc 0 %1 dokumenty_zakupu 10.0000 dzis przelew"_s.arg(id),
                           u"przelew %1 dokumenty_zakupu 10.0000 przelew"_s.arg(id)}));
}

TEST_F(ZapisTest, APurchaseThatRollsBackSaysSo)
{
    DokumentZakupu d;
    d.DATA_TRANSAKCJI = QDate(2024, 6, 1);
    d.Dostawca.Akcja = AkcjaKontrahenta::Dodaj;
    d.Dostawca.NAZWA = u"Dostawca"_s;
    // The first line is valid and the second uses index Y under a different name. The refusal must
    // therefore undo the receipt of X and the added supplier as well.
    d.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "1", "4"), pozycja(u"Inna nazwa"_s, u"Y"_s, "1", "20")};
    const QString przed = stan();
    // The refusal is told once the save has rolled back.
    ScriptedUi::expectText(u"Nie można wprowadzić takiego samego indeksu dla różnych nazw"_s, vbOK);
    EXPECT_EQ(serwer.DokumentZakupuZapisz(d, 1), 0);
    EXPECT_EQ(stan(), przed);
    EXPECT_TRUE(kroki.log.isEmpty());
}

// ---- orders -------------------------------------------------------------------------------

// Every warehouse numbers its own orders: with warehouse 1's orders 1 and 2 stored, warehouse
// 2's first order is its own 1, stored as warehouse 2's, without a word.
TEST_F(ZapisTest, EachWarehouseNumbersItsOwnOrders)
{
    db->execute(u"UPDATE tparametry SET roz_z_mag = ?"_s, {true});
    db->execute(u"INSERT INTO magazyny (id, nazwa) VALUES (2, 'Filia')"_s);
    // Has no WHERE and so sets both warehouses to 1; it must run after the insert, or the new
    // warehouse would be missed.
    db->execute(u"UPDATE magazyny SET ZamowienieDoDostawcy = 1"_s);
    const auto zamow = [&](qint32 magazyn) {
        // Has to come before NumerZDD is read below, as it makes the counters those of the chosen
        // warehouse.
        Liczniki::UstawMagazyn(magazyn);
        DokumentZamowienia d;
        d.NUMER = g().Liczniki.NumerZDD;
        d.NR_ROZSZERZENIE = u"%1/%2/M%3"_s.arg(d.NUMER).arg(biezacyRok()).arg(magazyn);
        d.DATA_DOKUMENTU = QDate(biezacyRok(), 7, 1);
        d.Klient = {0, u"Hurtownia"_s, {}, {}, {}, {}, AkcjaKontrahenta::Brak};
        d.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "1", "4")};
        // EXPECT rather than ASSERT: a failed ASSERT returns without a value, which does not
        // compile in a lambda that returns text.
        EXPECT_EQ(serwer.DokumentZamowieniaZapisz(d), -1);
        auto rs = db->query(u"SELECT NUMER, NR_ROZSZERZENIE, NR_MAGAZYNU FROM DOKUMENTY_ZAMOWIENIA WHERE ID = ?"_s,
                            {ostatnie(u"DOKUMENTY_ZAMOWIENIA"_s)});
        return u"%1 %2 %3"_s.arg(rs.getInt(0)).arg(rs.getString(1)).arg(rs.getInt(2));
    };
    const QString rok = QString::number(biezacyRok());
    EXPECT_EQ(zamow(1), u"1 1/%1/M1 1"_s.arg(rok));
    EXPECT_EQ(zamow(1), u"2 2/%1/M1 1"_s.arg(rok));
    EXPECT_EQ(zamow(2), u"1 1/%1/M2 2"_s.arg(rok));
    // Two orders move warehouse 1 from 1 to 3, and a single one moves warehouse 2 from 1 to 2.
    EXPECT_EQ(db->scalar(u"SELECT ZamowienieDoDostawcy FROM magazyny WHERE id = 1"_s).toInt(), 3);
    EXPECT_EQ(db->scalar(u"SELECT ZamowienieDoDostawcy FROM magazyny WHERE id = 2"_s).toInt(), 2);
}

TEST_F(ZapisTest, OrdersChangeNoStockAndRollBackWhole)
{
    g().TrybMagazynu = 4;
    DokumentZamowienia d;
    d.NUMER = 5;
    d.DATA_DOKUMENTU = QDate(biezacyRok(), 7, 1);
    d.Klient = {0, u"Hurtownia"_s, {}, {}, {}, {}, AkcjaKontrahenta::Dodaj};
    // More than the 10 in stock and at twice the purchase price, so a save that touched the lot
    // would show in its quantity or its price.
    d.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "30", "8")};
    // Changed after SetUp chose another name, so the check proves that the issuer is read at the
    // time of the save.
    g().NazwaUzytkownika = u"Ewa"_s;
    ASSERT_EQ(serwer.DokumentZamowieniaZapisz(d), -1);
    const qint32 id = ostatnie(u"DOKUMENTY_ZAMOWIENIA"_s);
    EXPECT_EQ(db->scalar(u"SELECT RODZAJ FROM DOKUMENTY_ZAMOWIENIA"_s).toString(), u"ZDD"_s);
    EXPECT_EQ(db->scalar(u"SELECT WYSTAWIAJACY FROM DOKUMENTY_ZAMOWIENIA"_s).toString(), u"Ewa"_s);
    EXPECT_EQ(partie(u"X"_s).first().ilosc, kw("10"));
    EXPECT_EQ(partie(u"X"_s).first().cenaN, kw("4"));
    EXPECT_EQ(licznik("ZamowienieDoDostawcy"), 6);
    // An order is only printed; no payment or transfer follows it.
    EXPECT_EQ(kroki.log, QStringList({u"druk zamowienie %1 0"_s.arg(id)}));

    // From a customer, with a code the warehouse does not hold: nothing stays, not even the customer.
    d.TypDokumentu = 2;
    // The good line stays ahead of the unknown code and the customer is again to be added, so the
    // rollback has both to remove.
    d.Pozycje.append(pozycja(u"Brak"_s, u"NIE MA"_s, "1", "1"));
    const QString przed = stan();
    ScriptedUi::expectText(u"Błąd podczas zapisu towarów"_s, vbOK);
    EXPECT_EQ(serwer.DokumentZamowieniaZapisz(d), 0);
    EXPECT_EQ(stan(), przed);
}

} // namespace
