// Cam profile files: telling the kind of a file (DetectCamFileType), reading any kind into a side's
// valve-lift curve (ReadCamFile, with ReadCamFileBinary for the binary "C2Data" files), and the
// reader of the 42-line-header layout (ReadCamProfileText) that every kind ends in.
//
// Kinds: "P" binary C2Data, "D" two lobes in inches, "DD" two lobes in millimetres, "A" an
// Andrews .OPN/.CLS pair ("+A" whose nose lifts differ, "-A" without a usable partner), "C" a
// 42-line header and 360 lines of degree and lift, "I" and "S" plain lists of 360 or 396 lifts,
// "" not recognised. Tappet lifts are inches, one a cam degree.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/engine_error.h"
#include "model/services.h"

namespace corvanta {

// The folder of the program home that holds cam files.
inline constexpr const char* kCamFolder = "CAMFILES";
// No cam file is larger; a bigger file is refused unread.
inline constexpr std::uintmax_t kCamFileMaxBytes = 1024 * 1024;

// The cam file named on the engine specs: an absolute path (or one with a drive letter) as it
// is, a bare name in the home's CAMFILES folder (found regardless of letter case). Folder parts
// ("..") of a bare name cannot lead out of that folder: only its last part is used then.
std::string CamFilePath(const std::filesystem::path& home, const std::string& name);

struct CamFileDetection {
    std::string Kind;          // CamFileKind
    int16_t Result = 0;        // 0, or -20 when the file (or an Andrews partner) is missing
    std::string CamFolder;     // Andrews only: the folder with its trailing separator,
    std::string CamBaseName;   // the name before the first dot,
    std::string CamExtension;  // the text after it, in its own case
    std::string WorkFile;      // the last path checked
};

// Tells the kind of the file at path. mode: 1 from the estimate, 0 from the engine specs screen
// (both behave alike). A missing file shows "Cam File Not Found" and gives Result -20.
CamFileDetection DetectCamFileType(int mode, const std::string& path, Prompt& prompt);

// What the engine specs screen needs to check a picked cam file (tests give it a stand-in).
class CamFileDetector {
public:
    virtual ~CamFileDetector() = default;
    virtual CamFileDetection DetectCamFileType(int mode, const std::string& path, Prompt& prompt) = 0;
};

// The detector that reads the file on the disk.
class DiskCamFileDetector : public CamFileDetector {
public:
    CamFileDetection DetectCamFileType(int mode, const std::string& path, Prompt& prompt) override {
        return corvanta::DetectCamFileType(mode, path, prompt);
    }
};

// What a reader needs of the side and the engine specs.
struct CamReadRequest {
    int16_t IsExhaust = 0;
    std::string Path;
    double RockerRatio = 1;
    double Centerline = 0;  // intake degrees after TDC, exhaust degrees after BDC
    double Lash = 0;        // valve lash, in
    int16_t Step = kCrankStep;
    int16_t ValveTrainCode = 0;
    // From DetectCamFileType.
    std::string Kind;
    std::string CamFolder, CamBaseName, CamExtension;
};

// The status of a reader that could not read its file (the message has been shown).
inline constexpr int16_t kCamUnreadable = -999;

// The profile as ReadCamProfileText finds it.
struct CamProfile {
    int16_t CamStatus = 2;      // the Span (crank degrees), or -999
    double LobeLift = 0;        // maximum - minimum tappet lift
    int16_t OpenToNose = 0;     // crank degrees from the curve's start to the nose
    double Open050ToNose = 0;   // crank degrees from the .050 in opening to the nose
    double NoseToClose050 = 0;  // crank degrees from the nose to the .050 in closing
};

// ReadCamFile's results: the profile, and the curve placed on the cycle's crank positions.
struct CamReadResult {
    CamProfile Profile;
    int16_t CurveStart = 0;
    int16_t CurveEnd = 0;
    int16_t OpenEvent = 0;   // .050 in events, whole degrees
    int16_t CloseEvent = 0;
};

// Tappet lift per cam degree, index 1..360 (index 0 unused): the "C" layout's lift column.
using CamLifts = std::array<double, 361>;

// Turns a tappet-lift profile into the side's curve (index 0 = 0, 1 = the opening point, then the
// valve lift every Step crank degrees, a closing point, zeros to index 360) and finds the lobe
// lift, the nose and the .050 in points. Warns through prompt about durations that suggest runout.
EngineResult<CamProfile> CamProfileFromLifts(const CamLifts& lifts, const CamReadRequest& req, LiftCurve& curve,
                                             Prompt& prompt);

// Reads a "C" file (42 header lines, then 360 lines of degree and lift). A file that cannot be
// read shows one message naming it and the line, and gives CamStatus -999.
EngineResult<CamProfile> ReadCamProfileText(const CamReadRequest& req, LiftCurve& curve, Prompt& prompt);

// Reads one lobe of a binary "C2Data" file: raw(0..360) receive its tappet lifts, a value outside
// 0..3.0 (or not a number) as 0. Empty text on success, else why the file cannot be used
// (a header or record past the end, no lobe of the side, a lobe past the end).
std::string ReadCamFileBinary(const std::string& path, int16_t IsExhaust, LiftCurve& raw);
std::string ReadCamFileBinaryBytes(const std::string& bytes, int16_t IsExhaust, LiftCurve& raw);

// Why a cam file could not be read: the file, the place ("line 12", "" for the whole file) and
// the cause.
struct CamReadFailure {
    std::string path;
    std::string where;
    std::string why;
};

// The tappet lift of every cam degree of a file of any kind but "C" (the "C" layout's lift
// column, built in memory): a failure at the first place that cannot be read. Nothing is shown.
std::optional<CamReadFailure> ReadCamLifts(const CamReadRequest& req, CamLifts& lifts);

// The same for the "C" layout itself (42 header lines, then 360 lines of degree and lift).
std::optional<CamReadFailure> ReadCamProfileLifts(const std::string& path, CamLifts& lifts);

// Reads a cam file of any kind but "C" (converted in memory into the "C" layout) and places the
// curve on the crank positions of the cycle: intake curves start after 360, exhaust curves after
// 180. A file that cannot be read stops at the first failure with one message naming the file and
// its line; CamStatus is then -999.
EngineResult<CamReadResult> ReadCamFile(const CamReadRequest& req, LiftCurve& curve, Prompt& prompt);

// The message of a cam file that cannot be read.
std::string CamReadFailedText(const std::string& path, const std::string& where, const std::string& why);

}  // namespace corvanta
