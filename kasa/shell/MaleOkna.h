#pragma once
// The small windows of kasa: the splash and the about box.

#include "common/procedures/MaleOkna.h"
#include "common/procedures/basForm.h"

class QLabel;
class QPushButton;

namespace kasa {

// Shown while the program starts: no border, above every other window, a little above the
// middle of the screen.
class frmstart : public QWidget {
    Q_OBJECT
public:
    explicit frmstart(QWidget *parent = nullptr);
    QPushButton *cmd;
    QLabel *lblwersja;
};

// "Duve": the program's name and version.
class frmo : public common::Forma {
    Q_OBJECT
public:
    explicit frmo(QWidget *parent = nullptr);
    QPushButton *cmdok;
    QLabel *lblwersja;

protected:
    void Form_Load() override;
};

using common::frmglowna_img;

} // namespace kasa
