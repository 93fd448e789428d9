// The cash documents without windows: numbers and suffixes, slips with their balances and
// counters, deletions, cash reports and their chain, the balance close, the browser's search,
// and a save that fails leaving nothing.
#include "kasa/cash/Dokumenty.h"
#include "tests/support/CompanyFileCheck.h"
#include "common/company/RecordInput.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/Globals.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include "tests/support/Desks.h"
#include "tests/support/QtPrint.h"
#include <QTemporaryDir>

#include <functional>
#include <tuple>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kasa;
using platform::ui::ScriptedUi;

namespace {

Currency zl(double v) { return Currency::fromDouble(v); }

class Dokumenty : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        path_ = dir_.filePath(u"kasa.mdb"_s);
        kasa_test::NowaFirma(path_);
        db_ = platform::db::Database::open(path_);
        g().BazaDanych = db_.get();
        basKasa::LoadKasy(*db_);
    }
    void TearDown() override { resetGlobals(); }

    platform::db::Database &db() { return *db_; }
    QVariant kol(const QString &sql, const QVariantList &p = {}) { return db().scalar(sql, p); }
    Currency stan(int kasa) { return db().query(u"SELECT STAN FROM KASY WHERE ID = ?"_s, {kasa}).getCurrency(0); }
    // The next number of the desk's series of the kind and year.
    qint32 licznik(const QString &rodzaj, int kasa, int rok = 2024)
    {
        return basKasa::NastepnyNumer(db(), rodzaj, kasa, rok);
    }
    // The desk's counter of the kind as a file numbered before the years had series of their own
    // holds it: its KASY column, no series stored.
    void ustawLicznik(const QString &rodzaj, int kasa, qint32 nastepny)
    {
        db().execute(u"DELETE FROM %1 WHERE NR_KASY = ? AND RODZAJ = ?"_s.arg(TabelaLicznikow), {kasa, rodzaj});
        db().execute(u"UPDATE KASY SET NR_%1 = ? WHERE ID = ?"_s.arg(rodzaj), {nastepny, kasa});
    }
    static KpKw slip(const QString &rodzaj, int kasa, qint32 numer, QList<double> kwoty, QDate data = {2024, 5, 6})
    {
        KpKw d;
        d.rodzaj = rodzaj;
        d.kasa = qint16(kasa);
        d.numer = numer;
        d.data = data;
        d.sufiks = u"01/2024"_s;
        d.klient.nazwa = u"Hurtownia Alfa"_s;
        for (double k : kwoty)
            d.pozycje.append({u"Wpłata"_s, KwotaPozycji(zl(k)), QString()});
        return d;
    }

    // Desk B (a process of its own) reads in its `edytor` the row `id` and waits; `zmianaA` runs
    // then (desk A), and B saves its copy with `tekst` in one field. What B said, line by line.
    QStringList desk(const QString &edytor, qint32 id, const QString &tekst, const std::function<void()> &zmianaA)
    {
        return testing_support::desks::deskAround(QStringLiteral(KASA_DESK), {path_},
                                                  {edytor, QString::number(id), tekst}, zmianaA);
    }

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<platform::db::Database> db_;
};

// ---- numbers and suffixes -----------------------------------------------------------------------

TEST_F(Dokumenty, SuffixTakesTheUserTextsWhenGiven)
{
    const struct {
        QVariant rnr1, rnr2;
        QString sufiks;
    } cases[] = {{{}, {}, u"01/2024"_s},
                 {u""_s, u""_s, u"01/2024"_s},
                 {u"A"_s, {}, u"A/01/2024"_s},
                 {u"A"_s, u"X"_s, u"A/01/2024/X"_s},
                 {{}, u"X"_s, u"01/2024/X"_s}};
    for (const auto &c : cases) {
        db().execute(u"UPDATE tWersja SET RNr1 = ?, RNr2 = ?"_s, {c.rnr1, c.rnr2});
        EXPECT_EQ(basKasa::Sufiks(db(), 1, 2024), c.sufiks);
    }
    db().execute(u"UPDATE tWersja SET RNr1 = NULL, RNr2 = NULL"_s);
    qint16 kasa = 0;
    const basKasa::NumerKasowy n = basKasa::LoadRozNumeru(db(), kasa, u"kp"_s, QDate(2025, 1, 2));
    EXPECT_EQ(kasa, 1) << "desk 0 works on desk 1";
    EXPECT_EQ(n.numer, 1);
    EXPECT_EQ(n.sufiks, u"01/2025"_s);
}

TEST_F(Dokumenty, ReportNumbersFollowTheYearOfTheirLastDay)
{
    const QDate dzis = QDate::currentDate();
    for (const auto &[numer, rok] : {std::pair{5, dzis.year()}, {6, dzis.year()}, {9, dzis.year() - 1}})
        db().insert(u"RK"_s, {{u"NUMER"_s, numer}, {u"NR_KASY"_s, 2}, {u"OD_DNIA"_s, QDate(rok, 1, 1)},
                              {u"DO_DNIA"_s, QDate(rok, 1, 31)}});
    db().execute(u"UPDATE KASY SET NR_RK = 4 WHERE ID IN (2, 3)"_s);
    EXPECT_EQ(basKasa::NastepnyNumer(db(), u"RK"_s, 2, dzis.year()), 7);
    EXPECT_EQ(basKasa::NastepnyNumer(db(), u"rk"_s, 2, dzis.year() - 1), 10);
    EXPECT_EQ(basKasa::NastepnyNumer(db(), u"RK"_s, 3, dzis.year()), 4) << "no report: the stored counter";
}

// Each year numbers its own series: the next year's first slip is its 1, and a late slip of this
// year, stored by desk B (a process of its own) while desk A issues the next year's, takes this
// year's next number and pushes no other year's series on.
TEST_F(Dokumenty, EachYearNumbersItsOwnSeries)
{
    const int rok = QDate::currentDate().year(), nastepny = rok + 1;
    for (int i = 1; i <= 5; ++i)
        ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {10}, QDate(rok, 3, i)));
    const ZapisanyKpKw a1 = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {10}, QDate(nastepny, 1, 5)));
    EXPECT_EQ(u"%1/%2"_s.arg(a1.numer).arg(a1.sufiks), u"1/01/%1"_s.arg(nastepny)) << "a new year starts at 1";
    ZapisanyKpKw a2;
    const QStringList b = desk(u"kp"_s, 1, QDate(rok, 12, 30).toString(u"dd-MM-yyyy"_s), [&] {
        a2 = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {10}, QDate(nastepny, 1, 6)));
    });
    EXPECT_EQ(b, (QStringList{u"NUMBER 6/01/%1"_s.arg(rok), u"SAVED"_s}));
    EXPECT_EQ(a2.numer, 2);
    EXPECT_EQ(ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {10}, QDate(nastepny, 1, 7))).numer, 3)
        << "the late slip of the year before moved no number of this one";
    EXPECT_EQ(basKasa::NastepnyNumer(db(), u"KP"_s, 1, rok), 7);
    EXPECT_EQ(basKasa::NastepnyNumer(db(), u"KP"_s, 1, nastepny), 4);
    EXPECT_EQ(basKasa::NastepnyNumer(db(), u"KP"_s, 1, nastepny + 1), 1);
}

// A new slip below the stored counter takes the counter's number; one above moves the counter
// past it; a counter never goes down.
TEST_F(Dokumenty, NumbersTypedAboveAndBelowTheCounter)
{
    const struct {
        qint32 licznik, wpisany, zapisany, nastepny;
    } cases[] = {{7, 7, 7, 8}, {7, 5, 7, 8}, {7, 9, 9, 10}, {7, 0, 7, 8}};
    for (const auto &c : cases) {
        // the slips of the case before cleared with their lines and the cash they brought
        db().execute(u"DELETE FROM KPKW_LISTA"_s);
        db().execute(u"DELETE FROM KPKW"_s);
        db().execute(u"UPDATE KASY SET STAN = 0 WHERE ID = 2"_s);
        ustawLicznik(u"KP"_s, 2, c.licznik);
        const QDate dzis = QDate::currentDate();
        const ZapisanyKpKw w = ZapiszKpKw(db(), slip(u"KP"_s, 2, c.wpisany, {10}, dzis));
        EXPECT_EQ(w.numer, c.zapisany) << c.wpisany;
        EXPECT_EQ(kol(u"SELECT NUMER FROM KPKW WHERE ID = ?"_s, {w.id}).toInt(), c.zapisany);
        EXPECT_EQ(licznik(u"KP"_s, 2, dzis.year()), c.nastepny);
        EXPECT_EQ(g().Kasy[2].Nr_KP, c.nastepny) << "the cache follows the commit";
    }
}

// A KP adds to the desk's cash, a KW takes from it; a deletion reverses each; no deletion steps a
// counter back, the last number's neither: the slip or report may have been printed, and its
// number is never given to another.
TEST_F(Dokumenty, BalancesAndCountersOfIssuesAndDeletions)
{
    const ZapisanyKpKw kp = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {150}));
    const ZapisanyKpKw kw = ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {120}));
    EXPECT_EQ(stan(1), zl(30));
    EXPECT_EQ(g().Kasy[1].Stan, zl(30));
    const ZapisanyKpKw kp2 = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {5}));
    EXPECT_EQ(licznik(u"KP"_s, 1), 3);

    const struct {
        const char *name;
        qint32 id;
        Currency stan;
        qint32 nrKP, nrKW;
    } kroki[] = {{"another KP: a gap", kp.id, zl(-115), 3, 2},
                 {"the last KW: its number stays taken", kw.id, zl(5), 3, 2},
                 {"the last KP: its number stays taken", kp2.id, zl(0), 3, 2}};
    for (const auto &k : kroki) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(basKasa::UsunKpKw(db(), k.id));
        EXPECT_EQ(stan(1), k.stan);
        EXPECT_EQ(licznik(u"KP"_s, 1), k.nrKP);
        EXPECT_EQ(licznik(u"KW"_s, 1), k.nrKW);
        EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW_LISTA WHERE KPKW_ID = ?"_s, {k.id}).toInt(), 0);
    }
    EXPECT_FALSE(basKasa::UsunKpKw(db(), kp.id)) << "gone already";
    EXPECT_EQ(ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {7})).numer, 3);

    // the same of the desk's last cash report
    const ZapisanyRaport rk = ZapiszRaport(db(), {0, {}, {2024, 5, 1}, {2024, 5, 31}, 1, {}});
    ASSERT_EQ(rk.numer, 1);
    ASSERT_TRUE(basKasa::UsunRK(db(), rk.id));
    EXPECT_EQ(licznik(u"RK"_s, 1), 2);
    EXPECT_EQ(ZapiszRaport(db(), {0, {}, {2024, 5, 1}, {2024, 5, 31}, 1, {}}).numer, 2);
}

