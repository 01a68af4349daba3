/*
 * Turns the unit files of the lesson directory into rows and renders them as an aligned text table
 * or as JSON. listed_units_here checks each file and looks up its title; unit_table and unit_json
 * then call the same cell functions on those rows, so both outputs carry the same texts. Titles go
 * through a SetListTitles map owned by the caller, which keeps a set list from being read twice.
 */
#include "units/unit_list.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "console/failure.h"
#include "console/files.h"
#include "units/cp437_text.h"
#include "units/set_titles.h"

namespace {

std::string unit_cell(const ListedUnit& unit) { return unit.file.unit_text; }
std::string title_cell(const ListedUnit& unit) { return unit.title.empty() ? "-" : unit.title; }
std::string layout_cell(const ListedUnit& unit) { return unit.report.layout(); }
std::string items_cell(const ListedUnit& unit) {
  return unit.report.loads ? std::to_string(unit.report.items) : "-";
}
std::string problems_cell(const ListedUnit& unit) {
  const int problems = unit.report.problems();
  return problems == 0 ? "none" : std::to_string(problems) + " (see check)";
}

constexpr ListColumn columns[] = {
    {"unit", true, unit_cell},   {"title", false, title_cell},       {"layout", false, layout_cell},
    {"items", true, items_cell}, {"problems", false, problems_cell},
};

// Characters shown, not bytes: the cells are UTF-8.
std::size_t width_of(const std::string& text) {
  std::size_t width = 0;
  // UTF-8 continuation bytes have 10 as their top two bits and are not counted: é is the two bytes
  // C3 A9, and only C3 adds to the width.
  for (char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

// The title of each unit from the set list of its range, each list read once.
std::string title_of(int unit_number, SetListTitles& lists) {
  const std::string name = set_list_of_unit(unit_number);
  auto found = lists.find(name);
  if (found == lists.end()) {
    std::string bytes;
    try {
      if (const auto existing = name_here(name))
        bytes = read_whole_file(*existing, most_small_file_bytes);
    } catch (const Failure&) {
      // an unreadable set list gives no titles, like a missing one
    }
    // Stored even when the list was missing or unreadable, so the next unit of the same range does
    // not try the file again.
    found = lists.emplace(name, unit_titles(bytes)).first;
  }
  const auto title = found->second.find(unit_number);
  return title == found->second.end() ? "" : cp437_to_utf8(title->second);
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  // Bytes from 0x80 up pass unchanged. The cast below matters for them: as negative chars they
  // would be escaped like control characters.
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::span<const ListColumn> list_columns() { return columns; }

std::vector<ListedUnit> listed_units_here() {
  std::vector<ListedUnit> units;
  SetListTitles lists;
  for (const UnitFileName& file : unit_files_here()) {
    ListedUnit unit{file, {}, {}};
    unit.report = check_unit_file(file.file_name, file.unit_text);
    const float number = unit.report.unit_number;
    // The number is a float: 2.5 fails the trunc test, NaN fails the comparisons, and the upper
    // bound keeps the cast to int in range. A unit that fails keeps its empty title.
    if (number >= 1 && number == std::trunc(number) && number < 1e9f)
      unit.title = title_of(int(number), lists);
    units.push_back(std::move(unit));
  }
  return units;
}

std::string unit_table(const std::vector<ListedUnit>& units, std::span<const ListColumn> shown) {
  std::vector<std::vector<std::string>> rows(1);
  for (const ListColumn& column : shown) rows[0].emplace_back(column.heading);
  for (const ListedUnit& unit : units) {
    rows.emplace_back();
    for (const ListColumn& column : shown) rows.back().push_back(column.cell(unit));
  }
  std::vector<std::size_t> widths(shown.size(), 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], width_of(row[c]));
  std::string table;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      // The widths were taken over these same rows, so the subtraction cannot go below zero: in a
      // column 5 wide, a cell of 2 gets 3 blanks.
      const std::string pad(widths[c] - width_of(row[c]), ' ');
      if (c) line += "  ";
      line += shown[c].right_aligned ? pad + row[c] : row[c] + pad;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    table += line + '\n';
  }
  return table;
}

std::string unit_json(const std::vector<ListedUnit>& units, std::span<const ListColumn> shown) {
  std::string json = "[";
  for (std::size_t u = 0; u < units.size(); ++u) {
    json += u ? ",\n {" : "\n {";
    for (std::size_t c = 0; c < shown.size(); ++c) {
      if (c) json += ", ";
      // Values go out as JSON strings, numbers included: 12 items is written as "12".
      json +=
          json_string(std::string(shown[c].heading)) + ": " + json_string(shown[c].cell(units[u]));
    }
    json += "}";
  }
  return json + "\n]\n";
}

std::string unit_title_here(int unit_number, SetListTitles& set_lists) {
  return title_of(unit_number, set_lists);
}

std::string json_text(const std::string& text) { return json_string(text); }
