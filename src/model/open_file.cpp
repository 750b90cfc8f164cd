#include "model/open_file.h"

#include <fstream>
#include <memory>

#include "model/file_util.h"
#include "model/names.h"
#include "model/test_file.h"
#include "model/test_summary.h"
#include "model/text_conv.h"
#include "model/unit_convert.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

// Answers every box with OK and shows nothing.
class QuietPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

constexpr int kPreviewLeakTime = 91;  // a preview leaves port 0's test time here
constexpr int kPreviewDate = 92;      // and port 0's test date here
constexpr int kPreviewPassLine = 93;  // every other line of the port blocks passes through here

constexpr std::size_t kFirstLineBytes = 4096;  // read to find a file's first line

enum class LoadStatus { Read, WrongKind, Foreign, CannotOpen, Damaged, ControlCharName };

struct LoadAttempt {
    LoadStatus status = LoadStatus::CannotOpen;
    std::string first_line;
    std::string problem;
    std::string found_path;  // the file as found on disk
    std::unique_ptr<SpecFileContent> content;
};

ReadDepth DepthForMode(int mode) {
    if (mode == kOpenListing) return ReadDepth::ListingSpecs;
    if (mode == kOpenFiltered) return ReadDepth::FilterComments;
    if (mode == kOpenPreview) return ReadDepth::Preview;
    return ReadDepth::Full;
}

LoadAttempt LoadSpecFile(const std::string& path, int kind, const TestTables& layout, int mode) {
    LoadAttempt attempt;
    const fs::path file = ResolveStoredPath(path);
    attempt.found_path = file.string();
    // Its path would be written into the history, the registers and the file's own path line,
    // where a line break would split the line.
    if (mode != kOpenCurrentWork && HoldsControlChars(file.string())) {
        attempt.status = LoadStatus::ControlCharName;
        return attempt;
    }
    // The first line decides what the file is: a file of another kind, or of another program (whose
    // own reader reads it as it needs), is not read whole here.
    std::string head;
    const ReadStatus head_read = ReadWholeFile(file, head, 0, kFirstLineBytes);
    if (head_read == ReadStatus::Missing || head_read == ReadStatus::Unreadable) {
        attempt.status = LoadStatus::CannotOpen;
        return attempt;
    }
    {
        LineReader head_lines(head);
        std::string_view first;
        head_lines.Next(first);
        attempt.first_line.assign(first);
    }
    switch (CheckHeader(attempt.first_line, kind)) {
        case HeaderCheck::Foreign:
            attempt.status = LoadStatus::Foreign;
            return attempt;
        case HeaderCheck::WrongKind:
            attempt.status = LoadStatus::WrongKind;
            return attempt;
        case HeaderCheck::Accepted:
            break;
    }
    std::string bytes;
    const ReadStatus read = ReadWholeFile(file, bytes, kMaxSpecFileBytes);
    if (read == ReadStatus::Missing || read == ReadStatus::Unreadable) {
        attempt.status = LoadStatus::CannotOpen;
        return attempt;
    }
    if (read == ReadStatus::TooLarge) {
        attempt.status = LoadStatus::Damaged;
        attempt.problem = "The file is far larger than any Corvanta file can be.";
        return attempt;
    }
    // Default-initialised: every member has its own initialiser, so the large record need not be
    // zeroed first (as make_unique's value-initialisation would).
    attempt.content.reset(new SpecFileContent);
    ParseResult parsed = ParseSpecFile(bytes, kind, layout, DepthForMode(mode), *attempt.content);
    if (!parsed.ok) {
        attempt.status = LoadStatus::Damaged;
        attempt.problem = parsed.problem;
        attempt.content.reset();
        return attempt;
    }
    attempt.status = LoadStatus::Read;
    return attempt;
}

std::string& KindComments(TestTables& t, int kind) {
    if (kind == kFileHead) return t.HeadComments;
    if (kind == kFileEngine) return t.EngineComments;
    return t.TestComments;
}

std::string FolderOf(const std::string& path) {
    std::string folder, name, parent;
    SplitPath(folder, path, name, parent);
    return folder;
}

std::string NameOf(const std::string& path) {
    std::string folder, name, parent;
    SplitPath(folder, path, name, parent);
    return name;
}

void RefreshTitle(const std::string& path, std::string& title) {
    std::string folder, parent;
    SplitPath(folder, path, title, parent);
}

bool IsPreview(int mode) { return mode == kOpenPreview || mode == kOpenListing || mode == kOpenFiltered; }

