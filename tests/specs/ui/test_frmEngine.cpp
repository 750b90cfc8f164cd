// The Engine Specs screen off-screen: fill and derivations at activation without a change, entries
// and the derived timing, the advance list, the example question, the cam file pick on a stand-in
// recogniser, engine files saved and opened again, printing, and the cam example library from the
// Type list to the loaded example.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>
#include <optional>
#include <string>

#include "model/file_test_support.h"
#include "model/spec_tables.h"
#include "platform/print_capture.h"
#include "platform/screen_stack.h"
#include "specs/example_library.h"
#include "specs/ui/example_screens.h"
#include "specs/ui/frmEngine.h"
#include "support/fixed_clock.h"
#include "support/qt_settle.h"
#include "model/entry_limits.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"
#include "specs/ui/spec_screen_support.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;
using testing::PromptWithUserMeanwhile;
using testing::ScriptedPrompt;
using testing::Settle;
using testing::TempFolder;

int PdfPages(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    if (!p.waitForFinished(30000)) return -1;
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

// A stand-in for the cam file recogniser: the kind by the file's name.
class NameDetector : public CamFileDetector {
public:
    CamFileDetection DetectCamFileType(int, const std::string& path, Prompt&) override {
        CamFileDetection d;
        ++calls;
        if (path.find("missing") != std::string::npos) d.Result = -20;
        else if (path.find(".txt") == std::string::npos) d.Kind = "D";
        return d;
    }
    int calls = 0;
};

class EngineScreen : public ::testing::Test {
protected:
    void SetUp() override {
        state.paths.install = CORVANTA_DATA_DIR;
        state.paths.home = home.path();
        state.prefs.DataPath = home.path().string();
        fs::create_directories(home.path() / "ENGINE");
        InitSpecMenuTables(state.test);
        auto e = [this](int n) -> std::string& { return state.test.Spec(kSecEngine, n); };
        e(0) = "106";
        e(1) = "252";
        e(4) = ".333";
        e(6) = "1.5";
        e(8) = "0";
        e(11) = "0";
        e(12) = "0";
        e(13) = "2";
        e(14) = "2.0 Advance";
        e(17) = "4";
        e(18) = "3.48";
        e(19) = "1";
        e(20) = "10";
        e(22) = "110";
        e(23) = "260";
        e(26) = ".340";
        e(28) = "1.5";
        e(30) = "0";
        state.test.EngineComments = "Street engine";
        state.config.TipShown[8] = 1;
        state.config.TipShown[0] = 1;
        main = std::make_unique<QWidget>();
        stack.Register(main.get(), []() {}, []() {});
        main->show();
        Settle();
        stack.Activate(main.get());
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmExample*>(w) || qobject_cast<frmCmprExmpl*>(w)) delete w;
        if (screen) {
            screen->setAttribute(Qt::WA_DeleteOnClose, false);
            delete screen.data();
        }
    }
    frmEngine* Open() {
        screen = OpenEngineSpecs(state, lib, prompt, stack, spec_hooks, {}, hooks);
        screen->SetDelayTimer(&delay);
        screen->SetCamDetector(&detector);
        QApplication::setActiveWindow(screen);
        Settle();
        return screen;
    }
    QLineEdit* Field(int spec) { return screen->SpecData(spec); }
    QComboBox* List(int spec) { return screen->cmbSpecData(spec); }
    void Enter(int spec, const QString& text) {
        Field(spec)->setFocus(Qt::MouseFocusReason);
        Settle();
        Field(spec)->selectAll();
        if (text.isEmpty()) QTest::keyClick(Field(spec), Qt::Key_Backspace);
        QTest::keyClicks(Field(spec), text);
        QTest::keyClick(Field(spec), Qt::Key_Return);
        Settle();
    }
    void Choose(int spec, int index) {
        List(spec)->setFocus(Qt::MouseFocusReason);
        Settle();
        List(spec)->setCurrentIndex(index);
        emit List(spec)->activated(index);
        Settle();
    }
    void TypeAdvance(const QString& text) {
        QComboBox* advance = List(14);
        advance->setFocus(Qt::MouseFocusReason);
        Settle();
        advance->lineEdit()->selectAll();
        QTest::keyClicks(advance->lineEdit(), text);
        Field(17)->setFocus(Qt::TabFocusReason);
        Settle();
    }
    void Menu(const char* name) {
        QAction* action = screen->findChild<QAction*>(name);
        ASSERT_NE(nullptr, action) << name;
        action->trigger();
        Settle();
    }
    template <class T>
    T* Top() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    }
    const std::string kCommentPrompt = CR(
        "Enter a comment which will be printed at the bottom of this menu.\n\nClick on Cancel to abort printing.\n\n"
        "Click on OK or just press <Enter> to print no comment.");

    TempFolder home;
    AppState state;
    ExampleLibraryState lib;
    ScriptedPrompt prompt;
    ScreenStack stack;
    testing::InstantDelay delay;
    NameDetector detector;
    EngineScreenHooks hooks;
    SpecScreenHooks spec_hooks;
    std::unique_ptr<QWidget> main;
    QPointer<frmEngine> screen;
};

