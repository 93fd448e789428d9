// The settings window's work without the window: what a company's settings row shows, the
// checks before OK, both rows stored in one transaction, and the program-wide values after it.

#include "SettingsFixture.h"

#include "magazyn/settings/Ustawienia.h"

#include "common/print/PrintState.h"
#include "magazyn/core/Module1.h"
#include "platform/db/DbError.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/ShellState.h"
#include "tests/support/CurrencyText.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <functional>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::Ustawienia;

namespace {

// Drives the settings logic without a window: a StanKontrolek holds texts, ticks and list
// positions under the control names. Wczytaj fills it from the row of tparametry and
// WczytajNumeracje adds the counters of the current warehouse. A test then changes some values,
// Sprawdz looks for a field to refuse, and Zapisz writes both rows and sets the program-wide
// values. Results are read back from the columns, g(), Module1 and the print state, so a test
// covers the way from control to column and on into the program.
class UstawieniaTest : public test::SettingsTest {
protected:
    // What the window shows after opening: the settings row and the numbering of warehouse 1.
    StanKontrolek okno()
    {
        StanKontrolek s = Wczytaj(*db).stan;
        // The numbering has to be loaded before a save that includes it, because Sprawdz refuses
        // an empty counter.
        EXPECT_TRUE(WczytajNumeracje(*db, s));
        return s;
    }
    Wynik zapisz(const StanKontrolek &s)
    {
        // The second call to Sprawdz runs only if the first one refused, so there is a message to
        // dereference. A refusal fails the test but does not stop the store below.
        EXPECT_FALSE(Sprawdz(*db, s, true).has_value()) << Sprawdz(*db, s, true)->komunikat.toStdString();
        return Zapisz(*db, s, true);
    }
};

TEST_F(UstawieniaTest, ANewCompanyShowsTheDefaults)
{
    const Wczytane w = Wczytaj(*db);
    const StanKontrolek &s = w.stan;
    // The controls count from 0 and the columns from 1: txtVat(0) belongs to VAT_stawka1 and
    // txtmarza(0) to Sprzedaz_marza_1. The sixth rate, txtVat(5), is a text such as zw and not a
    // number.
    const std::pair<const char16_t *, const char16_t *> teksty[] = {
        {u"txtmarza(0)", u"10"}, {u"txtmarza(1)", u"20"}, {u"txtmarza(2)", u"30"}, {u"txtmarza(3)", u"40"},
        {u"txtmarza(4)", u"50"}, {u"txtVat(0)", u"23"},   {u"txtVat(1)", u"0"},    {u"txtVat(2)", u"8"},
        {u"txtVat(3)", u"5"},    {u"txtVat(4)", u"0"},    {u"txtVat(5)", u"zw"},   {u"txtMarginesG", u"1"},
        {u"lbldruk_font", u"Times New Roman CE"}, {u"lblpodglad_font", u"Times New Roman CE"}};
    for (const auto &[kontrolka, tekst] : teksty)
        EXPECT_EQ(s.tekst(QString::fromUtf16(kontrolka)), QString::fromUtf16(tekst)) << QString::fromUtf16(kontrolka).toStdString();
    // no company file of the other programs proposed that is not there
    EXPECT_EQ(DomyslnaSciezka(), QString());
    EXPECT_EQ(s.tekst(u"txtServerPath(0)"_s), QString());
    EXPECT_EQ(s.tekst(u"txtServerPath(1)"_s), QString());
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"bazy"_s));
    // An empty file is enough to be proposed. The same call returned an empty path before the file
    // was there, so the folder is looked at on each call.
    QFile plik(dir.path() + u"/bazy/firma1.mdb"_s);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.close();
    EXPECT_EQ(DomyslnaSciezka(), QDir::toNativeSeparators(plik.fileName()));
    // A position is a zero-based row, one less than the number stored for these lists: 2 decimals
    // of a quantity are row 1.
    EXPECT_EQ(s.pozycja(u"lstvat"_s), 0);           // "1"
    EXPECT_EQ(s.pozycja(u"lstnr_portu"_s), 0);      // " COM 1 "
    EXPECT_EQ(s.pozycja(u"lblileprzecinek"_s), 1);  // "2"
    EXPECT_TRUE(s.zaznaczone(u"optnetto"_s));
    EXPECT_FALSE(s.zaznaczone(u"optbrutto"_s));
    EXPECT_TRUE(s.zaznaczone(u"chkDruk_Linii"_s));
    EXPECT_FALSE(s.zaznaczone(u"chkLogo"_s));
    EXPECT_TRUE(w.brakiFontow.isEmpty()) << "the stored \" CE\" faces are installed";

    // A separate, empty state, so that the counters found in it can only come from
    // WczytajNumeracje.
    StanKontrolek n;
    ASSERT_TRUE(WczytajNumeracje(*db, n));
    for (const char16_t *licznik : {u"txtparagon", u"txtrachunek", u"txtfaktura", u"txtFakturaProforma",
                                    u"txtparagon_kor", u"txtrachunek_kor", u"txtfaktura_kor", u"txtKasa",
                                    u"numer_noty"})
        EXPECT_EQ(n.tekst(QString::fromUtf16(licznik)), u"1"_s) << QString::fromUtf16(licznik).toStdString();
}

