// The engine curve hand-off to a vehicle simulation program: the program settings kept for the
// session, the send window's state and events (frmSend), and SendEngineCurve, which brings the
// program to the front or starts it and writes the curve file engcurve.vxq into its folder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

// The vehicle-program settings: in memory from start to exit, never saved.
struct VehicleConfig {
    int16_t VehChoice = 0;  // 0 Halvex, 1 Halvex Pro, 2 Orvisk, 3 custom
    std::array<std::string, 5> VehExe, VehPath, VehIcon;
};

inline constexpr int kCustomVehicle = 3;
inline constexpr const char* kEngCurveFileName = "engcurve.vxq";
inline constexpr int kSendHelpTopic = 590;

// The built-in programs.
struct BuiltInVehicle {
    const char* caption;
    const char* exe;
    const char* folder;
    const char* title;
};
const BuiltInVehicle& BuiltInVehicleProgram(int choice);

// What the hand-off needs of the system: bringing a running program to the front by its window
// title, and starting a program file with a list of arguments (never through a shell).
class VehicleProgram {
public:
    virtual ~VehicleProgram() = default;
    // True when a window whose title equals title or begins with it was brought to the front.
    virtual bool BringToFront(const std::string& title) = 0;
    // True when the program was started.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The file search window: the full path of a file of that name found on the drives, or "".
class FileSeek {
public:
    virtual ~FileSeek() = default;
    virtual std::string SeekFile(const std::string& name) = 0;
};

// The messages of the hand-off.
inline constexpr const char* kCustomIncompleteText =
    "You must enter both the Program EXE Name and Program Icon Name for a valid Custom Configuration.";
inline constexpr const char* kExeExtensionText =
    "Program EXE Name must include the .EXE extension.\r\rEnter a valid Program EXE Name and try again.";
inline constexpr const char* kUnableToLocateText = "Unable to locate this Vehicle Program on your system.";
inline constexpr const char* kProgramNotFoundTitle = "Program Not Found";
std::string ProgramNotFoundText(const std::string& exe);
// Asked before a program found by the search is used (stored and started).
std::string UseFoundProgramText(const std::string& path);
inline constexpr const char* kUseFoundProgramTitle = "Program Found";

// The six lines of the curve file (CR LF each).
std::string EngCurveFileText(const TestTables& test);

// The path of the curve file in a program folder.
std::string EngCurveFilePath(const std::string& folder);

enum class SendOutcome {
    Written,       // the curve file was written and the program brought to the front
    NotFound,      // not running, not startable, and the search was declined or found nothing
    Declined,      // the found program was not accepted
    WriteFailed,   // the curve file could not be written (the user was told)
    Refused,       // the custom configuration is incomplete (the user was told); the window stays
};

// Closes the send window (storing its fields) before the file is written.
struct SendHooks {
    std::function<void()> CloseWindow;
};

// Sends the estimate to the program of VehChoice.
SendOutcome SendEngineCurve(VehicleConfig& config, const TestTables& test, VehicleProgram& program, FileSeek& seek,
                            Prompt& prompt, const SendHooks& hooks = {});

// The send window's state: the selected option, the three custom fields and what is enabled.
struct SendForm {
    int selected = 0;
    std::array<std::string, 3> SpecData;  // EXE name, folder, window title of the custom program
    bool custom_enabled = false;
    std::array<bool, 4> look_enabled{};
    bool open = false;
};

// The window's events on the core state.
class SendWindow {
public:
    SendWindow(VehicleConfig& config, const TestTables& test, VehicleProgram& program, FileSeek& seek, Prompt& prompt,
               int& ChildFormUp)
        : config_(config), test_(test), program_(program), seek_(seek), prompt_(prompt), child_(ChildFormUp) {}

    const SendForm& Form() const { return form_; }
    SendForm& Form() { return form_; }

    void Load();
    void Activate();
    void OptionClick(int index);
    // Deactivate: stores the fields, closing the window unless a window of its own is on top.
    void Deactivate();
    void Close();
    // "OK/Send".
    SendOutcome OkSend();
    // "Help": the help topic to show.
    int Help();
    // "Look For It" of option i.
    void LookForIt(int index);

    void StoreVehicleConfig();
    void ShowVehicleConfig();

private:
    VehicleConfig& config_;
    const TestTables& test_;
    VehicleProgram& program_;
    FileSeek& seek_;
    Prompt& prompt_;
    int& child_;
    SendForm form_;
};

}  // namespace corvanta
