/*
 * Decides what the entries of the test options screen mean and writes them into the test's tables,
 * working on a vector of field values indexed by spec number. The closing checks come first: they
 * may ask through the Prompt, and a Yes lowers NumPoints at once. The store then relies on that
 * lowered number to tell a confirmed reduction from one still to be asked about. The store that
 * keeps flows wraps the plain one, compares the CFM choice before and after it, and converts
 * column 7 and the port leakages when the choice crosses into or out of typed flows.
 */
#include "specs/test_options.h"

#include <algorithm>
#include <cmath>

#include "calc/corrected_flow.h"
#include "model/data_columns.h"
#include "model/lift_points.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr const char* kCloseAnywayTitle = "Close This Menu Anyway ?";
constexpr int kNoIsDefault = 2;

// Returns a reference in both cases, so the fallback has to be static; a vector shorter than the
// spec number yields a default field instead of a read past the end. For a field that exists, the
// reference lasts only as long as the vector is left unchanged.
const SpecFieldValue& Field(const std::vector<SpecFieldValue>& fields, int spec) {
    static const SpecFieldValue empty;
    return spec >= 0 && spec < static_cast<int>(fields.size()) ? fields[spec] : empty;
}

int Choice(const std::vector<SpecFieldValue>& fields, int spec) { return Field(fields, spec).list_index; }
const std::string& Text(const std::vector<SpecFieldValue>& fields, int spec) { return Field(fields, spec).text; }

// Asks about one velocity lift; false when the user wants the screen kept open.
bool VelocityLiftAccepted(const std::vector<SpecFieldValue>& fields, int spec, int which, Prompt& prompt) {
    const std::string& lift_text = Text(fields, spec);
    const double lift = Val(lift_text);
    const double step = std::fabs(Val(Text(fields, kOptStep)));
    const double max = Val(Text(fields, kOptMaxLift));
    // Zero is told apart only to choose the wording of the question. The match would refuse it as
    // well, because it demands a lift above 0.
    const bool zero = lift == 0;
    if (!zero && VelocityLiftMatches(lift, step, max)) return true;
    const std::string caption = VelocityLiftCaption(which, Choice(fields, kOptLiftPattern));
    const Answer answer = prompt.Message(VelocityLiftQuestion(caption, lift_text, zero), kCloseAnywayTitle,
                                         Buttons::YesNo, Icon::None, kNoIsDefault);
    // Yes accepts the screen as it stands: the entry is neither corrected nor cleared. Any other
    // answer leads to the hint below and keeps the screen open.
    if (answer == Answer::Yes) return true;
    prompt.Message(
        "Either select to Not record Port Velocity, or change the settings for Valve Lifts in the Port Velocity "
        "section.",
        "", Buttons::OK);
    return false;
}

}  // namespace

void PrepareTestOptionsLoad(TestTables& test, const Preferences& prefs) {
    // This is a reference into the test, so the assignment below rewrites the stored option
    // itself. With the preference at 0 a stored "3" becomes "0"; the other patterns are left
    // alone.
    std::string& pattern = test.Spec(kSecTestOptions, kOptLiftPattern);
    if (prefs.PrefValues[21] == 0 && Val(pattern) == kPatternSetPressure) pattern = "0";
}

// Take this before any store: storing overwrites the option, and the closing checks need the
// earlier choice to notice that typed flows are being left.
int LoadedCfmMode(const TestTables& test) { return CInt(test.SpecNum(kSecTestOptions, kOptCfmFlow)); }

std::string VelocityLiftCaption(int which, int pattern_index) {
    const char* what = pattern_index == kPatternLD ? "L/D" : "Lift";
    return std::string(which == 0 ? "First " : "Second ") + what + " to Record Velocity";
}

TestOptionsLayout TestOptionsLayoutFor(int tumble_index, int pattern_index, int probe_index) {
    TestOptionsLayout out;
    out.tumble_settings = tumble_index >= 2;
    out.first_lift_caption = VelocityLiftCaption(0, pattern_index);
    out.second_lift_caption = VelocityLiftCaption(1, pattern_index);
    out.test_pressures = pattern_index != kPatternSetPressure;
    // The choices do not build on each other, so each case sets its full group. Choice 2 opens
    // both lifts, choice 3 opens the two probe lists but no lift, and choice 6 falls to the
    // default branch and opens the first lift only.
    switch (probe_index) {
        case 1:
            out.probe_type = true;
            out.probe_data_type = true;
            out.first_lift = true;
            break;
        case 2:
            out.probe_type = true;
            out.probe_data_type = true;
            out.first_lift = true;
            out.second_lift = true;
            break;
        case 3:
            out.probe_type = true;
            out.probe_data_type = true;
            break;
        default:
            if (probe_index >= 5) {
                out.probe_type = true;
                out.probe_data_type = true;
                out.first_lift = true;
            }
            // 0, 4 and no choice: nothing to measure at a lift; the type list stays as it is.
            break;
    }
    return out;
}

