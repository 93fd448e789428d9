#pragma once
// "Kontrahenci": the counterparties dictionary. One window, loaded hidden at every company open
// and kept loaded (closing only hides it) until the next company; it keeps its list and
// selection. "&Wybierz" hands the shown counterparty to the window that asked for it (by
// CelWyboruKontrahenta, each target a common::WybieraKontrahenta).

#include "common/lists/ListaNazw.h"
#include "common/lists/OknoKontrahentow.h"
#include "przelewy/transfers/Kontrahenci.h"

#include <QList>
#include <QPointer>
#include <optional>

class QGroupBox;
class QLineEdit;
class QListView;
class QPushButton;

namespace przelewy {

class frmSzukaj;

class frmKontrahenci : public common::OknoKontrahentow {
    Q_OBJECT
public:
    // Loads the window: its list filled from the open company.
    explicit frmKontrahenci(QWidget *parent = nullptr);
    ~frmKontrahenci() override;

    // The loaded dictionary, or null.
    static frmKontrahenci *Slownik();
    // The dictionary, loaded hidden among the child windows when it is not.
    static frmKontrahenci *ZaladujSlownik();
    // Unloads the dictionary and loads it again, hidden: it reads the open company anew.
    static void PrzeladujSlownik();
    // Shows the dictionary (loading it first).
    static frmKontrahenci *PokazSlownik();

    QListView *lstkontrahent;
    QGroupBox *fraDane;
    QLineEdit *txtnazwa, *txtnazwa1, *txtulica, *txtkod, *txtmiasto, *txtNIP, *txtbank, *txtkonto;
    QPushButton *cmdwybierz, *cmdSzukaj, *cmdnowy, *cmdzmien, *cmdusun, *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec;

    // Fills the list from the table; nothing selected, the boxes empty.
    void FillLista();
    // Shows the dictionary when hidden and selects the row of that ID; nothing when the list
    // has none.
    void PokazZnalezionego(qint32 id);
    // The rows' IDs in list order, and the selected row's (0 for none).
    const QList<qint32> &IdKontrahentow() const;
    qint32 WybranyId() const;

    void cmdwybierz_Click();
    void cmdnowy_Click();
    void cmdzmien_Click();
    Q_INVOKABLE void cmdok_Click();
    void cmdanuluj_Click();
    void cmdusun_Click();
    void cmdSzukaj_Click();
    void BlokujPola(bool zablokuj);

protected:
    void Form_Load() override;
    bool Zamykanie() const override;
    void showEvent(QShowEvent *event) override;

private:
    void PokazDane();
    int wybranyWiersz() const; // -1 for none
    void CzyscPola();
    // Chooses the row (the last when beyond), when the list has any.
    void UstawBiezacy(int wiersz);
    bool ZapiszDane();

    common::ListaNazwModel *m_model;
    int m_trybZapisu = 0; // 1 new, 2 change
    std::optional<Kontrahenci::Kontrahent> m_wczytany; // the counterparty as the boxes show it, for its change
    QPointer<frmSzukaj> m_szukaj;
};

} // namespace przelewy
