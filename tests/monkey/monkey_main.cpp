// corvanta_monkey: the shop-day monkey (monkey.h) and its driver.
//
//   corvanta_monkey run --seed S [--steps N] [--seconds T] --out DIR
//   corvanta_monkey run --case FILE --out DIR
//       One day in this process, on the X display of the environment (tests/monkey/run_monkey.sh
//       starts one with a window manager): DIR/home is the program home, DIR/actions.log the
//       actions as they are done, DIR/result.txt "PASS" or "FAIL n: ..." and what the day reached,
//       DIR/case.txt the day as a replayable case when it failed. Exit 0 passed, 3 an invariant
//       failed, 4 the program stopped answering; a crash ends it with its signal.
//       --end-window NAME opens a window of the monkey's own checks as the day ends (see
//       monkey_end_windows.h).
//
//   corvanta_monkey drive --out DIR [--seeds S1,S2,... | --fresh N | --minutes M] [--steps N]
//                         [--seconds T] [--case FILE]... [--cases FOLDER] [--shrink] [--shrink-minutes M]
//                         [--wrap run_monkey.sh --jobs N] [--patience MS]
//       Runs each day (and each case) in a process of its own (with --wrap, each on an X server of
//       its own, N side by side); a failing day is replayed from its action list and shrunk to the
//       shortest list that still fails (--shrink), and written to DIR/found/. Exit 0 when every day
//       and case passed.
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>
#include <csignal>
#include <vector>

#include "app/app_paths.h"
#include "app/program.h"
#include "mainwin/startup.h"
#include "mainwin/ui/frmMain.h"
#include "model/open_file.h"
#include "monkey/monkey.h"
#include "monkey/monkey_case.h"
#include "support/build_paths.h"

