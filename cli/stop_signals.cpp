// SPDX-License-Identifier: MIT
#include "stop_signals.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <iterator>

namespace funkce::cli {

namespace {

volatile sig_atomic_t stopSignal = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
bool caught[std::size(kStopSignals)] = {};  // those neither ignored nor blocked before

// Notes the stop; any further stop signal then ends the process at once
// (sigaction is safe in a signal handler).
void NoteStop(int signal) {
    stopSignal = signal;
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (caught[i]) sigaction(kStopSignals[i], &defaultAction, nullptr);
    }
}

sigset_t StopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kStopSignals) sigaddset(&set, signal);
    return set;
}

// The stop signals the program catches: only these are ever unblocked.
sigset_t CaughtSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (caught[i]) sigaddset(&set, kStopSignals[i]);
    }
    return set;
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = NoteStop;
    // The others wait while one is noted. No SA_RESTART: a wait for input
    // returns at once.
    action.sa_mask = StopSignalSet();
    action.sa_flags = 0;
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        struct sigaction previous = {};
        sigaction(kStopSignals[i], nullptr, &previous);
        // A signal the caller had the program ignore (nohup) stays ignored,
        // and one it blocked stays blocked: both are the caller's decision.
        caught[i] = previous.sa_handler != SIG_IGN && sigismember(&blocked, kStopSignals[i]) != 1;
    }
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (caught[i]) sigaction(kStopSignals[i], &action, nullptr);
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
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (caught[i]) sigdelset(&whileWaiting, kStopSignals[i]);
    }
    pollfd input{fd, POLLIN, 0};
    while (stopSignal == 0 && ppoll(&input, 1, nullptr, &whileWaiting) < 0 && errno == EINTR) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return stopSignal == 0;
}

void EndByStopSignal() {
    // Blocked while the default actions come back, a stop signal that comes
    // in between stays pending instead of being noted when no one looks any
    // more; once unblocked, it ends the process like one that came before.
    const sigset_t stops = StopSignalSet();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (caught[i]) sigaction(kStopSignals[i], &defaultAction, nullptr);
    }
    sigset_t unblocked;
    const int signal = stopSignal;
    if (signal != 0) {
        // The first stop signal, not another that came after it.
        raise(signal);
        sigemptyset(&unblocked);
        sigaddset(&unblocked, signal);
    } else {
        unblocked = CaughtSignalSet();
    }
    pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace funkce::cli
