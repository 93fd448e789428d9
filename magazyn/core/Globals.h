#pragma once
// Program-wide state of magazyn: what every window and service of the program reads,
// alive for the whole run. One instance, reached through magazyn::g(); tests call
// magazyn::resetGlobals() to start from a clean program.

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

namespace platform::db {
class Database;
class Workspace;
}

class IHelpViewer;

namespace magazyn {

class frmMenu;
class cDatabaseServer; // dbservice
class DokPropForm;     // sales/header

// The 17 document counters: the number the next document of each kind receives.
struct LicznikiDokumentow {
    qint32 NumerFVS = 0, NumerRUS = 0, NumerPAS = 0, NumerWZS = 0, NumerFPS = 0;
    qint32 NumerFVSK = 0, NumerRUSK = 0, NumerPASK = 0, NumerWZSK = 0;
    qint32 NumerFVZ = 0, NumerFVZK = 0;
    qint32 NumerPW = 0, NumerRW = 0, NumerMM = 0, NumerNoty = 0;
    qint32 NumerZDD = 0, NumerZDO = 0;
};

class CWin; // controls

struct Globals {
    // ---- database ---------------------------------------------------------------
    platform::db::Workspace *ObszarRoboczy = nullptr; // the program's one workspace
    platform::db::Database *BazaDanych = nullptr;     // the open company database, or null

    // ---- program and folders --------------------------------------------------------
    QString KatalogAplikacji; // program folder (magazyn.ini, BARCODE.ini, porady.txt, magazyn.htm)
    QString KatalogProgramu;  // suite folder, with its trailing separator
    QDate DataRobocza;        // working date
    // Today's date of the settlements (overdue days, payment dates, notes, demands); unset: the
    // system's date. Tests set a fixed day.
    std::function<QDate()> Zegar;
    qint32 OstatniKontrahent = -1;
    qint32 OstatniTowar = 0; // goods row the goods card showed last

    // ---- login and rights -------------------------------------------------------------
    QString NazwaUzytkownika;
    bool PrawoAdmin = false; // user administration, repair, table editor, deletion of data
    bool PrawoDaneFirmy = false;
    bool PrawoZakup = false;
    bool PrawoSprzedaz = false;
    bool PrawoZamowienia = false;
    bool PrawoMagazyn = false;
    bool PrawoRaporty = false;
    bool PrawoSlowniki = false;
    bool PrawoKonfiguracja = false;

    // ---- company record and settings loaded at company open ----------------------------
    qint16 MalyPodatnik = 0;
    qint16 PlatnikVat = 0;
    QString MiastoFirmy;
    qint32 TrybMagazynu = 1;
    std::array<QString, 7> StawkiVat; // slot 0: list position of the standard rate; 1..6 rates
    bool CenyOdNetto = false;
    bool KierunekCenDokumentu = false;
    qint16 NumerTekstowy = 0;
    std::array<Currency, 6> MarzeZakupu{}; // default selling margins 1..5 of the purchase editor
    qint16 MarginesGornyDokumentu = 0;
    qint16 DrukLogo = 0;
    qint32 MiejscaIlosci = 2;
    // The print fonts and the first output mode live in common::printState().

    // ---- current warehouse and its counters ----------------------------------------
    qint32 BiezacyMagazyn = 1;
    QString NazwaMagazynu;
    qint32 NrKasyMagazynu = 0;
    // This desk as its single-instance lock knows it (program, computer and user): what it noted as
    // due to hand over is its own to finish ("" in a program run without the lock).
    QString Stanowisko;
    QString RozszerzenieNumeru;
    LicznikiDokumentow Liczniki;

    // ---- editors and saves --------------------------------------------------------
    bool ZmianaDokumentu = false;         // the browser's change command re-saves a saved document
    qint16 BiezacaGrupaDokumentu = 0;     // document group of the editor opened last (100 purchase)
    Currency PoprzedniRabat;              // discount of the current grid line when the cursor came to it
    qint16 RodzajEksportu = 0;            // export kind of the sales document being issued
    qint16 WybranyMiesiac = 0;            // month chosen in the month dialog (1..12), 0 none
    QString TekstZamowienia;              // order reference typed in the header dialog, printed on sales documents
    std::shared_ptr<DokPropForm> DokProp; // the header dialog while it is loaded
    std::array<QString, 5> DodatkowyOpis; // description lines under a sales document (F9)

    // VAT RR state
    bool WywolanieRR = false;
    bool DokumentRR = false;
    qint32 NumerRR = 0;
    std::array<QString, 4> DaneDowoduRR;

    // ---- barcode reader -----------------------------------------------------------
    qint16 IloscSterujacych = 0;                  // number of control codes, 0..20
    std::array<qint16, 21> KodySterujace{};       // entries 1..IloscSterujacych

    // ---- busy pointer -------------------------------------------------------------
    qint16 LicznikKlepsydry = 0;

    // ---- field highlight: the colour a highlighted field had before -----------------
    quint32 ZapamietanyKolor = 0;

    // ---- popup menus: loaded on first use ---------------------------------------------
    std::shared_ptr<frmMenu> Menu;

    // ---- outside components the shell provides ------------------------------------
    // Makes a help viewer for one request; unset: help shows nothing.
    std::function<std::unique_ptr<IHelpViewer>()> NowaPomoc;
    // Makes the printer at a position of the system's printer list current; false when
    // there is no such printer. Unset: no printer can be chosen.
    std::function<bool(qint32 pozycja)> UstawDrukarke;

    // dbservice
    cDatabaseServer *SerwerBazy = nullptr; // the program's one database service, owned by the shell
    // Goods or customers changed (magazyn::Zmiany): the shell points these at the database
    // service's change flags. Unset: nothing follows.
    std::function<void()> ZmianyTowarow;
    std::function<void()> ZmianyKontrahentow;

    // controls
    qint16 BladWalidacji = 0;   // outcome of the last field check: -1 fault, 0 otherwise
    QString SprawdzanyTekst;    // trimmed text of the field checked last
    std::shared_ptr<CWin> Okno; // the window helper, made on first use (magazyn::Okno())
};

// The program's name: the title of its message boxes and the application of its settings.
inline const QString Aplikacja = QStringLiteral("Dezevov");

// The program's state.
Globals &g();
// The open company database of the program; throws when none is open.
platform::db::Database &companyDb();
// Back to the state of a program that has just started (tests).
void resetGlobals();
// Today by the program's clock (Zegar), else the system's date.
QDate dzisiaj();

} // namespace magazyn
