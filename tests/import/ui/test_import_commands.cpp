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
#include <fstream>
#include <iterator>

#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/ui/frmCalcData.h"
#include "import/flowpro.h"
#include "import/old_foreign.h"
#include "mainwin/ui/main_rig.h"
#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/spec_tables.h"

namespace corvanta {
namespace {

// The whole import runs inside RunCommand: the command calls the file dialog hook for a path, then
// ReadOldOrForeignFile, which calls back into RunOptionsMenu before it reads the chosen test.
// Nothing can be answered from outside once it has started, so the hooks and the expected boxes
// must all be in place before that call.
TEST(ImportCommands, ImportWinFlowFileOpensAndImportsTestTwo) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    // The import puts its result beside the file it reads, as the expected TestPath below shows.
    // The fixtures are therefore copied into the scratch home first, so that HEAD1.WF2 is not
    // written into the shared fixture folder.
    const std::filesystem::path folder = rig.home.Path() / "winflow";
    std::filesystem::create_directories(folder);
    for (const char* f : {"HEAD1.DAT", "HEAD1.FTD", "HEAD1.TXT"})
        std::filesystem::copy_file(testing::ScratchHome::FixturePath(std::string("import/") + f), folder / f);
    // Both data files are read before the command runs. These bytes are the reference for the last
    // two checks, so the reads must stay above RunCommand.
    const std::string dat = rig.home.Read("winflow/HEAD1.DAT");
    const std::string ftd = rig.home.Read("winflow/HEAD1.FTD");

    FileHooks& file = rig.window->Hooks().file;
    file.SystemFileDialog = [&](const SystemDialogRequest&) { return (folder / "HEAD1.DAT").string(); };
    ImportHooks import;
    import.file = file;
    // The options menu picks test 2 and the comments of HEAD1.TXT.
    import.RunOptionsMenu = [&](AppState& app, int type, int count, const std::string&) {
        // The import passes its menu type and the number of tests it found. HEAD1.DAT gives 3,
        // which is also the number of entries the real menu lists in the next test.
        EXPECT_EQ(23, type);
        EXPECT_EQ(3, count);
        // The choice goes back through PreviewSpecs: slot 0 takes the test number as text, slot 1
        // the comments. The number is given with a leading blank, yet the new file is named
        // HEAD1.WF2, so " 2" has to be read as 2 before the name is built.
        app.test.PreviewSpecs[0] = " 2";
        app.test.PreviewSpecs[1] = rig.home.Read("winflow/HEAD1.TXT");
    };
    file.ReadOldOrForeignFile = [&](const ForeignFileRequest& r) {
        return ReadOldOrForeignFile(rig.state, rig.prompt, r, import);
    };

    // The boxes are scripted in the order they come up: the notice, the name of the file to be
    // saved, then the note. The \r characters are the line breaks of the message text and must
    // match exactly.
    rig.prompt.ExpectMessage(ImportNoticeText(), "", Buttons::OK, Answer::OK);
    rig.prompt.ExpectMessage("This file will be saved in Corvanta format under the name:\r\r    HEAD1.WF2\r\r", "",
                             Buttons::OK, Answer::OK);
    rig.prompt.ExpectMessage(ImportNoteText("WinFlow"), "", Buttons::OK, Answer::OK);
    rig.window->RunCommand("mnuImport");

    // An imported test reports its own result code here, where a test in the program's own format
    // gives kOpenRead. TestPath and TestTitle already name the new file and not HEAD1.DAT.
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
    // The screens get the rig's own state, so what the menu stores is what ReadOldOrForeignFile
    // finds when the hook returns. They must exist before the command runs and outlive it, since
    // the hook refers to them.
    ResultsScreens results(rig.state, rig.prompt, rig.stack, rig.window.get(), rig.window->Mdi());

