/*
 * Runs the open dialog without drawing it: what the window shows is gathered in view_, and choices
 * arrive as calls. Preparing the dialog fills the category list, choosing a category fills the
 * file list, and choosing a file reads it for a preview. An open passes through OpenCommand, which
 * either parks the file until a save is done, reads it for the graph only, or makes it current.
 * Reads go through the shared file request, whose FileKind must be set before the dialog is
 * prepared, and close_requested_ records that the dialog is finished.
 */
#include "library/open_dialog.h"

#include <filesystem>

#include "library/file_preview.h"
#include "library/library_filter.h"
#include "library/library_folders.h"
#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/test_summary.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

constexpr int kHelpTopicOpen = 500;
// Serves both as the index into TipShown and as the number handed to ShowTip.
constexpr int kOpenDialogTip = 13;

std::string ListTipText(const std::string& kind_word) {
    return "Tip: Single click on a " + kind_word + " name to 'choose it' for possible Opening or Deleting. A 'preview' "
           "of that " + kind_word + " will be given in this frame.  Double click on a " + kind_word +
           " name to immediately Open it without a preview.";
}

// A file read in mode 3 that became the current file.
bool Opened(const FileRequest& io) {
    // Callers set OpenFailed and OpenResult before the open, so a result left by an earlier read
    // is not taken for this one.
    return io.OpenFailed != 1 && io.OpenResult >= 0 && io.OpenResult != kOpenImportCancelled;
}

// The open of the current test's file, head or engine is complete: the bookkeeping of a file that
// the user opened. The history list and the loaded state concern tests only.
void NoteFileOpened(AppState& app, int kind) {
    // Reset for heads and engines as well; the rest applies to tests.
    app.LiftMsgShown = 0;
    if (kind != kFileTest) return;
    app.TestLoaded = 1;
    // The second argument is 0 for a test opened for the graph and 1 for an ordinary open.
    AddTestToHistory(app, app.fileio.OpenForGraph == 1 ? 0 : 1);
    app.GrCmntsEdited = 0;
}

// What a test opened for a graph must not change: the current test stays the main window's.
struct CurrentTestCopy {
    // CopyCurrentTest fills these members by position, so their order must match its list.
    TestTables test;
    CurrentFiles files;
    TestCorr corr;
    // The factor in app.flow is held apart from the one in app.corr and needs its own copy.
    std::string CorrFactor;
    int TestLoaded = 0;
    int LiftMsgShown = 0;
};

// Copies by value, so a later read into app leaves the copy untouched.
CurrentTestCopy CopyCurrentTest(const AppState& app) {
    return {app.test, app.files, app.corr, app.flow.CorrFactor, app.TestLoaded, app.LiftMsgShown};
}

// Takes the copy as an rvalue and moves the tables and files out of it, so a copy can be put back
// only once.
void PutBackCurrentTest(AppState& app, CurrentTestCopy&& copy) {
    app.test = std::move(copy.test);
    app.files = std::move(copy.files);
    app.corr = copy.corr;
    app.flow.CorrFactor = copy.CorrFactor;
    app.TestLoaded = copy.TestLoaded;
    app.LiftMsgShown = copy.LiftMsgShown;
}

}  // namespace

std::string CurrentTestOnGraphText(const std::string& TestTitle) {
    return TestTitle + " is the Current Test (shown in square brackets [ ] at the top of the Graph Screen): it is "
                       "on the graph already.";
}

// A final y, small or capital, is replaced: "Family" loses its last letter and becomes "Families",
// while "Folder" becomes "Folders".
std::string CategoryPlural(const std::string& CategoryWord) {
    if (!CategoryWord.empty() && (CategoryWord.back() == 'y' || CategoryWord.back() == 'Y'))
        return CategoryWord.substr(0, CategoryWord.size() - 1) + "ies";
    return CategoryWord + "s";
}

std::string SaveBeforeOpenTitle(const std::string& KindWord) {
    return "Update Current File before Opening New " + KindWord;
}

std::string SaveBeforeOpenText(const std::string& name) {
    return "Save your changes to " + name + " ?\r\rChanges you have made to " + name +
           " since you Opened it will be lost unless you save them now by clicking on Yes.";
}

// ---------------------------------------------------------------- the model

