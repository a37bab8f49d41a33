/*
 * Plays a recording back by answering the platform's clock, pointer and key reads from its log.
 * Start_Replay restores the recorded battle and installs these answers. Each Replay_Frame_Starts
 * checks the frame just played, sets the clock to the next recorded tick and marks that frame's
 * entries. Finish_Replay checks the last frame and puts back the sources it saved. A missing
 * calendar read, or a frame whose entries were not all read, marks the frame where the replay went
 * another way.
 */
#include "game/keep/replay.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "game/keep/keep_file.h"
#include "game/keep/recording_file.h"
#include "platform/clock.h"
#include "platform/file_bytes.h"
#include "platform/input.h"
#include "platform/pointer.h"

namespace keep {
namespace {

// Each look at the fine clock moves the replay's time on by this much, so a
// wait that polls it ends; sleeps move it on by what they sleep.
constexpr uint64_t kNanosPerLook = 10000;

RecordingFile recording;
// begun stays false until the first frame starts, so that call checks no frame; stopped is set by
// Escape.
bool loaded = false, running = false, unseen = false, begun = false, stopped = false;
uint32_t frame = 0;
// A half-open range of the events whose frame is the current one; the scans that set it rely on
// the log being in frame order.
size_t first = 0, end = 0;  // the frame's entries in the log
uint64_t reads_matched = 0;
bool diverged = false;
uint32_t diverged_at = 0;
uint64_t now_ns = 0;
int speed = 1;
// True only inside read_live_keys, so the real keyboard reads pass through the key tap uncounted.
bool live = false;  // the replay's own look at the keyboard, not the frame's
bool faster_held = false;

// Same shape as the recording's counts: the n-th read of a kind in a frame looks for the entry
// noted with index n.
struct Counts {
  uint32_t keys[256], peeks[256], positions, clicks, calendars;
};
Counts counts{};
struct Sighting {
  bool over;
  int32_t x, y;
};
Sighting sighting{};
int64_t calendar = 0;

plat::ClockSource outer_clock{};
plat::PointerSource outer_pointer{};

// The frame's entry for the read of that kind (and key) with that index.
const InputEvent* entry(ReadKind kind, int key, uint32_t index) {
  for (size_t i = first; i < end; ++i) {
    const InputEvent& e = recording.log.events[i];
    // An entry covers reads from index to index + count - 1: one with index 3 and count 4 answers
    // reads 3 to 6, a key held through a wait.
    if (e.kind == kind && (key < 0 || e.key == key) && index >= e.index &&
        index - e.index < e.count) {
      ++reads_matched;
      return &e;
    }
  }
  return nullptr;
}

void note_divergence() {
  if (!diverged) diverged_at = frame;
  diverged = true;
}

plat::KeyRead replayed_key(int key, bool peek, plat::KeyRead seen) {
  if (live) return seen;
  if (key < 0 || key > 255) return {false, false};
  // Counted even when no entry is found, because the recording counts reads that found nothing and
  // notes none; a missing entry therefore means neither held nor pressed.
  uint32_t& count = (peek ? counts.peeks : counts.keys)[key];
  const InputEvent* e = entry(peek ? ReadKind::kKeyPeek : ReadKind::kKey, key, count++);
  if (!e) return {false, false};
  return {(e->flags & kHeld) != 0, (e->flags & kPressed) != 0};
}

bool replayed_position(int32_t* x, int32_t* y) {
  if (const InputEvent* e = entry(ReadKind::kPointer, -1, counts.positions++))
    sighting = {(e->flags & kOver) != 0, e->x, e->y};
  *x = sighting.x;
  *y = sighting.y;
  return sighting.over;
}

bool replayed_click(int32_t* x, int32_t* y) {
  const InputEvent* e = entry(ReadKind::kClick, -1, counts.clicks++);
  if (!e) return false;
  *x = e->x;
  *y = e->y;
  return true;
}

// Every calendar read is noted when recording, so a missing entry marks a divergence.
std::time_t replayed_calendar() {
  if (const InputEvent* e = entry(ReadKind::kCalendar, -1, counts.calendars++))
    calendar = e->calendar;
  else
    note_divergence();  // a blow the recording did not strike
  return static_cast<std::time_t>(calendar);
}

uint32_t replayed_ticks() { return static_cast<uint32_t>(now_ns / plat::kNanosPerMilli); }
uint64_t replayed_nanos() {
  const uint64_t now = now_ns;
  // At 10 microseconds per look, a loop waiting for 1 ms to pass ends after 100 looks.
  now_ns += kNanosPerLook;
  return now;
}
void replayed_sleep_ns(uint64_t ns) {
  now_ns += ns;
  // In a window the real sleep is cut by the speed, so 16 ms at 4x sleeps 4 ms; unseen, the clock
  // moves on without sleeping.
  if (!unseen) outer_clock.sleep_ns(ns / static_cast<uint64_t>(speed));
}
void replayed_sleep(uint32_t ms) { replayed_sleep_ns(ms * plat::kNanosPerMilli); }

// Every entry of the frame must have been read as recorded.
void check_frame() {
  uint64_t expected = 0;
  // Entries with counts 1, 1 and 5 expect 7 matched reads; any other number marks the frame.
  for (size_t i = first; i < end; ++i) expected += recording.log.events[i].count;
  if (reads_matched != expected) note_divergence();
}

// In a window the player steps the pace up with F and stops with Escape.
void read_live_keys() {
  live = true;
  const bool faster = plat::key_down(VK_F);
  // Acts on the press, not the hold, stepping 1, 2, 4, 8 and then back to 1.
  if (faster && !faster_held) speed = speed >= 8 ? 1 : speed * 2;
  faster_held = faster;
  if (plat::key_peek(VK_ESCAPE)) stopped = true;
  live = false;
}

}  // namespace

bool Load_Replay(const std::string& path, std::string* why) {
  loaded = false;
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!plat::read_file_bytes(path.c_str(), kMaxFileBytes, &bytes, &error)) {
    *why = error == EFBIG ? "it is larger than any recording" : std::strerror(error);
    return false;
  }
  recording = RecordingFile{};
  if (!Read_Recording_File(bytes.data(), bytes.size(), &recording, why)) return false;
  loaded = true;
  return true;
}

