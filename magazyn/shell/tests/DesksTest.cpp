// Several desks on one company: separate processes of the program's saving side (magazyn_desk)
// save into one company file at once, or are killed in the middle of their saves; the file is
// then read for numbers stored twice, stale counters and stock issued twice.

#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "common/procedures/basForm.h"
#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include "tests/support/CompanyFileCheck.h"
#include "tests/support/Desks.h"
#include "tests/support/StoredLots.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace {

// The kinds the desks save, with the table and the counter column of each.
struct Rodzaj {
    const char16_t *kod;
    const char16_t *tabela;
    const char16_t *licznik;
};
constexpr Rodzaj kRodzaje[] = {{u"FVS", u"dokumenty_sprzedazy", u"Faktura"},
                              {u"FVZ", u"dokumenty_zakupu", u"Zakup"},
                              {u"ZDD", u"DOKUMENTY_ZAMOWIENIA", u"ZamowienieDoDostawcy"},
                              {u"PW", u"DOK_MAG_WEW", u"PW"},
                              {u"MM", u"MM", u"MM"}};

class DesksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        plik = magazyn_schema_test::CopyOfNewCompanyDb(dir.path());
        auto db = Database::open(plik);
        db->execute(u"UPDATE tparametry SET tryb_magazynu = 2, roz_z_mag = 0"_s);
        db->insert(u"magazyny"_s, {{u"ID"_s, 2}, {u"NAZWA"_s, u"Sklep"_s}});
        // the seller every invoice prints, so that no desk is asked about the company's data
        db->execute(u"UPDATE firma SET NIP2 = '676-000-00-00', ULICA = 'Zielna', NR_DOMU = '5', KOD = '30-001', "
                    "MIASTO = 'Kraków'"_s);
        // Plenty of every goods a desk saves, priced so that no check asks anything.
        for (const auto &[indeks, nazwa] : {std::pair{u"D1"_s, u"Towar D"_s}, {u"P1"_s, u"Towar P"_s},
                                            {u"W1"_s, u"Towar W"_s}, {u"M1"_s, u"Towar M"_s}})
            lot(*db, indeks, nazwa, "1000000", "1.00", "2.00");
    }

    static void lot(Database &db, const QString &indeks, const QString &nazwa, const char *ilosc,
                    const char *zakup, const char *sprzedaz)
    {
        const auto kw = [](const char *t) { return QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(t))); };
        suite_test::StoreLot(db,
                             {{u"INDEKS"_s, indeks},
                              {u"NAZWA"_s, nazwa},
                              {u"JM"_s, u"szt"_s},
                              {u"ILOSC"_s, kw(ilosc)},
                              {u"ILOSC_CALKOWITA"_s, kw(ilosc)},
                              {u"CENA_ZAKUPU_N"_s, kw(zakup)},
                              {u"CENA_ZAKUPU_B"_s, kw(zakup)},
                              {u"CENA_SN_1"_s, kw(sprzedaz)},
                              {u"CENA_SB_1"_s, kw(sprzedaz)},
                              {u"VAT_Z"_s, u"23"_s},
                              {u"VAT_S"_s, u"23"_s},
                              {u"DATA_ZAKUPU"_s, QDate(2024, 1, 1)},
                              {u"NR_MAGAZYNU"_s, 1}});
    }

    std::unique_ptr<QProcess> biurko(const QStringList &argumenty)
    {
        auto p = testing_support::desks::startDesk(QStringLiteral(MAGAZYN_DESK), QStringList{plik} + argumenty,
                                                   dir.path());
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // Waits (20 s at most) until every named desk has written its ready file; whether they all did.
    bool czekajNaGotowe(const QStringList &nazwy) { return testing_support::desks::allReady(dir.path(), nazwy); }

    // Lets the desks go on one at a time in the order given (<folder>/go-<name>), each finishing
    // before the next goes; whether every one finished. A null desk is passed over.
    bool poKolei(const std::vector<std::pair<QString, QProcess *>> &biurka)
    {
        for (const auto &[nazwa, p] : biurka) {
            if (!p)
                continue;
            QFile go(dir.filePath(u"go-"_s + nazwa));
            if (!go.open(QIODevice::WriteOnly))
                return false;
            go.close();
            if (!p->waitForFinished(30000))
                return false;
        }
        return true;
    }

    // Waits until every named desk has written its ready file, then lets them all go on.
    void naRaz(const QStringList &nazwy)
    {
        czekajNaGotowe(nazwy);
        ASSERT_TRUE(testing_support::desks::letAllGo(dir.path()));
    }

    // Two desks issue from lot L1 at once: one sale is stored, the other stopped with the stock
    // it would now take; the lot never goes below zero.
    void jednaPartiaDwaBiurka(const QStringList &a, const QStringList &b, const char *opis)
    {
        const auto [zapisane, zatrzymane] =
            jedenZDwoch(a, b, u"L1"_s, u"Stan magazynu zmienił się od sprawdzenia listy towarów"_s);
        auto db = Database::open(plik);
        const Currency stan = db->scalar(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary WHERE INDEKS='L1'"_s)
                                  .value<Currency>();
        EXPECT_EQ(stan, Currency());
        std::cout << opis << ": saved " << zapisane << ", stopped " << zatrzymane
                  << ", stock below zero without consent: " << (stan < Currency() ? 1 : 0) << "\n";
    }

    static QStringList wyjscie(QProcess &p)
    {
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Desks A (`a`) and B (`b`), each given the folder and its name, let go at once: one saves its
    // `rodzaj` ("SAVED <rodzaj>"), the other is stopped by a message holding `zatrzymanie`; any other
    // line but "NOT SAVED <rodzaj>" fails the test. How many saved and how many were stopped.
    std::pair<int, int> jedenZDwoch(const QStringList &a, const QStringList &b, const QString &rodzaj,
                                    const QString &zatrzymanie)
    {
        std::vector<std::unique_ptr<QProcess>> biurka;
        biurka.push_back(biurko(a + QStringList{dir.path(), u"A"_s}));
        biurka.push_back(biurko(b + QStringList{dir.path(), u"B"_s}));
        naRaz({u"A"_s, u"B"_s});
        int zapisane = 0, zatrzymane = 0;
        for (auto &d : biurka) {
            EXPECT_TRUE(d->waitForFinished(30000));
            for (const QString &l : wyjscie(*d)) {
                if (l == u"SAVED "_s + rodzaj)
                    ++zapisane;
                else if (l.contains(zatrzymanie))
                    ++zatrzymane;
                else if (l != u"NOT SAVED "_s + rodzaj)
                    ADD_FAILURE() << l.toStdString();
            }
        }
        EXPECT_EQ(zapisane, 1);
        EXPECT_EQ(zatrzymane, 1);
        return {zapisane, zatrzymane};
    }

    // An order to a supplier numbered `numer` of `ilosc` pieces of one goods at 10,00, its lines
    // list `lista`, stored by hand (its counter left as it is); its ID.
    qint32 zamowienie(qint32 numer, qint32 lista, const QString &indeks, const QString &nazwa, int ilosc)
    {
        auto db = Database::open(plik);
        db->insert(u"LISTY_TOWAROWE_ZAMOWIENIA"_s,
                   {{u"NR_LISTY"_s, lista},
                    {u"INDEKS"_s, indeks},
                    {u"NAZWA"_s, nazwa},
                    {u"ILOSC"_s, QVariant::fromValue(Currency::fromUnits(ilosc))},
                    {u"CENA_N"_s, QVariant::fromValue(Currency::fromUnits(10))},
                    {u"VAT_STAWKA"_s, u"23"_s}});
        const qint64 id = db->insert(u"DOKUMENTY_ZAMOWIENIA"_s,
                                     {{u"RODZAJ"_s, u"ZDD"_s},
                                      {u"NUMER"_s, numer},
                                      {u"DATA_DOKUMENTU"_s, QDate::currentDate()},
                                      {u"LISTA_TOWAROWA"_s, lista}});
        suite_test::StoredByHand(u"DOKUMENTY_ZAMOWIENIA"_s, id,
                                 u"an order stored by hand, its counter left as it is"_s);
        return qint32(id);
    }

    // Full numbers stored more than once among the documents of one kind and year.
    static int duplikaty(Database &db)
    {
        int ile = 0;
        for (const Rodzaj &r : kRodzaje) {
            const QString tabela = QString::fromUtf16(r.tabela);
            const QString rodzaj = tabela == u"MM"_s ? u"'MM'"_s : u"RODZAJ"_s;
            for (auto rs = db.query(u"SELECT %1, Year(DATA_DOKUMENTU) AS \"r [INTEGER]\", NR_ROZSZERZENIE, "
                                    u"COUNT(*) AS \"n [INTEGER]\" FROM %2 GROUP BY 1, 2, 3 HAVING COUNT(*) > 1"_s
                                        .arg(rodzaj, tabela));
                 !rs.eof(); rs.next()) {
                ADD_FAILURE() << tabela.toStdString() << " " << rs.getString(2).toStdString() << " stored "
                              << rs.getInt(3) << " times";
                ile += rs.getInt(3) - 1;
            }
        }
        return ile;
    }

    // Counters at or below a number stored this year: the next document would repeat it.
    static int nieaktualneLiczniki(Database &db)
    {
        int ile = 0;
        for (const Rodzaj &r : kRodzaje) {
            const QString tabela = QString::fromUtf16(r.tabela);
            const QString kod = QString::fromUtf16(r.kod);
            const QString warunek = tabela == u"MM"_s ? QString() : u" AND RODZAJ = '%1'"_s.arg(kod);
            const qint32 najwyzszy =
                db.scalar(u"SELECT MAX(NUMER) AS \"m [INTEGER]\" FROM %1 WHERE Year(DATA_DOKUMENTU) = ?%2"_s.arg(
                              tabela, warunek),
                          {QDate::currentDate().year()})
                    .toInt();
            const qint32 licznik =
                db.scalar(u"SELECT %1 FROM magazyny WHERE ID = 1"_s.arg(QString::fromUtf16(r.licznik))).toInt();
            if (licznik <= najwyzszy) {
                ADD_FAILURE() << kod.toStdString() << " counter " << licznik << " not above " << najwyzszy;
                ++ile;
            }
        }
        return ile;
    }

    // Every header with its lines and every line with its header.
    static void bezPolowek(Database &db)
    {
        const std::pair<const char *, const char *> pary[] = {{"dokumenty_sprzedazy", "listy_towarowe_sprzedazy"},
                                                              {"dokumenty_zakupu", "listy_towarowe_zakupu"},
                                                              {"DOKUMENTY_ZAMOWIENIA", "LISTY_TOWAROWE_ZAMOWIENIA"},
                                                              {"DOK_MAG_WEW", "LISTA_TOWAROWA_MAG_WEW"},
                                                              {"MM", "LISTA_MM"}};
        for (const auto &[naglowki, linie] : pary) {
            const QString n = QString::fromLatin1(naglowki), l = QString::fromLatin1(linie);
            EXPECT_EQ(db.scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM %1 d WHERE NOT EXISTS (SELECT 1 FROM %2 l "
                                u"WHERE l.NR_LISTY = d.LISTA_TOWAROWA)"_s.arg(n, l))
                          .toInt(),
                      0)
                << naglowki << " without lines";
            EXPECT_EQ(db.scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM %2 l WHERE NOT EXISTS (SELECT 1 FROM %1 d "
                                u"WHERE d.LISTA_TOWAROWA = l.NR_LISTY)"_s.arg(n, l))
                          .toInt(),
                      0)
                << linie << " without a header";
        }
    }

    QTemporaryDir dir;
    QString plik;
};

// Two desks save a hundred documents each, five kinds in turn, each numbered from its own counters
// in memory: no full number is stored twice, and every counter stays above what is stored.
TEST_F(DesksTest, TwoDesksNeverStoreOneNumberTwice)
{
    constexpr int kDesks = 2, kDokumenty = 100;
    std::vector<std::unique_ptr<QProcess>> biurka;
    for (int i = 0; i < kDesks; ++i)
        biurka.push_back(biurko({u"documents"_s, QString::number(kDokumenty), u"1"_s}));
    int zapisane = 0, zmienione = 0;
    for (auto &b : biurka) {
        ASSERT_TRUE(b->waitForFinished(60000));
        EXPECT_EQ(b->exitCode(), 0);
        for (const QString &l : wyjscie(*b)) {
            if (l.startsWith(u"SAVED "_s))
                ++zapisane;
            else if (l.contains(u"nadano w międzyczasie innemu dokumentowi"_s))
                ++zmienione;
            else
                ADD_FAILURE() << l.toStdString();
        }
    }
    EXPECT_EQ(zapisane, kDesks * kDokumenty);
    auto db = Database::open(plik);
    for (const Rodzaj &r : kRodzaje)
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM %1"_s.arg(QString::fromUtf16(r.tabela))).toInt(),
                  kDesks * kDokumenty / 5);
    const int powtorzone = duplikaty(*db);
    EXPECT_EQ(powtorzone, 0);
    EXPECT_EQ(nieaktualneLiczniki(*db), 0);
    EXPECT_TRUE(suite_test::ConsistentCompanyFile(plik));
    std::cout << "desks x documents: " << kDesks << " x " << kDokumenty << ", duplicates: " << powtorzone
              << ", saved under the next free number: " << zmienione << "\n";
}

// A desk killed at random moments of its saves: after every restart the file is whole, no number
// is stored twice, no header lacks its lines and every counter is above what is stored. The desk
// alone is refused nothing, and each kind it saves is stored between the kills.
TEST_F(DesksTest, KilledDesksLeaveNoStaleCounterAndNoHalfDocument)
{
    constexpr int kZabicia = 24;
    QRandomGenerator los(24);
    int nieaktualne = 0, powtorzone = 0;
    testing_support::desks::KindTally rodzaje; // what the desk stored of each kind, over the kills
    for (int k = 0; k < kZabicia; ++k) {
        // each kind in turn leads the desk's saves
        auto b = biurko({u"loop"_s, QString::number(k % 5)});
        // Once the desk has saved its first document, it is killed somewhere in the next ones.
        QStringList powiedzial = testing_support::desks::linesUntil(*b, u"SAVED"_s);
        ASSERT_TRUE(!powiedzial.isEmpty() && powiedzial.last().startsWith(u"SAVED"_s))
            << powiedzial.join(u" / "_s).toStdString();
        QThread::msleep(los.bounded(0, 40));
        b->kill();
        ASSERT_TRUE(b->waitForFinished(10000));
        // a desk alone is refused nothing
        powiedzial += wyjscie(*b);
        for (const QString &l : std::as_const(powiedzial)) {
            if (l.startsWith(u"SAVED "_s))
                rodzaje.stored(l.section(u' ', 1));
            else if (l != u"READY"_s)
                ADD_FAILURE() << "kill " << k << ", the desk said: " << l.toStdString();
        }
        auto db = Database::open(plik);
        EXPECT_EQ(db->scalar(u"PRAGMA integrity_check"_s).toString(), u"ok"_s) << "kill " << k;
        powtorzone += duplikaty(*db);
        nieaktualne += nieaktualneLiczniki(*db);
        bezPolowek(*db);
        EXPECT_TRUE(suite_test::ConsistentCompanyFile(plik)) << "kill " << k;
    }
    auto db = Database::open(plik);
    int dokumenty = 0;
    for (const Rodzaj &r : kRodzaje)
        dokumenty += db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM %1"_s.arg(QString::fromUtf16(r.tabela))).toInt();
    EXPECT_GE(dokumenty, kZabicia);
    std::cout << "kills: " << kZabicia << ", documents saved between them: " << dokumenty
              << ", duplicates: " << powtorzone << ", stale counters: " << nieaktualne << "\n"
              << "what the desk did: " << rodzaje.text() << "\n";
    const QStringList nigdy = rodzaje.neverStored({u"FVS"_s, u"FVZ"_s, u"ZDD"_s, u"PW"_s, u"MM"_s});
    EXPECT_TRUE(nigdy.isEmpty()) << "never stored: " << nigdy.join(u", "_s).toStdString();
}

// One lot of 10; two desks check a sale of 10 each (the check finds enough for both), then both
// save. One sale is stored; the other is stopped with the stock it would now take, and the lot
// never goes below zero without the user's consent.
TEST_F(DesksTest, TwoDesksCannotIssueOneLotTwice)
{
    {
        auto db = Database::open(plik);
        lot(*db, u"L1"_s, u"Towar L"_s, "10", "5.00", "4.00"); // below the purchase price: a warning to accept
    }
    jednaPartiaDwaBiurka({u"issue"_s, u"L1"_s, u"10"_s}, {u"issue"_s, u"L1"_s, u"10"_s},
                         "one lot of 10, two desks issuing 10");
}

// The same lot of 10 with a sale of 2 stored: one desk changes that sale to 8 while another
// sells the other 8, and saves first. A change is weighed, like a new sale, by what it takes over
// its stored version, again inside its save: the change is stopped and the lot stays at zero.
TEST_F(DesksTest, AChangedSaleCannotTakeWhatAnotherDeskIssued)
{
    {
        auto db = Database::open(plik);
        lot(*db, u"L1"_s, u"Towar L"_s, "10", "5.00", "4.00");
    }
    auto pierwsza = biurko({u"issue"_s, u"L1"_s, u"2"_s, dir.path(), u"S"_s});
    naRaz({u"S"_s});
    ASSERT_TRUE(pierwsza->waitForFinished(30000));
    ASSERT_EQ(wyjscie(*pierwsza), QStringList{u"SAVED L1"_s});
    QFile::remove(dir.filePath(u"go"_s));

    auto zmienia = biurko({u"change"_s, u"L1"_s, u"8"_s, dir.path(), u"A"_s});
    auto sprzedaje = biurko({u"issue"_s, u"L1"_s, u"8"_s, dir.path(), u"B"_s});
    czekajNaGotowe({u"A"_s, u"B"_s});
    ASSERT_TRUE(poKolei({{u"B"_s, sprzedaje.get()}, {u"A"_s, zmienia.get()}}));
    EXPECT_EQ(wyjscie(*sprzedaje), QStringList{u"SAVED L1"_s});
    const QStringList zmiana = wyjscie(*zmienia);
    EXPECT_TRUE(zmiana.size() == 2 && zmiana[0].contains(u"Stan magazynu zmienił się od sprawdzenia listy towarów"_s)
                && zmiana[1] == u"NOT SAVED L1"_s)
        << zmiana.join(u'\n').toStdString();
    auto db = Database::open(plik);
    const Currency stan = db->scalar(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary WHERE INDEKS='L1'"_s)
                              .value<Currency>();
    EXPECT_EQ(stan, Currency());
    std::cout << "one lot of 10 with a sale of 2 changed to 8 after another desk issued 8: stock below zero: "
              << (stan < Currency() ? 1 : 0) << "\n";
}

// A sale of 2 from a lot of 10 is shown for a change at desks A and B; A changes it to 3 and
// saves first, B changes its copy to 4. B's save finds the sale stored is no longer the one it
// loaded (A's change stored it anew): nothing of B's is written, B is told what is stored, and the
// lot gave out A's 3 alone.
TEST_F(DesksTest, AChangeOfASaleOverAnotherDesksChangeIsRefusedWithTheStoredDocument)
{
    {
        auto db = Database::open(plik);
        lot(*db, u"L1"_s, u"Towar L"_s, "10", "5.00", "4.00"); // below the purchase price: a warning to wait at
    }
    auto pierwsza = biurko({u"issue"_s, u"L1"_s, u"2"_s, dir.path(), u"S"_s});
    naRaz({u"S"_s});
    ASSERT_TRUE(pierwsza->waitForFinished(30000));
    ASSERT_EQ(wyjscie(*pierwsza), QStringList{u"SAVED L1"_s});
    QFile::remove(dir.filePath(u"go"_s));

    auto a = biurko({u"change"_s, u"L1"_s, u"3"_s, dir.path(), u"A"_s});
    auto b = biurko({u"change"_s, u"L1"_s, u"4"_s, dir.path(), u"B"_s});
    ASSERT_TRUE(czekajNaGotowe({u"A"_s, u"B"_s}));
    ASSERT_TRUE(poKolei({{u"A"_s, a.get()}, {u"B"_s, b.get()}}));
    EXPECT_EQ(wyjscie(*a), QStringList{u"SAVED L1"_s});
    auto db = Database::open(plik);
    auto rs = db->query(u"SELECT NR_ROZSZERZENIE, DATA_DOKUMENTU, KLIENT_NAZWA, WARTOSC_BRUTTO FROM "
                        u"dokumenty_sprzedazy WHERE RODZAJ='FVS'"_s);
    ASSERT_FALSE(rs.eof());
    const QString zapisany = u"Zapisany dokument: FVS %1 z dnia %2, %3, na kwotę %4."_s.arg(
        rs.getString(0), common::basForm::DataTekst(rs.getDate(1)), rs.getString(2),
        common::basForm::KwotaTekst(rs.value(3)));
    rs.next();
    EXPECT_TRUE(rs.eof()) << "one sale stored";
    const QStringList powiedziano = wyjscie(*b);
    EXPECT_TRUE(powiedziano.size() == 2 && powiedziano[0].startsWith(u"BOX "_s)
                && powiedziano[0].contains(
                    common::TekstZmianyNaInnymStanowisku(u"Ten dokument"_s, common::Rodzaj::Meski, zapisany)
                        .replace(u"\r\n"_s, u" | "_s))
                && powiedziano[1] == u"NOT SAVED L1"_s)
        << powiedziano.join(u'\n').toStdString();
    EXPECT_EQ(
        db->scalar(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary WHERE INDEKS='L1'"_s).value<Currency>(),
        Currency::fromUnits(7));
}

// A sale of 2 is shown for a change at desk B; meanwhile another path writes a column of its
// header that the sales editor neither shows nor writes (the fiscal receipt printed, a print begun
// and failed, the sale taken into a collective) or the paid amount it shows; then B saves its
// quantity. Only a real conflict is refused, each by its own rule and message: the goods of a
// printed receipt, a source of a collective, a payment (named with its amount). Every other
// change is stored, under the mark the other path left.
TEST_F(DesksTest, AChangeOfASaleIsRefusedOnlyForWhatAnotherPathChangedOfIt)
{
    suite_test::WaiveCompanyFileRule(
        u"collective.marked"_s, u"the sale is marked taken into a collective by hand, as a collective would mark it"_s);
    suite_test::WaiveCompanyFileRule(u"payments.paid-rows"_s,
                                     u"the paid amount is written by hand, as another desk's payment would write it"_s);
    {
        auto db = Database::open(plik);
        lot(*db, u"L1"_s, u"Towar L"_s, "100", "5.00", "4.00"); // below the purchase price: a warning to wait at
    }
    const struct {
        const char *name;
        const char16_t *sql;      // what the other path writes into the sale shown (bound: 1,00 zł paid, if
                                  // asked for, and its ID)
        const char16_t *ilosc;    // B's quantity (the sale holds 2)
        const char16_t *odmowa;   // what B's refusal says (%1: the paid amount stored); none: B's change is stored
        const char16_t *fiskalny; // the stored sale's fiscal mark afterwards
    } cases[] = {
        {"receipt printed, the goods kept", u"UPDATE dokumenty_sprzedazy SET FISKALNY=1 WHERE ID=?", u"2", nullptr,
         u"1"},
        {"receipt printed, a quantity changed", u"UPDATE dokumenty_sprzedazy SET FISKALNY=1 WHERE ID=?", u"3",
         u"wydrukowano na drukarce fiskalnej: jego pozycje i kwoty można zmienić tylko korektą", u"1"},
        {"a print begun and failed, a quantity changed", u"UPDATE dokumenty_sprzedazy SET FISKALNY=0 WHERE ID=?",
         u"3", nullptr, u"0"},
        {"a print begun and failed, the goods kept", u"UPDATE dokumenty_sprzedazy SET FISKALNY=0 WHERE ID=?", u"2",
         nullptr, u"0"},
        {"taken into a collective", u"UPDATE dokumenty_sprzedazy SET DO_DOK_WYK=1 WHERE ID=?", u"3",
         u"jest ujęty w dokumencie zbiorczym", u""},
        {"paid meanwhile", u"UPDATE dokumenty_sprzedazy SET ILE_ZAPLACONO=? WHERE ID=?", u"3", u", zapłacono %1.",
         u""},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString s = u"S%1"_s.arg(++n), b = u"B%1"_s.arg(n);
        auto sprzedaje = biurko({u"issue"_s, u"L1"_s, u"2"_s, dir.path(), s});
        ASSERT_TRUE(czekajNaGotowe({s}));
        ASSERT_TRUE(poKolei({{s, sprzedaje.get()}}));
        ASSERT_EQ(wyjscie(*sprzedaje), QStringList{u"SAVED L1"_s});
        auto zmienia = biurko({u"change"_s, u"L1"_s, QString::fromUtf16(c.ilosc), dir.path(), b});
        ASSERT_TRUE(czekajNaGotowe({b}));
        qint32 id = 0;
        QString odmowa = c.odmowa ? QString::fromUtf16(c.odmowa) : QString();
        {
            auto db = Database::open(plik);
            id = db->scalar(u"SELECT MAX(ID) AS \"m [INTEGER]\" FROM dokumenty_sprzedazy"_s).toInt();
            const QString sql = QString::fromUtf16(c.sql);
            db->execute(sql, sql.count(u'?') == 2 ? QVariantList{QVariant::fromValue(Currency::fromUnits(1)), id}
                                                  : QVariantList{id});
            if (odmowa.contains(u"%1"_s))
                odmowa = odmowa.arg(common::basForm::KwotaTekst(db->scalar(
                    u"SELECT ILE_ZAPLACONO AS \"z [CURRENCY]\" FROM dokumenty_sprzedazy WHERE ID=?"_s, {id})));
        }
        ASSERT_TRUE(poKolei({{b, zmienia.get()}}));
        const QStringList powiedziano = wyjscie(*zmienia);
        auto db = Database::open(plik);
        const qint32 ostatni = db->scalar(u"SELECT MAX(ID) AS \"m [INTEGER]\" FROM dokumenty_sprzedazy"_s).toInt();
        if (!c.odmowa) {
            EXPECT_EQ(powiedziano, QStringList{u"SAVED L1"_s});
            EXPECT_NE(ostatni, id) << "the change is stored as the sale's new version";
        } else {
            EXPECT_TRUE(powiedziano.size() == 2 && powiedziano[0].startsWith(u"BOX "_s)
                        && powiedziano[0].contains(odmowa)
                        && powiedziano[1] == u"NOT SAVED L1"_s)
                << powiedziano.join(u'\n').toStdString();
            EXPECT_EQ(ostatni, id) << "the sale stays as the other path left it";
        }
        EXPECT_EQ(db->scalar(u"SELECT COALESCE(FISKALNY, '') AS \"f [TEXT]\" FROM dokumenty_sprzedazy WHERE ID=?"_s,
                             {ostatni})
                      .toString(),
                  QString::fromUtf16(c.fiskalny));
        for (const QString &f : QDir(dir.path()).entryList({u"go*"_s, u"ready-*"_s}, QDir::Files))
            QFile::remove(dir.filePath(f));
    }
}

// A PW and a purchase stored; desks A and B load the same one for a change, each typing its own
// description; A saves first. B's save finds the document stored is no longer the one it loaded:
// nothing of B's is written and B is told what is stored.
TEST_F(DesksTest, AChangeOfAPwOrPurchaseOverAnotherDesksChangeIsRefusedWithTheStoredDocument)
{
    auto zapisuje = biurko({u"documents"_s, u"4"_s, u"0"_s});
    ASSERT_TRUE(zapisuje->waitForFinished(60000));
    const struct {
        const char16_t *rodzaj, *tabela, *kolumna;
    } przypadki[] = {{u"pw", u"DOK_MAG_WEW", u"OPIS_DOK"},
                     {u"purchase", u"dokumenty_zakupu", u"NR_DOKUMENTU_DOSTAWCY"}};
    for (const auto &c : przypadki) {
        const QString rodzaj = QString::fromUtf16(c.rodzaj), tabela = QString::fromUtf16(c.tabela);
        SCOPED_TRACE(rodzaj.toStdString());
        for (const QString &f : QDir(dir.path()).entryList({u"go*"_s, u"ready-*"_s}, QDir::Files))
            QFile::remove(dir.filePath(f));
        auto a = biurko({u"edit"_s, rodzaj, u"zmiana A"_s, dir.path(), u"A"_s});
        auto b = biurko({u"edit"_s, rodzaj, u"zmiana B"_s, dir.path(), u"B"_s});
        ASSERT_TRUE(czekajNaGotowe({u"A"_s, u"B"_s}));
        ASSERT_TRUE(poKolei({{u"A"_s, a.get()}, {u"B"_s, b.get()}}));
        EXPECT_EQ(wyjscie(*a), QStringList{u"SAVED "_s + rodzaj});
        auto db = Database::open(plik);
        auto rs = db->query(u"SELECT RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU, %1 FROM %2 ORDER BY ID DESC"_s.arg(
            QString::fromUtf16(c.kolumna), tabela));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.getString(3), u"zmiana A"_s);
        const QString zapisany = u"Zapisany dokument: %1 %2 z dnia %3"_s.arg(
            rs.getString(0), rs.getString(1), common::basForm::DataTekst(rs.getDate(2)));
        const QStringList powiedziano = wyjscie(*b);
        EXPECT_TRUE(powiedziano.size() == 2 && powiedziano[0].startsWith(u"BOX "_s)
                    && powiedziano[0].contains(
                        common::TekstZmianyNaInnymStanowisku(u"Ten dokument"_s, common::Rodzaj::Meski, zapisany)
                            .replace(u"\r\n"_s, u" | "_s))
                    && powiedziano[1] == u"NOT SAVED "_s + rodzaj)
            << powiedziano.join(u'\n').toStdString();
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM %1 WHERE %2='zmiana B'"_s.arg(
                                 tabela, QString::fromUtf16(c.kolumna)))
                      .toInt(),
                  0);
    }
}

