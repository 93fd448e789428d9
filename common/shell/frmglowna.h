#pragma once
// The main window both small programs stand on: the working windows in its client area, the
// status bar, the menus "System" and "Okna" with the window list, the company open and close,
// and the state without a company. A program adds its own menus, strips and load steps: its
// data through OpisOkna, its steps through Wtyczki.

#include "common/procedures/RejestrMenu.h"
#include "common/shell/Firma.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QStringList>
#include <functional>
#include <memory>

class ICompanyList;
class IHelpViewer;
class ILogin;
class IStrukturaBazy;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QVBoxLayout;

namespace platform::db {
class Database;
}

namespace common {
class frmglowna_img;
}

namespace common::shell {

struct StanProgramu;

// The outside components the main window uses, each made for one use.
struct Uslugi {
    std::function<std::unique_ptr<ICompanyList>()> firmy{};
    std::function<std::unique_ptr<ILogin>()> login{};
    std::function<std::unique_ptr<IHelpViewer>()> pomoc{};
};

// A panel of the status bar: its first text and its share of the width.
struct Panel {
    QString tekst{};
    int rozciagniecie = 1;
};

// An item of a menu.
struct Pozycja {
    enum Flagi { SeparatorPrzed = 1, Zaznaczana = 2, Ukryta = 4 };
    QString nazwa{}, tytul{};
    std::function<void()> akcja{};
    int flagi = 0;
};

// What the window of one program is: its product (the caption and the application of its
// switches), the title of the end question, the status bar's panels, the menus shown only with
// a company, panel 1's text without one, and two rules of the caption and the close.
struct OpisOkna {
    StanProgramu *stan = nullptr; // the program's state
    QString produkt{};
    QString tytulKonca{};
    QList<Panel> panele{};
    QStringList robocze{};
    QString tekstBezFirmy{};         // panel 1 without a company ("" : panel 1 is left alone)
    bool podpisBezWiersza = false;   // a company without a FIRMA row gets "[]" in the caption
    bool zamknijTylkoOtwarta = true; // "Zamknij firmę" does nothing without a company
    common::schema::OpisPlikuFirmy plik{}; // what the program knows of its company files
};

// A program's steps in the shared ones; each may be left empty.
struct Wtyczki {
    // Before the open of a company file.
    std::function<void()> przed{};
    // The program's load steps on the company file just opened (its path given); an exception
    // refuses the company with its text.
    std::function<void(platform::db::Database &, const QString &sciezka)> wczytaj{};
    // After a company that did not open, and after a close.
    std::function<void()> poNieudanym{}, poZamknieciu{};
    // After the working menus were hidden (false) or shown (true).
    std::function<void(bool zFirma)> poMenu{};
    // The structure a new company's database is made with; none: not built.
    std::function<std::unique_ptr<IStrukturaBazy>()> nowaStruktura{};
    // The company-data and import windows.
    std::function<QWidget *()> daneFirmy{}, importDanych{};
    // Whether the user may run the command of that menu item (asked when it is chosen).
    std::function<bool(const QString &nazwa)> wolno{};
    // The load step: the window placed and shown; then the program's own switches and settings.
    std::function<void()> polozenie{}, poLoad{};
};

class frmglowna : public QMainWindow {
    Q_OBJECT
public:
    frmglowna(OpisOkna opis, Uslugi uslugi, QWidget *parent = nullptr);
    ~frmglowna() override;

    // The load step: placement, background, the program's switches and settings, the start-up
    // company.
    void Form_Load();

