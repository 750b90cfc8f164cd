// Where each spec section starts in SpecValue and which specs are list choices or long texts,
// and the screen texts that several screens share.
#pragma once

#include <array>
#include <string>

#include "model/test_tables.h"

namespace corvanta {

// Sets SectionStart(1..8) (the other entries 0) and the SpecKind of every SpecValue index.
// Run once when the main window loads, before anything reads a section start or a kind.
void InitSpecMenuTables(TestTables& t);

// Puts SpecKind(0..19) back to their start-up values after the engine screen has borrowed them
// to describe the columns of its cam example list.
void RestoreBorrowedSpecKinds(TestTables& t);

// Texts shared by every spec screen, the print commands and the main screen refresh.
// Line breaks are single carriage returns.
struct SharedScreenTexts {
    std::array<std::string, 7> ButtonHelpText;  // help line of spec-screen buttons 0..4; 5 and 6 empty
    std::string PrintCommentPrompt;             // prompt of the "comment to print" input box
    std::string BeginnerSaveMsg;                // spec saving refused at beginner level
    std::string NewTestAdvice;                  // begins with a blank; the caller puts "Note:  If" or "When" before it
};

const SharedScreenTexts& SharedTexts();

}  // namespace corvanta
