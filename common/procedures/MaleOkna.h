#pragma once
// Parts of the small windows of przelewy and kasa (the splash, the about box): labels placed
// in twips with their colours and fonts, the product line, the OK button that closes its
// window, and the plain background area of the main window.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace common {

struct Napis {
    QRect place; // twips
    QString text;
    QColor fore = Qt::black;
    QColor back{};     // none: transparent
    double points = 0; // 0: the window's size
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    bool border = false;
};

QLabel *napis(QWidget *parent, const char *name, const Napis &n);
// The widget's own background in that colour.
void tlo(QWidget *w, const QColor &colour);
// "WELKARION" white on blue and the year white on red, side by side at `top` (twips).
void marka(QWidget *parent, int leftName, int leftYear, int top, const QString &year);
// The default button "&OK" at that place (twips); it closes `okno`.
QPushButton *przyciskOK(QWidget *okno, const QRect &place);

// A plain area of the main window's colour in the lower right corner of its client area.
class frmglowna_img : public QWidget {
    Q_OBJECT
public:
    explicit frmglowna_img(QWidget *parent = nullptr);
    QLabel *obrazek_nowy;
};

} // namespace common
