// The start-up's marker files on any bytes: the bench-maker edition marker and the customer marker,
// whose first item is the full scale of a linear manometer. Rules: a marker that is there is read,
// in the program home or (when the home has none) in the install folder, whatever the letter case
// of its name; the full scale is a plain number (no Inf or NaN) that reads back as itself.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "mainwin/startup.h"
#include "model/text_conv.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::ScratchFolder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    ScratchFolder& scratch = ScratchFolder::Get();
    const std::filesystem::path home = scratch.path() / "home";
    const std::filesystem::path install = scratch.path() / "install";
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    std::filesystem::remove_all(install, ec);
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(install);
    AppPaths paths;
    paths.home = home;
    paths.install = install;

    FUZZ_RULE(ReadEditionMarker(paths) == 0);
    std::string full_scale = "untouched";
    FUZZ_RULE(!ReadCustomerMarker(paths, full_scale));
    FUZZ_RULE(full_scale == "untouched");

    // In the install folder first (upper case), then also in the home (lower case), which wins.
    scratch.Write("install/QUILLBECK.TXT", input);
    scratch.Write("install/VARNOOK.TXT", "12.5");
    FUZZ_RULE(ReadEditionMarker(paths) == 1);
    FUZZ_RULE(ReadCustomerMarker(paths, full_scale) && full_scale == "12.5");
    scratch.Write("home/varnook.txt", input);
    FUZZ_RULE(ReadCustomerMarker(paths, full_scale));
    const double value = Val(full_scale);
    FUZZ_RULE(std::isfinite(value));
    FUZZ_RULE(PlainNum(value) == full_scale);
    return 0;
}
