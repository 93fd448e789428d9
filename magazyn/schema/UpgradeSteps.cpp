// The numbered steps of the structure upgrade (4 to 119) and the statements that stand
// between them.
//
// Rules kept by every step: fields are added only when missing, fills touch only Null
// values, seed rows are inserted only when absent, and a stored value is changed only
// by a step that the database had not passed (Context::changesData).

#include "magazyn/core/LotRecords.h"
#include "magazyn/core/PrzyjeciaZamowien.h"
#include "magazyn/schema/IdentyfikatorFirmy.h"
#include "magazyn/schema/UpgradeContext.h"
#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <array>
#include <tuple>

using namespace Qt::StringLiterals;

namespace magazyn::upgrade {

namespace {

constexpr FieldType Boolean = FieldType::Boolean;
constexpr FieldType Integer = FieldType::Integer;
constexpr FieldType Long = FieldType::Long;
constexpr FieldType CurrencyType = FieldType::Currency;
constexpr FieldType Date = FieldType::Date;

const QString Parametry = u"tParametry"_s;
const QString Sprzedaz = u"DOKUMENTY_SPRZEDAZY"_s;
const QString Zakup = u"DOKUMENTY_ZAKUPU"_s;
const QString Zamowienia = u"DOKUMENTY_ZAMOWIENIA"_s;
const QString Kontrahenci = u"KONTRAHENCI"_s;
const QString Towary = u"TOWARY"_s;
const QString Uslugi = u"USLUGI"_s;
const QString Firma = u"FIRMA"_s;
const QString Magazyny = u"MAGAZYNY"_s;
const QString StawkiDoNot = u"stawki_do_not"_s;
const QString KursyWalut = u"Kursy_walut"_s;
const QString ListySprzedazy = u"LISTY_TOWAROWE_SPRZEDAZY"_s;
const QString ListyZakupu = u"LISTY_TOWAROWE_ZAKUPU"_s;
const QString ListyZamowienia = u"LISTY_TOWAROWE_ZAMOWIENIA"_s;
const QString ListaMagWew = u"LISTA_TOWAROWA_MAG_WEW"_s;

const QString Empty = QString::fromLatin1("");

// A text field added with the default '' (no default) and filled with the empty text.
void addTextFilled(Context &c, const QString &table, const char *name, int size)
{
    c.addField(table, textField(name, size));
    c.fillNull(table, QString::fromUtf8(name), Empty);
}

// A number field with a default, its existing rows filled with `fill`.
void addNumberFilled(Context &c, const QString &table, const char *name, FieldType type,
                     const QVariant &dflt, const QVariant &fill)
{
    c.addField(table, numField(name, type, dflt));
    c.fillNull(table, QString::fromUtf8(name), fill);
}

// An Integer field with default 0; existing rows get 0.
void addIntegerZero(Context &c, const QString &table, const char *name)
{
    addNumberFilled(c, table, name, Integer, 0, 0);
}

// ---- seed rows -------------------------------------------------------------------

struct Period {
    qint32 id;
    const char *from;
    const char *to;
    qint64 rateHundredths;
};

// Statutory interest-rate periods as they stand now.
constexpr std::array<Period, 15> Periods = {{
    {1, "01-01-1998", "14-04-1998", 3500},
    {2, "15-04-1998", "31-01-1999", 3300},
    {3, "01-02-1999", "14-05-1999", 2400},
    {4, "15-05-1999", "31-10-2000", 2100},
    {5, "01-11-2000", "14-12-2001", 3000},
    {6, "15-12-2001", "24-07-2002", 2000},
    {7, "25-07-2002", "31-01-2003", 1600},
    {8, "01-02-2003", "24-09-2003", 1300},
    {9, "25-09-2003", "09-01-2005", 1225},
    {10, "10-01-2005", "14-10-2005", 1350},
    {11, "15-10-2005", "31-12-2006", 1150},
    {12, "01-01-2007", "31-12-2008", 1100},
    {13, "01-01-2009", "31-12-2009", 1300},
    {14, "01-01-2010", "31-12-2011", 1300},
    {15, "01-01-2012", "31-12-2020", 1300},
}};

// Earlier ends of periods 9 and 10, as steps 44 and 63 wrote them.
constexpr Period Period9Until2004 = {9, "25-09-2003", "31-12-2004", 1225};
constexpr Period Period10Until2006 = {10, "10-01-2005", "31-12-2006", 1350};

SeedRow periodRow(const Period &p)
{
    return {p.id,
            {{u"data_od"_s, QString::fromLatin1(p.from)},
             {u"data_do"_s, QString::fromLatin1(p.to)},
             {u"stawka"_s, QVariant::fromValue(Currency::fromRaw(p.rateHundredths * 100))}}};
}

// The periods as each seeding step writes them, in step order.
const std::array<SeedSet, 7> &periodSets()
{
    static const std::array<SeedSet, 7> sets = [] {
        auto firstRows = [](qsizetype n) {
            QList<SeedRow> rows;
            for (qsizetype i = 0; i < n; ++i)
                rows << periodRow(Periods[size_t(i)]);
            return rows;
        };
        QList<SeedRow> step44 = firstRows(8);
        step44 << periodRow(Period9Until2004);
        QList<SeedRow> step63 = firstRows(9);
        step63 << periodRow(Period10Until2006);
        return std::array<SeedSet, 7>{{{44, step44},
                                       {63, step63},
                                       {67, firstRows(11)},
                                       {75, firstRows(12)},
                                       {77, firstRows(13)},
                                       {80, firstRows(14)},
                                       {88, firstRows(15)}}};
    }();
    return sets;
}

// Rows of stawki_do_not of `step`: missing periods are added, periods still holding an
// earlier statutory value are corrected, others are kept.
void seedPeriods(Context &c, qint32 step)
{
    const auto &sets = periodSets();
    for (size_t i = 0; i < sets.size(); ++i)
        if (sets[i].step == step)
            c.seedRows(StawkiDoNot, u"ID"_s, true, sets, qsizetype(i), step != 44);
}

SeedRow rateRow(const char *name, int rate1, int rate2, QDate date)
{
    return {QString::fromLatin1(name),
            {{u"Kurs1"_s, QVariant::fromValue(Currency::fromUnits(rate1))},
             {u"Kurs2"_s, QVariant::fromValue(Currency::fromUnits(rate2))},
             {u"Data"_s, date}}};
}

// Exchange rates of steps 12 and 79/82, keyed by currency name.
const std::array<SeedSet, 2> &rateSets()
{
    static const std::array<SeedSet, 2> sets = [] {
        const QDate d2002(2002, 12, 29), d2010(2010, 12, 31);
        return std::array<SeedSet, 2>{
            {{12,
              {rateRow("EUR", 384, 390, QDate(2005, 12, 29)), rateRow("USD", 322, 330, d2002),
               rateRow("CHF", 246, 248, d2002), rateRow("PLN", 100, 100, d2002)}},
             {82,
              {rateRow("EUR", 384, 390, d2010), rateRow("USD", 322, 330, d2010),
               rateRow("CHF", 246, 248, d2010), rateRow("PLN", 100, 100, d2010)}}}};
    }();
    return sets;
}

// Exchange rates: a missing currency is added; with `replace`, a currency whose rates
// are still those of step 12 gets the newer ones. Rates the user entered stay.
void seedRates(Context &c, qsizetype set, bool replace)
{
    c.seedRows(KursyWalut, u"Nazwa"_s, true, rateSets(), set, replace);
}

// Customers with an empty name that no document refers to.
void deleteNamelessCustomers(Context &c)
{
    c.execute(u"DELETE FROM kontrahenci WHERE nazwa=?"
              " AND NOT EXISTS (SELECT 1 FROM dokumenty_sprzedazy d WHERE d.nr_klienta=kontrahenci.id OR d.nr_platnika=kontrahenci.id)"
              " AND NOT EXISTS (SELECT 1 FROM dokumenty_zakupu d WHERE d.nr_klienta=kontrahenci.id)"
              " AND NOT EXISTS (SELECT 1 FROM dokumenty_zamowienia d WHERE d.nr_klienta=kontrahenci.id)"
              " AND NOT EXISTS (SELECT 1 FROM noty_korygujace d WHERE d.nr_klienta=kontrahenci.id)"_s,
              {Empty});
}

// ---- steps 4-23 ----------------------------------------------------------------------

void step4(Context &c)
{
    c.addField(Parametry, numField("def_dzialy_towarowe", Long, 0));
    c.addField(Parametry, numField("def_dzialy_towarowe_ID", Long, 0));
}

void step5(Context &c) { c.addField(Parametry, numField("notatki", Boolean, false)); }

void step6(Context &c) { c.addField(u"uslugi"_s, numField("wybrany", Boolean, false)); }

void step7(Context &c) { c.addField(Zakup, textField("KLIENT_NAZWA1", 50)); }

void step8(Context &c)
{
    c.addField(Zakup, numField("CZY_RR", Integer, 0));
    c.addField(Zakup, numField("NR_RR", Integer, 0));
    c.addField(Zakup, textField("RODZ_DOW", 50));
    c.addField(Zakup, textField("NR_DOW", 50));
    c.addField(Zakup, textField("WYST_PRZEZ", 50));
    c.fillNull(Zakup, u"NR_RR"_s, 0);
}

void step9(Context &c) { c.addField(Zakup, textField("PRZEDSTAWICIEL", 50)); }

void step10(Context &c) { c.addField(Parametry, numField("def_grupy_kontrahentow", Long, 0)); }

void step11(Context &c)
{
    c.addField(Parametry, numField("numer_tekst", Long, 0));
    c.fillNull(Parametry, u"def_grupy_kontrahentow"_s, 0);
    c.fillNull(Parametry, u"numer_tekst"_s, 0);
}

void step12(Context &c)
{
    FieldDef name = textField("Nazwa", 30);
    name.allowZeroLength = false;
    const FieldDef fields[] = {counterField("id"),
                               name,
                               numField("Kurs1", CurrencyType, 0),
                               numField("Kurs2", CurrencyType, 0),
                               numField("Data", Date),
                               numField("Wybrany", Boolean, false)};
    c.createTable(KursyWalut, fields);
    seedRates(c, 0, false);
}

void step13(Context &c) { addIntegerZero(c, Sprzedaz, "EKSPORT"); }

void step14(Context &c)
{
    c.addField(Sprzedaz, textField("SYMBOL", 10));
    c.addField(Sprzedaz, numField("DATA_KURSU", Date));
    c.addField(Sprzedaz, numField("KURS", CurrencyType, 0));
    c.fillNull(Sprzedaz, u"SYMBOL"_s, u"zł"_s);
    c.fillNull(Sprzedaz, u"DATA_KURSU"_s, QDate(2001, 1, 1));
    c.fillNull(Sprzedaz, u"KURS"_s, QVariant::fromValue(Currency()));
}

void step15(Context &c)
{
    addIntegerZero(c, Parametry, "druk_nettobrutto");
    addIntegerZero(c, Parametry, "druk_wartoscbrutto");
}

void step16(Context &c) { c.addField(Kontrahenci, textField("NAZWA2", 100)); }

// Steps 19 and 20 repeat 17 and 18.
void step17(Context &c) { c.addField(Sprzedaz, textField("KLIENT_NAZWA2", 100)); }

void step18(Context &c) { c.addField(Sprzedaz, textField("PLATNIK_NAZWA2", 100)); }

void step21(Context &c)
{
    for (const char *name : {"NAZWA_SKROCONA", "NAZWA_2", "NAZWA_3", "NAZWA_4", "NAZWA_2_OPIS",
                             "NAZWA_3_OPIS", "NAZWA_4_OPIS"})
        c.addField(Uslugi, textField(name, 100));
    c.execute(u"UPDATE USLUGI SET NAZWA_SKROCONA=substr(NAZWA,1,100) WHERE NAZWA_SKROCONA IS NULL"_s);
}

void step22(Context &c)
{
    for (const char *name : {"opis2", "opis3", "opis4"})
        addTextFilled(c, Parametry, name, 100);
}

void step23(Context &c)
{
    struct Text {
        const char *name;
        int size;
    };
    auto text = [&](std::initializer_list<Text> list) {
        for (const Text &t : list)
            c.addField(Towary, textField(t.name, t.size));
    };
    auto money = [&](std::initializer_list<const char *> list) {
        for (const char *name : list)
            c.addField(Towary, numField(name, CurrencyType, 0));
    };
    text({{"MARKA", 30}, {"MODEL", 30}, {"TYP", 30}, {"SYMBOL", 30}, {"ROK_PRODUKCJI", 10},
          {"ZAPLON", 20}, {"POJEMNOSC", 10}, {"NUMER_SILNIKA", 100}, {"NUMER_1", 100},
          {"NUMER_2", 100}, {"NUMER_3", 100}, {"PRODUCENT", 100}, {"DATA_ODPRAWY", 10},
          {"NR_ODPRAWY", 100}, {"URZAD_CELNY", 50}, {"ODDZIAL", 50}});
    money({"CENAZAKUPU_WALUTA"});
    text({{"WALUTA", 10}});
    money({"KURS_WALUTA", "CENANETTO_SAD", "WARTOSC_TOWARU"});
    // DATA_ZAKUPU is a Date of the base table already: left as it is.
    text({{"DATA_ZAKUPU", 10}});
    for (const char *name : {"SPRAWDZONY", "STAN", "KOMPRESJA", "MYCIE", "KOSMETYKA", "NAPRAWA"})
        c.addField(Towary, numField(name, Integer, 0));
    text({{"BRAKUJACE_ELEMENTY", 250}, {"UWAGI", 250}});
}

// ---- steps 24-44 ---------------------------------------------------------------------

void step24(Context &c)
{
    c.addField(Firma, textField("BANK_NAZWA2", 40));
    c.addField(Firma, textField("BANK_KONTO2", 50));
    c.addField(Firma, numField("DRUK_KONTO1", Integer, 1));
    c.addField(Firma, numField("DRUK_KONTO2", Integer, 0));
    c.fillNull(Firma, u"BANK_NAZWA"_s, Empty);
    c.fillNull(Firma, u"BANK_KONTO"_s, Empty);
    c.fillNull(Firma, u"DRUK_KONTO1"_s, 1);
    c.fillNull(Firma, u"DRUK_KONTO2"_s, 0);
}

void afterStep24(Context &c) { c.readMiastoFirmy(); }

void step25(Context &c)
{
    c.addField(Sprzedaz, textField("MIASTO", 40));
    c.fillNull(Sprzedaz, u"MIASTO"_s, c.MiastoFirmy);
}

void step26(Context &c)
{
    for (const char *name : {"print_tekst3", "print_tekst4", "print_tekst5"})
        c.addField(Parametry, textField(name, 100));
}

void afterStep26(Context &c)
{
    for (const QString &name : {u"print_tekst3"_s, u"print_tekst4"_s, u"print_tekst5"_s})
        c.fillNull(Parametry, name, Empty);
}

void step27(Context &c) { c.addField(Parametry, textField("print_tekst6", 100)); }

void afterStep27(Context &c) { c.fillNull(Parametry, u"print_tekst6"_s, Empty); }

// The settings row that exists gets 1, a row added later the default 0.
void step28(Context &c) { addNumberFilled(c, Parametry, "druk_iloscrazem", Integer, 0, 1); }

void step29(Context &c)
{
    c.fillNullFrom(u"kontrahenci"_s, u"nazwa2"_s, u"nazwa1"_s);
    c.fillNullFrom(u"dokumenty_sprzedazy"_s, u"klient_nazwa2"_s, u"klient_nazwa1"_s);
}

void step30(Context &c) { addNumberFilled(c, Parametry, "druk_MarginesG", Integer, 1, 1); }

void step31(Context &c) { c.addField(Sprzedaz, numField("DATA_TRANSAKCJI_DO", Date)); }

void afterStep31(Context &c)
{
    c.fillNullFrom(u"dokumenty_sprzedazy"_s, u"DATA_TRANSAKCJI_DO"_s, u"DATA_TRANSAKCJI"_s);
}

void step32(Context &c) { c.addField(Towary, textField("NUMER_NADWOZIA", 30)); }

void afterStep32(Context &c) { c.fillNull(Towary, u"NUMER_NADWOZIA"_s, Empty); }

void step33(Context &c) { c.addField(Towary, textField("SWW2", 30)); }

void afterStep33(Context &c) { c.fillNull(u"towary"_s, u"SWW2"_s, Empty); }

void step34(Context &c)
{
    c.addField(ListyZakupu, textField("SWW2", 30));
    c.addField(ListySprzedazy, textField("SWW2", 30));
}

void afterStep34(Context &c)
{
    c.fillNull(ListyZakupu, u"SWW2"_s, Empty);
    c.fillNull(ListySprzedazy, u"SWW2"_s, Empty);
}

void step35(Context &c) { addTextFilled(c, Zakup, "WYDANO_DNIA", 50); }

// Warehouse names are unique: only one unnamed warehouse can take the name.
void step36(Context &c)
{
    const QString name = u"Główny"_s;
    c.execute(u"UPDATE MAGAZYNY SET NAZWA=? WHERE ID=(SELECT MIN(ID) FROM MAGAZYNY WHERE NAZWA IS NULL)"
              " AND NOT EXISTS (SELECT 1 FROM MAGAZYNY WHERE NAZWA=?)"_s,
              {name, name});
}

void step37(Context &c) { addIntegerZero(c, Firma, "MALY_PODATNIK"); }

void step38(Context &c)
{
    c.fillNull(Uslugi, u"NAZWA_2"_s, u"\""_s);
    for (const QString &name : {u"NAZWA_3"_s, u"NAZWA_4"_s, u"NAZWA_2_OPIS"_s, u"NAZWA_3_OPIS"_s,
                                u"NAZWA_4_OPIS"_s})
        c.fillNull(Uslugi, name, Empty);
}

void step39(Context &c)
{
    addIntegerZero(c, Kontrahenci, "TERMIN");
    addTextFilled(c, Kontrahenci, "FORMA_PLATNOSCI", 30);
}

void step40(Context &c) { addTextFilled(c, Towary, "KOD_KRESKOWY", 20); }

// Step 43 repeats step 42.
void step42(Context &c) { addTextFilled(c, Zamowienia, "PRZEDSTAWICIEL", 50); }

void step44(Context &c)
{
    const FieldDef periods[] = {counterField("ID"), textField("data_od", 50), textField("data_do", 50),
                                numField("stawka", CurrencyType)};
    c.createTable(StawkiDoNot, periods);
    seedPeriods(c, 44);

    c.addField(Magazyny, numField("Nota", Long));
    c.addField(Magazyny, textField("Nota_roz", 255));
    // Interest-note counters start at 1 in the current year; counters in use stay.
    c.fillNull(Magazyny, u"Nota"_s, 1);
    c.fillNull(Magazyny, u"Nota_roz"_s, u" %1"_s.arg(QDate::currentDate().year()));

    QList<FieldDef> notes = {counterField("ID"),
                             numField("numer_Noty", Long),
                             textField("numer_Noty_roz", 255),
                             textField("numer_FV", 50),
                             numField("okres_od", Date),
                             numField("okres_do", Date),
                             numField("wartosc_FV", CurrencyType),
                             numField("dni_zwloki", Long),
                             numField("stawka", CurrencyType),
                             numField("naliczane_odsetki", CurrencyType)};
    for (const char *party : {"KLIENT", "PLATNIK"}) {
        for (const char *item : {"NAZWA", "NAZWA1", "ULICA", "KOD", "MIASTO", "NIP", "REGON"})
            notes << textField(QByteArray(party).append('_').append(item).constData(), 255);
    }
    notes << textField("PLATNIK_BANK", 255) << textField("PLATNIK_KONTO", 255);
    c.createTable(u"noty_odsetkowe"_s, std::span<const FieldDef>(notes.constData(), size_t(notes.size())));
}

// ---- steps 45-67 ---------------------------------------------------------------------

const char *const IdentityFields[] = {"RODZ_DOW", "NR_DOW", "WYST_PRZEZ", "WYDANO_DNIA"};

// Also step 49.
void identityFields(Context &c)
{
    for (const char *name : IdentityFields)
        addTextFilled(c, Kontrahenci, name, 50);
}

void step45(Context &c)
{
    const FieldDef fields[] = {counterField("ID"), numField("auto_indexy", Boolean)};
    c.createTable(u"USTAWIENIA"_s, fields);
    identityFields(c);
}

// Also step 48.
void step46(Context &c)
{
    for (const QString &table : {ListyZakupu, ListySprzedazy, ListyZamowienia, ListaMagWew, Zakup, Sprzedaz}) {
        c.addField(table, numField("NA_MAGAZYN", Long));
        c.fillNull(table, u"NA_MAGAZYN"_s, 1);
    }
}

void step47(Context &c)
{
    c.addField(u"USTAWIENIA"_s, numField("POK_STAN_ZER", Boolean));
    c.fillNull(u"USTAWIENIA"_s, u"POK_STAN_ZER"_s, false);
}

void step50(Context &c) { c.addField(Sprzedaz, numField("RODZAJ_EKSPORTU", Integer, 0)); }

void afterStep50(Context &c) { c.fillNull(Sprzedaz, u"RODZAJ_EKSPORTU"_s, 0); }

void step51(Context &c) { c.addField(Sprzedaz, numField("VAT_MARZA", Integer, 0)); }

void afterStep51(Context &c) { c.fillNull(Sprzedaz, u"VAT_MARZA"_s, 0); }

// Also step 57.
void step52(Context &c) { addTextFilled(c, u"DOK_MAG_WEW"_s, "OPIS_DOK", 50); }

void step53(Context &c) { deleteNamelessCustomers(c); }

void step54(Context &c)
{
    for (const QString &table : {Zakup, Sprzedaz, ListaMagWew, ListyZakupu, ListySprzedazy, ListyZamowienia})
        c.fillNull(table, u"NA_MAGAZYN"_s, 1);
}

// Also steps 58 and 59.
void step55(Context &c)
{
    c.addField(Zakup, numField("DATA_ZAPLATY", Date));
    c.addField(Sprzedaz, numField("DATA_ZAPLATY", Date));
    c.fillNullFrom(Zakup, u"DATA_ZAPLATY"_s, u"DATA_PLATNOSCI"_s);
    c.fillNullFrom(Sprzedaz, u"DATA_ZAPLATY"_s, u"DATA_PLATNOSCI"_s);
}

void step56(Context &c) { c.fillNull(ListaMagWew, u"NA_MAGAZYN"_s, 1); }

void step63(Context &c) { seedPeriods(c, 63); }

// Documents saved without a warehouse get it; stored ones stay. The payment date is not filled
// here: it stays Null until a payment is completed (the interest notes count from it).
void afterStep63(Context &c)
{
    for (const QString &table : {Sprzedaz, ListySprzedazy, Zakup, ListyZakupu})
        c.fillNull(table, u"NA_MAGAZYN"_s, 1);
}

void step64(Context &c) { c.addField(Kontrahenci, textField("NIP2", 20)); }

void afterStep64(Context &c) { c.fillNullFrom(u"kontrahenci"_s, u"NIP2"_s, u"NIP"_s); }

void step65(Context &c)
{
    c.addField(Sprzedaz, textField("KLIENT_NIP2", 20));
    c.addField(Sprzedaz, textField("PLATNIK_NIP2", 20));
    c.addField(Zakup, textField("KLIENT_NIP2", 20));
    c.addField(Zamowienia, textField("KLIENT_NIP2", 20));
    c.addField(u"NOTY_KORYGUJACE"_s, textField("KLIENT_NIP2", 20));
}

void afterStep65(Context &c)
{
    c.fillNullFrom(u"dokumenty_sprzedazy"_s, u"klient_nip2"_s, u"klient_nip"_s);
    c.fillNullFrom(u"dokumenty_sprzedazy"_s, u"platnik_nip2"_s, u"platnik_nip"_s);
    c.fillNullFrom(u"dokumenty_zakupu"_s, u"klient_nip2"_s, u"klient_nip"_s);
    c.fillNullFrom(u"dokumenty_zamowienia"_s, u"klient_nip2"_s, u"klient_nip"_s);
    c.fillNullFrom(u"noty_korygujace"_s, u"klient_nip2"_s, u"klient_nip"_s);
}

void step67(Context &c) { seedPeriods(c, 67); }

// ---- steps 68-104 --------------------------------------------------------------------

void step68(Context &c)
{
    c.addField(Firma, textField("NIP2", 20));
    c.fillNullFrom(u"firma"_s, u"nip2"_s, u"nip"_s);
}

void afterStep68(Context &c) { deleteNamelessCustomers(c); }

// Steps 70 to 74 add DODOPIS to DODOPIS5; each is filled at every call after its step.
constexpr const char *Dodopis[] = {"DODOPIS", "DODOPIS2", "DODOPIS3", "DODOPIS4", "DODOPIS5"};

template <int N>
void stepDodopis(Context &c)
{
    c.addField(Sprzedaz, textField(Dodopis[N], 250));
}

template <int N>
void afterStepDodopis(Context &c)
{
    c.fillNull(Sprzedaz, QString::fromLatin1(Dodopis[N]), Empty);
}

void step75(Context &c) { seedPeriods(c, 75); }

void step76(Context &c) { addIntegerZero(c, Parametry, "druk_logo"); }

void step77(Context &c) { seedPeriods(c, 77); }

void step78(Context &c) { addTextFilled(c, Kontrahenci, "EMAIL", 50); }

void step79(Context &c) { seedRates(c, 1, false); }

void step80(Context &c) { seedPeriods(c, 80); }

void step81(Context &c) { addNumberFilled(c, Parametry, "lewe_menu", Integer, 1, 1); }

void step82(Context &c)
{
    seedRates(c, 1, true);
    c.execute(u"UPDATE DOKUMENTY_SPRZEDAZY SET SYMBOL=? WHERE SYMBOL=?"_s, {u"PLN"_s, u"zł"_s});
}

// The settings row that exists gets 1, a row added later the default 0.
void step83(Context &c) { addNumberFilled(c, Parametry, "VATod2011", Integer, 0, 1); }

void step84(Context &c) { addIntegerZero(c, Firma, "METODAKASOWA"); }

void step85(Context &c) { c.addField(Sprzedaz, numField("TYPMARZY", Integer, 0)); }

void afterStep85(Context &c) { c.fillNull(Sprzedaz, u"TYPMARZY"_s, 0); }

void step86(Context &c)
{
    c.execute(u"UPDATE tParametry SET print_druk_org_kop=?"_s, {false});
}

void step87(Context &c) { c.addField(Sprzedaz, numField("ODWROTNE", Integer, 0)); }

void afterStep87(Context &c) { c.fillNull(Sprzedaz, u"ODWROTNE"_s, 0); }

void step88(Context &c)
{
    seedPeriods(c, 88);
    if (QDate::currentDate().year() > 2011)
        c.execute(u"UPDATE tParametry SET VATod2011=?"_s, {1});
}

void step89(Context &c) { addIntegerZero(c, Parametry, "DRUKARKA"); }

void step91(Context &c)
{
    c.addField(Firma, textField("kod_us", 4, u"0000"_s));
    c.addField(Firma, textField("kodkraju", 2, u"PL"_s));
    c.fillNull(Firma, u"kod_us"_s, u"0000"_s);
    c.fillNull(Firma, u"kodkraju"_s, u"PL"_s);
}

void step92(Context &c) { c.addField(Firma, textField("powiat", 20)); }

void step94(Context &c)
{
    c.execute(u"UPDATE tParametry SET VAT_stawka2=? WHERE VAT_stawka2=?"_s, {u"0"_s, u"17"_s});
}

void step98(Context &c) { c.addField(Sprzedaz, numField("MECHANIZM", Integer, 0)); }

void afterStep98(Context &c) { c.fillNull(Sprzedaz, u"MECHANIZM"_s, 0); }

void step99(Context &c) { addTextFilled(c, Firma, "BDO", 40); }

void step100(Context &c) { c.addField(Sprzedaz, textField("NR_REJ", 50)); }

void afterStep100(Context &c) { c.fillNull(u"dokumenty_sprzedazy"_s, u"NR_REJ"_s, Empty); }

void step101(Context &c) { addIntegerZero(c, Towary, "GTU"); }

void step102(Context &c) { addIntegerZero(c, Uslugi, "GTU"); }

void step103(Context &c)
{
    addIntegerZero(c, Sprzedaz, "PROCEDURY");
    addIntegerZero(c, Sprzedaz, "TP");
}

// RR invoice numbers and the numbers of internal receipts and issues above 32 767.
void step104(Context &c)
{
    c.widenField(Zakup, u"NR_RR"_s, Long);
    c.widenField(u"DOK_MAG_WEW"_s, u"NUMER"_s, Long);
}

// The company's own identifier, which names it to the programs its payments are handed to: made
// for the company row that holds none.
void step105(Context &c)
{
    c.addField(Firma, textField("ID_FIRMY", DlugoscIdentyfikatoraFirmy));
    if (c.changesData() || c.added(Firma, KolumnaIdentyfikatoraFirmy))
        IdentyfikatorFirmy(c.db());
}

// The entries of a collective's list of sources, each "KIND NUMBER" with its spaces made single,
// however the list was spaced, separated or ended.
QStringList wpisyZrodel(const QString &lista)
{
    QStringList wpisy;
    for (const QString &w : lista.split(QRegularExpression(u"[;\\r\\n]"_s), Qt::SkipEmptyParts))
        if (const QString wpis = w.simplified(); !wpis.isEmpty())
            wpisy.append(wpis);
    return wpisy;
}

// The sources of collective documents marked used in the register with no link: found by kind and
// number in the list of sources the standing collectives carry (in their warehouse) and linked; one
// that no standing collective names is marked free again, and the log names it: nothing could ever
// release it.
void linkMarkedSources(Context &c)
{
    struct Uzyty {
        qint32 id, magazyn;
        QString wpis, pokazany;
    };
    QList<Uzyty> uzyte;
    for (platform::db::RecordSet rs = c.db().query(
             u"SELECT s.ID, s.NR_MAGAZYNU, s.RODZAJ, s.NR_ROZSZERZENIE FROM DOKUMENTY_SPRZEDAZY s "
             "WHERE s.DO_DOK_WYK <> 0 AND NOT EXISTS (SELECT 1 FROM ZRODLA_ZBIORCZE z WHERE z.ZRODLO = s.ID) "
             "ORDER BY s.ID"_s);
         !rs.eof(); rs.next()) {
        const QString rodzaj = rs.isNull(2) ? QString() : rs.getString(2);
        const QString numer = rs.isNull(3) ? QString() : rs.getString(3);
        uzyte.append({rs.getInt(0), rs.isNull(1) ? 0 : rs.getInt(1), (rodzaj + u' ' + numer).simplified(),
                      (rodzaj + u' ' + numer).trimmed()});
    }
    if (uzyte.isEmpty())
        return;
    // the standing collectives' entries by warehouse, the first collective naming an entry taking it
    QHash<std::pair<qint32, QString>, qint32> zbiorcze;
    for (platform::db::RecordSet rs = c.db().query(u"SELECT ID, NR_MAGAZYNU, DO_DOK FROM DOKUMENTY_SPRZEDAZY "
                                     "WHERE coalesce(KOREKTA_DO_DOKUMENTU, 0) = 0 AND DO_DOK IS NOT NULL "
                                     "AND DO_DOK <> '' ORDER BY ID"_s);
         !rs.eof(); rs.next())
        for (const QString &wpis : wpisyZrodel(rs.getString(2)))
            zbiorcze.insert({rs.isNull(1) ? 0 : rs.getInt(1), wpis.toUpper()}, rs.getInt(0));
    for (const Uzyty &u : std::as_const(uzyte)) {
        const qint32 zbiorczy = zbiorcze.value({u.magazyn, u.wpis.toUpper()}, 0);
        if (zbiorczy != 0 && zbiorczy != u.id) {
            c.execute(u"INSERT INTO ZRODLA_ZBIORCZE (ZBIORCZY, ZRODLO) VALUES (?, ?)"_s, {zbiorczy, u.id});
            continue;
        }
        c.execute(u"UPDATE DOKUMENTY_SPRZEDAZY SET DO_DOK_WYK = 0 WHERE ID = ?"_s, {u.id});
        c.uwagi.append(u"Dokument %1 był oznaczony jako ujęty w dokumencie zbiorczym, którego nie znaleziono; "
                       "oznaczenie zdjęto."_s.arg(u.pokazany));
    }
}

// The fiscal receipt of a sales document (FISKALNY: Null none is due or it is not known, 0 due and
// not printed, 1 printed, 2 a desk is printing it) and the sources of collective documents
// (ZRODLA_ZBIORCZE: a source that stays in the register marked as used, or the row a collective
// invoice took out of it, kept whole so that the invoice's deletion puts it back); the sources
// marked used are linked (linkMarkedSources).
void step112(Context &c)
{
    c.addField(Sprzedaz, numField("FISKALNY", Integer));
    const FieldDef fields[] = {counterField("ID"), numField("ZBIORCZY", Long), numField("ZRODLO", Long),
                               numField("WIERSZ", FieldType::Memo)};
    c.createTable(u"ZRODLA_ZBIORCZE"_s, fields);
    if (c.changesData())
        linkMarkedSources(c);
}

// The order a purchase or a sale was taken from (0: none), which marks the order as taken.
void step113(Context &c)
{
    addNumberFilled(c, Zakup, "ID_ZAMOWIENIA", Long, 0, 0);
    addNumberFilled(c, Sprzedaz, "ID_ZAMOWIENIA", Long, 0, 0);
}

// What each issued line took from the lots (the lot, the quantity and its purchase prices then;
// PRZYJECIE marks the lot a move between warehouses received into), keyed by the line's table and
// ID; and the opening balances run, the date of each per warehouse.
void step114(Context &c)
{
    const FieldDef fields[] = {counterField("ID"),
                               textField("LISTA", 40),
                               numField("LINIA", Long),
                               numField("NR_TOWARU", Long),
                               numField("ILOSC", CurrencyType, 0),
                               numField("CENA_N", CurrencyType, 0),
                               numField("CENA_B", CurrencyType, 0),
                               numField("PRZYJECIE", Boolean, 0)};
    c.createTable(u"POBRANIA_PARTII"_s, fields);
    c.execute(u"CREATE INDEX IF NOT EXISTS \"POBRANIA_PARTII.LINIA\" ON POBRANIA_PARTII (LISTA, LINIA)"_s);
    const FieldDef balances[] = {counterField("ID"), numField("NR_MAGAZYNU", Long), numField("DATA_BILANSU", Date)};
    c.createTable(u"BILANSE_OTWARCIA"_s, balances);
}

// The purchase prices a received line replaced on its lot (the standard mode's "Uaktualnić cenę
// zakupu"), for its deletion, change or correction to put them back; Null where it replaced none.
void step115(Context &c)
{
    for (const QString &table : {ListyZakupu, ListaMagWew}) {
        c.addField(table, numField("CENA_PRZED_N", CurrencyType));
        c.addField(table, numField("CENA_PRZED_B", CurrencyType));
    }
}

// The record of the slips and transfers handed over to kasa and przelewy for each document, and
// the desk of a warehouse that holds none: the column's default 1.
void step116(Context &c)
{
    const FieldDef fields[] = {counterField("ID"),
                               textField("TABELA", 30),
                               numField("ID_DOKUMENTU", Long),
                               textField("RODZAJ", 7),
                               numField("KWOTA", CurrencyType),
                               numField("DATA", Date),
                               numField("NR_KASY", Long),
                               numField("ZAPLACONO", CurrencyType)};
    c.createTable(u"PLATNOSCI_PRZEKAZANE"_s, fields);
    if (c.added(u"PLATNOSCI_PRZEKAZANE"_s))
        c.db().createIndex(u"PLATNOSCI_PRZEKAZANE"_s, {u"DOKUMENT"_s, {u"ID_DOKUMENTU"_s, u"TABELA"_s}});
    c.fillNull(Magazyny, u"Nr_kasy"_s, 1);
}

// The payments stored on documents one by one, each with its day and amount (filled by step 120).
void step117(Context &c)
{
    const FieldDef fields[] = {counterField("ID"),           textField("TABELA", 30),
                               numField("DOKUMENT", Long),   numField("DATA_ZAPLATY", Date),
                               numField("KWOTA", CurrencyType), numField("PRZED", Boolean, false)};
    c.createTable(u"WPLATY_DOKUMENTOW"_s, fields);
}

// A document's payments are looked up by the document, and a printed number among the documents
// of its kind as typed (letter case counts): their indexes, wherever they are missing.
void lookUpIndexes(Context &c)
{
    c.execute(
        u"CREATE INDEX IF NOT EXISTS \"WPLATY_DOKUMENTOW.DOKUMENT\" ON WPLATY_DOKUMENTOW (DOKUMENT, TABELA)"_s);
    for (const char *tabela : {"DOKUMENTY_SPRZEDAZY", "DOKUMENTY_ZAKUPU", "DOK_MAG_WEW", "MM", "DOKUMENTY_ZAMOWIENIA"})
        c.execute(u"CREATE INDEX IF NOT EXISTS \"%1.NR_ROZSZERZENIE\" ON %1 (NR_ROZSZERZENIE COLLATE BINARY)"_s.arg(
            QLatin1String(tabela)));
}

// The GTU group a sales line was issued with, as its goods or service card gave it at the save;
// Null on the lines stored before, whose printout and tax files look the card up.
void step118(Context &c)
{
    c.addField(ListySprzedazy, numField("GTU", Integer));
}

// On the record of the lot a line was received into: the lot's purchase prices before the receipt
// and those it left the lot at (the average mode), and its purchase date before and after, for
// the receipt's undoing to put back what the lot had; Null where the receipt moved none.
void step119(Context &c)
{
    for (const char *column : {"CENA_PRZED_N", "CENA_PRZED_B", "CENA_PO_N", "CENA_PO_B"})
        c.addField(u"POBRANIA_PARTII"_s, numField(column, CurrencyType));
    for (const char *column : {"DATA_PRZED", "DATA_PO"})
        c.addField(u"POBRANIA_PARTII"_s, numField(column, Date));
    // The highest document of each kind when an opening balance ran: those up to it were
    // entered before the balance, which counts their goods.
    for (const char *column : {"OSTATNIA_SPRZEDAZ", "OSTATNI_ZAKUP", "OSTATNI_MAG_WEW", "OSTATNIE_MM", "OSTATNI_PROTOKOL"})
        c.addField(u"BILANSE_OTWARCIA"_s, numField(column, Long));
}

// The document a handed-over slip or transfer was issued for, as kasa and przelewy know it: a
// change carries the row to a new id, the slip keeps naming the old one. Then every document
// paid before its payments were recorded one by one gets one payment of what its
// record lacks, marked PRZED (it may have been paid in parts whose days are not known), on its last
// payment's day, else its issue date (a document paid at its issue). A corrected document's
// payments go first to the correction that settles it, as a correction's save takes them.
void step120(Context &c)
{
    c.addField(u"PLATNOSCI_PRZEKAZANE"_s, numField("ID_WYSTAWIENIA", Long));
    for (const char *tabela : {"dokumenty_sprzedazy", "dokumenty_zakupu"}) {
        const QString t = QString::fromLatin1(tabela);
        const QString d = QLatin1String(tabela);
        // corrections after what they correct, so a chain hands its payments on to its end
        const QString naKorekte =
            u"UPDATE WPLATY_DOKUMENTOW SET DOKUMENT = (SELECT MAX(k.ID) FROM %1 k WHERE k.KOREKTA_DO_DOKUMENTU = "
            "WPLATY_DOKUMENTOW.DOKUMENT) WHERE TABELA = ? AND EXISTS (SELECT 1 FROM %1 k WHERE k.KOREKTA_DO_DOKUMENTU "
            "= WPLATY_DOKUMENTOW.DOKUMENT AND k.KOREKTA_DO_DOKUMENTU <> k.ID AND k.ID > WPLATY_DOKUMENTOW.DOKUMENT)"_s
                .arg(d);
        while (c.db().execute(naKorekte, {t}) > 0) {
        }
        c.execute(u"INSERT INTO WPLATY_DOKUMENTOW (TABELA, DOKUMENT, DATA_ZAPLATY, KWOTA, PRZED) "
                  "SELECT ?, d.ID, COALESCE(d.DATA_ZAPLATY, d.DATA_DOKUMENTU), "
                  "COALESCE(d.ILE_ZAPLACONO, 0) - COALESCE((SELECT SUM(w.KWOTA) FROM WPLATY_DOKUMENTOW w "
                  "WHERE w.TABELA = ? AND w.DOKUMENT = d.ID), 0), 1 FROM %1 d WHERE COALESCE(d.KORYGOWANY, 0) = 0 "
                  "AND COALESCE(d.ILE_ZAPLACONO, 0) <> COALESCE((SELECT SUM(w.KWOTA) FROM WPLATY_DOKUMENTOW w "
                  "WHERE w.TABELA = ? AND w.DOKUMENT = d.ID), 0)"_s.arg(d),
                  {t, t, t});
    }
}

// What each document taken from an order took of it (see PrzyjeciaZamowien.h); the documents
// taken from an order before are recorded as their saves would, oldest first, so that an order
// one of them took in part is taken again for what is left.
void step121(Context &c)
{
    const FieldDef fields[] = {counterField("ID"),         numField("ZAMOWIENIE", Long),
                               numField("LINIA", Long),    textField("TABELA", 30),
                               numField("DOKUMENT", Long), numField("ILOSC", CurrencyType, 0)};
    c.createTable(u"PRZYJECIA_ZAMOWIEN"_s, fields);
    c.db().execute(
        u"CREATE INDEX IF NOT EXISTS \"PRZYJECIA_ZAMOWIEN.ZAMOWIENIE\" ON PRZYJECIA_ZAMOWIEN (ZAMOWIENIE)"_s);
    c.db().execute(u"CREATE INDEX IF NOT EXISTS \"PRZYJECIA_ZAMOWIEN.LINIA\" ON PRZYJECIA_ZAMOWIEN (LINIA)"_s);
    c.db().execute(
        u"CREATE INDEX IF NOT EXISTS \"PRZYJECIA_ZAMOWIEN.DOKUMENT\" ON PRZYJECIA_ZAMOWIEN (DOKUMENT, TABELA)"_s);
    if (!c.changesData())
        return;
    PrzyjeciaZamowien::zapiszDokumenty(c.db(), 0);
}

// The columns a sales number's series reads of the documents collective invoices keep out of the
// register stand beside each kept row as real columns (filled from the row kept whole), and the
// look-ups of the links go by indexes: the source, the collective, the number (alone and within its
// kind), the printed number.
void step122(Context &c)
{
    const QString zrodla = u"ZRODLA_ZBIORCZE"_s;
    const FieldDef fields[] = {numField("NUMER", Long), textField("RODZAJ", 28), textField("NR_ROZSZERZENIE", 30),
                               numField("DATA_DOKUMENTU", Date), numField("NR_MAGAZYNU", Long)};
    for (const FieldDef &f : fields)
        c.addField(zrodla, f);
    c.db().execute(u"CREATE INDEX IF NOT EXISTS \"ZRODLA_ZBIORCZE.ZRODLO\" ON ZRODLA_ZBIORCZE (ZRODLO)"_s);
    c.db().execute(u"CREATE INDEX IF NOT EXISTS \"ZRODLA_ZBIORCZE.ZBIORCZY\" ON ZRODLA_ZBIORCZE (ZBIORCZY)"_s);
    c.db().execute(u"CREATE INDEX IF NOT EXISTS \"ZRODLA_ZBIORCZE.NUMER\" ON ZRODLA_ZBIORCZE (NUMER)"_s);
    // the highest number of a kind: its kind's numbers from the top
    c.db().execute(u"CREATE INDEX IF NOT EXISTS \"ZRODLA_ZBIORCZE.RODZAJ\" ON ZRODLA_ZBIORCZE (RODZAJ COLLATE BINARY, "
                   "NUMER)"_s);
    c.db().execute(u"CREATE INDEX IF NOT EXISTS \"ZRODLA_ZBIORCZE.NR_ROZSZERZENIE\" ON ZRODLA_ZBIORCZE "
                   "(NR_ROZSZERZENIE COLLATE BINARY)"_s);
    if (!c.changesData())
        return;
    // a kept row holds each column under the name the register gave it then
    QStringList set;
    QVariantList paths;
    for (const FieldDef &f : fields) {
        const QString name = f.name;
        const auto column = c.db().column(Sprzedaz, name);
        set.append(u"%1 = json_extract(WIERSZ, ?)"_s.arg(name));
        paths.append(u"$.\"%1\""_s.arg(column ? column->first : name));
    }
    c.execute(u"UPDATE ZRODLA_ZBIORCZE SET %1 WHERE WIERSZ IS NOT NULL"_s.arg(set.join(u", "_s)), paths);
}

// A receipt left marked as taken into a collective by no link to it (as a former upgrade of the
// collectives' sources left some) is linked to the standing collective that names it, else marked
// free again, and the log names it.
void step123(Context &c)
{
    if (c.changesData())
        linkMarkedSources(c);
}

// The lot move line `l` of move `m` filled in the warehouse it went to: the lot of its name and
// code there that holds the goods at the price they left at (to the grosz, as the line keeps
// it), of their purchase date where the lot they left still names one; the first of the name and
// code only when none holds that price.
QString lotAMoveFilled()
{
    const QString ofName = u"SELECT x.ID FROM TOWARY x WHERE x.NR_MAGAZYNU = m.DO_MAGAZYNU AND x.NAZWA = l.NAZWA AND "
                           "x.INDEKS = l.INDEKS"_s;
    const QString atPrice = u" AND abs(COALESCE(x.CENA_ZAKUPU_N, 0) - COALESCE(l.CENA_ZAKUPU_N, 0)) < 50"_s;
    const QString ofDate = u" AND x.DATA_ZAKUPU IS (SELECT z.DATA_ZAKUPU FROM TOWARY z WHERE z.ID = l.NR_TOWARU)"_s;
    const QString first = u" ORDER BY x.ID LIMIT 1)"_s;
    return u"COALESCE(("_s + ofName + atPrice + ofDate + first + u", ("_s + ofName + atPrice + first + u", ("_s + ofName
        + first + u")"_s;
}

// The first lot of the name and code of move line `l` of move `m` in the warehouse it went to,
// where an older upgrade recorded the move's receipt.
QString firstLotOfAMove()
{
    return u"(SELECT x.ID FROM TOWARY x WHERE x.NR_MAGAZYNU = m.DO_MAGAZYNU AND x.NAZWA = l.NAZWA AND x.INDEKS = "
           "l.INDEKS ORDER BY x.ID LIMIT 1)"_s;
}

// Of the records POBRANIA_PARTII (a parameter: the sales lines' list), those of what a corrected
// sale's lines took that no return noted: its correction gave the sale's goods back whole, its
// own lines taking again what stays sold, so they went back, as a corrected purchase's do.
QString correctedSaleRecords()
{
    return u"LISTA = ? AND COALESCE(PRZYJECIE, 0) = 0 AND COALESCE(ZWROCONO, 0) = 0 AND LINIA IN (SELECT l.ID FROM "
           "%1 l JOIN %2 d ON d.LISTA_TOWAROWA = l.NR_LISTY WHERE COALESCE(d.KORYGOWANY, 0) <> 0)"_s.arg(ListySprzedazy,
                                                                                                      Sprzedaz);
}

// What of each record of a lot went back since (ZWROCONO: an issue given back into the lot, a
// receipt taken back out of it), and the records looked up by their lot. Then what an older file implies of its lots' records: each line
// of a purchase, an internal receipt or a move that received goods into a lot and recorded no
// lot received its quantity into the lot it names (for a move, the lot of its name and code in
// the warehouse it went to that it filled), all of it taken back when its document was corrected,
// and what a corrected sale's lines took went back whole; a lot
// whose records still do not give its quantity and returnable quantity gets records of its own
// making up the difference, and the log names it.
void step124(Context &c)
{
    c.addField(u"POBRANIA_PARTII"_s, numField("ZWROCONO", CurrencyType, 0));
    c.fillNull(u"POBRANIA_PARTII"_s, u"ZWROCONO"_s, QVariant::fromValue(Currency()));
    c.execute(u"CREATE INDEX IF NOT EXISTS \"POBRANIA_PARTII.NR_TOWARU\" ON POBRANIA_PARTII (NR_TOWARU)"_s);
    if (!c.changesData())
        return;
    const QString unrecorded = u"COALESCE(l.ILOSC, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM POBRANIA_PARTII p WHERE "
                               "p.LISTA = '%1' AND p.LINIA = l.ID AND COALESCE(p.PRZYJECIE, 0) <> 0)"_s;
    const QString insert = u"INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, CENA_N, CENA_B, PRZYJECIE, "
                           "ZWROCONO) "_s;
    // (a PW is never corrected)
    for (const auto &[documents, lines, corrected, condition] :
         {std::tuple{Zakup, ListyZakupu, u"COALESCE(d.KORYGOWANY, 0) <> 0"_s, QString()},
          std::tuple{u"DOK_MAG_WEW"_s, ListaMagWew, u"0"_s, u" AND d.RODZAJ = 'PW'"_s}})
        c.execute(insert + u"SELECT '%1', l.ID, l.NR_TOWARU, l.ILOSC, COALESCE(l.CENA_ZAKUPU_N, 0), "
                           "COALESCE(l.CENA_ZAKUPU_B, 0), -1, CASE WHEN %3 THEN l.ILOSC ELSE 0 END FROM %1 l "
                           "JOIN %2 d ON d.LISTA_TOWAROWA = l.NR_LISTY WHERE "
                           "EXISTS (SELECT 1 FROM TOWARY t WHERE t.ID = l.NR_TOWARU) AND "_s.arg(lines, documents, corrected)
                  + unrecorded.arg(lines) + condition + u" ORDER BY l.ID"_s);
    c.execute(insert + u"SELECT 'LISTA_MM', l.ID, t.ID, l.ILOSC, COALESCE(l.CENA_ZAKUPU_N, 0), "
                       "COALESCE(t.CENA_ZAKUPU_B, 0), -1, 0 FROM LISTA_MM l JOIN MM m ON m.LISTA_TOWAROWA = l.NR_LISTY "
                       "JOIN TOWARY t ON t.ID = "_s
              + lotAMoveFilled() + u" WHERE "_s + unrecorded.arg(u"LISTA_MM"_s) + u" ORDER BY l.ID"_s);
    c.execute(u"UPDATE POBRANIA_PARTII SET ZWROCONO = ILOSC WHERE "_s + correctedSaleRecords(), {ListySprzedazy});
    c.uwagi += LotRecords::recordUnexplained(c.db());
}

// The order in which goods lines moved stock: one number a list, rising with every list saved,
// so that movements of one day follow one another as they happened.
void step129(Context &c)
{
    for (const QString &table : {ListySprzedazy, ListyZakupu, ListaMagWew, u"LISTA_MM"_s, u"LISTA_PROTOKOL"_s}) {
        c.addField(table, numField("KOLEJNOSC", Long));
        c.execute(u"CREATE INDEX IF NOT EXISTS \"%1.KOLEJNOSC\" ON %1 (KOLEJNOSC)"_s.arg(table));
    }
}

// The payment each row of an interest note charges: its amount and day. Notes stored before
// keep Null there (which payment a row charged was not kept) and print as they did.
void step131(Context &c)
{
    c.addField(u"noty_odsetkowe"_s, numField("kwota_wplaty", CurrencyType));
    c.addField(u"noty_odsetkowe"_s, numField("data_wplaty", Date));
}

// Each sales line's gross purchase value (LotRecords::grossCost) stored with it, so that no report
// reads the lots: the lines of an older file get it from what their records took, else from their
// net purchase value at the rate of the lot they name.
void step133(Context &c)
{
    c.addField(ListySprzedazy, numField("ZAKUP_BRUTTO", CurrencyType));
    if (c.changesData())
        LotRecords::fillSaleGrossCosts(c.db());
}

// The price each purchase line was typed by (1 net, 2 gross), so that its rate is summed the way
// it was priced; the lines of an older file keep Null: read from their amounts.
void step136(Context &c) { c.addField(ListyZakupu, numField("KIERUNEK_CENY", Integer)); }

// A payment a save hands to kasa or przelewy, noted as due inside the save before it is handed
// (NALEZNE 1, cleared once the other program confirmed it), with the paid document as the payment
// names it then: its table and kind, full number and date (beside ID_WYSTAWIENIA), and the desk that
// noted it (its program, computer and user), the one that finishes it.
void step137(Context &c)
{
    c.addField(u"PLATNOSCI_PRZEKAZANE"_s, numField("NALEZNE", Integer));
    c.addField(u"PLATNOSCI_PRZEKAZANE"_s, textField("DOKUMENT_WYSTAWIENIA", 60));
    c.addField(u"PLATNOSCI_PRZEKAZANE"_s, textField("NUMER_WYSTAWIENIA", 50));
    c.addField(u"PLATNOSCI_PRZEKAZANE"_s, numField("DATA_WYSTAWIENIA", Date));
    c.addField(u"PLATNOSCI_PRZEKAZANE"_s, textField("STANOWISKO", 255));
}

// Where a record counts for lot `lot` (in SQL): after the lot's last opening balance.
QString sinceLastBalance(const QString &lot)
{
    return u"COALESCE((SELECT MAX(b.ID) FROM POBRANIA_PARTII b WHERE b.LISTA = '%1' AND b.NR_TOWARU = %2), 0)"_s.arg(
        LotRecords::Balance, lot);
}

// The lot's own records of a kind (`in`) since its last opening balance move by `delta`: the first
// of them (the one an upgrade made up the lot's difference with) takes it, and goes when it comes to
// nothing; a lot without one gets one.
void moveOwnRecord(Context &c, qint32 lot, bool in, Currency delta)
{
    platform::db::RecordSet rs =
        c.db().query(u"SELECT ID, ILOSC FROM POBRANIA_PARTII WHERE LISTA = ?1 AND LINIA = ?2 AND NR_TOWARU = ?2 AND "
                     "COALESCE(PRZYJECIE, 0) %1 0 AND ID > %2 ORDER BY ID LIMIT 1"_s.arg(in ? u"<>"_s : u"="_s,
                                                                                       sinceLastBalance(u"?2"_s)),
                     {LotRecords::OwnMoves, lot});
    if (rs.eof()) {
        rs = platform::db::RecordSet();
        LotRecords::recordOwnMove(c.db(), lot, in, delta);
        return;
    }
    const qint64 id = rs.getLong(0);
    const Currency q = (rs.isNull(1) ? Currency() : rs.getCurrency(1)) + delta;
    rs = platform::db::RecordSet();
    if (q.isZero())
        c.execute(u"DELETE FROM POBRANIA_PARTII WHERE ID = ?"_s, {id});
    else
        c.execute(u"UPDATE POBRANIA_PARTII SET ILOSC = ? WHERE ID = ?"_s, {QVariant::fromValue(q), id});
}

// A file brought up by step 124 as it stood before it recorded a corrected sale's goods as given
// back and a move's receipt on the lot the move filled: that step made up each lot's difference
// by records of the lot's own. The same repairs now, each lot's own record taking back what it
// made up: a corrected sale's records note that its goods went back, and a move recorded on the
// first lot of its name and code, whose goods the lot it filled holds as its own, is recorded on
// that lot. Records before a lot's last opening balance count no more and are left. The sales
// lines whose records change get their gross purchase value (step 133) written again from them.
void step135(Context &c)
{
    if (!c.changesData())
        return;
    struct Naprawa {
        qint64 id;
        qint32 lot, cel;
        Currency ilosc;
    };
    QList<Naprawa> sprzedaz, przesuniecia;
    QList<qint64> linie; // of the sales whose records change
    for (platform::db::RecordSet rs = c.db().query(
             u"SELECT ID, NR_TOWARU, ILOSC, LINIA FROM POBRANIA_PARTII WHERE %1 AND ID > %2 ORDER BY ID"_s.arg(
                 correctedSaleRecords(), sinceLastBalance(u"POBRANIA_PARTII.NR_TOWARU"_s)),
             {ListySprzedazy});
         !rs.eof(); rs.next()) {
        sprzedaz.append({rs.getLong(0), rs.getInt(1), 0, rs.isNull(2) ? Currency() : rs.getCurrency(2)});
        if (!linie.contains(rs.getLong(3)))
            linie.append(rs.getLong(3));
    }
    for (const Naprawa &n : std::as_const(sprzedaz)) {
        c.execute(u"UPDATE POBRANIA_PARTII SET ZWROCONO = ILOSC WHERE ID = ?"_s, {n.id});
        moveOwnRecord(c, n.lot, false, n.ilosc);
    }
    for (const qint64 linia : std::as_const(linie))
        LotRecords::writeSaleGrossCost(c.db(), linia);
    // a move whose lot made up the goods it received: its own receipts since its last balance hold them
    const QString wlasne = u"(SELECT COALESCE(SUM(o.ILOSC), 0) FROM POBRANIA_PARTII o WHERE o.LISTA = '%1' AND o.LINIA = "
                           "%2 AND o.NR_TOWARU = %2 AND COALESCE(o.PRZYJECIE, 0) <> 0 AND o.ID > %3)"_s;
    const QString cel = lotAMoveFilled();
    for (platform::db::RecordSet rs = c.db().query(
             u"SELECT p.ID, p.NR_TOWARU, %1 AS \"cel [INTEGER]\", p.ILOSC FROM POBRANIA_PARTII p JOIN LISTA_MM l ON l.ID = p.LINIA "
             "JOIN MM m ON m.LISTA_TOWAROWA = l.NR_LISTY WHERE p.LISTA = 'LISTA_MM' AND COALESCE(p.PRZYJECIE, 0) <> 0 "
             "AND p.NR_TOWARU = %2 AND %1 <> p.NR_TOWARU AND p.ID > %3 AND p.ID > %4 AND %5 >= p.ILOSC "
             "ORDER BY p.ID"_s.arg(cel, firstLotOfAMove(), sinceLastBalance(u"p.NR_TOWARU"_s),
                                   sinceLastBalance(cel), wlasne.arg(LotRecords::OwnMoves, cel, sinceLastBalance(cel))));
         !rs.eof(); rs.next())
        przesuniecia.append({rs.getLong(0), rs.getInt(1), rs.getInt(2), rs.isNull(3) ? Currency() : rs.getCurrency(3)});
    for (const Naprawa &n : std::as_const(przesuniecia)) {
        c.execute(u"UPDATE POBRANIA_PARTII SET NR_TOWARU = ?, CENA_B = COALESCE((SELECT t.CENA_ZAKUPU_B FROM TOWARY t "
                  "WHERE t.ID = ?), CENA_B) WHERE ID = ?"_s,
                  {n.cel, n.cel, n.id});
        moveOwnRecord(c, n.lot, true, n.ilosc);
        moveOwnRecord(c, n.cel, true, Currency() - n.ilosc);
    }
}

// The means-of-transport dictionary and the default positions of transport and unit:
// added wherever they are missing, on every open.
void transportAndUnitDefaults(Context &c)
{
    const FieldDef fields[] = {counterField("ID"), textField("nazwa", 30)};
    c.createTable(u"srodki_transportu"_s, fields);
    c.addField(Parametry, numField("def_srodki_transportu", Long, 0));
    c.addField(Parametry, numField("def_jednostki_miar", Long, 0));
}

// The transfer orders of magazyn's own transfer form: created wherever the table is missing.
void transferOrders(Context &c)
{
    const FieldDef fields[] = {counterField("id"),
                               numField("rodzaj", Integer),
                               textField("klient_nazwa", 50),
                               textField("klient_ulica", 40),
                               textField("klient_kod", 6),
                               textField("klient_miasto", 30),
                               textField("klient_bank", 40),
                               textField("klient_konto", 24),
                               textField("za_dokument_nazwa", 60),
                               numField("wartosc", CurrencyType),
                               numField("data_dokumentu", Date)};
    c.createTable(u"przelewy"_s, fields);
}

// Default positions of the internal receipt and issue kinds: added wherever they are missing.
void internalKindDefaults(Context &c)
{
    c.addField(Parametry, numField("def_pw", Long, 0));
    c.addField(Parametry, numField("def_rw", Long, 0));
    c.fillNull(Parametry, u"def_pw"_s, 0);
    c.fillNull(Parametry, u"def_rw"_s, 0);
}

// Step N; the fills after step N; the structure added after step N at every call.
constexpr Entry S(qint32 n, void (*run)(Context &)) { return {n, 0, run}; }
constexpr Entry After(qint32 n, void (*run)(Context &)) { return {0, n, run}; }
constexpr Entry Always(qint32 n, void (*run)(Context &)) { return {0, n, run, true}; }

constexpr Entry Entries[] = {
    S(4, step4), S(5, step5), S(6, step6), S(7, step7), S(8, step8), S(9, step9), S(10, step10),
    S(11, step11), S(12, step12), S(13, step13), S(14, step14), S(15, step15), S(16, step16),
    S(17, step17), S(18, step18), S(19, step17), S(20, step18), S(21, step21), S(22, step22),
    S(23, step23),
    S(24, step24), After(24, afterStep24), S(25, step25), S(26, step26), After(26, afterStep26),
    S(27, step27), After(27, afterStep27), S(28, step28), S(29, step29), S(30, step30),
    S(31, step31), After(31, afterStep31), S(32, step32), After(32, afterStep32), S(33, step33),
    After(33, afterStep33), S(34, step34), After(34, afterStep34), S(35, step35), S(36, step36),
    S(37, step37), S(38, step38), S(39, step39), S(40, step40), S(42, step42), S(43, step42),
    S(44, step44),
    S(45, step45), S(46, step46), S(47, step47), S(48, step46), S(49, identityFields),
    S(50, step50), After(50, afterStep50), S(51, step51), After(51, afterStep51), S(52, step52),
    S(53, step53), S(54, step54), S(55, step55), S(56, step56), S(57, step52), S(58, step55),
    S(59, step55), S(63, step63), After(63, afterStep63), S(64, step64), After(64, afterStep64),
    S(65, step65), After(65, afterStep65), S(67, step67),
    S(68, step68), After(68, afterStep68), S(70, stepDodopis<0>), After(70, afterStepDodopis<0>),
    S(71, stepDodopis<1>), After(71, afterStepDodopis<1>), S(72, stepDodopis<2>),
    After(72, afterStepDodopis<2>), S(73, stepDodopis<3>), After(73, afterStepDodopis<3>),
    S(74, stepDodopis<4>), After(74, afterStepDodopis<4>), S(75, step75), S(76, step76),
    S(77, step77), S(78, step78), S(79, step79), S(80, step80), S(81, step81), S(82, step82),
    S(83, step83), S(84, step84), S(85, step85), After(85, afterStep85), S(86, step86),
    S(87, step87), After(87, afterStep87), S(88, step88), Always(88, transportAndUnitDefaults),
    Always(88, internalKindDefaults), S(89, step89), S(91, step91),
    S(92, step92), S(94, step94), S(98, step98), After(98, afterStep98), S(99, step99),
    S(100, step100), After(100, afterStep100), S(101, step101), S(102, step102), S(103, step103),
    S(104, step104), Always(104, transferOrders), S(105, step105), S(112, step112), S(113, step113),
    S(114, step114), S(115, step115), S(116, step116), S(117, step117), Always(117, lookUpIndexes),
    S(118, step118), S(119, step119), S(120, step120), S(121, step121), S(122, step122),
    S(123, step123), S(124, step124), S(129, step129), S(131, step131), S(133, step133),
    S(135, step135), S(136, step136), S(137, step137),
};

} // namespace

std::span<const Entry> entries()
{
    return Entries;
}

} // namespace magazyn::upgrade
