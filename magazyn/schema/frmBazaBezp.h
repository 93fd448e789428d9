#pragma once
// "Bezpośredni dostęp do danych": any table of the open company database in an
// editable grid, for service work on the data.

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace platform::db {
class Database;
}
namespace platform::grid {
class GridView;
class RecordSetModel;
}

namespace magazyn {

class frmBazaBezp : public QWidget {
    Q_OBJECT
public:
    // The window, or null (after the refusal message) without the "Admin" right.
    static frmBazaBezp *Utworz(bool prawoAdmin, platform::db::Database *baza, QWidget *parent = nullptr);

    QLabel *lblUwaga = nullptr;
    QLabel *lblTablica = nullptr;
    QComboBox *lstCO = nullptr;
    QWidget *Data1 = nullptr;
    QToolButton *cmdPierwszy = nullptr;
    QToolButton *cmdPoprzedni = nullptr;
    QToolButton *cmdNastepny = nullptr;
    QToolButton *cmdOstatni = nullptr;
    QList<QCheckBox *> chkMozna;
    platform::grid::GridView *lista = nullptr;

    platform::grid::RecordSetModel *Model() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *event) override;

private slots:
    void Form_Load();
    void lstCO_Click(int pozycja);
    void chkMozna_Click();
    void Data1_Przejdz(int wiersz);

private:
    frmBazaBezp(platform::db::Database *baza, QWidget *parent);
    void Form_Resize();
    // Commits the open cell and stores the typed row; false when refused.
    bool storeCurrent();
    void currentRowChanged(const QModelIndex &current, const QModelIndex &previous);

    platform::db::Database *m_baza = nullptr;
    platform::grid::RecordSetModel *m_model = nullptr;
    int m_shownTable = -1;     // table shown in lstCO
    bool m_movingBack = false; // moving back to a row that could not be stored
};

} // namespace magazyn
