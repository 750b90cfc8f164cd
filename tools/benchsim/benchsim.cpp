// benchsim: a FlowCom on a pseudo-terminal. Prints the terminal's path on its first line, then
// answers the program's frames from a scenario file until it is stopped (or the scenario makes
// the device vanish).
//
//   corvanta_benchsim [--pace] [--verbose] [--link PATH] [--control FILE] [--pause-slack SECONDS] SCENARIO
//
// --control FILE: a data box takes new raw counts from a "box_counts ..." line of FILE whenever
// the file changes (the bench's sensors see another pressure or temperature); a FlowCom takes its
// foot switch from a "foot_switch N" line (1 down, 0 up).
// --pace sends at 9600 baud; --verbose writes every frame received to stderr in hex ("rx 02 13 03");
// --link makes PATH a symbolic link to the terminal while the simulator runs.
// The FlowCom is strict about its pacing: a settings frame sooner than 0.3 s after the previous one
// (less --pause-slack, default 0.1 s, for the terminal's own delays) is ignored and reported on
// stderr ("benchsim: settings frame ... ignored").
//
// The pseudo-terminal stays open while the program closes and reopens its port for every reading.
// A FlowCom that vanishes (fault vanish) closes its terminal; with return_after it comes back on a
// new terminal after that many seconds, prints the new path and makes --link point to it.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tools/benchsim/box_device.h"
#include "tools/benchsim/flowcom_device.h"

namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// 9600 baud, 8N1: ten bit times per byte.
constexpr double kSecondsPerByte = 10.0 / 9600.0;

struct Pending {
    Clock::time_point due;
    std::string bytes;
    bool started = false;  // paced: the first byte is on the line
};

// One pseudo-terminal: the side the simulator talks on, the program's side (held open as well, so
// that the simulator's side stays readable while the program has its port closed) and its path.
struct Terminal {
    int master = -1;
    int slave = -1;
    std::string path;
};

bool OpenTerminal(Terminal& t) {
    t.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) {
        std::perror("benchsim: pseudo-terminal");
        return false;
    }
    const char* slave_name = ptsname(t.master);
    if (slave_name == nullptr) {
        std::perror("benchsim: ptsname");
        return false;
    }
    t.path = slave_name;
    t.slave = open(t.path.c_str(), O_RDWR | O_NOCTTY);
    if (t.slave < 0) {
        std::perror("benchsim: open slave");
        return false;
    }
    termios tio{};
    tcgetattr(t.slave, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tcsetattr(t.slave, TCSANOW, &tio);
    return true;
}

void CloseTerminal(Terminal& t) {
    if (t.slave >= 0) close(t.slave);
    if (t.master >= 0) close(t.master);
    t = Terminal{};
}

// --link: only an earlier link is replaced, never a file of the user's.
void MakeLink(const std::string& link_path, const std::string& target) {
    if (link_path.empty()) return;
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(link_path, ec)))
        std::filesystem::remove(link_path, ec);
    ec.clear();
    std::filesystem::create_symlink(target, link_path, ec);
    if (ec) std::fprintf(stderr, "benchsim: cannot link %s: %s\n", link_path.c_str(), ec.message().c_str());
}

