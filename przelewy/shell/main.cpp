// przelewy: the transfer orders program of the suite, and its automation server.
#include "platform/ui/ProgramFont.h"
#include "platform/ui/ProgramLanguage.h"
#include "przelewy/shell/Start.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("przelewy"));
    platform::ui::SetProgramFont(app);
    platform::ui::SetProgramLanguage(app);
    return przelewy::Start::Main(app);
}
