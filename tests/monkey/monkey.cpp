#include "monkey/monkey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sstream>
#include <unistd.h>

#include "app/program.h"
#include "mainwin/cell_edit.h"
#include "mainwin/startup.h"
#include "mainwin/ui/frmMain.h"
#include "model/data_columns.h"
#include "model/file_state.h"
#include "model/open_file.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "monkey/monkey_end_windows.h"
#include "monkey/monkey_world.h"
#include "platform/outside_stand_ins.h"
#include "platform/program_printer.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "specs/spec_field.h"
#include "specs/ui/spec_screen.h"

namespace corvanta::monkey {

namespace {

qint64 SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string Str(const QString& s) { return s.toStdString(); }

std::string RectText(const QRect& r) {
    std::ostringstream s;
    s << r.width() << "x" << r.height() << "+" << r.left() << "+" << r.top();
    return s.str();
}

// The text a box shows, for telling boxes apart.
std::string BoxKey(QWidget* w) {
    std::string key = w->metaObject()->className();
    key += " \"" + Str(w->windowTitle()) + "\"";
    if (auto* box = qobject_cast<QMessageBox*>(w)) key += " \"" + Str(box->text()) + "\"";
    if (auto* input = qobject_cast<QInputDialog*>(w)) key += " \"" + Str(input->labelText()) + "\"";
    return key;
}

// The same value: the same text, or a number field showing the typed text's value. The program
// reads a typed number as its leading number, "" and a text without one as 0 ("7abc" is 7).
bool SameValue(const QString& shown, const QString& typed) {
    const QString a = shown.trimmed();
    const QString b = typed.trimmed();
    if (a == b) return true;
    bool number = false;
    const double na = a.toDouble(&number);
    if (!number) return false;
    const double nb = Val(FromQt(b));
    return std::fabs(na - nb) <= 1e-6 * std::max(1.0, std::fabs(nb));
}

// A text as the test's tables keep it (Windows-1252: a character the code page lacks is kept as "?"),
// shown again.
QString AsStored(const QString& text) { return ToQt(FromQt(text)); }

QString FieldText(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return QString();
}

// For texts too long to show whole: their lengths and where they first differ.
std::string WhereTextsDiffer(const QString& typed, const QString& now) {
    if (typed.size() <= 80 && now.size() <= 80) return std::string();
    int at = 0;
    while (at < typed.size() && at < now.size() && typed[at] == now[at]) ++at;
    return " (" + std::to_string(typed.size()) + " and " + std::to_string(now.size()) +
           " characters, the first difference at character " + std::to_string(at) + ": \"" +
           Escape(typed.mid(at, 30).toStdString()) + "\" against \"" + Escape(now.mid(at, 30).toStdString()) + "\")";
}

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// Inside a scrolling area (below a scroll area's viewport).
bool InScrollArea(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        const QWidget* pp = p->parentWidget();
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(pp); area && area->viewport() == p) return true;
    }
    return false;
}

// ---- a crash or a hang: what the process leaves behind -------------------------------------------

std::string g_result_path;
std::atomic<int>* g_current_action = nullptr;

void WriteRaw(int fd, const char* text) {
    size_t n = 0;
    while (text[n]) ++n;
    (void)!write(fd, text, n);
}

void CrashHandler(int sig) {
    char line[160];
    const int action = g_current_action ? g_current_action->load() : -1;
    std::snprintf(line, sizeof line, "FAIL 1: the program crashed (signal %d) during action %d\n", sig, action);
    WriteRaw(2, line);
    void* frames[64];
    const int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, 2);
    if (!g_result_path.empty()) {
        const int fd = open(g_result_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            WriteRaw(fd, line);
            close(fd);
        }
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

// How long a thread (or a process's first thread) has waited for a processor while it could run, in
// nanoseconds (the second figure of its schedstat); 0 where the system does not keep it.
qint64 ProcessorWaitNs(pid_t id, bool thread) {
    char path[64];
    if (thread)
        std::snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", static_cast<int>(id));
    else
        std::snprintf(path, sizeof path, "/proc/%d/schedstat", static_cast<int>(id));
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return 0;
    char text[128] = {};
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return 0;
    unsigned long long running = 0, waiting = 0;
    if (std::sscanf(text, "%llu %llu", &running, &waiting) != 2) return 0;
    return static_cast<qint64>(waiting);
}

void StackHandler(int) {
    WriteRaw(2, "---- where the program stood when it stopped answering ----\n");
    void* frames[64];
    const int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, 2);
}

}  // namespace

Monkey::Monkey(Options options)
    : options_(std::move(options)), rng_(options_.setup.seed), pace_rng_(options_.setup.seed * 7919 + 17) {
    errand_ = options_.setup.errand;
    clock_.start();
    QDir().mkpath(QString::fromStdString(options_.out_dir));
    log_.open(options_.out_dir + "/actions.log", std::ios::trunc);
    Case header;
    header.setup = options_.setup;
    header.notes.push_back("the actions as the day did them");
    log_ << FormatCase(header);
    log_.flush();
    events_.open(options_.out_dir + "/events.log", std::ios::trunc);

    g_result_path = options_.out_dir + "/result.txt";
    g_current_action = &current_action_;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) signal(sig, CrashHandler);
    signal(SIGUSR2, StackHandler);

    tick_.setInterval(8);
    connect(&tick_, &QTimer::timeout, this, &Monkey::Tick);
    beat_.setInterval(50);
    connect(&beat_, &QTimer::timeout, this, &Monkey::Beat);
    SetUpStandIns();

    const pthread_t main_thread = pthread_self();
    const pid_t main_tid = static_cast<pid_t>(syscall(SYS_gettid));
    pid_t x_server = 0;
    if (const char* x = std::getenv("MONKEY_X_PID")) x_server = static_cast<pid_t>(std::atol(x));
    watchdog_ = std::thread([this, main_thread, main_tid, x_server]() {
        // The program's time is the time it had: a busy machine (other tests beside the day) keeps
        // the program, or the X server it waits on, waiting for a processor, and that wait is not
        // the program's. Samples of those waits, a tenth of a second apart, for the quiet time.
        struct Sample {
            qint64 ms;
            qint64 waited_ms;
        };
        std::vector<Sample> samples;
        auto waited = [&]() {
            return (ProcessorWaitNs(main_tid, true) + (x_server > 0 ? ProcessorWaitNs(x_server, false) : 0)) /
                   1000000;
        };
        while (!stop_watch_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const qint64 now = SteadyMs();
            samples.push_back({now, waited()});
            // A minute of samples is more than any quiet time judged.
            while (samples.size() > 600) samples.erase(samples.begin());
            if (!watching_) continue;
            const qint64 beat = last_beat_ms_.load();
            const qint64 quiet = now - beat;
            if (quiet <= options_.hang_ms) continue;
            // The wait for a processor since the last sample taken before the last beat.
            qint64 since = samples.front().waited_ms;
            for (const Sample& s : samples)
                if (s.ms <= beat) since = s.waited_ms;
            const qint64 starved = std::max<qint64>(0, samples.back().waited_ms - since);
            if (quiet - starved <= options_.hang_ms) continue;
            char line[240];
            std::snprintf(line, sizeof line,
                          "FAIL 1: the program did not answer events for %lld ms during action %d "
                          "(%lld ms more waiting for a processor)\n",
                          static_cast<long long>(quiet - starved), current_action_.load(),
                          static_cast<long long>(starved));
            WriteRaw(2, line);
            if (const int fd = open(g_result_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0) {
                WriteRaw(fd, line);
                close(fd);
            }
            pthread_kill(main_thread, SIGUSR2);
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            _exit(4);
        }
    });
}

Monkey::~Monkey() {
    stop_watch_ = true;
    if (watchdog_.joinable()) watchdog_.join();
    SetFileDialogStandIn(nullptr);
    SetOpenOutsideStandIn(nullptr);
    SetStartOutsideStandIn(nullptr);
    SetPrintDialogForTests(nullptr);
}

