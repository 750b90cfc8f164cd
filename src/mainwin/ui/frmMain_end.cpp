// The main window's ends without questions: a signal of the system, the desktop session's end.
#include "mainwin/main_commands.h"
#include "mainwin/ui/frmMain.h"

namespace corvanta {

bool frmMain::EndWithoutQuestions() {
    if (ended_) return false;
    ended_ = true;
    // The settings on disk are the last run's until the start-up has read them.
    if (main_.StartupDone != 1) return false;
    StoreTypedEntries();
    CopyCommentsToTest();
    return corvanta::EndWithoutQuestions(state_, prompt_, hooks_.file);
}

bool frmMain::KeepForSessionEnd() {
    if (ended_ || main_.StartupDone != 1) return false;
    StoreTypedEntries();
    CopyCommentsToTest();
    return corvanta::KeepForSessionEnd(state_, prompt_, hooks_.file);
}

}  // namespace corvanta
