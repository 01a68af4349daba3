#pragma once
// A unit file made from a file to import: the checks that refuse it, and its bytes.
#include <string>
#include <string_view>
#include <vector>

#include "core/lesson.h"
#include "units/import_source.h"

struct ImportedUnit {
  SourceForm form = SourceForm::blocks;
  std::string bytes;               // the unit file, code page 437, CR LF
  std::vector<std::string> notes;  // what was done that the learner may not expect
};

// Raises Refusal (line and reason) for anything the drill could not use as it stands:
// a header row, Spanish in the first column (unless spanish_first says the columns are
// Spanish, English), an answer that cannot be typed. Card markup is taken out, with a note.
ImportedUnit import_unit(std::string_view file_bytes, int unit_number, bool spanish_first = false);
