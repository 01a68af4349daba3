#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "console/echo.h"
#include "console/failure.h"
#include "console/files.h"
#include "lesson/readers/unit_file.h"
#include "units/cp437_text.h"
#include "units/failure_text.h"
#include "units/file_writing.h"
#include "units/set_titles.h"
#include "units/source_text.h"
#include "units/unit_directory.h"
#include "units/unit_import.h"
#include "units/verbs.h"

namespace {

struct ImportRequest {
  std::string file;  // as given; "-" is standard input
  std::string number_text;
  std::optional<std::string> title;
  bool force = false;
  bool spanish_first = false;  // the file's columns are Spanish, English
};

ImportRequest request_of(std::span<const std::string> args) {
  ImportRequest request;
  std::vector<std::string> operands;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--force") {
      request.force = true;
    } else if (args[k] == "--spanish-first") {
      request.spanish_first = true;
    } else if (args[k] == "--title") {
      if (k + 1 >= args.size()) throw UsageError{"--title needs the title"};
      request.title = args[++k];
    } else if (args[k].starts_with("--")) {
      throw UsageError{"import does not know " + echoed(args[k])};
    } else {
      operands.push_back(args[k]);
    }
  }
  if (operands.size() != 2) throw UsageError{"import takes a FILE and a unit number N"};
  request.file = operands[0];
  request.number_text = operands[1];
  return request;
}

// Twenty items fit in a few kilobytes; anything far larger (or endless, like a device)
// is not a unit.
constexpr std::size_t largest_input = 1 << 20;

// The bytes of the file named on the command line; nothing, with errno set, when it
// cannot be read, and more than largest_input bytes when it is too large.
std::optional<std::string> read_input(const std::string& file,
                                      const std::filesystem::path& caller_dir) {
  std::ifstream named;
  if (file != "-") {
    named.open(caller_dir / file, std::ios::binary);
    if (!named) return std::nullopt;
  }
  std::istream& in = file == "-" ? std::cin : named;
  std::string bytes(largest_input + 1, '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(std::size_t(in.gcount()));
  return bytes;
}

}  // namespace

int run_import(const Invocation& call) {
  const ImportRequest request = request_of(call.args);
  const std::string shown = request.file == "-" ? "<stdin>" : echoed(request.file);
  const auto number = unit_number_argument(request.number_text);
  if (!number) {
    std::cerr << not_a_unit_number(request.number_text) << '\n';
    return exit_status::refused;
  }
  const std::string unit_text = std::to_string(*number);
  const std::string unit_name = unit_file_name(unit_text);
  const auto input = read_input(request.file, call.caller_dir);
  if (!input) {
    std::cerr << shown << ": cannot be read: " << std::strerror(errno) << '\n';
    return exit_status::refused;
  }
  if (input->size() > largest_input) {
    std::cerr << shown << ": over " << (largest_input >> 20) << " MB, far more than a unit holds\n";
    return exit_status::refused;
  }
  // From the look at what is there to the last write, no drill or other import writes
  // between: every unit and title written stays.
  const DirectoryTurn turn;
  if (!turn_held(turn)) return exit_status::refused;
  if (const auto existing = name_here(unit_name); existing && !request.force) {
    std::cerr << "zav-units: " << echoed(*existing)
              << " already exists; add --force to replace it\n";
    return exit_status::refused;
  }
  ImportedUnit unit;
  std::string list_name, list_bytes;
  try {
    unit = import_unit(*input, *number, request.spanish_first);
    if (request.title) {
      // The list the drill reads, whatever the letter case of its name.
      const auto existing = name_here(set_list_of_unit(*number));
      list_name = existing.value_or(set_list_of_unit(*number));
      const std::string title = field_to_cp437(from_utf8(*request.title, 0), 0);
      const std::string old_list =
          existing ? read_whole_file(list_name, most_small_file_bytes) : "";
      list_bytes = set_list_with_title(old_list, *number, title);
    }
  } catch (const Refusal& refusal) {
    if (refusal.line > 0)
      std::cerr << shown << ':' << refusal.line << ": " << refusal.reason << '\n';
    else
      std::cerr << "zav-units: " << (request.title ? "--title: " : "") << refusal.reason << '\n';
    return exit_status::refused;
  }
  if (!written(unit_name, unit.bytes) || (request.title && !written(list_name, list_bytes)))
    return exit_status::refused;
  std::cout << unit_name << ": 20 items from " << form_name(unit.form)
            << (written_with_three_lines(float(*number)) ? ", three lines each"
                                                         : ", two lines each");
  if (request.title) std::cout << "; its title in " << list_name;
  std::cout << '\n';
  for (const std::string& note : unit.notes) std::cout << "note: " << note << '\n';
  return exit_status::clean;
}
