#pragma once
// A main window with substitute login and company-list components, over a fresh company.

#include "interfaces/ICompanyList.h"
#include "interfaces/IKasaServer.h"
#include "interfaces/ILogin.h"
#include "magazyn/shell/frmMain.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>


namespace magazyn_shell_test {

// What the substitute components answer, and what they were asked.
struct Komponenty {
    QList<bool> prawa{true};     // the rights the login gives
    QString uzytkownik = QStringLiteral("Jan");
    QString firmaStartowa;       // FirmaStartowa
    QString wybranaFirma;        // WybierzFirme
    QStringList wywolania;       // calls made, in order
    QString prawaAdministracji;  // the list given to AdministrujUzytkownikami
    // przelewy's server: not installed, answering, or failing each call
    enum class Przelewy { Brak, Jest, Pada } przelewy = Przelewy::Brak;
    std::function<std::unique_ptr<IKasaServer>()> kasa; // kasa's server; none: kasa is not there
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new company database in the test folder; returns its path.
    QString nowaFirma(const QString &plik = QStringLiteral("firma.mdb"));
    // The main window, made on first use.
    magazyn::frmMain &okno();
    // Opens a new company in the window.
    QString otworzFirme();
    bool widoczne(const QString &nazwa) { return okno().akcja(nazwa)->isVisible(); }
    bool wlaczone(const QString &nazwa) { return okno().akcja(nazwa)->isEnabled(); }
    // The open company database.
    platform::db::Database &db();

    QTemporaryDir dir_;
    QString folderProgramu_;
    std::shared_ptr<Komponenty> komponenty_ = std::make_shared<Komponenty>();
    std::unique_ptr<platform::db::Workspace> ws_;
    std::unique_ptr<magazyn::frmMain> okno_;
};

magazyn::Uslugi ZastepczeUslugi(std::shared_ptr<Komponenty> k);

} // namespace magazyn_shell_test
