// Whole files read into memory, never more than the caller allows, so no
// file can make us allocate what it merely claims or what it holds beyond
// any sane size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// The error read_file_bytes gives for a path that names neither a regular
// file nor a directory (a FIFO, a socket, a device): opening or reading one
// may wait forever, so it is refused before it is opened. Not an errno value.
constexpr int kNotRegularFile = -1;

// True with the file's bytes in `out`. False with `out` empty when the file
// cannot be opened or read, is not a regular file, or holds more than
// max_bytes; `error` (when not null) then gets the errno value (EFBIG for a
// file over the cap, EISDIR for a directory) or kNotRegularFile.
bool read_file_bytes(const char* path, size_t max_bytes, std::vector<uint8_t>* out,
                     int* error = nullptr);

// True when the path names a regular file (links followed); otherwise false
// with `error` (when not null) as read_file_bytes would give it.
bool is_regular_file(const char* path, int* error = nullptr);

}  // namespace plat
