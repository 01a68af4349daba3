#pragma once
// Waits of the tone generators that a stop request ends early.
#include <poll.h>

// Polls fds for at most timeout_ms, ending early when a stop was requested (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT: the wake-up pipe and the flag). Another wake-up on the pipe
// is left for the key loop, which drains it. Returns -1 on a stop, else how many of
// fds are ready (0 when the time ran out).
int poll_unless_stopped(pollfd* fds, nfds_t count, int timeout_ms);
