#include "kasa/shell/tests/support/ShellTestSupport.h"

#include "common/print/PrintState.h"
#include "common/procedures/ProcedureState.h"
#include "interfaces/IStrukturaBazy.h"
#include "kasa/core/Globals.h"
#include "kasa/shell/Program.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "tests/support/ZastepczaListaFirm.h"
#include "platform/shell/ShellState.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kasa_shell_test {

namespace {

class ZastepczyLogin : public ILogin {
public:
    explicit ZastepczyLogin(std::shared_ptr<Uslugi> u) : m_u(std::move(u)) { }
    void UstawAplikacje(const QString &aplikacja) override { m_u->wywolania << u"UstawAplikacje "_s + aplikacja; }
    QString Zaloguj() override
    {
        m_u->wywolania << u"Zaloguj"_s;
        return m_u->uzytkownik;
    }
    void AdministrujUzytkownikami(const QString &uzytkownik, const QString &prawa) override
    {
        m_u->wywolania << u"AdministrujUzytkownikami %1|%2"_s.arg(uzytkownik, prawa);
    }
    void PobierzPrawa(const QString &uzytkownik, QList<bool> &prawa) override
    {
        m_u->wywolania << u"PobierzPrawa "_s + uzytkownik;
        prawa << m_u->prawa;
    }

private:
    std::shared_ptr<Uslugi> m_u;
};

} // namespace

kasa::Uslugi ZastepczeUslugi(std::shared_ptr<Uslugi> uslugi)
{
    kasa::Uslugi u;
    u.firmy = [uslugi] { return std::make_unique<tests::ZastepczaListaFirm>(uslugi); };
    u.login = [uslugi] { return std::make_unique<ZastepczyLogin>(uslugi); };
    return u;
}

void CzystyProgram()
{
    kasa::resetGlobals();
    common::resetProcedures();
    common::resetPrintState();
    platform::shell::ResetForTests();
}

void ShellTest::SetUp()
{
    CzystyProgram();
    ASSERT_TRUE(dir_.isValid());
    bazy_ = dir_.filePath(u"bazy"_s);
    QDir().mkpath(bazy_);
    using kasa::g;
    g().KatalogAplikacji = dir_.filePath(u"Duve"_s);
    g().KatalogProgramu = dir_.path() + u'/';
    g().KatalogBaz = bazy_ + u'/';
    common::procedures().Aplikacja = kasa::Program::NazwaProduktu();
    common::procedures().KatalogAplikacji = g().KatalogAplikacji;
    common::procedures().PlikPomocy = kasa::Program::PlikPomocy();
    ws_ = std::make_unique<platform::db::Workspace>();
    g().ObszarRoboczy = ws_.get();
}

void ShellTest::TearDown()
{
    okno_.reset();
    ws_.reset();
    CzystyProgram();
}

QString ShellTest::nowaFirma(const QString &plik, const QString &nazwa)
{
    const QString path = QDir(bazy_).filePath(plik);
    kasa_test::NowaFirma(path, nazwa);
    return path;
}

kasa::frmglowna &ShellTest::okno()
{
    if (!okno_) {
        okno_ = std::make_unique<kasa::frmglowna>(ZastepczeUslugi(uslugi_));
        okno_->resize(1000, 740);
        okno_->show();
    }
    return *okno_;
}

QString ShellTest::otworzFirme(const QString &nazwa)
{
    const QString path = nowaFirma(u"firma.mdb"_s, nazwa);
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

platform::db::Database &ShellTest::db() { return *kasa::g().BazaDanych; }

} // namespace kasa_shell_test
