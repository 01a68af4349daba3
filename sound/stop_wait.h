#pragma once
// Waits of the tone generators that a stop ends early.
#include <poll.h>

// Polls fds for at most timeout_ms, ending early once stop_pending(): a stop signal, or
// a Ctrl+C among the keys it takes into the key queue. Other wake-ups (keys, a resize)
// are left to the key loop. Called on the program's own thread only. Returns -1 on a
// stop, else how many of fds are ready (0 when the time ran out).
int poll_unless_stopped(pollfd* fds, nfds_t count, int timeout_ms);
