#pragma once
// "Dane firmy": the company's name, address and identifiers in the one FIRMA row.

#include "common/company/OknoFirmy.h"

class QLineEdit;

namespace kasa {

class frmfirma : public common::OknoFirmy {
    Q_OBJECT
public:
    explicit frmfirma(Uslugi uslugi, QWidget *parent = nullptr);

    QLineEdit *txtNip, *txtPesel, *txtRegon;
};

} // namespace kasa
