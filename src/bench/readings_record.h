// Recording a test point from the live readings: the passes and sums, the stability statistic,
// the texts written into the test's data columns, port-velocity probe points, the maxed-out
// message and the move to the next point.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "calc/corrected_flow.h"
#include "model/preferences.h"
#include "model/test_tables.h"

namespace corvanta {

inline constexpr int kAvgRows = 106;
inline constexpr int kMaxAveraging = kAvgRows - 1;

// AvgReadings(column, row): column 0 test pressure, 1 swirl or tumble, 2 unused.
using AvgReadingsTable = std::array<std::array<double, kAvgRows>, 3>;

// Least-squares line through rows 0..count-1 of a column: the standard error of the readings
// about the line (0 for fewer than three readings or a perfect line) and their mean.
void ReadingStats(const AvgReadingsTable& avg, int count, double& StdError, int column, double& Mean);

// The averaging setting A of a recording: 3 in port-velocity and calibration mode, else bench
// spec 8 rounded, clamped to 0..105.
int RecordAveraging(const TestTables& test, int PortVelMode, int CalibSensor);

// The passes of one recording: pass 1 settles, passes 2..A+2 are summed.
class PointRecording {
public:
    explicit PointRecording(int averaging);

    int Averaging() const { return A_; }
    int Count() const { return A_ + 1; }
    int Passes() const { return A_ + 2; }

    // Adds pass p (1-based). fresh: the reading brought new values. Returns the counter text for
    // Label1(0) ("r of A"), or "" for the settling pass.
    std::string AddPass(int p, bool fresh, const std::array<double, 13>& ReadingValue, double FineTestPres,
                        int DeviceType);

    // Every pass brought new values.
    bool AllFresh() const { return all_fresh_; }
    double Average(int channel) const { return ReadingSums[channel] / Count(); }

    std::array<double, 11> ReadingSums{};
    AvgReadingsTable AvgReadings{};
    double LastBoxTestTemp = 0;  // ReadingValue(3) of the last box reading

private:
    int A_ = 0;
    bool all_fresh_ = true;
};

// The screen's values a normal point needs.
struct RecordContext {
    int DeviceType = 0;
    int FlowAsPressure = 0;
    double FlowPresCalibration = 0;
    std::array<double, 5> UnitFactor{1, 1, 0, 1, 1};
    std::string BarometerLabel;  // Label1(8)
    std::string RangeLabel;      // Label1(10) (bench type 6)
    std::string RangeListText;   // Combo1(1)'s text
};

// What a normal point wrote: the data-column texts, in the order written, for the grid (the
// grid's flow cell shows the flow without the port's leakage), and the point's flow.
struct RecordedPoint {
    std::vector<std::pair<int, std::string>> grid;  // data column, text
    double CurrentFlow = kNoFlowData;
};

// Writes a normal point into TestData at port and row and marks the test changed.
RecordedPoint WriteRecordedPoint(TestTables& test, const Preferences& prefs, FlowContext& ctx,
                                 const PointRecording& rec, const RecordContext& rc, int port, int row);

// The text of one probe position in a port-velocity survey. velocity: CalcVelocity's result in
// ft/s (ignored when the probe pressure is recorded); main_test_pres: Label2(4) of the main window.
std::string PortVelocityText(const TestTables& test, const PointRecording& rec, const RecordContext& rc,
                             double velocity, double main_test_pres);

// The message for the maxed-out warnings collected by a recording ("" for none); removes the
// leading " ~" from MaxedOutText as the recording does.
std::string MaxedOutMessage(std::string& MaxedOutText, bool port_velocity_mode, int DirectionSense);

// The row after a recorded point: the next row, or row 1 (with the top row 1 and no delayed
// recording) after the last point.
void MoveToNextPoint(int NumPoints, int& row, int& top_row, int& DelayedRecord);

// The barometer cell of a recorded point: the number the barometer label shows, without its unit
// mark ("29.92 ''" gives "29.92").
std::string BarometerCell(const std::string& label);

}  // namespace corvanta
