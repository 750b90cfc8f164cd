/*
 * Carries the preferences from the stored record into the screen's form, and back again on OK.
 * Loading also remembers the location, units and alternate folder as read, and PrefsOk compares
 * the form with them to decide which questions to ask. A setting's index ties together its table
 * row, its entry in PrefValues, its list in the form and its enabling rule. PrefsOk asks first,
 * then changes the record, writes the file and converts the current test last, so a refusal or a
 * failed write leaves the record as it was.
 */
#include "prefs/prefs_form.h"

#include <algorithm>

#include "model/graph_colors.h"
#include "model/config_files.h"
#include "model/file_util.h"
#include "model/test_summary.h"
#include "model/text_conv.h"
#include "model/unit_convert.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

// The values index PrefTabCaptions, so the two orders must stay the same.
enum Tab { kGeneral = 0, kGeneralCont = 1, kPrinting = 2, kFiles = 3, kEngineTab = 4, kDefinitions = 5 };

// The position is what gets stored: Yes is 0 in this list but 1 in kNoYes. Giving a setting the
// other list would reverse choices already saved.
const std::vector<std::string> kYesNo = {"Yes", "No"};
const std::vector<std::string> kNoYes = {"No", "Yes"};

std::vector<std::string> PressureItems() {
    std::vector<std::string> items;
    // The loop covers the whole table behind HistCorrPresOf, so a chosen index can be handed back
    // to that function to get the pressure shown.
    for (int p = 0; p < 28; ++p) items.push_back(std::to_string(HistCorrPresOf(p)));
    return items;
}

std::vector<std::string> GraphWidthItems() {
    // 100% comes first as item 0, ahead of the rising run. 70% is therefore item 1, and 100%
    // appears again as item 7.
    std::vector<std::string> items = {"100%"};
    for (int w = 70; w <= 130; w += 5) items.push_back(std::to_string(w) + "%");
    return items;
}

std::vector<std::string> DriveItems() {
    std::vector<std::string> items;
    for (char c = 'A'; c <= 'Z'; ++c) items.push_back(std::string(1, c) + ":");
    return items;
}

std::vector<std::string> AutoStepItems() {
    std::vector<std::string> items = {"No, user must prompt program to record data"};
    // Item n stands for 5 * n seconds, so item 3 waits 15 seconds and the last, item 12, waits 60.
    for (int s = 5; s <= 60; s += 5) items.push_back("Yes, after stabilizing " + std::to_string(s) + " seconds");
    return items;
}

constexpr const char* kTestPressureFrame = "Setting Test Pressure Test Points";
constexpr const char* kCamsFrame = "Standard Motorvane Example Cams";
constexpr const char* kLocationFrame = "Location of Test Library Files";

bool PathHoldsKzrdat(const std::string& path) {
    // Upper-casing makes the match independent of case, and the leading separator ties it to the
    // start of a folder name: "C:\Kzrdat\A" matches, "C:\MyKzrdat" does not.
    const std::string up = UCase(path);
    return Contains(up, "\\KZRDAT") || Contains(up, "/KZRDAT");
}

std::string LimitText(double limit) { return Str(limit); }

std::string RangeText(const std::string& word, double lo, double hi, const std::string& unit,
                      const std::string& entered) {
    return "STP " + word + " must be between" + LimitText(lo) + " and" + LimitText(hi) + unit +
           ", even if you are using Metric Units.  The value you entered of " + entered + " will not be used.";
}

}  // namespace

const std::array<const char*, kPrefTabCount>& PrefTabCaptions() {
    static const std::array<const char*, kPrefTabCount> tabs = {"General Operation",  "Gen. Operation, cont.",
                                                                "Printing / Graphing", "File Options",
                                                                "Engine Specs",        "Definitions (calcs)"};
    return tabs;
}

int HistCorrPresOf(int p) {
    // The values are not sorted throughout: items 0..19 rise from 10 to 150, then items 20..27
    // start again at 42. 60 occurs twice, as items 10 and 23. New values belong at the end, since
    // stored indexes point into this order.
    static const int table[28] = {10,  15,  20,  25,  28,  30,  35,  40,  45,  50, 60, 70, 80, 90,
                                  100, 110, 120, 130, 140, 150, 42, 48, 54, 60, 68, 76, 84, 92};
    return p >= 0 && p < 28 ? table[p] : 28;
}

