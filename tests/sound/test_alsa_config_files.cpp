#include "sound/alsa_config_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/temporary_directory.h"

namespace {

std::string here() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

// What may stand where a configuration file is looked for.
enum class Kind { none, regular, too_large, fifo, directory, zero_device };

void make(const std::string& path, Kind kind) {
  switch (kind) {
    case Kind::none: break;
    case Kind::regular: std::ofstream(path) << "pcm.!default { type null }\n"; break;
    case Kind::too_large:
      std::ofstream(path) << "# ";
      ASSERT_EQ(::truncate(path.c_str(), off_t(most_alsa_config_bytes) + 1), 0);
      break;
    case Kind::fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Kind::directory: ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); break;
    case Kind::zero_device: ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); break;
  }
}

TEST(AlsaConfigFiles, AnythingButARegularFileOfSaneSizeIsUnsafeWhereAlsaReads) {
  const struct {
    Kind kind;
    bool safe;
  } kinds[] = {{Kind::none, true},  {Kind::regular, true},    {Kind::too_large, false},
               {Kind::fifo, false}, {Kind::directory, false}, {Kind::zero_device, false}};
  // Where the file is made (relative to the home), and the places that make alsa-lib read it.
  const struct {
    const char* where;
    const char* config_path;  // "%" for the file's path
    const char* xdg_config_home;
  } places[] = {
      {"named", "%", ""},  // the only file of ALSA_CONFIG_PATH
      {"second", "/nowhere/alsa.conf:%", ""},
      {"spaced", "/nowhere/alsa.conf %", ""},
      {".asoundrc", "", ""},
      {".config/alsa/asoundrc", "", ""},
      {"xdg/alsa/asoundrc", "", "xdg"},
  };
  for (const auto& place : places)
    for (const auto& kind : kinds) {
      TemporaryCurrentDirectory home;
      ASSERT_EQ(::mkdir(".config", 0755), 0);
      ASSERT_EQ(::mkdir(".config/alsa", 0755), 0);
      ASSERT_EQ(::mkdir("xdg", 0755), 0);
      ASSERT_EQ(::mkdir("xdg/alsa", 0755), 0);
      const std::string dir = here();
      const std::string path = dir + "/" + place.where;
      make(path, kind.kind);
      AlsaConfigPlaces p{place.config_path, "", dir,
                         *place.xdg_config_home ? dir + "/" + place.xdg_config_home : ""};
      if (const auto at = p.config_path.find('%'); at != std::string::npos)
        p.config_path.replace(at, 1, path);
      EXPECT_EQ(unsafe_alsa_config_file(p), kind.safe ? "" : path)
          << place.where << " as kind " << int(kind.kind);
    }
}

TEST(AlsaConfigFiles, TheConfigPathTakesTildeForHomeAndTheDirectoryTakesOnlyAnAbsolutePath) {
  TemporaryCurrentDirectory home;
  const std::string dir = here();
  make(dir + "/rc", Kind::fifo);
  EXPECT_EQ(unsafe_alsa_config_file({"~/rc", "", dir, ""}), dir + "/rc");
  // ALSA_CONFIG_DIR names where alsa.conf is when ALSA_CONFIG_PATH is unset.
  make(dir + "/alsa.conf", Kind::directory);
  EXPECT_EQ(unsafe_alsa_config_file({"", dir, dir, ""}), dir + "/alsa.conf");
  // A relative one is not taken.
  EXPECT_EQ(unsafe_alsa_config_file({"", ".", dir, ""}), "");
}

TEST(AlsaConfigFiles, WhatAFileIncludesOrHasAHookLoadIsLookedAtToo) {
  // "@/" for the home directory; the FIFO "@/fifo" and the large "@/big" are always there.
  const struct {
    const char* asoundrc;
    const char* unsafe;
  } cases[] = {
      {"</dev/zero>", "/dev/zero"},
      {"pcm.a 1\n<@/fifo>\n", "@/fifo"},
      {"<~/fifo>", "@/fifo"},
      {"<searchdir:@/confd>\n<b.conf>", "@/confd/b.conf"},
      {"<fifo>", ""},  // nowhere to search: alsa-lib finds nothing either
      {"<@/ok>", ""},
      {"<@/nested>", "@/fifo"},  // it includes the FIFO in turn
      {"<@/self>", ""},          // includes itself: looked at once
      {"@hooks [ { func load files [ \"@/fifo\" ] } ]", "@/fifo"},
      {"@hooks [ { func load files = [ \"/none|||@/big\" ] errors false } ]", "@/big"},
      {"@hooks [ { func load files [ \"@/confd\" ] } ]", "@/confd/b.conf"},
      {"@hooks [ { func load files [ { @func concat strings [ \"@/fifo\" ] } ] } ]", ""},
      // Not a file alsa-lib reads: a comment, a string, where the file plugin writes.
      {"# </dev/zero>\npcm.a \"</dev/zero>\"", ""},
      {"pcm.!default { type file slave.pcm null file \"@/big\" }", ""},
      {"pcm.x \"unterminated", ""},
      {"<unterminated", ""},
  };
  TemporaryCurrentDirectory home;
  const std::string dir = here();
  const auto at_home = [&dir](std::string text) {
    for (std::size_t at = 0; (at = text.find("@/", at)) != std::string::npos; at += dir.size())
      text.replace(at, 1, dir);
    return text;
  };
  make(dir + "/fifo", Kind::fifo);
  make(dir + "/big", Kind::too_large);
  std::ofstream(dir + "/ok") << "pcm.ok 1\n";
  std::ofstream(dir + "/nested") << "<" << dir << "/fifo>\n";
  std::ofstream(dir + "/self") << "<" << dir << "/self>\n";
  make(dir + "/confd", Kind::directory);
  std::ofstream(dir + "/confd/a.conf") << "pcm.a 1\n";
  make(dir + "/confd/b.conf", Kind::fifo);
  make(dir + "/confd/c.conf.off", Kind::fifo);  // not a ".conf": alsa-lib passes over it
  for (const auto& c : cases) {
    std::ofstream(dir + "/.asoundrc") << at_home(c.asoundrc);
    EXPECT_EQ(unsafe_alsa_config_file({"/nowhere/alsa.conf", "", dir, ""}), at_home(c.unsafe))
        << c.asoundrc;
  }
}

TEST(AlsaConfigFiles, TheSystemsOwnFilesAreSafe) {
  TemporaryCurrentDirectory home;
  EXPECT_EQ(unsafe_alsa_config_file({"", "", here(), ""}), "");
}

}  // namespace
