#pragma once
// The ways control leaves an operation from deep inside; only the run loops catch them.
#include <string>

// A failing file, console or sound operation, carrying its error number.
struct Failure {
  int number;
};

// The program ends: X, Ctrl+C ("*Break*" shown) or a signal that asks it to stop.
struct EndProgram {
  bool after_break = false;
};

// Error numbers used in more than one place.
namespace error {
constexpr int illegal_function_call = 5;
constexpr int subscript_out_of_range = 9;
constexpr int division_by_zero = 11;
constexpr int file_not_found = 53;
constexpr int device_io = 57;
constexpr int disk_full = 61;
constexpr int input_past_end = 62;
constexpr int bad_file_name = 64;
constexpr int too_many_files = 67;
constexpr int write_protected = 70;
constexpr int disk_not_ready = 71;
constexpr int disk_media = 72;
constexpr int access_denied = 75;
constexpr int path_not_found = 76;
}  // namespace error
