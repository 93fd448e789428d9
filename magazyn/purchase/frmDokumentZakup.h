#pragma once
// The purchase editor: purchase invoice with its goods receipt, VAT RR invoice, purchase
// correction, and a purchase made from an order. The window wires; the lines, totals, save
// and loads are PurchaseLines, PurchaseSave and PurchaseLoad.

#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/purchase/PurchaseSave.h"

#include "common/lists/PickCallback.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace magazyn {

class CommandLabel;
class IOknoNaglowka;
class UnbGrid;

class frmDokumentZakup : public QWidget, public common::WybieraTowar, public common::WybieraKontrahenta {
    Q_OBJECT
public:
    explicit frmDokumentZakup(QWidget *parent = nullptr);
    ~frmDokumentZakup() override;

    // Shows the program's one purchase editor beside `wlasciciel` (made on first use).
    static frmDokumentZakup *Pokaz(QWidget *wlasciciel);

    // Default selling margin of price level 1..5; any other level throws std::out_of_range.
    static void Marza(qint32 poziom, Currency marza);

    CommandLabel *CommandLabel1 = nullptr;
    QPushButton *cmdKontrahent = nullptr;
    QTabWidget *sstabkontrahenci = nullptr;
    std::array<QLineEdit *, 11> txtKontrahent{};
    std::array<QCheckBox *, 2> chkDodacKontrahenta{};
    QPushButton *cmdWystaw = nullptr;
    QPushButton *cmdOperacje = nullptr;
    QTabWidget *SSTabTowary = nullptr;
    UnbGrid *UnbGridtowary = nullptr;
    UnbGrid *UnbGridKorekta = nullptr;
    QLineEdit *txtkorekta = nullptr;
    QGroupBox *frmRR = nullptr;
    QLineEdit *txtRodzajDowodu = nullptr, *txtNumerDowodu = nullptr, *txtWystawionyPrzez = nullptr,
              *txtDataWydania = nullptr;
    QLineEdit *txtDokumentDostawcy = nullptr;
    QLineEdit *txtPlatnosc = nullptr;
    QComboBox *lstPlatnosc = nullptr;
    QLineEdit *txtZaplacono = nullptr;
    QTreeWidget *LVWartosci = nullptr;
    QLabel *txtIloscRazem = nullptr;

    // Editor state read and written by the header dialog.
    qint32 Numer = 0;
    QString NumerPelny;
    QString NumerPelnyRR;
    QDate DataDokumentu;
    QDate DataTransakcji;
    bool NiePatrz = false;
    qint32 TrybEdycji = 0;
    qint32 IdDokumentu = 0;
    bool KorektaZakupu = false;
    qint32 IdZamowienia = 0;
    Currency IloscRazem;

    // The header dialog, handed over by the shell.
    void setOknoNaglowka(IOknoNaglowka *okno) { m_naglowek = okno; }

    bool WybranoTowar(qint32 id) override;
    bool WybranoKontrahenta(qint32 id) override;
    Q_INVOKABLE void UsePopupMenu(const QString &Skad, qint16 Indeks);
    void UpdateCommandLabel(const std::optional<QString> &newNumerPelny = std::nullopt);
    // Switches between a purchase invoice and a VAT RR invoice (header dialog, RR menu).
    void UstawRR(bool rr);
    // The VAT RR menu: the editor switched to an RR invoice with its RR number confirmed.
    void WejdzRR();
    // A stored document: 1 browse, 2 change, 3 new correction of it.
    void PokazDokument(qint32 id, qint32 tryb);
    // A purchase from the order `id` to a supplier.
    void PokazZamowienie(qint32 id);
    void WystawDokument();
    void WyczyscDokument();
    // The form as the issue reads it.
    PurchaseForm formularz() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void PrzygotujOkno();
    void defineColumns();
    void WyczyscListe();
    void LadujStalegoKontrahenta();
    void ZapiszStalegoKontrahenta();
    void txtKontrahent_Change(int index);
    void UnbGridtowary_AfterColUpdate(int column);
    void UnbGridtowary_AfterUpdate();
    void UnbGridtowary_ButtonClick(int column);
    void cmdKontrahent_Click();
    void CommandLabel1_Click();
    void setTotal(const QString &key, const QString &text);
    void resetBoxes();
    bool handleKey(int key, Qt::KeyboardModifiers mods);

    PurchaseLines m_lines;
    QString m_rodzaj; // kind code of the loaded document
    IOknoNaglowka *m_naglowek = nullptr;
};

} // namespace magazyn
