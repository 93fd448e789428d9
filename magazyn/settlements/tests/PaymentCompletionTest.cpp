// The completion of payments without its window: which documents are listed and how, how a
// payment splits, what the save writes, and that a failed save hands nothing on.

#include "SettlementsFixture.h"

#include "magazyn/core/basMain.h"
#include "magazyn/settlements/CellTexts.h"
#include "magazyn/settlements/PaymentCompletion.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace {

using PaymentCompletionTest = SettlementsTest;

// The three results tie together in each row: the effective payment plus the change gives what was
// handed over, and the effective payment plus the new remainder gives what was due. With 150 paid
// against 100, that is 100 + 50 = 150 and 100 + 0 = 100. A remainder below zero follows the same
// sums: 10 against -5 takes -5 as the payment and returns 10 - (-5) = 15.
TEST_F(PaymentCompletionTest, APaymentSplitsAgainstWhatRemains)
{
    const struct {
        const char *name;
        const char *wplata, *pozostalo;
        const char *efektywna, *reszta, *poWplacie;
    } cases[] = {
        {"P = R", "100", "100", "100", "0", "0"},
        {"P < R", "30", "100", "30", "0", "70"},
        {"P > R: only the rest is paid", "150", "100", "100", "50", "0"},
        {"nothing paid", "0", "100", "0", "0", "100"},
        {"overpaid before: the excess comes back as change", "10", "-5", "-5", "15", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PaymentSplit s = splitPayment(cur(c.wplata), cur(c.pozostalo));
        EXPECT_EQ(s.wplata, cur(c.efektywna));
        EXPECT_EQ(s.reszta, cur(c.reszta));
        EXPECT_EQ(s.pozostalo, cur(c.poWplacie));
    }
}

// A document is late from the day after its due date, as the interest note counts its delay.
TEST_F(PaymentCompletionTest, OverdueDaysRunFromTheDayAfterTheDueDate)
{
    // The delays count to the fixture's day, 16 June 2025: a due date of 31 May gives 16. A due
    // date today or later gives "0" rather than a negative number, and a document without a due
    // date gives an empty text, so the result is a text and not a number.
    const struct {
        QDate termin;
        const char *dni;
    } cases[] = {
        {QDate(2025, 6, 16), "0"},   {QDate(2025, 6, 15), "1"}, {QDate(2025, 6, 14), "2"},
        {QDate(2025, 6, 17), "0"},   {QDate(2025, 7, 16), "0"}, {QDate(2025, 5, 31), "16"},
        {QDate(2024, 6, 16), "365"}, {QDate(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(overdueDays(c.termin, dzis), QString::fromLatin1(c.dni)) << c.termin.toString().toStdString();
}

TEST_F(PaymentCompletionTest, TheListHoldsTheUnpaidDocumentsOfTheWarehouse)
{
    // Stored first although its number is higher, and with an earlier due date than 1/2025, so
    // that the two orders checked below differ. The amounts leave 1234,50 - 234,50 = 1000,00 to
    // pay.
    sprzedaz(u"FVS"_s, u"3/2025"_s, {{u"DATA_platnosci"_s, QDate(2025, 6, 1)}, {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("1234.5"))},
                                     {u"ILE_ZAPLACONO"_s, QVariant::fromValue(cur("234.5"))}});
    sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"DATA_platnosci"_s, QDate(2025, 6, 20)}});
    // Each of the next three sales differs from a listed one in a single column, so a document
    // that wrongly appears in the list points at the condition that let it through: paid,
    // Do_DOK_WYK set, or another warehouse.
    sprzedaz(u"FVS"_s, u"2/2025"_s, {{u"ZAPLACONY"_s, true}});
    sprzedaz(u"FVS"_s, u"4/2025"_s, {{u"Do_DOK_WYK"_s, true}});
    sprzedaz(u"FVS"_s, u"5/2025"_s, {{u"NR_MAGAZYNU"_s, 2}});
    zakup(u"FVZ"_s, u"8/2025"_s, {{u"NR_DOKUMENTU_DOSTAWCY"_s, u"FA 1"_s}});

    // Reduces the list to its texts, always for warehouse 1, so that one comparison checks the
    // choice of documents and their order together.
    const auto dokumenty = [&](bool klienci, bool wgNumerow) {
        QStringList t;
        for (const UnpaidDocument &d : readUnpaidDocuments(*db, klienci, 1, wgNumerow))
            t << d.tekst;
        return t;
    };
    // By number 1/2025 precedes 3/2025; with the flag off the expected order is that of the due
    // dates, 1 June before 20 June. The purchase appears in neither, as the first flag picks sales
    // or purchases.
    EXPECT_EQ(dokumenty(true, true), (QStringList{u"FVS 1/2025"_s, u"FVS 3/2025"_s}));
    EXPECT_EQ(dokumenty(true, false), (QStringList{u"FVS 3/2025"_s, u"FVS 1/2025"_s}));
    EXPECT_EQ(dokumenty(false, true), QStringList{u"FVZ 8/2025"_s});

    // The first document of the unnumbered order is FVS 3/2025, the one with amounts stored above.
    // The copy outlives the temporary list it is taken from.
    const UnpaidDocument d = readUnpaidDocuments(*db, true, 1, false).first();
    CellTexts teksty(dzis);
    const QStringList cells = completionCells(d, true, teksty);
    // The fifth cell is the delay, 1 June to 16 June making 15 days. The last cell is for the
    // supplier's own number, so it stays empty for a sale and is checked with a purchase below.
    EXPECT_EQ(cells, (QStringList{u"FVS 3/2025"_s, u"Kowalski"_s, u"02-05-2025"_s, u"01-06-2025"_s, u"15"_s,
                                  u"1 234,50"_s, u"234,50"_s, u"1 000,00"_s, QString::number(d.ID), QString()}));
    EXPECT_EQ(completionCells(readUnpaidDocuments(*db, false, 1, true).first(), false, teksty).last(), u"FA 1"_s);
}

