// The import of another company file without its window: what each category copies, the
// desks that come into this company's, the rows left out, and a failure that undoes it all.
#include "kasa/schema/ImportKasy.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/Globals.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/Desks.h"
#include "tests/support/SchemaFixture.h"

#include "tests/support/QtPrint.h"
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kasa;
using platform::db::Database;

namespace {

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override { prepare(); }
    // A new pair of files: the open company and a source with a row in every table.
    void prepare()
    {
        cel.reset();
        zrodlo.reset();
        folder = std::make_unique<QTemporaryDir>();
        QTemporaryDir &dir = *folder;
        ASSERT_TRUE(dir.isValid());
        kasa_test::NowaFirma(dir.filePath(u"cel.mdb"_s), u"Cel"_s);
        kasa_test::NowaFirma(dir.filePath(u"zrodlo.mdb"_s), u"Źródło"_s);
        cel = Database::open(dir.filePath(u"cel.mdb"_s));
        zrodlo = Database::open(dir.filePath(u"zrodlo.mdb"_s));
        // the source's desk balance stands apart from its slips: the import recounts it
        suite_test::WaiveCompanyFileRule(u"cash.balance"_s,
                                         u"the source company's desk balance is set apart from its slips"_s);
        zrodlo->update(u"KASY"_s, u"ID"_s, 2,
                       {{u"NAZWA"_s, u"Sklep"_s},
                        {u"STAN"_s, QVariant::fromValue(Currency::fromDouble(420))},
                        {u"NR_KP"_s, 31}});
        kasa_test::DodajDokumenty(dir.filePath(u"zrodlo.mdb"_s), 3, 2);
        zrodlo->insert(u"RK"_s, {{u"NUMER"_s, 1}, {u"NR_KASY"_s, 2}});
        zrodlo->insert(u"OPERACJA"_s, {{u"NAZWA"_s, u"Utarg"_s}});
        zrodlo->insert(u"TRESC"_s, {{u"NAZWA"_s, u"Zaliczka"_s}});
        zrodlo->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Jan Kos"_s}});
    }
    QStringList import(const QList<Import::Kategoria> &ticked)
    {
        QList<Import::Tabela> tabele;
        for (const Import::Tabela &t : Import::Tabele())
            if (ticked.contains(t.kategoria))
                tabele << t;
        return zwykle(Import::Importuj(*cel, *zrodlo, tabele).niezaimportowane);
    }
    // The message's text with its numbers' unbreakable blanks and joiners written plainly.
    static QString zwykly(QString t) { return t.replace(QChar(0x00A0), u' ').remove(QChar(0x2060)); }
    static QStringList zwykle(QStringList l)
    {
        for (QString &t : l)
            t = zwykly(t);
        return l;
    }
    // What the open company breaks of the rules of desks, slips and their numbers.
    QStringList breaches() { return breaches(*cel); }
    static QStringList breaches(Database &db)
    {
        QStringList b;
        for (const QString &line : suite_test::CheckCompanyDatabase(db, {.pending = true}))
            for (const char *rule : {"cash.balance", "cash.slip-lines", "links.slip-line", "numbers.printed-twice"})
                if (line.startsWith(QString::fromLatin1(rule)))
                    b << line;
        return b;
    }
    QVariantList desk(int id)
    {
        return cel->query(u"SELECT NAZWA, STAN, NR_KP, NR_KW FROM KASY WHERE ID = ?"_s, {id}).values();
    }
    qint64 count(const QString &table)
    {
        return cel->scalar(u"SELECT COUNT(*) FROM "_s + platform::db::quoteIdentifier(table)).toLongLong();
    }

