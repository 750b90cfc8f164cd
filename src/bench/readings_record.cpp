// Recording a test point from the live readings.
#include "bench/readings_record.h"

#include <algorithm>
#include <cmath>

#include "bench/reading_display.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// Column numbers shared by the TestData cells and the main grid, which lets one put call serve
// both.
constexpr int kColRange = 2;
constexpr int kColTestPres = 3;
constexpr int kColFlowReading = 4;
constexpr int kColTestTemp = 5;
constexpr int kColFlowTemp = 6;
constexpr int kColFlow = 7;
constexpr int kColStability = 8;
constexpr int kColSwirl = 9;
constexpr int kColSwirlStability = 10;
constexpr int kColBarometer = 11;
constexpr int kColTumble = 13;
constexpr int kColTumbleStability = 14;
constexpr int kColProbe1 = 21;

double Cap(double s) { return s > 99.99 ? 99.99 : s; }

}  // namespace

// Fits a least-squares line through the readings against their order and returns the scatter
// around it, so a steady drift does not count as instability. Readings 1, 2 and 4 give slope 1.5,
// intercept 0.83 and an error of about 0.41.
void ReadingStats(const AvgReadingsTable& avg, int count, double& StdError, int column, double& Mean) {
    const int n = std::clamp(count, 0, kAvgRows);
    if (n <= 0 || column < 0 || column > 2) {
        StdError = 0;
        Mean = 0;
        return;
    }
    double sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
    for (int i = 0; i < n; ++i) {
        const double x = i;
        const double y = avg[column][i];
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
        syy += y * y;
    }
    Mean = sy / n;
    const double d = n * sxx - sx * sx;
    // Two readings always lie on their line: there is no scatter to measure (and n - 2 is 0).
    if (d == 0 || n <= 2) {
        StdError = 0;
        return;
    }
    const double b = (n * sxy - sx * sy) / d;
    const double a = (sy * sxx - sx * sxy) / d;
    const double q = (syy - a * sy - b * sxy) / (n - 2);
    // Rounding can leave q slightly below zero when the readings lie on the line, and the square
    // root would then be NaN.
    StdError = q > 0 ? std::sqrt(q) : 0;
}

int RecordAveraging(const TestTables& test, int PortVelMode, int CalibSensor) {
    // Port velocity mode and sensor calibration use a fixed averaging of 3, whatever the bench
    // spec says.
    if (PortVelMode == 1 || CalibSensor > 0) return 3;
    const long long a = RoundHalfEven(test.SpecNum(kSecBench, 8));
    return static_cast<int>(std::clamp<long long>(a, 0, kMaxAveraging));
}

PointRecording::PointRecording(int averaging) : A_(std::clamp(averaging, 0, kMaxAveraging)) {}

std::string PointRecording::AddPass(int p, bool fresh, const std::array<double, 13>& RV, double FineTestPres,
                                    int DeviceType) {
    // Comes before the early returns, so a stale reading counts even in a pass that is not stored.
    if (!fresh) all_fresh_ = false;
    if (p <= 1) return "";
    // The first pass is thrown away and pass 2 fills row 0. With averaging 3, passes 2 to 5 are
    // stored and the text runs from "0 of 3" to "3 of 3".
    const int r = p - 2;
    if (r < 0 || r > A_) return "";
    for (int j = 0; j <= 7; ++j) ReadingSums[j] += RV[j];
    AvgReadings[0][r] = DeviceType == 0 ? FineTestPres : RV[1];
    AvgReadings[1][r] = RV[7];
    // Overwritten at each stored pass, so it ends as the latest value and not an average.
    LastBoxTestTemp = RV[3];
    return Format(r, "###0") + " of " + Format(A_, "###0");
}

std::string BarometerCell(const std::string& label) {
    const std::string t = LTrim(label);
    const std::size_t blank = t.find(' ');
    return blank == std::string::npos ? t : t.substr(0, blank);
}

