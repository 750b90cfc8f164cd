// UpdateBenchForm: the layout of the Flow Bench Specs screen for the chosen bench type and
// electronics (which fields are shown, enabled, relabelled and preset, the standard range flows,
// the limits of the range fields, the menus), and the guided first set-up of the Master Bench
// Specs while a new test is started without them.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "model/services.h"
#include "specs/bench_form.h"
#include "specs/spec_field.h"

namespace corvanta {

// What the layout reads besides the form.
struct BenchLayoutContext {
    int StartingNewTest = 0;
    int MasterBenchState = 0;
    int FlowComRangesLoaded = 0;
    int OemEdition = 0;
    int BenchTypeAtLoad = -1;
    int LinearManometer = 0;
    std::string LinearManometerFS;
    bool metric = false;
    // PrefValues(22): 1 = the FlowCom is looked for only on the bench's own port; 0 = the serial
    // ports are searched for it (the port list is then not the user's to set).
    int FlowComOwnPortOnly = 0;
};

BenchLayoutContext MakeBenchLayoutContext(const AppState& app, const BenchScreenState& screen);

enum class BenchLayoutOutcome {
    Done,
    SaveMaster,  // the first set-up's save offer was answered Yes: store, save the master, close
};

// The limits of range spec (11..24) for bench types 3 to 5 (CFM, l/s in metric units), nullopt
// for a spec or type the table does not cover.
std::optional<std::pair<float, float>> TypicalRangeLimits(int bench_type, int spec, bool metric);

// The layout. Runs in full after every list click, after a typed field is left, after typical
// ranges are loaded and at every activation; it may ask the first set-up's questions. Range flows
// outside the bench type's limits are kept and flagged (out_of_limits), never emptied.
BenchLayoutOutcome UpdateBenchForm(BenchForm& form, SpecLimits& limits, const BenchLayoutContext& context,
                                   BenchScreenState& screen, Prompt& prompt);

// The question of the first set-up's save offer.
std::string MasterSaveOfferText(const std::string& bench_type_text, const std::string& electronics_text,
                                bool with_ranges);
inline constexpr const char* kMasterSaveOfferTitle = "Save as Your Master Flow Bench Specs Now ?";

}  // namespace corvanta
