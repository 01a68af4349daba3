#pragma once
// The lesson directory, by the one rule ZAV and zav-units share: the current directory
// when it holds the program's files, otherwise the learner's lesson directory, filled
// from the shipped lessons.
#include <string>

// A step of getting the lesson directory ready that failed: what was done to which path,
// and the operating system's error code.
struct LaunchFailure {
  std::string doing;  // "create", "read", "copy to", ...
  std::string path;
  int error;
};

// Whether dir holds ZAV.DAT or a unit file (UNITn.DAT), their names in any case.
bool holds_program_files(const std::string& dir);

// $XDG_DATA_HOME/zav, or HOME/.local/share/zav when XDG_DATA_HOME is unset, empty or not
// absolute; empty when neither gives a directory.
std::string learner_lesson_dir(const char* xdg_data_home, const char* home);

// Creates dir with its parents where missing and copies in every shipped file it lacks;
// a file already there, its name in any case, is never overwritten. Each copy appears
// whole or not at all. Raises LaunchFailure.
void fill_lesson_dir(const std::string& dir, const std::string& shipped);

// The lesson directory for a program in program_dir: "." when the current directory
// holds the program's files, else the learner's lesson directory, created and filled
// from the shipped lessons where they are missing. Raises LaunchFailure.
std::string chosen_lesson_dir(const std::string& program_dir);
