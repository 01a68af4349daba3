#pragma once
// Where the running program lives: the other programs and the shipped lessons are found
// from there, never from the current directory.
#include <string>

// The directory holding the running program (from /proc/self/exe); empty if unknown.
std::string running_program_dir();
