/*
 * Writes one unit file to standard output as tab-separated text that the importer can read back.
 * The unit is parsed in full and the output built in one string first, so a unit that cannot be
 * read prints nothing there, only its reason on standard error.
 */
#include <iostream>

#include "console/failure.h"
#include "console/files.h"
#include "lesson/readers/unit_file.h"
#include "units/cp437_text.h"
#include "units/failure_text.h"
#include "units/unit_directory.h"
#include "units/verbs.h"

namespace {

// A field the importer would otherwise read differently is quoted: one that begins
// with a quote, or with "#" at the start of a line (a comment there).
std::string field_text(const std::string& line, bool first) {
  const std::string text = cp437_to_utf8(line);
  // A quote further inside a field needs no care, since the importer looks for an opening quote
  // only where a field begins.
  if (text.empty() || !(text[0] == '"' || (first && text[0] == '#'))) return text;
  std::string quoted = "\"";
  // Inner quotes are doubled: "Hi" she said becomes """Hi"" she said".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

int run_export(const Invocation& call) {
  if (call.args.size() != 1) throw UsageError{"export takes one unit number N"};
  const auto number = unit_number_argument(call.args[0]);
  if (!number) {
    std::cerr << not_a_unit_number(call.args[0]) << '\n';
    return exit_status::refused;
  }
  const std::string name = unit_file_name(std::to_string(*number));
  UnitFile unit;
  try {
    unit = parse_unit_file(read_whole_file(name, most_unit_file_bytes));
  } catch (const Failure& failure) {
    std::cerr << "zav-units: " << name << ": " << failure_text(failure.number) << '\n';
    return exit_status::refused;
  }
  const bool three_lines = read_as_three_lines(unit.line_count);
  std::string out = "#separator:tab\n#html:false\n";
  for (const Item& item : unit.items) {
    out += field_text(item.english, true) + '\t' + field_text(item.spanish, false);
    if (three_lines) out += '\t' + field_text(item.phonetic, false);
    out += '\n';
  }
  std::cout << out;
  // The flush brings out a late write error, such as a full disk, so that it reaches the exit
  // status.
  return std::cout.flush() ? exit_status::clean : exit_status::refused;
}
