// The readings screen's layout for one opening.
#include "bench/readings_layout.h"

#include "model/text_conv.h"

namespace corvanta {

namespace {

// Left and top of each frame, in frame order: three columns 1440 apart and rows 660 apart, a
// little more than a frame's width and height. Entries 0 and 12 share one place, so frame 12 has
// to stay hidden while frame 0 shows.
constexpr std::array<std::array<int, 2>, kFlowComFrames> kPlaces = {{{120, 0},
                                                                      {1560, 0},
                                                                      {3000, 0},
                                                                      {3000, 660},
                                                                      {1560, 1320},
                                                                      {120, 1320},
                                                                      {3000, 1320},
                                                                      {3000, 1980},
                                                                      {1560, 660},
                                                                      {120, 1980},
                                                                      {1560, 1980},
                                                                      {120, 660},
                                                                      {120, 0}}};

// Starting captions, in the same frame order as kPlaces; BuildReadingsLayout replaces some of them
// to suit the units, the bench type and the test options.
const char* const kCaptions[kFlowComFrames] = {
    "Set Test Pres.", "Act.Test Pres.", "Flow Range",     "Flow Reading", "Flow Temp (T2).",
    "Test Temp (T1)", "Corr. CFM Flow", "Swirl",          "Valve Lift",   "Port Velocity",
    "Barometer",      "Data Point",     "Velocity Point"};

std::string NotSelectedMessage(const std::string& n) {
    return "You have asked to record " + n + ", but have not selected " + n +
           " as being present in the Flow Bench Specs menu.  " + n +
           " readings will not be recorded.\r\rTo correct this, click on Close at the top left of the FlowCom "
           "screen.  Then, either click on Test Options at the top of the Main Screen and select Not to Record " +
           n + ", or click on Flow Bench at the top of the Main Screen and select one of the " + n +
           " options for Other Data in the Electronics section.";
}

std::string ZeroCalibrationMessage(const std::string& n) {
    return "You have asked to record " + n + ", but the Calibration numbers are zero.  " + n +
           " readings will be inaccurate.\r\rTo correct this, click on Close at the top left of the FlowCom "
           "screen.  Then, click on Flow Bench at the top of the Main Screen.  Click on the See Details "
           "(calibration) button to get into the Calibration screen to do a calibration.";
}

}  // namespace

// Works in one pass where later steps read earlier results: captions first, then which frames
// show, then the moves into places left free, and last the height. Moving a step up can make it
// test a frame whose visibility is not yet settled.
ReadingsLayout BuildReadingsLayout(TestTables& test, const Preferences& prefs, const LayoutInputs& in,
                                   int DirectionSense, Prompt& prompt) {
    ReadingsLayout L;
    L.DirectionSense = DirectionSense;
    for (int i = 0; i < kFlowComFrames; ++i) {
        L.Frame[i].left = kPlaces[i][0];
        L.Frame[i].top = kPlaces[i][1];
        L.Frame[i].caption = kCaptions[i];
    }
    if (prefs.Metric()) L.Frame[6].caption = "Corr. LPS Flow";
    auto& F = L.Frame;
    const double t = test.SpecNum(kSecBench, 0);
    // Reads the table at each call, so a test option changed further down is seen by the tests
    // after it.
    auto opt = [&](int n) { return test.SpecNum(kSecTestOptions, n); };

    F[8].caption = (prefs.PrefValues[21] == 1 && opt(14) == 3) ? "Set Pres " + test.PresUnit : "Valve Lift";

    if (t == 6) {
        F[2].caption = "Full Scale CFM";
        L.RangeListVisible = false;
        L.Label10Visible = true;
    } else {
        F[2].caption = "Range";
    }

    for (int i = 1; i <= test.NumPoints; ++i) L.PointList.push_back(Format(i, "##"));

    F[12].visible = false;
    // Ten channels are used only with a box model and test option 8 on; every other case stays at
    // six.
    L.ChanCount = ((in.DeviceType == 1 || in.DeviceType == 2) && opt(8) > 0) ? 10 : 6;

    // During a sensor calibration the velocity-lift and probe lists stay empty and the port
    // velocity menu stays hidden.
    if (opt(18) > 0 && in.CalibSensor == 0) {
        const int port = test.CurPort;
        for (int i = 1; i <= test.NumPoints; ++i) {
            // The callback is tested before it is called, since calling an empty std::function
            // throws. Closed probe cells are skipped, so each entry carries its own row number;
            // rows count from 1 but TestData from 0.
            if (in.probe_cell_open && in.probe_cell_open(i) && port >= 0 && port < kPortCount)
                L.VelocityLiftList.push_back(
                    {Format(i, "##") + " " + Trim(test.TestData[port][i - 1][0]) + test.LenUnit, i});
        }
        for (int i = 1; i <= 9; ++i) L.ProbeList.push_back("#" + Str(i));
        L.PortVelocityMenuVisible = opt(18) != 3;
    }

    L.RangePrefix = test.IntExh == 1 ? "Exh " : "Int ";
    L.RangeColor = test.IntExh == 1 ? 12 : 9;
    // Bench types 1 and 2 list nine ranges without looking at their flows; the other types list a
    // range only when its flow is above zero.
    if (t == 1 || t == 2) {
        for (int i = 1; i <= 9; ++i) L.RangeList.push_back({L.RangePrefix + std::to_string(i), i});
    } else {
        const int n = (t == 8 || t == 9 || t == 10) ? 1 : (t == 7 ? 7 : 6);
        // Intake flows start at bench spec 11 and exhaust flows at 18, so range 3 is spec 13 or
        // 20. Seven intake ranges end at 17, just short of the exhaust block.
        const int base = test.IntExh == 1 ? 17 : 10;
        for (int i = 1; i <= n; ++i)
            if (test.SpecNum(kSecBench, base + i) > 0) L.RangeList.push_back({L.RangePrefix + std::to_string(i), i});
        // Bench type 10 overrides the direction sense passed in.
        if (t == 10) L.DirectionSense = 1;
    }

    if (in.CalibSensor == 0 && opt(7) > 0 && t == 6 && !in.tip28_shown && in.show_tip28) in.show_tip28();

    if (in.OrificeBench == 1) {
        F[4].visible = true;
        F[5].visible = true;
    } else {
        F[4].visible = false;
        F[5].visible = opt(7) >= 1;
    }
    F[9].visible = opt(18) >= 1;

    // Swirl or tumble.
    auto take_cal = [&](int off) {
        // The offset sits at the given calibration spec and the factor right after it: 15 and 16
        // for swirl, 18 and 19 for tumble.
        L.SwirlCalOffset = test.SpecNum(kSecCalibration, off);
        L.SwirlCalFactor = test.SpecNum(kSecCalibration, off + 1);
    };
    // Calibrating swirl or tumble skips the "Other Data" check and the zero-calibration message,
    // and drops the dead band from 30 to 0.
    if (in.CalibSensor == 6 || in.CalibSensor == 7) {
        L.CalibSensorName = in.CalibSensor == 6 ? "Swirl" : "Tumble";
        F[7].visible = true;
        F[7].caption = L.CalibSensorName;
        take_cal(in.CalibSensor == 6 ? 15 : 18);
        L.SwirlDeadBand = 0;
    } else if (in.CalibSensor == 0) {
        if (!(opt(10) > 0) && !(opt(11) > 0)) {
            F[7].visible = false;
        } else {
            // Swirl wins when both swirl and tumble are asked for.
            L.CalibSensorName = opt(10) > 0 ? "Swirl" : "Tumble";
            F[7].caption = L.CalibSensorName;
            F[7].visible = true;
            // The comparison ignores case. Without a match the user is told, the frame is hidden
            // and the swirl calibration keeps its defaults of offset 0 and factor 1.
            if (!Contains(UCase(in.OtherDataText), UCase(L.CalibSensorName))) {
                prompt.Message(NotSelectedMessage(L.CalibSensorName), "", Buttons::OK);
                F[7].visible = false;
            } else {
                take_cal(opt(10) > 0 ? 15 : 18);
                // Only both numbers being zero counts as not calibrated, as an offset of 0 alone
                // can be a real result. The frame stays shown after the message.
                if (L.SwirlCalOffset == 0 && L.SwirlCalFactor == 0)
                    prompt.Message(ZeroCalibrationMessage(L.CalibSensorName), "", Buttons::OK);
                L.SwirlDeadBand = 30;
            }
        }
    }
    // The left of frame 0 and the top of frame 6 make up frame 5's place, which is free only while
    // frame 5 is hidden.
    if (F[7].visible && !F[5].visible) {
        F[7].left = F[0].left;
        F[7].top = F[6].top;
    }

    L.FlowAsPressure = 0;
    // Looks at the caption chosen above, so frame 8's caption must be set before this line.
    L.MinFlowReading = Contains(F[8].caption, "Set Pres") ? 0.5 : 5;

    if (in.DeviceType == 1 || in.DeviceType == 2) {
        F[10].visible = false;
        if (in.CalibSensor == 0) {
            if (test.SpecNum(kSecCalibration, 1) == 0) {
                L.CalibSensorName = "Flow Pressure (inclined manometer)";
                prompt.Message(ZeroCalibrationMessage(L.CalibSensorName), "", Buttons::OK);
            }
            if (test.SpecNum(kSecCalibration, 4) == 0) {
                L.CalibSensorName = "Test Pressure (vertical manometer)";
                prompt.Message(ZeroCalibrationMessage(L.CalibSensorName), "", Buttons::OK);
            }
        }
        if (t == 8 || t == 9) {
            L.FlowAsPressure = 1;
            L.MinFlowReading = 0.02;
            // These options are stored as text; the opt(8) test below then finds option 8 on and
            // shows the barometer frame.
            test.Spec(kSecTestOptions, 7) = "1";
            test.Spec(kSecTestOptions, 8) = "1";
        } else if ((t == 7 || t == 10) && test.SpecNum(kSecBench, 5) == 0) {
            L.FlowAsPressure = 1;
            L.MinFlowReading = test.SpecNum(kSecBench, 3) * (t == 7 ? 0.01 : 0.1);
        }
        // A recorded barometer is shown, whatever the probe option (the frames never share a place).
        if (opt(8) > 0) F[10].visible = true;
        // Frame 10 lies in frame 4's column, so raising it to frame 6's row puts it exactly in the
        // hidden frame 4's place.
        if (!F[4].visible) {
            F[10].visible = true;
            F[10].top = F[6].top;
        }
    } else {
        // When this preference is not set and frame 4 is shown, frame 10 keeps its default place
        // in the bottom row.
        if (prefs.PrefValues[16] == 1) {
            F[10].visible = false;
        } else if (!F[4].visible) {
            F[10].visible = true;
            F[10].top = F[6].top;
        }
    }

    // Frame 9 takes the same free place as the swirl frame does above, so it must come second and
    // give way when frame 7 is shown.
    if (F[9].visible && !F[5].visible && !F[7].visible) F[9].top = F[6].top;

    L.Height = in.FlowComHeight0;
    L.Label4Top = kLabel4Top;
    // Only frames 7, 9 and 10 can lie in the bottom row. Each leaves it empty when hidden or moved
    // up to frame 6's row; with all three gone, a height of 3975 shrinks to 3255.
    auto empty_place = [&](int i) { return !F[i].visible || F[i].top == F[6].top; };
    if (empty_place(10) && empty_place(7) && empty_place(9)) {
        L.Height = in.FlowComHeight0 - 720;
        L.Label4Top = kLabel4Top - 680;
    }
    return L;
}

int RangeOfEntry(const ReadingsLayout& layout, int index) {
    if (index < 0 || index >= static_cast<int>(layout.RangeList.size())) return 0;
    return layout.RangeList[index].range;
}

// Searches by range number because left-out ranges shift the positions: with ranges 2 and 3
// listed, range 3 is at position 1.
int EntryOfRange(const ReadingsLayout& layout, int range) {
    for (size_t i = 0; i < layout.RangeList.size(); ++i)
        if (layout.RangeList[i].range == range) return static_cast<int>(i);
    return -1;
}

std::string TableText(const std::vector<std::string>& table, double index) {
    // Written as a negated test so that a NaN index is refused too. A fraction is cut off, so 2.9
    // reads entry 2.
    if (!(index >= 0) || index >= static_cast<double>(table.size())) return "";
    return table[static_cast<size_t>(index)];
}

std::string OtherDataChoice(Prompt& prompt, const ComboSource& source, ComboTable& ComboList, double spec9) {
    const std::vector<std::string> entries = ComboEntries(prompt, source, ComboList, kSecBench, 9);
    if (spec9 < 0) return " ";
    return TableText(entries, spec9);
}

}  // namespace corvanta
