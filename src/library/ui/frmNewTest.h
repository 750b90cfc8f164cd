// The "Starting a New Test" screen: the new test's name, operator, head number and category, the
// seven keep boxes with their summaries and "See Specs" buttons, and the start. The decisions are
// the core's (library/new_test.h, specs/new_test_summary.h).
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

#include "library/new_test.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

class ScreenStack;

struct NewTestHooks {
    FileHooks file;
    // The specs screen of a keep row (0 bench, 1 head, 2 head details, 3 test options, 6 engine);
    // an empty hook leaves that "See Specs" button disabled.
    std::array<std::function<void()>, kKeepBoxes> ShowSpecs;
    std::function<void(int type)> OpenCalcMenu;  // 17 operator, 19 head number
    std::function<void()> Started;               // the new test is the current one: refresh the main window
    std::function<void(int topic)> ShowHelp;     // the help window, modal; empty: Help is greyed
    std::function<void(int tip)> ShowTip;        // the tip window, modal; empty: no tips
};

class frmNewTest : public QMainWindow {
    Q_OBJECT
public:
    frmNewTest(AppState& app, Prompt& prompt, Clock& clock, ScreenStack& stack, NewTestHooks hooks,
               QWidget* parent = nullptr);
    ~frmNewTest() override;

    QLineEdit* SpecData0() const { return spec_data0_; }
    QLabel* Label4() const { return label4_; }
    QLabel* Label5() const { return label5_; }
    QComboBox* cmbSpecData0() const { return categories_; }
    QCheckBox* Check1(int i) const { return check1_[static_cast<size_t>(i)]; }
    QPushButton* Command1(int i) const { return command1_[static_cast<size_t>(i)]; }
    QLabel* Label2(int i) const { return label2_[static_cast<size_t>(i)]; }

    void ShowScreen();
    void mnuStartNewTest();
    void mnuCancel();
    void Add();
    void Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Activated();
    void Deactivated();
    void Summary();
    void FillCategories(const CategoryList& list);
    ComboSource Lists() const;
    NewTestRequest Request() const;

    AppState& app_;
    Prompt& prompt_;
    Clock& clock_;
    ScreenStack& stack_;
    NewTestHooks hooks_;
    bool closing_ = false;
    // While a command of the screen runs (its boxes, the reload of the current work and the main
    // window's refresh let events run), an Unload meanwhile (another screen took over) hides the
    // screen but deletes it only once the command is over: deleted under it, the command would go on
    // with a screen that is gone.
    class Busy {
    public:
        explicit Busy(frmNewTest& screen) : screen_(screen) { ++screen_.busy_; }
        ~Busy() { screen_.Free(); }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        frmNewTest& screen_;
    };
    void Free();
    int busy_ = 0;
    bool delete_when_free_ = false;
    bool bench_msg_shown_ = false;  // the master-bench note, once per activation
    bool filling_ = false;

    QLineEdit* spec_data0_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QComboBox* categories_ = nullptr;
    QGroupBox* frame_ = nullptr;
    std::array<QCheckBox*, kKeepBoxes> check1_{};
    std::array<QPushButton*, kKeepBoxes> command1_{};
    std::array<QLabel*, kKeepBoxes> label2_{};
};

// The New Test screen on show, if any.
frmNewTest* NewTestOnScreen();

}  // namespace corvanta
