#pragma once
// The menus and menu items of a main window by their names: the programs' code and tests
// reach every item by the name the window gives it.

#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace common {

class RejestrMenu {
public:
    explicit RejestrMenu(QMainWindow *okno) : m_okno(okno) {}

    // A menu on the window's menu bar.
    QMenu *dodajMenu(const QString &nazwa, const QString &tytul);
    // An item of `menu` (of the menu bar itself when null) running `akcja` when chosen.
    QAction *dodaj(QMenu *menu, const QString &nazwa, const QString &tytul, std::function<void()> akcja);
    QAction *akcja(const QString &nazwa) const { return m_akcje.value(nazwa); }
    QMenu *menu(const QString &nazwa) const { return m_menu.value(nazwa); }
    // Shows or hides the item (or menu) of that name; an unknown name changes nothing.
    void pokaz(const QString &nazwa, bool widoczny) const;

private:
    QMainWindow *m_okno;
    QHash<QString, QAction *> m_akcje;
    QHash<QString, QMenu *> m_menu;
};

} // namespace common
