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

// Raises Refusal (line and reason) for anything the drill could not use as it stands.
ImportedUnit import_unit(std::string_view file_bytes, int unit_number);
