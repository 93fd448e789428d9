#pragma once
// The main window of przelewy: menus, the status strip and status bar, the working windows in
// its client area, and the company open and close.

#include "common/procedures/RejestrMenu.h"

#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class ICompanyList;
class IHelpViewer;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace platform::db {
class Database;
}

namespace common {
class StatusStrip;
class frmglowna_img;
}

namespace przelewy {

// The outside components the main window uses, each made for one use.
struct Uslugi {
    std::function<std::unique_ptr<ICompanyList>()> firmy;
    std::function<std::unique_ptr<IHelpViewer>()> pomoc;
};

class frmglowna : public QMainWindow {
    Q_OBJECT
public:
    explicit frmglowna(Uslugi uslugi, QWidget *parent = nullptr);
    ~frmglowna() override;

    // The load step: the background, the product line, the user's fonts and the start-up company.
    void Form_Load();

    // ---- company -------------------------------------------------------------------------
    // Opens the company database named by a path, or by a bare name in the databases folder.
    // A file that does not open leaves no company open and says nothing; a company that
    // opens but cannot be read is closed again with a message.
    bool OpenDb(const QString &nazwaFirmy, const QString &nazwaBazy);
    void CloseDB();
    // The caption "Dadudude - [" company name "]".
    void LoadFirma();
    // Hides (or shows) the working menus; the status bar follows the user's switch.
    void UkryjMenu(bool ukryj);
    // A company is open exactly while the menu "Okna" is shown.
    bool FirmaOtwarta() const;

    // ---- windows -------------------------------------------------------------------------
    // Shows a working window in the client area, or brings the open one of the same object
    // name forward (the new one is then dropped). Returns the one shown.
    QWidget *PokazForme(QWidget *okno);
    // The open child window of that object name, or null.
    QWidget *Okno(const QString &nazwa) const;
    void mnucloseall_Click();
    void mnuzamknijall_Click();
    void mnuprzelewy_Click(int indeks);
    QMdiArea *mdiArea() const { return m_mdi; }

    // ---- controls, by their names --------------------------------------------------------
    QAction *akcja(const QString &nazwa) const { return m_menu.akcja(nazwa); }
    QMenu *menu(const QString &nazwa) const { return m_menu.menu(nazwa); }
    QLabel *panel(int numer) const; // status bar panels 1 and 2
    common::StatusStrip *status = nullptr;
    QWidget *StatusBar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void budujMenu();
    QMenu *dodajMenu(const QString &nazwa, const QString &tytul) { return m_menu.dodajMenu(nazwa, tytul); }
    QAction *dodaj(QMenu *menu, const QString &nazwa, const QString &tytul, std::function<void()> akcja)
    {
        return m_menu.dodaj(menu, nazwa, tytul, std::move(akcja));
    }
    void separator(QMenu *menu);
    void ustaw(const QString &nazwa, bool widoczny) { m_menu.pokaz(nazwa, widoczny); }
    // "Nowa firma" (0) and "Otwórz firmę..." (1).
    void mnufirmabiz_Click(int indeks);
    void OtworzRaport(int rodzaj);
    void mnuImportWin_Click();
    void mnustatus_Click();
    void mnuinternet_Click();
    void pokazTlo();
    void zamknijBaze();

    Uslugi m_uslugi;
    QMdiArea *m_mdi = nullptr;
    common::RejestrMenu m_menu{this};
    QList<QLabel *> m_panele;
    QPointer<common::frmglowna_img> m_tlo;
    bool m_otwarto = false; // a database has been opened in this run
    std::unique_ptr<platform::db::Database> m_baza;
};

} // namespace przelewy
