#pragma once
// The main window of kasa over a substitute company list and login, and fresh companies in the
// test's folder.

#include "interfaces/ICompanyList.h"
#include "tests/support/ZastepczaListaFirm.h"
#include "interfaces/ILogin.h"
#include "kasa/shell/frmglowna.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kasa_shell_test {

// What the substitute components answer, and what they were asked.
// The company list's answers and every call of the list and the login ("Zaloguj", ...).
struct Uslugi : tests::StanListyFirm {
    QString uzytkownik; // who logs in
    QList<bool> prawa;  // the rights the login component answers
};

kasa::Uslugi ZastepczeUslugi(std::shared_ptr<Uslugi> uslugi);

// Every program-wide state the shell touches, clean before and after each test.
void CzystyProgram();

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new company database in the databases folder; its path.
    QString nowaFirma(const QString &plik, const QString &nazwa = QStringLiteral("Firma testowa"));
    // The main window, made on first use.
    kasa::frmglowna &okno();
    // Opens a new company in the window; its path.
    QString otworzFirme(const QString &nazwa = QStringLiteral("Firma testowa"));
    // Logs the user of the substitute login in.
    void zaloguj(const QString &uzytkownik, const QList<bool> &prawa);
    bool widoczne(const QString &nazwa) { return okno().akcja(nazwa)->isVisible(); }
    bool dostepne(const QString &nazwa) { return okno().akcja(nazwa)->isEnabled(); }
    platform::db::Database &db();

    QTemporaryDir dir_;
    QString bazy_;
    std::shared_ptr<Uslugi> uslugi_ = std::make_shared<Uslugi>();
    std::unique_ptr<platform::db::Workspace> ws_;
    std::unique_ptr<kasa::frmglowna> okno_;
};

} // namespace kasa_shell_test
