#pragma once
// "Rodzaje zaplat terminowych": the recurring payments dictionary. A payment is a named
// transfer pattern (kind, paying account, payee, title, amount) with the months it falls due in,
// its payment day and its alarm day. It takes a payee from the counterparties dictionary
// (pick target 3).

#include "common/lists/PickCallback.h"
#include "common/procedures/basForm.h"
#include "przelewy/transfers/ZaplatyTerminowe.h"

#include <QList>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace przelewy {

class frmslzapl_term : public common::Forma, public common::WybieraKontrahenta {
    Q_OBJECT
public:
    explicit frmslzapl_term(QWidget *parent = nullptr);

    QListWidget *lstzaplaty;
    QTabWidget *zakladki;
    // tab "Dane"
    QLineEdit *txtnazwazaplaty, *txtdzien, *txtalarm;
    QComboBox *lstrodzaj;
    QGroupBox *fraTerminy;
    std::array<QCheckBox *, 12> chkmiesiac{};
    // tab "Wypełnienie"
    QGroupBox *fraBank, *fraKto, *fraZaCo;
    QComboBox *lstbank;
    QLabel *lblbankkonto;
    QLineEdit *txtnazwa, *txtnazwa1, *txtulica, *txtkod, *txtmiasto, *txtNIP, *txtbank, *txtkonto;
    QLineEdit *txtzadokument, *txtwartosc;
    QPushButton *cmdszukaj;
    QPushButton *cmdnowy, *cmdzmien, *cmdusun, *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec;

    // Selects the company account of that name (added as an extra last entry when the list has
    // none) and shows the given account number.
    void SprBank(const QString &nazwa, const QString &konto);
    // Rebuilds the list from the table; nothing selected, the boxes empty.
    void FillLista();

    void cmdnowy_Click();
    void cmdzmien_Click();
    void cmdusun_Click();
    Q_INVOKABLE void cmdok_Click();
    void cmdanuluj_Click();
    void cmdszukaj_Click();

    // The chosen counterparty into the payee boxes (all but the NIP).
    bool WybranoKontrahenta(qint32 id) override;

protected:
    void Form_Load() override;

private:
    void BlokujPola(bool zablokuj);
    QListWidgetItem *wybrana() const; // the selected entry, or null
    void PokazZaplate();
    bool ZapiszZaplate();
    void CzyscPola();
    void lstbank_Click();
    bool SprawdzDzien(QLineEdit *pole);
    void txtwartosc_LostFocus();
    bool klawisz(QKeyEvent *event);

    int m_trybZapisu = 0;     // 1 new, 2 change
    QString m_nazwa;          // the payment being changed
    std::optional<ZaplatyTerminowe::Zaplata> m_wczytana; // the payment as the window shows it, for its change
    // The payee's postal code, NIP and account as the stored payment or payee filled them in
    // (columns of the payments): what the save keeps without checking them again.
    platform::db::FieldValues m_numeryOdbiorcy;
    void zapamietajNumery();
    QString m_kontoDodatkowe; // the account number of an extra entry of lstbank
};

} // namespace przelewy
