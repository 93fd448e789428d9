/*
 * Checks the text of a line edit, reports one that does not parse as a date, and queues the focus
 * and the selection back to the field.
 */
#include "common/reports/DateField.h"

#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QMetaObject>

using namespace Qt::StringLiterals;

namespace common {

void showNotADate(const QString &text)
{
    platform::ui::MsgBox(u"'"_s + text + u"' nie jest datą."_s,
                         platform::ui::vbOKOnly | platform::ui::vbExclamation, u"Błąd"_s);
}

bool checkDateField(QLineEdit *field)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty() || platform::text::parseDate(text))
        return true;
    showNotADate(text);
    // after the field has finished losing the focus, which clears its selection
    QMetaObject::invokeMethod(
        field,
        [field] {
            // Runs from the event loop; the field is the context object, so the call is dropped if
            // the field is destroyed first.
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
        },
        Qt::QueuedConnection);
    return false;
}

} // namespace common
