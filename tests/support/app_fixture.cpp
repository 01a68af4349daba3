/*
 * Wires a lesson program to scripted and recording devices, and turns the exceptions that stop a
 * run into an Ending a test can compare. The constructor must install the hand-over hook before
 * run is called, since the HandedOver caught there comes from that hook.
 */
#include "tests/support/app_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "console/failure.h"
#include "shell/run.h"

AppFixture::AppFixture() : app{console, tone, clock} {
  console.terminal = &terminal;
  // The hook keeps a reference to handed_over_to; the constructor body runs after all members are
  // built, so the string already exists.
  record_hand_over(console, handed_over_to);
}

AppFixture::~AppFixture() = default;

Ending AppFixture::run(Place from) {
  try {
    run_palimo(app, from);
  } catch (const ScriptEnd&) {
    return Ending::script_ran_out;
  } catch (const EndProgram& end) {
    return end.after_break ? Ending::after_break : Ending::program_ended;
  } catch (const HandedOver&) {
    return Ending::handed_over;
  }
  // A plain return from run_palimo counts as the program ending, just like EndProgram without a
  // break.
  return Ending::program_ended;
}

void AppFixture::write_file(const std::string& name, const std::string& bytes) {
  write_bytes(name, bytes);
}

std::string AppFixture::read_file(const std::string& name) { return read_bytes(name); }

bool AppFixture::file_exists(const std::string& name) { return std::filesystem::exists(name); }

std::string AppFixture::row(int r) const { return utf8(shown_row(console.screen, r)); }
