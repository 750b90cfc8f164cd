// The Bench Electronics Calibrations screen: offset, factor and comment of each of the seven
// sensors of the bench electronics (calibration specs 0..20), a calibrate button per sensor, and
// the weather-station calibration. Opened from the Flow Bench Specs screen, whose choices decide
// which rows can be edited.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "specs/calib_form.h"
#include "specs/ui/spec_screen.h"

class QGroupBox;
class QPushButton;

namespace corvanta {

// Windows of later parts that the calibration screen opens. A missing hook leaves its command
// present and disabled.
struct CalibHooks {
    // The readings screen, modal, calibrating sensor CalibSensor (the request is set first). The
    // new offset, factor and comment when the user kept them; the screen writes them into the
    // sensor's boxes.
    std::function<std::optional<SensorCalibrationTexts>(int sensor)> run_sensor_calibration;
    // The calculation dialog, modeless, for the request in calcmenu (weather-station calibration).
    std::function<void()> open_calc_menu;
};

class frmCalib : public SpecScreen {
    Q_OBJECT
public:
    frmCalib(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);

    // ClcBttn(1), (4), ... (19): the calibrate button of each sensor.
    QPushButton* ClcBttn(int index) const;
    QGroupBox* Frame3D(int index) const;
    QAction* mnuWeatherCalib() const { return weather_; }

    void SetCalibHooks(CalibHooks hooks);
    // Where the bench screen's choices are read (default: the stored bench specs).
    void SetBenchChoices(std::function<CalibBenchChoices()> choices) { bench_choices_ = std::move(choices); }
    void SetClock(Clock* clock) { clock_ = clock; }

    // Enables, disables, hides and fills the sensor rows by the bench screen's choices.
    void UpdateCalibForm();

    void ClcBttn_Click(int index);
    // Writes a kept calibration into the sensor's offset, factor and comment boxes (the specs take
    // them when the screen stores itself).
    void SetSensorCalibration(int sensor, const SensorCalibrationTexts& texts);
    void mnuWeatherCalib_Click();

protected:
    void Form_Activate() override;
    void StoreForm() override;
    int& ScreenChangeFlag() override { return state_.CalibChanged; }
    void mnuPrint_Click() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    CalibForm ReadForm() const;
    Clock& Now();

    QPushButton* buttons_[kCalibSensors + 1] = {};
    QGroupBox* frames_[4] = {};
    QGroupBox* help_frame_ = nullptr;
    QAction* weather_ = nullptr;
    CalibHooks calib_hooks_;
    std::function<CalibBenchChoices()> bench_choices_;
    Clock* clock_ = nullptr;
    std::unique_ptr<Clock> own_clock_;
};

// Opens the calibration screen (the bench screen's "See Details (calibrations)" and "Calibrate
// Sensors"), or brings the one already open to the front. The caller has set ChildFormUp.
frmCalib* OpenCalib(AppState& state, Prompt& prompt, ScreenStack& stack, const SpecScreenHooks& hooks = {},
                    const CalibHooks& calib_hooks = {}, std::function<CalibBenchChoices()> bench_choices = {});

}  // namespace corvanta