OpenDialogModel::OpenDialogModel(AppState& app, Prompt& prompt, const FileHooks& file_hooks,
                                 OpenDialogCallbacks callbacks)
    : app_(app), prompt_(prompt), file_hooks_(file_hooks), callbacks_(std::move(callbacks)) {}

// Sets what stays the same while the dialog is up; the lists are filled later by
// PrepareOpenDialog.
void OpenDialogModel::Load() {
    const std::string& cw = app_.prefs.CategoryWord;
    view_.Frame3D1 = CategoryPlural(cw);
    view_.Label4 = "Tip:  Click on a different " + cw + " name to display all the tests saved under that " + cw +
                   " Name";
    view_.Label7 = "Right click in list above for more " + cw + " Options";
    const int mode = app_.library.ListMode;
    // A remembered mode outside the known range falls back to plain names.
    view_.ListMode = (mode >= kListByName && mode <= kListHeadWithName) ? mode : kListByName;
    view_.FilterAvailable = static_cast<bool>(callbacks_.ShowFilter);
    view_.HelpAvailable = static_cast<bool>(callbacks_.ShowHelp);
    view_.TestControls = app_.fileio.FileKind == kFileTest;
    // Cleared so that the first preparation starts from the current test's category and not from a
    // filter result.
    app_.library.FilterDlgDone = 0;
}

void OpenDialogModel::Activate() {
    // Must come before the flag is cleared below: PrepareOpenDialog reads FilterDlgDone to decide
    // whether the chosen category is kept.
    PrepareOpenDialog();
    app_.fileio.FloppyMode = 0;
    app_.library.FilterDlgDone = 0;
}

// Carries the selected entry into the shared state, or an empty text when nothing is selected.
// PrepareOpenDialog calls it too.
void OpenDialogModel::Deactivate() {
    const int i = view_.List1Index;
    app_.library.SelCategory = (i >= 0 && i < static_cast<int>(view_.List1.size())) ? view_.List1[i] : std::string();
}

void OpenDialogModel::Unload() {
    // Remembered for the next Load, which reads it back.
    app_.library.ListMode = view_.ListMode;
    // Closed without picking the test to compare with: the comparison is given up, so that a
    // later open is not taken for its second test.
    if (app_.output.CompareCnt == 1 && !close_requested_) app_.output.CompareCnt = 0;
}

// Sets the words and the folder for the kind of file, fills the lists and then chooses the current
// file. Heads and engines have one folder each and no categories, so they leave early.
void OpenDialogModel::PrepareOpenDialog() {
    FileRequest& io = app_.fileio;
    LibraryState& lib = app_.library;
    CurrentFiles& f = app_.files;
    const int kind = io.FileKind;
    // Allows ListCategories one error message in this preparation.
    error_reported_ = false;

    view_.DeleteVisible = !(io.OpenExampleFile != 0 || app_.config.BeginnerLevel == 1);
    view_.TestControls = kind == kFileTest;

    if (kind == kFileEngine || kind == kFileHead) {
        const bool example = io.OpenExampleFile == 1;
        if (kind == kFileEngine)
            KindWord_ = example ? "Ex Engine" : "Engine";
        else
            KindWord_ = example ? "Ex Head" : "Head";
        KindFolder_ = corvanta::KindFolder(kind, example ? 1 : 0);
        ChoosePrompt_ = "You must choose (click on) a " + KindWord_ + " before you can ";
        view_.Caption = "Open " + KindWord_ + " File";
        FillTestList();
        ChooseCurrentFile();
        return;
    }

    KindWord_ = "Test";
    ChoosePrompt_ = "You must choose (click on) a " + KindWord_ + " before you can ";
    view_.Caption = "Open " + KindWord_ + " File";
    // After the filter screen the category the user had chosen stays; otherwise the category of
    // the current test is taken from its path.
    if (lib.FilterDlgDone != 1) {
        std::string folder;
        SplitPath(folder, f.TestPath, f.TestTitle, f.TestCategory);
        lib.SelCategory = f.TestCategory;
    }
    ListCategories();
    int index = FindNoCaseIndex(view_.List1, lib.SelCategory);
    // Falls back to the first category. With an empty list index stays -1, and List1Click then
    // clears the file side of the dialog.
    if (index < 0 && !view_.List1.empty()) index = 0;
    List1Click(index);
    Deactivate();  // SelCategory := the selected entry
    // Made again because FillTestList drops the selection when the folder turns out not to be
    // valid; the path then follows the emptied SelCategory.
    KindFolder_ = std::string(kTestFolder) + "\\" + lib.SelCategory;
    ChooseCurrentFile();

    if (app_.output.CompareCnt == 1) prompt_.Message("Pick a test for comparing with: " + f.TestTitle, "", Buttons::OK);

    if (app_.config.TipShown[kOpenDialogTip] == 0 && callbacks_.ShowTip) {
        app_.ChildFormUp = 1;
        // Marked before the call, so that a preparation running while the tip is up does not show
        // it again.
        app_.config.TipShown[kOpenDialogTip] = 1;
        app_.TipNumber = kOpenDialogTip;
        callbacks_.ShowTip(kOpenDialogTip);
        app_.ChildFormUp = 0;
    }
}

