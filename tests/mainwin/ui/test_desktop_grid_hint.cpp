// The grid hint (tip 23) on a real desktop: it comes up by itself after a redraw of the main
// screen (after a box such as the unit switch's notice, say), while the user types on. Its window
// stands beside the main window without taking the keyboard: a Ctrl+S typed then saves. (X11
// platform under a window manager: the ui_tests_xcb test.)
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/screen_wiring.h"
#include "mainwin/ui/main_rig.h"
#include "prefs/ui/frmIntroHelp.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

bool WaitFor(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }

QWidget* ShownTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmIntroHelp*>(w) && w->isVisible()) return w;
    return nullptr;
}

TEST(DesktopGridHint, TheHintAfterARedrawLeavesTheNextKeysToTheMainWindow) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "real key events need the X11 platform";
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    std::unique_ptr<ScreenWiring> wiring = WireScreens(rig.state, *rig.window, rig.prompt, rig.stack);
    int saves = 0;
    rig.window->SetCommand("mnuFilSave", [&saves]() { ++saves; });
    rig.Focus();

    // The hint is due: shown never, the main screen redrawn often enough.
    rig.state.config.TipShown[23] = 0;
    rig.window->Main().RefreshCount = 10;
    // Should the hint take the keyboard after all, it is closed after a while so that the test ends.
    QTimer give_up;
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, []() {
        if (auto* modal = qobject_cast<frmIntroHelp*>(QApplication::activeModalWidget())) modal->close();
    });
    bool typed = false;
    QTimer type_on;
    QObject::connect(&type_on, &QTimer::timeout, [&]() {
        if (typed || !ShownTip() || !ShownTip()->isVisible()) return;
        typed = true;
        QTest::qWait(300);  // the window manager has shown it
        QProcess::execute("xdotool", {"key", "--delay", "80", "ctrl+s"});
        give_up.start(2000);
    });
    type_on.start(50);
    rig.window->DrawTabs();
    ASSERT_TRUE(WaitFor([&]() { return typed; })) << "the hint came up";
    EXPECT_TRUE(WaitFor([&]() { return saves == 1; })) << "Ctrl+S reached the main window's Save";
    give_up.stop();
    type_on.stop();

    QPointer<QWidget> tip = ShownTip();
    ASSERT_NE(nullptr, tip.data()) << "the hint stays up to be read";
    EXPECT_EQ(rig.window.get(), QApplication::activeWindow());
    EXPECT_NE(0, rig.state.config.TipShown[23]) << "shown once a run";
    // Read and switched off with its own check box and OK.
    tip->findChild<QCheckBox*>("Check1")->setChecked(true);
    tip->findChild<QPushButton*>("Command1(0)")->click();
    EXPECT_TRUE(WaitFor([&]() { return !tip || !tip->isVisible(); }));
    EXPECT_EQ(2, rig.state.config.TipShown[23]);
}

}  // namespace
}  // namespace corvanta
