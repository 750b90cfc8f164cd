#include "mainwin/main_commands.h"

#include "model/config_files.h"
#include "model/names.h"
#include "model/save_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

void SplitTestPath(AppState& app) {
    std::string folder;
    SplitPath(folder, app.files.TestPath, app.files.TestTitle, app.files.TestCategory);
}

bool IsExamplesCategory(const AppState& app) { return UCase(app.files.TestCategory) == "EXAMPLES"; }

}  // namespace

std::string ExamplesRefusalText(const std::string& cw, const std::string& test_title) {
    return "You can not save changes to the Example " + cw + ".\r\rTo save changes to the test file " + test_title +
           ", you must click on File, then Save As at the Main Screen, then choose a different " + cw +
           " or Add a new " + cw + " to save this test file to.";
}

std::string ExamplesRefusalTitle(const std::string& cw) { return "Can't Save Changes to " + cw + " Examples"; }

std::string SaveChangesText(const std::string& test_title) {
    return "Do you want to save your changes to " + test_title;
}

bool SaveAsCommand(AppState& app, Prompt& prompt, const CommandHooks& hooks) {
    if (hooks.SaveAsDialog) return hooks.SaveAsDialog();
    FileRequest& io = app.fileio;
    io.FileKind = kFileTest;
    io.SaveMode = 0;
    // Until the program's own Save dialog is there, the system's dialog asks for the name.
    io.UseWinDialog = 1;
    SaveSpecFile(app, prompt, hooks.file);
    return io.SaveMode == 3 && app.test.TestChanged == 0;
}

bool SaveCommand(AppState& app, Prompt& prompt, const CommandHooks& hooks) {
    SplitTestPath(app);
    if (IsExamplesCategory(app)) {
        const std::string& cw = app.prefs.CategoryWord;
        prompt.Message("You can NOT save a test file to the 'Examples' " + cw +
                           ".  Use the 'Save As' command and save this test to a new " + cw +
                           " not called 'Examples'.",
                       "", Buttons::OK);
        return false;
    }
    bool saved = false;
    const std::string title = Trim(app.files.TestTitle);
    if (UCase(title) == "UNTITLED" || title.empty()) {
        // An untitled test is never written under "Untitled": it needs a name first.
        saved = SaveAsCommand(app, prompt, hooks);
    } else {
        FileRequest& io = app.fileio;
        io.UseWinDialog = 0;
        io.FileKind = kFileTest;
        io.SaveMode = 2;
        SaveSpecFile(app, prompt, hooks.file);
        saved = app.test.TestChanged == 0;
    }
    if (saved && app.StartingNewTest == 1 && hooks.ShowNewTest) hooks.ShowNewTest();
    return saved;
}

void NewCommand(AppState& app, Prompt& prompt, const CommandHooks& hooks) {
    app.StartingNewTest = 1;
    if (app.test.TestChanged == 1 && app.TestLoaded == 1) {
        const Answer answer =
            prompt.Message("Do you want to save your changes to " + app.files.TestTitle + " before starting a New Test ?",
                           kSaveChangesTitle, Buttons::YesNoCancel, Icon::Question);
        if (answer == Answer::Yes) {
            // The save opens the New Test screen itself; a save that did not happen ends the New.
            if (!SaveCommand(app, prompt, hooks)) app.StartingNewTest = 0;
            return;
        }
        if (answer != Answer::No) {
            app.StartingNewTest = 0;
            return;
        }
    }
    if (hooks.ShowNewTest) hooks.ShowNewTest();
}

void ConfirmQuit(Prompt& prompt, int& cancel) {
    cancel = 0;
    const Answer answer = prompt.Message(kQuitQuestion, "", Buttons::YesNoCancel, Icon::Question);
    if (answer != Answer::Yes) cancel = 1;
}

