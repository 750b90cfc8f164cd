/*
 * Creates, copies, deletes and renames the category folders of the test library, and runs the Open
 * dialog commands that use them. The folder functions know nothing of the dialog: they take a base
 * folder and names, and hand failures back in their result. The commands turn these into messages
 * and change the category list only once the disk work has succeeded. Copy, delete and rename
 * begin with NeedsCategory, which puts the highlighted row into app_.library.SelCategory, the name
 * they then work on. Existing folders are found without regard to letter case, and a category that
 * is itself a link is refused by all three.
 */
#include "library/category_folders.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// Looks at the entry itself, so a link whose target is gone still counts as taking its name. An
// entry whose status cannot be read counts as absent.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

// Keeps base / name directly below base. With ".." a delete would work on the parent of the
// library folder, and with a separator on some folder further down. Both separators are refused on
// every platform.
bool IsPlainFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/") == std::string::npos;
}

FolderResult CreateCategoryFolder(const fs::path& base, const std::string& name) {
    if (!IsPlainFolderName(name)) return Fail(std::errc::invalid_argument);
    // Looked up without regard to case, so "flow" is refused beside "Flow" even where the file
    // system would allow both.
    if (Exists(EntryNoCase(base, name))) return Fail(std::errc::file_exists);
    std::error_code ec;
    fs::create_directories(base, ec);
    if (ec) return Fail(ec);
    // create_directory returns false without an error when the folder is already there, which here
    // means it appeared after the check above. That is reported as a name already taken.
    if (!fs::create_directory(base / name, ec)) return ec ? Fail(ec) : Fail(std::errc::file_exists);
    return {};
}

