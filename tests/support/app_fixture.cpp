#include "tests/support/app_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/failure.h"

AppFixture::AppFixture() : app{console, tone, clock} {
  console.terminal = &terminal;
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
  return Ending::program_ended;
}

void AppFixture::write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string AppFixture::read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool AppFixture::file_exists(const std::string& name) { return std::filesystem::exists(name); }

std::string AppFixture::row(int r) const {
  std::string text = row_text(console.screen, r);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return utf8(text);
}

std::string utf8(const std::string& text) {
  static const std::pair<unsigned char, const char*> letters[] = {
      {129, "ü"}, {130, "é"}, {160, "á"}, {161, "í"}, {162, "ó"},
      {163, "ú"}, {164, "ñ"}, {165, "Ñ"}, {168, "¿"}, {173, "¡"}};
  std::string out;
  for (unsigned char ch : text) {
    const char* found = nullptr;
    for (auto& [code, letter] : letters)
      if (code == ch) found = letter;
    if (found) out += found;
    else out += char(ch);
  }
  return out;
}
