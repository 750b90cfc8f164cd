/*
 * Runs the edit popup's row, column and lift commands on small two-port tables and checks the
 * cells, the point count, the change flags and the boxes shown. A test builds Rows, scripts the
 * boxes it expects, calls Run and then compares cells with the names they were given at the start,
 * so a moved row is recognised by where it came from. Commands should touch the current port alone
 * and raise the change flags only when they altered something. The final test checks the texts and
 * buttons offered for each mode.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mainwin/row_col_edit.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;

// Ten rows on ports 0 and 1; every cell names its port, row and column ("p0r3c5").
struct Rows {
    AppState app;
    ScriptedPrompt prompt;
    // The point count is held twice, as a number in NumPoints and as text in test option 2, so
    // both are set here.
    explicit Rows(int points = 10, int port = 0) {
        InitSpecMenuTables(app.test);
        app.test.NumPoints = points;
        app.test.Spec(kSecTestOptions, 2) = std::to_string(points);
        app.test.CurPort = port;
        app.test.PortCnt = 2;
        // Both ports are filled, so a command that strayed to the other port would show up there.
        // Rows count from 1, data columns from 0 to 37.
        for (int p = 0; p < 2; ++p)
            for (int r = 1; r <= points; ++r)
                for (int c = 0; c < 38; ++c) Cell(p, r, c) = Name(p, r, c);
        // The last row holds data in three columns only.
        for (int p = 0; p < 2; ++p)
            for (int c = 0; c < 38; ++c) Cell(p, points, c) = (c == 0 || c == 4 || c == 7) ? Name(p, points, c) : "";
        app.test.TestChanged = 0;
        app.AutoSavePending = 0;
    }
    static std::string Name(int p, int r, int c) {
        return "p" + std::to_string(p) + "r" + std::to_string(r) + "c" + std::to_string(c);
    }
    std::string& Cell(int p, int r, int c) { return app.test.Cell(p, r, c); }
    // The constructor fills only columns 0, 4 and 7 of the last row, so that row never matches as
    // a source; the tests look at single cells of it instead.
    bool RowIs(int p, int r, int source_row) {
        for (int c = 0; c < 38; ++c)
            if (Cell(p, r, c) != Name(p, source_row, c)) return false;
        return true;
    }
    // Wants truly empty strings: a cell of spaces fails here, although the insert command counts
    // it as empty when it looks for data to lose.
    bool RowBlank(int p, int r) {
        for (int c = 0; c < 38; ++c)
            if (!Cell(p, r, c).empty()) return false;
        return true;
    }
    // For rows, button 0 inserts, 1 deletes, 2 erases and 3 cancels. The grid column counts from
    // 1, one more than the data column.
    bool Run(EditMode mode, int button, int row, int col = 1) {
        return EditCommand(app, mode, button, row, col, prompt);
    }
    void ExpectChanged(bool changed) {
        EXPECT_EQ(changed ? 1 : 0, app.test.TestChanged);
        EXPECT_EQ(changed ? 1 : 0, app.AutoSavePending);
    }
};

// Names row 10, so it fits only tables built with the default ten points.
const std::string kRowLossQuestion =
    "There is data in Row 10 which will be lost if a blank row is inserted.  Do you want to continue anyway.";

TEST(EditRows, DeleteMovesTheRowsBelowUp) {
    Rows t;
    EXPECT_TRUE(t.Run(EditMode::Row, 1, 1));
    // Old rows 2 to 9 arrive complete in rows 1 to 8. Old row 10 lands in row 9 with its three
    // filled cells, hence the single-cell check.
    for (int r = 1; r <= 8; ++r) EXPECT_TRUE(t.RowIs(0, r, r + 1)) << r;
    EXPECT_EQ("p0r10c0", t.Cell(0, 9, 0));
    EXPECT_TRUE(t.RowBlank(0, 10));
    EXPECT_EQ(10, t.app.test.NumPoints);
    EXPECT_TRUE(t.RowIs(1, 1, 1)) << "only the shown port changes";
    t.ExpectChanged(true);

    // Below the last row there is nothing to move up, so it is just blanked.
    Rows last;
    EXPECT_TRUE(last.Run(EditMode::Row, 1, 10));
    EXPECT_TRUE(last.RowBlank(0, 10));
    EXPECT_TRUE(last.RowIs(0, 9, 9));
}

TEST(EditRows, EraseBlanksTheRow) {
    // Port 1 is current here, to show that the command follows CurPort.
    Rows t(10, 1);
    EXPECT_TRUE(t.Run(EditMode::Row, 2, 4));
    EXPECT_TRUE(t.RowBlank(1, 4));
    EXPECT_TRUE(t.RowIs(1, 5, 5));
    EXPECT_TRUE(t.RowIs(0, 4, 4));
    t.ExpectChanged(true);
    // Reset so that the second erase, which finds only empty cells, can be seen to leave both
    // flags alone.
    t.app.test.TestChanged = 0;
    t.app.AutoSavePending = 0;
    EXPECT_FALSE(t.Run(EditMode::Row, 2, 4)) << "erasing a blank row changes nothing";
    t.ExpectChanged(false);
}

TEST(EditRows, InsertInTheMiddleAsksOnceForTheWholeLastRow) {
    Rows t;  // three filled columns in the last row: one question, not one a column
    t.prompt.ExpectMessage(kRowLossQuestion, "Delete Data in Row 10", Buttons::YesNo, Answer::Yes);
    EXPECT_TRUE(t.Run(EditMode::Row, 0, 4));
    EXPECT_TRUE(t.prompt.AllShown());
    EXPECT_EQ(1u, t.prompt.Shown().size());
    EXPECT_TRUE(t.RowBlank(0, 4));
    // Old rows 4 to 9 end in rows 5 to 10, and the three values of old row 10 are gone, which is
    // what the question was about.
    for (int r = 5; r <= 10; ++r) EXPECT_TRUE(t.RowIs(0, r, r - 1)) << r;
    EXPECT_TRUE(t.RowIs(0, 3, 3));
    EXPECT_EQ(10, t.app.test.NumPoints) << "the last row's data is lost";
    t.ExpectChanged(true);
}

TEST(EditRows, InsertDeclinedChangesNothing) {
    Rows t;
    t.prompt.ExpectMessage(kRowLossQuestion, "Delete Data in Row 10", Buttons::YesNo, Answer::No);
    // The question has to be settled before any row moves, since a No must leave the table as it
    // was.
    EXPECT_FALSE(t.Run(EditMode::Row, 0, 4));
    EXPECT_TRUE(t.prompt.AllShown());
    EXPECT_EQ(1u, t.prompt.Shown().size());
    for (int r = 1; r <= 9; ++r) EXPECT_TRUE(t.RowIs(0, r, r));
    EXPECT_EQ("p0r10c4", t.Cell(0, 10, 4));
    t.ExpectChanged(false);
}

TEST(EditRows, InsertWithAnEmptyLastRowAsksNothing) {
    Rows t;
    for (int c = 0; c < 38; ++c) t.Cell(0, 10, c) = "  ";  // blanks count as empty
    EXPECT_TRUE(t.Run(EditMode::Row, 0, 4));
    EXPECT_TRUE(t.prompt.Shown().empty());
    EXPECT_TRUE(t.RowBlank(0, 4));
    EXPECT_TRUE(t.RowIs(0, 10, 9));
}

TEST(EditRows, InsertOnTheLastRowAddsABlankRow) {
    Rows t;
    t.Cell(0, 11, 3) = "left over";  // whatever the table still held beyond the last row
    // On the last row an insert appends instead of shifting: the count goes from 10 to 11, no data
    // can be lost and no question is scripted.
    EXPECT_TRUE(t.Run(EditMode::Row, 0, 10));
    EXPECT_EQ(11, t.app.test.NumPoints);
    EXPECT_EQ("11", t.app.test.Spec(kSecTestOptions, 2));
    // The command has to clear the new row itself; raising the count alone would bring the
    // left-over cell into view.
    EXPECT_TRUE(t.RowBlank(0, 11)) << "the new row is blank";
    EXPECT_EQ("p0r10c4", t.Cell(0, 10, 4)) << "the last row stays where it is";
    t.ExpectChanged(true);

    // Inserting on row 30 would need a row 31, beyond the limit, so the command shows one box and
    // returns false.
    Rows full(30);
    full.prompt.ExpectMessage("Maximum # of rows is limited to 30.", "", Buttons::OK, Answer::OK);
    EXPECT_FALSE(full.Run(EditMode::Row, 0, 30));
    EXPECT_TRUE(full.prompt.AllShown());
    EXPECT_EQ(30, full.app.test.NumPoints);
    full.ExpectChanged(false);
}

TEST(EditColumns, EraseAndCopyDown) {
    Rows t;
    EXPECT_TRUE(t.Run(EditMode::Column, 0, 5, 6));  // grid column 6 = data column 5
    for (int r = 1; r <= 10; ++r) EXPECT_EQ("", t.Cell(0, r, 5));
    EXPECT_EQ("p0r2c4", t.Cell(0, 2, 4));
    t.ExpectChanged(true);

    Rows copy;
    // The clicked row 7 does not matter, as the source is row 1. Grid column 5 is data column 4.
    EXPECT_TRUE(copy.Run(EditMode::Column, 1, 7, 5));
    for (int r = 1; r <= 10; ++r) EXPECT_EQ("p0r1c4", copy.Cell(0, r, 4));
    EXPECT_EQ("p1r3c4", copy.Cell(1, 3, 4));

    // At valve lifts: only the rows with a lift.
    Rows lifts;
    // Spaces and an empty text both count as no lift, so rows 3 and 6 keep their own values while
    // rows 5 and 10 take row 1's.
    lifts.Cell(0, 3, 0) = " ";
    lifts.Cell(0, 6, 0) = "";
    EXPECT_TRUE(lifts.Run(EditMode::Column, 2, 2, 5));
    EXPECT_EQ("p0r3c4", lifts.Cell(0, 3, 4));
    EXPECT_EQ("p0r6c4", lifts.Cell(0, 6, 4));
    EXPECT_EQ("p0r1c4", lifts.Cell(0, 5, 4));
    EXPECT_EQ("p0r1c4", lifts.Cell(0, 10, 4));
}

TEST(EditColumns, GenerateLiftsClearsLiftAndLDForTheRefresh) {
    // Grid columns 1 and 2 are data columns 0 and 1; both are cleared whichever of them was
    // clicked.
    for (int col : {1, 2}) {
        Rows t;
        EXPECT_TRUE(t.Run(EditMode::Lift, 0, 3, col));
        for (int r = 1; r <= 10; ++r) {
            EXPECT_EQ("", t.Cell(0, r, 0));
            EXPECT_EQ("", t.Cell(0, r, 1));
        }
        EXPECT_EQ("p0r3c2", t.Cell(0, 3, 2));
        EXPECT_EQ("p1r3c0", t.Cell(1, 3, 0));
        t.ExpectChanged(true);
    }
}

// Every command of the popup on full tables (every cell of every row filled, 10 and 30 rows), on
// the first, a middle and the last row and on several columns, each box answered Yes (or OK): no
// box comes twice in a row with the same text, since nothing happens between the two.
TEST(EditCommands, NoQuestionComesBackAfterItWasAnswered) {
    struct YesPrompt : Prompt {
        std::vector<std::string> texts;
        Answer Message(const std::string& text, const std::string&, Buttons buttons, Icon, int) override {
            texts.push_back(text);
            return buttons == Buttons::OK ? Answer::OK : Answer::Yes;
        }
        std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
            return std::nullopt;
        }
    };
    for (int points : {10, 30}) {
        for (EditMode mode : {EditMode::Row, EditMode::Column, EditMode::Lift}) {
            for (int button = 0; button <= 3; ++button) {
                for (int row : {1, points / 2, points}) {
                    for (int col : {1, 5, 22}) {
                        SCOPED_TRACE(::testing::Message() << points << " rows, mode " << static_cast<int>(mode)
                                                        << ", button " << button << ", row " << row << ", col " << col);
                        Rows t(points);
                        // The constructor leaves the last row mostly empty, so port 0 is filled
                        // again; a question asked per column could then come up to 38 times.
                        for (int r = 1; r <= points; ++r)
                            for (int c = 0; c < 38; ++c) t.Cell(0, r, c) = Rows::Name(0, r, c);
                        YesPrompt yes;
                        EditCommand(t.app, mode, button, row, col, yes);
                        for (size_t i = 1; i < yes.texts.size(); ++i) EXPECT_NE(yes.texts[i - 1], yes.texts[i]);
                        EXPECT_LE(yes.texts.size(), 1u);
                    }
                }
            }
        }
    }
}

TEST(EditCommands, CancelChangesNothing) {
    for (EditMode mode : {EditMode::Row, EditMode::Column, EditMode::Lift}) {
        Rows t;
        // Row 10 is left out of the check below because RowIs cannot match a partly filled row.
        EXPECT_FALSE(t.Run(mode, 3, 4, 5));
        for (int r = 1; r <= 9; ++r) EXPECT_TRUE(t.RowIs(0, r, r));
        t.ExpectChanged(false);
    }
}

TEST(EditForm, TextsByMode) {
    AppState app;
    InitSpecMenuTables(app.test);
    EXPECT_EQ(EditMode::Row, EditModeFor(2));
    EXPECT_EQ(EditMode::Column, EditModeFor(3));
    EXPECT_EQ(EditMode::Lift, EditModeFor(4));

    const EditFormText row = EditFormLoad(app, EditMode::Row);
    EXPECT_EQ("Erase leaves a blank row.  Delete moves the rows below this one up a row to avoid a blank row in data set.",
              row.label);
    // A caption's position is the button number EditCommand receives, so captions and commands
    // must keep the same order.
    EXPECT_EQ((std::array<std::string, 4>{"Insert Blank Row", "Delete Row", "Erase Row", "Cancel"}), row.captions);

    const EditFormText col = EditFormLoad(app, EditMode::Column);
    EXPECT_EQ("Copy Down fills entire column with data from Row 1. The 'at valve lifts' button copies only where valve "
              "lift is not blank.",
              col.label);
    EXPECT_EQ((std::array<std::string, 4>{"Erase Column", "Copy Column Down", "Copy Down (at valve lifts)", "Cancel"}),
              col.captions);
    EXPECT_FALSE(col.lift_layout);

    // Options 15 and 16 appear in the label: .100 gives the steps .100 and .200, and .500 ends the
    // pattern.
    app.test.Spec(kSecTestOptions, 15) = ".100";
    app.test.Spec(kSecTestOptions, 16) = ".500";
    app.test.Spec(kSecTestOptions, 17) = "1";
    const EditFormText lift = EditFormLoad(app, EditMode::Lift);
    EXPECT_EQ("Click on 'Generate Lifts' to have Valve Lifts generated in this pattern: .000 (leak), .100, .200, .... .500 "
              "based on current settings in Test Options menu.  (If you have already recorded data, these new lifts "
              "may not correspond to the correct data for that lift.)",
              lift.label);
    EXPECT_EQ("Generate Lifts", lift.captions[0]);
    // Buttons 1 and 2 are hidden, not removed, so Cancel is still button 3.
    EXPECT_EQ((std::array<bool, 4>{true, false, false, true}), lift.visible);
    EXPECT_TRUE(lift.lift_layout);
    app.test.Spec(kSecTestOptions, 14) = "2";
    EXPECT_NE(std::string::npos, EditFormLoad(app, EditMode::Lift).label.find("Valve L/Ds generated"));
}

}  // namespace
}  // namespace corvanta
