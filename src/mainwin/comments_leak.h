// The small entry places of the main screen besides the grid: the test comments box, the leakage
// box of the shown port, and the "All Comments" editor of the test, head and engine comments.
#pragma once

#include <array>
#include <string>

#include "model/main_state.h"
#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr double kLeakMin = 0;
inline constexpr double kLeakMax = 50;
inline constexpr const char* kCommentsBoxHelp =
    "Help:  Click here to change or add comments to describe this test.  Additional comments for the Head can be "
    "added in the Head Specs menu by clicking on the Head menu command.";

// The comments box was typed in: TestComments follows it, and a change marks the test changed.
void CommentsBoxChanged(AppState& app, const std::string& text);

// The leakage box got the focus with text: RangeWarned 0 and EntryOldText.
void LeakageGotFocus(AppState& app, MainWinState& mw, const std::string& text);

struct LeakageResult {
    std::string text;       // the box's text afterwards
    bool refused = false;   // outside 0..50: the warning was shown, the old text comes back
    bool stored = false;    // PortLeak of the shown port was written and the port recalculated
};

// The leakage box lost the focus: an empty box becomes "0"; unless the check is skipped (the latch
// after a warning) the entry is normalised and checked against 0..50 ("Leakage CFM" in both unit
// systems). An entry of 0 or one that differs from the old text is stored, the shown port's flows
// are recalculated into TestData and the grid (mw.GridText) and its curve redrawn. A change of the
// stored leakage marks the test changed.
LeakageResult LeakageLostFocus(AppState& app, MainWinState& mw, const std::string& box_text, Prompt& prompt);

// Recalculates every point of the shown port (lifts generated when it has none) and puts the
// port's data and flows into mw.GridText, rows 1..NumPoints, as the refresh shows them.
// A stored value as the grid shows it: a number whose text ends in its decimal point (what the
// unit conversion writes for a whole number under a mask such as "####0.#": 21 C as "21.") is shown
// without that point; the stored text keeps it.
void FillGridFromTestData(AppState& app, MainWinState& mw, Prompt& prompt);
std::string GridShownText(const std::string& stored);

// The "All Comments" editor.
struct CommentsEditorView {
    std::array<std::string, 3> names;  // file names of the test, head and engine (Label2(0..2))
    std::array<std::string, 3> texts;  // comments of the test, head and engine (Text1(0..2))
};
inline constexpr int kCommentsBoxTest = 0;
inline constexpr int kCommentsBoxHead = 1;
inline constexpr int kCommentsBoxEngine = 2;
inline constexpr std::array<int, 3> kCommentsMaxLength = {2000, 300, 300};

// Filling the editor at its activation: the titles from the current paths (a blank path leaves
// its title as it is) and the three comments. Changes no change flag.
CommentsEditorView CommentsEditorActivate(AppState& app);
// Typing into box 0, 1 or 2: the test is changed, and the head (box 1) or the engine (box 2).
void CommentsEditorTyped(AppState& app, int box);
// "OK (keep changes)": the three comments are stored and kept for the report window.
void CommentsEditorOK(AppState& app, const std::array<std::string, 3>& texts);

}  // namespace corvanta
