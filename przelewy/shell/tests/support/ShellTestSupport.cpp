/*
 * Builds fresh company databases in the test's own folder and opens one in the window, handing
 * back the path.
 */
#include "przelewy/shell/tests/support/ShellTestSupport.h"

using namespace Qt::StringLiterals;

namespace przelewy_shell_test {

QString ShellTest::nowaFirma(const QString &plik, const przelewy_test::OpcjeFirmy &opcje)
{
    const QString path = QDir(bazy_).filePath(plik);
    przelewy_test::NowaFirma(path, opcje);
    return path;
}

QString ShellTest::otworzFirme()
{
    const QString path = nowaFirma(u"firma.mdb"_s, {u"Firma testowa"_s});
    // A failed open is recorded, yet the test goes on.
    EXPECT_TRUE(okno().OpenDb(QString(), path));
    return path;
}

} // namespace przelewy_shell_test