TEST_F(Dokumenty, AChangeAcrossDesksMovesTheSignedTotal)
{
    const ZapisanyKpKw w = ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {100}));
    EXPECT_EQ(stan(1), zl(-100));
    ustawLicznik(u"KW"_s, 2, 4);
    KpKw zmieniony = slip(u"KW"_s, 2, 1, {50, 30});
    const ZapisanyKpKw z = ZapiszKpKw(db(), zmieniony, w.id);
    EXPECT_EQ(z.id, w.id);
    EXPECT_EQ(stan(1), zl(0)) << "the old total off the old desk";
    EXPECT_EQ(stan(2), zl(-80)) << "the new one on the desk chosen now";
    EXPECT_EQ(z.numer, 4) << "a used number of the new desk is never given again";
    EXPECT_EQ(licznik(u"KW"_s, 2), 5);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW_LISTA WHERE KPKW_ID = ?"_s, {w.id}).toInt(), 2);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 1);

    // a change on the same desk raising the number keeps the counter above it
    zmieniony.numer = 9;
    ZapiszKpKw(db(), zmieniony, w.id);
    EXPECT_EQ(licznik(u"KW"_s, 2), 10);
    EXPECT_EQ(stan(2), zl(-80));
}

// A change may raise a slip's number, but never onto a number another slip of its kind and
// desk carries: the save refuses it and the stored slips stay as they were.
TEST_F(Dokumenty, AChangeOntoANumberInUseIsRefused)
{
    const ZapisanyKpKw pierwszy = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {10}));
    const ZapisanyKpKw drugi = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {20}));
    ASSERT_EQ(drugi.numer, 2);
    KpKw zmieniony = slip(u"KP"_s, 1, 2, {15});
    try {
        ZapiszKpKw(db(), zmieniony, pierwszy.id);
        ADD_FAILURE() << "a used number was taken";
    } catch (const OdmowaZapisu &e) {
        EXPECT_EQ(e.tekst(), u"Dokument KP 2/01/2024 już istnieje. Wpisz inny numer."_s);
    }
    EXPECT_EQ(kol(u"SELECT NUMER FROM KPKW WHERE ID = ?"_s, {pierwszy.id}).toInt(), 1);
    EXPECT_EQ(stan(1), zl(30));
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE NUMER = 2"_s).toInt(), 1);

    // the same number on a KW, or a free number, is taken
    zmieniony.numer = 5;
    EXPECT_EQ(ZapiszKpKw(db(), zmieniony, pierwszy.id).numer, 5);
    EXPECT_EQ(ZapiszKpKw(db(), slip(u"KW"_s, 1, 2, {1})).numer, 2);

    // a counter that lags behind the stored slips gives the next free number; a new slip typed
    // onto a used number above it is refused
    ustawLicznik(u"KP"_s, 1, 2);
    EXPECT_EQ(ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {1})).numer, 3);
    EXPECT_EQ(licznik(u"KP"_s, 1), 4);
    EXPECT_THROW(ZapiszKpKw(db(), slip(u"KP"_s, 1, 5, {1})), OdmowaZapisu);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE RODZAJ = 'KP'"_s).toInt(), 3);
}

TEST_F(Dokumenty, TheTotalIsTheSumOfTheRoundedLines)
{
    const ZapisanyKpKw w = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {10, 5.555}));
    const std::optional<KpKw> d = WczytajKpKw(db(), w.id);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->pozycje.size(), 2);
    EXPECT_EQ(d->pozycje[0].wartosc, zl(10));
    EXPECT_EQ(d->pozycje[1].wartosc, zl(5.56));
    EXPECT_EQ(kol(u"SELECT WARTOSC FROM KPKW WHERE ID = ?"_s, {w.id}).value<Currency>(), zl(15.56));
    EXPECT_EQ(stan(1), zl(15.56));
}

// Customers by name whatever the letters' case, apostrophes and Polish letters included; desks
// above 255 keep their number.
TEST_F(Dokumenty, CustomersAndDesksTheOldFileCouldNotHold)
{
    KpKw d = slip(u"KP"_s, 300, 0, {1});
    d.klient.nazwa = u"Żółć O'Neil"_s;
    const ZapisanyKpKw a = ZapiszKpKw(db(), d);
    EXPECT_TRUE(a.nowyKontrahent);
    d.klient.nazwa = u"żÓŁć o'neil"_s;
    const ZapisanyKpKw b = ZapiszKpKw(db(), d);
    EXPECT_FALSE(b.nowyKontrahent);
    EXPECT_EQ(kol(u"SELECT KLIENT_ID FROM KPKW WHERE ID = ?"_s, {a.id}), kol(u"SELECT KLIENT_ID FROM KPKW WHERE ID = ?"_s, {b.id}));
    EXPECT_EQ(kol(u"SELECT NR_KASY FROM KPKW WHERE ID = ?"_s, {a.id}).toInt(), 300);
    EXPECT_EQ(stan(300), zl(2));
}

TEST_F(Dokumenty, RefusedSlipsWriteNothing)
{
    const struct {
        const char *name;
        std::function<void(KpKw &)> zmiana;
        QString komunikat;
    } cases[] = {
        {"no date", [](KpKw &d) { d.data = {}; }, u"Brak daty dokumentu."_s},
        {"no name", [](KpKw &d) { d.klient.nazwa = u" "_s; }, u"To pole nie może być puste"_s},
        {"no lines", [](KpKw &d) { d.pozycje.clear(); }, u"Brak kwot"_s},
        {"name continued too long", [](KpKw &d) { d.klient.nazwa1 = QString(51, u'x'); },
         u"Pole „Nazwa cd.” może mieć najwyżej 50 znaków."_s},
        {"another kind", [](KpKw &d) { d.rodzaj = u"RK"_s; }, u"Nieznany rodzaj dokumentu „RK”."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KpKw d = slip(u"KP"_s, 1, 0, {10});
        c.zmiana(d);
        try {
            ZapiszKpKw(db(), d);
            ADD_FAILURE() << "saved";
        } catch (const OdmowaZapisu &e) {
            EXPECT_EQ(e.tekst(), c.komunikat);
        }
    }
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 0);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KONTRAHENCI"_s).toInt(), 0);
}

// A failure in the middle of a save (here the second line) rolls everything back: no slip, no
// customer, no balance, no counter.
TEST_F(Dokumenty, AFailureMidSaveLeavesNothing)
{
    suite_test::StoredByHand(u"KASY"_s, 1,
                             u"the desk balance is set by hand, to show that a failed save leaves it"_s);
    db().execute(u"UPDATE KASY SET NR_KP = 4, STAN = ? WHERE ID = 1"_s, {QVariant::fromValue(zl(7))});
    db().executeScript(u"CREATE TRIGGER awaria BEFORE INSERT ON KPKW_LISTA WHEN NEW.TRESC = 'awaria' "
                       u"BEGIN SELECT RAISE(ABORT, 'dysk pełny'); END;"_s);
    KpKw d = slip(u"KP"_s, 1, 0, {10});
    d.pozycje.append({u"awaria"_s, zl(1), {}});
    EXPECT_THROW(ZapiszKpKw(db(), d), platform::db::DbError);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 0);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW_LISTA"_s).toInt(), 0);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KONTRAHENCI"_s).toInt(), 0);
    EXPECT_EQ(stan(1), zl(7));
    EXPECT_EQ(licznik(u"KP"_s, 1), 4);
    EXPECT_EQ(db().transactionLevel(), 0);
}

// Desks A and B read one KP of 100,00; B (a process of its own) saves its copy with only the
// customer changed. When A saved 150,00 in between, B's save finds the slip is not what it read,
// writes nothing and says what is stored; when nobody did, it is saved.
TEST_F(Dokumenty, AChangeOverAnotherDesksChangeIsRefusedWithTheStoredSlip)
{
    const struct {
        const char *name;
        bool aZmienia;
        const char16_t *wynik, *klient;
        double wartosc;
    } cases[] = {{"desk A changed it meanwhile", true, u"NOT SAVED", u"Hurtownia Alfa", 150},
                 {"nobody changed it", false, u"SAVED", u"Odbiorca B", 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM KPKW_LISTA"_s);
        db().execute(u"DELETE FROM KPKW"_s);
        db().execute(u"UPDATE KASY SET STAN = 0"_s);
        const qint32 id = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100})).id;
        const QStringList wiersze = desk(u"slip"_s, id, u"Odbiorca B"_s, [&] {
            if (!c.aZmienia)
                return;
            const std::optional<KpKw> a = WczytajKpKw(db(), id);
            KpKw zmieniony = *a;
            zmieniony.pozycje = {{u"Wpłata"_s, zl(150), {}}};
            ZapiszKpKw(db(), zmieniony, id, &*a);
        });
        EXPECT_EQ(wiersze.last(), QString::fromUtf16(c.wynik));
        if (c.aZmienia) {
            EXPECT_TRUE(wiersze.first().contains(u"zmieniony na innym stanowisku"_s)
                        && wiersze.first().contains(u"Hurtownia Alfa, na kwotę 150,00 zł"_s))
                << wiersze.first().toStdString();
        }
        EXPECT_EQ(kol(u"SELECT KLIENT_NAZWA FROM KPKW WHERE ID = ?"_s, {id}).toString(), QString::fromUtf16(c.klient));
        EXPECT_EQ(kol(u"SELECT WARTOSC FROM KPKW WHERE ID = ?"_s, {id}).value<Currency>(), zl(c.wartosc));
        EXPECT_EQ(stan(1), zl(c.wartosc));
    }
}

