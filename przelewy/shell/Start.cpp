#include "przelewy/shell/Start.h"

#include "common/print/PrintState.h"
#include "common/procedures/NieZbudowane.h"
#include "common/procedures/ProcedureState.h"
#include "components/companies/CompanyList.h"
#include "components/help/HelpViewer.h"
#include "platform/db/Workspace.h"
#include "platform/shell/Folders.h"
#include "platform/shell/ServerExchange.h"
#include "platform/shell/SingleInstance.h"
#include "platform/shell/StartChecks.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "przelewy/core/Globals.h"
#include "przelewy/shell/Czesci.h"
#include "przelewy/shell/MaleOkna.h"
#include "przelewy/shell/Program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;

namespace przelewy::Start {

struct Program::Dane {
    std::unique_ptr<platform::shell::SingleInstance> blokada;
    std::unique_ptr<platform::db::Workspace> obszar;
};

Program::Program(const QStringList &argumenty, Uslugi uslugi)
    : d(std::make_unique<Dane>()), m_argumenty(argumenty)
{
    PodlaczCzesci();
    m_okno = std::make_unique<frmglowna>(std::move(uslugi));
}

Program::~Program()
{
    m_okno.reset();
    if (g().ObszarRoboczy == d->obszar.get())
        g().ObszarRoboczy = nullptr;
}

bool Program::Uruchom()
{
    namespace P = przelewy::Program;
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

    m_okno->show();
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
    return true;
}

Uslugi UslugiSystemowe()
{
    Uslugi u;
    u.firmy = [] { return std::make_unique<components::companies::CompanyList>(components::companies::Program::Przelewy); };
    u.pomoc = [] { return std::make_unique<components::help::HelpViewer>(); };
    return u;
}

int Main(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie)
{
    PodlaczCzesci();
    if (platform::shell::hasSwitch(argumenty, u"--server"_s)) {
        const platform::shell::ServerHandler brak = [](const platform::shell::ServerRequest &) -> platform::shell::ServerResult {
            throw platform::shell::ServerError(platform::shell::ServerErrors::UnknownMember,
                                               common::NieZbudowaneTekst(u"Serwer automatyzacji"_s));
        };
        return platform::shell::serveOne(wejscie, wyjscie, g().Serwer ? g().Serwer : brak);
    }
    Program program(argumenty, UslugiSystemowe());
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

} // namespace przelewy::Start
