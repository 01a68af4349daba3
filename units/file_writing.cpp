/*
 * Both functions report a failure on standard error themselves and return false, so a caller only
 * has to stop. The turn is to be checked before anything is written.
 */
#include "units/file_writing.h"

#include <iostream>

#include "console/failure.h"
#include "console/files.h"
#include "units/failure_text.h"

bool turn_held(const DirectoryTurn& turn) {
  if (!turn.held())
    std::cerr << "zav-units: another program (a drill or an import, perhaps stopped) is "
                 "writing the lesson directory; nothing written, try again\n";
  return turn.held();
}

// Only Failure is turned into false; any other exception passes through to the caller.
bool written(const std::string& name, const std::string& bytes) {
  try {
    replace_file(name, bytes);
    return true;
  } catch (const Failure& failure) {
    std::cerr << "zav-units: " << name << " cannot be written: " << failure_text(failure.number)
              << '\n';
    return false;
  }
}
