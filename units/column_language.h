#pragma once
// Which column of a file to import reads as Spanish: the signs are Spanish letters and
// marks, Spanish and English function words, and the endings and letters each language
// favours. A file with Spanish first is refused rather than swapped unasked.
#include <optional>
#include <vector>

#include "units/import_source.h"

// The line of the item whose English field reads most clearly as Spanish, when the
// English fields as a whole read as Spanish and the Spanish fields as English; nothing
// when the columns stand as they should or the signs are too few to tell.
std::optional<int> spanish_in_english_column(const std::vector<SourceItem>& items);
