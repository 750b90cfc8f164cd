// How much text the program's multi-line entry boxes take. Whatever a box takes is written into the
// program's files, and every line of them must read back (a line longer than kMaxSpecLineBytes
// refuses a test, head or engine file): boxes keep far below that, and a text cut at a box's limit
// is said once.
#pragma once

#include <string>

namespace corvanta {

// The test comments, in the main window's comments box and wherever else they are edited.
inline constexpr int kTestCommentsMaxChars = 3000;
// The one comment printed on a graph (kept in the configuration file).
inline constexpr int kGraphCommentMaxChars = 3000;

// The message of a box whose text was cut at its limit of max_chars characters.
std::string TextCutText(int max_chars);

}  // namespace corvanta
