#pragma once
// The small windows of przelewy: the splash, the about box, the support contact and the
// background picture of the main window.

#include "common/procedures/basForm.h"

class QLabel;
class QPushButton;

namespace przelewy {

// Shown while the program starts: no border, above every other window, a little above the
// middle of the screen.
class frmstart : public QWidget {
    Q_OBJECT
public:
    explicit frmstart(QWidget *parent = nullptr);
    QPushButton *cmd;
    QLabel *lblwersja;
};

// "Dadudude ": the program's name and version.
class frmo : public common::Forma {
    Q_OBJECT
public:
    explicit frmo(QWidget *parent = nullptr);
    QPushButton *cmdok;
    QLabel *lblwersja;

protected:
    void Form_Load() override;
};

// "Gorąca linia - Orvat Welkarion Sp. z o.o.": how to reach the maker.
class frmhotline : public common::Forma {
    Q_OBJECT
public:
    explicit frmhotline(QWidget *parent = nullptr);
    QPushButton *cmdok;

protected:
    void Form_Load() override;
};

// A plain area of the main window's colour in the lower right corner of its client area.
class frmglowna_img : public QWidget {
    Q_OBJECT
public:
    explicit frmglowna_img(QWidget *parent = nullptr);
    QLabel *obrazek_nowy;
};

} // namespace przelewy