    QString file(const QString &name) const { return folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<Database> cel, zrodlo;
};

TEST_F(ImportTest, EachCategoryCopiesItsOwnTables)
{
    const struct {
        Import::Kategoria category;
        QStringList grown; // tables that gain rows
    } cases[] = {
        {Import::DaneFirmy, {}},
        {Import::Dokumenty, {u"KPKW"_s, u"KPKW_LISTA"_s}},
        {Import::Raporty, {u"RK"_s}},
        {Import::SlownikiKas, {u"OPERACJA"_s, u"TRESC"_s}},
        {Import::Kontrahenci, {u"KONTRAHENCI"_s}},
    };
    const QStringList tables{u"KPKW"_s, u"KPKW_LISTA"_s, u"RK"_s, u"OPERACJA"_s, u"TRESC"_s, u"KONTRAHENCI"_s};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.category));
        prepare();
        EXPECT_TRUE(import({c.category}).isEmpty());
        for (const QString &t : tables)
            EXPECT_EQ(count(t) > 0, c.grown.contains(t)) << t.toStdString();
        EXPECT_EQ(cel->scalar(u"SELECT NAZWA FROM FIRMA"_s).toString(),
                  c.category == Import::DaneFirmy ? u"Źródło"_s : u"Cel"_s);
        EXPECT_EQ(count(u"FIRMA"_s), 1);
        // the desk of the slips and reports comes with them
        EXPECT_EQ(cel->scalar(u"SELECT NAZWA FROM KASY WHERE ID = 2"_s).toString(),
                  c.category == Import::SlownikiKas || c.category == Import::Dokumenty || c.category == Import::Raporty
                      ? u"Sklep"_s
                      : u"02"_s);
    }
}

TEST_F(ImportTest, ADeskTheSourceNamedComesIntoADeskNotUsedHere)
{
    EXPECT_TRUE(import({Import::SlownikiKas}).isEmpty()) << "no desk is a duplicate";
    EXPECT_EQ(count(u"KASY"_s), 399);
    // its balance is that of its slips in this company: none
    EXPECT_EQ(cel->query(u"SELECT NAZWA, STAN, NR_KP FROM KASY WHERE ID = 2"_s).values(),
              (QVariantList{u"Sklep"_s, QVariant::fromValue(Currency()), 31}));
}