// Desk B's browser lists a KP of 100,00 (or a cash report) and B deletes it; meanwhile desk A
// changes what the list shows of it (the customer, the report's number), deletes it, changes what
// the list does not show (a line's text) or does nothing. Over A's change or deletion nothing is
// deleted and B is told so plainly; otherwise the slip (or report) is deleted.
TEST_F(Dokumenty, ADeletionInTheBrowserOfASlipOrReportAnotherDeskChangedIsRefused)
{
    const auto zmienSlip = [this](void (*zmien)(KpKw &)) {
        return [this, zmien](qint32 id) {
            const KpKw w = *WczytajKpKw(db(), id);
            KpKw k = w;
            zmien(k);
            ZapiszKpKw(db(), k, id, &w);
        };
    };
    const auto raport = [this] {
        ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 5, 6}));
        return ZapiszRaport(db(), {1, u"01/2024"_s, {2024, 5, 1}, {2024, 5, 31}, 1, {}}).id;
    };
    const auto kp = [this] { return ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100})).id; };
    const struct {
        const char *name;
        const char16_t *edytor, *tabela;
        std::function<qint32()> wiersz;
        std::function<void(qint32)> zmianaA; // what desk A does meanwhile
        bool odmowa;                         // B is refused
    } cases[] = {
        {"a slip's customer", u"slip", u"KPKW", kp,
         zmienSlip([](KpKw &k) { k.klient.nazwa = u"Hurtownia Beta"_s; }), true},
        {"a slip deleted", u"slip", u"KPKW", kp,
         [this](qint32 id) { ASSERT_TRUE(basKasa::UsunKpKw(db(), id)); }, true},
        {"a slip's line text", u"slip", u"KPKW", kp,
         zmienSlip([](KpKw &k) { k.pozycje[0].tresc = u"Zaliczka"_s; }), false},
        {"a slip alone", u"slip", u"KPKW", kp, {}, false},
        {"a report's number", u"report", u"RK", raport,
         [this](qint32 id) {
             const RaportKasowy w = *WczytajRaport(db(), id);
             RaportKasowy r = w;
             r.numer = 5;
             ZapiszRaport(db(), r, id, &w);
         },
         true},
        {"a report alone", u"report", u"RK", raport, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM RK"_s);
        db().execute(u"DELETE FROM KPKW_LISTA"_s);
        db().execute(u"DELETE FROM KPKW"_s);
        db().execute(u"UPDATE KASY SET STAN = 0"_s);
        const qint32 id = c.wiersz();
        const QStringList wiersze = desk(QString::fromUtf16(c.edytor), id, u"DELETE"_s, [&] {
            if (c.zmianaA)
                c.zmianaA(id);
        });
        const bool jest = kol(u"SELECT ID FROM %1 WHERE ID = ?"_s.arg(QString::fromUtf16(c.tabela)), {id}).isValid();
        if (c.odmowa) {
            EXPECT_EQ(wiersze, QStringList({u"BOX Ten dokument został w międzyczasie zmieniony albo usunięty na innym "
                                            u"stanowisku. Nic nie zostało usunięte."_s,
                                            u"NOT SAVED"_s}));
            EXPECT_EQ(jest, std::string_view(c.name) != "a slip deleted") << "A's change stays";
        } else {
            EXPECT_EQ(wiersze, QStringList{u"SAVED"_s});
            EXPECT_FALSE(jest) << "B deleted it";
        }
    }
}