// Works in two passes: the first lists folders and files and adds up the bytes, the second creates
// and copies. Nothing is written until the whole source has been read, and a stop or failure in
// the second pass removes the partial copy. progress may be null, in which case the copy cannot be
// stopped.
FolderCopyResult CopyCategoryFolder(const fs::path& base, const std::string& from, const std::string& to,
                                    CopyProgress* progress) {
    auto fail = [](const std::error_code& ec) {
        FolderCopyResult r;
        r.ok = false;
        r.error = SystemErrorText(ec);
        return r;
    };
    if (!IsPlainFolderName(from) || !IsPlainFolderName(to)) return fail(std::make_error_code(std::errc::invalid_argument));
    const fs::path source = EntryNoCase(base, from);
    std::error_code ec;
    const fs::file_status source_status = fs::symlink_status(source, ec);
    // Tested before the folder check, since symlink_status does not report a link to a folder as a
    // folder. The user would otherwise be told that the category does not exist.
    if (fs::is_symlink(source_status)) {
        FolderCopyResult r;
        r.ok = false;
        r.error = kLinkedCategoryText;
        return r;
    }
    if (!fs::is_directory(source_status)) return fail(ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
    if (Exists(EntryNoCase(base, to))) return fail(std::make_error_code(std::errc::file_exists));
    auto stopping = [progress]() { return progress && progress->stop.load(); };

    // The folder walked first (links not followed): what to make, what to copy, the bytes.
    FolderCopyResult result;
    // The walk meets a folder before its contents, so parents stand ahead of their subfolders here
    // and each create_directory below finds its parent already made.
    std::vector<fs::path> folders;
    std::vector<std::pair<fs::path, std::uint64_t>> files;
    std::uint64_t total = 0;
    for (fs::recursive_directory_iterator it(source, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (stopping()) {
            result.ok = false;
            result.stopped = true;
            return result;
        }
        // Kept apart from ec, which would end the walk. An entry of unreadable kind is counted
        // among the others left out, and a file of unreadable size is still listed, with size 0.
        std::error_code kind_ec;
        const fs::file_status st = it->symlink_status(kind_ec);
        const fs::path relative = it->path().lexically_relative(source);
        if (fs::is_symlink(st)) {
            ++result.links_left_out;
        } else if (fs::is_directory(st)) {
            folders.push_back(relative);
        } else if (fs::is_regular_file(st)) {
            const std::uint64_t size = it->file_size(kind_ec);
            files.emplace_back(relative, kind_ec ? 0 : size);
            total += kind_ec ? 0 : size;
        } else {
            ++result.others_left_out;
        }
    }
    if (ec) return fail(ec);
    if (progress) progress->bytes_total = total;

    const fs::path target = base / to;
    // Removes everything under target, so it may be used only after this call has created target
    // itself. When create_directory below finds a folder already there, the plain fail is returned
    // and that folder is left alone.
    auto undo = [&](FolderCopyResult r) {
        std::error_code cleanup;
        fs::remove_all(target, cleanup);
        r.ok = false;
        return r;
    };
    if (!fs::create_directory(target, ec)) return fail(ec ? ec : std::make_error_code(std::errc::file_exists));
    for (const fs::path& folder : folders) {
        fs::create_directory(target / folder, ec);
        if (ec) return undo(fail(ec));
    }
    std::uint64_t done_before = 0;
    for (const auto& [file, size] : files) {
        // The lambda takes its own copy of the bytes finished before this file. With files of 100
        // and 50 bytes, 20 bytes into the second shows 120 of 150. Returning false asks the file
        // copy to stop.
        const FileCopyResult copied =
            CopyFileNoFollow(source / file, target / file, [&, before = done_before](std::uint64_t written) {
                if (progress) progress->bytes_done = before + written;
                return !stopping();
            });
        // A failure while a stop is pending is treated as the stop, so the user does not get an
        // error message for a copy they ended.
        if (copied.stopped || (!copied.ok && stopping())) {
            FolderCopyResult r = result;
            r.stopped = true;
            return undo(r);
        }
        if (!copied.ok) {
            FolderCopyResult r = result;
            r.error = copied.error;
            if (!r.error.empty() && r.error.back() != '.') r.error += '.';
            return undo(r);
        }
        // Adds the size noted in the walk, not the bytes written, so the count ends exactly on
        // bytes_total even if a file changed length in between.
        done_before += size;
        if (progress) progress->bytes_done = done_before;
        // Also tested after the last file: a stop asked for at that moment still discards the
        // finished copy, in line with CopyStoppedText.
        if (stopping()) {
            FolderCopyResult r = result;
            r.stopped = true;
            return undo(r);
        }
    }
    return result;
}

namespace {

std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

// Returns an empty text when nothing was left out, which CopyCategory takes as no message to show.
// When both counts are above zero the two sentences are joined with a blank line between them.
std::string CopyLeftOutText(const std::string& from, int links, int others) {
    std::string text;
    if (links > 0)
        text = Counted(links, "link (shortcut)", "links (shortcuts)") + " in " + from + (links == 1 ? " was" : " were") +
               " not copied: a link leads to a file or folder that is not part of the copy.";
    if (others > 0) {
        if (!text.empty()) text += "\r\r";
        text += Counted(others, "item", "items") + " in " + from +
                " that " + (others == 1 ? "is" : "are") + " not an ordinary file or folder (a device, pipe or socket) " +
                (others == 1 ? "was" : "were") + " not copied.";
    }
    return text;
}

std::string CopyStoppedText(const std::string& from) {
    return "Making a copy of " + from + " was stopped.  Nothing of the copy was kept.";
}

// Deletes only the entries directly in the folder that are files or links to files, and the folder
// itself only if nothing else remains. ok turns false only through refuse, before the first
// deletion. From then on the outcome is in removed, kept and not_deleted, so callers must look at
// those even when ok is true.
CategoryDeleteResult DeleteCategoryFolder(const fs::path& base, const std::string& name) {
    CategoryDeleteResult result;
    auto refuse = [&](const std::string& why) {
        result.ok = false;
        result.error = why;
        return result;
    };
    if (!IsPlainFolderName(name)) return refuse(SystemErrorText(std::make_error_code(std::errc::invalid_argument)));
    const fs::path target = EntryNoCase(base, name);
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(target, ec);
    if (fs::is_symlink(st)) return refuse(kLinkedCategoryText);
    if (!fs::is_directory(st))
        return refuse(SystemErrorText(ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)));

    // What the folder holds, looked at without following any link.
    std::vector<fs::path> files;
    // Entries are collected first and deleted afterwards, so the deletions do not disturb the
    // iteration, and a folder that cannot be read to its end is refused with all its files still
    // in place.
    fs::directory_iterator it(target, ec);
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code kind_ec;
        const fs::file_status entry = it->symlink_status(kind_ec);
        const std::string entry_name = it->path().filename().string();
        if (fs::is_regular_file(entry)) {
            files.push_back(it->path());
        } else if (fs::is_symlink(entry)) {
            // A link listed as a test (it leads to a file) goes; removing it leaves its file alone.
            std::error_code link_ec;
            if (fs::is_regular_file(fs::status(it->path(), link_ec)))
                files.push_back(it->path());
            else
                result.kept.push_back(entry_name + "  (link)");
        } else if (fs::is_directory(entry)) {
            result.kept.push_back(entry_name + "  (folder)");
        } else {
            result.kept.push_back(entry_name + "  (not a file)");
        }
    }
    if (ec) return refuse(SystemErrorText(ec));
    std::sort(result.kept.begin(), result.kept.end());

    for (const fs::path& file : files) {
        std::error_code rm_ec;
        // remove returns false without an error when the file is already gone, and that too is
        // listed as not deleted. Only the first reason is kept, while the names of all failures
        // are.
        if (!fs::remove(file, rm_ec) || rm_ec) {
            if (result.not_deleted.empty())
                result.error = SystemErrorText(rm_ec ? rm_ec : std::make_error_code(std::errc::no_such_file_or_directory));
            result.not_deleted.push_back(file.filename().string());
        }
    }
    std::sort(result.not_deleted.begin(), result.not_deleted.end());
    if (result.kept.empty() && result.not_deleted.empty()) {
        // Uses remove, not remove_all: it fails on a folder that is not empty, so anything that
        // arrived since the listing survives. That leaves removed false with both lists empty, a
        // case CategoryKeptText handles separately.
        fs::remove(target, ec);
        if (ec) {
            result.error = SystemErrorText(ec);
        } else {
            result.removed = true;
        }
    }
    return result;
}

namespace {

// Names one a line, indented; after twelve the count of the rest.
std::string NameLines(const std::vector<std::string>& names) {
    std::string text;
    const std::size_t shown = std::min<std::size_t>(names.size(), 12);
    for (std::size_t i = 0; i < shown; ++i) text += "      " + names[i] + "\r";
    if (names.size() > shown) text += "      and " + std::to_string(names.size() - shown) + " more\r";
    return text;
}

}  // namespace

// Meant for a delete that ended with removed false. The two lists choose the wording: tests that
// failed, other things kept, or both. When both lists are empty, the sentence saying the tests
// were deleted is replaced by the error that kept the folder.
std::string CategoryKeptText(const std::string& CategoryWord, const std::string& name, const CategoryDeleteResult& r) {
    std::string text;
    if (!r.not_deleted.empty()) {
        text = "Error encountered deleting " + CategoryWord + ".  " + r.error + "\r\rThese tests of " + name +
               " could not be deleted:\r\r" + NameLines(r.not_deleted);
    } else {
        text = "The tests of the " + CategoryWord + " called " + name + " were deleted.";
    }
    if (!r.kept.empty()) {
        text += (r.not_deleted.empty() ? "  " : "\r") + std::string("Its folder was kept, because it also holds:\r\r") +
                NameLines(r.kept) + "\rThese were not deleted.  Delete or move them yourself if they are no longer "
                "needed.";
    } else if (r.not_deleted.empty()) {
        // Nothing is left in it, yet the folder could not be removed.
        text = "Error encountered deleting " + CategoryWord + ".  " + r.error;
    } else {
        text += "\rIts folder was kept with them.";
    }
    return text;
}

FolderResult RenameCategoryFolder(const fs::path& base, const std::string& from, const std::string& to) {
    if (!IsPlainFolderName(from) || !IsPlainFolderName(to)) return Fail(std::errc::invalid_argument);
    const fs::path source = EntryNoCase(base, from);
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(source, ec);
    if (fs::is_symlink(st)) return FolderResult{false, kLinkedCategoryText};
    if (!fs::is_directory(st)) return ec ? Fail(ec) : Fail(std::errc::no_such_file_or_directory);
    const fs::path existing = EntryNoCase(base, to);
    // Renaming "flow" to "Flow" finds the source itself under the new name, and equivalent lets
    // that through. Another folder of that name is refused, and so is a case where the two cannot
    // be compared.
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
    // A refusal comes back in name itself as kRefusedName, which is why the name is compared with
    // it afterwards.
    CheckNameChars(prompt, CategoryWord, name);
    if (name == kRefusedName) return {};
    return name;
}

}  // namespace

