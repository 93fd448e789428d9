#pragma once
// The application of a desk program: offscreen unless the test names a platform, and every box
// shown besides the scripted ones said to the test as "BOX <text>".

#include "tests/support/Desks.h"

#include <QApplication>

namespace testing_support::desks {

class DeskApplication : public QApplication {
public:
    DeskApplication(int &argc, char **argv) : QApplication(offscreenUnlessSet(argc), argv) { sayUnscriptedBoxes(); }

private:
    static int &offscreenUnlessSet(int &argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

} // namespace testing_support::desks
