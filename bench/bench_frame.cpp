// One whole frame's drawing without the frame wait: the cleared back buffer,
// the battlefield, the panels with their text, the feedback layer, and the
// flip into the window.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/ddraw.h"
#include "engine/frame_clock.h"
#include "game/assets.h"
#include "game/battle_state.h"
#include "game/battlefield.h"
#include "game/enemy_phase.h"
#include "game/feedback/feedback.h"
#include "game/frame.h"
#include "game/panels.h"
#include "game/units.h"
#include "game/view.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/window.h"
#include "shell/winmain.h"

namespace {

bool no_key(int) { return false; }

bool start_game() {
  static bool ok = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::WindowClass wc;
    wc.name = "WINCLASS1";
    wc.proc = WindowProc;
    plat::register_class(wc);
    main_window_handle = plat::create_window("WINCLASS1", "Thalryn", 0, 0, 800, 600);
    if (!main_window_handle) return false;
    plat::show_window(main_window_handle);
    if (!Game_Init(nullptr, 0)) return false;
    // The layer reads its keys in its step; no desktop events to pump here.
    plat::set_key_source(no_key);
    return true;
  }();
  return ok;
}

// A battle under way: the map cursor on Zuroru, so the unit panel's seven
// lines are drawn too, and four soldiers in view near the heroes.
bool new_battle(bool layer) {
  if (!start_game()) return false;
  Setup();
  Reset_Game_State();
  Feedback_Reset();
  Feedback_Set_Enabled(layer);
  const int spots[][2] = {{5, 2}, {4, 4}, {6, 5}, {8, 3}};
  for (int i = 0; i < 4; ++i) {
    unit_x[5 + i] = spots[i][0];
    unit_y[5 + i] = spots[i][1];
  }
  curserindex_x = 2, curserindex_y = 2;
  curser_x = curser_y = 128;
  return true;
}

void draw_frame() {
  DDraw_Fill_Surface(lpddsback, 0, nullptr);
  Draw_Battlefield();
  Draw_Info_Panels();
  Feedback_Frame(Look_At_Game());
  DDraw_Flip();
}

void skip(benchmark::State& state) {
  state.SkipWithError("no display or game data (run from the build directory)");
}

void BM_FrameDrawing(benchmark::State& state) {
  if (!new_battle(state.range(0))) return skip(state);
  Sabrainfo.has_acted = true;  // drawn darker with the layer
  orderposition = 0;
  for (auto _ : state) draw_frame();
  state.SetLabel(state.range(0) ? "feedback on" : "feedback off");
}
BENCHMARK(BM_FrameDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Without the flip: what the game itself draws, and what the layer adds.
void BM_FrameDrawingNoFlip(benchmark::State& state) {
  if (!new_battle(state.range(0))) return skip(state);
  Sabrainfo.has_acted = true;
  for (auto _ : state) {
    DDraw_Fill_Surface(lpddsback, 0, nullptr);
    Draw_Battlefield();
    Draw_Info_Panels();
    Feedback_Frame(Look_At_Game());
    benchmark::ClobberMemory();
  }
  state.SetLabel(state.range(0) ? "feedback on" : "feedback off");
}
BENCHMARK(BM_FrameDrawingNoFlip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The layer's step alone over a frame the game has drawn: each pass puts
// back the strip below the battlefield as the game left it (the layer's
// other drawing comes out the same when done again). Off, only that copy.
void BM_FeedbackStep(benchmark::State& state) {
  if (!new_battle(state.range(0))) return skip(state);
  Sabrainfo.has_acted = true;
  DDraw_Fill_Surface(lpddsback, 0, nullptr);
  Draw_Battlefield();
  Draw_Info_Panels();
  const size_t strip = static_cast<size_t>(lpddsback->pitch) * 448;
  const size_t bytes = static_cast<size_t>(lpddsback->pitch) * lpddsback->height - strip;
  std::vector<uint8_t> game_strip(lpddsback->memory + strip, lpddsback->memory + strip + bytes);
  for (auto _ : state) {
    std::memcpy(lpddsback->memory + strip, game_strip.data(), bytes);
    Feedback_Frame(Look_At_Game());
    benchmark::ClobberMemory();
  }
  state.SetLabel(state.range(0) ? "feedback on" : "feedback off: the copy alone");
}
BENCHMARK(BM_FeedbackStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The layer's busiest frames, without the flip: `at` ms into the enemy
// phase's playback (a soldier striking Zuroru, the banner, a number), while
// an attack is aimed at a soldier (marks and forecast), and with the help
// open.
void draw_layer_frame(uint32_t at) {
  start_clock_count = at;
  DDraw_Fill_Surface(lpddsback, 0, nullptr);
  Draw_Battlefield();
  Draw_Info_Panels();
  Feedback_Frame(Look_At_Game());
}

void BM_FeedbackPlayback(benchmark::State& state) {
  if (!new_battle(true)) return skip(state);
  draw_layer_frame(1000);
  Zuroruinfo.has_acted = Sabrainfo.has_acted = Baldurinfo.has_acted = true;
  Enemy_Phase();
  draw_layer_frame(2000);
  for (auto _ : state) {
    draw_layer_frame(2000 + static_cast<uint32_t>(state.range(0)));
    benchmark::ClobberMemory();
  }
  if (!Feedback_Playback_Running()) state.SkipWithError("the playback is over");
}
BENCHMARK(BM_FeedbackPlayback)->Arg(300)->Arg(1100)->Unit(benchmark::kMicrosecond);

void BM_FeedbackAiming(benchmark::State& state) {
  if (!new_battle(true)) return skip(state);
  unit_x[7] = 3, unit_y[7] = 2;  // next to Zuroru
  attackflag = true;
  orderposition = 1;
  unit_temp = 1, temp_cx = 2, temp_cy = 2;
  curserindex_x = 3, curser_x = 192;
  for (auto _ : state) {
    draw_layer_frame(1000);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FeedbackAiming)->Unit(benchmark::kMicrosecond);

void BM_FeedbackHelp(benchmark::State& state) {
  if (!new_battle(true)) return skip(state);
  Feedback_Toggle_Help();
  for (auto _ : state) {
    draw_layer_frame(1000);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FeedbackHelp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