    // ---- company -------------------------------------------------------------------------
    // Opens the company database named by a path, or by a bare name in the databases folder,
    // closing the one open first. A file the program refuses (missing, no database of the
    // program, damaged, read-only, written by a newer version) leaves no company, is not
    // written to and is named with its reason in a message; so is a company that opens but
    // whose load steps fail, closed again. True when the company is open; else
    // powodOtwarcia() says why (the automation server answers with it).
    bool OpenDb(const QString &nazwaFirmy, const QString &nazwaBazy);
    // The same without the message, for the automation server's start, which answers with it.
    bool OtworzFirme(const QString &nazwaBazy);
    const QString &powodOtwarcia() const { return m_powodOtwarcia; }
    // Closes the working windows and the company, hides the working menus.
    void CloseDB();
    // The caption "<product> - [" company name "]".
    void LoadFirma();
    // Hides (true) or shows the working menus; the status bar follows the user's switch.
    void UkryjMenu(bool ukryj);
    // A company is open exactly while the menu "Okna" is shown.
    bool FirmaOtwarta() const;

    // ---- windows -------------------------------------------------------------------------
    // Shows a working window in the client area, or brings the open one of the same object
    // name forward (the new one is then dropped). With "Tylko jedno na raz" every child window
    // closes first and the window opens anew. Returns the one shown.
    QWidget *PokazForme(QWidget *okno);
    // The open child window of that object name, or null.
    QWidget *Okno(const QString &nazwa) const;
    void mnucloseall_Click();
    void mnuzamknijall_Click();
    QMdiArea *mdiArea() const { return m_mdi; }

    // ---- controls, by their names --------------------------------------------------------
    QAction *akcja(const QString &nazwa) const { return m_menu.akcja(nazwa); }
    QMenu *menu(const QString &nazwa) const { return m_menu.menu(nazwa); }
    QLabel *panel(int numer) const; // status bar panels from 1
    QStatusBar *StatusBar = nullptr;
    QLabel *txtpomoc = nullptr; // the hint box
    QTimer *zegar = nullptr;    // the hint box's timer

protected:
    void ustawWtyczki(Wtyczki wtyczki) { m_wtyczki = std::move(wtyczki); }
    const Uslugi &uslugi() const { return m_uslugi; }
    const OpisOkna &opis() const { return m_opis; }
    // The open company's file, or null.
    platform::db::Database *baza() const { return m_firma.baza(); }
    // The column of the client area: the working windows' area, strips go above or below it.
    QVBoxLayout *kolumna() const { return m_kolumna; }

    // "System": Nowa firma, Otwórz firmę..., Dane firmy, Import danych, Zamknij firmę, the
    // program's items, then Koniec after a separator.
    void menuSystem(const QList<Pozycja> &przedKoncem);
    // "Okna": the program's items, Kaskada, Uporządkuj ikony, Zamknij wszystkie, Zminimalizuj
    // wszystkie, the program's items after them, and the list of the open windows.
    void menuOkna(const QList<Pozycja> &przed, const QList<Pozycja> &po);
    QMenu *dodajMenu(const QString &nazwa, const QString &tytul, const QList<Pozycja> &pozycje = {});
    // An item of `menu` (of the menu bar itself when null).
    QAction *dodaj(QMenu *menu, const Pozycja &p);
    void pokaz(const QString &nazwa, bool widoczny) { m_menu.pokaz(nazwa, widoczny); }
    // Hides the menus shown only with a company.
    void ukryjRobocze();

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // "Nowa firma" (0) and "Otwórz firmę..." (1).
    void mnufirmabiz_Click(int indeks);
    void pokazTlo();
    void odmowa();
    // A command the user's right guards: asked when it is chosen.
    std::function<void()> chroniony(const QString &nazwa, std::function<void()> f) const;

    OpisOkna m_opis;
    Uslugi m_uslugi;
    Wtyczki m_wtyczki;
    OtwartaFirma m_firma;
    QString m_powodOtwarcia;
    QMdiArea *m_mdi = nullptr;
    QVBoxLayout *m_kolumna = nullptr;
    common::RejestrMenu m_menu{this};
    QList<QLabel *> m_panele;
    QPointer<common::frmglowna_img> m_tlo;
};

} // namespace common::shell
