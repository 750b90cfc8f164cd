/*
 * Fills the label texts that tell the user what a new test would take over from the current one.
 * The bench text depends on whether the master bench is set, the texts for head, options, comments
 * and engine on whether a test is loaded, and the pattern text on the check box as well. Stored
 * list indexes are turned into words through the drop-down lists, which are read through the
 * prompt and the combo source. The test tables are only read.
 */
#include "specs/new_test_summary.h"

#include <vector>

#include "model/lift_points.h"
#include "model/names.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// The entry of a list named by a stored index, or nullptr when the index names none.
const std::string* Entry(const std::vector<std::string>& entries, double index) {
    // Tested before rounding, since -0.4 would round to 0 and name the first entry. The pointer
    // returned refers into entries, so the caller must keep that vector alive while using it.
    if (index < 0) return nullptr;
    const long long i = RoundHalfEven(index);
    return i >= 0 && i < static_cast<long long>(entries.size()) ? &entries[static_cast<std::size_t>(i)] : nullptr;
}

// The file name of a path, "Untitled" when it has none.
std::string FileTitle(const std::string& path) {
    std::string folder, name, parent;
    SplitPath(folder, path, name, parent);
    return name.empty() ? std::string("Untitled") : name;
}

// The valve count of a head's valve list choice (the number its entry begins with).
double ValveCount(AppState& app, Prompt& prompt, const ComboSource& lists, int spec) {
    // Held in a local variable because entry points into it. An index that names no entry gives 0,
    // which the summary then shows as the count.
    const std::vector<std::string> entries = ComboEntries(prompt, lists, app.ComboList, kSecHead, spec);
    const std::string* entry = Entry(entries, app.test.SpecNum(kSecHead, spec));
    return entry ? Val(*entry) : 0;
}

}  // namespace

NewTestSummary ShowNewTestSummary(AppState& app, Prompt& prompt, const ComboSource& lists, bool test_pattern_checked) {
    NewTestSummary out;
    const TestTables& t = app.test;
    const bool open = app.TestLoaded == 1;

    if (app.registers.MasterBenchState == -1) {
        out.Label2[0] =
            "Your Master Bench Specs have NOT been set.  These must be set before starting a new test (click on 'See "
            "Specs').";
        out.Label2Color0 = kColorLightBlue;
    } else {
        const std::vector<std::string> types = ComboEntries(prompt, lists, app.ComboList, kSecBench, 0);
        // The bench type comes from PreviewSpecs, not from the test's own specs; SectionStart
        // gives the place of the bench section's first spec in that flat table. An index outside
        // the list shows "?".
        const std::string* type = Entry(types, Val(t.PreviewSpecs[t.SectionStart[kSecBench]]));
        out.Label2[0] = "Bench Type: " + (type ? *type : std::string("?"));
        out.Label2Color0 = 0;
    }

    if (open) {
        // Exhaust specs sit 10 above their intake counterparts: lists 0 and 10 give the valve
        // counts, specs 1 and 11 the sizes printed after them.
        const double intake = ValveCount(app, prompt, lists, 0);
        const double exhaust = ValveCount(app, prompt, lists, 10);
        out.Label2[1] = "Head Specs File: " + LCase(FileTitle(app.files.HeadPath)) + "        " + Str(intake) + "  " +
                        t.Spec(kSecHead, 1) + t.LenUnit + " Int" + " /" + Str(exhaust) + "  " + t.Spec(kSecHead, 11) +
                        t.LenUnit + " Exh" + "     Keep checked if you are going to test a similar head.";
        out.Label2[2] =
            "Unless most of the new Head's details (part #s, etc.) match the current Head, leave this box unchecked.";
        out.Label2[3] = "If you want to record the same data as the current test, keep this box checked.";
        out.Label2[5] =
            "Check this box if you want to keep the Test Comments and make some minor changes for the New Test.";
        const std::string& cam = t.Spec(kSecEngine, 32);
        // A cam type of blanks only counts as none and is replaced by the fixed words.
        out.Label2[6] = "Engine Specs File: " + LCase(FileTitle(app.files.EnginePath)) +
                        "    Cam Type: " + (Trim(cam).empty() ? std::string("Use Specs Entered") : cam);
    } else {
        out.Label2[1] = "Head Specs are blank.";
        out.Label2[2] = "Head Details are blank.";
        out.Label2[3] = "Test Options are blank.";
        out.Label2[5] = "Test Comments are blank.";
        out.Label2[6] = "Engine Specs are blank.";
    }

    // Worked out before the branches because both name the quantity: a stored option above 1 gives
    // "L/D", while 0 or 1 gives "Lift".
    const std::string w = t.SpecNum(kSecTestOptions, 14) > 1 ? "L/D" : "Lift";
    if (test_pattern_checked) {
        out.Label2[4] = open ? "If you want to keep the same valve " + w +
                                   "s and flow bench Range #s as the current test, keep this box checked."
                             : std::string("Test Pattern is blank.");
    } else {
        // Unchecked, the pattern is worked out from the specs and preferences as they are now,
        // whether or not a test is loaded.
        out.Label2[4] = "Valve " + w + "s will be generated in this pattern: " +
                        LiftPattern(LiftRuleFromSpecs(t, app.prefs)).text +
                        " based on current settings in Test Options menu.";
    }
    return out;
}

}  // namespace corvanta
