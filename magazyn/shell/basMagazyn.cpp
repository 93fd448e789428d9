#include "magazyn/shell/basMagazyn.h"

#include "components/companies/CompanyList.h"
#include "components/help/HelpViewer.h"
#include "components/login/Login.h"
#include "interfaces/KasaServerProxy.h"
#include "interfaces/PrzelewyServerProxy.h"
#include "magazyn/core/Globals.h"
#include "magazyn/shell/Program.h"
#include "magazyn/shell/ServiceWiring.h"
#include "magazyn/shell/frmstart.h"
#include "platform/db/Workspace.h"
#include "platform/shell/Folders.h"
#include "platform/shell/SingleInstance.h"
#include "platform/shell/StartChecks.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QScreen>

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;

namespace magazyn::basMagazyn {

namespace {

// kasa and przelewy as the build made them, for a magazyn run from the build tree.
#ifdef SUITE_KASA_PROGRAM
const QString ZbudowanaKasa = QStringLiteral(SUITE_KASA_PROGRAM);
#else
const QString ZbudowanaKasa;
#endif
#ifdef SUITE_PRZELEWY_PROGRAM
const QString ZbudowanePrzelewy = QStringLiteral(SUITE_PRZELEWY_PROGRAM);
#else
const QString ZbudowanePrzelewy;
#endif

} // namespace

struct Program::Dane {
    std::unique_ptr<platform::shell::SingleInstance> blokada;
    std::unique_ptr<platform::db::Workspace> obszar;
    std::unique_ptr<ServiceWiring> uslugi; // the database service and the registries below the shell
};

Program::Program(const QStringList &argumenty, Uslugi uslugi)
    : d(std::make_unique<Dane>()), m_kasa(uslugi.kasa), m_przelewy(uslugi.przelewy), m_okno(std::make_unique<frmMain>(std::move(uslugi))),
      m_folderPakietu(platform::shell::suiteFolder(argumenty))
{
}

Program::~Program()
{
    m_okno.reset();
    d->uslugi.reset();
    if (g().ObszarRoboczy == d->obszar.get())
        g().ObszarRoboczy = nullptr;
}

bool Program::Uruchom()
{
    namespace P = magazyn::Program;
    auto splash = std::make_unique<frmstart>();
    splash->show();
    splash->repaint();

    const QString folder = platform::shell::programFolder(m_folderPakietu, P::NazwaProduktu());
    QDir().mkpath(folder);
    d->blokada = std::make_unique<platform::shell::SingleInstance>(P::NazwaAplikacji());
    if (!d->blokada->tryLock()) {
        splash.reset();
        MsgBox(u"Nie można uruchomić drugiej kopii programu"_s, platform::ui::vbInformation, u"Koniec"_s);
        return false;
    }
    platform::ui::SetAppTitle(P::NazwaProgramu());

    Globals &s = g();
    d->obszar = std::make_unique<platform::db::Workspace>();
    s.ObszarRoboczy = d->obszar.get();
    s.KatalogAplikacji = folder;
    s.KatalogProgramu = platform::shell::suiteFolderOf(folder);
    s.Stanowisko = platform::shell::instanceName(P::NazwaAplikacji());
    if (!s.NowaPomoc)
        s.NowaPomoc = [] { return std::make_unique<components::help::HelpViewer>(); };
    if (!s.UstawDrukarke)
        s.UstawDrukarke = P::UstawDrukarkeSystemowa;
    d->uslugi = std::make_unique<ServiceWiring>([okno = m_okno.get()](QWidget *w) { okno->PokazOkno(w); },
                                                PaymentServers{m_kasa, m_przelewy});

    m_okno->show();
    m_okno->Form_Load();

    if (!P::Przelacznik(u"kom_roz"_s)) {
        splash.reset();
        const QScreen *screen = m_okno->screen();
        if (screen && screen->geometry().width() < 800)
            MsgBox(u"Zalecana minimalna rozdzielczość dla programu to 800*600."_s, platform::ui::vbInformation,
                   u"Przełącz rozdzielczość."_s);
    }
    s.OstatniKontrahent = -1;
    splash.reset();

    if (const QString warning = platform::shell::dateFormatWarning(); !warning.isEmpty())
        MsgBox(warning, platform::ui::vbInformation);

    m_okno->Zaloguj();
    m_okno->SprLogowanie(s.NazwaUzytkownika);
    return true;
}

std::unique_ptr<IKasaServer> SerwerKasy(const QString &folderPakietu)
{
    return KasaServerProxy::utworz(ZbudowanaKasa, folderPakietu);
}

std::unique_ptr<IPrzelewyServer> SerwerPrzelewow(const QString &folderPakietu)
{
    return PrzelewyServerProxy::utworz(ZbudowanePrzelewy, folderPakietu);
}

Uslugi UslugiSystemowe(const QString &folderPakietu)
{
    Uslugi u;
    u.login = [folderPakietu] { return std::make_unique<components::login::Login>(folderPakietu); };
    u.firmy = [] { return std::make_unique<components::companies::CompanyList>(components::companies::Program::Magazyn); };
    u.kasa = [folderPakietu] { return SerwerKasy(folderPakietu); };
    u.uruchomIZaczekaj = [](const QString &program) {
        QProcess process;
        process.start(program, {});
        if (!process.waitForStarted())
            return false;
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        if (process.state() != QProcess::NotRunning)
            loop.exec();
        return true;
    };
    u.przelewy = [folderPakietu] { return SerwerPrzelewow(folderPakietu); };
    return u;
}

int Main(QApplication &app)
{
    const QStringList args = app.arguments();
    Program program(args, UslugiSystemowe(platform::shell::suiteFolder(args)));
    if (!program.Uruchom())
        return 0;
    app.setQuitOnLastWindowClosed(true);
    QObject::connect(&app, &QApplication::aboutToQuit, [] { g().Menu.reset(); });
    return app.exec();
}

} // namespace magazyn::basMagazyn
