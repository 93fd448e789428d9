// The completion of payments on two desks at once (magazyn_completion_desk processes on one
// company file), each handing its cash payment to the real kasa: whatever order they save in,
// kasa holds one KW for each payment stored and the purchase's paid amount is their sum.

#include "magazyn/settlements/tests/SettlementsFixture.h"
#include "tests/support/CompanyFileCheck.h"

#include "kasa/tests/support/FirmaTestowa.h"
#include "magazyn/core/basMain.h"
#include "tests/support/Desks.h"

#include <QProcess>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
namespace desks = testing_support::desks;

namespace {

class PaymentCompletionDesksTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        kasa = dir.filePath(u"kasa.mdb"_s);
        kasa_test::NowaFirma(kasa);
        basMain::SetParametr(u"wystaw_kasa"_s, true);
        basMain::SetParametr(u"baza_kasa"_s, kasa);
    }

    // A desk paying `wplata` on the first unpaid purchase; see CompletionDesk.cpp.
    std::unique_ptr<QProcess> desk(const QString &name, const QString &czekaj, const QString &wplata,
                                   const QString &wynik)
    {
        auto p = desks::startDesk(QStringLiteral(COMPLETION_DESK),
                                  {db->path(), dir.path(), name, czekaj, wplata, wynik}, dir.path());
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // Lets the desk go on and waits for its end; what it printed besides "DONE" fails the test.
    void doKonca(QProcess &p, const QString &name)
    {
        QFile go(QDir(dir.path()).filePath(u"go-"_s + name));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        ASSERT_TRUE(p.waitForFinished(60000));
        const QStringList linie = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(linie, QStringList{u"DONE"_s}) << name.toStdString();
    }

    // The KW slips kasa stored, oldest first.
    QList<Currency> slipy()
    {
        QList<Currency> w;
        auto k = platform::db::Database::open(kasa);
        for (platform::db::RecordSet rs = k->query(u"SELECT WARTOSC FROM KPKW WHERE RODZAJ='KW' ORDER BY ID"_s);
             !rs.eof(); rs.next())
            w << rs.getCurrency(0);
        return w;
    }

    QString kasa;
};

// A purchase of 24,60. Each row: what desk A pays and desk B pays, and whether B reads its list
// before A saves (B is then told what remains now and decides again) or while A's slip is being
// asked for, its payment already stored.
TEST_F(PaymentCompletionDesksTest, EveryStoredPaymentHasItsOneSlip)
{
    const struct {
        const char *name;
        const char *a, *b;
        bool bWhileAsking; // B lists and pays while A's question waits
        const char *wynikB;
        QList<const char *> slipy;
        const char *zaplacono;
    } cases[] = {
        {"A pays in full, B's list still shows 24,60 due", "24,60", "10", false, "paid", {"24.60"}, "24.60"},
        {"10,00 on each desk, both lists read first", "10", "10", false, "changed", {"10", "10"}, "20"},
        {"B pays 10,00 while A's slip of 10,00 is asked for", "10", "10", true, "stored", {"10", "10"}, "20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // each case starts afresh: the documents with their payment records, the desk with its slips
        db->executeScript(u"DELETE FROM dokumenty_zakupu; DELETE FROM WPLATY_DOKUMENTOW; "
                          "DELETE FROM PLATNOSCI_PRZEKAZANE"_s);
        for (const QString &f : QDir(dir.path()).entryList({u"go*"_s, u"ready-*"_s}, QDir::Files))
            QFile::remove(dir.filePath(f));
        platform::db::Database::open(kasa)->executeScript(
            u"DELETE FROM KPKW_LISTA; DELETE FROM KPKW; UPDATE KASY SET STAN = 0"_s);
        const qint32 id = zakup(u"FVZ"_s, u"1/2025"_s, {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(cur("24.60"))}});

        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        if (c.bWhileAsking) {
            auto deskA = desk(u"A"_s, u"question"_s, a, u"stored"_s);
            ASSERT_TRUE(desks::allReady(dir.path(), {u"A"_s}));
            auto deskB = desk(u"B"_s, u"none"_s, b, QString::fromLatin1(c.wynikB));
            ASSERT_TRUE(deskB->waitForFinished(60000));
            EXPECT_EQ(QString::fromUtf8(deskB->readAllStandardOutput()).trimmed(), u"DONE"_s);
            doKonca(*deskA, u"A"_s);
        } else {
            auto deskA = desk(u"A"_s, u"list"_s, a, u"stored"_s);
            auto deskB = desk(u"B"_s, u"list"_s, b, QString::fromLatin1(c.wynikB));
            ASSERT_TRUE(desks::allReady(dir.path(), {u"A"_s, u"B"_s}));
            doKonca(*deskA, u"A"_s);
            doKonca(*deskB, u"B"_s);
        }

        QList<Currency> oczekiwane;
        Currency suma;
        for (const char *k : c.slipy) {
            oczekiwane << cur(k);
            suma += cur(k);
        }
        EXPECT_EQ(slipy(), oczekiwane);
        const Currency zaplacono = kolumna(u"dokumenty_zakupu"_s, id, u"ILE_ZAPLACONO"_s).value<Currency>();
        EXPECT_EQ(zaplacono, cur(c.zaplacono));
        EXPECT_EQ(zaplacono, suma) << "paid as the slips sum";
    }
}

} // namespace
