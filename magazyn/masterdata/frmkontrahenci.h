#pragma once
// The customer card: one customer at a time, to browse, to choose for the list's caller,
// to enter a new one or to change the one shown.

#include "magazyn/masterdata/KartaKontrahenta.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace magazyn {

class frmListaKontrahentow;

class frmkontrahenci : public QWidget {
    Q_OBJECT
public:
    explicit frmkontrahenci(frmListaKontrahentow *lista, QWidget *parent = nullptr);

    void PokazKontrahenta(qint32 Ktorego, bool aktywne_OK);
    void nowy_z_listy();
    void zmien_z_listy();
    // Refill of the groups and the customers; a card in new or change mode keeps its input.
    // The main window's refresh reaches it by name.
    Q_INVOKABLE void Odswiez();
    void FillKontrahenci();
    void BlokujPola(bool blokuj);

    QTabWidget *zakladki = nullptr;
    QComboBox *lstgrupa = nullptr, *lstPlatnosc = nullptr;
    QCheckBox *chkplatnik_vat = nullptr, *chknip_tmp = nullptr, *chkprawna_fizyczna = nullptr;
    QPushButton *cmdOk = nullptr, *cmdAnuluj = nullptr;
    QPushButton *cmdmove[4] = {};
    // Text boxes by the column they show.
    QLineEdit *pole(const QString &kolumna) const { return m_pola.value(kolumna.toUpper()); }

    qint16 TrybEdycji = 0; // 0 new, 1 change
    bool ZListy = false;
    bool DoWyboru = false;

private:
    void cmdOk_Click();
    void cmdmove_Click(int index);
    void CzyscPola();
    CustomerCardInput input() const;
    void fieldLeft(QLineEdit *field);
    bool edycja() const { return m_edycja; }
    bool eventFilter(QObject *o, QEvent *e) override;

    QPointer<frmListaKontrahentow> m_lista;
    QHash<QString, QLineEdit *> m_pola;
    QList<QWidget *> m_panele;
    QList<qint32> m_ids; // browse set in name order
    bool m_edycja = false;
    bool m_grupaWybrana = false;
    qint32 m_grupaPokazana = 0;
    std::optional<platform::db::FieldValues> m_wczytany; // the customer shown, as read for a change
};

} // namespace magazyn
