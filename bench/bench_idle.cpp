// An idle game: the real program (its start-up, frame loop, real clock and
// looping music) on the headless drivers, with the player thinking for a
// fixed number of frames. Reports the processor time per frame of the whole
// process, all threads together, and the share of one core that makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "platform/input.h"
#include "shell/winmain.h"

namespace {

constexpr int kWarmUpFrames = 10;
constexpr int kFrames = 300;

int frames_seen = 0;
timespec cpu_start{}, cpu_end{}, wall_start{}, wall_end{};
double last_frame_start = 0, longest_frame = 0;  // seconds

double seconds_between(const timespec& a, const timespec& b) {
  return static_cast<double>(b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) * 1e-9;
}

void stamp(timespec* cpu, timespec* wall) {
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, cpu);
  clock_gettime(CLOCK_MONOTONIC, wall);
}

// Escape is asked exactly once at the top of every frame while the battle
// goes on: count frames there, and press it after the last measured one.
bool thinking_player(int virtual_key) {
  if (virtual_key != VK_ESCAPE) return false;
  ++frames_seen;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const double start = now.tv_sec + now.tv_nsec * 1e-9;
  if (frames_seen > kWarmUpFrames && start - last_frame_start > longest_frame)
    longest_frame = start - last_frame_start;
  last_frame_start = start;
  if (frames_seen == kWarmUpFrames) stamp(&cpu_start, &wall_start);
  if (frames_seen == kWarmUpFrames + kFrames) stamp(&cpu_end, &wall_end);
  return frames_seen == kWarmUpFrames + kFrames;
}

void BM_IdleGame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  plat::set_key_source(thinking_player);
  for (auto _ : state) {
    frames_seen = 0;
    if (WinMain(nullptr, nullptr, nullptr, 0) != 0 || frames_seen < kWarmUpFrames + kFrames) {
      state.SkipWithError("the game did not run (run from the build directory)");
      break;
    }
  }
  plat::set_key_source(nullptr);
  const double cpu = seconds_between(cpu_start, cpu_end) / kFrames;
  const double wall = seconds_between(wall_start, wall_end) / kFrames;
  state.counters["cpu_us_per_frame"] = cpu * 1e6;
  state.counters["ms_per_frame"] = wall * 1e3;
  state.counters["longest_ms"] = longest_frame * 1e3;
  state.counters["core_percent"] = 100.0 * cpu / wall;
}
BENCHMARK(BM_IdleGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
