#pragma once
// "Przeglądanie": the register of saved transfers. Its first tab sets the criteria (a period,
// a kind, a counterparty picked in the dictionary, a company account), its second lists the
// transfers found (Rejestr.h); a row is shown or corrected in the transfer editor, deleted with
// its amount given back to its account, or printed, several selected rows at once.

#include "common/lists/PickCallback.h"
#include "common/procedures/Przegladanie.h"
#include "common/procedures/basForm.h"
#include "przelewy/transfers/Rejestr.h"

#include <QList>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace przelewy {

class frmprzegladanie : public common::Forma, public common::WybieraKontrahenta {
    Q_OBJECT
public:
    explicit frmprzegladanie(QWidget *parent = nullptr);

    QTabWidget *zakladki;
    QComboBox *lstrodzaj;
    std::array<QRadioButton *, 3> optdata{};
    QComboBox *lstrok, *lstmies;
    std::array<QLineEdit *, 2> txtdata{};
    QLineEdit *txtkontrahent;
    QPushButton *cmdszukaj, *cmdwszyscy;
    QLabel *lblkontrahentid;
    QComboBox *lstbank;
    QLabel *lblbankkonto;
    QListView *lstwynik;
    QPushButton *cmdpokaz, *cmddrukuj, *cmddrukgrupe, *cmdzmien, *cmdusun, *cmdpomoc, *cmdkoniec;

    // The criteria as the tab "Kryteria" sets them.
    Rejestr::Kryteria Kryteria() const;
    // Lists the transfers of the criteria again; a day box that holds no date gives its
    // message and an empty list.
    void OdswiezWynik();
    // The list's rows.
    Rejestr::ModelRejestru *Wynik() const { return m_wynik; }

    void cmdpokaz_Click();
    void cmdzmien_Click();
    void cmdusun_Click();
    void cmddrukuj_Click();
    void cmddrukgrupe_Click();
    void cmdSzukaj_Click();
    bool WybranoKontrahenta(qint32 id) override;

protected:
    void Form_Load() override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void DomyslneKryteria();
    void zakladki_Click();
    void lstbank_Click();
    // The current row, or -1 without one.
    int BiezacyWiersz() const;
    void Otworz(int tryb);
    // A transfer stored in the editor: the list shown is read again; the browser, active again,
    // has the keys in it on that transfer.
    void PoZapisiePrzelewu();
    // The list's row of transfer `id` current, the keys in the list.
    void naPrzelewie(qint32 id);

    common::przegladanie::OkresPrzegladania m_okres;
    Rejestr::ModelRejestru *m_wynik;
    bool m_aktywacjaPodlaczona = false;
    qint32 m_zapisany = 0; // the transfer stored in the editor since the browser was last active
};

} // namespace przelewy
