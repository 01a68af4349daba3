#pragma once
// Whether the drill can ever accept an answer, decided by the drill's own handling of
// a typed entry.
#include <optional>
#include <string>

// Why no entry the learner can type ever matches this answer (a unit-file line with
// its note cut off, code page 437), in words; nothing when one does.
std::optional<std::string> why_untypeable(const std::string& answer);
