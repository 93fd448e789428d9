#pragma once
// The start of kasa: the automation server's entry, or the program: splash, one copy per user
// and computer, workspace, the first run's defaults, folders, main window with the start-up
// company, advice, the date-format check and the login.

#include "kasa/shell/frmglowna.h"

#include <QStringList>
#include <memory>

class QApplication;
class QIODevice;

namespace kasa::Start {

// The running program: what the start created and keeps until the end.
class Program {
public:
    Program(const QStringList &argumenty, Uslugi uslugi);
    ~Program();

    // The start steps up to the login. False when another copy is running (after its
    // message): the program ends.
    bool Uruchom();
    frmglowna *Okno() const { return m_okno.get(); }

private:
    struct Dane;
    std::unique_ptr<Dane> d;
    std::unique_ptr<frmglowna> m_okno;
    QStringList m_argumenty;
};

// The outside components of the suite folder.
Uslugi UslugiSystemowe(const QString &folderPakietu);

// The program's entry: with "--server" one call of the automation server (g().Serwer when a
// test gives one): no splash, no copy test, no window, no setting read or written, except for
// UruchomZBaza, which starts the program on the company named and goes on running; else the
// program until its main window is closed.
int Main(QApplication &app);
int Main(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie);

} // namespace kasa::Start
