#pragma once
// The verbs of zav-units: each reads its own arguments and returns the exit status.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace exit_status {
constexpr int clean = 0;
constexpr int refused = 1;  // an input refused or a problem found
constexpr int usage = 2;    // the command line itself is wrong
}  // namespace exit_status

// A command-line mistake: main prints it with the usage and exits 2.
struct UsageError {
  std::string message;
};

// What a verb is given: its arguments, and the directory the command was started in
// (the verb runs in the lesson directory; files named on the command line are the caller's).
struct Invocation {
  std::span<const std::string> args;
  std::filesystem::path caller_dir;
};

int run_import(const Invocation& call);
int run_export(const Invocation& call);
int run_check(const Invocation& call);
int run_list(const Invocation& call);
int run_progress(const Invocation& call);
int run_update(const Invocation& call);
int run_review(const Invocation& call);

struct Verb {
  std::string_view name;
  int (*run)(const Invocation&);
  std::string_view synopsis;  // the arguments, as the usage shows them
  std::string_view help;      // one line
};

// Every verb, in the order --help lists them; a new verb is one more row.
std::span<const Verb> verbs();
