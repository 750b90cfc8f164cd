// The Preferences screen: six tabs of list settings and text fields, OK, Cancel, "Restart Showing
// Help Tips" and Help; modeless, closed when another screen takes over unless a window it opened
// is on top.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "model/app_state.h"
#include "model/services.h"
#include "prefs/prefs_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QGroupBox;

namespace corvanta {

class ScreenStack;

struct PrefScreenHooks {
    std::function<void(int topic)> show_help;                          // the help window, modeless
    std::function<void()> show_graph_colors;                           // the graph colours screen
    std::function<std::string(const std::string& start)> choose_folder;  // the folder chooser; "" = Cancel
    std::function<void(bool units_changed)> after_ok;                   // the record was stored
};

class frmPref : public QWidget {
    Q_OBJECT
public:
    frmPref(AppState& state, Prompt& prompt, ScreenStack& stack, PrefScreenHooks hooks, QWidget* parent = nullptr);
    ~frmPref() override;

    void LoadAndShow();
    QComboBox* Combo1(int i) const { return lists_[static_cast<size_t>(i)]; }
    QLabel* SpecName(int i) const { return captions_[static_cast<size_t>(i)]; }
    QLineEdit* SpecData(int i) const { return fields_[static_cast<size_t>(i)]; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }
    QPushButton* Command2() const { return browse_; }
    QTabWidget* SSTab1() const { return tabs_; }
    const PrefsForm& Form() const { return form_; }

    void Ok();
    void Cancel();
    void Browse();
    void RestartTips();
    void HelpClicked();
    void GraphColorsClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildTabs();
    void ReadControls();
    void WriteControls();
    void ApplyEnabled();
    void Unload();

    AppState& state_;
    Prompt& prompt_;
    ScreenStack& stack_;
    PrefScreenHooks hooks_;
    PrefsForm form_;
    QTabWidget* tabs_ = nullptr;
    std::array<QComboBox*, kPrefListCount> lists_{};
    std::array<QLabel*, kPrefListCount> captions_{};
    std::array<QLineEdit*, kPrefTextCount> fields_{};
    std::array<QLabel*, kPrefTextCount> field_captions_{};
    std::array<QPushButton*, 5> buttons_{};
    QPushButton* browse_ = nullptr;
    QGroupBox* pressure_frame_ = nullptr;
    bool filling_ = false;
    bool closed_ = false;
};

}  // namespace corvanta
