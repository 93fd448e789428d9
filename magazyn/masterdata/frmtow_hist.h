#pragma once
// The movement history of one goods item in the current warehouse, with the running stock.

#include <QWidget>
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

    QPushButton *cmddrukuj, *cmdpomoc, *Command1;
    QTableWidget *lista;
    QLabel *status;

protected:
    void resizeEvent(QResizeEvent *e) override;
};

} // namespace magazyn
