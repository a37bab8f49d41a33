#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace plat {
namespace {

int kind_error(mode_t mode) {
  if (S_ISREG(mode)) return 0;
  return S_ISDIR(mode) ? EISDIR : kNotRegularFile;
}

}  // namespace

bool is_regular_file(const char* path, int* error) {
  struct stat info;
  const int failure = !path ? EINVAL : stat(path, &info) != 0 ? errno : kind_error(info.st_mode);
  if (error) *error = failure;
  return failure == 0;
}

bool read_file_bytes(const char* path, size_t max_bytes, std::vector<uint8_t>* out, int* error) {
  int failure = 0;
  if (out) out->clear();
  std::FILE* f = nullptr;
  if (!path || !out) {
    failure = EINVAL;
  } else if (is_regular_file(path, &failure)) {
    // Opened without waiting and checked again, in case the path was swapped
    // for a FIFO since it was looked at.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (fd < 0) {
      failure = errno;
    } else if (fstat(fd, &info) != 0 || (failure = kind_error(info.st_mode)) != 0 ||
               !(f = fdopen(fd, "rb"))) {
      if (!failure) failure = errno;
      close(fd);
    } else if (static_cast<uint64_t>(info.st_size) > max_bytes) {
      // The size the file system reports only sizes the first allocation;
      // the cap holds for whatever the reads really bring.
      failure = EFBIG;
    } else {
      out->reserve(static_cast<size_t>(info.st_size));
    }
  }
  if (f) {
    uint8_t chunk[1 << 16];
    size_t got;
    errno = 0;
    while (!failure && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
      if (got > max_bytes - out->size())
        failure = EFBIG;
      else
        out->insert(out->end(), chunk, chunk + got);
    }
    if (!failure && std::ferror(f)) failure = errno ? errno : EIO;
    std::fclose(f);
  }
  if (failure && out) {
    out->clear();
    out->shrink_to_fit();
  }
  if (error) *error = failure;
  return failure == 0;
}

}  // namespace plat
