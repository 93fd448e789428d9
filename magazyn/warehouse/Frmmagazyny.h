#pragma once
// The warehouses dictionary window: wires the controls to Magazyny.h. A save reloads the
// current warehouse and keeps the other windows open; a save or a deletion rebuilds the
// main window's warehouse menu.

#include "magazyn/warehouse/Magazyny.h"
#include "magazyn/warehouse/OknaMagazynowe.h"

#include <QList>
#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace magazyn {

class Frmmagazyny : public QWidget {
    Q_OBJECT
public:
    explicit Frmmagazyny(OknoGlowne glowne, QWidget *parent = nullptr);
    ~Frmmagazyny() override;

    void WypelnijListe();
    // false the list state, true the edit state.
    void UstawTryb(bool edycja);
    void UstawWysokosc(bool edycja);

    void cmdco_Click(int index); // 0 new, 1 change, 2 delete
    void cmdok_Click();
    void cmdanuluj_Click();
    void lstdef_Click();
    // A box of the edit area was left: the counter check and the moves to the next tab.
    void pole_LostFocus(QLineEdit *pole);
    bool SprawdzLicznik(QLineEdit *pole);

    // The counter box of a MAGAZYNY column.
    QLineEdit *licznik(const QString &kolumna) const;

    QTableWidget *lstmagazyny = nullptr;
    QPushButton *cmdco[3] = {};
    QPushButton *cmdpomoc = nullptr, *cmdkoniec = nullptr;
    QComboBox *lstdef = nullptr;
    QGroupBox *sszmiany = nullptr;
    QTabWidget *zakladki = nullptr;
    QLineEdit *txtnazwa = nullptr, *txtulica = nullptr, *txtkod = nullptr, *txtmiasto = nullptr,
              *txttelefon = nullptr, *txtfax = nullptr, *txtrozszerzenie = nullptr, *txtKasa = nullptr;
    std::array<QLineEdit *, 17> liczniki{}; // in the order of magazyny::KolumnyLicznikow
    QPushButton *cmdok = nullptr, *cmdanuluj = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    // Escape no control took: Anuluj while a warehouse is entered or changed, else the window
    // closes.
    void keyPressEvent(QKeyEvent *e) override;

private:
    int wybranyWiersz() const;
    magazyny::DaneMagazynu dane() const;

    OknoGlowne m_glowne;
    QList<magazyny::DaneMagazynu> m_wiersze; // the rows of the list
    int m_tryb = 0;                          // 0 none, 1 new, 2 change
    qint32 m_id = 0;
    magazyny::DaneMagazynu m_wczytany; // the row a change began from, as the list read it
    magazyny::DaneMagazynu m_poczatek; // the boxes as the entry or change began
};

} // namespace magazyn
