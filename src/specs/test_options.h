// The Test Options screen's decisions: which fields its choices enable and how they are labelled,
// the limits it replaces before a field's range check, the lift-pattern preview, the checks made
// when the screen closes (rows of data, port velocity lifts, CFM mode) and storing its fields with
// the new number of rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/preferences.h"
#include "model/services.h"
#include "model/test_tables.h"
#include "specs/spec_field.h"
#include "specs/spec_screen_rules.h"

namespace corvanta {

inline constexpr int kTestOptionFields = 22;  // test options 0..21 are on the screen
inline constexpr int kMinRowsOfData = 5;
inline constexpr int kMaxRowsOfData = kPointCount;

// Test option numbers of the screen.
enum TestOptionSpec : int {
    kOptIntakePressure = 0,
    kOptExhaustPressure = 1,
    kOptRows = 2,
    kOptBoreAdapter = 3,
    kOptIntakeAdapter = 4,
    kOptExhaustAdapter = 5,
    kOptCfmFlow = 6,
    kOptTumble = 11,
    kOptTumbleFrom = 12,
    kOptTumbleTo = 13,
    kOptLiftPattern = 14,
    kOptStep = 15,
    kOptMaxLift = 16,
    kOptZeroLift = 17,
    kOptProbe = 18,
    kOptProbeData = 19,
    kOptFirstVelLift = 20,
    kOptSecondVelLift = 21,
};

// Lift pattern choices with a meaning of their own.
inline constexpr int kPatternLD = 2;           // the pattern is given as L/D
inline constexpr int kPatternSetPressure = 3;  // rows are set test pressures
// The CFM Flow choice that takes the flow as typed.
inline constexpr int kCfmEnteredDirectly = 1;

// At load: without the set-pressure preference (PrefValues(21)) a stored set-pressure pattern
// becomes "0".
void PrepareTestOptionsLoad(TestTables& test, const Preferences& prefs);

// The CFM Flow choice stored when the screen loaded.
int LoadedCfmMode(const TestTables& test);

// The caption of the first (which 0) or second (1) velocity lift for a lift pattern choice.
std::string VelocityLiftCaption(int which, int pattern_index);

// What UpdateTestOptionsForm sets from the current choices.
struct TestOptionsLayout {
    bool tumble_settings = false;      // specs 12, 13, caption 12 enabled; "From" and "To" shown
    std::string first_lift_caption;    // captions of specs 20 and 21
    std::string second_lift_caption;
    bool test_pressures = true;        // caption 0, specs 0 and 1, "Intake" and "Exhaust" enabled
    std::optional<bool> probe_type;    // list 18 (and its caption); nullopt: left as it is
    bool probe_data_type = false;      // list 19
    bool first_lift = false;           // spec 20
    bool second_lift = false;          // spec 21
};
TestOptionsLayout TestOptionsLayoutFor(int tumble_index, int pattern_index, int probe_index);

// Replaces the limits that depend on the choices, before the range check of spec: in metric
// units the velocity lifts take 0.025 to 1.5 (L/D pattern) or 2.5 to 500; with the set-pressure
// pattern step and max take 1 to 500.
void AdjustTestOptionLimits(SpecLimits& limits, int spec, bool metric, int pattern_index);

// The preview of the lift pattern the screen's own fields generate (step size spec 15, highest
// setting 16, zero-lift list 17, pattern list 14).
std::string LiftPreviewText(const std::vector<SpecFieldValue>& fields);

// A port velocity lift matches when step (taken as its absolute value) and max are above 0, the
// lift is above 0, and some k x step with k = 1, 2, ... while k x step <= max + 0.001 lies less
// than 0.003 from it.
bool VelocityLiftMatches(double lift, double step, double max);

// The question asked for a velocity lift of 0 (zero) or one that matches no generated lift.
std::string VelocityLiftQuestion(const std::string& caption, const std::string& lift_text, bool zero);

// The velocity lifts the closing check looks at for a probe choice: the first lift for the
// choices that record at it (1, 2 and 5), the second for choice 2 only (the only choice that
// lets the user set it). The port map (3), one picture a row (4) and the per-row probe choices
// (6 and above) record at any row and need no lift.
bool ChecksFirstVelocityLift(int probe_index);
bool ChecksSecondVelocityLift(int probe_index);

// The number of rows of data the screen sets: the whole number in rows_text (the current number
// of points when the field is empty), kept within 5 to 30.
int RowsOfData(const std::string& rows_text, int current_points);

// What the closing checks decided.
struct TestOptionsCloseResult {
    bool close = true;              // false: the screen stays open
    bool rows_changed = false;      // NumPoints was reduced: the main grid needs NumPoints + 1 rows
    bool cfm_back_to_direct = false;  // the CFM Flow list is to be set back to "Enter CFM Directly"
};

// The checks made before the screen closes, in order: reducing the rows below the last row that
// holds data (a question; Yes reduces NumPoints at once), the port velocity lifts, and leaving the
// "Enter CFM Directly" mode. fields: the screen's 22 fields as they stand.
TestOptionsCloseResult TestOptionsClosingChecks(TestTables& test, const std::vector<SpecFieldValue>& fields,
                                                int loaded_cfm_mode, Prompt& prompt);

// True when the screen was never filled: specs 0, 1 and 2 blank and no CFM Flow choice. The main
// window's unloading of the screens when it is minimised then stores nothing.
bool TestOptionsNeverFilled(const std::vector<SpecFieldValue>& fields);

// Stores the 22 fields into the test options and sets NumPoints from the rows of data (kept
// within 5 to 30; an empty or out-of-range entry is stored as that number). NumPoints drops below
// the last row holding data only after the closing check's question was answered Yes (which has
// already set it); any other store keeps NumPoints and the typed entry waits for that question.
// Returns false when nothing was stored (a never-filled screen unloaded on minimise).
bool StoreTestOptions(TestTables& test, const std::vector<SpecFieldValue>& fields, bool unload_on_minimize);

// Stores the screen's fields as StoreTestOptions does, and carries the flows over a change of the
// CFM Flow choice so that no flow shown changes. Into typed flows ("Enter CFM Directly", where the
// flow of a point is data column 7 itself): each port whose leakage reads other than 0 gets, in
// column 7 of every point holding a flow, the flow as the main screen showed it (the corrected flow,
// the leakage off), and its leakage is kept in app.typed_flow_leaks; then the leakages are taken off
// (ClearLeakagesOfTypedFlows). Back to calculated flows: a port whose leakage reads 0 and whose typed
// flows are still those the switch wrote gets its kept leakage again (the flows are calculated from
// the data entries again, less the leakage, at the next refresh). A change marks the test changed
// and sets AutoSavePending. False when nothing was stored.
bool StoreTestOptionsKeepingFlows(AppState& app, const std::vector<SpecFieldValue>& fields, bool unload_on_minimize);

}  // namespace corvanta
