#pragma once
// The splash shown while the program starts, and the background picture of the main window.

#include <QWidget>

class QLabel;
class QPushButton;

namespace magazyn {

class frmstart : public QWidget {
    Q_OBJECT
public:
    explicit frmstart(QWidget *parent = nullptr);
    QPushButton *cmd = nullptr;
    QLabel *lblwersja = nullptr;
    QLabel *lblNazwa = nullptr;
    QLabel *lblbit = nullptr;
};

class frmglowna_img : public QWidget {
    Q_OBJECT
public:
    explicit frmglowna_img(QWidget *parent = nullptr);
    QLabel *obrazek_rurirididevi = nullptr;
};

} // namespace magazyn