// Desks A and B show one stored customer card, dictionary entry, cash report or the company's
// data; B (a process of its own) saves its copy with one field changed. When A saved a change in
// between, B's save finds the row is not what it read, writes nothing and says what is stored;
// when A deleted it, B is told so and nothing comes back; when nobody touched it, B's is stored.
TEST_F(Dokumenty, AChangeOfACardDictionaryReportOrCompanyOverAnotherDesksIsRefused)
{
    suite_test::WaiveCompanyFileRule(u"cash.balance"_s, u"each case clears the slips by hand for the next"_s);
    const auto firma = [this](const QString &ulica) {
        QList<common::InputField> pola;
        for (const char *k : {"NAZWA", "ULICA"})
            pola << common::InputField{QString::fromLatin1(k), {}, common::InputField::Text, {}, {}};
        auto rs = db().query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
        platform::db::FieldValues a = common::RowValues(rs);
        pola[0].text = rs.getString(u"NAZWA"_s);
        pola[1].text = ulica;
        rs = {};
        ASSERT_EQ(common::StoreFieldsInFirstRow(db(), u"FIRMA"_s, pola, &a).error, QString());
    };
    const auto slownik = [this](const QString &co, const QString &nazwa) {
        return [this, co, nazwa] {
            if (co != u"kasy"_s)
                ZapiszPozycjeSlownika(db(), co, nazwa);
            return kol(u"SELECT MAX(ID) FROM %1 WHERE NAZWA = ?"_s.arg(TabelaSlownika(co)), {nazwa}).toInt();
        };
    };
    const auto zmienSlownik = [this](const QString &co, const QString &nazwa) {
        return [this, co, nazwa](qint32 id) {
            const QString w = kol(u"SELECT NAZWA FROM %1 WHERE ID = ?"_s.arg(TabelaSlownika(co)), {id}).toString();
            ZapiszPozycjeSlownika(db(), co, nazwa, id, &w);
        };
    };
    const auto usunSlownik = [this](const QString &co) {
        return [this, co](qint32 id) {
            db().execute(u"DELETE FROM %1 WHERE ID = ?"_s.arg(TabelaSlownika(co)), {id});
        };
    };
    // the settings both desks read: desk 1 numbering KP from 1; a KP issued at desk A
    const auto ustawienia = [this] {
        db().execute(u"UPDATE tWersja SET RNr1 = 'A', RNr2 = NULL"_s);
        db().execute(u"UPDATE KASY SET NR_KP = 1"_s);
        db().execute(u"DELETE FROM "_s + TabelaLicznikow);
        return 1;
    };
    // this year's: the settings show this year's numbers
    const auto kpWydany = [this](qint32) { ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, QDate::currentDate())); };
    const struct {
        const char *name;
        const char16_t *edytor;
        std::function<qint32()> wiersz;             // the row both desks read
        std::function<void(qint32)> zmianaA, usunA; // desk A's change; its deletion (none: not a case)
        const char16_t *tekstB;                     // what B types into its field
        const char16_t *sql;                        // what is stored, of row ?
        const char16_t *poA, *poB;                  // stored after A's change and B's save; after B's save alone
        const char16_t *odmowa;                     // what the refusal gives of the stored row (none: B saves)
    } cases[] = {
        {"customer card", u"customer",
         [this] {
             return ZapiszKontrahenta(db(), {0, u"Alfa"_s, {}, u"Długa 1"_s, u"00-950"_s, u"Warszawa"_s, {}});
         },
         [this](qint32 id) {
             const Kontrahent w = *WczytajKontrahenta(db(), id);
             Kontrahent k = w;
             k.nazwa = u"Beta"_s;
             ZapiszKontrahenta(db(), k, id, &w);
         },
         [this](qint32 id) { db().execute(u"DELETE FROM KONTRAHENCI WHERE ID = ?"_s, {id}); }, u"Krótka 2",
         u"SELECT NAZWA || ' | ' || ULICA FROM KONTRAHENCI WHERE ID = ?", u"Beta | Długa 1", u"Alfa | Krótka 2",
         u"Ten kontrahent został w międzyczasie zmieniony na innym stanowisku. Zmiany nie zostały zapisane. | "
         u"Zapisany kontrahent: Beta, Długa 1, 00-950 Warszawa."},
        {"line text", u"tresc", slownik(u"tresc"_s, u"Wpłata"_s), zmienSlownik(u"tresc"_s, u"Zaliczka"_s),
         usunSlownik(u"tresc"_s), u"Zwrot", u"SELECT NAZWA FROM TRESC WHERE ID = ?", u"Zaliczka", u"Zwrot",
         u"Ten element został w międzyczasie zmieniony na innym stanowisku. Zmiany nie zostały zapisane. | "
         u"Zapisany element: Zaliczka."},
        {"operation", u"operacja", slownik(u"operacja"_s, u"Sprzedaż"_s), zmienSlownik(u"operacja"_s, u"Zakup"_s),
         usunSlownik(u"operacja"_s), u"Zwrot", u"SELECT NAZWA FROM OPERACJA WHERE ID = ?", u"Zakup", u"Zwrot",
         u"Zapisany element: Zakup."},
        {"desk's name",
         u"kasy",
         [this] { return 1; },
         zmienSlownik(u"kasy"_s, u"Sklep"_s),
         {},
         u"Biuro",
         u"SELECT NAZWA FROM KASY WHERE ID = ?",
         u"Sklep",
         u"Biuro",
         u"Zapisany element: Sklep."},
        {"cash report", u"report",
         [this] {
             ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 5, 6}));
             return ZapiszRaport(db(), {1, u"01/2024"_s, {2024, 5, 1}, {2024, 5, 31}, 1, {}}).id;
         },
         [this](qint32 id) {
             const RaportKasowy w = *WczytajRaport(db(), id);
             RaportKasowy r = w;
             r.numer = 5;
             ZapiszRaport(db(), r, id, &w);
         },
         [this](qint32 id) { db().execute(u"DELETE FROM RK WHERE ID = ?"_s, {id}); }, u"7",
         u"SELECT NUMER FROM RK WHERE ID = ?", u"5", u"7",
         u"Ten raport kasowy został w międzyczasie zmieniony na innym stanowisku. Zmiany nie zostały zapisane. | "
         u"Zapisany raport: RK 5/Biuro/2024 za okres od 01-05-2024 do 31-05-2024."}, // desk 1 renamed above
        {"company data",
         u"company",
         [this] {
             db().execute(u"UPDATE FIRMA SET NAZWA = 'Firma', ULICA = 'Polna 3', MIASTO = 'Opole', NIP = ''"_s);
             return 0;
         },
         [&](qint32) { firma(u"Nowa 5"_s); },
         {},
         u"Firma B",
         u"SELECT NAZWA || ' | ' || ULICA FROM FIRMA WHERE ? = 0",
         u"Firma | Nowa 5",
         u"Firma B | Polna 3",
         u"Dane zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie zostały zapisane. | "
         u"Zapisane dane: Ulica „Nowa 5”."},
        {"number texts",
         u"numbertexts",
         [this] {
             db().execute(u"UPDATE tWersja SET RNr1 = 'A', RNr2 = 'B'"_s);
             return 1;
         },
         [this](qint32) { db().execute(u"UPDATE tWersja SET RNr1 = 'C'"_s); },
         {},
         u"D",
         u"SELECT RNr1 || ' | ' || RNr2 FROM tWersja WHERE ? > 0",
         u"C | B",
         u"D | X",
         u"Teksty numeru zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie zostały zapisane. | "
         u"Zapisane teksty numeru: „C” i „B”."},
        {"settings, a slip issued meanwhile",
         u"settings",
         ustawienia,
         kpWydany,
         {},
         u"B",
         u"SELECT RNr1 || ' | ' || (SELECT NR_KP FROM KASY WHERE ID = ?) FROM tWersja",
         u"B | 2",
         u"B | 1",
         nullptr},
        {"settings, the next KP number typed and a slip issued meanwhile",
         u"counter",
         ustawienia,
         kpWydany,
         {},
         u"7",
         u"SELECT RNr1 || ' | ' || (SELECT NR_KP FROM KASY WHERE ID = ?) FROM tWersja",
         u"A | 2",
         u"A | 7",
         u"Ustawienia zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie zostały zapisane. | "
         u"Zapisane ustawienia: ilość kas 99, teksty numeru „A” i „”, następne numery kasy 1: KP 2, KW 1, RK 1."},
    };
    enum Desk { Zmienia, Usuwa, Nic };
    for (const auto &c : cases) {
        for (const Desk a : {Zmienia, Usuwa, Nic}) {
            if (a == Usuwa && !c.usunA)
                continue;
            SCOPED_TRACE(std::string(c.name)
                         + (a == Zmienia     ? ", A changed it"
                                : a == Usuwa ? ", A deleted it"
                                             : ""));
            db().execute(u"DELETE FROM KPKW_LISTA"_s);
            db().execute(u"DELETE FROM KPKW"_s);
            db().execute(u"DELETE FROM RK"_s);
            const qint32 id = c.wiersz();
            const QStringList wiersze = desk(QString::fromUtf16(c.edytor), id, QString::fromUtf16(c.tekstB), [&] {
                if (a == Zmienia)
                    c.zmianaA(id);
                else if (a == Usuwa)
                    c.usunA(id);
            });
            EXPECT_EQ(wiersze.last(), a == Nic || (a == Zmienia && !c.odmowa) ? u"SAVED"_s : u"NOT SAVED"_s);
            const QVariant zapisany = kol(QString::fromUtf16(c.sql), {id});
            if (a == Zmienia && !c.odmowa) {
                EXPECT_EQ(wiersze.size(), 1) << wiersze.join(u'\n').toStdString();
                EXPECT_EQ(zapisany.toString(), QString::fromUtf16(c.poA));
            } else if (a == Zmienia) {
                EXPECT_TRUE(wiersze.first().contains(QString::fromUtf16(c.odmowa)))
                    << wiersze.first().toStdString();
                EXPECT_EQ(zapisany.toString(), QString::fromUtf16(c.poA));
            } else if (a == Usuwa) {
                EXPECT_TRUE(wiersze.first().contains(u"nie ma już w bazie"_s)) << wiersze.first().toStdString();
                EXPECT_FALSE(zapisany.isValid() && !zapisany.isNull()) << "nothing comes back";
            } else {
                EXPECT_EQ(zapisany.toString(), QString::fromUtf16(c.poB));
            }
        }
    }
    // B deletes the row its list showed: over A's change or deletion nothing is deleted and B is
    // told so plainly; alone, B deletes it.
    for (const auto &c : cases) {
        const QString edytor = QString::fromUtf16(c.edytor);
        if (edytor != u"customer"_s && edytor != u"tresc"_s && edytor != u"operacja"_s)
            continue;
        for (const Desk a : {Zmienia, Usuwa, Nic}) {
            SCOPED_TRACE(std::string(c.name) + ", B deletes"
                         + (a == Zmienia     ? ", A changed it"
                                : a == Usuwa ? ", A deleted it"
                                             : ""));
            db().execute(u"DELETE FROM KPKW_LISTA"_s);
            db().execute(u"DELETE FROM KPKW"_s);
            db().execute(u"DELETE FROM %1"_s.arg(edytor == u"customer"_s ? u"KONTRAHENCI"_s : TabelaSlownika(edytor)));
            const qint32 id = c.wiersz();
            const QStringList wiersze = desk(edytor, id, u"DELETE"_s, [&] {
                if (a == Zmienia)
                    c.zmianaA(id);
                else if (a == Usuwa)
                    c.usunA(id);
            });
            const QVariant zapisany = kol(QString::fromUtf16(c.sql), {id});
            if (a == Nic) {
                EXPECT_EQ(wiersze, QStringList{u"SAVED"_s});
            } else {
                EXPECT_EQ(wiersze.value(0),
                          (edytor == u"customer"_s ? u"BOX Ten kontrahent został"_s : u"BOX Ten element został"_s)
                              + u" w międzyczasie zmieniony albo usunięty na innym stanowisku. Nic nie zostało "
                                u"usunięte."_s);
                EXPECT_EQ(wiersze.value(1), u"NOT SAVED"_s);
            }
            if (a == Zmienia)
                EXPECT_EQ(zapisany.toString(), QString::fromUtf16(c.poA)) << "A's change stays";
            else
                EXPECT_FALSE(zapisany.isValid() && !zapisany.isNull()) << "the row is gone";
        }
    }
}

// ---- cash reports ----------------------------------------------------------------------------

// A slip dated into another year prints a number of that year's series: the next free one of
// the desk's counter with the desk's suffix of that year, never the number it had.
TEST_F(Dokumenty, ASlipDatedIntoAnotherYearIsNumberedInThatYearsSeries)
{
    const QString sufiks2024 = basKasa::Sufiks(db(), 1, 2024);
    const QString sufiks2025 = basKasa::Sufiks(db(), 1, 2025);
    ASSERT_NE(sufiks2024, sufiks2025);
    KpKw pierwszy = slip(u"KP"_s, 1, 0, {10}, {2024, 12, 30});
    pierwszy.sufiks = sufiks2024;
    const ZapisanyKpKw a = ZapiszKpKw(db(), pierwszy);
    KpKw drugi = pierwszy;
    const ZapisanyKpKw b = ZapiszKpKw(db(), drugi);
    ASSERT_EQ(std::pair(a.numer, b.numer), std::pair(1, 2));

    pierwszy.numer = a.numer;
    pierwszy.data = QDate(2025, 1, 3);
    const ZapisanyKpKw zmieniony = ZapiszKpKw(db(), pierwszy, a.id);
    EXPECT_TRUE(zmieniony.przenumerowany);
    EXPECT_EQ(zmieniony.numer, 1) << "the first of 2025's series";
    EXPECT_EQ(zmieniony.sufiks, sufiks2025);
    EXPECT_EQ(kol(u"SELECT NUMER || ' ' || NUMER_R FROM KPKW WHERE ID = ?"_s, {a.id}).toString(),
              u"1 "_s + sufiks2025);
    EXPECT_EQ(licznik(u"KP"_s, 1, 2025), 2);
    EXPECT_EQ(licznik(u"KP"_s, 1, 2024), 3) << "the number it left in 2024 is never given again";

    // changed again within its year, it keeps what it has
    pierwszy.numer = 1;
    pierwszy.sufiks = sufiks2025;
    pierwszy.data = QDate(2025, 1, 4);
    const ZapisanyKpKw potem = ZapiszKpKw(db(), pierwszy, a.id);
    EXPECT_FALSE(potem.przenumerowany);
    EXPECT_EQ(kol(u"SELECT NUMER || ' ' || NUMER_R FROM KPKW WHERE ID = ?"_s, {a.id}).toString(),
              u"1 "_s + sufiks2025);
    EXPECT_EQ(kol(u"SELECT COUNT(DISTINCT NUMER || NUMER_R) FROM KPKW"_s).toInt(), 2);
}