TEST_F(UstawieniaTest, TheSecondRateShowsZeroForSeventeenOrNothing)
{
    // NULL and an empty text are told apart: NULL shows as 0, while an empty text stays empty, as
    // the rates of 2011 need it. Apart from 17, a number is shown as stored.
    const struct {
        QVariant stored;
        QString shown;
    } cases[] = {{u"17"_s, u"0"_s}, {QVariant(), u"0"_s}, {u""_s, u""_s}, {u"7"_s, u"7"_s}};
    for (const auto &c : cases) {
        db->execute(u"UPDATE tparametry SET VAT_stawka2 = ?"_s, {c.stored});
        EXPECT_EQ(Wczytaj(*db).stan.tekst(u"txtVat(1)"_s), c.shown) << c.stored.toString().toStdString();
    }
    db->execute(u"UPDATE tparametry SET VAT_stawka2 = '17'"_s);
    // Saving an untouched window writes the shown 0 over the stored 17.
    zapisz(okno());
    EXPECT_EQ(parametr("VAT_stawka2").toString(), u"0"_s);
}

// One change in the window and what OK stores for it, and what it sets in the program.
struct StoreCase {
    const char *name;
    // Applied to a freshly loaded state, so it is the one difference between what was loaded and
    // what is saved.
    std::function<void(StanKontrolek &)> zmiana;
    // A column of tparametry, read back after the store.
    const char *kolumna;
    QVariant zapisane;
    // Called after the store; it just returns true where the case has no program value to compare.
    std::function<bool()> wProgramie;
};

