/*
 * Reads a set's titles from its list file into the caller's list and returns how many were stored.
 */
#include "lesson/readers/set_list.h"

#include "console/fields.h"
#include "console/files.h"

std::string set_list_name(const std::string& set_text) { return "set" + set_text + ".lst"; }

int parse_set_list(std::string_view bytes, TitleList& titles) {
  FieldReader reader(bytes);
  int count = 0;
  // Stops at a full list, leaving further titles unread; entries from count on keep what they
  // held.
  while (count < int(titles.size())) {
    titles[count++] = reader.text_field();  // 62 when nothing is left to read
    if (reader.at_end()) break;
  }
  return count;
}

std::string read_set_list_bytes(const std::string& set_text) {
  return read_whole_file(set_list_name(set_text), most_small_file_bytes);
}

int read_set_list(const std::string& set_text, TitleList& titles) {
  return parse_set_list(read_set_list_bytes(set_text), titles);
}
