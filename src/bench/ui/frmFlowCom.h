// The readings screen: live bench readings, recording test points, port-velocity surveys. The
// widgets only show what ReadingsRun holds and forward keys, menus and list choices to it.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "bench/readings_run.h"
#include "model/app_state.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

class QtComPort;
class ScreenStack;

class frmFlowCom : public QMainWindow {
    Q_OBJECT
public:
    frmFlowCom(AppState& app, Prompt& prompt, DelayTimer& delay, Clock& clock, ScreenStack& stack,
               ReadingsHost& host, QWidget* parent = nullptr);
    ~frmFlowCom() override;

    // Load, set-up and the reading loop; returns when the screen closed.
    void Run();

    ReadingsRun& Readings() { return *run_; }
    QLabel* Label1(int i) const { return label1_[i]; }
    QGroupBox* Frame3D1(int i) const { return frame_[i]; }
    QComboBox* Combo1(int i) const { return combo_[i]; }
    QLineEdit* Text3() const { return text3_; }
    QLabel* Label4() const { return label4_; }
    QPushButton* Command2() const { return command2_; }
    QWidget* Picture1() const { return picture1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3(int i) const { return label3_[i]; }

    // The closing paths (also the autosave of the main window's refresh).
    void Unload();
    // The program ends at once (a signal of the system, the session's end), with this screen's run
    // still under it: the FlowCom is put back from a range change half way, its pauses slept
    // through without running any window event.
    void EndNow();

    // Called after every pass over pending events of the readings (tests drive the screen here).
    void SetEventHook(std::function<void()> hook) { event_hook_ = std::move(hook); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void BuildMenus();
    void Show();
    // The window's place from FlowComTop and FlowComLeft (twips), kept on the screen; and back.
    void RestorePosition();
    void SavePosition();
    // The whole window on its screen (after it grew, or was placed for a larger screen).
    void KeepOnScreen();
    // A message or input box over the screen stands beside it where there is room (below, right,
    // above, left), else just under its menu bar: never over the menu bar and its Close command.
    void PlaceBox(QWidget* box);
    void Wake();

    AppState& app_;
    ScreenStack& stack_;
    std::unique_ptr<QtComPort> port_;
    std::unique_ptr<ReadingsRun> run_;
    std::array<QGroupBox*, 13> frame_{};
    std::array<QLabel*, 11> label1_{};
    std::array<QComboBox*, 4> combo_{};
    QLineEdit* text3_ = nullptr;
    QLabel* label4_ = nullptr;
    QPushButton* command2_ = nullptr;
    QWidget* picture1_ = nullptr;
    QLabel* label2_ = nullptr;
    std::array<QLabel*, 3> label3_{};
    bool filling_ = false;
    bool shown_ = false;  // the opening got as far as showing the window
    std::optional<QPoint> wanted_place_;  // the restored place of the frame, until the frame is known
    bool placed_at_corner_ = false;  // no place kept: opened at its opener's lower right
    int placed_width_ = 0;           // the width it was placed there for
    std::function<void()> event_hook_;
};

// What an opening of the readings screen hands back to its opener.
struct ReadingsResult {
    std::optional<SensorCalibrationTexts> calib;  // a kept sensor calibration
    std::optional<FlowComRangeLoad> ranges;       // the FlowCom's ranges the user loaded
};

// One opening shown modally over parent for the request the opener set (RangeLoadMode,
// CalibSensor, PairMode); bench_index and bench_text are the bench screen's type list of a
// load-in. Returns when the screen has closed.
ReadingsResult RunReadingsScreen(AppState& app, Prompt& prompt, DelayTimer& delay, Clock& clock, ScreenStack& stack,
                                 ReadingsHost& host, QWidget* parent, ReadingsRunState* run_state = nullptr,
                                 int bench_index = -1, const std::string& bench_text = "");

// mnuFlowCom_Click: the note for typed-in flows, the request values, and one opening shown
// modally over main; returns when the screen has closed.
void OpenReadingsScreen(AppState& app, Prompt& prompt, DelayTimer& delay, Clock& clock, ScreenStack& stack,
                        ReadingsHost& host, QWidget* main, ReadingsRunState* run_state = nullptr);

}  // namespace corvanta
