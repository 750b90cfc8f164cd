#include "mainwin/startup.h"

#include "mainwin/first_start.h"

#include "library/delivered_examples.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <system_error>

#include "model/graph_colors.h"
#include "model/config_files.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "prefs/prefs_form.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMarkerReadCap = 64 * 1024;

// The first item of a text file as the program's item reader takes it: up to the first comma or
// line end, blanks and quotes trimmed. Empty when the file has no item.
std::string FirstItem(const std::string& bytes) {
    const std::size_t end = bytes.find_first_of(",\r\n");
    std::string item = Trim(bytes.substr(0, end));
    if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
    return item;
}

// Reads a marker file; nothing when it is missing or cannot be read.
std::optional<std::string> ReadMarker(const AppPaths& paths, const std::string& name) {
    const std::optional<fs::path> found = FindProgramFile(paths, name);
    if (!found) return std::nullopt;
    std::string bytes;
    const ReadStatus status = ReadWholeFile(*found, bytes, kMarkerReadCap);
    if (status != ReadStatus::Ok && status != ReadStatus::TooLarge) return std::nullopt;
    return bytes;
}

// True when a file can be made in the folder (the probe is removed again).
bool FolderWritable(const fs::path& folder) {
    std::random_device random;
    const fs::path probe = folder / (".corvanta-write-check-" + std::to_string(random()));
    bool made = false;
    {
        std::ofstream out(probe, std::ios::binary);
        made = static_cast<bool>(out);
    }
    std::error_code ec;
    if (made) fs::remove(probe, ec);
    return made;
}

// A temporary folder for the current-work file of a run whose home cannot be written, holding a
// copy of the current work the home has, so that it can still be loaded. Empty when none can be
// made.
fs::path MakeWorkFolder(const fs::path& home) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    std::random_device random;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const fs::path folder = base / ("corvanta-work-" + std::to_string(random()));
        if (!fs::create_directory(folder, ec) || ec) continue;
        const fs::path work = FindNoCase(home / kCurrentWorkFile);
        if (IsFile(work)) fs::copy_file(work, folder / kCurrentWorkFile, ec);
        return folder;
    }
    return {};
}

// The configuration read from a file outside the home (the delivered defaults).
bool ReadConfigFile(const fs::path& file, AppState& app) {
    constexpr std::uintmax_t kSettingsReadCap = 16ull * 1024 * 1024;
    std::string bytes;
    if (ReadWholeFile(file, bytes, kSettingsReadCap) != ReadStatus::Ok) return false;
    ReadConfigText(bytes, app);
    return true;
}

}  // namespace

std::string CrashQuestionText() {
    return "It appears that you did not Exit the Corvanta program normally, and you may not have had a chance to "
           "save your test data.  Much of your data may have been saved by the program in a temporary file and can "
           "be recovered.\r\rDo you want to load the available test data for the test you were running when the "
           "program last shut down ?";
}

std::string CustomerMarkerNotice() {
    return "Special version for Varnook in the UK to allow for a Linear Flow Manometer with a SF 110 style bench.  "
           "Seeing this file means the program found the file 'Varnook.txt' and read the full scale for the "
           "manometer from this file.";
}

std::string BeginnerMessageText() {
    return "The program is set to 'Beginner User', which is very helpful if you are new to this program or "
           "computers.  Some features will be hidden to make the program less confusing, and more information "
           "messages will be given to familiarize you with the program.\r\rYou can select Experienced User (turn "
           "off Beginner Level) at any time by clicking on Preferences shown at the top of the Main Menu.  However, "
           "until you are VERY comfortable with the program, we recommend you DO NOT do this.";
}

std::optional<fs::path> FindProgramFile(const AppPaths& paths, const std::string& name) {
    for (const fs::path& folder : {paths.home, paths.install}) {
        if (folder.empty()) continue;
        const fs::path found = FindNoCase(folder / name);
        if (IsFile(found)) return found;
    }
    return std::nullopt;
}

int ReadEditionMarker(const AppPaths& paths) { return ReadMarker(paths, kEditionMarker) ? 1 : 0; }

