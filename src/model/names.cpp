#include "model/names.h"

#include <array>
#include <optional>

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr std::string_view kForbiddenChars = "\\/:|><*?\"";
constexpr std::size_t kLongName = 256;
constexpr std::size_t kCutLength = 12;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsControlChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The name as a box shows it: a control character would break the box's line or vanish.
std::string Shown(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (IsControlChar(c)) c = '?';
    return out;
}

std::string EnteredNameIntro(const std::string& name) {
    return "The name you entered:\r\r      " + Shown(name) + "\r\r";
}

// Device names that the system opens instead of a file, whatever extension follows.
bool IsDeviceName(const std::string& name) {
    static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
    std::string base = UCase(RTrim(name.substr(0, name.find('.'))));
    for (auto device : kPlain)
        if (base == device) return true;
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
           base[3] <= '9';
}

// A name made only of dots and blanks is no name of its own: "." and ".." are the folder itself
// and the folder above, and the system drops trailing dots and blanks from the others.
bool IsDotsOrBlanks(const std::string& name) {
    return !name.empty() && name.find_first_not_of(". ") == std::string::npos;
}

// Why a name free of forbidden characters still cannot name a file; nothing when it can.
std::optional<std::string> RefusalReason(const std::string& name) {
    // A line break or another control character in a name would split the lines of every
    // line-based file the name is written into (the history, the registers, a file's path line).
    for (char c : name)
        if (IsControlChar(c))
            return std::string("Can not be used because it contains a control character (a line break, a tab or "
                               "the like).");
    if (IsDotsOrBlanks(name))
        return std::string("Can not be used because it is made only of dots or blanks.");
    if (IsDeviceName(name)) return std::string("Can not be used because it is the name of a device.");
    return std::nullopt;
}

// Refuses the name (box unless silent); true when refused.
bool RefuseIfUnusable(Prompt& prompt, bool silent, const std::string& name, std::string& CheckedName) {
    auto reason = RefusalReason(name);
    if (!reason) return false;
    if (!silent)
        prompt.Message(EnteredNameIntro(name) + *reason + "\r\rEnter a different name.", kAppTitle, Buttons::OK);
    CheckedName = kRefusedName;
    return true;
}

}  // namespace

void SplitPath(std::string& folder, std::string path, std::string& file_name, std::string& parent_name) {
    if (Trim(path).empty()) {
        folder.clear();
        file_name.clear();
        parent_name.clear();
        return;
    }
    // Positions are 0-based here; npos stands for "no separator".
    std::size_t b = std::string::npos;
    std::size_t a = std::string::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsSeparator(path[i])) {
            a = b;
            b = i;
        }
    }
    if (b == std::string::npos) {
        folder.clear();
        file_name = path;
        parent_name.clear();
        return;
    }
    const std::size_t parent_from = (a == std::string::npos) ? 0 : a + 1;
    std::string new_parent = path.substr(parent_from, b - parent_from);
    file_name = path.substr(b + 1);
    folder = path.substr(0, b);
    parent_name = std::move(new_parent);
}

void CheckNameChars(Prompt& prompt, std::string_view kind_word, std::string& CheckedName) {
    const std::string name = CheckedName;
    const std::string kind(kind_word);
    const bool silent = kind == kNoResponse;

    for (char c : kForbiddenChars) {
        if (name.find(c) == std::string::npos) continue;
        if (!silent)
            prompt.Message(EnteredNameIntro(name) + "Can not be used because it contains this character:\r\r      " +
                               std::string(1, c) + "\r\rEnter a different name.",
                           kAppTitle, Buttons::OK);
        CheckedName = kRefusedName;
        return;
    }

    if (RefuseIfUnusable(prompt, silent, name, CheckedName)) return;

    if (name.size() < kLongName) {
        CheckedName = name;
        return;
    }

    // Far too long for a file name: offer its beginning instead.
    const std::string cut = name.substr(0, kCutLength);
    if (RefuseIfUnusable(prompt, silent, cut, CheckedName)) return;
    if (silent) {
        CheckedName.clear();
        return;
    }
    const Answer answer = prompt.Message("To possibly be a valid " + kind +
                                             " Name, your entry had to be changed to:\r\r        " + cut +
                                             "\r\rDo you want to use this name?",
                                         kind + " Name Had To Be Changed", Buttons::YesNoCancel);
    CheckedName = (answer == Answer::Yes) ? cut : std::string();
}

bool HoldsControlChars(std::string_view text) {
    for (char c : text)
        if (IsControlChar(c)) return true;
    return false;
}

int CountTrailingDigits(std::string_view text) {
    const std::string trimmed = Trim(text);
    int count = 0;
    for (auto it = trimmed.rbegin(); it != trimmed.rend() && *it >= '0' && *it <= '9'; ++it) ++count;
    return count;
}

}  // namespace corvanta