// The specs of a previewed file go to PreviewSpecs; a test's port blocks only pass through three
// entries (the preview screen shows port 0's time and date from there).
void ApplyPreview(const SpecFileContent& c, TestTables& t, int mode) {
    ApplySpecRanges(c, t, t.PreviewSpecs, mode == kOpenListing ? 61 : 250);
    if (c.kind != kFileTest || mode == kOpenListing) return;
    if (c.PortCnt > 0) {
        t.PreviewSpecs[kPreviewLeakTime] = c.PortTestTime[0];
        t.PreviewSpecs[kPreviewDate] = c.PortTestDate[0];
    }
    if (c.has_last_port_line) t.PreviewSpecs[kPreviewPassLine] = c.last_port_line;
    t.CurPort = 0;
}

}  // namespace

std::string CurrentWorkFilePath(const AppPaths& paths) {
    return JoinPath((paths.work.empty() ? paths.home : paths.work).string(), kCurrentWorkFile);
}

std::string KindFolder(int file_kind, int example) {
    if (file_kind == kFileHead) return example == 1 ? kExampleHeadFolder : kHeadFolder;
    if (file_kind == kFileEngine) return example == 1 ? kExampleEngineFolder : kEngineFolder;
    return kTestFolder;
}

std::string NotCorvantaFileText(const std::string& path) {
    return "This file:\r\r     " + DisplayPath(path) + "\r\rIs not a Corvanta file, and can NOT be used by the program";
}

std::string CannotOpenFileText(const std::string& path) {
    return "This file:\r\r     " + DisplayPath(path) +
           "\r\rCan not be opened.  It may have been moved, renamed or deleted, or you may not have permission "
           "to read it.";
}

std::string ControlCharNameText(const std::string& path) {
    return "This file:\r\r     " + DisplayPath(path) +
           "\r\rHas a line break or another control character in its name, and can NOT be used by the program.  "
           "Give it a name without such characters to open it.";
}

std::string DamagedFileText(const std::string& path, const std::string& problem) {
    return "This file:\r\r     " + DisplayPath(path) + "\r\rIs damaged or incomplete, and can NOT be used by the program.\r\r" +
           problem;
}

