#pragma once
// The dictionary windows: customer groups, means of transport, goods departments,
// discount thresholds and exchange rates. One window class; the kind decides the table,
// the fields, the captions and the rules (its object name is the form's name).

#include "magazyn/masterdata/Slowniki.h"

#include <QList>
#include <QSize>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace magazyn {

enum class RodzajSlownika { GrupyKontrahentow, SrodkiTransportu, DzialyTowarowe, ProgiRabat, KursyWalut };

class frmSlownik : public QWidget {
    Q_OBJECT
public:
    explicit frmSlownik(RodzajSlownika rodzaj, QWidget *parent = nullptr);

    RodzajSlownika rodzaj() const { return m_rodzaj; }
    void cmdco_Click(int index); // 0 new, 1 change, 2 delete
    void cmdok_Click();
    void cmdanuluj_Click();
    // Selects a shown row (tests and the keyboard).
    void zaznacz(int row);

    QTableWidget *lista = nullptr;
    QPushButton *cmdco[3] = {};
    QPushButton *cmdpomoc = nullptr, *cmdkoniec = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr;
    QGroupBox *sszmiany = nullptr;
    QList<QLineEdit *> pola; // the edit fields in order
    QComboBox *lstdef = nullptr; // the default row, where the dictionary has one

protected:
    // Escape: Anuluj while a row is typed, else the window closes.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refill();
    void browse(bool on);
    // The window grows by the panel of changes while it shows, so that neither the list nor the
    // panel's fields are squeezed, and takes its size back when the panel hides.
    void holdPanel(bool shown);
    bool show(const DictResult &r);
    qint32 chosenId() const;
    QString chosenCell(int column) const;

    RodzajSlownika m_rodzaj;
    int m_operacja = 0;
    qint32 m_id = 0;
    QString m_nazwa;
    // The rows as the list was read, for a change to be saved over only the row it showed.
    QList<DictRow> m_wiersze;
    QList<Prog> m_progi;
    QList<Kurs> m_kursy;
    QSize m_sizeWithoutPanel; // of the window's frame, while the panel shows
};

// Opens the dictionary window of `rodzaj` (one instance) beside `wlasciciel`.
frmSlownik *PokazSlownik(QWidget *wlasciciel, RodzajSlownika rodzaj);

} // namespace magazyn
