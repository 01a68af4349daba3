#pragma once
// The emergency path: on a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL)
// the terminal gets its modes and its screen back through async-signal-safe calls
// only, then the signal takes its usual course.
#include <termios.h>

#include <string_view>

// fd: the terminal; modes: what to restore; leave: bytes that leave the program's
// screen (captured at start, since nothing may be looked up in a handler).
void arm_tty_rescue(int fd, const termios& modes, std::string_view leave);
void disarm_tty_rescue();
