// What a document counts as paid is the sum of its stored payments, each with its day, on every
// path that pays or moves a document: an issue paid at once, the payment completion, a change
// stored under a new id, a correction, a deletion, a collective, the data deletion and a file from
// before the payments were stored one by one; the interest note reckons each payment on its days.
#include "tests/handoff/PaidDocumentsFixture.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/reports/ReportRows.h"
#include "magazyn/settlements/InterestNotes.h"
#include "magazyn/settlements/PaymentCompletion.h"

namespace magazyn::test {
namespace {

class PaymentRecordsTest : public PaidDocumentsTest {
protected:
    void SetUp() override
    {
        PaidDocumentsTest::SetUp();
        basMain::SetParametr(u"wystaw_kasa"_s, false);
        basMain::SetParametr(u"wystaw_przelewy"_s, false);
        t = towar(u"W1"_s, u"Towar W"_s, "5000", "2");
    }

    void TearDown() override
    {
        zgodne();
        PaidDocumentsTest::TearDown();
    }

    // "9,84 15-02-2026" for each stored payment of the document, in the order stored; "bez dnia"
    // after one whose days are not known.
    QStringList wplaty(qint32 id, const QString &tabela = u"dokumenty_sprzedazy"_s)
    {
        QStringList l;
        for (auto rs = db->query(u"SELECT KWOTA, DATA_ZAPLATY, PRZED FROM WPLATY_DOKUMENTOW WHERE TABELA=? AND "
                                 "DOKUMENT=? ORDER BY ID"_s,
                                 {tabela, id});
             !rs.eof(); rs.next())
            l.append(platform::text::formatMoney(rs.getCurrency(0)) + u' ' + platform::text::formatDate(rs.getDate(1)) +
                     (rs.getBool(2) ? u" bez dnia"_s : QString()));
        return l;
    }

    // Every document not corrected counts as paid the sum of its payments; no payment or
    // hand-over row names a document that is not stored.
    void zgodne()
    {
        for (const QString &tabela : {u"dokumenty_sprzedazy"_s, u"dokumenty_zakupu"_s}) {
            SCOPED_TRACE(tabela.toStdString());
            for (auto rs = db->query(u"SELECT d.RODZAJ || ' ' || d.NR_ROZSZERZENIE, COALESCE(d.ILE_ZAPLACONO, 0), "
                                     "COALESCE((SELECT SUM(w.KWOTA) FROM WPLATY_DOKUMENTOW w WHERE w.TABELA=? AND "
                                     "w.DOKUMENT=d.ID), 0) AS \"w [CURRENCY]\" FROM %1 d "
                                     "WHERE COALESCE(d.KORYGOWANY, 0)=0"_s.arg(tabela),
                                     {tabela});
                 !rs.eof(); rs.next())
                EXPECT_EQ(rs.getCurrency(1), rs.getCurrency(2)) << rs.getString(0).toStdString();
            for (const auto &[rekord, kolumna] :
                 {std::pair{u"WPLATY_DOKUMENTOW"_s, u"DOKUMENT"_s}, std::pair{u"PLATNOSCI_PRZEKAZANE"_s, u"ID_DOKUMENTU"_s}})
                EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM %1 r WHERE r.TABELA=? AND NOT EXISTS (SELECT 1 FROM %2 d "
                                     "WHERE d.ID=r.%3)"_s.arg(rekord, tabela, kolumna),
                                     {tabela})
                              .toInt(),
                          0)
                    << rekord.toStdString();
        }
    }

    // An invoice of `ilosc` pieces (2,46 each) of `dnia`, due 14 days after, paid `zaplacono`
    // at its issue by `forma`.
    qint32 faktura(const char *ilosc, QDate dnia, const QString &forma = u"Przelew"_s,
                   const QString &zaplacono = u"0,00"_s)
    {
        nowy(forma);
        e.txtPlatnosc = u"14"_s;
        e.DataDokumentu = e.DataTransakcji = dnia;
        linia(0, t, QString::fromLatin1(ilosc));
        e.txtZaplacono = zaplacono;
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatnia();
    }