bool ExitCommand(AppState& app, MainWinState& mw, Prompt& prompt, const CommandHooks& hooks) {
    ConfirmQuit(prompt, mw.CancelExit);
    if (mw.CancelExit == 1) return false;
    if (hooks.QuitConfirmed && !hooks.QuitConfirmed()) {
        mw.CancelExit = 1;
        return false;
    }

    if (app.test.TestChanged == 1 && !(app.files.TestTitle.empty() && app.TestLoaded == 0)) {
        const Answer answer = prompt.Message(SaveChangesText(app.files.TestTitle), kSaveChangesTitle,
                                             Buttons::YesNoCancel, Icon::Question);
        if (answer == Answer::Cancel) {
            mw.CancelExit = 1;
            return false;
        }
        if (answer == Answer::Yes) {
            SplitTestPath(app);
            if (IsExamplesCategory(app)) {
                const std::string& cw = app.prefs.CategoryWord;
                prompt.Message(ExamplesRefusalText(cw, app.files.TestTitle), ExamplesRefusalTitle(cw), Buttons::OK);
                mw.CancelExit = 1;
                return false;
            }
            // A save that was cancelled or failed keeps the program open, so nothing is lost.
            if (!SaveCommand(app, prompt, hooks)) {
                mw.CancelExit = 1;
                return false;
            }
        }
    }

    FileRequest& io = app.fileio;
    io.SaveMode = 1;
    io.UseWinDialog = 0;
    SaveSpecFile(app, prompt, hooks.file);
    // The current work could not be written (its message is shown): the program stays, so nothing
    // is lost and no clean-shutdown marker claims otherwise. A home that cannot be written was said
    // at the start to keep nothing: there the program ends, and writes no settings.
    if (app.paths.home_read_only) return true;
    if (io.SaveWritten != 1) {
        mw.CancelExit = 1;
        return false;
    }
    SaveConfig(app, prompt);
    return true;
}

bool ChooseRemovableVolume(AppState& app, Prompt& prompt, const std::vector<RemovableVolume>& volumes) {
    const std::optional<RemovableVolume> volume = DriveVolume(volumes, app.prefs.PrefValues[12]);
    app.prefs.FloppyDrive = volume ? volume->root : std::string();
    if (volume) return true;
    prompt.Message(NoRemovableVolumeText(), "", Buttons::OK);
    return false;
}

bool SaveToRemovableCommand(AppState& app, Prompt& prompt, const CommandHooks& hooks,
                            const std::vector<RemovableVolume>& volumes) {
    if (!ChooseRemovableVolume(app, prompt, volumes)) return false;
    if (DriveVolume(volumes, app.prefs.PrefValues[12])->optical) prompt.Message(kWritableCdText, "", Buttons::OK);
    FileRequest& io = app.fileio;
    io.FloppyMode = 1;
    io.FileKind = kFileTest;
    io.UseWinDialog = 0;
    io.SaveMode = 2;
    SaveSpecFile(app, prompt, hooks.file);
    // A switch for this one save: a Save (Ctrl+S) right after it goes to the test's own file.
    io.FloppyMode = 0;
    return io.SaveWritten == 1;
}

namespace {

// The current work as Exit writes it, touching no file request of a command under way.
bool WriteWorkForEnd(AppState& app, Prompt& prompt, const FileHooks& hooks) {
    FileRequest& io = app.fileio;
    const FileRequest kept = io;
    io.SaveMode = 1;
    io.UseWinDialog = 0;
    io.FloppyMode = 0;
    io.BlankAfterSave = 0;
    SaveSpecFile(app, prompt, hooks);
    const bool written = io.SaveWritten == 1;
    io = kept;
    return written;
}

}  // namespace

bool EndWithoutQuestions(AppState& app, Prompt& prompt, const FileHooks& hooks) {
    if (app.paths.home_read_only) return true;
    if (!WriteWorkForEnd(app, prompt, hooks)) {
        WriteConfigFile(app, prompt);
        return false;
    }
    return SaveConfig(app, prompt);
}

bool KeepForSessionEnd(AppState& app, Prompt& prompt, const FileHooks& hooks) {
    if (app.paths.home_read_only) return true;
    const bool work = WriteWorkForEnd(app, prompt, hooks);
    return WriteConfigFile(app, prompt) && work;
}

}  // namespace corvanta