// ---- attaching to a running program ---------------------------------------------------------------

void Monkey::Attach(Program* program) {
    program_ = program;
    expected_test_.clear();
    starting_ = true;
    checked_up_to_ = performed_.size();
    placed_.clear();
    boxes_seen_.clear();
    typed_.clear();
    typed_boxes_at_.clear();
    entry_box_ = program->MainWindow().Text3();
    entry_box_->installEventFilter(this);
    if (!tick_.isActive()) tick_.start();
    if (!beat_.isActive()) beat_.start();
    next_action_ms_ = clock_.elapsed() + 200;
    Beat();
    watching_ = true;
    Log("program started");
}

void Monkey::Detach() {
    watching_ = false;
    // What was typed must be in the tables when the program ends.
    if (program_) CheckTyped();
    if (entry_box_) entry_box_->removeEventFilter(this);
    entry_box_.clear();
    program_ = nullptr;
    typed_.clear();
    typed_boxes_at_.clear();
    if (!done_) {
        ++restarts_;
        Log("the program was ended by the user: it starts again on the same home");
    }
}

bool Monkey::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entry_box_.data() && !event->spontaneous()) {
        if (event->type() == QEvent::Show) OnEntryBoxShown();
        if (event->type() == QEvent::Hide) OnEntryBoxHidden();
    }
    return QObject::eventFilter(watched, event);
}

// ---- the loop ---------------------------------------------------------------------------------------

int Monkey::LoopLevel() const { return QThread::currentThread()->loopLevel(); }

void Monkey::Beat() { last_beat_ms_ = SteadyMs(); }

void Monkey::Tick() {
    Beat();
    if (step_posted_ || !program_ || done_) return;
    step_posted_ = true;
    QMetaObject::invokeMethod(this, &Monkey::Step, Qt::QueuedConnection);
}

void Monkey::Step() {
    step_posted_ = false;
    if (done_ || !program_) return;
    // Inside the event processing of one of our own actions (not a loop it opened): wait.
    if (!running_.empty() && LoopLevel() <= running_.back().loop_level) return;
    // Acting inside a loop that a running action opened (a modal box, a wait).
    if (!running_.empty()) ++nested_steps_;
    if (clock_.elapsed() < next_action_ms_) return;
    // The user waits for the splash to go and the main window to take input.
    if (!program_->MainWindow().isEnabled() && !QApplication::activeModalWidget() &&
        !QApplication::activePopupWidget())
        return;

    CheckAfterAction();
    if (ending_) {
        EndStep();
        return;
    }
    const bool out_of_steps = options_.replay ? replay_next_ >= options_.replay->size()
                                              : static_cast<int>(performed_.size()) >= options_.steps;
    const bool out_of_time = options_.seconds > 0 && clock_.elapsed() > options_.seconds * 1000;
    if (out_of_steps || out_of_time) {
        ending_ = true;
        end_phase_ = 0;
        Log("the end of the day: closing the windows, then Save and reopen");
        if (!options_.end_window.empty()) {
            QWidget* w = OpenEndWindow(QString::fromStdString(options_.end_window));
            if (!w) Fail(0, "no window of the monkey's checks is called " + options_.end_window);
            end_window_key_ = w;
            Log("opened the window of the check " + options_.end_window);
        }
        return;
    }

    Action action;
    if (options_.replay) {
        // A replayed action waits a while for its window or widget, as the user waited for it.
        const Action& next = (*options_.replay)[replay_next_];
        if (!CanPerform(next)) {
            if (replay_wait_started_ < 0) replay_wait_started_ = clock_.elapsed();
            // A replay that has lost its way (the last five actions found nothing: a mended fault
            // took the day elsewhere) waits no longer for each window.
            const int patience = skipped_in_a_row_ >= 5 ? std::min(options_.patience_ms, 150) : options_.patience_ms;
            if (clock_.elapsed() - replay_wait_started_ < patience) return;
        }
        replay_wait_started_ = -1;
        action = (*options_.replay)[replay_next_++];
    } else {
        action = Choose();
    }
    const size_t index = performed_.size();
    performed_.push_back(action);
    // Choosing, the stand-ins' answers are recorded as they are given; replaying, the recorded
    // answers are handed out again.
    if (!options_.replay) performed_.back().answers.clear();
    action_may_change_test_.push_back(AllowsTestChange(action));
    {
        Action line = action;
        line.answers.clear();
        log_ << FormatAction(line);
        log_.flush();
    }
    // Box answers do not break a run of boxes; everything else but a pause does.
    QWidget* window = FindWindow(QString::fromStdString(action.window));
    const bool box_action = window && (qobject_cast<QMessageBox*>(window) || qobject_cast<QInputDialog*>(window));
    if (!box_action && action.kind != "pause") other_action_since_box_ = true;
    if (action.kind == "key" && action.args.size() == 1 && action.args[0] == "Esc" && entry_box_ &&
        entry_box_->hasFocus())
        entry_given_up_ = true;

    running_.push_back({index, LoopLevel(), 0});
    current_action_ = static_cast<int>(index);
    const bool done = Perform(action);
    // The action's own loop has ended: it leaves the list of running actions.
    for (size_t i = running_.size(); i-- > 0;)
        if (running_[i].index == index) {
            running_.erase(running_.begin() + static_cast<long>(i));
            break;
        }
    ++kinds_done_[action.kind];
    if (done) {
        // Where the day acted: the window, and on the main window the part of it (the grid, its
        // entry box, the comments box, the leakage box, the menu bar).
        std::string where = action.window.empty() ? std::string("(pause)") : action.window.substr(0, action.window.rfind('#'));
        if (where == "frmMain" && !action.target.empty() && action.target != ".")
            where += "/" + action.target.substr(0, action.target.rfind('#'));
        ++acted_in_[where];
    }
    skipped_in_a_row_ = done ? 0 : skipped_in_a_row_ + 1;
    if (!done) {
        ++skipped_;
        events_ << "skipped " << index << ": " << DescribeAction(action) << "\n";
        events_.flush();
    }
    std::uniform_int_distribution<int> gap(15, 70);
    next_action_ms_ = clock_.elapsed() + (done ? gap(pace_rng_) : 0);
    if (action.kind == "pause" && done && !action.args.empty())
        next_action_ms_ = clock_.elapsed() + std::stoi(action.args[0]);
}

// ---- the checks after every action ------------------------------------------------------------------

void Monkey::CheckAfterAction() {
    ++checks_;
    if (program_ && program_->State().TestLoaded == 1) ++checks_with_test_;
    WatchBoxes();
    CheckWindowsOnScreen();
    CheckTyped();
    CheckCurrentTest();
    std::set<std::string> now;
    for (QWidget* w : ShownWindows()) {
        std::string base = w->objectName().isEmpty() ? w->metaObject()->className() : Str(w->objectName());
        ++windows_seen_[base];
        now.insert(Str(WindowId(w)) + " \"" + Str(w->windowTitle()) + "\"");
    }
    // Windows that came and went, for reading a day back.
    for (const std::string& w : now)
        if (!shown_before_.count(w)) Log("shown: " + w);
    for (const std::string& w : shown_before_)
        if (!now.count(w)) Log("gone: " + w);
    shown_before_ = now;
}

