/*
 * Brings up kasa either as a windowed program or as an automation server that answers one call.
 * Both ways meet in Program, which hands the shared start a description of kasa's own steps and a
 * main window built on a set of component factories. Main picks the way by the --server switch. In
 * the server way a window comes into being only when a call asks for one, and Main then keeps
 * running with it.
 */
#include "kasa/shell/Start.h"

#include "components/companies/CompanyList.h"
#include "components/help/HelpViewer.h"
#include "components/login/Login.h"
#include "kasa/core/Globals.h"
#include "kasa/print/BasWydruki.h"
#include "kasa/server/clsSerwer.h"
#include "kasa/shell/MaleOkna.h"
#include "kasa/shell/Program.h"
#include "platform/shell/Folders.h"
#include "platform/shell/ServerExchange.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace kasa::Start {

namespace {

common::shell::OpisStartu OpisStartu()
{
    namespace P = kasa::Program;
    return {.produkt = P::NazwaProduktu(),
            .aplikacja = P::NazwaAplikacji(),
            .plikPomocy = P::PlikPomocy(),
            .stan = &g(),
            .poObszarze =
                [] {
                    if (P::PierwszeUruchomienie())
                        P::DomyslneUstawienia();
                },
            .zarejestrujWydruki = &BasWydruki::ZarejestrujWydruki,
            .ekranStartowy = [] { return std::make_unique<frmstart>(opisMalychOkien()); },
            .poStarcie =
                [](common::shell::frmglowna &okno) {
                    // The cast holds because Program's constructor hands the shared start a
                    // frmglowna.
                    auto &w = static_cast<frmglowna &>(okno);
                    w.Zaloguj();
                    w.SprLogowanie(g().Uzytkownik);
                }};
}

} // namespace

Program::Program(const QStringList &argumenty, Uslugi uslugi)
    : common::shell::Uruchomienie(OpisStartu(), argumenty, std::make_unique<frmglowna>(std::move(uslugi)))
{ }

Uslugi UslugiSystemowe(const QString &folderPakietu)
{
    Uslugi u;
    u.firmy = [] {
        return std::make_unique<components::companies::CompanyList>(components::companies::Program::Kasa);
    };
    // The folder is captured by value, as the factory runs after this function has returned and
    // its reference parameter may be gone.
    u.login = [folderPakietu] { return std::make_unique<components::login::Login>(folderPakietu); };
    u.pomoc = [] { return std::make_unique<components::help::HelpViewer>(); };
    return u;
}

int Serwer(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie, std::unique_ptr<Program> &okno)
{
    // A replacement in g().Serwer answers the call alone: the title, printouts and settings below
    // are left untouched and okno stays empty.
    if (g().Serwer)
        return g().Serwer(wejscie, wyjscie);
    platform::ui::SetAppTitle(kasa::Program::NazwaProduktu()); // the title of the server's box
    BasWydruki::ZarejestrujWydruki();
    kasa::Program::WczytajUstawienia();
    const clsSerwer::Okno uruchom = [&](const QString &nazwaBazy) {
        okno = std::make_unique<Program>(argumenty, UslugiSystemowe(platform::shell::suiteFolder(argumenty)));
        return common::shell::UruchomDlaSerwera(okno, nazwaBazy);
    };
    return platform::shell::serveOne(
        wejscie, wyjscie, [&](const platform::shell::ServerRequest &z) { return clsSerwer::Obsluz(z, uruchom); });
}

int Main(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie)
{
    if (platform::shell::hasSwitch(argumenty, u"--server"_s)) {
        // Declared here rather than in Serwer, so that a window the call opened outlives it and is
        // still there for dzialaj(true); without a window the call's code is the exit code.
        std::unique_ptr<Program> okno;
        const int kod = Serwer(argumenty, wejscie, wyjscie, okno);
        return okno ? common::shell::dzialaj(true) : kod;
    }
    Program program(argumenty, UslugiSystemowe(platform::shell::suiteFolder(argumenty)));
    if (!program.Uruchom())
        return 0;
    return common::shell::dzialaj();
}

int Main(QApplication &app)
{
    // Main is overloaded, so its bare name would be ambiguous here; qOverload picks the form with
    // the streams.
    return common::shell::main(app, qOverload<const QStringList &, QIODevice &, QIODevice &>(&Main));
}

} // namespace kasa::Start
