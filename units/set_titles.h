#pragma once
// Unit titles in the set lists: which list holds a unit, its title there, and a list
// with one title put in.
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The set whose range, as the set menu names them, holds the unit: 1 for units 1 to
// 300 (the menu's 1 to 10 and the learner's own after them), 2 from 301, 3 from 401.
int set_of_unit(int unit_number);
// "setN.lst" of that set.
std::string set_list_of_unit(int unit_number);

// The unit a title names by its leading number (digits, then a blank or the end).
std::optional<int> title_unit_number(std::string_view title);

// The title of every unit a set list's bytes name, by number, its leading number dropped.
std::map<int, std::string> unit_titles(std::string_view list_bytes);
// The title of the unit in a set list's bytes (its leading number dropped); nothing
// when none begins with the unit's number.
std::optional<std::string> title_in_set_list(std::string_view list_bytes, int unit_number);

// A row of the set menu shows two titles, "N TITLE" each, in this many characters.
constexpr std::size_t row_room_for_two_titles = 80 - 4 - 2;

// The set list with "N TITLE" in place of the line of unit N, or added at the next free
// position of the menu (after the last line); every other line kept byte for byte. The
// title is code page 437. Raises Refusal (line 0) when it cannot be stored: too long to
// share its row with the title beside it, the menu's 20 positions full (naming the last
// title), or a list the drill could no longer read.
std::string set_list_with_title(std::string_view list_bytes, int unit_number,
                                const std::string& title);
