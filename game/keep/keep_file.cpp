/*
 * Wraps a payload in the checked form of the room's files and takes it back out. Wrap_Payload
 * writes the kind's magic, the format version, the game's version text, the payload's size and its
 * CRC-32, then the payload. Unwrap_Payload reads the same fields in that order and refuses the
 * file at the first one that fails, naming why in one short phrase.
 */
#include "game/keep/keep_file.h"

#include <array>
#include <cstring>

#include "game/keep/bytes.h"

namespace keep {
namespace {

// Only the eight letters are written and compared; the array's ninth byte holds the literal's
// terminator.
constexpr size_t kMagicBytes = 8;
constexpr char kBattleMagic[kMagicBytes + 1] = "THALRYNB";
constexpr char kRecordingMagic[kMagicBytes + 1] = "THALRYNR";
// Raised whenever a payload's layout changes.
constexpr uint32_t kFormatVersion = 1;
// Passed to the reader as the longest version text it will take from a file.
constexpr size_t kMaxVersionText = 32;

const char* magic_of(FileKind kind) {
  return kind == FileKind::kBattle ? kBattleMagic : kRecordingMagic;
}

const char* name_of(FileKind kind) {
  return kind == FileKind::kBattle ? "a Thalryn saved battle" : "a Thalryn recording";
}

constexpr std::array<uint32_t, 256> crc_table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = crc_table();

// A version as it may be shown on one line: only a short printable one.
std::string shown_version(const std::string& version) {
  // Any byte outside space to tilde, including bytes above 127 where char is signed, makes the
  // whole version unprintable, so a file's bytes never reach the warning line raw.
  for (char c : version)
    if (c < ' ' || c > '~') return "an unreadable one";
  return version.empty() ? "none" : version;
}

bool refuse(std::string* why, const std::string& what) {
  if (why) *why = what;
  return false;
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> Wrap_Payload(FileKind kind, const std::vector<uint8_t>& payload) {
  ByteWriter w;
  w.raw(magic_of(kind), kMagicBytes);
  w.u32(kFormatVersion);
  w.text(THALRYN_VERSION);
  w.u64(payload.size());
  w.u32(Crc32(payload.data(), payload.size()));
  w.raw(payload.data(), payload.size());
  return w.bytes;
}

bool Unwrap_Payload(FileKind kind, const uint8_t* data, size_t size, std::vector<uint8_t>* payload,
                    std::string* why) {
  // Cleared first, so a refused file leaves *payload empty.
  payload->clear();
  if (size > kMaxFileBytes) return refuse(why, "it is larger than any such file");
  // Null data is refused as truncated rather than read.
  if (!data || size < kMagicBytes) return refuse(why, "it is truncated");
  if (std::memcmp(data, magic_of(kind), kMagicBytes) != 0)
    return refuse(why, std::string("it is not ") + name_of(kind));
  ByteReader r(data + kMagicBytes, size - kMagicBytes);
  const uint32_t format = r.u32();
  const std::string version = r.text(kMaxVersionText);
  const uint64_t declared = r.u64();
  const uint32_t crc = r.u32();
  // The four header reads are checked once, after all of them.
  if (!r.ok) return refuse(why, "it is truncated");
  if (format != kFormatVersion || version != THALRYN_VERSION)
    return refuse(why, "it comes from another version of Thalryn (" + shown_version(version) + ")");
  // The declared size must equal what is left exactly: declared 100 with 90 left is truncated, and
  // with 110 left it has bytes past its end.
  if (declared > r.left()) return refuse(why, "it is truncated");
  if (declared < r.left()) return refuse(why, "it has bytes past its end");
  if (Crc32(r.at, r.left()) != crc)
    return refuse(why, "its checksum does not match: it is corrupted");
  payload->assign(r.at, r.end);
  return true;
}

}  // namespace keep
