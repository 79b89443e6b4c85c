// SPDX-License-Identifier: MIT
// SIGINT, SIGTERM and SIGHUP as requests to stop after the answer being
// written, so that the output ends at a line's end; the process then ends by
// the same signal, so that its caller sees how it ended.
#pragma once

namespace funkce::cli {

// From now on the first of the three signals only notes that a stop was asked
// for; a second one ends the process at once (as when the output cannot be
// written). One the caller had the process ignore (nohup) stays ignored, and
// one it blocked stays blocked.
void CatchStopSignals();

// The stop signal that came, or 0.
int StopSignal();

// Waits until `fd` has input to read (or an end or error to report), or a
// stop signal comes, without missing one that comes just before the wait.
// False when a stop signal came.
bool WaitForInputUnlessStopped(int fd);

// When a stop signal came: ends the process by it. Otherwise returns, and
// from then on a stop signal ends the process at once, since nothing is left
// to finish: none is lost between the last look for one and the exit.
void EndByStopSignal();

}  // namespace funkce::cli
