/*
 * Prepares a shell test's state: creates a company database in the databases folder, opens it in
 * the main window and drives a login through the substitute services.
 */
#include "kasa/shell/tests/support/ShellTestSupport.h"

#include "kasa/tests/support/FirmaTestowa.h"

using namespace Qt::StringLiterals;

namespace kasa_shell_test {

QString ShellTest::nowaFirma(const QString &plik, const QString &nazwa)
{
    const QString path = QDir(bazy_).filePath(plik);
    kasa_test::NowaFirma(path, nazwa);
    return path;
}

QString ShellTest::otworzFirme(const QString &nazwa)
{
    const QString path = nowaFirma(u"firma.mdb"_s, nazwa);
    // A failed open is recorded without ending the method, so the path still comes back.
    EXPECT_TRUE(okno().OpenDb(QString(), path));
    return path;
}

void ShellTest::zaloguj(const QString &uzytkownik, const QList<bool> &prawa)
{
    uslugi_->uzytkownik = uzytkownik;
    uslugi_->prawa = prawa;
    okno().Zaloguj();
    okno().SprLogowanie(kasa::g().Uzytkownik);
}

} // namespace kasa_shell_test
