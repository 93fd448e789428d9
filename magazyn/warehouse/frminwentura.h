#pragma once
// The stock-taking window: shows the list of Inwentura.h, takes the counted quantities and
// prints the sheet from what it shows.

#include "magazyn/warehouse/Inwentura.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace common {
struct PrintRequest;
}

namespace magazyn {

struct InwenturaSnapshot;

class frminwentura : public QWidget {
    Q_OBJECT
public:
    explicit frminwentura(QWidget *parent = nullptr);

    // Loads the list again: every count typed so far is dropped.
    Q_INVOKABLE void Odswiez();

    // A click on data row `wiersz` (from 0): asks for its counted quantity.
    void lista_Click(int wiersz);
    void chkstanyzerowe_Click();
    void cmddruk1_Click();
    void cmddruk2_Click();

    // What the printout reads: the grid's cells and the four totals as shown.
    std::shared_ptr<InwenturaSnapshot> Migawka() const;
    const inwentura::Inwentura &stan() const { return m_inw; }

    // The print entry (tests record it).
    std::function<bool(const common::PrintRequest &)> drukuj;

    QLabel *lblmagazyn = nullptr;
    QTableWidget *lista = nullptr;
    QLabel *lblstan_k = nullptr;
    QLabel *lblstan_f = nullptr;
    QLabel *lblniedobory = nullptr;
    QLabel *lblnadwyzki = nullptr;
    QCheckBox *chkstanyzerowe = nullptr;
    QPushButton *cmddruk1 = nullptr;
    QPushButton *cmddruk2 = nullptr;
    QPushButton *cmdkkoniec = nullptr;
    QPushButton *cmdpomoc = nullptr;

protected:
    // Enter or Space on a row of the list corrects it as a click does.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the window, as Koniec does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void UstawListe();
    void WypelnijListe();
    void PrzeliczListe();
    void wypelnijWiersz(int wiersz);
    void pokazSumy();
    void drukujArkusz(int parametr);

    inwentura::Inwentura m_inw;
};

} // namespace magazyn
