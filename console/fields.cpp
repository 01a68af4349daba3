/*
 * Moves one position forward through the bytes, a field per call: leading blanks are skipped, the
 * field is gathered and its separator consumed. Number and text calls share that position, so they
 * must follow the order of the fields.
 */
#include "console/fields.h"

#include "console/failure.h"
#include "console/number.h"

void FieldReader::skip_blanks() {
  // A line feed that follows no carriage return separates nothing: it counts as a blank.
  while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\n')) ++pos_;
}

void FieldReader::start_field() {
  // Blanks go first, so trailing spaces or line feeds count as the end, although at_end() was
  // still false before them.
  skip_blanks();
  if (at_end()) throw Failure{error::input_past_end};
}

// After a field: blanks, then one comma or one carriage return with its line feed.
static void consume_separator(std::string_view bytes, std::size_t& pos) {
  while (pos < bytes.size() && bytes[pos] == ' ') ++pos;
  if (pos >= bytes.size()) return;
  // One separator at most is taken, so "a,,b" read as text gives "a", an empty field and "b".
  if (bytes[pos] == ',') {
    ++pos;
  } else if (bytes[pos] == '\r') {
    ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
}

float FieldReader::number_field() {
  start_field();
  std::string text;
  while (pos_ < bytes_.size()) {
    char ch = bytes_[pos_];
    // A space ends a number but not unquoted text: "12 34" is two number fields.
    if (ch == ',' || ch == ' ' || ch == '\r') break;
    if (ch != '\n') text += ch;
    ++pos_;
  }
  consume_separator(bytes_, pos_);
  return text_to_number(text);
}

std::string FieldReader::text_field() {
  start_field();
  std::string text;
  if (bytes_[pos_] == '"') {
    // Commas and carriage returns inside quotes are kept; without a closing quote the field runs
    // to the end.
    std::size_t close = bytes_.find('"', pos_ + 1);
    std::size_t end = close == std::string_view::npos ? bytes_.size() : close;
    text = bytes_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = close == std::string_view::npos ? bytes_.size() : close + 1;
  } else {
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != '\r') {
      if (bytes_[pos_] != '\n') text += bytes_[pos_];
      ++pos_;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  consume_separator(bytes_, pos_);
  return text;
}
