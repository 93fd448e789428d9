#pragma once
// "Ustawienia": the desk count, the account hint and two slips a page; the print output,
// printer, fonts and margins; the next numbers of a desk; the texts of the document number.

#include "common/company/DataForm.h"
#include "kasa/shell/Ustawienia.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kasa {

class frmUstawienia : public common::OknoDanych {
    Q_OBJECT
public:
    explicit frmUstawienia(QWidget *parent = nullptr);

    QLineEdit *txtIleKas;
    QCheckBox *chkKonto, *chkDwaKp;
    QComboBox *lstdrukna, *lstDrukarki;
    std::array<QLineEdit *, 3> txtFont;
    std::array<QPushButton *, 3> cmdFont;
    std::array<QLineEdit *, 2> txtMargin;
    QComboBox *lstkasy;
    std::array<QLineEdit *, 3> txtnr;
    QLineEdit *txtNrR1, *txtNrR2;
    QPushButton *cmdzmien, *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec;

    void LoadUstawienia();
    // Checks and stores; false (the window stays in edit mode with what was typed) when a field
    // is refused or the store fails.
    Q_INVOKABLE bool cmdok_Click();
    void cmdanuluj_Click();
    // The chosen desk's next numbers, the desk cache read again from KASY.
    void lstkasy_Click();

protected:
    void Form_Load() override;

private:
    Ustawienia::Stan stan() const;
    void txtIleKas_LostFocus();

    Ustawienia::Stan m_wczytane; // the company's row and the desk's numbers as shown, for the save
};

} // namespace kasa
