// The derived values of the engine specs screen: cam timing (duration, centerline, opening and
// closing, valve and lobe lift, lobe separation, total cam advance) and engine geometry
// (displacement and combustion chamber volume), together with which timing fields the valve train
// type and the cam data source leave enabled. Texts in, texts out, as the screen shows them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

// Spec numbers of the engine screen used by the derivations (intake 0..8, exhaust 22..30).
enum EngineSpec : int {
    kIntakeCenterline = 0,
    kIntakeDuration = 1,
    kIntakeOpen = 2,
    kIntakeClose = 3,
    kIntakeLobeLift = 4,
    kIntakeLash = 5,
    kIntakeRocker = 6,
    kIntakeValveLift = 7,
    kIntakeCamSource = 8,  // list: 0 = the specs, else a cam file
    kIntakeCamFile = 9,
    kExhaustCamFile = 10,
    kTimingLiftPoint = 12,  // list: 0 = .050 in / 1.25 mm, 1 = .040 in / 1 mm, else seat
    kValveTrain = 13,       // list
    kCamAdvance = 14,       // list: "2.0 Advance", "3.0 Retard", "0 Straight Up"
    kExhaustLashSpec = 15,
    kLobeSeparation = 16,
    kBore = 17,
    kStroke = 18,
    kCylinders = 19,
    kCompressionRatio = 20,
    kRodLength = 21,
    kExhaustCenterline = 22,
    kExhaustDuration = 23,
    kExhaustOpen = 24,
    kExhaustClose = 25,
    kExhaustLobeLift = 26,
    kExhaustLash = 27,
    kExhaustRocker = 28,
    kExhaustValveLift = 29,
    kExhaustCamSource = 30,
};
inline constexpr int kEngineFieldCount = 34;

// What the valve train type and the cam data sources leave usable on the screen.
struct EngineFormStates {
    // Lash: the caption of spec 5, fields 5, 27 and 15 and the caption of spec 15 (valve train
    // type above list position 3).
    bool lash_enabled = false;
    // Timing from the specs: fields 1, 2, 3, 4, 7 (intake) or 23, 24, 25, 26, 29 (exhaust) shown and
    // their captions enabled; when false the cam file field (9 / 10), its caption and Pick are enabled.
    bool intake_timing_shown = true;
    bool exhaust_timing_shown = true;
    bool lobe_calc_enabled = true;  // the lobe-lift calculate button
    bool geometry_bold = true;      // fields 17..21 in bold (English units)
};

// The screen's values the derivations read and write.
struct EngineForm {
    std::array<std::string, kEngineFieldCount> field;  // entry texts by spec number
    int intake_source = 0;   // list 8 position
    int exhaust_source = 0;  // list 30 position
    int lift_point = 0;      // list 12 position
    int valve_train = 0;     // list 13 position
    std::string advance;     // list 14 text
    bool metric = false;     // lengths in millimetres (bore and stroke) rather than inches

    // Read-outs: cubic inches, cubic centimetres, chamber volume in cc.
    std::array<std::string, 3> readout;
    // Captions of specs 1, 2 and 3 (shared by the exhaust column); index = spec number.
    std::array<std::string, 4> caption;
    EngineFormStates states;
};

// Timing and geometry after a field or list was left. lift_or_timing_typed is true when the field
// just left is an opening, closing or valve lift (specs 2, 3, 7, 24, 25, 29): duration, centerline
// and lobe lift are derived from them; otherwise opening, closing and valve lift are derived from
// duration, centerline and lobe lift. Returns the numbers of the specs whose text changed (14 for the
// advance list), so the screen can mark the test and the engine changed.
std::vector<int> UpdateEngineForm(EngineForm& form, bool lift_or_timing_typed);

// Total cam advance. from_advance false: the advance text from the two centerlines (activation);
// true: the centerlines from the advance text typed or chosen in list 14, a retard being a negative
// advance. An advance outside -10..10 is refused with a message and the list gets back
// text_at_focus (its text when it got the focus); the result is false then, and the screen puts the
// focus back on the list. Also writes the timing captions for the lift point.
struct CamAdvanceResult {
    bool accepted = true;
    std::vector<int> written;  // spec numbers whose text changed
};
CamAdvanceResult UpdateCamAdvance(EngineForm& form, bool from_advance, Prompt& prompt,
                                  const std::string& text_at_focus);

// The engine section of a test as the screen would show it, so that the derivations also run on
// stored specs (the engine estimate): lists are stored as their positions ("-1" or empty = none),
// the advance list as its text.
EngineForm EngineFormFromSpecs(const TestTables& t, bool metric);
// Stores specs 0..30 back as the screen stores them: texts, list positions as whole numbers, the
// advance list's text.
void StoreEngineFormSpecs(const EngineForm& form, TestTables& t);

inline constexpr const char* kCamAdvanceRangeMessage =
    "You must enter a value between -10 and 10 for Cam Advance.";

}  // namespace corvanta
