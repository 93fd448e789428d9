#pragma once
// The purchase editor: purchase invoice with its goods receipt, VAT RR invoice, purchase
// correction, and a purchase made from an order. The window wires; the lines, totals, save
// and loads are PurchaseLines, PurchaseSave and PurchaseLoad.

#include "magazyn/purchase/EditorTop.h"
#include "magazyn/purchase/PartyPanel.h"
#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/purchase/PurchaseSave.h"

#include "magazyn/sales/header/DokPropCaller.h"

#include "common/lists/PickCallback.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <optional>

namespace magazyn {
struct LoadedPurchase;
}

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
class UnbGrid;

class frmDokumentZakup : public QWidget,
                         public EditorTop,
                         public common::WybieraTowar,
                         public common::WybieraKontrahenta,
                         public DokPropCaller {
    Q_OBJECT
public:
    explicit frmDokumentZakup(QWidget *parent = nullptr);
    ~frmDokumentZakup() override;

    // Shows the program's one purchase editor beside `wlasciciel` (made on first use).
    static frmDokumentZakup *Pokaz(QWidget *wlasciciel);

    // Default selling margin of price level 1..5; any other level throws std::out_of_range.
    static void Marza(qint32 poziom, Currency marza);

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
    QLabel *lblCenySprzedazy = nullptr; // the selling prices the current line sets

    // Editor state read and written by the header dialog.
    qint32 Numer = 0;
    QString NumerPelny;
    bool NumerWpisany = false; // typed in the header dialog: the counter does not replace it
    QString NumerPelnyRR;
    QDate DataDokumentu;
    QDate DataTransakcji;
    bool NiePatrz = false;
    qint32 TrybEdycji = 0;
    qint32 IdDokumentu = 0;
    bool KorektaZakupu = false;
    qint32 IdZamowienia = 0;
    Currency IloscRazem;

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

    // The header dialog's side.
    Editor headerEditor() const override { return Editor::Purchase; }
    qint32 editMode() const override { return TrybEdycji; }
    QDate documentDate() const override { return DataDokumentu; }
    void setDocumentDate(const QDate &d) override { DataDokumentu = d; }
    QDate transactionDate() const override { return DataTransakcji; }
    void setTransactionDate(const QDate &d) override { DataTransakcji = d; }
    qint32 runningNumber() const override { return Numer; }
    void setRunningNumber(qint32 n) override { Numer = n; }
    void setFullNumber(const QString &n) override { NumerPelny = n; }
    bool numberTyped() const override { return NumerWpisany; }
    void setNumberTyped(bool wpisany) override { NumerWpisany = wpisany; }
    void setPartyTabCaption(const QString &c) override;
    void setRRFrameVisible(bool on) override;
    void updateTitleLine() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    // The VAT RR state of a loaded document (an RR invoice or its correction): the frame of the
    // farmer's identity document filled, or hidden for any other purchase.
    void pokazRR(const LoadedPurchase &p);
    void PrzygotujOkno();
    void defineColumns();
    void WyczyscListe();
    void LadujStalegoKontrahenta();
    void UnbGridtowary_AfterColUpdate(int column);
    void UnbGridtowary_AfterUpdate();
    // The paid amount by the payment form (zaplataWgFormy) for the total `brutto`; a correction's
    // is left as it is.
    void ZaplaconoWgFormy(Currency brutto);
    // The payment days by the payment form of a new document or the one chosen: none for a form
    // paid at once, the days typed last for a transfer.
    void DniWgFormy();
    // The quantity total under the lines ("Ilość razem: ").
    void UstawIloscRazem(Currency ilosc);
    void PokazCenySprzedazy();
    void UnbGridtowary_ButtonClick(int column);
    void cmdKontrahent_Click();
    void CommandLabel1_Click();
    bool handleKey(int key, Qt::KeyboardModifiers mods);

    PartyPanel m_panel;
    PurchaseLines m_lines;
    QString m_rodzaj; // kind code of the loaded document
    // The due date a correction keeps, with the term in days loaded beside it (terminZachowany).
    QDate m_terminKorygowanego;
    QString m_dniKorygowanego;
    std::optional<platform::db::FieldValues> m_naglowek; // its stored header as loaded
    // The order the document was taken from: a loaded document's own, or the order loaded into a
    // new one; and whether the user agreed to take it though another document took it before.
    qint32 m_zamowienie = 0;
    bool m_zamowieniePonownie = false;
    bool m_rrBezNumeru = false; // an RR invoice being opened: its number is not confirmed yet
    PrzyjeciaZamowien::Stan m_zamowienieWczytane;
    UnbGridStore::Table m_zapisane; // the lines as last loaded, stored or cleared
};

} // namespace magazyn
