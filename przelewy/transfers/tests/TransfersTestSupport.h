/*
 * Gives each test a fresh company file in a temporary folder and clean global state. SetUp clears
 * the globals first, then otworz creates the file, opens it and points g().BazaDanych at it. The
 * fixture owns the open database and the global only borrows it. TearDown closes the database and
 * clears the globals again, so the next test in the process starts without a pointer to it.
 */
#pragma once
// A company of the transfers' tests: made as the program makes one, opened as the program's
// database in a workspace, on clean program-wide state.

#include "common/print/PrintState.h"
#include "common/procedures/ProcedureState.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/text/Currency.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "tests/support/QtPrint.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace przelewy_transfers_test {

class FirmaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wyczysc();
        ASSERT_TRUE(dir.isValid());
        db = otworz(QStringLiteral("firma.mdb"), QStringLiteral("Firma testowa"));
    }
    void TearDown() override
    {
        db.reset();
        wyczysc();
    }
    static void wyczysc()
    {
        przelewy::resetGlobals();
        common::resetProcedures();
        common::resetPrintState();
    }
    // A new company in the test's folder, opened as the program's database.
    std::unique_ptr<platform::db::Database> otworz(const QString &plik, const QString &nazwa = {})
    {
        const QString path = dir.filePath(plik);
        przelewy_test::NowaFirma(path, {nazwa});
        auto baza = ws.OpenDatabase(path);
        // The caller must keep the returned handle alive while code reaches the database through
        // g(). A second call moves the global to the newer company.
        przelewy::g().BazaDanych = baza.get();
        return baza;
    }
    static QVariant kwota(const char *tekst)
    {
        return QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(tekst)));
    }
    qint64 kontrahent(const QString &nazwa, const QString &miasto = {}, const QVariant &nip = {})
    {
        return db->insert(QStringLiteral("KONTRAHENCI"),
                          {{QStringLiteral("NAZWA"), nazwa},
                           {QStringLiteral("MIASTO"), miasto},
                           {QStringLiteral("NIP"), nip},
                           {QStringLiteral("BANK_NAZWA"), QStringLiteral("Bank")},
                           {QStringLiteral("BANK_KONTO"), QStringLiteral("12 3456")}});
    }

    // Members are destroyed in reverse order: the database handle goes before the workspace, and
    // the folder is removed last.
    QTemporaryDir dir;
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db;
};

} // namespace przelewy_transfers_test
