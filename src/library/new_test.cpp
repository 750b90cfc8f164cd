/*
 * Turns the current test into a new one in two stages. Loading the screen writes the current test
 * to the current-work file and proposes values; after that either the cancel reads that file back
 * or the start runs its checks, saves under the new name, rewrites the tables and saves again. The
 * stages share AppState: its file request carries the arguments of a save or open (kind, mode,
 * path) and also its result, so those fields are set just before a call and read right after it.
 * Within the start the order matters, because values are read from the tables before the sections
 * holding them are blanked.
 */
#include "library/new_test.h"

#include <cmath>
#include <cstdlib>

#include "library/category_folders.h"
#include "library/library_folders.h"
#include "model/config_files.h"
#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/registers.h"
#include "model/save_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// Trimmed so that the number can be joined to a name without a blank in between.
std::string Digits(int n) { return Trim(Str(n)); }

// A spec set to nothing: "-1" for a list choice, "" otherwise.
void BlankSpec(TestTables& t, int section, int n) {
    // SpecValue and SpecKind run in parallel: the same index, section start plus n, finds a spec's
    // text and its kind.
    const int index = t.SectionStart[section] + n;
    t.SpecValue[static_cast<size_t>(index)] = t.SpecKind[static_cast<size_t>(index)] == kKindList ? "-1" : "";
}

// Asks until the answer lies within [low, high]; Cancel counts as 0 and is refused.
std::string AskWithin(Prompt& prompt, const std::string& question, const std::string& title,
                      const std::string& default_text, double low, double high, const std::string& unit) {
    // Callers pass a low limit above 0, which is why Cancel, read as 0, leads to the question
    // again. Both limits themselves are accepted, and the answer is returned as typed instead of
    // being rebuilt from v.
    while (true) {
        const std::optional<std::string> answer = prompt.Input(question, title, default_text);
        const std::string text = answer.value_or("");
        const double v = Val(text);
        if (v >= low && v <= high) return text;
        prompt.Message("Enter a number between" + Str(low) + " and" + Str(high) + unit + ".  Try again.", "",
                       Buttons::OK);
    }
}

// A valve count that was blanked as a list choice reads "-1"; such a negative count becomes "0",
// and any other text is returned unchanged.
std::string ValveCountBack(const std::string& remembered) { return Val(remembered) < 0 ? "0" : remembered; }

}  // namespace

// Works on the last two characters. The last one is replaced by its value plus one, and a
// character that is no digit counts as 0, so "ab" gives "a1".
std::string ProposeNewTestName(const std::string& name) {
    const long long n = static_cast<long long>(name.size());
    if (n == 0) return name;
    const int c = static_cast<int>(Val(Right(name, 1)));
    if (c != 9) return Left(name, n - 1) + Digits(c + 1);
    // A final 9 carries into the character before it; a name of one character has none there,
    // which counts as 0.
    int d = n >= 2 ? static_cast<int>(Val(Mid(name, n - 1, 1))) : 0;
    d += 1;
    // The carry stops at the second place: for "199", d goes from 9 to 10 and then to 0, the kept
    // part is "1", and the result is "100".
    if (d >= 10) d = 0;
    // n is signed, so for a single character n - 2 is -1 and the limit of 0 leaves no kept part.
    return Left(name, std::max(0LL, n - 2)) + Digits(d) + "0";
}

// Resolves SelCategory against the folders on disk and writes the outcome back, so the list and
// the shared selection agree afterwards.
CategoryList FillCategoryList(AppState& app) {
    LibraryState& lib = app.library;
    if (LCase(lib.SelCategory) == "examples") lib.SelCategory = "my-tests";
    CategoryList out;
    FolderList folders = ListSubfolders(CategoryBase(app.prefs.DataPath));
    out.entries = folders.names;
    for (size_t k = 0; k < out.entries.size(); ++k)
        if (out.entries[k] == lib.SelCategory) {
            out.selected = static_cast<int>(k);
            break;
        }
    if (out.selected < 0 && !out.entries.empty()) out.selected = 0;
    // Written back even when nothing matched: a category whose folder is gone is replaced by the
    // first entry here.
    lib.SelCategory = out.selected >= 0 ? out.entries[static_cast<size_t>(out.selected)] : std::string();
    return out;
}

