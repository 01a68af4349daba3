// zav-units: the learner's own units, made, shown and checked in a lesson directory.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "console/failure.h"
#include "units/failure_text.h"
#include "units/verbs.h"

#ifndef ZAV_VERSION
#define ZAV_VERSION "unknown"
#endif

namespace {

void print_usage(std::ostream& out) {
  out << "usage: zav-units [--dir DIR] VERB [ARGUMENTS]\n"
         "       zav-units --help | --version\n\n"
         "Works in the lesson directory: the current directory, or DIR.\n\n";
  for (const Verb& verb : verbs()) {
    std::string line = std::string(verb.name) + " " + std::string(verb.synopsis);
    out << "  " << line;
    for (std::size_t pad = line.size(); pad < 40; ++pad) out << ' ';
    out << verb.help << '\n';
  }
}

int usage_error(const std::string& message) {
  std::cerr << "zav-units: " << message << "\n\n";
  print_usage(std::cerr);
  return exit_status::usage;
}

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
  while (next < args.size() && args[next].starts_with("--")) {
    const std::string& option = args[next];
    if (option == "--help") {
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
    return usage_error("unknown option " + option);
  }
  if (next == args.size()) return usage_error("no verb given");
  const Verb* verb = find_verb(args[next]);
  if (!verb) return usage_error("unknown verb " + args[next]);
  for (std::size_t k = next + 1; k < args.size(); ++k) {
    if (args[k] != "--help") continue;
    std::cout << "usage: zav-units [--dir DIR] " << verb->name << ' ' << verb->synopsis << "\n  "
              << verb->help << '\n';
    return exit_status::clean;
  }
  std::error_code no_directory;
  Invocation call{std::span<const std::string>(args).subspan(next + 1),
                  std::filesystem::current_path(no_directory)};
  if (no_directory) {
    std::cerr << "zav-units: the current directory is gone: " << no_directory.message() << '\n';
    return exit_status::refused;
  }
  // The lesson files are named relative to the lesson directory, as the drill names them.
  if (!dir.empty() && chdir(dir.c_str()) != 0) {
    std::cerr << "zav-units: " << dir << ": " << std::strerror(errno) << '\n';
    return exit_status::refused;
  }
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
