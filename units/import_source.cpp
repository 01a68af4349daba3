/*
 * Turns the bytes of a file into items of two or three fields. The lines are read first for "#"
 * headers; a separator named there settles the form, and otherwise the content does, tried in the
 * order tabs, blocks, semicolons, commas. Delimited forms go through records and lose their
 * skipped columns, blocks go by runs of lines, and both end in the same check of the field count.
 * HTML is reduced to text last, and any line that does not fit raises a Refusal.
 */
#include "units/import_source.h"

#include <algorithm>

#include "console/echo.h"
#include "units/html_text.h"

namespace {

using Lines = std::vector<SourceLine>;

// An empty line counts as blank too, since all_of holds for an empty range.
bool is_blank_line(const std::u32string& text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U' ' || c == U'\t'; });
}

bool is_comment(const std::u32string& text) { return !text.empty() && text[0] == U'#'; }

// What the "#" lines at the top of a notes export ask for.
struct Headers {
  // Left empty when no header names a separator, and the form is then judged from the content.
  std::optional<char32_t> separator;
  bool html = false;
  std::vector<int> skipped_columns;  // 1 up: guid, note type, deck and tags columns
};

std::u32string lower_ascii(std::u32string text) {
  for (char32_t& c : text)
    if (c >= U'A' && c <= U'Z') c += 32;
  return text;
}

std::optional<char32_t> separator_named(const std::u32string& value) {
  const std::u32string name = lower_ascii(value);
  if (name == U"tab" || name == U"\t") return U'\t';
  if (name == U"comma" || name == U",") return U',';
  if (name == U"semicolon" || name == U";") return U';';
  if (name == U"pipe" || name == U"|") return U'|';
  if (name == U"colon" || name == U":") return U':';
  if (name == U"space" || name == U" ") return U' ';
  return std::nullopt;
}

std::optional<int> whole_number(const std::u32string& text) {
  // Four digits at most keep the sum far from overflow. A 0 is accepted but matches no column, as
  // columns count from 1.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int n = 0;
  for (char32_t c : text) {
    if (c < U'0' || c > U'9') return std::nullopt;
    n = n * 10 + int(c - U'0');
  }
  return n;
}

// Reads the "#name:value" lines before the first item; other "#" lines are comments.
Headers read_headers(const Lines& lines) {
  Headers headers;
  for (const SourceLine& line : lines) {
    if (is_blank_line(line.text)) continue;
    // The first line that is neither blank nor a comment ends the headers, so a "#" line further
    // down cannot change how the file is read.
    if (!is_comment(line.text)) break;
    const std::size_t colon = line.text.find(U':');
    if (colon == std::u32string::npos) continue;
    // The first colon divides the line, which lets the value be a colon itself: "#separator::"
    // names ":". The "#" at position 0 puts any colon at 1 or later, so the length cannot wrap.
    const std::u32string name = lower_ascii(line.text.substr(1, colon - 1));
    const std::u32string value = line.text.substr(colon + 1);
    if (name == U"separator") {
      // An unknown separator is refused, while a header with an unknown name is passed over like a
      // comment.
      headers.separator = separator_named(value);
      if (!headers.separator)
        throw Refusal{line.number,
                      "the separator \"" + echoed(to_utf8(value)) +
                          "\" is not one of tab, comma, semicolon, pipe, colon, space"};
    } else if (name == U"html") {
      headers.html = lower_ascii(value) == U"true";
    } else if (name == U"guid column" || name == U"notetype column" || name == U"deck column" ||
               name == U"tags column") {
      if (const auto column = whole_number(value)) headers.skipped_columns.push_back(*column);
    }
  }
  return headers;
}

// One record of a delimited file: its fields and where each began.
using Record = std::vector<SourceField>;

