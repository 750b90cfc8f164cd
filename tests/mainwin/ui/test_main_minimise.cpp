// Minimising the main window unloads the specs screens and the file dialogs, each through its own
// unload handling while UnloadOnMinimize is set; other windows stay.
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "mainwin/ui/main_rig.h"

namespace corvanta {
namespace {

using testing::MainRig;

// A screen that notes, when it unloads, what the program state said at that moment.
class StandInScreen : public QWidget {
public:
    StandInScreen(const char* name, std::function<void()> on_unload) : on_unload_(std::move(on_unload)) {
        setObjectName(name);
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        on_unload_();
        event->accept();
    }

private:
    std::function<void()> on_unload_;
};

TEST(MainWindowMinimise, UnloadsTheSpecScreensAndFileDialogs) {
    MainRig rig;
    rig.StartTyped();
    rig.state.ChildFormUp = 1;
    std::vector<std::string> unloaded;
    std::vector<QPointer<QWidget>> screens;
    for (const char* name : {"frmBench", "frmHead", "frmTestOptions", "Rtrvfile", "frmSaveFile", "frmAbout"}) {
        auto* screen = new StandInScreen(name, [&rig, &unloaded, name]() {
            EXPECT_EQ(1, rig.state.UnloadOnMinimize) << name;
            unloaded.push_back(name);
        });
        screen->show();
        screens.emplace_back(screen);
    }
    rig.window->showMinimized();
    QApplication::processEvents();
    std::sort(unloaded.begin(), unloaded.end());
    EXPECT_EQ((std::vector<std::string>{"Rtrvfile", "frmBench", "frmHead", "frmSaveFile", "frmTestOptions"}), unloaded);
    EXPECT_EQ(0, rig.state.ChildFormUp);
    EXPECT_EQ(0, rig.state.UnloadOnMinimize);
    ASSERT_FALSE(screens.back().isNull());
    EXPECT_TRUE(screens.back()->isVisible()) << "other windows stay";
    delete screens.back().data();
}

}  // namespace
}  // namespace corvanta
