// The example library's state for the run: the folders and the list file in use, the category and
// example picked, the captured example's values, and what was shown once per run.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "specs/example_list.h"

namespace corvanta {

inline constexpr int kCamCategories = 18;  // built-in categories of the cam kind; slot 18 is a user category

struct ExampleLibraryState {
    std::string ExampleKind = "cam";
    std::string ExampleFolder;       // list files and the user category file
    std::string ExampleComboFolder;  // the library's own drop-down lists
    std::string ExampleTextFolder;   // the library's spec definitions
    std::string ExampleListFile;
    int ExampleCategory = 1;  // -1: the categories screen was cancelled
    std::array<std::string, 26> ExampleCategoryFiles;
    int UserCategorySlot = kCamCategories;
    std::string ExampleCategoryKind;
    std::string ExampleNoteKind;
    int ExampleIndex = 0;           // the chosen example, from 0
    std::string ExampleChosenLine;  // its first list line
    ExampleList list;               // the list file read last (columns, values of the captured example)
    std::string ShownExampleNotes;  // " cam" once the notes were shown in this run
    int ExampleWarnShown = 0;       // the warning before picking was shown in this run
    // The tip window (modal) for the tips after the notes; set by the screen that opens the
    // library. Empty: no tips.
    std::function<void(int tip)> ShowTip;
};

}  // namespace corvanta
