// A paid document's payment reaches kasa and przelewy once, through their real servers: a change
// hands over only what its payment grew by and says what stays issued when it fell, a correction
// moves only the money it moves, a collective only what its sources left unpaid, a deletion names
// what was issued for the document, a payment in a foreign currency goes over in złoty, and the
// desk that was checked is the desk sent. kasa's server runs in this process, where the box it
// shows as it stores a KP is answered by the test's script; przelewy's runs as its program.
#include "tests/handoff/PaidDocumentsFixture.h"
#include "tests/support/CompanyFileCheck.h"

#include "kasa/cash/Dokumenty.h"
#include "magazyn/core/RekordyDokumentu.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"
#include "magazyn/settlements/PaymentCompletion.h"
#include "magazyn/settlements/PaymentDemands.h"
#include "platform/print/RecorderDevice.h"
#include "tests/support/Desks.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace magazyn::test {
namespace {

// Cash is paid in both programs or in neither. kasa's desk closed by a balance to today refuses
// the 246,00 of a sale paid in cash later that day: the real program says so before the clerk is
// asked to issue or print anything, and the clerk is asked whether the sale takes its payment
// back. Tak leaves the sale as it was before the payment, in its own transaction; Nie keeps the
// payment and names the desk and the first day it takes for the slip entered by hand. A take-back
// is refused, naming the sale, when another desk changed its payment, corrected it or took it into
// a collective meanwhile. kasa stores no slip either way.
TEST_F(PaidDocumentsTest, CashTheClosedDeskRefusesIsTakenBackOrKeptAsTheClerkSays)
{
    const QDate dzisiaj = QDate::currentDate();
    {
        auto k = platform::db::Database::open(kasa);
        kasa::KpKw d;
        d.data = dzisiaj;
        d.klient.nazwa = u"Utarg"_s;
        d.pozycje = {{u"Utarg"_s, kw("100"), {}}};
        kasa::ZapiszKpKw(*k, d);
        kasa::WykonajBilans(*k, 1, dzisiaj);
    }
    PaymentHandOff program({[this] { return std::make_unique<KasaServerProxy>(QStringLiteral(KASA_PROGRAM), dir.path()); },
                            {}});
    PoZapisie kroki = serwer.poZapisie();
    kroki.platnosci = &program;
    serwer.setPoZapisie(kroki);
    const qint32 t = towar(u"T1"_s, u"Towar T"_s, "50", "200");
    enum Inna { Nikt, Zaplata, Korekta, Zbiorczy };
    const struct {
        const char *name;
        int odpowiedz;
        Inna inna; // what another desk does while the question waits
        const char16_t *odmowa; // the take-back's refusal
        const char16_t *zaplata;
        const char *wplaty;
    } cases[] = {{"taken back", vbYes, Nikt, nullptr, u"0,00 z 246,00 niezapłacony", "0"},
                 {"kept", vbNo, Nikt, nullptr, u"246,00 z 246,00 zapłacony", "246"},
                 {"paid meanwhile at another desk", vbYes, Zaplata,
                  u"zmieniła się w międzyczasie na innym stanowisku: zapłacono 300,00 zł.", u"300,00 z 246,00 zapłacony",
                  "300"},
                 {"corrected meanwhile at another desk", vbYes, Korekta, u"skorygowano w międzyczasie korektą", nullptr,
                  nullptr},
                 {"taken into a collective meanwhile", vbYes, Zbiorczy, u"ujęto w międzyczasie w dokumencie zbiorczym",
                  nullptr, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        qint32 sprzedaz = 0;
        const auto innaStacja = [&] {
            sprzedaz = ostatnia(); // the sale just stored, whose payment kasa refused
            SalesEditor e2;
            MemorySalesLines l2;
            e2.PelnyNumer = e.PelnyNumer;
            switch (c.inna) {
            case Nikt: return;
            case Zaplata: {
                auto inna = platform::db::Database::open(db->path());
                inna->execute(u"UPDATE dokumenty_sprzedazy SET ILE_ZAPLACONO = ? WHERE ID = ?"_s,
                              {QVariant::fromValue(kw("300")), sprzedaz});
                zapiszWplate(*inna, u"dokumenty_sprzedazy"_s, sprzedaz, kw("54"), dzisiaj);
                return;
            }
            case Korekta:
                ASSERT_TRUE(loadSalesDocument(e2, l2, sprzedaz, TrybSprzedazy::Korekta));
                l2.setLine(0);
                l2.ColSet(SalesColumn::Ilosc, u"1"_s);
                e2.AfterColUpdate(SalesColumn::Ilosc, l2);
                e2.AfterUpdate(l2);
                break;
            case Zbiorczy: ASSERT_TRUE(PokazDokumentZbiorczy(e2, l2, 0, {sprzedaz})); break;
            }
            ASSERT_EQ(WystawDokument(e2, l2), WynikWystawienia::Zapisany); // it hands nothing over
        };
        ScriptedUi::expectText(u"Program Duve nie wystawił dokumentu płatności.\r\nKasę zamknięto bilansem z dnia %1."_s
                                   .arg(dzis()),
                               c.odpowiedz, innaStacja);
        if (c.odmowa)
            ScriptedUi::expectText(u"Zapłaty nie cofnięto: "_s, vbOK);
        e.TypDokumentu = c.inna == Zbiorczy ? 3 : 1; // a receipt is what a collective invoice gathers
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        linia(0, t, u"1"_s);
        e.txtZaplacono = u"246,00"_s;
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        const QStringList pokazane = ScriptedUi::shownTexts();
        ASSERT_GE(pokazane.size(), c.odmowa ? 2 : 1);
        const QString pytanie = pokazane.at(pokazane.size() - (c.odmowa ? 2 : 1));
        EXPECT_FALSE(pokazane.join(u'\n').contains(u"Wystawić dokument płatności?"_s)) << "nothing asked before kasa";
        EXPECT_TRUE(pytanie.contains(u"Cofnąć tę zapłatę w dokumencie?"_s)) << pytanie.toStdString();
        EXPECT_TRUE(pytanie.contains(u"dokument KP na 246,00 zł wpisz sam w programie Duve, w kasie 01, z datą %1 "
                                     "(wcześniejszych dni ta kasa już nie przyjmuje)."_s.arg(
                                         platform::text::formatDate(dzisiaj.addDays(1)))))
            << pytanie.toStdString();
        if (c.odmowa) {
            const QString odmowa = pokazane.last();
            EXPECT_TRUE(odmowa.contains(QString::fromUtf16(c.odmowa))) << odmowa.toStdString();
            EXPECT_TRUE(odmowa.contains(u"Zapłata 246,00 zł pozostaje w dokumencie"_s)) << odmowa.toStdString();
        }
        EXPECT_EQ(slipy(), QStringList{u"KP 100,00"_s}) << "kasa holds its balance slip alone";
        if (c.zaplata) {
            EXPECT_EQ(zaplata(u"dokumenty_sprzedazy"_s, sprzedaz), QString::fromUtf16(c.zaplata));
            EXPECT_EQ(sumaWplat(*db, u"dokumenty_sprzedazy"_s, sprzedaz), kw(c.wplaty));
        } else {
            EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM WPLATY_DOKUMENTOW WHERE KWOTA < 0"_s).toInt(), 0)
                << "nothing taken back";
        }
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

// What magazyn says of the desk names it as kasa shows it, by its name in kasa's list of desks
// ("ODR1"), which kasa gives with its answer on the day: in the question after a day kasa refuses
// and in the word after a lost answer, through the real program. Only when kasa cannot be reached
// is the desk named by its number.
TEST_F(PaidDocumentsTest, TheDeskIsNamedAsKasaShowsIt)
{
    platform::db::Database::open(kasa)->execute(u"UPDATE KASY SET NAZWA = 'ODR1' WHERE ID = 1"_s);
    const qint32 t = towar(u"T1"_s, u"Towar T"_s, "50", "200");
    enum Stan { BezOdpowiedzi, Nieosiagalna, DzienZamkniety };
    const QString jutro = platform::text::formatDate(QDate::currentDate().addDays(1));
    const struct {
        const char *name;
        Stan stan;
        QString pytanie; // the box that names the desk
        int odpowiedz;
        QString tekst;
    } cases[] = {
        {"its answer lost", BezOdpowiedzi, u"Nie wiadomo, czy program Duve wystawił dokument płatności"_s, vbOK,
         u"Sprawdź w programie Duve, w dokumentach KP i KW kasy ODR1, czy jest dokument KP z dnia %1"_s.arg(dzis())},
        {"kasa not reached", Nieosiagalna, u"Cofnąć tę zapłatę w dokumencie?"_s, vbNo,
         u"dokument KP na 246,00 zł wpisz sam w programie Duve, w kasie nr 1."_s},
        {"a day it refuses", DzienZamkniety, u"Kasę zamknięto bilansem z dnia %1."_s.arg(dzis()), vbNo,
         u"dokument KP na 246,00 zł wpisz sam w programie Duve, w kasie ODR1, z datą %1 "_s.arg(jutro)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi::clear();
        if (c.stan == DzienZamkniety) {
            auto k = platform::db::Database::open(kasa);
            kasa::KpKw d;
            d.data = QDate::currentDate();
            d.klient.nazwa = u"Utarg"_s;
            d.pozycje = {{u"Utarg"_s, kw("100"), {}}};
            kasa::ZapiszKpKw(*k, d);
            kasa::WykonajBilans(*k, 1, QDate::currentDate());
        }
        const QString sciezka = c.stan == Nieosiagalna ? dir.filePath(u"brak/kasa"_s) : QStringLiteral(KASA_PROGRAM);
        PaymentHandOff program({[&] { return std::make_unique<KasaServerProxy>(sciezka, dir.path()); }, {}});
        PoZapisie kroki = serwer.poZapisie();
        kroki.platnosci = &program;
        serwer.setPoZapisie(kroki);
        if (c.stan != DzienZamkniety)
            wystaw();
        ScriptedUi::expectText(c.pytanie, c.odpowiedz);
        if (c.stan == BezOdpowiedzi)
            qputenv("SUITE_SERVER_EXIT_AFTER_COMMIT", "1");
        nowy(u"Gotówka"_s);
        linia(0, t, u"1"_s);
        e.txtZaplacono = u"246,00"_s;
        const WynikWystawienia wynik = WystawDokument(e, lines);
        qunsetenv("SUITE_SERVER_EXIT_AFTER_COMMIT");
        ASSERT_EQ(wynik, WynikWystawienia::Zapisany);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        const QStringList pokazane = ScriptedUi::shownTexts();
        ASSERT_FALSE(pokazane.isEmpty());
        EXPECT_TRUE(pokazane.last().contains(c.tekst)) << pokazane.last().toStdString();
    }
}

// The slips handed over earlier, listed when a document's payment falls and before its deletion,
// name their desk as kasa shows it ("kasa ODR1"), asked of the real program as the list is shown;
// by its number only when kasa cannot be reached.
TEST_F(PaidDocumentsTest, TheListOfEarlierSlipsNamesTheDeskAsKasaShowsIt)
{
    platform::db::Database::open(kasa)->execute(u"UPDATE KASY SET NAZWA = 'ODR1' WHERE ID = 1"_s);
    const qint32 t = towar(u"T1"_s, u"Towar T"_s, "50", "10");
    g().PrawoKonfiguracja = true;
    RecordingOpeners openers;
    BrowserActions actions{openers};
    const struct {
        const char *name;
        const char *program;
        const char16_t *kasa;
    } cases[] = {{"kasa reached", KASA_PROGRAM, u"(kasa ODR1)"}, {"kasa not reached", nullptr, u"(kasa nr 1)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi::clear();
        kp();
        const qint32 sprzedaz = sprzedaj(t, u"1"_s, u"12,30"_s); // handed over in this process
        const QString numer =
            db->scalar(u"SELECT NR_ROZSZERZENIE FROM dokumenty_sprzedazy WHERE ID=?"_s, {sprzedaz}).toString();
        const QString sciezka = c.program ? QString::fromUtf8(c.program) : dir.filePath(u"brak/kasa"_s);
        PaymentHandOff program({[&] { return std::make_unique<KasaServerProxy>(sciezka, dir.path()); }, {}});
        PoZapisie kroki = serwer.poZapisie();
        kroki.platnosci = &program;
        serwer.setPoZapisie(kroki);
        const QString slip = u"KP z dnia %1 na kwotę 12,30 zł %2"_s.arg(dzis(), QString::fromUtf16(c.kasa));

        ASSERT_TRUE(loadSalesDocument(e, lines, sprzedaz, TrybSprzedazy::Zmiana));
        e.txtZaplacono = u"5,00"_s;
        ScriptedUi::expectText(u"Wystawione dla niego wcześniej:\r\n"_s + slip + u"\r\npozostają bez zmian"_s, vbOK);
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        ScriptedUi::expectText(u"Dla dokumentu FVS %1 wystawiono:\r\n"_s.arg(numer) + slip + u"\r\n"_s, vbOK);
        ASSERT_TRUE(actions.Usun({GroupSales, 0, ostatnia(), {}, std::nullopt}));
        EXPECT_EQ(ScriptedUi::pending(), 0);
        kroki.platnosci = &handOff;
        serwer.setPoZapisie(kroki);
    }
}

// magazyn's setting names kasa's company by its bare file name: the file of that name in the
// suite's databases folder takes the purchase's cash payment (a KW), through the real program.
TEST_F(PaidDocumentsTest, ABareFileNameIsTheFileOfTheDatabasesFolder)
{
    QDir(dir.path()).mkpath(u"bazy"_s);
    const QString wisla = dir.filePath(u"bazy/Kasa_Wisla.mdb"_s);
    kasa_test::NowaFirma(wisla, u"Kasa Wisła"_s);
    g().KatalogProgramu = dir.path() + u'/';
    basMain::SetParametr(u"baza_kasa"_s, u"Kasa_Wisla.mdb"_s);
    PaymentHandOff program({[this] { return std::make_unique<KasaServerProxy>(QStringLiteral(KASA_PROGRAM), dir.path()); },
                            {}});
    PoZapisie kroki = serwer.poZapisie();
    kroki.platnosci = &program;
    serwer.setPoZapisie(kroki);
    wystaw();
    ASSERT_TRUE(savePurchase(serwer, zakup(u"Gotówka"_s, "10", "1", u"12,30"_s)));
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_FALSE(ScriptedUi::shownTexts().join(u'\n').contains(u"Nie ma pliku bazy danych"_s));
    auto k = platform::db::Database::open(wisla);
    EXPECT_EQ(k->scalar(u"SELECT COUNT(*) FROM KPKW WHERE RODZAJ = 'KW' AND WARTOSC = ?"_s,
                        {QVariant::fromValue(kw("12.3"))})
                  .toInt(),
              1);
}

// A change hands over only what the paid amount grew by, asks nothing when it did not grow, and
// when it fell hands nothing and names what stays issued. A retry is still the same payment.
TEST_F(PaidDocumentsTest, AChangedPaidSaleHandsOverOnlyWhatItsPaymentGrew)
{
    suite_test::WaiveCompanyFileRule(u"payments.handed-over"_s,
                                     u"lowered in a change, the paid amount leaves the refund to the clerk in kasa, "
                                     u"where it is not a hand-over of this document"_s);
    const qint32 t = towar(u"T1"_s, u"Towar T"_s, "50", "10");
    kp();
    sprzedaj(t, u"1"_s, u"10,00"_s);
    EXPECT_EQ(slipy(), QStringList{u"KP 10,00"_s});

    // its text only: no question, nothing more
    ASSERT_TRUE(loadSalesDocument(e, lines, ostatnia(), TrybSprzedazy::Zmiana));
    e.txtAkwizytor = u"Ewa"_s;
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(slipy(), QStringList{u"KP 10,00"_s});

    // paid 10,00 then 12,30: one KP of 2,30
    ASSERT_TRUE(loadSalesDocument(e, lines, ostatnia(), TrybSprzedazy::Zmiana));
    e.txtZaplacono = u"12,30"_s;
    kp();
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(slipy(), (QStringList{u"KP 10,00"_s, u"KP 2,30"_s}));

    // the same hand-off again is the payment kasa holds
    wystaw(); // kasa stores nothing: no box of a stored slip
    ScriptedUi::expectText(u"Ta płatność była już wystawiona w programie Duve"_s, vbOK);
    handOff.WystawDokumentPlatnosci(true, ostatnia(), u"dokumenty_sprzedazy"_s, kw("2.30"), kw("12.30"),
                                    QDate::currentDate(), u"Gotówka"_s);
    EXPECT_EQ(slipy(), (QStringList{u"KP 10,00"_s, u"KP 2,30"_s}));

    // lowered to 5,00: nothing handed over, the slips named
    ASSERT_TRUE(loadSalesDocument(e, lines, ostatnia(), TrybSprzedazy::Zmiana));
    e.txtZaplacono = u"5,00"_s;
    ScriptedUi::expectText(u"Zapłata dokumentu zmniejszyła się o 7,30; nic nie zostało przekazane.\r\n"
                           "Wystawione dla niego wcześniej:\r\nKP z dnia %1 na kwotę 10,00 zł (kasa nr 1)\r\n"
                           "KP z dnia %1 na kwotę 2,30 zł (kasa nr 1)\r\npozostają bez zmian w programie Duve. "
                           "Zwrot wystaw w programie Duve."_s.arg(dzis()),
                           vbOK);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(slipy(), (QStringList{u"KP 10,00"_s, u"KP 2,30"_s}));
    EXPECT_EQ(zaplata(u"dokumenty_sprzedazy"_s, ostatnia()), u"5,00 z 12,30 niezapłacony"_s);
}

// The same for a purchase paid in cash (KW) and by transfer.
TEST_F(PaidDocumentsTest, AChangedPaidPurchaseHandsOverOnlyWhatItsPaymentGrew)
{
    const struct {
        const char *forma;
        bool przelew;
        QStringList poZmianie;
    } cases[] = {{"Gotówka", false, {u"KW 100,00"_s, u"KW 50,00"_s}},
                 {"Przelew", true, {u"przelew 100,00"_s, u"przelew 50,00"_s}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.forma);
        // each case starts afresh: the desk with its slips, the transfers
        platform::db::Database::open(kasa)->executeScript(
            u"DELETE FROM KPKW_LISTA; DELETE FROM KPKW; UPDATE KASY SET STAN = 0"_s);
        platform::db::Database::open(przelewy)->execute(u"DELETE FROM PRZELEWY"_s);
        const PurchaseForm f = zakup(QString::fromUtf8(c.forma), "1", "150", u"100,00"_s);
        wystaw(c.przelew);
        ASSERT_TRUE(savePurchase(serwer, f));
        EXPECT_EQ(slipy(), c.poZmianie.mid(0, 1));

        PurchaseForm tekst = jako(f, 2, ostatni());
        tekst.dokumentDostawcy = u"FA/1/popr"_s;
        ASSERT_TRUE(savePurchase(serwer, tekst));
        EXPECT_EQ(slipy(), c.poZmianie.mid(0, 1));

        PurchaseForm wiecej = jako(f, 2, ostatni());
        wiecej.zaplacono = u"150,00"_s;
        wystaw(c.przelew);
        ASSERT_TRUE(savePurchase(serwer, wiecej));
        EXPECT_EQ(slipy(), c.poZmianie);
        EXPECT_EQ(przekazanePlatnosci(*db, u"dokumenty_zakupu"_s, ostatni()).size(), 2);
    }
}

// A paid purchase raised asks whether the rest was paid now, before the file is held; a payment
// another desk stores on it meanwhile (the completion window as a process of its own, its KW in
// the real kasa) refuses the save, which hands nothing over: the purchase keeps its total and both
// payments, and kasa holds one slip for each.
TEST_F(PaidDocumentsTest, APaymentStoredOnAnotherDeskWhileAChangeAsksRefusesTheChange)
{
    const PurchaseForm f = zakup(u"Gotówka"_s, "1", "150", u"100,00"_s);
    wystaw();
    ASSERT_TRUE(savePurchase(serwer, f));
    const qint32 id = ostatni();
    ASSERT_EQ(slipy(), QStringList{u"KW 100,00"_s});

    PurchaseForm wiecej = jako(zakup(u"Gotówka"_s, "2", "150", u"100,00"_s), 2, id);
    wiecej.Numer = f.Numer;
    wiecej.NumerPelny = f.NumerPelny;
    wiecej.naglowek = basDokumenty::WczytajNaglowek(*db, u"dokumenty_zakupu"_s, id);
    ScriptedUi::expectText(
        u"Wartość dokumentu zmieniła się z 184,50 zł na 369,00 zł, a zapłacono 100,00 zł.\r\n"
        "Czy pozostałe 269,00 zł zapłacono teraz?"_s,
        vbYes, [&] {
            auto b = testing_support::desks::startDesk(
                QStringLiteral(COMPLETION_DESK),
                {db->path(), dir.path(), u"B"_s, u"none"_s, u"10"_s, u"stored"_s}, dir.path());
            ASSERT_TRUE(b->waitForFinished(60000));
            EXPECT_EQ(QString::fromUtf8(b->readAllStandardOutput()).trimmed(), u"DONE"_s);
        });
    ScriptedUi::expectText(u"Ten dokument"_s, vbOK);
    EXPECT_FALSE(savePurchase(serwer, wiecej));
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(zaplata(u"dokumenty_zakupu"_s, id), u"110,00 z 184,50 niezapłacony"_s);
    EXPECT_EQ(slipy(), (QStringList{u"KW 100,00"_s, u"KW 10,00"_s}));
}

// A change that lowers a paid total below what was paid offers the refund as a correction does. A
// cash sale of 10 at 9,84, paid 98,40 by its KP, changed to 5: the KW of 49,20 is offered and,
// once kasa stored it, the sale counts 49,20 paid. Declined, the sale stays paid 98,40 of 49,20:
// an overpayment, printed as one, owed in neither the payment completion nor a payment demand.
// A purchase paid 123,00 by transfer, changed to half: the supplier is offered a form to pay the
// 61,50 back into the company's account, which charges none of its accounts.
TEST_F(PaidDocumentsTest, AChangeThatLowersAPaidTotalOffersTheRefund)
{
    const QString sprzedaze = u"dokumenty_sprzedazy"_s;
    const qint32 t = towar(u"R1"_s, u"Towar R"_s, "50", "8");
    const auto zmienNa5 = [&](qint32 id) {
        EXPECT_TRUE(loadSalesDocument(e, lines, id, TrybSprzedazy::Zmiana));
        lines.setLine(0);
        lines.ColSet(SalesColumn::Ilosc, u"5"_s);
        e.AfterColUpdate(SalesColumn::Ilosc, lines);
        e.AfterUpdate(lines);
        EXPECT_EQ(e.txtZaplacono, u"98,40"_s); // what was paid stays as it was
    };
    const QString pytanieKW = u"Wystawić dokument płatności?\r\nKW na 49,20 zł"_s;

    kp();
    zmienNa5(sprzedaj(t, u"10"_s));
    ScriptedUi::expectText(pytanieKW, vbYes);
    ScriptedUi::expectText(u"Czy wydrukować płatność?"_s, vbNo);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(slipy(), (QStringList{u"KP 98,40"_s, u"KW 49,20"_s}));
    EXPECT_EQ(zaplata(sprzedaze, ostatnia()), u"49,20 z 49,20 zapłacony"_s);
    EXPECT_EQ(sumaWplat(*db, sprzedaze, ostatnia()), kw("49.2"));

    kp();
    zmienNa5(sprzedaj(t, u"10"_s));
    ScriptedUi::expectText(pytanieKW, vbNo);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 nadplacona = ostatnia();
    EXPECT_EQ(slipy(), (QStringList{u"KP 98,40"_s, u"KW 49,20"_s, u"KP 98,40"_s}));
    EXPECT_EQ(zaplata(sprzedaze, nadplacona), u"98,40 z 49,20 zapłacony"_s);
    for (const UnpaidDocument &d : readUnpaidDocuments(*db, true, 1, false))
        EXPECT_NE(d.ID, nadplacona) << "owed in the payment completion: " << d.tekst.toStdString();
    for (const DemandRow &r : readDemandDocuments(*db))
        EXPECT_NE(r.ID, nadplacona) << "on a payment demand";
    platform::print::RecorderDevice wydruk;
    basDrukSprzedaz::drawDokumentSprzedazy(basDrukSprzedaz::loadDokumentSprzedazy(*db, nadplacona), {}, wydruk);
    const QStringList teksty = wydruk.texts(1);
    EXPECT_FALSE(teksty.contains(u"Pozostało do zapłaty: "_s));
    ASSERT_TRUE(teksty.contains(u"Nadpłata: "_s));
    EXPECT_EQ(teksty.value(teksty.indexOf(u"Nadpłata: "_s) + 1), u"49,20"_s);

    auto p = platform::db::Database::open(przelewy);
    const Currency stanKonta = p->scalar(u"SELECT STAN_KONTA1 FROM FIRMA"_s).value<Currency>();
    wystaw(true);
    ASSERT_TRUE(savePurchase(serwer, zakup(u"Przelew"_s, "10", "10", u"123,00"_s)));
    ScriptedUi::expectText(
        u"Wystawić formularz wpłaty dla kontrahenta?\r\nKontrahent wpłaci 61,50 zł na konto firmy; "
        "żadne konto firmy nie zostanie obciążone."_s,
        vbYes);
    ScriptedUi::expectText(u"Czy wydrukować formularz wpłaty?"_s, vbNo);
    ASSERT_TRUE(savePurchase(serwer, jako(zakup(u"Przelew"_s, "5", "10", u"123,00"_s), 2, ostatni())));
    EXPECT_EQ(zaplata(u"dokumenty_zakupu"_s, ostatni()), u"61,50 z 61,50 zapłacony"_s);
    auto rs = p->query(u"SELECT RODZAJ, BANKNR, KLIENT_KONTO, WARTOSC FROM PRZELEWY ORDER BY ID DESC LIMIT 1"_s);
    EXPECT_EQ(rs.getInt(0), 2); // a pay-in form
    EXPECT_EQ(rs.getInt(1), 0);
    EXPECT_EQ(rs.getString(2), u"11-2222"_s); // into the company's account
    EXPECT_EQ(rs.getCurrency(3), kw("61.5"));
    EXPECT_EQ(p->scalar(u"SELECT STAN_KONTA1 FROM FIRMA"_s).value<Currency>(), stanKonta - kw("123"));
}

// The same change at a desk that hands nothing over: no refund is offered, and the clerk is told
// that the overpayment stays with the document and where the refund is issued. The sale stays
// paid 98,40 of 49,20; the purchase paid 123,00 by transfer stays paid 123,00 of 61,50.
TEST_F(PaidDocumentsTest, AChangeThatLowersAPaidTotalWithoutTheHandOffSaysTheOverpaymentStays)
{
    const qint32 t = towar(u"R1"_s, u"Towar R"_s, "50", "8");
    kp();
    const qint32 id = sprzedaj(t, u"10"_s);
    basMain::SetParametr(u"wystaw_kasa"_s, false);
    ASSERT_TRUE(loadSalesDocument(e, lines, id, TrybSprzedazy::Zmiana));
    lines.setLine(0);
    lines.ColSet(SalesColumn::Ilosc, u"5"_s);
    e.AfterColUpdate(SalesColumn::Ilosc, lines);
    e.AfterUpdate(lines);
    ScriptedUi::expectText(u"Dokument jest zapłacony o 49,20 zł więcej, niż wynosi jego wartość. Nadpłata pozostaje "
                           "w dokumencie.\r\nWystawianie dokumentów płatności jest wyłączone (Dodatki > Ustawienia, "
                           "zakładka „Inne”, „Wystawiać dokumenty płatności”).\r\nZwrot wystaw w programie Duve jako "
                           "dokument KW."_s,
                           vbOK);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(ScriptedUi::log().last().title, u"Nadpłata"_s);
    EXPECT_EQ(slipy(), QStringList{u"KP 98,40"_s});
    EXPECT_EQ(zaplata(u"dokumenty_sprzedazy"_s, ostatnia()), u"98,40 z 49,20 zapłacony"_s);

    wystaw(true);
    ASSERT_TRUE(savePurchase(serwer, zakup(u"Przelew"_s, "10", "10", u"123,00"_s)));
    basMain::SetParametr(u"wystaw_przelewy"_s, false);
    ScriptedUi::expectText(u"Dokument jest zapłacony o 61,50 zł więcej, niż wynosi jego wartość. Nadpłata pozostaje "
                           "w dokumencie.\r\nWystawianie przelewów jest wyłączone (Dodatki > Ustawienia, zakładka "
                           "„Inne”, „Wystawiać przelewy”).\r\nZwrot wystaw w programie Dadudude jako formularz wpłaty "
                           "dla kontrahenta."_s,
                           vbOK);
    ASSERT_TRUE(savePurchase(serwer, jako(zakup(u"Przelew"_s, "5", "10", u"123,00"_s), 2, ostatni())));
    EXPECT_EQ(zaplata(u"dokumenty_zakupu"_s, ostatni()), u"123,00 z 61,50 zapłacony"_s);
    EXPECT_EQ(slipy(), (QStringList{u"KP 98,40"_s, u"przelew 123,00"_s}));
}

// A cash sale of Mąka 5 x 8,00 and Cukier 6,78 at 8 %, paid 50,52 by its KP, lowered to 41,88 (4
// Mąka) and then to 33,24 (3 Mąka), the first refund of 8,64 declined: the second save offers back
// the 17,28 that stays paid above its total, by a correction as by a change, and kasa's KW of it
// leaves the document paid 33,24 of 33,24. At a desk that hands nothing over the clerk is told each
// time how much the document is paid above its total: 8,64, then 17,28.
TEST_F(PaidDocumentsTest, ASecondLoweringBelowWhatWasPaidOffersBackTheWholeOverpayment)
{
    const qint32 maka = towar(u"M8"_s, u"Mąka"_s, "100", "8", u"8"_s);
    const qint32 cukier = towar(u"C8"_s, u"Cukier"_s, "100", "6.78", u"8"_s);
    const auto zmniejsz = [&](qint32 id, qint32 tryb, const char *ilosc) {
        ASSERT_TRUE(loadSalesDocument(e, lines, id, tryb));
        lines.setLine(0);
        lines.ColSet(SalesColumn::Ilosc, QString::fromLatin1(ilosc));
        e.AfterColUpdate(SalesColumn::Ilosc, lines);
        e.AfterUpdate(lines);
        EXPECT_EQ(e.txtZaplacono, u"50,52"_s); // what was paid stays as it was
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    };
    const QString nadplata = u"Dokument jest zapłacony o %1 zł więcej, niż wynosi jego wartość. Nadpłata pozostaje "
                             "w dokumencie."_s;
    const struct {
        const char *opis;
        qint32 tryb;
        bool wystawia; // the desk hands payments over to kasa
    } przypadki[] = {
        {"corrected twice", TrybSprzedazy::Korekta, true},
        {"changed twice", TrybSprzedazy::Zmiana, true},
        {"corrected twice at a desk that hands nothing over", TrybSprzedazy::Korekta, false},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.opis);
        basMain::SetParametr(u"wystaw_kasa"_s, true);
        const QStringList przed = slipy();
        nowy(u"Gotówka"_s);
        linia(0, maka, u"5"_s);
        linia(1, cukier, u"1"_s);
        ASSERT_EQ(e.Brutto, u"50,52"_s);
        kp();
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        basMain::SetParametr(u"wystaw_kasa"_s, c.wystawia);

        if (c.wystawia)
            ScriptedUi::expectText(u"Wystawić dokument płatności?\r\nKW na 8,64 zł"_s, vbNo);
        else
            ScriptedUi::expectText(nadplata.arg(u"8,64"_s), vbOK);
        zmniejsz(ostatnia(), c.tryb, "4");
        EXPECT_EQ(zaplata(u"dokumenty_sprzedazy"_s, ostatnia()), u"50,52 z 41,88 zapłacony"_s);

        if (c.wystawia) {
            ScriptedUi::expectText(u"Wystawić dokument płatności?\r\nKW na 17,28 zł"_s, vbYes);
            ScriptedUi::expectText(u"Czy wydrukować płatność?"_s, vbNo);
        } else {
            ScriptedUi::expectText(nadplata.arg(u"17,28"_s), vbOK);
        }
        zmniejsz(ostatnia(), c.tryb, "3");
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(zaplata(u"dokumenty_sprzedazy"_s, ostatnia()),
                  c.wystawia ? u"33,24 z 33,24 zapłacony"_s : u"50,52 z 33,24 zapłacony"_s);
        EXPECT_EQ(slipy(), przed + (c.wystawia ? QStringList{u"KP 50,52"_s, u"KW 17,28"_s}
                                               : QStringList{u"KP 50,52"_s}));
    }
}

// Money a customer pays by transfer, entered in the payment completion, is a form for the customer
// to pay into the company's account: przelewy stores it charging none of the company's accounts,
// and the question says so.
TEST_F(PaidDocumentsTest, ACustomersTransferIsAFormForTheCustomerToPay)
{
    const qint32 t = towar(u"W1"_s, u"Towar W"_s, "50", "10");
    nowy(u"Przelew"_s);
    linia(0, t, u"10"_s);
    e.txtZaplacono = u"0"_s;
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 id = ostatnia();
    auto p = platform::db::Database::open(przelewy);
    const Currency stanKonta = p->scalar(u"SELECT STAN_KONTA1 FROM FIRMA"_s).value<Currency>();

    ScriptedUi::expectText(
        u"Wystawić formularz wpłaty dla kontrahenta?\r\nKontrahent wpłaci 100,00 zł na konto firmy; "
        "żadne konto firmy nie zostanie obciążone."_s,
        vbYes);
    ScriptedUi::expectText(u"Czy wydrukować formularz wpłaty?"_s, vbNo);
    ASSERT_EQ(completePayment(*db, &handOff, true, id, splitPayment(kw("100"), kw("123")), QDate::currentDate(),
                              u"Przelew"_s, nullptr),
              PaymentOutcome::Stored);
    EXPECT_EQ(zaplata(u"dokumenty_sprzedazy"_s, id), u"100,00 z 123,00 niezapłacony"_s);
    auto rs = p->query(u"SELECT RODZAJ, BANKNR, KLIENT_KONTO, WARTOSC FROM PRZELEWY"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getInt(0), 2);
    EXPECT_EQ(rs.getInt(1), 0);
    EXPECT_EQ(rs.getString(2), u"11-2222"_s);
    EXPECT_EQ(rs.getCurrency(3), kw("100"));
    EXPECT_EQ(p->scalar(u"SELECT STAN_KONTA1 FROM FIRMA"_s).value<Currency>(), stanKonta);
    EXPECT_EQ(przekazanePlatnosci(*db, u"dokumenty_sprzedazy"_s, id).size(), 1);
}

// A correction hands over only the difference between what the corrected document comes to and
// what was paid: a sale's KW of what was paid above it, a KP of the increase paid; a purchase the
// other way round; nothing, and no question, when nothing moves. The money given back is no longer
// counted as paid.
TEST_F(PaidDocumentsTest, ACorrectionMovesOnlyTheMoneyItMoves)
{
    const qint32 t = towar(u"K1"_s, u"Towar K"_s, "100", "2");
    const struct {
        const char *opis;
        const char *ilosc;
        QString zaplacono; // typed in the correction; empty: left as loaded
        QString slip;      // handed over for the correction; empty: nothing, no question
        QString stan;
    } sprzedaze[] = {
        {"sale corrected down", "2", {}, u"KW 4,92"_s, u"4,92 z 4,92 zapłacony"_s},
        {"sale corrected up, the increase paid", "6", u"14,76"_s, u"KP 4,92"_s, u"14,76 z 14,76 zapłacony"_s},
        {"sale corrected with no change of total", "4", {}, {}, u"9,84 z 9,84 zapłacony"_s},
    };
    for (const auto &c : sprzedaze) {
        SCOPED_TRACE(c.opis);
        const QStringList przed = slipy();
        kp();
        const qint32 id = sprzedaj(t, u"4"_s);
        ASSERT_EQ(slipy(), przed + QStringList{u"KP 9,84"_s});
        ASSERT_TRUE(loadSalesDocument(e, lines, id, TrybSprzedazy::Korekta));
        lines.setLine(0);
        lines.ColSet(SalesColumn::Ilosc, QString::fromUtf8(c.ilosc));
        e.AfterColUpdate(SalesColumn::Ilosc, lines);
        e.AfterUpdate(lines);
        if (!c.zaplacono.isEmpty())
            e.txtZaplacono = c.zaplacono;
        if (!c.slip.isEmpty())
            wystaw(false, c.slip.startsWith(u"KP"_s));
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        EXPECT_EQ(slipy(), przed + QStringList{u"KP 9,84"_s} + (c.slip.isEmpty() ? QStringList() : QStringList{c.slip}));
        EXPECT_EQ(zaplata(u"dokumenty_sprzedazy"_s, ostatnia()), c.stan);
    }

    const struct {
        const char *opis;
        const char *ilosc;
        QString zaplacono;
        QString slip;
        QString stan;
    } zakupy[] = {
        {"purchase corrected down", "6", u"12,30"_s, u"KP 4,92"_s, u"7,38 z 7,38 zapłacony"_s},
        {"purchase corrected up, the increase paid", "12", u"14,76"_s, u"KW 2,46"_s, u"14,76 z 14,76 zapłacony"_s},
        {"purchase corrected with no change of total", "10", u"12,30"_s, {}, u"12,30 z 12,30 zapłacony"_s},
    };
    for (const auto &c : zakupy) {
        SCOPED_TRACE(c.opis);
        const QStringList przed = slipy();
        const PurchaseForm f = zakup(u"Gotówka"_s, "10", "1", u"12,30"_s);
        wystaw();
        ASSERT_TRUE(savePurchase(serwer, f));
        ASSERT_EQ(slipy(), przed + QStringList{u"KW 12,30"_s});
        PurchaseForm k = jako(zakup(u"Gotówka"_s, c.ilosc, "1", c.zaplacono), 3, ostatni());
        k.Numer = Liczniki::NumerDla(150).value_or(0);
        if (!c.slip.isEmpty())
            wystaw(false, c.slip.startsWith(u"KP"_s));
        ASSERT_TRUE(savePurchase(serwer, k));
        EXPECT_EQ(slipy(), przed + QStringList{u"KW 12,30"_s} + (c.slip.isEmpty() ? QStringList() : QStringList{c.slip}));
        EXPECT_EQ(zaplata(u"dokumenty_zakupu"_s, ostatni()), c.stan);
    }
}

// A collective of receipts paid by their own KPs hands over only what they left unpaid.
TEST_F(PaidDocumentsTest, ACollectiveHandsOverOnlyWhatItsSourcesLeftUnpaid)
{
    const qint32 t = towar(u"P1"_s, u"Pasta"_s, "50", "2");
    const auto paragon = [&](const char *ilosc, const QString &zaplacono) {
        e.TypDokumentu = 3;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        linia(0, t, QString::fromLatin1(ilosc));
        if (!zaplacono.isEmpty())
            e.txtZaplacono = zaplacono;
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatnia();
    };
    kp();
    const qint32 a = paragon("3", {});
    kp();
    const qint32 b = paragon("4", {});
    ASSERT_EQ(slipy(), (QStringList{u"KP 7,38"_s, u"KP 9,84"_s}));
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {a, b}));
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany); // no question
    EXPECT_EQ(slipy(), (QStringList{u"KP 7,38"_s, u"KP 9,84"_s}));

    // a receipt left unpaid: the collective paid in full hands over just that
    const qint32 c = paragon("2", u"0"_s);
    kp();
    const qint32 d = paragon("1", {});
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 1, {c, d}));
    e.txtZaplacono = e.Brutto;
    kp();
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(slipy(), (QStringList{u"KP 7,38"_s, u"KP 9,84"_s, u"KP 2,46"_s, u"KP 4,92"_s}));
}

