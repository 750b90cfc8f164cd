// The report, graph and overplot definitions delivered in the TEXT folder: the names offered in
// the report and graph menus, the definition line of a chosen name, and the fixed-position fields
// of a line (name, channel count, channel codes and labels).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/preferences.h"

namespace corvanta {

inline constexpr int kOutKindReport = 3;
inline constexpr int kOutKindGraph = 4;
inline constexpr int kMaxOutputSpecs = 47;   // entries a definition file can hold
inline constexpr int kMaxReportNames = 34;   // names the report menu offers
inline constexpr int kMenuNameLength = 27;   // characters of a name shown in the menus
inline constexpr int kGraphTitleLength = 34; // characters of a line the graph screen takes as its title
inline constexpr int kMaxChannels = 15;

enum class OutputSpecStatus {
    Ok,
    MissingFile,   // the definition file is not there
    Unterminated,  // the file ends before its "End" line and before 47 entries
    ListFull,      // the file has more entries than the caller's list holds
};

// The file base of an output kind: 3 "REPTSPC", 4 "PLOTSPC", any other "OPLTSCL".
std::string OutputSpecBase(int OutKind);

// The definition file for FileBase in the TEXT folder of the install folder; "M" is appended to
// FileBase when metric units are on (PrefValues(18) above 0). A file whose name differs only in
// letter case is found too.
std::filesystem::path OutputSpecFile(const std::filesystem::path& install, const Preferences& prefs,
                                     std::string& FileBase);

// Fills SpecList(1), SpecList(2), ... with the entries of the definition file of OutKind: the
// first 27 characters of each definition line, or the whole line that contains "End", which ends
// the list. At most 47 entries are read; entries after the last one read are not touched. On a
// failure the entries read so far stay.
OutputSpecStatus LoadOutputSpecs(const std::filesystem::path& install, const Preferences& prefs,
                                 std::vector<std::string>& SpecList, int OutKind);

// Reads the entries of FileBase ("REPTSPC" or "PLOTSPC", "M" appended in metric units) up to the
// "End" line or 47 entries; every definition line that contains SpecName (case-sensitive)
// replaces OutSpecLine, so the last match wins. No match leaves OutSpecLine as it was.
OutputSpecStatus FindOutputSpec(const std::filesystem::path& install, const Preferences& prefs,
                                std::string& FileBase, const std::string& SpecName, std::string& OutSpecLine);

// Channel count: characters 42-43 of the line, rounded to a whole number.
int SpecChannelCount(std::string_view OutSpecLine);
// Code of channel k (1-based): characters 34 + 10k to 35 + 10k.
int SpecChanCode(std::string_view OutSpecLine, int k);
// Label of channel k: characters 36 + 10k to 43 + 10k, blanks trimmed.
std::string SpecChanLabel(std::string_view OutSpecLine, int k);

}  // namespace corvanta
