// The paged help: which page files make up a help topic, how a page file is read into a title
// and a body, and where the help window stands for a page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/help_request.h"

namespace corvanta {

// One row of the topic table: the page files are base + page + ".txt" in the TEXT folder.
struct HelpTopicRow {
    int topic;
    const char* base;  // topic 570: "helpi", completed by the specs screen's menu number and "-"
    int last_page;     // topic 570: by menu, see SpecHelpLastPage
};
const std::vector<HelpTopicRow>& HelpTopicTable();

// The last page of the specs screens' help (topic 570) for a specs screen's menu number 1..6;
// 0 for any other number.
int SpecHelpLastPage(int current_menu);

// Base name and last page of a topic; false for a topic the table does not hold (its page is
// then looked for under no name at all: the window opens empty).
bool HelpTopicFile(int topic, int current_menu, std::string& base, int& last_page);

// The file name of a page: base, the page number without blanks, ".txt".
std::string HelpPageFileName(const std::string& base, int page);

// Every page file name the topic table can ask for (the specs screens' help for menus 1..6).
std::vector<std::string> AllHelpPageFiles();

// Reads a page's bytes: the first item is the title, the second the start of the body, every
// later line is joined to the body (a line that does not begin with a blank after one blank; an
// indented line as it stands with a line break after it; a line of one blank as a line break).
// A text that ends early gives what was read so far; title keeps what the caller passed when the
// text holds no item at all.
void ReadTextFileBytes(std::string_view bytes, std::string& title, std::string& text);

// ReadTextFile: the file of that name (found regardless of letter case) in the TEXT folder of the
// install folder. A missing or unreadable file leaves title as passed and gives an empty text.
void ReadTextFile(const std::filesystem::path& install, const std::string& name, std::string& title,
                  std::string& text);

// What the help window shows for the request's page.
struct HelpPageView {
    std::string caption;
    std::string text;
    bool next_enabled = false;  // "Next Screen"
    bool last_enabled = false;  // "Last (previous) Screen"
};

// Loads the page of the request: sets HelpLastPage from the table and reads the page; topic 580
// adds the open calculation menu's manual pages to the title.
HelpPageView LoadHelpPage(const std::filesystem::path& install, HelpRequest& req, int current_menu,
                          const std::string& calc_menu_pages);

// Next and Last: the page one further, kept within 0..HelpLastPage.
void HelpNextPage(HelpRequest& req);
void HelpPreviousPage(HelpRequest& req);

// Size and place of the help window for a label of this height (twips): the window is the label
// plus its margins, its bottom edge 500 twips above 7000, but never above the top of the screen.
struct HelpWindowPlace {
    int width = 0;
    int height = 0;
    int top = 0;
    int buttons_top = 0;
};
inline constexpr int kHelpLabelWidth = 7000;
HelpWindowPlace HelpWindowFor(int label_height);

}  // namespace corvanta