// A collective invoice of two receipts paid by their KPs (7,38 and 9,84), deleted, gives the
// receipts back with their slips: each again holds its KP, paid, and the deletion names no slip,
// since no refund is owed. A collective that paid the rest of an unpaid receipt by its own KP
// names just that one.
TEST_F(PaidDocumentsTest, ADeletedCollectiveGivesItsReceiptsBackTheirSlips)
{
    const qint32 t = towar(u"P2"_s, u"Pasta"_s, "50", "2");
    const auto paragon = [&](const char *ilosc, const QString &zaplacono) {
        e.TypDokumentu = 3;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        linia(0, t, QString::fromLatin1(ilosc));
        if (!zaplacono.isEmpty())
            e.txtZaplacono = zaplacono;
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatnia();
    };
    const auto przekazane = [&](qint32 id) {
        return przekazanePlatnosci(*db, u"dokumenty_sprzedazy"_s, id).size();
    };
    g().PrawoKonfiguracja = true;
    RecordingOpeners openers;
    BrowserActions actions{openers};

    kp();
    const qint32 a = paragon("3", {});
    kp();
    const qint32 b = paragon("4", {});
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {a, b}));
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 faktura = ostatnia();
    ASSERT_EQ(przekazane(faktura), 2);
    ASSERT_TRUE(actions.Usun({GroupSales, 0, faktura, {}, std::nullopt})); // no box: nothing to give back
    EXPECT_EQ(przekazane(a), 1);
    EXPECT_EQ(przekazane(b), 1);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PLATNOSCI_PRZEKAZANE"_s).toInt(), 2);
    EXPECT_EQ(zaplata(u"dokumenty_sprzedazy"_s, a), u"7,38 z 7,38 zapłacony"_s);
    EXPECT_EQ(zaplata(u"dokumenty_sprzedazy"_s, b), u"9,84 z 9,84 zapłacony"_s);
    EXPECT_EQ(slipy(), (QStringList{u"KP 7,38"_s, u"KP 9,84"_s}));
    // a receipt given back names its own slip when it is deleted in its turn
    ScriptedUi::expectText(u"KP z dnia %1 na kwotę 7,38 zł (kasa nr 1)"_s.arg(dzis()), vbOK);
    ASSERT_TRUE(actions.Usun({GroupSales, 0, a, {}, std::nullopt}));

    const qint32 c = paragon("2", u"0"_s);
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {b, c}));
    e.txtZaplacono = e.Brutto;
    kp();
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 druga = ostatnia();
    const QString numer =
        db->scalar(u"SELECT NR_ROZSZERZENIE FROM dokumenty_sprzedazy WHERE ID=?"_s, {druga}).toString();
    ScriptedUi::expectText(u"Dla dokumentu FVS %1 wystawiono:\r\nKP z dnia %2 na kwotę 4,92 zł (kasa nr 1)\r\n"
                           "Usunięcie dokumentu ich nie usuwa: pozostają w programie Duve. Zwrot zapłaty wystaw w "
                           "programie Duve."_s.arg(numer, dzis()),
                           vbOK);
    ASSERT_TRUE(actions.Usun({GroupSales, 0, druga, {}, std::nullopt}));
    EXPECT_EQ(przekazane(b), 1);
    EXPECT_EQ(przekazane(c), 0);
    EXPECT_EQ(zaplata(u"dokumenty_sprzedazy"_s, c), u"0,00 z 4,92 niezapłacony"_s);
}

