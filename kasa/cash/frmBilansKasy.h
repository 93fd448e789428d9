#pragma once
// "Bilans Kasy": the balance close of one desk at a date (WykonajBilans).

#include "common/procedures/basForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kasa {

class frmBilansKasy : public common::Forma {
    Q_OBJECT
public:
    explicit frmBilansKasy(QWidget *parent = nullptr);
    // The close; true when it was done.
    bool cmdok_Click();

    QComboBox *lstKasy;
    QLineEdit *txtdata;
    QPushButton *cmdok, *cmdpomoc, *cmdkoniec;

protected:
    void Form_Load() override;

private:
    // The day DzienBilansu proposes for the chosen desk.
    void proponujDzien();
};

} // namespace kasa
