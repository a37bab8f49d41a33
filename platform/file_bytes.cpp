#include "platform/file_bytes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace plat {

bool read_file_bytes(const char* path, size_t max_bytes, std::vector<uint8_t>* out, int* error) {
  int failure = 0;
  if (out) out->clear();
  std::FILE* f = path && out ? std::fopen(path, "rb") : nullptr;
  if (!f) {
    failure = path && out ? errno : EINVAL;
  } else {
    // The size the file system reports only sizes the first allocation; the
    // cap holds for whatever the reads really bring.
    struct stat info;
    if (fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode)) {
      if (static_cast<uint64_t>(info.st_size) > max_bytes)
        failure = EFBIG;
      else
        out->reserve(static_cast<size_t>(info.st_size));
    }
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
