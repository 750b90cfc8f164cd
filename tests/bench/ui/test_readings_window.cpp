// The readings screen as a window against the bench simulator: the lift entry shows the point's
// own lift through a port-velocity survey, the window keeps its place between openings, boxes
// over it leave its menu bar free, and it is big enough for the range note and the load-in list.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "bench/com_port_map.h"
#include "bench/ui/bench_sim_process.h"
#include "bench/ui/frmFlowCom.h"
#include "model/spec_tables.h"
#include "platform/title_room.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "support/build_paths.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;


using Sim = corvanta::testing::BenchSimProcess;

// The main window as a plain grid of texts; the probe cells of one row take velocities.
class FakeMain : public ReadingsHost {
public:
    int GridRow() override { return row; }
    void SetGridRow(int r) override { row = r; }
    void SetGridCol(int) override {}
    void SetGridCell(int r, int c, const std::string& text) override { cells[{r, c}] = text; }
    void SelectRow(int r) override { row = r; }
    void SelectCell(int r, int) override { row = r; }
    int TopRow() override { return 1; }
    bool SetTopRow(int) override { return true; }
    int LeftCol() override { return 1; }
    bool SetLeftCol(int) override { return true; }
    std::string MainTestPressure() override { return "28.0 \""; }
    std::string PortTabCaption(int) override { return "Cyl 1"; }
    void DrawMainGraph() override {}
    void MarkProbe(int, const std::string&) override {}
    void SetTimerEnabled(bool) override {}
    bool ProbeCellOpen(int r) override { return r == probe_row; }
    void SetPortStep(int) override {}
    int row = 1, probe_row = 0;
    std::map<std::pair<int, int>, std::string> cells;
};

