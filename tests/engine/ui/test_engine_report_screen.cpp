// Report -> "Engine Performance Est." on the SBC-Ported example, off-screen: the report window
// shows the engine summary in its text panel.
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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

TEST(EngineReportScreen, EnginePerformanceEstShowsTheSummary) {
    ScratchHome home;
    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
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

    Main main(stack);
    main.show();
    stack.Activate(&main);
    ResultsScreens screens(state, prompt, stack, &main, main.mdi);
    Settle();
    screens.ReportCommand();
    Settle();
    frmCalcData* dlg = screens.CalcMenu();
    ASSERT_NE(dlg, nullptr);
    QComboBox* types = dlg->Combo1(1);
    ASSERT_EQ(types->itemText(24).trimmed(), "Engine Performance Est.");
    types->setCurrentIndex(24);
    emit types->activated(24);
    Settle();
    QTest::mouseClick(dlg->Command(3), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(prompt.Shown().empty()) << prompt.Shown().front().text;
    frmDispGrid* window = screens.ReportWindow();
    ASSERT_NE(window, nullptr);
    const std::string text = FromQt(window->txtResults()->toPlainText());
    EXPECT_NE(text.find("Engine Summary:      Current Head / Customer:  SBC-Ported / EXAMPLES"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Estimated Power Peak at"), std::string::npos);
    EXPECT_NE(text.find("  Compression Ratio         9.50"), std::string::npos);
    EXPECT_EQ(text.find("not possible"), std::string::npos);
    if (screens.CalcMenu()) delete screens.CalcMenu();
}

}  // namespace
}  // namespace corvanta