const std::array<PrefSettingDef, kPrefListCount>& PrefSettingTable() {
    // A row's position is its setting number, and an item's position is the stored value. Moving
    // or inserting either would change what saved files mean and break the setting numbers written
    // out in PrefListClicked and PrefsOk.
    static const std::array<PrefSettingDef, kPrefListCount> table = {{
        {"Main Screen, Other Cyl. Graphs", kGeneral, kYesNo},
        {"When Changing Head Specs Port Length", kGeneral,
         {"Calculate new CCs from existing Port Diameter", "Calculate new Port Diameter from existing CCs"}},
        {"# Tests Kept in History Log", kGeneral, {"25", "50", "75", "100"}},
        {"Test Pres. for History Mx Flow", kGeneral, PressureItems()},
        {"Cams to Use", kEngineTab, {"Supplied with Corvanta", "From my std. M.V."}, kCamsFrame},
        {"Show Std MV Ex Cam Comparison", kEngineTab, kYesNo, kCamsFrame},
        {"Printer Fonts", kPrinting, {"Arial Font", "MSSansSerif Font", "Universal Font", "Times New Roman Font"}},
        {"Allow Entering Cam File Directly", kEngineTab, kNoYes},
        {"Printed Graph Width, % of Page", kPrinting, GraphWidthItems()},
        {"Main Screen Graph Lines", kGeneral, {"Thin", "Thick", "Thicker"}},
        {"SF Cal. Test Pres. Corr", kDefinitions, {"None (match FlowCom)", "Do Correction"}},
        {"Graph Printer Adjustment for...", kPrinting, {"None", "Dot Matrix", "Acrobat (tm)"}},
        {"Default Floppy Disk Drive", kFiles, DriveItems()},
        {"Use Seat Angle to Calc Valve Area", kDefinitions, kYesNo},
        {"Use Alternate Location for Files", kFiles, kNoYes, kLocationFrame},
        {"Require Head # for New Test", kGeneral, kYesNo},
        {"Display SF FlowCom's Barometer", kGeneral, kYesNo},
        {"Recalculate Valve Spring Specs", kGeneral, kYesNo},
        {"Units", kDefinitions, {"English (CFM, inches, etc.)", "Metric (Liter/Sec, mm, etc.)"}},
        {"Default Graph Name", kPrinting, {"Head Number", "File Name"}},
        {"Allow Resizing of FlowCom Screen", kGeneral, kNoYes},
        {"Allow Test Pressure Set Points", kGeneralCont, kNoYes, kTestPressureFrame},
        {"Automatically Find Com Ports", kGeneral, kYesNo},
        {"Automatically Set Test Pressure", kGeneralCont, kNoYes, kTestPressureFrame},
        {"Auto Step Through Test", kGeneralCont, AutoStepItems(), kTestPressureFrame},
        {"Allow Very High Pressures", kGeneralCont, kNoYes},
        {"Ombrel Reads +/- Pres.", kGeneralCont, {"No", "Yes (check direction)", "Yes (NO checking)"}},
        {"Ombrel II has Baro. Sensor", kGeneralCont, kNoYes},
    }};
    return table;
}

const std::array<PrefTextDef, kPrefTextCount>& PrefTextTable() {
    // The row order is the index into SpecData: row 4, "Path to Data Files", is SpecData[4].
    // LoadPrefsFormText fills the fields and PrefsOk reads them by the same positions.
    static const std::array<PrefTextDef, kPrefTextCount> table = {{
        {"First", kPrinting, 28},
        {"Second", kPrinting, 28},
        {"Path to my M.V.", kEngineTab, 40},
        {"Test Folder Name in Program", kFiles, 9},
        {"Path to Data Files", kFiles, 60},
        {"Std Pres for Mass Flow Calc, \"Hg", kDefinitions, 9},
        {"Std Temp for Mass Flow Calc, deg F", kDefinitions, 9},
    }};
    return table;
}

