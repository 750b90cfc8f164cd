// The preference record and the values derived from it.
#pragma once

#include <array>
#include <string>

namespace corvanta {

inline constexpr int kPrefCount = 41;  // PrefValues 0..40; 0..27 are the list settings

struct Preferences {
    // Index of the chosen item of each list setting; entry 18 is 1 for metric units.
    std::array<int, kPrefCount> PrefValues{};
    std::array<std::string, 2> TitleComment;
    std::string EngProgPath;
    std::string CategoryWord = "Customer";
    std::string AltDataPath;
    std::string StpBaro = "29.92";
    std::string StpTemp = "60";
    int UseOwnColors = 0;
    // GraphColor[scheme 1..3][curve 1..50]
    std::array<std::array<int, 51>, 4> GraphColor{};

    // Derived at start-up and when the preferences are confirmed.
    std::string DataPath;   // root of the data folders
    int HistSize = 25;      // entries of the history log in use
    int HistCorrPres = 28;  // test pressure of the history's maximum flows
    std::string FloppyDrive = "A:\\";

    bool Metric() const { return PrefValues[18] == 1; }
};

}  // namespace corvanta