    // `kwota` completed on the document on `dnia`.
    void zaplac(qint32 id, const char *kwota, QDate dnia)
    {
        const Currency reszta = db->scalar(u"SELECT WARTOSC_BRUTTO - COALESCE(ILE_ZAPLACONO, 0) AS \"r [CURRENCY]\" "
                                           "FROM dokumenty_sprzedazy WHERE ID=?"_s,
                                           {id})
                                    .value<Currency>();
        ASSERT_EQ(completePayment(*db, nullptr, true, id, splitPayment(kw(kwota), reszta), dnia, u"Przelew"_s),
                  PaymentOutcome::Stored);
    }

    // The stored invoice loaded as a change (its text changed) or a correction to `ilosc` pieces
    // whose transaction keeps the invoice's day, and saved.
    qint32 zmien(qint32 id, const QString &akwizytor = u"Ewa"_s)
    {
        EXPECT_TRUE(loadSalesDocument(e, lines, id, TrybSprzedazy::Zmiana));
        e.txtAkwizytor = akwizytor;
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatnia();
    }
    qint32 koryguj(qint32 id, const char *ilosc)
    {
        const QDate dnia = db->scalar(u"SELECT DATA_TRANSAKCJI FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}).toDate();
        EXPECT_TRUE(loadSalesDocument(e, lines, id, TrybSprzedazy::Korekta));
        // dated as the invoice, it is still due when the invoice is, as the editor proposed
        const QDate termin = db->scalar(u"SELECT DATA_PLATNOSCI FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}).toDate();
        e.DataTransakcji = dnia;
        e.txtPlatnosc = QString::number(dnia.daysTo(termin));
        lines.setLine(0);
        lines.ColSet(SalesColumn::Ilosc, QString::fromLatin1(ilosc));
        e.AfterColUpdate(SalesColumn::Ilosc, lines);
        e.AfterUpdate(lines);
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatnia();
    }

    // The rows of the customers' (12) or suppliers' (16) balance of 2026: number, kind, value,
    // paid, to pay.
    QStringList saldo(qint16 rodzaj)
    {
        ReportCriteria k;
        k.rodzaj = rodzaj;
        k.zakladki = {true, true, true, true, true};
        k.okres.rodzaj = common::ReportPeriod::Rok;
        k.okres.rok = QDate::currentDate().year();
        KontekstRaportu ctx{*db, 1, 2, {}};
        common::ReportRows out;
        wypelnijRaport(ctx, k, out);
        QStringList l;
        for (const QVariantList &w : out.wiersze)
            l.append(QStringList{w.value(3).toString(), w.value(5).toString(), w.value(7).toString(),
                                 w.value(8).toString()}
                         .join(u' '));
        return l;
    }

    // "ILE_ZAPLACONO z WARTOSC_BRUTTO" of the stored document.
    QString zaplaconoZ(qint32 id, const QString &tabela = u"dokumenty_sprzedazy"_s)
    {
        auto rs = db->query(u"SELECT ILE_ZAPLACONO, WARTOSC_BRUTTO FROM %1 WHERE ID=?"_s.arg(tabela), {id});
        return platform::text::formatMoney(rs.getCurrency(0)) + u" z "_s + platform::text::formatMoney(rs.getCurrency(1));
    }

    // The interest rates of 2026: 11,25 % to 20-03, 12,25 % after.
    void stawki2026()
    {
        db->execute(u"DELETE FROM stawki_do_not"_s);
        for (const auto &[od, doDnia, stawka] :
             {std::tuple{"01-01-2026", "20-03-2026", "11.25"}, std::tuple{"21-03-2026", "31-12-2026", "12.25"}})
            db->insert(u"stawki_do_not"_s, {{u"data_od"_s, QString::fromLatin1(od)},
                                            {u"data_do"_s, QString::fromLatin1(doDnia)},
                                            {u"Stawka"_s, QVariant::fromValue(kw(stawka))}});
    }

    qint32 t = 0;
};

const QDate Dzien0(2026, 2, 15);
const QDate Termin(2026, 3, 1);

// Issued paid, completed in parts, changed, changed paid more, corrected, deleted: the document
// that stands holds every payment with its day.
TEST_F(PaymentRecordsTest, EveryPathKeepsThePaymentsWithTheirDays)
{
    const qint32 gotowka = faktura("4", Dzien0, u"Gotówka"_s, u"9,84"_s);
    EXPECT_EQ(wplaty(gotowka), QStringList{u"9,84 15-02-2026"_s});

    qint32 id = faktura("4", Dzien0);
    zaplac(id, "1", Termin.addDays(3));
    zaplac(id, "2", Termin.addDays(5));
    id = zmien(id);
    const QStringList czesci = {u"1,00 04-03-2026"_s, u"2,00 06-03-2026"_s};
    EXPECT_EQ(wplaty(id), czesci);

    ASSERT_TRUE(loadSalesDocument(e, lines, id, TrybSprzedazy::Zmiana));
    e.txtZaplacono = u"5,00"_s;
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    id = ostatnia();
    EXPECT_EQ(wplaty(id), czesci + QStringList{u"2,00 "_s + dzis()});

    const qint32 korekta = koryguj(id, "3");
    EXPECT_EQ(wplaty(id), QStringList());
    EXPECT_EQ(wplaty(korekta), czesci + QStringList{u"2,00 "_s + dzis()});

    RecordingOpeners openers;
    BrowserActions actions{openers};
    g().PrawoKonfiguracja = true;
    ASSERT_TRUE(actions.Usun({GroupSales, 0, gotowka, {}, std::nullopt}));
    EXPECT_EQ(wplaty(gotowka), QStringList());
}

// A collective invoice counts what its receipts were paid, each payment with its day; deleted, it
// gives the receipts back with what they were paid.
TEST_F(PaymentRecordsTest, ACollectiveCountsThePaymentsOfItsSources)
{
    const auto paragon = [&](const char *ilosc) {
        e.TypDokumentu = 3;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        e.DataDokumentu = e.DataTransakcji = Dzien0;
        linia(0, t, QString::fromLatin1(ilosc));
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatnia();
    };
    const qint32 a = paragon("3"), b = paragon("4");
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {a, b}));
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 zbiorczy = ostatnia();
    EXPECT_EQ(wplaty(zbiorczy), (QStringList{u"7,38 15-02-2026"_s, u"9,84 15-02-2026"_s}));
    zgodne();

