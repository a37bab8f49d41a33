#include "game/keep/recording.h"

#include "engine/frame_clock.h"
#include "game/keep/final_state.h"
#include "game/keep/recording_file.h"
#include "platform/clock.h"
#include "platform/file_store.h"
#include "platform/input.h"
#include "platform/pointer.h"

namespace keep {
namespace {

bool on = false;
std::string file;
RecordingFile recording;
uint32_t frames_begun = 0;

// Reads of each kind so far in the frame under way.
struct Counts {
  uint32_t keys[256], peeks[256], positions, clicks, calendars;
};
Counts counts{};

plat::PointerSource inner_pointer{};
plat::ClockSource inner_clock{};
struct Sighting {
  bool over;
  int32_t x, y;
};
Sighting last_sighting{};

uint32_t frame_now() { return frames_begun ? frames_begun - 1 : 0; }

void note(InputEvent e) {
  e.frame = frame_now();
  if (e.count == 0) e.count = 1;
  recording.log.events.push_back(e);
}

plat::KeyRead noted_key(int key, bool peek, plat::KeyRead live) {
  if (key < 0 || key > 255) return live;
  uint32_t& count = (peek ? counts.peeks : counts.keys)[key];
  InputEvent e{};
  e.index = count++;
  if (!live.held && !live.pressed) return live;
  e.kind = peek ? ReadKind::kKeyPeek : ReadKind::kKey;
  e.key = static_cast<uint8_t>(key);
  e.flags = static_cast<uint8_t>((live.held ? kHeld : 0) | (live.pressed ? kPressed : 0));
  std::vector<InputEvent>& events = recording.log.events;
  // A key held through the orders' wait for its release: one entry.
  if (!events.empty()) {
    InputEvent& run = events.back();
    if (run.frame == frame_now() && run.kind == e.kind && run.key == e.key &&
        run.flags == e.flags && run.index + run.count == e.index) {
      ++run.count;
      return live;
    }
  }
  e.count = 1;
  note(e);
  return live;
}

bool noted_position(int32_t* x, int32_t* y) {
  const bool over = inner_pointer.position(x, y);
  InputEvent e{};
  e.index = counts.positions++;
  // Only a change is noted: the replay holds the last sighting until then.
  if (over == last_sighting.over && *x == last_sighting.x && *y == last_sighting.y) return over;
  last_sighting = {over, *x, *y};
  e.kind = ReadKind::kPointer;
  e.flags = over ? kOver : 0;
  e.x = *x;
  e.y = *y;
  note(e);
  return over;
}

bool noted_click(int32_t* x, int32_t* y) {
  const bool clicked = inner_pointer.take_click(x, y);
  InputEvent e{};
  e.index = counts.clicks++;
  if (!clicked) return false;
  e.kind = ReadKind::kClick;
  e.x = *x;
  e.y = *y;
  note(e);
  return true;
}

std::time_t noted_calendar() {
  const std::time_t now = inner_clock.calendar();
  InputEvent e{};
  e.index = counts.calendars++;
  e.kind = ReadKind::kCalendar;
  e.calendar = static_cast<int64_t>(now);
  note(e);
  return now;
}

}  // namespace

bool Start_Recording(const std::string& path, bool aids_on, std::string* error) {
  file = path;
  recording = RecordingFile{};
  recording.start = Take_Battle_Still();
  recording.aids_on = aids_on;
  recording.started_at = static_cast<int64_t>(plat::calendar_time());
  frames_begun = 0;
  counts = Counts{};
  last_sighting = {};
  // Written at once, so a file that cannot be made is known before play.
  on = true;
  if (!Write_Recording(error)) {
    on = false;
    return false;
  }
  inner_pointer = plat::pointer_source();
  static const plat::PointerSource pointer{noted_position, noted_click};
  plat::set_pointer_source(&pointer);
  inner_clock = plat::clock_source();
  plat::ClockSource clock = inner_clock;
  clock.calendar = noted_calendar;
  plat::set_clock_source(&clock);
  plat::set_key_tap(noted_key);
  return true;
}

bool Recording() { return on; }

void Recording_Frame_Starts() {
  if (!on) return;
  // Past a day and more of play the file is as the last write left it.
  if (recording.log.ticks.size() + 1 >= kMaxFrames ||
      recording.log.events.size() + 1024 >= kMaxEvents)
    return Stop_Recording();
  if (frames_begun > 0) recording.log.ticks.push_back(start_clock_count);
  ++frames_begun;
  counts = Counts{};
}

bool Write_Recording(std::string* error) {
  if (!on) return true;
  recording.end_state = Battle_State_Text();
  // The frame under way has its clock already; it ends with this state.
  const bool under_way = frames_begun > recording.log.ticks.size();
  if (under_way) recording.log.ticks.push_back(start_clock_count);
  const std::vector<uint8_t> bytes = Recording_File_Bytes(recording);
  if (under_way) recording.log.ticks.pop_back();
  return plat::replace_file(file, bytes.data(), bytes.size(), error);
}

void Stop_Recording() {
  if (!on) return;
  on = false;
  plat::set_key_tap(nullptr);
  plat::set_pointer_source(&inner_pointer);
  plat::set_clock_source(&inner_clock);
}

}  // namespace keep
