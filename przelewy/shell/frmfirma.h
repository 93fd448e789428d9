#pragma once
// "Dane firmy": the company's own data in the one FIRMA row, with its 40 bank accounts.

#include "common/company/DataForm.h"
#include "przelewy/shell/DaneFirmy.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace przelewy {

class frmfirma : public common::OknoDanych {
    Q_OBJECT
public:
    using Uslugi = common::UslugiOknaFirmy;
    explicit frmfirma(Uslugi uslugi, QWidget *parent = nullptr);

    QLineEdit *txtnazwa, *txtnazwa1, *txtulica, *txtnrdomu, *txtnrlokalu, *txtkod, *txtmiasto, *txtNIP;
    QLineEdit *txtnazwaskrocona, *txtnazwaskroconacd, *txtIdentyfikatorZus, *txtIdentyfikatorPodatki;
    QComboBox *lstTypIdentZus, *lstTypIdentPodatki;
    std::array<QLineEdit *, 10> txtbank, txtkonto, txtstan; // slots 1..10
    QLineEdit *txtbank11, *txtkonto11, *txtstan11;          // the editor of slots 11..40
    QComboBox *lstBank;
    QPushButton *cmdzmien, *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec;

    void PokazDane();
    // Checks and stores the fields; false (and the window stays in edit mode with the input)
    // when something was refused.
    bool ZapiszDane();
    void BlokujPola(bool zablokuj);
    Q_INVOKABLE void cmdok_Click();
    void cmdzmien_Click();
    void cmdanuluj_Click();

protected:
    void Form_Load() override;

private:
    void pokazKonto(int n);
    // The edit state stays on the tab shown: the company name selected on the first tab, the
    // tab's first field on another.
    void zaznaczPoleZakladki();
    // The slot's texts from its fields into the accounts.
    void zapamietajKonto(int n);
    void pokazDodatkowe(int index);
    bool klawisz(QKeyEvent *event);

    Uslugi m_uslugi;
    QList<common::PoleDanych> m_pola;
    platform::db::FieldValues m_wczytany; // the row as the window showed it, for its change
    KontaFirmy m_konta;
    QList<common::InputField> m_dodatkowe; // of the save being made
    int m_slotEdytora = KontaFirmy::PierwszyWspolny;
};

} // namespace przelewy
