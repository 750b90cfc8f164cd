// The shop-day monkey: from a seed, it does what a user could do now in the running program (a
// menu command, a button, typing into a field, a grid cell, a key, a scroll, the close box,
// another window, an answer to a message box), one action at a time from a timer inside the
// program's own event loop (so also inside modal boxes and the readings screen's waits), and after
// every action checks what must always hold:
//   1. the program answers events again within a short time (a watchdog thread, counting the
//      program's own time: what it and the X server spent waiting for a busy machine's processor is
//      left out; a crash ends the process, which the driver sees);
//   2. a message box whose button was clicked is gone;
//   3. no box comes back more than twice with no other action of the user in between;
//   4. every shown window lies wholly on the screen's available area, with every control inside it
//      (or in a scrolling area);
//   5. nothing typed vanishes: a grid entry or a field's text is, after the next action, still in
//      its field, in the test's tables, or put back with a box the user saw;
//   6. the current test stays the one the user last opened, created, imported or saved as;
//   7. at the end, Save and reopen give back the same tables.
// A failure writes the day as a case file (replayable, see monkey_case.h) and ends the process.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "monkey/monkey_case.h"

class QAbstractButton;
class QLineEdit;
class QMessageBox;

namespace corvanta {
class Program;
}

namespace corvanta::monkey {

struct Options {
    DaySetup setup;
    int steps = 300;                             // actions before the end of the day
    double seconds = 0;                          // also ends the day after this time (0: no limit)
    std::optional<std::vector<Action>> replay;   // do these actions instead of choosing
    std::string out_dir;                         // the day's files (actions.log, result.txt, case.txt)
    int hang_ms = 2000;                          // invariant 1
    int patience_ms = 1200;                      // a replayed action waits this long for its window
    std::string home;                            // the program home (stand-in files are taken from it)
    std::vector<std::string> outside_files;      // files the system file dialog stand-in may pick
    // A window of the monkey's own checks opened as the day ends (see monkey_end_windows.h): shows
    // that the end of the day finds the one road that closes a window, and fails on one that none closes.
    std::string end_window;
};

// What a candidate action is worth to the chooser.
struct Candidate {
    double weight = 1;
    Action action;
};

class Monkey : public QObject {
    Q_OBJECT
public:
    explicit Monkey(Options options);
    ~Monkey() override;

    // A program was started: watch it and act on it. Detach when it has ended.
    void Attach(Program* program);
    void Detach();
    // The day is over (the end checks done).
    bool Done() const { return done_; }
    // The program was ended by the user (not by the end of the day).
    int ActionsDone() const { return static_cast<int>(performed_.size()); }
    std::string Summary() const;

