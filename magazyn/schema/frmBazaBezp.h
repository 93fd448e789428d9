#pragma once
// "Bezpośredni dostęp do danych": any table of the open company database in an
// editable grid, for service work on the data.

#include "platform/db/Schema.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;
class QToolButton;

namespace platform::db {
class Database;
}

namespace magazyn {

// One table of a database, row by row. Typing into a row is kept until the row is
// stored (ZapiszWiersz); a value the column cannot take is refused with a message and
// the typing stays. The row past the last is the new row while adding is allowed.
class frmBazaBezpModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit frmBazaBezpModel(QObject *parent = nullptr);

    // Loads the whole table; throws DbError when it cannot be read.
    void Otworz(platform::db::Database *baza, const QString &tabela);
    void Zamknij();
    QString Tabela() const { return m_tabela; }

    void UstawUprawnienia(bool dodawanie, bool zmiany, bool usuwanie);
    bool Dodawanie() const { return m_dodawanie; }
    bool Zmiany() const { return m_zmiany; }
    bool Usuwanie() const { return m_usuwanie; }

    // Row with typing not stored yet; -1 when none.
    int EdytowanyWiersz() const { return m_edytowany; }
    // Stores the typed row. False (after the message) when the database refuses it.
    bool ZapiszWiersz();
    // Drops the typing of the edited row (a typed new row goes unless adding is allowed).
    void AnulujWiersz();
    // Deletes stored rows; false (after the message) when the database refuses.
    bool UsunWiersze(QList<int> wiersze);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct Wiersz {
        qint64 rowid = 0;
        QVariantList wartosci;
    };
    QVariantList CzytajWiersz(qint64 rowid) const;
    bool NowyWiersz(int wiersz) const { return wiersz == m_wiersze.size(); }

    platform::db::Database *m_baza = nullptr;
    QString m_tabela;
    QList<platform::db::FieldInfo> m_pola;
    QList<Wiersz> m_wiersze;
    bool m_dodawanie = false;
    bool m_zmiany = false;
    bool m_usuwanie = false;
    int m_edytowany = -1;
    QMap<int, QString> m_wpisane; // column -> typed text of the edited row
};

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
    QTableView *lista = nullptr;

    frmBazaBezpModel *Model() const { return m_model; }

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
    bool ZapiszBiezacy();
    void WierszZmieniony(const QModelIndex &biezacy, const QModelIndex &poprzedni);

    platform::db::Database *m_baza = nullptr;
    frmBazaBezpModel *m_model = nullptr;
    int m_pozycja = -1;     // table shown in lstCO
    bool m_cofanie = false; // moving back to a row that could not be stored
};

} // namespace magazyn
