// The screen tests run inside one QApplication (off-screen platform), with the program's own
// keyboard rules for its windows.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/dialog_keys.h"
#include "platform/wheel_rule.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Enter presses the focused button in every window, an Alt letter never types, and the wheel
    // changes only a focused list, as in the program.
    corvanta::KeepDialogKeys();
    corvanta::KeepWheelForFocusedFields();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