namespace corvanta::monkey {
namespace {

struct Args {
    std::string mode;
    std::map<std::string, std::string> values;
    std::vector<std::string> cases;
    bool Has(const std::string& k) const { return values.count(k) > 0; }
    std::string Get(const std::string& k, const std::string& d = "") const {
        const auto f = values.find(k);
        return f == values.end() ? d : f->second;
    }
};

Args ParseArgs(int argc, char** argv) {
    Args a;
    if (argc > 1) a.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string k = argv[i];
        if (k.rfind("--", 0) != 0) continue;
        k = k.substr(2);
        if (k == "shrink") {
            a.values[k] = "1";
            continue;
        }
        const std::string v = i + 1 < argc ? argv[++i] : "";
        if (k == "case")
            a.cases.push_back(v);
        else
            a.values[k] = v;
    }
    return a;
}

// ---- the day's data -----------------------------------------------------------------------------------

const std::vector<std::string>& Examples() {
    static const std::vector<std::string> names = {"SBC-Ported", "SBC-Stock", "LS3-CNC", "Moto4V-Metric"};
    return names;
}

DaySetup ChooseSetup(std::uint64_t seed) {
    std::mt19937_64 rng(seed ^ 0x5eedf00dULL);
    std::uniform_real_distribution<double> u(0, 1);
    DaySetup s;
    s.seed = seed;
    s.start = u(rng) < 0.25 ? "fresh" : "reload";
    std::uniform_int_distribution<size_t> example(0, Examples().size() - 1);
    if (s.start == "reload") s.example = Examples()[example(rng)];
    // Mostly a healthy FlowCom; a data box, or an electronics fault, on other days.
    static const std::vector<std::string> healthy = {"flowcom", "flowcom", "flowcom", "flowcom-metric", "flowcom-early",
                                                     "box1",    "omii-new-6", "omii-old-10", "flowcom-preset",
                                                     "flowcom-ranges"};
    static const std::vector<std::string> faulty = {
        "flowcom-silence", "flowcom-late", "flowcom-short-block", "flowcom-long-block", "flowcom-wrong-last-byte",
        "flowcom-garbled-hex", "flowcom-range-never-reached", "flowcom-pressure-never-taken", "flowcom-vanish",
        "flowcom-vanish-return", "omii-maxed", "omii-reversed", "omii-wrong-echo", "omii-unknown", "dead"};
    const auto& list = u(rng) < 0.6 ? healthy : faulty;
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    s.scenario = list[pick(rng)];
    static const std::vector<std::string> errands = {"readings", "graph", "specs", "library", "reports", "grid", "prefs"};
    std::uniform_int_distribution<size_t> errand(0, errands.size() - 1);
    s.errand = errands[errand(rng)];
    return s;
}

bool CopyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The program home as the day starts, and the files the system file dialog's stand-in may pick.
std::vector<std::string> PrepareHome(const DaySetup& setup, const QString& home) {
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    const QString data = QString::fromUtf8(kCorvantaDataDir);
    if (setup.start == "reload" && !setup.example.empty()) {
        // Work left by an earlier run: the start offers it back.
        CopyFile(data + "/KZRDAT/EXAMPLES/" + QString::fromStdString(setup.example), home + "/" + kCurrentWorkFile);
    }
    const QString outside = home + "/Outside";
    QDir().mkpath(outside);
    std::vector<std::string> files;
    auto add = [&](const QString& from) {
        const QString to = outside + "/" + QFileInfo(from).fileName();
        if (CopyFile(from, to)) files.push_back(to.toStdString());
    };
    const QString fixtures = QString::fromUtf8(kCorvantaFixturesDir);
    for (const QFileInfo& f : QDir(fixtures + "/import").entryInfoList(QDir::Files, QDir::Name))
        if (!f.fileName().endsWith(".py")) add(f.absoluteFilePath());
    for (const std::string& e : Examples()) add(data + "/KZRDAT/EXAMPLES/" + QString::fromStdString(e));
    for (const QFileInfo& f : QDir(data + "/CAMFILES").entryInfoList(QDir::Files, QDir::Name)) add(f.absoluteFilePath());
    add(fixtures + "/test_8cyl_30pt.vxq");
    // Two files no program reads.
    QFile empty(outside + "/empty.vxq");
    if (empty.open(QIODevice::WriteOnly)) files.push_back(empty.fileName().toStdString());
    QFile noise(outside + "/noise.vxq");
    if (noise.open(QIODevice::WriteOnly)) {
        std::mt19937 r(static_cast<unsigned>(setup.seed));
        QByteArray bytes(5000, '\0');
        for (char& c : bytes) c = static_cast<char>(r() & 0xff);
        noise.write(bytes);
        files.push_back(noise.fileName().toStdString());
    }
    return files;
}

// ---- one day in this process --------------------------------------------------------------------------

int RunDay(int argc, char** argv, const Args& args) {
    Options options;
    const std::string out = args.Get("out", "monkey-day");
    if (!args.cases.empty()) {
        std::string error;
        const std::optional<std::string> text = ReadTextFile(args.cases.front());
        std::optional<Case> day = text ? ParseCase(*text, &error) : std::nullopt;
        if (!day) {
            std::cerr << "corvanta_monkey: cannot read the case " << args.cases.front() << ": "
                      << (text ? error : "no such file") << "\n";
            return 2;
        }
        options.setup = day->setup;
        options.replay = day->actions;
    } else {
        options.setup = ChooseSetup(std::stoull(args.Get("seed", "1")));
    }
    options.steps = std::stoi(args.Get("steps", "300"));
    options.seconds = std::stod(args.Get("seconds", "0"));
    options.hang_ms = std::stoi(args.Get("hang-ms", "2000"));
    options.patience_ms = std::stoi(args.Get("patience", "1200"));
    options.end_window = args.Get("end-window");
    options.out_dir = QDir(QString::fromStdString(out)).absolutePath().toStdString();
    QDir().mkpath(QString::fromStdString(options.out_dir));
    QFile::remove(QString::fromStdString(options.out_dir + "/result.txt"));
    QFile::remove(QString::fromStdString(options.out_dir + "/case.txt"));
    const QString home = QString::fromStdString(options.out_dir + "/home");
    options.home = home.toStdString();
    options.outside_files = PrepareHome(options.setup, home);

    QApplication app(argc, argv);
    // The day's screen: a replayed day wants the one it was found on (the driver starts its X
    // server so).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const std::string size = std::to_string(screen->size().width()) + "x" + std::to_string(screen->size().height());
        if (!options.setup.screen.empty() && options.setup.screen != size)
            std::cerr << "corvanta_monkey: the case was found on a " << options.setup.screen
                      << " screen, this one is " << size << ": its actions may not find their places\n";
        options.setup.screen = size;
    }
    // The bench simulator on every com port, behind a fixed name (a device that goes away comes
    // back behind it).
    const QString link = QString::fromStdString(options.out_dir + "/com-link");
    QProcess sim;
    sim.setChildProcessModifier([]() { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    const QString scenario =
        QString::fromUtf8(kCorvantaSourceDir) + "/tools/benchsim/scenarios/" + QString::fromStdString(options.setup.scenario);
    sim.setProcessChannelMode(QProcess::SeparateChannels);
    sim.setStandardErrorFile(QString::fromStdString(options.out_dir + "/benchsim.log"));
    sim.start(QString::fromUtf8(kCorvantaBenchsim), {"--pace", "--link", link, scenario});
    QString tty;
    if (sim.waitForStarted(5000) && sim.waitForReadyRead(5000)) tty = QString::fromUtf8(sim.readLine()).trimmed();
    if (tty.isEmpty()) {
        std::cerr << "corvanta_monkey: the bench simulator did not start (" << scenario.toStdString() << ")\n";
        return 2;
    }
    QString ports;
    for (int n = 1; n <= 8; ++n) ports += QString("%1%2=%3").arg(n > 1 ? ";" : "").arg(n).arg(link);
    qputenv("CORVANTA_COMPORTS", ports.toUtf8());
    qputenv("CORVANTA_HOME", home.toUtf8());
    qputenv("CORVANTA_PRINT_PDF", QString::fromStdString(options.out_dir + "/printed.pdf").toUtf8());

    SetUpApplication();
    Monkey monkey(options);
    for (;;) {
        Program program(ResolveAppPaths());
        QObject::connect(&program.MainWindow(), &frmMain::ProgramEnded, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        monkey.Attach(&program);
        program.Start();
        QApplication::exec();
        monkey.Detach();
        RemoveWorkFolder(program.State().paths);
        if (monkey.Done()) break;
    }
    const std::string summary = monkey.Summary();
    WriteTextFile(options.out_dir + "/result.txt", "PASS\n" + summary);
    std::cout << summary;
    sim.kill();
    sim.waitForFinished(2000);
    return 0;
}

// ---- the driver ---------------------------------------------------------------------------------------

struct Outcome {
    bool passed = false;
    bool ran = false;        // false: stopped before it ended, because another run decided
    int invariant = -1;      // the failed invariant (1 also for a crash or a hang)
    std::string text;        // result.txt, or what the driver saw
    std::string case_path;   // the failing day as a case
    double seconds = 0;
};

// One day in a process of its own; with a wrapper (run_monkey.sh) on an X server of its own too,
// so that several run side by side.
struct Job {
    QStringList args;
    std::string dir;
    int timeout_s = 600;
    std::string screen;  // the X screen's size for a replayed case (empty: MONKEY_SCREEN, else the default)
};

struct DriverSetup {
    std::string wrapper;   // empty: the children use this process's display
    int parallel = 1;
    int patience_ms = -1;  // how long a replayed action waits for its window (-1: the day's own)
};
DriverSetup g_driver;

std::string SelfPath() { return QCoreApplication::applicationFilePath().toStdString(); }

Outcome Judge(const Job& job, bool finished, bool crashed, int exit_code, double seconds) {
    Outcome o;
    o.ran = true;
    o.seconds = seconds;
    const std::string result = ReadTextFile(job.dir + "/result.txt").value_or("");
    if (!finished) {
        o.text = "FAIL 1: the day did not end within " + std::to_string(job.timeout_s) + " s (the process was stopped)\n" +
                 result;
        o.invariant = 1;
    } else if (crashed || exit_code >= 128) {
        o.text = result.rfind("FAIL", 0) == 0 ? result : "FAIL 1: the program crashed\n";
        o.invariant = 1;
    } else if (exit_code == 0 && result.rfind("PASS", 0) == 0) {
        o.passed = true;
        o.text = result;
    } else if (result.empty()) {
        // The process ended before the day was over and wrote nothing: the program ended it (it would
        // have started again had the user's Exit ended it the usual way).
        o.text = "FAIL 1: the program ended the process before the day was over (exit code " +
                 std::to_string(exit_code) + ", no result written)\n";
        o.invariant = 1;
    } else {
        o.text = result;
        if (result.rfind("FAIL ", 0) == 0) o.invariant = std::atoi(result.c_str() + 5);
    }
    if (!o.passed) {
        // The day as a case: written by the monkey, else made from the action log.
        const std::string case_path = job.dir + "/case.txt";
        if (!QFileInfo::exists(QString::fromStdString(case_path))) {
            std::string error;
            const std::optional<std::string> log = ReadTextFile(job.dir + "/actions.log");
            std::optional<Case> day = log ? ParseCase(*log, &error) : std::nullopt;
            if (day) {
                day->notes = {o.text.substr(0, o.text.find('\n'))};
                WriteTextFile(case_path, FormatCase(*day));
            }
        }
        if (QFileInfo::exists(QString::fromStdString(case_path))) o.case_path = case_path;
    }
    return o;
}

// Runs the jobs, g_driver.parallel at a time; stops the others as soon as done(index, outcome) says so.
std::vector<Outcome> RunJobs(const std::vector<Job>& jobs,
                             const std::function<bool(size_t, const Outcome&)>& done = {}) {
    std::vector<Outcome> outcomes(jobs.size());
    struct Live {
        std::unique_ptr<QProcess> process;
        size_t index;
        std::chrono::steady_clock::time_point start;
    };
    std::vector<Live> live;
    size_t next = 0;
    bool stop = false;
    auto end_group = [](QProcess& p) {
        if (p.processId() > 0) ::kill(-static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished(5000);
    };
    while ((next < jobs.size() && !stop) || !live.empty()) {
        while (!stop && next < jobs.size() && static_cast<int>(live.size()) < std::max(1, g_driver.parallel)) {
            const Job& job = jobs[next];
            QDir().mkpath(QString::fromStdString(job.dir));
            QFile::remove(QString::fromStdString(job.dir + "/result.txt"));
            auto p = std::make_unique<QProcess>();
            // A group of its own: a stopped day takes its X server and window manager with it.
            p->setChildProcessModifier([]() { setsid(); });
            QStringList args = job.args;
            args << "--out" << QString::fromStdString(job.dir);
            if (g_driver.patience_ms >= 0) args << "--patience" << QString::number(g_driver.patience_ms);
            if (g_driver.wrapper.empty()) {
                p->setProgram(QString::fromStdString(SelfPath()));
                p->setArguments(args);
            } else {
                p->setProgram(QString::fromStdString(g_driver.wrapper));
                p->setArguments(QStringList{QString::fromStdString(SelfPath())} << args);
            }
            if (!job.screen.empty()) {
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert("MONKEY_SCREEN", QString::fromStdString(job.screen));
                p->setProcessEnvironment(env);
            }
            p->setStandardOutputFile(QString::fromStdString(job.dir + "/stdout.txt"));
            p->setStandardErrorFile(QString::fromStdString(job.dir + "/stderr.txt"));
            p->start();
            p->waitForStarted(10000);
            live.push_back({std::move(p), next, std::chrono::steady_clock::now()});
            ++next;
        }
        for (size_t i = 0; i < live.size();) {
            Live& l = live[i];
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - l.start).count();
            const bool finished = l.process->state() == QProcess::NotRunning || l.process->waitForFinished(20);
            const bool late = !finished && seconds > jobs[l.index].timeout_s;
            if (!finished && !late) {
                ++i;
                continue;
            }
            if (late) end_group(*l.process);
            const bool crashed = l.process->exitStatus() == QProcess::CrashExit;
            outcomes[l.index] = Judge(jobs[l.index], finished, crashed, l.process->exitCode(), seconds);
            // Whatever the day left running in its group (a wrapper's X server) goes with it.
            if (l.process->processId() > 0) ::kill(-static_cast<pid_t>(l.process->processId()), SIGKILL);
            if (done && done(l.index, outcomes[l.index])) stop = true;
            live.erase(live.begin() + static_cast<long>(i));
        }
        if (stop) {
            for (Live& l : live) end_group(*l.process);
            live.clear();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return outcomes;
}

// The replay and the end of the day (which may wait two and a half minutes for a command still running).
int ReplayTimeout(size_t actions) { return static_cast<int>(90 + actions * 2 + 150); }

Job CaseJob(const Case& day, const std::string& dir) {
    const std::string path = dir + ".case";
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    WriteTextFile(path, FormatCase(day));
    return Job{{"run", "--case", QString::fromStdString(path)}, dir, ReplayTimeout(day.actions.size()), day.setup.screen};
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// What a failure is, without the values that change from one run to the next: its invariant and its
// first line less quoted texts, paths, action numbers, sizes and what follows " after ".
std::string Signature(const std::string& result) {
    std::string line = FirstLine(result);
    std::string out;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted) out += c;
    }
    // A path names the day's own folder (a replay runs in another).
    std::string unplaced;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '/' && (i == 0 || out[i - 1] == ' ') && i + 1 < out.size() && out[i + 1] != ' ') {
            while (i < out.size() && out[i] != ' ') ++i;
            unplaced += "PATH";
            if (i < out.size()) unplaced += out[i];
            continue;
        }
        unplaced += out[i];
    }
    out = unplaced;
    for (const char* cut : {" after ", " (action", ", after"}) {
        const size_t at = out.find(cut);
        if (at != std::string::npos) out.resize(at);
    }
    // Numbers go, but a widget's name keeps its own ("SpecData(12)#0").
    std::string squeezed;
    bool name_digits = false;
    for (char c : out) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (!name_digits) continue;
        } else {
            name_digits = c == '#' || c == '(';
        }
        if (c == ' ' && !squeezed.empty() && squeezed.back() == ' ') continue;
        squeezed += c;
    }
    return squeezed;
}

