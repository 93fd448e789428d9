#pragma once
// "Dane firmy": the company's name, address and identifiers in the one FIRMA row.

#include "common/company/DataForm.h"

class QLineEdit;

namespace kasa {

class frmfirma : public common::OknoDanych {
    Q_OBJECT
public:
    using Uslugi = common::UslugiOknaFirmy;
    explicit frmfirma(Uslugi uslugi, QWidget *parent = nullptr);

    QLineEdit *txtnazwa, *txtnazwa1, *txtulica, *txtnrdomu, *txtnrlokalu, *txtkod, *txtmiasto, *txtNip, *txtPesel,
        *txtRegon;
    QPushButton *cmdzmien, *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec;

    void PokazDane();
    // Checks and stores the fields, then renames the company in the company list; false (the
    // window stays in edit mode with the input) when something was refused or failed.
    bool ZapiszDane();
    void BlokujPola(bool zablokuj);
    Q_INVOKABLE void cmdok_Click();
    void cmdanuluj_Click();

protected:
    void Form_Load() override;

private:
    Uslugi m_uslugi;
    QList<common::PoleDanych> m_pola;
    platform::db::FieldValues m_wczytany; // the row as the window showed it, for its change
};

} // namespace kasa
