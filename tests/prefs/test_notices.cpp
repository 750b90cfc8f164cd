// The start-up notice read from its file, the saving strip, and the decimal-symbol check.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "mainwin/mainwin_fixture.h"
#include "prefs/notices.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

// Builds the notice views and compares their wording and measures. The start-up notice is read as
// comma and line separated items: the first is the caption, the second is skipped and the next
// sixteen become text lines, each closed with \r\n. The saving strip has fixed wording and no
// button. The decimal check depends on which notice is shown and on a probe that the caller may
// replace.
TEST(StartupNotice, ItemsOfTheNoticeFile) {
    std::string file = "Caption Line\r\nunused\r\n";
    for (int i = 1; i <= 16; ++i) file += "line " + std::to_string(i) + "\r\n";
    file += "beyond the last item\r\n";
    NoticeView v = StartupNoticeFromBytes(file);
    EXPECT_EQ("Caption Line", v.caption);
    std::string want;
    for (int i = 1; i <= 16; ++i) want += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(want, v.text);
    EXPECT_EQ(420, v.top);
    EXPECT_EQ(4065, v.height);
    EXPECT_EQ(2980, v.label_height);
    EXPECT_EQ(3120, v.button_top);
    EXPECT_TRUE(v.button_visible);
}

TEST(StartupNotice, ACommaInTheFirstLineCutsTheCaption) {
    const NoticeView v = StartupNoticeFromBytes("Read This, please\r\nfirst text line\r\nsecond, with comma\r\n");
    EXPECT_EQ("Read This", v.caption);
    // "please" is the unused item; the comma of the third line makes two items of it.
    EXPECT_EQ(0u, v.text.find("first text line\r\nsecond\r\nwith comma\r\n"));
}

TEST(StartupNotice, NoFileGivesAnEmptyCaptionAndSixteenEmptyLines) {
    testing::ScratchHome install;
    const NoticeView v = StartupNotice(install.Path());
    EXPECT_EQ("", v.caption);
    std::string want;
    // The text keeps its sixteen line breaks when there is nothing to fill them, 32 characters in
    // all.
    for (int i = 0; i < 16; ++i) want += "\r\n";
    EXPECT_EQ(want, v.text);
}

TEST(StartupNotice, TheDeliveredNoticeHasSixteenLinesWithoutCommas) {
    const NoticeView v = StartupNotice(CORVANTA_DATA_DIR);
    EXPECT_FALSE(v.caption.empty());
    size_t lines = 0, at = 0, filled = 0;
    while ((at = v.text.find("\r\n", at)) != std::string::npos) {
        ++lines;
        // Steps over the pair just found; without it the search would find the same pair again and
        // not end.
        at += 2;
    }
    // Some words lack their first letter so that a capital at the start of a sentence does not
    // matter.
    for (const char* word : {"alibrate", "specs", "ack up", "F1"}) EXPECT_NE(std::string::npos, v.text.find(word)) << word;
    EXPECT_EQ(16u, lines);
    // Counts what is not a line break, because sixteen empty lines would pass the line count
    // alone. Writing p + 1 < size instead of subtracting keeps an empty text from wrapping around.
    for (size_t p = 0; p + 1 < v.text.size(); ++p) filled += v.text[p] != '\r' && v.text[p] != '\n';
    EXPECT_GT(filled, 200u);
}

TEST(SavingNotice, IsTheStripWithoutAButton) {
    const NoticeView v = SavingNotice();
    EXPECT_EQ("Saving to Temporary File", v.caption);
    EXPECT_EQ("Saving to Temporary File.", v.text);
    EXPECT_FALSE(v.button_visible);
    EXPECT_EQ(3500, v.width);
    EXPECT_EQ(400, v.height);
}

TEST(DecimalCheck, OnlyTheStartupNoticeAsksTheProbe) {
    int asked = 0;
    // The probe counts its calls. After both notices the count must be 1, so the saving strip is
    // decided without asking.
    auto comma = [&asked]() {
        ++asked;
        return true;
    };
    EXPECT_TRUE(DecimalWarningDue(kStartupNotice, comma));
    EXPECT_FALSE(DecimalWarningDue(kSavingNotice, comma));
    EXPECT_EQ(1, asked);
    EXPECT_FALSE(DecimalWarningDue(kStartupNotice, [] { return false; }));
    EXPECT_FALSE(DecimalWarningDue(kStartupNotice, {})) << "the program writes its numbers with a period";
}

// The program's numbers do not follow the system's regional settings: a comma locale alone never
// brings the warning.
TEST(DecimalCheck, ACommaLocaleAloneDoesNotWarn) {
    // The name is copied into a string because a later setlocale call may overwrite the buffer it
    // returns. The locale belongs to the whole process and has to be put back for the tests that
    // follow.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    bool any = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"}) {
        // A null result means that this locale is not installed, and the next name is tried.
        if (!std::setlocale(LC_ALL, name)) continue;
        any = true;
        EXPECT_FALSE(ProgramNumbersUseComma()) << name;
        EXPECT_FALSE(DecimalWarningDue(kStartupNotice, {})) << name;
    }
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_TRUE(any) << "no locale could be set";
}

TEST(DecimalCheck, TheWarningText) {
    const std::string text = CommaWarningText();
    EXPECT_EQ(0u, text.find("Your computer system is set to use commas (,) where decimal points (.) are typically used "
                            "in numbers.\r\r    Numbers should be displayed     123.45\r\r"));
    EXPECT_NE(std::string::npos, text.find("'Stop Program Now'"));
    EXPECT_NE(std::string::npos, text.find("Change this to a period (.) and then click 'OK'."));
}

}  // namespace
}  // namespace corvanta
