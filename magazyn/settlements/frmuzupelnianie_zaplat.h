#pragma once
// The completion of payments: the unpaid documents of the current warehouse (sales in the
// customers' mode, purchases in the own mode) and the panel that takes one payment for the
// ticked document. The work is in PaymentCompletion; this window only wires.

#include "magazyn/settlements/PaymentCompletion.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace magazyn {

class frmuzupelnianie_zaplat : public QWidget {
    Q_OBJECT
public:
    explicit frmuzupelnianie_zaplat(QWidget *parent = nullptr);

    // -1: customers' documents, any other value: own documents. Sets the caption, asks for the
    // order and fills the list.
    void TrybIch(qint16 tryb);
    // Appends the unpaid documents of the mode to the list, in the order asked when it opened
    // (the list read again after a payment keeps it unasked).
    void odczytaj_dokumenty(qint16 tryb, qint16 nieUzywany = 0);
    void format_list();
    // The main window's refresh: nothing to do here.
    Q_INVOKABLE void Odswiez() {}

    void ListView1_Click();
    void Command3_Click();
    void cmdok_Click();
    void cmdanuluj_Click();
    // The payment computed from the field (when it holds an amount of 0 or more).
    bool txtwplata_LostFocus();

    QTreeWidget *ListView1;
    QWidget *Picture1, *Picture2, *pic;
    QPushButton *Command3, *cmdkoniec, *cmdok, *cmdpomoc, *cmdanuluj;
    QLabel *lbldok, *lbldla, *lblplatne, *lblwartosc, *lblzaplacono, *lblpozostalo, *lblreszta,
        *lblpozostalo_po_wplacie, *lblwplata;
    QLineEdit *txtwplata, *txtdata;
    QComboBox *lstTyp;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    // Escape over the list closes the window (the payment panel's Escape is its Anuluj).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pokazListe();
    void zapisz();
    // Another desk paid on the chosen document meanwhile: its figures as they stand now.
    void pokazZmiane(const UnpaidDocument &d);

    bool m_klienci = true;
    bool m_wgNumerow = true; // the list's order: by number, else by due date
    QList<UnpaidDocument> m_dokumenty;
    int m_wybrany = 0;                      // 1-based row of the chosen document, 0 none
    QTreeWidgetItem *m_odhaczony = nullptr; // the row whose tick the pressed mouse changed, only compared
    PaymentSplit m_wyliczenie;
};

} // namespace magazyn