void Monkey::WatchBoxes() {
    // Invariant 2: a box whose button was clicked is gone.
    if (!clicked_box_text_.empty()) {
        if (clicked_box_ && clicked_box_->isVisible())
            Fail(2, "the message box " + clicked_box_text_ + " stayed on the screen after its button was clicked");
        clicked_box_.clear();
        clicked_box_text_.clear();
    }
    std::vector<QWidget*> shown = ShownWindows();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !modal->isVisible()) shown.push_back(modal);
    for (QWidget* w : shown) {
        if (qobject_cast<QFileDialog*>(w) || qobject_cast<QPrintDialog*>(w) || qobject_cast<QColorDialog*>(w) ||
            qobject_cast<QFontDialog*>(w))
            Fail(0, std::string("a dialog of the system (") + w->metaObject()->className() +
                        ") came up: the program's stand-ins did not answer it");
        auto* box = qobject_cast<QMessageBox*>(w);
        auto* input = qobject_cast<QInputDialog*>(w);
        if (!box && !input) continue;
        if (boxes_seen_.count(w)) continue;
        boxes_seen_.insert(w);
        connect(w, &QObject::destroyed, this, [this, w]() { boxes_seen_.erase(w); });
        if (box) ++boxes_shown_count_;
        const std::string key = BoxKey(w);
        events_ << "box " << Escape(key) << "\n";
        events_.flush();
        // Invariant 3.
        if (other_action_since_box_) box_run_.clear();
        other_action_since_box_ = false;
        const int count = ++box_run_[key];
        if (count > 3)
            Fail(3, "the box " + key + " came back " + std::to_string(count - 1) +
                        " times with nothing but answers to boxes in between");
        if (box) {
            for (QAbstractButton* b : box->buttons()) {
                QPointer<QMessageBox> guarded(box);
                connect(b, &QAbstractButton::clicked, this, [this, guarded, key, b]() {
                    clicked_box_ = guarded;
                    clicked_box_text_ = key + " (button \"" + Str(b->text()) + "\")";
                });
            }
        }
    }
}

void Monkey::CheckWindowsOnScreen() {
    const qint64 now = clock_.elapsed();
    std::vector<QWidget*> shown = ShownWindows();
    for (auto it = placed_.begin(); it != placed_.end();) {
        if (std::find(shown.begin(), shown.end(), it->first) == shown.end())
            it = placed_.erase(it);
        else
            ++it;
    }
    for (QWidget* w : shown) {
        if (w->isMinimized() || w->windowType() == Qt::SplashScreen) continue;
        const QRect frame = w->frameGeometry();
        auto found = placed_.find(w);
        if (found == placed_.end() || found->second.frame != frame) {
            placed_[w] = Placed{frame, now, false};
            continue;
        }
        Placed& p = found->second;
        if (p.reported || now - p.since_ms < 700) continue;
        p.reported = true;
        const QScreen* screen = w->screen();
        if (!screen) continue;
        const QRect area = screen->availableGeometry();
        const std::string name = Str(WindowId(w)) + " \"" + Str(w->windowTitle()) + "\"";
        if (!area.contains(frame))
            Fail(4, "the window " + name + " (" + RectText(frame) + ") is not wholly on the screen's available area " +
                        RectText(area));
        // Every control inside the window, or in a scrolling part of it.
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->window() != w || !c->isVisible() || !IsControl(c)) continue;
            if (InScrollArea(c, w)) continue;
            const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
            // A focus sink kept out of sight on purpose (left of or above the window).
            if (r.right() < 0 || r.bottom() < 0) continue;
            if (!w->rect().adjusted(-2, -2, 2, 2).contains(r))
                Fail(4, "in the window " + name + " (" + RectText(w->rect()) + ") the control " + Str(WidgetId(c)) +
                            " \"" + Str(FieldText(c).isEmpty() && qobject_cast<QAbstractButton*>(c)
                                            ? static_cast<QAbstractButton*>(c)->text()
                                            : FieldText(c).left(30)) +
                            "\" (" + RectText(r) + ") lies outside it and cannot be reached");
        }
    }
}

std::string Monkey::Summary() const {
    std::ostringstream s;
    const double secs = clock_.elapsed() / 1000.0;
    s << "actions " << performed_.size() << " (skipped " << skipped_ << ") in " << secs << " s: "
      << (secs > 0 ? performed_.size() / secs : 0) << " actions/s; program starts " << restarts_ + 1 << "\n";
    s << "kinds:";
    for (const auto& [k, n] : kinds_done_) s << " " << k << "=" << n;
    s << "\na test open at " << checks_with_test_ << " of " << checks_ << " checks";
    s << "\nactions per window:";
    for (const auto& [k, n] : acted_in_) s << " " << k << "=" << n;
    s << "\nwindows seen (checks):";
    for (const auto& [k, n] : windows_seen_) s << " " << k << "=" << n;
    s << "\n";
    if (!end_note_.empty()) s << "end: " << end_note_ << "\n";
    return s.str();
}

// ---- invariant 5: the grid's entry box ----------------------------------------------------------------

void Monkey::OnEntryBoxShown() {
    if (!program_) return;
    Log("the grid's entry box opened");
    MainWinState& mw = program_->MainWindow().Main();
    entry_port_ = program_->State().test.CurPort;
    entry_row_ = mw.EditRow;
    entry_col_ = mw.EditCol;
    entry_given_up_ = false;
    entry_opened_with_ = entry_box_ ? FromQt(entry_box_->text()) : std::string();
}

void Monkey::OnEntryBoxHidden() {
    if (!program_ || !entry_box_) return;
    if (entry_given_up_) {
        entry_given_up_ = false;
        return;
    }
    const TestTables& t = program_->State().test;
    const int r = entry_row_;
    const int c = entry_col_;
    if (r < 1 || r > kPointCount || c < 1 || c > kDataColumnCount || entry_port_ < 0 || entry_port_ >= kPortCount)
        return;
    const std::string box = FromQt(entry_box_->text());
    const std::string stored = t.Cell(entry_port_, r, c - 1);
    const std::string expected = box.empty() ? std::string() : NormaliseCellEntry(t, program_->State().prefs, c, box);
    auto close = [](const std::string& a, const std::string& b) {
        return !a.empty() && !b.empty() && std::fabs(Val(a) - Val(b)) <= 1e-6 * std::max(1.0, std::fabs(Val(a)));
    };
    // Stored as the program writes a typed entry, or the box still holds the cell's own value or what
    // it opened with (an entry box opened and left without a change stores nothing, also when another
    // screen changed the cell meanwhile).
    const bool same = expected == stored || close(expected, stored) || box == stored || box == entry_opened_with_;
    if (same) return;
    Fail(5, "the grid's entry box went away holding \"" + Escape(box) + "\" for row " + std::to_string(r) +
                " column " + std::to_string(c) + " of port " + std::to_string(entry_port_) +
                ", but the test's tables hold \"" + Escape(stored) + "\" (no box was shown for it)");
}

// ---- invariant 5: typed fields ------------------------------------------------------------------------

