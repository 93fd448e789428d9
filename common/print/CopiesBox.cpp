/*
 * Guards a copies box in two stages: an event filter swallows keys that type anything but digits,
 * and on loss of focus the whole text is checked, which also catches pasted text. The callback
 * runs after the check even when a message was shown, so copiesOf yields a usable count for any
 * text.
 */
#include "common/print/CopiesBox.h"

#include "common/print/basPrint.h"

#include "platform/ui/Dialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace common::detail {

namespace {

class CopiesFilter final : public QObject {
public:
    CopiesFilter(QLineEdit *box, std::function<void()> left) : QObject(box), m_box(box), m_left(std::move(left)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            // Control characters such as Backspace and Enter lie below the space and pass.
            if (!typed.isEmpty() && typed.at(0) >= u' ' && !typed.at(0).isDigit()) {
                platform::ui::Beep();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && m_box->isVisible()) {
            // a box whose window is closed or being torn down loses its focus unchecked
            check();
            if (m_left)
                m_left();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check()
    {
        const QString text = m_box->text().trimmed();
        if (text.isEmpty())
            return;
        bool whole = false;
        text.toLongLong(&whole);
        if (whole)
            return;
        bool number = false;
        QString(text).replace(u',', u'.').toDouble(&number);
        platform::ui::MsgBox(u"'"_s + text + (number ? u"' nie jest liczbą całkowitą."_s : u"' nie jest liczbą."_s),
                             platform::ui::vbExclamation, u"Błąd"_s);
        QLineEdit *box = m_box;
        // Focus is still moving during FocusOut, so it is taken back once the event loop runs
        // again; with the box as context, nothing runs if it is destroyed first.
        QTimer::singleShot(0, box, [box] {
            box->setFocus();
            box->selectAll();
        });
    }

    QLineEdit *m_box;
    std::function<void()> m_left;
};

} // namespace

void makeCopiesBox(QLineEdit *box, std::function<void()> left)
{
    box->installEventFilter(new CopiesFilter(box, std::move(left)));
}

int copiesOf(const QString &text)
{
    const double n = std::nearbyint(basPrint::leadingNumber(text));
    // "0" gives 1 and "12000" gives 9999.
    return n < 1 ? 1 : n > 9999 ? 9999 : int(n);
}

} // namespace common::detail
