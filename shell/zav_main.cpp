// ZAV: the start command. Chooses the lesson directory, fills it on first use, and runs
// the lesson program there in its own place.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/command_line.h"
#include "console/echo.h"
#include "console/program_dir.h"
#include "lesson/readers/editions.h"
#include "lesson/readers/lesson_directory.h"
#include "speech/speech_settings.h"

namespace {

// A new edition of the shipped lessons reaches the learner's unchanged copies in the
// current directory before the drill starts; what was done is one line on standard error.
void update_lessons(const std::string& program_dir) {
  const std::string shipped = shipped_lessons_dir(program_dir);
  if (shipped.empty()) return;  // nothing shipped to update from
  const std::string path = editions_path(shipped);
  const std::optional<std::string> record = read_editions_record(path);
  // A stamp is only ever made under a record that was read whole.
  if (record && looked_under(*record)) return;
  const std::optional<Editions> editions = record ? parse_editions(*record) : std::nullopt;
  if (!editions) {
    std::fprintf(stderr, "ZAV: cannot read %s; the lessons were not checked for a new edition\n",
                 path.c_str());
    return;
  }
  const std::string message = edition_message(bring_to_current_edition(*editions, shipped, {}));
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // The options of ZAV besides --help and --version: each is taken before PALIMO starts.
  std::optional<SpeechSettings> speech;
  const CommandLine command{
      "ZAV",
      "Starts the Spanish phrase-translation drill: in the current directory when it holds\n"
      "ZAV.DAT or a unit file, otherwise in the lesson directory\n"
      "${XDG_DATA_HOME:-~/.local/share}/zav, filled from the shipped lessons on first use.\n"
      "Lesson files as an earlier version shipped them are brought to the new edition.\n"
      "The manual page ZAV(1) tells more.",
      speech_options(speech)};
  if (auto status = handle_command_line(command, argc, argv)) return *status;
  // Through the environment, speech lasts across the hand-over to NOTAS2 and back.
  if (speech) ::setenv(speech_variable_name, speech_variable(*speech).c_str(), 1);

  const std::string program_dir = running_program_dir();
  try {
    // PALIMO and the shipped lessons are found from there, never from the current directory.
    if (program_dir.empty()) throw LaunchFailure{"find", "the directory of ZAV", ENOENT};
    const std::string dir = chosen_lesson_dir(program_dir);
    if (::chdir(dir.c_str()) != 0) throw LaunchFailure{"enter", dir, errno};
    update_lessons(program_dir);
    const std::string palimo = program_dir + "/PALIMO";
    char* const arguments[] = {const_cast<char*>("PALIMO"), nullptr};
    ::execv(palimo.c_str(), arguments);
    throw LaunchFailure{"start", palimo, errno};
  } catch (const LaunchFailure& failure) {
    std::fprintf(stderr, "ZAV: cannot %s %s: %s\n", failure.doing.c_str(),
                 echoed(failure.path).c_str(), std::strerror(failure.error));
    return 1;
  }
}