// Fills List1 but selects nothing; the caller picks an entry through List1Click.
void OpenDialogModel::ListCategories() {
    // At most one message per preparation: after a listing error, the report of an empty library
    // is suppressed.
    auto report = [this](const std::string& text) {
        if (error_reported_) return;
        error_reported_ = true;
        prompt_.Message("Error: " + text, "", Buttons::OK);
    };
    FolderList folders = ListSubfolders(CategoryBase(app_.prefs.DataPath));
    if (!folders.ok) {
        report(folders.error);
        // When the user goes back to the default folder, the listing is done once more and the
        // code below works with the new result.
        if (OfferDefaultDataFolder(app_, prompt_)) folders = ListSubfolders(CategoryBase(app_.prefs.DataPath));
    }
    if (folders.ok && folders.names.empty())
        report("There are no " + CategoryPlural(app_.prefs.CategoryWord) + " (folders) in " +
               CategoryBase(app_.prefs.DataPath).string() + ".");
    view_.List1 = folders.names;
    view_.List1Index = -1;
}

// An index outside the list is a valid call and means that no category is chosen.
void OpenDialogModel::List1Click(int index) {
    LibraryState& lib = app_.library;
    if (index < 0 || index >= static_cast<int>(view_.List1.size())) {
        // No category: nothing to list (never the files of the library folder itself).
        view_.List1Index = -1;
        lib.SelCategory.clear();
        KindFolder_ = std::string(kTestFolder) + "\\";
        view_.List2.clear();
        List2Files_.clear();
        view_.List2Index = -1;
        app_.fileio.WorkFile.clear();
        view_.Panel3D2 = "Chosen File:";
        view_.Panel3D3.clear();
        ClearPreview();
        return;
    }
    view_.List1Index = index;
    // The category and its folder are set first, since FillTestList reads both.
    lib.SelCategory = view_.List1[index];
    KindFolder_ = std::string(kTestFolder) + "\\" + lib.SelCategory;
    FillTestList();
}

// Acts once in the life of the dialog, so a later activation does not move the user's choice back
// to the current file.
void OpenDialogModel::ChooseCurrentFile() {
    if (prepared_once_) return;
    // Set before the conditions are tested: a first try that finds nothing also uses up the one
    // chance.
    prepared_once_ = true;
    const CurrentFiles& f = app_.files;
    const int kind = app_.fileio.FileKind;
    const std::string& path = kind == kFileTest ? f.TestPath : kind == kFileHead ? f.HeadPath : f.EnginePath;
    if (path.empty() || List2Files_.empty()) return;
    std::string folder, name, parent;
    SplitPath(folder, path, name, parent);
    // Only where the list shows the folder the file lies in.
    if (!SamePathText(folder, JoinPath(app_.prefs.DataPath, KindFolder_))) return;
    // Searches the file names and not the shown rows, which may carry a head number as well.
    const int index = FindNoCaseIndex(List2Files_, name);
    if (index >= 0) List2Click(index);
}

// Text1 is left out because it holds the tip as long as no preview is shown.
void OpenDialogModel::ClearPreview() {
    view_.Label1.clear();
    view_.Label3.clear();
    view_.Label6.clear();
}

