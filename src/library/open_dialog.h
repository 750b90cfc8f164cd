// The program's own Open dialog (Rtrvfile) without its widgets: the category list, the file list
// in its three display options and under the library filter, the preview of the highlighted file,
// Open with its save question, Delete, the category folder commands, the pick of the test to
// compare with, and the open that waits for a save. The screen shows View() and forwards the user's
// actions; everything that decides or touches files happens here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "library/category_folders.h"
#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

// The plural of the category word: "y"/"Y" at the end becomes "ies", else "s" is appended.
std::string CategoryPlural(const std::string& CategoryWord);
// Said when Add Test picks the current test, which every graph holds already.
std::string CurrentTestOnGraphText(const std::string& TestTitle);

// Windows of other parts of the program the dialog opens. Every hook may be empty.
struct OpenDialogCallbacks {
    std::function<void()> ShowFilter;         // the "Filter Files" screen, modal
    std::function<void(int topic)> ShowHelp;  // the paged help at a topic
    std::function<void(int tip)> ShowTip;     // an info tip, modal
    // A file was opened (the main window refreshes its caption and screen; a head or engine
    // screen refills itself on its next activation).
    std::function<void()> FileOpened;
    // The second step of a two-test comparison, run after the test to compare with was opened
    // with CompareCnt = 1: the cylinder pick of a one-cylinder report, MakeOutput for OutSpecLine
    // and FillResultsGrid. previous_test_path: the current test before the open.
    std::function<void(const std::string& previous_test_path)> RunComparison;
    // Runs work (a category copy) away from the screen's thread while a box titled caption shows
    // progress (bytes_done of bytes_total) with a button that sets progress.stop; returns once the
    // work has ended. Without it the work runs at once, here.
    std::function<void(const std::string& caption, CopyProgress& progress, const std::function<void()>& work)> RunCopy;
};

// What the screen shows. Line breaks are single CRs.
struct OpenDialogView {
    std::string Caption;       // "Open Test File"
    bool TestControls = true;  // Advanced, Filter, the category frame and the display options
    bool DeleteVisible = true; // Command2
    bool FilterAvailable = false;
    bool HelpAvailable = false;

    std::string Frame3D1;  // plural of the category word
    std::string Label4;    // tip beside the category list
    std::string Label7;    // hint below it
    std::vector<std::string> List1;  // categories, in folder order
    int List1Index = -1;

    std::string Panel3D3;  // count line
    bool Panel3D3Red = false;
    std::vector<std::string> List2;  // files, sorted
    int List2Index = -1;
    int ListMode = 0;      // the option button that is set

    std::string Label5;    // filter state line
    bool Label5Red = false;
    bool Label5Visible = true;

    std::string Panel3D2 = "Chosen File:";
    std::string Label6;  // preview heading
    std::string Label1;  // intake column
    std::string Label3;  // exhaust column
    std::string Text1;   // comments, or the tip of the list
};

class OpenDialogModel {
public:
    // file_hooks: the hooks of the file routines (kept by reference; they must outlive the model).
    OpenDialogModel(AppState& app, Prompt& prompt, const FileHooks& file_hooks, OpenDialogCallbacks callbacks = {});

    const OpenDialogView& View() const { return view_; }
    // The form-level values.
    const std::string& KindWord() const { return KindWord_; }
    const std::string& KindFolder() const { return KindFolder_; }
    const std::string& ChoosePrompt() const { return ChoosePrompt_; }
    // True once an action has finished with the dialog (an open, or the save dialog's pending
    // open): the screen closes.
    bool CloseRequested() const { return close_requested_; }

    // ---- the form's events ----
    void Load();
    void Activate();    // PrepareOpenDialog, then FloppyMode and FilterDlgDone := 0
    void Deactivate();  // SelCategory := the selected category
    void Unload();      // keeps the display option for the next opening

    void List1Click(int index);   // a category chosen (-1: none, as a click below the last entry)
    void List2Click(int index);   // a file highlighted: preview
    void List2DblClick(int index);
    void OptionClick(int list_mode);
    void Open();      // Command1
    void Advanced();  // Command5: open through the system dialog
    void DeleteFile();  // Command2
    void Filter();    // Command6 and a click on Label5
    void Help();      // Command3

    // ---- the category folder commands (right-click menu and the two small buttons) ----
    void AddNewCategory();
    void CopyCategory();
    void DeleteCategory();
    void RenameCategory();

    // ---- used by the save dialog ----
    // The save started from Open's question has written the file: opens the waiting file. True
    // when it was opened (the dialog then asks to be closed).
    bool CompletePendingOpen();

    // Lists the files of KindFolder (FillTestList).
    void FillTestList();

private:
    void PrepareOpenDialog();
    void ListCategories();
    // The file name of a row of the file list, whatever the display option shows.
    std::string GetPickedFileName(int index) const;
    std::string PickedWorkFile(int index) const;
    bool CheckCanOpen();
    void OpenCommand(bool use_win_dialog);
    void HandOver(bool use_win_dialog, const std::string& work_file);
    void FinishOpen(const std::string& previous_test_path);
    void OpenForGraph(bool use_win_dialog, const std::string& work_file);
    void ClearPreview();
    // The file open now (the current test, head or engine), chosen and previewed when the list
    // shows it, so that Open at once opens what the user has open rather than another file. Only
    // when the dialog opens: a later activation (back from help, a tip, the filter, or a box or menu
    // of an open in progress) previews nothing, as a preview fills the values an open in progress
    // still reads.
    void ChooseCurrentFile();
    bool NeedsCategory(const char* verb);
    void AfterCategoryAdded(const std::string& name, const std::string& message_name);

    AppState& app_;
    Prompt& prompt_;
    const FileHooks& file_hooks_;
    OpenDialogCallbacks callbacks_;
    OpenDialogView view_;
    std::string KindWord_;
    std::string KindFolder_;
    std::string ChoosePrompt_;
    std::vector<std::string> List2Files_;  // the file name of each row of List2
    bool close_requested_ = false;
    bool prepared_once_ = false;  // the opening's preparation has run (it chooses the file open now)
    bool error_reported_ = false;  // the first error of a preparation is reported, the others skipped
};

// Where the save question leads: the question's texts.
std::string SaveBeforeOpenTitle(const std::string& KindWord);
std::string SaveBeforeOpenText(const std::string& name);

// Gives up the open that waited for a save (the save dialog closed without saving).
void CancelPendingOpen(AppState& app);

// Opens the file that waited for a save, without an Open dialog (the history log and the
// removable drive keep theirs in WorkFile). True when it was opened.
bool OpenPendingFile(AppState& app, Prompt& prompt, const FileHooks& file_hooks);

}  // namespace corvanta
