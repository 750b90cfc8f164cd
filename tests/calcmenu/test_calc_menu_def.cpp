// The definition file grammar of the calculation menus: line items, field items sharing lines,
// the note marker, list rows against typed rows, short and oversized files, and every delivered
// definition file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calcmenu/calc_menu_def.h"
#include "calcmenu/calc_menu_types.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

std::string Join(std::initializer_list<const char*> lines, const char* end = "\r\n") {
    std::string s;
    for (const char* l : lines) s += std::string(l) + end;
    return s;
}

TEST(CalcMenuDef, ReadsEveryItemInOrder) {
    const std::string text = Join({
        "Compression Ratio",      // caption
        "Compression Ratio",      // result name
        "20",                     // max alone, then the min on the next line
        "6, 0",                   // min and the spare number share a line
        "A note follows",         // any first letter but n or N
        " Bore and Stroke ",      // note caption
        "2 lines",                // the number at the start counts
        "Uses the engine specs.", // note
        "2",                      // two result lines
        "Compression Ratio",
        "Total CCs",
        "4, 2, 3, 1",             // bottom row, frames, rows of each frame
        " Volumes ",
        "Chamber CCs",
        "150, 10",
        "cmbDome",
        "3",
        "Flat",
        "Dish, with a comma",
        "Dome",
        "Gasket",
        "  .1 ,0",                // leading blanks skipped
        " Deck ",
        "Deck Height",
        ".05, -.05",
    });
    const CalcMenuDef def = ParseCalcMenuDef(text);
    EXPECT_TRUE(def.complete);
    EXPECT_EQ(def.MenuCaption, "Compression Ratio");
    EXPECT_DOUBLE_EQ(def.ResultMax, 20);
    EXPECT_DOUBLE_EQ(def.ResultMin, 6);
    EXPECT_TRUE(def.has_note);
    EXPECT_EQ(def.NoteCaption, " Bore and Stroke ");
    EXPECT_EQ(def.NoteLines, 2);
    EXPECT_EQ(def.NoteContent, "Uses the engine specs.");
    ASSERT_EQ(def.OutputCount, 2);
    EXPECT_EQ(def.OutputNames[1], "Total CCs");
    EXPECT_EQ(def.BottomRow, 4);
    EXPECT_EQ(def.FrameCount, 2);
    EXPECT_EQ(def.Frame1Rows, 3);
    EXPECT_EQ(def.Frame2Rows, 1);
    ASSERT_EQ(def.frames.size(), 2u);
    EXPECT_EQ(def.frames[0].FrameCaption, " Volumes ");
    ASSERT_EQ(def.frames[0].rows.size(), 3u);
    const CalcMenuRowDef& list = def.frames[0].rows[1];
    EXPECT_TRUE(list.is_list);
    EXPECT_EQ(list.caption, "Dome");
    // Entries are line items: a comma does not split them.
    EXPECT_EQ(list.items, (std::vector<std::string>{"Flat", "Dish, with a comma", "Dome"}));
    EXPECT_DOUBLE_EQ(def.frames[0].rows[2].RowMax, .1);
    EXPECT_DOUBLE_EQ(def.frames[0].rows[2].RowMin, 0);
    EXPECT_EQ(def.frames[1].rows[0].caption, "Deck Height");
    EXPECT_DOUBLE_EQ(def.frames[1].rows[0].RowMin, -.05);
}

TEST(CalcMenuDef, NoteMarkerBeginningWithNInEitherCaseMeansNoNote) {
    for (const char* marker : {"n", "No note", "NONE"}) {
        const CalcMenuDef def = ParseCalcMenuDef(Join({"M", "R", "1, 0, 0", marker, "1", "Out", "1, 1, 1, 0", " F ",
                                                       "Row", "5, 1"}));
        EXPECT_FALSE(def.has_note) << marker;
        EXPECT_EQ(def.OutputCount, 1) << marker;  // the next line is the result count
        EXPECT_TRUE(def.complete) << marker;
    }
    // Any other first character announces the note: three more lines are taken for it.
    const CalcMenuDef def = ParseCalcMenuDef(Join({"M", "R", "1, 0, 0", "yes", " Cap ", "1", "Text", "0", "0, 1, 0, 0",
                                                   " F "}));
    EXPECT_TRUE(def.has_note);
    EXPECT_EQ(def.NoteContent, "Text");
    EXPECT_EQ(def.OutputCount, 0);
    EXPECT_TRUE(def.complete);
}

TEST(CalcMenuDef, OnlyLowerCaseCmbMakesAListAndAListRowReadsNoLimits) {
    const CalcMenuDef def = ParseCalcMenuDef(Join({"M", "R", "1, 0, 0", "n", "0", "3, 1, 3, 0", " F ", "cmbSide", "2",
                                                   "Yes", "No", "CmbTyped", "7, 2", "cmbLast", "1", "Only"}));
    ASSERT_TRUE(def.complete);
    const auto& rows = def.frames[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].is_list);
    EXPECT_EQ(rows[0].caption, "Side");
    EXPECT_FALSE(rows[1].is_list);  // "Cmb" is a caption like any other
    EXPECT_EQ(rows[1].caption, "CmbTyped");
    EXPECT_DOUBLE_EQ(rows[1].RowMax, 7);
    EXPECT_DOUBLE_EQ(rows[1].RowMin, 2);
    EXPECT_EQ(rows[2].items, std::vector<std::string>{"Only"});
}

