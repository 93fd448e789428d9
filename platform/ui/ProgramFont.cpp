#include "platform/ui/ProgramFont.h"

#include <QApplication>
#include <QFont>

using namespace Qt::StringLiterals;

namespace platform::ui {

void SetProgramFont(QApplication &app)
{
    const QString classic = u"MS Sans Serif"_s;
    QFont::insertSubstitutions(classic, {u"Liberation Sans"_s, u"Arial"_s});
    QFont font(classic, 8);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

} // namespace platform::ui