// A desk asks its question before its save holds the company file: another desk saves while the
// question waits for its answer (and is not turned away after 5 s as by a file held for writing).
TEST_F(DesksTest, AnotherDeskSavesWhileAQuestionWaits)
{
    {
        auto db = Database::open(plik);
        db->execute(u"UPDATE tparametry SET tryb_magazynu = 1"_s); // the standard mode asks about prices
    }
    for (const QString &rodzaj : {u"pw"_s, u"purchase"_s}) {
        SCOPED_TRACE(rodzaj.toStdString());
        QFile::remove(dir.filePath(u"go"_s));
        QFile::remove(dir.filePath(u"ready-A"_s));
        auto pyta = biurko({u"ask"_s, rodzaj, dir.path(), u"A"_s});
        ASSERT_TRUE(czekajNaGotowe({u"A"_s}));
        auto zapisuje = biurko({u"documents"_s, u"1"_s, u"0"_s});
        EXPECT_TRUE(zapisuje->waitForFinished(4000)) << "the other desk waited for the answer";
        QFile go(dir.filePath(u"go"_s));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        ASSERT_TRUE(pyta->waitForFinished(30000));
        ASSERT_TRUE(zapisuje->state() == QProcess::NotRunning || zapisuje->waitForFinished(30000));
        EXPECT_EQ(wyjscie(*zapisuje), QStringList{u"SAVED FVS"_s});
        EXPECT_EQ(wyjscie(*pyta), QStringList{u"SAVED "_s + rodzaj});
    }
}