TEST_F(UstawieniaTest, EachControlStoresItsColumnAndItsProgramValue)
{
    db->execute(u"UPDATE tparametry SET druk_iloscrazem = 1"_s); // as the upgrade leaves it
    // The cases share one database and run in order, so each loads what the one before it stored:
    // "logo cleared" starts from the row in which the logo was ticked.
    const StoreCase cases[] = {
        {"rates of 2011",
         [](StanKontrolek &s) {
             // The second of these four texts is empty and must stay so, in the column and in the
             // program. Module1 counts the rates from 1, so txtVat(1) is GetStawkaVat(2); index 0
             // gives the number of the standard rate, "3" for list row 2 in the next case.
             const QStringList stawki = StawkiOd2011();
             for (int i = 0; i < 4; ++i)
                 s.teksty[u"txtVat(%1)"_s.arg(i)] = stawki[i];
         },
         "VAT_stawka2", u""_s, [] { return Module1::GetStawkaVat(2).isEmpty() && Module1::GetStawkaVat(1) == u"23"_s; }},
        {"standard rate 3", [](StanKontrolek &s) { s.listy[u"lstvat"_s] = 2; }, "VAT_standard", 3,
         [] { return Module1::GetStawkaVat(0) == u"3"_s; }},
        {"port LPT 2", [](StanKontrolek &s) { s.listy[u"lstnr_portu"_s] = 65; }, "df_port", 66, [] { return true; }},
        {"quantity of 3 decimals", [](StanKontrolek &s) { s.listy[u"lblileprzecinek"_s] = 2; }, "ilosc_przecinek", 3,
         [] { return g().MiejscaIlosci == 3; }},
        {"ilość razem stays ticked", [](StanKontrolek &) {}, "druk_iloscrazem", -1, [] { return true; }},
        {"logo with margin 12", [](StanKontrolek &s) {
             // A ticked logo overrides the typed margin: 12 is entered, and 30 ends up in the row
             // and in MarginesGornyDokumentu.
             s.pola[u"chkLogo"_s] = true;
             s.teksty[u"txtMarginesG"_s] = u"12"_s;
         },
         "druk_MarginesG", 30, [] { return g().MarginesGornyDokumentu == 30 && g().DrukLogo == 1; }},
        {"logo cleared",
         [](StanKontrolek &s) {
             // With the box clear the margin field counts again, so it is given the text that
             // MarginesLogo returns for no logo, stored as 1.
             s.pola[u"chkLogo"_s] = false;
             s.teksty[u"txtMarginesG"_s] = MarginesLogo(false);
         },
         "druk_MarginesG", 1, [] { return g().MarginesGornyDokumentu == 1 && g().DrukLogo == 0; }},
        {"margin 1 as typed with a point", [](StanKontrolek &s) { s.teksty[u"txtmarza(0)"_s] = u"12.5"_s; },
         "Sprzedaz_marza_1", QVariant::fromValue(cur("12,5")), [] { return g().MarzeZakupu[1] == cur("12,5"); }},
        {"prices from gross",
         [](StanKontrolek &s) {
             // Both options are set by hand, as the state is plain values with no button group to
             // keep them opposite.
             s.pola[u"optnetto"_s] = false;
             s.pola[u"optbrutto"_s] = true;
         },
         "kierunek_cen_od_netto", false, [] { return !g().CenyOdNetto && !g().KierunekCenDokumentu; }},
        {"number as text", [](StanKontrolek &s) { s.pola[u"chkDrukNrTekst"_s] = true; }, "numer_tekst", 1,
         [] { return g().NumerTekstowy == 1; }},
        {"side menu off", [](StanKontrolek &s) { s.pola[u"chkLewe_Menu"_s] = false; }, "lewe_menu", 0,
         [] { return true; }},
        {"hand-off to kasa", [](StanKontrolek &s) { s.pola[u"chkServery(0)"_s] = true; }, "wystaw_kasa", true,
         [] { return true; }},
        {"kasa's database", [](StanKontrolek &s) { s.teksty[u"txtServerPath(0)"_s] = u"/srv/kasa.mdb"_s; },
         "baza_kasa", u"/srv/kasa.mdb"_s, [] { return true; }},
        {"fiscal header", [](StanKontrolek &s) { s.teksty[u"txtnaglowek(0)"_s] = u"Sklep „Pod Lipą”"_s; },
         "df_naglowek1", u"Sklep „Pod Lipą”"_s, [] { return true; }},
    };
    for (const StoreCase &c : cases) {
        StanKontrolek s = okno();
        // The column starts as 1 and is stored as -1, and both must show as ticked. Loading anew
        // for each case is what puts the second value to the test.
        EXPECT_TRUE(s.zaznaczone(u"chkdrukIloscRazem"_s)) << c.name;
        c.zmiana(s);
        zapisz(s);
        EXPECT_EQ(parametr(c.kolumna), c.zapisane) << c.name;
        EXPECT_TRUE(c.wProgramie()) << c.name;
    }
    // The cases after "side menu off" loaded and stored the whole row again; the 0 must have
    // survived each of those rounds.
    EXPECT_EQ(parametr("lewe_menu").toInt(), 0);
}

