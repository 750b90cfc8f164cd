/*
 * Turns a day and its actions into lines of text and reads them back, and loads and saves whole
 * files. Every field of an action passes through Escape on its way out and Unescape on its way in,
 * so a raw tab can only separate fields and a raw line break can only end a line; the splitting in
 * ParseCase rests on that. Setup values and notes are written as they are. ParseCase stops at the
 * first line it cannot take.
 */
#include "monkey/monkey_case.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace corvanta::monkey {

// The backslash has to be escaped as well, or a text holding a real backslash followed by t would
// come back as a tab.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte such as 0xc3 is negative and would count as below 0x20. As
        // unsigned it is 195 and goes out unchanged, so UTF-8 text stays readable.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02x", u);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char n = text[++i];
        switch (n) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'x':
                // Two characters must follow the x: in "\x1f" the x is at i = 1, and i + 2 = 3 is
                // still below the size of 4.
                if (i + 2 < text.size() + 0) {
                    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                }
                break;
            // Turns a doubled backslash back into one.
            default: out += n;
        }
    }
    return out;
}

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::string cur;
    for (const char c : line) {
        if (c == '\t') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field has no tab after it. Empty fields count: "A", "menu" and two empty fields
    // give four parts, so ParseCase accepts an action with no window and no target.
    parts.push_back(cur);
    return parts;
}

}  // namespace

std::string FormatAction(const Action& action) {
    std::string line = "A\t" + Escape(action.kind) + "\t" + Escape(action.window) + "\t" + Escape(action.target);
    for (const std::string& a : action.args) line += "\t" + Escape(a);
    line += "\n";
    // Answers directly follow their action, because ParseCase gives such a line to the last action
    // read.
    for (const std::string& a : action.answers) line += "  >\t" + Escape(a) + "\n";
    return line;
}

std::string DescribeAction(const Action& action) {
    std::string text = action.kind;
    if (!action.window.empty()) text += " " + action.window;
    if (!action.target.empty()) text += " / " + action.target;
    for (const std::string& a : action.args) {
        std::string shown = Escape(a);
        // The cut is made in the escaped text, but the size is that of the real one: an argument
        // of 100 letters shows 57 of them, then "...(100 bytes)".
        if (shown.size() > 60) shown = shown.substr(0, 57) + "...(" + std::to_string(a.size()) + " bytes)";
        text += " [" + shown + "]";
    }
    for (const std::string& a : action.answers) text += " {" + Escape(a) + "}";
    return text;
}

std::string FormatCase(const Case& day) {
    std::ostringstream out;
    for (const std::string& n : day.notes) out << "# " << n << "\n";
    out << "seed " << day.setup.seed << "\n";
    out << "start " << day.setup.start << "\n";
    // Left out when empty, as are errand and screen: ParseCase then leaves the field at its
    // default, which is empty too.
    if (!day.setup.example.empty()) out << "example " << day.setup.example << "\n";
    out << "scenario " << day.setup.scenario << "\n";
    if (!day.setup.errand.empty()) out << "errand " << day.setup.errand << "\n";
    if (!day.setup.screen.empty()) out << "screen " << day.setup.screen << "\n";
    for (const Action& a : day.actions) out << FormatAction(a);
    return out.str();
}

// Takes both what FormatCase writes and an action log, whose answers name their action by index.
// Setup lines may come in any order; a repeated key overwrites the earlier value, and a missing
// one leaves the default.
std::optional<Case> ParseCase(const std::string& text, std::string* error) {
    Case day;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Blank lines and notes are counted too, so the number matches what an editor shows. A null
    // error drops the reason.
    auto fail = [&](const std::string& why) -> std::optional<Case> {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // Accepts files with CRLF line ends. A carriage return inside an action is not lost here,
        // since Escape wrote it as \r.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.rfind("# ", 0) == 0 || line == "#") {
            day.notes.push_back(line.size() > 2 ? line.substr(2) : std::string());
            continue;
        }
        if (line.rfind("  >\t", 0) == 0) {
            if (day.actions.empty()) return fail("an answer before any action");
            day.actions.back().answers.push_back(Unescape(line.substr(4)));
            continue;
        }
        if (line.rfind("  @", 0) == 0) {
            // An answer of the action log: "  @INDEX<TAB>answer".
            const size_t tab = line.find('\t');
            if (tab == std::string::npos) return fail("an answer without its action");
            size_t index = 0;
            try {
                // The digits lie between the three characters of the prefix and the tab: with
                // "@12" the tab is at 5, so two characters are read.
                index = std::stoul(line.substr(3, tab - 3));
            } catch (...) {
                return fail("an answer's action is no number");
            }
            // Indexes count from 0 in the order of the A lines, so an answer may come after later
            // actions but not before its own.
            if (index >= day.actions.size()) return fail("an answer of an action not yet listed");
            day.actions[index].answers.push_back(Unescape(line.substr(tab + 1)));
            continue;
        }
        if (line.rfind("A\t", 0) == 0) {
            const std::vector<std::string> parts = SplitTabs(line);
            if (parts.size() < 4) return fail("an action needs a kind, a window and a target");
            Action a;
            a.kind = Unescape(parts[1]);
            a.window = Unescape(parts[2]);
            a.target = Unescape(parts[3]);
            for (size_t i = 4; i < parts.size(); ++i) a.args.push_back(Unescape(parts[i]));
            day.actions.push_back(std::move(a));
            continue;
        }
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        // A line without a space is all key, with an empty value.
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (key == "seed") {
            try {
                day.setup.seed = std::stoull(value);
            } catch (...) {
                return fail("seed is no number");
            }
        } else if (key == "start") {
            day.setup.start = value;
        } else if (key == "example") {
            day.setup.example = value;
        } else if (key == "scenario") {
            day.setup.scenario = value;
        } else if (key == "errand") {
            day.setup.errand = value;
        } else if (key == "screen") {
            const size_t x = value.find('x');
            // One to five digits; this also refuses a sign, a space or a second x, as in
            // "800x600x2".
            auto digits = [](const std::string& d) {
                return !d.empty() && d.size() < 6 && d.find_first_not_of("0123456789") == std::string::npos;
            };
            if (x == std::string::npos || !digits(value.substr(0, x)) || !digits(value.substr(x + 1)))
                return fail("screen is no size such as 800x600");
            day.setup.screen = value;
        } else {
            return fail("unknown line \"" + line + "\"");
        }
    }
    return day;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    // An empty file gives an empty string, not nullopt.
    s << in.rdbuf();
    return s.str();
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    // The text goes to a file beside the target first, so a failed write leaves the old target as
    // it was.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Flushing here brings out write errors, such as a full disk, before the rename. The end
        // of the block then closes the file.
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace corvanta::monkey