// Empties the list, finds the folder, collects a row for each accepted file, sorts the rows and
// writes the count line. For tests shown with head numbers or filtered, each file is read on the
// way; the test's changed mark is kept aside during those reads.
void OpenDialogModel::FillTestList() {
    FileRequest& io = app_.fileio;
    LibraryState& lib = app_.library;
    TestTables& t = app_.test;
    const int kind = io.FileKind;
    const bool test = kind == kFileTest;
    // The filter concerns tests only; heads and engines are listed in full.
    const bool filter = test && lib.FilterOn == 1;
    const std::string& cw = app_.prefs.CategoryWord;

    view_.Panel3D2 = "Chosen File:";
    io.WorkFile.clear();
    view_.Text1 = ListTipText(KindWord_);
    view_.List2.clear();
    // List2 and List2Files_ are parallel: one index finds the shown text and the file behind it,
    // so they are cleared and filled together.
    List2Files_.clear();
    view_.List2Index = -1;

    // The folder to list.
    fs::path folder = ResolveStoredPath(JoinPath(app_.prefs.DataPath, KindFolder_));
    std::error_code ec;
    bool listable = fs::is_directory(folder, ec);
    if (!listable) {
        if (test) {
            prompt_.Message("This " + cw + " Name (folder or directory name) is not valid:\r\r      " + DisplayPath(KindFolder_) +
                                "\r\rChoose another.",
                            "", Buttons::OK);
            // The category cannot be used, so its selection is dropped too; CheckCanOpen and
            // DeleteFile then refuse until another one is chosen.
            io.WorkFile.clear();
            KindFolder_.clear();
            view_.List1Index = -1;
            lib.SelCategory.clear();
        } else {
            // A head or engine folder that is missing is made, once.
            ec.clear();
            fs::create_directories(folder, ec);
            listable = !ec && fs::is_directory(folder, ec);
            if (!listable)
                prompt_.Message("The " + KindWord_ + " folder (directory) could not be made:\r\r      " +
                                    folder.string() + "\r\r" + SystemErrorText(ec ? ec : std::make_error_code(
                                                                                         std::errc::not_a_directory)),
                                "", Buttons::OK);
        }
    }

    // The filter state line.
    view_.Label5Visible = test;
    if (test) {
        view_.Label5 = filter ? "Files Filtered (all files not listed)  Click on Filter to list all files."
                              : "Files Not Filtered (all files listed)";
        view_.Label5Red = filter;
    }

    // 4./5. The files.
    lib.SavedTestChanged = t.TestChanged;
    // Counts the files before filtering, for the "of" part of the count line.
    int files_in_folder = 0;
    if (listable) {
        const FolderList files = ListFiles(folder);
        if (!files.ok) OfferDefaultDataFolder(app_, prompt_);
        files_in_folder = static_cast<int>(files.names.size());
        // The display modes with head numbers exist for tests only.
        const int list_mode = test ? view_.ListMode : kListByName;
        // Each row keeps the name of its file: the shown text may hold parentheses of its own.
        std::vector<std::pair<std::string, std::string>> rows;
        for (const std::string& name : files.names) {
            // A plain name needs nothing from inside the file, so the costly read of every file is
            // skipped in this case.
            if (!test || (list_mode == kListByName && !filter)) {
                rows.push_back({name, name});
                continue;
            }
            // Reset for each file, or one failure would drop the files after it.
            io.OpenFailed = 0;
            io.WorkFile = lib.SelCategory + "\\" + name;
            int mode = filter ? kOpenFiltered : kOpenListing;
            OpenSpecFile(app_, prompt_, mode, file_hooks_);
            if (io.OpenFailed != 0) continue;
            if (filter) {
                // Only files read with the result kOpenRead can be held against the filter; the
                // others are left out of a filtered list.
                if (io.OpenResult != kOpenRead) continue;
                // The verdict comes back in FilterPass, which is tested next.
                FilePassesFilter(app_, prompt_);
                if (lib.FilterPass != 1) continue;
            }
            if (list_mode == kListByName) {
                rows.push_back({name, name});
                continue;
            }
            // The label is the head number, slot 24 of the head section, taken from the preview
            // specs and not from the current test. Without a filter, a file with another read
            // result still gets a row, marked by the fixed text.
            const std::string label = (io.OpenResult != kOpenRead && !filter)
                                          ? std::string("not v3.0")
                                          : t.PreviewSpecs[static_cast<size_t>(t.SectionStart[kSecHead] + 24)];
            // For file "x12" with head "H7" the row reads "x12  (H7)" or "H7  (x12)", depending on
            // the mode.
            rows.push_back({list_mode == kListNameWithHead ? name + "  (" + label + ")" : label + "  (" + name + ")",
                            name});
        }
        // The loop used WorkFile for its reads; cleared, it does not look like a chosen file.
        io.WorkFile.clear();
        // Sorts by what is shown, so a list led by head numbers is in head order. Texts equal but
        // for letter case are ordered by their exact characters, and each file name moves with its
        // row.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            const std::string ua = UCase(a.first), ub = UCase(b.first);
            return ua != ub ? ua < ub : a.first < b.first;
        });
        for (auto& [shown, file] : rows) {
            view_.List2.push_back(std::move(shown));
            List2Files_.push_back(std::move(file));
        }
    }

    // Listing never marks the test changed.
    t.TestChanged = lib.SavedTestChanged;

    // The count line.
    const std::string count = std::to_string(view_.List2.size());
    // With three of twelve tests accepted the line reads "3 Tests of 12 Fit Filter Specs".
    if (filter) {
        view_.Panel3D3 = count + " " + KindWord_ + "s of" + Str(files_in_folder) + " Fit Filter Specs";
        view_.Panel3D3Red = true;
    } else {
        view_.Panel3D3 = count + " " + KindWord_ + "s in Library";
        view_.Panel3D3Red = false;
    }
    ClearPreview();
}