// Fields split at the separator; a field that begins with a double quote runs to the
// closing quote (a doubled quote inside stands for one) and may span lines.
std::vector<Record> read_records(const Lines& lines, char32_t separator) {
  std::vector<Record> records;
  std::size_t k = 0;
  while (k < lines.size()) {
    const SourceLine& first = lines[k];
    // This test is made only where a record starts, so a line inside a quoted field may begin with
    // "#" or be blank. A line of tabs is not skipped here: it counts as a record.
    if (is_comment(first.text) ||
        std::all_of(first.text.begin(), first.text.end(), [](char32_t c) { return c == U' '; })) {
      ++k;
      continue;
    }
    Record record;
    // Points to the line being read, which moves on when a quoted field spans lines; k moves with
    // it.
    const std::u32string* text = &first.text;
    std::size_t at = 0;
    for (;;) {
      SourceField field{{}, lines[k].number};
      if (at < text->size() && (*text)[at] == U'"') {
        const int opened_on = lines[k].number;
        ++at;
        for (;;) {
          if (at >= text->size()) {
            // The Refusal names the line of the opening quote, because by now the reading has run
            // to the end of the file.
            if (++k >= lines.size())
              throw Refusal{opened_on, "a quoted field is never closed; add the closing \""};
            field.text += U'\n';
            text = &lines[k].text;
            at = 0;
            continue;
          }
          const char32_t c = (*text)[at++];
          if (c != U'"') {
            field.text += c;
          } else if (at < text->size() && (*text)[at] == U'"') {
            field.text += U'"';
            ++at;
          } else {
            break;
          }
        }
      }
      while (at < text->size() && (*text)[at] != separator) field.text += (*text)[at++];
      // Text between a closing quote and the separator has been added to the field, so "a"b gives
      // ab.
      record.push_back(std::move(field));
      if (at >= text->size()) break;
      // After a separator at the very end the loop runs once more and adds an empty field: "a;" at
      // semicolons gives two fields.
      ++at;  // the separator
    }
    records.push_back(std::move(record));
    ++k;
  }
  return records;
}

// Moves the texts out of the fields, so the caller must not use them afterwards.
SourceItem item_of(Record& fields, int line) {
  if (fields.size() < 2 || fields.size() > 3)
    throw Refusal{line, std::to_string(fields.size()) +
                            (fields.size() == 1 ? " field" : " fields") +
                            "; an item is English, Spanish and an optional phonetic field"};
  SourceItem item{std::move(fields[0]), std::move(fields[1]), std::nullopt};
  if (fields.size() == 3) item.phonetic = std::move(fields[2]);
  return item;
}

std::vector<SourceItem> delimited_items(const Lines& lines, char32_t separator,
                                        const Headers& headers) {
  std::vector<SourceItem> items;
  for (Record& record : read_records(lines, separator)) {
    // Taken from the whole record before columns are dropped, since the header may skip every
    // column and leave no field to ask for a line.
    const int line = record.front().line;
    Record fields;
    // Counts from 1 to match the header lines. With "#guid column:1" a record of four columns
    // leaves columns 2 to 4 as English, Spanish and phonetic.
    for (std::size_t column = 1; column <= record.size(); ++column)
      if (std::find(headers.skipped_columns.begin(), headers.skipped_columns.end(), int(column)) ==
          headers.skipped_columns.end())
        fields.push_back(std::move(record[column - 1]));
    items.push_back(item_of(fields, line));
  }
  return items;
}

// Runs of lines between blank lines; "#" lines are comments.
std::vector<Record> blocks_of(const Lines& lines) {
  std::vector<Record> blocks;
  Record block;
  for (const SourceLine& line : lines) {
    if (is_comment(line.text)) continue;
    if (is_blank_line(line.text)) {
      if (!block.empty()) blocks.push_back(std::move(block));
      // A vector that has been moved from has no promised content; clearing it makes it surely
      // empty for the next block.
      block.clear();
      continue;
    }
    block.push_back({line.text, line.number});
  }
  if (!block.empty()) blocks.push_back(std::move(block));
  return blocks;
}

