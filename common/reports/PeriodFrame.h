#pragma once
// The period frame of the report criteria dialogs ("okres"): a year, a month or the days
// between two dates, with the handlers every program shares. Its value is a ReportPeriod.

#include "common/reports/ReportPeriod.h"

#include <QGroupBox>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace common {

class PeriodFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit PeriodFrame(QWidget *parent = nullptr);

    // The lists and fields of a dialog just loaded: the current year and month, `today`
    // in both day fields.
    void fillDefaults(QDate today);
    // "Rok" chosen with all four inputs enabled, until a period option is clicked.
    void reset();
    // What the controls hold now.
    ReportPeriod value() const;

    void optdaty_Click(int index);
    void lstmiesiac_Click();

    std::array<QRadioButton *, 3> optdaty;
    QComboBox *lstrok;
    QComboBox *lstmiesiac;
    QLineEdit *txtdata_od;
    QLineEdit *txtdata_do;
    QLabel *lblod, *lbldo;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_miesiac = 1; // the month list's tag
};

} // namespace common