// A field OK refuses: its message, its tab, and that the numbering is checked only when shown.
struct RefusalCase {
    // Also the name expected in Blad::kontrolka: the refusal points at the very field that was
    // spoilt.
    const char *kontrolka;
    QString tekst;
    QString komunikat;
    int zakladka;
};

TEST_F(UstawieniaTest, OkRefusesTheFirstFieldThatCannotBeStored)
{
    // The generated texts are one character over their limits: 21 for 20, 101 for 100, 256 for
    // 255. The margin must be whole and has an upper bound, as 40000 is refused in the same words
    // as 1,5. For the cash desk, 0 and 400 lie just outside the range on either side.
    const RefusalCase cases[] = {
        {"txtfaktura", u"12a"_s, u"'12a' nie jest liczbą."_s, 0},
        {"txtparagon_kor", u""_s, u"'' nie jest liczbą."_s, 0},
        {"txtrachunek", u"2,5"_s, u"'2,5' nie jest liczbą."_s, 0},
        {"txtmarza(2)", u"dużo"_s, u"'dużo' nie jest liczbą."_s, 0},
        {"txtcena1", QString(21, u'x'), u"Pole „Cena 1” – tekst za długi (najwyżej 20 znaków)."_s, 0},
        {"txtVat(4)", u"x5"_s, u"'x5' nie jest liczbą."_s, 1},
        {"txtpodpis(6)", QString(101, u'a'),
         u"Pole „Dodatkowy tekst pod fakturą, wiersz 7” – tekst za długi (najwyżej 100 znaków)."_s, 2},
        {"lbldruk_font", u"Bardzo długa nazwa fontu z dopiskiem"_s,
         u"Pole „Font drukarki” – tekst za długi (najwyżej 30 znaków)."_s, 2},
        {"txtMarginesG", u"1,5"_s, u"'1,5' nie jest liczbą."_s, 4},
        {"txtMarginesG", u"40000"_s, u"'40000' nie jest liczbą."_s, 4},
        {"numer_noty", u"siedem"_s, u"'siedem' nie jest liczbą."_s, 5},
        {"nota_roz", QString(256, u'r'), u"Pole „Rozszerzenie numeru noty” – tekst za długi (najwyżej 255 znaków)."_s,
         5},
        {"txtKasa", u"2a"_s, u"'2a' nie jest poprawnym numerem kasy programu Duve (liczba całkowita od 1 do 399)."_s, 0},
        {"txtKasa", u""_s, u"'' nie jest poprawnym numerem kasy programu Duve (liczba całkowita od 1 do 399)."_s, 0},
        {"txtKasa", u"0"_s, u"'0' nie jest poprawnym numerem kasy programu Duve (liczba całkowita od 1 do 399)."_s, 0},
        {"txtKasa", u"400"_s, u"'400' nie jest poprawnym numerem kasy programu Duve (liczba całkowita od 1 do 399)."_s,
         0},
    };
    for (const RefusalCase &c : cases) {
        // Loaded anew so that a single field is wrong; a value left over from an earlier case
        // could be the one refused instead.
        StanKontrolek s = okno();
        s.teksty[QString::fromLatin1(c.kontrolka)] = c.tekst;
        const std::optional<Blad> b = Sprawdz(*db, s, true);
        // Asserted, because the lines below dereference the optional.
        ASSERT_TRUE(b.has_value()) << c.kontrolka;
        EXPECT_EQ(b->komunikat, c.komunikat);
        EXPECT_EQ(b->kontrolka, QString::fromLatin1(c.kontrolka));
        EXPECT_EQ(b->zakladka, c.zakladka) << c.kontrolka;
    }

    StanKontrolek s = okno();
    s.teksty[u"txtVat(1)"_s] = QString(); // an empty rate, as the rates of 2011 leave it
    // The sixth rate takes letters, whereas the fifth, txtVat(4), was refused for x5 above.
    s.teksty[u"txtVat(5)"_s] = u"np"_s;
    // Blanks around and inside a number do not make it unfit.
    s.teksty[u"txtmarza(0)"_s] = u" 1 2,5 "_s;
    // The highest cash desk number allowed, accepted with blanks around it.
    s.teksty[u"txtKasa"_s] = u" 399 "_s;
    s.pola[u"chkLogo"_s] = true;
    s.teksty[u"txtMarginesG"_s] = u"dowolny"_s; // the logo sets the margin
    EXPECT_FALSE(Sprawdz(*db, s, true).has_value());
    s.teksty[u"txtfaktura"_s] = u"x"_s;
    // The cash desk belongs to the warehouse row too, so with false as the last argument it goes
    // unchecked together with the counters.
    s.teksty[u"txtKasa"_s] = u"x"_s;
    EXPECT_FALSE(Sprawdz(*db, s, false).has_value()) << "without the row of warehouse 1 the counters are not shown";
}