void OpenSpecFile(AppState& app, Prompt& prompt, int& mode, const FileHooks& hooks) {
    FileRequest& io = app.fileio;
    TestTables& t = app.test;
    CurrentFiles& f = app.files;
    const std::string& data = app.prefs.DataPath;
    const int kind = io.FileKind;

    // Copies of the comments.
    if (io.FloppyMode == 1) io.UseWinDialog = 1;
    io.SavedComments = {t.TestComments, t.HeadComments, t.EngineComments};
    const bool dialog = io.UseWinDialog == 1;
    const std::string base = KindFolder(kind, io.OpenExampleFile);

    // 2./3. Where the file is, or where the system dialog starts.
    std::string path;
    std::string dialog_start;
    if (!dialog) {
        if (kind == kFileHead || kind == kFileEngine) io.SavedComments[0] = KindComments(t, kind);
        path = mode == kOpenForGraph ? f.TestCategory : JoinPath(JoinPath(data, base), io.WorkFile);
    } else if (io.FloppyMode != 1) {
        if (io.LastDlgFolder.empty()) io.LastDlgFolder = JoinPath(data, kTestFolder);
        if (io.WorkFile.find_first_of(":\\/") != std::string::npos) io.WorkFile.clear();
        std::string current;
        if (kind == kFileEngine) {
            current = f.EnginePath.empty() ? JoinPath(JoinPath(data, kEngineFolder), "untitled") : f.EnginePath;
        } else if (kind == kFileHead) {
            current = f.HeadPath.empty() ? JoinPath(JoinPath(data, kHeadFolder), "untitled") : f.HeadPath;
        } else {
            if (f.TestPath.empty()) f.TestPath = JoinPath(JoinPath(JoinPath(data, kTestFolder), "EXAMPLES"), "untitled");
            std::string folder, name;
            SplitPath(folder, f.TestPath, name, f.TestCategory);
            current = f.TestPath;
        }
        if (kind == kFileHead || kind == kFileEngine) io.SavedComments[0] = KindComments(t, kind);
        dialog_start = JoinPath(FolderOf(current), io.WorkFile);
    }

    // The current-work file.
    if (mode == kOpenCurrentWork) path = CurrentWorkFilePath(app.paths);

    std::unique_ptr<SpecFileContent> content;
    std::string found_path;
    bool test_opened = false;  // a test became the current test

    // The program's own Open dialog does the rest when it calls back.
    if (mode == kOpenDialog && !dialog) {
        if (hooks.ShowOpenForm) hooks.ShowOpenForm();
        goto end;
    }

    while (true) {
        // The system dialog.
        if (dialog) {
            if (!hooks.SystemFileDialog) goto end;
            SystemDialogRequest request;
            request.save = false;
            request.title = "Open a File";
            request.filter = "All Files (*.*)|*.*";
            if (io.FloppyMode == 1) {
                request.initial_dir = app.prefs.FloppyDrive;
            } else {
                request.initial_dir = FolderOf(dialog_start);
                request.file_name = NameOf(dialog_start);
            }
            std::optional<std::string> chosen = hooks.SystemFileDialog(request);
            if (!chosen || chosen->empty()) goto end;
            std::string folder = FolderOf(*chosen);
            while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
            io.LastDlgFolder = folder;
            path = *chosen;
            mode = kOpenGiven;
        }

        // Read the file and check its first line.
        LoadAttempt attempt = LoadSpecFile(path, kind, t, mode);
        found_path = attempt.found_path;
        io.OpenResult = kOpenRead;
        io.ImportAddedToCurrent = 0;
        std::string refusal;
        switch (attempt.status) {
            case LoadStatus::Read:
                content = std::move(attempt.content);
                break;
            case LoadStatus::WrongKind:
                io.OpenResult = kOpenRefused;
                refusal = NotCorvantaFileText(path);
                break;
            case LoadStatus::CannotOpen:
                io.OpenResult = kOpenRefused;
                refusal = CannotOpenFileText(path);
                break;
            case LoadStatus::Damaged:
                io.OpenResult = kOpenRefused;
                refusal = DamagedFileText(path, attempt.problem);
                break;
            case LoadStatus::ControlCharName:
                io.OpenResult = kOpenRefused;
                refusal = ControlCharNameText(path);
                break;
            case LoadStatus::Foreign:
                // Not the program's own format.
                if (mode == kOpenListing || mode == kOpenFiltered) {
                    io.OpenResult = kOpenRefused;
                    return;
                }
                io.OpenResult = hooks.ReadOldOrForeignFile
                                    ? hooks.ReadOldOrForeignFile(ForeignFileRequest{attempt.first_line, mode, path})
                                    : kOpenNotRecognised;
                if (io.OpenResult == kOpenImportCancelled) {
                    io.OpenFailed = 1;
                    goto end;
                }
                if (io.OpenResult < 0) refusal = NotCorvantaFileText(path);
                break;
        }
        if (io.OpenResult >= 0) break;

        // Refused: nothing of the current test has changed.
        if (mode == kOpenListing || mode == kOpenFiltered) {
            io.OpenResult = kOpenRefused;
            return;
        }
        prompt.Message(refusal, "", Buttons::OK);
        io.OpenFailed = 1;
        if (!dialog) goto end;
        dialog_start = path;
    }

    // The body.
    if (io.OpenResult == kOpenRead) {
        if (IsPreview(mode)) {
            ApplyPreview(*content, t, mode);
            if (mode == kOpenListing) return;
            if (mode == kOpenFiltered) {
                io.SavedComments[0] = content->comments[0];
                io.SavedComments[1] = content->comments[1];
                return;
            }
            // Mode 2 reads the comments provisionally; the end of the call puts the current ones back.
            if (kind == kFileTest) {
                t.TestComments = content->comments[0];
                t.HeadComments = content->comments[1];
                t.EngineComments = content->comments[2];
            } else {
                KindComments(t, kind) = content->comments[kind == kFileHead ? 1 : 2];
            }
        } else if (kind == kFileTest) {
            ApplyOrificeHoles(*content, t, app.prefs.Metric());
            ApplyTestContent(*content, t, app.corr);
            // The flow calculation reads the correction factor of the test now in the tables.
            app.flow.CorrFactor = app.corr.CorrFactor;
        } else {
            ApplySpecRanges(*content, t, t.SpecValue);
            KindComments(t, kind) = content->comments[kind == kFileHead ? 1 : 2];
        }
    }

    // A test opened as the current test: its paths and units.
    if (kind == kFileTest && (mode == kOpenCurrentWork || mode == kOpenGiven)) {
        test_opened = true;
        // A file the user opened (not the current work read back, nor foreign tests added to it).
        if (mode == kOpenGiven && io.ImportAddedToCurrent != 1) ++app.TestsOpened;
        std::string test_path, head_path, engine_path;
        if (io.ImportAddedToCurrent == 1) {
            // Foreign tests added to the current test: it is still the same test, with its links.
            test_path = io.WorkFile;
            head_path = f.HeadPath;
            engine_path = f.EnginePath;
        } else if (io.OpenResult != kOpenRead) {
            engine_path = JoinPath(JoinPath(data, kEngineFolder), "Untitled");
            head_path = JoinPath(JoinPath(data, kHeadFolder), "Untitled");
            test_path = mode == kOpenGiven ? found_path : f.TestPath;
            // An imported foreign test is current as the file the import saved, not the foreign file.
            if (io.OpenResult == 4 || io.OpenResult == 6 || io.OpenResult == 8) test_path = io.WorkFile;
            t.EngineComments.clear();
        } else {
            if (content->paths_read > 0) test_path = content->paths[0];
            if (content->paths_read > 1) head_path = content->paths[1];
            if (content->paths_read > 2) engine_path = content->paths[2];
            if (mode == kOpenGiven) test_path = found_path;
            if (test_path.empty()) test_path = JoinPath(JoinPath(data, kTestFolder), "Untitled");
            if (engine_path.empty()) engine_path = JoinPath(JoinPath(data, kEngineFolder), "Untitled");
            if (head_path.empty()) head_path = JoinPath(JoinPath(data, kHeadFolder), "Untitled");
        }
        f.EnginePath = engine_path;
        f.HeadPath = head_path;
        f.TestPath = test_path;
        RefreshTitle(f.EnginePath, f.EngineTitle);
        RefreshTitle(f.HeadPath, f.HeadTitle);
        {
            std::string folder;
            SplitPath(folder, f.TestPath, f.TestTitle, f.TestCategory);
        }
        const bool metric = app.prefs.Metric();
        if (MarkerNeedsConversion(t.SpecNum(kSecEngine, 39), metric))
            ConvertFileUnits(app, prompt, metric ? 1 : 0, kFileTest, found_path.empty() ? path : found_path);
    }

    // A test read for a graph is drawn in the program's units like every other test on it. It is
    // the graph's for a moment only: no notice, and nothing of the current test's conversion
    // memory is used or changed.
    if (kind == kFileTest && mode == kOpenForGraph && io.OpenResult == kOpenRead) {
        const bool metric = app.prefs.Metric();
        if (MarkerNeedsConversion(t.SpecNum(kSecEngine, 39), metric)) {
            const UnitMemory kept_memory = app.unit_memory;
            const std::string kept_path = f.TestPath;
            const int kept_lift_msg = app.LiftMsgShown;
            f.TestPath = path;
            QuietPrompt quiet;
            ConvertFileUnits(app, quiet, metric ? 1 : 0, kFileTest, path);
            f.TestPath = kept_path;
            app.unit_memory = kept_memory;
            app.LiftMsgShown = kept_lift_msg;
        }
    }

    // Comments, paths and flags.
    if (kind == kFileTest) {
        if (mode == kOpenPreview) {
            // The previewed file's comments (or those the foreign-file reader left) go to
            // SavedComments(0); the current test keeps its own.
            const std::string previewed = t.TestComments;
            t.TestComments = io.SavedComments[0];
            t.HeadComments = io.SavedComments[1];
            t.EngineComments = io.SavedComments[2];
            io.SavedComments[0] = previewed;
        } else {
            if (hooks.ShowTestComments) hooks.ShowTestComments(t.TestComments);
        }
        if (mode == kOpenCurrentWork || mode == kOpenGiven) {
            if (mode == kOpenGiven) {
                t.TestChanged = 0;
                t.HeadChanged = 0;
                t.EngineChanged = 0;
            }
            std::string folder;
            SplitPath(folder, f.TestPath, f.TestTitle, f.TestCategory);
        }
    } else if (kind == kFileHead || kind == kFileEngine) {
        std::string& comments = KindComments(t, kind);
        if (mode == kOpenPreview) {
            const std::string previewed = comments;
            comments = io.SavedComments[0];
            io.SavedComments[0] = previewed;
        } else if (kind == kFileEngine) {
            io.EngineFileRead = 1;
        }
        if (mode == kOpenCurrentWork || mode == kOpenGiven) {
            t.TestChanged = 1;
            const bool metric = app.prefs.Metric();
            if (kind == kFileHead) {
                f.HeadPath = found_path.empty() ? path : found_path;
                RefreshTitle(f.HeadPath, f.HeadTitle);
                t.HeadChanged = 0;
                if (MarkerNeedsConversion(t.SpecNum(kSecHead, 29), metric))
                    ConvertFileUnits(app, prompt, metric ? 1 : 0, kFileHead, path);
            } else {
                f.EnginePath = found_path.empty() ? path : found_path;
                RefreshTitle(f.EnginePath, f.EngineTitle);
                t.EngineChanged = 0;
                if (MarkerNeedsConversion(t.SpecNum(kSecEngine, 39), metric))
                    ConvertFileUnits(app, prompt, metric ? 1 : 0, kFileEngine, path);
            }
        }
    }

end:
    // The end of every call but the early returns of the listing modes.
    io.UseWinDialog = 0;
    // Only a test that was opened ends the history's open; after a refusal or a cancelled dialog
    // the flag stays for the history screen, which keeps its list and the current test.
    if (io.OpenedFromHistory == 1 && test_opened) {
        io.OpenedFromHistory = 0;
        app.LiftMsgShown = 0;
        app.TestLoaded = 1;
        AddTestToHistory(app, 1);
        // The main window shows (and keeps as its current work) a test that is loaded.
        if (hooks.FinishHistoryOpen) hooks.FinishHistoryOpen();
    }
}

