#pragma once
// A stop request (SIGINT, SIGTERM, SIGHUP, SIGQUIT) is only recorded by the handler;
// the key loop and the waits act on it.
#include <csignal>

bool stop_requested();
void request_stop();
