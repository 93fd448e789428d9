#include "przelewy/shell/tests/support/ShellTestSupport.h"

#include "common/print/PrintState.h"
#include "common/procedures/ProcedureState.h"
#include "interfaces/IStrukturaBazy.h"
#include "platform/shell/ShellState.h"
#include "przelewy/core/Globals.h"
#include "przelewy/shell/Czesci.h"
#include "przelewy/shell/Program.h"
#include "tests/support/ZastepczaListaFirm.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace przelewy_shell_test {

przelewy::Uslugi ZastepczeUslugi(std::shared_ptr<Lista> lista)
{
    przelewy::Uslugi u;
    u.firmy = [lista] { return std::make_unique<tests::ZastepczaListaFirm>(lista); };
    return u;
}

void CzystyProgram()
{
    przelewy::resetGlobals();
    common::resetProcedures();
    common::resetPrintState();
    platform::shell::ResetForTests();
}

void ShellTest::SetUp()
{
    CzystyProgram();
    przelewy::PodlaczCzesci();
    ASSERT_TRUE(dir_.isValid());
    bazy_ = dir_.filePath(u"bazy"_s);
    QDir().mkpath(bazy_);
    using przelewy::g;
    g().KatalogAplikacji = dir_.filePath(u"Dadudude"_s);
    g().KatalogProgramu = dir_.path() + u'/';
    g().KatalogBaz = bazy_ + u'/';
    common::procedures().Aplikacja = przelewy::Program::NazwaProduktu();
    common::procedures().KatalogAplikacji = g().KatalogAplikacji;
    common::procedures().PlikPomocy = przelewy::Program::PlikPomocy();
    ws_ = std::make_unique<platform::db::Workspace>();
    g().ObszarRoboczy = ws_.get();
}

void ShellTest::TearDown()
{
    okno_.reset();
    ws_.reset();
    CzystyProgram();
}

QString ShellTest::nowaFirma(const QString &plik, const przelewy_test::OpcjeFirmy &opcje)
{
    const QString path = QDir(bazy_).filePath(plik);
    przelewy_test::NowaFirma(path, opcje);
    return path;
}

przelewy::frmglowna &ShellTest::okno()
{
    if (!okno_) {
        okno_ = std::make_unique<przelewy::frmglowna>(ZastepczeUslugi(lista_));
        okno_->resize(1000, 740);
        okno_->show();
    }
    return *okno_;
}

QString ShellTest::otworzFirme()
{
    const QString path = nowaFirma(u"firma.mdb"_s, {u"Firma testowa"_s});
    EXPECT_TRUE(okno().OpenDb(QString(), path));
    return path;
}

platform::db::Database &ShellTest::db() { return *przelewy::g().BazaDanych; }

} // namespace przelewy_shell_test
