#pragma once
// The main window of przelewy over a substitute company list, and fresh companies in the
// test's folder.

#include "interfaces/ICompanyList.h"
#include "tests/support/ZastepczaListaFirm.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/shell/frmglowna.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace przelewy_shell_test {

// What the substitute company list answers, and what it was asked.
using Lista = tests::StanListyFirm;

przelewy::Uslugi ZastepczeUslugi(std::shared_ptr<Lista> lista);

// Every program-wide state the shell touches, clean before and after each test.
void CzystyProgram();

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new company database in the databases folder; its path.
    QString nowaFirma(const QString &plik, const przelewy_test::OpcjeFirmy &opcje = {});
    // The main window, made on first use.
    przelewy::frmglowna &okno();
    // Opens a company named "Firma testowa" in the window; its path.
    QString otworzFirme();
    bool widoczne(const QString &nazwa) { return okno().akcja(nazwa)->isVisible(); }
    platform::db::Database &db();

    QTemporaryDir dir_;
    QString bazy_;
    std::shared_ptr<Lista> lista_ = std::make_shared<Lista>();
    std::unique_ptr<platform::db::Workspace> ws_;
    std::unique_ptr<przelewy::frmglowna> okno_;
};

} // namespace przelewy_shell_test
