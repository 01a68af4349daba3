#pragma once
// Reading number and text fields from a file's bytes by the settings file rules
// (also used for GO.DAT).
#include <cstddef>
#include <string>
#include <string_view>

class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  // Each raises error 62 when the field would begin at the end of the file.
  float number_field();
  std::string text_field();
  bool at_end() const { return pos_ >= bytes_.size(); }

 private:
  void skip_blanks();
  void start_field();
  std::string_view bytes_;
  std::size_t pos_ = 0;
};