TEST(CalcMenuDef, OneFrameReadsNoSecondFrameWhateverItsRowCount) {
    const CalcMenuDef def =
        ParseCalcMenuDef(Join({"M", "R", "1, 0, 0", "n", "0", "1, 1, 1, 4", " F ", "Row", "5, 1", "Ignored"}));
    EXPECT_TRUE(def.complete);
    EXPECT_EQ(def.Frame2Rows, 4);
    EXPECT_EQ(def.frames.size(), 1u);
}

TEST(CalcMenuDef, ShortFileKeepsWhatItRead) {
    const CalcMenuDef def = ParseCalcMenuDef(Join({"M", "R", "1, 0, 0", "n", "1", "Out", "2, 1, 2, 0", " F ", "Row 1"}));
    EXPECT_FALSE(def.complete);
    EXPECT_EQ(def.OutputCount, 1);
    EXPECT_EQ(def.BottomRow, 2);
    ASSERT_EQ(def.frames.size(), 1u);
    EXPECT_TRUE(def.frames[0].rows.empty());  // the row whose limits are missing is not laid out
}

TEST(CalcMenuDef, LineEndsOfAnyKind) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        const CalcMenuDef def =
            ParseCalcMenuDef(Join({"M", "R", "9, 1, 0", "n", "0", "1, 1, 1, 0", " F ", "Row", "5, 1"}, end));
        EXPECT_TRUE(def.complete);
        EXPECT_DOUBLE_EQ(def.ResultMax, 9);
        ASSERT_EQ(def.frames.size(), 1u);
        EXPECT_DOUBLE_EQ(def.frames[0].rows.at(0).RowMax, 5);
    }
}

TEST(CalcMenuDef, RowsAndResultsBeyondTheDialogAreReadPastAndDropped) {
    std::string text = Join({"M", "R", "1, 0, 0", "n", "5", "O1", "O2", "O3", "O4", "O5", "1, 2, 6, 6", " A "});
    for (int k = 1; k <= 6; ++k) text += "Row " + std::to_string(k) + "\r\n5, 1\r\n";
    text += " B \r\n";
    for (int k = 7; k <= 12; ++k) text += "Row " + std::to_string(k) + "\r\n5, 1\r\n";
    const CalcMenuDef def = ParseCalcMenuDef(text);
    EXPECT_FALSE(def.complete);
    EXPECT_EQ(def.OutputCount, 4);
    EXPECT_EQ(def.OutputNames.back(), "O4");
    EXPECT_EQ(def.BottomRow, 1);  // read after the fifth name, not from it
    ASSERT_EQ(def.frames.size(), 2u);
    EXPECT_EQ(def.frames[0].rows.size() + def.frames[1].rows.size(), 10u);
    EXPECT_EQ(def.frames[1].rows.back().caption, "Row 10");
}

// Every delivered definition file of a built menu parses whole, in both unit systems, and has
// what its menu reads.
TEST(CalcMenuDef, DeliveredReportMenus) {
    const std::filesystem::path install = CORVANTA_DATA_DIR;
    for (bool metric : {false, true}) {
        const auto file = CalcMenuDefPath(install, CalcMenuFileName(2, metric));
        CalcMenuDef def;
        ASSERT_TRUE(ReadCalcMenuDef(file, def)) << file;
        EXPECT_TRUE(def.complete) << file;
        // The report menu compares 0 with the result limits.
        EXPECT_LE(def.ResultMin, 0);
        EXPECT_GE(def.ResultMax, 0);
        EXPECT_EQ(def.FrameCount, 1);
        ASSERT_EQ(def.frames.size(), 1u);
        const auto& rows = def.frames[0].rows;
        ASSERT_EQ(rows.size(), 5u) << file;
        EXPECT_TRUE(rows[0].is_list);
        ASSERT_TRUE(rows[1].is_list);
        EXPECT_EQ(rows[1].items.size(), 2u);  // correct, as tested
        for (int k : {2, 3}) {
            EXPECT_FALSE(rows[static_cast<size_t>(k)].is_list);
            EXPECT_EQ(rows[static_cast<size_t>(k)].RowMin, 0);
            EXPECT_GT(rows[static_cast<size_t>(k)].RowMax, 28);  // the default pressure is accepted
        }
        EXPECT_TRUE(rows[4].is_list);
        EXPECT_EQ(def.BottomRow, 5);
        EXPECT_EQ(def.OutputCount, 1);
        EXPECT_TRUE(def.has_note);
        EXPECT_GT(def.NoteLines, 0);
    }
}

}  // namespace
}  // namespace corvanta