// Before a paid document is deleted the user is told which slip or transfer was issued for it and
// that the return is made there; the other program keeps it.
TEST_F(PaidDocumentsTest, ADeletedPaidDocumentNamesWhatWasIssuedForIt)
{
    const qint32 t = towar(u"U1"_s, u"Towar U"_s, "50", "10");
    kp();
    const qint32 sprzedaz = sprzedaj(t, u"1"_s);
    wystaw(true);
    ASSERT_TRUE(savePurchase(serwer, zakup(u"Przelew"_s, "1", "100", u"123,00"_s)));
    const qint32 zakupId = ostatni();
    const QString numerSprzedazy = db->scalar(u"SELECT NR_ROZSZERZENIE FROM dokumenty_sprzedazy WHERE ID=?"_s,
                                              {sprzedaz}).toString();
    const QString numerZakupu =
        db->scalar(u"SELECT NR_ROZSZERZENIE FROM dokumenty_zakupu WHERE ID=?"_s, {zakupId}).toString();

    g().PrawoKonfiguracja = true;
    RecordingOpeners openers;
    BrowserActions actions{openers};
    ScriptedUi::expectText(u"Dla dokumentu FVS %1 wystawiono:\r\nKP z dnia %2 na kwotę 12,30 zł (kasa nr 1)\r\n"
                           "Usunięcie dokumentu ich nie usuwa: pozostają w programie Duve. Zwrot zapłaty wystaw w "
                           "programie Duve."_s.arg(numerSprzedazy, dzis()),
                           vbOK);
    ASSERT_TRUE(actions.Usun({GroupSales, 0, sprzedaz, {}, std::nullopt}));
    ScriptedUi::expectText(u"Dla dokumentu FVZ %1 wystawiono:\r\nprzelew z dnia %2 na kwotę 123,00 zł\r\n"
                           "Usunięcie dokumentu ich nie usuwa: pozostają w programie Dadudude."_s.arg(numerZakupu, dzis()),
                           vbOK);
    ASSERT_TRUE(actions.Usun({GroupPurchase, 0, zakupId, {}, std::nullopt}));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy"_s).toInt() +
                  db->scalar(u"SELECT COUNT(*) FROM dokumenty_zakupu"_s).toInt(),
              0);
    EXPECT_EQ(slipy(), (QStringList{u"KP 12,30"_s, u"przelew 123,00"_s}));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PLATNOSCI_PRZEKAZANE"_s).toInt(), 0);
}