// Gives the name on disk for a row, not its shown text, and an empty name for an index outside the
// list.
std::string OpenDialogModel::GetPickedFileName(int index) const {
    if (index < 0 || index >= static_cast<int>(List2Files_.size())) return {};
    return List2Files_[static_cast<size_t>(index)];
}

// Tests are named with their category in front, as in "my-tests\x12"; heads and engines by the
// bare file name.
std::string OpenDialogModel::PickedWorkFile(int index) const {
    const std::string name = GetPickedFileName(index);
    if (app_.fileio.FileKind == kFileTest) return app_.library.SelCategory + "\\" + name;
    return name;
}

// Reads the file in preview mode and shows its texts. The changed mark is saved before the read
// and put back on both ways out, so looking at a file does not affect the state of the current
// test.
void OpenDialogModel::List2Click(int index) {
    if (index < 0 || index >= static_cast<int>(view_.List2.size())) return;
    FileRequest& io = app_.fileio;
    LibraryState& lib = app_.library;
    view_.List2Index = index;
    io.WorkFile = PickedWorkFile(index);
    io.OpenFailed = 0;
    lib.SavedTestChanged = app_.test.TestChanged;
    int mode = kOpenPreview;
    OpenSpecFile(app_, prompt_, mode, file_hooks_);
    if (io.OpenFailed == 1) {
        // The row stays selected, but no file counts as chosen and the preview is emptied.
        io.WorkFile.clear();
        view_.Panel3D2 = "Chosen File: ";
        ClearPreview();
        view_.Text1.clear();
        app_.test.TestChanged = lib.SavedTestChanged;
        return;
    }
    // Cuts off the category for display: "my-tests\x12" is shown as "x12", and a name without a
    // separator is shown whole.
    const std::size_t slash = io.WorkFile.find('\\');
    view_.Panel3D2 = "Chosen File: " + (slash == std::string::npos ? io.WorkFile : io.WorkFile.substr(slash + 1));
    // Called straight after the read, since it builds its texts from what the read left in app_
    // and from the result code.
    const PreviewTexts p = BuildPreview(app_, io.FileKind, io.OpenResult);
    view_.Label1 = p.Label1;
    view_.Label3 = p.Label3;
    view_.Label6 = p.Label6;
    view_.Text1 = p.Text1;
    app_.test.TestChanged = lib.SavedTestChanged;
}

void OpenDialogModel::List2DblClick(int index) {
    if (index < 0 || index >= static_cast<int>(view_.List2.size())) return;
    // OpenCommand takes the file from this index, so it must be set before Open; no preview is
    // read.
    view_.List2Index = index;
    app_.fileio.WorkFile = PickedWorkFile(index);
    Open();
}

// The list is built anew for the new mode, which also drops the chosen file.
void OpenDialogModel::OptionClick(int list_mode) {
    if (list_mode < kListByName || list_mode > kListHeadWithName) return;
    view_.ListMode = list_mode;
    FillTestList();
}

