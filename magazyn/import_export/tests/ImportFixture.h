#pragma once
// The database service's test company for the import tests, the DOS folders of data/ (written
// by data/write_dos_files.py), and what the change hooks were told.

#include "magazyn/dbservice/tests/DbServiceFixture.h"

#include "platform/ui/Dialogs.h"

namespace magazyn::test {

// A folder of data/: "dos", "dos2", "dos_pusty", "dos_zly".
inline QString folderDos(const char *nazwa)
{
    return QStringLiteral(IMPORT_TEST_DATA "/") + QString::fromLatin1(nazwa);
}

class ImportTest : public DbServiceTest {
protected:
    void SetUp() override
    {
        DbServiceTest::SetUp();
        g().ZmianyTowarow = [this] { ++zmianyTowarow; };
        g().ZmianyKontrahentow = [this] { ++zmianyKontrahentow; };
        // the rates of a company of the DOS program's time
        g().StawkiVat = {QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("7"), QStringLiteral("0"),
                         QStringLiteral("zw"), QStringLiteral("3"), QString()};
    }

    qint32 magazyn(const QString &nazwa)
    {
        return qint32(db->insert(QStringLiteral("magazyny"), {{QStringLiteral("NAZWA"), nazwa}}));
    }
    qint32 grupa(const QString &nazwa)
    {
        return qint32(db->insert(QStringLiteral("grupy_kontrahentow"), {{QStringLiteral("NAZWA"), nazwa}}));
    }

    int zmianyTowarow = 0;
    int zmianyKontrahentow = 0;
};

} // namespace magazyn::test
