#include "kasa/shell/Start.h"

#include "common/print/PrintState.h"
#include "common/procedures/ProcedureState.h"
#include "components/companies/CompanyList.h"
#include "components/help/HelpViewer.h"
#include "components/login/Login.h"
#include "kasa/core/Globals.h"
#include "kasa/server/clsSerwer.h"
#include "kasa/shell/MaleOkna.h"
#include "kasa/shell/Program.h"
#include "platform/db/Workspace.h"
#include "platform/shell/Folders.h"
#include "platform/shell/ServerExchange.h"
#include "platform/shell/SingleInstance.h"
#include "platform/shell/StartChecks.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;

namespace kasa::Start {

struct Program::Dane {
    std::unique_ptr<platform::shell::SingleInstance> blokada;
    std::unique_ptr<platform::db::Workspace> obszar;
};

Program::Program(const QStringList &argumenty, Uslugi uslugi)
    : d(std::make_unique<Dane>()), m_okno(std::make_unique<frmglowna>(std::move(uslugi))), m_argumenty(argumenty)
{ }

Program::~Program()
{
    m_okno.reset();
    if (g().ObszarRoboczy == d->obszar.get())
        g().ObszarRoboczy = nullptr;
}

bool Program::Uruchom()
{
    namespace P = kasa::Program;
    auto splash = std::make_unique<frmstart>();
    splash->show();
    splash->repaint();

    d->blokada = std::make_unique<platform::shell::SingleInstance>(P::NazwaAplikacji());
    if (!d->blokada->tryLock()) {
        splash.reset();
        MsgBox(u"Nie można uruchomić drugiej kopii programu"_s, platform::ui::vbInformation, u"Koniec"_s);
        return false;
    }
    platform::ui::SetAppTitle(P::NazwaProduktu());

    Globals &s = g();
    d->obszar = std::make_unique<platform::db::Workspace>();
    s.ObszarRoboczy = d->obszar.get();
    if (P::PierwszeUruchomienie())
        P::DomyslneUstawienia();
    const QString suite = platform::shell::suiteFolder(m_argumenty);
    s.KatalogAplikacji = platform::shell::programFolder(suite, P::NazwaProduktu());
    QDir().mkpath(s.KatalogAplikacji);
    s.KatalogProgramu = platform::shell::suiteFolderOf(s.KatalogAplikacji);
    s.KatalogBaz = platform::shell::databasesFolder(suite);
    common::ProcedureState &procedury = common::procedures();
    procedury.Aplikacja = P::NazwaProduktu();
    procedury.KatalogAplikacji = s.KatalogAplikacji;
    procedury.PlikPomocy = P::PlikPomocy();
    common::printState().AplikacjaKopii = P::NazwaProduktu();

    m_okno->Form_Load();

    if (!P::Przelacznik(u"kom_roz"_s)) {
        splash.reset();
        const QScreen *screen = m_okno->screen();
        if (screen && screen->geometry().width() * platform::ui::TwipsPerPixel < 12000)
            MsgBox(u"Zalecana minimalna rozdzielczość dla programu to 800*600."_s, platform::ui::vbInformation,
                   u"Przełącz rozdzielczość."_s);
    }
    splash.reset();

    if (const QString warning = platform::shell::dateFormatWarning(); !warning.isEmpty())
        MsgBox(warning, platform::ui::vbInformation);

    m_okno->Zaloguj();
    m_okno->SprLogowanie(s.Uzytkownik);
    return true;
}

Uslugi UslugiSystemowe(const QString &folderPakietu)
{
    Uslugi u;
    u.firmy = [] {
        return std::make_unique<components::companies::CompanyList>(components::companies::Program::Kasa);
    };
    u.login = [folderPakietu] { return std::make_unique<components::login::Login>(folderPakietu); };
    u.pomoc = [] { return std::make_unique<components::help::HelpViewer>(); };
    return u;
}

int Main(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie)
{
    if (platform::shell::hasSwitch(argumenty, u"--server"_s)) {
        if (g().Serwer)
            return g().Serwer(wejscie, wyjscie);
        // UruchomZBaza: the program starts as by hand (login included) on that company and
        // answers once its window is up; it then lives on without the caller's pipes.
        std::unique_ptr<Program> program;
        const clsSerwer::Okno okno = [&](const QString &nazwaBazy) {
            program = std::make_unique<Program>(argumenty, UslugiSystemowe(platform::shell::suiteFolder(argumenty)));
            if (!program->Uruchom()) {
                program.reset();
                return false;
            }
            program->Okno()->CloseDB();
            return program->Okno()->OpenDb(QString(), nazwaBazy);
        };
        const int wynik = platform::shell::serveOne(wejscie, wyjscie, [&](const platform::shell::ServerRequest &z) {
            return clsSerwer::Obsluz(z, okno);
        });
        if (!program)
            return wynik;
        platform::shell::releaseStandardChannels();
        QApplication::setQuitOnLastWindowClosed(true);
        return QApplication::exec();
    }
    Program program(argumenty, UslugiSystemowe(platform::shell::suiteFolder(argumenty)));
    if (!program.Uruchom())
        return 0;
    QApplication::setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}

int Main(QApplication &app)
{
    QFile in, out;
    in.open(stdin, QIODevice::ReadOnly);
    out.open(stdout, QIODevice::WriteOnly);
    return Main(app.arguments(), in, out);
}

} // namespace kasa::Start