// A full payment stores the gross value itself and a part payment adds to what is stored; both
// write the payment date.
TEST_F(PaymentCompletionTest, TheSaveWritesThePayment)
{
    // With 200 gross and 50 paid, 150 remains: paying 20 stores 70, while paying 500 stores 200
    // and not 550. In the row with four decimal places the stored sum must equal the gross,
    // 100,0050, and not the 100,01 that was handed over.
    const struct {
        const char *name;
        const char *brutto, *zaplacono, *wplata;
        bool zaplacony;
        const char *poZapisie;
    } cases[] = {
        {"P = R", "200", "50", "150", true, "200"},
        {"P < R", "200", "50", "20", false, "70"},
        {"P > R", "200", "50", "500", true, "200"},
        {"a gross of 100,0050 paid with 100,01", "100.005", "0", "100.01", true, "100.005"},
        {"nothing paid still writes the date", "200", "50", "0", false, "50"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table and one document number, so each reads its result back by the
        // id it has just been given.
        const qint32 id = sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur(c.brutto))},
                                                           {u"ILE_ZAPLACONO"_s, QVariant::fromValue(cur(c.zaplacono))}});
        // Stands for a list row read before the other desk's change: what is due is worked out
        // from these older amounts, not from the row as it is when the save runs.
        UnpaidDocument d;
        d.WARTOSC_BRUTTO = cur(c.brutto);
        d.ILE_ZAPLACONO = cur(c.zaplacono);
        // meanwhile another desk took 0,0001 more: a part payment adds to what is stored
        db->execute(u"UPDATE dokumenty_sprzedazy SET ILE_ZAPLACONO=? WHERE ID=?"_s,
                    {QVariant::fromValue(cur(c.zaplacono) + Currency::fromRaw(1)), id});
        // No hand-off is passed, so storing is tried alone. The payment date differs from the
        // fixture's today, which shows that the date passed in is the one written.
        ASSERT_EQ(completePayment(*db, nullptr, true, id, splitPayment(cur(c.wplata), d.doZaplaty()),
                                  QDate(2025, 6, 14), u"Gotówka"_s),
                  PaymentOutcome::Stored);
        EXPECT_EQ(kolumna(u"dokumenty_sprzedazy"_s, id, u"ZAPLACONY"_s).toBool(), c.zaplacony);
        const Currency zapisane = kolumna(u"dokumenty_sprzedazy"_s, id, u"ILE_ZAPLACONO"_s).value<Currency>();
        // The other desk's 0,0001 tells the two ways of writing apart. A part payment of 20 ends
        // at 50,0001 + 20 = 70,0001, whereas a full payment ends at exactly the gross of 200.
        EXPECT_EQ(zapisane, c.zaplacony ? cur(c.poZapisie) : cur(c.poZapisie) + Currency::fromRaw(1));
        EXPECT_EQ(kolumna(u"dokumenty_sprzedazy"_s, id, u"DATA_ZAPLATY"_s).toDate(), QDate(2025, 6, 14));
    }
}