void Monkey::RememberTyped(QWidget* window, QWidget* field, const Action& a) {
    if (!program_ || !field) return;
    if (field == entry_box_.data()) return;  // the grid's entry box is watched when it goes
    // A field emptied holds nothing typed that could vanish: the value it gets back is no loss.
    if (FieldText(field).trimmed().isEmpty()) {
        for (size_t i = 0; i < typed_.size(); ++i)
            if (typed_[i].field == field) {
                typed_.erase(typed_.begin() + static_cast<long>(i));
                typed_boxes_at_.erase(typed_boxes_at_.begin() + static_cast<long>(i));
                break;
            }
        return;
    }
    // A list's own line.
    QWidget* owner = field;
    if (auto* combo = qobject_cast<QComboBox*>(field->parentWidget())) owner = combo;
    Typed t;
    t.field = field;
    t.window = WindowId(window);
    t.target = QString::fromStdString(a.target);
    t.text = FieldText(field);
    t.typed_at = performed_.empty() ? 0 : performed_.size() - 1;
    AppState& s = program_->State();
    t.identity = s.files.TestPath + "|" + s.files.TestTitle;
    t.port = s.test.CurPort;
    if (auto* spec = qobject_cast<SpecScreen*>(window)) {
        const QString name = owner->objectName();
        if (name.startsWith("SpecData(") && qobject_cast<QLineEdit*>(owner)) {
            const int i = name.mid(9, name.size() - 10).toInt();
            // A typed spec is written back in the general number form when it is left ("7abc"
            // gives "7", "abc" gives "0").
            if (spec->Limits().Has(i) && !t.text.isEmpty())
                t.normalised =
                    ToQt(NormaliseSpecText(FromQt(t.text), spec->Limits().SpecMax[static_cast<size_t>(i)]));
            const int section = spec->Section();
            if (section > 0 && section < static_cast<int>(s.test.SectionStart.size()))
                t.spec_index = s.test.SectionStart[section] + i;
        }
    }
    // The leakage box stores into the port shown; with no port of the tables shown (no test open)
    // there is nothing it could store into.
    if (window == &program_->MainWindow() && owner->objectName() == "SpecData(3)" && t.port >= 0 &&
        t.port < static_cast<int>(s.test.PortLeak.size()))
        t.leakage = true;
    // One record a field: the newest typing counts.
    for (size_t i = 0; i < typed_.size(); ++i)
        if (typed_[i].field == field) {
            typed_.erase(typed_.begin() + static_cast<long>(i));
            typed_boxes_at_.erase(typed_boxes_at_.begin() + static_cast<long>(i));
            break;
        }
    typed_.push_back(t);
    typed_boxes_at_.push_back(boxes_shown_count_);
}

namespace {

// Actions after which a typed text must still be where it was put: moving the focus, scrolling,
// another window, the close box, a pause. A command (a button, a list choice, a menu command) may
// change a field on purpose.
bool NeutralAction(const Action& a) {
    if (a.kind == "key") {
        static const std::set<std::string> moves = {"Tab", "Backtab", "Return", "Enter", "Up", "Down",
                                                    "PgUp", "PgDown", "Left", "Right", "Home", "End"};
        return !a.args.empty() && moves.count(a.args[0]);
    }
    return a.kind == "wheel" || a.kind == "switch" || a.kind == "pause" || a.kind == "close" || a.kind == "type" ||
           a.kind == "minimise";
}

bool ListShowsChosen(QWidget* window, const QString& name) {
    if (!window || name.isEmpty()) return false;
    for (QComboBox* list : window->findChildren<QComboBox*>())
        if (list->isVisible() && list->currentText().trimmed().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Screens that work out some fields from others when a field is left (cam timing, port geometry,
// springs, the bench's layout).
bool DerivesFields(const QString& window) {
    for (const char* name : {"frmEngine", "frmHead", "frmDetails", "frmBench"})
        if (window == name || window.startsWith(QString(name) + "#")) return true;
    return false;
}

}  // namespace

void Monkey::CheckTyped() {
    if (!program_ || typed_.empty() || performed_.empty()) return;
    AppState& s = program_->State();
    const std::string identity = s.files.TestPath + "|" + s.files.TestTitle;
    const Action& last = performed_.back();
    for (size_t i = 0; i < typed_.size();) {
        Typed& t = typed_[i];
        auto drop = [&]() {
            typed_.erase(typed_.begin() + static_cast<long>(i));
            typed_boxes_at_.erase(typed_boxes_at_.begin() + static_cast<long>(i));
        };
        if (performed_.size() - 1 <= t.typed_at) {
            ++i;
            continue;
        }
        // Put back with a box the user saw, or another test now, or a command that may change
        // fields on purpose (a button, a list's choice, a menu command).
        if (boxes_shown_count_ > typed_boxes_at_[i] || identity != t.identity || !NeutralAction(last)) {
            drop();
            continue;
        }
        // On a screen that works fields out from others, a field typed before another of its fields
        // may since hold the value worked out (the duration from the opening and closing typed after it).
        if (DerivesFields(t.window)) {
            bool other_typed = false;
            for (size_t k = t.typed_at + 1; k < performed_.size() && !other_typed; ++k)
                other_typed = performed_[k].kind == "type" && QString::fromStdString(performed_[k].window) == t.window &&
                              QString::fromStdString(performed_[k].target) != t.target;
            if (other_typed) {
                drop();
                continue;
            }
        }
        // A field hidden or covered while its window is open keeps its text: it is judged once it
        // shows again, or when its window has gone.
        const bool window_open = t.field && t.field->window()->isVisible();
        if (window_open && (!Shown(t.field) || t.field->window()->isMinimized())) {
            ++i;
            continue;
        }
        const bool alive = window_open;
        const std::string what = "\"" + Escape(Str(t.text.left(80))) + "\" typed into " + Str(t.window) + " / " +
                                 Str(t.target) + " (action " + std::to_string(t.typed_at) + ")";
        if (alive) {
            const QString now = FieldText(t.field);
            // A key into a text box of several lines (Return, Enter) types into it: what it holds now is
            // what the user wrote.
            const bool lines = qobject_cast<QPlainTextEdit*>(t.field) || qobject_cast<QTextEdit*>(t.field);
            if (lines && last.kind == "key" && t.field->hasFocus()) {
                t.text = now;
                ++i;
                continue;
            }
            // A box shows the text as the test keeps it once it is stored (a character the code page
            // lacks as "?").
            if (SameValue(now, t.text) || SameValue(now, AsStored(t.text)) ||
                (!t.normalised.isEmpty() && SameValue(now, t.normalised))) {
                // Still there; a leakage left is stored by then.
                if (t.leakage && !t.field->hasFocus() && NeutralAction(last) &&
                    !SameValue(ToQt(s.test.PortLeak[t.port]), AsStored(t.text)) && !t.text.trimmed().isEmpty())
                    Fail(5, what + " is still in the box but not in the test's leakage (\"" + s.test.PortLeak[t.port] +
                                "\") after " + DescribeAction(last));
                ++i;
                continue;
            }
            // A new name typed beside a list (the Save dialog's "Add New" box) goes into the list when the
            // box is left: the box empties and the list shows the name chosen.
            if (now.trimmed().isEmpty() && ListShowsChosen(t.field->window(), t.text.trimmed())) {
                drop();
                continue;
            }
            Fail(5, what + " now reads \"" + Escape(Str(now.left(80))) + "\"" + WhereTextsDiffer(t.text, now) + " after " +
                        DescribeAction(last) + ", with no message");
        }
        const std::string gone = t.field ? "its window " + Str(t.window) + " closed" : "its window " + Str(t.window) +
                                                                                          " and the field were deleted";
        if (t.spec_index >= 0 && t.spec_index < kSpecCount) {
            const std::string stored = s.test.SpecValue[static_cast<size_t>(t.spec_index)];
            if (!SameValue(ToQt(stored), AsStored(t.text)) &&
                !(!t.normalised.isEmpty() && SameValue(ToQt(stored), t.normalised)))
                Fail(5, what + " is gone (" + gone + ") after " + DescribeAction(last) + ", and the test's spec holds \"" +
                            Escape(stored) + "\"");
        } else if (t.leakage) {
            const std::string stored = s.test.PortLeak[t.port];
            if (!SameValue(ToQt(stored), AsStored(t.text)) && !t.text.trimmed().isEmpty())
                Fail(5, what + " is gone (" + gone + ") after " + DescribeAction(last) + ", and the test's leakage holds \"" +
                            Escape(stored) + "\"");
        }
        drop();
    }
}

// ---- invariant 6: the current test --------------------------------------------------------------------

bool Monkey::AllowsTestChange(const Action& a) const {
    if (!program_) return true;
    const AppState& s = program_->State();
    const QString window = QString::fromStdString(a.window);
    auto base = [&](const char* name) { return window == name || window.startsWith(QString(name) + "#"); };
    // The library's windows open, create and save tests; the Open dialog only when it opens the
    // current test (not a test to graph beside it or to compare with).
    if (base("Rtrvfile")) return s.fileio.OpenForGraph == 0 && s.output.CompareCnt == 0;
    if (base("frmHistory") || base("frmNewTest") || base("frmSaveFile")) return true;
    // The main window's File menu (by mouse or by its letters) and its keyboard shortcuts.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && (a.kind == "pick" || a.kind == "key")) {
        bool file_menu = false;
        for (QWidget* p = popup; p; p = p->parentWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(p); menu && menu->title().remove('&') == "File") file_menu = true;
            if (qobject_cast<QMenuBar*>(p)) return file_menu && p->window() == &program_->MainWindow();
        }
    }
    if (a.kind == "key" && base("frmMain") && !a.args.empty() &&
        (a.args[0].rfind("Ctrl+", 0) == 0 || a.args[0].rfind("Alt+", 0) == 0))
        return true;
    // The start-up's questions.
    if (a.kind == "answer") {
        if (QWidget* w = FindWindow(window)) {
            const QString title = w->windowTitle();
            if (title == kCrashQuestionTitle || title == kReloadQuestionTitle) return true;
        }
    }
    return false;
}

// The first action not yet judged to its end: the oldest still running (a box or a wait it opened
// is up: what it does after that box is its own), else the next one.
size_t Monkey::FirstUnfinished() const {
    size_t first = performed_.size();
    for (const Running& r : running_) first = std::min(first, r.index);
    return first;
}

void Monkey::CheckCurrentTest() {
    if (!program_) return;
    AppState& s = program_->State();
    const std::string id = s.TestLoaded == 1 ? s.files.TestPath + " [" + s.files.TestTitle + "]" : "(no test)";
    if (starting_) {
        // The start-up's own loading is over once the main window is enabled and no box is up.
        frmMain& main = program_->MainWindow();
        if (main.isEnabled() && main.Main().StartupDone == 1 && !QApplication::activeModalWidget()) starting_ = false;
        expected_test_ = id;
        checked_up_to_ = FirstUnfinished();
        return;
    }
    // The end of the day's own File > Save.
    if (id == expected_test_ || (ending_ && end_phase_ >= 2)) {
        expected_test_ = id;
        checked_up_to_ = FirstUnfinished();
        return;
    }
    bool allowed = false;
    for (size_t i = checked_up_to_; i < performed_.size() && i < action_may_change_test_.size(); ++i)
        allowed = allowed || action_may_change_test_[i];
    for (const Running& r : running_)
        if (r.index < action_may_change_test_.size()) allowed = allowed || action_may_change_test_[r.index];
    if (!allowed) {
        std::string why = "the current test changed from " + expected_test_ + " to " + id +
                          " though the user opened, created or imported none; the actions since: ";
        for (size_t i = checked_up_to_; i < performed_.size(); ++i) why += "\n    " + DescribeAction(performed_[i]);
        Fail(6, why);
    }
    expected_test_ = id;
    checked_up_to_ = FirstUnfinished();
}

// ---- failing ------------------------------------------------------------------------------------------

void Monkey::WriteCase(const std::string& path, const std::vector<std::string>& notes) {
    Case day;
    day.setup = options_.setup;
    day.notes = notes;
    day.actions = performed_;
    WriteTextFile(path, FormatCase(day));
}

void Monkey::Fail(int invariant, const std::string& what) {
    watching_ = false;
    std::ostringstream s;
    s << "FAIL " << invariant << ": " << what << "\n";
    s << "seed " << options_.setup.seed << ", after " << performed_.size() << " actions";
    if (!performed_.empty()) s << "; the last: " << DescribeAction(performed_.back());
    s << "\n";
    if (!running_.empty()) {
        s << "still running:";
        for (const Running& r : running_) s << " #" << r.index;
        s << "\n";
    }
    const std::string text = s.str();
    std::fputs(text.c_str(), stderr);
    WriteTextFile(options_.out_dir + "/result.txt", text + Summary());
    std::vector<std::string> notes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) notes.push_back(line);
    WriteCase(options_.out_dir + "/case.txt", notes);
    log_.flush();
    events_.flush();
    std::fflush(nullptr);
    _exit(3);
}

