/*
 * Builds five popup menus once and routes each choice to a window by calling its method by name.
 * Sales, purchase and run-time choices pass through wybierz to the window remembered in m_okno, so
 * that window has to be set before a menu opens. The search menus ignore m_okno and look up their
 * list window by object name at the moment of the choice. Sales and purchase indexes are sent
 * raised by 10, while run-time indexes go out as they are.
 */
#include "magazyn/core/frmMenu.h"

#include "magazyn/core/Globals.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

// The window of that object name among the program's windows, or null.
QWidget *oknoNazwane(const QString &nazwa)
{
    // The comparison is exact and the first match wins, so two live windows with one object name
    // can't be told apart here.
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == nazwa)
            return w;
    return nullptr;
}

} // namespace

frmMenu &frmMenu::instance()
{
    if (!g().Menu)
        g().Menu = std::make_shared<frmMenu>();
    return *g().Menu;
}

frmMenu::frmMenu()
{
    setObjectName(u"frmMenu"_s);
    mnuSpec = new QMenu(u"Menu create"_s);

    mnuSprzedazBar = new QMenu(u"Sprzedaz"_s);
    // The numbers are sent on, not the positions: 3 is left out, so "Rabat dla dokumentu" is 4 and
    // reaches the window as 14.
    const std::pair<int, QString> sales[] = {{0, u"Wyczyść dokument"_s},
                                             {1, u"Wyczyść listę towarową"_s},
                                             {2, u"-"_s},
                                             {4, u"Rabat dla dokumentu"_s},
                                             {5, u"Kasuj rabaty na dokumencie"_s}};
    for (const auto &[index, caption] : sales) {
        if (caption == u"-"_s) {
            mnuSprzedazBar->addSeparator();
            continue;
        }
        QAction *a = mnuSprzedazBar->addAction(caption);
        a->setObjectName(u"mnuSprzedaz(%1)"_s.arg(index));
        a->setVisible(index != 5);
        // The index is copied into the lambda because the loop variable is gone by the time the
        // user clicks.
        connect(a, &QAction::triggered, this, [this, i = index] {
            if (i == 1 && m_okno) // the goods lines of the sales window go first
                if (QObject *grid = m_okno->findChild<QObject *>(u"UnbGridtowary"_s))
                    QMetaObject::invokeMethod(grid, "ClearFields");
            wybierz(u"sprzedaz"_s, i + 10);
        });
    }

    mnuzakupbar = new QMenu(u"Zakup"_s);
    const QString purchase[] = {u"Wyczyść dokument"_s, u"Wyczyść listę towarową"_s, u"-"_s,
                                u"Zapisz listę jako standard..."_s, u"Załaduj standardową listę..."_s,
                                u"Zapisz standardowe wartości dla kontrahenta"_s};
    for (int i = 0; i < 6; ++i) {
        if (purchase[i] == u"-"_s) {
            mnuzakupbar->addSeparator();
            continue;
        }
        QAction *a = mnuzakupbar->addAction(purchase[i]);
        a->setObjectName(u"mnuzakup(%1)"_s.arg(i));
        // Only entries 0 and 1 start enabled; the separator still uses up index 2, so the later
        // entries are 3 to 5 and would arrive as 13 to 15.
        a->setEnabled(i < 2);
        connect(a, &QAction::triggered, this, [this, i] { wybierz(u"zakup"_s, i + 10); });
    }

    mnuSzukaj = new QMenu(u"Szukaj"_s);
    const std::pair<QString, QString> customers[] = {
        {u"mnuNazwy"_s, u"Nazwy"_s}, {u"mnuUlicy"_s, u"Ulicy"_s}, {u"mnuMiasta"_s, u"Miasta"_s}, {u"mnuNip"_s, u"NIP"_s}};
    // Fields count from 1 in list order, so "Nazwy" sends 1 and "NIP" sends 4; reordering the
    // entries changes what the list window receives.
    qint16 field = 1;
    for (const auto &[name, caption] : customers) {
        QAction *a = mnuSzukaj->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a, f = field] {
            szukaj(u"frmListaKontrahentow"_s, u"odczytaj_kontrahentow"_s, mnuSzukaj, a, f);
        });
        ++field;
    }

    mnuSzukajTow = new QMenu(u"Szukaj_tow"_s);
    const std::pair<QString, QString> goods[] = {{u"mnuSzukTowNazw"_s, u"Nazwy"_s}, {u"mnuSzukTowIndeks"_s, u"Indeksu"_s}};
    field = 1;
    for (const auto &[name, caption] : goods) {
        QAction *a = mnuSzukajTow->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a, f = field] {
            szukaj(u"frmListaTowarow"_s, u"odczytaj_towary"_s, mnuSzukajTow, a, f);
        });
        ++field;
    }
}