void BlankSpecFile(AppState& app, const FileHooks& hooks) {
    TestTables& t = app.test;
    CurrentFiles& f = app.files;
    const int kind = app.fileio.FileKind;
    const int list = kKindList;
    switch (kind) {
        case kFileEngine: {
            const int start = t.SectionStart[kSecEngine];
            for (int i = 0; i <= 30; ++i)
                t.Spec(kSecEngine, i) = (t.SpecKind[start + i] == list && i != 14) ? "-1" : "";
            t.Spec(kSecEngine, 8) = "0";
            t.Spec(kSecEngine, 30) = "0";
            t.Spec(kSecEngine, 32).clear();
            t.Spec(kSecEngine, 33).clear();
            t.EngineComments.clear();
            f.EnginePath.clear();
            f.EngineTitle.clear();
            t.EngineChanged = 0;
            t.TestChanged = 1;
            break;
        }
        case kFileHeadDetails:
            for (int b = 0; b <= 63; ++b) {
                if ((b >= 25 && b <= 29) || (b >= 55 && b <= 59)) continue;
                t.Spec(kSecHeadDetails, b).clear();
            }
            break;
        case kFileHead: {
            const int start = t.SectionStart[kSecHead];
            for (int i = 0; i <= 25; ++i) {
                if (t.SpecKind[start + i] == list)
                    t.Spec(kSecHead, i) = i == 25 ? "" : "-1";
                else if (i != 23)
                    t.Spec(kSecHead, i).clear();
            }
            // The number of cylinders, the first and the step count from their list's first entry
            // wherever they are read (the main window puts "0" in place of anything lower): blanked,
            // they hold that entry, so the test saved is the test the program works with.
            for (int i : {20, 21, 22})
                if (t.SpecKind[start + i] == list) t.Spec(kSecHead, i) = "0";
            for (int b = 0; b <= 63; ++b) t.Spec(kSecHeadDetails, b).clear();
            t.HeadComments.clear();
            f.HeadPath.clear();
            f.HeadTitle.clear();
            t.HeadChanged = 0;
            t.TestChanged = 1;
            break;
        }
        default:
            return;
    }
    if (hooks.BlankScreenControls) hooks.BlankScreenControls(kind);
}

void CheckFileExists(FileRequest& io, Prompt& prompt) {
    io.FileCheck = 0;
    const std::string name = NameOf(io.WorkFile);
    bool invalid = Trim(name).empty() || name.size() > 255;
    for (unsigned char c : name)
        if (c < 32 || std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos) invalid = true;
    if (invalid) {
        prompt.Message(
            "You have entered an invalid file name.\r\rFile names must be from 1 to 11 characters long.  If you use a "
            "period (.), there can be no more than 8 characters before the period and no more than 3 characters "
            "after the period.\r\rNames must not include spaces or these characters:\r\r/ \\ [ ] : | < > + = ; , * ?",
            "Invalid File Name", Buttons::OK, Icon::Exclamation);
        io.FileCheck = 1;
        return;
    }
    const fs::path file = ResolveStoredPath(io.WorkFile);
    std::ifstream in(file, std::ios::binary);
    if (!in || !IsFile(file)) io.FileCheck = 2;
}

}  // namespace corvanta
