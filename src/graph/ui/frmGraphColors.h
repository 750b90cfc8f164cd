// The "User Specified Graph Colors" dialog: whether graphs use the user's line colours, the back
// colour, and the colour of each of 48 lines on that back colour. Opened from the preferences.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "model/app_state.h"
#include "model/services.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace corvanta {

class ScreenStack;

class frmGraphColors : public QWidget {
    Q_OBJECT
public:
    frmGraphColors(AppState& state, ScreenStack& stack, QWidget* parent = nullptr);
    ~frmGraphColors() override;

    void LoadAndShow();
    // The Help button: the help window (topic 574, modeless). Empty: the button is greyed.
    void SetHelp(std::function<void()> show_help);
    QComboBox* UseList() const { return use_; }       // list 50
    QComboBox* BackList() const { return back_; }     // list 51
    QComboBox* cmbSpecData(int i) const { return lines_[static_cast<size_t>(i)]; }
    QLabel* Label1(int i) const { return samples_[static_cast<size_t>(i)]; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }
    QPushButton* Command2() const { return focus_sink_; }
    // Caption panels: 0..47 the lines', 50 and 51 those of lists 50 and 51.
    QLabel* SpecName(int i) const;
    QGroupBox* Frame3D1(int i) const { return frames_[static_cast<size_t>(i)]; }
    void Ok();
    void LoadDefaultColors();
    void SampleClicked(int colour);
    void CloseDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowSchemeColors();
    void UpdateColorPanel();
    int SchemeOfList() const;
    int BackOfList() const;

    AppState& state_;
    ScreenStack& stack_;
    std::function<void()> show_help_;
    QComboBox* use_ = nullptr;
    QComboBox* back_ = nullptr;
    std::array<QComboBox*, 48> lines_{};
    std::array<QLabel*, 48> names_{};
    std::array<QLabel*, 16> samples_{};
    std::array<QPushButton*, 4> buttons_{};
    QPushButton* focus_sink_ = nullptr;
    std::array<QGroupBox*, 2> frames_{};
    std::vector<std::pair<QLabel*, QComboBox*>> list_captions_;  // caption panel and its list
    int FillingColors = 0;
    int FocusedColorCombo = 0;
    bool closed_ = false;
};

}  // namespace corvanta