frmMenu::~frmMenu()
{
    // The menus were created without a parent, so nothing else deletes them.
    delete mnuSpec;
    delete mnuSprzedazBar;
    delete mnuzakupbar;
    delete mnuSzukaj;
    delete mnuSzukajTow;
}

void frmMenu::ZbudujMenu(const QString &klucz, QWidget *okno, const QStringList &teksty)
{
    mnuSpec->clear();
    // At most eleven entries are built, 0 to 10. A separator takes an index too, so the index
    // reported equals the position in `teksty`.
    for (int i = 0; i < teksty.size() && i <= 10; ++i) {
        QAction *a = teksty[i] == u"-"_s ? mnuSpec->addSeparator() : mnuSpec->addAction(teksty[i]);
        a->setObjectName(u"mnuSpecC(%1)"_s.arg(i));
        connect(a, &QAction::triggered, this, [this, i] { WybranoSpec(i); });
    }
    MenuSkad = klucz;
    MenuIle = qint16(teksty.size() - 1);
    m_okno = okno;
}

void frmMenu::CreateMenu(const QString &klucz, QWidget *okno, QPoint pozycja, const QStringList &teksty)
{
    ZbudujMenu(klucz, okno, teksty);
    // Without a window `pozycja` is taken as screen coordinates, and wybierz then drops the
    // choice.
    mnuSpec->exec(okno ? okno->mapToGlobal(pozycja) : pozycja);
}

void frmMenu::WybranoSpec(int indeks)
{
    wybierz(MenuSkad, indeks);
    // only the first item stays until the next menu is built
    const QList<QAction *> items = mnuSpec->actions();
    for (qsizetype i = items.size() - 1; i >= 1; --i) {
        mnuSpec->removeAction(items[i]);
        // Deletion is deferred because the item just chosen may be among these and is still
        // emitting its signal.
        items[i]->deleteLater();
    }
}

void frmMenu::ShowMenu(QMenu *menu, QWidget *okno, QWidget *kontrolka)
{
    // Set before exec, which blocks until the menu closes and delivers the choice meanwhile.
    m_okno = okno;
    if (kontrolka)
        menu->exec(kontrolka->mapToGlobal(QPoint(0, kontrolka->height())));
    else
        menu->exec(QCursor::pos());
}

void frmMenu::ZmienKursor(const QList<QWidget *> &kontrolki)
{
    for (QWidget *w : kontrolki)
        if (w)
            w->setCursor(Qt::WhatsThisCursor);
}

void frmMenu::wybierz(const QString &klucz, int indeks)
{
    // The pointer turns null when the window is destroyed, and the choice is then dropped. The
    // argument types must match the method's signature, hence the cast to qint16.
    if (m_okno)
        QMetaObject::invokeMethod(m_okno, "UsePopupMenu", Q_ARG(QString, klucz), Q_ARG(qint16, qint16(indeks)));
}

void frmMenu::szukaj(const QString &lista, const QString &odczyt, QMenu *menu, QAction *pozycja, qint16 pole)
{
    // Ticks the chosen field alone, even when the list window doesn't exist; setChecked doesn't
    // emit triggered, so this can't call itself again.
    for (QAction *a : menu->actions())
        a->setChecked(a == pozycja);
    QWidget *okno = oknoNazwane(lista);
    if (!okno)
        return;
    QMetaObject::invokeMethod(okno, odczyt.toLatin1().constData());
    if (auto *text = okno->findChild<QLineEdit *>(u"szukajTXT"_s))
        text->clear();
    QMetaObject::invokeMethod(okno, "szukaj", Q_ARG(qint16, pole));
}

} // namespace magazyn
