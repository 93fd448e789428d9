#include "platform/ui/Controls.h"

#include <QLineEdit>
#include <QStyle>

namespace platform::ui {

void fitToLength(QLineEdit *field, int shown)
{
    const int digits = std::min(field->maxLength(), shown);
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    const QMargins text = field->textMargins();
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(digits, u'0')) + 2 * frame + text.left()
                           + text.right() + 6);
}

} // namespace platform::ui