// A payment of a document in euro reaches kasa in złoty at the document's rate, the payment
// completion's as well; a currency document stored without a rate is refused with a message.
TEST_F(PaidDocumentsTest, AForeignCurrencyPaymentIsHandedOverInZloty)
{
    suite_test::WaiveCompanyFileRule(u"payments.handed-over"_s, u"the document's rate is removed by hand at the end, for the refusal of a currency document without one"_s);
    suite_test::WaiveCompanyFileRule(u"payments.paid-rows"_s,
                                     u"the part payments are written by hand, as the payment completion writes them"_s);
    sprzedazWEuro();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(slipy(), QStringList{u"KP 30,06"_s});

    // a part payment of 1,00 EUR, in złoty as it is recorded
    db->execute(u"UPDATE dokumenty_sprzedazy SET ILE_ZAPLACONO=? WHERE ID=?"_s, {QVariant::fromValue(kw("7.99")), ostatnia()});
    kp();
    const std::optional<Currency> wZlotych =
        wplataWZlotych(*db, u"dokumenty_sprzedazy"_s, ostatnia(), kw("6.99"), kw("7.99"));
    ASSERT_TRUE(wZlotych);
    handOff.WystawDokumentPlatnosci(true, ostatnia(), u"dokumenty_sprzedazy"_s, *wZlotych, kw("7.99"),
                                    QDate::currentDate(), u"Gotówka"_s);
    EXPECT_EQ(slipy(), (QStringList{u"KP 30,06"_s, u"KP 4,30"_s}));

    db->execute(u"UPDATE dokumenty_sprzedazy SET KURS=?, ILE_ZAPLACONO=? WHERE ID=?"_s,
                {QVariant::fromValue(Currency()), QVariant::fromValue(kw("8.99")), ostatnia()});
    wystaw();
    ScriptedUi::expectText(u"Dokument jest wystawiony w walucie EUR bez zapisanego kursu"_s, vbOK);
    handOff.WystawDokumentPlatnosci(true, ostatnia(), u"dokumenty_sprzedazy"_s, kw("1"), kw("8.99"), QDate::currentDate(),
                                    u"Gotówka"_s);
    EXPECT_EQ(slipy(), (QStringList{u"KP 30,06"_s, u"KP 4,30"_s}));
}

