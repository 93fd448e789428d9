#pragma once
// The main window of kasa on the shared skeleton: menus gated by the user's rights, the toolbar
// strip with its hint box above the working windows, its steps of the company open, the login.

#include "common/shell/frmglowna.h"

#include <QHash>

class QPushButton;

namespace kasa {

using Uslugi = common::shell::Uslugi;

class frmglowna : public common::shell::frmglowna {
    Q_OBJECT
public:
    explicit frmglowna(Uslugi uslugi, QWidget *parent = nullptr);

    // What a company open and an import reload: the desk cache, the dictionaries and what the
    // cash-document parts keep of the company.
    void PrzeladujDane();

    // ---- user ----------------------------------------------------------------------------
    // The login: the user's name into g().Uzytkownik ("" when nobody logged in).
    void Zaloguj();
    // The user's name in the status bar and the user's rights on the menus.
    void SprLogowanie(const QString &uzytkownik);

    QWidget *toolbar = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void budujToolbar();
    void budujMenu();
    // A command of the cash-document, printing or report parts: theirs when given, else the
    // message that it is not built yet. The user's right is asked first.
    common::shell::Pozycja polecenie(const QString &nazwa, const QString &tytul, std::function<void()> przed = {},
                                     int flagi = 0);
    // The company's load steps: its section, the upgrade (a failure refuses the company), the
    // caption, the desks and dictionaries, desk 0 made desk 1, two slips a page, the toolbar.
    void wczytajFirme(platform::db::Database &db, const QString &sciezka);
    void poMenu(bool zFirma);
    void ustawOchrone();
    void mnuochrona_Click();
    void mnuuser_Click();
    void mnuspis_Click();
    void przelacz(const QString &nazwa, QWidget *co, const QString &klucz);
};

} // namespace kasa
