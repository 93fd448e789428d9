#include "common/procedures/FieldText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace common {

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

} // namespace common
