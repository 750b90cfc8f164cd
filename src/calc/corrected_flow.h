// The corrected flow of one recorded test point or of the live reading: the range flow scaled by
// the flow-pressure reading, the corrections of the bench kind, the conversion from the measured
// to the test's test pressure, and the port's leakage.
#pragma once

#include <string>

#include "model/flow_context.h"
#include "model/lift_points.h"
#include "model/preferences.h"
#include "model/test_tables.h"

namespace corvanta {

inline constexpr int kRecordedPoint = 0;  // CalcPointFlow mode: TestData of the port and point
inline constexpr int kLiveReading = 1;    // CalcPointFlow mode: the readings screen's live values

// The live values of the readings screen, in the test's units. Take the place of the recorded
// cells in the live mode.
struct LiveReading {
    double range = 0;        // range number (for bench type 6 unused: see range_flow)
    double test_pres = 0;    // measured test pressure
    double flow_reading = 0; // flow-pressure reading (percent of full scale or a pressure)
    double flow_temp = 0;
    double test_temp = 0;
    double barometer = 0;
    double range_flow = 0;   // full-scale flow of the range (bench type 6)
    double set_pres = 0;     // the row's set test pressure in set-pressure mode
};

// Sets OrificeBench, FlowPresInUnits and FlowPresRef from the bench specs as the main window's
// SetColumnTexts does (which additionally writes the linear manometer's full scale into bench
// spec 3; here that value is used directly).
void DeriveFlowFlags(const TestTables& test, FlowContext& ctx);

// The bench test correction factor: Val(CorrFactor) for an orifice bench other than bench type 0
// when it is not 0, otherwise 1.
double GetCorrFactor(const TestTables& test, const FlowContext& ctx);

// The corrected flow of point (1..30) of port (0..16) on side test.IntExh, leakage subtracted, or
// kNoFlowData (-999) for a point without usable data, 0 for a test pressure below the bench's
// minimum (or a live reading without a range flow). mode kRecordedPoint reads TestData;
// kLiveReading takes the readings from live (which must then be given). Writes ctx.FlowPresRef
// only when it was 0.
double CalcPointFlow(const TestTables& test, const Preferences& prefs, FlowContext& ctx, int point,
                     int mode, int port, const LiveReading* live = nullptr);

// The recorded points' corrected flows of port test.CurPort, as the valve lift refresh asks for them.
PointFlowFn RecordedPointFlows(const TestTables& test, const Preferences& prefs, FlowContext& ctx);

}  // namespace corvanta
