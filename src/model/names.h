// Small routines on file names and paths.
#pragma once

#include <string>
#include <string_view>

#include "model/services.h"

namespace corvanta {

// CheckNameChars' result for a refused name.
inline constexpr const char* kRefusedName = "-~~~999";
// The kind word that makes CheckNameChars silent.
inline constexpr const char* kNoResponse = "no response";

// Takes a path apart into its folder (without the separator before the file name), its file name
// and the name of the folder that holds the file. Both "\" and "/" separate. Any output may be
// the same variable as path.
void SplitPath(std::string& folder, std::string path, std::string& file_name, std::string& parent_name);

// Checks a typed name in CheckedName and leaves the result there: the name as accepted, a name cut
// to 12 characters (256 characters or more, offered with Yes/No/Cancel), an empty text (the cut
// name was declined) or kRefusedName (a character a file name cannot hold, a control character such
// as a line break, a name of only dots or blanks, or a device name). kind_word names the thing in
// the messages; kNoResponse shows nothing.
void CheckNameChars(Prompt& prompt, std::string_view kind_word, std::string& CheckedName);

// True when text holds a control character (codes 0 to 31 and 127): a line break, a tab, a NUL.
bool HoldsControlChars(std::string_view text);

// Number of digits at the end of the trimmed text.
int CountTrailingDigits(std::string_view text);

}  // namespace corvanta
