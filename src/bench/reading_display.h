// The checks and display of one reading on the readings screen's value labels, and the live
// values read back from those labels. The label texts are an interface: the live corrected flow
// and the recording of a test point read them back as numbers.
#pragma once

#include <array>
#include <string>

#include "calc/corrected_flow.h"
#include "model/preferences.h"
#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

// Metric display factors: pressure, temperature factor, temperature offset, flow, velocity.
using UnitFactors = std::array<double, 5>;
UnitFactors MakeUnitFactors(bool metric);

// What the display step reads and writes of the readings screen.
struct ReadingDisplay {
    // Label1(0..10): the value labels (0 is the counter/heading label, written by the recording).
    std::array<std::string, 11> Label1;
    bool Label10FontSet = false;     // Label1(10) switched to font size 12 (bench type 6)
    bool SwirlVisible = false;       // Label1(7) is shown

    int DeviceType = 0;              // 0 FlowCom, 1 first box model, 2 second box model
    int OMIIMode = 2;
    int ChanCount = 6;
    int FlowAsPressure = 0;
    double MinFlowReading = 5;
    double FlowPresCalibration = 0;
    double FlowComRangeFlow = 0;
    std::string FlowComSide = "Int";
    double SwirlCalOffset = 0;
    double SwirlCalFactor = 1;
    double SwirlZeroOffset = 0;
    double SwirlDeadBand = 30;
    double SwirlBeforeZero = 0;
    int DirectionSense = 0;
    UnitFactors UnitFactor{1, 1, 0, 1, 1};

    double BarometerInches = 0;      // the barometer of the latest reading, inches of mercury
    double CurrentFlow = kNoFlowData;
    double LiveRange = 0;            // real range number of the range list's entry (not its position)

    int BaroWarned = 0;              // cleared at every opening
    int TestMaxWarned = 0;
    int FlowMaxWarned = 0;
    int* BaroVelWarned = nullptr;    // once per run: points at the link state's flag
};

struct DisplayCall {
    int mode = 0;           // TakeReading's mode (2: range/direction change, no barometer message)
    int RecordRequest = 0;
    int PortVelMode = 0;
    int PairMode = 0;
    int row = 1;            // the main grid's current row
};

// Writes the value labels from ReadingValue, gives the warnings, and works out the port velocity
// and the live corrected flow (CurrentFlow). The labels are in the test's units (the barometer in
// millimetres of mercury and the temperatures in degrees C when metric). ReadingValue(7) becomes the displayed swirl, and
// ReadingValue(2) the port velocity in display units with the port-map probe option.
void DisplayReading(ReadingDisplay& d, std::array<double, 13>& ReadingValue, const TestTables& test,
                    const Preferences& prefs, FlowContext& ctx, Prompt& prompt, const DisplayCall& call);

// The live reading as the labels show it (the flow calculation's live mode).
LiveReading LiveFromLabels(const ReadingDisplay& d, const TestTables& test, int row);

// The FlowCom's temperature channel: degrees F from the raw converter count.
double FlowComTemperature(double count);

// A temperature of the electronics (degrees F) in the test's units, limited at 0 F before the
// conversion.
double DisplayTemperature(double fahrenheit, bool metric, const UnitFactors& UnitFactor);

// The flow-pressure text without the " %" suffix: percentage of the manometer's full scale, or
// the pressure itself. A full scale of 0 gives 0 (the bench counts as not flowing).
double FlowPercent(double flow_pressure, double full_scale);

}  // namespace corvanta
