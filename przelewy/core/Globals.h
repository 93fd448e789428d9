#pragma once
// Program-wide state of przelewy: what every window and part of the program reads, alive for
// the whole run. One instance, reached through przelewy::g(); tests call przelewy::resetGlobals()
// to start from a clean program. The print output, print fonts and print offsets live in
// common::printState().

#include "common/lists/PickCallback.h"
#include "common/shell/StanProgramu.h"
#include "platform/shell/ServerExchange.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace platform::db {
class Database;
}

class IStrukturaBazy;

namespace przelewy {

// One of the company's 40 accounts, as FIRMA holds it.
struct KontoFirmy {
    QString NazwaBanku;
    QString NumerKonta;
    Currency Stan;
};

// The company's print switches: 1 on, 0 off.
struct UstawieniaDruku {
    qint16 DrukDaty = 0;
    qint16 Wstawiany = 0;
    qint16 Nowe = 0;
    qint16 CzteryOdcinki = 0;
    qint16 CzteryNaStronie = 0;
    qint16 Szary = 0;
    qint16 Eliksir = 0; // the home-banking file
};

// The program's name: the title of its message boxes and the application of its settings.
inline const QString Aplikacja = QStringLiteral("Dadudude");

// The workspace, the open company database, the folders (KatalogAplikacji holds przelewy.htm) and
// the company's own section ("Spl" + its suffix) come from the shared part.
struct Globals : common::shell::StanProgramu {
    // ---- the open company --------------------------------------------------------------------
    QDate DataRobocza; // working date, today at each open
    przelewy::UstawieniaDruku UstawieniaDruku;
    qint16 DrukZlGr = 0;  // amount style of the forms: 0, 1 or 2
    QString CzcionkaListy;
    std::array<KontoFirmy, 41> Banki; // accounts 1..40 of the open company

    // ---- transfer editor and counterparties -----------------------------------------------
    qint16 TrybEdytora = 0;   // 0 new entry, 1 correction, 2 browsing
    qint16 BiezacyRodzaj = 1; // transfer kind 1..6
    qint32 IdPrzelewu = 0;
    qint16 CelWyboruKontrahenta = 0;
    bool OdswiezKontrahentow = false;
    bool ZamykanieKontrahentow = false; // the counterparty window closes for real
    // The windows a counterparty pick goes to, by CelWyboruKontrahenta 1..3: each target
    // enters itself before it shows the dictionary.
    std::array<common::KontrahentCaller, 4> CeleKontrahenta;
    QPointer<QObject> OknoKontrahentow; // the counterparties dictionary while it is loaded
    QPointer<QObject> EdytorPrzelewow;  // the transfer editor once a company open loaded it

    // ---- what the database parts give the shell ------------------------------------------------
    // Brings the company database just opened up to the current structure.
    std::function<void(platform::db::Database &)> PoprawBaze;
    // Loads the company's accounts into Banki.
    std::function<void()> LoadBanki;
    // The structure object that builds a new company's database.
    std::function<std::unique_ptr<IStrukturaBazy>()> NowaStruktura;
    // The automation server: runs one member of a request.
    platform::shell::ServerHandler Serwer;
    // What the server's UruchomZBaza asks of the shell: the main window shown on that company
    // database, as after a normal start; true when the company opened.
    std::function<bool(const QString &nazwaBazy)> UruchomOkno;
    // Called at each step of a write of the home-banking file with the step's name (PlikElixir);
    // empty but in the tests that stop a desk there.
    std::function<void(const char *krok)> KrokPlikuBankowego;
};

Globals &g();
void resetGlobals();

} // namespace przelewy