RecordedPoint WriteRecordedPoint(TestTables& test, const Preferences& prefs, FlowContext& ctx,
                                 const PointRecording& rec, const RecordContext& rc, int port, int row) {
    RecordedPoint out;
    // A bad port or row returns before anything is written, so the test is not marked as changed.
    if (port < 0 || port >= kPortCount || row < 1 || row > kPointCount) return out;
    auto& cells = test.TestData[port][row - 1];
    // Writes the cell and notes the same text for the grid, which keeps the two in step.
    auto put = [&](int col, const std::string& text) {
        cells[col] = text;
        out.grid.emplace_back(col, text);
    };
    auto opt = [&](int n) { return test.SpecNum(kSecTestOptions, n); };
    const auto& UF = rc.UnitFactor;
    const bool metric = prefs.PrefValues[18] > 0;
    const int n = rec.Count();

    test.TestChanged = 1;
    if (opt(8) > 0 && rc.DeviceType != 1) put(kColBarometer, BarometerCell(rc.BarometerLabel));

    double sigma = 0;
    double mean = 0;
    ReadingStats(rec.AvgReadings, n, sigma, 0, mean);
    // Converts the FlowCom's figure from centimetres to inches, to match the comparison with the
    // test pressure below.
    if (rc.DeviceType == 0) sigma /= 2.54;

    put(kColTestPres, Format(rec.Average(1) * UF[0], "###.00"));
    // Read back from the rounded text, so the stability is worked out from the pressure as
    // recorded.
    const double Pt = Val(cells[kColTestPres]);

    if (rc.FlowAsPressure == 1)
        put(kColFlowReading, Format(rec.Average(0), "###.00"));
    else
        put(kColFlowReading, Format(FlowPercent(rec.Average(0), rc.FlowPresCalibration), "###.0 "));

    if (opt(18) == 3) put(kColProbe1, Format(rec.Average(2), "###.00"));

    if (test.SpecNum(kSecBench, 0) == 6) {
        const std::string& cap = rc.RangeLabel;
        put(kColRange, cap.size() > 4 ? Trim(cap.substr(0, cap.size() - 4)) : "");
    } else {
        const std::string& txt = rc.RangeListText;
        // Drops the three letters of the direction, so "Int 3" leaves "3". A text of three
        // characters or fewer gives an empty cell.
        put(kColRange, txt.size() > 3 ? Trim(txt.substr(3)) : "");
    }

    double test_temp = 0;
    double flow_temp = 0;
    if (rc.DeviceType == 0) {
        // The FlowCom's raw counts are averaged first and converted once.
        test_temp = FlowComTemperature(rec.Average(5));
        flow_temp = FlowComTemperature(rec.Average(4));
    } else {
        test_temp = rec.LastBoxTestTemp;
        flow_temp = rec.Average(4);
    }
    put(kColTestTemp, Format(DisplayTemperature(test_temp, metric, UF), "##0.0 "));
    put(kColFlowTemp, Format(DisplayTemperature(flow_temp, metric, UF), "##0.0 "));

    // Runs after the pressures, range and temperatures are in the row, because it works out the
    // flow of the recorded point.
    out.CurrentFlow = CalcPointFlow(test, prefs, ctx, row, kRecordedPoint, port);
    if (out.CurrentFlow > kNoFlowLimit) {
        // put is not used here because the texts differ: with a flow of 100 and a port leak of 2,
        // TestData gets 102 while the grid gets 100.
        cells[kColFlow] = Format(out.CurrentFlow + Val(test.PortLeak[port]), test.FlowFmt);
        out.grid.emplace_back(kColFlow, Format(out.CurrentFlow, test.FlowFmt));
    } else {
        cells[kColFlow].clear();
        out.grid.emplace_back(kColFlow, "");
    }

    // The standard error is in inches of water: compare it with the test pressure in inches too.
    const double pt_inches = UF[0] != 0 ? Pt / UF[0] : Pt;
    // Twice the standard error as a percentage of the test pressure: 0.1 at 10 inches gives 2. A
    // pressure of zero or less gives 0 and avoids the division.
    const double s = pt_inches > 0 ? Cap(2 * sigma / pt_inches * 100) : 0;
    put(kColStability, opt(6) > 1 ? Format(s, "###.00") : "");

    double sw = 0;
    if (rec.ReadingSums[7] != 0) {
        double sigma7 = 0;
        double mean7 = 0;
        ReadingStats(rec.AvgReadings, n, sigma7, 1, mean7);
        sw = Cap(2 * sigma7 / rec.ReadingSums[7] * 100);
    }
    // Swirl and tumble both record channel 7. Swirl's stability needs option 10 above 1, while
    // tumble's is written whenever tumble is recorded.
    if (opt(10) > 0) {
        put(kColSwirl, Format(rec.Average(7), "####0"));
        put(kColSwirlStability, opt(10) > 1 ? Format(sw, "###.00") : "");
    }
    if (opt(11) > 0) {
        put(kColTumble, Format(rec.Average(7), "####0"));
        put(kColTumbleStability, Format(sw, "###.00"));
    }
    return out;
}

std::string PortVelocityText(const TestTables& test, const PointRecording& rec, const RecordContext& rc,
                             double velocity, double main_test_pres) {
    const auto& UF = rc.UnitFactor;
    const bool pressure = test.SpecNum(kSecTestOptions, 19) > 1;
    double V = pressure ? rec.Average(2) * UF[0] : velocity;
    const double t = rec.Average(1) * UF[0];
    // Velocity goes with the square root of pressure, so a reading taken at 7 is doubled for a
    // main test pressure of 28. At 3 or less the reading is left as it is.
    if (t > 3 && main_test_pres > 0) V *= std::sqrt(main_test_pres / t);
    if (pressure) return Format(V, "####.00 ");
    // The floor of 30 is applied before the conversion to display units, and a velocity below it
    // is recorded as 0.
    if (V < 30) V = 0;
    return Format(V * UF[4], "####.0 ");
}

std::string MaxedOutMessage(std::string& text, bool port_velocity_mode, int DirectionSense) {
    if (text.empty()) return "";
    // The caller's text loses its first two characters even when no message results.
    text = text.size() > 2 ? text.substr(2) : "";
    const std::string s1 =
        "\r\rThis is often caused by the pressure sensor being sized too small (too sensitive) for the pressures "
        "you are testing.";
    const std::string s2 = "\r\rThe data just recorded is Not Accurate.";
    if (port_velocity_mode) {
        if (text.find("Velocity") != std::string::npos)
            return "Your Velocity Pressure Sensor is being 'Maxed Out'." + s1 + s2;
        return "";
    }
    const bool flow = text.find("Flow") != std::string::npos;
    if (!flow && text.find("Test") == std::string::npos) return "";
    // Only the part before the first " ~ " goes into the message; without that mark the whole text
    // is used.
    const size_t cut = text.find(" ~ ");
    std::string msg = Trim(cut == std::string::npos ? text : text.substr(0, cut)) + s1;
    if (flow && DirectionSense == 1)
        msg += "\r\rThis situation can also be caused by sizing the flow orifice in the Altiva System too small for "
               "the amount of flow your system is producing.";
    return msg + s2;
}

void MoveToNextPoint(int NumPoints, int& row, int& top_row, int& DelayedRecord) {
    // After the last point both the row and the top row go back to 1 and the delayed recording
    // ends; otherwise only the row changes.
    if (row >= NumPoints) {
        row = 1;
        top_row = 1;
        DelayedRecord = 0;
    } else {
        ++row;
    }
}

}  // namespace corvanta