void Monkey::Log(const std::string& line) {
    events_ << "[" << clock_.elapsed() << " ms, action " << performed_.size() << "] " << line << "\n";
    events_.flush();
}

// ---- the end of the day -------------------------------------------------------------------------------

namespace {

QAbstractButton* BoxButton(QMessageBox* box, std::initializer_list<QMessageBox::StandardButton> order) {
    for (QMessageBox::StandardButton which : order)
        if (QAbstractButton* b = box->button(which)) return b;
    const QList<QAbstractButton*> all = box->buttons();
    return all.isEmpty() ? nullptr : all.front();
}

// A box's buttons in the order the end of the day tries them: the answers that let a window go (No
// to keeping changes, Yes to closing anyway, OK) before those that keep it (Cancel) or ask again (Retry).
std::vector<QAbstractButton*> AnswerOrder(QMessageBox* box) {
    static const QMessageBox::StandardButton order[] = {
        QMessageBox::No,     QMessageBox::Yes,    QMessageBox::Ok,    QMessageBox::Discard, QMessageBox::Close,
        QMessageBox::Ignore, QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::Retry};
    std::vector<QAbstractButton*> out;
    for (QMessageBox::StandardButton which : order)
        if (QAbstractButton* b = box->button(which)) out.push_back(b);
    for (QAbstractButton* b : box->buttons())
        if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    return out;
}

// The window's own buttons a user takes to leave it.
std::vector<QPushButton*> LeavingButtons(QWidget* window) {
    std::vector<QPushButton*> out;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->window() != window || !Usable(b)) continue;
        const QString text = b->text().remove('&').trimmed();
        if (text.startsWith("Cancel", Qt::CaseInsensitive) || text.startsWith("Close", Qt::CaseInsensitive) ||
            text.startsWith("Back", Qt::CaseInsensitive) || text == "OK" || text == "Ok")
            out.push_back(b);
    }
    return out;
}

// The boxes of one try whose answers are searched; the boxes after them are answered in turn with
// each of their buttons (a box that keeps asking again is left by another answer).
constexpr size_t kAnswerDepth = 4;
// The end of the day gives up after so many actions (a window that opens another each time it is
// closed), or after so long (a command of the day that never ends; the readings screen's Change Range
// waits twice the motor's delay, up to two minutes).
constexpr int kEndSteps = 1000;
constexpr qint64 kEndMs = 150000;

}  // namespace

// One try to close the window by its next road (the close box, Esc, then each of its own leaving
// buttons), with the answers that road has not had yet; false when every road had every answer.
bool Monkey::EndTryToClose(QWidget* window) {
    CloseSearch& search = end_search_[window];
    if (search.window != window) {
        search = CloseSearch{};
        search.window = window;
    }
    if (search.exhausted) return false;
    const std::vector<QPushButton*> buttons = LeavingButtons(window);
    if (search.road >= 2 + buttons.size()) {
        search.exhausted = true;
        return false;
    }
    ++search.tries;
    end_trying_ = window;
    end_try_answers_.clear();
    end_try_buttons_.clear();
    Action a{"close", Str(WindowId(window)), "", {}, {}};
    std::string road = "its close box";
    if (search.road == 1) {
        a = Action{"key", Str(WindowId(window)), "", {"Esc"}, {}};
        road = "Esc";
    } else if (search.road >= 2) {
        QPushButton* b = buttons[search.road - 2];
        a = Action{"click", Str(WindowId(window)), Str(WidgetId(b)), {}, {}};
        road = "its button \"" + Str(b->text().remove('&')) + "\"";
    }
    if (std::find(search.roads.begin(), search.roads.end(), road) == search.roads.end()) search.roads.push_back(road);
    std::string answers;
    for (int i : search.answers) answers += " " + std::to_string(i);
    Log("end: try " + std::to_string(search.tries) + " to close " + Str(WindowId(window)) + " by road " +
        std::to_string(search.road) + (answers.empty() ? std::string() : ", answers" + answers));
    EndAct(a);
    return true;
}