class ReadingsWindow : public ::testing::Test {
protected:
    ReadingsWindow() {
        home = std::filesystem::temp_directory_path() /
               ("corvanta_window_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        app.paths.home = home;
        app.paths.install = CORVANTA_DATA_DIR;
        TestTables& t = app.test;
        InitSpecMenuTables(t);
        t.Spec(kSecBench, 0) = "4";  // SF600, as the simulated FlowCom is set up
        const char* flows[] = {"60", "150", "300.02", "450", "600", "750"};
        for (int i = 0; i < 6; ++i) t.Spec(kSecBench, 11 + i) = flows[i];
        t.Spec(kSecBench, 7) = "0";
        t.Spec(kSecBench, 8) = "1";
        t.Spec(kSecTestOptions, 0) = "28";
        for (int r = 0; r < 7; ++r) {
            t.Spec(kSecCalibration, 3 * r) = "0";
            t.Spec(kSecCalibration, 3 * r + 1) = "1";
        }
        t.NumPoints = 5;
        t.PortCnt = 2;
        t.CurPort = 0;
        t.ColMin[1] = 0;
        t.ColMax[1] = 2;
        const char* lifts[] = {".100", ".200", ".300", ".400", ".500"};
        for (int r = 1; r <= 5; ++r) {
            t.Cell(0, r, 0) = lifts[r - 1];
            t.Cell(0, r, 2) = "3";
        }
        app.prefs.PrefValues[22] = 1;  // the bench's port only
        app.prefs.PrefValues[16] = 1;
    }
    ~ReadingsWindow() override {
        ::unsetenv(kComPortsEnv);
        std::filesystem::remove_all(home);
    }
    void UsePort(const std::string& path) {
        const std::string env = "1=" + path;
        ::setenv(kComPortsEnv, env.c_str(), 1);
    }
    // One opening; step runs after every pass over pending events until the screen closed.
    ReadingsResult Open(Prompt& p, const std::function<void(frmFlowCom&)>& step, int bench_index = -1,
                        const std::string& bench_text = "") {
        app.link.StopReadings = 0;
        frmFlowCom screen(app, p, delay, clock, stack, host, opener);
        screen.Readings().BenchListIndex = bench_index;
        screen.Readings().BenchListText = bench_text;
        QTimer driver;
        QElapsedTimer since;
        since.start();
        QObject::connect(&driver, &QTimer::timeout, [&]() {
            if (since.elapsed() > 150000) {
                ADD_FAILURE() << "the readings screen did not close";
                screen.Unload();
            }
        });
        driver.start(200);
        screen.SetEventHook([&]() {
            if (screen.isVisible()) step(screen);
        });
        screen.Run();
        driver.stop();
        ReadingsResult r;
        r.ranges = screen.Readings().RangesLoaded;
        return r;
    }
    static void Key(frmFlowCom& s, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(s.Text3(), &press);
    }
    // Twips to pixels as the screen lays itself out.
    static int Px(const QWidget& w, int twips) { return static_cast<int>(std::lround(twips * w.logicalDpiX() / 1440.0)); }

    std::filesystem::path home;
    AppState app;
    ScriptedPrompt prompt;
    QtDelayTimer delay;
    QtClock clock;
    ScreenStack stack;
    FakeMain host;
    QWidget* opener = nullptr;  // the window the screen opens over
};

TEST_F(ReadingsWindow, TheLiftEntryShowsEachPointsOwnLiftThroughASurvey) {
    // A second data box; the probe cells of row 3 (lift .300) take a survey.
    Sim sim("omii-new-6");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    TestTables& t = app.test;
    t.Spec(kSecBench, 6) = "3";
    t.Spec(kSecTestOptions, 18) = "1";
    t.Spec(kSecTestOptions, 20) = ".3";
    host.probe_row = 3;
    host.row = 1;
    prompt.ExpectMessage(CR("Record Pitot Tube velocities for .300 valve Lift.\n\nClick on 'Cancel' to not be asked "
                            "again for this port."),
                         "Record Port Velocities?", Buttons::YesNoCancel, Answer::Yes);
    enum class At { TypeLift, Recording1, Recording2, Survey, AfterSurvey, Point5, Done } at = At::TypeLift;
    int probe_pressed = -1;
    std::map<int, std::string> shown;  // the entry's text on each row reached after a recording
    Open(prompt, [&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (r.recording || r.session.ReadCount < 9) return;
        switch (at) {
        case At::TypeLift:
            // Row 1: the user types a lift into the entry and records with F1, still in the entry.
            s.Text3()->setFocus();
            s.Text3()->selectAll();
            for (const char c : std::string("0.150")) {
                QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(s.Text3(), &k);
            }
            Key(s, Qt::Key_F1);
            at = At::Recording1;
            break;
        case At::Recording1:
            if (host.row != 2) return;
            shown[2] = s.Text3()->text().toStdString();
            Key(s, Qt::Key_F1);
            at = At::Recording2;
            break;
        case At::Recording2:
            if (host.row != 3) return;
            shown[3] = s.Text3()->text().toStdString();
            Key(s, Qt::Key_F1);  // the point, then Yes to the survey
            at = At::Survey;
            break;
        case At::Survey:
            if (r.PortVelMode == 1 && r.ProbeIndex > probe_pressed) {
                probe_pressed = r.ProbeIndex;
                Key(s, Qt::Key_F1);
            } else if (probe_pressed == 8 && r.PortVelMode == 0) {
                at = At::AfterSurvey;
            }
            break;
        case At::AfterSurvey:
            // The survey is over: the screen has moved on to point 4.
            if (host.row != 4) return;
            shown[4] = s.Text3()->text().toStdString();
            Key(s, Qt::Key_F1);
            at = At::Point5;
            break;
        case At::Point5:
            if (host.row != 5) return;
            shown[5] = s.Text3()->text().toStdString();
            EXPECT_TRUE(s.Text3()->hasFocus());
            Key(s, Qt::Key_Escape);
            at = At::Done;
            break;
        case At::Done:
            break;
        }
    });
    EXPECT_EQ(at, At::Done);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(shown, (std::map<int, std::string>{{2, ".200"}, {3, ".300"}, {4, ".400"}, {5, ".500"}}));
    // The typed lift went to the point recorded with it; no other lift changed.
    EXPECT_EQ(t.Cell(0, 1, 0), ".15");
    EXPECT_EQ((host.cells[{1, 1}]), ".15");
    const char* lifts[] = {".15", ".200", ".300", ".400", ".500"};
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(t.Cell(0, row, 0), lifts[row - 1]) << row;
    for (int row = 2; row <= 5; ++row) EXPECT_EQ(host.cells.count({row, 1}), 0u) << row;
    for (int c = 21; c <= 29; ++c) EXPECT_FALSE(t.Cell(0, 3, c).empty()) << "Vel #" << c - 20;
}

TEST_F(ReadingsWindow, ThePlaceIsRestoredKeptOnTheScreenAndSaved) {
    Sim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.prefs.PrefValues[20] = 1;
    app.config.FlowComTop = 1500;
    app.config.FlowComLeft = 3000;
    QPoint opened;
    Open(prompt, [&](frmFlowCom& s) {
        if (s.Readings().session.ReadCount < 3) return;
        opened = s.pos();
        s.move(opened + QPoint(40, 30));
        s.Readings().CloseCommand();
    });
    EXPECT_EQ(app.prefs.PrefValues[20], 0);
    QWidget probe;
    EXPECT_EQ(opened, QPoint(Px(probe, 3000), Px(probe, 1500)));
    EXPECT_EQ(app.config.FlowComLeft, 3000 + static_cast<int>(std::lround(40 * 1440.0 / probe.logicalDpiX())));
    EXPECT_EQ(app.config.FlowComTop, 1500 + static_cast<int>(std::lround(30 * 1440.0 / probe.logicalDpiY())));

    // A place saved on a larger screen opens the whole window on this one.
    app.config.FlowComTop = 90000;
    app.config.FlowComLeft = 120000;
    QRect frame, avail;
    Open(prompt, [&](frmFlowCom& s) {
        if (s.Readings().session.ReadCount < 3) return;
        frame = s.frameGeometry();
        avail = s.screen()->availableGeometry();
        s.Readings().CloseCommand();
    });
    EXPECT_TRUE(avail.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                       << frame.height() << " on " << avail.x() << "," << avail.y() << " "
                                       << avail.width() << "x" << avail.height();

    // No place kept (0): nothing is restored, and closing keeps the place the window had.
    app.config.FlowComTop = 0;
    app.config.FlowComLeft = 0;
    Open(prompt, [&](frmFlowCom& s) {
        if (s.Readings().session.ReadCount < 3) return;
        opened = s.pos();
        s.Readings().CloseCommand();
    });
    EXPECT_EQ(app.config.FlowComLeft, static_cast<int>(std::lround(opened.x() * 1440.0 / probe.logicalDpiX())));
}

// Found trying the link out: with no place kept, the screen opened at the top left corner, over the
// main window's orifice picture that it arranges for the point being read (and over that point's
// row). It opens at the lower right of the window it opens over; a place the user chose is kept.
TEST_F(ReadingsWindow, TheFirstOpeningStandsClearOfTheMainWindowsTopLeft) {
    Sim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    QWidget main;
    main.setObjectName("frmMain");
    const QRect avail = main.screen()->availableGeometry();
    main.setGeometry(avail.left() + 10, avail.top() + 10, std::min(1000, avail.width() - 20),
                     std::min(760, avail.height() - 20));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    opener = &main;
    // Where the orifice picture and the first rows stand: the main window's top left.
    const QRect picture(main.geometry().topLeft(), QSize(420, 420));
    app.config.FlowComTop = 0;
    app.config.FlowComLeft = 0;
    QRect first;
    Open(prompt, [&](frmFlowCom& s) {
        if (s.Readings().session.ReadCount < 3) return;
        first = s.frameGeometry();
        s.Readings().CloseCommand();
    });
    ASSERT_FALSE(first.isEmpty());
    EXPECT_FALSE(first.intersects(picture)) << first.x() << "," << first.y();
    EXPECT_TRUE(main.frameGeometry().contains(first)) << first.x() << "," << first.y() << " " << first.width() << "x"
                                                      << first.height();
    EXPECT_TRUE(avail.contains(first));
    // Its place is kept, and the next opening comes back to it.
    EXPECT_NE(app.config.FlowComTop, 0);
    QRect second;
    Open(prompt, [&](frmFlowCom& s) {
        if (s.Readings().session.ReadCount < 3) return;
        second = s.frameGeometry();
        s.Readings().CloseCommand();
    });
    EXPECT_EQ(second.topLeft(), first.topLeft());
    opener = nullptr;
}

TEST_F(ReadingsWindow, BoxesOverTheScreenLeaveItsMenuBarFree) {
    Sim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    QtPrompt qt_boxes;
    Prompt& boxes = qt_boxes;
    const std::string text =
        "A message long enough to be taller than the readings screen itself.\r\rIt has several paragraphs, as the "
        "messages of the bench link have.\r\rOne more.\r\rAnd another one.\r\rAnd the last.\r\r\r\r\r\r\r\r\r\r.";
    struct Seen {
        QRect box, bar, window;  // the frames of the box and the readings window, the menu bar
    };
    std::vector<Seen> seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (auto* screen = qobject_cast<frmFlowCom*>(dialog->parentWidget())) {
            const QMenuBar* bar = screen->menuBar();
            seen.push_back({dialog->frameGeometry(), QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()),
                            screen->frameGeometry()});
        }
        dialog->reject();
    });
    watcher.start(100);
    // Near the screen's top left there is room below the window; in the middle of the screen a box
    // this size fits on no side of it and stands under the menu bar.
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room ? "room below" : "no room beside");
        QWidget probe;
        const QRect avail = probe.screen()->availableGeometry();
        app.config.FlowComLeft = room ? 1500 : static_cast<int>((avail.center().x() - 150) * 1440.0 / probe.logicalDpiX());
        app.config.FlowComTop = room ? 1500 : static_cast<int>((avail.center().y() - 120) * 1440.0 / probe.logicalDpiY());
        seen.clear();
        bool asked = false;
        Open(prompt, [&](frmFlowCom& s) {
            if (asked || s.Readings().session.ReadCount < 3) return;
            asked = true;
            boxes.Message(text, "", Buttons::OK);
            boxes.Input("Enter the room temperature during the first calibration reading.",
                        "Enter Room Temperature Reading", " ");
            s.Readings().CloseCommand();
        });
        ASSERT_EQ(seen.size(), 2u);
        for (const auto& [box, bar, window] : seen) {
            EXPECT_FALSE(box.intersects(bar)) << "box at " << box.x() << "," << box.y() << " " << box.width() << "x"
                                              << box.height() << ", menu bar at " << bar.x() << "," << bar.y();
            EXPECT_TRUE(avail.contains(box)) << "box at " << box.x() << "," << box.y();
            // With room on the screen the box hides nothing of the readings.
            if (room) {
                EXPECT_FALSE(box.intersects(window)) << "box at " << box.x() << "," << box.y();
            }
        }
        // The message is too tall for any side of a window in the middle of the screen.
        if (!room) {
            EXPECT_TRUE(seen[0].box.intersects(seen[0].window));
        }
    }
    watcher.stop();
}