TEST_F(EngineScreen, ACaptionWhoseFieldCannotTakeTheFocusGivesItToTheFieldEightSpecsOn) {
    Open();
    // The gross valve lift's field greyed: its caption focuses the designed lash field instead.
    Field(0)->setFocus(Qt::MouseFocusReason);
    Settle();
    Field(7)->setEnabled(false);
    Field(15)->setEnabled(true);
    QTest::mouseClick(screen->SpecName(7), Qt::LeftButton);
    EXPECT_EQ(Field(15), QApplication::focusWidget())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    Settle();
    // No typed field eight specs on (13 is a list): the focus stays where it was.
    Field(5)->setEnabled(false);
    Field(0)->setFocus(Qt::MouseFocusReason);
    Settle();
    QTest::mouseClick(screen->SpecName(5), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Field(0), QApplication::focusWidget());
    // A field that can take the focus takes it itself.
    QTest::mouseClick(screen->SpecName(6), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Field(6), QApplication::focusWidget());
}

TEST_F(EngineScreen, ActivationFillsAndDerivesWithoutAChange) {
    Open();
    EXPECT_EQ("Engine Specs   [ Untitled ]", screen->windowTitle());
    EXPECT_EQ("20", Field(2)->text());   // opening and closing from duration and centerline
    EXPECT_EQ("52", Field(3)->text());
    EXPECT_EQ("60", Field(24)->text());
    EXPECT_EQ("20", Field(25)->text());
    EXPECT_EQ(".5", Field(7)->text());   // valve lift from lobe lift and rocker
    EXPECT_EQ("108.0", Field(16)->text());
    EXPECT_EQ("2.0 Advance", List(14)->currentText());
    EXPECT_EQ("43.7", screen->Label3(0)->text());
    EXPECT_EQ("716.8", screen->Label3(1)->text());
    EXPECT_EQ("79.6", screen->Label3(2)->text());
    EXPECT_EQ("Duration @ .050 \"", screen->SpecName(1)->text());
    EXPECT_FALSE(Field(5)->isEnabled());  // hydraulic valve train: no lash
    EXPECT_FALSE(Field(9)->isEnabled());  // cam specs, not a file
    EXPECT_EQ(0, state.test.TestChanged);
    EXPECT_EQ(0, state.test.EngineChanged);
    EXPECT_EQ(4, state.CurrentMenu);
    EXPECT_EQ("Street engine", screen->Text1()->toPlainText());
}