// Loops over the question. An empty answer, or a name with nothing left after trimming and
// checking, ends it with false; a refused or taken name asks again; a folder that cannot be made
// ends it.
bool AddNewTestCategory(AppState& app, Prompt& prompt) {
    const std::string& cw = app.prefs.CategoryWord;
    const std::filesystem::path base = CategoryBase(app.prefs.DataPath);
    while (true) {
        const std::optional<std::string> typed = prompt.Input("Enter a new " + cw + " name", "", "");
        if (!typed || typed->empty()) return false;
        std::string name = Trim(*typed);
        // The check can change name in place, which is why name is tested for empty and for
        // kRefusedName afterwards.
        CheckNameChars(prompt, cw, name);
        if (name.empty()) return false;
        if (name == kRefusedName) continue;
        const std::string taken =
            NewCategoryNameTakenText(base, name, cw, "This " + cw + " Name already exists.  Try another.");
        if (!taken.empty()) {
            prompt.Message(taken, "", Buttons::OK);
            continue;
        }
        const FolderResult r = CreateCategoryFolder(base, name);
        if (!r.ok) {
            prompt.Message("Error encountered making new " + cw + ".  " + r.error, "", Buttons::OK);
            return false;
        }
        // Set only once the folder exists. FillCategoryList looks for this exact spelling when the
        // list is made again.
        app.library.SelCategory = name;
        return true;
    }
}

// Must run before CancelNewTest or StartNewTest: it leaves behind the current-work file and the
// remembered changed mark that the cancel depends on.
NewTestScreenStart LoadNewTestScreen(AppState& app, Prompt& prompt, const ComboSource& lists, const FileHooks& hooks) {
    NewTestScreenStart out;
    FileRequest& io = app.fileio;
    io.FileKind = kFileTest;
    // Taken before the save, so that CancelNewTest can put back the mark as it was when the screen
    // opened.
    app.TestChangedSaved = app.test.TestChanged;
    io.SaveMode = 1;
    SaveSpecFile(app, prompt, hooks);
    out.category_caption = app.prefs.CategoryWord + " Name for New Test";
    MasterBenchSpecs(app, prompt, lists, kMasterCompare);
    const bool loaded = app.TestLoaded == 1;
    // In the order of NewTestKeep: the bench box starts ticked, the head details box starts clear,
    // and the other five are ticked only when a test is loaded.
    out.keep = {true, loaded, false, loaded, loaded, loaded, loaded};
    std::string folder;
    // Brings TestTitle and TestCategory in line with TestPath before the proposed name, the frame
    // caption and the category are taken from them.
    SplitPath(folder, app.files.TestPath, app.files.TestTitle, app.files.TestCategory);
    out.file_name = ProposeNewTestName(app.files.TestTitle);
    out.head_number.clear();
    out.operator_name = app.test.Spec(kSecTestOptions, 23);
    out.frame_caption = "Pick Which Specs to Keep, based on current file [ " + app.files.TestTitle + " ]";
    // FillCategoryList reads SelCategory, so it is set first. A current test from the examples
    // thus proposes "my-tests", or the first category when that folder does not exist.
    app.library.SelCategory = app.files.TestCategory;
    out.categories = FillCategoryList(app);
    return out;
}

void CancelNewTest(AppState& app, Prompt& prompt, const FileHooks& hooks) {
    FileRequest& io = app.fileio;
    io.FileKind = kFileTest;
    // Cleared beforehand, so that the test after the open sees the outcome of this open and not of
    // an earlier one.
    io.OpenFailed = 0;
    int mode = kOpenCurrentWork;
    OpenSpecFile(app, prompt, mode, hooks);
    if (io.OpenFailed == 1)
        prompt.Message("Encountered error retrieving current test data.  Should not happen.", "", Buttons::OK);
    // Put back last, after the open, so that the user's unsaved changes still count as unsaved.
    app.test.TestChanged = app.TestChangedSaved;
}

