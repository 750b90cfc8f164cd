/*
 * Turns a help request into what the help window shows. The topic table gives a base name and a
 * last page, the page number completes the file name, and the file's items and lines become
 * caption and body. LoadHelpPage stores the last page in the request, and HelpNextPage uses that
 * value as its upper limit, so a page must be loaded before stepping forward.
 */
#include "prefs/help_pages.h"

#include <algorithm>

#include "model/file_util.h"
#include "prefs/text_items.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {
constexpr int kSpecHelpTopic = 570;
constexpr int kCalcMenuHelpTopic = 580;
constexpr std::uintmax_t kMaxPageBytes = 256 * 1024;
}  // namespace

const std::vector<HelpTopicRow>& HelpTopicTable() {
    static const std::vector<HelpTopicRow> table = {
        {100, "helpc", 1},   {400, "helps", 3},   {500, "helpr", 3},   {510, "helpfc", 5},  {545, "helpfp", 1},
        {566, "helpeg", 0},  {567, "helppc", 2},  {568, "helppf", 5},  {570, "helpi", 0},   {572, "helpnwt", 4},
        {574, "helpgc", 0},  {580, "helpv", 1},   {582, "helpgm", 1},  {583, "helpwf", 0},  {584, "helprm", 1},
        {585, "helpflt", 2}, {586, "helphdn", 1}, {587, "helpcor", 1}, {588, "helptim", 0}, {589, "helpopr", 0},
        {590, "helpSN", 0},  {591, "helpedt", 2}, {610, "hlphstt", 2}, {611, "hlphstg", 2}, {800, "helpg", 8},
        {900, "helpo", 1},   {1000, "helpm", 3},
    };
    return table;
}

int SpecHelpLastPage(int current_menu) {
    // Slot 0 is a filler that lets the menu number index directly: menu 2 gives 5.
    static const int last[] = {0, 6, 5, 1, 4, 1, 1};
    return current_menu >= 1 && current_menu <= 6 ? last[current_menu] : 0;
}

bool HelpTopicFile(int topic, int current_menu, std::string& base, int& last_page) {
    for (const HelpTopicRow& row : HelpTopicTable()) {
        if (row.topic != topic) continue;
        base = row.base;
        last_page = row.last_page;
        if (topic == kSpecHelpTopic) {
            // Menu 3 turns "helpi" into "helpi3-" with last page 1, so its pages are helpi3-0.txt
            // and helpi3-1.txt.
            base += std::to_string(current_menu) + "-";
            last_page = SpecHelpLastPage(current_menu);
        }
        return true;
    }
    base.clear();
    last_page = 0;
    return false;
}

std::string HelpPageFileName(const std::string& base, int page) { return base + std::to_string(page) + ".txt"; }

std::vector<std::string> AllHelpPageFiles() {
    std::vector<std::string> names;
    for (const HelpTopicRow& row : HelpTopicTable()) {
        if (row.topic == kSpecHelpTopic) {
            for (int menu = 1; menu <= 6; ++menu)
                for (int p = 0; p <= SpecHelpLastPage(menu); ++p)
                    names.push_back(HelpPageFileName(std::string(row.base) + std::to_string(menu) + "-", p));
            continue;
        }
        // Pages count from 0, so a last page of 3 means four files.
        for (int p = 0; p <= row.last_page; ++p) names.push_back(HelpPageFileName(row.base, p));
    }
    return names;
}

// A quoted item left open runs on over line ends: each becomes the page's own line break.
static std::string PageBreaks(const std::string& item) {
    std::string out;
    out.reserve(item.size());
    for (size_t i = 0; i < item.size(); ++i) {
        // The CR of a CR LF pair is dropped and the LF becomes the CR, so "a\r\nb" gives "a\rb"
        // and not two breaks. A CR on its own is kept.
        if (item[i] == '\r' && i + 1 < item.size() && item[i + 1] == '\n') continue;
        out += item[i] == '\n' ? '\r' : item[i];
    }
    return out;
}

void ReadTextFileBytes(std::string_view bytes, std::string& title, std::string& text) {
    ItemStream in(bytes);
    text.clear();
    std::string item;
    if (!in.Item(item)) return;
    title = item;
    if (!in.Item(item)) return;
    text = PageBreaks(item);
    std::string line;
    while (in.Line(line)) {
        // The lines "one", "  two" and " " add " one", then "  two\r", then "\r". An empty line
        // counts as unindented and adds a single blank.
        if (line.empty() || line[0] != ' ') {
            text += " " + line;
        } else if (line == " ") {
            text += "\r";
        } else {
            text += line + "\r";
        }
    }
}

void ReadTextFile(const fs::path& install, const std::string& name, std::string& title, std::string& text) {
    text.clear();
    if (name.empty()) return;
    const fs::path file = FindNoCase(install / "TEXT" / name);
    std::string bytes;
    const ReadStatus status = ReadWholeFile(file, bytes, kMaxPageBytes, kMaxPageBytes);
    // A file over the limit is still parsed from what bytes holds. Other failures return before
    // title is touched.
    if (status != ReadStatus::Ok && status != ReadStatus::TooLarge) return;
    ReadTextFileBytes(bytes, title, text);
}

HelpPageView LoadHelpPage(const fs::path& install, HelpRequest& req, int current_menu,
                          const std::string& calc_menu_pages) {
    std::string base;
    int last = 0;
    const bool known = HelpTopicFile(req.HelpTopic, current_menu, base, last);
    // An unknown topic stores 0 here, which leaves Next disabled on page 0.
    req.HelpLastPage = last;
    HelpPageView view;
    if (known) ReadTextFile(install, HelpPageFileName(base, req.HelpPage), view.caption, view.text);
    if (req.HelpTopic == kCalcMenuHelpTopic) view.caption += " (p " + calc_menu_pages + " )";
    view.last_enabled = req.HelpPage != 0;
    view.next_enabled = req.HelpPage != req.HelpLastPage;
    return view;
}

// The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when its
// bounds cross. On page 3 of 3, 4 is clamped back to 3.
void HelpNextPage(HelpRequest& req) { req.HelpPage = std::clamp(req.HelpPage + 1, 0, std::max(0, req.HelpLastPage)); }

void HelpPreviousPage(HelpRequest& req) { req.HelpPage = std::max(0, req.HelpPage - 1); }

HelpWindowPlace HelpWindowFor(int label_height) {
    HelpWindowPlace p;
    // A label of 3000 gives height 4200 and top 7000 - 4200 - 500 = 2300. From a label of 5300 on,
    // the top is 0.
    p.height = label_height + 1200;
    p.width = kHelpLabelWidth + 400;
    // A tall page would put the window's top above the screen: it then starts at the top.
    p.top = std::max(0, 7000 - p.height - 500);
    p.buttons_top = label_height + 300;
    return p;
}

}  // namespace corvanta
