// The program's own Save As dialog (frmSaveFile) without its widgets: the name and the category,
// a new category, the checks before writing, and the open that waited for this save.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

struct SaveDialogCallbacks {
    std::function<void(int topic)> ShowHelp;  // the paged help at a topic
    // A file was saved (the main window shows the new name in its caption).
    std::function<void()> FileSaved;
};

// What the screen shows.
struct SaveDialogView {
    std::string Caption;   // "Save a Test File"
    std::string Panel3D2;  // "New Test Name"
    std::string SpecData0; // the file name
    bool TestRows = true;  // the category row and the new-category row are shown
    std::string Panel3D3;  // "Customer Name"
    std::vector<std::string> Combo1;  // "Add New Customer", then the categories
    int Combo1Index = -1;
    std::string Panel3D4;  // "New Customer Name"
    std::string SpecData1; // the new category's name
    bool NewCategoryEnabled = false;
    std::string Label1;    // instructions
};

class SaveDialogModel {
public:
    SaveDialogModel(AppState& app, Prompt& prompt, const FileHooks& file_hooks, SaveDialogCallbacks callbacks = {});

    const SaveDialogView& View() const { return view_; }
    const std::string& KindWord() const { return KindWord_; }
    // True once the dialog has finished (saved, or Cancel in the replace question).
    bool CloseRequested() const { return close_requested_; }
    // True when this dialog wrote the file.
    bool Saved() const { return saved_; }

    void Load();
    // The user typed in the file-name box or the new category's box: the view keeps the text, so
    // that showing the view again (after a category choice) puts back what was typed.
    void NameEdited(const std::string& text) { view_.SpecData0 = text; }
    void NewCategoryEdited(const std::string& text) { view_.SpecData1 = text; }
    // The user chose entry index of the category list (0 = "Add New ...").
    void Combo1Click(int index);
    // The new category's box lost the focus with text in it.
    void NewCategoryLeave(const std::string& text);
    // OK (Command1) with the name typed; Advanced (Command4) saves through the system dialog.
    void OK(const std::string& name);
    void Advanced(const std::string& name);
    void Help();
    // Every way of closing. True when a file waits to be opened and this dialog saved the current
    // one: the caller opens it now (OpenDialogModel::CompletePendingOpen, or OpenPendingFile when no
    // Open dialog is there). A dialog closed without saving drops the waiting open.
    bool Unload();

    // Fills the category list, selecting SelCategory.
    void FillCategoryCombo();

private:
    void OKCommand(const std::string& name, bool use_win_dialog);

    AppState& app_;
    Prompt& prompt_;
    const FileHooks& file_hooks_;
    SaveDialogCallbacks callbacks_;
    SaveDialogView view_;
    std::string KindWord_;
    bool close_requested_ = false;
    bool saved_ = false;
    bool unloaded_ = false;
};

// The instructions of the dialog for a kind word.
std::string SaveDialogInstructions(const std::string& KindWord, const std::string& CategoryWord, bool test);

// The refusal of the examples category; only_examples: the list holds nothing but "Add New" and it.
std::string ExamplesCategoryRefusal(const std::string& CategoryWord, bool only_examples);

// The replace question.
std::string ReplaceFileTitle(const std::string& KindWord);
std::string ReplaceFileText(const std::string& KindWord);

}  // namespace corvanta