bool ReadCustomerMarker(const AppPaths& paths, std::string& full_scale) {
    const std::optional<std::string> bytes = ReadMarker(paths, kCustomerMarker);
    if (!bytes) return false;
    full_scale = PlainNum(Val(FirstItem(*bytes)));
    return true;
}

std::string FloppyDriveFor(int& pref12) {
    // Only 0..25 name a drive letter A..Z.
    if (pref12 < 0 || pref12 > 25) pref12 = 0;
    return std::string(1, static_cast<char>('A' + pref12)) + ":\\";
}

int HistCorrPresFor(int p) { return HistCorrPresOf(p); }

void DerivePreferences(Preferences& prefs, const std::string& program_folder) {
    if (Val(prefs.StpBaro) < 10) prefs.StpBaro = "29.92";
    if (Val(prefs.StpTemp) < 10) prefs.StpTemp = "60";
    prefs.DataPath = program_folder;
    if (prefs.PrefValues[14] == 1 && !Trim(prefs.AltDataPath).empty()) prefs.DataPath = prefs.AltDataPath;
    prefs.CategoryWord = Trim(prefs.CategoryWord);
    if (prefs.CategoryWord.empty()) prefs.CategoryWord = "Customer";
    // The history holds 25, 50, 75 or 100 entries; a setting outside the list keeps within them.
    prefs.HistSize = std::clamp(prefs.PrefValues[2] * 25 + 25, 25, 100);
    prefs.HistCorrPres = HistCorrPresFor(prefs.PrefValues[3]);
}

