// What keeping a battle costs: the keep room's step in a frame of play (with
// and without a recording noting every read), the offer of another battle
// drawn on the end picture, the settings page's frame, and the battle
// written at a turn's start (kept on the disk, flushed and renamed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/ddraw.h"
#include "game/assets.h"
#include "game/battle_state.h"
#include "game/keep/battle_still.h"
#include "game/keep/keep.h"
#include "game/keep/saved_battle.h"
#include "game/settings/settings_page.h"
#include "game/units.h"
#include "platform/clock.h"
#include "platform/gamepad.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/pointer.h"
#include "platform/user_dirs.h"
#include "platform/window.h"
#include "shell/winmain.h"

namespace {

bool no_key(int) { return false; }
bool no_pad(int) { return false; }
bool key_f2(int key) { return key == VK_F2; }
bool no_pointer(int32_t*, int32_t*) { return false; }

// A clock whose every reading is a frame later, so a frame's wait ends at once.
uint32_t now_ms = 0;
uint32_t frame_ticks() { return now_ms += 31; }
void no_sleep(uint32_t) {}

std::string work_dir;

bool start_game() {
  static bool ok = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char pattern[] = "/tmp/thalryn_bench_XXXXXX";
    work_dir = mkdtemp(pattern) ? pattern : "/tmp";
    static const plat::UserDirsSource dirs{[] { return work_dir + "/state"; },
                                           [] { return work_dir + "/config"; }};
    plat::set_user_dirs_source(&dirs);
    plat::WindowClass wc;
    wc.name = "WINCLASS1";
    wc.proc = WindowProc;
    plat::register_class(wc);
    main_window_handle = plat::create_window("WINCLASS1", "Thalryn", 0, 0, 800, 600);
    if (!main_window_handle) return false;
    if (!Game_Init(nullptr, 0)) return false;
    plat::set_key_source(no_key);
    plat::set_pad_source(no_pad);
    static const plat::PointerSource pointer{no_pointer, no_pointer};
    plat::set_pointer_source(&pointer);
    static const plat::ClockSource clock{frame_ticks, no_sleep, nullptr};
    plat::set_clock_source(&clock);
    return true;
  }();
  return ok;
}

void skip(benchmark::State& state) {
  state.SkipWithError("no display or game data (run from the build directory)");
}

// The room's two steps in a frame where no turn begins (nothing to write),
// and the frame's key reads besides: a recording notes each of them.
void BM_KeepStepsInPlay(benchmark::State& state) {
  if (!start_game()) return skip(state);
  Reset_Keep();
  Begin_Kept_Battle(BattleChoice::kNew, nullptr);
  Keep_Frame();  // turn 1 written once
  const bool recording = state.range(0);
  if (recording && !Record_Into(work_dir + "/bench.rec", true, nullptr))
    return state.SkipWithError("cannot record");
  for (auto _ : state) {
    Keep_Next_Frame();
    for (int key :
         {VK_F2, VK_ESCAPE, VK_SPACE, VK_RETURN, VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN, VK_TAB, VK_F1})
      benchmark::DoNotOptimize(plat::key_down(key));
    benchmark::DoNotOptimize(Keep_Frame());
  }
  Close_Kept_Battle(false, nullptr, nullptr);
  state.SetLabel(recording ? "recording" : "not recording");
}
BENCHMARK(BM_KeepStepsInPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The offer of another battle under the end picture, painted once.
void BM_KeepStepOnTheEndPicture(benchmark::State& state) {
  if (!start_game()) return skip(state);
  Reset_Keep();
  Setup();
  Reset_Game_State();
  victoryflag = true;
  for (auto _ : state) benchmark::DoNotOptimize(Keep_Frame());
  victoryflag = false;
}
BENCHMARK(BM_KeepStepOnTheEndPicture)->Unit(benchmark::kMicrosecond);

// One frame of the settings page: the dimmed battle, the panel, the flip.
void BM_SettingsPageFrame(benchmark::State& state) {
  if (!start_game()) return skip(state);
  plat::set_key_source(key_f2);
  Settings_Page_Frame();  // opens it
  plat::set_key_source(no_key);
  for (auto _ : state) benchmark::DoNotOptimize(Settings_Page_Frame());
  Close_Settings_Page();
}
BENCHMARK(BM_SettingsPageFrame)->Unit(benchmark::kMicrosecond);

// The battle as bytes, and as a file replaced on the disk at a turn's start.
void BM_KeptBattleBytes(benchmark::State& state) {
  if (!start_game()) return skip(state);
  Setup();
  for (auto _ : state)
    benchmark::DoNotOptimize(keep::Battle_Still_Bytes(keep::Take_Battle_Still()));
}
BENCHMARK(BM_KeptBattleBytes)->Unit(benchmark::kMicrosecond);

void BM_KeptBattleWritten(benchmark::State& state) {
  if (!start_game()) return skip(state);
  Setup();
  std::string error;
  for (auto _ : state)
    if (!keep::Write_Saved_Battle(keep::Take_Battle_Still(), &error))
      return state.SkipWithError(error.c_str());
}
BENCHMARK(BM_KeptBattleWritten)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
