// The Flow Bench Specs screen's decisions: the state of its controls, filling them from the bench
// specs of the current test (or from the Master Bench Specs while a new test is set up), storing
// them with the SF 1020 rated-pressure check and the stamp, the list click, the count of range
// flows outside the bench type's limits, the questions asked when the screen is left, the Master
// Bench Specs commands, the typical SF 300 / SF 600 ranges and the requests to the windows the
// screen opens.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/readings_handoff.h"
#include "model/combo_lists.h"
#include "model/services.h"
#include "specs/spec_field.h"

namespace corvanta {

inline constexpr int kBenchFields = 27;  // bench specs 0..26 are on the screen
inline constexpr int kBenchStoredFields = 26;  // 0..25 are stored from the fields; 26 is the stamp

// Bench spec numbers of the screen.
enum BenchSpec : int {
    kBenchType = 0,
    kBenchTempArrangement = 1,
    kBenchRatedPressure = 2,
    kBenchManometerFS = 3,
    kBenchManometerPressure = 4,
    kBenchManometerReads = 5,
    kBenchElectronics = 6,
    kBenchComPort = 7,
    kBenchReadingsToAverage = 8,
    kBenchOtherData = 9,
    kBenchOption = 10,
    kBenchIntakeRange1 = 11,   // intake ranges 1..7: 11..17
    kBenchExhaustRange1 = 18,  // exhaust ranges 1..7: 18..24
    kBenchRangeSource = 25,
    kBenchStamp = 26,
};

// Bench type list indexes with a meaning of their own.
enum BenchTypeIndex : int {
    kBenchNone = -1,
    kBenchSF60 = 0,
    kBenchSF110 = 1,
    kBenchSF120 = 2,
    kBenchSF300 = 3,
    kBenchSF600 = 4,
    kBenchSF1200 = 5,
    kBenchSF1020 = 6,
    kBenchCalibratedRanges = 7,
    kBenchSingleRangeNoPressure = 9,
    kBenchSingleRangeOMII = 10,
};

// Electronics list indexes.
enum ElectronicsIndex : int {
    kElectronicsNone = 0,
    kElectronicsFlowCom = 1,
    kElectronicsOmbrel = 2,
    kElectronicsOMII = 3,
};

// Colours of the 16-colour palette used by the screen.
inline constexpr int kColorBlack = 0;
inline constexpr int kColorGrey = 8;

struct ControlState {
    bool visible = true;
    bool enabled = true;
    bool operator==(const ControlState&) const = default;
};

// The screen's controls as the core decides them. Field i is the list cmbSpecData(i) of a list
// spec, else the text box SpecData(i); caption i is SpecName(i) (the screen has caption panels
// 0..17, 25 and 26: the exhaust ranges stand in the rows of the intake ranges).
struct BenchForm {
    std::array<bool, kBenchFields> is_list{};
    std::array<std::string, kBenchFields> text;  // typed specs
    std::array<int, kBenchFields> list{};        // list specs: the choice, -1 none
    // The entries of each list (read from the list files when the screen loads).
    std::array<std::vector<std::string>, kBenchFields> entries;
    std::array<ControlState, kBenchFields> field;
    std::array<ControlState, kBenchFields> caption;
    // Captions the layout sets itself (ranges 1 and 2); empty: the definition file's caption.
    std::string caption11;
    std::string caption12;
    // Range flows kept although they lie outside the limits of the bench type: shown flagged.
    std::array<bool, kBenchFields> out_of_limits{};
    // A FlowCom's ranges outside the limits that the user chose to keep: the text kept. Such a
    // range is saved as it is (while it holds that text).
    std::array<std::string, kBenchFields> kept_outside;

