// The command line: --help, --version, options with and without values, usage errors.
#include <gtest/gtest.h>

#include "console/command_line.h"

namespace {

// A command with one plain option and one that takes a value, recording what it was given.
struct Recorded {
  bool flag = false;
  std::string level;
  // The options' actions hold a pointer to this object, so it must outlive the command and must
  // not be moved or copied away from it.
  CommandLine command() {
    return {"TOOL",
            "Does one thing.",
            {{"--flag", "", "a plain option",
              [this](const std::string&) {
                flag = true;
                return std::string();
              }},
             {"--level", "N", "a number", [this](const std::string& value) {
                // The empty text needs its own test: find_first_not_of finds nothing in it and
                // would let it pass as a number. The "--level=" case below depends on this.
                if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
                  return std::string("not a number");
                // Stored only after the check, so a refused value leaves level as it was.
                level = value;
                return std::string();
              }}}};
  }
};

TEST(CommandLine, HelpAndVersionPrintToStandardOutputAndEnd) {
  Recorded recorded;
  const CommandLine command = recorded.command();
  for (const char* asked : {"--help", "-h"}) {
    const CommandLineOutcome help = read_command_line(command, {asked});
    EXPECT_EQ(help.exit_status, 0) << asked;
    EXPECT_EQ(help.err, "") << asked;
    // Only the beginning is fixed here; the option lines after it are looked for one by one.
    EXPECT_TRUE(help.out.starts_with("Usage: TOOL [OPTION]...\nDoes one thing.\n")) << asked;
    // Every option is listed, values named, help texts in one column.
    EXPECT_NE(help.out.find("\n  --flag      a plain option\n"), std::string::npos) << help.out;
    // The longest entry, "-h, --help", has 10 characters and two blanks follow it, so each help
    // text starts 12 characters after the indent: "--level N" has 9 and gets three blanks.
    EXPECT_NE(help.out.find("\n  --level N   a number\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  -h, --help  show this help and end\n"), std::string::npos);
    EXPECT_NE(help.out.find("\n  --version   show the version and end\n"), std::string::npos);
  }

  const CommandLineOutcome version = read_command_line(command, {"--version"});
  EXPECT_EQ(version.exit_status, 0);
  // The version itself is not compared, so a new one does not break the test.
  EXPECT_TRUE(version.out.starts_with("TOOL ")) << version.out;
  EXPECT_EQ(version.out.back(), '\n');
  EXPECT_EQ(version.err, "");
}

TEST(CommandLine, NoArgumentsRunsTheProgram) {
  Recorded recorded;
  const CommandLineOutcome outcome = read_command_line(recorded.command(), {});
  // No exit status means that the program goes on; 0 and 2 both end it.
  EXPECT_EQ(outcome.exit_status, std::nullopt);
  EXPECT_EQ(outcome.out + outcome.err, "");
}

TEST(CommandLine, OptionsAndTheirValuesAreTaken) {
  struct Case {
    std::vector<std::string> arguments;
    bool flag;
    std::string level;
  };
  const Case cases[] = {
      {{"--flag"}, true, ""},
      {{"--level", "12"}, false, "12"},
      {{"--level=7", "--flag"}, true, "7"},
  };
  for (const Case& c : cases) {
    // A new record for each case, so that a flag set by one case cannot satisfy the next.
    Recorded recorded;
    const CommandLineOutcome outcome = read_command_line(recorded.command(), c.arguments);
    EXPECT_EQ(outcome.exit_status, std::nullopt) << c.arguments[0];
    EXPECT_EQ(recorded.flag, c.flag) << c.arguments[0];
    EXPECT_EQ(recorded.level, c.level) << c.arguments[0];
  }
}

// Two kinds of refusal meet here: those of the reader (unknown argument, value missing or not
// wanted) and those of the option's own action, whose text follows "refused:". "--level" alone
// lacks a value, while "--level=" gives an empty one, which reaches the action.
TEST(CommandLine, AnythingElseIsAUsageErrorOnStandardError) {
  struct Case {
    std::vector<std::string> arguments;
    std::string why;
  };
  const Case cases[] = {
      {{"--bogus"}, "TOOL: unknown argument '--bogus'\n"},
      {{"lesson"}, "TOOL: unknown argument 'lesson'\n"},
      {{"-x"}, "TOOL: unknown argument '-x'\n"},
      // Outside text is shown escaped and cut: no control character reaches the terminal.
      {{"--\x1b[2J\x9b"}, "TOOL: unknown argument '--\\e[2J\\x9B'\n"},
      {{"--level", std::string(200, 'x')},
       "TOOL: option '--level': '" + std::string(80, 'x') + "…' refused: not a number\n"},
      {{"--help=yes"}, "TOOL: unknown argument '--help=yes'\n"},
      {{"--flag=1"}, "TOOL: option '--flag' takes no value\n"},
      {{"--level"}, "TOOL: option '--level' needs a value (N)\n"},
      {{"--level", "ten"}, "TOOL: option '--level': 'ten' refused: not a number\n"},
      {{"--level="}, "TOOL: option '--level': '' refused: not a number\n"},
      // The first refusal ends the reading, before a later --help.
      {{"--bogus", "--help"}, "TOOL: unknown argument '--bogus'\n"},
  };
  for (const Case& c : cases) {
    Recorded recorded;
    const CommandLineOutcome outcome = read_command_line(recorded.command(), c.arguments);
    EXPECT_EQ(outcome.exit_status, 2) << c.why;
    EXPECT_EQ(outcome.out, "") << c.why;
    // The reason comes first and the usage line straight after it; whatever follows is left open.
    EXPECT_TRUE(outcome.err.starts_with(c.why + "Usage: TOOL [OPTION]...\n")) << outcome.err;
  }
}

}  // namespace
