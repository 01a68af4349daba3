#pragma once
// The items of a file to import, in whichever of its forms the content shows:
// tab-separated lines (with the "#" header lines of a flash-card notes export),
// CSV with quoted fields (comma or semicolon), or blocks of lines between blank lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/source_text.h"

enum class SourceForm { tab_separated, comma_separated, semicolon_separated, blocks };

struct SourceField {
  std::u32string text;
  int line = 0;
};

struct SourceItem {
  SourceField english;
  SourceField spanish;
  std::optional<SourceField> phonetic;  // left out: the phonetic rules make it
};

struct ImportSource {
  SourceForm form = SourceForm::blocks;
  std::vector<SourceItem> items;
  int last_line = 0;  // the file's last line, where a missing item is missed
};

// Raises Refusal naming the line of anything it cannot take as items.
ImportSource parse_import_source(std::string_view bytes);

std::string_view form_name(SourceForm);
