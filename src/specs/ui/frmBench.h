// The Flow Bench Specs screen: the bench type, test-pressure and manometer settings, the bench
// electronics and their port, the readings averaged, the other recorded data and the full-scale
// flow of each intake and exhaust range (bench specs 0..26). While a new test is started it edits
// the Master Bench Specs instead, and guides their first set-up.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <memory>

#include "model/combo_lists.h"
#include "specs/bench_form.h"
#include "specs/bench_layout.h"
#include "specs/ui/frmCalib.h"
#include "specs/ui/spec_screen.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace corvanta {

// Windows of later parts that the bench screen opens. A missing hook leaves its command present
// and disabled.
struct BenchHooks {
    // The readings screen, modal, loading the FlowCom's ranges (the request is set first), given
    // the bench type list's index and text. The ranges the user loaded, for the screen's boxes.
    std::function<std::optional<FlowComRangeLoad>(int bench_index, const std::string& bench_text)>
        load_flowcom_ranges;
    // The calculation dialog, modeless, for the request in calcmenu (range calibration).
    std::function<void()> open_calc_menu;
    // What the calibration screen opened from here is given.
    CalibHooks calib;
};

class frmBench : public SpecScreen {
    Q_OBJECT
public:
    // Loads the screen: the lists filled, the state of a fresh load.
    frmBench(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }  // last updated
    QLabel* Label3() const { return label3_; }  // the print strip
    QLabel* Label4(int index) const;            // column headings "Intake", "Exhaust"
    QLabel* Label5() const { return label5_; }  // range source
    QLabel* Label6() const { return label6_; }  // FlowCom note
    QPushButton* Command1() const { return command1_; }  // "Load In from FlowCom Now"
    QPushButton* Command3() const { return command3_; }  // "See Details (calibrations)"
    QGroupBox* Frame3D(int index) const;
    QMenu* mnuOptions() const { return options_menu_; }
    QMenu* mnuCalibrate() const { return calibrate_menu_; }
    QAction* Action(const char* name) const;

    const BenchForm& Form() const { return form_; }
    const BenchScreenState& Screen() const { return screen_; }

    void SetBenchHooks(BenchHooks hooks);
    const BenchHooks& GivenBenchHooks() const { return bench_hooks_; }
    void SetClock(Clock* clock) { clock_ = clock; }

    // The layout for the current choices (also after a field or list is changed from outside).
    void UpdateBenchForm();

    // The commands.
    void Command1_Click();
    void Command3_Click();
    void CalibrateRange(int side, int range);
    void mnuOpenMyBench_Click();
    void mnuSaveAs_Click();
    void LoadTypicalRanges(int kind);

protected:
    void Form_Activate() override;
    void StoreForm() override;
    bool QueryUnload() override;
    void Form_Unload() override;
    int& ScreenChangeFlag() override { return screen_.BenchChanged; }
    void ListChoice(int spec, int index) override;
    void AfterTextLeave(int spec, const QString& old_text) override;
    QString WarningCaption(int spec) const override;
    void LabelClick(QLabel* label) override;
    void mnuPrint_Click() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();
    void BuildMenus();
    // The fields' texts and choices into the form, and the form onto the controls.
    void ReadForm();
    void ApplyForm();
    // The layout; false when the screen closed (the first set-up was saved).
    bool RunLayout();
    ComboSource Lists() const;
    Clock& Now();

    BenchForm form_;
    BenchScreenState screen_;
    BenchHooks bench_hooks_;
    bool show_new_test_ = false;
    bool loading_ranges_ = false;  // the readings screen reads the FlowCom's ranges
    bool layout_moved_focus_ = false;  // the last layout sent the focus to another field
    Clock* clock_ = nullptr;
    std::unique_ptr<Clock> own_clock_;

    QLabel* label1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_[2] = {};
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command3_ = nullptr;
    QGroupBox* frames_[7] = {};
    QMenu* options_menu_ = nullptr;
    QMenu* calibrate_menu_ = nullptr;
    QAction* open_my_bench_ = nullptr;
    QAction* cal_range_[2][8] = {};
};

// Opens the Flow Bench Specs screen (the main window's Flow Bench menu, the New Test screen's
// "See Specs"), or brings the one already open to the front. The screen deletes itself when it
// closes.
frmBench* OpenBench(AppState& state, Prompt& prompt, ScreenStack& stack, const SpecScreenHooks& hooks = {},
                    const BenchHooks& bench_hooks = {});

}  // namespace corvanta
