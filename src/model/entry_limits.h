// How much text the program's multi-line entry boxes take. Whatever a comment box takes is written
// into the program's files, and every line of them must read back (a line longer than
// kMaxSpecLineBytes refuses a test, head or engine file): boxes keep far below that. The boxes whose
// text is only printed or not kept at all are bounded too, so that a paste never holds the program.
// A text cut at a box's limit is said once.
#pragma once

#include <string>

namespace corvanta {

// The test comments, in the main window's comments box and wherever else they are edited.
inline constexpr int kTestCommentsMaxChars = 3000;
// The one comment printed on a graph (kept in the configuration file).
inline constexpr int kGraphCommentMaxChars = 3000;
// The text viewer's box (the read-me, the feature list, the filtered file list): the report it
// shows is the program's and shown whole; what the user adds to it before printing is bounded, so
// that a paste is never laid out for seconds (a line of 30,000 characters takes a few hundredths of
// a second, one of 300,000 several seconds).
inline constexpr int kReportTextMaxChars = 30000;
// The practice box of the commands tutorial (nothing typed there is kept).
inline constexpr int kPracticeTextMaxChars = 3000;

// The message of a box whose text was cut at its limit of max_chars characters.
std::string TextCutText(int max_chars);

}  // namespace corvanta
