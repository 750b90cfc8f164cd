/*
 * Turns the state of a save dialog into a written engine, head or test file. Load fills the view
 * from the current file's path, the category events adjust the list and its selection, and OK or
 * Advanced hands the file to SaveSpecFile and asks the screen to close. Unload comes last and
 * decides whether an open that waited for this save may go ahead. The steps share the request
 * fields in app_.fileio and the selection in app_.library, so Load must run before the others.
 */
#include "library/save_dialog.h"

#include <filesystem>

#include "library/category_folders.h"
#include "library/library_folders.h"
#include "library/open_dialog.h"
#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

constexpr int kHelpTopicSave = 400;

}  // namespace

std::string SaveDialogInstructions(const std::string& kw, const std::string& cw, bool test) {
    std::string text = "Enter a New " + kw + " Name and click on OK.  The current " + kw +
                       " name is given should you choose to modify it slightly for the new name.  Use the Delete "
                       "key to erase the name if you want a completely new name.";
    // Only tests are stored by category, so heads and engines get the first paragraph alone. The
    // quoted 'Add New' choice must keep the wording of the first row that FillCategoryCombo
    // builds.
    if (test)
        text += "\r\rIf you want to save the Test under a different " + cw +
                " name, click on the down arrow button and select one.  Select the top choice of 'Add New " + cw +
                "' and you will be asked for a new " + cw + " name to add to the list of " + cw + "s.";
    return text;
}

// only_examples adds a second paragraph for the case where the list offers no other category, and
// so points the user to the row that makes one.
std::string ExamplesCategoryRefusal(const std::string& cw, bool only_examples) {
    std::string text = "The program requires that you choose a different " + cw +
                       " Name than 'EXAMPLES'.  Mixing in your New Tests with the Examples provided with the program "
                       "may cause confusion in the future.";
    if (only_examples)
        text += "\r\rSelect 'Add New " + cw + "' from the top of the list of " + cw + "s and enter a New " + cw +
                " Name.  " + cw + " Names can also be other catagories, like Engine Families (SBChev, BBChev, etc.).";
    return text;
}

std::string ReplaceFileTitle(const std::string& kw) { return kw + " Name Already Exists"; }

std::string ReplaceFileText(const std::string& kw) {
    return "This " + kw + " file already exists.  Do you want to replace it with the current " + std::string(" specs");
}

SaveDialogModel::SaveDialogModel(AppState& app, Prompt& prompt, const FileHooks& file_hooks,
                                 SaveDialogCallbacks callbacks)
    : app_(app), prompt_(prompt), file_hooks_(file_hooks), callbacks_(std::move(callbacks)) {}

// The kind decides which path is split into the suggested name. The category list is filled for
// every kind, but TestRows is set for tests only.
void SaveDialogModel::Load() {
    FileRequest& io = app_.fileio;
    CurrentFiles& f = app_.files;
    const std::string& cw = app_.prefs.CategoryWord;
    const int kind = io.FileKind;
    std::string folder, parent;

    view_.Panel3D3 = cw + " Name";
    view_.Panel3D4 = "New " + cw + " Name";
    if (kind == kFileEngine) {
        KindWord_ = "Engine";
        SplitPath(folder, f.EnginePath, f.EngineTitle, parent);
        view_.SpecData0 = f.EngineTitle;
    } else if (kind == kFileHead) {
        KindWord_ = "Head";
        SplitPath(folder, f.HeadPath, f.HeadTitle, parent);
        view_.SpecData0 = f.HeadTitle;
    } else {
        KindWord_ = "Test";
        // Splitting the test path also refreshes TestCategory, which the choice of SelCategory
        // further down reads.
        SplitPath(folder, f.TestPath, f.TestTitle, f.TestCategory);
        view_.SpecData0 = f.TestTitle;
    }
    view_.TestRows = kind == kFileTest;
    view_.Caption = "Save a " + KindWord_ + " File";
    view_.Panel3D2 = "New " + KindWord_ + " Name";
    view_.Label1 = SaveDialogInstructions(KindWord_, cw, kind == kFileTest);

    // OKCommand refuses the examples category, so it is not offered as the starting choice. If no
    // my-tests folder exists, the list opens with nothing selected.
    app_.library.SelCategory = EqualsNoCase(f.TestCategory, "examples") ? "my-tests" : f.TestCategory;
    FillCategoryCombo();
    view_.NewCategoryEnabled = false;

    // A Save As asked for before another file is opened (SaveMode -1) by a caller that keeps that
    // file in WorkFile: it waits in its own place from now on.
    PendingOpen& pending = app_.library.Pending;
    // WorkFile has to be copied now, because OKCommand puts the path of the file being saved into
    // the same field. A pending open that is already active keeps its own values.
    if (io.SaveMode == -1 && !pending.active) {
        pending.active = true;
        pending.FileKind = kind;
        pending.WorkFile = io.WorkFile;
        pending.Category = f.TestCategory;
        pending.UseWinDialog = 0;
    }
}

