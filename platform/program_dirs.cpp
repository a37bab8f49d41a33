/*
 * Tells where the program runs through a swappable pair of functions, by default getcwd and the
 * backend's executable directory; both answers lose any trailing slash before callers see them.
 */
#include "platform/program_dirs.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/program_dirs_backend.h"

namespace plat {
namespace {

// Strips every trailing slash but keeps a lone "/", so "/a//" gives "/a" and "/" stays.
std::string without_trailing_slash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string real_current_dir() {
  // Grown until the path fits: a deep directory is no reason to fail.
  for (size_t size = 256; size <= (size_t{1} << 20); size *= 2) {
    std::vector<char> buffer(size);
    if (getcwd(buffer.data(), size)) return buffer.data();
    // Any failure other than a too-small buffer, or a path longer than 1 MiB, gives "".
    if (errno != ERANGE) break;
  }
  return "";
}

const ProgramDirsSource kReal{real_current_dir, backend::executable_dir};
ProgramDirsSource current = kReal;

}  // namespace

std::string current_dir() { return without_trailing_slash(current.current_dir()); }
std::string executable_dir() { return without_trailing_slash(current.executable_dir()); }

void set_program_dirs_source(const ProgramDirsSource* source) {
  current = kReal;
  if (!source) return;
  if (source->current_dir) current.current_dir = source->current_dir;
  if (source->executable_dir) current.executable_dir = source->executable_dir;
}

}  // namespace plat