    FileHooks& file = rig.window->Hooks().file;
    file.SystemFileDialog = [&](const SystemDialogRequest&) { return (folder / "HEAD1.DAT").string(); };
    ImportHooks import;
    import.file = file;
    bool modal = false;
    std::string shown_comments;
    import.RunOptionsMenu = [&](AppState&, int type, int, const std::string&) {
        // A zero timer fires as soon as an event loop runs, which is the one the modal menu starts
        // a moment later. If this code ran directly, the menu would not exist yet; if it came
        // after RunModalCalcMenu, the call would never get past the open menu.
        QTimer::singleShot(0, [&]() {
            frmCalcData* d = results.CalcMenu();
            // A failing ASSERT leaves only this lambda, not the test. The checks after RunCommand
            // still run, which is why the modal state and the shown text are kept in variables of
            // the test.
            ASSERT_NE(nullptr, d);
            modal = d->isVisible() && d->windowModality() == Qt::ApplicationModal;
            EXPECT_EQ(3, d->Combo1(1)->count());
            // Setting the index from code does not raise Qt's activated signal, which belongs to a
            // choice made by the user, so the test emits it itself. Index 1 is the second entry:
            // in the first list that is test 2, hence HEAD1.WF2.
            d->Combo1(1)->setCurrentIndex(1);
            emit d->Combo1(1)->activated(1);
            d->Combo1(2)->setCurrentIndex(1);
            emit d->Combo1(2)->activated(1);
            // This is read after the second list's signal, because that choice is what fills the
            // box from HEAD1.TXT. The box returns its lines parted by \n alone, so the expected
            // text below has no \r.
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
    // The box was left as "Edited in the box\nsecond line", with no break at the end. The stored
    // comments have CR LF between the lines and one more at the end, so both the conversion and
    // the closing break are checked here.
    EXPECT_EQ("Edited in the box\r\nsecond line\r\n", rig.state.test.TestComments);
    // The arguments are port (from 0), point (from 1) and column. One known reading shows that the
    // data came in along with the comments.
    EXPECT_EQ("54.0", rig.state.test.Cell(0, 2, 4));
}

// The WinFlow comments read into the options menu's box keep a no-break space (byte 0xA0) when the
// user types on in the box.
TEST(ImportCommands, TheWinFlowCommentsBoxKeepsANoBreakSpace) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    const std::filesystem::path folder = rig.home.Path() / "winflow";
    std::filesystem::create_directories(folder);
    for (const char* f : {"HEAD1.DAT", "HEAD1.FTD"})
        std::filesystem::copy_file(testing::ScratchHome::FixturePath(std::string("import/") + f), folder / f);
    // The literal is split after \xA0 because a hex escape takes in every hex digit that follows,
    // and "45" would become part of it. Binary mode keeps the CR LF as written, and the temporary
    // stream closes at the end of the statement, so the file is complete before the import reads
    // it.
    std::ofstream(folder / "HEAD1.TXT", std::ios::binary) << "Seat\xA0" "45 deg\r\n";
    ResultsScreens results(rig.state, rig.prompt, rig.stack, rig.window.get(), rig.window->Mdi());

    FileHooks& file = rig.window->Hooks().file;
    file.SystemFileDialog = [&](const SystemDialogRequest&) { return (folder / "HEAD1.DAT").string(); };
    ImportHooks import;
    import.file = file;
    import.RunOptionsMenu = [&](AppState&, int type, int, const std::string&) {
        QTimer::singleShot(0, [&]() {
            frmCalcData* d = results.CalcMenu();
            ASSERT_NE(nullptr, d);
            d->Combo1(1)->setCurrentIndex(1);
            emit d->Combo1(1)->activated(1);
            d->Combo1(2)->setCurrentIndex(1);
            emit d->Combo1(2)->activated(1);
            d->Text1()->setFocus();
            // The file's text ends in a line break, so with the cursor at the end the typed words
            // start a line of their own. The result is "Seat", the 0xA0 byte, "45 deg", CR LF,
            // "top cut", CR LF.
            d->Text1()->moveCursor(QTextCursor::End);
            QTest::keyClicks(d->Text1(), "top cut");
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

    EXPECT_EQ(kOpenWinFlow, rig.state.fileio.OpenResult);
    EXPECT_EQ("Seat\xA0" "45 deg\r\ntop cut\r\n", rig.state.test.TestComments);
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
            // Number 4 is left out because that row is a text box, read through CalcData(4) on the
            // next line. The order of this list is the order of the six texts expected in `shown`.
            for (int k : {1, 2, 3, 5, 6, 7}) shown.push_back(d->Combo1(k)->currentText().toStdString());
            name_box = d->CalcData(4)->text().toStdString();
            QTest::mouseClick(d->Command(3), Qt::LeftButton);
            // A menu that stays open (a row it says is not set) is cancelled: the test fails on what
            // follows rather than wait.
            QTimer::singleShot(0, [&]() {
                // If the click on Command(3) closed the menu, CalcMenu() is null and nothing is
                // pressed. Otherwise Command(1) closes it, which lets RunModalCalcMenu return.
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

    // With nothing chosen by hand, the rows for the tests run from "1 INT1" to "3 INT2", the first
    // and the last of the three, so all of them are imported. The name box holds the file's name
    // without its ending, and the new file adds .FloPro1 to it.
    EXPECT_EQ((std::vector<std::string>{"No", "No", "New Test File", "1 INT1", "3 INT2", "# 1"}), shown);
    EXPECT_EQ("FLOWTEST", name_box);
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(nullptr, results.CalcMenu());
    EXPECT_EQ(kOpenFlowPro3, rig.state.fileio.OpenResult);
    EXPECT_EQ((folder / "FLOWTEST.FloPro1").string(), rig.state.files.TestPath);
    EXPECT_TRUE(rig.home.Has("flowpro/FLOWTEST.FloPro1"));
    // The three tests: cylinder 1's intake and exhaust, cylinder 2's intake, the flows as recorded.
    EXPECT_EQ("1", rig.state.test.Spec(kSecHead, 20));
    // The three tests fill ports 0, 1 and 2. Column 7 holds the flow, which must be there for each
    // of them although "No" stands in the row for raw readings.
    for (int port : {0, 1, 2}) EXPECT_FALSE(rig.state.test.Cell(port, 1, 7).empty()) << port;
    EXPECT_EQ("120.0", rig.state.test.Cell(0, 1, 7));
}

// Flow Pro tests added to an open eight-cylinder test: only the ports they are placed on change,
// and the test's file is written over only after the user said Yes.
class AddToCurrentTest : public ::testing::Test {
protected:
    // The hooks are set up once for all tests of the fixture. They capture `this`, so they look at
    // `raw` when the menu opens and not now; a test can still set it after SetUp, as long as it
    // does so before Import().
    void SetUp() override {
        rig.StartWith("mainwin_4cyl.vxq");
        folder = rig.home.Path() / "flowpro";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(testing::ScratchHome::FixturePath("import/FLOWTEST.FP3"), folder / "FLOWTEST.FP3");
        results = std::make_unique<ResultsScreens>(rig.state, rig.prompt, rig.stack, rig.window.get(),
                                                   rig.window->Mdi());
        FileHooks& file = rig.window->Hooks().file;
        file.SystemFileDialog = [this](const SystemDialogRequest&) { return (folder / "FLOWTEST.FP3").string(); };
        import.file = file;
        import.RunOptionsMenu = [this](AppState&, int type, int, const std::string&) {
            // The window is given as the timer's context object, so Qt drops the pending call if
            // the window is destroyed first.
            QTimer::singleShot(0, rig.window.get(), [this]() {
                // qWaitFor keeps events running until the menu is visible and gives up after its
                // time limit. A failure leaves only this lambda.
                ASSERT_TRUE(QTest::qWaitFor([this]() { return results->CalcMenu() && results->CalcMenu()->isVisible(); }));
                frmCalcData* d = results->CalcMenu();
                // Chosen as the user does: the list's own choice signal.
                for (const auto& [k, text] : {std::pair<int, QString>{2, raw ? "Yes" : "No"},
                                              std::pair<int, QString>{3, "Add to Current Test"}}) {
                    // findText gives -1 for a text that is not in the list. Stopping there reports
                    // the missing entry by name, where index -1 would merely clear the choice.
                    const int i = d->Combo1(k)->findText(text);
                    ASSERT_GE(i, 0) << text.toStdString();
                    d->Combo1(k)->setCurrentIndex(i);
                    emit d->Combo1(k)->activated(i);
                }
                QTest::mouseClick(d->Command(3), Qt::LeftButton);
                QTimer::singleShot(0, rig.window.get(), [this]() {
                    if (frmCalcData* open = results->CalcMenu()) QTest::mouseClick(open->Command(1), Qt::LeftButton);
                });
            });
            results->RunModalCalcMenu(type);
        };
        file.ReadOldOrForeignFile = [this](const ForeignFileRequest& r) {
            return ReadOldOrForeignFile(rig.state, rig.prompt, r, import);
        };
    }
    // The eight-cylinder test (raw readings, set at 28) saved as SHOP/Eight-Cyl, its lines changed
    // as given (line number from 1), and opened as the current test.
    void OpenEightCyl(const std::vector<std::pair<int, std::string>>& lines = {}) {
        // The fixture is taken apart at each CR LF: "a\r\nb\r\n" gives "a" and "b", with `at`
        // moving 0, 3, 6. The last line must end in CR LF too, because the loop steps two
        // characters past each break it finds.
        std::ifstream in(testing::ScratchHome::FixturePath("mainwin_8cyl.vxq"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::string> all;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            all.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        // Line numbers count from 1, so {17, "180.0"} replaces all[16]. A number must lie within
        // the fixture's lines.
        for (const auto& [n, value] : lines) all[static_cast<std::size_t>(n - 1)] = value;
        text.clear();
        for (const std::string& line : all) text += line + "\r\n";
        std::filesystem::create_directories(rig.home.Path() / kTestFolder / "SHOP");
        rig.home.Write(std::string(kTestFolder) + "/SHOP/Eight-Cyl", text);
        on_disk = text;
        rig.state.fileio.FileKind = kFileTest;
        rig.state.fileio.WorkFile = "SHOP\\Eight-Cyl";
        int mode = kOpenGiven;
        OpenSpecFile(rig.state, rig.prompt, mode, rig.window->Hooks().file);
        ASSERT_EQ(kOpenRead, rig.state.fileio.OpenResult);
        rig.state.TestLoaded = 1;
        // Made-up links that no import would produce. If adding tests reset or replaced the linked
        // head or engine, the later comparisons would show it.
        rig.state.files.HeadPath = "linked-head";
        rig.state.files.EnginePath = "linked-engine";
        // The snapshot is taken once the test is open, so it holds the tables as they were read
        // back. Together with on_disk it gives the state before the import, in memory and on disk.
        before = rig.state.test;
    }
    std::string OnDisk() const { return rig.home.Read(std::string(kTestFolder) + "/SHOP/Eight-Cyl"); }
    // File > Import Flow Pro File: its notice, then the boxes the test expects after it.
    void ExpectNotice() { rig.prompt.ExpectMessage(ImportNoticeText(), "", Buttons::OK, Answer::OK); }
    void Import() {
        // The options menu of an earlier import is gone before the next one opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rig.window->RunCommand("mnuImportFlowPro");
    }

    testing::MainRig rig;
    std::filesystem::path folder;
    // Declared after `rig`, so it is destroyed before it: the screens hold the rig's state, prompt
    // and window.
    std::unique_ptr<ResultsScreens> results;
    ImportHooks import;
    // Picks "Yes" or "No" in the menu's row for raw readings when the menu opens.
    bool raw = false;
    std::string on_disk;
    TestTables before;
};

// Only the notice and the refusal are scripted. There is no question about saving and no closing
// note, so the refusal has to come before anything is added or written.
TEST_F(AddToCurrentTest, FlowsAsRecordedAreRefusedByATestOfRawReadingsAndNothingChanges) {
    OpenEightCyl();
    raw = false;
    ExpectNotice();
    rig.prompt.ExpectMessage(
        "Eight-Cyl holds raw readings (Range, Test Pres, Flow Pres %): Flow Pro tests are added to it only as raw "
        "readings (Record Raw Data = Yes).\r\rNothing was added to Eight-Cyl.  Import the Flow Pro tests as a New "
        "Test File to keep them apart from it.",
        kFlowProAddTitle, Buttons::OK, Answer::OK);
    Import();
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(on_disk, OnDisk());
    EXPECT_EQ(before.TestData, rig.state.test.TestData);
    EXPECT_EQ(before.SpecValue, rig.state.test.SpecValue);
    EXPECT_EQ(12, rig.state.test.NumPoints);
    EXPECT_EQ("linked-head", rig.state.files.HeadPath);
}

// With raw readings chosen, the first refusal no longer applies and the two benches are compared.
// Several ranges differ, as kFlowProBench shows, but the box names just intake range 3: 180.0 in
// the imported file against 150.0 in the open test.
TEST_F(AddToCurrentTest, RawReadingsOfABenchWithOtherRangeFlowsAreRefused) {
    OpenEightCyl();
    raw = true;
    ExpectNotice();
    rig.prompt.ExpectMessage(
        "The Flow Pro bench's intake range 3 flows 180.0, the flow bench of Eight-Cyl 150.0: its raw readings would "
        "give other flows here.\r\rNothing was added to Eight-Cyl.  Import the Flow Pro tests as a New Test File to "
        "keep them apart from it.",
        kFlowProAddTitle, Buttons::OK, Answer::OK);
    Import();
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(on_disk, OnDisk());
    EXPECT_EQ(before.TestData, rig.state.test.TestData);
}

// The same bench as the Flow Pro file's: intake ranges 3 to 5 and every exhaust range.
const std::vector<std::pair<int, std::string>> kFlowProBench = {
    {17, "180.0"}, {18, "270.0"}, {19, "360.0"}, {22, "40.0"},  {23, "80.0"},
    {24, "160.0"}, {25, "240.0"}, {26, "320.0"}, {27, "400.0"}};

// Both answers are tested against this one text, so the No and Yes tests are sure to start from
// the same question.
std::string AddSaveQuestion() {
    return "The Flow Pro tests were added to the current test; it is saved in its own file:\r\r    Eight-Cyl\r\rDo you "
           "want to save Eight-Cyl with the Flow Pro data added?  No leaves the test and its file as they were.";
}

// The question comes up after the tests were added, so answering No has to bring the earlier
// readings back. No closing note is expected in this case.
TEST_F(AddToCurrentTest, NoToTheSaveQuestionLeavesTheTestAndItsFileAsTheyWere) {
    OpenEightCyl(kFlowProBench);
    raw = true;
    ExpectNotice();
    rig.prompt.ExpectMessage(AddSaveQuestion(), kFlowProAddTitle, Buttons::YesNo, Answer::No);
    Import();
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(on_disk, OnDisk());
    // All 16 ports are compared, including the three that the imported tests were placed on.
    // Columns 1, 7 and 8 are left out of the comparison.
    for (int port = 0; port < 16; ++port)
        for (int point = 1; point <= 12; ++point)
            for (int col : {0, 2, 3, 4, 5, 6, 9})
                EXPECT_EQ(before.Cell(port, point, col), rig.state.test.Cell(port, point, col)) << port << " " << point;
    EXPECT_EQ(before.SpecValue, rig.state.test.SpecValue);
    EXPECT_EQ(before.TestComments, rig.state.test.TestComments);
    EXPECT_EQ(12, rig.state.test.NumPoints);
}

TEST_F(AddToCurrentTest, YesChangesOnlyThePortsTheTestsArePlacedOnAndSavesTheTest) {
    OpenEightCyl(kFlowProBench);
    raw = true;
    ExpectNotice();
    rig.prompt.ExpectMessage(AddSaveQuestion(), kFlowProAddTitle, Buttons::YesNo, Answer::Yes);
    rig.prompt.ExpectMessage(ImportNoteText("Flow Pro"), "", Buttons::OK, Answer::OK);
    Import();
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_NE(on_disk, OnDisk());
    // A copy, because opening the file again further down replaces rig.state.test. The last checks
    // compare what was read back with these tables.
    const TestTables t = rig.state.test;
    EXPECT_EQ(kOpenFlowPro3, rig.state.fileio.OpenResult);
    EXPECT_EQ("Eight-Cyl", rig.state.files.TestTitle);
    EXPECT_EQ("linked-head", rig.state.files.HeadPath);
    EXPECT_EQ("linked-engine", rig.state.files.EnginePath);
    EXPECT_EQ(12, t.NumPoints);
    EXPECT_EQ(16, t.PortCnt);
    // Bench, head and test options as they were (raw readings, the 4.030 bore adapter, the
    // operator), but for the swirl option: the file's tests carry swirl readings.
    const std::size_t swirl = static_cast<std::size_t>(t.SectionStart[kSecTestOptions] + 10);
    for (std::size_t k = 0; k < before.SpecValue.size(); ++k)
        EXPECT_EQ(k == swirl ? "1" : before.SpecValue[k], t.SpecValue[k]) << k;
    for (int port = 0; port < 3; ++port) {
        EXPECT_FALSE(t.Cell(port, 5, 0).empty()) << port;
        EXPECT_FALSE(t.Cell(port, 5, 2).empty()) << port;  // the range: raw readings
        EXPECT_EQ("", t.Cell(port, 6, 0)) << port;         // the file's five points only
        EXPECT_EQ("07/04/03", t.PortTestDate[static_cast<std::size_t>(port)]);
    }
    for (int port = 3; port < 16; ++port) {
        const auto p = static_cast<std::size_t>(port);
        for (int point = 1; point <= 12; ++point)
            for (int col : {0, 2, 3, 4, 5, 6})  // what was typed or read; the flows are worked out again
                EXPECT_EQ(before.Cell(port, point, col), t.Cell(port, point, col)) << port << " " << point;
        EXPECT_EQ(before.PortTestDate[p], t.PortTestDate[p]) << port;
        EXPECT_EQ(before.PortTestTime[p], t.PortTestTime[p]) << port;
        EXPECT_EQ(before.PortLeak[p], t.PortLeak[p]) << port;
    }
    // Position 0 means the comments begin with the old text, followed by a line for the first
    // added test. The import adds to the comments and does not replace them.
    EXPECT_EQ(0u, t.TestComments.find(before.TestComments + "\r\nInt 1 = Flow Pro File: FLOWTEST.FP3, INT1"));

    // What was saved reads back: twelve points on the untouched ports, the file's five on port 1.
    rig.state.fileio.WorkFile = "SHOP\\Eight-Cyl";
    int mode = kOpenGiven;
    OpenSpecFile(rig.state, rig.prompt, mode, rig.window->Hooks().file);
    EXPECT_EQ(12, rig.state.test.NumPoints);
    EXPECT_EQ(before.Cell(7, 12, 0), rig.state.test.Cell(7, 12, 0));
    EXPECT_EQ(before.Cell(7, 12, 4), rig.state.test.Cell(7, 12, 4));
    EXPECT_EQ(t.Cell(0, 5, 4), rig.state.test.Cell(0, 5, 4));
    EXPECT_EQ("", rig.state.test.Cell(0, 6, 0));
}

}  // namespace
}  // namespace corvanta