void AdjustTestOptionLimits(SpecLimits& limits, int spec, bool metric, int pattern_index) {
    // Set takes the upper limit first and the lower one second. Outside metric units the lift
    // limits stay as they were passed in. With metric units and the set-pressure pattern a lift
    // takes the second pair, 2.5 to 500, since only the L/D pattern has its own.
    if (metric && (spec == kOptFirstVelLift || spec == kOptSecondVelLift)) {
        if (pattern_index == kPatternLD)
            limits.Set(spec, 1.5f, 0.025f);
        else
            limits.Set(spec, 500.0f, 2.5f);
    }
    // This does not look at spec or at the units: both limits are replaced whichever field is
    // about to be checked, so step and largest setting cannot be held to lift-sized limits.
    if (pattern_index == kPatternSetPressure) {
        limits.Set(kOptStep, 500.0f, 1.0f);
        limits.Set(kOptMaxLift, 500.0f, 1.0f);
    }
}

// Works from the entries as they stand on the screen, so the preview follows edits that have not
// been stored yet, and it writes nothing to the test.
std::string LiftPreviewText(const std::vector<SpecFieldValue>& fields) {
    const LiftRule rule = LiftRuleFromEntries(Text(fields, kOptMaxLift), Text(fields, kOptStep),
                                              Choice(fields, kOptZeroLift), Choice(fields, kOptLiftPattern));
    return LiftPattern(rule).text;
}

bool VelocityLiftMatches(double lift, double step, double max) {
    step = std::fabs(step);
    // The tests are written as negations so that a NaN is refused too; comparing it directly with
    // <= 0 would let it through.
    if (!(step > 0) || !(max > 0) || !(lift > 0)) return false;
    // Whole steps up to the largest lift; at most the 30 rows a test can hold, plus a margin.
    for (int k = 1; k <= 1000 && k * step <= max + 0.001; ++k) {
        // With step 0.1 and max 0.5, a lift of 0.302 matches at k = 3, being 0.002 away. A lift of
        // 0.305 is 0.005 from 0.3 and 0.095 from 0.4, so it fails. The 0.001 added to max keeps
        // the last step, here k = 5, from being lost to rounding.
        if (std::fabs(k * step - lift) < 0.003) return true;
    }
    return false;
}

// The lift is quoted as the user typed it, and only when zero is false; for a zero lift lift_text
// is not used at all.
std::string VelocityLiftQuestion(const std::string& caption, const std::string& lift_text, bool zero) {
    const std::string what = zero ? caption + " is set to Zero"
                                  : caption + " setting of " + lift_text +
                                        " is not within .002'' of a valve lift setting you have set";
    const std::string need =
        zero ? "a number for " + caption : std::string("a number equal to one of the valve lift settings which will be generated");
    return "You have selected to record Port Velocity, but " + what +
           ".  You will not be able to record Port Velocity unless you enter " + need + ".\r\r" +
           "Do you want to return to the Main Screen, and Close this menu anyway?";
}

bool ChecksFirstVelocityLift(int probe_index) { return probe_index == 1 || probe_index == 2 || probe_index == 5; }
bool ChecksSecondVelocityLift(int probe_index) { return probe_index == 2; }

int RowsOfData(const std::string& rows_text, int current_points) {
    // The limits apply to the current number as well as to a typed one. An entry of "40" gives 30
    // and "3" gives 5; an empty field gives 12 for a test of 12 points but 5 for a test of 3.
    const int rows = Trim(rows_text).empty() ? current_points : CInt(Val(rows_text));
    return std::clamp(rows, kMinRowsOfData, kMaxRowsOfData);
}

