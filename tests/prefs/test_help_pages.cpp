// The paged help: page files read into title and body, the topic table and its page limits, and
// every page the table can ask for present in the delivered data.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "mainwin/mainwin_fixture.h"
#include "model/file_util.h"
#include "prefs/help_pages.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::ScratchHome;

// Follows a help page from raw bytes to the finished window view. The reader cuts a page file into
// title and body. The topic table turns a topic, a screen and a page number into a file name and a
// last page, and from these LoadHelpPage sets the caption, the text and the two buttons. A request
// carries the page and its last page between calls, so stepping depends on the limit stored in it.
// The delivered page files are then read through the same reader.
TEST(ReadTextFile, JoinsTheBodyLinesByTheirFirstCharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string title;
        std::string text;
    };
    // A line that starts with a character is joined on with one blank. A line that starts with a
    // blank keeps its blanks and is closed with \r, so "A" and "  list" give "A  list\r", and a
    // line holding one blank adds just \r. A comma in the title line ends the title, and what
    // follows it opens the body.
    const Case cases[] = {
        {"five lines", "Title\r\nFirst body\r\nplain line\r\n indented\r\n \r\n", "Title",
         "First body plain line indented\r\r"},
        {"comma in the title line", "Bench Help, the first words\r\nsecond line\r\n", "Bench Help",
         "the first words second line"},
        {"empty line is one blank", "T\r\nA\r\n\r\nB\r\n", "T", "A  B"},
        {"quoted second item keeps its commas", "T\r\n\"one, two, three\"\r\nnext\r\n", "T", "one, two, three next"},
        {"LF line ends", "T\nA\n  list\n", "T", "A  list\r"},
        {"ends inside the first items", "Only a title", "Only a title", ""},
    };
    for (const Case& c : cases) {
        // Both outputs start with old content, so the last case shows that the text is emptied
        // even when the file ends right after the title.
        std::string title = "before", text = "stale";
        ReadTextFileBytes(c.bytes, title, text);
        EXPECT_EQ(c.title, title) << c.name;
        EXPECT_EQ(c.text, text) << c.name;
    }
}

TEST(ReadTextFile, MissingFileKeepsTheTitleAndGivesNoText) {
    ScratchHome install;
    std::string title = "kept", text = "stale";
    ReadTextFile(install.Path(), "nothere0.txt", title, text);
    EXPECT_EQ("kept", title);
    EXPECT_EQ("", text);
}

TEST(ReadTextFile, FindsTheFileRegardlessOfCase) {
    ScratchHome install;
    std::filesystem::create_directories(install.Path() / "text");
    // Folder and file are written in a different case from the one asked for, which matters on
    // file systems that tell the cases apart.
    install.Write("text/HELPX0.TXT", "Upper\r\nbody\r\n");
    std::string title, text;
    ReadTextFile(install.Path(), "helpx0.txt", title, text);
    EXPECT_EQ("Upper", title);
    EXPECT_EQ("body", text);
}