// One action of the end of the day: written to the events as the end's, performed like a day's
// action (running while its loop runs), and the next one a moment later.
void Monkey::EndAct(const Action& a) {
    ++end_steps_;
    other_action_since_box_ = other_action_since_box_ || a.kind != "answer";
    events_ << "end: " << DescribeAction(a) << "\n";
    events_.flush();
    running_.push_back({performed_.size(), LoopLevel(), 0});
    Perform(a);
    running_.pop_back();
    next_action_ms_ = clock_.elapsed() + 60;
}

// The try under way is over (no box of it is up): a window it left standing has its next answers
// tried (the last box that has a button not yet tried takes it, the boxes after it start again from
// their first), and once every answer was tried, its next road.
void Monkey::EndTryOver() {
    QWidget* window = end_trying_;
    end_trying_.clear();
    if (!window || !window->isVisible()) return;
    const auto found = end_search_.find(window);
    if (found == end_search_.end() || found->second.window != window) return;
    CloseSearch& search = found->second;
    std::vector<int> answers = end_try_answers_;
    for (size_t j = std::min(answers.size(), kAnswerDepth); j-- > 0;) {
        if (answers[j] + 1 < end_try_buttons_[j]) {
            ++answers[j];
            answers.resize(j + 1);
            search.answers = answers;
            return;
        }
    }
    search.answers.clear();
    ++search.road;
}

// The button of a box that came up at the end of the day: the answer the try under way gives it.
QAbstractButton* Monkey::EndAnswer(QMessageBox* box) {
    const std::vector<QAbstractButton*> order = AnswerOrder(box);
    if (order.empty()) return nullptr;
    const size_t at = end_try_answers_.size();
    size_t pick = 0;
    if (at >= kAnswerDepth) {
        pick = at % order.size();
    } else if (end_trying_) {
        const auto found = end_search_.find(end_trying_.data());
        if (found != end_search_.end() && at < found->second.answers.size())
            pick = static_cast<size_t>(found->second.answers[at]);
    }
    pick = std::min(pick, order.size() - 1);
    end_try_answers_.push_back(static_cast<int>(pick));
    end_try_buttons_.push_back(static_cast<int>(order.size()));
    return order[pick];
}

// Every road was tried with every answer. A window whose command still runs (a printout's wait, a
// reading) may go once that command is over: while a command of the day runs, the user waits a moment
// and tries again; the end's own time limit ends a wait that never ends.
void Monkey::EndNoRoadLeft(QWidget* window) {
    // The end's own actions are not the day's (their index is past the day's last). One of them still
    // running with no box up is a wait the close itself started (the main window's autosave on its
    // activation, with the closing window still shown): the user waits for it as for a day's command.
    std::string running;
    const bool box_up = QApplication::activeModalWidget() != nullptr;
    for (const Running& r : running_)
        if (r.index < performed_.size()) running += " #" + std::to_string(r.index);
        else if (!box_up) running += " (the end's own close)";
    if (running.empty()) EndCannotClose(window);
    for (auto& [w, search] : end_search_) {
        search.road = 0;
        search.answers.clear();
        search.exhausted = false;
    }
    end_trying_.clear();
    Log("end: no road closed " + Str(WindowId(window)) + " while actions of the day still run (" + running +
        "): waiting for them");
    next_action_ms_ = clock_.elapsed() + 500;
}

void Monkey::EndCannotClose(QWidget* window) {
    const CloseSearch& search = end_search_[window];
    std::string roads;
    for (const std::string& r : search.roads) roads += (roads.empty() ? "" : ", ") + r;
    Fail(0, "at the end of the day the window " + Str(WindowId(window)) + " \"" + Str(window->windowTitle()) +
                "\" could not be closed: " + (roads.empty() ? std::string("no road to close it") : roads) +
                " tried with every answer to the boxes they brought up (" + std::to_string(search.tries) +
                " tries)");
}

