#pragma once
// The lines of the title and menu boxes, all starting at column 15.
#include <string>
#include <string_view>

std::string box_edge();
std::string box_side();
std::string box_text(std::string_view between);  // "SS" + text + "SS", 51 columns in all