TestOptionsCloseResult TestOptionsClosingChecks(TestTables& test, const std::vector<SpecFieldValue>& fields,
                                                int loaded_cfm_mode, Prompt& prompt) {
    TestOptionsCloseResult out;

    // Rows of data: any reduction below the last row that holds data is asked about.
    const std::string& rows_text = Text(fields, kOptRows);
    const int rows = RowsOfData(rows_text, test.NumPoints);
    // Only a reduction can cost data. An equal or larger number goes straight on to the lift
    // checks, and NumPoints is raised later by the store.
    if (rows < test.NumPoints) {
        int last = 0;
        int most = 0;
        FindDataExtent(test, test.NumPoints, last, most);
        // With 20 points and data down to row 12, an entry of 15 removes only blank rows and
        // passes without a question, while an entry of 10 asks.
        if (rows < last) {
            // The user sees the typed text unless the limits changed the number: for an entry of
            // "3" the question speaks of 5, the number that would really be used.
            const std::string shown_rows = Val(rows_text) == rows ? rows_text : PlainNum(rows);
            const std::string text = "You have reduced the number of rows of data from " + Str(test.NumPoints) +
                                     " to " + shown_rows + ".  However, there is data in " + Str(last) + " rows." +
                                     "\r\r  Do you want the data in the last rows deleted?\r\r" +
                                     "If the current data was compressed (blank rows eliminated), it would shrink to" +
                                     Str(most) + " rows.";
            const Answer answer = prompt.Message(text, "Delete Some Rows ?", Buttons::YesNoCancel);
            if (answer == Answer::Yes) {
                // The rows beyond stay in TestData; the grid and the file cover 1..NumPoints.
                test.NumPoints = rows;
                // This stays true even when a later check keeps the screen open, because NumPoints
                // has already been lowered. A caller has to act on it whatever close says.
                out.rows_changed = true;
            } else {
                // No and Cancel both keep the screen open and the rows intact; only No also gets
                // advice on which number to enter.
                if (answer == Answer::No) {
                    prompt.Message("Increase the spec 'Number of Rows of Data' to" + Str(last) +
                                       " or higher, then click on 'Back' to return to the Main Screen.",
                                   "", Buttons::OK);
                }
                out.close = false;
                return out;
            }
        }
    }

    // Port velocity lifts.
    const int probe = Choice(fields, kOptProbe);
    // The choice is tested before the question is put, so a probe choice without a lift asks
    // nothing. A refusal returns at once, which keeps a second lift question from following the
    // first.
    if (ChecksFirstVelocityLift(probe) && !VelocityLiftAccepted(fields, kOptFirstVelLift, 0, prompt)) {
        out.close = false;
        return out;
    }
    if (ChecksSecondVelocityLift(probe) && !VelocityLiftAccepted(fields, kOptSecondVelLift, 1, prompt)) {
        out.close = false;
        return out;
    }

    // Leaving the mode in which the flows are typed.
    if (Choice(fields, kOptCfmFlow) != kCfmEnteredDirectly && loaded_cfm_mode == kCfmEnteredDirectly) {
        const Answer answer = prompt.Message(
            "You have selected to calculate CFM from Data Entries, which was previously set to Enter CFM Directly.  "
            "This change will erase all current CFM entries, as there will be no Range, Pressure, etc Data Entries to "
            "calculate CFM from.\r\r"
            "Do you still want to return to the Main Screen, erase any current CFM entries, and Close this menu "
            "anyway?",
            kCloseAnywayTitle, Buttons::YesNo, Icon::None, kNoIsDefault);
        if (answer != Answer::Yes) {
            prompt.Message("The CFM Spec will be switched back to 'Enter CFM Directly'.", "", Buttons::OK);
            // The list on the screen is not touched here; the caller has to set it back when it
            // sees this flag.
            out.cfm_back_to_direct = true;
            out.close = false;
        }
    }
    return out;
}

// All four conditions must hold. A CFM Flow choice alone is enough for blank texts to count as
// entries and be stored.
bool TestOptionsNeverFilled(const std::vector<SpecFieldValue>& fields) {
    return Trim(Text(fields, kOptIntakePressure)).empty() && Trim(Text(fields, kOptExhaustPressure)).empty() &&
           Trim(Text(fields, kOptRows)).empty() && Choice(fields, kOptCfmFlow) == -1;
}

bool StoreTestOptions(TestTables& test, const std::vector<SpecFieldValue>& fields, bool unload_on_minimize) {
    if (unload_on_minimize && TestOptionsNeverFilled(fields)) return false;
    const SpecScreenTraits& traits = *FindSpecScreenTraits(kSecTestOptions);
    // All fields are written before the row count is settled. With 20 points, data down to row 18
    // and an entry of "10", the option holds "10" while NumPoints stays 20 through the early
    // return below.
    StoreSpecFields(test, traits, fields);

    const std::string& rows_text = Text(fields, kOptRows);
    const int rows = RowsOfData(rows_text, test.NumPoints);
    if (rows < test.NumPoints) {
        // Only the closing question may drop recorded rows from the test: a store made while a
        // window opened from the screen is on top keeps them, and the entry waits for that question.
        int last = 0;
        int most = 0;
        FindDataExtent(test, test.NumPoints, last, most);
        if (rows < last) return true;
    }
    // Reached when the number grows, stays equal or cuts only blank rows. After a confirmed
    // reduction NumPoints already equals rows, so the check above was skipped.
    test.NumPoints = rows;
    // An empty entry or one outside 5..30 is stored as the number of rows in use.
    if (Trim(rows_text).empty() || Val(rows_text) != rows) test.Spec(kSecTestOptions, kOptRows) = PlainNum(rows);
    return true;
}