// Two desks take the same order into a purchase, each having found it taken by none: the first
// purchase takes it, the other is stopped inside its save with the purchase that took it.
TEST_F(DesksTest, TwoDesksTakingOneOrderTakeItOnce)
{
    const qint32 z = zamowienie(7, 901, u"O1"_s, u"Towar O"_s, 2);
    const QStringList zamowienie{u"order"_s, QString::number(z)};
    const auto [zapisane, zatrzymane] = jedenZDwoch(
        zamowienie, zamowienie, u"order"_s, u"Zamówienie 7 zostało w międzyczasie przyjęte do dokumentu FVZ "_s);
    auto db = Database::open(plik);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM dokumenty_zakupu WHERE ID_ZAMOWIENIA=?"_s, {z})
                  .toInt(),
              1);
    EXPECT_EQ(db->scalar(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary WHERE INDEKS='O1'"_s).value<Currency>(),
              Currency::fromUnits(2));
    std::cout << "two desks taking one order: saved " << zapisane << ", stopped " << zatrzymane << "\n";
}

// An order of 10 of which a first purchase took 6: two desks take what is left (4) at once. The
// first purchase takes it, the other is stopped inside its save with the purchase that took it;
// what the purchases took of the order is 10, never 14.
TEST_F(DesksTest, TwoDesksTakingTheRestOfAnOrderTakeItOnce)
{
    const qint32 z = zamowienie(8, 902, u"O2"_s, u"Towar P"_s, 10);
    auto pierwszy = biurko({u"order"_s, QString::number(z), dir.path(), u"P"_s, u"6"_s});
    ASSERT_TRUE(czekajNaGotowe({u"P"_s}));
    ASSERT_TRUE(poKolei({{u"P"_s, pierwszy.get()}}));
    ASSERT_EQ(wyjscie(*pierwszy), QStringList{u"SAVED order"_s});

    const QStringList reszta{u"order"_s, QString::number(z)};
    const auto [zapisane, zatrzymane] = jedenZDwoch(
        reszta, reszta, u"order"_s, u"Zamówienie 8 zostało w międzyczasie przyjęte do dokumentu FVZ "_s);
    auto db = Database::open(plik);
    const auto suma = [&](const QString &sql) { return db->scalar(sql, {z}).value<Currency>(); };
    EXPECT_EQ(suma(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM PRZYJECIA_ZAMOWIEN WHERE ZAMOWIENIE=?"_s),
              Currency::fromUnits(10));
    EXPECT_EQ(suma(u"SELECT SUM(l.ILOSC) AS \"s [CURRENCY]\" FROM dokumenty_zakupu d INNER JOIN "
                   "listy_towarowe_zakupu l ON l.NR_LISTY = d.LISTA_TOWAROWA WHERE d.ID_ZAMOWIENIA=?"_s),
              Currency::fromUnits(10));
    std::cout << "two desks taking the rest of an order: saved " << zapisane << ", stopped " << zatrzymane << "\n";
}

// One desk deletes its last invoice and recounts the invoice counter; another saves an invoice
// in the middle of it. The recount is part of the deletion's transaction, so the other desk's
// save waits for it, and the counter stays above every stored number.
TEST_F(DesksTest, ARecountAfterADeletionKeepsTheCounterAboveAnotherDesksInvoice)
{
    auto usuwa = biurko({u"delete"_s, dir.path(), u"A"_s});
    ASSERT_TRUE(czekajNaGotowe({u"A"_s}));
    // The other desk saves while the recount is under way (or waits for it to end).
    auto zapisuje = biurko({u"documents"_s, u"1"_s, u"0"_s});
    zapisuje->waitForFinished(2500);
    QFile go(dir.filePath(u"go"_s));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    ASSERT_TRUE(usuwa->waitForFinished(30000));
    ASSERT_TRUE(zapisuje->state() == QProcess::NotRunning || zapisuje->waitForFinished(30000));
    EXPECT_EQ(wyjscie(*usuwa), QStringList{u"DELETED"_s});
    EXPECT_EQ(wyjscie(*zapisuje), QStringList{u"SAVED FVS"_s});
    auto db = Database::open(plik);
    const int najwyzszy = db->scalar(u"SELECT MAX(NUMER) AS \"m [INTEGER]\" FROM dokumenty_sprzedazy WHERE RODZAJ='FVS'"_s)
                              .toInt();
    const int licznik = db->scalar(u"SELECT Faktura FROM magazyny WHERE ID = 1"_s).toInt();
    EXPECT_GT(licznik, najwyzszy) << "the next invoice would be numbered below one stored";
    std::cout << "recount after a deletion with another desk saving: highest invoice " << najwyzszy
              << ", counter " << licznik << "\n";
}

// Two desks issue correction notes at once, each numbered by the window from its desk's counter:
// every note is stored, under a number of its own, a number another desk took meanwhile giving
// way to the next free one (and the user told so), and the counter stays above every note.
TEST_F(DesksTest, TwoDesksIssuingNotesAtOnceStoreEveryNoteUnderItsOwnNumber)
{
    constexpr int kNoty = 30;
    std::vector<std::unique_ptr<QProcess>> biurka;
    for (const QString &n : {u"A"_s, u"B"_s})
        biurka.push_back(biurko({u"notes"_s, QString::number(kNoty), dir.path(), n}));
    naRaz({u"A"_s, u"B"_s});
    int zapisane = 0, zmienione = 0;
    for (auto &b : biurka) {
        ASSERT_TRUE(b->waitForFinished(60000));
        for (const QString &l : wyjscie(*b)) {
            if (l == u"SAVED note"_s)
                ++zapisane;
            else if (l.contains(u"nadano w międzyczasie innemu dokumentowi. Dokument zapisano pod numerem"_s))
                ++zmienione;
            else
                ADD_FAILURE() << l.toStdString();
        }
    }
    EXPECT_EQ(zapisane, 2 * kNoty);
    auto db = Database::open(plik);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM noty_korygujace"_s).toInt(), 2 * kNoty);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(DISTINCT NUMER) AS \"n [INTEGER]\" FROM noty_korygujace"_s).toInt(), 2 * kNoty);
    const int najwyzszy = db->scalar(u"SELECT MAX(NUMER) AS \"m [INTEGER]\" FROM noty_korygujace"_s).toInt();
    EXPECT_GT(db->scalar(u"SELECT Nota_kor FROM magazyny WHERE ID = 1"_s).toInt(), najwyzszy);
    std::cout << "two desks x notes: " << kNoty << ", saved: " << zapisane
              << ", saved under the next free number: " << zmienione << "\n";
}