TEST_F(UstawieniaTest, ACounterAtOrBelowAUsedNumberBecomesTheNextFreeOne)
{
    // Used numbers are weighed within the current year, so the document dates are built from
    // today's year and not fixed.
    const int rok = QDate::currentDate().year();
    // Uses up invoice numbers 1 to 10, which makes 11 the next free one. The single receipt below
    // has number 3, which makes 4 the next.
    for (int n = 1; n <= 10; ++n)
        sprzedaz("FVS", n, QDate(rok, 1, n));
    sprzedaz("FVS", 50, QDate(rok - 1, 12, 1)); // last year's numbers do not count
    sprzedaz("PAS", 3, QDate(rok, 2, 1));
    // Invoices: 5 and 10 are not above the last used number and become 11, while 11 and 125 are
    // kept, a gap being allowed. Receipts: 3 and 0 become 4, while 9 and 4 are kept. powiedziano
    // tells whether either of the two was moved.
    const struct {
        QString faktura, paragon;
        qint32 zapisanaFaktura, zapisanyParagon;
        bool powiedziano;
    } cases[] = {{u"5"_s, u"9"_s, 11, 9, true},
                 {u"10"_s, u"3"_s, 11, 4, true},
                 {u"11"_s, u"4"_s, 11, 4, false},
                 {u"125"_s, u"0"_s, 125, 4, true}};
    for (const auto &c : cases) {
        StanKontrolek s = okno();
        s.teksty[u"txtfaktura"_s] = c.faktura;
        s.teksty[u"txtparagon"_s] = c.paragon;
        const Wynik w = zapisz(s);
        EXPECT_EQ(magazyn1("Faktura").toInt(), c.zapisanaFaktura) << c.faktura.toStdString();
        EXPECT_EQ(magazyn1("Paragon").toInt(), c.zapisanyParagon) << c.paragon.toStdString();
        EXPECT_EQ(!w.liczniki.isEmpty(), c.powiedziano) << c.faktura.toStdString();
    }
    // The counter stored by the last case is 125, yet a typed 5 still becomes 11: the documents
    // decide, not the counter stored before. The message gives the stored number first and the
    // typed one in brackets.
    StanKontrolek s = okno();
    s.teksty[u"txtfaktura"_s] = u"5"_s;
    EXPECT_TRUE(zapisz(s).liczniki.contains(u"Faktura VAT: 11 (wpisano 5)"_s));
}

TEST_F(UstawieniaTest, TheNumberingOfWarehouseOneAndNothingElseOfItsRow)
{
    // Columns of the same row that the window does not store get values of their own, so a store
    // that reset them would show up at the end.
    db->execute(u"UPDATE magazyny SET Zakup = 40, WZ = 41, Nota_kor = 42, dokument_rozszerzenie = 'A' WHERE id = 1"_s);
    const struct {
        QString kasa;
        // The blanks around 150 are dropped and 399 is the top of the range. The last round leaves
        // 7.
        qint32 zapisana;
    } kasy[] = {{u"2"_s, 2}, {u" 150 "_s, 150}, {u"399"_s, 399}, {u"7"_s, 7}};
    for (const auto &k : kasy) {
        StanKontrolek s = okno();
        s.teksty[u"txtKasa"_s] = k.kasa;
        s.teksty[u"numer_noty"_s] = u"7"_s;
        s.teksty[u"nota_roz"_s] = u"2024"_s;
        zapisz(s);
        EXPECT_EQ(magazyn1("nr_kasy").toInt(), k.zapisana) << k.kasa.toStdString();
    }
    EXPECT_EQ(magazyn1("Nota").toInt(), 7);
    EXPECT_EQ(magazyn1("Nota_roz").toString(), u"2024"_s);
    EXPECT_EQ(magazyn1("Zakup").toInt(), 40);
    EXPECT_EQ(magazyn1("WZ").toInt(), 41);
    EXPECT_EQ(magazyn1("Nota_kor").toInt(), 42);
    EXPECT_EQ(magazyn1("dokument_rozszerzenie").toString(), u"A"_s);
}

