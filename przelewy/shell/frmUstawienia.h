#pragma once
// "Ustawienia": the print output, fonts, print offsets, printer, working date, amount style,
// the print switches of the transfer forms and the home-banking switch.

#include "common/company/DataForm.h"
#include "przelewy/shell/Ustawienia.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace przelewy {

class frmUstawienia : public common::OknoDanych {
    Q_OBJECT
public:
    explicit frmUstawienia(QWidget *parent = nullptr);

    QComboBox *lstdrukna, *lstDrukarki;
    std::array<QLineEdit *, 3> txtFont;
    std::array<QPushButton *, 3> cmdZmienFont;
    std::array<QLineEdit *, 2> txtMargin;
    QLineEdit *txtDataDzis, *txtPlik;
    std::array<QRadioButton *, 3> optdrukzlgr;
    QCheckBox *chkDrukDaty, *chkDrukWstawiany, *chkDrukStareWzory, *chkDrukCzteryOdcinki, *chkDrukCzteryNaStronie,
        *ChkDrukSzary, *chkElixir;
    QLabel *lblPath;
    QPushButton *cmdzmien, *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec;

    void LoadUstawienia();
    // Checks and stores; false (the window stays in edit mode, nothing stored) when refused.
    bool cmdok_Click();
    void cmdanuluj_Click();

protected:
    void Form_Load() override;

private:
    Ustawienia::Stan stan() const;
    void widocznosc();

    Ustawienia::Stan m_wczytane; // the settings as shown, for the save
};

} // namespace przelewy