TEST_F(EngineScreen, TypedTimingAndGeometry) {
    Open();
    Enter(2, "18");
    EXPECT_EQ("250", Field(1)->text());
    EXPECT_EQ("107", Field(0)->text());
    Enter(2, "abc");
    EXPECT_EQ("0", Field(2)->text());
    EXPECT_EQ("232", Field(1)->text());
    EXPECT_EQ("116", Field(0)->text());
    Enter(20, "");
    EXPECT_EQ("", Field(20)->text());  // an empty entry is not checked
    EXPECT_EQ("", screen->Label3(2)->text());  // no chamber without a compression ratio
    EXPECT_EQ("43.7", screen->Label3(0)->text());
    EXPECT_EQ(1, state.test.EngineChanged);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(EngineScreen, TheAdvanceListMovesTheCenterlines) {
    Open();
    TypeAdvance("3 retard");
    EXPECT_EQ("111", Field(0)->text());
    EXPECT_EQ("105", Field(22)->text());
    EXPECT_EQ("3.0 Retard", List(14)->currentText());
    prompt.ExpectMessageAnyTitle("You must enter a value between -10 and 10 for Cam Advance.", Buttons::OK, Answer::OK);
    TypeAdvance("11");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ("3.0 Retard", List(14)->currentText());
    EXPECT_EQ("111", Field(0)->text());
    // A choice in another list re-derives from the advance shown: "0 Straight Up" after a choice.
    TypeAdvance("0");
    EXPECT_EQ("0 Straight Up", List(14)->currentText());
    EXPECT_EQ("108", Field(0)->text());
    Choose(13, 5);
    EXPECT_TRUE(Field(5)->isEnabled());  // a solid valve train has lash
}

TEST_F(EngineScreen, ChangingALoadedExamplesSpecAsksFirst) {
    state.test.Spec(kSecEngine, 11) = "2";
    state.test.Spec(kSecEngine, 32) = "Ex: SB Hyd 214/224";
    state.test.Spec(kSecEngine, 33) = "1";
    Open();
    EXPECT_EQ("Ex: SB Hyd 214/224", List(11)->currentText());
    const std::string question = CR("Changing this value means these specs no longer match:\n\n    Ex: SB Hyd 214/224\n\n"
                                    "Change this spec anyway?");
    prompt.ExpectMessage(question, "Change these Example Specs?", Buttons::YesNo, Answer::No);
    Enter(1, "260");
    EXPECT_EQ("252", Field(1)->text());
    Enter(17, "4.03");  // the bore never asks
    prompt.ExpectMessage(question, "Change these Example Specs?", Buttons::YesNo, Answer::Yes);
    Enter(1, "260");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ("260", Field(1)->text());
    EXPECT_EQ(0, List(11)->currentIndex());
    EXPECT_EQ(2, List(11)->count());
    EXPECT_EQ("", state.test.Spec(kSecEngine, 33));
}

// Found by the monkey: the main window clicked while the question about a loaded example's spec was
// up closed and deleted the screen in the question's event loop; answered No, the old value was then
// put back into a field that was gone (a crash). The screen now closes once the question is answered.
TEST_F(EngineScreen, TheMainWindowClickedWhileAnExamplesQuestionIsUpClosesTheScreenAfterTheAnswer) {
    state.test.Spec(kSecEngine, 11) = "2";
    state.test.Spec(kSecEngine, 32) = "Ex: SB Hyd 214/224";
    state.test.Spec(kSecEngine, 33) = "1";
    PromptWithUserMeanwhile meanwhile_prompt(prompt);
    screen = OpenEngineSpecs(state, lib, meanwhile_prompt, stack, spec_hooks, {}, hooks);
    screen->SetDelayTimer(&delay);
    screen->SetCamDetector(&detector);
    QApplication::setActiveWindow(screen);
    // Past the grace in which a screen just opened keeps the activation.
    QTest::qWait(ScreenStack::kOpeningGraceMs + 100);
    bool alive_after_click = false;
    meanwhile_prompt.meanwhile_ = [&]() {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&]() {
            main->activateWindow();
            QApplication::setActiveWindow(main.get());
        });
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
        alive_after_click = !screen.isNull();
    };
    prompt.ExpectMessage(CR("Changing this value means these specs no longer match:\n\n    Ex: SB Hyd 214/224\n\n"
                            "Change this spec anyway?"),
                         "Change these Example Specs?", Buttons::YesNo, Answer::No);
    Enter(1, "260");
    EXPECT_TRUE(alive_after_click);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(main.get(), stack.Active());
    // Answered No: the example's value stays.
    EXPECT_EQ("252", state.test.Spec(kSecEngine, 1));
    EXPECT_EQ("1", state.test.Spec(kSecEngine, 33));
}

