// The calculation dialog: one small fixed dialog that every calculation menu uses. The core
// (CalcDialog) lays it out from the menu's definition file and decides every step; this screen
// mirrors the core's controls and hands it the user's actions.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "calcmenu/calc_dialog.h"
#include "model/app_state.h"
#include "model/services.h"
#include "platform/limited_text_edit.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvanta {

class ScreenStack;

class frmCalcData : public QWidget {
    Q_OBJECT
public:
    // parent: the window the dialog stands over (it stays a window of its own).
    frmCalcData(AppState& state, Prompt& prompt, ScreenStack& stack, CalcMenuHooks hooks, QWidget* parent = nullptr);
    ~frmCalcData() override;

    // The load for the request in state.calcmenu, then shows the dialog and makes it active.
    void LoadAndShow();

    CalcDialog& Core() { return *core_; }
    // Shown modally (the import menus).
    bool Modal() const;
    QPlainTextEdit* Text1() const { return text1_; }

    // The controls, by their control names.
    QLabel* CalcOutName(int i) const { return out_name_[i]; }
    QLabel* CalcOutData(int i) const { return out_data_[i]; }
    QLabel* CalcSpec(int k) const { return spec_[k]; }
    QLineEdit* CalcData(int k) const { return data_[k]; }
    QComboBox* Combo1(int k) const { return combo_[k]; }
    QGroupBox* Frame3D(int n) const { return frames_[n - 1]; }
    QLabel* Label1() const { return label1_; }
    QPushButton* Command(int n) const { return commands_[n - 1]; }  // 1 Cancel, 2 Help, 3 Use, 4 Print
    QPushButton* Command5(int i) const { return sinks_[i]; }
    QPushButton* Command6() const { return command6_; }

    // The buttons.
    void Command1_Click();  // Cancel
    void Command2_Click();  // Help
    void Command3_Click();  // Use Calc Value (or the menu's own caption)
    void Command4_Click();  // Print: a picture of the dialog with a comment (frmCalcData_print.cpp)
    void Command6_Click();  // the button in the first frame (Measure Flow Data)

signals:
    // The dialog has been unloaded.
    void Unloaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void Sync();
    void SyncControl(QWidget* w, const CalcControl& c);
    void SetTabOrder();
    void MoveFocus(bool forward);
    // The leave check of entry k; true when the entry was refused.
    bool EntryLeft(int k);
    bool CommitPendingEntry();
    // Closes the dialog: unloads it after the pending window events have run once.
    void Unload(bool store_nothing);
    void OnDeactivate();
    int RowOf(QObject* watched) const;

    AppState& state_;
    Prompt& prompt_;
    ScreenStack& stack_;
    std::unique_ptr<CalcDialog> core_;

    std::array<QLabel*, kCalcMaxOutputs> out_name_{};
    std::array<QLabel*, kCalcMaxOutputs> out_data_{};
    std::array<QLabel*, kCalcMaxRows + 1> spec_{};
    std::array<QLineEdit*, kCalcMaxRows + 1> data_{};
    std::array<QComboBox*, kCalcMaxRows + 1> combo_{};
    std::array<QGroupBox*, 3> frames_{};
    QLabel* label1_ = nullptr;
    LimitedTextEdit* text1_ = nullptr;
    std::array<QPushButton*, 4> commands_{};
    std::array<QPushButton*, 2> sinks_{};
    QPushButton* command6_ = nullptr;
    QLabel* label2_ = nullptr;  // the print label, made when the dialog is first printed

    int pending_row_ = 0;   // the entry whose leave check is still to run
    int title_shift_ = 0;   // pixels the controls stand right of their places in a dialog widened for its caption
    bool busy_ = false;     // a command is running: a deactivation closes the dialog after it
    bool close_after_ = false;
    bool closing_ = false;
    bool syncing_ = false;
};

}  // namespace corvanta