// A corrected document is settled through its last correction, which carries what was paid on
// it: the list shows that correction alone, and a payment on the corrected document (a list read
// before the correction) is refused naming it, with nothing stored and nothing handed on.
TEST_F(PaymentCompletionTest, ACorrectedDocumentIsSettledThroughItsLastCorrection)
{
    ServerLog log;
    PaymentHandOff handOff(recordingServers(log));
    // Cash slips are switched on so that the empty log checked at the end means the refusal
    // stopped the hand-off, not that the setting did.
    basMain::SetParametr(u"wystaw_kasa"_s, true);
    const struct {
        const char *name;
        bool klienci;
        const char *rodzaj, *korekta;
        int korekt;
        const char *doZaplaty;
    } cases[] = {
        {"a sale", true, "FVS", "FVSK", 1, "1.84"},
        {"a sale corrected twice", true, "FVS", "FVSK", 2, "3.07"},
        {"a purchase", false, "FVZ", "FVZK", 1, "1.84"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString tabela = c.klienci ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
        // Both sale cases use the same table and numbers, and the list below must hold exactly one
        // document, so what the previous case left has to go first.
        db->execute(u"DELETE FROM "_s + tabela);
        // Gives each document of the chain the same 8,00 paid, as a correction takes over what was
        // paid on the document it corrects. The last argument is the id of the corrected document,
        // or 0 for the invoice itself.
        const auto dokument = [&](const char *rodzaj, const QString &numer, const char *brutto, qint32 koryguje) {
            const platform::db::FieldValues v = {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur(brutto))},
                                                 {u"ILE_ZAPLACONO"_s, QVariant::fromValue(cur("8"))},
                                                 {u"KOREKTA_DO_DOKUMENTU"_s, koryguje}};
            const QString r = QString::fromLatin1(rodzaj);
            return c.klienci ? sprzedaz(r, numer, v) : zakup(r, numer, v);
        };
        const qint32 faktura = dokument(c.rodzaj, u"1/2025"_s, "12.3", 0); // paid 5,00 and 3,00
        qint32 korekta = faktura;
        const char *wartosci[] = {"9.84", "11.07"};
        // Each turn marks the newest document as corrected and then stores a correction pointing
        // at it. After two turns the invoice leads to correction 1/2025 and that one to 2/2025,
        // and korekta holds the id of the end of the chain.
        for (int k = 0; k < c.korekt; ++k) {
            db->execute(u"UPDATE "_s + tabela + u" SET KORYGOWANY=? WHERE ID=?"_s, {true, korekta});
            korekta = dokument(c.korekta, u"%1/2025"_s.arg(k + 1), wartosci[k], korekta);
        }
        const QString ostatnia = u"%1 %2/2025"_s.arg(QString::fromLatin1(c.korekta)).arg(c.korekt);

        const QList<UnpaidDocument> lista = readUnpaidDocuments(*db, c.klienci, 1, true);
        ASSERT_EQ(lista.size(), 1);
        EXPECT_EQ(lista.first().tekst, ostatnia);
        // The amount due is the last correction's gross less the 8,00 carried over: 9,84 - 8 =
        // 1,84 after one correction, 11,07 - 8 = 3,07 after two.
        EXPECT_EQ(lista.first().doZaplaty(), cur(c.doZaplaty)) << "what the last correction leaves due";

        const QString rodzaj = QString::fromLatin1(c.rodzaj);
        // In the twice corrected case the message must name the second correction, so the chain
        // has to be followed to its end and not just one step. The 4,30 offered is what the
        // invoice showed as due before it was corrected: 12,30 - 8.
        ScriptedUi::expectText(u"Dokument %1 1/2025 został skorygowany dokumentem %2"_s.arg(rodzaj, ostatnia), vbOK);
        EXPECT_EQ(completePayment(*db, &handOff, c.klienci, faktura, splitPayment(cur("4.3"), cur("4.3")), dzis,
                                  u"Gotówka"_s),
                  PaymentOutcome::Refused);
        EXPECT_EQ(kolumna(tabela, faktura, u"ILE_ZAPLACONO"_s).value<Currency>(), cur("8"));
        EXPECT_FALSE(kolumna(tabela, faktura, u"ZAPLACONY"_s).toBool());
        EXPECT_FALSE(kolumna(tabela, faktura, u"DATA_ZAPLATY"_s).isValid());
        EXPECT_TRUE(log.kasa.isEmpty()) << "nothing handed on";
        // A refusal must also leave no transaction open, or later writes would land inside it.
        EXPECT_EQ(ws->transactionLevel(), 0);
    }
}

