#pragma once
// The title bar of the document editors: a coloured bar with a centred caption and, at its
// right end, a small picture with the name of a function key. Clicking the caption or the
// picture acts as a button; moving the mouse over them draws a raised frame round the bar,
// which stays until the host calls Nieaktywny.

#include <QColor>
#include <QWidget>

class QFrame;
class QLabel;

namespace magazyn {

// A colour written as the old &HBBGGRR& number (&H8000 is dark green).
QColor oleColor(quint32 bgr);

class CommandLabel : public QWidget {
    Q_OBJECT
public:
    explicit CommandLabel(QWidget *parent = nullptr);

    QLabel *Label = nullptr;  // the caption
    QLabel *Image1 = nullptr; // the picture
    QLabel *lblKey = nullptr; // the function key's name
    QFrame *Line1[4] = {};    // right, bottom, left, top edge of the frame

    QString Caption() const;
    void SetCaption(const QString &caption);
    QColor ForeColor() const { return m_fore; }
    void SetForeColor(const QColor &color);
    QColor BackColor() const { return m_back; }
    void SetBackColor(const QColor &color);
    QString KlawiszFunkcyjny() const;
    void SetKlawiszFunkcyjny(const QString &key);
    // Hides the frame.
    void Nieaktywny();
    bool FrameShown() const;

signals:
    void Click();
    void DblClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyColors();
    QColor m_fore = Qt::white;
    QColor m_back;
};

} // namespace magazyn
