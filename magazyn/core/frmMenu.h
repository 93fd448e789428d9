#pragma once
// The popup menus of magazyn: a menu built from the caller's texts, the operations menus of
// the sales and purchase windows, and the search-field menus of the customer and goods lists.
// A choice in the first three goes back to the window through its method
// UsePopupMenu(QString key, qint16 index) (Q_INVOKABLE, called by name).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

namespace magazyn {

class frmMenu : public QObject {
    Q_OBJECT
public:
    // The one instance of the program (in its state), made on first use.
    static frmMenu &instance();
    frmMenu();
    ~frmMenu() override;

    QString MenuSkad;  // key of the last run-time menu
    qint16 MenuIle = 0; // index of its last item

    QMenu *mnuSpec = nullptr;
    QMenu *mnuSprzedazBar = nullptr;
    QMenu *mnuzakupbar = nullptr;
    QMenu *mnuSzukaj = nullptr;
    QMenu *mnuSzukajTow = nullptr;

    // Builds the run-time menu from `teksty` ("-" a separator) for `okno`, shows it at `pozycja`
    // of the window and passes the choice to okno's UsePopupMenu(klucz, index).
    void CreateMenu(const QString &klucz, QWidget *okno, QPoint pozycja, const QStringList &teksty);
    // Builds the run-time menu without showing it (the items in their order).
    void ZbudujMenu(const QString &klucz, QWidget *okno, const QStringList &teksty);
    // Shows one of the menus for `okno`: at the mouse, or just below `kontrolka`.
    void ShowMenu(QMenu *menu, QWidget *okno, QWidget *kontrolka = nullptr);
    // The pointer that marks a control with a right-click menu.
    static void ZmienKursor(const QList<QWidget *> &kontrolki);

    // A choice: item `indeks` of the run-time menu.
    void WybranoSpec(int indeks);

private:
    void wybierz(const QString &klucz, int indeks);
    void szukaj(const QString &lista, const QString &odczyt, QMenu *menu, QAction *pozycja, qint16 pole);

    QPointer<QWidget> m_okno; // the window the menu was shown for
};

} // namespace magazyn
