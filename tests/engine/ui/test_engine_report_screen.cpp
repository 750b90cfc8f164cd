// Report -> "Engine Performance Est." on the SBC-Ported example, off-screen: the report window
// shows the engine summary in its text panel.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/ui/frmCalcData.h"
#include "mainwin/mainwin_fixture.h"
#include "model/data_columns.h"
#include "model/open_file.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::ScratchHome;
using testing::ScriptedPrompt;
using testing::Settle;

class Main : public QMainWindow {
public:
    explicit Main(ScreenStack& stack) {
        setObjectName("frmMain");
        mdi = new QMdiArea(this);
        setCentralWidget(mdi);
        stack.Register(this, []() {}, []() {});
        resize(1024, 700);
    }
    QMdiArea* mdi;
};

// The example test, the engine estimate picked in the report menu, Make Report.
class EngineReportScreen : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PrepareState(state, home);
        std::ifstream in(std::string(CORVANTA_DATA_DIR) + "/KZRDAT/EXAMPLES/SBC-Ported", std::ios::binary);
        home.Write(kCurrentWorkFile, std::string(std::istreambuf_iterator<char>(in), {}));
        {
            ScriptedPrompt quiet;
            state.fileio.FileKind = kFileTest;
            int mode = kOpenCurrentWork;
            OpenSpecFile(state, quiet, mode);
            ASSERT_EQ(state.fileio.OpenFailed, 0);
        }
        state.TestLoaded = 1;
        state.files.TestPath = home.Path().string() + "/KZRDAT/EXAMPLES/SBC-Ported";
        SetDataColumns(state.test, state.prefs);
        state.prefs.HistSize = 25;
        state.config.RptTypeSel = 24;  // "Engine Performance Est."
        state.rpt.RptPresInt = state.rpt.RptPresExh = "28";

        main = std::make_unique<Main>(stack);
        main->show();
        stack.Activate(main.get());
        screens = std::make_unique<ResultsScreens>(state, prompt, stack, main.get(), main->mdi);
        Settle();
        screens->ReportCommand();
        Settle();
        frmCalcData* dlg = screens->CalcMenu();
        ASSERT_NE(dlg, nullptr);
        QComboBox* types = dlg->Combo1(1);
        ASSERT_EQ(types->itemText(24).trimmed(), "Engine Performance Est.");
        types->setCurrentIndex(24);
        emit types->activated(24);
        Settle();
        QTest::mouseClick(dlg->Command(3), Qt::LeftButton);
        Settle();
    }
    void TearDown() override {
        if (screens && screens->CalcMenu()) delete screens->CalcMenu();
        screens.reset();
    }

    ScratchHome home;
    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    std::unique_ptr<Main> main;
    std::unique_ptr<ResultsScreens> screens;
};

TEST_F(EngineReportScreen, EnginePerformanceEstShowsTheSummary) {
    ASSERT_TRUE(prompt.Shown().empty()) << prompt.Shown().front().text;
    frmDispGrid* window = screens->ReportWindow();
    ASSERT_NE(window, nullptr);
    const std::string text = FromQt(window->txtResults()->toPlainText());
    EXPECT_NE(text.find("Engine Summary:      Current Head / Customer:  SBC-Ported / EXAMPLES"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Estimated Power Peak at"), std::string::npos);
    EXPECT_NE(text.find("  Compression Ratio         9.50"), std::string::npos);
    EXPECT_EQ(text.find("not possible"), std::string::npos);
}

// The text panel shows the report as made, and the printout and the export take the report as made:
// nothing typed there would be kept, so the panel takes no typing, no paste and no deletion (a paste
// of a page is never laid out in it); its text can still be selected and copied.
TEST_F(EngineReportScreen, TheTextPanelTakesNoTypingButCopies) {
    frmDispGrid* window = screens->ReportWindow();
    ASSERT_NE(window, nullptr);
    QPlainTextEdit* panel = window->txtResults();
    ASSERT_TRUE(panel->isVisible());
    const QString made = ToQt(state.output.DispGrid.txtResults);
    ASSERT_FALSE(made.isEmpty());
    ASSERT_EQ(made, panel->toPlainText());
    window->activateWindow();
    panel->setFocus();
    Settle();
    QTest::keyClicks(panel, "typed 27.5");
    QTest::keyClick(panel, Qt::Key_Return);
    QTest::keyClick(panel, Qt::Key_Backspace);
    QTest::keyClick(panel, Qt::Key_Delete);
    QApplication::clipboard()->setText(QString(20000, 'p'));
    QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(made, panel->toPlainText());
    EXPECT_EQ(made, ToQt(state.output.DispGrid.txtResults));
    // Selected by the keyboard and copied.
    QTest::keyClick(panel, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(panel, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(panel, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(made.left(made.indexOf('\n')), QApplication::clipboard()->text());
    EXPECT_TRUE(prompt.Shown().empty());
}

}  // namespace
}  // namespace corvanta
