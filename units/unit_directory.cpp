#include "units/unit_directory.h"

#include <algorithm>
#include <filesystem>

#include "console/echo.h"
#include "console/files.h"
#include "console/number.h"

std::vector<UnitFileName> unit_files_here() {
  std::vector<UnitFileName> units;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(".", failed)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= 8 || !same_but_case(name.substr(0, 4), "UNIT") ||
        !same_but_case(name.substr(name.size() - 4), ".DAT"))
      continue;
    units.push_back({name, name.substr(4, name.size() - 8)});
  }
  std::sort(units.begin(), units.end(), [](const UnitFileName& a, const UnitFileName& b) {
    const float x = text_to_number(a.unit_text), y = text_to_number(b.unit_text);
    return x != y ? x < y : a.file_name < b.file_name;
  });
  return units;
}

std::optional<std::string> name_here(const std::string& name) {
  const std::string found = existing_name(name);
  std::error_code failed;
  if (std::filesystem::exists(found, failed)) return found;
  return std::nullopt;
}

std::optional<int> unit_number_argument(const std::string& text) {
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