void PrefListClicked(PrefsForm& form, int setting) {
    // The setting must lie in 0..27, as it is not checked here. The rules test for nonzero, so a
    // list with no selection (-1) counts as switched on.
    const int choice = form.list[static_cast<size_t>(setting)];
    switch (setting) {
    case 4:
        form.engine_path_enabled = choice != 0;
        break;
    case 14:
        form.data_path_enabled = choice != 0;
        break;
    case 21:
        // Settings 21 and 23 both govern list 24, and whichever rule runs last decides. Clicking
        // 21 to Yes enables 24 even while 23 is at No, and a later click on 23 sets it again.
        form.list_enabled[23] = choice != 0;
        form.list_enabled[24] = choice != 0;
        break;
    case 23:
        form.list_enabled[24] = choice != 0;
        break;
    default:
        break;
    }
}

void PrefsActivated(PrefsForm& form) {
    // Just the two path fields are refreshed. Lists 23 and 24 keep the state that loading or the
    // last click gave them.
    PrefListClicked(form, 4);
    PrefListClicked(form, 14);
}

void LoadPrefsForm(const fs::path& home, Preferences& prefs, PrefsForm& form) {
    std::string bytes;
    // Any status but Ok counts as no file, including one over the 1 MiB limit, so a partly read
    // file is not parsed.
    const bool read = ReadWholeFile(FindNoCase(home / kPrefFileName), bytes, 1 << 20) == ReadStatus::Ok;
    LoadPrefsFormText(read ? &bytes : nullptr, prefs, form);
}

void LoadPrefsFormText(const std::string* bytes, Preferences& prefs, PrefsForm& form) {
    // Every list starts enabled, because the rules run in the loop below set just the controls
    // they govern.
    form.list_enabled.fill(true);
    // The folder field shows the folder read from the file, nothing when the file holds none.
    prefs.AltDataPath.clear();
    if (bytes) ReadPrefsText(*bytes, prefs);
    // These come from the record after the read, before the user can change a list, and are what
    // PrefsOk later compares against.
    form.LoadedLocation = prefs.PrefValues[14];
    form.LoadedUnits = prefs.PrefValues[18];
    // The order must follow PrefTextTable, since PrefsOk writes the fields back to the record by
    // index.
    form.SpecData = {prefs.TitleComment[0], prefs.TitleComment[1], prefs.EngProgPath, prefs.CategoryWord,
                     prefs.AltDataPath,     prefs.StpBaro,         prefs.StpTemp};
    form.LoadedAltPath = prefs.AltDataPath;
    for (int i = 0; i < kPrefListCount; ++i) {
        const int v = prefs.PrefValues[static_cast<size_t>(i)];
        const int count = static_cast<int>(PrefSettingTable()[static_cast<size_t>(i)].items.size());
        // With three items, a stored 2 is selected while 3 or -2 becomes -1. The check also keeps
        // an index from an older or damaged file from reaching past the list.
        form.list[static_cast<size_t>(i)] = v >= 0 && v < count ? v : -1;
        // Index order matters for list 24: the rule of 23 runs after that of 21 and has the last
        // word.
        PrefListClicked(form, i);
    }
}

namespace {

std::string LocationText(const std::string& choice, const std::string& reason) {
    // Both arguments are spliced into running sentences. choice stands between "use the" and
    // "Location", and reason completes "Unless you", so it has to begin with a verb.
    return "You have selected to now use the " + choice +
           " Location for your data files, including:\r\r    Test Library (the KZRDAT folder and all subfolders)"
           "\r\r    Head Library (HEAD and XHEAD folders)\r\r    Engine Library (ENGINE and XENGINE folders)"
           "\r\rUnless you " +
           reason +
           "  (or will do so immediately after quitting the program soon), you will produce MAJOR ERRORS when saving "
           "or opening files.\r\rDo you still want to keep this change?";
}

}  // namespace

std::string UnitsQuestionTitle(bool to_metric) {
    return to_metric ? "Switch from English to Metric Units?" : "Switch from Metric to English Units?";
}