// Two desks opening a file of the version before the company's identifier at once: the first
// to write makes it, the other reads it, and the file keeps the one.
TEST_F(DesksTest, TwoDesksOpeningAnOldFileAtOnceEndWithOneCompanyIdentifier)
{
    {
        auto db = Database::open(plik);
        db->dropField(u"FIRMA"_s, u"ID_FIRMY"_s);
        db->execute(u"UPDATE wersja SET Wersja = ?"_s, {u"104"_s}); // before the identifier's step
    }
    for (int runda = 0; runda < 3; ++runda) {
        SCOPED_TRACE(runda);
        if (runda > 0) { // the identifier gone again, as in a file that never had it
            auto db = Database::open(plik);
            db->execute(u"UPDATE FIRMA SET ID_FIRMY = NULL"_s);
            db->execute(u"UPDATE wersja SET Wersja = ?"_s, {u"104"_s});
            QFile::remove(dir.filePath(u"go"_s));
            for (const QString &n : {u"A"_s, u"B"_s})
                QFile::remove(dir.filePath(u"ready-"_s + n));
        }
        std::vector<std::unique_ptr<QProcess>> biurka;
        for (const QString &n : {u"A"_s, u"B"_s})
            biurka.push_back(biurko({u"open"_s, dir.path(), n}));
        naRaz({u"A"_s, u"B"_s});
        QStringList odczytane;
        for (auto &d : biurka) {
            ASSERT_TRUE(d->waitForFinished(30000));
            for (const QString &l : wyjscie(*d)) {
                if (l.startsWith(u"ID "_s))
                    odczytane << l.mid(3);
                else
                    ADD_FAILURE() << l.toStdString();
            }
        }
        auto db = Database::open(plik);
        const QString zapisany = db->scalar(u"SELECT ID_FIRMY FROM FIRMA"_s).toString();
        EXPECT_EQ(zapisany.size(), 36);
        EXPECT_EQ(odczytane, QStringList({zapisany, zapisany}));
        EXPECT_EQ(db->scalar(u"SELECT Wersja FROM wersja"_s).toString(), QString::number(magazyn::CurrentStructureVersion));
    }
}

