#include "library/category_folders.h"

#include "library/library_folders.h"
#include "library/open_dialog.h"
#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

FolderResult Fail(std::errc code) { return FolderResult{false, SystemErrorText(std::make_error_code(code))}; }
FolderResult Fail(const std::error_code& ec) { return FolderResult{false, SystemErrorText(ec)}; }

// The entry of base whose name equals name without regard to letter case, or base / name.
fs::path EntryNoCase(const fs::path& base, const std::string& name) { return FindNoCase(base / name); }

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

bool IsPlainFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/") == std::string::npos;
}

FolderResult CreateCategoryFolder(const fs::path& base, const std::string& name) {
    if (!IsPlainFolderName(name)) return Fail(std::errc::invalid_argument);
    if (Exists(EntryNoCase(base, name))) return Fail(std::errc::file_exists);
    std::error_code ec;
    fs::create_directories(base, ec);
    if (ec) return Fail(ec);
    if (!fs::create_directory(base / name, ec)) return ec ? Fail(ec) : Fail(std::errc::file_exists);
    return {};
}

FolderResult CopyCategoryFolder(const fs::path& base, const std::string& from, const std::string& to) {
    if (!IsPlainFolderName(from) || !IsPlainFolderName(to)) return Fail(std::errc::invalid_argument);
    const fs::path source = EntryNoCase(base, from);
    std::error_code ec;
    if (!fs::is_directory(source, ec)) return ec ? Fail(ec) : Fail(std::errc::no_such_file_or_directory);
    if (Exists(EntryNoCase(base, to))) return Fail(std::errc::file_exists);
    const fs::path target = base / to;
    fs::copy(source, target, fs::copy_options::recursive, ec);
    if (ec) {
        std::error_code cleanup;
        fs::remove_all(target, cleanup);
        return Fail(ec);
    }
    return {};
}

FolderResult DeleteCategoryFolder(const fs::path& base, const std::string& name) {
    if (!IsPlainFolderName(name)) return Fail(std::errc::invalid_argument);
    const fs::path target = EntryNoCase(base, name);
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(target, ec))) return ec ? Fail(ec) : Fail(std::errc::no_such_file_or_directory);
    fs::remove_all(target, ec);
    if (ec) return Fail(ec);
    if (Exists(target)) return Fail(std::errc::directory_not_empty);
    return {};
}

FolderResult RenameCategoryFolder(const fs::path& base, const std::string& from, const std::string& to) {
    if (!IsPlainFolderName(from) || !IsPlainFolderName(to)) return Fail(std::errc::invalid_argument);
    const fs::path source = EntryNoCase(base, from);
    std::error_code ec;
    if (!fs::is_directory(source, ec)) return ec ? Fail(ec) : Fail(std::errc::no_such_file_or_directory);
    const fs::path existing = EntryNoCase(base, to);
    if (Exists(existing) && !fs::equivalent(existing, source, ec)) return Fail(std::errc::file_exists);
    fs::rename(source, base / to, ec);
    if (ec) return Fail(ec);
    return {};
}

// ---------------------------------------------------------------- the Open dialog's commands

bool OpenDialogModel::NeedsCategory(const char* verb) {
    const int i = view_.List1Index;
    if (i >= 0 && i < static_cast<int>(view_.List1.size())) {
        app_.library.SelCategory = view_.List1[static_cast<size_t>(i)];
        return false;
    }
    prompt_.Message("You must choose (click on) a " + app_.prefs.CategoryWord + " before you can " + verb + " it.",
                    "", Buttons::OK);
    return true;
}

namespace {

// A typed category name, trimmed and checked; empty when the user cancelled, gave nothing, or the
// name was refused or declined (the check has said why).
std::string CheckedCategoryName(Prompt& prompt, const std::string& CategoryWord, const std::optional<std::string>& typed) {
    if (!typed) return {};
    std::string name = Trim(*typed);
    if (name.empty()) return {};
    CheckNameChars(prompt, CategoryWord, name);
    if (name == kRefusedName) return {};
    return name;
}

}  // namespace

void OpenDialogModel::AfterCategoryAdded(const std::string& name, const std::string& message_name) {
    view_.List1.push_back(name);
    FillTestList();
    prompt_.Message(message_name + " Added to end of list.", "", Buttons::OK);
}

void OpenDialogModel::AddNewCategory() {
    const std::string& cw = app_.prefs.CategoryWord;
    const std::string name = CheckedCategoryName(
        prompt_, cw, prompt_.Input("Enter a New " + cw + " Name, to be added to this list.", "Add New " + cw, ""));
    if (name.empty()) return;
    const FolderResult r = CreateCategoryFolder(CategoryBase(app_.prefs.DataPath), name);
    if (!r.ok) {
        prompt_.Message("Error encountered making new " + cw + ".  " + r.error, "", Buttons::OK);
        return;
    }
    AfterCategoryAdded(name, name);
}

