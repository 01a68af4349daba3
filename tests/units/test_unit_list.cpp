// The list of units: aligned by characters shown, and the same cells as JSON.
#include <gtest/gtest.h>

#include "units/unit_list.h"

namespace {

ListedUnit listed(const std::string& unit_text, const std::string& bytes,
                  const std::string& title) {
  // The report comes from check_unit itself, so the layout, items and problems cells follow from
  // the bytes given.
  return {{"UNIT" + unit_text + ".DAT", unit_text}, check_unit(unit_text, bytes), title};
}

std::string lines(int count) {
  std::string bytes;
  for (int k = 0; k < count; ++k) bytes += "a\r\n";
  return bytes;
}

TEST(UnitList, ColumnsAlignByCharactersAndProblemsShow) {
  // The rows are printed in the order given, not by number. "Los días" has 8 characters but 9
  // bytes in UTF-8, so padding by bytes would push its later cells out of line. An empty title
  // shows as "-".
  const std::vector<ListedUnit> units = {listed("7", lines(60), "Los días"),
                                         listed("301", lines(40), ""),
                                         listed("12", lines(3), "Broken")};
  EXPECT_EQ(unit_table(units, list_columns()),
            "unit  title     layout         items  problems\n"
            "   7  Los días  three lines       20  none\n"
            " 301  -         two lines         20  none\n"
            "  12  Broken    does not load      -  1 (see check)\n");
  // Quotes inside a title must be escaped, and the item count stays a string, as in the table's
  // cell.
  EXPECT_EQ(unit_json({listed("5", lines(60), "Say \"hi\"")}, list_columns()),
            "[\n {\"unit\": \"5\", \"title\": \"Say \\\"hi\\\"\", \"layout\": \"three lines\", "
            "\"items\": \"20\", \"problems\": \"none\"}\n]\n");
}

}  // namespace
