#include "platform/ui/ProgramFont.h"

#include <QApplication>
#include <QFont>

namespace platform::ui {

void SetProgramFont(QApplication &app)
{
    const QString classic = QStringLiteral("MS Sans Serif");
    QFont::insertSubstitutions(classic, {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont font(classic, 8);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

} // namespace platform::ui