// Shared by adding and copying, and called only once the folder exists. The name goes to the end,
// so the rows before it keep their numbers.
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
    // A long copy runs while the screen shows its progress and can stop it.
    CopyProgress progress;
    FolderCopyResult r;
    const fs::path base = CategoryBase(app_.prefs.DataPath);
    // work refers to progress and r on this stack frame, so RunCopy must not return before work
    // has finished. The result is read straight afterwards.
    const std::function<void()> work = [&]() { r = CopyCategoryFolder(base, from, name, &progress); };
    if (callbacks_.RunCopy)
        callbacks_.RunCopy("Making a copy of " + from, progress, work);
    else
        work();
    // Has to come before the test of ok: a copy stopped while copying also has ok false and would
    // be reported as an error.
    if (r.stopped) {
        prompt_.Message(CopyStoppedText(from), "", Buttons::OK);
        return;
    }
    if (!r.ok) {
        prompt_.Message("Error encountered making Copy of " + cw + ".  " + r.error, "", Buttons::OK);
        return;
    }
    const std::string left_out = CopyLeftOutText(from, r.links_left_out, r.others_left_out);
    if (!left_out.empty()) prompt_.Message(left_out, "", Buttons::OK);
    AfterCategoryAdded(name, name);
}

void OpenDialogModel::DeleteCategory() {
    if (NeedsCategory("delete")) return;
    LibraryState& lib = app_.library;
    const std::string& cw = app_.prefs.CategoryWord;
    const std::string name = lib.SelCategory;
    // Compared in capitals, so no spelling of Examples gets as far as the question.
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
    const CategoryDeleteResult r = DeleteCategoryFolder(base, name);
    if (!r.ok) {
        prompt_.Message("Error encountered deleting " + cw + ".  " + r.error, "", Buttons::OK);
        return;
    }
    if (!r.removed) {
        // The folder stays (with what is not a test, or a test that could not be deleted): it stays
        // listed, showing what is left of its tests, and the user is told.
        FillTestList();
        prompt_.Message(CategoryKeptText(cw, name, r), "", Buttons::OK);
        return;
    }
    const int position = view_.List1Index;
    view_.List1.erase(view_.List1.begin() + position);
    // The row above the deleted one is selected next: deleting row 3 selects row 2, deleting row 0
    // selects the new row 0. An emptied list gives -1.
    const int next = view_.List1.empty() ? -1 : (position > 0 ? position - 1 : 0);
    List1Click(next);
    Deactivate();
    KindFolder_ = std::string(kTestFolder) + "\\" + lib.SelCategory;
    prompt_.Message(name + " Deleted.", "", Buttons::OK);
}

