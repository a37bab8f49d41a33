#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plat {
namespace {

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool fail_errno(std::string* error, const std::string& what) {
  return fail(error, what + ": " + std::strerror(errno));
}

std::string parent_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Every directory on the way, as `mkdir -p` makes them; private to the
// player, as the desktop's base directories ask.
bool make_dirs(const std::string& dir, std::string* error) {
  struct stat info;
  if (stat(dir.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return fail_errno(error, dir);
  }
  if (dir != parent_of(dir) && !make_dirs(parent_of(dir), error)) return false;
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return fail_errno(error, dir);
  return true;
}

bool write_all(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t wrote = write(fd, bytes, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes += wrote;
    size -= static_cast<size_t>(wrote);
  }
  return true;
}

// A rename is only lasting once the directory that holds the name is on the
// disk too.
void sync_dir(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool replace_file(const std::string& path, const void* bytes, size_t size, std::string* error) {
  if (path.empty() || (size && !bytes)) return fail(error, "no file named");
  const std::string dir = parent_of(path);
  if (!make_dirs(dir, error)) return false;
  const std::string fresh = path + ".new";
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail_errno(error, fresh);
  std::string why;
  errno = 0;
  if (!write_all(fd, static_cast<const char*>(bytes), size) || fsync(fd) != 0)
    why = fresh + ": " + std::strerror(errno ? errno : EIO);
  if (close(fd) != 0 && why.empty()) why = fresh + ": " + std::strerror(errno);
  if (!why.empty()) {
    unlink(fresh.c_str());
    return fail(error, why);
  }
  if (std::rename(fresh.c_str(), path.c_str()) != 0) {
    fail_errno(error, path);
    unlink(fresh.c_str());
    return false;
  }
  sync_dir(dir);
  return true;
}

bool remove_file(const std::string& path, std::string* error) {
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  return fail_errno(error, path);
}

bool move_aside(const std::string& path, std::string* moved_to, std::string* error) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return fail_errno(error, path);
  for (int n = 1; n <= 999; ++n) {
    const std::string aside = path + ".bad" + (n == 1 ? "" : "-" + std::to_string(n));
    // A hard link never replaces a file already there, so two runs moving
    // files aside at once cannot lose one.
    if (link(path.c_str(), aside.c_str()) == 0) {
      unlink(path.c_str());
      if (moved_to) *moved_to = aside;
      return true;
    }
    if (errno == EEXIST) continue;
    // A file system without hard links: look first, then rename.
    if (access(aside.c_str(), F_OK) == 0) continue;
    if (std::rename(path.c_str(), aside.c_str()) != 0) return fail_errno(error, aside);
    if (moved_to) *moved_to = aside;
    return true;
  }
  return fail(error, path + ": no free name to move it to");
}

}  // namespace plat
