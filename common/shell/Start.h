#pragma once
// The start of kasa and przelewy: splash, one copy per user and computer, workspace, folders,
// main window with the start-up company, advice and the date-format check; the start of a
// server's UruchomZBaza; the run until the main window closes; the program's entry.

#include <QStringList>
#include <functional>
#include <memory>

class QApplication;
class QIODevice;
class QWidget;

namespace common::shell {

class frmglowna;
struct StanProgramu;

// What one program's start is made of.
struct OpisStartu {
    QString produkt{};    // the caption, the settings application and the program folder
    QString aplikacja{};  // the executable's name: the single-instance lock
    QString plikPomocy{}; // the help file in the program folder
    StanProgramu *stan = nullptr;
    // Right after the workspace is made (the first run's defaults).
    std::function<void()> poObszarze{};
    // The program's printouts put on the list of the print entry.
    std::function<void()> zarejestrujWydruki{};
    // The splash.
    std::function<std::unique_ptr<QWidget>()> ekranStartowy{};
    // The last step of a start (the login).
    std::function<void(frmglowna &)> poStarcie{};
};

// The running program: what the start created and keeps until the end.
class Uruchomienie {
public:
    Uruchomienie(OpisStartu opis, QStringList argumenty, std::unique_ptr<frmglowna> okno);
    virtual ~Uruchomienie();

    // The start steps. False when another copy is running (after its message): the program ends.
    bool Uruchom();
    // The server's UruchomZBaza: the start as by hand (so a second copy is refused with its
    // message), then the company database `nazwaBazy` (a bare name from the databases folder)
    // in place of the one the start opened (an empty name keeps that one); false when the start was refused or that company
    // did not open (the window stays, without a company, and says nothing: powodOtwarcia() is
    // the server's answer).
    bool UruchomZBaza(const QString &nazwaBazy);
    // Why that company did not open ("" when it did or the start stopped before it); the
    // server answers with it.
    QString powodOtwarcia() const;
    // The start went past the copy test: the program runs.
    bool uruchomiony() const { return m_uruchomiony; }

protected:
    frmglowna *okno() const { return m_okno.get(); }

private:
    // The workspace, the folders of the suite folder the command line names, the printouts.
    void Przygotuj();

    struct Dane;
    OpisStartu m_opis;
    std::unique_ptr<Dane> d;
    std::unique_ptr<frmglowna> m_okno;
    QStringList m_argumenty;
    bool m_uruchomiony = false;
};

// Throws the reason a company did not open as the server call's failure.
[[noreturn]] void odmowaOtwarcia(const QString &powod);

// A server's UruchomZBaza on the program `okno` holds: whether the company opened. A program
// whose start was refused (another copy runs) is let go, so the server ends after its answer;
// a company that did not open throws its reason to the caller.
template <class Program>
bool UruchomDlaSerwera(std::unique_ptr<Program> &okno, const QString &nazwaBazy);

// The event loop until the main window is closed; after a server's UruchomZBaza the caller has
// its reply, so the standard channels are let go first.
int dzialaj(bool poSerwerze = false);
// The program's entry: its command line and its standard input and output to `wejscie`.
int main(QApplication &app, const std::function<int(const QStringList &, QIODevice &, QIODevice &)> &wejscie);

template <class Program>
bool UruchomDlaSerwera(std::unique_ptr<Program> &okno, const QString &nazwaBazy)
{
    const bool otwarta = okno->UruchomZBaza(nazwaBazy);
    const QString powod = okno->powodOtwarcia();
    if (!okno->uruchomiony())
        okno.reset();
    if (!otwarta && !powod.isEmpty())
        odmowaOtwarcia(powod);
    return otwarta;
}

} // namespace common::shell
