#pragma once
// "Zakres dat": the period dialog of the three programs: a whole year, one month, or the days
// between two dates. OK and Anuluj hide it and leave it loaded; the caller reads the choice from
// its controls (chkok 1 after OK, 0 after Anuluj) and unloads it. Each program gives the dialog
// its own load step; the controls and their handlers are these.

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace common {

class frmKryteriaDaty : public QDialog {
    Q_OBJECT
public:
    explicit frmKryteriaDaty(QWidget *parent = nullptr);

    QGroupBox *kartka;
    QList<QRadioButton *> optdata; // "Rok:", "Miesiąc:", "Dzień od - do:"
    QComboBox *lstrok, *lstmies;
    QList<QLineEdit *> txtdata; // first and last day
    QPushButton *cmdok, *cmdanuluj;
    QCheckBox *chkok; // never shown: 1 after OK, 0 after Anuluj

    // Shows the dialog modally; true when it was left with OK.
    bool Pokaz();

    void optdata_Click(int index);
    void cmdok_Click();
    void cmdanuluj_Click();

protected:
    // The program's load step, run once at the first show.
    virtual void Form_Load() { }
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    // The date check on leaving a field: a warning and the focus back for a text that is no date.
    void txtdata_LostFocus(QLineEdit *pole);

    bool m_zaladowany = false;
};

} // namespace common
