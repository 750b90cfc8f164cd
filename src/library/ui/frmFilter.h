// The "Filter Files" screen: up to three conditions on a test's comments, head number, customer,
// operator, date, peak flows, head specs and head details, shown modal over the Open dialog. The
// conditions live in the shared criteria as they change; FilterModel decides.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "library/filter_screen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvanta {

// The help and tip windows the filter screen opens, both modal. Empty: Help is greyed, no tip.
struct FilterScreenHooks {
    std::function<void(int topic)> ShowHelp;
    std::function<void(int tip)> ShowTip;
};

class frmFilter : public QDialog {
    Q_OBJECT
public:
    frmFilter(AppState& app, Prompt& prompt, Clock& clock, QWidget* parent = nullptr,
              FilterScreenHooks hooks = {});
    ~frmFilter() override;

    FilterModel& Model() { return *model_; }
    QComboBox* cmbSpecData(int i) const { return combos_[static_cast<size_t>(i)]; }
    QLineEdit* SpecData(int i) const { return boxes_[static_cast<size_t>(i)]; }
    QCheckBox* Check1(int i) const { return checks_[static_cast<size_t>(i)]; }
    QRadioButton* Option3D2(int i) const { return options_[static_cast<size_t>(i)]; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }

    // "Print list of all files fitting these conditions": the list in the text viewer, modal.
    void ListFiles();
    // The rows as the model has them.
    void Render();

private:
    AppState& app_;
    Prompt& prompt_;
    Clock& clock_;
    FilterScreenHooks hooks_;
    std::unique_ptr<FilterModel> model_;
    bool rendering_ = false;
    std::array<QGroupBox*, 3> frames_{};
    std::array<QComboBox*, 9> combos_{};
    std::array<QLineEdit*, 8> boxes_{};   // SpecData(2..7)
    std::array<QLabel*, 9> captions_{};   // Label1(0..8)
    std::array<QLabel*, 3> and_{};        // Label2(0..2)
    std::array<QCheckBox*, 2> checks_{};
    std::array<QRadioButton*, 4> options_{};
    std::array<QPushButton*, 4> buttons_{};
};

// Shows the filter screen modal over parent and returns when it closed.
void RunFilterScreen(AppState& app, Prompt& prompt, Clock& clock, QWidget* parent, FilterScreenHooks hooks = {});

}  // namespace corvanta
