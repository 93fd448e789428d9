#pragma once
// magazyn's transfer form ("Dadudude"): one transfer order of four kinds, its payee typed or
// taken from a customer, stored in table przelewy and printed as "przelew"; a stored one shown
// again and printed in the browse mode. Nothing in the program opens it yet; its public
// operations are Tryb, PokazDok and PokazKontrahenta. The work is in TransferForm.

#include "common/lists/PickCallback.h"
#include "magazyn/settlements/TransferForm.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace magazyn {

class frmprzelew : public QWidget, public common::WybieraKontrahenta {
    Q_OBJECT
public:
    explicit frmprzelew(QWidget *parent = nullptr);

    // 0 and 2: entry ("[Wprowadzanie]", "&Wystaw"); 1: browse ("[Przeglądanie]", "&drukt"); any
    // other value is only remembered.
    void Tryb(qint16 tryb);
    // Shows the stored transfer `id` and remembers it.
    void PokazDok(qint32 id);
    // Fills the payee from the customer whose id the name field's tag holds.
    void PokazKontrahenta();
    bool WybranoKontrahenta(qint32 id) override;

    void Command1_Click();
    void cmdWystaw_Click();
    void cmdanuluj_Click();

    // The fields as one transfer.
    Przelew przelew() const;
    qint32 IdPrzelewu() const { return m_id; }

    QWidget *kartka, *SSPanel3;
    QComboBox *lstrodzaj;
    QLineEdit *txtdata, *txtnazwa, *txtulica, *txtkod, *txtmiasto, *txtbank, *txtkonto, *txtzadokument, *txtwartosc;
    QPushButton *cmdWystaw, *cmdanuluj, *cmdpomoc, *cmdkoniec, *Command1;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void pokaz(const Przelew &p);

    qint16 m_tryb = 0;
    qint32 m_id = 0;
};

} // namespace magazyn
