/*
 * Turns a file operation's error number into words by a linear search of a small table. The number
 * follows in brackets, so the message can still be matched with the drill's.
 */
#include "units/failure_text.h"

#include "console/failure.h"

namespace {

struct Meaning {
  int number;
  const char* words;
};

constexpr Meaning meanings[] = {
    {error::file_not_found, "not found"},
    {error::bad_file_name, "not a name a file can have"},
    {error::write_protected, "write-protected or on a read-only disk"},
    {error::disk_full, "the disk is full"},
    {error::device_io, "the device failed"},
    {error::access_denied, "access refused"},
    {error::path_not_found, "the directory is not there"},
    {error::too_many_files, "too many files are open"},
    {error::input_past_end, "it ends too soon"},
    {error::subscript_out_of_range, "it is too long"},
};

}  // namespace

std::string failure_text(int error_number) {
  for (const Meaning& meaning : meanings)
    if (meaning.number == error_number)
      return std::string(meaning.words) + " (error " + std::to_string(error_number) + ")";
  // A number the table does not list still gives a usable message, with the number alone.
  return "error " + std::to_string(error_number);
}