// With roz_z_mag the numbering tab shows and stores the current warehouse's counters, weighed
// against that warehouse's own documents; warehouse 1's counters and cash desk stay its own.
TEST_F(UstawieniaTest, TheNumberingTabShowsAndStoresTheCurrentWarehousesCounters)
{
    // Each counter of the two warehouses has a different value, so a number taken from the wrong
    // row cannot pass for the right one.
    db->execute(u"UPDATE magazyny SET Faktura = 31, Paragon = 12 WHERE id = 1"_s);
    db->insert(u"magazyny"_s, {{u"id"_s, 2}, {u"nazwa"_s, u"Sklep"_s}, {u"Faktura"_s, 21}, {u"Paragon"_s, 22}});
    qint32 lista = 0;
    // The fixture's sprzedaz writes documents of warehouse 1 only, hence this helper with the
    // warehouse as an argument. The running lista gives each document its own goods list number.
    const auto faktura = [&](qint32 magazyn, qint32 numer) {
        db->insert(u"dokumenty_sprzedazy"_s, {{u"RODZAJ"_s, u"FVS"_s},
                                              {u"NUMER"_s, numer},
                                              {u"DATA_DOKUMENTU"_s, QDate::currentDate()},
                                              {u"NR_MAGAZYNU"_s, magazyn},
                                              {u"LISTA_TOWAROWA"_s, ++lista}});
    };
    // Warehouse 1 has used numbers up to 30 and warehouse 2 up to 3, so their next free numbers
    // are 31 and 4.
    for (qint32 n = 1; n <= 30; ++n)
        faktura(1, n);
    for (qint32 n = 1; n <= 3; ++n)
        faktura(2, n);
    // Has to be set before the state is loaded: loading and storing both take the row of the
    // current warehouse.
    g().BiezacyMagazyn = 2;
    StanKontrolek s = okno();
    EXPECT_EQ(s.tekst(u"txtfaktura"_s), u"21"_s);
    EXPECT_EQ(s.tekst(u"txtparagon"_s), u"22"_s);
    const auto licznik = [&](qint32 magazyn, const QString &kolumna) {
        return db->scalar(u"SELECT %1 FROM magazyny WHERE id = ?"_s.arg(kolumna), {magazyn}).toInt();
    };
    // 5 is above the last number of warehouse 2, which is 3, so it is kept, although it is below
    // both the counter 21 shown before and the 30 used in warehouse 1.
    s.teksty[u"txtfaktura"_s] = u"5"_s;
    EXPECT_TRUE(zapisz(s).liczniki.isEmpty()) << "warehouse 1's numbers are not warehouse 2's";
    EXPECT_EQ(licznik(2, u"Faktura"_s), 5);
    // below warehouse 2's own last number: moved past it, not past warehouse 1's
    s.teksty[u"txtfaktura"_s] = u"2"_s;
    EXPECT_TRUE(zapisz(s).liczniki.contains(u"Faktura VAT: 4 (wpisano 2)"_s));
    EXPECT_EQ(licznik(2, u"Faktura"_s), 4);
    EXPECT_EQ(licznik(2, u"Paragon"_s), 22);
    EXPECT_EQ(licznik(1, u"Faktura"_s), 31);
    EXPECT_EQ(licznik(1, u"Paragon"_s), 12);
}