    // Ends the process with a failure of invariant number (1..7; 0 for the monkey itself).
    [[noreturn]] void Fail(int invariant, const std::string& what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- the loop ----
    void Tick();
    void Step();
    int LoopLevel() const;
    void Beat();

    // ---- choosing and doing (monkey_actions.cpp) ----
    std::vector<Candidate> Candidates();
    void AddWindowCandidates(QWidget* window, std::vector<Candidate>& out, double scale);
    void AddBoxCandidates(QMessageBox* box, std::vector<Candidate>& out);
    void AddPopupCandidates(QWidget* popup, std::vector<Candidate>& out);
    void AddKeyCandidates(QWidget* window, std::vector<Candidate>& out, double scale);
    Action Choose();
    std::string RandomText(std::string* mode);
    // Does the action; false when it could not be done now (its window or widget is not there).
    bool Perform(const Action& action);
    // The action's window and widget are there and take input now.
    bool CanPerform(const Action& action) const;
    bool DoClick(QWidget* w, const Action& a, int clicks, Qt::MouseButton button);
    bool DoType(QWidget* window, QWidget* w, const Action& a);
    bool DoKey(QWidget* window, const QString& spec);
    bool DoItem(QWidget* w, const Action& a, bool double_click);
    bool DoWheel(QWidget* window, QWidget* w, int delta);
    bool DoDrag(QWidget* w, const Action& a);
    void SendText(QWidget* window, const QString& text);

    // ---- the checks ----
    void CheckAfterAction();
    void WatchBoxes();
    void CheckWindowsOnScreen();
    void CheckTyped();
    void CheckCurrentTest();
    bool AllowsTestChange(const Action& a) const;
    size_t FirstUnfinished() const;
    void OnEntryBoxHidden();
    void OnEntryBoxShown();
    void RememberTyped(QWidget* window, QWidget* field, const Action& a);

    // ---- the end of the day (invariant 7) ----
    void EndStep();
    bool EndTryToClose(QWidget* window);
    void EndAct(const Action& a);
    void EndTryOver();
    QAbstractButton* EndAnswer(QMessageBox* box);
    void EndNoRoadLeft(QWidget* window);
    [[noreturn]] void EndCannotClose(QWidget* window);
    void CompareReopened();
    void FinishDay();

    // ---- the stand-ins for the outside world ----
    void SetUpStandIns();
    std::string NextAnswer(const std::string& kind);
    void RecordAnswer(const std::string& answer);

    // ---- the log ----
    void Log(const std::string& line);
    void WriteCase(const std::string& path, const std::vector<std::string>& notes);

    Options options_;
    Program* program_ = nullptr;
    std::mt19937_64 rng_;
    std::mt19937_64 pace_rng_;
    QTimer tick_;
    QTimer beat_;
    bool step_posted_ = false;
    int nested_steps_ = 0;    // steps taken inside loops that running actions opened
    QElapsedTimer clock_;
    qint64 next_action_ms_ = 0;
    size_t replay_next_ = 0;
    qint64 replay_wait_started_ = -1;
    bool done_ = false;
    bool ending_ = false;     // the end of the day: closing windows, then Save and reopen
    int end_phase_ = 0;
    int end_tries_ = 0;
    int end_steps_ = 0;               // actions of the end of the day
    qint64 end_started_ms_ = -1;
    QPointer<QWidget> end_target_;
    std::string end_saved_path_;
    int end_pick_row_ = -1;   // the row of the Save dialog's category list to choose
    bool end_save_seen_ = false;
    bool end_save_as_ = false;        // the end of the day saves by Save As
    size_t end_boxes_at_save_ = 0;    // message boxes seen when its Save started
    std::string errand_;
    // Closing a window at the end of the day: the roads a user takes (its close box, Esc, each of its
    // own Cancel, Close, Back or OK buttons), each tried with every answer to the boxes it brings up.
    struct CloseSearch {
        QPointer<QWidget> window;
        size_t road = 0;              // the road of the next try
        std::vector<int> answers;     // the next try's answers: a button (see EndAnswer) per box, in turn
        int tries = 0;                // tries so far
        bool exhausted = false;       // every road with every answer tried since a window last went
        std::vector<std::string> roads;  // the roads tried, for the failure's text
    };
    std::map<QWidget*, CloseSearch> end_search_;
    QPointer<QWidget> end_trying_;        // the window of the try under way
    std::vector<int> end_try_answers_;    // the answers given in it so far
    std::vector<int> end_try_buttons_;    // how many buttons each of those boxes had
    size_t end_windows_left_ = 0;         // windows left to close at the last look
    QWidget* end_window_key_ = nullptr;   // the window of options_.end_window: its key in end_search_

    // The actions done (with the answers of the stand-ins), and those still running (a modal box
    // or a wait they opened is still up).
    std::vector<Action> performed_;
    struct Running {
        size_t index;
        int loop_level;
        size_t answers_used = 0;
    };
    std::vector<Running> running_;
    std::ofstream log_;
    std::ofstream events_;

    // Invariant 1: the watchdog.
    std::atomic<qint64> last_beat_ms_{0};
    std::atomic<bool> watching_{false};
    std::atomic<bool> stop_watch_{false};
    std::atomic<int> current_action_{-1};
    std::thread watchdog_;

    // Invariant 2: the box whose button was clicked by the last action.
    QPointer<QMessageBox> clicked_box_;
    std::string clicked_box_text_;
    std::set<QMessageBox*> wired_boxes_;

    // Invariant 3: the box shown last and how many times in a row it came with only answers between.
    std::set<QWidget*> boxes_seen_;
    std::map<std::string, int> box_run_;
    bool other_action_since_box_ = true;
    bool box_answered_last_ = false;

    // Invariant 4: when each window was first seen where it stands.
    struct Placed {
        QRect frame;
        qint64 since_ms;
        bool reported = false;
    };
    std::map<QWidget*, Placed> placed_;

    // Invariant 5.
    QPointer<QLineEdit> entry_box_;
    int entry_port_ = 0, entry_row_ = 0, entry_col_ = 0;
    bool entry_given_up_ = false;  // Esc in the entry box
    std::string entry_opened_with_;  // what the box held when it opened: nothing typed while it still does
    struct Typed {
        QPointer<QWidget> field;
        QString window;
        QString target;
        QString text;              // what the field showed right after the typing
        QString normalised;        // the same value as the screen writes it when the field is left
        int spec_index = -1;       // a spec screen's field: SpecValue[spec_index]
        bool leakage = false;      // the main window's leakage box: PortLeak[port]
        int port = 0;
        size_t typed_at = 0;       // the action that typed it
        std::string identity;      // the current test when it was typed
    };
    std::vector<Typed> typed_;
    size_t boxes_shown_count_ = 0;   // message boxes seen so far (a warning the user saw)
    std::vector<size_t> typed_boxes_at_;  // boxes_shown_count_ at each typed_ entry

    // Invariant 6.
    std::string expected_test_;
    bool starting_ = true;
    size_t checked_up_to_ = 0;       // actions already looked at by the current-test check
    std::vector<bool> action_may_change_test_;

    // What the day reached.
    std::map<std::string, int> windows_seen_;
    std::set<std::string> shown_before_;
    std::map<std::string, int> kinds_done_;
    std::map<std::string, int> acted_in_;   // actions done per window (see Summary)
    int checks_ = 0;
    int checks_with_test_ = 0;
    int skipped_ = 0;
    int skipped_in_a_row_ = 0;
    int restarts_ = 0;
    std::string end_note_;
};

}  // namespace corvanta::monkey