void RemoveLink(const std::string& link_path, const std::string& target) {
    if (link_path.empty()) return;
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(link_path, ec)) &&
        std::filesystem::read_symlink(link_path, ec) == target)
        std::filesystem::remove(link_path, ec);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: corvanta_benchsim [--pace] [--verbose] [--link PATH] [--control FILE] [--pause-slack SECONDS] "
                 "SCENARIO\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool pace = false;
    bool verbose = false;
    // A pseudo-terminal's reader is woken when the system gets round to it: frames sent 0.3 s apart
    // may be seen a little closer. Frames sent back to back are still far inside it.
    double pause_slack = 0.1;
    std::string link_path, scenario_path, control_path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pace") pace = true;
        else if (a == "--verbose") verbose = true;
        else if (a == "--link" && i + 1 < argc) link_path = argv[++i];
        else if (a == "--control" && i + 1 < argc) control_path = argv[++i];
        else if (a == "--pause-slack" && i + 1 < argc) pause_slack = std::atof(argv[++i]);
        else if (!a.empty() && a[0] == '-') return Usage();
        else scenario_path = a;
    }
    if (scenario_path.empty()) return Usage();

    std::ifstream file(scenario_path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "benchsim: cannot read %s\n", scenario_path.c_str());
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    benchsim::Scenario scenario;
    benchsim::BoxScenario box_scenario;
    std::string error;
    if (!benchsim::ParseDeviceScenario(text.str(), box_scenario, scenario, error)) {
        std::fprintf(stderr, "benchsim: %s: %s\n", scenario_path.c_str(), error.c_str());
        return 1;
    }
    pace = pace || scenario.pace;
    if (scenario.pause_slack == 0) scenario.pause_slack = std::clamp(pause_slack, 0.0, 0.29);

    Terminal term;
    if (!OpenTerminal(term)) return 1;
    MakeLink(link_path, term.path);
    std::printf("%s\n", term.path.c_str());
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    auto device = std::make_unique<benchsim::FlowComDevice>(scenario);
    const bool is_box = box_scenario.kind != benchsim::DeviceKind::FlowCom;
    benchsim::BoxDevice box(box_scenario);
    const Clock::time_point started = Clock::now();
    std::filesystem::file_time_type control_stamp{};
    auto seconds = [&started]() { return std::chrono::duration<double>(Clock::now() - started).count(); };
    std::deque<Pending> queue;  // replies in the order they are due
    std::size_t pacing_reported = 0;
    Clock::time_point line_free = Clock::now();

    while (!g_stop) {
        int timeout_ms = 200;
        const auto now = Clock::now();
        if (!queue.empty()) {
            // Rounded up, so that a reply due in under a millisecond is not polled for in a spin.
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(queue.front().due - now).count();
            timeout_ms = static_cast<int>(std::clamp<long long>((us + 999) / 1000, 0, 200));
        }
        if (is_box && box.Streaming()) timeout_ms = std::min(timeout_ms, 20);
        pollfd pfd{term.master, POLLIN, 0};
        const int ready = poll(&pfd, 1, timeout_ms);
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0 && (pfd.revents & POLLIN)) {
            char buf[512];
            const ssize_t n = read(term.master, buf, sizeof buf);
            if (n > 0) {
                const auto& frames = is_box ? box.Frames() : device->Frames();
                const std::size_t known = frames.size();
                auto replies = is_box ? box.Feed(std::string_view(buf, static_cast<std::size_t>(n)), seconds())
                                      : device->Feed(std::string_view(buf, static_cast<std::size_t>(n)), seconds());
                if (!is_box) {
                    // A settings frame the FlowCom ignored because it came too soon: said at once.
                    const auto& faults = device->PacingFaults();
                    for (std::size_t k = pacing_reported; k < faults.size(); ++k)
                        std::fprintf(stderr, "benchsim: %s\n", faults[k].c_str());
                    if (pacing_reported != faults.size()) std::fflush(stderr);
                    pacing_reported = faults.size();
                }
                if (verbose) {
                    for (std::size_t k = known; k < frames.size(); ++k) {
                        std::string line = "rx";
                        char hex[4];
                        for (unsigned char c : frames[k]) {
                            std::snprintf(hex, sizeof hex, " %02X", c);
                            line += hex;
                        }
                        std::fprintf(stderr, "%s\n", line.c_str());
                    }
                    std::fflush(stderr);
                }
                for (benchsim::Reply& r : replies) {
                    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(r.delay_seconds));
                    queue.push_back({due, std::move(r.bytes)});
                }
            }
        }
        if (device->Vanished()) {
            // The device goes away with its terminal, as a pulled USB adapter does.
            RemoveLink(link_path, term.path);
            CloseTerminal(term);
            queue.clear();
            if (scenario.return_after <= 0) break;
            const Clock::time_point back = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                              std::chrono::duration<double>(scenario.return_after));
            while (!g_stop && Clock::now() < back) poll(nullptr, 0, 50);
            if (g_stop) break;
            // Plugged in again: a new terminal behind the same link, a FlowCom just switched on.
            if (!OpenTerminal(term)) return 1;
            MakeLink(link_path, term.path);
            std::printf("%s\n", term.path.c_str());
            std::fflush(stdout);
            benchsim::Scenario fresh = scenario;
            fresh.faults.clear();
            device = std::make_unique<benchsim::FlowComDevice>(fresh);
            pacing_reported = 0;
            continue;
        }
        if (!is_box && !control_path.empty()) {
            // The FlowCom's foot switch from a "foot_switch N" line of the control file.
            std::error_code ec;
            const auto stamp = std::filesystem::last_write_time(control_path, ec);
            if (!ec && stamp != control_stamp) {
                control_stamp = stamp;
                std::ifstream control(control_path);
                std::stringstream text;
                text << control.rdbuf();
                benchsim::Scenario changed = scenario;
                std::string control_error;
                if (benchsim::ParseScenario(text.str(), changed, control_error))
                    device->SetFootSwitch(changed.foot_switch);
                else
                    std::fprintf(stderr, "benchsim: %s: %s\n", control_path.c_str(), control_error.c_str());
            }
        }
        if (is_box && !control_path.empty()) {
            std::error_code ec;
            const auto stamp = std::filesystem::last_write_time(control_path, ec);
            if (!ec && stamp != control_stamp) {
                control_stamp = stamp;
                std::ifstream control(control_path);
                std::stringstream text;
                text << control.rdbuf();
                benchsim::BoxScenario changed = box_scenario;
                benchsim::Scenario ignored;
                std::string control_error;
                if (benchsim::ParseDeviceScenario(text.str(), changed, ignored, control_error))
                    box.SetCounts(changed.counts);
                else
                    std::fprintf(stderr, "benchsim: %s: %s\n", control_path.c_str(), control_error.c_str());
            }
        }
        if (is_box) {
            std::string stream = box.Stream(seconds());
            if (!stream.empty()) queue.push_back({Clock::now(), std::move(stream)});
        }
        // Send what is due; paced output goes out a byte time at a time, in small slices.
        while (!queue.empty() && queue.front().due <= Clock::now()) {
            Pending& p = queue.front();
            if (!pace) {
                const ssize_t w = write(term.master, p.bytes.data(), p.bytes.size());
                (void)w;
                queue.pop_front();
                continue;
            }
            // A slice is handed over when its last byte would have arrived; the schedule runs from
            // the moment the reply started, so a late wake-up does not slow the line down.
            const std::size_t slice = std::min<std::size_t>(p.bytes.size(), 16);
            const auto slice_time =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(slice * kSecondsPerByte));
            if (!p.started) {
                p.started = true;
                if (line_free < p.due) line_free = p.due;
                line_free += slice_time;
                p.due = line_free;
                continue;
            }
            const ssize_t w = write(term.master, p.bytes.data(), slice);
            (void)w;
            p.bytes.erase(0, slice);
            if (p.bytes.empty()) {
                queue.pop_front();
                continue;
            }
            const std::size_t next = std::min<std::size_t>(p.bytes.size(), 16);
            line_free += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(next * kSecondsPerByte));
            p.due = line_free;
        }
    }

    RemoveLink(link_path, term.path);
    CloseTerminal(term);
    return 0;
}
