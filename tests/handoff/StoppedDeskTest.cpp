// A desk that stops after its save's commit and before kasa stored the slip (or przelewy the
// transfer): the save noted the payment as due, and the desk's next start hands it over by the
// identity it was noted with, once, and says so. Another desk leaves it alone. The desks are
// magazyn_handoff_desk processes on one company file, handing their cash payments to kasa's file
// and their transfers to the przelewy program.

#include "tests/handoff/PaidDocumentsFixture.h"

#include "tests/support/Desks.h"
#include "tests/support/QtPrint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
namespace desks = testing_support::desks;

namespace {

class StoppedDeskTest : public PaidDocumentsTest {
protected:
    // The desk `name` running `arguments` (see HandOffDesk.cpp), stopped after its commit when
    // `zatrzymaj`; what it printed, its exit code last ("exit 3" for a stop).
    QString desk(const QString &name, const QStringList &arguments, bool zatrzymaj = false)
    {
        if (zatrzymaj)
            qputenv("SUITE_DESK_EXIT_BEFORE_HANDOFF", "1");
        auto p = start(name, arguments);
        if (zatrzymaj)
            qunsetenv("SUITE_DESK_EXIT_BEFORE_HANDOFF");
        EXPECT_TRUE(p->waitForFinished(60000)) << name.toStdString();
        QStringList linie = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        linie << u"exit %1"_s.arg(p->exitCode());
        return linie.join(u'\n');
    }
    std::unique_ptr<QProcess> start(const QString &name, const QStringList &arguments)
    {
        auto p = desks::startDesk(QStringLiteral(HANDOFF_DESK), QStringList{db->path(), kasa, name} + arguments,
                                  dir.path());
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // For each paid document ("FVZ 3/2026"), what kasa and przelewy hold for it (a KW or transfer out
    // for a purchase, a KP in for a sale) and what the document counts as paid: the two sides of
    // the invariant.
    std::map<QString, std::pair<Currency, Currency>> kasaIDokumenty()
    {
        std::map<QString, std::pair<Currency, Currency>> w;
        const auto dodaj = [&w](const QString &klucz, Currency kwota, bool wyplata) {
            const QJsonArray t = QJsonDocument::fromJson(klucz.toUtf8()).array();
            const QString dokument = t.at(1).toString(), numer = t.at(2).toString();
            const bool zakup = dokument.startsWith(u"dokumenty_zakupu"_s);
            w[dokument.section(u'/', 1) + u' ' + numer].first += wyplata == zakup ? kwota : Currency() - kwota;
        };
        auto k = platform::db::Database::open(kasa);
        for (auto rs = k->query(u"SELECT RODZAJ, WARTOSC, ID_PLATNOSCI FROM KPKW"_s); !rs.eof(); rs.next())
            dodaj(rs.getString(2), rs.getCurrency(1), rs.getString(0) == u"KW"_s);
        auto p = platform::db::Database::open(przelewy);
        for (auto rs = p->query(u"SELECT WARTOSC, ID_PLATNOSCI FROM PRZELEWY"_s); !rs.eof(); rs.next())
            dodaj(rs.getString(1), rs.getCurrency(0), true);
        for (const QString &t : {u"dokumenty_zakupu"_s, u"dokumenty_sprzedazy"_s})
            for (auto rs = db->query(u"SELECT RODZAJ, NR_ROZSZERZENIE, ILE_ZAPLACONO FROM %1"_s.arg(t)); !rs.eof();
                 rs.next())
                w[rs.getString(0) + u' ' + rs.getString(1)].second += rs.getCurrency(2);
        return w;
    }

    // "12,34" of 1234 grosze, as typed.
    static QString zl(qint64 grosze) { return u"%1,%2"_s.arg(grosze / 100).arg(grosze % 100, 2, 10, QChar(u'0')); }

    qint32 ostatniZakup(const QString &numer)
    {
        return db
            ->scalar(u"SELECT MAX(ID) AS \"m [INTEGER]\" FROM dokumenty_zakupu WHERE NR_ROZSZERZENIE=?"_s, {numer})
            .toInt();
    }
};

constexpr auto Dokonczono =
    "Dokończono przekazanie płatności, których przekazania nie "
    "potwierdzono przed przerwaniem pracy programu. Program Duve zapisał każdą z nich raz:";
constexpr auto DokonczonoPrzelew =
    "Dokończono przekazanie płatności, których przekazania nie "
    "potwierdzono przed przerwaniem pracy programu. Program Dadudude zapisał każdą z nich raz:";

// One row: what the stopped desk saved after a cash purchase of 96,26 was stored and handed over,
// the slips kasa holds after the stop and after its next start, and what the finished slip is said
// as.
struct Przypadek {
    const char *name;
    QStringList zapis; // the desk's save; "<id>" stands for the paid purchase stored first
    QStringList poZatrzymaniu, poStarcie;
    QString zaplata;     // the saved document, as stored
    QString powiedziane; // "%1" the day
    const char *dokonczono = Dokonczono;
};
void PrintTo(const Przypadek &p, std::ostream *os) { *os << p.name; }

const Przypadek Przypadki[] = {
    {"a paid cash purchase raised 96,26 -> 108,81, the rest paid now",
     {u"zmiana"_s, u"<id>"_s, u"88,46"_s},
     {u"KW 96,26"_s},
     {u"KW 96,26"_s, u"KW 12,55"_s},
     u"108,81 z 108,81 zapłacony"_s,
     u"KW na kwotę 12,55 zł z dnia %1 za dokument FVZ "_s},
    {"a new cash purchase's own KW of 63,05",
     {u"zakup"_s, u"51,26"_s, u"63,05"_s},
     {u"KW 96,26"_s},
     {u"KW 96,26"_s, u"KW 63,05"_s},
     u"63,05 z 63,05 zapłacony"_s,
     u"KW na kwotę 63,05 zł z dnia %1 za dokument FVZ "_s},
    {"a cash sale's KP of 24,60",
     {u"sprzedaz"_s, u"S1"_s, u"2"_s},
     {u"KW 96,26"_s},
     {u"KW 96,26"_s, u"KP 24,60"_s},
     u"24,60 z 24,60 zapłacony"_s,
     u"KP na kwotę 24,60 zł z dnia %1 za dokument "_s},
    {"a new purchase's transfer of 63,05",
     {u"przelew"_s, u"51,26"_s, u"63,05"_s},
     {u"KW 96,26"_s},
     {u"KW 96,26"_s, u"przelew 63,05"_s},
     u"63,05 z 63,05 zapłacony"_s,
     u"Przelew na kwotę 63,05 zł z dnia %1 za dokument FVZ "_s,
     DokonczonoPrzelew},
};

class StoppedDeskCase : public StoppedDeskTest, public ::testing::WithParamInterface<Przypadek> { };

TEST_P(StoppedDeskCase, TheNextStartHandsOverWhatTheStoppedDeskLeftDueOnce)
{
    const Przypadek &c = GetParam();
    towar(u"S1"_s, u"Towar S"_s, "50", "10");
    const PurchaseForm f = zakup(u"Gotówka"_s, "1", "78,26", u"96,26"_s);
    wystaw();
    ASSERT_TRUE(savePurchase(serwer, f));
    ASSERT_EQ(slipy(), QStringList{u"KW 96,26"_s});

    QStringList zapis = c.zapis;
    zapis.replaceInStrings(u"<id>"_s, QString::number(ostatni()));
    EXPECT_EQ(desk(u"A"_s, zapis, true).toStdString(), "exit 3") << "stopped before kasa was called";
    const bool sprzedaz = zapis.first() == u"sprzedaz"_s;
    EXPECT_EQ(
        zaplata(sprzedaz ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s, sprzedaz ? ostatnia() : ostatni()),
        c.zaplata);
    EXPECT_EQ(slipy(), c.poZatrzymaniu);

    // another desk's start (what its payment completion runs too) leaves A's due slip alone
    EXPECT_EQ(desk(u"B"_s, {u"start"_s}).toStdString(), "DONE\nexit 0");
    EXPECT_EQ(slipy(), c.poZatrzymaniu);

    // A starts again: the slip goes to kasa, and the clerk is told
    const QString a = desk(u"A"_s, {u"start"_s});
    EXPECT_EQ(slipy(), c.poStarcie);
    EXPECT_TRUE(a.contains(QString::fromUtf8(c.dokonczono))) << a.toStdString();
    EXPECT_TRUE(a.contains(c.powiedziane.arg(dzis()))) << a.toStdString();
    EXPECT_TRUE(a.endsWith(u"DONE\nexit 0"_s)) << a.toStdString();

    // and once only: its next start finds nothing due
    EXPECT_EQ(desk(u"A"_s, {u"start"_s}).toStdString(), "DONE\nexit 0");
    EXPECT_EQ(slipy(), c.poStarcie);
    for (const auto &[dokument, strony] : kasaIDokumenty())
        EXPECT_EQ(strony.first, strony.second) << dokument.toStdString() << ": kasa holds what it counts as paid";
}

INSTANTIATE_TEST_SUITE_P(Zapisy, StoppedDeskCase, ::testing::ValuesIn(Przypadki));

// The payment completion at a desk that stops once its payment is committed, before kasa stored
// the KW: the desk's next start hands it over.
TEST_F(StoppedDeskTest, APaymentCompletedAtAStoppedDeskIsFinishedByItsNextStart)
{
    ASSERT_TRUE(savePurchase(serwer, zakup(u"Gotówka"_s, "1", "20,00", u"0,00"_s)));
    ASSERT_EQ(zaplata(u"dokumenty_zakupu"_s, ostatni()), u"0,00 z 24,60 niezapłacony"_s);
    qputenv("SUITE_DESK_EXIT_BEFORE_HANDOFF", "1");
    auto a = desks::startDesk(QStringLiteral(COMPLETION_DESK),
                              {db->path(), dir.path(), u"A"_s, u"none"_s, u"10"_s, u"stored"_s}, dir.path());
    qunsetenv("SUITE_DESK_EXIT_BEFORE_HANDOFF");
    ASSERT_TRUE(a->waitForFinished(60000));
    EXPECT_EQ(a->exitCode(), 3) << "stopped before kasa was called";
    EXPECT_EQ(zaplata(u"dokumenty_zakupu"_s, ostatni()), u"10,00 z 24,60 niezapłacony"_s);
    EXPECT_EQ(slipy(), QStringList());

    EXPECT_EQ(desk(u"B"_s, {u"start"_s}).toStdString(), "DONE\nexit 0");
    EXPECT_EQ(slipy(), QStringList());
    const QString start = desk(u"A"_s, {u"start"_s}); // the completion desk A starting again
    EXPECT_TRUE(start.contains(QString::fromUtf8(Dokonczono))) << start.toStdString();
    EXPECT_EQ(slipy(), QStringList{u"KW 10,00"_s});
    EXPECT_EQ(desk(u"A"_s, {u"start"_s}).toStdString(), "DONE\nexit 0");
    EXPECT_EQ(slipy(), QStringList{u"KW 10,00"_s});
}

// Desks killed at random moments while they issue cash purchases and purchases paid by transfer,
// raise them and issue cash sales, each started again after it stopped: kasa and przelewy hold for each document what the document counts as
// paid, nothing twice. Rounds: HANDOFF_KILL_ROUNDS (scripts/handoff_kills.sh), a few here.
TEST_F(StoppedDeskTest, DesksKilledAtRandomLeaveKasaHoldingWhatEachDocumentCountsAsPaid)
{
    const int rundy =
        qEnvironmentVariableIsSet("HANDOFF_KILL_ROUNDS") ? qEnvironmentVariableIntValue("HANDOFF_KILL_ROUNDS") : 4;
    const quint32 ziarno = qEnvironmentVariableIsSet("HANDOFF_KILL_SEED")
        ? quint32(qEnvironmentVariableIntValue("HANDOFF_KILL_SEED"))
        : QRandomGenerator::global()->generate();
    SCOPED_TRACE(u"seed %1"_s.arg(ziarno).toStdString());
    QRandomGenerator los(ziarno);
    towar(u"S1"_s, u"Towar S"_s, "100000", "10");
    QStringList numery; // the purchases stored so far
    int zabite = 0, zatrzymane = 0, dokonczone = 0;
    for (int r = 0; r < rundy; ++r) {
        numery = {};
        for (auto rs = db->query(u"SELECT NR_ROZSZERZENIE FROM dokumenty_zakupu ORDER BY ID"_s); !rs.eof();
             rs.next())
            numery << rs.getString(0);
        const qint64 grosze = 1000 + los.bounded(9000); // the net of a new line, or what a raise adds
        QStringList zapis;
        switch (numery.isEmpty() ? 0 : los.bounded(4)) {
        case 0: // paid in full
            zapis = {u"zakup"_s, zl(grosze), zl((grosze * 123 + 50) / 100)};
            break;
        case 3: // paid in full by transfer
            zapis = {u"przelew"_s, zl(grosze), zl((grosze * 123 + 50) / 100)};
            break;
        case 1: {
            const qint32 id = ostatniZakup(numery.at(los.bounded(qint32(numery.size()))));
            const Currency przed =
                db->query(u"SELECT WARTOSC_NETTO FROM dokumenty_zakupu WHERE ID=?"_s, {id}).getCurrency(0);
            zapis = {u"zmiana"_s, QString::number(id), zl(przed.raw() / (Currency::Scale / 100) + grosze)};
            break;
        }
        default: zapis = {u"sprzedaz"_s, u"S1"_s, QString::number(1 + los.bounded(5))};
        }
        const QString name = u"D%1"_s.arg(los.bounded(2));
        const bool zatrzymaj = r == 0 || los.bounded(3) == 0; // the first round always stops
        if (zatrzymaj) {
            desk(name, zapis, true);
            ++zatrzymane;
        } else {
            auto p = start(name, zapis);
            if (!p->waitForFinished(int(los.bounded(250)))) { // mostly within its save or hand-off
                p->kill();
                p->waitForFinished(10000);
                ++zabite;
            }
        }
        const QString a = desk(name, {u"start"_s});
        if (a.contains(QString::fromUtf8(Dokonczono)) || a.contains(QString::fromUtf8(DokonczonoPrzelew)))
            ++dokonczone;
        EXPECT_TRUE(a.endsWith(u"DONE\nexit 0"_s)) << a.toStdString();
    }
    // every desk started once more: nothing left due anywhere
    for (const QString &name : {u"D0"_s, u"D1"_s})
        desk(name, {u"start"_s});
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PLATNOSCI_PRZEKAZANE WHERE NALEZNE=1"_s).toInt(), 0);
    Currency razem;
    for (const auto &[dokument, strony] : kasaIDokumenty()) {
        EXPECT_EQ(strony.first, strony.second) << dokument.toStdString() << ": kasa holds what it counts as paid";
        razem += strony.first;
    }
    std::printf("seed %u, rounds %d: %d killed at random, %d stopped after the commit, %d starts finished a slip; "
                "kasa and przelewy hold %s zł for %zu documents (%d transfers)\n",
                ziarno, rundy, zabite, zatrzymane, dokonczone, qPrintable(platform::text::formatMoney(razem)),
                kasaIDokumenty().size(),
                platform::db::Database::open(przelewy)->scalar(u"SELECT COUNT(*) FROM PRZELEWY"_s).toInt());
}

} // namespace
