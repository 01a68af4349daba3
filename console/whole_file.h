#pragma once
// Whole files: every byte of the new content written and flushed under a name no other
// writer can take, and only then given the file's name. A kill or a full disk at any
// moment leaves the old file (or no file) as it was, never a part of the new one.
// Both report the operating system's error code; each caller maps it to its own errors.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

struct WholeFileResult {
  int error = 0;  // errno of the step that failed; 0 when the file is in place
  // The directory took no new file at all: nothing was written anywhere.
  bool refused_new_file = false;
};

// The pieces, one after another, become the file name of dir, in place of the one there,
// with exactly mode (the umask must not narrow a learner's own file). Replacements of
// name whose writers were killed are removed first.
WholeFileResult replace_whole(const std::string& dir, const std::string& name,
                              const std::vector<std::string_view>& pieces, mode_t mode);

// bytes become the file name of dir only if no file has that name yet: a file there is
// kept as it is, and that is no failure.
WholeFileResult create_whole(const std::string& dir, const std::string& name,
                             std::string_view bytes, mode_t mode);

// Flushes the names of dir to the disk, once its new files are in place. Best effort:
// the files themselves are already there.
void flush_names(const std::string& dir);