bool Replay_Loaded() { return loaded; }
bool Replaying() { return running; }
bool Replay_Shown() { return running && !unseen; }
bool Replay_Aids_Were_On() { return recording.aids_on; }

void Start_Replay(bool without_window) {
  Restore_Battle_Still(recording.start);
  unseen = without_window;
  running = true;
  begun = stopped = diverged = false;
  frame = 0;
  first = end = 0;
  speed = 1;
  sighting = {};
  calendar = recording.started_at;
  counts = Counts{};
  outer_clock = plat::clock_source();
  static const plat::ClockSource clock{replayed_ticks, replayed_sleep, replayed_calendar,
                                       replayed_nanos, replayed_sleep_ns};
  plat::set_clock_source(&clock);
  outer_pointer = plat::pointer_source();
  static const plat::PointerSource pointer{replayed_position, replayed_click};
  plat::set_pointer_source(&pointer);
  plat::set_key_tap(replayed_key);
}

bool Replay_Frame_Starts() {
  if (!running || stopped) return false;
  // Each start after the first closes the frame just played: its reads are checked and the frame
  // moves on.
  if (begun) {
    check_frame();
    ++frame;
  }
  begun = true;
  const std::vector<uint32_t>& ticks = recording.log.ticks;
  if (frame >= ticks.size()) return false;
  // Live keys are read before the frame's clock is set, so Escape stops the replay before the next
  // frame plays.
  if (!unseen) read_live_keys();
  if (stopped) return false;
  now_ns = static_cast<uint64_t>(ticks[frame]) * plat::kNanosPerMilli;
  counts = Counts{};
  reads_matched = 0;
  // With events in frames 0, 0 and 2, frame 1 gets the empty slice [2, 2) and frame 2 gets [2, 3).
  first = end;
  while (first < recording.log.events.size() && recording.log.events[first].frame < frame) ++first;
  end = first;
  while (end < recording.log.events.size() && recording.log.events[end].frame == frame) ++end;
  return true;
}

int Replay_Speed() { return speed; }

bool Finish_Replay(std::string* why) {
  if (!running) return false;
  running = false;
  const size_t frames = recording.log.ticks.size();
  // A run that ended by itself (its last frame asked to quit) ends here.
  if (begun && frame < frames) {
    check_frame();
    ++frame;
  }
  plat::set_key_tap(nullptr);
  plat::set_pointer_source(&outer_pointer);
  plat::set_clock_source(&outer_clock);
  // A divergence is reported before a short ending, and a stop by Escape fails even after the last
  // frame.
  if (diverged) {
    *why = "the replay went another way than the recording at frame " + std::to_string(diverged_at);
    return false;
  }
  if (stopped || frame < frames) {
    *why = "the replay ended at frame " + std::to_string(frame) + " of " + std::to_string(frames);
    return false;
  }
  return true;
}

const std::string& Replay_End_State() { return recording.end_state; }

}  // namespace keep
