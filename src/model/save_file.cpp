#include "model/save_file.h"

#include <filesystem>

#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/test_file.h"
#include "model/test_summary.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

enum class SaveKind { SaveAs, CurrentWork, Save, GivenPath };

SaveKind KindOfMode(double mode) {
    if (mode <= 0.5) return SaveKind::SaveAs;
    if (mode == 2) return SaveKind::Save;
    if (mode == 3) return SaveKind::GivenPath;
    return SaveKind::CurrentWork;
}

std::string NameOf(const std::string& path) {
    std::string folder, name, parent;
    SplitPath(folder, path, name, parent);
    return name;
}

std::string FolderOf(const std::string& path) {
    std::string folder, name, parent;
    SplitPath(folder, path, name, parent);
    return folder;
}

// The delivered example folder in a path becomes the user's own folder of the kind: "XENGINE"
// (any letter case) becomes "ENGINE", "XHead" becomes "Head", by dropping the "X".
std::string LeaveExampleFolder(const std::string& path, const char* example_folder) {
    const std::string want = example_folder;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos) end = path.size();
        const bool has_sep_before = start > 0;
        const bool has_sep_after = end < path.size();
        if (has_sep_before && has_sep_after && EqualsNoCase(std::string_view(path).substr(start, end - start), want))
            return path.substr(0, start) + path.substr(start + 1);
        start = end + 1;
    }
    return path;
}

bool FolderExists(const fs::path& file) {
    std::error_code ec;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    return fs::is_directory(folder, ec);
}

constexpr const char* kReplaceQuestion = "This file already exists.  Do you want to replace it?";
constexpr const char* kReplaceTitle = "File Already Exists";

}  // namespace

std::string SaveFailedText(const std::string& path, bool floppy, bool folder_missing, const std::string& cause) {
    if (floppy)
        return "Problem writing to Floppy Disk.  Be sure a formatted disk with plenty of unused space is installed "
               "and the disk drive door is closed.";
    const std::string upper = UCase(path);
    if (upper.find("A:\\") != std::string::npos || upper.find("B:\\") != std::string::npos)
        return "This file was probably Opened from a Floppy Drive.  Use 'Save As' to save it to a new folder.";
    if (folder_missing)
        return "Can't find this folder (directory):\r\r" + DisplayPath(path) +
               "\r\rIf you were doing a 'Save' command, you may need to do the 'Save As' command.";
    return "Could not save this file:\r\r" + DisplayPath(path) + "\r\r(" + cause +
           ")\r\rAny copy of the file already on the disk has been left as it was.";
}

std::string LinkedCategoryOf(const std::string& DataPath, const std::string& path) {
    const fs::path base = ResolveStoredPath(JoinPath(DataPath, kTestFolder)).lexically_normal();
    const fs::path folder = ResolveStoredPath(path).lexically_normal().parent_path();
    if (folder.parent_path() != base) return {};
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(folder, ec))) return {};
    return folder.filename().string();
}

std::string LinkedCategorySaveText(const std::string& CategoryWord, const std::string& name) {
    return "The " + CategoryWord + " called " + name +
           " is a link to a folder elsewhere, not a folder of the test library, so nothing is saved through it.\r\r"
           "Use 'Save As' to save this test into a " + CategoryWord + " of the library.";
}

