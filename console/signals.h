#pragma once
// A stop request (SIGINT, SIGTERM, SIGHUP, SIGQUIT, or Ctrl+C typed) is only recorded;
// the key loop and the waits act on it.
#include <csignal>
#include <functional>

bool stop_requested();
void request_stop();
// The stop is a Ctrl+C: typed, or the SIGINT the terminal itself sends for it.
bool break_requested();
void request_break();

// Installs the handlers of the four stop signals and lets them in (a program started
// by the other one finds them held); later calls do nothing.
void install_stop_handlers();
// Holds the stop signals back until the next program has its handlers, so one that
// arrives while it starts is neither lost nor fatal. release_stop_signals undoes it.
void hold_stop_signals();
void release_stop_signals();
// The stop came from SIGHUP: the terminal may be gone, so nothing is written to it.
bool hangup_requested();

// Becomes readable when a signal arrived or watched input waits, so a wait can poll it
// beside its own descriptors. Empty it with drain_wakeups() before looking at the flags.
int wakeup_fd();
// Empties the wake-up descriptor; watched input that is readable is taken meanwhile.
// Only the program's own thread calls it (and stop_pending, end_if_stopped).
void drain_wakeups();
// Async-signal-safe: makes wakeup_fd() readable (for handlers of other signals).
void wake_up();

// Makes wakeup_fd() readable while fd is, and has drain_wakeups() call take then: the
// terminal's keys reach every wait, so a Ctrl+C typed during one ends it. take must
// read what fd holds (or the waits keep waking) and request_break() for a Ctrl+C.
void watch_input(int fd, std::function<void()> take);
void unwatch_input();

// Has drain_wakeups() call attend at every wake-up (after take), so the terminal answers
// a resize wherever the program waits (a reward, a tune, the pause after it), as at a
// key. An empty one stops it.
void attend_at_wakeups(std::function<void()> attend);

// drain_wakeups(), then whether a stop was asked for.
bool stop_pending();
// Ends the program (EndProgram, after a break for a Ctrl+C) when a stop is pending.
void end_if_stopped();
