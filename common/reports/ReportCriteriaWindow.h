#pragma once
// The base of the report criteria dialogs of the programs: the four buttons, the tabs of
// criteria with the period frame, and Anuluj and Koniec, which unload the dialog. Each
// program's dialog places them, adds its tabs and answers OK and Pomoc. The dialog opens with
// the focus in its criteria, Enter runs OK wherever the focus is but on another button, and
// Escape is Anuluj.

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace common {

class PeriodFrame;

class ReportCriteriaWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportCriteriaWindow(QWidget *parent = nullptr);

    // The report kind the dialog was last prepared for.
    qint16 WybranyRaport = 0;

    QPushButton *cmdOk, *cmdAnuluj, *cmdPOmoc, *cmdKoniec;
    QTabWidget *kryteria;
    PeriodFrame *okres; // the program puts it on its period tab

    // Unload the dialog; its choices are gone and no report starts.
    void cmdanuluj_Click();
    void cmdkoniec_Click();

protected:
    void showEvent(QShowEvent *event) override;
    virtual void cmdok_Click() = 0;
    virtual void cmdpomoc_Click() = 0;

private:
    bool m_pokazany = false;
};

} // namespace common