// Desks A and B show one stored dictionary row (or customer) in its window for a change, each
// typing into another field; A presses OK first. B's OK finds the row is no longer the one it
// showed: nothing of B's is written, A's change stays and B is told what is stored. With no
// change at A, B's is saved.
TEST_F(DesksTest, AChangeOverAnotherDesksChangeOfADictionaryRowOrCustomerIsRefusedWithTheStoredRow)
{
    const auto kw = [](const char *t) {
        return QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(t)));
    };
    // What a desk types: into which box of the window, and the column and value it stores.
    struct Zmiana {
        const char16_t *pole, *tekst, *kolumna;
        QVariant zapisany;
    };
    const struct {
        const char16_t *rodzaj, *tabela;
        platform::db::FieldValues wiersz;
        Zmiana a, b;
        const char16_t *ten, *zapisany; // what B is told of the row A stored
    } przypadki[] = {
        {u"grupa",
         u"grupy_kontrahentow",
         {{u"NAZWA"_s, u"Hurt"_s}},
         {u"0", u"Hurt A", u"NAZWA", u"Hurt A"_s},
         {u"0", u"Hurt B", u"NAZWA", u"Hurt B"_s},
         u"Ten wpis",
         u"Zapisana nazwa: Hurt A."},
        {u"dzial",
         u"dzialy_towarowe",
         {{u"NAZWA"_s, u"Chemia"_s}, {u"OPIS"_s, u"stary"_s}},
         {u"0", u"Chemia A", u"NAZWA", u"Chemia A"_s},
         {u"1", u"Opis B", u"OPIS", u"Opis B"_s},
         u"Ten dział",
         u"Zapisany dział: Chemia A, opis: stary."},
        {u"prog",
         u"rabat_progowy",
         {{u"PROG"_s, kw("1000")}, {u"RABAT"_s, kw("5")}},
         {u"0", u"1500", u"PROG", kw("1500")},
         {u"0", u"2000", u"PROG", kw("2000")},
         u"Ten próg",
         u"Zapisany próg: 1 500,00, rabat: 5,00%."},
        {u"kurs",
         u"Kursy_walut",
         {{u"NAZWA"_s, u"EUR"_s},
          {u"KURS1"_s, kw("430")},
          {u"KURS2"_s, kw("440")},
          {u"DATA"_s, QDate(2026, 12, 1)}},
         {u"2", u"425", u"KURS1", kw("425")},
         {u"3", u"450", u"KURS2", kw("450")},
         u"Ten kurs",
         u"Zapisany kurs: EUR, kurs 1: 425,00, kurs 2: 440,00, z dnia 01-12-2026."},
        {u"kontrahent",
         u"KONTRAHENCI",
         {{u"NAZWA"_s, u"Hurtownia Beta"_s}, {u"MIASTO"_s, u"Łódź"_s}},
         {u"ULICA", u"Nowa 1", u"ULICA", u"Nowa 1"_s},
         {u"TELEFON", u"555", u"TELEFON", u"555"_s},
         u"Ten kontrahent",
         u"Zapisany kontrahent: Hurtownia Beta, Nowa 1, Łódź."},
        {u"towar",
         u"towary",
         {{u"INDEKS"_s, u"T9"_s},
          {u"NAZWA"_s, u"Towar T"_s},
          {u"JM"_s, u"szt"_s},
          {u"CENA_ZAKUPU_N"_s, kw("1")},
          {u"CENA_ZAKUPU_B"_s, kw("1.23")},
          {u"CENA_SN_1"_s, kw("2")},
          {u"CENA_SB_1"_s, kw("2.46")},
          {u"VAT_Z"_s, u"23"_s},
          {u"VAT_S"_s, u"23"_s},
          {u"DATA_ZAKUPU"_s, QDate(2024, 1, 1)},
          {u"NR_MAGAZYNU"_s, 1}},
         {u"txtnazwa", u"Towar A", u"NAZWA", u"Towar A"_s},
         {u"txtsww", u"B", u"SWW", u"B"_s},
         u"Ten towar",
         u"Zapisany towar: T9, Towar A, cena zakupu netto 1,00, cena sprzedaży netto 2,00."},
        {u"magazyn",
         u"magazyny",
         {{u"NAZWA"_s, u"Filia"_s}, {u"NR_KASY"_s, 1}},
         {u"txtnazwa", u"Filia A", u"NAZWA", u"Filia A"_s},
         {u"Faktura", u"7", u"FAKTURA", 7},
         u"Ten magazyn",
         u"Zapisany magazyn: Filia A, nr kasy 1."},
    };
    for (const auto &c : przypadki) {
        for (const bool aZmienia : {true, false}) {
            SCOPED_TRACE(QString::fromUtf16(c.rodzaj).toStdString() + (aZmienia ? ": A changed it" : ": alone"));
            for (const QString &f : QDir(dir.path()).entryList({u"go*"_s, u"ready-*"_s}, QDir::Files))
                QFile::remove(dir.filePath(f));
            const QString tabela = QString::fromUtf16(c.tabela);
            qint32 id = 0;
            {
                auto db = Database::open(plik);
                id = qint32(db->insert(tabela, c.wiersz));
            }
            const auto zmiana = [&](const char16_t *nazwa, const Zmiana &z) {
                return biurko({u"stale"_s, QString::fromUtf16(c.rodzaj), QString::number(id),
                               QString::fromUtf16(z.pole), QString::fromUtf16(z.tekst), dir.path(),
                               QString::fromUtf16(nazwa)});
            };
            std::unique_ptr<QProcess> a = aZmienia ? zmiana(u"A", c.a) : nullptr;
            auto b = zmiana(u"B", c.b);
            ASSERT_TRUE(czekajNaGotowe(aZmienia ? QStringList{u"A"_s, u"B"_s} : QStringList{u"B"_s}));
            ASSERT_TRUE(poKolei({{u"A"_s, a.get()}, {u"B"_s, b.get()}}));
            if (a) {
                EXPECT_EQ(wyjscie(*a), QStringList{u"DONE"_s});
            }
            const QStringList powiedziano = wyjscie(*b);
            auto db = Database::open(plik);
            const auto zapisane = [&](const char16_t *kolumna) {
                return db->scalar(u"SELECT %1 FROM %2 WHERE ID=?"_s.arg(QString::fromUtf16(kolumna), tabela),
                                  {id});
            };
            if (aZmienia) {
                const QString tekst =
                    common::TekstZmianyNaInnymStanowisku(QString::fromUtf16(c.ten), common::Rodzaj::Meski,
                                                         QString::fromUtf16(c.zapisany))
                        .replace(u"\r\n"_s, u" | "_s);
                EXPECT_TRUE(powiedziano.size() == 2 && powiedziano[0].startsWith(u"BOX "_s)
                            && powiedziano[0].contains(tekst) && powiedziano[1] == u"DONE"_s)
                    << powiedziano.join(u'\n').toStdString();
                EXPECT_EQ(zapisane(c.a.kolumna), c.a.zapisany);
                EXPECT_NE(zapisane(c.b.kolumna), c.b.zapisany);
            } else {
                EXPECT_EQ(powiedziano, QStringList{u"DONE"_s}) << powiedziano.join(u'\n').toStdString();
                EXPECT_EQ(zapisane(c.b.kolumna), c.b.zapisany);
            }
        }
    }
}

