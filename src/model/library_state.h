// What the Open and Save dialogs and the library filter keep while the program runs: the category
// chosen in the dialogs, the filter's switches and verdict, the Open dialog's list display, and the
// open that waits for a save to finish.
#pragma once

#include <string>

namespace corvanta {

// ListMode values: how the Open dialog lists the tests of a category.
enum ListModeValue : int {
    kListByName = 0,          // "List All Files by File Name"
    kListNameWithHead = 1,    // "List by File Name (include Head #)"
    kListHeadWithName = 2,    // "List by Head # (include File Name)"
};

// The file the Open dialog was about to open when the user chose to save the current file first.
// It is kept apart from WorkFile (which the save itself uses) and is opened only once that save
// has written the file; a save dialog closed without saving drops it.
struct PendingOpen {
    bool active = false;
    int FileKind = 0;
    std::string WorkFile;      // as the Open dialog hands it to OpenSpecFile (category\name for tests)
    std::string Category;      // the category the file was picked from (tests)
    int UseWinDialog = 0;      // the open goes through the system dialog ("Advanced")
};

struct LibraryState {
    std::string SelCategory;   // the category selected in the Open or Save dialog
    int FilterOn = 0;          // 1: the Open dialog lists only the tests that pass the filter
    int FilterDlgDone = 0;     // 1: the filter screen has just closed with one of its two buttons
    int FilterPass = 0;        // verdict of FilePassesFilter for the file judged last
    int ListMode = kListByName;  // display option of the Open dialog, kept while the program runs
    int SavedTestChanged = 0;  // TestChanged kept aside while the dialog lists and previews files
    PendingOpen Pending;
};

}  // namespace corvanta
