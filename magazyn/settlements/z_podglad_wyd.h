#pragma once
// The window of a layout form: its page (or pages, one under the other) on a panel that the
// vertical scroll bar moves, and a toolbar whose button prints the form.

#include "magazyn/settlements/LayoutForm.h"

#include <QWidget>

class QScrollBar;
class QToolButton;

namespace magazyn {

// The page panel: every shown field and every line of the form at its place.
class LayoutPanel : public QWidget {
    Q_OBJECT
public:
    explicit LayoutPanel(const LayoutForm &form, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const LayoutForm &m_form;
};

class z_podglad_wyd : public QWidget {
    Q_OBJECT
public:
    // Object name and caption come from the form (z_podglad_wyd_01 "Noty odsetkowe", ...).
    explicit z_podglad_wyd(LayoutForm form, QWidget *parent = nullptr);

    const LayoutForm &formularz() const { return m_form; }
    void VScroll1_Change(int wartosc);

    QToolButton *command1;
    QWidget *Toolbar1;
    LayoutPanel *Picture1;
    QScrollBar *VScroll1;

private:
    LayoutForm m_form;
};

} // namespace magazyn
