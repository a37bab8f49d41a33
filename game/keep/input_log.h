// What a recording holds of the outside world, frame by frame: each frame's
// clock, and every read of the keys, the pointer and the calendar that found
// something. A read is known by its frame, its kind (and key) and how many
// reads of the same came before it in the frame; a read of a key with
// nothing in the log found the key up. A key held while the orders wait for
// its release is read a thousand times a second: such a run of reads that
// found the same is one entry.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/keep/bytes.h"

namespace keep {

enum class ReadKind : uint8_t { kKey = 1, kKeyPeek = 2, kPointer = 3, kClick = 4, kCalendar = 5 };

struct InputEvent {
  uint32_t frame;
  uint32_t index;  // reads of the same kind (and key) before it in the frame
  uint32_t count;  // kKey, kKeyPeek: this and the count - 1 reads after it found the same
  ReadKind kind;
  uint8_t key;       // kKey, kKeyPeek: the virtual key
  uint8_t flags;     // kKey, kKeyPeek: 1 held, 2 pressed; kPointer: 1 over the picture
  int32_t x, y;      // kPointer, kClick
  int64_t calendar;  // kCalendar: seconds
};

constexpr uint8_t kHeld = 1, kPressed = 2, kOver = 1;

struct InputLog {
  std::vector<uint32_t> ticks;     // each frame's clock as it started, in ms
  std::vector<InputEvent> events;  // by frame, and within one in the order read
};

// Bounds that no recording comes near (a day and more of play, a read that
// found something in every frame many times over), so a file cannot make the
// reader hold more than a few tens of megabytes.
constexpr uint32_t kMaxFrames = uint32_t{1} << 22;
constexpr uint32_t kMaxEvents = uint32_t{1} << 21;

void Write_Input_Log(ByteWriter& w, const InputLog& log);
// False with the fault in *why; *log then holds what was read before it.
bool Read_Input_Log(ByteReader& r, InputLog* log, std::string* why);

}  // namespace keep
