#pragma once
// The command line of each program: --help and --version, the options a program adds,
// and a usage error for anything else. Only ZAV takes options of its own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

// An option besides --help and --version.
struct CommandOption {
  std::string name;        // with its dashes, as typed: "--voice"
  std::string value_name;  // "NAME" when it takes a value (--voice NAME or --voice=NAME)
  std::string help;        // what it does, in a few words for --help
  // Takes the option and its value (empty for a plain option); returns why the value is
  // refused, or an empty text when it is taken.
  std::function<std::string(const std::string& value)> take;
};

struct CommandLine {
  std::string program;  // the command's name: "ZAV"
  std::string summary;  // what it does, the lines of --help under the usage line
  std::vector<CommandOption> options;
};

// What the arguments come to: run the program (no exit status), or end at once with the
// status after printing out on standard output and err on standard error.
struct CommandLineOutcome {
  std::optional<int> exit_status;
  std::string out;
  std::string err;
};

// --help and --version end at once with status 0; an unknown argument, a missing value or
// a refused one ends with the usage on standard error and status 2.
CommandLineOutcome read_command_line(const CommandLine&, const std::vector<std::string>& arguments);

// For main: reads argv and prints the outcome; the status to end with, or none to run.
std::optional<int> handle_command_line(const CommandLine&, int argc, char** argv);
