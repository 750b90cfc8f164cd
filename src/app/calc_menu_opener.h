// The one place that opens a calculation menu for the program's screens: it sets the request as
// the opening screen does (ChildFormUp, the side, the hourglass), opens the dialog through the
// results screens (one dialog at a time), and gives the menus what they reach of the other
// screens: the open spec screens' fields and lists and the clock.
#pragma once

#include <functional>
#include <memory>

#include "calcmenu/calc_dialog.h"
#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

class ResultsScreens;

class CalcMenuOpener {
public:
    CalcMenuOpener(AppState& state, ResultsScreens& results);
    ~CalcMenuOpener();

    // Sets the request for type as its opening screen does and opens the menu. The bench and
    // calibration screens set their requests themselves (side and range, type 36; type 31).
    // AfterClose runs when the dialog has been unloaded. False when the menu is not built.
    bool Open(int type, std::function<void()> AfterClose = {});

    // The hooks every menu is opened with (the results screens add them to their own).
    void AddHooks(CalcMenuHooks& hooks);

    // The readings screen in reading-pair mode (none yet: no pairs are taken).
    void SetReadBenchReadings(std::function<void()> read) { read_ = std::move(read); }

private:
    AppState& state_;
    ResultsScreens& results_;
    std::unique_ptr<Clock> clock_;
    std::function<void()> read_;
};

}  // namespace corvanta
