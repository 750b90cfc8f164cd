// A shop day of the monkey as text: how the day starts (the seed and the data it picked) and the
// list of user actions, one a line, so that a day can be replayed, shortened and kept as a
// regression case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvanta::monkey {

// One user action. kind: click, dclick, type, key, menu, pick, item, wheel, scroll, close, switch,
// minimise, pause, answer, drag. window and target name a window and a widget in it (see
// monkey_world.h); args depend on the kind.
struct Action {
    std::string kind;
    std::string window;
    std::string target;
    std::vector<std::string> args;
    // What the program's stand-ins answered for the outside world during this action, in order:
    // "file <path>" / "file" (cancelled) for the system file dialog, "print ok" / "print cancel".
    std::vector<std::string> answers;
};

// How the day starts.
struct DaySetup {
    std::uint64_t seed = 1;
    std::string start = "fresh";     // fresh (an empty program home), reload (a test in the current work), clean
    std::string example;             // the delivered example in the current work (reload)
    std::string scenario = "flowcom";  // the bench simulator's scenario on every com port
    std::string errand;              // the screens the day keeps going back to
    std::string screen;              // the X screen's size ("800x600"); empty: 1280x1024
};

struct Case {
    DaySetup setup;
    std::vector<std::string> notes;  // the "# " lines at the top
    std::vector<Action> actions;
};

// A text with tabs, line breaks, backslashes and other control characters escaped, and back.
std::string Escape(const std::string& text);
std::string Unescape(const std::string& text);

// "A<TAB>kind<TAB>window<TAB>target<TAB>args..." and its answer lines ("  > answer").
std::string FormatAction(const Action& action);
std::string DescribeAction(const Action& action);  // one readable line

std::string FormatCase(const Case& day);
// Parses a case file's text; nullopt (with the reason) on a malformed file.
std::optional<Case> ParseCase(const std::string& text, std::string* error);

std::optional<std::string> ReadTextFile(const std::string& path);
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace corvanta::monkey
