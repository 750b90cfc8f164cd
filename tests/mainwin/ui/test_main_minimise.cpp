// Minimising the main window unloads the specs screens, the print options dialog and the file
// dialogs, each through its own unload handling while UnloadOnMinimize is set; other windows stay.
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "library/ui/Rtrvfile.h"
#include "library/ui/frmSaveFile.h"
#include "library/ui/library_dialogs.h"
#include "mainwin/ui/main_rig.h"
#include "report/ui/PrntOptns.h"
#include "specs/ui/frmBench.h"
#include "specs/ui/frmHead.h"
#include "specs/ui/frmTestOptions.h"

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
    // The callback runs before the close is accepted, so it sees the program state while the
    // unload is still under way.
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
    // Starts at 1 so that the 0 checked at the end shows that minimising reset it.
    rig.state.ChildFormUp = 1;
    std::vector<std::string> unloaded;
    std::vector<QPointer<QWidget>> screens;
    // frmAbout must stay last: it is the one name not expected to unload, and the checks below
    // reach it through screens.back().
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
    // Sorting leaves the order of unloading open. Capitals sort before small letters, hence
    // Rtrvfile comes first in the expected list.
    std::sort(unloaded.begin(), unloaded.end());
    EXPECT_EQ((std::vector<std::string>{"Rtrvfile", "frmBench", "frmHead", "frmSaveFile", "frmTestOptions"}), unloaded);
    EXPECT_EQ(0, rig.state.ChildFormUp);
    EXPECT_EQ(0, rig.state.UnloadOnMinimize);
    ASSERT_FALSE(screens.back().isNull());
    EXPECT_TRUE(screens.back()->isVisible()) << "other windows stay";
    // Never closed, so WA_DeleteOnClose has not freed it.
    delete screens.back().data();
}

TEST(MainWindowMinimise, ThePrintOptionsDialogIsUnloadedAndKeepsItsTicks) {
    MainRig rig;
    rig.StartTyped();
    // With every entry at 0, the 1 expected at index 4 can only come from the tick set below.
    rig.state.config.PrintOptions.fill(0);
    auto* options = new PrntOptns(rig.state, rig.prompt, rig.clock, PrintOptionsHooks{});
    options->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PrntOptns> guard(options);
    options->show();
    QApplication::processEvents();
    options->Check3D1(4)->setChecked(true);
    rig.window->showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible()) << "the print options dialog was left open";
    EXPECT_EQ(1, rig.state.config.PrintOptions[4]) << "its ticks were not kept";
    // The guard is null if closing already deleted the dialog, which avoids a second delete.
    if (guard) delete guard.data();
}

TEST(MainWindowMinimise, TheUnloadedScreensAreNamedAsTheScreensThemselves) {
    MainRig rig;
    LibraryDialogHooks library;
    // Same order as kUnloadedOnMinimize, since the two are compared index by index.
    const std::vector<QWidget*> screens = {
        new frmBench(rig.state, rig.prompt, rig.stack),
        new frmHead(rig.state, rig.prompt, rig.stack),
        new frmTestOptions(rig.state, rig.prompt, rig.stack),
        new PrntOptns(rig.state, rig.prompt, rig.clock, PrintOptionsHooks{}),
        new Rtrvfile(rig.state, rig.prompt, rig.stack, library),
        new frmSaveFile(rig.state, rig.prompt, rig.stack, library),
    };
    // Fatal on a mismatch, because the loop indexes both lists by the size of one.
    ASSERT_EQ(kUnloadedOnMinimize.size(), screens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        EXPECT_EQ(screens[i]->objectName().toStdString(), kUnloadedOnMinimize[i]);
        delete screens[i];
    }
}

}  // namespace
}  // namespace corvanta
