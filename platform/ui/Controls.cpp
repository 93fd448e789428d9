#include "platform/ui/Controls.h"
#include "platform/ui/ChoiceList.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVariant>

#include <algorithm>

namespace platform::ui {

void fitToLength(QLineEdit *field, int shown)
{
    const int digits = std::min(field->maxLength(), shown);
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    const QMargins text = field->textMargins();
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(digits, u'0')) + 2 * frame + text.left()
                           + text.right() + 6);
}

void setWholeText(QLineEdit *field, const QString &text)
{
    // the limit the field was made with, kept while a longer text has grown it
    const char *const designed = "designedMaxLength";
    if (!field->property(designed).isValid())
        field->setProperty(designed, field->maxLength());
    field->setMaxLength(std::max(field->property(designed).toInt(), int(text.size())));
    field->setText(text);
}

void showGreyedReadable(QWidget *field)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    field->setPalette(p);
}

namespace {

class ChoiceFromOpenList final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *list = static_cast<QComboBox *>(watched);
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && k->modifiers() == Qt::NoModifier) {
                QWidget *next = k->key() == Qt::Key_Down ? list->nextInFocusChain() : list->previousInFocusChain();
                while (next && next != list && !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)))
                    next = k->key() == Qt::Key_Down ? next->nextInFocusChain() : next->previousInFocusChain();
                if (next && next != list)
                    next->setFocus(k->key() == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
            if (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown || k->key() == Qt::Key_Home
                || k->key() == Qt::Key_End)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void choiceOnlyFromOpenList(QComboBox *list) { list->installEventFilter(new ChoiceFromOpenList(list)); }

namespace {

// Ctrl+Tab in the box as Tab, Ctrl+Shift+Tab as Shift+Tab.
class TabLeavesBox final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) || !(k->modifiers() & Qt::ControlModifier))
            return false;
        k->accept(); // the key comes to the box, not to a shortcut switching windows
        if (event->type() == QEvent::KeyPress) {
            const bool back = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
            QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                          back ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
        }
        return true;
    }
};

} // namespace

namespace {

// The buttons `option` is chosen among: its button group's, else its parent's option buttons.
QList<QAbstractButton *> optionsBeside(QAbstractButton *option)
{
    if (const QButtonGroup *group = option->group())
        return group->buttons();
    QList<QAbstractButton *> options;
    if (QWidget *parent = option->parentWidget())
        for (QAbstractButton *b : parent->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive() && b->isCheckable())
                options << b;
    return options;
}

} // namespace

void tabToChosenOption(QAbstractButton *option)
{
    QObject::connect(option, &QAbstractButton::toggled, option, [option](bool chosen) {
        if (!chosen)
            return;
        for (QAbstractButton *b : optionsBeside(option))
            b->setFocusPolicy(b == option ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                                          : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
    });
}

void tabLeavesBox(QPlainTextEdit *box)
{
    box->setTabChangesFocus(true);
    box->installEventFilter(new TabLeavesBox(box));
}

} // namespace platform::ui