// Slips come with their desks under new IDs, their lines and customers linked to the new IDs;
// a slip this company holds already (the same slip under its number) is left out and named;
// every desk's balance is then its KP less its KW and its counter stands past its numbers.
TEST_F(ImportTest, SlipsComeWholeWithTheirDesksAndEveryDeskIsRecounted)
{
    const auto zl = [](double v) { return QVariant::fromValue(Currency::fromDouble(v)); };
    const struct {
        const char *name;
        int targetDesk; // the open company's own two slips, KP 1 and 2 of this desk (0: none)
        QList<Import::Kategoria> ticked;
        QStringList leftOut;
        QVariantList desk1, desk2; // name, balance, KP and KW counters after
        qint64 slipsOfJanKos;
        const char16_t *sourceDesk = u"Sklep"; // the name of the source's desk 2
    } cases[] = {
        {"into an empty company, the slips alone", 0, {Import::Dokumenty}, {},
         {u"01"_s, zl(0), 1, 1}, {u"Sklep"_s, zl(37.5), 4, 1}, 0},
        {"IDs taken by slips of another desk", 1, {Import::Dokumenty, Import::Kontrahenci}, {},
         {u"01"_s, zl(25), 3, 1}, {u"Sklep"_s, zl(37.5), 4, 1}, 3},
        {"the same slips at the desk of the same name", 2, {Import::Dokumenty, Import::Kontrahenci},
         {u"Dokumenty KP i KW, które już są w tej firmie: KP 1 (kasa 02), KP 2 (kasa 02)."_s},
         {u"01"_s, zl(0), 1, 1}, {u"02"_s, zl(37.5), 4, 1}, 1, u"02"},
        {"a desk of another name whose number is used here", 2, {Import::Dokumenty, Import::Kontrahenci}, {},
         {u"Sklep"_s, zl(37.5), 4, 1}, {u"02"_s, zl(25), 3, 1}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        zrodlo->update(u"KASY"_s, u"ID"_s, 2, {{u"NAZWA"_s, QString::fromUtf16(c.sourceDesk)}});
        zrodlo->execute(u"UPDATE KPKW SET KLIENT_ID = 1"_s); // Jan Kos
        zrodlo->update(u"KASY"_s, u"ID"_s, 2, {{u"NR_KP"_s, 2}}); // behind its slips: KP 1 to 3
        cel->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Stary"_s}});
        if (c.targetDesk > 0)
            kasa_test::DodajDokumenty(file(u"cel.mdb"_s), 2, c.targetDesk);
        EXPECT_EQ(import(c.ticked), c.leftOut);
        EXPECT_EQ(breaches(), QStringList());
        EXPECT_EQ(desk(1), c.desk1);
        EXPECT_EQ(desk(2), c.desk2);
        EXPECT_EQ(cel->scalar(u"SELECT COUNT(*) FROM KPKW s JOIN KONTRAHENCI k ON k.ID = s.KLIENT_ID WHERE "
                              u"k.NAZWA = 'Jan Kos'"_s)
                      .toLongLong(),
                  c.slipsOfJanKos);
        EXPECT_EQ(cel->scalar(u"SELECT COUNT(*) FROM KPKW WHERE KLIENT_ID <> 0 AND KLIENT_ID NOT IN (SELECT ID FROM "
                              u"KONTRAHENCI)"_s)
                      .toLongLong(),
                  0);
    }
}

// Desk ODR2 holds KP 1 (11,00) and KW 1 (1,00); the other company's ODR2 holds KP 1 (999,99),
// KP 2, KW 1 (12,34) and KW 2. Its KP 1 and KW 1 are other slips than this company's of those
// numbers: they come under the next numbers, KP 3 and KW 3, and are named; KP 2 and KW 2 come as
// they are. The same file imported again brings nothing: its slips are all here.
TEST_F(ImportTest, AnotherCompanysSlipsOfNumbersHeldHereTakeTheNextNumbers)
{
    const auto wystaw = [](Database &db, const char *rodzaj, double kwota) {
        db.execute(u"UPDATE KASY SET NAZWA = 'ODR2' WHERE ID = 1"_s);
        KpKw d;
        d.rodzaj = QString::fromLatin1(rodzaj);
        d.data = QDate(2026, 1, 10);
        d.klient.nazwa = u"Klient"_s;
        d.pozycje = {{u"Wpłata"_s, Currency::fromDouble(kwota), {}}};
        return ZapiszKpKw(db, d).numer;
    };
    ASSERT_EQ(wystaw(*cel, "KP", 11), 1);
    ASSERT_EQ(wystaw(*cel, "KW", 1), 1);
    kasa_test::NowaFirma(file(u"beta.mdb"_s), u"Beta"_s);
    auto beta = Database::open(file(u"beta.mdb"_s));
    ASSERT_EQ(wystaw(*beta, "KP", 999.99), 1);
    ASSERT_EQ(wystaw(*beta, "KP", 50), 2);
    ASSERT_EQ(wystaw(*beta, "KW", 12.34), 1);
    ASSERT_EQ(wystaw(*beta, "KW", 5), 2);

    QList<Import::Tabela> tabele;
    for (const Import::Tabela &t : Import::Tabele())
        if (t.kategoria == Import::Dokumenty)
            tabele << t;
    const Import::Wynik w = Import::Importuj(*cel, *beta, tabele);
    EXPECT_EQ(w.niezaimportowane, QStringList());
    EXPECT_EQ(zwykly(w.przenumerowane), u"Dokumenty, których numery ta firma już wydała, zapisano pod nowymi numerami: KP "
                                "1/ODR2/2026 jako KP 3/ODR2/2026 (kasa ODR2), KW 1/ODR2/2026 jako KW 3/ODR2/2026 (kasa ODR2)."_s);
    const auto slipy = [&] {
        QStringList l;
        for (auto rs = cel->query(u"SELECT RODZAJ, NUMER, WARTOSC FROM KPKW ORDER BY RODZAJ, NUMER"_s); !rs.eof();
             rs.next())
            l << u"%1 %2 %3"_s.arg(rs.getString(0)).arg(rs.getInt(1)).arg(rs.getCurrency(2).toPlainString());
        return l;
    };
    const QStringList po = {u"KP 1 11.0000"_s, u"KP 2 50.0000"_s, u"KP 3 999.9900"_s,
                            u"KW 1 1.0000"_s,  u"KW 2 5.0000"_s,  u"KW 3 12.3400"_s};
    EXPECT_EQ(slipy(), po);
    EXPECT_EQ(breaches(), QStringList());

    const Import::Wynik drugi = Import::Importuj(*cel, *beta, tabele);
    EXPECT_EQ(zwykle(drugi.niezaimportowane),
              (QStringList{u"Dokumenty KP i KW, które już są w tej firmie: KP 2/ODR2/2026 (kasa ODR2), KW 2/ODR2/2026 "
                           "(kasa ODR2)."_s,
                           u"Dokumenty KP i KW, które ta firma już ma pod innymi numerami: KP 1/ODR2/2026 (kasa ODR2), KW "
                           "1/ODR2/2026 (kasa ODR2)."_s}));
    EXPECT_EQ(drugi.przenumerowane, QString());
    EXPECT_EQ(slipy(), po);
}

// The counters stand past the highest number of each desk's latest year, whatever the slips and
// reports brought; a counter ahead of them stays.
TEST_F(ImportTest, EachCounterStandsPastItsDesksLatestYear)
{
    zrodlo->insert(u"KPKW"_s, {{u"RODZAJ"_s, u"KW"_s}, {u"NUMER"_s, 40}, {u"DATA_DOKUMENTU"_s, QDate(2025, 12, 1)},
                               {u"NR_KASY"_s, 2}});
    zrodlo->insert(u"KPKW"_s, {{u"RODZAJ"_s, u"KW"_s}, {u"NUMER"_s, 7}, {u"DATA_DOKUMENTU"_s, QDate(2026, 1, 5)},
                               {u"NR_KASY"_s, 2}});
    zrodlo->execute(u"UPDATE RK SET NUMER = 5, DO_DNIA = '2026-01-31' WHERE NR_KASY = 2"_s);
    cel->update(u"KASY"_s, u"ID"_s, 3, {{u"NR_KP"_s, 9}});
    EXPECT_TRUE(import({Import::Dokumenty, Import::Raporty}).isEmpty());
    EXPECT_EQ(cel->query(u"SELECT NR_KP, NR_KW, NR_RK FROM KASY WHERE ID = 2"_s).values(), (QVariantList{31, 8, 6}));
    EXPECT_EQ(cel->scalar(u"SELECT NR_KP FROM KASY WHERE ID = 3"_s).toInt(), 9);
}

// "Kasa Odra" (desks KASA1 and KAS2, KP 1 to 9, KW 1 and the report RK 1 of desk 1 printed)
// imports the slips and reports of a file whose desks are "01" and "02", desk 1 there closed by a
// balance that removed its KP 1 to 3: this company's desks keep their names and never number
// lower; the other desks come in as desks not used here, under their own names, and number past
// every number they gave, those the close removed too.
TEST_F(ImportTest, ThisCompanysDesksKeepTheirNamesAndNoCounterGoesDown)
{
    const int rok = QDate::currentDate().year();
    const auto wystaw = [](Database &db, const char *rodzaj, int kasa, const QDate &dzien) {
        KpKw d;
        d.rodzaj = QString::fromLatin1(rodzaj);
        d.kasa = qint16(kasa);
        d.data = dzien;
        d.klient.nazwa = u"Klient"_s;
        d.pozycje = {{u"x"_s, Currency::fromDouble(10), {}}};
        return ZapiszKpKw(db, d);
    };
    kasa_test::NowaFirma(file(u"odra.mdb"_s), u"Kasa Odra"_s);
    kasa_test::NowaFirma(file(u"inna.mdb"_s), u"Inna"_s);
    auto odra = Database::open(file(u"odra.mdb"_s));
    auto inna = Database::open(file(u"inna.mdb"_s));
    odra->execute(u"UPDATE KASY SET NAZWA = CASE ID WHEN 1 THEN 'KASA1' ELSE 'KAS2' END WHERE ID IN (1, 2)"_s);
    for (int d = 1; d <= 9; ++d)
        wystaw(*odra, "KP", 1, QDate(rok, 2, d));
    wystaw(*odra, "KW", 1, QDate(rok, 2, 9));
    wystaw(*odra, "KP", 2, QDate(rok, 2, 9));
    ZapiszRaport(*odra, RaportKasowy{1, {}, QDate(rok, 2, 1), QDate(rok, 2, 9), 1, {}});
    for (int d = 1; d <= 3; ++d)
        wystaw(*inna, "KP", 1, QDate(rok, 1, d));
    WykonajBilans(*inna, 1, QDate(rok, 1, 3)); // KP 1 to 3 go, the opening slip is KP 4
    wystaw(*inna, "KP", 1, QDate(rok, 1, 20));
    wystaw(*inna, "KP", 2, QDate(rok, 1, 15));

    QList<Import::Tabela> tabele;
    for (const Import::Tabela &t : Import::Tabele())
        if (t.kategoria == Import::Dokumenty || t.kategoria == Import::Raporty || t.kategoria == Import::SlownikiKas)
            tabele << t;
    EXPECT_EQ(Import::Importuj(*odra, *inna, tabele).niezaimportowane, QStringList());
    EXPECT_EQ(odra->scalar(u"SELECT NAZWA FROM FIRMA"_s).toString(), u"Kasa Odra"_s);
    const auto slipy = [&](int kasa) {
        QStringList l;
        for (auto rs = odra->query(u"SELECT RODZAJ || ' ' || NUMER || '/' || NUMER_R FROM KPKW WHERE NR_KASY = ? "
                                   u"ORDER BY DATA_DOKUMENTU, ID"_s,
                                   {kasa});
             !rs.eof(); rs.next())
            l << rs.getString(0);
        return l;
    };
    const auto nazwa = [&](int kasa) { return odra->scalar(u"SELECT NAZWA FROM KASY WHERE ID = ?"_s, {kasa}).toString(); };
    EXPECT_EQ(nazwa(1), u"KASA1"_s);
    EXPECT_EQ(nazwa(2), u"KAS2"_s);
    EXPECT_EQ(slipy(2), QStringList{u"KP 1/KAS2/%1"_s.arg(rok)}) << "no other desk's slip beside this desk's";
    // the other file's desks in desks not used here, under their names
    EXPECT_EQ(nazwa(3), u"01"_s);
    EXPECT_EQ(slipy(3), (QStringList{u"KP 4/01/%1"_s.arg(rok), u"KP 5/01/%1"_s.arg(rok)}));
    EXPECT_EQ(nazwa(4), u"02"_s);
    EXPECT_EQ(slipy(4), QStringList{u"KP 1/02/%1"_s.arg(rok)});
    const auto nastepny = [&](const char *rodzaj, int kasa) {
        return basKasa::NastepnyNumer(*odra, QString::fromLatin1(rodzaj), kasa, rok);
    };
    EXPECT_EQ(nastepny("KP", 1), 10);
    EXPECT_EQ(nastepny("KW", 1), 2);
    EXPECT_EQ(nastepny("RK", 1), 2) << "RK 1/KASA1 is never printed again";
    EXPECT_EQ(nastepny("KP", 3), 6);
    EXPECT_EQ(nastepny("KP", 4), 2);
    EXPECT_EQ(odra->scalar(u"SELECT DATA_BILANSU FROM KASY WHERE ID = 3"_s).toDate(), QDate(rok, 1, 3))
        << "the close comes with its desk";
    EXPECT_EQ(odra->scalar(u"SELECT DATA_BILANSU FROM KASY WHERE ID = 1"_s), QVariant());
    EXPECT_EQ(breaches(*odra), QStringList());
}

// This company's desk 2 is ODR2, never closed; the other company's ODR2 was closed to 30-12-2026,
// and its desk 3, BUG1, closed to the same day, holds a slip. ODR2 keeps its own close (none) and
// takes the other ODR2's slip; BUG1 comes into this company's desk 3 "03", not used yet, which
// takes its name and close: that change is named before the import (the clerk's word) and in its
// result. Where another desk used desk 3 between the question and the import, BUG1 would come
// elsewhere: nothing is imported and the refusal says so. A second import changes no desk.
TEST_F(ImportTest, ThisCompanysDesksKeepTheirClosesAndEachChangeIsNamed)
{
    const auto wystaw = [](Database &db, int kasa, const QDate &dzien) {
        KpKw d;
        d.kasa = qint16(kasa);
        d.data = dzien;
        d.klient.nazwa = u"Klient"_s;
        d.pozycje = {{u"x"_s, Currency::fromDouble(10), {}}};
        return ZapiszKpKw(db, d);
    };
    const QDate koniec(2026, 12, 30);
    QList<Import::Tabela> tabele;
    for (const Import::Tabela &t : Import::Tabele())
        if (t.kategoria == Import::Dokumenty)
            tabele << t;
    const QString zmiana = u"kasa 3 „03” jako „BUG1” zamknięta do 30-12-2026"_s;
    // a desk's name and close ("-" for none)
    const auto kasa = [&](int id) {
        auto rs = cel->query(u"SELECT NAZWA, DATA_BILANSU FROM KASY WHERE ID = ?"_s, {id});
        return rs.getString(0) + u" "_s + (rs.isNull(1) ? u"-"_s : rs.getDate(1).toString(u"dd-MM-yyyy"_s));
    };
    for (const bool uzytaPoPytaniu : {true, false}) {
        SCOPED_TRACE(uzytaPoPytaniu ? "desk 3 used after the question" : "as asked");
        prepare();
        cel->execute(u"UPDATE KASY SET NAZWA = 'ODR2' WHERE ID = 2"_s);
        zrodlo->execute(u"DELETE FROM KPKW_LISTA"_s);
        zrodlo->execute(u"DELETE FROM KPKW"_s);
        zrodlo->execute(u"DELETE FROM RK"_s);
        zrodlo->execute(
            u"UPDATE KASY SET NAZWA = CASE ID WHEN 2 THEN 'ODR2' ELSE 'BUG1' END, STAN = 0 WHERE ID IN (2, 3)"_s);
        wystaw(*zrodlo, 2, koniec.addDays(1));
        wystaw(*zrodlo, 3, koniec.addDays(1));
        zrodlo->execute(u"UPDATE KASY SET DATA_BILANSU = ? WHERE ID IN (2, 3)"_s, {koniec});

        const QStringList zgoda = Import::ZmianyKas(*cel, *zrodlo, tabele);
        EXPECT_EQ(zgoda, QStringList{zmiana});
        if (uzytaPoPytaniu) {
            wystaw(*cel, 3, koniec.addDays(-5));
            EXPECT_THROW(Import::Importuj(*cel, *zrodlo, tabele, zgoda), std::runtime_error);
            EXPECT_EQ(count(u"KPKW"_s), 1) << "nothing imported";
            EXPECT_EQ(kasa(3) + u", "_s + kasa(4), u"03 -, 04 -"_s);
            continue;
        }
        const Import::Wynik w = Import::Importuj(*cel, *zrodlo, tabele, zgoda);
        EXPECT_EQ(zwykly(w.zmienioneKasy),
                  u"Kasy tej firmy, które nie były używane, przejęły kasy z pliku: "_s + zmiana + u"."_s);
        EXPECT_EQ(kasa(2), u"ODR2 -"_s) << "this company's ODR2 keeps its close";
        EXPECT_EQ(kasa(3), u"BUG1 30-12-2026"_s);
        EXPECT_EQ(cel->scalar(u"SELECT COUNT(*) FROM KPKW WHERE NR_KASY IN (2, 3)"_s).toInt(), 2);
        EXPECT_EQ(breaches(), QStringList());

        EXPECT_EQ(Import::ZmianyKas(*cel, *zrodlo, tabele), QStringList());
        const Import::Wynik drugi = Import::Importuj(*cel, *zrodlo, tabele, QStringList());
        EXPECT_EQ(drugi.zmienioneKasy, QString());
        EXPECT_EQ(kasa(2), u"ODR2 -"_s);
        EXPECT_EQ(count(u"KPKW"_s), 2) << "the same slips are not brought twice";
    }
}

// What cannot come in is said: a line whose slip the file lacks, a report of a desk that has
// reports in this company already.
TEST_F(ImportTest, LinesWithoutASlipAndReportsOfADeskWithReportsAreSaid)
{
    suite_test::WaiveCompanyFileRule(u"links.slip-line"_s, u"the source file holds a line without a slip on purpose"_s);
    zrodlo->insert(u"KPKW_LISTA"_s, {{u"KPKW_ID"_s, 99}, {u"WARTOSC"_s, QVariant::fromValue(Currency::fromDouble(5))}});
    zrodlo->execute(u"UPDATE RK SET NUMER_R = '/Sklep/2026'"_s);
    cel->insert(u"RK"_s, {{u"NUMER"_s, 1}, {u"NR_KASY"_s, 2}});
    cel->update(u"KASY"_s, u"ID"_s, 2, {{u"NAZWA"_s, u"Sklep"_s}}); // the source's desk is this one
    EXPECT_EQ(import({Import::Dokumenty, Import::Raporty}),
              (QStringList{u"Pozycje dokumentów, których dokumentu nie ma w importowanym pliku: 1."_s,
                           u"Raporty kasowe kas, które mają już raporty w tej firmie: RK 1/Sklep/2026 (kasa Sklep)."_s}));
    EXPECT_EQ(count(u"RK"_s), 1);
    EXPECT_EQ(count(u"KPKW_LISTA"_s), 3);
    EXPECT_EQ(breaches(), QStringList());
}

// The source's March on desk 2: KP 1 to 3 of 12,50 and the report RK 1 of them, which adds up there.
// A slip never comes into a day this company reported or closed; a report that would not add up
// here stays out, with the desk's later ones, and is named; a second import brings nothing twice.
TEST_F(ImportTest, SlipsAndReportsComeOnlyAsTheyAddUpHere)
{
    const auto zl = [](double v) { return QVariant::fromValue(Currency::fromDouble(v)); };
    const auto slipHere = [&](int numer, double kwota, QDate data) {
        KpKw d;
        d.kasa = 2;
        d.numer = numer;
        d.data = data;
        d.klient.nazwa = u"Stały"_s;
        d.pozycje = {{u"Wpłata"_s, Currency::fromDouble(kwota), {}}};
        ZapiszKpKw(*cel, d);
    };
    const QString inPeriods = u"Dokumenty KP i KW z dni, które ta firma ujęła już w raporcie kasowym lub bilansie kasy: "_s;
    const QString notAddingUp = u"Raporty kasowe, których kwoty nie zgadzałyby się z dokumentami kasy w tej firmie: "_s;
    const struct {
        const char *name;
        std::function<void()> here; // what this company holds before
        QStringList leftOut;
        qint64 slips, reports; // this company's after
    } cases[] = {
        {"into an empty company", [] {}, {}, 3, 1},
        {"slips into a report issued here",
         [&] {
             slipHere(10, 100, {2026, 3, 10});
             ZapiszRaport(*cel, {1, QString(), {2026, 3, 1}, {2026, 3, 31}, 2, {}});
         },
         {inPeriods + u"KP 1/02/2026 z dnia 03-03-2026 (kasa 02), KP 2/02/2026 z dnia 04-03-2026 (kasa 02), KP "
                      u"3/02/2026 z dnia 05-03-2026 (kasa 02)."_s,
          u"Raporty kasowe kas, które mają już raporty w tej firmie: RK 1/02/2026 (kasa 02)."_s},
         1, 1},
        {"slips into a closed day",
         [&] {
             slipHere(10, 100, {2026, 3, 1});
             cel->execute(u"UPDATE KASY SET DATA_BILANSU = '2026-03-04' WHERE ID = 2"_s);
         },
         {inPeriods + u"KP 1/02/2026 z dnia 03-03-2026 (kasa 02), KP 2/02/2026 z dnia 04-03-2026 (kasa 02)."_s,
          notAddingUp + u"RK 1/02/2026 (kasa 02)."_s},
         2, 0},
        {"a report over a slip of this company",
         [&] { slipHere(10, 100, {2026, 3, 10}); }, {notAddingUp + u"RK 1/02/2026 (kasa 02)."_s}, 4, 0},
        {"a report over a slip numbered anew",
         [&] { slipHere(1, 20, {2026, 3, 20}); }, {notAddingUp + u"RK 1/02/2026 (kasa 02)."_s}, 4, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        zrodlo->update(u"KASY"_s, u"ID"_s, 2, {{u"NAZWA"_s, u"02"_s}}); // this company's desk 2
        zrodlo->execute(u"UPDATE KPKW SET NUMER_R = '02/2026'"_s);
        zrodlo->execute(u"UPDATE RK SET NUMER_R = '02/2026', OD_DNIA = '2026-03-01', DO_DNIA = '2026-03-31', "
                        u"ILOSC_KP = 3, ILOSC_KW = 0"_s);
        zrodlo->update(u"RK"_s, u"NR_KASY"_s, 2,
                       {{u"STAN_KASY_P"_s, zl(0)}, {u"OBROTY_P"_s, zl(37.5)}, {u"OBROTY_R"_s, zl(0)},
                        {u"STAN_KASY_O"_s, zl(37.5)}});
        c.here();
        const QList<Import::Kategoria> all{Import::Dokumenty, Import::Raporty, Import::SlownikiKas,
                                           Import::Kontrahenci};
        EXPECT_EQ(import(all), c.leftOut);
        EXPECT_EQ(count(u"KPKW"_s), c.slips);
        EXPECT_EQ(count(u"RK"_s), c.reports);
        EXPECT_TRUE(suite_test::CheckCompanyDatabase(*cel, {.pending = true}).isEmpty());

        // the same file again brings nothing: its slips' numbers are here, its desk has reports or
        // they would not add up, its dictionary rows and customers are here
        QMap<QString, qint64> before;
        for (const QString &t : {u"KPKW"_s, u"KPKW_LISTA"_s, u"RK"_s, u"OPERACJA"_s, u"TRESC"_s, u"KONTRAHENCI"_s})
            before.insert(t, count(t));
        import(all);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(count(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST_F(ImportTest, AFailureUndoesEverythingTheCompanyRowToo)
{
    zrodlo->executeScript(u"CREATE TABLE tmp AS SELECT * FROM KONTRAHENCI; DROP TABLE KONTRAHENCI;"_s);
    const QString before = suite_test::DumpDatabase(*cel);
    EXPECT_THROW(import({Import::DaneFirmy, Import::Dokumenty, Import::Kontrahenci}), platform::db::DbError);
    EXPECT_TRUE(suite_test::SameDump(before, suite_test::DumpDatabase(*cel)));
}

TEST_F(ImportTest, OnlyTheColumnsBothFilesHaveAreCopied)
{
    zrodlo->executeScript(u"ALTER TABLE TRESC ADD COLUMN STARA TEXT; ALTER TABLE tWersja DROP COLUMN DwaNaStr;"_s);
    EXPECT_TRUE(import({Import::SlownikiKas}).isEmpty());
    EXPECT_EQ(cel->scalar(u"SELECT NAZWA FROM TRESC"_s).toString(), u"Zaliczka"_s);
}

// This company printed KP 1/K1/2026 and a close removed it (its own slip is KP 2); another desk
// of it has KP 3 on its screen while this desk imports another company's KP 1/K1/2026: the slip
// that comes takes the series' next number, KP 3, inside the import's transaction, and the other
// desk's save, deciding inside its own, takes KP 4 and says so. No number is on two papers.
TEST_F(ImportTest, ASlipNumberedBelowTheSeriesTakesItsNextNumberWhileAnotherDeskWaitsToIssue)
{
    const auto kp = [](Database &db, const QDate &dzien, double kwota) {
        db.execute(u"UPDATE KASY SET NAZWA = 'K1' WHERE ID = 1"_s);
        KpKw d;
        d.data = dzien;
        d.klient.nazwa = u"Klient"_s;
        d.pozycje = {{u"Wpłata"_s, Currency::fromDouble(kwota), {}}};
        return ZapiszKpKw(db, d);
    };
    ASSERT_EQ(kp(*cel, {2026, 1, 5}, 11).numer, 1);
    WykonajBilans(*cel, 1, {2026, 1, 5});
    kasa_test::NowaFirma(file(u"beta.mdb"_s), u"Beta"_s);
    auto beta = Database::open(file(u"beta.mdb"_s));
    ASSERT_EQ(kp(*beta, {2026, 1, 10}, 999.99).numer, 1);

    Import::Wynik w;
    const QStringList b = testing_support::desks::deskAround(QStringLiteral(KASA_DESK), {file(u"cel.mdb"_s)},
                                                             {u"kp"_s, u"1"_s, u"12-01-2026"_s}, [&] {
                                                                 w = Import::Importuj(*cel, *beta, Import::Tabele());
                                                             });
    EXPECT_EQ(zwykly(w.przenumerowane), u"Dokumenty, których numery ta firma już wydała, zapisano pod nowymi numerami: KP "
                                "1/K1/2026 jako KP 3/K1/2026 (kasa K1)."_s);
    EXPECT_EQ(b, (QStringList{u"BOX Dokument otrzymał numer KP 4/K1/2026 zamiast pokazanego w oknie KP 3/K1/2026."_s,
                              u"NUMBER 4/K1/2026"_s, u"SAVED"_s}));
    QStringList slipy;
    for (auto rs = cel->query(u"SELECT NUMER, NUMER_R, WARTOSC FROM KPKW ORDER BY NUMER"_s); !rs.eof(); rs.next())
        slipy << u"KP %1/%2 %3"_s.arg(rs.getInt(0)).arg(rs.getString(1), rs.getCurrency(2).toPlainString());
    EXPECT_EQ(slipy, (QStringList{u"KP 2/K1/2026 11.0000"_s, u"KP 3/K1/2026 999.9900"_s, u"KP 4/K1/2026 10.0000"_s}));
    EXPECT_EQ(breaches(), QStringList());
}

} // namespace