    RecordingOpeners openers;
    BrowserActions actions{openers};
    g().PrawoKonfiguracja = true;
    ASSERT_TRUE(actions.Usun({GroupSales, 0, zbiorczy, {}, std::nullopt}));
    EXPECT_EQ(wplaty(a), QStringList{u"7,38 15-02-2026"_s});
    EXPECT_EQ(wplaty(b), QStringList{u"9,84 15-02-2026"_s});
}

// A file from before the payments were stored one by one gets one payment, of unknown days, for
// every document paid: at its last completed payment, else at its issue (a cash invoice, a
// receipt); a corrected document's on its correction.
TEST_F(PaymentRecordsTest, AFileFromBeforeTheRecordCountsEveryPaidDocument)
{
    const qint32 gotowka = faktura("4", Dzien0, u"Gotówka"_s, u"9,84"_s);
    const qint32 przelew = faktura("4", Dzien0);
    zaplac(przelew, "9.84", Termin.addDays(2));
    const qint32 korygowany = faktura("10", Dzien0);
    zaplac(korygowany, "24.60", Termin.addDays(4));
    // no refund is handed over at this desk: the overpayment stays, and the clerk is told so
    ScriptedUi::expectText(u"Dokument jest zapłacony o 4,92 zł więcej, niż wynosi jego wartość. Nadpłata pozostaje"_s,
                           vbOK);
    const qint32 korekta = koryguj(korygowany, "8");
    db->execute(u"DELETE FROM WPLATY_DOKUMENTOW"_s);
    db->execute(u"UPDATE wersja SET Wersja=?"_s, {u"118"_s});
    ASSERT_TRUE(PoprawBaze(*db).ok);
    EXPECT_EQ(wplaty(gotowka), QStringList{u"9,84 15-02-2026 bez dnia"_s});
    EXPECT_EQ(wplaty(przelew), QStringList{u"9,84 03-03-2026 bez dnia"_s});
    EXPECT_EQ(wplaty(korekta), QStringList{u"24,60 05-03-2026 bez dnia"_s});
}

// The interest note of 1 230,00 due 01-03-2026 (11,25 % to 20-03, 12,25 % after) reckons each
// payment on its own days, whichever path the document took, and asks nothing.
TEST_F(PaymentRecordsTest, TheInterestNoteReckonsEveryPaymentOnItsDays)
{
    stawki2026();
    const auto dnia = [](int dni) { return Termin.addDays(dni); };
    const struct {
        const char *opis;
        std::function<qint32()> droga;
        const char *nota;
    } cases[] = {
        {"400 on day 10, corrected to 1 107,00, 300 on day 25, 407 on day 40",
         [&] {
             const qint32 id = faktura("500", Dzien0);
             zaplac(id, "400", dnia(10));
             const qint32 k = koryguj(id, "450");
             zaplac(k, "300", dnia(25));
             zaplac(k, "407", dnia(40));
             return k;
         },
         "8.84"},
        {"500 in cash at the issue on 15-02, 730 on day 40",
         [&] {
             const qint32 id = faktura("500", Dzien0, u"Gotówka"_s, u"500,00"_s);
             zaplac(id, "730", dnia(40));
             return id;
         },
         "9.42"},
        {"400 on day 10, its text changed, 830 on day 40",
         [&] {
             const qint32 id = faktura("500", Dzien0);
             zaplac(id, "400", dnia(10));
             const qint32 zmieniony = zmien(id);
             zaplac(zmieniony, "830", dnia(40));
             return zmieniony;
         },
         "11.94"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        db->execute(u"DELETE FROM noty_odsetkowe"_s);
        const qint32 id = c.droga();
        ASSERT_TRUE(wystaw_note(*db, id, QDate(2026, 6, 1)));
        EXPECT_EQ(db->scalar(u"SELECT SUM(naliczane_odsetki) AS \"s [CURRENCY]\" FROM noty_odsetkowe"_s).value<Currency>(),
                  kw(c.nota));
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

// A paid invoice changed in its text only, or corrected without a change of its total, keeps the
// day it was paid: it stays in the notes' list and its note is issued.
TEST_F(PaymentRecordsTest, AChangeAndACorrectionKeepThePaymentDay)
{
    stawki2026();
    const struct {
        const char *opis;
        bool korekta;
    } cases[] = {{"its text changed", false}, {"corrected to the same total", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        db->execute(u"DELETE FROM noty_odsetkowe"_s);
        const qint32 id = faktura("500", Dzien0);
        zaplac(id, "1230", Termin.addDays(10));
        const qint32 nowy = c.korekta ? koryguj(id, "500") : zmien(id);
        EXPECT_EQ(db->scalar(u"SELECT DATA_ZAPLATY FROM dokumenty_sprzedazy WHERE ID=?"_s, {nowy}).toDate(),
                  Termin.addDays(10));
        QList<qint32> lista;
        for (const PaidDocument &d : readPaidDocuments(*db))
            lista.append(d.ID);
        EXPECT_TRUE(lista.contains(nowy));
        EXPECT_FALSE(lista.contains(id));
        EXPECT_TRUE(wystaw_note(*db, nowy, QDate(2026, 6, 1)));
    }
}

// An invoice paid in full, then corrected down to 1 107,00: its correction takes the note, on
// 615,00 paid on day 10 and of the 615,00 paid on day 40 the 492,00 the correction leaves; the
// corrected invoice leaves the list. The same when the refund was handed over.
TEST_F(PaymentRecordsTest, ANoteAfterACorrectionCountsWhatTheCorrectionLeaves)
{
    stawki2026();
    for (const bool zwrot : {false, true}) {
        SCOPED_TRACE(zwrot ? "the refund handed over" : "no refund");
        db->execute(u"DELETE FROM noty_odsetkowe"_s);
        const qint32 id = faktura("500", Dzien0);
        zaplac(id, "615", Termin.addDays(10));
        zaplac(id, "615", Termin.addDays(40));
        ScriptedUi::expectText(u"Dokument jest zapłacony o 123,00 zł więcej, niż wynosi jego wartość."_s, vbOK);
        const qint32 k = koryguj(id, "450");
        if (zwrot)
            zapiszZwrot(*db, u"dokumenty_sprzedazy"_s, k, kw("1107"), Termin.addDays(60));
        QList<qint32> lista;
        for (const PaidDocument &d : readPaidDocuments(*db))
            lista.append(d.ID);
        EXPECT_TRUE(lista.contains(k));
        EXPECT_FALSE(lista.contains(id));
        ASSERT_TRUE(wystaw_note(*db, k, QDate(2026, 6, 1)));
        EXPECT_EQ(db->scalar(u"SELECT SUM(naliczane_odsetki) AS \"s [CURRENCY]\" FROM noty_odsetkowe"_s).value<Currency>(),
                  kw("8.25"));
    }
}

// In a change, an edited line keeps what was paid: 40,00 paid of 98,40, 4 pieces changed to 3.
TEST_F(PaymentRecordsTest, AnEditedLineInAChangeKeepsWhatWasPaid)
{
    const qint32 id = faktura("40", Dzien0);
    zaplac(id, "40", Termin.addDays(3));
    ASSERT_TRUE(loadSalesDocument(e, lines, id, TrybSprzedazy::Zmiana));
    lines.setLine(0);
    lines.ColSet(SalesColumn::Ilosc, u"30"_s);
    e.AfterColUpdate(SalesColumn::Ilosc, lines);
    e.AfterUpdate(lines);
    EXPECT_EQ(e.txtZaplacono, u"40,00"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(zaplaconoZ(ostatnia()), u"40,00 z 73,80"_s);
    EXPECT_EQ(wplaty(ostatnia()), QStringList{u"40,00 04-03-2026"_s});
}

// A refund handed over lowers what the correction counts as paid, so the balance of a sale and
// of a purchase corrected down comes to nothing; declined, the money owed back stays. A corrected
// purchase is settled through its correction in the suppliers' balance.
TEST_F(PaymentRecordsTest, ARefundLowersThePaidAmountAndTheBalanceSettlesThroughTheCorrection)
{
    suite_test::WaiveCompanyFileRule(u"links.line-document"_s, u"each case clears the documents by hand for the next"_s);
    // a correction's line is settled against the invoice it corrects, which the hand clearing removes
    suite_test::WaiveCompanyFileRule(u"stock.sale-gross-cost"_s, u"each case clears the documents by hand for the next"_s);
    basMain::SetParametr(u"wystaw_kasa"_s, true);
    for (const bool wystawiony : {true, false}) {
        SCOPED_TRACE(wystawiony ? "the refund handed over" : "the refund declined");
        db->execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        db->execute(u"DELETE FROM WPLATY_DOKUMENTOW"_s);
        db->execute(u"DELETE FROM PLATNOSCI_PRZEKAZANE"_s);
        kp();
        const qint32 id = faktura("4", QDate::currentDate(), u"Gotówka"_s, u"9,84"_s);
        // the question names the refund slip
        ScriptedUi::expectText(u"Wystawić dokument płatności?\r\nKW na 4,92 zł"_s, wystawiony ? vbYes : vbNo);
        if (wystawiony)
            ScriptedUi::expectText(u"Czy wydrukować płatność?"_s, vbNo);
        const qint32 k = koryguj(id, "2");
        EXPECT_EQ(zaplaconoZ(k), wystawiony ? u"4,92 z 4,92"_s : u"9,84 z 4,92"_s);
        EXPECT_EQ(saldo(12), wystawiony ? QStringList() : QStringList{u"FVSK 4,92 zł 9,84 zł -4,92 zł"_s});
    }

    db->execute(u"DELETE FROM dokumenty_zakupu"_s);
    wystaw();
    ASSERT_TRUE(savePurchase(serwer, zakup(u"Gotówka"_s, "10", "1", u"12,30"_s)));
    PurchaseForm k = jako(zakup(u"Gotówka"_s, "6", "1", u"12,30"_s), 3, ostatni());
    k.Numer = Liczniki::NumerDla(150).value_or(0);
    kp();
    ASSERT_TRUE(savePurchase(serwer, k));
    EXPECT_EQ(zaplaconoZ(ostatni(), u"dokumenty_zakupu"_s), u"7,38 z 7,38"_s);
    EXPECT_EQ(saldo(16), QStringList());

    // unpaid by transfer and corrected: only the correction is owed
    basMain::SetParametr(u"wystaw_kasa"_s, false);
    ASSERT_TRUE(savePurchase(serwer, zakup(u"Przelew"_s, "10", "1", u"0,00"_s)));
    PurchaseForm p = jako(zakup(u"Przelew"_s, "6", "1", u"0,00"_s), 3, ostatni());
    p.Numer = Liczniki::NumerDla(150).value_or(0);
    ASSERT_TRUE(savePurchase(serwer, p));
    EXPECT_EQ(saldo(16), QStringList{u"FVZK 7,38 zł 0,00 zł 7,38 zł"_s});
}

// A correction deleted gives what was paid on it back to the invoice it corrected, with its
// payments: 24,60 by transfer, 5,00 completed, corrected to 19,68, 4,84 completed on the
// correction; deleted, the invoice counts 9,84 paid and 14,76 owed, and the box says so.
TEST_F(PaymentRecordsTest, ADeletedCorrectionGivesItsPaymentsBackToTheInvoice)
{
    const qint32 id = faktura("10", Dzien0);
    zaplac(id, "5", Termin.addDays(2));
    const qint32 k = koryguj(id, "8");
    zaplac(k, "4.84", Termin.addDays(4));
    zapiszPrzekazanie(*db, u"dokumenty_sprzedazy"_s, k, {u"PRZELEW"_s, kw("4.84"), Termin.addDays(4), 0, kw("9.84")});
    RecordingOpeners openers;
    BrowserActions actions{openers};
    g().PrawoKonfiguracja = true;
    ScriptedUi::expectText(u"Po usunięciu korekty zapłata wraca do dokumentu korygowanego"_s, vbOK);
    ASSERT_TRUE(actions.Usun({GroupSalesCorrections, 0, k, {}, std::nullopt}));
    EXPECT_EQ(zaplaconoZ(id), u"9,84 z 24,60"_s);
    EXPECT_EQ(wplaty(id), (QStringList{u"5,00 03-03-2026"_s, u"4,84 05-03-2026"_s}));
    EXPECT_EQ(przekazanePlatnosci(*db, u"dokumenty_sprzedazy"_s, id).size(), 1);
    EXPECT_EQ(saldo(12), QStringList{u"FVS 24,60 zł 9,84 zł 14,76 zł"_s});
}

// An invoice in euro at 4,30, 1,41 EUR (6,06 zł), paid 0,35 and 1,06 EUR in the completion: each
// part goes to kasa and to przelewy in złoty, as what it added to the złoty value, so the parts
// add up to it.
TEST_F(PaymentRecordsTest, ACurrencyPaymentIsHandedInZlotyAndItsPartsAddUp)
{
    basMain::SetParametr(u"wystaw_kasa"_s, true);
    basMain::SetParametr(u"wystaw_przelewy"_s, true);
    db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s,
                {QVariant::fromValue(kw("430")), QDate(2024, 3, 1), u"EUR"_s});
    const qint32 e1 = towar(u"E1"_s, u"Towar E"_s, "50", "6.063");
    const struct {
        const char *forma;
        bool przelew;
        QStringList slipy;
    } cases[] = {{"Gotówka", false, {u"KP 1,51"_s, u"KP 4,55"_s}},
                 {"Przelew", true, {u"przelew 1,51"_s, u"przelew 4,55"_s}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.forma);
        // each case starts afresh: the desk with its slips, the transfers
        platform::db::Database::open(kasa)->executeScript(
            u"DELETE FROM KPKW_LISTA; DELETE FROM KPKW; UPDATE KASY SET STAN = 0"_s);
        platform::db::Database::open(przelewy)->execute(u"DELETE FROM PRZELEWY"_s);
        nowyWEuro(QString::fromUtf8(c.forma));
        linia(0, e1, u"1"_s);
        ASSERT_EQ(e.Brutto, u"1,41"_s);
        e.txtZaplacono = u"0,00"_s;
        ScriptedUi::expectText(u"Kurs jest starszy niż dzień przed datą dokumentu"_s, vbYes);
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        const qint32 id = ostatnia();
        // a buyer whose card holds the bank account the transfer form needs
        db->execute(u"UPDATE dokumenty_sprzedazy SET NR_KLIENTA=? WHERE ID=?"_s, {dostawca, id});
        Currency reszta = kw("1.41");
        for (const char *czesc : {"0.35", "1.06"}) {
            if (c.przelew)
                wplata();
            else
                kp();
            ASSERT_EQ(completePayment(*db, &handOff, true, id, splitPayment(kw(czesc), reszta), QDate::currentDate(),
                                      QString::fromUtf8(c.forma)),
                      PaymentOutcome::Stored);
            reszta -= kw(czesc);
        }
        EXPECT_EQ(slipy(), c.slipy);
    }
}

// Paid 50,00, changed to 100,00 (KP 50,00), back to 50,00, to 100,00 again (KP 50,00): kasa holds
// three KP and so does the record, which the deletion names.
TEST_F(PaymentRecordsTest, TwoSlipsAlikeAreTwoSlips)
{
    basMain::SetParametr(u"wystaw_kasa"_s, true);
    kp();
    qint32 id = faktura("50", QDate::currentDate(), u"Gotówka"_s, u"50,00"_s);
    for (const char *zaplacono : {"100,00", "50,00", "100,00"}) {
        ASSERT_TRUE(loadSalesDocument(e, lines, id, TrybSprzedazy::Zmiana));
        e.txtZaplacono = QString::fromLatin1(zaplacono);
        if (e.txtZaplacono == u"100,00"_s)
            kp();
        else
            ScriptedUi::expectText(u"Zapłata dokumentu zmniejszyła się o 50,00"_s, vbOK);
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        id = ostatnia();
    }
    EXPECT_EQ(slipy(), (QStringList{u"KP 50,00"_s, u"KP 50,00"_s, u"KP 50,00"_s}));
    EXPECT_EQ(przekazanePlatnosci(*db, u"dokumenty_sprzedazy"_s, id).size(), 3);

    // the same hand-off again is the payment kasa holds, noted once
    wystaw(); // kasa stores nothing: no box of a stored slip
    ScriptedUi::expectText(u"Ta płatność była już wystawiona w programie Duve"_s, vbOK);
    handOff.WystawDokumentPlatnosci(true, id, u"dokumenty_sprzedazy"_s, kw("50"), kw("100"), QDate::currentDate(),
                                    u"Gotówka"_s);
    EXPECT_EQ(przekazanePlatnosci(*db, u"dokumenty_sprzedazy"_s, id).size(), 3);

    RecordingOpeners openers;
    BrowserActions actions{openers};
    g().PrawoKonfiguracja = true;
    const QString kp50 = u"KP z dnia %1 na kwotę 50,00 zł (kasa nr 1)"_s.arg(dzis());
    ScriptedUi::expectText(kp50 + u"\r\n"_s + kp50 + u"\r\n"_s + kp50 + u"\r\nUsunięcie"_s, vbOK);
    ASSERT_TRUE(actions.Usun({GroupSales, 0, id, {}, std::nullopt}));
}

} // namespace
} // namespace magazyn::test
