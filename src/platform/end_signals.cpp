/*
 * Carries end signals from the handler to the event loop: the handler writes a byte to a pipe, a
 * socket notifier wakes Read, and Read emits EndRequested. The pipe belongs to the process and
 * stays open when an EndSignals object goes, so a later object uses it again.
 */
#include "platform/end_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace corvanta {

namespace {

int g_pipe[2] = {-1, -1};

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Async-signal-safe: one write of one byte, errno kept.
void OnEndSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
    // The pipe must exist before a handler is installed. Being non-blocking, it never holds up the
    // handler when full and lets Read's loop end when empty.
    if (g_pipe[0] < 0) {
        if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            g_pipe[0] = g_pipe[1] = -1;
            return;
        }
    }
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this]() { Read(); });
    installed_ = true;
    for (int number : kEndSignals) {
        struct sigaction action {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(number, &action, nullptr) != 0) installed_ = false;
    }
}

EndSignals::~EndSignals() {
    // Back to the system's way: nothing is left to write the signal to.
    for (int number : kEndSignals) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
    }
}

void EndSignals::Read() {
    unsigned char byte = 0;
    // Signals that arrived together give one EndRequested, with the last number.
    int last = 0;
    while (::read(g_pipe[0], &byte, 1) == 1) last = byte;
    if (last != 0) emit EndRequested(last);
}

}  // namespace corvanta
