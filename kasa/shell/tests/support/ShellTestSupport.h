#pragma once
// The main window of kasa over a substitute company list and login, and fresh companies in the
// test's folder.

#include "kasa/core/Globals.h"
#include "kasa/shell/Program.h"
#include "kasa/shell/frmglowna.h"
#include "tests/support/ProgramShellTest.h"

namespace kasa_shell_test {

struct Program {
    using Okno = kasa::frmglowna;
    using Uslugi = kasa::Uslugi;
    static kasa::Globals &g() { return kasa::g(); }
    static void reset() { kasa::resetGlobals(); }
    static QString produkt() { return kasa::Program::NazwaProduktu(); }
    static QString plikPomocy() { return kasa::Program::PlikPomocy(); }
    static void podlacz() { }
};

// Every program-wide state the shell touches, clean before and after each test.
inline void CzystyProgram() { tests::czystyProgram<Program>(); }

class ShellTest : public tests::ShellTest<Program> {
protected:
    // A new company database in the databases folder; its path.
    QString nowaFirma(const QString &plik, const QString &nazwa = QStringLiteral("Firma testowa"));
    // Opens a new company in the window; its path.
    QString otworzFirme(const QString &nazwa = QStringLiteral("Firma testowa"));
    // Logs the user of the substitute login in.
    void zaloguj(const QString &uzytkownik, const QList<bool> &prawa);
};

} // namespace kasa_shell_test
