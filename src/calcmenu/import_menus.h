// The options menus of the foreign-file imports, shown modally by the import: the WinFlow menu
// (calculation menu type 23: the test to import and its comments file) and the Flow Pro menu
// (type 24: second flow, raw readings, new or current test, the new file's name, the tests and the
// first cylinder). Both hand their choices back in PreviewSpecs(0..7); Cancel leaves "-1" in
// PreviewSpecs(0).
#pragma once

#include <string>

#include "calcmenu/calc_dialog.h"

namespace corvanta {

inline constexpr int kWinFlowMenuType = 23;
inline constexpr int kFlowProMenuType = 24;
// Comments files larger than this are not read into the comments box.
inline constexpr std::uintmax_t kMaxCommentsFileBytes = 64u * 1024u;

inline constexpr const char* kCommentsNotFoundText = "Comment File Not Found";
inline constexpr const char* kCommentsTooLargeText = "Comment File Too Large (over 64 KB)";
inline constexpr const char* kCommentsKeptText =
    "This chosen file does NOT have comments or does NOT exist.  The current comments will not be overwritten.";
inline constexpr const char* kOverWriteCommentsTitle = "Over-Write Current Comments?";
inline constexpr const char* kOverWriteCommentsText =
    "Do you want the currently displayed comments over-written by the comments in this new file?";
std::string FlowProRowNotSetText(const std::string& caption);
// The positions of the Flow Pro menu's list items the import reads (the items' order in the
// menu's definition file is the hand-over's meaning): row 1 "No" (the first flow), row 2 "No" (the
// flow as recorded, not the raw readings), row 3 "New Test File".
inline constexpr int kFlowProFirstFlow = 0;
inline constexpr int kFlowProFlowAsRecorded = 1;
inline constexpr int kFlowProNewTestFile = 1;

class WinFlowImportMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override;
    CalcOutcome Apply(CalcDialog& dlg) override;
    void Command6Click(CalcDialog& dlg) override;

    int CommentsLoaded = 0;
    std::string ImportFolder;

private:
    void ReadComments(CalcDialog& dlg);
};

class FlowProImportMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override;
    CalcOutcome Apply(CalcDialog& dlg) override;

    std::string ImportFolder;
};

}  // namespace corvanta