// A currency document stored without its rate (an older file's): what its payment is in złoty
// cannot be known, so the payment completion notes none as due to kasa, whose hand-off refuses it
// (a desk stopped before that refusal left the euro amount due, and its next start handed it to
// kasa as złoty). A save notes nothing for it alike.
TEST_F(PaidDocumentsTest, APaymentOfACurrencyDocumentWithoutItsRateIsNeverDue)
{
    suite_test::WaiveCompanyFileRule(u"payments.handed-over"_s, u"the document's rate is removed by hand"_s);
    suite_test::WaiveCompanyFileRule(u"payments.paid-rows"_s, u"the paid amount is lowered by hand"_s);
    const qint32 id = sprzedazWEuro();
    ASSERT_FALSE(HasFailure());
    db->execute(u"UPDATE dokumenty_sprzedazy SET KURS=?, ILE_ZAPLACONO=?, ZAPLACONY=0 WHERE ID=?"_s,
                {QVariant::fromValue(Currency()), QVariant::fromValue(kw("5.99")), id});
    const StoredPayment z =
        storePayment(*db, true, id, splitPayment(kw("1"), kw("1")), QDate::currentDate(), u"Gotówka"_s);
    EXPECT_EQ(z.stan, StoredPayment::Zapisana);
    EXPECT_EQ(z.zaplacono, kw("6.99"));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PLATNOSCI_PRZEKAZANE WHERE NALEZNE=1"_s).toInt(), 0)
        << "a payment of 1,00 EUR due to kasa as 1,00 zł";
}