// A desk's first report opens at what the desk's slips before it hold and closes at the desk's
// balance; later reports open at the report before them.
TEST_F(Dokumenty, ADesksFirstReportOpensAtTheSlipsBeforeIt)
{
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 4, 10}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {60}, {2024, 4, 20}));
    ZapiszKpKw(db(), slip(u"KP"_s, 2, 0, {999}, {2024, 4, 20}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 5, 2}));
    ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {40}, {2024, 5, 3}));
    EXPECT_EQ(StanPoczatkowy(db(), 1, QDate(2024, 5, 1)), zl(160));
    EXPECT_EQ(UstawDomyslne(db(), 1, QDate(2024, 5, 31)).stanPoprzedni, zl(0)) << "from the first slip: nothing before";

    const ZapisanyRaport w = ZapiszRaport(db(), {1, u"01/2024"_s, QDate(2024, 5, 1), QDate(2024, 5, 31), 1, {}});
    EXPECT_EQ(w.stanPoprzedni, zl(160));
    auto rs = db().query(u"SELECT STAN_KASY_P, STAN_KASY_O FROM RK WHERE ID = ?"_s, {w.id});
    EXPECT_EQ(rs.getCurrency(0), zl(160));
    EXPECT_EQ(rs.getCurrency(1), zl(220));
    EXPECT_EQ(rs.getCurrency(1), stan(1)) << "the report closes at what the desk holds";

    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {5}, {2024, 6, 3}));
    EXPECT_EQ(ZapiszRaport(db(), {2, u"01/2024"_s, QDate(2024, 6, 1), QDate(2024, 6, 30), 1, {}}).stanPoprzedni,
              zl(220));
}

// A KW larger than the desk's cash is the clerk's decision: asked before the save from what the
// desk would hold, refused inside the save when the clerk was not asked (another desk's KW meanwhile).
TEST_F(Dokumenty, AKwBeyondTheDesksCashNeedsTheClerksWord)
{
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}));
    const KpKw kw = slip(u"KW"_s, 1, 0, {150});
    EXPECT_EQ(StanPoZapisie(db(), kw), zl(-50));
    EXPECT_EQ(StanPoZapisie(db(), slip(u"KW"_s, 1, 0, {60})), zl(40));
    try {
        ZapiszKpKw(db(), kw, std::nullopt, nullptr, false);
        ADD_FAILURE() << "stored below zero without a word";
    } catch (const OdmowaZapisu &e) {
        EXPECT_TRUE(e.tekst().contains(u"stan kasy wyniósłby -50,00"_s)) << e.tekst().toStdString();
    }
    EXPECT_EQ(stan(1), zl(100));
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE RODZAJ = 'KW'"_s).toInt(), 0);

    const ZapisanyKpKw w = ZapiszKpKw(db(), kw, std::nullopt, nullptr, true);
    EXPECT_EQ(stan(1), zl(-50)) << "with the clerk's word";
    KpKw mniej = kw;
    mniej.numer = w.numer;
    mniej.pozycje = {{u"Wypłata"_s, zl(80), {}}};
    EXPECT_EQ(StanPoZapisie(db(), mniej, w.id), zl(20)) << "a change takes the stored amount back first";
    ZapiszKpKw(db(), mniej, w.id, nullptr, false);
    EXPECT_EQ(stan(1), zl(20));
}

// A KP whose cash the desk has paid out since takes the desk below zero when a change lowers it or
// it is deleted: as a KW beyond the cash, that is the clerk's decision, asked before and refused
// inside the save or deletion when the clerk was not asked.
TEST_F(Dokumenty, AKpLoweredOrDeletedBelowTheDesksCashNeedsTheClerksWord)
{
    const ZapisanyKpKw kp = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}));
    ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {80}), std::nullopt, nullptr, false);
    ASSERT_EQ(stan(1), zl(20));
    const auto odmowa = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const OdmowaZapisu &e) {
            return QString(e.tekst()).replace(QChar(0xA0), u' '); // the figures' blanks do not break
        }
        return QString();
    };

    KpKw mniej = slip(u"KP"_s, 1, 0, {50});
    mniej.numer = kp.numer;
    EXPECT_EQ(StanPoZapisie(db(), mniej, kp.id), zl(-30));
    EXPECT_TRUE(odmowa([&] { ZapiszKpKw(db(), mniej, kp.id, nullptr, false); })
                    .contains(u"po zapisaniu KP na 50,00 zł stan kasy wyniósłby -30,00 zł"_s));
    EXPECT_EQ(stan(1), zl(20));
    EXPECT_EQ(kol(u"SELECT WARTOSC FROM KPKW WHERE ID = ?"_s, {kp.id}).value<Currency>(), zl(100));

    EXPECT_EQ(basKasa::StanPoUsunieciu(db(), kp.id), std::optional(zl(-80)));
    EXPECT_TRUE(odmowa([&] { basKasa::UsunKpKw(db(), kp.id, false); })
                    .contains(u"po usunięciu KP na 100,00 zł stan kasy wyniósłby -80,00 zł"_s));
    EXPECT_EQ(stan(1), zl(20));
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 2);

    // a KP raised asks nothing
    KpKw wiecej = slip(u"KP"_s, 1, 0, {120});
    wiecej.numer = kp.numer;
    ZapiszKpKw(db(), wiecej, kp.id, nullptr, false);
    EXPECT_EQ(stan(1), zl(40));
    // with the clerk's word
    EXPECT_TRUE(basKasa::UsunKpKw(db(), kp.id, true));
    EXPECT_EQ(stan(1), zl(-80));
    EXPECT_EQ(basKasa::StanPoUsunieciu(db(), kp.id), std::nullopt);
}

// Desks A and B hold 100,00 in desk 1; B (a process of its own) is about to pay out 50,00, which
// the desk holds, so its clerk is not asked. When A paid out 80,00 in between, B's save finds the
// desk would go below zero and stores nothing; when nobody did, it is stored.
TEST_F(Dokumenty, AKwAcrossDesksBeyondTheCashIsRefusedUnlessTheClerkWasAsked)
{
    const struct {
        const char *name;
        bool aWyplaca;
        const char16_t *wynik;
        double stan;
    } cases[] = {{"desk A paid out meanwhile", true, u"NOT SAVED", 20}, {"nobody did", false, u"SAVED", 50}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM KPKW_LISTA"_s);
        db().execute(u"DELETE FROM KPKW"_s);
        db().execute(u"UPDATE KASY SET STAN = 0, NR_KP = 1, NR_KW = 1"_s);
        db().execute(u"DELETE FROM "_s + TabelaLicznikow);
        ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}));
        const QStringList wiersze = desk(u"kw"_s, 1, u"50"_s, [&] {
            if (c.aWyplaca)
                ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {80}), std::nullopt, nullptr, false);
        });
        EXPECT_EQ(wiersze.last(), QString::fromUtf16(c.wynik));
        if (c.aWyplaca) {
            EXPECT_TRUE(wiersze.first().contains(u"stan kasy wyniósłby -30,00"_s)) << wiersze.first().toStdString();
        }
        EXPECT_EQ(stan(1), zl(c.stan));
    }
}

TEST_F(Dokumenty, TheReportExampleAndItsSave)
{
    suite_test::StoredByHand(
        u"RK"_s,
        db().insert(u"RK"_s, {{u"NUMER"_s, 1}, {u"NR_KASY"_s, 1}, {u"OD_DNIA"_s, QDate(2024, 4, 1)},
                              {u"DO_DNIA"_s, QDate(2024, 4, 30)}, {u"STAN_KASY_O"_s, QVariant::fromValue(zl(10))}}),
        u"a cash report stored by hand with its closing alone"_s);
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 5, 2}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {50}, {2024, 5, 3}));
    ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {30}, {2024, 5, 3}));
    ZapiszKpKw(db(), slip(u"KP"_s, 2, 0, {999}, {2024, 5, 3}));

    const DomyslneRaportu d = UstawDomyslne(db(), 1, QDate(2024, 5, 31));
    EXPECT_EQ(d.ostatniNumer, 1);
    EXPECT_EQ(d.od, QDate(2024, 5, 1));
    EXPECT_EQ(d.stanPoprzedni, zl(10));
    const ObrotyRaportu o = PoliczRaport(db(), 1, d.od, QDate(2024, 5, 31));
    EXPECT_EQ(o.przychod, zl(150));
    EXPECT_EQ(o.rozchod, zl(30));
    EXPECT_EQ(o.ileKP, 2);
    EXPECT_EQ(o.ileKW, 1);

    const ZapisanyRaport w = ZapiszRaport(db(), {2, u"01/2024"_s, d.od, QDate(2024, 5, 31), 1, d.stanPoprzedni});
    auto rs = db().query(u"SELECT STAN_KASY_P, STAN_KASY_O, OBROTY_P, OBROTY_R, ILOSC_KP, ILOSC_KW FROM RK WHERE ID = ?"_s,
                         {w.id});
    EXPECT_EQ(rs.getCurrency(0), zl(10));
    EXPECT_EQ(rs.getCurrency(1), zl(130));
    EXPECT_EQ(rs.getCurrency(2), zl(150));
    EXPECT_EQ(rs.getCurrency(3), zl(30));
    EXPECT_EQ(rs.getInt(4), 2);
    EXPECT_EQ(rs.getInt(5), 1);

    try {
        ZapiszRaport(db(), {3, {}, QDate(2024, 6, 1), QDate(2024, 6, 30), 1, zl(130)});
        ADD_FAILURE() << "saved an empty period";
    } catch (const OdmowaZapisu &e) {
        EXPECT_EQ(e.tekst(), u"Nie ma co zapisywać"_s);
    }
}

