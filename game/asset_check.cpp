#include "game/asset_check.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/bitmap_file.h"
#include "game/asset_paths.h"
#include "game/game_sounds.h"
#include "game/sprites.h"
#include "platform/audio.h"
#include "platform/file_bytes.h"
#include "platform/mmio.h"
#include "platform/text.h"
#include "sound/wav_reader.h"

namespace {

constexpr size_t kHeaderBytes = 54;  // file header and plain info header

std::string joined(const std::vector<std::string>& dirs) {
  std::string out;
  for (const std::string& d : dirs) out += (out.empty() ? "" : ", ") + d;
  return out;
}

// "FILE: not found in DIRS" when there is no path, else "FILE in DIR: REASON".
std::string problem_line(const char* file, const std::string& path,
                         const std::vector<std::string>& dirs, const std::string& reason) {
  if (path.empty()) return std::string(file) + ": not found in " + joined(dirs);
  const std::string dir = path.substr(0, path.size() - std::strlen(file) - 1);
  return std::string(file) + " in " + dir + ": " + reason;
}

// Why a file could not be read: too large for what it should hold, not a
// regular file at all, or what the system said.
std::string unreadable(int error, const char* too_large) {
  if (error == EFBIG) return too_large;
  if (error == plat::kNotRegularFile) return "not a regular file";
  return std::string("unreadable: ") + std::strerror(error);
}

// What is wrong with a picture for a sprite, or "" when nothing is.
std::string picture_problem(const std::string& path, const SpriteEntry& e) {
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!plat::read_file_bytes(path.c_str(), MAX_BITMAP_FILE_BYTES, &bytes, &error))
    return unreadable(error, "too large for a picture");
  BITMAP_FILE_TAG bitmap{};
  const int loaded = Load_Bitmap_Bytes(&bitmap, bytes.data(), bytes.size());
  Unload_Bitmap_File(&bitmap);
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return "not a bitmap file";
  if (bytes.size() < kHeaderBytes)
    return "truncated: " + std::to_string(bytes.size()) + " bytes, shorter than its headers";
  // Read from the headers themselves: a file cut far short is refused by the
  // loader, and the player should still be told it is cut short.
  auto field = [&](size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
  };
  const int bits = bytes[28] | bytes[29] << 8;
  const int32_t signed_height = int32_t(field(22));
  const size_t width = int32_t(field(18)) > 0 ? field(18) : 0;
  const size_t height =
      signed_height < 0 ? 0 - size_t(int64_t(signed_height)) : size_t(signed_height);
  if (width > 0 && height > 0 && (bits == 16 || bits == 24) && width < (1u << 16) &&
      height < (1u << 16)) {
    const size_t stride = (width * bits + 31) / 32 * 4;
    const size_t pixels_at = std::max<size_t>(field(10), kHeaderBytes);
    const size_t needed = pixels_at + stride * (height - 1) + width * (bits / 8);
    if (bytes.size() < needed)
      return "truncated: " + std::to_string(bytes.size()) + " bytes, needs " +
             std::to_string(needed);
  }
  if (!loaded) return "a kind of bitmap file the game cannot read";
  // Frames are copied two bytes a pixel: 8-bit pictures would come out wrong.
  if (bits != 16 && bits != 24)
    return std::to_string(bits) + "-bit picture, needs 16 or 24 bits per pixel";

  const int across = int(width) / (e.width + 1), down = int(height) / (e.height + 1);
  const int need_across = e.frames < 4 ? e.frames : 4, need_down = (e.frames + 3) / 4;
  if (across < need_across || down < need_down) {
    auto grid = [](int a, int b) { return std::to_string(a) + "x" + std::to_string(b); };
    return "holds " + grid(across, down) + " cells of " + grid(e.width, e.height) + ", needs " +
           grid(need_across, need_down);
  }
  return "";
}

// What is wrong with a sound file, or "" when nothing is. A file cut short
// still plays, its missing samples silent: `cut_short` then says so.
std::string sound_problem(const std::string& path, std::string* cut_short) {
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!plat::read_file_bytes(path.c_str(), plat::MMIO_MAX_FILE_BYTES, &bytes, &error))
    return unreadable(error, "too large for a sound");
  plat::MmioFile* file = plat::mmio_open_memory(bytes.data(), bytes.size());
  WAV_CONTENTS_TYP wav{};
  const int read = Read_WAV(file, &wav);
  plat::mmio_close(file, 0);
  if (!read) return "not a PCM WAVE file";
  if (wav.data.empty()) return "holds no samples";
  const plat::WaveFormat& f = wav.format;
  if (!plat::sound_format_supported(f))
    return std::to_string(f.channels) + "-channel " + std::to_string(f.bits_per_sample) +
           "-bit samples at " + std::to_string(f.samples_per_sec) + " Hz cannot be played";
  // What the file declares: its RIFF form's length, or the end of its data
  // chunk when that reaches further.
  const uint64_t riff_end = 8 + (uint64_t(bytes[4]) | uint64_t(bytes[5]) << 8 |
                                 uint64_t(bytes[6]) << 16 | uint64_t(bytes[7]) << 24);
  const uint64_t declared = std::max<uint64_t>(riff_end, wav.data_offset + uint64_t(wav.data_size));
  if (declared > bytes.size())
    *cut_short = "truncated: " + std::to_string(bytes.size()) + " bytes, declares " +
                 std::to_string(declared);
  return "";
}

}  // namespace

bool Check_Game_Assets(const std::vector<std::string>& dirs, std::FILE* out) {
  bool playable = true;
  for (const SpriteEntry& e : sprite_table) {
    const std::string path = Find_Asset(e.file, dirs);
    const std::string problem = path.empty() ? "" : picture_problem(path, e);
    if (path.empty() || !problem.empty()) {
      std::fprintf(out, "thalryn: %s\n", problem_line(e.file, path, dirs, problem).c_str());
      playable = false;
    }
  }

  std::string font_path, font_reason;
  if (!plat::text_font_open(&font_path, &font_reason)) {
    const std::string line =
        font_path.empty() && !font_reason.empty()
            ? "the font library does not start: " + font_reason
            : problem_line(plat::text_font_file(), font_path, plat::text_font_dirs(), font_reason);
    std::fprintf(out, "thalryn: %s\n", line.c_str());
    playable = false;
  }

  for (const SoundEntry& e : sound_table) {
    const std::string path = Find_Asset(e.file, dirs);
    std::string cut_short;
    const std::string problem = path.empty() ? "" : sound_problem(path, &cut_short);
    if (path.empty() || !problem.empty())
      std::fprintf(out, "thalryn: warning: %s; the game plays on without this sound\n",
                   problem_line(e.file, path, dirs, problem).c_str());
    else if (!cut_short.empty())
      std::fprintf(out, "thalryn: warning: %s; the game plays on\n",
                   problem_line(e.file, path, dirs, cut_short).c_str());
  }
  return playable;
}
