#pragma once
// "Szukaj": the counterparty search that the dictionary opens, not modal. A fragment of text
// and the field to search; "Następny" steps through the hits in name order, each selected and
// shown in the dictionary.

#include "common/procedures/basForm.h"

#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace przelewy {

class frmSzukaj : public common::Forma {
    Q_OBJECT
public:
    explicit frmSzukaj(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *txtSzukaj;
    QGroupBox *fraKryterium;
    QList<QRadioButton *> optkryterium; // indexes 1..4 (0 is null)
    QPushButton *cmdnastepny, *cmdkoniec, *cmdpomoc;

    // "Następny": a new query after the text changed or the hits ran out, else the next hit.
    void SzukajNastepny();

protected:
    void Form_Load() override;

private:
    bool m_noweSzukanie = false;
    int m_kryterium = 1;
    bool m_jestWynik = false; // a query has been run
    QList<qint32> m_znalezione;
    qsizetype m_pozycja = 0;
};

} // namespace przelewy