std::vector<SourceItem> block_items(const Lines& lines) {
  std::vector<SourceItem> items;
  for (Record& block : blocks_of(lines)) {
    // Checked here ahead of item_of so that the message speaks of lines and blank lines instead of
    // fields.
    if (block.size() < 2 || block.size() > 3)
      throw Refusal{block.front().line,
                    "a block of " + std::to_string(block.size()) +
                        (block.size() == 1 ? " line" : " lines") +
                        "; an item is an English line, a Spanish line and an optional phonetic "
                        "line, with a blank line between items"};
    items.push_back(item_of(block, block.front().line));
  }
  return items;
}

// Comments do not count, so a tab in a "#" line does not make the file tab-separated.
bool holds(const Lines& lines, char32_t c) {
  return std::any_of(lines.begin(), lines.end(), [c](const SourceLine& line) {
    return !is_comment(line.text) && line.text.find(c) != std::u32string::npos;
  });
}

// Blocks when blank lines part the file into groups of mostly two or three lines.
bool looks_like_blocks(const Lines& lines) {
  const std::vector<Record> blocks = blocks_of(lines);
  // A single run of lines shows no division by blank lines, so it is left to the CSV forms.
  if (blocks.size() < 2) return false;
  const auto items = std::count_if(blocks.begin(), blocks.end(),
                                   [](const Record& b) { return b.size() == 2 || b.size() == 3; });
  // More than half must fit: of three blocks with 2, 3 and 1 lines two fit, and 4 > 3 holds; one
  // of two fails, as 2 > 2 does not. A stray block thus leads to a Refusal that names its line,
  // not to another form.
  return 2 * std::size_t(items) > blocks.size();
}

// Semicolons when every record holds one outside its quotes; commas otherwise.
SourceForm csv_form(const Lines& lines) {
  // A trial reading at semicolons; one record that stays whole is enough to choose commas. The
  // check for no records is needed because all_of holds for an empty range.
  const std::vector<Record> records = read_records(lines, U';');
  const bool semicolons =
      !records.empty() &&
      std::all_of(records.begin(), records.end(), [](const Record& r) { return r.size() > 1; });
  return semicolons ? SourceForm::semicolon_separated : SourceForm::comma_separated;
}

// Blocks have no separator and are sent to block_items by the caller, so the default serves
// commas.
char32_t separator_of(SourceForm form) {
  switch (form) {
    case SourceForm::tab_separated: return U'\t';
    case SourceForm::semicolon_separated: return U';';
    default: return U',';
  }
}

}  // namespace

std::string_view form_name(SourceForm form) {
  switch (form) {
    case SourceForm::tab_separated: return "tab-separated";
    case SourceForm::comma_separated: return "CSV (comma)";
    case SourceForm::semicolon_separated: return "CSV (semicolon)";
    case SourceForm::blocks: return "blocks between blank lines";
  }
  return "";
}

ImportSource parse_import_source(std::string_view bytes) {
  const Lines lines = source_lines(bytes);
  const Headers headers = read_headers(lines);
  ImportSource source;
  source.last_line = lines.empty() ? 1 : lines.back().number;
  // The form is only a label here: pipe, colon and space have no value of their own and are
  // labelled as commas, while the items are split at the separator the header names.
  if (headers.separator) {
    source.form = *headers.separator == U'\t'  ? SourceForm::tab_separated
                  : *headers.separator == U';' ? SourceForm::semicolon_separated
                                               : SourceForm::comma_separated;
    source.items = delimited_items(lines, *headers.separator, headers);
  } else if (holds(lines, U'\t')) {
    source.form = SourceForm::tab_separated;
  } else if (looks_like_blocks(lines)) {
    source.form = SourceForm::blocks;
  } else {
    source.form = csv_form(lines);
  }
  if (!headers.separator) {
    source.items = source.form == SourceForm::blocks
                       ? block_items(lines)
                       : delimited_items(lines, separator_of(source.form), headers);
  }
  // Done after the split, so a separator or quote that comes out of an entity cannot divide a
  // field. It also turns the line breaks of a quoted field into blanks.
  if (headers.html) {
    for (SourceItem& item : source.items)
      for (SourceField* field :
           {&item.english, &item.spanish, item.phonetic ? &*item.phonetic : nullptr})
        if (field) field->text = html_to_text(field->text);
  }
  return source;
}
