/*
 * Takes a program from its splash to a running main window and keeps what the start created.
 * Uruchom shows the splash, takes the single-instance lock, lets Przygotuj fill the shared state,
 * and then loads the window, which reads that state. UruchomZBaza runs the same start and swaps
 * the company afterwards; dzialaj then runs the event loop.
 */
#include "common/shell/Start.h"

#include "common/print/PrintState.h"
#include "common/procedures/ProcedureState.h"
#include "common/shell/Przelaczniki.h"
#include "common/shell/StanProgramu.h"
#include "common/shell/frmglowna.h"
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

namespace common::shell {

// Members are destroyed in reverse order, so the lock is held until the workspace is gone.
struct Uruchomienie::Dane {
    std::unique_ptr<platform::shell::SingleInstance> blokada;
    std::unique_ptr<platform::db::Workspace> obszar;
};

Uruchomienie::Uruchomienie(OpisStartu opis, QStringList argumenty, std::unique_ptr<frmglowna> okno)
    : m_opis(std::move(opis)), d(std::make_unique<Dane>()), m_okno(std::move(okno)),
      m_argumenty(std::move(argumenty))
{ }

Uruchomienie::~Uruchomienie()
{
    // The window goes first because its destructor closes the company, which needs the workspace
    // still alive.
    m_okno.reset();
    // Cleared only when it is this object's workspace; a pointer set by another start is left
    // alone.
    if (m_opis.stan->ObszarRoboczy == d->obszar.get())
        m_opis.stan->ObszarRoboczy = nullptr;
}

void Uruchomienie::Przygotuj()
{
    // Set only past the lock test, so a refused start stays false and UruchomDlaSerwera lets the
    // program go.
    m_uruchomiony = true;
    platform::ui::SetAppTitle(m_opis.produkt);
    StanProgramu &s = *m_opis.stan;
    d->obszar = std::make_unique<platform::db::Workspace>();
    s.ObszarRoboczy = d->obszar.get();
    if (m_opis.poObszarze)
        m_opis.poObszarze();
    const QString suite = platform::shell::suiteFolder(m_argumenty);
    s.KatalogAplikacji = platform::shell::programFolder(suite, m_opis.produkt);
    QDir().mkpath(s.KatalogAplikacji);
    s.KatalogProgramu = platform::shell::suiteFolderOf(s.KatalogAplikacji);
    s.KatalogBaz = platform::shell::databasesFolder(suite);
    common::ProcedureState &procedury = common::procedures();
    procedury.Aplikacja = m_opis.produkt;
    procedury.KatalogAplikacji = s.KatalogAplikacji;
    procedury.PlikPomocy = m_opis.plikPomocy;
    common::printState().AplikacjaKopii = m_opis.produkt;
    if (m_opis.zarejestrujWydruki)
        m_opis.zarejestrujWydruki();
}

bool Uruchomienie::Uruchom()
{
    std::unique_ptr<QWidget> splash = m_opis.ekranStartowy ? m_opis.ekranStartowy() : nullptr;
    if (splash) {
        splash->show();
        // The event loop is not running yet, so the splash has to be painted at once.
        splash->repaint();
    }

    d->blokada = std::make_unique<platform::shell::SingleInstance>(m_opis.aplikacja);
    if (!d->blokada->tryLock()) {
        // Dropped before the message, which a window kept on top could cover.
        splash.reset();
        MsgBox(u"Nie można uruchomić drugiej kopii programu"_s, platform::ui::vbInformation, u"Koniec"_s);
        return false;
    }
    // Must precede Form_Load, which takes the company list's folder and the databases folder from
    // the state filled here.
    Przygotuj();

    m_okno->Form_Load();

    // A missing setting reads as true and skips the advice; it takes a stored "False" to get here.
    // At 15 twips a pixel the limit of 12000 is 800 pixels, so a 640-pixel screen gives 9600 and
    // the message.
    if (!przelacznik(m_opis.produkt, u"kom_roz"_s)) {
        splash.reset();
        const QScreen *screen = m_okno->screen();
        if (screen && screen->geometry().width() * platform::ui::TwipsPerPixel < 12000)
            MsgBox(u"Zalecana minimalna rozdzielczość dla programu to 800*600."_s, platform::ui::vbInformation,
                   u"Przełącz rozdzielczość."_s);
    }
    splash.reset();

    if (const QString warning = platform::shell::dateFormatWarning(); !warning.isEmpty())
        MsgBox(warning, platform::ui::vbInformation);

    if (m_opis.poStarcie)
        m_opis.poStarcie(*m_okno);
    return true;
}

bool Uruchomienie::UruchomZBaza(const QString &nazwaBazy)
{
    if (!Uruchom())
        return false;
    if (nazwaBazy.trimmed().isEmpty())
        return true; // no company named: the program works on the one its start opened
    m_okno->CloseDB();
    // OtworzFirme and not OpenDb: a failure shows no message box and leaves its reason for
    // powodOtwarcia.
    return m_okno->OtworzFirme(nazwaBazy);
}

QString Uruchomienie::powodOtwarcia() const { return m_okno ? m_okno->powodOtwarcia() : QString(); }

void odmowaOtwarcia(const QString &powod)
{
    throw platform::shell::ServerError(platform::shell::ServerErrors::Failed, powod);
}

int dzialaj(bool poSerwerze)
{
    if (poSerwerze)
        platform::shell::releaseStandardChannels();
    QApplication::setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}

int main(QApplication &app, const std::function<int(const QStringList &, QIODevice &, QIODevice &)> &wejscie)
{
    // Both files live on this stack frame, so `wejscie` must not keep the references after it
    // returns.
    QFile in, out;
    in.open(stdin, QIODevice::ReadOnly);
    out.open(stdout, QIODevice::WriteOnly);
    return wejscie(app.arguments(), in, out);
}

} // namespace common::shell
