#pragma once
// A stop request (SIGINT, SIGTERM, SIGHUP, SIGQUIT) is only recorded by the handler;
// the key loop and the waits act on it.
#include <csignal>

bool stop_requested();
void request_stop();

// Installs the handlers of the four stop signals; later calls do nothing.
void install_stop_handlers();
// The stop came from SIGHUP: the terminal may be gone, so nothing is written to it.
bool hangup_requested();
// Becomes readable when a signal arrived, so a wait can poll it beside its own
// descriptors. Empty it with drain_wakeups() before looking at the flags.
int wakeup_fd();
void drain_wakeups();
// Async-signal-safe: makes wakeup_fd() readable (for handlers of other signals).
void wake_up();
