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
    frmglowna *Okno() const { return m_okno.get(); }

private:
    struct Dane;
    std::unique_ptr<Dane> d;
    std::unique_ptr<frmglowna> m_okno;
    QStringList m_argumenty;
};

// The outside components of the suite.
Uslugi UslugiSystemowe();

// The program's entry: with "--server" the automation server g().Serwer (no splash, no copy
// test, no window; a reply that it is not built while there is none), else the program until
// its main window is closed.
int Main(QApplication &app);
int Main(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie);

} // namespace przelewy::Start