// Rebuilds the list from the folders on disk and selects SelCategory again, ignoring case. Row 0
// is the 'Add New' entry, so a folder found at index 2 becomes row 3; without a match the row is
// -1.
void SaveDialogModel::FillCategoryCombo() {
    LibraryState& lib = app_.library;
    view_.Combo1.assign(1, "Add New " + app_.prefs.CategoryWord);
    FolderList folders = ListSubfolders(CategoryBase(app_.prefs.DataPath));
    // A failed listing is tried once more, and only if the offer of a default data folder
    // succeeds. DataPath is read again for the second try.
    if (!folders.ok && OfferDefaultDataFolder(app_, prompt_))
        folders = ListSubfolders(CategoryBase(app_.prefs.DataPath));
    view_.Combo1.insert(view_.Combo1.end(), folders.names.begin(), folders.names.end());
    const int found = FindNoCaseIndex(folders.names, lib.SelCategory);
    view_.Combo1Index = found < 0 ? -1 : found + 1;
    // Takes over the spelling of the folder on disk, which may differ in case from the remembered
    // one.
    if (found >= 0) lib.SelCategory = folders.names[static_cast<size_t>(found)];
}

// Moves the selection only; SelCategory follows when OKCommand accepts the row. Row 0 opens the
// field for a new category name.
void SaveDialogModel::Combo1Click(int index) {
    if (index < 0 || index >= static_cast<int>(view_.Combo1.size())) return;
    view_.Combo1Index = index;
    if (index == 0) view_.NewCategoryEnabled = true;
}

// Makes the category folder as soon as the user leaves the name field. On a refused name or a
// failed creation the list, the selection and the typed text stay as they were.
void SaveDialogModel::NewCategoryLeave(const std::string& text) {
    const std::string& cw = app_.prefs.CategoryWord;
    std::string name = Trim(text);
    if (name.empty() || app_.RangeWarned == -1) return;
    CheckNameChars(prompt_, cw, name);
    // The character check works on name itself, so its outcome is read back from there: empty or
    // kRefusedName means stop.
    if (name.empty() || name == kRefusedName) return;
    const fs::path base = CategoryBase(app_.prefs.DataPath);
    const std::string taken = NewCategoryNameTakenText(base, name, cw, "This " + cw + " Name already exists.");
    if (!taken.empty()) {
        prompt_.Message(taken, "", Buttons::OK);
        return;
    }
    const FolderResult r = CreateCategoryFolder(base, name);
    if (!r.ok) {
        prompt_.Message("Error encountered making new " + cw + ".  " + r.error, "", Buttons::OK);
        return;
    }
    // Must be set before the refill, which looks SelCategory up to select the new folder's row.
    app_.library.SelCategory = name;
    FillCategoryCombo();
    view_.SpecData1.clear();
    view_.NewCategoryEnabled = false;
}

void SaveDialogModel::OK(const std::string& name) { OKCommand(name, false); }

void SaveDialogModel::Advanced(const std::string& name) { OKCommand(name, true); }

void SaveDialogModel::Help() {
    if (!callbacks_.ShowHelp) return;
    app_.ChildFormUp = 1;
    callbacks_.ShowHelp(kHelpTopicSave);
}

