// The File menu's import items off-screen: the import notice, then Open, then a WinFlow test
// imported and made the current test.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/ui/frmCalcData.h"
#include "import/flowpro.h"
#include "import/old_foreign.h"
#include "mainwin/ui/main_rig.h"

namespace corvanta {
namespace {

TEST(ImportCommands, ImportWinFlowFileOpensAndImportsTestTwo) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    const std::filesystem::path folder = rig.home.Path() / "winflow";
    std::filesystem::create_directories(folder);
    for (const char* f : {"HEAD1.DAT", "HEAD1.FTD", "HEAD1.TXT"})
        std::filesystem::copy_file(testing::ScratchHome::FixturePath(std::string("import/") + f), folder / f);
    const std::string dat = rig.home.Read("winflow/HEAD1.DAT");
    const std::string ftd = rig.home.Read("winflow/HEAD1.FTD");

    FileHooks& file = rig.window->Hooks().file;
    file.SystemFileDialog = [&](const SystemDialogRequest&) { return (folder / "HEAD1.DAT").string(); };
    ImportHooks import;
    import.file = file;
    // The options menu picks test 2 and the comments of HEAD1.TXT.
    import.RunOptionsMenu = [&](AppState& app, int type, int count, const std::string&) {
        EXPECT_EQ(23, type);
        EXPECT_EQ(3, count);
        app.test.PreviewSpecs[0] = " 2";
        app.test.PreviewSpecs[1] = rig.home.Read("winflow/HEAD1.TXT");
    };
    file.ReadOldOrForeignFile = [&](const ForeignFileRequest& r) {
        return ReadOldOrForeignFile(rig.state, rig.prompt, r, import);
    };

    rig.prompt.ExpectMessage(ImportNoticeText(), "", Buttons::OK, Answer::OK);
    rig.prompt.ExpectMessage("This file will be saved in Corvanta format under the name:\r\r    HEAD1.WF2\r\r", "",
                             Buttons::OK, Answer::OK);
    rig.prompt.ExpectMessage(ImportNoteText("WinFlow"), "", Buttons::OK, Answer::OK);
    rig.window->RunCommand("mnuImport");

    EXPECT_EQ(kOpenWinFlow, rig.state.fileio.OpenResult);
    EXPECT_EQ((folder / "HEAD1.WF2").string(), rig.state.files.TestPath);
    EXPECT_EQ("HEAD1.WF2", rig.state.files.TestTitle);
    EXPECT_EQ(16, rig.state.test.PortCnt);
    EXPECT_EQ("Comments of the WinFlow test\r\nsecond line\r\n", rig.state.test.TestComments);
    EXPECT_TRUE(rig.home.Has("winflow/HEAD1.WF2"));
    // The foreign files are never written (compared without printing their bytes).
    EXPECT_TRUE(dat == rig.home.Read("winflow/HEAD1.DAT"));
    EXPECT_TRUE(ftd == rig.home.Read("winflow/HEAD1.FTD"));
}

// The same through the real options menu, shown modally: test 2 picked, the comments of
// HEAD1.TXT read into the box and edited there before "Load File".
TEST(ImportCommands, TheWinFlowOptionsMenuIsAnsweredBeforeTheImportGoesOn) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    const std::filesystem::path folder = rig.home.Path() / "winflow";
    std::filesystem::create_directories(folder);
    for (const char* f : {"HEAD1.DAT", "HEAD1.FTD", "HEAD1.TXT"})
        std::filesystem::copy_file(testing::ScratchHome::FixturePath(std::string("import/") + f), folder / f);
    ResultsScreens results(rig.state, rig.prompt, rig.stack, rig.window.get(), rig.window->Mdi());

    FileHooks& file = rig.window->Hooks().file;
    file.SystemFileDialog = [&](const SystemDialogRequest&) { return (folder / "HEAD1.DAT").string(); };
    ImportHooks import;
    import.file = file;
    bool modal = false;
    std::string shown_comments;
    import.RunOptionsMenu = [&](AppState&, int type, int, const std::string&) {
        QTimer::singleShot(0, [&]() {
            frmCalcData* d = results.CalcMenu();
            ASSERT_NE(nullptr, d);
            modal = d->isVisible() && d->windowModality() == Qt::ApplicationModal;
            EXPECT_EQ(3, d->Combo1(1)->count());
            d->Combo1(1)->setCurrentIndex(1);
            emit d->Combo1(1)->activated(1);
            d->Combo1(2)->setCurrentIndex(1);
            emit d->Combo1(2)->activated(1);
            shown_comments = d->Text1()->toPlainText().toStdString();
            d->Text1()->setPlainText("Edited in the box\nsecond line");
            QTest::mouseClick(d->Command(3), Qt::LeftButton);
        });
        results.RunModalCalcMenu(type);
    };
    file.ReadOldOrForeignFile = [&](const ForeignFileRequest& r) {
        return ReadOldOrForeignFile(rig.state, rig.prompt, r, import);
    };