// A change carries the closing balance through the desk's later reports by their periods,
// into the next year, and leaves an earlier year's report of a higher number alone.
TEST_F(Dokumenty, AChangedReportChainsTheLaterOnesAcrossAYear)
{
    const auto raport = [&](int numer, QDate od, QDate do_, Currency p) {
        return ZapiszRaport(db(), {numer, {}, od, do_, 1, p}).id;
    };
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {40}, {2023, 6, 1}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 11, 5}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {20}, {2024, 12, 10}));
    ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {5}, {2025, 1, 10}));
    const qint32 stary = raport(12, {2023, 6, 1}, {2023, 6, 30}, zl(0));
    const qint32 r1 = raport(1, {2023, 7, 1}, {2024, 11, 30}, zl(0));
    const qint32 r2 = raport(2, {2024, 12, 1}, {2024, 12, 31}, zl(100));
    const qint32 r3 = raport(1, {2025, 1, 1}, {2025, 1, 31}, zl(120));
    EXPECT_EQ(kol(u"SELECT NUMER FROM RK WHERE ID = ?"_s, {r3}).toInt(), 1) << "numbers restart with the year";

    // the November slip grows; the November report is changed
    db().execute(u"UPDATE KPKW SET WARTOSC = ? WHERE DATA_DOKUMENTU = '2024-11-05'"_s, {QVariant::fromValue(zl(110))});
    suite_test::StoredByHand(u"KPKW"_s, kol(u"SELECT ID FROM KPKW WHERE DATA_DOKUMENTU = '2024-11-05'"_s).toLongLong(),
                             u"a slip grown by hand, as another desk would have changed it"_s);
    const ZapisanyRaport w = ZapiszRaport(db(), {1, {}, {2023, 7, 1}, {2024, 11, 30}, 1, zl(0)}, r1);
    EXPECT_EQ(w.poprawione, 2);
    const auto stany = [&](qint32 id) {
        auto rs = db().query(u"SELECT STAN_KASY_P, STAN_KASY_O FROM RK WHERE ID = ?"_s, {id});
        return std::pair{rs.getCurrency(0), rs.getCurrency(1)};
    };
    EXPECT_EQ(stany(r1), std::pair(zl(40), zl(150))) << "it opens at the closing of the report before it";
    EXPECT_EQ(stany(r2), std::pair(zl(150), zl(170)));
    EXPECT_EQ(stany(r3), std::pair(zl(170), zl(165)));
    EXPECT_EQ(stany(stary), std::pair(zl(0), zl(40))) << "an earlier period of a higher number is not chained";
}

// A report made again for the period of a deleted one opens at the closing of the report ending
// the day before it, and its save carries its closing on to the reports after it.
TEST_F(Dokumenty, AReportMadeAgainOpensAtTheReportBeforeItAndCarriesItsClosingOn)
{
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {90}, {2024, 1, 10}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {19.99}, {2024, 2, 10}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {7.30}, {2024, 3, 10}));
    const auto raport = [&](int numer, QDate od, QDate do_) { return ZapiszRaport(db(), {numer, {}, od, do_, 1, {}}); };
    raport(1, {2024, 1, 1}, {2024, 1, 31});
    const qint32 drugi = raport(2, {2024, 2, 1}, {2024, 2, 29}).id;
    const qint32 trzeci = raport(3, {2024, 3, 1}, {2024, 3, 31}).id;
    const auto stany = [&](qint32 id) {
        auto rs = db().query(u"SELECT STAN_KASY_P, STAN_KASY_O FROM RK WHERE ID = ?"_s, {id});
        return std::pair{rs.getCurrency(0), rs.getCurrency(1)};
    };
    ASSERT_EQ(stany(trzeci), std::pair(zl(109.99), zl(117.29)));

    ASSERT_TRUE(basKasa::UsunRK(db(), drugi));
    EXPECT_EQ(UstawDomyslne(db(), 1, {2024, 4, 30}).stanPoprzedni, zl(117.29)) << "a new report follows the last";
    EXPECT_EQ(StanPoczatkowy(db(), 1, {2024, 2, 1}), zl(90)) << "its opening follows its first day";
    EXPECT_EQ(StanPoczatkowy(db(), 1, {2024, 1, 1}), zl(0)) << "the first";
    // what the window offered for the next report is not what the save stores
    const ZapisanyRaport znowu = ZapiszRaport(db(), {2, {}, {2024, 2, 1}, {2024, 2, 29}, 1, zl(117.29)});
    EXPECT_EQ(znowu.stanPoprzedni, zl(90));
    EXPECT_EQ(stany(znowu.id), std::pair(zl(90), zl(109.99)));
    EXPECT_EQ(stany(trzeci), std::pair(zl(109.99), zl(117.29)));

    // a slip of the gap's period grown while the report was deleted reaches the later report too
    ASSERT_TRUE(basKasa::UsunRK(db(), znowu.id));
    ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {9.99}, {2024, 2, 20}));
    const ZapisanyRaport zWydatkiem = ZapiszRaport(db(), {2, {}, {2024, 2, 1}, {2024, 2, 29}, 1, {}});
    EXPECT_EQ(zWydatkiem.poprawione, 1);
    EXPECT_EQ(stany(zWydatkiem.id), std::pair(zl(90), zl(100)));
    EXPECT_EQ(stany(trzeci), std::pair(zl(100), zl(107.30)));
    EXPECT_EQ(stan(1), zl(107.30)) << "the chain ends at the desk's balance";
}

// A new report begins the day after the last report begun by then ends and stops before the next
// one: any other period is refused with the day it must keep, and nothing is stored.
TEST_F(Dokumenty, AReportsPeriodFollowsTheReportsAroundIt)
{
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 1, 5}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {20}, {2024, 1, 20}));
    ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {10}, {2024, 2, 10}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {5}, {2024, 3, 10}));
    ZapiszKpKw(db(), slip(u"KP"_s, 2, 0, {1}, {2024, 1, 2}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {1}, {2024, 4, 3}));
    ZapiszRaport(db(), {1, {}, {2024, 1, 1}, {2024, 1, 31}, 1, {}});
    // a report of April left from before, February and March not reported yet
    const qint32 kwiecien = qint32(db().insert(u"RK"_s, {{u"NUMER"_s, 4},
                                                         {u"NR_KASY"_s, 1},
                                                         {u"OD_DNIA"_s, QDate(2024, 4, 1)},
                                                         {u"DO_DNIA"_s, QDate(2024, 4, 30)}}));
    suite_test::StoredByHand(u"RK"_s, kwiecien, u"a cash report left from before, stored by hand"_s);
    const struct {
        const char *name;
        QDate od, do_;
        int kasa;
        const char16_t *komunikat; // none: stored
    } cases[] = {
        {"overlapping the last", {2024, 1, 15}, {2024, 2, 29}, 1, u"musi zaczynać się od dnia 01-02-2024"},
        {"leaving a gap", {2024, 2, 15}, {2024, 3, 20}, 1, u"musi zaczynać się od dnia 01-02-2024"},
        {"reaching into the next", {2024, 2, 1}, {2024, 4, 5}, 1,
         u"może sięgać najdalej do dnia 31-03-2024: następny raport zaczyna się dnia 01-04-2024"},
        {"before the first, reaching into it", {2023, 12, 1}, {2024, 1, 10}, 1,
         u"może sięgać najdalej do dnia 31-12-2023"},
        {"another desk's days", {2024, 1, 1}, {2024, 1, 31}, 2, nullptr},
        {"the day after", {2024, 2, 1}, {2024, 3, 31}, 1, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int przed = kol(u"SELECT COUNT(*) FROM RK"_s).toInt();
        try {
            ZapiszRaport(db(), {9, {}, c.od, c.do_, qint16(c.kasa), {}});
            EXPECT_EQ(c.komunikat, nullptr) << "stored";
            EXPECT_EQ(kol(u"SELECT COUNT(*) FROM RK"_s).toInt(), przed + 1);
        } catch (const OdmowaZapisu &e) {
            ASSERT_NE(c.komunikat, nullptr) << e.tekst().toStdString();
            EXPECT_TRUE(e.tekst().contains(QString::fromUtf16(c.komunikat))) << e.tekst().toStdString();
            EXPECT_EQ(kol(u"SELECT COUNT(*) FROM RK"_s).toInt(), przed);
        }
    }
    EXPECT_EQ(kol(u"SELECT STAN_KASY_O FROM RK WHERE NR_KASY = 1 AND OD_DNIA = ?"_s, {QDate(2024, 2, 1)})
                  .value<Currency>(),
              zl(115));
    EXPECT_EQ(kol(u"SELECT STAN_KASY_O FROM RK WHERE ID = ?"_s, {kwiecien}).value<Currency>(), stan(1))
        << "the chain ends at the desk's balance";
}

// The days a cash report covers are closed: a slip in them can be neither changed nor deleted, and
// no slip can be issued into them or moved there; deleting the report opens them again.
TEST_F(Dokumenty, AReportsDaysAreClosedToSlipsUntilTheReportIsDeleted)
{
    const qint32 kp = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 1, 5})).id;
    const qint32 kw = ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {30}, {2024, 1, 10})).id;
    const qint32 luty = ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {1}, {2024, 2, 3})).id;
    const qint32 rk = ZapiszRaport(db(), {1, u"01/2024"_s, {2024, 1, 1}, {2024, 1, 31}, 1, {}}).id;
    const QString raport = u"raportu kasowego RK 1/01/2024 (01-01-2024 - 31-01-2024)"_s;
    const struct {
        const char *name;
        std::function<void()> zmiana;
        QString komunikat;
    } cases[] = {
        {"the KP changed", [&] { ZapiszKpKw(db(), slip(u"KP"_s, 1, 1, {80}, {2024, 1, 5}), kp); },
         u"Dokument należy do okresu "_s + raport + u". Nie można go zmienić ani usunąć."_s},
        {"the KP moved out of the period", [&] { ZapiszKpKw(db(), slip(u"KP"_s, 1, 1, {100}, {2024, 2, 5}), kp); },
         u"Dokument należy do okresu "_s + raport},
        {"the KW deleted", [&] { basKasa::UsunKpKw(db(), kw); }, u"Dokument należy do okresu "_s + raport},
        {"a new slip dated in the period", [&] { ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {10}, {2024, 1, 31})); },
         u"Dzień 31-01-2024 należy do okresu "_s + raport + u". Nie można wystawić dokumentu z tą datą."_s},
        {"a later slip moved into the period",
         [&] { ZapiszKpKw(db(), slip(u"KP"_s, 1, 2, {1}, {2024, 1, 1}), luty); }, u"Dzień 01-01-2024"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.zmiana();
            ADD_FAILURE() << "not refused";
        } catch (const OdmowaZapisu &e) {
            EXPECT_TRUE(e.tekst().contains(c.komunikat)) << e.tekst().toStdString();
        }
        EXPECT_EQ(stan(1), zl(71));
        EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 3);
        EXPECT_EQ(kol(u"SELECT WARTOSC FROM KPKW WHERE ID = ?"_s, {kp}).value<Currency>(), zl(100));
    }
    // the first day the desk takes is the one after the report; another desk's stay open
    EXPECT_EQ(basKasa::PierwszyDzien(db(), 1, {2024, 1, 10}), QDate(2024, 2, 1));
    EXPECT_EQ(basKasa::PierwszyDzien(db(), 1, {2024, 2, 3}), QDate(2024, 2, 3));
    EXPECT_EQ(basKasa::PierwszyDzien(db(), 2, {2024, 1, 10}), QDate(2024, 1, 10));
    ZapiszKpKw(db(), slip(u"KP"_s, 2, 0, {5}, {2024, 1, 5}));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 2, {10}, {2024, 2, 4}), luty);

    // the last report deleted, its days are open again; the chain made anew ends at the balance
    ASSERT_TRUE(basKasa::UsunRK(db(), rk));
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 1, {80}, {2024, 1, 5}), kp);
    EXPECT_TRUE(basKasa::UsunKpKw(db(), kw));
    const ZapisanyRaport styczen = ZapiszRaport(db(), {1, {}, {2024, 1, 1}, {2024, 1, 31}, 1, {}});
    const ZapisanyRaport luty2 = ZapiszRaport(db(), {2, {}, {2024, 2, 1}, {2024, 2, 29}, 1, {}});
    EXPECT_EQ(kol(u"SELECT STAN_KASY_O FROM RK WHERE ID = ?"_s, {styczen.id}).value<Currency>(), zl(80));
    EXPECT_EQ(kol(u"SELECT STAN_KASY_O FROM RK WHERE ID = ?"_s, {luty2.id}).value<Currency>(), zl(90));
    EXPECT_EQ(stan(1), zl(90));
}