// Desk B reads the document browser's list and chooses a stored document to delete; meanwhile
// another desk changes in place what the list shows of it (pays it, prints its fiscal receipt,
// renames its buyer, its supplier's number, its value), writes a column the list does not show
// (the payment's day, the fiscal mark of a print begun and failed: still none printed), deletes
// it, or does nothing. Over a change the list shows, or a deletion, nothing is deleted and B is
// told so plainly; otherwise B's deletion goes through.
TEST_F(DesksTest, ADeletionOfADocumentIsRefusedOnlyWhenAnotherDeskChangedWhatTheListShowed)
{
    suite_test::WaiveCompanyFileRule(u"payments.paid-rows"_s,
                                     u"the paid amount is written by hand, as another desk's payment would write it"_s);
    const struct {
        const char *name;
        const char16_t *rodzaj, *tabela, *kod; // the kind B deletes, its table and its code
        const char16_t *sql;                   // what the other desk writes of document ? (bound: 5,00 zł if
                                               // asked for, and its ID); "DELETE": it deletes it as B does
        bool odmowa;                           // B is refused
    } cases[] = {
        {"a sale paid", u"sale", u"dokumenty_sprzedazy", u"FVS",
         u"UPDATE dokumenty_sprzedazy SET ILE_ZAPLACONO=?, ZAPLACONY=0 WHERE ID=?", true},
        {"a sale's receipt printed", u"sale", u"dokumenty_sprzedazy", u"FVS",
         u"UPDATE dokumenty_sprzedazy SET FISKALNY=1 WHERE ID=?", true},
        {"a sale's buyer renamed", u"sale", u"dokumenty_sprzedazy", u"FVS",
         u"UPDATE dokumenty_sprzedazy SET KLIENT_NAZWA='Inny odbiorca' WHERE ID=?", true},
        {"a sale deleted", u"sale", u"dokumenty_sprzedazy", u"FVS", u"DELETE", true},
        {"a sale's payment day", u"sale", u"dokumenty_sprzedazy", u"FVS",
         u"UPDATE dokumenty_sprzedazy SET DATA_ZAPLATY='2020-01-01' WHERE ID=?", false},
        {"a sale's print begun and failed", u"sale", u"dokumenty_sprzedazy", u"FVS",
         u"UPDATE dokumenty_sprzedazy SET FISKALNY=0 WHERE ID=? AND FISKALNY IS NULL", false},
        {"a sale alone", u"sale", u"dokumenty_sprzedazy", u"FVS", nullptr, false},
        {"a purchase's supplier number", u"purchase", u"dokumenty_zakupu", u"FVZ",
         u"UPDATE dokumenty_zakupu SET NR_DOKUMENTU_DOSTAWCY='FA 9' WHERE ID=?", true},
        {"a purchase alone", u"purchase", u"dokumenty_zakupu", u"FVZ", nullptr, false},
        {"a PW's value", u"pw", u"DOK_MAG_WEW", u"PW", u"UPDATE DOK_MAG_WEW SET WARTOSC_NETTO=? WHERE ID=?", true},
        {"a PW alone", u"pw", u"DOK_MAG_WEW", u"PW", nullptr, false},
        {"a move's value", u"mm", u"MM", nullptr, u"UPDATE MM SET WARTOSC_NETTO=? WHERE ID=?", true},
        {"a move alone", u"mm", u"MM", nullptr, nullptr, false},
        {"an order's supplier renamed", u"order", u"DOKUMENTY_ZAMOWIENIA", u"ZDD",
         u"UPDATE DOKUMENTY_ZAMOWIENIA SET KLIENT_NAZWA='Inny dostawca' WHERE ID=?", true},
        {"an order alone", u"order", u"DOKUMENTY_ZAMOWIENIA", u"ZDD", nullptr, false},
    };
    const QString odmowa =
        common::TekstUsunieciaNaInnymStanowisku(u"Ten dokument"_s, common::Rodzaj::Meski);
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString tabela = QString::fromUtf16(c.tabela), rodzaj = QString::fromUtf16(c.rodzaj);
        auto zapisuje = biurko({u"documents"_s, u"5"_s, u"0"_s});
        ASSERT_TRUE(zapisuje->waitForFinished(60000));
        qint32 id = 0;
        {
            auto db = Database::open(plik);
            id = db->scalar(u"SELECT MAX(ID) AS \"m [INTEGER]\" FROM %1%2"_s.arg(
                                tabela, c.kod ? u" WHERE RODZAJ='%1'"_s.arg(QString::fromUtf16(c.kod)) : QString()))
                     .toInt();
        }
        const QString a = u"A%1"_s.arg(++n), b = u"B%1"_s.arg(n);
        auto usuwa = biurko({u"remove"_s, rodzaj, QString::number(id), dir.path(), b});
        ASSERT_TRUE(czekajNaGotowe({b}));
        const QString sql = c.sql ? QString::fromUtf16(c.sql) : QString();
        std::unique_ptr<QProcess> inny;
        if (sql == u"DELETE"_s) {
            inny = biurko({u"remove"_s, rodzaj, QString::number(id), dir.path(), a});
            ASSERT_TRUE(czekajNaGotowe({a}));
        } else if (!sql.isEmpty()) {
            auto db = Database::open(plik);
            db->execute(sql, sql.count(u'?') == 2 ? QVariantList{QVariant::fromValue(Currency::fromUnits(5)), id}
                                                  : QVariantList{id});
        }
        ASSERT_TRUE(poKolei({{a, inny.get()}, {b, usuwa.get()}}));
        if (inny) {
            EXPECT_EQ(wyjscie(*inny), QStringList{u"DONE"_s});
        }
        const QStringList powiedziano = wyjscie(*usuwa);
        auto db = Database::open(plik);
        const bool jest = db->scalar(u"SELECT ID FROM %1 WHERE ID=?"_s.arg(tabela), {id}).isValid();
        if (c.odmowa) {
            EXPECT_TRUE(powiedziano.size() == 2 && powiedziano[0].startsWith(u"BOX "_s)
                        && powiedziano[0].contains(odmowa) && powiedziano[1] == u"DONE"_s)
                << powiedziano.join(u'\n').toStdString();
            EXPECT_EQ(jest, sql != u"DELETE"_s) << "the document stays as the other desk left it";
        } else {
            EXPECT_EQ(powiedziano, QStringList{u"DONE"_s}) << powiedziano.join(u'\n').toStdString();
            EXPECT_FALSE(jest) << "the document is deleted";
        }
        bezPolowek(*db);
    }
}

