/*
 * Decides when the current work is due to be written and writes it through SaveSpecFile. A caller
 * asks Request for the wait and calls Written after the attempt, which starts the next interval.
 * Both public write functions check their own conditions and then share WriteWork.
 */
#include "mainwin/work_save.h"

#include <algorithm>

#include "model/save_file.h"

namespace corvanta {

namespace {

// Says nothing: a failure already reported is not reported again at every entry.
class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace

double WorkSaveSchedule::Request(double now) {
    waiting_ = true;
    // With a last write at 10.0 and an interval of 0.5, a request at 10.2 waits 0.3 seconds and
    // one at 11.0 waits none.
    return std::max(0.0, last_write_ + interval_ - now);
}

void WorkSaveSchedule::Written(double now) {
    last_write_ = now;
    waiting_ = false;
}

namespace {

bool WriteWork(AppState& app, Prompt& prompt, const FileHooks& hooks, bool report_failure) {
    FileRequest& io = app.fileio;
    // The request block is shared with other file work, so it is copied here and put back whole
    // after the save.
    const FileRequest kept = io;
    io.SaveMode = 1;
    io.UseWinDialog = 0;
    io.FloppyMode = 0;
    io.BlankAfterSave = 0;
    SilentPrompt silent;
    SaveSpecFile(app, report_failure ? prompt : silent, hooks);
    // Read before the restore below, which overwrites the result.
    const bool written = io.SaveWritten == 1;
    io = kept;
    if (written) app.AutoSavePending = 0;
    return written;
}

}  // namespace

bool WriteWorkAfterEdit(AppState& app, Prompt& prompt, const FileHooks& hooks, bool report_failure) {
    if (app.AutoSavePending != 1 || app.TestLoaded != 1) return false;
    return WriteWork(app, prompt, hooks, report_failure);
}

bool WriteWorkOfNewCurrentTest(AppState& app, Prompt& prompt, const FileHooks& hooks, bool report_failure) {
    if (app.TestLoaded != 1) return false;
    return WriteWork(app, prompt, hooks, report_failure);
}

}  // namespace corvanta