void Monkey::EndStep() {
    if (!program_) return;
    frmMain& main = program_->MainWindow();
    auto tried = [this](QWidget* w) {
        if (end_target_ != w) {
            end_target_ = w;
            end_tries_ = 0;
        }
        if (++end_tries_ > 40)
            Fail(0, "at the end of the day the window " + Str(WindowId(w)) + " \"" + Str(w->windowTitle()) +
                        "\" stayed after 40 tries to leave it");
        return end_tries_;
    };
    const bool saving = end_phase_ >= 2;
    if (end_started_ms_ < 0) end_started_ms_ = clock_.elapsed();
    if (end_steps_ > kEndSteps || clock_.elapsed() - end_started_ms_ > kEndMs) {
        std::string left;
        for (QWidget* w : ShownWindows())
            if (w != &main) left += " " + Str(WindowId(w)) + " \"" + Str(w->windowTitle()) + "\"";
        std::string running;
        for (const Running& r : running_)
            if (r.index < performed_.size()) running += " #" + std::to_string(r.index);
        Fail(0, "the end of the day (closing every window, then File > Save) did not finish: " +
                    std::to_string(end_steps_) + " actions in " +
                    std::to_string((clock_.elapsed() - end_started_ms_) / 1000) + " s" +
                    (left.empty() ? std::string() : "; windows left:" + left) +
                    (running.empty() ? std::string() : "; actions of the day still running (their waits open):" + running));
    }

    if (QWidget* popup = QApplication::activePopupWidget()) {
        auto* menu = qobject_cast<QMenu*>(popup);
        if (end_phase_ == 1 && menu) {
            // The delivered examples are not saved over: a test among them is saved as a new one.
            const QString folder = QFileInfo(QString::fromStdString(program_->State().files.TestPath)).dir().dirName();
            const QString command = end_save_as_ || folder.compare("EXAMPLES", Qt::CaseInsensitive) == 0
                                        ? QString("mnuSaveAs")
                                        : QString("mnuFilSave");
            for (QAction* item : menu->actions())
                if (item->objectName() == command && item->isEnabled() && item->isVisible()) {
                    end_phase_ = 2;
                    end_boxes_at_save_ = boxes_shown_count_;
                    EndAct(Action{"pick", Str(WindowId(popup)), "", {Str(command)}, {}});
                    end_phase_ = 3;
                    return;
                }
        }
        // The Save dialog's list of categories: the one chosen.
        if (!menu && saving && end_pick_row_ >= 0) {
            if (auto* view = popup->findChild<QAbstractItemView*>(); view && view->model()) {
                const int row = end_pick_row_;
                end_pick_row_ = -1;
                EndAct(Action{"item", Str(WindowId(popup)), Str(WidgetId(view)), {std::to_string(row), "0"}, {}});
                return;
            }
        }
        tried(popup);
        EndAct(Action{"key", Str(WindowId(popup)), "", {"Esc"}, {}});
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            tried(modal);
            // Saving, a question is answered Yes; closing, each try to close a window gives the
            // boxes it brings up the answers that try stands for (see EndTryOver).
            QAbstractButton* b = saving ? BoxButton(box, {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Retry})
                                        : EndAnswer(box);
            if (b) {
                EndAct(Action{"answer", Str(WindowId(box)), "", {Str(b->text()), "click"}, {}});
                return;
            }
        }
        // A modal window is closed as any other, while every window under it waits.
        EndTryOver();
        if (!EndTryToClose(modal)) EndNoRoadLeft(modal);
        return;
    }
    // The Save dialog of an untitled test: a name, then its Save button.
    for (QWidget* w : ShownWindows()) {
        if (w->objectName() != "frmSaveFile" || !saving) continue;
        tried(w);
        auto* name = w->findChild<QLineEdit*>("SpecData(0)");
        if (name && name->text() != "MonkeyDay") {
            EndAct(Action{"type", Str(WindowId(w)), Str(WidgetId(name)), {"replace", "MonkeyDay"}, {}});
            return;
        }
        // A category to save in: one of the user's (not the examples'), else a new one.
        if (auto* list = w->findChild<QComboBox*>("Combo1"); list && list->isEnabled()) {
            auto examples = [](const QString& t) { return t.trimmed().compare("EXAMPLES", Qt::CaseInsensitive) == 0; };
            const int chosen = list->currentIndex();
            if (chosen <= 0 || examples(list->currentText())) {
                int row = -1;
                for (int i = 1; i < list->count() && row < 0; ++i)
                    if (!examples(list->itemText(i))) row = i;
                auto* fresh = w->findChild<QLineEdit*>("SpecData(1)");
                if (row < 0 && chosen == 0 && fresh && Usable(fresh)) {
                    EndAct(Action{"type", Str(WindowId(w)), Str(WidgetId(fresh)), {"replace", "MonkeyDays"}, {}});
                    EndAct(Action{"key", Str(WindowId(w)), "", {"Tab"}, {}});
                    return;
                }
                end_pick_row_ = row < 0 ? 0 : row;
                EndAct(Action{"click", Str(WindowId(w)), Str(WidgetId(list)), {}, {}});
                // A click on a drop-down's entry right after it opened is not taken (as for a user).
                next_action_ms_ = clock_.elapsed() + 700;
                return;
            }
        }
        if (auto* ok = w->findChild<QPushButton*>("Command1"); ok && Usable(ok)) {
            EndAct(Action{"click", Str(WindowId(w)), Str(WidgetId(ok)), {}, {}});
            return;
        }
        EndAct(Action{"close", Str(WindowId(w)), "", {}, {}});
        return;
    }
    if (end_phase_ == 3) {
        // The save has run (and every box and dialog of it is gone).
        if (LoopLevel() > 1) {
            next_action_ms_ = clock_.elapsed() + 100;
            return;
        }
        // A Save that said with a box why it did not save (a test opened from outside the library
        // points to Save As): the user takes Save As, once.
        if (program_->State().test.TestChanged != 0 && !end_save_as_ && boxes_shown_count_ > end_boxes_at_save_) {
            end_save_as_ = true;
            end_phase_ = 0;
            Log("the Save did not save and said why: Save As");
            return;
        }
        // The reopen is the day's own check, not the program answering the user: no watchdog.
        watching_ = false;
        QElapsedTimer reopen;
        reopen.start();
        CompareReopened();
        Log("the saved test read back in " + std::to_string(reopen.elapsed()) + " ms");
        FinishDay();
        return;
    }
    // Every other window closed, the one tried least so far first (a window whose command waits in
    // the loop of another window stays until that other one has gone). When a window has gone, those
    // left may close now by a road tried before: their tries start again.
    std::vector<QWidget*> left;
    for (QWidget* w : ShownWindows())
        if (w != &main && w->windowType() != Qt::SplashScreen) left.push_back(w);
    if (left.size() < end_windows_left_)
        for (auto& [w, search] : end_search_) {
            search.road = 0;
            search.answers.clear();
            search.exhausted = false;
        }
    end_windows_left_ = left.size();
    if (!left.empty()) {
        EndTryOver();
        auto rank = [this](QWidget* w) {
            const auto found = end_search_.find(w);
            if (found == end_search_.end() || found->second.window != w) return std::pair<int, int>(0, 0);
            return std::pair<int, int>(found->second.exhausted ? 1 : 0, found->second.tries);
        };
        std::stable_sort(left.begin(), left.end(), [&](QWidget* x, QWidget* y) { return rank(x) < rank(y); });
        for (QWidget* w : left)
            if (EndTryToClose(w)) return;
        EndNoRoadLeft(left.front());
        return;
    }
    if (main.isMinimized()) {
        main.showMaximized();
        next_action_ms_ = clock_.elapsed() + 300;
        return;
    }
    // A command of the day still runs (its wait is open): the user waits for it.
    if (!main.isEnabled() || LoopLevel() > 1) {
        next_action_ms_ = clock_.elapsed() + 100;
        return;
    }
    AppState& s = program_->State();
    if (s.TestLoaded != 1) {
        end_note_ = "no test was open at the end: nothing to save";
        FinishDay();
        return;
    }
    // File > Save by the mouse.
    end_phase_ = 1;
    tried(&main);
    auto* bar = main.findChild<QMenuBar*>();
    if (!bar) Fail(0, "the main window has no menu bar");
    for (QAction* m : bar->actions())
        if (m->text().remove('&') == "File") {
            EndAct(Action{"menu", Str(WindowId(&main)), Str(WidgetId(bar)), {Str(m->text())}, {}});
            return;
        }
    Fail(0, "the main window has no File menu");
}

namespace {

// Answers every question of the reopen with its first button and keeps the texts.
class NotingPrompt : public Prompt {
public:
    Answer Message(const std::string& text, const std::string& title, Buttons, Icon, int) override {
        said.push_back(title + ": " + text);
        return Answer::OK;
    }
    std::optional<std::string> Input(const std::string& text, const std::string&, const std::string&) override {
        said.push_back(text);
        return std::nullopt;
    }
    std::vector<std::string> said;
};

}  // namespace