// Desk B reads a list of customers, goods, a dictionary's rows or the warehouses and chooses a row
// to delete; meanwhile another desk changes what the list shows of it, deletes it, writes a column
// the list does not show (or the total of the goods' lots, which another lot's stock moves), or
// does nothing. Over a change the list shows, or a deletion, nothing is deleted and B is told so
// plainly; otherwise the row is deleted.
TEST_F(DesksTest, ADeletionOfACardOrDictionaryRowIsRefusedOnlyWhenAnotherDeskChangedWhatTheListShowed)
{
    const auto kw = [](const char *t) {
        return QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(t)));
    };
    {
        auto db = Database::open(plik);
        // none of these may go for being the last row of its dictionary
        db->insert(u"grupy_kontrahentow"_s, {{u"NAZWA"_s, u"Detal"_s}});
        db->insert(u"dzialy_towarowe"_s, {{u"NAZWA"_s, u"Inne"_s}});
        db->insert(u"Kursy_walut"_s, {{u"NAZWA"_s, u"USD"_s}, {u"KURS1"_s, kw("400")}, {u"KURS2"_s, kw("410")}});
    }
    const platform::db::FieldValues towar{{u"INDEKS"_s, u"T9"_s},         {u"NAZWA"_s, u"Towar T"_s},
                                          {u"JM"_s, u"szt"_s},            {u"ILOSC"_s, kw("0")},
                                          {u"ILOSC_CALKOWITA"_s, kw("0")}, {u"CENA_ZAKUPU_N"_s, kw("1")},
                                          {u"CENA_ZAKUPU_B"_s, kw("1.23")}, {u"CENA_SN_1"_s, kw("2")},
                                          {u"CENA_SB_1"_s, kw("2.46")},    {u"VAT_Z"_s, u"23"_s},
                                          {u"VAT_S"_s, u"23"_s},           {u"NR_MAGAZYNU"_s, 1}};
    const platform::db::FieldValues usluga{{u"NAZWA"_s, u"Transport"_s}, {u"INDEKS"_s, u"U1"_s},
                                           {u"CENA_SN"_s, kw("10")},         {u"CENA_SB"_s, kw("12.30")},
                                           {u"VAT_S"_s, u"23"_s},            {u"JM"_s, u"km"_s}};
    const struct {
        const char *name;
        const char16_t *rodzaj, *tabela;
        platform::db::FieldValues wiersz;
        const char16_t *sql; // what the other desk writes of row ? (none: nothing)
        const char16_t *ten; // who B's refusal speaks of; none: B deletes it
        common::Rodzaj rodzajTego = common::Rodzaj::Meski;
    } cases[] = {
        {"a customer's street", u"kontrahent", u"KONTRAHENCI", {{u"NAZWA"_s, u"Hurtownia Beta"_s}},
         u"UPDATE KONTRAHENCI SET ULICA='Nowa 1' WHERE ID=?", u"Ten kontrahent"},
        {"a customer deleted", u"kontrahent", u"KONTRAHENCI", {{u"NAZWA"_s, u"Hurtownia Beta"_s}},
         u"DELETE FROM KONTRAHENCI WHERE ID=?", u"Ten kontrahent"},
        {"a customer marked chosen", u"kontrahent", u"KONTRAHENCI", {{u"NAZWA"_s, u"Hurtownia Beta"_s}},
         u"UPDATE KONTRAHENCI SET WYBRANY=1 WHERE ID=?", nullptr},
        {"a customer alone", u"kontrahent", u"KONTRAHENCI", {{u"NAZWA"_s, u"Hurtownia Beta"_s}}, nullptr, nullptr},
        {"a goods' name", u"towar", u"towary", towar, u"UPDATE towary SET NAZWA='Towar X' WHERE ID=?", u"Ten towar"},
        {"a goods' price", u"towar", u"towary", towar, u"UPDATE towary SET CENA_SN_1=3 WHERE ID=?", u"Ten towar"},
        {"goods deleted", u"towar", u"towary", towar, u"DELETE FROM towary WHERE ID=?", u"Ten towar"},
        {"a goods' price the list does not show", u"towar", u"towary", towar,
         u"UPDATE towary SET CENA_SN_2=3 WHERE ID=?", nullptr},
        {"the total of the goods' lots", u"towar", u"towary", towar,
         u"UPDATE towary SET ILOSC_CALKOWITA=ILOSC_CALKOWITA+1 WHERE ID=?", nullptr},
        {"goods alone", u"towar", u"towary", towar, nullptr, nullptr},
        {"a group renamed", u"grupa", u"grupy_kontrahentow", {{u"NAZWA"_s, u"Hurt"_s}},
         u"UPDATE grupy_kontrahentow SET NAZWA='Hurt A' WHERE ID=?", u"Ten wpis"},
        {"a group deleted", u"grupa", u"grupy_kontrahentow", {{u"NAZWA"_s, u"Hurt"_s}},
         u"DELETE FROM grupy_kontrahentow WHERE ID=?", u"Ten wpis"},
        {"a group alone", u"grupa", u"grupy_kontrahentow", {{u"NAZWA"_s, u"Hurt"_s}}, nullptr, nullptr},
        {"a department's description", u"dzial", u"dzialy_towarowe", {{u"NAZWA"_s, u"Chemia"_s}},
         u"UPDATE dzialy_towarowe SET OPIS='nowy' WHERE ID=?", u"Ten dział"},
        {"a department alone", u"dzial", u"dzialy_towarowe", {{u"NAZWA"_s, u"Chemia"_s}}, nullptr, nullptr},
        {"a threshold's discount", u"prog", u"rabat_progowy", {{u"PROG"_s, kw("1000")}, {u"RABAT"_s, kw("5")}},
         u"UPDATE rabat_progowy SET RABAT=7 WHERE ID=?", u"Ten próg"},
        {"a threshold alone", u"prog", u"rabat_progowy", {{u"PROG"_s, kw("1000")}, {u"RABAT"_s, kw("5")}}, nullptr,
         nullptr},
        {"a rate's second rate", u"kurs", u"Kursy_walut",
         {{u"NAZWA"_s, u"EUR"_s}, {u"KURS1"_s, kw("430")}, {u"KURS2"_s, kw("440")}},
         u"UPDATE Kursy_walut SET KURS2=450 WHERE ID=?", u"Ten kurs"},
        {"a rate alone", u"kurs", u"Kursy_walut",
         {{u"NAZWA"_s, u"EUR"_s}, {u"KURS1"_s, kw("430")}, {u"KURS2"_s, kw("440")}}, nullptr, nullptr},
        {"a warehouse's phone", u"magazyn", u"magazyny", {{u"NAZWA"_s, u"Filia"_s}, {u"NR_KASY"_s, 1}},
         u"UPDATE magazyny SET TELEFON='555' WHERE ID=?", u"Ten magazyn"},
        {"a warehouse's counter", u"magazyn", u"magazyny", {{u"NAZWA"_s, u"Filia"_s}, {u"NR_KASY"_s, 1}},
         u"UPDATE magazyny SET Faktura=7 WHERE ID=?", nullptr},
        {"a warehouse alone", u"magazyn", u"magazyny", {{u"NAZWA"_s, u"Filia"_s}, {u"NR_KASY"_s, 1}}, nullptr,
         nullptr},
        {"a service's price", u"usluga", u"uslugi", usluga, u"UPDATE uslugi SET CENA_SN=11 WHERE ID=?", u"Ta usługa",
         common::Rodzaj::Zenski},
        {"a service deleted", u"usluga", u"uslugi", usluga, u"DELETE FROM uslugi WHERE ID=?", u"Ta usługa",
         common::Rodzaj::Zenski},
        {"a service alone", u"usluga", u"uslugi", usluga, nullptr, nullptr},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString tabela = QString::fromUtf16(c.tabela), b = u"B%1"_s.arg(++n);
        qint32 id = 0;
        {
            auto db = Database::open(plik);
            id = qint32(db->insert(tabela, c.wiersz));
        }
        auto usuwa = biurko({u"remove"_s, QString::fromUtf16(c.rodzaj), QString::number(id), dir.path(), b});
        ASSERT_TRUE(czekajNaGotowe({b}));
        if (c.sql) {
            auto db = Database::open(plik);
            db->execute(QString::fromUtf16(c.sql), {id});
        }
        ASSERT_TRUE(poKolei({{b, usuwa.get()}}));
        const QStringList powiedziano = wyjscie(*usuwa);
        auto db = Database::open(plik);
        const bool jest = db->scalar(u"SELECT ID FROM %1 WHERE ID=?"_s.arg(tabela), {id}).isValid();
        if (c.ten) {
            const QString odmowa =
                common::TekstUsunieciaNaInnymStanowisku(QString::fromUtf16(c.ten), c.rodzajTego);
            EXPECT_TRUE(powiedziano.size() == 2 && powiedziano[0].startsWith(u"BOX "_s)
                        && powiedziano[0].contains(odmowa) && powiedziano[1] == u"DONE"_s)
                << powiedziano.join(u'\n').toStdString();
            EXPECT_EQ(jest, !QString::fromUtf16(c.sql).startsWith(u"DELETE"_s)) << "the row stays as changed";
        } else {
            EXPECT_EQ(powiedziano, QStringList{u"DONE"_s}) << powiedziano.join(u'\n').toStdString();
            EXPECT_FALSE(jest) << "the row is deleted";
        }
        db->execute(u"DELETE FROM %1 WHERE ID=?"_s.arg(tabela), {id}); // the next case stores it anew
    }
}