// The message line and the results panel hold their whole texts inside the window.
void ExpectReadInFull(const QLabel* label, const QWidget& window) {
    ASSERT_TRUE(label->isVisible());
    const QRect in_window(label->mapTo(&window, QPoint(0, 0)), label->size());
    EXPECT_TRUE(window.rect().contains(in_window)) << label->objectName().toStdString() << " bottom at "
                                                    << in_window.bottom() << " of " << window.height();
    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    EXPECT_GE(label->height(), needed) << label->objectName().toStdString();
}

TEST_F(ReadingsWindow, TheRangeNoteIsReadInFull) {
    // The shop records on range 1 while the FlowCom flows on its range 3.
    Sim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    for (int r = 1; r <= 5; ++r) app.test.Cell(0, r, 2) = "1";
    std::string note;
    Open(prompt, [&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (r.session.ReadCount < 5 || r.Note.empty()) return;
        note = s.Label4()->text().toStdString();
        ExpectReadInFull(s.Label4(), s);
        r.CloseCommand();
    });
    EXPECT_NE(note.find("Range(Int1"), std::string::npos) << note;
    EXPECT_NE(note.find("CFM recorded is accurate if program settings are correct."), std::string::npos) << note;
}

TEST_F(ReadingsWindow, TheWindowIsAsWideAsItsTitleNeeds) {
    Sim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    QString title;
    int width = 0, need = 0;
    Open(prompt, [&](frmFlowCom& s) {
        if (s.Readings().session.ReadCount < 2) return;
        title = s.windowTitle();
        width = s.width();
        need = WidthForTitle(&s, title);
        s.Readings().CloseCommand();
    });
    ASSERT_TRUE(title.contains("F9>")) << title.toStdString();
    EXPECT_GE(width, need) << "the title bar cuts \"" << title.toStdString() << "\"";
}