// Runs in three parts: checks that can refuse, a save of the unchanged test under the new name,
// then the rewriting of the tables and a second save to the same path. Up to the first save a
// refusal touches only the file request and SelCategory, not the tables.
bool StartNewTest(AppState& app, Prompt& prompt, Clock& clock, const ComboSource& lists, const NewTestRequest& req,
                  const FileHooks& hooks) {
    TestTables& t = app.test;
    FileRequest& io = app.fileio;
    CurrentFiles& f = app.files;
    const std::string& cw = app.prefs.CategoryWord;
    const bool metric = app.prefs.Metric();

    // 1.-4. The values a new test needs from the screen.
    if (app.registers.MasterBenchState == -1) {
        // Refused this early because step 10 takes the bench section of the new test from the
        // master bench specs.
        prompt.Message(
            "You have not set the program's Flow Bench specs to match your flow bench.  This must be done before "
            "starting a new test.\r\rWhen this message is gone, click on the See Specs button by Flow Bench.  The "
            "program will 'walk you through' a simple procedure to set these specs.  (These specs can easily be "
            "changed at any time in the future.)",
            "", Buttons::OK);
        return false;
    }
    if (Trim(req.file_name).empty()) {
        prompt.Message("A valid File Name (test name) must be entered for this new test.", "", Buttons::OK,
                       Icon::Critical);
        return false;
    }
    if (Trim(req.operator_name).empty()) {
        prompt.Message("Operator must be Picked for this new test.", "", Buttons::OK, Icon::Critical);
        return false;
    }
    // A missing head number is refused only while PrefValues[15] is 0; with any other value the
    // number may stay empty.
    if (Trim(req.head_number).empty() && app.prefs.PrefValues[15] == 0) {
        prompt.Message(
            "Head # must be Assigned for this new test.\r\r(If you do not want this requirement for a New Test, "
            "select 'No' for 'Require Head # for New Test' in the Preferences menu at the Main Screen.)",
            "", Buttons::OK, Icon::Critical);
        return false;
    }

    // 5. The category.
    app.library.SelCategory = req.category;
    if (UCase(req.category) == "EXAMPLES" || req.category.empty()) {
        // The folders are read here only to decide whether the hint about the Add button belongs
        // in the message.
        const FolderList folders = ListSubfolders(CategoryBase(app.prefs.DataPath));
        std::string text = "The program requires that you choose a different " + cw +
                           " Name than 'EXAMPLES'.  Mixing in your New Tests with the Examples provided with the "
                           "program may cause confusion in the future.";
        // Stays true for an empty list as well, so a library without categories gets the hint too.
        bool only_examples = true;
        for (const std::string& name : folders.names)
            if (UCase(name) != "EXAMPLES") only_examples = false;
        if (only_examples)
            text += "\r\rClick on the Add button and enter a New " + cw + " Name.  " + cw +
                    " Names can also be other catagories, like Engine Families (SBChev, BBChev, etc.).";
        prompt.Message(text, "", Buttons::OK, Icon::Critical);
        return false;
    }

    // 6. The name.
    io.CheckedName = Trim(req.file_name);
    CheckNameChars(prompt, "Test File", io.CheckedName);
    if (io.CheckedName.empty() || io.CheckedName == kRefusedName) return false;
    // A copy of its own, since CheckedName belongs to the shared file request.
    const std::string name = io.CheckedName;

    // 7. An existing file.
    io.WorkFile = JoinPath(JoinPath(JoinPath(app.prefs.DataPath, kTestFolder), req.category), name);
    CheckFileExists(io, prompt);
    // FileCheck 1 ends the start and 0 means that the file exists and needs the user's consent;
    // any other value goes on.
    if (io.FileCheck == 1) return false;
    if (io.FileCheck == 0) {
        const Answer a = prompt.Message(
            "This file:\r\r      " + req.category + "\\" + name +
                "\r\rAlready exists.  Do you want to use this file name anyway?\r\rIt is recommended you answer No "
                "because any data in the existing file will be erased.",
            "File Name Already Exists", Buttons::YesNo, Icon::Exclamation, 2);
        if (a != Answer::Yes) {
            prompt.Message("Change either the New Test Name or New " + cw +
                               " Name or both, then click on 'Start New Test' again.",
                           "", Buttons::OK);
            return false;
        }
    }

    // 8. The current test, still unchanged, under the new name. A save that fails ends here, before
    // anything of the test changes.
    const std::string new_path = io.WorkFile;
    io.FileKind = kFileTest;
    io.SaveMode = 3;
    // Reset so that the test after the save reflects this save; anything but 1 counts as not
    // written.
    io.SaveWritten = 0;
    SaveSpecFile(app, prompt, hooks);
    if (io.SaveWritten != 1) return false;
    // The current test takes the new path only after the save has succeeded; until then it still
    // belongs to its old file.
    f.TestPath = new_path;
    app.TestLoaded = 1;
    app.LiftMsgShown = 0;
    f.TestCategory = req.category;
    {
        std::string folder;
        SplitPath(folder, f.TestPath, f.TestTitle, f.TestCategory);
    }
    if (hooks.SetMainCaption) hooks.SetMainCaption();

    // 9.-10. Valve counts aside; the master bench specs.
    const std::string int_count = t.Spec(kSecHead, 0);
    const std::string exh_count = t.Spec(kSecHead, 10);
    MasterBenchSpecs(app, prompt, lists, kMasterLoad);
    // Has to follow MasterBenchSpecs: the bench section is copied from PreviewSpecs, where the
    // same section start applies as in the test's own table.
    for (int n = 0; n < 30; ++n) t.Spec(kSecBench, n) = t.PreviewSpecs[static_cast<size_t>(t.SectionStart[kSecBench] + n)];

    // 11. The head.
    const std::string int_dia = t.Spec(kSecHead, 1);
    const std::string exh_dia = t.Spec(kSecHead, 11);
    if (!req.keep[kKeepHead]) {
        for (int n = 0; n < 30; ++n) BlankSpec(t, kSecHead, n);
        t.HeadComments.clear();
        f.HeadPath.clear();
        f.HeadTitle.clear();
    }

    // 12.-14. The valve diameters a test cannot start without.
    const double vmin = metric ? 10 : 0.4;
    const double vmax = metric ? 100 : 4;
    const std::string vunit = metric ? " mm" : " inches";
    if (t.SpecNum(kSecHead, 1) == 0) {
        t.Spec(kSecHead, 1) = AskWithin(prompt,
                                        "Enter a valve diameter for the Intake Valve.  This number is required to get "
                                        "started, but can be changed once the test is started in the Head Specs menu.",
                                        "Intake Valve Diameter", int_dia, vmin, vmax, vunit);
        // The count comes back together with the diameter that was asked for. When no question was
        // needed, the count in the table is left alone.
        t.Spec(kSecHead, 0) = ValveCountBack(int_count);
    }
    if (t.SpecNum(kSecHead, 11) == 0) {
        t.Spec(kSecHead, 11) = AskWithin(prompt,
                                         "Enter a valve diameter for the Exhaust Valve.  This number is required to "
                                         "get started, but can be changed once the test is started in the Head Specs "
                                         "menu.",
                                         "Exhaust Valve Diameter", exh_dia, vmin, vmax, vunit);
        t.Spec(kSecHead, 10) = ValveCountBack(exh_count);
    }

    // 15. Cylinders, first cylinder and step.
    for (int n : {20, 21, 22})
        if (t.SpecNum(kSecHead, n) <= 0) t.Spec(kSecHead, n) = "0";

    // 16. Head details.
    if (!req.keep[kKeepHeadDetails])
        for (int n = 0; n <= 60; ++n) BlankSpec(t, kSecHeadDetails, n);

    // 17. Test options.
    const std::string old_pressure = t.Spec(kSecTestOptions, 0);
    if (!req.keep[kKeepTestOptions]) {
        for (int n = 0; n < 30; ++n) BlankSpec(t, kSecTestOptions, n);
        // Slots 4 and 5 end empty and slot 6 ends as "0", whatever BlankSpec wrote for their kind.
        t.Spec(kSecTestOptions, 4).clear();
        t.Spec(kSecTestOptions, 5).clear();
        t.Spec(kSecTestOptions, 6) = "0";
    }

    // 18. The test pressure.
    const double pmin = metric ? 10 : 3;
    const double pmax = metric ? 250 : 100;
    const std::string punit = metric ? " cm" : " inches";
    if (t.SpecNum(kSecTestOptions, 0) < 3 && t.SpecNum(kSecTestOptions, 1) < 3) {
        const std::string p = AskWithin(prompt, "Enter a Test Pressure in" + punit + " of water for flowing this Head.",
                                        "Test Pressure", old_pressure, pmin, pmax, punit);
        // One answer serves both pressures, slots 0 and 1.
        t.Spec(kSecTestOptions, 0) = p;
        t.Spec(kSecTestOptions, 1) = p;
    }
    // A pressure below the minimum takes over the other one. In inches, "28" and "0" become "28"
    // and "28": this line leaves the first, the next line copies it to the second.
    if (t.SpecNum(kSecTestOptions, 0) < pmin) t.Spec(kSecTestOptions, 0) = t.Spec(kSecTestOptions, 1);
    if (t.SpecNum(kSecTestOptions, 1) < pmin) t.Spec(kSecTestOptions, 1) = t.Spec(kSecTestOptions, 0);

    // 19. Points.
    if (t.NumPoints < 5) t.NumPoints = 10;
    // Written after step 17, which may have blanked this slot, so that the spec and NumPoints
    // agree.
    t.Spec(kSecTestOptions, 2) = Digits(t.NumPoints);

    // 20.-22. Comments, engine, head number and operator.
    if (!req.keep[kKeepTestComments]) t.TestComments.clear();
    if (!req.keep[kKeepEngine]) {
        for (int n = 0; n < 40; ++n) BlankSpec(t, kSecEngine, n);
        t.EngineComments.clear();
        f.EnginePath.clear();
        f.EngineTitle.clear();
    }
    // This slot and the operator's lie in sections that steps 11 and 17 may blank, so they are
    // filled only now.
    t.Spec(kSecHead, 24) = req.head_number;
    t.Spec(kSecTestOptions, 23) = req.operator_name;

    // 23. Time, date and leakage of the new test.
    const DateTime now = clock.Now();
    const std::string time = FormatDate(now, "h:mm am/pm");
    const std::string date = FormatDate(now, "mm/dd/yyyy");
    for (int p = 0; p <= 15; ++p) {
        t.PortTestTime[static_cast<size_t>(p)] = time;
        t.PortTestDate[static_cast<size_t>(p)] = date;
        t.PortLeak[static_cast<size_t>(p)] = "0";
    }

    // 24. The head-number register.
    UpdateHeadNumbers(app, prompt, 1);

    // 25. The bench's last test correction.
    const double bench_type = t.SpecNum(kSecBench, 0);
    if (bench_type > 0 && bench_type < 3) {
        // Kept because TestCorrFile works on app.corr; the old factor is needed below for the
        // comparison.
        const TestCorr old = app.corr;
        TestCorrFile(app, prompt, 0);
        const double new_factor = Val(app.corr.CorrFactor);
        // A factor of 0 stands for no stored correction and is replaced by the neutral 1.000.
        if (new_factor == 0) {
            app.corr.CorrFactor = "1.000";
            app.corr.CorrMethod = " 0";
            prompt.Message(
                "No Test Correction factor was found for your Flow Bench.  This is probably because you just got this "
                "program.\r\rA Test Correction of 1.000 will be used (this is the factory calibration) for this test.  "
                "However you can enter or calculate a Test Correction at most any time by clicking on the Test Corr. "
                "display at the Main Screen.",
                "", Buttons::OK);
        } else if (std::fabs(1 - Val(old.CorrFactor) / new_factor) > 0.005) {
            // Reached when the two factors differ by more than half a percent: old 1.010 against
            // new 1.000 gives 0.010 and a note, old 1.004 gives 0.004 and none.
            prompt.Message("Note:  The last Test Correction for your bench was done on " + app.corr.CorrDate +
                               " and produced a Test Correction of " + app.corr.CorrFactor +
                               ", which will be used for this New Test.\r\rThis is somewhat different that the Test "
                               "Correction factor for the current test of " +
                               old.CorrFactor + " .",
                           "", Buttons::OK);
        }
        app.flow.CorrFactor = app.corr.CorrFactor;
    }

    // 26. The test data.
    if (req.keep[kKeepTestPattern]) {
        // Indexed by port % 2 below: even ports use the intake diameter, odd ports the exhaust
        // diameter.
        const double dia[2] = {t.SpecNum(kSecHead, 1), t.SpecNum(kSecHead, 11)};
        const bool by_ld = t.SpecNum(kSecTestOptions, 14) > 1;
        // Both counts are limited to the size of the table before they drive the loops.
        const int ports = std::clamp(t.PortCnt, 0, kPortCount);
        const int points = std::clamp(t.NumPoints, 0, kPointCount);
        for (int port = 0; port < ports; ++port) {
            const double d = dia[port % 2];
            for (int point = 1; point <= points; ++point) {
                std::string& lift = t.Cell(port, point, 0);
                std::string& ld = t.Cell(port, point, 1);
                // The pattern is kept in the column the test is run by and the other column is
                // worked out from the new diameter. By ratio, a diameter of 2 and 0.25 give a lift
                // of 0.5; by lift, 0.5 over 2 gives 0.25.
                if (by_ld && !Trim(ld).empty()) {
                    lift = Format(d * Val(ld), t.LiftFmt);
                } else if (!Trim(lift).empty() && d != 0) {
                    ld = Format(Val(lift) / d, "##.000");
                }
                // Columns 0 and 1 hold the pattern and survive; the cells from 3 to 37 belong to
                // the old test's points and are emptied.
                for (int col = 3; col <= 37; ++col) t.Cell(port, point, col).clear();
            }
        }
    } else {
        t.EraseTestData();
    }

    // 27. The new test in its file.
    io.FileKind = kFileTest;
    io.SaveMode = 3;
    io.WorkFile = new_path;
    SaveSpecFile(app, prompt, hooks);
    return io.SaveWritten == 1;
}

}  // namespace corvanta
