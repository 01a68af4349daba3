#pragma once
// The unit files of the lesson directory (the current directory).
#include <optional>
#include <string>
#include <vector>

struct UnitFileName {
  std::string file_name;  // as it stands in the directory
  std::string unit_text;  // what stands between "UNIT" and ".DAT", letter case aside
};

// Every UNITn.DAT, whatever the letter case of its name and whatever it is (a FIFO or a
// directory in a unit's place is named too, for the reader to refuse), in the order of
// their numbers.
std::vector<UnitFileName> unit_files_here();

// The name of the file here that the drill opens for name: the exact name when it
// exists, else one that differs only in letter case; nothing when there is none.
std::optional<std::string> name_here(const std::string& name);

// The drill holds a unit number in single precision, exact up to seven digits: a
// larger one would be taken for its neighbour (and a multiple of 20, never rotated).
constexpr int most_unit_number = 9'999'999;

// A unit number given on the command line: a whole number from 1 to most_unit_number,
// written without leading zeros; nothing for anything else.
std::optional<int> unit_number_argument(const std::string& text);
// What is said when it is not one.
std::string not_a_unit_number(const std::string& text);
