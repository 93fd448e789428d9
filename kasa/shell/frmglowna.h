#pragma once
// The main window of kasa: menus gated by the user's rights, the toolbar strip with its hint
// box, the status bar, the working windows in its client area, the company open and close,
// the login.

#include <QHash>
#include "common/procedures/RejestrMenu.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class ICompanyList;
class IHelpViewer;
class ILogin;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;

namespace platform::db {
class Database;
}

namespace common {
class frmglowna_img;
}

namespace kasa {

// The outside components the main window uses, each made for one use.
struct Uslugi {
    std::function<std::unique_ptr<ICompanyList>()> firmy;
    std::function<std::unique_ptr<ILogin>()> login;
    std::function<std::unique_ptr<IHelpViewer>()> pomoc;
};

class frmglowna : public QMainWindow {
    Q_OBJECT
public:
    explicit frmglowna(Uslugi uslugi, QWidget *parent = nullptr);
    ~frmglowna() override;

    // The load step: placement, background, the user's switches and settings, the start-up
    // company.
    void Form_Load();

    // ---- company -------------------------------------------------------------------------
    // Opens the company database named by a path, or by a bare name in the databases folder,
    // closing the one open first. A file that does not open leaves no company and says
    // nothing; a company that opens but whose upgrade or reading fails is closed again with a
    // message. True when the company is open.
    bool OpenDb(const QString &nazwaFirmy, const QString &nazwaBazy);
    // Closes the working windows and the company, hides the working menus.
    void CloseDB();
    // The caption "Duve - [" company name "]"; unchanged when the company has no row.
    void LoadFirma();
    // Hides (true) or shows the working menus; showing also sets the company's print output.
    void UkryjMenu(bool jak);
    // A company is open exactly while the menu "Okna" is shown.
    bool FirmaOtwarta() const;
    // What a company open and an import reload: the desk cache, the dictionaries and what the
    // cash-document parts keep of the company.
    void PrzeladujDane();

    // ---- user ----------------------------------------------------------------------------
    // The login: the user's name into g().Uzytkownik ("" when nobody logged in).
    void Zaloguj();
    // The user's name in the status bar and the user's rights on the menus.
    void SprLogowanie(const QString &uzytkownik);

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
    QLabel *panel(int numer) const; // status bar panels 1 to 4
    QWidget *toolbar = nullptr;
    QLabel *txtpomoc = nullptr;
    QPushButton *Command1 = nullptr;
    QStatusBar *StatusBar = nullptr;
    QTimer *zegar = nullptr;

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
    // A command of the cash-document, printing or report parts: theirs when given, else the
    // message that it is not built yet. The user's right is asked first.
    QAction *dodajPolecenie(QMenu *menu, const QString &nazwa, const QString &tytul,
                            std::function<void()> przed = {});
    void pokaz(const QString &nazwa, bool widoczny) { m_menu.pokaz(nazwa, widoczny); }
    void ustawOchrone();
    // "Nowa firma" (0) and "Otwórz firmę..." (1).
    void mnufirmabiz_Click(int indeks);
    void mnuochrona_Click();
    void mnuuser_Click();
    void mnuspis_Click();
    void przelacz(const QString &nazwa, QWidget *co, const QString &klucz);
    void pokazTlo();
    void zamknijBaze();

    Uslugi m_uslugi;
    QMdiArea *m_mdi = nullptr;
    common::RejestrMenu m_menu{this};
    QList<QLabel *> m_panele;
    QPointer<common::frmglowna_img> m_tlo;
    std::unique_ptr<platform::db::Database> m_baza;
};

} // namespace kasa
