// The readings screen's build for one opening: frames shown and where, captions, the point,
// range, probe-position and velocity-lift lists, the reading floor and flow mode, the swirl
// calibration, and the fitted height. The screen applies the result to its widgets.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/combo_lists.h"
#include "model/preferences.h"
#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

inline constexpr int kFlowComFrames = 13;
inline constexpr int kFrameWidth = 1335;
inline constexpr int kFrameHeight = 615;
inline constexpr int kLabel4Top = 2640;

struct FramePlace {
    bool visible = true;
    int left = 0;
    int top = 0;
    std::string caption;
};

// One entry of the range list: its text and the range number it stands for (entries of ranges
// without a flow are left out, so the position is not the range number).
struct RangeEntry {
    std::string text;
    int range = 0;
};

struct VelocityLiftEntry {
    std::string text;  // "nn lift" & LenUnit
    int row = 0;
};

struct LayoutInputs {
    int DeviceType = 0;
    int CalibSensor = 0;
    int OrificeBench = 0;
    std::string OtherDataText;      // the bench's "Other Data" choice
    int FlowComHeight0 = 3975;      // the screen height at the first activation of the run
    bool tip28_shown = true;        // TipShown(28)
    std::function<bool(int row)> probe_cell_open;  // ProbeCellOpen(row, 22)
    std::function<void()> show_tip28;              // the tip window; empty while there is none
};

struct ReadingsLayout {
    std::array<FramePlace, kFlowComFrames> Frame;
    std::vector<std::string> PointList;
    std::vector<RangeEntry> RangeList;
    std::string RangePrefix;
    int RangeColor = 9;             // palette: 9 light blue (intake), 12 light red (exhaust)
    bool RangeListVisible = true;
    bool Label10Visible = false;
    std::vector<std::string> ProbeList;
    std::vector<VelocityLiftEntry> VelocityLiftList;
    bool PortVelocityMenuVisible = false;
    int ChanCount = 6;
    int FlowAsPressure = 0;
    double MinFlowReading = 5;
    int DirectionSense = 0;
    double SwirlCalOffset = 0;
    double SwirlCalFactor = 1;
    double SwirlDeadBand = 30;
    std::string CalibSensorName;
    int Height = 3975;
    int Label4Top = kLabel4Top;
};

// Builds the layout; shows the set-up messages through prompt and may set test options 7 and 8
// to "1" (a box on bench type 8 or 9). DirectionSense comes in as Load left it.
ReadingsLayout BuildReadingsLayout(TestTables& test, const Preferences& prefs, const LayoutInputs& in,
                                   int DirectionSense, Prompt& prompt);

// The real range number of a range list entry; 0 outside the list.
int RangeOfEntry(const ReadingsLayout& layout, int index);
// The list position of range r; -1 when the list holds no entry for it.
int EntryOfRange(const ReadingsLayout& layout, int range);

// Safe lookups of texts indexed by a spec value: outside the table gives "".
std::string TableText(const std::vector<std::string>& table, double index);

// The text of the bench's "Other Data" choice (bench spec 9's list entry): " " for a negative
// choice (none made), "" for an index the list does not hold or a list that cannot be read.
std::string OtherDataChoice(Prompt& prompt, const ComboSource& source, ComboTable& ComboList, double spec9);

}  // namespace corvanta
