/*
 * Follows the /proc/self/exe link and cuts the path at its last slash: /opt/x/run gives /opt/x,
 * /run gives /.
 */
#include "console/program_dir.h"

#include <unistd.h>

#include <climits>

std::string running_program_dir() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string exe(path, static_cast<std::size_t>(length));
  const auto slash = exe.find_last_of('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash == 0 ? 1 : slash);
}
