#pragma once
// The kinds of internal receipts (frmpw, table PW) and issues (frmrw, table RW): twin
// dictionary windows over one class; the names and the default kind the editor proposes.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace magazyn {

struct Slownik;

class KindsWindow : public QWidget {
    Q_OBJECT
public:
    void WypelnijListe();
    // 1 the list state; any other value the edit state.
    void UstawTryb(int tryb);
    // -1 the list height, 0 the edit height (centred again).
    void UstawWysokosc(int tryb);

    void cmdco_Click(int index); // 0 new, 1 change, 2 delete
    void cmdok_Click();
    void cmdanuluj_Click();
    void lstdef_Click();

    QListWidget *lista = nullptr; // lstprzychod_wew or lstrozchod_wew
    QWidget *ssco = nullptr;
    QPushButton *cmdco[3] = {};
    QPushButton *cmdpomoc = nullptr, *cmdkoniec = nullptr;
    QGroupBox *pandef = nullptr;
    QComboBox *lstdef = nullptr;
    QGroupBox *sszmiany = nullptr;
    QLineEdit *txtzmiany = nullptr;
    QPushButton *cmdok = nullptr, *cmdanuluj = nullptr;

    struct Twin; // what tells the twins apart

protected:
    KindsWindow(const Twin &twin, QWidget *parent);
    void keyPressEvent(QKeyEvent *e) override; // Enter OK, Esc "Anuluj"
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Slownik slownik() const;
    QString wybrana() const;

    const Twin &m_twin;
    int m_operacja = 0; // 0 add, 1 change
};

class frmpw : public KindsWindow {
    Q_OBJECT
public:
    explicit frmpw(QWidget *parent = nullptr);
};

class frmrw : public KindsWindow {
    Q_OBJECT
public:
    explicit frmrw(QWidget *parent = nullptr);
};

} // namespace magazyn
