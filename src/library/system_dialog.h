// The system's file dialog as the program asks for it: the program's filter text ("All Files
// (*.*)|*.*": description and pattern pairs separated by "|") in the form the toolkit's dialog reads.
#pragma once

#include <string>

namespace corvanta {

// The filter of the system dialog of the Open and Save commands.
inline constexpr const char* kAllFilesFilter = "All Files (*.*)|*.*";

// "Description (patterns)" entries joined by ";;". A pattern "*.*" (every file, with or without an
// extension) becomes "*"; several patterns of one entry, separated by ";", are joined by blanks; a
// pattern already shown in parentheses in the description is replaced. An empty filter gives "".
std::string NameFiltersFromDialogFilter(const std::string& filter);

}  // namespace corvanta
