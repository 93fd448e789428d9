// magazyn: the warehouse and sales program of the suite.
#include "magazyn/shell/basMagazyn.h"
#include "platform/ui/ProgramFont.h"
#include "platform/ui/ProgramLanguage.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("magazyn"));
    platform::ui::SetProgramFont(app);
    platform::ui::SetProgramLanguage(app);
    return magazyn::basMagazyn::Main(app);
}
