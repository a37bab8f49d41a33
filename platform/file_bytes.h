// Whole files read into memory, never more than the caller allows, so no
// file can make us allocate what it merely claims or what it holds beyond
// any sane size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// True with the file's bytes in `out`. False with `out` empty when the file
// cannot be opened or read, or holds more than max_bytes; `error` (when not
// null) then gets the errno value, EFBIG for a file over the cap.
bool read_file_bytes(const char* path, size_t max_bytes, std::vector<uint8_t>* out,
                     int* error = nullptr);

}  // namespace plat