// A test needs both a file row and a category, because its path is made of the two; heads and
// engines need the row alone.
bool OpenDialogModel::CheckCanOpen() {
    if (view_.List2Index < 0 || view_.List2Index >= static_cast<int>(view_.List2.size())) {
        prompt_.Message(ChoosePrompt_ + "open it.", "", Buttons::OK);
        return false;
    }
    if (app_.fileio.FileKind == kFileTest && (view_.List1Index < 0 || app_.library.SelCategory.empty())) {
        prompt_.Message("You must choose (click on) a " + app_.prefs.CategoryWord + " before you can open a " +
                            KindWord_ + ".",
                        "", Buttons::OK);
        return false;
    }
    return true;
}

// Puts the request together and reads the file into the current tables. The result stays in the
// request, where callers judge it with Opened.
void OpenDialogModel::HandOver(bool use_win_dialog, const std::string& work_file) {
    FileRequest& io = app_.fileio;
    io.OpenFailed = 0;
    // Set before the read, so the test's category matches the one it is chosen from.
    if (io.FileKind == kFileTest) app_.files.TestCategory = app_.library.SelCategory;
    io.WorkFile = work_file;
    io.UseWinDialog = use_win_dialog ? 1 : 0;
    io.OpenResult = kOpenRefused;  // stays so when the system dialog is cancelled
    int mode = kOpenGiven;
    OpenSpecFile(app_, prompt_, mode, file_hooks_);
}

void OpenDialogModel::Open() { OpenCommand(false); }

// The file comes from the system dialog, so no row has to be selected.
void OpenDialogModel::Advanced() { OpenCommand(true); }

// Decides between four courses: ask about unsaved changes, park the open behind a save, read for
// the graph only, or open normally. The dialog is asked to close only where a course succeeds.
void OpenDialogModel::OpenCommand(bool use_win) {
    FileRequest& io = app_.fileio;
    const int kind = io.FileKind;
    const TestTables& t = app_.test;

    // The selection is checked before anything else: an open never goes ahead without a file.
    std::string work;
    // With the system dialog work stays empty.
    if (!use_win) {
        if (!CheckCanOpen()) return;
        work = PickedWorkFile(view_.List2Index);
    }

    // Only the mark of the kind being opened counts: a changed head does not hold up the opening
    // of an engine.
    const bool changed = (kind == kFileTest && t.TestChanged == 1) || (kind == kFileHead && t.HeadChanged == 1) ||
                         (kind == kFileEngine && t.EngineChanged == 1);
    // No question when opening for the graph or for a comparison, and none when no test is loaded.
    if (changed && io.OpenForGraph == 0 && app_.output.CompareCnt == 0 && app_.TestLoaded == 1) {
        const std::string& name = kind == kFileHead     ? app_.files.HeadTitle
                                  : kind == kFileEngine ? app_.files.EngineTitle
                                                        : app_.files.TestTitle;
        const Answer answer = prompt_.Message(SaveBeforeOpenText(name), SaveBeforeOpenTitle(KindWord_),
                                              Buttons::YesNoCancel, Icon::Question);
        if (answer == Answer::Yes) {
            // Save As first; the save dialog opens the waiting file once it has written this one.
            PendingOpen& pending = app_.library.Pending;
            // The choice is stored whole, because the save uses the same file request;
            // OpenPendingFile later opens from this record.
            pending.active = true;
            pending.FileKind = kind;
            pending.WorkFile = work;
            pending.Category = app_.library.SelCategory;
            pending.UseWinDialog = use_win ? 1 : 0;
            io.SaveMode = -1;
            io.UseWinDialog = 0;
            SaveSpecFile(app_, prompt_, file_hooks_);
            // Without a save form nothing would come back to finish the waiting open, so it is
            // dropped at once.
            if (!file_hooks_.ShowSaveForm) CancelPendingOpen(app_);
            return;
        }
        if (answer == Answer::No) {
            HandOver(use_win, work);
            if (!Opened(io)) return;
            app_.LiftMsgShown = 0;
            close_requested_ = true;
            if (callbacks_.FileOpened) callbacks_.FileOpened();
        }
        // Cancel ends here with the dialog still up and the current test as it was.
        return;
    }

    if (kind == kFileTest && io.OpenForGraph == 1 && app_.output.CompareCnt == 0) {
        OpenForGraph(use_win, work);
        return;
    }
    // Copied before HandOver, which may replace TestPath; FinishOpen passes it to the comparison.
    const std::string previous_test_path = app_.files.TestPath;
    HandOver(use_win, work);
    if (!Opened(io)) return;
    FinishOpen(previous_test_path);
}