TEST_F(ReadingsWindow, ValuesInMetricUnitsAreShownWhole) {
    // 71.10 cm of test pressure is wider than its label in the screen's large type.
    Sim sim("flowcom-metric");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.prefs.PrefValues[18] = 1;
    app.test.PresUnit = "cm";
    app.test.Spec(kSecTestOptions, 0) = "71.1";
    std::string test_pressure;
    Open(prompt, [&](frmFlowCom& s) {
        if (s.Readings().session.ReadCount < 4) return;
        test_pressure = s.Label1(1)->text().toStdString();
        for (int i = 0; i <= 10; ++i) {
            const QLabel* label = s.Label1(i);
            if (!label->isVisibleTo(&s) || label->text().isEmpty()) continue;
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width())
                << "Label1(" << i << "): " << label->text().toStdString();
        }
        s.Readings().CloseCommand();
    });
    EXPECT_EQ(test_pressure, "71.10 cm");
}

TEST_F(ReadingsWindow, TheSetUpMessagesStandOverTheLaidOutScreen) {
    Sim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    // Swirl asked to be recorded, but the bench's "Other Data" has no swirl meter.
    app.test.Spec(kSecTestOptions, 10) = "1";
    app.test.Spec(kSecBench, 9) = "0";
    // The screen as the set-up message finds it.
    class Look : public Prompt {
    public:
        explicit Look(Prompt& inner) : inner_(inner) {}
        Answer Message(const std::string& text, const std::string& title, Buttons b, Icon i, int d) override {
            if (before) before();
            return inner_.Message(text, title, b, i, d);
        }
        std::optional<std::string> Input(const std::string& p, const std::string& t, const std::string& d) override {
            return inner_.Input(p, t, d);
        }
        std::function<void()> before;

    private:
        Prompt& inner_;
    } look(prompt);
    prompt.ExpectMessage(
        CR("You have asked to record Swirl, but have not selected Swirl as being present in the Flow Bench Specs menu.  "
           "Swirl readings will not be recorded.\n\nTo correct this, click on Close at the top left of the FlowCom "
           "screen.  Then, either click on Test Options at the top of the Main Screen and select Not to Record Swirl, or "
           "click on Flow Bench at the top of the Main Screen and select one of the Swirl options for Other Data in the "
           "Electronics section."),
        "", Buttons::OK, Answer::OK);
    frmFlowCom* screen = nullptr;
    bool looked = false;
    look.before = [&]() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmFlowCom*>(w)) screen = s;
        ASSERT_NE(nullptr, screen);
        looked = true;
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->windowTitle().toStdString(), "FlowCom Readings: Cyl 1   F9>");
        // The frames stand where the layout puts them, at their size; the cancel button is out of sight.
        EXPECT_EQ(screen->Frame3D1(1)->geometry(),
                  QRect(Px(*screen, 1560), 0, Px(*screen, kFrameWidth), Px(*screen, kFrameHeight)));
        EXPECT_LT(screen->Command2()->geometry().right(), 0);
        EXPECT_GE(screen->width(), Px(*screen, 4440));
    };
    Open(look, [&](frmFlowCom& s) {
        if (s.Readings().session.ReadCount >= 3) s.Readings().CloseCommand();
    });
    EXPECT_TRUE(looked);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(ReadingsWindow, TheLoadInListKeepsItsLastRange) {
    Sim sim("flowcom-ranges");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecBench, 6) = "1";
    app.RangeLoadMode = 1;
    app.ChildFormUp = 1;
    // The list is looked at when the question comes, over the whole panel.
    class LookFirst : public Prompt {
    public:
        explicit LookFirst(Prompt& inner) : inner_(inner) {}
        Answer Message(const std::string& text, const std::string& title, Buttons b, Icon i, int d) override {
            if (before) before();
            return inner_.Message(text, title, b, i, d);
        }
        std::optional<std::string> Input(const std::string& p, const std::string& t, const std::string& d) override {
            return inner_.Input(p, t, d);
        }
        std::function<void()> before;

    private:
        Prompt& inner_;
    } look(prompt);
    prompt.ExpectMessage("Do you want to Load In these Ranges read from the FlowCom ?", "Use FlowCom Ranges ?",
                         Buttons::YesNo, Answer::No);
    frmFlowCom* shown = nullptr;
    bool looked = false;
    look.before = [&]() {
        if (!shown) return;
        looked = true;
        ExpectReadInFull(shown->Label2(), *shown);
        for (int i = 0; i < 3; ++i) ExpectReadInFull(shown->Label3(i), *shown);
        EXPECT_NE(shown->Label3(0)->text().toStdString().find("Exh 6"), std::string::npos);
        EXPECT_NE(shown->Label3(1)->text().toStdString().find("624.7"), std::string::npos);
    };
    Open(look, [&](frmFlowCom& s) { shown = &s; }, 4, "SF600");
    EXPECT_TRUE(looked);
    EXPECT_TRUE(prompt.AllShown());
}

}  // namespace
}  // namespace corvanta
