// The game waiting on the player: the real program (its start-up, frame
// loop, real clock and looping music) on the headless drivers, while the
// player thinks for a fixed number of frames, or holds an arrow key for a
// fixed time (the game then stands in its key-release wait). Reports the
// processor time of the whole process, all threads together, and the share
// of one core that makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/window.h"
#include "shell/winmain.h"

namespace {

constexpr int kWarmUpFrames = 10;
constexpr int kFrames = 300;
constexpr double kHoldSeconds = 3;

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Processor and wall-clock time over a stretch of the run.
struct Span {
  double cpu_start = 0, wall_start = 0, cpu = 0, wall = 0;
  void start() {
    cpu_start = seconds(CLOCK_PROCESS_CPUTIME_ID);
    wall_start = seconds(CLOCK_MONOTONIC);
  }
  void stop() {
    cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_start;
    wall = seconds(CLOCK_MONOTONIC) - wall_start;
  }
};

Span span;
int frames_seen = 0;
double last_frame_start = 0, longest_frame = 0;
bool holding = false, held = false, escaped = false;

// Escape is asked exactly once at the top of every frame while the battle
// goes on: count frames there, and press it after the last measured one.
bool thinking_player(int virtual_key) {
  if (virtual_key != VK_ESCAPE) return false;
  ++frames_seen;
  const double now = seconds(CLOCK_MONOTONIC);
  if (frames_seen > kWarmUpFrames && now - last_frame_start > longest_frame)
    longest_frame = now - last_frame_start;
  last_frame_start = now;
  if (frames_seen == kWarmUpFrames) span.start();
  if (frames_seen == kWarmUpFrames + kFrames) span.stop();
  return frames_seen == kWarmUpFrames + kFrames;
}

// After the warm-up, Right is held for a while; Escape follows its release.
bool holding_player(int virtual_key) {
  if (virtual_key == VK_ESCAPE) {
    ++frames_seen;
    if (!held || escaped) return false;
    return escaped = true;
  }
  if (virtual_key != VK_RIGHT || frames_seen < kWarmUpFrames || held) return false;
  if (!holding) {
    holding = true;
    span.start();
  }
  if (seconds(CLOCK_MONOTONIC) - span.wall_start < kHoldSeconds) return true;
  span.stop();
  held = true;
  return false;
}

// A home of the bench's own: a battle or settings kept by whoever runs it
// would put the resume question, which this player never answers, before
// the battle.
void use_own_home() {
  static char home[] = "/tmp/thalryn-bench-XXXXXX";
  static const bool made = mkdtemp(home) != nullptr;
  if (!made) return;
  setenv("XDG_STATE_HOME", (std::string(home) + "/state").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
}

bool run_game(plat::KeySource player) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  use_own_home();
  plat::reset_windows();
  plat::set_key_source(player);
  frames_seen = 0;
  holding = held = escaped = false;
  span = Span{};
  const bool ran = WinMain(nullptr, nullptr, nullptr, 0) == 0 && span.wall > 0;
  plat::set_key_source(nullptr);
  return ran;
}

void report(benchmark::State& state, int frames) {
  state.counters["cpu_us_per_frame"] = span.cpu / frames * 1e6;
  state.counters["ms_per_frame"] = span.wall / frames * 1e3;
  state.counters["core_percent"] = 100.0 * span.cpu / span.wall;
}

void BM_PlayerThinking(benchmark::State& state) {
  for (auto _ : state) {
    if (!run_game(thinking_player)) {
      state.SkipWithError("the game did not run (run from the build directory)");
      return;
    }
  }
  report(state, kFrames);
  state.counters["longest_ms"] = longest_frame * 1e3;
}
BENCHMARK(BM_PlayerThinking)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame stands still for the whole hold.
void BM_PlayerHoldingAKey(benchmark::State& state) {
  for (auto _ : state) {
    if (!run_game(holding_player)) {
      state.SkipWithError("the game did not run (run from the build directory)");
      return;
    }
  }
  state.counters["core_percent"] = 100.0 * span.cpu / span.wall;
}
BENCHMARK(BM_PlayerHoldingAKey)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
