// zav-units: the learner's own units, made, shown and checked in a lesson directory.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "console/echo.h"
#include "console/failure.h"
#include "console/program_dir.h"
#include "lesson/readers/lesson_directory.h"
#include "units/failure_text.h"
#include "units/unit_directory.h"
#include "units/verbs.h"

#ifndef ZAV_VERSION
#define ZAV_VERSION "unknown"
#endif

namespace {

void print_usage(std::ostream& out) {
  out << "usage: zav-units [--dir DIR] VERB [ARGUMENTS]\n"
         "       zav-units --help | --version\n\n"
         "Works in the lesson directory ZAV uses: the current directory when it holds ZAV.DAT\n"
         "or a unit file, otherwise ${XDG_DATA_HOME:-~/.local/share}/zav (filled from the\n"
         "shipped lessons on first use); --dir DIR works in DIR instead. Units are numbered\n"
         "from 1 to "
      << most_unit_number << ".\n\n";
  for (const Verb& verb : verbs()) {
    std::string line = std::string(verb.name) + " " + std::string(verb.synopsis);
    out << "  " << line;
    // Fills up to 40 characters so that the help texts line up: a verb and synopsis of 12
    // characters get 28 blanks.
    for (std::size_t pad = line.size(); pad < 40; ++pad) out << ' ';
    out << verb.help << '\n';
  }
}

// Returns the status as well as printing, so that main can return the call itself, both for its
// own checks and for a UsageError thrown by a verb.
int usage_error(const std::string& message) {
  std::cerr << "zav-units: " << message << "\n\n";
  print_usage(std::cerr);
  return exit_status::usage;
}

bool asks_for_help(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// Into the lesson directory: DIR when given, else the one ZAV would use, named on
// standard error when it is not the current one. False, said why, when it cannot.
bool entered_lesson_dir(const std::string& given) {
  std::string dir = given;
  if (dir.empty()) {
    try {
      dir = chosen_lesson_dir(running_program_dir());
    } catch (const LaunchFailure& failure) {
      std::cerr << "zav-units: cannot " << failure.doing << ' ' << echoed(failure.path) << ": "
                << std::strerror(failure.error) << '\n';
      return false;
    }
    // Staying in the current directory needs no notice and no chdir. Another directory the program
    // picked itself is announced, while one given with --dir is entered without a word.
    if (dir == ".") return true;
    std::cerr << "zav-units: in the lesson directory " << echoed(dir) << '\n';
  }
  if (chdir(dir.c_str()) == 0) return true;
  std::cerr << "zav-units: " << echoed(dir) << ": " << std::strerror(errno) << '\n';
  return false;
}

// The pointer refers to an element of what verbs() hands out, so that must live on after the loop;
// main runs the verb through it.
const Verb* find_verb(const std::string& name) {
  for (const Verb& verb : verbs())
    if (verb.name == name) return &verb;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t next = 0;
  std::string dir;
  // Options count as the program's own only up to the first argument without a leading dash, which
  // is the verb. They are acted on from left to right: --help followed by an unknown option prints
  // the usage and succeeds, the other way round it is an error. Of several --dir the last one
  // holds.
  while (next < args.size() && args[next].starts_with("-")) {
    const std::string& option = args[next];
    if (asks_for_help(option)) {
      print_usage(std::cout);
      return exit_status::clean;
    }
    if (option == "--version") {
      std::cout << "zav-units " << ZAV_VERSION << '\n';
      return exit_status::clean;
    }
    if (option == "--dir") {
      if (next + 1 >= args.size()) return usage_error("--dir needs a directory");
      dir = args[next + 1];
      next += 2;
      continue;
    }
    return usage_error("unknown option " + echoed(option));
  }
  if (next == args.size()) return usage_error("no verb given");
  const Verb* verb = find_verb(args[next]);
  if (!verb) return usage_error("unknown verb " + echoed(args[next]));
  // Help is looked for before any directory is entered, so it works where no lesson directory can
  // be found, and at any place among the verb's arguments.
  for (std::size_t k = next + 1; k < args.size(); ++k) {
    if (!asks_for_help(args[k])) continue;
    std::cout << "usage: zav-units [--dir DIR] " << verb->name << ' ' << verb->synopsis << "\n  "
              << verb->help << '\n';
    return exit_status::clean;
  }
  // Has to come before entered_lesson_dir, which changes the current directory; the verb is thus
  // still told where the command was started. The error_code form is used because a throw here
  // would be outside the try block below. The span looks into args, which lives until main
  // returns.
  std::error_code no_directory;
  Invocation call{std::span<const std::string>(args).subspan(next + 1),
                  std::filesystem::current_path(no_directory)};
  if (no_directory) {
    std::cerr << "zav-units: the current directory is gone: " << no_directory.message() << '\n';
    return exit_status::refused;
  }
  // The lesson files are named relative to the lesson directory, as the drill names them.
  if (!entered_lesson_dir(dir)) return exit_status::refused;
  try {
    return verb->run(call);
  } catch (const UsageError& mistake) {
    return usage_error(mistake.message);
  } catch (const Failure& failure) {
    std::cerr << "zav-units: " << failure_text(failure.number) << '\n';
    return exit_status::refused;
  } catch (const std::exception& failure) {  // out of memory and the like: said, not hidden
    std::cerr << "zav-units: " << failure.what() << '\n';
    return exit_status::refused;
  }
}
