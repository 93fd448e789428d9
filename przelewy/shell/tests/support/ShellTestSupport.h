#pragma once
// The main window of przelewy over a substitute company list, and fresh companies in the
// test's folder.

#include "przelewy/core/Globals.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/shell/Czesci.h"
#include "przelewy/shell/Program.h"
#include "przelewy/shell/frmglowna.h"
#include "tests/support/ProgramShellTest.h"

namespace przelewy_shell_test {

struct Program {
    using Okno = przelewy::frmglowna;
    using Uslugi = przelewy::Uslugi;
    static przelewy::Globals &g() { return przelewy::g(); }
    static void reset() { przelewy::resetGlobals(); }
    static QString produkt() { return przelewy::Program::NazwaProduktu(); }
    static QString plikPomocy() { return przelewy::Program::PlikPomocy(); }
    static void podlacz() { przelewy::PodlaczCzesci(); }
};

// Every program-wide state the shell touches, clean before and after each test.
inline void CzystyProgram() { tests::czystyProgram<Program>(); }

class ShellTest : public tests::ShellTest<Program> {
protected:
    // A new company database in the databases folder; its path.
    QString nowaFirma(const QString &plik, const przelewy_test::OpcjeFirmy &opcje = {});
    // Opens a company named "Firma testowa" in the window; its path.
    QString otworzFirme();

    // What the substitute company list answers, and what it was asked.
    std::shared_ptr<tests::StanUslug> &lista_ = uslugi_;
};

} // namespace przelewy_shell_test
