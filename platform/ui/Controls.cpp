#include "platform/ui/Controls.h"

#include <QLineEdit>
#include <QPalette>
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

} // namespace platform::ui
