/*
 * Turns the program's arguments into a decision: run on, or end with a status after printing some
 * text. The parsing builds its result as strings and leaves all printing to the wrapper that main
 * calls. Arguments are taken strictly left to right and each option acts as it is met, so those
 * ahead of a --help or a mistake have already had their effect.
 */
#include "console/command_line.h"

#include <algorithm>
#include <cstdio>

#include "console/echo.h"

#ifndef ZAV_VERSION
#define ZAV_VERSION "unknown"
#endif

namespace {

struct Listed {
  std::string left;  // "--voice NAME"
  std::string help;
};

std::vector<Listed> listed_options(const CommandLine& command) {
  std::vector<Listed> listed;
  for (const CommandOption& option : command.options)
    listed.push_back(
        {option.value_name.empty() ? option.name : option.name + " " + option.value_name,
         option.help});
  // These two are not in command.options: read_command_line tests for them before it searches the
  // table, so a table option of the same name would not be reached.
  listed.push_back({"-h, --help", "show this help and end"});
  listed.push_back({"--version", "show the version and end"});
  return listed;
}

std::string usage(const CommandLine& command) {
  std::string text = "Usage: " + command.program + " [OPTION]...\n";
  if (!command.summary.empty()) text += command.summary + "\n";
  text += "\nOptions:\n";
  const std::vector<Listed> listed = listed_options(command);
  // The widest left column is found first so the help texts line up. If "--voice NAME" (12) is the
  // widest, "--version" (9) is followed by 12 - 9 + 2 = 5 spaces.
  std::size_t width = 0;
  for (const Listed& option : listed) width = std::max(width, option.left.size());
  for (const Listed& option : listed)
    text +=
        "  " + option.left + std::string(width - option.left.size() + 2, ' ') + option.help + "\n";
  return text;
}

CommandLineOutcome refused(const CommandLine& command, const std::string& why) {
  return {2, "", command.program + ": " + why + "\n" + usage(command)};
}

const CommandOption* find_option(const CommandLine& command, const std::string& name) {
  for (const CommandOption& option : command.options)
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace

CommandLineOutcome read_command_line(const CommandLine& command,
                                     const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") return {0, usage(command), ""};
    if (argument == "--version") return {0, command.program + " " + ZAV_VERSION + "\n", ""};
    const std::size_t equals = argument.find('=');
    // Only an argument with two dashes is split, and at its first '=': "--voice=a=b" gives the
    // value "a=b".
    const bool joined = argument.starts_with("--") && equals != std::string::npos;
    const std::string name = joined ? argument.substr(0, equals) : argument;
    const CommandOption* option = find_option(command, name);
    if (!option) return refused(command, "unknown argument '" + echoed(argument) + "'");
    std::string value;
    if (option->value_name.empty()) {
      if (joined) return refused(command, "option '" + name + "' takes no value");
    } else if (joined) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is the value whatever it looks like, even "--help"; stepping i keeps it
      // from being read again as an option.
      value = arguments[++i];
    } else {
      return refused(command, "option '" + name + "' needs a value (" + option->value_name + ")");
    }
    if (std::string why = option->take(value); !why.empty())
      return refused(command, "option '" + name + "': '" + echoed(value) + "' refused: " + why);
  }
  return {};
}

std::optional<int> handle_command_line(const CommandLine& command, int argc, char** argv) {
  // With argc 0 there is no program name to skip, and min keeps the range empty instead of
  // backwards.
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  const CommandLineOutcome outcome = read_command_line(command, arguments);
  std::fputs(outcome.out.c_str(), stdout);
  std::fputs(outcome.err.c_str(), stderr);
  return outcome.exit_status;
}
