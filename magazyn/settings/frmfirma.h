#pragma once
// "Dane firmy": the company's own row of `firma` in seven tabs (the tax and social-insurance
// offices hidden, yet loaded and stored). Browse mode with a row, edit mode without one; OK
// checks the required fields, the REGON and both dates, stores the row as one update and tells
// the main window and the company list (KartaFirmy.h does the work).

#include "common/company/DataForm.h"
#include "magazyn/core/OknoGlowne.h"

class QCheckBox;
class QLineEdit;

namespace magazyn {

class frmfirma : public common::OknoDanych {
    Q_OBJECT
public:
    explicit frmfirma(OknoGlowne glowne, QWidget *parent = nullptr);

    QPushButton *cmdzmien, *cmdOk, *cmdAnuluj, *cmdPOmoc, *cmdKoniec;
    QLineEdit *txtnazwa = nullptr, *txtregon = nullptr, *txtforma_prawna = nullptr;
    QCheckBox *chkplatnik_vat = nullptr, *chkprawna_fizyczna = nullptr;

    void WczytajDane();
    // Every page enabled (true) or locked (false), with the buttons of that state.
    void OdblokujKartki(bool odblokuj);
    void cmdzmien_Click();
    void cmdAnuluj_Click();
    // Checks and stores; false when something was refused or the store failed (the window
    // stays in edit mode with the input).
    bool cmdOk_Click();

protected:
    void Form_Load() override;

private:
    QLineEdit *pole(const QString &kontrolka) const;
    // Runs a field check with the field's tab shown; the tab shown before comes back when the
    // check passes. True when it passed.
    bool sprawdzNaZakladce(int zakladka, QWidget *pole, bool (*sprawdz)(QWidget *));

    OknoGlowne m_glowne;
    bool m_jestWiersz = false; // the table held the company's row, or a save added it
    bool m_wyjscieOdrzucone = false; // the last field left was refused (and said so)
    platform::db::FieldValues m_wczytany; // the row as the window read it, for OK to store over
};

} // namespace magazyn