TEST_F(UstawieniaTest, AFailureInTheSecondRowLeavesBothRowsAndTheProgramAsTheyWere)
{
    const StanKontrolek przed = okno();
    // Known program values to compare with after the failure; the rate and the margin typed below
    // differ from them.
    Module1::SetStawkaVat(1, u"23"_s);
    g().MarzeZakupu[1] = cur("10");
    // Lets the first row be written and makes the update of the second fail. In SQLite,
    // RAISE(ABORT) undoes just the failing statement and leaves the transaction open, so
    // VAT_stawka1 returns to 23 only if Zapisz rolls back.
    db->execute(u"CREATE TRIGGER awaria BEFORE UPDATE ON magazyny BEGIN SELECT RAISE(ABORT, 'awaria'); END"_s);
    StanKontrolek s = przed;
    s.teksty[u"txtVat(0)"_s] = u"22"_s;
    s.teksty[u"txtmarza(0)"_s] = u"15"_s;
    s.teksty[u"txtfaktura"_s] = u"125"_s;
    EXPECT_THROW(Zapisz(*db, s, true), platform::db::DbError);
    EXPECT_EQ(parametr("VAT_stawka1").toString(), u"23"_s);
    EXPECT_EQ(magazyn1("Faktura").toInt(), 1);
    // The program values may follow only after both rows are stored; otherwise the program would
    // work with 22 while the row says 23.
    EXPECT_EQ(Module1::GetStawkaVat(1), u"23"_s);
    EXPECT_EQ(g().MarzeZakupu[1], cur("10"));
    // A transaction left open would take in whatever is written next.
    EXPECT_EQ(db->transactionLevel(), 0);
}

TEST_F(UstawieniaTest, TheFontNameRule)
{
    // The three names spelt exactly like this get the suffix. Lower case, a leading blank, a
    // suffix already there or another face leaves the name as it is.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"Arial", u"Arial CE"},           {u"Times New Roman", u"Times New Roman CE"},
        {u"Courier New", u"Courier New CE"}, {u"arial", u"arial"},
        {u"Arial CE", u"Arial CE"},        {u" Arial", u" Arial"}, {u"Tahoma", u"Tahoma"}, {u"", u""}};
    for (const auto &[nazwa, ce] : cases)
        EXPECT_EQ(CzcionkaCE(QString::fromUtf16(nazwa)), QString::fromUtf16(ce));
    // Unlike the suffix rule, the search for an installed font ignores case, so "courier new ce"
    // is found.
    for (const char16_t *zainstalowana : {u"Times New Roman CE", u"Arial", u"courier new ce", u"MS Sans Serif"})
        EXPECT_TRUE(CzcionkaZainstalowana(QString::fromUtf16(zainstalowana)));
    for (const char16_t *brak : {u"", u"Czcionka Której Nie Ma"})
        EXPECT_FALSE(CzcionkaZainstalowana(QString::fromUtf16(brak)));
}

