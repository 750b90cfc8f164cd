/*
 * Turns the engine estimate into six lines of text and gets them into the folder of a program that
 * is running or can be started. SendEngineCurve works on the shared VehicleConfig: it settles
 * name, folder and title, loops until the program is up or the user gives up, then writes.
 * SendWindow edits the same configuration through its form. Load copies slot 3 into the fields and
 * StoreVehicleConfig copies them back, so values stored between the two calls can be overwritten.
 */
#include "engine/vehicle_send.h"

#include <algorithm>

#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

const std::array<BuiltInVehicle, 3> kBuiltIn{{
    {"Halvex", "WYB.EXE", "C:\\VESTRELS.VXQ\\WYB30\\", "WYB"},
    {"Halvex Pro", "WYC.EXE", "C:\\VESTRELS.VXQ\\WYC20\\", "WYC"},
    {"Orvisk", "ORV.EXE", "C:\\VESTRELS.VXQ\\ORV20\\", "ORV"},
}};

bool EndsWithSeparator(const std::string& folder) {
    return !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
}

// The folder of a found file: its path without the file name (the separator stays).
std::string FoundFolder(const std::string& found, const std::string& name) {
    // Cuts by length alone and does not compare the name: with ORV.EXE, 7 characters come off the
    // end. A path shorter than the name gives an empty folder.
    return found.size() >= name.size() ? found.substr(0, found.size() - name.size()) : std::string();
}

// The program file in its folder, as a path of this system.
std::string ProgramPath(const std::string& folder, const std::string& exe) {
    return ToFsPath(EndsWithSeparator(folder) ? folder + exe : JoinPath(folder, exe)).string();
}

}  // namespace

const BuiltInVehicle& BuiltInVehicleProgram(int choice) {
    // Out-of-range choices take the nearest entry, so the custom choice 3 gives the third program.
    return kBuiltIn[static_cast<size_t>(std::clamp(choice, 0, 2))];
}

std::string ProgramNotFoundText(const std::string& exe) {
    return "The Program EXE File of   " + exe +
           "   was not found where it was expected.\r\rDo you want the program to look for it?";
}

std::string UseFoundProgramText(const std::string& path) {
    return "The Vehicle Program was found at:\r\r    " + path + "\r\rDo you want to use and start this program?";
}

// The second line is the product of the first three specs, s1 squared: 4, 3.5 and 8 give 1.82135 *
// 448 = 815.96, written as 816.0. The reader gets values without names, so the order of the lines
// matters.
std::string EngCurveFileText(const TestTables& test) {
    const double s1 = Val(test.SpecValue[1]);
    const double s2 = Val(test.SpecValue[2]);
    const double s3 = Val(test.SpecValue[3]);
    std::array<std::string, 4> weather;
    const int choice = CInt(test.SpecNum(kSecWeather, 0));
    if (choice == 0) {
        weather = {"29.92", "60", "0", "0"};
    } else if (choice == 1) {
        weather = {"29.6", "77", "49", "0"};
    } else {
        // Any other choice passes specs 1 to 4 of the section on as typed, without converting them
        // to numbers.
        for (int i = 0; i < 4; ++i) weather[static_cast<size_t>(i)] = test.Spec(kSecWeather, i + 1);
    }
    LineWriter w;
    w.Line("MV");
    w.Line(Format(1.82135 * s1 * s1 * s2 * s3, "####.0"));
    for (const auto& value : weather) w.Line(value);
    return w.Take();
}

std::string EngCurveFilePath(const std::string& folder) {
    return ToFsPath(EndsWithSeparator(folder) ? folder + kEngCurveFileName : JoinPath(folder, kEngCurveFileName))
        .string();
}

// Works on the configuration slot of the choice and leaves the results there, so a folder accepted
// from a search serves later sends too. The early returns come before the window is closed and
// before anything is written.
SendOutcome SendEngineCurve(VehicleConfig& config, const TestTables& test, VehicleProgram& program, FileSeek& seek,
                            Prompt& prompt, const SendHooks& hooks) {
    const int c = std::clamp<int>(config.VehChoice, 0, kCustomVehicle);
    const size_t ci = static_cast<size_t>(c);
    std::string exe, folder, title;
    if (c < kCustomVehicle) {
        exe = kBuiltIn[ci].exe;
        folder = kBuiltIn[ci].folder;
        title = kBuiltIn[ci].title;
    } else {
        // File and folder names keep their letter case: the file system tells them apart.
        exe = Trim(config.VehExe[ci]);
        folder = Trim(config.VehPath[ci]);
        title = UCase(Trim(config.VehIcon[ci]));
        if (!EndsWithSeparator(folder)) folder += "/";
    }
    config.VehExe[ci] = exe;
    // A built-in folder only fills an empty slot; otherwise it would overwrite the folder an
    // earlier search found. The custom slot takes the trimmed field each time.
    if (c == kCustomVehicle || config.VehPath[ci].empty()) config.VehPath[ci] = folder;
    config.VehIcon[ci] = title;

    // Each accepted search changes the folder and goes round again, so the found program is tried
    // by the same two steps. The loop ends when one of them succeeds, or when the user declines or
    // the search finds nothing.
    for (;;) {
        // Tried before Start, so that a program already running does not get a second copy.
        if (program.BringToFront(title)) break;
        if (program.Start(ProgramPath(config.VehPath[ci], exe), {"/E"})) break;
        if (prompt.Message(ProgramNotFoundText(exe), kProgramNotFoundTitle, Buttons::YesNo, Icon::Question) !=
            Answer::Yes)
            return SendOutcome::NotFound;
        const std::string found = seek.SeekFile(exe);
        if (found.empty()) {
            prompt.Message(kUnableToLocateText, "", Buttons::OK);
            return SendOutcome::NotFound;
        }
        // A program found on the drives is used only when the user accepts it.
        if (prompt.Message(UseFoundProgramText(found), kUseFoundProgramTitle, Buttons::YesNo, Icon::Question) !=
            Answer::Yes)
            return SendOutcome::Declined;
        config.VehPath[ci] = FoundFolder(found, exe);
    }
    // Copied before the hook runs: closing the window stores its fields over slot 3, which would
    // replace a folder just found for the custom program.
    const std::string target_folder = config.VehPath[ci];

    if (hooks.CloseWindow) hooks.CloseWindow();
    const std::string path = EngCurveFilePath(target_folder);
    const WriteResult written = WriteFileAtomic(path, EngCurveFileText(test));
    if (!written) {
        prompt.Message(WriteFailedText(path, written.error), "", Buttons::OK, Icon::Exclamation);
        return SendOutcome::WriteFailed;
    }
    // Closing the window and writing may have changed what is in front. The result is ignored,
    // since the file is written either way.
    program.BringToFront(title);
    return SendOutcome::Written;
}