void RunStartupBlock(AppState& app, MainWinState& mw, Prompt& prompt, Clock& clock, const StartupHooks& hooks) {
    const std::string home = app.paths.home.string();
    mw.BeginnerHelpText = BeginnerMessageText();
    app.prefs.DataPath = home;

    // A home that cannot be written is said once; the run goes on without saving anything there,
    // with its current work in a temporary folder of its own.
    if (!FolderWritable(app.paths.home)) {
        app.paths.home_read_only = true;
        app.paths.work = MakeWorkFolder(app.paths.home);
        prompt.Message(ReadOnlyHomeText(home), kReadOnlyHomeTitle, Buttons::OK, Icon::Exclamation);
    }
    const bool read_only = app.paths.home_read_only;
    const bool work_left = IsFile(FindNoCase(app.paths.home / kCurrentWorkFile));

    // A home without a configuration is a first start, whatever else it holds: it gets the
    // delivered settings it lacks, so that a first start is no crash and no damaged file. Work left
    // there by an earlier run is still offered back: the clean-shutdown marker is not put in then.
    // Should the copy fail, the files stay missing and are reported below as on any other start.
    if (!read_only && !IsFile(FindNoCase(app.paths.home / kConfigFileName)))
        InstallFirstStartFiles(app.paths.install, app.paths.home, !work_left);
    // A read-only home reads the delivered settings for those it lacks.
    auto settings_file = [&](const char* name) {
        const fs::path in_home = FindNoCase(app.paths.home / name);
        if (read_only && !IsFile(in_home)) return FindNoCase(app.paths.install / kFirstStartFolder / name);
        return in_home;
    };

    // The settings files: the first failure is reported, the later ones are not.
    int first_error = 0;
    auto note_error = [&](int number) {
        if (first_error != 0) return;
        first_error = number;
        prompt.Message(std::string(kConfigReadError) + Str(number), "", Buttons::OK);
    };
    const fs::path config = settings_file(kConfigFileName);
    if (!IsFile(config)) {
        note_error(kErrFileNotFound);
    } else if (!(read_only ? ReadConfigFile(config, app) : ReadConfig(app))) {
        note_error(kErrFileAccess);
    }
    // Only the tips marked never to be shown again stay suppressed across runs.
    for (int& shown : app.config.TipShown)
        if (shown < 2) shown = 0;
    app.config.SeparateExhPres = 1;

    const fs::path pref = settings_file(kPrefFileName);
    const bool pref_missing = !IsFile(pref);
    if (pref_missing) {
        DefaultGraphColors(app.prefs);
        note_error(kErrFileNotFound);
    } else if (!ReadPrefs(pref.parent_path(), app.prefs)) {
        note_error(kErrFileAccess);
    }
    DerivePreferences(app.prefs, home);
    if (!read_only) {
        // A new data folder gets the example tests, heads and engines delivered with the program.
        InstallDeliveredExamples(app, prompt);
        // Only the preferences screen writes the preferences file; a new home gets the defaults
        // now, so that the next start does not report the file missing again.
        if (pref_missing) SavePrefs(app.paths.home, app.prefs, app.prefs.AltDataPath, prompt);
    }

    // The crash check: no marker means the last run did not end through Exit. A read-only home
    // without work left in it has nothing to offer back.
    Answer answer = Answer::No;
    bool asked = false;
    if (!ShutdownMarkerExists(app.paths.home)) {
        if (read_only && !work_left) {
            app.TestLoaded = 0;
        } else {
            answer = prompt.Message(CrashQuestionText(), kCrashQuestionTitle, Buttons::YesNo, Icon::None);
            asked = true;
        }
    } else if (app.TestLoaded == 1) {
        answer = prompt.Message(kReloadQuestionText, kReloadQuestionTitle, Buttons::YesNo, Icon::Question);
        asked = true;
    }
    if (asked) {
        if (answer == Answer::Yes) {
            app.fileio.OpenFailed = 0;
            app.fileio.FileKind = kFileTest;
            int mode = kOpenCurrentWork;
            OpenSpecFile(app, prompt, mode, hooks.file);
            // A failed reload leaves nothing that can be relied on: show no test.
            app.TestLoaded = app.fileio.OpenFailed == 1 ? 0 : 1;
        } else {
            app.TestLoaded = 0;
        }
    }

    if (!read_only) DeleteShutdownMarker(app.paths.home);
    app.test.TestChanged = 1;
    mw.StartupDone = 1;

    app.CompSpeed = MeasureCompSpeed(clock);

    if (hooks.ShowTip) {
        if (app.config.TipShown[2] == 0 && hooks.main_page_visible) hooks.ShowTip(2);
        if (app.config.TipShown[6] == 0 && app.test.SpecNum(kSecBench, 6) != 1 && app.OemEdition == 0)
            hooks.ShowTip(6);
    }

    app.flow.LinearManometer = 0;
    std::string full_scale;
    if (ReadCustomerMarker(app.paths, full_scale)) {
        app.flow.LinearManometer = 1;
        app.flow.LinearManometerFS = full_scale;
        prompt.Message(CustomerMarkerNotice(), "", Buttons::OK);
    }
}

std::string ReadOnlyHomeText(const std::string& home) {
    return "Corvanta can not write to its program folder:\r\r" + DisplayPath(home) +
           "\r\rNothing will be saved in it during this run: the settings, the test library and the current "
           "work are not kept.  To keep your work, make the folder writable (or set CORVANTA_HOME to a folder "
           "you can write to) and start the program again.";
}

void RemoveWorkFolder(AppPaths& paths) {
    if (!paths.home_read_only || paths.work.empty()) return;
    std::error_code ec;
    fs::remove_all(paths.work, ec);
    paths.work.clear();
}

void ShowBeginnerMessage(AppState& app, MainWinState& mw, Prompt& prompt) {
    if (app.config.BeginnerLevel != 1 || mw.BeginnerMsgShown != 0) return;
    prompt.Message(mw.BeginnerHelpText, kBeginnerTitle, Buttons::OK);
    mw.BeginnerMsgShown = 1;
}

ElectronicsMenu ElectronicsMenuFor(const TestTables& t) {
    ElectronicsMenu m;
    const double electronics = t.SpecNum(kSecBench, 6);
    const double bench = t.SpecNum(kSecBench, 0);
    if (electronics <= 0 && bench != 6) return m;
    m.visible = true;
    m.caption = (electronics == 1 || bench == 6) ? "FlowCom(F5)" : "Elctrncs(F5)";
    return m;
}

}  // namespace corvanta