// The compression ratio's calculator opened beside the screen, which stores its fields and stays
// open under it; the user then goes back to the screen.
class EngineBesideCalculator : public EngineScreen {
protected:
    void SetUp() override {
        EngineScreen::SetUp();
        calculator.setObjectName("frmCalcData");
        stack.Register(&calculator, []() {}, []() {});
        hooks.open_calc_menu = [this](int type) {
            opened_type = type;
            Activate(&calculator);
        };
    }
    void TearDown() override {
        EngineScreen::TearDown();
        stack.Unregister(&calculator);
    }
    // W takes the activation. The stack is held from the screen's opening on, so that only these
    // activations switch screens (not the off-screen window system's own, which follow no user).
    void Activate(QWidget* w) {
        w->show();
        stack.Activate(w);
        Settle();
    }
    void OpenScreen() {
        Open();
        stack.Hold();
    }
    void OpenCalculator() {
        screen->ClcBttn(20)->click();
        Settle();
        ASSERT_EQ(6, opened_type);
        ASSERT_FALSE(screen.isNull());
        ASSERT_TRUE(screen->isVisible());
    }
    // Typed into the compression ratio without leaving it.
    void Type(const QString& text) {
        Field(20)->setFocus(Qt::MouseFocusReason);
        Field(20)->selectAll();
        QTest::keyClicks(Field(20), text);
    }

    QWidget calculator;
    int opened_type = 0;
};

TEST_F(EngineBesideCalculator, AFieldTypedBeforeTheScreensActivationArrivesIsKeptAndStored) {
    OpenScreen();
    OpenCalculator();
    // The user clicks into the screen and types while its activation has not come yet (the main
    // window's refresh, run as the main window took the activation, lets events run through its
    // autosave wait; the stack takes the next activation only when it is over).
    Type("9.5");
    Activate(screen);
    EXPECT_EQ("9.5", Field(20)->text());
    EXPECT_EQ("10", state.test.Spec(kSecEngine, 20));
    // Leaving the screen stores what was typed.
    Activate(main.get());
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    EXPECT_EQ("9.5", state.test.Spec(kSecEngine, 20));
}

TEST_F(EngineBesideCalculator, TheCalculatedRatioShowsOverAValueTypedBeforeTheCalculatorOpened) {
    OpenScreen();
    Type("9.5");
    OpenCalculator();
    EXPECT_EQ("9.5", state.test.Spec(kSecEngine, 20));  // stored as the calculator opened
    // Use Calc Value writes the ratio into the tables; the screen shows it when it comes back.
    state.test.Spec(kSecEngine, 20) = "11.25";
    Activate(screen);
    EXPECT_EQ("11.25", Field(20)->text());
    Activate(main.get());
    EXPECT_EQ("11.25", state.test.Spec(kSecEngine, 20));
}

