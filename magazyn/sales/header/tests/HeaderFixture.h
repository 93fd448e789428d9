/*
 * Lets the header dialog be tested without a real editor window. TestEditor answers the dialog
 * from plain public fields and stores what is written back in those same fields, so a test sets
 * them before the dialog runs and reads them afterwards. HeaderTest opens a copied company
 * database in a temporary directory and hands it to the code under test through the global state
 * g(), which is reset before and after each test.
 */
#pragma once
// A test editor for the header dialog, one for each of the three editors, and a fresh company
// database with distinct counters.

#include "magazyn/core/Globals.h"
#include "magazyn/sales/header/DokProp.h"
#include "magazyn/sales/header/DokPropCaller.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace magazyn::test {

// Keeps what the dialog wrote; `zdarzenia` lists the calls that matter by their order.
class TestEditor : public DokPropCaller {
public:
    explicit TestEditor(Editor e, qint32 tryb = 0) : editor(e), tryb(tryb) {}

    Editor editor;
    qint32 tryb;
    // the document is dated in the current year: the counters in memory are that year's
    static QDate dataPoczatkowa() { return QDate(QDate::currentDate().year(), 3, 5); }
    // Only the document date follows the clock. The three dates fall on different days of March,
    // so a date written to the wrong field is noticed.
    QDate data = dataPoczatkowa(), transakcja = QDate(2024, 3, 4), transakcjaDo = QDate(2024, 3, 6);
    // No counter set in SetUp has this value, so a 99 left after the dialog shows that no counter
    // was taken.
    qint32 numer = 99;
    bool wpisany = false;
    QString pelny = QStringLiteral("nie ustawiony");
    qint32 rodzaj = 1;
    QString zakladka;
    bool ramkaRR = false;
    QStringList zdarzenia;

    Editor headerEditor() const override { return editor; }
    qint32 editMode() const override { return tryb; }
    QDate documentDate() const override { return data; }
    void setDocumentDate(const QDate &d) override { data = d; }
    QDate transactionDate() const override { return transakcja; }
    void setTransactionDate(const QDate &d) override { transakcja = d; }
    QDate transactionEndDate() const override { return transakcjaDo; }
    void setTransactionEndDate(const QDate &d) override { transakcjaDo = d; }
    qint32 runningNumber() const override { return numer; }
    void setRunningNumber(qint32 n) override { numer = n; }
    void setFullNumber(const QString &n) override { pelny = n; }
    bool numberTyped() const override { return wpisany; }
    void setNumberTyped(bool w) override { wpisany = w; }
    qint32 documentKind() const override { return rodzaj; }
    void setDocumentKind(qint32 r) override { rodzaj = r; }
    // Only logs the call and leaves `rodzaj` alone, so an unexpected Init shows wherever a test
    // compares the whole list.
    void initKind(qint32 r) override { zdarzenia << QStringLiteral("Init %1").arg(r); }
    void setPartyTabCaption(const QString &c) override { zakladka = c; }
    void setRRFrameVisible(bool v) override { ramkaRR = v; }
    // The title line reads the kind list as the purchase editor does.
    void updateTitleLine() override
    {
        // The number is read at the moment of the call, so "tytuł Faktura Vat 57" also proves that
        // 57 was written back before the title was rebuilt.
        zdarzenia << QStringLiteral("tytuł %1 %2").arg(DokProp::lstTypDokumentuText()).arg(numer);
    }
};

class HeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        ASSERT_TRUE(dir.isValid());
        ws = std::make_unique<platform::db::Workspace>();
        db = ws->OpenDatabase(magazyn_schema_test::CopyOfNewCompanyDb(dir.path()));
        g().ObszarRoboczy = ws.get();
        g().BazaDanych = db.get();
        g().PlatnikVat = 1;
        LicznikiDokumentow &l = g().Liczniki;
        // The value tells which counter was read: in the sales editor kind 1 gives 11 and kind 4
        // gives 14.
        l.NumerFVS = 11, l.NumerRUS = 12, l.NumerPAS = 13, l.NumerWZS = 14, l.NumerFPS = 15;
        l.NumerFVSK = 21, l.NumerRUSK = 22, l.NumerPASK = 23, l.NumerWZSK = 24;
    }

    void TearDown() override
    {
        // The globals hold raw pointers to both objects, so they are cleared first; the database
        // then goes before the workspace that opened it.
        resetGlobals();
        db.reset();
        ws.reset();
    }

    void ustawienia(const QString &r1, const QString &r2)
    {
        db->execute(QStringLiteral("UPDATE tparametry SET rozszerz1 = ?, rozszerz2 = ?"), {r1, r2});
    }
    QString ustawienie(const char *nazwa)
    {
        // A bound parameter cannot stand for a column name, so the name is put into the SQL text
        // itself.
        return db->scalar(QStringLiteral("SELECT %1 FROM tparametry").arg(QLatin1StringView(nazwa))).toString();
    }
    void zakupRR(qint32 nrRR)
    {
        db->insert(QStringLiteral("dokumenty_zakupu"),
                   {{QStringLiteral("RODZAJ"), QStringLiteral("FVRR")}, {QStringLiteral("NR_RR"), nrRR}});
    }

    static QString rok() { return QString::number(QDate::currentDate().year()); }

    QTemporaryDir dir;
    std::unique_ptr<platform::db::Workspace> ws;
    std::unique_ptr<platform::db::Database> db;
};

} // namespace magazyn::test