// The shortest list of actions that still fails the same way (within the time given): the list is
// cut into chunks, and a list without one chunk that still fails replaces it; the chunks get smaller
// until no single action can go. The lists of one round run side by side.
Case Shrink(Case day, const std::string& signature, const std::string& dir, double minutes) {
    const auto start = std::chrono::steady_clock::now();
    auto out_of_time = [&]() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > minutes * 60;
    };
    int trial = 0;
    // A replayed action whose window is not there is not waited for long: the lists tried lack
    // actions, so many of theirs find nothing.
    const int patience = g_driver.patience_ms;
    g_driver.patience_ms = 300;
    struct Restore {
        int value;
        ~Restore() { g_driver.patience_ms = value; }
    } restore{patience};
    // The first of the lists that fails the same way, or -1.
    auto first_failing = [&](const std::vector<std::vector<Action>>& lists) {
        std::vector<Job> jobs;
        for (const auto& actions : lists) {
            Case c = day;
            c.actions = actions;
            jobs.push_back(CaseJob(c, dir + "/trial-" + std::to_string(trial++)));
        }
        int found = -1;
        RunJobs(jobs, [&](size_t i, const Outcome& o) {
            const bool same = !o.passed && Signature(o.text) == signature;
            std::cout << "  shrink: " << lists[i].size() << " actions -> "
                      << (o.passed ? "passes" : same ? "fails the same way" : FirstLine(o.text)) << std::endl;
            if (same && (found < 0 || static_cast<int>(i) < found)) found = static_cast<int>(i);
            return same;
        });
        return found;
    };
    // Does the list fail on replay at all?
    if (first_failing({day.actions, day.actions}) < 0) {
        day.notes.push_back("the replay of this list did not fail again: the fault depends on timing");
        return day;
    }
    std::vector<Action> list = day.actions;
    size_t chunks = 2;
    while (list.size() >= 2 && !out_of_time()) {
        const size_t size = (list.size() + chunks - 1) / chunks;
        std::vector<std::vector<Action>> candidates;
        for (size_t at = 0; at < list.size(); at += size) {
            std::vector<Action> candidate;
            for (size_t i = 0; i < list.size(); ++i)
                if (i < at || i >= at + size) candidate.push_back(list[i]);
            if (!candidate.empty()) candidates.push_back(std::move(candidate));
        }
        bool removed = false;
        for (size_t from = 0; from < candidates.size() && !removed && !out_of_time();
             from += static_cast<size_t>(std::max(1, g_driver.parallel))) {
            std::vector<std::vector<Action>> batch;
            for (size_t k = from; k < candidates.size() && batch.size() < static_cast<size_t>(std::max(1, g_driver.parallel)); ++k)
                batch.push_back(candidates[k]);
            const int hit = first_failing(batch);
            if (hit >= 0) {
                list = batch[static_cast<size_t>(hit)];
                chunks = std::max<size_t>(chunks - 1, 2);
                removed = true;
            }
        }
        if (removed) continue;
        if (chunks >= list.size()) break;
        chunks = std::min(list.size(), chunks * 2);
    }
    day.actions = list;
    if (out_of_time()) day.notes.push_back("shrinking stopped at its time limit");
    return day;
}

