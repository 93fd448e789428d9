#pragma once
// A fresh company open as the program's database in a workspace, inside a suite folder of the
// test's own, with printers of the test's choosing and a program printer that is no system
// printer; the printers the program was switched to are recorded.

#include "common/print/PrintState.h"
#include "magazyn/core/Globals.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/print/RecorderDevice.h"
#include "platform/shell/ShellState.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace magazyn::test {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        common::resetPrintState();
        ASSERT_TRUE(dir.isValid());
        ws = std::make_unique<platform::db::Workspace>();
        db = ws->OpenDatabase(magazyn_schema_test::CopyOfNewCompanyDb(dir.path()));
        Globals &s = g();
        s.ObszarRoboczy = ws.get();
        s.BazaDanych = db.get();
        s.KatalogProgramu = dir.path() + u'/';
        s.KatalogAplikacji = QDir(dir.path()).filePath(QStringLiteral("Dezevov"));
        s.UstawDrukarke = [this](qint32 pozycja) {
            drukarki.append(pozycja);
            return true;
        };
        platform::shell::SetPrintersForTests({}, QString());
        common::SetProgramPrinter(&recorder);
    }
    void TearDown() override
    {
        resetGlobals();
        common::resetPrintState();
        platform::shell::ResetForTests();
        db.reset();
        ws.reset();
    }

    QVariant parametr(const char *kolumna)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM tparametry").arg(QLatin1StringView(kolumna)));
    }
    QVariant magazyn1(const char *kolumna)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM magazyny WHERE id = 1").arg(QLatin1StringView(kolumna)));
    }
    // A sales document of `rodzaj` numbered `numer`, dated `data`.
    void sprzedaz(const char *rodzaj, qint32 numer, QDate data)
    {
        db->insert(QStringLiteral("dokumenty_sprzedazy"), {{QStringLiteral("RODZAJ"), QString::fromLatin1(rodzaj)},
                                                           {QStringLiteral("NUMER"), numer},
                                                           {QStringLiteral("DATA_DOKUMENTU"), data},
                                                           {QStringLiteral("NR_MAGAZYNU"), 1},
                                                           {QStringLiteral("LISTA_TOWAROWA"), ++listy}});
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::db::Workspace> ws;
    std::unique_ptr<platform::db::Database> db;
    platform::print::RecorderDevice recorder;
    QList<qint32> drukarki; // positions the program printer was switched to
    qint32 listy = 0;
};

} // namespace magazyn::test