TEST_F(UstawieniaTest, StoredFontsAreTriedAndAMissingOneIsSaidAndNeverStoredEmpty)
{
    // The same face in two spellings: Arial gets its suffix on loading, while arial is left alone
    // by the rule and passes because it is installed.
    db->execute(u"UPDATE tparametry SET print_druk_font = 'Arial', print_podglad_font = 'arial'"_s);
    Wczytane w = Wczytaj(*db);
    EXPECT_EQ(w.stan.tekst(u"lbldruk_font"_s), u"Arial CE"_s);
    EXPECT_EQ(w.stan.tekst(u"lblpodglad_font"_s), u"arial"_s);
    EXPECT_TRUE(w.brakiFontow.isEmpty());
    zapisz(okno());
    EXPECT_EQ(parametr("print_druk_font").toString(), u"Arial CE"_s);
    // Storing also hands the font names to the print state, the printer font with its suffix.
    EXPECT_EQ(common::printState().CzcionkaDruku, u"Arial CE"_s);
    EXPECT_EQ(common::printState().CzcionkaPodgladu, u"arial"_s);

    db->execute(u"UPDATE tparametry SET print_druk_font = 'Nie Ma', print_podglad_font = 'Też Nie'"_s);
    w = Wczytaj(*db);
    // The two fields fall back differently: the printer font is left empty, while the screen font
    // takes the first installed family. The messages come with the screen font first.
    EXPECT_EQ(w.stan.tekst(u"lbldruk_font"_s), QString());
    EXPECT_EQ(w.stan.tekst(u"lblpodglad_font"_s), QFontDatabase::families().value(0));
    EXPECT_EQ(w.brakiFontow,
              (QStringList{u"Nie znalazłem na twoim komputerze fontu ekranowego - Też Nie.\rPodstawiam zamiast niego "
                           "inny font.\rWybierz sam jakiś font."_s,
                           u"Nie znalazłem na twoim komputerze fontu drukarki - Nie Ma.\rPodstawiam zamiast niego inny "
                           "font.\rWybierz sam jakiś font."_s}));
    // Keeps the state with the emptied printer font and adds the counters that the check in zapisz
    // asks for.
    StanKontrolek s = w.stan;
    WczytajNumeracje(*db, s);
    zapisz(s);
    EXPECT_EQ(parametr("print_druk_font").toString(), u"Nie Ma"_s) << "an emptied field keeps the stored name";
    // The print state gets the kept name too, not the empty text of the field.
    EXPECT_EQ(common::printState().CzcionkaDruku, u"Nie Ma"_s);
}

TEST_F(UstawieniaTest, ThePrinterListAndTheProgramsPrinter)
{
    const QStringList abc{u"A"_s, u"B"_s, u"C"_s};
    // A saved number that fits the list wins over the default printer: 2 selects C although B is
    // the default. A saved 7 is outside three printers and gives row 0. With nothing saved the
    // default is looked up by name, B being row 1 and the unknown D giving row 0. An empty list
    // gives -1.
    const struct {
        QStringList drukarki;
        QString domyslna;
        QString zapisana; // "Drukarka" of section "Load"
        int pozycja;
    } cases[] = {{abc, u"B"_s, QString(), 1},
                 {abc, u"D"_s, QString(), 0},
                 {abc, u"B"_s, u"2"_s, 2},
                 {abc, u"B"_s, u"7"_s, 0},
                 {{}, QString(), QString(), -1}};
    for (const auto &c : cases) {
        platform::shell::SetPrintersForTests(c.drukarki, c.domyslna);
        // The saved setting outlasts a round of the loop, so -1 is written where a case has none;
        // otherwise the value of an earlier case would still count.
        platform::settings::SaveSetting(Aplikacja, u"Load"_s, u"Drukarka"_s, c.zapisana.isNull() ? u"-1"_s : c.zapisana);
        drukarki.clear();
        const Wczytane w = Wczytaj(*db);
        EXPECT_EQ(w.drukarki, c.drukarki);
        EXPECT_EQ(w.stan.pozycja(u"lstDrukarki"_s), c.pozycja) << c.domyslna.toStdString();
        // opening only selects: the program's printer changes when the settings are stored
        EXPECT_TRUE(drukarki.isEmpty()) << c.domyslna.toStdString() << c.zapisana.toStdString();
    }

    // A, B, C with B current: OK stores 1 and prints on B; without printers OK keeps the column
    platform::settings::SaveSetting(Aplikacja, u"Load"_s, u"Drukarka"_s, u"-1"_s);
    platform::shell::SetPrintersForTests(abc, u"B"_s);
    drukarki.clear();
    zapisz(okno());
    EXPECT_EQ(parametr("drukarka").toInt(), 1);
    EXPECT_EQ(drukarki, QList<qint32>{1});
    // Without printers the list has no selection, and that -1 must not replace the stored 3.
    db->execute(u"UPDATE tparametry SET drukarka = 3"_s);
    platform::shell::SetPrintersForTests({}, QString());
    drukarki.clear();
    zapisz(okno());
    EXPECT_EQ(parametr("drukarka").toInt(), 3);
    EXPECT_TRUE(drukarki.isEmpty());
}

} // namespace
