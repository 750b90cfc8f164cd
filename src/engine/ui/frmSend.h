// "Send HP Curve to Vehicle Program": the window that picks the vehicle program and hands it the
// engine estimate (the work is SendWindow's; this is its face).
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "engine/vehicle_send.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvanta {

// Starts programs with QProcess (arguments as a list, no shell). A running program cannot be
// found by its window title on every desktop, so it is always reported as not running.
class QtVehicleProgram : public VehicleProgram {
public:
    bool BringToFront(const std::string& title) override;
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

class frmSend : public QDialog {
    Q_OBJECT
public:
    frmSend(VehicleConfig& config, const TestTables& test, VehicleProgram& program, FileSeek& seek, Prompt& prompt,
            int& ChildFormUp, std::function<void(int topic)> show_help = {}, QWidget* parent = nullptr);

    SendWindow& Window() { return window_; }
    QRadioButton* Option3D1(int i) const { return options_[static_cast<size_t>(i)]; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }
    QLineEdit* SpecData(int i) const { return fields_[static_cast<size_t>(i)]; }

    // Shows the core state in the controls.
    void Refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Take();  // the typed fields into the core state

    SendWindow window_;
    std::function<void(int)> show_help_;
    std::array<QRadioButton*, 4> options_{};
    std::array<QPushButton*, 7> buttons_{};
    std::array<QLineEdit*, 3> fields_{};
    std::array<QLabel*, 3> labels_{};
};

}  // namespace corvanta