// Each early return without close_requested_ leaves the dialog open for another attempt. saved_
// becomes true only after SaveSpecFile reports SaveWritten as 1, and Unload relies on that.
void SaveDialogModel::OKCommand(const std::string& typed_name, bool use_win_dialog) {
    FileRequest& io = app_.fileio;
    LibraryState& lib = app_.library;
    CurrentFiles& f = app_.files;
    const std::string& cw = app_.prefs.CategoryWord;
    const int kind = io.FileKind;

    // Through the system's save dialog; this dialog closes either way.
    if (use_win_dialog) {
        // The typed name and the chosen category are not used on this path. The dialog closes even
        // when nothing was written, and Unload then drops a waiting open.
        io.SaveMode = 3;
        io.UseWinDialog = 1;
        SaveSpecFile(app_, prompt_, file_hooks_);
        saved_ = io.SaveWritten == 1;
        if (saved_ && callbacks_.FileSaved) callbacks_.FileSaved();
        close_requested_ = true;
        return;
    }

    // The name.
    view_.SpecData0 = Trim(typed_name);
    // The check gets a copy in CheckedName, so the view keeps the name as the user typed it.
    io.CheckedName = view_.SpecData0;
    CheckNameChars(prompt_, KindWord_, io.CheckedName);
    if (io.CheckedName.empty() || io.CheckedName == kRefusedName) return;

    // The folder.
    std::string folder;
    std::string category;
    if (kind == kFileTest) {
        const int i = view_.Combo1Index;
        // Covers both no selection (-1) and the 'Add New' row (0), neither of which names a
        // folder.
        if (i <= 0 || i >= static_cast<int>(view_.Combo1.size())) {
            prompt_.Message("You must choose a " + cw + " first.", "", Buttons::OK);
            return;
        }
        category = view_.Combo1[static_cast<size_t>(i)];
        lib.SelCategory = category;
        if (UCase(category) == "EXAMPLES") {
            // A size of 2 means the 'Add New' row plus one folder, which must be the examples
            // folder just picked.
            prompt_.Message(ExamplesCategoryRefusal(cw, view_.Combo1.size() == 2), "", Buttons::OK, Icon::Critical);
            return;
        }
        folder = JoinPath(JoinPath(app_.prefs.DataPath, kTestFolder), category);
    } else {
        folder = JoinPath(app_.prefs.DataPath, KindFolder(kind, 0));
    }

    // A missing folder is made, once.
    const fs::path dir = ResolveStoredPath(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        ec.clear();
        fs::create_directories(dir, ec);
        // The second test catches a path that is still no folder although no error was reported;
        // the message then falls back to not_a_directory.
        if (ec || !fs::is_directory(dir)) {
            prompt_.Message("Can't make this folder (directory):\r\r" + DisplayPath(folder) + "\r\r" +
                                SystemErrorText(ec ? ec : std::make_error_code(std::errc::not_a_directory)),
                            "", Buttons::OK);
            return;
        }
    }

    // An existing file is replaced only when the user says so.
    io.WorkFile = JoinPath(folder, io.CheckedName);
    CheckFileExists(io, prompt_);
    // A result of 1 ends the attempt, 0 asks about replacing, and other values go straight to the
    // write.
    if (io.FileCheck == 1) return;
    if (io.FileCheck == 0) {
        const Answer answer =
            prompt_.Message(ReplaceFileText(KindWord_), ReplaceFileTitle(KindWord_), Buttons::YesNoCancel,
                            Icon::Exclamation);
        // Cancel closes the whole dialog, while No keeps it open so that another name can be
        // typed.
        if (answer == Answer::Cancel) {
            close_requested_ = true;
            return;
        }
        if (answer != Answer::Yes) return;
    }

    // The write; the paths follow only a file that was written.
    const std::string path = io.WorkFile;
    io.SaveMode = 3;
    io.UseWinDialog = 0;
    SaveSpecFile(app_, prompt_, file_hooks_);
    if (io.SaveWritten != 1) return;  // the failure was reported; the user may try another name
    std::string parent;
    std::string dir_text;
    if (kind == kFileEngine) {
        f.EnginePath = path;
        SplitPath(dir_text, f.EnginePath, f.EngineTitle, parent);
    } else if (kind == kFileHead) {
        f.HeadPath = path;
        SplitPath(dir_text, f.HeadPath, f.HeadTitle, parent);
    } else {
        f.TestPath = path;
        f.TestCategory = category;
        SplitPath(dir_text, f.TestPath, f.TestTitle, f.TestCategory);
    }
    saved_ = true;
    // Runs after the path and title are updated, so the hook sees the new file as the current one.
    if (callbacks_.FileSaved) callbacks_.FileSaved();
    close_requested_ = true;
}

// Returns true when the caller should now carry out the waiting open. That happens at most once,
// as a repeated call returns false and cannot start the open again.
bool SaveDialogModel::Unload() {
    if (unloaded_) return false;
    unloaded_ = true;
    if (!app_.library.Pending.active) {
        // A leftover -1 would make the next Load record a waiting open that nobody asked for.
        if (app_.fileio.SaveMode == -1) app_.fileio.SaveMode = 0;
        return false;
    }
    // The waiting open goes ahead only after its save: a dialog closed without saving drops it.
    if (!saved_) {
        CancelPendingOpen(app_);
        return false;
    }
    return true;
}

}  // namespace corvanta
