// The files the program writes for itself (the kept battle, the settings, a
// recording), each replaced whole: a crash or a kill at any moment leaves
// the old file or the new one, never a mix. Reading goes through
// file_bytes.h.
#pragma once
#include <cstddef>
#include <string>

namespace plat {

// Writes `size` bytes to `path` as a new file beside it, flushed to the disk,
// then renamed over the old one; missing directories on the way are made.
// False when a step fails, with the reason in *error (when not null): the
// old file is then as it was.
bool replace_file(const std::string& path, const void* bytes, size_t size, std::string* error);
// True once no file is at `path` (also when there was none). False with the
// reason in *error when it stays.
bool remove_file(const std::string& path, std::string* error);
// Renames the file to the first name beside it that no file holds:
// `path`.bad, then `path`.bad-2, `path`.bad-3 and so on, never over another
// file. The new path in *moved_to; false with the reason in *error when it
// cannot be moved.
bool move_aside(const std::string& path, std::string* moved_to, std::string* error);

}  // namespace plat
