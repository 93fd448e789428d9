#pragma once
// Payment demands: every sales document not marked paid; the user ticks documents of one
// customer and prints a demand for them. Nothing is written to the database. The work is in
// PaymentDemands; this window only wires.

#include <QWidget>

class QKeyEvent;
class QPushButton;
class QTreeWidget;

namespace magazyn {

class upomnienie_o_zaplate : public QWidget {
    Q_OBJECT
public:
    explicit upomnienie_o_zaplate(QWidget *parent = nullptr);

    void lista_fill();
    void odczytaj_dokumenty();
    void ListView1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The customer of the ticked rows; empty while none is ticked.
    QString WybranyKontrahent;

    QTreeWidget *ListView1;
    QPushButton *Command1, *Command2, *Command3, *Command5;

protected:
    // Escape closes the window: nothing typed in it to lose.
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace magazyn
