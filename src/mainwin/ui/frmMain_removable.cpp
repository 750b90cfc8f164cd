// The File menu's floppy/CD commands, on the removable volumes the system has mounted.
#include "mainwin/main_commands.h"
#include "mainwin/menu_table.h"
#include "mainwin/removable_volumes.h"
#include "mainwin/ui/frmMain.h"
#include "model/open_file.h"

namespace corvanta {

// Both commands read the mounted volumes once, refresh the menu from that list and pass the same
// list on, so menu and command agree. Opening then goes through the choice of a volume, the
// question about unsaved changes and OpenSpecFile, whose outcome comes back in state_.fileio.
void frmMain::mnuOpenFloppy_Click() {
    FileRequest& io = state_.fileio;
    const std::vector<RemovableVolume> volumes = SystemRemovableVolumes();
    ApplyMenuStates(FloppyMenuStates(state_, volumes));
    if (!ChooseRemovableVolume(state_, prompt_, volumes)) return;
    io.FloppyMode = 1;
    // The question appears only for a loaded test with changes; No falls through to the open
    // without saving.
    if (state_.test.TestChanged == 1 && state_.TestLoaded == 1) {
        const std::string& title = state_.files.TestTitle;
        const Answer answer = prompt_.Message(
            "Save your changes to " + title + " ?\r\rChanges you have made to " + title +
                " since you Opened it will be lost unless you save them now by clicking on Yes.",
            "Update Current File before Opening New ", Buttons::YesNoCancel, Icon::Question);
        if (answer == Answer::Cancel) return;
        if (answer == Answer::Yes) {
            // Save As first; the open goes on only once the test is safely written.
            CopyCommentsToTest();
            if (!SaveAsCommand(state_, prompt_, hooks_)) return;
            // Set again because the save works on the same state_, and the open must not depend on
            // what it left there.
            io.FloppyMode = 1;
        }
        io.UseWinDialog = 1;
    }
    io.OpenFailed = 0;
    io.FileKind = kFileTest;
    // Preset so that the check below cannot read the result of an earlier open.
    io.OpenResult = kOpenRefused;
    int mode = kOpenGiven;
    OpenSpecFile(state_, prompt_, mode, hooks_.file);
    if (io.OpenResult < 0 || io.OpenResult == kOpenImportCancelled) return;
    FinishOpen();
}

void frmMain::mnuSaveFloppy_Click() {
    // Copied first, so that the save works with the comments as they stand in the window.
    CopyCommentsToTest();
    const std::vector<RemovableVolume> volumes = SystemRemovableVolumes();
    ApplyMenuStates(FloppyMenuStates(state_, volumes));
    SaveToRemovableCommand(state_, prompt_, hooks_, volumes);
}

}  // namespace corvanta