// 100 is paid on a document of 80, so the split keeps 80 and gives 20 back. Both programs are
// switched on, which leaves the payment form alone to decide that the cash slip is issued and the
// transfer is not.
TEST_F(PaymentCompletionTest, ThePaymentIsHandedOnAfterItIsStored)
{
    ServerLog log;
    PaymentHandOff handOff(recordingServers(log));
    basMain::SetParametr(u"wystaw_kasa"_s, true);
    basMain::SetParametr(u"wystaw_przelewy"_s, true);
    const qint32 id = zakup(u"FVZ"_s, u"2/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("80"))}});
    ScriptedUi::expectText(u"Wystawić dokument płatności?"_s, vbYes);
    ScriptedUi::expectText(u"Czy wydrukować płatność?"_s, vbYes);
    // the slip is asked for while the payment is already committed
    ASSERT_EQ(completePayment(*db, &handOff, false, id, splitPayment(cur("100"), cur("80")), dzis, u"Gotówka"_s),
              PaymentOutcome::Stored);
    // Asserted, not just expected, because first() must not be called on an empty list.
    ASSERT_EQ(log.kasa.size(), 1);
    EXPECT_EQ(log.kasa.first().rodzaj, u"KW"_s);
    EXPECT_EQ(log.kasa.first().kwota, cur("80")) << "only what remained is handed on, not the change";
    EXPECT_EQ(log.kasa.first().data, dzis);
    EXPECT_TRUE(log.przelewy.isEmpty()) << "a cash payment is no transfer";
    EXPECT_EQ(ws->transactionLevel(), 0);
}

TEST_F(PaymentCompletionTest, AFailedSaveSaysSoAndCallsNoServer)
{
    ServerLog log;
    PaymentHandOff handOff(recordingServers(log));
    basMain::SetParametr(u"wystaw_kasa"_s, true);
    const qint32 id = sprzedaz(u"FVS"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("80"))}});
    // a document deleted (or changed, so stored again under another id) meanwhile: the list is
    // to be read again; then a column the database refuses to write
    db->remove(u"dokumenty_sprzedazy"_s, u"ID"_s, id);
    ScriptedUi::expectText(u"Dokumentu nie ma już w bazie: został usunięty albo zmieniony na innym stanowisku."_s,
                           vbOK);
    EXPECT_EQ(completePayment(*db, &handOff, true, id, splitPayment(cur("80"), cur("80")), dzis, u"Gotówka"_s),
              PaymentOutcome::Refused);

    const qint32 drugi = sprzedaz(u"FVS"_s, u"2/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("80"))}});
    // The trigger makes each later update of the table fail with the given text. It is created
    // after the second document is inserted and reacts to updates alone, so the failure comes from
    // the save itself.
    db->execute(u"CREATE TRIGGER odmowa BEFORE UPDATE ON dokumenty_sprzedazy BEGIN SELECT RAISE(ABORT, 'zablokowany'); END"_s);
    // Two messages are expected in this order: the general one that the save is cancelled, then
    // the database's own reason, here the text raised by the trigger.
    ScriptedUi::expectText(u"Błąd podczas transakcji uzupełniania zapłat. Anuluję zapis"_s, vbOK);
    ScriptedUi::expectText(u"zablokowany"_s, vbOK);
    EXPECT_EQ(completePayment(*db, &handOff, true, drugi, splitPayment(cur("80"), cur("80")), dzis, u"Gotówka"_s),
              PaymentOutcome::Failed);
    EXPECT_TRUE(log.kasa.isEmpty());
    // The paid flag and the payment date are both read back, since neither may stay behind from a
    // save that failed.
    EXPECT_FALSE(kolumna(u"dokumenty_sprzedazy"_s, drugi, u"ZAPLACONY"_s).toBool());
    EXPECT_FALSE(kolumna(u"dokumenty_sprzedazy"_s, drugi, u"DATA_ZAPLATY"_s).isValid());
}

} // namespace