// Reads the picked test over the current one, records it and then restores the current test from a
// copy. The copy must be taken before HandOver and the history entry made before the restore.
void OpenDialogModel::OpenForGraph(bool use_win, const std::string& work) {
    // The test is read only to enter it in the history, marked for the graph; the current test, its
    // file and the main window stay as they were.
    FileRequest& io = app_.fileio;
    CurrentTestCopy current = CopyCurrentTest(app_);
    HandOver(use_win, work);
    bool opened = Opened(io);
    // The current test is always on the graph: picked again, it is not added a second time.
    if (opened && current.TestLoaded == 1 && SamePathText(app_.files.TestPath, current.files.TestPath)) {
        // The paths were compared while the picked test was still in app_.files; from here on
        // TestTitle is again that of the current test.
        PutBackCurrentTest(app_, std::move(current));
        // The read may have put the other test's comments on display, so the current ones are
        // shown again.
        if (file_hooks_.ShowTestComments) file_hooks_.ShowTestComments(app_.test.TestComments);
        prompt_.Message(CurrentTestOnGraphText(app_.files.TestTitle), "", Buttons::OK);
        close_requested_ = true;
        return;
    }
    if (opened) {
        // Done while the picked test is still in the tables, since the entry is made from app_.
        AddTestToHistory(app_, 0);
        app_.GrCmntsEdited = 0;
    }
    // Runs after a failed read as well, so that nothing of a half-finished open remains.
    PutBackCurrentTest(app_, std::move(current));
    if (file_hooks_.ShowTestComments) file_hooks_.ShowTestComments(app_.test.TestComments);
    if (!opened) return;
    // Set only when a test was really added; a failed open, or the current test picked again, does
    // not reach this line.
    io.GraphTestAdded = 1;
    close_requested_ = true;
}

// Ends an open that has succeeded. An ordinary file is announced through FileOpened; the second
// test of a comparison goes to RunComparison instead.
void OpenDialogModel::FinishOpen(const std::string& previous_test_path) {
    const int kind = app_.fileio.FileKind;
    NoteFileOpened(app_, kind);
    // Set before the callbacks: Unload gives up a waiting comparison unless this is already true.
    close_requested_ = true;
    if (kind != kFileTest || app_.output.CompareCnt != 1) {
        if (callbacks_.FileOpened) callbacks_.FileOpened();
        return;
    }
    // The test to compare with is in the tables only for the comparison, which brings the current
    // test back: the main window is not refreshed with it.
    if (callbacks_.RunComparison) {
        // Receives the path of the test that was current before, since the tables now hold the
        // other one.
        callbacks_.RunComparison(previous_test_path);
    } else {
        // With nobody to run the comparison, its state is ended here, so that the next open is an
        // ordinary one.
        app_.output.CompareCnt = 0;
    }
    app_.test.TestChanged = app_.TestChangedSaved;
}

