/*
 * Reads and writes the text of a field whichever widget type holds it, and finds the label that
 * names a field in messages. Both accessors try the widget types in the same order; a button's
 * text can be read but not replaced. The caption search goes from explicit links (buddy, form
 * layout) to mere position on the window.
 */
#include "common/procedures/FieldText.h"
#include "common/procedures/FieldCaption.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace common {

// A null control fails every cast and so gives the empty text.
QString fieldText(const QWidget *control)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (const auto *c = qobject_cast<const QComboBox *>(control))
        return c->currentText();
    if (const auto *t = qobject_cast<const QTextEdit *>(control))
        return t->toPlainText();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(control))
        return p->toPlainText();
    if (const auto *l = qobject_cast<const QLabel *>(control))
        return l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(control))
        return b->text();
    return {};
}

bool setFieldText(QWidget *control, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(control)) {
        e->setText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(control)) {
        // A combo box that is not editable only selects an entry equal to the text; without such
        // an entry it stays as it was, and the answer is still true.
        c->setCurrentText(text);
    } else if (auto *t = qobject_cast<QTextEdit *>(control)) {
        t->setPlainText(text);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(control)) {
        p->setPlainText(text);
    } else if (auto *l = qobject_cast<QLabel *>(control)) {
        l->setText(text);
    } else {
        return false;
    }
    control->update();
    return true;
}

namespace {

QString captionText(const QLabel *label)
{
    QString t = label->text();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    // Trimming on both sides of this loop handles a blank before the colon: "&Kwota : " becomes
    // "Kwota".
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

} // namespace

QString fieldCaption(const QWidget *control)
{
    if (!control)
        return {};
    // The whole window is searched, since a buddy label need not share the field's parent.
    for (const QLabel *l : control->window()->findChildren<QLabel *>())
        if (l->buddy() == control)
            return captionText(l);
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return {};
    if (auto *form = qobject_cast<QFormLayout *>(parent->layout()))
        if (auto *l = qobject_cast<QLabel *>(form->labelForField(const_cast<QWidget *>(control))))
            return captionText(l);
    // the label on the field's row nearest to its left
    const QRect at = control->geometry();
    const QLabel *best = nullptr;
    // Only siblings are compared, because their geometry is in the same parent coordinates as the
    // field's.
    for (const QLabel *l : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QRect g = l->geometry();
        const int middle = g.center().y();
        // The label may reach up to 4 pixels into the field (right edge 104 for a field starting
        // at 100), and its vertical middle must lie within the field's height.
        if (l->text().trimmed().isEmpty() || g.right() > at.left() + 4 || middle < at.top() || middle > at.bottom())
            continue;
        if (!best || g.right() > best->geometry().right())
            best = l;
    }
    return best ? captionText(best) : QString();
}

QString emptyFieldMessage(const QWidget *control)
{
    const QString caption = fieldCaption(control);
    return caption.isEmpty() ? u"To pole nie może być puste"_s
                             : u"To pole nie może być puste: „%1”."_s.arg(caption);
}

} // namespace common