void SaveSpecFile(AppState& app, Prompt& prompt, const FileHooks& hooks) {
    FileRequest& io = app.fileio;
    TestTables& t = app.test;
    CurrentFiles& f = app.files;
    const std::string& data = app.prefs.DataPath;
    SaveKind mode = KindOfMode(io.SaveMode);
    const bool dialog = io.UseWinDialog == 1;
    const bool floppy = io.FloppyMode == 1;
    bool floppy_save = false;
    bool written = false;
    io.SaveWritten = 0;
    bool through_dialog = false;
    const std::string test_path_before = f.TestPath;
    // Save: the file's path in the library. The file takes it once it is written; a save that
    // writes nothing leaves the file naming the place it came from (a test opened from elsewhere,
    // whose folder the library lacks, would otherwise name a file that does not exist).
    std::string library_path;
    std::string remembered_test_path;
    std::string path;
    std::string start;

    // Where the system dialog starts.
    if (dialog) {
        if (io.FileKind == kFileEngine) {
            start = f.EnginePath.empty() ? JoinPath(JoinPath(data, kEngineFolder), "untitled") : f.EnginePath;
        } else if (io.FileKind == kFileHead) {
            start = f.HeadPath.empty() ? JoinPath(JoinPath(data, kHeadFolder), "untitled") : f.HeadPath;
        } else {
            if (io.LastDlgFolder.empty()) io.LastDlgFolder = JoinPath(JoinPath(data, kTestFolder), "EXAMPLES");
            start = JoinPath(io.LastDlgFolder, f.TestTitle);
        }
    }

    // Save: the file's own place.
    if (mode == SaveKind::Save && !dialog) {
        if (io.FileKind == kFileTest) {
            std::string folder, name;
            SplitPath(folder, f.TestPath, name, f.TestCategory);
            if (floppy) {
                floppy_save = true;
                remembered_test_path = f.TestPath;
                f.TestPath = app.prefs.FloppyDrive + name;
                io.WorkFile = f.TestPath;
                CheckFileExists(io, prompt);
                if (io.FileCheck == 0) {
                    const Answer answer =
                        prompt.Message(kReplaceQuestion, kReplaceTitle, Buttons::YesNoCancel, Icon::Exclamation);
                    if (answer != Answer::Yes) goto end;
                } else if (io.FileCheck == 1) {
                    goto end;
                }
            } else {
                library_path = JoinPath(JoinPath(JoinPath(data, kTestFolder), f.TestCategory), name);
            }
        } else if (io.FileKind == kFileEngine) {
            library_path = JoinPath(JoinPath(data, kEngineFolder), NameOf(f.EnginePath));
        } else if (io.FileKind == kFileHead) {
            library_path = JoinPath(JoinPath(data, kHeadFolder), NameOf(f.HeadPath));
        }
    }

    // Save: the path to write; an example opened from the delivered folders goes to the user's own.
    if (mode == SaveKind::Save) {
        const bool in_library = !library_path.empty();
        if (io.FileKind == kFileEngine)
            path = LeaveExampleFolder(in_library ? library_path : f.EnginePath, kExampleEngineFolder);
        else if (io.FileKind == kFileHead)
            path = LeaveExampleFolder(in_library ? library_path : f.HeadPath, kExampleHeadFolder);
        else
            path = in_library ? library_path : f.TestPath;
    }

    // A given path.
    if (mode == SaveKind::GivenPath && !dialog) path = io.WorkFile;

    // The current-work file, always a test.
    if (mode == SaveKind::CurrentWork) {
        io.FileKind = kFileTest;
        path = CurrentWorkFilePath(app.paths);
        if (hooks.MainCommentText) {
            if (auto text = hooks.MainCommentText()) t.TestComments = *text;
        }
    }

    // Save As: the program's own Save dialog calls back with mode 3.
    if (mode == SaveKind::SaveAs && !dialog) {
        if (hooks.ShowSaveForm) hooks.ShowSaveForm();
        goto end;
    }

    // The system dialog.
    if (dialog) {
        through_dialog = true;
        if (mode == SaveKind::Save) {
            io.SaveMode = 3;
        } else {
            if (mode == SaveKind::CurrentWork) start = path;
            while (true) {
                if (!hooks.SystemFileDialog) goto end;
                SystemDialogRequest request;
                request.save = true;
                request.title = "Save a File";
                request.filter = "All Files (*.*)|*.*";
                request.initial_dir = FolderOf(start);
                request.file_name = NameOf(start);
                std::optional<std::string> chosen = hooks.SystemFileDialog(request);
                if (!chosen) goto end;
                std::string folder = FolderOf(*chosen);
                io.CheckedName = NameOf(*chosen);
                CheckNameChars(prompt, "Engine", io.CheckedName);
                if (io.CheckedName.empty() || io.CheckedName == kRefusedName) {
                    start = *chosen;
                    continue;
                }
                path = JoinPath(folder, io.CheckedName);
                io.LastDlgFolder = folder;
                // The system dialog does not ask before replacing a file: ask here, as the
                // removable-drive save does. No picks another name; Cancel ends the save.
                if (IsFile(ResolveStoredPath(path))) {
                    const Answer answer = prompt.Message(kReplaceQuestion, kReplaceTitle, Buttons::YesNoCancel,
                                                         Icon::Exclamation);
                    if (answer == Answer::Cancel) goto end;
                    if (answer != Answer::Yes) {
                        start = path;
                        path.clear();
                        continue;
                    }
                }
                break;
            }
            if (path.empty()) goto end;
            io.SaveMode = 3;
        }
        mode = SaveKind::GivenPath;
    }

    // Write.
    {
        std::string bytes;
        // A head or engine file saved on its own carries the unit marker of the units its numbers
        // are in now: a file converted when it was opened would otherwise be converted again at
        // its next open.
        const char* marker = app.prefs.Metric() ? "5000" : "0";
        // The file's own path line names the file being written (a Save As writes the new name,
        // not the one the test was opened from); the current-work file keeps the test's path.
        CurrentFiles paths = f;
        if (mode != SaveKind::CurrentWork) {
            if (io.FileKind == kFileHead)
                paths.HeadPath = path;
            else if (io.FileKind == kFileEngine)
                paths.EnginePath = path;
            else
                paths.TestPath = path;
        }
        if (io.FileKind == kFileHead) {
            t.Spec(kSecHead, 29) = marker;
            bytes = BuildHeadFile(t, paths);
        } else if (io.FileKind == kFileEngine) {
            t.Spec(kSecEngine, 39) = marker;
            bytes = BuildEngineFile(t, paths);
        } else {
            CalcTestSummary(t, app.prefs);
            bytes = BuildTestFile(t, app.corr, paths);
        }
        // A test never goes through a category that is a link out of the library.
        if (io.FileKind == kFileTest && mode != SaveKind::CurrentWork && !floppy_save) {
            const std::string linked = LinkedCategoryOf(data, path);
            if (!linked.empty()) {
                prompt.Message(LinkedCategorySaveText(app.prefs.CategoryWord, linked), kAppTitle, Buttons::OK,
                               Icon::Exclamation);
                goto end;
            }
        }
        const fs::path target = ResolveStoredPath(path);
        const WriteResult result = WriteFileAtomic(target, bytes);
        if (!result) {
            prompt.Message(SaveFailedText(path, floppy_save, !FolderExists(target), result.error), kAppTitle,
                           Buttons::OK);
            goto end;
        }
        written = true;
        io.SaveWritten = 1;
        if (!library_path.empty()) {
            if (io.FileKind == kFileEngine)
                f.EnginePath = library_path;
            else if (io.FileKind == kFileHead)
                f.HeadPath = library_path;
            else
                f.TestPath = library_path;
        }
    }

    // The file itself saved: flags and history.
    if ((mode == SaveKind::Save || mode == SaveKind::GivenPath) && !floppy_save) {
        if (io.FileKind == kFileTest) {
            t.TestChanged = 0;
            t.HeadChanged = 0;
            t.EngineChanged = 0;
            io.OpenForGraph = 0;
            // The values a unit conversion wrote stay this test's under the name it is saved as, so
            // that switching the units back still gives the user's own texts.
            FollowTestPath(app.unit_memory, test_path_before, path);
            f.TestPath = path;
            AddTestToHistory(app, 1);
        } else if (io.FileKind == kFileHead) {
            t.HeadChanged = 0;
        } else if (io.FileKind == kFileEngine) {
            t.EngineChanged = 0;
        }
    }

    // A test saved through the system dialog takes its new name.
    if (through_dialog && io.FileKind == kFileTest && !floppy_save) {
        f.TestPath = path;
        std::string folder;
        SplitPath(folder, f.TestPath, f.TestTitle, f.TestCategory);
        io.UseWinDialog = 0;
        if (hooks.SetMainCaption) hooks.SetMainCaption();
    }

end:
    // The end, also of the early ends.
    io.UseWinDialog = 0;
    if (written && io.BlankAfterSave == 1) BlankSpecFile(app, hooks);
    if (floppy_save) f.TestPath = remembered_test_path;
}

}  // namespace corvanta
