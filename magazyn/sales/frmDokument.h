#pragma once
// The sales editor window: every sales document is entered here. The window lays out the
// controls and hands every user action to its SalesEditor, then shows the editor's state.

#include "magazyn/controls/UnbGridStore.h"
#include "magazyn/sales/SalesEditor.h"

#include "magazyn/sales/uslugi/frmUslugi.h"

#include "common/lists/PickCallback.h"

#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace magazyn {

class CommandLabel;
class UnbGrid;
struct DiscountLines;

class frmDokument : public QWidget,
                    public common::WybieraTowar,
                    public common::WybieraKontrahenta,
                    public OdbiorcaUslugi {
    Q_OBJECT
public:
    explicit frmDokument(QWidget *parent = nullptr);
    ~frmDokument() override;

    // The document model the window shows.
    SalesEditor &Dokument() { return m_dok; }

    CommandLabel *CommandLabel1 = nullptr;
    QPushButton *cmdKontrahent = nullptr;
    QTabWidget *sstabkontrahenci = nullptr;
    std::array<QLineEdit *, 12> txtKontrahent{};
    std::array<QCheckBox *, 2> chkDodacKontrahenta{};
    QPushButton *cmdWystaw = nullptr;
    QPushButton *cmdOperacje = nullptr;
    QCheckBox *ChkVATmarza = nullptr;
    QCheckBox *chkEksport = nullptr;
    QComboBox *lstEksport = nullptr;
    QTabWidget *SSTabTowary = nullptr;
    UnbGrid *UnbGridtowary = nullptr;
    QLabel *lblopis = nullptr;
    UnbGrid *UnbGridKorekta = nullptr;
    QLineEdit *txtkorekta = nullptr;
    QLineEdit *txtWystawiajacy = nullptr;
    QLineEdit *txtAkwizytor = nullptr;
    QLineEdit *txtPlatnosc = nullptr;
    QComboBox *lstPlatnosc = nullptr;
    QLineEdit *txtZaplacono = nullptr;
    QComboBox *lstSrodekTransportu = nullptr;
    QLineEdit *txtListaDoDok = nullptr;
    QComboBox *lstPROCEDURY = nullptr;
    QComboBox *lstMarza = nullptr;
    QLabel *lblMarza = nullptr;
    QLabel *lblKurs = nullptr; // the rate of a foreign-currency export document
    QCheckBox *ChkOdwrotne = nullptr;
    QCheckBox *ChkMechanizm = nullptr;
    QCheckBox *chkTP = nullptr;
    QLabel *txtIloscRazem = nullptr;
    QLabel *lblTerminPlatnosci = nullptr; // the due date the payment days give
    QTreeWidget *LVWartosci = nullptr;
    // F3, as the goods tab's caption says: "Towar" opens the goods list, "Usługa" the services,
    // each choosing into the current line.
    QMenu *mnuWyborPozycji = nullptr;

    // ---- what the main window and the lists call ----------------------------------------
    bool WybranoTowar(qint32 id) override;
    bool WybranoKontrahenta(qint32 id) override;
    void WybranoUsluge(qint32 id) override;
    Q_INVOKABLE void UsePopupMenu(const QString &Skad, qint16 Indeks);
    void UpdateCommandLabel();
    // A new document of a kind from the sales menu: kind, VAT margin, export variant.
    void NowyDokument(qint32 typ, bool vatMarza, bool eksport, const QString &captionEksportu,
                      const QString &waluta);
    // A stored sales document for browsing (1), change (2) or a new correction (3), and a new
    // sale from a customer's order; each shows the window.
    void PokazDokument(qint32 id, qint32 tryb);
    void PokazZamowienie(qint32 id);
    // A new collective invoice (Typ 0) or fiscal invoice (1) in place of the chosen sales documents.
    void PokazDokumentZbiorczy(qint32 Typ, const QList<qint32> &ids);
    // Shows the editor's state in the controls.
    void Pokaz();
    // The export rate under the currency, shown while the document is in a foreign currency.
    void pokazKurs();

    // Discounts on the current line or every line (CalyDok): given after asking for the
    // percentage, replaced, removed.
    void UdzielRabatu(bool CalyDok);
    void NowyRabat(bool CalyDok, Currency Rabat_N);
    void KasujRabaty(bool CalyDok);
    // No line before the first one without a quantity has quantity 0.
    bool sprawdz_ilosc() const;

    void cmdWystaw_Click();
    void cmdOperacje_Click();
    void cmdKontrahent_Click();
    void CommandLabel1_Click();
    // F3: the choice of a goods item or a service, shown at the goods grid's current cell.
    void WyborPozycji();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class GridLines;
    class HeaderCaller;
    void buildControls();
    void setUp();
    void connectControls();
    bool functionKey(int key, Qt::KeyboardModifiers mods);
    void gridColResize(int kolumna);
    // A discount routine over the lines; on the current line only (not `CalyDok`) a collective's
    // source line is refused.
    void rabat(bool CalyDok, const std::function<bool(DiscountLines &)> &zmiana);
    void showLoaded();
    // Back from a pick list: the editor active and the cursor in the lines, in Ilość when the
    // pick filled the line.
    void PoWyborze(bool wpisany);
    // A pick with the cursor on a collective's source line goes to the new line.
    void naWolnaLinie();

    SalesEditor m_dok;
    std::unique_ptr<GridLines> m_lines;
    bool m_filling = false; // controls being filled from the editor
    UnbGridStore::Table m_zapisane; // the lines as last loaded, stored or cleared
};

} // namespace magazyn