// Asks first, deletes, then lists the folder again before any error is reported, so the list shows
// the true state in either case.
void OpenDialogModel::DeleteFile() {
    FileRequest& io = app_.fileio;
    const bool test = io.FileKind == kFileTest;
    const std::string& cw = app_.prefs.CategoryWord;
    if (view_.List2Index < 0 || view_.List2Index >= static_cast<int>(view_.List2.size())) {
        prompt_.Message(ChoosePrompt_ + "delete it.", "", Buttons::OK);
        return;
    }
    if (test && (view_.List1Index < 0 || app_.library.SelCategory.empty())) {
        prompt_.Message("You must choose (click on) a " + cw + " before you can delete a " + KindWord_ + ".", "",
                        Buttons::OK);
        return;
    }
    // Kept as a copy, since the refill below empties List2Files_.
    const std::string name = GetPickedFileName(view_.List2Index);
    std::string text = "Permanently delete " + KindWord_ + " \r\r    " + name + "\r";
    if (test) text += "\rFrom " + cw + "\r\r    " + app_.library.SelCategory + " !\r";
    text += "\rIf you are not sure, choose No.";
    if (prompt_.Message(text, "Delete a Test File", Buttons::YesNo, Icon::Exclamation, 2) != Answer::Yes) return;

    const std::string path =
        test ? JoinPath(JoinPath(JoinPath(app_.prefs.DataPath, kTestFolder), app_.library.SelCategory), name)
             : JoinPath(JoinPath(app_.prefs.DataPath, KindFolder_), name);
    std::error_code ec;
    bool removed = false;
    // Only a bare file name goes on: a separator or ".." in it would lead out of the listed
    // folder.
    if (!name.empty() && name != "." && name != ".." && name.find_first_of("\\/") == std::string::npos) {
        const fs::path file = ResolveStoredPath(path);
        if (fs::is_regular_file(file, ec)) removed = fs::remove(file, ec);
        // A name that is no ordinary file, or is already gone, can fail without a system error; a
        // code is supplied so that the message has a reason to show.
        if (!removed && !ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
    } else {
        ec = std::make_error_code(std::errc::invalid_argument);
    }
    // FillTestList resets List2Index, so the position is saved first.
    const int deleted_index = view_.List2Index;
    io.WorkFile.clear();
    FillTestList();
    if (!removed) {
        prompt_.Message("This " + KindWord_ + " file could not be deleted:\r\r    " + DisplayPath(path) + "\r\r" + SystemErrorText(ec),
                        "", Buttons::OK);
        return;
    }
    // Moves to the row above the deleted one: after deleting index 3, index 2 is chosen and
    // previewed. After index 0 nothing is selected.
    if (deleted_index > 0 && deleted_index - 1 < static_cast<int>(view_.List2.size())) List2Click(deleted_index - 1);
}

void OpenDialogModel::Filter() {
    if (!callbacks_.ShowFilter) return;
    // Raised only while the filter screen is up.
    app_.ChildFormUp = 1;
    callbacks_.ShowFilter();
    app_.ChildFormUp = 0;
    // The filter screen's buttons ask for the lists to be made again, keeping the chosen category.
    if (app_.library.FilterDlgDone == 1) Activate();
}

void OpenDialogModel::Help() {
    if (callbacks_.ShowHelp) callbacks_.ShowHelp(kHelpTopicOpen);
}

// Finishes the open that OpenCommand parked behind a save. With nothing waiting, or when the open
// fails, it returns false and the dialog is not asked to close.
bool OpenDialogModel::CompletePendingOpen() {
    if (!OpenPendingFile(app_, prompt_, file_hooks_)) return false;
    close_requested_ = true;
    if (callbacks_.FileOpened) callbacks_.FileOpened();
    return true;
}

// ---------------------------------------------------------------- free functions

void CancelPendingOpen(AppState& app) {
    // A fresh record clears the active mark and the stored names together.
    app.library.Pending = PendingOpen{};
    // Only -1, the mode OpenCommand sets for a save before an open, is taken back; another save
    // mode is left alone.
    if (app.fileio.SaveMode == -1) app.fileio.SaveMode = 0;
}

// Rebuilds the file request from the stored record, as HandOver does from the dialog's selection,
// and so needs no dialog.
bool OpenPendingFile(AppState& app, Prompt& prompt, const FileHooks& file_hooks) {
    // Copied by value, because the next call clears the stored record.
    const PendingOpen pending = app.library.Pending;
    // Cleared before the open, so an open that fails is not tried again after a later save.
    CancelPendingOpen(app);
    if (!pending.active) return false;
    FileRequest& io = app.fileio;
    io.FileKind = pending.FileKind;
    io.WorkFile = pending.WorkFile;
    io.UseWinDialog = pending.UseWinDialog;
    io.OpenFailed = 0;
    // Preset as in HandOver, so that a system dialog closed without a choice counts as not opened.
    io.OpenResult = kOpenRefused;
    if (pending.FileKind == kFileTest) app.files.TestCategory = pending.Category;
    int mode = kOpenGiven;
    OpenSpecFile(app, prompt, mode, file_hooks);
    if (!Opened(io)) return false;
    // Entered only after Opened has confirmed the read, so a failed open leaves the history as it
    // was.
    NoteFileOpened(app, pending.FileKind);
    return true;
}

}  // namespace corvanta