// The desk sent is the desk the warehouse holds now: a Null one is the column's default 1, which the
// structure upgrade also writes, and a desk changed after the company was opened is the new one.
TEST_F(PaidDocumentsTest, TheDeskCheckedIsTheDeskSent)
{
    const qint32 t = towar(u"D1"_s, u"Towar D"_s, "50", "10");
    db->execute(u"UPDATE magazyny SET Nr_kasy=NULL"_s);
    g().NrKasyMagazynu = 0; // as a Null was loaded with the warehouse
    kp();
    sprzedaj(t, u"1"_s);
    EXPECT_EQ(slipy(), QStringList{u"KP 12,30"_s});

    db->execute(u"UPDATE magazyny SET Nr_kasy=2 WHERE ID=1"_s);
    platform::db::Database::open(kasa)->execute(u"INSERT OR IGNORE INTO KASY (ID, NAZWA) VALUES (2, 'Druga')"_s);
    kp();
    sprzedaj(t, u"1"_s);
    EXPECT_EQ(slipy(), (QStringList{u"KP 12,30"_s, u"KP 12,30 kasa 2"_s}));

    db->execute(u"UPDATE magazyny SET Nr_kasy=NULL"_s);
    db->execute(u"UPDATE wersja SET Wersja=?"_s, {u"113"_s});
    ASSERT_TRUE(PoprawBaze(*db).ok);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM magazyny WHERE Nr_kasy IS NULL"_s).toInt(), 0);
    EXPECT_EQ(db->scalar(u"SELECT Nr_kasy FROM magazyny WHERE ID=1"_s).toInt(), 1);
}

} // namespace
} // namespace magazyn::test