void OpenDialogModel::RenameCategory() {
    if (NeedsCategory("rename")) return;
    LibraryState& lib = app_.library;
    CurrentFiles& f = app_.files;
    const std::string& cw = app_.prefs.CategoryWord;
    // A copy, not a reference: SelCategory takes the new name further down, while the old one is
    // still needed for the closing message.
    const std::string old_name = lib.SelCategory;
    const std::optional<std::string> typed =
        prompt_.Input("Enter a New " + cw + " Name to call this " + old_name, "Rename " + cw, old_name);
    // An unchanged name ends the command without a message. One that differs only in letter case
    // goes on, and RenameCategoryFolder accepts it.
    if (!typed || typed->empty() || *typed == old_name) return;
    const std::string name = CheckedCategoryName(prompt_, cw, typed);
    if (name.empty()) return;

    const fs::path base = CategoryBase(app_.prefs.DataPath);
    // Is the current test's file in the folder being renamed? (Asked before the folder moves.)
    std::string test_folder, test_title, test_parent;
    SplitPath(test_folder, f.TestPath, test_title, test_parent);
    std::error_code ec;
    // The category name alone is not enough, since a test from another place can have a category
    // of the same name. The folders themselves are compared as well, and an error in that
    // comparison counts as not the same.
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
        const std::string moved = JoinPath(JoinPath(JoinPath(app_.prefs.DataPath, kTestFolder), name), f.TestTitle);
        // Needs both the old and the new path, so it has to run before f.TestPath is overwritten.
        FollowTestPath(app_.unit_memory, f.TestPath, moved);
        f.TestPath = moved;
    }
    // The renamed row moves to the end of the list. With five rows the count stays five and row 4
    // is clicked, whichever row was renamed.
    view_.List1.erase(view_.List1.begin() + view_.List1Index);
    view_.List1.push_back(name);
    List1Click(static_cast<int>(view_.List1.size()) - 1);
    Deactivate();
    KindFolder_ = std::string(kTestFolder) + "\\" + lib.SelCategory;
    prompt_.Message(old_name + " Renamed as " + lib.SelCategory + " and added to end of list.", "", Buttons::OK);
}

// Returns an empty text when the name is free or its entry cannot be examined. A link or a plain
// file of that name gets its own explanation, because the user cannot see it among the categories.
// Only a real folder gives the caller's exists_text.
std::string NewCategoryNameTakenText(const fs::path& base, const std::string& name, const std::string& CategoryWord,
                                     const std::string& exists_text) {
    const fs::path entry = FindNoCase(base / name);
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(entry, ec);
    if (ec || !fs::exists(st)) return "";
    const std::string shown = entry.filename().string();
    if (fs::is_symlink(st))
        return "The library folder holds \"" + shown + "\", a link to a folder elsewhere, not a folder of the library, "
               "so it is not listed as a " + CategoryWord + ".  Choose another " + CategoryWord + " Name.";
    if (!fs::is_directory(st))
        return "The library folder holds a file named \"" + shown + "\", which is not a " + CategoryWord +
               ".  Choose another " + CategoryWord + " Name.";
    return exists_text;
}

}  // namespace corvanta