    rig.prompt.ExpectMessage(ImportNoticeText(), "", Buttons::OK, Answer::OK);
    rig.prompt.ExpectMessage("This file will be saved in Corvanta format under the name:\r\r    HEAD1.WF2\r\r", "",
                             Buttons::OK, Answer::OK);
    rig.prompt.ExpectMessage(ImportNoteText("WinFlow"), "", Buttons::OK, Answer::OK);
    rig.window->RunCommand("mnuImport");

    EXPECT_TRUE(modal);
    EXPECT_EQ("Comments of the WinFlow test\nsecond line\n", shown_comments);
    EXPECT_EQ(nullptr, results.CalcMenu());
    EXPECT_EQ(kOpenWinFlow, rig.state.fileio.OpenResult);
    EXPECT_EQ((folder / "HEAD1.WF2").string(), rig.state.files.TestPath);
    EXPECT_EQ("Edited in the box\r\nsecond line\r\n", rig.state.test.TestComments);
    EXPECT_EQ("54.0", rig.state.test.Cell(0, 2, 4));
}

// Import Flow Pro File with a file of three tests, through the real options menu: every list
// shows a choice and the name box the file's name, so "Load File" pressed at once imports every
// test into a new test file named after the Flow Pro file.
TEST(ImportCommands, TheFlowProOptionsMenuImportsAtOnceWithItsChoicesShown) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    const std::filesystem::path folder = rig.home.Path() / "flowpro";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(testing::ScratchHome::FixturePath("import/FLOWTEST.FP3"), folder / "FLOWTEST.FP3");
    ResultsScreens results(rig.state, rig.prompt, rig.stack, rig.window.get(), rig.window->Mdi());

    FileHooks& file = rig.window->Hooks().file;
    file.SystemFileDialog = [&](const SystemDialogRequest&) { return (folder / "FLOWTEST.FP3").string(); };
    ImportHooks import;
    import.file = file;
    std::vector<std::string> shown;
    std::string name_box;
    import.RunOptionsMenu = [&](AppState&, int type, int count, const std::string&) {
        EXPECT_EQ(24, type);
        EXPECT_EQ(3, count);
        QTimer::singleShot(0, [&]() {
            frmCalcData* d = results.CalcMenu();
            ASSERT_NE(nullptr, d);
            for (int k : {1, 2, 3, 5, 6, 7}) shown.push_back(d->Combo1(k)->currentText().toStdString());
            name_box = d->CalcData(4)->text().toStdString();
            QTest::mouseClick(d->Command(3), Qt::LeftButton);
            // A menu that stays open (a row it says is not set) is cancelled: the test fails on what
            // follows rather than wait.
            QTimer::singleShot(0, [&]() {
                if (frmCalcData* open = results.CalcMenu()) QTest::mouseClick(open->Command(1), Qt::LeftButton);
            });
        });
        results.RunModalCalcMenu(type);
    };
    file.ReadOldOrForeignFile = [&](const ForeignFileRequest& r) {
        return ReadOldOrForeignFile(rig.state, rig.prompt, r, import);
    };

    rig.prompt.ExpectMessage(ImportNoticeText(), "", Buttons::OK, Answer::OK);
    rig.prompt.ExpectMessage("This file will be saved in Corvanta format under the name:\r\r    FLOWTEST.FloPro1\r\r",
                             "", Buttons::OK, Answer::OK);
    rig.prompt.ExpectMessage(ImportNoteText("Flow Pro"), "", Buttons::OK, Answer::OK);
    rig.window->RunCommand("mnuImportFlowPro");

    EXPECT_EQ((std::vector<std::string>{"No", "No", "New Test File", "1 INT1", "3 INT2", "# 1"}), shown);
    EXPECT_EQ("FLOWTEST", name_box);
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(nullptr, results.CalcMenu());
    EXPECT_EQ(kOpenFlowPro3, rig.state.fileio.OpenResult);
    EXPECT_EQ((folder / "FLOWTEST.FloPro1").string(), rig.state.files.TestPath);
    EXPECT_TRUE(rig.home.Has("flowpro/FLOWTEST.FloPro1"));
    // The three tests: cylinder 1's intake and exhaust, cylinder 2's intake, the flows as recorded.
    EXPECT_EQ("1", rig.state.test.Spec(kSecHead, 20));
    for (int port : {0, 1, 2}) EXPECT_FALSE(rig.state.test.Cell(port, 1, 7).empty()) << port;
    EXPECT_EQ("120.0", rig.state.test.Cell(0, 1, 7));
}

}  // namespace
}  // namespace corvanta
