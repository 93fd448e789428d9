// kasa: the cash desk program of the suite, and its automation server.
#include "kasa/shell/Start.h"
#include "platform/ui/ProgramFont.h"
#include "platform/ui/ProgramLanguage.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kasa"));
    platform::ui::SetProgramFont(app);
    platform::ui::SetProgramLanguage(app);
    return kasa::Start::Main(app);
}
