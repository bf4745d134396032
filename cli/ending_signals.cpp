#include "cli/ending_signals.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace quorrel::cli {
namespace {

// What a handler reads: plain arrays, since it may only read memory and call async-signal-safe
// functions. A quoted name takes up to four bytes for each of its own.
char gTemporaryName[NAME_MAX + 1];
volatile std::sig_atomic_t gTemporaryFolder = -1;
char gMessage[PATH_MAX * 4 + 128];

// The signals whose default action ends the process, but for SIGKILL and SIGSTOP, which cannot
// be caught; the real-time ones are added when the set is made.
constexpr int kStandardEndingSignals[] = {
    SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
};

const sigset_t& endingSignals() {
    static const sigset_t set = [] {
        sigset_t signals;
        sigemptyset(&signals);
        for (const int signal : kStandardEndingSignals) {
            sigaddset(&signals, signal);
        }
        // From SIGRTMIN, which leaves out those the C library keeps for its threads.
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
            sigaddset(&signals, signal);
        }
        return signals;
    }();
    return set;
}

void onEndingSignal(int signal) {
    if (gTemporaryFolder >= 0) {
        ::unlinkat(gTemporaryFolder, gTemporaryName, 0);
    }
    if (gMessage[0] != '\0') {
        [[maybe_unused]] const ssize_t ignored =
            ::write(STDERR_FILENO, gMessage, std::strlen(gMessage));
    }
    // Ends the process by the same signal, so that a shell sees what ended it: blocked while
    // this runs, it arrives, with its default action, as the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void installEndingSignalHandlers() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        struct sigaction action {};
        if (sigismember(&endingSignals(), signal) != 1 ||
            ::sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) {
            continue;
        }
        action = {};
        action.sa_handler = onEndingSignal;
        // One handler at a time: a second signal waits, and the first ends the process.
        action.sa_mask = endingSignals();
        ::sigaction(signal, &action, nullptr);
    }
}

EndingSignalsHeld::EndingSignalsHeld() { ::sigprocmask(SIG_BLOCK, &endingSignals(), &previous_); }

EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void removeOnEndingSignal(int folder, const std::string& name) {
    const std::size_t size = std::min(name.size(), sizeof gTemporaryName - 1);
    std::memcpy(gTemporaryName, name.data(), size);
    gTemporaryName[size] = '\0';
    gTemporaryFolder = folder;
}

void forgetTemporaryFile() { gTemporaryFolder = -1; }

void sayOnEndingSignal(const std::string& message) {
    // A message too long for the space is cut short, and still ends its line.
    const std::size_t size = std::min(message.size(), sizeof gMessage - 1);
    std::memcpy(gMessage, message.data(), size);
    if (size < message.size()) {
        gMessage[size - 1] = '\n';
    }
    gMessage[size] = '\0';
}

}  // namespace quorrel::cli
