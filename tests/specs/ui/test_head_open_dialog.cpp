// The Open dialog of a head, asked from Head Specs, belongs to Head Specs: coming back to Head
// Specs while it is up and then going back to the dialog keeps Head Specs open, and Head Specs
// closing (Back) takes the dialog with it, so that no head is opened afterwards for a screen that
// is gone.
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/screen_wiring.h"
#include "library/ui/Rtrvfile.h"
#include "mainwin/ui/main_rig.h"
#include "specs/ui/frmHead.h"
#include "support/build_paths.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::MainRig;
using testing::Settle;

template <class Screen>
Screen* OnScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Screen*>(w); s && s->isVisible()) return s;
    return nullptr;
}

struct HeadOpenDialog : ::testing::Test {
    void SetUp() override {
        for (int& shown : rig.state.config.TipShown) shown = 1;
        std::filesystem::create_directories(rig.home.File("XHead"));
        std::filesystem::copy_file(std::filesystem::path(CORVANTA_DATA_DIR) / "XHead" / "SBC-202",
                                   rig.home.File("XHead/SBC-202"));
        rig.StartWith("mainwin_4cyl.vxq");
        for (int& shown : rig.state.config.TipShown) shown = 1;
        wiring = WireScreens(rig.state, *rig.window, rig.prompt, rig.stack);
        rig.window->RunCommand("mnuHead");
        Settle();
        head = OnScreen<frmHead>();
        ASSERT_NE(nullptr, head);
        Activate(head);
        QAction* open_example = head->findChild<QAction*>("mnuOpenExample");
        ASSERT_NE(nullptr, open_example);
        open_example->trigger();
        Settle();
        dialog = OnScreen<Rtrvfile>();
        ASSERT_NE(nullptr, dialog);
        Activate(dialog);
        ASSERT_TRUE(head->isVisible());
    }
    void TearDown() override {
        if (Rtrvfile* d = OnScreen<Rtrvfile>()) d->close();
        if (frmHead* h = OnScreen<frmHead>()) h->close();
        Settle();
    }
    // The window system gives w the activation (a click on it); the stack follows.
    void Activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitFor([w]() { return QApplication::activeWindow() == w; }, 3000));
        rig.stack.Activate(w);
        Settle();
    }

    MainRig rig;
    std::unique_ptr<ScreenWiring> wiring;
    QPointer<frmHead> head;
    QPointer<Rtrvfile> dialog;
};

TEST_F(HeadOpenDialog, IsMarkedTransientForHeadSpecs) {
    ASSERT_NE(nullptr, dialog->windowHandle());
    EXPECT_EQ(head->windowHandle(), dialog->windowHandle()->transientParent());
}

TEST_F(HeadOpenDialog, HeadSpecsVisitedMeanwhileStaysOpenWhenTheDialogIsUsedAgain) {
    Activate(head);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays up over Head Specs";
    EXPECT_EQ(1, rig.state.ChildFormUp);
    Activate(dialog);
    ASSERT_FALSE(head.isNull());
    EXPECT_TRUE(head->isVisible()) << "going back to the dialog only stores the head's fields";
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(HeadOpenDialog, BackOnHeadSpecsClosesTheDialogAndOpensNoHead) {
    const std::string head_path = rig.state.files.HeadPath;
    const std::string port_volume = rig.state.test.Spec(kSecHead, 2);
    Activate(head);
    QAction* back = nullptr;
    for (QAction* a : head->findChildren<QAction*>())
        if (a->text().startsWith("Back")) back = a;
    ASSERT_NE(nullptr, back);
    back->trigger();
    Settle();
    EXPECT_TRUE(head.isNull() || !head->isVisible());
    EXPECT_EQ(nullptr, OnScreen<Rtrvfile>()) << "the dialog went with Head Specs";
    EXPECT_EQ(0, rig.state.ChildFormUp);
    EXPECT_EQ(head_path, rig.state.files.HeadPath);
    EXPECT_EQ(port_volume, rig.state.test.Spec(kSecHead, 2));
}

}  // namespace
}  // namespace corvanta
