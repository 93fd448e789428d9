#pragma once
// The print options of the layout printouts ("Opcje drukowania"): opened for one interest note
// or payment demand, it fills the layout a second later, then prints it or shows it as a
// preview. A fill that fails is said once and printing stays disabled.

#include "magazyn/settlements/Layouts.h"

#include <QTimer>
#include <QWidget>
#include <optional>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace magazyn {

class z_DrukwanieFRM : public QWidget {
    Q_OBJECT
public:
    explicit z_DrukwanieFRM(QWidget *parent = nullptr);

    // Opens the one options window beside `wlasciciel` (or gives the open one the new request)
    // and starts the second's wait before the fill.
    static z_DrukwanieFRM *dane(QWidget *wlasciciel, const LayoutRequest &zlecenie);

    void Timer1_Timer();
    void Command1_Click();
    void Command2_Click();

    QCheckBox *Check1;
    QPushButton *Command1, *Command2;
    QProgressBar *bar1;
    QTimer Timer1;

    // The filled form (after the fill).
    const std::optional<LayoutForm> &formularz() const { return m_formularz; }

private:
    LayoutRequest m_zlecenie;
    std::optional<LayoutForm> m_formularz;
};

} // namespace magazyn