void SendWindow::Load() {
    form_.SpecData = {config_.VehExe[3], config_.VehPath[3], config_.VehIcon[3]};
    form_.selected = std::clamp<int>(config_.VehChoice, 0, kCustomVehicle);
    form_.open = true;
}

void SendWindow::Activate() {
    ShowVehicleConfig();
    // Getting the focus back means that no window of its own is on top any more.
    child_ = 0;
}

void SendWindow::OptionClick(int index) {
    form_.selected = std::clamp(index, 0, kCustomVehicle);
    config_.VehChoice = static_cast<int16_t>(form_.selected);
    ShowVehicleConfig();
}

void SendWindow::Deactivate() {
    // Help sets child_ to 1 beforehand, so opening it stores the fields but leaves this window
    // open.
    if (child_ != 0) {
        StoreVehicleConfig();
    } else {
        Close();
    }
}

void SendWindow::Close() {
    // Closing twice stores once. A Deactivate that follows a close cannot put old fields over
    // newer settings.
    if (!form_.open) return;
    StoreVehicleConfig();
    form_.open = false;
}

void SendWindow::StoreVehicleConfig() {
    // Only built-in choices are written here; OptionClick is what stores choice 3.
    if (form_.selected < kCustomVehicle) config_.VehChoice = static_cast<int16_t>(form_.selected);
    config_.VehExe[3] = form_.SpecData[0];
    config_.VehPath[3] = form_.SpecData[1];
    config_.VehIcon[3] = form_.SpecData[2];
}

void SendWindow::ShowVehicleConfig() {
    form_.custom_enabled = form_.selected == kCustomVehicle;
    for (int i = 0; i < 4; ++i) form_.look_enabled[static_cast<size_t>(i)] = form_.selected == i;
}

// The choice comes from the configuration and not from the form. A custom send needs a program
// name and a window title, while the folder may be blank. The fields are stored before that check,
// so a refused send keeps them.
SendOutcome SendWindow::OkSend() {
    form_.selected = std::clamp<int>(config_.VehChoice, 0, kCustomVehicle);
    SendHooks hooks;
    hooks.CloseWindow = [this]() { Close(); };
    if (form_.selected != kCustomVehicle) return SendEngineCurve(config_, test_, program_, seek_, prompt_, hooks);
    config_.VehExe[3] = form_.SpecData[0];
    config_.VehPath[3] = form_.SpecData[1];
    config_.VehIcon[3] = form_.SpecData[2];
    if (!form_.SpecData[0].empty() && !form_.SpecData[2].empty()) {
        const SendOutcome outcome = SendEngineCurve(config_, test_, program_, seek_, prompt_, hooks);
        // The window shows the custom fields as typed.
        form_.SpecData = {config_.VehExe[3], config_.VehPath[3], config_.VehIcon[3]};
        return outcome;
    }
    prompt_.Message(kCustomIncompleteText, "", Buttons::OK);
    return SendOutcome::Refused;
}

int SendWindow::Help() {
    child_ = 1;
    return kSendHelpTopic;
}

void SendWindow::LookForIt(int index) {
    const int i = std::clamp(index, 0, kCustomVehicle);
    std::string name;
    if (i < kCustomVehicle) {
        name = kBuiltIn[static_cast<size_t>(i)].exe;
        config_.VehExe[static_cast<size_t>(i)] = name;
    } else {
        // The name is upper-cased for the test only, so .exe passes too and the search gets the
        // name as typed.
        if (!Contains(UCase(form_.SpecData[0]), ".EXE")) {
            prompt_.Message(kExeExtensionText, "", Buttons::OK);
            return;
        }
        name = form_.SpecData[0];
    }
    // The search window takes the focus: this window closes, storing its fields.
    Close();
    const std::string found = seek_.SeekFile(name);
    if (found.empty()) {
        prompt_.Message(kUnableToLocateText, "", Buttons::OK);
        return;
    }
    const bool accepted =
        prompt_.Message(UseFoundProgramText(found), kUseFoundProgramTitle, Buttons::YesNo, Icon::Question) ==
        Answer::Yes;
    const std::string folder = FoundFolder(found, name);
    // A built-in folder goes straight into the configuration, which the form does not show.
    if (accepted && i < kCustomVehicle) config_.VehPath[static_cast<size_t>(i)] = folder;
    Load();
    // Must follow Load, which refills the fields from the configuration and would wipe the found
    // folder. It reaches the configuration when the fields are next stored.
    if (accepted && i == kCustomVehicle) form_.SpecData[1] = folder;
    ShowVehicleConfig();
}

}  // namespace corvanta