void Monkey::CompareReopened() {
    AppState& s = program_->State();
    if (s.test.TestChanged != 0)
        Fail(7, "File > Save at the end of the day left the test marked as changed (not saved): " + s.files.TestPath);
    const std::string path = s.files.TestPath;
    auto copy = std::make_unique<AppState>(s);
    TestTables& t = copy->test;
    t.SpecValue.fill(std::string());
    t.EraseTestData();
    t.PortLeak.fill(std::string());
    t.PortTestTime.fill(std::string());
    t.PortTestDate.fill(std::string());
    t.TestComments.clear();
    t.HeadComments.clear();
    t.EngineComments.clear();
    t.NumPoints = 0;
    t.PortCnt = 0;
    copy->fileio.FileKind = kFileTest;
    copy->fileio.UseWinDialog = 1;
    copy->fileio.FloppyMode = 0;
    copy->fileio.OpenFailed = 0;
    copy->fileio.WorkFile.clear();
    FileHooks hooks;
    hooks.SystemFileDialog = [path](const SystemDialogRequest&) -> std::optional<std::string> { return path; };
    NotingPrompt prompt;
    int mode = kOpenDialog;
    OpenSpecFile(*copy, prompt, mode, hooks);
    std::string said;
    for (const std::string& line : prompt.said) said += "\n    " + line;
    if (copy->fileio.OpenFailed == 1) Fail(7, "the test saved at the end (" + path + ") cannot be opened again:" + said);

    std::vector<std::string> diffs;
    auto differ = [&](const std::string& what, const std::string& a, const std::string& b) {
        if (a == b || diffs.size() >= 8) return;
        // Long texts from where they first differ.
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        const size_t from = at > 40 ? at - 20 : 0;
        std::string line = what + ": \"" + (from > 0 ? "..." : "") + Escape(a.substr(from, 80)) + "\" became \"" +
                           (from > 0 ? "..." : "") + Escape(b.substr(from, 80)) + "\"";
        if (from > 0 || a.size() > 80 || b.size() > 80)
            line += " (" + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " bytes, the first difference at byte " +
                    std::to_string(at) + ")";
        diffs.push_back(line);
    };
    const TestTables& a = s.test;
    // A file keeps every value on one line: a line break or a NUL inside a value is written as a blank.
    auto one_line = [](std::string v) {
        for (char& ch : v)
            if (ch == '\r' || ch == '\n' || ch == '\0') ch = ' ';
        return v;
    };
    for (int i = 0; i < kSpecCount - 1; ++i)
        differ("spec " + std::to_string(i), one_line(a.SpecValue[i]), t.SpecValue[i]);
    // The file holds the rows 1..NumPoints of the ports the test uses; rows left beyond them in the
    // tables (the number of rows reduced, "the data in the last rows deleted") are not the test's.
    const int rows = std::clamp(a.NumPoints, 0, kPointCount);
    // Nor does it hold the tumble columns (13..20) when the test options ask for no tumble readings, the
    // probe columns (21..37) when they ask for no velocity probe, or column 38 (never used): readings
    // left there when the options changed are not the test's either.
    int probe_count = 0, tumble_count = 0, tumble_flag = 0, picture_mode = 0;
    DecodeProbeSettings(a.Spec(kSecTestOptions, 18), probe_count, a.Spec(kSecTestOptions, 11), tumble_count,
                        tumble_flag, picture_mode);
    auto stored = [&](int c) {
        if (c >= 38) return false;
        if (c >= 13 && c <= 20) return tumble_count > 0;
        if (c >= 21) return probe_count > 0;
        return true;
    };
    for (int p = 0; p < kPortCount; ++p) {
        for (int r = 1; r <= rows && p < a.PortCnt; ++r)
            for (int c = 0; c < kDataColumnCount; ++c)
                if (stored(c))
                    differ("port " + std::to_string(p) + " point " + std::to_string(r) + " column " + std::to_string(c),
                           a.Cell(p, r, c), t.Cell(p, r, c));
        // A port the test does not use keeps no leakage, time or date in the file.
        if (p >= a.PortCnt) continue;
        differ("leakage of port " + std::to_string(p), a.PortLeak[p], t.PortLeak[p]);
        differ("test time of port " + std::to_string(p), a.PortTestTime[p], t.PortTestTime[p]);
        differ("test date of port " + std::to_string(p), a.PortTestDate[p], t.PortTestDate[p]);
    }
    differ("points", std::to_string(a.NumPoints), std::to_string(t.NumPoints));
    differ("ports", std::to_string(a.PortCnt), std::to_string(t.PortCnt));
    // Comments are kept as lines: a file holds no blank line, and every line read ends with a break.
    auto lines = [](const std::string& text) {
        std::string out;
        std::string line;
        auto flush = [&]() {
            if (line.find_first_not_of(' ') != std::string::npos) out += line + "\r\n";
            line.clear();
        };
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                flush();
            } else {
                line += text[i];
            }
        }
        flush();
        return out;
    };
    differ("test comments", lines(a.TestComments), lines(t.TestComments));
    differ("head comments", lines(a.HeadComments), lines(t.HeadComments));
    differ("engine comments", lines(a.EngineComments), lines(t.EngineComments));
    if (!diffs.empty()) {
        std::string why = "Save and reopen of " + path + " gave back other tables:";
        for (const std::string& d : diffs) why += "\n    " + d;
        if (!said.empty()) why += "\n  the reopen said:" + said;
        Fail(7, why);
    }
    end_note_ = "saved " + path + " and read it back: the same tables";
    if (!said.empty()) end_note_ += " (the reopen said:" + said + ")";
}

void Monkey::FinishDay() {
    if (end_window_key_) {
        const auto found = end_search_.find(end_window_key_);
        end_note_ += std::string(end_note_.empty() ? "" : "; ") + "the window of the check " + options_.end_window +
                     " was closed after " + std::to_string(found == end_search_.end() ? 0 : found->second.tries) +
                     " tries";
    }
    done_ = true;
    watching_ = false;
    tick_.stop();
    Log("the day is over");
    // Out of every loop, without closing the windows (which would ask the quit question).
    QTimer::singleShot(0, qApp, []() { QCoreApplication::exit(0); });
}

// ---- the stand-ins for the outside world -----------------------------------------------------------------

void Monkey::RecordAnswer(const std::string& answer) {
    if (running_.empty()) {
        Log("answer outside any action: " + answer);
        return;
    }
    const size_t index = running_.back().index;
    if (index >= performed_.size()) return;
    if (!options_.replay) performed_[index].answers.push_back(answer);
    log_ << "  @" << index << "\t" << Escape(answer) << "\n";
    log_.flush();
}

std::string Monkey::NextAnswer(const std::string& kind) {
    if (!options_.replay || running_.empty()) return std::string();
    Running& r = running_.back();
    if (r.index >= performed_.size()) return std::string();
    const std::vector<std::string>& answers = performed_[r.index].answers;
    while (r.answers_used < answers.size()) {
        const std::string& a = answers[r.answers_used++];
        if (a == kind || a.rfind(kind + " ", 0) == 0) return a;
    }
    return kind + " none";
}

void Monkey::SetUpStandIns() {
    const QString home = QString::fromStdString(options_.home);
    auto to_home = [home](QString path) {
        if (!home.isEmpty() && path.startsWith(home)) path = "$HOME" + path.mid(home.size());
        return path;
    };
    auto from_home = [home](QString path) {
        if (path.startsWith("$HOME")) path = home + path.mid(5);
        return path;
    };
    SetFileDialogStandIn([this, to_home, from_home](const FileDialogAsk& ask) -> QString {
        QString chosen;
        if (options_.replay) {
            const std::string a = NextAnswer("file");
            chosen = a.size() > 5 && a != "file none" ? from_home(QString::fromStdString(a.substr(5))) : QString();
        } else {
            std::uniform_real_distribution<double> u(0, 1);
            const double roll = u(rng_);
            QFileInfo start(ask.start);
            const QString folder = start.isDir() ? ask.start : start.absolutePath();
            if (roll < 0.2) {
                chosen.clear();  // cancelled
            } else if (ask.save) {
                static const char* names[] = {"monkey.vxq", "Day Test", "Ölkühler.txt", "a", "x.TXT"};
                std::uniform_int_distribution<int> pick(0, 4);
                chosen = QDir(folder).filePath(QString::fromUtf8(names[pick(rng_)]));
            } else if (roll < 0.3) {
                chosen = QDir(folder).filePath("no such file.vxq");
            } else if (roll < 0.35) {
                chosen = folder;
            } else {
                std::vector<QString> files;
                const QFileInfoList listed = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
                for (const QFileInfo& f : listed) files.push_back(f.absoluteFilePath());
                for (const std::string& f : options_.outside_files) files.push_back(QString::fromStdString(f));
                if (!files.empty()) {
                    std::uniform_int_distribution<size_t> pick(0, files.size() - 1);
                    chosen = files[pick(rng_)];
                }
            }
            RecordAnswer(chosen.isEmpty() ? std::string("file") : "file " + Str(to_home(chosen)));
        }
        Log("system file dialog \"" + Str(ask.title) + "\" answered: " + (chosen.isEmpty() ? "cancel" : Str(chosen)));
        return chosen;
    });
    SetPrintDialogForTests([this](QPrinter&) {
        bool ok = true;
        if (options_.replay) {
            ok = NextAnswer("print") != "print cancel";
        } else {
            std::uniform_real_distribution<double> u(0, 1);
            ok = u(rng_) < 0.8;
            RecordAnswer(ok ? "print ok" : "print cancel");
        }
        Log(std::string("print dialog answered: ") + (ok ? "OK" : "Cancel"));
        return ok;
    });
    SetOpenOutsideStandIn([this](const QUrl& url) {
        Log("opened outside: " + Str(url.toString()));
        return true;
    });
    SetStartOutsideStandIn([this](const QString& program, const QStringList&) {
        bool ok = false;
        if (options_.replay) {
            ok = NextAnswer("start") == "start ok";
        } else {
            std::uniform_real_distribution<double> u(0, 1);
            ok = u(rng_) < 0.5;
            RecordAnswer(ok ? "start ok" : "start fail");
        }
        Log("start of another program " + Str(program) + ": " + (ok ? "started" : "failed"));
        return ok;
    });
}

}  // namespace corvanta::monkey