TEST(HelpTopicTable, PagesAndButtonsOfATopic) {
    const std::filesystem::path install = CORVANTA_DATA_DIR;
    struct Case {
        int topic, menu, page;
        bool next, last;
        int last_page;
    };
    // Next is enabled below the last page and last_enabled above page 0, so topic 500 with pages 0
    // to 3 has just next at 0 and just the other at 3. Topic 570 takes its limit from the screen:
    // 6 for screen 1, 1 for screen 6. An unknown topic such as 9999 counts as a single page.
    const Case cases[] = {
        {500, 0, 0, true, false, 3}, {500, 0, 3, false, true, 3}, {566, 0, 0, false, false, 0},
        {570, 1, 6, false, true, 6}, {570, 6, 0, true, false, 1}, {1000, 0, 1, true, true, 3},
        {9999, 0, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        // The last page starts at -5, a value no case expects, so a match shows that LoadHelpPage
        // filled it in.
        HelpRequest req{c.topic, c.page, -5};
        const HelpPageView view = LoadHelpPage(install, req, c.menu, "");
        EXPECT_EQ(c.last_page, req.HelpLastPage) << c.topic << "/" << c.page;
        EXPECT_EQ(c.next, view.next_enabled) << c.topic << "/" << c.page;
        EXPECT_EQ(c.last, view.last_enabled) << c.topic << "/" << c.page;
    }
}

TEST(HelpTopicTable, NextAndLastStayWithinTheTopic) {
    HelpRequest req{500, 0, 3};
    // Six steps are more than the three available, so the page must stop at 3 and, on the way
    // back, at 0.
    for (int i = 0; i < 6; ++i) HelpNextPage(req);
    EXPECT_EQ(3, req.HelpPage);
    for (int i = 0; i < 6; ++i) HelpPreviousPage(req);
    EXPECT_EQ(0, req.HelpPage);
}

TEST(HelpTopicTable, SpecScreenPagesFollowTheActiveScreen) {
    std::string base;
    int last = 0;
    ASSERT_TRUE(HelpTopicFile(570, 1, base, last));
    EXPECT_EQ(6, last);
    std::vector<std::string> bench;
    for (int p = 0; p <= last; ++p) bench.push_back(HelpPageFileName(base, p));
    EXPECT_EQ((std::vector<std::string>{"helpi1-0.txt", "helpi1-1.txt", "helpi1-2.txt", "helpi1-3.txt",
                                        "helpi1-4.txt", "helpi1-5.txt", "helpi1-6.txt"}),
              bench);
    ASSERT_TRUE(HelpTopicFile(570, 6, base, last));
    EXPECT_EQ("helpi6-", base);
    EXPECT_EQ(1, last);
}

TEST(HelpTopicTable, CalculationMenuTitleNamesTheManualPages) {
    HelpRequest req{580, 0, 0};
    const HelpPageView view = LoadHelpPage(CORVANTA_DATA_DIR, req, 0, "96-98");
    // The suffix " (p 96-98 )" is 11 characters long. Without this check a shorter caption would
    // make the subtraction below wrap around and substr throw.
    ASSERT_GT(view.caption.size(), 11u);
    EXPECT_EQ(" (p 96-98 )", view.caption.substr(view.caption.size() - 11));
    EXPECT_EQ(std::string::npos, view.caption.substr(0, view.caption.size() - 11).find(" (p "));
}

TEST(HelpTopicTable, AMissingPageOpensEmpty) {
    ScratchHome install;
    // The buttons come from the topic table and not from the file, so page 2 keeps both of them
    // although no page could be read.
    HelpRequest req{400, 2, 0};
    const HelpPageView view = LoadHelpPage(install.Path(), req, 0, "");
    EXPECT_EQ("", view.caption);
    EXPECT_EQ("", view.text);
    EXPECT_TRUE(view.next_enabled);
    EXPECT_TRUE(view.last_enabled);
}

// Every page the viewer can ask for is delivered, with a title free of commas and a body.
TEST(DeliveredHelpPages, EveryPageOfTheTableReads) {
    const std::vector<std::string> names = AllHelpPageFiles();
    EXPECT_EQ(99u, names.size());
    // A set drops duplicates, so equal sizes mean that no file name is listed twice.
    EXPECT_EQ(names.size(), std::set<std::string>(names.begin(), names.end()).size());
    for (const std::string& name : names) {
        const std::filesystem::path file = FindNoCase(std::filesystem::path(CORVANTA_DATA_DIR) / "TEXT" / name);
        ASSERT_TRUE(IsFile(file)) << name;
        std::string bytes;
        ASSERT_EQ(ReadStatus::Ok, ReadWholeFile(file, bytes, 1 << 20)) << name;
        const std::string first_line(SplitLines(bytes).at(0));
        EXPECT_EQ(std::string::npos, first_line.find(',')) << name << ": a comma would cut the title";
        std::string title, text;
        ReadTextFile(CORVANTA_DATA_DIR, name, title, text);
        EXPECT_EQ(first_line, title) << name;
        EXPECT_GT(text.size(), 40u) << name;
    }
}

TEST(HelpWindowFor, ATallPageStaysOnTheScreen) {
    // The window is 1200 higher than its text in both cases: 1000 gives 2200 and 6000 gives 7200.
    // The top of the tall one is held at 0.
    const HelpWindowPlace small = HelpWindowFor(1000);
    EXPECT_EQ(2200, small.height);
    EXPECT_EQ(7400, small.width);
    EXPECT_EQ(4300, small.top);
    EXPECT_EQ(1300, small.buttons_top);
    const HelpWindowPlace tall = HelpWindowFor(6000);
    EXPECT_EQ(7200, tall.height);
    EXPECT_EQ(0, tall.top);
}

}  // namespace
}  // namespace corvanta
