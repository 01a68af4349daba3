/*
 * Finds the unit files of the current directory and checks unit numbers given as text. File names
 * are matched without regard to letter case, and the list comes back in number order whatever
 * order the directory gives.
 */
#include "units/unit_directory.h"

#include <algorithm>
#include <filesystem>

#include "console/echo.h"
#include "console/files.h"
#include "console/number.h"

std::vector<UnitFileName> unit_files_here() {
  // Each with its number, read once rather than at every comparison.
  std::vector<std::pair<float, UnitFileName>> found;
  std::error_code failed;
  // With the error code, a directory that cannot be opened gives an empty list, not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(".", failed)) {
    const std::string name = entry.path().filename().string();
    // "UNIT.DAT" is 8 characters with nothing between, hence more than 8; "UNIT12.DAT" has 10 and
    // leaves "12".
    if (name.size() <= 8 || !same_but_case(name.substr(0, 4), "UNIT") ||
        !same_but_case(name.substr(name.size() - 4), ".DAT"))
      continue;
    std::string unit_text = name.substr(4, name.size() - 8);
    const float number = text_to_number(unit_text);
    found.push_back({number, {name, std::move(unit_text)}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    // Equal numbers fall back to the file name, so their order does not hang on the directory's.
    return a.first != b.first ? a.first < b.first : a.second.file_name < b.second.file_name;
  });
  std::vector<UnitFileName> units;
  units.reserve(found.size());
  for (auto& [number, unit] : found) units.push_back(std::move(unit));
  return units;
}

std::optional<std::string> name_here(const std::string& name) {
  const std::string found = existing_name(name);
  std::error_code failed;
  if (std::filesystem::exists(found, failed)) return found;
  return std::nullopt;
}

std::optional<int> unit_number_argument(const std::string& text) {
  // At most nine digits keep stoi below within an int; the test for a first 0 refuses both "0" and
  // "007".
  if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int number = std::stoi(text);
  return number <= most_unit_number ? std::optional(number) : std::nullopt;
}

std::string not_a_unit_number(const std::string& text) {
  return "zav-units: the unit number \"" + echoed(text) + "\" is not a whole number from 1 to " +
         std::to_string(most_unit_number);
}
