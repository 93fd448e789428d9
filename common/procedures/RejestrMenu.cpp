/*
 * Files each menu's own action beside the items under the given name, so that one lookup by name
 * shows or hides a whole menu as well as a single item. A name given twice finds the later one
 * only.
 */
#include "common/procedures/RejestrMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace common {

QMenu *RejestrMenu::dodajMenu(const QString &nazwa, const QString &tytul)
{
    QMenu *m = m_okno->menuBar()->addMenu(tytul);
    m->setObjectName(nazwa);
    m->menuAction()->setObjectName(nazwa);
    m_menu.insert(nazwa, m);
    m_akcje.insert(nazwa, m->menuAction());
    return m;
}

QAction *RejestrMenu::dodaj(QMenu *menu, const QString &nazwa, const QString &tytul, std::function<void()> akcja)
{
    QAction *a = menu ? menu->addAction(tytul) : m_okno->menuBar()->addAction(tytul);
    a->setObjectName(nazwa);
    // An empty function is left unconnected, since calling one throws.
    if (akcja)
        QObject::connect(a, &QAction::triggered, m_okno, [akcja = std::move(akcja)] { akcja(); });
    m_akcje.insert(nazwa, a);
    return a;
}

void RejestrMenu::pokaz(const QString &nazwa, bool widoczny) const
{
    if (QAction *a = akcja(nazwa))
        a->setVisible(widoczny);
}

} // namespace common
