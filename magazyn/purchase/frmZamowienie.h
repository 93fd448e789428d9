#pragma once
// The order editor: an order to a supplier or from a customer. The window wires; the lines,
// totals, save and load are OrderLines, gridTotals, saveOrder and loadOrder.

#include "magazyn/controls/UnbGridStore.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/purchase/EditorTop.h"
#include "magazyn/purchase/PartyPanel.h"
#include "magazyn/purchase/PurchaseLines.h"

#include "magazyn/sales/header/DokPropCaller.h"

#include "common/lists/PickCallback.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace magazyn {

class CommandLabel;
class UnbGrid;

class frmZamowienie : public QWidget,
                      public EditorTop,
                      public common::WybieraTowar,
                      public common::WybieraKontrahenta,
                      public DokPropCaller {
    Q_OBJECT
public:
    explicit frmZamowienie(QWidget *parent = nullptr);
    ~frmZamowienie() override;

    // Shows the program's one order editor beside `wlasciciel` as a new order of kind `typ`.
    static frmZamowienie *Pokaz(QWidget *wlasciciel, qint32 typ);

    UnbGrid *UnbGridtowary = nullptr;
    QTreeWidget *LVWartosci = nullptr;
    QLineEdit *txtWystawiajacy = nullptr;

    qint32 TypDokumentu = 1;
    qint32 Numer = 0;
    QString NumerPelny;
    bool NumerWpisany = false; // typed in the header dialog: the counter does not replace it
    QDate DataDokumentu;
    qint32 TrybZamowienia = 0;
    qint32 IdWczytanego = 0;
    std::optional<platform::db::FieldValues> m_naglowek; // the loaded order's header as read

    void Init(qint32 typ);
    // The header dialog's kind: the lines, the counterparty and the typed number and date
    // stay; only a change of kind takes that kind's next number.
    void PoNaglowku(qint32 typ);
    void UpdateCommandLabel(const std::optional<QString> &newNumerPelny = std::nullopt);
    Q_INVOKABLE void UsePopupMenu(const QString &Skad, qint16 Indeks);
    bool WybranoTowar(qint32 id) override;
    bool WybranoKontrahenta(qint32 id) override;
    void PokazDokument(qint32 id, qint32 tryb);
    void WystawZamowienie();
    void WyczyscDokument();
    qint32 KierunekLinii() const { return m_lines.KierunekLinii; }

    // The header dialog's side.
    Editor headerEditor() const override { return Editor::Order; }
    qint32 editMode() const override { return TrybZamowienia; }
    QDate documentDate() const override { return DataDokumentu; }
    void setDocumentDate(const QDate &d) override { DataDokumentu = d; }
    qint32 runningNumber() const override { return Numer; }
    void setRunningNumber(qint32 n) override { Numer = n; }
    void setFullNumber(const QString &n) override { NumerPelny = n; }
    bool numberTyped() const override { return NumerWpisany; }
    void setNumberTyped(bool wpisany) override { NumerWpisany = wpisany; }
    qint32 documentKind() const override { return TypDokumentu; }
    void initKind(qint32 typ) override { PoNaglowku(typ); }
    void updateTitleLine() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape no control took (a cell being typed takes its own): the window closes, asking first
    // when lines are not stored.
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void nazwijStrone();
    void buildWindow();
    void totals();
    void UnbGridtowary_AfterColUpdate(int column);
    void tabChanged(int tab);

    PartyPanel m_panel;
    OrderLines m_lines;
    bool m_ladowanie = false;
    UnbGridStore::Table m_zapisane; // the lines as last loaded, stored or cleared
    std::array<QString, 11> m_zapisanyKontrahent; // the party's texts as last loaded, stored or cleared
    // What would go unstored if the order were let go now.
    basForm::Wpisane wpisane() const;
};

} // namespace magazyn
