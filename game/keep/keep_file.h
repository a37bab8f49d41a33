// The checked form of the room's files (kept battles and recordings): a
// magic word naming the kind, the format's and the game's versions, the
// payload's size and its CRC-32, then the payload. A file is taken only when
// every one of them holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace keep {

enum class FileKind { kBattle, kRecording };

// The most any of the room's files may hold; a larger one is refused unread.
constexpr size_t kMaxFileBytes = size_t{32} << 20;

// The whole file around a payload, for this build of the game.
std::vector<uint8_t> Wrap_Payload(FileKind kind, const std::vector<uint8_t>& payload);

// The payload of a whole file of that kind: true with it in *payload, or
// false with what is wrong in *why ("it is truncated", "it is not a Thalryn
// recording", "it comes from Thalryn 0.9", "its checksum does not match" ...).
bool Unwrap_Payload(FileKind kind, const uint8_t* data, size_t size, std::vector<uint8_t>* payload,
                    std::string* why);

// CRC-32 as zip and PNG have it.
uint32_t Crc32(const uint8_t* data, size_t size);

}  // namespace keep
