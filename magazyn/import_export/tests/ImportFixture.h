#pragma once
// A fresh company opened in the program's workspace for the import tests, the DOS folders of
// data/ (written by data/write_dos_files.py), and what the change hooks were told.

#include "magazyn/core/Globals.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace magazyn::test {

inline Currency kw(const char *text) { return Currency::fromDecimalText(QString::fromUtf8(text)); }

// A folder of data/: "dos", "dos2", "dos_pusty", "dos_zly".
inline QString folderDos(const char *nazwa)
{
    return QStringLiteral(IMPORT_TEST_DATA "/") + QString::fromLatin1(nazwa);
}

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        ws = std::make_unique<platform::db::Workspace>();
        db = ws->OpenDatabase(magazyn_schema_test::CopyOfNewCompanyDb(dir.path()));
        g().ObszarRoboczy = ws.get();
        g().BazaDanych = db.get();
        g().ZmianyTowarow = [this] { ++zmianyTowarow; };
        g().ZmianyKontrahentow = [this] { ++zmianyKontrahentow; };
    }

    void TearDown() override
    {
        g().BazaDanych = nullptr;
        g().ObszarRoboczy = nullptr;
        db.reset();
        ws.reset();
        resetGlobals();
    }

    qint32 magazyn(const QString &nazwa)
    {
        return qint32(db->insert(QStringLiteral("magazyny"), {{QStringLiteral("NAZWA"), nazwa}}));
    }
    qint32 grupa(const QString &nazwa)
    {
        return qint32(db->insert(QStringLiteral("grupy_kontrahentow"), {{QStringLiteral("NAZWA"), nazwa}}));
    }
    qint64 ile(const QString &tabela)
    {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong();
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::db::Workspace> ws;
    std::unique_ptr<platform::db::Database> db;
    int zmianyTowarow = 0;
    int zmianyKontrahentow = 0;
};

} // namespace magazyn::test