TEST_F(EngineScreen, CamFilePickStoresTheBareNameInTheCamFolder) {
    state.test.Spec(kSecEngine, 8) = "1";
    fs::create_directories(home.path() / "CAMFILES");
    std::vector<std::string> answers = {(home.path() / "notes.txt").string(),
                                        (home.path() / "CAMFILES" / "SBC350-D.CAM").string()};
    std::vector<std::string> titles;
    hooks.pick_cam_file = [&](const std::string& folder, const std::string& title) -> std::optional<std::string> {
        EXPECT_EQ((home.path() / "CAMFILES").string(), folder);
        titles.push_back(title);
        if (answers.empty()) return std::nullopt;
        std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    Open();
    ASSERT_TRUE(screen->PickButton(0)->isEnabled());
    prompt.ExpectMessageAnyTitle(CR("The file you chose:\n\n" + (home.path() / "notes.txt").string() +
                                    "\n\nIs not a recognized cam file type and can not be used."),
                                 Buttons::OK, Answer::OK);
    QTest::mouseClick(screen->PickButton(0), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(2u, titles.size());
    EXPECT_EQ("Pick Intake Cam File", titles[0]);
    EXPECT_EQ("sbc350-d.cam", Field(9)->text().toStdString());
    EXPECT_EQ(2, detector.calls);
}

TEST_F(EngineScreen, SavedAndOpenedAgainIdentically) {
    Open();
    Enter(19, "8");
    QTest::keyClicks(screen->Text1(), " 350");
    Settle();
    FileHooks files;
    const std::string path = (home.path() / "ENGINE" / "MyEngine").string();
    files.SystemFileDialog = [&](const SystemDialogRequest&) -> std::optional<std::string> { return path; };
    screen->SetFileHooks(files);
    Menu("mnuSaveAs");
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ("Engine Specs   [ MyEngine ]", screen->windowTitle());
    const std::array<std::string, 40> saved = [&] {
        std::array<std::string, 40> a;
        for (int i = 0; i < 40; ++i) a[i] = state.test.Spec(kSecEngine, i);
        return a;
    }();
    const std::string comments = state.test.EngineComments;
    EXPECT_EQ("8", saved[19]);
    // Blank everything, then open the file again.
    prompt.ExpectMessage("Do you want to erase all these Engine specs?", "Erase All Specs", Buttons::YesNoCancel,
                         Answer::Yes);
    Menu("mnuNew");
    EXPECT_EQ("", Field(0)->text());
    EXPECT_EQ("Engine Specs  [ Untitled ]", screen->windowTitle());
    Menu("mnuOpen");
    EXPECT_TRUE(prompt.AllShown());
    for (int i = 0; i <= 30; ++i) EXPECT_EQ(saved[i], state.test.Spec(kSecEngine, i)) << i;
    // The engine file keeps the comments as lines.
    EXPECT_EQ(comments + "\r\n", state.test.EngineComments);
    EXPECT_EQ("8", Field(19)->text());
    EXPECT_EQ("349.8", screen->Label3(0)->text());
}

// A no-break space (byte 0xA0) in the comments is the comments' own: typing on in the box keeps it.
TEST_F(EngineScreen, ANoBreakSpaceInTheCommentsIsKept) {
    state.test.EngineComments = "Cam\xA0" "224 @ .050\r\n";
    Open();
    screen->Text1()->setFocus();
    screen->Text1()->moveCursor(QTextCursor::End);
    QTest::keyClicks(screen->Text1(), "ok");
    EXPECT_EQ("Cam\xA0" "224 @ .050\r\nok", state.test.EngineComments);
}

// Coming back to the screen from a window of its own shows its values again: the comments box,
// holding what the test keeps, leaves the cursor where the user was typing.
TEST_F(EngineScreen, TheCommentsKeepTheCursorWhenTheScreenComesBack) {
    state.test.EngineComments = "Street engine\r\nsecond line\r\n";
    Open();
    ASSERT_NO_FATAL_FAILURE(testing::TypeInTheCommentsAcrossAChildWindow(state, stack, screen, " cam", " 224"));
    EXPECT_EQ("Street engine cam 224\r\nsecond line\r\n", state.test.EngineComments);
}

// A megabyte pasted into the engine comments: taken up to 300 characters at once, said once.
TEST_F(EngineScreen, APastedMegabyteOfCommentsIsCutToTheLimitAtOnce) {
    Open();
    QApplication::clipboard()->setText(QString(1 << 20, 'p'));
    screen->Text1()->setFocus();
    screen->Text1()->selectAll();
    prompt.ExpectMessage(TextCutText(300), kAppTitle, Buttons::OK, Answer::OK);
    QElapsedTimer paste;
    paste.start();
    QTest::keyClick(screen->Text1(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_LT(paste.elapsed(), 5000);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(std::string(300, 'p'), state.test.EngineComments);
}

TEST_F(EngineScreen, PrintAndWorksheetEachMakeOnePageAndLeaveTheFields) {
    QTemporaryDir dir;
    Open();
    int printed = 0;
    QString pdf;
    screen->SetPicturePrinter([&](const QImage& picture) {
        ++printed;
        pdf = dir.filePath(QString("engine%1.pdf").arg(printed));
        return PrintPictureToPdf(pdf, picture);
    });
    prompt.ExpectInput(kCommentPrompt, "Report Comment", std::string(" "));
    Menu("mnuPrint");
    ASSERT_EQ(1, printed);
    EXPECT_EQ(1, PdfPages(pdf));
    EXPECT_TRUE(screen->Label6()->isHidden());
    EXPECT_EQ(0, state.test.EngineChanged);

    prompt.ExpectInput(kCommentPrompt, "Worksheet Comment", std::string("Bench 2"));
    Menu("mnuPrintWorksheet");
    ASSERT_EQ(2, printed);
    EXPECT_EQ(1, PdfPages(pdf));
    EXPECT_EQ("106", Field(0)->text());
    EXPECT_EQ("2.0 Advance", List(14)->currentText());
    EXPECT_EQ("Street engine", screen->Text1()->toPlainText());
    EXPECT_EQ("106", state.test.Spec(kSecEngine, 0));
    EXPECT_EQ(1, state.test.EngineChanged);

    prompt.ExpectInput(kCommentPrompt, "Worksheet Comment", std::nullopt);
    Menu("mnuPrintWorksheet");
    EXPECT_EQ(2, printed);
    EXPECT_EQ("106", Field(0)->text());
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(EngineScreen, TheBlankWorksheetHasABoxForEveryCamTimingValue) {
    // Each cam source as the screen may stand: the specs, or a cam file (the timing boxes hidden).
    for (const char* source : {"0", "1"}) {
        state.test.Spec(kSecEngine, 8) = source;
        state.test.Spec(kSecEngine, 30) = source;
        Open();
        const std::unique_ptr<frmEngine::BlankCopy> copy = screen->MakeBlankCopy("Bench 2");
        // Duration, Opening, Closing, Max Lobe Lift and Gross Valve Lift, intake and exhaust.
        for (int spec : {1, 2, 3, 4, 7, 23, 24, 25, 26, 29}) {
            QLineEdit* box = copy->screen->SpecData(spec);
            ASSERT_NE(nullptr, box) << spec;
            EXPECT_FALSE(box->isHidden()) << "source " << source << ", spec " << spec;
            EXPECT_TRUE(box->text().isEmpty()) << spec;
        }
        EXPECT_EQ(-1, copy->screen->cmbSpecData(8)->currentIndex());
        EXPECT_EQ(-1, copy->screen->cmbSpecData(30)->currentIndex());
        // The screen on show is left as it was.
        EXPECT_EQ("106", Field(0)->text());
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        delete screen.data();
    }
}

TEST_F(EngineScreen, AnExampleIsPickedComparedAndLoaded) {
    std::vector<int> tips;
    spec_hooks.show_tip = [this, &tips](int tip) {
        tips.push_back(tip);
        state.config.TipShown[static_cast<size_t>(tip)] = 1;  // as the tip window marks it
    };
    Open();
    List(11)->setFocus(Qt::MouseFocusReason);
    Settle();
    // The categories dialog is modal: it is answered as soon as it is up.
    QTimer::singleShot(0, [this]() {
        frmChos2* categories = Top<frmChos2>();
        ASSERT_NE(nullptr, categories);
        EXPECT_EQ("Catagories of Cam Examples", categories->windowTitle());
        EXPECT_EQ(18, categories->Chos2(0)->count());
        EXPECT_EQ("Other", categories->Chos2(0)->item(17)->text());
        categories->Chos2(0)->setCurrentRow(2);  // Small Block Chev
        categories->UseCategory();
    });
    // Choosing "Pick an Example" is a change of the engine: the first pick of the run warns.
    prompt.ExpectMessage(
        CR("If you choose an Example from a Standard Motorvane, nearly all the current Cam specs will be overwritten or "
           "changed by this new Example's specs.  Do you want to save these current Cam specs before you pick an "
           "Example?\n\n(This message is shown only once for each program session.)"),
        "Stop from Picking an Example ?", Buttons::YesNoCancel, Answer::No);
    List(11)->setCurrentIndex(1);
    emit List(11)->activated(1);
    Settle();
    EXPECT_EQ("SBCVcam.NEW", lib.ExampleListFile);
    frmExample* list = Top<frmExample>();
    ASSERT_NE(nullptr, list);
    EXPECT_FALSE(list->Command1(1)->isEnabled());
    ASSERT_GE(list->lstExample()->count(), 12);
    EXPECT_EQ("(exh)", list->lstExample()->item(4)->text().mid(21, 5));
    list->lstExample()->setCurrentRow(4);  // the second example's "(exh)" line
    list->Pick();
    Settle();
    EXPECT_EQ(1, lib.ExampleIndex);
    frmCmprExmpl* compare = Top<frmCmprExmpl>();
    ASSERT_NE(nullptr, compare);
    EXPECT_EQ("Compare Current specs with: SB Hyd 214/224", compare->windowTitle().trimmed());
    const QString text = compare->Label1()->text();
    EXPECT_TRUE(text.startsWith("Spec Name                   Current Specs        New Example Specs"));
    EXPECT_TRUE(text.contains("Int Centerline, deg"));
    EXPECT_TRUE(text.contains("Hydraulic Flat Tappet, Pushrod"));  // the whole list entry
    // The notes, once in the run.
    const std::optional<std::string> notes = ReadExampleNotes(fs::path(CORVANTA_DATA_DIR) / "mvexmp", "cam");
    ASSERT_TRUE(notes);
    prompt.ExpectMessage(*notes, kExampleNotesTitle, Buttons::OK, Answer::OK);
    const size_t tips_before = tips.size();
    compare->Load();
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(" cam", lib.ShownExampleNotes);
    // After the notes, the tip on examples in the usual wording (not the beginner's).
    EXPECT_EQ(std::vector<int>{11}, std::vector<int>(tips.begin() + static_cast<long>(tips_before), tips.end()));
    EXPECT_EQ("108", state.test.Spec(kSecEngine, 0));
    EXPECT_EQ("214", state.test.Spec(kSecEngine, 1));
    EXPECT_EQ("116", state.test.Spec(kSecEngine, 22));
    EXPECT_EQ("4.0 Advance", state.test.Spec(kSecEngine, 14));
    EXPECT_EQ("1", state.test.Spec(kSecEngine, 33));
    EXPECT_EQ("2", state.test.Spec(kSecEngine, 11));
    // The engine screen shows the example when it is active again.
    QApplication::setActiveWindow(screen);
    stack.Activate(screen);
    Settle();
    EXPECT_EQ(QString("Ex: SB Hyd 214/224"), List(11)->currentText().trimmed());
    EXPECT_EQ("108", Field(0)->text());
    EXPECT_EQ(" 4.0 Advance", " " + List(14)->currentText());
}

}  // namespace
}  // namespace corvanta
