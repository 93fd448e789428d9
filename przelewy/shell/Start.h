#pragma once
// The start of przelewy: the automation server's entry, or the program: splash, one copy per
// user and computer, workspace, folders, main window, advice and the date-format check.

#include "przelewy/shell/frmglowna.h"

#include <QStringList>
#include <memory>

class QApplication;
class QIODevice;

namespace przelewy::Start {

// The running program: what the start created and keeps until the end.
class Program {
public:
    Program(const QStringList &argumenty, Uslugi uslugi);
    ~Program();

    // The start steps. False when another copy is running (after its message): the program ends.
    bool Uruchom();
    // The server's UruchomZBaza: the start without splash or copy test, the window shown with its
    // load step, then the company database `nazwaBazy` (a bare name from the databases folder) in
    // place of the one it opened; false when that did not open (the window stays, without a company).
    bool UruchomZBaza(const QString &nazwaBazy);
    frmglowna *Okno() const { return m_okno.get(); }

private:
    // The workspace and the folders of the suite folder the command line names.
    void Przygotuj();

    struct Dane;
    std::unique_ptr<Dane> d;
    std::unique_ptr<frmglowna> m_okno;
    QStringList m_argumenty;
};

// The outside components of the suite.
Uslugi UslugiSystemowe();

// The automation server: one request from `wejscie` served by g().Serwer, its reply on
// `wyjscie` (no splash, copy test or window); UruchomZBaza leaves its program with its window in
// `okno`. The exit code of the call.
int Serwer(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie, std::unique_ptr<Program> &okno);

// The program's entry: with "--server" the automation server, after UruchomZBaza running on
// with its window until that is closed; else the program until its main window is closed.
int Main(QApplication &app);
int Main(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie);

} // namespace przelewy::Start
