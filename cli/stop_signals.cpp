// SPDX-License-Identifier: MIT
#include "stop_signals.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>

namespace funkce::cli {

namespace {

volatile sig_atomic_t stopSignal = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void NoteStop(int signal) { stopSignal = signal; }

sigset_t StopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kStopSignals) sigaddset(&set, signal);
    return set;
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read that waits returns at once. SA_RESETHAND: a
    // second signal finds the default action.
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    for (const int signal : kStopSignals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        // A signal the caller had the program ignore (nohup) stays ignored.
        if (previous.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

int StopSignal() { return stopSignal; }

bool WaitForInputUnlessStopped(int fd) {
    const sigset_t stops = StopSignalSet();
    sigset_t previous;
    // Blocked between the check and the wait, a signal stays pending until
    // ppoll unblocks it: none is lost in between.
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    sigset_t whileWaiting = previous;
    for (const int signal : kStopSignals) sigdelset(&whileWaiting, signal);
    pollfd input{fd, POLLIN, 0};
    while (stopSignal == 0 && ppoll(&input, 1, nullptr, &whileWaiting) < 0 && errno == EINTR) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return stopSignal == 0;
}

void EndByStopSignal() {
    const int signal = stopSignal;
    if (signal == 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}

}  // namespace funkce::cli
