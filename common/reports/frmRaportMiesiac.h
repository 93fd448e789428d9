#pragma once
// The month dialog of the monthly outputs: a month from a list and a print date. It stays
// loaded between showings and keeps its choice; closed from its title bar it is unloaded.

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {

class frmRaportMiesiac : public QDialog {
    Q_OBJECT
public:
    // `dataRobocza` fills the print date.
    explicit frmRaportMiesiac(QDate dataRobocza, QWidget *parent = nullptr);

    // Shows the window modally; true when it was left with OK.
    bool Pokaz();
    // The month selected, 1..12.
    int WybranyMiesiac() const { return m_miesiac; }

    QGroupBox *kartka;
    QComboBox *lstmies;
    QLabel *Label1;
    QLineEdit *txtDataWydr;
    QPushButton *cmdok;
    QPushButton *cmdanuluj;
    QCheckBox *chkok;

signals:
    // On loading and on every choice in the list.
    void miesiacWybrany(int miesiac);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void lstmies_Click();
    void cmdok_Click();
    void cmdanuluj_Click();
    // False when the text is no date: the warning is shown and the field keeps the focus.
    bool txtDataWydr_LostFocus();

    int m_miesiac = 0;
    bool m_przycisk = false; // the window is being hidden by one of its buttons
};

} // namespace common
