/*
 * Starts the program either with its main window or as a one-request automation server, chosen by
 * the --server switch. Both ways call PodlaczCzesci before g().Serwer is read or the main window
 * is built. In server mode a request may create the window through g().UruchomOkno; Main then goes
 * on into the event loop instead of ending with the call's exit code.
 */
#include "przelewy/shell/Start.h"

#include "common/procedures/NieZbudowane.h"
#include "components/companies/CompanyList.h"
#include "components/help/HelpViewer.h"
#include "platform/shell/Folders.h"
#include "platform/shell/ServerExchange.h"
#include "przelewy/core/Globals.h"
#include "przelewy/print/WykonajWydruk.h"
#include "przelewy/shell/Czesci.h"
#include "przelewy/shell/MaleOkna.h"
#include "przelewy/shell/Program.h"

using namespace Qt::StringLiterals;

namespace przelewy::Start {

namespace {

common::shell::OpisStartu OpisStartu()
{
    namespace P = przelewy::Program;
    return {.produkt = P::NazwaProduktu(),
            .aplikacja = P::NazwaAplikacji(),
            .plikPomocy = P::PlikPomocy(),
            .stan = &g(),
            .zarejestrujWydruki = &basWydruki::ZarejestrujWydruki,
            .ekranStartowy = [] { return std::make_unique<frmstart>(opisMalychOkien()); }};
}

std::unique_ptr<frmglowna> podlaczoneOkno(Uslugi uslugi)
{
    // Connecting inside this helper keeps the order even within the base constructor's argument
    // list; the constructor body would be too late. PodlaczCzesci therefore runs more than once
    // and has to bear repetition.
    PodlaczCzesci();
    return std::make_unique<frmglowna>(std::move(uslugi));
}

} // namespace

Program::Program(const QStringList &argumenty, Uslugi uslugi)
    : common::shell::Uruchomienie(OpisStartu(), argumenty, podlaczoneOkno(std::move(uslugi)))
{ }

Uslugi UslugiSystemowe()
{
    Uslugi u;
    u.firmy = [] {
        return std::make_unique<components::companies::CompanyList>(components::companies::Program::Przelewy);
    };
    u.pomoc = [] { return std::make_unique<components::help::HelpViewer>(); };
    return u;
}

int Serwer(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie, std::unique_ptr<Program> &okno)
{
    PodlaczCzesci();
    // The handler captures `okno` and `argumenty` by reference, so it is cleared again before the
    // return below; the window lives on in the caller's `okno`.
    g().UruchomOkno = [&](const QString &nazwaBazy) {
        okno = std::make_unique<Program>(argumenty, UslugiSystemowe());
        return common::shell::UruchomDlaSerwera(okno, nazwaBazy);
    };
    // Used when g().Serwer is unset: the request then ends in an UnknownMember error instead of a
    // call to an empty handler.
    const platform::shell::ServerHandler brak =
        [](const platform::shell::ServerRequest &) -> platform::shell::ServerResult {
        throw platform::shell::ServerError(platform::shell::ServerErrors::UnknownMember,
                                           common::NieZbudowaneTekst(u"Serwer automatyzacji"_s));
    };
    const int kod = platform::shell::serveOne(wejscie, wyjscie, g().Serwer ? g().Serwer : brak);
    g().UruchomOkno = nullptr;
    return kod;
}

int Main(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie)
{
    if (platform::shell::hasSwitch(argumenty, u"--server"_s)) {
        // Declared here so that the window outlives Serwer and still exists while dzialaj runs.
        std::unique_ptr<Program> okno;
        const int kod = Serwer(argumenty, wejscie, wyjscie, okno);
        return okno ? common::shell::dzialaj(true) : kod;
    }
    PodlaczCzesci();
    Program program(argumenty, UslugiSystemowe());
    if (!program.Uruchom())
        return 0;
    return common::shell::dzialaj();
}

int Main(QApplication &app)
{
    return common::shell::main(app, qOverload<const QStringList &, QIODevice &, QIODevice &>(&Main));
}

} // namespace przelewy::Start