int Drive(const Args& args) {
    const std::string out = QDir(QString::fromStdString(args.Get("out", "monkey"))).absolutePath().toStdString();
    QDir().mkpath(QString::fromStdString(out));
    const int steps = std::stoi(args.Get("steps", "300"));
    const std::string seconds = args.Get("seconds", "0");
    const bool shrink = args.Has("shrink");
    const double shrink_minutes = std::stod(args.Get("shrink-minutes", "20"));
    g_driver.wrapper = args.Get("wrap");
    if (!g_driver.wrapper.empty())
        g_driver.wrapper = QFileInfo(QString::fromStdString(g_driver.wrapper)).absoluteFilePath().toStdString();
    g_driver.parallel = std::max(1, std::stoi(args.Get("jobs", "1")));
    g_driver.patience_ms = std::stoi(args.Get("patience", "-1"));

    std::vector<std::uint64_t> seeds;
    if (args.Has("seeds")) {
        std::stringstream list(args.Get("seeds"));
        for (std::string s; std::getline(list, s, ',');)
            if (!s.empty()) seeds.push_back(std::stoull(s));
    }
    std::mt19937_64 fresh(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()) ^
                          (static_cast<std::uint64_t>(QCoreApplication::applicationPid()) << 20));
    const int fresh_count = std::stoi(args.Get("fresh", "0"));
    for (int i = 0; i < fresh_count; ++i) seeds.push_back(fresh() % 1000000000ULL);
    const double minutes = std::stod(args.Get("minutes", "0"));

    std::vector<std::string> cases = args.cases;
    if (args.Has("cases"))
        for (const QFileInfo& f : QDir(QString::fromStdString(args.Get("cases"))).entryInfoList({"*.case"}, QDir::Files, QDir::Name))
            cases.push_back(f.absoluteFilePath().toStdString());

    int failures = 0;
    long actions = 0;
    double busy = 0;
    auto report = [&](const std::string& name, const Outcome& o, const Case* day, const std::string& dir) {
        if (o.passed) {
            std::cout << name << ": PASS " << o.text.substr(5, o.text.find('\n', 5) - 5) << std::endl;
            const size_t at = o.text.find("\nactions ");
            if (at != std::string::npos) actions += std::atol(o.text.c_str() + at + 9);
            busy += o.seconds;
            return;
        }
        ++failures;
        std::cout << name << ": " << o.text;
        if (o.case_path.empty()) return;
        std::string error;
        std::optional<Case> failed;
        if (const auto text = ReadTextFile(o.case_path)) failed = ParseCase(*text, &error);
        if (!failed && day) failed = *day;
        if (!failed) return;
        const std::string found = out + "/found";
        QDir().mkpath(QString::fromStdString(found));
        std::string file_name = name;
        std::replace(file_name.begin(), file_name.end(), ' ', '-');
        std::string kept = found + "/" + file_name + "-invariant-" + std::to_string(o.invariant) + ".case";
        if (shrink && o.invariant >= 0) {
            std::cout << "  shrinking " << failed->actions.size() << " actions..." << std::endl;
            std::cout << "  the failure: " << Signature(o.text) << std::endl;
            Case small = Shrink(*failed, Signature(o.text), dir + "/shrink", shrink_minutes);
            small.notes.insert(small.notes.begin(), FirstLine(o.text));
            WriteTextFile(kept, FormatCase(small));
            std::cout << "  shortest list: " << small.actions.size() << " actions in " << kept << "\n";
            for (const Action& a : small.actions) std::cout << "    " << DescribeAction(a) << "\n";
        } else {
            WriteTextFile(kept, FormatCase(*failed));
            std::cout << "  the day: " << kept << "\n";
        }
        std::cout << "  replay: make monkey CASE=" << kept << std::endl;
    };

    // The cases and the seeds, each a job; run side by side, reported (and shrunk) in order.
    std::vector<Job> jobs;
    std::vector<std::string> names;
    std::vector<std::optional<Case>> days;
    for (const std::string& path : cases) {
        const std::string name = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
        const std::optional<std::string> text = ReadTextFile(path);
        std::string error;
        const std::optional<Case> day = text ? ParseCase(*text, &error) : std::nullopt;
        if (!day) {
            ++failures;
            std::cout << name << ": cannot read the case: " << error << std::endl;
            continue;
        }
        jobs.push_back(Job{{"run", "--case", QString::fromStdString(path)}, out + "/cases/" + name,
                           ReplayTimeout(day->actions.size()), day->setup.screen});
        names.push_back("case " + name);
        days.push_back(day);
    }
    // A day ends after its steps or its seconds, then closes its windows and saves (waiting up to two
    // and a half minutes for a command of the day still running).
    int day_timeout = std::max(120, steps * 2 + 60) + 150;
    if (const double limit = std::stod(seconds); limit > 0)
        day_timeout = std::min(day_timeout, std::max(120, static_cast<int>(limit) + 120) + 150);
    auto seed_job = [&](std::uint64_t seed) {
        return Job{{"run", "--seed", QString::number(seed), "--steps", QString::number(steps), "--seconds",
                    QString::fromStdString(seconds)},
                   out + "/days/seed-" + std::to_string(seed), day_timeout, std::string()};
    };
    for (std::uint64_t seed : seeds) {
        jobs.push_back(seed_job(seed));
        names.push_back("seed-" + std::to_string(seed));
        days.push_back(std::nullopt);
    }
    auto run_all = [&]() {
        const std::vector<Outcome> outcomes = RunJobs(jobs);
        for (size_t i = 0; i < jobs.size(); ++i)
            report(names[i], outcomes[i], days[i] ? &*days[i] : nullptr, jobs[i].dir);
        jobs.clear();
        names.clear();
        days.clear();
    };
    run_all();
    // Fresh seeds until the time is over, a round of days side by side at a time.
    const auto start = std::chrono::steady_clock::now();
    while (minutes > 0 &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < minutes * 60) {
        for (int k = 0; k < std::max(1, g_driver.parallel); ++k) {
            const std::uint64_t seed = fresh() % 1000000000ULL;
            jobs.push_back(seed_job(seed));
            names.push_back("seed-" + std::to_string(seed));
            days.push_back(std::nullopt);
        }
        run_all();
    }
    if (busy > 0)
        std::cout << "passing days: " << actions << " actions in " << busy << " s of days ("
                  << actions / busy << " actions/s, program starts included)\n";
    std::cout << (failures == 0 ? "monkey: every day and case passed" : "monkey: " + std::to_string(failures) + " failed")
              << std::endl;
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace corvanta::monkey

int main(int argc, char** argv) {
    using namespace corvanta::monkey;
    const Args args = ParseArgs(argc, argv);
    if (args.mode == "run") return RunDay(argc, argv, args);
    if (args.mode == "drive") {
        QCoreApplication app(argc, argv);
        return Drive(args);
    }
    std::cerr << "usage: corvanta_monkey run --seed S [--steps N] [--seconds T] --out DIR\n"
                 "       corvanta_monkey run --case FILE --out DIR\n"
                 "       corvanta_monkey drive --out DIR [--seeds S1,S2 | --fresh N | --minutes M] [--steps N]\n"
                 "                             [--seconds T] [--case FILE]... [--cases FOLDER] [--shrink]\n";
    return 2;
}
