/*
 * Encodes an input log compactly and decodes it with bounds checks. For each frame the writer
 * emits the clock as a zigzag difference from the previous frame's, then that frame's event count,
 * then each event's kind, index and kind-specific fields. The reader follows the same order and
 * refuses any count or value it cannot hold.
 */
#include "game/keep/input_log.h"

namespace keep {
namespace {

bool fault(std::string* why, const char* what) {
  if (why) *why = what;
  return false;
}

}  // namespace

void Write_Input_Log(ByteWriter& w, const InputLog& log) {
  w.varint(log.ticks.size());
  // Events must be ordered by frame: next only moves forward, gathering the run whose frame
  // matches the current one.
  size_t next = 0;
  uint32_t previous_tick = 0;
  for (uint32_t frame = 0; frame < log.ticks.size(); ++frame) {
    // Frames are 30 ms apart or a little more: the difference stays short.
    w.zigzag(static_cast<int64_t>(log.ticks[frame]) - previous_tick);
    previous_tick = log.ticks[frame];
    size_t end = next;
    while (end < log.events.size() && log.events[end].frame == frame) ++end;
    w.varint(end - next);
    for (; next < end; ++next) {
      const InputEvent& e = log.events[next];
      w.u8(static_cast<uint32_t>(e.kind));
      w.varint(e.index);
      switch (e.kind) {
        case ReadKind::kKey:
        case ReadKind::kKeyPeek:
          w.u8(e.key);
          w.u8(e.flags);
          // count is at least 1, so writing count - 1 keeps the common single read at zero; the
          // reader adds the 1 back.
          w.varint(e.count - 1);
          break;
        case ReadKind::kPointer:
          w.u8(e.flags);
          w.zigzag(e.x);
          w.zigzag(e.y);
          break;
        case ReadKind::kClick:
          w.zigzag(e.x);
          w.zigzag(e.y);
          break;
        case ReadKind::kCalendar: w.zigzag(e.calendar); break;
      }
    }
  }
}

bool Read_Input_Log(ByteReader& r, InputLog* log, std::string* why) {
  log->ticks.clear();
  log->events.clear();
  const uint64_t frames = r.varint();
  // Every frame takes two bytes at least: a count the rest cannot hold is
  // refused before anything is made for it.
  if (!r.ok || frames > kMaxFrames || frames > r.left() / 2)
    return fault(why, "its frame count is damaged");
  int64_t tick = 0;
  for (uint32_t frame = 0; frame < frames; ++frame) {
    // Checked before it is added, so no sum can overflow.
    const int64_t step = r.zigzag();
    const uint64_t count = r.varint();
    if (!r.ok) return fault(why, "it is truncated");
    // Keeps tick within 0 to UINT32_MAX: at tick 100 a step of -101 is refused.
    if (step < -tick || step > int64_t{UINT32_MAX} - tick)
      return fault(why, "a frame's clock is out of range");
    tick += step;
    // Each event takes at least a kind byte and an index byte, hence the halving.
    if (count > r.left() / 2 || log->events.size() + count > kMaxEvents)
      return fault(why, "a frame's reads are damaged");
    log->ticks.push_back(static_cast<uint32_t>(tick));
    for (uint64_t i = 0; i < count; ++i) {
      InputEvent e{};
      e.frame = frame;
      e.kind = static_cast<ReadKind>(r.u8());
      const uint64_t index = r.varint();
      if (index > UINT32_MAX) return fault(why, "a read is damaged");
      e.index = static_cast<uint32_t>(index);
      e.count = 1;
      int64_t x = 0, y = 0;
      switch (e.kind) {
        case ReadKind::kKey:
        case ReadKind::kKeyPeek:
          e.key = static_cast<uint8_t>(r.u8());
          e.flags = static_cast<uint8_t>(r.u8());
          if (e.flags > (kHeld | kPressed)) return fault(why, "a key read is damaged");
          // Keeps index + count within 32 bits: with index 5, more must stay below UINT32_MAX - 5.
          if (const uint64_t more = r.varint(); more < UINT32_MAX - e.index)
            e.count = static_cast<uint32_t>(more + 1);
          else
            return fault(why, "a key read is damaged");
          break;
        case ReadKind::kPointer:
          e.flags = static_cast<uint8_t>(r.u8());
          if (e.flags > kOver) return fault(why, "a pointer read is damaged");
          x = r.zigzag();
          y = r.zigzag();
          break;
        case ReadKind::kClick:
          x = r.zigzag();
          y = r.zigzag();
          break;
        case ReadKind::kCalendar: e.calendar = r.zigzag(); break;
        // The kind is a raw byte, so any value outside the five kinds lands here.
        default: return fault(why, "a read of an unknown kind");
      }
      // Kinds without coordinates leave x and y at 0, which passes.
      if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
        return fault(why, "a pointer read is out of range");
      e.x = static_cast<int32_t>(x);
      e.y = static_cast<int32_t>(y);
      // One check after the fields catches a short read in any of them, since the failed reads
      // gave 0.
      if (!r.ok) return fault(why, "it is truncated");
      log->events.push_back(e);
    }
  }
  return true;
}

}  // namespace keep
