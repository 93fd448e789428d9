#pragma once
// The start of magazyn: splash, single instance, workspace, folders, main window, advice,
// date-format check, login.

#include "magazyn/shell/frmMain.h"

#include <QStringList>
#include <memory>

class QApplication;

namespace magazyn::basMagazyn {

// The running program: what the start created and keeps until the end.
class Program {
public:
    Program(const QStringList &argumenty, Uslugi uslugi);
    ~Program();

    // The start steps up to the login. False when another copy is running (after its
    // message); the program then ends.
    bool Uruchom();

    frmMain *Okno() const { return m_okno.get(); }
    QString FolderPakietu() const { return m_folderPakietu; }

private:
    struct Dane;
    std::unique_ptr<Dane> d;
    std::function<std::unique_ptr<IPrzelewyServer>()> m_przelewy; // for the payment hand-offs
    std::unique_ptr<frmMain> m_okno;
    QString m_folderPakietu;
};

// The outside components of the suite folder and the system's program start.
Uslugi UslugiSystemowe(const QString &folderPakietu);

// The program's entry: start, then the event loop until the main window is closed.
int Main(QApplication &app);

} // namespace magazyn::basMagazyn
