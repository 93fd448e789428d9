#pragma once
// The movement history of one goods item in the current warehouse, with the running stock.

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace common {
struct HistoriaSnapshot;
}

namespace magazyn {

class frmtow_hist : public QWidget {
    Q_OBJECT
public:
    explicit frmtow_hist(QWidget *parent = nullptr);
    // Builds and shows the history of goods row `id`; a second call replaces it.
    void PokazTowar(qint32 id);
    // What the printout "raport" prints of the window (parameter 2): caption, widths, cells.
    std::shared_ptr<common::HistoriaSnapshot> migawka() const;
    void cmddrukuj_Click();

    // The grid's columns in twips, as the printout sets them; the screen widens the date to
    // show it whole and hides the second column (the direction of the movement).
    static constexpr std::array<int, 7> SzerokosciKolumn{900, 1, 1800, 1200, 1800, 1200, 1500};
    // Wide enough for every shown column.
    QSize sizeHint() const override;

    QPushButton *cmddrukuj, *cmdpomoc, *Command1;
    QTableWidget *lista;
    QLabel *status;

protected:
    void resizeEvent(QResizeEvent *e) override;
};

} // namespace magazyn
