#pragma once
// The words for a file operation's error number, with the number the drill shows.
#include <string>

std::string failure_text(int error_number);
