// Fuzz target for the cam profile file readers: detection, every layout's reader (the binary one
// from memory and on disk, the text ones on disk, an Andrews pair split from the input) and the
// profile reader behind them. Nothing may crash, hang or leave a NaN in the curve.
//
// Input: byte 0 picks the kind handed to the reader and the side; the rest is the file. For an
// Andrews pair the file is split at the first "|" into the opening and the closing ramp.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/cam_files.h"

namespace {

using namespace corvanta;
namespace fs = std::filesystem;

class QuietPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("corvanta-fuzz-cam-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CheckCurve(const LiftCurve& curve) {
    for (double v : curve)
        if (std::isnan(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const kinds[] = {"P", "D", "DD", "A", "+A", "-A", "C", "I", "S", ""};
    const std::string kind = kinds[data[0] % 10];
    const int16_t is_exhaust = static_cast<int16_t>((data[0] / 10) % 2);
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    QuietPrompt prompt;
    LiftCurve raw{};
    (void)ReadCamFileBinaryBytes(bytes, is_exhaust, raw);

    CamReadRequest req;
    req.IsExhaust = is_exhaust;
    req.RockerRatio = 1.5;
    req.Centerline = 108;
    req.Lash = 0.006;
    req.Kind = kind;
    if (kind == "A" || kind == "+A" || kind == "-A") {
        const size_t bar = bytes.find('|');
        Write(Folder() / "F.OPN", bytes.substr(0, bar));
        Write(Folder() / "F.CLS", bar == std::string::npos ? std::string() : bytes.substr(bar + 1));
        req.Path = (Folder() / "F.OPN").string();
        req.CamFolder = Folder().string() + "/";
        req.CamBaseName = "F";
        req.CamExtension = "OPN";
    } else {
        Write(Folder() / "F.CAM", bytes);
        req.Path = (Folder() / "F.CAM").string();
    }
    const CamFileDetection d = DetectCamFileType(1, req.Path, prompt);
    (void)d;

    LiftCurve curve{};
    if (kind == "C") {
        (void)ReadCamProfileText(req, curve, prompt);
    } else {
        (void)ReadCamFile(req, curve, prompt);
    }
    CheckCurve(curve);

    CamLifts lifts{};
    if (!ReadCamLifts(req, lifts).has_value()) {
        LiftCurve again{};
        (void)CamProfileFromLifts(lifts, req, again, prompt);
        CheckCurve(again);
    }
    return 0;
}