std::string UnitsQuestionText(bool to_metric, const std::string& TestTitle) {
    const std::string old_word = to_metric ? "English" : "Metric";
    const std::string new_word = to_metric ? "Metric" : "English";
    return "Are you sure you want to switch from " + old_word + " to " + new_word +
           " units?\r\rThis will cause all the data for the current Test File " + TestTitle +
           ", and all files you 'Open' from the Library that were saved in " + old_word + " units, to be converted to " +
           new_word + " units.\r\rIf you are not sure, click on 'No' now.";
}

std::string MetricQuestionText() {
    return "Many features have not been De-Bugged in this Preliminary Metric version.  Unless you are helping Vestrel "
           "De-Bug the Metric features, we recommend you do NOT switch to Metric.  You may corrupt your test files "
           "recorded with English Units.\r\rDo you still want to switch to Metric?";
}

std::string BaroRangeText(const std::string& entered) {
    // The limits here are just wording. PrefsOk tests 20 and 35 itself, so both places must change
    // together, and the same holds for the temperature's 30 and 120.
    return RangeText("Baro", 20, 35, " Inches of Mercury", entered);
}

std::string TempRangeText(const std::string& entered) {
    return RangeText("Temperature", 30, 120, " Degrees F", entered);
}

PrefsOkResult PrefsOk(AppState& app, Prompt& prompt, PrefsForm& form, const std::string& program_folder) {
    Preferences& p = app.prefs;
    const std::string alt_text = form.SpecData[4];

    // 1. The data location.
    if (form.list[14] != form.LoadedLocation) {
        const std::string text =
            form.list[14] == 1
                ? LocationText("Alternate", "have copied these folders to the new path of   " + alt_text)
                : LocationText("original default",
                               "are correcting a mistake, or have copied these folders to the original default path "
                               "of   " +
                                   program_folder);
        if (prompt.Message(text, kLocationTitle, Buttons::YesNo, Icon::None, 2) != Answer::Yes) {
            // Putting the list back does not run its rule, so the rule is called here to make the
            // folder field's enabling match the restored choice.
            form.list[14] = form.LoadedLocation;
            PrefListClicked(form, 14);
            return PrefsOkResult::KeptOpen;
        }
    } else if (form.list[14] == 1 && UCase(Trim(alt_text)) != UCase(Trim(form.LoadedAltPath))) {
        // The location stays Alternate but its folder differs. Case and outer blanks are ignored,
        // so "D:\Data " against "d:\data" asks nothing.
        const std::string text = LocationText(
            "Alternate Location " + alt_text + " instead of the " + form.LoadedAltPath,
            "are correcting a mistake, or have copied these folders to the new path   " + alt_text);
        // A refusal here leaves the typed folder in the field, unlike the refusals that put a list
        // back.
        if (prompt.Message(text, kLocationTitle, Buttons::YesNo, Icon::None, 1) != Answer::Yes)
            return PrefsOkResult::KeptOpen;
    }

    // 2. The units.
    if (form.list[18] != form.LoadedUnits) {
        const bool to_metric = form.list[18] == 1;
        // The second question is reached after a Yes to the first, and just when switching to
        // Metric. A refusal of either restores the units list, while a location change already
        // confirmed stays in the form.
        if (prompt.Message(UnitsQuestionText(to_metric, app.files.TestTitle), UnitsQuestionTitle(to_metric),
                           Buttons::YesNo, Icon::None, 2) != Answer::Yes ||
            (to_metric &&
             prompt.Message(MetricQuestionText(), kMetricTitle, Buttons::YesNo, Icon::None, 2) != Answer::Yes)) {
            form.list[18] = form.LoadedUnits;
            return PrefsOkResult::KeptOpen;
        }
    }

    // A write that fails must leave the record as it was.
    const Preferences before = p;

    // 3. The record.
    p.TitleComment[0] = form.SpecData[0];
    p.TitleComment[1] = form.SpecData[1];
    p.EngProgPath = form.SpecData[2];
    p.CategoryWord = form.SpecData[3];
    for (int i = 0; i < kPrefListCount; ++i) p.PrefValues[static_cast<size_t>(i)] = form.list[static_cast<size_t>(i)];

    // 4, 5. Standard barometer and temperature.
    const double baro = Val(form.SpecData[5]);
    // Both limits are accepted, so 20 and 35 pass. A value outside them is reported and skipped:
    // the record keeps its earlier barometer text and OK carries on. The text is stored as typed,
    // not the number read from it.
    if (baro < 20 || baro > 35)
        prompt.Message(BaroRangeText(form.SpecData[5]), "", Buttons::OK);
    else
        p.StpBaro = form.SpecData[5];
    const double temp = Val(form.SpecData[6]);
    // Handled like the barometer: 30 and 120 pass, and a rejected entry does not stop the other
    // preferences from being saved.
    if (temp < 30 || temp > 120)
        prompt.Message(TempRangeText(form.SpecData[6]), "", Buttons::OK);
    else
        p.StpTemp = form.SpecData[6];

    // 6. The data folder. An alternate location without a folder would put the libraries at the
    // root of the file system: the program's own folder stays, and the choice is stored as off.
    if (p.PrefValues[14] == 1 && Trim(alt_text).empty()) {
        prompt.Message(kNoAltFolderText, "", Buttons::OK);
        // The lists were already copied into the record in step 3, so the record and the form must
        // both be reset. The rule call then disables the folder field.
        p.PrefValues[14] = 0;
        form.list[14] = 0;
        PrefListClicked(form, 14);
    }
    // This reads the record's choice, so the reset above leads to the program folder. AltDataPath
    // keeps the typed folder even when the alternate location is off.
    p.DataPath = p.PrefValues[14] == 1 ? alt_text : program_folder;
    p.AltDataPath = alt_text;

    // 7, 8.
    p.HistSize = std::clamp(p.PrefValues[2] * 25 + 25, 25, 100);
    // A list without a selection is -1: HistSize then clamps 0 up to 25, and this lookup falls
    // back to 28. Otherwise items 0..3 of setting 2 give 25, 50, 75 and 100.
    p.HistCorrPres = HistCorrPresOf(p.PrefValues[3]);

    // 9. The file.
    if (!SavePrefs(app.paths.home, p, alt_text, prompt)) {
        // One assignment undoes every change made since step 3, while the form keeps its entries
        // for another try. Returning here also skips the conversion, so the test's units do not
        // move ahead of the stored setting.
        p = before;
        return PrefsOkResult::KeptOpen;
    }

    // 10. The unit switch converts the current test.
    if (p.PrefValues[18] != form.LoadedUnits) {
        // The file is already written at this point. Conversion comes before the history entry, so
        // the test is added after its switch to the new units.
        ConvertFileUnits(app, prompt, p.PrefValues[18] == 1 ? 1 : 0, kFileTest, "");
        AddTestToHistory(app, 1);
        ConvertOutputPressures(app, p.PrefValues[18] == 1);
    }
    // The Loaded values in the form still hold the old state, so the form needs a fresh load
    // before another OK. Otherwise the same unit switch would be seen as new.
    return PrefsOkResult::Closed;
}

std::string BrowseStartFolder(const PrefsForm& form, const std::string& program_folder) {
    // A field of blanks counts as empty, but a filled one is returned untrimmed.
    return Trim(form.SpecData[4]).empty() ? program_folder : form.SpecData[4];
}

void BrowseChosen(PrefsForm& form, Prompt& prompt, const std::string& chosen) {
    if (chosen.empty()) return;
    if (PathHoldsKzrdat(chosen)) {
        // The note is shown before the field is touched, so the earlier folder stays in place.
        prompt.Message(kKzrdatNote, "", Buttons::OK);
        return;
    }
    form.SpecData[4] = chosen;
}

void RestartHelpTips(ConfigSettings& config, Prompt& prompt) {
    // This changes the passed configuration in memory and writes no file.
    config.TipShown.fill(0);
    prompt.Message("Info Tips will start being displayed again.", "", Buttons::OK);
}

}  // namespace corvanta