// Desk B shows the main warehouse in its window and changes its name; meanwhile desk A issues
// an invoice, which takes the warehouse's next invoice number. B's save writes the name and
// leaves the counter as A moved it, so the next invoice does not get A's number again.
TEST_F(DesksTest, AWarehouseChangeLeavesTheCounterAnotherDeskMovedMeanwhile)
{
    const auto licznik = [&] {
        auto db = Database::open(plik);
        return db->scalar(u"SELECT Faktura FROM magazyny WHERE ID=1"_s).toInt();
    };
    const int przed = licznik();
    auto b = biurko({u"stale"_s, u"magazyn"_s, u"1"_s, u"txtnazwa"_s, u"Centrala"_s, dir.path(), u"B"_s});
    ASSERT_TRUE(czekajNaGotowe({u"B"_s}));
    auto a = biurko({u"issue"_s, u"D1"_s, u"1"_s, dir.path(), u"A"_s});
    ASSERT_TRUE(a->waitForFinished(30000));
    ASSERT_EQ(wyjscie(*a), QStringList{u"SAVED D1"_s});
    ASSERT_EQ(licznik(), przed + 1);
    ASSERT_TRUE(poKolei({{u"B"_s, b.get()}}));
    EXPECT_EQ(wyjscie(*b), QStringList{u"DONE"_s});
    auto db = Database::open(plik);
    EXPECT_EQ(db->scalar(u"SELECT NAZWA FROM magazyny WHERE ID=1"_s).toString(), u"Centrala"_s);
    EXPECT_EQ(licznik(), przed + 1);
}

// Desks A and B show the company's data for a change; A changes the street and presses OK first,
// B changes the town. B's OK finds the street stored is no longer the one it showed: nothing of
// B's is written, A's street stays and B is told the stored street.
TEST_F(DesksTest, AChangeOfTheCompanysDataOverAnotherDesksChangeIsRefusedWithTheStoredValues)
{
    {
        auto db = Database::open(plik);
        db->execute(u"UPDATE firma SET NAZWA = 'Hurtownia', NR_DOMU = '5', BANK_NAZWA = 'Bank', "
                    "BANK_KONTO = '1'"_s);
    }
    auto a = biurko({u"stale"_s, u"firma"_s, u"0"_s, u"txtulica"_s, u"Polna"_s, dir.path(), u"A"_s});
    auto b = biurko({u"stale"_s, u"firma"_s, u"0"_s, u"txtmiasto"_s, u"Tarnów"_s, dir.path(), u"B"_s});
    ASSERT_TRUE(czekajNaGotowe({u"A"_s, u"B"_s}));
    ASSERT_TRUE(poKolei({{u"A"_s, a.get()}, {u"B"_s, b.get()}}));
    EXPECT_EQ(wyjscie(*a), QStringList{u"DONE"_s});
    const QStringList powiedziano = wyjscie(*b);
    const QString tekst = common::TekstZmianyNaInnymStanowisku(u"Dane"_s, common::Rodzaj::Mnogi,
                                                               u"Zapisane dane: Ulica „Polna”."_s)
                              .replace(u"\r\n"_s, u" | "_s);
    EXPECT_TRUE(powiedziano.size() == 2 && powiedziano[0].startsWith(u"BOX "_s) && powiedziano[0].contains(tekst)
                && powiedziano[1] == u"DONE"_s)
        << powiedziano.join(u'\n').toStdString();
    auto db = Database::open(plik);
    EXPECT_EQ(db->scalar(u"SELECT ULICA FROM firma"_s).toString(), u"Polna"_s);
    EXPECT_EQ(db->scalar(u"SELECT MIASTO FROM firma"_s).toString(), u"Kraków"_s);
}

} // namespace
