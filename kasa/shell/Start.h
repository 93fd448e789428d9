#pragma once
// The start of kasa: the automation server's entry, or the program on the shared start with
// kasa's own steps: the first run's defaults, its printouts and the login.

#include "common/shell/Start.h"
#include "kasa/shell/frmglowna.h"

#include <QStringList>
#include <memory>

class QApplication;
class QIODevice;

namespace kasa::Start {

// The running program: what the start created and keeps until the end. Uruchom() is the start
// up to the login; false when another copy is running (after its message): the program ends.
class Program : public common::shell::Uruchomienie {
public:
    Program(const QStringList &argumenty, Uslugi uslugi);
    frmglowna *Okno() const { return static_cast<frmglowna *>(okno()); }
};

// The outside components of the suite folder.
Uslugi UslugiSystemowe(const QString &folderPakietu);

// The automation server: one call from `wejscie` answered on `wyjscie` (g().Serwer when a test
// gives one): no splash, no copy test, no window, no setting read or written, except for
// UruchomZBaza, which starts the program as by hand (login included) on the company named and
// leaves it in `okno`. A payment call prints its slip on the user's printer with the user's
// margins. The exit code of the call.
int Serwer(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie, std::unique_ptr<Program> &okno);

// The program's entry: with "--server" the automation server, after UruchomZBaza running on with
// its window until that is closed; else the program until its main window is closed.
int Main(QApplication &app);
int Main(const QStringList &argumenty, QIODevice &wejscie, QIODevice &wyjscie);

} // namespace kasa::Start
