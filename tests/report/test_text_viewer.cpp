// The text viewer's kinds, its printed header and a long text running on over further pages.
#include <gtest/gtest.h>

#include <filesystem>

#include "report/text_viewer.h"
#include "support/recording_printer.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

// An afternoon hour and a month before the day, so the tests can tell the printed forms apart:
// 14:05:09 must come out as "2:05:09 pm" and the date as 12-17-2026.
const DateTime kNow{2026, 12, 17, 14, 5, 9};

TEST(TextViewer, HeaderLines) {
    const std::vector<std::string> lines =
        ViewerHeaderLines(kViewerFileList, "A very long test title.vxq", "Smith Racing", kNow, 1, 1);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(std::string("Corvanta v3.0") + std::string(49, ' ') + "Date: 12-17-2026", lines[0]);
    // "Test: " and the title take 23 characters, padded to 24; the whole padded to 62.
    const std::string test = "Test: A very long test  Smith Racing";
    EXPECT_EQ(test + std::string(62 - test.size(), ' ') + "Time: 2:05:09 pm", lines[1]);
    EXPECT_EQ("Analysis Report" + std::string(47, ' ') + "Page 1 of 1", lines[2]);
    // Position 0 means that the third line begins with the caption of the kind, where the file
    // list above has "Analysis Report".
    EXPECT_EQ(0u, ViewerHeaderLines(kViewerReadme, "", "", kNow, 1, 3)[2].find("Readme.doc File "));
}

TEST(TextViewer, KindsDecideCaptionAndFont) {
    EXPECT_EQ("Readme.doc File", ViewerKindFor(kViewerReadme).caption);
    EXPECT_EQ("Pro-Feat.txt File", ViewerKindFor(kViewerFeatures).caption);
    EXPECT_EQ("Filtered File List", ViewerKindFor(kViewerFileList).caption);
    EXPECT_TRUE(ViewerKindFor(kViewerFileList).fixed_font);
    EXPECT_FALSE(ViewerKindFor(kViewerReadme).fixed_font);
}

TEST(TextViewer, EmptyTextPrintsTheHeaderAndALongTextRunsOn) {
    {
        testing::RecordingPrinter p;
        EXPECT_EQ(1, PrintTextReport(p, "", kViewerReadme, "t", "", kNow));
        // The three texts are the header lines alone; an empty text adds no blank body line.
        EXPECT_EQ(3u, p.Texts().size());
        EXPECT_EQ(1, p.documents);
    }
    testing::RecordingPrinter p;  // 240 twips a line: 56 lines under the header, 59 on later pages
    std::string text;
    for (int i = 1; i <= 120; ++i) text += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(3, PrintTextReport(p, text, kViewerReadme, "t", "", kNow));
    // The first page already carries the total, so the pages must be counted before the first
    // header is printed.
    EXPECT_NE(std::string::npos, p.Texts()[2].find("Page 1 of 3"));
    EXPECT_EQ(3, p.Count(testing::PrintedOp::Page));
    EXPECT_EQ(1, p.FindText("line 56")->page);
    EXPECT_EQ(2, p.FindText("line 57")->page);
    EXPECT_EQ(3, p.FindText("line 120")->page);
    EXPECT_EQ(nullptr, p.FindText("line 121"));
}

TEST(TextViewer, ReadmeIsReadFromTheInstallFolder) {
    testing::ScriptedPrompt prompt;
    const std::optional<std::string> text = ReadReadmeText(CORVANTA_DATA_DIR, prompt);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(std::string::npos, text->find("Corvanta"));
    // The expected message is set up only after the good read, which has to get by without one.
    prompt.ExpectMessage("Readme.doc file not found.", "", Buttons::OK, Answer::OK);
    EXPECT_FALSE(ReadReadmeText(std::filesystem::temp_directory_path() / "no-such-install", prompt).has_value());
}

}  // namespace
}  // namespace corvanta
