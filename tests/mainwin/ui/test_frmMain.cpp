#include <QMdiArea>
#include <gtest/gtest.h>

#include "mainwin/ui/frmMain.h"
#include "model/spec_tables.h"

namespace corvanta {
namespace {

TEST(frmMainWindow, StartsAsMultipleDocumentWindowWithCaption) {
    AppState state;
    InitSpecMenuTables(state.test);
    frmMain window(state);
    EXPECT_EQ("frmMain", window.objectName());
    ASSERT_NE(nullptr, window.Mdi());
    EXPECT_EQ(window.Mdi(), window.centralWidget());
    EXPECT_EQ(QString(" Corvanta v3.0   Vestrel   [  ]"), window.windowTitle());

    state.files.TestTitle = "SBC 23 deg";
    window.RefreshCaption();
    EXPECT_EQ(QString(" Corvanta v3.0   Vestrel   [ SBC 23 deg ]"), window.windowTitle());
}

}  // namespace
}  // namespace corvanta
