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
    std::function<std::unique_ptr<IKasaServer>()> m_kasa;         // for the payment hand-offs
    std::function<std::unique_ptr<IPrzelewyServer>()> m_przelewy;
    std::unique_ptr<frmMain> m_okno;
    QString m_folderPakietu;
};

// kasa's and przelewy's automation servers for one call each: the program beside the running one,
// else as the build made it; null when it is not there.
std::unique_ptr<IKasaServer> SerwerKasy(const QString &folderPakietu);
std::unique_ptr<IPrzelewyServer> SerwerPrzelewow(const QString &folderPakietu);

// The outside components of the suite folder and the system's program start.
Uslugi UslugiSystemowe(const QString &folderPakietu);

// The program's entry: start, then the event loop until the main window is closed.
int Main(QApplication &app);

} // namespace magazyn::basMagazyn
