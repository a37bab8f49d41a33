// Drives real frames of the game headless: the display, sprites and sounds
// loaded once per test program, a virtual clock, a fixed calendar time,
// scripted keys and mouse, and no game controller.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ddraw.h"
#include "game/assets.h"
#include "game/battle_state.h"
#include "game/feedback/feedback.h"
#include "game/frame.h"
#include "game/movement.h"
#include "game/pointer/next_hero.h"
#include "game/pointer/pointer.h"
#include "game/units.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/gamepad.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/pointer.h"
#include "platform/window.h"
#include "shell/winmain.h"
#include "sound/dsound.h"

namespace harness {

// ---- clock: every reading moves time on by a millisecond, sleeps skip ahead.
inline uint32_t now_ms = 0;
inline uint32_t fake_ticks() { return ++now_ms; }
inline void fake_sleep(uint32_t ms) { now_ms += ms; }
inline std::time_t fake_calendar() { return 1700000000; }

// ---- keys: a pressed key reads as down for a number of polls, then is let go.
inline int polls_left[256];
// Called at every poll that finds a key down (before the poll is counted).
inline std::function<void(int)> on_key_poll;
inline bool fake_key(int key) {
  if (key < 0 || key > 255 || polls_left[key] <= 0) return false;
  if (on_key_poll) on_key_poll(key);
  --polls_left[key];
  return true;
}
inline void press(int key, int polls = 3) { polls_left[key] = polls; }
inline void release_all() {
  for (int& n : polls_left) n = 0;
}

// ---- mouse: where the pointer stands, in picture pixels, and the clicks
// waiting to be taken, oldest first.
struct Point {
  int32_t x, y;
};
inline bool pointer_over = false;
inline Point pointer_at{};
inline std::vector<Point> pending_clicks;
inline bool fake_pointer(int32_t* x, int32_t* y) {
  if (!pointer_over) return false;
  *x = pointer_at.x;
  *y = pointer_at.y;
  return true;
}
inline bool fake_click(int32_t* x, int32_t* y) {
  if (pending_clicks.empty()) return false;
  *x = pending_clicks.front().x;
  *y = pending_clicks.front().y;
  pending_clicks.erase(pending_clicks.begin());
  return true;
}
inline void point_at(int32_t x, int32_t y) {
  pointer_over = true;
  pointer_at = {x, y};
}
// A click where the pointer stands, as the desktop delivers it.
inline void click_at(int32_t x, int32_t y) {
  point_at(x, y);
  pending_clicks.push_back({x, y});
}
inline bool no_controller(int) { return false; }

// ---- the window's message queue.
// True when the frames since the last call posted WM_DESTROY to the window.
inline bool destroy_posted() {
  bool seen = false;
  plat::Message m;
  while (plat::peek_message(&m))
    if (m.id == WM_DESTROY && m.window == main_window_handle) seen = true;
  return seen;
}

inline void start_program() {
  static bool started = false;
  if (started) return;
  started = true;
  static const plat::ClockSource clock{fake_ticks, fake_sleep, fake_calendar};
  plat::set_clock_source(&clock);
  plat::set_key_source(fake_key);
  static const plat::PointerSource pointer{fake_pointer, fake_click};
  plat::set_pointer_source(&pointer);
  plat::set_pad_source(no_controller);
  plat::set_audio_output_enabled(false);  // the mix moves only when a test renders it
  plat::WindowClass wc;
  wc.name = "WINCLASS1";
  wc.proc = WindowProc;
  plat::register_class(wc);
  main_window_handle = plat::create_window("WINCLASS1", "Thalryn", 0, 0, 800, 600);
  ASSERT_NE(nullptr, main_window_handle) << plat::last_error();
  ASSERT_EQ(1, Game_Init(nullptr, 0));
}

// ---- frames: optionally recorded, so a battle can be played again exactly.
// The keys as they stand at the start of a frame.
struct FrameKeys {
  int polls[256];
};
// Frames run while this is set append their keys to it.
inline std::vector<FrameKeys>* key_log = nullptr;
// Called before and after every frame.
inline std::function<void()> before_frame;
inline std::function<void()> after_frame;

// Whether a new battle has the feedback layer on, as the program starts it;
// tests of the game's own picture turn it off.
inline bool layer_at_start = true;

// A fresh battle as at the first frame.
inline void new_battle() {
  start_program();
  ::Setup();
  Reset_Game_State();
  Feedback_Reset();
  Feedback_Set_Enabled(layer_at_start);
  Pointer_Reset();
  Next_Hero_Reset();
  pointer_over = false;
  pending_clicks.clear();
  release_all();
  on_key_poll = nullptr;
  key_log = nullptr;
  before_frame = nullptr;
  after_frame = nullptr;
  DSound_Stop_All_Sounds();
  destroy_posted();
}

inline void frame() {
  if (before_frame) before_frame();
  if (key_log) {
    key_log->emplace_back();
    std::copy(std::begin(polls_left), std::end(polls_left), key_log->back().polls);
  }
  Game_Main(nullptr, 0);
  if (after_frame) after_frame();
}

// One frame with exactly the keys of a recorded one.
inline void replay(const FrameKeys& keys) {
  std::copy(std::begin(keys.polls), std::end(keys.polls), polls_left);
  frame();
}

// One frame with these keys pressed (all down together at its start).
inline void frame_with(std::initializer_list<int> keys) {
  for (int k : keys) press(k);
  frame();
}

// Runs a script of frames: each letter one frame with that key pressed
// (E Enter, L R U D the arrows, S Space, . no key), spaces ignored.
inline void keys(const std::string& script) {
  for (char c : script) {
    switch (c) {
      case 'E': frame_with({VK_RETURN}); break;
      case 'L': frame_with({VK_LEFT}); break;
      case 'R': frame_with({VK_RIGHT}); break;
      case 'U': frame_with({VK_UP}); break;
      case 'D': frame_with({VK_DOWN}); break;
      case 'S': frame_with({VK_SPACE}); break;
      case '.': frame(); break;
      default: break;
    }
  }
}

// Walks the map cursor to a tile with arrow presses, one per frame.
inline void cursor_to(int column, int row) {
  while (curserindex_x < column) frame_with({VK_RIGHT});
  while (curserindex_x > column) frame_with({VK_LEFT});
  while (curserindex_y < row) frame_with({VK_DOWN});
  while (curserindex_y > row) frame_with({VK_UP});
}

inline void place(int slot, int column, int row) {
  unit_x[slot] = column;
  unit_y[slot] = row;
}

// Off the map, as a fallen unit.
inline void remove(int slot) {
  Unit_In_Slot(slot)->hit_points = 0;
  place(slot, -1, -1);
}

struct Roster {
  game_unit units[kUnitSlots];
};
inline Roster save_roster() {
  Roster r{};
  for (int s = 1; s < kUnitSlots; ++s) r.units[s] = *Unit_In_Slot(s);
  return r;
}
inline void restore_roster(const Roster& r) {
  for (int s = 1; s < kUnitSlots; ++s) *Unit_In_Slot(s) = r.units[s];
}

// Play position of a sound in bytes.
inline uint32_t sound_position(int id) {
  return plat::buffer_info(sound_fx[id].sound_buffer).play_position;
}
inline bool sound_playing(int id) { return DSound_Status_Sound(id) & plat::DSBSTATUS_PLAYING; }

// Pixel of the back buffer.
inline uint16_t back_pixel(int x, int y) {
  return reinterpret_cast<const uint16_t*>(lpddsback->memory + y * lpddsback->pitch)[x];
}

}  // namespace harness
