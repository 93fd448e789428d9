#pragma once
// "Dane firmy": the company's own data in the one FIRMA row, with its 40 bank accounts.

#include "common/company/OknoFirmy.h"
#include "przelewy/shell/DaneFirmy.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace przelewy {

class frmfirma : public common::OknoFirmy {
    Q_OBJECT
public:
    explicit frmfirma(Uslugi uslugi, QWidget *parent = nullptr);

    QLineEdit *txtNIP;
    QLineEdit *txtnazwaskrocona, *txtnazwaskroconacd, *txtIdentyfikatorZus, *txtIdentyfikatorPodatki;
    QComboBox *lstTypIdentZus, *lstTypIdentPodatki;
    std::array<QLineEdit *, 10> txtbank, txtkonto, txtstan; // slots 1..10
    QLineEdit *txtbank11, *txtkonto11, *txtstan11;          // the editor of slots 11..40
    QComboBox *lstBank;

protected:
    // The accounts beside the row.
    void pokazReszte(platform::db::Database &db) override;
    // The accounts as typed, for the save.
    QList<common::InputField> dodatkowe() override;
    void pokazDodatkowe(int index) override;
    // The program's bank list read again.
    void poZapisie() override;

private:
    void pokazKonto(int n);
    // The slot's texts from its fields into the accounts.
    void zapamietajKonto(int n);

    KontaFirmy m_konta;
    QList<common::InputField> m_dodatkowe; // of the save being made
    int m_slotEdytora = KontaFirmy::PierwszyWspolny;
};

} // namespace przelewy
