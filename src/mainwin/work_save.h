// The current work written after each change made in the main window (a grid entry, the leakage,
// a row or column command, the comments), as the refresh's autosave writes it, but at once and
// without its notice, so that a crash loses nothing typed. Changes that come faster than one write
// an interval are written together: the first at once, the rest by one write when the interval is
// over, so the last change is never left out.
#pragma once

#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

// Seconds between two writes after edits. A write of the largest test (16 ports, 30 points) takes
// about 2 ms, flushed to the disk (BM_WorkSaveAfterEntry of corvanta_bench); fast typing is an
// entry in a few tenths of a second, so the writes stay well under 1 % of the time.
inline constexpr double kWorkSaveInterval = 0.5;

// When the next write is due. Times are seconds of a monotonic clock.
class WorkSaveSchedule {
public:
    explicit WorkSaveSchedule(double interval = kWorkSaveInterval) : interval_(interval) {}
    // A change to write at now: the wait before the write, 0 for at once (the interval since the
    // last write is over). Changes while a write waits join it.
    double Request(double now);
    // The write was made (or tried) at now.
    void Written(double now);
    // The waiting write was not needed after all.
    void Dropped() { waiting_ = false; }
    // A write waits for its time.
    bool Waiting() const { return waiting_; }

private:
    double interval_;
    double last_write_ = -1e300;
    bool waiting_ = false;
};

// Writes the current work after an edit when there is a change to write (AutoSavePending): the
// current-work file as the autosave writes it, without touching the file request values of
// anything else under way (a save dialog's kind, mode and path). A written file clears
// AutoSavePending; a failed one keeps it, so the refresh tries again. A failure is shown through
// prompt when report_failure is true. Returns true when the file was written.
bool WriteWorkAfterEdit(AppState& app, Prompt& prompt, const FileHooks& hooks, bool report_failure);

// Writes the current work once a test has become the current test (opened, created, imported, or
// saved under a new name), whether or not anything of it changed: the file then holds that test, so
// a crash reloads it and never the test open before (nor edits the user declined to keep when the
// new one was opened). Otherwise as WriteWorkAfterEdit; nothing is written while no test is loaded.
bool WriteWorkOfNewCurrentTest(AppState& app, Prompt& prompt, const FileHooks& hooks, bool report_failure);

}  // namespace corvanta
