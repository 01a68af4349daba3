#pragma once
// The markup of flash-card exports in a field: media ("[sound:rojo.mp3]") and cloze
// deletions ("{{c1::uno}}", "{{c1::uno::a number}}").
#include <string>
#include <vector>

// The field as the drill can use it: media left out (the drill plays no files), a cloze
// deletion read as its text (what the card shows once it is answered). What was done is
// added to notes, one line each.
std::u32string without_card_markup(const std::u32string& text, std::vector<std::string>& notes);