// ---- balance close ------------------------------------------------------------------------

TEST_F(Dokumenty, BalanceCloseSumsDeletesAndRenumbers)
{
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 12, 1}));
    ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {150}, {2024, 12, 31}));
    const ZapisanyKpKw pozniej = ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {7}, {2025, 1, 2}));
    const ZapisanyKpKw inna = ZapiszKpKw(db(), slip(u"KP"_s, 2, 0, {3}, {2024, 12, 1}));
    ZapiszRaport(db(), {1, {}, {2024, 12, 1}, {2024, 12, 31}, 1, {}});
    ZapiszRaport(db(), {1, {}, {2024, 12, 1}, {2024, 12, 31}, 2, {}});
    db().execute(u"UPDATE KASY SET NR_RK = 2 WHERE ID = 1"_s);
    const Currency przed = stan(1);

    const WynikBilansu w = WykonajBilans(db(), 1, QDate(2024, 12, 31));
    EXPECT_EQ(w.kp, zl(100));
    EXPECT_EQ(w.kw, zl(150));
    EXPECT_EQ(w.rodzaj, u"KW"_s);
    auto rs = db().query(u"SELECT RODZAJ, NUMER, NUMER_R, WARTOSC, KLIENT_NAZWA, OPERACJA FROM KPKW WHERE ID = ?"_s,
                         {w.idDokumentu});
    EXPECT_EQ(rs.getString(0), u"KW"_s);
    EXPECT_EQ(rs.getInt(1), 2) << "the next of 2024's KW series: KW 1/01/2024 was printed";
    EXPECT_EQ(rs.getString(2), u"01/2024"_s);
    EXPECT_EQ(rs.getCurrency(3), zl(50));
    EXPECT_EQ(rs.getString(4), u"Bilans kasy"_s);
    EXPECT_EQ(rs.getString(5), u"bilans kasy"_s);
    rs = {};
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE NR_KASY = 1"_s).toInt(), 2) << "the later KW and the opening slip";
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE ID = ?"_s, {pozniej.id}).toInt(), 1);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE ID = ?"_s, {inna.id}).toInt(), 1);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM RK WHERE NR_KASY = 1"_s).toInt(), 0) << "a report ending on the day goes";
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM RK WHERE NR_KASY = 2"_s).toInt(), 1);
    EXPECT_EQ(licznik(u"KP"_s, 1), 2) << "no counter goes down";
    EXPECT_EQ(licznik(u"KW"_s, 1), 3);
    EXPECT_EQ(licznik(u"KW"_s, 1, 2025), 2) << "2025's series is its own";
    EXPECT_EQ(licznik(u"RK"_s, 1), 2);
    EXPECT_EQ(kol(u"SELECT DATA_BILANSU FROM KASY WHERE ID = 1"_s).toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(stan(1), przed);

    // a second close finds the customer and takes the opening slip into its sums
    const WynikBilansu w2 = WykonajBilans(db(), 1, QDate(2025, 1, 31));
    EXPECT_EQ(w2.kw, zl(57));
    EXPECT_EQ(w2.rodzaj, u"KW"_s);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KONTRAHENCI WHERE NAZWA = 'Bilans kasy'"_s).toInt(), 0)
        << "the opening slip is nobody's payment";
    // a desk with nothing to close is refused, and so is one holding only its last close's slip
    try {
        WykonajBilans(db(), 5, QDate(2024, 1, 1));
        ADD_FAILURE() << "closed nothing";
    } catch (const OdmowaZapisu &e) {
        EXPECT_EQ(e.tekst(), u"Do dnia 01-01-2024 kasa nie ma dokumentów KP ani KW: nie ma czego zamykać."_s);
    }
    EXPECT_THROW(WykonajBilans(db(), 1, QDate(2025, 1, 31)), OdmowaZapisu);
    EXPECT_EQ(DzienBilansu(db(), 1, QDate(2025, 3, 1)), QDate(2025, 3, 1)) << "nothing after the close: today";
    ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {3}, QDate(2025, 2, 10)));
    EXPECT_EQ(DzienBilansu(db(), 1, QDate(2025, 3, 1)), QDate(2025, 2, 10)) << "the last day with slips";
}

// A close is asked about with what it deletes and refused when another desk changed that meanwhile;
// the next report of the year takes no number a deleted report printed.
TEST_F(Dokumenty, ACloseNamesWhatGoesAndKeepsTheReportSeries)
{
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 1, 10}));
    ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {30}, {2024, 2, 10}));
    ZapiszRaport(db(), {1, u"01/2024"_s, {2024, 1, 1}, {2024, 1, 31}, 1, {}});
    ZapiszRaport(db(), {2, u"01/2024"_s, {2024, 2, 1}, {2024, 2, 29}, 1, {}});
    const ZakresBilansu zakres = ZakresZamkniecia(db(), 1, {2024, 3, 31});
    EXPECT_EQ(zakres.ileKP, 1);
    EXPECT_EQ(zakres.ileKW, 1);
    EXPECT_EQ(zakres.raporty, (QStringList{u"RK 1/01/2024"_s, u"RK 2/01/2024"_s}));

    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {5}, {2024, 3, 2})); // another desk meanwhile
    EXPECT_THROW(WykonajBilans(db(), 1, {2024, 3, 31}, &zakres), OdmowaZapisu);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM RK"_s).toInt(), 2) << "nothing deleted";

    const ZakresBilansu teraz = ZakresZamkniecia(db(), 1, {2024, 3, 31});
    WykonajBilans(db(), 1, {2024, 3, 31}, &teraz);
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {1}, {2024, 4, 3}));
    EXPECT_EQ(basKasa::NastepnyNumer(db(), u"RK"_s, 1, 2024), 3);
    EXPECT_EQ(ZapiszRaport(db(), {1, u"01/2024"_s, {2024, 4, 1}, {2024, 4, 30}, 1, {}}).numer, 3)
        << "RK 1 and 2 of 2024 were printed";
}

// Desk B (a process of its own) asks about the close of desk 1 up to 31-03-2024. When desk A
// stored a slip dated before it in between, the close deletes nothing and says why; when nobody
// did, it is done.
TEST_F(Dokumenty, ACloseOverAnotherDesksSlipIsRefused)
{
    for (const bool aZapisuje : {true, false}) {
        SCOPED_TRACE(aZapisuje ? "desk A stored a slip meanwhile" : "nobody did");
        db().execute(u"DELETE FROM KPKW_LISTA"_s);
        db().execute(u"DELETE FROM KPKW"_s);
        db().execute(u"UPDATE KASY SET STAN = 0, NR_KP = 1, NR_KW = 1, DATA_BILANSU = NULL"_s);
        db().execute(u"DELETE FROM "_s + TabelaLicznikow);
        ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 1, 10}));
        const QStringList wiersze = desk(u"close"_s, 1, u"31-03-2024"_s, [&] {
            if (aZapisuje)
                ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {30}, {2024, 3, 2}));
        });
        EXPECT_EQ(wiersze.last(), aZapisuje ? u"NOT SAVED"_s : u"SAVED"_s);
        if (aZapisuje) {
            EXPECT_TRUE(wiersze.first().contains(u"zmieniły się w międzyczasie"_s)) << wiersze.first().toStdString();
            EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE KLIENT_NAZWA = 'Hurtownia Alfa'"_s).toInt(), 2)
                << "nothing deleted";
        } else {
            EXPECT_EQ(kol(u"SELECT group_concat(KLIENT_NAZWA) FROM KPKW"_s).toString(), u"Bilans kasy"_s);
        }
    }
}

