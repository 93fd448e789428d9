#pragma once
// The start of przelewy: the automation server's entry, or the program on the shared start.

#include "common/shell/Start.h"
#include "przelewy/shell/frmglowna.h"

#include <QStringList>
#include <memory>

class QApplication;
class QIODevice;

namespace przelewy::Start {

// The running program: what the start created and keeps until the end. Uruchom() is the start;
// false when another copy is running (after its message): the program ends. The server's
// UruchomZBaza(nazwaBazy, false) starts without splash or copy test.
class Program : public common::shell::Uruchomienie {
public:
    Program(const QStringList &argumenty, Uslugi uslugi);
    frmglowna *Okno() const { return static_cast<frmglowna *>(okno()); }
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