void OpenDialogModel::CopyCategory() {
    if (NeedsCategory("copy")) return;
    const std::string& cw = app_.prefs.CategoryWord;
    const std::string from = app_.library.SelCategory;
    const std::string name =
        CheckedCategoryName(prompt_, cw,
                            prompt_.Input("Enter a New " + cw + " Name to call this copy of " + from, "Add New " + cw,
                                          "Copy of " + from));
    if (name.empty()) return;
    const FolderResult r = CopyCategoryFolder(CategoryBase(app_.prefs.DataPath), from, name);
    if (!r.ok) {
        prompt_.Message("Error encountered making Copy of " + cw + ".  " + r.error, "", Buttons::OK);
        return;
    }
    AfterCategoryAdded(name, name);
}

void OpenDialogModel::DeleteCategory() {
    if (NeedsCategory("delete")) return;
    LibraryState& lib = app_.library;
    const std::string& cw = app_.prefs.CategoryWord;
    const std::string name = lib.SelCategory;
    if (UCase(name) == "EXAMPLES") {
        prompt_.Message("You can not delete " + cw + " called Examples.", "", Buttons::OK);
        return;
    }
    const Answer answer = prompt_.Message("Permanently Delete the " + cw + " called " + name +
                                              " ?\r\rNote that this will delete all tests contained in this " + cw +
                                              " .",
                                          "Delete " + name, Buttons::YesNoCancel, Icon::Question);
    if (answer != Answer::Yes) return;
    const fs::path base = CategoryBase(app_.prefs.DataPath);
    const FolderResult r = DeleteCategoryFolder(base, name);
    std::error_code ec;
    if (!r.ok && fs::is_directory(FindNoCase(base / name), ec)) {
        // Part of it could not be removed: it stays listed with what is left in it.
        FillTestList();
        prompt_.Message("Error encountered deleting " + cw + ".  " + r.error, "", Buttons::OK);
        return;
    }
    const int position = view_.List1Index;
    view_.List1.erase(view_.List1.begin() + position);
    const int next = view_.List1.empty() ? -1 : (position > 0 ? position - 1 : 0);
    List1Click(next);
    Deactivate();
    KindFolder_ = std::string(kTestFolder) + "\\" + lib.SelCategory;
    if (r.ok)
        prompt_.Message(name + " Deleted.", "", Buttons::OK);
    else
        prompt_.Message("Error encountered deleting " + cw + ".  " + r.error, "", Buttons::OK);
}

void OpenDialogModel::RenameCategory() {
    if (NeedsCategory("rename")) return;
    LibraryState& lib = app_.library;
    CurrentFiles& f = app_.files;
    const std::string& cw = app_.prefs.CategoryWord;
    const std::string old_name = lib.SelCategory;
    const std::optional<std::string> typed =
        prompt_.Input("Enter a New " + cw + " Name to call this " + old_name, "Rename " + cw, old_name);
    if (!typed || typed->empty() || *typed == old_name) return;
    const std::string name = CheckedCategoryName(prompt_, cw, typed);
    if (name.empty()) return;

    const fs::path base = CategoryBase(app_.prefs.DataPath);
    // Is the current test's file in the folder being renamed? (Asked before the folder moves.)
    std::string test_folder, test_title, test_parent;
    SplitPath(test_folder, f.TestPath, test_title, test_parent);
    std::error_code ec;
    const bool moves_current_test =
        EqualsNoCase(f.TestCategory, old_name) && !test_folder.empty() &&
        fs::equivalent(ResolveStoredPath(test_folder), FindNoCase(base / old_name), ec);

    const FolderResult r = RenameCategoryFolder(base, old_name, name);
    if (!r.ok) {
        prompt_.Message("Error encountered renaming " + cw + ".  " + r.error, "", Buttons::OK);
        return;
    }
    lib.SelCategory = name;
    if (moves_current_test) {
        f.TestTitle = test_title;
        f.TestCategory = name;
        f.TestPath = JoinPath(JoinPath(JoinPath(app_.prefs.DataPath, kTestFolder), name), f.TestTitle);
    }
    view_.List1.erase(view_.List1.begin() + view_.List1Index);
    view_.List1.push_back(name);
    List1Click(static_cast<int>(view_.List1.size()) - 1);
    Deactivate();
    KindFolder_ = std::string(kTestFolder) + "\\" + lib.SelCategory;
    prompt_.Message(old_name + " Renamed as " + lib.SelCategory + " and added to end of list.", "", Buttons::OK);
}

}  // namespace corvanta
