/*
 * Brings shipped lesson files to the edition of the installed package, or with --check only tells
 * what would change. The arguments become an UpdateRequest, the editions record is read and
 * parsed, and bring_to_current_edition does the work and returns the report printed here. A wrong
 * command line throws UsageError; other refusals go to cerr with exit status 1.
 */
#include <iostream>

#include "console/program_dir.h"
#include "lesson/readers/editions.h"
#include "lesson/readers/unit_file.h"
#include "units/failure_text.h"
#include "units/unit_directory.h"
#include "units/verbs.h"

namespace {

// A unit number names its unit file; anything else is taken as a file name.
std::string forced_name(const std::string& argument) {
  return unit_number_argument(argument) ? unit_file_name(argument) : argument;
}

}  // namespace

int run_update(const Invocation& call) {
  UpdateRequest request;
  for (std::size_t k = 0; k < call.args.size(); ++k) {
    if (call.args[k] == "--check") {
      request.check_only = true;
    } else if (call.args[k] == "--force") {
      // Tested before ++k below, which would otherwise step past the last argument.
      if (k + 1 == call.args.size()) throw UsageError{"--force needs a unit number or file name"};
      request.forced.insert(forced_name(call.args[++k]));
    } else {
      throw UsageError{"update does not know " + call.args[k]};
    }
  }
  const std::string program_dir = running_program_dir();
  const std::string shipped = shipped_lessons_dir(program_dir);
  const std::string record = editions_path(shipped);
  // No shipped directory, no record read and a record that does not parse all leave editions
  // empty, so one message covers the three.
  const std::optional<std::string> bytes =
      shipped.empty() ? std::nullopt : read_editions_record(record);
  const std::optional<Editions> editions = bytes ? parse_editions(*bytes) : std::nullopt;
  if (!editions) {
    std::cerr << "zav-units: no record of the shipped lessons' editions beside " << program_dir
              << " (" << record << "); reinstall the package\n";
    return exit_status::refused;
  }
  // Forced names are looked up before the update starts, so one misspelt name refuses the whole
  // request.
  for (const std::string& name : request.forced) {
    if (editions->files.contains(name)) continue;
    std::cerr << "zav-units: " << name << " is not a shipped lesson file\n";
    return exit_status::refused;
  }
  const EditionReport report = bring_to_current_edition(*editions, shipped, request);
  const char* done =
      request.check_only ? ": would be updated to edition " : ": updated to edition ";
  for (const std::string& name : report.updated)
    std::cout << name << done << report.edition << '\n';
  for (const std::string& name : report.kept)
    std::cout << name << ": kept as changed here; zav-units update --force " << name
              << " takes the shipped one\n";
  for (const auto& [name, number] : report.failed)
    std::cerr << "zav-units: " << name << ": not updated: " << failure_text(number) << '\n';
  std::cout << "edition " << report.edition << ": " << report.updated.size()
            << (request.check_only ? " to update, " : " updated, ") << report.kept.size()
            << " kept as changed here\n";
  // With --check, a file still to update gives status 1, so a script can tell from the status
  // alone. Files kept as changed here do not affect it.
  const bool pending = request.check_only && !report.updated.empty();
  return report.failed.empty() && !pending ? exit_status::clean : exit_status::refused;
}
