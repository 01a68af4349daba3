#pragma once
// A whole lesson program in-process: scripted keys, recorded tones and waits,
// a temporary current directory for its files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app.h"
#include "tests/support/checks.h"
#include "tests/support/scripted_terminal.h"
#include "tests/support/temporary_directory.h"

// How a run ended.
enum class Ending { script_ran_out, program_ended, after_break, handed_over };

class AppFixture : public ::testing::Test {
 protected:
  AppFixture();
  ~AppFixture() override;

  // Runs the program from the given place until it ends or the keys run out.
  Ending run(Place from = Place::start_up);

  void write_file(const std::string& name, const std::string& bytes);
  std::string read_file(const std::string& name);
  bool file_exists(const std::string& name);

  // A row as shown with trailing blanks dropped, converted to UTF-8 for readable checks.
  std::string row(int r) const;
  // Rows first to last, as row() gives them.
  std::vector<std::string> rows(int first, int last) const {
    return rows_of(first, last, [this](int r) { return row(r); });
  }
  // The row exactly as shown (all columns), in code page 437.
  std::string raw_row(int r) const { return row_text(console.screen, r); }
  const Cell& cell(int r, int c) const { return cell_at(console.screen, r, c); }

  TemporaryCurrentDirectory directory;
  ScriptedTerminal terminal;
  RecordingToneGenerator tone;
  RecordingClock clock;
  Console console;
  App app;
  std::string handed_over_to;  // the program start_program asked for
};
