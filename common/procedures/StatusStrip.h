#pragma once
// The status strip along the bottom of a main window: the status text `lblmsg`, the
// progress box `picmsg` and the product line `lblmarka` at its right end. Shown and hidden
// only by its owner; basMsg::Status writes into it while it is shown.

#include <QList>
#include <QWidget>

class QLabel;

namespace common {

// The progress box: dark blue boxes from its left edge, each to an x in twips.
class ProgressBox : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBox(QWidget *parent = nullptr);
    // Draws boxes to these right edges; clear() wipes them.
    void draw(const QList<int> &rightEdges);
    void clear();
    // Every box drawn since the last clear, in order.
    const QList<int> &drawn() const { return m_drawn; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> m_drawn;
};

class StatusStrip : public QWidget {
    Q_OBJECT
public:
    explicit StatusStrip(QWidget *parent = nullptr);
    QLabel *lblmsg;
    ProgressBox *picmsg;
    QLabel *lblmarka;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace common