    ControlState headings;  // Label4(0) "Intake" and Label4(1) "Exhaust"
    int headings_color = kColorBlack;
    ControlState label5;    // the range-source caption
    std::string label5_text;
    int label5_color = kColorBlack;
    bool label6_visible = false;  // "FlowCom Intake Ranges shown.  Exh ranges are slightly different."
    ControlState command1;        // "Load In from FlowCom Now"
    ControlState command3;        // "See Details (calibrations)"
    // Frame3D1..Frame3D6 (index 1..6).
    std::array<ControlState, 7> frame;
    bool options_menu_visible = false;    // mnuOptions
    bool calibrate_menu_visible = false;  // mnuCalibrate
    // The range items of the Calibrate menu: [side 0 intake, 1 exhaust][range 1..7].
    std::array<std::array<bool, 8>, 2> calibrate_range_visible{};
    int focus = -1;  // a field the layout sends the focus to, -1 none

    BenchForm();
    int BenchType() const { return list[kBenchType]; }
    int Electronics() const { return list[kBenchElectronics]; }
    // The text of a list's choice ("" for none).
    std::string ListText(int spec) const;
};

// A blank form with the kinds of the bench specs (SpecKind of section 1) and the list entries.
BenchForm MakeBenchForm(TestTables& test, Prompt& prompt, const ComboSource& lists, ComboTable& ComboList);

// The screen's own state from its load to its unload.
struct BenchScreenState {
    int BenchChanged = 0;   // a change of the bench (typed field, bench type or electronics list, ...)
    int RefillForm = 1;     // the next FillBenchForm fills the fields
    int StoreRefused = 0;   // StoreBenchForm gave up on an unusual SF 1020 rated pressure
    double RatedPressureAtLoad = 0;
    int BenchTypeAtLoad = -1;
    int MasterCompared = 0;
    int TypePromptShown = 0;
    int RangesPromptShown = 0;
    int SaveOfferDone = 0;
    // The test's bench and calibration specs as the screen found them: a change the user does not
    // keep is undone from these, also where the screen stored itself as a window opened over it.
    std::vector<std::string> bench_at_load;
    std::vector<std::string> calib_at_load;
};

// Form_Load: the state of a freshly loaded screen (CalibChanged cleared; in the bench maker's
// edition a blank bench type becomes "9").
BenchScreenState LoadBenchScreen(AppState& app);

// The table the screen edits: PreviewSpecs while a new test is set up, else SpecValue.
SpecTable& BenchTable(AppState& app);

// FillBenchForm: when RefillForm is 1, fills the fields from the table of the mode (a new test
// without Master Bench Specs: typed fields empty but "10" readings to average, lists 7, 9 and 25
// on their first entry and the others blank) and clears RefillForm. Returns true when it filled.
bool FillBenchForm(BenchForm& form, BenchScreenState& screen, const AppState& app);
// The last-updated stamp Label1 shows: spec 26 of the mode's table.
std::string BenchStampText(const AppState& app);

inline constexpr const char* kBenchStampMask = "m/d/yyyy  h:mm am/pm";

// StoreBenchForm: the SF 1020 rated-pressure check (it may put the typical pressure into field 2
// and refuse the store), then specs 0..25 into the mode's table (lists in the sign-blank form),
// the stamp into spec 26 (and field 26), the OMII sensor preset for bench type 10, and in the
// bench maker's edition a FlowCom stored as "0". False when the store was refused
// (StoreRefused is then 1).
// stamp: false keeps the "Last Updated" date (a store while the FlowCom's ranges are still being read).
bool StoreBenchForm(BenchForm& form, BenchScreenState& screen, AppState& app, Prompt& prompt, const DateTime& now,
                    bool stamp = true);

// The specs (11..16, 18..23) of a FlowCom's loaded ranges that lie outside the limits, and the
// question whether to keep them anyway (it names each with its limits).
std::vector<int> LoadedRangesOutside(const SpecLimits& limits, const FlowComRangeLoad& load);
std::string KeepLoadedRangesText(const SpecLimits& limits, const FlowComRangeLoad& load, const std::vector<int>& specs);
inline constexpr const char* kKeepLoadedRangesTitle = "Keep FlowCom Ranges ?";
// No to saving a new test's bench changes as the Master Bench Specs: the new test will not have them.
inline constexpr const char* kChangesNotSavedTitle = "Bench Changes Not Kept";
inline constexpr const char* kChangesNotSavedText =
    "The changes to the Bench Specs were not saved as the Master Bench Specs, so they are not kept: the New Test "
    "uses the Master Bench Specs as they were saved before.\r\rTo use the changes, click on See Specs again and "
    "save them as the Master Bench Specs.";

// CountBadRanges: for the SF 300, SF 600 and SF 1200 types, the range fields 11..16 and 18..23
// (a blank counts as 0) outside their limits, but for a FlowCom's range the user kept
// (kept_outside); a count above 0 is reported.
int CountBadRanges(const BenchForm& form, const SpecLimits& limits, Prompt& prompt);

// The list click of list spec with its new choice. False when it is ignored (while a FlowCom range
// load is being absorbed); otherwise the change flags are set when the choice differs from
// last_list_index and the caller runs the layout.
bool BenchListChoice(AppState& app, BenchScreenState& screen, int spec, int index, int last_list_index);

// A typed field changed by the user.
void BenchTextChanged(AppState& app, BenchScreenState& screen);

// Changes the layout made to the fields count like the user's: a changed text marks the test and
// the bench changed, a changed list choice the test, and the bench for lists 0 and 6 or while a
// new test is set up.
void MarkBenchLayoutChanges(const BenchForm& before, const BenchForm& after, AppState& app,
                            BenchScreenState& screen);

// What leaving the screen decided.
struct BenchLeaveResult {
    bool stay_open = false;     // Cancel: the screen stays open
    bool show_new_test = false; // back to the New Test screen
};

// Form_Unload: by the mode and whether the bench (or its calibration) changed, the keep and
// master questions, the guarded store and the master save.
BenchLeaveResult LeaveBenchScreen(BenchForm& form, BenchScreenState& screen, AppState& app, const SpecLimits& limits,
                                  Prompt& prompt, const ComboSource& lists, const DateTime& now);

// "Open My Master Bench Specs": true when the master specs were loaded and the form is to be
// refilled (RefillForm is then 1).
bool OpenMyMasterBench(BenchScreenState& screen, AppState& app, Prompt& prompt, const ComboSource& lists);
inline constexpr const char* kOpenMasterTitle = "Fill In the Bench Specs from the Master Bench Specs ?";

// "Save As My Master Bench Specs": true when the master file was written.
bool SaveAsMyMasterBench(BenchForm& form, BenchScreenState& screen, AppState& app, const SpecLimits& limits,
                         Prompt& prompt, const ComboSource& lists, const DateTime& now);

// The first set-up's "Save as Your Master Flow Bench Specs Now ?" answered Yes: the guarded store
// into PreviewSpecs and the master save. True when the file was written (the screen then closes).
bool SaveFirstSetUp(BenchForm& form, BenchScreenState& screen, AppState& app, Prompt& prompt,
                    const ComboSource& lists, const DateTime& now);

// LoadTypicalRanges: kind 0 SF 300, else SF 600. True when the ranges were loaded (the caller then
// runs the layout).
bool LoadTypicalRanges(BenchForm& form, int kind, bool metric, Prompt& prompt);

// The Options menu's items: SF 300 ranges for bench type 3, SF 600 ranges for any other.
bool TypicalSF300Enabled(const BenchForm& form);

// The bench spec a range calibration writes: range + 10 + 7 x side.
int RangeCalibrationSpec(int side, int range);
// CalibrateRange: the request to the calculation dialog's range calibration (menu type 36).
void CalibrateRangeRequest(AppState& app, int side, int range);
inline constexpr int kCalcMenuRangeCalibration = 36;

// "Load In from FlowCom Now": the request to the readings screen to load the FlowCom's ranges.
void FlowComRangeLoadRequest(AppState& app);

// The print strip Label3: "Bench Specs for Test File: " title, eight blanks, the date and time,
// a carriage return and the comment.
std::string BenchPrintStrip(const std::string& TestTitle, const DateTime& now, const std::string& comment);

}  // namespace corvanta
