#pragma once
// The main window of magazyn: menus, side panel, status bar, the working windows in its MDI
// area, the company open and close, the current warehouse, the login and the rights.

#include "interfaces/IKasaServer.h"
#include "magazyn/core/OknoGlowne.h"
#include "magazyn/schema/Naprawa.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class ICompanyList;
class ILogin;
class IPrzelewyServer;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;

namespace platform::db {
class Database;
}

namespace common {
class frmRaportMiesiac;
}

namespace magazyn {

struct Globals;
class frmglowna_img;
namespace jpk {
enum class RodzajPliku;
}
namespace Edytory {
struct UstawieniaSprzedazy;
}

// The outside components and programs the main window uses, made for one use each.
struct Uslugi {
    std::function<std::unique_ptr<ILogin>()> login;
    std::function<std::unique_ptr<ICompanyList>()> firmy;
    // Starts a program and waits until it ends, letting the window work; false when it
    // could not be started.
    std::function<bool(const QString &program)> uruchomIZaczekaj;
    // przelewy's automation server for one call; null when przelewy is not installed.
    std::function<std::unique_ptr<IPrzelewyServer>()> przelewy;
    // kasa's automation server for one call (Dodatki > "Duve"); null when kasa is not there.
    std::function<std::unique_ptr<IKasaServer>()> kasa;
};

class frmMain : public QMainWindow, public Naprawa::CompanyHost {
    Q_OBJECT
public:
    frmMain(Uslugi uslugi, QWidget *parent = nullptr);
    ~frmMain() override;

    // The load step: BARCODE.ini, the background, the tips, the working date and the
    // start-up company.
    void Form_Load();

    // ---- company -------------------------------------------------------------------
    // Opens the company database at `nazwaBazy`, brings it up to date and loads it. A
    // failure says why and leaves no company open.
    bool OpenDb(const QString &nazwaFirmy, const QString &nazwaBazy);
    void ZamknijFirme() override;
    QString databasePath() const override;
    bool openCompany(const QString &sciezka) override;
    // A company is open exactly while the working menus are shown.
    bool FirmaOtwarta() const;
    void UkryjMenu(bool jak);
    void InitFirma();
    void Refresh();
    void RefreshAll();

    // ---- warehouse ----------------------------------------------------------------------
    void UstawMagazyn(qint32 numer, bool zamknijWszystkie = true);
    void InitMagazyny();

    // ---- login ---------------------------------------------------------------------------
    // Runs the login dialog of the login component into NazwaUzytkownika.
    void Zaloguj();
    void SprLogowanie(const QString &user);
    void MsgOchrona();

    // ---- windows -------------------------------------------------------------------------
    // Shows a working window as a child centred in the client area (basForm::PokazOkno), or
    // brings the open one of the same object name to the front (the new one is then dropped).
    // Returns the shown one.
    QWidget *PokazOkno(QWidget *okno);
    // The open child window of that object name, or null.
    QWidget *Okno(const QString &nazwa) const;
    // Unloads the child window of that name, if open.
    void ZamknijOkno(const QString &nazwa);
    void mnuzamknijall_Click();
    QMdiArea *mdiArea() const { return m_mdi; }

    // ---- controls, by their names -------------------------------------------------------
    QAction *akcja(const QString &nazwa) const { return m_akcje.value(nazwa); }
    QMenu *menu(const QString &nazwa) const { return m_menu.value(nazwa); }
    QLabel *panel(int numer) const; // status bar panels 1..3
    QWidget *Toolbar = nullptr;
    QWidget *StatusBar = nullptr;

    // ---- commands --------------------------------------------------------------------------
    void mnukoniec_Click();
    void mnufaktura_Click(int indeks);
    void mnufakturaE_Click(int indeks);
    void PokazEdytorSprzedazy(const Edytory::UstawieniaSprzedazy &u);
    void mnuzakup_Click();
    void mnuRR_Click();
    void mnustatus_Click();
    void mnutlo_Click();
    void mnuKalkulator_Click();
    // Dodatki > "Dadudude": przelewy's window on its database (the setting baza_przelewy).
    void mnuServer_Click(int indeks);
    void mnuBARCODE_Click();
    void OtworzRaport(qint16 rodzaj);
    // The month dialog, modally (kept between showings): true after OK; the month chosen is
    // WybranyMiesiac whichever button closed it.
    bool WybierzMiesiac();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override; // the work area resized moves the background

private:
    // What the working windows call back in this window.
    OknoGlowne oknoGlowne();
    void budujMenu();
    void budujPanel();
    QMenu *dodajMenu(QMenu *rodzic, const QString &nazwa, const QString &tytul);
    QAction *dodaj(QMenu *menu, const QString &nazwa, const QString &tytul, std::function<void()> akcja = {},
                   const QKeySequence &skrot = {});
    void separator(QMenu *menu, const QString &nazwa);
    void ustaw(const QString &nazwa, bool widoczny);
    // The window in the MDI area (the open one of its name instead, the new one dropped).
    QWidget *dodajOkno(QWidget *okno);
    // Closes the company database and tells the database service.
    void zamknijBaze();
    void zakonczenie();
    void pokazTlo(bool pokaz);
    void przesunTlo();
    void pokazPorady();
    void pokazNotatki();
    void Firma_Nowa();
    void Firma_Otworz();
    void mnudbclose_Click();
    void mnuochrona_Click();
    void mnuuser_Click();
    void mnumagazynylst_Click(QAction *pozycja);
    // The rates of 2011 checked, the month, then the sales register.
    void mnuEwidencjaSprzedazy_Click();
    // mnuJPKVAT, mnuJPKFA, mnuJPK_V7M: the month, then the file.
    void mnuJPK_Click(jpk::RodzajPliku rodzaj);
    void mnuNaprawB_Click();
    void mnudel_Click();
    void mnuserwis_Click();
    void kaskada();
    void zminimalizujWszystkie();
    void uporzadkujIkony();
    // The completion of payments, opened anew: -1 customers' documents, 0 own documents.
    void uzupelnianieZaplat(qint16 tryb);
    // Browser of documents at a group (and kind), a window of a later part of the program.
    void przegladanie(int grupa, const QString &rodzaj = QString());
    // A right test, then `dalej`.
    std::function<void()> zPrawem(bool Globals::*prawo, std::function<void()> dalej);
    // The menu item that runs now as the user reads it: its caption, after its submenu's when it
    // lies in one below the menu bar ("Stan magazynu – W cenach zakupu"); `inaczej` otherwise.
    QString nazwaPolecenia(const QString &inaczej) const;

    Uslugi m_uslugi;
    QMdiArea *m_mdi = nullptr;
    QHash<QString, QAction *> m_akcje;
    QHash<QString, QMenu *> m_menu;
    QList<QLabel *> m_panele;
    QList<QAction *> m_magazyny; // items 1.. of mnumagazynylst
    QPointer<frmglowna_img> m_tlo;
    QPointer<QAction> m_polecenie; // the menu item being run
    QPointer<common::frmRaportMiesiac> m_miesiac;
    bool m_bazaOtwierana = false;
    bool m_zamykanieProgramu = false;
    // The printer warning waits for the login: a company opened at the start says it after it.
    bool m_zalogowany = false;
    bool m_brakDrukarki = false;
    void pokazBrakDrukarki();
    QString m_sciezkaBazy;
    std::unique_ptr<platform::db::Database> m_baza;
};

} // namespace magazyn