namespace {

constexpr int kColFlow = 7;  // the recorded flow, leakage included while flows are calculated

bool FlowsTyped(const TestTables& t) { return t.SpecNum(kSecTestOptions, kOptCfmFlow) == kCfmEnteredDirectly; }

// Called with the flows still calculated: column 7 of every point of a port with a leakage becomes
// the flow shown for it, and the leakage is kept for the way back.
bool CarryShownFlowsIntoTypedFlows(AppState& app) {
    TestTables& t = app.test;
    // A copy, so that whatever the calculation does to the context does not reach app.flow.
    FlowContext ctx = app.flow;
    const int kept_side = t.IntExh;
    TypedFlowLeaks kept;
    bool changed = false;
    for (int port = 0; port <= 15; ++port) {
        const double leak = Val(t.PortLeak[port]);
        if (leak == 0) continue;
        // The side is switched to that of the port being calculated, 0 for even ports and 1 for
        // odd ones, and has to be put back after the loop.
        t.IntExh = port % 2;
        for (int point = 1; point <= kPointCount; ++point) {
            std::string& flow = t.Cell(port, point, kColFlow);
            // A blank cell stays blank and its kept flow stays empty, so the two still compare
            // equal on the way back.
            if (Trim(flow).empty()) continue;
            const double shown = CalcPointFlow(t, app.prefs, ctx, point, kRecordedPoint, port);
            // A point whose entries give no flow keeps what it held, less the leakage.
            const std::string typed = Format(shown > kNoFlowLimit ? shown : Val(flow) - leak, t.FlowFmt);
            if (typed != flow) changed = true;
            flow = typed;
            kept.flows[port][point - 1] = typed;
        }
        kept.leak[port] = t.PortLeak[port];
    }
    t.IntExh = kept_side;
    // This replaces what an earlier switch kept. The leakages themselves are still in PortLeak;
    // the caller takes them off afterwards.
    app.typed_flow_leaks = kept;
    return changed;
}

bool GiveBackLeakagesOfTypedFlows(AppState& app) {
    TestTables& t = app.test;
    TypedFlowLeaks& kept = app.typed_flow_leaks;
    bool changed = false;
    for (int port = 0; port < kPortCount; ++port) {
        // A port that has been given a new leakage since the switch keeps it; the kept one must
        // not overwrite it.
        if (kept.leak[port].empty() || Val(t.PortLeak[port]) != 0) continue;
        bool same = true;
        for (int point = 1; point <= kPointCount && same; ++point)
            same = t.Cell(port, point, kColFlow) == kept.flows[port][point - 1];
        if (!same) continue;
        t.PortLeak[port] = kept.leak[port];
        changed = true;
    }
    // kept refers to app.typed_flow_leaks, so this empties the record and the leakages can be
    // given back only once per switch.
    kept = TypedFlowLeaks{};
    return changed;
}

}  // namespace

bool StoreTestOptionsKeepingFlows(AppState& app, const std::vector<SpecFieldValue>& fields, bool unload_on_minimize) {
    TestTables& t = app.test;
    // Has to be a copy taken before the store, which overwrites the option; a reference would show
    // the new choice.
    const std::string choice_before = t.Spec(kSecTestOptions, kOptCfmFlow);
    const bool typed_before = FlowsTyped(t);
    if (!StoreTestOptions(t, fields, unload_on_minimize)) return false;
    const bool typed_now = FlowsTyped(t);
    bool changed = false;
    if (typed_now && !typed_before) {
        // The flows are taken as the calculated choice showed them.
        const std::string choice_now = t.Spec(kSecTestOptions, kOptCfmFlow);
        t.Spec(kSecTestOptions, kOptCfmFlow) = choice_before;
        // This must run before the leakages are cleared below, because it skips each port whose
        // leakage reads 0. The earlier choice is in place only for the duration of this call.
        changed = CarryShownFlowsIntoTypedFlows(app);
        t.Spec(kSecTestOptions, kOptCfmFlow) = choice_now;
    } else if (typed_before && !typed_now) {
        changed = GiveBackLeakagesOfTypedFlows(app);
    }
    // Runs on each completed store and not just on a switch, so a leakage entered while flows are
    // typed is dealt with here too.
    if (ClearLeakagesOfTypedFlows(t)) changed = true;
    if (changed) {
        t.TestChanged = 1;
        app.AutoSavePending = 1;
    }
    return true;
}

}  // namespace corvanta