// The opening slip of a close takes the desk's suffix with the user's texts and the next number of
// its kind, past any slip left with that suffix, so no two slips print one number.
TEST_F(Dokumenty, TheOpeningSlipOfACloseTakesAFreeNumberWithTheDesksSuffix)
{
    const struct {
        const char *name;
        QVariant rnr1, rnr2;
        const char16_t *sufiks;
    } cases[] = {{"without the user's texts", {}, {}, u"01/2024"}, {"with them", u"A"_s, u"X"_s, u"A/01/2024/X"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM KPKW"_s);
        db().execute(u"DELETE FROM KPKW_LISTA"_s);
        db().execute(u"UPDATE KASY SET NR_KP = 1, NR_KW = 1, STAN = 0, DATA_BILANSU = NULL"_s);
        db().execute(u"DELETE FROM "_s + TabelaLicznikow);
        db().execute(u"UPDATE tWersja SET RNr1 = ?, RNr2 = ?"_s, {c.rnr1, c.rnr2});
        const QString sufiks = QString::fromUtf16(c.sufiks);
        const auto wpisz = [&](qint32 numer, double kwota, QDate data) {
            KpKw d = slip(u"KP"_s, 1, numer, {kwota}, data);
            d.sufiks = sufiks;
            ZapiszKpKw(db(), d);
        };
        wpisz(1, 7, {2024, 4, 2}); // after the closing day, typed as number 1
        wpisz(2, 40, {2024, 3, 10});
        const WynikBilansu w = WykonajBilans(db(), 1, {2024, 3, 31});
        auto rs = db().query(u"SELECT NUMER, NUMER_R FROM KPKW WHERE ID = ?"_s, {w.idDokumentu});
        EXPECT_EQ(rs.getInt(0), 3) << "KP 2 was printed before the close deleted it";
        EXPECT_EQ(rs.getString(1), sufiks);
        rs = {};
        EXPECT_EQ(kol(u"SELECT COUNT(*) FROM (SELECT 1 FROM KPKW GROUP BY RODZAJ, NUMER, NUMER_R HAVING COUNT(*) > 1)"_s)
                      .toInt(),
                  0);
        EXPECT_EQ(licznik(u"KP"_s, 1), 4);
    }
}

// A close keeps what was printed: a day inside a printed report is refused, naming the days it may
// reach; the opening slip takes no printed number and makes no customer card; no counter goes down;
// from then on no slip is dated on or before the day, nor is the opening slip changed or deleted.
TEST_F(Dokumenty, ACloseKeepsWhatWasPrinted)
{
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 12, 1}));
    const ZapisanyKpKw wyplata = ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {857.44}, {2024, 12, 5}));
    ZapiszRaport(db(), {1, {}, {2024, 12, 1}, {2024, 12, 16}, 1, {}});
    ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {5}, {2024, 12, 20}));
    ASSERT_EQ(wyplata.numer, 1);

    try {
        WykonajBilans(db(), 1, {2024, 12, 12});
        ADD_FAILURE() << "a close inside a printed report";
    } catch (const OdmowaZapisu &e) {
        EXPECT_EQ(e.tekst(), u"Dzień 12-12-2024 należy do okresu raportu kasowego RK 1/01/2024 (01-12-2024 - 16-12-2024). "
                             u"Bilans nie usuwa części wydrukowanego raportu: wykonaj go do dnia 30-11-2024 albo do dnia "
                             u"16-12-2024."_s);
    }
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM RK"_s).toInt(), 1) << "nothing deleted";
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), 3);
    EXPECT_FALSE(basKasa::DataBilansu(db(), 1));

    const WynikBilansu w = WykonajBilans(db(), 1, {2024, 12, 16});
    EXPECT_EQ(std::tuple(w.rodzaj, w.numer, w.sufiks), std::tuple(u"KW"_s, 2, u"01/2024"_s))
        << "KW 1 was printed for the payout before the close deleted it";
    EXPECT_EQ(kol(u"SELECT WARTOSC FROM KPKW WHERE ID = ?"_s, {w.idDokumentu}).value<Currency>(), zl(757.44));
    EXPECT_EQ(kol(u"SELECT KLIENT_ID FROM KPKW WHERE ID = ?"_s, {w.idDokumentu}).toInt(), 0);
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KONTRAHENCI WHERE NAZWA = 'Bilans kasy'"_s).toInt(), 0);
    EXPECT_EQ(std::pair(licznik(u"KP"_s, 1), licznik(u"KW"_s, 1)), std::pair(3, 3)) << "no counter goes down";

    const struct {
        QDate data;
        bool zapisany;
    } nowe[] = {{{2024, 12, 15}, false}, {{2024, 12, 16}, false}, {{2024, 12, 17}, true}};
    for (const auto &n : nowe) {
        SCOPED_TRACE(n.data.toString().toStdString());
        const auto zapisz = [&] { return ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {1}, n.data)); };
        if (n.zapisany) {
            EXPECT_EQ(zapisz().numer, 3);
        } else {
            EXPECT_THROW(zapisz(), OdmowaZapisu);
        }
    }
    KpKw bilans = *WczytajKpKw(db(), w.idDokumentu);
    bilans.klient.nazwa = u"Ktoś"_s;
    EXPECT_THROW(ZapiszKpKw(db(), bilans, w.idDokumentu), OdmowaZapisu);
    EXPECT_THROW(basKasa::UsunKpKw(db(), w.idDokumentu), OdmowaZapisu);
    EXPECT_THROW(WykonajBilans(db(), 1, {2024, 12, 10}), OdmowaZapisu) << "before the last close";
    EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE ID = ?"_s, {w.idDokumentu}).toInt(), 1);
}

// Desk B (a process of its own) has a KP of desk 1 ready, dated before or after the day desk A
// closes the desk to meanwhile: dated on or before it, B's slip is refused naming the close, and
// the balance still holds what the close summed; dated after it, it is stored.
TEST_F(Dokumenty, ASlipOverAnotherDesksCloseIsRefused)
{
    const struct {
        const char *data;
        bool zapisany;
    } cases[] = {{"10-03-2024", false}, {"31-03-2024", false}, {"02-04-2024", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data);
        db().execute(u"DELETE FROM KPKW_LISTA"_s);
        db().execute(u"DELETE FROM KPKW"_s);
        db().execute(u"UPDATE KASY SET STAN = 0, DATA_BILANSU = NULL"_s);
        ZapiszKpKw(db(), slip(u"KP"_s, 1, 0, {100}, {2024, 1, 10}));
        WynikBilansu bilans;
        const QStringList b = desk(u"kp"_s, 1, QString::fromLatin1(c.data),
                                   [&] { bilans = WykonajBilans(db(), 1, {2024, 3, 31}); });
        EXPECT_EQ(b.last(), c.zapisany ? u"SAVED"_s : u"NOT SAVED"_s) << b.join(u'\n').toStdString();
        if (!c.zapisany) {
            EXPECT_TRUE(b.first().startsWith(u"BOX Kasę zamknięto bilansem z dnia 31-03-2024."_s)) << b.first().toStdString();
        }
        EXPECT_EQ(bilans.kp, zl(100));
        EXPECT_EQ(kol(u"SELECT COUNT(*) FROM KPKW WHERE NR_KASY = 1 AND DATA_DOKUMENTU <= '2024-03-31'"_s).toInt(), 1)
            << "the opening slip alone";
        EXPECT_EQ(stan(1), zl(c.zapisany ? 110 : 100));
    }
}

// ---- the browser ---------------------------------------------------------------------------

TEST_F(Dokumenty, BrowserQueries)
{
    KpKw a = slip(u"KP"_s, 1, 0, {150}, {2024, 1, 5});
    a.klient.nazwa = u"Hurtownia Alfa"_s;
    const qint32 alfa = ZapiszKpKw(db(), a).id;
    KpKw b = slip(u"KP"_s, 1, 0, {20}, {2023, 3, 9});
    b.klient.nazwa = u"Beta"_s;
    ZapiszKpKw(db(), b);
    KpKw g3 = slip(u"KP"_s, 1, 0, {5}, {2024, 3, 1});
    g3.klient.nazwa = u"Gamma"_s;
    ZapiszKpKw(db(), g3);
    ZapiszKpKw(db(), slip(u"KW"_s, 1, 0, {5}, {2024, 3, 1}));
    ZapiszKpKw(db(), slip(u"KP"_s, 2, 0, {5}, {2024, 3, 1}));
    db().insert(u"RK"_s, {{u"NUMER"_s, 3}, {u"NUMER_R"_s, u"01/2024"_s}, {u"NR_KASY"_s, 1},
                          {u"OD_DNIA"_s, QDate(2024, 2, 1)}, {u"DO_DNIA"_s, QDate(2024, 2, 29)}});
    const qint32 klient = kol(u"SELECT KLIENT_ID FROM KPKW WHERE ID = ?"_s, {alfa}).toInt();

    const struct {
        const char *name;
        KryteriaPrzegladania k;
        int ile;
    } cases[] = {
        {"year", {0, 0, 2024, 1, {}, {}, 1, {}}, 2},
        {"month of every year", {0, 1, 0, 3, {}, {}, 1, {}}, 2},
        {"one day", {0, 2, 0, 1, {2024, 1, 5}, {2024, 1, 5}, 1, {}}, 1},
        {"a customer", {0, 0, 2024, 1, {}, {}, 1, klient}, 1},
        {"KW", {1, 0, 2024, 1, {}, {}, 1, {}}, 1},
        {"another desk", {0, 0, 2024, 1, {}, {}, 2, {}}, 1},
        {"reports by their first day, the customer ignored", {2, 0, 2024, 1, {}, {}, 1, klient}, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Szukaj(db(), c.k).size(), c.ile) << c.name;
    const QList<WierszPrzegladania> w = Szukaj(db(), {0, 2, 0, 1, {2024, 1, 5}, {2024, 1, 5}, 1, {}});
    ASSERT_EQ(w.size(), 1);
    EXPECT_EQ(w[0].tekst, u"KP  1/01/2024 z 05-01-2024 - 150,00 zł dla: Hurtownia Alfa"_s);
    EXPECT_EQ(Szukaj(db(), {2, 0, 2024, 1, {}, {}, 1, {}})[0].tekst,
              u"RK 3/01/2024 za 01-02-2024 29-02-2024 - obroty P:0,00 zł R:0,00 zł"_s);
}

} // namespace
